// The roster screen's reports, its two roster-wide tools, the coach export
// and the coach password guard.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "coach/CoachPassword.h"
#include "engine/injuries/InjuryHistory.h"
#include "office/CoachFile.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "rosterscreen/PlayerViews.h"
#include "rosterscreen/RosterReports.h"
#include "rosterscreen/RosterReportsFixture.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

using Lines = std::vector<std::string>;

// Slots count from 1 and the list from 0, so salaries[0] goes to slot 1. KeepPlayers runs first
// because a fixture player left past the end of the list would add an entry and his pay to the
// total. Salaries are in thousands: 500 is printed as 500,000.
void SetSalaries(test::RosterDesk& desk, const std::vector<int>& salaries) {
  desk.KeepPlayers(static_cast<int>(salaries.size()));
  for (std::size_t k = 0; k < salaries.size(); ++k)
    desk.side->players[static_cast<int>(k) + 1].player.salary = salaries[k];
}

// Ten players in three columns: four rows, the third column holding the two
// best-paid players left after the first eight, rows 3 and 4 ending after
// their second entry, the total at column 18.
TEST(RosterReportsTest, TenSalariesFillFourRowsOfThreeColumns) {
  test::RosterDesk desk;
  // These add up to 54,624, which the total line shows as 54,624,000.
  SetSalaries(desk, {450, 1200, 975, 15250, 600, 2300, 800, 350, 31999, 700});
  // A player of another team on the roster file is no part of the report.
  desk.side->players[11].player.teamNumber = 3;
  // Eleven players would still take four rows, so the line count could not show this player being
  // counted by mistake, but the total would read 63,624,000.
  desk.side->players[11].player.salary = 9000;
  RosterContext context = desk.Context();
  const Report report = BuildSalaryReport(context);
  EXPECT_EQ(report.kind, "SALARY");
  // Title, blank line, four rows, blank line and total make eight. The assertion ends the test on
  // a shorter report, before lines[7] is read.
  ASSERT_EQ(report.lines.size(), 8u);
  EXPECT_EQ(report.lines[0], "Fixture City Salary Report");
  // The label takes 17 characters and the figure the ten places after it, padded with blanks on
  // the left when it is shorter.
  EXPECT_EQ(report.lines[7].substr(0, 17), " Total Payroll:  ");
  EXPECT_EQ(report.lines[7].substr(17), "54,624,000");
  EXPECT_LT(report.lines[4].size(), 62u) << "row 3 ends after its second entry";
  EXPECT_LT(report.lines[5].size(), 62u);
  test::ExpectRosterReportMatchesGolden("SalaryTenPlayers.txt", report.lines);
}

// With {500, 0, 0, 0} the four players make two rows. Archer and Bascom open them, and Bascom is
// printed with 0,000; the other two would stand second, where a zero salary is left out and ends
// the line.
TEST(RosterReportsTest, UnpaidPlayersStandOnlyInTheFirstColumn) {
  struct Case {
    std::vector<int> salaries;
    Lines rows;  // between the title lines and the total
    std::string total;
  };
  const std::vector<Case> cases = {
      // One player: his line, then the empty line a missing second entry
      // leaves, before the blank line of the total.
      {{500}, {" Archer             500,000", ""}, "   500,000"},
      // A second entry without salary ends its line early.
      {{500, 0, 0, 0}, {" Archer             500,000", "", " Bascom               0,000", ""}, "   500,000"},
      {{}, {}, "     0,000"},
  };
  // A new desk for each case, since SetSalaries empties slots and the next case may need those
  // players again.
  for (const Case& c : cases) {
    test::RosterDesk desk;
    SetSalaries(desk, c.salaries);
    RosterContext context = desk.Context();
    Lines expected = {"Fixture City Salary Report", ""};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    expected.push_back("");
    expected.push_back(" Total Payroll:  " + c.total);
    EXPECT_EQ(BuildSalaryReport(context).lines, expected) << c.salaries.size() << " players";
  }
}

