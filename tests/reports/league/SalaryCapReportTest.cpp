// The salary cap report: a golden copy on a league whose cap sits among its
// payrolls, the marks at the cap, and who counts towards a payroll.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/league/LeagueReportGolden.h"
#include "reports/league/LeagueReportTeams.h"
#include "reports/league/PlayedLeague.h"
#include "reports/league/SalaryCapReport.h"

namespace fb {
namespace {

// The payrolls of the played league by slot, as the report's loads see them.
OneBased<long long, kTeamSlotCount> Payrolls(test::PlayedLeague& played) {
  OneBased<long long, kTeamSlotCount> payrolls{};
  ReportTeamLoader loader(played.program, played.season, played.prompt);
  for (int slot = 1; slot <= test::PlayedLeague::kTeams; ++slot) {
    EXPECT_TRUE(loader.Load(slot));
    payrolls[slot] = TeamPayroll(loader.Side());
  }
  return payrolls;
}

std::vector<std::string> ReportWithCap(test::PlayedLeague& played, long long cap) {
  League league = played.season;
  league.rules.SalaryCap = static_cast<std::int32_t>(cap);
  const auto report = BuildSalaryCapReport(played.program, league, played.prompt);
  EXPECT_TRUE(report);
  return report ? report->lines : std::vector<std::string>{};
}

TEST(SalaryCapReportTest, ALeagueWithACapAmongItsPayrollsMatchesItsGoldenCopy) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto payrolls = Payrolls(played);
  const std::vector<int> order = SlotsByPayroll(payrolls);
  // The cap of the fourth-highest payroll: three teams are over it.
  const long long cap = payrolls[order[3]];
  ASSERT_GT(payrolls[order[2]], cap) << "the golden copy wants distinct payrolls at the cap";
  const std::vector<std::string> lines = ReportWithCap(played, cap);
  ASSERT_EQ(lines.size(), 2u + test::PlayedLeague::kTeams + 4u);
  for (int rank = 0; rank < test::PlayedLeague::kTeams; ++rank)
    EXPECT_EQ(lines[static_cast<std::size_t>(2 + rank)].starts_with("* "), rank < 3) << lines[2 + rank];
  EXPECT_EQ(lines.back(), "* Over salary cap");
  test::ExpectReportMatchesGolden("SalaryCap.txt", lines);
}

TEST(SalaryCapReportTest, APayrollAtTheCapIsNotMarkedAndOneThousandAboveIs) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto payrolls = Payrolls(played);
  const long long top = payrolls[SlotsByPayroll(payrolls)[0]];
  EXPECT_TRUE(ReportWithCap(played, top)[2].starts_with("  "));
  EXPECT_TRUE(ReportWithCap(played, top - 1)[2].starts_with("* "));
}

TEST(SalaryCapReportTest, OnlyTheClubsOwnPlayersCountAndTiesFollowTheSort) {
  const auto side = std::make_unique<PlaySide>();
  side->teamNumber = 5;
  const auto sign = [&side](int slot, int team, int salary) {
    side->players[slot].player.teamNumber = static_cast<std::uint8_t>(team);
    side->players[slot].player.salary = salary;
  };
  sign(1, 5, 900);
  sign(2, 5, 1200);
  sign(3, 6, 5000);  // left over after a move
  sign(75, 5, 30000);
  EXPECT_EQ(TeamPayroll(*side), 32100);

  OneBased<long long, kTeamSlotCount> payrolls{};
  payrolls[1] = 5;
  payrolls[2] = 7;
  payrolls[3] = 5;
  payrolls[4] = 7;
  const std::vector<int> order = SlotsByPayroll(payrolls);
  ASSERT_EQ(order.size(), std::size_t{kTeamSlotCount});
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{2, 4, 3, 1}));
}

}  // namespace
}  // namespace fb
