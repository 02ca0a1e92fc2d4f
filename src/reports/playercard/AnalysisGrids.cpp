/*
 * Turns one player's replay season into three fixed-column text tables: rushing by kind of run,
 * receiving and passing by depth. Each table is built as a list of lines, a heading first, then
 * one row per slot of the player's breakdown tables, then totals. The totals row takes its counts
 * from the season line instead of adding the rows, except for gaining runs. BuildAnalysisGrids
 * makes all three lists and wraps each in a one-column grid whose width follows the page's font.
 */
#include "reports/playercard/AnalysisGrids.h"

#include <cmath>
#include <string_view>

#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// Where the figures of every line begin, past the longest label.
constexpr int kFirstFigureColumn = 12;

constexpr int kRunKindCount = 7;
// Depths 1..6, then third down and the fourth quarter.
constexpr int kPassDepthRowCount = 8;

// Label k - 1 names slot k of the breakdown tables, so the order must follow the slots. Raising
// the row count without adding a label still compiles and leaves that row's label blank.
constexpr std::array<std::string_view, kRunKindCount> kRunKindLabels{"Dive",  "Draw",  "Trap", "Off Tackle",
                                                                     "Sweep", "Pitch", "Misc"};
constexpr std::array<std::string_view, kPassDepthRowCount> kPassDepthLabels{"Screen", "Short", "Medium",   "Long",
                                                                            "Bomb",   "Misc",  "3rd Down", "4th Qtr"};

// The breakdown tables in the order the records keep them.
enum PlayKindByteTable {
  // These values index byteTables directly, so inserting or reordering a name would silently read
  // another table. The integer tables are a separate array, which is why the next enum starts
  // again at 0.
  kTargetsByDepth,
  kReceptionsByDepth,
  kReceivingTouchdownsByDepth,
  kRushesByKind,
  kRushTouchdownsByKind,
  kRushGainsByKind
};
enum PlayKindIntegerTable { kReceivingYardsByDepth, kRushYardsByKind };
// The passing breakdown is kept apart from the other two: these index kindIntegerTables and the
// next enum kindByteTables, both in the player's lineStats.
enum PassDepthIntegerTable { kPassDepthAttempts, kPassDepthCompletions, kPassDepthYards };
enum PassDepthByteTable { kPassDepthTouchdowns, kPassDepthInterceptions, kPassDepthSacks };

constexpr std::string_view kCount = "##0";
constexpr std::string_view kSmallCount = "#0";  // touchdowns and interceptions
constexpr std::string_view kYards = "###0";
constexpr std::string_view kDerived = "##0.0";

// The designed widths of the three columns, in twips at the grid's designed
// font size; the page's font may be larger or smaller.
constexpr std::array<double, 3> kColumnTwips{3600, 3800, 6300};
constexpr double kDesignedFontPoints = 8.25;
// The fixed-pitch face runs a little wider than the designed one.
constexpr double kFixedPitchWidening = 1.12;

// Averages and rates are cut to one decimal, half up, before the format
// shows them; a divisor of 0 gives 0.
double Average(double total, double count) { return count == 0 ? 0.0 : std::floor(total / count * 10.0 + 0.5) / 10.0; }
// Scales by 1000 before rounding to keep one decimal of the percentage: 2 of 3 gives 666.67, plus
// 0.5 floors to 667, shown as 66.7. In Average, 100 yards on 7 runs gives 14.3. Half up means
// toward the larger number, so -5 yards on 4 runs gives -1.2, not -1.3.
double Percent(double part, double whole) { return whole == 0 ? 0.0 : std::floor(part / whole * 1000.0 + 0.5) / 10.0; }

// Slots count from 1, as the row loops do. Slot 0 would wrap to a huge index, and the table must
// have an entry for the last row asked for.
template <class Table>
int AnalysisGridsAt(const Table& table, int slot) {
  return table[static_cast<std::size_t>(slot - 1)];
}

FixedColumnText Labelled(std::string_view label) {
  FixedColumnText line;
  line.Text(label).Tab(kFirstFigureColumn);
  return line;
}

// Filled by position from braces, with receptions before targets although the byte tables keep
// targets first. All members are int, so a swapped pair would compile and show wrong figures.
struct ReceivingFigures {
  int receptions = 0;
  int targets = 0;
  int yards = 0;
  int touchdowns = 0;
};

