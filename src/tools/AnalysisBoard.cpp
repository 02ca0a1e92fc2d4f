/*
 * Keeps a private game with one offence and one defence on which a user tries out formations,
 * calls, options and coverage, and turns its state into list rows and captions. Activate builds
 * the sorted team list and loads the two teams; a choice then edits the game's offence or defence
 * record, drops settings that no longer fit, has AssignCoverage work out who covers whom where
 * that matters, and ends in Refresh. Team number 0 on a side means nothing is loaded there, and
 * methods that need that side then return early. List positions double as codes: a row index maps
 * straight to a formation, alignment, call or option, so the text tables and the switches must
 * stay in step.
 */
#include "tools/AnalysisBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/InstantHost.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/calls/ComputerCoach.h"
#include "engine/clock/GameClock.h"
#include "engine/snap/EngineSnapPhases.h"
#include "gamescreen/DefenseControls.h"
#include "gamescreen/DefenseLists.h"
#include "gamescreen/DefensiveCall.h"
#include "gamescreen/OffenseOptions.h"
#include "platform/NumberFormat.h"
#include "platform/TextGrid.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "team/TeamLoad.h"

namespace fb {

// The environment's parts the board owns: nothing of it is the program's
// but the program and league records it reads.
struct AnalysisBoard::Parts {
  // The seed is mixed with a constant so that the environment's draws do not run in step with
  // testDraws_, which starts from the plain seed.
  Parts(ProgramState& program, League& league, Prompt& prompt, std::uint64_t seed)
      : norms(program.setup.LeagueFolder, league, &prompt), envDraws(seed ^ 0xB0A7DULL) {}
  LeagueNormsCache norms;
  GamePhases phases;
  // Declared ahead of host because members are initialised in declaration order and host is built
  // from this coach.
  ComputerCoach coach;
  InstantHost host{coach};
  EngineSnapPhases snap;
  LocalDraws envDraws;
};

namespace {

// The last of the lineup slots the board reads. Slots 1 to 5 are the possible receivers, so loops
// that must leave the quarterback out stop at kBoardReceiverSlots.
constexpr int kBoardQbSlot = 6;
constexpr int kBoardReceiverSlots = 5;
constexpr int kBoardPlatoonWidth = 13;
constexpr int kBoardBarredRowWidth = 99;

// The index is the number stored in OffenseAlignment, and ChooseAlignment, ToggleWide and
// ExtraBlockerOffered test those numbers directly: 5 is RB Snap and 7 is Single Wing. Reordering
// the names would change what those tests mean.
const char* const kBoardAlignmentRows[] = {"Split Backs", "I-Formation",     "Trips Left",
                                           "Trips Right", "Unbalanced Line", "RB Snap",
                                           "WR Snap",     "Single Wing",     "Wishbone"};
const char* const kBoardPrecipRows[] = {"Clear",      "Light Rain", "Rain",      "Heavy Rain",
                                        "Light Snow", "Snow",       "Heavy Snow"};
const char* const kBoardWindBands[] = {"0-5", "0-10", "5-15", "10-20", "15-25", "20-30", "30-40", "40+"};
const char* const kBoardUsageRows[] = {"None", "Level *", "Level **", "Level ***"};
// Indexed like ChooseCall's argument. Entries 0 to 4 are the plain calls and share their index
// with kBoardCallNames; entries 5 to 8 are refinements that ChooseCall stores as RUN or PASS with
// extra settings.
const char* const kBoardCallCaptions[] = {"Basic", "Run",     "Pass",         "Prevent",    "Goal Line",
                                          "Run -", "Pass - ", "Pass - Short", "Pass - Long"};
const char* const kBoardCallNames[] = {"BASIC", "RUN", "PASS", "PREVENT", "GOALLINE"};

struct BoardOptionText {
  const char* caption;
  const char* tooltip;
};
// In the order of BoardOption, whose values start at 1, so readers subtract one. A new option
// needs its text at the matching place, otherwise the captions after it shift.
const BoardOptionText kBoardOptionTexts[] = {
    {"Shotgun", " Move the Quarterback to shotgun position. "},
    {"Play Action", " Fake a handoff before dropping back to pass. "},
    {"Pistol", " Move the Quarterback to Pistol position. "},
    {"Run Counter", " RB misdirects the defense with a first step in the opposite direction.  "},
    {"Qb Must Pass", " Require the Quarterback to pass instead of running. "},
    {"Head OB", " Run out of bounds to stop the clock. "},
    {"Stay In", " Stay in bounds to keep the clock running. "},
    {"Motion", " Send a player in motion before the snap of the ball. "},
    {"Pass Safe", " Pass cautiously to avoid interceptions. "},
    {"Run Safe", " Run protecting the ball to avoid a fumble. "},
    {"Hard Count", " Attempt to draw the defense offside with a hard snap count. "},
    {"Strong L/R", " Switch the Tight End location. "},
    {"Audible", " Request an opportunity to audible to a different play before the snap of the ball. "},
    {"No Huddle", " Proceed to the next play without a huddle. "},
    {"QB Rollout", " Roll The QB Outside Before Passing. "},
    {"Route +", ""},
};

// A formation slot marked "T/W" takes a tight end or a wide receiver, and the man in it decides: a
// stored position of TE gives "TE", any other gives "WR". With no valid player number the mark
// "T/W" itself comes back.
std::string BoardSlotPosition(const PlaySide& side, int formation, int slot, int player) {
  std::string position(TrimBlanks(
      kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)]));
  if (position == "T/W" && player >= 1 && player <= kMaxPlayerSlot)
    position = TrimBlanks(side.players[player].player.offensePosition) == "TE" ? "TE" : "WR";
  return position;
}

}  // namespace

// Row 0 is 15:00 and row 14 is 1:00, right-aligned to two digits. SetSituation inverts this with
// 60 * (15 - row), so both must change together.
std::vector<std::string> BoardClockRows() {
  std::vector<std::string> rows;
  for (int minutes = 15; minutes >= 1; --minutes) rows.push_back(RightAlign(std::to_string(minutes), 2) + ":00");
  return rows;
}

// The row number equals the yards to go, which lets SetSituation and ChooseYardsToGoal use the row
// as a distance without a lookup. The last row, "21+", therefore counts as exactly 21.
std::vector<std::string> BoardToGoRows() {
  std::vector<std::string> rows;
  for (int yards = 0; yards <= 20; ++yards) rows.push_back(std::to_string(yards));
  rows.emplace_back("21+");
  return rows;
}

std::vector<std::string> BoardTemperatureRows() {
  std::vector<std::string> rows;
  for (int degrees = -20; degrees <= 110; ++degrees) rows.push_back(std::to_string(degrees));
  return rows;
}

std::vector<std::string> BoardPrecipitationRows() { return {std::begin(kBoardPrecipRows), std::end(kBoardPrecipRows)}; }

// Seventeen rows: calm, then the eight bands with plus, then the same eight with minus.
// BoardWindOfRow depends on this layout.
std::vector<std::string> BoardWindRows() {
  std::vector<std::string> rows{"Calm"};
  for (const char sign : {'+', '-'})
    for (const char* band : kBoardWindBands) rows.push_back(std::string(1, sign) + " " + band);
  return rows;
}

std::vector<std::string> BoardUsageRows() { return {std::begin(kBoardUsageRows), std::end(kBoardUsageRows)}; }

std::vector<std::string> BoardTestCountRows() {
  return {"10 Plays", "100 Plays", "500 Plays", "1000 Plays", "5000 Plays", "10000 Plays"};
}

std::vector<std::string> BoardAlignmentRows() {
  return {std::begin(kBoardAlignmentRows), std::end(kBoardAlignmentRows)};
}

