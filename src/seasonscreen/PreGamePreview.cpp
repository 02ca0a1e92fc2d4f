/*
 * Turns the two loaded sides of a game into the texts, figures and pictures of a preview.
 * OpeningTextSetup gathers what concerns the whole game and calls FillSide once for each side,
 * which walks the base offensive and defensive formations row by row. The figure functions work
 * from their arguments alone and return finished text, with a star for a player out of position.
 * PreviewDue is a separate test of whether the moment for the preview has come. The game itself is
 * changed in one respect only: "Dome" weather texts are cleared.
 */
#include "seasonscreen/PreGamePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "launch/PreferenceControls.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "store/PasserRating.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// The label once wrote the character of code 248, which the fonts of its
// day drew as the degree sign; Windows-1252 has that sign at 0xB0.
constexpr char kDegreeSign = '\xB0';
// Logo and photo files this short hold no picture.
constexpr std::uintmax_t kShortestLogo = 49;
constexpr std::uintmax_t kShortestPhoto = 50;
constexpr int kCentreSlot = 9;
// Rows up to this one, and the quarterback's, show statistics; the remaining offensive rows show a
// blocking figure.
constexpr int kLastSkillRow = 5;
// The share of a rating left by one cut. A defender far from his place takes it more than once: 8
// becomes 6, then 4.5.
constexpr double kOutOfPositionCut = 0.75;

// Rounds halves upward, so 4.5 gives 5 and -0.5 gives 0.
int PreviewRound(double value) { return static_cast<int>(std::floor(value + 0.5)); }

std::string PreviewTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

bool PictureEnding(std::string_view name) {
  // Without this test a shorter name would make the subtraction below wrap around. "JPEG" is
  // compared without its dot because only four characters are taken.
  if (name.size() < 4) return false;
  const std::string ending = UpperAscii(name.substr(name.size() - 4));
  return ending == ".BMP" || ending == ".GIF" || ending == ".JPG" || ending == "JPEG";
}

// A picture named by a team or player file, when it lies in `folder` and
// is longer than `shortest` bytes.
std::optional<std::filesystem::path> Picture(const std::filesystem::path& folder, std::string_view name,
                                             std::uintmax_t shortest) {
  // Only the bare name is used, so a folder written in the team or player file cannot lead outside
  // `folder`.
  const std::optional<std::string> bare = ReduceToBareName(TrimBlanks(name));
  if (!bare) return std::nullopt;
  const std::filesystem::path path = ResolveInFolder(folder, *bare);
  if (FileLength(path) <= shortest) return std::nullopt;
  return path;
}

// The record appears only once a game has been decided, and ties only when there are some: 10
// wins, 6 losses and 1 tie add "10-6-1" after two blanks.
std::string TeamLabel(const TeamRecord& team) {
  std::string label = PreviewTrimmed(team.nickname) + " ";
  if (team.won + team.lost + team.tied > 0) {
    label += " " + std::to_string(team.won) + "-" + std::to_string(team.lost);
    if (team.tied != 0) label += "-" + std::to_string(team.tied);
  }
  return label;
}

std::string LineText(const Game& game) {
  const GameLine& line = game.prepared.line;
  // A favourite other than side 1 or 2 also reads as even, which keeps the index passed to Side()
  // valid below.
  if (line.LinePoints == 0 || (line.LineFavorite != 1 && line.LineFavorite != 2)) return "Line: Even";
  return "Line: " + PreviewTrimmed(game.Side(line.LineFavorite).team.city) + " by " + std::to_string(line.LinePoints);
}

// The quarterback's row is tested first and gives a passer rating whatever its label. A back with
// 20 rushes for 90 yards and one touchdown reads "20-90  4.5  1 Td"; any other label shows
// receptions in the same form, without touchdowns. No attempts or no catches give an empty text,
// which also avoids dividing by zero.
std::string OffenseFigure(int row, std::string_view label, const PlayerStatLine& stats) {
  if (row == kQuarterbackSlot) return FormatFixed(ComputePasserRating(stats), 1);
  if (label == "RB") {
    if (stats.rushingAttempts <= 0) return "";
    std::string figure = std::to_string(stats.rushingAttempts) + "-" + std::to_string(stats.rushingYards) + "  " +
                         FormatFixed(static_cast<double>(stats.rushingYards) / stats.rushingAttempts, 1);
    if (stats.rushingTouchdowns > 0) figure += "  " + std::to_string(stats.rushingTouchdowns) + " Td";
    return figure;
  }
  if (stats.receptions <= 0) return "";
  return std::to_string(stats.receptions) + "-" + std::to_string(stats.receivingYards) + "  " +
         FormatFixed(static_cast<double>(stats.receivingYards) / stats.receptions, 1);
}

