#include "store/LeagueLeadersFile.h"

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

bool ReadLeagueLeaders(FolderSession& season, LeagueLeadersRecord& record) {
  try {
    // A file cut short holds no whole table: the update starts it afresh
    // rather than ranking against what the cut left.
    if (season.Length(kLeagueLeadersFileName) < static_cast<std::uintmax_t>(LeagueLeadersRecord::kLength)) {
      record = LeagueLeadersRecord{};
      return true;
    }
    std::array<std::uint8_t, LeagueLeadersRecord::kLength> bytes{};
    season.Read(kLeagueLeadersFileName, 0, bytes);
    record = DecodeRecord<LeagueLeadersRecord>(bytes);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

void StageLeagueLeaders(FolderSession& season, const LeagueLeadersRecord& record) {
  season.Write(kLeagueLeadersFileName, 0, EncodeRecord(record));
}

}  // namespace fb
