/*
 * Applies the offensive panel's presses to the game: option toggles, players split wide or kept in
 * to block, the platoon and the backfield alignment. Each handler checks whether the press is
 * allowed, changes the call and clears whatever conflicts with it. The result is Choose for an
 * accepted press, Ignore for one that does not apply, or Refuse with a message for the user.
 * Alignment rules count backs, receivers and tight ends through the effective formation, so the
 * called formation must be set before an alignment is chosen.
 */
#include "gamescreen/OffenseOptions.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/clock/GameClock.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"

namespace fb {

namespace {

constexpr int kIFormation = 1;
constexpr int kTripsLeft = 2;
constexpr int kTripsRight = 3;
constexpr int kOffenseOptionsUnbalancedLine = 4;
constexpr int kOffenseOptionsRbSnap = 5;
constexpr int kWrSnap = 6;
constexpr int kOffenseOptionsSingleWing = 7;
constexpr int kWishbone = 8;
constexpr int kOffenseOptionsHurryUpTempo = 1;
constexpr int kOffenseOptionsSlowTempo = 2;
constexpr int kPassSafeRolloutLimit = 20;
constexpr int kOffenseOptionsLastPlainFormation = 12;
constexpr int kOffenseOptionsLineupSlots = 11;

// A caption's place in this list is its alignment number, so the order has to match the constants
// above, from 0 for Split Backs to 8 for Wishbone.
constexpr std::array<const char*, kAlignmentCount> kAlignments{
    "Split Backs", "I-Formation", "Trips Left", "Trips Right", "Unbalanced Line",
    "RB Snap",     "WR Snap",     "Single Wing", "Wishbone"};

int Formation(const Game& game) { return std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount); }

// The receiver, back and tight-end counts all come from this index; the clamp keeps it within the
// columns of the formation tables.
int OffenseOptionsVariant(const Game& game) {
  return std::clamp(EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation), 0,
                    kOffenseFormationColumns);
}

int OffenseOptionsBacks(const Game& game) {
  return kFormationTables.formationRBCount[static_cast<std::size_t>(OffenseOptionsVariant(game))];
}
int Receivers(const Game& game) {
  return kFormationTables.formationWRCount[static_cast<std::size_t>(OffenseOptionsVariant(game))];
}
int TightEnds(const Game& game) {
  return kFormationTables.formationTECount[static_cast<std::size_t>(OffenseOptionsVariant(game))];
}

// Both overloads return the new state, which lets callers clear a rival option only when this one
// has just come on. The integer form turns any nonzero value into 0.
bool Toggle(bool& flag) { return flag = !flag; }
bool Toggle(int& flag) {
  flag = flag == 0 ? 1 : 0;
  return flag == 1;
}

PanelOutcome Changed() { return PanelOutcome::Choose(); }

}  // namespace

std::string AlignmentCaption(int alignment) {
  return alignment >= 0 && alignment < kAlignmentCount ? kAlignments[static_cast<std::size_t>(alignment)] : "";
}

int StartAlignment(const Game& game, int formation) {
  const int variant = std::clamp(EffectiveOffenseFormationOf(game.Offense(), formation), 0, kOffenseFormationColumns);
  const int backs = kFormationTables.formationRBCount[static_cast<std::size_t>(variant)];
  const TeamGamePlan& plan = game.Offense().plan;
  // Only a two-back set takes its alignment from the plan, and a number above Wishbone falls back
  // to 0, Split Backs.
  if (backs == 2) return plan.DefaultTwoBackSet <= kWishbone ? plan.DefaultTwoBackSet : 0;
  if (backs == 3 && plan.AlwaysUseWishbone != 0) return kWishbone;
  return 0;
}

std::string OffenseOptionCaption(const Game& game, OffenseOption option) {
  static constexpr std::array<const char*, kOffenseOptionCount + 1> kCaptions{
      "",          "Shotgun",  "Play Action", "Pistol",    "Run Counter", "Qb Must Pass", "Head OB",    "Stay In",
      "Motion",    "Pass Safe", "Run Safe",   "Hard Count", "Strong",     "Audible",      "No Huddle", "QB Rollout",
      "Route +"};
  // The caption names the side a press would switch to, not the current one: with R set it reads
  // Strong-L.
  if (option == OffenseOption::Strong) return game.offense.StrongSide != "L" ? "Strong-L" : "Strong-R";
  if (option == OffenseOption::Audible)
    return "Audible(" + std::to_string(game.situation.AudiblesLeft[game.situation.OffenseSide]) + ")";
  return kCaptions[static_cast<std::size_t>(option)];
}

