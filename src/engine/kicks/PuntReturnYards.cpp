/*
 * Runs a punt return's figures from the returner's average to the yards he gains. One short-lived
 * object carries four running values, the average p_, the longest return q_ and the weights n_ and
 * t_ of ordinary and long returns, through a fixed chain of adjustments that each build on the
 * last. Draw then picks an ordinary or a long return by those weights, and Finish holds the result
 * to the field and sets the touchdown flag. The order of the steps is part of the formula, because
 * caps, floors and rounding come between them.
 */
#include "engine/kicks/PuntReturnYards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The program keeps no alternate-reality seasons: under that rule every
// returner plays his real one, at 100 per cent of it.
constexpr double kRealSeasonPercent = 100;
// Returners of these seasons and earlier without returns of record are
// given an old-time return game.
constexpr int kLastOldTimeSeason = 1943;
constexpr int kQuickKickSlot = 6;

// Under the default rounding mode a half goes to the even number: 2.5 gives 2 and 4.5 gives 4.
int ReturnYardsRoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// Slots count from 1. A slot outside the table gives one shared default block, static because the
// caller keeps the reference.
const PlayerBlock& ReturnYardsBlockAt(const PlaySide& side, int slot) {
  static const PlayerBlock kNobody{};
  return slot >= 1 && slot <= kMaxPlayerSlot ? side.players[slot] : kNobody;
}

const PlayerStatLine& GameLineAt(const PlaySide& side, int slot) {
  static const PlayerStatLine kNothing{};
  return slot >= 1 && slot <= kMaxPlayerSlot ? side.gameStats[slot] : kNothing;
}

// Whoever puts foot to the ball: the punter, or on a quick kick the player in
// the quarterback's place.
int KickingPlayer(const Game& game) {
  const PlaySide& kicking = game.Offense();
  if (!game.offense.OffensivePlayCall.Is("PUNTQUICK")) return kicking.roles.punter;
  // The formation is held to the table's rows, so a formation of 0 reads row 1.
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  return kicking.offenseLineups[formation][kQuickKickSlot];
}

class PuntReturnDraw {
 public:
  // Members are initialised in the order they are declared, and the returner's block and stat
  // lines are reached through members before them, so that order must stand. The distance to the
  // goal comes from the kick: from spot 70 a punt of 40 is caught with 40 - 70 + 100 = 70 yards to
  // go.
  PuntReturnDraw(Game& game, GameEnvironment& env, FormulaDraws& draws)
      : g_(game),
        env_(env),
        rules_(env.rules),
        d_(draws),
        kicking_(game.Offense()),
        receiving_(game.Defense()),
        returnerSlot_(game.kick.PuntReturner),
        returner_(ReturnYardsBlockAt(receiving_, returnerSlot_)),
        real_(returner_.realSeason),
        replay_(returner_.replaySeason),
        today_(GameLineAt(receiving_, returnerSlot_)),
        call_(game.offense.OffensivePlayCall),
        catchToGoal_(game.kick.KickDistance - game.situation.BallSpot + 100) {}

