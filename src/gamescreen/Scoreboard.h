#pragma once
// The scoreboard strip and the game window's caption as texts and colours,
// built from a const Game while a screen update is pending; the window
// paints them and keeps nothing of the game.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fb {

class Game;

// «12:05», «0:07».
std::string ScoreboardClockText(int seconds);
// Two minutes or less of the second or fourth quarter or of overtime.
bool ScoreboardClockRed(int quarter, int seconds);
// «3rd-7», «1st-goal», «4th-inches»; empty during an extra point.
std::string DownDistanceText(int down, int yardsToGo, int ballSpot, std::string_view box);
// «Ball: ABC 35», «Ball:  50», "Ball: Goal"; framed by single spaces.
std::string BallPositionText(int ballSpot, std::string_view offenseAbbreviation, std::string_view defenseAbbreviation,
                             std::string_view box);
// «Drive: 5-32   2:05» framed by single spaces; empty before the drive's
// first play.
std::string DriveSummaryText(int plays, int yards, int seconds);
// «TOL: 3  Ch: 2».
std::string TimeoutsText(int timeouts, bool challengesAllowed, int challenges);

struct TeamLineFigures {
  int rushAttempts = 0, rushYards = 0, rushTouchdowns = 0;
  int passAttempts = 0, completions = 0, passYards = 0, touchdownPasses = 0, interceptions = 0;
  int sackYards = 0, penalties = 0, penaltyYards = 0, turnovers = 0;
};
std::string RushingLine(const TeamLineFigures& f);
std::string PassingLine(const TeamLineFigures& f);
std::string TotalsLine(const TeamLineFigures& f);
// The one line of the "Basic" statistics and of "Classic".
std::string BasicTotalsLine(const TeamLineFigures& f);

struct CaptionTeam {
  int seasonYear = 0;
  std::string name;
  int won = 0, lost = 0, tied = 0;
};
struct CaptionInput {
  std::array<CaptionTeam, 3> teams{};  // 1 visitor, 2 home
  bool leagueGame = false;
  bool playoff = false;
  std::string parkName;
  std::string parkCity;
  int temperature = 0;
  std::string precipitation;
  std::string wind;  // as shown: "Calm", "0-5" ... "Dome"
  char windDirection = '+';
  // The team the wind phrase names, and whether that team is kicking.
  std::string windTeam;
  bool kicking = false;
};
std::string GameWindowCaption(const CaptionInput& in);

// "Standard", "Classic", "Stacked Teams", "Split Teams".
enum class ScoreboardStyle { Standard = 0, Classic = 1, StackedTeams = 2, SplitTeams = 3 };
enum class ScoreboardStatsKind { None = 0, Basic = 1, Expanded = 2 };

struct ScoreboardSettings {
  ScoreboardStyle style = ScoreboardStyle::Standard;
  ScoreboardStatsKind stats = ScoreboardStatsKind::Expanded;
  bool teamColors = false;
  bool challengesAllowed = false;
};

struct ScoreboardModel {
  std::array<std::string, 3> names{};   // 1 visitor, 2 home
  std::array<std::string, 3> scores{};  // empty where the name carries the score
  std::array<std::int32_t, 3> back{};   // Windows colour numbers
  std::array<std::int32_t, 3> text{};
  std::string quarter;
  std::string clock;
  bool clockRed = false;
  std::string downDistance;
  std::string ball;
  bool ballShown = false;
  std::string drive;
  bool driveShown = false;
  std::array<std::string, 3> timeouts{};
  int possession = 0;  // the side with the ball
  // By side, the rushing, passing and totals lines shown (empty: hidden).
  std::array<std::array<std::string, 3>, 3> statLines{};
  std::string caption;
  // The Scout and Usage menu entries' team names.
  std::array<std::string, 3> menuNames{};
  ScoreboardStyle style = ScoreboardStyle::Standard;
  // The ball label in the offence's colours, framed, when team colours are
  // on; white on the strip otherwise.
  bool ballFramed = false;
  std::int32_t ballBack = 0;
  std::int32_t ballText = 0xFFFFFF;
  // The side whose call the play clock counts down, 0 for neither.
  int awaitedSide = 0;
};

ScoreboardModel BuildScoreboard(const Game& game, const ScoreboardSettings& settings);

}  // namespace fb