bool OffenseOptionOn(const Game& game, OffenseOption option) {
  const OffensiveCall& o = game.offense;
  switch (option) {
    case OffenseOption::Shotgun:
      return o.ShotgunOption;
    case OffenseOption::PlayAction:
      return o.PlayActionOption;
    case OffenseOption::Pistol:
      return o.PistolOption == 1;
    case OffenseOption::RunCounter:
      return o.RunCounterOption;
    case OffenseOption::QbMustPass:
      return o.QBMustPassOption;
    case OffenseOption::HeadOutOfBounds:
      return o.HeadOutOfBoundsOption;
    case OffenseOption::StayIn:
      return o.StayInOption == 1;
    case OffenseOption::Motion:
      return o.MotionOption;
    case OffenseOption::PassSafe:
      return game.flow.PassSafeOption == 1;
    case OffenseOption::RunSafe:
      return game.flow.RunSafeOption == 1;
    case OffenseOption::HardCount:
      return o.HardCountOption == 1;
    // Strong flips between two sides and has no on state, so it is never shown as lit.
    case OffenseOption::Strong:
      return false;
    case OffenseOption::Audible:
      return o.AudibleRequested == 1;
    case OffenseOption::NoHuddle:
      return o.NoHuddle;
    case OffenseOption::Rollout:
      return o.RolloutOption;
    case OffenseOption::RoutePlus:
      return o.RoutePlusOption == 1;
  }
  return false;
}

PanelOutcome ToggleOffenseOption(Game& game, OffenseOption option, const PreviousPlay& previous) {
  OffensiveCall& o = game.offense;
  auto& s = game.situation;
  switch (option) {
    case OffenseOption::Pistol:
    case OffenseOption::Shotgun: {
      // The I-Formation is dropped before the range test below. If the shotgun is already on it
      // survives this line, so switching the shotgun off keeps the I, while the check further down
      // drops it when either option comes on.
      if (o.OffenseAlignment == kIFormation && !o.ShotgunOption) o.OffenseAlignment = 0;
      // Unbalanced Line and the alignments numbered above it accept neither toggle; the snap
      // alignments and the Single Wing have the shotgun forced on by ChooseAlignment.
      if (o.OffenseAlignment > kTripsRight) return PanelOutcome::Ignore();
      const bool pistol = option == OffenseOption::Pistol;
      const bool on = pistol ? Toggle(o.PistolOption) : Toggle(o.ShotgunOption);
      if (on) {
        if (pistol) o.ShotgunOption = false;
        else o.PistolOption = 0;
        if (o.OffenseAlignment == kIFormation) o.OffenseAlignment = 0;
      }
      return Changed();
    }
    case OffenseOption::RoutePlus:
      Toggle(o.RoutePlusOption);
      return Changed();
    case OffenseOption::Strong:
      o.StrongSide = o.StrongSide == "R" ? "L" : "R";
      return Changed();
    case OffenseOption::NoHuddle: {
      // The first play of a drive has no huddle to skip.
      if (s.DrivePlays == 0) return PanelOutcome::Ignore();
      if (o.NoHuddle) {
        o.NoHuddle = false;
        return Changed();
      }
      const PlaySide& offense = game.Offense();
      // The whole previous lineup is checked before anything is changed, so a refusal leaves the
      // call as it was.
      for (int k = 1; k <= kOffenseOptionsLineupSlots; ++k) {
        const int player = previous.lineup[static_cast<std::size_t>(k)];
        if (player > 0 && offense.players.at(player).player.injuryGames > 0)
          return PanelOutcome::Refuse("You may not make this selection after an injury!");
      }
      o.NoHuddle = true;
      if (s.Tempo == kOffenseOptionsSlowTempo) s.Tempo = 0;
      int formation = previous.formation;
      // A previous formation outside 1 to 12 cannot be repeated: 14, for example, becomes
      // formation 1 with its starting alignment. Within the range the current alignment is kept.
      if (formation < 1 || formation > kOffenseOptionsLastPlainFormation) {
        formation = 1;
        o.OffenseAlignment = StartAlignment(game, formation);
      }
      o.OffenseFormation = formation;
      // The players of the last play are written into the team's stored lineup for this formation.
      // A previous slot of 0 leaves the stored player in place, and switching No Huddle off again
      // does not restore the old lineup.
      auto& lineup = game.Offense().offenseLineups[formation];
      for (int k = 1; k <= kOffenseOptionsLineupSlots; ++k) {
        const int player = previous.lineup[static_cast<std::size_t>(k)];
        if (player > 0) lineup[k] = static_cast<std::uint8_t>(player);
      }
      return Changed();
    }
    case OffenseOption::HardCount:
      // An injury stoppage gives the offence its huddle back.
      if ((s.Tempo == kOffenseOptionsHurryUpTempo || o.NoHuddle) && !InjuryStoppedClock(game))
        return PanelOutcome::Ignore();
      Toggle(o.HardCountOption);
      return Changed();
    case OffenseOption::RunSafe:
      Toggle(game.flow.RunSafeOption);
      return Changed();
    case OffenseOption::PassSafe:
      // Pass Safe cancels a rollout only when the ball spot is beyond 20; at 20 or less both may
      // stay on.
      if (Toggle(game.flow.PassSafeOption) && s.BallSpot > kPassSafeRolloutLimit) o.RolloutOption = false;
      return Changed();
    case OffenseOption::Motion:
      Toggle(o.MotionOption);
      return Changed();
    case OffenseOption::QbMustPass:
      Toggle(o.QBMustPassOption);
      return Changed();
    case OffenseOption::StayIn:
      // Stay In and Head OB exclude each other, but both may be off, so the other is cleared only
      // when one comes on.
      if (Toggle(o.StayInOption)) o.HeadOutOfBoundsOption = false;
      return Changed();
    case OffenseOption::HeadOutOfBounds:
      if (Toggle(o.HeadOutOfBoundsOption)) o.StayInOption = 0;
      return Changed();
    case OffenseOption::Rollout:
      if (!Toggle(o.RolloutOption)) o.RunCounterOption = false;
      return Changed();
    case OffenseOption::PlayAction:
      // Play Action and Run Counter exclude each other in the same way, each clearing the other as
      // it comes on.
      if (Toggle(o.PlayActionOption)) o.RunCounterOption = false;
      return Changed();
    case OffenseOption::RunCounter:
      if (Toggle(o.RunCounterOption)) o.PlayActionOption = false;
      return Changed();
    case OffenseOption::Audible:
      // With none left even a pending request cannot be withdrawn here. The toggle below only
      // marks the request and does not reduce the count.
      if (s.AudiblesLeft[s.OffenseSide] <= 0) return PanelOutcome::Ignore();
      Toggle(o.AudibleRequested);
      return Changed();
  }
  return PanelOutcome::Ignore();
}

