#include "store/LeagueLeadersFile.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

bool ReadLeagueLeaders(FolderSession& season, LeagueLeadersRecord& record) {
  try {
    // A file cut short holds no whole table: the update starts it afresh
    // rather than ranking against what the cut left.
    if (season.Length(kLeagueLeadersFileName) < static_cast<std::uintmax_t>(LeagueLeadersRecord::kLength)) {
      // Cleared where it is kept, field by field: a fresh table assigned over
      // it was built apart first, its 30,000 bytes then copied and its 682
      // names and abbreviations moved one by one, and one made afresh in its
      // place was cleared whole first, the strings' own bytes included,
      // before they were made.
      record.stored.fill(0);
      record.Marker = 0;
      for (std::string& name : record.Names) name.clear();
      for (std::string& team : record.TeamAbbreviations) team.clear();
      record.Values.fill(0);
      record.Slots.fill(0);
      record.TeamNumbers.fill(0);
      return true;
    }
    // The 30,000 bytes are read into a buffer the read fills whole, and the
    // table is decoded where it is kept: every field is read over, so it
    // comes out as a fresh decode would, without a copy of the table made
    // and moved. A failed read has not touched it.
    const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(LeagueLeadersRecord::kLength);
    season.Read(kLeagueLeadersFileName, 0, std::span<std::uint8_t>(bytes.get(), LeagueLeadersRecord::kLength));
    std::memcpy(record.stored.data(), bytes.get(), record.stored.size());
    RecordReader reader(record.stored);
    LeagueLeadersRecord::Describe(reader, record);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

void StageLeagueLeaders(FolderSession& season, const LeagueLeadersRecord& record) {
  season.Write(kLeagueLeadersFileName, 0, EncodeRecord(record));
}

}  // namespace fb
