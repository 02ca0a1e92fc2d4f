#include "engine/calls/Blitzers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/SlotTables.h"
#include "engine/formulas/RunOfDraws.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kBlitzNone = 0;
constexpr int kBlitzDelay = 1;
constexpr int kBlitzShow = 2;
constexpr double kMaxBlitzChance = 50;

// What the choice asks of a defensive slot's label, read off the formation
// tables while the program is built: the picks and second thoughts ask it of
// every man they weigh.
enum class RushKind : std::uint8_t { Other, Lineman, Linebacker, Back };

constexpr RushKind RushKindOf(const FormationSlotLabel& label) {
  if (FormationLabelIs(label, "DE") || FormationLabelIs(label, "DT") || FormationLabelIs(label, "DL"))
    return RushKind::Lineman;
  if (FormationLabelIs(label, "LB") || FormationLabelIs(label, "OLB") || FormationLabelIs(label, "ILB"))
    return RushKind::Linebacker;
  if (FormationLabelIs(label, "DB") || FormationLabelIs(label, "CB") || FormationLabelIs(label, "S"))
    return RushKind::Back;
  return RushKind::Other;
}

constexpr auto kRushKinds = FormationLabelKinds(kFormationTables.defenseSlotPositions, RushKindOf);

int BlitzTimeLeftAfterRunoff(const Game& game) {
  const GameSituation& sit = game.situation;
  if (sit.ClockStopped) return sit.ClockSeconds;
  const auto tempo = static_cast<std::size_t>(std::clamp(sit.Tempo, 0, kTempoCount - 1));
  return sit.ClockSeconds - static_cast<int>(game.clock.RunoffHighBound[tempo]);
}

// Trailing late, with the ball far from the goal, nobody leaves the cover.
// It reads nothing of the choice's figures, so the call's second cut after
// its formation changes works none of them out.
void CutTrailingLateBlitz(Game& game, FormulaDraws& draws) {
  DefensiveCall& d = game.defense;
  const GameSituation& sit = game.situation;
  // Three quarters of the snaps are settled by the quarter, before the clock
  // is read.
  if (sit.Quarter != 4) [[likely]]
    return;
  const int t = BlitzTimeLeftAfterRunoff(game);
  if (t >= 60 || sit.Score[sit.DefenseSide] >= sit.Score[sit.OffenseSide]) return;
  if (sit.BallSpot > 40) d.BlitzerCount = 0;
  if (const std::int32_t r = draws.Roll(30); sit.BallSpot > 20 && t < r + 30) d.BlitzerCount = 0;
  d.BlitzOption = kBlitzNone;
  // The flags go with the count, so no defender the count dropped still rushes.
  if (d.BlitzerCount == 0) calls::ClearSlots(d.BlitzFlags);
}

// What every rule of the choice reads, worked out once: the choice also
// serves callers that never ran the computer's defensive call, so it takes
// nothing from that call.
class BlitzChoice {
 public:
  BlitzChoice(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        def_(game.Defense()),
        off_(game.Offense()),
        formation_(std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount)),
        labels_(EffectiveDefenseFormationOf(def_, game.defense.DefenseFormation)),
        line_(kFormationTables.formationDLCount[static_cast<std::size_t>(labels_)]),
        backers_(kFormationTables.formationLBCount[static_cast<std::size_t>(labels_)]),
        season_(def_.team.seasonYear),
        bandIndex_(static_cast<std::size_t>(
            DownBandIndex(std::clamp(game.situation.Down, 1, kDownBandCount), ToGoBandOf(game.situation.YardsToGo)))) {}

