// The seventeen statistics reports: each column a header and the cell it
// shows, so that a report's headings and its cells cannot drift apart.

#include <array>

#include "history/DatabaseReportLayouts.h"
#include "platform/NumberFormat.h"
#include "store/PasserRating.h"

namespace fb {
namespace {

// Turns one player's database entry into the text cells of a statistics report. Columns are
// constants pairing a heading with a captureless function, and reports are constant arrays of such
// columns, many of them shared. For each array a layout is built that holds its headings and a row
// filler; the filler wraps the entry and the chosen statistics set in a small source object and
// runs the columns over it from left to right. Cells read only that source, so they keep no state
// between rows. The layouts are built once, on first use, and handed out as a view.
struct CellSource {
  // Needed besides the statistics line because the depth and line counters hang on the entry
  // itself and don't change with the set chosen. That is why `replay` has to travel along with it.
  const DatabaseEntry& entry;
  const PlayerStatLine& s;  // the statistics set shown
  // The line, blocking and defensive counters exist for the replay season
  // only; with the real season their cells stay blank.
  bool replay;
};

// A plain function pointer keeps this a literal type, so whole reports can be `constexpr` arrays.
// It also means a cell function can't capture anything: whatever it needs must come in through
// `CellSource`.
struct StatColumn {
  // The leading spaces are part of the heading, and the same statistic may be padded differently
  // from report to report, so compare or edit these texts with the spaces in mind.
  std::string_view header;
  std::string (*cell)(const CellSource&);
};

using DatabaseStatReportsC = const CellSource&;

// Returns an empty cell instead of leaving the cell out, so the later columns stay under their
// headings. The caller reads `n` before the season is tested, so the counter must be readable even
// when it isn't shown.
std::string ReplayCount(DatabaseStatReportsC c, int n) { return c.replay ? CountCell(n) : std::string(); }

// A reference into the entry, with no copy made. Its counters are arrays, and the reports here
// read them at `kSeasonElement`.
const PlayerDepthRecord& Depth(DatabaseStatReportsC c) { return c.entry.block.depth; }
// The same kind of reference for the penalty and blocking counters, which are single values and
// need no element index.
const PlayerLineStats& DatabaseStatReportsLine(DatabaseStatReportsC c) { return c.entry.block.lineStats; }

// Touchdowns the player scored himself; those he threw are left out. With 3 rushing, 2 receiving
// and 1 punt return touchdown the result is 6. The scoring report takes both its touchdown count
// and its points from here, so a new kind of touchdown added to the sum reaches both.
int DatabaseStatReportsAllTouchdowns(const PlayerStatLine& s) {
  return s.rushingTouchdowns + s.receivingTouchdowns + s.interceptionReturnTouchdowns + s.puntReturnTouchdowns +
         s.kickReturnTouchdowns + s.fumbleReturnTouchdowns;
}

// Cells shared by several reports.
constexpr StatColumn kRushAttempts{"  Att", [](DatabaseStatReportsC c) { return CountCell(c.s.rushingAttempts); }};
constexpr StatColumn kRushYards{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.rushingYards); }};
// Yards come first and attempts second, as in the other ratio cells: 120 yards on 30 attempts is
// an average of 4.
constexpr StatColumn kRushAverage{
    "  Avg", [](DatabaseStatReportsC c) { return RatioFromOneCell(c.s.rushingYards, c.s.rushingAttempts); }};
constexpr StatColumn kLongestRun{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestRun); }};
constexpr StatColumn kRushTouchdowns{"   TD", [](DatabaseStatReportsC c) { return CountCell(c.s.rushingTouchdowns); }};
constexpr StatColumn kReceptions{"  Rec", [](DatabaseStatReportsC c) { return CountCell(c.s.receptions); }};
constexpr StatColumn kDrops{" Drop", [](DatabaseStatReportsC c) { return CountCell(c.s.drops); }};
constexpr StatColumn kReceivingYards{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.receivingYards); }};
// Divides by catches, not by passes thrown his way: 300 yards on 20 receptions is 15, however many
// targets there were.
constexpr StatColumn kReceivingAverage{
    "  Avg", [](DatabaseStatReportsC c) { return RatioCell(c.s.receivingYards, c.s.receptions); }};
