/*
 * Builds a grid of one player's season, a row per game played plus a totals row, and turns that
 * grid into report lines. ReadGameLogTeam fills a GameLogTeam first; GameLogPlayers and
 * BuildPlayerGameLogs then work from it, the latter also reading a box score for each listed game.
 * Game records and season blocks are both reduced to LogFigures so that LogLine can print either,
 * and its field widths have to agree with kLogHeadings. PlayerGameLogReport takes its lines from
 * the finished grid, so it prints whichever tab the grid was built for.
 */
#include "reports/season/PlayerGameLogs.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/PlayerNames.h"

namespace fb {

namespace {

// A game the player sat out, as this window writes it.
constexpr int kSatOutHyphens = 47;
// Report columns count from 1: the opponent starts after three characters, the figures after
// seven.
constexpr int kReportOpponentColumn = 4;
constexpr int kReportLineColumn = 8;

// The exchange sort the lists use: every later entry lower than the one at
// position i is swapped into it.
template <class T, class Key>
void GameLogExchangeSort(std::vector<T>& items, Key key) {
  // Equal keys may change places, because a swap can carry an entry past its equals: B1, B2, A
  // becomes A, B2, B1.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
}

// The closing blank brings the line to 48 characters, the length that totals are cut to.
std::string SatOutLine() { return std::string(kSatOutHyphens, '-') + ' '; }

constexpr std::size_t kLogTotalsShown = 48;

// Indexed by the numeric value of GameLogCategory, so the order must follow the enum. A changed
// width in LogLine needs the same change here.
constexpr std::array<std::string_view, kGameLogCategoryCount> kLogHeadings{
    " Run  Yds   Avg  10  Fd  Lg  TD   F",
    " Rec  Dp Att  Rac  Yds   Avg  25  Fd  Lg  TD   F",
    " Att Cmp  Yds  Lg Bad  25 Int  TD  Sk    Rate",
    "  Ply Tkl  Sk Hur Stf Def Int  MT Blz  Cmp-Att",
    " KR  Yds  Avg TD  PR Fc Yds  Avg TD",
    "Punts  Yds  Lg  Tb  Bk  20    Avg",
    "   XP     FG    40+    50+   Lg  Pts",
    "Pen Yards",
    " Off Start   Def Start"};

// A figure right-aligned in its field; a longer one pushes the line on.
std::string LogR(long long value, int width) { return fmt::format("{:>{}}", value, width); }
std::string LogAvg(double total, double count, int width) {
  const double avg = count == 0 ? 0 : std::floor(total / count * 10 + 0.5) / 10;
  return fmt::format("{:>{}.1f}", avg, width);
}

// The figures of one line, from a game or from the season.
struct LogFigures {
  // Held by reference, so the game or season block that owns the line must outlive this object.
  const PlayerStatLine& s;
  int defensivePlays, offensivePlays, missedTackles, blitzes, passesAgainst, completionsAllowed;
  int penalties, penaltyYards, startedOffense, startedDefense;
};

// `totals` changes only the spacing of Def and Kick; the other tabs print games and seasons alike.
std::string LogLine(GameLogCategory c, const LogFigures& f, bool totals) {
  const PlayerStatLine& s = f.s;
  switch (c) {
    case GameLogCategory::Run:
      return LogR(s.rushingAttempts, 4) + LogR(s.rushingYards, 5) + LogAvg(s.rushingYards, s.rushingAttempts, 6) +
             LogR(s.runsOf10Plus, 4) + LogR(s.rushingFirstDowns, 4) + LogR(s.longestRun, 4) +
             LogR(s.rushingTouchdowns, 4) + LogR(s.fumbles, 4);
    case GameLogCategory::Rec:
      return LogR(s.receptions, 4) + LogR(s.drops, 4) + LogR(s.passTargets, 4) + " " + LogR(s.yardsAfterCatch, 4) +
             LogR(s.receivingYards, 5) + LogAvg(s.receivingYards, s.receptions, 6) + LogR(s.receptionsOf25Plus, 4) +
             LogR(s.receivingFirstDowns, 4) + LogR(s.longestReception, 4) + LogR(s.receivingTouchdowns, 4) +
             LogR(s.fumbles, 4);
    case GameLogCategory::Pass:
      return LogR(s.passAttempts, 4) + LogR(s.completions, 4) + LogR(s.passingYards, 5) + " " + LogR(s.longestPass, 3) +
             " " + LogR(s.badPasses, 3) + " " + LogR(s.completionsOf25Plus, 3) + " " + LogR(s.interceptionsThrown, 3) +
             " " + LogR(s.passingTouchdowns, 3) + " " + LogR(s.timesSacked, 3) + "  " +
             fmt::format("{:>6.1f}", ComputePasserRating(s));
    case GameLogCategory::Def: {
      std::string line = " " + LogR(f.defensivePlays, 4) + LogR(s.tackles, 4) + " " + LogR(s.sacks, 3) + " " +
                         LogR(s.hurries, 3) + " " + LogR(s.stuffs, 3) + LogR(s.passesDeflected, 4) +
                         LogR(s.interceptions, 4) + " " + LogR(f.missedTackles, 3) + " " + LogR(f.blitzes, 3);
      // Totals give the first figure three places after two blanks, games two places after three,
      // so the hyphens fall in the same column. The second figure is not padded, so the line grows
      // with its digits.
      if (totals) return line + "  " + LogR(f.completionsAllowed, 3) + "-" + std::to_string(f.passesAgainst) + " ";
      return line + "   " + LogR(f.completionsAllowed, 2) + "-" + std::to_string(f.passesAgainst);
    }
    case GameLogCategory::Ret:
      return LogR(s.kickReturns, 3) + " " + LogR(s.kickReturnYards, 4) + LogAvg(s.kickReturnYards, s.kickReturns, 5) +
             LogR(s.kickReturnTouchdowns, 3) + "  " + LogR(s.puntReturns, 2) + LogR(s.fairCatches, 3) +
             LogR(s.puntReturnYards, 4) + LogAvg(s.puntReturnYards, s.puntReturns, 5) +
             LogR(s.puntReturnTouchdowns, 3) + "  ";
    case GameLogCategory::Punt:
      return LogR(s.punts, 4) + "  " + LogR(s.puntingYards, 4) + " " + LogR(s.longestPunt, 3) + " " +
             LogR(s.puntTouchbacks, 3) + " " + LogR(s.puntsBlocked, 3) + " " + LogR(s.puntsInside20, 3) + " " +
             LogAvg(s.puntingYards, s.punts, 6);
    case GameLogCategory::Kick: {
      const std::array<std::pair<int, int>, 4> pairs{{{s.extraPointsMade, s.extraPointsAttempted},
                                                      {s.fieldGoalsMade, s.fieldGoalsAttempted},
                                                      {s.fieldGoalsMade40Plus, s.fieldGoalsAttempted40Plus},
                                                      {s.fieldGoalsMade50Plus, s.fieldGoalsAttempted50Plus}}};
      // Counts kicks only: 2 field goals and 3 extra points make 9.
      const int points = 3 * s.fieldGoalsMade + s.extraPointsMade;
      std::string line = totals ? "" : " ";
      // A totals pair fills seven characters. A game pair does so only with single digits, as in "
      // 2-3   ", and the leading blank then puts its hyphen under the one in the totals; two-digit
      // figures push the rest of the game line right.
      for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (totals) {
          line += LogR(pairs[k].first, 3) + "-" + fmt::format("{:<3}", pairs[k].second);
        } else {
          line += " " + std::to_string(pairs[k].first) + "-" + std::to_string(pairs[k].second) + (k < 3 ? "   " : "  ");
        }
      }
      return totals ? line + LogR(s.longestFieldGoal, 3) + "  " + LogR(points, 3)
                    : line + LogR(s.longestFieldGoal, 3) + "   " + LogR(points, 2);
    }
    case GameLogCategory::Pen:
      return LogR(f.penalties, 3) + "  " + LogR(f.penaltyYards, 3);
    case GameLogCategory::Plays:
      // Starts are shown as a mark, not a number: anything but zero prints X.
      return LogR(f.offensivePlays, 4) + "   " + (f.startedOffense ? "X" : "0") + "    " + LogR(f.defensivePlays, 4) +
             "   " + (f.startedDefense ? "X" : "0");
    case GameLogCategory::Count:
      break;
  }
  return {};
}

// Coverage figures past these were never booked by a game: the four are
// shown as 0 together rather than as an impossible line.
constexpr int kLogMostMissedTackles = 50;
constexpr int kLogMostCoverageFigure = 100;

std::string LogGameLine(GameLogCategory c, const GameLogBoxLine& game) {
  const PlayerGameRecord& r = game.record;
  // The limits themselves still pass: 50 missed tackles print, while 51 also turn believable blitz
  // and coverage figures to 0.
  const bool impossible = r.missedTackles > kLogMostMissedTackles || r.passesAgainst > kLogMostCoverageFigure ||
                          r.completionsAllowed > kLogMostCoverageFigure || r.blitzes > kLogMostCoverageFigure;
  // Filled by position. The record keeps offensive plays at index 0 and defensive plays at 1,
  // while LogFigures takes defence first; the fields are all int, so a mix-up would compile.
  const LogFigures f{game.line,
                     r.plays[1],
                     r.plays[0],
                     impossible ? 0 : r.missedTackles,
                     impossible ? 0 : r.blitzes,
                     impossible ? 0 : r.passesAgainst,
                     impossible ? 0 : r.completionsAllowed,
                     r.lineBytes[3],
                     r.penaltyYards,
                     r.gamesStartedOffense,
                     r.gamesStartedDefense};
  return LogLine(c, f, false);
}

// Season figures come from three parts of the block: box-score sums from replaySeason, plays and
// coverage from element 0 of the depth arrays, penalties from lineStats. The two closing zeros
// stand for the starts, which only the Plays tab prints, and that tab has already returned.
std::string LogTotalsLine(GameLogCategory c, const PlayerBlock& b) {
  if (c == GameLogCategory::Plays) return {};
  const PlayerDepthRecord& d = b.depth;
  const LogFigures f{b.replaySeason,
                     d.defensivePlays[0],
                     d.offensivePlays[0],
                     d.missedTackles[0],
                     d.blitzes[0],
                     d.passesAgainst[0],
                     d.completionsAllowed[0],
                     b.lineStats.penalties,
                     b.lineStats.penaltyYards,
                     0,
                     0};
  std::string line = LogLine(c, f, true);
  // A receiving line is exactly 48 characters when its figures fit their fields, so one figure
  // that is a digit too wide costs the last character of the fumbles.
  if (line.size() > kLogTotalsShown) line.resize(kLogTotalsShown);
  return line + "   ";
}

}  // namespace

