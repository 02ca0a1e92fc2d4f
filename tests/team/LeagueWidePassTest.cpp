/*
 * Checks the pass that runs over all teams of a league and brings older files up to date. The
 * first tests cover its arithmetic on records in memory: games played, draft share and the
 * statistic grids. The fixture then creates a four-team league on disk, loads its team list,
 * rules, era table and parks, and runs the pass directly or through the hook used while a team
 * list loads. Comparing folder snapshots from before and after shows which files it wrote.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/RecordFile.h"
#include "store/PlayerRecords.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/TestLeague.h"
#include "team/LeagueWidePass.h"

namespace fb {
namespace {

using test::TestLeague;

// A file that cannot be read makes value() throw, so the test fails there and does not go on to
// compare empty contents.
std::vector<std::uint8_t> Bytes(const fs::path& file) { return ReadWholeFile(file, test::kAnyTestFileLength).value(); }

TEST(LeagueWidePassRules, GamesPlayedAndDraftShare) {
  TeamRecord team;
  team.won = 10;
  team.lost = 5;
  team.tied = 1;
  EXPECT_EQ(TeamGamesPlayed(team), 16);
  team.won = 45;
  EXPECT_EQ(TeamGamesPlayed(team), 0);  // 51 games cannot be a season

  struct Case {
    int drafted, year;
    double share;
  };
  // The share is 100 times the drafted teams over a league size that depends on the year: 10 in
  // 1985 give 1000 / 28, about 35.7. One team would give 3.6 but is raised to 25, while 40 teams
  // in 2001 are held at 100. No drafted team at all gives 1, not 0.
  for (const Case& c : {Case{0, 1985, 1}, Case{1, 1985, 25}, Case{10, 1985, 1000.0 / 28}, Case{7, 1959, 700.0 / 12},
                        Case{7, 1960, 50}, Case{40, 2001, 100}, Case{9, 1998, 30}, Case{8, 1999, 25}})
    EXPECT_DOUBLE_EQ(DraftTeamShareFor(c.drafted, c.year), c.share) << c.drafted << " in " << c.year;
}

TEST(LeagueWidePassGrids, OneRowPerPlayingTeamInSlotOrder) {
  LeagueTeamList list;
  list.TeamCities[3] = "Carthage";
  list.TeamCities[5] = "Idle";  // no games: no row
  list.TeamCities[7] = "Ostia";
  list.CompareTeams[9].won = 4;  // no city: no row
  // This refers to the entry inside the list, so the figures set here are the ones the grids are
  // built from.
  TeamRecord& a = list.CompareTeams[3];
  a.city = "Carthage";
  a.won = 2;
  a.lost = 2;
  a.Total(kRushingAttempts) = 100;
  a.Total(kRushingYards) = 450;
  a.Total(kPassAttempts) = 100;
  a.Total(kCompletions) = 60;
  a.Total(kPassingYards) = 800;
  a.Total(kSackYardsLost) = 50;
  a.Total(kTimesSacked) = 5;
  a.Total(kInterceptionsThrown) = 3;
  a.Total(kTouchdownPasses) = 6;
  a.Total(kPointsScored) = 90;
  a.Total(kOpponentRushingYards) = 300;
  a.Total(kPointsAllowed) = 70;
  TeamRecord& b = list.CompareTeams[7];
  b.city = "Ostia Antica Harbour";
  // A single tie counts as a game played, which is enough to give this team a row.
  b.tied = 1;
  b.Total(kPassAttempts) = 3001;
  b.Total(kTimesSacked) = 9;
  b.Total(kPassingYards) = 1000;

  TeamStatisticGrids grids;
  BuildTeamStatisticGrids(list, grids);
  // Slots 5 and 9 each lack one of the two things a row needs, a city or games, so only slots 3
  // and 7 remain.
  ASSERT_EQ(grids.offense.size(), 2u);
  ASSERT_EQ(grids.defense.size(), 2u);
  const TeamGridRow& own = grids.offense[0];
  EXPECT_EQ(own[0], "Carthage");
  EXPECT_EQ(own[3], "4.5");
  EXPECT_EQ(own[7], "60.0");
  // Net passing yards are 800 less 50 lost on sacks, so 750. Over 100 attempts that makes the 7.5
  // of the next column, and over 4 games the 187.5 of column 16.
  EXPECT_EQ(own[8], "750.0");
  EXPECT_EQ(own[9], "7.5");
  EXPECT_EQ(own[11], "3.0");
  EXPECT_EQ(own[16], "187.5");
  // Rushing and net passing yards together are 450 + 750 = 1200, which is 300 for each of the 4
  // games.
  EXPECT_EQ(own[17], "300.0");
  // The plays are 100 rushes, 100 passes and 5 sacks. 1200 / 205 is 5.85, shown rounded to one
  // decimal.
  EXPECT_EQ(own[18], "5.9");  // 1200 yards over 205 plays
  EXPECT_EQ(own[21], "0.0");  // no third downs played
  EXPECT_EQ(own[23], "22.5");
  // The last column holds the team's slot number, so a row can be traced back to its team although
  // idle slots are skipped.
  EXPECT_EQ(own[24], "3");
  EXPECT_TRUE(own[19].empty() && own[20].empty());
  EXPECT_EQ(grids.defense[0][15], "75.0");
  EXPECT_EQ(grids.defense[0][23], "17.5");

  // A damaged pass total: the figures before the plays column still show it,
  // the plays leave it out, and the table keeps it cleared.
  const TeamGridRow& damaged = grids.offense[1];
  // The name is cut to 15 characters.
  EXPECT_EQ(damaged[0], "Ostia Antica Ha");
  EXPECT_EQ(damaged[5], "3001.0");
  // Sacks are dropped along with the damaged attempts. Had the 9 sacks stayed, there would be
  // plays to divide by and this figure would not be zero.
  EXPECT_EQ(damaged[18], "0.0");
  EXPECT_EQ(damaged[24], "7");
  // b refers into the list, so the clearing done while the grids were built can be seen here.
  EXPECT_EQ(b.Total(kPassAttempts), 0);
  EXPECT_EQ(b.Total(kTimesSacked), 0);
}

// Sets up what the pass needs as input. Each test gets its own league folder, list and scripted
// prompt, and can damage files before calling Run.
class LeagueWidePassLeague : public ::testing::Test {
 protected:
  void SetUp() override {
    TeamListLoadOptions options;
    // Stops the load after the team list, so the pass has not yet touched the files when a test
    // takes its first snapshot.
    options.teamsOnly = true;
    ASSERT_EQ(LoadLeagueTeamList(league_.Folder(), list_, prompt_, options), TeamListLoadResult::TeamsOnly);
    LeagueRulesContext rulesContext;
    rulesContext.leagueFolder = league_.Folder();
    rulesContext.photosRoot = league_.Root() / "PlayerPhotos";
    auto rules = LoadLeagueRules(rulesContext, prompt_);
    ASSERT_TRUE(rules);
    rules_ = rules->rules;
    LoadLeagueEraTable(league_.ProgramFolder(), era_);
    LoadParks(league_.ProgramFolder(), parks_);
  }

  // Runs the pass over the list in memory and the files in the folder, so a test that changes a
  // team may have to change both. Progress is collected only when the caller hands in a vector.
  LeagueWidePassResult Run(std::vector<LeagueWideProgress>* seen = nullptr) {
    LeagueWidePassContext context{league_.Folder(), rules_, parks_, era_, prompt_};
    if (seen) context.progress = [seen](const LeagueWideProgress& p) { seen->push_back(p); };
    return RunLeagueWidePass(list_, context);
  }

  fs::path File(std::string_view name) const { return ResolveInFolder(league_.Folder(), name); }

  // Maps each file name to its whole contents. The folder is not searched recursively, and each
  // entry in it is read as a file.
  std::map<std::string, std::vector<std::uint8_t>> Snapshot() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(league_.Folder()))
      files[entry.path().filename().string()] = Bytes(entry.path());
    return files;
  }

  TestLeague league_{4, 11};
  ScriptedPrompt prompt_;
  LeagueTeamList list_;
  LeagueRulesRecord rules_;
  EraTables era_;
  ParkTable parks_;
};

// Runs the pass twice. The first run may write only TEAMMISC, and the second must leave that file
// alone too, which shows that the defaults are given once.
TEST_F(LeagueWidePassLeague, CurrentLeagueIsLeftByteIdentical) {
  // The generated league has no general-manager defaults yet: the first
  // pass gives them, and touches nothing else.
  const auto before = Snapshot();
  std::vector<LeagueWideProgress> seen;
  const LeagueWidePassResult result = Run(&seen);
  EXPECT_EQ(result.teamsUpgraded, 0);
  EXPECT_EQ(result.failures, 0);
  const auto after = Snapshot();
  for (const auto& [name, bytes] : before)
    if (name != "TEAMMISC") {
      EXPECT_TRUE(after.at(name) == bytes) << name;
    }
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(ReadTeamMiscRecord(league_.Folder(), t).managerPrioritiesMarker, 'c');
  Run();
  const auto again = Snapshot();
  for (const auto& [name, bytes] : after) EXPECT_TRUE(again.at(name) == bytes) << name;
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_EQ(list_.DraftTeamCount, 0);
  // With no draft-level team the share is 1, the value DraftTeamShareFor gives for zero teams.
  EXPECT_EQ(list_.DraftTeamShare, 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().done, 4);
  EXPECT_EQ(seen.back().total, 4);
}

// Here the pass is started by the team list load itself. The hook has to load the rules into the
// empty league first, then run the pass with them and report progress and state changes back.
TEST_F(LeagueWidePassLeague, HookRunsThePassUnderTheLoadedSeasonsRules) {
  ProgramState state;
  state.folders.photos = league_.Root() / "PlayerPhotos";
  state.setup.LeagueFolder = league_.Folder();
  state.eraTables = era_;
  state.parks = parks_;
  // Set beforehand so that the check below can see it being cleared.
  state.GameInProgress = true;
  League league;
  TeamStatisticGrids grids;
  int progressCalls = 0;
  TeamListLoadOptions options;
  options.leagueWidePass =
      MakeLeagueWidePassHook(state, league, prompt_, &grids, [&](const LeagueWideProgress&) { ++progressCalls; });
  ASSERT_EQ(LoadLeagueTeamList(league_.Folder(), league.teams, prompt_, options), TeamListLoadResult::Completed);
  EXPECT_FALSE(state.GameInProgress);
  EXPECT_FALSE(state.NewsRebuildPending);
  EXPECT_EQ(league.rules.RulesYear, rules_.RulesYear);
  EXPECT_EQ(league.teams.DraftTeamShare, 1);
  EXPECT_GT(progressCalls, 0);
  EXPECT_EQ(ReadTeamMiscRecord(league_.Folder(), 1).managerPrioritiesMarker, 'c');
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(LeagueWidePassLeague, RulesReadTheSeasonOfTheTeamLeftInPlaySideOne) {
  // Saves rules with this name and a zero marker, so the next load has to fill in the season's
  // defaults again. The league name turning into a year shows that it did.
  const auto forgetDefaults = [&] {
    LeagueRulesRecord rules = rules_;
    rules.LeagueName = "National Football League";
    rules.RulesMarker18 = 0;
    ASSERT_TRUE(SaveLeagueRules(league_.Folder(), rules, prompt_));
  };
  forgetDefaults();
  ProgramState state;
  state.folders.photos = league_.Root() / "PlayerPhotos";
  state.setup.LeagueFolder = league_.Folder();
  state.eraTables = era_;
  state.parks = parks_;
  // A team of an older league still sits in side 1 from before the switch.
  state.SideOneSeasonYear = 1965;
  League league;
  TeamListLoadOptions options;
  options.leagueWidePass = MakeLeagueWidePassHook(state, league, prompt_);
  ASSERT_EQ(LoadLeagueTeamList(league_.Folder(), league.teams, prompt_, options), TeamListLoadResult::Completed);
  // The files belong to a later season, so "1965" can only have come from the year left in side 1.
  EXPECT_EQ(league.rules.LeagueName, "1965");
  EXPECT_EQ(league.rules.ChallengesPerGame, 0);

  // The pass leaves the last team of this league there.
  const int season = ReadTeamRecord(league_.Folder(), 4).seasonYear;
  // The second half needs a season far from 1965, otherwise the two sets of defaults could not be
  // told apart.
  ASSERT_GT(season, 1984);
  EXPECT_EQ(state.SideOneSeasonYear, season);
  // The rules are put back to their earlier state, so the load below must work out the defaults
  // anew, this time from the season the pass left in side 1.
  forgetDefaults();
  LoadRules(state, league, prompt_);
  EXPECT_EQ(league.rules.LeagueName, std::to_string(season));
  EXPECT_EQ(league.rules.ChallengesPerGame, 2);
  EXPECT_EQ(state.CurrentLabelCaption, "Current League");
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(LeagueWidePassLeague, OldFormatRosterAndMissingManagerDefaultsAreUpgraded) {
  constexpr int kOld = 2;
  // Team 2's roster as a league saved before the seven-record block keeps it.
  const auto current = Bytes(File(RosterFileName(kOld)));
  // The old image keeps the full length and starts as zeros, so the space between the shorter
  // player blocks and the profiles is empty.
  std::vector<std::uint8_t> old(current.size(), 0);
  // The current file has seven records of 100 bytes for each player and the old one only the first
  // three. Player 2's first record therefore moves from byte 700 to byte 300.
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    for (int k = 0; k < kOldFormatRecordsPerSlot; ++k)
      std::copy_n(current.begin() + (7 * (p - 1) + k) * 100, 100, old.begin() + (3 * (p - 1) + k) * 100);
  // The profiles start at the same record in both layouts and are copied without moving.
  std::copy(current.begin() + kRosterProfileBase * 100, current.end(), old.begin() + kRosterProfileBase * 100);
  ReplaceFileAtomically(File(RosterFileName(kOld)), old);
  TeamRecord team = ReadTeamRecord(league_.Folder(), kOld);
  // The format number is in the team record, not in the roster, so both files must be changed for
  // the team to count as old.
  team.rosterFormat = 0;
  WriteTeamRecord(league_.Folder(), kOld, team);
  // Team 3's misc record lost its general-manager defaults; team 4 is draft level.
  TeamMiscRecord misc = ReadTeamMiscRecord(league_.Folder(), 3);
  misc.managerPrioritiesMarker = 0;
  misc.managerDraftPriorities.fill(0);
  WriteTeamMiscRecord(league_.Folder(), 3, misc);
  // The list was read in SetUp, so the level has to be changed here as well as in the team's file.
  list_.CompareTeams[4].levelCode = "D";
  TeamRecord draft = ReadTeamRecord(league_.Folder(), 4);
  draft.levelCode = "D";
  WriteTeamRecord(league_.Folder(), 4, draft);

  const auto before = Snapshot();
  const LeagueWidePassResult result = Run();
  // Only team 2's roster conversion counts as an upgrade. Team 3's restored defaults do not add to
  // the number.
  EXPECT_EQ(result.teamsUpgraded, 1);
  EXPECT_EQ(result.failures, 0);

  EXPECT_EQ(ReadTeamRecord(league_.Folder(), kOld).rosterFormat, kSevenRecordRosterFormat);
  RosterBlocks upgraded;
  ReadRoster(league_.Folder(), kOld, kSevenRecordRosterFormat, upgraded);
  EXPECT_EQ(upgraded[1].ratings.ratingsMarker, kRatingsStandMarker);
  // The name must equal the one in the first record of the roster image read before it was
  // rewritten, which shows that players kept their slots.
  EXPECT_EQ(upgraded[1].player.fullName, DecodeRecord<PlayerRecord>(std::span(current).first(100)).fullName);

  const TeamMiscRecord repaired = ReadTeamMiscRecord(league_.Folder(), 3);
  EXPECT_EQ(repaired.managerPrioritiesMarker, 'c');
  for (auto priority : repaired.managerDraftPriorities) EXPECT_EQ(priority, 5);

  EXPECT_EQ(list_.DraftTeamCount, 1);
  EXPECT_EQ(list_.DraftTeamShare, DraftTeamShareFor(1, team.seasonYear));

  const auto after = Snapshot();
  for (const char* untouched : {"FB3.1", "FB3.3", "FB3.4"}) EXPECT_EQ(after.at(untouched), before.at(untouched));
}

TEST_F(LeagueWidePassLeague, FreeAgentsConvertOnlyWhenTheirPoolNeedsIt) {
  RosterBlocks roster;
  ReadRoster(league_.Folder(), 1, kSevenRecordRosterFormat, roster);
  std::vector<std::uint8_t> pool(3 * kPlayerBlockBytes);
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  // Puts agent n at (n - 1) times the block length, so agent 1 starts at byte 0. The encoder also
  // fills a profile, which the pool has no place for, so one shared buffer takes it and is never
  // read.
  const auto put = [&](int agent, const PlayerBlock& block) {
    EncodePlayerBlock(block, std::span(pool).subspan((agent - 1) * kPlayerBlockBytes, kPlayerBlockBytes), profile);
  };
  // Seasons after 2005 come with their game ratings: these agents are from 1985.
  for (int a = 1; a <= 3; ++a) roster[a].realSeason.seasonYearByte = 1985 - kSeasonYearByteBase;
  for (int a = 1; a <= 3; ++a) put(a, roster[a]);
  const fs::path agents = league_.Folder() / "AGENTS";

  // A pool already in the current form stays as it is.
  ReplaceFileAtomically(agents, pool);
  EXPECT_EQ(Run().agentsConverted, 0);
  EXPECT_EQ(Bytes(agents), pool);

  PlayerBlock unconverted = roster[1];
  // Without the marker the ratings count as not yet converted, which alone is enough for an agent
  // from 1985.
  unconverted.ratings.ratingsMarker = 0;
  put(1, unconverted);
  PlayerBlock lateSeason = roster[2];
  lateSeason.ratings.ratingsMarker = 0;
  // One past the last season that is converted: the missing marker must not matter for this agent.
  lateSeason.realSeason.seasonYearByte = kLastConvertedSeasonByte + 1;
  put(2, lateSeason);
  PlayerBlock overRated = roster[3];  // marked, with a defence no agent can have
  overRated.ratings.runDefenseRating = 12;
  overRated.ratings.passBlockRating = 7;
  put(3, overRated);
  ReplaceFileAtomically(agents, pool);
  // Agent 1 lacks the marker and agent 3 has an impossible rating. Agent 2 is skipped because of
  // his season.
  EXPECT_EQ(Run().agentsConverted, 2);  // agents 1 and 3

  const auto after = Bytes(agents);
  ASSERT_EQ(after.size(), pool.size());
  const PlayerBlock first = DecodePlayerBlock(std::span(after).first(kPlayerBlockBytes), {});
  EXPECT_EQ(first.ratings.ratingsMarker, kRatingsStandMarker);
  // Agent 2's bytes must be exactly those put in, although the file was rewritten for his
  // neighbours.
  EXPECT_TRUE(std::equal(after.begin() + kPlayerBlockBytes, after.begin() + 2 * kPlayerBlockBytes,
                         pool.begin() + kPlayerBlockBytes));
  const PlayerBlock third = DecodePlayerBlock(std::span(after).subspan(2 * kPlayerBlockBytes), {});
  // Both ratings are cleared, including the pass block of 7, while the name stays as it was.
  EXPECT_EQ(third.ratings.runDefenseRating, 0);
  EXPECT_EQ(third.ratings.passBlockRating, 0);
  EXPECT_EQ(third.player.fullName, overRated.player.fullName);
}

}  // namespace
}  // namespace fb
