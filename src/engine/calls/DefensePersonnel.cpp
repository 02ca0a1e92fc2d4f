/*
 * Fits the defence's men and its finer choices to the snap at hand: which kind of defender suits
 * each receiver, whether to save the clock, the run support, the shown looks and the quarterback
 * spy, and which defenders trade places or are sent in afresh. Each step writes its answer into
 * the game, mostly into the defensive call, and the steps share one stream of draws, so the number
 * and order of draws are part of the behaviour. The plan cell in the call values picks which plan
 * options apply. The blitz and the formation have to be settled before the coverage touches,
 * because the spy search reads both.
 */
#include "engine/calls/DefensePersonnel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/CallReads.h"
#include "engine/calls/SlotTables.h"
#include "engine/formulas/RunOfDraws.h"
#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using calls::DefenseFormation;
using calls::OffenseFormation;
using calls::OffenseLabelFormation;
using calls::OffensePlayerAt;
using calls::YardsPerCatch;

// A back who can catch is a safety's man, unless the down and distance call
// for a run or the coin says a linebacker will do.
int BackPreference(FormulaDraws& d, const GameSituation& s, int rating, double ypc) {
  int preference = kCoverClassLinebacker;
  // Roll(n) gives 1 to n, so the bar here is 7 to 10: a rating of 6 never passes and a 10 always
  // does.
  if (rating >= d.Roll(4) + 6) preference = kCoverClassSafety;
  {
    const int need = d.Roll(6) + 4;
    // The real draw is taken only when the rating passes, so the number of draws differs from back
    // to back. Reordering the two tests would shift the draws that follow.
    if (rating >= need && ypc > 9 + 4 * d.Real()) preference = kCoverClassSafety;
  }
  {
    const int down = s.Down;
    const int g = s.YardsToGo;
    // The first test looks at the preference so far, so a gain of more than 10 to go matters only
    // to a back already given to a safety. Third and 5 or second and 10 count whatever the
    // preference is.
    const bool runDown = (preference != kCoverClassLinebacker && g > 10) || (down > 2 && g > 4) || (down > 1 && g > 9);
    const bool shortCatches = 10 + 3 * d.Real() > ypc;
    if (runDown && shortCatches) preference = kCoverClassLinebacker;
  }
  // The coin comes last and overrides everything before it, so even the best receiving back draws
  // a safety only about half the time.
  if (d.Roll(2) == 1) preference = kCoverClassLinebacker;
  return preference;
}

// Works like the test for a plain back but with lower bars, 5 to 10 and then 5 to 7 with the catch
// average, and with no down-and-distance rule or closing coin to pull him back to a linebacker.
int BackReceiverPreference(FormulaDraws& d, int rating, double ypc) {
  int preference = kCoverClassLinebacker;
  if (rating >= d.Roll(6) + 4) preference = kCoverClassSafety;
  const int need = d.Roll(3) + 4;
  if (rating >= need && ypc > 8 + 4 * d.Real()) preference = kCoverClassSafety;
  return preference;
}

}  // namespace

void SetCoverPreferences(Game& game, GameEnvironment& env, const DefenseCallValues& /*call*/) {
  FormulaDraws& d = env.draws;
  const PlaySide& offense = game.Offense();
  auto& classes = game.coverage.ReceiverCoverClass[game.situation.OffenseSide];
  const FormationLineup& lineup = offense.offenseLineups[OffenseFormation(game)];
  for (int slot = 1; slot <= kReceiverSlotCount; ++slot) {
    const int p = lineup[slot];
    // A class of 1 or more is kept, so a player already classed costs no draws and holds his class
    // from snap to snap for as long as the table does.
    if (p == 0 || classes[p] >= 1) continue;
    const PlayerBlock& b = offense.players[p];
    const int rating = b.ratings.receivingRating;
    const double ypc = YardsPerCatch(b.realSeason);
    const std::string_view position = TrimBlanks(b.player.offensePosition);
    if (position == "RB"sv || position == "HB"sv || position == "QB-QB"sv) {
      classes[p] = BackPreference(d, game.situation, rating, ypc);
    } else if (position == "RB-WR"sv) {
      classes[p] = BackReceiverPreference(d, rating, ypc);
    } else if (position == "WR"sv) {
      classes[p] = kCoverClassCorner;
    } else if (position == "TE"sv) {
      classes[p] = kCoverClassSafety;
    } else {
      // A label outside the list goes by rating alone: 7 or better gets a corner, 6 or less a
      // safety.
      classes[p] = rating > 6 ? kCoverClassCorner : kCoverClassSafety;
    }
  }
}

