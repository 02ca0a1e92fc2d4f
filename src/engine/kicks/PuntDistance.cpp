/*
 * Draws how many yards a punt travels, starting from the punter's average. The average is bent in
 * a fixed order by era, weather, call and workload and recorded as the expected figure, then
 * nudged by league norm, bounce and current form before one distance is drawn around it and fitted
 * to the field. The class holds the average as a reference to the caller's variable, so the
 * adjustments reach the caller while the drawn yards are returned separately.
 */
#include "engine/kicks/PuntDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr double kShortestAverage = 20;
// Seasons before the era table's reliable punting rows read as a modern one.
constexpr int kFirstEraPuntSeason = 1910;
constexpr int kEarlySeasonStandIn = 2010;
// A season whose punters all averaged the same in the source data.
constexpr int kFlatPuntingSeason = 1935;
constexpr double kFlatPuntingAverage = 38;

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

const PlayerBlock& BlockAt(const PlaySide& side, int slot) {
  static const PlayerBlock kNobody{};
  return slot >= 1 && slot <= kMaxPlayerSlot ? side.players[slot] : kNobody;
}

int SeasonOf(const PlayerStatLine& line) { return line.seasonYearByte + kSeasonYearByteBase; }

bool IsCall(std::string_view call, std::string_view plain, std::string_view hyphenated) {
  return call == plain || call == hyphenated;
}

class PuntDistanceDraw {
 public:
  PuntDistanceDraw(Game& game, GameEnvironment& env, FormulaDraws& draws, double& base)
      : g_(game),
        env_(env),
        d_(draws),
        b_(base),
        kicking_(game.Offense()),
        punterSlot_(kicking_.roles.punter),
        punter_(BlockAt(kicking_, punterSlot_)),
        call_(game.offense.OffensivePlayCall),
        wind_(game.weather.WindText()) {}

  int Run() {
    AdjustForEra();
    AdjustForConditions();
    AdjustForKind();
    AdjustForUsage();
    // This replaces the figure outright, so the era, weather, call and usage steps have no effect
    // for that season; the steps after it still do.
    if (punter_.realSeason.seasonYearByte == kFlatPuntingSeason - kSeasonYearByteBase) b_ = kFlatPuntingAverage;

    // Recorded here, before the norm, the bounce and the form correction, so the expected distance
    // does not contain them.
    g_.kick.ExpectedPuntDistance = b_;
    const auto play = static_cast<std::size_t>(g_.situation.PlayIndex + 1);
    g_.log.PlayKindTrace[play] = kPlayKindPunt;
    g_.log.PlayExpectedPuntDistance[play] = b_;

    if (b_ > 25) b_ += g_.prepared.norms[NormCategory::PuntDistance];
    AdjustForLetRoll();
    AdjustForReplayForm();
    return Finish(Draw());
  }

 private:
  int Roll(int n) { return d_.Roll(static_cast<std::int16_t>(n)); }

  // The punter's average is measured against his own era and set against
  // the era of the team he faces.
  void AdjustForEra() {
    int year = SeasonOf(punter_.realSeason);
    if (year < kFirstEraPuntSeason) year = kEarlySeasonStandIn;
    const int league = std::clamp<int>(punter_.player.leagueOfOrigin, 1, kEraLeagueCount);
    // A 44-yard average from an era of 42, set against a norm of 40, becomes 42.
    b_ = b_ - env_.era.EraPuntAvg(league, year) + g_.matchups.EraNormYardsPerPunt;
  }

  void AdjustForConditions() {
    if (g_.situation.Tempo != 0) b_ *= 0.97;
    if (g_.snap.SafetyFlag) b_ += 13;
    if (kicking_.team.seasonYear == 1965) b_ += 3.6;
    // The floor comes before the wind and the cold, which may push the figure below 20 again.
    b_ = std::max(b_, kShortestAverage);
    const double windSpeed = g_.weather.WindSpeed;
    if (wind_ == "+"sv) b_ += 0.7 * windSpeed;
    if (wind_ == "-"sv) b_ -= 0.7 * windSpeed;
    const int temperature = g_.weather.Temperature;
    // At 10 degrees or below the first cut is certain, and from 30 up it cannot happen. The second
    // needs a colder roll and one chance in three.
    if (temperature < Roll(20) + 10) b_ *= 0.9;
    const bool bitter = temperature < Roll(20);
    if (Roll(3) == 1 && bitter) b_ *= 0.9;
  }