std::vector<std::string> BoardCoverageRows() {
  std::vector<std::string> rows;
  for (int entry = 0; entry < kCoverageEntries; ++entry) rows.emplace_back(CoverageEntryCaption(entry));
  return rows;
}

// Undoes the row layout of BoardWindRows. Both signs share the band numbers 3 to 10: row 1 gives 3
// with plus, row 8 gives 10 with plus, row 9 gives 3 with minus and row 16 gives 10 with minus.
// Row 0 and rows out of range read as calm.
BoardWind BoardWindOfRow(int row) {
  if (row >= 1 && row <= 8) return {row + 2, '+'};
  if (row >= 9 && row <= 16) return {row - 6, '-'};
  return {0, '+'};
}

std::string BoardOptionTooltip(BoardOption option) {
  const int index = static_cast<int>(option);
  if (index < 1 || index > kBoardOptionCount) return {};
  return kBoardOptionTexts[index - 1].tooltip;
}

std::string BoardCallCaption(int index) {
  if (index < 0 || index >= kBoardCallCount) return {};
  return kBoardCallCaptions[index];
}

// Members are set up so that parts_ exists before the environment is put together from it. The
// test and weather draws start from different seeds, so drawing from one does not move the other.
AnalysisBoard::AnalysisBoard(ProgramState& program, League& league, Prompt& prompt, std::uint64_t seed)
    : program_(program),
      league_(league),
      prompt_(prompt),
      parts_(std::make_unique<Parts>(program, league, prompt, seed)),
      game_(std::make_unique<Game>()),
      seed_(seed),
      testDraws_(seed),
      weatherDraws_(seed + 1) {
  Parts& p = *parts_;
  env_ = std::make_unique<GameEnvironment>(GameEnvironment{program_, league_, league_.rules, program_.eraTables,
                                                           program_.parks, p.norms, p.host, p.coach, p.phases, p.snap,
                                                           p.envDraws, counters_.plays});
  env_->prompt = &prompt_;
  // Attaching needs the finished environment, which was itself built with these two objects, so it
  // has to be a separate step after construction.
  p.snap.Attach(*env_);
  p.coach.Attach(*env_);

  // Load: the situation and the options the board starts from.
  Game& g = *game_;
  g.modes.PlayAnalysisActive = 1;
  g.modes.GameStarted = false;
  g.modes.InstantMode = false;
  g.situation.CoachControl.fill('C');
  g.situation.Quarter = 1;
  // 900 seconds is 15:00, row 0 of the clock list.
  g.situation.ClockSeconds = 900;
  g.offense.StrongSide = "R";
  g.offense.HardCountOption = 0;
  g.offense.ShotgunOption = false;
  g.flow.PassSafeOption = 0;
  g.flow.RunSafeOption = 0;
  g.offense.MotionOption = false;
  g.offense.StayInOption = 0;
  g.offense.HeadOutOfBoundsOption = false;
  g.offense.PlayActionOption = false;
  g.situation.Tempo = 0;
  g.defense.DefensivePlayCall = "BASIC";
  g.defense.CoverageKind = "MAN";
  g.defense.CoverageDepth = "NORMAL";
  // Formation 0 means none chosen yet. Code that indexes by formation clamps it to at least 1, and
  // choosing a team replaces it with a real one.
  g.offense.OffenseFormation = 0;
  g.defense.DefenseFormation = 0;
}

AnalysisBoard::~AnalysisBoard() = default;

// Rebuilds the team list and loads both teams afresh, so the board picks up what has changed in
// the league since the last visit. A side without a team starts with rosterTeam. A team that has
// dropped out of the list is not reloaded.
void AnalysisBoard::Activate(int rosterTeam) {
  Game& g = *game_;
  g.modes.PlayAnalysisActive = 1;
  // Non-blank cities in character order, equal names in slot order.
  sortedTeams_.clear();
  const TeamCityTable& cities = league_.teams.TeamCities;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (!TrimBlanks(cities[t]).empty()) sortedTeams_.push_back(t);
  std::stable_sort(sortedTeams_.begin(), sortedTeams_.end(),
                   [&](int a, int b) { return TrimRightBlanks(cities[a]) < TrimRightBlanks(cities[b]); });
  // Turns a team number into its row, because the Choose methods take rows. The result is -1 for a
  // team that is not listed, which the callers below test before choosing.
  const auto rowOf = [&](int team) {
    const auto at = std::find(sortedTeams_.begin(), sortedTeams_.end(), team);
    return at == sortedTeams_.end() ? -1 : static_cast<int>(at - sortedTeams_.begin());
  };
  int offence = g.SideTeamNumber[offenceSide_];
  int defence = g.SideTeamNumber[kBoardDefenseSide];
  if (offence == 0) offence = rosterTeam;
  if (defence == 0) defence = rosterTeam;
  // Choosing a team overwrites lastList_. It is saved here and put back at the end so that
  // reloading does not count as the user having used either list.
  const std::string last = lastList_;
  if (rowOf(offence) >= 0) ChooseOffenseTeam(rowOf(offence));
  if (rowOf(defence) >= 0) ChooseDefenseTeam(rowOf(defence));
  lastList_ = last;
}

// Same order as sortedTeams_, so the row the user picks can index that list in ChooseOffenseTeam
// and ChooseDefenseTeam.
std::vector<std::string> AnalysisBoard::TeamListRows() const {
  std::vector<std::string> rows;
  for (int t : sortedTeams_) rows.emplace_back(TrimRightBlanks(league_.teams.TeamCities[t]));
  return rows;
}

int AnalysisBoard::OffenseTeam() const { return game_->SideTeamNumber[offenceSide_]; }
int AnalysisBoard::DefenseTeam() const { return game_->SideTeamNumber[kBoardDefenseSide]; }

int AnalysisBoard::OffenseRow() const {
  const auto at = std::find(sortedTeams_.begin(), sortedTeams_.end(), OffenseTeam());
  return at == sortedTeams_.end() ? -1 : static_cast<int>(at - sortedTeams_.begin());
}

int AnalysisBoard::DefenseRow() const {
  const auto at = std::find(sortedTeams_.begin(), sortedTeams_.end(), DefenseTeam());
  return at == sortedTeams_.end() ? -1 : static_cast<int>(at - sortedTeams_.begin());
}

// The lineups are built and then filled after the load, since both steps work on the loaded side.
// SideTeamNumber is written last among the loading steps: if LoadTeam fails, the side keeps its
// previous number and the caller returns false.
bool AnalysisBoard::LoadSide(int side, int team) {
  Game& g = *game_;
  TeamLoadContext context{program_.setup.LeagueFolder, league_.rules, league_.teams.TeamCities, program_.parks,
                          program_.eraTables,          prompt_};
  if (!LoadTeam(g.Side(side), team, context)) return false;
  BuildGameLineups(g.Side(side), LineupBuildContext{});
  AutofillLineups(g.Side(side), LineupFillSituation{});
  g.SideTeamNumber[side] = team;
  // A fresh team on the board has no one sitting out and fresh legs.
  g.Side(side).playsOut = {};
  g.Side(side).fatigueMeter.fill(100);
  return true;
}