constexpr StatColumn kLongestReception{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestReception); }};
constexpr StatColumn kReceivingTouchdowns{"   TD",
                                          [](DatabaseStatReportsC c) { return CountCell(c.s.receivingTouchdowns); }};

// The order of the elements is the order of the columns on screen. The array's size is deduced, so
// a column can be added or removed without a count to change, but each element must be a
// `StatColumn` for the deduction to work.
constexpr std::array kDatabaseStatReportsRushing{kRushAttempts, kRushYards, kRushAverage, kLongestRun, kRushTouchdowns};

// Keeps the plain report's columns in their order and slips the two extra ones in ahead of the
// longest run. Shared columns are copied from the constants above, so a change to one of those
// shows in each report that uses it.
constexpr std::array kExpandedRushing{
    kRushAttempts,
    kRushYards,
    kRushAverage,
    StatColumn{"  10+", [](DatabaseStatReportsC c) { return CountCell(c.s.runsOf10Plus); }},
    StatColumn{"   FD", [](DatabaseStatReportsC c) { return CountCell(c.s.rushingFirstDowns); }},
    kLongestRun,
    kRushTouchdowns};

constexpr std::array kDatabaseStatReportsReceiving{
    kReceptions, kDrops, kReceivingYards, kReceivingAverage, kLongestReception, kReceivingTouchdowns};

// The "Att" heading here stands over passes aimed at the receiver, not over rushing attempts as in
// the rushing reports.
constexpr std::array kExpandedReceiving{
    kReceptions,
    kDrops,
    StatColumn{"  Att", [](DatabaseStatReportsC c) { return CountCell(c.s.passTargets); }},
    StatColumn{" RAC", [](DatabaseStatReportsC c) { return CountCell(c.s.yardsAfterCatch); }},
    kReceivingYards,
    kReceivingAverage,
    StatColumn{"  25+", [](DatabaseStatReportsC c) { return CountCell(c.s.receptionsOf25Plus); }},
    StatColumn{"   FD", [](DatabaseStatReportsC c) { return CountCell(c.s.receivingFirstDowns); }},
    kLongestReception,
    kReceivingTouchdowns};

// The first column reuses the rushing cell function under a wider heading, so the two can't differ
// in value. The last column adds the two yardages: 80 rushing and 45 receiving show 125. "Yds",
// "Avg", "Long" and "TD" each occur twice, rushing first, so a heading alone doesn't identify a
// column.
constexpr std::array kDatabaseStatReportsRushingAndReceiving{
    StatColumn{"   Att", kRushAttempts.cell},
    kRushYards,
    kRushAverage,
    kLongestRun,
    kRushTouchdowns,
    kReceptions,
    kDrops,
    kReceivingYards,
    kReceivingAverage,
    kLongestReception,
    kReceivingTouchdowns,
    StatColumn{"   Tot", [](DatabaseStatReportsC c) { return CountCell(c.s.receivingYards + c.s.rushingYards); }}};

constexpr StatColumn kDatabaseStatReportsPassAttempts{
    "  Att", [](DatabaseStatReportsC c) { return CountCell(c.s.passAttempts); }};
constexpr StatColumn kDatabaseStatReportsCompletions{"Comp",
                                                     [](DatabaseStatReportsC c) { return CountCell(c.s.completions); }};
// The part goes first and the whole second: 18 completions in 30 attempts is 60 per cent.
constexpr StatColumn kCompletionPct{
    "   C%", [](DatabaseStatReportsC c) { return PercentFromOneCell(c.s.completions, c.s.passAttempts); }};