  void AdjustForKind() {
    if (IsCall(call_, "PUNTDEEP", "PUNT-DEEP")) {
      b_ += 3;
    } else if (IsCall(call_, "PUNTSIDELINE", "PUNT-SIDELINE")) {
      b_ -= 7.5;
      // A long kicker aiming for the sideline gives up more of his length.
      const bool first = Roll(2) == 1;
      // A figure of 52 always passes this first limit and the coin decides whether it falls to 41,
      // which the second limit then leaves alone.
      if (b_ > Roll(10) + 40 && first) b_ = std::trunc(0.8 * b_);
      const bool second = Roll(2) == 1;
      if (b_ > Roll(10) + 50 && second) b_ = std::trunc(0.8 * b_);
    } else if (IsCall(call_, "PUNTPOOCH", "PUNT-POOCH")) {
      b_ -= 12;
    } else if (call_ == "PUNTQUICK"sv) {
      const double before = b_;
      const int down = g_.situation.Down;
      b_ = down >= 1 && down <= 3 ? before - 4 : before - 12;
      // Early defences kept no punter back to field a quick kick.
      const PlayerBlock& deepMan = BlockAt(g_.Defense(), g_.Defense().roles.punter);
      if (deepMan.realSeason.seasonYearByte < 1940 - kSeasonYearByteBase && down < 4) b_ += 10;
      // The cap takes back most of the early-defence bonus, so a quick kick stays shorter than a
      // normal one: 40 becomes 36, then 46, and is held to 39.
      b_ = std::max(std::min(b_, before - 1), kShortestAverage);
    }
  }

  // A punter kicking far more often than in his real season tires.
  void AdjustForUsage() {
    const LeagueRulesRecord& rules = env_.rules;
    const int realPunts = punter_.realSeason.punts;
    if (rules.SpecialTeamsUsagePenalties == 0) return;
    if (rules.PuntingSeasonUsage != 0 && realPunts >= 10 * rules.PuntingSeasonUsage) return;
    double used = 0;
    if (punterSlot_ >= 1 && punterSlot_ <= kMaxPlayerSlot) {
      used = kicking_.gameStats[punterSlot_].punts + punter_.replaySeason.punts;
      if (rules.IsPlayoffFolder == 1) used += kicking_.plan.UsageBasePunts[static_cast<std::size_t>(punterSlot_)];
    }
    // The added 1 keeps a man without real punts from making the divisor zero. With 79 real punts
    // and a proration of 0.5, 40 are expected, so 50 used give 1.25 and the 0.92 cut.
    const double expected = (realPunts + 1) * kicking_.load.UsageProration;
    const double ratio = used / expected;
    // This matters only when it comes out below 1, since a ratio above 1 is cut anyway; a
    // percentage of 0 gives 0.9.
    const double firstTrigger = 0.9 * (3.0 * rules.UsagePenaltyPercent[1] + 100) / 100;
    if (ratio > 3) {
      b_ *= 0.8;
    } else if (ratio > 2) {
      b_ *= 0.84;
    } else if (ratio > 1 || ratio > firstTrigger) {
      b_ *= 0.92;
    }
  }

  void AdjustForLetRoll() {
    // Cleared first so that a bad bounce from an earlier punt does not carry over.
    g_.kick.LetRollBadBounce = false;
    if (g_.kick.PuntReturnChoice != "LETROLL"sv) return;
    if (Roll(15) == 1) {
      b_ -= Roll(15);
      g_.kick.LetRollBadBounce = true;
    } else {
      b_ += 3 + Roll(5);
    }
  }

