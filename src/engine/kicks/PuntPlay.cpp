/*
 * Plays a punt from the call to the next play box. PuntDriver goes through set-up, the steps
 * before the snap, the kick, and the return with its bookkeeping; a fake, a bad snap, a foul or an
 * expired clock can end the run early. When a human returner must choose, the kick is stored in
 * the game state and the function returns; the next call finds the PuntReturn2 box, restores the
 * kick and goes straight to the return. The preview uses the same distance and return formulas on
 * a copy of the game.
 */
#include "engine/kicks/PuntPlay.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/Platoons.h"
#include "engine/PlayBox.h"
#include "engine/PlayFilmEntry.h"
#include "engine/PlayLog.h"
#include "engine/PreviewGame.h"
#include "engine/SnapPhases.h"
#include "engine/clock/DownAndDistance.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/clock/PlayDuration.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/credit/TacklerCredit.h"
#include "engine/formulas/FumbleChance.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/kicks/PuntDistance.h"
#include "engine/kicks/PuntReturnYards.h"
#include "engine/kicks/PuntTexts.h"
#include "engine/kicks/PunterInjury.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kTwoMinuteMark = 120;
// BallSpot counts the yards left to the goal line being attacked, so 80 is the team's own 20.
constexpr int kTouchbackSpot = 80;
constexpr int kFreeKickSpot = 80;
constexpr int kSafetyPoints = 2;
constexpr int kTouchdownPoints = 6;
constexpr int kPeriodEndWatchSeconds = 165;
constexpr int kLastRegulationQuarter = 4;
// The slot constants here are places in a formation lineup; OffenseSlot and DefenseSlot turn them
// into player slots.
constexpr int kQuickKickerSlot = 6;
constexpr int kFakePassCarrierSlot = 5;
constexpr int kQuickKickFielderSlot = 11;
// Draws that look for a player stop here and keep the first returner.
constexpr int kMaxReturnerDraws = 100;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool Holds(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

const PlayerStatLine& Line(const PlaySide& side, StatsKindCode set, int slot) {
  static const PlayerStatLine kNone{};
  return Holds(slot) ? PlayerStats(side, set, slot) : kNone;
}

// The 0.1 keeps a player without games from dividing by zero; 32 returns in 16 games give 1.99.
double ReturnsPerGame(const PlayerStatLine& line) { return line.puntReturns / (line.games + 0.1); }

// The fielder's return average against this punter, in the league's norm
// and the two teams' eras.
double ReturnAverage(const PlayerStatLine& fielder, int yardsAgainst, int returnsAgainst, int norm, int kickingYear,
                     int receivingYear) {
  // A fielder averaging 10 against a punter who allows 10, with a norm of 8, comes to 12. Without
  // returns of his own he starts at 5. The early-era terms cancel when both teams are from before
  // 1945.
  double average = fielder.puntReturns > 0 ? static_cast<double>(fielder.puntReturnYards) / fielder.puntReturns : 5;
  if (returnsAgainst > 0) average += static_cast<double>(yardsAgainst) / returnsAgainst - norm;
  if (kickingYear < 1945) average += 7;
  if (receivingYear < 1945) average -= 7;
  return std::max(average, 0.0);
}

int ReturnNorm(const LeagueRulesRecord& rules) { return rules.RulesYear < 1960 ? 6 : 8; }

bool TwoMinuteWarningQuarter(int quarter) { return quarter == 2 || (quarter >= 4 && quarter <= 7); }

// One driver lives for one call. What must outlast the pause for a human returner sits in the
// game's punt state and suspended kick, not in cast_, which Entry fills anew on each call.
class PuntDriver {
 public:
  explicit PuntDriver(GameFlow& flow)
      : f_(flow), g_(flow.game), env_(flow.env), s_(flow.game.situation), k_(flow.game.kick), p_(flow.game.punt) {}

  PlayBoxCode Run() {
    const bool secondCall = s_.PlayBoxState == PlayBoxCode::PuntReturn2;
    Entry(secondCall);
    if (secondCall) {
      ResumeAfterDecision();
      return Common();
    }
    // A stage returns a box when the play is over or must wait, and nothing when the next stage
    // should go on.
    if (const auto done = BeforeSnap()) return *done;
    if (const auto done = Kick()) return *done;
    return Common();
  }

 private:
  // The count is raised to 1 because a caller can pass a sum that is 0, such as a fielder with no
  // returns and no fair catches.
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(std::max(n, 1))); }
  double U() { return env_.draws.Real(); }
  bool Instant() const { return g_.modes.InstantMode; }
  // The call as its number: asked a dozen times a punt, its text was looked
  // up and compared letter by letter each time. Where its text is copied it
  // is viewed, so that no punt makes the table of the words' strings.
  const CallWord& Call() const { return g_.offense.OffensivePlayCall; }
  const std::string& Choice() const { return k_.PuntReturnChoice; }
  // The sides come from cast_ rather than the situation, whose offence and defence may be swapped
  // before the play's last records are written.
  PlaySide& Kicking() { return g_.Side(cast_.kickingSide); }
  PlaySide& Receiving() { return g_.Side(cast_.receivingSide); }
  const PlayerStatLine& Real(PlaySide& side, int slot) { return Line(side, StatsKindCode::RealSeason, slot); }

  int OffenseSlot(int side, int slot) const {
    const int formation = std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount);
    return g_.Side(side).offenseLineups[formation][slot];
  }
  int DefenseSlot(int side, int formation, int slot) const {
    return g_.Side(side).defenseLineups[std::clamp(formation, 1, kDefenseFormationCount)][slot];
  }

  void Screen(ScreenUpdate what) {
    if (!Instant()) f_.host.UpdateScreen(g_, what);
  }
  void Show() { ShowFinishedPlay(g_, env_); }
  void FatigueBreak() {
    // The flag is up only for this one update, so the regular fatigue update later in the same
    // play does not run with it.
    g_.condition.BreakInPlay = true;
    UpdateFatigueMeters(g_, env_);
    g_.condition.BreakInPlay = false;
  }

  // The returner, drawn between two returners when the team
  // alternates them.
  int ChooseReturner() {
    const PlaySide& team = Receiving();
    const int first = team.roles.returner;
    if (team.plan.DeepPuntReturnersOption != 2) return first;
    // A team without a second returner sends the first whatever the draw.
    const int second = team.roles.secondReturner != 0 ? team.roles.secondReturner : first;
    const auto realRate = [&](int slot) { return ReturnsPerGame(Line(team, StatsKindCode::RealSeason, slot)); };
    const auto replayRate = [&](int slot) { return ReturnsPerGame(Line(team, StatsKindCode::ReplaySeason, slot)); };
    int taken = first;
    for (int round = 1; round <= kMaxReturnerDraws; ++round) {
      // One pick in five names the first returner, one in five the second, and the other three
      // leave it to their real return rates.
      const int pick = Roll(5);
      if (pick == 1) {
        taken = first;
      } else if (pick == 2) {
        taken = second;
      } else {
        taken = 0;
        for (int draw = 1; draw <= kMaxReturnerDraws && taken == 0; ++draw) {
          // A man with 2 returns a game passes about half the time. Both are tested and the
          // second's test comes later, so he wins when both pass. The two 1 in 100 rolls let the
          // search end when neither has a rate.
          if (realRate(first) >= 4 * U()) taken = first;
          if (realRate(second) >= 4 * U()) taken = second;
          if (Roll(100) == 1) taken = first;
          if (Roll(100) == 1) taken = second;
        }
        if (taken == 0) taken = first;
      }
      const bool again = Roll(2) == 1;
      // A returner already above his real rate in the replay is drawn again on a coin toss, which
      // pulls the work back toward the real split. After the last round the current choice stands.
      if (!(again && replayRate(taken) > realRate(taken))) break;
    }
    return taken;
  }

  // The first call decides who plays and stores it; the second reads it back, so the returner is
  // not drawn again.
  void Entry(bool secondCall) {
    g_.marks.SpokenResult.clear();
    if (secondCall) {
      cast_.kickingSide = p_.kickingSide;
      cast_.receivingSide = p_.receivingSide;
    } else {
      cast_.kickingSide = s_.OffenseSide;
      cast_.receivingSide = s_.DefenseSide;
      p_.kickingSide = cast_.kickingSide;
      p_.receivingSide = cast_.receivingSide;
      p_.freeKick = g_.snap.SafetyFlag;
      p_.quickKick = Call().Is("PUNTQUICK");
      k_.PuntReturner = ChooseReturner();
    }
    cast_.freeKick = p_.freeKick;
    cast_.quickKick = p_.quickKick;
    cast_.punter = Kicking().roles.punter;
    // A quick kick is struck by the man in the lineup's sixth place, so his real figures, not the
    // punter's, drive the block chance and the starting average.
    cast_.kickingPlayer = cast_.quickKick ? OffenseSlot(cast_.kickingSide, kQuickKickerSlot) : cast_.punter;
    if (!secondCall) p_.PuntCallAsCalled.clear();
    // This must be read before ResumeAfterDecision clears the suspended kick.
    if (secondCall) k_.PuntReturner = f_.game.flow.suspendedKick.returner;
    cast_.fielder = k_.PuntReturner;
    g_.offense.BallCarrier = k_.PuntReturner;

    // The punt's own values start afresh on every call.
    g_.injury.InjuredPlayer = 0;
    g_.injury.InjuredSide = 0;
    g_.injury.InjurySubstitution = 0;
    g_.result.PlayKind = kPlayKindPunt;
    k_.PuntMuffed = 0;
    k_.MuffedBy = 0;
    g_.result.DefenseStopsClock = false;
    g_.drive.ClockAtSnap = s_.ClockSeconds;
    g_.drive.TwoMinuteWarningBeforeSnap = 0;
    g_.drive.TwoMinuteWarningInPlay = 0;
    g_.period.PenaltyOnKickoff = 0;
    g_.period.KickoffPenaltyYards = 0;
    g_.penalty.PuntTackOnYards = 0;
    g_.penalty.PuntFoulOption = 0;
    g_.marks.FumbleNarrated = 0;
    g_.marks.PlayResultLine = 0;
    p_.KickNarrationLine = 1;
    g_.drive.DisplayOffenseSide = s_.OffenseSide;
    const int play = s_.PlayIndex + 1;
    g_.log.PlayOffenseSideTrace[play] = cast_.kickingSide;
    p_.PlayKickerTrace[play] = cast_.punter;
    p_.PlayReturnerTrace[play] = k_.PuntReturner;
  }

  // The human returner has answered; the kick stands as the first
  // call left it.
  void ResumeAfterDecision() {
    g_.narration.DropLastLine();
    // A 1 here keeps the fair-catch draw in Common from overruling a chosen return.
    p_.ReturnChosenAfterKick = Choice() == "RETURN"sv ? 1 : 0;
    k_.KickDistance = p_.KickDistance;
    k_.KickOutcome = p_.KickOutcome;
    k_.PuntCoverageQuality = p_.PuntCoverageQuality;
    g_.result.Tackler = p_.Tackler;
    g_.snap.TacklerName = p_.TacklerName;
    f_.game.flow.suspendedKick = {};
  }

  // Up to the snap. Returns the next box when the punt ends before the kick.
  std::optional<PlayBoxCode> BeforeSnap() {
    // The opening lines are written, with their draws, whatever the
    // display shows of them.
    p_.ReturnChosenAfterKick = 0;
    p_.OpeningLineCount = 0;
    ResetNarration(g_);
    WritePuntOpeningLines(g_, env_, cast_);

    // The clock that runs before the snap.
    bool ranOff = false;
    if (!s_.ClockStopped) {
      ranOff = true;
      auto& d = g_.drive;
      d.ClockBeforePlay = d.ClockAtSnap = s_.ClockSeconds;
      const int tempo = std::clamp(s_.Tempo, 0, kTempoCount - 1);
      d.PlaySeconds = g_.clock.RunoffSeconds[static_cast<std::size_t>(tempo)];
      if (s_.Tempo == 1) d.PlaySeconds += 3 + Roll(3);
      // The run-off never exceeds the clock and is at least 1 second; with no time left, that 1 is
      // absorbed by the floor at zero below.
      d.PlaySeconds = std::max(std::min(d.PlaySeconds, s_.ClockSeconds), 1);
      if (env_.rules.HighSchoolRules == 0 && !env_.rules.IsCollege() && TwoMinuteWarningQuarter(s_.Quarter) &&
          s_.ClockSeconds > kTwoMinuteMark && s_.ClockSeconds - d.PlaySeconds <= kTwoMinuteMark) {
        // With 130 seconds left and a 25-second run-off the clock would pass the mark, so only 10
        // seconds are run and the warning is set.
        d.PlaySeconds = s_.ClockSeconds - kTwoMinuteMark;
        d.TwoMinuteWarningBeforeSnap = 1;
      }
      s_.ClockSeconds = std::max(s_.ClockSeconds - d.PlaySeconds, 0);
      d.ClockAtSnap = s_.ClockSeconds;
      g_.tables.TimeOfPossession[cast_.kickingSide] += d.PlaySeconds;
      // The first play of a drive sets the drive time afresh, dropping what the last drive left;
      // later plays add to it.
      if (s_.DrivePlays == 1) g_.flow.DriveSeconds = d.ClockBeforePlay - s_.ClockSeconds;
      if (s_.DrivePlays > 1) g_.flow.DriveSeconds += d.PlaySeconds;
    }

    // The warning or the end of the period comes before the punt.
    const bool warning = g_.drive.TwoMinuteWarningBeforeSnap == 1;
    if (ranOff && (warning || s_.ClockSeconds == 0)) {
      if (warning) {
        FatigueBreak();
        s_.ClockStopped = true;
      }
      // No ball was snapped: the play is told, not shown on the field.
      g_.result.SnapReplaced = 1;
      AddPlayLogEntry(g_, env_.program);
      WritePuntNoPlayTexts(g_, warning);
      Show();
      s_.PlayBoxState = PlayBoxCode::Offense;
      env_.snap.RunOffGameClock(g_);
      HandleEndOfQuarter(g_, env_);
      return s_.PlayBoxState;
    }

    // Set-up and the log row.
    SetLetterMark(g_.penalty.FoulCategory, 'N');
    g_.offense.NoHuddle = false;
    k_.PuntCoverageQuality = 0;
    g_.offense.OffenseAlignment = 0;
    g_.narration.FlagLine = 0;
    g_.narration.NarrationEventLine3 = 0;
    g_.statMarks.FumbleLateralTo = 0;
    s_.TouchdownFlag = false;
    k_.KickReturnYards = 0;
    // Stands only while the log row and the set-up texts are written; it is blanked again before
    // the block is drawn.
    k_.KickOutcome = "RET"sv;
    // The mark is set to 1, not added to, so a second punt in the same game does not count another
    // game.
    for (const int slot : {Kicking().roles.holder, Kicking().roles.longSnapper, Kicking().roles.punter})
      if (Holds(slot)) Kicking().gameStats[slot].games = 1;
    if (Holds(k_.PuntReturner)) Receiving().gameStats[k_.PuntReturner].games = 1;
    if (!Call().IsOneOf({"FAKERUN", "FAKEPASS"})) AddPlayLogEntry(g_, env_.program);
    WritePuntSetUpTexts(g_, cast_);
    s_.NewSeries = true;
    g_.defense.DefensivePlayCall = "BASIC"_word;

    // Flags. The league's frequency scales every punt foul; "seventy per
    // cent fewer" is the factor 0.3 like any other setting.
    auto& pen = g_.penalty;
    pen.FlagOnPlay = false;
    p_.PreSnapFoul = false;
    const double frequency = 1 + 0.1 * (env_.rules.PenaltyFrequency - 10);
    // At the normal setting 5 must beat a roll of 656, so rolls 1 to 4 bring a foul before the
    // snap, about 0.6 in 100.
    if (5 * frequency > Roll(656)) {
      p_.PreSnapFoul = true;
      ResetNarration(g_);
      p_.OpeningLineCount = 0;
    }
    if (23 * frequency >= Roll(100)) pen.FlagOnPlay = k_.KickFumbleNoFlag != 1;
    // Rolled even when no block was called, so the draws that follow do not shift with the choice.
    const bool rush = 5 * frequency >= Roll(100);
    if (Choice() == "BLOCK"sv && rush) pen.FlagOnPlay = true;
    if (pen.FlagAllowed == 0 || (s_.Quarter > kLastRegulationQuarter && env_.rules.IsCollege()) || cast_.freeKick)
      pen.FlagOnPlay = false;
    if (cast_.freeKick) p_.PreSnapFoul = false;
    const std::string& saved = g_.drive.CoverageKindBySide[cast_.receivingSide];
    g_.defense.CoverageKind = saved == "ZONE"sv ? "ZONE"_word : "MAN"_word;
    s_.ClockStopped = true;
    returnNorm_ = ReturnNorm(env_.rules);
    k_.KickOutcome = " "sv;
    pen.PenaltyAccepted = false;

    // A foul before the snap takes the place of the punt.
    if (!cast_.freeKick) {
      if (s_.CoachControl[cast_.receivingSide] == 'C') {
        const bool trails = s_.Score[cast_.receivingSide] < s_.Score[cast_.kickingSide];
        // The conditional applies to the whole test, so a ball inside the 6 is enough by itself,
        // while the clock counts only for a trailing team.
        pen.PenaltyDecision = s_.BallSpot < 6 || (s_.ClockSeconds < 300 && trails) ? "2"sv : "1"sv;
      }
      if (p_.PreSnapFoul) {
        pen.FoulCategory = Roll(100) <= 92 ? "OFFPRE" : "DEFPRE";
        env_.snap.CheckForPenalty(g_);
        WritePuntPreSnapFoulText(g_, cast_);
        RecordReplacedKickFilmKind(g_, env_.program, kPlayKindPunt);
        s_.PlayBoxState = PlayBoxCode::Offense;
        if (!Instant()) env_.snap.SaveResumePoint(g_);
        ClearPlayResultState(g_);
        return s_.PlayBoxState;
      }
    } else {
      // The choice is forced to a return on a free kick, which switches off the let-roll,
      // fair-catch and block choices further on.
      k_.PuntReturnChoice = "RETURN"sv;
    }

    // The coverage tackler until the kick names one.
    {
      const int slot = Roll(11);
      const int formation = Roll(11);
      g_.result.Tackler = DefenseSlot(cast_.kickingSide, formation, slot);
      g_.snap.TacklerName.assign(LastNameView(Kicking(), g_.result.Tackler));
    }

    // The block.
    const PlayerStatLine& kicker = Real(Kicking(), cast_.kickingPlayer);
    if (!cast_.freeKick) {
      // The chance is in thousandths, and the 15 damps small samples. Two blocks on 60 punts give
      // 27, then 37, and the cap for regular punters makes it 30. At an ordinary spot a block call
      // doubles that to 60; otherwise it falls to 24.
      double x = std::nearbyint(1000.0 * kicker.puntsBlocked / (kicker.punts + 15));
      x = std::nearbyint(1.35 * x + 1);
      if (kicker.punts > 29 && x > 30) x = 30;
      switch (s_.BallSpot) {
        case 99:
          x = std::nearbyint(1.2 * x + 1);
          break;
        case 97:
          x = std::nearbyint(1.15 * x + 1);
          break;
        case 96:
          x = std::nearbyint(1.1 * x + 1);
          break;
        case 95:
          x = std::nearbyint(1.05 * x);
          break;
        default:
          break;
      }
      x = std::min(x, 50.0);
      x = Choice() == "BLOCK"sv ? 2 * x : std::nearbyint(0.8 * x);
      const int blockers = Receiving().load.KickBlockerCount;
      // Three blockers lift 24 to 31, so the punt is blocked on 31 rolls in 1000.
      if (blockers >= 1) x = std::nearbyint((1 + 0.1 * blockers) * x);
      if (x >= Roll(1000)) k_.KickOutcome = "BK"sv;
      const bool lucky = Roll(10) == 10;
      // A defence watching for a fake without calling a block loses nine blocks in ten.
      if (k_.KickOutcome == "BK"sv && Choice() != "BLOCK"sv && k_.WatchFakes && !lucky) k_.KickOutcome.clear();
    }

    // A bad snap.
    if (!cast_.freeKick) p_.PuntCallAsCalled.assign(Call().view());
    // The call as made was saved just above, before BadSnap can replace it, because the quick-kick
    // test and HandOver still need it.
    if (!cast_.freeKick && k_.KickOutcome != "BK"sv) BadSnap();

    // A quick kick by a man who never punts.
    {
      // A man with no more than one real punt always counts as untried, one with two half the
      // time. A free kick leaves the saved call empty, so it cannot match.
      const bool untried = Roll(2) >= kicker.punts;
      const bool fumbled = Roll(7) == 1;
      if (p_.PuntCallAsCalled == "PUNTQUICK"sv && untried && fumbled)
        g_.offense.OffensivePlayCall = Roll(10) == 1 ? "FUMBLEPUNT" : "FUMBLEPUNT-RUN";
    }

    if (cast_.freeKick) k_.KickOutcome = "RET"sv;

    // BadSnap and the quick-kick test work by rewriting the play call, and this is where the
    // rewritten call takes effect.
    if (Call().IsOneOf({"FAKERUN", "FAKEPASS", "FUMBLEPUNT", "FUMBLEPUNT-RUN"})) return HandOver();
    return std::nullopt;
  }

  void BadSnap() {
    const PlaySide& team = Kicking();
    const int snapper = team.roles.longSnapper;
    const PlayerRecord* record = Holds(snapper) ? &team.players[snapper].player : nullptr;
    // The snapping figure: the two bytes the roster keeps for long snapping
    // and holding.
    const int skill = record != nullptr ? record->canLongSnap + record->canHold : 0;
    double w = 0;
    bool weigh = true;
    if (team.team.seasonYear > 2001) {
      if (record != nullptr && record->canLongSnap != 0) {
        weigh = false;
      } else {
        w = 1;
      }
    }
    if (weigh) {
      const std::string_view position = record != nullptr ? TrimBlanks(record->offensePosition) : std::string_view();
      if (!IsOneOf(position, {"C", "C-G", "C-T", "OL"})) w += 3;
      if (skill < 3) w += 3;
    }
    // The lower bound also prevents a division by zero for a weight of 0.
    w = std::clamp(w, 1.0, 15.0);
    // The result is the odds of a bad snap: a listed long snapper on a modern team with skill 3
    // has 1 in 330, while a man of skill 0 from another position on an older team has 300 / 6, or
    // 1 in 50.
    const int n = std::max(static_cast<int>(std::nearbyint(10.0 * skill + 300 / w)), 30);
    const bool wild = Roll(n) == 1;
    const bool rare = Roll(2000) == 1;
    const bool runner = Roll(400) == 1;
    // Besides the snapper's own odds there is a flat 1 in 2000, and 1 in 400 for a punter who ran
    // the ball in real life.
    if (wild || rare || (Real(Kicking(), cast_.punter).rushingAttempts > 0 && runner)) {
      k_.KickOutcome = "F"sv;
      g_.offense.OffensivePlayCall = Roll(3) == 1 ? "FUMBLEPUNT-RUN" : "FUMBLEPUNT";
    }
  }

  // The fakes and the fumbled snaps are scrimmage plays.
  // The punt's log row is the play's one row: the log leaves a fumbled snap
  // to the punt, and the fakes were not logged here.
  PlayBoxCode HandOver() {
    const std::string call(Call().view());
    // When a quick kick goes wrong, the man who was to kick it has the ball, not the regular
    // punter.
    const int carrier =
        p_.PuntCallAsCalled == "PUNTQUICK"sv ? OffenseSlot(cast_.kickingSide, kQuickKickerSlot) : cast_.punter;
    if (call == "FAKEPASS"sv) {
      g_.result.PlayKind = kPlayKindPass;
      g_.offense.BallCarrier = OffenseSlot(cast_.kickingSide, kFakePassCarrierSlot);
      g_.drive.FakeKickCarrier = g_.offense.BallCarrier;
      g_.snap.Passer = cast_.punter;
    } else {
      g_.result.PlayKind = kPlayKindRun;
      g_.offense.BallCarrier = carrier;
      if (call == "FUMBLEPUNT"sv) SetLetterMark(g_.result.FumbleState, 'Y');
    }
    const bool fumbledSnap = call == "FUMBLEPUNT"sv || call == "FUMBLEPUNT-RUN"sv;
    if (fumbledSnap) g_.snap.PuntCallCopy = call;
    g_.drive.PuntCallOfPlay = p_.PuntCallAsCalled;
    // The copies of the call are set only for the length of this call and cleared right after, so
    // later plays do not see them.
    const PlayBoxCode next = f_.phases.RunScrimmagePlay(f_);
    g_.snap.PuntCallCopy.clear();
    g_.drive.PuntCallOfPlay.clear();
    return next;
  }

  // The kick. Returns the box when a human returner must decide.
  std::optional<PlayBoxCode> Kick() {
    g_.result.Tackler = FindTackler(g_, env_, Call());

    const std::string tendency = PuntOutOfBoundsTendency(Call(), s_.BallSpot, env_.draws);
    // The tendency is drawn in any case but may not overwrite a block.
    if (!tendency.empty() && k_.KickOutcome != "BK"sv) k_.KickOutcome = tendency;

    const PlayerStatLine& kicker = Real(Kicking(), cast_.kickingPlayer);
    double base = kicker.punts > 0 ? static_cast<double>(kicker.puntingYards) / kicker.punts : 30;
    k_.KickDistance = static_cast<int>(ComputePuntDistance(g_, env_, env_.draws, base));

    // Where the ball ends. A blocked punt stays blocked.
    int& distance = k_.KickDistance;
    std::string& outcome = k_.KickOutcome;
    // Unless blocked, a punt of 21 yards or less always goes out of bounds by this rule, and one
    // over 30 never does.
    if (Roll(10) + 20 >= distance && outcome != "BK"sv) outcome = "OB";
    // On a free kick the outcomes found so far are dropped, so only a touchback can still settle
    // it in this method.
    if (cast_.freeKick) outcome = " "sv;
    // A blocked ball ends 6 to 15 yards behind the spot, so the tests below cannot make it a
    // touchback.
    if (outcome == "BK"sv) distance = -Roll(10) - 5;
    if (distance >= s_.BallSpot) {
      outcome = "TB"sv;
      distance = s_.BallSpot;
    }
    if (Choice() == "LETROLL"sv && outcome != "TB"sv && outcome != "BK"sv) {
      distance += Roll(5);
      if (Roll(4) == 1) distance += Roll(5);
      outcome = Roll(3) == 1 ? "OB" : "RD";
      if (s_.BallSpot - distance < 1) {
        // Nine rolling punts in ten that reach the goal line are still stopped 1 to 5 yards in
        // front of it.
        if (Roll(10) == 1) {
          outcome = "TB"sv;
          distance = s_.BallSpot;
        } else {
          distance = s_.BallSpot - Roll(5);
        }
      }
    }
    if (Choice() == "FAIRCATCH"sv && distance > 10 && !IsOneOf(outcome, {"RD", "OB", "TB", "BK"}) &&
        p_.ReturnChosenAfterKick != 1)
      outcome = "FC"sv;
    {
      // A ball coming down within 2 to 4 yards of the goal line slips in for a touchback once in
      // twenty.
      const bool close = s_.BallSpot - distance < Roll(3) + 2;
      const bool rare = Roll(20) == 1;
      if (close && rare) {
        outcome = "TB"sv;
        distance = s_.BallSpot;
      }
    }

    // A punt that outkicks the coverage is not returned.
    p_.LongPuntNoReturn = 0;
    if (!cast_.freeKick) {
      // From 68 yards on, a return is ruled out for certain; below 56 it is never ruled out here.
      const bool outkicked = distance >= Roll(10) + 58;
      const bool far = distance >= Roll(15) + 55;
      const bool rare = Roll(20) == 1;
      if (outkicked || (far && rare)) p_.LongPuntNoReturn = 1;
      if (p_.LongPuntNoReturn == 1 && !IsOneOf(outcome, {"OB", "RD", "TB"}))
        outcome = Call().Is("PUNTSIDELINE") ? "OB" : "RD";
    }

    if (env_.narration != nullptr) env_.narration->DescribePuntKick(g_, env_);

    // Where the returner is told the ball should land.
    const int landing = s_.BallSpot - distance;
    int hint = 0;
    // Each limit takes a fresh roll, so the hint is rough: a ball landing at 8 is told as 10 if
    // the third roll is 3 or more, otherwise as 15. A hint of 0, at the goal line or far out,
    // means no question is asked.
    if (landing <= Roll(3)) {
      hint = 0;
    } else if (landing <= Roll(7)) {
      hint = 5;
    } else if (landing <= Roll(7) + 5) {
      hint = 10;
    } else if (landing <= Roll(7) + 11) {
      hint = 15;
    } else if (landing <= Roll(5) + 19) {
      hint = 20;
    }

    // Hints of 5, 10 and 15 always pass; 20 passes on a roll of 4 or 5.
    const bool soon = hint < Roll(5) + 17;
    if (s_.CoachControl[cast_.receivingSide] == 'H' && hint >= 1 && soon && !IsOneOf(outcome, {"OB", "BK", "RD"}) &&
        !cast_.freeKick && !Call().Is("PUNTQUICK"))
      return AskReturner(hint);
    return std::nullopt;
  }

  PlayBoxCode AskReturner(int hint) {
    k_.PuntCoverageQuality = -Roll(3);
    WritePuntDecisionLines(g_, env_, cast_, hint);
    k_.KickReturnYards = 0;
    s_.TouchdownFlag = false;
    p_.KickDistance = k_.KickDistance;
    p_.KickOutcome = k_.KickOutcome;
    p_.PuntCoverageQuality = k_.PuntCoverageQuality;
    p_.Tackler = g_.result.Tackler;
    p_.TacklerName = g_.snap.TacklerName;
    auto& suspended = g_.flow.suspendedKick;
    suspended.active = true;
    suspended.box = PlayBoxCode::PuntReturn2;
    suspended.kind.assign(Call().view());
    suspended.kickDistance = k_.KickDistance;
    // Turned round for the receiving team: from 60 with a 40-yard punt, 100 - 20 puts the ball at
    // 80.
    suspended.landingSpot = 100 - (s_.BallSpot - k_.KickDistance);
    suspended.returner = k_.PuntReturner;
    // Run recognises the second call by this box alone.
    s_.PlayBoxState = PlayBoxCode::PuntReturn2;
    Show();
    g_.narration.NarrationFirstLine = std::max(NarrationLineCount(g_) - 2, 1);
    return s_.PlayBoxState;
  }

  // For the fumble check the receiving team is the one with the ball, so it fills the offence
  // fields and the kicking team the defence fields.
  FumbleInputs FielderFumbleInputs(int fielder) {
    const PlaySide& team = Receiving();
    const PlayerStatLine& real = Line(team, StatsKindCode::RealSeason, fielder);
    FumbleInputs in;
    in.Fumbles = real.fumbles;
    in.RushAttempts = real.rushingAttempts;
    in.Receptions = real.receptions;
    in.PuntReturns = real.puntReturns;
    in.KickReturns = real.kickReturns;
    in.PassTimesSacked = real.timesSacked;
    in.BallCarrier = fielder;
    in.PlayKind = kFumblePuntPlay;
    in.Call = Call();
    in.PlayBoxState = PlayBoxCodeText(s_.PlayBoxState);
    in.KickOutcome = k_.KickOutcome;
    in.BallSpot = s_.BallSpot;
    in.Quarter = s_.Quarter;
    in.SafetyFlag = g_.snap.SafetyFlag;
    in.ReturnSafe = k_.ReturnSafe != 0;
    in.PuntCoverageQuality = k_.PuntCoverageQuality;
    in.GameReturns = Line(team, StatsKindCode::CurrentGame, fielder).puntReturns;
    in.ReplayReturns = Line(team, StatsKindCode::ReplaySeason, fielder).puntReturns;
    in.RealReturns = real.puntReturns;
    in.UsageProration = team.load.UsageProration;
    in.StandInReturner = fielder != Receiving().roles.returner && fielder != Receiving().roles.secondReturner;
    if (Holds(fielder)) in.GameFumbles = team.gameStats[fielder].fumbles;
    const LeagueRulesRecord& rules = env_.rules;
    in.GameInProgress = g_.modes.GameStarted && !g_.modes.GameOver;
    in.OffenseComputer = s_.CoachControl[cast_.receivingSide] == 'C';
    in.DefenseComputer = s_.CoachControl[cast_.kickingSide] == 'C';
    in.OffenseSide = cast_.receivingSide;
    in.PlayoffGame = env_.program.PlayoffGameFlag;
    in.LeagueGame = s_.GameType == GameTypeCode::League;
    in.TeamGameFumbles = g_.tables.TeamFumbles[cast_.receivingSide];
    in.WeatherFactor = g_.weather.WeatherFactor;
    in.AlternateReality = rules.AlternateRealityMode != 0;
    in.LeagueLevel = rules.LeagueLevel.empty() ? 'P' : rules.LeagueLevel[0];
    in.SpecialTeamsUsagePenalties = rules.SpecialTeamsUsagePenalties != 0;
    in.OffenseSeasonYear = team.team.seasonYear;
    in.DefenseSeasonYear = Kicking().team.seasonYear;
    in.DefenseCity = std::string(TrimBlanks(Kicking().team.city));
    return in;
  }

  // The return and the books; the second call of a decided punt starts here.
  PlayBoxCode Common() {
    auto& r = g_.result;
    auto& pen = g_.penalty;
    std::string& outcome = k_.KickOutcome;
    int& distance = k_.KickDistance;
    // A call outside these four gets no fair-catch draw and no return average.
    const bool puntCall = Call().IsOneOf({"PUNTDEEP", "PUNTSIDELINE", "PUNTPOOCH", "PUNTQUICK"});

    s_.PlayBoxState = PlayBoxCode::PuntReturn;
    const int quickFormation = g_.defense.DefenseFormation;
    if (cast_.quickKick) cast_.fielder = DefenseSlot(cast_.receivingSide, quickFormation, kQuickKickFielderSlot);
    s_.TouchdownFlag = false;
    k_.KickReturnYards = 0;
    WritePuntChoiceText(g_);

    // Fair catch. The punter's returns against are capped here for this punt
    // only; his real season stays as loaded.
    const PlayerStatLine& punter = Real(Kicking(), cast_.punter);
    int returnsAgainst = punter.puntsReturned;
    const PlayerStatLine& fielderReal = Real(Receiving(), cast_.fielder);
    if (puntCall && !cast_.freeKick && !IsOneOf(outcome, {"F", "TB", "OB", "RD", "BK"})) {
      returnsAgainst = std::min(returnsAgainst, static_cast<int>(punter.punts));
      double c = fielderReal.fairCatches;
      if (fielderReal.puntReturns > 5 && Receiving().team.seasonYear < 1950 && c == 0)
        c = 0.34 * fielderReal.puntReturns;
      // With 12 fair catches, 30 returns and a punter who had 30 of 60 punts returned, v is 12 x
      // 0.5 / 0.48 = 12.5, then 13.1 after the last factor, so 13 rolls of 42 bring a fair catch.
      double v = c * (punter.punts - returnsAgainst) / std::max<int>(punter.punts, 1) / 0.48;
      v = std::min(v, static_cast<double>(fielderReal.puntReturns));
      const bool coin = Roll(5) == 1;
      const bool seldom = fielderReal.puntReturns < Roll(10);
      if (v == 0 && coin && seldom && fielderReal.fairCatches > 0) v = 1;
      if (Receiving().team.seasonYear == 1965) v *= 0.61;
      v *= 1.05;
      if (v >= Roll(fielderReal.puntReturns + fielderReal.fairCatches) && distance > 20 &&
          p_.ReturnChosenAfterKick != 1) {
        outcome = "FC"sv;
        const bool usual = Roll(100) < 100;
        // A fair catch this close to the goal line is nearly always changed: half the time to a
        // touchback, otherwise mostly to out of bounds.
        const bool deep = s_.BallSpot - distance < Roll(5) + 3;
        if (usual && deep) {
          outcome = "OB"sv;
          if (Roll(3) == 1) outcome = "RD"sv;
          if (Roll(2) == 1) {
            outcome = "TB"sv;
            distance = s_.BallSpot;
          }
        }
      }
    }
    if (Choice() == "FAIRCATCH"sv && distance > 10 && distance < s_.BallSpot) outcome = "FC";

    // Whatever is still unsettled becomes a return, except when the ball was left to roll.
    if (puntCall && !IsOneOf(outcome, {"BK", "F", "OB", "TB", "FC", "RD"}) && Choice() != "LETROLL"sv) outcome = "RET";

    // The return average.
    double average = 0;
    if (puntCall) {
      int fielder = cast_.fielder;
      if (cast_.quickKick) fielder = DefenseSlot(cast_.receivingSide, quickFormation, Roll(2) + 9);
      average = ReturnAverage(Real(Receiving(), fielder), punter.puntReturnYardsAllowed, returnsAgainst, returnNorm_,
                              Kicking().team.seasonYear, Receiving().team.seasonYear);
      if (cast_.quickKick) cast_.fielder = DefenseSlot(cast_.receivingSide, quickFormation, Roll(2) + 9);
    }

    // The return.
    k_.KickReturnYards = 0;
    if (outcome == "RET"sv) {
      // The fumble is drawn before the yards, so a return that goes all the way has to take it
      // back below.
      const FumbleResult fumble = CheckFumble(FielderFumbleInputs(cast_.fielder), env_.draws);
      SetLetterMark(r.FumbleState, fumble.Fumble ? 'Y' : 'N');
      const PlayerStatLine& line = Real(Receiving(), cast_.fielder);
      int returns = line.puntReturns;
      int touchdowns = line.puntReturnTouchdowns;
      double longest = line.longestPuntReturn;
      k_.KickReturnYards =
          static_cast<int>(ComputePuntReturnYards(g_, env_, env_.draws, average, returns, touchdowns, longest));
      if (s_.TouchdownFlag) SetLetterMark(r.FumbleState, 'N');
      const bool coin = Roll(3) == 1;
      const bool longReturn = k_.KickReturnYards > Roll(10) + 15;
      // On a third of the long returns the punter is credited with the tackle.
      if (coin && longReturn) {
        r.Tackler = cast_.punter;
        g_.snap.TacklerName.assign(LastNameView(Kicking(), cast_.punter));
      }
    }

    p_.ReturnAverage = average;
    WritePuntKickRecords(g_, cast_, s_.BallSpot);
    auto& packet = p_.PacketBytes;
    // Cleared as a whole because entries 9 and 10 are filled only after the loose ball is settled.
    packet = {};
    packet[1] = r.Tackler;
    packet[2] = cast_.kickingSide;
    packet[5] = cast_.punter;
    packet[6] = cast_.kickingSide;
    packet[7] =
        cast_.quickKick ? DefenseSlot(cast_.receivingSide, quickFormation, kQuickKickFielderSlot) : cast_.fielder;
    packet[8] = cast_.receivingSide;
    r.PlayKind = kPlayKindPunt;

    // The loss on a block.
    const bool blocked = outcome == "BK"sv;
    if (blocked) {
      r.PlayYards = -Roll(7) - 7;
      if (Roll(10) == 1 && s_.BallSpot < 70) r.PlayYards = -Roll(15) - 15;
      // From a spot of 92 the kickers have 8 yards behind them, and the smallest loss is 8, so a
      // block there always raises the flag.
      if (-r.PlayYards >= 100 - s_.BallSpot) g_.snap.SafetyFlag = true;
    }

    // The return told, and a loose ball settled.
    if (outcome != "RET"sv) SetLetterMark(r.FumbleState, 'N');
    if (env_.narration != nullptr) env_.narration->DescribePuntReturn(g_, env_);
    // A blocked punt goes through the same settling as a fumble, and the branches that place the
    // ball read FumbleState after it.
    if (r.FumbleState == "Y"sv || blocked) {
      env_.snap.ResolveFumble(g_);
      if (blocked && s_.TouchdownFlag) s_.PlayBoxState = PlayBoxCode::ExtraPoint;
    }

    WritePuntResultLines(g_, env_, cast_);
    WritePuntSpokenResult(g_, env_, cast_);
    if (!cast_.freeKick) CheckPunterInjury(g_, env_);
    if (pen.FlagOnPlay) env_.snap.PlaceFlagInNarration(g_);

    // The play's seconds; the clock itself runs at the end.
    auto& d = g_.drive;
    d.ClockBeforePlay = s_.ClockSeconds;
    ComputePlayDuration(g_, env_);
    // Only the play's length is worked out here. The clock itself has not been run yet, so the
    // two-minute test below subtracts the seconds for itself.
    d.PlaySeconds = std::min(d.PlaySeconds, s_.ClockSeconds);
    g_.tables.TimeOfPossession[cast_.kickingSide] += d.PlaySeconds;
    if (d.ClockBeforePlay >= kTwoMinuteMark + 1 && s_.ClockSeconds - d.PlaySeconds <= kTwoMinuteMark &&
        env_.rules.HighSchoolRules == 0 && !env_.rules.IsCollege() && TwoMinuteWarningQuarter(s_.Quarter)) {
      FatigueBreak();
      d.TwoMinuteWarningInPlay = 1;
      s_.ClockStopped = true;
      WritePuntTwoMinuteWarningLine(g_);
    }

    WritePuntKickerAndReturnerLines(g_, cast_, false);
    env_.snap.UpdateInjuryRecovery(g_);
    UpdateFatigueMeters(g_, env_);
    Show();

    // An accepted foul that replaces the punt skips the statistics, the new spot and the score.
    if (FoulAfterKick()) return Finish(false);

    s_.DrivePlays = 0;
    g_.flow.DriveYards = 0;
    if (pen.PlayCounts) {
      BookPuntStatistics(g_, env_, cast_);
      AddPuntReturnTouchdownsToLine(g_, cast_);
    }

    // A blocked punt whose loss reached the kicking team's end zone
    // and that nobody ran in is a safety, followed by the free kick.
    if (g_.snap.SafetyFlag && blocked && !s_.TouchdownFlag) return Safety();
    // A free kick reaches this point with the flag up as well; it can never be blocked, so the
    // test above lets it pass. The flag may be cleared only after that test has read it.
    g_.snap.SafetyFlag = false;
    if (outcome == "TB"sv) s_.BallSpot = kTouchbackSpot + pen.PuntTackOnYards;

    // The new spot, possession and score.
    if (r.FumbleState == "N"sv) {
      s_.Down = 1;
      s_.YardsToGo = 10;
      // From 60, a 40-yard punt and an 8-yard return leave 100 - 20 - 8 = 72 yards to go.
      s_.BallSpot = std::clamp(distance + pen.PenaltyYards - s_.BallSpot - k_.KickReturnYards + 100, 0, 100);
      // Needed again because the general sum has just written over the touchback spot.
      if (outcome == "TB"sv) s_.BallSpot = kTouchbackSpot + pen.PuntTackOnYards;
      s_.YardsToGo = std::min(s_.YardsToGo, s_.BallSpot);
      if (s_.TouchdownFlag) {
        if (pen.PlayCounts) BookPuntReturnTouchdown(g_, cast_);
        AddScore(g_, cast_.receivingSide, kTouchdownPoints, PuntReturnScoringLine(g_, cast_));
        // Swapped here for the extra point, because the swap after the clock skips touchdowns.
        std::swap(s_.OffenseSide, s_.DefenseSide);
      }
    } else {
      const bool kept = r.FumbleState == "O"sv;
      const int side = kept ? cast_.kickingSide : cast_.receivingSide;
      const int fumbler = k_.PuntMuffed == 1 ? k_.MuffedBy : cast_.fielder;
      if (pen.PlayCounts) BookPuntFumble(g_, cast_, fumbler, side);
      if (s_.TouchdownFlag) {
        AddScore(g_, side, kTouchdownPoints, PuntFumbleScoringLine(g_, side));
        s_.OffenseSide = side;
        s_.DefenseSide = side == cast_.kickingSide ? cast_.receivingSide : cast_.kickingSide;
      } else {
        s_.Down = 1;
        s_.YardsToGo = 10;
        // The kicking team keeps its direction: from 60, a 40-yard punt returned 8 yards leaves
        // 28, less the yards of the fumble return. Otherwise the count is turned round as for a
        // normal return.
        const int spot = kept ? s_.BallSpot + k_.KickReturnYards + pen.PenaltyYards - distance - r.FumbleReturnYards
                              : distance - s_.BallSpot - k_.KickReturnYards + 100 + pen.PenaltyYards;
        s_.BallSpot = std::clamp(spot, 0, 100);
        s_.YardsToGo = std::min(s_.YardsToGo, s_.BallSpot);
        if (!kept) std::swap(s_.OffenseSide, s_.DefenseSide);
      }
    }
    const bool fumbled = r.FumbleState != "N"sv;
    packet[9] = g_.snap.FumbleRecoverer;
    packet[10] = r.FumbleState == "O"sv ? cast_.kickingSide : r.FumbleState == "D"sv ? cast_.receivingSide : 0;

    if (s_.Quarter > kLastRegulationQuarter) g_.tables.OvertimePossessed[cast_.kickingSide] = 1;
    env_.snap.RunOffGameClock(g_);
    s_.PlayBoxState = s_.TouchdownFlag ? PlayBoxCode::ExtraPoint : PlayBoxCode::Offense;
    // Fumbles and touchdowns have set their sides already, and a second swap would undo that.
    if (!s_.TouchdownFlag && !fumbled) std::swap(s_.OffenseSide, s_.DefenseSide);
    return Finish(false);
  }

  // A foul after the kick. True when an accepted foul took the place of the punt.
  bool FoulAfterKick() {
    auto& pen = g_.penalty;
    const std::string& outcome = k_.KickOutcome;
    // Free kicks, safeties and blocked punts run in for a score are never subject to this foul.
    if (g_.snap.SafetyFlag || (outcome == "BK"sv && s_.TouchdownFlag)) return false;
    const bool settled = IsOneOf(outcome, {"TB", "OB", "FC", "RD"});
    if (g_.result.FumbleState != "N"sv || k_.PuntMuffed == 1) pen.FlagOnPlay = false;
    if (Roll(10) <= 8 && settled) pen.FlagOnPlay = false;
    if (!pen.FlagOnPlay) return false;

    const int r = Roll(100);
    const bool block = Choice() == "BLOCK"sv;
    std::string category;
    if (!settled) {
      const int clip = block ? 60 : 70;
      // With no block called, rolls up to 70 are CLIP, 71 to 75 OFF and the rest DEF; a block call
      // moves ten rolls from CLIP to DEF.
      category = r <= clip ? "CLIP" : r <= clip + 5 ? "OFF" : "DEF";
    } else {
      category = r <= (block ? 5 : 10) ? "OFF" : "DEF";
    }
    const bool option = env_.rules.PuntTeamPenaltyOption != 0;
    // This is the same sum as the new spot in Common: with fewer than 11 yards left to the goal
    // line the foul is dropped.
    if (category == "OFF"sv && option && k_.KickDistance - s_.BallSpot - k_.KickReturnYards + 100 < 11) {
      pen.FoulCategory.clear();
      return false;
    }
    pen.FoulCategory = category;
    if (category == "OFF"sv) {
      pen.PuntTackOnYards = 0;
      pen.PuntFoulOption = option ? 2 : 0;
      env_.snap.CheckForPenalty(g_);
      if (pen.PenaltyAutoDeclined) {
        pen.PuntTackOnYards = 0;
        pen.PuntFoulOption = 0;
      }
    } else if (category == "DEF"sv) {
      env_.snap.CheckForPenalty(g_);
    } else {
      pen.ReturnFoulFlag = true;
      env_.snap.CheckForPenalty(g_);
    }
    if (pen.PenaltyAccepted && pen.PuntFoulOption != 2) {
      s_.TouchdownFlag = false;
      s_.PlayBoxState = PlayBoxCode::Offense;
      // A CLIP does not replace the punt. The touchdown is taken away, and Common goes on to place
      // the ball with the penalty yards in its sum.
      if (category != "CLIP"sv) {
        UpdateDownAndDistance(g_, env_);
        env_.snap.RunOffGameClock(g_);
        s_.PlayBoxState = PlayBoxCode::Offense;
        return true;
      }
    }
    if (pen.PuntFoulOption == 2) {
      // The punt stands and the yards are added to its end instead, so the foul must not count as
      // accepted any more.
      pen.PlayCounts = true;
      pen.PuntTackOnYards = pen.PenaltyYards;
      pen.PenaltyAccepted = false;
    }
    return false;
  }

  PlayBoxCode Safety() {
    const int scorer = cast_.receivingSide;
    const int defender = k_.BlockedKickBy;
    PlaySide& team = g_.Side(scorer);
    if (Holds(defender)) ++PlayerStats(team, StatsKindCode::CurrentGame, defender).safeties;
    ++g_.tables.TeamSafeties[scorer];
    RebuildClockText(g_);
    AddSafetyLine(g_, env_.league, scorer, defender);
    p_.PacketBytes[9] = g_.snap.FumbleRecoverer;
    p_.PacketBytes[10] = g_.result.FumbleState == "O"sv ? cast_.kickingSide : cast_.receivingSide;
    env_.snap.RunOffGameClock(g_);
    // The team that gave up the safety stays on offence because it has to punt the free kick from
    // its own 20.
    s_.OffenseSide = cast_.kickingSide;
    s_.DefenseSide = cast_.receivingSide;
    s_.Down = 1;
    s_.YardsToGo = 10;
    // In overtime the safety decides the game, so no free kick follows.
    if (s_.Quarter > kLastRegulationQuarter) {
      g_.modes.GameOver = true;
      s_.PlayBoxState = PlayBoxCode::GameDone;
    } else {
      s_.BallSpot = kFreeKickSpot;
      s_.PlayBoxState = PlayBoxCode::Punt;
    }
    return Finish(true);
  }

  // The play's records and the next box.
  PlayBoxCode Finish(bool safety) {
    WritePuntDriveRecords(g_, cast_);
    const bool touchdown = s_.TouchdownFlag;
    // A touchdown in regulation leaves the period end alone, since the extra point is still to
    // come. In overtime it is checked once time has run off the period.
    if (!touchdown && s_.ClockSeconds < kPeriodEndWatchSeconds) {
      HandleEndOfQuarter(g_, env_);
    } else if (touchdown && s_.Quarter > kLastRegulationQuarter && s_.ClockSeconds < env_.rules.QuarterMinutes * 60) {
      HandleEndOfQuarter(g_, env_);
    }
    // The injury and the next box are held in locals across ClearPlayResultState and put back
    // afterwards.
    const int injuredSide = g_.injury.InjuredSide;
    const int injuredPlayer = g_.injury.InjuredPlayer;
    const int injuryLength = g_.injury.InjuryLength;
    const PlayBoxCode box = s_.PlayBoxState;
    // The clearing comes before SafetyFlag is set below, so that the next call finds the flag and
    // plays the punt as a free kick.
    ClearPlayResultState(g_);
    s_.PlayBoxState = box;
    if (Call().Is("STARTHALF")) {
      s_.PlayBoxState = PlayBoxCode::Kickoff;
      s_.Down = 1;
      s_.YardsToGo = 10;
    }
    // The free kick after the safety is a punt with the flag still up.
    g_.snap.SafetyFlag = safety && !g_.modes.GameOver;
    Screen(ScreenUpdate::RedrawField);
    Screen(ScreenUpdate::RefreshGameScreen);
    if (env_.program.InternetHost) f_.host.SendSpecialTeamsUpdate(g_, BuildPuntSpecialTeamsUpdate(g_));
    if (!Instant()) env_.snap.SaveResumePoint(g_);
    if (injuredSide > 0 && injuredPlayer > 0) {
      g_.injury.InjuredSide = injuredSide;
      g_.injury.InjuredPlayer = injuredPlayer;
      g_.injury.InjuryLength = injuryLength;
      ApplyInjury(g_, env_);
    }
    SelectActivePlatoons(g_, env_.rules);
    // The autoplay window decides by its own windows whether to show it.
    if (s_.CoachControl[1] == 'C' && s_.CoachControl[2] == 'C') f_.host.UpdateNowPlaying(g_);
    return s_.PlayBoxState;
  }

  GameFlow& f_;
  Game& g_;
  GameEnvironment& env_;
  GameSituation& s_;
  KickState& k_;
  PuntPlayState& p_;
  PuntCast cast_;
  int returnNorm_ = 8;
};

}  // namespace

