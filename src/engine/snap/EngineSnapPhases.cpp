#include "engine/snap/EngineSnapPhases.h"

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PassCoverage.h"
#include "engine/PlayFilmEntry.h"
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

void EngineSnapPhases::ResetRefereeValues(Game& game) { fb::ResetRefereeValues(game); }

void EngineSnapPhases::DrawPasserScrambleYards(Game& game) {
  if (env_ != nullptr) fb::DrawPasserScrambleYards(game, *env_);
}

void EngineSnapPhases::RecordStartingLineups(Game& game) {
  if (env_ != nullptr) fb::RecordStartingLineups(game, *env_);
}

void EngineSnapPhases::TakeDefenseTimeoutAfterRunoff(Game& game) {
  if (env_ != nullptr) fb::TakeDefenseTimeoutAfterRunoff(game, *env_);
}

void EngineSnapPhases::TakeOffenseTimeout(Game& game) {
  if (env_ != nullptr) fb::TakeOffenseTimeout(game, *env_);
}

void EngineSnapPhases::LetClockRun(Game& game) {
  if (env_ != nullptr) fb::LetClockRun(game, *env_);
}

bool EngineSnapPhases::ForceOffenseTimeout(Game& game) {
  return env_ != nullptr && fb::ForceOffenseTimeout(game, *env_);
}

bool EngineSnapPhases::ForceDefenseTimeout(Game& game) {
  return env_ != nullptr && fb::ForceDefenseTimeout(game, *env_);
}

bool EngineSnapPhases::RunOffTimeBeforeSnap(Game& game) {
  return env_ != nullptr && fb::RunOffTimeBeforeSnap(game, *env_);
}

void EngineSnapPhases::ResetSnapNarrationScratch(Game& game) { fb::ResetSnapNarrationScratch(game); }

void EngineSnapPhases::CountDoubleCoverageDefenders(Game& game) { fb::CountDoubleCoverageDefenders(game); }

void EngineSnapPhases::ComputerAudible(Game& game) {
  if (env_ != nullptr) fb::ComputerAudible(game, *env_);
}

void EngineSnapPhases::OptionPlayToRun(Game& game) {
  if (env_ != nullptr) fb::OptionPlayToRun(game, *env_);
}

void EngineSnapPhases::LadderRoute(Game& game) {
  if (env_ != nullptr) fb::LadderRoute(game, *env_);
}

void EngineSnapPhases::SnapAccidents(Game& game) {
  if (env_ != nullptr) fb::SnapAccidents(game, *env_);
}

void EngineSnapPhases::BuildPlaySummaryTexts(Game& game) {
  if (env_ != nullptr) fb::BuildPlaySummaryTexts(game, *env_);
}

void EngineSnapPhases::WritePlayLogCodes(Game& game) {
  if (env_ != nullptr) fb::WritePlayLogCodes(game, *env_);
}

void EngineSnapPhases::LogScoutingCalls(Game& game) {
  if (env_ != nullptr) fb::LogScoutingCalls(game, *env_);
}

void EngineSnapPhases::CountTendencies(Game& game) {
  if (env_ != nullptr) fb::CountTendencies(game, *env_);
}

void EngineSnapPhases::CountRedZoneTrip(Game& game) {
  if (env_ != nullptr) fb::CountRedZoneTrip(game, *env_);
}

bool EngineSnapPhases::PreSnapFoul(Game& game) { return env_ != nullptr && fb::PreSnapFoul(game, *env_); }

void EngineSnapPhases::MarkEncroachment(Game& game) {
  if (env_ != nullptr) fb::MarkEncroachment(game, *env_);
}

void EngineSnapPhases::BadSnap(Game& game) {
  if (env_ != nullptr) fb::BadSnap(game, *env_);
}

void EngineSnapPhases::ChooseSecondReceiver(Game& game) {
  if (env_ != nullptr) fb::ChooseSecondReceiver(game, *env_);
}

void EngineSnapPhases::FindTackler(Game& game) {
  if (env_ != nullptr) fb::FindTackler(game, *env_);
}

void EngineSnapPhases::FindBigHoleBlocker(Game& game) {
  if (env_ != nullptr) fb::FindBigHoleBlocker(game, *env_);
}

void EngineSnapPhases::FindBadRunBlocker(Game& game) {
  if (env_ != nullptr) fb::FindBadRunBlocker(game, *env_);
}

void EngineSnapPhases::FindInterceptor(Game& game) {
  if (env_ != nullptr) fb::FindInterceptor(game, *env_);
}

void EngineSnapPhases::FindSacker(Game& game) {
  if (env_ != nullptr) fb::FindSacker(game, *env_);
}

void EngineSnapPhases::FindSackAllowedBlocker(Game& game) {
  if (env_ != nullptr) fb::FindSackAllowedBlocker(game, *env_);
}

void EngineSnapPhases::FindLineDeflector(Game& game) {
  if (env_ != nullptr) fb::FindLineDeflector(game, *env_);
}

void EngineSnapPhases::FindHurryDefender(Game& game) {
  if (env_ != nullptr) fb::FindHurryDefender(game, *env_);
}

void EngineSnapPhases::FindPassDeflector(Game& game) {
  if (env_ != nullptr) fb::FindPassDeflector(game, *env_);
}

void EngineSnapPhases::FoulChances(Game& game) {
  if (env_ != nullptr) fb::FoulChances(game, *env_);
}

void EngineSnapPhases::DecideFlag(Game& game) {
  if (env_ != nullptr) fb::DecideFlag(game, *env_);
}

