/*
 * Turns the schedule held in memory into rows and lines of text, and changes it in place. The week
 * grid, team and print listings go through the game table once per weekday or week, so games come
 * out grouped by that key and in table order within a group. Games and teams go by 1-based
 * numbers, and cities are looked up through one range-checked helper. Functions that need an
 * answer or refuse a request speak through the Prompt they are given. Building the week grid also
 * writes to the table, since it settles missing weekdays.
 */
#include "seasonscreen/ScheduleEditing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "office/SeasonBrowse.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr int kScheduleViewWeeks = 25;
constexpr std::size_t kViewTextWidth = 27;
constexpr std::size_t kScoreTextWidth = 5;
// Wednesday to Saturday, no day, Sunday to Tuesday.
constexpr std::array<int, 8> kGridWeekdayOrder{4, 5, 6, 7, 0, 1, 2, 3};
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

// Team 0 and numbers above kTeamSlotCount give an empty text instead of reaching outside the
// table.
std::string ScheduleEditingCity(const TeamCityTable& cities, int team) {
  if (team < 1 || team > kTeamSlotCount) return {};
  return std::string(TrimBlanks(cities[team]));
}

// The whole number a text starts with, blanks first allowed; 0 for none.
int ScheduleEditingLeadingNumber(std::string_view text) {
  // "-3" gives -3, "7-" stops at the dash and gives 7, and a text without leading digits gives 0.
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int value = 0;
  for (const char c : text) {
    // The cast is needed because isdigit is undefined for a negative char, which a character code
    // above 127 can become.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// The sign is dropped because the dash between two scores can be read as a minus. Short numbers
// are filled on the right, 7 to "7 ", so the column keeps two places.
std::string Points(int points) {
  std::string text = std::to_string(std::abs(points));
  if (text.size() < 2) text.resize(2, ' ');
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

bool HasGameInWeek(const Schedule& schedule, int week, int team) {
  return std::any_of(schedule.ScheduleGames.begin(), schedule.ScheduleGames.end(), [&](const ScheduleGame& g) {
    return g.Week == week && (g.HomeTeam == team || g.VisitorTeam == team);
  });
}

// True means go on: the team is free that week and nothing is asked, or the user accepts another
// game.
bool AskAboutWeek(const Schedule& schedule, int week, int team, const TeamCityTable& cities, Prompt& prompt) {
  if (!HasGameInWeek(schedule, week, team)) return true;
  const std::string question = ScheduleEditingCity(cities, team) + " is already scheduled for week " +
                               std::to_string(week) + ". Add another game that week?";
  return prompt.AskYesNo(question, question);
}

}  // namespace

std::vector<int> TeamsByCity(const TeamCityTable& cities) {
  std::vector<int> teams;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (!TrimBlanks(cities[t]).empty()) teams.push_back(t);
  // The key is the trimmed city, so padding in the table does not affect the order.
  ExchangeSort(teams, [&](int t) { return TrimBlanks(cities[t]); });
  return teams;
}

bool ScheduleGameListed(const ScheduleGame& game) {
  return game.GameStatus == kGameUnplayed || game.GameStatus == kGamePlayNext || game.GameStatus == kGamePlayed;
}

std::string WeekdayName(int weekday) {
  static constexpr std::array<const char*, 8> kNames{"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  if (weekday < 0 || weekday > kSaturday) return {};
  return kNames[static_cast<std::size_t>(weekday)];
}

std::string CoachText(std::string_view coach) {
  if (coach == "H") return "Human";
  if (coach == "C") return "Computer";
  return {};
}

std::string FlipCoach(std::string& coach) {
  if (coach == "C") {
    coach = "H";
  } else if (coach == "H") {
    coach = "C";
  }
  return CoachText(coach);
}

std::vector<WeekGridRow> WeekGridRows(Schedule& schedule, int week, const TeamCityTable& cities, bool tenMinuteTicker) {
  std::vector<WeekGridRow> rows;
  auto& games = schedule.ScheduleGames;
  for (const int weekday : kGridWeekdayOrder) {
    for (std::size_t i = 0; i < games.size(); ++i) {
      ScheduleGame& g = games[i];
      // The first weekday's pass covers the whole table before Sunday's turn comes, so a game
      // moved to Sunday here still appears in this call's Sunday group. It runs before the week
      // test and therefore changes games of other weeks too. Day 0 is then left to games lacking a
      // team.
      if (g.HomeTeam != 0 && g.VisitorTeam != 0 && (g.Weekday == 0 || g.Weekday > kSaturday)) g.Weekday = kSunday;
      if (g.Week != week || g.Weekday != weekday || !ScheduleGameListed(g)) continue;
      WeekGridRow row;
      // The place in the whole table, not in the grid, so a row leads back to its game despite the
      // regrouping.
      row.game = static_cast<int>(i) + 1;
      row.day = WeekdayName(g.Weekday);
      row.visitor = ScheduleEditingCity(cities, g.VisitorTeam);
      row.visitorCoach = CoachText(g.VisitorCoach);
      row.home = ScheduleEditingCity(cities, g.HomeTeam);
      row.homeCoach = CoachText(g.HomeCoach);
      // With tenMinuteTicker set, the cell says only that the game was played and withholds the
      // result. Games not yet played keep an empty cell.
      if (g.GameStatus == kGamePlayed) row.score = tenMinuteTicker ? "Played" : "       " + g.ScoreText;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::string ScheduleGameCountText(const Schedule& schedule) {
  const auto count = std::count_if(schedule.ScheduleGames.begin(), schedule.ScheduleGames.end(), ScheduleGameListed);
  return " " + std::to_string(count) + " Games";
}

std::vector<TeamScheduleRow> TeamScheduleRows(const Schedule& schedule, int team, const TeamCityTable& cities) {
  std::vector<TeamScheduleRow> rows;
  if (team < 1) return rows;
  for (int week = 1; week <= kScheduleViewWeeks; ++week) {
    for (const ScheduleGame& g : schedule.ScheduleGames) {
      if (g.Week != week || !ScheduleGameListed(g) || (g.HomeTeam != team && g.VisitorTeam != team)) continue;
      const bool visitor = g.VisitorTeam == team;
      std::string own = "  ";
      std::string theirs = "  ";
      if (g.GameStatus == kGamePlayed) {
        const std::string_view score = g.ScoreText;
        // For "24-17" the first two characters give 24 and the last two 17. For "7-3" they are
        // "7-" and "-3", read as 7 and -3, and Points removes the minus.
        const int visitorPoints = ScheduleEditingLeadingNumber(score.substr(0, 2));
        const std::string_view trimmed = TrimBlanks(score);
        // A text under two characters is taken whole, because size() - 2 would wrap around to a
        // huge offset and make substr throw.
        const int homePoints =
            ScheduleEditingLeadingNumber(trimmed.substr(trimmed.size() < 2 ? 0 : trimmed.size() - 2));
        own = Points(visitor ? visitorPoints : homePoints);
        theirs = Points(visitor ? homePoints : visitorPoints);
      }
      // Eight characters surround the city, so one of up to 19 characters fits the 27 uncut.
      std::string text = " " + own + " " + (visitor ? "@" : " ") +
                         ScheduleEditingCity(cities, visitor ? g.HomeTeam : g.VisitorTeam) + " " + theirs;
      if (text.size() > kViewTextWidth) text.resize(kViewTextWidth);
      rows.push_back({week, std::move(text), g.ScoreText});
    }
  }
  return rows;
}

int AddScheduleGame(Schedule& schedule, int week, int road, int home, const TeamCityTable& cities, Prompt& prompt) {
  // The questions come before the checks below, so a chosen team can be asked about even when the
  // other is missing. Declining either one leaves the schedule as it was.
  if (road > 0 && !AskAboutWeek(schedule, week, road, cities, prompt)) return 0;
  if (home > 0 && !AskAboutWeek(schedule, week, home, cities, prompt)) return 0;
  if (road < 1 || home < 1) {
    prompt.Inform("You must select both home and road teams!", kScheduleMenuCaption);
    return 0;
  }
  if (road == home) {
    prompt.Inform("Home and Visiting teams must be different!", kScheduleMenuCaption);
    return 0;
  }
  if (schedule.ScheduleGameCount() >= kMaxScheduleGames) {
    prompt.Inform("The schedule holds no more games.", kScheduleMenuCaption);
    return 0;
  }
  ScheduleGame game;
  game.GameStatus = kGameUnplayed;
  // Week and teams are narrowed to one byte each, so the caller must keep them within 0 to 255.
  game.Week = static_cast<std::uint8_t>(week);
  game.VisitorTeam = static_cast<std::uint8_t>(road);
  game.HomeTeam = static_cast<std::uint8_t>(home);
  game.VisitorCoach = "C";
  game.HomeCoach = "C";
  game.ScheduleFormatMarker = kScheduleFormatMarker;
  schedule.ScheduleGames.push_back(std::move(game));
  // The game went to the end, so the new count is its index and the indexes of earlier games still
  // hold.
  return schedule.ScheduleGameCount();
}

// Only ever sets "H": sides that are already human stay human, so a second call for another team
// adds to the first.
void SetFavoriteTeam(Schedule& schedule, int team) {
  for (ScheduleGame& g : schedule.ScheduleGames) {
    if (g.HomeTeam == team) g.HomeCoach = "H";
    if (g.VisitorTeam == team) g.VisitorCoach = "H";
  }
}

void SetAllCoaches(Schedule& schedule, std::string_view coach) {
  for (ScheduleGame& g : schedule.ScheduleGames) {
    g.HomeCoach = coach;
    g.VisitorCoach = coach;
  }
}

void EraseAllScores(Schedule& schedule) {
  for (ScheduleGame& g : schedule.ScheduleGames) {
    // Testing for played games first leaves marked and removed games with their status and score
    // text.
    if (g.GameStatus != kGamePlayed) continue;
    g.GameStatus = kGameUnplayed;
    g.ScoreText.clear();
  }
}

// The code is stored unchecked. A 0 or a value above 7 lasts only until WeekGridRows next runs,
// which makes it Sunday for games with both teams.
void SetWeekdays(Schedule& schedule, int week, std::uint8_t weekday) {
  for (ScheduleGame& g : schedule.ScheduleGames)
    if (week == 0 || g.Week == week) g.Weekday = weekday;
}

std::vector<std::string> SchedulePrintLines(const Schedule& schedule, const TeamCityTable& cities,
                                            std::string_view leagueName) {
  std::vector<std::string> lines{std::string(TrimBlanks(leagueName)) + " Schedule", ""};
  for (int week = kFirstScheduleWeek; week <= kLastScheduleWeek; ++week) {
    for (const ScheduleGame& g : schedule.ScheduleGames) {
      // This test is wider than ScheduleGameListed: whatever is not kGameTeamEmpty gets printed.
      // The blank line after the loop follows weeks without games as well.
      if (g.Week != week || g.GameStatus == kGameTeamEmpty) continue;
      lines.push_back(" " + std::to_string(week) + "  " + ScheduleEditingCity(cities, g.VisitorTeam) + " @ " +
                      ScheduleEditingCity(cities, g.HomeTeam) + "  " + Padded(g.ScoreText, kScoreTextWidth));
    }
    lines.emplace_back();
  }
  return lines;
}

CsvGrid ScheduleExportGrid(const Schedule& schedule, const TeamCityTable& cities) {
  CsvGrid grid;
  // One flag per column, so this count must match the three cells pushed for each game below. Rows
  // keep table order and are not sorted by week.
  grid.shown.assign(3, true);
  grid.hasHeading = false;
  for (const ScheduleGame& g : schedule.ScheduleGames) {
    if (!ScheduleGameListed(g)) continue;
    grid.cells.push_back(
        {std::to_string(g.Week), ScheduleEditingCity(cities, g.VisitorTeam), ScheduleEditingCity(cities, g.HomeTeam)});
  }
  return grid;
}

bool ConfirmScheduleEditing(const Schedule& schedule, Prompt& prompt) {
  const bool played = std::any_of(schedule.ScheduleGames.begin(), schedule.ScheduleGames.end(),
                                  [](const ScheduleGame& g) { return g.GameStatus == kGamePlayed; });
  // With no played game the left side settles the result and the user sees no prompt.
  return !played || prompt.AskYesNo(kPlayedGamesWarning, kPlayedGamesWarning, PromptKind::Critical);
}

}  // namespace fb
