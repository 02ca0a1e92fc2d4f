#pragma once
// A finished game held against a record book: the team and individual
// single-game records and the season records of both sides. Playoff games
// leave the book alone.

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "store/RecordBook.h"

namespace fb {

class FolderSession;
class Game;
struct GameEnvironment;

// Records of a book by their index in `RecordBook::Records()` (the record
// number less one).
using RecordSet = std::bitset<kRecordBookRecords>;

// Calls `each` with the index of every record of `records`, in order: a game
// changes a few dozen of the 2000, and the set is walked by the records it
// holds.
template <class Each>
void ForEachRecord(const RecordSet& records, Each each) {
#if defined(__GLIBCXX__)
  // The library keeps a set as its words, record 0 in the lowest bit of the
  // first: a few hundred records a save are found a word at a time, where a
  // search from each to the next would start over from its word.
  using Word = unsigned long;
  constexpr std::size_t kWordBits = std::numeric_limits<Word>::digits;
  const auto words = std::bit_cast<std::array<Word, (kRecordBookRecords + kWordBits - 1) / kWordBits>>(records);
  for (std::size_t w = 0; w < words.size(); ++w)
    for (Word bits = words[w]; bits != 0; bits &= bits - 1)
      each(w * kWordBits + static_cast<std::size_t>(std::countr_zero(bits)));
#else
  for (std::size_t index = 0; index < records.size(); ++index)
    if (records.test(index)) each(index);
#endif
}

// Updates `book` in memory; `dateText` is "mm-dd-yyyy". The game's figures
// are not changed (the kick-return limits apply to the comparison only).
// Adds to `changed` every record it wrote or moved: a game changes a few
// dozen of the 2000, so a save need not look at the rest.
void UpdateRecordBook(const Game& game, const GameEnvironment& env, RecordBook& book, std::string_view dateText,
                      RecordSet* changed = nullptr);

// The same in two halves: what the game offers a book (its figures and who
// would hold them), worked out from the game alone, and that offer held
// against a book. One offer updates the season's book and the all-time book
// alike, and the thread that played the game can make it while the books
// wait for the games before it.
struct RecordBookOffer;
struct RecordBookOfferDeleter {
  void operator()(RecordBookOffer* offer) const;
};
using RecordBookOfferPtr = std::unique_ptr<RecordBookOffer, RecordBookOfferDeleter>;
RecordBookOfferPtr OfferToRecordBook(const Game& game, const GameEnvironment& env, std::string_view dateText);
// `asStored` takes the records of `changed` whose entry is as a decode of
// its stored bytes gives it, and whose stored bytes are what it encodes to:
// an entry the book held before, moved as it was, or one written afresh
// whose texts fit their fields.
void UpdateRecordBook(const RecordBookOffer& offer, RecordBook& book, RecordSet* changed = nullptr,
                      RecordSet* asStored = nullptr);

// Writes the records of `records` into `image`, the file of the book whose
// other records stand in it as they are. Read back, each is then as a fresh
// decode of `image` gives it, and so is `book`. The entries of `asStored`
// are known to be as a decode of their stored bytes gives them, and their
// stored bytes are what they encode to (as `UpdateRecordBook` marks them).
enum class BookReadBack { No, Yes };
void EncodeRecordBookRecords(RecordBook& book, const RecordSet& records, std::span<std::uint8_t> image,
                             BookReadBack readBack, const RecordSet* asStored = nullptr);

enum class RecordSpan { SingleGame, Season };

// Puts `entry` into the five places of `kind` and orders them again, best
// first. It replaces place 5, except that a season entry replaces the last of
// places 1..4 holding the same holder, team and season (its date text read
// as a number), so a holder keeps one entry per season that grows with it.
// Whether the figure qualifies is the caller's test.
void InsertRecordBookEntry(RecordBook& book, int kind, RecordSpan span, const RecordBookEntry& entry);

// "RECORDS" of the folder the session is on, as `LoadLeagueRecords` reads
// it, staged changes included; false (and `book` untouched) when the file
// cannot be read.
bool ReadRecordBook(FolderSession& folder, RecordBook& book);
// The same file's first records as bytes, zeros past its end.
bool ReadRecordBookImage(FolderSession& folder, std::vector<std::uint8_t>& image);
// Replaces "RECORDS" whole.
void StageRecordBook(FolderSession& folder, const RecordBook& book);

}  // namespace fb
