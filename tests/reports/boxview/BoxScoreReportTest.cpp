// A box score file loads as the report the window is handed: its text, its
// box summary and the two teams' marks with their points by period.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "reports/boxview/BoxScoreReport.h"
#include "reports/boxview/PlayedBoxScore.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// The report's marks are compared with the game that the fixture has just played, so no name or
// score is fixed here.
TEST(BoxScoreReport, APlayedGameLoadsWithItsTeamsAndScoresByPeriod) {
  PlayedBoxScore played;
  ASSERT_EQ(played.teams.size(), 2u);
  for (int side = 1; side <= 2; ++side) {
    // Sides are numbered from 1 and the teams vector from 0, so side 1 is teams[0].
    const ReportTeamMarks& marks = played.teams[static_cast<std::size_t>(side - 1)];
    const PlaySide& s = played.game->Side(side);
    EXPECT_EQ(marks.teamNumber, played.game->SideTeamNumber[side]);
    // Trailing blanks go first, then the city is cut to 15 characters.
    EXPECT_EQ(marks.name, std::string(TrimRightBlanks(s.team.city)).substr(0, 15));
    EXPECT_EQ(marks.abbreviation, TrimBlanks(s.team.abbreviation));
    EXPECT_EQ(marks.primaryColor, s.misc.primaryColor);
    EXPECT_EQ(marks.secondaryColor, s.misc.secondaryColor);
    // The first five entries hold the points by period and must add up to entry 5, the total.
    EXPECT_EQ(std::accumulate(marks.scores.begin(), marks.scores.begin() + 5, 0), marks.scores[5]);
  }
  EXPECT_GT(played.teams[0].scores[5] + played.teams[1].scores[5], 0);
  EXPECT_FALSE(played.lines.empty());
}

TEST(BoxScoreReport, NamesOutsideTheFolderAndDamagedFilesGiveNoReport) {
  PlayedBoxScore played;
  const fs::path folder = played.league.Folder();
  std::ofstream(folder / "SHORT.BOX") << "not a box score";
  for (const char* name : {"../BOX1.BOX", "MISSING.BOX", "SHORT.BOX"}) {
    // A fresh prompt for each name lets the history prove that one refusal gives exactly one
    // message.
    ScriptedPrompt prompt;
    EXPECT_FALSE(LoadBoxScoreReport(folder, name, prompt)) << name;
    ASSERT_EQ(prompt.History().size(), 1u) << name;
    EXPECT_EQ(prompt.History()[0].text, "The box score file \"" + std::string(name) + "\" cannot be read.");
  }
  // A failed load must not leave a new file under the missing name.
  EXPECT_FALSE(fs::exists(folder / "MISSING.BOX"));
}

}  // namespace
}  // namespace fb::test
