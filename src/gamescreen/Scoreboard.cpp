/*
 * Builds the texts, colours and flags of the scoreboard, and the caption of the game window, from
 * the state of a running game. BuildScoreboard reads the game without changing it, collects the
 * figures for each side and passes them to small formatting functions that know nothing of the
 * game. The results go into a ScoreboardModel. Sides are numbered 1 and 2 and index the arrays
 * directly, so this code leaves element 0 alone. Many texts carry deliberate blanks for spacing,
 * so trimming or joining them differently changes the layout.
 */
#include "gamescreen/Scoreboard.h"

#include <cctype>
#include <cstdio>

#include "engine/Game.h"

namespace fb {

namespace {

// Removes blanks only, not tabs or line ends; a text of nothing but blanks becomes empty.
std::string ScoreboardTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string RightTrimmed(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A count after a single blank, itself with a leading blank: «  2 Td».
std::string CountWord(int count, const char* word) {
  // A count of one drops the number, giving "  Td"; zero gives an empty text that can be appended
  // without a test.
  if (count == 1) return std::string("  ") + word;
  if (count > 1) return "  " + std::to_string(count) + " " + word;
  return {};
}

std::string ScoreboardUpper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ScoreboardBoxWord(PlayBoxCode box) {
  const std::string_view word = PlayBoxCodeText(box);
  // With no word for the box the offence is assumed, so BuildScoreboard then also reports the
  // offence as the awaited side.
  return word.empty() ? std::string("OFFENSE") : std::string(word);
}

}  // namespace

std::string ScoreboardClockText(int seconds) {
  // A clock that has run below zero shows 0:00. Otherwise the seconds are padded to two digits:
  // 125 becomes "2:05".
  if (seconds < 0) seconds = 0;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

// Red from exactly 2:00 down in the second and fourth quarters, and in any quarter numbered above
// four.
bool ScoreboardClockRed(int quarter, int seconds) { return seconds <= 120 && quarter != 1 && quarter != 3; }

std::string DownDistanceText(int down, int yardsToGo, int ballSpot, std::string_view box) {
  static constexpr std::array<const char*, 5> kWords{"", "1st", "2nd", "3rd", "4th"};
  // Past the fourth down (a failed fourth down is marked 5) no down shows.
  if (down < 1 || down > 4 || StartsWith(box, "EXTRA")) return {};
  std::string distance = yardsToGo == 0 ? "inches" : std::to_string(yardsToGo);
  // Comes after the "inches" choice so that goal wins over it. The ball spot counts the yards left
  // to the goal line: 8 to go from spot 8 is "1st-goal", while 10 to go from spot 25 is "1st-10".
  if (yardsToGo >= ballSpot) distance = "goal";
  return std::string(kWords[static_cast<std::size_t>(down)]) + "-" + distance;
}

std::string BallPositionText(int ballSpot, std::string_view offenseAbbreviation, std::string_view defenseAbbreviation,
                             std::string_view box) {
  // Folds the spot, 0 to 100, into a yard line of at most 50. Spot 30 is the 30 in the defence's
  // half, and spot 70 is the 30 in the offence's half.
  const int yardLine = ballSpot < 51 ? ballSpot : 100 - ballSpot;
  std::string team;
  if (ballSpot < 50) {
    team = RightTrimmed(defenseAbbreviation);
    if (team.empty()) team = "Def";
  } else if (ballSpot > 50) {
    team = RightTrimmed(offenseAbbreviation);
    if (team.empty()) team = "Off";
  }
  // On a kick the defence's abbreviation replaces whatever the half of the field gave, without the
  // "Def" fallback.
  if (StartsWith(box, "KICK")) team = RightTrimmed(defenseAbbreviation);
  std::string text = "Ball: " + team + " " + std::to_string(yardLine);
  if (ballSpot == 0 || ballSpot == 100) text = "Ball: Goal";
  // A spot past 100 clears the text, yet the return below still adds its two blanks. The result is
  // therefore never empty, and BuildScoreboard decides by the spot whether the ball is shown.
  if (ballSpot >= 101) text.clear();
  // Only the outer blanks go: at midfield the empty team leaves two inside.
  text = ScoreboardTrimmed(text);
  return " " + text + " ";
}

std::string DriveSummaryText(int plays, int yards, int seconds) {
  // The empty text doubles as a signal: BuildScoreboard hides the drive when it gets one.
  if (plays <= 0) return {};
  char time[16];
  // The leading blank adds to the two put before the time below: 8 plays, 65 yards and 245 seconds
  // give " Drive: 8-65   4:05 ".
  std::snprintf(time, sizeof time, " %d:%02d", seconds / 60, seconds % 60);
  return " Drive: " + std::to_string(plays) + "-" + std::to_string(yards) + "  " + time + " ";
}

std::string TimeoutsText(int timeouts, bool challengesAllowed, int challenges) {
  std::string text = "TOL: " + std::to_string(timeouts);
  if (challengesAllowed) text += "  Ch: " + std::to_string(challenges);
  return text;
}

std::string RushingLine(const TeamLineFigures& f) {
  std::string text = "Rushing  " + std::to_string(f.rushAttempts) + "/" + std::to_string(f.rushYards);
  // No average without an attempt, which also avoids dividing by zero. 12 rushes for 50 yards give
  // "Rushing  12/50  4.2".
  if (f.rushAttempts > 0) {
    char average[32];
    std::snprintf(average, sizeof average, "  %.1f", static_cast<double>(f.rushYards) / f.rushAttempts);
    text += average;
  }
  return text + CountWord(f.rushTouchdowns, "Td");
}

std::string PassingLine(const TeamLineFigures& f) {
  // The yards here are before sacks; TotalsLine and BasicTotalsLine take the sack yards off.
  return "Passing  " + std::to_string(f.completions) + "/" + std::to_string(f.passAttempts) + "  " +
         std::to_string(f.passYards) + " Yds" + CountWord(f.interceptions, "Int") + CountWord(f.touchdownPasses, "Td");
}

std::string TotalsLine(const TeamLineFigures& f) {
  const int net = f.rushYards + f.passYards - f.sackYards;
  // A blank takes the place of the minus sign so that the digits line up. 100 rushing, 180 passing
  // and 15 sack yards give "Net  265".
  std::string text = "Net " + (net >= 0 ? " " + std::to_string(net) : std::to_string(net));
  if (f.penalties > 0) text += "   Pen " + std::to_string(f.penalties) + "/" + std::to_string(f.penaltyYards);
  if (f.turnovers > 0) text += "   TO " + std::to_string(f.turnovers);
  return text;
}

std::string BasicTotalsLine(const TeamLineFigures& f) {
  // Sacks are charged to the pass, so run and pass add up to the net: with 100, 180 and 15 the
  // line shows 100, 165 and 265, the same net as TotalsLine.
  const int pass = f.passYards - f.sackYards;
  return "  Run " + std::to_string(f.rushYards) + "   Pass " + std::to_string(pass) + "   Net " +
         std::to_string(f.rushYards + pass) + "  ";
}

std::string GameWindowCaption(const CaptionInput& in) {
  std::string wind = ScoreboardTrimmed(in.wind) == "Dome" ? std::string() : in.wind;
  std::string precipitation =
      ScoreboardTrimmed(in.precipitation) == "Dome" ? std::string() : ScoreboardTrimmed(in.precipitation);
  // A dome has already been emptied above, so it shows the temperature alone and is not called
  // clear.
  if (ScoreboardUpper(precipitation) == "NONE") precipitation = "Clear";
  // The degree sign, where the old code page's character 248 stood.
  std::string weather = std::to_string(in.temperature) + "\xC2\xB0 " + precipitation;
  // Decides between a wind phrase and "No Wind"; an emptied dome wind falls to the latter.
  const std::string windTrimmed = ScoreboardTrimmed(wind);
  if (!windTrimmed.empty() && windTrimmed != "Calm" && windTrimmed != "None") {
    // Stays null when the direction is neither '+' nor '-', and then the caption says nothing at
    // all about the wind.
    const char* phrase = nullptr;
    if (in.windDirection == '+') phrase = in.kicking ? " Kicking With The Wind: " : " With The Wind: ";
    if (in.windDirection == '-') phrase = in.kicking ? " Kicking Into The Wind: " : " Into The Wind: ";
    if (phrase != nullptr) weather += "   " + in.windTeam + phrase + wind + " mph";
  } else {
    weather += "   No Wind";
  }
  auto team = [&in](int side) {
    const CaptionTeam& t = in.teams[static_cast<std::size_t>(side)];
    std::string text = std::to_string(t.seasonYear) + " " + t.name;
    // The record appears only in league games and only once a game has been won, lost or tied;
    // ties are added when there are any, as in "(5-2-1)".
    if (in.leagueGame && (t.won != 0 || t.lost != 0 || t.tied != 0)) {
      text += " (" + std::to_string(t.won) + "-" + std::to_string(t.lost);
      if (t.tied != 0) text += "-" + std::to_string(t.tied);
      text += ") ";
    }
    return text;
  };
  std::string caption = team(1) + " vs " + team(2);
  // The park's name is printed, but the length of its trimmed city decides whether it is: three
  // characters or fewer leave it out.
  if (ScoreboardTrimmed(in.parkCity).size() > 3) caption += "    " + ScoreboardTrimmed(in.parkName);
  caption += "        " + weather;
  if (in.playoff) caption = "Playoff Game: " + caption;
  return caption;
}

ScoreboardModel BuildScoreboard(const Game& game, const ScoreboardSettings& settings) {
  ScoreboardModel m;
  const GameSituation& s = game.situation;
  const std::string box = ScoreboardBoxWord(s.PlayBoxState);
  // These two styles carry the score inside the name, and the separate score text is then not set.
  const bool scoreInName = settings.style == ScoreboardStyle::Classic || settings.style == ScoreboardStyle::SplitTeams;
  for (int side : {1, 2}) {
    const auto i = static_cast<std::size_t>(side);
    const PlaySide& team = game.Side(side);
    const std::string name = ScoreboardTrimmed(team.team.nickname);
    m.names[i] = settings.style == ScoreboardStyle::StackedTeams ? " " + name : name;
    if (scoreInName) {
      m.names[i] += " " + std::to_string(s.Score[side]);
    } else {
      m.scores[i] = std::to_string(s.Score[side]);
    }
    // The team's secondary colour is the background and its primary colour the lettering. Without
    // team colours it is black on white.
    m.back[i] = settings.teamColors ? team.misc.secondaryColor : 0xFFFFFF;
    m.text[i] = settings.teamColors ? team.misc.primaryColor : 0;
    m.timeouts[i] = TimeoutsText(s.TimeoutsLeft[side], settings.challengesAllowed, s.ChallengesLeft[side]);
    m.menuNames[i] = ScoreboardTrimmed(team.team.city + " " + team.team.nickname);

    const PerGameTables& t = game.tables;
    TeamLineFigures f;
    f.rushAttempts = t.TeamRushAttempts[side];
    f.rushYards = t.TeamRushYards[side];
    f.rushTouchdowns = t.TeamRushTDs[side];
    f.passAttempts = t.TeamPassAttempts[side];
    f.completions = t.TeamCompletions[side];
    f.passYards = t.TeamPassYards[side];
    f.touchdownPasses = t.TeamTouchdownPasses[side];
    f.interceptions = t.TeamInterceptionsThrown[side];
    f.sackYards = t.YardageTally[side];
    f.penalties = t.PenaltiesBySide[side];
    f.penaltyYards = t.PenaltyYardsBySide[side];
    f.turnovers = t.GameTurnovers[side];
    auto& lines = m.statLines[i];
    // The Classic style has room for the one-line totals only, so it uses them even when expanded
    // figures are asked for. They go into the last of the three lines; with statistics off the
    // lines are not set.
    if (settings.stats == ScoreboardStatsKind::Basic || settings.style == ScoreboardStyle::Classic) {
      if (settings.stats != ScoreboardStatsKind::None) lines[2] = BasicTotalsLine(f);
    } else if (settings.stats == ScoreboardStatsKind::Expanded) {
      lines = {"  " + RushingLine(f) + "  ", "  " + PassingLine(f) + "  ", "  " + TotalsLine(f) + "  "};
    }
  }
  m.quarter = std::to_string(s.Quarter);
  m.clock = ScoreboardClockText(s.ClockSeconds);
  m.clockRed = ScoreboardClockRed(s.Quarter, s.ClockSeconds);
  m.downDistance = DownDistanceText(s.Down, s.YardsToGo, s.BallSpot, box);
  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  m.ball = BallPositionText(s.BallSpot, offense.team.abbreviation, defense.team.abbreviation, box);
  // Spot 100 has the text "Ball: Goal" but is hidden all the same, while spot 0 is shown.
  m.ballShown = s.BallSpot <= 99;
  m.drive = DriveSummaryText(s.DrivePlays, game.flow.DriveYards, game.flow.DriveSeconds);
  m.driveShown = !m.drive.empty() && !StartsWith(box, "KICK");
  m.possession = s.OffenseSide;
  m.style = settings.style;
  m.ballFramed = settings.teamColors;
  if (settings.teamColors) {
    m.ballBack = offense.misc.secondaryColor;
    m.ballText = offense.misc.primaryColor;
  }
  // For boxes other than offence and defence, such as a kickoff, the awaited side keeps its
  // default.
  if (StartsWith(box, "OFFENSE")) m.awaitedSide = s.OffenseSide;
  if (StartsWith(box, "DEFENSE")) m.awaitedSide = s.DefenseSide;

  CaptionInput caption;
  for (int side : {1, 2}) {
    const TeamRecord& team = game.Side(side).team;
    caption.teams[static_cast<std::size_t>(side)] = {
        team.seasonYear, ScoreboardTrimmed(team.city + " " + team.nickname), team.won, team.lost, team.tied};
  }
  caption.leagueGame = s.GameType == GameTypeCode::League;
  caption.playoff = game.tables.PlayoffGameFlag;
  caption.temperature = game.weather.Temperature;
  caption.precipitation = game.tables.PrecipitationText;
  caption.wind = game.tables.WindText;
  caption.windDirection = game.weather.WindDirection;
  // A punt counts as a kick for the wind only when the safety flag is set.
  caption.kicking = box == "KICKOFF" || (box == "PUNT" && game.snap.SafetyFlag);
  // On a kick the wind is told from the defence's point of view, because the defence is treated as
  // the kicking team here, as in BallPositionText. On other plays it is the offence's.
  caption.windTeam = ScoreboardTrimmed((caption.kicking ? defense : offense).team.city + " " +
                                       (caption.kicking ? defense : offense).team.nickname);
  m.caption = GameWindowCaption(caption);
  return m;
}

}  // namespace fb
