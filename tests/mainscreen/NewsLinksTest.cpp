/*
 * Checks how stored box score text becomes lines and reports, and which player card a news entry
 * opens. BoxFile lays fixed-width records into a byte image and writes it to a temporary folder;
 * ReadBoxFileLines or one of the report functions then reads it back by folder and name. Most
 * record text carries its own record number, so a mismatch shows at once which record was skipped
 * or read by mistake. The first tests pin down the reader alone, with its summary, jumps, older
 * layout and odd names. The report tests build on those rules, and the player links need no file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainscreen/NewsLinks.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxFileReport.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using Lines = std::vector<std::string>;

// A box score file built record by record, as older and current layouts
// keep their text.
struct BoxFile {
  // A smaller size gives a file cut short, which the short-file and older-league tests use.
  explicit BoxFile(std::size_t size = kBoxScoreFileLength) : image(size) {}

  // Records count from 1: record 35 of a 100-byte layout starts at byte 34 * 100 = 3400. The last
  // write to a record wins, so special lines such as ENDBOX or GAME have to be placed after the
  // Numbered call that covers them.
  BoxFile& Record(int width, int n, std::string_view text) {
    image.Text(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(width), static_cast<std::size_t>(width),
               text);
    return *this;
  }
  // Records first..last, each reading "<prefix><n>".
  BoxFile& Numbered(int width, int first, int last, const std::string& prefix = "line ") {
    for (int n = first; n <= last; ++n) Record(width, n, prefix + std::to_string(n));
    return *this;
  }
  // The mark is one byte of the same image, so a record written over that position later would
  // replace it.
  BoxFile& MarkSummary() {
    image.Byte(kBoxSummaryAt, kSummaryMark);
    return *this;
  }
  // Replacing the file lets a loop write the same name for each case with no text left over from
  // the case before.
  void WriteTo(const std::filesystem::path& file) const { ReplaceFileAtomically(file, image.Bytes()); }

  // Open to the tests, which also set single bytes that are not record text, such as team numbers.
  test::ByteImage image;
};

// The counterpart of BoxFile::Numbered for expected results; the prefix must match the one
// written. A first above last gives an empty list.
Lines Numbered(int first, int last, const std::string& prefix = "line ") {
  Lines lines;
  for (int n = first; n <= last; ++n) lines.push_back(prefix + std::to_string(n));
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class NewsBoxLines : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

// With the mark set, reading covers records 1501 to 2000 and ends before the first one that starts
// with "game" in upper or lower case. A closing line at 1504 thus leaves 1501 to 1503, and one at
// 1501 leaves nothing.
TEST_F(NewsBoxLines, MarkedSummaryGivesTheStoredTextUpToItsClosingLine) {
  struct Case {
    const char* name;
    int closingRecord;  // 0: none
    const char* closing;
    Lines expected;
  };
  const Case cases[] = {
      {"no closing line: all 500", 0, "", Numbered(1501, 2000)},
      {"upper case", 1504, "GAME", Numbered(1501, 1503)},
      {"lower case, more text", 1511, "game summary", Numbered(1501, 1510)},
      {"first record", 1501, "Game", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxFile box;
    // The walk's records hold text too: a marked summary never reads them.
    box.MarkSummary().Numbered(100, 35, 60, "walk ").Numbered(100, 1501, 2000);
    if (c.closingRecord != 0) box.Record(100, c.closingRecord, c.closing);
    box.WriteTo(folder / "BOX3.BOX");
    EXPECT_EQ(ReadBoxFileLines(folder.Path(), "BOX3.BOX", true), c.expected);
  }
}

// An end line is dropped and moves the walk to a fixed record, but only if that lies ahead. In the
// current layout ENDBOX at 40 jumps to 160 and ENDFINEPRINT at 200 jumps to 380; ENDBOX at 170 is
// already past 160, so reading goes on at 171. In the older layout each stretch starts one record
// later.
TEST_F(NewsBoxLines, SectionEndsJumpAheadButNeverBack) {
  struct Case {
    const char* name;
    bool current;
    int endBox;
    int endFinePrint;
    Lines expected;
  };
  const Case cases[] = {
      {"box ends early", true, 40, 200, Joined({Numbered(35, 39), Numbered(160, 199), Numbered(380, 434)})},
      {"box ends late", true, 170, 390, Joined({Numbered(35, 169), Numbered(171, 389), Numbered(391, 434)})},
      {"older layout", false, 40, 200, Joined({Numbered(36, 39), Numbered(161, 199), Numbered(381, 440)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int width = c.current ? 100 : 80;
    BoxFile box;
    // Text runs on to record 450, so the expected ends at 434 and 440 come from the walk's own
    // limit and not from the file.
    box.Numbered(width, 1, 450).Record(width, c.endBox, "ENDBOX").Record(width, c.endFinePrint, "ENDFINEPRINT");
    box.WriteTo(folder / "Box9.box");
    EXPECT_EQ(ReadBoxFileLines(folder.Path(), "Box9.box", c.current), c.expected);
  }
}

TEST_F(NewsBoxLines, OlderLayoutReadsEightyCharacterRecordsAndIgnoresTheSummaryMark) {
  BoxFile box;
  const std::string wide = "a line that runs on past eighty characters of the older record, until it ends here";
  // Records 30 to 35 hold text too, which shows that this walk starts at 36. The long line has 82
  // characters, so its last two fall outside record 41, and "GAME OVER" in 42 ends the walk.
  box.MarkSummary().Numbered(80, 30, 40).Record(80, 41, wide).Record(80, 42, "GAME OVER");
  box.WriteTo(folder / "Box2.box");
  // The 81st character starts the next record.
  EXPECT_EQ(ReadBoxFileLines(folder.Path(), "Box2.box", false), Joined({Numbered(36, 40), {wide.substr(0, 80)}}));
}

TEST_F(NewsBoxLines, KeepsBlankRecordsAndStopsAtTheFirstGameLineOfTheWalk) {
  BoxFile box;
  // Record 50 ends the walk although more text follows the word; the line at 51 plays no part.
  box.Numbered(100, 35, 80).Record(100, 37, "").Record(100, 50, "game recap").Record(100, 51, "GAME");
  box.WriteTo(folder / "Box1.box");
  Lines expected = Numbered(35, 49);
  // Index 2 is record 37, as the walk starts at 35. The blank stays as an empty line, so the lines
  // after it keep their places.
  expected[2] = "";
  EXPECT_EQ(ReadBoxFileLines(folder.Path(), "Box1.box", true), expected);
}

TEST_F(NewsBoxLines, ShortMissingAndForeignFilesGiveWhatTheyHold) {
  // 37 whole records and half of the 38th: the half record is not a line.
  BoxFile short_(3750);
  short_.Numbered(100, 35, 37);
  short_.WriteTo(folder / "Short.box");
  EXPECT_EQ(ReadBoxFileLines(folder.Path(), "Short.box", true), Numbered(35, 37));

  EXPECT_TRUE(ReadBoxFileLines(folder.Path(), "Missing.box", true).empty());
  // A folder bearing a box file's name has to give no lines, just like a missing file, and not an
  // exception.
  std::filesystem::create_directory(folder / "Folder.box");
  EXPECT_TRUE(ReadBoxFileLines(folder.Path(), "Folder.box", true).empty());
}

TEST_F(NewsBoxLines, NameThatIsNotABareNameReadsNothing) {
  // One box lies above League and one inside it, so "../x" read from League and "League/b" read
  // from its parent would both find real text if the name were followed.
  const std::filesystem::path league = folder / "League";
  std::filesystem::create_directory(league);
  BoxFile box;
  box.Numbered(100, 35, 40);
  box.WriteTo(folder / "x");
  box.WriteTo(league / "b");
  // Shows that the box can be read by its plain name; without this the empty results below would
  // prove nothing.
  ASSERT_FALSE(ReadBoxFileLines(folder.Path(), "x", true).empty());
  for (const char* name : {"../x", "..", "a\\b", "League/b", "", "C:x"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ReadBoxFileLines(league, name, true).empty());
    EXPECT_TRUE(ReadBoxFileLines(folder.Path(), name, true).empty());
  }
}

// --- The reports ---------------------------------------------------------------

TEST_F(NewsBoxLines, ScheduleGameReportTakesItsLayoutFromTheFormatMark) {
  BoxFile current;
  current.Numbered(100, 35, 40).Record(100, 41, "Game");
  // The two sides' team numbers, as the box score keeps them.
  current.image.Byte(kBoxTeamLineAt + 5, 1).Byte(kBoxTeamLineAt + 100 + 5, 2);
  current.WriteTo(folder / "Box12.box");

  ScheduleGame game;
  game.BoxNumber = 12;
  game.ScheduleFormatMarker = kScheduleFormatMarker;
  // One prompt serves both reads, so the empty history checked at the end covers both.
  ScriptedPrompt prompt;
  auto report = ScheduleGameBoxReport(folder.Path(), game, prompt);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->kind, "BOXSCORE");
  EXPECT_EQ(report->lines, Numbered(35, 40));
  ASSERT_EQ(report->teams.size(), 2u);
  EXPECT_EQ(report->teams[0].teamNumber, 1);
  EXPECT_EQ(report->teams[1].teamNumber, 2);
  EXPECT_NE(report->box, nullptr);

  // A game of an older league: the 80-byte walk, and no marks to take.
  BoxFile older(440 * 80);
  // The file holds 440 records of 80 bytes, 35200 in all, just enough for the last record the
  // older walk reaches.
  older.Numbered(80, 36, 38, "older ").Record(80, 39, "GAME");
  older.WriteTo(folder / "Box12.box");
  // The box number stays the same, so only the marker tells the report which layout to read.
  game.ScheduleFormatMarker = 0;
  report = ScheduleGameBoxReport(folder.Path(), game, prompt);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->kind, "BOXSCORE");
  EXPECT_EQ(report->lines, Numbered(36, 38, "older "));
  EXPECT_TRUE(report->teams.empty());
  EXPECT_TRUE(prompt.History().empty());
}

TEST_F(NewsBoxLines, PlayoffReportReadsTheCurrentLayoutOfItsBoxNumber) {
  BoxFile box;
  // Lines from 1501 on come through the summary mark, which the older layout ignores, so the
  // result shows which layout was used. No team numbers are set, yet two team entries are still
  // expected.
  box.MarkSummary().Numbered(100, 1501, 1503).Record(100, 1504, "Game");
  box.WriteTo(folder / "BOX7.BOX");
  ScriptedPrompt prompt;
  const auto report = PlayoffBoxReport(folder.Path(), 7, prompt);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->lines, Numbered(1501, 1503));
  EXPECT_EQ(report->teams.size(), 2u);
}

TEST_F(NewsBoxLines, MissingBoxFileIsToldAndOpensNothing) {
  ScriptedPrompt prompt;
  ScheduleGame game;
  game.BoxNumber = 4;
  game.ScheduleFormatMarker = kScheduleFormatMarker;
  EXPECT_FALSE(ScheduleGameBoxReport(folder.Path(), game, prompt).has_value());
  EXPECT_FALSE(PlayoffBoxReport(folder.Path(), 5, prompt).has_value());
  // Each failed call must add just one message, in call order, and the two spell the file name
  // differently: "Box" for the schedule, "BOX" for the playoffs.
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_NE(prompt.History()[0].text.find("Box4.box"), std::string::npos);
  EXPECT_NE(prompt.History()[1].text.find("BOX5.box"), std::string::npos);
}

// --- Player links ----------------------------------------------------------------

TEST(NewsPlayerLink, OpensThePlayersOwnTeamOneTo192) {
  NewsTables tables;
  // Entries are numbered from 1, so entry 4 is tables.entries[3]. Each has team 5 in the entry
  // itself while the player's own team number varies; entry 4 expects 17, so the player's number
  // decides.
  const auto add = [&](int team, int slot) {
    NewsEntry& e = tables.entries.emplace_back();
    e.team = 5;
    e.slot = slot;
    e.player.teamNumber = static_cast<std::uint8_t>(team);
  };
  add(192, 3);  // entry 1
  add(0, 4);    // entry 2: an empty slot
  add(193, 5);  // entry 3
  add(17, 6);   // entry 4: traded away since the file was read

  struct Case {
    int entry;
    std::optional<PlayerCardTarget> expected;
  };
  // Team 192 is the last one accepted, while 0 and 193 are refused. Entries 0, 5 and -1 fall
  // outside the four in the table and must give no target.
  const Case cases[] = {
      {1, PlayerCardTarget{192, 3}},
      {2, std::nullopt},
      {3, std::nullopt},
      {4, PlayerCardTarget{17, 6}},
      {0, std::nullopt},
      {5, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto target = PlayerLinkTarget(tables, c.entry);
    // Stops the test before an absent expected value could be dereferenced below.
    ASSERT_EQ(target.has_value(), c.expected.has_value());
    if (target) {
      EXPECT_EQ(target->team, c.expected->team);
      EXPECT_EQ(target->slot, c.expected->slot);
    }
  }
}

}  // namespace
}  // namespace fb
