// The board's refresh, its expected-results lists and its test batches.

#include <algorithm>
#include <cmath>

#include "engine/FormulaInputs.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/Matchups.h"
#include "engine/ScrimmageResolution.h"
#include "engine/formulas/FumbleChance.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/RunFormula.h"
#include "engine/formulas/SackYardage.h"
#include "gamescreen/PlayLabelCalls.h"
#include "platform/NumberFormat.h"
#include "platform/TextGrid.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "tools/AnalysisBoard.h"

namespace fb {

// One line of the board's play lists. RowsForCarrier picks the rows, ApplyRow turns one into the
// game's current call, BuildPlayerPlayList prints its label ahead of the preview figures, and
// TestRow later finds the row again from that printed label.
struct AnalysisBoard::PlayRow {
  // Padded to eleven characters so the figures after it line up. The first ten, trimmed and
  // upper-cased, must stay unique within a carrier's list, because BoardRowKey identifies the play
  // by them.
  const char* label;
  const char* call;
  // A run's direction or a pass's route; "S" for the strong side, "*" for
  // the direction in force.
  const char* modifier;
  // Decides whether the modifier is handed on as a route or as a direction.
  bool pass;
};

namespace {

// Besides finding the passer, this is the highest key row that SetupGridStuff accepts for the
// defence's key.
constexpr int kBoardQuarterbackSlot = 6;

using BoardRow = AnalysisBoard::PlayRow;

// `PlayRow` is private; these tables are read only by the board's members.
const BoardRow kBoardReceiverRuns[] = {{"End Around ", "ENDAROUND", "*", false},
                                       {"Reverse    ", "REVERSE", "*", false}};
const BoardRow kBoardReceiverPasses[] = {
    {"Screen     ", "SCREEN", "", true},      {"Sho-Quick  ", "SHORT", "QUICK", true},
    {"Sho-Cross  ", "SHORT", "CROSS", true},  {"Sho-Slant  ", "SHORT", "SLANT", true},
    {"Sho-Hitch  ", "SHORT", "HITCH", true},  {"Sho-Out    ", "SHORT", "OUT", true},
    {"Med-Cross  ", "MEDIUM", "CROSS", true}, {"Med-Slant  ", "MEDIUM", "SLANT", true},
    {"Med-Hitch  ", "MEDIUM", "HITCH", true}, {"Med-Out    ", "MEDIUM", "OUT", true},
    {"Med-Fly    ", "MEDIUM", "FLY", true}};
// Kept apart from the other receiver passes because it is offered only when the ball spot is 20 or
// less.
const BoardRow kBoardFadeRow = {"Med-Fade   ", "MEDIUM", "FADE", true};
const BoardRow kBoardLongRows[] = {{"Long-Cross ", "LONG", "CROSS", true}, {"Long-Slant ", "LONG", "SLANT", true},
                                   {"Long-Hitch ", "LONG", "HITCH", true}, {"Long-Out   ", "LONG", "OUT", true},
                                   {"Long-Fly   ", "LONG", "FLY", true},   {"Long-Slugo ", "LONG", "SLUGO", true}};
const BoardRow kBoardBombRows[] = {{"Bomb-Post  ", "BOMB", "POST", true}, {"Bomb-Fly   ", "BOMB", "FLY", true}};
// QB Option shares the SWEEP call with the two sweeps and differs only by its empty direction, so
// the call word alone can't identify a row.
const BoardRow kBoardQuarterbackRuns[] = {{"Draw       ", "DRAW", "", false},    {"Dive       ", "DIVE", "", false},
                                          {"Sweep-L    ", "SWEEP", "L", false},  {"Sweep-R    ", "SWEEP", "R", false},
                                          {"Bootleg    ", "BOOTLEG", "", false}, {"QB Option  ", "SWEEP", "", false}};
const BoardRow kBoardBackRuns[] = {{"Draw       ", "DRAW", "", false},       {"Dive       ", "DIVE", "", false},
                                   {"Trap-L     ", "TRAP", "L", false},      {"Trap-R     ", "TRAP", "R", false},
                                   {"Off Tkle-L ", "OFFTACKLE", "L", false}, {"Off Tkle-R ", "OFFTACKLE", "R", false},
                                   {"Stretch    ", "STRETCH", "S", false},   {"Quick Pitch", "QUICK", "S", false},
                                   {"Sweep-L    ", "SWEEP", "L", false},     {"Sweep-R    ", "SWEEP", "R", false},
                                   {"Pitch-L    ", "PITCH", "L", false},     {"Pitch-R    ", "PITCH", "R", false}};
const BoardRow kBoardBackPasses[] = {{"Screen     ", "SCREEN", "", true},
                                     {"Short-Flat ", "SHORT", "FLAT", true},
                                     {"Sho-Hitch  ", "SHORT", "HITCH", true},
                                     {"Shovel     ", "SHOVEL", "SHOVEL", true}};

// BoardSigned number text: a blank before a number that is not negative.
std::string BoardSigned(long long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

// Gives 0 when there is nothing to divide by, so a pass batch without a completion reports an
// average of 0.0.
double BoardShare(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

// The first ten characters of a row, upper-cased and trimmed: what names
// its play.
std::string BoardRowKey(std::string_view text) {
  // Text shorter than ten characters is taken whole. A full list row such as "Med-Fly    "
  // followed by figures gives "MED-FLY", the same key as the bare label, since the cut falls
  // before the figures.
  std::string key(TrimBlanks(text.substr(0, std::min<std::size_t>(10, text.size()))));
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
  return key;
}

// The weather factors of the board's own list, which are not the game's.
constexpr double kBoardPrecipFactors[] = {0, -0.2, -0.3, -0.4, -0.5, -0.7, -0.9};

}  // namespace

const char* AnalysisBoard::RunHeader() { return " Run       Gain  1st   Avg    Td        "; }
const char* AnalysisBoard::PassHeader() { return " Pass      Comp   Rte   Avg  Int    Td  Att Sack  Run Dump"; }

// Works out both teams' passing figures and stores them by side in the prepared data. The run
// share loses its fraction in the cast, so 47.9 becomes 47. Refresh calls this, but a test batch
// doesn't, so a batch uses the figures of the last refresh.
void AnalysisBoard::ComputeTeamFigures() {
  Game& g = *game_;
  for (int side : {offenceSide_, kBoardDefenseSide}) {
    const TeamPassFigures f = ComputeTeamPassFigures(g.Side(side));
    g.prepared.TeamYardsPerCompletion[side] = f.yardsPerCompletion;
    g.prepared.TeamRunPercent[side] = static_cast<int>(f.runShare);
    g.prepared.TeamReceivingRating[side] = f.catchRating;
  }
}

// Names the carrier's role for the play lists, starting from the formation's label for his slot
// and then adjusting it for the man who fills it. An empty result means no usable carrier, and
// RowsForCarrier then returns no rows.
std::string AnalysisBoard::CarrierKind() const {
  const Game& g = *game_;
  const int carrier = OffensePlayer(carrierSlot_);
  if (carrier < 1 || carrier > kMaxPlayerSlot) return {};
  const int formation = std::clamp(g.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns);
  std::string kind(TrimBlanks(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)]
                                                                   [static_cast<std::size_t>(carrierSlot_)]));
  // A slot open to either position is settled by the player's own listing: a tight end stays TE
  // and everyone else counts as WR.
  if (kind == "T/W")
    kind = TrimBlanks(g.Side(offenceSide_).players[carrier].player.offensePosition) == "TE" ? "TE" : "WR";
  if (kind == "RB") {
    // A back split wide is treated as a receiver, so he gets the receiver lists in place of the
    // back's. The wide entries are read from index 1, not 0.
    for (std::size_t k = 1; k <= 2; ++k)
      if (g.offense.RbWideFlags[k] == 1 && g.offense.RbWidePlayers[k] == carrier) kind = "WR";
  }
  return kind;
}

// Builds the list from the carrier's role and the current ball spot. Both the refresh and the test
// lookup use it, so a printed row can be found again only while these still offer it. Quarterbacks
// have no pass rows.
std::vector<AnalysisBoard::PlayRow> AnalysisBoard::RowsForCarrier(bool pass) const {
  std::vector<PlayRow> rows;
  const std::string kind = CarrierKind();
  const int spot = game_->situation.BallSpot;
  if (kind == "WR" || kind == "TE") {
    if (!pass) return {std::begin(kBoardReceiverRuns), std::end(kBoardReceiverRuns)};
    rows.assign(std::begin(kBoardReceiverPasses), std::end(kBoardReceiverPasses));
    // The ranges overlap at 20. A receiver at 19 gets the 11 basic passes plus the fade, at 20 he
    // gets those and the six long routes, and at 30 he gets the basic, long and two bomb rows but
    // no fade.
    if (spot <= 20) rows.push_back(kBoardFadeRow);
    if (spot > 19) rows.insert(rows.end(), std::begin(kBoardLongRows), std::end(kBoardLongRows));
    if (spot > 29) rows.insert(rows.end(), std::begin(kBoardBombRows), std::end(kBoardBombRows));
  } else if (kind == "QB") {
    if (!pass) rows.assign(std::begin(kBoardQuarterbackRuns), std::end(kBoardQuarterbackRuns));
  } else if (kind == "RB") {
    if (pass) {
      rows.assign(std::begin(kBoardBackPasses), std::end(kBoardBackPasses));
    } else {
      rows.assign(std::begin(kBoardBackRuns), std::end(kBoardBackRuns));
    }
  }
  return rows;
}

// Makes the row the game's current call for the carrier's slot. The previews and test plays take
// their call from the game, so this must run before them.
void AnalysisBoard::ApplyRow(const PlayRow& row) {
  Game& g = *game_;
  std::string modifier = row.modifier;
  if (!row.pass && modifier == "S") modifier = g.offense.StrongSide;
  // This reads the direction the game holds at this moment, so the result depends on what was set
  // before the row was applied.
  if (!row.pass && modifier == "*") modifier = g.offense.PlayDirection;
  SetPlayerRowCall(g, PlayLabelCall{row.call, row.pass ? modifier : "", row.pass ? "" : modifier, row.pass},
                   carrierSlot_);
}

// Resets what a batch or refresh must not inherit, sets the weather, and computes the matchups. It
// returns false for weather that contradicts the temperature or a call that doesn't go with the
// formation. By then the resets and weather are in place, but the matchups have not been
// recomputed here.
bool AnalysisBoard::SetupGridStuff() {
  Game& g = *game_;
  GameSituation& s = g.situation;
  for (int side : {offenceSide_, kBoardDefenseSide}) g.Side(side).playsOut = {};
  g.snap.Passer = OffensePlayer(kBoardQuarterbackSlot);
  // A batch counts its trick runs afresh, and no usage weighs on
  // anyone but the carrier and the passer set below.
  g.prepared.TrickPlayCount = {};
  // Both sides are wiped, so callers must write the carrier's and passer's usage after this
  // method, never before it.
  for (int side : {offenceSide_, kBoardDefenseSide}) {
    g.Side(side).passingUsageLevel.fill(0);
    g.Side(side).rushingUsageLevel.fill(0);
    g.Side(side).receivingUsageLevel.fill(0);
  }
  g.flow.DriveSeconds = 0;
  g.modes.InstantMode = false;

  // The home park, the first one when it has none.
  const int home = situation_.offenseAtHome ? offenceSide_ : kBoardDefenseSide;
  int park = g.Side(home).team.parkNumber;
  if (park <= 0 || park > program_.parks.ParkCount) park = 1;
  g.weather.StadiumIndex = park;
  // With no parks loaded, the fallback number 1 would name no park, so the level and home edge
  // become 0 without a lookup.
  const bool parkKnown = program_.parks.ParkCount >= 1;
  const int level = parkKnown ? program_.parks.Park(park).PrecipitationLevel : 0;
  // The home side's edge is the park's, unless the league sets its own.
  g.weather.ParkHomeAdvantage = parkKnown ? program_.parks.Park(park).HomeAdvantage : 0;
  // A park level of 1 to 5 gives 0.05 a step, so level 3 gives 0.15. Other levels give 0.
  const double dryFactor = level >= 1 && level <= 5 ? 0.05 * level : 0.0;

  const int precip = std::clamp(situation_.precipRow, 0, 6);
  // Row 0 takes the park's factor and never reads the table's first entry. Row 2, for instance,
  // gives -0.3.
  g.weather.WeatherFactor = precip == 0 ? dryFactor : kBoardPrecipFactors[precip];
  // Both levels are cleared first and each row sets at most one, so rain and snow are never on
  // together.
  g.weather.PrecipitationLevel = 0;
  g.weather.SnowLevel = 0;
  if (precip == 1) g.weather.PrecipitationLevel = 1;
  if (precip == 2) g.weather.PrecipitationLevel = 3;
  // Rows 3 and 6 draw their level from a generator separate from the one used for test plays, so
  // it can change each time the setup runs.
  if (precip == 3) g.weather.PrecipitationLevel = weatherDraws_.Roll(3) + 4;
  if (precip == 4) g.weather.SnowLevel = 1;
  if (precip == 5) g.weather.SnowLevel = 3;
  if (precip == 6) g.weather.SnowLevel = weatherDraws_.Roll(3) + 4;

  // The temperature and the wind.
  g.weather.Temperature = std::clamp(situation_.temperature, -20, 110);
  const BoardWind wind = BoardWindOfRow(situation_.windRow);
  g.weather.WindSpeed = wind.speed;
  g.weather.WindDirection = wind.sign;

  const bool snow = g.weather.SnowLevel > 0;
  const bool rain = g.weather.PrecipitationLevel > 0;
  // Snow is refused above 35 and rain below 30. From 30 to 35 either is accepted.
  if ((snow && g.weather.Temperature > 35) || (rain && g.weather.Temperature < 30)) return false;

  g.snap.Passer = OffensePlayer(kBoardQuarterbackSlot);
  s.PlayIndex = 0;

  const CallWord& call = g.defense.DefensivePlayCall;
  const int formation = g.defense.DefenseFormation;
  // A RUN call is refused with formations 4 to 9, and PASS or PREVENT with 10 to 13. Other calls,
  // BASIC among them, go with any formation here.
  if (call == "RUN" && formation >= 4 && formation <= 9) return false;
  if ((call == "PASS" || call == "PREVENT") && formation >= 10 && formation <= 13) return false;

  // Cleared on each setup so that an earlier key doesn't linger. Only RUN and BASIC take one from
  // the key row, and doing so also empties the separate list of doubled receivers. Other calls
  // leave that list as it was.
  g.defense.DoubledReceiver = 0;
  if ((call == "RUN" || call == "BASIC") && keyRow_ >= 1 && keyRow_ <= kBoardQuarterbackSlot) {
    g.defense.DoubledReceiver = OffensePlayer(keyRow_);
    g.defense.DoubledReceivers.fill(0);
  }
  // A new generator built from the seed for each setup keeps the matchup draws from using up those
  // meant for the test plays.
  LocalDraws draws(seed_);
  ComputePrePlayMatchups(g, *env_, draws);
  return true;
}

// Copies the board's settings into the game and rebuilds both lists. The lists are emptied first,
// so leaving early for a missing team or formation shows nothing rather than old rows.
void AnalysisBoard::Refresh() {
  Game& g = *game_;
  runRows_.clear();
  passRows_.clear();
  PlaceOffence();
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return;
  GameSituation& s = g.situation;
  s.OffenseSide = offenceSide_;
  s.DefenseSide = kBoardDefenseSide;
  // The rows count from 0 and the game from 1, so row 2 is third down. The quarter below works the
  // same way.
  s.Down = std::clamp(situation_.downRow, 0, 3) + 1;
  s.Quarter = std::clamp(situation_.quarterRow, 0, 4) + 1;
  // Row 0 is a full 15 minutes, 900 seconds, and row 14 is the last minute, 60 seconds.
  s.ClockSeconds = 60 * (15 - std::clamp(situation_.clockRow, 0, 14));
  s.BallSpot = std::clamp(situation_.yardsToGoal, 1, 99);
  s.YardsToGo = std::clamp(situation_.toGoRow, 0, 21);
  ComputeTeamFigures();
  SetupGridStuff();
  // This check comes after the setup, so the weather and team figures are updated even when no
  // lists can be built.
  if (g.offense.OffenseFormation == 0 || g.defense.DefenseFormation == 0) return;
  // Hurry wins over slow.
  s.Tempo = situation_.hurry ? 1 : (situation_.slow ? 2 : 0);
  BuildPlayerPlayList();
}

// Sets the carrier, the passer and their usage, then previews each row. It must follow
// SetupGridStuff, which zeroes the usage written here.
void AnalysisBoard::BuildPlayerPlayList() {
  Game& g = *game_;
  const int carrier = OffensePlayer(carrierSlot_);
  g.offense.BallCarrier = carrier;
  if (carrier < 1 || carrier > kMaxPlayerSlot) return;
  PlaySide& off = g.Side(offenceSide_);
  // A fixed value, so whatever the carrier's meter held before doesn't carry into the previews.
  off.fatigueMeter[carrier] = 100;
  const int usage = std::clamp(situation_.usageRow, 0, 3);
  off.rushingUsageLevel[carrier] = static_cast<std::uint8_t>(usage);
  off.receivingUsageLevel[carrier] = static_cast<std::uint8_t>(usage);
  g.platoons.MenChanged();
  const int passer = OffensePlayer(kBoardQuarterbackSlot);
  g.snap.Passer = passer;
  // The passer is used as an array index, so the slot is checked first. Without a valid passer the
  // levels stay at the zeros from the setup.
  if (passer >= 1 && passer <= kMaxPlayerSlot)
    off.passingUsageLevel[passer] = static_cast<std::uint8_t>(std::clamp(situation_.qbUsageRow, 0, 3));
  // A row's figures are worked out on copies of the game with a generator
  // of their own; the game keeps the last row's call, as a list does.
  for (const PlayRow& row : RowsForCarrier(false)) {
    ApplyRow(row);
    // The label has to come first in the text, because TestRow recovers the play from the opening
    // characters.
    runRows_.push_back(std::string(row.label) + PreviewRun(g, *env_).PreviewLine);
  }
  for (const PlayRow& row : RowsForCarrier(true)) {
    ApplyRow(row);
    passRows_.push_back(std::string(row.label) + PreviewPass(g, *env_, row.call).PreviewLine);
  }
}

// The row is an index into the list left by the last refresh.
BoardTestResult AnalysisBoard::TestRunRow(int row, std::string& countText) {
  return TestRow(runRows_, row, false, countText);
}

BoardTestResult AnalysisBoard::TestPassRow(int row, std::string& countText) {
  return TestRow(passRows_, row, true, countText);
}

// Plays one listed row many times for real and reports the totals, then each result. A bad row, a
// missing carrier or a play no longer on offer gives an empty result, while a missing count gives
// a message. A run batch repeats the setup; a pass batch works with the state already there.
BoardTestResult AnalysisBoard::TestRow(const std::vector<std::string>& rows, int row, bool pass,
                                       std::string& countText) {
  BoardTestResult out;
  Game& g = *game_;
  GameSituation& s = g.situation;
  if (row < 0 || row >= static_cast<int>(rows.size())) return out;
  // The distance can't exceed the yards left to the goal. From the 5 with 10 to go it becomes 5,
  // and that is the gain a first down then needs.
  if (s.BallSpot < s.YardsToGo) s.YardsToGo = s.BallSpot;
  const std::string_view typed = TrimBlanks(countText);
  long long count = 0;
  // Text that doesn't start with a digit, such as "-5" or a word, leaves the count at 0 and leads
  // to the message below.
  if (!typed.empty() && std::isdigit(static_cast<unsigned char>(typed.front())) != 0)
    count = static_cast<long long>(LeadingNumber(typed));
  // The caller's text is rewritten to show the reduced count. It is a literal, so it has to be
  // changed together with kBoardMaxTestPlays.
  if (count > kBoardMaxTestPlays) {
    countText = "10000 Plays";
    count = kBoardMaxTestPlays;
  }
  if (count <= 0) {
    out.message = "You must specify a quantity of test plays.";
    return out;
  }
  const int n = static_cast<int>(count);

  // The carrier, and the row's play by its label.
  const int carrier = OffensePlayer(carrierSlot_);
  if (carrier < 1 || carrier > kMaxPlayerSlot) return out;
  // The play is looked up by label, not by index, because the list now on offer may differ from
  // the one printed at the last refresh.
  const std::string key = BoardRowKey(rows[static_cast<std::size_t>(row)]);
  const std::vector<PlayRow> plays = RowsForCarrier(pass);
  const auto play =
      std::find_if(plays.begin(), plays.end(), [&](const PlayRow& r) { return BoardRowKey(r.label) == key; });
  if (play == plays.end()) return out;

  PlaySide& off = g.Side(offenceSide_);
  const PlayerStatLine& line = off.players[carrier].realSeason;
  std::vector<std::string>& lines = out.report.lines;
  out.report.kind = "PLAY-TEST";
  lines.push_back("Test Results: " + std::string(TrimBlanks(off.firstNames[carrier])) + " " +
                  std::string(TrimBlanks(off.lastNames[carrier])));
  lines.emplace_back(pass ? PassHeader() : RunHeader());
  // The expected figures are repeated under the header so they can be compared with the results.
  lines.push_back(rows[static_cast<std::size_t>(row)]);
  lines.emplace_back();

  std::vector<std::string> results;
  results.reserve(static_cast<std::size_t>(n));
  if (!pass) {
    g.result.PlayKind = kPlayKindRun;
    // This clears the trick run count and also zeroes all usage, which is why the usage is written
    // again right after it.
    SetupGridStuff();
    const int usage = std::clamp(situation_.usageRow, 0, 3);
    off.rushingUsageLevel[carrier] = static_cast<std::uint8_t>(usage);
    off.receivingUsageLevel[carrier] = static_cast<std::uint8_t>(usage);
    const int passer = OffensePlayer(kBoardQuarterbackSlot);
    g.snap.Passer = passer;
    if (passer >= 1 && passer <= kMaxPlayerSlot)
      off.passingUsageLevel[passer] = static_cast<std::uint8_t>(std::clamp(situation_.qbUsageRow, 0, 3));
    // The setup computed its matchups with usage at zero. This second pass repeats them from the
    // same seed with the carrier's and passer's usage in place.
    LocalDraws matchupDraws(seed_);
    ComputePrePlayMatchups(g, *env_, matchupDraws);
    ApplyRow(*play);
    // Saved once and put back before each play, so a change made to the game during one play
    // doesn't reach the next.
    const std::string call = g.offense.OffensivePlayCall;
    const std::string direction = g.offense.PlayDirection;
    long long yardsTotal = 0;
    int touchdowns = 0, fumbles = 0, longest = 0, gains = 0, firstDowns = 0;
    for (int k = 0; k < n; ++k) {
      g.offense.OffensivePlayCall = call;
      g.offense.PlayDirection = direction;
      g.offense.BallCarrier = carrier;
      s.OffenseSide = offenceSide_;
      g.modes.FormulaPreview = 0;
      s.TouchdownFlag = false;
      g.snap.SafetyFlag = false;
      RunResult result;
      // The generator is shared by the whole batch and moves on with each play, which is what lets
      // identical inputs give different results.
      const RunPreviewFigures figures =
          ResolveRunPlay(RunPlayInputsFrom(g, *env_), RunMode::Real, testDraws_, &result, &counters_.plays.run);
      // The count builds up in the game over the batch, so it must be updated before the next
      // play's inputs are gathered.
      if (figures.CountsAsTrick) ++g.prepared.TrickPlayCount[offenceSide_];
      const int yards = result.Yards;
      g.result.PlayYards = yards;
      s.TouchdownFlag = result.TouchdownFlag;
      g.snap.SafetyFlag = result.SafetyFlag;
      yardsTotal += yards;
      std::string text = std::to_string(yards);
      // This starts at 0, so a batch of nothing but losses reports a longest run of 0.
      longest = std::max(longest, yards);
      if (yards >= s.YardsToGo) ++firstDowns;
      if (yards > 0) ++gains;
      if (s.TouchdownFlag) {
        ++touchdowns;
        text += " Td";
      } else if (!g.snap.SafetyFlag) {
        // A fumble is checked only when the play ended in neither a touchdown nor a safety. It
        // draws from the same generator as the runs, so adding or moving a draw changes the plays
        // that follow.
        FumbleInputs in;
        in.Fumbles = line.fumbles;
        // For the quarterback's slot only half of the season's fumbles count toward the chance on
        // a run.
        if (carrierSlot_ == kBoardQuarterbackSlot) in.Fumbles /= 2;
        in.RushAttempts = line.rushingAttempts;
        in.Receptions = line.receptions;
        in.PuntReturns = line.puntReturns;
        in.KickReturns = line.kickReturns;
        in.PassTimesSacked = line.timesSacked;
        in.BallCarrier = carrier;
        in.CarrierSlot = carrierSlot_;
        in.CarrierIsQuarterback = carrierSlot_ == kBoardQuarterbackSlot;
        in.Call = call;
        in.PlayDirection = direction;
        in.PlayYards = yards;
        in.BallSpot = s.BallSpot;
        in.Quarter = s.Quarter;
        in.Tempo = s.Tempo;
        in.RunSafe = g.flow.RunSafeOption;
        in.RushUsageLevel = off.rushingUsageLevel[carrier];
        in.GameInProgress = false;
        in.OffenseSide = offenceSide_;
        in.WeatherFactor = g.weather.WeatherFactor;
        in.Attitude = g.defense.DefenseAttitude;
        in.CoverageKind = g.defense.CoverageKind;
        in.LinePlay = g.defense.LinePlay;
        in.BlitzerCount = g.defense.BlitzerCount;
        in.DoubledReceiver = g.defense.DoubledReceiver;
        if (CheckFumble(in, testDraws_).Fumble) {
          ++fumbles;
          text += " Fmb";
        }
      }
      results.push_back(RightAlign(text, 5));
    }
    lines.push_back("Attempts:" + BoardSigned(n));
    lines.push_back("   Yards:" + BoardSigned(yardsTotal));
    lines.push_back("     Avg: " + FormatFixed(BoardShare(static_cast<double>(yardsTotal), n), 1));
    lines.push_back("1st Down: " + FormatFixed(100 * BoardShare(firstDowns, n), 1));
    lines.push_back("   Gain%: " + FormatFixed(100 * BoardShare(gains, n), 1));
    lines.push_back("    Long:" + BoardSigned(longest));
    lines.push_back("      Td:" + FormatFixed(100 * BoardShare(touchdowns, n), 1));
    lines.push_back(" Fumbles:" + BoardSigned(fumbles));
    g.modes.FormulaPreview = 0;
    g.result.PlayKind = kPlayKindRun;
  } else {
    // No setup runs here, so the weather, matchups and usage are those left by the last refresh or
    // run batch.
    ApplyRow(*play);
    g.snap.Passer = OffensePlayer(kBoardQuarterbackSlot);
    g.result.PlayKind = kPlayKindPass;
    const std::string call = g.offense.OffensivePlayCall;
    const std::string route = g.offense.PassRoute;
    const int passer = g.snap.Passer;
    int completions = 0, incompletions = 0, interceptions = 0, sacks = 0, scrambles = 0, dumps = 0, touchdowns = 0;
    long long completionYards = 0;
    for (int k = 0; k < n; ++k) {
      s.TouchdownFlag = false;
      g.snap.SafetyFlag = false;
      g.offense.OffensivePlayCall = call;
      g.offense.PassRoute = route;
      g.offense.BallCarrier = carrier;
      s.OffenseSide = offenceSide_;
      g.snap.Passer = passer;
      g.modes.FormulaPreview = 0;
      const PassFormulaFigures figures = PassFormulaFiguresFrom(g, *env_);
      PassWorkFigures five;
      // The season figures are read only for a valid passer slot; otherwise the structure keeps
      // its initial values.
      if (passer >= 1 && passer <= kMaxPlayerSlot) {
        const PlayerStatLine& p = off.players[passer].realSeason;
        five.attempts = p.passAttempts;
        five.completions = p.completions;
        five.interceptions = p.interceptionsThrown;
        five.scramble = p.rushingAttempts;
        five.sacked = p.timesSacked;
      }
      PassOutcomeFigures outcome;
      const std::string result =
          ResolvePassOutcome(g, figures.Inputs(), five, call, outcome, counters_.plays.pass, testDraws_);
      g.result.PassResult = result;
      std::string text;
      if (result == "C") {
        ++completions;
        // This is the passer's own season average, for example 3000 yards on 250 completions gives
        // 12.0. The 7.0 stands in when there is no valid passer or he has no completions.
        double perCompletion = 7.0;
        if (passer >= 1 && passer <= kMaxPlayerSlot) {
          const PlayerStatLine& p = off.players[passer].realSeason;
          if (p.completions > 0) perCompletion = static_cast<double>(p.passingYards) / p.completions;
        }
        // These values are filled in by ResolvePassOutcome, so the yardage can only be worked out
        // after it.
        PassYardageInputs yardageIn;
        yardageIn.CoverageNorm = outcome.CoverageNorm;
        yardageIn.TargetValue = outcome.TargetValue;
        yardageIn.CompletionChance = outcome.CompletionChance;
        PassYardageFigures yardage;
        const int yards = ComputePassYardage(g, figures.Inputs(), yardageIn, perCompletion, line.longestReception,
                                             yardage, counters_.plays.pass, testDraws_);
        g.result.PlayYards = yards;
        completionYards += yards;
        text = std::to_string(yards);
      } else if (result == "X") {
        ++incompletions;
        text = "X";
      } else if (result == "I") {
        ++interceptions;
        text = "Int";
      } else if (result == "K") {
        ++sacks;
        // Sack yards appear only in the play's text and don't enter the completion yards or the
        // average.
        text = "Sack" + std::to_string(ComputeSackYards(g, call, testDraws_));
      } else if (result == "R") {
        ++scrambles;
        text = "QB Run";
      } else if (result == "S") {
        ++dumps;
        text = "Dump";
      }
      // The flag was cleared at the top of the loop and nothing in this branch sets it directly,
      // so a touchdown shows up only through the calls that were given the game.
      if (s.TouchdownFlag) {
        ++touchdowns;
        text += " Td";
      }
      results.push_back(RightAlign(text, 7));
    }
    // Percentages are out of passes thrown, not plays run. If 100 plays give 55 completions, 30
    // incompletions, 3 interceptions and 12 sacks, scrambles or dumps, there are 88 attempts and
    // the completion rate is 62.5.
    const int attempts = completions + incompletions + interceptions;
    const auto percent = [&](int part) { return RightAlign(FormatFixed(100 * BoardShare(part, attempts), 1), 5); };
    lines.push_back("  Att:" + BoardSigned(attempts));
    lines.push_back("Comp%:" + percent(completions));
    lines.push_back(" Int%:" + percent(interceptions));
    lines.push_back("  Td%:" + percent(touchdowns));
    // The average is per completion, so it isn't lowered by incompletions.
    lines.push_back("  Avg:" +
                    RightAlign(FormatFixed(BoardShare(static_cast<double>(completionYards), completions), 1), 5));
    lines.push_back("Sacked:" + BoardSigned(sacks));
    lines.push_back("QB Run:" + BoardSigned(scrambles));
    lines.push_back("Dumped:" + BoardSigned(dumps));
    g.modes.FormulaPreview = 0;
  }
  lines.emplace_back();

  // Ten results a line, each starting at its tenth column.
  std::string current;
  for (std::size_t k = 0; k < results.size(); ++k) {
    const std::size_t column = 10 * (k % 10);
    // Padding is added only when the line is short of the column. Without the check, resize would
    // cut off a result that ran past its space.
    if (current.size() < column) current.resize(column, ' ');
    current += results[k];
    if (k % 10 == 9) {
      lines.push_back(current);
      current.clear();
    }
  }
  // Writes out the last, partly filled line. A batch of 25 gives two full lines and one with five
  // results.
  if (!current.empty()) lines.push_back(current);
  return out;
}

}  // namespace fb
