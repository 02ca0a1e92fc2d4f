/*
 * Turns a tab, or a set of ticked sections, into a finished report for one loaded team. Both
 * choices lead to one set of constant writer records, each joining the data a report needs, its
 * kind and the function that returns its lines. The two public functions look up the record, let
 * `MissingDataMessage` judge the need, and only then call the writer. A refused tab becomes the
 * message alone, while a refused section leaves the rest of the custom report standing.
 */
#include "reports/teamreports/TeamReportTabs.h"

#include <optional>

#include "postgame/BoxScorePlayerText.h"
#include "reports/teamreports/TeamReports.h"

namespace fb {

namespace {

// `None` is written whatever has been played. `Games` is refused only when the set is not the real
// season and the team has played no game. `Replay` is refused on those same grounds and for the
// real season as well.
enum class TeamReportNeed { None, Games, Replay };

struct TeamReportWriter {
  TeamReportNeed need = TeamReportNeed::None;
  std::string_view kind;
  // A plain function pointer, so the lambdas below must not capture; whatever a writer needs has
  // to come through the subject or the set.
  std::vector<std::string> (*write)(const TeamReportSubject&, StatsKindCode) = nullptr;
};

// The text and the totals are both local, so neither carries figures from one report into the
// next.
std::vector<std::string> PlayerStatsLines(const TeamReportSubject& subject, StatsKindCode set) {
  FixedColumnText out;
  // The listing keeps the side's longest reception in the totals; a report
  // starts it afresh.
  TeamTotals totals;
  totals.TeamLongReception = 0;
  PlayerTextOptions options;
  options.teamReport = true;
  WriteTeamPlayerStats(out, subject.side, subject.teamNumber, set, totals, options);
  return out.Lines();
}

const TeamReportWriter kPlayerStatsWriter{TeamReportNeed::Games, "TEAMREPORT", PlayerStatsLines};
// `BuildReport` recognises this record by its address to give the section another kind, so it must
// stay one shared object.
const TeamReportWriter kTeamStatsWriter{
    TeamReportNeed::Replay, "TEAMREPORT",
    [](const TeamReportSubject& s, StatsKindCode) { return TeamStatsReportLines(s.side, s.gamesPlayed, s.gameLines); }};
const TeamReportWriter kRosterWriter{TeamReportNeed::None, "ROSTER", [](const TeamReportSubject& s, StatsKindCode) {
                                       return RosterReportLines(s.side, s.teamNumber);
                                     }};
const TeamReportWriter kSalaryWriter{TeamReportNeed::None, "SALARY", [](const TeamReportSubject& s, StatsKindCode) {
                                       return SalaryReportLines(s.side, s.teamNumber);
                                     }};
const TeamReportWriter kOffenseDepthWriter{
    TeamReportNeed::None, "OFFENSEDEPTH",
    [](const TeamReportSubject& s, StatsKindCode) { return OffenseDepthReportLines(s.side); }};
const TeamReportWriter kDefenseDepthWriter{
    TeamReportNeed::None, "DEFENSEDEPTH",
    [](const TeamReportSubject& s, StatsKindCode) { return DefenseDepthReportLines(s.side); }};

// The line function takes no set and could not tell which season was asked for. The need `Replay`
// is what keeps replay figures from appearing under the real season; the receiving and rushing
// records rely on the same rule.
const TeamReportWriter kQuarterbackWriter{
    TeamReportNeed::Replay, "QBANALYSIS",
    [](const TeamReportSubject& s, StatsKindCode) { return QuarterbackAnalysisLines(s.side, s.teamNumber); }};
const TeamReportWriter kReceivingWriter{
    TeamReportNeed::Replay, "RECANALYSIS",
    [](const TeamReportSubject& s, StatsKindCode) { return ReceivingAnalysisLines(s.side, s.teamNumber); }};
const TeamReportWriter kRushingWriter{
    TeamReportNeed::Replay, "RUNANALYSIS",
    [](const TeamReportSubject& s, StatsKindCode) { return RushingAnalysisLines(s.side, s.teamNumber); }};
const TeamReportWriter kBlockingWriter{
    TeamReportNeed::Replay, "BLOCKING",
    [](const TeamReportSubject& s, StatsKindCode set) { return BlockingReportLines(s.side, s.teamNumber, set); }};
const TeamReportWriter kPenaltyWriter{
    TeamReportNeed::Replay, "PENALTIES",
    [](const TeamReportSubject& s, StatsKindCode set) { return PenaltyReportLines(s.side, s.teamNumber, set); }};
// Reads the real season whatever the set is, so it needs no played game.
const TeamReportWriter kOffenseAnalysisWriter{
    TeamReportNeed::None, "OFFENSEANALYSIS",
    [](const TeamReportSubject& s, StatsKindCode) { return OffenseAnalysisLines(s.side, s.teamNumber); }};
const TeamReportWriter kFormationWriter{
    TeamReportNeed::None, "FORMATIONANALYSIS",
    [](const TeamReportSubject& s, StatsKindCode) { return FormationAnalysisLines(s.side); }};

// Gives null for `Count` and for values outside the list, so callers must test the result before
// using it.
const TeamReportWriter* TabWriter(TeamReportTab tab) {
  switch (tab) {
    case TeamReportTab::Players:
      return &kPlayerStatsWriter;
    case TeamReportTab::Team:
      return &kTeamStatsWriter;
    case TeamReportTab::Roster:
      return &kRosterWriter;
    case TeamReportTab::Salaries:
      return &kSalaryWriter;
    case TeamReportTab::QbAnalysis:
      return &kQuarterbackWriter;
    case TeamReportTab::RushingAnalysis:
      return &kRushingWriter;
    case TeamReportTab::ReceivingAnalysis:
      return &kReceivingWriter;
    case TeamReportTab::Blocking:
      return &kBlockingWriter;
    case TeamReportTab::Penalties:
      return &kPenaltyWriter;
    case TeamReportTab::OffenseAnalysis:
      return &kOffenseAnalysisWriter;
    case TeamReportTab::FormationAnalysis:
      return &kFormationWriter;
    case TeamReportTab::OffensiveDepth:
      return &kOffenseDepthWriter;
    case TeamReportTab::DefensiveDepth:
      return &kDefenseDepthWriter;
    default:
      return nullptr;
  }
}

// Blocking and penalties have no section here and are reached through their tabs alone.
const TeamReportWriter* SectionWriter(TeamReportSection section) {
  switch (section) {
    case TeamReportSection::TeamStats:
      return &kTeamStatsWriter;
    case TeamReportSection::PlayerStats:
      return &kPlayerStatsWriter;
    case TeamReportSection::Roster:
      return &kRosterWriter;
    case TeamReportSection::Salaries:
      return &kSalaryWriter;
    case TeamReportSection::QbAnalysis:
      return &kQuarterbackWriter;
    case TeamReportSection::ReceivingAnalysis:
      return &kReceivingWriter;
    case TeamReportSection::RunAnalysis:
      return &kRushingWriter;
    case TeamReportSection::OffenseAnalysis:
      return &kOffenseAnalysisWriter;
    case TeamReportSection::FormationAnalysis:
      return &kFormationWriter;
    case TeamReportSection::OffensiveDepth:
      return &kOffenseDepthWriter;
    case TeamReportSection::DefensiveDepth:
      return &kDefenseDepthWriter;
    default:
      return nullptr;
  }
}

// The message that stands in for a report lacking its data; none when the
// data is there.
std::optional<std::string_view> MissingDataMessage(const TeamReportSubject& subject, TeamReportNeed need,
                                                   StatsKindCode set) {
  if (need == TeamReportNeed::None) return std::nullopt;
  const bool real = set == StatsKindCode::RealSeason;
  // Tested before the game count, so a replay report asked for the real season names the missing
  // real data even when the team has played no game.
  if (need == TeamReportNeed::Replay && real) return kRealDataMessage;
  // With 0 games and the real season, player statistics pass this test and are written; with 0
  // games and the replay season they are refused.
  if (!real && subject.gamesPlayed == 0) return kNoGamesMessage;
  return std::nullopt;
}

}  // namespace

Report TeamTabReport(const TeamReportSubject& subject, TeamReportTab tab, StatsKindCode set) {
  Report report;
  const TeamReportWriter* writer = TabWriter(tab);
  // A tab without a writer gives a report with no lines and no kind, not even a message.
  if (!writer) {
    report.setsKind = false;
    return report;
  }
  if (const auto message = MissingDataMessage(subject, writer->need, set)) {
    report.setsKind = false;
    report.lines.emplace_back(*message);
    return report;
  }
  // Set only after the data check, so a report holding just the message leaves the kind untouched.
  report.kind = writer->kind;
  report.lines = writer->write(subject, set);
  report.lines.emplace_back();
  return report;
}

Report BuildReport(const TeamReportSubject& subject, const TeamReportSections& sections, StatsKindCode set) {
  Report report;
  // Turned on by the first section actually written, so a report of messages alone, or of nothing,
  // sets no kind.
  report.setsKind = false;
  bool messageWritten = false;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // The index is the section's enum value, so the order of the enum decides both which tick is
    // read and where the section appears.
    const TeamReportWriter* writer = SectionWriter(static_cast<TeamReportSection>(i));
    if (!sections[i] || !writer) continue;
    if (const auto message = MissingDataMessage(subject, writer->need, set)) {
      // One message is enough because the set and the game count stay the same through the loop:
      // the real season can only give the real-data text, any other set only the no-games text.
      if (!messageWritten) report.lines.emplace_back(*message);
      messageWritten = true;
      continue;
    }
    // Each written section overwrites the kind, which leaves the last one's in force.
    report.kind = writer->kind;
    report.setsKind = true;
    // The team statistics section names itself apart from the tab.
    if (writer == &kTeamStatsWriter) report.kind = "TEAMSTATS";
    for (std::string& line : writer->write(subject, set)) report.lines.push_back(std::move(line));
    report.lines.emplace_back();
  }
  return report;
}

}  // namespace fb
