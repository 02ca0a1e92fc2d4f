// An encyclopedia's team-season file from outside, searched in each of the
// six team reports and printed: whatever the file holds, no more seasons are
// found than it has, every row has a cell for each column, no figure reads
// "nan" or "inf", the text report has a line per row and no totals, and the
// file is left as it was.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "history/EncyclopediaReport.h"
#include "history/EncyclopediaSearch.h"
#include "office/CsvGrid.h"
#include "platform/RecordCodec.h"

namespace fb::fuzz::encyclopedia_teams {
namespace {

constexpr const char* kName = "encyclopediateams";

// Rushing and Passing borrow the player reports' headings; only how many
// there are matters here.
constexpr std::array<std::pair<std::string_view, int>, 6> kReports = {
    {{"GENERAL", 0}, {"OFFENSE", 0}, {"DEFENSE", 0}, {"SPECIAL", 0}, {"RUSHING", 5}, {"PASSING", 12}}};

ReportGrid HeadedGrid(std::string_view code, int borrowed) {
  ReportGrid grid;
  for (int c = 0; c < 4; ++c) grid.AddColumn(c == 2 ? std::string(code) : std::string(), c == 0 ? 0 : 430);
  for (std::string& header : TeamReportHeaders(code)) grid.AddColumn(std::move(header), 430);
  for (int c = 0; c < borrowed; ++c) grid.AddColumn(c == 0 ? "    Att" : "  Yds", 430);
  return grid;
}

void Check(const ReportGrid& grid, const TeamSearchOutcome& outcome) {
  if (outcome.foundRecords.size() != outcome.foundTeams.size()) Fail(kName, "found lists of different lengths");
  if (!outcome.limitReached && static_cast<std::size_t>(grid.RowCount()) != outcome.foundRecords.size())
    Fail(kName, "a found season without its row");
  int previous = 0;
  for (const int record : outcome.foundRecords) {
    if (record <= previous || record > outcome.entryCount) Fail(kName, "a season the file does not hold");
    previous = record;
  }
  for (const auto& row : grid.rows) {
    if (row.size() != grid.headers.size()) Fail(kName, "a row without a cell for every column");
    // Names and abbreviations are the file's own text; figures start at 4.
    for (std::size_t k = 4; k < row.size(); ++k)
      if (row[k].find("nan") != std::string::npos || row[k].find("inf") != std::string::npos)
        Fail(kName, "a figure that is not a number");
  }
  const std::optional<Report> report = EncyclopediaTextReport(grid, EncyclopediaTab::Teams, 0);
  if (report.has_value() != (grid.RowCount() > 0)) Fail(kName, "a report without rows, or rows without a report");
  if (report && report->lines.size() != static_cast<std::size_t>(grid.RowCount()) + 1)
    Fail(kName, "a team report with more than its heading and rows");
  const CsvGrid csv = CsvGridOf(grid);
  if (csv.cells.size() != static_cast<std::size_t>(grid.RowCount()) + 1) Fail(kName, "a CSV row lost");
}

void Run(Input input) {
  Scratch folder;
  const std::filesystem::path file = folder.Path() / "Fuzz Enc-TEAM";
  WriteFileBytes(file, input);
  const FolderImage before = TakeImage(folder.Path());
  EncyclopediaFilter filter;
  for (const auto& [code, borrowed] : kReports) {
    ReportGrid grid = HeadedGrid(code, borrowed);
    Check(grid, DisplayTeamGrid(grid, code, filter, file));
  }
  filter.name = "c";
  filter.abbreviations[2] = "fz";
  filter.firstYear = "1950";
  filter.passYards = "-100";
  ReportGrid grid = HeadedGrid("OFFENSE", 0);
  Check(grid, DisplayTeamGrid(grid, "OFFENSE", filter, file));
  if (TakeImage(folder.Path()) != before) Fail(kName, "the encyclopedia was changed");
}

TeamRecord Season(int year, int won, int figure) {
  TeamRecord team;
  team.city = "Capital City";
  team.abbreviation = "FZ";
  team.seasonYear = static_cast<std::int16_t>(year);
  team.won = static_cast<std::uint8_t>(won);
  team.lost = 3;
  for (std::size_t k = 0; k < team.seasonTotals.size(); ++k)
    team.seasonTotals[k] = static_cast<std::int16_t>(figure * static_cast<int>(k % 7));
  return team;
}

// Ordinary seasons, one without games, one before 1918 and one with
// nothing passed or run.
std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes file;
  for (const TeamRecord& team :
       {Season(1985, 10, 40), Season(1999, 0, 0), Season(1917, 5, 9), Season(2020, 2, 0), Season(1960, 7, -3)}) {
    const auto image = EncodeRecord(team);
    file.insert(file.end(), image.begin(), image.end());
  }
  return {file, Bytes(file.begin(), file.begin() + 500)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::encyclopedia_teams
