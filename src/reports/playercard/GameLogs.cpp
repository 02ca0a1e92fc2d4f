/*
 * Lays out a player's season as a grid of fixed-width text lines, one per game and one of totals.
 * BuildGameLogGrid takes the team's games from the results file, reads the player's slot on the
 * right side of each game's box score, and hands the two records found there to GameLogLine, which
 * picks the line builder of the category. The totals row comes from the player block in memory,
 * through GameLogTotalsLine. Game and totals lines share one header, so their column widths have
 * to change together.
 */
#include "reports/playercard/GameLogs.h"

#include <cmath>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/StandingsReportFiles.h"
#include "store/PasserRating.h"
#include "store/TeamList.h"

namespace fb {

namespace {

// Indexed by the value of GameLogCategory, as is kHeaders, so both arrays have to keep the order
// of the enum.
constexpr std::array<std::string_view, kGameLogCategoryCount> kGameLogsCaptions{"Run",  "Rec",  "Pass", "Def",  "Ret",
                                                                        "Punt", "Kick", "Pen",  "Plays"};
// Each header is spaced for the widths its line builders use. For Run the fields are
// 4+5+6+4+4+4+4+4 = 35 characters, the length of the header.
constexpr std::array<std::string_view, kGameLogCategoryCount> kHeaders{" Run  Yds   Ave  10  Fd  Lg  TD   F",
                                                                       " Rec Dp Att  Rac  Yds   Ave 25 Fd  Lg TD  F",
                                                                       " Att Cmp  Yds  Lg Bad  25 Int  TD  Sk    Rate",
                                                                       "  Ply Tkl Sk Hur Stf Def Int MT Blz Att-Cmp",
                                                                       " KR  Yds  Ave TD  PR Fc Yds  Ave TD",
                                                                       "Punts  Yds  Lg  Tb  Bk  20    Ave",
                                                                       "   XP     FG    40+    50+   Lg  Pts",
                                                                       "Pen Yards",
                                                                       "  Off Start    Def Start"};

constexpr std::string_view kGameLogsCount = "##0";
constexpr std::string_view kAverage = "##0.0";

// The box score's player regions, by record number of their own length:
// the statistic line of visitor slot p is record 440 + p, of home slot p
// 515 + p; the game record 400 + p and 475 + p.
constexpr int kVisitorStatLineBase = 440;
constexpr int kHomeStatLineBase = 515;
constexpr int kVisitorGameRecordBase = 400;
constexpr int kHomeGameRecordBase = 475;

// A coverage figure past these was never booked by a game; the four are
// then shown as 0 together, so no impossible line of them shows.
constexpr int kMostPassesAgainst = 100;
constexpr int kMostMissedTackles = 50;
constexpr int kMostBlitzes = 100;

constexpr int kNotPlayedDashes = 99;
// The totals row shows this much of the season line, then three blanks.
constexpr std::size_t kTotalsShown = 48;

// The first two grid columns, in twips, and the second's share of the grid.
constexpr int kRowNumberTwips = 400;
constexpr double kGameColumnShare = 0.33;

std::string NotPlayedLine() {
  std::string line;
  line.append(kNotPlayedDashes, '-');
  line += ' ';
  return line;
}

// A count of 0 gives 0.0 rather than a division by zero, so a player without attempts shows an
// average of 0.0.
double GameLogsRatio(double total, double count) { return count == 0 ? 0.0 : total / count; }

bool IsPresent(std::string_view position) { return !TrimBlanks(position).empty(); }

// The game line's own rating: the four parts of the passer rating, each
// capped, on the game's figures.
double GameLogsGameRating(const PlayerStatLine& s) {
  return ComputePasserRating(s.passAttempts, s.completions, s.passingYards, s.passingTouchdowns, s.interceptionsThrown);
}

std::string RunLine(const PlayerStatLine& s) {
  FixedColumnText t;
  t.Field(4, s.rushingAttempts, kGameLogsCount)
      .Field(5, s.rushingYards, kGameLogsCount)
      .Field(6, std::floor(GameLogsRatio(s.rushingYards, s.rushingAttempts) * 10.0 + 0.5) / 10.0, kAverage)
      .Field(4, s.runsOf10Plus, kGameLogsCount)
      .Field(4, s.rushingFirstDowns, kGameLogsCount)
      .Field(4, s.longestRun, kGameLogsCount)
      .Field(4, s.rushingTouchdowns, kGameLogsCount)
      .Field(4, s.fumbles, kGameLogsCount);
  return t.Buffer();
}

// Yards after the catch take five columns in both forms, so the columns behind them stay in place
// whichever is built. The average is rounded as in RunLine.
std::string RecLine(const PlayerStatLine& s, bool totals) {
  FixedColumnText t;
  t.Field(4, s.receptions, kGameLogsCount).Field(3, s.drops, kGameLogsCount).Field(4, s.passTargets, kGameLogsCount);
  // A season's yards after the catch may need the blank in front of them.
  if (totals)
    t.Field(5, s.yardsAfterCatch, kGameLogsCount);
  else
    t.Blanks(1).Field(4, s.yardsAfterCatch, kGameLogsCount);
  t.Field(5, s.receivingYards, kGameLogsCount)
      .Field(6, std::floor(GameLogsRatio(s.receivingYards, s.receptions) * 10.0 + 0.5) / 10.0, kAverage)
      .Field(3, s.receptionsOf25Plus, kGameLogsCount)
      .Field(3, s.receivingFirstDowns, kGameLogsCount)
      .Field(4, s.longestReception, kGameLogsCount)
      .Field(3, s.receivingTouchdowns, kGameLogsCount)
      .Field(3, s.fumbles, kGameLogsCount);
  return t.Buffer();
}

// The blanks and fields add up to 45 characters, the length of the Pass header. PassTotalsLine
// adds up to the same 45.
std::string PassGameLine(const PlayerStatLine& s) {
  FixedColumnText t;
  t.Field(4, s.passAttempts, kGameLogsCount)
      .Field(4, s.completions, kGameLogsCount)
      .Field(5, s.passingYards, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.longestPass, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.badPasses, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.completionsOf25Plus, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.interceptionsThrown, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.passingTouchdowns, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.timesSacked, kGameLogsCount)
      .Blanks(2)
      .Field(6, GameLogsGameRating(s), kAverage);
  return t.Buffer();
}

// The season's figures run wider, so the blanks move; the right edges stay
// those of the game line.
std::string PassTotalsLine(const PlayerStatLine& s) {
  // Where the game line has a blank and a field of 3, some columns here are one field of 4: the
  // longest pass, bad passes and touchdowns. That gives room for another digit without moving the
  // right edge.
  FixedColumnText t;
  t.Field(4, s.passAttempts, kGameLogsCount)
      .Field(4, s.completions, kGameLogsCount)
      .Field(5, s.passingYards, kGameLogsCount)
      .Field(4, s.longestPass, kGameLogsCount)
      .Field(4, s.badPasses, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.completionsOf25Plus, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.interceptionsThrown, kGameLogsCount)
      .Field(4, s.passingTouchdowns, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.timesSacked, kGameLogsCount)
      .Blanks(2)
      .Field(6, ComputePasserRating(s), kAverage);
  return t.Buffer();
}

// Tackles to interceptions, the same in the game line and the totals.
void DefenderFigures(FixedColumnText& t, const PlayerStatLine& s) {
  // These widths add up to 24 characters, appended to whatever the caller has written. Both
  // callers write five characters first, so the shared columns fall in the same place.
  t.R(4, s.tackles)
      .Blanks(1)
      .R(2, s.sacks)
      .Blanks(1)
      .R(3, s.hurries)
      .Blanks(1)
      .R(3, s.stuffs)
      .R(4, s.passesDeflected)
      .R(4, s.interceptions)
      .Blanks(1);
}

// Drops characters from the front, so the right end of the text, with the dash DefGameLine puts
// there, is kept.
std::string LastCharacters(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

std::string DefGameLine(const GameLogBoxLine& game) {
  const PlayerGameRecord& r = game.record;
  int passesAgainst = r.passesAgainst;
  int completionsAgainst = r.completionsAllowed;
  int missedTackles = r.missedTackles;
  int blitzes = r.blitzes;
  // Works on local copies, so the record itself keeps its figures. One value past its limit clears
  // all four: 3 passes against with 120 blitzes shows 0 for both.
  if (passesAgainst > kMostPassesAgainst || completionsAgainst > kMostPassesAgainst ||
      missedTackles > kMostMissedTackles || blitzes > kMostBlitzes) {
    passesAgainst = completionsAgainst = missedTackles = blitzes = 0;
  }
  FixedColumnText t;
  t.Blanks(1).R(4, r.plays[1]);
  DefenderFigures(t, game.line);
  t.R(2, missedTackles).Blanks(1).R(3, blitzes).Blanks(2);
  // Keeping three characters puts the dash in the same column for one and two digits: 7 gives a
  // blank and "7-", 12 gives "12-".
  t.Text(LastCharacters(LeadingBlankNumber(passesAgainst) + "-", 3)).Text(PlainNumber(completionsAgainst));
  return t.Buffer();
}

std::string DefTotalsLine(const PlayerBlock& player) {
  const PlayerDepthRecord& d = player.depth;
  FixedColumnText t;
  // The play counts and coverage figures come from the season element of the depth record, while
  // the tackles to interceptions come from the replay-season line.
  t.Blanks(1).Text(RightAlign(PlainNumber(d.defensivePlays[kSeasonElement]), 4));
  DefenderFigures(t, player.replaySeason);
  t.R(2, d.missedTackles[kSeasonElement]).Blanks(1).R(3, d.blitzes[kSeasonElement]).Blanks(1);
  // One blank and a width of 4 replace the game line's two blanks and width of 3. The dash stays
  // in column 40 in both, and a three-digit season count still fits.
  t.Text(RightAlign(PlainNumber(d.passesAgainst[kSeasonElement]) + "-", 4))
      .Text(PlainNumber(d.completionsAllowed[kSeasonElement]))
      .Blanks(1);
  return t.Buffer();
}

// Serves both a game and the season, so its widths have to suit both. The two closing blanks run
// past the end of the header.
std::string RetLine(const PlayerStatLine& s) {
  FixedColumnText t;
  t.Field(3, s.kickReturns, kGameLogsCount)
      .Blanks(1)
      .Field(4, s.kickReturnYards, kGameLogsCount)
      .Field(5, GameLogsRatio(s.kickReturnYards, s.kickReturns), kAverage)
      .Field(3, s.kickReturnTouchdowns, kGameLogsCount)
      .Blanks(2)
      .Field(2, s.puntReturns, kGameLogsCount)
      .Field(3, s.fairCatches, kGameLogsCount)
      .Field(4, s.puntReturnYards, kGameLogsCount)
      .Field(5, s.puntReturns < 1 ? 0.0 : GameLogsRatio(s.puntReturnYards, s.puntReturns), kAverage)
      .Field(3, s.puntReturnTouchdowns, kGameLogsCount)
      .Blanks(2);
  return t.Buffer();
}

std::string PuntLine(const PlayerStatLine& s) {
  FixedColumnText t;
  t.Field(4, s.punts, kGameLogsCount)
      .Blanks(2)
      .Field(4, s.puntingYards, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.longestPunt, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.puntTouchbacks, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.puntsBlocked, kGameLogsCount)
      .Blanks(1)
      .Field(3, s.puntsInside20, kGameLogsCount)
      .Blanks(1)
      .Field(6, GameLogsRatio(s.puntingYards, s.punts), kAverage);
  return t.Buffer();
}

// Two field goals and three extra points give 3 * 2 + 3 = 9. The 40+ and 50+ figures are not
// added, so they change no points.
int KickingPoints(const PlayerStatLine& s) { return 3 * s.fieldGoalsMade + s.extraPointsMade; }

struct KickPair {
  int made = 0;
  int attempts = 0;
};

// The order is that of the Kick header: extra points, field goals, 40+, 50+. Both kicking lines
// walk this array, so a change of order here moves their columns too.
std::array<KickPair, 4> KickPairs(const PlayerStatLine& s) {
  return {{{s.extraPointsMade, s.extraPointsAttempted},
           {s.fieldGoalsMade, s.fieldGoalsAttempted},
           {s.fieldGoalsMade40Plus, s.fieldGoalsAttempted40Plus},
           {s.fieldGoalsMade50Plus, s.fieldGoalsAttempted50Plus}}};
}

std::string KickGameLine(const PlayerStatLine& s) {
  FixedColumnText t;
  t.Blanks(1);
  const auto pairs = KickPairs(s);
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    t.Text(LeadingBlankNumber(pairs[k].made)).Text("-").Text(PlainNumber(pairs[k].attempts));
    // With single digits a pair takes four characters, and the three blanks make seven, the width
    // of a pair in the totals. After the last pair two blanks are enough, as the next field is
    // three wide.
    t.Blanks(k + 1 < pairs.size() ? 3 : 2);
  }
  t.Field(3, s.longestFieldGoal, kGameLogsCount).Blanks(3).R(2, KickingPoints(s));
  return t.Buffer();
}

std::string KickTotalsLine(const PlayerStatLine& s) {
  FixedColumnText t;
  for (const KickPair& pair : KickPairs(s)) {
    std::string attempts = PlainNumber(pair.attempts);
    // Attempts are padded on the right, so 5 becomes "5" and two blanks. Each pair is then 3 + 1 +
    // 3 = 7 characters wide, with its dash in the fixed place the header expects.
    if (attempts.size() < 3) attempts.append(3 - attempts.size(), ' ');
    t.R(3, pair.made).Text("-").Text(attempts);
  }
  t.R(3, s.longestFieldGoal).Blanks(2).R(3, KickingPoints(s));
  return t.Buffer();
}

// Takes plain numbers rather than a record because a game's figures and the season's come from
// different structures.
std::string PenLine(int penalties, int yards) {
  FixedColumnText t;
  t.R(3, penalties).Blanks(2).R(3, yards);
  return t.Buffer();
}

// A game shows a mark, not a count: exactly 1 gives "X", and any other value gives "0".
std::string StartMark(int started) { return started == 1 ? "X" : "0"; }

std::string PlaysGameLine(const PlayerGameRecord& r) {
  FixedColumnText t;
  // Element 0 of the plays goes under the header's "Off" and element 1 under "Def". The two marks
  // land in columns 9 and 22, where PlaysTotalsLine ends its counts of starts.
  t.Blanks(1)
      .R(4, r.plays[0])
      .Blanks(3)
      .Text(StartMark(r.gamesStartedOffense))
      .Blanks(5)
      .R(4, r.plays[1])
      .Blanks(3)
      .Text(StartMark(r.gamesStartedDefense));
  return t.Buffer();
}

std::string PlaysTotalsLine(const PlayerDepthRecord& d) {
  FixedColumnText t;
  // The starts are season counts here, so they get a width of 4 where the game line has three
  // blanks and a mark.
  t.R(5, d.offensivePlays[kSeasonElement])
      .R(4, d.gamesStartedOffense[kSeasonElement])
      .Blanks(4)
      .R(5, d.defensivePlays[kSeasonElement])
      .R(4, d.gamesStartedDefense[kSeasonElement]);
  return t.Buffer();
}

// Decoded as the real-season line of a player block, through the block's
// own decoder: GCC 12 misjudges the length of the line's one-character text
// when this file decodes the line itself, and refuses the build.
PlayerStatLine DecodeStatLine(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> block(kPlayerBlockBytes, 0);
  // The real-season line is the second record of the block, hence the offset of one record length.
  // The copy stops at one record, so a longer input cannot spill into what follows, and a shorter
  // one leaves zeros behind it.
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), kPlayerRecordLength),
              block.begin() + kPlayerRecordLength);
  return DecodePlayerBlock(block, {}).realSeason;
}

