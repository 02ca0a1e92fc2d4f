#include "postgame/ScoutingLogs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "engine/Game.h"
#include "engine/GameValues.h"
#include "store/TeamLoadState.h"
#include "store/TeamRecords.h"

namespace fb {

namespace {

constexpr int kScoutingSides = 2;

// Offensive entries leave their last two bytes behind; the defence uses all ten.
constexpr std::size_t kOffensiveBytesCopied = 8;
constexpr std::size_t kDefensiveBytesCopied = ScoutingLog::kEntryLength;

std::size_t EntryStart(int entry) {
  return static_cast<std::size_t>(entry - 1) * static_cast<std::size_t>(ScoutingLog::kEntryLength);
}

// A down outside 1 to 4 marks an entry no play has filled.
std::optional<int> FirstFreeEntry(const ScoutingLog& log) {
  for (int entry = 1; entry <= ScoutingLog::kEntryCount; ++entry) {
    const std::uint8_t down = log.entries[EntryStart(entry) + ScoutingLog::kDownOffset];
    if (down == 0 || down > 4) return entry;
  }
  return std::nullopt;
}

void Append(ScoutingLog& log, const std::array<CallLogEntry, kCallLogLength + 1>& game, int& count,
            std::size_t bytesCopied) {
  const std::optional<int> first = FirstFreeEntry(log);
  if (!first) return;
  count = std::min(count, kCallLogLength);
  // A log with too little room keeps what fits: there is no entry past the
  // last one.
  const int last = std::min(*first + count - 1, ScoutingLog::kEntryCount);
  for (int entry = *first; entry <= last; ++entry) {
    const CallLogEntry& play = game[static_cast<std::size_t>(entry - *first + 1)];
    std::copy_n(play.begin(), bytesCopied, log.entries.begin() + static_cast<std::ptrdiff_t>(EntryStart(entry)));
  }
}

}  // namespace

void AppendScoutingLogs(Game& game) {
  PerGameTables& t = game.tables;
  for (int side = 1; side <= kScoutingSides; ++side) {
    TeamLoadState& load = game.Side(side).load;
    Append(load.scoutOffense, t.OffenseCallLogs[side], t.OffenseCallCount[side], kOffensiveBytesCopied);
    Append(load.scoutDefense, t.DefenseCallLogs[side], t.DefenseCallCount[side], kDefensiveBytesCopied);
  }
}

}  // namespace fb
