/*
 * Runs the roster tools (release, delete, reset, group actions and games-off marks) on a small
 * generated league in a temporary folder. Each test starts with team 1 loaded and its lineups
 * built, then calls a tool that changes that in-memory side and, for some tools, the league's
 * files. Results are checked in three places: the side itself, the raw bytes or records on disk,
 * and a second side loaded afresh. A scripted prompt answers the questions and keeps a history of
 * what was shown; a question with no scripted answer is taken as Yes, so tests script mainly the
 * refusals.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "office/FreeAgentPool.h"
#include "office/PlayerTools.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

constexpr int kPlayerToolsTestTeam = 1;

// A small generated league with its first team loaded, as the roster screen
// holds it.
class PlayerToolsTest : public ::testing::Test {
 protected:
  // Loading needs the league folder, so demo_ must stay declared before side_: members are built
  // in declaration order. Load returns void because ASSERT_TRUE needs that, and a fatal failure
  // here keeps googletest from running the test body.
  PlayerToolsTest() : demo_(4, 7), side_(std::make_unique<PlaySide>()) { Load(*side_); }

  TeamLoadContext LoadContext() {
    return TeamLoadContext{demo_.Folder(),      demo_.season.rules,      demo_.season.teams.TeamCities,
                           demo_.program.parks, demo_.program.eraTables, demo_.prompt};
  }
  // As the roster screen shows a team: loaded, its lineups built.
  void Load(PlaySide& side) {
    TeamLoadContext load = LoadContext();
    ASSERT_TRUE(LoadTeam(side, kPlayerToolsTestTeam, load));
    // Starter() and InAnyLineupOrJob() read the lineups, so a side has to pass through this step
    // before either gives a useful answer.
    BuildGameLineups(side, LineupBuildContext{});
  }
  // The team byte as the roster file holds it; the load reads a player who
  // has left as an empty slot.
  std::uint8_t TeamByteOnDisk(int slot) {
    auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(demo_.Folder(), kPlayerToolsTestTeam, kSevenRecordRosterFormat, *blocks);
    return (*blocks)[slot].player.teamNumber;
  }
  std::unique_ptr<PlaySide> Reread() {
    auto side = std::make_unique<PlaySide>();
    Load(*side);
    return side;
  }
  // The context works on the live side_, not on a copy, so tests look at side_ after a call to see
  // what the tool did in memory.
  PlayerToolContext Tools(bool duringGame = false) { return PlayerToolContext{*side_, LoadContext(), duringGame}; }

  // Opens a new session for each read, so the bytes are those on disk at that moment. An absent
  // file gives no value, which is how tests check that the pool was never created.
  std::optional<std::vector<std::uint8_t>> File(std::string_view name) {
    FolderSession session(demo_.Folder());
    return session.ReadWhole(name, test::kAnyTestFileLength);
  }
  // An absent file counts as length 0 here, the same as an empty one. Use File() where the
  // difference matters.
  std::uintmax_t Length(std::string_view name) { return File(name).value_or(std::vector<std::uint8_t>{}).size(); }
  // Agents are numbered from 1 and spread over two files with records of 700 and 100 bytes. Agent
  // 101, for example, starts at byte 70000 of AGENTS and byte 10000 of AGENTS-II.
  PlayerBlock Agent(int agent) {
    FolderSession session(demo_.Folder());
    return DecodePlayerBlock(
        session.Read(kAgentsFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerBlockBytes, kPlayerBlockBytes),
        session.Read(kAgentProfilesFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerRecordLength,
                     kPlayerRecordLength));
  }
  // Slots come back in rising order. The release-all test relies on that when it matches agents to
  // slots.
  std::vector<int> TeamSlots() const {
    std::vector<int> slots;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (OnTeam(*side_, slot)) slots.push_back(slot);
    return slots;
  }
  // Needs at least one prompt to have been shown, since back() on an empty history is undefined.
  const ScriptedPrompt::Shown& LastShown() const { return demo_.prompt.History().back(); }

  // A player can be tied to the team in three ways: a place in a lineup, a role held by the team,
  // or a job mark in his own record. A tool that removes him has to clear all three, so this
  // returns true if even one is left. Slot 0 stands for nobody and should not be passed, as it
  // would match every unfilled place.
  static bool InAnyLineupOrJob(const PlaySide& side, int slot) {
    for (int f = 1; f <= kOffenseFormationCount; ++f)
      for (int p = 1; p <= kFormationSlotCount; ++p)
        if (side.offenseLineups[f][p] == slot) return true;
    for (int f = 1; f <= kDefenseFormationCount; ++f)
      for (int p = 1; p <= kFormationSlotCount; ++p)
        if (side.defenseLineups[f][p] == slot) return true;
    const SpecialTeamsRoles& r = side.roles;
    for (const int held :
         {int{r.kicker}, int{r.kickoffKicker}, int{r.punter}, int{r.returner}, int{r.secondReturner}, int{r.holder},
          int{r.longSnapper}, int{r.kickReturners[1]}, int{r.kickReturners[2]}, int{r.kickReturners[3]}})
      if (held == slot) return true;
    const PlayerRecord& p = side.players[slot].player;
    return p.kicker != 0 || p.punter != 0 || p.kickoffKicker != 0 || p.puntReturner != 0 || p.kickReturnerNumber != 0;
  }

  // The quarterback of the first offensive formation: in lineups, usually
  // with a job or two.
  int Starter() const { return side_->offenseLineups[1][6]; }

  test::DemoSeason demo_;
  std::unique_ptr<PlaySide> side_;
};

// The kicker is chosen because he holds a team role as well as a job mark in his record, so the
// release has several ties to cut.
TEST_F(PlayerToolsTest, AReleaseCommitsTheTeamAndThePoolTogether) {
  const int kicker = side_->roles.kicker;
  ASSERT_NE(kicker, 0);
  ASSERT_TRUE(InAnyLineupOrJob(*side_, kicker));
  const std::string fullName = side_->players[kicker].player.fullName;
  const std::string shortName = side_->players[kicker].player.shortName;
  // The pool must not exist yet; otherwise the record numbers and file lengths below would not
  // start from one agent.
  ASSERT_FALSE(File("AGENTS"));

  PlayerToolContext tools = Tools();
  ASSERT_TRUE(ReleasePlayer(tools, kicker));
  EXPECT_EQ(LastShown().text, "Are you sure you want to release " + shortName);
  EXPECT_EQ(LastShown().title, "Release " + shortName);
  EXPECT_EQ(side_->players[kicker].player.teamNumber, kInPoolTeamNumber);
  EXPECT_FALSE(InAnyLineupOrJob(*side_, kicker));

  // The first agent of an empty pool takes record 1 of both files.
  EXPECT_EQ(Length("AGENTS"), 700u);
  EXPECT_EQ(Length("AGENTS-II"), 100u);
  const PlayerBlock agent = Agent(1);
  EXPECT_EQ(agent.player.fullName, fullName);
  EXPECT_EQ(agent.player.teamNumber, kInPoolTeamNumber);
  // The job he held on his old team does not go with him into the pool.
  EXPECT_EQ(agent.player.kicker, 0);

  EXPECT_EQ(TeamByteOnDisk(kicker), kInPoolTeamNumber);
  // Loading again also rebuilds the lineups, so this shows that a rebuild from the saved files
  // does not bring him back.
  const auto reread = Reread();
  EXPECT_FALSE(OnTeam(*reread, kicker));
  EXPECT_FALSE(InAnyLineupOrJob(*reread, kicker));

  // A second release follows him.
  const int second = Starter();
  // The lineups may have changed with the first release, so the second player is looked up only
  // now.
  ASSERT_NE(second, 0);
  PlayerToolContext again = Tools();
  ASSERT_TRUE(ReleasePlayer(again, second));
  EXPECT_EQ(Length("AGENTS"), 1400u);
  EXPECT_EQ(Length("AGENTS-II"), 200u);
  EXPECT_EQ(Agent(2).player.fullName, side_->players[second].player.fullName);
}

TEST_F(PlayerToolsTest, AReleaseThatCannotBeWrittenLeavesTeamAndFilesAsTheyWere) {
  const int kicker = side_->roles.kicker;
  ASSERT_NE(kicker, 0);
  const std::string shortName = side_->players[kicker].player.shortName;
  const auto roster = File(RosterFileName(kPlayerToolsTestTeam));
  // A folder in the place of the profile file cannot take the new agent.
  fs::create_directory(demo_.Folder() / "AGENTS-II");

  PlayerToolContext tools = Tools();
  // Only the second pool file is blocked, yet AGENTS must not be left behind either. The roster
  // file and the side in memory, with his team number and kicking role, must stay as they were
  // too.
  EXPECT_FALSE(ReleasePlayer(tools, kicker));
  EXPECT_EQ(LastShown().title, "Release " + shortName);
  EXPECT_EQ(side_->players[kicker].player.teamNumber, kPlayerToolsTestTeam);
  EXPECT_EQ(side_->roles.kicker, kicker);
  EXPECT_FALSE(File("AGENTS"));
  EXPECT_EQ(File(RosterFileName(kPlayerToolsTestTeam)), roster);
}

TEST_F(PlayerToolsTest, ARefusedOrDeclinedReleaseChangesNothing) {
  const int starter = Starter();
  PlayerToolContext tools = Tools();
  // Slot 0 means that no player is highlighted: the tool shows a message and stops before asking
  // anything.
  EXPECT_FALSE(ReleasePlayer(tools, 0));
  EXPECT_EQ(LastShown().text, "You must highlight a player to release.");
  EXPECT_EQ(LastShown().title, "Erase Player");

  demo_.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(ReleasePlayer(tools, starter));
  EXPECT_EQ(side_->players[starter].player.teamNumber, kPlayerToolsTestTeam);
  EXPECT_TRUE(InAnyLineupOrJob(*side_, starter));
  EXPECT_FALSE(File("AGENTS"));
}

TEST_F(PlayerToolsTest, ReleaseAllAppendsTheTeamAfterThePoolsLastAgent) {
  // A pool of 100 agents whose profile file has fallen behind.
  {
    std::ofstream agents(demo_.Folder() / "AGENTS", std::ios::binary);
    agents << std::string(100 * 700, '\0');
    std::ofstream profiles(demo_.Folder() / "AGENTS-II", std::ios::binary);
    // Ninety profile records stand against 100 agents. Appending at the end of this file would
    // give the first new player profile 91 beside agent 101, so the tool has to line the two files
    // up first.
    profiles << std::string(90 * 100, '\0');
  }
  std::vector<int> slots = TeamSlots();
  ASSERT_GE(slots.size(), 45u);
  // Trims the team to 45 players in memory only, so that 100 old agents and 45 new ones give the
  // 145 records expected below. The tool must therefore go by the side it is given and not by the
  // roster file.
  for (std::size_t i = 45; i < slots.size(); ++i) side_->players[slots[i]].player.teamNumber = kNoTeam;
  slots.resize(45);

  PlayerToolContext tools = Tools();
  ASSERT_TRUE(ReleaseAllPlayers(tools));
  EXPECT_EQ(demo_.prompt.History()[0].text, "Release ALL players to become free agents?");
  EXPECT_EQ(demo_.prompt.History()[1].text, "Please confirm releasing all players!");
  EXPECT_EQ(demo_.prompt.History()[1].kind, PromptKind::Critical);
  EXPECT_EQ(LastShown().title, "Release All Players?");

  EXPECT_EQ(Length("AGENTS"), 145u * 700);
  EXPECT_EQ(Length("AGENTS-II"), 145u * 100);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // New agents follow slot order: the player in the first occupied slot becomes agent 101 and
    // the 45th becomes agent 145.
    const PlayerBlock agent = Agent(101 + static_cast<int>(i));
    EXPECT_EQ(agent.player.fullName, side_->players[slots[i]].player.fullName) << i;
    EXPECT_EQ(agent.profile.college, side_->players[slots[i]].profile.college) << i;
  }
  // The team was loaded again: nobody is left on it.
  EXPECT_TRUE(TeamSlots().empty());
  const auto reread = Reread();
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) EXPECT_FALSE(OnTeam(*reread, slot)) << slot;
}

// Each row scripts its answers, runs one tool and names the last text the user should see. During
// a game both tools refuse without a question, so those rows script nothing. Release all asks two
// questions, and a No to the second must stop it as surely as a No to the first.
TEST_F(PlayerToolsTest, ReleaseAllAndResetStatsStopBeforeAnythingChanges) {
  const auto roster = File(RosterFileName(kPlayerToolsTestTeam));
  const auto teams = File("TEAMS");
  const std::size_t players = TeamSlots().size();
  struct Case {
    const char* what;
    bool duringGame;
    std::vector<PromptAnswer> answers;
    // Both tools have the same signature, so a plain function pointer lets them share one table.
    bool (*tool)(PlayerToolContext&);
    std::string lastText;
  };
  const Case cases[] = {
      {"release all in a game", true, {}, ReleaseAllPlayers, "This option is not available during a game"},
      {"release all, second no",
       false,
       {PromptAnswer::Yes, PromptAnswer::No},
       ReleaseAllPlayers,
       "Please confirm releasing all players!"},
      {"reset in a game", true, {}, ResetStats, "This option is not available during a game"},
      {"reset declined", false, {PromptAnswer::No}, ResetStats, "Reset all team and player stats?"},
  };
  for (const Case& c : cases) {
    for (const PromptAnswer answer : c.answers) demo_.prompt.Script(answer);
    PlayerToolContext tools = Tools(c.duringGame);
    EXPECT_FALSE(c.tool(tools)) << c.what;
    EXPECT_EQ(LastShown().text, c.lastText) << c.what;
    // The comparisons with the state taken before the loop hold for every row, because no row may
    // change anything for the next one.
    EXPECT_EQ(TeamSlots().size(), players) << c.what;
    EXPECT_FALSE(File("AGENTS")) << c.what;
    EXPECT_EQ(File(RosterFileName(kPlayerToolsTestTeam)), roster) << c.what;
    EXPECT_EQ(File("TEAMS"), teams) << c.what;
  }
}

// Fills a sample of season fields with non-zero values, then checks that the reset clears those
// and keeps the real season and the one pair that is not part of the season.
TEST_F(PlayerToolsTest, ResetStatsClearsTheReplaySeasonOfPlayersAndTeam) {
  const std::vector<int> slots = TeamSlots();
  for (const int slot : slots) {
    side_->players[slot].replaySeason.games = 4;
    side_->players[slot].replaySeason.rushingYards = 120;
  }
  side_->team.won = 3;
  side_->team.lost = 2;
  side_->team.tied = 1;
  side_->team.seasonTotals[5] = 250;
  TeamMiscRecord& misc = side_->misc;
  misc.pairs75[3] = 9;
  misc.pointsByQuarter[2] = 14;
  misc.pair327 = {7, 8};  // not the season's: stays
  misc.pair343 = {5, 5};
  misc.bytePairs615[12] = 5;  // the season's element of the pair at 627
  misc.doublePair647 = {1.5, 2.5};
  misc.homeWon = 2;
  misc.conferenceLost = 1;
  TeamLoadContext save = LoadContext();
  // The marked values have to reach the disk first. Without this save the reread below could find
  // zeros that were there all along, and would not show that the reset writes the team.
  ASSERT_TRUE(SaveTeam(*side_, save));
  // Copies the real-season lines before the reset, in the same order as slots, so real[i] belongs
  // to slots[i] in the loop below.
  const std::vector<PlayerStatLine> real = [&] {
    std::vector<PlayerStatLine> lines;
    for (const int slot : slots) lines.push_back(side_->players[slot].realSeason);
    return lines;
  }();

  PlayerToolContext tools = Tools();
  ASSERT_TRUE(ResetStats(tools));
  EXPECT_EQ(LastShown().text, "Reset all team and player stats?");

  const auto reread = Reread();
  // The same checks run on the side the tool changed and on a fresh load, so a reset that cleared
  // only memory or only the files would fail.
  for (const PlaySide* side : {side_.get(), reread.get()}) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const PlayerBlock& b = side->players[slots[i]];
      EXPECT_EQ(b.replaySeason.games, 0);
      EXPECT_EQ(b.replaySeason.rushingYards, 0);
      EXPECT_EQ(b.realSeason.games, real[i].games);
      EXPECT_EQ(b.realSeason.rushingYards, real[i].rushingYards);
    }
    EXPECT_EQ(side->team.won + side->team.lost + side->team.tied, 0);
    EXPECT_EQ(side->team.seasonTotals[5], 0);
    const TeamMiscRecord& m = side->misc;
    EXPECT_EQ(m.pairs75[3], 0);
    EXPECT_EQ(m.pointsByQuarter[2], 0);
    EXPECT_EQ(m.pair327, (std::array<std::int16_t, 2>{7, 8}));
    EXPECT_EQ(m.pair343, (std::array<std::int16_t, 2>{0, 0}));
    EXPECT_EQ(m.bytePairs615[12], 0);
    EXPECT_EQ(m.doublePair647, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(m.homeWon, 0);
    EXPECT_EQ(m.conferenceLost, 0);
  }
}

TEST_F(PlayerToolsTest, DeleteEmptiesTheSlotInMemoryAndRefusesAPlayerWhoHasPlayed) {
  const int starter = Starter();
  const std::string shortName = side_->players[starter].player.shortName;
  const auto roster = File(RosterFileName(kPlayerToolsTestTeam));
  // Replay games are what block a deletion: with 2 the player is kept and a message explains why;
  // with 0 the same call goes on to the question.
  side_->players[starter].replaySeason.games = 2;
  PlayerToolContext tools = Tools();
  EXPECT_EQ(DeletePlayer(tools, starter), DeleteOutcome::HasPlayed);
  EXPECT_EQ(LastShown().text, shortName + " has already played games and may not be deleted!");
  EXPECT_EQ(LastShown().title, shortName + " may not be deleted!");
  EXPECT_EQ(side_->players[starter].player.teamNumber, kPlayerToolsTestTeam);

  // With no player highlighted the outcome is Kept, apart from HasPlayed, so the caller can tell
  // the two refusals from each other.
  EXPECT_EQ(DeletePlayer(tools, 0), DeleteOutcome::Kept);
  EXPECT_EQ(LastShown().text, "You must highlight a player to erase.");

  side_->players[starter].replaySeason.games = 0;
  // A copy, because the deletion changes the slot itself; the later "after" is a reference to that
  // slot.
  const PlayerBlock before = side_->players[starter];
  EXPECT_EQ(DeletePlayer(tools, starter), DeleteOutcome::Deleted);
  EXPECT_EQ(LastShown().text, "Are you sure you want to delete " + shortName);
  EXPECT_EQ(LastShown().title, "Erase " + shortName);
  const PlayerBlock& after = side_->players[starter];
  EXPECT_EQ(after.player.teamNumber, kNoTeam);
  EXPECT_EQ(after.player.fullName, "");
  EXPECT_EQ(after.player.offensePosition, "");
  EXPECT_EQ(after.realSeason.games, 0);
  // The real-season line goes back to the state of a newly made one, including its stored part,
  // not just to zero games.
  EXPECT_EQ(after.realSeason.stored, PlayerStatLine{}.stored);
  // Deletion does not wipe the whole block: ratings and profile keep the old player's values, so
  // code that finds an empty slot must go by the team number.
  EXPECT_EQ(after.ratings.passBlockRating, before.ratings.passBlockRating);
  EXPECT_EQ(after.profile.college, before.profile.college);
  EXPECT_FALSE(InAnyLineupOrJob(*side_, starter));
  // Nothing is written until the team is saved.
  EXPECT_EQ(File(RosterFileName(kPlayerToolsTestTeam)), roster);
}

TEST_F(PlayerToolsTest, TheQuestionForSeveralPlayersCountsThem) {
  struct Case {
    PlayerGroupAction action;
    int count;
    const char* question;
  };
  const Case cases[] = {
      {PlayerGroupAction::MakeInactive, 1, "Make 1 Player Inactive?"},
      {PlayerGroupAction::MakeInactive, 3, "Make 3 Players Inactive?"},
      {PlayerGroupAction::MakeActive, 1, "Make 1 Player Active?"},
      {PlayerGroupAction::MakeActive, 12, "Make 12 Players Active?"},
      {PlayerGroupAction::Delete, 1, "Delete 1 Player From The League Folder?"},
      {PlayerGroupAction::Delete, 2, "Delete 2 Players From The League Folder?"},
      {PlayerGroupAction::Release, 1, "Release 1 Player To The Free Agent Pool?"},
      {PlayerGroupAction::Release, 4, "Release 4 Players To The Free Agent Pool?"},
  };
  // Only a count of 1 takes the singular "Player"; the number itself is written in both forms.
  for (const Case& c : cases) EXPECT_EQ(PlayerGroupQuestion(c.action, c.count), c.question);
}

TEST_F(PlayerToolsTest, SeveralPlayersAtOnce) {
  const std::vector<int> slots = TeamSlots();
  ASSERT_GE(slots.size(), 4u);
  PlayerToolContext tools = Tools();

  // An empty selection is refused with a message, so callers need not check for it themselves.
  EXPECT_FALSE(ApplyToPlayers(tools, PlayerGroupAction::MakeInactive, {}));
  EXPECT_EQ(LastShown().text, "No Players Selected!");

  const std::vector<int> three{slots[0], slots[1], slots[2]};
  ASSERT_TRUE(ApplyToPlayers(tools, PlayerGroupAction::MakeInactive, three));
  EXPECT_EQ(LastShown().title, "Make 3 Players Inactive?");
  for (const int slot : three) EXPECT_EQ(side_->players[slot].player.status, kInactiveListMark);
  ASSERT_TRUE(ApplyToPlayers(tools, PlayerGroupAction::MakeActive, {slots[1]}));
  EXPECT_EQ(side_->players[slots[1]].player.status, 0);

  // Delete asks twice; a No to the second keeps everyone.
  demo_.prompt.Script(PromptAnswer::Yes);
  demo_.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(ApplyToPlayers(tools, PlayerGroupAction::Delete, {slots[0], slots[1]}));
  EXPECT_EQ(LastShown().text, "Please confirm. Delete 2 Players From The League Folder?");
  EXPECT_EQ(side_->players[slots[0]].player.teamNumber, kPlayerToolsTestTeam);

  // Players who have played are named and nobody is deleted.
  side_->players[slots[0]].replaySeason.games = 1;
  side_->players[slots[2]].replaySeason.games = 3;
  // Short names are trimmed before they are joined, so padding in a record does not show up
  // between a name and the comma.
  const std::string named = std::string(TrimBlanks(std::string_view(side_->players[slots[0]].player.shortName))) +
                            ", " + std::string(TrimBlanks(std::string_view(side_->players[slots[2]].player.shortName)));
  // It is all or nothing: slots[1] has not played, but he stays because two others in the
  // selection have. Asked for alone, he is deleted just below.
  EXPECT_FALSE(ApplyToPlayers(tools, PlayerGroupAction::Delete, {slots[0], slots[1], slots[2]}));
  EXPECT_EQ(LastShown().text, named + " have already played games and may not be deleted!");
  EXPECT_EQ(side_->players[slots[1]].player.teamNumber, kPlayerToolsTestTeam);
  ASSERT_TRUE(ApplyToPlayers(tools, PlayerGroupAction::Delete, {slots[1]}));
  EXPECT_EQ(side_->players[slots[1]].player.teamNumber, kNoTeam);

  // Two releases add two agents in the order given, the team with them.
  ASSERT_TRUE(ApplyToPlayers(tools, PlayerGroupAction::Release, {slots[3], slots[2]}));
  EXPECT_EQ(LastShown().text, "Release 2 Players To The Free Agent Pool?");
  EXPECT_EQ(Length("AGENTS"), 1400u);
  EXPECT_EQ(Length("AGENTS-II"), 200u);
  EXPECT_EQ(Agent(1).player.fullName, side_->players[slots[3]].player.fullName);
  EXPECT_EQ(Agent(2).player.fullName, side_->players[slots[2]].player.fullName);
  EXPECT_EQ(TeamByteOnDisk(slots[3]), kInPoolTeamNumber);
  const auto reread = Reread();
  EXPECT_FALSE(OnTeam(*reread, slots[3]));
  EXPECT_FALSE(InAnyLineupOrJob(*reread, slots[3]));
}

TEST_F(PlayerToolsTest, GamesOffMarksToggleAndClear) {
  const std::vector<int> slots = TeamSlots();
  const int slot = slots[0];
  // Column 0 heads the player names, and the others show the game number after three blanks. The
  // number is not padded to a fixed width, so 20 makes a longer heading than 7.
  EXPECT_EQ(GamesOffHeading(0), "                          Game>");
  EXPECT_EQ(GamesOffHeading(7), "   7");
  EXPECT_EQ(GamesOffHeading(20), "   20");
  EXPECT_EQ(GamesOffPlayerText(*side_, {slot, "QB"}), "QB " + side_->firstNames[slot] + " " + side_->lastNames[slot]);

  // Games count from 1 and the array from 0, so game 6 is element 5 and game 20 is element 19.
  side_->players[slot].depth.gamesOff[5] = 4;  // any other value counts as available
  EXPECT_EQ(GamesOffCellText(*side_, slot, 6), "-      ");
  // Toggling sets the mark on anything that is not the mark and turns the mark into 0. The 4
  // therefore becomes the mark and then 0; it does not come back.
  ToggleGameOff(*side_, slot, 6);
  EXPECT_EQ(side_->players[slot].depth.gamesOff[5], kGameOffMark);
  EXPECT_EQ(GamesOffCellText(*side_, slot, 6), "OUT  ");
  ToggleGameOff(*side_, slot, 6);
  EXPECT_EQ(side_->players[slot].depth.gamesOff[5], 0);

  ToggleGameOff(*side_, slot, 20);
  ToggleGameOff(*side_, slots[1], 1);
  demo_.prompt.Script(PromptAnswer::No);
  // Only the players passed in are cleared. slots[1] is not among them, so his mark for game 1
  // outlasts both calls.
  EXPECT_FALSE(ClearGamesOff(demo_.prompt, *side_, {{slot, "QB"}}));
  EXPECT_EQ(side_->players[slot].depth.gamesOff[19], kGameOffMark);
  EXPECT_TRUE(ClearGamesOff(demo_.prompt, *side_, {{slot, "QB"}}));
  EXPECT_EQ(LastShown().title, "Clear entire grid?");
  EXPECT_EQ(side_->players[slot].depth.gamesOff[19], 0);
  EXPECT_EQ(side_->players[slots[1]].depth.gamesOff[0], kGameOffMark);
}

}  // namespace
}  // namespace fb
