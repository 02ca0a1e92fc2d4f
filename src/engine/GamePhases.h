#pragma once
// The routines the play box hands a decision to once it is made: the snap
// driver, the kick routines, the end-of-game sequence. The computer coach's
// calls are not among them: the play box asks the environment's computer
// coach, the same one that answers for the instant host. Each is a plain
// function object that starts as the engine's own routine where the engine
// has one, and tests fill in doubles. The routines of the layers above the
// engine start empty: StartGame refuses to start a game without every one
// of them, so nothing ever runs on a decision nobody made.

#include <functional>
#include <string>
#include <vector>

#include "engine/AudibleChance.h"
#include "engine/GameState.h"
#include "engine/QuickPlatoons.h"
#include "engine/SnapDriver.h"

namespace fb {

class GameFlow;

// The field goal a play-calling panel asks the chance of.
struct FieldGoalQuestion {
  int kicker = 0;    // roster slot of the offence's kicker
  int distance = 0;  // `FieldGoalDistance`
  double ratio = 0;  // his made / attempted, 0.2 with fewer than two tries
  double longest = 0;
  std::string defenseChoice = "BLOCK";
};

// The engine's own routines for the kicks, the try and the toss.
PlayBoxCode RunKickoffPlay(GameFlow& flow);
PlayBoxCode RunPuntPlay(GameFlow& flow);
PlayBoxCode RunFieldGoalPlay(GameFlow& flow);
void RunConversionPlay(GameFlow& flow);
void TossCoin(GameFlow& flow);
double PreviewFieldGoalChance(const GameFlow& flow, const FieldGoalQuestion& question);

struct GamePhases {
  // A play that leaves the next box behind it.
  using Play = std::function<PlayBoxCode(GameFlow&)>;
  using Step = std::function<void(GameFlow&)>;
  using SideStep = std::function<void(GameFlow&, int side)>;

  // The scrimmage snap from the two calls; also takes a timeout called
  // instead of a snap ("TIME-OFFENSE", "TIME-DEFENSE"). The snap driver,
  // unless a test puts a double in its place.
  Play RunScrimmagePlay = &fb::RunScrimmagePlay;
  // The kickoff from the kick kind, `WatchOnside`, `ReturnSafe` and
  // `EndZoneReturnChoice`. It returns "KICKRETURN-2" when a human returner
  // must decide about a kick into the end zone; it keeps what it has done of
  // the kick in the game and is run again, with that box answered, to finish
  // the same kickoff.
  Play RunKickoffPlay = &fb::RunKickoffPlay;
  // The punt (also the quick kick); like the kickoff it stops at
  // "PUNTRETURN-2" for a human returner and is run again to finish.
  Play RunPuntPlay = &fb::RunPuntPlay;
  Play RunFieldGoalPlay = &fb::RunFieldGoalPlay;
  // The try after a touchdown from `ConversionKind`: scores it and exchanges
  // the sides. Its box, down, distance and spot are set again afterwards.
  Step RunConversionPlay = &fb::RunConversionPlay;
  // Sets the sides and the opening "KICKOFF" of the game.
  Step TossCoin = &fb::TossCoin;
  // The audible box's chance (`AudibleChance`) for the coming snap.
  Step ComputeAudibleChance = &fb::ComputeAudibleChance;
  // The audible box for a human offence: asks the host, applies the answer,
  // runs the snap when the call stands, and leaves the next box.
  Play RunAudibleBox;
  // Fills the side's empty special-teams jobs (the returners cleared here).
  SideStep AutofillSpecialTeams = &fb::FillSpecialTeamsJobs;
  // The platoon checks before a call: take out of the lineup of the chosen
  // formation whoever should not play now, and fill the places again.
  SideStep QuickLoadOffenseLineup = &fb::QuickLoadOffenseLineup;
  SideStep QuickLoadDefenseLineup = &fb::QuickLoadDefenseLineup;
  // The end-of-game sequence: statistics, files, the game-over window.
  Step FinishGame;
  // The chance (0..1) of a good field goal: a preview, which reads the game
  // and draws nothing from it. The kick it is asked about is the one below,
  // not the game's own call, so the game is never edited for the question.
  using FieldGoalQuestion = fb::FieldGoalQuestion;
  std::function<double(const GameFlow&, const FieldGoalQuestion&)> PreviewFieldGoalChance = &fb::PreviewFieldGoalChance;

  // The names of the routines still missing; empty when a game can start.
  std::vector<std::string> Missing() const {
    std::vector<std::string> missing;
    const auto need = [&](bool present, const char* name) {
      if (!present) missing.emplace_back(name);
    };
    need(static_cast<bool>(RunScrimmagePlay), "RunScrimmagePlay");
    need(static_cast<bool>(RunKickoffPlay), "RunKickoffPlay");
    need(static_cast<bool>(RunPuntPlay), "RunPuntPlay");
    need(static_cast<bool>(RunFieldGoalPlay), "RunFieldGoalPlay");
    need(static_cast<bool>(RunConversionPlay), "RunConversionPlay");
    need(static_cast<bool>(TossCoin), "TossCoin");
    need(static_cast<bool>(ComputeAudibleChance), "ComputeAudibleChance");
    need(static_cast<bool>(RunAudibleBox), "RunAudibleBox");
    need(static_cast<bool>(AutofillSpecialTeams), "AutofillSpecialTeams");
    need(static_cast<bool>(QuickLoadOffenseLineup), "QuickLoadOffenseLineup");
    need(static_cast<bool>(QuickLoadDefenseLineup), "QuickLoadDefenseLineup");
    need(static_cast<bool>(FinishGame), "FinishGame");
    need(static_cast<bool>(PreviewFieldGoalChance), "PreviewFieldGoalChance");
    return missing;
  }
};

}  // namespace fb
