/*
 * Adapts the one-argument phase interface of SnapPhases to free functions that mostly take the
 * game and its environment. Control comes in through a virtual call, passes a null test on the
 * environment and goes on to the function; a yes-or-no phase hands back the answer and says no
 * while there is no environment. The object keeps nothing about the play: what one phase leaves
 * for another lies in the game or the environment, so the order of calls is the caller's to keep.
 * Two phases that use the environment's own members are defined in the .cpp.
 */
#pragma once
// The snap phases a real game runs: every member hands the snap to the
// routine that owns that phase. The phases need the environment the game is
// played in, and the environment names its phases, so the two are joined
// once both exist (`Attach`); a phase asked before that does nothing. The
// hand-overs are written here, in line, so that the snap driver, which asks
// some sixty of them a snap, calls the routines themselves when it runs the
// engine's own phases.

#include "engine/PassCoverage.h"
#include "engine/PlayFilmEntry.h"
#include "engine/SnapPhases.h"
#include "engine/clock/GameClock.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/credit/PassDefenceCredit.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/credit/RunBlockCredit.h"
#include "engine/fumbles/FumbleRecovery.h"
#include "engine/injuries/Fights.h"
#include "engine/injuries/InjuryCheck.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/snap/CallChanges.h"
#include "engine/snap/CallLogs.h"
#include "engine/snap/ChallengesStatsAndDowns.h"
#include "engine/snap/FlagAfterPlay.h"
#include "engine/snap/NarrationAdditions.h"
#include "engine/snap/NextPlayBox.h"
#include "engine/snap/OutOfBoundsAndClock.h"
#include "engine/snap/PasserScramble.h"
#include "engine/snap/PlayCredits.h"
#include "engine/snap/PlayEndings.h"
#include "engine/snap/PlayLogCodes.h"
#include "engine/snap/PlayerParticipation.h"
#include "engine/snap/PreSnapClock.h"
#include "engine/snap/PreSnapFouls.h"
#include "engine/snap/SavedGame.h"
#include "engine/snap/SecondReceiver.h"
#include "engine/snap/SnapTimeouts.h"
#include "engine/snap/TrickAndMilestoneRemarks.h"

namespace fb {

// A declaration is enough for the in-line phases, which only pass a reference on; code that reads
// a member of the environment needs the full definition.
struct GameEnvironment;

// Being final, the class lets the compiler bind a call directly when it knows it holds this type,
// and then put the hand-over in line.
class EngineSnapPhases final : public SnapPhases {
 public:
  EngineSnapPhases() = default;
  // Keeps only the address, so the environment must outlive this object or be replaced through
  // Attach before the next phase runs.
  explicit EngineSnapPhases(GameEnvironment& env) : env_(&env) {}

  // A later call replaces the earlier environment. There is no way to detach, as a reference can't
  // be null.
  void Attach(GameEnvironment& env) { env_ = &env; }