  // Of the four arguments only the average is read. The other three are built from the real season
  // and written back at the end.
  int Run(double& average, int& returns, int& touchdowns, double& longest) {
    p_ = average;
    g_.offense.BallCarrier = returnerSlot_;
    if (rules_.AlternateRealityMode == 1) p_ *= kRealSeasonPercent / 100;
    AdjustForSchedule();
    p_ *= 0.95;
    Weights();
    AdjustForEra();
    FillMissingLong();
    // The average of a man without real returns is replaced only now, after FillMissingLong has
    // derived his longest return from the adjusted one.
    if (real_.puntReturns == 0) p_ = 3;
    if (real_.puntReturns > 0 && real_.puntReturns < 4) p_ = std::min(p_, 8.0);
    AdjustForUsage();
    // Lifts a returner with a record back to 3 after the usage penalties; the steps after this one
    // may still take him lower.
    if (real_.puntReturns > 0) p_ = std::max(p_, 3.0);
    AdjustForChoice();
    AdjustForKind();
    // The difference of two draws moves the longest return up or down evenly about its value.
    q_ += 7 * d_.Real();
    q_ -= 7 * d_.Real();
    q_ = std::min(q_, static_cast<double>(catchToGoal_));
    t_ = std::max(t_, 1);
    AdjustForCoverageAndSafety();

    const auto play = static_cast<std::size_t>(g_.situation.PlayIndex + 1);
    g_.log.PlayKindTrace[play] = kPlayKindPunt;
    // The average is logged before the norm, the old-time figures and the replay form touch it, so
    // it can differ from the one handed back.
    g_.log.PlayReturnAverage[play] = p_;

    SettleWeights();
    if (p_ > 3) p_ += g_.prepared.norms[NormCategory::PuntReturn];
    double m = OrdinaryMean();
    // An old-time returner without a record drops all that was worked out above. With t_ at 0 the
    // ordinary mean is 8; with t_ at 1 it is (30 x 8 - 99) / 29, about 4.9.
    if (real_.seasonYearByte <= kLastOldTimeSeason - kSeasonYearByteBase && real_.puntReturns == 0) {
      p_ = 8;
      t_ = Roll(2) - 1;
      n_ = 30;
      q_ = t_ >= 1 ? 99 : 30;
      m = OrdinaryMean();
    }
    // The mean is already taken, so the yard given or taken here reaches the returned average and
    // Breakaway's test, but not m.
    AdjustForReplayForm();
    m = Draw(m);
    m = Finish(m);

    average = p_;
    returns = n_;
    touchdowns = t_;
    longest = q_;
    return g_.kick.KickDistance < 20 ? 0 : static_cast<int>(std::floor(m + 0.5));
  }

 private:
  int Roll(int n) { return d_.Roll(static_cast<std::int16_t>(n)); }
  // The weights are whole numbers: a scaled weight is rounded back to one.
  void ScaleTouchdownWeight(double factor) { t_ = ReturnYardsRoundHalfEven(factor * t_); }

  void AdjustForSchedule() {
    if (!rules_.IsCollege()) return;
    const int receivingRating = receiving_.team.scheduleStrength;
    const int kickingRating = kicking_.team.scheduleStrength;
    // The gap between the ratings counts in full, and a rating under 4 counts again for what it
    // lacks. Receiving 3 against kicking 6 gives -3 and then -1, so 4 yards off.
    p_ += receivingRating - kickingRating;
    if (receivingRating < 4) p_ -= 4 - receivingRating;
    if (kickingRating < 4) p_ += 4 - kickingRating;
  }

  // N weighs the ordinary returns, T the long ones.
  void Weights() {
    // Each real return weighs 10, and the extra 1 keeps a long return possible without a
    // touchdown: 20 returns with one touchdown give n_ = 200 and t_ = 11.
    n_ = 10 * real_.puntReturns;
    t_ = 10 * real_.puntReturnTouchdowns + 1;
    const int longest = real_.longestPuntReturn;
    if (Roll(30) + 50 < longest) ScaleTouchdownWeight(1.1);
    q_ = longest;
    if (longest <= 39) t_ = 0;
    if (real_.puntReturnTouchdowns > 0) q_ = 99;
    if (rules_.SpecialTeamsCoverage != 0) {
      // A low rating raises the long-return weight and a high one cuts it. Both limits are drawn,
      // so a rating of 2 raises it only when the draw is above 0.5.
      const int coverage = kicking_.formationRatings.CoverageUnitRating;
      if (coverage < 1 + 2 * d_.Real()) ScaleTouchdownWeight(1.3);
      if (coverage > 3 + 2 * d_.Real()) ScaleTouchdownWeight(0.7);
    }
    if (real_.puntReturnTouchdowns > 0 && real_.puntReturns > 0) {
      const double rate = static_cast<double>(real_.puntReturnTouchdowns) / real_.puntReturns;
      if (rate >= 0.06) {
        p_ += 1;
      } else if (rate >= 0.03) {
        p_ += 0.7;
      } else if (rate >= 0.01) {
        p_ += 0.5;
      }
    }
    if (g_.snap.SafetyFlag) p_ += 10;
  }

