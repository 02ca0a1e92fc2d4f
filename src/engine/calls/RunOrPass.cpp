#include "engine/calls/RunOrPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SlotLabels.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/calls/RunDraws.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"
#include "store/TeamNameRules.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using calls::RollOf;

constexpr int kRunOrPassSingleWingAlignment = 7;
constexpr int kFirstBackSlot = 1;
constexpr int kLastSkillSlot = 5;
constexpr int kDefenseBaseFormation = 1;
// The most draws the share's steps take: the wind's two, the college
// quarterback's four, the first back's one, the defence's ratings' four,
// the single wing's one, the inexperienced passer's two, the replay rate's
// four, the goal's two, the touchdown rate's five, the era's one, the busy
// passer's three, the backs' two, four for each of five tired key players,
// the split back's one, the late deficit's two, the fourth down's one and
// the scoring margin's one.
constexpr std::size_t kMostShareDraws = 2 + 4 + 1 + 4 + 1 + 2 + 4 + 2 + 5 + 1 + 3 + 2 + 5 * 4 + 1 + 2 + 1 + 1;
// And after the share: the run words' four, the forcing word's two, the
// protected lead's three and the choice's two.
constexpr std::size_t kMostRunWordDraws = 4;
constexpr std::size_t kMostRunOrPassDraws = kMostRunWordDraws + 2 + 3 + 2;

const PlayerStatLine kNoStats{};

// A lineup slot may stand empty; an empty slot reads as a player without a
// line.
const PlayerStatLine& Line(const PlaySide& side, StatsKindCode set, int player) {
  if (player < 1 || player > kMaxPlayerSlot) return kNoStats;
  return PlayerStats(side, set, player);
}

double PerGame(int count, int games, double pad) { return count / (games + pad); }

// The plan's field-position and special-situation codes 1..6.
double ShiftByCode(double x, int code) {
  switch (code) {
    case 1:
      return x + 10;
    case 2:
      return x + 20;
    case 3:
      return x + 30;
    case 4:
      return x - 10;
    case 5:
      return x - 20;
    case 6:
      return x - 30;
    default:
      return x;
  }
}

// The plan's field-position column of each spot, read from a table: the
// spot moves from snap to snap at no pattern, and a chain of range tests
// guessed wrong at some link of it on most snaps. The 91 to the 99 and a
// spot off the rows (the goal line or beyond, the 100 on) take column 0.
constexpr std::array<std::uint8_t, 100> kFieldPositionColumns = [] {
  std::array<std::uint8_t, 100> columns{};
  for (int spot = 1; spot <= 90; ++spot)
    columns[static_cast<std::size_t>(spot)] =
        static_cast<std::uint8_t>(spot >= 50 ? 1 : spot >= 20 ? 2 : spot >= 10 ? 3 : spot >= 2 ? 4 : 5);
  return columns;
}();

int FieldPositionIndex(int ballSpot) {
  const auto spot = static_cast<unsigned>(ballSpot);
  return spot < kFieldPositionColumns.size() ? kFieldPositionColumns[spot] : 0;
}