  // Needs the game alone, as do ResetSnapNarrationScratch and CountDoubleCoverageDefenders, so
  // these three run even before Attach.
  void ResetRefereeValues(Game& game) override { fb::ResetRefereeValues(game); }
  // The pattern for the phases that follow. The fb:: is required: inside the class the bare name
  // finds the member, which takes only the game, and the call with two arguments wouldn't compile.
  void DrawPasserScrambleYards(Game& game) override {
    if (env_ != nullptr) fb::DrawPasserScrambleYards(game, *env_);
  }
  void RecordStartingLineups(Game& game) override {
    if (env_ != nullptr) fb::RecordStartingLineups(game, *env_);
  }
  void TakeDefenseTimeoutAfterRunoff(Game& game) override {
    if (env_ != nullptr) fb::TakeDefenseTimeoutAfterRunoff(game, *env_);
  }
  void TakeOffenseTimeout(Game& game) override {
    if (env_ != nullptr) fb::TakeOffenseTimeout(game, *env_);
  }
  void LetClockRun(Game& game) override {
    if (env_ != nullptr) fb::LetClockRun(game, *env_);
  }
  // The null test stands first, so && stops before env_ is dereferenced. False therefore means
  // either that the routine said no or that no environment is attached.
  bool ForceOffenseTimeout(Game& game) override { return env_ != nullptr && fb::ForceOffenseTimeout(game, *env_); }
  bool ForceDefenseTimeout(Game& game) override { return env_ != nullptr && fb::ForceDefenseTimeout(game, *env_); }
  bool RunOffTimeBeforeSnap(Game& game) override { return env_ != nullptr && fb::RunOffTimeBeforeSnap(game, *env_); }
  void ResetSnapNarrationScratch(Game& game) override { fb::ResetSnapNarrationScratch(game); }
  void CountDoubleCoverageDefenders(Game& game) override { fb::CountDoubleCoverageDefenders(game); }
  // CountTendencies reads the call, direction and route as they stand when it runs, so a phase
  // that changes the call shows in the counts only if it comes first.
  void ComputerAudible(Game& game) override {
    if (env_ != nullptr) fb::ComputerAudible(game, *env_);
  }
  void OptionPlayToRun(Game& game) override {
    if (env_ != nullptr) fb::OptionPlayToRun(game, *env_);
  }
  void LadderRoute(Game& game) override {
    if (env_ != nullptr) fb::LadderRoute(game, *env_);
  }
  void SnapAccidents(Game& game) override {
    if (env_ != nullptr) fb::SnapAccidents(game, *env_);
  }
  void BuildPlaySummaryTexts(Game& game) override {
    if (env_ != nullptr) fb::BuildPlaySummaryTexts(game, *env_);
  }
  void WritePlayLogCodes(Game& game) override {
    if (env_ != nullptr) fb::WritePlayLogCodes(game, *env_);
  }
  // Each call moves both sides' call counts on by one, so a second call for the same snap would
  // log it twice.
  void LogScoutingCalls(Game& game) override {
    if (env_ != nullptr) fb::LogScoutingCalls(game, *env_);
  }
  // Adds to running totals and keeps no mark that the snap was counted, so it must run once a
  // snap.
  void CountTendencies(Game& game) override {
    if (env_ != nullptr) fb::CountTendencies(game, *env_);
  }
  // The routine makes no test of its own; the caller decides that this is a drive's first snap
  // inside the 20.
  void CountRedZoneTrip(Game& game) override {
    if (env_ != nullptr) fb::CountRedZoneTrip(game, *env_);
  }
  bool PreSnapFoul(Game& game) override { return env_ != nullptr && fb::PreSnapFoul(game, *env_); }
  void MarkEncroachment(Game& game) override {
    if (env_ != nullptr) fb::MarkEncroachment(game, *env_);
  }
  void BadSnap(Game& game) override {
    if (env_ != nullptr) fb::BadSnap(game, *env_);
  }
  void ChooseSecondReceiver(Game& game) override {
    if (env_ != nullptr) fb::ChooseSecondReceiver(game, *env_);
  }
  void FindTackler(Game& game) override {
    if (env_ != nullptr) fb::FindTackler(game, *env_);
  }
  void FindBigHoleBlocker(Game& game) override {
    if (env_ != nullptr) fb::FindBigHoleBlocker(game, *env_);
  }
  void FindBadRunBlocker(Game& game) override {
    if (env_ != nullptr) fb::FindBadRunBlocker(game, *env_);
  }
  void FindInterceptor(Game& game) override {
    if (env_ != nullptr) fb::FindInterceptor(game, *env_);
  }
  void FindSacker(Game& game) override {
    if (env_ != nullptr) fb::FindSacker(game, *env_);
  }
  void FindSackAllowedBlocker(Game& game) override {
    if (env_ != nullptr) fb::FindSackAllowedBlocker(game, *env_);
  }
  void FindLineDeflector(Game& game) override {
    if (env_ != nullptr) fb::FindLineDeflector(game, *env_);
  }
  void FindHurryDefender(Game& game) override {
    if (env_ != nullptr) fb::FindHurryDefender(game, *env_);
  }
  void FindPassDeflector(Game& game) override {
    if (env_ != nullptr) fb::FindPassDeflector(game, *env_);
  }
  void FoulChances(Game& game) override {
    if (env_ != nullptr) fb::FoulChances(game, *env_);
  }
  void DecideFlag(Game& game) override {
    if (env_ != nullptr) fb::DecideFlag(game, *env_);
  }
  void DecideOutOfBounds(Game& game) override {
    if (env_ != nullptr) fb::DecideOutOfBounds(game, *env_);
  }
  // Defined in the .cpp because it reads the environment's narration member. Without a narration
  // object there it does nothing, even when attached.
  void BuildPlayNarration(Game& game) override;
  void ResolveFumble(Game& game) override {
    if (env_ != nullptr) fb::ResolveFumble(game, *env_);
  }
  void AddFirstDownComment(Game& game) override {
    if (env_ != nullptr) fb::AddFirstDownComment(game, *env_);
  }
  void AddTrickAndMilestoneComments(Game& game) override {
    if (env_ != nullptr) fb::AddTrickAndMilestoneComments(game, *env_);
  }
  void CountParticipation(Game& game) override {
    if (env_ != nullptr) fb::CountParticipation(game, *env_);
  }
  void WriteCoverageMatchupLines(Game& game) override {
    if (env_ != nullptr) fb::WriteCoverageMatchupLines(game, *env_);
  }
  // The fatigue of the play comes first: the injury check reads the meters.
  void UpdateFatigueAndInjuries(Game& game) override {
    // One test guards both calls, so without an environment neither the fatigue nor the injury
    // step runs.
    if (env_ == nullptr) return;
    fb::UpdateFatigueMeters(game, *env_);
    fb::CheckPlayInjury(game, *env_);
  }
  void NarrateCanceledPlay(Game& game) override {
    if (env_ != nullptr) fb::NarrateCanceledPlay(game, *env_);
  }
  void UpdateInjuryRecovery(Game& game) override {
    if (env_ != nullptr) fb::UpdateInjuryRecovery(game, *env_);
  }
  void ForceFoulsAfterPlay(Game& game) override {
    if (env_ != nullptr) fb::ForceFoulsAfterPlay(game, *env_);
  }
  void SetFoulCategory(Game& game) override {
    if (env_ != nullptr) fb::SetFoulCategory(game, *env_);
  }
  void PlaceFlagInNarration(Game& game) override {
    if (env_ != nullptr) fb::PlaceFlagInNarration(game, *env_);
  }
  void CheckFight(Game& game) override {
    if (env_ != nullptr) fb::CheckFight(game, *env_);
  }
  void TimePlay(Game& game) override {
    if (env_ != nullptr) fb::TimePlay(game, *env_);
  }
  void RunOutQuarter(Game& game) override {
    if (env_ != nullptr) fb::RunOutQuarter(game, *env_);
  }
  void AppendEndOfPeriodPhrase(Game& game) override {
    if (env_ != nullptr) fb::AppendEndOfPeriodPhrase(game, *env_);
  }
  void AppendScoreLine(Game& game) override {
    if (env_ != nullptr) fb::AppendScoreLine(game, *env_);
  }
  void NarrateMissedFacemask(Game& game) override {
    if (env_ != nullptr) fb::NarrateMissedFacemask(game, *env_);
  }
  void AnnounceInjury(Game& game) override {
    if (env_ != nullptr) fb::AnnounceInjury(game, *env_);
  }
  void AddFlagPickedUpPhrase(Game& game) override {
    if (env_ != nullptr) fb::AddFlagPickedUpPhrase(game, *env_);
  }
  // The one hand-over whose routine has a different name from the member, so nothing hides it and
  // it needs no fb::.
  void ShowPlayResult(Game& game) override {
    if (env_ != nullptr) ShowFinishedPlay(game, *env_);
  }
  void RunOffGameClock(Game& game) override {
    if (env_ != nullptr) fb::RunOffGameClock(game, *env_);
  }
  void CheckForPenalty(Game& game) override {
    if (env_ != nullptr) fb::CheckForPenalty(game, *env_);
  }
  void ScoreSafetyByPenalty(Game& game) override {
    if (env_ != nullptr) fb::ScoreSafetyByPenalty(game, *env_);
  }
  void WritePenaltyAndOutOfBoundsLog(Game& game) override {
    if (env_ != nullptr) fb::WritePenaltyAndOutOfBoundsLog(game, *env_);
  }
  // Reads FoulCategory, FlagOnPlay, PlayCounts and SafetyByPenalty, so the flag must be settled
  // before this phase. The clock counts too: with 29 seconds left in the quarter a close play gets
  // no review, with 30 it still may. On return the down and distance have been updated, so a phase
  // that needs the old ones has to run earlier.
  void ChallengesStatisticsAndDowns(Game& game) override {
    if (env_ != nullptr) fb::ChallengesStatisticsAndDowns(game, *env_);
  }
  // Sends at most once while StatsUpdateSent is 1: it returns early on that mark and sets it after
  // sending. The mark lies in the game, so it also covers a sending made outside this class.
  void SendStatsUpdate(Game& game) override;
  // False without an environment, as with the timeout phases, so a caller can't tell that case
  // from a plain no.
  bool SetNextPlayBox(Game& game) override { return env_ != nullptr && fb::SetNextPlayBox(game, *env_); }
  void DefenseTimeOption(Game& game) override {
    if (env_ != nullptr) fb::DefenseTimeOption(game, *env_);
  }
  void SaveResumePoint(Game& game) override {
    if (env_ != nullptr) fb::SaveResumePoint(game, *env_);
  }
  void PlaceOvertimePossession(Game& game) override {
    if (env_ != nullptr) fb::PlaceOvertimePossession(game, *env_);
  }

 private:
  // Not owned and not deleted here. It is null after default construction, which is why the phases
  // that need it test it first; a new phase must do the same.
  GameEnvironment* env_ = nullptr;
};

}  // namespace fb
