#include "engine/calls/KeysAndDoubles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/CallReads.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/calls/RunDraws.h"
#include "engine/calls/SlotTables.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using calls::DefenseFormation;
using calls::ManOrNone;
using calls::OffenseFormation;
using calls::OffenseLabelFormation;
using calls::OffensePlayerAt;
using calls::OffenseSlotLabel;
using calls::RollOf;
using calls::YardsPerCatch;

int Backs(const Game& game) { return kFormationTables.formationRBCount[OffenseLabelFormation(game)]; }

// An empty place reads as a player with no figures. Each step finds the
// offence's side once: every finding costs a test of the side's number.
const PlayerBlock& Block(const PlaySide& offense, int player) { return ManOrNone(offense.players, player); }
const PlayerStatLine& ThisGame(const PlaySide& offense, int player) { return ManOrNone(offense.gameStats, player); }
double Workload(const PlaySide& offense, int player) { return ManOrNone(offense.lossFactors.RunWorkload, player); }

bool IsSplitWideBack(const OffensiveCall& call, int player) {
  if (player == 0) return false;
  for (int i = 1; i <= 2; ++i)
    if (call.RbWideFlags[i] == 1 && call.RbWidePlayers[i] == player) return true;
  return false;
}

bool IsSplitWideTightEnd(const OffensiveCall& call, int player) {
  if (player == 0) return false;
  for (int i = 1; i <= 2; ++i)
    if (call.TeWideFlags[i] == 1 && call.TeWidePlayers[i] == player) return true;
  return false;
}

constexpr int kBackSlantDraws = 3;

bool IsInsideOrOutside(const std::string& style) { return style == "I"sv || style == "O"sv; }

// Applies the side table of the line play: which side the defence is
// weaker on than the offence, looked at from its strong side.
template <class Draws>
void LineSideTable(Game& game, Draws& d, int defLeft, int defRight, int offLeft, int offRight) {
  CallWord& line = game.defense.LinePlay;
  const bool strongLeft = game.offense.StrongSide.Is("L");
  const int coin = d.Roll(2);
  const auto right = [&](int sign) {
    const int x = d.Roll(3);
    if (defRight < offRight + sign * x) line = "RIGHT"_word;
  };
  const auto left = [&](int sign) {
    const int x = d.Roll(3);
    if (defLeft < offLeft + sign * x) line = "LEFT"_word;
  };
  if (strongLeft) {
    if (coin == 1) {
      right(-1);
      left(+1);
    } else {
      left(+1);
      right(-1);
    }
  } else {
    if (coin == 1) {
      right(+1);
      left(-1);
    } else {
      left(-1);
      right(+1);
    }
  }
}

// The line play's draws after the backs': the slant's kinds eight, the
// offence's call two, the alignment one, the surprise four and the back
// looked at two; the first roll one more.
constexpr int kLinePlayDrawsBesideBacks = 18;