void SetDefenseClockWish(Game& game, GameEnvironment& /*env*/, const DefenseCallValues& call) {
  const GameSituation& s = game.situation;
  const int side = s.DefenseSide;
  bool& wanted = game.defense.ClockStopWanted[side];
  // This only ever adds the wish. One set earlier stays when the test fails, and the next line
  // drops it for a side the computer does not coach.
  if (s.Quarter > 3 && call.ScoreMargin < 0 && s.ClockSeconds < 180 && s.TimeoutsLeft[side] > 0) wanted = true;
  if (s.CoachControl[side] != 'C') wanted = false;
  game.snap.DefenseTimeoutWanted = wanted;
}

namespace {

// Takes two to four draws. Both coins are rolled before the early return, and a return there
// leaves RunSupport as it came in.
template <class Draws>
void ChooseRunSupport(Game& game, Draws& d) {
  DefensiveCall& def = game.defense;
  const GameSituation& s = game.situation;
  const bool safety = game.coverage.FreeSafetySlot > 0;
  const bool coin = d.Roll(4) == 1;
  const bool basicCoin = d.Roll(2) == 1;
  const bool runCall = def.DefensivePlayCall.Is("RUN") || (def.DefensivePlayCall.Is("BASIC") && basicCoin);
  if (!(safety && coin && runCall)) return;
  const int g = s.YardsToGo;
  if (s.Down <= 1) {
    // The shorter the distance, the likelier the support, with a smaller die on later downs. With
    // 3 to go, first down passes on 8 rolls of 10, second on 4 of 6, and third never, since a roll
    // of two cannot reach 3.
    if (d.Roll(10) >= g) def.RunSupport = 1;
  } else if (s.Down == 2) {
    if (d.Roll(6) >= g) def.RunSupport = 1;
  } else {
    if (d.Roll(2) >= g) def.RunSupport = 1;
  }
  // Takes the support back more often the higher the ball spot. At 50 or less it never does; at 75
  // the rolls 1 to 24 of 50 cancel it.
  if (s.BallSpot > d.Roll(50) + 50) def.RunSupport = 0;
}

template <class Draws>
void ChooseShownCoverage(Game& game, Draws& d) {
  DefensiveCall& def = game.defense;
  const int g = game.situation.YardsToGo;
  def.ShowCoverageOption = 0;
  // Nine times in ten the option stays 0 and no second draw is taken; the depth word then decides
  // which test the tenth case meets.
  if (d.Roll(10) != 1) return;
  const CallWord& depth = def.CoverageDepth;
  if (depth.Is("TIGHT") || depth.Is("SHORT")) {
    if (d.Roll(7) == 1) def.ShowCoverageOption = 2;
  } else if (depth.Is("NORMAL")) {
    if (d.Roll(7) >= g) def.ShowCoverageOption = 1;
  } else if (depth.Is("DEEP") || depth.Is("LOOSE")) {
    // The bar is 11 to 17 yards, so 10 to go never shows this option and 17 or more always does.
    if (g >= d.Roll(7) + 10) def.ShowCoverageOption = 3;
  }
}

bool IsLinebackerLabel(std::string_view label) { return label == "LB"sv || label == "OLB"sv || label == "ILB"sv; }

// Whether the defence looks for a spy: a run call against a quarterback who
// runs, with the men to spare.
template <class Draws>
bool SpyWanted(Game& game, const PlaySide& defense, Draws& d, int cell) {
  const DefensiveCall& def = game.defense;
  const int labels = std::clamp(def.EffectiveDefenseFormation, 0, kDefenseFormationCount);
  // These three draws are taken before any test, so a call that is not a run still uses them up.
  const bool wanted = defense.plan.QbSpyOption[cell] >= d.Roll(4);
  // None or one blitzer always passes, two pass on 2 rolls of 3, three on 1 of 3, and four or more
  // never.
  const bool fewBlitzers = d.Roll(3) >= def.BlitzerCount;
  const bool coin = d.Roll(3) == 1;
  // Most calls are not a run call: that test is asked first.
  if (!(def.DefensivePlayCall.Is("RUN") && wanted && fewBlitzers && kFormationTables.formationLBCount[labels] > 1 &&
        kFormationTables.formationDBCount[labels] > 3 && coin))
    return false;

  const PlayerStatLine& real = game.Offense().players.OrNone(OffensePlayerAt(game, kQuarterbackSlot)).realSeason;
  // The extra carry avoids a division by zero and tempers small samples: 60 yards on 9 carries
  // count as 6.0 a carry, not 6.7.
  const double y = real.rushingYards / (real.rushingAttempts + 1.0);
  bool runner = y > d.Roll(7) + 3;
  {
    // A second chance to count as a runner, with a fresh yardage roll but also a workload test.
    // Its two draws, the one above and the first three make up the six allowed for the wish in
    // SetCoverageTouches.
    const bool busy = real.rushingAttempts / (real.games + 1.0) > d.Roll(7) + 2;
    const bool gains = y > d.Roll(7) + 3;
    if (busy && gains) runner = true;
  }
  return runner;
}

void SearchSpy(Game& game, FormulaDraws& d) {
  constexpr int kMostRounds = 1000;
  DefensiveCall& def = game.defense;
  const PlaySide& defense = game.Defense();
  const int labels = std::clamp(def.EffectiveDefenseFormation, 0, kDefenseFormationCount);
  const int formation = DefenseFormation(game);
  // Each round tries one random slot with three draws, and the cap bounds the loop when no slot
  // holds a suitable man.
  for (int round = 0; round < kMostRounds; ++round) {
    const int slot = d.Roll(kFormationSlotCount);
    const int player = defense.defenseLineups[formation][slot];
    const int need = d.Roll(4);
    // The slot's label decides who counts as a linebacker, not the player's own position. A
    // blitzing man is ruled out, since he cannot also watch the quarterback.
    const bool candidate = IsLinebackerLabel(kFormationTables.defenseSlotPositions[labels][slot]) && player != 0 &&
                           def.BlitzFlags[player] == 0 && defense.players[player].ratings.runDefenseRating >= need;
    // This exit comes before the candidate is taken, so one round in five ends the search with no
    // spy even when the man just tried would do.
    if (d.Roll(5) == 1) return;
    if (candidate) {
      def.QBSpy[game.situation.DefenseSide] = player;
      return;
    }
  }
}

}  // namespace

