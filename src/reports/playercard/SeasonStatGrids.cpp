/*
 * Builds the player card's statistics grids and works out where they stand. ShapeOf gives each
 * grid its size, headings and labels, PrepareStatGrid turns that shape into an empty grid with
 * measured column widths, and the Fill functions write a player's figures into its rows.
 * BuildStatGrids prepares the whole array first, then hands the Fill functions one row per
 * statistics set. They address cells by fixed column number, so their indices and the heading
 * lists in ShapeOf must change together. PlaceStatGrids needs only the finished sizes and derives
 * most positions from grids placed just before.
 */
#include "reports/playercard/SeasonStatGrids.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "reports/playercard/LinePlayGrids.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

using Headings = std::initializer_list<std::string_view>;
using Texts = std::vector<std::string_view>;

// Row labels of the per-set grids, rows 1 to 3.
constexpr std::array<std::string_view, 3> kSetLabels = {"Real", "Replay", "Today"};

// Column 0 holds the title and the row labels, so a full heading list has one entry fewer than
// `columns`: the rushing grid has 8 columns and 7 headings, and heading n lands in column n.
struct GridShape {
  std::string_view title;
  int columns = 0;
  int rows = 0;  // the heading row included
  Texts headings;
  Texts rowLabels;  // from row 1, or row 0 in the line-play grid
  // When true, rows 1 to 3 take their labels from kSetLabels; such shapes leave `rowLabels` empty
  // and have 4 rows.
  bool setRows = false;
};

// PrepareStatGrid relies on the shape having at least a column 0, so `index` must be one of the
// cases listed; the empty default shape cannot be laid out. Adding a heading means raising the
// column count with it, since headings are written through the bounds-checked Cell.
GridShape ShapeOf(int index) {
  switch (index) {
    case kRushingStatGrid:
      return {"Rushing", 8, 4, {"   Att", " Yds", "  Avg", "10+", "  FD", " Lg", " TD"}, {}, true};
    case kReceivingStatGrid:
      return {"Receiving", 11,  4, {" No", " Dp", "   Att", " Rac", " Yds", "  Avg", "25+", "  FD", " Lg", " TD"},
              {},          true};
    case kPassingStatGrid:
      return {"Passing",
              15,
              4,
              {"   Att", "Cmp", " C%", " Yds", " Avg", " Lg", " Bad", "25+", "  In", "   I%", " TD", "TD%", "  Sk",
               " Rate"},
              {},
              true};
    case kKickReturnStatGrid:
      return {"Kick Ret", 6, 4, {" No", " Yds", "  Avg", " Lg", " TD"}, {}, true};
    case kPuntReturnStatGrid:
      return {"Punt Ret", 7, 4, {" No", " FC", " Yds", "  Avg", " Lg", " TD"}, {}, true};
    case kPuntingStatGrid:
      return {"Punting", 11, 4, {" No", " Yds", " Lg", " TB", " BK", " 20", " Ret", " Yds", " Net", "Gross"}, {}, true};
    // The empty heading makes column 13 a narrow gap between the scoring figures (1 to 12) and the
    // kickoff figures (14 to 17). It still takes a column number, which FillKicking skips.
    case kKickingStatGrid:
      return {"Kicking",
              18,
              4,
              {"XPM", " XPA", " XP%", "FGM", "FGA", " FG%", "Avg/A", "Avg/G", " 40+", " 50+", " Lg", "  Pts", "", " KO",
               " TB", "Start", " Ret"},
              {},
              true};
    // Columns 10 and 14 are gaps with empty headings. They split the row into tackling and
    // blitzing (1 to 9), passes against (11 to 13) and interceptions (15 to 19).
    case kDefenseStatGrid:
      return {"Defense",
              20,
              4,
              {"  Tkl", "  Sk", " Hur", "   Stf", " Defl", "  FF", "Miss", "Blitz", "Bz%", "", "  Att", "  Cmp", " C%",
               "", "   Int", " Yds", " Avg", " Lg", " TD"},
              {},
              true};
    case kFumbleStatGrid:
      return {"Fumbles", 4, 4, {"   F", "Rec", " TD"}, {}, true};
    case kLinePlayStatGrid:
      return {"",
              2,
              8,
              {},
              {"Penalties", "Big Holes", "Sacks Allowed", "Bad Runs", "Blocked Kicks", "Safeties", "Two Pts", "MVP"},
              false};
    case kGamesStatGrid:
      return {"Games", 2, 4, {"   G"}, {}, true};
    // The headings are left out here because PrepareStatGrid writes them itself for this grid.
    case kPlayingTimeStatGrid:
      return {"Playing Time", 3, 5, {}, {"Offense", "Starts", "Defense", "Starts"}, false};
    case kUsageStatGrid:
      return {"Usage",
              3,
              9,
              {"  Real", "    Rep"},
              {"Rushing", "Receiving", "Passing", "Kick Ret", "Punt Ret", "Punting", "Field Goals", "Games Missed"},
              false};
    case kGameHighsStatGrid:
      return {"Game Highs", 2, 6, {}, {"Rushing", "Catches", "Receiving", "Passing", "Tackles"}, false};
    default:
      return {};
  }
}