// Empty means no tendency. A sideline punt goes out on 92 rolls in 100 from within 45 yards, on 75
// up to 55 and on 65 from farther out. Calls not named here use no draw, which matters to the
// order of the game's draws.
std::string PuntOutOfBoundsTendency(std::string_view call, int ballSpot, FormulaDraws& draws) {
  const auto roll = [&](int n) { return draws.Roll(static_cast<std::int16_t>(n)); };
  if (call == "PUNTDEEP"sv) {
    if (roll(100) > 5) return {};
    return roll(3) == 1 ? "RD" : "OB";
  }
  if (call == "PUNTPOOCH"sv || call == "PUNTQUICK"sv) return roll(100) <= 2 ? "OB" : "";
  if (call == "PUNTSIDELINE"sv) {
    const int limit = ballSpot <= 45 ? 93 : ballSpot <= 55 ? 76 : 66;
    return roll(100) < limit ? "OB" : "";
  }
  return {};
}

PlayBoxCode RunPuntPlay(GameFlow& flow) { return PuntDriver(flow).Run(); }

PuntPreview PreviewPunt(const Game& game, GameEnvironment& env) {
  const PreviewGame scratch(game);
  Game& copy = *scratch;
  LocalDraws draws;
  const int kicking = copy.situation.OffenseSide;
  const int receiving = copy.situation.DefenseSide;
  const PlaySide& kickers = copy.Side(kicking);
  const PlaySide& receivers = copy.Side(receiving);
  const PlayerStatLine& punter = Line(kickers, StatsKindCode::RealSeason, kickers.roles.punter);
  PuntPreview preview;
  preview.expectedDistance = punter.punts > 0 ? static_cast<double>(punter.puntingYards) / punter.punts : 30;
  // The preview shows the average as ComputePuntDistance leaves it, adjusted through the
  // reference; the drawn distance goes only into the copy.
  copy.kick.KickDistance = static_cast<int>(ComputePuntDistance(copy, env, draws, preview.expectedDistance));
  const int fielder = receivers.roles.returner;
  copy.kick.PuntReturner = fielder;
  const PlayerStatLine& line = Line(receivers, StatsKindCode::RealSeason, fielder);
  const int returnsAgainst = std::min<int>(punter.puntsReturned, punter.punts);
  preview.returnAverage = ReturnAverage(line, punter.puntReturnYardsAllowed, returnsAgainst, ReturnNorm(env.rules),
                                        kickers.team.seasonYear, receivers.team.seasonYear);
  int returns = line.puntReturns;
  int touchdowns = line.puntReturnTouchdowns;
  double longest = line.longestPuntReturn;
  ComputePuntReturnYards(copy, env, draws, preview.returnAverage, returns, touchdowns, longest);
  return preview;
}

}  // namespace fb