  void Choose() {
    DefensiveCall& d = g_.defense;
    // The choice leaves its formation for the defensive call's later steps,
    // which read it as it stood before their own formation changes.
    d.EffectiveDefenseFormation = labels_;
    d.BlitzOption = kBlitzNone;
    d.BlitzerCount = 0;
    calls::ClearSlots(d.BlitzFlags);
    if (d.DefensivePlayCall.Is("PREVENT") || d.DefensivePlayCall.Is("GOALLINE")) [[unlikely]]
      return;

    // The chance, the count and the old era's men draw one after another,
    // with nothing else drawing between: they read the batch in place, as
    // does each pick and the second thoughts.
    clock_draws::Run(env_.draws, kCountMostDraws, [&](auto& run) {
      const double chance = BlitzChance(run);
      {
        const bool coin = Roll(run, 4) == 1;
        if (const std::int32_t r = Roll(run, 100); coin && r <= chance) d.BlitzOption = kBlitzShow;
      }
      CountBlitzers(run, chance);
      AddOldEraBlitzers(run);
    });
    // Only a pick marks a man, and most snaps pick nobody: their flags are
    // still the ones cleared above.
    const bool picked = d.BlitzerCount > 0;
    for (int round = 0; round < d.BlitzerCount; ++round)
      clock_draws::Run(env_.draws, kPickMostDraws, [&](auto& run) { PickBlitzer(run); });
    // Second thoughts draw and stop only for a man who rushes: without a pick
    // there is none to think again about.
    if (picked) clock_draws::Run(env_.draws, kSecondThoughtsMostDraws, [&](auto& run) { HaveSecondThoughts(run); });
    CutTrailingLateBlitz(g_, env_.draws);
    if (picked && d.BlitzerCount == 0) calls::ClearSlots(d.BlitzFlags);
    if (env_.draws.Roll(4) == 1) d.BlitzOption = kBlitzDelay;
    if (g_.situation.AudiblesLeft[g_.situation.OffenseSide] <= 0) [[unlikely]] {
      d.BlitzOption = kBlitzNone;
      d.ShowCoverageOption = 0;
    }
    // A blowout's first snap of a drive: the computer lets the game play out.
    if (g_.situation.Tempo != 1 && !g_.offense.NoHuddle && g_.flow.CoachSituation.BlowoutMode &&
        g_.situation.DrivePlays == 0 && g_.situation.CoachControl[g_.situation.DefenseSide] == 'C') [[unlikely]] {
      d.BlitzerCount = 0;
      calls::ClearSlots(d.BlitzFlags);
    }
  }

 private:
  // Inline at every site: a call costs as much as the draw, and a constant range folds.
  template <class Draws>
  [[gnu::always_inline]] static std::int32_t Roll(Draws& d, double n) {
    return d.Roll(static_cast<std::int16_t>(std::clamp(n, 0.0, 32767.0)));
  }

  // The most draws each run can take: the chance six for a man behind the
  // line and three after them, the show two, the count eight, the old era's
  // one and three for each man past the first two places; a pick four for a
  // man and its roll; the second thoughts four for each receiver a rusher
  // covers and four more.
  static constexpr std::size_t kChanceMostDraws = 6 * kFormationSlotCount + 3;
  static constexpr std::size_t kCountMostDraws = kChanceMostDraws + 2 + 8 + 1 + 3 * (kFormationSlotCount - 2);
  static constexpr std::size_t kPickMostDraws = 4 * kFormationSlotCount + 1;
  static constexpr std::size_t kSecondThoughtsMostDraws = (4 + 4 * 5) * kFormationSlotCount;

  int PlanLevel(const std::array<std::uint8_t, 28>& table) const { return table[bandIndex_]; }
  int Player(int slot) const { return def_.defenseLineups[formation_][slot]; }
  RushKind Kind(int slot) const {
    return kRushKinds[static_cast<std::size_t>(labels_)][static_cast<std::size_t>(slot)];
  }
  // Every caller has a man from the lineup, never an empty place.
  int PassRush(int p) const { return def_.players[p].ratings.passRushRating; }

