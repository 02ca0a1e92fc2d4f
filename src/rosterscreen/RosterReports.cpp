#include "rosterscreen/RosterReports.h"

#include <algorithm>
#include <utility>

#include "coach/CoachPassword.h"
#include "engine/injuries/InjuryHistory.h"
#include "office/CoachFile.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/InjuryReports.h"
#include "rosterscreen/PlayerViews.h"
#include "team/PlayerSalary.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kInjuryHistoryTitle = "Injury History";
// Decades of seasons of injuries stay far below this; anything larger is not
// a history this program wrote.
constexpr std::uintmax_t kMostInjuryHistoryBytes = 64u << 20;

// The roster listing's fields: the column's width in hundreds of twips,
// within these bounds.
constexpr int kNarrowestListingField = 2;
constexpr int kWidestListingField = 45;
constexpr int kFirstListedColumn = 3;

// The salary report's three columns: where each entry starts and where its
// amount stands.
struct SalaryColumn {
  int start;
  int amount;
};
constexpr std::array<SalaryColumn, 3> kSalaryColumns = {{{1, 18}, {31, 46}, {63, 78}}};
constexpr int kSalaryAmountWidth = 6;
constexpr int kInjuryGamesColumn = 22;
// The injury history keeps the team's city in characters 18 to 32 of each
// entry.
constexpr std::size_t kHistoryCityStart = 17;
constexpr std::size_t kHistoryCityWidth = 15;

bool OnTeam(const PlayerRecord& player, int teamNumber) { return player.teamNumber == teamNumber; }

// A salary in thousands, as the report writes it: the mask's digits pushed
// right to at least six characters, then the thousands.
std::string SalaryText(long long thousands, std::string_view mask) {
  const std::string digits = FormatMask(static_cast<double>(thousands), mask);
  std::string text;
  if (static_cast<int>(digits.size()) < kSalaryAmountWidth)
    text.append(static_cast<std::size_t>(kSalaryAmountWidth) - digits.size(), ' ');
  return text.append(digits).append(",000");
}

TeamLoadContext SaveContext(RosterContext& context, LeagueRulesRecord& rules) {
  TeamLoadContext load{context.program.setup.LeagueFolder, rules,
                       context.league.teams.TeamCities,    context.program.parks,
                       context.program.eraTables,          context.prompt};
  load.changes = &context.league.changes;
  return load;
}

}  // namespace

bool BuildRosterListing(const RosterContext& context, const TextGrid& grid, int tab, Report& report) {
  if (tab == kRosterTeamTab) {
    if (context.beep) context.beep();
    return false;
  }
  const bool allTab = tab >= 0 && tab < kRosterTabCount && kRosterTabCaptions[static_cast<std::size_t>(tab)] == "All";

  report = Report{};
  report.kind = "ROSTER";
  report.lines.push_back(std::string(TrimBlanks(context.side.team.city)) + " Roster");
  report.lines.emplace_back();
  if (grid.rows.empty()) return true;

  const auto fieldsOf = [&](const auto& cellText) {
    std::string line;
    for (std::size_t c = kFirstListedColumn; c < grid.columns.size(); ++c) {
      if (grid.columns[c].width <= 0) continue;
      const int width = static_cast<int>(std::clamp<long long>(NearestWhole(grid.columns[c].width / 100.0),
                                                               kNarrowestListingField, kWidestListingField));
      const std::string_view text = TrimBlanks(cellText(c));
      // Position and name read from the left; every figure from the right.
      if (!allTab && (c == 3 || c == 4))
        line += PadCut(std::string(" ").append(text).append(17, ' '), width);
      else
        line += RightAlign(std::string(27, ' ').append(text), width);
    }
    return line;
  };
  report.lines.push_back(fieldsOf([&](std::size_t c) -> std::string_view { return grid.columns[c].heading; }));
  for (const auto& row : grid.rows)
    report.lines.push_back(
        fieldsOf([&](std::size_t c) -> std::string_view { return c < row.size() ? std::string_view(row[c]) : ""; }));
  return true;
}

Report BuildSalaryReport(RosterContext& context) {
  const PlaySide& side = context.side;
  const int team = side.teamNumber;
  struct Paid {
    int slot;
    long long salary;
  };
  std::vector<Paid> players;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (OnTeam(side.players[slot].player, team)) players.push_back({slot, side.players[slot].player.salary});
  // The exchange sort of the listing, highest first: equal salaries end in
  // the order it leaves them, which is not always slot order.
  for (std::size_t i = 0; i < players.size(); ++i)
    for (std::size_t j = i + 1; j < players.size(); ++j)
      if (players[j].salary > players[i].salary) std::swap(players[i], players[j]);

  FixedColumnText text;
  text.Text(TrimRightBlanks(side.team.city)).Text(" Salary Report").End();
  text.End();
  long long total = 0;
  const std::size_t n = players.size();
  const std::size_t rows = (n + 2) / 3;
  const auto entry = [&](std::size_t at, const SalaryColumn& column) {
    const Paid& paid = players[at];
    text.Tab(column.start).Text(" ").Text(TrimRightBlanks(side.players[paid.slot].player.shortName));
    text.Tab(column.amount).Text(SalaryText(paid.salary, "##,##0"));
    total += paid.salary;
  };
  for (std::size_t k = 0; k < rows; ++k) {
    entry(k, kSalaryColumns[0]);
    // A column after the first holds only paid players; the line ends at the
    // first that is missing, and after a missing second entry the third
    // ends a further, empty line.
    const std::size_t second = k + rows;
    if (second < n && players[second].salary != 0)
      entry(second, kSalaryColumns[1]);
    else
      text.End();
    const std::size_t third = k + 2 * rows;
    if (third < n && players[third].salary != 0) entry(third, kSalaryColumns[2]);
    text.End();
  }
  text.End();
  text.Text(" Total Payroll:").Tab(kSalaryColumns[0].amount).Text(SalaryText(total, "#,###,##0")).End();

  Report report;
  report.kind = "SALARY";
  report.lines = text.Lines();
  return report;
}

