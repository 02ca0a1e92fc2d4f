/*
 * Copies both sides' fatigue tables from a Game into a fixed-length message and back.
 * MetersFromGame and EncodeMeters make the message, DecodeMeters and ApplyMeters take it in, and
 * MeterFields gives both directions the same layout. Side and slot are folded into one index, 75 *
 * (side - 1) + slot - 1, which the filling and the applying loops must share.
 */
#include "net/NetMeters.h"

#include <algorithm>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"

namespace fb {
namespace {

// A table is 150 reals of 8 bytes, 1200 in all. Side 2, slot 2 is index 76, so in the second table
// it sits at 20 + 1200 + 608 = 1828.
void MeterFields(NetRecordIo& io, MeterRecord& r) {
  for (std::size_t t = 0; t < 2; ++t)
    for (std::size_t i = 0; i < 150; ++i)
      io.Real(20 + 1200 * static_cast<int>(t) + 8 * static_cast<int>(i), r.tables[t][i], "FatigueMeters");
}

// The numbering must match MetersFromGame, which fills table 0 from the present meter.
BySlot<double>& MeterTable(PlaySide& side, std::size_t table) {
  return table == 0 ? side.fatigueMeter : side.gameStartFatigueMeter;
}

}  // namespace

MeterRecord MetersFromGame(const Game& game) {
  MeterRecord r;
  for (int k = 1; k <= 2; ++k) {
    const PlaySide& side = game.Side(k);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const auto i = static_cast<std::size_t>(75 * (k - 1) + p - 1);
      r.tables[0][i] = side.fatigueMeter[p];
      r.tables[1][i] = side.gameStartFatigueMeter[p];
    }
  }
  return r;
}

std::string EncodeMeters(const MeterRecord& record) {
  std::string message = EncodeNetFrame(NetTag::Meter, {}, '\0');
  NetRecordIo io(message, true);
  MeterRecord copy = record;
  MeterFields(io, copy);
  return message;
}

std::optional<MeterRecord> DecodeMeters(std::string_view message) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Meter)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Meter) {
    return std::nullopt;
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  MeterRecord r;
  MeterFields(io, r);
  if (!io.Fault().empty()) return std::nullopt;
  // std::clamp would let a NaN through, so the fault check has to come before it; 104.5 becomes
  // 100.
  for (auto& table : r.tables)
    for (double& v : table) v = std::clamp(v, 0.0, 100.0);
  return r;
}

void ApplyMeters(Game& game, const MeterRecord& record) {
  game.platoons.MenChanged();
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = game.Side(k);
    for (std::size_t t = 0; t < 2; ++t)
      for (int p = 1; p <= kMaxPlayerSlot; ++p)
        MeterTable(side, t)[p] = record.tables[t][static_cast<std::size_t>(75 * (k - 1) + p - 1)];
  }
}

}  // namespace fb
