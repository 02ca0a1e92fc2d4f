/*
 * Keeps the long-lived parts that games are played with and builds a GameEnvironment around them
 * for each game. MakeEnvironment first renews the norms if the league folder has changed, then
 * joins the snap phases and the coach to the new environment. Counts are split between the owner's
 * tallies and the program state, so Counters and ClearCounters cover both.
 */
#include "season/GameEnvironmentOwner.h"

#include "engine/AudibleBox.h"
#include "engine/PlayBox.h"
#include "postgame/FinishGame.h"

namespace fb {

// normsFolder_ is declared before norms_, so it is already set when norms_ is built from it.
GameEnvironmentOwner::GameEnvironmentOwner(ProgramState& program, League& league, Prompt& prompt)
    : program_(program),
      league_(league),
      prompt_(prompt),
      normsFolder_(program.setup.LeagueFolder),
      norms_(normsFolder_, league, &prompt),
      narration_(program.phrases) {
  phases_.FinishGame = &FinishGame;
  // Only a human offence reaches the box; where nobody answers it the
  // instant host keeps the call.
  phases_.RunAudibleBox = &RunAudibleBox;
}

std::unique_ptr<GameEnvironment> GameEnvironmentOwner::MakeEnvironment(GameHost& host, FormulaDraws& draws,
                                                                       Prompt* prompt) {
  if (program_.setup.LeagueFolder != normsFolder_) SeasonChanged();
  auto env = std::make_unique<GameEnvironment>(GameEnvironment{program_, league_, league_.rules, program_.eraTables,
                                                               program_.parks, norms_, host, coach_, phases_, snap_,
                                                               draws, tallies_});
  env->prompt = prompt != nullptr ? prompt : &prompt_;
  // These pointers lead into the owner, so the environment must not outlive it.
  env->narration = &narration_;
  env->postGame = &countedRecords_;
  snap_.Attach(*env);
  coach_.Attach(*env);
  return env;
}

// Returns a copy; later plays do not change it.
CalibrationCounters GameEnvironmentOwner::Counters() const {
  CalibrationCounters counters;
  counters.plays = tallies_;
  counters.snaps = snapCounts_;
  counters.ManCoverageInterceptions = program_.ManCoverageInterceptions;
  counters.CoverManInterceptions = program_.CoverManInterceptions;
  counters.penalties = program_.penaltyTallies;
  return counters;
}

void GameEnvironmentOwner::ClearCounters() {
  tallies_ = {};
  snapCounts_ = {};
  program_.ManCoverageInterceptions = 0;
  program_.CoverManInterceptions = 0;
  program_.penaltyTallies = {};
}

void GameEnvironmentOwner::SeasonChanged() {
  normsFolder_ = program_.setup.LeagueFolder;
  // Assigned in place, so references from Norms() see the new cache.
  norms_ = LeagueNormsCache(normsFolder_, league_, &prompt_);
}

}  // namespace fb
