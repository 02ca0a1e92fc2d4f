#include "engine/clock/GameClock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayLog.h"
#include "engine/ResultMarks.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/formulas/RunOfDraws.h"
#include "engine/clock/ScoreTicker.h"
#include "engine/stats/CallWordAnswers.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kEraLeague = 1;
constexpr int kPlayClock = 40;
// College play clock before the 40-second clock came in.
constexpr int kShortPlayClock = 25;
constexpr int kFortySecondCollegeYear = 2008;
// Before this rules year every run out of bounds stopped the clock.
constexpr int kModernOutOfBoundsYear = 1990;
constexpr int kCollegeFirstDownPause = 8;
constexpr int kNormalTempo = 0;
constexpr int kHurryUp = 1;
constexpr int kSlowTempo = 2;
// The runoff takes 18 draws at the most: ten for its two figures, four for
// each whole number of seconds drawn from them.
constexpr std::size_t kMostRunoffDraws = 18;
// The draws the runoff takes whatever the play: the three the late half, a
// run out of bounds and a stoppage each may add come on top.
constexpr std::size_t kFixedRunoffDraws = 15;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The floor and the ceiling of a runoff figure (some tens of seconds) as a
// whole number: the figure cut to an int and moved by one where the cut went
// the wrong way, which the library's rounding call would cost every play.
int FloorOf(double x) {
  const auto cut = static_cast<int>(x);
  return x < static_cast<double>(cut) ? cut - 1 : cut;
}
int CeilingOf(double x) {
  const auto cut = static_cast<int>(x);
  return x > static_cast<double>(cut) ? cut + 1 : cut;
}

int OtherSide(int side) { return side % 2 == 1 ? side + 1 : side - 1; }

bool CollegeLeague(const GameEnvironment& env) { return env.rules.IsCollege(); }

// 1 "SCREEN" to 5 "BOMB"; 0 for any other call.
constexpr WordAnswers kPassDepthKinds =
    AnswersOf(0, {{"SCREEN", 1}, {"SHORT", 2}, {"MEDIUM", 3}, {"LONG", 4}, {"BOMB", 5}});

int PassDepthKind(const CallWord& call) { return AnswerFor(kPassDepthKinds, call); }
static_assert(kPassDepthKindCount == 5);

// `kind` is one of the five depths: the callers skip a call of none, as most
// plays are, before the call rather than inside it.
void Tally(PassDepthSet& set, int kind, const PlayResult& r) {
  PassDepthCounters& c = set[kind];
  ++c.plays;
  c.yards += r.PlayYards;
  if (IsMark(r.PassResult, 'X') || IsMark(r.PassResult, 'I')) {
    ++c.attempts;
    if (IsMark(r.PassResult, 'I')) ++c.interceptions;
  } else if (IsMark(r.PassResult, 'C')) {
    ++c.completions;
    ++c.attempts;
  }
}