// The field widths 3, 4, 6, 5, 5 and 4 add up to the 27 characters of the receiving heading, each
// field ending under its own title. Changing a width means changing the heading string too.
std::string ReceivingLine(std::string_view label, const ReceivingFigures& f) {
  FixedColumnText line = Labelled(label);
  line.Field(3, f.receptions, kCount)
      .Field(4, f.targets, kCount)
      .Field(6, Percent(f.receptions, f.targets), kDerived)
      .Field(5, f.yards, kYards)
      .Field(5, Average(f.yards, f.receptions), kDerived)
      .Field(4, f.touchdowns, kSmallCount);
  return line.Buffer();
}

struct PassingFigures {
  int attempts = 0;
  int completions = 0;
  int yards = 0;
  int interceptions = 0;
  int sacks = 0;
  int touchdowns = 0;
  double rating = 0;
};

// Yards are averaged over completions, while the completion, interception and touchdown
// percentages are all taken over attempts. The rating is not worked out here; the caller supplies
// it. The widths add up to the heading's 54 characters.
std::string PassingLine(std::string_view label, const PassingFigures& f) {
  FixedColumnText line = Labelled(label);
  line.Field(3, f.attempts, kCount)
      .Field(4, f.completions, kCount)
      .Field(6, Percent(f.completions, f.attempts), kDerived)
      .Field(5, f.yards, kYards)
      .Field(5, Average(f.yards, f.completions), kDerived)
      .Field(4, f.interceptions, kSmallCount)
      .Field(6, Percent(f.interceptions, f.attempts), kDerived)
      .Field(5, f.sacks, kCount)
      .Field(4, f.touchdowns, kSmallCount)
      .Field(6, Percent(f.touchdowns, f.attempts), kDerived)
      .Field(6, f.rating, kDerived);
  return line.Buffer();
}

// The title is padded like a row label, so the headings start in the same column as the figures
// below them.
std::string Header(std::string_view title, std::string_view headings) {
  FixedColumnText line = Labelled(title);
  line.Text(headings);
  return line.Buffer();
}

// The first line becomes the column's heading and the rest become rows, so lines must not be
// empty. rowSlots gets one entry per row to stay in step with rows.
TextGrid OneColumnGrid(const std::vector<std::string>& lines, double widthTwips, const PlayerCardContext& context) {
  TextGrid grid;
  grid.columns.push_back({lines.front(), static_cast<int>(NearestWhole(widthTwips))});
  for (std::size_t k = 1; k < lines.size(); ++k) {
    grid.rows.push_back({lines[k]});
    grid.rowSlots.push_back(0);
  }
  grid.fixedForeColor = context.fixedForeColor;
  grid.fixedBackColor = context.fixedBackColor;
  return grid;
}

}  // namespace

std::vector<std::string> RushingAnalysisLines(const PlayerBlock& player) {
  const PlayerPlayKindStats& kinds = player.playKindStats;
  const PlayerStatLine& season = player.replaySeason;
  std::vector<std::string> lines{Header("Rushing", "Att Yards  Ave  Gain%  TD")};
  // Gaining runs are added up over the seven kinds for the totals row, then divided by the
  // season's attempts: 60 gains in 120 attempts show as 50.0.
  int gains = 0;
  for (int kind = 1; kind <= kRunKindCount; ++kind) {
    const int runs = AnalysisGridsAt(kinds.byteTables[kRushesByKind], kind);
    const int yards = AnalysisGridsAt(kinds.integerTables[kRushYardsByKind], kind);
    const int gaining = AnalysisGridsAt(kinds.byteTables[kRushGainsByKind], kind);
    gains += gaining;
    FixedColumnText line = Labelled(kRunKindLabels[static_cast<std::size_t>(kind - 1)]);
    line.Field(3, runs, kCount)
        .Field(5, yards, kYards)
        .Field(6, Average(yards, runs), kDerived)
        .Field(7, Percent(gaining, runs), kDerived)
        .Field(4, AnalysisGridsAt(kinds.byteTables[kRushTouchdownsByKind], kind), kSmallCount);
    lines.push_back(line.Buffer());
  }
  FixedColumnText totals = Labelled("Totals");
  totals.Field(3, season.rushingAttempts, kCount)
      .Field(5, season.rushingYards, kYards)
      .Field(6, Average(season.rushingYards, season.rushingAttempts), kDerived)
      .Field(7, Percent(gains, season.rushingAttempts), kDerived)
      .Field(4, season.rushingTouchdowns, kSmallCount);
  lines.push_back(totals.Buffer());
  return lines;
}