constexpr StatColumn kDatabaseStatReportsPassingYards{
    " Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.passingYards); }};
// Measured by completions, not attempts: a passer who never completed one
// has no yards to spread over his attempts.
constexpr StatColumn kYardsPerAttempt{"Yd/A", [](DatabaseStatReportsC c) {
                                        // With 20 completions, 30 attempts and 240 yards the ratio
                                        // is 8. With no completions the fixed text is shown
                                        // whatever the yards say, and the division isn't reached,
                                        // which also covers a player with neither completions nor
                                        // attempts.
                                        return c.s.completions < 1 ? std::string("0.0")
                                                                   : RatioCell(c.s.passingYards, c.s.passAttempts);
                                      }};
// Divides by completions where the column before it divides by attempts: 240 yards on 20
// completions is 12, though the same yards over 30 attempts are 8.
constexpr StatColumn kYardsPerCompletion{
    "Yd/C", [](DatabaseStatReportsC c) { return RatioFromOneCell(c.s.passingYards, c.s.completions); }};
constexpr StatColumn kDatabaseStatReportsInterceptionsThrown{
    "    Int", [](DatabaseStatReportsC c) { return CountCell(c.s.interceptionsThrown); }};
// Measured against attempts, like the completion and touchdown percentages, so the three can be
// compared: 3 interceptions in 150 attempts is 2 per cent.
constexpr StatColumn kInterceptionPct{
    "  Int%", [](DatabaseStatReportsC c) { return PercentFromOneCell(c.s.interceptionsThrown, c.s.passAttempts); }};
constexpr StatColumn kPassingTouchdowns{"   TD",
                                        [](DatabaseStatReportsC c) { return CountCell(c.s.passingTouchdowns); }};
constexpr StatColumn kTouchdownPct{
    " TD%", [](DatabaseStatReportsC c) { return PercentFromOneCell(c.s.passingTouchdowns, c.s.passAttempts); }};
constexpr StatColumn kDatabaseStatReportsTimesSacked{" Sack",
                                                     [](DatabaseStatReportsC c) { return CountCell(c.s.timesSacked); }};
// The rating isn't stored with the statistics; it is computed from the whole line each time the
// cell is made and shown with one decimal.
constexpr StatColumn kRating{" Rate", [](DatabaseStatReportsC c) { return FormatFixed(ComputePasserRating(c.s), 1); }};

constexpr std::array kDatabaseStatReportsPassing{kDatabaseStatReportsPassAttempts,
                                                 kDatabaseStatReportsCompletions,
                                                 kCompletionPct,
                                                 kDatabaseStatReportsPassingYards,
                                                 kYardsPerAttempt,
                                                 kYardsPerCompletion,
                                                 kDatabaseStatReportsInterceptionsThrown,
                                                 kInterceptionPct,
                                                 kPassingTouchdowns,
                                                 kTouchdownPct,
                                                 kDatabaseStatReportsTimesSacked,
                                                 kRating};

// Has the plain passing report's columns in the same order, with longest pass, bad passes and long
// completions put in between yards per completion and interceptions.
constexpr std::array kExpandedPassing{
    kDatabaseStatReportsPassAttempts,
    kDatabaseStatReportsCompletions,
    kCompletionPct,
    kDatabaseStatReportsPassingYards,
    kYardsPerAttempt,
    kYardsPerCompletion,
    StatColumn{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestPass); }},
    StatColumn{"  Bad", [](DatabaseStatReportsC c) { return CountCell(c.s.badPasses); }},
    StatColumn{"   25+", [](DatabaseStatReportsC c) { return CountCell(c.s.completionsOf25Plus); }},
    kDatabaseStatReportsInterceptionsThrown,
    kInterceptionPct,
    kPassingTouchdowns,
    kTouchdownPct,
    kDatabaseStatReportsTimesSacked,
    kRating};

