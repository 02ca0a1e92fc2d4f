/*
 * Turns clicks and commands into changes of context.side, refusing or asking through the prompt on
 * the way. In an internet game lineup edits stay open for the side this machine coaches, while
 * depth chart edits are refused outright. PutPlayerInLineup has the longest path: ownership,
 * tempo, formation, availability, rest and position are settled in turn before the player is
 * either substituted for this game or assigned, and an assignment is followed by a rebuild of the
 * game lineups. The three Side...Context functions condense the running game, if there is one,
 * into what the fill, rating and build routines take.
 */
#include "rosterscreen/LineupEditing.h"

#include <string>
#include <string_view>

#include "platform/TextTrim.h"
#include "roster/DepthChart.h"
#include "roster/LineupEditRules.h"
#include "store/GamePlanRecord.h"

namespace fb {

namespace {

constexpr std::string_view kProgramTitle = "Tolvane";
constexpr int kHurryUpTempo = 1;
// The defence's first-down plan against 6 to 8 yards to go is its base.
constexpr int kBaseDefenseDown = 1;
constexpr int kBaseDefenseToGoBand = 4;
constexpr int kFormationChoices = 5;

// Player slots count from 1, and 0 stands for nobody, so this test has to come before a slot
// number is used as an index.
bool ValidPlayer(int p) { return p >= 1 && p <= kMaxPlayerSlot; }

bool InternetGame(const ProgramState& program) { return program.InternetHost || program.InternetClient; }

// In an internet game each machine changes only the side it coaches.
bool OwnSide(const RosterContext& context) {
  const ProgramState& program = context.program;
  if (program.InternetClient) return context.sideNumber == program.RemoteSide;
  if (program.InternetHost) return context.sideNumber == program.HostSide;
  return true;
}

// The program's flag alone is enough, so a true result does not mean that context.game can be
// dereferenced; callers still test the pointer.
bool GameInProgress(const RosterContext& context) { return context.game != nullptr || context.program.GameInProgress; }

// Expects a valid slot number. An injury, the inactive mark or a status text that is not blank
// each rule the player out.
bool Available(const RosterContext& context, int p) {
  const PlaySide& side = context.side;
  const PlayerBlock& block = side.players[p];
  if (block.player.injuryGames != 0 || block.player.status == kInactiveListMark) return false;
  // Scheduled rest is waived only in an exhibition that is actually attached to the screen;
  // without a game object the rest still counts.
  const bool exhibition = context.game != nullptr && context.game->situation.GameType == GameTypeCode::Exhibition;
  if (side.scheduledRest[p] == 1 && !exhibition) return false;
  return TrimBlanks(block.depth.injuryStatus).empty();
}

// For offence and defence the fit depends on the plan, the formation and the slot together. On the
// special teams page slot is a role number and formation is not used.
bool InPosition(const RosterContext& context, char mode, int formation, int slot, int p) {
  const PlaySide& side = context.side;
  const PlayerRecord& player = side.players[p].player;
  switch (mode) {
    case 'O':
      return CheckOffensiveSlotFit(side.plan, formation, slot, TrimBlanks(player.offensePosition)).inPosition;
    case 'D':
      return CheckDefensiveSlotFit(side.plan, formation, slot, TrimBlanks(player.defensePosition)).inPosition;
    default:
      break;
  }
  return FitsSpecialTeamsRole(player, slot);
}

// The starter question of a game, then the player's own
// assignment. False when only the game lineup changed.
template <class Lineups>
bool PlaceInFormation(RosterContext& context, const Lineups& lineups, int starter, int formation, int slot, int p,
                      void (*substitute)(PlaySide&, int, int, int), void (*assign)(PlaySide&, int, int, int)) {
  PlaySide& side = context.side;
  // The question arises only when somebody other than the starter already stands in the slot. With
  // starter 12, player 30 now in the slot and 41 coming in, "no" puts 41 in the game lineup alone,
  // while "yes" makes 41 the assigned player. If 12 is still in the slot, or no game is running,
  // 41 is assigned without asking.
  if (GameInProgress(context) && starter != 0 && lineups[formation][slot] != starter) {
    const std::string question = "Also replace the original starter (" + side.lastNames[starter] +
                                 ") in this lineup for the remainder of the game?";
    if (!context.prompt.AskYesNo(question, "Make This Change Permanent?")) {
      substitute(side, formation, slot, p);
      return false;
    }
  }
  assign(side, formation, slot, p);
  return true;
}

}  // namespace

LineupFillSituation SideFillSituation(const RosterContext& context) {
  LineupFillSituation s;
  s.gameInProgress = GameInProgress(context);
  s.gameStarted = context.program.GameStarted;
  if (const Game* game = context.game) {
    // The attached game's own flag replaces the program's, which serves only when there is no game
    // object.
    s.gameStarted = game->modes.GameStarted;
    s.gameType = game->situation.GameType;
    // CoachControl is indexed by side number, so a number other than 1 or 2 leaves computerCoached
    // at its default.
    if (context.sideNumber >= 1 && context.sideNumber <= 2)
      s.computerCoached = game->situation.CoachControl[context.sideNumber] == 'C';
    s.usageSituationNow = game->flow.CurrentUsageSituation;
    s.crunchTime = game->flow.CrunchTimeNow != 0;
    s.blowoutMode = game->flow.BlowoutMode;
  }
  return s;
}

FormationRatingContext SideRatingContext(const RosterContext& context) {
  FormationRatingContext ratings;
  ratings.gameInProgress = GameInProgress(context);
  if (context.game != nullptr) ratings.offenseAlignment = context.game->offense.OffenseAlignment;
  return ratings;
}

LineupBuildContext SideBuildContext(const RosterContext& context) {
  const LineupFillSituation s = SideFillSituation(context);
  LineupBuildContext build;
  build.gameInProgress = s.gameInProgress;
  // The game type is filled in only from an attached game, and it counts here only while play is
  // in progress.
  build.leagueGame = s.gameInProgress && s.gameType == GameTypeCode::League;
  build.computerCoached = s.computerCoached;
  return build;
}

bool PutPlayerInLineup(RosterContext& context, LineupView& view, int item, int selectedSlot) {
  PlaySide& side = context.side;
  Prompt& prompt = context.prompt;

  // The turn is claimed before the checks, so it stays claimed even when the change is refused.
  context.program.MyTurn = true;
  if (!OwnSide(context)) {
    if (context.beep) context.beep();
    return false;
  }

  // A series without a huddle leaves no time to change anybody.
  if (const Game* game = context.game; game != nullptr) {
    if (game->situation.Tempo == kHurryUpTempo || game->offense.NoHuddle) return false;
  }

  int formation = 0;
  if (view.mode == 'O' || view.mode == 'D') {
    const int count = view.mode == 'O' ? kOffenseFormationCount : kDefenseFormationCount;
    // List items count from 0 and formations from 1. A list with nothing selected, item -1,
    // therefore gives 0 and is turned away below instead of falling back to the first formation as
    // the panel does.
    formation = (view.mode == 'O' ? view.offenseItem : view.defenseItem) + 1;
    if (formation < 1 || formation > count) {
      prompt.Inform("You must highlight a specific platoon!", kProgramTitle);
      return false;
    }
    // The view keeps this formation even if the player is refused further down.
    view.formation = formation;
  }

  if (!ValidPlayer(selectedSlot)) return false;
  const int p = selectedSlot;
  const int slot = item + 1;
  // On the special teams page the list item stands for a role, item 0 being role 1, so the limit
  // is the number of roles.
  const int slotCount = view.mode == 'S' ? kSpecialTeamsRoleCount : kFormationSlotCount;
  if (slot < 1 || slot > slotCount) return false;

  if (!Available(context, p)) {
    prompt.Inform(side.lastNames[p] + " is not available.", "Illegal Substitution");
    return false;
  }

  // The mark stays even when a later question is declined.
  if (side.playsOut[p] > 0) {
    if (!prompt.AskYesNo("Enter " + side.lastNames[p] + " at reduced effectiveness?", "Enter a resting player?"))
      return false;
    side.restingPlayerEntered[p] = 1;
  }

  if (!InPosition(context, view.mode, formation, slot, p)) {
    const std::string question =
        "Use " + std::string(TrimRightBlanks(side.players[p].player.shortName)) + " out of position?";
    if (!prompt.AskYesNo(question, "Player Out Of Position!", PromptKind::Critical)) return false;
  }

  // Special teams roles have no form that lasts for one game only, so they count as assigned and
  // lead to the rebuild as well.
  bool assigned = true;
  switch (view.mode) {
    case 'O':
      assigned = PlaceInFormation(context, side.offenseLineups, OffenseSlotStarter(side, formation, slot), formation,
                                  slot, p, SubstituteOffense, AssignOffenseSlot);
      break;
    case 'D':
      assigned = PlaceInFormation(context, side.defenseLineups, DefenseSlotStarter(side, formation, slot), formation,
                                  slot, p, SubstituteDefense, AssignDefenseSlot);
      break;
    default:
      AssignSpecialTeamsRole(side, slot, p);
      break;
  }

  // A change for this game only stands in the game lineup, which a
  // rebuild from the assignments would undo.
  if (assigned) BuildGameLineups(side, SideBuildContext(context));
  // A substitution for this game alone also counts as a change, hence true even when assigned is
  // false.
  return true;
}

bool PlaceOnDepthChart(RosterContext& context, DepthGridKind kind, int tab, int row, int selectedSlot) {
  // The depth charts are each machine's own in an internet game, and its
  // controls are off.
  if (InternetGame(context.program)) return false;

  // Only the value for "no player highlighted" gets a message; other numbers outside the range are
  // refused in silence.
  if (selectedSlot == 0) {
    context.prompt.Inform("You must highlight a player to enter!", "You must highlight a player to enter!");
    return false;
  }
  if (!ValidPlayer(selectedSlot)) return false;

  if (row < 1 || row > kDepthRanksListed) return false;

  const std::optional<DepthChart> chart = DepthChartOfTab(kind, tab);
  if (!chart) return false;
  PlaySide& side = context.side;
  const PlayerRecord& player = side.players[selectedSlot].player;
  // The grid kind decides which of the player's two position codes is judged, so one man can fit a
  // defensive chart and still raise the question on an offensive one.
  const std::string& code = kind == DepthGridKind::Defense ? player.defensePosition : player.offensePosition;
  if (!AcceptedOnDepthChart(*chart, code)) {
    const std::string question = "Use " + std::string(TrimBlanks(player.fullName)) + " out of position?";
    if (!context.prompt.AskYesNo(question, question)) return false;
  }

  SetDepthRank(side, *chart, row, selectedSlot);
  return true;
}

// The new base is stored before the question, so answering "no" leaves it in place and spares only
// the formation choices already in the plan.
void ChooseBaseOffense(RosterContext& context, int item, bool guard) {
  TeamGamePlan& plan = context.side.plan;
  const int chosen = item + 1;
  if (chosen < 1 || chosen > kOffenseFormationCount) return;
  // The old number must be read before it is overwritten, since it is what the replacement
  // searches for. Going from 3 to 5, each 3 among the choices becomes 5 and the other entries
  // stay.
  const int old = plan.BaseOffenseFormation;
  plan.BaseOffenseFormation = static_cast<std::uint8_t>(chosen);
  if (guard) return;
  // A plan without a base formation has no calls of it to replace.
  if (old < 1 || old > kOffenseFormationCount) return;
  const auto& names = kFormationTables.offenseFormationNames;
  const std::string question = "Would you like to replace '" + std::string(names[static_cast<std::size_t>(old)]) +
                               "' with '" + std::string(names[static_cast<std::size_t>(chosen)]) +
                               "' in your computer game plan?";
  if (!context.prompt.AskYesNo(question, "Change Computer Game Plan?")) return;
  for (std::uint8_t& choice : plan.OffenseFormationChoice)
    if (choice == old) choice = static_cast<std::uint8_t>(chosen);
}

// Works as ChooseBaseOffense does, but the defence has more places to update once the question is
// answered with "yes".
void ChooseBaseDefense(RosterContext& context, int item, bool guard) {
  TeamGamePlan& plan = context.side.plan;
  const int chosen = item + 1;
  if (chosen < 1 || chosen > kDefenseFormationCount) return;
  const int old = plan.BaseDefenseFormation;
  plan.BaseDefenseFormation = static_cast<std::uint8_t>(chosen);
  if (guard) return;
  if (old < 1 || old > kDefenseFormationCount) return;
  const auto& names = kFormationTables.defenseFormationNames;
  const std::string question = "Would you like to replace '" + std::string(names[static_cast<std::size_t>(old)]) +
                               "' with '" + std::string(names[static_cast<std::size_t>(chosen)]) +
                               "' in your computer game plan?";
  if (!context.prompt.AskYesNo(question, "Change Computer Game Plan?")) return;
  const auto formation = static_cast<std::uint8_t>(chosen);
  // All five choices of the base situation take the new formation whatever they held before.
  // Elsewhere in the table, and among the overrides, only entries equal to the old base are
  // changed.
  for (int choice = 1; choice <= kFormationChoices; ++choice)
    plan.DefenseFormationChoice[static_cast<std::size_t>(
        DownBandChoiceIndex(kBaseDefenseDown, kBaseDefenseToGoBand, choice))] = formation;
  for (std::uint8_t& entry : plan.DefenseFormationChoice)
    if (entry == old) entry = formation;
  for (std::uint8_t& entry : plan.FormationOverride)
    if (entry == old) entry = formation;
}

// The item is stored as it is, without the step from 0-based to 1-based that the base lists need;
// an index other than these two leaves the plan alone.
void ChooseDefaultTwoBackSet(RosterContext& context, int item) {
  // 0 the pro set, 1 the I formation.
  if (item == 0 || item == 1) context.side.plan.DefaultTwoBackSet = static_cast<std::uint8_t>(item);
}

// As in PutPlayerInLineup, the turn is claimed before ownership is checked, but a refusal makes no
// sound here. The caller learns of it from the result.
bool AutofillSideLineups(RosterContext& context) {
  context.program.MyTurn = true;
  if (!OwnSide(context)) return false;
  AutofillLineups(context.side, SideFillSituation(context), SideRatingContext(context));
  return true;
}

bool EraseSideLineups(RosterContext& context) {
  context.program.MyTurn = true;
  if (!OwnSide(context)) return false;
  EraseLineups(context.side);
  return true;
}

// The internet test comes before the question, so nobody is asked about a command that would then
// be refused.
bool ComputerDepthCommand(RosterContext& context) {
  if (InternetGame(context.program)) return false;
  constexpr std::string_view kQuestion = "Generate Default Depth Charts?";
  if (!context.prompt.AskYesNo(kQuestion, kQuestion, PromptKind::Critical)) return false;
  ComputerDepth(context.side, context.program.eraTables);
  return true;
}

// Returns true only after a "yes", when the charts have been cleared; both ways of stopping leave
// them untouched.
bool ClearDepthCommand(RosterContext& context) {
  if (InternetGame(context.program)) return false;
  constexpr std::string_view kQuestion = "Clear Depth Charts?";
  if (!context.prompt.AskYesNo(kQuestion, kQuestion, PromptKind::Critical)) return false;
  ClearDepthCharts(context.side);
  return true;
}

}  // namespace fb
