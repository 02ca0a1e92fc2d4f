#pragma once
// The play box: which decision the game waits for next, and the loop that
// moves the game from one decision to the next. Computer decisions are made
// in a row; a human's decision is asked through the GameHost, and his answer
// goes through the same checked command as a remote player's call
// (CalledPlay.h). The snap driver and the kick routines return the next box
// to the loop instead of calling back into it.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameHost.h"
#include "engine/GamePhases.h"
#include "store/LeagueRules.h"
#include "store/ProgramState.h"

namespace fb {

// One game as the play box drives it: the game and the environment it is
// played in. Two games each have their own. The short names are the
// environment's own parts, not copies.
class GameFlow {
 public:
  GameFlow(Game& game, GameEnvironment& env)
      : game(game), env(env), program(env.program), rules(env.rules), phases(env.phases), host(env.host) {}
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  Game& game;
  GameEnvironment& env;
  ProgramState& program;
  const LeagueRulesRecord& rules;
  const GamePhases& phases;
  GameHost& host;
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
  SentToHost,        // the internet client sent its call; the host's next box arrives by message
};

// The side that decides in the box: offence or defence as they stand; 0 for
// "GAMEDONE".
int DecidingSide(const Game& game, PlayBoxCode box);
// The kicking and return boxes, and the try: no scrimmage down follows.
bool IsSpecialTeamsBox(PlayBoxCode box);

// The band of the distance to go for the computer coach, 1..7.
int ToGoBandFor(int yardsToGo);
int FieldZoneBandFor(int ballSpot);
namespace play_box_detail {
// Whether the offence plays with the wind in each period, as two bits: the
// low one when it is not the second half's first offence, the high one when
// it is. Read by the offence's bit rather than branched on: the offence
// changes with every possession, and the branch missed at each change.
inline constexpr std::array<std::uint8_t, 9> kWindWithBits = {0, 0b01, 0b10, 0b10, 0b01, 0b10, 0b01, 0b10, 0b01};
}  // namespace play_box_detail

// '+' when the offence has the wind in the quarter, before the kickoff's
// reversal. Asked at every decision of the play box's loop, so written in
// its code, where a call saved and restored its registers.
[[gnu::always_inline]] inline char WindDirectionFor(const Game& game, const LeagueRulesRecord& rules) {
  const auto& s = game.situation;
  const unsigned same = s.OffenseSide == s.SecondHalfOffenseSide ? 1U : 0U;
  const auto period = static_cast<unsigned>(s.Quarter);
  const auto& bits = play_box_detail::kWindWithBits;
  bool with = period < bits.size() && ((bits[period] >> same) & 1U) != 0;
  if (s.Quarter > 4 && (rules.IsCollege() || rules.HighSchoolRules != 0)) with = true;
  return with ? '+' : '-';
}

// Overtime of a college league or under high-school rules restarts every
// possession from scrimmage: first and 10 at the 25 (college) or the 10
// (high school, which wins when both hold). Applied after every try, kicked
// or run, human or computer. Returns true when it placed the ball.
bool ApplyOvertimePlacement(Game& game, const LeagueRulesRecord& rules);
// After a try: the kickoff follows, or the overtime placement.
void AfterTry(Game& game, const LeagueRulesRecord& rules);

// The offence's kicker as a field-goal question asks about him: his slot,
// his real season's made / attempted (0.2 with fewer than two tries) and his
// longest kick. The distance is the caller's to fill.
FieldGoalQuestion KickerFieldGoalQuestion(const PlaySide& offense);
// The distance of a kick from `ballSpot`: from behind posts on the end line,
// or on the goal line, and a yard further for a kicker of a season after
// 2007, who kicks from further back.
int FieldGoalDistanceFrom(const PlaySide& offense, int ballSpot, bool postsOnGoalLine);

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

// The main window reads the program's copies of the game flags; the play box
// brings them up to date each time it hands control back.
void PublishGameFlags(const Game& game, ProgramState& program);

}  // namespace fb
