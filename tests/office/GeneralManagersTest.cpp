/*
 * Covers draft eligibility limits, the team list with its manager settings, and the priorities
 * kept in a team's record. The first two work purely in memory: typed text becomes numbers in the
 * league rules, and a list of team numbers becomes labels or flags. Priorities go to disk, so
 * those tests write records in a temporary folder, store one value and read the folder again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "office/GeneralManagers.h"
#include "store/TeamFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Text is read up to the first character that does not fit, so "1999abc" gives 1999 and "abc"
// gives 0. Halves go to the even neighbour: 22.5 becomes 22 and 23.5 becomes 24. Negative entries
// end at 0, and 99999 stops at 32767. The minimum is compared with the maximum only if there is
// one, which is why 1990 survives beside a 0.
TEST(GeneralManagersTest, EligibilityLimitsReadAsTypedAndKeepTheirRange) {
  struct Case {
    DraftEligibilityEntry typed;
    std::array<int, 4> limits;  // min year, max year, min age, max age
  };
  const std::vector<Case> cases{
      {{"1990", "2010", "21", "30"}, {1990, 2010, 21, 30}},
      {{"2012", "2005", "31", "30"}, {0, 2005, 0, 30}},  // a minimum above the maximum is cleared
      {{"abc", "x9", "", "  "}, {0, 0, 0, 0}},
      {{"1990", "0", "22", "0"}, {1990, 0, 22, 0}},  // no maximum leaves the minimum alone
      {{"-5", "-2000", "22.5", "23.5"}, {0, 0, 22, 24}},
      {{"1999abc", "99999", "20", "40"}, {1999, 32767, 20, 40}},
  };
  for (const Case& c : cases) {
    LeagueRulesRecord rules;
    ApplyDraftEligibility(rules, c.typed);
    EXPECT_EQ((std::array<int, 4>{rules.DraftYearMinimum, rules.DraftYearMaximum, rules.DraftAgeMinimum,
                                  rules.DraftAgeMaximum}),
              c.limits)
        << c.typed.minYear << " " << c.typed.maxYear << " " << c.typed.minAge << " " << c.typed.maxAge;
  }
  // The way back to text: limits are shown as plain numbers, and the minimum age that was not set
  // appears as "0" and not as blank.
  LeagueRulesRecord rules;
  rules.DraftYearMinimum = 1985;
  rules.DraftYearMaximum = 9999;
  rules.DraftAgeMaximum = 99;
  const DraftEligibilityEntry shown = ShowDraftEligibility(rules);
  EXPECT_EQ(shown.minYear, "1985");
  EXPECT_EQ(shown.maxYear, "9999");
  EXPECT_EQ(shown.minAge, "0");
  EXPECT_EQ(shown.maxAge, "99");
}

// City names are trimmed and given one leading space, and the entries follow the order of the list
// passed in, here 9 before 4. Setting the managers touches just the listed teams, so team 5 stays
// at 0.
TEST(GeneralManagersTest, TeamEntriesAndEveryManager) {
  TeamCityTable cities;
  cities[4] = "  Dunmore   ";
  cities[9] = "Avery";
  EXPECT_EQ(GeneralManagerTeamEntries({9, 4}, cities), (std::vector<std::string>{" Avery", " Dunmore"}));
  DraftState state;
  SetEveryGeneralManager(state, {9, 4}, kComputerGeneralManager);
  EXPECT_EQ(state.GeneralManager(9), 1);
  EXPECT_EQ(state.GeneralManager(4), 1);
  EXPECT_EQ(state.GeneralManager(5), 0);
}

// Team 3's record starts without the priorities marker being set. Storing one value must then fill
// the other ten with 5, set the marker and keep the logo name. Team 4's neighbouring record,
// filled with 7, shows that the write stays within one record.
TEST(GeneralManagersTest, APriorityIsWrittenToTheTeamsRecordAtOnce) {
  test::TempFolder folder;
  TeamMiscRecord before;
  before.logoFileName = "Avery.jpg";
  WriteTeamMiscRecord(folder.Path(), 3, before);
  TeamMiscRecord other;
  other.managerPrioritiesMarker = TeamMiscRecord::kManagerPrioritiesMarker;
  other.managerDraftPriorities.fill(7);
  WriteTeamMiscRecord(folder.Path(), 4, other);

  ScriptedPrompt prompt;
  const auto written = StoreManagerPriority(folder.Path(), 3, 2, 9, prompt);
  ASSERT_TRUE(written.has_value());
  const TeamMiscRecord after = ReadTeamMiscRecord(folder.Path(), 3);
  EXPECT_EQ(after.logoFileName, "Avery.jpg");
  EXPECT_EQ(after.managerPrioritiesMarker, TeamMiscRecord::kManagerPrioritiesMarker);
  EXPECT_EQ(ManagerPriorities(after), (std::array<std::uint8_t, 11>{5, 5, 9, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(ManagerPriorities(*written), ManagerPriorities(after));
  EXPECT_EQ(ManagerPriorities(ReadTeamMiscRecord(folder.Path(), 4))[2], 7) << "another team's record is untouched";
  EXPECT_TRUE(prompt.History().empty());
}

TEST(GeneralManagersTest, ARecordThatCannotBeWrittenIsReported) {
  test::TempFolder folder;
  // A directory under the file's name makes the write fail. The caller then gets no record, the
  // user gets one message, and no journal file may be left behind.
  fs::create_directory(folder.Path() / "TEAMMISC");  // stands where the file should be
  ScriptedPrompt prompt;
  EXPECT_FALSE(StoreManagerPriority(folder.Path(), 3, 0, 1, prompt).has_value());
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "General Managers");
  EXPECT_TRUE(fs::is_directory(folder.Path() / "TEAMMISC"));
  EXPECT_FALSE(fs::exists(folder.Path() / std::string(kJournalFileName)));
}

}  // namespace
}  // namespace fb