template <class Draws>
void LinePlay(Game& game, Draws& d, const DefenseCallValues& call, int backs) {
  DefensiveCall& def = game.defense;
  const int slant = game.Defense().plan.LineSlantOption[call.PlanCell];
  // Nothing the line play does moves the offence's formation or its men.
  const PlaySide& offense = game.Offense();
  const FormationLineup& lineup = offense.offenseLineups[OffenseFormation(game)];

  def.LinePlay = "NORMAL"_word;
  bool slanting = slant >= d.Roll(4);
  // The backs' three draws each can only start a slant the plan allows and
  // the first roll did not; otherwise they are passed over unread.
  if (slanting || slant == 0) {
    calls::SkipOf(d, static_cast<std::size_t>(kBackSlantDraws * std::max(backs, 0)));
  } else {
    for (int slot = 1; slot <= backs; ++slot) {
      const PlayerBlock& b = Block(offense, lineup[slot]);
      const bool coin = d.Roll(3) == 1;
      const bool busy = d.Roll(200) < b.realSeason.rushingAttempts;
      const bool slants = slant >= d.Roll(4);
      if (coin && busy && IsInsideOrOutside(b.player.rushingStyle) && slants) slanting = true;
    }
  }
  if (slant == 0) slanting = false;
  if (def.DefenseFormation < 1) def.DefenseFormation = call.BaseFormation;
  if (!slanting) return;

  const FormationRatings& offRatings = offense.formationRatings;
  const FormationRatings& defRatings = game.Defense().formationRatings;
  const int of = OffenseFormation(game);
  const int df = std::clamp(def.DefenseFormation, 1, kDefenseFormationCount);
  const int offInside = offRatings.FormationRunBlockMiddle[of];
  const int defInside = defRatings.FormationRunDefenseMiddle[df];

  const int k = d.Roll(3);
  if (k <= 2) {
    if (defInside < offInside) def.LinePlay = "INSIDE"_word;
  } else if (d.Roll(2) == 1) {
    LineSideTable(game, d, defRatings.FormationRunDefenseLeft[df], defRatings.FormationRunDefenseRight[df],
                  offRatings.FormationRunBlockLeft[of], offRatings.FormationRunBlockRight[of]);
    if (d.Roll(3) == 1 && (def.LinePlay.Is("LEFT") || def.LinePlay.Is("RIGHT"))) def.LinePlay = "OUTSIDE"_word;
    const bool coin = d.Roll(3) == 1;
    const int margin = d.Roll(7);
    if (coin && defInside + margin < offInside) def.LinePlay = "INSIDE"_word;
  }

  {
    const bool coin = d.Roll(3) == 1;
    const bool outside = d.Roll(3) == 1;
    if (coin) {
      const CallWord& direction = game.offense.PlayDirection;
      if (direction.Is("L") || direction.Is("R")) {
        def.LinePlay = direction.Is("L"_word) ? "RIGHT"_word : "LEFT"_word;
        if (outside) def.LinePlay = "OUTSIDE"_word;
      }
      const CallWord& play = game.offense.OffensivePlayCall;
      if (play.Is("DIVE") || play.Is("DRAW") || play.Is("TRAP")) def.LinePlay = "INSIDE"_word;
    }
  }

  if (d.Roll(10) < 9 && game.offense.OffenseAlignment == 4) {
    if (game.offense.StrongSide.Is("L")) def.LinePlay = "RIGHT"_word;
    if (game.offense.StrongSide.Is("R")) def.LinePlay = "LEFT"_word;
  }

  if (d.Roll(10) == 1) {
    def.LinePlay = "INSIDE"_word;
    if (d.Roll(2) == 1) {
      def.LinePlay = "OUTSIDE"_word;
      if (d.Roll(3) == 1) {
        def.LinePlay = "LEFT"_word;
        if (d.Roll(2) == 1) def.LinePlay = "RIGHT"_word;
      }
    }
  }

  if (backs > 0) {
    const PlayerBlock& b = Block(offense, lineup[d.Roll(static_cast<std::int16_t>(backs))]);
    const double perGame = b.realSeason.rushingAttempts / (b.realSeason.games + 0.1);
    if (perGame > 15 * d.Real()) {
      if (b.player.rushingStyle == "I"sv) def.LinePlay = "INSIDE"_word;
      if (b.player.rushingStyle == "O"sv) def.LinePlay = "OUTSIDE"_word;
    }
  }
}

}  // namespace

// The line play draws one after another, nothing else drawing between: it
// reads its draws where they lie in the batch.
void ChooseLinePlay(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  const int backs = Backs(game);
  const auto most = static_cast<std::size_t>(kLinePlayDrawsBesideBacks + kBackSlantDraws * std::max(backs, 0));
  clock_draws::Run(env.draws, most, [&](auto& run) { LinePlay(game, run, call, backs); });
}