void SetCoverageTouches(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  constexpr int kLastSeasonWithoutSwap = 1985;
  FormulaDraws& d = env.draws;
  DefensiveCall& def = game.defense;
  const int side = game.situation.DefenseSide;
  const int cell = call.PlanCell;
  // The swap and the spy's wish read the defence's plan: its side is found once.
  const PlaySide& defense = game.Defense();

  int& swapped = game.coverage.CornerbacksSwapped[side];
  swapped = 0;
  // The option works as a chance in ten: 0 never swaps, 3 swaps on rolls 1 to 3, and 10 always
  // swaps.
  if (defense.plan.CornerbackSwapOption[cell] >= d.Roll(10)) {
    swapped = 1;
    def.DefensePlatoonChanged = 1;
  }
  // The season is checked after the roll, so the early seasons use the same number of draws as the
  // later ones.
  if (call.DefenseSeason <= kLastSeasonWithoutSwap) swapped = 0;

  AssignPassCoverage(game, d);
  // The run support, the shown blitz and coverage and the spy's wish draw
  // one after another, reading their draws where they lie in the batch:
  // the run support four, the blitz one, the coverage two and the wish six.
  // The rare spy search, with no end but chance, draws one by one.
  constexpr std::size_t kTouchesMostDraws = 4 + 1 + 2 + 6;
  // The limit of 13 has to cover the longest path through the steps inside. A new roll in one of
  // them means raising its share in the sum above.
  const bool spy = clock_draws::Run(d, kTouchesMostDraws, [&](auto& run) {
    ChooseRunSupport(game, run);
    if (run.Roll(4) == 1) def.BlitzOption = 1;
    ChooseShownCoverage(game, run);
    // Both looks are withdrawn when the offence has no audible left, but only after their rolls,
    // so the spy's draws keep their place.
    if (game.situation.AudiblesLeft[game.situation.OffenseSide] == 0) {
      def.BlitzOption = 0;
      def.ShowCoverageOption = 0;
    }
    return SpyWanted(game, defense, run, cell);
  });
  if (spy) SearchSpy(game, d);
}

