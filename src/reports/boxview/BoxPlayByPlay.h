#pragma once
// The box score view's play-by-play: every play line of the text, the lines
// that match the sixteen search boxes, and the plays of the game film with
// their narration. A play line's cells carry its film play; the film viewer
// that a click opens is asked for through `BoxFilmRequestForCell`.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PlayLog.h"
#include "reports/boxview/BoxCells.h"

namespace fb {

inline constexpr int kBoxSearchBoxCount = 16;
// `BoxSearchText` 0 to 15, as typed.
using BoxSearchTexts = std::array<std::string, kBoxSearchBoxCount>;

// The most film plays a film file holds.
inline constexpr int kMaxBoxFilmPlays = 251;

// True when all sixteen boxes match the play line: a box's text, trimmed and
// upper-cased, stands in the line from one of the box's start columns; the
// two to-go boxes bound the yards to go from below and above.
bool BoxPlayLineMatches(std::string_view line, const BoxSearchTexts& boxes);

// Play-By-Play, or Search when `search` is given: quarter headings and play
// lines from "1st Quarter" to "Starting Lineups".
void BoxScorePlayByPlay(BoxRender& box, const BoxSearchTexts* search = nullptr);

// The film of one box score as the Film section lists it: its plays and the
// four club colours of each side (text and background of the home side are
// colours 1 and 2, of the visitor 3 and 4).
struct BoxFilm {
  std::vector<FilmPlay> plays;
  std::array<std::array<std::int32_t, 4>, 2> colors{};
};

// The film's file in the league folder when `filmName`, trimmed, is a bare
// name ending in ".flm" (any case); nullopt otherwise.
std::optional<std::filesystem::path> BoxFilmPath(const std::filesystem::path& leagueFolder, std::string_view filmName);

// Reads the film (read-only) and the two teams' colours. A missing film, or
// a name that is not a bare ".flm" name, reads as no plays; a longer file
// gives its first 251 plays.
BoxFilm ReadBoxFilm(const std::filesystem::path& leagueFolder, std::string_view filmName,
                    std::array<int, 2> teamNumbers);

// Film: the listed plays in one column per quarter, filtered by the film
// search text.
void DisplayBoxGameFilm(BoxRender& box, const BoxFilm& film, std::string_view searchText);

inline constexpr std::string_view kBoxFilmDuringGameText = "Not available during a game.";
inline constexpr std::string_view kBoxFilmMissingText =
    "Not available. Check league rules to verify game films are saved.";

// What a click on cell `cell` asks of the film viewer: the film file and the
// play it opens at. Nothing while a game is in progress or the game-over
// window shows, for a cell without a play, or when the box score names no
// bare ".flm" film.
struct BoxFilmRequest {
  std::filesystem::path file;
  int play = 0;
};
std::optional<BoxFilmRequest> BoxFilmRequestForCell(const BoxRender& box, int cell,
                                                    const std::filesystem::path& leagueFolder, bool gameOverShown);

}  // namespace fb
