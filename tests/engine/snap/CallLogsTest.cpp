/*
 * Checks what a snap leaves in the scouting records of both teams. Each test puts a game with side
 * 1 on offence into a known situation, calls one of the three functions under test and reads back
 * what it wrote. LogScoutingCalls adds a ten-number entry to side 1's offence log and side 2's
 * defence log, while CountTendencies and CountRedZoneTrip raise counters in the two teams' misc
 * records. Snaps in the same game add up, so table rows that need counts from zero take a fresh
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameValues.h"
#include "engine/snap/CallLogs.h"
#include "support/SnapLogFixture.h"

namespace fb {
namespace {

class CallLogs : public ::testing::Test, public test::SnapLogFixture {
 protected:
  // Entries come back as copies, so one read before another snap keeps its old numbers; the two
  // misc accessors below return references into the game and can be written through.
  CallLogEntry OffenseEntry(int position) { return game.tables.OffenseCallLogs[1].at(position); }
  CallLogEntry DefenseEntry(int position) { return game.tables.DefenseCallLogs[2].at(position); }
  TeamMiscRecord& OffenseMisc() { return game.Side(1).misc; }
  TeamMiscRecord& DefenseMisc() { return game.Side(2).misc; }
};

// Both copies of a counter pair, the replay season's and the game's.
template <std::size_t N>
void ExpectPair(const std::array<std::int16_t, N>& pairs, int entry, int count) {
  // Entry n fills elements 2n and 2n + 1, so entry 2 is elements 4 and 5; at() throws if that lies
  // past the end of the array.
  EXPECT_EQ(pairs.at(2 * entry), count) << "season copy of entry " << entry;
  EXPECT_EQ(pairs.at(2 * entry + 1), count) << "game copy of entry " << entry;
}

TEST_F(CallLogs, TheHundredAndFiftyFirstSnapOverwritesEntryOneHundredAndFifty) {
  Call("DIVE", kPlayKindRun);
  for (int snap = 1; snap <= 151; ++snap) {
    // The down marks the snaps that matter: 4 for the 151st, 3 for the 150th and 1 for those
    // before, so the first number of an entry tells which snap wrote it.
    game.situation.Down = snap == 151 ? 4 : snap == 150 ? 3 : 1;
    LogScoutingCalls(game, env);
  }
  EXPECT_EQ(game.tables.OffenseCallCount[1], 151);
  EXPECT_EQ(game.tables.DefenseCallCount[2], 151);
  // Still 1 here means the log did not shift: moving the entries down would have brought the 150th
  // snap's 3. The count runs on to 151 all the same, so it is not the index of the latest entry.
  EXPECT_EQ(OffenseEntry(149)[0], 1);
  EXPECT_EQ(OffenseEntry(150)[0], 4) << "the 151st snap lands in entry 150";
  EXPECT_EQ(DefenseEntry(150)[0], 4);
  EXPECT_EQ(game.tables.OffenseCallCount[2], 0) << "the defence side keeps no offence entries";
}

TEST_F(CallLogs, EntriesOfARunAndAPass) {
  game.situation.Down = 4;
  game.situation.YardsToGo = 1;
  game.situation.BallSpot = 9;
  game.offense.EffectiveOffenseFormation = 5;
  game.defense.EffectiveDefenseFormation = 3;
  game.flow.BlowoutMode = true;
  Call("SWEEP", kPlayKindRun, "", "R");
  DefensiveCall& d = game.defense;
  d.DefensivePlayCall = "GOALLINE";
  d.CoverageKind = "MAN";
  d.CoverageDepth = "TIGHT";
  d.BlitzerCount = 3;
  d.DoubledReceiver = 4;
  d.DefenseAttitude = "CONSERVATIVE";
  LogScoutingCalls(game, env);
  EXPECT_EQ(OffenseEntry(1), (CallLogEntry{4, 1, 3, 5, 5, 0, 2, 1, 0, 0}));
  EXPECT_EQ(DefenseEntry(1), (CallLogEntry{4, 1, 3, 3, 5, 5, 3, 1, 2, 1}));

  // The formations are not set again, so number 3 of both second entries, counting from zero,
  // repeats the 5 and the 3 of the first snap.
  game.situation.Down = 2;
  game.situation.YardsToGo = 12;
  game.situation.BallSpot = 30;
  game.flow.BlowoutMode = false;
  Call("HAILMARY", kPlayKindPass, "STRAIGHT");
  d.DefensivePlayCall = "KEY";
  d.CoverageKind = "CUSTOM";
  d.BlitzerCount = 0;
  d.DoubledReceivers[5] = 3;
  d.DefenseAttitude = "NORMAL";
  LogScoutingCalls(game, env);
  EXPECT_EQ(OffenseEntry(2), (CallLogEntry{2, 5, 1, 5, 26, 6, 0, 0, 0, 0}));
  EXPECT_EQ(DefenseEntry(2), (CallLogEntry{2, 5, 1, 3, 1, 7, 0, 2, 0, 0}));
}

TEST_F(CallLogs, CodesOfTheCallLog) {
  struct Case {
    std::string call;
    int kind;
    std::string route;
    std::string direction;
    int playCode;
    int routeCode;
    int directionCode;
  };
  // QBKNEEL and STRETCH share play code 9, and BOOTLEG logs direction 0 although it is called to
  // the left, so the direction code depends on the play as well as on the side given.
  const Case cases[]{
      {"QBKNEEL", kPlayKindRun, "", "", 9, 0, 0},    {"DELAYDRAW", kPlayKindRun, "", "", 1, 0, 0},
      {"PITCH", kPlayKindRun, "", "L", 6, 0, 1},     {"BOOTLEG", kPlayKindRun, "", "L", 7, 0, 0},
      {"STRETCH", kPlayKindRun, "", "R", 9, 0, 2},   {"SHORT", kPlayKindPass, "SLANT", "", 22, 2, 0},
      {"BOMB", kPlayKindPass, "POST", "", 25, 9, 0}, {"FAKEPASS", kPlayKindPass, "FLAT", "", 29, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    test::SnapLogFixture f;
    f.Call(c.call, c.kind, c.route, c.direction);
    LogScoutingCalls(f.game, f.env);
    const CallLogEntry& e = f.game.tables.OffenseCallLogs[1].at(1);
    EXPECT_EQ(e[4], c.playCode);
    EXPECT_EQ(e[5], c.routeCode);
    EXPECT_EQ(e[6], c.directionCode);
  }
}

TEST_F(CallLogs, TendenciesOfAFourthAndOneRun) {
  game.situation.Down = 4;
  game.situation.YardsToGo = 1;
  Call("TRAP", kPlayKindRun, "", "L");
  game.defense.DefensivePlayCall = "RUN";
  game.defense.LinePlay = "LEFT";
  game.defense.DefenseAttitude = "AGGRESSIVE";
  game.defense.CoverageKind = "MAN";
  game.defense.CoverageDepth = "TIGHT";
  game.defense.BlitzerCount = 1;
  CountTendencies(game, env);

  ExpectPair(OffenseMisc().pair67, 0, 1);
  ExpectPair(OffenseMisc().pair71, 0, 0);
  ExpectPair(OffenseMisc().pairs75, 2, 1);
  ExpectPair(OffenseMisc().pair515, 0, 1);
  ExpectPair(OffenseMisc().pair519, 0, 0);
  // the fourth down counts with the third, to go 0 or 1
  ExpectPair(OffenseMisc().pairs351, 10, 1);
  ExpectPair(DefenseMisc().pairs247, kLineCallEntry, 1);
  ExpectPair(DefenseMisc().pairs247, kAggressiveEntry, 1);
  ExpectPair(DefenseMisc().pairs247, kConservativeEntry, 0);
  ExpectPair(DefenseMisc().pair483, 0, 1);
  ExpectPair(DefenseMisc().pair479, 0, 0);
  ExpectPair(DefenseMisc().pairs471, 0, 1);
  ExpectPair(DefenseMisc().pair339, 0, 1);
  ExpectPair(DefenseMisc().pair507, 0, 1);
  // the defence's counters go to the defence team
  ExpectPair(OffenseMisc().pair483, 0, 0);
}

TEST_F(CallLogs, TendenciesOfAPassAndOfAKneel) {
  game.situation.Down = 2;
  game.situation.YardsToGo = 13;
  Call("MEDIUM", kPlayKindPass, "FLY");
  game.defense.DefensivePlayCall = "BASIC";
  game.defense.CoverageKind = "ZONE";
  game.defense.CoverageDepth = "LOOSE";
  game.defense.BlitzerCount = 2;
  CountTendencies(game, env);
  ExpectPair(OffenseMisc().pair71, 0, 1);
  ExpectPair(OffenseMisc().pairs103, 2, 1);
  ExpectPair(OffenseMisc().pairs127, 4, 1);
  // 13 to go is in the 9-to-13 band
  ExpectPair(OffenseMisc().pairs411, 5 + 3, 1);
  ExpectPair(DefenseMisc().pair479, 0, 1);
  ExpectPair(DefenseMisc().pairs471, 1, 1);
  ExpectPair(DefenseMisc().pair347, 0, 1);
  ExpectPair(DefenseMisc().pair511, 0, 1);
  ExpectPair(DefenseMisc().pairs247, kLineCallEntry, 0);

  Call("QBKNEEL", kPlayKindRun);
  game.situation.YardsToGo = 14;
  CountTendencies(game, env);
  // a kneel is another run
  ExpectPair(OffenseMisc().pairs75, 6, 1);
  // The distance bands come five to a down group: second down starts at 5, and 14 to go is band 4,
  // one past the 13 that gave 5 + 3 above. The fourth and 1 of the previous test is 2 * 5 + 0 =
  // 10.
  ExpectPair(OffenseMisc().pairs351, 5 + 4, 1);
  ExpectPair(OffenseMisc().pair515, 0, 0);
  // The defence call is still BASIC from the first snap and both snaps count in one game, hence 2.
  ExpectPair(DefenseMisc().pair479, 0, 2);
}

// Each route and each defence call lands in its own counter: a route named
// by text alone ("STRAIGHT"), one the tables do not know and none at all
// among them.
TEST_F(CallLogs, TendenciesOfEachRouteAndEachDefenceCall) {
  struct RouteCase {
    const char* route;
    int entry;
  };
  const RouteCase routes[]{{"CROSS", 0}, {"POST", 0}, {"OUT", 1},      {"FLAT", 1},   {"SLANT", 2},
                           {"HITCH", 3}, {"FLY", 4},  {"STRAIGHT", 4}, {"LADDER", 5}, {"CURL", 5}, {"", 5}};
  for (const RouteCase& c : routes) {
    SCOPED_TRACE(c.route);
    test::SnapLogFixture f;
    f.Call("SHORT", kPlayKindPass, c.route);
    CountTendencies(f.game, f.env);
    ExpectPair(f.game.Side(1).misc.pairs127, c.entry, 1);
  }

  using Pair = std::array<std::int16_t, 2> TeamMiscRecord::*;
  struct DefenceCase {
    const char* call;
    // Pointers to members let a row name the counter it expects; the loop then applies them to the
    // record of that row's own fixture.
    Pair callPair;
    Pair blitzPair;
  };
  const DefenceCase calls[]{
      {"RUN", &TeamMiscRecord::pair483, &TeamMiscRecord::pair507},
      {"PASS", &TeamMiscRecord::pair487, &TeamMiscRecord::pair503},
      {"PREVENT", &TeamMiscRecord::pair491, &TeamMiscRecord::pair511},
      {"GOALLINE", &TeamMiscRecord::pair495, &TeamMiscRecord::pair511},
      {"KEY", &TeamMiscRecord::pair479, &TeamMiscRecord::pair511},
  };
  const Pair callPairs[]{&TeamMiscRecord::pair479, &TeamMiscRecord::pair483, &TeamMiscRecord::pair487,
                         &TeamMiscRecord::pair491, &TeamMiscRecord::pair495};
  const Pair blitzPairs[]{&TeamMiscRecord::pair503, &TeamMiscRecord::pair507, &TeamMiscRecord::pair511};
  for (const DefenceCase& c : calls) {
    SCOPED_TRACE(c.call);
    test::SnapLogFixture f;
    f.Call("DIVE", kPlayKindRun);
    f.game.defense.DefensivePlayCall = c.call;
    f.game.defense.BlitzerCount = 1;
    CountTendencies(f.game, f.env);
    const TeamMiscRecord& defence = f.game.Side(2).misc;
    // The other counters are checked for zero too, so a call that lands in two of them fails as
    // surely as one that lands in the wrong one.
    for (Pair p : callPairs) ExpectPair(defence.*p, 0, p == c.callPair ? 1 : 0);
    for (Pair p : blitzPairs) ExpectPair(defence.*p, 0, p == c.blitzPair ? 1 : 0);
  }
}

TEST_F(CallLogs, ARedZoneTripCountsForTheOffenceAndAgainstTheDefence) {
  // Starting the season copy at 3 shows that each copy is raised on its own: it goes to 4 while
  // the game copy ends at 1, where copying one to the other would make them equal.
  OffenseMisc().bytePairs615[0] = 3;
  CountRedZoneTrip(game, env);
  EXPECT_EQ(OffenseMisc().bytePairs615[0], 4);
  EXPECT_EQ(OffenseMisc().bytePairs615[1], 1);
  EXPECT_EQ(DefenseMisc().bytePairs615[2 * kOpponentRedZoneTripsEntry], 1);
  EXPECT_EQ(DefenseMisc().bytePairs615[2 * kOpponentRedZoneTripsEntry + 1], 1);
  EXPECT_EQ(DefenseMisc().bytePairs615[0], 0);
}

}  // namespace
}  // namespace fb
