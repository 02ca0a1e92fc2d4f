#include "reports/league/OpponentReports.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/StandingsReportFiles.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr const char* kMessageTitle = "League Reports";
// "SCORES" as these reports read it: a last record counts once half of it
// is there.
constexpr double kPartialRecordRounding = 0.5;

constexpr int kValueResolution = 1000;
constexpr int kValueColumn = 20;
constexpr int kMatrixColumn = 4;
constexpr std::size_t kOpponentAbbreviationWidth = 3;
constexpr int kHeadToHeadCellWidth = 4;
constexpr int kCommonGamesCellWidth = 6;
constexpr int kLastGroup = 20;

constexpr std::size_t OpponentReportsAt(int slot) { return static_cast<std::size_t>(slot); }

struct WonLost {
  int won = 0;
  int lost = 0;
  int tied = 0;
  int Games() const { return won + lost + tied; }
  void Add(const WonLost& other) {
    won += other.won;
    lost += other.lost;
    tied += other.tied;
  }
  void Count(int own, int other) {
    if (own > other)
      ++won;
    else if (own < other)
      ++lost;
    else
      ++tied;
  }
};

// What every one of the reports reads: the listed teams with their records
// and abbreviations, and the results.
struct OpponentData {
  OneBased<bool, kTeamSlotCount> listed{};
  // As each team's load leaves them: a blank abbreviation is the city's
  // first three characters; always three characters.
  OneBased<std::string, kTeamSlotCount> abbreviation;
  OneBased<WonLost, kTeamSlotCount> record{};
  std::vector<GameResultRecord> results;

  bool Listed(int slot) const { return slot >= 1 && slot <= kTeamSlotCount && listed[slot]; }
};

OpponentData ReadData(const ProgramState& state, const League& league) {
  const fs::path& folder = state.setup.LeagueFolder;
  OpponentData data;
  const std::vector<TeamRecord> teams = ReadReportTeamRecords(folder);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    const std::string& city = league.teams.TeamCities[t];
    data.listed[t] = !TrimBlanks(city).empty();
    if (!data.listed[t]) continue;
    const TeamRecord& r = teams[OpponentReportsAt(t)];
    data.record[t] = {r.won, r.lost, r.tied};
    std::string abbreviation = TrimBlanks(r.abbreviation).empty() ? city.substr(0, kOpponentAbbreviationWidth) : r.abbreviation;
    abbreviation.resize(kOpponentAbbreviationWidth, ' ');
    data.abbreviation[t] = std::move(abbreviation);
  }
  data.results = ReadReportGameResults(folder, kPartialRecordRounding);
  return data;
}

// Builds the report, or tells why it could not be read.
std::optional<Report> Make(const ProgramState& state, const League& league, Prompt& prompt,
                           const std::function<std::vector<std::string>(const OpponentData&, const League&)>& write) {
  try {
    // The kind stays empty: the plain style.
    Report report;
    report.lines = write(ReadData(state, league), league);
    return report;
  } catch (const FileError& e) {
    prompt.Inform("The report could not be made.\n" + std::string(e.what()), kMessageTitle);
    return std::nullopt;
  }
}

// The opponents' combined percentage of every listed team; with `wonOnly`
// only the opponents it beat. An opponent met twice counts twice.
OneBased<double, kTeamSlotCount> OpponentPercentages(const OpponentData& data, bool wonOnly) {
  OneBased<WonLost, kTeamSlotCount> sums{};
  for (const GameResultRecord& r : data.results) {
    if (!data.Listed(r.TeamNumber) || !data.Listed(r.OpponentNumber)) continue;
    if (wonOnly && r.Points <= r.OpponentPoints) continue;
    sums[r.TeamNumber].Add(data.record[r.OpponentNumber]);
  }
  OneBased<double, kTeamSlotCount> values{};
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    const WonLost& s = sums[t];
    if (data.listed[t] && s.Games() > 0) values[t] = (s.won + s.tied / 2.0) / s.Games();
  }
  return values;
}

std::vector<std::string> WritePercentageList(const OpponentData& data, const League& league, std::string_view title,
                                             bool wonOnly) {
  const auto values = OpponentPercentages(data, wonOnly);
  // Highest first at a resolution of a thousandth; equal thousandths, and
  // the teams without a game at the end, in slot order.
  std::vector<int> order;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (data.listed[t]) order.push_back(t);
  const auto rounded = [&](int t) { return static_cast<int>(std::floor(kValueResolution * values[t] + 0.5)); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rounded(a) > rounded(b); });

  FixedColumnText text;
  text.Text(title).End().End();
  for (const int t : order)
    text.Text(league.teams.TeamCities[t]).Tab(kValueColumn).Text(FormatMask(values[t], "#.##0")).End();
  return text.Lines();
}

// Divisions 1, 2, 3 and 7 and divisions 4, 5, 6 and 8 are the two
// conferences; every other division stands alone.
int ReportGroup(int slot) {
  const int division = TeamSlotDivision(slot);
  switch (division) {
    case 1:
    case 2:
    case 3:
    case 7:
      return 1;
    case 4:
    case 5:
    case 6:
    case 8:
      return 2;
    default:
      return division;
  }
}

bool LastSlotOfDivision(int slot) {
  constexpr int kSmallDivisionSlots = 8;
  constexpr int kLargeDivisionSlots = 12;
  constexpr int kLastSmallSlot = 48;
  if (slot <= kLastSmallSlot) return slot % kSmallDivisionSlots == 0;
  return (slot - kLastSmallSlot) % kLargeDivisionSlots == 0;
}