namespace {

// One look at the player in a slot: whether his load or his carries make
// him the man to key on. Every test draws its own numbers, sixteen in all;
// an empty place, or a man the first test keys, reads none after it.
constexpr int kWorthKeyingDraws = 16;

template <class Draws>
bool WorthKeying(const Game& game, const PlaySide& offense, Draws& d, int player) {
  const PlayerBlock& b = Block(offense, player);
  const PlayerStatLine& real = b.realSeason;
  const PlayerStatLine& replay = b.replaySeason;
  const double a1 = real.rushingAttempts / (real.games + 1.0);
  const double a2 = replay.rushingAttempts / (replay.games + 1.0);
  const double y = real.rushingYards / (real.rushingAttempts + 1.0);
  const int g = ThisGame(offense, player).rushingAttempts;
  const int q = game.situation.Quarter;
  const double f = Workload(offense, player);

  if (f >= 0.35 * d.Real()) {
    for (int k = 1; k < kWorthKeyingDraws; ++k) static_cast<void>(d.Real());
    return true;
  }
  bool keyed = false;
  {
    const double r1 = d.Real();
    const double r2 = d.Real();
    if (f >= 0.15 * r1 && y > 4 + 1.5 * r2) keyed = true;
  }
  if (g >= q * (d.Roll(3) + 2) + 1) keyed = true;
  if (a1 >= d.Roll(9) + 6) keyed = true;
  if (a2 >= d.Roll(9) + 6) keyed = true;
  {
    const double r1 = d.Real();
    const double r2 = d.Real();
    if (a1 >= 3 + 5 * r1 && y > 4 + 1.5 * r2) keyed = true;
  }
  {
    const bool coin = d.Roll(3) == 1;
    const bool games = g >= q * (d.Roll(2) + 2) + 1;
    const bool real = a1 >= d.Roll(7) + 6;
    const bool replayed = a2 >= d.Roll(7) + 6;
    if (coin && (games || real || replayed)) keyed = true;
  }
  {
    const bool coin = d.Roll(10) == 1;
    const bool games = g >= q * (d.Roll(2) + 1) + 1;
    const bool real = a1 >= d.Roll(4) + 4;
    const bool replayed = a2 >= d.Roll(4) + 4;
    if (coin && (games || real || replayed)) keyed = true;
  }
  return keyed;
}

// One round of the key search: a slot, the look at its man and the chance
// that ends the search, true when it ends the search without a key. Its
// draws, at most 22, lie one after another.
constexpr std::size_t kKeyRoundMostDraws = 5 + kWorthKeyingDraws + 1;

template <class Draws>
bool KeyRound(Game& game, Draws& d, const PlaySide& offense, const FormationLineup& lineup, int backs, double firstLoad,
              double secondLoad) {
  DefensiveCall& def = game.defense;
  int slot = d.Roll(6);
  if (backs > 0) {
    if (d.Roll(2) == 1) slot = d.Roll(static_cast<std::int16_t>(backs));
    if (secondLoad >= 0.25 * d.Real()) slot = 2;
    if (firstLoad >= 0.25 * d.Real()) slot = 1;
  }
  const int player = lineup[slot];
  // An empty place passes over the look's draws.
  bool worth = false;
  if (player == 0) {
    calls::SkipOf(d, kWorthKeyingDraws);
  } else {
    worth = WorthKeying(game, offense, d, player);
  }
  if (worth) def.DoubledReceiver = player;
  if (d.Roll(100) == 1) {
    def.DoubledReceiver = 0;
    return true;
  }
  return false;
}

}  // namespace

