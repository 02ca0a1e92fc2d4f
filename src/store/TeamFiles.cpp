/*
 * Moves a team's records between the files of a season folder and their structs. A team number,
 * with a slot for per-player files, becomes a record number counted from 1, then a byte offset; a
 * FolderSession reads or writes the bytes there, and the record's own Describe maps them to
 * fields. The Encode functions make bytes with their file name and offset without touching a
 * folder, for StageEncoded to hand to a session later, and the LookAt functions fetch raw bytes
 * for the Decode functions to take apart. Functions given a session leave the commit to the
 * caller; those given a folder path open a session of their own and, when writing, commit it.
 */
#include "store/TeamFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace fb {

namespace {

// Returns the number it was given, so the test can sit inside the expression that works out a
// record number. Without it team 0 would lead to record 0 and a negative position wrapped to a
// huge offset.
int CheckedTeam(int teamNumber) {
  if (teamNumber < kFirstTeamNumber || teamNumber > kLastTeamNumber)
    throw std::out_of_range("team number " + std::to_string(teamNumber) + " outside 1..193");
  return teamNumber;
}

// Slots past 75 have to be refused, since a large enough one would land in the next team's block:
// at 100 records a team, slot 101 of team 1 would be slot 1 of team 2.
int CheckedSlot(int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot)
    throw std::out_of_range("player slot " + std::to_string(slot) + " outside 1..75");
  return slot;
}

// Record numbers start at 1, so record 3 of a 200-byte file begins at byte 400. Both factors are
// widened before the multiplication, so the product is not limited to the range of int.
std::uint64_t Offset(int recordLength, int recordNumber) {
  return static_cast<std::uint64_t>(recordNumber - 1) * static_cast<std::uint64_t>(recordLength);
}

// The fields of `record` read from its stored bytes. Flattened, so that the
// reader lives in registers and its bounds tests, over a record of a known
// length, are settled while compiling.
template <class R>
[[gnu::flatten]] void ReadFields(R& record) {
  // A static member of a template is instantiated only where something uses it; taking its address
  // here is that use, for each record type read.
  static_cast<void>(&RecordRegistration<R>::registered);
  RecordReader reader(record.stored);
  // The same Describe serves the reader here and the writer in AppendEncoded, so a field's place
  // is stated once for both directions.
  R::Describe(reader, record);
}

// As DecodeRecord of the bytes read, read straight into the record's stored
// bytes (the read fills every byte, those past the file's end as zeros).
template <class R>
R ReadOne(FolderSession& folder, std::string_view fileName, int recordNumber) {
  R record{};
  folder.Read(fileName, Offset(R::kLength, recordNumber), record.stored);
  ReadFields(record);
  return record;
}

// As EncodeRecord, appended to `out`: the record's stored bytes go there once
// and its fields are written over them, with no record-sized copy between.
// Flattened for the reason Put in PlayerRecords.cpp is: the writer's output
// pointer stays in a register instead of being loaded again at each field.
template <class R>
[[gnu::flatten]] void AppendEncoded(std::vector<std::uint8_t>& out, const R& record) {
  static_cast<void>(&RecordRegistration<R>::registered);
  // Kept as an index and not a pointer, because the insert below may move the buffer. For the same
  // reason the writer is made after the insert.
  const std::size_t at = out.size();
  // Laying down the stored bytes first means that any byte no field covers goes back to the file
  // as it was read.
  out.insert(out.end(), record.stored.begin(), record.stored.end());
  BasicRecordWriter<R::kLength> writer(std::span<std::uint8_t>(out).subspan(at).template first<R::kLength>());
  R::Describe(writer, record);
}

// As DecodeRecord, read over `record` in place: every member of the records
// read this way (the per-slot tables of a team) is a field its layout reads
// whole, so nothing of what it held before is left.
// The bytes are the record's whole length, copied at that length known while
// compiling: a length known only at run time took a string instruction
// whose start-up costs more than the copy.
template <class R>
void DecodeOver(std::span<const std::uint8_t, R::kLength> bytes, R& record) {
  // The stored bytes have to be replaced first, as the fields are then read out of them and not
  // from `bytes`.
  std::memcpy(record.stored.data(), bytes.data(), R::kLength);
  ReadFields(record);
}

// Reserving the record's length up front lets the append fill the buffer in one allocation.
template <class R>
EncodedRecord EncodeOne(std::string_view fileName, int recordNumber, const R& record) {
  EncodedRecord encoded{fileName, Offset(R::kLength, recordNumber), {}};
  encoded.bytes.reserve(R::kLength);
  AppendEncoded(encoded.bytes, record);
  return encoded;
}

