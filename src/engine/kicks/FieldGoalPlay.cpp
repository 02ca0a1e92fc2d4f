/*
 * Plays one field-goal try from the announcement to the next box. Enter resets the play's state,
 * then a running clock may use up the snap, a foul may come before it, or a fake or bad snap may
 * pass the play to the snap driver. Otherwise Kick draws the result, narrates it and books it as
 * made, missed or lost. Real kicks and pre-snap fouls finish in CommonEnd, while the untried kick,
 * the fake or bad snap and the accepted foul return on their own. The steps share the game's
 * state, so their order matters. Two helpers work out the kick's distance and the spot after a
 * miss.
 */
#include "engine/kicks/FieldGoalPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/Platoons.h"
#include "engine/PlayBox.h"
#include "engine/PlayFilmEntry.h"
#include "engine/PlayLog.h"
#include "engine/clock/DownAndDistance.h"
#include "engine/clock/GameClock.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/clock/PlayDuration.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/fumbles/FumbleRecovery.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/kicks/FieldGoalKick.h"
#include "engine/kicks/FieldGoalTexts.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/snap/CallLogs.h"
#include "engine/snap/NarrationAdditions.h"
#include "engine/snap/SavedGame.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kTwoMinuteMark = 120;
constexpr int kRedZoneLine = 20;
constexpr int kHurryUpTempo = 1;
constexpr int kFakePassTargetSlot = 5;
// Late in a period every play ends with the period's check.
constexpr int kPeriodCheckBelowSeconds = 165;
constexpr int kFieldGoalReach = 17;
constexpr int kGoalLineReach = 7;
constexpr int kLongerKicksFrom = 2008;
constexpr int kFieldGoalPoints = 3;
constexpr int kTouchdownPoints = 6;

// The BADSNAP calls are not fakes here; FakeOrBadSnap tracks those with its own flag.
bool IsFake(const CallWord& call) {
  return call.Is("FAKERUN-HOLDER") || call.Is("FAKERUN-KICKER") || call.Is("FAKEPASS-HOLDER");
}

bool FieldGoalPlayValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// One driver serves one play: the fields keep what a step leaves for later ones, such as the crew,
// the distance, the log mark and the injured kicker. kicking_ and defending_ are fixed at
// construction, so they still name the same sides after SwapSides has turned OffenseSide and
// DefenseSide around.
class FieldGoalDriver {
 public:
  explicit FieldGoalDriver(GameFlow& flow)
      : f_(flow),
        g_(flow.game),
        env_(flow.env),
        rules_(flow.rules),
        s_(flow.game.situation),
        v_(flow.game.drive),
        instant_(flow.game.modes.InstantMode),
        kicking_(flow.game.situation.OffenseSide),
        defending_(flow.game.situation.DefenseSide) {}

  // Runs the steps in order and returns the next box. The clock is run before SetUp, so a try lost
  // to the warning or to an empty clock draws no flags and gives the crew no game played.
  PlayBoxCode Run() {
    Enter();
    if (!s_.ClockStopped && RunClockBeforeSnap()) return NoPlay();
    SetUp();
    DrawFlags();
    if (preSnapFoul_) {
      EnforcePreSnapFoul();
      s_.PlayBoxState = PlayBoxCode::Offense;
      return CommonEnd();
    }
    if (const auto handOver = FakeOrBadSnap()) return *handOver;
    return Kick();
  }

