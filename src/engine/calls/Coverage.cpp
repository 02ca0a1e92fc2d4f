#include "engine/calls/Coverage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/CallReads.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {

using calls::DefenseFormation;
using calls::ManOrNone;
using calls::OffenseFormation;
using calls::OffenseLabelFormation;
using calls::YardsPerCatch;

// An empty place reads as a player with no figures.
const PlayerBlock& Block(const PlaySide& side, int player) { return ManOrNone(side.players, player); }

bool IsSplitWideTightEnd(const OffensiveCall& call, int player) {
  if (player == 0) return false;
  for (int i = 1; i <= 2; ++i)
    if (call.TeWideFlags[i] == 1 && call.TeWidePlayers[i] == player) return true;
  return false;
}

// The man chance moves by a tenth and is kept whole, halves to even.
void Scale(double& chance, bool holds, double factor) {
  if (holds) chance = std::nearbyint(chance * factor);
}

// The man chance's draws, one a test, and the roll against it.
constexpr int kManChanceMostDraws = 7;

template <class Draws>
double ManChance(Game& game, Draws& d, int cell) {
  constexpr std::array<double, 5> kByOption{0, 25, 75, 85, 99};
  const auto roll = [&d](std::int16_t n) { return d.Roll(n); };
  const int option = std::clamp<int>(game.Defense().plan.ManCoverageOption[cell], 0, 4);
  double c = kByOption[static_cast<std::size_t>(option)];
  const int down = game.situation.Down;
  const int g = game.situation.YardsToGo;
  if (down <= 1) {
    Scale(c, roll(4) >= g, 1.1);
    Scale(c, roll(2) >= g, 1.1);
    Scale(c, g >= roll(5) + 10, 0.9);
    Scale(c, g >= roll(5) + 15, 0.9);
  } else if (down == 2) {
    Scale(c, roll(5) >= g, 1.1);
    Scale(c, roll(3) >= g, 1.1);
    for (int extra : {10, 15, 20}) Scale(c, g >= roll(5) + extra, 0.9);
  } else {
    Scale(c, roll(6) >= g, 1.1);
    Scale(c, roll(4) >= g, 1.1);
    for (int extra : {10, 15, 20, 25}) Scale(c, g >= roll(5) + extra, 0.9);
  }
  return c;
}

constexpr int kCatchGroup = 5;

constexpr int kMostOffenseBacks = [] {
  int most = 0;
  for (const int backs : kFormationTables.formationRBCount) most = std::max(most, backs);
  return most;
}();

// A side's catches today by its team's men (the side has a team), or as
// many of them as reach `enough` once they do: a count past that only tells
// the share test what it knows already.
[[gnu::noinline]] int WalkCatchesThisGame(const PlaySide& side, int enough) {
  const auto team = side.teamNumber;
  int total = 0;
  // Most of the roster has no catch today; a player block is large, so its
  // team is read only for those who have. Five men are tested at once: a
  // group without a catch costs one test.
  static_assert(kMaxPlayerSlot % kCatchGroup == 0);
  for (int first = 1; first <= kMaxPlayerSlot; first += kCatchGroup) {
    int any = 0;
#pragma GCC unroll 5
    for (int k = 0; k < kCatchGroup; ++k) any |= side.gameStats[first + k].receptions;
    if (any == 0) continue;
    for (int p = first; p < first + kCatchGroup; ++p) {
      const int catches = side.gameStats[p].receptions;
      if (catches != 0 && side.players[p].player.teamNumber == team) total += catches;
    }
    if (total >= enough) return total;
  }
  return total;
}

// The offence's catches today, as WalkCatchesThisGame counts them. In a run
// of the play box's loop the first call of the run counts them all and
// keeps the count, which the booking raises with each catch (PlayStats):
// the walk of the roster took some two hundred steps a call. The whole
// count stands for the walk's: below `enough` the two are the same, and at
// or past it the share test reads neither.
[[gnu::always_inline]] inline int CatchesThisGame(Game& game, int enough) {
  const PlaySide& side = game.Offense();
  if (side.teamNumber == 0) return 0;
  const int sideNumber = game.situation.OffenseSide;
  const LoopRunMark mark = game.LoopRunMarkOf(side.teamNumber);
  if (mark.run == 0 || sideNumber < 1 || sideNumber > 2) return WalkCatchesThisGame(side, enough);
  PerGameTables::CatchesToday& kept = game.tables.CatchesTodayCounted[sideNumber];
  if (!(kept.mark == mark)) kept = {mark, WalkCatchesThisGame(side, std::numeric_limits<int>::max())};
  return kept.count;
}