// Narrow figures get narrow columns; the choice goes by the heading as read,
// so the wide tab's extra blank changes nothing.
double WidthFactor(std::string_view heading) {
  // Trimming and upper-casing come first because the lists below are matched whole: "  Sk" becomes
  // "SK" and gets 0.9. A heading found in none of them keeps the full width, factor 1.
  std::string key(TrimBlanks(heading));
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto is = [&key](Headings texts) { return std::find(texts.begin(), texts.end(), key) != texts.end(); };
  // This gives the gap columns half width. It also halves the figure column of the game highs
  // grid, which has no heading: its 5 units become 2.5.
  if (key.empty()) return 0.5;
  if (is({"TD", "LG", "25+", "10+", "DP", "IN", "FC", "F", "TB", "20", "BK", "G", "FF"})) return 0.8;
  if (is({"NO", "STUF", "HUR"})) return 0.85;
  if (is({"FD", "SK", "TKL", "INT", "DEFL"})) return 0.9;
  if (key == "TD%") return 1.02;
  if (key == "RATE") return 1.1;
  if (is({"XP%", "FG%"})) return 1.15;
  if (is({"AVG/G", "AVG/A", "GROSS", "TOT"})) return 1.25;
  return 1;
}

// Rounds to the nearest whole twip, halves away from zero, so 577.5 becomes 578.
int Twips(double value) { return static_cast<int>(std::lround(value)); }

// A quotient of counts; a divisor of nothing gives 0.
double Per(double numerator, double divisor) { return divisor > 0 ? numerator / divisor : 0; }

std::string SeasonStatGridsCount(int value) { return std::to_string(value); }
std::string SeasonStatGridsOneDecimal(double value) { return FormatFixed(value, 1); }

