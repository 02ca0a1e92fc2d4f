/*
 * Checks how a grid becomes CSV text and then a file. WholeNumberText turns money text into bare
 * whole numbers, CsvGridText applies that while joining the shown columns, and SaveCsvGrid writes
 * the result under a typed name. The save tests work in a temporary folder with a scripted prompt,
 * whose history shows which messages and questions came up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "office/CsvGrid.h"
#include "platform/Csv.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

std::string CsvGridTestFileText(const fs::path& path) {
  // A file that cannot be read gives the same empty string as an empty file, so the tests compare
  // with text that is not empty.
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(WholeNumberText, WritesFiguresAsBareWholeNumbers) {
  struct Case {
    std::string text;
    std::string written;
  };
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Text that is not one number, such
  // as 1.2.3 or 12a, comes back unchanged, and -0.2 loses its sign along with its fraction.
  const std::vector<Case> cases = {
      {"1,250", "1250"},
      {" 12,345,678 ", "12345678"},
      {"-3,500", "-3500"},
      {"2.5", "3"},
      {"-2.5", "-3"},
      {"0.4", "0"},
      {"750", "750"},
      {"N/A", "N/A"},
      {"", ""},
      {"1.2.3", "1.2.3"},
      {"12a", "12a"},
      {"-0.2", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeNumberText(c.text), c.written) << c.text;
}

TEST(CsvGridText, WritesShownColumnsQuotedWhereNeededAndRewritesMoney) {
  CsvGrid grid;
  grid.cells = {{"Player", "Row", "Salary ", "value", "Pos"},
                {" Smith, John ", "1", "1,250", "3,000.4", "QB"},
                {"Cole, \"Bo\"", "2", "N/A", "12", "RB"}};
  grid.shown = {true, false, true, true, false};
  const std::string text = CsvGridText(grid);
  // The hidden last column leaves no empty field behind, and the heading row
  // gains no column for the comma in the first data row's name.
  EXPECT_EQ(text,
            "Player,Salary,value\r\n"
            "\"Smith, John\",1250,3000\r\n"
            "\"Cole, \"\"Bo\"\"\",N/A,12\r\n");
  EXPECT_EQ(grid.cells[1][2], "1250") << "the grid shows the bare figure too";
  EXPECT_EQ(grid.cells[1][1], "1") << "a hidden column is left alone";
  // Reading the text back shows that the quoted commas and doubled quotes still parse as three
  // fields a row.
  for (const CsvRecord& record : ReadCsv(text).records) EXPECT_EQ(record.fields.size(), 3u);
}

TEST(SaveCsvGrid, NamesAndExistingFiles) {
  test::TempFolder folder;
  CsvGrid grid;
  grid.cells = {{"Week"}, {"1"}};
  grid.shown = {true};

  ScriptedPrompt prompt;
  for (const char* bad : {"", "   ", "../up", "a/b"}) {
    EXPECT_FALSE(SaveCsvGrid(folder.Path(), bad, grid, prompt)) << bad;
    ASSERT_FALSE(prompt.History().empty());
    EXPECT_EQ(prompt.History().back().text, "Please select a valid file name!");
  }
  EXPECT_TRUE(fs::is_empty(folder.Path()));

  // An empty file of the name is overwritten without a question.
  { std::ofstream(folder / "weeks.csv"); }
  // The refusals above left messages, so the history must be emptied before an empty one can prove
  // that no question was asked.
  prompt.ClearHistory();
  EXPECT_TRUE(SaveCsvGrid(folder.Path(), " weeks ", grid, prompt));
  EXPECT_TRUE(prompt.History().empty());
  EXPECT_EQ(CsvGridTestFileText(folder / "weeks.csv"), "Week\r\n1\r\n");

  // One with content is kept when the user says no.
  grid.cells[1][0] = "2";
  // The answer is queued before the save that will ask for it.
  prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(SaveCsvGrid(folder.Path(), "weeks", grid, prompt));
  const std::string question = (folder / "weeks.csv").string() + " Already Exists. Overwrite?";
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, question);
  EXPECT_EQ(prompt.History()[0].title, question);
  EXPECT_EQ(CsvGridTestFileText(folder / "weeks.csv"), "Week\r\n1\r\n");
  prompt.Script(PromptAnswer::Yes);
  EXPECT_TRUE(SaveCsvGrid(folder.Path(), "weeks", grid, prompt));
  EXPECT_EQ(CsvGridTestFileText(folder / "weeks.csv"), "Week\r\n2\r\n");
}

}  // namespace
}  // namespace fb