// Joins the record to the last entry if it begins at the very byte where that entry ends, in the
// same file; otherwise it opens a new entry. Slots 4, 5 and 7 added in turn give two entries, one
// holding 4 and 5. Since just the last entry is compared, mixing two files or adding slots
// downwards yields more entries, though the bytes and offsets stay right.
template <class R>
void AddSlotRecord(std::vector<EncodedRecord>& records, std::string_view fileName, int recordNumber, int slot,
                   const R& record) {
  const std::uint64_t offset = Offset(R::kLength, recordNumber);
  if (records.empty() || records.back().fileName != fileName ||
      records.back().offset + records.back().bytes.size() != offset) {
    EncodedRecord& run = records.emplace_back(EncodedRecord{fileName, offset, {}});
    // Room for this slot and all that can follow it in the team, 72 records when the run starts at
    // slot 4, so that extending the run does not move its bytes.
    run.bytes.reserve(static_cast<std::size_t>(R::kLength) * static_cast<std::size_t>(kMaxPlayerSlot - slot + 1));
  }
  AppendEncoded(records.back().bytes, record);
}

// Hands the encoded bytes to the session and stops there; committing is left to whoever owns the
// session.
template <class R>
void WriteOne(FolderSession& folder, std::string_view fileName, int recordNumber, const R& record) {
  folder.Write(fileName, Offset(R::kLength, recordNumber), EncodeRecord(record));
}

// Covers the 75 slots alone, not the unused records that separate one team's block from the next.
template <class R>
constexpr std::size_t kSlotsBytes = static_cast<std::size_t>(R::kLength) * kMaxPlayerSlot;

// Expects exactly kSlotsBytes<R> bytes. Cutting a span does not test its length, so callers ask
// for that many or check the count beforehand. Slot 1 sits at byte 0 of the span.
template <class R>
void DecodeSlots(std::span<const std::uint8_t> all, PlayerSlotTable<R>& records) {
  for (std::size_t slot = 1; slot <= kMaxPlayerSlot; ++slot)
    DecodeOver(all.subspan((slot - 1) * R::kLength).template first<R::kLength>(), records[slot]);
}

// Slots 1..75 of a team lie one after another from `firstRecord`.
template <class R>
PlayerSlotTable<R> ReadSlots(FolderSession& folder, std::string_view fileName, int firstRecord) {
  const auto bytes = folder.Read(fileName, Offset(R::kLength, firstRecord), kSlotsBytes<R>);
  PlayerSlotTable<R> records{};
  DecodeSlots(std::span<const std::uint8_t>(bytes), records);
  return records;
}

// Fetches a team's slots undecoded, so a caller can look at the bytes before paying for a decode.
// The returned span owns nothing: whatever holds its bytes has to outlive its use. `room` is the
// buffer the caller lends to the read.
template <class R>
std::span<const std::uint8_t> LookAtSlots(FolderSession& folder, std::string_view fileName, int firstRecord,
                                          std::vector<std::uint8_t>& room) {
  return folder.ReadForLook(fileName, Offset(R::kLength, firstRecord), kSlotsBytes<R>, room);
}

// Bytes handed in from outside may have any length, and DecodeSlots would cut past the end of a
// short span, so another length throws before anything is decoded.
template <class R>
PlayerSlotTable<R> DecodedSlots(std::span<const std::uint8_t> all) {
  if (all.size() != kSlotsBytes<R>) throw std::invalid_argument("a team's table decoded from bytes of another length");
  PlayerSlotTable<R> records{};
  DecodeSlots(all, records);
  return records;
}

// The session lives for this one read and has nothing to commit.
template <class R>
R ReadOneRecord(const fs::path& folder, std::string_view fileName, int recordNumber) {
  FolderSession session(folder);
  return ReadOne<R>(session, fileName, recordNumber);
}

template <class R>
void WriteOneRecord(const fs::path& folder, std::string_view fileName, int recordNumber, const R& record) {
  FolderSession session(folder);
  WriteOne(session, fileName, recordNumber, record);
  // The session ends with this function, so the commit has to happen here; no caller can reach the
  // session to do it.
  session.Commit();
}

// Any value other than kOffense selects the defence file.
std::string_view ScoutingFileName(ScoutingSide side) {
  return side == ScoutingSide::kOffense ? kScoutOffenseFileName : kScoutDefenseFileName;
}

}  // namespace