  // He has had his share of blitzes today: as many as his pass rush earns,
  // at a rate above what it earns.
  bool OverLimit(int p) const { return OverLimit(def_.players[p], p); }
  bool OverLimit(const PlayerBlock& b, int p) const {
    const int blitzes = b.depth.blitzes[kGameElement];
    // Most men have not blitzed three times today, the least share any pass
    // rush earns: neither the share nor the rate is needed, and their work
    // lies out of the way of the choice's every snap.
    if (blitzes < 3) return false;
    return OverShare(b, p, blitzes);
  }
  [[gnu::noinline]] bool OverShare(const PlayerBlock& b, int p, int blitzes) const {
    const double rush = b.ratings.passRushRating;
    if (blitzes < std::clamp(rush / 2, 3.0, 5.0)) return false;
    const double rateCap = std::clamp(3 * rush + 20, 20.0, 35.0);
    const int plays = TeamDefensivePlaysInGame(def_, p);
    const double rate = plays > 0 ? static_cast<double>(blitzes) / plays : 0;
    return 100 * rate > rateCap;
  }

  // Whether his replay-season sack pace is weighed against his real one:
  // both seasons have sacks to compare, and the replay as many games as a
  // roll of three (drawn whatever the seasons hold). Counts are never
  // negative, so a season's pace is above zero exactly when it has sacks.
  // Most of the men behind the line have none: their test is settled before
  // the roll's, and without the two divisions. The season being replayed
  // has the fewest sacks, none at all in its first games: its test comes
  // first. A flag rather than an optional pace: the optional's flag went
  // through memory for every man the chance weighs.
  static bool HasSackPace(const PlayerStatLine& replay, const PlayerStatLine& real, std::int32_t gamesRoll) {
    static_assert(std::is_unsigned_v<decltype(PlayerStatLine::sacks)> &&
                  std::is_unsigned_v<decltype(PlayerStatLine::games)>);
    return replay.sacks != 0 && real.sacks != 0 && replay.games >= gamesRoll;
  }
  // Few men have sacks in both seasons: the divisions lie out of line.
  [[gnu::cold, gnu::noinline]] static double PaceRatio(const PlayerStatLine& real, const PlayerStatLine& replay) {
    const double a = real.sacks / (real.games + 0.1);
    const double e = replay.sacks / (replay.games + 0.1);
    return e / a;
  }

  // Three tenths of a man's weight for each of his sacks today past the
  // first, up to three, and once more when `again`: few men have more than
  // one, so the cuts lie out of line.
  [[gnu::cold, gnu::noinline]] static double CutForSacksToday(double v, int sacks, bool again) {
    const auto sackedToday = [&v, sacks] {
      v *= 0.3;
      if (sacks > 2) v *= 0.3;
      if (sacks > 3) v *= 0.3;
    };
    sackedToday();
    if (again) sackedToday();
    return v;
  }

  // A man's weight by his sack pace, drawing until one bar holds. Inline:
  // a call would take the run's count of draws out of its register.
  template <class Draws>
  static double WeighedByPace(Draws& d, double k, double v) {
    if (k >= 1 + 0.5 * d.Real()) {
      v *= 0.3;
    } else if (k >= 1 + 0.1 * d.Real()) {
      v *= 0.6;
    } else if (k <= 1 - 0.5 * d.Real()) {
      v *= 1.7;
    } else if (k <= 1 - 0.1 * d.Real()) {
      v *= 1.3;
    }
    return v;
  }

