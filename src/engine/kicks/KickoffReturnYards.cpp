/*
 * Turns a returner's real-season figures into the whole yards of one kickoff return. The object
 * built for the kick keeps working figures for returns, touchdowns, longest return and expected
 * yards, and its steps bend them in a fixed order: era and opponent, coverage, kick type,
 * workload, then the touchdown cap. Only then is the mean of the ordinary returns split off, one
 * return drawn around it, its extremes reshaped and the result held to the field. A step reads
 * what the earlier ones left, so moving one changes the odds of those after it.
 */
#include "engine/kicks/KickoffReturnYards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

enum class KickKind { Deep, Angle, Squib, Onside };

KickKind KickKindOf(std::string_view call) {
  if (call == "KICKANGLE"sv) return KickKind::Angle;
  if (call == "KICKSQUIB"sv) return KickKind::Squib;
  if (call == "KICKONSIDE"sv) return KickKind::Onside;
  return KickKind::Deep;
}

// Longer than a return needs to be; Held cuts it to the distance from the fielding spot to the
// goal line.
constexpr int kKickReturnTouchdown = 110;

class KickoffReturn {
 public:
  KickoffReturn(Game& game, GameEnvironment& env, int returns, int touchdowns, double longest)
      : game_(game),
        env_(env),
        d_(env.draws),
        receiving_(game.Offense()),
        kicking_(game.Defense()),
        returner_(ValidSlot(game.offense.BallCarrier) ? game.offense.BallCarrier : 0),
        real_(LineOf(StatsKindCode::RealSeason)),
        replay_(LineOf(StatsKindCode::ReplaySeason)),
        thisGame_(LineOf(StatsKindCode::CurrentGame)),
        kind_(KickKindOf(game.offense.OffensivePlayCall)),
        returnSafe_(game.kick.ReturnSafe == 1),
        n_(returns),
        t_(touchdowns),
        L_(longest) {}

  double Run(double base) {
    game_.situation.TouchdownFlag = false;
    ExpectedReturn(base);
    TouchdownFigure();
    ShapeByKick();
    Usage();
    if (returnSafe_) {
      t_ *= 0.2;
      e_ = std::min(0.75 * e_, 25.0);
    }
    if (e_ > 10) e_ += game_.prepared.norms[NormCategory::KickReturn];
    // At most one return in ten may count as a touchdown: 3.2 touchdowns on 20 returns become 2.
    // The cap must come before OtherReturnsMean, as it also keeps the divisor there above zero.
    t_ = std::min(t_, 0.1 * n_);
    OtherReturnsMean();
    double g = DrawReturn();
    g = LongTail(g);
    return Held(g);
  }

 private:
  static bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

  // Returns a reference that the constructor keeps, so the empty line for slot 0 is static. It
  // reads returner_ and receiving_, which must therefore stay declared above the three stat lines.
  const PlayerStatLine& LineOf(StatsKindCode set) const {
    static const PlayerStatLine kNone{};
    if (returner_ == 0) return kNone;
    switch (set) {
      case StatsKindCode::RealSeason:
        return receiving_.players[returner_].realSeason;
      case StatsKindCode::ReplaySeason:
        return receiving_.players[returner_].replaySeason;
      case StatsKindCode::CurrentGame:
        return receiving_.gameStats[returner_];
    }
    return kNone;
  }

  int SeasonYear() const { return real_.seasonYearByte + kSeasonYearByteBase; }