// Moves the offence between its two possible sides when the home setting calls for the other one,
// and does nothing if it already stands there. Whatever is kept per side for the offence has to be
// swapped here too, or it would stay behind with the empty side.
void AnalysisBoard::PlaceOffence() {
  const int wanted = situation_.offenseAtHome ? kBoardHomeOffenseSide : kBoardOffenseSide;
  if (wanted == offenceSide_) return;
  Game& g = *game_;
  // The other side is empty: the board keeps only its two teams.
  std::swap(g.Side(offenceSide_), g.Side(wanted));
  std::swap(g.SideTeamNumber[offenceSide_], g.SideTeamNumber[wanted]);
  std::swap(g.prepared.TrickPlayCount[offenceSide_], g.prepared.TrickPlayCount[wanted]);
  // The receivers' preferred cover men go with them.
  std::swap(g.coverage.ReceiverCoverClass[offenceSide_], g.coverage.ReceiverCoverClass[wanted]);
  // Changed after the swaps, which still index by the old side, and before OffenseTeam is asked,
  // which looks up the team through this member.
  offenceSide_ = wanted;
  g.situation.OffenseSide = wanted;
  if (OffenseTeam() != 0) AssignCoverage();
}

// Loads the team and starts it in formation 1 with the first slot as carrier, whatever the former
// team had chosen. lastList_ is set even when the row is refused, as it records which list was
// used and not whether the choice worked.
bool AnalysisBoard::ChooseOffenseTeam(int row) {
  lastList_ = "OFFENSE";
  if (row < 0 || row >= static_cast<int>(sortedTeams_.size())) return false;
  const int team = sortedTeams_[static_cast<std::size_t>(row)];
  if (team == 0 || !LoadSide(offenceSide_, team)) return false;
  Game& g = *game_;
  g.situation.OffenseSide = offenceSide_;
  carrierSlot_ = 1;
  // Has to follow LoadSide, because it maps the formation and picks the backs and tight ends from
  // the new team's lineups.
  SetOffenseFormation(1);
  // A two-back set starts in the team's own alignment.
  g.offense.OffenseAlignment = 0;
  if (kFormationTables.formationRBCount[static_cast<std::size_t>(g.offense.EffectiveOffenseFormation)] == 2) {
    // Alignments run from 0 to 8, the rows of the alignment list. A larger stored preference falls
    // back to 0 here.
    const int preferred = g.Offense().plan.DefaultTwoBackSet;
    g.offense.OffenseAlignment = preferred > 8 ? 0 : preferred;
  }
  if (DefenseTeam() != 0) AssignCoverage();
  Refresh();
  return true;
}

// Unlike the offence, the defence keeps the formation number chosen before, raised to 1 if there
// was none. Setting it again is still necessary, since the effective formation depends on the team
// just loaded.
bool AnalysisBoard::ChooseDefenseTeam(int row) {
  lastList_ = "DEFENSE";
  if (row < 0 || row >= static_cast<int>(sortedTeams_.size())) return false;
  const int team = sortedTeams_[static_cast<std::size_t>(row)];
  if (team == 0 || !LoadSide(kBoardDefenseSide, team)) return false;
  Game& g = *game_;
  g.situation.DefenseSide = kBoardDefenseSide;
  chosenCall_ = 0;
  SetDefenseFormation(std::max(g.defense.DefenseFormation, 1));
  g.defense.BlitzerCount = 0;
  g.defense.BlitzFlags.fill(0);
  g.defense.BlitzSelection.fill(0);
  if (OffenseTeam() != 0) AssignCoverage();
  Refresh();
  return true;
}

// Translates list rows into game values, clamping each: quarter rows 0 to 4 become quarters 1 to
// 5, and clock row 3 becomes 60 * 12 = 720 seconds. The last call sets the ball spot, may shorten
// the yards to go, and refreshes the board. The remaining fields are just stored with situation_
// for later questions.
void AnalysisBoard::SetSituation(const BoardSituation& situation) {
  situation_ = situation;
  Game& g = *game_;
  g.situation.Quarter = std::clamp(situation_.quarterRow, 0, 4) + 1;
  g.situation.ClockSeconds = 60 * (15 - std::clamp(situation_.clockRow, 0, 14));
  g.situation.YardsToGo = std::clamp(situation_.toGoRow, 0, 21);
  ChooseYardsToGoal(situation_.yardsToGoal);
}

// BallSpot counts the yards left to the goal, 1 to 99. The yards to go are read again from the row
// each time, so they do not depend on what an earlier ball spot left in the game record.
void AnalysisBoard::ChooseYardsToGoal(int yards) {
  situation_.yardsToGoal = std::clamp(yards, 1, 99);
  Game& g = *game_;
  g.situation.BallSpot = situation_.yardsToGoal;
  g.situation.YardsToGo = std::clamp(situation_.toGoRow, 0, 21);
  // A first down cannot lie beyond the goal line. With 7 yards to the goal and 10 to go, both the
  // game value and the list row become 7; equal distances are left alone.
  if (g.situation.BallSpot < g.situation.YardsToGo) {
    situation_.toGoRow = g.situation.BallSpot;
    g.situation.YardsToGo = g.situation.BallSpot;
  }
  Refresh();
}

// Formations 1 and 2 can stand for another formation in a team's plan, so once a team is loaded
// their rows show the name of the mapped one. The other rows show their own names.
std::vector<std::string> AnalysisBoard::OffensePlatoonRows() const {
  std::vector<std::string> rows;
  const bool loaded = OffenseTeam() != 0;
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    std::string name(kFormationTables.offenseFormationNames[static_cast<std::size_t>(f)]);
    if ((f == 1 || f == 2) && loaded) {
      const int mapped = EffectiveOffenseFormationOf(game_->Side(offenceSide_), f);
      name = PadCut(kFormationTables.offenseFormationNames[static_cast<std::size_t>(mapped)], kBoardPlatoonWidth);
    }
    // A formation the league bars becomes a line of dashes but keeps its row, because
    // ChooseOffenseFormation finds the formation as row + 1. Leaving the row out would shift those
    // after it.
    if (league_.rules.OffensivePlatoonsAllowed[static_cast<std::size_t>(f)] == 0)
      name = std::string(kBoardBarredRowWidth, '-');
    rows.push_back(name);
  }
  return rows;
}

// The defensive counterpart of OffensePlatoonRows, with the same two mapped rows and the same
// dashes; ChooseDefenseFormation relies on row + 1 as well.
std::vector<std::string> AnalysisBoard::DefensePlatoonRows() const {
  std::vector<std::string> rows;
  const bool loaded = DefenseTeam() != 0;
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    std::string name(kFormationTables.defenseFormationNames[static_cast<std::size_t>(f)]);
    if ((f == 1 || f == 2) && loaded) {
      const int mapped = EffectiveDefenseFormationOf(game_->Side(kBoardDefenseSide), f);
      name = PadCut(kFormationTables.defenseFormationNames[static_cast<std::size_t>(mapped)], kBoardPlatoonWidth);
    }
    if (league_.rules.DefensivePlatoonsAllowed[static_cast<std::size_t>(f)] == 0)
      name = std::string(kBoardBarredRowWidth, '-');
    rows.push_back(name);
  }
  return rows;
}