// The blitz share is written without a whole digit when it has none: ".0",
// ".5".
std::string OneDecimalNoLeadingZero(double value) {
  // The zero is cut after rounding, so the test sees the final text: 0.5 gives ".5", while 10.0
  // starts with "1" and stays "10.0". A negative share keeps its sign, "-0.5" becoming "-.5".
  std::string text = FormatFixed(value, 1);
  if (text.starts_with("0.")) text.erase(0, 1);
  if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

// The depth record's counters keep the replay season and the current game;
// the real season has none.
std::size_t CounterElement(StatsKindCode set) {
  // The real season would fall through to the replay season's element, so callers must rule out
  // RealSeason before they read a counter with this result.
  return set == StatsKindCode::CurrentGame ? kGameElement : kSeasonElement;
}

void FillRushing(std::vector<std::string>& row, const PlayerStatLine& s) {
  // Returning early leaves the cells as PrepareStatGrid made them, blank rather than 0. Yards
  // without an attempt still open the row, and Per then gives an average of 0.0.
  if (s.rushingAttempts <= 0 && s.rushingYards <= 0) return;
  row[1] = SeasonStatGridsCount(s.rushingAttempts);
  row[2] = SeasonStatGridsCount(s.rushingYards);
  row[3] = SeasonStatGridsOneDecimal(Per(s.rushingYards, s.rushingAttempts));
  row[4] = SeasonStatGridsCount(s.runsOf10Plus);
  row[5] = SeasonStatGridsCount(s.rushingFirstDowns);
  row[6] = SeasonStatGridsCount(s.longestRun);
  row[7] = SeasonStatGridsCount(s.rushingTouchdowns);
}

void FillReceiving(std::vector<std::string>& row, const PlayerStatLine& s) {
  // Targets alone do not open the row, but a drop does: two drops and no catch show 0 catches, 2
  // drops and an average of 0.0.
  if (s.receptions == 0 && s.drops == 0 && s.receivingYards == 0) return;
  row[1] = SeasonStatGridsCount(s.receptions);
  row[2] = SeasonStatGridsCount(s.drops);
  row[3] = SeasonStatGridsCount(s.passTargets);
  row[4] = SeasonStatGridsCount(s.yardsAfterCatch);
  row[5] = SeasonStatGridsCount(s.receivingYards);
  row[6] = SeasonStatGridsOneDecimal(Per(s.receivingYards, s.receptions));
  row[7] = SeasonStatGridsCount(s.receptionsOf25Plus);
  row[8] = SeasonStatGridsCount(s.receivingFirstDowns);
  row[9] = SeasonStatGridsCount(s.longestReception);
  row[10] = SeasonStatGridsCount(s.receivingTouchdowns);
}

void FillPassing(std::vector<std::string>& row, const PlayerStatLine& s) {
  // A passer who was sacked without throwing still gets a row; Per keeps his percentages at 0.0
  // instead of dividing by no attempts.
  if (s.passAttempts <= 0 && s.timesSacked == 0) return;
  row[1] = SeasonStatGridsCount(s.passAttempts);
  row[2] = SeasonStatGridsCount(s.completions);
  // Multiplying by 100.0 makes the quotient a floating-point one: 18 completions in 30 attempts
  // give "60.0".
  row[3] = SeasonStatGridsOneDecimal(Per(100.0 * s.completions, s.passAttempts));
  row[4] = SeasonStatGridsCount(s.passingYards);
  // This average is per completion, not per attempt: 250 yards on 20 completions give 12.5. The
  // percentages around it divide by attempts.
  row[5] = SeasonStatGridsOneDecimal(Per(s.passingYards, s.completions));
  row[6] = SeasonStatGridsCount(s.longestPass);
  row[7] = SeasonStatGridsCount(s.badPasses);
  row[8] = SeasonStatGridsCount(s.completionsOf25Plus);
  row[9] = SeasonStatGridsCount(s.interceptionsThrown);
  row[10] = SeasonStatGridsOneDecimal(Per(100.0 * s.interceptionsThrown, s.passAttempts));
  row[11] = SeasonStatGridsCount(s.passingTouchdowns);
  row[12] = SeasonStatGridsOneDecimal(Per(100.0 * s.passingTouchdowns, s.passAttempts));
  row[13] = SeasonStatGridsCount(s.timesSacked);
  row[14] = SeasonStatGridsOneDecimal(ComputePasserRating(s));
}

void FillKickReturns(std::vector<std::string>& row, const PlayerStatLine& s) {
  if (s.kickReturns == 0 && s.kickReturnYards == 0) return;
  row[1] = SeasonStatGridsCount(s.kickReturns);
  row[2] = SeasonStatGridsCount(s.kickReturnYards);
  row[3] = SeasonStatGridsOneDecimal(Per(s.kickReturnYards, s.kickReturns));
  row[4] = SeasonStatGridsCount(s.longestKickReturn);
  row[5] = SeasonStatGridsCount(s.kickReturnTouchdowns);
}

void FillPuntReturns(std::vector<std::string>& row, const PlayerStatLine& s) {
  // Fair catches open the row even when nothing was returned, so the average may stand at 0.0
  // beside them.
  if (s.puntReturns <= 0 && s.fairCatches == 0 && s.puntReturnYards == 0) return;
  row[1] = SeasonStatGridsCount(s.puntReturns);
  row[2] = SeasonStatGridsCount(s.fairCatches);
  row[3] = SeasonStatGridsCount(s.puntReturnYards);
  row[4] = SeasonStatGridsOneDecimal(Per(s.puntReturnYards, s.puntReturns));
  row[5] = SeasonStatGridsCount(s.longestPuntReturn);
  row[6] = SeasonStatGridsCount(s.puntReturnTouchdowns);
}

void FillPunting(std::vector<std::string>& row, const PlayerStatLine& s) {
  // A blocked punt is enough to open the row; with no punts counted, both averages come out as
  // 0.0.
  if (s.punts == 0 && s.puntsBlocked == 0) return;
  constexpr int kTouchbackYards = 20;
  row[1] = SeasonStatGridsCount(s.punts);
  row[2] = SeasonStatGridsCount(s.puntingYards);
  row[3] = SeasonStatGridsCount(s.longestPunt);
  row[4] = SeasonStatGridsCount(s.puntTouchbacks);
  row[5] = SeasonStatGridsCount(s.puntsBlocked);
  row[6] = SeasonStatGridsCount(s.puntsInside20);
  row[7] = SeasonStatGridsCount(s.puntsReturned);
  row[8] = SeasonStatGridsCount(s.puntReturnYardsAllowed);
  // The net average takes 20 yards for each touchback and the return yards off the gross. With 5
  // punts for 210 yards, 1 touchback and 30 yards returned, it is (210 - 20 - 30) / 5 = 32.0,
  // against a gross of 42.0.
  row[9] = SeasonStatGridsOneDecimal(
      Per(s.puntingYards - kTouchbackYards * s.puntTouchbacks - s.puntReturnYardsAllowed, s.punts));
  row[10] = SeasonStatGridsOneDecimal(Per(s.puntingYards, s.punts));
}

void FillKicking(std::vector<std::string>& row, const PlayerStatLine& s, const PlayerDepthRecord& d,
                 StatsKindCode set) {
  const bool hasCounters = set != StatsKindCode::RealSeason;
  // For the real season this element means nothing, so it is used only behind hasCounters.
  const std::size_t e = CounterElement(set);
  if (s.extraPointsAttempted != 0 || s.fieldGoalsAttempted != 0) {
    if (s.extraPointsAttempted != 0) {
      row[1] = SeasonStatGridsCount(s.extraPointsMade);
      row[2] = SeasonStatGridsCount(s.extraPointsAttempted);
      row[3] = SeasonStatGridsOneDecimal(Per(100.0 * s.extraPointsMade, s.extraPointsAttempted));
    }
    if (s.fieldGoalsAttempted != 0) {
      row[4] = SeasonStatGridsCount(s.fieldGoalsMade);
      row[5] = SeasonStatGridsCount(s.fieldGoalsAttempted);
      row[6] = SeasonStatGridsOneDecimal(Per(100.0 * s.fieldGoalsMade, s.fieldGoalsAttempted));
      // The real season leaves columns 7 to 10 blank. The 40+ and 50+ columns hold percentages,
      // not counts, and each stays blank until a kick of that length was tried, so "0.0" means
      // tried and missed.
      if (hasCounters) {
        row[7] = SeasonStatGridsOneDecimal(Per(d.fieldGoalAttemptYards[e], s.fieldGoalsAttempted));
        if (s.fieldGoalsMade != 0) row[8] = SeasonStatGridsOneDecimal(Per(d.fieldGoalMadeYards[e], s.fieldGoalsMade));
        if (s.fieldGoalsAttempted40Plus != 0)
          row[9] = SeasonStatGridsOneDecimal(Per(100.0 * s.fieldGoalsMade40Plus, s.fieldGoalsAttempted40Plus));
        if (s.fieldGoalsAttempted50Plus != 0)
          row[10] = SeasonStatGridsOneDecimal(Per(100.0 * s.fieldGoalsMade50Plus, s.fieldGoalsAttempted50Plus));
      }
    }
    if (s.longestFieldGoal != 0) row[11] = SeasonStatGridsCount(s.longestFieldGoal);
    // Three points a field goal and one an extra point: 20 and 30 make 90. The total is written
    // whenever either kind was attempted, even if it is 0.
    row[12] = SeasonStatGridsCount(3 * s.fieldGoalsMade + s.extraPointsMade);
  }
  // Kickoffs are kept for the replay season only. The kickoff play books
  // the return yards allowed in the first of the two yard totals and the
  // receiving team's starting spots in the second.
  if (set != StatsKindCode::ReplaySeason || d.kickoffs[kSeasonElement] == 0) return;
  const int kickoffs = d.kickoffs[kSeasonElement];
  const int returned = d.kickoffsCounted[kSeasonElement];
  row[14] = SeasonStatGridsCount(kickoffs);
  row[15] = SeasonStatGridsCount(d.kickoffFigure[kSeasonElement]);
  row[16] = SeasonStatGridsOneDecimal(Per(d.kickoffDistance[kSeasonElement], kickoffs));
  // The divisor here is the counted kickoffs, not all of them, so the cell stays blank when none
  // was counted even though the row has kickoffs.
  if (returned != 0) row[17] = SeasonStatGridsOneDecimal(Per(d.kickoffYardTotal[kSeasonElement], returned));
}

void FillDefense(std::vector<std::string>& row, const PlayerStatLine& s, const PlayerDepthRecord& d,
                 StatsKindCode set) {
  // Sacks and forced fumbles come with a tackle; alone they open no row.
  if (s.tackles == 0 && s.hurries == 0 && s.interceptions == 0 && s.stuffs == 0 && s.passesDeflected == 0) return;
  // Leaves a zero as a blank cell, unlike the other Fill functions, which mostly write zeros once
  // their row is open.
  const auto nonZero = [&row](int column, int value) {
    if (value != 0) row[static_cast<std::size_t>(column)] = SeasonStatGridsCount(value);
  };
  nonZero(1, s.tackles);
  nonZero(2, s.sacks);
  nonZero(3, s.hurries);
  nonZero(4, s.stuffs);
  nonZero(5, s.passesDeflected);
  nonZero(6, s.forcedFumbles);
  // These counters add to a row but do not open one: a defender with only blitzes, missed tackles
  // or passes against has already returned above.
  if (set != StatsKindCode::RealSeason) {
    const std::size_t e = CounterElement(set);
    nonZero(7, d.missedTackles[e]);
    if (d.blitzes[e] > 0) {
      row[8] = SeasonStatGridsCount(d.blitzes[e]);
      // The share is of his defensive plays: 3 blitzes in 60 plays give "5.0", 1 in 200 gives
      // ".5".
      row[9] = OneDecimalNoLeadingZero(Per(100.0 * d.blitzes[e], d.defensivePlays[e]));
    }
    if (d.passesAgainst[e] != 0) {
      row[11] = SeasonStatGridsCount(d.passesAgainst[e]);
      row[12] = SeasonStatGridsCount(d.completionsAllowed[e]);
      row[13] = SeasonStatGridsOneDecimal(Per(100.0 * d.completionsAllowed[e], d.passesAgainst[e]));
    }
  }
  // One interception fills the whole group, zeros included, so a pick with no return shows 0 yards
  // and an average of 0.0.
  if (s.interceptions != 0) {
    row[15] = SeasonStatGridsCount(s.interceptions);
    row[16] = SeasonStatGridsCount(s.interceptionReturnYards);
    row[17] = SeasonStatGridsOneDecimal(Per(s.interceptionReturnYards, s.interceptions));
    row[18] = SeasonStatGridsCount(s.longestInterceptionReturn);
    row[19] = SeasonStatGridsCount(s.interceptionReturnTouchdowns);
  }
}

void FillFumbles(std::vector<std::string>& row, const PlayerStatLine& s) {
  if (s.fumbles == 0 && s.fumblesRecovered == 0) return;
  row[1] = SeasonStatGridsCount(s.fumbles);
  row[2] = SeasonStatGridsCount(s.fumblesRecovered);
  row[3] = SeasonStatGridsCount(s.fumbleReturnTouchdowns);
}

void FillGames(std::vector<std::string>& row, const PlayerStatLine& s) {
  if (s.games != 0) row[1] = SeasonStatGridsCount(s.games);
}

}  // namespace

