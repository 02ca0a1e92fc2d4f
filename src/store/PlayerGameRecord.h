#pragma once
// One player's breakdowns of a game by pass and run kind (elements 0 - 9 for
// kinds 1 - 10), with the game elements of his line and depth counters. Two
// files hold it in 250-byte records: the box score file (records 401 - 550 of
// its 250-byte view), whose side and slot bytes stay 0, and "STAT2000", the
// replay-season tables of a team still in the old roster format, which names
// the side and slot and whose readers take only the first 182 bytes.

#include <array>
#include <cstdint>

#include "platform/RecordCodec.h"

namespace fb {

struct PlayerGameRecord {
  static constexpr int kLength = 250;
  static constexpr int kBytesUsed = 232;
  using IntegerKinds = std::array<std::int16_t, 10>;
  using ByteKinds = std::array<std::uint8_t, 10>;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t side = 0;  // the play side it was written for, 1 or 2
  std::uint8_t slot = 0;  // 1..75
  IntegerKinds passAttempts{};
  ByteKinds completions{};
  IntegerKinds passingYards{};
  ByteKinds touchdownPasses{};
  ByteKinds interceptionsThrown{};
  ByteKinds timesSacked{};
  ByteKinds passTargets{};
  ByteKinds receptions{};
  IntegerKinds receivingYards{};
  ByteKinds receivingTouchdowns{};
  ByteKinds runs{};
  IntegerKinds rushingYards{};
  ByteKinds rushingTouchdowns{};
  ByteKinds gainingRuns{};
  // Bad runs charged, big holes opened, sacks allowed, penalties.
  std::array<std::uint8_t, 4> lineBytes{};
  std::int16_t penaltyYards = 0;
  std::uint8_t kicksBlocked = 0;
  std::uint8_t lineGameCounter = 0;
  std::int16_t fieldGoalAttemptYards = 0;
  std::int16_t fieldGoalMadeYards = 0;
  std::uint8_t kickoffs = 0;
  std::uint8_t kickoffFigure = 0;
  std::int16_t kickoffYardTotal = 0;
  std::uint8_t kickoffsCounted = 0;
  std::int16_t kickoffDistance = 0;
  // Offensive and defensive plays, and the team's while he was on the roster.
  std::array<std::int16_t, 4> plays{};
  std::uint8_t gamesStartedOffense = 0;
  std::uint8_t gamesStartedDefense = 0;
  std::uint8_t blitzes = 0;
  std::uint8_t passesAgainst = 0;
  std::uint8_t completionsAllowed = 0;
  std::uint8_t missedTackles = 0;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.side);
    io.Byte(1, r.slot);
    io.Integers(2, r.passAttempts);
    io.Bytes(22, r.completions);
    io.Integers(32, r.passingYards);
    io.Bytes(52, r.touchdownPasses);
    io.Bytes(62, r.interceptionsThrown);
    io.Bytes(72, r.timesSacked);
    io.Bytes(82, r.passTargets);
    io.Bytes(92, r.receptions);
    io.Integers(102, r.receivingYards);
    io.Bytes(122, r.receivingTouchdowns);
    io.Bytes(132, r.runs);
    io.Integers(142, r.rushingYards);
    io.Bytes(162, r.rushingTouchdowns);
    io.Bytes(172, r.gainingRuns);
    io.Bytes(182, r.lineBytes);
    io.Integer(186, r.penaltyYards);
    io.Byte(188, r.kicksBlocked);
    io.Byte(189, r.lineGameCounter);
    io.Integer(190, r.fieldGoalAttemptYards);
    io.Integer(192, r.fieldGoalMadeYards);
    io.Byte(194, r.kickoffs);
    io.Byte(195, r.kickoffFigure);
    io.Integer(196, r.kickoffYardTotal);
    io.Byte(198, r.kickoffsCounted);
    io.Integer(199, r.kickoffDistance);
    io.Integers(201, r.plays);
    io.Byte(209, r.gamesStartedOffense);
    io.Byte(210, r.gamesStartedDefense);
    io.Byte(211, r.blitzes);
    io.Byte(212, r.passesAgainst);
    io.Byte(213, r.completionsAllowed);
    io.Byte(214, r.missedTackles);
  }
};

}  // namespace fb