std::vector<std::string> ReceivingAnalysisLines(const PlayerBlock& player) {
  const PlayerPlayKindStats& kinds = player.playKindStats;
  const PlayerStatLine& season = player.replaySeason;
  std::vector<std::string> lines{Header("Receiving", "Rec Att    C%  Yds  Ave  TD")};
  for (int depth = 1; depth <= kPassDepthRowCount; ++depth) {
    lines.push_back(ReceivingLine(kPassDepthLabels[static_cast<std::size_t>(depth - 1)],
                                  {AnalysisGridsAt(kinds.byteTables[kReceptionsByDepth], depth),
                                   AnalysisGridsAt(kinds.byteTables[kTargetsByDepth], depth),
                                   AnalysisGridsAt(kinds.integerTables[kReceivingYardsByDepth], depth),
                                   AnalysisGridsAt(kinds.byteTables[kReceivingTouchdownsByDepth], depth)}));
  }
  // The last two rows are situations, not further depths, so the totals are read from the season
  // line and need not equal the sum of the rows.
  lines.push_back(ReceivingLine(
      "Totals", {season.receptions, season.passTargets, season.receivingYards, season.receivingTouchdowns}));
  return lines;
}

std::vector<std::string> PassingAnalysisLines(const PlayerBlock& player) {
  const PlayerLineStats& depths = player.lineStats;
  const PlayerStatLine& season = player.replaySeason;
  std::vector<std::string> lines{Header("Passing", "Att Cmp    C%  Yds  Ave  In    I%   Sk  TD   TD%  Rate")};
  for (int depth = 1; depth <= kPassDepthRowCount; ++depth) {
    PassingFigures f;
    f.attempts = AnalysisGridsAt(depths.kindIntegerTables[kPassDepthAttempts], depth);
    f.completions = AnalysisGridsAt(depths.kindIntegerTables[kPassDepthCompletions], depth);
    f.yards = AnalysisGridsAt(depths.kindIntegerTables[kPassDepthYards], depth);
    f.interceptions = AnalysisGridsAt(depths.kindByteTables[kPassDepthInterceptions], depth);
    f.sacks = AnalysisGridsAt(depths.kindByteTables[kPassDepthSacks], depth);
    f.touchdowns = AnalysisGridsAt(depths.kindByteTables[kPassDepthTouchdowns], depth);
    // Touchdowns come before interceptions in this call, the reverse of their order in
    // PassingFigures.
    f.rating = ComputePasserRating(f.attempts, f.completions, f.yards, f.touchdowns, f.interceptions);
    lines.push_back(PassingLine(kPassDepthLabels[static_cast<std::size_t>(depth - 1)], f));
  }
  lines.push_back(
      PassingLine("Totals", {season.passAttempts, season.completions, season.passingYards, season.interceptionsThrown,
                             season.timesSacked, season.passingTouchdowns, ComputePasserRating(season)}));
  return lines;
}

std::array<TextGrid, static_cast<std::size_t>(AnalysisTable::Count)> BuildAnalysisGrids(
    const PlayerCardContext& context, double fontPoints) {
  std::array<TextGrid, static_cast<std::size_t>(AnalysisTable::Count)> grids;
  // Any other side yields empty grids, and the check comes before the player is looked up.
  if (context.sideNumber != 1 && context.sideNumber != 2) return grids;
  const PlayerBlock& player = context.Player();
  // At the designed 8.25 points the scale is just the widening, so the rushing column is 3600 *
  // 1.12 = 4032 twips; at 16.5 points it doubles to 8064.
  const double scale = fontPoints / kDesignedFontPoints * kFixedPitchWidening;
  const std::array<std::vector<std::string>, 3> tables{RushingAnalysisLines(player), ReceivingAnalysisLines(player),
                                                       PassingAnalysisLines(player)};
  // The table number t picks the lines, the width and the grid together, so tables, kColumnTwips
  // and AnalysisTable must share one order, and AnalysisTable::Count must not exceed three.
  for (std::size_t t = 0; t < grids.size(); ++t) grids[t] = OneColumnGrid(tables[t], kColumnTwips[t] * scale, context);
  return grids;
}

}  // namespace fb
