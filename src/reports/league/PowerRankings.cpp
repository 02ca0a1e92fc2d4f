/*
 * Turns the stored team records into a numbered ranking table. BuildPowerRankings walks the team
 * slots, has MakePowerEntry reduce each listed team to its figures, puts the entries in order with
 * SortByPower and then writes one line for each. A file error during the reading discards the
 * entries gathered so far, so a partial ranking is not printed.
 */
#include "reports/league/PowerRankings.h"

#include <string>
#include <utility>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/LeagueReportTeams.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::string_view kCollegeTeam = "C";
// A college level of 8 leaves the power as it is; each level above or below
// moves it by two.
constexpr int kEvenCollegeLevel = 8;

}  // namespace

PowerEntry MakePowerEntry(int teamNumber, const TeamRecord& team) {
  PowerEntry entry;
  entry.teamNumber = teamNumber;
  const int games = team.won + team.lost + team.tied;
  // Before the first game there is nothing to divide by. The team stays in the ranking with zero
  // figures, an empty record and no college adjustment.
  if (games == 0) return entry;

  // A figure of 600 over 12 games gives 50.0; a college team of level 10 then gains 2 * (10 - 8)
  // and ends at 54.0.
  entry.power = static_cast<double>(team.powerFigure) / games;
  const int ownNet = team.Total(kRushingYards) + team.Total(kPassingYards) - team.Total(kSackYardsLost);
  const int opponentNet =
      team.Total(kOpponentRushingYards) + team.Total(kOpponentPassingYards) - team.Total(kOpponentSackYardsLost);
  // Ten net yards a game weigh as much as one point: 60 points and 600 net yards ahead over 12
  // games give 5.0 + 5.0 = 10.0.
  entry.pointDifferential = static_cast<double>(team.Total(kPointsScored) - team.Total(kPointsAllowed)) / games +
                            static_cast<double>(ownNet - opponentNet) / games / 10;
  // A college team's schedule-strength setting is its level among colleges.
  if (team.levelCode == kCollegeTeam) entry.power += 2.0 * (team.scheduleStrength - kEvenCollegeLevel);

  entry.record = team.won < 10 ? " " : "";
  entry.record += std::to_string(team.won) + "-" + std::to_string(team.lost);
  // Two blanks stand in for "-1", so that records with and without ties are equally long.
  entry.record += team.tied > 0 ? "-" + std::to_string(team.tied) : "  ";
  return entry;
}

void SortByPower(std::vector<PowerEntry>& entries) {
  // Powers 5, 5 and 9 show how ties move: the 9 changes places with the first 5, which lands
  // behind the second.
  for (std::size_t p = 0; p < entries.size(); ++p)
    for (std::size_t q = p; q < entries.size(); ++q)
      if (entries[p].power < entries[q].power) std::swap(entries[p], entries[q]);
}

std::optional<Report> BuildPowerRankings(const ProgramState& state, const League& league, Prompt& prompt) {
  const TeamCityTable& cities = league.teams.TeamCities;
  std::vector<PowerEntry> entries;
  try {
    std::optional<FolderSession> folder;
    for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
      if (!IsListedTeam(cities, slot)) continue;
      // The session opens at the first listed team and serves the later reads too; a league
      // without teams opens none.
      if (!folder) folder.emplace(state.setup.LeagueFolder);
      entries.push_back(MakePowerEntry(slot, ReadTeamRecord(*folder, slot)));
    }
  } catch (const FileError& e) {
    prompt.Inform(std::string("The power rankings could not be made.\n") + e.what(), "Power Rankings");
    return std::nullopt;
  }
  SortByPower(entries);

  FixedColumnText text;
  text.Text("Power Rankings").End();
  text.End();
  text.Tab(24).Text("           Power   Point Diff").End();
  for (std::size_t r = 0; r < entries.size(); ++r) {
    const PowerEntry& e = entries[r];
    text.RightAligned(3, FormatMask(static_cast<double>(r + 1), "#0")).Text(" ");
    text.Text(cities[e.teamNumber]).Text(" ");
    text.Tab(25).Text(e.record);
    text.Tab(34).RightAligned(6, FormatMask(e.power, "##0.0")).Text("    ");
    text.RightAligned(6, FormatMask(e.pointDifferential, "##0.0")).End();
  }

  Report report;
  report.kind = "POWER";
  report.lines = text.Lines();
  return report;
}

}  // namespace fb