GameLogBoxLine ReadBoxLine(const fs::path& file, bool visitor, int slot) {
  GameLogBoxLine game;
  // Each region is read on its own, so that a failure of one still shows
  // what the other holds.
  try {
    // For slot 3 this is record 443 on the visitor's side and 518 on the home side. The assignment
    // happens only after a successful read, so a FileError leaves the line at its starting values.
    game.line = DecodeStatLine(
        ReadRecords(file, kPlayerRecordLength, (visitor ? kVisitorStatLineBase : kHomeStatLineBase) + slot, 1));
  } catch (const FileError&) {
  }
  try {
    // Record numbers here count in the length of the game record, not of the statistic line, so
    // slot 3 is record 403 or 478.
    game.record = DecodeRecord<PlayerGameRecord>(
        ReadRecords(file, kBoxPlayerGameRecordLength, (visitor ? kVisitorGameRecordBase : kHomeGameRecordBase) + slot, 1));
  } catch (const FileError&) {
  }
  return game;
}

}  // namespace

// `at` throws std::out_of_range for GameLogCategory::Count, which is one past the last caption.
// GameLogHeader does the same.
std::string_view GameLogCategoryCaption(GameLogCategory category) {
  return kGameLogsCaptions.at(static_cast<std::size_t>(category));
}