void FillSide(const Game& game, const ProgramState& program, int s, PreviewSide& out) {
  const PlaySide& side = game.Side(s);
  const TeamRecord& team = side.team;
  out.team = game.SideTeamNumber[s];

  out.foreColor = side.misc.primaryColor;
  out.backColor = side.misc.secondaryColor;
  out.teamLabel = TeamLabel(team);
  out.coach = PreviewTrimmed(team.coachName);

  const bool undecided = team.won + team.lost + team.tied == 0;
  // The real season's figures (1) serve an exhibition or a team with no results yet; otherwise the
  // replayed season's (2) are shown. This must be set before `stats` is called, because the lambda
  // reads it at each call.
  out.statsKind = game.situation.GameType == GameTypeCode::Exhibition || undecided ? 1 : 2;
  const auto stats = [&](int slot) -> const PlayerStatLine& {
    const PlayerBlock& block = side.players[slot];
    return out.statsKind == 1 ? block.realSeason : block.replaySeason;
  };

  // Formation 0 means none is chosen: the rows still get their labels from entry 0 of the table,
  // but no lineup is read and their slots stay 0. The clamp keeps a bad stored value inside the
  // tables.
  const int f = std::clamp<int>(side.plan.BaseOffenseFormation, 0, kOffenseFormationCount);
  for (int r = 1; r <= kFormationSlotCount; ++r) {
    PreviewRow& row = out.offense[r];
    row.label = std::string(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(f)][r]);
    const int p = f >= 1 ? side.offenseLineups[f][r] : 0;
    row.slot = p;
    // An empty or out-of-range slot leaves the row with just its label, and guards the player
    // arrays read below.
    if (p < 1 || p > kMaxPlayerSlot) continue;
    row.name = side.shortNames[p];
    if (r <= kLastSkillRow || r == kQuarterbackSlot) {
      row.figure = OffenseFigure(r, row.label, stats(p));
      continue;
    }
    const PlayerBlock& block = side.players[p];
    const SlotFit fit = CheckOffensiveSlotFit(side.plan, f, r, PreviewTrimmed(block.player.offensePosition));
    row.figure = PreviewBlockerFigure(block.ratings.runBlockRating, block.ratings.passBlockRating, fit.inPosition,
                                      r == kCentreSlot);
  }

  const int d = std::clamp<int>(side.plan.BaseDefenseFormation, 0, kDefenseFormationCount);
  for (int r = 1; r <= kFormationSlotCount; ++r) {
    PreviewRow& row = out.defense[r];
    row.label = std::string(kFormationTables.defenseSlotPositions[static_cast<std::size_t>(d)][r]);
    const int p = d >= 1 ? side.defenseLineups[d][r] : 0;
    row.slot = p;
    if (p < 1 || p > kMaxPlayerSlot) continue;
    row.name = side.shortNames[p];
    const PlayerBlock& block = side.players[p];
    const std::string position = PreviewTrimmed(block.player.defensePosition);
    // The player is checked at his own place in the formation shown; the
    // first formation's slot of the same row may want another position.
    const SlotFit fit = CheckDefensiveSlotFit(side.plan, d, r, position);
    row.figure = PreviewDefensiveFigure(
        {block.ratings.runDefenseRating, block.ratings.passDefenseRating, block.ratings.passRushRating}, fit.inPosition,
        row.label, position, r, kFormationTables.formationDLCount[static_cast<std::size_t>(d)],
        kFormationTables.formationLBCount[static_cast<std::size_t>(d)]);
    // Uses the same season as the offensive figures, through `stats`.
    row.takeaways = PreviewTakeawayFigure(stats(p).interceptions, stats(p).sacks);
  }

  out.logo = Picture(program.folders.logos, side.misc.logoFileName, kShortestLogo);

  // The quarterback is looked up again from the lineup, with the same range check, because the row
  // loop keeps only his short name.
  const int q = f >= 1 ? side.offenseLineups[f][kQuarterbackSlot] : 0;
  if (q >= 1 && q <= kMaxPlayerSlot) {
    out.quarterback = side.firstNames[q] + " " + side.lastNames[q];
    const std::string& photo = side.players[q].ratings.photoFileName;
    // The ending is checked for the photo but not for the logo. A name that fails leaves the photo
    // unset while the quarterback's name is still shown.
    if (PictureEnding(TrimBlanks(std::string_view(photo))))
      out.quarterbackPhoto = Picture(program.PhotoFolder, photo, kShortestPhoto);
  }
}

}  // namespace

