#include "store/PlayerRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// As DecodeRecord, read over the record it replaces rather than into a new
// one moved there: every member of a block's records is a field its layout
// reads whole, so nothing of the record before is left, and its strings keep
// their storage from one load to the next. Flattened, as Put below is, so
// that the reader lives in registers and its bounds tests, over a record of
// a known length, are settled while compiling.
template <class R>
[[gnu::flatten]] void Take(std::span<const std::uint8_t> bytes, R& r) {
  static_cast<void>(&RecordRegistration<R>::registered);
  constexpr auto kLength = static_cast<std::size_t>(R::kLength);
  if (bytes.size() >= kLength) {
    // A whole record, as every record of a roster read whole is: copied at
    // its known length in a few wide moves, where a length known only at run
    // time took a string instruction whose start-up costs more than the copy.
    std::memcpy(r.stored.data(), bytes.data(), kLength);
  } else {
    if (!bytes.empty()) std::memcpy(r.stored.data(), bytes.data(), bytes.size());
    std::memset(r.stored.data() + bytes.size(), 0, kLength - bytes.size());
  }
  RecordReader reader(r.stored);
  R::Describe(reader, r);
}

// As EncodeRecord, written where the record goes rather than returned and
// copied there. Flattened so that the field list is inlined here and the
// writer lives in registers: a writer reached through a reference has its
// output pointer loaded again after every byte stored, as a byte store may
// change anything.
template <class R>
[[gnu::flatten]] void Put(const R& record, std::span<std::uint8_t> out, int k) {
  static_cast<void>(&RecordRegistration<R>::registered);
  const auto at = out.subspan(static_cast<std::size_t>(k) * kPlayerRecordLength, R::kLength);
  std::memcpy(at.data(), record.stored.data(), R::kLength);
  BasicRecordWriter<R::kLength> writer(at.template first<R::kLength>());
  R::Describe(writer, record);
}

}  // namespace

PlayerBlock DecodePlayerBlock(std::span<const std::uint8_t> sevenRecords, std::span<const std::uint8_t> profile) {
  PlayerBlock b;
  DecodePlayerBlock(sevenRecords, profile, b);
  return b;
}

void DecodePlayerBlock(std::span<const std::uint8_t> sevenRecords, std::span<const std::uint8_t> profile,
                       PlayerBlock& b) {
  Take(RecordAt(sevenRecords, 0), b.player);
  Take(RecordAt(sevenRecords, 1), b.realSeason);
  Take(RecordAt(sevenRecords, 2), b.replaySeason);
  Take(RecordAt(sevenRecords, 3), b.lineStats);
  Take(RecordAt(sevenRecords, 4), b.playKindStats);
  Take(RecordAt(sevenRecords, 5), b.ratings);
  Take(RecordAt(sevenRecords, 6), b.depth);
  Take(RecordAt(profile, 0), b.profile);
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