std::string_view GameLogHeader(GameLogCategory category) { return kHeaders.at(static_cast<std::size_t>(category)); }

GameLogCategory ChooseGameLogCategory(const PlayerBlock& player) {
  const PlayerStatLine& real = player.realSeason;
  const PlayerRecord& p = player.player;
  // The tests run in order and a later match replaces an earlier one, so moving them changes the
  // result. The comparisons are strict: with equal counts the category chosen so far stays.
  GameLogCategory category = GameLogCategory::Run;
  if (real.rushingAttempts < real.receptions) category = GameLogCategory::Rec;
  if (real.rushingAttempts < real.passAttempts) category = GameLogCategory::Pass;
  if (!IsPresent(p.offensePosition) && IsPresent(p.defensePosition)) category = GameLogCategory::Def;
  if (!IsPresent(p.offensePosition) && !IsPresent(p.specialTeamsPosition)) category = GameLogCategory::Run;
  return category;
}

std::string GameLogLine(GameLogCategory category, const GameLogBoxLine& game) {
  const PlayerStatLine& s = game.line;
  // This comes before the category is looked at. A statistic line that could not be read has 0
  // games as well, so it shows as dashes too, even if the game record was read.
  if (s.games == 0) return NotPlayedLine();
  // Def draws on both records, Pen and Plays on the game record alone, and the other categories on
  // the statistic line alone. A game record that could not be read therefore costs only the first
  // three their figures.
  switch (category) {
    case GameLogCategory::Run:
      return RunLine(s);
    case GameLogCategory::Rec:
      return RecLine(s, false);
    case GameLogCategory::Pass:
      return PassGameLine(s);
    case GameLogCategory::Def:
      return DefGameLine(game);
    case GameLogCategory::Ret:
      return RetLine(s);
    case GameLogCategory::Punt:
      return PuntLine(s);
    case GameLogCategory::Kick:
      return KickGameLine(s);
    case GameLogCategory::Pen:
      return PenLine(game.record.lineBytes[3], game.record.penaltyYards);
    case GameLogCategory::Plays:
    case GameLogCategory::Count:
      break;
  }
  return PlaysGameLine(game.record);
}

