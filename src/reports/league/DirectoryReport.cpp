/*
 * Turns the coach and contact fields of each listed team into a block of lines and strings the
 * blocks together under one title. The teams pass in slot order through a single loader whose side
 * is filled again at each step, so an entry is copied into strings of its own before the next
 * load.
 */
#include "reports/league/DirectoryReport.h"

#include <cctype>

#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/LeagueReportTeams.h"

namespace fb {

namespace {

// Whether the text begins with a number above 0, leading blanks aside: a
// telephone field holding only blanks or letters is taken as none.
bool BeginsWithPositiveNumber(std::string_view text) {
  // Digits are looked at one by one, so a long number cannot overflow: "+0012" gives true, while
  // "000-1234" stops at the dash with only zeros seen and gives false.
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  bool above0 = false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    if (c != '0') above0 = true;
  }
  return above0;
}

}  // namespace

std::vector<std::string> DirectoryEntry(const TeamRecord& team) {
  FixedColumnText text;
  text.Text(FitText(team.coachName, 20)).End();
  text.Text(FitText(team.contactStreet, 30)).End();
  text.Text(TrimRightBlanks(team.contactCity)).Text(" ").Text(FitText(team.contactState, 2)).Text(" ");
  // With a postal code this End closes the city line and the End below adds a blank line; without
  // one, the End below merely closes the city line.
  if (!TrimRightBlanks(team.contactPostalCode).empty()) text.Text(FitText(team.contactPostalCode, 5)).End();
  text.End();
  text.Text("Email:").Text(FitText(team.contactEmail, 30)).End();
  text.Text("Phone:");
  if (BeginsWithPositiveNumber(team.contactTelephone)) text.Text(FitText(team.contactTelephone, 12)).End();
  text.End().End();
  return text.Lines();
}

std::optional<Report> BuildDirectoryReport(const ProgramState& state, const League& league, Prompt& prompt) {
  Report report;
  report.kind = "DIRECTORY";
  report.lines = {"League Directory", "", ""};
  ReportTeamLoader loader(state, league, prompt);
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (!IsListedTeam(league.teams.TeamCities, slot)) continue;
    if (!loader.Load(slot)) return std::nullopt;
    for (std::string& line : DirectoryEntry(loader.Side().team)) report.lines.push_back(std::move(line));
  }
  return report;
}

}  // namespace fb