// Resets whatever named a slot or player of the former formation: carrier, wide backs and ends,
// extra blockers, and the defence's doubled and keyed men. It neither assigns coverage nor
// refreshes, which is left to the callers because they may have more to set first.
void AnalysisBoard::SetOffenseFormation(int formation) {
  Game& g = *game_;
  OffensiveCall& o = g.offense;
  o.OffenseFormation = std::clamp(formation, 1, kOffenseFormationCount);
  o.EffectiveOffenseFormation = EffectiveOffenseFormationOf(g.Side(offenceSide_), o.OffenseFormation);
  carrierSlot_ = 1;
  // OffensePlayer reads the lineup through OffenseFormation, so this must come after that field is
  // set.
  o.BallCarrier = OffensePlayer(1);
  o.RbWideFlags.fill(0);
  o.RbWidePlayers.fill(0);
  o.RbWideSlots.fill(0);
  o.ExtraBlockerFlags.fill(0);
  o.ExtraBlockerPlayers.fill(0);
  o.TeWideFlags.fill(0);
  o.TeWidePlayers.fill(0);
  // The formation's first two backs and first two tight ends, by slot.
  const PlaySide& side = g.Side(offenceSide_);
  // Two formation numbers are in play: players come from the lineup of the formation chosen, while
  // slot positions come from the effective formation it maps to.
  const int layout = o.EffectiveOffenseFormation;
  const bool threeBacks = kFormationTables.formationRBCount[static_cast<std::size_t>(layout)] == 3;
  int backs = 0;
  int ends = 0;
  for (int slot = 1; slot <= 5; ++slot) {
    const int p = OffensePlayer(slot);
    if (p < 1 || p > kMaxPlayerSlot) continue;
    const std::string raw(TrimBlanks(
        kFormationTables.offenseSlotPositions[static_cast<std::size_t>(layout)][static_cast<std::size_t>(slot)]));
    // Backs are looked for in slots 1 and 2, so a third back is not recorded as one who can split
    // wide. The count is raised first because the arrays are used from index 1.
    if (raw == "RB" && slot <= 2 && backs < 2) {
      ++backs;
      o.RbWidePlayers[static_cast<std::size_t>(backs)] = p;
      o.RbWideSlots[static_cast<std::size_t>(backs)] = slot;
    }
    // A slot marked "T/W" counts as a tight end just in three-back layouts, and there when the man
    // in it is a TE. In other layouts the slot must be marked TE outright.
    const bool tightEnd = raw == "TE" || (threeBacks && BoardSlotPosition(side, layout, slot, p) == "TE");
    if (tightEnd && ends < 2) {
      ++ends;
      o.TeWidePlayers[static_cast<std::size_t>(ends)] = p;
    }
  }
  g.defense.DoubledReceiver = 0;
  g.defense.DoubledReceivers.fill(0);
  keyRow_ = 0;
}

void AnalysisBoard::ChooseOffenseFormation(int row) {
  if (OffenseTeam() == 0) return;
  SetOffenseFormation(row + 1);
  if (DefenseTeam() != 0) AssignCoverage();
  Refresh();
}

int AnalysisBoard::OffenseFormationRow() const { return std::max(game_->offense.OffenseFormation, 1) - 1; }

// Gives the player number in a lineup slot, or 0 with no team loaded or a slot outside 1 to 6.
// Lineup entries are passed on unchecked, which is why callers test for 1 to kMaxPlayerSlot before
// using the number as an index.
int AnalysisBoard::OffensePlayer(int slot) const {
  const Game& g = *game_;
  if (OffenseTeam() == 0 || slot < 1 || slot > kBoardQbSlot) return 0;
  const int formation = std::clamp(g.offense.OffenseFormation, 1, kOffenseFormationCount);
  return g.Side(offenceSide_).offenseLineups[formation][slot];
}

// Element 0 stays empty, so labels are indexed by slot. The caption is fitted to the length of the
// name: under 10 letters it has room for the position, 10 to 12 stand alone, and a longer name is
// cut, so that one of 14 letters shows 10 and two dots.
std::array<std::string, 7> AnalysisBoard::PlayerLabels() const {
  std::array<std::string, 7> labels{};
  if (OffenseTeam() == 0) return labels;
  const Game& g = *game_;
  const PlaySide& side = g.Side(offenceSide_);
  for (int slot = 1; slot <= kBoardQbSlot; ++slot) {
    const int p = OffensePlayer(slot);
    if (p < 1 || p > kMaxPlayerSlot) continue;
    const std::string position = BoardSlotPosition(side, g.offense.EffectiveOffenseFormation, slot, p);
    const std::string mark = side.restingPlayerEntered[p] == 1 ? "*" : "";
    const std::string last(TrimBlanks(side.lastNames[p]));
    std::string caption;
    if (last.size() < 10) {
      caption = " " + position + " " + mark + last;
    } else if (last.size() <= 12) {
      caption = mark + last;
    } else {
      caption = mark + last.substr(0, 10) + "..";
    }
    labels[static_cast<std::size_t>(slot)] = caption;
  }
  return labels;
}

// Returns whether the carrier counts as a back or quarterback. The carrier is stored before
// CarrierKind is asked, so the answer concerns the new man.
bool AnalysisBoard::ChooseCarrier(int slot) {
  carrierSlot_ = std::clamp(slot, 1, kBoardQbSlot);
  game_->offense.BallCarrier = OffensePlayer(carrierSlot_);
  const std::string kind = CarrierKind();
  Refresh();
  return kind == "RB" || kind == "QB";
}

int AnalysisBoard::Alignment() const { return game_->offense.OffenseAlignment; }

// The row is the alignment number itself. Each row is checked against the backs, receivers and
// tight ends of the effective formation; rows without a case, such as 0 and 8, need nothing. A bad
// row or a missing offence just beeps, while an unmet need returns its message and changes the
// alignment to a fallback.
BoardOutcome AnalysisBoard::ChooseAlignment(int row) {
  Game& g = *game_;
  OffensiveCall& o = g.offense;
  if (row < 0 || row >= static_cast<int>(std::size(kBoardAlignmentRows)) || OffenseTeam() == 0)
    return BoardOutcome::Beep();
  const std::size_t f = static_cast<std::size_t>(o.EffectiveOffenseFormation);
  const int backs = kFormationTables.formationRBCount[f];
  const int receivers = kFormationTables.formationWRCount[f];
  const int tightEnds = kFormationTables.formationTECount[f];
  const char* refusal = nullptr;
  bool backToSplit = false;
  switch (row) {
    case 1:
      // A back split wide does not count for the I-Formation: two backs with one of them wide
      // leave 2 - 1 = 1, and the row is refused.
      if (backs - o.RbWideFlags[1] - o.RbWideFlags[2] < 2) refusal = "You must have two RB's for this formation!";
      backToSplit = true;
      break;
    case 2:
    case 3:
      if (receivers < 3) refusal = "You must have three WR's for this formation!";
      break;
    case 4:
      if (tightEnds != 1) refusal = "You must have 1 TE for this formation!";
      break;
    case 5:
      if (backs < 1) refusal = "This formation requires a Running Back!";
      backToSplit = true;
      break;
    case 6:
      if (receivers < 1) refusal = "This formation requires a Wide Receiver!";
      break;
    case 7:
      if (!(backs == 2 && receivers == 2 && tightEnds == 1))
        refusal = "The single wing may only be run from a standard pro formation!";
      break;
    default:
      break;
  }
  if (refusal != nullptr) {
    // The fallback is 0, Split Backs. When the refused row did not itself ask for backs and the
    // formation has two, the team's own two-back set is used in its place.
    o.OffenseAlignment = 0;
    if (!backToSplit && backs == 2) o.OffenseAlignment = std::min<int>(g.Offense().plan.DefaultTwoBackSet, 8);
    return BoardOutcome::Message(refusal, refusal);
  }
  o.OffenseAlignment = row;
  // A trips set with one tight end puts him on the other side of the trips.
  if (tightEnds == 1 && row == 2 && o.StrongSide == "L") o.StrongSide = "R";
  if (tightEnds == 1 && row == 3 && o.StrongSide == "R") o.StrongSide = "L";
  Refresh();
  return BoardOutcome::Fine();
}

