/*
 * Checks the text that the player statistics writers produce for a finished fixture game: two
 * teams side by side, the listing of one side, the run-on summary lines, and the whole box text in
 * three layouts. A test builds its own game or side, alters it where needed, and only then calls a
 * helper that runs one writer into a new FixedColumnText and returns its lines. Block and
 * LineStartingWith then cut out the section or row of interest. Expected text is compared blank
 * for blank, because the column a figure stands in is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "postgame/BoxPlayerTextTestGame.h"
#include "postgame/BoxScorePlayerText.h"
#include "postgame/BoxScoreText.h"
#include "postgame/GoldenFile.h"

namespace fb {
namespace {

using test::BoxTextFixture;
using test::MakeBoxPlayerTextGame;

// Joins the lines with CR LF into one string for comparison with a golden file. The layout name
// has to be in the setup before Settings() is called, and a new game is made for each call, so two
// styles never share one.
std::string BoxText(std::string_view style) {
  BoxTextFixture fixture;
  fixture.setup.GameScreenLayout = std::string(style);
  auto game = MakeBoxPlayerTextGame();
  std::string text;
  for (const std::string& line : BuildBoxTextLines(*game, fixture.Settings())) text += line + "\r\n";
  return text;
}

// The totals of sides 1 and 2 are worked out from the game inside this call, so a test has to
// finish its changes to the game first.
std::vector<std::string> SideBySide(const Game& game, const PlayerTextOptions& options = {}) {
  BySide<TeamTotals> totals;
  for (int side = 1; side <= 2; ++side) totals[side] = GameTeamTotals(game, side);
  FixedColumnText out;
  WriteBoxScorePlayerStats(out, game, totals, options);
  return out.Lines();
}

// The totals are passed in, not derived from the side. A caller that leaves them out hands the
// writer default TeamTotals, which the test of a side without passers relies on for its row of
// zeros.
std::vector<std::string> Listing(const PlaySide& side, StatsKindCode set, TeamTotals totals = {},
                                 const PlayerTextOptions& options = {}) {
  FixedColumnText out;
  WriteTeamPlayerStats(out, side, side.teamNumber, set, totals, options);
  return out.Lines();
}

// Takes the side's totals from the game's tables first, since Listing does not look them up.
// Changing a player's figures alone therefore leaves these totals as the tables have them.
std::vector<std::string> GameListing(const Game& game, int side, const PlayerTextOptions& options = {}) {
  TeamTotals totals;
  TakeGameTotals(game.tables, side, totals);
  return Listing(game.Side(side), StatsKindCode::CurrentGame, totals, options);
}

std::vector<std::string> SummaryLines(const Game& game, const PlayerTextOptions& options = {}) {
  FixedColumnText out;
  WriteGameSummaryLines(out, game, options);
  return out.Lines();
}

// The lines after the first line equal to `heading`, up to the next empty one.
std::vector<std::string> Block(const std::vector<std::string>& lines, std::string_view heading, int skip = 0) {
  // The heading is matched as a prefix, so column titles may follow it on the same line. `skip`
  // passes over that many earlier matches. A missing heading gives an empty list, so a caller that
  // indexes the result needs the heading to be there.
  auto at = lines.begin();
  for (int k = 0; k <= skip; ++k) {
    at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.starts_with(heading); });
    if (at == lines.end()) return {};
    // Steps off the match just found, or the next search would stop at the same line again.
    if (k < skip) ++at;
  }
  std::vector<std::string> block;
  // Only a line of length zero ends the block. A row made of blanks still belongs to it, which is
  // how the tests can check blank rows inside a section.
  for (++at; at != lines.end() && !at->empty(); ++at) block.push_back(*at);
  return block;
}

// No match gives an empty string, which the compact test uses as its sign that a section is
// absent.
std::string LineStartingWith(const std::vector<std::string>& lines, std::string_view start) {
  const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  return at == lines.end() ? std::string() : *at;
}

// `n` blanks, then the text.
std::string Blanks(std::size_t n, std::string_view then = {}) {
  // The parentheses select the count-and-character constructor; braces would be read as a list of
  // characters.
  std::string text(n, ' ');
  text.append(then);
  return text;
}

TEST(BoxScorePlayerText, BoxTextOfEachStyleMatchesGolden) {
  // EXPECT_NO_FATAL_FAILURE records a fatal failure inside the helper and carries on, so the
  // remaining layouts are still compared.
  EXPECT_NO_FATAL_FAILURE(test::ExpectMatchesGolden("BoxSideBySide.txt", BoxText("SIDEBYSIDE")));
  EXPECT_NO_FATAL_FAILURE(test::ExpectMatchesGolden("BoxExpanded.txt", BoxText("EXPANDED2")));
  EXPECT_NO_FATAL_FAILURE(test::ExpectMatchesGolden("BoxTraditional.txt", BoxText("TRADITIONA")));
  EXPECT_EQ(BoxText(""), BoxText("TRADITIONA"));
}

// 2 of 3 field goals and 3 of 3 extra points: the side-by-side kicking row
// has 2-3 in columns 16-18 and the 9 points in column 32; the statistics
// listing puts the points at the end of its wider row, column 78.
TEST(BoxScorePlayerText, KickerRowOfEachWriter) {
  auto game = MakeBoxPlayerTextGame();
  const std::string sideBySide = LineStartingWith(Block(SideBySide(*game), "Kicking"), "Tully");
  // substr throws when it starts past the end, so the length is settled first: the last piece read
  // below starts at offset 27 and is 6 long, which needs 33 characters.
  ASSERT_GE(sideBySide.size(), 33u);
  EXPECT_EQ(sideBySide.substr(13, 5), "  2-3");
  EXPECT_EQ(sideBySide.substr(18, 4), "  40");
  EXPECT_EQ(sideBySide.substr(22, 5), "  3-3");
  EXPECT_EQ(sideBySide.substr(27, 6), "    9 ");

  const std::string listing = LineStartingWith(Block(GameListing(*game, 1), "Kicking"), "Tully");
  EXPECT_EQ(listing.size(), 78u);
  // Six characters from offset 72 are columns 73 to 78, so the row ends with the points: 2 field
  // goals at 3 each plus 3 extra points make 9.
  EXPECT_EQ(listing.substr(72), "     9");
}

TEST(BoxScorePlayerText, NewspaperPassingEntry) {
  auto game = MakeBoxPlayerTextGame();
  // Completions come before attempts: 12 of 20 for 150 yards. The entry ends in two blanks, and
  // EntriesPerLine counts entries by that pair.
  EXPECT_EQ(Block(SummaryLines(*game), "Passing")[0], "vis Archer 12-20-150 1 Int 2 TD  ");
}

// --- Side by side -------------------------------------------------------------

TEST(BoxScorePlayerStats, RushingOrderTotalsAndClosingLine) {
  auto game = MakeBoxPlayerTextGame();
  // The visitor's half fills offsets 0 to 43 and the home half starts at 44, so each side can be
  // checked with a substr on the same rows.
  const std::vector<std::string> rushing = Block(SideBySide(*game), "Rushing");
  // Archer, Dunmore and Ealing in slot order with 5, 5 and 70 yards come out
  // Ealing, Dunmore, Archer; Garber's lateral of -3 yards without a carry is
  // listed.
  ASSERT_EQ(rushing.size(), 8u);
  for (const auto& [row, name] : {std::pair{0, "Ealing "}, {1, "Dunmore "}, {2, "Archer "}, {3, "Garber "}})
    EXPECT_TRUE(rushing[static_cast<std::size_t>(row)].starts_with(name)) << rushing[static_cast<std::size_t>(row)];
  EXPECT_EQ(rushing[3].substr(11, 7), "  0  -3");
  // The totals row follows the four listed rushers. Its yards include the lateral: 5 + 5 + 70 - 3
  // = 77, and 77 over 26 carries rounds to 3.0. The nine blanks fill the visitor's half up to 44
  // characters.
  EXPECT_EQ(rushing[4].substr(0, 44), Blanks(11, " 26  77  3.0  5  3 18  1").append(9, ' '));
  // The home side has more rows: the visitor's half of them is blank.
  EXPECT_EQ(rushing[6], Blanks(56, " 32  95  3.0  3  1 12  1"));
  // This row is blank but not empty, so Block keeps it and it counts among the eight.
  EXPECT_EQ(rushing[7], Blanks(44));

  // A quarterback only sacked is listed with no attempts and a 0.0 rating.
  EXPECT_EQ(Block(SideBySide(*game), "Passing")[1].substr(0, 44), "Bascom       0   0   0  0  0  0  1   0.0    ");
}

TEST(BoxScorePlayerStats, SideWithoutRushersHasItsTotalsInRowOne) {
  auto game = MakeBoxPlayerTextGame();
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    // Both sources are cleared: the players' lines so that nobody is listed, and the team's tables
    // so that the totals are zero too. Slots run from 1 to kMaxPlayerSlot inclusive.
    PlayerStatLine& s = game->Side(2).gameStats[p];
    s.rushingAttempts = s.rushingYards = s.longestRun = 0;
    s.rushingFirstDowns = s.runsOf10Plus = s.rushingTouchdowns = 0;
  }
  game->tables.TeamRushAttempts[2] = 0;
  game->tables.TeamRushYards[2] = 0;
  const std::vector<std::string> rushing = Block(SideBySide(*game), "Rushing");
  // With no names above them the totals move up beside the visitor's first rusher. Zero carries
  // give an average of 0.0 instead of a division by zero.
  EXPECT_EQ(rushing[0].substr(44), Blanks(12, "  0   0  0.0  0  0  0  0"));
}

TEST(BoxScorePlayerStats, FiguresLongerThanTheirFieldKeepTheirLastDigits) {
  auto game = MakeBoxPlayerTextGame();
  game->Side(1).gameStats[test::kArcher].passAttempts = 1234;
  game->Side(1).gameStats[test::kArcher].passingYards = 1234;
  const std::string archer = Block(SideBySide(*game), "Passing")[0];
  // Attempts have three columns, so 1234 is cut to 234. Completions and yards have four each: 12
  // is padded to the left, while 1234 just fits and leaves no blank between the two figures.
  EXPECT_EQ(archer.substr(11, 11), "234  121234");
}

TEST(BoxScorePlayerStats, CompactStopsAfterReceiving) {
  auto game = MakeBoxPlayerTextGame();
  const std::vector<std::string> lines = SideBySide(*game, {.compact = true});
  // The last line is the receiving totals row, where 150 yards on 12 catches give 12.5.
  EXPECT_TRUE(lines.back().starts_with(Blanks(11, " 12  2  18 150 12.5"))) << lines.back();
  EXPECT_EQ(LineStartingWith(lines, "Fumbles"), "");
  EXPECT_EQ(lines.front(), "");
  // The team report puts both names on the first line, which is empty without that option. The 16
  // characters of the visitor's name and 28 blanks bring the home name to offset 44, where its
  // half begins.
  EXPECT_EQ(SideBySide(*game, {.teamReport = true}).front(), "Visitors Roamers" + Blanks(28, "Homers"));
}

// --- Statistics listing of one side ----------------------------------------------

TEST(TeamPlayerStats, SideWithoutPassersHasAZeroTotalsLine) {
  auto game = MakeBoxPlayerTextGame();
  PlaySide& side = game->Side(2);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.gameStats[p] = {};
  side.teamNumber = 2;
  const std::vector<std::string> lines = Listing(side, StatsKindCode::CurrentGame);
  const std::vector<std::string> passing = Block(lines, "Passing");
  ASSERT_EQ(passing.size(), 1u);
  // Percentages and averages with nothing to divide by are printed as 0.0.
  EXPECT_EQ(passing[0], Blanks(12, "  0   0   0.0    0  0.0   0   0  0   0   0.0   0   0.0   0   0.0"));
  // No rushers and no receivers: both totals share the one row.
  EXPECT_EQ(Block(lines, "Rushing").size(), 1u);
  // Block returns an empty list for a missing heading and also for a heading with no rows under
  // it, so this holds in both cases.
  EXPECT_EQ(Block(lines, "Ints").size(), 0u);
}

TEST(TeamPlayerStats, SeasonTotalsTooLargeForTheirColumns) {
  PlaySide side = test::MakeFixtureSide(7);
  // 1000 needs four digits. The test expects blanks in place of the totals, not the cut-off digits
  // that the side-by-side rows show.
  side.team.Total(kPassAttempts) = 1000;
  side.team.Total(kRushingAttempts) = 1000;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.shortNames[p] = side.players[p].player.shortName;
  side.players[8].replaySeason.passAttempts = 4;
  side.players[8].replaySeason.rushingAttempts = 3;
  side.players[8].replaySeason.receptions = 2;
  const std::vector<std::string> lines = Listing(side, StatsKindCode::ReplaySeason, {}, {.teamReport = true});
  EXPECT_EQ(lines[0], "1985 Fixture City Testers");
  // The passing totals row is found by its content, exactly 12 blanks. The assertion on the next
  // line must pass before passing[1], the line after it, may be read.
  const auto passing = std::find(lines.begin(), lines.end(), Blanks(12));
  ASSERT_NE(passing, lines.end());
  EXPECT_TRUE(passing[1].starts_with("Rushing"));
  const std::vector<std::string> rushing = Block(lines, "Rushing");
  ASSERT_EQ(rushing.size(), 3u);
  // The rushing totals are left blank in the same way, and the receiving figures from offset 50
  // follow on the next row.
  EXPECT_EQ(rushing[1], Blanks(11));
  EXPECT_TRUE(rushing[2].starts_with(Blanks(50, "   2"))) << rushing[2];
}

TEST(TeamPlayerStats, TitleOfATeamNamedByItsSeason) {
  PlaySide side = test::MakeFixtureSide(7);
  side.team.city = "49ers";
  side.team.nickname = "49ers";
  // The title is the city alone, with one blank after it: neither the season's year nor the
  // nickname is added. It is the second line here, while the team report above has its title on
  // the first.
  EXPECT_EQ(Listing(side, StatsKindCode::RealSeason)[1], "49ers ");
}

TEST(TeamPlayerStats, GridsFillColumnsTopToBottom) {
  auto game = MakeBoxPlayerTextGame();
  PlaySide& side = game->Side(1);
  // Seven entries in four columns need two rows, so names go down before they go across: Archer
  // and Bascom share the first column and Garber is alone in the last.
  for (int p = 1; p <= 7; ++p) side.gameStats[p].fumbles = 1;
  const std::vector<std::string> fumbles = Block(GameListing(*game, 1), "Fumbles");
  ASSERT_EQ(fumbles.size(), 2u);
  // Entries 1, 3, 5 and 7 in row 1, names at columns 1, 15, 30 and 45,
  // figures at 10, 25, 40 and 55.
  EXPECT_EQ(fumbles[0], "Archer    1   Cole       1   Ealing     1   Garber     1");
  EXPECT_EQ(fumbles[1], "Bascom    1   Dunmore    1   Fenn       1");
}

TEST(TeamPlayerStats, CompactStopsAfterRushingAndReceiving) {
  auto game = MakeBoxPlayerTextGame();
  const std::vector<std::string> lines = GameListing(*game, 1, {.compact = true});
  // The 50 blanks are the rushing half of the row, which has nothing left to show beside the
  // receiving totals.
  EXPECT_EQ(lines.back(), Blanks(50, "  12  2   18  150 12.5  2   7 45  2"));
}

// --- Game summary lines --------------------------------------------------------

// Side 2 with `count` players of a figure set by `give`, in slot order with
// falling figures, so that every list keeps slot order.
template <class Give>
std::vector<std::string> HomeSummary(std::string_view heading, int count, Give give) {
  auto game = MakeBoxPlayerTextGame();
  PlaySide& side = game->Side(2);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.gameStats[p] = {};
  // Player 1 gets 29, player 2 gets 28 and so on, so a list sorted by the figure comes out in slot
  // order.
  for (int p = 1; p <= count; ++p) give(side.gameStats[p], 30 - p);
  const std::vector<std::string> lines = SummaryLines(*game);
  // The heading is compared as a whole line here, so trailing blanks such as those after "Sacks"
  // have to be given. It must exist, because the home line found after it is dereferenced.
  auto at = std::find(lines.begin(), lines.end(), heading);
  at = std::find_if(at, lines.end(), [](const std::string& l) { return l.starts_with("HOM"); });
  // The side's line, its continuations and any empty line it ends with; the
  // section's own empty line is left off.
  std::vector<std::string> home{*at};
  for (++at; at != lines.end() && (at->empty() || at->starts_with("    ")); ++at) home.push_back(*at);
  home.pop_back();
  return home;
}

// The number of entries on each line of a side's run-on line.
std::vector<int> EntriesPerLine(const std::vector<std::string>& lines) {
  std::vector<int> counts;
  for (const std::string& line : lines) {
    int n = 0;
    // Starts behind the four characters of the abbreviation or indent and counts the blank pairs
    // that end the entries. Moving on by two keeps one pair from being counted twice. An empty
    // line, or a bare "HOM ", gives 0.
    for (std::size_t at = line.find("  ", 4); at != std::string::npos; at = line.find("  ", at + 2)) ++n;
    counts.push_back(n);
  }
  return counts;
}

TEST(GameSummaryLines, Wrapping) {
  const auto rush = [](PlayerStatLine& s, int n) {
    s.rushingAttempts = 1;
    s.rushingYards = static_cast<std::int16_t>(n);
  };
  const auto pass = [](PlayerStatLine& s, int n) {
    s.passAttempts = static_cast<std::int16_t>(n);
    s.completions = static_cast<std::int16_t>(n);
    s.passingYards = static_cast<std::int16_t>(40 * n);
  };
  const auto fumble = [](PlayerStatLine& s, int) { s.fumbles = 1; };
  // Integer division turns 29 down to 25 into 2, so the five players tie and have to keep their
  // slot order.
  const auto intercept = [](PlayerStatLine& s, int n) { s.interceptions = static_cast<std::uint8_t>(n / 10); };
  struct Case {
    const char* heading;
    int count;
    std::function<void(PlayerStatLine&, int)> give;
    std::vector<int> perLine;  // 0: an empty line
  };
  // Rushing breaks after 5, 11 and 16 entries and passing after 3, but only when another entry
  // follows. Fumbles break right after the 7th and interceptions after the 5th, so a list of
  // exactly that length leaves an empty line, shown as 0.
  const Case cases[] = {
      {"Rushing", 5, rush, {5}},           {"Rushing", 6, rush, {5, 1}},
      {"Rushing", 17, rush, {5, 6, 5, 1}}, {"Passing", 3, pass, {3}},
      {"Passing", 4, pass, {3, 1}},        {"Fumbles", 7, fumble, {7, 0}},
      {"Fumbles", 8, fumble, {7, 1}},      {"Interceptions", 5, intercept, {5, 0}},
      {"Sacks   ", 0, fumble, {0}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = HomeSummary(c.heading, c.count, c.give);
    EXPECT_EQ(EntriesPerLine(lines), c.perLine) << c.heading << " " << c.count;
    for (std::size_t k = 1; k < lines.size(); ++k) {
      if (lines[k].empty()) continue;
      EXPECT_TRUE(lines[k].starts_with("    ") && lines[k][4] != ' ') << lines[k];
    }
  }
  EXPECT_EQ(HomeSummary("Sacks   ", 0, fumble), std::vector<std::string>{"HOM "});
}

TEST(GameSummaryLines, CompactEndsAfterPassing) {
  auto game = MakeBoxPlayerTextGame();
  const std::vector<std::string> lines = SummaryLines(*game, {.compact = true});
  const std::vector<std::string> full = SummaryLines(*game);
  // Keeps the subtraction below from wrapping round, since size() is unsigned. The last four lines
  // are the heading, one line for each side and the empty line that ends the section.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], "Passing");
  EXPECT_EQ(lines.back(), "");
  // Compact output has to be an exact beginning of the full output, so the option may only cut the
  // text short, not change a line before the cut.
  EXPECT_EQ(lines, std::vector<std::string>(full.begin(), full.begin() + static_cast<long>(lines.size())));
}

}  // namespace
}  // namespace fb
