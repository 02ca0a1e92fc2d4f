/*
 * Imports a text file of games, three items each (week, visitor, home), in place of the league's
 * schedule. The fixture writes such files beside a generated league, runs the import, and then
 * looks at the prompts shown, the SKED file and the schedule held in memory. The import asks
 * first, checks the whole text next, and replaces the schedule only if every game is good. Two
 * tests call the text check directly with a hand-made city table and need no league.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "office/ScheduleImport.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class ScheduleImportTest : public ::testing::Test {
 protected:
  ScheduleImportTest() : demo_(4, 7) {}

  // City names may be stored with padding, so they are trimmed before they go into a test file or
  // an expected message.
  std::string City(int slot) const { return std::string(TrimBlanks(demo_.season.teams.TeamCities[slot])); }

  fs::path WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = demo_.league.Root() / name;
    // Binary mode keeps the "\r\n" endings exactly as written. The temporary stream closes at the
    // end of this statement, so the file is complete before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // An absent file and an empty one both give an empty vector.
  std::vector<std::uint8_t> Sked() const {
    return ReadWholeFile(demo_.Folder() / "SKED", test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
  }

  bool Import(const fs::path& file) {
    return ImportScheduleFile(file, demo_.Folder(), demo_.season.teams.TeamCities, demo_.season.schedule, demo_.prompt);
  }

  test::DemoSeason demo_;
};

TEST_F(ScheduleImportTest, TwelveGamesReplaceTheScheduleWhateverTheirLayout) {
  // Cities in other cases and with blanks, a quoted one, and a game spread
  // over three lines.
  std::string text;
  // Visitor and home step through the four teams: g = 3 gives team 4 at team 1. Weeks hold two
  // games each, so g = 10 falls in week 6.
  for (int g = 0; g < 11; ++g) {
    const int visitor = g % 4 + 1;
    const int home = (g + 1) % 4 + 1;
    std::string visitorName = City(visitor);
    if (g == 1)
      for (char& c : visitorName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text += std::to_string(g / 2 + 1) + ", " + visitorName + " ,\"" + City(home) + "\"\r\n";
  }
  // Line ends separate items just as commas do, so these three lines make the twelfth game, in
  // week 6.
  text += "6\r\n" + City(4) + "\n" + City(1) + "\n";
  const fs::path file = WriteFile("games.csv", text);

  ASSERT_TRUE(Import(file));
  const auto& shown = demo_.prompt.History();
  ASSERT_EQ(shown.size(), 2u);
  const std::string question = "Import games.csv from " + demo_.league.Root().string() + "?";
  EXPECT_EQ(shown[0].text, question);
  EXPECT_EQ(shown[0].title, question);
  EXPECT_EQ(shown[1].text, "Imported 12 games!");
  EXPECT_EQ(shown[1].title, "Tolvane");

  // Loads a separate schedule from disk, so the file and the one in memory are checked
  // independently.
  Schedule onDisk;
  ASSERT_TRUE(LoadSchedule(demo_.Folder(), demo_.season.teams.TeamCities, onDisk, demo_.prompt));
  ASSERT_EQ(onDisk.ScheduleGameCount(), 12);
  EXPECT_EQ(demo_.season.schedule.ScheduleGameCount(), 12) << "the league's schedule is read back";
  for (const ScheduleGame& game : onDisk.ScheduleGames) {
    EXPECT_EQ(game.GameStatus, kGameUnplayed);
    EXPECT_EQ(game.VisitorCoach, "C");
    EXPECT_EQ(game.HomeCoach, "C");
    EXPECT_EQ(game.ScheduleFormatMarker, kScheduleFormatMarker);
  }
  EXPECT_EQ(onDisk.ScheduleGames[1].VisitorTeam, 2) << "the lower-case city";
  EXPECT_EQ(onDisk.ScheduleGames[11].Week, 6);
  EXPECT_EQ(onDisk.ScheduleGames[11].VisitorTeam, 4);
  EXPECT_EQ(onDisk.ScheduleGames[11].HomeTeam, 1);
}

TEST_F(ScheduleImportTest, ABadFileIsRefusedWholeNamingItsLine) {
  const std::string c1 = City(1);
  const std::string c2 = City(2);
  const std::string good = "1," + c1 + "," + c2 + "\r\n";
  const std::string proper = "This file is not in the proper format!";
  struct Case {
    std::string text;
    std::string message;
    std::string title;
  };
  // Most bad rows follow good ones, to show that the reported line is that of the bad item and
  // that the good games before it are not imported. A doubled comma gives an empty city name,
  // which is reported as an invalid team and not as a missing item.
  const std::vector<Case> cases = {
      {good + good + good + good + "x," + c1 + "," + c2 + "\r\n",
       proper + "\nbad.csv, line 5: the week \"x\" is not a whole number from 1 to 50", proper},
      {good + "51," + c1 + "," + c2 + "\r\n",
       proper + "\nbad.csv, line 2: the week \"51\" is not a whole number from 1 to 50", proper},
      {good + "0," + c1 + "," + c2 + "\r\n",
       proper + "\nbad.csv, line 2: the week \"0\" is not a whole number from 1 to 50", proper},
      {good + good + "3," + c1 + "\r\n",
       proper + "\nbad.csv, line 3: the last game has not all of its three items (week, visitor, home)", proper},
      {good + "2," + c1 + ",Nowhere City\r\n", "Invalid Team: Nowhere City\nbad.csv, line 2", "Tolvane"},
      {good + "2,," + c2 + "\r\n", "Invalid Team: \nbad.csv, line 2", "Tolvane"},
      {good + "2,\"" + c1 + "," + c2 + "\r\n", proper + "\nbad.csv, line 2: a quoted item is not closed", proper},
  };
  const std::vector<std::uint8_t> before = Sked();
  const int gamesBefore = demo_.season.schedule.ScheduleGameCount();
  ASSERT_GT(gamesBefore, 0);
  for (const Case& c : cases) {
    // Clears earlier prompts so that entry 0 is this case's question and entry 1 its refusal.
    demo_.prompt.ClearHistory();
    EXPECT_FALSE(Import(WriteFile("bad.csv", c.text))) << c.text;
    ASSERT_EQ(demo_.prompt.History().size(), 2u) << c.text;
    EXPECT_EQ(demo_.prompt.History()[1].text, c.message);
    EXPECT_EQ(demo_.prompt.History()[1].title, c.title);
    EXPECT_EQ(Sked(), before) << c.text;
    EXPECT_EQ(demo_.season.schedule.ScheduleGameCount(), gamesBefore);
  }

  demo_.prompt.ClearHistory();
  // Declining ends the import after the question, with no second message, even though the file is
  // good.
  demo_.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(Import(WriteFile("fine.csv", good)));
  EXPECT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(Sked(), before);
}

// A file with no games is valid input: it replaces the schedule with an empty one and is not
// refused.
TEST_F(ScheduleImportTest, AnEmptyFileEmptiesTheSchedule) {
  ASSERT_TRUE(Import(WriteFile("none.csv", "")));
  EXPECT_EQ(demo_.prompt.History().back().text, "Imported 0 games!");
  EXPECT_TRUE(Sked().empty());
  EXPECT_EQ(demo_.season.schedule.ScheduleGameCount(), 0);
}

// "harbor city" matches slots 3 and 9, since case and trailing blanks are ignored, and the game
// goes to slot 9.
TEST(CheckScheduleText, TwoTeamsOfOneCityGiveTheGameToTheHigherSlot) {
  TeamCityTable cities{};
  cities[3] = "Harbor City    ";
  cities[9] = "Harbor City";
  cities[12] = "Lakeside";
  const CheckedSchedule checked = CheckScheduleText("1,harbor city,LAKESIDE\n", "x.csv", cities);
  ASSERT_TRUE(checked.message.empty()) << checked.message;
  ASSERT_EQ(checked.games.size(), 1u);
  EXPECT_EQ(checked.games[0].VisitorTeam, 9);
  EXPECT_EQ(checked.games[0].HomeTeam, 12);
}

TEST(CheckScheduleText, NoMoreGamesThanTheScheduleHolds) {
  TeamCityTable cities{};
  cities[1] = "A";
  cities[2] = "B";
  std::string text;
  // The <= writes one game more than the limit, each on its own line, so the error falls on line
  // kMaxScheduleGames + 1. The result then holds no games at all, not a list cut off at the limit.
  for (int g = 0; g <= kMaxScheduleGames; ++g) text += "1,A,B\n";
  const CheckedSchedule checked = CheckScheduleText(text, "x.csv", cities);
  EXPECT_EQ(checked.message, "This file is not in the proper format!\nx.csv, line " +
                                 std::to_string(kMaxScheduleGames + 1) + ": a schedule holds at most " +
                                 std::to_string(kMaxScheduleGames) + " games");
  EXPECT_TRUE(checked.games.empty());
}

}  // namespace
}  // namespace fb
