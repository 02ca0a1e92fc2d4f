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
// The record's length is known here, so the fields' offsets are tested
// against it while compiling, not at each field.
class BlankPaddingWriter : public BasicRecordWriter<FilmPlay::kLength> {
 public:
  static constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;

  explicit BlankPaddingWriter(std::span<std::uint8_t, FilmPlay::kLength> bytes)
      : BasicRecordWriter(bytes), bytes_(bytes) {}

  // Inlined where the record's fields are listed, so that a field's width is
  // known where it is written: its blanks go in a store or two and only the
  // text is copied over them.
  [[gnu::always_inline]] void Text(int offset, int width, std::string_view v) {
    // A field outside the record is refused before any byte moves, as the
    // base writer refuses it.
    if (offset < 0 || width < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) > bytes_.size())
      throw std::out_of_range("record field outside its record");
    std::uint8_t* out = bytes_.data() + offset;
    std::memset(out, ' ', static_cast<std::size_t>(width));
    std::memcpy(out, v.data(), std::min(v.size(), static_cast<std::size_t>(width)));
  }
  // The lines are blanked all at once and only their characters copied: a
  // play has twenty of them, many empty, and a fill of each line's own rest
  // costs more than the line.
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
      std::memcpy(out, line.data(), n);
    }
  }

 private:
  std::span<std::uint8_t, FilmPlay::kLength> bytes_;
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
    const std::span<std::uint8_t, FilmPlay::kLength> record(image.data() + (index - 1) * kFilmRecordLength,
                                                            FilmPlay::kLength);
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
