// The play-by-play, search and film sections of the box score view, on
// small texts laid out as the box score writer lays them out, and the
// search on a played game's box score.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxPlayByPlay.h"
#include "reports/boxview/BoxView.h"
#include "reports/boxview/PlayedBoxScore.h"
#include "support/TempFolder.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// Puts `text` at column `column` (from 1) of a 100-character line.
std::string& BoxPlayByPlayTestAt(std::string& line, int column, std::string_view text) {
  // Columns count from 1 and string positions from 0, hence the minus one. As many characters are
  // replaced as are put in, so the line keeps its length and the later columns stay put, provided
  // the text ends within the line.
  line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return line;
}

// The defaults describe a plain first down run by the visitors. A test changes just the fields it
// is about, and the fields are strings so that a kickoff can have no down and "KO" for its
// distance.
struct Play {
  std::string down = "1";
  std::string toGo = "10";
  std::string spot = "own20";
  std::string clock = "15:00";
  std::string team = "VIS";
  std::string result = "R-Dunmore 5";
  std::string formation = "I2";
  std::string offenseCall = "DIVE";
  std::string front = "43";
  std::string coverage = "Zn";
  std::string defenseCall = "BASIC";
  std::string score = "0-0";
};

// To go, spot and clock are set flush right, so their start depends on their length: "10" starts
// at 5 - 2 = 3 and "4" at column 4, both ending in column 4. Spot ends in column 10 and clock in
// column 16. The other fields start at a fixed column.
std::string PlayLine(const Play& p) {
  std::string line(100, ' ');
  BoxPlayByPlayTestAt(line, 1, p.down);
  BoxPlayByPlayTestAt(line, 5 - static_cast<int>(p.toGo.size()), p.toGo);
  BoxPlayByPlayTestAt(line, 11 - static_cast<int>(p.spot.size()), p.spot);
  BoxPlayByPlayTestAt(line, 17 - static_cast<int>(p.clock.size()), p.clock);
  BoxPlayByPlayTestAt(line, 18, p.team);
  BoxPlayByPlayTestAt(line, 22, p.result);
  BoxPlayByPlayTestAt(line, 43, p.formation);
  BoxPlayByPlayTestAt(line, 47, p.offenseCall);
  BoxPlayByPlayTestAt(line, 68, p.front);
  BoxPlayByPlayTestAt(line, 72, p.coverage);
  BoxPlayByPlayTestAt(line, 75, p.defenseCall);
  BoxPlayByPlayTestAt(line, 95, p.score);
  return line;
}

// Fills the numbered boxes and leaves the rest empty, which means no condition. Box 0 holds the
// offensive team, 1, 7 and 8 the three words, 3 to 6 the offensive call, front, coverage and
// defensive call, 13 the down, and 14 and 15 the smallest and largest distance to go.
BoxSearchTexts Boxes(std::initializer_list<std::pair<int, std::string>> set) {
  BoxSearchTexts boxes{};
  for (const auto& [n, text] : set) boxes[static_cast<std::size_t>(n)] = text;
  return boxes;
}

struct MatchCase {
  const char* name;
  Play play;
  BoxSearchTexts boxes;
  bool matches;
};

