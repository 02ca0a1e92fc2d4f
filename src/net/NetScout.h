#pragma once
// "SCOUT": the scouting logs of both teams (the calls logged against each
// team in its past games), which the host sends once, right after the game
// and the fatigue meters, and the client stores into its own session game
// for the game screen's scouting panels. Nothing is written to a file.
// Kept in the header: the routines are few and small.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "net/NetFraming.h"

namespace fb {

struct ScoutRecord {
  // The four logs as they travel: side 1's offensive then defensive log,
  // then side 2's, each ScoutingLog::kLength bytes.
  std::vector<std::uint8_t> logs;
};

namespace net_scout {

inline constexpr std::size_t kScoutLogBytes = ScoutingLog::kLength;
inline constexpr std::size_t kScoutLogCount = 4;
inline constexpr std::size_t kScoutTagBytes = kNetTagWidth;

// Log n of the message: side 1 offence, side 1 defence, side 2 offence,
// side 2 defence.
inline const ScoutingLog& ScoutLogOf(const Game& game, std::size_t n) {
  const PlaySide& side = game.Side(static_cast<int>(n / 2) + 1);
  return n % 2 == 0 ? side.load.scoutOffense : side.load.scoutDefense;
}

inline ScoutingLog& ScoutLogOf(Game& game, std::size_t n) {
  return const_cast<ScoutingLog&>(ScoutLogOf(static_cast<const Game&>(game), n));
}

}  // namespace net_scout

inline ScoutRecord ScoutFromGame(const Game& game) {
  ScoutRecord r;
  r.logs.reserve(net_scout::kScoutLogBytes * net_scout::kScoutLogCount);
  for (std::size_t n = 0; n < net_scout::kScoutLogCount; ++n) {
    const auto& entries = net_scout::ScoutLogOf(game, n).entries;
    r.logs.insert(r.logs.end(), entries.begin(), entries.end());
  }
  return r;
}

inline std::string EncodeScout(const ScoutRecord& record) {
  std::string message = EncodeNetFrame(NetTag::Scout, {}, '\0');
  const std::size_t n = std::min(record.logs.size(), net_scout::kScoutLogBytes * net_scout::kScoutLogCount);
  std::copy_n(record.logs.begin(), n, message.begin() + kNetTagWidth);
  return message;
}

// Nullopt for a message that is not a SCOUT of its length. An entry whose
// down is not one of 1..4 is an empty entry to every reader of the logs,
// and is stored as one (all its bytes zero).
inline std::optional<ScoutRecord> DecodeScout(std::string_view message) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Scout)) ||
      message.size() != net_scout::kScoutTagBytes + net_scout::kScoutLogBytes * net_scout::kScoutLogCount ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Scout) {
    return std::nullopt;
  }
  ScoutRecord r;
  r.logs.assign(message.begin() + kNetTagWidth, message.end());
  for (std::size_t at = 0; at < r.logs.size(); at += ScoutingLog::kEntryLength) {
    const std::uint8_t down = r.logs[at + ScoutingLog::kDownOffset];
    if (down > 4) std::fill_n(r.logs.begin() + static_cast<std::ptrdiff_t>(at), ScoutingLog::kEntryLength, 0);
  }
  return r;
}

inline void ApplyScout(Game& game, const ScoutRecord& record) {
  if (record.logs.size() != net_scout::kScoutLogBytes * net_scout::kScoutLogCount) return;
  for (std::size_t n = 0; n < net_scout::kScoutLogCount; ++n) {
    auto& entries = net_scout::ScoutLogOf(game, n).entries;
    std::copy_n(record.logs.begin() + static_cast<std::ptrdiff_t>(n * net_scout::kScoutLogBytes),
                net_scout::kScoutLogBytes, entries.begin());
  }
}

}  // namespace fb