// The context refers to the desk's side, so injuries set after the first report show up in the
// second one without a new context.
TEST(RosterReportsTest, InjuryReportListsTheTeamsHurtPlayers) {
  test::RosterDesk desk;
  RosterContext context = desk.Context();
  Report report = BuildInjuryReport(context);
  EXPECT_EQ(report.kind, "INJURY");
  EXPECT_EQ(report.lines, (Lines{"Fixture City Injury Report", "", "No injured players"}));

  desk.side->players[2].player.injuryGames = 3;
  desk.side->players[40].player.injuryGames = 12;
  desk.side->players[41].player.injuryGames = 2;
  // His two injury games stay on record, so it must be the team number that keeps him out of the
  // report.
  desk.side->players[41].player.teamNumber = 255;  // gone from the team
  report = BuildInjuryReport(context);
  EXPECT_EQ(report.lines, (Lines{"Fixture City Injury Report", "", "Bascom,Lee            3 game(s)",
                                 "Pratt,Sid             12 game(s)"}));
}

// Builds an entry in fixed columns: the game from index 0, the city from 17, the rest from 32.
// resize pads with blanks but would also cut, so the game may have at most 17 characters and the
// city 15. "Game 1  Q2 12:05" has 16 and gets one blank.
std::string HistoryEntry(std::string_view game, std::string_view city, std::string_view rest) {
  std::string entry(game);
  entry.resize(17, ' ');
  entry.append(city);
  entry.resize(32, ' ');
  return entry.append(rest);
}

// Takes the history file through three states in turn: missing, filled, and impossible to read. A
// missing file is no error and gives a report with just the title; a failed read gives no report
// and one message.
TEST(RosterReportsTest, InjuryHistoryKeepsTheTeamsEntriesAndIsCreatedWhenMissing) {
  test::RosterDesk desk;
  RosterContext context = desk.Context();
  const auto file = desk.program->setup.LeagueFolder / std::string(kInjuryHistoryFileName);
  auto report = BuildInjuryHistoryReport(context);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, "LEAGUE");
  EXPECT_EQ(report->lines, (Lines{"Fixture City Injury History"}));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 0u);

  const std::string ours = HistoryEntry("Game 1  Q2 12:05", "Fixture City", "Archer,Quinn   3 Weeks");
  const std::string theirs = HistoryEntry("Game 1  Q3 02:00", "Other Town", "Smith,Al       Out");
  const std::string later = HistoryEntry("Game 4  Pre", "Fixture City", "Cole,Dade      1 Week(Out)");
  // The entries are quoted and end in CR LF, and neither appears in the expected lines. "short"
  // stops before the city column at index 17, so it names no team and is passed over without a
  // message.
  ReplaceFileAtomically(file, "\"" + ours + "\"\r\n\"" + theirs + "\"\r\n\"" + later + "\"\r\n\"short\"\r\n");
  report = BuildInjuryHistoryReport(context);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->lines, (Lines{"Fixture City Injury History", ours, later}));
  EXPECT_TRUE(desk.prompt.History().empty());

  std::filesystem::remove(file);
  // A folder under the file's name makes the read fail while the path still exists, so this is not
  // taken for the missing file of the first step.
  std::filesystem::create_directory(file);
  EXPECT_FALSE(BuildInjuryHistoryReport(context));
  ASSERT_EQ(desk.prompt.History().size(), 1u);
  EXPECT_EQ(desk.prompt.History()[0].title, "Injury History");
}

// Each column has a heading and a width, and the width divided by 100 gives the printed
// characters: 520 gives 5 and 1460 gives 15. The three columns without a heading stay out of the
// listing although two of them have a width, and so does the one of width 0.
TextGrid ListingGrid() {
  TextGrid grid;
  grid.columns = {{"", 0}, {"", 300}, {"", 300}, {"Pos", 520}, {"Name", 1460}, {"Hidden", 0}, {"Yds", 650}};
  grid.rows = {{"1", "", "", "QB", "Archer,Quinn", "x", "3,410"},
               {"2", "", "", "  QB ", "Bascomlongername,Leeroy", "x", "12345678"}};
  grid.rowSlots = {1, 2};
  return grid;
}