void ChooseKeyedPlayer(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  constexpr int kMostRounds = 1000;
  FormulaDraws& d = env.draws;
  DefensiveCall& def = game.defense;
  if (!def.DefensivePlayCall.Is("RUN") && !def.DefensivePlayCall.Is("KEY")) return;

  def.DoubledReceiver = 0;
  const int backs = Backs(game);
  // The search moves nothing it reads: the lineup and the first two backs'
  // loads are read once, not every round.
  const PlaySide& offense = game.Offense();
  const FormationLineup& lineup = offense.offenseLineups[OffenseFormation(game)];
  const double firstLoad = Workload(offense, lineup[1]);
  const double secondLoad = Workload(offense, lineup[2]);
  // Each round reads its draws where they lie in the batch, nothing else
  // drawing between them.
  for (int round = 0; round < kMostRounds && def.DoubledReceiver == 0; ++round) {
    const bool ended = clock_draws::Run(
        d, kKeyRoundMostDraws,
        [&](auto& run) { return KeyRound(game, run, offense, lineup, backs, firstLoad, secondLoad); });
    if (ended) break;
  }
  const int key = def.DoubledReceiver;
  if (key == 0) return;

  const int option = game.Defense().plan.KeyRunnersOption[call.PlanCell];
  const GameSituation& s = game.situation;
  bool drop = option == 0;
  {
    const bool unsure = d.Roll(100) >= option;
    const bool light = Workload(offense, key) < 0.45 * d.Real();
    if (def.DefensivePlayCall.Is("RUN") && unsure && light) drop = true;
  }
  if (IsSplitWideBack(game.offense, key)) drop = true;
  if (key == lineup[kQuarterbackSlot]) {
    const PlayerStatLine& real = Block(offense, key).realSeason;
    if (real.rushingAttempts / (real.games + 1.0) < 5) drop = true;
  }
  if (d.Roll(3) == 1 && s.YardsToGo > 9 && s.Quarter < 4) drop = true;
  if (drop) def.DoubledReceiver = 0;
}

namespace {

class Doubling {
 public:
  Doubling(Game& game, FormulaDraws& draws, DefenseCallValues& call)
      : g_(game),
        d_(draws),
        call_(call),
        def_(game.defense),
        s_(game.situation),
        off_(game.Offense()),
        labels_(calls::kOffenseSlotLabels[static_cast<std::size_t>(OffenseLabelFormation(game))]),
        wideEnds_(AnySplitWide(game.offense.TeWideFlags)),
        wideBacks_(AnySplitWide(game.offense.RbWideFlags)) {}

  void Run() {
    calls::ClearSlots(def_.DoubledReceivers);
    call_.DoubledReceiverCount = 0;
    const int option = g_.Defense().plan.DoubleReceiversOption[call_.PlanCell];
    if (option == 0) return;

    // Both looks take a fixed count of draws, whatever their tests find:
    // each look's are taken at once and read in their order, where they lie
    // in the batch when it holds them all. Nothing draws while a look reads
    // its own.
    std::array<double, kFirstLookDraws * kReceiverSlotCount + 3> firstCopy;
    const double* const first = Take(firstCopy);
    // Both looks read the same figures of each slot's man. One man found
    // settles a look: the later slots' draws are taken and not read, and the
    // second look runs only when the first has read every slot's man.
    std::array<Receiver, kReceiverSlotCount + 1> men;
    bool found = false;
    const FormationLineup& lineup = off_.offenseLineups[OffenseFormation(g_)];
    for (int slot = 1; !found && slot <= kReceiverSlotCount; ++slot) {
      Receiver& man = men[static_cast<std::size_t>(slot)];
      man = ReceiverOf(lineup[slot]);
      found = FirstLook(slot, man, first + kFirstLookDraws * (slot - 1));
    }
    {
      const double* tail = first + kFirstLookDraws * kReceiverSlotCount;
      const bool coin = RollOf(tail[0], 2) == 1;
      const bool second = RollOf(tail[1], 5) == 1;
      const bool skip = RollOf(tail[2], 100) >= option;
      if (found && coin && second && skip) return;
    }
    if (!def_.DefensivePlayCall.Is("RUN") && !def_.DefensivePlayCall.Is("GOALLINE")) {
      std::array<double, kSecondLookDraws * kReceiverSlotCount> secondCopy;
      const double* const second = Take(secondCopy);
      for (int slot = 1; !found && slot <= kReceiverSlotCount; ++slot)
        found = SecondLook(slot, men[static_cast<std::size_t>(slot)], second + kSecondLookDraws * (slot - 1));
    }
    if (!found) return;

    const bool coin = d_.Roll(2) == 1;
    if (!def_.CoverageKind.Is("MAN") || !(coin || def_.DefensivePlayCall.Is("PASS"))) return;
    DoubleUp();
  }

