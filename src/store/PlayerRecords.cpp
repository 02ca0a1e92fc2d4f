#include "store/PlayerRecords.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace fb {

namespace {

constexpr std::array<std::uint8_t, kPlayerRecordLength> kZeroRecord{};

// The k-th record of a span that may end early; what is missing reads as
// zeros. A record missing altogether is the zero record, never an empty span,
// whose data pointer may be null.
std::span<const std::uint8_t> RecordAt(std::span<const std::uint8_t> bytes, int k) {
  const auto begin = std::min(bytes.size(), static_cast<std::size_t>(k * kPlayerRecordLength));
  const auto count = std::min(bytes.size() - begin, static_cast<std::size_t>(kPlayerRecordLength));
  if (count == 0) return kZeroRecord;
  return bytes.subspan(begin, count);
}

template <class R>
void Put(const R& record, std::span<std::uint8_t> out, int k) {
  const auto bytes = EncodeRecord(record);
  std::copy(bytes.begin(), bytes.end(), out.begin() + k * kPlayerRecordLength);
}

}  // namespace

PlayerBlock DecodePlayerBlock(std::span<const std::uint8_t> sevenRecords, std::span<const std::uint8_t> profile) {
  PlayerBlock b;
  DecodePlayerBlock(sevenRecords, profile, b);
  return b;
}

void DecodePlayerBlock(std::span<const std::uint8_t> sevenRecords, std::span<const std::uint8_t> profile,
                       PlayerBlock& b) {
  b.player = DecodeRecord<PlayerRecord>(RecordAt(sevenRecords, 0));
  b.realSeason = DecodeRecord<PlayerStatLine>(RecordAt(sevenRecords, 1));
  b.replaySeason = DecodeRecord<PlayerStatLine>(RecordAt(sevenRecords, 2));
  b.lineStats = DecodeRecord<PlayerLineStats>(RecordAt(sevenRecords, 3));
  b.playKindStats = DecodeRecord<PlayerPlayKindStats>(RecordAt(sevenRecords, 4));
  b.ratings = DecodeRecord<PlayerRatingsRecord>(RecordAt(sevenRecords, 5));
  b.depth = DecodeRecord<PlayerDepthRecord>(RecordAt(sevenRecords, 6));
  b.profile = DecodeRecord<PlayerProfile>(RecordAt(profile, 0));
}

void EncodePlayerBlock(const PlayerBlock& block, std::span<std::uint8_t> sevenRecords,
                       std::span<std::uint8_t> profile) {
  if (sevenRecords.size() < static_cast<std::size_t>(kPlayerBlockBytes) ||
      profile.size() < static_cast<std::size_t>(kPlayerRecordLength))
    throw std::invalid_argument("player block buffer too small");
  Put(block.player, sevenRecords, 0);
  Put(block.realSeason, sevenRecords, 1);
  Put(block.replaySeason, sevenRecords, 2);
  Put(block.lineStats, sevenRecords, 3);
  Put(block.playKindStats, sevenRecords, 4);
  Put(block.ratings, sevenRecords, 5);
  Put(block.depth, sevenRecords, 6);
  Put(block.profile, profile, 0);
}

void ClearGameCounters(PlayerDepthRecord& d) {
  for (IntegerCounter* c :
       {&d.fieldGoalAttemptYards, &d.fieldGoalMadeYards, &d.kickoffYardTotal, &d.kickoffDistance, &d.offensivePlays,
        &d.defensivePlays, &d.teamOffensivePlays, &d.teamDefensivePlays, &d.blitzes})
    (*c)[kGameElement] = 0;
  for (ByteCounter* c : {&d.kickoffs, &d.kickoffFigure, &d.kickoffsCounted, &d.gamesStartedOffense,
                         &d.gamesStartedDefense, &d.passesAgainst, &d.completionsAllowed, &d.missedTackles})
    (*c)[kGameElement] = 0;
}

}  // namespace fb
