/*
 * Builds two reports from different sources. Current injuries come from the player records, with
 * each listed team loaded in turn and one row written per hurt player in fixed columns; the
 * history comes from a text file whose items become report lines. Both give no report when their
 * reading fails, so a partly gathered list is never returned.
 */
#include "reports/league/InjuryReports.h"

#include <string>

#include "engine/injuries/InjuryHistory.h"
#include "engine/injuries/InjuryKinds.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/LeagueReportTeams.h"
#include "store/TeamList.h"

namespace fb {

namespace {

constexpr std::string_view kInjuryHistoryTitle = "Injury History";
// Decades of seasons of injuries stay far below this; anything larger is not
// a history this program wrote.
constexpr std::uintmax_t kInjuryReportsMostInjuryHistoryBytes = 64u << 20;
// A blank line after every tenth injured player of the league, up to the
// 200th.
constexpr int kInjuredPerGroup = 10;
constexpr int kLastGroupedInjured = 200;

// The outer trim removes the blanks that empty outer positions leave behind: "", "LB", "" gives
// "LB". An empty middle position still leaves two blanks between the others.
std::string JoinedPositions(const PlayerRecord& player) {
  const std::string joined = std::string(TrimBlanks(player.offensePosition)) + " " +
                             std::string(TrimBlanks(player.defensePosition)) + " " +
                             std::string(TrimBlanks(player.specialTeamsPosition));
  return std::string(TrimBlanks(std::string_view(joined)));
}

}  // namespace

// The letter matters only when weeks is exactly 1, and it must match "d", "p" or "q" in lower
// case; a blank or any other letter reads as "(out)". A count of 0 takes the plural, " 0 weeks".
std::string InjuryTimeOutText(int weeks, std::string_view injuryLetter) {
  FixedColumnText text;
  text.RightAligned(2, std::to_string(weeks));
  if (weeks != 1) return text.Text(" weeks").Buffer();
  if (injuryLetter == "d") return text.Text(" week(doubtful)").Buffer();
  if (injuryLetter == "p") return text.Text(" week(probable)").Buffer();
  if (injuryLetter == "q") return text.Text(" week(questionable)").Buffer();
  return text.Text(" week(out)").Buffer();
}

std::optional<Report> BuildCurrentInjuries(const ProgramState& state, const League& league, Prompt& prompt) {
  const TeamCityTable& cities = league.teams.TeamCities;
  FixedColumnText text;
  text.Text("Injury Report").End();
  text.End();

  ReportTeamLoader loader(state, league, prompt);
  int injured = 0;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (!IsListedTeam(cities, slot)) continue;
    if (!loader.Load(slot)) return std::nullopt;
    const PlaySide& side = loader.Side();
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerBlock& block = side.players[p];
      const PlayerRecord& player = block.player;
      if (player.injuryGames == 0) continue;
      text.Text(TrimRightBlanks(player.fullName)).Text("-").Text(TrimBlanks(side.team.abbreviation));
      text.Tab(25).Text(JoinedPositions(player));
      text.Tab(38);
      // The tab to the next column follows even when no body part is written, so the time out
      // stays lined up.
      if (player.injuryKind != 0) text.Text(BodyPartText(player.injuryKind));
      text.Tab(50).Text(InjuryTimeOutText(player.injuryGames, block.depth.injuryStatus)).End();
      ++injured;
      // The row is counted before this test, so the blank line follows the tenth row itself. The
      // count carries over from team to team; at 210 the remainder is 0 but the upper limit stops
      // the blank line.
      if (injured % kInjuredPerGroup == 0 && injured <= kLastGroupedInjured) text.End();
    }
  }

  Report report;
  report.kind = "INJURIES";
  report.lines = text.Lines();
  return report;
}

std::vector<std::string> InjuryHistoryItems(std::string_view text) {
  std::vector<std::string> items = ParseDivisionItems(text);
  // The cast keeps bytes from 0x80 up as they are: where char is signed they would be negative,
  // pass the test below 0x20 and become blanks. Each control character gives one blank, so a CR LF
  // pair inside an item becomes two.
  for (std::string& item : items)
    for (char& c : item)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return items;
}

std::optional<Report> BuildInjuryHistory(const std::filesystem::path& leagueFolder, Prompt& prompt) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(ResolveInFolder(leagueFolder, kInjuryHistoryFileName), kInjuryReportsMostInjuryHistoryBytes);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The injury history could not be read.\n") + e.what(), kInjuryHistoryTitle);
    return std::nullopt;
  }

  Report report;
  report.kind = "LEAGUE";
  report.lines.push_back("League Injury History");
  if (bytes) {
    // The view reads the file's bytes in place, so `bytes` is declared outside the try block to
    // outlive it.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (std::string& item : InjuryHistoryItems(text)) report.lines.push_back(std::move(item));
  }
  return report;
}

}  // namespace fb
