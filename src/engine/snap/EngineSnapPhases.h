#pragma once
// The snap phases a real game runs: every member hands the snap to the
// routine that owns that phase. The phases need the environment the game is
// played in, and the environment names its phases, so the two are joined
// once both exist (`Attach`); a phase asked before that does nothing.

#include "engine/SnapPhases.h"

namespace fb {

struct GameEnvironment;

class EngineSnapPhases final : public SnapPhases {
 public:
  EngineSnapPhases() = default;
  explicit EngineSnapPhases(GameEnvironment& env) : env_(&env) {}

  void Attach(GameEnvironment& env) { env_ = &env; }

  void ResetRefereeValues(Game& game) override;
  void DrawPasserScrambleYards(Game& game) override;
  void RecordStartingLineups(Game& game) override;
  void TakeDefenseTimeoutAfterRunoff(Game& game) override;
  void TakeOffenseTimeout(Game& game) override;
  void LetClockRun(Game& game) override;
  bool ForceOffenseTimeout(Game& game) override;
  bool ForceDefenseTimeout(Game& game) override;
  bool RunOffTimeBeforeSnap(Game& game) override;
  void ResetSnapNarrationScratch(Game& game) override;
  void CountDoubleCoverageDefenders(Game& game) override;
  void ComputerAudible(Game& game) override;
  void OptionPlayToRun(Game& game) override;
  void LadderRoute(Game& game) override;
  void SnapAccidents(Game& game) override;
  void BuildPlaySummaryTexts(Game& game) override;
  void WritePlayLogCodes(Game& game) override;
  void LogScoutingCalls(Game& game) override;
  void CountTendencies(Game& game) override;
  void CountRedZoneTrip(Game& game) override;
  bool PreSnapFoul(Game& game) override;
  void MarkEncroachment(Game& game) override;
  void BadSnap(Game& game) override;
  void ChooseSecondReceiver(Game& game) override;
  void FindTackler(Game& game) override;
  void FindBigHoleBlocker(Game& game) override;
  void FindBadRunBlocker(Game& game) override;
  void FindInterceptor(Game& game) override;
  void FindSacker(Game& game) override;
  void FindSackAllowedBlocker(Game& game) override;
  void FindLineDeflector(Game& game) override;
  void FindHurryDefender(Game& game) override;
  void FindPassDeflector(Game& game) override;
  void FoulChances(Game& game) override;
  void DecideFlag(Game& game) override;
  void DecideOutOfBounds(Game& game) override;
  void BuildPlayNarration(Game& game) override;
  void ResolveFumble(Game& game) override;
  void AddFirstDownComment(Game& game) override;
  void AddTrickAndMilestoneComments(Game& game) override;
  void CountParticipation(Game& game) override;
  void WriteCoverageMatchupLines(Game& game) override;
  void UpdateFatigueAndInjuries(Game& game) override;
  void NarrateCanceledPlay(Game& game) override;
  void UpdateInjuryRecovery(Game& game) override;
  void ForceFoulsAfterPlay(Game& game) override;
  void SetFoulCategory(Game& game) override;
  void PlaceFlagInNarration(Game& game) override;
  void CheckFight(Game& game) override;
  void TimePlay(Game& game) override;
  void RunOutQuarter(Game& game) override;
  void AppendEndOfPeriodPhrase(Game& game) override;
  void AppendScoreLine(Game& game) override;
  void NarrateMissedFacemask(Game& game) override;
  void AnnounceInjury(Game& game) override;
  void AddFlagPickedUpPhrase(Game& game) override;
  void ShowPlayResult(Game& game) override;
  void RunOffGameClock(Game& game) override;
  void CheckForPenalty(Game& game) override;
  void ScoreSafetyByPenalty(Game& game) override;
  void WritePenaltyAndOutOfBoundsLog(Game& game) override;
  void ChallengesStatisticsAndDowns(Game& game) override;
  void SendStatsUpdate(Game& game) override;
  bool SetNextPlayBox(Game& game) override;
  void DefenseTimeOption(Game& game) override;
  void SaveResumePoint(Game& game) override;
  void PlaceOvertimePossession(Game& game) override;

 private:
  GameEnvironment* env_ = nullptr;
};

}  // namespace fb