 private:
  // Few snaps split a back or a tight end wide: the doubling asks whether a
  // man is split so up to thirty times a call, and first whether any is.
  template <class Flags>
  static bool AnySplitWide(const Flags& flags) {
    return flags[1] == 1 || flags[2] == 1;
  }
  bool WideTightEnd(int player) const { return wideEnds_ && IsSplitWideTightEnd(g_.offense, player); }
  bool WideBack(int player) const { return wideBacks_ && IsSplitWideBack(g_.offense, player); }

  SlotLabel Label(int slot) const { return labels_[static_cast<std::size_t>(slot)]; }

  // The looks read some ten men a call.
  const PlayerBlock& Man(int player) const { return ManOrNone(off_.players, player); }

  // The next reals, as many as `copy` holds, taken at once: read where they
  // lie in the batch, which stays as it is until the next draw, or copied
  // into `copy` when the batch holds fewer or the draws are not the game's.
  // The second look takes 115 reals and its tests read few of them: a copy
  // of them all was a good part of the doubling's own work.
  // Reals in place are the thread's own, so they are passed over as such:
  // the draws' second test of their kind, beside the first, left GCC sure
  // that the looks after it never run, and it laid them all out as cold code.
  template <std::size_t N>
  const double* Take(std::array<double, N>& copy) {
    if (const double* at = d_.InPlace(N)) {
      SkipReals(N);
      return at;
    }
    d_.Reals(copy.data(), N);
    return copy.data();
  }

  // A look's draws for one slot: two tests of three and the split end's two;
  // the second look's four tests of three, the split end's two, and its last
  // test's nine (a coin, then its three terms').
  static constexpr int kFirstLookDraws = 8;
  static constexpr int kSecondLookDraws = 23;

  // A tight end split wide is rare, and its flags' tests go the same way
  // snap after snap, where a slot's label changes from slot to slot: they
  // are asked first.
  bool WideTightEndTest(int slot, int player, const double* r, int rating, double ypc) const {
    return WideTightEnd(player) && Label(slot) == SlotLabel::TightEnd &&
           rating >= RollOf(r[0], 7) + 7 && ypc >= 10 + 4 * r[1];
  }

  // A test of rating, yards a catch and catches, drawn in that order.
  static bool Test(const double* r, int rating, double ypc, int catches, std::int16_t ratingRoll, int ratingAdd,
                   double yardsBase, double yardsSpread, int catchesAdd) {
    return rating >= RollOf(r[0], ratingRoll) + ratingAdd && ypc > yardsBase + yardsSpread * r[1] &&
           catches >= RollOf(r[2], 20) + catchesAdd;
  }

  // What the looks' tests read of the man in a slot (player 0: none).
  // Without initialisers, so that the looks' table of men is not cleared
  // before it is filled; an empty place is the zeros of `Receiver{}`.
  struct Receiver {
    int player;
    int cr;
    double ypc;
    int catches;
  };

  // A place outside the roster's reads as an empty one: the empty value's
  // catching rating is none, below both looks' bars, so one test of the
  // place serves both the empty place and the man's block.
  Receiver ReceiverOf(int player) const {
    if (static_cast<unsigned>(player - 1) >= static_cast<unsigned>(kMaxPlayerSlot)) return {};
    const PlayerBlock& b = off_.players[player];
    return {player, b.ratings.receivingRating, YardsPerCatch(b.realSeason), b.realSeason.receptions};
  }

  // The draws are all taken: a test that cannot change the answer is not
  // worked out.
  // The lowest catching rating each look's tests can pass: below it a man
  // is passed over without working out a roll.
  static constexpr int kFirstLookLowestBar = 6;
  static constexpr int kSecondLookLowestBar = 3;

  // An empty place's rating of none is below each bar: the bar alone passes
  // it over.
  static_assert(kFirstLookLowestBar > 0 && kSecondLookLowestBar > 0);