  // The returner's average is measured against his own era and set against
  // the era of the game and of the team he faces.
  void AdjustForEra() {
    const int year = real_.seasonYearByte + kSeasonYearByteBase;
    const int league = std::max<int>(returner_.player.leagueOfOrigin, 1);
    const double own = env_.era.EraPuntReturnAvg(league, year);
    const double facing = g_.matchups.EraNormPuntReturnAvg;
    double base = 0;
    const int era = rules_.GameEra;
    if (era == 1) {
      base = 8;
    } else if (era >= 2 && era <= 11) {
      // Eras 2 to 11 stand for 1935 to 2025 in steps of ten years.
      base = env_.era.EraPuntReturnAvg(1, 10 * era + 1915);
    } else {
      base = (own + facing) / 2;
    }
    // Keeps the returner's edge over his own era and moves it to the new setting. With p_ 12, own
    // 9, facing 7 and base 8 the result is 8 + 12 - 18 + 7 = 9.
    p_ = base + p_ - 2 * own + facing;
  }

  // Without a longest return on record, one is made from the average by a factor that grows with
  // it: 12 gives 18, and 35 reaches the limit of 105.
  void FillMissingLong() {
    if (q_ > 0) return;
    q_ = p_ > 30 ? 3 * p_ : p_ > 20 ? 2.5 * p_ : p_ > 10 ? 1.5 * p_ : p_;
    q_ = std::min(q_, 105.0);
    if (q_ > 90 && t_ < 1) t_ = 1;
    if (kicking_.team.seasonYear <= 1928) p_ += 3;
  }

  // A returner used far beyond his real season loses his legs.
  void AdjustForUsage() {
    const int realReturns = real_.puntReturns;
    if (rules_.SpecialTeamsUsagePenalties == 0) return;
    if (rules_.PuntReturnSeasonUsage != 0 && realReturns >= 5 * rules_.PuntReturnSeasonUsage) return;
    const int thisSeason = replay_.puntReturns + today_.puntReturns;
    double used = thisSeason;
    if (rules_.IsPlayoffFolder == 1 && returnerSlot_ >= 1 && returnerSlot_ <= kMaxPlayerSlot)
      used += receiving_.plan.UsageBasePuntReturns[static_cast<std::size_t>(returnerSlot_)];
    // The 1 added to the real returns keeps the divisor above zero for a man who had none. With 20
    // real returns and no proration, 42 used give a ratio of 2.
    const double ratio = used / ((realReturns + 1) * receiving_.load.UsageProration);
    // A setting of 20 per cent puts the level's limit at (60 + 100) / 100 = 1.6 times the real
    // use.
    const auto trigger = [&](int level) { return (3.0 * rules_.UsagePenaltyPercent[level] + 100) / 100; };
    const auto penalise = [&](double share, double cap, double weight) {
      p_ *= share;
      // The cap bites less often the more he really returned: with 25 returns half the time, with
      // 50 or more never.
      if (realReturns < Roll(50)) p_ = std::min(p_, cap);
      ScaleTouchdownWeight(weight);
    };
    // The highest level is tested first, so one penalty at most applies.
    if (ratio > trigger(3)) {
      penalise(0.4, 5, 0.1);
    } else if (ratio > trigger(2)) {
      penalise(0.6, 6, 0.4);
    } else if (ratio > trigger(1)) {
      penalise(0.8, 7, 0.7);
    }
    if (thisSeason > 1.25 * realReturns) {
      q_ *= d_.Real();
      if (Roll(10) != 10) ScaleTouchdownWeight(0.5);
    }
    const bool fewReplayReturns = replay_.puntReturns < Roll(10);
    if (fewReplayReturns && thisSeason >= realReturns) {
      p_ = std::min(p_ / 2, 3.0);
      t_ = 1;
      q_ *= d_.Real();
      q_ *= d_.Real();
    }
  }

  // The choice is a reference into the game, so watching for fakes overwrites it for whatever
  // reads it later. Letting the ball roll changes nothing here.
  void AdjustForChoice() {
    std::string& choice = g_.kick.PuntReturnChoice;
    if (g_.kick.WatchFakes) choice = "WATCHFAKES"sv;
    if (choice == "RETURN"sv) {
      p_ *= 1.05;
      ScaleTouchdownWeight(1.05);
    } else if (choice == "BLOCK"sv || choice == "WATCHFAKES"sv) {
      p_ *= 0.3;
      q_ *= d_.Real();
      ScaleTouchdownWeight(0.3);
    }
  }

