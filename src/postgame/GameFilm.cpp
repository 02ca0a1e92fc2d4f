#include "postgame/GameFilm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "postgame/BoxScoreFile.h"

namespace fb {

namespace {

// The film's texts are blank-padded even where the play left a text empty:
// the plain writer keeps the NUL bytes of a record never read from a file.
class BlankPaddingWriter : public RecordWriter {
 public:
  static constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;

  explicit BlankPaddingWriter(std::span<std::uint8_t> bytes) : RecordWriter(bytes), bytes_(bytes) {}

  void Text(int offset, int width, std::string_view v) {
    // A field outside the record is refused before any byte moves, as the
    // base writer refuses it; the base's own write would only be overwritten.
    if (offset < 0 || width < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) > bytes_.size())
      throw std::out_of_range("record field outside its record");
    const auto start = static_cast<std::size_t>(offset);
    const auto n = std::min(v.size(), static_cast<std::size_t>(width));
    std::memcpy(bytes_.data() + start, v.data(), n);
    std::memset(bytes_.data() + start + n, ' ', static_cast<std::size_t>(width) - n);
  }
  // The lines are blanked all at once and their characters copied eight at a
  // time: a play has twenty of them, mostly empty, and a copy and a fill of
  // their own lengths each cost more than the line.
  void Texts(int offset, int width, const FilmLines& v) {
    const auto whole = static_cast<std::size_t>(FilmLines::kWidth) * v.size();
    if (width != FilmLines::kWidth || offset < 0 || static_cast<std::size_t>(offset) + whole > bytes_.size())
      throw std::out_of_range("record field outside its record");
    constexpr auto kWidth = static_cast<std::size_t>(FilmLines::kWidth);
    std::uint8_t* out = bytes_.data() + offset;
    std::memset(out, ' ', whole);
    for (std::size_t i = 0; i < v.size(); ++i, out += kWidth) {
      const std::string_view line = v.Line(i);
      const std::size_t n = std::min(line.size(), kWidth);
      std::size_t at = 0;
      for (; at + 8 <= n; at += 8) std::memcpy(out + at, line.data() + at, 8);
      for (; at < n; ++at) out[at] = static_cast<std::uint8_t>(line[at]);
    }
  }

 private:
  std::span<std::uint8_t> bytes_;
};

// "Scenario " is as long as "Playoff  ", so the playoff name's stripping and
// cut to the box score's 40 characters serve the scenario film unchanged.
constexpr std::string_view kPlayoffPrefix = "Playoff  ";
constexpr std::string_view kScenarioPrefix = "Scenario ";
static_assert(kPlayoffPrefix.size() == kScenarioPrefix.size());
static_assert(FilmPlay::kLength == kFilmRecordLength);

}  // namespace

std::vector<std::uint8_t> GameFilmImage(const Game& game) {
  const int plays = std::clamp(game.situation.FilmPlayCount, 0, kMaxFilmPlays);
  // Each record starts as the play's stored bytes, so the image is grown
  // record by record rather than first set to zeros it would never keep.
  std::vector<std::uint8_t> image;
  image.reserve(static_cast<std::size_t>(plays) * kFilmRecordLength);
  const FilmPlay unlogged{};
  for (int p = 1; p <= plays; ++p) {
    const auto index = static_cast<std::size_t>(p);
    const FilmPlay& play = index < game.log.FilmPlays.size() ? game.log.FilmPlays[index] : unlogged;
    image.insert(image.end(), play.stored.begin(), play.stored.end());
    const std::span<std::uint8_t> record(image.data() + (index - 1) * kFilmRecordLength, kFilmRecordLength);
    BlankPaddingWriter writer(record);
    FilmPlay::Describe(writer, play);
  }
  return image;
}

std::string GameFilmFileName(const Game& game) {
  if (game.situation.GameType != GameTypeCode::Scenario) return FilmFileNameFor(game);
  const std::string playoff = FilmFileNameFor(game.Side(1).team.city, game.Side(2).team.city, 0, true);
  return std::string(kScenarioPrefix) + playoff.substr(kPlayoffPrefix.size());
}

void StageGameFilm(FolderSession& season, Game& game) {
  const std::string name = GameFilmFileName(game);
  season.ReplaceWhole(name, GameFilmImage(game));
  game.tables.FilmFileName = name;
}

std::vector<std::string> SeasonFilmFiles(const std::filesystem::path& seasonFolder) {
  std::vector<std::string> films;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(seasonFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (name.size() <= 4) continue;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == ".flm") films.push_back(name);
  }
  std::sort(films.begin(), films.end());
  return films;
}

}  // namespace fb
