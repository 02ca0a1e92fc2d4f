#pragma once
// The game film's entry of a shown play: what the play showed (its narration
// lines and a one-line summary of the calls), its kind, formations and the
// calls of its drive-grid row. Every play driver hands its finished play to
// ShowFinishedPlay, so the film is the same whether the game is watched, told
// short or played at instant speed.

#include <string>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;
struct ProgramState;

// The kind the film and the presentation give the play being shown: the
// traced kind, with a fumbled punt snap counted as a punt and a bad-snap run
// by the holder or the kicker as a field goal.
int ShownPlayKind(const Game& game);

// The line above the play-by-play naming the defence's call, or the kick
// (" Punt", " Field Goal", " Kick Off", " Extra Point Attempt"). Reads the
// play and changes nothing.
std::string DefenseCallLine(const Game& game);

// The one-line summary of the play's calls the film keeps as its last line:
// the defence's front, call and coverage for a scrimmage play, the kick for a
// kick ("Punt: fair catch", "Field Goal Attempt", "Kickoff: kickdeep").
std::string PlayCallSummary(const Game& game);

// Fills the film entry of the current play (`FilmPlayCount`) from the play as
// it is shown. A replayed play and the internet client's copy write nothing.
void RecordPlayFilmEntry(Game& game, const ProgramState& program);

// A film play that shows one line of its own (a review's verdict), of the
// given kind; the rest of the entry stays as the play log opened it.
void RecordOneLineFilmEntry(Game& game, std::string_view line, int kind);

// A kick that a foul before the snap replaced is never shown: its film play
// keeps the foul's line and counts as the kick it would have been.
void RecordReplacedKickFilmKind(Game& game, const ProgramState& program, int kind);

// A finished play, narrated, on its way to the screen: its film entry, then
// the narration's presentation when the game has one.
void ShowFinishedPlay(Game& game, GameEnvironment& env);

}  // namespace fb