  void AdjustForKind() {
    if (call_ == "PUNTDEEP"sv) {
      ScaleTouchdownWeight(1.2);
    } else if (call_ == "PUNTSIDELINE"sv) {
      p_ -= 3.7;
      ScaleTouchdownWeight(0.3);
      q_ *= d_.Real();
    } else if (call_ == "PUNTPOOCH"sv) {
      p_ -= 5.5;
      ScaleTouchdownWeight(0.1);
      q_ *= d_.Real();
    } else if (call_ == "PUNTQUICK"sv) {
      p_ -= 6;
      // A punter by trade gets more on a quick kick than a passer does, and
      // a kicker who never punts gives the returner something to work with.
      const int kicker = KickingPlayer(g_);
      const PlayerBlock& k = ReturnYardsBlockAt(kicking_, kicker);
      const std::string_view special = TrimBlanks(k.player.specialTeamsPosition);
      const std::string_view position = TrimBlanks(k.player.offensePosition);
      const bool punterByTrade = special == "P"sv || special == "P-K"sv;
      const bool passer = position == "QB"sv || position == "QB-RB"sv || position == "ALL"sv || position == "QB-WR"sv;
      if (punterByTrade && !passer) p_ = std::max(p_ + 4, 6.0);
      // With one punt or none on record this holds on either roll, with two on half of them, with
      // three or more on neither.
      if (Roll(2) >= k.realSeason.punts) p_ = std::max(p_, 5.0);
      ScaleTouchdownWeight(0.5);
      q_ *= d_.Real();
    }
  }

  void AdjustForCoverageAndSafety() {
    // The lower the mark, the better the coverage: an average of 10 becomes 2, 5 or 8 for -3, -2
    // and -1.
    switch (g_.kick.PuntCoverageQuality) {
      case -3:
        p_ = 0.5 * p_ - 3;
        break;
      case -2:
        p_ = 0.7 * p_ - 2;
        break;
      case -1:
        p_ = 0.9 * p_ - 1;
        break;
      default:
        break;
    }
    if (g_.kick.ReturnSafe == 1) {
      p_ = std::min(0.75 * p_, 8.0);
      ScaleTouchdownWeight(0.2);
    }
  }

  void SettleWeights() {
    // Long returns may be at most a tenth of the whole weight.
    if (t_ > n_ / 10.0) t_ = ReturnYardsRoundHalfEven(n_ / 10.0);
    if (replay_.puntReturns > (1 + 0.3 * d_.Real()) * real_.puntReturns) {
      n_ *= 2;
      if (replay_.puntReturnTouchdowns >= real_.puntReturnTouchdowns) t_ = 1;
    }
    // A returner who has already scored as often as in his real season
    // seldom scores again.
    const bool likely = Roll(10) < 9;
    // For a man who never scored in his real season this test is met from the start, so eight
    // times in ten his long returns are struck out here.
    if (likely && replay_.puntReturnTouchdowns + today_.puntReturnTouchdowns >= real_.puntReturnTouchdowns) t_ = 0;
    // Keeps n_ above t_, since OrdinaryMean divides by the difference.
    if (n_ <= t_) n_ = t_ + 1;
  }

  // The mean of the ordinary returns, with the long ones taken out of the
  // average.
  double OrdinaryMean() const { return (n_ * p_ - t_ * q_) / (n_ - t_); }

  void AdjustForReplayForm() {
    if (rules_.GameEra != 0) return;
    const int realReturns = real_.puntReturns;
    if (!(replay_.puntReturns > 0.3 * realReturns && realReturns > 4 && real_.puntReturnYards > 24)) return;
    const double replayAverage = static_cast<double>(replay_.puntReturnYards) / replay_.puntReturns;
    const double realAverage = static_cast<double>(real_.puntReturnYards) / realReturns;
    const double f = replayAverage / realAverage;
    // Pulls him back towards his real average: running ahead of it costs a yard, running behind
    // gives one.
    if (f > 1 + 0.1 * d_.Real()) {
      p_ -= 1;
    } else if (f < 1 - 0.1 * d_.Real()) {
      p_ += 1;
    }
  }

