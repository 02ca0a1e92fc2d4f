/*
 * Pins the film format to exact bytes: games are built in memory, GameFilmImage turns their logged
 * plays into 900-byte records, and the tests compare bytes at fixed offsets. Plays count from 1
 * and records from 0, so play p begins at (p - 1) * 900. A test that fills log entries directly
 * must also set FilmPlayCount, since the image takes its length from it. The later tests check the
 * name a film gets and the trip to disk, where StageGameFilm puts the image and its name into a
 * FolderSession and Commit writes the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayLog.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/GameFilm.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using FilmBytes = std::vector<std::uint8_t>;

// Side 1 is the visitor and side 2 the home team, the order the film names rely on. No play is
// logged here, so the image of this game is empty until a test adds some.
std::unique_ptr<Game> TwoTeamGame(std::string visitor = "Visitors", std::string home = "Homers") {
  auto game = std::make_unique<Game>();
  game->Side(1).team.city = std::move(visitor);
  game->Side(2).team.city = std::move(home);
  return game;
}

// Changes ASCII letters alone, so the result doesn't depend on the locale of the machine running
// the tests.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Does no bounds check: at + width must lie inside the image, which is why the tests assert the
// image size before they read from it.
std::string FilmTextAt(const FilmBytes& image, std::size_t at, std::size_t width) {
  return std::string(image.begin() + static_cast<std::ptrdiff_t>(at),
                     image.begin() + static_cast<std::ptrdiff_t>(at + width));
}

TEST(GameFilmImage, OneRecordAPlayWithEveryFieldAtItsOffset) {
  auto game = TwoTeamGame();
  game->situation.FilmPlayCount = 180;
  // Each play carries its own number as its clock, so the loop at the end can tell a misplaced or
  // repeated record.
  for (int p = 1; p <= 180; ++p) game->log.Film(p).clockSeconds = static_cast<std::int16_t>(p);
  FilmPlay& play = game->log.Film(37);
  play.visitorName = "Visitors";
  play.homeName = "Homers";
  play.quarter = 5;
  // The two bytes differ, so the byte order shows: 0x23 must land at offset 31 and 0x01 at 32. As
  // 291 the value also lies outside the 1 to 180 given to the other plays.
  play.clockSeconds = 0x0123;
  play.visitorScore = 17;
  play.homeScore = 20;
  play.down = 3;
  play.yardsToGo = 7;
  play.ballSpot = 42;
  play.lineCount = 2;
  // Slots 0 and 19 are the first and the last of the twenty lines. Slot 19 begins at 39 + 19 * 40
  // = 799 and ends right before the play kind at 839.
  play.lines.Set(0, "Archer up the middle");
  play.lines.Set(19, "Defense: 4-3 blitz");
  play.playKind = 61;
  play.offenseFormation = 4;
  play.defenseFormation = 16;
  play.offenseCallText = "RUN-IN";
  play.defenseFront = "4-3 dZo";
  play.defenseCallText = "BLITZ";
  play.possessionSide = 2;

  const FilmBytes image = GameFilmImage(*game);
  ASSERT_EQ(image.size(), 162000u);
  // Play 37 is record 36, so its bytes begin at 32400.
  const std::size_t r = 36 * 900;
  EXPECT_EQ(FilmTextAt(image, r + 0, 15), "Visitors       ");
  EXPECT_EQ(FilmTextAt(image, r + 15, 15), "Homers         ");
  EXPECT_EQ(image[r + 30], 5);
  EXPECT_EQ(image[r + 31], 0x23);
  EXPECT_EQ(image[r + 32], 0x01);
  EXPECT_EQ(image[r + 33], 17);
  EXPECT_EQ(image[r + 34], 20);
  EXPECT_EQ(image[r + 35], 3);
  EXPECT_EQ(image[r + 36], 7);
  EXPECT_EQ(image[r + 37], 42);
  EXPECT_EQ(image[r + 38], 2);
  EXPECT_EQ(FilmTextAt(image, r + 39, 40), "Archer up the middle" + std::string(20, ' '));
  EXPECT_EQ(FilmTextAt(image, r + 79, 40), std::string(40, ' ')) << "an unused line is blank, not zeros";
  EXPECT_EQ(FilmTextAt(image, r + 799, 40), "Defense: 4-3 blitz" + std::string(22, ' '));
  EXPECT_EQ(image[r + 839], 61);
  EXPECT_EQ(image[r + 840], 4);
  EXPECT_EQ(image[r + 841], 16);
  EXPECT_EQ(FilmTextAt(image, r + 842, 3), "   ") << "no personnel code";
  EXPECT_EQ(FilmTextAt(image, r + 845, 21), "RUN-IN" + std::string(15, ' '));
  EXPECT_EQ(FilmTextAt(image, r + 866, 7), "4-3 dZo");
  EXPECT_EQ(FilmTextAt(image, r + 873, 21), "BLITZ" + std::string(16, ' '));
  EXPECT_EQ(image[r + 894], 2);
  EXPECT_TRUE(std::all_of(image.begin() + r + 895, image.begin() + r + 900, [](std::uint8_t b) { return b == 0; }));
  // Every record is its own play, in order.
  for (int p = 1; p <= 180; ++p) EXPECT_EQ(LoadInteger(&image[(p - 1) * 900u + 31]), p == 37 ? 0x0123 : p) << p;
  // Decoding must drop the padding again: the field holds BLITZ and sixteen blanks, and the text
  // comes back as five letters.
  EXPECT_EQ(DecodeRecord<FilmPlay>(std::span(image).subspan(r, 900)).defenseCallText, "BLITZ");
}

// The narration lines are written a word at a time: every length around a
// word's end, and a line set shorter over a longer one, which must not show
// the longer line's remains.
TEST(GameFilmImage, NarrationLinesOfEveryLengthAreBlankPaddedToForty) {
  auto game = TwoTeamGame();
  game->situation.FilmPlayCount = 1;
  FilmPlay& play = game->log.Film(1);
  // No letter repeats, so a shifted or doubled piece of a line can't pass for the right text. The
  // 52 letters leave room for the 45-character case, which is longer than a line.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::vector<std::size_t> lengths{0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 39, 40, 45};
  for (std::size_t i = 0; i < lengths.size(); ++i) play.lines.Set(i, letters.substr(0, lengths[i]));
  // The thirteen lengths take slots 0 to 12, so this line is slot 13. It's filled to its full
  // width first and then set again to three letters.
  play.lines.Set(lengths.size(), std::string(40, '#'));
  play.lines.Set(lengths.size(), "xyz");
  const FilmBytes image = GameFilmImage(*game);
  ASSERT_EQ(image.size(), 900u);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // A length of 45 is cut to 40 with no blanks after it, while a length of 7 keeps its seven
    // letters and gets 33 blanks.
    const std::size_t kept = std::min<std::size_t>(lengths[i], 40);
    EXPECT_EQ(FilmTextAt(image, 39 + i * 40, 40), letters.substr(0, kept) + std::string(40 - kept, ' '))
        << "a line of " << lengths[i];
  }
  EXPECT_EQ(FilmTextAt(image, 39 + lengths.size() * 40, 40), "xyz" + std::string(37, ' '));
  // Nothing set the play kind, so it must still be 0. A blank written one byte too far would show
  // here as 0x20.
  EXPECT_EQ(image[839], 0) << "the lines end where the play kind begins";
}

// The names and calls are written as whole parts of eight or sixteen bytes,
// masked to the text and to the field: every length around each width and
// around a part's end, from a short string's own buffer and from a long
// one's, with the neighbouring bytes left as the fields around them set them.
TEST(GameFilmImage, NamesAndCallsOfEveryLengthAreBlankPaddedToTheirFields) {
  // The member pointer lets one loop set and check strings that are separate members of FilmPlay;
  // at and width give the place of each in the record.
  struct Field {
    std::string FilmPlay::*text;
    std::size_t at;
    std::size_t width;
  };
  // The last four fields touch: 842 + 3 = 845, 845 + 21 = 866, 866 + 7 = 873 and 873 + 21 = 894. A
  // write past the end of one would therefore damage the next.
  const std::vector<Field> fields{{&FilmPlay::visitorName, 0, 15},         {&FilmPlay::homeName, 15, 15},
                                  {&FilmPlay::offenseFormationCode, 842, 3}, {&FilmPlay::offenseCallText, 845, 21},
                                  {&FilmPlay::defenseFront, 866, 7},         {&FilmPlay::defenseCallText, 873, 21}};
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (const std::size_t length : {0, 1, 2, 3, 4, 6, 7, 8, 9, 14, 15, 16, 17, 20, 21, 22, 24, 30, 40}) {
    // Grown from empty, moved in as long as its text, or once longer.
    for (const std::string_view held : {"grown", "exact", "roomy"}) {
      auto game = TwoTeamGame();
      game->situation.FilmPlayCount = 1;
      FilmPlay& play = game->log.Film(1);
      // These four bytes border the text fields: 30 follows the home name, 840 and 841 lie before
      // the formation code, and 894 follows the defense call. Nonzero, nonblank values make an
      // overrun visible.
      play.quarter = 4;
      play.offenseFormation = 9;
      play.defenseFormation = 8;
      play.possessionSide = 2;
      for (const Field& f : fields) {
        std::string& text = play.*f.text;
        // A string once longer keeps its characters past the shorter size.
        if (held == "roomy") text.assign(60, '#');
        if (held == "exact") {
          text = std::string(letters.data(), length);
        } else {
          text.assign(letters, 0, length);
        }
      }
      const FilmBytes image = GameFilmImage(*game);
      ASSERT_EQ(image.size(), 900u);
      for (const Field& f : fields) {
        // The same text is cut differently by each field: 22 letters keep 15 in a name, 3 in the
        // formation code and 21 in a call.
        const std::size_t kept = std::min(length, f.width);
        EXPECT_EQ(FilmTextAt(image, f.at, f.width), letters.substr(0, kept) + std::string(f.width - kept, ' '))
            << "a text of " << length << " at " << f.at << ", " << held;
      }
      EXPECT_EQ(image[30], 4) << length;
      EXPECT_EQ(image[840], 9) << length;
      EXPECT_EQ(image[841], 8) << length;
      EXPECT_EQ(image[894], 2) << length;
      EXPECT_EQ(FilmBytes(image.begin() + 895, image.begin() + 900), FilmBytes(5, 0)) << length;
    }
  }
}

// Three hundred logged plays give 251 records: records 0 to 249 hold plays 1 to 250, and record
// 250 holds play 300.
TEST(GameFilmImage, ALongGameKeepsTheFirst250PlaysAndTheLastOne) {
  auto game = TwoTeamGame();
  const ProgramState program;
  for (int p = 1; p <= 300; ++p) {
    // The clock serves as the play's number, which is how the checks below recognise the plays
    // that were kept.
    game->situation.ClockSeconds = p;
    game->situation.Down = 1 + p % 4;
    AddPlayLogEntry(*game, program);
  }
  const FilmBytes image = GameFilmImage(*game);
  ASSERT_EQ(image.size(), 251u * 900u);
  EXPECT_EQ(LoadInteger(&image[249 * 900 + 31]), 250);
  EXPECT_EQ(LoadInteger(&image[250 * 900 + 31]), 300) << "the last record is the game's last play";
  // 300 % 4 is 0, so the last play has down 1. Play 251 would have had down 4, so a record left
  // from that play would fail here.
  EXPECT_EQ(image[250 * 900 + 35], 1 + 300 % 4);
  // This test never sets a name on a play; the logging call has to take it from the game's sides.
  EXPECT_EQ(FilmTextAt(image, 250 * 900, 15), "Visitors       ");
}

TEST(GameFilmImage, AnEntryMadeOverUsedMemoryWritesTheSameRecord) {
  // A new entry leaves its stored bytes unwritten but for the tail no field
  // covers: an entry made where other bytes lay must write the record a
  // fresh one writes, fields blank-padded and tail zeros.
  alignas(FilmPlay) unsigned char memory[sizeof(FilmPlay)];
  // 0xA5 is neither zero nor a blank, so any leftover byte that reaches the record differs from
  // what a fresh entry writes.
  std::fill(std::begin(memory), std::end(memory), static_cast<unsigned char>(0xA5));
  // Without parentheses after the type, members that have no initializer keep the bytes already in
  // the memory, which is the state under test. Adding them could zero those members first.
  FilmPlay* reused = new (memory) FilmPlay;
  reused->visitorName = "Visitors";
  reused->down = 3;
  reused->lines.Set(2, "a line");

  auto fresh = TwoTeamGame();
  fresh->situation.FilmPlayCount = 1;
  FilmPlay& play = fresh->log.Film(1);
  play.visitorName = "Visitors";
  play.down = 3;
  play.lines.Set(2, "a line");
  auto over = TwoTeamGame();
  over->situation.FilmPlayCount = 1;
  over->log.Film(1) = *reused;
  // An object made by placement new needs its destructor called by hand so that its strings
  // release what they hold. The copy into the log has to come before this.
  reused->~FilmPlay();

  const FilmBytes image = GameFilmImage(*over);
  EXPECT_EQ(image, GameFilmImage(*fresh));
  ASSERT_EQ(image.size(), 900u);
  EXPECT_TRUE(std::all_of(image.begin() + 895, image.end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(FilmTextAt(image, 15, 15), std::string(15, ' ')) << "an unset name is blanks";
}

TEST(GameFilmImage, ARecordTakesNothingFromThePlayBeforeIt) {
  // Each play's own tail is kept (a play read from a film sets it), and no
  // byte of a long play's record is left in the short one's after it.
  const auto shortPlay = [](FilmPlay& play) {
    play.visitorName = "V";
    play.lines.Set(0, "kick");
    // Offset 897 lies in the tail, bytes 895 to 899, that no field covers.
    play.stored[897] = 7;
  };
  auto game = TwoTeamGame();
  game->situation.FilmPlayCount = 2;
  FilmPlay& full = game->log.Film(1);
  for (std::string* text : {&full.visitorName, &full.homeName, &full.offenseFormationCode, &full.offenseCallText,
                            &full.defenseFront, &full.defenseCallText})
    text->assign(40, '#');
  // Together with the 40-character texts above, this fills every text field to its width, so a
  // short play that reused the bytes would show # or @ where blanks belong.
  for (std::size_t i = 0; i < FilmLines::size(); ++i) full.lines.Set(i, std::string(40, '@'));
  full.quarter = full.visitorScore = full.homeScore = full.down = full.yardsToGo = full.ballSpot = 0xEE;
  full.lineCount = full.playKind = full.offenseFormation = full.defenseFormation = full.possessionSide = 0xEE;
  // Both bytes of -1 are 0xFF, so neither byte of the clock can look cleared by chance.
  full.clockSeconds = -1;
  std::fill(full.stored.begin() + FilmPlay::kBytesUsed, full.stored.end(), std::uint8_t{0xEE});
  shortPlay(game->log.Film(2));

  // The same short play, alone in its own game, gives the bytes to expect when no record comes
  // before it.
  auto alone = TwoTeamGame();
  alone->situation.FilmPlayCount = 1;
  shortPlay(alone->log.Film(1));
  const FilmBytes image = GameFilmImage(*game);
  ASSERT_EQ(image.size(), 2u * 900u);
  EXPECT_EQ(FilmBytes(image.begin() + 895, image.begin() + 900), FilmBytes(5, 0xEE));
  EXPECT_EQ(FilmBytes(image.begin() + 900, image.end()), GameFilmImage(*alone));
  EXPECT_EQ(image[900 + 897], 7);
}

// The play count starts at zero, and the image is then empty rather than one blank record.
TEST(GameFilmImage, NoPlaysNoRecords) {
  auto game = TwoTeamGame();
  EXPECT_TRUE(GameFilmImage(*game).empty());
}

TEST(GameFilmFileName, LeaguePlayoffAndScenarioGames) {
  auto game = TwoTeamGame("Bay/Area", "Ham & Eggs");
  // Two wins and one loss make three games played, so this one is numbered 04. The slash and the
  // ampersand drop out of the cities, and the blanks on both sides of the ampersand stay, which
  // leaves two in a row.
  game->Side(2).team.won = 2;
  game->Side(2).team.lost = 1;
  EXPECT_EQ(GameFilmFileName(*game), "04 BayArea @ Ham  Eggs.flm") << "the home team's fourth game";
  game->tables.PlayoffGameFlag = true;
  EXPECT_EQ(GameFilmFileName(*game), "Playoff  BayArea @ Ham  Eggs.flm");
  // The playoff flag is still set here: a scenario game takes its prefix whatever the flag says,
  // as the last check confirms with the flag cleared.
  game->situation.GameType = GameTypeCode::Scenario;
  EXPECT_EQ(GameFilmFileName(*game), "Scenario BayArea @ Ham  Eggs.flm");
  game->tables.PlayoffGameFlag = false;
  EXPECT_EQ(GameFilmFileName(*game), "Scenario BayArea @ Ham  Eggs.flm");
}

TEST(GameFilmFileName, AlwaysABareNameAndAScenarioNeverTakesAnotherGamesFilm) {
  // The cities try path separators, parent folders, a drive letter, control characters, blanks, an
  // empty name and words the prefixes use. The explicit length of 5 keeps the zero byte inside the
  // string, where a plain literal would end at it.
  const std::vector<std::pair<std::string, std::string>> teams = {{"Visitors", "Homers"},
                                                                  {"../..", "etc/passwd"},
                                                                  {"C:\\Films", "a\\b"},
                                                                  {"Playoff", "01"},
                                                                  {"  ", ""},
                                                                  {"Fifteen Letters", "Another Fifteen"},
                                                                  {"Tab\there", std::string("Nul\0x", 5)},
                                                                  {"Scenario", "Scenario"},
                                                                  {"*#!%$@-", ":"}};
  for (const auto& [visitor, home] : teams) {
    auto game = TwoTeamGame(visitor, home);
    game->situation.GameType = GameTypeCode::Scenario;
    const std::string scenario = GameFilmFileName(*game);
    EXPECT_TRUE(IsSafeBareName(scenario)) << scenario;
    EXPECT_EQ(ReduceToBareName(scenario), scenario) << "the box score reads the name back as it is";
    // Joining two fifteen-letter cities plainly would give 9 + 15 + 3 + 15 + 4 = 46 characters, so
    // this bound isn't met without shortening.
    EXPECT_LE(scenario.size(), 40u) << "the box score keeps 40 characters of it";
    game->situation.GameType = GameTypeCode::League;
    for (const bool playoff : {false, true}) {
      game->tables.PlayoffGameFlag = playoff;
      // The values cross the steps to two and three digits and the limit of a byte. They are
      // spread over wins, losses and ties: 765 becomes 255, 255 and 255.
      for (const int before : {0, 8, 9, 99, 255, 765}) {
        game->Side(2).team.won = static_cast<std::uint8_t>(std::min(before, 255));
        game->Side(2).team.lost = static_cast<std::uint8_t>(std::clamp(before - 255, 0, 255));
        game->Side(2).team.tied = static_cast<std::uint8_t>(std::clamp(before - 510, 0, 255));
        const std::string league = GameFilmFileName(*game);
        EXPECT_TRUE(IsSafeBareName(league)) << league;
        EXPECT_EQ(ReduceToBareName(league), league);
        EXPECT_LE(league.size(), 40u) << league;
        EXPECT_NE(Upper(league), Upper(scenario)) << "not even on a folder that ignores case";
        // Nine characters cover the prefix and its blank, so a league game of a team called
        // Scenario mustn't begin like a scenario film.
        EXPECT_NE(Upper(league).substr(0, 9), "SCENARIO ");
      }
    }
  }
}

TEST(StageGameFilm, ReplacesAnOlderLongerFilmWholeAndKeepsTheName) {
  test::TempFolder folder;
  auto game = TwoTeamGame();
  const std::string name = GameFilmFileName(*game);
  {
    // Ten plays of 0x55 make 9000 bytes, longer than the 2700 that replace them. Writing over the
    // front alone would leave 6300 old bytes behind.
    const FilmBytes older(10 * 900, 0x55);
    FolderSession session(folder.Path());
    session.Write(name, 0, older);
    session.Commit();
  }
  game->situation.FilmPlayCount = 3;
  for (int p = 1; p <= 3; ++p) game->log.Film(p).quarter = static_cast<std::uint8_t>(p);
  {
    FolderSession session(folder.Path());
    StageGameFilm(session, *game);
    // Length reports the staged file, so it gives 3 * 900 while the old film is still on disk.
    EXPECT_EQ(session.Length(name), 2700u) << "staged, not yet written";
    session.Commit();
  }
  EXPECT_EQ(game->tables.FilmFileName, name);
  const auto written = ReadWholeFile(folder / name, test::kAnyTestFileLength);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, GameFilmImage(*game)) << "the older film's seven extra plays are gone";
}

TEST(StageGameFilm, AScenarioGameAndALeagueGameLeaveTwoFilms) {
  test::TempFolder folder;
  auto game = TwoTeamGame();
  game->situation.FilmPlayCount = 1;
  FolderSession session(folder.Path());
  game->situation.GameType = GameTypeCode::Scenario;
  StageGameFilm(session, *game);
  // The name is copied because the second staging overwrites FilmFileName. Both films wait in one
  // session until the single commit.
  const std::string scenario = game->tables.FilmFileName;
  game->situation.GameType = GameTypeCode::League;
  StageGameFilm(session, *game);
  session.Commit();
  EXPECT_NE(scenario, game->tables.FilmFileName);
  EXPECT_TRUE(std::filesystem::exists(folder / scenario));
  EXPECT_TRUE(std::filesystem::exists(folder / game->tables.FilmFileName));
}

}  // namespace
}  // namespace fb