// A text cell spends its first character on a blank, so the 15 places of the name column hold 14
// letters and Bascomlongername ends at Bascomlongerna. Figures may use their full width: 12345678
// keeps 345678 in six places.
TEST(RosterReportsTest, RosterListingPrintsTheShownColumnsInTheirWidths) {
  test::RosterDesk desk;
  const RosterContext context = desk.Context();
  Report report;
  ASSERT_TRUE(BuildRosterListing(context, ListingGrid(), 0, report));
  EXPECT_EQ(report.kind, "ROSTER");
  // Widths 5, 15 and 6 (6.5 rounds to even): position and name from the
  // left, cut; figures from the right, keeping their last characters.
  EXPECT_EQ(report.lines, (Lines{"Fixture City Roster", "", " Pos  Name             Yds", " QB   Archer,Quinn   3,410",
                                 " QB   Bascomlongerna345678"}));

  ASSERT_TRUE(BuildRosterListing(context, ListingGrid(), 14, report));
  EXPECT_EQ(report.lines[2], "  Pos           Name   Yds") << "the All tab aligns every column right";

  TextGrid empty = ListingGrid();
  // rowSlots still holds two slots, so the listing goes by rows alone. Without rows the line of
  // column headings is dropped too.
  empty.rows.clear();
  ASSERT_TRUE(BuildRosterListing(context, empty, 0, report));
  EXPECT_EQ(report.lines, (Lines{"Fixture City Roster", ""}));

  int beeps = 0;
  RosterContext beeping = desk.Context();
  // Context() returns a new object, so the beep is set on this one and not on the context used
  // above. The team tab is refused with one beep.
  beeping.beep = [&] { ++beeps; };
  EXPECT_FALSE(BuildRosterListing(beeping, ListingGrid(), kRosterTeamTab, report));
  EXPECT_EQ(beeps, 1);
}

// The cap is checked before the question is asked, so the first call leaves a single message and
// the question appears from the second call on.
TEST(RosterReportsTest, ResetSalariesNeedsTheCapAndAYes) {
  test::RosterDesk desk;
  RosterContext context = desk.Context();
  // A salary of 1 lies below the 100 checked at the end, so it shows both that a refusal changed
  // nothing and that a reset reached each of the 45 slots.
  for (int slot = 1; slot <= 45; ++slot) desk.side->players[slot].player.salary = 1;

  EXPECT_FALSE(ResetSalaries(context));
  ASSERT_EQ(desk.prompt.History().size(), 1u);
  EXPECT_EQ(desk.prompt.History()[0].text, "Salary cap not in use!");
  EXPECT_EQ(desk.prompt.History()[0].title, "Salary cap not in use");

  desk.league->rules.SalaryCapOn = 1;
  // The scripted No serves the next question. The last call has no script and still resets, so the
  // prompt's default answer lets it go ahead.
  desk.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(ResetSalaries(context));
  EXPECT_EQ(desk.prompt.History().back().text, "Reset all salaries?");
  EXPECT_EQ(desk.prompt.History().back().kind, PromptKind::Critical);
  EXPECT_EQ(desk.side->players[1].player.salary, 1);

  EXPECT_TRUE(ResetSalaries(context));
  for (int slot = 1; slot <= 45; ++slot) EXPECT_GE(desk.side->players[slot].player.salary, 100) << slot;
}

TEST(RosterReportsTest, AWeeksRestTakesOneGameOffEveryInjury) {
  test::RosterDesk desk;
  RosterContext context = desk.Context();
  // Two games become one and one becomes none. Player 3 starts at zero and must stay there instead
  // of dropping below it.
  desk.side->players[1].player.injuryGames = 2;
  desk.side->players[2].player.injuryGames = 1;

  desk.prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(RestWithWeeksOff(context));
  EXPECT_EQ(desk.prompt.History().back().text, "Rest all players for one week?");
  EXPECT_EQ(desk.prompt.History().back().kind, PromptKind::Question);
  EXPECT_EQ(desk.side->players[1].player.injuryGames, 2);

  EXPECT_TRUE(RestWithWeeksOff(context));
  EXPECT_EQ(desk.side->players[1].player.injuryGames, 1);
  EXPECT_EQ(desk.side->players[2].player.injuryGames, 0);
  EXPECT_EQ(desk.side->players[3].player.injuryGames, 0);

  // The mode is changed after a successful rest, so player 1 still has one game left and a rest
  // that slipped through would show as 0.
  desk.program->ScreenMode = "GAMELINEUP";
  EXPECT_FALSE(RestWithWeeksOff(context));
  EXPECT_EQ(desk.prompt.History().back().text, "This option is not available during a game");
  EXPECT_EQ(desk.prompt.History().back().title, "Invalid Choice!");
  EXPECT_EQ(desk.side->players[1].player.injuryGames, 1);
}

