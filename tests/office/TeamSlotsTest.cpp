// The team list's slots, and creating, erasing and moving teams on the demo
// league.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "coach/CoachPassword.h"
#include "office/TeamInformation.h"
#include "office/TeamSlots.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// A slot comes from the grid's first slot plus the row: grid 4 on tab 0 starts at 9, so row 3
// gives 12. Grids do not follow slot order, since grid 2 reaches 24 in row 7. A row past the
// grid's end or a tab that does not exist gives 0, which is no slot.
TEST(TeamSlotsTest, TheGridsShowTheDivisionsInTheirOwnSlotOrder) {
  struct Case {
    int tab, grid, row, slot;
  };
  for (const Case c : {Case{0, 1, 0, 1}, Case{0, 4, 3, 12}, Case{0, 2, 7, 24}, Case{0, 7, 11, 60}, Case{0, 9, 0, 73},
                       Case{1, 9, 0, 181}, Case{1, 9, 11, 192}, Case{0, 1, 8, 0}, Case{2, 1, 0, 0}})
    EXPECT_EQ(TeamListSlot(c.tab, c.grid, c.row), c.slot) << c.tab << " " << c.grid << " " << c.row;
  EXPECT_EQ(DivisionSlots(4).front(), 9);
  // The same slot that tab 1, grid 9, row 11 gives above: the second tab's ninth grid is division
  // 18.
  EXPECT_EQ(DivisionSlots(18).back(), 192);
}

TEST(TeamSlotsTest, TheRecordAndTheLogoOfTheSummary) {
  struct Record {
    int won, lost, tied;
    const char* text;
  };
  // Ties appear as a third number only when there are some: 10-6 without, 10-5-1 with one. A
  // single tie is enough to show a record, with the zeros written out.
  for (const Record r :
       {Record{0, 0, 0, ""}, Record{10, 6, 0, "10-6"}, Record{10, 5, 1, "10-5-1"}, Record{0, 0, 1, "0-0-1"}}) {
    TeamRecord team;
    team.won = static_cast<std::uint8_t>(r.won);
    team.lost = static_cast<std::uint8_t>(r.lost);
    team.tied = static_cast<std::uint8_t>(r.tied);
    EXPECT_EQ(WonLostText(team), r.text);
  }
  struct Logo {
    const char* name;
    std::uintmax_t bytes;
    bool shown;
  };
  // The size limit lies between 49 and 50 bytes. The ending is matched without regard to case,
  // jpeg is taken and png is not. A leading blank, a one-letter name and names with a path in
  // them, by slash or backslash, are refused whatever their size.
  for (const Logo l : {Logo{"Bears.GIF", 50, true}, Logo{"bears.jpeg", 900, true}, Logo{"a.gif", 900, false},
                       Logo{"Bears.gif", 49, false}, Logo{" Bears.gif", 900, false}, Logo{"Bears.png", 900, false},
                       Logo{"../../etc/x.gif", 900, false}, Logo{"sub\\Bears.gif", 900, false}})
    EXPECT_EQ(TeamListLogoShown(l.name, l.bytes), l.shown) << l.name;
}

// Works on a demo league of its own for each test, so moved or erased teams do not carry over to
// the next one.
class TeamSlotsDemo : public ::testing::Test {
 protected:
  const fs::path& Folder() const { return demo_.league.Folder(); }
  // Changes the stored record only and keeps its other fields by reading it first. The season in
  // memory is not told, so a refusal that follows has to come from what the folder says.
  void SetRecord(int slot, int tied) {
    TeamRecord team = ReadTeamRecord(Folder(), slot);
    team.tied = static_cast<std::uint8_t>(tied);
    WriteTeamRecord(Folder(), slot, team);
  }
  // Reads the cities into a new list, independent of demo_.season, so tests can check disk and
  // memory separately.
  TeamCityTable CitiesOnDisk() {
    LeagueTeamList list;
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(Folder(), list, demo_.prompt, options);
    return list.TeamCities;
  }

  test::DemoSeason demo_;
  // Built from members of demo_, so it has to be declared after it.
  TeamSlotContext context_{demo_.program, demo_.season, demo_.prompt};
};

