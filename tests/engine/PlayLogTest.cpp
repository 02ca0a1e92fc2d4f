/*
 * Checks the log that a football game keeps of its plays: the 900-byte film record, the drive
 * grid's fixed-width rows, the shared per-play text stores, and the spoken summaries and player
 * notes. The first half tests the storage types alone, mostly by writing in awkward orders and
 * reading everything back. The second half uses a fixture that sets up one game situation, calls
 * the logging functions on it and reads the results out of game.log and game.marks. Where wording
 * depends on chance, a ScopedRandomScript supplies the draws in the order the code takes them, so
 * adding, dropping or reordering a draw changes the expected sentence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "support/ByteImage.h"

namespace fb {
namespace {

// The real that makes RollNumber(n) give k.
double Draw(int k, int n) { return (k - 0.5) / n; }

// The probe reports where each field lands in the encoded record, so moving, resizing or
// reordering a field fails here even when encoding and decoding still agree with each other.
TEST(FilmPlayRecord, LengthAndOffsets) {
  EXPECT_EQ(FilmPlay::kLength, 900);
  EXPECT_EQ(EncodeRecord(FilmPlay{}).size(), 900u);
  const auto probe = ProbeLayout<FilmPlay>();
  struct Expected {
    int offset;
    FieldKind kind;
    int width;
  };
  for (const Expected& e :
       {Expected{0, FieldKind::Text, 15},    Expected{15, FieldKind::Text, 15},  Expected{30, FieldKind::Byte, 1},
        Expected{31, FieldKind::Integer, 2}, Expected{33, FieldKind::Byte, 1},   Expected{34, FieldKind::Byte, 1},
        Expected{35, FieldKind::Byte, 1},    Expected{36, FieldKind::Byte, 1},   Expected{37, FieldKind::Byte, 1},
        Expected{38, FieldKind::Byte, 1},    Expected{39, FieldKind::Text, 40},  Expected{799, FieldKind::Text, 40},
        Expected{839, FieldKind::Byte, 1},   Expected{840, FieldKind::Byte, 1},  Expected{841, FieldKind::Byte, 1},
        Expected{842, FieldKind::Text, 3},   Expected{845, FieldKind::Text, 21}, Expected{866, FieldKind::Text, 7},
        Expected{873, FieldKind::Text, 21},  Expected{894, FieldKind::Byte, 1}}) {
    // A null span means no field starts at that offset. ASSERT stops the test there, because the
    // checks below dereference the pointer.
    const FieldSpan* f = probe.At(e.offset);
    ASSERT_NE(f, nullptr) << e.offset;
    EXPECT_EQ(f->kind, e.kind) << e.offset;
    EXPECT_EQ(f->width, e.width) << e.offset;
  }
  auto fields = probe.Fields();
  // Once the spans are sorted by offset, comparing neighbours is enough to find an overlap. Each
  // field must end at or before the start of the next; gaps are allowed, so the check is LE and
  // not EQ.
  std::sort(fields.begin(), fields.end(), [](const FieldSpan& a, const FieldSpan& b) { return a.offset < b.offset; });
  for (std::size_t i = 1; i < fields.size(); ++i)
    EXPECT_LE(fields[i - 1].offset + fields[i - 1].width, fields[i].offset);
  // The last field may end before kBytesUsed but not after it.
  EXPECT_LE(fields.back().offset + fields.back().width, FilmPlay::kBytesUsed);
}

TEST(FilmPlayRecord, ByteExactRoundTripOfAHandMadeRecord) {
  // The image is built by raw offset and not through FilmPlay, so a mistake made alike in encoding
  // and decoding can't cancel itself out. Nearly every field gets its own value, which makes two
  // swapped fields show.
  test::ByteImage img(900);
  img.Text(0, 15, "Ashford").Text(15, 15, "Brellin").Byte(30, 5).Integer(31, 412).Byte(33, 17).Byte(34, 20);
  img.Byte(35, 3).Byte(36, 7).Byte(37, 42).Byte(38, 2).Text(39, 40, "Doe up the middle").Text(79, 40, "gain of 4");
  img.Text(799, 40, "Defense: 4-3").Byte(839, 61).Byte(840, 4).Byte(841, 16).Text(842, 3, "3W1");
  img.Text(845, 21, "RUN-IN").Text(866, 7, "4-3 dZo").Text(873, 21, "BLITZ").Byte(894, 2);
  img.Byte(897, 0xAB);  // beyond the named fields, kept all the same
  const FilmPlay film = DecodeRecord<FilmPlay>(img.Bytes());
  EXPECT_EQ(film.homeName, "Brellin");
  EXPECT_EQ(film.clockSeconds, 412);
  EXPECT_EQ(film.lines.Line(1), "gain of 4");
  EXPECT_EQ(film.lines.Line(19), "Defense: 4-3");
  EXPECT_EQ(film.defenseFront, "4-3 dZo");
  EXPECT_EQ(film.possessionSide, 2);
  const auto out = EncodeRecord(film);
  // The whole record is compared, so the padding of the texts and the stray byte at 897 must come
  // back too, not just the named fields.
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(FilmLines, KeepEachLineCutToTheFilmWidthAndReadEmptyOutsideTheLines) {
  FilmLines lines;
  // 45 characters go in and 40 are kept, the width of one line in the record.
  lines.Set(0, std::string(45, 'x'));
  lines.Set(19, "last");
  lines.Set(20, "past the lines");
  EXPECT_EQ(lines.Line(0), std::string(40, 'x'));
  EXPECT_EQ(lines.Line(19), "last");
  EXPECT_EQ(lines.Line(20), "");
  // The line held 40 characters until now, so a copy that failed to shorten it would leave x's
  // after the new text.
  lines.Set(0, "shorter");
  EXPECT_EQ(lines.Line(0), "shorter") << "nothing of the longer line is left";
  // A row read whole from a room: the junk past the line's size, and past
  // the film's width, never shows, nor reaches the next line.
  std::string room(64, '#');
  room.replace(0, 5, "short");
  lines.Set(2, "next line");
  lines.SetFromRoom(1, room.data(), 5);
  EXPECT_EQ(lines.Line(1), "short");
  EXPECT_EQ(lines.Line(2), "next line");
  // Now all 64 characters count as text, but only the first 40 fit: "short" and 35 of the '#'
  // characters.
  lines.SetFromRoom(1, room.data(), 64);
  EXPECT_EQ(lines.Line(1), std::string_view(room).substr(0, 40));
  EXPECT_EQ(lines.Line(2), "next line");
  lines.Clear();
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines.Line(i), "") << i;
}

// The copy moves overlapping pieces whose places depend on the size: every
// size must come out whole, from distinct characters, and write nothing
// past its end.
TEST(CopyShortText, EverySizeCopiesItsCharactersAndNothingPastThem) {
  std::string from;
  // The characters run from 'A' up through 48 different codes, so a piece copied to the wrong
  // place can't pass for the right one.
  for (int i = 0; i < 48; ++i) from.push_back(static_cast<char>('A' + i));
  for (std::size_t size = 0; size <= 48; ++size) {
    // The target is 64 long and the largest copy is 48, so at least 16 dots stay behind the text
    // to show any write past its end.
    std::string to(64, '.');
    CopyShortText(to.data(), from.data(), size);
    EXPECT_EQ(to, from.substr(0, size) + std::string(64 - size, '.')) << size;
    std::string inPlace(64, '.');
    // The second form must give the same result as the first at every size, including 0, where
    // nothing but dots may remain.
    CopyShortTextInPlace(inPlace.data(), from.data(), size);
    EXPECT_EQ(inPlace, to) << size;
  }
}

TEST(DriveGridColumns, TimeSpotAndDownTexts) {
  // Minutes take two places with a leading blank, and seconds below ten get a zero: 545 seconds is
  // 9 minutes and 5 seconds, " 9:05".
  EXPECT_EQ(DriveGridTime(9 * 60 + 5), " 9:05");
  EXPECT_EQ(DriveGridTime(7), " 0:07");
  EXPECT_EQ(DriveGridTime(12 * 60), "12:00");
  // A spot above 50 reads as "own" with 100 minus the spot, so 80 gives own20 and 51 gives own49.
  // Below 50 the spot itself follows "opp", and 50 stands without a side. The text is
  // right-aligned in five characters.
  EXPECT_EQ(DriveGridSpot(80), "own20");
  EXPECT_EQ(DriveGridSpot(5), " opp5");
  EXPECT_EQ(DriveGridSpot(50), "   50");
  EXPECT_EQ(DriveGridSpot(51), "own49");
  EXPECT_EQ(DriveGridDownDistance(3, 5), "3  5");
  EXPECT_EQ(DriveGridDownDistance(1, 10), "1 10");
}

// Texts wider than their column, and numbers a damaged or odd situation may
// hold, come out whole, as the numeric conversion writes them.
TEST(DriveGridColumns, WideAndNegativeFiguresKeepTheirWholeText) {
  EXPECT_EQ(DriveGridTime(100 * 60), "100:00");
  // Division and remainder both keep the sign: -65 / 60 is -1 and -65 % 60 is -5. Since -5 is
  // below ten it still gets the zero in front, which gives "-1:0-5".
  EXPECT_EQ(DriveGridTime(-65), "-1:0-5");
  EXPECT_EQ(DriveGridSpot(-20), "opp-20");
  // The same rule of 100 minus the spot holds far out of range: 100 - 250 = -150.
  EXPECT_EQ(DriveGridSpot(250), "own-150");
  EXPECT_EQ(DriveGridDownDistance(4, -3), "4 -3");
  // The longest ints there are: a fixed buffer sized for ordinary figures would not hold these 23
  // characters.
  EXPECT_EQ(DriveGridDownDistance(INT_MIN, INT_MIN), "-2147483648 -2147483648");
}

TEST(DriveGridColumns, DefenseFormationWithCoverage) {
  // After the formation and a blank come the depth, the kind and the spread, one letter each:
  // DEEP, ZONE and OUT make "dZo". A NORMAL depth leaves a blank in its place, hence two blanks
  // before the M, while a NORMAL spread adds nothing.
  EXPECT_EQ(DefenseFormationColumn(1, "MAN", "NORMAL", "NORMAL"), "4-3  M");
  EXPECT_EQ(DefenseFormationColumn(1, "ZONE", "DEEP", "OUT"), "4-3 dZo");
  EXPECT_EQ(DefenseFormationColumn(16, "ZONE", "NORMAL", "WIDE"), "BLO  Zw");
  // Only "NORMAL" is normal: a depth left empty still takes the one blank.
  EXPECT_EQ(DefenseFormationColumn(2, "MAN", "", ""), "3-4 M");
  // A formation number without a code gives an empty text and no error, here 17 for the defense
  // and 0 for the offense.
  EXPECT_EQ(DefenseFormationColumn(17, "MAN", "NORMAL", "NORMAL"), "");
  EXPECT_EQ(OffenseFormationCode(3), "2W2");
  EXPECT_EQ(OffenseFormationCode(13), "BLO");
  EXPECT_EQ(OffenseFormationCode(0), "");
}

// The game's lines share one text: a line rewritten in the middle moves the
// lines after it, a line written past the end leaves the lines between empty.
TEST(PlayListTexts, LinesKeepTheirTextsWhereverTheyAreWritten) {
  PlayListTexts lines;
  lines.Set(1, 1, " first");
  lines.Set(1, 2, " second");
  lines.Set(1, 3, " third");
  // The new text is longer than " second", so the third line, already stored behind it, has to
  // move.
  lines.Set(1, 2, " a much longer second line");
  lines.Set(1, 6, "sixth");
  EXPECT_EQ(lines.Count(1), 6);
  const std::vector<std::string_view> expected{"",      " first", " a much longer second line", " third", "", "",
                                               "sixth", ""};
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(lines.Line(1, n), expected[static_cast<std::size_t>(n)]) << "line " << n;
  // Emptying a line doesn't remove it: the lines behind it keep their numbers.
  lines.Set(1, 1, "");
  EXPECT_EQ(lines.Line(1, 1), "");
  EXPECT_EQ(lines.Line(1, 2), " a much longer second line");
  EXPECT_EQ(lines.Line(1, 6), "sixth");
  EXPECT_THROW(lines.Set(1, 0, "x"), std::out_of_range);
  EXPECT_THROW(lines.Set(1, PlayListTexts::kMostLines + 1, "x"), std::out_of_range);
}

// A play told again after later plays (a continued kick, a line cut
// shorter) moves the plays after it, and a play of empty lines told again
// takes nothing of its neighbours.
TEST(PlayListTexts, AnEarlierPlayToldAgainLeavesTheLaterPlaysAsTheyWere) {
  PlayListTexts lines;
  lines.Set(2, 1, " two");
  lines.Set(3, 1, " three");
  lines.Set(4, 1, "");
  // Play 2 gains a line after plays 3 and 4 were stored, then has its first line cut from four
  // characters to one. The later plays thus get pushed both ways before they grow themselves.
  lines.Set(2, 2, " two again, longer");
  lines.Set(2, 1, "2");
  lines.Set(3, 2, " three more");
  lines.Set(4, 2, " four");
  const std::vector<std::vector<std::string_view>> expected{
      {"2", " two again, longer"}, {" three", " three more"}, {"", " four"}};
  for (std::size_t play = 2; play <= 4; ++play) {
    ASSERT_EQ(lines.Count(play), 2) << "play " << play;
    for (int n = 1; n <= 2; ++n)
      EXPECT_EQ(lines.Line(play, n), expected[play - 2][static_cast<std::size_t>(n - 1)]) << play << "/" << n;
  }
  EXPECT_EQ(lines.Count(1), 0);
  EXPECT_EQ(lines.Line(5, 1), "") << "a play never told";
  lines.Clear();
  EXPECT_EQ(lines.Count(2), 0);
  EXPECT_EQ(lines.Line(2, 1), "");
}

// A play's lines stored at once read as the same lines stored one by one,
// whether the play is new, starts past line 1, was told before (a continued
// kick) or lies before later plays; the play then takes single lines as any
// other does.
TEST(PlayListTexts, LinesStoredAtOnceReadAsLinesStoredOneByOne) {
  struct Case {
    const char* name;
    std::size_t play;
    int first;
    std::vector<std::string_view> texts;
  };
  const std::string longLine(150, 'x');
  const std::vector<Case> cases{
      {"a new play", 5, 1, {"first", "", "third"}},
      {"a new play from line 3", 5, 3, {"third", "fourth"}},
      {"a play told before", 2, 2, {"more", "and more"}},
      {"a play before later ones", 1, 1, {"early"}},
      {"a long line", 6, 1, {longLine}},
      {"the last lines", 7, PlayListTexts::kMostLines - 1, {"29", "30"}},
  };
  // Each case is written in three ways: line by line into "one", at once into "all", and at once
  // from fixed rooms into "fixed". "one" serves as the reference, so the cases need no expected
  // texts of their own.
  for (const Case& c : cases) {
    PlayListTexts one;
    PlayListTexts all;
    // The same lines read from rooms of 64 characters, the rest of each
    // room junk that the fixed moves copy past the line.
    PlayListTexts fixed;
    std::vector<std::array<char, 64>> rooms(c.texts.size());
    std::vector<std::string_view> roomed;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      rooms[i].fill('#');
      const std::string_view text = c.texts[i];
      // The 150-character line doesn't fit a room of 64, so its own view is passed on. This makes
      // the fixed form handle a line longer than its block.
      if (text.size() > rooms[i].size()) {
        roomed.push_back(text);
        continue;
      }
      std::copy(text.begin(), text.end(), rooms[i].begin());
      roomed.emplace_back(rooms[i].data(), text.size());
    }
    // Plays 2 and 3 exist before the case runs. That is what makes play 2 one told before, play 1
    // one that lies before later plays, and the others new.
    for (PlayListTexts* lines : {&one, &all, &fixed}) {
      lines->Set(2, 1, " two");
      lines->Set(3, 1, " three");
    }
    // Set stores a text as it is given, while SetLines puts its prefix character in front of each
    // line, so the blank is added by hand here.
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      one.Set(c.play, c.first + static_cast<int>(i), " " + std::string(c.texts[i]));
    all.SetLines(c.play, c.first, c.texts.size(), ' ', [&c](std::size_t i) { return c.texts[i]; });
    fixed.SetLines<64>(c.play, c.first, roomed.size(), ' ', [&roomed](std::size_t i) { return roomed[i]; });
    for (PlayListTexts* lines : {&one, &all, &fixed}) lines->Set(c.play, 1, " then");
    // Plays on both sides of the cases' are compared too, and line numbers one below and one above
    // the valid range, so damage to a neighbour shows.
    for (std::size_t play = 0; play <= 8; ++play) {
      ASSERT_EQ(all.Count(play), one.Count(play)) << c.name << ", play " << play;
      ASSERT_EQ(fixed.Count(play), one.Count(play)) << c.name << ", play " << play;
      for (int n = 0; n <= PlayListTexts::kMostLines + 1; ++n) {
        EXPECT_EQ(all.Line(play, n), one.Line(play, n)) << c.name << ", play " << play << " line " << n;
        EXPECT_EQ(fixed.Line(play, n), one.Line(play, n)) << c.name << ", play " << play << " line " << n;
      }
    }
  }
  // Plays of full rooms' lines, a long one among them, fill the text's first
  // room and grow it while a play is stored: every line still reads as
  // stored, and the junk past each room never shows.
  {
    PlayListTexts lines;
    std::vector<std::array<char, 64>> rooms(PlayListTexts::kMostLines);
    const std::string longLine(100, 'y');
    constexpr std::size_t kPlays = 50;
    // Lengths and letters vary with the play and the line, so misplaced text is noticed. Every
    // third line fills its room exactly: for play 1, i = 0 gives 64 times 'b' and i = 1 gives 31
    // times 'c'.
    const auto textOf = [](std::size_t play, std::size_t i) {
      return std::string(i % 3 == 0 ? 64 : 30 + i, static_cast<char>('a' + (play + i) % 26));
    };
    for (std::size_t play = 1; play <= kPlays; ++play) {
      // The same rooms are refilled for each play, so SetLines must have taken its own copy of the
      // characters by the time it returns. The check after the loop relies on that.
      std::vector<std::string_view> roomed;
      for (std::size_t i = 0; i < rooms.size(); ++i) {
        const std::string text = textOf(play, i);
        rooms[i].fill('#');
        std::copy(text.begin(), text.end(), rooms[i].begin());
        // Line index 7 points at the 100-character text and not at its room, which mixes one
        // over-long line into each play.
        roomed.emplace_back(i == 7 ? std::string_view(longLine) : std::string_view(rooms[i].data(), text.size()));
      }
      lines.SetLines<64>(play, 1, roomed.size(), ' ', [&roomed](std::size_t i) { return roomed[i]; });
    }
    // Reading starts only after all 50 plays are stored, so the early plays have been through
    // every later growth of the text.
    for (std::size_t play = 1; play <= kPlays; ++play) {
      ASSERT_EQ(lines.Count(play), PlayListTexts::kMostLines);
      for (std::size_t i = 0; i < rooms.size(); ++i)
        ASSERT_EQ(lines.Line(play, static_cast<int>(i) + 1), " " + (i == 7 ? longLine : textOf(play, i)))
            << "play " << play << " line " << i + 1;
    }
  }
  PlayListTexts lines;
  const std::vector<std::string_view> tooMany(2, "x");
  const auto tooManyText = [&tooMany](std::size_t i) { return tooMany[i]; };
  // The first line number is valid, but two lines from kMostLines would end at kMostLines + 1. The
  // range check has to cover the last line as well as the first.
  EXPECT_THROW(lines.SetLines(1, PlayListTexts::kMostLines, tooMany.size(), ' ', tooManyText), std::out_of_range);
  EXPECT_THROW(lines.SetLines(1, 0, tooMany.size(), ' ', tooManyText), std::out_of_range);
}

// The plays' formation names and summaries share one text: a play written
// again, grown after later plays, emptied, or given a piece of another
// play's text keeps exactly its own text and leaves the others as they were.
TEST(PlayTexts, EachPlayKeepsItsOwnTextWhereverItIsWritten) {
  PlayTexts texts;
  texts.Set(1, "Pro Set");
  texts.Set(2, "4-3");
  texts.Append(1, "\rPunt-deep");  // grown after a later play: moved to the end
  texts.Set(2, "Field Goal");      // the text at the end, written over
  // Start gives the play an empty text, and the appends then build it up, once from a single
  // character and once from a string.
  texts.Start(3);
  texts.Append(3, 'K');
  texts.Append(3, "ick-Deep");
  // The source view points into the same storage that the append may grow or move, so the
  // characters must survive that. The first three of "Pro Set\rPunt-deep" are "Pro".
  texts.Append(4, texts[1].substr(0, 3));  // a piece of the shared text itself
  texts.Set(5, "");
  const std::vector<std::string_view> expected{"", "Pro Set\rPunt-deep", "Field Goal", "Kick-Deep", "Pro", ""};
  for (std::size_t play = 0; play < expected.size(); ++play) EXPECT_EQ(texts[play], expected[play]) << "play " << play;
  EXPECT_EQ(texts[9999], "") << "a play past every play written";

  // Play 2 is emptied, play 3 grows, and only then does play 2 get its new text. If play 2 still
  // held on to its old place and length, "Field Goal" would leak through or a neighbour would be
  // overwritten.
  texts.Start(2);  // emptied while a later play ends the text
  texts.Append(3, "/Return");
  texts.Append(2, "Return");
  EXPECT_EQ(texts[2], "Return");
  EXPECT_EQ(texts[3], "Kick-Deep/Return");
  EXPECT_EQ(texts[1], "Pro Set\rPunt-deep");
  texts.Set(7, "Watch Onside");
  EXPECT_EQ(texts[7], "Watch Onside");
  // Skipping the six characters of "Watch " leaves "Onside". Play 7 is read again afterwards to
  // show that the source stayed whole.
  texts.Set(8, texts[7].substr(6));  // set from a piece of the shared text
  EXPECT_EQ(texts[8], "Onside");
  EXPECT_EQ(texts[7], "Watch Onside");

  const PlayTexts copy = texts;
  texts.Clear();
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(copy[3], "Kick-Deep/Return") << "a copied log keeps its own texts";
}

// A game's texts grow past the room they are first given: every play keeps
// its text through each growth, an earlier play grown again (moved to the
// end, copied from the shared text itself) among them, and copies and moves
// of the texts, into logs with more room and with less, read the same.
TEST(PlayTexts, EveryPlayKeepsItsTextPastTheFirstRoomAndInCopies) {
  PlayTexts texts;
  // This plain string follows every append to play 1 and so holds what the store must return.
  std::string first = "Pro Set";
  texts.Set(1, first);
  for (std::size_t play = 2; play <= 1200; ++play) {
    texts.Set(play, "play " + std::to_string(play));
    // Play 1 grows by one to seven characters after each new play: play 2 adds "ccc". As another
    // play has just been written behind it, each of these 1199 appends meets the case of an
    // earlier play grown again.
    const std::string piece(play % 7 + 1, static_cast<char>('a' + play % 26));
    texts.Append(1, piece);
    first += piece;
  }
  const auto check = [&first](const PlayTexts& t, const char* what) {
    ASSERT_EQ(t[1], first) << what;
    for (std::size_t play = 2; play <= 1200; ++play)
      ASSERT_EQ(t[play], "play " + std::to_string(play)) << what << ", play " << play;
  };
  check(texts, "grown");
  PlayTexts roomy;
  // These 3000 longer texts give the target more plays and more room than the source has. After
  // the assignment, plays above 1200 must read empty and not show their old r's.
  for (std::size_t play = 1; play <= 3000; ++play) roomy.Set(play, std::string(40, 'r'));
  roomy = texts;
  check(roomy, "copied into more room");
  EXPECT_EQ(roomy[2000], "") << "a play only the overwritten texts had";
  PlayTexts small;
  small.Set(1, "x");
  small = texts;
  check(small, "copied into less room");
  PlayTexts moved = std::move(small);
  check(moved, "moved");
  texts.Clear();
  check(roomy, "a copy, after its source is cleared");
}

TEST(PlayListTexts, EveryPlayKeepsItsLinesPastTheFirstRoomAndInCopies) {
  PlayListTexts lines;
  const auto lineOf = [](std::size_t play, int n) {
    return "line " + std::to_string(n) + " of play " + std::to_string(play) + std::string(play % 50, '.');
  };
  for (std::size_t play = 1; play <= 600; ++play) {
    std::vector<std::string> owned;
    // SetLines gets only views, so the strings they point to are kept in a vector that outlives
    // the call.
    for (int n = 1; n <= 12; ++n) owned.push_back(lineOf(play, n));
    lines.SetLines(play, 1, owned.size(), ' ', [&owned](std::size_t i) { return std::string_view(owned[i]); });
  }
  // Play 3 is changed after all 600 plays are in, with the text grown to its full size behind it.
  // The check expects this one line to differ.
  lines.Set(3, 2, " told again");
  const auto check = [&lineOf](const PlayListTexts& l, const char* what) {
    for (std::size_t play = 1; play <= 600; ++play) {
      ASSERT_EQ(l.Count(play), 12) << what << ", play " << play;
      for (int n = 1; n <= 12; ++n) {
        const std::string expected = play == 3 && n == 2 ? " told again" : " " + lineOf(play, n);
        ASSERT_EQ(l.Line(play, n), expected) << what << ", play " << play << " line " << n;
      }
    }
  };
  check(lines, "grown");
  PlayListTexts copy;
  // The copy's target already holds a line for play 1, which the assignment must replace and not
  // add to.
  copy.Set(1, 1, " an older game's line");
  copy = lines;
  check(copy, "copied");
  lines.Clear();
  check(copy, "a copy, after its source is cleared");
}

TEST(DriveGridRow, ColumnsLieAlongOneHundredCharacters) {
  DriveGridRow row;
  row.SetColumn(DriveGridColumn::Score, "14-7");
  // A text too long for its column is cut to the column's five characters and doesn't run into the
  // next one. A shorter text is padded with blanks, as "14-7" is to six.
  row.SetColumn(DriveGridColumn::DownDistance, "3  5 and far too long");
  EXPECT_EQ(row.Text().size(), 100u);
  EXPECT_EQ(row.Text().substr(94), "14-7  ");
  EXPECT_EQ(row.Column(DriveGridColumn::DownDistance), "3  5 ");
  // A column never set reads as blanks over its whole width of 25.
  EXPECT_EQ(row.Column(DriveGridColumn::ResultText), std::string(25, ' '));
}

// A log reset for the next game reads as a fresh one at every play the
// last game wrote, whether the play is read before or after the new game
// writes the plays around it, and a copy made before the reset keeps its
// own entries.
TEST(PlayLogReset, EveryPlayTheLastGameWroteReadsAsInAFreshLog) {
  PlayLog log;
  // Writes one play into tables of several kinds: whole numbers, reals, rows of figures and
  // strings. The note is long so that its string has to hold memory of its own.
  const auto write = [&log](std::size_t play, int n) {
    log.PlayKindTrace[play] = n;
    log.PlayChanceTrace[play] = n / 4.0;
    log.PassCallEffects[play][2] = n;
    log.PlayAnalysisFigures[play][9] = n;
    log.PlayNoteOffenseText[play] = "a note longer than a string's own room " + std::to_string(n);
    log.PlayResultTrace[play] = std::to_string(n);
  };
  // The note is read through the const reference first and the plain one later. In this order the
  // plain access can't have prepared the entry that the const read is meant to find fresh.
  const auto readsFresh = [](PlayLog& read, std::size_t play) {
    const PlayLog& seen = read;
    EXPECT_EQ(seen.PlayKindTrace[play], 0) << "play " << play;
    EXPECT_EQ(seen.PlayNoteOffenseText[play], "") << "play " << play;
    EXPECT_EQ(read.PlayChanceTrace[play], 0.0) << "play " << play;
    EXPECT_EQ(read.PassCallEffects[play][2], 0.0) << "play " << play;
    EXPECT_EQ(read.PlayAnalysisFigures[play][9], 0.0) << "play " << play;
    EXPECT_EQ(read.PlayNoteOffenseText[play], "") << "play " << play;
    EXPECT_EQ(read.PlayResultTrace[play], "") << "play " << play;
  };
  // Plays in the first stretch, past it, at the tables' last room and past
  // their room.
  const std::vector<std::size_t> plays{1, 2, 63, 64, 65, 150, 301, 302, 340};
  for (std::size_t play : plays) write(play, static_cast<int>(play));
  log.Row(3).SetColumn(DriveGridColumn::Score, "14-7");
  log.DriveGridPlayFilm.resize(4, 9);
  log.Film(2).homeName = "Brellin";
  log.PlayOffenseFormationNames.Set(2, "Pro Set");
  log.PlayListText.Set(2, 1, " kickoff");

  const PlayLog copy = log;
  log.Reset();
  // A newly built log is the measure for the table sizes, so the test holds no sizes of its own.
  const PlayLog fresh;
  EXPECT_EQ(log.FilmPlays.size(), fresh.FilmPlays.size());
  EXPECT_EQ(log.DriveGridRows.size(), fresh.DriveGridRows.size());
  EXPECT_EQ(log.DriveGridPlayFilm.size(), fresh.DriveGridPlayFilm.size());
  EXPECT_EQ(log.PlayOffenseFormationNames[2], "");
  EXPECT_EQ(log.PlayListText.Count(2), 0);

  // The new game writes play 100 first: the plays below it, and then those
  // past it up to the old game's last, read as fresh ones.
  write(100, 7);
  // Play 100 lies between the old plays 65 and 150, so entries on both sides of the new write are
  // checked for what the last game left there.
  for (std::size_t play : plays) readsFresh(log, play);
  EXPECT_EQ(log.PlayResultTrace[100], "7");
  // The copy was made before the reset and must still show the last game, at its highest play and
  // in the film.
  EXPECT_EQ(copy.PlayResultTrace[340], "340");
  EXPECT_EQ(copy.PlayKindTrace[64], 64);
  EXPECT_EQ(copy.FilmPlays[2].homeName, "Brellin");
}

class PlayLogFixture : public ::testing::Test {
 protected:
  // The common situation: side 1, Ashford, is the visitor and has the ball, third and 5 at its own
  // 20, with 545 seconds left in the second quarter and a score of 14 to 7. Side 2, Brellin,
  // defends. The tests below change only what they need.
  PlayLogFixture() {
    game.Side(1).team.city = "Ashford";
    game.Side(2).team.city = "Brellin";
    auto& s = game.situation;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.Quarter = 2;
    s.ClockSeconds = 9 * 60 + 5;
    s.Score[1] = 14;
    s.Score[2] = 7;
    s.Down = 3;
    s.YardsToGo = 5;
    s.BallSpot = 80;
    game.offense.OffenseFormation = 4;
    game.defense.DefenseFormation = 1;
    game.defense.CoverageKind = "MAN";
    league.rules.QuarterMinutes = 15;
  }

  void Name(int side, int slot, std::string last) { game.Side(side).lastNames[slot] = last; }
  // Returns a reference, so a test can set up a player's figures for the current game by assigning
  // to them.
  PlayerStatLine& Stats(int side, int slot) { return PlayerStats(game.Side(side), StatsKindCode::CurrentGame, slot); }

  Game game;
  ProgramState program;
  League league;
  // The game's generator, which the scripts below drive.
  GameDraws scripted;
};

TEST_F(PlayLogFixture, EntryOpensTheFilmRecordAndTheNextRow) {
  // A negative distance is stored as 0, both in the film record and in the row's text.
  game.situation.YardsToGo = -2;
  AddPlayLogEntry(game, program);
  EXPECT_EQ(game.situation.FilmPlayCount, 1);
  EXPECT_EQ(game.situation.DriveGridRowCount, 2);
  const FilmPlay& film = game.log.FilmPlays[1];
  EXPECT_EQ(film.visitorName, "Ashford");
  EXPECT_EQ(film.homeName, "Brellin");
  EXPECT_EQ(film.quarter, 2);
  EXPECT_EQ(film.clockSeconds, 545);
  EXPECT_EQ(film.visitorScore, 14);
  EXPECT_EQ(film.homeScore, 7);
  EXPECT_EQ(film.down, 3);
  EXPECT_EQ(film.yardsToGo, 0);
  EXPECT_EQ(film.ballSpot, 80);
  // Grid rows and film plays are numbered apart: the first entry takes film record 1 but grid row
  // 2. This table links the row back to its film record.
  EXPECT_EQ(game.log.DriveGridPlayFilm[2], 1);
  const DriveGridRow& row = game.log.DriveGridRows[2];
  // The first three columns are 5, 6 and 6 characters wide: "3  0 ", "own20 " and " 9:05 ".
  EXPECT_EQ(row.Text().substr(0, 17), "3  0 own20  9:05 ");
  EXPECT_EQ(row.Column(DriveGridColumn::OffenseFormationCode), "3W1");
  EXPECT_EQ(row.Column(DriveGridColumn::DefenseFormationCode), "4-3  M ");
}

// The row's columns are laid down whole for the usual figures and worded
// piece by piece for the rest: both must read as the column texts, padded.
TEST_F(PlayLogFixture, EveryFigureWritesTheColumnsItsTextsWord) {
  // Resizing also cuts: "10 100" has six characters and becomes "10 10" in the five-character
  // column.
  const auto padded = [](std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
  };
  auto& s = game.situation;
  // The figures sit on both sides of each point where a text changes shape: one digit to two, the
  // 50-yard line, the full minute, and 5999 to 6000 seconds, where the minutes reach three digits.
  for (const int down : {-1, 0, 1, 4, 9, 10}) {
    for (const int yardsToGo : {-2, 0, 9, 10, 99, 100}) {
      for (const int spot : {-1, 0, 9, 10, 49, 50, 51, 90, 91, 100, 101}) {
        for (const int clock : {-65, 0, 7, 59, 60, 599, 600, 605, 5999, 6000}) {
          s.Down = down;
          s.YardsToGo = yardsToGo;
          s.BallSpot = spot;
          s.ClockSeconds = clock;
          AddPlayLogEntry(game, program);
          // Distance and spot are raised to 0 before they are worded, but the clock isn't, so -65
          // must appear as "-1:0-5".
          const std::string expected = padded(DriveGridDownDistance(down, std::max(yardsToGo, 0)), 5) +
                                       padded(DriveGridSpot(std::max(spot, 0)), 6) +
                                       padded(DriveGridTime(clock), 6);
          ASSERT_EQ(game.log.DriveGridRows[static_cast<std::size_t>(s.DriveGridRowCount)].Text().substr(0, 17),
                    expected)
              << down << " and " << yardsToGo << " at " << spot << ", " << clock << " s";
        }
      }
    }
  }

  struct Coverage {
    const char* kind;
    const char* depth;
    const char* spread;
  };
  for (const int formation : {1, 11, 16}) {
    // The empty kinds, depths and spreads are included because they shorten the text, which the
    // row must still pad to seven characters.
    for (const Coverage& c : {Coverage{"MAN", "NORMAL", "NORMAL"}, Coverage{"ZONE", "DEEP", "OUT"},
                              Coverage{"ZONE", "NORMAL", "IN"}, Coverage{"MAN", "TIGHT", "NORMAL"},
                              Coverage{"MAN", "", ""}, Coverage{"", "LOOSE", ""}, Coverage{"ZONE", "SHORT", "WIDE"}}) {
      game.defense.DefenseFormation = formation;
      game.defense.CoverageKind = c.kind;
      game.defense.CoverageDepth = c.depth;
      game.defense.CoverageSpread = c.spread;
      AddPlayLogEntry(game, program);
      EXPECT_EQ(game.log.DriveGridRows[static_cast<std::size_t>(s.DriveGridRowCount)].Column(
                    DriveGridColumn::DefenseFormationCode),
                padded(DefenseFormationColumn(formation, c.kind, c.depth, c.spread), 7))
          << formation << " " << c.kind << " " << c.depth << " " << c.spread;
    }
  }
}

TEST_F(PlayLogFixture, PlatoonFormationsShowTheFormationTheGamePlanStores) {
  game.offense.OffenseFormation = 2;
  // The plan of the side concerned is looked up by the formation called: offense 2 becomes 8 in
  // side 1's plan, defense 1 becomes 11 in side 2's. Where a plan stores nothing, the called
  // formation itself is shown, as in the tests above.
  game.Side(1).plan.FlexOffenseFormation[2] = 8;
  game.defense.DefenseFormation = 1;
  game.Side(2).plan.FlexDefenseFormation[1] = 11;
  AddPlayLogEntry(game, program);
  LogFormationNames(game);
  const DriveGridRow& row = game.log.DriveGridRows[2];
  EXPECT_EQ(row.Column(DriveGridColumn::OffenseFormationCode), "5WR");
  EXPECT_EQ(row.Column(DriveGridColumn::DefenseFormationCode), "4-4  M ");
  EXPECT_EQ(game.log.PlayOffenseFormationNames[1], "5 WR");
}

TEST_F(PlayLogFixture, APlayPastThreeHundredIsLoggedLikeAnyOther) {
  // The play being logged is PlayIndex + 1, here 400.
  game.situation.PlayIndex = 399;
  game.offense.OffenseFormation = 2;
  game.Side(1).plan.FlexOffenseFormation[2] = 8;
  LogFormationNames(game);
  EXPECT_EQ(game.log.PlayOffenseFormationNames[400], "5 WR");
  EXPECT_EQ(game.log.PlayOffenseFormationNames[450], "") << "a play not yet logged reads empty";
  EXPECT_EQ(std::as_const(game.log).PlayKindTrace[1000], 0);
}

TEST_F(PlayLogFixture, TheFilmKeepsTheFirst250PlaysAndTheLatest) {
  for (int play = 1; play <= 252; ++play) {
    // The clock serves as a stamp that tells which play a film record came from.
    game.situation.ClockSeconds = play;
    AddPlayLogEntry(game, program);
  }
  // Records 1 to 250 are written once, and every play after that goes to record 251. Play 252 has
  // therefore replaced play 251 there. The grid isn't capped: 252 plays end at row 253, which
  // points to the shared record.
  EXPECT_EQ(game.situation.FilmPlayCount, 251);
  EXPECT_EQ(game.log.FilmPlays[250].clockSeconds, 250);
  EXPECT_EQ(game.log.FilmPlays[251].clockSeconds, 252);
  EXPECT_EQ(game.situation.DriveGridRowCount, 253);
  EXPECT_EQ(game.log.DriveGridPlayFilm[253], 251);
}

TEST_F(PlayLogFixture, NoEntryOnTheInternetClientOrForAFumbledPuntSnap) {
  program.InternetClient = true;
  AddPlayLogEntry(game, program);
  // The flag is taken back so that each reason for skipping the entry is tested by itself.
  program.InternetClient = false;
  for (const char* call : {"FUMBLEPUNT", "FUMBLEPUNT-RUN"}) {
    game.snap.PuntCallCopy = call;
    AddPlayLogEntry(game, program);
  }
  EXPECT_EQ(game.situation.FilmPlayCount, 0);
  // The row count stays 0 too; it isn't even moved to the first row.
  EXPECT_EQ(game.situation.DriveGridRowCount, 0);
}

TEST_F(PlayLogFixture, ScoreAtTheFirstPlayOfAPeriodLandsOnThePreviousRow) {
  AddPlayLogEntry(game, program);
  AddPlayLogEntry(game, program);
  StampPlayLogScore(game, league);
  EXPECT_EQ(game.log.DriveGridRows[3].Column(DriveGridColumn::Score), "14-7  ");
  // A clock equal to the full quarter, 15 minutes or 900 seconds, marks the first play of a
  // period. The score then goes to row 2, although row 3 is the current one.
  game.situation.ClockSeconds = 15 * 60;
  game.situation.Score[2] = 10;
  StampPlayLogScore(game, league);
  EXPECT_EQ(game.log.DriveGridRows[2].Column(DriveGridColumn::Score), "14-10 ");
  // With only one row there is no earlier one to step back to, so the score stays on row 1 even at
  // the start of a period.
  game.situation.DriveGridRowCount = 1;
  StampPlayLogScore(game, league);
  EXPECT_EQ(game.log.DriveGridRows[1].Column(DriveGridColumn::Score), "14-10 ");
}

TEST_F(PlayLogFixture, SummaryOfARunForNoGain) {
  game.offense.OffensivePlayCall = "DIVE";
  game.offense.BallCarrier = 22;
  Name(1, 22, "Doe");
  game.result.PlayKind = kPlayKindRun;
  game.result.Tackler = 55;
  game.snap.TacklerName = "Roe ";
  // Draw(5, 10) is 0.45, which picks the fifth of ten forms, "on the carry". The three draws of
  // two follow, and the last one picks "on the stop" for the tackler. Nothing may be left in the
  // script, or the summary took fewer draws than expected.
  const std::vector<double> draws{Draw(5, 10), Draw(1, 2), Draw(1, 2), Draw(1, 2), Draw(3, 10)};
  ScopedRandomScript script(draws);
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "Doe  on the carry, no gain , Roe  on the stop");
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(PlayLogFixture, TheScreenTextsLeaveTheGamesDrawsAlone) {
  game.offense.OffensivePlayCall = "SWEEP";
  game.offense.BallCarrier = 22;
  Name(1, 22, "Doe");
  game.result.PlayKind = kPlayKindRun;
  game.result.PlayYards = 6;
  game.result.BigHoleBy = 30;
  // These values are there only to be left over. Called without a generator, the summary and the
  // notes must not take from the game's script, or showing a play would change the plays after it.
  const std::vector<double> untouched{0.5, 0.5, 0.5};
  ScopedRandomScript script(untouched);
  BuildPlaySummaryText(game);
  const std::string first = game.marks.SpokenResult;
  // The notes are recorded between the two summaries to show that they don't alter the wording
  // either.
  RecordPlayerPlayNotes(game);
  BuildPlaySummaryText(game);
  EXPECT_NE(first.find("Doe"), std::string::npos);
  EXPECT_EQ(game.marks.SpokenResult, first) << "one play always reads the same";
  EXPECT_EQ(script.Remaining(), 3u);
}

TEST_F(PlayLogFixture, SummaryOfALossKeepsTheLeadingBlankOfTheNumber) {
  game.offense.OffensivePlayCall = "SWEEP";
  game.offense.BallCarrier = 22;
  Name(1, 22, "Doe");
  game.result.PlayKind = kPlayKindRun;
  game.result.PlayYards = -5;
  const std::vector<double> draws{Draw(1, 10), Draw(2, 2), Draw(2, 2), Draw(2, 2)};
  ScopedRandomScript script(draws);
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "Doe  with the carry, loss of  5");

  // The form is the same, but the next two draws give 1 and not 2, which turns "with the carry,
  // loss of  5" into "lost  5 on the play".
  const std::vector<double> told{Draw(1, 10), Draw(1, 2), Draw(1, 2), Draw(2, 2)};
  ScopedRandomScript again(told);
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "Doe  lost  5 on the play");
}

TEST_F(PlayLogFixture, SummaryOfTimeoutsAndCallsWithoutOne) {
  game.defense.DefensivePlayCall = "TIME-DEFENSE";
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "timeout , Brellin");
  // The defense's call has to be cleared before the offense's timeout can be tested alone. The
  // city then changes with the side that called it.
  game.defense.DefensivePlayCall.clear();
  game.offense.OffensivePlayCall = "TIMEOUT";
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "timeout , Ashford");
  // Emptied by hand, so that the timeout's text can't be mistaken for something said about the
  // kneel.
  game.marks.SpokenResult.clear();
  game.offense.OffensivePlayCall = "QBKNEEL";
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "");
}

TEST_F(PlayLogFixture, SummaryOfAnInterceptionReturnedForATouchdown) {
  game.offense.OffensivePlayCall = "LONG";
  game.offense.BallCarrier = 31;
  game.snap.PasserName = "Poe ";
  Name(2, 24, "Roe");
  game.result.PlayKind = kPlayKindPass;
  game.result.PassResult = "I";
  game.result.Interceptor = 24;
  game.situation.TouchdownFlag = true;
  const std::vector<double> draws{Draw(7, 10)};
  ScopedRandomScript script(draws);
  BuildPlaySummaryText(game, scripted);
  // The touchdown goes to Brellin, the side that intercepted, although Ashford had the ball when
  // the play began.
  EXPECT_EQ(game.marks.SpokenResult, "Poe  is intercepted by Roe , returned for a touchdown\", Touchdown Brellin");
}

TEST_F(PlayLogFixture, SummaryOfASackAndAFumbleKeptByTheDefence) {
  game.offense.OffensivePlayCall = "MEDIUM";
  game.snap.PasserName = "Poe ";
  Name(2, 61, "Moe");
  Name(2, 50, "Lowe");
  game.result.PlayKind = kPlayKindPass;
  game.result.PassResult = "K";
  game.result.Sacker = 61;
  game.result.PlayYards = -7;
  // State "D" means that the defense has the ball, so the recoverer's slot is looked up among side
  // 2's names and the sentence ends with Brellin's ball.
  game.result.FumbleState = "D";
  game.snap.FumbleRecoverer = 50;
  BuildPlaySummaryText(game, scripted);
  EXPECT_EQ(game.marks.SpokenResult, "Poe  is sacked by Moe , loss of  7, fumble recovered by Lowe  , Brellin ball");
}

TEST_F(PlayLogFixture, SummaryOfAnIncompletionNamesTheCoverMan) {
  game.snap.PasserName = "Poe ";
  game.offense.BallCarrier = 31;
  Name(1, 31, "Vance");
  Name(2, 24, "Roe");
  game.result.PlayKind = kPlayKindPass;
  game.result.PassResult = "X";
  struct Case {
    const char* coverage;
    const char* call;
    int coverMan;
    std::vector<double> draws;  // form, throws-incomplete, zone one-in-three, cover wording
    const char* expected;
  };
  // In man coverage the cover man is named whatever the draw of three gives. In zone he is named
  // only when it gives 1, as in the third case. Where he isn't named, the draw for his wording
  // isn't taken, so those cases have three draws and not four.
  const std::vector<Case> cases{
      {"MAN",
       "SHORT",
       24,
       {Draw(5, 10), Draw(2, 2), Draw(2, 3), Draw(3, 10)},
       "Poe  to Vance , incomplete , Roe  on the coverage"},
      {"MAN",
       "SHORT",
       24,
       {Draw(1, 10), Draw(1, 2), Draw(2, 3), Draw(2, 10)},
       "Poe  throws incomplete to Vance  , Roe  with the coverage"},
      {"ZONE",
       "SHORT",
       24,
       {Draw(4, 10), Draw(2, 2), Draw(1, 3), Draw(9, 10)},
       "Poe  with the pass to Vance , incomplete , Roe  on the coverage"},
      // The zone's draw is taken even where no cover man is named.
      {"ZONE", "SHORT", 24, {Draw(1, 10), Draw(2, 2), Draw(2, 3)}, "Poe  passes to Vance , incomplete"},
      {"MAN", "FAKEPASS", 24, {Draw(1, 10), Draw(2, 2), Draw(1, 3)}, "Poe  passes to Vance , incomplete"},
      {"MAN", "SHORT", 0, {Draw(1, 10), Draw(2, 2), Draw(1, 3)}, "Poe  passes to Vance , incomplete"},
  };
  for (const Case& c : cases) {
    game.defense.CoverageKind = c.coverage;
    game.offense.OffensivePlayCall = c.call;
    // The assignment is indexed by the receiver, slot 31, and holds the slot of the defender
    // covering him; 0 means nobody.
    game.snap.CoverageAssignment[31] = c.coverMan;
    ScopedRandomScript script(c.draws);
    BuildPlaySummaryText(game, scripted);
    EXPECT_EQ(game.marks.SpokenResult, c.expected);
    EXPECT_EQ(script.Remaining(), 0u) << c.expected;
  }
}

TEST_F(PlayLogFixture, SummaryOfAFumbleReturnedForATouchdown) {
  game.offense.OffensivePlayCall = "DIVE";
  game.offense.BallCarrier = 22;
  Name(1, 22, "Doe");
  Name(1, 70, "Lowe");
  Name(2, 50, "Moe");
  game.result.PlayKind = kPlayKindRun;
  game.result.PlayYards = 3;
  game.situation.TouchdownFlag = true;
  const std::vector<double> draws{Draw(5, 10), Draw(2, 2), Draw(2, 2), Draw(2, 2)};
  // The side that recovers gets the touchdown and also decides whose names the recoverer's slot
  // refers to: 70 among side 1's, 50 among side 2's. The three yards gained are not mentioned in
  // either case.
  for (const auto& [state, recoverer, expected] :
       {std::tuple{"O", 70,
                   "Doe  on the carry, Touchdown Ashford, fumble recovered by Lowe , returned for a Ashford touchdown"},
        std::tuple{
            "D", 50,
            "Doe  on the carry, Touchdown Brellin, fumble recovered by Moe , returned for a Brellin touchdown"}}) {
    game.result.FumbleState = state;
    game.snap.FumbleRecoverer = recoverer;
    ScopedRandomScript script(draws);
    BuildPlaySummaryText(game, scripted);
    EXPECT_EQ(game.marks.SpokenResult, expected);
  }
}

TEST_F(PlayLogFixture, RunNotesCountThisPlay) {
  game.offense.BallCarrier = 22;
  // These are the totals before the play, and the note adds the play itself: 11 + 1 attempts, 40 +
  // 5 yards and 1 + 1 touchdowns give "12/45  2 Tds".
  Stats(1, 22).rushingAttempts = 11;
  Stats(1, 22).rushingYards = 40;
  Stats(1, 22).rushingTouchdowns = 1;
  game.result.PlayKind = kPlayKindRun;
  game.result.PlayYards = 5;
  game.result.Tackler = 55;
  game.situation.TouchdownFlag = true;
  RecordPlayerPlayNotes(game, scripted);
  EXPECT_EQ(game.log.PlayNoteOffensePlayer[1], 22);
  EXPECT_EQ(game.log.PlayNoteOffenseText[1], "12/45  2 Tds");
  EXPECT_EQ(game.log.PlayNoteDefensePlayer[1], 0) << "no tackle on a run that scored";

  game.situation.TouchdownFlag = false;
  Stats(2, 55).tackles = 1;
  // The play index hasn't moved, so this call writes over the first call's notes. Without the
  // touchdown the single form "1 Td" is used, and the tackler now gets his note with 1 + 1
  // tackles.
  RecordPlayerPlayNotes(game, scripted);
  EXPECT_EQ(game.log.PlayNoteOffenseText[1], "12/45  1 Td");
  EXPECT_EQ(game.log.PlayNoteDefensePlayer[1], 55);
  EXPECT_EQ(game.log.PlayNoteDefenseText[1], "2 tackles");
}

TEST_F(PlayLogFixture, PassNotesOfAnInterceptionAndADroppedBall) {
  game.snap.Passer = 12;
  game.offense.BallCarrier = 31;
  Stats(1, 12).completions = 5;
  Stats(1, 12).passAttempts = 9;
  Stats(1, 12).passingYards = 60;
  Stats(1, 12).passingTouchdowns = 1;
  game.result.PlayKind = kPlayKindPass;
  game.result.PassResult = "I";
  game.result.Interceptor = 24;
  // An interception counts as an attempt but not as a completion, so 5 of 9 becomes 5/10 and the
  // yards stay at 60.
  RecordPlayerPlayNotes(game, scripted);
  // The touchdowns already fill the note past ten characters: no " Int".
  EXPECT_EQ(game.log.PlayNoteOffenseText[1], "5/10/60  1 Td");
  EXPECT_EQ(game.log.PlayNoteDefenseText[1], "1 interception");

  game.result.PassResult = "X";
  game.result.PassDropped = true;
  // Cleared so that the defensive note can go to the hurrier, whose count becomes 1 + 1. On a
  // dropped ball the offensive note goes to the receiver, slot 31, and not to the passer.
  game.result.Interceptor = 0;
  game.result.Hurrier = 62;
  Stats(2, 62).hurries = 1;
  const std::vector<double> draws{Draw(2, 3)};
  ScopedRandomScript script(draws);
  RecordPlayerPlayNotes(game, scripted);
  EXPECT_EQ(game.log.PlayNoteOffensePlayer[1], 31);
  EXPECT_EQ(game.log.PlayNoteOffenseText[1], "1 drop");
  EXPECT_EQ(game.log.PlayNoteDefensePlayer[1], 62);
  EXPECT_EQ(game.log.PlayNoteDefenseText[1], "2 hurries");
}

TEST_F(PlayLogFixture, NotesAreClearedForTimeoutsAndWhistledPlays) {
  game.offense.BallCarrier = 22;
  game.result.PlayKind = kPlayKindRun;
  game.situation.PlayIndex = 4;
  RecordPlayerPlayNotes(game, scripted);
  // The note must exist before the play is whistled dead, or the empty text below would prove
  // nothing. One carry for no yards reads "1/0", stored under play 4 + 1.
  ASSERT_EQ(game.log.PlayNoteOffenseText[5], "1/0");
  game.snap.CanceledPlay = 1;
  // Recording a canceled play again wipes the player as well as the text, so no note stays behind
  // for a play that didn't count.
  RecordPlayerPlayNotes(game, scripted);
  EXPECT_EQ(game.log.PlayNoteOffensePlayer[5], 0);
  EXPECT_EQ(game.log.PlayNoteOffenseText[5], "");
}

}  // namespace
}  // namespace fb