// A line matches only if every filled box does. Text is compared without regard to case, so "ZN"
// finds "Zn", and each call box looks only at its own columns: "dive" stands in the line, but not
// where the defensive call is. The kickoff's distance counts as 0, which is below a smallest of 1
// and within a largest of 5.
TEST(BoxPlayByPlay, SearchBoxesMatchTheirColumnsOfAPlayLine) {
  Play third;
  third.down = "3";
  third.toGo = "4";
  Play kickoff;
  kickoff.down = "";
  kickoff.toGo = "KO";
  kickoff.spot = "opp35";
  kickoff.result = "Cole kickoff 65 TB";
  Play words;
  words.result = "Archer to Hale 45";
  const std::vector<MatchCase> cases{
      {"empty boxes match every line", third, BoxSearchTexts{}, true},
      {"down 3 finds a third down", third, Boxes({{13, "3"}}), true},
      {"down 3 passes over a first down", Play{}, Boxes({{13, "3"}}), false},
      {"to go 3 to 5 takes 4", third, Boxes({{14, "3"}, {15, "5"}}), true},
      {"to go 3 to 5 leaves 10", Play{}, Boxes({{14, "3"}, {15, "5"}}), false},
      {"a kickoff counts 0 against the smallest to go", kickoff, Boxes({{14, "1"}}), false},
      {"a kickoff passes any largest to go", kickoff, Boxes({{15, "5"}}), true},
      {"a to-go box that is not a number matches nothing", third, Boxes({{14, "x"}}), false},
      {"offensive team in any case", third, Boxes({{0, "vis"}}), true},
      {"another offensive team", third, Boxes({{0, "HOM"}}), false},
      {"three words each found in the result columns", words, Boxes({{1, "archer"}, {7, "hale"}, {8, "45"}}), true},
      {"one of three words missing", words, Boxes({{1, "archer"}, {7, "cole"}, {8, "45"}}), false},
      {"offensive play call", Play{}, Boxes({{3, "dive"}}), true},
      {"defensive front", Play{}, Boxes({{4, "43"}}), true},
      {"coverage", Play{}, Boxes({{5, "ZN"}}), true},
      {"defensive play call", Play{}, Boxes({{6, "basic"}}), true},
      {"defensive play call is not the offensive one", Play{}, Boxes({{6, "dive"}}), false},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(BoxPlayLineMatches(PlayLine(c.play), c.boxes), c.matches) << c.name;
}

// Holds one line of each sort the listing must handle: a title before the first quarter, blank
// lines, two quarter headings, a kickoff, a first and a third down, a stray "x", and a play after
// the lineups that must never show.
std::vector<std::string> SmallText() {
  Play third;
  third.down = "3";
  third.toGo = "4";
  Play kickoff;
  kickoff.down = "";
  kickoff.toGo = "KO";
  kickoff.spot = "opp35";
  return {"Title line",    "",  "1st Quarter",      PlayLine(kickoff), PlayLine(Play{}), "", "2nd Quarter",
          PlayLine(third), "x", "Starting Lineups", PlayLine(third)};
}

BoxViewInput SmallInput() {
  BoxViewInput input;
  input.lines = SmallText();
  // One number for each line, matched by position: 7 is the kickoff, 8 the first down, 9 the third
  // down and 10 the play after the lineups. A test that inserts or removes a line must do the same
  // here, or plays link to the wrong film.
  input.linePlayNumbers = {0, 0, 0, 7, 8, 0, 0, 9, 0, 0, 10};
  input.sides[0] = {"Visitors", "VIS", 0x0000FF, 0x00FF00};
  input.sides[1] = {"Homers", "HOM", 0xFF0000, 0xFFFFFF};
  return input;
}

// A heading takes one cell and a play twelve, so the kickoff fills indexes 1 to 12, the first down
// 13 to 24, and the second heading is index 25.
TEST(BoxPlayByPlay, HeadingsAndPlayLinesBecomeCellsUpToTheLineups) {
  const BoxViewInput input = SmallInput();
  BoxRender box(input, 15000);
  BoxScorePlayByPlay(box);
  // Two headings and three plays of twelve cells; nothing after the lineups.
  ASSERT_EQ(box.BoxLabelCount, 2 + 3 * 12);
  const auto& cells = box.Cells();
  EXPECT_EQ(cells[0].caption, " 1st Quarter");
  EXPECT_EQ(cells[0].align, BoxAlign::Left);
  EXPECT_EQ(cells[0].backColor, kBoxBlack);
  // The kickoff: "KO" to go, an empty spot, its film play on every cell.
  EXPECT_EQ(cells[2].caption, "KO ");
  EXPECT_EQ(cells[3].caption, "");
  EXPECT_EQ(cells[5].caption, " VIS  ");
  EXPECT_EQ(cells[5].foreColor, 0x0000FF) << "the team cell takes its side's colours";
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(cells[static_cast<std::size_t>(c)].filmPlay, 7);
  // The first down play: down, to go, spot, clock, the score centred.
  EXPECT_EQ(cells[13].caption, "1 ");
  EXPECT_EQ(cells[14].caption, "10 ");
  EXPECT_EQ(cells[15].caption, "own20 ");
  EXPECT_EQ(cells[16].caption, "15:00 ");
  EXPECT_EQ(cells[22].caption, "Zn ");
  // The defensive call runs from column 75 up to the score at column 95 and keeps its padding
  // blanks. Its cell is compared whole, with those blanks.
  EXPECT_EQ(cells[23].caption, " BASIC               ");
  EXPECT_EQ(cells[24].caption, "0-0");
  EXPECT_EQ(cells[24].align, BoxAlign::Center);
  EXPECT_DOUBLE_EQ(cells[13].left, box.BoxMargin);
  EXPECT_DOUBLE_EQ(cells[14].left, cells[13].left + cells[13].width + box.BoxColumnGap);
  EXPECT_EQ(cells[24].filmPlay, 8);
  EXPECT_EQ(cells[25].caption, " 2nd Quarter");
}

TEST(BoxPlayByPlay, WithoutAFirstQuarterNothingIsPlaced) {
  BoxViewInput input = SmallInput();
  // Takes out "1st Quarter" and its play number together. The second quarter's heading and three
  // plays are still there, but only the first quarter's heading starts the listing.
  input.lines.erase(input.lines.begin() + 2);
  input.linePlayNumbers.erase(input.linePlayNumbers.begin() + 2);
  BoxRender box(input, 15000);
  BoxScorePlayByPlay(box);
  EXPECT_EQ(box.BoxLabelCount, 0);
}

// Both headings come first although the kickoff and first down between them are dropped, so the
// third down starts at index 2. The third down after the lineups would match too, but the listing
// has ended by then.
TEST(BoxPlayByPlay, SearchKeepsTheHeadingsAndOnlyTheMatchingPlays) {
  const BoxViewInput input = SmallInput();
  BoxRender box(input, 15000);
  const BoxSearchTexts down3 = Boxes({{13, "3"}});
  BoxScorePlayByPlay(box, &down3);
  ASSERT_EQ(box.BoxLabelCount, 2 + 12);
  EXPECT_EQ(box.Cells()[0].caption, " 1st Quarter");
  EXPECT_EQ(box.Cells()[1].caption, " 2nd Quarter");
  EXPECT_EQ(box.Cells()[2].caption, "3 ");
  EXPECT_EQ(box.Cells()[2].filmPlay, 9);
}

TEST(BoxPlayByPlay, DuringAGameTheListingEndsAtALineOfNeitherSide) {
  BoxViewInput input = SmallInput();
  input.gameInProgress = true;
  // The new line goes in just before "2nd Quarter". What remains is the first heading with the
  // kickoff and the first down, 1 + 2 * 12 = 25 cells; the second quarter is no longer reached.
  input.lines.insert(input.lines.begin() + 6, "Two Minute Warning");
  input.linePlayNumbers.insert(input.linePlayNumbers.begin() + 6, 0);
  BoxRender box(input, 15000);
  BoxScorePlayByPlay(box);
  EXPECT_EQ(box.BoxLabelCount, 1 + 2 * 12);
}

// Works out from the text alone what the search should show, then reads back what it did show, so
// the two counts come by separate ways.
TEST(BoxPlayByPlay, SearchOnAPlayedGameListsOnlyThirdDownsAndTheQuarters) {
  PlayedBoxScore played;
  const BoxViewInput input = MakeBoxViewInput(played.lines, played.summary.get(), played.teams, false);
  BoxRender box(input, 15000);
  const BoxSearchTexts down3 = Boxes({{13, "3"}});
  BoxScorePlayByPlay(box, &down3);

  // What the text holds: its quarter headings and its third-down plays.
  std::vector<std::string> headings;
  int thirdDowns = 0;
  bool inPlays = false;
  for (const std::string& line : input.lines) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed == "1st Quarter") inPlays = true;
    if (!inPlays) continue;
    if (trimmed == "Starting Lineups") break;
    // Length tells the lines apart: 5 to 19 characters make a heading, 20 or more a play, and
    // shorter ones are passed over. Column 1 of a play line is its down.
    if (trimmed.size() > 4 && trimmed.size() < 20) headings.push_back(" " + std::string(trimmed));
    if (trimmed.size() >= 20 && line[0] == '3') ++thirdDowns;
  }
  // Without these two checks a text with no quarters or no third downs would let the comparisons
  // at the end pass on empty lists.
  ASSERT_GE(headings.size(), 4u);
  ASSERT_GT(thirdDowns, 0);

  std::vector<std::string> shownHeadings;
  int shownPlays = 0;
  const auto& cells = box.Cells();
  // The loop has no step of its own because the entries differ in size: a heading moves on by one
  // cell and a play by twelve. A play of any other width would put the next look in the middle of
  // a row, and the "3 " check would fail.
  for (int n = 0; n < box.BoxLabelCount;) {
    const BoxCell& cell = cells[static_cast<std::size_t>(n)];
    if (cell.backColor == kBoxBlack && cell.align == BoxAlign::Left) {
      shownHeadings.push_back(cell.caption);
      ++n;
      continue;
    }
    EXPECT_EQ(cell.caption, "3 ") << "cell " << n + 1;
    EXPECT_GT(cell.filmPlay, 0) << "a play line links its film play";
    ++shownPlays;
    n += 12;
  }
  EXPECT_EQ(shownHeadings, headings);
  EXPECT_EQ(shownPlays, thirdDowns);
}

