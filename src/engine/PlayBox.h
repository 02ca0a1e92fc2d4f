#pragma once
// The play box: which decision the game waits for next, and the loop that
// moves the game from one decision to the next. Computer decisions are made
// in a row; a human's decision is asked through the GameHost, and his answer
// goes through the same checked command as a remote player's call
// (CalledPlay.h). The snap driver and the kick routines return the next box
// to the loop instead of calling back into it.

#include <string>

#include "app/LeagueRules.h"
#include "app/ProgramState.h"
#include "engine/Game.h"
#include "engine/GameHost.h"
#include "engine/GamePhases.h"

namespace fb {

// The offence panel's field-goal button.
struct FieldGoalButton {
  bool enabled = false;
  std::string caption;
  std::string tooltip;
};

// Values of the game flow that the snap and kick routines share with the
// play box, beside the grouped game state.
struct PlayBoxFlow {
  // The special-teams answers the kick routines read.
  std::string ConversionKind;          // "TRYONE", "TRYTWO" or ""
  std::string FieldGoalDefenseChoice;  // "BLOCK", "WATCHFAKES", "TIME-DEFENSE"
  std::string EndZoneReturnChoice;     // "R" return, "D" down it, "" none
  int PlayListChoice = 0;              // the 1-based entry of the last panel answered

  // The computer coach's view of the coming decision.
  int DownBand = 1;
  int ToGoBand = 1;
  int FieldZoneBand = 1;
  int ScoreMargin = 0;
  int SecondsLeftInGame = 0;
  char WindDirection = '+';  // '+' with the offence, '-' against it

  BySide<int> OvertimeSeriesCount{};
  BySide<int> ThirdDownAttempts{};
  BySide<int> ThirdDownConversions{};
  int DriveYards = 0;
  int DriveSeconds = 0;
  int PassSafeOption = 0;
  int RunSafeOption = 0;

  // "N", or the seconds left in the game at which a fast-forward hands the
  // game back to two human coaches.
  std::string ZoomTarget = "N";

  int FieldGoalDistance = 0;
  double FieldGoalChance = 0;
  FieldGoalButton fieldGoalButton;

  // The play clock of the coming decision: 999 means none runs.
  bool PlayClockOn = false;
  int PlayClock = 999;
  bool PlayClockShown = false;
  std::string PlayClockText;

  // True while the audible box is open or redrawing the field; no other
  // decision is taken then.
  bool AudibleBoxVisible = false;
  int AudibleBoxBusy = 0;
  // The message of the last call refused by CalledPlay's checks.
  std::string RefusedCallMessage;
  // True while SetPlaybox runs for this game. A screen that keeps its event
  // loop going while it asks a coach could otherwise start a second loop
  // over the same game from a timer.
  bool LoopRunning = false;
};

// One game as the play box drives it: the game, its flow values, and the
// rules, program, routines and host it is played with. Two games each have
// their own.
class GameFlow {
 public:
  GameFlow(Game& game, ProgramState& program, const LeagueRulesRecord& rules, const GamePhases& phases, GameHost& host)
      : game(game), program(program), rules(rules), phases(phases), host(host) {}
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  Game& game;
  ProgramState& program;
  const LeagueRulesRecord& rules;
  const GamePhases& phases;
  GameHost& host;
  PlayBoxFlow flow;
};

// Why SetPlaybox returned.
enum class PlayBoxStop {
  GameDone,          // the game is over ("GAMEDONE")
  SpectatorTick,     // a watched computer game took its one decision
  AutoplayExit,      // the user left autoplay
  AudibleBoxOpen,    // the audible box is in charge
  CallRefused,       // a call failed its checks; `RefusedCallMessage` says why
  AlreadyRunning,    // asked again from inside its own loop: nothing done
  AwaitingDecision,  // a box no one here decides ("DEFENSE-TIME-OPTION" on a remote side, ...)
};

// The side that decides in the box: offence or defence as they stand; 0 for
// "GAMEDONE".
int DecidingSide(const Game& game, PlayBoxCode box);
// A computer side for this box's kind of decision (offence or defence
// switches); the boxes only a human sees are never a computer decision.
bool IsComputerDecision(const GameFlow& f, PlayBoxCode box);

// The band of the distance to go for the computer coach, 1..7.
int ToGoBandFor(int yardsToGo);
int FieldZoneBandFor(int ballSpot);
// '+' when the offence has the wind in the quarter, before the kickoff's
// reversal.
char WindDirectionFor(const Game& game, const LeagueRulesRecord& rules);

// Overtime of a college league or under high-school rules restarts every
// possession from scrimmage: first and 10 at the 25 (college) or the 10
// (high school, which wins when both hold). Applied after every try, kicked
// or run, human or computer. Returns true when it placed the ball.
bool ApplyOvertimePlacement(Game& game, const LeagueRulesRecord& rules);
// After a try: the kickoff follows, or the overtime placement.
void AfterTry(Game& game, const LeagueRulesRecord& rules);

// The field-goal button of the "OFFENSE" box: the distance, the kicker's
// chance and the texts. The chance is a preview: the game's state and draws
// are as they were afterwards.
void PrepareFieldGoalButton(GameFlow& f);

// Starts a game that has been prepared: refuses (std::logic_error, naming
// them) while any routine is missing, tosses the coin and runs the play box.
PlayBoxStop StartGame(GameFlow& f);
// The loop: runs computer decisions and plays until a human's answer cannot
// be had through the host, a watched computer game has taken its step, or
// the game is over.
PlayBoxStop SetPlaybox(GameFlow& f);

}  // namespace fb