PanelOutcome ToggleSplitWide(Game& game, bool tightEnd, int k) {
  if (k < 1 || k > 2) return PanelOutcome::Ignore();
  OffensiveCall& o = game.offense;
  const std::size_t slot = static_cast<std::size_t>(k);
  if (tightEnd) {
    // When the formation has fewer tight ends than k, a flag and player left from an earlier
    // formation are cleared, although the press itself is ignored.
    if (TightEnds(game) < k) {
      o.TeWideFlags[slot] = 0;
      o.TeWidePlayers[slot] = 0;
      return PanelOutcome::Ignore();
    }
    Toggle(o.TeWideFlags[slot]);
    // Blocker flags 1 and 2 belong to the backs, 3 and 4 to the tight ends, so the second tight
    // end clears flag 4. A player cannot be split wide and kept in to block at once.
    o.ExtraBlockerFlags[slot + 2] = 0;
    return Changed();
  }
  // The I-Formation needs both backs behind the line, so any press on a back's wide flag returns
  // the alignment to 0.
  if (o.OffenseAlignment == kIFormation) o.OffenseAlignment = 0;
  Toggle(o.RbWideFlags[slot]);
  o.ExtraBlockerFlags[slot] = 0;
  return Changed();
}

PanelOutcome ToggleExtraBlocker(Game& game, int k) {
  if (k < 1 || k > 4) return PanelOutcome::Ignore();
  OffensiveCall& o = game.offense;
  // The mirror of ToggleSplitWide: turning a blocker on brings him back from wide, so k = 4 clears
  // tight-end flag 2. Turning him off leaves the wide flags alone.
  if (Toggle(o.ExtraBlockerFlags[static_cast<std::size_t>(k)])) {
    if (k <= 2) o.RbWideFlags[static_cast<std::size_t>(k)] = 0;
    else o.TeWideFlags[static_cast<std::size_t>(k - 2)] = 0;
  }
  return Changed();
}

