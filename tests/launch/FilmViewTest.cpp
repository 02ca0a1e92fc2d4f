// What the film viewer shows of a play and of a whole film, and which film
// files it reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launch/FilmView.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/GameFilm.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Builds a record whose arguments are narrowed to the stored field widths, most of them a byte.
// Names, score and calls are the same for every play.
FilmPlay Play(int quarter, int clock, int down, int toGo, int spot, int lines) {
  FilmPlay play;
  play.visitorName = "Harbor";
  play.homeName = "Lakeside";
  play.visitorScore = 7;
  play.homeScore = 10;
  play.quarter = static_cast<std::uint8_t>(quarter);
  play.clockSeconds = static_cast<std::int16_t>(clock);
  play.down = static_cast<std::uint8_t>(down);
  play.yardsToGo = static_cast<std::uint8_t>(toGo);
  play.ballSpot = static_cast<std::uint8_t>(spot);
  play.lineCount = static_cast<std::uint8_t>(lines);
  // Fills every line whatever the count says, so the tests show that lineCount alone decides how
  // much narration is printed.
  for (std::size_t n = 0; n < play.lines.size(); ++n) play.lines.Set(n, "Line " + std::to_string(n + 1));
  // Padded with blanks as a fixed-width code; the view must cut them to give "I DIVE".
  play.offenseFormationCode = "I  ";
  play.offenseCallText = "DIVE";
  play.defenseFront = "4-3";
  play.defenseCallText = "BLITZ";
  return play;
}

TEST(FilmView, BallSpotAndDownTexts) {
  struct Spot {
    int spot;
    std::string_view text;
  };
  // Above 50 the text counts back from 100: 70 reads "Own 30" and 99 "Own 1". Midfield names no
  // side, and 0 gives no text.
  for (const Spot s :
       {Spot{30, "Opp 30"}, Spot{70, "Own 30"}, Spot{50, "50"}, Spot{0, ""}, Spot{1, "Opp 1"}, Spot{99, "Own 1"}})
    EXPECT_EQ(FilmBallOnText(s.spot), s.text) << s.spot;
  EXPECT_EQ(FilmDownText(3, 7), "3rd and 7");
  EXPECT_EQ(FilmDownText(1, 10), "1st and 10");
  EXPECT_EQ(FilmDownText(0, 10), "");
  EXPECT_EQ(FilmDownText(5, 10), "");
}

TEST(FilmView, APlayShowsItsNarrationAndTheLastOneEndsTheGame) {
  // Play number 0 is labelled as play 1. The clock is in seconds: 425 is 7 times 60 plus 5, so
  // "7:05".
  const FilmPlayView first = ViewFilmPlay(Play(2, 425, 3, 7, 30, 3), 0, 200, "01 Harbor @ Lakeside.flm");
  EXPECT_EQ(first.caption, "Game Film: 01 Harbor @ Lakeside.flm");
  EXPECT_EQ(first.clock, "7:05");
  EXPECT_EQ(first.ballOn, "Opp 30");
  EXPECT_EQ(first.down, "3rd and 7");
  EXPECT_EQ(first.offense, " Offense: I DIVE");
  EXPECT_EQ(first.defense, " Defense: 4-3 BLITZ");
  // The narration is followed by one empty line, so three lines make four entries. On the last
  // play "Game Over" comes after that empty line, even when there is no narration.
  EXPECT_EQ(first.printed, (std::vector<std::string>{"   Line 1", "   Line 2", "   Line 3", ""}));
  EXPECT_EQ(first.playLabel, " 1 of  200");

  const FilmPlayView last = ViewFilmPlay(Play(4, 0, 0, 10, 70, 0), 200, 200, "x.flm");
  EXPECT_EQ(last.down, "");
  EXPECT_EQ(last.printed, (std::vector<std::string>{"", "   Game Over"}));
  EXPECT_EQ(last.playLabel, " 200 of  200");
  // A count no play can hold prints no narration.
  EXPECT_EQ(ViewFilmPlay(Play(1, 900, 1, 10, 80, 21), 2, 3, "x.flm").printed, std::vector<std::string>{""});

  // A number from 1 to the play count is kept; 0 and 201 of 200 fall back to the first play.
  EXPECT_EQ(FilmOpeningPlay(0, 200), 1);
  EXPECT_EQ(FilmOpeningPlay(57, 200), 57);
  EXPECT_EQ(FilmOpeningPlay(201, 200), 1);
}

TEST(FilmView, OnlyFilmFilesAreListedAndReadAndAFilmStopsAt251Plays) {
  test::TempFolder folder;
  std::vector<std::uint8_t> bytes;
  // Two plays more than a film may hold. Each clock differs, so 900 - 251 = 649 on the last play
  // read proves that the first 251 were kept in order.
  for (int p = 1; p <= 253; ++p) {
    const auto record = EncodeRecord(Play(1, 900 - p, 1, 10, 80, 1));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  ReplaceFileAtomically(folder.Path() / "01 Harbor @ Lakeside.FLM", bytes);
  // Holds the same good plays as the film, so only its name can be the reason that it is neither
  // listed nor read.
  ReplaceFileAtomically(folder.Path() / "notes.flm.txt", bytes);
  ReplaceFileAtomically(folder.Path() / "short.flm", std::vector<std::uint8_t>(1000, ' '));

  // The ending is matched in either case, and the name is listed as it is written on disk.
  EXPECT_EQ(SeasonFilmFiles(folder.Path()), (std::vector<std::string>{"01 Harbor @ Lakeside.FLM", "short.flm"}));
  const std::vector<FilmPlay> film = ReadFilm(folder.Path(), "01 Harbor @ Lakeside.FLM");
  ASSERT_EQ(film.size(), 251u);
  EXPECT_EQ(film.back().clockSeconds, 900 - 251);
  // A last record cut short still counts as a play.
  EXPECT_EQ(ReadFilm(folder.Path(), "short.flm").size(), 2u);
  EXPECT_TRUE(ReadFilm(folder.Path(), "notes.flm.txt").empty());
  EXPECT_TRUE(ReadFilm(folder.Path(), "../01 Harbor @ Lakeside.FLM").empty());
}

TEST(FilmView, TheFilmAsTextHasAHeadingCallsNarrationAndARulePerPlay) {
  const Report report = GameFilmReport({Play(2, 425, 3, 7, 30, 2), Play(4, 0, 0, 10, 70, 0)});
  EXPECT_EQ(report.kind, "GAMEFILM");
  // The first play takes a heading, the calls, an empty line, two lines of narration and the rule,
  // which makes 6. The second has no narration, so 4.
  ASSERT_EQ(report.lines.size(), 6u + 4u);
  const std::string& heading = report.lines[0];
  EXPECT_TRUE(heading.starts_with("Harbor 7 Lakeside 10"));
  // Column 34 is where the quarter, clock and ball spot start; the defense on the next line starts
  // at the same column.
  EXPECT_EQ(heading.substr(34, 12), "2  7:05  Opp");
  EXPECT_EQ(heading.size(), 76u);
  EXPECT_EQ(heading.back(), '*');
  EXPECT_TRUE(heading.find("3rd and 7") != std::string::npos);
  EXPECT_EQ(report.lines[1].substr(0, 9), "Offense: ");
  EXPECT_EQ(report.lines[1].substr(34, 9), "Defense: ");
  EXPECT_EQ(report.lines[2], "");
  EXPECT_EQ(report.lines[3], "Line 1");
  EXPECT_EQ(report.lines[5], std::string(80, '_'));
  EXPECT_EQ(report.lines.back(), std::string(80, '_'));
}

}  // namespace
}  // namespace fb
