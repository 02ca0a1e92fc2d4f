#pragma once
// The record book: the five best performances of up to 400 kinds of record.
// Each league keeps its own book in its season folder; all leagues share the
// all-time book in the data root. Both are the file "RECORDS".

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

struct RecordBookEntry {
  static constexpr int kLength = 30;
  static constexpr int kBytesUsed = 27;

  // Given, so that a book's 2000 entries are made member by member: made
  // without a constructor of their own, each was first cleared whole, its
  // 128 bytes with a string instruction whose start cost more than the
  // stores it made, and a blank book is made on a league's first game.
  constexpr RecordBookEntry() {}
  // Every field given, the holder's name moved in.
  RecordBookEntry(const std::array<std::uint8_t, kLength>& bytes, std::int16_t value, std::string&& holder,
                  const std::string& team, const std::string& date)
      : stored(bytes), RecordValue(value), RecordHolder(std::move(holder)), RecordTeam(team), RecordDate(date) {}

  std::array<std::uint8_t, kLength> stored{};

  std::int16_t RecordValue = 0;
  std::string RecordHolder;  // player kinds: short name; team kinds: first 10 characters of the city
  std::string RecordTeam;
  std::string RecordDate;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Integer(0, r.RecordValue);
    io.Text(2, 10, r.RecordHolder);
    io.Text(12, 3, r.RecordTeam);
    io.Text(15, 12, r.RecordDate);
  }

  bool operator==(const RecordBookEntry&) const = default;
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