// The clock of 605 seconds must show as 10:05, and 0 yards to go as "inches". The line count is
// stored in one byte, so a play here can have at most 255 lines of narration.
FilmPlay MakeFilmPlay(int quarter, int down, std::vector<std::string> lines, int side = 1) {
  FilmPlay play;
  play.quarter = static_cast<std::uint8_t>(quarter);
  play.clockSeconds = 605;
  play.visitorScore = 7;
  play.homeScore = 3;
  play.down = static_cast<std::uint8_t>(down);
  play.yardsToGo = 0;
  play.possessionSide = static_cast<std::uint8_t>(side);
  play.lineCount = static_cast<std::uint8_t>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) play.lines.Set(i, lines[i]);
  return play;
}

TEST(BoxPlayByPlay, TheListingsKeepWithinTheirShareOfThePool) {
  // During a game the play-by-play stops at the first heading past 5000
  // cells; after it every line shows.
  BoxViewInput input = SmallInput();
  input.lines = {"1st Quarter"};
  // 420 plays take 5040 cells, and the first heading makes 5041. The plays run past 5000 without
  // being cut, and the stop comes when the second heading is reached.
  for (int n = 0; n < 420; ++n) input.lines.push_back(PlayLine(Play{}));
  input.lines.push_back("2nd Quarter");
  input.lines.push_back(PlayLine(Play{}));
  // The lines were replaced, so the play numbers have to be set anew to the same length.
  input.linePlayNumbers.assign(input.lines.size(), 0);
  input.gameInProgress = true;
  BoxRender during(input, 15000);
  BoxScorePlayByPlay(during);
  EXPECT_EQ(during.BoxLabelCount, 1 + 420 * 12);
  input.gameInProgress = false;
  BoxRender after(input, 15000);
  BoxScorePlayByPlay(after);
  EXPECT_EQ(after.BoxLabelCount, 1 + 420 * 12 + 1 + 12);

  // The film stops once more than 3000 cells are used.
  BoxFilm film;
  // Twenty lines of narration and three leading cells make 23 cells a play. The limit is looked at
  // between plays, so 130 plays with 2990 cells let one more begin, which ends at 3013; a play is
  // never cut in the middle.
  const std::vector<std::string> lines(20, "a line of narration");
  film.plays.assign(kMaxBoxFilmPlays, MakeFilmPlay(1, 1, lines));
  const BoxViewInput small = SmallInput();
  BoxRender filmed(small, 15000);
  DisplayBoxGameFilm(filmed, film, "");
  EXPECT_GT(filmed.BoxLabelCount, 3000);
  EXPECT_LE(filmed.BoxLabelCount, 3000 + 23);
}

