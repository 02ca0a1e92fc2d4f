/*
 * Checks how notebook pages are named, encoded and stored. Two tests work on values alone:
 * NotebookPages turns a city table into named pages, and FormatNotebookPage and ParseNotebookPage
 * are run back to back. The other two write and read pages in a temporary folder, then look at the
 * prompt's history to see whether the user was told of a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/LeagueNotebook.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::kAnyTestFileLength;
using test::TempFolder;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(LeagueNotebook, PagesAreSortedByCityAndNeverShareAFile) {
  TeamCityTable cities;
  cities[3] = "Zenith         ";
  cities[7] = "Albany";
  cities[9] = "albany";
  cities[12] = "Albany";
  cities[20] = "League";
  cities[31] = "Up/Down\\Side";

  const auto pages = NotebookPages(cities);
  std::vector<std::string> names;
  std::vector<int> teams;
  for (const auto& page : pages) {
    names.push_back(page.fileName);
    teams.push_back(page.teamNumber);
  }
  // Letter case counts in the order, as the character codes have it.
  EXPECT_EQ(teams, (std::vector<int>{0, 7, 12, 20, 31, 3, 9}));
  // A name already taken, letter case aside, gets the team number: 7 keeps the plain Albany name,
  // while 12, 9 and 20 have theirs added, the last because team 0 holds the league page.
  EXPECT_EQ(names, (std::vector<std::string>{"Notes LEAGUE.TXT", "Notes Albany.TXT", "Notes Albany 12.TXT",
                                             "Notes League 20.TXT", "Notes Up_Down_Side.TXT", "Notes Zenith.TXT",
                                             "Notes albany 9.TXT"}));
  EXPECT_EQ(pages[5].city, "Zenith");
}

TEST(LeagueNotebook, PageFilesReadBackWhatWasWritten) {
  struct Case {
    std::string text;
    std::string file;
    std::string readBack;
  };
  // Inner quotes are not doubled, a newline becomes CR LF, trailing blanks go, and the accented
  // letter shrinks from two UTF-8 bytes to one.
  const std::vector<Case> cases = {
      {"He said \"wait\" twice", "\"He said \"wait\" twice\"\r\n", "He said \"wait\" twice"},
      {"", "\"\"\r\n", ""},
      {"two\nlines   ", "\"two\r\nlines\"\r\n", "two\nlines"},
      {"caf\xc3\xa9", "\"caf\xe9\"\r\n", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    const std::string file = FormatNotebookPage(c.text);
    EXPECT_EQ(file, c.file) << c.text;
    EXPECT_EQ(ParseNotebookPage(Bytes(file)), c.readBack) << c.text;
  }
  EXPECT_EQ(ParseNotebookPage(Bytes("\"ab")), "");
  // The closing quote may be absent when the line end is there, and no letter is lost.
  EXPECT_EQ(ParseNotebookPage(Bytes("\"abcd\r\n")), "abcd");
  EXPECT_EQ(ParseNotebookPage(Bytes("no quotes at all")), "");
}

TEST(LeagueNotebook, AnEmptiedPageIsFourBytesAndAMissingOneIsEmpty) {
  TempFolder folder;
  ScriptedPrompt prompt;
  EXPECT_EQ(ReadNotebookPage(folder.Path(), "Notes Albany.TXT", prompt), std::string{});
  ASSERT_TRUE(WriteNotebookPage(folder.Path(), "Notes Albany.TXT", "old notes", prompt));
  // The page is found under any spelling of its name.
  EXPECT_EQ(ReadNotebookPage(folder.Path(), "NOTES ALBANY.TXT", prompt), std::string("old notes"));
  ASSERT_TRUE(WriteNotebookPage(folder.Path(), "notes albany.txt", "   ", prompt));
  // Two quotes and CR LF make the four bytes, so a page of blanks is stored as empty text.
  EXPECT_EQ(FileLength(folder.Path() / "Notes Albany.TXT"), 4u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "notes albany.txt"));
  EXPECT_TRUE(prompt.History().empty());
}

TEST(LeagueNotebook, AFailedWriteIsTold) {
  TempFolder folder;
  ScriptedPrompt prompt;
  // A folder where the page file would be takes no file.
  std::filesystem::create_directory(folder.Path() / std::string(kLeagueNotesFileName));
  EXPECT_FALSE(WriteNotebookPage(folder.Path(), kLeagueNotesFileName, "lost", prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "League Notebook");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / std::string(kLeagueNotesFileName)));
}

}  // namespace
}  // namespace fb