  bool FirstLook(int slot, const Receiver& man, const double* r) const {
    if (man.cr < kFirstLookLowestBar) return false;
    const int cr = man.cr;
    const double ypc = man.ypc;
    const int catches = man.catches;
    return Test(r, cr, ypc, catches, 4, 7, 10, 5, 30) || Test(r + 3, cr, ypc, catches, 5, 5, 15, 5, 30) ||
           WideTightEndTest(slot, man.player, r + 6, cr, ypc);
  }

  bool SecondLook(int slot, const Receiver& man, const double* r) const {
    if (man.cr < kSecondLookLowestBar) return false;
    const int cr = man.cr;
    const double ypc = man.ypc;
    const int catches = man.catches;
    if (Test(r, cr, ypc, catches, 4, 4, 8, 4, 20) || Test(r + 3, cr, ypc, catches, 4, 7, 7, 3, 20) ||
        Test(r + 6, cr, ypc, catches, 2, 2, 13, 4, 10) || Test(r + 9, cr, ypc, catches, 5, 5, 11, 4, 10) ||
        WideTightEndTest(slot, man.player, r + 12, cr, ypc))
      return true;
    const double* last = r + 14;
    if (RollOf(last[0], 3) != 1) return false;
    const bool a = catches >= RollOf(last[1], 30) + 20 && cr >= RollOf(last[2], 4) + 3;
    const bool bHolds =
        ypc > 10 + 5 * last[3] && catches >= RollOf(last[4], 20) + 10 && cr >= RollOf(last[5], 3) + 3;
    const bool cHolds =
        ypc > 15 + 5 * last[6] && catches >= RollOf(last[7], 10) + 10 && cr >= RollOf(last[8], 2) + 3;
    return a || bHolds || cHolds;
  }

  bool AlreadyDoubled(int player) const {
    for (int k = 1; k <= kReceiverSlotCount; ++k)
      if (def_.DoubledReceivers[k] == player) return true;
    return false;
  }

  void Double(int slot, int player) {
    def_.DoubledReceivers[slot] = player;
    ++call_.DoubledReceiverCount;
  }

  static constexpr int kMostDoubleUpRounds = 4;

  // A look at a man takes at most 28 draws.
  static constexpr std::size_t kExamineDraws = 28;

  // The doubles' draws, from the count of free men to the last round's
  // chance of a change of mind, lie one after another with nothing else
  // drawing between: they are read where they lie in the batch. The count
  // takes two, and each round at most the slot's, a coin and the slot again,
  // a look at a man and the last roll.
  static constexpr std::size_t kDoubleUpRoundDraws = 3 + kExamineDraws + 1;
  static constexpr std::size_t kDoubleUpMostDraws = 2 + kMostDoubleUpRounds * kDoubleUpRoundDraws;

  // The pairing may draw, to classify a receiver: the doubles' own draws
  // come after it.
  void DoubleUp() {
    AssignPassCoverageAndCountDoubles(g_, d_);
    clock_draws::Run(d_, kDoubleUpMostDraws, [&](auto& run) { DoubleUp(run); });
  }

  template <class Draws>
  void DoubleUp(Draws& d) {
    int free = g_.coverage.FreeDefensiveBacks;
    call_.DoubledReceiverCount = 0;
    const int marked = call_.MarkedReceiver;
    if (!(marked == 0 && free == 0)) {
      free = std::min(free, 2);
      if (d.Roll(10) < 9 && free == 2) free = 1;
      if (d.Roll(10) >= g_.Defense().plan.DoubleTwoReceiversOption[call_.PlanCell]) free = 1;
    }
    // The pairing has put the offence's formation right: nothing after it
    // moves the formation or its men.
    const FormationLineup& lineup = off_.offenseLineups[OffenseFormation(g_)];
    int previous = 0;
    for (int round = 1; call_.DoubledReceiverCount < free; ++round) {
      int slot = d.Roll(kReceiverSlotCount);
      if (round > 1) {
        const bool coin = d.Roll(2) == 1;
        if (WideTightEnd(previous) && coin && Label(slot) != SlotLabel::TightEnd)
          slot = d.Roll(kReceiverSlotCount);
      }
      int player = lineup[slot];
      if (marked > 0 && call_.DoubledReceiverCount == 0) {
        for (int k = 1; k <= kReceiverSlotCount; ++k)
          if (lineup[k] == marked) slot = k;
        player = marked;
        Double(slot, marked);
      }
      previous = player;
      if (player != 0 && !AlreadyDoubled(player)) Examine(d, slot, player);

      if (d.Roll(100) == 1 || (round >= kMostDoubleUpRounds && call_.DoubledReceiverCount < free)) {
        calls::ClearSlots(def_.DoubledReceivers);
        call_.DoubledReceiverCount = 0;
        return;
      }
    }
  }

