// The league directory: a golden copy on a league with contact details, and the lines an
// entry leaves out without a postal code or a telephone number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/league/DirectoryReport.h"
#include "reports/league/LeagueReportGolden.h"
#include "reports/league/PlayedLeague.h"
#include "store/TeamFiles.h"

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

// A league of four whose first three teams filled in their contact
// details in part: all of them, no telephone, no postal code.
TEST(DirectoryReportTest, ALeagueWithContactDetailsMatchesItsGoldenCopy) {
  test::PlayedLeague league(4, 0);
  const std::vector<TeamRecord> contacts{Contact("18042", "610-555-0100"), Contact("18042", ""),
                                         Contact("", "215-555-0199")};
  for (int team = 1; team <= 3; ++team) {
    TeamRecord record = ReadTeamRecord(league.Folder(), team);
    const TeamRecord& c = contacts[static_cast<std::size_t>(team - 1)];
    record.contactStreet = c.contactStreet;
    record.contactCity = c.contactCity;
    record.contactState = c.contactState;
    record.contactPostalCode = c.contactPostalCode;
    record.contactTelephone = c.contactTelephone;
    record.contactEmail = c.contactEmail;
    record.informationSaved = 1;  // saved from the team editor
    WriteTeamRecord(league.Folder(), team, record);
  }
  const auto report = BuildDirectoryReport(league.program, league.season, league.prompt);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, "DIRECTORY");
  EXPECT_EQ(report->lines.size(), 3u + 8u + 7u + 7u + 6u);
  test::ExpectReportMatchesGolden("Directory.txt", report->lines);
  EXPECT_TRUE(league.prompt.History().empty());
}

TEST(DirectoryReportTest, AnEntryWithoutPostalCodeOrTelephoneIsTwoLinesShorter) {
  const std::vector<std::string> whole = DirectoryEntry(Contact("18042", "610-555-0100"));
  EXPECT_EQ(whole,
            (std::vector<std::string>{"Pat Coach           ", "1 Field Road                  ", "Easton PA 18042", "",
                                      "Email:coach@example.org             ", "Phone:610-555-0100", "", ""}));
  const std::vector<std::string> bare = DirectoryEntry(Contact("", "none"));
  EXPECT_EQ(bare, (std::vector<std::string>{"Pat Coach           ", "1 Field Road                  ", "Easton PA ",
                                            "Email:coach@example.org             ", "Phone:", ""}));
  EXPECT_EQ(DirectoryEntry(Contact("", "0")).size(), bare.size()) << "0 is no number above 0";
  EXPECT_EQ(DirectoryEntry(Contact("", " 5")).size(), bare.size() + 1);
}

}  // namespace
}  // namespace fb