// The run share and the values its steps read, worked out once per call,
// with the draws of the run they are read from.
// The steps that hold only in a few situations (a college offence, a single
// wing, the goal near, an early era, a late deficit, fourth down, a late
// lead) pass over their rules as the likely path, so that their rules lie
// after the share's common path rather than among it.
template <class Draws>
class RunShare {
 public:
  RunShare(Game& game, GameEnvironment& env, const OffenseCallValues& call, Draws& draws)
      : g_(game),
        env_(env),
        d_(draws),
        s_(game.situation),
        c_(game.flow.CoachSituation),
        side_(game.Offense()),
        plan_(game.Offense().plan),
        w_(call.RemainingTime),
        year_(game.Offense().team.seasonYear),
        lineupFormation_(std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)),
        labelFormation_(std::clamp(game.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns)),
        backs_(kFormationTables.formationRBCount[static_cast<std::size_t>(labelFormation_)]),
        qb_(OffensePlayer(kQuarterbackSlot)),
        qbReal_(Real(qb_)),
        qbReplay_(Replay(qb_)) {}

  double Compute() {
    FromPlan();
    NextGameSlider();
    Wind();
    CollegeQuarterback();
    FirstBackCarries();
    DefenseRatings();
    SingleWingPasser();
    InexperiencedPasser();
    FieldPosition();
    EarlyEra();
    ReplayPassRate();
    x_ *= 1.22;
    NearTheGoal();
    ReplayTouchdownRate();
    TeamNameCut();
    SpecialSituation();
    DownAndDistanceAndClock();
    BusyPasser();
    BacksCarries();
    TiredKeyPlayers();
    SplitWideBack();
    LateTrailing();
    LateLeadingDefenseOutOfTimeouts();
    LateTrailingInRange();
    BigDeficit();
    EndOfHalfFieldGoalRange();
    LastSecondsNotAhead();
    FourthAndLongNotAhead();
    LateLeadEarlyDowns();
    LateLeadCuts();
    ScoringMargin();
    RunTendency();
    x_ = std::clamp(x_, 0.0, 100.0);
    return x_;
  }

 private:
  // Inline at every site: a call costs as much as the draw, and a constant range folds.
  [[gnu::always_inline]] int Roll(int n) { return d_.Roll(static_cast<std::int16_t>(n)); }
  double U() { return d_.Real(); }
  bool EvenDraw() { return d_.Roll(2) == 1; }

  int OffensePlayer(int slot) const { return side_.offenseLineups[lineupFormation_][slot]; }
  const PlayerStatLine& Real(int player) const { return Line(side_, StatsKindCode::RealSeason, player); }
  const PlayerStatLine& Replay(int player) const { return Line(side_, StatsKindCode::ReplaySeason, player); }
  bool CollegeTeam() const { return side_.team.levelCode == "C"sv; }
  bool DraftTeam() const { return side_.team.levelCode == "D"sv; }
  int Margin() const { return c_.ScoreMargin; }
  int SecondsLeft() const { return c_.SecondsLeftInGame; }
  // Both bounds are compared at once, with no branch between them: the
  // share moves from call to call, so a branch on each would often go
  // wrong.
  bool Between(double low, double high) const { return static_cast<int>(low < x_) & static_cast<int>(x_ < high); }

  void FromPlan() {
    const int down = std::clamp(c_.DownBand, 1, kDownBandCount);
    const int toGo = std::clamp(c_.ToGoBand, 1, kToGoBandCount);
    x_ = plan_.RunPercent[static_cast<std::size_t>(DownBandIndex(down, toGo))];
  }

  void NextGameSlider() {
    const int v = plan_.NextGameOffenseRunAdjustment;
    if (v != 5) x_ *= 1 + 0.1 * (v - 5);
  }

  void Wind() {
    const double speed = g_.weather.WindSpeed;
    const char direction = g_.weather.WindDirection;
    const double against = U();
    if (direction == '-' && speed >= RollOf(against, 7) + 3) x_ *= 1.1;
    const double with = U();
    if (direction == '+' && speed >= RollOf(with, 7) + 3) x_ *= 0.9;
  }

  // A college offence runs with a quarterback who carries the ball often.
  void CollegeQuarterback() {
    if (!CollegeTeam()) [[likely]] return;
    x_ *= 0.95;
    const PlayerStatLine& qb = qbReal_;
    const int r = qb.rushingAttempts;
    const int p = qb.passAttempts;
    const bool manyRushes = r >= Roll(50) + 50;
    const bool somePasses = p >= Roll(20) + 10;
    if (!(manyRushes && somePasses)) return;
    const bool even = EvenDraw();
    const double u = U();
    if (even && r > (0.5 + u) * p) x_ *= 1.2;
    if (p < r) x_ *= 1.2;
    if (2 * p < r) x_ *= 1.2;
  }

  void FirstBackCarries() {
    if (backs_ < 1) return;
    const PlayerStatLine& back = Real(OffensePlayer(kFirstBackSlot));
    if (6 * U() > PerGame(back.rushingAttempts, back.games, 0.1)) x_ *= 0.5;
  }

  // The defence's base lineup, not the one it will line up in for this snap.
  void DefenseRatings() {
    if (!(Between(20, 60) && s_.Quarter < 4 && w_ > 120)) return;
    const PlaySide& defense = g_.Defense();
    int runDefense = 0;
    int passDefense = 0;
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      const int player = defense.defenseLineups[kDefenseBaseFormation][k];
      if (player < 1 || player > kMaxPlayerSlot) continue;
      runDefense += defense.players[player].ratings.runDefenseRating;
      passDefense += defense.players[player].ratings.passDefenseRating;
    }
    if (runDefense >= Roll(7) + 42) {
      x_ -= 3;
    } else if (runDefense <= 38 - Roll(7)) {
      x_ += 3;
    }
    if (passDefense >= Roll(7) + 37) {
      x_ += 3;
    } else if (passDefense <= 33 - Roll(7)) {
      x_ -= 3;
    }
  }

  int Passer() const {
    return OffensePlayer(g_.offense.OffenseAlignment == kRunOrPassSingleWingAlignment ? kFirstBackSlot
                                                                                      : kQuarterbackSlot);
  }

  void SingleWingPasser() {
    if (g_.offense.OffenseAlignment != kRunOrPassSingleWingAlignment) [[likely]] return;
    const PlayerStatLine& passer = Real(Passer());
    const double q = PerGame(passer.passAttempts, passer.games, 0.1);
    if (2 + 4 * U() > q && passer.passAttempts < passer.rushingAttempts) x_ *= 1.5;
    if (passer.passAttempts == 0) x_ = 0;
  }

  void InexperiencedPasser() {
    const PlayerStatLine& passer = Real(Passer());
    // Sixty passes are more than any roll counts as few, and a passer of two
    // games or fewer is not judged: the two draws pass unread.
    if (passer.passAttempts >= 60 || passer.games <= 2) {
      calls::SkipOf(d_, 2);
      return;
    }
    const bool few = passer.passAttempts < Roll(30) + 30;
    if (few && passer.games > 2) x_ *= 1.2;
    const bool fewer = passer.passAttempts < Roll(30);
    if (fewer && passer.games > 2) x_ *= 1.2;
  }

  void FieldPosition() {
    const auto z = static_cast<std::size_t>(FieldPositionIndex(s_.BallSpot));
    x_ = ShiftByCode(x_, plan_.OffenseFieldPositionAdjustment[z]);
  }

  void EarlyEra() {
    if (year_ < 1961 && Between(10, 90)) x_ *= 0.9;
  }

  // A quarterback throwing more or less often than in his real season pulls
  // the mix along.
  void ReplayPassRate() {
    const PlayerStatLine& real = qbReal_;
    const PlayerStatLine& replay = qbReplay_;
    if (DraftTeam() || !Between(10, 90) || real.passAttempts <= 50 || replay.passAttempts <= 50) return;
    const double a = PerGame(real.passAttempts, real.games, 0.1);
    const double ar = PerGame(replay.passAttempts, replay.games, 0.1);
    if (a <= 10 || ar <= 10) return;
    const double r = ar / a;
    if (r >= 1 + 0.03 * U()) {
      x_ = 1.07 * x_ + 4;
    } else if (r >= 1 + 0.01 * U()) {
      x_ = 1.03 * x_ + 2;
    } else if (r <= 1 - 0.03 * U()) {
      x_ = 0.93 * x_ - 4;
    } else if (r <= 1 - 0.01 * U()) {
      x_ = 0.97 * x_ - 2;
    }
  }

  void NearTheGoal() {
    // No roll brings the goal near from beyond the 22, and a share of 10 or
    // less is not cut: the two draws pass unread.
    if (s_.BallSpot > 22 || x_ <= 10) [[likely]] {
      calls::SkipOf(d_, 2);
      return;
    }
    const bool below = x_ < Roll(20) + 80;
    const bool close = s_.BallSpot <= Roll(15) + 7;
    if (x_ > 10 && below && close) x_ *= 0.85;
  }

  void ReplayTouchdownRate() {
    const PlayerStatLine& real = qbReal_;
    const PlayerStatLine& replay = qbReplay_;
    // Beyond the 20 no roll counts the ball close: its draw passes unread.
    if (!(s_.BallSpot <= 20 && Between(20, 80) && real.passAttempts > 50 && replay.passAttempts > 50)) [[likely]] {
      calls::SkipOf(d_, 1);
      return;
    }
    if (s_.BallSpot > Roll(10) + 10) return;
    const double realRate = static_cast<double>(real.passingTouchdowns) / real.passAttempts;
    const double replayRate = static_cast<double>(replay.passingTouchdowns) / replay.passAttempts;
    if (realRate <= 0 || replayRate <= 0) return;
    const double r = replayRate / realRate;
    if (r > 1 + 0.1 * U()) {
      x_ = 1.2 * x_ + 6;
    } else if (r > 1 + 0.03 * U()) {
      x_ = 1.1 * x_ + 3;
    } else if (r < 1 - 0.1 * U()) {
      x_ = 0.8 * x_ - 6;
    } else if (r < 1 - 0.03 * U()) {
      x_ = 0.9 * x_ - 3;
    }
  }

  void TeamNameCut() {
    if (env_.program.teamNameRules.Applies(TeamNameRuleKind::RunShareCut, side_.team.city, year_)) x_ *= 0.95;
  }

  void SpecialSituation() {
    const int time = std::clamp(c_.TimeBand, 0, kTimeBandCount - 1);
    const int score = std::clamp(c_.ScoreBand, 0, kScoreBandCount - 1);
    const int code = plan_.OffenseSpecialAdjustment[static_cast<std::size_t>(TimeScoreIndex(time, score))];
    if (code == 7) {
      x_ = 100;
    } else if (code == 8) {
      x_ = 0;
    } else {
      x_ = ShiftByCode(x_, code);
    }
  }

  void DownAndDistanceAndClock() {
    // After 1950 every roll lets the step apply: its draw passes unread.
    if (year_ > 1950) [[likely]] {
      calls::SkipOf(d_, 1);
    } else if (!(year_ > Roll(10) + 1940)) {
      return;
    }
    const int downTimesToGo = s_.Down * s_.YardsToGo;
    if (downTimesToGo > 26) x_ *= 0.2;
    if (downTimesToGo > 36) x_ *= 0.2;
    if (s_.Quarter == 2 && w_ < 120 && s_.BallSpot > 10 && s_.BallSpot < 60) x_ -= 20;
    if (SecondsLeft() < 60 && Margin() == 0 && s_.BallSpot > 25 && s_.BallSpot < 50) x_ -= 40;
  }

  // A quarterback who throws a great deal per game throws a little less here.
  void BusyPasser() {
    const PlayerStatLine& real = qbReal_;
    const PlayerStatLine& replay = qbReplay_;
    // Outside the share and attempts it asks for, its two game rolls pass
    // unread.
    if (!(Between(5, 95) && real.passAttempts > 49)) {
      calls::SkipOf(d_, 2);
      return;
    }
    const bool realGames = real.games > Roll(5);
    const bool replayGames = replay.games >= Roll(3);
    if (!(Between(5, 95) && realGames && replayGames && real.passAttempts > 49)) return;
    const int target = side_.players[qb_].ratings.passAttemptTarget;
    const double q = static_cast<double>(target > 0 ? target : real.passAttempts) / real.games;
    if (q > 35 + 5 * U()) x_ *= 0.8;
  }

  void BacksCarries() {
    if (backs_ <= 1) return;
    double sum = 0;
    for (int slot = kFirstBackSlot; slot < kFirstBackSlot + backs_ && slot <= kLastSkillSlot; ++slot) {
      const PlayerStatLine& back = Real(OffensePlayer(slot));
      sum = std::nearbyint(sum + PerGame(back.rushingAttempts, back.games, 0.01));
    }
    // Seven carries a game are more than either roll asks: its two draws pass
    // unread.
    if (sum >= 7) {
      calls::SkipOf(d_, 2);
      return;
    }
    if (sum < Roll(4) + 3) x_ *= 0.8;
    if (sum < Roll(2)) x_ *= 0.8;
  }

  // A tired workhorse runs less, a tired receiver is thrown to less.
  void TiredKeyPlayers() {
    if (DraftTeam()) return;
    for (int slot = 1; slot <= kLastSkillSlot; ++slot) {
      const SlotLabel label =
          calls::kOffenseSlotLabels[static_cast<std::size_t>(labelFormation_)][static_cast<std::size_t>(slot)];
      const int player = OffensePlayer(slot);
      const PlayerStatLine& real = Real(player);
      // A back with 50 carries or fewer is no workhorse, a receiver with 20
      // catches or fewer no regular, whatever the roll: their two draws pass
      // unread.
      if (label == SlotLabel::RunningBack) {
        if (real.rushingAttempts <= 50) {
          calls::SkipOf(d_, 2);
          continue;
        }
        const double workhorse = U();
        const double busy = U();
        if (real.rushingAttempts > RollOf(workhorse, 50) + 50 &&
            PerGame(real.rushingAttempts, real.games, 0.1) > 3 + 7 * busy && player >= 1)
          ApplyFatigue(player, 0.8);
      } else if (IsReceiverSlotLabel(label)) {
        if (real.receptions <= 20) {
          calls::SkipOf(d_, 2);
          continue;
        }
        const double regular = U();
        const double busy = U();
        if (real.receptions >= RollOf(regular, 20) + 20 && PerGame(real.receptions, real.games, 0.1) > 2 + 2 * busy &&
            player >= 1)
          ApplyFatigue(player, 1.2);
      }
    }
  }

  // No roll lifts either bar above 99: a fresher man asks for neither roll,
  // though both draws are taken.
  void ApplyFatigue(int player, double factor) {
    const double now = U();
    if (const double meter = side_.fatigueMeter[player]; meter <= 99 && meter <= RollOf(now, 5) + 94) x_ *= factor;
    const double start = U();
    if (const double meter = side_.gameStartFatigueMeter[player]; meter <= 99 && meter <= RollOf(start, 3) + 96)
      x_ *= factor;
  }

  void SplitWideBack() {
    // Only a lone back split wide asks how often the quarterback runs.
    if (!(backs_ == 1 && g_.offense.RbWideFlags[1] != 0)) {
      calls::SkipOf(d_, 1);
      return;
    }
    const bool qbRarelyRuns = qbReal_.rushingAttempts < Roll(20) + 10;
    if (backs_ == 1 && g_.offense.RbWideFlags[1] != 0 && qbRarelyRuns) x_ = 0;
  }

  void LateTrailing() {
    // Neither rule holds for a team within a touchdown or with five minutes
    // or more to play (the later bound is four and a roll of up to one):
    // their draws pass unread.
    if (Margin() >= -7 || SecondsLeft() >= 300) [[likely]] {
      calls::SkipOf(d_, 2);
      return;
    }
    if (SecondsLeft() < Roll(60) + 120 && Margin() < -7) x_ = 0;
    if (SecondsLeft() < Roll(60) + 240 && Margin() < -14) x_ = 0;
  }

  void LateLeadingDefenseOutOfTimeouts() {
    if (SecondsLeft() < 60 && Margin() > 0 && s_.TimeoutsLeft[s_.DefenseSide] == 0) x_ = 100;
  }

  void LateTrailingInRange() {
    if (SecondsLeft() < 60 && s_.BallSpot > 35 && Margin() < 0) x_ = 0;
  }

  void BigDeficit() {
    if (s_.Quarter > 3 && Margin() < -30 && x_ < 35) x_ = 35;
  }

  void EndOfHalfFieldGoalRange() {
    if (s_.Quarter != 2) return;
    if (s_.BallSpot > 70 && w_ < 30) x_ = 99;
    if (s_.BallSpot > 65 && s_.Down > 2 && s_.YardsToGo > 4 && w_ < 50) x_ = 99;
  }

  void LastSecondsNotAhead() {
    if (SecondsLeft() < 20 && Margin() <= 0 && s_.BallSpot > 20 && s_.BallSpot < 65) x_ = 0;
  }

  void FourthAndLongNotAhead() {
    if (s_.Down != 4 || Margin() > 0) [[likely]] {
      calls::SkipOf(d_, 1);
      return;
    }
    const bool longYardage = s_.YardsToGo >= Roll(5) + 5;
    if (s_.Down == 4 && longYardage && Margin() <= 0) x_ = 0;
  }

  void LateLeadEarlyDowns() {
    if (SecondsLeft() < 120 && s_.Down < 3 && Margin() > 9) x_ = 100;
  }

  void LateLeadCuts() {
    if (Margin() <= 0 || SecondsLeft() >= 150) [[likely]] return;
    if (s_.Down == 1) x_ *= 0.05;
    if (s_.Down == 2 && s_.YardsToGo < 11) x_ *= 0.1;
  }

  // A team that outscores its opponents by a lot trusts its passing game.
  void ScoringMargin() {
    if (!Between(20, 80)) {
      calls::SkipOf(d_, 1);
      return;
    }
    const TeamRecord& team = side_.team;
    const int n = team.won + team.lost + team.tied;
    const bool enoughGames = n >= Roll(3);
    if (!(Between(20, 80) && enoughGames)) return;
    const double d =
        std::clamp(static_cast<double>(team.Total(kPointsScored) - team.Total(kPointsAllowed)) / n, -15.0, 15.0);
    x_ -= d / 2;
  }

  void RunTendency() {
    if (Between(10, 90)) x_ *= g_.prepared.RunShareFactor[s_.OffenseSide];
  }

  Game& g_;
  GameEnvironment& env_;
  Draws& d_;
  const GameSituation& s_;
  const SnapSituation& c_;
  const PlaySide& side_;
  const TeamGamePlan& plan_;
  const int w_;
  const int year_;
  const int lineupFormation_;
  const int labelFormation_;
  const int backs_;
  // The quarterback and his two seasons, which six of the steps read: the
  // lineup stands still while the share is worked out.
  const int qb_;
  const PlayerStatLine& qbReal_;
  const PlayerStatLine& qbReplay_;
  double x_ = 0;
};