std::vector<GameLogTeamChoice> GameLogTeams(const TeamCityTable& cities) {
  std::vector<GameLogTeamChoice> teams;
  for (int s = 1; s <= kTeamSlotCount; ++s) {
    const std::string city = TrimRightBlanks(std::string(cities[s]));
    // A slot whose city is all blanks is not offered. Only trailing blanks are removed from the
    // text kept, so leading ones would still count in the sort.
    if (!TrimBlanks(std::string_view(city)).empty()) teams.push_back({s, city});
  }
  GameLogExchangeSort(teams, [](const GameLogTeamChoice& t) -> const std::string& { return t.city; });
  return teams;
}

void ReadGameLogTeam(const std::filesystem::path& leagueFolder, int teamNumber, GameLogTeam& team) {
  // Clears what an earlier team left, so a failed read below cannot show its data.
  team = GameLogTeam{};
  team.teamNumber = teamNumber;
  try {
    FolderSession folder(leagueFolder);
    const TeamRecord record = ReadTeamRecord(folder, teamNumber);
    const TeamMiscRecord misc = ReadTeamMiscRecord(folder, teamNumber);
    // Set before the roster is read, so a roster failure keeps the game count and colours. If the
    // record or colour read throws a FileError, the count stays 0 and the grid holds just its
    // totals row.
    team.gamesPlayed = record.won + record.lost + record.tied;
    team.foreColor = misc.primaryColor;
    team.backColor = misc.secondaryColor;
    ReadRoster(folder, teamNumber, record.rosterFormat, team.roster);
  } catch (const FileError&) {
    // A roster that does not fit its format shows no players; the games
    // are still listed.
    team.roster = RosterBlocks{};
  }
  // Outside the try block: it also runs after a caught FileError, and anything it throws itself
  // goes to the caller.
  team.games = ReadGameLogGames(leagueFolder, teamNumber);
}