std::string GameLogTotalsLine(GameLogCategory category, const PlayerBlock& player) {
  // The totals are of the replay season, whereas ChooseGameLogCategory goes by the real one, so
  // the page can open on a category whose totals are all 0.
  const PlayerStatLine& s = player.replaySeason;
  std::string line;
  switch (category) {
    case GameLogCategory::Run:
      line = RunLine(s);
      break;
    case GameLogCategory::Rec:
      line = RecLine(s, true);
      break;
    case GameLogCategory::Pass:
      line = PassTotalsLine(s);
      break;
    case GameLogCategory::Def:
      line = DefTotalsLine(player);
      break;
    case GameLogCategory::Ret:
      line = RetLine(s);
      break;
    case GameLogCategory::Punt:
      line = PuntLine(s);
      break;
    case GameLogCategory::Kick:
      line = KickTotalsLine(s);
      break;
    case GameLogCategory::Pen:
      line = PenLine(player.lineStats.penalties, player.lineStats.penaltyYards);
      break;
    case GameLogCategory::Plays:
    case GameLogCategory::Count:
      line = PlaysTotalsLine(player.depth);
      break;
  }
  // Only longer lines are cut; a shorter one is not padded to 48. A Run line of 35 characters
  // leaves here with 38, the three blanks included.
  if (line.size() > kTotalsShown) line.resize(kTotalsShown);
  return line + "   ";
}

