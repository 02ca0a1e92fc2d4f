// The league directory: a golden copy on the played league, and the lines an
// entry leaves out without a postal code or a telephone number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/league/DirectoryReport.h"
#include "reports/league/LeagueReportGolden.h"
#include "reports/league/PlayedLeague.h"

namespace fb {
namespace {

TeamRecord Contact(std::string postal, std::string telephone) {
  TeamRecord team;
  team.coachName = "Pat Coach";
  team.contactStreet = "1 Field Road";
  team.contactCity = "Easton";
  team.contactState = "PA";
  team.contactPostalCode = std::move(postal);
  team.contactTelephone = std::move(telephone);
  team.contactEmail = "coach@example.org";
  return team;
}

TEST(DirectoryReportTest, ThePlayedLeagueMatchesItsGoldenCopy) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto report = BuildDirectoryReport(played.program, played.season, played.prompt);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, "DIRECTORY");
  ASSERT_GE(report->lines.size(), 3u);
  EXPECT_EQ(report->lines[0], "League Directory");
  test::ExpectReportMatchesGolden("Directory.txt", report->lines);
}

TEST(DirectoryReportTest, AnEntryWithoutPostalCodeOrTelephoneIsTwoLinesShorter) {
  const std::vector<std::string> whole = DirectoryEntry(Contact("18042", "610-555-0100"));
  EXPECT_EQ(whole,
            (std::vector<std::string>{"Pat Coach           ", "1 Field Road                  ", "Easton PA 18042", "",
                                      "Email:coach@example.org             ", "Phone:610-555-0100  ", "", ""}));
  const std::vector<std::string> bare = DirectoryEntry(Contact("", "none"));
  EXPECT_EQ(bare, (std::vector<std::string>{"Pat Coach           ", "1 Field Road                  ", "Easton PA ",
                                            "Email:coach@example.org             ", "Phone:", ""}));
  EXPECT_EQ(DirectoryEntry(Contact("", "0")).size(), bare.size()) << "0 is no number above 0";
  EXPECT_EQ(DirectoryEntry(Contact("", " 5")).size(), bare.size() + 1);
}

}  // namespace
}  // namespace fb
