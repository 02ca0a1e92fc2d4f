/*
 * Checks how the schedule file SKED is loaded into a Schedule and saved from it. Games are built
 * as bytes or records and put in a temporary or generated league folder, then the table in memory
 * and the bytes on disk are examined. The current format uses 350 bytes a game with a marker at
 * offset 11. The older one uses 15 and is converted in memory by the load, while the file waits
 * for a save. A refused load leaves Schedule::Loaded false, and the save then refuses too.
 * Scripted prompts record what the user was told.
 */
#include <gtest/gtest.h>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/ScheduleFile.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

TeamCityTable CitiesForSlots(std::initializer_list<int> slots) {
  TeamCityTable cities;
  // Slots not listed keep the table's default entry, and the tests use them as teams that are not
  // in the league.
  for (int slot : slots) cities[slot] = "City" + std::to_string(slot);
  return cities;
}

// A current-format game written by hand at the documented offsets.
test::ByteImage GameImage(char status, int week, int visitor, int home, int marker = kScheduleFormatMarker) {
  test::ByteImage img(ScheduleGame::kLength);
  img.Text(0, 1, std::string(1, status)).Byte(1, static_cast<unsigned>(week)).Byte(2, static_cast<unsigned>(visitor));
  img.Text(3, 1, "H").Byte(4, static_cast<unsigned>(home)).Text(5, 1, "C").Text(6, 5, "21-17").Integer(11, marker);
  return img;
}

void WriteGames(const fs::path& path, const std::vector<test::ByteImage>& games) {
  std::vector<std::uint8_t> bytes;
  // Games lie end to end with no header, so game n starts at byte (n - 1) * 350 and a test can
  // damage one field by adding its offset.
  for (const auto& g : games) bytes.insert(bytes.end(), g.Bytes().begin(), g.Bytes().end());
  ReplaceFileAtomically(path, bytes);
}

TEST(ScheduleFile, LayoutMatchesTheDocumentedOffsets) {
  const auto layout = ProbeLayout<ScheduleGame>();
  struct Expected {
    int offset, width;
    FieldKind kind;
  };
  // Offsets 219 to 222 are not listed here, but the packing loop below covers them. The last field
  // ends at 224 + 118 = 342, the bytes in use, and the remaining 8 up to 350 belong to no field.
  for (const auto& e :
       std::vector<Expected>{{0, 1, FieldKind::Text},    {1, 1, FieldKind::Byte},      {2, 1, FieldKind::Byte},
                             {3, 1, FieldKind::Text},    {4, 1, FieldKind::Byte},      {5, 1, FieldKind::Text},
                             {6, 5, FieldKind::Text},    {11, 2, FieldKind::Integer},  {13, 40, FieldKind::Text},
                             {53, 40, FieldKind::Text},  {93, 40, FieldKind::Text},    {133, 40, FieldKind::Text},
                             {173, 40, FieldKind::Text}, {213, 2, FieldKind::Integer}, {215, 1, FieldKind::Byte},
                             {216, 1, FieldKind::Byte},  {217, 1, FieldKind::Byte},    {218, 1, FieldKind::Byte},
                             {223, 1, FieldKind::Byte},  {224, 118, FieldKind::Text}}) {
    const auto* f = layout.At(e.offset);
    ASSERT_NE(f, nullptr) << e.offset;
    EXPECT_EQ(f->width, e.width) << e.offset;
    EXPECT_EQ(f->kind, e.kind) << e.offset;
  }
  int next = 0;
  for (const auto& f : layout.Fields()) {
    EXPECT_EQ(f.offset, next) << "fields are packed with no gap or overlap";
    next = f.offset + f.width;
  }
  EXPECT_EQ(next, ScheduleGame::kBytesUsed);
  EXPECT_EQ(ScheduleGame::kLength, 350);

  const auto old = ProbeLayout<ScheduleGameOld>();
  ASSERT_NE(old.At(6), nullptr);
  EXPECT_EQ(old.At(6)->width, 5);
  EXPECT_EQ(old.Fields().back().offset + old.Fields().back().width, ScheduleGameOld::kLength);
}