std::vector<GameLogGame> ReadGameLogGames(const fs::path& leagueFolder, int teamNumber) {
  std::vector<GameLogGame> games;
  // Keeps the order of the results, which BuildGameLogGrid relies on: its row i shows entry i - 1.
  for (const TeamGameResult& game : ReadTeamGameResults(leagueFolder, teamNumber))
    games.push_back({game.result, game.gameNumber});
  return games;
}

GameLogBoxLine ReadGameLogBoxLine(const fs::path& leagueFolder, int boxNumber, bool visitor, int slot) {
  return ReadBoxLine(ResolveInFolder(leagueFolder, BoxScoreFileName(boxNumber)), visitor, slot);
}

// An away win by 24 to 17 at Denver reads "W  24 @Denver 17". At home a blank takes the place of
// "@", so the city starts in the same column either way.
std::string GameLogResultText(const GameResultRecord& game, int sideTeamNumber, const TeamCityTable& cities) {
  FixedColumnText t;
  t.Text(game.Points > game.OpponentPoints   ? "W"
         : game.Points < game.OpponentPoints ? "L"
                                             : "T")
      .Blanks(2)
      .RightAligned(2, PlainNumber(game.Points))
      .Blanks(1)
      .Text(game.HomeTeamNumber != sideTeamNumber ? "@" : " ")
      .Text(TrimBlanks(cities.OrNone(game.OpponentNumber)))
      .Text(LeadingBlankNumber(game.OpponentPoints));
  return t.Buffer();
}

