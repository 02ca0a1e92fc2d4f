#pragma once
// The score ticker: the file "TICKER" of a season folder. A schedule game
// appends its state three times a period, and the ticker displays show every
// other game of the week as it stood at the same point of its own game.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fb {

inline constexpr std::string_view kTickerFileName = "TICKER";
// Once the file holds this many records, each new one replaces the last.
inline constexpr int kMaxTickerRecords = 30000;

// One game's state at one phase of one period. The byte pairs hold the
// visitor first, the home team second.
struct ScoreTickerRecord {
  static constexpr int kLength = 200;
  static constexpr int kBytesUsed = 141;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t week = 0;
  // 1 near 10:00, 2 near 5:00, 3 in the last 30 seconds.
  std::uint8_t phase = 0;
  std::uint8_t quarter = 0;  // 5 and above are overtime periods
  std::string clock;         // "9:58", "10:05"
  // Visitor's city and score, then the home team's.
  std::string scoreLine;
  // The game's latest scoring-summary line; zero bytes before the first.
  std::string lastScore;
  std::uint8_t homeTeam = 0;
  std::uint8_t visitorTeam = 0;
  // The displays select records by this copy of `phase`.
  std::uint8_t phaseAgain = 0;
  std::int16_t gameNumber = 0;  // in the schedule
  std::array<std::uint8_t, 2> scores{};
  // Each team's record before this game.
  std::array<std::uint8_t, 2> won{};
  std::array<std::uint8_t, 2> lost{};
  std::array<std::uint8_t, 2> tied{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.week);
    io.Byte(1, r.phase);
    io.Byte(2, r.quarter);
    io.Text(3, 5, r.clock);
    io.Text(8, 40, r.scoreLine);
    io.Text(48, 80, r.lastScore);
    io.Byte(128, r.homeTeam);
    io.Byte(129, r.visitorTeam);
    io.Byte(130, r.phaseAgain);
    io.Integer(131, r.gameNumber);
    io.Bytes(133, r.scores);
    io.Bytes(135, r.won);
    io.Bytes(137, r.lost);
    io.Bytes(139, r.tied);
  }
};

}  // namespace fb
