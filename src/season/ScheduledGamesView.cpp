/*
 * Turns a league and its folder into a snapshot, and the snapshot into rows of text for the week,
 * standings and leader grids. TakeSeasonSnapshot sizes the per-team vectors so that a slot number
 * is its own index; RefreshSnapshotTeams relies on that size. BuildWeekGrid corrects the games and
 * zones it is given and returns 1-based schedule indexes, which ApplyMarkCommand takes to change
 * the status of the listed games. With the ten minute ticker on, the builders put stars or a plain
 * word where results would stand.
 */
#include "season/ScheduledGamesView.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "season/Standings.h"
#include "season/TeamCities.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::array<const char*, 8> kWeekdayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// A week is listed as it is played: Wednesday first, undated games (listed
// as Sunday's) before Sunday, Tuesday last.
constexpr std::array<int, 8> kWeekdayOrder = {4, 5, 6, 7, 0, 1, 2, 3};
// BuildWeekGrid makes one pass for each zone from 0 to 4. A home zone above 4 is set to 0 there,
// or its game would match no pass and be left out.
constexpr int kLastTimeZone = 4;
// ResultDetailMarker value under which a played game shows the records stored with it. With
// another value the grid shows the city alone.
constexpr std::uint8_t kRecordsAtGameMark = 99;

std::string Trimmed(const std::string& text) { return std::string(TrimBlanks(std::string_view(text))); }

std::string RecordText(int wins, int losses, int ties) {
  std::string text = std::to_string(wins) + "-" + std::to_string(losses);
  if (ties != 0) text += "-" + std::to_string(ties);
  return text;
}

bool Listed(const ScheduleGame& game) {
  return game.GameStatus == kGameUnplayed || game.GameStatus == kGamePlayed || game.GameStatus == kGamePlayNext;
}

// Fills the won-lost-tied records and leaves the time zones as they are. `snapshot.records` must
// already hold kTeamSlotCount + 1 entries, because it is indexed without a size check.
void ScheduledGamesViewReadTeams(const std::filesystem::path& folder, SeasonSnapshot& snapshot,
                                 const std::vector<int>& teams) {
  std::optional<FolderSession> session;
  try {
    session.emplace(folder);
  } catch (const std::exception&) {
    // Without a session no record is touched: a new snapshot keeps its zeros, and one being
    // refreshed keeps the records it had.
    return;
  }
  for (const int team : teams) {
    if (team < 1 || team > kTeamSlotCount) continue;
    const auto at = static_cast<std::size_t>(team);
    try {
      const TeamRecord record = ReadTeamRecord(*session, team);
      snapshot.records[at] = {record.won, record.lost, record.tied};
    } catch (const std::exception&) {
      // An unreadable team is set to 0-0-0, even if a refresh finds an earlier record there, and
      // the loop goes on.
      snapshot.records[at] = {};
    }
  }
}

}  // namespace

// Indexed by the same tab number as kTabs in BuildStandings, so both must keep the same order.
// Divisions 11 to 16 appear under two tabs.
const std::array<const char*, kStandingsTabCount> kStandingsTabCaptions = {"Divisions 1-8", "Divisions 9-16",
                                                                           "Divisions 11-18"};