// What the share test reads of the slots' men: each one's catches today,
// the two draws his slot's test reads, and the team's count they are
// weighed against. The test's bar is half of that count or more, so when no
// man holds more than half of what his slot teammates hold between them (a
// part of the team's count) it fails every man: most snaps are settled so,
// without the roster's count or the test. The slots' loop tallies what the
// test reads as it reads the threats, and the test runs after it.
struct SlotCatches {
  explicit SlotCatches(int team) : team(team) {}

  // A man's catches today and his place, at his slot; a man standing in two
  // slots counts once among his teammates'.
  void Tally(int slot, int p, const PlayerBlock& b, int catches) {
    his[static_cast<std::size_t>(slot)] = catches;
    most = std::max(most, catches);
    if (catches == 0 || b.player.teamNumber != team) return;
    std::uint64_t& word = counted[static_cast<std::size_t>(p >> 6)];
    const std::uint64_t bit = std::uint64_t{1} << (p & 63);
    if ((word & bit) == 0) teammates += catches;
    word |= bit;
  }

  // Whether a man may pass: only then is the team's count taken. Without a
  // team the count is none, and the test never holds.
  bool Weighed() const { return team != 0 && 2 * most > teammates; }

  const int team;
  int most = 0;
  int teammates = 0;
  static_assert(kMaxPlayerSlot < 128);
  std::array<std::uint64_t, 2> counted{};
  // Filled for every slot, so without initialisers.
  std::array<int, kReceiverSlotCount + 1> his;
  std::array<double, kReceiverSlotCount + 1> manyDraw;
  std::array<double, kReceiverSlotCount + 1> shareDraw;
};

// The threat's bars: its own roll of two past 9, the tight end's of four
// past 7 and the split end's of seven past 7; each bar's yards test draws
// only when its rating test holds.
constexpr int kThreatBarDraws = 3;
constexpr int kLowestThreatBar = 8;

// Every test draws its own numbers, whatever the earlier tests found.
template <class Draws>
bool IsThreat(const Game& game, Draws& d, int slot, int player, const PlayerBlock& b) {
  const int rating = b.ratings.receivingRating;
  // A man below every bar is no threat and takes the bars' draws alone.
  if (rating < kLowestThreatBar) {
    for (int k = 0; k < kThreatBarDraws; ++k) static_cast<void>(d.Real());
    return false;
  }
  const double ypc = YardsPerCatch(b.realSeason);
  const int need = d.Roll(2) + 9;
  bool threat = rating >= need && ypc >= 10 + 4 * d.Real();
  const bool tightEnd = calls::OffenseSlotLabel(game, slot) == SlotLabel::TightEnd;
  const int needTe = d.Roll(4) + 7;
  const bool teHolds = rating >= needTe && ypc >= 10 + 4 * d.Real();
  const int needWide = d.Roll(7) + 7;
  const bool wideHolds = rating >= needWide && ypc >= 10 + 4 * d.Real();
  if (tightEnd && (teHolds || (IsSplitWideTightEnd(game.offense, player) && wideHolds))) threat = true;
  return threat;
}

}  // namespace