TEST_F(TeamSlotsDemo, AMovedTeamTakesItsRecordsAndItsGamesToTheNewSlot) {
  constexpr int kFrom = 5;
  constexpr int kTo = 40;
  // What identifies the team is noted before the move, because afterwards the old slot no longer
  // has it.
  const std::string city = demo_.season.teams.TeamCities[kFrom];
  const TeamMiscRecord misc = ReadTeamMiscRecord(Folder(), kFrom);
  const std::string coach = ReadTeamRecord(Folder(), kFrom).coachName;
  int games = 0;
  for (const ScheduleGame& game : demo_.season.schedule.ScheduleGames)
    games += game.VisitorTeam == kFrom || game.HomeTeam == kFrom;
  // Without at least one game the later count of moved games would match at 0 and prove nothing.
  ASSERT_GT(games, 0);

  ASSERT_TRUE(MoveTeam(context_, kFrom, kTo));
  // A move that succeeds asks nothing and reports nothing.
  EXPECT_TRUE(demo_.prompt.History().empty());

  const TeamCityTable cities = CitiesOnDisk();
  EXPECT_EQ(cities[kTo], city);
  EXPECT_TRUE(cities[kFrom].empty());
  Schedule schedule;
  // The schedule is read back with the new city table. No game may still name slot 5, and slot 40
  // must have as many games as slot 5 had before.
  ASSERT_TRUE(LoadSchedule(Folder(), cities, schedule, demo_.prompt));
  int moved = 0;
  for (const ScheduleGame& game : schedule.ScheduleGames) {
    EXPECT_NE(game.VisitorTeam, kFrom);
    EXPECT_NE(game.HomeTeam, kFrom);
    moved += game.VisitorTeam == kTo || game.HomeTeam == kTo;
  }
  EXPECT_EQ(moved, games);
  EXPECT_EQ(demo_.season.schedule.ScheduleGameCount(), schedule.ScheduleGameCount());

  EXPECT_EQ(ReadTeamRecord(Folder(), kTo).coachName, coach);
  const TeamMiscRecord movedMisc = ReadTeamMiscRecord(Folder(), kTo);
  EXPECT_EQ(movedMisc.primaryColor, misc.primaryColor);
  EXPECT_EQ(movedMisc.logoFileName, misc.logoFileName);
  FolderSession folder(Folder());
  // The game plan carries its team's number inside the record, so copying it to the new place is
  // not enough; the number must be changed too.
  EXPECT_EQ(ReadGamePlan(folder, kTo).PlanTeamNumber, kTo);

  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(Folder(), kTo, kSevenRecordRosterFormat, *roster);
  int players = 0;
  // Only the team's own players take the new number. Slots that held nobody must keep their 0 and
  // not be renumbered or marked as left behind.
  for (const PlayerBlock& block : *roster) {
    EXPECT_NE(block.player.teamNumber, kNoTeamAlternate) << "empty slots stay 0";
    EXPECT_NE(block.player.teamNumber, kFrom);
    players += block.player.teamNumber == kTo;
  }
  // Guards against an empty roster, for which the loop would pass without checking a player.
  EXPECT_GT(players, 0);
}

TEST_F(TeamSlotsDemo, AMoveThatCannotBeWrittenChangesNoFile) {
  const auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string schedule = bytes(Folder() / "SKED");
  const std::string roster = bytes(Folder() / RosterFileName(5));
  const fs::path cities = Folder() / "CITY";
  const std::string cityBytes = bytes(cities);
  fs::remove(cities);
  // With a directory in place of CITY the move fails at that file. The schedule and the roster
  // must then be as before, even though a move changes them too.
  fs::create_directory(cities);

  EXPECT_FALSE(MoveTeam(context_, 5, 40));
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].title, "Move Team");
  EXPECT_EQ(bytes(Folder() / "SKED"), schedule);
  EXPECT_EQ(bytes(Folder() / RosterFileName(5)), roster);
  // The new slot had no roster file, so a move that fails must not leave one behind.
  EXPECT_FALSE(fs::exists(Folder() / RosterFileName(40)));
  // The table in memory must not run ahead of the disk: the team still stands in slot 5 there.
  EXPECT_FALSE(demo_.season.teams.TeamCities[5].empty());
  EXPECT_TRUE(demo_.season.teams.TeamCities[40].empty());
  fs::remove(cities);
  std::ofstream(cities, std::ios::binary) << cityBytes;
}