PanelOutcome ChoosePlatoon(GameFlow& f, int formation) {
  Game& game = f.game;
  if (formation < 1 || formation > kOffenseFormationCount) return PanelOutcome::Ignore();
  if (f.rules.OffensivePlatoonsAllowed[static_cast<std::size_t>(formation)] == 0) return PanelOutcome::Ignore();
  const PlayBoxCode box = game.situation.PlayBoxState;
  if (box != PlayBoxCode::Offense && box != PlayBoxCode::ExtraPointOffense) return PanelOutcome::Ignore();
  const int before = game.offense.OffenseFormation;
  // The loader below is given no formation argument, so the choice is stored first.
  game.offense.OffenseFormation = formation;
  f.phases.QuickLoadOffenseLineup(f, game.situation.OffenseSide);
  // Choosing the current formation again reloads its lineup but keeps the alignment and the
  // combination pass call.
  if (formation == before) return Changed();
  // A real change resets what was set up for the old formation: the alignment goes back to the
  // plan's default and the combination depths and call are cleared.
  game.offense.OffenseAlignment = StartAlignment(game, formation);
  game.offense.EffectiveOffenseFormation = EffectiveOffenseFormationOf(game.Offense(), formation);
  game.offense.ComboDepths.fill(0);
  game.offense.ComboPassCall = 0;
  return Changed();
}

PanelOutcome ChooseAlignment(Game& game, int alignment) {
  if (alignment < 0 || alignment >= kAlignmentCount) return PanelOutcome::Ignore();
  OffensiveCall& o = game.offense;
  const int backs = OffenseOptionsBacks(game);
  const int receivers = Receivers(game);
  const int tightEnds = TightEnds(game);
  const char* refusal = nullptr;
  switch (alignment) {
    case kWishbone:
      if (backs != 3) refusal = "This formation requires a Fullhouse Backfield!";
      break;
    case kOffenseOptionsRbSnap:
      if (backs < 1) refusal = "This formation requires a Running Back!";
      break;
    case kWrSnap:
      if (backs == 3) refusal = "This formation may not be run with a fullhouse backfield!";
      else if (receivers < 1) refusal = "This formation requires a Wide Receiver!";
      break;
    case kOffenseOptionsSingleWing:
      if (backs < 2) refusal = "The single wing requires 2 or more RB's!";
      break;
    case kIFormation:
      // Backs split wide do not count here: two backs with one wide leave 2 - 1 = 1, which is
      // refused.
      if (backs - o.RbWideFlags[1] - o.RbWideFlags[2] <= 1) refusal = "You must have two RB's for this formation!";
      break;
    case kTripsLeft:
    case kTripsRight:
      if (receivers < 3) refusal = "You must have three WR's for this formation!";
      break;
    case kOffenseOptionsUnbalancedLine:
      if (tightEnds != 1) refusal = "You must have 1 TE for this formation!";
      break;
    default:
      break;
  }
  if (refusal != nullptr) {
    // A refusal still changes the alignment. The I-Formation falls back to 0 because
    // StartAlignment could return the plan's I-Formation, the very one just refused; the others
    // fall back to the formation's starting alignment.
    o.OffenseAlignment = alignment == kIFormation ? 0 : StartAlignment(game, Formation(game));
    return PanelOutcome::Refuse(refusal);
  }
  o.OffenseAlignment = alignment;
  // With a single tight end the strong side is moved opposite the trips: Trips Left with L becomes
  // R, and the next line does the reverse for Trips Right.
  if (tightEnds == 1 && alignment == kTripsLeft && o.StrongSide == "L") o.StrongSide = "R";
  if (tightEnds == 1 && alignment == kTripsRight && o.StrongSide == "R") o.StrongSide = "L";
  // These tests rely on the numbering: RB Snap and everything above it, Wishbone included, drops a
  // requested audible, but only 5 to 7 force the shotgun on.
  if (alignment >= kOffenseOptionsRbSnap) o.AudibleRequested = 0;
  if (alignment >= kOffenseOptionsRbSnap && alignment <= kOffenseOptionsSingleWing) {
    o.ShotgunOption = true;
    o.PistolOption = 0;
  }
  // The I-Formation is played from under centre, so both deep-snap options go off; the toggles in
  // ToggleOffenseOption keep the same rule from their side.
  if (alignment == kIFormation) {
    o.ShotgunOption = false;
    o.PistolOption = 0;
  }
  return Changed();
}

}  // namespace fb
