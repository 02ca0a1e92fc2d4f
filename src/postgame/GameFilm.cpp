#include "postgame/GameFilm.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE4_1__)
#include <immintrin.h>
#endif

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "postgame/BoxScoreFile.h"

namespace fb {

namespace {

#if defined(__SSE2__)
// A row's characters that a line of its size keeps: forty of them kept, then
// forty blanked, read from where the line's size puts the row's first.
constexpr std::array<std::uint8_t, 2 * FilmLines::kWidth> kRowKeep = [] {
  std::array<std::uint8_t, 2 * FilmLines::kWidth> keep{};
  for (std::size_t i = 0; i < FilmLines::kWidth; ++i) keep[i] = 0xFF;
  return keep;
}();

// A text field's bytes that the text keeps, and those the field covers: 32
// kept, then 32 not, read from where the text's size, or the field's width,
// puts the field's first byte.
constexpr std::size_t kMostFieldWidth = 32;
constexpr std::array<std::uint8_t, 2 * kMostFieldWidth> kFieldKeep = [] {
  std::array<std::uint8_t, 2 * kMostFieldWidth> keep{};
  for (std::size_t i = 0; i < kMostFieldWidth; ++i) keep[i] = 0xFF;
  return keep;
}();
// Read in place of a short text's characters past its sixteenth, all of
// which its mask blanks.
constexpr std::array<char, 16> kNoChars{};

// The bytes of `chosen` where `mask` is set, of `other` where it is clear;
// the masks are whole bytes of ones or zeros. One blend where the processor
// has it, not three logical steps.
[[gnu::always_inline]] inline __m128i Choose(__m128i mask, __m128i chosen, __m128i other) {
#if defined(__SSE4_1__)
  return _mm_blendv_epi8(other, chosen, mask);
#else
  return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, other));
#endif
}
#endif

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
  // A play's names and calls are of every length, and the copy of each
  // one's own length went through the library's dispatch on the size,
  // mispredicted at most fields. The film's widths are few: for each, the
  // field is written as whole parts of eight or sixteen bytes, the text's
  // characters past its size blanked and the record's bytes past the field
  // kept, in the registers; the same loads and stores for every length. A
  // string's characters up to its capacity lie in its buffer, so the parts
  // are read from it whole where it holds them.
  [[gnu::always_inline]] void Text(int offset, int width, const std::string& v) {
#if defined(__SSE2__)
    switch (width) {
      case 3:
        if (Fixed<3>(offset, v)) return;
        break;
      case 7:
        if (Fixed<7>(offset, v)) return;
        break;
      case 15:
        if (Fixed<15>(offset, v)) return;
        break;
      case 21:
        if (Fixed<21>(offset, v)) return;
        break;
      default:
        break;
    }
#endif
    Text(offset, width, std::string_view(v));
  }
  // A play has twenty lines of every length, many empty: a copy of each
  // line's own length went through the library's dispatch on the size, and
  // mispredicted it at nearly every line. Each line's view starts its row of
  // forty characters in the play's lines, so the whole row is read and the
  // characters past the line's size are replaced by blanks in the registers:
  // the same stores for every line, whatever its length.
  void Texts(int offset, int width, const FilmLines& v) {
    const auto whole = static_cast<std::size_t>(FilmLines::kWidth) * v.size();
    if (width != FilmLines::kWidth || offset < 0 || static_cast<std::size_t>(offset) + whole > bytes_.size())
      throw std::out_of_range("record field outside its record");
    constexpr auto kWidth = static_cast<std::size_t>(FilmLines::kWidth);
    std::uint8_t* out = bytes_.data() + offset;
#if defined(__SSE2__)
    static_assert(kWidth == 40, "a row is copied as parts of thirty-two, or of sixteen and one of eight");
#if defined(__AVX2__)
    const __m256i wideBlanks = _mm256_set1_epi8(' ');
#else
    const __m128i blanks = _mm_set1_epi8(' ');
#endif
    // Twenty rows a play, some 3,500 a game: the loop's own count and tests
    // cost a fifth of each row's work, and ten rows a round share them. The
    // round is a loop of its own, of a known count, laid out whole: with the
    // blends, the compiler no longer unrolled the one loop of every row.
    constexpr std::size_t kRound = 10;
    static_assert(FilmLines::kCount % kRound == 0);
    for (std::size_t first = 0; first < v.size(); first += kRound)
#pragma GCC unroll 10
    for (std::size_t i = first; i < first + kRound; ++i, out += kWidth) {
      const std::string_view line = v.Line(i);
      // Nearly two rows in three are empty, and the empty ones come in a
      // run, from the play's last line to the twentieth: a blank row is
      // stores of blanks alone, not the row's loads and masks.
      if (line.empty()) {
#if defined(__AVX2__)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), wideBlanks);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), wideBlanks);
#else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), blanks);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), blanks);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 32), blanks);
#endif
        continue;
      }
      // The row's mask of the characters it keeps starts kWidth - size
      // bytes into the table.
      const std::uint8_t* keep = kRowKeep.data() + (kWidth - std::min(line.size(), kWidth));
      const char* row = line.data();
#if defined(__AVX2__)
      // A row is two parts of thirty-two, the second from its eighth
      // character on: the bytes both cover are written the same twice.
      const auto part = [&](std::size_t at) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                            _mm256_blendv_epi8(wideBlanks,
                                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at)),
                                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + at))));
      };
      part(0);
      part(8);