TextGrid BuildGameLogGrid(const PlayerCardContext& context, GameLogCategory category, int gridWidthTwips) {
  const PlaySide& side = context.side;
  const fs::path& folder = context.program.setup.LeagueFolder;
  // A negative count is taken as 0, which leaves the totals row alone in the grid.
  const int gamesPlayed = std::max(0, side.load.SideGamesPlayed);

  TextGrid grid;
  // At a width of 10000 twips this column gets 3300 and the last one the remaining 10000 - 400 -
  // 3300 = 6300. In a very narrow grid the last width would fall below 0, so it is held at 0.
  const int gameColumn = static_cast<int>(NearestWhole(gridWidthTwips * kGameColumnShare));
  grid.columns = {{"", kRowNumberTwips},
                  {"", gameColumn},
                  {std::string(GameLogHeader(category)), std::max(0, gridWidthTwips - kRowNumberTwips - gameColumn)}};
  grid.fixedForeColor = context.fixedForeColor;
  grid.fixedBackColor = context.fixedBackColor;

  const std::vector<GameLogGame> games = ReadGameLogGames(folder, side.teamNumber);
  for (int i = 1; i <= gamesPlayed; ++i) {
    const auto found = static_cast<std::size_t>(i - 1);
    // The number of rows follows the games played, not the results found. With 5 played and 3
    // found, rows 4 and 5 are empty and carry slot 0.
    if (found >= games.size()) {
      grid.rows.push_back({"", "", ""});
      grid.rowSlots.push_back(0);
      continue;
    }
    const GameLogGame& game = games[found];
    // The side decides which region of the box score is read. Taking the wrong one would show the
    // opponent's player in the same slot.
    const bool visitor = game.result.HomeTeamNumber != side.teamNumber;
    grid.rows.push_back({PlainNumber(i),
                         GameLogResultText(game.result, side.teamNumber, context.league.teams.TeamCities),
                         GameLogLine(category, ReadGameLogBoxLine(folder, game.boxNumber, visitor, context.slot))});
    // Each row pushed to the grid gets one entry in `rowSlots`, so the two lists stay the same
    // length and share their index.
    grid.rowSlots.push_back(context.slot);
  }
  // Added after the loop, so it is the last row even when no game has been played.
  grid.rows.push_back({" T", "", GameLogTotalsLine(category, context.Player())});
  grid.rowSlots.push_back(context.slot);
  return grid;
}

}  // namespace fb
