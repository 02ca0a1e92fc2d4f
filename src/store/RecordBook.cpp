/*
 * Turns the record book into the bytes of its file and back, numbers its records and names their
 * kinds. Loading reads the file's bytes and decodes them into a fresh book; saving encodes every
 * entry and replaces the file. Both directions walk an entry through RecordBookEntry::Describe, so
 * the field offsets are kept in one place. Each entry also carries the bytes it was read from, and
 * encoding lays the fields over them. FileErrors end here as a message and a false result.
 */
#include "store/RecordBook.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/RecordBookImage.h"

namespace fb {

namespace {

constexpr std::string_view kRecordBookMessageTitle = "Record Book";

// The position is the kind: index 13, "Receptions", names kinds 14 and 114. A name put in the
// middle would shift every later kind against the books already saved.
constexpr std::array<std::string_view, 63> kPlayerKindNames = {
    "Rushing Att",    "Rushing Yards",   "Rushing TDs",     "Rushing Long",   "Rushing 10+",    "Rushing FDs",
    "Fumbles",        "Fumble Rec",      "Fumble TD",       "Total Off",      "Total Ret",      "Touchdowns",
    "Kicker Pts",     "Receptions",      "Rec Yards",       "Rec Long",       "Rec TDs",        "Rec 25+",
    "Rec FDs",        "Drops",           "Catch Att",       "Receiving RAC",  "Off Mistakes",   "Passing Att",
    "Passing Comp",   "Passing Yds",     "Passing Int",     "Passing Long",   "Passing TD",     "Passing Sacks",
    "Bad Throws",     "Punt Returns",    "Punt Ret Yards",  "Fair Catches",   "Punt Ret Long",  "Punt Ret TD",
    "Kick Returns",   "Kick Ret Yards",  "Kick Ret Long",   "Kick Ret TD",    "Extra Pt Att",   "Extra Pt Made",
    "Field Goal Att", "Field Goal Made", "Field Goal Long", "Field Goal 40+", "Field Goal 50+", "Interceptions",
    "Int Ret Yards",  "Int Long",        "Int TDs",         "Tackles",        "Sacks",          "Sack Yards",
    "Stuffs",         "Stuff Yards",     "Deflections",     "Hurries",        "Safeties",       "Punts",
    "Punt Yards",     "Punts Blocked",   "Punt Long"};

struct KindName {
  int kind;
  std::string_view name;
};

// The team single-game kinds skip numbers; the gaps are kinds the book never
// fills.
constexpr std::array<KindName, 28> kTeamGameKindNames = {{{201, "Wins"},
                                                          {202, "Losses"},
                                                          {203, "Points"},
                                                          {204, "Pass Attempts"},
                                                          {205, "Pass Completions"},
                                                          {206, "Pass Interceptions"},
                                                          {207, "Pass Tds"},
                                                          {208, "Pass Sacked"},
                                                          {209, "Passing Yards"},
                                                          {210, "Rushing Attempts"},
                                                          {212, "Rushing Yards"},
                                                          {213, "Rushing Tds"},
                                                          {214, "Turnovers"},
                                                          {215, "First Downs"},
                                                          {216, "Punt Returns"},
                                                          {217, "Punt Return Yards"},
                                                          {219, "Kick Returns"},
                                                          {220, "Kick Return Yards"},
                                                          {224, "Punts"},
                                                          {225, "Punt Yards"},
                                                          {226, "Interceptions"},
                                                          {229, "Fumbles"},
                                                          {230, "Field Goal Att"},
                                                          {231, "Field Goal Made"},
                                                          {233, "Extra Point Att"},
                                                          {234, "Extra Points Made"},
                                                          {237, "Penalties"},
                                                          {238, "Penalty Yards"}}};

constexpr std::array<std::string_view, 8> kFewestOpponentKindNames = {
    "Fewest Opp Points",   "Fewest Opp Pass Att",   "Fewest Opp Pass Comp", "Fewest Opp Pass Yards",
    "Fewest Opp Rush Att", "Fewest Opp Rush Yards", "Fewest Opp Rush Tds",  "Fewest Opp First Downs"};

// Opponents' figures of a single game sit 47 kinds above the team's own.
constexpr int kOpponentKindOffset = 47;

// The steps build on each other: the "Opp" names are made from the team names, and the last block
// copies what both have filled in. Kinds no step reaches keep an empty name.
OneBased<std::string, kRecordKinds> BuildRecordNames() {
  OneBased<std::string, kRecordKinds> names;
  for (int k = 1; k <= static_cast<int>(kPlayerKindNames.size()); ++k) {
    names[k] = kPlayerKindNames[k - 1];
    names[k + 100] = kPlayerKindNames[k - 1];
  }
  for (const auto& [kind, name] : kTeamGameKindNames) names[kind] = name;
  // Starts at 203, so wins and losses get no opponent counterpart. 203 "Points" gives 250 "Opp
  // Points"; the top of the range, 243, would land on 290, just below the fewest-opponent kinds.
  // Gaps stay empty instead of becoming a bare "Opp ".
  for (int k = 203; k <= 243; ++k)
    if (!names[k].empty()) names[k + kOpponentKindOffset] = "Opp " + names[k];
  for (int i = 0; i < static_cast<int>(kFewestOpponentKindNames.size()); ++i)
    names[291 + i] = kFewestOpponentKindNames[i];
  // Has to follow the opponent loop: 350 takes its name from 250, which that loop fills.
  for (int k = 301; k <= 350; ++k) names[k] = names[k - 100];
  return names;
}

// No folder chosen, or a bare root: the book has no home and is not written.
bool HasBookFolder(const std::filesystem::path& folder) { return !folder.empty() && folder != folder.root_path(); }

}  // namespace

// Place 2 of kind 1 is record 201, right after the 200 first places. Team kinds start past the
// 1000 player records: place 2 of kind 201 is 1000 + 200 + 1 = 1201, and place 5 of kind 400 is
// the last, 2000. The number fixes where a record lies in the file, so changing the formula would
// misread existing books.
int RecordBookRecordNumber(int place, int kind) {
  if (place < 1 || place > kRecordPlaces || kind < 1 || kind > kRecordKinds)
    throw std::out_of_range("record book place or kind out of range");
  if (kind <= kPlayerRecordKinds) return (place - 1) * kPlayerRecordKinds + kind;
  return kRecordPlaces * kPlayerRecordKinds + (place - 1) * kPlayerRecordKinds + (kind - kPlayerRecordKinds);
}

// Both forms of At come through here, so a place or kind out of range throws before the vector is
// touched.
std::size_t RecordBook::Index(int place, int kind) {
  return static_cast<std::size_t>(RecordBookRecordNumber(place, kind) - 1);
}

const OneBased<std::string, kRecordKinds>& RecordNames() {
  static const auto names = BuildRecordNames();
  return names;
}

namespace {

// The entry's fields read from its stored bytes, and written over a record's
// bytes, text by text in place: the record codec's general reader and writer
// hold a text as a library string.
struct EntryReader {
  const std::uint8_t* bytes;
  void Integer(int offset, std::int16_t& value) const { value = LoadInteger(bytes + offset); }
  // Field hands over the entry's own text because this accepts a RecordBookText; the widths 10, 3
  // and 12 are deduced from the fields.
  template <std::size_t Width>
  void Text(int offset, int width, RecordBookText<Width>& text) const {
    text.assign(TextView(bytes + offset, width));
  }
};

struct EntryWriter {
  std::uint8_t* bytes;
  void Integer(int offset, std::int16_t value) const { StoreInteger(bytes + offset, value); }
  template <std::size_t Width>
  void Text(int offset, int width, const RecordBookText<Width>& text) const {
    StoreText(bytes + offset, width, text.view());
  }
};

}  // namespace

RecordBook DecodeRecordBook(std::span<const std::uint8_t> bytes) {
  RecordBook book;
  constexpr std::size_t kLength = RecordBookEntry::kLength;
  // Each entry is read where it stands: a game reads the whole book, and
  // building 2000 entries apart to move them in costs more than reading them.
  for (std::size_t i = 0; i < book.Records().size(); ++i) {
    RecordBookEntry& entry = book.Records()[i];
    // Clamping keeps a short image from being read past its end. With 45 bytes, entry 1 starts at
    // 30 and gets 15 bytes, while entry 2 starts at 45 and gets none.
    const std::size_t start = std::min(i * kLength, bytes.size());
    const std::size_t n = std::min(kLength, bytes.size() - start);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), n, entry.stored.begin());
    std::fill(entry.stored.begin() + static_cast<std::ptrdiff_t>(n), entry.stored.end(), std::uint8_t{0});
    EntryReader reader{entry.stored.data()};
    // The fields are filled from the entry's own stored bytes, already padded with zeros, so
    // Describe needs no length check of its own.
    RecordBookEntry::Describe(reader, entry);
  }
  return book;
}

