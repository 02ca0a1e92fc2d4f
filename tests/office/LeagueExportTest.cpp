/*
 * Exports a demo league to a comma-separated text file and checks the rows by reading them back,
 * then checks the column builder on one player made by hand. Data goes from the team files and the
 * agent pool through the export into a .txt file in the league folder, and from there through the
 * CSV reader to the checks. Tests that look for the renamed player or for the agents must call
 * Prepare before they export. Team rows and the heading have 96 fields, agent rows 93.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "office/FreeAgentPool.h"
#include "office/LeagueExport.h"
#include "office/TeamInformation.h"
#include "platform/Csv.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PlaySide.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class LeagueExportTest : public ::testing::Test {
 protected:
  LeagueExportTest() : demo_(4, 7) {}

  LeagueExportContext Context() {
    return {demo_.Folder(),      demo_.season.rules,      demo_.season.teams.TeamCities,
            demo_.program.parks, demo_.program.eraTables, demo_.prompt};
  }

  // The team is a slot number or one of the two special choices, complete league or none. The name
  // is given without an extension, as the export adds ".txt".
  bool Export(int team, const std::string& name, ExportStatistics statistics = ExportStatistics::Real) {
    LeagueExportContext context = Context();
    return ExportLeagueData(context, {team, name, statistics});
  }

  // A missing file gives empty text, so the checks on the number of records fail instead of the
  // read.
  std::string FileText(const std::string& name) {
    const auto bytes = ReadWholeFile(demo_.Folder() / name, test::kAnyTestFileLength);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }

  // Gives the first player of team 1 a name with a second comma, and puts
  // two agents in the pool, the second of them drafted since.
  void Prepare() {
    TeamLoadContext load = EditorLoadContext(demo_.program, demo_.season, demo_.prompt);
    const auto side = std::make_unique<PlaySide>();
    ASSERT_TRUE(LoadTeam(*side, 1, load));
    // A name is split at its first comma only: the last name is "Smith" and the first name is
    // "John,Jr".
    side->players[1].player.fullName = "Smith,John,Jr";
    ASSERT_TRUE(SaveTeam(*side, load));
    // Kept without blanks, because that is how the export writes it in the first column.
    abbreviation_ = std::string(TrimBlanks(side->team.abbreviation));

    // Both agents are renamed copies of team players, so the team keeps its own. "Aldane" has no
    // comma, which tests a name made of one part.
    PlayerBlock agent = side->players[2];
    agent.player.fullName = "Aldane";
    PlayerBlock drafted = side->players[3];
    drafted.player.fullName = "Brisco,Dell";
    FolderSession session(demo_.Folder());
    AppendFreeAgent(session, agent);
    const int second = AppendFreeAgent(session, drafted);
    const std::vector<std::uint8_t> gone = {0};
    // The position is counted from 1, so second - 1 blocks are skipped: position 2 gives one block
    // length, plus 2 for the byte within the record. A zero there takes the agent out of the
    // export.
    session.Write(kAgentsFileName, static_cast<std::uint64_t>((second - 1) * kPlayerBlockBytes + 2), gone);
    session.Commit();
  }

  test::DemoSeason demo_;
  std::string abbreviation_;
};

TEST_F(LeagueExportTest, CompleteLeagueWritesEveryTeamThenThePoolAsCommaSeparatedLines) {
  Prepare();
  // The outer blanks are dropped from the name, while the one inside stays in the file name read
  // below.
  ASSERT_TRUE(Export(kCompleteLeagueExport, " Complete League "));
  ASSERT_FALSE(demo_.prompt.History().empty());
  const std::string done = "Export complete! File is located in " + demo_.Folder().string();
  EXPECT_EQ(demo_.prompt.History().back().text, done);
  EXPECT_EQ(demo_.prompt.History().back().title, done);

  const std::string text = FileText("Complete League.txt");
  const CsvText csv = ReadCsv(text);
  ASSERT_FALSE(csv.error);
  ASSERT_GT(csv.records.size(), 2u);
  EXPECT_EQ(csv.records[0].fields.size(), 96u);
  EXPECT_EQ(csv.records[0].fields, LeagueExportHeader());
  // Pins the raw heading text, cut off in the middle of a word at 40 characters.
  EXPECT_EQ(text.substr(0, 40), "team,original team,first,last,age,offens");

  std::vector<std::string> teamsSeen;
  int agents = 0;
  bool sawCommaName = false;
  for (std::size_t i = 1; i < csv.records.size(); ++i) {
    const std::vector<std::string>& fields = csv.records[i].fields;
    if (fields[0] == "FA") {
      ++agents;
      ASSERT_EQ(fields.size(), 93u);
      EXPECT_EQ(fields[2], "") << "a name without a comma is all last name";
      EXPECT_EQ(fields[3], "Aldane");
      continue;
    }
    EXPECT_EQ(agents, 0) << "agents come after every team";
    ASSERT_EQ(fields.size(), 96u) << i;
    // A team is added only when the abbreviation changes from the row before. The final count of 4
    // therefore also shows that the rows of a team stand together; a team split in two would be
    // counted twice.
    if (teamsSeen.empty() || teamsSeen.back() != fields[0]) teamsSeen.push_back(fields[0]);
    if (fields[3] == "Smith") {
      sawCommaName = true;
      EXPECT_EQ(fields[0], abbreviation_);
      EXPECT_EQ(fields[2], "John,Jr");
    }
    // The age is written with a blank on either side, as " 7 " is for an age of 7.
    EXPECT_EQ(fields[4].front(), ' ');
    EXPECT_EQ(fields[4].back(), ' ');
  }
  // Without this the test would pass even if the renamed player were never exported.
  EXPECT_TRUE(sawCommaName);
  EXPECT_EQ(agents, 1) << "the drafted agent is no free agent";
  EXPECT_EQ(teamsSeen.size(), 4u);
  // The CSV reader removes the quotes, so the raw text is searched to see that the field with a
  // comma was quoted.
  EXPECT_NE(text.find(",\"John,Jr\",Smith,"), std::string::npos);
  // Lines must end in carriage return and line feed. The heading comes first, so there is a
  // character before the first line feed.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1))
    EXPECT_EQ(text[end - 1], '\r');
}

TEST_F(LeagueExportTest, OneTeamStillAppendsTheAgents) {
  Prepare();
  ASSERT_TRUE(Export(1, "One"));
  const CsvText csv = ReadCsv(FileText("One.txt"));
  ASSERT_FALSE(csv.error);
  ASSERT_GT(csv.records.size(), 2u);
  // Stops before the last record, which is the one agent left in the pool. Adding 1 to i avoids
  // subtracting from an unsigned size.
  for (std::size_t i = 1; i + 1 < csv.records.size(); ++i) EXPECT_EQ(csv.records[i].fields[0], abbreviation_);
  EXPECT_EQ(csv.records.back().fields[0], "FA");
}

TEST_F(LeagueExportTest, ANameOrChoiceThatCannotBeUsedWritesNothing) {
  struct Case {
    int team;
    std::string name;
    std::string message;
  };
  // Each case has one thing wrong: the first has a usable name but no team, the others a valid
  // choice with a bad name.
  const std::vector<Case> cases = {
      {kNoExportTeam, "League", "You must select a team or complete league to export!"},
      {kCompleteLeagueExport, "  ", "You must enter a file name!"},
      {kCompleteLeagueExport, "../League",
       "A file name cannot contain a folder separator, a drive or a control character!"},
      {kCompleteLeagueExport, "sub/League",
       "A file name cannot contain a folder separator, a drive or a control character!"},
  };
  for (const Case& c : cases) {
    demo_.prompt.ClearHistory();
    EXPECT_FALSE(Export(c.team, c.name)) << c.name;
    ASSERT_EQ(demo_.prompt.History().size(), 1u) << c.name;
    EXPECT_EQ(demo_.prompt.History()[0].text, c.message);
  }
  // The parent folder is searched as well, because "../League" would have put its file there.
  for (const fs::path& folder : {demo_.Folder(), demo_.Folder().parent_path()})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".txt") ADD_FAILURE() << entry.path();
}

TEST(PlayerExportColumns, NumbersRatingsAndTextsAsTheExportWritesThem) {
  PlayerBlock p;
  p.player.fullName = "Cole,Bo";
  p.player.age = 7;
  p.player.salary = 1250;
  p.player.kickoffReturnAdjustment = -3;
  p.player.canLongSnap = 1;
  p.player.offensePosition = "QB";
  p.ratings.runBlockRating = 12;
  p.ratings.passBlockRating = 7;
  p.ratings.receivingRating = 10;
  p.ratings.originalTeam = "NY";
  p.ratings.contract = "2Y";
  p.realSeason.rushingYards = -5;
  p.replaySeason.rushingYards = 40;
  p.lineStats.bigHoles = 3;
  p.profile.coverageRating = 4;

  // The blank before "DAL" is dropped from the team column, whereas the original team "NY" is
  // filled up to three characters.
  const std::vector<std::string> real = PlayerExportColumns(p, " DAL", ExportStatistics::Real, false);
  ASSERT_EQ(real.size(), 96u);
  EXPECT_EQ(real[0], "DAL");
  EXPECT_EQ(real[1], "NY ");
  EXPECT_EQ(real[2], "Bo");
  EXPECT_EQ(real[3], "Cole");
  // Numbers keep a place for the sign and a blank behind: 7 becomes " 7 " and -3 becomes "-3 ".
  EXPECT_EQ(real[4], " 7 ");
  EXPECT_EQ(real[5], "QB");
  // The ratings 12, 7 and 10 come out as "10+", "7" and "10": only a value above 10 gets the plus.
  EXPECT_EQ(real[8], "10+");
  EXPECT_EQ(real[9], "7");
  EXPECT_EQ(real[18], "10");
  EXPECT_EQ(real[20], " 1250 ");
  // The contract is filled up to six characters.
  EXPECT_EQ(real[21], "2Y    ");
  EXPECT_EQ(real[24], "-3 ");
  EXPECT_EQ(real[27], "-5 ");
  EXPECT_EQ(real[69], " 3 ");
  EXPECT_EQ(real[93], " 1 ");
  EXPECT_EQ(real[95], " 4 ");

  // With true as the last argument the row ends three columns earlier, so the fields checked above
  // at 93 and 95 do not exist here. Column 27 now takes its yards from the replay season, 40
  // instead of -5.
  const std::vector<std::string> replay = PlayerExportColumns(p, "FA", ExportStatistics::Replay, true);
  ASSERT_EQ(replay.size(), 93u);
  EXPECT_EQ(replay[27], " 40 ");
  EXPECT_EQ(replay[69], " 3 ") << "line play is the replay season's in both";
}

}  // namespace
}  // namespace fb