 private:
  // Red zone, resets, names, distance and the announcement.
  void Enter() {
    // RedZonePlays is cleared at the start of a drive and set once the ball is 20 yards out or
    // nearer, so a drive counts one trip. Good reads it later to book a red-zone field goal.
    if (s_.DrivePlays == 0) v_.RedZonePlays = 0;
    if (s_.BallSpot <= kRedZoneLine && v_.RedZonePlays == 0) {
      v_.RedZonePlays = 1;
      CountRedZoneTrip(g_, env_);
    }

    g_.marks.SpokenResult.clear();
    g_.marks.PeriodEndText.clear();
    g_.penalty.FieldGoalFoulOption = 0;
    g_.period.PenaltyOnKickoff = 0;
    g_.period.KickoffPenaltyYards = 0;
    g_.marks.PlayResultLine = 0;
    g_.injury.InjuredSide = 0;
    g_.kick.MissedKickReturned = 0;
    g_.kick.MissedKickReturnYards = 0;
    g_.kick.MissedKickCatchSpot = 0;
    g_.kick.BlockedKickBy = 0;
    g_.kick.BlockedKickByName.clear();

    crew_ = FieldGoalCrewOf(g_, kicking_);
    g_.narration.cast.KickerName = crew_.kickerName;
    // This distance follows the rules year and is the one announced and used for wind and cold.
    // The kick formula later replaces it with a distance based on the kicker's own season, which
    // can differ by a yard.
    distance_ = FieldGoalDistanceFor(s_.BallSpot, rules_);
    g_.flow.FieldGoalDistance = distance_;
    g_.flow.ScoreMargin = s_.Score[kicking_] - s_.Score[defending_];

    ResetNarration(g_);
    g_.marks.TimeoutRunoffChoice = 0;
    g_.injury.InjurySubstitution = 0;
    v_.TwoMinuteWarningBeforeSnap = 0;
    v_.TwoMinuteWarningInPlay = 0;
    v_.ClockAtSnap = s_.ClockSeconds;
    g_.result.DefenseStopsClock = false;
    if (FieldGoalPlayValidSlot(crew_.kicker)) {
      const PlayerStatLine& line = PlayerStats(g_.Side(kicking_), StatsKindCode::CurrentGame, crew_.kicker);
      PlayerDepthRecord& depth = g_.Side(kicking_).players[crew_.kicker].depth;
      // With no attempt or no make yet today, the matching game yardage is zeroed, so an older
      // figure cannot stand as this game's.
      if (line.fieldGoalsAttempted == 0) depth.fieldGoalAttemptYards[kGameElement] = 0;
      if (line.fieldGoalsMade == 0) depth.fieldGoalMadeYards[kGameElement] = 0;
    }
    g_.penalty.PenaltyAccepted = false;
    // The formula writes its own traces at the same PlayIndex + 1, so both land on one play.
    const auto play = static_cast<std::size_t>(s_.PlayIndex + 1);
    g_.log.PlayOffenseSideTrace[play] = kicking_;
    g_.log.PlayOffenseFormationNames.Set(play, "Field Goal");
    g_.log.PlayDefenseFormationNames.Set(play, g_.flow.FieldGoalDefenseChoice);
    g_.result.PlayKind = kPlayKindFieldGoal;

    if (f_.program.setup.record.ShortPlayByPlay == 0) AnnounceFieldGoal(g_, env_, crew_, distance_);
  }

  // The warning belongs to the second quarter and to quarters four through seven, outside college
  // and high-school rules. Both the pre-snap run-off and the kick itself test it.
  bool TwoMinuteWarningApplies() const {
    const int q = s_.Quarter;
    return rules_.HighSchoolRules == 0 && !rules_.IsCollege() && (q == 2 || (q >= 4 && q <= 7));
  }

  // College overtime alone switches off flags and bad snaps; SeriesOvertime also takes in
  // high-school rules and governs the counting of series.
  bool CollegeOvertime() const { return s_.Quarter > 4 && rules_.IsCollege(); }
  bool SeriesOvertime() const { return s_.Quarter > 4 && (rules_.IsCollege() || rules_.HighSchoolRules != 0); }

  // The seconds a running clock takes before the snap; true when the kick
  // cannot be tried.
  bool RunClockBeforeSnap() {
    v_.ClockBeforePlay = s_.ClockSeconds;
    v_.ClockAtSnap = s_.ClockSeconds;
    const int tempo = std::clamp(s_.Tempo, 0, kTempoCount - 1);
    int seconds = g_.clock.RunoffSeconds[static_cast<std::size_t>(tempo)];
    if (s_.Tempo == kHurryUpTempo) seconds += 3 + env_.draws.Roll(3);
    // The run-off is capped at the time left but is at least one second, even for an empty clock;
    // the clock itself is floored at zero below.
    seconds = std::max(std::min(seconds, s_.ClockSeconds), 1);
    // A run-off that would cross 2:00 is cut to stop on it. With 130 seconds left and 25 to run,
    // 10 are taken, the clock shows 120 and the kick is not tried.
    if (TwoMinuteWarningApplies() && s_.ClockSeconds > kTwoMinuteMark && s_.ClockSeconds - seconds <= kTwoMinuteMark) {
      seconds = s_.ClockSeconds - kTwoMinuteMark;
      v_.TwoMinuteWarningBeforeSnap = 1;
    }
    v_.PlaySeconds = seconds;
    s_.ClockSeconds = std::max(s_.ClockSeconds - seconds, 0);
    v_.ClockAtSnap = s_.ClockSeconds;
    g_.tables.TimeOfPossession[kicking_] += seconds;
    // The drive's time is set on its first play and added to on later ones; with DrivePlays at 0
    // it is left alone.
    if (s_.DrivePlays == 1) g_.flow.DriveSeconds = v_.ClockBeforePlay - s_.ClockSeconds;
    if (s_.DrivePlays > 1) g_.flow.DriveSeconds += v_.ClockBeforePlay - s_.ClockSeconds;
    return v_.TwoMinuteWarningBeforeSnap == 1 || s_.ClockSeconds == 0;
  }

