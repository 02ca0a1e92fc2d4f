/*
 * Checks the texts of the database reports, headings and cells alike, against player entries built
 * in memory. A test fills the raw counters or ratings of an entry, passes it through CellsOf with
 * an upper-case report code and the choice of real or replay season, and compares the row.
 * CellUnder finds a single cell through its heading, which relies on headings and cells running in
 * the same order. The skill ratings and the special-teams marks also need sources from outside the
 * entry, an era table and a marks table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "history/DatabaseReports.h"
#include "platform/TextCase.h"
#include "store/EraTable.h"

namespace fb {
namespace {

using Cells = std::vector<std::string>;

// Each entry carries both seasons of a player; these numbers choose which one a report reads.
constexpr int kReal = 1;
constexpr int kReplay = 2;

// 2011: 430 runs and 544 passes a team (the ratio the era factor is
// measured from) and 11.98 yards a completion.
std::unique_ptr<EraTables> TestEra() {
  // Every year gets the same figures, so the season looked up makes no difference until a test
  // changes single rows.
  auto era = std::make_unique<EraTables>();
  for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
    era->rushAttempts.At(1, year) = 430;
    era->passAttempts.At(1, year) = 544;
    era->yardsPerCompletion.At(1, year) = 11.98;
  }
  return era;
}

// Only name, season, team and position are filled in. The tests count on every other figure
// starting at zero or blank. The year is stored as its distance from kSeasonYearByteBase.
DatabaseEntry Player(std::string_view offense = "") {
  DatabaseEntry e;
  e.block.player.fullName = "Tarnow,Bram";
  e.block.player.offensePosition = std::string(offense);
  e.block.realSeason.seasonYearByte = 2011 - kSeasonYearByteBase;
  e.teamAbbreviation = "Hav";
  e.teamNumber = 3;
  return e;
}

// The entry is not const because a report may write to it, as the special-teams table does. The
// marks are passed on only together with an era; without one the short form is called and a marks
// argument has no effect.
Cells CellsOf(std::string_view code, DatabaseEntry& e, int statsKind, const EraTables* era = nullptr,
              const SpecialTeamsMarkTable& marks = kSpecialTeamsMarks) {
  Cells row;
  if (era) {
    AppendDatabaseReportCells(row, code, e, statsKind, DatabaseReportSources{*era, marks});
  } else {
    AppendDatabaseReportCells(row, code, e, statsKind);
  }
  return row;
}

// The cell under `header` (the n-th such header when it repeats).
std::string CellUnder(std::string_view code, const Cells& row, std::string_view header, int nth = 1) {
  const std::vector<std::string> headers = DatabaseReportHeaders(code);
  // The && lets nth go down only on a matching heading, so nth = 2 picks the second "  Yds".
  // Leading blanks belong to the heading and must be given exactly. at() throws if the row is
  // shorter than its headings.
  for (std::size_t i = 0; i < headers.size(); ++i)
    if (headers[i] == header && --nth == 0) return row.at(i);
  ADD_FAILURE() << "no header \"" << header << "\" in " << code;
  return {};
}

TEST(DatabaseReports, EveryReportHasItsHeadingsWordForWordAndACellUnderEach) {
  // The padding is part of the expected text: "  Yds" and " Yds" are different headings.
  const std::vector<std::pair<std::string_view, std::vector<std::string>>> expected = {
      {"Rushing", {"  Att", "  Yds", "  Avg", "Long", "   TD"}},
      {"Receiving", {"  Rec", " Drop", "  Yds", "  Avg", "Long", "   TD"}},
      {"Passing",
       {"  Att", "Comp", "   C%", " Yds", "Yd/A", "Yd/C", "    Int", "  Int%", "   TD", " TD%", " Sack", " Rate"}},
      {"Rushing and Receiving",
       {"   Att", "  Yds", "  Avg", "Long", "   TD", "  Rec", " Drop", "  Yds", "  Avg", "Long", "   TD", "   Tot"}},
      {"Punt Returns", {"    No", "    FC", "  Yds", "  Avg", "Long", "   TD"}},
      {"Kick Returns", {"    No", "  Yds", "   Avg", "Long", "   TD"}},
      {"Punting", {"   Pts", "  Yds", "Long", "   Avg", "    Tb", "    20", "   Blk", "   Ret", "  Yds", "  Net"}},
      {"Kicking",
       {"   Pts", " FGM", " FGA", " FG%", " XPM", " XPA", " XP%", "Long", "    40", "Att40", " 40%", "    50", "Att50",
        "  50%"}},
      {"Interceptions", {"    Int", "  Yds", "   Avg", "Long", "   TD"}},
      {"Scoring",
       {"   Pts", "    FG", "    XP", "   Two", "   TD", "  Run", "  Rec", "   Int", " PRet", " KRet", "    F",
        " Sfty"}},
      {"Defensive Statistics", {"   Tkl", "    Sk", "  Yds", "   Hur", "  Stf", "  Yds", "  Def", "   FF", " Frec"}},
      {"Defensive Rating", {"    Tot", "  Run", "Pass", "Rush", " Pen", " Dur"}},
      {"Blocking Rating", {"    Tot", "  Run", "Pass", " Pen", " Dur"}},
      {"Skill Ratings",
       {"Rush", "  Avg", "Style", " Sho", " Brk", " Key", "Work", " Rec", "  Avg", "Rate", "Route", " RAC", "  Dbl",
        " Dur", " Pen"}},
      {"Roster Info",
       {"Off", "Def", "Spe", "", "   Def", "  Run", " Pass", "Rush", "", "  Rec", "   Blk", "  Run", " Pass", " Dur",
        " Pen"}},
      {"Expanded Rushing", {"  Att", "  Yds", "  Avg", "  10+", "   FD", "Long", "   TD"}},
      {"Expanded Receiving", {"  Rec", " Drop", "  Att", " RAC", "  Yds", "  Avg", "  25+", "   FD", "Long", "   TD"}},
      {"Expanded Passing",
       {"  Att", "Comp", "   C%", " Yds", "Yd/A", "Yd/C", "Long", "  Bad", "   25+", "    Int", "  Int%", "   TD",
        " TD%", " Sack", " Rate"}},
      {"Expanded Defense",
       {"  Ply", " Tkl", "  Sk", "  Yds", "   Stf", " Yds", "  Def", "   Hur", "  FF", " Frec", "  MT", " Blz", "Blz%",
        "  Att", " Cmp", "  C%"}},
      {"Blocking Statistics", {"Holes", "Sack", "  Bad"}},
      {"Penalties", {"  Pen", "  Yds"}},
  };
  // Asserted because the loop uses the same index for both lists.
  ASSERT_EQ(expected.size(), kDatabaseReports.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(kDatabaseReports[i], expected[i].first);
    const std::string code = UpperAscii(kDatabaseReports[i]);
    EXPECT_EQ(DatabaseReportHeaders(code), expected[i].second);
    // Cells that a season cannot fill must still be there as blanks, or the columns after them
    // would shift.
    for (int set : {kReal, kReplay}) {
      DatabaseEntry e = Player("WR");
      EXPECT_EQ(CellsOf(code, e, set).size(), expected[i].second.size());
    }
  }
  DatabaseEntry e = Player();
  // A code has to match letter for letter: neither an ampersand for "AND" nor mixed case is
  // accepted, and both give an empty result instead of an error.
  EXPECT_TRUE(DatabaseReportHeaders("RUSHING & RECEIVING").empty());
  EXPECT_TRUE(CellsOf("Rushing", e, kReal).empty());
}

TEST(DatabaseReports, StatisticsCellsAndTheirZeroDivisors) {
  DatabaseEntry passer = Player("QB");
  PlayerStatLine& p = passer.block.replaySeason;
  p.passAttempts = 20;
  p.completions = 10;
  p.passingYards = 200;
  p.passingTouchdowns = 2;
  p.interceptionsThrown = 1;
  // 10 of 20 is 50.0 percent, 200 yards make 10.0 an attempt and 20.0 a completion. The usual
  // passer formula gives parts of 1.0, 1.75, 2.0 and 1.125; their sum, 5.875, divided by 6 and
  // times 100 is 97.9.
  const Cells passing = CellsOf("PASSING", passer, kReplay);
  EXPECT_EQ(passing, (Cells{"20", "10", "50.0", "200", "10.0", "20.0", "1", "5.0", "2", "10.0", "0", "97.9"}));
  // The real season of the same player has no attempts at all.
  EXPECT_EQ(CellsOf("PASSING", passer, kReal),
            (Cells{"0", "0", "0.0", "0", "0.0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0"}));

  DatabaseEntry misses = Player("QB");
  // Attempts without any yards: the divisor is 3 and the quotient a true zero, unlike the empty
  // season above.
  misses.block.realSeason.passAttempts = 3;
  EXPECT_EQ(CellUnder("PASSING", CellsOf("PASSING", misses, kReal), "Yd/A"), "0.0");

  DatabaseEntry punter = Player();
  PlayerStatLine& u = punter.block.realSeason;
  u.punts = 10;
  u.puntingYards = 420;
  u.puntTouchbacks = 2;
  u.puntReturnYardsAllowed = 60;
  const Cells punting = CellsOf("PUNTING", punter, kReal);
  EXPECT_EQ(CellUnder("PUNTING", punting, "   Avg"), "42.0");
  // Net takes off the return yards and 20 for each touchback: (420 - 60 - 2 * 20) / 10 = 32.0.
  EXPECT_EQ(CellUnder("PUNTING", punting, "  Net"), "32.0");

  DatabaseEntry kicker = Player();
  PlayerStatLine& k = kicker.block.realSeason;
  k.fieldGoalsAttempted = 8;
  k.fieldGoalsMade = 6;
  k.extraPointsAttempted = 30;
  k.extraPointsMade = 29;
  k.fieldGoalsAttempted40Plus = 3;
  k.fieldGoalsMade40Plus = 2;
  // Points are 6 * 3 + 29 = 47. The percentages are 6 of 8, 29 of 30 and 2 of 3; with no try from
  // 50 yards the last one is 0.0.
  EXPECT_EQ(CellsOf("KICKING", kicker, kReal),
            (Cells{"47", "6", "8", "75.0", "29", "30", "96.7", "0", "2", "3", "66.7", "0", "0", "0.0"}));

  // Safeties score, but the points column leaves them out.
  DatabaseEntry safeties = Player();
  // Two touchdowns and one conversion make 2 * 6 + 2 = 14. Counting the two safeties would give
  // 18, yet they still appear in their own column.
  safeties.block.realSeason.safeties = 2;
  safeties.block.realSeason.rushingTouchdowns = 1;
  safeties.block.realSeason.fumbleReturnTouchdowns = 1;
  safeties.block.realSeason.twoPointConversions = 1;
  EXPECT_EQ(CellsOf("SCORING", safeties, kReal), (Cells{"14", "0", "0", "1", "2", "1", "0", "0", "0", "0", "1", "2"}));

  DatabaseEntry back = Player("RB");
  PlayerStatLine& b = back.block.realSeason;
  b.rushingYards = -4;  // yards without an attempt
  b.receptions = 3;
  b.receivingYards = 40;
  // No attempts means an average of 0.0 even with -4 yards on the books. 40 yards on 3 catches
  // give 13.3, and the total is -4 + 40 = 36.
  EXPECT_EQ(CellsOf("RUSHING AND RECEIVING", back, kReal),
            (Cells{"0", "-4", "0.0", "0", "0", "3", "0", "40", "13.3", "0", "0", "36"}));
}

TEST(DatabaseReports, ReplayOnlyCountersAreBlankWithTheRealSeason) {
  // The two seasons get different tackles, 50 and 40, so the rows below show which one was read.
  DatabaseEntry e = Player();
  e.block.realSeason.tackles = 50;
  e.block.replaySeason.tackles = 40;
  // The depth and line counters exist once per entry and not once per season. They count for the
  // replay, so they must not appear beside real figures.
  PlayerDepthRecord& d = e.block.depth;
  d.defensivePlays[kSeasonElement] = 400;
  d.blitzes[kSeasonElement] = 30;
  d.passesAgainst[kSeasonElement] = 40;
  d.completionsAllowed[kSeasonElement] = 25;
  d.missedTackles[kSeasonElement] = 6;
  e.block.lineStats.penalties = 4;
  e.block.lineStats.penaltyYards = 35;
  e.block.lineStats.bigHoles = 9;
  e.block.lineStats.sacksAllowed = 2;
  e.block.lineStats.badRuns = 3;

  // Blank, not "0": plays, missed tackles, blitzes and the pass-coverage figures have no real
  // counterpart.
  EXPECT_EQ(CellsOf("EXPANDED DEFENSE", e, kReal),
            (Cells{"", "50", "0", "0", "0", "0", "0", "0", "0", "0", "", "", "", "", "", ""}));
  // 30 blitzes in 400 plays are 7.5 percent, and 25 completions in 40 passes 62.5.
  EXPECT_EQ(CellsOf("EXPANDED DEFENSE", e, kReplay),
            (Cells{"400", "40", "0", "0", "0", "0", "0", "0", "0", "0", "6", "30", "7.5", "40", "25", "62.5"}));
  EXPECT_EQ(CellsOf("PENALTIES", e, kReal), (Cells{"", ""}));
  EXPECT_EQ(CellsOf("PENALTIES", e, kReplay), (Cells{"4", "35"}));
  EXPECT_EQ(CellsOf("BLOCKING STATISTICS", e, kReal), (Cells{"", "", ""}));
  EXPECT_EQ(CellsOf("BLOCKING STATISTICS", e, kReplay), (Cells{"9", "2", "3"}));
  // A set other than 1 or 2 is the real season.
  EXPECT_EQ(CellsOf("PENALTIES", e, 0), (Cells{"", ""}));

  // With the replay chosen, a share of nothing is "0.0" and not a blank; blanks are kept for the
  // real season.
  DatabaseEntry idle = Player();
  EXPECT_EQ(CellUnder("EXPANDED DEFENSE", CellsOf("EXPANDED DEFENSE", idle, kReplay), "Blz%"), "0.0");
  EXPECT_EQ(CellUnder("EXPANDED DEFENSE", CellsOf("EXPANDED DEFENSE", idle, kReplay), "  C%"), "0.0");
}

TEST(DatabaseReports, RatingCellsShowTenPlusBlockAverageDurabilityAndPenaltyMarks) {
  DatabaseEntry e = Player();
  PlayerRatingsRecord& r = e.block.ratings;
  r.totalDefenseRating = 11;
  r.runDefenseRating = 10;
  r.passDefenseRating = 4;
  r.passRushRating = 11;
  r.runBlockRating = 7;
  r.passBlockRating = 8;
  r.receivingRating = 12;
  e.block.depth.durabilityRating = 7;
  // The qualifier becomes the sign after the durability number: 'e' gives "7+ " here, and further
  // down 'c' gives "3- " and 'd' "3  ". The text is three characters wide in each case.
  e.block.depth.durabilityQualifier = 'e';
  e.block.player.penaltyTendency = "+";
  e.block.player.offensePosition = "G";
  e.block.player.defensePosition = "DT";

  // A total of 11 is capped to "10+" and an exact 10 stays "10". The pass rush is written out as
  // 11 in this report but capped in the roster report below.
  EXPECT_EQ(CellsOf("DEFENSIVE RATING", e, kReal), (Cells{"10+", "10", "4", "11", "   +", "7+ "}));
  // The first cell is the average of the two block ratings: (7 + 8) / 2 = 7.5, shown as 8.
  EXPECT_EQ(CellsOf("BLOCKING RATING", e, kReal), (Cells{"8", "7", "8", "   +", "7+ "}));
  // Positions are padded to five characters. Receiving 12 and pass rush 11 both read "10+" here.
  EXPECT_EQ(CellsOf("ROSTER INFO", e, kReal),
            (Cells{"G    ", "DT   ", "", "", "10+", "10", "4", "10+", "", "10+", "8", "7", "8", "7+ ", "   +"}));

  // Block averages of a half go to the even number; a weak or an average
  // player, and one without a penalty mark, keep their places.
  r.runBlockRating = 6;
  // (6 + 7) / 2 = 6.5 goes down to 6, where the 7.5 above went up to 8.
  r.passBlockRating = 7;
  e.block.depth.durabilityRating = 3;
  e.block.depth.durabilityQualifier = 'c';
  e.block.player.penaltyTendency.clear();
  EXPECT_EQ(CellsOf("BLOCKING RATING", e, kReal), (Cells{"6", "6", "7", "    ", "3- "}));
  // The average, 12.5, is past 10 and reads "10+", as does the 15 itself; the 10 beside them gets
  // no plus.
  r.runBlockRating = 15;
  r.passBlockRating = 10;
  e.block.depth.durabilityQualifier = 'd';
  EXPECT_EQ(CellsOf("BLOCKING RATING", e, kReal), (Cells{"10+", "10+", "10", "    ", "3  "}));
}

TEST(DatabaseReports, RosterInfoSpecialTeamsMarks) {
  struct Case {
    const char* special;
    std::uint8_t snaps, holds, coverage;
    const char* cell;
  };
  // The parts follow in a fixed order, position, LS, HLD, then ST- with the coverage rating. They
  // are joined by single blanks, and a part that is missing leaves no blank behind.
  for (const Case& c : {Case{"KR", 1, 1, 3, "KR LS HLD ST-3"}, Case{"", 0, 1, 0, "HLD"}, Case{"", 0, 0, 2, "ST-2"},
                        Case{"K-P", 1, 0, 0, "K-P LS"}, Case{"", 0, 0, 0, ""}}) {
    DatabaseEntry e = Player();
    e.block.player.specialTeamsPosition = c.special;
    e.block.player.canLongSnap = c.snaps;
    e.block.player.canHold = c.holds;
    e.block.profile.coverageRating = c.coverage;
    EXPECT_EQ(CellUnder("ROSTER INFO", CellsOf("ROSTER INFO", e, kReal), "Spe"), c.cell) << c.cell;
  }
}

TEST(DatabaseReports, SpecialTeamsTableMarksItsPlayersOfItsSeasonOnly) {
  // The built-in table has no rows, so reports without a table of their own add no marks from it.
  EXPECT_TRUE(kSpecialTeamsMarks.rows.empty());

  const std::array<SpecialTeamsMark, 2> rows = {{{"Tarnow,Bram", 3}, {"Ostrel,Hake", 2}}};
  // The year applies to the whole table; a row holds only a name and a rating.
  const SpecialTeamsMarkTable table{2011, rows};
  const auto era = TestEra();

  DatabaseEntry listed = Player();
  // The blank in front of the name must not prevent the match.
  listed.block.player.fullName = " Tarnow,Bram";
  listed.block.player.specialTeamsPosition = "KR";
  EXPECT_EQ(CellUnder("ROSTER INFO", CellsOf("ROSTER INFO", listed, kReal, era.get(), table), "Spe"), "KR ST-3");
  EXPECT_EQ(listed.block.profile.coverageRating, 3);  // kept in the table

  DatabaseEntry otherSeason = Player();
  // The same name one season later: no mark in the cell, and the rating in the entry stays 0.
  otherSeason.block.realSeason.seasonYearByte = 2012 - kSeasonYearByteBase;
  EXPECT_EQ(CellUnder("ROSTER INFO", CellsOf("ROSTER INFO", otherSeason, kReal, era.get(), table), "Spe"), "");
  EXPECT_EQ(otherSeason.block.profile.coverageRating, 0);

  DatabaseEntry prefix = Player();
  // Begins with a listed name but is longer, so the whole name has to agree and not just its
  // start.
  prefix.block.player.fullName = "Tarnow,Bramm";
  EXPECT_EQ(CellUnder("ROSTER INFO", CellsOf("ROSTER INFO", prefix, kReal, era.get(), table), "Spe"), "");
}

// Filled by position in the tests, so the order of the fields matters. Values left off at the end
// are zero: {15, 330, 1400} is a season without a catch.
struct DatabaseReportsTestSeason {
  int games = 0, rushes = 0, rushYards = 0, receptions = 0, receivingYards = 0, longest = 0, touchdowns = 0;
};

// Fills the real season only; the replay season stays empty. Games, catches and touchdowns are
// stored in one byte each and would wrap above 255, and the yards are cast to 16 bits.
DatabaseEntry Skilled(std::string_view offense, const DatabaseReportsTestSeason& s, int catchRating = 0,
                      int year = 2011) {
  DatabaseEntry e = Player(offense);
  PlayerStatLine& r = e.block.realSeason;
  r.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
  r.games = static_cast<std::uint8_t>(s.games);
  r.rushingAttempts = static_cast<std::int16_t>(s.rushes);
  r.rushingYards = static_cast<std::int16_t>(s.rushYards);
  r.receptions = static_cast<std::uint8_t>(s.receptions);
  r.receivingYards = static_cast<std::int16_t>(s.receivingYards);
  r.longestReception = static_cast<std::int16_t>(s.longest);
  r.receivingTouchdowns = static_cast<std::uint8_t>(s.touchdowns);
  e.block.ratings.receivingRating = static_cast<std::uint8_t>(catchRating);
  return e;
}

TEST(DatabaseReports, SkillFiguresFromTheRealSeasonAndTheEra) {
  const auto era = TestEra();
  struct Case {
    const char* what;
    DatabaseEntry entry;
    const char* key;
    const char* work;
    const char* route;
    const char* rac;
    const char* dbl;
  };
  const DatabaseReportsTestSeason workhorse{15, 330, 1400};
  const DatabaseReportsTestSeason deep{16, 0, 0, 80, 1200, 60, 8};
  // The first two rows share one season and differ in position alone, which moves the key from
  // -1.3 to -5.0. The deep receiver and the tight end both gain 15.0 a catch, but with other catch
  // counts and longest gains their figures after the catch are 7 and 9.
  const Case cases[] = {
      {"workhorse back", Skilled("RB", workhorse), "-1.3", ".4", " S", "0", "-25"},
      {"receiver who carries as much", Skilled("WR", workhorse), "-5.0", ".4", " SM", "0", "-25"},
      {"deep receiver", Skilled("WR", deep, 7), "-5.0", "", " SMLB", "7", "-18"},
      {"quarterback with a catch", Skilled("QB", {16, 0, 0, 1, 4, 4}), "-4.0", "", " S", "1", "-25"},
      {"hands of 7, 900 yards in 60", Skilled("TE", {16, 0, 0, 60, 900, 40}, 7), "-5.0", "", " SMLB", "9", "-18"},
      {"sure hands cap at -15", Skilled("WR", {16, 0, 0, 60, 1500, 80, 12}, 13), "-5.0", "", " SMLB+", "10", "-15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because the cases are const and the report takes an entry it may change.
    DatabaseEntry e = c.entry;
    // The replay season is asked for although it is empty, so the figures expected can only come
    // from the real one.
    const Cells row = CellsOf("SKILL RATINGS", e, kReplay, era.get());
    EXPECT_EQ(CellUnder("SKILL RATINGS", row, " Key"), c.key);
    EXPECT_EQ(CellUnder("SKILL RATINGS", row, "Work"), c.work);
    EXPECT_EQ(CellUnder("SKILL RATINGS", row, "Route"), c.route);
    EXPECT_EQ(CellUnder("SKILL RATINGS", row, " RAC"), c.rac);
    EXPECT_EQ(CellUnder("SKILL RATINGS", row, "  Dbl"), c.dbl);
  }
}

TEST(DatabaseReports, SkillRatingsReadTheRealSeasonAndFallBackToSetEraRows) {
  auto era = TestEra();
  // A season before 1920 reads 2011 for the run figures and 2008 for the
  // receiving ones; its own row would give other figures.
  era->rushAttempts.At(1, 1900) = 900;
  era->yardsPerCompletion.At(1, 1900) = 30;
  // 2008 holds the value TestEra already gave it, while 1900 and 2011 are moved to 30. Taking the
  // receiving figures from either of those years would therefore show.
  era->yardsPerCompletion.At(1, 2008) = 11.98;
  era->yardsPerCompletion.At(1, 2011) = 30;

  DatabaseEntry early = Skilled("WR", {16, 330, 1400, 80, 1200, 60, 8}, 7, 1900);
  early.block.player.rushingStyle = "O";
  early.block.player.penaltyTendency = "-";
  early.block.depth.shortYardageRating = 4;
  early.block.depth.breakawayRating = 9;
  early.block.depth.durabilityRating = 5;
  early.block.replaySeason.rushingAttempts = 7;  // not the set this report reads
  // 1400 / 330 is 4.2 and 1200 / 80 is 15.0. Key, work, route and the last receiving figures equal
  // those of the 2011 receivers in the test above, so the 1900 row had no part in them. The 7
  // replay attempts do not appear either.
  EXPECT_EQ(CellsOf("SKILL RATINGS", early, kReplay, era.get()),
            (Cells{"330", "4.2", "   O", "4", "9", "-5.0", ".4", "80", "15.0", "7", " SMLB", "7", "-18", "5  ", " -"}));
}

}  // namespace
}  // namespace fb
