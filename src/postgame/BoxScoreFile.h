#pragma once
// Moving one game between the Game and a box score file: the permanent
// "BOX n.BOX" of a league game, the scratch "TempBoxFile", the exported
// ".xbx" and the first part of a saved game ".HAL" all share one layout
// (postgame/BoxScoreRecords.h).
//
// The writer builds the whole image in memory and replaces the file with it
// in one step, so a file that held a longer text before never keeps lines of
// it, and a crash leaves the old file or the new one. The saved-game writer
// adds its resume records to the image before writing it.
//
// The readers take files from outside (imports, saved games): they read into
// a fresh image, check it, and change the Game only once every check passed.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreRecords.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace fs = std::filesystem;

// "TempBoxFile": the scratch box score rewritten whenever one is shown.
inline constexpr std::string_view kTempBoxFileName = "TempBoxFile";

// What the file holds beyond the Game.
struct BoxScoreInputs {
  // The printable box text, one line each, as the text writers produced it
  // (BuildBoxTextLines of postgame/BoxScoreText.h for a game in memory).
  std::vector<std::string> boxText;
  // "MM-DD-YYYY"; empty takes today's date.
  std::string dateText;
  // "Version: " and the program's version numbers.
  std::string versionText;
  // The week byte of the game result being written.
  int week = 0;
  // The internet game this copy hosts, if any.
  bool internetHost = false;
  int hostSide = 0;
  // While an imported game is written: the two team misc images of the
  // imported file, visitor first, in place of the loaded teams'.
  std::optional<std::array<TeamMiscRecord, 2>> importedTeamMisc;
};

// Splits a text of CRLF (or LF) ended lines into lines.
std::vector<std::string> SplitBoxText(std::string_view text);

// True for the line that closes the play-by-play part of a finished game's
// box text: "Game" in any case, blanks around it allowed. A line that only
// begins with "Game" (a team or player named so) is not the end.
bool IsBoxTextEnd(std::string_view line);

// The lines the file keeps, at most 450. A longer text first loses the
// starting lineups that follow the closing "Game" line (no reader shows
// them); a text still too long keeps its first 449 lines and, as line 450,
// the closing "Game" line, or the text's last line when it has none. The
// lines are views of a text kept elsewhere.
void FitBoxText(std::vector<std::string_view>& lines);

// The box text stored in an image, up to its closing "Game" line (not
// included).
std::vector<std::string> ReadBoxTextLines(std::span<const std::uint8_t> image);

// "BOX", the box number and ".BOX".
std::string BoxScoreFileName(int boxNumber);

// The film of a game: the home team's games before this one plus one (two
// digits at least), the visitor's and the home team's names, or "Playoff "
// for a playoff game; at most 40 characters, a long name cutting both team
// names alike. Both the film writer and the box score file name the film
// with this, so the box score always names the film that was written.
std::string FilmFileNameFor(std::string_view visitorName, std::string_view homeName, int homeGamesBefore, bool playoff);
// The same for the Game's teams, counting the home team's won, lost and tied
// games as its team record holds them: the film writer names the film before
// the standings take the game in and keeps the name in `FilmFileName`, which
// the box score file then takes as it stands.
std::string FilmFileNameFor(const Game& game);

// The exported game: "<visitor> <score> <home> <score>.xbx"; nullopt when the
// team names leave no safe file name.
std::optional<std::string> ExportBoxFileName(const Game& game);
// The saved game: "<visitor city> @ <home city>.HAL".
std::optional<std::string> SavedGameFileName(const Game& game);

// Figures of the game that the box score shows and the header stores:
// `TeamNetOffense`, and `FourthDownConversions` lowered to
// `FourthDownAttempts` where a booking left it higher; the open drive's
// line is written if its last play left it owed.
void SettleBoxTallies(Game& game);

// The 225,000-byte image of the game. Settles the tallies first; otherwise
// leaves the Game as it was, apart from `FilmFileName`, `BoxTextFilmIndex`
// and `GameDateText`, which name what the image holds. A figure too large
// for its field is stored at the field's limit.
std::vector<std::uint8_t> BuildBoxScoreImage(Game& game, const BoxScoreInputs& inputs);
// The same with the box text as its writer left it, taken in place of
// `inputs.boxText`: its lines are not made into strings of their own.
std::vector<std::uint8_t> BuildBoxScoreImage(Game& game, const BoxScoreInputs& inputs, const FixedColumnText& boxText);
// The same, also giving the stretches [from, to) of the image its records and
// lines fill, in order: every byte outside them is zero.
std::vector<std::uint8_t> BuildBoxScoreImage(Game& game, const BoxScoreInputs& inputs, const FixedColumnText& boxText,
                                             std::vector<std::pair<std::size_t, std::size_t>>& written);

// Builds the image and replaces `boxFileName` in `leagueFolder` with it.
// Throws FileError when the name is not a bare file name or the write fails;
// the old file then stays as it was.
void WriteBoxScoreFile(const fs::path& leagueFolder, std::string_view boxFileName, Game& game,
                       const BoxScoreInputs& inputs);

// Reads a whole box score file into the Game. A file shorter than 225,000
// bytes, of an earlier layout or with values outside the game's tables is
// refused with a message naming it, and the Game stays as it was. Returns
// true when the game was read.
bool ReadBoxScoreFile(const fs::path& folder, std::string_view boxFileName, Game& game, Prompt& prompt);
// The same from an image in memory; `fileName` names it in the message.
bool ReadBoxScoreImage(std::span<const std::uint8_t> image, std::string_view fileName, Game& game, Prompt& prompt);

// Records 1 - 4 alone: the score, the teams, the situation and the side
// tallies. Needs the first 400 bytes of the file.
bool ReadBoxScoreHeader(const fs::path& folder, std::string_view boxFileName, Game& game, Prompt& prompt);

}  // namespace fb