  // Closes a snap that was not tried because of the warning or an expired clock. The box is set to
  // Offense before the end-of-quarter check and read back after it, so whatever that check leaves
  // there is what comes next.
  PlayBoxCode NoPlay() {
    const bool warning = v_.TwoMinuteWarningBeforeSnap == 1;
    if (warning) {
      Break();
      s_.ClockStopped = true;
    }
    g_.result.SnapReplaced = 1;
    AddPlayLogEntry(g_, f_.program);
    NarrateKickNotTried(g_, kicking_, warning);
    UpdateInjuryRecovery(g_, env_);
    ShowResult();
    s_.PlayBoxState = PlayBoxCode::Offense;
    RunOffGameClock(g_, env_);
    HandleEndOfQuarter(g_, env_);
    return s_.PlayBoxState;
  }

  void SetUp() {
    auto& off = g_.offense;
    g_.statMarks.FumbleLateralTo = 0;
    off.NoHuddle = false;
    PlaySide& side = g_.Side(kicking_);
    for (int player : {crew_.snapper, crew_.holder, crew_.kicker}) {
      // Assigned, not added: a man with two jobs, or a crew out for a second kick, still has one
      // game.
      if (FieldGoalPlayValidSlot(player)) PlayerStats(side, StatsKindCode::CurrentGame, player).games = 1;
    }
    off.OffenseAlignment = 0;
    g_.narration.FlagLine = 0;
    g_.narration.NarrationEventLine3 = 0;
    // Each overtime try counts as a series of its own, so the drive's plays, seconds and yards
    // start again. CommonEnd compares these counts to decide who has the ball next.
    if (SeriesOvertime()) {
      ++g_.flow.OvertimeSeriesCount[kicking_];
      s_.DrivePlays = 0;
      g_.flow.DriveSeconds = 0;
      g_.flow.DriveYards = 0;
    }
    if (!instant_) {
      // The field shows every kick as the plain field goal.
      std::string call = std::exchange(off.OffensivePlayCall, "FIELDGOAL");
      f_.host.UpdateScreen(g_, ScreenUpdate::RedrawField);
      off.OffensivePlayCall = std::move(call);
    }
    const bool fake = IsFake(off.OffensivePlayCall);
    if (!fake) {
      AddPlayLogEntry(g_, f_.program);
      // logged_ tells FakeOrBadSnap whether there is a row to take back. It stays false for a fake
      // and for an Internet client.
      logged_ = !f_.program.InternetClient;
    }
    SetFieldGoalGridCalls(g_, fake, g_.flow.FieldGoalDefenseChoice);
    s_.NewSeries = true;
  }

  // The foul odds scale with the league's penalty frequency: 10 normal, 3
  // seventy per cent fewer, 0 none.
  double FoulScale() const { return 1 + 0.1 * (rules_.PenaltyFrequency - 10); }

  void DrawFlags() {
    auto& p = g_.penalty;
    p.FlagOnPlay = false;
    preSnapFoul_ = false;
    SetLetterMark(p.FoulCategory, 'N');
    const double scale = FoulScale();
    // At normal frequency the threshold is 15 of 656; at frequency 3 the scale is 0.3 and the
    // threshold 4.5. A foul before the snap wipes the narration begun in Enter.
    if (15 * scale >= env_.draws.Roll(656)) {
      preSnapFoul_ = true;
      ResetNarration(g_);
    }
    if (env_.draws.Roll(100) == 1) p.FlagOnPlay = g_.kick.FieldGoalNoFlag != 1;
    // FlagAllowed holds back only the flag on the play, while college overtime below also cancels
    // the pre-snap foul.
    if (p.FlagAllowed == 0) p.FlagOnPlay = false;
    if (CollegeOvertime()) {
      p.FlagOnPlay = false;
      preSnapFoul_ = false;
    }
    const std::string& saved = v_.CoverageKindBySide[defending_];
    // Anything saved other than ZONE, an empty value included, is played as MAN.
    g_.defense.CoverageKind = saved == "ZONE"sv ? "ZONE" : "MAN";
    s_.ClockStopped = true;
  }