// Each play takes three cells, for clock, score and down, and then one for each line of narration.
// With the timeout left out, the plays start at indexes 0, 4, 9 and 13.
TEST(BoxPlayByPlay, TheFilmListsOneColumnAQuarterWithOvertimeInTheFourth) {
  const BoxViewInput input = SmallInput();
  BoxFilm film;
  film.colors[0] = {1, 2, 3, 4};
  film.colors[1] = {5, 6, 7, 8};
  film.plays = {MakeFilmPlay(1, 1, {"Dunmore runs left"}), MakeFilmPlay(1, 0, {"Timeout"}),
                MakeFilmPlay(2, 3, {"Archer passes", "caught by Hale"}, 2), MakeFilmPlay(4, 2, {"Kneel"}),
                MakeFilmPlay(5, 1, {"Field goal"})};
  BoxRender box(input, 15000);
  DisplayBoxGameFilm(box, film, "");
  EXPECT_FALSE(box.notAvailable);
  std::set<double> columns;
  std::vector<std::string> narration;
  for (int n = 0; n < box.BoxLabelCount; ++n) {
    const BoxCell& cell = box.Cells()[static_cast<std::size_t>(n)];
    columns.insert(cell.left);
    // Among the film's cells only the narration is set flush left, which is how it is picked out
    // here.
    if (cell.align == BoxAlign::Left) narration.push_back(cell.caption);
    EXPECT_EQ(cell.filmPlay, 0);
  }
  // The play without a down is never listed; overtime stays in the fourth
  // quarter's column, so three columns start: quarters 1, 2 and 4.
  EXPECT_EQ(narration, (std::vector<std::string>{" Dunmore runs left", " Archer passes", " caught by Hale", " Kneel",
                                                 " Field goal"}));
  const auto& cells = box.Cells();
  EXPECT_EQ(cells[0].caption, " 1  10:05");
  EXPECT_EQ(cells[1].caption, "VIS 7 HOM 3");
  EXPECT_EQ(cells[2].caption, "1st-inches");
  EXPECT_EQ(cells[3].foreColor, 3) << "the visitor's third colour on its fourth";
  EXPECT_EQ(cells[3].backColor, 4);
  EXPECT_EQ(cells[7].foreColor, 5) << "the home team's first colour on its second";
  const std::set<double> firstCells{cells[0].left, cells[4].left, cells[9].left};
  EXPECT_EQ(firstCells.size(), 3u);
  // The last play belongs to quarter 5, yet it has to start at the same left edge as the play of
  // quarter 4.
  EXPECT_EQ(cells[13].left, cells[9].left) << "overtime continues the fourth column";

  // The word stands in the second line of one play. That play is listed whole, with its three
  // leading cells and both lines, and the others are dropped.
  BoxRender searched(input, 15000);
  DisplayBoxGameFilm(searched, film, "hale");
  ASSERT_EQ(searched.BoxLabelCount, 3 + 2);
  EXPECT_EQ(searched.Cells()[4].caption, " caught by Hale");
}