// The stored bytes go first and the fields over them; the other way round, an edited field would
// be undone by its old bytes. Bytes 27 to 29 belong to no field and come from stored alone. The
// entry's stored bytes are not brought up to date, and since equality compares them too, an edited
// entry can differ from its own decoded encoding.
void EncodeRecordBookEntry(const RecordBookEntry& entry, std::span<std::uint8_t> record) {
  if (record.size() < RecordBookEntry::kLength) ThrowFieldOutsideRecord();
  std::copy(entry.stored.begin(), entry.stored.end(), record.begin());
  EntryWriter writer{record.data()};
  RecordBookEntry::Describe(writer, entry);
}

std::vector<std::uint8_t> EncodeRecordBook(const RecordBook& book) {
  std::vector<std::uint8_t> bytes(book.Records().size() * RecordBookEntry::kLength);
  for (std::size_t i = 0; i < book.Records().size(); ++i) {
    const RecordBookEntry& entry = book.Records()[i];
    EncodeRecordBookEntry(
        entry, std::span<std::uint8_t>(bytes.data() + i * RecordBookEntry::kLength, RecordBookEntry::kLength));
  }
  return bytes;
}

std::filesystem::path AllTimeRecordBookFolder(const DataFolders& folders) { return folders.root; }

bool LoadLeagueRecords(const std::filesystem::path& recordBookFolder, RecordBook& book, Prompt& prompt) {
  try {
    std::error_code ec;
    // With the error code, a failed query counts as no directory instead of throwing a filesystem
    // error that the handler below does not catch. An empty path ends here too, so loading reports
    // it where saving stays silent.
    if (!std::filesystem::is_directory(recordBookFolder, ec))
      throw FileError(recordBookFolder, "The folder of the record book does not exist");
    const auto bytes = ReadRecords(ResolveInFolder(recordBookFolder, kRecordBookFileName), RecordBookEntry::kLength, 1,
                                   kRecordBookRecords);
    // Reached only once the read has succeeded, which is what leaves the caller's book untouched
    // on a FileError.
    book = DecodeRecordBook(bytes);
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The record book could not be read.\n") + e.what(), kRecordBookMessageTitle);
    return false;
  }
}

// False alone does not tell whether the user was informed: a missing folder choice returns it
// without a message.
bool SaveLeagueRecords(const std::filesystem::path& recordBookFolder, const RecordBook& book, Prompt& prompt) {
  if (!HasBookFolder(recordBookFolder)) return false;
  try {
    // The whole image is encoded before the replacement is called, so a failure while encoding
    // cannot touch the file.
    ReplaceFileAtomically(ResolveInFolder(recordBookFolder, kRecordBookFileName), EncodeRecordBook(book));
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The record book could not be saved.\n") + e.what(), kRecordBookMessageTitle);
    return false;
  }
}

}  // namespace fb