namespace {

// The chance of a swap is cut when the two are alike and raised when one is
// clearly better.
double WeighSwap(FormulaDraws& d, double chance, int s, int u) {
  // A lead of one or two can halve the chance and an equal pair cuts it to a fifth, so 20 becomes
  // 4. A lead of four doubles it on one roll of two, and five or more always does, whichever man
  // is better.
  if (s + d.Roll(2) == u) chance *= 0.5;
  if (s == u + d.Roll(2)) chance *= 0.5;
  if (s == u) chance *= 0.2;
  if (s + d.Roll(2) + 2 < u) chance *= 2;
  if (u + d.Roll(2) + 2 < s) chance *= 2;
  return chance;
}

// Reads the formation once when built, so a swapper must not be kept across a change of
// DefenseFormation.
class Swapper {
 public:
  Swapper(Game& game, PlaySide& defense, FormulaDraws& draws)
      : g_(game),
        d_(draws),
        side_(defense),
        sideNumber_(game.situation.DefenseSide),
        formation_(DefenseFormation(game)) {}

  // The chance's draws: three for each side's blocking.
  static constexpr int kSwapChanceDraws = 6;

  double SwapChance() {
    const PlaySide& offense = g_.Offense();
    const FormationLineup& lineup = offense.offenseLineups[OffenseFormation(g_)];
    const auto block = [&](int slot) { return offense.players.OrNone(lineup[slot]).ratings.runBlockRating; };
    const int left = block(7) + block(8);
    const int right = block(10) + block(11);
    double chance = 10;
    // Only the stronger side can gain, so the chance runs from 10 to 40. With left 16 and right
    // 10, the first test passes, the second passes on a roll of 1 or 2, and the third fails,
    // giving 20 or 30.
    for (int extra : {0, 3, 6})
      if (left > right + extra + d_.Roll(3)) chance += 10;
    for (int extra : {0, 3, 6})
      if (right > left + extra + d_.Roll(3)) chance += 10;
    return chance;
  }

  // The pair of slots swaps places, or swaps back when `flag` says they
  // stand swapped already.
  void Consider(int& flag, int a, int b, double& chance) {
    // A pair already swapped ignores the chance and the ratings and goes back one time in three.
    if (flag == 1) {
      if (d_.Roll(3) == 1) Exchange(flag, 0, a, b);
      return;
    }
    FormationLineup& lineup = side_.defenseLineups[formation_];
    // The weighed chance is written back to the caller, so the linebackers start from what the
    // ends left: 20 cut to 4 by two equal ends stays 4 for the next pair.
    chance = WeighSwap(d_, chance, Rating(lineup[a]), Rating(lineup[b]));
    if (d_.Roll(100) <= chance) Exchange(flag, 1, a, b);
  }

 private:
  int Rating(int player) const { return side_.players.OrNone(player).ratings.totalDefenseRating; }

  // Keeps the lineup, each man's slot mark, the swap flag and the platoon notices in step. The
  // marks are written after the swap so that they hold the new slots, and an empty slot has no man
  // to mark.
  void Exchange(int& flag, int value, int a, int b) {
    FormationLineup& lineup = side_.defenseLineups[formation_];
    g_.defense.DefensePlatoonChanged = 1;
    flag = value;
    std::swap(lineup[a], lineup[b]);
    auto& marks = side_.defenseFormationSlots[formation_];
    if (lineup[a] != 0) marks[lineup[a]] = static_cast<std::uint8_t>(a);
    if (lineup[b] != 0) marks[lineup[b]] = static_cast<std::uint8_t>(b);
    g_.platoons.MenChanged(sideNumber_);
  }

