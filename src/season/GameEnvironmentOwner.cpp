#include "season/GameEnvironmentOwner.h"

#include "engine/PlayBox.h"
#include "postgame/FinishGame.h"

namespace fb {

GameEnvironmentOwner::GameEnvironmentOwner(ProgramState& program, League& league, Prompt& prompt)
    : program_(program),
      league_(league),
      prompt_(prompt),
      normsFolder_(program.setup.LeagueFolder),
      norms_(normsFolder_, league.teams.TeamCities, &prompt),
      narration_(program.phrases) {
  phases_.FinishGame = &FinishGame;
  // A game nobody watches has no audible box: the coach's call stands, as
  // the instant host answers it.
  phases_.RunAudibleBox = [](GameFlow& f) { return f.phases.RunScrimmagePlay(f); };
}

std::unique_ptr<GameEnvironment> GameEnvironmentOwner::MakeEnvironment(GameHost& host, FormulaDraws& draws,
                                                                       Prompt* prompt) {
  if (program_.setup.LeagueFolder != normsFolder_) SeasonChanged();
  auto env = std::make_unique<GameEnvironment>(GameEnvironment{program_, league_, league_.rules, program_.eraTables,
                                                               program_.parks, norms_, host, coach_, phases_, snap_,
                                                               draws, tallies_});
  env->prompt = prompt != nullptr ? prompt : &prompt_;
  env->narration = &narration_;
  env->postGame = &records_;
  snap_.Attach(*env);
  coach_.Attach(*env);
  return env;
}

void GameEnvironmentOwner::SeasonChanged() {
  normsFolder_ = program_.setup.LeagueFolder;
  norms_ = LeagueNormsCache(normsFolder_, league_.teams.TeamCities, &prompt_);
}

}  // namespace fb