TEST(ScheduleFile, HandWrittenRecordRoundTripsByteForByte) {
  auto img = GameImage('P', 7, 12, 49);
  img.Text(13, 40, "Rusher 22-104").Text(53, 40, "Catcher 6-88").Text(93, 40, "Passer 18-27").Text(133, 40, "");
  img.Text(173, 40, "Smith out 3").Integer(213, 1234).Byte(215, 'c').Byte(216, 1).Byte(217, 99);
  // Byte 300 falls inside the 118-byte text at 224, and 0xEE is not ASCII, so that text has to be
  // kept as raw bytes. Bytes 218 and 219 come back as WinsAfterGame, 222 and 223 as TiesAfterGame.
  img.Byte(218, 5).Byte(219, 4).Byte(220, 2).Byte(221, 3).Byte(222, 1).Byte(223, 0).Byte(300, 0xEE).Byte(345, 0x7F);

  const auto game = DecodeRecord<ScheduleGame>(img.Bytes());
  EXPECT_EQ(game.GameStatus, "P");
  EXPECT_EQ(game.Week, 7);
  EXPECT_EQ(game.VisitorTeam, 12);
  EXPECT_EQ(game.VisitorCoach, "H");
  EXPECT_EQ(game.HomeTeam, 49);
  EXPECT_EQ(game.HomeCoach, "C");
  EXPECT_EQ(game.ScoreText, "21-17");
  EXPECT_EQ(game.ScheduleFormatMarker, 2005);
  EXPECT_EQ(game.PassingLeaderLine, "Passer 18-27");
  EXPECT_EQ(game.InjuryNote, "Smith out 3");
  EXPECT_EQ(game.BoxNumber, 1234);
  EXPECT_EQ(game.ScheduleMarker, kScheduleRecordOneMarker);
  EXPECT_EQ(game.Weekday, 1);
  EXPECT_EQ(game.ResultDetailMarker, kResultDetailMarker);
  EXPECT_EQ(game.WinsAfterGame, (std::array<std::uint8_t, 2>{5, 4}));
  EXPECT_EQ(game.TiesAfterGame, (std::array<std::uint8_t, 2>{1, 0}));
  const auto out = EncodeRecord(game);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(ScheduleFile, RecordCountRoundsUpFromAQuarterRecord) {
  struct Case {
    std::uintmax_t length;
    int recordLength, count;
  };
  // A remainder counts as one more game once it reaches a quarter of a record. For 350 bytes that
  // is 87.5, so 87 left over are ignored and 88 count. For 15 bytes it is 3.75, so 1504 bytes give
  // 100 games and one more for the 4 left over.
  for (const auto& c : std::vector<Case>{{0, 350, 0},
                                         {87, 350, 0},
                                         {88, 350, 1},
                                         {3500, 350, 10},
                                         {3510, 350, 10},
                                         {3587, 350, 10},
                                         {3590, 350, 11},
                                         {1500, 15, 100},
                                         {1504, 15, 101}})
    EXPECT_EQ(CountScheduleRecords(c.length, c.recordLength), c.count) << c.length << " / " << c.recordLength;
}

TEST(ScheduleFile, MissingFileGivesAnEmptyScheduleAndWritesNothing) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  Schedule schedule;
  schedule.ScheduleGames.resize(3);  // left over from another league
  // A league without a schedule file is a successful load of no games, not a failure. The three
  // stale entries must go, and looking for the file must not create it.
  ASSERT_TRUE(LoadSchedule(dir.Path(), CitiesForSlots({1}), schedule, prompt));
  EXPECT_EQ(schedule.ScheduleGameCount(), 0);
  EXPECT_EQ(schedule.ScheduleGameCountAtLoad, 0);
  EXPECT_FALSE(fs::exists(dir / "SKED"));
  EXPECT_TRUE(prompt.History().empty());
}