  Game& g_;
  FormulaDraws& d_;
  PlaySide& side_;
  int sideNumber_;
  int formation_;
};

void ResetBlowoutLineup(Game& game) {
  DefensiveCall& def = game.defense;
  PlaySide& defense = game.Defense();
  const int formation = DefenseFormation(game);
  def.BlitzerCount = 0;
  // The flags are kept by player, so they are cleared with the count before other men can come in.
  calls::ClearSlots(def.BlitzFlags);
  FormationLineup& lineup = defense.defenseLineups[formation];
  auto& marks = defense.defenseFormationSlots[formation];
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = lineup[slot];
    if (player == 0) continue;
    const int mark = marks[player];
    // Only a mark that names a real slot is cleared, together with the slot it names; a man with
    // any other mark keeps his place.
    if (mark >= 1 && mark <= kFormationSlotCount) {
      lineup[mark] = 0;
      marks[player] = 0;
    }
  }
  game.platoons.MenChanged(game.situation.DefenseSide);
  LineupFillSituation fill;
  fill.gameInProgress = true;
  fill.gameStarted = game.modes.GameStarted;
  fill.gameType = game.situation.GameType;
  fill.computerCoached = true;
  fill.usageSituationNow = static_cast<int>(game.flow.CoachSituation.CurrentUsageSituation);
  fill.crunchTime = game.flow.CoachSituation.CrunchTime != 0;
  fill.blowoutMode = game.flow.CoachSituation.BlowoutMode;
  fill.quickRefill = true;
  AutofillDefensiveLineups(defense, fill);
}

}  // namespace

void SwapAndRefillDefenders(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  FormulaDraws& d = env.draws;
  DefensiveCall& def = game.defense;
  const GameSituation& s = game.situation;
  const int side = s.DefenseSide;
  const int cell = call.PlanCell;
  // The swaps read and move the defence's side: it is found once.
  PlaySide& defense = game.Defense();
  const TeamGamePlan& plan = defense.plan;
  const bool blowout = game.flow.CoachSituation.BlowoutMode;
  const bool settled = s.Tempo != 1 && !game.offense.NoHuddle && !blowout;
  const int formation = DefenseFormation(game);

  Swapper swapper(game, defense, d);
  // Only a settled snap whose plan allows a swap can read the chance (no
  // roll of ten comes out below 1); any other takes its draws unread.
  double chance = 0;
  if (settled && (plan.DefensiveEndSwapOption[cell] > 0 || plan.OutsideLinebackerSwapOption[cell] > 0)) {
    chance = swapper.SwapChance();
  } else {
    // The number skipped has to equal what SwapChance draws, or the rolls below would differ
    // between settled and unsettled snaps.
    d.Skip(Swapper::kSwapChanceDraws);
  }
  if (plan.DefensiveEndSwapOption[cell] >= d.Roll(10) && settled)
    swapper.Consider(game.swaps.DELBSwap[side][static_cast<std::size_t>(formation)], 1, 2, chance);

  def.EffectiveDefenseFormation = EffectiveDefenseFormationOf(defense, def.DefenseFormation);
  const int labels = std::clamp(def.EffectiveDefenseFormation, 0, kDefenseFormationCount);
  // The first and last linebacker slots, as the linemen fill the slots before them: four linemen
  // and three linebackers give 5 and 7.
  const int a = kFormationTables.formationDLCount[labels] + 1;
  const int b = kFormationTables.formationDLCount[labels] + kFormationTables.formationLBCount[labels];
  if (plan.OutsideLinebackerSwapOption[cell] >= d.Roll(10) && settled && a >= 1 && b <= kFormationSlotCount)
    swapper.Consider(game.swaps.OLBSwap[side][static_cast<std::size_t>(formation)], a, b, chance);

  // Runs only on a drive's first snap for a computer coach. Since a settled snap excludes a
  // blowout, the swaps above and this refill never happen in the same call.
  if (s.Tempo != 1 && !game.offense.NoHuddle && blowout && s.DrivePlays == 0 && s.CoachControl[side] == 'C')
    ResetBlowoutLineup(game);

  if (!def.LinePlay.Is("NORMAL") || !def.CoverageDepth.Is("NORMAL")) def.DefensePlatoonChanged = 1;
}

}  // namespace fb
