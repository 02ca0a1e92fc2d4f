/*
 * Checks the ranking of divisions, wild cards and conference seeds, and which tie-break step
 * filled each place. HandLeague collects teams, games and fixed records in memory; its Rank writes
 * them as the TEAMS and SCORES files of a temporary folder and runs RankStandings on that folder.
 * The returned table holds the orders and counters together with a list of decisions, which
 * FindDecision searches and ExpectFilled compares with the expected places. Teams, games and
 * records must therefore be in place before Rank is called. The last tests call RankStandings
 * directly, on an empty folder and on damaged files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/GameResults.h"
#include "season/Standings.h"
#include "store/TeamFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Turns a step into text so that a failed comparison prints a readable name instead of a number.
// The switch has no default, which lets a compiler warn when an enumerator is added without a
// name; a value outside the enumerators falls through to the empty text.
const char* StandingsStepName(StandingsStep step) {
  switch (step) {
    case StandingsStep::RankingValue:
      return "Ranking value";
    case StandingsStep::HeadToHead:
      return "Head-to-head";
    case StandingsStep::HeadToHeadPercentage:
      return "Head-to-head percentage";
    case StandingsStep::HeadToHeadSweep:
      return "Head-to-head sweep";
    case StandingsStep::DivisionRecord:
      return "Division record";
    case StandingsStep::CommonGames:
      return "Common games";
    case StandingsStep::ConferenceRecord:
      return "Conference record";
    case StandingsStep::StrengthOfVictory:
      return "Strength of victory";
    case StandingsStep::StrengthOfSchedule:
      return "Strength of schedule";
    case StandingsStep::RestrictedPointsRanking:
      return "Restricted points ranking";
    case StandingsStep::LeaguePointsRanking:
      return "League points ranking";
    case StandingsStep::ConferenceNetPoints:
      return "Conference-game net points";
    case StandingsStep::NetPointsPerGame:
      return "Net points per game";
    case StandingsStep::TouchdownYardageIndex:
      return "Touchdown and yardage index";
    case StandingsStep::LastTeam:
      return "Last team";
  }
  return "";
}

// The step that filled a place, or nullptr when the run did not fill it.
const StandingsDecision* FindDecision(const StandingsTable& table, StandingsOrdering ordering, int group, int place) {
  // The result points into table.Decisions, so the table must outlive it. Keep the table in a
  // variable before calling this, as a pointer taken from a temporary would dangle after the
  // statement.
  for (const StandingsDecision& d : table.Decisions)
    if (d.ordering == ordering && d.group == group && d.place == place) return &d;
  return nullptr;
}

// A season folder written by hand: each game adds its two results and
// counts in both teams' records, unless a record is set outright.
class HandLeague {
 public:
  // A city name is what puts a slot in use: a slot without one gets a ranking value of 0.
  void Team(int slot) {
    cities_[slot] = "City" + std::to_string(slot);
    // The bare subscript creates a zeroed record when there is none and leaves an existing one
    // alone. Without it a team that plays no game would have no entry for Rank to write.
    teams_[slot];
  }
  void Teams(std::initializer_list<int> slots) {
    for (int s : slots) Team(s);
  }
  // Sets the won-lost-tied record after the games are added.
  void Record(int slot, int won, int lost, int tied = 0) { records_[slot] = {won, lost, tied}; }

  void Game(int visitor, int home, int visitorPoints, int homePoints) {
    // Stores the game as seen by one team and adds it to that team's record. It runs twice for
    // each game with the two sides exchanged, while the home team number stays the same in both
    // results.
    const auto add = [&](int team, int opponent, int own, int other, int side) {
      GameResultRecord r;
      r.TeamNumber = static_cast<std::uint8_t>(team);
      r.OpponentNumber = static_cast<std::uint8_t>(opponent);
      r.HomeTeamNumber = static_cast<std::uint8_t>(home);
      r.Points = static_cast<std::uint8_t>(own);
      r.OpponentPoints = static_cast<std::uint8_t>(other);
      r.Side = static_cast<std::uint8_t>(side);
      scores_.push_back(r);
      TeamRecord& t = teams_[team];
      if (own > other) ++t.won;
      if (own < other) ++t.lost;
      if (own == other) ++t.tied;
      // The point totals build up from the games alone. Record replaces wins, losses and ties but
      // not these, so the steps that compare points still see what was played.
      t.Total(kPointsScored) = static_cast<std::int16_t>(t.Total(kPointsScored) + own);
      t.Total(kPointsAllowed) = static_cast<std::int16_t>(t.Total(kPointsAllowed) + other);
    };
    // The visitor's result goes first, with side 1, then the home team's with side 2, so each game
    // is a pair of neighbouring records in SCORES.
    add(visitor, home, visitorPoints, homePoints, 1);
    add(home, visitor, homePoints, visitorPoints, 2);
  }
  // Visitor wins 20-10.
  void Win(int winner, int loser) { Game(winner, loser, 20, 10); }

  // Writes the whole season and ranks it. The loop works on copies of the team records, so a fixed
  // record never gets into teams_ and a second call writes the same files again.
  StandingsTable Rank(int rulesYear = 2000) {
    for (auto [slot, team] : teams_) {
      // A fixed record replaces the one counted from the games. This is how a test gives a team
      // 10-6 with just a few games on file.
      if (const auto r = records_.find(slot); r != records_.end()) {
        team.won = static_cast<std::uint8_t>(r->second[0]);
        team.lost = static_cast<std::uint8_t>(r->second[1]);
        team.tied = static_cast<std::uint8_t>(r->second[2]);
      }
      WriteRecord(folder_.Path() / "TEAMS", TeamRecord::kLength, slot, EncodeRecord(team));
    }
    // Records in the file are numbered from 1, hence k + 1; a team's record number is its slot.
    for (std::size_t k = 0; k < scores_.size(); ++k)
      WriteRecord(folder_.Path() / "SCORES", GameResultRecord::kLength, static_cast<int>(k) + 1,
                  EncodeRecord(scores_[k]));
    return RankStandings(folder_.Path(), cities_, rulesYear);
  }

  // Lets a test damage the files after Rank has written them.
  const test::TempFolder& Folder() const { return folder_; }

 private:
  test::TempFolder folder_;
  TeamCityTable cities_;
  std::map<int, TeamRecord> teams_;
  // Won, lost and tied by slot. The values are applied in Rank, so Record may be called before or
  // after the games.
  std::map<int, std::array<int, 3>> records_;
  std::vector<GameResultRecord> scores_;
};

// One expected place: the team that takes it and the step that decided it.
struct Filled {
  int team;
  StandingsStep step;
};

// Compares a group's places, listed from first place on, with the decisions in the table. An empty
// list states that nothing was decided for the group.
void ExpectFilled(const StandingsTable& table, StandingsOrdering ordering, int group,
                  const std::vector<Filled>& places) {
  for (std::size_t k = 0; k < places.size(); ++k) {
    const int place = static_cast<int>(k) + 1;
    const StandingsDecision* d = FindDecision(table, ordering, group, place);
    // A fatal assertion leaves this helper but not the calling test; it keeps the null pointer
    // from being read below.
    ASSERT_NE(d, nullptr) << "group " << group << " place " << place;
    EXPECT_EQ(d->team, places[k].team) << "group " << group << " place " << place;
    EXPECT_EQ(StandingsStepName(d->step), std::string(StandingsStepName(places[k].step)))
        << "group " << group << " place " << place;
  }
  // The place after the last expected one must be empty, so a team too many in the group is
  // noticed.
  EXPECT_EQ(FindDecision(table, ordering, group, static_cast<int>(places.size()) + 1), nullptr);
}

TEST(StandingsTest, RankingValueByRulesYear) {
  struct Case {
    int rulesYear;
    int won, lost, tied;
    double value;
  };
  // The value is 100000 times the percentage plus a small term. 10-6 and 5-3 both come to 62500,
  // and the terms 4 and 2 keep them apart. In 1971 two ties count as no result at all and give 0,
  // less than the 0.5 of a team without games in 1972.
  const Case cases[] = {
      {1971, 10, 2, 2, 100000.0 * 10 / 12 + 8},  // ties count for nothing
      {1971, 11, 3, 0, 100000.0 * 11 / 14 + 8},
      {1972, 10, 2, 2, 100000.0 * 11 / 14 + 8},  // a tie is half a win
      {1972, 10, 6, 0, 62504},
      {1972, 5, 3, 0, 62502},
      {1972, 0, 0, 0, 0.5},
      {1971, 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a league of its own and with it an empty folder, so no record of the case
    // before is read.
    HandLeague league;
    league.Team(1);
    league.Record(1, c.won, c.lost, c.tied);
    const StandingsTable table = league.Rank(c.rulesYear);
    EXPECT_DOUBLE_EQ(table.WinPct[1], c.value) << c.rulesYear << " " << c.won << "-" << c.lost << "-" << c.tied;
    EXPECT_EQ(table.WinPct[2], 0) << "a slot not in use";
  }
  // These two lines check the arithmetic of the table above: 83333.33 + 8 and 78571.43 + 8.
  EXPECT_NEAR(100000.0 * 10 / 12 + 8, 83341.33, 0.005);
  EXPECT_NEAR(100000.0 * 11 / 14 + 8, 78579.43, 0.005);
}

TEST(StandingsTest, TiesCountOnlyFromNineteenSeventyTwo) {
  // The same two records give a clear order in one year and a tie in the next. In 1971 it is 10 of
  // 12 against 11 of 14, so slot 1 leads; in 1972 two ties add one win, and both stand at 11 of
  // 14.
  for (const int year : {1971, 1972}) {
    HandLeague league;
    league.Teams({1, 2});
    league.Record(1, 10, 2, 2);
    league.Record(2, 11, 3);
    const StandingsTable table = league.Rank(year);
    if (year == 1971) {
      ExpectFilled(table, StandingsOrdering::Division, 1,
                   {{1, StandingsStep::RankingValue}, {2, StandingsStep::RankingValue}});
    } else {
      EXPECT_EQ(table.WinPct[1], table.WinPct[2]);
      const StandingsDecision* first = FindDecision(table, StandingsOrdering::Division, 1, 1);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->tiedTeamCount, 2);
      EXPECT_NE(first->step, StandingsStep::RankingValue);
    }
  }
}

TEST(StandingsTest, DivisionTiesGoThroughTheDivisionSequence) {
  {
    // 10-6 each, the series split: the division record decides.
    HandLeague league;
    league.Teams({1, 2, 3});
    // Slots 1 and 2 win one game each against the other, so head-to-head is even. Against slot 3
    // the first wins and the second loses, which makes the division records 2-1 and 1-2.
    league.Win(1, 2);
    league.Win(2, 1);
    league.Win(1, 3);
    league.Win(3, 2);
    // The ranking value comes from these records, while the division counts come from the four
    // games above.
    league.Record(1, 10, 6);
    league.Record(2, 10, 6);
    league.Record(3, 2, 14);
    ExpectFilled(
        league.Rank(), StandingsOrdering::Division, 1,
        {{1, StandingsStep::DivisionRecord}, {2, StandingsStep::RankingValue}, {3, StandingsStep::RankingValue}});
  }
  {
    // Three at 9-7: the games among them pick the first, the two left meet
    // as a pair.
    HandLeague league;
    league.Teams({1, 2, 3});
    // Among the three, slot 2 is 2-0, slot 3 is 1-1 and slot 1 is 0-2. Once slot 2 is placed, the
    // other two start again with the steps for a pair, where slot 3's win over slot 1 decides. The
    // last team left has nobody to be tied with.
    league.Win(2, 1);
    league.Win(2, 3);
    league.Win(3, 1);
    for (int t : {1, 2, 3}) league.Record(t, 9, 7);
    ExpectFilled(
        league.Rank(), StandingsOrdering::Division, 1,
        {{2, StandingsStep::HeadToHeadPercentage}, {3, StandingsStep::HeadToHead}, {1, StandingsStep::RankingValue}});
  }
}

TEST(StandingsTest, LastTeamTakesTheHighestSlot) {
  HandLeague league;
  league.Teams({1, 2, 3});
  // Each of the two beat slot 3 once and they never met.
  league.Game(1, 3, 30, 20);
  league.Game(3, 2, 10, 20);
  // Equal records tie slots 1 and 2 for first place, and 2-30 keeps slot 3 out of that tie.
  league.Record(1, 8, 8);
  league.Record(2, 8, 8);
  league.Record(3, 2, 30);
  // 30 scored and 20 allowed against 20 scored and 10 allowed: the same
  // margin, the better attack against the better defence.
  const StandingsTable table = league.Rank();
  // The last step gives first place to slot 2, the higher of the tied pair. Slot 1 is then alone
  // at 8-8 and needs no tie-break.
  ExpectFilled(table, StandingsOrdering::Division, 1,
               {{2, StandingsStep::LastTeam}, {1, StandingsStep::RankingValue}, {3, StandingsStep::RankingValue}});
}

TEST(StandingsTest, ConferenceOfTheLargeDivisionsFollowsTheDivision) {
  HandLeague league;
  // 73 and 84 share division 9, while 85 belongs to division 10.
  league.Teams({73, 84, 85});
  league.Game(84, 85, 10, 17);
  league.Game(84, 73, 3, 3);
  const StandingsTable table = league.Rank();
  // The expected counters start at zero and name just the fields that should have moved. The whole
  // structure is compared, so a count in a wrong field fails too.
  StandingsCounters expected85;
  expected85.HomeWins = 1;
  EXPECT_EQ(table.Counters[85], expected85) << "84 at 85 is neither a division nor a conference game";
  StandingsCounters expected73;
  expected73.HomeTies = 1;
  expected73.DivisionTies = 1;
  expected73.ConferenceTies = 1;
  EXPECT_EQ(table.Counters[73], expected73);
  StandingsCounters expected84;
  expected84.DivisionTies = 1;
  expected84.ConferenceTies = 1;
  EXPECT_EQ(table.Counters[84], expected84) << "a visitor's home split stays as it was";
  // 73 has one tie and 84 a tie and a loss, so 73 leads.
  EXPECT_EQ(table.DivisionOrder[9][1], 73);
  EXPECT_EQ(table.DivisionOrder[9][2], 84);
  EXPECT_EQ(table.DivisionOrder[10][1], 85);
  // The large divisions supply neither seeds nor wild-card candidates to the two conferences.
  EXPECT_EQ(table.WildCardCandidateCount[1] + table.WildCardCandidateCount[2], 0);
  EXPECT_EQ(table.ConferenceDivisionCount[1] + table.ConferenceDivisionCount[2], 0);
}

// Three tied wild-card teams, two of them (2 and 3) from one division where
// 3 stands lower: 3 is out of contention.
void AddWeightedTie(HandLeague& league) {
  league.Teams({1, 2, 3, 17, 18});
  // The loops give slot 2 three conference losses, and slots 3 and 18 four each.
  for (int k = 0; k < 3; ++k) league.Win(1, 2);
  for (int k = 0; k < 4; ++k) league.Win(1, 3);
  for (int k = 0; k < 4; ++k) league.Win(17, 18);
  // At 10-0 slots 1 and 17 win their divisions and so are not wild-card candidates. The other
  // three tie at 5-5.
  league.Record(1, 10, 0);
  league.Record(17, 10, 0);
  for (int t : {2, 3, 18}) league.Record(t, 5, 5);
}

TEST(StandingsTest, ATeamOutOfContentionTakesNoPartInAWeightedStep) {
  // Conference records 0-3 for 2, 0-4 for 3 and 18: 3 would have the best
  // weighted value, 0, if it took part.
  HandLeague league;
  AddWeightedTie(league);
  const StandingsTable table = league.Rank();
  EXPECT_EQ(table.DivisionPlace[2], 2);
  EXPECT_EQ(table.DivisionPlace[3], 3);
  EXPECT_EQ(table.WildCardCandidateCount[1], 3);
  const StandingsDecision* first = FindDecision(table, StandingsOrdering::WildCard, 1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->team, 2);
  EXPECT_EQ(first->step, StandingsStep::ConferenceRecord);
  // The count is of all teams level on ranking value, slot 3 included, although it takes no part
  // in the step.
  EXPECT_EQ(first->tiedTeamCount, 3);
  const StandingsDecision* second = FindDecision(table, StandingsOrdering::WildCard, 1, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->tiedTeamCount, 2) << "the two left meet as a pair of two divisions";
  // Neither has a game against a common opponent, so the points decide.
  EXPECT_EQ(second->team, 3);
  EXPECT_EQ(second->step, StandingsStep::RestrictedPointsRanking);
  // Places past the last candidate hold 0.
  EXPECT_EQ(table.WildCardOrder[1][4], 0);
}

TEST(StandingsTest, SeedsOfTheDivisionWinners) {
  HandLeague league;
  league.Teams({1, 2, 3, 17, 18, 33, 49, 73});
  // 33 beat the other two leaders; 1 and 17 never met and have two games
  // each against common opponents of the conference, too few to count.
  league.Win(33, 1);
  league.Win(33, 17);
  // After this and the next three games, slots 1 and 17 each have a conference record of 1-2: a
  // loss to 33, a loss to 2 and one win. That step is therefore even, and the choice falls to the
  // teams they beat, 3 and 18.
  league.Win(1, 3);
  league.Win(2, 1);
  league.Win(17, 18);
  league.Win(2, 17);
  // Three division winners at 12-4 form the tie for the first seed; 49 at 9-7 stays below it.
  for (int t : {1, 17, 33}) league.Record(t, 12, 4);
  league.Record(2, 8, 8);
  league.Record(3, 6, 10);
  league.Record(18, 4, 12);
  league.Record(49, 9, 7);
  league.Record(73, 16, 0);
  const StandingsTable table = league.Rank();

  EXPECT_EQ(table.ConferenceDivisionCount[1], 4);
  EXPECT_EQ(table.ConferenceDivisionCount[2], 0);
  // The victims' records make the difference: 6-10 against 4-12.
  ExpectFilled(table, StandingsOrdering::Seed, 1,
               {{33, StandingsStep::HeadToHeadSweep},
                {1, StandingsStep::StrengthOfVictory},
                {17, StandingsStep::RankingValue},
                {49, StandingsStep::RankingValue}});
  ExpectFilled(table, StandingsOrdering::Seed, 2, {});
  EXPECT_EQ(table.DivisionPlace[73], 1);
  // Slot 73 has the best record of all, 16-0, and leads its division, yet its division gives no
  // seed in either conference.
  for (int c = 1; c <= 2; ++c)
    for (int s = 1; s <= kMaxConferenceSeeds; ++s) EXPECT_NE(table.ConferenceSeeds[c][s], 73);

  // The teams that did not win their division follow by record: 8-8, 6-10 and 4-12.
  EXPECT_EQ(table.WildCardCandidateCount[1], 3);
  EXPECT_EQ(table.WildCardOrder[1][1], 2);
  EXPECT_EQ(table.WildCardOrder[1][2], 3);
  EXPECT_EQ(table.WildCardOrder[1][3], 18);
}

TEST(StandingsTest, MissingFilesReadAsEmptyAndNothingIsWritten) {
  // Just the cities are given; no TEAMS or SCORES file exists in the folder.
  test::TempFolder folder;
  TeamCityTable cities;
  for (int t : {9, 10, 11}) cities[t] = "City";
  const StandingsTable table = RankStandings(folder.Path(), cities, 2000);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  for (int t : {9, 10, 11}) EXPECT_EQ(table.WinPct[t], 0.5);
  // With no games the points ranks go by slot, lowest first.
  EXPECT_EQ(table.DivisionOrder[4][1], 9);
  EXPECT_EQ(table.DivisionOrder[4][2], 10);
  EXPECT_EQ(table.DivisionOrder[4][3], 11);
  // The division's leader becomes the first seed of conference 2, and the two teams behind it are
  // its wild-card candidates.
  EXPECT_EQ(table.ConferenceSeeds[2][1], 9);
  EXPECT_EQ(table.WildCardOrder[2][1], 10);
  EXPECT_EQ(table.WildCardOrder[2][2], 11);
}

// The ranking never throws for a file: what it could not read counts as
// empty and is described, and whole games still count.
TEST(StandingsTest, AFileThatCannotBeReadWholeIsDescribedNotThrown) {
  // The damage is a plain function pointer, so the lambdas below cannot capture anything and get
  // the folder as an argument. gamesCount tells whether the results survive the damage.
  struct Case {
    const char* what;
    void (*damage)(const std::filesystem::path& folder);
    const char* problem;
    bool gamesCount;
  };
  const Case cases[] = {
      {"results a folder",
       [](const std::filesystem::path& f) {
         // The file has to go first, since a directory cannot be created under a name that a file
         // holds.
         std::filesystem::remove(f / "SCORES");
         std::filesystem::create_directory(f / "SCORES");
       },
       "The game results could not be read", false},
      {"teams a folder",
       [](const std::filesystem::path& f) {
         std::filesystem::remove(f / "TEAMS");
         std::filesystem::create_directory(f / "TEAMS");
       },
       "The team records could not be read", true},
      {"results with a stray byte", [](const std::filesystem::path& f) { ResizeFile(f / "SCORES", 4 * 80 + 1); },
       "is 321 bytes long, not a whole number of games", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandLeague league;
    league.Teams({1, 2});
    for (int k = 0; k < 4; ++k) league.Win(1, 2);
    // This call also writes the two files, so it must come before the damage.
    ASSERT_TRUE(league.Rank().ReadProblem.empty());
    c.damage(league.Folder().Path());
    // The ranking is called directly from here on, because HandLeague's Rank would write the files
    // again and undo the damage. Its city table is private, so an equal one is made.
    TeamCityTable cities;
    cities[1] = cities[2] = "City";
    StandingsTable table;
    ASSERT_NO_THROW(table = RankStandings(league.Folder().Path(), cities, 2000));
    EXPECT_NE(table.ReadProblem.find(c.problem), std::string::npos) << table.ReadProblem;
    EXPECT_EQ(table.DivisionPlace[1], 1);
    // Slot 2 was the home team in all four losses. With no readable results the count is 0, and
    // slot 1 still leads from the team records.
    EXPECT_EQ(table.Counters[2].HomeLosses, c.gamesCount ? 4 : 0);
  }
}

}  // namespace
}  // namespace fb
