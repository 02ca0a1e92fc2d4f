#pragma once
// The record book: the five best performances of up to 400 kinds of record.
// Each league keeps its own book in its season folder; all leagues share the
// all-time book in the data root. Both are the file "RECORDS".

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/OneBased.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace fb {

constexpr int kRecordPlaces = 5;
constexpr int kRecordKinds = 400;
// Kinds 1..200 are player records, 201..400 team records; each half fills
// its own block of 1000 records, place by place.
constexpr int kPlayerRecordKinds = 200;
constexpr int kRecordBookRecords = 2 * kRecordPlaces * kPlayerRecordKinds;

// A text field of an entry, kept in place at the field's width with its
// length: a book holds 6000 of them and a game writes or moves a few hundred
// entries, and as library strings each move was a copy through the library
// and each blank book 6000 destructors. The characters past the length are
// zeros, so that two texts are equal as their bytes are. A text longer than
// its field is cut to it, as the file would keep it. The length is the last
// byte of the characters' own array: a blank book clears each entry's texts
// as a few wide stores, where a length of its own beside each array made a
// dozen narrow ones.
template <std::size_t Width>
class RecordBookText {
 public:
  static constexpr int kWidth = static_cast<int>(Width);

  constexpr RecordBookText() = default;
  explicit RecordBookText(std::string_view text) { assign(text); }
  RecordBookText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), Width);
    chars_ = {};
    if (n > 0) std::memcpy(chars_.data(), text.data(), n);
    chars_[Width] = static_cast<char>(n);
  }
  void clear() { *this = RecordBookText(); }

  constexpr std::size_t size() const { return static_cast<unsigned char>(chars_[Width]); }
  constexpr bool empty() const { return size() == 0; }
  constexpr const char* data() const { return chars_.data(); }
  constexpr std::string_view view() const { return {chars_.data(), size()}; }
  constexpr operator std::string_view() const { return view(); }

  bool operator==(const RecordBookText&) const = default;
  friend bool operator==(const RecordBookText& text, std::string_view other) { return text.view() == other; }
  // A plain stream, not any stream that takes a view: a template here ties
  // with the test library's own message template under some compilers.
  friend std::ostream& operator<<(std::ostream& out, const RecordBookText& text) { return out << text.view(); }

 private:
  std::array<char, Width + 1> chars_{};
};

struct RecordBookEntry {
  static constexpr int kLength = 30;
  static constexpr int kBytesUsed = 27;

  // Given, so that a book's 2000 entries are made member by member: made
  // without a constructor of their own, each was first cleared whole with a
  // string instruction whose start cost more than the stores it made, and a
  // blank book is made on a league's first game.
  constexpr RecordBookEntry() {}

  std::array<std::uint8_t, kLength> stored{};

  std::int16_t RecordValue = 0;
  RecordBookText<10> RecordHolder;  // player kinds: short name; team kinds: first 10 characters of the city
  RecordBookText<3> RecordTeam;
  RecordBookText<12> RecordDate;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Integer(0, r.RecordValue);
    Field(io, 2, r.RecordHolder);
    Field(io, 12, r.RecordTeam);
    Field(io, 15, r.RecordDate);
  }

  bool operator==(const RecordBookEntry&) const = default;

 private:
  // The book's own readers and writers, and every walk of the fields that
  // takes any text, take the entry's texts as they are; the record codec's
  // general ones hold a text as a library string, and are handed one.
  template <class Io, class Text>
  static constexpr void Field(Io& io, int offset, Text& text) {
    if constexpr (requires { io.Text(offset, Text::kWidth, text); }) {
      io.Text(offset, Text::kWidth, text);
    } else if constexpr (std::is_const_v<Text>) {
      io.Text(offset, Text::kWidth, std::string(text.view()));
    } else {
      std::string value(text.view());
      io.Text(offset, Text::kWidth, value);
      text = value;
    }
  }
};

// 1-based record number of `kind` (1..400) at `place` (1..5, 1 the best).
int RecordBookRecordNumber(int place, int kind);

// The names of the record kinds, by kind 1..400; an empty name marks a kind
// the book does not use.
const OneBased<std::string, kRecordKinds>& RecordNames();

class RecordBook {
 public:
  RecordBook() : entries_(kRecordBookRecords) {}

  RecordBookEntry& At(int place, int kind) { return entries_[Index(place, kind)]; }
  const RecordBookEntry& At(int place, int kind) const { return entries_[Index(place, kind)]; }

  // In record-number order: element i is record i + 1 of the file.
  std::vector<RecordBookEntry>& Records() { return entries_; }
  const std::vector<RecordBookEntry>& Records() const { return entries_; }

 private:
  static std::size_t Index(int place, int kind);
  std::vector<RecordBookEntry> entries_;
};

// A folder's "RECORDS" as an end-of-game save last wrote it: the file's
// bytes, and once known the book a decode of them gives. The next save
// compares the file with the bytes it reads anyway; while they match it
// neither decodes the file nor encodes the whole book again, and a book
// another writer changed meanwhile is read afresh.
struct WrittenRecordBook {
  std::filesystem::path folder;
  std::vector<std::uint8_t> image;
  std::optional<RecordBook> book;
};

// The all-time book lives in the data root itself.
std::filesystem::path AllTimeRecordBookFolder(const DataFolders& folders);

// Reads "RECORDS" of `recordBookFolder`. A missing file reads as an empty
// book. On a read failure the failure is reported, `book` is left as it was
// and the result is false.
bool LoadLeagueRecords(const std::filesystem::path& recordBookFolder, RecordBook& book, Prompt& prompt);

// Writes the whole book. With no folder chosen (empty, or a bare root) it
// writes nothing and returns false; a write failure is reported, leaves the
// old file whole and returns false.
bool SaveLeagueRecords(const std::filesystem::path& recordBookFolder, const RecordBook& book, Prompt& prompt);

}  // namespace fb