// The forcing word of the situation overrides the mix.
template <class Draws>
double ApplyForcingWord(const Game& game, Draws& draws, double x) {
  const SnapSituation& c = game.flow.CoachSituation;
  const int year = game.Offense().team.seasonYear;
  if (c.RunPassTendency == RunPassWord::MustPass) {
    if (year < draws.Roll(20) + 1940) {
      x *= 0.05;
    } else {
      x = 0;
    }
    if (c.SecondsLeftInGame < draws.Roll(180) + 180) x = 0;
  } else if (c.RunPassTendency == RunPassWord::MustRun) {
    x = 100;
  }
  return x;
}

// A late lead is protected on the ground; the margins allow for a two-point
// try when the league has them.
template <class Draws>
double ProtectLead(const Game& game, const LeagueRulesRecord& rules, Draws& draws, double x) {
  const SnapSituation& c = game.flow.CoachSituation;
  const bool twoPoint = rules.TwoPointConversions != 0;
  const int s = c.SecondsLeftInGame;
  const int m = c.ScoreMargin;
  // The widest bound is five minutes, the smallest margin a touchdown's (or
  // a touchdown and two): outside them the three draws pass unread.
  if (s > 300 || m <= (twoPoint ? 8 : 7)) {
    calls::SkipOf(draws, 3);
    return x;
  }
  if (s <= draws.Roll(60) + 240 && m > (twoPoint ? 24 : 21)) x = 100;
  if (s <= draws.Roll(60) + 120 && m > (twoPoint ? 16 : 14)) x = 100;
  if (s <= draws.Roll(60) + 90 && m > (twoPoint ? 8 : 7)) x = 100;
  return x;
}

}  // namespace