TEST(BoxPlayByPlay, TheFilmTellsWhyItShowsNothing) {
  BoxViewInput input = SmallInput();
  {
    BoxRender box(input, 15000);
    DisplayBoxGameFilm(box, BoxFilm{}, "");
    ASSERT_EQ(box.BoxLabelCount, 1);
    EXPECT_EQ(box.Cells()[0].caption, kBoxFilmMissingText);
    EXPECT_TRUE(box.notAvailable);
  }
  input.gameInProgress = true;
  BoxFilm film;
  // The film has a play this time, so the message can only come from the game still being in
  // progress.
  film.plays = {MakeFilmPlay(1, 1, {"Run"})};
  BoxRender box(input, 15000);
  DisplayBoxGameFilm(box, film, "");
  ASSERT_EQ(box.BoxLabelCount, 1);
  EXPECT_EQ(box.Cells()[0].caption, kBoxFilmDuringGameText);
}

// The name is asked for in capitals and with blanks at its end, and must still find the file. A
// name with a folder part or another extension gives no path at all.
TEST(BoxPlayByPlay, TheFilmIsReadOnlyByItsBareFlmNameAndAMissingOneIsEmpty) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes;
  for (int q = 1; q <= 2; ++q) {
    const auto record = EncodeRecord(MakeFilmPlay(q, 1, {"Play"}));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  // A last record cut short still counts.
  bytes.resize(bytes.size() - 100);
  ReplaceFileAtomically(folder.Path() / "04 Visitors @ Homers.flm", bytes);

  const BoxFilm film = ReadBoxFilm(folder.Path(), "04 VISITORS @ HOMERS.FLM  ", {0, 0});
  ASSERT_EQ(film.plays.size(), 2u);
  EXPECT_EQ(film.plays[1].quarter, 2);
  EXPECT_TRUE(ReadBoxFilm(folder.Path(), "missing.flm", {0, 0}).plays.empty());
  EXPECT_FALSE(fs::exists(folder.Path() / "missing.flm")) << "reading never creates the film";
  for (const char* name : {"../04 Visitors @ Homers.flm", "04 Visitors @ Homers.box", ""})
    EXPECT_FALSE(BoxFilmPath(folder.Path(), name).has_value()) << name;
}

