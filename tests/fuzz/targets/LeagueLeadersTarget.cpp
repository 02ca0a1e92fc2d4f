// "FbLeaders" from outside: a readable file always gives a table, unmarked
// when the file is too short to hold one; a whole record reads and writes
// back byte for byte, the bytes after it stay, and every category sorts into
// descending order whatever the file put in it.

#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "postgame/LeagueLeaders.h"
#include "store/LeagueLeadersFile.h"

namespace fb::fuzz::league_leaders {
namespace {

constexpr const char* kName = "leagueleaders";
constexpr std::size_t kRecordLength = LeagueLeadersRecord::kLength;

std::size_t At(int category, int place) {
  return static_cast<std::size_t>(LeagueLeadersRecord::Element(category, place));
}

void Run(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / std::string(kLeagueLeadersFileName), input);
  // The table is large; one serves every input, as the program's one does.
  static const auto table = std::make_unique<LeagueLeadersRecord>();
  {
    // A scratch folder needs no sync.
    DeferredSyncScope noSync(DeferredSyncScope::AtEnd::NoSync);
    FolderSession season(folder.Path());
    if (!ReadLeagueLeaders(season, *table)) Fail(kName, "a plain file could not be read");
    const auto encoded = EncodeRecord(*table);
    if (input.size() < kRecordLength) {
      if (table->Marker == kLeagueLeadersMarker) Fail(kName, "a short file gave a marked table");
      for (const auto& name : table->Names)
        if (!name.empty()) Fail(kName, "a short file left a name in the table");
    } else if (!std::equal(encoded.begin(), encoded.end(), input.begin())) {
      Fail(kName, "record 1 did not write back byte for byte");
    }
    StageLeagueLeaders(season, *table);
    season.Commit();
  }
  const Bytes written = ReadFileBytes(folder.Path() / std::string(kLeagueLeadersFileName));
  if (written.size() != std::max(input.size(), kRecordLength)) Fail(kName, "staging changed the file's length");
  if (input.size() > kRecordLength &&
      !std::equal(input.begin() + static_cast<std::ptrdiff_t>(kRecordLength), input.end(),
                  written.begin() + static_cast<std::ptrdiff_t>(kRecordLength)))
    Fail(kName, "staging changed the bytes after record 1");

  for (int c = 0; c < kLeaderCategorySlots; ++c) {
    SortLeaderCategory(*table, c);
    for (int p = 2; p <= kLeaderPlaces; ++p)
      if (table->Values[At(c, p - 1)] < table->Values[At(c, p)]) Fail(kName, "a category sorted out of order");
  }
}

std::vector<Bytes> Seeds(const SeedSource&) {
  auto table = std::make_unique<LeagueLeadersRecord>();
  table->Marker = kLeagueLeadersMarker;
  for (int c = 0; c < kLeaderCategorySlots; ++c)
    for (int p = 1; p <= kLeaderPlaces; ++p) table->TeamAbbreviations[At(c, p)] = "0";
  table->Names[At(0, 1)] = "Bo Runner";
  table->TeamAbbreviations[At(0, 1)] = "AAA";
  table->Values[At(0, 1)] = 1204;
  table->Slots[At(0, 1)] = 22;
  table->TeamNumbers[At(0, 1)] = 7;
  table->Names[At(5, 2)] = "Lee Thrower";
  table->Values[At(5, 2)] = 987;
  const auto record = EncodeRecord(*table);
  Bytes plain(record.begin(), record.end());
  Bytes longer = plain;
  longer.resize(kRecordLength + 100, 0x5A);
  return {plain, longer, Bytes(plain.begin(), plain.begin() + 11254)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::league_leaders