  // Whether the man in a slot plays as a wide receiver: a back or a tight
  // end split wide does. Only the last test asks, after its coin.
  bool PlaysWide(int slot, bool wideBack, bool wideEnd) const {
    const SlotLabel label = Label(slot);
    return label == SlotLabel::WideReceiver || (wideBack && label == SlotLabel::RunningBack) ||
           (wideEnd && label == SlotLabel::TightEnd);
  }

  // The pass-over tests first, then every doubling test that holds.
  template <class Draws>
  void Examine(Draws& d, int slot, int player) {
    const PlayerBlock& b = Man(player);
    const int cr = b.ratings.receivingRating;
    const int down = s_.Down;
    const int g = s_.YardsToGo;
    const int q = s_.Quarter;
    const bool wideBack = WideBack(player);
    const bool wideEnd = WideTightEnd(player);
    double a = b.realSeason.receivingYards / (b.realSeason.receptions + 0.01);
    if (wideBack) a += 2;
    if (wideEnd) a += 1;

    if (const bool beyond = g > a + 1 + 3 * d.Real(); down > 2 && beyond) return;
    if (const bool beyond = g > a + 1 + 3 * d.Real(); g > 10 && beyond) return;
    {
      const int two = d.Roll(2);
      const int low = two + d.Roll(4);
      const bool shortCatches = 8 + 3 * d.Real() > a;
      const bool always = d.Roll(10) < 10;
      if (low >= cr && shortCatches && always) return;
    }
    {
      const bool shortCatches = 7 + 3 * d.Real() > a;
      const bool always = d.Roll(10) < 10;
      if (cr < 6 && shortCatches && always) return;
    }

    {
      const int need = d.Roll(4) + 6;
      const bool far = a > 10 + 4 * d.Real();
      if (cr >= need && far) Double(slot, player);
    }
    {
      const int need = d.Roll(4) + 8;
      const bool far = a > 8 + 4 * d.Real();
      if (cr >= need && far) Double(slot, player);
    }
    // Every test after the coin needs it; without it their fifteen draws are
    // passed over.
    if (d.Roll(2) != 1) {
      for (int k = 0; k < 15; ++k) static_cast<void>(d.Real());
      return;
    }
    {
      const int need = d.Roll(4) + 8;
      const bool far = a > 10 + 4 * d.Real();
      const bool luck = d.Roll(10) == 1;
      if (cr >= need && (far || g < 8 || luck)) Double(slot, player);
    }
    {
      const int need = d.Roll(4) + 4;
      const bool busy = ThisGame(off_, player).receptions >= q * d.Roll(3) + 1;
      const bool far = a > 8 + 3 * d.Real();
      if (cr >= need && busy && a > g && far) Double(slot, player);
    }
    {
      const bool shortField = d.Roll(5) + 18 >= down * g;
      const int need = d.Roll(7) + 3;
      const bool far = a >= 8 + 4 * d.Real();
      if (shortField && cr >= need && far) Double(slot, player);
    }
    {
      const int need = d.Roll(6);
      const bool far = a >= 14 + 10 * d.Real();
      if (cr >= need && far) Double(slot, player);
    }
    {
      const bool luck = d.Roll(10) == 1;
      const bool rare = d.Roll(20) == 1;
      const int need = d.Roll(4) + 2;
      const bool far = a > 9 + 3 * d.Real();
      if (luck && PlaysWide(slot, wideBack, wideEnd) && (rare || cr >= need || far)) Double(slot, player);
    }
  }

