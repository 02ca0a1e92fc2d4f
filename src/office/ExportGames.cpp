/*
 * Turns the season's results file into a list of played games and packs the marked ones, box score
 * and film together, into files of their own. A game's number from the list leads ExportGames to
 * its box score file, whose contents supply the week and score text for the target name and the
 * name of the film. A bad box score costs that one game, while a FileError in the writing step
 * ends the run and leaves the games before it exported.
 */
#include "office/ExportGames.h"

#include <cmath>
#include <optional>

#include "office/GameFile.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreRecords.h"
#include "postgame/GameFilm.h"
#include "postgame/GameResults.h"

namespace fb {
namespace {

constexpr std::string_view kExportGamesExportTitle = "Export Games";
constexpr std::string_view kFilmExtension = ".flm";
// A box score file longer than this is no box score file.
constexpr std::uintmax_t kLongestBoxFile = 600000;

// Missing and unreadable files look the same to callers: a name JoinInside gives no path for and a
// FileError from the read both come back as nullopt.
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& folder, std::string_view name,
                                                  std::uintmax_t maxBytes) {
  const auto path = JoinInside(folder, name);
  if (!path) return std::nullopt;
  try {
    return ReadWholeFile(ResolveInFolder(folder, name), maxBytes);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

// The film plays the box summary names, read from the league folder: the
// play count is floor(size / 900 + 0.9), a short last play filled with
// zeros. A film that is not there gives none.
std::vector<std::uint8_t> ExportGamesReadFilm(const fs::path& leagueFolder, std::string_view filmName) {
  const std::string name(TrimBlanks(filmName));
  if (!name.ends_with(kFilmExtension)) return {};
  // The limit is one record above kMaxFilmPlays, so a slightly overlong film is still read and
  // then cut by the resize below.
  auto bytes = ReadFile(leagueFolder, name, std::uintmax_t{kFilmRecordLength} * (kMaxFilmPlays + 1));
  if (!bytes) return {};
  // With 900-byte plays, 1000 bytes give 1.11 + 0.9, so 2 plays and 800 zeros added; 980 bytes
  // give 1 play and the last 80 bytes are dropped.
  const auto plays = static_cast<std::size_t>(std::floor(static_cast<double>(bytes->size()) / kFilmRecordLength + 0.9));
  bytes->resize(std::min<std::size_t>(plays, kMaxFilmPlays) * kFilmRecordLength, 0);
  return *bytes;
}

}  // namespace

std::vector<ExportableGame> ReadExportableGames(const fs::path& leagueFolder) {
  const auto bytes = ReadFile(leagueFolder, kGameResultsFileName, std::uintmax_t{80} * 20000);
  std::vector<ExportableGame> games;
  if (!bytes) return games;
  const int count = static_cast<int>(std::floor(static_cast<double>(bytes->size()) / 80 + 0.5));
  for (int i = 1; i <= count; ++i) {
    // Results lie in pairs of records and the first of each pair is read: game 3 starts at record
    // index 4. The min keeps the offset within the buffer, because subspan past the end is
    // undefined.
    const std::size_t at = static_cast<std::size_t>(2 * i - 2) * GameResultRecord::kLength;
    const auto r = DecodeRecord<GameResultRecord>(std::span(*bytes).subspan(std::min(at, bytes->size())));
    games.push_back({i, r.Week, r.TeamNumber, r.OpponentNumber, r.Points, r.OpponentPoints});
  }
  return games;
}

std::string ExportListLine(const ExportableGame& game, const TeamCityTable& cities, bool marked) {
  // A team number outside 1..kTeamSlotCount gives an empty city instead of indexing the table. A
  // full line reads "* Week 3 Dallas 14  Denver 21".
  const auto city = [&](int team) {
    if (team < 1 || team > kTeamSlotCount) return std::string();
    return std::string(TrimRightBlanks(cities[team]));
  };
  return std::string(marked ? "* " : "  ") + "Week " + std::to_string(game.week) + " " + city(game.visitor) + " " +
         std::to_string(game.visitorPoints) + "  " + city(game.home) + " " + std::to_string(game.homePoints);
}

bool ExportGames(const fs::path& leagueFolder, const fs::path& targetFolder, std::span<const int> marked,
                 Prompt& prompt) {
  if (marked.empty()) {
    prompt.Inform("There are no boxes marked for export!", "No boxes selected!");
    return false;
  }
  // Cleared when a game is skipped, so the loop can go on while the result still turns out false.
  bool everyGame = true;
  for (const int number : marked) {
    const std::string boxName = BoxScoreFileName(number);
    const auto box = ReadFile(leagueFolder, boxName, kLongestBoxFile);
    // A game without its box score has nothing to carry: an empty file
    // would only be refused at the other end.
    if (!box || box->size() < kBoxScoreFileLength) {
      prompt.Inform("The box score file " + boxName + " is missing or damaged: that game was not exported.",
                    kExportGamesExportTitle);
      everyGame = false;
      continue;
    }
    // These blocks are cut at fixed offsets and subspan checks nothing, so the length test above
    // has to come first.
    const auto header = DecodeRecord<BoxHeader>(std::span(*box).subspan(kBoxHeaderAt, BoxHeader::kLength));
    const auto state = DecodeRecord<BoxGameState>(std::span(*box).subspan(kBoxGameStateAt, BoxGameState::kLength));
    const auto summary = DecodeRecord<BoxSummary>(std::span(*box).subspan(kBoxSummaryAt, BoxSummary::kLength));
    const auto name = ExportedGameFileName(state.week, header.scoreText);
    if (!name) {
      prompt.Inform("The box score file " + boxName + " names its teams so that no file name can be made of them.",
                    kExportGamesExportTitle);
      everyGame = false;
      continue;
    }
    // A film that cannot be read arrives as an empty vector and does not stop its game from being
    // exported.
    try {
      ReplaceFileAtomically(ResolveInFolder(targetFolder, *name),
                            BuildExportedGame(*box, ExportGamesReadFilm(leagueFolder, summary.filmFileName)));
    } catch (const FileError&) {
      prompt.Inform("Files corrupted, unable to export!", "Files corrupted, unable to export!");
      return false;
    }
  }
  if (!everyGame) return false;
  prompt.Inform("Export Complete", "Export Complete");
  return true;
}

}  // namespace fb