void ChooseCoverageKind(Game& game, GameEnvironment& env, DefenseCallValues& call) {
  FormulaDraws& d = env.draws;
  DefensiveCall& def = game.defense;
  // The kind is settled as a flag and written once: its text is the
  // defence's, and nothing below reads it.
  bool man = false;
  call.MarkedReceiver = 0;
  const PlaySide& offense = game.Offense();
  const int down = game.situation.Down;
  const int g = game.situation.YardsToGo;
  // Nothing below moves the offence's formation: its lineup is looked up once.
  const FormationLineup& lineup = offense.offenseLineups[OffenseFormation(game)];
  const int backs = kFormationTables.formationRBCount[OffenseLabelFormation(game)];
  // The man chance, the slots (at most ten draws each), the last roll and
  // one draw for each back take their draws one after another, and nothing
  // else draws between them.
  constexpr std::size_t kMostSlotDraws = 2 * kThreatBarDraws + 4;
  constexpr std::size_t kMostDraws = kManChanceMostDraws + kMostSlotDraws * kReceiverSlotCount + 1 + kMostOffenseBacks;
  clock_draws::Run(d, kMostDraws, [&](auto& run) {
    man = ManChance(game, run, call.PlanCell) >= run.Roll(100);
    // The last slot whose man either test marks: the threat test's and the
    // share test's marks go slot by slot, the later slot's over the earlier.
    int markedSlot = 0;
    SlotCatches catches(offense.teamNumber);
    // Kept a loop: its five copies, each read once a call, would cost more
    // to fetch than the loop's own tests.
#pragma GCC unroll 1
    for (int slot = 1; slot <= kReceiverSlotCount; ++slot) {
      const int p = lineup[slot];
      // A lineup holds the roster's places or none: one test of the place
      // serves the man's block and his line of today.
      const bool inRoster = p >= 1 && p <= kMaxPlayerSlot;
      const PlayerBlock& b = inRoster ? offense.players[p] : Block(offense, p);
      // A catch today means a man in the roster's range.
      catches.Tally(slot, p, b, (inRoster ? offense.gameStats[p] : ManOrNone(offense.gameStats, p)).receptions);
      const bool threat = IsThreat(game, run, slot, p, b);
      // The threat's draws hang on what it finds; the four after them do not.
      const double r0 = run.Real();
      const double r1 = run.Real();
      catches.manyDraw[static_cast<std::size_t>(slot)] = run.Real();
      catches.shareDraw[static_cast<std::size_t>(slot)] = run.Real();
      const bool coin = random_detail::RollOf(r0, 2) == 1;
      const int reach = random_detail::RollOf(r1, 3) + 1;
      if (threat && (g > 10 || (coin && g >= reach) || (down > 2 && g > 5))) {
        man = true;
        markedSlot = slot;
      }
    }
    // A man passes only with more than half the team's catches (the share
    // is half or more): once the count reaches twice the most any slot's
    // man holds, nobody can, and the roster's walk stops there.
    const int enough = 2 * catches.most;
    const int count = catches.Weighed() ? CatchesThisGame(game, enough) : enough;
    if (count < enough) {
      for (int slot = 1; slot <= kReceiverSlotCount; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        const bool manyCatches = random_detail::RollOf(catches.manyDraw[at], 5) + 1 < count;
        const double share = 0.5 + 0.3 * catches.shareDraw[at];
        if (manyCatches && static_cast<double>(catches.his[at]) / count > share) {
          man = true;
          markedSlot = std::max(markedSlot, slot);
        }
      }
    }
    if (markedSlot != 0) call.MarkedReceiver = lineup[markedSlot];
    if (run.Roll(10) < 9 && call.MarkedReceiver != 0) man = true;
    call.RunnerFlag = false;
    for (int slot = 1; slot <= backs; ++slot) {
      const int p = lineup[slot];
      if (ManOrNone(offense.lossFactors.RunWorkload, p) >= 0.4 * run.Real()) call.RunnerFlag = true;
    }
  });
  def.CoverageKind = man ? "MAN"_word : "ZONE"_word;
}