  // The category is set before CheckForPenalty is called. A roll up to 8 of 12 puts the foul on
  // the offence, the rest on the defence.
  void EnforcePreSnapFoul() {
    auto& p = g_.penalty;
    p.FlagOnPlay = true;
    const bool offense = env_.draws.Roll(12) <= 8;
    p.FoulCategory = offense ? "OFFPRE"sv : "DEFPRE"sv;
    CheckForPenalty(g_, env_);
    SetFoulGridText(g_, kicking_, offense ? kicking_ : defending_);
    RecordReplacedKickFilmKind(g_, f_.program, kPlayKindFieldGoal);
  }

  // The fakes and bad snaps are played by the snap driver; nothing when the
  // kick goes ahead.
  std::optional<PlayBoxCode> FakeOrBadSnap() {
    auto& off = g_.offense;
    CallWord& call = off.OffensivePlayCall;
    if (call.Is("FAKEPASS-HOLDER")) SetFakePassGridText(g_, kicking_);
    if (call.Is("FAKERUN-HOLDER")) {
      g_.result.PlayKind = kPlayKindRun;
      off.BallCarrier = crew_.holder;
    } else if (call.Is("FAKERUN-KICKER")) {
      g_.result.PlayKind = kPlayKindRun;
      off.BallCarrier = crew_.kicker;
    } else if (call.Is("FAKEPASS-HOLDER")) {
      g_.result.PlayKind = kPlayKindPass;
      off.BallCarrier = g_.Side(kicking_).offenseLineups.at(off.OffenseFormation).at(kFakePassTargetSlot);
      v_.FakeKickCarrier = off.BallCarrier;
    }

    bool badSnap = false;
    // All four rolls are drawn before any is weighed, so the number of draws does not depend on
    // the crew. A bad snap replaces even a called fake and drops the flag; if both kinds come up,
    // the holder's run wins because it is tested last.
    if (!CollegeOvertime()) {
      const bool wildSnap = env_.draws.Roll(1500) == 1;
      const bool kickerTakesOff = env_.draws.Roll(50) == 1;
      if (wildSnap || (Rushes(crew_.kicker) && kickerTakesOff)) {
        call = "BADSNAP-KICKERRUN"_word;
        g_.penalty.FlagOnPlay = false;
        badSnap = true;
      }
      const bool fumbledHold = env_.draws.Roll(400) == 1;
      const bool holderTakesOff = env_.draws.Roll(250) == 1;
      if (fumbledHold || (Rushes(crew_.holder) && holderTakesOff)) {
        call = "BADSNAP-HOLDERRUN"_word;
        g_.penalty.FlagOnPlay = false;
        badSnap = true;
      }
    }
    if (call.Is("BADSNAP-HOLDERRUN")) {
      off.BallCarrier = crew_.holder;
      g_.result.PlayKind = kPlayKindRun;
    } else if (call.Is("BADSNAP-KICKERRUN")) {
      off.BallCarrier = crew_.kicker;
      g_.result.PlayKind = kPlayKindRun;
    }
    if (!badSnap && !IsFake(call)) return std::nullopt;

    // The snap driver logs the play it runs; the kick's own row goes.
    if (badSnap && logged_) WithdrawLogEntry();
    // This result goes straight back through Run, so CommonEnd is not reached for a fake or a bad
    // snap.
    s_.PlayBoxState = PlayBoxCode::Offense;
    return f_.phases.RunScrimmagePlay(f_);
  }

  // A man may take off on his own only if his real season shows a rushing attempt; an empty slot
  // does not run.
  bool Rushes(int player) const {
    return FieldGoalPlayValidSlot(player) &&
           PlayerStats(g_.Side(kicking_), StatsKindCode::RealSeason, player).rushingAttempts > 0;
  }

  // Takes back the latest row, so it must run before anything else is logged. The row is blanked
  // first because the count still points at it; lowering the count first would blank the row
  // before it.
  void WithdrawLogEntry() {
    g_.log.Row(s_.DriveGridRowCount) = DriveGridRow{};
    --s_.DriveGridRowCount;
    --s_.FilmPlayCount;
    logged_ = false;
  }