// Four refusals in a row, each adding one message, so the history index follows the order of the
// calls. Team 3 has a tie, slot 6 is taken, and slot 40 has no team to move.
TEST_F(TeamSlotsDemo, MovesAndErasesAreRefusedForTeamsThatPlayedAndForTakenPlaces) {
  SetRecord(3, 1);
  EXPECT_FALSE(MoveTeam(context_, 3, 40));
  EXPECT_FALSE(EraseTeam(context_, 3));
  EXPECT_FALSE(MoveTeam(context_, 4, 6));
  EXPECT_FALSE(MoveTeam(context_, 40, 41));
  // One entry per call also shows that EraseTeam refuses before it asks either of its questions.
  ASSERT_EQ(demo_.prompt.History().size(), 4u);
  // The stored nickname can carry blanks around it, while the messages use it trimmed.
  const std::string nickname(TrimBlanks(ReadTeamRecord(Folder(), 3).nickname));
  EXPECT_EQ(demo_.prompt.History()[0].text, nickname + " has already played games and may not be moved!");
  EXPECT_EQ(demo_.prompt.History()[1].text, nickname + " has already played games and may not be deleted!");
  EXPECT_EQ(demo_.prompt.History()[2].text, "A team already exists here!");
  EXPECT_EQ(demo_.prompt.History()[3].text, "There is not a team here!");
  EXPECT_FALSE(CitiesOnDisk()[3].empty());
  EXPECT_TRUE(CitiesOnDisk()[40].empty());
}

TEST_F(TeamSlotsDemo, AnErasedSlotKeepsAnEmptyRosterFileAndItsTeamRecord) {
  constexpr int kSlot = 7;
  // Erasing asks twice. Yes and then No must stop it, with the team still on disk.
  demo_.prompt.Script(PromptAnswer::Yes);
  demo_.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(EraseTeam(context_, kSlot));
  EXPECT_FALSE(CitiesOnDisk()[kSlot].empty());

  // Read before the erase, which clears this entry in the table.
  const std::string city = demo_.season.teams.TeamCities[kSlot];
  ASSERT_TRUE(EraseTeam(context_, kSlot));
  // Entries 0 and 1 belong to the attempt that was called off; 2 and 3 are the questions of this
  // one.
  EXPECT_EQ(demo_.prompt.History()[2].text, "Erase " + city + "?");
  EXPECT_EQ(demo_.prompt.History()[3].text, "Are you sure...erase " + city + "?");
  EXPECT_EQ(demo_.prompt.History()[2].kind, PromptKind::Critical);
  EXPECT_EQ(demo_.prompt.History()[3].kind, PromptKind::Critical);
  EXPECT_TRUE(CitiesOnDisk()[kSlot].empty());
  EXPECT_TRUE(demo_.season.teams.TeamCities[kSlot].empty());
  // The roster file stays in place with no bytes in it, and the team record even keeps its city.
  // What frees the slot is the city list, so code must not judge a slot by its team record.
  EXPECT_EQ(fs::file_size(Folder() / RosterFileName(kSlot)), 0u);
  EXPECT_EQ(ReadTeamRecord(Folder(), kSlot).city, city);
}

TEST_F(TeamSlotsDemo, ANewTeamStartsWithNoPlayersAndNoPassword) {
  EXPECT_FALSE(CheckCreateTeamSlot(context_, 2));
  EXPECT_EQ(demo_.prompt.History().back().text, "There is already a team here!");

  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load = TeamSlotLoadContext(context_);
  // Begins with a real team, players and a coach password included, so PrepareNewTeam has
  // something to clear. Starting from an empty side would hide data carried over to slot 50.
  ASSERT_TRUE(LoadTeam(*side, 1, load));
  ASSERT_TRUE(SetCoachPassword(side->coach, "secret", 1));
  PrepareNewTeam(*side, 50);
  side->team.city = "Anycity";
  side->team.nickname = "Team";
  side->team.abbreviation = "Xx";
  ASSERT_TRUE(WriteTeamInformation(*side, demo_.season.teams.TeamCities, load, true));
  // Comes after the write has succeeded, so the season does not learn of a team that is not on
  // disk.
  NoteNewTeam(demo_.season, *side);

  EXPECT_EQ(CitiesOnDisk()[50], "Anycity");
  FolderSession folder(Folder());
  EXPECT_TRUE(CheckCoachPassword(ReadCoachRecord(folder, 50), ""));
  auto loaded = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*loaded, 50, load));
  EXPECT_EQ(loaded->team.nickname, "Team");
  // None of team 1's players may have come along in the loaded side.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) EXPECT_EQ(loaded->players[slot].player.teamNumber, 0);
}

}  // namespace
}  // namespace fb
