/*
 * Runs the league tools on a small demo league in a temporary folder and checks what they leave on
 * disk. A test changes rosters, rules or plain files, calls one tool with a choice structure, then
 * reads the files again. The fixture's one roster buffer is shared by its helpers, so edits count
 * only after WriteRoster. The scripted prompt supplies the answers and keeps the questions and
 * messages for comparison. Where the season in memory matters after a tool has run, Open is called
 * again first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "office/FreeAgentPool.h"
#include "office/LeagueTools.h"
#include "office/LeagueToolsBatch.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/RecordBook.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Gives 0 for a file that is absent or can't be measured, so an expected length of 0 accepts an
// emptied file and a removed one alike.
std::uintmax_t LeagueToolsTestLengthOf(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t length = fs::file_size(path, error);
  return error ? 0 : length;
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. An existing file is cut to the new text.
void Touch(const fs::path& path, std::string_view text = "x") { std::ofstream(path, std::ios::binary) << text; }

// A small league after a week of games, with the tools pointed at it.
class LeagueToolsTest : public ::testing::Test {
 protected:
  LeagueToolsTest() : demo_(4, 11) {
    demo_.MarkWeeks(1);
    demo_.Play(5);
    demo_.Open();
    // Runs after Open, when the city table is filled. Slots with a blank city are unused, and the
    // rest are kept in rising order, so front() is the lowest team number.
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (!TrimBlanks(demo_.season.teams.TeamCities[t]).empty()) teams_.push_back(t);
  }

  const fs::path& Folder() const { return demo_.Folder(); }

  // Reads the roster from disk into the one buffer on each call. An earlier reference therefore
  // shows the new contents, and edits not yet written with WriteRoster are lost.
  RosterBlocks& Roster(int team) {
    ReadRoster(Folder(), team, kSevenRecordRosterFormat, *roster_);
    return *roster_;
  }

  int RosterSize(int team) {
    const RosterBlocks& roster = Roster(team);
    int n = 0;
    // A slot counts only when its player carries this team's number, so empty slots and released
    // players drop out. The call to Roster above also overwrites the shared buffer.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) n += roster[slot].player.teamNumber == team ? 1 : 0;
    return n;
  }

  test::DemoSeason demo_;
  // Built from parts of demo_, so demo_ has to stay declared before it: members are constructed in
  // the order of declaration.
  LeagueToolsContext tools_{demo_.program, demo_.season, demo_.prompt};
  std::vector<int> teams_;
  std::unique_ptr<RosterBlocks> roster_ = std::make_unique<RosterBlocks>();
};

TEST_F(LeagueToolsTest, WeeksOffShortensEveryInjuryAndAloneDeletesNoSavedGameOrFilm) {
  const int team = teams_.front();
  RosterBlocks& roster = Roster(team);
  const std::vector<int> before = {5, 3, 1, 0};
  for (std::size_t i = 0; i < before.size(); ++i) {
    PlayerBlock& b = roster[static_cast<int>(i) + 1];
    b.player.injuryGames = static_cast<std::uint8_t>(before[i]);
    b.player.injuryKind = 7;
    b.depth.injuryStatus = "q";
  }
  WriteRoster(Folder(), team, roster);
  const fs::path saved = Folder() / "Week 1.HAL";
  const fs::path film = Folder() / "Game.flm";
  Touch(saved);
  Touch(film);

  StatisticsResetChoice choice;
  // Takes three games off each injury: 5 becomes 2, 3 becomes 0, and 1 stops at 0 instead of
  // wrapping round in its unsigned byte. Kind and status are cleared only for injuries that reach
  // 0.
  choice.weeksIndex = 3;
  ASSERT_TRUE(ResetLeagueStatistics(tools_, choice));

  const std::vector<int> after = {2, 0, 0, 0};
  // This is the same object as roster above, now filled from the file the reset wrote, so the
  // expected values have to come from the two lists.
  RosterBlocks& rested = Roster(team);
  for (std::size_t i = 0; i < after.size(); ++i) {
    const PlayerBlock& b = rested[static_cast<int>(i) + 1];
    EXPECT_EQ(b.player.injuryGames, after[i]) << i;
    EXPECT_EQ(b.player.injuryKind, after[i] == 0 ? 0 : 7) << i;
    EXPECT_EQ(TrimBlanks(b.depth.injuryStatus), after[i] == 0 ? "" : "q") << i;
  }
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_TRUE(fs::exists(film));
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].text, "Reset " + Folder().string() + "/ league file?");
  EXPECT_EQ(demo_.prompt.History()[0].kind, PromptKind::Critical);
}

TEST_F(LeagueToolsTest, DeleteAllInjuriesFromTheListOrTheBoxClearsEveryInjury) {
  for (const StatisticsResetChoice& choice :
       {StatisticsResetChoice{false, false, false, kDeleteAllInjuriesIndex, false},
        StatisticsResetChoice{false, false, false, 0, true}}) {
    const int team = teams_.back();
    RosterBlocks& roster = Roster(team);
    // Even the last list index, 21, taken off as a number of weeks would leave 31 of these 52
    // games. A result of 0 shows that the injury was cleared outright.
    roster[1].player.injuryGames = 52;
    WriteRoster(Folder(), team, roster);
    ASSERT_TRUE(ResetLeagueStatistics(tools_, choice));
    EXPECT_EQ(Roster(team)[1].player.injuryGames, 0);
  }
  EXPECT_EQ(WeeksListItems().size(), 22u);
  EXPECT_EQ(WeeksListItems()[1], "1 weeks");
  EXPECT_EQ(WeeksListItems()[21], "Delete All Injuries");
}

TEST_F(LeagueToolsTest, OnlyA1955TeamGetsTheDefensiveFloors) {
  const int team = teams_.front();
  struct Case {
    const char* position;
    std::uint8_t passDefense, passRush;  // before
    std::uint8_t passDefenseAfter, passRushAfter;
  };
  // A rating is only ever raised: CB goes from 2 to 3, DE gets a pass rush of 1 and OLB a pass
  // defense of 1. The 4 at S stays, and QB gets nothing.
  const std::vector<Case> cases = {
      {"DE", 0, 0, 0, 1}, {"OLB", 0, 0, 1, 0}, {"CB", 2, 0, 3, 0}, {"S", 4, 0, 4, 0}, {"QB", 0, 0, 0, 0}};
  for (int year : {1955, 1956}) {
    // The ratings are set afresh for each year. Without that, the 1956 pass would start from
    // values the 1955 pass had raised and could not show that they are left alone.
    RosterBlocks& roster = Roster(team);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      PlayerRecord& p = roster[static_cast<int>(i) + 1].player;
      p.defensePosition = cases[i].position;
      p.baseDefenseRatings = {5, cases[i].passDefense, cases[i].passRush};
    }
    WriteRoster(Folder(), team, roster);
    TeamRecord record = ReadTeamRecord(Folder(), team);
    // The year is changed only in the team's record on disk, not in the season in memory, so the
    // commit has to come before WEEKSOFF is called.
    record.seasonYear = static_cast<std::int16_t>(year);
    FolderSession session(Folder());
    WriteTeamRecord(session, team, record);
    session.Commit();

    ASSERT_TRUE(WEEKSOFF(tools_, 1, false));

    RosterBlocks& after = Roster(team);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const PlayerRecord& p = after[static_cast<int>(i) + 1].player;
      const bool floors = year == 1955;
      EXPECT_EQ(p.baseDefenseRatings[1], floors ? cases[i].passDefenseAfter : cases[i].passDefense) << year << i;
      EXPECT_EQ(p.baseDefenseRatings[2], floors ? cases[i].passRushAfter : cases[i].passRush) << year << i;
    }
  }
}

TEST_F(LeagueToolsTest, SavedGamesAndFilmsGoOnlyWithTheStatistics) {
  // Letter case does not matter, and b.hal.bak goes too, so a saved game is known by more than the
  // last part of its name.
  const std::vector<fs::path> files = {Folder() / "A.HAL", Folder() / "b.hal.bak", Folder() / "Game 1.flm",
                                       Folder() / "x.FLM"};
  for (const fs::path& f : files) Touch(f);
  const fs::path other = Folder() / "Notes.txt";
  Touch(other);

  // The records go first because this reset must leave the files in place. The statistics reset
  // below removes them, and the same four files serve both checks.
  StatisticsResetChoice records;
  records.leagueRecords = true;
  ASSERT_TRUE(ResetLeagueStatistics(tools_, records));
  for (const fs::path& f : files) EXPECT_TRUE(fs::exists(f)) << f;

  StatisticsResetChoice statistics;
  statistics.resetStatistics = true;
  ASSERT_TRUE(ResetLeagueStatistics(tools_, statistics));
  for (const fs::path& f : files) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(LeagueToolsTestLengthOf(ResolveInFolder(Folder(), "SCORES")), 0u);
}

TEST_F(LeagueToolsTest, ADeclinedResetChangesNothing) {
  demo_.prompt.Script(PromptAnswer::No);
  const fs::path saved = Folder() / "A.HAL";
  Touch(saved);
  // A statistics reset that went ahead would bring this length to 0, so it is noted before the
  // question is declined.
  const std::uintmax_t scores = LeagueToolsTestLengthOf(ResolveInFolder(Folder(), "SCORES"));
  StatisticsResetChoice choice;
  choice.resetStatistics = true;
  EXPECT_FALSE(ResetLeagueStatistics(tools_, choice));
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(LeagueToolsTestLengthOf(ResolveInFolder(Folder(), "SCORES")), scores);
}

TEST_F(LeagueToolsTest, ResetRecordsEmptiesEveryPlaceOfTheBook) {
  RecordBook book;
  // The two places are far apart in the book and have different fields filled, so a reset that
  // missed a stretch of the book or one kind of field is likely to show.
  book.At(1, 1).RecordValue = 300;
  book.At(1, 1).RecordHolder = "Ames,K";
  book.At(5, 400).RecordTeam = "VIS";
  book.At(5, 400).RecordDate = "1999";
  ASSERT_TRUE(SaveLeagueRecords(Folder(), book, demo_.prompt));
  ASSERT_TRUE(ResetRecords(Folder(), demo_.prompt));
  // A second book is loaded from the folder, since ResetRecords never sees the first one and
  // leaves its entries as they were.
  RecordBook after;
  ASSERT_TRUE(LoadLeagueRecords(Folder(), after, demo_.prompt));
  for (const RecordBookEntry& e : after.Records()) {
    EXPECT_EQ(e.RecordValue, 0);
    EXPECT_TRUE(TrimBlanks(e.RecordHolder).empty());
    EXPECT_TRUE(TrimBlanks(e.RecordTeam).empty());
    EXPECT_TRUE(TrimBlanks(e.RecordDate).empty());
  }
}

// Adds a playoff folder to the league. The base constructor has already opened the season, so the
// flag set here is not overwritten, but it exists in memory only until a tool saves the rules.
class PlayoffFolderTest : public LeagueToolsTest {
 protected:
  PlayoffFolderTest() {
    demo_.season.rules.PlayoffFolderCreated = 1;
    playoffs_ = PlayoffFolderOf(Folder());
  }

  // The mark goes into the playoff folder's own rules file, and the deletion goes by it: 1 lets
  // the folder be removed, 0 has it refused. A failed ASSERT here leaves only this helper, not the
  // test that called it.
  void MakePlayoffFolder(std::uint8_t mark) {
    fs::create_directories(playoffs_);
    LeagueRulesRecord rules;
    rules.IsPlayoffFolder = mark;
    ASSERT_TRUE(SaveLeagueRules(playoffs_, rules, demo_.prompt));
    Touch(playoffs_ / "TEAMS");
  }

  std::string LastMessage() const { return demo_.prompt.History().back().text; }

  fs::path playoffs_;
};

TEST_F(PlayoffFolderTest, AMarkedPlayoffFolderIsRemovedAndForgotten) {
  // The answer comes from the rules record alone, so it is true even before the folder has been
  // made.
  EXPECT_TRUE(CanDeletePlayoffFolder(demo_.season.rules));
  MakePlayoffFolder(1);
  Touch(Folder() / "PLAYOFFS", "bracket");
  ASSERT_TRUE(DeletePlayoffFolder(tools_));
  EXPECT_FALSE(fs::exists(playoffs_));
  EXPECT_EQ(LeagueToolsTestLengthOf(Folder() / "PLAYOFFS"), 0u);
  EXPECT_EQ(LastMessage(), "Playoff Folder Deleted!");
  demo_.Open();
  EXPECT_EQ(demo_.season.rules.PlayoffFolderCreated, 0);
  EXPECT_FALSE(CanDeletePlayoffFolder(demo_.season.rules));
}

TEST_F(PlayoffFolderTest, AnythingButARealMarkedFolderIsRefusedAndKept) {
  // Stands for a folder that must survive. It is declared before the cases because their functions
  // hold a reference to it.
  const test::TempFolder elsewhere;
  Touch(elsewhere / "keep");
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"unmarked", [&] { MakePlayoffFolder(0); },
       playoffs_.string() + " is not a playoff folder, so it was not deleted."},
      {"link",
       [&] {
         LeagueRulesRecord rules;
         // The link's target carries a valid mark, so the mark alone would let the deletion
         // through. The refusal has to come from the path being a link.
         rules.IsPlayoffFolder = 1;
         ASSERT_TRUE(SaveLeagueRules(elsewhere.Path(), rules, demo_.prompt));
         fs::create_directory_symlink(elsewhere.Path(), playoffs_);
       },
       playoffs_.string() + " is not a folder, so it was not deleted."},
  };
  for (const Case& c : cases) {
    c.make();
    ASSERT_FALSE(DeletePlayoffFolder(tools_)) << c.name;
    EXPECT_EQ(LastMessage(), c.message) << c.name;
    // Looks at the link itself. A plain exists would follow it and answer for the target instead.
    EXPECT_TRUE(fs::exists(fs::symlink_status(playoffs_))) << c.name;
    EXPECT_TRUE(fs::exists(elsewhere / "keep")) << c.name;
    // Open loads the rules from disk again and so drops the flag, which is why it is set once more
    // for the next case.
    demo_.Open();
    EXPECT_EQ(demo_.season.rules.PlayoffFolderCreated, 0) << "the rules on disk never had the link";
    demo_.season.rules.PlayoffFolderCreated = 1;
    std::error_code ignored;
    // For a link this removes the link and not what it points to, so the other folder stays. It
    // also clears the path for the next case.
    fs::remove_all(playoffs_, ignored);
  }
}

TEST_F(LeagueToolsTest, ReleasedPlayersJoinThePoolAfterItsAgentsAndDeletedTeamsLeaveNoCity) {
  // 100 agents and a partial block that the pool's rule counts as one more.
  std::vector<std::uint8_t> pool(std::size_t{100} * kPlayerBlockBytes + 400, 0);
  std::ofstream(ResolveInFolder(Folder(), "AGENTS"), std::ios::binary)
      .write(reinterpret_cast<const char*>(pool.data()), static_cast<std::streamsize>(pool.size()));
  // The 400 bytes left over after 100 blocks count as one agent, so this is 101, and the released
  // players are expected to follow from there.
  const int agentsBefore = FreeAgentCount(pool.size());
  int released = 0;
  // Counted before the release, which empties these rosters.
  for (int t : teams_) released += RosterSize(t);
  ASSERT_GT(released, 0);
  Touch(Folder() / "DRAFT.TXT");

  DraftTaskChoice choice;
  choice.releasePlayers = true;
  ASSERT_TRUE(PerformDraftTasks(tools_, choice));

  EXPECT_EQ(FreeAgentCount(LeagueToolsTestLengthOf(ResolveInFolder(Folder(), "AGENTS"))), agentsBefore + released);
  // The second file has to keep step with the pool: one record of fixed length for each agent
  // counted, the partial block included.
  EXPECT_EQ(LeagueToolsTestLengthOf(ResolveInFolder(Folder(), "AGENTS-II")),
            static_cast<std::uintmax_t>(agentsBefore + released) * kPlayerRecordLength);
  for (int t : teams_) EXPECT_EQ(RosterSize(t), 0) << t;
  EXPECT_FALSE(fs::exists(Folder() / "DRAFT.TXT"));
  EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), "TempAgentSalary")));

  choice.releasePlayers = false;
  // Erases the teams in a second run, after their players have moved to the pool. AGENTS must
  // outlive this step or the released players would be gone.
  choice.eraseTeams = true;
  ASSERT_TRUE(PerformDraftTasks(tools_, choice));
  // The TEAMS file no longer exists at this point, so opening the league has to cope with that and
  // yield blank cities.
  demo_.Open();
  for (int t = 1; t <= kTeamSlotCount; ++t) EXPECT_TRUE(TrimBlanks(demo_.season.teams.TeamCities[t]).empty()) << t;
  for (int t : teams_) EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), RosterFileName(t))));
  EXPECT_TRUE(fs::exists(ResolveInFolder(Folder(), "AGENTS")));
  EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), "TEAMS")));
}

TEST(DefaultPhotoNameTest, NamesKeepTheirFileTypeAndNoPathCharacter) {
  struct Case {
    std::string last, first;
    PhotoNaming naming;
    std::string fileType, name;
  };
  // The 30-character limit shortens the name and not the file type: 23 letters, an underscore and
  // .jpeg make 29, which leaves room for one letter of the first name. A slash becomes an
  // underscore.
  const std::vector<Case> cases = {
      {"Ames", "Kit", PhotoNaming::LastFirst, ".jpg", "Ames_Kit.jpg"},
      {"Ames", "Kit", PhotoNaming::FirstLast, ".jpg", "Kit_Ames.jpg"},
      {"Ames", "Kit", PhotoNaming::CommaLastFirst, ".jpg", "Ames,Kit.jpg"},
      {"Ames", "Kit", PhotoNaming::CommaFirstLast, ".bmp", "Kit,Ames.bmp"},
      {"..", "/etc", PhotoNaming::LastFirst, ".jpg", "..__etc.jpg"},
      {"Abcdefghijklmnopqrstuvw", "Xyzzy", PhotoNaming::LastFirst, ".jpeg", "Abcdefghijklmnopqrstuvw_X.jpeg"},
  };
  for (const Case& c : cases) {
    const std::string name = DefaultPhotoName(c.last, c.first, c.naming, c.fileType);
    EXPECT_EQ(name, c.name);
    EXPECT_LE(name.size(), 30u);
    EXPECT_TRUE(IsSafeBareName(name)) << name;
  }
}

TEST_F(LeagueToolsTest, RosterTasksReachEveryTeamAndThePool) {
  const int team = teams_.front();
  RosterBlocks& roster = Roster(team);
  roster[1].player.status = kInactiveListMark;
  roster[1].player.salary = 0;
  // A copy, so the pool's agent keeps its values when the shared buffer is read again.
  PlayerBlock agent = roster[2];
  WriteRoster(Folder(), team, roster);
  {
    // The inner block ends this session before the roster tasks run on the same files.
    FolderSession session(Folder());
    agent.player.salary = 0;
    AppendFreeAgent(session, agent);
    session.Commit();
  }
  RosterTaskChoice choice;
  choice.salaries = true;
  choice.allActive = true;
  ASSERT_TRUE(PerformRosterTasks(tools_, choice));

  EXPECT_EQ(Roster(team)[1].player.status, 0);
  // The salary was set to 0 above, so any positive figure shows that the task reached this player.
  // The amount itself is left open.
  EXPECT_GT(Roster(team)[1].player.salary, 0);
  FolderSession session(Folder());
  const PlayerBlock pooled = DecodePlayerBlock(session.Read("AGENTS", 0, kPlayerBlockBytes), {});
  EXPECT_GT(pooled.player.salary, 0);
  EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), "TempAgentSalary")));
  EXPECT_EQ(demo_.prompt.History().back().text, "Reset " + Folder().string() + "/ roster files?");
}

TEST_F(LeagueToolsTest, PhotoNamesFollowTheLastCheckedNaming) {
  // Both namings are passed as checked, and the last in the list wins.
  ASSERT_TRUE(ResetPlayerPhotos(tools_, {PhotoNaming::LastFirst, PhotoNaming::CommaFirstLast}, ".bmp"));
  const int team = teams_.front();
  const PlayerBlock& b = Roster(team)[1];
  const std::string full(TrimBlanks(b.player.fullName));
  const std::size_t comma = full.find(',');
  // Without a comma the find result plus one would wrap to 0, and the pieces below would be cut in
  // the wrong places.
  ASSERT_NE(comma, std::string::npos);
  // Full names are stored last name first, so the halves are swapped: Ames,Kit would give
  // Kit,Ames.bmp.
  EXPECT_EQ(TrimBlanks(b.ratings.photoFileName), full.substr(comma + 1) + "," + full.substr(0, comma) + ".bmp");
}

}  // namespace
}  // namespace fb