// Cells are numbered from 1 here: cell 1 is the first heading and cell 4 belongs to the kickoff,
// film play 7.
TEST(BoxPlayByPlay, ACellAsksForTheFilmAtItsPlayOnlyAfterTheGame) {
  TempFolder folder;
  auto summary = std::make_shared<BoxSummary>();
  summary->filmFileName = "04 Visitors @ Homers.flm";
  BoxViewInput input = SmallInput();
  // The input keeps a pointer to the summary, so the summary has to outlive it. That is also why a
  // new film name set further down counts at once, without laying the page out again.
  input.summary = summary.get();
  BoxRender box(input, 15000);
  BoxScorePlayByPlay(box);
  const auto request = BoxFilmRequestForCell(box, 4, folder.Path(), false);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->play, 7);
  EXPECT_EQ(request->file, folder.Path() / "04 Visitors @ Homers.flm");
  EXPECT_FALSE(BoxFilmRequestForCell(box, 1, folder.Path(), false)) << "a heading has no play";
  EXPECT_FALSE(BoxFilmRequestForCell(box, 4, folder.Path(), true)) << "the game-over window is open";
  summary->filmFileName = "..\\secret.flm";
  EXPECT_FALSE(BoxFilmRequestForCell(box, 4, folder.Path(), false)) << "no bare film name";
  input.gameInProgress = true;
  // Puts the good name back, so that the refusal below can only come from the game in progress.
  summary->filmFileName = "04 Visitors @ Homers.flm";
  BoxRender during(input, 15000);
  BoxScorePlayByPlay(during);
  EXPECT_FALSE(BoxFilmRequestForCell(during, 4, folder.Path(), false));
}

}  // namespace
}  // namespace fb::test
