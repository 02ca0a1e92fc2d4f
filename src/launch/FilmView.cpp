/*
 * Turns the recorded plays of a game film into text, either one play at a time for the screen
 * (ViewFilmPlay) or the whole film as a printable report (GameFilmReport). ReadFilm supplies the
 * plays, and FilmOpeningPlay settles which one to start with. Both outputs share the wording of
 * ball spot and down and the test for narration, so a change to those helpers shows in both.
 */
#include "launch/FilmView.h"

#include <algorithm>
#include <array>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/boxview/BoxPlayByPlay.h"

namespace fb {

namespace {

constexpr int kMidfield = 50;
constexpr int kCallColumn = 35;
constexpr int kEndMarkColumn = 76;
constexpr int kRuleWidth = 80;

// A number as the screen prints it untrimmed: a blank in place of a plus.
std::string SignedText(long long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

// A negative clock counts as 0:00. The seconds are padded to two digits: 125 gives "2:05".
std::string ClockText(int clockSeconds) {
  const int seconds = std::max(clockSeconds, 0);
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// A line count outside 1 to kLineCount suppresses the narration altogether instead of being
// clipped, which also keeps the line loops within the stored lines.
bool NarrationShown(const FilmPlay& play) { return play.lineCount >= 1 && play.lineCount <= FilmPlay::kLineCount; }

}  // namespace

std::vector<FilmPlay> ReadFilm(const std::filesystem::path& seasonFolder, std::string_view fileName) {
  return ReadBoxFilm(seasonFolder, fileName, {0, 0}).plays;
}

// The spot counts yards to the opponent's goal, so 75 reads "Own 25", 20 reads "Opp 20" and 50 has
// no side. A spot of 0 gives no text.
std::string FilmBallOnText(int ballSpot) {
  if (ballSpot == 0) return {};
  if (ballSpot == kMidfield) return "50";
  if (ballSpot > kMidfield) return "Own " + std::to_string(100 - ballSpot);
  return "Opp " + std::to_string(ballSpot);
}

std::string FilmDownText(int down, int yardsToGo) {
  static constexpr std::array<std::string_view, 4> kDowns{"1st and ", "2nd and ", "3rd and ", "4th and "};
  // Downs outside 1 to 4 give no text, and the check keeps the table index in range. Down 3 with 7
  // to go reads "3rd and 7".
  if (down < 1 || down > 4) return {};
  return std::string(kDowns[static_cast<std::size_t>(down - 1)]) + std::to_string(yardsToGo);
}

// The play number counts from 1 and serves only the label and the end mark; the caller must pass
// the play that belongs to it.
FilmPlayView ViewFilmPlay(const FilmPlay& play, int playNumber, int playCount, std::string_view fileName) {
  playNumber = std::max(playNumber, 1);
  FilmPlayView view;
  view.caption = "Game Film: " + std::string(fileName);
  view.teams = {play.visitorName, play.homeName};
  view.scores = {std::to_string(play.visitorScore), std::to_string(play.homeScore)};
  view.quarter = std::to_string(play.quarter);
  view.clock = ClockText(play.clockSeconds);
  view.ballOn = FilmBallOnText(play.ballSpot);
  view.down = FilmDownText(play.down, play.yardsToGo);
  view.offense = " Offense: " + std::string(TrimBlanks(play.offenseFormationCode)) + " " +
                 std::string(TrimBlanks(play.offenseCallText));
  view.defense =
      " Defense: " + std::string(TrimBlanks(play.defenseFront)) + " " + std::string(TrimBlanks(play.defenseCallText));
  if (NarrationShown(play)) {
    for (int line = 0; line < play.lineCount; ++line)
      view.printed.push_back("   " + std::string(play.lines.Line(static_cast<std::size_t>(line))));
  }
  // This blank line follows even when no narration was printed, so "Game Over" never comes first.
  view.printed.emplace_back();
  if (playNumber >= playCount) view.printed.emplace_back("   Game Over");
  // Each number brings its own leading blank, so play 3 of 120 reads " 3 of  120".
  view.playLabel = SignedText(playNumber) + " of " + SignedText(playCount);
  return view;
}

// A start of 0 or past the end falls back to 1. An empty film also gives 1, so the caller must
// check that there is a play to show.
int FilmOpeningPlay(int startPlay, int playCount) { return startPlay >= 1 && startPlay <= playCount ? startPlay : 1; }

Report GameFilmReport(const std::vector<FilmPlay>& film) {
  FixedColumnText out;
  for (const FilmPlay& play : film) {
    const int seconds = std::max<int>(play.clockSeconds, 0);
    out.Text(TrimBlanks(play.visitorName))
        .Text(" ")
        .Text(std::to_string(play.visitorScore))
        .Text(" ")
        .Text(TrimBlanks(play.homeName))
        .Text(" ")
        .Text(std::to_string(play.homeScore));
    // The minutes go through SignedText, so 125 seconds print as " 2:05" here, one blank wider
    // than on the screen.
    out.Tab(kCallColumn)
        .Text(std::to_string(play.quarter))
        .Text(" ")
        .Text(SignedText(seconds / 60))
        .Text(":")
        .Text((seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60))
        .Text("  ")
        .Text(FilmBallOnText(play.ballSpot))
        .Text("  ")
        .Text(FilmDownText(play.down, play.yardsToGo))
        .Tab(kEndMarkColumn)
        .Text("*")
        .End();
    // Formation and call go out untrimmed, unlike in ViewFilmPlay, so any padding in the fields is
    // kept.
    out.Text("Offense: ").Text(play.offenseFormationCode).Text(" ").Text(play.offenseCallText);
    out.Tab(kCallColumn).Text("Defense: ").Text(play.defenseFront).Text(" ").Text(play.defenseCallText).End();
    out.End();
    if (NarrationShown(play)) {
      for (int line = 0; line < play.lineCount; ++line) out.Text(play.lines.Line(static_cast<std::size_t>(line))).End();
    }
    // The rule closes each play, the last one included.
    out.Text(std::string(kRuleWidth, '_')).End();
  }
  return TextReport("GAMEFILM", out.Lines());
}

}  // namespace fb
