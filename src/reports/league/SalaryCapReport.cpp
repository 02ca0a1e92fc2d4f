/*
 * Adds up each listed team's salaries and prints the totals in descending order against the cap.
 * BuildSalaryCapReport loads the teams one after another and keeps only the sum from TeamPayroll.
 * SlotsByPayroll then orders slot numbers, leaving the payroll table itself indexed by slot.
 */
#include "reports/league/SalaryCapReport.h"

#include <numeric>
#include <utility>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/LeagueReportTeams.h"

namespace fb {

namespace {

constexpr std::string_view kThousandsMask = "#,###,##0";
// The figures are in thousands; the report writes the dollars out.
constexpr std::string_view kThousands = ",000";

}  // namespace

long long TeamPayroll(const PlaySide& side) {
  long long payroll = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerRecord& player = side.players[p].player;
    if (player.teamNumber == side.teamNumber) payroll += player.salary;
  }
  return payroll;
}

std::vector<int> SlotsByPayroll(const OneBased<long long, kTeamSlotCount>& payrolls) {
  std::vector<int> slots(kTeamSlotCount);
  // Slots count from one, so the list starts as 1, 2, 3 and its values can index the payroll table
  // directly.
  std::iota(slots.begin(), slots.end(), 1);
  for (std::size_t p = 0; p < slots.size(); ++p)
    for (std::size_t q = p; q < slots.size(); ++q)
      if (payrolls[slots[p]] < payrolls[slots[q]]) std::swap(slots[p], slots[q]);
  return slots;
}

std::optional<Report> BuildSalaryCapReport(const ProgramState& state, const League& league, Prompt& prompt) {
  const TeamCityTable& cities = league.teams.TeamCities;
  OneBased<long long, kTeamSlotCount> payrolls{};
  ReportTeamLoader loader(state, league, prompt);
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (!IsListedTeam(cities, slot)) continue;
    // One failed load ends the whole report, because a missing payroll would put the team in the
    // wrong place.
    if (!loader.Load(slot)) return std::nullopt;
    payrolls[slot] = TeamPayroll(loader.Side());
  }

  const long long cap = league.rules.SalaryCap;
  FixedColumnText text;
  text.Text("League Salary Cap Report").End();
  text.End();
  for (const int slot : SlotsByPayroll(payrolls)) {
    // Unlisted slots were sorted along with a payroll of 0 and are dropped only here.
    if (!IsListedTeam(cities, slot)) continue;
    // A payroll exactly at the cap gets no star.
    text.Text(payrolls[slot] > cap ? "* " : "  ").Text(TrimRightBlanks(cities[slot]));
    // A payroll stored as 98500 prints as "98,500" followed by ",000".
    text.Tab(18).RightAligned(6, FormatMask(static_cast<double>(payrolls[slot]), kThousandsMask)).Text(kThousands);
    text.End();
  }
  text.End();
  text.Text("Salary Cap:").Text(FormatMask(static_cast<double>(cap), kThousandsMask)).Text(kThousands).End();
  text.End();
  text.Text("* Over salary cap").End();

  Report report;
  report.kind = "SALARY";
  report.lines = text.Lines();
  return report;
}

}  // namespace fb