// Translates page rows to storage: with a heading row, page row 1 is cells.rows[0]; in the
// line-play grid page row 0 is. Going through at() means an index outside the grid throws instead
// of touching other memory.
std::string& StatGrid::Cell(int row, int column) {
  const auto c = static_cast<std::size_t>(column);
  if (headingRow && row == 0) return cells.columns.at(c).heading;
  return cells.rows.at(static_cast<std::size_t>(headingRow ? row - 1 : row)).at(c);
}

// Casting const away only reuses the lookup above, which changes nothing itself; the caller gets a
// const reference back.
const std::string& StatGrid::Cell(int row, int column) const { return const_cast<StatGrid*>(this)->Cell(row, column); }

// Rounding down keeps the unit whole: 8.25 points give exactly 231, and 9.1 points give 254, not
// 255.
StatGridMetrics StatGridMetricsFor(double fontPointSize, int tabWidthTwips) {
  return {static_cast<int>(std::floor(28 * fontPointSize)), tabWidthTwips >= kWideStatTabTwips};
}

StatGrid PrepareStatGrid(int index, const StatGridMetrics& metrics) {
  const GridShape shape = ShapeOf(index);
  const double u = metrics.rowUnit;
  const std::string prefix = metrics.wideTab ? " " : "";

  StatGrid grid;
  grid.headingRow = index != kLinePlayStatGrid;
  grid.rowHeight = metrics.rowUnit;
  const auto columns = static_cast<std::size_t>(shape.columns);
  // Each column starts at two units; the switch below sets the exceptions and the heading factors
  // are applied last.
  grid.cells.columns.assign(columns, GridColumn{"", Twips(2 * u)});
  // The heading row lives in the column list, so it takes no data row. A 4-row shape stores 3
  // rows, while the line-play grid stores all 8.
  const int dataRows = grid.headingRow ? shape.rows - 1 : shape.rows;
  grid.cells.rows.assign(static_cast<std::size_t>(dataRows), std::vector<std::string>(columns));
  grid.cells.rowSlots.assign(static_cast<std::size_t>(dataRows), 0);

  auto& widths = grid.cells.columns;
  switch (index) {
    case kLinePlayStatGrid:
      widths[0].width = Twips(6.5 * u);
      widths[1].width = Twips(3 * u);
      break;
    case kPlayingTimeStatGrid:
      widths[0].width = Twips(4.7 * u);
      widths[1].width = Twips(2.2 * u);
      break;
    case kUsageStatGrid:
      widths[0].width = Twips(6 * u);
      widths[1].width = widths[2].width = Twips(3 * u);
      break;
    case kGameHighsStatGrid:
      widths[0].width = widths[1].width = Twips(5 * u);
      break;
    // The remaining grids change only their label column; their figure columns keep two units
    // until the heading factor is applied.
    default:
      widths[0].width = Twips(3.72 * u);
      break;
  }

  if (grid.headingRow) grid.Cell(0, 0) = std::string(shape.title);
  int column = 1;
  for (std::string_view heading : shape.headings) grid.Cell(0, column++) = prefix + std::string(heading);
  // "Total" always has one blank before it and gets a second on a wide tab.
  if (index == kPlayingTimeStatGrid) {
    grid.Cell(0, 1) = " " + prefix + "Total";
    grid.Cell(0, 2) = prefix + "   %";
  }
  if (shape.setRows) {
    // All three labels are written whether or not a game is on, so "Today" can stand beside an
    // empty row.
    for (int row = 1; row <= 3; ++row) grid.Cell(row, 0) = std::string(kSetLabels[static_cast<std::size_t>(row - 1)]);
  } else {
    int row = grid.headingRow ? 1 : 0;
    // The wide-tab blank goes to the headings elsewhere; the line-play grid has none, so its
    // labels take it.
    const std::string labelPrefix = index == kLinePlayStatGrid ? prefix : "";
    for (std::string_view label : shape.rowLabels) grid.Cell(row++, 0) = labelPrefix + std::string(label);
  }

  // This must follow the headings, since the factor is looked up from them. At a unit of 231 a "
  // TD" column goes from 462 to 370 twips. The label column is not scaled, and the line-play grid
  // is left out because its empty heading would halve its figure column.
  if (index != kLinePlayStatGrid) {
    for (std::size_t c = 1; c < columns; ++c) widths[c].width = Twips(widths[c].width * WidthFactor(widths[c].heading));
  }

  // The edge allowance is added to both height and width. At a unit of 231 the four-row rushing
  // grid is 4 * 231 + 69.3, so 993 twips high, and its columns sum to 3771, making it 3840 wide.
  const double edge = 0.3 * u;
  grid.height = Twips(shape.rows * u + edge);
  grid.width = Twips(std::accumulate(widths.begin(), widths.end(), 0.0,
                                     [](double sum, const GridColumn& c) { return sum + c.width; }) +
                     edge);
  return grid;
}