  PlayBoxCode Kick() {
    auto& r = g_.result;
    auto& p = g_.penalty;

    // With no valid kicker, or fewer than two real attempts, the ratio stays at 0.2. The formula
    // raises a longest kick below 35 to 35.
    double ratio = 0.2;
    double longest = 0;
    if (FieldGoalPlayValidSlot(crew_.kicker)) {
      const PlayerStatLine& real = PlayerStats(g_.Side(kicking_), StatsKindCode::RealSeason, crew_.kicker);
      if (real.fieldGoalsAttempted > 1) ratio = static_cast<double>(real.fieldGoalsMade) / real.fieldGoalsAttempted;
      longest = real.longestFieldGoal;
    }
    const std::string result = ResolveFieldGoalKick(g_, env_, env_.draws, ratio, longest);
    g_.kick.KickResult = result;
    // The formula has rewritten the distance; reading it back keeps the texts, grid and statistics
    // below on the same figure.
    distance_ = g_.flow.FieldGoalDistance;
    const bool lost = result == "F"sv || result == "BK"sv;

    if (lost) {
      g_.offense.OffensivePlayCall = "FUMBLE-FG"_word;
      SetLetterMark(r.FumbleState, 'Y');
      g_.offense.BallCarrier = crew_.holder;
      // A roll of 3 makes a loss of 9 yards. BallSpot counts yards to the far goal, so at 92 the
      // kicking side's own goal is 8 yards back and that loss sets the safety flag.
      r.PlayYards = -env_.draws.Roll(5) - 6;
      // A block is booked here because Lost books no attempt; for an F this driver books none.
      if (result == "BK"sv) BookFieldGoalAttempt(g_, crew_, distance_, false, true);
      g_.snap.SafetyFlag = std::abs(r.PlayYards) >= std::abs(100 - s_.BallSpot);
    }
    if (result == "G"sv || result == "M"sv) g_.marks.SpokenResult = FieldGoalSpokenResult(g_, crew_, distance_, result);

    // A flag after the kick; too late in a period it is not thrown.
    const double scale = FoulScale();
    const bool late = 3 * scale >= env_.draws.Roll(100);
    const int lastSeconds = env_.draws.Roll(20) + 20;
    // This roll can only add a flag to one already drawn in DrawFlags. The line below then clears
    // either kind near the end of a period, when flags are not allowed, or in college overtime.
    if (late) p.FlagOnPlay = true;
    if (s_.ClockSeconds < lastSeconds || p.FlagAllowed == 0 || CollegeOvertime()) p.FlagOnPlay = false;

    g_.narration.ClearCrowdSounds();
    r.PlayKind = kPlayKindFieldGoal;
    if (env_.narration != nullptr) env_.narration->BuildPlayNarration(g_, env_);
    if (result == "BK"sv) g_.marks.SpokenResult = FieldGoalSpokenResult(g_, crew_, distance_, result);
    if (lost) ResolveFumble(g_, env_);

    // Set again after the narration and fumble steps, so the lines added from here have the
    // kicker's name whatever those steps left in the cast.
    g_.narration.cast.KickerName = crew_.kickerName;
    g_.marks.PlayResultLine = NarrationLineCount(g_);
    if (result == "G"sv) {
      g_.marks.PlayResultLine = NarrationLineCount(g_);
      AppendFieldGoalScoreNarration(g_, kicking_);
    }
    CheckKickerInjury();
    if (p.FlagOnPlay) PlaceFlagInNarration(g_, env_);

    g_.modes.ReplayingStoredPlay = false;
    ComputePlayDuration(g_, env_);
    // The kick cannot use more time than the clock holds, which keeps possession time from running
    // past the period.
    v_.PlaySeconds = std::min(v_.PlaySeconds, s_.ClockSeconds);
    g_.tables.TimeOfPossession[kicking_] += v_.PlaySeconds;

    // The warning falls on the kick when its own seconds cross 2:00.
    if (TwoMinuteWarningApplies() && s_.ClockSeconds > kTwoMinuteMark &&
        s_.ClockSeconds - v_.PlaySeconds <= kTwoMinuteMark) {
      // Unlike the warning before the snap, this one does not shorten the play: from 125 seconds a
      // 7-second kick still takes all 7.
      Break();
      s_.ClockStopped = true;
      v_.TwoMinuteWarningInPlay = 1;
      AppendNarrationLine(g_, "Two Minute Warning", kBannerDisplayCode);
      g_.marks.PeriodEndText += " , two minute warning"sv;
    }
    if (result == "G"sv) AppendFieldGoalPeriodEndScore(g_, kicking_);

    UpdateFatigueMeters(g_, env_);
    UpdateInjuryRecovery(g_, env_);
    ShowResult();

    // A miss that was returned stands, so its flag is dropped before the penalty check.
    if (g_.kick.MissedKickReturned == 1) p.FlagOnPlay = false;
    if (p.FlagOnPlay) {
      p.FoulCategory = env_.draws.Roll(100) <= 75 ? "OFF" : "DEF";
      CheckForPenalty(g_, env_);
    }
    SetKickGridText(g_, crew_, distance_, result);

    // Makes and misses are scored and booked below this point, so an accepted foul leaves neither
    // points nor an attempt for them.
    if (p.PenaltyAccepted) return FoulReplacesKick();

    if (s_.Quarter > 4) g_.tables.OvertimePossessed[kicking_] = 1;
    if (result == "M"sv) {
      Missed();
    } else if (result == "G"sv) {
      Good();
    } else {
      Lost(result);
    }
    return CommonEnd();
  }