  template <class Draws>
  double BlitzChance(Draws& d) {
    const GameSituation& sit = g_.situation;
    double c = 20;
    if (season_ <= 2000) c *= 1.2;

    double sum = 0;
    // The linebackers' places come first behind the line; counted down, so
    // that the loop is not compiled twice over, once for them and once for
    // the places after them.
    int backersLeft = backers_;
    for (int s = line_ + 1; s <= kFormationSlotCount; ++s, --backersLeft) {
      const int p = Player(s);
      if (p == 0) continue;
      // His block is read three times over: its place is worked out once,
      // from his place as a count, which his today's line shares.
      const auto at = static_cast<std::size_t>(p);
      const PlayerBlock& b = def_.players.begin()[at];
      double v = b.ratings.passRushRating;
      if (v != 0 && backersLeft > 0) v += 1;
      const int sacks = def_.gameStats.begin()[at].sacks;
      // Most men have no more than one sack today, so one test settles it;
      // the draw is taken either way.
      const bool again = Roll(d, 3) >= sit.Quarter;
      if (sacks > 1) v = CutForSacksToday(v, sacks, again);
      if (HasSackPace(b.replaySeason, b.realSeason, Roll(d, 3)))
        v = WeighedByPace(d, PaceRatio(b.realSeason, b.replaySeason), v);
      if (OverLimit(b, p)) v *= 0.3;
      sum += v;
    }
    c = 0.9 * sum + c;

    const int down = sit.Down;
    const int toGo = sit.YardsToGo;
    if (down == 1 && toGo > 10) c *= 1.5;
    if (const std::int32_t r = Roll(d, 4); down == 2 && toGo >= r + 7) c *= 1.25;
    if (const std::int32_t r = Roll(d, 4); (down == 3 || down == 4) && toGo >= r + 3) c *= 1.75;
    if (down >= 1 && down <= 4) {
      const int t = down == 1 || down == 2 ? 5 : 2;
      const int o = down == 1 ? 3 : down == 2 ? 2 : 1;
      if (Roll(d, t) + o >= toGo) c *= 0.5;
    }

    c = c * PlanLevel(def_.plan.BlitzOneOption) / 2;
    c *= 0.65;
    return std::min(c, kMaxBlitzChance);
  }

  template <class Draws>
  void CountBlitzers(Draws& d, double chance) {
    const TeamGamePlan& plan = def_.plan;
    const GameSituation& sit = g_.situation;
    int& count = g_.defense.BlitzerCount;
    if (Roll(d, 100) > chance) return;
    count = 1;
    if (chance >= Roll(d, 100)) {
      if (PlanLevel(plan.BlitzTwoOption) >= Roll(d, 7)) count = 2;
      if (PlanLevel(plan.BlitzThreeOption) >= Roll(d, 14)) count = 3;
      if (PlanLevel(plan.BlitzFourPlusOption) >= Roll(d, 30)) count = 4;
    }
    if (const bool coin = Roll(d, 2) == 1; sit.Down > 2 && sit.YardsToGo > 10 && coin) count = 1;
    if (const bool coin = Roll(d, 2) == 1; sit.Down * sit.YardsToGo > 24 && count > 2 && coin) count = 1;
    if (const bool rare = Roll(d, 5) == 1; sit.YardsToGo > 14 && rare) count = 0;
    if (count == 4 && PlanLevel(plan.BlitzFourPlusOption) == 0) count = 3;
    if (count == 3 && PlanLevel(plan.BlitzThreeOption) == 0) count = 2;
    if (count == 2 && PlanLevel(plan.BlitzTwoOption) == 0) count = 1;
  }

  // Before the zone blitz, linebackers and backs who could rush went on long
  // yardage of their own accord.
  template <class Draws>
  void AddOldEraBlitzers(Draws& d) {
    const GameSituation& sit = g_.situation;
    int& count = g_.defense.BlitzerCount;
    const bool coin = Roll(d, 3) == 1;
    if (!(season_ < 1982 && count == 0 && sit.YardsToGo * sit.Down > 20 && coin)) return;
    for (int s = 3; s <= kFormationSlotCount; ++s) {
      const int p = Player(s);
      if (Kind(s) == RushKind::Lineman || p == 0 || OverLimit(p)) continue;
      const std::int32_t rush = Roll(d, 5) + Roll(d, 5);
      const std::int32_t sacks = Roll(d, 5) + 5;
      if (PassRush(p) >= rush || def_.players.at(p).realSeason.sacks >= sacks) ++count;
    }
  }

