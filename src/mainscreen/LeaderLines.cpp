/*
 * Builds the fixed-width text lines of the leaders panel, as either team rankings or individual
 * leaders. Rankings read the record of each named team, work out figures for offence and defence,
 * sort them and write two blocks one below the other. Individual leaders come from a single stored
 * record, which is also handed back to the caller through `leaders`. Lines start out blank and a
 * file error ends the build early, so the caller gets blank lines and no exception for it.
 */
#include "mainscreen/LeaderLines.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"

namespace fb {

namespace {

constexpr int kRankedTeams = 15;

// Cut or padded with blanks to `width`.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded;
  padded.reserve(width);
  padded.append(text.substr(0, width));
  // The cut above leaves at most `width` characters, so this difference cannot fall below zero.
  padded.append(width - padded.size(), ' ');
  return padded;
}

// Right-aligned in `width`; a longer text is kept whole.
std::string RightAligned(std::string_view text, std::size_t width) {
  std::string aligned;
  aligned.reserve(std::max(width, text.size()));
  // The sizes are unsigned; without the test a longer text would wrap the difference to a huge
  // count.
  if (text.size() < width) aligned.append(width - text.size(), ' ');
  aligned.append(text);
  return aligned;
}

void LeaderLinesPut(LeaderLines& out, int index, std::string_view text) {
  out.lines[static_cast<std::size_t>(index)] = Padded(text, kLeaderLineWidth);
  // The count is the index of the line last written, not a number of lines: after both ranking
  // blocks it is 31.
  out.LeaderLineCount = index;
}

// --- Team rankings ------------------------------------------------------------

// One side of the ball of a team: its own figures on offence, its
// opponents' against it on defence.
struct RankedTeam {
  int team = 0;
  std::string city;
  double yardsPerPlay = 0;
  double yardsPerGame = 0;
  double pointsPerGame = 0;
  double rushingPerGame = 0;
  double passingPerGame = 0;
  double turnoversPerGame = 0;
  double thirdDownPercent = 0;
};

// Both functions below fill this by position, so their lists must keep exactly this order of
// fields.
struct SideFigures {
  int rushingAttempts, rushingYards, passAttempts, passingYards, sackYardsLost, timesSacked, turnovers,
      thirdDownsConverted, thirdDownsPlayed, points;
};

SideFigures LeaderLinesOffense(const TeamRecord& t) {
  return {t.Total(kRushingAttempts),  t.Total(kRushingYards), t.Total(kPassAttempts), t.Total(kPassingYards),
          t.Total(kSackYardsLost),    t.Total(kTimesSacked),  t.Total(kTurnovers),    t.Total(kThirdDownsConverted),
          t.Total(kThirdDownsPlayed), t.Total(kPointsScored)};
}

// Sacks made are the opponents' times sacked, takeaways their turnovers.
SideFigures LeaderLinesDefense(const TeamRecord& t) {
  return {t.Total(kOpponentRushingAttempts),  t.Total(kOpponentRushingYards),
          t.Total(kOpponentPassAttempts),     t.Total(kOpponentPassingYards),
          t.Total(kOpponentSackYardsLost),    t.Total(kOpponentTimesSacked),
          t.Total(kOpponentTurnovers),        t.Total(kOpponentThirdDownsConverted),
          t.Total(kOpponentThirdDownsPlayed), t.Total(kPointsAllowed)};
}

// Needs at least one game played, since the per-game figures divide by `games` unchecked;
// TeamRankings drops teams without one. For example, 1500 rushing and 3000 passing yards less 200
// lost to sacks give 4300 net yards. Over 10 games that is 430 a game, and over 400 rushes, 450
// passes and 30 sacks about 4.9 a play.
RankedTeam Rank(int team, const TeamRecord& record, const SideFigures& s) {
  const double games = record.won + record.lost + record.tied;
  const double netYards = s.rushingYards + s.passingYards - s.sackYardsLost;
  const double plays = s.rushingAttempts + s.passAttempts + s.timesSacked;
  RankedTeam r;
  r.team = team;
  r.city = record.city;
  r.yardsPerPlay = plays > 0 ? netYards / plays : 0;
  r.yardsPerGame = std::min(999.0, netYards / games);
  r.pointsPerGame = s.points / games;
  r.rushingPerGame = s.rushingYards / games;
  // Yards lost to sacks count against passing, so this can be negative; RankLine shows such a
  // value as 0.
  r.passingPerGame = (s.passingYards - s.sackYardsLost) / games;
  r.turnoversPerGame = s.turnovers / games;
  // 100.0 comes first so that the division isn't done in integers: 45 of 120 gives 37.5.
  r.thirdDownPercent = s.thirdDownsPlayed > 0 ? 100.0 * s.thirdDownsConverted / s.thirdDownsPlayed : 0;
  return r;
}

// `TeamLeaderSort`: 0 yards per play, 1 yards per game, 2 points per game;
// another value keeps team-number order.
const double* SortKey(const RankedTeam& r, int sort) {
  switch (sort) {
    case 0:
      return &r.yardsPerPlay;
    case 1:
      return &r.yardsPerGame;
    case 2:
      return &r.pointsPerGame;
    default:
      return nullptr;
  }
}

void Order(std::vector<RankedTeam>& teams, int sort, bool highestFirst) {
  // Tests whether the sort value has a key at all, so the comparison can dereference it. The
  // address from the temporary is only compared with null.
  if (SortKey(RankedTeam{}, sort) == nullptr) return;
  // A stable sort leaves teams with equal figures in team-number order, the order in which they
  // were added.
  std::stable_sort(teams.begin(), teams.end(), [&](const RankedTeam& a, const RankedTeam& b) {
    const double ka = *SortKey(a, sort);
    const double kb = *SortKey(b, sort);
    return highestFirst ? ka > kb : ka < kb;
  });
}

// The fields end at columns 19, 24, 31, 38, 45, 51, 56 and 62, under the headings in the block
// titles; a changed width means changing those titles too. The limits applied here affect only the
// text, as sorting is already done.
std::string RankLine(int rank, const RankedTeam& r, double passingCap) {
  std::string line = RightAligned(std::to_string(rank), 3) + " " + Padded(r.city, 15);
  line += RightAligned(FormatMask(r.pointsPerGame, "#0.0"), 5);
  line += "  " + RightAligned(FormatMask(std::min(399.0, r.rushingPerGame), "##0.0"), 5);
  line += "  " + RightAligned(FormatMask(std::clamp(r.passingPerGame, 0.0, passingCap), "##0.0"), 5);
  line += "  " + RightAligned(FormatMask(std::clamp(r.yardsPerGame, 0.0, 999.0), "##0.0"), 5);
  line += " " + RightAligned(FormatMask(r.thirdDownPercent, "###.0"), 5);
  line += " " + RightAligned(FormatMask(r.turnoversPerGame, "###.0"), 4);
  line += " " + RightAligned(FormatMask(r.yardsPerPlay, "#0.0"), 5);
  return line;
}

void RankedBlock(LeaderLines& out, int titleLine, std::string_view title, const std::vector<RankedTeam>& teams,
                 double passingCap) {
  LeaderLinesPut(out, titleLine, title);
  for (int rank = 1; rank <= kRankedTeams; ++rank) {
    const auto at = static_cast<std::size_t>(rank - 1);
    // A team without yards ranks nowhere: its line stays blank.
    const bool shown = at < teams.size() && teams[at].yardsPerGame > 0;
    LeaderLinesPut(out, titleLine + rank, shown ? RankLine(rank, teams[at], passingCap) : std::string());
  }
}

void TeamRankings(LeaderLines& out, const std::filesystem::path& leagueFolder, const TeamCityTable& cities, int sort) {
  // All records are read before any line is written, so a failure halfway leaves no partial
  // ranking.
  std::vector<std::pair<int, TeamRecord>> played;
  try {
    FolderSession season(leagueFolder);
    for (int team = 1; team <= kTeamSlotCount; ++team) {
      if (TrimBlanks(std::string_view(cities[team])).empty()) continue;
      TeamRecord record = ReadTeamRecord(season, team);
      // Rank divides by the games played, so a team without any must not get through.
      if (record.won + record.lost + record.tied > 0) played.emplace_back(team, std::move(record));
    }
  } catch (const FileError&) {
    return;
  }

  std::vector<RankedTeam> offense;
  std::vector<RankedTeam> defense;
  for (const auto& [team, record] : played) {
    offense.push_back(Rank(team, record, LeaderLinesOffense(record)));
    defense.push_back(Rank(team, record, LeaderLinesDefense(record)));
  }
  Order(offense, sort, true);
  RankedBlock(out, 0, "    Offense          Pts    Run   Pass  Total  3rd%   To  Play", offense, 799);
  // On defence fewer yards or points allowed is better, so the lowest figure ranks first.
  Order(defense, sort, false);
  RankedBlock(out, 16, "    Defense          Pts    Run   Pass  Total  3rd%   To  Play", defense, 399);
}

// --- Individual leaders -------------------------------------------------------

enum class ValueRule { Whole, TenthsOfRating };

// `category` picks the row of the stored leaders, and its order there differs from the order of
// display.
struct LeaderBlock {
  const char* title;
  int category;  // `LeaderBoardCategory`
  ValueRule rule;
  // Width of the value's field; a 4-wide value stands two blanks after
  // the abbreviation, a 5-wide one blank.
  int width;
};

// The left block is lines 0 to 23, the right block 24 to 47; each category a
// title line and places 1 to 5.
constexpr std::array<LeaderBlock, 8> kLeaderBlocks = {{
    {" Rushing Yards ", 0, ValueRule::Whole, 5},
    {" Receptions ", 2, ValueRule::Whole, 5},
    {" Receiving Yards ", 3, ValueRule::Whole, 5},
    {" Interceptions ", 8, ValueRule::Whole, 5},
    {" Pass Rating ", 5, ValueRule::TenthsOfRating, 5},
    {" Passing Yards", 6, ValueRule::Whole, 4},
    {" Sacks ", 9, ValueRule::Whole, 4},
    {" Tackles ", 10, ValueRule::Whole, 4},
}};
constexpr int kLeaderPlacesShown = 5;
constexpr int kLeftBlockLastLine = 23;

// Name and team fill the first 25 columns. The value then takes one blank and 5 columns or two
// blanks and 4, so it ends at column 31 either way.
std::string PlaceLine(const LeagueLeadersRecord& leaders, const LeaderBlock& block, int place) {
  const int element = LeagueLeadersRecord::Element(block.category, place);
  const auto at = static_cast<std::size_t>(element);
  const int value = leaders.Values[at];
  std::string line = " ";
  line += Padded(leaders.Names[at], 21);
  const bool rushing = block.category == 0;
  const bool tackles = block.category == 10;
  // An unfilled place shows its name part only; the rushing lines keep the
  // team, the tackle lines their value.
  if (value == 0 && !tackles) {
    if (rushing) line += Padded(leaders.TeamAbbreviations[at], 3);
    return line;
  }
  line += Padded(leaders.TeamAbbreviations[at], 3);
  // Ratings are stored in tenths: 987 is shown as 98.7.
  const std::string shown =
      block.rule == ValueRule::TenthsOfRating ? FormatMask(value / 10.0, "##0.0") : std::to_string(value);
  line += (block.width == 4 ? "  " : " ") + RightAligned(shown, static_cast<std::size_t>(block.width));
  return line;
}

void IndividualLeaders(LeaderLines& out, const std::filesystem::path& leagueFolder, LeagueLeaders& leaders) {
  try {
    FolderSession season(leagueFolder);
    // Leaving early keeps `folder` and `read` as the caller had them; they are set only after the
    // record was read in full.
    if (!ReadLeagueLeaders(season, leaders.record)) return;
  } catch (const FileError&) {
    return;
  }
  leaders.folder = leagueFolder;
  leaders.read = true;
  int line = 0;
  for (const LeaderBlock& block : kLeaderBlocks) {
    out.lines[static_cast<std::size_t>(line++)] = Padded(block.title, kLeaderLineWidth);
    for (int place = 1; place <= kLeaderPlacesShown; ++place)
      out.lines[static_cast<std::size_t>(line++)] = Padded(PlaceLine(leaders.record, block, place), kLeaderLineWidth);
  }
  // The count names the left block's last line, as the leader labels read it.
  out.LeaderLineCount = kLeftBlockLastLine;
}

}  // namespace

LeaderLines BuildLeaders(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                         const ProgramSetupRecord& setup, LeagueLeaders& leaders) {
  LeaderLines out;
  // Done first, because both builders may return without writing a line, and each line should
  // still have its full width.
  out.lines.fill(std::string(kLeaderLineWidth, ' '));
  // Any mode other than 1 shows the individual leaders. In mode 1 `leaders` isn't touched.
  if (setup.LeaderPanelMode == 1)
    TeamRankings(out, leagueFolder, cities, setup.OpeningLeadersChoice);
  else
    IndividualLeaders(out, leagueFolder, leaders);
  return out;
}

}  // namespace fb
