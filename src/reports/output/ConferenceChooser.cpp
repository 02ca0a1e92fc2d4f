/*
 * Lists and changes the chosen divisions in ReportState. ChosenTeams is not touched until
 * DeriveChosenTeams runs, so it must be called after the last change.
 */
#include "reports/output/ConferenceChooser.h"

#include "platform/TextTrim.h"

namespace fb {

std::vector<std::string> DivisionChoiceItems(const ReportState& reports, const DivisionNameTable& names) {
  std::vector<std::string> items;
  for (int d = 1; d <= kReportDivisions; ++d) {
    const std::string_view name = TrimBlanks(names[d]);
    items.push_back((reports.ChosenDivisions[d] ? " > " : "    ") + std::string(name.empty() ? "---" : name));
  }
  return items;
}

// An item outside 0..17, such as the -1 of a list without a selection, changes nothing.
void ToggleDivision(ReportState& reports, int item) {
  if (item < 0 || item >= kReportDivisions) return;
  reports.ChosenDivisions[item + 1] = !reports.ChosenDivisions[item + 1];
}

void ChooseAllDivisions(ReportState& reports, bool chosen) {
  for (int d = 1; d <= kReportDivisions; ++d) reports.ChosenDivisions[d] = chosen;
}

void DeriveChosenTeams(ReportState& reports) {
  // Both true and false are written, so slots of a deselected division are cleared as well.
  for (int slot = 1; slot <= kReportTeamSlots; ++slot)
    reports.ChosenTeams[slot] = reports.ChosenDivisions[TeamSlotDivision(slot)];
}

}  // namespace fb