constexpr std::array kDatabaseStatReportsKickReturns{
    StatColumn{"    No", [](DatabaseStatReportsC c) { return CountCell(c.s.kickReturns); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.kickReturnYards); }},
    StatColumn{"   Avg", [](DatabaseStatReportsC c) { return RatioCell(c.s.kickReturnYards, c.s.kickReturns); }},
    StatColumn{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestKickReturn); }},
    StatColumn{"   TD", [](DatabaseStatReportsC c) { return CountCell(c.s.kickReturnTouchdowns); }}};

// Fair catches have a column of their own and don't enter the average, which divides by returns
// alone: 100 yards on 10 returns is 10, even with 5 fair catches besides.
constexpr std::array kDatabaseStatReportsPuntReturns{
    StatColumn{"    No", [](DatabaseStatReportsC c) { return CountCell(c.s.puntReturns); }},
    StatColumn{"    FC", [](DatabaseStatReportsC c) { return CountCell(c.s.fairCatches); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.puntReturnYards); }},
    StatColumn{"  Avg", [](DatabaseStatReportsC c) { return RatioFromOneCell(c.s.puntReturnYards, c.s.puntReturns); }},
    StatColumn{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestPuntReturn); }},
    StatColumn{"   TD", [](DatabaseStatReportsC c) { return CountCell(c.s.puntReturnTouchdowns); }}};

// The first "Yds" is the punter's own distance and the second the yards returned against him. The
// plain average uses only the first; the net average at the end uses both.
constexpr std::array kDatabaseStatReportsPunting{
    StatColumn{"   Pts", [](DatabaseStatReportsC c) { return CountCell(c.s.punts); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.puntingYards); }},
    StatColumn{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestPunt); }},
    StatColumn{"   Avg", [](DatabaseStatReportsC c) { return RatioCell(c.s.puntingYards, c.s.punts); }},
    StatColumn{"    Tb", [](DatabaseStatReportsC c) { return CountCell(c.s.puntTouchbacks); }},
    StatColumn{"    20", [](DatabaseStatReportsC c) { return CountCell(c.s.puntsInside20); }},
    StatColumn{"   Blk", [](DatabaseStatReportsC c) { return CountCell(c.s.puntsBlocked); }},
    StatColumn{"   Ret", [](DatabaseStatReportsC c) { return CountCell(c.s.puntsReturned); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.puntReturnYardsAllowed); }},
    // A touchback costs the punter the 20 yards the ball comes out to.
    StatColumn{"  Net", [](DatabaseStatReportsC c) {
                 // Ten punts for 450 yards, with 60 yards returned and 2 touchbacks, give 450 - 60
                 // - 40 = 350, a net of 35 against a plain average of 45. The result can be
                 // negative: one punt of 30 yards returned for 40 nets -10.
                 return RatioCell(c.s.puntingYards - c.s.puntReturnYardsAllowed - 20 * c.s.puntTouchbacks, c.s.punts);
               }}};

// Points here come from kicks only: 20 field goals and 30 extra points make 3 * 20 + 30 = 90. A
// kicker who also scored a touchdown has it counted in the scoring report, not here.
constexpr std::array kDatabaseStatReportsKicking{
    StatColumn{"   Pts",
               [](DatabaseStatReportsC c) { return CountCell(3 * c.s.fieldGoalsMade + c.s.extraPointsMade); }},
    StatColumn{" FGM", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsMade); }},
    StatColumn{" FGA", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsAttempted); }},
    StatColumn{" FG%", [](DatabaseStatReportsC c) { return PercentCell(c.s.fieldGoalsMade, c.s.fieldGoalsAttempted); }},
    StatColumn{" XPM", [](DatabaseStatReportsC c) { return CountCell(c.s.extraPointsMade); }},
    StatColumn{" XPA", [](DatabaseStatReportsC c) { return CountCell(c.s.extraPointsAttempted); }},
    StatColumn{" XP%",
               [](DatabaseStatReportsC c) { return PercentCell(c.s.extraPointsMade, c.s.extraPointsAttempted); }},
    StatColumn{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestFieldGoal); }},
    StatColumn{"    40", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsMade40Plus); }},
    StatColumn{"Att40", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsAttempted40Plus); }},
    StatColumn{
        " 40%",
        [](DatabaseStatReportsC c) { return PercentCell(c.s.fieldGoalsMade40Plus, c.s.fieldGoalsAttempted40Plus); }},
    StatColumn{"    50", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsMade50Plus); }},
    StatColumn{"Att50", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsAttempted50Plus); }},
    StatColumn{"  50%", [](DatabaseStatReportsC c) {
                 // Both numbers must come from the same distance group. Dividing by all field goal
                 // attempts would lower the figure for a kicker with many short tries.
                 return PercentCell(c.s.fieldGoalsMade50Plus, c.s.fieldGoalsAttempted50Plus);
               }}};

