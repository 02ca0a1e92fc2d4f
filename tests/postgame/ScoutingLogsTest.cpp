/*
 * Checks how a finished game's snap logs are appended to the scouting logs kept for each side. The
 * fixture fills the game's log and the older scouting log, then each test calls AppendScoutingLogs
 * on that game and reads entries back. Sides and entries count from 1, while the scouting log is
 * one flat byte array with ten bytes to an entry. The append starts at the first entry whose down
 * is zero or above four.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Game.h"
#include "postgame/ScoutingLogs.h"

namespace fb {
namespace {

// Game entries carry their snap number in every byte of the down's entry but
// the down itself, so a copied entry shows where it came from.
CallLogEntry Snap(int number, std::uint8_t down = 1) {
  CallLogEntry e{};
  e.fill(static_cast<std::uint8_t>(number));
  e[0] = down;
  return e;
}

class ScoutingLogsTest : public ::testing::Test {
 protected:
  // Fills the game log of the side as the snap driver does: the 150th entry
  // takes every later snap.
  void PlaySnaps(int side, bool offence, int snaps) {
    auto& log = offence ? game->tables.OffenseCallLogs[side] : game->tables.DefenseCallLogs[side];
    int& count = offence ? game->tables.OffenseCallCount[side] : game->tables.DefenseCallCount[side];
    // The count is raised before it is used as the index, so the first snap lands at 1. It goes on
    // rising past the log's length: 170 snaps leave 170 here, and the append is expected to bring
    // it back to 150.
    for (int n = 1; n <= snaps; ++n) log[static_cast<std::size_t>(std::min(++count, kCallLogLength))] = Snap(n);
  }

  ScoutingLog& Offense(int side) { return game->Side(side).load.scoutOffense; }
  ScoutingLog& Defense(int side) { return game->Side(side).load.scoutDefense; }

  static CallLogEntry Entry(const ScoutingLog& log, int entry) {
    CallLogEntry e{};
    std::copy_n(log.entries.begin() + (entry - 1) * 10, 10, e.begin());
    return e;
  }
  // Entries 1 to `filled` of the log hold a play on down 4.
  static void Fill(ScoutingLog& log, int filled) {
    for (int entry = 1; entry <= filled; ++entry) log.entries[static_cast<std::size_t>((entry - 1) * 10)] = 4;
  }

  std::unique_ptr<Game> game = std::make_unique<Game>();
};

TEST_F(ScoutingLogsTest, AnEmptyLogTakesTheGameFromItsFirstEntryOffenceWithoutItsLastTwoBytes) {
  PlaySnaps(1, true, 3);
  PlaySnaps(1, false, 2);
  PlaySnaps(2, true, 2);
  PlaySnaps(2, false, 3);
  AppendScoutingLogs(*game);
  for (int side = 1; side <= 2; ++side) {
    const int offensiveSnaps = side == 1 ? 3 : 2;
    for (int n = 1; n <= offensiveSnaps; ++n) {
      CallLogEntry expected = Snap(n);
      expected[8] = expected[9] = 0;
      EXPECT_EQ(Entry(Offense(side), n), expected) << side << " " << n;
    }
    EXPECT_EQ(Entry(Offense(side), offensiveSnaps + 1), CallLogEntry{});
    const int defensiveSnaps = side == 1 ? 2 : 3;
    for (int n = 1; n <= defensiveSnaps; ++n) EXPECT_EQ(Entry(Defense(side), n), Snap(n)) << side << " " << n;
    EXPECT_EQ(Entry(Defense(side), defensiveSnaps + 1), CallLogEntry{});
  }
}

TEST_F(ScoutingLogsTest, A170SnapGameAppends150EntriesEndingWithTheLastSnap) {
  Fill(Offense(1), 20);
  PlaySnaps(1, true, 170);
  AppendScoutingLogs(*game);
  EXPECT_EQ(game->tables.OffenseCallCount[1], 150);
  // Game entry n lands at 20 + n behind the filled ones, so 149 is found at 169 and 150 at 170.
  EXPECT_EQ(Entry(Offense(1), 21)[1], 1);
  EXPECT_EQ(Entry(Offense(1), 169)[1], 149);
  EXPECT_EQ(Entry(Offense(1), 170)[1], 170) << "entry 150 of the game is its last snap";
  EXPECT_EQ(Entry(Offense(1), 171), CallLogEntry{});
}

TEST_F(ScoutingLogsTest, AFullLogIsLeftUnchanged) {
  Fill(Defense(2), 3000);
  Defense(2).entries[5] = 77;
  const ScoutingLog before = Defense(2);
  PlaySnaps(2, false, 40);
  AppendScoutingLogs(*game);
  EXPECT_EQ(Defense(2).entries, before.entries);
}

TEST_F(ScoutingLogsTest, AnEntryWithADownAboveFourIsFreeAndTakesTheNextAppend) {
  Fill(Offense(2), 12);
  // Byte 90 is the down of entry 10. Entries 11 and 12 still hold down 4, yet snaps 2 and 3
  // replace them: only the starting point is searched for.
  Offense(2).entries[9 * 10] = 5;
  PlaySnaps(2, true, 4);
  AppendScoutingLogs(*game);
  EXPECT_EQ(Entry(Offense(2), 9)[0], 4);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Entry(Offense(2), 9 + n)[1], n) << "over the entries from the free one on";
}

TEST_F(ScoutingLogsTest, TheAppendStopsAtTheLogsLastEntry) {
  // Ten entries are left: snaps 1 to 10 take 2991 to 3000 and snaps 11 to 20 are dropped.
  Fill(Defense(1), 2990);
  PlaySnaps(1, false, 20);
  AppendScoutingLogs(*game);
  EXPECT_EQ(Defense(1).entries.size(), 30000u);
  EXPECT_EQ(Entry(Defense(1), 2991), Snap(1));
  EXPECT_EQ(Entry(Defense(1), 3000), Snap(10));
}

}  // namespace
}  // namespace fb