bool AnalysisBoard::OptionOn(BoardOption option) const {
  const Game& g = *game_;
  const OffensiveCall& o = g.offense;
  switch (option) {
    case BoardOption::Shotgun:
      return o.ShotgunOption;
    case BoardOption::PlayAction:
      return o.PlayActionOption;
    case BoardOption::Pistol:
      return o.PistolOption != 0;
    case BoardOption::RunCounter:
      return o.RunCounterOption;
    case BoardOption::QbMustPass:
      return o.QBMustPassOption;
    case BoardOption::HeadOutOfBounds:
      return o.HeadOutOfBoundsOption;
    case BoardOption::StayIn:
      return o.StayInOption != 0;
    case BoardOption::Motion:
      return o.MotionOption;
    case BoardOption::PassSafe:
      return g.flow.PassSafeOption != 0;
    case BoardOption::RunSafe:
      return g.flow.RunSafeOption != 0;
    case BoardOption::HardCount:
      return o.HardCountOption != 0;
    // Strong switches between left and right, so it has no on state; its caption and tooltip carry
    // the side.
    case BoardOption::Strong:
      return false;
    case BoardOption::Audible:
      return g.offense.AudibleRequested != 0;
    case BoardOption::NoHuddle:
      return g.offense.NoHuddle;
    case BoardOption::Rollout:
      return o.RolloutOption;
    case BoardOption::RoutePlus:
      return o.RoutePlusOption != 0;
  }
  return false;
}

// Once the side has been switched, the caption names the side the next click would bring: strong
// left shows "Strong-R". Until the first switch it reads "Strong-R" whatever the side is.
// OptionTooltip then states the side in force.
std::string AnalysisBoard::OptionCaption(BoardOption option) const {
  if (option == BoardOption::Strong)
    return !strongSwitched_ || game_->offense.StrongSide == "L" ? "Strong-R" : "Strong-L";
  return kBoardOptionTexts[static_cast<int>(option) - 1].caption;
}

std::string AnalysisBoard::OptionTooltip(BoardOption option) const {
  if (option == BoardOption::Strong && strongSwitched_)
    return game_->offense.StrongSide == "L" ? "Currently playing strong left" : "Currently playing strong right";
  return BoardOptionTooltip(option);
}

// Some options exclude each other, and turning one on turns its rival off: shotgun and pistol,
// play action and run counter, head out of bounds and stay in. A refused click beeps and returns
// before anything is changed or refreshed.
BoardOutcome AnalysisBoard::ToggleOption(BoardOption option) {
  Game& g = *game_;
  OffensiveCall& o = g.offense;
  switch (option) {
    case BoardOption::Shotgun:
    case BoardOption::Pistol: {
      if (o.OffenseAlignment > 3) return BoardOutcome::Beep();
      const bool shotgun = option == BoardOption::Shotgun;
      const bool on = shotgun ? o.ShotgunOption : o.PistolOption != 0;
      if (o.OffenseAlignment == 1 && !on) o.OffenseAlignment = 0;
      if (shotgun) {
        o.ShotgunOption = !on;
        if (o.ShotgunOption) o.PistolOption = 0;
      } else {
        o.PistolOption = on ? 0 : 1;
        if (o.PistolOption != 0) o.ShotgunOption = false;
      }
      break;
    }
    case BoardOption::PlayAction:
      o.PlayActionOption = !o.PlayActionOption;
      if (o.PlayActionOption) o.RunCounterOption = false;
      break;
    case BoardOption::RunCounter:
      o.RunCounterOption = !o.RunCounterOption;
      if (o.RunCounterOption) o.PlayActionOption = false;
      break;
    case BoardOption::QbMustPass:
      o.QBMustPassOption = !o.QBMustPassOption;
      break;
    case BoardOption::HeadOutOfBounds:
      o.HeadOutOfBoundsOption = !o.HeadOutOfBoundsOption;
      if (o.HeadOutOfBoundsOption) o.StayInOption = 0;
      break;
    case BoardOption::StayIn:
      o.StayInOption = o.StayInOption != 0 ? 0 : 1;
      if (o.StayInOption != 0) o.HeadOutOfBoundsOption = false;
      break;
    case BoardOption::Motion:
      o.MotionOption = !o.MotionOption;
      break;
    case BoardOption::PassSafe:
      g.flow.PassSafeOption = g.flow.PassSafeOption != 0 ? 0 : 1;
      // Turning pass safe on more than 20 yards from the goal cancels the rollout. The check runs
      // at the click, so moving the ball later does not repeat it.
      if (g.flow.PassSafeOption != 0 && g.situation.BallSpot > 20) o.RolloutOption = false;
      break;
    case BoardOption::RunSafe:
      g.flow.RunSafeOption = g.flow.RunSafeOption != 0 ? 0 : 1;
      break;
    case BoardOption::HardCount:
      // An injury stoppage gives the offence its huddle back.
      if ((situation_.hurry || OptionOn(BoardOption::NoHuddle)) && !InjuryStoppedClock(g)) return BoardOutcome::Beep();
      o.HardCountOption = o.HardCountOption != 0 ? 0 : 1;
      break;
    case BoardOption::Strong:
      o.StrongSide = o.StrongSide == "R" ? "L" : "R";
      strongSwitched_ = true;
      break;
    case BoardOption::Audible:
      o.AudibleRequested = o.AudibleRequested != 0 ? 0 : 1;
      break;
    case BoardOption::NoHuddle:
      o.NoHuddle = !OptionOn(BoardOption::NoHuddle);
      // Going without a huddle contradicts a slow tempo, so slow is dropped. If hurry is set as
      // well, the situation is left as it is.
      if (o.NoHuddle && situation_.slow && !situation_.hurry) situation_.slow = false;
      break;
    case BoardOption::Rollout:
      o.RolloutOption = !o.RolloutOption;
      // Dropping the rollout takes the run counter with it, while turning the rollout on leaves
      // the counter as it was.
      if (!o.RolloutOption) o.RunCounterOption = false;
      break;
    case BoardOption::RoutePlus:
      o.RoutePlusOption = o.RoutePlusOption != 0 ? 0 : 1;
      break;
  }
  Refresh();
  return BoardOutcome::Fine();
}

// An empty result means there is no such back or tight end: k outside 1 to 2, no offence, or no
// valid player recorded by SetOffenseFormation. ToggleWide and ExtraBlockerOffered use the empty
// caption as their test.
std::string AnalysisBoard::BackCaption(bool tightEnd, int k) const {
  if (k < 1 || k > 2 || OffenseTeam() == 0) return {};
  const OffensiveCall& o = game_->offense;
  const int p = tightEnd ? o.TeWidePlayers[static_cast<std::size_t>(k)] : o.RbWidePlayers[static_cast<std::size_t>(k)];
  if (p < 1 || p > kMaxPlayerSlot) return {};
  return (tightEnd ? "TE " : "RB ") + std::string(TrimBlanks(game_->Side(offenceSide_).lastNames[p]));
}

bool AnalysisBoard::Wide(bool tightEnd, int k) const {
  if (k < 1 || k > 2) return false;
  const OffensiveCall& o = game_->offense;
  return (tightEnd ? o.TeWideFlags : o.RbWideFlags)[static_cast<std::size_t>(k)] == 1;
}

void AnalysisBoard::ToggleWide(bool tightEnd, int k) {
  if (BackCaption(tightEnd, k).empty()) return;
  // A back of the snap-taking alignments stays where he is.
  if (!tightEnd && k == 1 && (Alignment() == 5 || Alignment() == 7)) return;
  ToggleSplitWide(*game_, tightEnd, k);
  Refresh();
}

// Numbers 1 and 2 are the backs, 3 and 4 the tight ends, so k = 4 becomes tight end 2. A man split
// wide cannot also stay in to block, and the back in slot 1 is not offered in alignments 5 and 7.
bool AnalysisBoard::ExtraBlockerOffered(int k) const {
  if (k < 1 || k > 4) return false;
  const bool tightEnd = k > 2;
  const int index = tightEnd ? k - 2 : k;
  if (BackCaption(tightEnd, index).empty() || Wide(tightEnd, index)) return false;
  const int slot = game_->offense.RbWideSlots[static_cast<std::size_t>(index)];
  return tightEnd || !(slot == 1 && (Alignment() == 5 || Alignment() == 7));
}