// The touchdown total is followed by its six parts, the same six that
// `DatabaseStatReportsAllTouchdowns` adds, so the columns from "Run" to "F" sum to "TD".
constexpr std::array kDatabaseStatReportsScoring{
    // Safeties stay out of the points here; the search's minimum counts them.
    StatColumn{"   Pts",
               [](DatabaseStatReportsC c) {
                 // Two touchdowns and one two-point conversion make 6 * 2 + 2 = 14. Adding a
                 // safety changes the "Sfty" column but leaves the points at 14.
                 return CountCell(3 * c.s.fieldGoalsMade + c.s.extraPointsMade + 2 * c.s.twoPointConversions +
                                  6 * DatabaseStatReportsAllTouchdowns(c.s));
               }},
    StatColumn{"    FG", [](DatabaseStatReportsC c) { return CountCell(c.s.fieldGoalsMade); }},
    StatColumn{"    XP", [](DatabaseStatReportsC c) { return CountCell(c.s.extraPointsMade); }},
    StatColumn{"   Two", [](DatabaseStatReportsC c) { return CountCell(c.s.twoPointConversions); }},
    StatColumn{"   TD", [](DatabaseStatReportsC c) { return CountCell(DatabaseStatReportsAllTouchdowns(c.s)); }},
    StatColumn{"  Run", [](DatabaseStatReportsC c) { return CountCell(c.s.rushingTouchdowns); }},
    StatColumn{"  Rec", [](DatabaseStatReportsC c) { return CountCell(c.s.receivingTouchdowns); }},
    StatColumn{"   Int", [](DatabaseStatReportsC c) { return CountCell(c.s.interceptionReturnTouchdowns); }},
    StatColumn{" PRet", [](DatabaseStatReportsC c) { return CountCell(c.s.puntReturnTouchdowns); }},
    StatColumn{" KRet", [](DatabaseStatReportsC c) { return CountCell(c.s.kickReturnTouchdowns); }},
    StatColumn{"    F", [](DatabaseStatReportsC c) { return CountCell(c.s.fumbleReturnTouchdowns); }},
    StatColumn{" Sfty", [](DatabaseStatReportsC c) { return CountCell(c.s.safeties); }}};

// Counts passes the player caught as a defender; those he threw as a passer are a separate field,
// shown in the passing reports.
constexpr std::array kDatabaseStatReportsInterceptions{
    StatColumn{"    Int", [](DatabaseStatReportsC c) { return CountCell(c.s.interceptions); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.interceptionReturnYards); }},
    StatColumn{"   Avg",
               [](DatabaseStatReportsC c) { return RatioCell(c.s.interceptionReturnYards, c.s.interceptions); }},
    StatColumn{"Long", [](DatabaseStatReportsC c) { return CountCell(c.s.longestInterceptionReturn); }},
    StatColumn{"   TD", [](DatabaseStatReportsC c) { return CountCell(c.s.interceptionReturnTouchdowns); }}};

