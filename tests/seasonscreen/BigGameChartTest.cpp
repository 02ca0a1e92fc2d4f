/*
 * Writes a log of big games into a temporary folder, builds the chart from it and compares the
 * lines as text. The tests pass the kind of game as an option number and the quantity as typed
 * text, and cover a missing log, the columns, the limit and the order of equal figures.
 */
#include <gtest/gtest.h>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/BigGames.h"
#include "seasonscreen/BigGameChart.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Team and opponent are fixed, so rows differ only by what the caller passes. The figure is
// narrowed to 16 bits and must stay within 32767.
BigGameRecord Entry(std::string name, int figure, std::string category, std::string date = "09/10/2006",
                    std::string detail = "x") {
  BigGameRecord r;
  r.Name = std::move(name);
  r.Figure = static_cast<std::int16_t>(figure);
  r.TeamAbbreviation = "CHI";
  r.OpponentAbbreviation = "DET";
  r.Description = std::move(detail);
  r.Category = std::move(category);
  r.DateText = std::move(date);
  return r;
}

class BigGameChartTest : public ::testing::Test {
 protected:
  // Encoded records are laid end to end with nothing before or between them, in the order given,
  // which the test of equal figures relies on.
  void WriteLog(const std::vector<BigGameRecord>& records) {
    std::vector<std::uint8_t> bytes;
    for (const BigGameRecord& r : records) {
      const auto one = EncodeRecord(r);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    ReplaceFileAtomically(folder / std::string(kBigGameFileName), bytes);
  }
  std::vector<std::string> Lines(int option, std::string_view quantity) {
    const Report report = BuildBigGameChart(folder.Path(), option, quantity);
    EXPECT_EQ(report.kind, "BIGGAME");
    return report.lines;
  }
  test::TempFolder folder;
};

// Heading and blank line come even without entries; the later tests count or skip these two lines.
TEST_F(BigGameChartTest, AMissingLogGivesTheHeadingAlone) {
  EXPECT_EQ(Lines(2, "40"), (std::vector<std::string>{"  Rushing Yards(100+)", ""}));
}

TEST_F(BigGameChartTest, ListsTheBestEntriesOfTheChosenKindInColumns) {
  WriteLog({Entry("Smith,J", 145, "RUSH100", "09/10/2006", "25 carries, 2 TD"), Entry("Brown,T", 320, "PASS300"),
            Entry("Jones,B", 12345, "RUSH100", "9/1", "x")});
  // The date 9/1 leaves its column blank, and the five-digit figure takes one place more than the
  // three-digit one.
  EXPECT_EQ(Lines(2, "40"), (std::vector<std::string>{
                                "  Rushing Yards(100+)",
                                "",
                                "  1 Jones,B    12345  CHI vs DET               x",
                                "  2 Smith,J     145  CHI vs DET  09/10/2006    25 carries, 2 TD",
                            }));
}

TEST_F(BigGameChartTest, TheQuantityTypedLimitsTheList) {
  WriteLog({Entry("A", 101, "RUSH100"), Entry("B", 102, "RUSH100"), Entry("C", 103, "RUSH100")});
  // A leading number counts, so "2 games" gives two rows. Text without one, an empty text and a
  // negative number give none, and 99 stops at the three entries there are.
  const struct {
    std::string_view typed;
    std::size_t entries;
  } cases[] = {{"2", 2}, {"99", 3}, {"2 games", 2}, {"many", 0}, {"", 0}, {"-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(Lines(2, c.typed).size(), 2 + c.entries) << c.typed;
}

TEST_F(BigGameChartTest, OrdersByTheExchangeOfEveryPairAndDefencesFewestFirst) {
  // Comparing each place with all later ones, Cy's 2 changes places with Ann's 1 at the front: Cy,
  // Bob, Ann, Dee. A stable sort would give Cy, Ann, Bob, Dee.
  WriteLog({Entry("Ann", 1, "RUSH100"), Entry("Bob", 1, "RUSH100"), Entry("Cy", 2, "RUSH100"),
            Entry("Dee", 1, "RUSH100"), Entry("Lions", 240, "DEFENSE200"), Entry("Bears", 180, "DEFENSE200"),
            Entry("Rams", 199, "DEFENSE200")});
  const auto names = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Skips the two heading lines, then the four characters of the place number; shorter names
    // keep their padding up to five.
    for (std::size_t i = 2; i < lines.size(); ++i) out.push_back(lines[i].substr(4, 5));
    return out;
  };
  // Equal figures come out as the exchange leaves them, not in file order.
  EXPECT_EQ(names(Lines(2, "40")), (std::vector<std::string>{"Cy   ", "Bob  ", "Ann  ", "Dee  "}));
  // Here the lowest figure leads, 180 before 199 before 240, and the 240 is listed although the
  // heading says 200-.
  EXPECT_EQ(names(Lines(8, "40")), (std::vector<std::string>{"Bears", "Rams ", "Lions"}));
  EXPECT_EQ(Lines(8, "1")[0], "  Defensive Yards(200-)");
}

}  // namespace
}  // namespace fb