std::array<StatGrid, kStatGridCount> BuildStatGrids(const PlayerCardContext& context, const StatGridMetrics& metrics) {
  std::array<StatGrid, kStatGridCount> grids;
  for (int i = 0; i < kStatGridCount; ++i) {
    StatGrid& grid = grids[static_cast<std::size_t>(i)];
    grid = PrepareStatGrid(i, metrics);
    grid.cells.fixedForeColor = context.fixedForeColor;
    grid.cells.fixedBackColor = context.fixedBackColor;
  }

  // The current game's row only while a game is played: outside one, the
  // current-game set still holds the last game's figures.
  const int setCount = context.gameInProgress ? 3 : 2;
  const PlayerDepthRecord& depth = context.Player().depth;
  // Set k fills data row k - 1, which kSetLabels names, so the numbers of StatsKindCode have to
  // run in the order Real, Replay, Today.
  for (int k = 1; k <= setCount; ++k) {
    const auto set = static_cast<StatsKindCode>(k);
    const PlayerStatLine& line = PlayerStats(context.side, set, context.slot);
    // Returns a reference into the grid itself, so the Fill functions write straight into the
    // result. It indexes data rows directly, which fits because the grids passed here all have a
    // heading row.
    const auto row = [&grids, k](int grid) -> std::vector<std::string>& {
      return grids[static_cast<std::size_t>(grid)].cells.rows[static_cast<std::size_t>(k - 1)];
    };
    FillRushing(row(kRushingStatGrid), line);
    FillReceiving(row(kReceivingStatGrid), line);
    FillPassing(row(kPassingStatGrid), line);
    FillKickReturns(row(kKickReturnStatGrid), line);
    FillPuntReturns(row(kPuntReturnStatGrid), line);
    FillPunting(row(kPuntingStatGrid), line);
    FillKicking(row(kKickingStatGrid), line, depth, set);
    FillFumbles(row(kFumbleStatGrid), line);
    FillDefense(row(kDefenseStatGrid), line, depth, set);
    FillGames(row(kGamesStatGrid), line);
  }
  // These grids have no row per statistics set, so they are filled once from the context, outside
  // the loop.
  FillLinePlayGrid(context, grids[kLinePlayStatGrid]);
  FillPlayingTimeGrid(context, grids[kPlayingTimeStatGrid]);
  FillGameHighsGrid(context, grids[kGameHighsStatGrid]);
  return grids;
}