TEST(ScheduleFile, PartialLastRecordCountsFromAQuarterAndReadsAsZeros) {
  test::TempFolder dir;
  std::vector<test::ByteImage> games;
  for (int i = 0; i < 10; ++i) games.push_back(GameImage('U', i + 1, 1, 2));
  WriteGames(dir / "SKED", games);
  // 10 bytes past ten games are under a quarter record and are ignored. The 90 bytes of the later
  // size are over it and make game 11.
  ResizeFile(dir / "SKED", 3510);
  ScriptedPrompt prompt;
  Schedule schedule;
  ASSERT_TRUE(LoadSchedule(dir.Path(), CitiesForSlots({1, 2}), schedule, prompt));
  EXPECT_EQ(schedule.ScheduleGameCount(), 10);

  ResizeFile(dir / "SKED", 3590);
  ASSERT_TRUE(LoadSchedule(dir.Path(), CitiesForSlots({1, 2}), schedule, prompt));
  ASSERT_EQ(schedule.ScheduleGameCount(), 11);
  // Game 11 reads as zeros, so both its teams are slot 0, and the load marks it with
  // kGameTeamEmpty although the file holds no such status.
  EXPECT_EQ(schedule.ScheduleGames[10].Week, 0);
  EXPECT_EQ(schedule.ScheduleGames[10].GameStatus, kGameTeamEmpty) << "slot 0 has no city";
}