Report BuildInjuryReport(const RosterContext& context) {
  const PlaySide& side = context.side;
  FixedColumnText text;
  text.Text(TrimRightBlanks(side.team.city)).Text(" Injury Report").End();
  text.End();
  bool listed = false;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerRecord& player = side.players[slot].player;
    if (!OnTeam(player, side.teamNumber) || player.injuryGames == 0) continue;
    text.Text(TrimRightBlanks(player.fullName))
        .Tab(kInjuryGamesColumn)
        .Text(LeadingBlankNumber(player.injuryGames))
        .Text(" game(s)")
        .End();
    listed = true;
  }
  if (!listed) text.Text("No injured players").End();

  Report report;
  report.kind = "INJURY";
  report.lines = text.Lines();
  return report;
}

std::optional<Report> BuildInjuryHistoryReport(const RosterContext& context) {
  const fs::path path = ResolveInFolder(context.program.setup.LeagueFolder, kInjuryHistoryFileName);
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(path, kMostInjuryHistoryBytes);
    if (!bytes) {
      ReplaceFileAtomically(path, std::string_view());
      bytes.emplace();
    }
  } catch (const FileError& e) {
    context.prompt.Inform(std::string("The injury history could not be read.\n") + e.what(), kInjuryHistoryTitle);
    return std::nullopt;
  }

  const int team = context.side.teamNumber;
  const std::string_view city =
      team >= 1 && team <= kTeamSlotCount ? TrimBlanks(context.league.teams.TeamCities[team]) : std::string_view();
  Report report;
  report.kind = "LEAGUE";
  report.lines.push_back(std::string(TrimBlanks(context.side.team.city)) + " Injury History");
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (std::string& item : InjuryHistoryItems(text)) {
    const std::string_view entryCity = item.size() > kHistoryCityStart
                                           ? std::string_view(item).substr(kHistoryCityStart, kHistoryCityWidth)
                                           : std::string_view();
    if (TrimBlanks(entryCity) == city) report.lines.push_back(std::move(item));
  }
  return report;
}

bool ResetSalaries(RosterContext& context) {
  if (context.league.rules.SalaryCapOn == 0) {
    context.prompt.Inform("Salary cap not in use!", "Salary cap not in use");
    return false;
  }
  if (!context.prompt.AskYesNo("Reset all salaries?", "Reset ALL player salaries?", PromptKind::Critical)) return false;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) ComputePlayerSalary(context.side, slot, context.program.eraTables);
  return true;
}

bool RestWithWeeksOff(RosterContext& context) {
  if (context.GameLineupMode() || context.program.ScreenMode.starts_with("GAME")) {
    context.prompt.Inform("This option is not available during a game", "Invalid Choice!");
    return false;
  }
  if (!context.prompt.AskYesNo("Rest all players for one week?", "Rest all players one week?")) return false;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    std::uint8_t& games = context.side.players[slot].player.injuryGames;
    if (games > 0) --games;
  }
  return true;
}

bool ExportCoach(RosterContext& context) {
  if (context.GameLineupMode() || context.program.GameInProgress) return false;
  // The save may raise a short season's length in the rules it is given; the
  // league's own rules stay as they are.
  LeagueRulesRecord rules = context.league.rules;
  TeamLoadContext save = SaveContext(context, rules);
  if (!SaveTeam(context.side, save)) return false;

  const fs::path& folder = context.program.setup.LeagueFolder;
  const auto written = ExportOneCoach(context.side, context.side.teamNumber, folder, context.prompt);
  if (!written) return false;
  // The city as the file is named after it, which differs only for a city
  // that named a path.
  const std::string name = ReduceToBareName(TrimRightBlanks(context.side.team.city)).value_or("");
  context.prompt.Inform(
      name + ".coa exported to " + folder.string() + ".\nCoach files should be zipped before emailing!",
      name + " coach exported!");
  return true;
}

bool PassCoachPasswordGuard(const RosterContext& context,
                            const std::function<std::optional<std::string>()>& askPassword) {
  const CoachRecord& coach = context.side.coach;
  if (coach.lockFlag != CoachRecord::kLocked) return true;
  const std::optional<std::string> typed = askPassword ? askPassword() : std::nullopt;
  if (!typed) return false;
  if (CheckCoachPassword(coach, *typed)) return true;
  context.prompt.Inform("Access Denied!", "Wrong Password!");
  return false;
}

}  // namespace fb