// Each team has a block of 100 records, of which the first 75 are used: team 1 slot 1 is record 1,
// team 2 slot 1 is record 101, and team 193 slot 75 is record 19275.
int GameDataRecordNumber(int teamNumber, int slot) { return CheckedTeam(teamNumber) * 100 + CheckedSlot(slot) - 100; }

// The blocks here are 192 records long, so team 2 slot 3 is record 384 + 3 - 192 = 195. The
// nickname and alternate-reality files share this numbering, which must not be mixed with that of
// the game data.
int PlayerByTeamRecordNumber(int teamNumber, int slot) {
  return CheckedTeam(teamNumber) * 192 + CheckedSlot(slot) - 192;
}

// Leaves the record whole, so it can be staged again or compared afterwards.
void StageEncoded(FolderSession& folder, const EncodedRecord& record) {
  folder.Write(record.fileName, record.offset, record.bytes);
}
// Gives the byte buffer away instead of copying it; the caller should not count on the record's
// bytes after this.
void StageEncoded(FolderSession& folder, EncodedRecord&& record) {
  folder.Write(record.fileName, record.offset, std::move(record.bytes));
}
// Like the other Encode functions, needs no session, so records can be prepared before a folder is
// opened. A bad team number throws here, not when the record is staged.
EncodedRecord EncodeTeamRecord(int teamNumber, const TeamRecord& record) {
  return EncodeOne(kTeamsFileName, CheckedTeam(teamNumber), record);
}
EncodedRecord EncodeTeamMiscRecord(int teamNumber, const TeamMiscRecord& record) {
  return EncodeOne(kTeamMiscFileName, CheckedTeam(teamNumber), record);
}
EncodedRecord EncodeCoachRecord(int teamNumber, const CoachRecord& record) {
  return EncodeOne(kCoachesFileName, CheckedTeam(teamNumber), record);
}
EncodedRecord EncodeGamePlan(int teamNumber, const TeamGamePlan& plan) {
  return EncodeOne(kGamePlanFileName, CheckedTeam(teamNumber), plan);
}
EncodedRecord EncodeNickname(int teamNumber, int slot, const NicknameRecord& record) {
  return EncodeOne(kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, slot), record);
}
EncodedRecord EncodeAlternateReality(int teamNumber, int slot, const AlternateRealityRecord& record) {
  return EncodeOne(kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, slot), record);
}
// Add the slots in rising order and without mixing in another file's records, so that neighbours
// merge into one write.
void AddNickname(std::vector<EncodedRecord>& records, int teamNumber, int slot, const NicknameRecord& record) {
  AddSlotRecord(records, kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, slot), slot, record);
}
void AddAlternateReality(std::vector<EncodedRecord>& records, int teamNumber, int slot,
                         const AlternateRealityRecord& record) {
  AddSlotRecord(records, kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, slot), slot, record);
}

