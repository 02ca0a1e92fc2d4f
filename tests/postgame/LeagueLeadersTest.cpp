/*
 * Checks how a game's players enter the league leaders table and move within it. The fixture keeps
 * one table across updates, as a league does over a season: a test sets season figures through
 * Player, calls Update, and reads a category back with Column. A figure that qualifies overwrites
 * the player's own entry or place 10, and is then exchanged upward or downward to its place.
 * Around that path the tests cover the starting of a new table, the least number of tries for
 * averages, how names are formed, cut and matched, and long plays, which are entered once for each
 * game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "platform/RecordCodec.h"
#include "postgame/LeagueLeaders.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Category indexes into the table, counted from 0, whereas the places within a category that hold
// leaders count from 1.
constexpr int kRushingYardage = 0;
constexpr int kPasserRating = 5;
constexpr int kKickReturnAverage = 16;
constexpr int kPuntReturnAverage = 17;
constexpr int kPuntAverage = 18;
constexpr int kFieldGoalPercentage = 19;
constexpr int kFieldGoalLong = 23;

// The table's columns are flat arrays, so one index made from category and place serves names,
// teams, values, slots and team numbers alike. Place 0 is a real element too, but holds no leader.
std::size_t At(int category, int place) {
  return static_cast<std::size_t>(LeagueLeadersRecord::Element(category, place));
}

class LeagueLeadersTest : public ::testing::Test {
 protected:
  void SetUp() override { NewGame(); }

  // Two teams of one game won each, nobody played yet.
  void NewGame() {
    game_ = std::make_unique<Game>();
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game_->Side(s);
      // The unequal numbers and abbreviations let a test tell from which side an entry came.
      side.teamNumber = s == 1 ? 7 : 130;
      side.team.abbreviation = s == 1 ? "AAA" : "BBB";
      side.team.won = 1;
    }
  }

  // A player who played this game; his replay season (this game included)
  // is what he is ranked by.
  PlayerStatLine& Player(int side, int slot, const std::string& first, const std::string& last) {
    PlaySide& s = game_->Side(side);
    s.firstNames[slot] = first;
    s.lastNames[slot] = last;
    s.gameStats[slot].games = 1;
    // The season line returned here is what most categories read, but the game line's count above
    // is what admits him to the update at all; a test that sets season figures without it gets no
    // entry.
    s.players[slot].replaySeason.games = 1;
    return s.players[slot].replaySeason;
  }
  PlayerStatLine& GameLine(int side, int slot) { return game_->Side(side).gameStats[slot]; }
  // Wins alone make up the number of games here. Averages ask for a least number of tries per team
  // game, so raising this raises what a player needs.
  void SetTeamGames(int games) {
    for (int s = 1; s <= 2; ++s) game_->Side(s).team.won = static_cast<std::uint8_t>(games);
  }

  // Places 1..10 of a category as "name value", empty places as "-".
  std::vector<std::string> Column(int category) const {
    std::vector<std::string> places;
    for (int p = 1; p <= kLeaderPlaces; ++p) {
      const auto k = At(category, p);
      // An entry with a name and a value of 0 is still shown in full, which lets the tests tell a
      // listed 0 from an empty place.
      places.push_back(table_->Names[k].empty() && table_->Values[k] == 0
                           ? "-"
                           : table_->Names[k] + " " + std::to_string(table_->Values[k]));
    }
    return places;
  }

  // A marked table whose category holds "P1".."P10" of team "XXX" with
  // 95, 90, ... 50.
  void FillCategory(int category) {
    // Without the marker the update would take the record for a new table and clear the entries
    // made below.
    table_->Marker = kLeagueLeadersMarker;
    for (int p = 1; p <= kLeaderPlaces; ++p) {
      const auto k = At(category, p);
      table_->Names[k] = "P" + std::to_string(p);
      table_->TeamAbbreviations[k] = "XXX";
      table_->Values[k] = static_cast<std::int16_t>(100 - 5 * p);
    }
  }

  void Update() { UpdateLeagueLeaders(*game_, env_.Env(), *table_); }

  test::TestEnvironment env_;
  std::unique_ptr<Game> game_;
  // Stays the same through NewGame, so entries of earlier updates remain until a test assigns a
  // blank record.
  std::unique_ptr<LeagueLeadersRecord> table_ = std::make_unique<LeagueLeadersRecord>();
};

TEST_F(LeagueLeadersTest, ANewLeagueStartsItsTableAndTheGameFillsItFromPlaceTen) {
  // What an unmarked record holds is not a table: it is cleared, place 0
  // aside.
  table_->Names[At(kRushingYardage, 4)] = "Ghost";
  table_->Values[At(kRushingYardage, 4)] = 999;
  table_->Names[At(kRushingYardage, 0)] = "Place Zero";
  table_->Values[At(30, 10)] = 7;

  // Side 1 is entered first, in slot order. Back's 50 climbs from place 10 to 1, Runner's 120
  // passes it, and side 2's two 80s then settle between them.
  Player(1, 3, "Al", "Back").rushingYards = 50;
  Player(1, 5, "Bo", "Runner").rushingYards = 120;
  Player(2, 4, "Cy", "Dasher").rushingYards = 80;
  Player(2, 6, "Di", "Even").rushingYards = 80;  // after Dasher, as side 2 enters him later
  // An empty place 10 holds 0, and -3 is not above it, so he is not entered.
  Player(2, 8, "Ed", "Loss").rushingYards = -3;
  PlaySide& visitors = game_->Side(1);
  visitors.firstNames[9] = "Not";
  visitors.lastNames[9] = "Played";
  visitors.players[9].replaySeason.rushingYards = 500;  // no game line: sat out

  Update();

  EXPECT_EQ(table_->Marker, kLeagueLeadersMarker);
  EXPECT_EQ(Column(kRushingYardage), (std::vector<std::string>{"Bo Runner 120", "Cy Dasher 80", "Di Even 80",
                                                               "Al Back 50", "-", "-", "-", "-", "-", "-"}));
  const auto leader = At(kRushingYardage, 1);
  EXPECT_EQ(table_->TeamAbbreviations[leader], "AAA");
  EXPECT_EQ(table_->Slots[leader], 5);
  EXPECT_EQ(table_->TeamNumbers[leader], 7);
  EXPECT_EQ(table_->TeamNumbers[At(kRushingYardage, 2)], 130);
  // A cleared place has "0" as its team, not an empty text, while its name is empty and its value
  // 0.
  EXPECT_EQ(table_->TeamAbbreviations[At(kRushingYardage, 5)], "0");
  EXPECT_EQ(table_->Names[At(kRushingYardage, 0)], "Place Zero");
  EXPECT_EQ(table_->Values[At(30, 10)], 0);
  // Nobody returned a kick: the average is not entered at all.
  EXPECT_EQ(Column(kKickReturnAverage), std::vector<std::string>(10, "-"));
}

TEST_F(LeagueLeadersTest, AListedPlayerKeepsOneEntryAndANewOneComesInAtPlaceTen) {
  struct Case {
    const char* what;
    int listedAt;  // the place "Al Back" of "AAA" holds before the game, 0 none
    int yards;
    std::vector<std::string> expected;
    // As the table holds them: read from a file, with blanks around them.
    std::string listedName = "Al Back";
    std::string listedTeam = "AAA";
  };
  const std::vector<Case> cases = {
      {"listed third, now leads",
       3,
       97,
       {"Al Back 97", "P1 95", "P2 90", "P4 80", "P5 75", "P6 70", "P7 65", "P8 60", "P9 55", "P10 50"}},
      // Place 10 is not searched: he is written there again, still once.
      {"holds place 10",
       10,
       62,
       {"P1 95", "P2 90", "P3 85", "P4 80", "P5 75", "P6 70", "P7 65", "Al Back 62", "P8 60", "P9 55"}},
      {"new, equal to place 6",
       0,
       70,
       {"P1 95", "P2 90", "P3 85", "P4 80", "P5 75", "P6 70", "Al Back 70", "P7 65", "P8 60", "P9 55"}},
      {"new, not above place 10",
       0,
       50,
       {"P1 95", "P2 90", "P3 85", "P4 80", "P5 75", "P6 70", "P7 65", "P8 60", "P9 55", "P10 50"}},
      {"listed third with blanks around his name and team",
       3,
       97,
       {"Al Back 97", "P1 95", "P2 90", "P4 80", "P5 75", "P6 70", "P7 65", "P8 60", "P9 55", "P10 50"},
       " Al Back  ",
       "AAA "},
      {"a namesake of another team",
       3,
       97,
       {"Al Back 97", "P1 95", "P2 90", "Al Back 85", "P4 80", "P5 75", "P6 70", "P7 65", "P8 60", "P9 55"},
       "Al Back",
       "AAB"},
      {"another name as long as his",
       3,
       97,
       {"Al Back 97", "P1 95", "P2 90", "Al Bock 85", "P4 80", "P5 75", "P6 70", "P7 65", "P8 60", "P9 55"},
       "Al Bock"},
      {"another name that holds his",
       3,
       97,
       {"Al Back 97", "P1 95", "P2 90", "Al Backe 85", "P4 80", "P5 75", "P6 70", "P7 65", "P8 60", "P9 55"},
       "Al Backe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *table_ = LeagueLeadersRecord{};
    // Place p holds 100 - 5p, so place 3 has 85, place 6 has 70 and the place to beat, the tenth,
    // has 50.
    FillCategory(kRushingYardage);
    if (c.listedAt != 0) {
      // Only name and team change; the place keeps its value. Listed third, he holds 85 until his
      // 97 replaces it. Where name or team does not match, that 85 stays as another player's entry
      // and P10 drops out instead.
      table_->Names[At(kRushingYardage, c.listedAt)] = c.listedName;
      table_->TeamAbbreviations[At(kRushingYardage, c.listedAt)] = c.listedTeam;
    }
    // The game is kept from case to case, so this assignment replaces the yards of the case
    // before.
    Player(1, 3, "Al", "Back").rushingYards = static_cast<std::int16_t>(c.yards);
    Update();
    EXPECT_EQ(Column(kRushingYardage), c.expected);
  }
}

TEST_F(LeagueLeadersTest, ThePlacesAreExchangedOnlyForAStrictlyGreaterValue) {
  struct Case {
    std::vector<int> values;  // places 1.. as "name" = index letter
    std::string order;
  };
  // In the second row 3, 7, 7, 9 place 1 is compared with each later place in turn: A gives way to
  // B, then B to D, leaving D A C B. From place 2 on, A gives way to C and then to B, which ends
  // as D C B A.
  const std::vector<Case> cases = {
      {{9, 7, 7, 3}, "ABCD"},
      {{3, 7, 7, 9}, "DCBA"},
      // The first 7 is exchanged with the 9 and so lands behind the second.
      {{7, 7, 9}, "CBA"},
  };
  for (const Case& c : cases) {
    *table_ = LeagueLeadersRecord{};
    // Places after the given values stay blank at 0, below every value used, so they do not
    // disturb the order.
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const auto k = At(kRushingYardage, static_cast<int>(i) + 1);
      table_->Names[k] = std::string(1, static_cast<char>('A' + i));
      table_->Values[k] = static_cast<std::int16_t>(c.values[i]);
    }
    SortLeaderCategory(*table_, kRushingYardage);
    std::string order;
    for (std::size_t i = 0; i < c.values.size(); ++i)
      order += table_->Names[At(kRushingYardage, static_cast<int>(i) + 1)];
    EXPECT_EQ(order, c.order);
  }
}

// An entry takes its place as the exchanges of whole places would give it,
// ties included, whether it climbs, sinks or stays, and in a table whose
// other places are out of order too.
TEST_F(LeagueLeadersTest, AnEntryEndsWhereTheExchangesOfWholePlacesLeaveIt) {
  // A fixed seed makes every run draw the same 400 tables, so a failure reported by round number
  // can be repeated.
  std::uint32_t draw = 12345;
  const auto next = [&draw](int below) {
    // Unsigned arithmetic wraps by definition. The upper 16 bits are the ones used, and the
    // remainder gives 0 to below - 1.
    draw = draw * 1664525U + 1013904223U;
    return static_cast<int>((draw >> 16) % static_cast<std::uint32_t>(below));
  };
  Player(1, 3, "Al", "Back");
  for (int round = 0; round < 400; ++round) {
    *table_ = LeagueLeadersRecord{};
    table_->Marker = kLeagueLeadersMarker;
    // Few values, so ties are common.
    const int spread = round % 2 == 0 ? 4 : 30;
    std::vector<int> values;
    for (int p = 1; p <= kLeaderPlaces; ++p) values.push_back(1 + next(spread));
    // Three rounds in four start in falling order, as a real table would; every fourth keeps the
    // order drawn.
    if (round % 4 != 3) std::sort(values.rbegin(), values.rend());
    const int listedAt = next(kLeaderPlaces + 1);  // 0: not listed
    for (int p = 1; p <= kLeaderPlaces; ++p) {
      const auto k = At(kRushingYardage, p);
      table_->Values[k] = static_cast<std::int16_t>(values[static_cast<std::size_t>(p - 1)]);
      // Some names past the room a short text keeps in place.
      table_->Names[k] = p == listedAt ? "Al Back" : "Listed " + std::string(p % 3 == 0 ? 20 : 1, 'a' + p);
      table_->TeamAbbreviations[k] = p == listedAt ? "AAA" : std::string(1, static_cast<char>('a' + p));
      table_->Slots[k] = static_cast<std::uint8_t>(p);
      table_->TeamNumbers[k] = static_cast<std::int16_t>(100 + p);
    }
    const int yards = 1 + next(spread);
    game_->Side(1).players[3].replaySeason.rushingYards = static_cast<std::int16_t>(yards);

    LeagueLeadersRecord expected = *table_;
    // The value in place 10 is the bar even when the table is out of order and even for a listed
    // player: if he does not beat it, his old entry stands unchanged.
    if (yards > values.back()) {
      // The expected table is made the plain way: overwrite his own place, or place 10 if he has
      // none, then sort the whole category. If he is listed at place 2 with 25 and now has 12
      // against a tenth value of 8, the 12 replaces the 25 and sinks.
      const auto k = At(kRushingYardage, listedAt != 0 ? listedAt : kLeaderPlaces);
      expected.Names[k] = "Al Back";
      expected.TeamAbbreviations[k] = "AAA";
      expected.Values[k] = static_cast<std::int16_t>(yards);
      expected.Slots[k] = 3;
      expected.TeamNumbers[k] = 7;
      SortLeaderCategory(expected, kRushingYardage);
    }
    Update();
    // Starts at place 0 to show that the update leaves it alone. All five columns are compared,
    // since a move that left one behind would pair a name with another player's figures.
    for (int p = 0; p <= kLeaderPlaces; ++p) {
      const auto k = At(kRushingYardage, p);
      ASSERT_EQ(table_->Names[k], expected.Names[k]) << "round " << round << ", place " << p;
      ASSERT_EQ(table_->TeamAbbreviations[k], expected.TeamAbbreviations[k]) << "round " << round;
      ASSERT_EQ(table_->Values[k], expected.Values[k]) << "round " << round;
      ASSERT_EQ(table_->Slots[k], expected.Slots[k]) << "round " << round;
      ASSERT_EQ(table_->TeamNumbers[k], expected.TeamNumbers[k]) << "round " << round;
    }
  }
}

TEST_F(LeagueLeadersTest, AveragesCountOnlyAgainstTheTeamsGames) {
  struct Case {
    const char* what;
    int category;
    int teamGames;
    std::function<void(PlayerStatLine&)> season;
    int value;
  };
  // Averages are stored as whole numbers: ratings and yards in tenths, field goals in whole
  // percent. A value of 0 stands both for a player with too few tries and for one whose rating
  // really is 0.
  const std::vector<Case> cases = {
      {"passer below 14 a game", kPasserRating, 2,
       [](PlayerStatLine& s) {
         // Two team games ask for 28 passes. With 20 he is rated 0, however good his figures.
         s.passAttempts = 20;
         s.completions = 15;
         s.passingYards = 250;
         s.passingTouchdowns = 3;
       },
       0},
      {"passer", kPasserRating, 2,
       [](PlayerStatLine& s) {
         // The four parts are about 1.833 for completions, 1.333 for yards, 1.333 for touchdowns
         // and 1.542 for interceptions. Their sum, 6.042, divided by 6 and times 100 is 100.7,
         // stored as 1007.
         s.passAttempts = 30;
         s.completions = 20;
         s.passingYards = 250;
         s.passingTouchdowns = 2;
         s.interceptionsThrown = 1;
       },
       1007},
      {"every part capped", kPasserRating, 2,
       [](PlayerStatLine& s) {
         // Each part stops at 2.375, so the best rating is 9.5 / 6 * 100 = 158.3. No interceptions
         // give that part its full 2.375 without a cap.
         s.passAttempts = 30;
         s.completions = 30;
         s.passingYards = 600;
         s.passingTouchdowns = 10;
       },
       1583},
      {"every part at 0", kPasserRating, 2,
       [](PlayerStatLine& s) {
         // One completion in six, under a yard a pass and one interception in five passes all come
         // out below 0. Each part is held at 0, so none can take from another.
         s.passAttempts = 30;
         s.completions = 5;
         s.passingYards = 20;
         s.interceptionsThrown = 6;
       },
       0},
      {"kick returns", kKickReturnAverage, 2,
       [](PlayerStatLine& s) {
         // 70 / 3 is 23.33, stored as 233; three returns are enough for two team games.
         s.kickReturns = 3;
         s.kickReturnYards = 70;
       },
       233},
      {"kick returns, half to even down", kKickReturnAverage, 4,
       [](PlayerStatLine& s) {
         // 21 / 4 is 5.25, or 52.5 tenths, an exact half that goes to the even 52.
         s.kickReturns = 4;
         s.kickReturnYards = 21;
       },
       52},
      {"kick returns, half to even up", kKickReturnAverage, 4,
       [](PlayerStatLine& s) {
         // 23 / 4 is 5.75, or 57.5 tenths, and here the even neighbour is the higher one, 58.
         s.kickReturns = 4;
         s.kickReturnYards = 23;
       },
       58},
      {"kick returns below one a game", kKickReturnAverage, 4,
       [](PlayerStatLine& s) {
         s.kickReturns = 3;
         s.kickReturnYards = 90;
       },
       0},
      {"punt returns", kPuntReturnAverage, 2,
       [](PlayerStatLine& s) {
         s.puntReturns = 2;
         s.puntReturnYards = 25;
       },
       125},
      {"punts", kPuntAverage, 2,
       [](PlayerStatLine& s) {
         // Six punts are exactly 3 for each of two games, which is enough; 253 / 6 is 42.17,
         // stored as 422.
         s.punts = 6;
         s.puntingYards = 253;
       },
       422},
      {"punts below 3 a game", kPuntAverage, 3,
       [](PlayerStatLine& s) {
         s.punts = 8;
         s.puntingYards = 400;
       },
       0},
      {"field goals", kFieldGoalPercentage, 3,
       [](PlayerStatLine& s) {
         // Two of three is 66.7 percent, rounded to 67, and three tries in three games just
         // qualify.
         s.fieldGoalsAttempted = 3;
         s.fieldGoalsMade = 2;
       },
       67},
      {"field goals below one a game", kFieldGoalPercentage, 4,
       [](PlayerStatLine& s) {
         s.fieldGoalsAttempted = 3;
         s.fieldGoalsMade = 3;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *table_ = LeagueLeadersRecord{};
    NewGame();
    // Must follow NewGame, which sets both teams back to one win.
    SetTeamGames(c.teamGames);
    c.season(Player(2, 11, "Ty", "Qualifier"));
    Update();
    // With no comparison against place 10, even a value of 0 is entered
    // there, where the sort leaves it.
    EXPECT_EQ(Column(c.category)[c.value == 0 ? 9 : 0], "Ty Qualifier " + std::to_string(c.value));
  }
}

TEST_F(LeagueLeadersTest, CollegeStyleNamesByLastNameSoTeammatesShareAnEntry) {
  const std::vector<std::string> apart = {"Jim Smith 80", "Bob Smith 50"};
  // The second Smith finds the first one's entry and takes it over.
  const std::vector<std::string> shared = {"Smith 50", "-"};
  struct Case {
    const char* what;
    const char* level;
    int realSeasonYear;
    const char* firstCity;
    const char* secondCity;
    std::vector<std::string> expected;
  };
  // Last names alone are used at college level, and also for a 1974 season when the two cities are
  // Florida and New York; neither the year nor one of the cities is enough by itself.
  const std::vector<Case> cases = {
      {"pro league", "P", 1990, "Florida", "New York", apart},
      {"college league", "C", 1990, "Boston", "Chicago", shared},
      {"the 1974 pairing", "P", 1974, "Florida", "New York", shared},
      {"1974 elsewhere", "P", 1974, "Florida", "Chicago", apart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *table_ = LeagueLeadersRecord{};
    env_.rules.LeagueLevel = c.level;
    env_.league->teams.TeamCities[1] = c.firstCity;
    env_.league->teams.TeamCities[2] = c.secondCity;
    // Slot 3 is entered first with 80. Under a shared name slot 4's 50 still beats the empty place
    // 10, so it overwrites the 80 although it is lower.
    for (int slot : {3, 4}) {
      PlayerStatLine& s = Player(1, slot, slot == 3 ? "Jim" : "Bob", "Smith");
      s.rushingYards = static_cast<std::int16_t>(slot == 3 ? 80 : 50);
      // The season year is kept in one byte as an offset from a base, so the full year has to be
      // reduced before it is stored.
      game_->Side(1).players[slot].realSeason.seasonYearByte =
          static_cast<std::uint8_t>(c.realSeasonYear - kSeasonYearByteBase);
    }
    Update();
    const auto column = Column(kRushingYardage);
    EXPECT_EQ(std::vector<std::string>(column.begin(), column.begin() + 2), c.expected);
  }
}

TEST_F(LeagueLeadersTest, ALongPlayOfEachGameHoldsAPlaceOfItsOwn) {
  PlayerStatLine& season = Player(2, 40, "Kip", "Kicker");
  season.fieldGoalsAttempted = 1;
  season.fieldGoalsMade = 1;
  // The long kick is read from the game line, while the percentage comes from the season line;
  // this one stays at 52 for both updates.
  GameLine(2, 40).longestFieldGoal = 52;
  Update();

  season.fieldGoalsAttempted = 2;
  season.fieldGoalsMade = 2;
  // Two team games ask for two tries, which he now has, so the percentage still qualifies.
  SetTeamGames(2);
  Update();

  // The same 52 is listed twice, as a long play is entered without looking for an earlier entry of
  // its holder. The percentage below is a season figure and keeps one entry.
  EXPECT_EQ(Column(kFieldGoalLong),
            (std::vector<std::string>{"Kip Kicker 52", "Kip Kicker 52", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(Column(kFieldGoalPercentage)[0], "Kip Kicker 100");
  EXPECT_EQ(Column(kFieldGoalPercentage)[1], "-");
}

TEST_F(LeagueLeadersTest, ANameLongerThanItsFieldStillFindsItsEntryAfterTheFile) {
  Player(1, 3, "Maximilian", "Worthington-Smythe").rushingYards = 60;
  Update();
  // Copied before the table is encoded and decoded, to check that the 25 characters come back
  // unchanged.
  const std::string held = table_->Names[At(kRushingYardage, 1)];
  EXPECT_EQ(held, "Maximilian Worthington-Sm");

  *table_ = DecodeRecord<LeagueLeadersRecord>(EncodeRecord(*table_));
  // To find his entry the update has to compare the name as cut, "Maximilian Worthington-Sm".
  // Matching with the full name would leave the 60 standing and add a second entry.
  game_->Side(1).players[3].replaySeason.rushingYards = 130;
  Update();
  EXPECT_EQ(Column(kRushingYardage)[0], held + " 130");
  EXPECT_EQ(Column(kRushingYardage)[1], "-");
}

// The name is cut to its 25 characters before its blanks are trimmed, so a
// cut that ends at the blank between the names, or inside the first name,
// keeps no blank and no part of the last name.
TEST_F(LeagueLeadersTest, ANameIsCutToItsFieldBeforeItIsTrimmed) {
  struct Case {
    std::string first;
    std::string last;
    std::string held;
  };
  // With 24 letters the blank is the 25th character and is then trimmed away; with 23 there is
  // room for the blank and an L. An empty first name leaves a leading blank, which is trimmed as
  // well.
  const Case cases[] = {
      {"Al", "Back", "Al Back"},
      {std::string(24, 'f'), "Last", std::string(24, 'f')},
      {std::string(23, 'f'), "Last", std::string(23, 'f') + " L"},
      {std::string(30, 'f'), "Last", std::string(25, 'f')},
      {"", "Back", "Back"},
  };
  for (const Case& c : cases) {
    *table_ = LeagueLeadersRecord{};
    Player(1, 3, c.first, c.last).rushingYards = 60;
    Update();
    EXPECT_EQ(table_->Names[At(kRushingYardage, 1)], c.held) << c.first << " " << c.last;
  }
}

}  // namespace
}  // namespace fb