TEST(ScheduleFile, OldFormatIsConvertedInMemoryAndRewrittenByTheSaveWithBlankLeaderLines) {
  test::TempFolder dir;
  test::ByteImage old(100 * 15);
  for (int i = 0; i < 100; ++i) {
    const auto at = static_cast<std::size_t>(i) * 15;
    old.Text(at, 1, i % 2 ? "P" : "U").Byte(at + 1, static_cast<unsigned>(1 + i / 10));
    old.Byte(at + 2, static_cast<unsigned>(1 + i % 4))
        .Text(at + 3, 1, "C")
        .Byte(at + 4, static_cast<unsigned>(5 + i % 4));
    // The four x bytes close the old record. In the current format offsets 11 and 12 are the
    // marker and 13 begins the first leader line, so copying the old record across whole would
    // show up there.
    old.Text(at + 5, 1, "H").Text(at + 6, 5, i % 2 ? "10-3" : "").Text(at + 11, 4, "xxxx");
  }
  ReplaceFileAtomically(dir / "SKED", old.Bytes());

  ScriptedPrompt prompt;
  Schedule schedule;
  const auto cities = CitiesForSlots({1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(LoadSchedule(dir.Path(), cities, schedule, prompt));
  EXPECT_EQ(*ReadWholeFile(dir / "SKED", test::kAnyTestFileLength), old.Bytes()) << "a load never writes";
  ASSERT_EQ(schedule.ScheduleGameCount(), 100);
  for (int i = 0; i < 100; ++i) {
    const auto& g = schedule.ScheduleGames[static_cast<std::size_t>(i)];
    EXPECT_EQ(g.GameStatus, i % 2 ? "P" : "U");
    EXPECT_EQ(g.Week, 1 + i / 10);
    EXPECT_EQ(g.VisitorTeam, 1 + i % 4);
    EXPECT_EQ(g.VisitorCoach, "C");
    EXPECT_EQ(g.HomeTeam, 5 + i % 4);
    EXPECT_EQ(g.HomeCoach, "H");
    EXPECT_EQ(g.ScoreText, i % 2 ? "10-3" : "");
    EXPECT_EQ(g.ScheduleFormatMarker, kScheduleFormatMarker);
  }
  // The converted file the save writes, read back by hand.
  ASSERT_TRUE(SaveSchedule(dir.Path(), cities, schedule, prompt));
  EXPECT_EQ(FileLength(dir / "SKED"), 100u * 350);
  const auto bytes = *ReadWholeFile(dir / "SKED", test::kAnyTestFileLength);
  // The games are in week order already, ten to a week, so the second one stays at byte 350. This
  // needs the save to keep games of one week in their table order.
  const std::size_t second = 350;
  EXPECT_EQ(bytes[second + 0], 'P');
  // The integer is stored low byte first: 0xD5 + 0x07 * 256 = 213 + 1792 = 2005.
  EXPECT_EQ(bytes[second + 11] | (bytes[second + 12] << 8), 2005);
  for (std::size_t i = 13; i < 213; ++i) EXPECT_EQ(bytes[second + i], ' ') << "leader lines and note are blank";
  EXPECT_EQ(bytes[second + 213], 0);
}

// A load leaves an old file as it is; whoever writes a record in place has
// the file put in the current format first, in the same transaction.
TEST(ScheduleFile, ARecordWrittenInPlaceFindsTheFileInTheCurrentFormat) {
  test::TempFolder dir;
  std::vector<std::uint8_t> old;
  for (int i = 0; i < 6; ++i) {
    ScheduleGameOld o;
    o.GameStatus = "U";
    o.Week = static_cast<std::uint8_t>(i + 1);
    o.VisitorTeam = 1;
    o.HomeTeam = 2;
    const auto record = EncodeRecord(o);
    old.insert(old.end(), record.begin(), record.end());
  }
  ReplaceFileAtomically(dir / "SKED", old);
  const auto cities = CitiesForSlots({1, 2});
  ScriptedPrompt prompt;
  Schedule schedule;
  ASSERT_TRUE(LoadSchedule(dir.Path(), cities, schedule, prompt));
  schedule.ScheduleGames[1].GameStatus = kGamePlayed;
  {
    FolderSession folder(dir.Path());
    // This must come before the write. The old file is 6 * 15 = 90 bytes, so a record put at byte
    // 350 would miss the game it is for; in the current format game 2 starts exactly there. The
    // commit then puts both changes on disk.
    StageScheduleInCurrentFormat(folder);
    folder.Write(kScheduleFileName, ScheduleGame::kLength, EncodeRecord(schedule.ScheduleGames[1]));
    folder.Commit();
  }
  EXPECT_EQ(FileLength(dir / "SKED"), 6u * 350);
  Schedule reread;
  ASSERT_TRUE(LoadSchedule(dir.Path(), cities, reread, prompt));
  ASSERT_EQ(reread.ScheduleGameCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(reread.ScheduleGames[static_cast<std::size_t>(i)].Week, i + 1);
    EXPECT_EQ(reread.ScheduleGames[static_cast<std::size_t>(i)].GameStatus, i == 1 ? "P" : "U");
  }

  // A file that fits neither format takes no record.
  auto damaged = *ReadWholeFile(dir / "SKED", test::kAnyTestFileLength);
  // Turns the first marker from 2005 into 2004. The file is still 2100 bytes, which would also be
  // 140 old games, so its length alone would allow a wrong conversion. Staging has to throw and
  // leave nothing to commit.
  damaged[11] ^= 0x01;
  ReplaceFileAtomically(dir / "SKED", damaged);
  FolderSession folder(dir.Path());
  EXPECT_THROW(StageScheduleInCurrentFormat(folder), FileError);
  EXPECT_FALSE(folder.HasChanges());
  EXPECT_TRUE(prompt.History().empty());
}

TEST(ScheduleFile, FormatMarkerOfTheFirstGameStaysWhatBoxScoreReadersExpect) {
  test::TempFolder dir;
  WriteGames(dir / "SKED", {GameImage('U', 1, 1, 2), GameImage('U', 1, 3, 4)});
  ScriptedPrompt prompt;
  Schedule schedule;
  ASSERT_TRUE(LoadSchedule(dir.Path(), CitiesForSlots({1, 2, 3, 4}), schedule, prompt));
  // The record written back below comes from memory, so the marker must be right there too, or the
  // next load would no longer find it in the file.
  EXPECT_EQ(schedule.ScheduleGames[0].ScheduleFormatMarker, kScheduleFormatMarker);

  // The after-game step writes one record back from memory: the file must
  // still be taken for a current-format file afterwards.
  WriteRecord(dir / "SKED", ScheduleGame::kLength, 1, EncodeRecord(schedule.ScheduleGames[0]));
  ASSERT_TRUE(LoadSchedule(dir.Path(), CitiesForSlots({1, 2, 3, 4}), schedule, prompt));
  EXPECT_EQ(schedule.ScheduleGameCount(), 2);
  EXPECT_EQ(FileLength(dir / "SKED"), 700u);
}

TEST(ScheduleFile, OldFileOfMoreThan2000GamesIsRefusedWholeAndNeverOverwritten) {
  test::TempFolder dir;
  test::ByteImage old(2001 * 15);
  for (std::size_t i = 0; i < 2001; ++i)
    old.Text(i * 15, 1, "U").Byte(i * 15 + 1, 1).Byte(i * 15 + 2, 1).Byte(i * 15 + 4, 2);
  ReplaceFileAtomically(dir / "SKED", old.Bytes());

  ScriptedPrompt prompt;
  Schedule schedule;
  schedule.ScheduleGames.resize(5);
  // One game over the limit refuses the whole file. The five games already in the table are
  // cleared and Loaded is false, so the save below is turned down as well and the 30015 bytes on
  // disk survive.
  EXPECT_FALSE(LoadSchedule(dir.Path(), CitiesForSlots({1, 2}), schedule, prompt));
  EXPECT_EQ(schedule.ScheduleGameCount(), 0) << "nothing half-loaded, nothing left over";
  EXPECT_FALSE(schedule.Loaded);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_NE(prompt.History()[0].text.find("2001 games"), std::string::npos);

  EXPECT_FALSE(SaveSchedule(dir.Path(), CitiesForSlots({1, 2}), schedule, prompt));
  EXPECT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(*ReadWholeFile(dir / "SKED", test::kAnyTestFileLength), old.Bytes()) << "the refused file is untouched";
}

// A schedule the generator wrote, with the cities of its league.
struct GeneratedSchedule {
  // Members are initialised before this body runs, so the league and its folder exist by the time
  // the team list and the schedule bytes are read from it.
  GeneratedSchedule() {
    TeamListLoadOptions options;
    options.teamsOnly = true;
    ScriptedPrompt quiet;
    LoadLeagueTeamList(league.Folder(), list, quiet, options);
    bytes = *ReadWholeFile(league.Folder() / "SKED", test::kAnyTestFileLength);
  }

  test::TestLeague league{4, 3};
  LeagueTeamList list;
  std::vector<std::uint8_t> bytes;
};

TEST(ScheduleFile, AFileFittingNeitherFormatIsRefusedAndLeftAsItIs) {
  GeneratedSchedule made;
  const std::size_t games = made.bytes.size() / ScheduleGame::kLength;
  ASSERT_GE(games, 3u);
  // 350 is not a multiple of 15, but 3 * 350 = 1050 = 70 * 15, so a game count divisible by three
  // fits both record sizes. The length then cannot tell the formats apart, and the marks have to.
  ASSERT_EQ(made.bytes.size() % ScheduleGameOld::kLength, 0u) << "as long as some whole number of old games";

  struct Case {
    const char* what;
    std::size_t gamesKept;
    std::vector<std::size_t> flippedMarkers;  // 0-based games whose marker loses bit 0
    const char* reason;
  };
  // The first three cases keep that ambiguous length, so the reason names the first game without
  // its mark. One game alone is 350 bytes, 5 more than 23 old games take, so there the length is
  // the reason given.
  for (const Case& c : {Case{"first game's mark", games, {0}, "its game 1 has lost the current format's mark"},
                        Case{"first two games' marks", games, {0, 1}, "its game 1 has lost the current format's mark"},
                        Case{"a later game's mark", games, {2}, "its game 3 has lost the current format's mark"},
                        Case{"first game alone", 1, {0}, "not a whole number of 15-byte games"}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> damaged(made.bytes.begin(), made.bytes.begin() + c.gamesKept * ScheduleGame::kLength);
    for (std::size_t g : c.flippedMarkers) damaged[g * ScheduleGame::kLength + 11] ^= 0x01;
    const fs::path path = made.league.Folder() / "SKED";
    ReplaceFileAtomically(path, damaged);

    ScriptedPrompt prompt;
    Schedule schedule;
    schedule.ScheduleGames.resize(2);
    EXPECT_FALSE(LoadSchedule(made.league.Folder(), made.list.TeamCities, schedule, prompt));
    EXPECT_FALSE(schedule.Loaded);
    EXPECT_EQ(schedule.ScheduleGameCount(), 0);
    ASSERT_EQ(prompt.History().size(), 1u);
    EXPECT_EQ(prompt.History()[0].title, "Schedule");
    const std::string& text = prompt.History()[0].text;
    EXPECT_NE(text.find("The schedule file " + path.string() + " is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;

    // The refused load left an empty table with Loaded false. Saving it would wipe out games that
    // are still on disk, so the save has to refuse.
    EXPECT_FALSE(SaveSchedule(made.league.Folder(), made.list.TeamCities, schedule, prompt));
    EXPECT_EQ(*ReadWholeFile(path, test::kAnyTestFileLength), damaged)
        << "neither the load nor the save touched the file";
  }
}

// One flipped bit in game 5 of a 12-game file makes a game the save would
// leave out: the load names it and asks, and a "No" keeps every game on disk.
TEST(ScheduleFile, AGameTheSaveWouldDropIsReportedAndKeptUntilTheUserAgrees) {
  struct Case {
    const char* what;
    std::size_t byte;
    std::uint8_t bit;
    const char* reason;
  };
  const auto cities = CitiesForSlots({1, 2, 3, 4});
  // Game 5 starts at byte 4 * 350 = 1400, with status, week and visitor in its first three bytes.
  // The flips turn 'U' (0x55) into 'T' (0x54), week 5 into 5 + 64 = 69 and visitor 1 into 1 + 16 =
  // 17. The format marker at 1411 is untouched, so the file itself is still accepted.
  for (const Case& c :
       {Case{"status U becomes T", 1400, 0x01, "game 5 of the schedule is damaged: its status is \"T\""},
        Case{"week 5 becomes 69", 1401, 0x40, "game 5 of the schedule is damaged: its week is 69"},
        Case{"visitor 1 becomes 17", 1402, 0x10,
             "game 5 of the schedule is damaged: its visitor, team 17, is not in the league"}}) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    std::vector<test::ByteImage> games;
    for (int i = 0; i < 12; ++i) games.push_back(GameImage('U', i + 1, 1 + i % 2, 3 + i % 2));
    WriteGames(dir / "SKED", games);
    auto damaged = *ReadWholeFile(dir / "SKED", test::kAnyTestFileLength);
    damaged[c.byte] ^= c.bit;
    ReplaceFileAtomically(dir / "SKED", damaged);

    ScriptedPrompt keep;
    keep.Script(PromptAnswer::No);
    Schedule schedule;
    ASSERT_TRUE(LoadSchedule(dir.Path(), cities, schedule, keep));
    // The damaged game is still in the table: the load only reports it, and leaving it out is up
    // to the save.
    EXPECT_EQ(schedule.ScheduleGameCount(), 12);
    ASSERT_EQ(keep.History().size(), 1u);
    EXPECT_NE(keep.History()[0].text.find(c.reason), std::string::npos) << keep.History()[0].text;
    ASSERT_TRUE(LoadSchedule(dir.Path(), cities, schedule, keep));
    EXPECT_EQ(keep.History().size(), 1u) << "the same file loaded again takes the same answer";
    // The No given at the load holds the save back: it returns false and adds a prompt of its own
    // instead of dropping game 5.
    EXPECT_FALSE(SaveSchedule(dir.Path(), cities, schedule, keep));
    EXPECT_EQ(keep.History().size(), 2u) << "the held save says so";
    EXPECT_EQ(*ReadWholeFile(dir / "SKED", test::kAnyTestFileLength), damaged);

    // No answer is scripted here and the save goes through, so an unscripted prompt counts as
    // agreement. The new Schedule carries no earlier answer, hence the question is asked once
    // more.
    ScriptedPrompt agree;
    Schedule reopened;
    ASSERT_TRUE(LoadSchedule(dir.Path(), cities, reopened, agree));
    EXPECT_EQ(agree.History().size(), 1u);
    ASSERT_TRUE(SaveSchedule(dir.Path(), cities, reopened, agree));
    EXPECT_EQ(FileLength(dir / "SKED"), 11u * 350) << "left out once the user agreed";
  }
}

TEST(ScheduleFile, AGeneratedScheduleLoadsInEitherFormat) {
  GeneratedSchedule made;
  ScriptedPrompt prompt;
  Schedule current;
  ASSERT_TRUE(LoadSchedule(made.league.Folder(), made.list.TeamCities, current, prompt));
  EXPECT_EQ(current.ScheduleGameCount() * ScheduleGame::kLength, static_cast<int>(made.bytes.size()));
  EXPECT_EQ(*ReadWholeFile(made.league.Folder() / "SKED", test::kAnyTestFileLength), made.bytes);

  // The same games as an older league stored them.
  std::vector<std::uint8_t> old;
  // Only what the 15-byte record can hold is copied. Leader lines, box number and the later fields
  // have no place in it, and the comparison below does not ask for them.
  for (const auto& game : current.ScheduleGames) {
    ScheduleGameOld o;
    o.GameStatus = game.GameStatus;
    o.Week = game.Week;
    o.VisitorTeam = game.VisitorTeam;
    o.VisitorCoach = game.VisitorCoach;
    o.HomeTeam = game.HomeTeam;
    o.HomeCoach = game.HomeCoach;
    o.ScoreText = game.ScoreText;
    const auto record = EncodeRecord(o);
    old.insert(old.end(), record.begin(), record.end());
  }
  ReplaceFileAtomically(made.league.Folder() / "SKED", old);
  Schedule converted;
  ASSERT_TRUE(LoadSchedule(made.league.Folder(), made.list.TeamCities, converted, prompt));
  EXPECT_TRUE(prompt.History().empty());
  ASSERT_EQ(converted.ScheduleGameCount(), current.ScheduleGameCount());
  for (std::size_t i = 0; i < converted.ScheduleGames.size(); ++i) {
    const auto& a = converted.ScheduleGames[i];
    const auto& b = current.ScheduleGames[i];
    EXPECT_EQ(std::tie(a.GameStatus, a.Week, a.VisitorTeam, a.HomeTeam, a.VisitorCoach, a.HomeCoach),
              std::tie(b.GameStatus, b.Week, b.VisitorTeam, b.HomeTeam, b.VisitorCoach, b.HomeCoach))
        << "game " << i + 1;
  }
  EXPECT_EQ(*ReadWholeFile(made.league.Folder() / "SKED", test::kAnyTestFileLength), old) << "a load never writes";
}

TEST(ScheduleFile, ATableNeverLoadedIsNotSavedButALoadedEmptyOneIs) {
  test::TempFolder dir;
  WriteGames(dir / "SKED", {GameImage('U', 1, 1, 2)});
  const auto before = *ReadWholeFile(dir / "SKED", test::kAnyTestFileLength);
  ScriptedPrompt prompt;
  // Loaded separates a table that was never read from one that was read and then emptied. Both
  // hold no games, but saving the first would wipe out the schedule on disk.
  Schedule never;
  EXPECT_FALSE(SaveSchedule(dir.Path(), CitiesForSlots({1, 2}), never, prompt));
  EXPECT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(*ReadWholeFile(dir / "SKED", test::kAnyTestFileLength), before);

  Schedule loaded;
  ASSERT_TRUE(LoadSchedule(dir.Path(), CitiesForSlots({1, 2}), loaded, prompt));
  loaded.ScheduleGames.clear();
  EXPECT_TRUE(SaveSchedule(dir.Path(), CitiesForSlots({1, 2}), loaded, prompt));
  EXPECT_TRUE(ReadWholeFile(dir / "SKED", test::kAnyTestFileLength)->empty())
      << "an emptied table empties the file, as it always has";
}

TEST(ScheduleFile, SaveWritesWeekOrderAndDropsEmptyTeamsBadWeeksAndOtherStatuses) {
  test::TempFolder dir;
  // An older, longer schedule is on disk: none of its records may survive.
  std::vector<test::ByteImage> stale(12, GameImage('U', 1, 1, 2));
  WriteGames(dir / "SKED", stale);

  Schedule schedule;
  schedule.Loaded = true;  // a table of its own, as the generator makes
  const auto add = [&](char status, int week, int visitor, int home) {
    // The marker goes in as 0, so the 2005 found in each written record can only have come from
    // the save.
    schedule.ScheduleGames.push_back(DecodeRecord<ScheduleGame>(GameImage(status, week, visitor, home, 0).Bytes()));
  };
  add('U', 3, 1, 2);
  add('P', 1, 3, 4);
  add('U', 51, 1, 2);  // week outside 1..50
  add('N', 1, 1, 9);   // slot 9 was deleted
  add('X', 2, 1, 2);   // unknown status
  // Dropped for its status, since slots 3 and 4 both have cities. What remains is P in week 1, N
  // in week 2 and U in week 3.
  add('E', 2, 3, 4);
  add('N', 2, 2, 1);

  ScriptedPrompt prompt;
  ASSERT_TRUE(SaveSchedule(dir.Path(), CitiesForSlots({1, 2, 3, 4}), schedule, prompt));
  // Index 3 is the game against slot 9. The save marks it in the table but leaves it out of the
  // file only, so positions in ScheduleGames still hold after a save.
  EXPECT_EQ(schedule.ScheduleGames[3].GameStatus, kGameTeamEmpty) << "marked in memory";
  EXPECT_EQ(schedule.ScheduleGameCount(), 7) << "the table keeps its own order and games";

  const auto bytes = *ReadWholeFile(dir / "SKED", test::kAnyTestFileLength);
  ASSERT_EQ(bytes.size(), 3u * 350) << "the file holds exactly the written games";
  EXPECT_EQ(bytes[0 * 350 + 1], 1);
  EXPECT_EQ(bytes[0 * 350 + 2], 3);
  EXPECT_EQ(bytes[1 * 350 + 1], 2);
  EXPECT_EQ(bytes[1 * 350 + 0], 'N');
  EXPECT_EQ(bytes[2 * 350 + 1], 3);
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(bytes[static_cast<std::size_t>(r) * 350 + 11] | (bytes[static_cast<std::size_t>(r) * 350 + 12] << 8),
              2005);
}

TEST(ScheduleFile, LoadSaveLoadSaveGivesIdenticalBytes) {
  test::TempFolder dir;
  auto a = GameImage('P', 2, 1, 2);
  // Game a is in week 2 and b in week 1, so the first save swaps them. After that nothing may move
  // or change, which is why the second round is compared with the first.
  a.Text(13, 40, "Rusher").Integer(213, 77).Byte(215, 'c').Byte(217, 99).Byte(218, 1).Byte(300, 0x55);
  auto b = GameImage('U', 1, 2, 1);
  b.Byte(216, 3);
  WriteGames(dir / "SKED", {a, b});
  const auto cities = CitiesForSlots({1, 2});

  ScriptedPrompt prompt;
  Schedule schedule;
  ASSERT_TRUE(LoadSchedule(dir.Path(), cities, schedule, prompt));
  ASSERT_TRUE(SaveSchedule(dir.Path(), cities, schedule, prompt));
  const auto first = *ReadWholeFile(dir / "SKED", test::kAnyTestFileLength);
  ASSERT_TRUE(LoadSchedule(dir.Path(), cities, schedule, prompt));
  ASSERT_TRUE(SaveSchedule(dir.Path(), cities, schedule, prompt));
  EXPECT_EQ(*ReadWholeFile(dir / "SKED", test::kAnyTestFileLength), first);
  // Week order put game b first; each record kept every byte it had.
  EXPECT_TRUE(std::equal(b.Bytes().begin(), b.Bytes().end(), first.begin()));
  EXPECT_TRUE(std::equal(a.Bytes().begin(), a.Bytes().end(), first.begin() + 350));
}

TEST(ScheduleFile, SaveFailureIsReportedAndWritesNothing) {
  test::TempFolder dir;
  Schedule schedule;
  schedule.ScheduleGames.push_back(DecodeRecord<ScheduleGame>(GameImage('U', 1, 1, 2).Bytes()));
  ScriptedPrompt prompt;
  // A failed save returns false and raises one prompt; no exception reaches the caller.
  EXPECT_FALSE(SaveSchedule(dir / "no-such-league", CitiesForSlots({1, 2}), schedule, prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Schedule");
}

}  // namespace
}  // namespace fb
