// The current injuries and the injury history: golden copies on a league
// after its first weeks, the time-out texts, the blank line after every tenth
// injured player of the league, and the history read without changing it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/injuries/InjuryHistory.h"
#include "engine/injuries/InjuryKinds.h"
#include "platform/RecordFile.h"
#include "reports/league/InjuryReports.h"
#include "reports/league/LeagueReportGolden.h"
#include "reports/league/PlayedLeague.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {
namespace {

// Builds both reports from the shared played league and compares them with stored copies. The size
// checks come first so that a league without injuries fails with a clear cause instead of a text
// difference.
TEST(InjuryReportsTest, ALeagueAfterItsFirstWeeksMatchesItsGoldenCopies) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto current = BuildCurrentInjuries(played.program, played.season, played.prompt);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->kind, "INJURIES");
  // A title and a blank line open the report, so more than two lines means at least one injured
  // player.
  EXPECT_GT(current->lines.size(), 2u) << "the games hurt somebody";
  test::ExpectReportMatchesGolden("CurrentInjuries.txt", current->lines);

  const auto history = BuildInjuryHistory(played.Folder(), played.prompt);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->kind, "LEAGUE");
  EXPECT_GT(history->lines.size(), 1u);
  test::ExpectReportMatchesGolden("InjuryHistory.txt", history->lines);
  EXPECT_TRUE(played.prompt.History().empty());
}

// The status letter matters for a single week only, where anything but q, d or p reads as out. The
// number is right-aligned in two places, so 3 gets a leading blank and 100 simply makes the text
// longer.
TEST(InjuryReportsTest, TimeOutTexts) {
  struct Case {
    int weeks;
    std::string_view letter;
    std::string_view text;
  };
  for (const Case c :
       {Case{1, "q", " 1 week(questionable)"}, Case{1, "d", " 1 week(doubtful)"}, Case{1, "p", " 1 week(probable)"},
        Case{1, "", " 1 week(out)"}, Case{1, "o", " 1 week(out)"}, Case{3, "q", " 3 weeks"}, Case{12, "", "12 weeks"},
        Case{100, "", "100 weeks"}, Case{255, "", "255 weeks"}}) {
    EXPECT_EQ(InjuryTimeOutText(c.weeks, c.letter), c.text) << c.weeks << c.letter;
  }
}

// Six injured players on each of two teams: the blank line follows the
// tenth of the league, which is the fourth of the second team.
TEST(InjuryReportsTest, EveryTenthInjuredPlayerOfTheLeagueIsFollowedByABlankLine) {
  test::PlayedLeague league(4, 0);
  for (const int team : {1, 3}) {
    const int format = ReadTeamRecord(league.Folder(), team).rosterFormat;
    for (int slot = 1; slot <= 6; ++slot) {
      PlayerBlock block = ReadPlayerBlock(league.Folder(), team, slot, format);
      // Makes sure the slot holds a player of this team before his block is changed.
      ASSERT_EQ(block.player.teamNumber, team);
      // The slot number doubles as the weeks out, so a line's text shows which slot it came from.
      // Slot 1 alone gets "d", since one week is the case that prints the letter.
      block.player.injuryGames = static_cast<std::uint8_t>(slot);
      block.player.injuryKind = 1;
      block.depth.injuryStatus = slot == 1 ? "d" : "o";
      WritePlayerBlock(league.Folder(), team, slot, block, format);
    }
  }
  const auto report = BuildCurrentInjuries(league.program, league.season, league.prompt);
  ASSERT_TRUE(report);
  const std::vector<std::string>& lines = report->lines;
  // Two heading lines, twelve players and one blank line. The first ten players fill indices 2 to
  // 11, the blank is 12 and the eleventh player is 13; two further players earn no second blank.
  ASSERT_EQ(lines.size(), 2u + 12u + 1u);
  EXPECT_EQ(lines[0], "Injury Report");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[12], "");
  EXPECT_NE(lines[11], "");
  EXPECT_NE(lines[13], "");

  const std::string& first = lines[2];
  // substr throws when its start lies past the end, so a short line must stop the test here.
  ASSERT_GE(first.size(), 50u);
  EXPECT_EQ(first.substr(49), " 1 week(doubtful)");
  // The body part fills twelve characters from 37, padded on the right, and the time-out text
  // starts right after it at 49.
  EXPECT_EQ(first.substr(37, 12), std::string(BodyPartText(1)) + std::string(12 - BodyPartText(1).size(), ' '));
  const TeamRecord team1 = ReadTeamRecord(league.Folder(), 1);
  EXPECT_NE(first.find("-" + team1.abbreviation), std::string::npos) << first;
  // Index 7 is two heading lines plus five players, so it is slot 6 of team 1.
  EXPECT_EQ(lines[7].substr(49), " 6 weeks");
}

// A missing file and an empty one must both give the bare title without a message. The missing
// case runs first, because the second step creates the file.
TEST(InjuryReportsTest, AMissingHistoryGivesTheTitleAloneAndIsNotCreated) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  const auto report = BuildInjuryHistory(folder.Path(), prompt);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->lines, (std::vector<std::string>{"League Injury History"}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / std::string(kInjuryHistoryFileName)));

  ReplaceFileAtomically(folder.Path() / std::string(kInjuryHistoryFileName), "");
  EXPECT_EQ(BuildInjuryHistory(folder.Path(), prompt)->lines.size(), 1u);
  EXPECT_TRUE(prompt.History().empty());
}

// Quotes bound an item, so a comma inside them does not split it. Inside an item CR, LF and tab
// each become one space, which is why "one" and "two" end up two spaces apart.
TEST(InjuryReportsTest, HistoryItemsStayOneLineEach) {
  EXPECT_EQ(InjuryHistoryItems("\"Game 1  a\"\r\n\"Game 2  b, c\"\r\n"),
            (std::vector<std::string>{"Game 1  a", "Game 2  b, c"}));
  EXPECT_EQ(InjuryHistoryItems("\"one\r\ntwo\"\r\n\"x\ty\"\r\n"), (std::vector<std::string>{"one  two", "x y"}));
}

// A folder under the history's name exists but cannot be read as a file. Unlike a missing history,
// this gives no report and a single message that names the file.
TEST(InjuryReportsTest, AnUnreadableHistoryIsToldAndGivesNoReport) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path() / std::string(kInjuryHistoryFileName));
  ScriptedPrompt prompt;
  EXPECT_FALSE(BuildInjuryHistory(folder.Path(), prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_NE(prompt.History()[0].text.find(kInjuryHistoryFileName), std::string::npos) << prompt.History()[0].text;
}

}  // namespace
}  // namespace fb
