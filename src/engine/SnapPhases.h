#pragma once
// The phases of a scrimmage snap that the snap driver hands out: the clock
// events before the snap, the fouls and hazards, the changes of the call, the
// run and pass resolution, the flag, out of bounds and clock after the play,
// the log codes, the scouting logs, challenges and statistics, timeouts, the
// bookkeeping and next box, injuries, narration additions and the remarks.
// The driver owns the order in which they run (SnapDriver.cpp); each phase
// owns what happens inside it. Every member is called with the game as it
// stands at that point of the snap. The screen is not a phase: the driver
// asks the game's host (GameHost::UpdateScreen), as the play box does.

#include <string>

#include "engine/GameState.h"

namespace fb {

class Game;

// Values that the driver sets and its phases read, beyond the game state's
// own groups. Most belong to the current snap and are set again by the next;
// the red-zone, fourth-down, drive-start and coverage-kind counters run
// through the game.
struct SnapDriverValues {
  int BallSpotAtSnap = 0;
  int ClockBeforePlay = 0;
  int ClockAtSnap = 0;
  int PlaySeconds = 0;
  int PasserScrambleYards = 0;
  int ExtraBlockerCount = 0;
  int LineupChanged = 0;
  int PeriodEndedBeforeSnap = 0;
  int TwoMinuteWarningBeforeSnap = 0;
  int TwoMinuteWarningInPlay = 0;
  int BustedPlayOdds = 0;  // the run formula's busted-play odds, per mille of 600
  int RedZonePlays = 0;
  int FourthDownRunCount = 0;
  int FourthDownPassCount = 0;
  // The play as it stood at the snap, before accidents and re-targets.
  CallWord PlayCallAtSnap;
  std::string RouteAtSnap;
  int CarrierAtSnap = 0;
  // The result text of the current drive-grid row as the driver built it.
  std::string DriveResultText;
  // The formation each side opened its drive with, when it was 1 or 2.
  BySide<int> DriveStartOffenseFormation{};
  BySide<int> DriveStartDefenseFormation{};
  // The sides at the snap, kept for the punt routine and the result display.
  int OffenseSideAtSnap = 0;
  int DefenseSideAtSnap = 0;
  BySide<std::string> CoverageKindBySide{};
  std::string PreviousMeasureResult;
  bool LastPlayOutOfBounds = false;
  // The punt routine's call when a punt snap is played as a scrimmage play.
  std::string PuntCallOfPlay;
  int FakeKickCarrier = 0;
  int FightFlag = 0;
  int FightSide = 0;
  int FightPlayer = 0;
  // The side the narration tells the play for; every play driver sets it.
  int DisplayOffenseSide = 0;
  // A hint of the run narration, "N" (false) at every snap.
  bool RunNarrationHint = false;
  // The tight ends actually standing in the receiver slots of a three-back
  // formation, which may differ from the formation's own count.
  int FormationTECount = 0;
};

// The driver asks these in its fixed order. A phase that may replace the
// snap, or end the game there, answers true when it did.
class SnapPhases {
 public:
  virtual ~SnapPhases() = default;

  // Entry.
  virtual void ResetRefereeValues(Game& game) = 0;  // the four values the penalty routines share
  virtual void DrawPasserScrambleYards(Game& game) = 0;
  // Asked at every snap: records each side's starters on the offence's first
  // scrimmage play, and the defence's whenever no defender carries the mark.
  virtual void RecordStartingLineups(Game& game) = 0;

  // Branches by the calls and the events that can take the place of the snap.
  virtual void TakeDefenseTimeoutAfterRunoff(Game& game) = 0;
  virtual void TakeOffenseTimeout(Game& game) = 0;
  virtual void LetClockRun(Game& game) = 0;
  virtual bool ForceOffenseTimeout(Game& game) = 0;
  virtual bool ForceDefenseTimeout(Game& game) = 0;
  virtual bool RunOffTimeBeforeSnap(Game& game) = 0;  // true when the warning or the period end replaced the snap

  // The snap's set-up.
  virtual void ResetSnapNarrationScratch(Game& game) = 0;  // the sack and pre-snap penalty narrations' own values
  virtual void CountDoubleCoverageDefenders(Game& game) = 0;
  virtual void ComputerAudible(Game& game) = 0;
  virtual void OptionPlayToRun(Game& game) = 0;
  virtual void LadderRoute(Game& game) = 0;
  virtual void SnapAccidents(Game& game) = 0;