// The whole number a text starts with, as the rules read a number typed
// into a box: 0 when it starts with none.
int LeadingNumber(std::string_view text) {
  text = TrimBlanks(text);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The drive grid's clock: the time without its leading blank, a blank after
// a one-digit minute ("2:05 ", "12:30"). Set every play, after the period's
// end has kept the clock from going below zero: a clock of one or two
// minute digits is laid out at the column's width and copied in whole.
[[gnu::cold, gnu::noinline]] void SetNegativeGridClock(DriveGridRow& row, int seconds);
[[gnu::cold, gnu::noinline]] void SetLongGridClock(DriveGridRow& row, int seconds);

constexpr unsigned kTwoDigitMinuteSeconds = 100 * 60;

// "00" to "99": a number's two digits read whole, where dividing by ten
// for each would cost a multiply and a shift.
constexpr std::array<char, 200> kTwoDigits = [] {
  std::array<char, 200> digits{};
  for (std::size_t n = 0; n < 100; ++n) {
    digits[2 * n] = static_cast<char>('0' + n / 10);
    digits[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return digits;
}();

void SetGridClock(DriveGridRow& row, int seconds) {
  if (static_cast<unsigned>(seconds) < kTwoDigitMinuteSeconds) [[likely]] {
    const unsigned minutes = static_cast<unsigned>(seconds) / 60;
    const unsigned rest = static_cast<unsigned>(seconds) % 60;
    // Two minute digits and the clock after them, then blanks; a one-digit
    // minute starts a character in, so the column takes one more blank
    // rather than the text a branch on its length.
    const char* mm = kTwoDigits.data() + 2 * minutes;
    const char* ss = kTwoDigits.data() + 2 * rest;
    const char laid[8] = {mm[0], mm[1], ':', ss[0], ss[1], ' ', ' ', ' '};
    std::array<char, DriveGridRow::WidthOf(DriveGridColumn::Time, DriveGridColumn::Time)> text;
    std::memcpy(text.data(), laid + static_cast<std::size_t>(minutes < 10), text.size());
    row.SetPaddedColumns<DriveGridColumn::Time, DriveGridColumn::Time>(text);
    return;
  }
  if (seconds >= 0) {
    SetLongGridClock(row, seconds);
    return;
  }
  SetNegativeGridClock(row, seconds);
}

// A hundred minutes and more, which only an edited game may hold.
void SetLongGridClock(DriveGridRow& row, int seconds) {
  std::array<char, 16> text{};
  char* at = WriteFigure(text.data(), text.data() + text.size(), seconds / 60);
  const int rest = seconds % 60;
  *at++ = ':';
  *at++ = static_cast<char>('0' + rest / 10);
  *at++ = static_cast<char>('0' + rest % 10);
  row.SetColumn(DriveGridColumn::Time, std::string_view(text.data(), static_cast<std::size_t>(at - text.data())));
}

// A clock below zero, which the period's end keeps from the grid but an
// edited game may hold: kept out of the way of the play's own clock.
void SetNegativeGridClock(DriveGridRow& row, int seconds) {
  const std::string time = TimeText(seconds);
  const std::string_view shown = TrimBlanks(time);
  if (shown.size() != 4) {
    row.SetColumn(DriveGridColumn::Time, shown);
    return;
  }
  std::array<char, 5> padded{};
  std::copy(shown.begin(), shown.end(), padded.begin());
  padded[4] = ' ';
  row.SetColumn(DriveGridColumn::Time, std::string_view(padded.data(), padded.size()));
}

std::string ScoreAfterAbbreviation(const Game& game, int side) {
  return std::string(TrimBlanks(game.Side(side).team.abbreviation)) + NumberText(game.situation.Score.at(side));
}

class Clock {
 public:
  Clock(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        s_(game.situation),
        c_(game.clock),
        call_(game.offense.OffensivePlayCall),
        college_(CollegeLeague(env)) {}

  void Run() {
    const std::string& foul = g_.penalty.FoulCategory;
    if (g_.snap.CanceledPlay == 1) return;
    if (foul == "OFFPRE"sv || foul == "DEFPRE"sv) return;
    if (call_.Is("TIME-OFFENSE") || g_.defense.DefensivePlayCall.Is("TIME-DEFENSE")) [[unlikely]] {
      s_.ClockStopped = true;
      g_.drive.PlaySeconds = 0;
      return;
    }
    if (s_.ClockStopped) s_.Tempo = kNormalTempo;

    int& playSeconds = g_.drive.PlaySeconds;
    if (g_.drive.TwoMinuteWarningBeforeSnap == 1 || call_.Is("NO-PLAY") || s_.ClockSeconds < 1) playSeconds = 0;
    s_.ClockSeconds -= playSeconds;

    DecideStop();
    PrepareRunoff();
    FieldGoalDriveResult();

    s_.TimeoutCalled = {};
    if (s_.ClockStopped) {
      g_.offense.NoHuddle = false;
      StopTempo();
    }

    TallyPassDepth();
    Ticker();

    g_.flow.ScoreMargin = s_.Score.at(s_.OffenseSide) - s_.Score.at(s_.DefenseSide);
    if (s_.ClockSeconds >= env_.rules.QuarterMinutes * 60) s_.Tempo = kNormalTempo;

    LimitOvertimeSeries();
    // In regulation the check only ever completes a finished game's line.
    if (s_.Quarter > 4 || g_.modes.GameOver) [[unlikely]]
      CheckOvertimeEnd(g_, env_);
    if (g_.modes.PossessionOvertime == 1 && s_.Quarter > 4) return;

    s_.OffenseSide = OtherSide(s_.DefenseSide);
    g_.drive.ClockBeforePlay = s_.ClockSeconds;
    if (s_.ClockStopped) StopTempo();

    PeriodEnd();
    DriveChart();

    if (g_.injury.InjuryOnPlay || !g_.snap.MeasureResult.empty()) s_.Tempo = kNormalTempo;
    g_.flow.SecondsLeftInGame =
        s_.Quarter <= 3 ? env_.rules.QuarterMinutes * 60 * (4 - s_.Quarter) + s_.ClockSeconds : s_.ClockSeconds;
    EndZoom();

    SetGridClock(g_.log.Row(s_.DriveGridRowCount), s_.ClockSeconds);
    g_.log.Film(s_.FilmPlayCount).clockSeconds = static_cast<std::int16_t>(s_.ClockSeconds);
    s_.OffenseSide = OtherSide(s_.DefenseSide);
    if (!g_.modes.InstantMode) env_.host.UpdateScreen(g_, ScreenUpdate::DisplayScoreboard);
  }

 private:
  void DecideStop() {
    const PlayResult& r = g_.result;
    const int q = s_.Quarter;
    const int left = s_.ClockSeconds;
    const bool lateInHalf = (q == 2 && left < 121) || (q >= 4 && left < 301);
    const bool outOfBounds = r.OutOfBounds;
    // The injury's own test is asked only of a play with an injury or its
    // timeout: the two marks it starts from are read here.
    const bool injuryMarked = g_.statMarks.InjuryTimeoutCharged == 1 || g_.injury.InjuryOnPlay;
    const bool stop =
        (injuryMarked && InjuryStoppedClock(g_)) || r.DefenseStopsClock || !IsMark(g_.penalty.FoulCategory, 'N') ||
        g_.penalty.FlagOnPlay || call_.Is("NO-PLAY") || !r.ChallengeKind.empty() ||
        (r.PlayKind == kPlayKindPass && (IsMark(r.PassResult, 'I') || IsMark(r.PassResult, 'X'))) ||
        IsMark(r.PassResult, 'X') ||
        r.PlayKind > kPlayKindPass || g_.drive.TwoMinuteWarningBeforeSnap == 1 ||
        g_.drive.TwoMinuteWarningInPlay == 1 ||
        (outOfBounds && (lateInHalf || env_.rules.RulesYear < kModernOutOfBoundsYear || college_)) ||
        IsMark(r.FumbleState, 'D') || g_.snap.SafetyFlag || s_.TouchdownFlag;
    s_.ClockStopped = stop;
    if (outOfBounds) s_.Tempo = kNormalTempo;
    if (stop) s_.TempoBeforeStop = s_.Tempo;
  }

  // The seconds that run off before the next snap at each tempo.
  void PrepareRunoff() {
    clock_draws::Run(d_, kMostRunoffDraws, [this](auto& draws) { PrepareRunoffWith(draws); });
  }

  template <class Draws>
  void PrepareRunoffWith(Draws& d) {
    const PlayResult& r = g_.result;
    const int playClock = ShortPlayClock() ? kShortPlayClock : kPlayClock;
    c_.PlayClockSeconds = playClock;
    const int q = s_.Quarter;
    const int left = s_.ClockSeconds;
    const bool late = (q == 2 && left < 180) || q == 4;
    // A run out of bounds with the clock going, and a stoppage for a change,
    // are the play's to decide: weighed in rather than branched on.
    const bool outOfBoundsRunning = !s_.ClockStopped && r.OutOfBounds;
    const bool stoppage = g_.injury.InjurySubstitution == 1 || r.OutOfBoundsOnPlay;
    // A stopped clock runs nothing off before the next snap: the figures
    // below would only be cleared, so their draws are passed over, as many
    // as the figures take (nearly half the plays stop the clock).
    if (s_.ClockStopped || call_.Is("NO-PLAY")) {
      d.Skip(kFixedRunoffDraws + static_cast<std::size_t>(late) + static_cast<std::size_t>(outOfBoundsRunning) +
             static_cast<std::size_t>(stoppage));
      c_.RunoffSeconds = {};
      c_.RunoffLowBound = {};
      c_.RunoffHighBound = {};
      return;
    }

    double carry = 0;
    if (r.PlayKind == kPlayKindRun) carry = r.PlayYards / 7.0;
    if (r.PlayKind == kPlayKindPass) {
      carry = (IsMark(r.PassResult, 'C') ? r.PlayYards : g_.matchups.PassDepth) / 7.0;
      if (r.ExtraPocketTime || IsMark(r.PassResult, 'K')) carry += 2;
    }
    const bool firstDown = r.PlayYards > s_.YardsToGo ||
                           (r.PlayYards == s_.YardsToGo && g_.snap.MeasureResult == "GOOD"sv) || s_.FirstDownFlag;
    const double pause = college_ && firstDown ? kCollegeFirstDownPause : 0;
    const bool collegeTeam = IsMark(g_.Offense().team.levelCode, 'C');
    const double fastPace = g_.prepared.CollegeHurryLevel.at(s_.OffenseSide);

    double normal = carry + playClock - 6 - pause;
    normal += (s_.Score.at(s_.DefenseSide) - s_.Score.at(s_.OffenseSide)) / 10.0;
    const double slowEra = 59 + 4 * d.Real();
    if (slowEra > env_.era.EraPlaysPerGame(kEraLeague, g_.Offense().team.seasonYear)) normal += 2;
    if ((q < 4 && q != 2) || left > 179)
      normal += 0.5 * d.Real();
    else
      normal -= 10 + d.Roll(3);
    normal += 5 * d.Real();
    normal -= 5 * d.Real();
    normal = std::max(normal, 15.0);
    if (collegeTeam) normal -= fastPace / 6;
    normal = std::min(normal, playClock - 3.0);

    double hurry = d.Roll(5) + 15 + carry - pause / 2;
    if (late) hurry -= 4 + d.Roll(2);
    const int oob = static_cast<int>(outOfBoundsRunning);
    hurry -= late ? 2 * oob + d.RollIf(outOfBoundsRunning, 3) : oob + d.RollIf(outOfBoundsRunning, 2);
    hurry += 3 * d.Real();
    hurry -= 3 * d.Real();
    hurry += static_cast<int>(stoppage) * (4 + 3 * d.RealIf(stoppage));
    hurry = std::max(hurry, 7.0);
    if (collegeTeam) hurry -= fastPace / 5;

    c_.RunoffLowBound = {normal - 3, hurry - 2, 0};
    c_.RunoffHighBound = {normal + 3, hurry + 2, 0};
    if (ShortPlayClock()) {
      c_.RunoffLowBound[kHurryUp] -= 3;
      c_.RunoffHighBound[kHurryUp] -= 3;
    }
    c_.RunoffSeconds[kNormalTempo] = DrawRunoff(d, normal, kNormalTempo);
    c_.RunoffSeconds[kHurryUp] = DrawRunoff(d, hurry, kHurryUp);
    c_.RunoffSeconds[kSlowTempo] = playClock - 1;
  }

  // Whole seconds, held inside the tempo's bounds.
  template <class Draws>
  int DrawRunoff(Draws& d, double x, int tempo) {
    const double u1 = d.Real();
    const double u2 = d.Real();
    int seconds = FloorOf(x + u1 - u2);
    seconds += d.Roll(4);
    seconds -= d.Roll(4);
    const int low = CeilingOf(c_.RunoffLowBound[static_cast<std::size_t>(tempo)]);
    const int high = FloorOf(c_.RunoffHighBound[static_cast<std::size_t>(tempo)]);
    return std::clamp(seconds, low, std::max(low, high));
  }

  // The field-goal driver leaves its kick as a kickoff to come.
  void FieldGoalDriveResult() {
    if (g_.result.PlayKind == kPlayKindKickoff) [[unlikely]]
      WriteFieldGoalDriveResult();
  }
  // The play's clock runs through here every snap; the few plays that end a
  // drive or a fast-forward keep their texts out of its way.
  [[gnu::cold, gnu::noinline]] void WriteFieldGoalDriveResult() {
    const std::string& kick = g_.kick.KickResult;
    std::string prefix;
    if (IsMark(kick, 'G'))
      prefix = "Field Goal, "sv;
    else if (IsMark(kick, 'M') || kick == "BK"sv)
      prefix = "Missed Field Goal, "sv;
    else
      return;
    g_.drive.DriveResultText = prefix + ScoreAfterAbbreviation(g_, 1) + " " + ScoreAfterAbbreviation(g_, 2);
  }

  void StopTempo() {
    s_.Tempo = kNormalTempo;
    g_.defense.ClockStopWanted[1] = false;
    g_.defense.ClockStopWanted[2] = false;
  }

  void TallyPassDepth() {
    PassDepthTallies& tally = env_.tallies.passDepth;
    if (s_.BallSpot > 49) {
      const int atSnap = PassDepthKind(g_.drive.PlayCallAtSnap);
      if (atSnap > 0) Tally(tally.atSnapOwnHalf, atSnap, g_.result);
    }
    const int asCalled = PassDepthKind(call_);
    if (asCalled > 0) Tally(tally.asCalled, asCalled, g_.result);
  }

  void Ticker() {
    if (!IsMark(g_.tables.ScheduleGameFlag, 'Y') || !IsMark(env_.rules.TenMinuteTicker, 'Y')) return;
    const int c = s_.ClockSeconds;
    const int nearTen = 630 + d_.Roll(45);
    const int nearFive = 330 + d_.Roll(45);
    if ((c >= 600 && c <= nearTen) || (c >= 300 && c <= nearFive) || (c >= 0 && c <= 45)) WriteScoreTicker(g_, env_);
  }

  bool ShortPlayClock() const { return college_ && env_.rules.RulesYear < kFortySecondCollegeYear; }
  bool CollegeStyleOvertimeRules() const { return college_ || env_.rules.HighSchoolRules != 0; }

  void LimitOvertimeSeries() {
    if (s_.Quarter <= 4 || !CollegeStyleOvertimeRules()) [[likely]]
      return;
    BySide<int>& series = g_.flow.OvertimeSeriesCount;
    const int total = series[1] + series[2];
    if ((std::abs(total) > 1 && series[1] > 5) || total > 14) {
      series[1] = 1;
      series[2] = 1;
    }
  }

  // The period cannot end on a defensive foul.
  void PeriodEnd() {
    if (s_.ClockSeconds < 1) [[unlikely]] {
      s_.Tempo = kNormalTempo;
      const int q = s_.Quarter;
      if ((q == 2 || q == 4 || q == 5) && g_.penalty.PenaltyYards > 0) {
        s_.ClockSeconds = 1;
        return;
      }
    }
    s_.ClockSeconds = std::max(s_.ClockSeconds, 0);
  }

  void DriveChart() {
    PerGameTables& t = g_.tables;
    RebuildDriveTimeText(g_);
    const int kind = g_.result.PlayKind;
    const std::string& result = g_.drive.DriveResultText;
    if ((kind != kPlayKindRun && kind != kPlayKindPass) || result.empty() || t.DriveChartCount < 1) [[likely]]
      return;
    CompleteDriveChartLine();
  }
  [[gnu::cold, gnu::noinline]] void CompleteDriveChartLine() {
    PerGameTables& t = g_.tables;
    const std::string& result = g_.drive.DriveResultText;
    SettleDriveChartLine(g_);
    if (static_cast<int>(t.DriveChartLines.size()) < t.DriveChartCount)
      t.DriveChartLines.resize(static_cast<std::size_t>(t.DriveChartCount));
    WriteCompletedDriveLine(t.DriveChartLines[static_cast<std::size_t>(t.DriveChartCount - 1)], t.DriveStartText,
                            result);
  }

  // A fast-forward hands the game back to its coaches.
  void EndZoom() {
    if (!IsMark(g_.flow.ZoomTarget, 'N')) [[unlikely]]
      EndZoomAtTarget();
  }
  [[gnu::cold, gnu::noinline]] void EndZoomAtTarget() {
    std::string& target = g_.flow.ZoomTarget;
    if (LeadingNumber(target) < g_.flow.SecondsLeftInGame) return;
    s_.CoachControl[1] = g_.flow.SavedCoachControl[1];
    s_.CoachControl[2] = g_.flow.SavedCoachControl[2];
    g_.modes.InstantMode = false;
    target = "N"sv;
    g_.modes.GameStarted = true;
    env_.host.EndZoom(g_);
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  GameSituation& s_;
  GameClockState& c_;
  const CallWord& call_;
  // The league's level holds for the whole play: asked once, not at each rule.
  const bool college_;
};

}  // namespace

void RunOffGameClock(Game& game, GameEnvironment& env) { Clock(game, env).Run(); }

bool InjuryStoppedClock(const Game& game) {
  const InjuryState& injury = game.injury;
  return game.statMarks.InjuryTimeoutCharged == 1 ||
         (injury.InjuryOnPlay && !IsOneOf(injury.InjurySeverity, {"ONE-PLAY", "BREATHER", "BELL-RUNG"}));
}

}  // namespace fb
