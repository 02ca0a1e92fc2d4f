/*
 * Names, builds and reads back the file that carries one finished game and its film between copies
 * of a league. Building is plain concatenation: box score bytes, padding up to a fixed offset,
 * then the film. Reading runs from cheap to costly checks: the length, the box reader, the extra
 * limits the booking needs, and last the film's name and play count. A failure at any stage ends
 * the read with no game returned, so a caller gets either a complete ExportedGame or nothing.
 */
#include "office/GameFile.h"

#include <algorithm>
#include <cctype>

#include "engine/PlayLog.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreRecords.h"
#include "postgame/GameFilm.h"

namespace fb {
namespace {

constexpr int kMaxCallLogCount = 150;
constexpr std::string_view kFilmSuffix = ".FLM";

std::string GameFileUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

template <class R>
R TakeRecord(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The caller must already know that the record lies inside the bytes, because subspan does no
  // bounds check of its own.
  return DecodeRecord<R>(bytes.subspan(at, static_cast<std::size_t>(R::kLength)));
}

// Returns false so that a check can tell the user and fail in one statement. ReadExportedGame
// ignores the result, since it has to return nullopt instead.
bool Refuse(Prompt& prompt, std::string_view fileName) {
  const std::string message = InvalidGameFileMessage(fileName);
  prompt.Inform(message, message);
  return false;
}

// Values the booking indexes by or counts with, beyond what the box reader
// checks for a game shown on the screen.
bool FitsBooking(std::span<const std::uint8_t> bytes) {
  for (int side = 0; side < 2; ++side) {
    // The two team lines lie 100 bytes apart, so side 0 is read at kBoxTeamLineAt and side 1 at
    // kBoxTeamLineAt + 100.
    const auto line = TakeRecord<BoxTeamLine>(bytes, kBoxTeamLineAt + static_cast<std::size_t>(side) * 100);
    if (line.offenseCallCount > kMaxCallLogCount || line.defenseCallCount > kMaxCallLogCount) return false;
  }
  const auto first = TakeRecord<BoxTeamLine>(bytes, kBoxTeamLineAt);
  const auto second = TakeRecord<BoxTeamLine>(bytes, kBoxTeamLineAt + 100);
  if (first.sideTeamNumber == second.sideTeamNumber) return false;
  const auto state = TakeRecord<BoxGameState>(bytes, kBoxGameStateAt);
  // The game number is tested only when the flag is "Y"; in other games it may hold anything.
  if (state.playoffGameFlag == "Y" && (state.playoffGameNumber < 1 || state.playoffGameNumber > 15)) return false;
  return true;
}

}  // namespace

std::optional<std::string> ExportedGameFileName(int week, std::string_view scoreLine) {
  // Week 7 gives "07", 12 stays "12", and 300 is held to "255", so the name has two digits at
  // least but can have three.
  std::string weekText = std::to_string(std::clamp(week, 0, 255));
  if (weekText.size() < 2) weekText.insert(0, "0");
  // An abbreviation holding a separator would put the file elsewhere: such
  // characters drop out of the name.
  std::string score;
  for (const char c : TrimBlanks(scoreLine)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) continue;
    score += c;
  }
  const std::string name = "Week " + weekText + " " + score + std::string(kExportedGameExtension);
  if (!IsSafeBareName(name)) return std::nullopt;
  return name;
}

std::vector<std::uint8_t> BuildExportedGame(std::span<const std::uint8_t> box, std::span<const std::uint8_t> film) {
  std::vector<std::uint8_t> out(box.begin(), box.end());
  if (film.empty()) return out;
  // The gap between the box score and the film is filled with zero bytes, so play 1 starts at byte
  // 229500, which is 255 * 900, whatever the box score's length.
  out.resize(kExportedFilmAt);
  out.insert(out.end(), film.begin(), film.end());
  return out;
}

std::string InvalidGameFileMessage(std::string_view fileName) { return std::string(fileName) + " is an invalid file!"; }

std::optional<ExportedGame> ReadExportedGame(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                             Prompt& prompt) {
  if (bytes.size() < kShortestExportedGame || bytes.size() > kLongestExportedGame) {
    Refuse(prompt, fileName);
    return std::nullopt;
  }
  ExportedGame out;
  out.game = std::make_unique<Game>();
  // The box reader is handed the prompt and the file name, so its refusal gets no second message
  // here.
  if (!ReadBoxScoreImage(bytes, fileName, *out.game, prompt)) return std::nullopt;
  if (!FitsBooking(bytes)) {
    Refuse(prompt, fileName);
    return std::nullopt;
  }
  const auto summary = TakeRecord<BoxSummary>(bytes, kBoxSummaryAt);
  const auto state = TakeRecord<BoxGameState>(bytes, kBoxGameStateAt);
  out.week = state.week;
  out.boxText = ReadBoxTextLines(bytes.first(kBoxScoreFileLength));

  // A film named with a folder keeps only its own name; anything else that
  // does not end in ".flm" is no film.
  const std::string trimmed(TrimBlanks(summary.filmFileName));
  const std::optional<std::string> bare = ReduceToBareName(trimmed);
  // The name must be longer than the suffix, so ".flm" alone is no film, while "Box12.Flm" is one
  // because the comparison is made in upper case.
  const bool hasFilm = bare && bare->size() > kFilmSuffix.size() && GameFileUpper(*bare).ends_with(kFilmSuffix);
  if (hasFilm) {
    const int plays = summary.filmPlayCount;
    // A negative count would turn into a huge unsigned size, so it is taken as 0 here and refused
    // by the next test. At 900 bytes a play, 120 plays need 108000 bytes and thus a file of at
    // least 337500.
    const std::size_t filmBytes = static_cast<std::size_t>(std::max(plays, 0)) * kFilmRecordLength;
    if (plays < 0 || plays > kMaxFilmPlays || bytes.size() < kExportedFilmAt + filmBytes) {
      Refuse(prompt, fileName);
      return std::nullopt;
    }
    out.filmName = *bare;
    // Just the counted plays are copied; bytes after them are accepted and dropped.
    out.film.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kExportedFilmAt),
                    bytes.begin() + static_cast<std::ptrdiff_t>(kExportedFilmAt + filmBytes));
  }
  out.game->tables.FilmFileName = out.filmName;
  // The count follows the name: without a film it becomes 0 even if the summary held another
  // figure.
  out.game->situation.FilmPlayCount = out.filmName.empty() ? 0 : summary.filmPlayCount;
  return out;
}

}  // namespace fb