void EngineSnapPhases::DecideOutOfBounds(Game& game) {
  if (env_ != nullptr) fb::DecideOutOfBounds(game, *env_);
}

void EngineSnapPhases::ResolveFumble(Game& game) {
  if (env_ != nullptr) fb::ResolveFumble(game, *env_);
}

void EngineSnapPhases::AddFirstDownComment(Game& game) {
  if (env_ != nullptr) fb::AddFirstDownComment(game, *env_);
}

void EngineSnapPhases::AddTrickAndMilestoneComments(Game& game) {
  if (env_ != nullptr) fb::AddTrickAndMilestoneComments(game, *env_);
}

void EngineSnapPhases::CountParticipation(Game& game) {
  if (env_ != nullptr) fb::CountParticipation(game, *env_);
}

void EngineSnapPhases::WriteCoverageMatchupLines(Game& game) {
  if (env_ != nullptr) fb::WriteCoverageMatchupLines(game, *env_);
}

void EngineSnapPhases::NarrateCanceledPlay(Game& game) {
  if (env_ != nullptr) fb::NarrateCanceledPlay(game, *env_);
}

void EngineSnapPhases::UpdateInjuryRecovery(Game& game) {
  if (env_ != nullptr) fb::UpdateInjuryRecovery(game, *env_);
}

void EngineSnapPhases::ForceFoulsAfterPlay(Game& game) {
  if (env_ != nullptr) fb::ForceFoulsAfterPlay(game, *env_);
}

void EngineSnapPhases::SetFoulCategory(Game& game) {
  if (env_ != nullptr) fb::SetFoulCategory(game, *env_);
}

void EngineSnapPhases::PlaceFlagInNarration(Game& game) {
  if (env_ != nullptr) fb::PlaceFlagInNarration(game, *env_);
}

void EngineSnapPhases::CheckFight(Game& game) {
  if (env_ != nullptr) fb::CheckFight(game, *env_);
}

void EngineSnapPhases::TimePlay(Game& game) {
  if (env_ != nullptr) fb::TimePlay(game, *env_);
}

void EngineSnapPhases::RunOutQuarter(Game& game) {
  if (env_ != nullptr) fb::RunOutQuarter(game, *env_);
}

void EngineSnapPhases::AppendEndOfPeriodPhrase(Game& game) {
  if (env_ != nullptr) fb::AppendEndOfPeriodPhrase(game, *env_);
}

void EngineSnapPhases::AppendScoreLine(Game& game) {
  if (env_ != nullptr) fb::AppendScoreLine(game, *env_);
}

void EngineSnapPhases::NarrateMissedFacemask(Game& game) {
  if (env_ != nullptr) fb::NarrateMissedFacemask(game, *env_);
}

void EngineSnapPhases::AnnounceInjury(Game& game) {
  if (env_ != nullptr) fb::AnnounceInjury(game, *env_);
}

void EngineSnapPhases::AddFlagPickedUpPhrase(Game& game) {
  if (env_ != nullptr) fb::AddFlagPickedUpPhrase(game, *env_);
}

void EngineSnapPhases::RunOffGameClock(Game& game) {
  if (env_ != nullptr) fb::RunOffGameClock(game, *env_);
}

void EngineSnapPhases::CheckForPenalty(Game& game) {
  if (env_ != nullptr) fb::CheckForPenalty(game, *env_);
}

void EngineSnapPhases::ScoreSafetyByPenalty(Game& game) {
  if (env_ != nullptr) fb::ScoreSafetyByPenalty(game, *env_);
}

void EngineSnapPhases::WritePenaltyAndOutOfBoundsLog(Game& game) {
  if (env_ != nullptr) fb::WritePenaltyAndOutOfBoundsLog(game, *env_);
}

void EngineSnapPhases::ChallengesStatisticsAndDowns(Game& game) {
  if (env_ != nullptr) fb::ChallengesStatisticsAndDowns(game, *env_);
}

bool EngineSnapPhases::SetNextPlayBox(Game& game) { return env_ != nullptr && fb::SetNextPlayBox(game, *env_); }

void EngineSnapPhases::DefenseTimeOption(Game& game) {
  if (env_ != nullptr) fb::DefenseTimeOption(game, *env_);
}

void EngineSnapPhases::SaveResumePoint(Game& game) {
  if (env_ != nullptr) fb::SaveResumePoint(game, *env_);
}

void EngineSnapPhases::PlaceOvertimePossession(Game& game) {
  if (env_ != nullptr) fb::PlaceOvertimePossession(game, *env_);
}

void EngineSnapPhases::BuildPlayNarration(Game& game) {
  if (env_ != nullptr && env_->narration != nullptr) env_->narration->BuildPlayNarration(game, *env_);
}

// The fatigue of the play comes first: the injury check reads the meters.
void EngineSnapPhases::UpdateFatigueAndInjuries(Game& game) {
  if (env_ == nullptr) return;
  fb::UpdateFatigueMeters(game, *env_);
  fb::CheckPlayInjury(game, *env_);
}

void EngineSnapPhases::ShowPlayResult(Game& game) {
  if (env_ != nullptr) ShowFinishedPlay(game, *env_);
}

// The booking of the play may already have sent the opponent its
// statistics; one play is sent once.
void EngineSnapPhases::SendStatsUpdate(Game& game) {
  if (env_ == nullptr || game.statMarks.StatsUpdateSent == 1) return;
  env_->host.SendStatsUpdate(game);
  game.statMarks.StatsUpdateSent = 1;
}

}  // namespace fb