bool AnalysisBoard::ExtraBlockerOn(int k) const {
  return k >= 1 && k <= 4 && game_->offense.ExtraBlockerFlags[static_cast<std::size_t>(k)] == 1;
}

// A blocker already on can be switched off even if he is no longer offered. The player's number is
// recorded before the flag is toggled. The fb:: is needed because the member of the same name
// hides the free function.
void AnalysisBoard::ToggleExtraBlocker(int k) {
  if (!ExtraBlockerOffered(k) && !ExtraBlockerOn(k)) return;
  OffensiveCall& o = game_->offense;
  const bool tightEnd = k > 2;
  const std::size_t index = static_cast<std::size_t>(tightEnd ? k - 2 : k);
  o.ExtraBlockerPlayers[static_cast<std::size_t>(k)] = tightEnd ? o.TeWidePlayers[index] : o.RbWidePlayers[index];
  fb::ToggleExtraBlocker(*game_, k);
  Refresh();
}

// Clears blitzers, doubles and the key, since those choices were made for another set of
// defenders, then makes sure the call still suits the formation. Like SetOffenseFormation it
// leaves coverage and refresh to its callers.
void AnalysisBoard::SetDefenseFormation(int formation) {
  Game& g = *game_;
  DefensiveCall& d = g.defense;
  d.DefenseFormation = std::clamp(formation, 1, kDefenseFormationCount);
  d.EffectiveDefenseFormation = EffectiveDefenseFormationOf(g.Side(kBoardDefenseSide), d.DefenseFormation);
  d.BlitzFlags.fill(0);
  d.BlitzSelection.fill(0);
  d.BlitzerCount = 0;
  d.DoubledReceiver = 0;
  d.DoubledReceivers.fill(0);
  keyRow_ = 0;
  // The call is checked again against the formation's backs.
  const int dbs = DefenseDbs();
  // Five or more backs drop the run calls and three or fewer drop the pass calls, while four keep
  // any call. This is stricter than ChooseCall, which lets the user pick RUN with 5 backs or PASS
  // with 3 when he asks for it directly.
  if (dbs >= 5 && (d.DefensivePlayCall == "RUN" || d.DefensivePlayCall == "GOALLINE")) d.DefensivePlayCall = "BASIC";
  if (dbs <= 3 && (d.DefensivePlayCall == "PASS" || d.DefensivePlayCall == "PREVENT")) d.DefensivePlayCall = "BASIC";
  if (d.DefensivePlayCall.empty()) d.DefensivePlayCall = "BASIC";
}

void AnalysisBoard::ChooseDefenseFormation(int row) {
  if (DefenseTeam() == 0) return;
  chosenCall_ = 0;
  SetDefenseFormation(row + 1);
  // Read after the formation is set, which may have turned the call back to BASIC. Only the five
  // plain names are matched, so a refined call loses its own button: after "Pass - Short", index
  // 7, a kept PASS selects index 2.
  const std::string& call = game_->defense.DefensivePlayCall;
  for (int k = 0; k < 5; ++k)
    if (call == kBoardCallNames[k]) chosenCall_ = k;
  if (OffenseTeam() != 0) AssignCoverage();
  Refresh();
}

int AnalysisBoard::DefenseFormationRow() const { return std::max(game_->defense.DefenseFormation, 1) - 1; }

// Clamped because the effective formation can still be 0 before a defence is chosen; the count is
// then that of formation 1.
int AnalysisBoard::DefenseDbs() const {
  const int f = std::clamp(game_->defense.EffectiveDefenseFormation, 1, kDefenseFormationCount);
  return kFormationTables.formationDBCount[static_cast<std::size_t>(f)];
}

// New draws are started from the same seed on each call, so the same setup gets the same
// assignment, and refreshing the board does not use up the test's draws. The double-coverage count
// comes second, as it has to reflect the new assignment.
void AnalysisBoard::AssignCoverage() {
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return;
  LocalDraws draws(seed_);
  AssignPassCoverage(*game_, draws);
  CountDoubleCoverageDefenders(*game_);
}

// The limits for calls 1 to 4 repeat those that ChooseCall enforces, so a changed limit must be
// changed in both places. The "less effective" texts mark the border cases that are still
// accepted, 5 backs for a run and 3 for a pass.
std::string AnalysisBoard::CallTooltip(int index) const {
  const int dbs = DefenseDbs();
  switch (index) {
    case 1:
      if (dbs > 5) return " Not Available With 6 Or More Defensive Backs. ";
      if (dbs == 5) return " Anticipate a Run. Less Effective With 5 Defensive Backs! ";
      return " Anticipate a Run. ";
    case 2:
      if (dbs <= 2) return " Not Available With Fewer Than 3 Defensive Backs. ";
      if (dbs == 3) return " Anticipate a Pass. Less Effective With Only 3 Defensive Backs! ";
      return " Anticipate a Pass. ";
    case 3:
      return dbs < 4 ? " Not Available With Fewer Than 4 Defensive Backs. " : " Attempt to Prevent Long Plays. ";
    case 4:
      return dbs > 4 ? " Not Available With 5 Or More Defensive Backs. "
                     : " Play Close To Line To Stop Short Yardage Plays. ";
    default:
      return {};
  }
}

