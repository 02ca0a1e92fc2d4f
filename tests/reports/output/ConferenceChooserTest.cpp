/*
 * Checks that the chosen divisions decide which team slots are chosen, and how the chooser's list
 * shows the choice. The tests mark divisions in a ReportState, directly or by toggling list items,
 * then derive the slots and read them back in ascending order.
 */
#include <gtest/gtest.h>

#include "reports/output/ConferenceChooser.h"

namespace fb {
namespace {

std::vector<int> ChosenSlots(const ReportState& reports) {
  std::vector<int> slots;
  for (int slot = 1; slot <= kReportTeamSlots; ++slot)
    if (reports.ChosenTeams[slot]) slots.push_back(slot);
  return slots;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> slots;
  for (int slot = first; slot <= last; ++slot) slots.push_back(slot);
  return slots;
}

TEST(ConferenceChooser, ChosenDivisionsGiveTheirSlots) {
  struct Case {
    int division;
    std::vector<int> slots;
  };
  // The slot ranges do not follow the division numbers: 4 gives 9 to 16, ahead of 2 with 17 to 24.
  // A range holds 8 or 12 slots.
  for (const Case& c : {Case{4, Range(9, 16)}, Case{2, Range(17, 24)}, Case{7, Range(49, 60)}, Case{9, Range(73, 84)},
                        Case{18, Range(181, 192)}}) {
    ReportState reports;
    reports.ChosenTeams[100] = true;  // replaced, not added to
    reports.ChosenDivisions[c.division] = true;
    DeriveChosenTeams(reports);
    EXPECT_EQ(ChosenSlots(reports), c.slots) << c.division;
  }
  ReportState none;
  none.ChosenTeams[5] = true;
  DeriveChosenTeams(none);
  EXPECT_TRUE(ChosenSlots(none).empty());
}

TEST(ConferenceChooser, ItemsShowTheChoiceAndEmptyDivisions) {
  ReportState reports;
  DivisionNameTable names;
  names[1] = "Eastern   ";
  // Items count from 0 but divisions from 1, so item 0 shows names[1] and 17 is the last valid
  // item.
  ToggleDivision(reports, 0);
  ToggleDivision(reports, 1);
  ToggleDivision(reports, 18);  // no such item
  auto items = DivisionChoiceItems(reports, names);
  ASSERT_EQ(items.size(), 18u);
  EXPECT_EQ(items[0], " > Eastern");
  EXPECT_EQ(items[1], " > ---");
  EXPECT_EQ(items[2], "    ---");
  ToggleDivision(reports, 1);
  EXPECT_EQ(DivisionChoiceItems(reports, names)[1], "    ---");

  ChooseAllDivisions(reports, true);
  DeriveChosenTeams(reports);
  EXPECT_EQ(ChosenSlots(reports).size(), 192u);
  ChooseAllDivisions(reports, false);
  EXPECT_EQ(DivisionChoiceItems(reports, names)[0], "    Eastern");
}

}  // namespace
}  // namespace fb
