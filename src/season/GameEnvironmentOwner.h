#pragma once
// What every game of the program is played with, made once by the main
// window and shared by the autoplay runner, the launch and the game screen:
// the computer coach, the snap phases, the narration, the post-game records,
// the end-of-game routines, the league's norms and the running tallies. Each
// game brings its own host and generator and takes an environment made from
// both; one game is played at a time, so the coach and the snap phases
// follow the environment made last.

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/GameEnvironment.h"
#include "engine/GamePhases.h"
#include "engine/LeagueNorms.h"
#include "engine/calls/ComputerCoach.h"
#include "engine/snap/EngineSnapPhases.h"
#include "narration/GameNarration.h"
#include "platform/Prompt.h"
#include "postgame/GameBoxRecords.h"
#include "season/CalibrationCounters.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

class GameEnvironmentOwner {
 public:
  // `prompt` reports what the norms scan skipped; a game's own failures go to
  // the prompt of its environment. All three must outlive the owner.
  GameEnvironmentOwner(ProgramState& program, League& league, Prompt& prompt);
  GameEnvironmentOwner(const GameEnvironmentOwner&) = delete;
  GameEnvironmentOwner& operator=(const GameEnvironmentOwner&) = delete;

  // The environment of one game asked through `host`, drawing from `draws`,
  // reporting to `prompt` (the owner's when null). The coach and the snap
  // phases are joined to it, so it must be made again for the next game.
  std::unique_ptr<GameEnvironment> MakeEnvironment(GameHost& host, FormulaDraws& draws, Prompt* prompt = nullptr);

  // Another season (or league) is open, or its rosters were swapped: the
  // norms are read afresh before the next game. A new league folder is
  // noticed by itself. Never while a game is played.
  void SeasonChanged();

  // Each game's end: the program's end-of-game saves unless replaced, as a
  // week played side by side takes its turns to save. Never while a game
  // made from this owner is played.
  void SetFinishGame(GamePhases::Step finish) { phases_.FinishGame = std::move(finish); }

  ComputerCoach& Computer() { return coach_; }
  const GamePhases& Phases() const { return phases_; }
  LeagueNormsCache& Norms() { return norms_; }
  PlayTallies& Tallies() { return tallies_; }
  ScrimmageSnapCounts& SnapCounts() { return snapCounts_; }

  // Everything the games made here have counted, with the program state's
  // foul and interception tallies: what the league statistics check reads.
  CalibrationCounters Counters() const;
  // Another season folder was chosen: its check reports its own league's
  // plays. Never while a game made from this owner is played.
  void ClearCounters();

 private:
  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  // The folder the norms are read from.
  std::filesystem::path normsFolder_;
  LeagueNormsCache norms_;
  GamePhases phases_;
  PlayTallies tallies_;
  ScrimmageSnapCounts snapCounts_;
  ComputerCoach coach_;
  EngineSnapPhases snap_;
  GameNarration narration_;
  GameBoxRecords records_;
  // Books each scrimmage play through records_, counting its snap first: the
  // booking is where the play's kind, its down and its close call still
  // stand.
  class CountedRecords final : public PostGameRecords {
   public:
    CountedRecords(PostGameRecords& records, ScrimmageSnapCounts& counts) : records_(records), counts_(counts) {}
    void UpdatePlayStats(Game& game, GameEnvironment& env) override {
      CountScrimmageSnap(game, counts_);
      records_.UpdatePlayStats(game, env);
    }
    std::vector<std::uint8_t> BoxScoreImage(Game& game, GameEnvironment& env) override {
      return records_.BoxScoreImage(game, env);
    }

   private:
    PostGameRecords& records_;
    ScrimmageSnapCounts& counts_;
  };
  CountedRecords countedRecords_{records_, snapCounts_};
};

}  // namespace fb