std::vector<GameLogPlayerChoice> GameLogPlayers(const GameLogTeam& team) {
  std::vector<GameLogPlayerChoice> players;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerRecord& player = team.roster[p].player;
    if (player.teamNumber != team.teamNumber) continue;
    // Cut before trimming, so that a blank left at the end by the cut goes too: "Mc Donald Jr"
    // becomes "Mc Donald".
    std::string name = player.shortName.substr(0, std::min<std::size_t>(player.shortName.size(), 10));
    players.push_back({p, std::string(TrimRightBlanks(std::string_view(name)))});
  }
  GameLogExchangeSort(players, [](const GameLogPlayerChoice& p) -> const std::string& { return p.shortName; });
  return players;
}

TextGrid BuildPlayerGameLogs(const std::filesystem::path& leagueFolder, const LeagueTeamList& teams,
                             const GameLogTeam& team, int slot, GameLogCategory category) {
  TextGrid grid;
  grid.columns = {{"", 400}, {"", 500}, {std::string(kLogHeadings[static_cast<std::size_t>(category)]), 0}};
  grid.fixedForeColor = team.foreColor;
  grid.fixedBackColor = team.backColor;
  const int g = team.gamesPlayed;
  // The record's game count sets the number of rows, not the games found: with 3 played and 2
  // found, the third row holds only its number, and games found beyond the count are not shown.
  for (int i = 1; i <= g; ++i) {
    const auto found = static_cast<std::size_t>(i - 1);
    std::vector<std::string> row{std::to_string(i), "", ""};
    if (found < team.games.size()) {
      const GameLogGame& game = team.games[found];
      const int opponent = game.result.OpponentNumber;
      if (opponent >= 1 && opponent <= kTeamSlotCount) row[1] = teams.TeamAbbreviations[opponent];
      if (slot >= 1 && slot <= kMaxPlayerSlot) {
        const bool visitor = game.result.HomeTeamNumber != team.teamNumber;
        // Read again on every call, so changing the tab or the player goes back to each box score.
        const GameLogBoxLine line = ReadGameLogBoxLine(leagueFolder, game.boxNumber, visitor, slot);
        row[2] = line.line.games == 0 ? SatOutLine() : LogGameLine(category, line);
      }
    }
    grid.rows.push_back(std::move(row));
    // One entry per row, the totals row included, keeps rowSlots parallel to rows.
    grid.rowSlots.push_back(slot);
  }
  // The range check keeps slot 0 and other bad slots from indexing the roster.
  const std::string totals = slot >= 1 && slot <= kMaxPlayerSlot ? LogTotalsLine(category, team.roster[slot]) : "";
  grid.rows.push_back({" T", "", totals});
  grid.rowSlots.push_back(slot);
  return grid;
}

std::vector<std::string> PlayerGameLogReport(const PlayerRecord& player, const TextGrid& grid) {
  const SplitName name = SplitFullName(player.fullName);
  std::vector<std::string> lines{name.first + " " + name.last + " Game Logs", ""};
  const auto row = [&lines](const std::string& place, const std::string& opponent, const std::string& text) {
    std::string line = place;
    for (const auto& [column, cell] : {std::pair{kReportOpponentColumn, &opponent}, {kReportLineColumn, &text}}) {
      // Text that already reaches the next column goes out as a line of its own, and the next cell
      // starts at its column on a new line. With a two-character place, an opponent of four
      // letters still leaves the figures on the same line; five letters break it.
      if (static_cast<int>(line.size()) >= column) {
        lines.push_back(line);
        line.clear();
      }
      line.resize(static_cast<std::size_t>(column - 1), ' ');
      line += *cell;
    }
    lines.push_back(line);
  };
  row(grid.columns[0].heading, grid.columns[1].heading, grid.columns[2].heading);
  // Needs three cells in each row, as BuildPlayerGameLogs makes them.
  for (const auto& r : grid.rows) row(r[0], r[1], r[2]);
  return lines;
}

}  // namespace fb