  // The picks and the second thoughts run on few snaps: out of line, they
  // leave the choice's every-snap path short.
  template <class Draws>
  [[gnu::noinline]] void PickBlitzer(Draws& draws) {
    DefensiveCall& d = g_.defense;
    const int backBlitz = PlanLevel(def_.plan.DefensiveBackBlitzOption);
    std::array<double, kFormationSlotCount + 1> running{};
    for (int s = line_ + 1; s <= kFormationSlotCount; ++s) {
      const int p = Player(s);
      double w = 0;
      const bool rare = Roll(draws, 10) == 1;
      if (p != 0 && d.BlitzFlags[p] == 0 && (rare || !OverLimit(p))) {
        const double r1 = draws.Real();
        const double r2 = draws.Real();
        const PlayerBlock& b = def_.players[p];
        const bool paced = HasSackPace(b.replaySeason, b.realSeason, Roll(draws, 3));
        const double k = paced ? PaceRatio(b.realSeason, b.replaySeason) : 1;
        const double f = paced && k < 1 - 0.1 * r2 ? 1.5 : paced && k > 1 + 0.1 * r1 ? 0.5 : 1;
        w = 20.0 * PassRush(p) * f;
        if (Kind(s) == RushKind::Linebacker) {
          w += 20;
        } else {
          w = (w + 5) * backBlitz / 2;
        }
        if (season_ <= 1981) w *= 1.5;
      }
      running[static_cast<std::size_t>(s)] = running[static_cast<std::size_t>(s - 1)] + w;
    }
    const std::int32_t x = Roll(draws, std::nearbyint(running[kFormationSlotCount]));
    for (int s = line_ + 1; s <= kFormationSlotCount; ++s) {
      if (running[static_cast<std::size_t>(s)] > x) {
        d.BlitzFlags[Player(s)] = 1;
        return;
      }
    }
  }

  // Second thoughts: the spy stays home, and a poor rusher stays with a
  // dangerous or doubled receiver.
  template <class Draws>
  [[gnu::noinline]] void HaveSecondThoughts(Draws& draws) {
    DefensiveCall& d = g_.defense;
    const FormationLineup& receivers =
        off_.offenseLineups.at(std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount));
    int doubled = 0;
    for (int k = 1; k <= 5; ++k)
      if (d.DoubledReceivers[k] != 0) ++doubled;
    for (int s = line_ + 1; s <= kFormationSlotCount; ++s) {
      const int p = Player(s);
      if (p == 0 || d.BlitzFlags[p] == 0) continue;
      const auto stop = [&d, p] {
        if (d.BlitzFlags[p] == 0) return;
        d.BlitzFlags[p] = 0;
        --d.BlitzerCount;
      };
      if (p == d.QBSpy[g_.situation.DefenseSide]) stop();
      const std::int32_t rushBar = Roll(draws, 10);
      const std::int32_t sackBar = Roll(draws, 15);
      if (!(PassRush(p) < rushBar && def_.players.at(p).realSeason.sacks < sackBar)) continue;
      int covered = 0;
      for (int k = 1; k <= 5; ++k) {
        const int receiver = receivers[k];
        if (receiver == 0 || g_.snap.CoverageAssignment[receiver] != p) continue;
        if (covered == 0) covered = receiver;
        const int catching = off_.players.at(receiver).ratings.receivingRating;
        const std::int32_t a = Roll(draws, 5);
        const std::int32_t b = Roll(draws, 10);
        const std::int32_t c = Roll(draws, 3);
        const std::int32_t e = Roll(draws, 10);
        if ((catching >= a + 3 && b < 3) || (catching >= c + 7 && e < 9)) stop();
      }
      if (d.BlitzFlags[p] == 0) continue;
      for (int k = 1; k <= 5; ++k)
        if (covered != 0 && d.DoubledReceivers[k] == covered) stop();
      if (d.BlitzFlags[p] == 0) continue;
      const std::int32_t many = Roll(draws, 10);
      const std::int32_t some = Roll(draws, 10);
      if ((doubled > 1 && many < 8) || (doubled > 0 && some < 3 && Kind(s) == RushKind::Back)) stop();
    }
  }

  Game& g_;
  GameEnvironment& env_;
  const PlaySide& def_;
  const PlaySide& off_;
  int formation_ = 1;
  int labels_ = 1;
  int line_ = 0;
  int backers_ = 0;
  int season_ = 0;
  std::size_t bandIndex_ = 0;
};

}  // namespace

void ChooseBlitzers(Game& game, GameEnvironment& env) { BlitzChoice(game, env).Choose(); }

void CutLateBlitz(Game& game, GameEnvironment& env) { CutTrailingLateBlitz(game, env.draws); }

}  // namespace fb