  // Logging.
  virtual void BuildPlaySummaryTexts(Game& game) = 0;
  virtual void WritePlayLogCodes(Game& game) = 0;
  virtual void LogScoutingCalls(Game& game) = 0;
  virtual void CountTendencies(Game& game) = 0;
  virtual void CountRedZoneTrip(Game& game) = 0;  // the first snap of a drive inside the 20

  // Fouls before the snap and hazards of the snap.
  virtual bool PreSnapFoul(Game& game) = 0;
  virtual void MarkEncroachment(Game& game) = 0;
  virtual void BadSnap(Game& game) = 0;

  // Between the two throws of a pass whose first target was covered.
  virtual void ChooseSecondReceiver(Game& game) = 0;

  // The credits the run and pass resolution ask for as the play gives them.
  // Each names its player in the play result (`Tackler` and the assistants,
  // `BigHoleBy`, `BadRunBy`, `Interceptor`, `Sacker`, `SackAllowedBy`,
  // `PassDeflector`, `Hurrier`).
  virtual void FindTackler(Game& game) = 0;
  virtual void FindBigHoleBlocker(Game& game) = 0;
  virtual void FindBadRunBlocker(Game& game) = 0;
  virtual void FindInterceptor(Game& game) = 0;
  virtual void FindSacker(Game& game) = 0;
  virtual void FindSackAllowedBlocker(Game& game) = 0;
  virtual void FindLineDeflector(Game& game) = 0;
  virtual void FindHurryDefender(Game& game) = 0;
  virtual void FindPassDeflector(Game& game) = 0;

  // After the play.
  virtual void FoulChances(Game& game) = 0;
  virtual void DecideFlag(Game& game) = 0;
  virtual void DecideOutOfBounds(Game& game) = 0;
  virtual void BuildPlayNarration(Game& game) = 0;
  virtual void ResolveFumble(Game& game) = 0;
  virtual void AddFirstDownComment(Game& game) = 0;
  virtual void AddTrickAndMilestoneComments(Game& game) = 0;
  virtual void CountParticipation(Game& game) = 0;
  virtual void WriteCoverageMatchupLines(Game& game) = 0;
  virtual void UpdateFatigueAndInjuries(Game& game) = 0;
  virtual void NarrateCanceledPlay(Game& game) = 0;
  virtual void UpdateInjuryRecovery(Game& game) = 0;
  virtual void ForceFoulsAfterPlay(Game& game) = 0;
  virtual void SetFoulCategory(Game& game) = 0;
  virtual void PlaceFlagInNarration(Game& game) = 0;
  virtual void CheckFight(Game& game) = 0;
  virtual void TimePlay(Game& game) = 0;

  // Tail.
  // Makes the quarter, play-kind and clock tests itself, so its draw is
  // taken whenever the tail reaches it.
  virtual void RunOutQuarter(Game& game) = 0;
  virtual void AppendEndOfPeriodPhrase(Game& game) = 0;
  virtual void AppendScoreLine(Game& game) = 0;
  virtual void NarrateMissedFacemask(Game& game) = 0;
  virtual void AnnounceInjury(Game& game) = 0;
  virtual void AddFlagPickedUpPhrase(Game& game) = 0;
  virtual void ShowPlayResult(Game& game) = 0;
  virtual void RunOffGameClock(Game& game) = 0;
  virtual void CheckForPenalty(Game& game) = 0;
  virtual void ScoreSafetyByPenalty(Game& game) = 0;
  virtual void WritePenaltyAndOutOfBoundsLog(Game& game) = 0;
  virtual void ChallengesStatisticsAndDowns(Game& game) = 0;
  virtual void SendStatsUpdate(Game& game) = 0;
  virtual bool SetNextPlayBox(Game& game) = 0;  // true when a safety in overtime ended the game
  virtual void DefenseTimeOption(Game& game) = 0;
  virtual void SaveResumePoint(Game& game) = 0;
  virtual void PlaceOvertimePossession(Game& game) = 0;
};

}  // namespace fb