TeamRecord ReadTeamRecord(FolderSession& folder, int teamNumber) {
  return ReadOne<TeamRecord>(folder, kTeamsFileName, CheckedTeam(teamNumber));
}
void WriteTeamRecord(FolderSession& folder, int teamNumber, const TeamRecord& record) {
  WriteOne(folder, kTeamsFileName, CheckedTeam(teamNumber), record);
}
TeamMiscRecord ReadTeamMiscRecord(FolderSession& folder, int teamNumber) {
  return ReadOne<TeamMiscRecord>(folder, kTeamMiscFileName, CheckedTeam(teamNumber));
}
void WriteTeamMiscRecord(FolderSession& folder, int teamNumber, const TeamMiscRecord& record) {
  WriteOne(folder, kTeamMiscFileName, CheckedTeam(teamNumber), record);
}
CoachRecord ReadCoachRecord(FolderSession& folder, int teamNumber) {
  return ReadOne<CoachRecord>(folder, kCoachesFileName, CheckedTeam(teamNumber));
}
void WriteCoachRecord(FolderSession& folder, int teamNumber, const CoachRecord& record) {
  WriteOne(folder, kCoachesFileName, CheckedTeam(teamNumber), record);
}
TeamGamePlan ReadGamePlan(FolderSession& folder, int teamNumber) {
  return ReadOne<TeamGamePlan>(folder, kGamePlanFileName, CheckedTeam(teamNumber));
}
// Reads over the caller's plan without clearing it first. The value-returning overload starts from
// an empty plan, whereas here a member that Describe does not read would keep its earlier value.
void ReadGamePlan(FolderSession& folder, int teamNumber, TeamGamePlan& plan) {
  folder.Read(kGamePlanFileName, Offset(TeamGamePlan::kLength, CheckedTeam(teamNumber)), plan.stored);
  ReadFields(plan);
}
void WriteGamePlan(FolderSession& folder, int teamNumber, const TeamGamePlan& plan) {
  WriteOne(folder, kGamePlanFileName, CheckedTeam(teamNumber), plan);
}
// Only the entries come from the file; the log's stored bytes are not filled by this read.
ScoutingLog ReadScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber) {
  ScoutingLog log;
  ReadScoutingLog(folder, side, teamNumber, log);
  return log;
}
void ReadScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber, ScoutingLog& log) {
  // The log's one field spans the whole record: the bytes are its entries,
  // read straight there. Its stored bytes are left as they are, as every
  // one of them is written over from the entries when the log is encoded.
  static_assert(ScoutingLog::kLength == ScoutingLog::kBytesUsed);
  folder.Read(ScoutingFileName(side), Offset(ScoutingLog::kLength, CheckedTeam(teamNumber)), log.entries);
}
EncodedRecord EncodeScoutingLog(ScoutingSide side, int teamNumber, const ScoutingLog& log) {
  // The entries are the record's bytes, as the read above takes them.
  return EncodedRecord{ScoutingFileName(side), Offset(ScoutingLog::kLength, CheckedTeam(teamNumber)),
                       std::vector<std::uint8_t>(log.entries.begin(), log.entries.end())};
}
// The encoded log is a temporary, so staging it picks the overload that moves the bytes.
void WriteScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber, const ScoutingLog& log) {
  StageEncoded(folder, EncodeScoutingLog(side, teamNumber, log));
}

PlayerSlotTable<PlayerGameDataRecord> ReadTeamGameData(FolderSession& folder, int teamNumber) {
  PlayerSlotTable<PlayerGameDataRecord> records{};
  ReadTeamGameData(folder, teamNumber, records);
  return records;
}
// One read fetches all 75 slots, which works because they are consecutive from slot 1's record.
// The table is not touched until the read has returned, so a read that throws leaves its old
// contents.
void ReadTeamGameData(FolderSession& folder, int teamNumber, PlayerSlotTable<PlayerGameDataRecord>& records) {
  constexpr std::size_t kLength = PlayerGameDataRecord::kLength;
  // The read fills every byte, those past the file's end as zeros: the
  // buffer is not zeroed first.
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kLength * kMaxPlayerSlot);
  const std::span<std::uint8_t> all(bytes.get(), kLength * kMaxPlayerSlot);
  folder.Read(kGameDataFileName, Offset(PlayerGameDataRecord::kLength, GameDataRecordNumber(teamNumber, 1)), all);
  for (std::size_t slot = 1; slot <= kMaxPlayerSlot; ++slot)
    DecodeOver(all.subspan((slot - 1) * kLength).template first<kLength>(), records[slot]);
}
PlayerSlotTable<NicknameRecord> ReadTeamNicknames(FolderSession& folder, int teamNumber) {
  return ReadSlots<NicknameRecord>(folder, kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, 1));
}
PlayerSlotTable<AlternateRealityRecord> ReadTeamAlternateReality(FolderSession& folder, int teamNumber) {
  return ReadSlots<AlternateRealityRecord>(folder, kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, 1));
}
// The undecoded counterpart of ReadScoutingLog; DecodeScoutingLog takes the same bytes.
std::span<const std::uint8_t> LookAtScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber,
                                                std::vector<std::uint8_t>& room) {
  return folder.ReadForLook(ScoutingFileName(side), Offset(ScoutingLog::kLength, CheckedTeam(teamNumber)),
                            ScoutingLog::kLength, room);
}
// The test protects the copy, which would run past the fixed array if given too many bytes and
// leave old entries at the end if given too few.
void DecodeScoutingLog(std::span<const std::uint8_t> bytes, ScoutingLog& log) {
  // As the read above, straight into the entries.
  if (bytes.size() != log.entries.size()) throw std::invalid_argument("a scouting log decoded from bytes of another length");
  std::copy(bytes.begin(), bytes.end(), log.entries.begin());
}
std::span<const std::uint8_t> LookAtTeamGameData(FolderSession& folder, int teamNumber,
                                                 std::vector<std::uint8_t>& room) {
  return LookAtSlots<PlayerGameDataRecord>(folder, kGameDataFileName, GameDataRecordNumber(teamNumber, 1), room);
}
// Fills a table the caller already has. The length is tested before the first slot is decoded, so
// a throw leaves the table as it was.
void DecodeTeamGameData(std::span<const std::uint8_t> bytes, PlayerSlotTable<PlayerGameDataRecord>& records) {
  if (bytes.size() != kSlotsBytes<PlayerGameDataRecord>)
    throw std::invalid_argument("a team's game data decoded from bytes of another length");
  DecodeSlots(bytes, records);
}
std::span<const std::uint8_t> LookAtTeamNicknames(FolderSession& folder, int teamNumber,
                                                  std::vector<std::uint8_t>& room) {
  return LookAtSlots<NicknameRecord>(folder, kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, 1), room);
}
// Throws through DecodedSlots if the bytes are not exactly 75 nickname records long, so pass the
// whole span LookAtTeamNicknames returned.
PlayerSlotTable<NicknameRecord> DecodeTeamNicknames(std::span<const std::uint8_t> bytes) {
  return DecodedSlots<NicknameRecord>(bytes);
}
std::span<const std::uint8_t> LookAtTeamAlternateReality(FolderSession& folder, int teamNumber,
                                                         std::vector<std::uint8_t>& room) {
  return LookAtSlots<AlternateRealityRecord>(folder, kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, 1),
                                             room);
}
PlayerSlotTable<AlternateRealityRecord> DecodeTeamAlternateReality(std::span<const std::uint8_t> bytes) {
  return DecodedSlots<AlternateRealityRecord>(bytes);
}