SeasonSnapshot TakeSeasonSnapshot(const std::filesystem::path& leagueFolder, const League& league) {
  SeasonSnapshot snapshot;
  snapshot.games = league.schedule.ScheduleGames;
  snapshot.cities.assign(kTeamSlotCount + 1, std::string());
  snapshot.records.assign(kTeamSlotCount + 1, TeamStanding{});
  snapshot.timeZones.assign(kTeamSlotCount + 1, 0);
  std::vector<int> teams;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    snapshot.cities[static_cast<std::size_t>(team)] = Trimmed(league.teams.TeamCities[team]);
    if (!snapshot.cities[static_cast<std::size_t>(team)].empty()) teams.push_back(team);
  }
  snapshot.divisionNames = league.teams.DivisionNames;
  snapshot.leaders = league.leaders.record;
  snapshot.rulesYear = league.rules.RulesYear;
  snapshot.ticker = league.rules.TenMinuteTicker == "Y";
  ScheduledGamesViewReadTeams(leagueFolder, snapshot, teams);
  // The inner handler costs one team its zone; a session that cannot be opened costs every team
  // its zone. Either way the value stays 0.
  try {
    FolderSession session(leagueFolder);
    for (const int team : teams) {
      try {
        snapshot.timeZones[static_cast<std::size_t>(team)] = ReadTeamMiscRecord(session, team).timeZone;
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
  }
  return snapshot;
}

void RefreshSnapshotTeams(const std::filesystem::path& leagueFolder, SeasonSnapshot& snapshot,
                          const std::vector<int>& teams) {
  ScheduledGamesViewReadTeams(leagueFolder, snapshot, teams);
}

WeekGrid BuildWeekGrid(std::vector<ScheduleGame>& games, std::vector<int>& timeZones,
                       const std::vector<std::string>& cities, const std::vector<TeamStanding>& records, int week,
                       bool ticker, bool wideScreen) {
  WeekGrid grid;
  // Gives a reference so that the loop below can correct a zone in place. A team outside the
  // vector gets `none`, which is reset to 0 on each call, so it reads as zone 0 and nothing
  // written to it lasts.
  const auto zoneOf = [&timeZones](int team) -> int& {
    static int none = 0;
    none = 0;
    return team >= 1 && static_cast<std::size_t>(team) < timeZones.size() ? timeZones[static_cast<std::size_t>(team)]
                                                                          : none;
  };
  for (ScheduleGame& game : games) {
    if (game.VisitorTeam == 0 || game.HomeTeam == 0) continue;
    if (game.Weekday > 7 || game.Weekday == 0) game.Weekday = 1;
    int& zone = zoneOf(game.HomeTeam);
    if (zone > kLastTimeZone) zone = 0;
  }
  // Repeated passes do the sorting: by weekday, then home zone, then schedule index. A listed game
  // matches one pair of weekday and zone, so it appears once. A Sunday game in zone 0 comes before
  // one in zone 3 even if it stands later in the schedule. The pass for weekday 0 finds nothing,
  // as those games have just become Sunday's.
  for (const int day : kWeekdayOrder) {
    for (int zone = 0; zone <= kLastTimeZone; ++zone) {
      for (std::size_t i = 0; i < games.size(); ++i) {
        const ScheduleGame& game = games[i];
        if (game.VisitorTeam == 0 || game.HomeTeam == 0) continue;
        if (game.Week != week || game.Weekday != day || zoneOf(game.HomeTeam) != zone || !Listed(game)) continue;
        // Index and row are pushed together, so gameIndexes[n] belongs to rows[n].
        grid.gameIndexes.push_back(static_cast<int>(i) + 1);
        GridRow row(kWeekGridColumns);
        const bool played = game.GameStatus == kGamePlayed;
        if (game.GameStatus == kGamePlayNext)
          row[0] = "Play Next";
        else if (!played)
          row[0] = "Unplayed";
        else if (ticker)
          row[0] = "  Played";
        else
          row[0] = Trimmed(game.ScoreText) + (wideScreen ? "        " : "   ");
        row[1] = kWeekdayNames[game.Weekday];
        for (int s = 0; s < 2; ++s) {
          const int team = s == 0 ? game.VisitorTeam : game.HomeTeam;
          std::string text = Trimmed(TeamCityOf(cities, team)) + " ";
          // A game still to be played shows the teams' present records, a played one the records
          // stored with it, so an old week does not show today's standings.
          if (!played) {
            if (static_cast<std::size_t>(team) < records.size()) {
              const TeamStanding& r = records[static_cast<std::size_t>(team)];
              text += RecordText(r.wins, r.losses, r.ties);
            }
          } else if (game.ResultDetailMarker == kRecordsAtGameMark) {
            const auto at = static_cast<std::size_t>(s);
            text += RecordText(game.WinsAfterGame[at], game.LossesAfterGame[at], game.TiesAfterGame[at]);
          }
          row[static_cast<std::size_t>(2 + 2 * s)] = text;
        }
        row[3] = game.VisitorCoach;
        row[5] = game.HomeCoach;
        const std::array<const std::string*, 4> stars = {&game.RushingLeaderLine, &game.ReceivingLeaderLine,
                                                         &game.PassingLeaderLine, &game.ReservedLeaderLine};
        // Under the ticker a played game gets stars in all four cells, even where the leader line
        // is empty.
        for (std::size_t c = 0; c < stars.size(); ++c) row[6 + c] = played && ticker ? std::string(29, '*') : *stars[c];
        grid.rows.push_back(std::move(row));
      }
    }
  }
  return grid;
}

// Takes the lowest open week, not the first one met: open games in weeks 5, 3 and 4 give 3. Here 0
// stands for none found yet.
int FirstOpenWeek(const std::vector<ScheduleGame>& games) {
  int open = 0;
  int last = 0;
  for (const ScheduleGame& game : games) {
    last = std::max<int>(last, game.Week);
    if ((game.GameStatus == kGameUnplayed || game.GameStatus == kGamePlayNext) && (open == 0 || game.Week < open))
      open = game.Week;
  }
  if (open != 0) return open;
  return last == 0 ? 1 : last;
}

void ApplyMarkCommand(std::vector<ScheduleGame>& games, const std::vector<int>& weekRows, MarkCommand command) {
  const bool select = command == MarkCommand::SelectWeek || command == MarkCommand::SelectAll;
  // A command changes just the games in the `from` state, so a played game keeps its status
  // whichever command is given.
  const char* from = select ? kGameUnplayed : kGamePlayNext;
  const char* to = select ? kGamePlayNext : kGameUnplayed;
  const auto change = [&](ScheduleGame& game) {
    if (game.GameStatus == from) game.GameStatus = to;
  };
  if (command == MarkCommand::SelectAll || command == MarkCommand::DeselectAll) {
    for (ScheduleGame& game : games) change(game);
    return;
  }
  for (const int index : weekRows)
    if (index >= 1 && static_cast<std::size_t>(index) <= games.size())
      change(games[static_cast<std::size_t>(index - 1)]);
}

void MarkTeamGames(std::vector<ScheduleGame>& games, int team) {
  for (ScheduleGame& game : games)
    if (game.GameStatus == kGameUnplayed && (game.VisitorTeam == team || game.HomeTeam == team))
      game.GameStatus = kGamePlayNext;
}

// Adds to what is set: a team given "H" earlier keeps it until SetAllComputerCoaches runs. Played
// games are changed too.
void SetHumanCoach(std::vector<ScheduleGame>& games, int team) {
  for (ScheduleGame& game : games) {
    if (game.HomeTeam == team) game.HomeCoach = "H";
    if (game.VisitorTeam == team) game.VisitorCoach = "H";
  }
}

void SetAllComputerCoaches(std::vector<ScheduleGame>& games) {
  for (ScheduleGame& game : games) {
    game.VisitorCoach = "C";
    game.HomeCoach = "C";
  }
}

bool AnyMarked(const std::vector<ScheduleGame>& games) {
  return std::any_of(games.begin(), games.end(), [](const ScheduleGame& g) { return g.GameStatus == kGamePlayNext; });
}

// Slots 1 to 48 form blocks of eight, the later ones blocks of twelve from division 7 on. Slot 20
// is in block 19 / 8 = 2, which is division 2; slot 61 gives 7 + 12 / 12 = 8. A slot out of range
// gives 0, which no tab lists.
int DivisionOfSlot(int slot) {
  // The first six blocks of eight alternate between the conferences.
  constexpr std::array<int, 6> kFirstBlocks = {1, 4, 2, 5, 3, 6};
  if (slot < 1 || slot > kTeamSlotCount) return 0;
  if (slot <= 48) return kFirstBlocks[static_cast<std::size_t>((slot - 1) / 8)];
  return 7 + (slot - 49) / 12;
}

// Percentage times 1000 plus wins, so 8-8 (508) ranks over 4-4 (504). With ties counted, 10-5-1
// gives 10 + 1000 * 10.5 / 16 = 666.25; with ties ignored it gives 10 + 1000 * 10 / 15, about
// 676.67.
double StandingKey(const TeamStanding& record, int rulesYear) {
  const bool tiesCount = rulesYear > kLastYearTiesIgnored;
  const int games = record.wins + record.losses + (tiesCount ? record.ties : 0);
  // Places a team with no countable game just above one with only losses, whose key is 0, and
  // avoids a division by zero.
  if (games == 0) return 0.001;
  const double share = tiesCount ? record.wins + record.ties / 2.0 : record.wins;
  return record.wins + 1000.0 * share / games;
}

// Ranks by StandingKey alone, without the tiebreak steps of RankStandings. The whole league is
// sorted once and then dealt out to the divisions in that order, so each division comes out
// ranked.
std::array<StandingsGrid, 2> BuildStandings(const SeasonSnapshot& snapshot, int tab, bool wideHeaders) {
  // By tab: the divisions of each grid, in order.
  static const std::array<std::array<std::vector<int>, 2>, kStandingsTabCount> kTabs = {{
      {{{1, 2, 3, 7}, {4, 5, 6, 8}}},
      {{{9, 10, 11, 12}, {13, 14, 15, 16}}},
      {{{11, 12, 13, 14}, {15, 16, 17, 18}}},
  }};
  tab = std::clamp(tab, 0, kStandingsTabCount - 1);
  std::vector<int> order;
  std::vector<double> keys(kTeamSlotCount + 1, -99);
  std::vector<TeamStanding> shown(kTeamSlotCount + 1);
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (at >= snapshot.cities.size() || snapshot.cities[at].empty()) continue;
    // A season longer than 25 games shows its whole record.
    const TeamStanding r = at < snapshot.records.size() ? snapshot.records[at] : TeamStanding{};
    shown[at] = r;
    keys[at] = StandingKey(r, snapshot.rulesYear);
    order.push_back(slot);
  }
  // Equal keys keep slot order. Under the ticker the whole list does, as a ranked one would reveal
  // what the stars hide.
  if (!snapshot.ticker)
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
      return keys[static_cast<std::size_t>(a)] > keys[static_cast<std::size_t>(b)];
    });

  std::array<StandingsGrid, 2> grids;
  for (int g = 0; g < 2; ++g) {
    StandingsGrid& grid = grids[static_cast<std::size_t>(g)];
    grid.rows.assign(1, GridRow(kStandingsColumns));
    for (int start = 0; start < kStandingsColumns; start += 4) {
      grid.rows[0][static_cast<std::size_t>(start + 1)] = wideHeaders ? "  W" : " W";
      grid.rows[0][static_cast<std::size_t>(start + 2)] = wideHeaders ? "   L" : "  L";
      grid.rows[0][static_cast<std::size_t>(start + 3)] = wideHeaders ? " T" : "T";
    }
    std::size_t column = 0;
    for (const int division : kTabs[static_cast<std::size_t>(tab)][static_cast<std::size_t>(g)]) {
      std::vector<int> teams;
      for (const int slot : order)
        if (DivisionOfSlot(slot) == division) teams.push_back(slot);
      // A division without teams takes no block of columns, so the next one moves left into its
      // place.
      if (teams.empty()) continue;
      const std::string name = Trimmed(snapshot.divisionNames[division]);
      grid.rows[0][column] = "  " + (name.empty() ? std::string("Division") : name);
      for (std::size_t i = 0; i < teams.size(); ++i) {
        // Rows grow to the longest division, and shorter ones leave blank cells. The row reference
        // is taken after the growth, since adding a row can move the others.
        if (grid.rows.size() <= i + 1) grid.rows.emplace_back(kStandingsColumns);
        GridRow& row = grid.rows[i + 1];
        const auto slot = static_cast<std::size_t>(teams[i]);
        const TeamStanding& r = shown[slot];
        row[column] = "  " + snapshot.cities[slot];
        const std::array<int, 3> figures = {r.wins, r.losses, r.ties};
        for (std::size_t f = 0; f < 3; ++f)
          row[column + 1 + f] = snapshot.ticker ? std::string("****") : std::to_string(figures[f]);
      }
      column += 4;
    }
  }
  return grids;
}

