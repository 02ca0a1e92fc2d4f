/*
 * Answers the game's questions without waiting, mostly by handing each one to the computer coach
 * and returning its reply unchanged. Audibles, autoplay pauses and pacing get fixed replies here,
 * and overtime has a rule of its own. The coach and the prompt are borrowed, so both must outlive
 * the host.
 */
#include "engine/InstantHost.h"

namespace fb {

void InstantHost::CallOffense(Game& game, PlayBoxCode box) { computer_.CallOffense(game, box); }

void InstantHost::CallDefense(Game& game, PlayBoxCode box) { computer_.CallDefense(game, box); }

SpecialTeamsAnswer InstantHost::ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) {
  return computer_.ChooseSpecialTeams(game, panel);
}

// A computer offence is never offered an audible: it keeps its call.
AudibleAnswer InstantHost::AskAudible(const Game&, const AudibleOffer&) { return {}; }

bool InstantHost::AskDefenseTimeout(const Game& game, int side) { return computer_.WantsDefenseTimeout(game, side); }

PenaltyAnswer InstantHost::DecidePenalty(const Game& game, const PenaltyQuestion& question) {
  return computer_.DecidePenalty(game, question);
}

bool InstantHost::AskChallenge(const Game& game, const ChallengeQuestion& question) {
  return computer_.WantsChallenge(game, question);
}

CoinTossChoice InstantHost::ChooseCoinToss(const Game& game, const CoinTossQuestion& question) {
  return computer_.ChooseCoinToss(game, question);
}

SecondHalfChoice InstantHost::ChooseSecondHalf(const Game& game, int chooser) {
  return computer_.ChooseSecondHalf(game, chooser);
}

bool InstantHost::AskOvertime(const Game&, const OvertimeQuestion& question) {
  // Outside an exhibition the answer comes ready-made in the question. In an exhibition the null
  // test must come first, since it keeps a missing prompt from being called and makes the answer
  // no.
  if (!question.exhibition) return question.computerAnswer;
  return prompt_ != nullptr && prompt_->AskYesNo("Play Overtime?", "Play Overtime?", PromptKind::Critical);
}

// Nobody is watching to be paused for.
AutoplayResume InstantHost::PauseAutoplay(const Game&) { return AutoplayResume::Continue; }

void InstantHost::Pace(PaceKind, int) {}

}  // namespace fb