  void CheckKickerInjury() {
    const bool fourthQuarter = s_.Quarter == 4;
    // Both rolls are drawn before the tests, so the draws are the same in each quarter. The clock
    // must be below the second roll, which makes an injury likelier as the fourth quarter runs
    // down.
    const bool rare = env_.draws.Roll(10000) == 1;
    const int late = env_.draws.Roll(900);
    if (!fourthQuarter || !rare || s_.ClockSeconds >= late || !FieldGoalPlayValidSlot(crew_.kicker)) return;

    PlaySide& side = g_.Side(kicking_);
    injuredKicker_ = crew_.kicker;
    g_.injury.InjuredSide = kicking_;
    g_.injury.InjuredPlayer = crew_.kicker;
    const int played = side.load.SideGamesPlayed;
    const int replayGames = PlayerStats(side, StatsKindCode::ReplaySeason, crew_.kicker).games;
    const int realGames = PlayerStats(side, StatsKindCode::RealSeason, crew_.kicker).games;
    const int missedNow = std::max(played - replayGames, 0);
    const double durability = side.players[crew_.kicker].depth.durabilityRating;
    // The length is rolled within the games he really missed, capped by durability, less those
    // missed already. Six real absences at durability 7 are capped at 4.8; with 2 already missed,
    // 2.8 rounds to a spread of 3. The spread and the length are both at least 1.
    const double missedReal = std::min<double>(std::max(side.load.SeasonGames - realGames, 0), (10 - durability) * 1.6);
    const int spread = std::max(static_cast<int>(std::nearbyint(missedReal - missedNow)), 1);
    g_.injury.InjuryLength = std::max(env_.draws.Roll(static_cast<std::int16_t>(std::min(spread, 32767))), 1);
    PickInjuryType(g_, env_);
    RecordKickerInjury(g_, kicking_, crew_.kicker);
  }

  // Cancels the kick and replays the down under the penalty. The yards, fumble, touchdown and
  // safety marks are cleared before UpdateDownAndDistance so that the void kick does not count
  // there. A half about to start turns the box from Offense to Kickoff.
  PlayBoxCode FoulReplacesKick() {
    auto& r = g_.result;
    const bool offense = g_.penalty.FoulCategory == "OFF"sv;
    g_.kick.KickResult = " "sv;
    SetAcceptedFoulGridText(g_, kicking_, offense ? kicking_ : defending_);
    r.FumbleReturnYards = 0;
    r.PlayYards = 0;
    SetLetterMark(r.FumbleState, 'N');
    s_.TouchdownFlag = false;
    g_.snap.SafetyFlag = false;
    UpdateDownAndDistance(g_, env_);
    RunOffGameClock(g_, env_);
    ClearPlayResultState(g_);
    s_.PlayBoxState = PlayBoxCode::Offense;
    if (g_.period.HalfStarting) KickoffNext();
    ApplyOvertimePlacement(g_, rules_);
    g_.penalty.FlagOnPlay = false;
    if (!instant_) SaveResumePoint(g_, env_);
    return s_.PlayBoxState;
  }

