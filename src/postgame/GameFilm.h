#pragma once
// The game film: every play of the game as it was shown, one 900-byte record
// a play, written to the season folder after every game that is not an
// exhibition. The name comes from `FilmFileNameFor`, or for a scenario game
// a name of its own, so that it never replaces a league team's film.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fb {

class FolderSession;
class Game;

inline constexpr int kFilmRecordLength = 900;

// Records 1..`FilmPlayCount` of the film, nothing after them.
std::vector<std::uint8_t> GameFilmImage(const Game& game);

// The film's bare file name for the game's kind: a league or playoff game
// as `FilmFileNameFor` names it; a scenario game "Scenario", the two team
// names and ".flm".
std::string GameFilmFileName(const Game& game);

// Replaces the film file whole with the game's image (an older, longer film
// of the same name loses its extra plays) and keeps the name in
// `FilmFileName`.
void StageGameFilm(FolderSession& season, Game& game);

// The film files of a season folder ("*.flm", any case), in name order; an
// unreadable folder lists none.
std::vector<std::string> SeasonFilmFiles(const std::filesystem::path& seasonFolder);

}  // namespace fb
