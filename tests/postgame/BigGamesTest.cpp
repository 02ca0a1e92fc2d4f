/*
 * Checks which milestones BigGamesOf finds in a finished game, how their lines are worded and
 * ordered, and how StageBigGames adds them to the big game file. Each test starts from a fixture
 * game whose team yardage is too ordinary to log anything, then raises only the figures it is
 * about. Most compare records through the smaller Milestone; the later tests go down to the stored
 * bytes, where each record takes 80.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Game.h"
#include "platform/FolderSession.h"
#include "postgame/BigGames.h"
#include "support/FixtureGame.h"
#include "support/RecordLayout.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The part of a record that differs from one milestone to the next. Names, abbreviations and date
// are checked separately.
struct Milestone {
  std::string category;
  int figure;
  std::string description;

  bool operator==(const Milestone&) const = default;
};

// Lets GoogleTest print readable milestones when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Milestone& m) {
  return out << m.category << " " << m.figure << " \"" << m.description << "\"";
}

std::vector<Milestone> Milestones(const std::vector<BigGameRecord>& records) {
  std::vector<Milestone> out;
  for (const BigGameRecord& r : records) out.push_back({r.Category, r.Figure, r.Description});
  return out;
}

class BigGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = test::MakeFixtureGame();
    // Sides count from 1, so index 0 is a filler. Side 2 is therefore team 2, which decides whose
    // players count for it.
    game_->SideTeamNumber = {0, 1, 2};
    game_->Side(2).team.city = "Rivertown";
    game_->Side(2).team.abbreviation = "RVT";
    game_->tables.GameDateText = "10/12/2003";
    // 300 yards each way: no team milestone.
    SetTeamYards(1, 150, 160, 10);
    SetTeamYards(2, 150, 160, 10);
  }
  // The yards that count are rushing plus passing minus sack yards: 150, 280 and 15 give 415, and
  // the line shows passing as 265.
  void SetTeamYards(int side, int rushing, int passing, int sackYards) {
    game_->tables.TeamRushYards[side] = rushing;
    game_->tables.TeamPassYards[side] = passing;
    game_->tables.YardageTally[side] = sackYards;
  }
  // Marks the player as having taken part, without which his figures are ignored. A second call
  // for the same slot returns the same line, so figures can be added one by one.
  PlayerStatLine& Played(int side, int slot) {
    PlayerStatLine& line = game_->Side(side).gameStats[slot];
    line.games = 1;
    return line;
  }

  std::unique_ptr<Game> game_;
};

struct PlayerCase {
  const char* name;
  std::function<void(PlayerStatLine&)> set;
  std::vector<Milestone> expected;
};

TEST_F(BigGamesTest, PlayerMilestonesAndTheirLines) {
  const PlayerCase cases[] = {
      {"runner",
       [](PlayerStatLine& g) {
         g.rushingAttempts = 25;
         g.rushingYards = 130;
         g.rushingTouchdowns = 2;
       },
       {{"RUSH100", 130, " 25-130  2 Td"}}},
      {"99 rushing yards",
       [](PlayerStatLine& g) {
         // One yard short of the limit.
         g.rushingAttempts = 20;
         g.rushingYards = 99;
       },
       {}},
      {"receiver with few catches",
       [](PlayerStatLine& g) {
         g.receptions = 8;
         g.receivingYards = 104;
       },
       {{"REC100", 104, "  8-104  0 Td"}}},
      {"receiver with many catches",
       [](PlayerStatLine& g) {
         g.receptions = 12;
         g.receivingYards = 151;
         g.receivingTouchdowns = 1;
       },
       {{"REC100", 151, " 12-151  1 Td"}}},
      {"passer",
       [](PlayerStatLine& g) {
         g.passAttempts = 41;
         g.completions = 26;
         g.passingYards = 312;
         g.passingTouchdowns = 3;
       },
       {{"PASS300", 312, " 41-26-312  3 Td"}}},
      {"tackler and sacker",
       [](PlayerStatLine& g) {
         // The tackles go into Figure, so the text carries sacks and stuffs instead. The same line
         // also earns a second record for its sacks.
         g.tackles = 12;
         g.sacks = 3;
         g.sackYards = 21;
         g.stuffs = 2;
       },
       {{"TACKLE10", 12, " 3 Sacks  2 Stuffs"}, {"SACK2", 3, " 3-21"}}},
      {"interceptions",
       [](PlayerStatLine& g) {
         g.interceptions = 2;
         g.interceptionReturnYards = 45;
         g.interceptionReturnTouchdowns = 1;
       },
       {{"INT2", 2, " 2-45  1 Td"}}},
      {"one sack, one interception, nine tackles",
       [](PlayerStatLine& g) {
         // Each figure is one below what its milestone needs.
         g.sacks = 1;
         g.interceptions = 1;
         g.tackles = 9;
       },
       {}},
      {"a back who runs and catches",
       [](PlayerStatLine& g) {
         // One player can log several milestones, rushing before receiving. Exactly 100 receiving
         // yards is enough.
         g.rushingAttempts = 18;
         g.rushingYards = 101;
         g.receptions = 7;
         g.receivingYards = 100;
         g.receivingTouchdowns = 1;
       },
       {{"RUSH100", 101, " 18-101  0 Td"}, {"REC100", 100, "  7-100  1 Td"}}},
  };
  for (const PlayerCase& c : cases) {
    // Builds a new game for each case; otherwise the figures of earlier cases would still be on
    // the same player's line.
    SetUp();
    c.set(Played(2, 5));
    const auto records = BigGamesOf(*game_);
    EXPECT_EQ(Milestones(records), c.expected) << c.name;
    for (const BigGameRecord& r : records) {
      EXPECT_EQ(r.Name, "Ealing");
      EXPECT_EQ(r.TeamAbbreviation, "RVT");
      EXPECT_EQ(r.OpponentAbbreviation, "FXC");
      EXPECT_EQ(r.DateText, "10/12/2003");
      EXPECT_EQ(r.Reserved, 0);
    }
  }
}

TEST_F(BigGamesTest, TeamMilestonesNameTheTeamAndTheOpponent) {
  // Side 1 gains 150 + 280 - 15 = 415 and allows 95 + 90 - 5 = 180, so both milestones are its own
  // and side 2 gets none.
  SetTeamYards(1, 150, 280, 15);
  SetTeamYards(2, 95, 90, 5);
  const auto records = BigGamesOf(*game_);
  EXPECT_EQ(Milestones(records), (std::vector<Milestone>{{"OFFENSE400", 415, " 150 Rushing   265 Passing"},
                                                         {"DEFENSE200", 180, "  95 Rushing    85 Passing"}}));
  for (const BigGameRecord& r : records) {
    // Ten characters, the full width of the name field. A team record carries its team here and
    // leaves TeamAbbreviation blank.
    EXPECT_EQ(r.Name, "Fixture Ci");
    EXPECT_EQ(r.TeamAbbreviation, "");
    EXPECT_EQ(r.OpponentAbbreviation, "RVT");
  }
}

TEST_F(BigGamesTest, LimitsOfTheTeamMilestones) {
  // 400 is an offence milestone, 399 is not; 199 a defence milestone, 200
  // not.
  SetTeamYards(1, 300, 120, 20);
  // Side 1 has 300 + 120 - 20 = 400 and side 2 has 100 + 105 - 6 = 199, each just inside its
  // limit.
  SetTeamYards(2, 100, 105, 6);
  EXPECT_EQ(Milestones(BigGamesOf(*game_)),
            (std::vector<Milestone>{{"OFFENSE400", 400, " 300 Rushing   100 Passing"},
                                    {"DEFENSE200", 199, " 100 Rushing    99 Passing"}}));
  // One yard less for side 1 makes 399 and one more for side 2 makes 200, so both milestones
  // vanish together.
  SetTeamYards(1, 300, 119, 20);
  SetTeamYards(2, 100, 106, 6);
  EXPECT_TRUE(BigGamesOf(*game_).empty());
}

TEST_F(BigGamesTest, PlayersOfSideOneThenSideTwoThenTheTeams) {
  // Filled in out of order on purpose of the check: the expected list follows side and then slot
  // (4 before 30), not the order in which figures were set.
  Played(2, 3).rushingYards = 120;
  Played(2, 3).rushingAttempts = 22;
  Played(1, 30).tackles = 11;
  Played(1, 4).receivingYards = 110;
  Played(1, 4).receptions = 6;
  SetTeamYards(1, 200, 215, 0);
  SetTeamYards(2, 120, 70, 10);
  std::vector<std::string> order;
  for (const BigGameRecord& r : BigGamesOf(*game_)) order.push_back(r.Category + " " + r.Name);
  EXPECT_EQ(order, (std::vector<std::string>{"REC100 Dunmore", "TACKLE10 Frost", "RUSH100 Cole",
                                             "OFFENSE400 Fixture Ci", "DEFENSE200 Fixture Ci"}));
}

TEST_F(BigGamesTest, PlayersNotLookedAtLogNothing) {
  // A kicker with none of the figures the log looks for, however many yards
  // his line shows.
  PlayerStatLine& kicker = Played(1, test::FixtureSlot("Tully"));
  // The same yards would earn another player both RUSH100 and REC100.
  kicker.fieldGoalsMade = 4;
  kicker.receivingYards = 120;
  kicker.rushingYards = 105;
  // A runner who did not play, and one of another team.
  PlayerStatLine& idle = game_->Side(1).gameStats[5];
  // Taken directly and not through Played, so games is not set for him.
  idle.rushingAttempts = 25;
  idle.rushingYards = 130;
  // Side 2 plays as team 2, so a player of team 7 is passed over even though he has a game and 130
  // yards.
  game_->Side(2).players[5].player.teamNumber = 7;
  Played(2, 5).rushingAttempts = 25;
  Played(2, 5).rushingYards = 130;
  EXPECT_TRUE(BigGamesOf(*game_).empty());
}

TEST(BigGameRecordLayout, OneRecordOfEightyBytes) {
  using K = FieldKind;
  EXPECT_EQ(BigGameRecord::kLength, 80);
  test::ExpectSoundLayout<BigGameRecord>();
  // Bytes 18 to 25 belong to no field; a later test checks that they are stored as zeros.
  test::ExpectFields<BigGameRecord>({{0, K::Text, 10},
                                     {10, K::Integer, 2},
                                     {12, K::Text, 3},
                                     {15, K::Text, 3},
                                     {26, K::Text, 30},
                                     {56, K::Text, 12},
                                     {68, K::Integer, 2},
                                     {70, K::Text, 10}});
}

std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
}

TEST_F(BigGamesTest, StagedRecordsFollowTheLastWholeRecord) {
  // Gives two records in a known order: the runner of side 2 first, then the offence of side 1
  // with 415 yards.
  SetTeamYards(1, 150, 280, 15);
  Played(2, 5).rushingYards = 130;
  Played(2, 5).rushingAttempts = 25;
  Played(2, 5).rushingTouchdowns = 2;
  const auto records = BigGamesOf(*game_);
  ASSERT_EQ(records.size(), 2U);

  struct Case {
    // Length of the old file and where the first new record must start. 199 is two records and 39
    // bytes, so writing starts at 160; 200 is two records and 40 bytes, which rounds up to three,
    // so it starts at 240.
    std::size_t before;
    std::size_t writtenAt;
  };
  // A tail shorter than half a record is written over; a longer one counts
  // as a record.
  for (const Case c : {Case{0, 0}, Case{160, 160}, Case{199, 160}, Case{200, 240}}) {
    test::TempFolder folder;
    const std::vector<std::uint8_t> old(c.before, 0x41);
    // With a length of 0 no file is made at all, so staging has to cope with a missing one.
    if (c.before > 0) {
      FolderSession season(folder.Path());
      season.ReplaceWhole(kBigGameFileName, old);
      season.Commit();
    }
    FolderSession season(folder.Path());
    StageBigGames(season, records);
    season.Commit();
    const auto bytes = season.ReadWhole(kBigGameFileName, test::kAnyTestFileLength).value();
    // Two records of 80 bytes are added. For 199 the file ends at 320, with the 39 odd bytes
    // written over.
    ASSERT_EQ(bytes.size(), c.writtenAt + 160) << c.before;
    // Old bytes must survive up to the first new record. For 200 only those 200 are compared, as
    // the old file had nothing between there and 240.
    EXPECT_TRUE(std::equal(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(std::min(c.before, c.writtenAt)),
                           bytes.begin()));
    const std::span<const std::uint8_t> first(bytes.data() + c.writtenAt, 80);
    const auto rush = DecodeRecord<BigGameRecord>(first);
    EXPECT_EQ(rush.Category, "RUSH100");
    EXPECT_EQ(rush.Figure, 130);
    EXPECT_EQ(rush.Description, " 25-130  2 Td");
    const auto team = DecodeRecord<BigGameRecord>(std::span<const std::uint8_t>(bytes.data() + c.writtenAt + 80, 80));
    EXPECT_EQ(team.Category, "OFFENSE400");
  }
}

TEST_F(BigGamesTest, AStoredTeamRecordHasBlankTextsAndZerosWhereNothingIsWritten) {
  SetTeamYards(1, 150, 280, 15);
  const auto records = BigGamesOf(*game_);
  ASSERT_EQ(records.size(), 1U);
  const auto encoded = EncodeRecord(records[0]);
  const std::vector<std::uint8_t> bytes(encoded.begin(), encoded.end());
  EXPECT_EQ(TextAt(bytes, 0, 10), "Fixture Ci");
  // Low byte first: 415 is stored as 159 and 1, since 159 + 256 = 415.
  EXPECT_EQ(bytes[10] | (bytes[11] << 8), 415);
  // The blank team abbreviation is stored as three spaces, not zeros, followed by the opponent's.
  EXPECT_EQ(TextAt(bytes, 12, 6), "   RVT");
  EXPECT_EQ(TextAt(bytes, 18, 8), std::string(8, '\0'));
  // The text is 26 characters long and is filled up with spaces to its 30.
  EXPECT_EQ(TextAt(bytes, 26, 30), " 150 Rushing   265 Passing    ");
  EXPECT_EQ(TextAt(bytes, 56, 12), "OFFENSE400  ");
  EXPECT_EQ(TextAt(bytes, 68, 2), std::string(2, '\0'));
  EXPECT_EQ(TextAt(bytes, 70, 10), "10/12/2003");
}

TEST_F(BigGamesTest, NoMilestoneWritesNothing) {
  test::TempFolder folder;
  FolderSession season(folder.Path());
  // With no milestones the record list is empty, and staging it must not leave even an unchanged
  // copy of the file to commit.
  StageBigGames(season, BigGamesOf(*game_));
  EXPECT_FALSE(season.HasChanges());
}

}  // namespace
}  // namespace fb