// Builds the one-line weather label: 72 degrees, wind "5-10" and precipitation "None" give " 72",
// the degree sign, then " Clear Wind: 5-10 mph ". A dome shows neither precipitation nor "Clear",
// just the temperature and "No Wind".
std::string PreviewWeatherText(int temperature, std::string_view windText, std::string_view precipitationText) {
  const std::string_view wind = TrimBlanks(windText) == "Dome" ? std::string_view() : windText;
  std::string precipitation(TrimBlanks(precipitationText) == "Dome" ? std::string_view() : precipitationText);
  if (UpperAscii(precipitation) == "NONE") precipitation = "Clear";
  std::string text = " " + std::to_string(temperature) + kDegreeSign + " " + precipitation;
  const std::string_view w = TrimBlanks(wind);
  if (w.empty() || w == "Calm" || w == "None" || w == "Dome")
    text += "   No Wind";
  else
    text += " Wind: " + std::string(wind) + " mph";
  return text + " ";
}

// Averages the two blocking ratings to the nearest half. Out of position, 8 and 7 become 6 and 5,
// so the sum 11 reads "5.5*". At centre a further tenth is lost first: 7.2 and 6.3 become 5 and 5,
// which reads "5*".
std::string PreviewBlockerFigure(int runBlock, int passBlock, bool inPosition, bool centre) {
  double rb = runBlock;
  double pb = passBlock;
  if (!inPosition) {
    if (centre) {
      rb *= 0.9;
      pb *= 0.9;
    }
    rb = std::floor(kOutOfPositionCut * rb + 0.5);
    pb = std::floor(kOutOfPositionCut * pb + 0.5);
  }
  const int sum = PreviewRound(rb) + PreviewRound(pb);
  std::string figure;
  // The sum is twice the figure shown, so 20 still reads "10" and 21 is the first to read "10+".
  if (sum > 20)
    figure = "10+";
  else if (sum % 2 == 0)
    figure = std::to_string(sum / 2);
  else
    figure = std::to_string(sum / 2) + ".5";
  return inPosition ? figure : figure + "*";
}