  void Missed() {
    CountKickIntoDrive();
    BookFieldGoalAttempt(g_, crew_, distance_, false, false);
    s_.Down = 1;
    s_.YardsToGo = 10;
    int spot = MissedFieldGoalSpot(s_.BallSpot, rules_);
    if (g_.kick.MissedKickReturned == 1) {
      const int yards = g_.kick.MissedKickReturnYards;
      const bool touchdown = s_.TouchdownFlag;
      const int returner = g_.Side(defending_).roles.kickReturners[1];
      SetReturnedMissGridText(g_, yards, touchdown);
      BookMissedKickReturn(g_, defending_, returner, yards, touchdown);
      // Spots here are the yards the new offence still has to go, so return yards are subtracted.
      spot = g_.kick.MissedKickCatchSpot - yards;
      g_.offense.BallCarrier = returner;
      if (touchdown) {
        AddScore(g_, defending_, kTouchdownPoints, MissedKickReturnScoringLine(g_, defending_, returner, yards));
        StampFilmScore();
        s_.PlayBoxState = PlayBoxCode::ExtraPoint;
      }
    }
    s_.BallSpot = spot;
    RunOffGameClock(g_, env_);
    // The drive is closed while the kicking side still has the ball; the swap comes after.
    EndDrive(g_, "Missed Field Goal");
    SwapSides();
    // This also replaces the ExtraPoint box of a return touchdown; CommonEnd puts it back from
    // TouchdownFlag, and the swap has by then put the scoring side on offence.
    s_.PlayBoxState = PlayBoxCode::Offense;
  }

  void Good() {
    CountKickIntoDrive();
    BookFieldGoalAttempt(g_, crew_, distance_, true, false);
    if (v_.RedZonePlays > 0) BookRedZoneFieldGoal(g_, kicking_, defending_);
    AddScore(g_, kicking_, kFieldGoalPoints, {});
    // The score is added with an empty line, and its place is remembered. The text is made after
    // the clock has run but before the drive closes, then written into that entry, at index entry
    // - 1.
    const int entry = g_.tables.ScoringSummaryCount;
    const std::string driveResult = FieldGoalDriveResult(g_);
    RunOffGameClock(g_, env_);
    const std::string line = FieldGoalScoringLine(g_, crew_, distance_);
    EndDrive(g_, driveResult);
    g_.tables.ScoringSummaryLines.at(static_cast<std::size_t>(entry - 1)) = line;
    StampFilmScore();

    SwapSides();
    StampPlayLogScore(g_, env_.league);
    KickoffNext();
    ApplyOvertimePlacement(g_, rules_);
  }

  // Ends a fumbled or blocked kick. Unlike Missed and Good it does not swap the sides; possession
  // is left as UpdateDownAndDistance has it.
  void Lost(const std::string& result) {
    CountKickIntoDrive();
    SetLostKickGridText(g_, kicking_, result, g_.kick.BlockedKickByName);
    UpdateDownAndDistance(g_, env_);
    RunOffGameClock(g_, env_);
    EndDrive(g_, result == "F"sv ? "Fumbled FG Attempt" : "Blocked Field Goal");
  }

  // Shared ending for real kicks and pre-snap fouls. Later steps override earlier ones: a new half
  // asks for a kickoff, a touchdown asks for the try instead, and the period check follows both.
  // The resume point is saved near the end, so it holds the settled state.
  PlayBoxCode CommonEnd() {
    if (g_.period.HalfStarting) KickoffNext();
    ApplyOvertimePlacement(g_, rules_);
    if (g_.offense.OffensivePlayCall.Is("STARTHALF")) {
      KickoffNext();
      s_.OffenseSide = s_.SecondHalfOffenseSide;
      s_.DefenseSide = s_.SecondHalfDefenseSide;
    }
    if (s_.TouchdownFlag) s_.PlayBoxState = PlayBoxCode::ExtraPoint;

    g_.penalty.FlagOnPlay = false;
    g_.penalty.PenaltyYards = 0;
    SelectActivePlatoons(g_, rules_);
    if (s_.Quarter > 4 || s_.ClockSeconds < kPeriodCheckBelowSeconds) HandleEndOfQuarter(g_, env_);
    StampFilmScore();

    // The injury drawn in CheckKickerInjury is applied here. The player is set again because the
    // steps between may have used InjuredPlayer for someone else.
    if (injuredKicker_ > 0 && g_.injury.InjuredSide > 0) {
      g_.injury.InjuredPlayer = injuredKicker_;
      ApplyInjury(g_, env_);
    }
    // Equal counts mean both sides have had their series. After a make or a miss, which has
    // swapped once already, this second swap undoes the first.
    if (SeriesOvertime() && g_.flow.OvertimeSeriesCount[1] == g_.flow.OvertimeSeriesCount[2]) SwapSides();

    if (!instant_) SaveResumePoint(g_, env_);
    if (s_.CoachControl[1] == 'C' && s_.CoachControl[2] == 'C' && g_.period.NowPlayingViewActive)
      f_.host.UpdateNowPlaying(g_);
    return s_.PlayBoxState;
  }

