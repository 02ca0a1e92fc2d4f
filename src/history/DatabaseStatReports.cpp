// The seventeen statistics reports: each column a header and the cell it
// shows, so that a report's headings and its cells cannot drift apart.

#include <array>

#include "history/DatabaseReportLayouts.h"
#include "platform/NumberFormat.h"
#include "store/PasserRating.h"

namespace fb {
namespace {

struct CellSource {
  const DatabaseEntry& entry;
  const PlayerStatLine& s;  // the statistics set shown
  // The line, blocking and defensive counters exist for the replay season
  // only; with the real season their cells stay blank.
  bool replay;
};

struct StatColumn {
  std::string_view header;
  std::string (*cell)(const CellSource&);
};

using C = const CellSource&;

std::string ReplayCount(C c, int n) { return c.replay ? CountCell(n) : std::string(); }

const PlayerDepthRecord& Depth(C c) { return c.entry.block.depth; }
const PlayerLineStats& Line(C c) { return c.entry.block.lineStats; }

int AllTouchdowns(const PlayerStatLine& s) {
  return s.rushingTouchdowns + s.receivingTouchdowns + s.interceptionReturnTouchdowns + s.puntReturnTouchdowns +
         s.kickReturnTouchdowns + s.fumbleReturnTouchdowns;
}

// Cells shared by several reports.
constexpr StatColumn kRushAttempts{"  Att", [](C c) { return CountCell(c.s.rushingAttempts); }};
constexpr StatColumn kRushYards{"  Yds", [](C c) { return CountCell(c.s.rushingYards); }};
constexpr StatColumn kRushAverage{"  Avg", [](C c) { return RatioFromOneCell(c.s.rushingYards, c.s.rushingAttempts); }};
constexpr StatColumn kLongestRun{"Long", [](C c) { return CountCell(c.s.longestRun); }};
constexpr StatColumn kRushTouchdowns{"   TD", [](C c) { return CountCell(c.s.rushingTouchdowns); }};
constexpr StatColumn kReceptions{"  Rec", [](C c) { return CountCell(c.s.receptions); }};
constexpr StatColumn kDrops{" Drop", [](C c) { return CountCell(c.s.drops); }};
constexpr StatColumn kReceivingYards{"  Yds", [](C c) { return CountCell(c.s.receivingYards); }};
constexpr StatColumn kReceivingAverage{"  Avg", [](C c) { return RatioCell(c.s.receivingYards, c.s.receptions); }};
constexpr StatColumn kLongestReception{"Long", [](C c) { return CountCell(c.s.longestReception); }};
constexpr StatColumn kReceivingTouchdowns{"   TD", [](C c) { return CountCell(c.s.receivingTouchdowns); }};

constexpr std::array kRushing{kRushAttempts, kRushYards, kRushAverage, kLongestRun, kRushTouchdowns};

constexpr std::array kExpandedRushing{kRushAttempts,
                                      kRushYards,
                                      kRushAverage,
                                      StatColumn{"  10+", [](C c) { return CountCell(c.s.runsOf10Plus); }},
                                      StatColumn{"   FD", [](C c) { return CountCell(c.s.rushingFirstDowns); }},
                                      kLongestRun,
                                      kRushTouchdowns};

constexpr std::array kReceiving{kReceptions,         kDrops, kReceivingYards, kReceivingAverage, kLongestReception,
                                kReceivingTouchdowns};

constexpr std::array kExpandedReceiving{kReceptions,
                                        kDrops,
                                        StatColumn{"  Att", [](C c) { return CountCell(c.s.passTargets); }},
                                        StatColumn{" RAC", [](C c) { return CountCell(c.s.yardsAfterCatch); }},
                                        kReceivingYards,
                                        kReceivingAverage,
                                        StatColumn{"  25+", [](C c) { return CountCell(c.s.receptionsOf25Plus); }},
                                        StatColumn{"   FD", [](C c) { return CountCell(c.s.receivingFirstDowns); }},
                                        kLongestReception,
                                        kReceivingTouchdowns};

constexpr std::array kRushingAndReceiving{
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
    StatColumn{"   Tot", [](C c) { return CountCell(c.s.receivingYards + c.s.rushingYards); }}};

constexpr StatColumn kPassAttempts{"  Att", [](C c) { return CountCell(c.s.passAttempts); }};
constexpr StatColumn kCompletions{"Comp", [](C c) { return CountCell(c.s.completions); }};
constexpr StatColumn kCompletionPct{"   C%", [](C c) { return PercentFromOneCell(c.s.completions, c.s.passAttempts); }};
constexpr StatColumn kPassingYards{" Yds", [](C c) { return CountCell(c.s.passingYards); }};
// Measured by completions, not attempts: a passer who never completed one
// has no yards to spread over his attempts.
constexpr StatColumn kYardsPerAttempt{
    "Yd/A",
    [](C c) { return c.s.completions < 1 ? std::string("0.0") : RatioCell(c.s.passingYards, c.s.passAttempts); }};
constexpr StatColumn kYardsPerCompletion{"Yd/C",
                                         [](C c) { return RatioFromOneCell(c.s.passingYards, c.s.completions); }};
constexpr StatColumn kInterceptionsThrown{"    Int", [](C c) { return CountCell(c.s.interceptionsThrown); }};
constexpr StatColumn kInterceptionPct{
    "  Int%", [](C c) { return PercentFromOneCell(c.s.interceptionsThrown, c.s.passAttempts); }};
constexpr StatColumn kPassingTouchdowns{"   TD", [](C c) { return CountCell(c.s.passingTouchdowns); }};
constexpr StatColumn kTouchdownPct{" TD%",
                                   [](C c) { return PercentFromOneCell(c.s.passingTouchdowns, c.s.passAttempts); }};
constexpr StatColumn kTimesSacked{" Sack", [](C c) { return CountCell(c.s.timesSacked); }};
constexpr StatColumn kRating{" Rate", [](C c) { return FormatFixed(ComputePasserRating(c.s), 1); }};

constexpr std::array kPassing{kPassAttempts,      kCompletions,        kCompletionPct,       kPassingYards,
                              kYardsPerAttempt,   kYardsPerCompletion, kInterceptionsThrown, kInterceptionPct,
                              kPassingTouchdowns, kTouchdownPct,       kTimesSacked,         kRating};

constexpr std::array kExpandedPassing{kPassAttempts,
                                      kCompletions,
                                      kCompletionPct,
                                      kPassingYards,
                                      kYardsPerAttempt,
                                      kYardsPerCompletion,
                                      StatColumn{"Long", [](C c) { return CountCell(c.s.longestPass); }},
                                      StatColumn{"  Bad", [](C c) { return CountCell(c.s.badPasses); }},
                                      StatColumn{"   25+", [](C c) { return CountCell(c.s.completionsOf25Plus); }},
                                      kInterceptionsThrown,
                                      kInterceptionPct,
                                      kPassingTouchdowns,
                                      kTouchdownPct,
                                      kTimesSacked,
                                      kRating};

constexpr std::array kKickReturns{
    StatColumn{"    No", [](C c) { return CountCell(c.s.kickReturns); }},
    StatColumn{"  Yds", [](C c) { return CountCell(c.s.kickReturnYards); }},
    StatColumn{"   Avg", [](C c) { return RatioCell(c.s.kickReturnYards, c.s.kickReturns); }},
    StatColumn{"Long", [](C c) { return CountCell(c.s.longestKickReturn); }},
    StatColumn{"   TD", [](C c) { return CountCell(c.s.kickReturnTouchdowns); }}};

constexpr std::array kPuntReturns{
    StatColumn{"    No", [](C c) { return CountCell(c.s.puntReturns); }},
    StatColumn{"    FC", [](C c) { return CountCell(c.s.fairCatches); }},
    StatColumn{"  Yds", [](C c) { return CountCell(c.s.puntReturnYards); }},
    StatColumn{"  Avg", [](C c) { return RatioFromOneCell(c.s.puntReturnYards, c.s.puntReturns); }},
    StatColumn{"Long", [](C c) { return CountCell(c.s.longestPuntReturn); }},
    StatColumn{"   TD", [](C c) { return CountCell(c.s.puntReturnTouchdowns); }}};

constexpr std::array kPunting{
    StatColumn{"   Pts", [](C c) { return CountCell(c.s.punts); }},
    StatColumn{"  Yds", [](C c) { return CountCell(c.s.puntingYards); }},
    StatColumn{"Long", [](C c) { return CountCell(c.s.longestPunt); }},
    StatColumn{"   Avg", [](C c) { return RatioCell(c.s.puntingYards, c.s.punts); }},
    StatColumn{"    Tb", [](C c) { return CountCell(c.s.puntTouchbacks); }},
    StatColumn{"    20", [](C c) { return CountCell(c.s.puntsInside20); }},
    StatColumn{"   Blk", [](C c) { return CountCell(c.s.puntsBlocked); }},
    StatColumn{"   Ret", [](C c) { return CountCell(c.s.puntsReturned); }},
    StatColumn{"  Yds", [](C c) { return CountCell(c.s.puntReturnYardsAllowed); }},
    // A touchback costs the punter the 20 yards the ball comes out to.
    StatColumn{"  Net", [](C c) {
                 return RatioCell(c.s.puntingYards - c.s.puntReturnYardsAllowed - 20 * c.s.puntTouchbacks, c.s.punts);
               }}};

constexpr std::array kKicking{
    StatColumn{"   Pts", [](C c) { return CountCell(3 * c.s.fieldGoalsMade + c.s.extraPointsMade); }},
    StatColumn{" FGM", [](C c) { return CountCell(c.s.fieldGoalsMade); }},
    StatColumn{" FGA", [](C c) { return CountCell(c.s.fieldGoalsAttempted); }},
    StatColumn{" FG%", [](C c) { return PercentCell(c.s.fieldGoalsMade, c.s.fieldGoalsAttempted); }},
    StatColumn{" XPM", [](C c) { return CountCell(c.s.extraPointsMade); }},
    StatColumn{" XPA", [](C c) { return CountCell(c.s.extraPointsAttempted); }},
    StatColumn{" XP%", [](C c) { return PercentCell(c.s.extraPointsMade, c.s.extraPointsAttempted); }},
    StatColumn{"Long", [](C c) { return CountCell(c.s.longestFieldGoal); }},
    StatColumn{"    40", [](C c) { return CountCell(c.s.fieldGoalsMade40Plus); }},
    StatColumn{"Att40", [](C c) { return CountCell(c.s.fieldGoalsAttempted40Plus); }},
    StatColumn{" 40%", [](C c) { return PercentCell(c.s.fieldGoalsMade40Plus, c.s.fieldGoalsAttempted40Plus); }},
    StatColumn{"    50", [](C c) { return CountCell(c.s.fieldGoalsMade50Plus); }},
    StatColumn{"Att50", [](C c) { return CountCell(c.s.fieldGoalsAttempted50Plus); }},
    StatColumn{"  50%", [](C c) { return PercentCell(c.s.fieldGoalsMade50Plus, c.s.fieldGoalsAttempted50Plus); }}};

constexpr std::array kScoring{// Safeties stay out of the points here; the search's minimum counts them.
                              StatColumn{"   Pts",
                                         [](C c) {
                                           return CountCell(3 * c.s.fieldGoalsMade + c.s.extraPointsMade +
                                                            2 * c.s.twoPointConversions + 6 * AllTouchdowns(c.s));
                                         }},
                              StatColumn{"    FG", [](C c) { return CountCell(c.s.fieldGoalsMade); }},
                              StatColumn{"    XP", [](C c) { return CountCell(c.s.extraPointsMade); }},
                              StatColumn{"   Two", [](C c) { return CountCell(c.s.twoPointConversions); }},
                              StatColumn{"   TD", [](C c) { return CountCell(AllTouchdowns(c.s)); }},
                              StatColumn{"  Run", [](C c) { return CountCell(c.s.rushingTouchdowns); }},
                              StatColumn{"  Rec", [](C c) { return CountCell(c.s.receivingTouchdowns); }},
                              StatColumn{"   Int", [](C c) { return CountCell(c.s.interceptionReturnTouchdowns); }},
                              StatColumn{" PRet", [](C c) { return CountCell(c.s.puntReturnTouchdowns); }},
                              StatColumn{" KRet", [](C c) { return CountCell(c.s.kickReturnTouchdowns); }},
                              StatColumn{"    F", [](C c) { return CountCell(c.s.fumbleReturnTouchdowns); }},
                              StatColumn{" Sfty", [](C c) { return CountCell(c.s.safeties); }}};

constexpr std::array kInterceptions{
    StatColumn{"    Int", [](C c) { return CountCell(c.s.interceptions); }},
    StatColumn{"  Yds", [](C c) { return CountCell(c.s.interceptionReturnYards); }},
    StatColumn{"   Avg", [](C c) { return RatioCell(c.s.interceptionReturnYards, c.s.interceptions); }},
    StatColumn{"Long", [](C c) { return CountCell(c.s.longestInterceptionReturn); }},
    StatColumn{"   TD", [](C c) { return CountCell(c.s.interceptionReturnTouchdowns); }}};

constexpr std::array kDefensiveStatistics{StatColumn{"   Tkl", [](C c) { return CountCell(c.s.tackles); }},
                                          StatColumn{"    Sk", [](C c) { return CountCell(c.s.sacks); }},
                                          StatColumn{"  Yds", [](C c) { return CountCell(c.s.sackYards); }},
                                          StatColumn{"   Hur", [](C c) { return CountCell(c.s.hurries); }},
                                          StatColumn{"  Stf", [](C c) { return CountCell(c.s.stuffs); }},
                                          StatColumn{"  Yds", [](C c) { return CountCell(c.s.stuffYards); }},
                                          StatColumn{"  Def", [](C c) { return CountCell(c.s.passesDeflected); }},
                                          StatColumn{"   FF", [](C c) { return CountCell(c.s.forcedFumbles); }},
                                          StatColumn{" Frec", [](C c) { return CountCell(c.s.fumblesRecovered); }}};

constexpr std::array kExpandedDefense{
    StatColumn{"  Ply", [](C c) { return ReplayCount(c, Depth(c).defensivePlays[kSeasonElement]); }},
    StatColumn{" Tkl", [](C c) { return CountCell(c.s.tackles); }},
    StatColumn{"  Sk", [](C c) { return CountCell(c.s.sacks); }},
    StatColumn{"  Yds", [](C c) { return CountCell(c.s.sackYards); }},
    StatColumn{"   Stf", [](C c) { return CountCell(c.s.stuffs); }},
    StatColumn{" Yds", [](C c) { return CountCell(c.s.stuffYards); }},
    StatColumn{"  Def", [](C c) { return CountCell(c.s.passesDeflected); }},
    StatColumn{"   Hur", [](C c) { return CountCell(c.s.hurries); }},
    StatColumn{"  FF", [](C c) { return CountCell(c.s.forcedFumbles); }},
    StatColumn{" Frec", [](C c) { return CountCell(c.s.fumblesRecovered); }},
    StatColumn{"  MT", [](C c) { return ReplayCount(c, Depth(c).missedTackles[kSeasonElement]); }},
    StatColumn{" Blz", [](C c) { return ReplayCount(c, Depth(c).blitzes[kSeasonElement]); }},
    StatColumn{"Blz%",
               [](C c) {
                 return c.replay
                            ? PercentCell(Depth(c).blitzes[kSeasonElement], Depth(c).defensivePlays[kSeasonElement])
                            : std::string();
               }},
    StatColumn{"  Att", [](C c) { return ReplayCount(c, Depth(c).passesAgainst[kSeasonElement]); }},
    StatColumn{" Cmp", [](C c) { return ReplayCount(c, Depth(c).completionsAllowed[kSeasonElement]); }},
    StatColumn{"  C%", [](C c) {
                 return c.replay ? PercentCell(Depth(c).completionsAllowed[kSeasonElement],
                                               Depth(c).passesAgainst[kSeasonElement])
                                 : std::string();
               }}};

constexpr std::array kPenalties{StatColumn{"  Pen", [](C c) { return ReplayCount(c, Line(c).penalties); }},
                                StatColumn{"  Yds", [](C c) { return ReplayCount(c, Line(c).penaltyYards); }}};

constexpr std::array kBlockingStatistics{StatColumn{"Holes", [](C c) { return ReplayCount(c, Line(c).bigHoles); }},
                                         StatColumn{"Sack", [](C c) { return ReplayCount(c, Line(c).sacksAllowed); }},
                                         StatColumn{"  Bad", [](C c) { return ReplayCount(c, Line(c).badRuns); }}};

template <const auto& kColumns>
DatabaseReportLayout Layout(std::string_view code) {
  DatabaseReportLayout layout{
      code, {}, [](std::vector<std::string>& row, DatabaseEntry& entry, int statsKind, const DatabaseReportSources&) {
        const CellSource source{entry, entry.Stats(statsKind), statsKind == 2};
        for (const StatColumn& column : kColumns) row.push_back(column.cell(source));
      }};
  for (const StatColumn& column : kColumns) layout.headers.push_back(column.header);
  return layout;
}

}  // namespace

std::span<const DatabaseReportLayout> DatabaseStatLayouts() {
  static const std::array<DatabaseReportLayout, 17> kLayouts = {Layout<kRushing>("RUSHING"),
                                                                Layout<kReceiving>("RECEIVING"),
                                                                Layout<kPassing>("PASSING"),
                                                                Layout<kRushingAndReceiving>("RUSHING AND RECEIVING"),
                                                                Layout<kPuntReturns>("PUNT RETURNS"),
                                                                Layout<kKickReturns>("KICK RETURNS"),
                                                                Layout<kPunting>("PUNTING"),
                                                                Layout<kKicking>("KICKING"),
                                                                Layout<kInterceptions>("INTERCEPTIONS"),
                                                                Layout<kScoring>("SCORING"),
                                                                Layout<kDefensiveStatistics>("DEFENSIVE STATISTICS"),
                                                                Layout<kExpandedRushing>("EXPANDED RUSHING"),
                                                                Layout<kExpandedReceiving>("EXPANDED RECEIVING"),
                                                                Layout<kExpandedPassing>("EXPANDED PASSING"),
                                                                Layout<kExpandedDefense>("EXPANDED DEFENSE"),
                                                                Layout<kBlockingStatistics>("BLOCKING STATISTICS"),
                                                                Layout<kPenalties>("PENALTIES")};
  return kLayouts;
}

}  // namespace fb