#else
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       Choose(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keep)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(row)), blanks));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16),
                       Choose(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16)), blanks));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 32),
                       Choose(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + 32)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 32)), blanks));
#endif
    }
#else
    std::memset(out, ' ', whole);
    for (std::size_t i = 0; i < v.size(); ++i, out += kWidth) {
      const std::string_view line = v.Line(i);
      std::memcpy(out, line.data(), std::min(line.size(), kWidth));
    }
#endif
  }

 private:
#if defined(__SSE2__)
  // False, with no byte moved, where the parts would reach past the record
  // or past what the text's buffer holds.
  template <std::size_t kWidth>
  [[gnu::always_inline]] bool Fixed(int offset, const std::string& v) {
    // Parts of sixteen and a last one of eight, covering the width.
    constexpr std::size_t kWide = kWidth / 16;
    constexpr bool kNarrow = kWidth % 16 != 0 && kWidth % 16 <= 8;
    constexpr std::size_t kCover = 16 * kWide + (kNarrow ? 8 : (kWidth % 16 != 0 ? 16 : 0));
    static_assert(kWidth <= kMostFieldWidth && kCover <= kMostFieldWidth);
    if (offset < 0 || static_cast<std::size_t>(offset) + kCover > bytes_.size()) return false;
    // The buffer holds capacity() characters and the terminator. A text of
    // sixteen characters or fewer reads its first sixteen from the buffer,
    // and the rest from blanks its mask throws away.
    const std::size_t held = v.capacity() + 1;
    const std::size_t size = v.size();
    if (held < std::min<std::size_t>(kCover, 16)) return false;
    const bool whole = held >= kCover;
    if (!whole && size > 16) return false;
    const char* chars = v.data();
    std::uint8_t* out = bytes_.data() + offset;
    const std::uint8_t* keep = kFieldKeep.data() + (kMostFieldWidth - std::min(size, kWidth));
    const std::uint8_t* field = kFieldKeep.data() + (kMostFieldWidth - kWidth);
    const __m128i blanks = _mm_set1_epi8(' ');
    const auto padded = [&](__m128i text, __m128i kept, __m128i inField, __m128i record) {
      return Choose(inField, Choose(kept, text, blanks), record);
    };
    const auto load16 = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
    const auto load8 = [](const void* at) { return _mm_loadl_epi64(static_cast<const __m128i*>(at)); };
    for (std::size_t part = 0; part < kCover; part += 16) {
      const char* from = part < 16 || whole ? chars + part : kNoChars.data();
      if (kNarrow && part + 16 > kCover) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + part),
                         padded(load8(from), load8(keep + part), load8(field + part), load8(out + part)));
      } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + part),
                         padded(load16(from), load16(keep + part), load16(field + part), load16(out + part)));
      }
    }
    return true;
  }
#endif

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
  // The fields cover every byte of a record but the play's stored tail, so
  // each record is written in one record's room that stays in the cache and
  // then appended: the play's own 900 stored bytes, far apart from play to
  // play, are not read to be overwritten, and the image is grown record by
  // record rather than first set to zeros it would never keep.
  std::vector<std::uint8_t> image;
  image.reserve(static_cast<std::size_t>(plays) * kFilmRecordLength);
  std::array<std::uint8_t, FilmPlay::kLength> room{};
  constexpr std::size_t kTail = FilmPlay::kLength - FilmPlay::kBytesUsed;
  const FilmPlay unlogged{};
  for (int p = 1; p <= plays; ++p) {
    const auto index = static_cast<std::size_t>(p);
    const FilmPlay& play = index < game.log.FilmPlays.size() ? game.log.FilmPlays[index] : unlogged;
    std::memcpy(room.data() + FilmPlay::kBytesUsed, play.stored.data() + FilmPlay::kBytesUsed, kTail);
    BlankPaddingWriter writer(room);
    FilmPlay::Describe(writer, play);
    image.insert(image.end(), room.begin(), room.end());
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
