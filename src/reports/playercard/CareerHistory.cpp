/*
 * Turns a player's stored season records into rows of formatted text for the history grids.
 * BuildCareerHistory sets up columns and colours first, then filters and sorts the encyclopedia
 * seasons and adds one row per season to each figure grid and to the ratings grid. The current
 * season follows, its figures copied from the statistics page's cells instead of being formatted
 * again. The totals come last because they are computed by reading the finished cells back as
 * numbers. CareerSums travels alongside the rows and gathers the divisors and yardages that no
 * column shows, so it has to be complete before the totals are written.
 */
#include "reports/playercard/CareerHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/TeamList.h"

namespace fb {
namespace {

// Columns of each grid by number: one more than the statistics grid of the
// same number, for the club; grid 9 does not exist.
constexpr std::array<int, kHistoryGridCount> kColumnCounts = {9, 12, 16, 7, 8, 12, 19, 21, 5, 0, 3, 14};
// The length of this list sets the column count of the ratings grid and the cell count of each
// RatingsRow. Entry 0 is blank because it heads the season label; entries 1, 5, 7 and 12 are gaps
// that RatingsRow leaves empty.
constexpr std::array<std::string_view, 14> kRatingsHeadings = {
    "", "", "    Blk", "   Run", " Pass", "", "   Rec", "", "   Def", "   Run", " Pass", " Rush", "", "   Dur"};
// Encyclopedia seasons before 1920 (a year byte up to 69) are not listed.
constexpr int kLastUnlistedYearByte = 69;
// Shares of the tab control's width, in twips: at a width of 10000 the season column takes 650 and
// the club column 350.
constexpr double kSeasonColumnShare = 0.065;
constexpr double kClubColumnShare = 0.035;
// Applied to the first column's width of statistics grid 1, not to the tab width.
constexpr double kRatingsColumnShare = 0.6;
constexpr double kWidenedColumn = 1.2;
constexpr int kTotalsLabelColumn = 1;
// Columns 0 and 1 hold season and club, so a statistics column c appears here as column c + 1.
constexpr int kCareerHistoryFirstFigureColumn = 2;

using CareerHistoryRow = std::vector<std::string>;

// Rounds to the nearest whole twip, halves away from zero.
int NearestTwip(double twips) { return static_cast<int>(std::lround(twips)); }

// A count as the grids write it: with its sign position.
std::string CareerHistoryCount(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
// "##0.0" and "#0.0".
std::string CareerHistoryTenths(double x) { return FormatFixed(x, 1); }
// "###.0": no whole digit in front of the point when the whole part is 0.
std::string PointTenths(double x) {
  // The number is rounded before the zero is dropped, so 0.44 gives ".4", -0.5 gives "-.5" and 0
  // gives ".0", while 12.3 is left as it is.
  std::string text = FormatFixed(x, 1);
  if (text.starts_with("0."))
    text.erase(0, 1);
  else if (text.starts_with("-0."))
    text.erase(1, 1);
  return text;
}
// A zero divisor gives 0, so a player with yards but no attempts shows "0.0" instead of an
// infinity.
double CareerHistoryRatio(double a, double b) { return b == 0 ? 0 : a / b; }
std::string CareerHistoryRating(int value) { return value > 10 ? "10+" : std::to_string(value); }

// Totals are summed as doubles; the passer rating takes whole counts, so they are rounded here and
// not cut off.
int Whole(double total) { return static_cast<int>(std::lround(total)); }

// Changes only the letters a to z, which is enough to match a column heading whatever its case.
std::string CareerHistoryUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The callers pass the real-season line even when the replay figures are shown, so a season has
// the same year in both views.
int SeasonYear(const PlayerStatLine& realSeason) { return kSeasonYearByteBase + realSeason.seasonYearByte; }
std::string SeasonLabel(int year) { return std::to_string(year) + " "; }

// What the totals row needs beyond its columns' sums.
struct CareerSums {
  double fieldGoalAttemptYards = 0;
  double fieldGoalMadeYards = 0;
  // Divisor of the career blitz percentage. No column shows it, so it cannot be recovered from the
  // cells as the other divisors can.
  double defensivePlays = 0;
  double made40Plus = 0;
  double tried40Plus = 0;
  double made50Plus = 0;
  double tried50Plus = 0;
  // Divided by the career kickoffs of column 15 to give the average in column 17.
  double kickoffStartTotal = 0;
  double kickoffReturnYards = 0;
  // Divisor for the average in column 18. It counts fewer or other kickoffs than column 15 may
  // show, so the two averages must not share a divisor.
  double kickoffsReturned = 0;

  void AddKickingDistances(const PlayerStatLine& s) {
    made40Plus += s.fieldGoalsMade40Plus;
    tried40Plus += s.fieldGoalsAttempted40Plus;
    made50Plus += s.fieldGoalsMade50Plus;
    tried50Plus += s.fieldGoalsAttempted50Plus;
  }
  void AddKickoffs(const PlayerDepthRecord& d) {
    kickoffStartTotal += d.kickoffYardTotal[kSeasonElement];
    kickoffReturnYards += d.kickoffDistance[kSeasonElement];
    kickoffsReturned += d.kickoffsCounted[kSeasonElement];
  }
  // Kept apart from the made and attempted counts because the career averages in columns 8 and 9
  // need the yards themselves; the season cells hold only the averages.
  void AddFieldGoalYards(const PlayerDepthRecord& d) {
    fieldGoalAttemptYards += d.fieldGoalAttemptYards[kSeasonElement];
    fieldGoalMadeYards += d.fieldGoalMadeYards[kSeasonElement];
  }
};

// The figures of one encyclopedia season in grid `grid`, from column 2 on;
// `s` is the line of the chosen kind and `d` the season's counters.
void FillSeasonFigures(int grid, const PlayerStatLine& s, const PlayerDepthRecord& d, bool replay,
                       CareerHistoryRow& row) {
  // Writes without a range check, so the column numbers used below must stay under the grid's
  // entry in kColumnCounts.
  const auto put = [&row](int column, std::string text) { row[static_cast<std::size_t>(column)] = std::move(text); };
  // The depth record keeps its counters in arrays; this element is the one that stands for the
  // season.
  constexpr std::size_t e = kSeasonElement;
  switch (grid) {
    // Each case first tests whether the player did anything in the category. If he did not, the
    // cells stay empty, so the row shows just season and club instead of a line of zeros.
    case 0:
      if (s.rushingAttempts > 0 || s.rushingYards > 0) {
        put(2, CareerHistoryCount(s.rushingAttempts));
        put(3, CareerHistoryCount(s.rushingYards));
        put(4, CareerHistoryTenths(CareerHistoryRatio(s.rushingYards, s.rushingAttempts)));
        put(5, CareerHistoryCount(s.runsOf10Plus));
        put(6, CareerHistoryCount(s.rushingFirstDowns));
        put(7, CareerHistoryCount(s.longestRun));
        put(8, CareerHistoryCount(s.rushingTouchdowns));
      }
      break;
    case 1:
      if (s.receptions != 0 || s.drops != 0 || s.receivingYards != 0) {
        put(2, CareerHistoryCount(s.receptions));
        put(3, CareerHistoryCount(s.drops));
        put(4, CareerHistoryCount(s.passTargets));
        put(5, CareerHistoryCount(s.yardsAfterCatch));
        put(6, CareerHistoryCount(s.receivingYards));
        put(7, CareerHistoryTenths(CareerHistoryRatio(s.receivingYards, s.receptions)));
        put(8, CareerHistoryCount(s.receptionsOf25Plus));
        put(9, CareerHistoryCount(s.receivingFirstDowns));
        put(10, CareerHistoryCount(s.longestReception));
        put(11, CareerHistoryCount(s.receivingTouchdowns));
      }
      break;
    case 2:
      // A season with sacks but no attempts still gets a row; its percentages then come out as 0.0
      // through CareerHistoryRatio.
      if (s.passAttempts > 0 || s.timesSacked != 0) {
        put(2, CareerHistoryCount(s.passAttempts));
        put(3, CareerHistoryCount(s.completions));
        put(4, CareerHistoryTenths(100 * CareerHistoryRatio(s.completions, s.passAttempts)));
        put(5, CareerHistoryCount(s.passingYards));
        put(6, CareerHistoryTenths(CareerHistoryRatio(s.passingYards, s.completions)));
        put(7, CareerHistoryCount(s.longestPass));
        put(8, CareerHistoryCount(s.badPasses));
        put(9, CareerHistoryCount(s.completionsOf25Plus));
        put(10, CareerHistoryCount(s.interceptionsThrown));
        put(11, CareerHistoryTenths(100 * CareerHistoryRatio(s.interceptionsThrown, s.passAttempts)));
        put(12, CareerHistoryCount(s.passingTouchdowns));
        put(13, CareerHistoryTenths(100 * CareerHistoryRatio(s.passingTouchdowns, s.passAttempts)));
        put(14, CareerHistoryCount(s.timesSacked));
        put(15, CareerHistoryTenths(ComputePasserRating(s)));
      }
      break;
    case 3:
      if (s.kickReturns != 0 || s.kickReturnYards != 0) {
        put(2, CareerHistoryCount(s.kickReturns));
        put(3, CareerHistoryCount(s.kickReturnYards));
        put(4, CareerHistoryTenths(CareerHistoryRatio(s.kickReturnYards, s.kickReturns)));
        put(5, CareerHistoryCount(s.longestKickReturn));
        put(6, CareerHistoryCount(s.kickReturnTouchdowns));
      }
      break;
    case 4:
      if (s.puntReturns > 0 || s.fairCatches != 0 || s.puntReturnYards != 0) {
        put(2, CareerHistoryCount(s.puntReturns));
        put(3, CareerHistoryCount(s.fairCatches));
        put(4, CareerHistoryCount(s.puntReturnYards));
        put(5, CareerHistoryTenths(CareerHistoryRatio(s.puntReturnYards, s.puntReturns)));
        put(6, CareerHistoryCount(s.longestPuntReturn));
        put(7, CareerHistoryCount(s.puntReturnTouchdowns));
      }
      break;
    case 5:
      if (s.punts != 0 || s.puntsBlocked != 0) {
        put(2, CareerHistoryCount(s.punts));
        put(3, CareerHistoryCount(s.puntingYards));
        put(4, CareerHistoryCount(s.longestPunt));
        put(5, CareerHistoryCount(s.puntTouchbacks));
        put(6, CareerHistoryCount(s.puntsBlocked));
        put(7, CareerHistoryCount(s.puntsInside20));
        put(8, CareerHistoryCount(s.puntsReturned));
        put(9, CareerHistoryCount(s.puntReturnYardsAllowed));
        // Net average: each touchback costs 20 yards and the return yards are taken off. With 40
        // punts for 1700 yards, 3 touchbacks and 240 return yards it is (1700 - 60 - 240) / 40 =
        // 35.0, against a gross average of 42.5 in column 11.
        put(10, CareerHistoryTenths(
                    CareerHistoryRatio(s.puntingYards - 20.0 * s.puntTouchbacks - s.puntReturnYardsAllowed, s.punts)));
        put(11, CareerHistoryTenths(CareerHistoryRatio(s.puntingYards, s.punts)));
      }
      break;
    case 6:
      if (s.extraPointsAttempted != 0 || s.fieldGoalsAttempted != 0) {
        // Extra points and field goals are tested separately, so a kicker who tried only one of
        // them has blanks, not zeros, under the other.
        if (s.extraPointsAttempted != 0) {
          put(2, CareerHistoryCount(s.extraPointsMade));
          put(3, CareerHistoryCount(s.extraPointsAttempted));
          put(4, CareerHistoryTenths(100 * CareerHistoryRatio(s.extraPointsMade, s.extraPointsAttempted)));
        }
        if (s.fieldGoalsAttempted != 0) {
          put(5, CareerHistoryCount(s.fieldGoalsMade));
          put(6, CareerHistoryCount(s.fieldGoalsAttempted));
          put(7, CareerHistoryTenths(100 * CareerHistoryRatio(s.fieldGoalsMade, s.fieldGoalsAttempted)));
          // These averages and percentages by distance are shown for the replay view only; in the
          // real view columns 8 to 11 stay empty.
          if (replay) {
            put(8, CareerHistoryTenths(CareerHistoryRatio(d.fieldGoalAttemptYards[e], s.fieldGoalsAttempted)));
            if (s.fieldGoalsMade != 0)
              put(9, CareerHistoryTenths(CareerHistoryRatio(d.fieldGoalMadeYards[e], s.fieldGoalsMade)));
            if (s.fieldGoalsAttempted40Plus != 0)
              put(10,
                  CareerHistoryTenths(100 * CareerHistoryRatio(s.fieldGoalsMade40Plus, s.fieldGoalsAttempted40Plus)));
            if (s.fieldGoalsAttempted50Plus != 0)
              put(11,
                  CareerHistoryTenths(100 * CareerHistoryRatio(s.fieldGoalsMade50Plus, s.fieldGoalsAttempted50Plus)));
          }
        }
        if (s.longestFieldGoal != 0) put(12, CareerHistoryCount(s.longestFieldGoal));
        // Points from kicking: 20 field goals and 30 extra points give 3 * 20 + 30 = 90.
        put(13, CareerHistoryCount(3 * s.fieldGoalsMade + s.extraPointsMade));
      }
      // Stands outside the test above, so a player who only kicked off still gets his kickoff
      // figures.
      if (replay && d.kickoffs[e] != 0) {
        put(15, CareerHistoryCount(d.kickoffs[e]));
        put(16, CareerHistoryCount(d.kickoffFigure[e]));
        put(17, CareerHistoryTenths(CareerHistoryRatio(d.kickoffYardTotal[e], d.kickoffs[e])));
        if (d.kickoffsCounted[e] != 0)
          put(18, CareerHistoryTenths(CareerHistoryRatio(d.kickoffDistance[e], d.kickoffsCounted[e])));
      }
      break;
    case 7:
      if (s.hurries != 0 || s.tackles != 0 || s.interceptions != 0 || s.stuffs != 0 || s.passesDeflected != 0) {
        // Unlike the other grids, this one leaves a single zero count blank even when the rest of
        // the row is filled.
        const auto nonZero = [&put](int column, int value) {
          if (value != 0) put(column, CareerHistoryCount(value));
        };
        nonZero(2, s.tackles);
        nonZero(3, s.sacks);
        nonZero(4, s.hurries);
        nonZero(5, s.stuffs);
        nonZero(6, s.passesDeflected);
        nonZero(7, s.forcedFumbles);
        if (replay) {
          nonZero(8, d.missedTackles[e]);
          if (d.blitzes[e] > 0) {
            put(9, CareerHistoryCount(d.blitzes[e]));
            // Blitzes as a percentage of the defensive plays: 12 of 240 gives "5.0" and 1 of 250
            // gives ".4". Without a play count it shows ".0".
            put(10, PointTenths(d.defensivePlays[e] > 0 ? 100.0 * d.blitzes[e] / d.defensivePlays[e] : 0));
          }
          if (d.passesAgainst[e] != 0) {
            put(12, CareerHistoryCount(d.passesAgainst[e]));
            put(13, CareerHistoryCount(d.completionsAllowed[e]));
            put(14, CareerHistoryTenths(100 * CareerHistoryRatio(d.completionsAllowed[e], d.passesAgainst[e])));
          }
        }
        put(11, "");
        put(15, "");
        if (s.interceptions != 0) {
          put(16, CareerHistoryCount(s.interceptions));
          put(17, CareerHistoryCount(s.interceptionReturnYards));
          put(18, CareerHistoryTenths(CareerHistoryRatio(s.interceptionReturnYards, s.interceptions)));
          put(19, CareerHistoryCount(s.longestInterceptionReturn));
          put(20, CareerHistoryCount(s.interceptionReturnTouchdowns));
        }
      }
      break;
    case 8:
      if (s.fumbles != 0 || s.fumblesRecovered != 0) {
        put(2, CareerHistoryCount(s.fumbles));
        put(3, CareerHistoryCount(s.fumblesRecovered));
        put(4, CareerHistoryCount(s.fumbleReturnTouchdowns));
      }
      break;
    case 10:
      if (s.games != 0) put(2, CareerHistoryCount(s.games));
      break;
    default:
      break;
  }
}

// Builds one season of the ratings grid; it serves encyclopedia seasons and the current one alike.
// The blocking average shows the half rule at work: ratings 6 and 7 average 6.5 and give 6, while
// 7 and 8 average 7.5 and give 8.
CareerHistoryRow RatingsRow(const std::string& label, const PlayerRatingsRecord& r, const PlayerDepthRecord& d) {
  CareerHistoryRow row(kRatingsHeadings.size());
  row[0] = label;
  // The average of the two blocking ratings goes to the even neighbour at a
  // half, as the ratings screens round it.
  row[2] = CareerHistoryRating(static_cast<int>(std::nearbyint((r.runBlockRating + r.passBlockRating) / 2.0)));
  row[3] = CareerHistoryRating(r.runBlockRating);
  row[4] = CareerHistoryRating(r.passBlockRating);
  row[6] = CareerHistoryRating(r.receivingRating);
  row[8] = CareerHistoryRating(r.totalDefenseRating);
  row[9] = CareerHistoryRating(r.runDefenseRating);
  row[10] = CareerHistoryRating(r.passRushRating);
  row[11] = CareerHistoryRating(r.passDefenseRating);
  // The qualifier letter becomes a sign in front of the rating: 'e' with 4 reads "+4", 'c' reads
  // "-4", and another letter gives a plain "4".
  const std::string_view sign = d.durabilityQualifier == 'e' ? "+" : d.durabilityQualifier == 'c' ? "-" : "";
  row[13] = std::string(sign) + std::to_string(d.durabilityRating);
  return row;
}

void SetUpFigureGrid(TextGrid& grid, int number, const TextGrid* stat, const CareerHistoryOptions& options) {
  const int columns = kColumnCounts[static_cast<std::size_t>(number)];
  grid.columns.assign(static_cast<std::size_t>(columns), {});
  // Returns null when there is no statistics grid or no such column, so a shorter or absent grid
  // leaves the history column at its defaults.
  const auto statColumn = [stat](int c) -> const GridColumn* {
    if (stat == nullptr || c < 0 || c >= static_cast<int>(stat->columns.size())) return nullptr;
    return &stat->columns[static_cast<std::size_t>(c)];
  };
  if (const GridColumn* title = statColumn(0)) grid.columns[0].heading = title->heading;
  grid.columns[0].width = NearestTwip(kSeasonColumnShare * options.tabWidth);
  grid.columns[1].width = NearestTwip(kClubColumnShare * options.tabWidth);
  for (int c = kCareerHistoryFirstFigureColumn; c < columns; ++c) {
    GridColumn& column = grid.columns[static_cast<std::size_t>(c)];
    const GridColumn* source = statColumn(c - 1);
    if (source == nullptr) continue;
    column.heading = source->heading;
    column.width = source->width;
    const std::string_view plain = TrimBlanks(source->heading);
    // These headings get two trailing blanks and a fifth more width, for example 500 twips become
    // 600. The last column is exempt. Later comparisons trim the heading, so the added blanks do
    // not disturb them.
    if (c < columns - 1 && (plain == "Att" || plain == "Cmp" || plain == "Yds")) {
      column.heading += "  ";
      column.width = NearestTwip(kWidenedColumn * column.width);
    }
  }
}

void SetUpRatingsGrid(TextGrid& grid, std::span<const TextGrid> statGrids) {
  // Without a statistics grid 1 the base is 0, and so is the width of every ratings column.
  const int base = statGrids.size() > 1 && !statGrids[1].columns.empty() ? statGrids[1].columns[0].width : 0;
  grid.columns.assign(kRatingsHeadings.size(), {});
  for (std::size_t c = 0; c < kRatingsHeadings.size(); ++c) {
    grid.columns[c].heading = std::string(kRatingsHeadings[c]);
    grid.columns[c].width = c == 0 ? base : NearestTwip(kRatingsColumnShare * base);
  }
}

void CareerHistoryAddRow(TextGrid& grid, CareerHistoryRow row) {
  // Fits the row to the grid's column count, so later code can index any column of any row. Each
  // row also gets its entry in rowSlots, which keeps the two lists the same length.
  row.resize(grid.columns.size());
  grid.rows.push_back(std::move(row));
  grid.rowSlots.push_back(0);
}

// A total without a format: a whole number as such, otherwise with the
// decimals it has.
std::string CareerHistoryTotalText(double total) {
  // The tolerance absorbs the rounding left by adding decimals, so 123.0000000001 is written
  // "123". Otherwise 12.5 becomes "12.500000" and loses its zeros, and the point goes too if
  // nothing follows it.
  if (std::abs(total - std::round(total)) < 1e-9) return std::to_string(std::llround(total));
  std::string text = FormatFixed(total, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Expects the grid to hold its season rows and no totals row yet. It first sums every figure
// column, averages included, and then overwrites the averages with values worked out from the
// summed counts, since a sum of yearly averages means nothing.
void AddTotalsRow(TextGrid& grid, int number, const CareerSums& sums, bool replay) {
  const int columns = static_cast<int>(grid.columns.size());
  std::vector<double> total(static_cast<std::size_t>(columns), 0.0);
  for (int c = kCareerHistoryFirstFigureColumn; c < columns; ++c) {
    // A "longest" column takes the highest season value instead of the sum: 45, 62 and 38 give 62.
    const bool longest = CareerHistoryUpper(TrimBlanks(grid.columns[static_cast<std::size_t>(c)].heading)) == "LG";
    double& t = total[static_cast<std::size_t>(c)];
    for (const CareerHistoryRow& row : grid.rows) {
      const double value = LeadingNumber(row[static_cast<std::size_t>(c)]);
      t = longest ? std::max(t, value) : t + value;
    }
  }
  CareerHistoryRow row(static_cast<std::size_t>(columns));
  row[kTotalsLabelColumn] = "Tot";
  const auto t = [&total](int c) { return total[static_cast<std::size_t>(c)]; };
  // Grids 0 to 5 need a positive total in their first figure column. Without totals the row
  // carries just its "Tot" label, which keeps a last row in each figure grid.
  const bool hasTotals = number <= 5 ? t(2) > 0 : number == 6 ? (t(3) > 0 || t(5) > 0) : true;
  if (!hasTotals) {
    CareerHistoryAddRow(grid, std::move(row));
    return;
  }
  // A column with a blank heading is a gap, and a total of 0 is left empty.
  for (int c = kCareerHistoryFirstFigureColumn; c < columns; ++c)
    if (t(c) != 0 && !TrimBlanks(grid.columns[static_cast<std::size_t>(c)].heading).empty())
      row[static_cast<std::size_t>(c)] = CareerHistoryTotalText(t(c));

  const auto put = [&row](int column, std::string text) { row[static_cast<std::size_t>(column)] = std::move(text); };
  // Gives 0 when the divisor is not positive, so the formulas below need no test of their own.
  const auto r = [&t](int x, int y) { return t(y) > 0 ? t(x) / t(y) : 0.0; };
  switch (number) {
    case 0:
      put(4, CareerHistoryTenths(r(3, 2)));
      break;
    case 1:
      put(7, CareerHistoryTenths(r(6, 2)));
      break;
    case 2:
      put(4, CareerHistoryTenths(100 * r(3, 2)));
      put(6, CareerHistoryTenths(r(5, 3)));
      put(11, CareerHistoryTenths(100 * r(10, 2)));
      put(13, CareerHistoryTenths(100 * r(12, 2)));
      // Columns 2, 3, 5, 12 and 10 go in as attempts, completions, yards, touchdowns and
      // interceptions, in that order. The career rating has to come from the summed counts.
      put(15,
          CareerHistoryTenths(ComputePasserRating(Whole(t(2)), Whole(t(3)), Whole(t(5)), Whole(t(12)), Whole(t(10)))));
      break;
    case 3:
      put(4, CareerHistoryTenths(r(3, 2)));
      break;
    case 4:
      put(5, CareerHistoryTenths(r(4, 2)));
      break;
    case 5:
      // Divides without a test because the hasTotals check has already ensured that the punts in
      // column 2 are above 0.
      put(10, CareerHistoryTenths((t(3) - 20 * t(5) - t(9)) / t(2)));
      put(11, CareerHistoryTenths(r(3, 2)));
      break;
    case 6: {
      put(4, CareerHistoryTenths(100 * r(2, 3)));
      put(7, CareerHistoryTenths(100 * r(5, 6)));
      // An empty text replaces the meaningless sum of yearly averages when there is nothing to
      // divide. In the real view no field goal yards are gathered, so columns 8 and 9 stay empty.
      const auto average = [](double a, double b) {
        return a > 0 && b > 0 ? CareerHistoryTenths(a / b) : std::string();
      };
      put(8, average(sums.fieldGoalAttemptYards, t(6)));
      put(9, average(sums.fieldGoalMadeYards, t(5)));
      put(10, sums.tried40Plus > 0 ? CareerHistoryTenths(100 * sums.made40Plus / sums.tried40Plus) : "");
      put(11, sums.tried50Plus > 0 ? CareerHistoryTenths(100 * sums.made50Plus / sums.tried50Plus) : "");
      if (replay && t(15) > 0) {
        put(17, CareerHistoryTenths(sums.kickoffStartTotal / t(15)));
        if (sums.kickoffsReturned > 0) put(18, CareerHistoryTenths(sums.kickoffReturnYards / sums.kickoffsReturned));
      }
      break;
    }
    case 7:
      if (replay && t(9) > 0) put(10, PointTenths(sums.defensivePlays != 0 ? 100 * t(9) / sums.defensivePlays : 0));
      if (replay && t(12) > 0) put(14, PointTenths(100 * r(13, 12)));
      // Replaces the summed averages by career return yards per interception, or by a blank
      // without interceptions.
      put(18, t(16) == 0 ? std::string() : CareerHistoryTenths(r(17, 16)));
      break;
    default:
      break;
  }
  CareerHistoryAddRow(grid, std::move(row));
}

// The team number is itself the index into the table. Numbers outside the slots, or past the end
// of a shorter table, read as "FA".
std::string ClubOf(const PlayerCardContext& context, const PlayerRecord& player) {
  const int team = player.teamNumber;
  const auto& teams = context.league.teams.CompareTeams;
  if (team < 1 || team > kTeamSlotCount || team >= static_cast<int>(teams.size())) return "FA";
  return std::string(TrimBlanks(teams[static_cast<std::size_t>(team)].abbreviation));
}

}  // namespace

// Both settings are list positions counted from 0, so 1 means the second entry: "Replay History"
// and "Previous Seasons".
CareerHistoryOptions CareerHistoryChoices(const ProgramSetupRecord& setup, int tabWidth) {
  CareerHistoryOptions options;
  options.source = setup.PlayerEncyclopediaView == 1 ? StatsKindCode::ReplaySeason : StatsKindCode::RealSeason;
  options.previousSeasonsOnly = setup.PlayerHistorySeasons == 1;
  options.tabWidth = tabWidth;
  return options;
}

// The order of steps matters: columns before rows, because rows are sized by them, and the current
// season's row before the totals, because AddTotalsRow sums whatever rows it finds.
CareerHistory BuildCareerHistory(const PlayerCardContext& context, const CareerHistoryOptions& options,
                                 std::span<const TextGrid> statGrids, EncyclopediaIndex& index) {
  const bool replay = options.source == StatsKindCode::ReplaySeason;
  const PlayerBlock& shown = context.Player();
  const PlayerStatLine& ownLine = replay ? shown.replaySeason : shown.realSeason;
  const int ownYear = SeasonYear(shown.realSeason);

  CareerHistory history;
  for (const int number : kHistoryFigureGrids) {
    const auto n = static_cast<std::size_t>(number);
    SetUpFigureGrid(history.grids[n], number, n < statGrids.size() ? &statGrids[n] : nullptr, options);
  }
  SetUpRatingsGrid(history.grids[kHistoryRatingsGrid], statGrids);
  for (TextGrid& grid : history.grids) {
    grid.fixedForeColor = context.fixedForeColor;
    grid.fixedBackColor = context.fixedBackColor;
  }

  // Has to precede ReadSeasons, so that the lookup by name goes to the encyclopedia now chosen.
  index.Refresh(EncyclopediaPlayerFile(context.program.setup.record, context.program.DataRootFolder), context.prompt);
  std::vector<PlayerBlock> kept;
  for (PlayerBlock& season : index.ReadSeasons(EncyclopediaNameKey(shown.player.fullName), context.prompt)) {
    const int year = SeasonYear(season.realSeason);
    if (options.previousSeasonsOnly) {
      if (year > ownYear) continue;
      // Season year less age approximates the birth year. A 1998 season at age 28 gives 1970 and a
      // current 2001 season at 30 gives 1971, one apart, so it is kept; a gap of two drops it. An
      // age of 0 on either side skips the test.
      if (season.player.age != 0 && shown.player.age != 0 &&
          std::abs((year - season.player.age) - (ownYear - shown.player.age)) >= 2)
        continue;
    }
    const PlayerStatLine& line = replay ? season.replaySeason : season.realSeason;
    // The player's own year is left out because his row is added later from the card itself;
    // keeping it here would count that season twice in the totals.
    if (line.games == 0 || year == ownYear || season.realSeason.seasonYearByte <= kLastUnlistedYearByte) continue;
    kept.push_back(std::move(season));
  }
  // A stable sort keeps seasons of the same year, as namesakes can have, in the order the index
  // gave them.
  std::stable_sort(kept.begin(), kept.end(), [](const PlayerBlock& a, const PlayerBlock& b) {
    return SeasonYear(a.realSeason) < SeasonYear(b.realSeason);
  });

  CareerSums sums;
  for (const PlayerBlock& season : kept) {
    const PlayerStatLine& line = replay ? season.replaySeason : season.realSeason;
    const std::string label = SeasonLabel(SeasonYear(season.realSeason));
    for (const int number : kHistoryFigureGrids) {
      TextGrid& grid = history.grids[static_cast<std::size_t>(number)];
      CareerHistoryRow row(grid.columns.size());
      row[0] = label;
      // The club comes from the season's own record and not from the current league, as ClubOf
      // does for the current season.
      row[1] = season.ratings.currentTeam;
      FillSeasonFigures(number, line, season.depth, replay, row);
      CareerHistoryAddRow(grid, std::move(row));
    }
    CareerHistoryAddRow(history.grids[kHistoryRatingsGrid], RatingsRow(label, season.ratings, season.depth));
    if (replay) sums.AddFieldGoalYards(season.depth);
    sums.defensivePlays += season.depth.defensivePlays[kSeasonElement];
    if (replay && (line.extraPointsAttempted != 0 || line.fieldGoalsAttempted != 0)) {
      sums.AddKickingDistances(line);
      sums.AddKickoffs(season.depth);
    }
  }
  history.seasonsFound = static_cast<int>(kept.size());
  // The count brings its own leading blank, so three seasons read "Records Found: 3". The current
  // season is not counted.
  history.recordsFound = "Records Found:" + CareerHistoryCount(history.seasonsFound);

  if (replay) {
    sums.AddFieldGoalYards(shown.depth);
    sums.defensivePlays += shown.depth.defensivePlays[kSeasonElement];
    sums.AddKickoffs(shown.depth);
  }
  sums.AddKickingDistances(ownLine);

  const std::string ownLabel = SeasonLabel(ownYear);
  // The statistics grids hold the real season in row 0 and the replay season in row 1.
  const std::size_t statRow = replay ? 1 : 0;
  for (const int number : kHistoryFigureGrids) {
    const auto n = static_cast<std::size_t>(number);
    TextGrid& grid = history.grids[n];
    CareerHistoryRow row(grid.columns.size());
    row[0] = ownLabel;
    row[1] = ClubOf(context, shown.player);
    if (n < statGrids.size() && statRow < statGrids[n].rows.size()) {
      const CareerHistoryRow& stat = statGrids[n].rows[statRow];
      // Copies the cells one column to the right to make room for the club and skips the
      // statistics row's label. The second bound stops the copy when the history grid is the
      // narrower one.
      for (std::size_t c = 1; c < stat.size() && c + 1 < row.size(); ++c) row[c + 1] = stat[c];
    }
    CareerHistoryAddRow(grid, std::move(row));
  }
  CareerHistoryAddRow(history.grids[kHistoryRatingsGrid], RatingsRow(ownLabel, shown.ratings, shown.depth));

  // The ratings grid is left out, as ratings have no career total.
  for (const int number : kHistoryFigureGrids)
    AddTotalsRow(history.grids[static_cast<std::size_t>(number)], number, sums, replay);
  return history;
}

}  // namespace fb