  // A punter kicking better or worse this season than in his real one drifts
  // back toward his real form.
  void AdjustForReplayForm() {
    const PlayerStatLine& real = punter_.realSeason;
    const PlayerStatLine& replay = punter_.replaySeason;
    if (replay.punts <= 5 || real.punts <= 5) return;
    const double replayAverage = static_cast<double>(replay.puntingYards) / replay.punts;
    const double realAverage = static_cast<double>(real.puntingYards) / real.punts;
    if (replayAverage <= 30 || realAverage <= 30) return;
    const double d = replayAverage - realAverage;
    // Being two yards above his real average costs him 2 yards about two times in three and half a
    // yard otherwise.
    if (d > 3 * d_.Real()) {
      b_ -= 2;
    } else if (d > 0.2) {
      b_ -= 0.5;
    } else if (d < -3 * d_.Real()) {
      b_ += 2;
    } else if (d < -0.2) {
      b_ += 0.5;
    }
  }

  // Mostly a few yards either side of the average, now and then a boomer or
  // a shank.
  int Draw() {
    // The draw turns the fraction into a chance: 41.3 becomes 42 about three times in ten and 41
    // otherwise.
    const int k = static_cast<int>(std::floor(b_ + d_.Real()));
    const double windSpeed = g_.weather.WindSpeed;
    switch (Roll(100)) {
      case 1: {
        int yards = k + Roll(61);
        if (windSpeed >= Roll(10) && wind_ == "-"sv) yards -= Roll(20);
        const bool sideline = call_ == "PUNTSIDELINE"sv;
        if (yards > Roll(10) + 50 && sideline) yards = Roll(10) + 50;
        const bool pooch = call_ == "PUNTPOOCH"sv;
        if (yards > Roll(15) + 40 && pooch) yards = Roll(15) + 40;
        return yards;
      }
      case 2: {
        int yards = k - Roll(21);
        // A rare shank also shakes the punter's expected figure.
        if (Roll(100) == 1) {
          const int down = Roll(15);
          const int up = Roll(15);
          // k is already fixed, so this leaves the present punt's length alone and changes only
          // the average the caller gets back.
          b_ = b_ - down + up;
        }
        if (windSpeed >= Roll(10) && wind_ == "+"sv) yards += Roll(20);
        return yards;
      }
      case 3: {
        const int first = Roll(10);
        return k - first - Roll(10);
      }
      case 4: {
        const int first = Roll(10);
        return k + first + Roll(10);
      }
      case 5: {
        const int down = Roll(12);
        return k - down + Roll(12);
      }
      default: {
        const int down = Roll(7);
        const int yards = k - down + Roll(7);
        if (Roll(5) != 1) return yards;
        const double up = 5 * d_.Real();
        return RoundHalfEven(yards + up - 5 * d_.Real());
      }
    }
  }

  int Finish(int yards) {
    const int spot = g_.situation.BallSpot;
    if (Roll(10) == 1 && call_ == "PUNTSIDELINE"sv) yards -= 10;
    if (g_.snap.SafetyFlag) yards = std::max(yards, 10);
    // Coffin corner: a punt bound for the end zone is often kept out of it.
    if (yards > Roll(15) + 30 && yards > spot) {
      bool shortOfGoal = Roll(10) <= 7 && call_ == "PUNTSIDELINE"sv;
      if (Roll(10) < 5 && call_ == "PUNTDEEP"sv && spot > 44) shortOfGoal = true;
      // A punt that would have carried past the goal line comes down 1 to 7 yards short of it
      // instead.
      if (shortOfGoal) yards = spot - Roll(7);
    }
    if (call_ == "PUNTDEEP"sv && spot < 30) yards = spot;
    // The upper bound is kept at zero or more, since std::clamp needs its low bound not above its
    // high one. The result cannot exceed the spot, so a caller sees a touchback as the two being
    // equal.
    return std::clamp(yards, 0, std::max(spot, 0));
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  double& b_;
  const PlaySide& kicking_;
  int punterSlot_;
  const PlayerBlock& punter_;
  const std::string call_;
  const std::string wind_;
};

}  // namespace

double ComputePuntDistance(Game& game, GameEnvironment& env, FormulaDraws& draws, double& base) {
  return PuntDistanceDraw(game, env, draws, base).Run();
}

}  // namespace fb