// Each cell comes from the statistics line, so this report is filled for either season. The first
// "Yds" belongs to the sacks before it and the second to the stuffs.
constexpr std::array kDatabaseStatReportsDefensiveStatistics{
    StatColumn{"   Tkl", [](DatabaseStatReportsC c) { return CountCell(c.s.tackles); }},
    StatColumn{"    Sk", [](DatabaseStatReportsC c) { return CountCell(c.s.sacks); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.sackYards); }},
    StatColumn{"   Hur", [](DatabaseStatReportsC c) { return CountCell(c.s.hurries); }},
    StatColumn{"  Stf", [](DatabaseStatReportsC c) { return CountCell(c.s.stuffs); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.stuffYards); }},
    StatColumn{"  Def", [](DatabaseStatReportsC c) { return CountCell(c.s.passesDeflected); }},
    StatColumn{"   FF", [](DatabaseStatReportsC c) { return CountCell(c.s.forcedFumbles); }},
    StatColumn{" Frec", [](DatabaseStatReportsC c) { return CountCell(c.s.fumblesRecovered); }}};

// Mixes two sources. Nine columns read the statistics line and are filled for either season; the
// other seven read the depth record and go blank for the real season. The row keeps its sixteen
// cells either way.
constexpr std::array kExpandedDefense{
    StatColumn{"  Ply", [](DatabaseStatReportsC c) { return ReplayCount(c, Depth(c).defensivePlays[kSeasonElement]); }},
    StatColumn{" Tkl", [](DatabaseStatReportsC c) { return CountCell(c.s.tackles); }},
    StatColumn{"  Sk", [](DatabaseStatReportsC c) { return CountCell(c.s.sacks); }},
    StatColumn{"  Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.sackYards); }},
    StatColumn{"   Stf", [](DatabaseStatReportsC c) { return CountCell(c.s.stuffs); }},
    StatColumn{" Yds", [](DatabaseStatReportsC c) { return CountCell(c.s.stuffYards); }},
    StatColumn{"  Def", [](DatabaseStatReportsC c) { return CountCell(c.s.passesDeflected); }},
    StatColumn{"   Hur", [](DatabaseStatReportsC c) { return CountCell(c.s.hurries); }},
    StatColumn{"  FF", [](DatabaseStatReportsC c) { return CountCell(c.s.forcedFumbles); }},
    StatColumn{" Frec", [](DatabaseStatReportsC c) { return CountCell(c.s.fumblesRecovered); }},
    StatColumn{"  MT", [](DatabaseStatReportsC c) { return ReplayCount(c, Depth(c).missedTackles[kSeasonElement]); }},
    StatColumn{" Blz", [](DatabaseStatReportsC c) { return ReplayCount(c, Depth(c).blitzes[kSeasonElement]); }},
    StatColumn{"Blz%",
               [](DatabaseStatReportsC c) {
                 // Tests the season itself because `ReplayCount` takes only a plain number.
                 // Without the test a real-season row would show a replay percentage beside blank
                 // counts. In the replay, 15 blitzes in 60 plays is 25 per cent.
                 return c.replay
                            ? PercentCell(Depth(c).blitzes[kSeasonElement], Depth(c).defensivePlays[kSeasonElement])
                            : std::string();
               }},
    StatColumn{"  Att", [](DatabaseStatReportsC c) { return ReplayCount(c, Depth(c).passesAgainst[kSeasonElement]); }},
    StatColumn{" Cmp",
               [](DatabaseStatReportsC c) { return ReplayCount(c, Depth(c).completionsAllowed[kSeasonElement]); }},
    StatColumn{"  C%", [](DatabaseStatReportsC c) {
                 // Uses the same numbers as the two columns before it, so the three agree: 30
                 // completions allowed on 50 passes against him is 60 per cent.
                 return c.replay ? PercentCell(Depth(c).completionsAllowed[kSeasonElement],
                                               Depth(c).passesAgainst[kSeasonElement])
                                 : std::string();
               }}};

// Both columns are replay counters, so with the real season a player still gets a row, but with
// nothing in this report's cells.
constexpr std::array kDatabaseStatReportsPenalties{
    StatColumn{"  Pen", [](DatabaseStatReportsC c) { return ReplayCount(c, DatabaseStatReportsLine(c).penalties); }},
    StatColumn{"  Yds",
               [](DatabaseStatReportsC c) { return ReplayCount(c, DatabaseStatReportsLine(c).penaltyYards); }}};

// Also made up wholly of replay counters, so these three cells are blank for the real season.
constexpr std::array kBlockingStatistics{
    StatColumn{"Holes", [](DatabaseStatReportsC c) { return ReplayCount(c, DatabaseStatReportsLine(c).bigHoles); }},
    StatColumn{"Sack", [](DatabaseStatReportsC c) { return ReplayCount(c, DatabaseStatReportsLine(c).sacksAllowed); }},
    StatColumn{"  Bad", [](DatabaseStatReportsC c) { return ReplayCount(c, DatabaseStatReportsLine(c).badRuns); }}};

// Takes the column array by reference as a template argument, so each report gets its own row
// filler with the array built in and nothing captured. The array must therefore have static
// storage, as the constants above do; its length may vary.
template <const auto& kColumns>
DatabaseReportLayout Layout(std::string_view code) {
  DatabaseReportLayout layout{
      code, {}, [](std::vector<std::string>& row, DatabaseEntry& entry, int statsKind, const DatabaseReportSources&) {
        // Only kind 2 opens the replay counters; any other value leaves them blank, whatever
        // statistics line `Stats` returns for it. The object holds references and is meant to last
        // for this one row.
        const CellSource source{entry, entry.Stats(statsKind), statsKind == 2};
        // Appends and never clears, so cells already in the row stay in front. Each column adds
        // exactly one cell, blank or not, which keeps cell and heading at the same position.
        for (const StatColumn& column : kColumns) row.push_back(column.cell(source));
      }};
  // Walks the same array as the row filler, so the headings come out in the order of the cells
  // without a second list to keep in step.
  for (const StatColumn& column : kColumns) layout.headers.push_back(column.header);
  return layout;
}

}  // namespace