  Game& g_;
  FormulaDraws& d_;
  DefenseCallValues& call_;
  DefensiveCall& def_;
  const GameSituation& s_;
  const PlaySide& off_;
  // The offence's slot labels: the looks ask a slot's label up to ten times
  // a call, and nothing the doubling does moves the offence's formation.
  const std::array<SlotLabel, kFormationSlotCount + 1>& labels_;
  // Whether the offence split any tight end, or any back, wide: nothing the
  // doubling does moves its call.
  const bool wideEnds_;
  const bool wideBacks_;
};

void ClearDoubles(DefensiveCall& def) {
  calls::ClearSlots(def.DoubledReceivers);
}

bool AnyDoubled(const DefensiveCall& def) {
  for (int k = 1; k <= kReceiverSlotCount; ++k)
    if (def.DoubledReceivers[k] != 0) return true;
  return false;
}

}  // namespace

void ChooseDoubledReceivers(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  Doubling(game, env.draws, call).Run();
}

void CleanUpKeysAndDoubles(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  FormulaDraws& d = env.draws;
  DefensiveCall& def = game.defense;
  const GameSituation& s = game.situation;
  const int down = s.Down;
  const int g = s.YardsToGo;
  const int q = s.Quarter;
  const int m = call.ScoreMargin;
  const int t = call.TimeLeftAfterRunoff;
  const CallWord& type = def.DefensivePlayCall;

  if (type.Is("RUN") || type.Is("GOALLINE")) ClearDoubles(def);
  // Most snaps carry no key: the tests that drop one are asked only of a key.
  if (def.DoubledReceiver != 0) {
    if (type.Is("PASS") || type.Is("PREVENT")) def.DoubledReceiver = 0;
    if ((down > 2 && g > 2) || g > 10 || (m > 21 && q > 3)) def.DoubledReceiver = 0;
  }

  // The quarter goes the same way snap after snap, the margin's sign turns
  // with the ball: the quarter is asked first.
  if (q > 3 && m < -21) ClearDoubles(def);
  {
    const bool coin = d.Roll(2) == 1;
    if (q == 4 && m < -8 && t < 120 && coin) ClearDoubles(def);
  }
  if (q == 4 && std::abs(m) > 8 && t < 60) ClearDoubles(def);

  // Few snaps keep a key: its test is asked before the doubles' table.
  if (def.DoubledReceiver > 0 && AnyDoubled(def)) {
    bool keyStays = false;
    {
      const bool coin = d.Roll(2) == 1;
      const bool shortToGo = d.Roll(3) >= g;
      if (coin && shortToGo) keyStays = true;
    }
    if (g == 0) keyStays = true;
    if (d.Roll(4) == 1 && down == 1 && g < 11) keyStays = true;
    {
      const PlayerStatLine& real = Block(game.Offense(), OffensePlayerAt(game, 1)).realSeason;
      const bool coin = d.Roll(2) == 1;
      const bool busy = real.rushingAttempts / (real.games + 1.0) > d.Roll(10) + 10;
      const bool gains = real.rushingYards / (real.rushingAttempts + 1.0) > 3.5 + 2 * d.Real();
      const bool many = d.Roll(100) < real.rushingAttempts;
      if (Backs(game) == 1 && coin && (busy || (gains && many))) keyStays = true;
    }
    if (keyStays && call.MarkedReceiver == 0) {
      ClearDoubles(def);
    } else {
      def.DoubledReceiver = 0;
    }
  }

  if (def.DoubledReceiver == 0) return;
  const int labels = std::clamp(def.EffectiveDefenseFormation, 0, kDefenseFormationCount);
  if (kFormationTables.formationDBCount[labels] > 4) def.DoubledReceiver = 0;
}

}  // namespace fb