// The run words, for the snap's call whichever it is.
template <class Draws>
void DrawRunWords(Game& game, Draws& d) {
  OffensiveCall& offense = game.offense;
  const int inside = d.Roll(100);
  offense.InsideRunCall = inside <= 25 ? "DIVE"_word : inside <= 56 ? "TRAP"_word : "OFFTACKLE"_word;
  if (d.Roll(100) <= 44) {
    offense.OutsideRunCall = "PITCH"_word;
    if (d.Roll(10) == 1) offense.OutsideRunCall = "QUICK"_word;
  } else {
    offense.OutsideRunCall = "SWEEP"_word;
    if (d.Roll(100) == 1) offense.OutsideRunCall = "FAKEREVERSE"_word;
    const bool modern = game.Offense().team.seasonYear > 2000;
    const bool stretch = d.Roll(5) == 1;
    if (modern && stretch) offense.OutsideRunCall = "STRETCH"_word;
  }
}

template <class Draws>
double ComputeRunShare(Game& game, GameEnvironment& env, const OffenseCallValues& call, Draws& draws) {
  return RunShare<Draws>(game, env, call, draws).Compute();
}

// Both are made for the one-by-one run as well, the kind a scripted test's
// draws come in; the batch's kind is compiled into the choice.
template double ComputeRunShare(Game&, GameEnvironment&, const OffenseCallValues&, clock_draws::OneByOne&);
template void DrawRunWords(Game&, clock_draws::OneByOne&);

// The share, the words and the choice read their draws as one run where they
// lie in the batch: a run of its own for the share tested the batch and the
// generator's kind again and passed over its draws apart. The run is
// compiled into the choice: it runs once a call, and out of line it paid a
// call, a return and its register saves.
[[gnu::flatten]] bool DecideRunOrPass(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  return clock_draws::Run(env.draws, kMostShareDraws + kMostRunOrPassDraws, [&](auto& run) {
    const double share = ComputeRunShare(game, env, call, run);
    DrawRunWords(game, run);
    double x = ApplyForcingWord(game, run, share);
    x = ProtectLead(game, env.rules, run, x);
    call.RunShare = x;

    game.result.PlayKind = kPlayKindPass;
    const int n = run.Roll(100);
    if (std::nearbyint(x) >= n) return true;
    // Copied as a word: set from its text, the drawn outside run would be
    // looked up in the word table again.
    if (run.Roll(2) == 1) {
      game.offense.OffensivePlayCall = game.offense.OutsideRunCall;
    } else {
      game.offense.OffensivePlayCall = "MEDIUM"_word;
    }
    return false;
  });
}

}  // namespace fb