  void ExpectedReturn(double a) {
    const LeagueRulesRecord& rules = env_.rules;
    a *= 1.14;
    if (rules.AlternateRealityMode == 1 && returner_ != 0) {
      a = a * receiving_.load.alternateReality[returner_].KickReturnFactor / 100;
    }
    if (rules.IsCollege()) {
      const double own = receiving_.team.scheduleStrength;
      const double theirs = kicking_.team.scheduleStrength;
      // Schedule strengths of 3 for the receiving team and 6 for the kicking team take 3 yards,
      // then 1 more because the receiving team is below 4.
      a += own - theirs;
      if (own < 4) a -= 4 - own;
      if (theirs < 4) a += 4 - theirs;
    }

    // Slot 0 has no player, so slot 1 is read to keep the index valid, and league 1 replaces its
    // answer on the next line.
    const int row = receiving_.players[std::max(returner_, 1)].player.leagueOfOrigin;
    const double own = env_.era.EraKickReturnAvg(returner_ == 0 || row == 0 ? 1 : row, SeasonYear());
    const double theirs = game_.matchups.EraNormKickReturnAvg;
    double base = (own + theirs) / 2;
    if (rules.GameEra == 1) {
      base = 22;
    } else if (rules.GameEra >= 2 && rules.GameEra <= 11) {
      // Settings 2 to 11 pick a fixed decade: 2 gives 1935 and 11 gives 2025.
      base = env_.era.EraKickReturnAvg(1, 10 * rules.GameEra + 1915);
    }
    // With own at 20, theirs at 22 and a return base of 20 raised to 22.8, the start is 21 + 22.8
    // - 20 + 22 - 20 = 25.8.
    e_ = base + a - own + theirs - own;

    if (t_ > 0 && n_ > 0) {
      const double rate = t_ / n_;
      e_ += rate >= 0.06 ? 3 : rate >= 0.03 ? 2 : 1;
    }
    // Without a recorded longest return one is guessed from the expected yards: 32 gives 96, which
    // also passes 90 and so grants at least one touchdown.
    if (L_ <= 0) {
      L_ = e_ > 30 ? 3 * e_ : e_ > 20 ? 2.5 * e_ : e_ > 10 ? 1.5 * e_ : e_;
      L_ = std::min(L_, 105.0);
      if (L_ > 90 && t_ < 1) t_ = 1;
      if (receiving_.team.seasonYear <= 1928) e_ += 5;
    }
    if (n_ <= 10 && e_ < 10) {
      if (kind_ == KickKind::Squib) e_ = 7;
      if (kind_ == KickKind::Angle) e_ = 11;
      if (kind_ == KickKind::Deep) e_ = 15;
    }
    if (kind_ == KickKind::Angle || kind_ == KickKind::Deep) e_ = std::max(e_, 10.0);
    if (game_.kick.WatchOnside) e_ = std::min(e_ - 7, 20.0);
    if (receiving_.team.seasonYear == 1965) e_ += 1;
    // Small samples are widened so that the later division and the touchdown draw have at least 5
    // returns to work with. A replay return longer than his real best lifts a count below 12 to
    // 15.
    n_ = std::max(n_, 5);
    if (n_ < 12 && real_.longestKickReturn < replay_.longestKickReturn) n_ = 15;
  }

  void TouchdownFigure() {
    // The added 1 keeps a returner with no real returns from dividing by zero. Two touchdowns on
    // 30 returns give 0.065, so the figure becomes 2.3.
    const double rate = t_ / (real_.kickReturns + 1.0);
    if (rate > 0.15) {
      t_ *= 1.35;
    } else if (rate > 0.10) {
      t_ *= 1.25;
    } else if (rate > 0.05) {
      t_ *= 1.15;
    } else if (rate > 0) {
      t_ *= 1.05;
    }
    if (env_.rules.SpecialTeamsCoverage != 0) {
      const int coverage = kicking_.formationRatings.CoverageUnitRating;
      // With draws between 0 and 1, a coverage rating of 3 changes nothing, 1 or less nearly
      // always raises the touchdown figure and 5 or more nearly always lowers it.
      if (coverage < 1 + 2 * d_.Real()) t_ *= 1.3;
      if (coverage > 3 + 2 * d_.Real()) t_ *= 0.7;
    }
    e_ = std::max(e_, 10.0);
  }

  void ShapeByKick() {
    switch (kind_) {
      case KickKind::Squib:
        e_ *= 0.45;
        if (d_.Roll(5) <= 4) L_ = e_;
        if (d_.Roll(100) <= 99) t_ = 0;
        e_ = std::max(e_, 7.0);
        break;
      case KickKind::Angle:
        if (d_.Roll(100) <= 90) t_ = 0;
        e_ = std::max(e_ - 5, 11.0);
        break;
      case KickKind::Deep:
        e_ += 1;
        break;
      case KickKind::Onside:
        break;
    }
  }