// The coach export on a real league: the team saved, its coach file in the
// league folder, and a city naming a path kept inside that folder.
TEST(RosterReportsTest, ExportCoachWritesTheCoachFileIntoTheLeagueFolder) {
  test::DemoSeason season(4, 7);
  const int team = 2;
  auto side = std::make_unique<PlaySide>();
  // The load works on a copy of the rules, which keeps the league's own record out of its reach.
  LeagueRulesRecord rules = season.season.rules;
  TeamLoadContext load{season.Folder(),          rules,        season.season.teams.TeamCities, season.program.parks,
                       season.program.eraTables, season.prompt};
  // The export writes what the side holds, so the team has to be loaded before the context is
  // used.
  ASSERT_TRUE(LoadTeam(*side, team, load));
  RosterContext context{season.program, season.season, season.prompt, *side, 1, nullptr, {}};
  const std::string city(TrimRightBlanks(side->team.city));

  ASSERT_TRUE(ExportCoach(context));
  // The file's extension is in capitals while the message below spells it .coa; the two differ on
  // file systems that tell case apart.
  const auto file = season.Folder() / (city + ".COA");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 3u * kCoachFileRecordLength);
  std::vector<std::uint8_t> plan(kCoachFileRecordLength);
  // Record 1 of the three is read back, and its byte at index 1970 must carry the number of the
  // exported team.
  ReadRecord(file, kCoachFileRecordLength, 1, plan);
  EXPECT_EQ(plan[1970], team);
  ASSERT_FALSE(season.prompt.History().empty());
  EXPECT_EQ(season.prompt.History().back().title, city + " coach exported!");
  EXPECT_EQ(season.prompt.History().back().text,
            city + ".coa exported to " + season.Folder().string() + ".\nCoach files should be zipped before emailing!");

  // The folder part of ../x is dropped and the export succeeds as x.COA. A bare .. leaves no name
  // to use, so that export is refused with a message.
  side->team.city = "../x";
  ASSERT_TRUE(ExportCoach(context));
  EXPECT_TRUE(std::filesystem::exists(season.Folder() / "x.COA"));
  EXPECT_FALSE(std::filesystem::exists(season.Folder().parent_path() / "x.COA"));

  side->team.city = "..";
  // Cleared so that the count below covers this call and not the messages of the earlier exports.
  season.prompt.ClearHistory();
  EXPECT_FALSE(ExportCoach(context));
  ASSERT_EQ(season.prompt.History().size(), 1u);
  EXPECT_EQ(season.prompt.History()[0].title, "Export Coach");

  // Elsewhere would do as a file name, so the refusal comes from the game in progress, and it must
  // come before a file is written.
  season.program.GameInProgress = true;
  side->team.city = "Elsewhere";
  EXPECT_FALSE(ExportCoach(context));
  EXPECT_FALSE(std::filesystem::exists(season.Folder() / "Elsewhere.COA"));
}

// Without a password set, the guard passes and does not ask. Blanks around the typed text do not
// count but capitals do: " secret " opens and "Secret" does not.
TEST(RosterReportsTest, ThePasswordGuardOpensOnlyForTheRightPassword) {
  struct Case {
    bool locked;
    std::optional<std::string> typed;
    bool passes;
    bool asked;
    // Kept apart from passes because a closed dialog is refused as well, but without the message
    // that a wrong password brings.
    bool denied;
  };
  const std::vector<Case> cases = {
      {false, std::nullopt, true, false, false}, {true, "secret", true, true, false},
      {true, " secret ", true, true, false},     {true, "Secret", false, true, true},
      {true, std::nullopt, false, true, false},  // the dialog closed without an answer
  };
  for (const Case& c : cases) {
    test::RosterDesk desk;
    if (c.locked) {
      ASSERT_TRUE(SetCoachPassword(desk.side->coach, "secret", 1000));
    }
    const RosterContext context = desk.Context();
    bool asked = false;
    // The lambda takes the place of the password dialog: it notes that it was called and hands
    // back the typed text, or nullopt for a dialog closed without an answer.
    const bool passes = PassCoachPasswordGuard(context, [&] {
      asked = true;
      return c.typed;
    });
    const std::string label = c.typed.value_or("(closed)");
    EXPECT_EQ(passes, c.passes) << label;
    EXPECT_EQ(asked, c.asked) << label;
    ASSERT_EQ(desk.prompt.History().size(), c.denied ? 1u : 0u) << label;
    if (!c.denied) continue;
    EXPECT_EQ(desk.prompt.History()[0].text, "Access Denied!");
    EXPECT_EQ(desk.prompt.History()[0].title, "Wrong Password!");
  }
}

}  // namespace
}  // namespace fb