// Calls 0 to 4 are stored first and checked afterwards, so a refusal has to put BASIC back. The
// refined calls 5 to 8 are checked first and stored only when accepted, so refusing one leaves the
// previous call standing.
BoardOutcome AnalysisBoard::ChooseCall(int index) {
  if (index < 0 || index >= kBoardCallCount || DefenseTeam() == 0) return BoardOutcome::Beep();
  Game& g = *game_;
  DefensiveCall& d = g.defense;
  const int dbs = DefenseDbs();
  const bool runSupport = d.RunSupport == 1;
  // As the doubled list stood before this click.
  const bool doublesOpen = DoubledListEnabled();
  static const std::string kCaption = "Illegal Play Call!";
  const auto refuse = [&](const char* text) {
    if (index >= 1 && index <= 4) {
      d.DefensivePlayCall = "BASIC";
      chosenCall_ = 0;
    }
    return BoardOutcome::Message(text, kCaption);
  };
  const auto clearBlitzers = [&] {
    d.BlitzFlags.fill(0);
    d.BlitzSelection.fill(0);
    d.BlitzerCount = 0;
  };
  // Best runner or receiver by real-season yards a game; a later slot must
  // do strictly better.
  const auto best = [&](int lastSlot, bool rushing) {
    int bestPlayer = 0;
    double top = -1;
    for (int slot = 1; slot <= lastSlot; ++slot) {
      const int p = OffensePlayer(slot);
      if (p < 1 || p > kMaxPlayerSlot) continue;
      const PlayerStatLine& s = g.Side(offenceSide_).players[p].realSeason;
      const double yards = rushing ? s.rushingYards : s.receivingYards;
      const double perGame = yards / (static_cast<double>(s.games) + 1);
      if (perGame > top) {
        top = perGame;
        bestPlayer = p;
      }
    }
    return bestPlayer;
  };
  if (index <= 4) {
    chosenCall_ = index;
    d.DefensivePlayCall = kBoardCallNames[index];
  }
  switch (index) {
    case 0:
      break;
    case 1:
      if (dbs > 5) return refuse("You may not call a RUN defense with 6 or more defensive backs!");
      // A run call gives up doubled receivers, and the pass call below gives up the keyed runner,
      // since a key and a double do not go together.
      d.DoubledReceivers.fill(0);
      break;
    case 2:
      if (dbs <= 2) return refuse("You may not call a PASS defense with fewer than 3 defensive backs!");
      if (runSupport) return refuse("You may not call a PASS defense with the FS in run support!");
      d.DoubledReceiver = 0;
      keyRow_ = 0;
      break;
    case 3:
      if (dbs <= 3) return refuse("You may not call a PASS defense with fewer than 4 defensive backs!");
      if (runSupport) return refuse("You may not call a PREVENT defense with the FS in run support!");
      // The coverage row, kind and depth are written together because this path does not go
      // through ChooseCoverage, and the list would otherwise show a row that differs from the
      // coverage in force.
      coverageRow_ = 5;
      clearBlitzers();
      d.CoverageKind = "ZONE";
      d.CoverageDepth = "DEEP";
      break;
    case 4:
      if (dbs > 4) return refuse("You may not call a GOAL LINE defense with 5 or more defensive backs!");
      d.CoverageKind = "MAN";
      d.CoverageDepth = "TIGHT";
      d.DoubledReceivers.fill(0);
      d.DoubledReceiver = 0;
      keyRow_ = 0;
      clearBlitzers();
      break;
    case 5:
      if (!doublesOpen) return refuse("You may not key a runner with this setup!");
      if (dbs >= 5) return refuse("You may not call a RUN defense with 5 or more defensive backs!");
      chosenCall_ = index;
      d.DefensivePlayCall = "RUN";
      d.DoubledReceivers.fill(0);
      // DoubledReceiver holds the player number of the keyed runner. The quarterback's slot is
      // included in the search, so he can be the one keyed.
      d.DoubledReceiver = best(kBoardQbSlot, true);
      break;
    case 6:
    case 7:
    case 8: {
      // Doubling a receiver needs at least one free back or linebacker, and the doubled list must
      // have been open before the click. The two depth calls, 7 and 8, skip this test.
      if (index == 6 && (!doublesOpen || g.coverage.FreeDefensiveBacks + g.coverage.FreeLinebackers <= 0))
        return refuse("You don't have enough available players for double coverage!");
      if (dbs <= 3) return refuse("You may not call a PASS defense with fewer than 4 defensive backs!");
      if (runSupport) return refuse("You may not call a PASS defense with the FS in run support!");
      chosenCall_ = index;
      d.DefensivePlayCall = "PASS";
      if (index == 6) {
        const int receiver = best(kBoardReceiverSlots, false);
        d.DoubledReceivers.fill(0);
        for (int slot = 1; slot <= kBoardReceiverSlots; ++slot)
          if (OffensePlayer(slot) == receiver && receiver != 0) d.DoubledReceivers[slot] = receiver;
        d.CoverageKind = "MAN";
        // The man covering the doubled receiver cannot blitz too, so he is taken off the blitz.
        // The assignment read here is the one from before this call, as coverage is worked out
        // again after the switch.
        const int cover = receiver != 0 ? g.snap.CoverageAssignment[receiver] : 0;
        if (cover >= 1 && cover <= kMaxPlayerSlot && d.BlitzFlags[cover] == 1) {
          d.BlitzFlags[cover] = 0;
          d.BlitzSelection[cover] = 0;
          d.BlitzerCount = std::max(d.BlitzerCount - 1, 0);
        }
      } else {
        d.ShowCoverageOption = 0;
        const bool man = d.CoverageKind == "MAN";
        // The depth word depends on the kind of coverage in force. Call 7 gives TIGHT in man and
        // SHORT otherwise; call 8 gives LOOSE in man and DEEP otherwise.
        d.CoverageDepth = index == 7 ? (man ? "TIGHT" : "SHORT") : (man ? "LOOSE" : "DEEP");
      }
      break;
    }
    default:
      break;
  }
  AssignCoverage();
  Refresh();
  return BoardOutcome::Fine();
}

// Rows from 3 on cannot be combined with a doubled receiver or a keyed runner, so both are cleared
// before the coverage is assigned again.
void AnalysisBoard::ChooseCoverage(int row) {
  if (OffenseTeam() == 0 || row < 0 || row >= kCoverageEntries) return;
  coverageRow_ = row;
  fb::ChooseCoverage(*game_, row);
  if (row >= 3) {
    game_->defense.DoubledReceivers.fill(0);
    game_->defense.DoubledReceiver = 0;
    keyRow_ = 0;
  }
  AssignCoverage();
  Refresh();
}

int AnalysisBoard::CoverageRow() const { return coverageRow_; }

std::vector<std::string> AnalysisBoard::BlitzRows() const {
  std::vector<std::string> rows;
  if (DefenseTeam() == 0) return rows;
  for (const BlitzRow& row : BlitzerRows(*game_, false)) rows.push_back(row.text);
  return rows;
}

// Walks the same list as BlitzRows, so the two results match entry for entry. ToggleBlitz must
// build its list with the same argument for the clicked row to find the right player.
std::vector<bool> AnalysisBoard::BlitzChosen() const {
  std::vector<bool> chosen;
  if (DefenseTeam() == 0) return chosen;
  for (const BlitzRow& row : BlitzerRows(*game_, false)) chosen.push_back(row.chosen);
  return chosen;
}

void AnalysisBoard::ToggleBlitz(int row) {
  if (DefenseTeam() == 0) return;
  const std::vector<BlitzRow> rows = BlitzerRows(*game_, false);
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  ToggleBlitzer(*game_, rows[static_cast<std::size_t>(row)].slot);
  game_->defense.DeepCountAdjust = 0;
  AssignCoverage();
  Refresh();
}

std::vector<std::string> AnalysisBoard::KeyRows() const {
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return {"None"};
  return KeyListRows(*game_);
}

int AnalysisBoard::KeyRow() const { return keyRow_; }

// Row 0 removes the key and is accepted even while the list is closed; a real runner needs the
// list to be open. Rows 1 to 6 follow the lineup slots.
void AnalysisBoard::ChooseKey(int row) {
  if (OffenseTeam() == 0 || row < 0 || row > kBoardQbSlot || (row >= 1 && !KeyListEnabled())) return;
  keyRow_ = row;
  ChooseKeyedRunner(*game_, row);
  Refresh();
}

// Every defence toggle changes who covers whom; the board shows it at once.
template <typename Change>
void AnalysisBoard::DefenceChange(Change change) {
  // Both teams must be present because the coverage worked out after the change joins one to the
  // other. With one missing the click has no effect at all.
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return;
  change(*game_);
  AssignCoverage();
  Refresh();
}

void AnalysisBoard::ToggleLinePlay(int label) {
  DefenceChange([&](Game& g) { fb::ToggleLinePlay(g, label); });
}
int AnalysisBoard::LinePlayLabel() const { return fb::LinePlayLabel(*game_); }
void AnalysisBoard::ToggleStyle(int label) {
  DefenceChange([&](Game& g) { fb::ToggleStyle(g, label); });
}
int AnalysisBoard::StyleLabel() const { return fb::StyleLabel(*game_); }

// Label 1 means IN and any other label OUT; SpreadLabel maps back and adds 0 for neither.
void AnalysisBoard::ToggleSpread(int label) {
  const std::string spread = label == 1 ? "IN" : "OUT";
  DefenceChange([&](Game& g) { ToggleCoverageSpread(g, spread); });
}

int AnalysisBoard::SpreadLabel() const {
  const std::string& spread = game_->defense.CoverageSpread;
  return spread == "IN" ? 1 : (spread == "OUT" ? 2 : 0);
}