std::array<LeaderGrid, kLeaderGridCount> BuildLeaderGrids(const LeagueLeadersRecord& leaders, bool ticker) {
  struct Category {
    const char* title;
    // The stored number counts tenths: a Pass Rating of 987 is shown as 98.7.
    bool tenths;
    // Printed with one decimal even if whole units are stored: a Field Goal% of 85 is shown as
    // 85.0.
    bool decimal;
  };
  // The position in this table is the category number given to Element, so the order must follow
  // the numbering of the leaders record.
  static constexpr std::array<Category, kLeaderGridCount> kCategories = {{
      {"Rushing Yards", false, false},
      {"Rushing TDs", false, false},
      {"Receptions", false, false},
      {"Receiving Yards", false, false},
      {"Receiving TDs", false, false},
      {"Pass Rating", true, true},
      {"Passing Yards", false, false},
      {"Passing TDs", false, false},
      {"Interceptions", false, false},
      {"Sacks", false, false},
      {"Tackles", false, false},
      {"Stuffs", false, false},
      {"Forced Fumbles", false, false},
      {"Hurries", false, false},
      {"Deflections", false, false},
      {"Touchdowns", false, false},
      {"Kick Returns", true, true},
      {"Punt Returns", true, true},
      {"Punting", true, true},
      {"Field Goal%", false, true},
      {"Kick Return - Long", false, false},
      {"Punt Return - Long", false, false},
      {"Punt - Long", false, false},
      {"Field Goal - Long", false, false},
  }};
  std::array<LeaderGrid, kLeaderGridCount> grids;
  for (int c = 0; c < kLeaderGridCount; ++c) {
    const Category& category = kCategories[static_cast<std::size_t>(c)];
    LeaderGrid& grid = grids[static_cast<std::size_t>(c)];
    grid.title = category.title;
    for (int place = 1; place <= kLeaderGridPlaces; ++place) {
      const auto e = static_cast<std::size_t>(LeagueLeadersRecord::Element(c, place));
      // A value of zero or less leaves the place blank, under the ticker too.
      if (e >= leaders.Values.size() || leaders.Values[e] <= 0) continue;
      auto& cells = grid.places[static_cast<std::size_t>(place - 1)];
      if (ticker) {
        cells.fill(std::string(19, '*'));
        continue;
      }
      const int value = leaders.Values[e];
      char figure[32];
      if (category.decimal)
        std::snprintf(figure, sizeof figure, " %.1f", category.tenths ? value / 10.0 : static_cast<double>(value));
      else
        std::snprintf(figure, sizeof figure, " %d", value);
      cells = {leaders.Names[e], leaders.TeamAbbreviations[e], figure};
    }
  }
  return grids;
}

}  // namespace fb