namespace {

// The offence's pass kinds by entry (screen, short, medium, long, bomb), the
// season's count and this game's.
struct PassKinds {
  std::array<std::int16_t, 12>& pairs;
  int Season(int kind) const { return pairs[static_cast<std::size_t>(2 * kind)]; }
  int Game(int kind) const { return pairs[static_cast<std::size_t>(2 * kind + 1)]; }
  int Both(int kind) const { return Season(kind) + Game(kind); }
};
constexpr int kScreen = 0;
constexpr int kShort = 1;
constexpr int kLong = 3;
constexpr int kBomb = 4;

template <class Draws>
bool VaryTest(Draws& d, int option) {
  return 9 * option >= d.Roll(100);
}

// The depth and the spread while their rules run: they set and test them
// some dozen times a call, and each is written to the call once, as its
// numbered word.
enum class Depth { Normal, Short, Deep };
enum class Spread { Normal, Out, In };

void SwapShortAndDeep(Depth& depth) {
  if (depth == Depth::Short) {
    depth = Depth::Deep;
  } else if (depth == Depth::Deep) {
    depth = Depth::Short;
  }
}

// The short share of the offence's passing history.
template <class Draws>
void DepthFromHistory(Depth& depth, Draws& d, double h) {
  if (h > 0.63) {
    depth = Depth::Short;
  } else if (h > 0.57) {
    if (d.Roll(2) == 1) depth = Depth::Short;
  } else if (h > 0.51) {
    if (d.Roll(3) == 1) depth = Depth::Short;
  } else if (h > 0.45) {
  } else if (h > 0.39) {
    if (d.Roll(9) == 1) depth = Depth::Deep;
  } else if (h > 0.33) {
    if (d.Roll(6) == 1) depth = Depth::Deep;
  } else if (h > 0.27) {
    if (d.Roll(3) == 1) depth = Depth::Deep;
  } else {
    depth = Depth::Deep;
  }
}

template <class Draws>
void VariedDepth(Game& game, Draws& d, const DefenseCallValues& call, const PassKinds& kinds, Depth& depth) {
  const GameSituation& s = game.situation;
  const int down = s.Down;
  const int g = s.YardsToGo;
  const int b = s.BallSpot;
  const int m = call.ScoreMargin;
  const int t = call.TimeLeftAfterRunoff;
  const int secondsLeft = game.flow.CoachSituation.SecondsLeftInGame;

  depth = d.Roll(100) <= 25 ? Depth::Deep : Depth::Short;

  const bool windCoin = d.Roll(5) == 1;
  const bool windy = game.weather.WindSpeed >= d.Roll(7) + 3;
  const bool outOfOwnEnd = b > d.Roll(20) + 30;
  if (windCoin && windy && outOfOwnEnd && game.weather.WindDirection == '+') SwapShortAndDeep(depth);

  const PlaySide& offense = game.Offense();
  const int passes = offense.misc.pair71[0] + offense.misc.pair71[1];
  if (passes > 100) {
    const double p = passes;
    DepthFromHistory(depth, d, (kinds.Both(kScreen) + kinds.Both(kShort)) / p);
    if (kinds.Both(kBomb) / p > 0.7 + 0.2 * d.Real()) depth = Depth::Deep;
    if (kinds.Both(kScreen) / p > 0.7 + 0.2 * d.Real()) depth = Depth::Short;
  }

  const bool longYardage = g >= d.Roll(6) + 11;
  if (depth == Depth::Short && longYardage) {
    depth = Depth::Deep;
  } else {
    const bool shortYardage = d.Roll(3) + 7 >= g;
    if (depth == Depth::Deep && shortYardage) depth = Depth::Short;
  }
  if (down > 2 && g > 8 && depth == Depth::Short) depth = Depth::Normal;
  if (d.Roll(3) + 3 >= g) depth = Depth::Short;
  {
    const bool farToGo = g > d.Roll(5) + 12;
    const bool coin = d.Roll(3) == 1;
    if (farToGo && coin) depth = Depth::Deep;
  }
  if (d.Roll(3) + 8 >= g && depth == Depth::Deep) depth = Depth::Short;
  if (m < 0 && secondsLeft < 120) {
    depth = Depth::Short;
    if (g > 10) depth = Depth::Normal;
  }
  if (b < d.Roll(10) + 10 && depth == Depth::Deep) depth = Depth::Short;
  if (depth == Depth::Short && t < 120 && (s.Quarter == 2 || (m < 0 && b > 20))) depth = Depth::Normal;
}

// The deep ladder of a half's or a game's last seconds.
void DeepLadder(CallWord& depth, int t, int b) {
  if (t < 30 && b > 19) depth = "DEEP"_word;
  if (t < 45 && b > 39) depth = "DEEP"_word;
  if (t < 60 && b > 59) depth = "DEEP"_word;
  if (b > 79) depth = "DEEP"_word;
}

// The most draws the depth and spread take: the vary tests seven and the
// history's two beside the count's roll, the varied depth fourteen, the
// spread four and the near-goal roll one.
constexpr std::size_t kDepthAndSpreadMostDraws = 10 + 14 + 4 + 1;

template <class Draws>
void DepthAndSpread(Game& game, Draws& d, const DefenseCallValues& call) {
  constexpr std::int16_t kSeasonKindCap = 2000;
  constexpr std::int16_t kGameKindCap = 150;
  DefensiveCall& def = game.defense;
  const GameSituation& s = game.situation;
  const int cell = call.PlanCell;
  const int vary = game.Defense().plan.VaryCoverDepthOption[cell];

  Depth depth = Depth::Normal;
  bool varied = VaryTest(d, vary);

  PlaySide& offense = game.Offense();
  PassKinds kinds{offense.misc.pairs103};
  const int passesThisGame = offense.misc.pair71[1];
  if (passesThisGame >= d.Roll(7) + 7) {
    for (int kind = kScreen; kind <= kBomb; ++kind) {
      auto& season = kinds.pairs[static_cast<std::size_t>(2 * kind)];
      auto& thisGame = kinds.pairs[static_cast<std::size_t>(2 * kind + 1)];
      season = std::min(season, kSeasonKindCap);
      thisGame = std::min(thisGame, kGameKindCap);
    }
    const double p = passesThisGame;
    if ((kinds.Game(kScreen) + kinds.Game(kShort)) / p >= 0.75 + 0.15 * d.Real())
      for (int i = 0; i < 3; ++i) varied = VaryTest(d, vary) || varied;
    if ((kinds.Game(kLong) + kinds.Game(kBomb)) / p >= 0.25 + 0.15 * d.Real())
      for (int i = 0; i < 3; ++i) varied = VaryTest(d, vary) || varied;
  }
  if (varied) VariedDepth(game, d, call, kinds, depth);

  Spread spread = Spread::Normal;
  {
    const int h = game.flow.CoachSituation.SecondsLeftInHalf;
    const bool late = h < d.Roll(120) + 60;
    if (late && h > 15 && d.Roll(3) == 1) {
      if (call.ScoreMargin > 0) spread = Spread::Out;
      if (call.ScoreMargin < 0) spread = Spread::In;
      if (d.Roll(4) == 1) spread = Spread::Out;
      if (d.Roll(2) == 1) spread = Spread::In;
    }
  }

  if (s.Down * s.YardsToGo > 35 && depth == Depth::Short) depth = Depth::Deep;
  if (d.Roll(5) + 5 >= s.BallSpot) depth = Depth::Short;
  if (def.DefensivePlayCall.Is("GOALLINE")) depth = Depth::Short;
  if (def.DefensivePlayCall.Is("PREVENT")) {
    depth = Depth::Deep;
    def.CoverageKind = "ZONE"_word;
  }
  def.CoverageDepth = depth == Depth::Short ? "SHORT"_word : depth == Depth::Deep ? "DEEP"_word : "NORMAL"_word;
  def.CoverageSpread = spread == Spread::Out ? "OUT"_word : spread == Spread::In ? "IN"_word : "NORMAL"_word;
}

// The ladders' draws: two coins, their rolls and the late roll of each of
// the two tests that ask it.
constexpr std::size_t kDepthLaddersMostDraws = 7;

template <class Draws>
void DepthLadders(Game& game, Draws& d, const DefenseCallValues& call) {
  DefensiveCall& def = game.defense;
  const GameSituation& s = game.situation;
  const int b = s.BallSpot;
  const int g = s.YardsToGo;
  const int t = call.TimeLeftAfterRunoff;
  CallWord& depth = def.CoverageDepth;

  {
    const bool coin = d.Roll(2) == 1;
    if (coin && b < d.Roll(10) + 3) depth = "SHORT"_word;
  }
  {
    const bool coin = d.Roll(2) == 1;
    const bool nearGoal = b < d.Roll(50) + 10;
    const bool shortToGo = d.Roll(2) >= g;
    if (coin && nearGoal && shortToGo && s.Down > 2) depth = "SHORT"_word;
  }
  const auto tightLate = [&] {
    const bool late = t <= d.Roll(30) + 60;
    return (depth.Is("SHORT") || depth.Is("TIGHT")) && late;
  };
  if (tightLate() && s.Quarter == 2 && b > 19) {
    depth = "NORMAL"_word;
    DeepLadder(depth, t, b);
  }
  if (tightLate() && s.Quarter == 4 && call.ScoreMargin > 0 && b > 19) {
    if (def.DefensivePlayCall.Is("RUN")) def.DefensivePlayCall = "BASIC"_word;
    depth = "NORMAL"_word;
    DeepLadder(depth, t, b);
  }
}

}  // namespace

// Each reads its draws where they lie in the batch, one after another with
// nothing else drawing between.
void ChooseCoverageDepthAndSpread(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  clock_draws::Run(env.draws, kDepthAndSpreadMostDraws, [&](auto& run) { DepthAndSpread(game, run, call); });
}

void AdjustDepthLadders(Game& game, GameEnvironment& env, const DefenseCallValues& call) {
  clock_draws::Run(env.draws, kDepthLaddersMostDraws, [&](auto& run) { DepthLadders(game, run, call); });
}

void NameManCoverageDepth(Game& game) {
  DefensiveCall& def = game.defense;
  if (!def.CoverageKind.Is("MAN")) return;
  if (def.CoverageDepth.Is("SHORT")) def.CoverageDepth = "TIGHT"_word;
  if (def.CoverageDepth.Is("DEEP")) def.CoverageDepth = "LOOSE"_word;
}

}  // namespace fb