void AnalysisBoard::ToggleShowCoverage(int label) {
  DefenceChange([&](Game& g) { fb::ToggleShowCoverage(g, label); });
}
int AnalysisBoard::ShowCoverageLabel() const { return game_->defense.ShowCoverageOption; }
void AnalysisBoard::ToggleBlitzOption(int label) {
  DefenceChange([&](Game& g) { fb::ToggleBlitzOption(g, label); });
}
int AnalysisBoard::BlitzOptionLabel() const { return game_->defense.BlitzOption; }
bool AnalysisBoard::RunSupportOffered() const { return DefenseTeam() != 0 && fb::RunSupportOffered(*game_); }
std::string AnalysisBoard::RunSupportCaption() const { return fb::RunSupportCaption(*game_); }
bool AnalysisBoard::RunSupportOn() const { return game_->defense.RunSupport == 1; }
void AnalysisBoard::ToggleRunSupport() {
  DefenceChange([&](Game& g) { fb::ToggleRunSupport(g); });
}
void AnalysisBoard::ToggleSwap() {
  DefenceChange([&](Game& g) { ToggleCornerbackSwap(g); });
}
bool AnalysisBoard::Swapped() const { return game_->coverage.CornerbacksSwapped[kBoardDefenseSide] == 1; }

// Does the same steps as DefenceChange but written out, because the caller needs to know whether
// the number was taken.
bool AnalysisBoard::ChooseZoneBacks(int number) {
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return false;
  const bool changed = fb::ChooseZoneBacks(*game_, number);
  AssignCoverage();
  Refresh();
  return changed;
}

bool AnalysisBoard::ZoneBacksShown() const { return OffenseTeam() != 0 && ZoneBacksOf(*game_).shown; }
int AnalysisBoard::ZoneBacksLimit() const { return ZoneBacksOf(*game_).limit; }
int AnalysisBoard::ZoneBacksChosen() const { return ZoneBacksOf(*game_).choice; }

std::vector<std::string> AnalysisBoard::FreeSafetyRows() const {
  if (DefenseTeam() == 0) return {};
  return fb::FreeSafetyRows(*game_);
}

int AnalysisBoard::FreeSafetyRow() const { return DefenseTeam() == 0 ? -1 : FreeSafetyEntry(*game_); }
bool AnalysisBoard::FreeSafetyOffered() const { return DefenseTeam() != 0 && DefenseDbs() > 3; }
bool AnalysisBoard::FreeSafetyShown() const { return DefenseTeam() != 0 && game_->defense.CoverageKind != "ZONE"; }

void AnalysisBoard::ChooseFreeSafety(int row) {
  if (!FreeSafetyOffered()) return;
  DefenceChange([&](Game& g) { fb::ChooseFreeSafety(g, row); });
}

bool AnalysisBoard::RotateCoverageOn() const { return DefenseTeam() != 0 && fb::RotateCoverage(*game_); }

void AnalysisBoard::SetRotateCoverage(bool rotate) {
  if (DefenseTeam() == 0) return;
  fb::SetRotateCoverage(*game_, rotate);
  AssignCoverage();
}

// Keying a runner and doubling a receiver shut each other out, so the list closes as soon as one
// of entries 1 to 5 is doubled. Entry 0 stands for no receiver and is skipped.
bool AnalysisBoard::KeyListEnabled() const {
  if (OffenseTeam() == 0 || DefenseTeam() == 0 || !KeyListAllowed(*game_)) return false;
  const auto doubled = DoubledEntries(*game_);
  return std::none_of(doubled.begin() + 1, doubled.end(), [](bool d) { return d; });
}

// The other half of that rule: a key closes this list, and so do the RUN and GOALLINE calls.
// ChooseCall reads it before storing a new call, since the stored call would change the answer.
bool AnalysisBoard::DoubledListEnabled() const {
  if (OffenseTeam() == 0 || DefenseTeam() == 0 || !DoubledListAllowed(*game_)) return false;
  const std::string& call = game_->defense.DefensivePlayCall;
  return call != "RUN" && call != "GOALLINE" && keyRow_ == 0;
}

std::vector<std::string> AnalysisBoard::SpyRows() const {
  std::vector<std::string> rows;
  if (DefenseTeam() == 0) return {"None"};
  for (const fb::SpyRow& row : fb::SpyRows(*game_)) rows.push_back(row.text);
  return rows;
}

int AnalysisBoard::SpyRow() const { return DefenseTeam() == 0 ? 0 : SpyEntry(*game_); }
void AnalysisBoard::ChooseSpy(int row) {
  DefenceChange([&](Game& g) { fb::ChooseSpy(g, row); });
}

std::vector<std::string> AnalysisBoard::DoubledRows() const {
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return {"None"};
  return DoubledListRows(*game_);
}

std::array<bool, 6> AnalysisBoard::DoubledChosen() const { return DoubledEntries(*game_); }

// Removing a double, or choosing row 0, is allowed even when the list is closed; adding one is
// not. The free defenders are counted again before the choice so that it does not work from an old
// count.
bool AnalysisBoard::ChooseDoubled(int row, bool doubled) {
  if (OffenseTeam() == 0 || DefenseTeam() == 0 || (doubled && row >= 1 && !DoubledListEnabled())) return false;
  CountDoubleCoverageDefenders(*game_);
  const bool done = fb::ChooseDoubled(*game_, row, doubled);
  if (done && doubled && row >= 1) keyRow_ = 0;
  AssignCoverage();
  Refresh();
  return done;
}

std::array<std::string, 6> AnalysisBoard::MatchUpLines() const {
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return {};
  return fb::MatchUpLines(*game_);
}

int AnalysisBoard::CoverPreference(int slot) const { return CoverPreferenceEntry(*game_, slot); }

void AnalysisBoard::ChooseCoverPreference(int slot, int entry) {
  DefenceChange([&](Game& g) { fb::ChooseCoverPreference(g, slot, entry); });
}

void AnalysisBoard::ResetCover() {
  DefenceChange([&](Game& g) { ResetCoverage(g); });
}
std::string AnalysisBoard::ZoneBacksText() const { return DefenseTeam() == 0 ? "" : fb::ZoneBacksText(*game_); }

// One line for each filled receiver slot with his real catches and yards a catch: 40 catches for
// 500 yards read "(40/12.5)". A man without catches shows 0.0, which avoids dividing by zero.
// Empty slots are left out, so a row's index is not always slot - 1.
std::vector<std::string> AnalysisBoard::CoverRows() const {
  std::vector<std::string> rows;
  if (OffenseTeam() == 0 || DefenseTeam() == 0) return rows;
  const Game& g = *game_;
  const PlaySide& off = g.Side(offenceSide_);
  const PlaySide& def = g.Side(kBoardDefenseSide);
  for (int slot = 1; slot <= kBoardReceiverSlots; ++slot) {
    const int p = OffensePlayer(slot);
    if (p < 1 || p > kMaxPlayerSlot) continue;
    const PlayerStatLine& s = off.players[p].realSeason;
    const double perCatch = s.receptions > 0 ? static_cast<double>(s.receivingYards) / s.receptions : 0.0;
    std::string row = std::string(TrimBlanks(off.shortNames[p])) + " (" + std::to_string(s.receptions) + "/" +
                      FormatFixed(perCatch, 1) + ") vs ";
    // A receiver without a cover man keeps the line ending in "vs ", with no defender, rating or
    // position after it.
    const int cover = g.snap.CoverageAssignment[p];
    if (cover >= 1 && cover <= kMaxPlayerSlot) {
      row += std::string(TrimBlanks(def.shortNames[cover])) + " " +
             std::to_string(def.players[cover].ratings.passDefenseRating) + " " +
             PadCut(TrimBlanks(def.players[cover].player.defensePosition), 5);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace fb