void WritePlayerGameData(FolderSession& folder, int teamNumber, int slot, const PlayerGameDataRecord& record) {
  WriteOne(folder, kGameDataFileName, GameDataRecordNumber(teamNumber, slot), record);
}
// Packs the 75 slots into one entry placed at slot 1's offset, which for team 2 is that of record
// 101. Empty slots are written too, while records 76 to 100 of the block are left alone. The space
// reserved covers the whole table, so the appends do not move the buffer.
EncodedRecord EncodeTeamGameData(int teamNumber, const PlayerSlotTable<PlayerGameDataRecord>& records) {
  constexpr std::size_t kLength = PlayerGameDataRecord::kLength;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kLength * kMaxPlayerSlot);
  for (std::size_t slot = 1; slot <= kMaxPlayerSlot; ++slot) AppendEncoded(bytes, records[slot]);
  return EncodedRecord{kGameDataFileName,
                       Offset(PlayerGameDataRecord::kLength, GameDataRecordNumber(teamNumber, 1)), std::move(bytes)};
}
void WriteTeamGameData(FolderSession& folder, int teamNumber, const PlayerSlotTable<PlayerGameDataRecord>& records) {
  StageEncoded(folder, EncodeTeamGameData(teamNumber, records));
}
void WriteNickname(FolderSession& folder, int teamNumber, int slot, const NicknameRecord& record) {
  WriteOne(folder, kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, slot), record);
}
void WriteAlternateReality(FolderSession& folder, int teamNumber, int slot, const AlternateRealityRecord& record) {
  WriteOne(folder, kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, slot), record);
}

// The team number is checked while the arguments are worked out, so a bad one throws before the
// folder is opened.
TeamRecord ReadTeamRecord(const fs::path& seasonFolder, int teamNumber) {
  return ReadOneRecord<TeamRecord>(seasonFolder, kTeamsFileName, CheckedTeam(teamNumber));
}
// Each call opens and commits its own session. To put several records into one commit, use the
// overloads that take a session.
void WriteTeamRecord(const fs::path& seasonFolder, int teamNumber, const TeamRecord& record) {
  WriteOneRecord(seasonFolder, kTeamsFileName, CheckedTeam(teamNumber), record);
}

TeamMiscRecord ReadTeamMiscRecord(const fs::path& seasonFolder, int teamNumber) {
  return ReadOneRecord<TeamMiscRecord>(seasonFolder, kTeamMiscFileName, CheckedTeam(teamNumber));
}
// This commit is separate from that of WriteTeamRecord, so a failure between the two calls can
// leave one file updated and the other not.
void WriteTeamMiscRecord(const fs::path& seasonFolder, int teamNumber, const TeamMiscRecord& record) {
  WriteOneRecord(seasonFolder, kTeamMiscFileName, CheckedTeam(teamNumber), record);
}

}  // namespace fb