  // A returner used beyond his real season's share loses yards and the long
  // return.
  void Usage() {
    const LeagueRulesRecord& rules = env_.rules;
    if (rules.SpecialTeamsUsagePenalties == 0) return;
    if (rules.KickReturnSeasonUsage != 0 && real_.kickReturns >= 5 * rules.KickReturnSeasonUsage) return;
    const int regular =
        rules.IsPlayoffFolder == 1 && returner_ != 0 ? receiving_.plan.UsageBaseKickReturns[returner_] : 0;
    const double used = regular + thisGame_.kickReturns + replay_.kickReturns;
    // A q of 1 means he is on pace with his real season. A trigger percentage of 10 lets him reach
    // 1.3 before yards are cut.
    const double q = used / ((real_.kickReturns + 1.0) * receiving_.load.UsageProration);
    const auto trigger = [&](int level) { return (3.0 * rules.UsagePenaltyPercent[level] + 100) / 100; };
    const auto cut = [&](double share, double cap) {
      e_ *= share;
      // Both rolls are taken before their tests, so they are used up whatever the yards are. Fewer
      // real returns make the caps likelier.
      const bool fewReturns = real_.kickReturns < d_.Roll(50);
      if (e_ > cap && fewReturns) e_ = cap;
      const bool veryFewReturns = real_.kickReturns < d_.Roll(5);
      if (e_ > 10 && veryFewReturns) e_ = 10;
    };
    if (q > trigger(3)) {
      cut(0.4, 12);
    } else if (q > trigger(2)) {
      cut(0.6, 15);
    } else if (q > trigger(1)) {
      cut(0.8, 18);
    }
    const int replayAndGame = replay_.kickReturns + thisGame_.kickReturns;
    if (replayAndGame > real_.kickReturns) {
      t_ *= 0.5;
      L_ *= d_.Real();
    }
    // A returner with no returns at all, real, replayed or in this game, always passes both tests:
    // 0 is below the roll and 0 >= 0 holds. He keeps at most 10 yards and no touchdown.
    const bool fewReplayReturns = replay_.kickReturns < d_.Roll(10);
    if (fewReplayReturns && replayAndGame >= real_.kickReturns) {
      t_ = 0;
      e_ = std::min(0.5 * e_, 10.0);
      const double first = d_.Real();
      L_ *= first * d_.Real();
    }
  }

  void OtherReturnsMean() {
    // Touchdowns, counted as 100 yards each, are taken out so that the ordinary returns average
    // the rest: 25 yards on 30 returns with 1 touchdown leave 650 / 29, about 22.4.
    f_ = n_ == t_ ? 0 : (e_ * n_ - 100 * t_) / (n_ - t_);
    if (env_.rules.GameEra == 0 && replay_.kickReturns > 0.3 * real_.kickReturns && real_.kickReturns > 4 &&
        real_.kickReturnYards > 24) {
      const double replayAverage = static_cast<double>(replay_.kickReturnYards) / replay_.kickReturns;
      const double realAverage = static_cast<double>(real_.kickReturnYards) / real_.kickReturns;
      const double k = replayAverage / realAverage;
      if (k > 1 + 0.1 * d_.Real()) {
        f_ -= 1;
      } else if (k < 1 - 0.1 * d_.Real()) {
        f_ += 1;
      }
    }
    // An early-era returner without a real season of returns gets a typical
    // one of his time.
    if (SeasonYear() < 1944 && real_.kickReturns == 0) {
      t_ = d_.Roll(2) - 1;
      n_ = 30;
      L_ = t_ >= 1 ? 109 : 30;
      e_ = 20;
      f_ = (20.0 * 30 - 100 * t_) / (30 - t_);
    }
  }

  double DrawReturn() {
    double g = 0;
    // A touchdown needs a roll no higher than the rounded figure: 2 on 30 returns scores in 2 of
    // 30, and a figure rounded to 0 cannot score.
    if (std::nearbyint(t_) < d_.Roll(static_cast<std::int16_t>(n_))) {
      const int p = d_.Roll(100);
      if (p <= 3) {
        g = f_ + 80 * d_.Real();
        const bool shortLong = L_ <= d_.Roll(10) + 70;
        if (shortLong && L_ < g) {
          // The rolls are split into statements here and below because C++ leaves the order of
          // operands open; in one expression the same draws could give different yards.
          const int longer = d_.Roll(7);
          g = L_ + longer - d_.Roll(7);
        }
      } else if ((p >= 4 && p <= 27) || (p >= 81 && p <= 90)) {
        g = f_ - 10 * d_.Real();
      } else if (p >= 33 && p <= 40) {
        const double more = 15 * d_.Real();
        g = f_ + more - 15 * d_.Real();
      } else if (p >= 71 && p <= 80) {
        g = f_ + 10 * d_.Real();
      } else {
        const double more = 10 * d_.Real();
        g = f_ + more - 10 * d_.Real();
      }
      const bool breaks = d_.Roll(50) == 1;
      if (breaks && f_ > 10) {
        if (d_.Roll(6) == 1) {
          g += 30 * d_.Real();
        } else {
          g -= 5 * d_.Real();
        }
      }
    } else {
      g = kKickReturnTouchdown;
      // A returner who has already scored as often as in his real season is
      // less likely to score again.
      if (real_.kickReturnTouchdowns > 0) {
        const int scored = replay_.kickReturnTouchdowns + thisGame_.kickReturnTouchdowns;
        const bool firstTakeBack = d_.Roll(2) == 1;
        // The second take-back needs a count above the real one, and such a returner keeps the
        // touchdown only when both coins miss, one time in four.
        if (scored >= real_.kickReturnTouchdowns && firstTakeBack) g = d_.Roll(40) + 20;
        const bool secondTakeBack = d_.Roll(2) == 1;
        if (scored > real_.kickReturnTouchdowns && secondTakeBack) g = d_.Roll(40) + 20;
      }
    }
    return g;
  }

