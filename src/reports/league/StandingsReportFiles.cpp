/*
 * Turns the fixed-length records and the name list of a season folder into tables and vectors that
 * reports can index. Team-slot files go through ReadSlotRecords, which gives one element per slot;
 * results and schedules are read whole and cut up by DecodeAt, which tolerates a file ending
 * inside a record. No state is kept between calls, so each call reads its file again.
 * ReadTeamGameResults is a filter over ReadReportGameResults and differs from it in turning a
 * FileError into an empty list.
 */
#include "reports/league/StandingsReportFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::string_view kCityFileName = "CITY";
constexpr std::string_view kDivisionFileName = "DIVISION";
// Eighteen short quoted names; anything far longer is not a division list.
constexpr std::uintmax_t kMaxDivisionFileLength = std::uintmax_t{1} << 20;
// A game number is an Integer, so a results file holds at most two records
// for each of 32767 games, and a last record cut short.
constexpr std::uintmax_t kMaxResultsFileLength = (std::uintmax_t{2} * 32767 + 1) * GameResultRecord::kLength;

// The names the season load gives a league whose division file lacks them.
constexpr std::array<std::string_view, 6> kDefaultDivisionNames = {"East", "Central", "West",
                                                                   "East", "Central", "West"};

// The vector has one element more than there are slots, so a slot number is its own index: slot 1
// is decoded from offset 0 into element 1. ReadRecords must return the bytes of all kTeamSlotCount
// slots, because subspan does not check its range.
template <class R>
std::vector<R> ReadSlotRecords(const fs::path& folder, std::string_view name) {
  const auto bytes = ReadRecords(ResolveInFolder(folder, name), R::kLength, 1, kTeamSlotCount);
  const std::span<const std::uint8_t> all(bytes);
  std::vector<R> records(kTeamSlotCount + 1);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    const auto offset = static_cast<std::size_t>(t - 1) * R::kLength;
    records[static_cast<std::size_t>(t)] = DecodeRecord<R>(all.subspan(offset, R::kLength));
  }
  return records;
}

// `index` counts from 0. With 40-byte records and 100 bytes, index 2 decodes the 20 bytes left and
// index 3 decodes an empty span, so callers may ask past the end without reading outside the
// buffer.
template <class R>
R DecodeAt(std::span<const std::uint8_t> bytes, std::size_t index) {
  const std::size_t offset = index * R::kLength;
  if (offset >= bytes.size()) return DecodeRecord<R>({});
  return DecodeRecord<R>(bytes.subspan(offset, std::min<std::size_t>(R::kLength, bytes.size() - offset)));
}

}  // namespace

TeamCityTable ReadReportTeamCities(const fs::path& folder) {
  const auto records = ReadSlotRecords<CityRecord>(folder, kCityFileName);
  TeamCityTable cities;
  for (int t = 1; t <= kTeamSlotCount; ++t) cities[t] = records[static_cast<std::size_t>(t)].City;
  return cities;
}

// The defaults go in first and the file's items then replace them by position. A file with four
// items therefore leaves divisions 5 and 6 as "Central" and "West", and items beyond
// kDivisionCount are ignored.
DivisionNameTable ReadReportDivisionNames(const fs::path& folder) {
  DivisionNameTable names;
  for (std::size_t d = 0; d < kDefaultDivisionNames.size(); ++d)
    names[static_cast<int>(d) + 1] = std::string(kDefaultDivisionNames[d]);
  const auto bytes = ReadWholeFile(ResolveInFolder(folder, kDivisionFileName), kMaxDivisionFileLength);
  if (!bytes) return names;
  const std::string text(bytes->begin(), bytes->end());
  const std::vector<std::string> items = ParseDivisionItems(text);
  for (std::size_t k = 0; k < items.size() && k < static_cast<std::size_t>(kDivisionCount); ++k)
    names[static_cast<int>(k) + 1] = items[k];
  return names;
}

std::vector<TeamRecord> ReadReportTeamRecords(const fs::path& folder) {
  return ReadSlotRecords<TeamRecord>(folder, kTeamsFileName);
}

std::vector<TeamMiscRecord> ReadReportTeamMiscRecords(const fs::path& folder) {
  return ReadSlotRecords<TeamMiscRecord>(folder, kTeamMiscFileName);
}

std::vector<GameResultRecord> ReadReportGameResults(const fs::path& folder, double partialRecordRounding) {
  std::vector<GameResultRecord> records;
  const auto bytes = ReadWholeFile(ResolveInFolder(folder, kGameResultsFileName), kMaxResultsFileLength);
  if (!bytes) return records;
  // The caller's rounding decides whether a cut-short last record counts. With 0.5, 100 bytes give
  // 2.5 + 0.5 = 3 records, the last one partial, while 90 bytes give 2.75, cut to 2, and the tail
  // is dropped.
  const auto count =
      static_cast<std::size_t>(static_cast<double>(bytes->size()) / GameResultRecord::kLength + partialRecordRounding);
  records.reserve(count);
  for (std::size_t k = 0; k < count; ++k) records.push_back(DecodeAt<GameResultRecord>(*bytes, k));
  return records;
}

std::vector<TeamGameResult> ReadTeamGameResults(const fs::path& folder, int teamNumber) {
  std::vector<TeamGameResult> games;
  if (teamNumber < 1 || teamNumber > kTeamSlotCount) return games;
  std::vector<GameResultRecord> records;
  try {
    records = ReadReportGameResults(folder, 0.5);
  } catch (const FileError&) {
    return games;
  }
  // The game number comes from the position in the whole file, so records of other teams must be
  // counted too: indexes 6 and 7 both give game 4.
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (records[k].TeamNumber != teamNumber) continue;
    // The visitor's and the home team's records of a game stand side by side.
    games.push_back({records[k], static_cast<int>(k / 2 + 1)});
  }
  return games;
}

std::vector<ScheduledPairing> ReadReportSchedule(const fs::path& folder) {
  const fs::path path = ResolveInFolder(folder, kScheduleFileName);
  const auto bytes = ReadWholeFile(path, kMaxScheduleFileLength).value_or(std::vector<std::uint8_t>{});
  std::vector<ScheduledPairing> games;
  if (bytes.empty()) return games;
  // Reads the marker as if the file were in the current layout. Record 1 may lie past the end of a
  // short file; DecodeAt then decodes an empty span.
  const auto marker = [&](std::size_t record) { return DecodeAt<ScheduleGame>(bytes, record).ScheduleFormatMarker; };
  if (marker(0) == kScheduleFormatMarker) {
    const int count = CountScheduleRecords(bytes.size(), ScheduleGame::kLength);
    for (int k = 0; k < count; ++k) {
      const auto game = DecodeAt<ScheduleGame>(bytes, static_cast<std::size_t>(k));
      games.push_back({game.GameStatus, game.VisitorTeam, game.HomeTeam});
    }
    return games;
  }
  // The old 15-byte layout, as the season load would convert it; a file that
  // could be either is taken for neither.
  if (bytes.size() % ScheduleGameOld::kLength != 0 || marker(1) == kScheduleFormatMarker)
    throw FileError(path, "the schedule fits neither the current format nor the old one");
  // The length is a whole multiple of the old record here, so no partial record can occur: 45
  // bytes give exactly three games.
  for (std::size_t k = 0; k < bytes.size() / ScheduleGameOld::kLength; ++k) {
    const auto game = DecodeAt<ScheduleGameOld>(bytes, k);
    games.push_back({game.GameStatus, game.VisitorTeam, game.HomeTeam});
  }
  return games;
}

}  // namespace fb