  double Draw(double m) {
    const bool hasScored = real_.puntReturnTouchdowns > 0;
    // With t_ 11 and n_ 200, rolls of 12 to 200 give an ordinary return and 1 to 11 a long one.
    if (t_ < Roll(n_)) {
      double spread = std::max(hasScored ? std::min(1.2 * q_ + 10, 50.0) : 1.2 * q_ + 10, 20.0);
      const int a = Roll(100);
      if (a <= 2) {
        m += d_.Real() * spread;
      } else if (a <= 22) {
        m -= d_.Real() * spread / 10;
      } else if (a >= 61 && a <= 75) {
        const double up = 10 * d_.Real();
        m += up - 10 * d_.Real();
      } else {
        const double up = 6 * d_.Real();
        m += up - 6 * d_.Real();
      }
      const bool nearLine = m >= 0 && m <= 5;
      if (Roll(5) == 1 && nearLine) {
        const double up = 7 * d_.Real();
        m += up - 7 * d_.Real();
      }
      if (Roll(50) == 1) {
        if (Roll(2) == 1) {
          m += 20 * d_.Real();
        } else {
          m -= 2 * d_.Real();
        }
      }
      return m;
    }
    // A man without a touchdown gets his longest return. A scorer mostly gets 99, which Finish
    // cuts to the distance to the goal.
    if (!hasScored) return q_;
    return Roll(5) == 1 ? 99 * d_.Real() : 99;
  }

  double Finish(double m) {
    if (g_.kick.ReturnSafe == 1) {
      const bool cut = Roll(10) != 10;
      if (m > 5 && cut) m = Roll(8);
    }
    if (real_.seasonYearByte > kLastOldTimeSeason - kSeasonYearByteBase && real_.puntReturns == 0 && m > 10)
      m = Roll(10) + 10;
    if (real_.puntReturnTouchdowns == 0) m = Breakaway(m);
    m = std::max(m, -7.0);
    if (Roll(2) == 1 && m < -3) m = -3;
    if (Roll(2) == 1 && m < 0) m += Roll(5);
    const double g = catchToGoal_;
    m = std::min(m, g);
    // A loss that would leave him behind his own goal line becomes a gain of 1: with 98 to go, -3
    // would leave 101.
    if (g - m > 99) m = 1;
    // m was cut to the distance to the goal just above, so reaching it means a score.
    if (m >= g) {
      g_.situation.TouchdownFlag = true;
      if (Roll(10) != 10) g_.kick.LongPlayMark = 1;
    }
    return m;
  }

  // A returner who never scored in his real season may still break one,
  // when his other figures say he can run.
  double Breakaway(double m) {
    double c = 0;
    if (p_ > 3 + 10 * d_.Real()) ++c;
    const int kickMark = Roll(20) + 10;
    const int puntMark = Roll(20) + 10;
    if (real_.kickReturns >= kickMark || real_.puntReturns >= puntMark) ++c;
    const int longMark = Roll(40) + 40;
    if (real_.longestRun > longMark || real_.longestReception > longMark || real_.longestInterceptionReturn > longMark)
      ++c;
    if (call_ == "PUNTDEEP"sv) c = ReturnYardsRoundHalfEven(1.5 * c);
    if (call_ == "PUNTSIDELINE"sv) c = ReturnYardsRoundHalfEven(1.2 * c);
    if (g_.weather.WeatherFactor < -0.2 * d_.Real()) c = ReturnYardsRoundHalfEven(1.5 * c);
    const int touches = real_.kickReturns + real_.puntReturns + real_.receptions + real_.rushingAttempts;
    if (touches <= 1 || g_.kick.ReturnSafe == 1) c = 0;
    // c is the number of chances in 750. The 110 is meant to pass any goal line and be cut back by
    // Finish, which makes it a touchdown.
    if (c >= Roll(750)) return Roll(3) == 1 ? 110 : Roll(80) + 20;
    return m;
  }

  Game& g_;
  GameEnvironment& env_;
  const LeagueRulesRecord& rules_;
  FormulaDraws& d_;
  const PlaySide& kicking_;
  const PlaySide& receiving_;
  int returnerSlot_;
  const PlayerBlock& returner_;
  const PlayerStatLine& real_;
  const PlayerStatLine& replay_;
  const PlayerStatLine& today_;
  const std::string call_;
  int catchToGoal_;
  double p_ = 0;
  double q_ = 0;
  int n_ = 0;
  int t_ = 0;
};

}  // namespace

// Besides the four values, the run sets the ball carrier, the play's traces and, on a score, the
// touchdown flag in the game it is given.
double ComputePuntReturnYards(Game& game, GameEnvironment& env, FormulaDraws& draws, double& average, int& returns,
                              int& touchdowns, double& longest) {
  return PuntReturnDraw(game, env, draws).Run(average, returns, touchdowns, longest);
}

}  // namespace fb