  // The kick counts as a play of the drive; its lost yards are not the
  // drive's.
  void CountKickIntoDrive() {
    // The yards are put back afterwards because Lost still needs them for UpdateDownAndDistance.
    const int yards = std::exchange(g_.result.PlayYards, 0);
    CountDrivePlay(g_);
    g_.result.PlayYards = yards;
  }

  void KickoffNext() {
    s_.PlayBoxState = PlayBoxCode::Kickoff;
    s_.Down = 1;
    s_.YardsToGo = 10;
  }

  void SwapSides() { std::swap(s_.OffenseSide, s_.DefenseSide); }

  void StampFilmScore() {
    // With no film play recorded there is nothing to stamp. Scores are held in a byte, so they are
    // limited to 255; side 1 is the visitor and side 2 the home team.
    if (s_.FilmPlayCount < 1) return;
    FilmPlay& film = g_.log.Film(s_.FilmPlayCount);
    film.visitorScore = static_cast<std::uint8_t>(std::clamp(s_.Score[1], 0, 255));
    film.homeScore = static_cast<std::uint8_t>(std::clamp(s_.Score[2], 0, 255));
  }

  // BreakInPlay is on just for this one update of the fatigue meters; left set, it would make
  // later updates look like breaks too.
  void Break() {
    g_.condition.BreakInPlay = true;
    UpdateFatigueMeters(g_, env_);
    g_.condition.BreakInPlay = false;
  }

  void ShowResult() { ShowFinishedPlay(g_, env_); }

  GameFlow& f_;
  Game& g_;
  GameEnvironment& env_;
  const LeagueRulesRecord& rules_;
  GameSituation& s_;
  SnapDriverValues& v_;
  const bool instant_;
  const int kicking_;
  const int defending_;
  FieldGoalCrew crew_;
  int distance_ = 0;
  bool preSnapFoul_ = false;
  bool logged_ = false;
  int injuredKicker_ = 0;
};

}  // namespace

// From 25 yards out the kick is 42 yards with posts on the end line and 32 with posts on the goal
// line, each a yard longer from 2008.
int FieldGoalDistanceFor(int ballSpot, const LeagueRulesRecord& rules) {
  int distance = ballSpot + (TrimBlanks(std::string_view(rules.GoalPostPosition)) == "GOALLINE"sv ? kGoalLineReach
                                                                                                  : kFieldGoalReach);
  if (rules.RulesYear >= kLongerKicksFrom) ++distance;
  return distance;
}

// Gives the spot as the new offence's yards to go, at most 80, its own 20. For a line of scrimmage
// at 30, the LINE rule gives 70 and the kick-spot rule 63 before 2008 or 62 after; at 10, LINE
// would give 90 and is cut to 80.
int MissedFieldGoalSpot(int ballSpot, const LeagueRulesRecord& rules) {
  constexpr int kTwenty = 80;
  const std::string_view rule = TrimBlanks(std::string_view(rules.MissedFieldGoalSpot));
  int spot = 0;
  if (rule == "20"sv) {
    spot = kTwenty;
  } else if (rule == "LINE"sv) {
    spot = std::min(100 - ballSpot, kTwenty);
  } else {
    // The spot of the kick, a yard nearer the posts from the season the
    // kicks grew longer.
    spot = std::max(100 - ballSpot - 8 + (rules.RulesYear < kLongerKicksFrom ? 1 : 0), 20);
  }
  return std::clamp(spot, 0, kTwenty);
}

PlayBoxCode RunFieldGoalPlay(GameFlow& flow) { return FieldGoalDriver(flow).Run(); }

}  // namespace fb
