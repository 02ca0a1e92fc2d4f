/*
 * Reads separate slices of a box score file by record number and decodes them into the structures
 * the season reports use. The header comes from four 100-byte records, the player data from two
 * tables of 2 x 75 entries, and the text from 100-character lines. The three readers share no
 * state, so a caller may use them alone and in any order.
 */
#include "reports/season/BoxRegions.h"

#include <algorithm>
#include <cctype>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr int kHeaderRecords = 4;
constexpr int kFirstTextRecord = 1501;

// A stat line is decoded through a block, as every other reader of it
// does, so that its layout is described once.
PlayerStatLine BoxStatLine(std::span<const std::uint8_t> bytes) {
  // The bytes go in as the second record of an otherwise zero block, because the decoder takes
  // realSeason from there. Input shorter than a record leaves the rest of the line zero.
  std::vector<std::uint8_t> block(kPlayerBlockBytes, 0);
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), kPlayerRecordLength),
              block.begin() + kPlayerRecordLength);
  return DecodePlayerBlock(block, {}).realSeason;
}

}  // namespace

BoxHeaderRegion ReadBoxHeaderRegion(const std::filesystem::path& file) {
  const auto bytes = ReadRecords(file, kBoxTextLineWidth, 1, kHeaderRecords);
  const std::span<const std::uint8_t> all(bytes);
  BoxHeaderRegion region;
  region.header = DecodeRecord<BoxHeader>(all.subspan(0, 100));
  region.sides[0] = DecodeRecord<BoxTeamLine>(all.subspan(100, 100));
  region.sides[1] = DecodeRecord<BoxTeamLine>(all.subspan(200, 100));
  region.state = DecodeRecord<BoxGameState>(all.subspan(300, 100));
  return region;
}

void ReadBoxPlayerRegion(const std::filesystem::path& file, BoxPlayerRegion& out) {
  // Records are numbered from 1, hence the + 1. The division finds the table only if its byte
  // offset is a whole multiple of the record length.
  const int firstLine = static_cast<int>(kBoxPlayerStatsAt / kPlayerRecordLength) + 1;
  const auto lines = ReadRecords(file, kPlayerRecordLength, firstLine, 2 * kBoxSlotsPerSide);
  const int firstRecord = static_cast<int>(kBoxPlayerGameRecordsAt / kBoxPlayerGameRecordLength) + 1;
  const auto records = ReadRecords(file, kBoxPlayerGameRecordLength, firstRecord, 2 * kBoxSlotsPerSide);
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t p = 0; p < kBoxSlotsPerSide; ++p) {
      // The home side follows all 75 visitor slots, so home slot 1 is entry 75.
      const std::size_t k = side * kBoxSlotsPerSide + p;
      out.lines[side][p] =
          BoxStatLine(std::span<const std::uint8_t>(lines).subspan(k * kPlayerRecordLength, kPlayerRecordLength));
      out.records[side][p] = DecodeRecord<PlayerGameRecord>(
          std::span<const std::uint8_t>(records).subspan(k * kBoxPlayerGameRecordLength, kBoxPlayerGameRecordLength));
    }
  }
}

std::vector<std::string> ReadBoxTextRegion(const std::filesystem::path& file) {
  const auto bytes = ReadRecords(file, kBoxTextLineWidth, kFirstTextRecord, kBoxTextScanLineCount);
  std::vector<std::string> lines;
  for (int k = 0; k < kBoxTextScanLineCount; ++k) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(k) * kBoxTextLineWidth;
    std::string line(first, first + kBoxTextLineWidth);
    std::string start = line.substr(0, 4);
    for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The "GAME" line itself is not returned.
    if (start == "GAME") break;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace fb