std::array<StatGridPlace, kStatGridCount> PlaceStatGrids(const std::array<StatGridSize, kStatGridCount>& sizes,
                                                         StatGridPlace rushingPlace, int tabWidth, int tabHeight,
                                                         int rowUnit) {
  std::array<StatGridPlace, kStatGridCount> places{};
  const double u = rowUnit;
  const auto size = [&sizes](int g) { return sizes[static_cast<std::size_t>(g)]; };
  const auto place = [&places](int g) -> StatGridPlace& { return places[static_cast<std::size_t>(g)]; };
  // Both helpers read a position already stored. A grid must therefore be placed after the one it
  // refers to, or it would be measured from the 0, 0 that `places` starts with.
  const auto right = [&](int g) { return place(g).left + size(g).width; };
  const auto bottom = [&](int g) { return place(g).top + size(g).height; };
  // With the rushing grid at left 0 and 3840 wide, at a unit of 231, the receiving grid starts at
  // 3840 + 115.5, rounded to 3956.
  const auto beside = [&](int g) { return Twips(right(g) + 0.5 * u); };
  const auto below = [&](int g) { return Twips(bottom(g) + 0.3 * u); };
  // Measures back from the right side of the tab: a grid 2000 wide on a tab of 15000 starts at
  // 15000 - 2000 - 161.7, so 12838.
  const auto atRightEdge = [&](int g) { return Twips(tabWidth - size(g).width - 0.7 * u); };

  place(kRushingStatGrid) = rushingPlace;
  const int left = rushingPlace.left;
  place(kReceivingStatGrid) = {beside(kRushingStatGrid), rushingPlace.top};
  place(kPassingStatGrid) = {left, below(kRushingStatGrid)};
  place(kKickReturnStatGrid) = {left, below(kPassingStatGrid)};
  place(kPuntReturnStatGrid) = {beside(kKickReturnStatGrid), place(kKickReturnStatGrid).top};
  place(kPuntingStatGrid) = {left, below(kKickReturnStatGrid)};
  place(kKickingStatGrid) = {left, below(kPuntingStatGrid)};
  place(kFumbleStatGrid) = {beside(kPassingStatGrid), place(kPassingStatGrid).top};
  place(kLinePlayStatGrid) = {atRightEdge(kLinePlayStatGrid),
                              Twips(tabHeight - size(kLinePlayStatGrid).height - 1.7 * u)};
  // The defence grid sits at the foot of the page when there is room for it
  // there, else right under the kicking grid.
  const int defenseHeight = size(kDefenseStatGrid).height;
  place(kDefenseStatGrid) = {left, bottom(kKickingStatGrid) < tabHeight - defenseHeight - 1.3 * u
                                       ? Twips(tabHeight - defenseHeight - 1.7 * u)
                                       : below(kKickingStatGrid)};
  place(kGamesStatGrid) = {atRightEdge(kGamesStatGrid), rushingPlace.top};
  place(kPlayingTimeStatGrid) = {atRightEdge(kPlayingTimeStatGrid), place(kPassingStatGrid).top};
  // This gap is a fixed number of twips, while the other gaps here grow with the row unit.
  constexpr int kGameHighsGap = 100;
  place(kGameHighsStatGrid) = {atRightEdge(kGameHighsStatGrid), bottom(kPlayingTimeStatGrid) + kGameHighsGap};
  return places;
}

}  // namespace fb
