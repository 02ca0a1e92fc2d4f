/*
 * Runs the playoff folder commands on a demo league with two autoplayed weeks and checks both the
 * open league and the files on disk. Creation builds a second folder beside the regular season's
 * and makes it the open one; the toggle then moves between the two. The long test follows one
 * folder from creation through refused repeats to a first round played in it, so its later steps
 * depend on which folder the earlier ones left open. The remaining tests cover a creation that
 * fails and the rules for folder names and modes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/GameResults.h"
#include "season/AutoplayRunner.h"
#include "season/PlayoffBracket.h"
#include "season/PlayoffPicture.h"
#include "season/Standings.h"
#include "seasonscreen/PlayoffFolder.h"
#include "seasonscreen/ScheduleEditing.h"
#include "store/PlayoffsFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The demo league with its first weeks autoplayed, and the services the
// playoff commands run with; opening a folder reads it as the season
// chooser does.
class PlayoffModuleTest : public testing::Test {
 protected:
  // The history is cleared last, so that the first entry a test sees comes from the command it
  // runs.
  PlayoffModuleTest() {
    demo.MarkWeeks(2);
    demo.Play(11);
    demo.Open();
    demo.prompt.ClearHistory();
  }

  // The callbacks capture this fixture, so the services must not be used after it is gone.
  PlayoffFolderServices Services() {
    return PlayoffFolderServices{demo.program, demo.season, demo.prompt,
                                 [this](const fs::path& folder) {
                                   demo.program.setup.LeagueFolder = folder;
                                   // A fresh League keeps teams, rules and games of the folder
                                   // left behind from showing through. The team list is loaded
                                   // before the schedule, which is read with its city table.
                                   demo.season = League{};
                                   LoadLeagueTeamList(folder, demo.season.teams, demo.prompt, {});
                                   LoadRules(demo.program, demo.season, demo.prompt);
                                   LoadSchedule(folder, demo.season.teams.TeamCities, demo.season.schedule,
                                                demo.prompt);
                                   return true;
                                 },
                                 [this](std::string_view text) { progress.emplace_back(text); }};
  }

  fs::path Regular() const { return demo.Folder(); }
  fs::path Playoff() const { return demo.Folder().parent_path() / "Demo League-Playoffs"; }

  // Reads from disk and not from demo.season.rules, which follows the open folder, so that both
  // folders can be examined whichever is open.
  LeagueRulesRecord RulesOf(const fs::path& folder) {
    return DecodeRecord<LeagueRulesRecord>(
        ReadRecords(ResolveInFolder(folder, kLeagueRulesFileName), LeagueRulesRecord::kLength, 1, 1));
  }

  test::DemoSeason demo;
  std::vector<std::string> progress;
};

TEST_F(PlayoffModuleTest, CreationMakesACleanPlayoffFolderWithTheRegularSeasonsRecordsAndSeeds) {
  // Both are taken before the command runs, because opening the new folder replaces demo.season
  // and the new folder's team records start from zero.
  const TeamCityTable cities = demo.season.teams.TeamCities;
  const StandingsTable standings = RankStandings(Regular(), cities, demo.season.rules.RulesYear);
  // Planted so that the check further down can show that saved games are not carried over.
  ReplaceFileAtomically(Regular() / "Week2.HAL", std::string_view("saved game"));

  PlayoffFolderServices services = Services();
  ASSERT_TRUE(CreatePlayoffFolderCommand(services));

  // An ASSERT, since the two lines after it index the history. Only two weeks are played, hence
  // the question about unplayed games before the one about creating.
  ASSERT_GE(demo.prompt.History().size(), 2u);
  EXPECT_EQ(demo.prompt.History()[0].text, kUnplayedGamesQuestion);
  EXPECT_EQ(demo.prompt.History()[1].text, kCreatePlayoffModuleQuestion);
  // The text gains a dot at each of four steps, and the empty text at the end takes the message
  // away.
  EXPECT_EQ(progress, (std::vector<std::string>{"Creating Playoffs.", "Creating Playoffs..", "Creating Playoffs...",
                                                "Creating Playoffs....", ""}));
  EXPECT_EQ(demo.program.setup.LeagueFolder, Playoff()) << "the program goes on in the playoff folder";

  // The folder is in place whole, and nothing of the building is left.
  for (const auto& entry : fs::directory_iterator(Regular().parent_path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  EXPECT_FALSE(fs::exists(Playoff() / "Week2.HAL"));
  // Schedule and results must exist and be empty: the playoffs start without games.
  EXPECT_EQ(fs::file_size(ResolveInFolder(Playoff(), kScheduleFileName)), 0u);
  EXPECT_EQ(fs::file_size(ResolveInFolder(Playoff(), kGameResultsFileName)), 0u);

  const LeagueRulesRecord playoffRules = RulesOf(Playoff());
  EXPECT_EQ(playoffRules.IsPlayoffFolder, 1);
  EXPECT_EQ(playoffRules.PlayoffFolderCreated, 1);
  // rfind from position 0 is a test for a prefix, so the stored path may carry something after the
  // folder name.
  EXPECT_EQ(playoffRules.PlayoffSourceFolder.rfind(Regular().string(), 0), 0u);
  // Both folders are marked as having a playoff folder, but only the new one is marked as being
  // it.
  EXPECT_EQ(RulesOf(Regular()).PlayoffFolderCreated, 1);
  EXPECT_EQ(RulesOf(Regular()).IsPlayoffFolder, 0);

  Playoffs stored;
  ASSERT_TRUE(LoadPlayoffs(Playoff(), stored, demo.prompt));
  const PlayoffRecord& record = stored.InUse();
  int gamesBooked = 0;
  FolderSession regular(Regular());
  FolderSession playoff(Playoff());
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    // Slots without a city hold no team and would add nothing but noise to the comparison.
    if (TrimBlanks(cities[t]).empty()) continue;
    const TeamRecord before = ReadTeamRecord(regular, t);
    const TeamRecord after = ReadTeamRecord(playoff, t);
    // The season's results live on in the playoffs file alone; the team's own record in the new
    // folder is back at zero.
    EXPECT_EQ(record.RegularSeasonWins[t], before.won) << t;
    EXPECT_EQ(record.RegularSeasonLosses[t], before.lost) << t;
    EXPECT_EQ(record.RegularSeasonTies[t], before.tied) << t;
    EXPECT_EQ(after.won + after.lost + after.tied, 0) << "season results cleared for team " << t;
    gamesBooked += before.won + before.lost + before.tied;
  }
  // A game counts once for each of its two teams: 2 teams x 2 weeks x 16 games = 64.
  EXPECT_EQ(gamesBooked, 2 * 2 * 16) << "two weeks of sixteen games";
  // PictureIndex turns conference and place, both counted from 1, into one index of the stored
  // array.
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    for (int k = 1; k <= kMaxConferenceSeeds; ++k)
      EXPECT_EQ(record.PictureDivisionWinners[PlayoffRecord::PictureIndex(c, k)], standings.ConferenceSeeds[c][k]);
    for (int k = 1; k <= kStoredPicturePlaces; ++k)
      EXPECT_EQ(record.PictureWildCards[PlayoffRecord::PictureIndex(c, k)], standings.WildCardOrder[c][k]);
  }

  // The picture of the playoff folder lists exactly what was stored.
  const PlayoffPicture picture = BuildPlayoffPicture(Playoff(), demo.season.rules, cities, stored);
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    // The picture counts from 0 and the standings from 1, so winners[0] is compared with
    // ConferenceSeeds[c][1] and shows place " 1 ".
    const auto& winners = picture.divisionWinners[static_cast<std::size_t>(c - 1)];
    ASSERT_EQ(static_cast<int>(winners.size()), standings.ConferenceDivisionCount[c]);
    for (std::size_t k = 0; k < winners.size(); ++k) {
      const int team = standings.ConferenceSeeds[c][static_cast<int>(k) + 1];
      EXPECT_EQ(winners[k].place, " " + std::to_string(k + 1) + " ");
      // The expected text comes from the stored regular season figures, as the team records of
      // this folder hold no results.
      EXPECT_EQ(winners[k].record, PictureRecordText(record.RegularSeasonWins[team], record.RegularSeasonLosses[team],
                                                     record.RegularSeasonTies[team]));
    }
  }

  // A second creation is refused in either folder.
  demo.prompt.ClearHistory();
  EXPECT_FALSE(CreatePlayoffFolderCommand(services));
  EXPECT_EQ(demo.prompt.History().back().text, kIsPlayoffModule);
  // The refusal depends on the open folder, so the test goes over to the regular season for the
  // second message and comes back; the round below must be added with the playoff folder open.
  ASSERT_TRUE(ToggleSeasonMode(services));
  EXPECT_EQ(demo.program.setup.LeagueFolder, Regular());
  EXPECT_FALSE(CreatePlayoffFolderCommand(services));
  EXPECT_EQ(demo.prompt.History().back().text, kPlayoffModuleExists);
  ASSERT_TRUE(ToggleSeasonMode(services));
  EXPECT_EQ(demo.program.setup.LeagueFolder, Playoff());

  // A round added there autoplays there only.
  const std::uintmax_t regularResults = fs::file_size(ResolveInFolder(Regular(), kGameResultsFileName));
  PlayoffRecord bracket;
  // Places 1 to 8 take the first conference and 9 to 16 the second, so the team in place 3 of the
  // second conference becomes seed 11.
  for (int k = 1; k <= 8; ++k) {
    bracket.PlayoffSeedTeams[k] = static_cast<std::uint8_t>(standings.WildCardOrder[1][k]);
    bracket.PlayoffSeedTeams[8 + k] = static_cast<std::uint8_t>(standings.WildCardOrder[2][k]);
  }
  // An empty text means that the pairings were made; the visitor and home teams read below are
  // filled in by this call.
  ASSERT_EQ(SetPairings(bracket), "");
  for (int g = 1; g <= 4; ++g)
    ASSERT_GT(AddScheduleGame(demo.season.schedule, 1, bracket.PlayoffVisitorTeams[g], bracket.PlayoffHomeTeams[g],
                              demo.season.teams.TeamCities, demo.prompt),
              0);
  // The games so far exist in memory only. Saving puts them in the folder, where the schedule is
  // read back after the play.
  ASSERT_TRUE(SaveSchedule(Playoff(), demo.season.teams.TeamCities, demo.season.schedule, demo.prompt));
  ASSERT_EQ(demo.MarkWeeks(1), 4);
  EXPECT_EQ(demo.Play(5).played, 4);
  Schedule played;
  ASSERT_TRUE(LoadSchedule(Playoff(), cities, played, demo.prompt));
  EXPECT_EQ(std::count_if(played.ScheduleGames.begin(), played.ScheduleGames.end(),
                          [](const ScheduleGame& g) { return g.GameStatus == kGamePlayed; }),
            4);
  // Four games with two result records each; the regular season's file must keep the size noted
  // before the round.
  EXPECT_EQ(fs::file_size(ResolveInFolder(Playoff(), kGameResultsFileName)), 4u * 2 * GameResultRecord::kLength);
  EXPECT_EQ(fs::file_size(ResolveInFolder(Regular(), kGameResultsFileName)), regularResults);
}

TEST_F(PlayoffModuleTest, AFailedCreationIsToldAndChangesNothing) {
  // A bracket file that cannot be read stops the creation before any copy.
  fs::remove(ResolveInFolder(Regular(), kPlayoffsFileName));
  // A directory under the file's name makes reading fail whatever rights the user running the test
  // has.
  fs::create_directory(Regular() / std::string(kPlayoffsFileName));
  PlayoffFolderServices services = Services();
  EXPECT_FALSE(CreatePlayoffFolderCommand(services));
  EXPECT_NE(demo.prompt.History().back().text.find("Nothing was changed"), std::string::npos);
  EXPECT_FALSE(fs::exists(Playoff()));
  // Names starting with a dot would be left by a half-built folder; the failure must leave none
  // beside the league.
  for (const auto& entry : fs::directory_iterator(Regular().parent_path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  EXPECT_EQ(RulesOf(Regular()).PlayoffFolderCreated, 0);
  EXPECT_EQ(demo.program.setup.LeagueFolder, Regular());
}

// The ending is matched without regard to case, and a slash at the end does not hinder it. A
// folder without the ending gives an empty path.
TEST(PlayoffFolderNames, TheRegularSeasonIsThePlayoffFolderWithoutItsEnding) {
  EXPECT_EQ(RegularSeasonFolderOf("/data/Seasons/Demo League-Playoffs/"), fs::path("/data/Seasons/Demo League"));
  EXPECT_EQ(RegularSeasonFolderOf("/data/Seasons/Old-PLAYOFFS"), fs::path("/data/Seasons/Old"));
  EXPECT_EQ(RegularSeasonFolderOf("/data/Seasons/Demo League"), fs::path());
}

// The first call has the right mode but the wrong folder, the second the reverse. Case and a final
// slash of the folder and blanks around the mode do not matter; an empty text means no refusal.
TEST(PlayoffFolderNames, UnscheduledPlayoffGamesNeedAPlayoffFolderInPlayoffMode) {
  EXPECT_EQ(UnscheduledPlayoffRefusal("/s/Demo League", "Playoffs"), kNotPlayoffFolder);
  EXPECT_EQ(UnscheduledPlayoffRefusal("/s/demo-playoffs/", "Regular Season"), kSwitchToPlayoffMode);
  EXPECT_EQ(UnscheduledPlayoffRefusal("/s/Demo League-Playoffs", " Playoffs "), "");
}

}  // namespace
}  // namespace fb