// The layouts are built on the first call and shared by later ones. C++ runs the initialiser of a
// local static once, even if several threads arrive together.
std::span<const DatabaseReportLayout> DatabaseStatLayouts() {
  // The size is written out, unlike that of the column arrays, so it must be changed with the
  // list; an eighteenth layout wouldn't compile. The order here is the order in which callers see
  // the reports.
  static const std::array<DatabaseReportLayout, 17> kLayouts = {
      Layout<kDatabaseStatReportsRushing>("RUSHING"),
      Layout<kDatabaseStatReportsReceiving>("RECEIVING"),
      Layout<kDatabaseStatReportsPassing>("PASSING"),
      Layout<kDatabaseStatReportsRushingAndReceiving>("RUSHING AND RECEIVING"),
      Layout<kDatabaseStatReportsPuntReturns>("PUNT RETURNS"),
      Layout<kDatabaseStatReportsKickReturns>("KICK RETURNS"),
      Layout<kDatabaseStatReportsPunting>("PUNTING"),
      Layout<kDatabaseStatReportsKicking>("KICKING"),
      Layout<kDatabaseStatReportsInterceptions>("INTERCEPTIONS"),
      Layout<kDatabaseStatReportsScoring>("SCORING"),
      Layout<kDatabaseStatReportsDefensiveStatistics>("DEFENSIVE STATISTICS"),
      Layout<kExpandedRushing>("EXPANDED RUSHING"),
      Layout<kExpandedReceiving>("EXPANDED RECEIVING"),
      Layout<kExpandedPassing>("EXPANDED PASSING"),
      Layout<kExpandedDefense>("EXPANDED DEFENSE"),
      Layout<kBlockingStatistics>("BLOCKING STATISTICS"),
      Layout<kDatabaseStatReportsPenalties>("PENALTIES")};
  // A view, not a copy. It stays valid after the return because the array lives until the program
  // ends.
  return kLayouts;
}

}  // namespace fb