using Cell = std::function<std::string(int row, int column)>;

// Walks the teams of a line, two blanks before the first team of each
// division, so that the heading and every row line up.
template <class PutTeam>
void WalkColumns(FixedColumnText& text, const std::vector<int>& columns, PutTeam put) {
  int division = 0;
  for (const int c : columns) {
    if (TeamSlotDivision(c) != division) text.Blanks(2);
    division = TeamSlotDivision(c);
    put(c);
  }
}

std::vector<std::string> WriteMatrices(const OpponentData& data, std::string_view title, int cellWidth,
                                       const Cell& cell) {
  OneBased<std::vector<int>, kLastGroup> groups;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (data.listed[t]) groups[ReportGroup(t)].push_back(t);

  FixedColumnText text;
  text.Text(title).End();
  for (int rowGroup = 1; rowGroup <= kLastGroup; ++rowGroup) {
    if (groups[rowGroup].empty()) continue;
    for (int columnGroup = 1; columnGroup <= kLastGroup; ++columnGroup) {
      const std::vector<int>& columns = groups[columnGroup];
      if (columns.empty()) continue;
      text.End();
      text.Tab(kMatrixColumn);
      WalkColumns(text, columns, [&](int c) { text.RightAligned(cellWidth, TrimBlanks(data.abbreviation[c])); });
      text.End();
      for (const int r : groups[rowGroup]) {
        text.Text(data.abbreviation[r]);
        WalkColumns(text, columns, [&](int c) { text.RightAligned(cellWidth, c == r ? "-" : cell(r, c)); });
        text.End();
        if (LastSlotOfDivision(r)) text.End();
      }
    }
  }
  return text.Lines();
}

// [team][opponent]: the team's games against the opponent, from its own
// results.
using VersusTable = std::vector<std::vector<WonLost>>;

VersusTable CountVersus(const OpponentData& data) {
  VersusTable versus(OpponentReportsAt(kTeamSlotCount) + 1,
                     std::vector<WonLost>(OpponentReportsAt(kTeamSlotCount) + 1));
  for (const GameResultRecord& r : data.results) {
    if (!data.Listed(r.TeamNumber) || r.OpponentNumber < 1 || r.OpponentNumber > kTeamSlotCount) continue;
    versus[r.TeamNumber][r.OpponentNumber].Count(r.Points, r.OpponentPoints);
  }
  return versus;
}

std::vector<std::string> WriteHeadToHead(const OpponentData& data, const League&) {
  const VersusTable versus = CountVersus(data);
  return WriteMatrices(data, "Head-To-Head Victories By Opponent", kHeadToHeadCellWidth, [&](int r, int c) {
    return PlainNumber(versus[OpponentReportsAt(r)][OpponentReportsAt(c)].won);
  });
}

std::string CommonGamesCell(const WonLost& record) {
  if (record.Games() == 0) return "-";
  std::string cell = PlainNumber(record.won) + "-" + PlainNumber(record.lost);
  if (record.tied > 0) cell += "-" + PlainNumber(record.tied);
  return cell;
}

std::vector<std::string> WriteCommonGames(const OpponentData& data, const League&) {
  const VersusTable versus = CountVersus(data);
  std::vector<int> teams;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (data.listed[t]) teams.push_back(t);
  // [a][b]: a's record against the opponents it shares with b. No team
  // plays itself, so a and b are never among their own common opponents.
  VersusTable common(OpponentReportsAt(kTeamSlotCount) + 1,
                     std::vector<WonLost>(OpponentReportsAt(kTeamSlotCount) + 1));
  for (const int a : teams) {
    for (const int b : teams) {
      if (a == b) continue;
      for (int o = 1; o <= kTeamSlotCount; ++o)
        if (versus[OpponentReportsAt(a)][OpponentReportsAt(o)].Games() > 0 &&
            versus[OpponentReportsAt(b)][OpponentReportsAt(o)].Games() > 0)
          common[OpponentReportsAt(a)][OpponentReportsAt(b)].Add(versus[OpponentReportsAt(a)][OpponentReportsAt(o)]);
    }
  }
  return WriteMatrices(data, "Record In Common Games", kCommonGamesCellWidth, [&](int r, int c) {
    return CommonGamesCell(common[OpponentReportsAt(r)][OpponentReportsAt(c)]);
  });
}

}  // namespace

std::optional<Report> BuildOpponentsRecords(const ProgramState& state, const League& league, Prompt& prompt) {
  return Make(state, league, prompt, [](const OpponentData& data, const League& l) {
    return WritePercentageList(data, l, "Opponents Records", false);
  });
}

std::optional<Report> BuildStrengthOfVictory(const ProgramState& state, const League& league, Prompt& prompt) {
  return Make(state, league, prompt, [](const OpponentData& data, const League& l) {
    return WritePercentageList(data, l, "Strength Of Victory Percentage", true);
  });
}

std::optional<Report> BuildHeadToHead(const ProgramState& state, const League& league, Prompt& prompt) {
  return Make(state, league, prompt, WriteHeadToHead);
}

std::optional<Report> BuildCommonGames(const ProgramState& state, const League& league, Prompt& prompt) {
  return Make(state, league, prompt, WriteCommonGames);
}

}  // namespace fb