  double LongTail(double g) {
    const GameSituation& s = game_.situation;
    if (returnSafe_) {
      const bool mostly = d_.Roll(10) < 10;
      if (g > 15 && mostly) g = d_.Roll(8) + 10;
    }
    // Garbage time.
    const int margin = std::abs(s.Score[1] - s.Score[2]);
    const bool garbage = d_.Roll(2) == 1;
    if (g > 70 && s.Quarter > 3 && margin > 19 && garbage) g = d_.Roll(30) + 30;

    if (real_.kickReturnTouchdowns == 0) g = Breakaway(g);

    switch (kind_) {
      case KickKind::Squib: {
        const bool smothered = d_.Roll(10) < 9;
        const bool long_ = g > 10 + 10 * d_.Real();
        if (smothered && long_) g *= d_.Real();
        break;
      }
      case KickKind::Deep: {
        const bool mostly = d_.Roll(10) < 10;
        if (g < 12 && mostly) g = d_.Roll(5) + 8;
        break;
      }
      case KickKind::Angle: {
        const bool mostly = d_.Roll(10) < 10;
        if (g < 10 && mostly) g = d_.Roll(5) + 5;
        break;
      }
      case KickKind::Onside:
        break;
    }
    return g;
  }

  // A returner who never scored on a return in his real season can still
  // break one when his other long runs say he could.
  double Breakaway(double g) {
    int points = 0;
    if (e_ > 10 + 30 * d_.Real()) ++points;
    for (int k = 0; k < 2; ++k)
      if (d_.Roll(30) + 20 < real_.longestKickReturn) ++points;
    const bool manyKickReturns = real_.kickReturns >= d_.Roll(20) + 10;
    const bool manyPuntReturns = real_.puntReturns >= d_.Roll(20) + 10;
    if (manyKickReturns || (manyPuntReturns && e_ > 20)) ++points;
    const bool longRun = real_.longestRun > d_.Roll(40) + 40;
    const bool longCatch = real_.longestReception > d_.Roll(40) + 40;
    const bool longInterception = real_.longestInterceptionReturn > d_.Roll(40) + 40;
    if (longRun || longCatch || longInterception) ++points;
    double p = points;
    if (kind_ == KickKind::Deep) p = std::nearbyint(p * 1.5);
    if (kind_ == KickKind::Angle) p = std::nearbyint(p * 1.1);
    if (game_.weather.WeatherFactor < -0.2 * d_.Real()) p = std::nearbyint(p * 1.5);
    const int handles = real_.kickReturns + real_.puntReturns + real_.receptions + real_.rushingAttempts;
    if (handles <= 1 || returnSafe_) p = 0;
    // Five points is the most before weighting. On a deep kick in ordinary weather 5 becomes 7.5,
    // rounded to 8, so the chance is 8 in 750. A zero can never reach the lowest roll.
    if (p >= d_.Roll(750)) {
      if (d_.Roll(3) == 1) return kKickReturnTouchdown;
      return d_.Roll(70) + 30;
    }
    return g;
  }

  // No return is credited beyond the goal line it runs at, and none ends
  // behind the 1-yard line when the ball is brought out of the end zone.
  double Held(double g) const {
    g = std::max(g, 0.0);
    // From a fielding spot of 105, five yards deep, a 3-yard return would end at 102, so it is
    // stretched to 6 and ends at 99. A 110-yard return is cut to 105.
    const int fielded = game_.kickoff.KickSpot + game_.kickoff.KickoffDistance;
    if (fielded - g >= 100) g = fielded - 99;
    if (g > fielded) g = fielded;
    return std::floor(g + 0.5);
  }

  Game& game_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  const PlaySide& receiving_;
  const PlaySide& kicking_;
  int returner_;
  const PlayerStatLine& real_;
  const PlayerStatLine& replay_;
  const PlayerStatLine& thisGame_;
  KickKind kind_;
  bool returnSafe_;
  int n_;
  double t_;
  double L_;
  double e_ = 0;
  double f_ = 0;
};

}  // namespace

double ComputeKickoffReturnYards(Game& game, GameEnvironment& env, double base, int returns, int touchdowns,
                                 double longest) {
  return KickoffReturn(game, env, returns, touchdowns, longest).Run(base);
}

}  // namespace fb
