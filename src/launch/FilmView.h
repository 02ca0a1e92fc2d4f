#pragma once
// The game film viewer's core: the films a season folder lists, what one
// play of a film shows, and the whole film as report text.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PlayLog.h"
#include "reports/output/Report.h"

namespace fb {

// The plays of a film file of the season folder, at most 251; a name that
// is not a bare ".flm" name, or a file that cannot be read, gives none.
std::vector<FilmPlay> ReadFilm(const std::filesystem::path& seasonFolder, std::string_view fileName);

// "Opp 30" for the ball 30 yards from the goal attacked, "Own 30" at 70,
// "50" at midfield, "" for spot 0.
std::string FilmBallOnText(int ballSpot);
// "3rd and 7" for downs 1 to 4; "" for any other down.
std::string FilmDownText(int down, int yardsToGo);

// What the viewer shows of play `play` (raised to 1 when below) of a film
// of `playCount` plays.
struct FilmPlayView {
  std::string caption;  // "Game Film: " and the file name
  std::array<std::string, 2> teams;
  std::array<std::string, 2> scores;
  std::string quarter;
  std::string clock;  // "12:05"
  std::string ballOn;
  std::string down;
  std::string offense;  // " Offense: " personnel and call
  std::string defense;  // " Defense: " front and call
  // The narration as printed: three blanks and each line, when the play
  // stores 1 to 20 lines; then an empty line, and "   Game Over" on the
  // film's last play.
  std::vector<std::string> printed;
  std::string playLabel;  // " 5 of  200"
};
FilmPlayView ViewFilmPlay(const FilmPlay& play, int playNumber, int playCount, std::string_view fileName);

// The play the viewer opens at: `startPlay` when it is a play of the film,
// else the first.
int FilmOpeningPlay(int startPlay, int playCount);

// "View\Print": every play's heading, calls, narration and a rule, kind
// "GAMEFILM".
Report GameFilmReport(const std::vector<FilmPlay>& film);

}  // namespace fb