std::string PreviewDefensiveFigure(DefenderRatings ratings, bool inPosition, std::string_view slotLabel,
                                   std::string_view position, int row, int downLinemen, int linebackers) {
  double rd = ratings.runDefense;
  double pd = ratings.passDefense;
  double pr = ratings.passRush;
  if (!inPosition) {
    rd *= kOutOfPositionCut;
    pd *= kOutOfPositionCut;
    // Decided by the slot, not the player: someone out of position on the line counts for nothing
    // in pass coverage.
    if (slotLabel == "DE" || slotLabel == "DT" || slotLabel == "DL") pd = 0;
    const int front = downLinemen + linebackers;
    if (position == "DL" || position == "DE" || position == "DT") {
      // Rows count from the line backwards: up to `downLinemen` is the line, up to `front` the
      // linebackers, and beyond it the secondary. A lineman in the secondary passes both tests, so
      // a run rating of 8 falls to 6, then 4.5, then 3.375, and is finally held to 2.
      if (row > downLinemen) {
        rd *= kOutOfPositionCut;
        pr *= kOutOfPositionCut;
      }
      if (row > front) {
        rd = std::min(rd * kOutOfPositionCut, 2.0);
        pr = std::min(pr * kOutOfPositionCut, 2.0);
      }
    } else if (position == "DE-LB" || position == "ILB" || position == "OLB" || position == "LB") {
      // A linebacker in the secondary is held to 3 rather than 2 and also loses coverage. On the
      // line he loses run defence instead, and in a linebacker row he takes no further cut.
      if (row > front) {
        rd = std::min(rd * kOutOfPositionCut, 3.0);
        pr = std::min(pr * kOutOfPositionCut, 3.0);
        pd *= kOutOfPositionCut;
      }
      if (row <= downLinemen) rd *= kOutOfPositionCut;
    } else if (position == "S" || position == "CB" || position == "DB") {
      // A defensive back loses more coverage when he plays on the line or among the linebackers;
      // his run and rush ratings get no further cut.
      if (row <= front) pd *= kOutOfPositionCut;
    }
  }
  const int runDefense = PreviewRound(rd);
  const int passDefense = PreviewRound(pd);
  const int passRush = PreviewRound(pr);
  // Pass rush counts at 0.45 and only in place of coverage, when it is worth more. Run 6, coverage
  // 4 and rush 5 give the larger of 4 and 2.25, then 0.5 + 4 + 5.1 = 9.6, cut to 9.
  const double best = std::max<double>(passDefense, 0.45 * passRush);
  int q = static_cast<int>(std::floor(0.5 + best + 0.85 * runDefense));
  // Keeps the weighting from hiding a single strong rating: run 10 with nothing else computes to 9
  // and is raised to 10.
  q = std::max({q, runDefense, passDefense});
  std::string figure = q <= 10 ? std::to_string(q) : "10+";
  return inPosition ? figure : figure + "*";
}

std::string PreviewTakeawayFigure(int interceptions, int sacks) {
  std::string figure;
  if (interceptions > 0) figure = "Int-" + std::to_string(interceptions);
  if (sacks > 0) figure += "   Sk-" + std::to_string(sacks);
  // Trimming removes the separating blanks when there are sacks but no interceptions, so two sacks
  // give " Sk-2". With neither, a single blank remains.
  return " " + PreviewTrimmed(figure);
}

bool PreviewDue(const Game& game, int quarterMinutes, bool internetClient, bool preGameShown) {
  // The clock must still stand at the full quarter, 900 seconds for 15 minutes, so the preview is
  // not due once any time has run off.
  return !preGameShown && game.situation.Quarter == 1 && game.situation.ClockSeconds == quarterMinutes * 60 &&
         !game.modes.InstantMode && !internetClient;
}

PreGamePreview OpeningTextSetup(Game& game, const ProgramState& program) {
  PreGamePreview preview;
  const ProgramSetupRecord& setup = program.setup.record;
  const std::string music = PreviewTrimmed(setup.PregameMusicFile);
  // The music stays unset when it is switched off, blank, set to the "no music" entry, or has no
  // usable bare name.
  if (setup.PregameMusic == 1 && !music.empty() && music != kNoPregameMusic) {
    if (const auto path = ReduceToBareName(music)) preview.music = ResolveInFolder(program.folders.sounds, *path);
  }

  preview.caption = PreviewTrimmed(game.Side(1).team.city) + " @ " + PreviewTrimmed(game.Side(2).team.city) + " Preview";

  const int park = game.weather.StadiumIndex;
  // Entry 0 is not accepted as a park, and the upper bound keeps the lookup inside the table;
  // otherwise the label is just blanks.
  if (park >= 1 && park < static_cast<int>(program.parks.Parks.size()))
    preview.park = "  " + PreviewTrimmed(program.parks.Park(park).StadiumName) + "  ";
  else
    preview.park = "    ";
  preview.pointSpread = LineText(game);

  // The texts stay cleared, as the preview has always left them.
  if (TrimBlanks(std::string_view(game.tables.WindText)) == "Dome") game.tables.WindText.clear();
  if (TrimBlanks(std::string_view(game.tables.PrecipitationText)) == "Dome") game.tables.PrecipitationText.clear();
  preview.weather = PreviewWeatherText(game.weather.Temperature, game.tables.WindText, game.tables.PrecipitationText);

  // Sides are numbered 1 and 2 in the game but stored from 0 in the preview.
  for (int s = 1; s <= 2; ++s) FillSide(game, program, s, preview.sides[static_cast<std::size_t>(s - 1)]);
  return preview;
}

}  // namespace fb
