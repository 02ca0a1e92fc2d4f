// The salary report and the offensive and defensive depth reports.

#include <array>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr std::array<int, 3> kDepthColumns = {1, 32, 64};
// Names stand four columns to the right of their position, at columns 5, 36 and 68.
constexpr int kDepthNameOffset = 4;
// Formations are printed side by side in threes. The loop tests only the first of a group against
// the count, so the listed counts must be multiples of three, as 12 and 15 are; a count of 13
// would print formations 14 and 15 as well.
constexpr int kDepthFormationsPerGroup = 3;
// The last formation of each kind is a special one the reports leave out.
constexpr int kListedOffenseFormations = 12;
constexpr int kSalaryDepthReportsListedDefenseFormations = 15;

// Blankness is judged on the trimmed text, but the cell is taken from the untrimmed one, so
// leading blanks stay. The result is five characters wide whatever comes in: "QB" gets three
// blanks behind it.
std::string SalaryPosition(std::string_view position) {
  if (TrimBlanks(position).empty()) return "-    ";
  std::string text(position.substr(0, 5));
  text.resize(5, ' ');
  return text;
}

template <class Lineups, class SlotPositions, class Names>
std::vector<std::string> DepthReportLines(const PlaySide& side, std::string_view title, int formations,
                                          const Lineups& lineups, const SlotPositions& positions, const Names& names) {
  FixedColumnText out;
  out.Text(TrimBlanks(side.team.city)).Text(title).End().End();
  // Formations and slots count from 1, so element 0 of the tables is not read.
  for (int first = 1; first <= formations; first += kDepthFormationsPerGroup) {
    for (int k = 0; k < kDepthFormationsPerGroup; ++k)
      out.Tab(kDepthColumns[static_cast<std::size_t>(k)]).Text(names[static_cast<std::size_t>(first + k)]);
    out.End();
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      for (int k = 0; k < kDepthFormationsPerGroup; ++k) {
        const int formation = first + k;
        const int column = kDepthColumns[static_cast<std::size_t>(k)];
        out.Tab(column).Text(positions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)]);
        // An empty place shows its position alone.
        const int player = lineups[formation][slot];
        if (player > 0 && player <= kMaxPlayerSlot) out.Tab(column + kDepthNameOffset).Text(side.shortNames[player]);
      }
      out.End();
    }
    out.End();
  }
  return out.Lines();
}

}  // namespace

std::vector<std::string> SalaryReportLines(const PlaySide& side, int teamNumber) {
  // Every slot enters the list. Players of other teams get salary 0 here and are dropped by the
  // same team test when the rows are printed, while a team member with salary 0 still gets his
  // row.
  std::array<std::pair<int, long long>, kMaxPlayerSlot> list{};
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    list[static_cast<std::size_t>(p - 1)] = {p, OnReportTeam(side, p, teamNumber) ? side.players[p].player.salary : 0};
  // An exchange sort, largest salary first. It does not keep slot order among equals: with 5, 5, 9
  // the 9 changes places with the first 5, which then stands behind the second.
  for (std::size_t x = 0; x < list.size(); ++x)
    for (std::size_t y = x; y < list.size(); ++y)
      if (list[y].second > list[x].second) std::swap(list[x], list[y]);

  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Salary Report").End().End();
  out.Text(" Off   Def   Spe   Player").Tab(47).Text("Salary").Tab(60).Text("Contract").End();
  long long total = 0;
  for (const auto& [p, salary] : list) {
    if (!OnReportTeam(side, p, teamNumber)) continue;
    const PlayerBlock& b = side.players[p];
    out.Text(" ").Text(SalaryPosition(b.player.offensePosition));
    out.Text(" ").Text(SalaryPosition(b.player.defensePosition));
    out.Text(" ").Text(SalaryPosition(b.player.specialTeamsPosition));
    out.Text(" ").Text(LastCommaFirst(side, p, ", "));
    // Salaries are held in thousands and the literal text supplies the rest, so 1250 reads
    // 1,250,000. The total below is printed the same way.
    out.Tab(43).RightAligned(6, FormatMask(static_cast<double>(salary), "##,##0")).Text(",000");
    std::string contract = b.ratings.contract.substr(0, 6);
    contract.resize(6, ' ');
    out.Tab(62).Text(contract).End();
    total += salary;
  }
  out.End();
  out.Text(" Total Payroll:").Tab(18).RightAligned(6, FormatMask(static_cast<double>(total), "#,###,##0"));
  out.Text(",000").End();
  return out.Lines();
}

std::vector<std::string> OffenseDepthReportLines(const PlaySide& side) {
  return DepthReportLines(side, " Offensive Depth", kListedOffenseFormations, side.offenseLineups,
                          kFormationTables.offenseSlotPositions, kFormationTables.offenseFormationNames);
}

std::vector<std::string> DefenseDepthReportLines(const PlaySide& side) {
  return DepthReportLines(side, " Defensive Depth", kSalaryDepthReportsListedDefenseFormations, side.defenseLineups,
                          kFormationTables.defenseSlotPositions, kFormationTables.defenseFormationNames);
}

}  // namespace fb
