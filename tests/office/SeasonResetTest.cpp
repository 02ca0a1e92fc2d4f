/*
 * Plays a small demo league for two weeks, resets its statistics and checks what is cleared, what
 * is emptied, what is deleted and what must survive. The fixture does the playing, so each test
 * starts from files that hold results. Checks go mostly through the files on disk, and the league
 * is opened again before its schedule or rules are examined, since the copy in memory predates the
 * reset. Season mode wipes the replayed season, while playoff creation first carries the players'
 * usage over into the game plan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "office/SeasonReset.h"
#include "office/TeamInformation.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A missing file gives 0, the same as an empty one, so a test that cares about the difference must
// also check that the file exists.
std::uintmax_t SeasonResetTestLengthOf(const fs::path& folder, std::string_view name) {
  std::error_code error;
  const std::uintmax_t length = fs::file_size(ResolveInFolder(folder, name), error);
  return error ? 0 : length;
}

// A small league after two weeks of games played with every save.
class SeasonResetTest : public ::testing::Test {
 protected:
  static constexpr int kTeams = 4;
  static constexpr int kWeeks = 2;

  // The weeks are marked before play. The final open lets demo_.season reflect the files that the
  // games wrote.
  SeasonResetTest() : demo_(kTeams, 11) {
    demo_.MarkWeeks(kWeeks);
    played_ = demo_.Play(5).played;
    demo_.Open();
  }

  // This check sits here because a fatal gtest assertion can't be used in a constructor. With no
  // games played, the cleared values would prove nothing.
  void SetUp() override { ASSERT_GT(played_, 0); }

  const fs::path& Folder() const { return demo_.Folder(); }

  bool Reset(ResetMode mode) {
    TeamLoadContext load = EditorLoadContext(demo_.program, demo_.season, demo_.prompt);
    return ResetStats(load, mode);
  }

  // Slots count from 1, and a blank city marks a slot without a team.
  std::vector<int> Teams() const {
    std::vector<int> teams;
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (!TrimBlanks(demo_.season.teams.TeamCities[t]).empty()) teams.push_back(t);
    return teams;
  }

  // Records lie back to back from slot 1, so team 3 starts after two record lengths. The file must
  // reach the end of the wanted record, because the iterators aren't checked against its size.
  std::vector<std::uint8_t> TeamRecordBytes(int team) {
    const std::vector<std::uint8_t> all = FileBytes(ResolveInFolder(Folder(), kTeamsFileName));
    const auto from = all.begin() + static_cast<std::ptrdiff_t>(team - 1) * TeamRecord::kLength;
    return {from, from + TeamRecord::kLength};
  }

  // Each call reads into the one shared buffer, so a reference from an earlier call then shows the
  // new data. Copy any value that must outlive the next call.
  RosterBlocks& Roster(int team) {
    ReadRoster(Folder(), team, kSevenRecordRosterFormat, *roster_);
    return *roster_;
  }

  test::DemoSeason demo_;
  int played_ = 0;
  std::unique_ptr<RosterBlocks> roster_ = std::make_unique<RosterBlocks>();
};

TEST_F(SeasonResetTest, TheReplayedSeasonIsGoneFromEveryTeamAndFile) {
  const std::vector<int> teams = Teams();
  std::vector<std::vector<std::uint8_t>> before;
  bool anyResults = false;
  for (int t : teams) {
    before.push_back(TeamRecordBytes(t));
    const auto& b = before.back();
    // Bytes 60 to 222 are the stretch that must be zero after the reset. At least one team needs
    // something there beforehand, or the later check would pass on untouched records.
    anyResults = anyResults || std::any_of(b.begin() + 60, b.begin() + 223, [](std::uint8_t v) { return v != 0; });
  }
  ASSERT_TRUE(anyResults);
  ASSERT_GT(SeasonResetTestLengthOf(Folder(), "SCORES"), 0u);
  ASSERT_GT(SeasonResetTestLengthOf(Folder(), BoxScoreFileName(1)), 10u);
  // Taken by value, since the buffer is read again below. Real-season statistics must come through
  // while the replayed ones go to zero.
  const int realGames = Roster(teams.front())[1].realSeason.games;

  ASSERT_TRUE(Reset(ResetMode::Season));

  for (std::size_t i = 0; i < teams.size(); ++i) {
    const std::vector<std::uint8_t> after = TeamRecordBytes(teams[i]);
    EXPECT_TRUE(std::all_of(after.begin() + 60, after.begin() + 223, [](std::uint8_t v) { return v == 0; }))
        << "team " << teams[i];
    // The first 60 bytes, ahead of the cleared stretch, must stay as they were.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 60, before[i].begin())) << "team " << teams[i];
    // The OR is zero only when both bytes are.
    EXPECT_EQ(after[314] | after[315], 0);
    const TeamMiscRecord misc = ReadTeamMiscRecord(Folder(), teams[i]);
    EXPECT_EQ(misc.homeWon + misc.homeLost + misc.homeTied + misc.divisionWon + misc.conferenceWon, 0);
    EXPECT_EQ(misc.pointsByQuarter, decltype(misc.pointsByQuarter){});
    RosterBlocks& roster = Roster(teams[i]);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      EXPECT_EQ(roster[slot].replaySeason.games, 0);
      EXPECT_EQ(roster[slot].replaySeason.rushingAttempts, 0);
      EXPECT_EQ(roster[slot].lineStats.sacksAllowed, 0);
      EXPECT_EQ(roster[slot].depth.offensivePlays, (IntegerCounter{}));
      EXPECT_EQ(roster[slot].depth.gamesStartedDefense, (ByteCounter{}));
    }
  }
  EXPECT_EQ(Roster(teams.front())[1].realSeason.games, realGames);

  for (std::string_view name : {"SCORES", "FbScoutOffense", "FbScoutDefense", "FbLeaders", "Leaders", "BIGGAME",
                                "TICKER", "STAT2000", "FBInjuryHistory.txt"}) {
    // These files are emptied, not deleted. The length alone would also read 0 for a missing file,
    // hence the separate existence check.
    EXPECT_TRUE(fs::exists(ResolveInFolder(Folder(), name))) << name;
    EXPECT_EQ(SeasonResetTestLengthOf(Folder(), name), 0u) << name;
  }
  // Box scores, unlike the files above, are removed outright.
  for (int g = 1; g <= played_; ++g) EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), BoxScoreFileName(g)))) << g;
  EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), "PLAYOFFS")));

  // Opening again brings in the schedule as the reset wrote it.
  demo_.Open();
  for (const ScheduleGame& game : demo_.season.schedule.ScheduleGames) {
    EXPECT_EQ(game.GameStatus, kGameUnplayed);
    EXPECT_TRUE(TrimBlanks(game.ScoreText).empty());
    EXPECT_TRUE(TrimBlanks(game.RushingLeaderLine).empty());
    EXPECT_TRUE(TrimBlanks(game.InjuryNote).empty());
  }
  EXPECT_TRUE(demo_.prompt.History().empty());
}

TEST_F(SeasonResetTest, ARegularSeasonForgetsItsPlayoffFolderAPlayoffFolderKeepsItsLink) {
  struct Case {
    std::uint8_t playoffFolder;
    std::uint8_t linkAfter;
    std::string sourceAfter;
  };
  // Both cases start with the same link and differ only in the playoff flag. The regular season
  // loses the created mark and the source folder, and the playoff folder keeps both. The rules are
  // saved anew each round, because the first reset has already cleared them.
  for (const Case& c : {Case{0, 0, ""}, Case{1, 1, "/leagues/Regular"}}) {
    demo_.season.rules.IsPlayoffFolder = c.playoffFolder;
    demo_.season.rules.PlayoffFolderCreated = 1;
    demo_.season.rules.PlayoffSourceFolder = "/leagues/Regular";
    ASSERT_TRUE(SaveLeagueRules(Folder(), demo_.season.rules, demo_.prompt));
    ASSERT_TRUE(Reset(ResetMode::Season));
    demo_.Open();
    EXPECT_EQ(demo_.season.rules.PlayoffFolderCreated, c.linkAfter);
    EXPECT_EQ(TrimBlanks(demo_.season.rules.PlayoffSourceFolder), c.sourceAfter);
  }
}

TEST_F(SeasonResetTest, APlayoffFolderKeepsTheRegularSeasonUsage) {
  const int team = Teams().front();
  RosterBlocks& before = Roster(team);
  // Finds the slot with the most rushing attempts; on a tie the lower slot stays.
  int busiest = 1;
  for (int slot = 2; slot <= kMaxPlayerSlot; ++slot)
    if (before[slot].replaySeason.rushingAttempts > before[busiest].replaySeason.rushingAttempts) busiest = slot;
  ASSERT_GT(before[busiest].replaySeason.rushingAttempts, 0);
  // This must be a copy: before refers to the shared buffer, which is overwritten when the roster
  // is read again after the reset.
  const PlayerStatLine line = before[busiest].replaySeason;
  // A player who never played this season, and one booked for more games
  // than his team played.
  const int idle = busiest == 1 ? 2 : 1;
  before[idle].replaySeason.games = 0;
  before[busiest].depth.gamesOff[0] = kGameOffMark;
  // idle is slot 1 or 2 and extra is slot 3 or 4, each stepping aside if busiest has its first
  // choice. The three are therefore always different players.
  const int extra = busiest == 3 ? 4 : 3;
  // 40 games is far beyond what two weeks can hold, so the games missed would come out negative
  // without a floor.
  before[extra].replaySeason.games = 40;
  WriteRoster(Folder(), team, before);
  const TeamRecord record = ReadTeamRecord(Folder(), team);
  const int teamGames = record.won + record.lost + record.tied;
  ASSERT_GT(teamGames, 0);
  std::ofstream(ResolveInFolder(Folder(), "PLAYOFFS"), std::ios::binary) << "bracket";

  ASSERT_TRUE(Reset(ResetMode::PlayoffCreation));

  FolderSession folder(Folder());
  const TeamGamePlan plan = ReadGamePlan(folder, team);
  const auto at = static_cast<std::size_t>(busiest);
  EXPECT_EQ(plan.UsageBaseRushes[at], line.rushingAttempts);
  EXPECT_EQ(plan.UsageBaseReceptions[at], line.receptions);
  EXPECT_EQ(plan.UsageBasePasses[at], line.passAttempts);
  // Games missed are the team's games less the player's own. With 2 team games, the idle player
  // gets 2 - 0 = 2, and the one booked for 40 gets 0 instead of -38. This array counts from 0, so
  // slot n is at n - 1, while the usage arrays above are indexed by the slot itself.
  EXPECT_EQ(plan.UsageBaseGamesMissed[at - 1], teamGames - line.games);
  EXPECT_EQ(plan.UsageBaseGamesMissed[static_cast<std::size_t>(idle) - 1], teamGames);
  EXPECT_EQ(plan.UsageBaseGamesMissed[static_cast<std::size_t>(extra) - 1], 0);
  RosterBlocks& after = Roster(team);
  EXPECT_EQ(after[busiest].depth.gamesOff[0], 0);
  EXPECT_EQ(after[busiest].replaySeason.rushingAttempts, 0);
  // The 7 bytes of "bracket" are still there: playoff creation leaves the PLAYOFFS file alone.
  EXPECT_EQ(SeasonResetTestLengthOf(Folder(), "PLAYOFFS"), 7u);
}

TEST_F(SeasonResetTest, OnlyTheBoxFilesOfBookedGamesThatHoldAGameAreRemoved) {
  // SCORES takes 80 bytes for each booked game, so its length gives the highest box score number
  // the reset looks at.
  const int booked = static_cast<int>(SeasonResetTestLengthOf(Folder(), "SCORES") / 80);
  ASSERT_GE(booked, 2);
  const fs::path tiny = ResolveInFolder(Folder(), BoxScoreFileName(2));
  // Ten bytes is too short to hold a game, so this file stays although game 2 is booked. The next
  // one is long enough but is numbered one past the last booked game, so it stays as well.
  std::ofstream(tiny, std::ios::binary | std::ios::trunc) << "0123456789";
  const fs::path beyond = ResolveInFolder(Folder(), BoxScoreFileName(booked + 1));
  std::ofstream(beyond, std::ios::binary) << std::string(200, 'x');

  ASSERT_TRUE(Reset(ResetMode::Season));

  EXPECT_FALSE(fs::exists(ResolveInFolder(Folder(), BoxScoreFileName(1))));
  EXPECT_EQ(FileBytes(tiny).size(), 10u);
  EXPECT_EQ(FileBytes(beyond).size(), 200u);
}

}  // namespace
}  // namespace fb
