#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "platform/OneBased.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "season/Standings.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

constexpr int kRegularSeasonGames = 256;
constexpr int kGamesPerTeam = 16;

std::vector<GameResultRecord> ReadResults(const std::filesystem::path& folder) {
  std::vector<GameResultRecord> records;
  const auto bytes = ReadWholeFile(folder / std::string(kGameResultsFileName), 1u << 20);
  if (!bytes) return records;
  for (std::size_t at = 0; at + GameResultRecord::kLength <= bytes->size(); at += GameResultRecord::kLength)
    records.push_back(
        DecodeRecord<GameResultRecord>(std::span(bytes->data() + at, std::size_t{GameResultRecord::kLength})));
  return records;
}

// The score column of the play log's last row that has one.
std::string LastLoggedScore(const Game& game) {
  const int rows = std::min(game.situation.DriveGridRowCount, static_cast<int>(game.log.DriveGridRows.size()) - 1);
  for (int r = rows; r >= 1; --r) {
    const std::string_view score =
        TrimBlanks(game.log.DriveGridRows[static_cast<std::size_t>(r)].Column(DriveGridColumn::Score));
    if (!score.empty()) return std::string(score);
  }
  return {};
}

// The whole regular season of the demo league, autoplayed headless as the
// Scheduled Games window plays it, leaves a consistent season behind: every
// game booked with its box score, the results file and the team records
// agreeing, and standings that place every team.
TEST(DemoSeasonTest, AWholeSeasonAutoplayedHeadlessIsBookedCompletely) {
  test::DemoSeason demo;
  ASSERT_TRUE(demo.prompt.History().empty()) << demo.prompt.History().front().text;
  ASSERT_EQ(demo.MarkWholeSeason(), kRegularSeasonGames);

  const AutoplayRunner::HeadlessRun run = demo.Play(2017);
  EXPECT_EQ(run.played, kRegularSeasonGames);
  EXPECT_EQ(run.last, AutoplayStart::RunEnded);
  EXPECT_TRUE(demo.prompt.History().empty()) << demo.prompt.History().front().text;

  // The schedule on disk: every game played, with its score and box score.
  Schedule sked;
  ASSERT_TRUE(LoadSchedule(demo.Folder(), demo.season.teams.TeamCities, sked, demo.prompt));
  ASSERT_EQ(sked.ScheduleGameCount(), kRegularSeasonGames);
  std::set<int> boxes;
  for (const ScheduleGame& game : sked.ScheduleGames) {
    EXPECT_EQ(game.GameStatus, kGamePlayed);
    EXPECT_NE(game.ScoreText.find('-'), std::string::npos) << game.ScoreText;
    EXPECT_GT(game.BoxNumber, 0);
    boxes.insert(game.BoxNumber);
  }
  EXPECT_EQ(boxes.size(), std::size_t{kRegularSeasonGames});
  for (const int box : boxes) {
    auto game = std::make_unique<Game>();
    EXPECT_TRUE(ReadBoxScoreFile(demo.Folder(), BoxScoreFileName(box), *game, demo.prompt)) << box;
    // The play log ends on the final score, a walk-off touchdown in overtime
    // included.
    const auto& score = game->situation.Score;
    EXPECT_EQ(LastLoggedScore(*game), std::to_string(score[1]) + "-" + std::to_string(score[2])) << box;
  }
  EXPECT_TRUE(demo.prompt.History().empty()) << demo.prompt.History().front().text;

  // Two results a game, and each team's record and points are those of its
  // results.
  const std::vector<GameResultRecord> results = ReadResults(demo.Folder());
  ASSERT_EQ(results.size(), std::size_t{2 * kRegularSeasonGames});
  OneBased<int, kTeamSlotCount> scored{}, allowed{}, games{};
  for (const GameResultRecord& r : results) {
    ASSERT_GE(r.TeamNumber, 1);
    ASSERT_LE(r.TeamNumber, kDemoTeamCount);
    scored[r.TeamNumber] += r.Points;
    allowed[r.TeamNumber] += r.OpponentPoints;
    ++games[r.TeamNumber];
  }
  for (int team = 1; team <= kDemoTeamCount; ++team) {
    const TeamRecord record = ReadTeamRecord(demo.Folder(), team);
    EXPECT_EQ(record.won + record.lost + record.tied, kGamesPerTeam) << team;
    EXPECT_EQ(games[team], kGamesPerTeam) << team;
    EXPECT_EQ(record.Total(kPointsScored), scored[team]) << team;
    EXPECT_EQ(record.Total(kPointsAllowed), allowed[team]) << team;
  }

  // Every team has one place in its division, every division leader a seed
  // and every other team of the conference one wild-card place.
  const StandingsTable table = RankStandings(demo.Folder(), demo.season.teams.TeamCities, demo.season.rules.RulesYear);
  std::multiset<int> placed;
  for (int division = 1; division <= kDivisionCount; ++division)
    for (int place = 1; place <= table.DivisionTeamCount[division]; ++place) {
      const int team = table.DivisionOrder[division][place];
      placed.insert(team);
      EXPECT_EQ(table.DivisionPlace[team], place);
      EXPECT_EQ(table.DivisionOfTeam[team], division);
    }
  std::multiset<int> everyTeam;
  for (int team = 1; team <= kDemoTeamCount; ++team) everyTeam.insert(team);
  EXPECT_EQ(placed, everyTeam);

  std::multiset<int> seededOrWildCard;
  for (int conference = 1; conference <= kPlayoffConferenceCount; ++conference) {
    ASSERT_EQ(table.ConferenceDivisionCount[conference], 2);
    for (int seed = 1; seed <= table.ConferenceDivisionCount[conference]; ++seed) {
      const int team = table.ConferenceSeeds[conference][seed];
      EXPECT_EQ(table.DivisionPlace[team], 1) << team;
      EXPECT_EQ(table.ConferenceOfTeam[team], conference);
      seededOrWildCard.insert(team);
    }
    ASSERT_EQ(table.WildCardCandidateCount[conference], 14);
    for (int place = 1; place <= table.WildCardCandidateCount[conference]; ++place) {
      const int team = table.WildCardOrder[conference][place];
      EXPECT_GT(table.DivisionPlace[team], 1) << team;
      EXPECT_EQ(table.ConferenceOfTeam[team], conference);
      seededOrWildCard.insert(team);
    }
  }
  EXPECT_EQ(seededOrWildCard, everyTeam);
}

}  // namespace
}  // namespace fb
