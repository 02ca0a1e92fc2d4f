/*
 * Checks the player statistics of the side-by-side box score in steps, from a single figure to a
 * side's rows and totals, and on to the cells on the page. The reading and layout tests share one
 * hand-made text, so changing a line of it alters totals, cell counts and row positions in both.
 * The last test has the autoplay play a game and lays out the text it wrote. It then adds up the
 * passing rows as shown and compares them with the totals row, which relies on the order in which
 * cells are placed: title, headings, rows, totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreText.h"
#include "postgame/FixedColumnText.h"
#include "reports/boxview/BoxPlayerStats.h"
#include "reports/boxview/BoxSectionText.h"
#include "reports/boxview/BoxSections.h"
#include "season/AutoplayRunner.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/PasserRating.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "store/ScheduleFile.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

// Both halves are placed by fractions of this width; the home half starts at 0.51 of it, rounded
// to 7486.
constexpr double kPageWidth = 14678;

// The player part of a side-by-side box text: passing and rushing, with no
// home passer and a home rusher whose one carry lost 12 yards, and defence
// with interception figures, one of them damaged. The other groups are
// missing.
const std::vector<std::string> kPlayerText = {
    "Visitors Roamers                            Homers",
    "Passing    Att Cmp Yds 25 In Td Sk  Rate    Passing     Att Cmp Yds 25 In Td Sk  Rate",
    "Archer      12   8 100  1  0  1  1 118.4",
    "Bascom       8   4  50  1  1  0  1  39.6",
    "",
    "Rushing    Att Yds  Avg FD 10 Lg TD         Rushing     Att Yds  Avg FD 10 Lg TD",
    "Ealing      15  70  4.7  4  3 18  1         Voss          1 -12-12.0  0  0-12  0",
    "Dunmore      8   5  0.6  1  0  6  0",
    "Archer       3   5  1.7  0  0  4  0",
    "            26  80  3.1  5  3 18  1                       1 -12-12.0  0  0-12  0",
    "",
    "Defense    Tkl Sk Def Stf Hur FF   INT      Defense     Tkl Sk Def Stf Hur FF   INT",
    "Moss         4  0   2   0   0  0  1-25      Lyle          9  0   0   0   0  0     1",
    "Pratt        6  0   0   0   0  0  2--3      Irving        5  0   0   0   0  0   1-5",
    "Kirk         2  1   0   0   0  0   0-0",
};

// The title has to be one of the known groups. The search result is used without a check, so a
// misspelt title would read past the end of the groups.
const BoxStatGroup& Group(std::string_view title) {
  const auto groups = BoxStatGroups();
  return *std::find_if(groups.begin(), groups.end(), [&](const BoxStatGroup& g) { return g.title == title; });
}

BoxViewInput Input(std::vector<std::string> lines) {
  BoxViewInput input;
  // Must come before the move, which takes the lines away and with them the count needed here.
  input.linePlayNumbers.resize(lines.size(), 0);
  input.lines = std::move(lines);
  input.sides[0] = {"Visitors", "VIS", 0x0000FF, 0x00FFFF};
  input.sides[1] = {"Homers", "HOM", 0xFF0000, 0xFFFF00};
  return input;
}

// The first case gives 1.5 for completions, 1.125 for yards, 1.0 for touchdowns and 1.125 for
// interceptions; their sum 4.75, divided by 6 and times 100, is 79.17, rounded to 79.2. Each part
// is held between 0 and 2.375, which makes 158.3 the highest rating and keeps the last two cases
// at 0. No attempts give 0 as well.
TEST(BoxPlayerStats, TeamPasserRatingFollowsTheRule) {
  struct Case {
    double attempts, completions, yards, interceptions, touchdowns, rating;
  };
  for (const Case& c : {Case{20, 12, 150, 1, 1, 79.2}, Case{0, 0, 0, 0, 0, 0}, Case{10, 10, 200, 0, 5, 158.3},
                        Case{10, 0, 0, 5, 0, 0}, Case{4, 1, -20, 4, 0, 0}})
    EXPECT_DOUBLE_EQ(BoxTeamPasserRating(c.attempts, c.completions, c.yards, c.interceptions, c.touchdowns), c.rating)
        << c.attempts << "/" << c.completions << "/" << c.yards << "/" << c.interceptions << "/" << c.touchdowns;
}

// The first hyphen parts count from yards and a second one is a minus sign, so "2--3" is two for a
// loss of 3. A figure without a hyphen counts for nothing, not even its count.
TEST(BoxPlayerStats, InterceptionFigures) {
  struct Case {
    std::string_view figure;
    double count, yards;
  };
  for (const Case& c : {Case{"1-25", 1, 25}, Case{"2--3", 2, -3}, Case{"0-0", 0, 0}, Case{"1", 0, 0}, Case{"", 0, 0},
                        Case{"1-", 1, 0}}) {
    const BoxInterceptions read = ReadBoxInterceptions(c.figure);
    EXPECT_EQ(read.count, c.count) << c.figure;
    EXPECT_EQ(read.yards, c.yards) << c.figure;
  }
}

// Rows, figures and totals of each side as the text holds them.
TEST(BoxPlayerStats, SidesOfEachGroupWithTheirTotals) {
  struct Case {
    std::string_view group;
    int start;
    std::vector<std::string> names;  // trimmed
    std::vector<std::string> totals;
  };
  // The team rating is worked out from the summed figures: 20 attempts, 12 completions and 150
  // yards give 79.2, whereas the mean of 118.4 and 39.6 would be 79.0. In the same way 80 yards on
  // 26 carries give 3.1. Interceptions add up in two parts, 1 + 2 + 0 and 25 - 3 + 0, to "3-22",
  // and the home side's damaged "1" adds nothing to "1-5".
  const std::vector<Case> cases = {
      {"Passing", kBoxVisitorStart, {"Archer", "Bascom"}, {"20", "12", "150", "2", "1", "1", "2", "79.2"}},
      {"Passing", kBoxHomeStart, {}, {"0", "0", "0", "0", "0", "0", "0", "0.0"}},
      {"Rushing", kBoxVisitorStart, {"Ealing", "Dunmore", "Archer"}, {"26", "80", "3.1", "5", "3", "18", "1"}},
      // One carry for a loss: the longest run starts from 0, the average
      // keeps its sign.
      {"Rushing", kBoxHomeStart, {"Voss"}, {"1", "-12", "-12.0", "0", "0", "0", "0"}},
      {"Defense", kBoxVisitorStart, {"Moss", "Pratt", "Kirk"}, {"12", "1", "2", "0", "0", "0", "3-22"}},
      {"Defense", kBoxHomeStart, {"Lyle", "Irving"}, {"14", "0", "0", "0", "0", "0", "1-5"}},
      {"Receiving", kBoxVisitorStart, {}, {"0", "0", "0", "0", "0.0", "0", "0", "0", "0"}},
      {"Kicking", kBoxHomeStart, {}, {}},
  };
  for (const Case& c : cases) {
    const BoxStatSide side = ReadBoxStatSide(kPlayerText, Group(c.group), c.start);
    std::vector<std::string> names;
    // The reader keeps the padding of a name, so it is trimmed for this comparison; the exact
    // widths are checked below.
    for (const BoxStatSide::Row& row : side.rows) names.emplace_back(TrimBlanks(row.name));
    EXPECT_EQ(names, c.names) << c.group << " " << c.start;
    EXPECT_EQ(side.totals, c.totals) << c.group << " " << c.start;
  }

  // In this row "-12-12.0" has no blank between yards and average, so the figures must be cut by
  // column. The row itself keeps its longest run of -12; only the total starts from 0.
  const BoxStatSide rushing = ReadBoxStatSide(kPlayerText, Group("Rushing"), kBoxHomeStart);
  EXPECT_EQ(rushing.title, "Rushing   ");
  ASSERT_EQ(rushing.rows.size(), 1u);
  EXPECT_EQ(rushing.rows[0].name, "Voss        ");
  EXPECT_EQ(rushing.rows[0].figures, (std::vector<std::string>{"1", "-12", "-12.0", "0", "0", "-12", "0"}));
}

// Both halves of a group start at its top; the next group starts 1.8 rows
// below the lowest filled row of the longer half; groups without a title
// line still show their totals, Kicking and Punting nothing.
TEST(BoxPlayerStats, GroupsStackBelowTheLongerHalf) {
  const BoxViewInput input = Input(kPlayerText);
  BoxRender box(input, kPageWidth);
  // Starts the section partway down the page, with one cell already taken, as if another section
  // stood above it. The positions and the cell count below both have to allow for that.
  box.BoxSectionTop = box.BoxTop = 3000;
  box.TakeCellAt(0).caption = "earlier section";
  DisplayBoxScoreSideBySidePlayerStats2014(box);

  const double r = box.BoxRowHeight;
  // The layout rounds its left edges to whole units, so the expected ones are rounded the same
  // way.
  const double visitorX = static_cast<double>(NearestWhole(0.3 * box.BoxMargin));
  const double homeX = static_cast<double>(NearestWhole(0.51 * kPageWidth));
  const auto cellAt = [&](double left, double top) -> const BoxCell* {
    for (int n = 1; n <= box.BoxLabelCount; ++n) {
      const BoxCell& cell = box.Cells()[static_cast<std::size_t>(n - 1)];
      // Tops are sums of fractions of a row, so they are compared with a small tolerance.
      if (std::abs(cell.left - left) < 0.01 && std::abs(cell.top - top) < 0.01) return &cell;
    }
    return nullptr;
  };
  const auto captionAt = [&](double left, double top) {
    const BoxCell* cell = cellAt(left, top);
    // A place without a cell reads "(none)", which keeps it apart from a cell with an empty
    // caption.
    return cell ? std::string(TrimBlanks(cell->caption)) : std::string("(none)");
  };

  EXPECT_EQ(captionAt(visitorX, 3000), "Passing");
  EXPECT_EQ(captionAt(homeX, 3000), "Passing");
  EXPECT_EQ(captionAt(visitorX, 3000 + 2 * r), "Bascom");
  // The totals row has no cell under the names; its first figure stands one name width, 0.12 of
  // the page, and one gap further right.
  const double firstTotal = static_cast<double>(NearestWhole(homeX + 0.12 * kPageWidth + box.BoxColumnGap));
  EXPECT_EQ(captionAt(firstTotal, 3000 + r), "0") << "the home side's passing totals follow its title";
  const BoxCell* homeTotal = cellAt(firstTotal, 3000 + r);
  ASSERT_NE(homeTotal, nullptr);
  EXPECT_EQ(homeTotal->backColor, 0xFFFF00);

  // The visitors' passing fills the title, two players and the totals, so its lowest row is 3 rows
  // down. The home half has only two rows and must wait for the longer one.
  const double rushing = 3000 + 3 * r + 1.8 * r;
  EXPECT_EQ(captionAt(visitorX, rushing), "Rushing");
  EXPECT_EQ(captionAt(homeX, rushing), "Rushing");
  EXPECT_EQ(captionAt(homeX, rushing + r), "Voss");

  const double receiving = rushing + 4 * r + 1.8 * r;
  const double visitorFirstTotal = static_cast<double>(NearestWhole(visitorX + 0.12 * kPageWidth + box.BoxColumnGap));
  EXPECT_EQ(captionAt(visitorX, receiving), "(none)") << "no title row without a title line";
  EXPECT_EQ(captionAt(visitorFirstTotal, receiving), "0");
  // Four steps of 1.8 rows lie between Receiving and Defense. A group with nothing but a totals
  // row moves the next one down by that step alone.
  const double defense = receiving + 4 * 1.8 * r;
  EXPECT_EQ(captionAt(visitorX, defense), "Defense") << "Kicking and Punting placed nothing";
  EXPECT_EQ(captionAt(homeX, defense + 3 * r), "(none)") << "the home half ends at its own last row";

  const BoxCell& last = box.Cells()[static_cast<std::size_t>(box.BoxLabelCount - 1)];
  EXPECT_EQ(TrimBlanks(last.caption), "1-5") << "the home half is laid out last";
  EXPECT_DOUBLE_EQ(last.top, defense + 3 * r);
  // The visitors' defence has three players, so its totals lie 4 rows down, one below the home
  // side's. The top for the next section is taken from there, although the home half was placed
  // last.
  EXPECT_DOUBLE_EQ(box.BoxTop, defense + 4 * r + 1.2 * box.BoxLabelHeight) << "below the longer half";
  // The visitors' passing alone takes 35 cells: a title with eight headings, two rows of a name
  // and eight figures, and eight totals. The extra 1 is the cell taken beforehand.
  EXPECT_EQ(box.BoxLabelCount, 1 + 230);
  EXPECT_FALSE(box.notAvailable);
  for (int n = 1; n <= box.BoxLabelCount; ++n) EXPECT_TRUE(box.Cells()[static_cast<std::size_t>(n - 1)].visible) << n;
}

// --- A played game ------------------------------------------------------------

// The box text of the first game of a small generated league, played by the
// autoplay with the side-by-side box score style.
std::vector<std::string> PlayedBoxText() {
  test::PreparedLeague prepared;
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  program.setup.LeagueFolder = prepared.league.Folder();
  program.setup.record.DisplaySpeed = "INSTANT";
  program.setup.record.GameScreenLayout = "SIDEBYSIDE";
  program.eraTables = *prepared.era;
  LoadParks(prepared.league.ProgramFolder(), program.parks);
  league.rules = prepared.rules;
  league.teams = *prepared.teams;
  // The team cities must be in place before this call, which is given them. Failures in this
  // function are noted with EXPECT, since ASSERT can't be used in a function that returns a value.
  EXPECT_TRUE(LoadSchedule(prepared.league.Folder(), league.teams.TeamCities, league.schedule, prompt));
  ScheduleGame& first = league.schedule.ScheduleGames.at(0);
  first.GameStatus = kGamePlayNext;
  first.VisitorCoach = "C";
  first.HomeCoach = "C";
  // A fixed seed set before the runner starts gives the same draws, and so the same game, on each
  // run.
  SeedRandom(2024);
  AutoplayRunner runner(program, league, prompt, nullptr, true);
  EXPECT_EQ(runner.RunHeadless().played, 1);

  const auto image = ReadWholeFile(prepared.league.Folder() / BoxScoreFileName(1), 1u << 20);
  EXPECT_TRUE(image.has_value());
  return image ? ReadBoxTextLines(*image) : std::vector<std::string>{};
}

// A side's passing group as the section laid it out: the figure captions of
// each row and the totals row.
struct ShownPassing {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> totals;
};

// Walks the cells in the order they were placed. A player's row starts with a name at `x`, while
// the totals row starts further right, and that difference ends the loop over rows. If no passing
// title stands at `x`, both lists come back empty.
ShownPassing ShownPassingOf(const BoxRender& box, double x) {
  ShownPassing shown;
  const auto& cells = box.Cells();
  const std::size_t count = static_cast<std::size_t>(box.BoxLabelCount);
  std::size_t n = 0;
  while (n < count && !(cells[n].left == x && TrimBlanks(cells[n].caption) == "Passing")) ++n;
  const std::size_t columns = Group("Passing").columns.size();
  n += 1 + columns;  // the title and its headings
  for (; n < count && cells[n].left == x; n += 1 + columns) {
    std::vector<std::string> row;
    for (std::size_t c = 1; c <= columns; ++c) row.emplace_back(TrimBlanks(cells[n + c].caption));
    shown.rows.push_back(std::move(row));
  }
  for (std::size_t c = 0; c < columns && n + c < count; ++c)
    shown.totals.emplace_back(TrimBlanks(cells[n + c].caption));
  return shown;
}

TEST(BoxPlayerStats, APlayedGamesPassingTotalsAreTheSumsOfItsRows) {
  const std::vector<std::string> lines = PlayedBoxText();
  const BoxViewInput input = Input(lines);
  BoxRender box(input, kPageWidth);
  DisplayBoxScoreSideBySidePlayerStats2014(box);

  for (const double x :
       {static_cast<double>(NearestWhole(0.3 * box.BoxMargin)), static_cast<double>(NearestWhole(0.51 * kPageWidth))}) {
    const ShownPassing shown = ShownPassingOf(box, x);
    ASSERT_FALSE(shown.rows.empty()) << "a passer on each side";
    ASSERT_EQ(shown.totals.size(), 8u);
    // Seven sums for eight columns: the last one is the rating, which can't be added up and is
    // checked on its own.
    std::vector<long long> sums(7, 0);
    for (const auto& row : shown.rows)
      for (std::size_t c = 0; c < sums.size(); ++c) sums[c] += static_cast<long long>(LeadingValue(row[c]));
    for (std::size_t c = 0; c < sums.size(); ++c) EXPECT_EQ(shown.totals[c], PlainNumber(sums[c])) << "column " << c;
    // Touchdowns are column 5 and interceptions column 4, and this function takes touchdowns
    // first, unlike BoxTeamPasserRating above, which takes interceptions first.
    const double rating =
        ComputePasserRating(static_cast<int>(sums[0]), static_cast<int>(sums[1]), static_cast<int>(sums[2]),
                            static_cast<int>(sums[5]), static_cast<int>(sums[4]));
    EXPECT_EQ(shown.totals[7], FormatMask(rating, "##0.0"));
  }
}

}  // namespace
}  // namespace fb
