/*
 * Checks the box score file from both ends: games are turned into a byte image or a file, bytes
 * are compared at fixed offsets, and files are read back into other games. Most tests start from
 * MakeBoxScoreGame and change only what they are about. Building an image also writes into the
 * game, which gets its totals, film name and film index from it, so the order of building and
 * comparing matters. The reading tests damage a good image and expect either a refusal that leaves
 * the game as it was or counts held within their tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/RecordFile.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreTestGame.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::BoxScoreTestInputs;
using test::MakeBoxScoreGame;
using BoxScoreFileTestBytes = std::vector<std::uint8_t>;

// The twelve date bytes, summary offsets 5406 to 5417, are left out when two writes are compared
// byte for byte.
constexpr std::size_t kDateAt = kBoxSummaryAt + 5406;
constexpr std::size_t kDateWidth = 12;

// The game is taken by non-const reference because building the image stores results in it, such
// as the net offence and the film file name.
BoxScoreFileTestBytes ImageOf(Game& game, const BoxScoreInputs& inputs = BoxScoreTestInputs()) {
  return BuildBoxScoreImage(game, inputs);
}

// Tests the half-open range from..to, so an empty range passes. Both ends must lie within the
// image, since they are turned into iterators unchecked.
bool AllZero(const BoxScoreFileTestBytes& image, std::size_t from, std::size_t to) {
  return std::all_of(image.begin() + static_cast<std::ptrdiff_t>(from), image.begin() + static_cast<std::ptrdiff_t>(to),
                     [](std::uint8_t b) { return b == 0; });
}

// Reads one text line without its padding, so a zeroed line comes back empty. The offset is not
// checked against the size of the image.
std::string LineOf(const BoxScoreFileTestBytes& image, std::size_t at) {
  return LoadText(image.data() + at, kBoxTextLineWidth);
}

TEST(BoxScoreWrite, FileIsTheWholeImageWithItsMarksAndUnwrittenRegionsZero) {
  test::TempFolder folder;
  auto game = MakeBoxScoreGame();
  WriteBoxScoreFile(folder.Path(), BoxScoreFileName(7), *game, BoxScoreTestInputs());
  // The name is spelled out here although the write used BoxScoreFileName(7), so the naming rule
  // is checked along with the content.
  const auto bytes = ReadWholeFile(folder / "BOX7.BOX", test::kAnyTestFileLength);
  ASSERT_TRUE(bytes);
  const BoxScoreFileTestBytes& image = *bytes;
  ASSERT_EQ(image.size(), kBoxScoreFileLength);
  EXPECT_EQ(image[140000], 99);
  EXPECT_EQ(image[399], 1);
  for (const std::size_t mark : {145418, 146739, 148896}) EXPECT_EQ(image[mark], 99) << mark;
  // Pairs of first byte and end, the end not included. A start with "+ 3 * 100" skips the three
  // 100-byte records the fixture fills, so the run that begins at 150000 must be zero from 150300
  // on.
  const std::vector<std::pair<std::size_t, std::size_t>> unwritten = {{3400, 42000},
                                                                      {59000, 75000},
                                                                      {81000, 85000},
                                                                      {85000 + 2 * 100, 90000},
                                                                      {90000, 100000},
                                                                      {137500, 140000},
                                                                      {149403, 150000},
                                                                      {150000 + 3 * 100, 200000},
                                                                      {200000 + 3 * 100, 225000}};
  for (const auto& [from, to] : unwritten) EXPECT_TRUE(AllZero(image, from, to)) << from << ".." << to;
}

TEST(BoxScoreWrite, HeaderHoldsTheGameAsFinishedAndTheRegionsHoldTheirTables) {
  auto game = MakeBoxScoreGame();
  const BoxScoreFileTestBytes image = ImageOf(*game);
  EXPECT_EQ(LoadText(image.data(), 20), "VIS 21 HOM 17");
  // The header is made of 100-byte records: the visitor's starts at 100, the home team's at 200
  // and the game situation at 300. The offsets used by the later tests are sums on these bases.
  const BoxTeamLine visitor = DecodeRecord<BoxTeamLine>(std::span(image).subspan(100, 100));
  EXPECT_EQ(visitor.teamNetOffense, 120 + 200 - 15);
  EXPECT_EQ(visitor.fourthDownConversions, 2) << "lowered to the attempts before the header is written";
  EXPECT_EQ(visitor.timeOfPossession, 1800) << "halves go to the even neighbour";
  EXPECT_EQ(visitor.sideTeamNumber, 12);
  // The totals are also stored in the game, not only in the image: 120 + 200 - 15 = 305 must be
  // found in both.
  EXPECT_EQ(game->tables.TeamNetOffense[1], 305);
  EXPECT_EQ(game->tables.FourthDownConversions[1], 2);

  EXPECT_EQ(LineOf(image, kBoxScoringLinesAt), "") << "line 1 is never a score";
  // Scoring lines are stored from element 0, so element 2 stands at + 200. Drive grid rows count
  // from 1, so row 3 also stands at + 2 * 100, with its result text at byte 17 of the row.
  EXPECT_EQ(LineOf(image, kBoxScoringLinesAt + 200), "2nd HOM FG 40");
  EXPECT_EQ(LineOf(image, kBoxDriveChartAt), "VIS 80 yards TD");
  EXPECT_EQ(LoadText(image.data() + kBoxDriveGridAt + 2 * 100 + 17, 25), "Play 3");
  EXPECT_EQ(ReadBoxTextLines(image), (std::vector<std::string>{"Visitors 21 at Homers 17", ""}));
  EXPECT_EQ(image[kBoxPlayerGameRecordsAt + 22], 18) << "slot 1 played: completions of the first pass kind";
  // Player records are 250 bytes, so slot 2 fills bytes 250 to 499 of the region, and it stays
  // zero as a whole.
  EXPECT_TRUE(AllZero(image, kBoxPlayerGameRecordsAt + 250, kBoxPlayerGameRecordsAt + 2 * 250))
      << "slot 2 did not play";
  EXPECT_EQ(image[kBoxTeamMiscAt + 748 + 1], 3) << "plays out of slot 1";
  EXPECT_EQ(LoadText(image.data() + kBoxPlayerStatsAt + 99, 1), "q") << "the game injury status rides the stat line";
  EXPECT_EQ(image[kBoxCallLogsAt + 9], 10);
  EXPECT_EQ(LoadText(image.data() + kBoxSummaryAt + 4459, 40), "04 Visitors @ Homers.flm");
  EXPECT_EQ(game->tables.FilmFileName, "04 Visitors @ Homers.flm");
}

// Writes a game, reads the file into a different one and writes that again. Anything the reader
// drops or the writer changes shows as a differing byte.
TEST(BoxScoreWrite, WriteReadWriteGivesTheSameBytesExceptTheDate) {
  test::TempFolder folder;
  auto game = MakeBoxScoreGame();
  BoxScoreInputs inputs = BoxScoreTestInputs();
  inputs.dateText.clear();
  WriteBoxScoreFile(folder.Path(), "TempBoxFile", *game, inputs);
  const auto first = ReadWholeFile(folder / "TempBoxFile", test::kAnyTestFileLength);

  auto fresh = test::MakeFixtureGame();
  // The second game is given the first one's teams before the read, so that whatever the image
  // takes from them is the same in both writes.
  fresh->Side(1).team = game->Side(1).team;
  fresh->Side(2).team = game->Side(2).team;
  fresh->modes.ResumingGame = true;
  // Leftovers are planted in slot 2, which has no record in the file. The read must clear them; if
  // it only filled the slots that played, these figures would survive into the second image.
  fresh->Side(1).gameLineStats[2].kindIntegerTables[0][3] = 9;
  fresh->Side(1).gamePlayKindStats[2].byteTables[3][0] = 4;
  // A drive line its last play left owed is the used game's, not the file's.
  fresh->tables.DriveLineOwed = 1;
  ScriptedPrompt prompt;
  ASSERT_TRUE(ReadBoxScoreFile(folder.Path(), "TempBoxFile", *fresh, prompt));
  // A good file is read without a word to the user; prompts are for refusals.
  EXPECT_TRUE(prompt.History().empty());
  EXPECT_EQ(fresh->situation.Score[2], 17);
  EXPECT_EQ(fresh->tables.ScoringSummaryLines[2], "2nd HOM FG 40");
  EXPECT_EQ(fresh->log.DriveGridRows[3].Column(DriveGridColumn::ResultText), "Play 3" + std::string(19, ' '));
  EXPECT_EQ(fresh->Side(1).gameLineStats[1].kindIntegerTables[1][0], 18);
  EXPECT_EQ(fresh->Side(1).players[1].depth.injuryStatus, "q");
  EXPECT_EQ(fresh->Side(1).playsOut[1], 3);
  EXPECT_EQ(fresh->tables.FilmFileName, "04 Visitors @ Homers.flm");
  EXPECT_EQ(fresh->tables.CurrentWeek, 5);
  EXPECT_EQ(fresh->Side(1).gameLineStats[2].kindIntegerTables[0][3], 0) << "slot 2 did not play in the file's game";
  EXPECT_EQ(fresh->Side(1).gamePlayKindStats[2].byteTables[3][0], 0);

  WriteBoxScoreFile(folder.Path(), "TempBoxFile", *fresh, inputs);
  auto second = ReadWholeFile(folder / "TempBoxFile", test::kAnyTestFileLength);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->size(), second->size());
  for (std::size_t i = 0; i < first->size(); ++i) {
    // The loop asserts rather than expects, so it stops at the first differing byte and names its
    // offset, instead of reporting a failure for each one in a file of more than 200,000 bytes.
    if (i >= kDateAt && i < kDateAt + kDateWidth) continue;
    ASSERT_EQ((*first)[i], (*second)[i]) << "byte " << i;
  }
}

// The team's plays not yet settled into the men's blocks are written as if
// they were, and a file read into a game stands for all of its plays so far.
TEST(BoxScoreWrite, TeamPlaysNotYetSettledAreWrittenAndReadAsSettledOnes) {
  // The figures mirror each other because one side's offensive plays are the other's defensive
  // plays: 7 and 3 against 3 and 7.
  const auto withUnsettled = [](Game& g) {
    g.Side(1).unsettledOffensivePlays = 7;
    g.Side(1).unsettledDefensivePlays = 3;
    g.Side(2).unsettledOffensivePlays = 3;
    g.Side(2).unsettledDefensivePlays = 7;
  };
  auto unsettled = MakeBoxScoreGame();
  withUnsettled(*unsettled);
  auto settled = MakeBoxScoreGame();
  withUnsettled(*settled);
  for (int s = 1; s <= 2; ++s) SettleTeamPlays(settled->Side(s));
  // Guards the comparison that follows: if settling had credited nobody, two equal images would
  // prove nothing.
  ASSERT_EQ(settled->Side(1).players[1].depth.teamOffensivePlays[kGameElement], 7);
  EXPECT_EQ(ImageOf(*unsettled), ImageOf(*settled));

  // Read over a game with plays of its own not yet settled, the file's
  // figures stand, as they do read over one without.
  test::TempFolder folder;
  WriteBoxScoreFile(folder.Path(), "TempBoxFile", *unsettled, BoxScoreTestInputs());
  ScriptedPrompt prompt;
  // This game holds pending plays of its own when the file is read over it. They must be dropped:
  // if the 7 pending plays were still added to the 7 from the file, slot 1 could come out at 14.
  auto over = test::MakeFixtureGame();
  over->modes.ResumingGame = true;
  withUnsettled(*over);
  ASSERT_TRUE(ReadBoxScoreFile(folder.Path(), "TempBoxFile", *over, prompt));
  auto plain = test::MakeFixtureGame();
  plain->modes.ResumingGame = true;
  ASSERT_TRUE(ReadBoxScoreFile(folder.Path(), "TempBoxFile", *plain, prompt));
  EXPECT_EQ(TeamOffensivePlaysInGame(over->Side(1), 1), 7);
  // Both games read the same file and differ beforehand only in the pending plays, so any slot
  // that disagrees shows a count that outlived the read.
  for (int s = 1; s <= 2; ++s)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      EXPECT_EQ(TeamOffensivePlaysInGame(over->Side(s), slot), TeamOffensivePlaysInGame(plain->Side(s), slot))
          << s << '/' << slot;
      EXPECT_EQ(TeamDefensivePlaysInGame(over->Side(s), slot), TeamDefensivePlaysInGame(plain->Side(s), slot))
          << s << '/' << slot;
    }
}

TEST(BoxScoreWrite, AnImportedGameKeepsTheTeamMiscImagesOfItsFile) {
  auto game = MakeBoxScoreGame();
  BoxScoreInputs inputs = BoxScoreTestInputs();
  // The imported images are optional, and emplace makes them present. Element 1 is the second
  // side, whose record starts 1000 bytes into the region, and the logo name stands 16 bytes into
  // that record.
  inputs.importedTeamMisc.emplace();
  (*inputs.importedTeamMisc)[1].logoFileName = "imported.jpg";
  const BoxScoreFileTestBytes image = ImageOf(*game, inputs);
  EXPECT_EQ(LoadText(image.data() + kBoxTeamMiscAt + 1000 + 16, 40), "imported.jpg");
  EXPECT_EQ(image[kBoxTeamMiscAt + 748 + 1], 3) << "the plays out are still the game's";
}

TEST(BoxScoreWrite, ReusedFileKeepsNoLinesOfAnOlderLongerText) {
  test::TempFolder folder;
  auto game = MakeBoxScoreGame();
  BoxScoreInputs inputs = BoxScoreTestInputs();
  inputs.boxText.assign(300, "old line");
  WriteBoxScoreFile(folder.Path(), "TempBoxFile", *game, inputs);
  WriteBoxScoreFile(folder.Path(), "TempBoxFile", *game, BoxScoreTestInputs());
  const auto image = ReadWholeFile(folder / "TempBoxFile", test::kAnyTestFileLength);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), kBoxScoreFileLength);
  EXPECT_TRUE(AllZero(*image, kBoxTextAt + 3 * 100, kBoxDriveGridAt));
}

TEST(BoxScoreWrite, FiguresTooLargeForTheirFieldsAreStoredAtTheLimit) {
  // One figure outside the range of its field. Byte fields hold 0 to 255 and integer fields -32768
  // to 32767; the nearest limit is expected, not a wrapped value, so 300 gives 255 and -1 gives 0.
  struct Case {
    const char* what;
    void (*set)(Game&);
    std::size_t at;
    int expected;
    // Chooses how the stored figure is read back: through LoadInteger when true, as the single
    // byte at the offset otherwise.
    bool integer;
  };
  const Case cases[] = {
      {"byte tally", [](Game& g) { g.tables.TeamRushAttempts[1] = 300; }, 100 + 9, 255, false},
      {"penalty yards", [](Game& g) { g.tables.PenaltyYardsBySide[2] = 400; }, 200 + 28, 255, false},
      {"negative timeouts", [](Game& g) { g.situation.TimeoutsLeft[1] = -1; }, 100 + 3, 0, false},
      {"negative ball spot", [](Game& g) { g.situation.BallSpot = -2; }, 300 + 21, 0, false},
      {"integer tally", [](Game& g) { g.tables.TeamPassYards[1] = 40000; }, 100 + 15, 32767, true},
      {"negative integer", [](Game& g) { g.tables.TeamRushYards[2] = -40000; }, 200 + 10, -32768, true},
      {"drive grid rows", [](Game& g) { g.situation.DriveGridRowCount = 300; }, 300 + 91, 255, false},
  };
  for (const Case& c : cases) {
    // A new folder and a new game for each case keep one oversized figure from reaching the next.
    test::TempFolder folder;
    auto game = MakeBoxScoreGame();
    c.set(*game);
    ASSERT_NO_THROW(WriteBoxScoreFile(folder.Path(), "BOX1.BOX", *game, BoxScoreTestInputs())) << c.what;
    const auto image = ReadWholeFile(folder / "BOX1.BOX", test::kAnyTestFileLength);
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->size(), kBoxScoreFileLength) << c.what;
    const int stored = c.integer ? LoadInteger(image->data() + c.at) : (*image)[c.at];
    EXPECT_EQ(stored, c.expected) << c.what;
  }
}

TEST(BoxScoreWrite, LongListsKeepWhatTheFileHasRoomFor) {
  auto game = MakeBoxScoreGame();
  PerGameTables& t = game->tables;
  t.ScoringSummaryLines.assign(35, "");
  // Element n - 1 gets "score n", so the name of a line shows its place. The 30th is element 29
  // and stands at 29 * 100 in the image.
  for (int n = 1; n <= 35; ++n) t.ScoringSummaryLines[static_cast<std::size_t>(n - 1)] = "score " + std::to_string(n);
  t.ScoringSummaryCount = 35;
  t.InjuryHistoryLines.assign(31, "hurt");
  const BoxScoreFileTestBytes image = ImageOf(*game);
  EXPECT_EQ(image[300 + 7], 30);
  EXPECT_EQ(LineOf(image, kBoxScoringLinesAt + 29 * 100), "score 30");
  // The count byte alone would not show a spill, so the place just after the 30th line is checked
  // as well.
  EXPECT_TRUE(AllZero(image, kBoxScoringLinesAt + 30 * 100, kBoxScoringLinesAt + 31 * 100));
  EXPECT_EQ(t.ScoringSummaryLines.size(), 35u) << "the game keeps every line";
  EXPECT_EQ(image[kBoxSummaryAt + 6795], 30);
  // Thirty lines of 70 bytes from 6796 end at 8896, where the last summary mark stands. A 31st
  // line would overwrite the mark and make the file unreadable.
  EXPECT_EQ(LoadText(image.data() + kBoxSummaryAt + 6796 + 29 * 70, 70), "hurt");
}

// The summary is written over a fresh record's zeros without holding each
// text against them: its bytes are those the record's own encoding of the
// same fields gives over zeros, an empty text left as zeros, a short one
// padded with blanks and a long one cut at its width.
TEST(BoxScoreWrite, SummaryTextsAreTheBytesTheRecordEncodesOverZeros) {
  auto game = MakeBoxScoreGame();
  PerGameTables& t = game->tables;
  // Four kinds of text in one list: shorter than the field, empty, 46 characters for a width of
  // 40, and one that ends in a blank. The blank is lost in the padding, so it does not come back
  // when decoded.
  t.InjuryNotes[1] = {"Archer, knee (2 games)", "", std::string(45, 'k') + "!", "trailing blank "};
  t.HighlightCount = 3;
  t.HighlightPlays = {{"Archer 60 yard pass to Hale", 44}, {"", 45}, {std::string(55, 'h'), 46}};
  t.StartingLineupNames[0][2][3] = std::string(30, 's');
  t.InjuryHistoryLines = {"hurt", ""};
  BoxScoreInputs inputs = BoxScoreTestInputs();
  inputs.internetHost = true;
  inputs.hostSide = 2;
  inputs.versionText = "Version: " + std::string(40, 'v');
  const BoxScoreFileTestBytes image = ImageOf(*game, inputs);
  const auto summary = std::span(image).subspan(kBoxSummaryAt, BoxSummary::kLength);

  BoxSummary decoded = DecodeRecord<BoxSummary>(summary);
  // Without this the record would still carry the bytes it was decoded from, and encoding it could
  // repeat them instead of showing what the fields give by themselves.
  decoded.stored.fill(0);
  const auto encoded = EncodeRecord(decoded);
  EXPECT_TRUE(std::equal(encoded.begin(), encoded.end(), summary.begin()));
  EXPECT_EQ(decoded.injuryReportLines[2], std::string(40, 'k')) << "cut at its width";
  EXPECT_EQ(decoded.injuryReportLines[3], "trailing blank");
  // Injury lines are 40 bytes each from offset 3, so the empty second one fills bytes 43 to 82,
  // and byte 42 is the last of the first line.
  EXPECT_TRUE(AllZero(image, kBoxSummaryAt + 3 + 40, kBoxSummaryAt + 3 + 80)) << "an empty line stays zeros";
  EXPECT_EQ(image[kBoxSummaryAt + 3 + 40 - 1], ' ') << "a short line is padded with blanks";
  EXPECT_EQ(decoded.hostTeamName, "Homers");
  // The field is 40 wide: nine characters of "Version: " leave room for 31 of the 40 letters.
  EXPECT_EQ(decoded.versionText, "Version: " + std::string(31, 'v'));
  EXPECT_EQ(decoded.offenseStarters[2 * 2 + 1], std::string(30, 's'));
}

TEST(BoxScoreWrite, DriveGridKeepsTheRowsBothTheCountAndTheLogHold) {
  // Expected rows are the smaller of the count and the log's entries less entry 0, and never below
  // zero. A count of 5 with 4 entries gives 3, and an empty log gives 0 rather than a wrapped
  // size.
  struct Case {
    int count;
    std::size_t logEntries;  // entry 0 included
    std::size_t written;
  };
  for (const Case& c : {Case{3, 4, 3}, Case{5, 4, 3}, Case{2, 4, 2}, Case{0, 4, 0}, Case{-1, 4, 0}, Case{3, 1, 0},
                        Case{3, 0, 0}}) {
    auto game = MakeBoxScoreGame();
    std::vector<DriveGridRow>& rows = game->log.DriveGridRows;
    rows.assign(c.logEntries, DriveGridRow{});
    for (std::size_t r = 0; r < rows.size(); ++r)
      rows[r].SetColumn(DriveGridColumn::ResultText, "Row " + std::to_string(r));
    game->situation.DriveGridRowCount = c.count;
    const BoxScoreFileTestBytes image = ImageOf(*game);
    // Six rows are looked at although no case writes more than three, so rows written past the end
    // would be seen too.
    for (std::size_t r = 1; r <= 6; ++r) {
      const std::size_t at = kBoxDriveGridAt + (r - 1) * BoxDriveGridRow::kLength;
      if (r <= c.written) {
        // The raw bytes of the row are compared, blanks included, because reading it as text would
        // hide a difference in the padding.
        EXPECT_EQ(std::string(image.begin() + static_cast<std::ptrdiff_t>(at),
                              image.begin() + static_cast<std::ptrdiff_t>(at + BoxDriveGridRow::kLength)),
                  rows[r].Text())
            << c.count << " rows of " << c.logEntries << ", row " << r;
      } else {
        EXPECT_TRUE(AllZero(image, at, at + BoxDriveGridRow::kLength))
            << c.count << " rows of " << c.logEntries << ", row " << r;
      }
    }
  }
}

TEST(BoxText, OnlyALineThatIsGameClosesTheText) {
  // The whole line has to be the word once outer blanks and letter case are ignored; a line that
  // merely begins with it is ordinary text. The fixture text below also shows that lines after the
  // closing one are not returned.
  for (const char* end : {"Game", "GAME", "  game  "}) EXPECT_TRUE(IsBoxTextEnd(end)) << end;
  for (const char* line : {"Gamecocks 21  Tigers 14", "Game Notes", "Games", ""})
    EXPECT_FALSE(IsBoxTextEnd(line)) << line;

  auto game = MakeBoxScoreGame();
  BoxScoreInputs inputs = BoxScoreTestInputs();
  inputs.boxText = {"Gamecocks 21 at Homers 17", "GAME BALL: Archer", " Game ", "Starting Lineups"};
  EXPECT_EQ(ReadBoxTextLines(ImageOf(*game, inputs)),
            (std::vector<std::string>{"Gamecocks 21 at Homers 17", "GAME BALL: Archer"}));
}

TEST(BoxText, LongTextsDropTheLineupsThenKeepTheClosingLineAsLine450) {
  // The fitted lines are views into the caller's strings, so the text must outlive them and must
  // not change while they are in use. The insert further down ends the first result, which is
  // replaced before it is read again.
  const auto fit = [](const std::vector<std::string>& text) {
    std::vector<std::string_view> lines(text.begin(), text.end());
    FitBoxText(lines);
    return lines;
  };
  std::vector<std::string> text;
  for (int n = 1; n <= 440; ++n) text.push_back("play " + std::to_string(n));
  text.push_back("Game");
  for (int n = 1; n <= 25; ++n) text.push_back("lineup " + std::to_string(n));
  auto fitted = fit(text);
  // The 466 lines are too many, and dropping the 25 after "Game" leaves 440 + 1 = 441, which fits
  // without further cuts.
  ASSERT_EQ(fitted.size(), 441u);
  EXPECT_EQ(fitted.back(), "Game");

  text.insert(text.begin(), 20, "header");
  fitted = fit(text);
  ASSERT_EQ(fitted.size(), 450u);
  // With 20 header lines there are still 461 up to the closing one. The first 449 stay, the last
  // of them being play 429 (449 - 20), and "Game" takes the 450th place.
  EXPECT_EQ(fitted[448], "play 429");
  EXPECT_EQ(fitted[449], "Game");

  std::vector<std::string> running;
  for (int n = 1; n <= 460; ++n) running.push_back("line " + std::to_string(n));
  fitted = fit(running);
  ASSERT_EQ(fitted.size(), 450u);
  EXPECT_EQ(fitted.back(), "line 460");
}

TEST(BoxText, LinesReachingColumn110NameTheirFilmPlay) {
  auto game = MakeBoxScoreGame();
  BoxScoreInputs inputs = BoxScoreTestInputs();
  std::string numbered(109, '-');
  numbered += " 42";
  inputs.boxText = {"header", numbered, "Game"};
  const BoxScoreFileTestBytes image = ImageOf(*game, inputs);
  // The film table has one byte for each text line, indexed by the line number counted from 1; the
  // long line is the second, so its film play stands at 4499 + 2.
  EXPECT_EQ(image[kBoxSummaryAt + 4499 + 2], 42);
  EXPECT_EQ(image[kBoxSummaryAt + 4499 + 1], 0);
  EXPECT_EQ(game->tables.BoxTextFilmIndex[2], 42);
  // Both characters of a line break are removed and an empty line in the middle is kept, but the
  // break after the last line does not add one.
  EXPECT_EQ(SplitBoxText("a\r\nb\r\n\r\nGame\r\n"), (std::vector<std::string>{"a", "b", "", "Game"}));
}

// The film play is the last three characters of the line without its
// blanks, when that reaches past column 109 and they read as a number.
TEST(BoxText, AFilmPlayIsReadOnlyFromALongLineEndingInANumber) {
  // With 107 characters in the body, "  7" ends at column 110 and just counts. Three leading
  // blanks with body and " 7" make 112 characters but only 109 without the blanks, so that line
  // names no film play.
  const std::string body(107, '-');
  const struct {
    std::string line;
    int film;
  } cases[] = {
      {body + "  7", 7},
      {body + "  7" + std::string(60, ' '), 7},
      // Leading blanks do not reach the column.
      {"  " + std::string(106, '-') + "  7", 0},
      {"   " + body + " 7", 0},
      {"  " + body + "   7", 7},
      {body + "-12", 0},  // a negative play is stored as 0
      {body + "999", 255},
      {body + "1 2", 0},
      {body + "+12", 0},
      {body + "12x", 0},
      {body + "  -", 0},
      {std::string(112, ' '), 0},
  };
  auto game = MakeBoxScoreGame();
  BoxScoreInputs inputs = BoxScoreTestInputs();
  inputs.boxText.clear();
  for (const auto& c : cases) inputs.boxText.push_back(c.line);
  inputs.boxText.push_back("Game");
  const BoxScoreFileTestBytes image = ImageOf(*game, inputs);
  // All cases share one text, so line n + 1 must find its own entry; a line that shifted the table
  // would upset those after it.
  for (std::size_t n = 0; n < std::size(cases); ++n)
    EXPECT_EQ(image[kBoxSummaryAt + 4499 + n + 1], cases[n].film) << "line " << n + 1 << " \"" << cases[n].line << "\"";
}

// The end of the game hands the image its text as the writer left it; the
// file must be the one its lines as strings give, long texts cut the same.
TEST(BoxText, TheWritersTextGivesTheImageItsLinesGive) {
  // The line comes out at 110 to 112 characters for one to three digits, so its last three
  // characters are the film play with any blanks before it.
  const auto numbered = [](int film) {
    return std::string(106, '-') + "   " + std::to_string(film);
  };
  FixedColumnText shortText;
  shortText.Text("Visitors 21 at Homers 17").End().Text(numbered(7)).End().End().Text("Game").End();
  // Lines about as long as the image's hundred characters, and about a
  // part of sixteen or of thirty-two, end in blanks where they end.
  for (const std::size_t length : {15, 16, 17, 31, 32, 33, 63, 64, 65, 67, 68, 69, 83, 84, 85, 99, 100, 101})
    shortText.Text(std::string(length, 'x')).End();
  // This last line is left without End(), so text that stops in the middle of a line is covered as
  // well.
  shortText.Text("Starting Lineups");
  FixedColumnText longText;
  // Every 40th line names a film play, 1 to 11, among lines that name none. With 440 lines before
  // the closing one, the lineups have to be dropped.
  for (int n = 1; n <= 440; ++n) longText.Text(n % 40 == 0 ? numbered(n / 40) : "play " + std::to_string(n)).End();
  longText.Text(" game ").End();
  for (int n = 1; n <= 25; ++n) longText.Text("lineup " + std::to_string(n)).End();
  FixedColumnText running;
  for (int n = 1; n <= 460; ++n) running.Text(numbered(n % 200)).End();

  for (const FixedColumnText* text : {&shortText, &longText, &running}) {
    auto fromLines = MakeBoxScoreGame();
    BoxScoreInputs inputs = BoxScoreTestInputs();
    inputs.boxText = text->Lines();
    const BoxScoreFileTestBytes expected = BuildBoxScoreImage(*fromLines, inputs);

    // A second game is needed because the build stores the film index in the game; with a single
    // one the final comparison would check the index against itself.
    auto fromText = MakeBoxScoreGame();
    // A decoy: when the writer's text is passed, the lines in the inputs must be ignored, and
    // using them would give a different image.
    inputs.boxText = {"not this text"};
    EXPECT_EQ(BuildBoxScoreImage(*fromText, inputs, *text), expected) << text->Lines().size() << " lines";
    EXPECT_EQ(fromText->tables.BoxTextFilmIndex, fromLines->tables.BoxTextFilmIndex);
  }
}

TEST(BoxNames, FilmNamesStripTheirCharactersAndStayWithin40) {
  // The week number is raised by one and shown with two digits, so 3 gives "04". The slash and the
  // ampersand are removed but the blanks around them stay, hence the double blank.
  EXPECT_EQ(FilmFileNameFor("Bay/Area", "Ham & Eggs", 3, false), "04 BayArea @ Ham  Eggs.flm");
  EXPECT_EQ(FilmFileNameFor("A", "B", 12, false), "13 A @ B.flm");
  EXPECT_EQ(FilmFileNameFor("Visitors", "Homers", 0, true), "Playoff  Visitors @ Homers.flm");
  const std::string longer = FilmFileNameFor("Fifteen Letters", "Another Fifteen", 0, true);
  // Uncut, the name would be 9 + 15 + 3 + 15 + 4 = 46 characters. Cutting both team names to 12
  // gives exactly 40, while the shorter pair below needs 36 and is left whole.
  EXPECT_EQ(longer, "Playoff  Fifteen Lett @ Another Fift.flm");
  EXPECT_LE(longer.size(), 40u);
  EXPECT_EQ(FilmFileNameFor("Short", "Another Fifteen", 0, true), "Playoff  Short @ Another Fifteen.flm");
  EXPECT_LE(FilmFileNameFor("Fifteen Letters", "Another Fifteen", 120, false).size(), 40u);
}

TEST(BoxNames, ExportAndSavedGameNamesAreBareNames) {
  auto game = MakeBoxScoreGame();
  EXPECT_EQ(ExportBoxFileName(*game), "Visitors 21 Homers 17.xbx");
  EXPECT_EQ(SavedGameFileName(*game), "Visitors @ Homers.HAL");
  // A team name can hold path separators, and only its last part may reach the file name, or the
  // game would be saved outside its folder.
  game->Side(1).team.city = "..\\..\\Evil";
  EXPECT_EQ(SavedGameFileName(*game), "Evil @ Homers.HAL");
  EXPECT_EQ(BoxScoreFileName(12), "BOX12.BOX");

  test::TempFolder folder;
  // A name with a folder in it is refused by an exception, and the next check makes sure that
  // nothing was created before it was thrown.
  EXPECT_THROW(WriteBoxScoreFile(folder.Path(), "../outside.BOX", *game, BoxScoreTestInputs()), FileError);
  EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "outside.BOX"));
}

// --- Reading damaged files ---------------------------------------------------

struct ReadOutcome {
  bool read = false;
  // Set only when the first message shown names the file, not for just any message.
  bool told = false;
  bool gameUnchanged = false;
};

// Stores the given bytes as a file, reads it over a complete game and reports what happened,
// leaving the judgement to the caller.
ReadOutcome ReadDamaged(const BoxScoreFileTestBytes& bytes) {
  test::TempFolder folder;
  {
    // The inner block closes the stream, so the bytes are flushed to disk before the file is read.
    std::ofstream out(folder / "IMPORT.xbx", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto game = MakeBoxScoreGame();
  // Taken before the read because the game is judged by its image: a refused file must leave a
  // game that still gives these same bytes.
  const BoxScoreFileTestBytes before = ImageOf(*game);
  ScriptedPrompt prompt;
  ReadOutcome outcome;
  outcome.read = ReadBoxScoreFile(folder.Path(), "IMPORT.xbx", *game, prompt);
  outcome.told = !prompt.History().empty() && prompt.History().front().text.find("IMPORT.xbx") != std::string::npos;
  outcome.gameUnchanged = ImageOf(*game) == before;
  return outcome;
}

BoxScoreFileTestBytes WrittenImage() {
  auto game = MakeBoxScoreGame();
  return ImageOf(*game);
}

TEST(BoxScoreRead, RefusesShortEarlierOrForeignFilesAndChangesNothing) {
  struct Case {
    const char* what;
    void (*damage)(BoxScoreFileTestBytes&);
  };
  // Each entry spoils one thing in a good image, so a refusal can be put down to a single check.
  // The sides must be 1 or 2 and differ from each other, and eight 0xff bytes read as an IEEE
  // double are not a number.
  const Case cases[] = {
      {"truncated", [](BoxScoreFileTestBytes& b) { b.resize(kBoxScoreFileLength - 1); }},
      {"empty", [](BoxScoreFileTestBytes& b) { b.clear(); }},
      {"first summary mark", [](BoxScoreFileTestBytes& b) { b[kBoxSummaryAt] = 0; }},
      {"last summary mark", [](BoxScoreFileTestBytes& b) { b[kBoxSummaryAt + 8896] = 98; }},
      {"format mark", [](BoxScoreFileTestBytes& b) { b[399] = 0; }},
      {"offence side", [](BoxScoreFileTestBytes& b) { b[57] = 3; }},
      {"same sides", [](BoxScoreFileTestBytes& b) { b[58] = b[57]; }},
      {"team number", [](BoxScoreFileTestBytes& b) { b[100 + 5] = 0; }},
      {"offence formation", [](BoxScoreFileTestBytes& b) { b[300 + 19] = 14; }},
      {"defence formation", [](BoxScoreFileTestBytes& b) { b[300 + 20] = 0; }},
      {"coach letter", [](BoxScoreFileTestBytes& b) { b[300 + 1] = 'X'; }},
      {"star slot", [](BoxScoreFileTestBytes& b) { b[kBoxSummaryAt + 8897] = 76; }},
      {"weather factor", [](BoxScoreFileTestBytes& b) { std::fill_n(b.begin() + 300 + 36, 8, 0xff); }},
  };
  for (const Case& c : cases) {
    BoxScoreFileTestBytes bytes = WrittenImage();
    c.damage(bytes);
    const ReadOutcome outcome = ReadDamaged(bytes);
    EXPECT_FALSE(outcome.read) << c.what;
    EXPECT_TRUE(outcome.told) << c.what;
    EXPECT_TRUE(outcome.gameUnchanged) << c.what;
  }
  test::TempFolder folder;
  auto game = MakeBoxScoreGame();
  ScriptedPrompt prompt;
  // A file that does not exist is refused like a damaged one, with one message and no exception.
  EXPECT_FALSE(ReadBoxScoreFile(folder.Path(), "missing.BOX", *game, prompt));
  EXPECT_EQ(prompt.History().size(), 1u);
}

// The limits any accepted file must meet, whatever its bytes say, because these counts and film
// numbers are used with tables of fixed size.
void ExpectCountsWithinTables(const Game& g) {
  const PerGameTables& t = g.tables;
  EXPECT_LE(t.DriveChartCount, 50);
  EXPECT_LE(t.ScoringSummaryCount, 30);
  EXPECT_LE(t.HighlightCount, 36);
  EXPECT_LE(t.InjuryHistoryLines.size(), 30u);
  EXPECT_LE(t.PlayoffGameNumber, 15);
  EXPECT_LE(g.situation.DriveGridRowCount, 250);
  EXPECT_LE(g.situation.FilmPlayCount, 251);
  for (int side = 1; side <= 2; ++side) {
    EXPECT_LE(t.InjuryNotes[side].size(), 30u);
    EXPECT_LE(t.OffenseCallCount[side], 150);
    EXPECT_LE(t.DefenseCallCount[side], 150);
  }
  // A film number may not pass the number of film plays, so this check depends on that count
  // having been limited itself.
  for (const int film : t.BoxTextFilmIndex) EXPECT_LE(film, g.situation.FilmPlayCount);
  for (const int film : g.log.DriveGridPlayFilm) EXPECT_LE(film, g.situation.FilmPlayCount);
}

TEST(BoxScoreRead, EveryCountAt255IsHeldToItsTable) {
  BoxScoreFileTestBytes bytes = WrittenImage();
  for (const std::size_t at : {307, 351, 391, 396, 198, 199, 298, 299}) bytes[at] = 255;
  for (const std::size_t at : {1, 2, 4458, 6795}) bytes[kBoxSummaryAt + at] = 255;
  StoreInteger(bytes.data() + kBoxSummaryAt + 4950, 32767);
  // Fills entries 0 to 450 of the film table, which ends right before the integer stored at 4950.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(kBoxSummaryAt + 4499), 451, 255);
  const std::string name = "..\\evil.flm";
  std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(kBoxSummaryAt + 4459));

  test::TempFolder folder;
  {
    std::ofstream out(folder / "BOX3.BOX", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto game = MakeBoxScoreGame();
  ScriptedPrompt prompt;
  ASSERT_TRUE(ReadBoxScoreFile(folder.Path(), "BOX3.BOX", *game, prompt));
  ExpectCountsWithinTables(*game);
  EXPECT_EQ(game->tables.DriveChartCount, 50);
  EXPECT_EQ(game->situation.DriveGridRowCount, 250);
  EXPECT_EQ(game->situation.FilmPlayCount, 251);
  EXPECT_EQ(game->tables.PlayoffGameNumber, 15);
  // Entries too high are set to 0 rather than lowered to the limit: 255 is more than the 251 film
  // plays, and 251 would name a wrong play.
  EXPECT_EQ(game->tables.BoxTextFilmIndex[1], 0) << "a film play past the film names none";
  EXPECT_EQ(game->tables.FilmFileName, "") << "a film name that is no bare name is not taken";
}

TEST(BoxScoreRead, SeededRandomDamageIsRefusedOrReadWithinBounds) {
  const BoxScoreFileTestBytes written = WrittenImage();
  // The seed is fixed and std::mt19937 gives the same sequence everywhere, so a failing round can
  // be run again. Adding or removing a draw changes all the damage after it.
  std::mt19937 draw(20261004);
  for (int round = 0; round < 40; ++round) {
    BoxScoreFileTestBytes bytes = written;
    const int hits = 1 + static_cast<int>(draw() % 400);
    for (int h = 0; h < hits; ++h) {
      // Half the damage lands in records 1 - 4 and the summary, where the
      // checks are; the rest anywhere.
      const std::size_t at =
          h % 2 == 0 ? (draw() % 2 == 0 ? draw() % 400 : kBoxSummaryAt + draw() % 9403) : draw() % bytes.size();
      bytes[at] = static_cast<std::uint8_t>(draw());
    }
    // Every fifth round also cuts the file to a random shorter length, possibly to nothing.
    if (round % 5 == 4) bytes.resize(draw() % bytes.size());
    test::TempFolder folder;
    {
      std::ofstream out(folder / "BOX9.BOX", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto game = MakeBoxScoreGame();
    const BoxScoreFileTestBytes before = ImageOf(*game);
    ScriptedPrompt prompt;
    // Either outcome is accepted, but each has its own duty: a file that is read must keep to the
    // limits, and a refused one must show a message and leave the game as it was.
    if (ReadBoxScoreFile(folder.Path(), "BOX9.BOX", *game, prompt)) {
      ExpectCountsWithinTables(*game);
    } else {
      EXPECT_FALSE(prompt.History().empty());
      EXPECT_TRUE(ImageOf(*game) == before) << "round " << round;
    }
  }
}

TEST(BoxScoreHeader, NeedsOnlyRecords1To4) {
  BoxScoreFileTestBytes bytes = WrittenImage();
  // Only the four 100-byte header records remain, so a header read that touched the later regions
  // would fail here.
  bytes.resize(400);
  test::TempFolder folder;
  {
    std::ofstream out(folder / "BOX4.BOX", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto game = test::MakeFixtureGame();
  ScriptedPrompt prompt;
  ASSERT_TRUE(ReadBoxScoreHeader(folder.Path(), "BOX4.BOX", *game, prompt));
  EXPECT_EQ(game->situation.Score[1], 21);
  EXPECT_EQ(game->SideTeamNumber[2], 31);
  EXPECT_EQ(game->tables.TeamNetOffense[1], 305);
  EXPECT_EQ(game->tables.TimeOfPossession[2], 1800);

  // One byte less cuts into the fourth record. The same prompt serves both reads, so a history of
  // one also shows that the good read said nothing.
  ResizeFile(folder / "BOX4.BOX", 399);
  EXPECT_FALSE(ReadBoxScoreHeader(folder.Path(), "BOX4.BOX", *game, prompt));
  EXPECT_EQ(prompt.History().size(), 1u);
}

}  // namespace
}  // namespace fb
