/*
 * Turns one player-season into the text cells of a chosen statistics report. Small templates and
 * captureless lambdas write one cell each; arrays pair them with headings, and a table near the
 * end joins each report code to its listing test, columns and order column. A caller looks the
 * layout up by code, asks its `listed` test whether the season belongs, then appends the cells.
 * Headings and cells come from the same arrays, so they stay in step. Nothing is kept between
 * calls.
 */
#include "history/PlayerSeasonLayouts.h"

#include <array>
#include <cmath>

#include "history/EncyclopediaSearch.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

using Figures = PlayerSeasonFigures;
using PlayerSeasonLayoutsLine = PlayerStatLine;

// Ratings run 0 to 10; anything past the top shows as "10+".
constexpr int kPlayerSeasonLayoutsTopRating = 10;
// A touchback costs the punter the 20 yards the ball comes out to.
constexpr int kTouchbackYards = 20;

// "##0.0" and "#0.0" write the same text here: at least one whole digit and
// one decimal. A ratio whose guard fails is 0; so is one whose divisor is not
// positive, which a damaged file can give even where the guard holds (the
// yards per attempt are guarded by the completions).
std::string PlayerSeasonLayoutsAverage(double numerator, double divisor, bool guard) {
  // The divisor is tested before the division, so zero tries give "0.0". The numerator may be
  // negative: -6 yards on 4 tries divide to -1.5.
  return FormatMask(guard && divisor > 0 ? numerator / divisor : 0.0, "##0.0");
}

// With the field as a template argument every column gets an ordinary function of its own, which
// the plain function pointer in `PlayerSeasonColumn::cell` can hold. A lambda that captured the
// field could not be stored there; those below capture nothing for the same reason.
template <auto Field>
std::string PlayerSeasonLayoutsCount(const Figures& f) {
  return std::to_string(static_cast<int>(f.line.*Field));
}

// 90 yards on 20 attempts give "4.5". The second field is both divisor and guard.
template <auto Yards, auto Times>
std::string PerTime(const Figures& f) {
  return PlayerSeasonLayoutsAverage(f.line.*Yards, f.line.*Times, f.line.*Times > 0);
}

// 13 completions of 20 attempts are 100.0 * 13 / 20, shown as "65.0". With nothing attempted the
// text is "0.0", the same as for a player who failed every time.
template <auto Part, auto Whole>
std::string Percent(const Figures& f) {
  return PlayerSeasonLayoutsAverage(100.0 * (f.line.*Part), f.line.*Whole, f.line.*Whole > 0);
}

// The top itself shows as "10"; 10.5 and 12 both become "10+". The whole-number test comes before
// the mask, which would write 6 as "6.0".
std::string PlayerSeasonLayoutsRatingText(double rating) {
  if (rating > kPlayerSeasonLayoutsTopRating) return "10+";
  // Shortest form: 6, 6.5 (a half of two whole ratings has one decimal at most).
  if (rating == std::floor(rating)) return std::to_string(static_cast<int>(rating));
  return FormatMask(rating, "#0.0");
}

template <auto Field>
std::string PlayerSeasonLayoutsRating(const Figures& f) {
  return PlayerSeasonLayoutsRatingText(f.ratings.*Field);
}

// Touchdowns the player scored himself; a passer who threw 20 and ran for 2 counts 2. The points
// and the Scoring report's listing test both build on this sum. `MinimumsPass` in
// PlayerSeasonSearch.cpp adds up the same six fields on its own, so a new kind of touchdown has to
// go into both.
int PlayerSeasonLayoutsAllTouchdowns(const PlayerSeasonLayoutsLine& l) {
  return l.rushingTouchdowns + l.receivingTouchdowns + l.interceptionReturnTouchdowns + l.kickReturnTouchdowns +
         l.puntReturnTouchdowns + l.fumbleReturnTouchdowns;
}

// A field of nothing but blanks counts as no position. Besides choosing who appears in the
// defensive ratings, this test qualifies fumble recoveries in the defensive statistics.
bool HasDefensivePosition(const PlayerRecord& p) { return !TrimBlanks(p.defensePosition).empty(); }
bool HasOffensivePosition(const PlayerRecord& p) { return !TrimBlanks(p.offensePosition).empty(); }

// Step: the columns of each report.

constexpr std::array kPlayerSeasonLayoutsRushing{
    PlayerSeasonColumn{"    Att", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingAttempts>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingYards>},
    PlayerSeasonColumn{"  Avg",
                       PerTime<&PlayerSeasonLayoutsLine::rushingYards, &PlayerSeasonLayoutsLine::rushingAttempts>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestRun>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingTouchdowns>},
};

constexpr std::array kPlayerSeasonLayoutsReceiving{
    PlayerSeasonColumn{" Rec", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receptions>},
    PlayerSeasonColumn{"Drop", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::drops>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receivingYards>},
    PlayerSeasonColumn{"  Avg",
                       PerTime<&PlayerSeasonLayoutsLine::receivingYards, &PlayerSeasonLayoutsLine::receptions>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestReception>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receivingTouchdowns>},
};

// The passer rating stands last, in grid column 15, where the layout's default order points.
// Touchdown and interception percentages are shares of attempts, not of completions: 3 touchdowns
// on 40 attempts show "7.5".
constexpr std::array kPlayerSeasonLayoutsPassing{
    PlayerSeasonColumn{"    Att", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::passAttempts>},
    PlayerSeasonColumn{" Cmp", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::completions>},
    PlayerSeasonColumn{" C%", Percent<&PlayerSeasonLayoutsLine::completions, &PlayerSeasonLayoutsLine::passAttempts>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::passingYards>},
    PlayerSeasonColumn{"Yd/A",
                       [](const Figures& f) {
                         // `PerTime` will not do here, since divisor and guard differ: 90 yards on
                         // 20 attempts with 10 completions show "4.5", but without a completion
                         // the cell is "0.0" whatever the yards say.
                         return PlayerSeasonLayoutsAverage(f.line.passingYards, f.line.passAttempts,
                                                           f.line.completions > 0);
                       }},
    PlayerSeasonColumn{"Yd/C", PerTime<&PlayerSeasonLayoutsLine::passingYards, &PlayerSeasonLayoutsLine::completions>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::passingTouchdowns>},
    PlayerSeasonColumn{" TD%",
                       Percent<&PlayerSeasonLayoutsLine::passingTouchdowns, &PlayerSeasonLayoutsLine::passAttempts>},
    PlayerSeasonColumn{" Int", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::interceptionsThrown>},
    PlayerSeasonColumn{" Int%",
                       Percent<&PlayerSeasonLayoutsLine::interceptionsThrown, &PlayerSeasonLayoutsLine::passAttempts>},
    PlayerSeasonColumn{"Sack", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::timesSacked>},
    PlayerSeasonColumn{"  Rate", [](const Figures& f) { return FormatMask(ComputePasserRating(f.line), "##0.0"); }},
};

// The rushing columns, then the receiving ones, then the yards of both added up in grid column 15.
// Headings repeat, such as "  Yds" in columns 5 and 11, so a column is told by its position, not
// by its heading.
constexpr std::array kPlayerSeasonLayoutsRushingAndReceiving{
    PlayerSeasonColumn{"    Att", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingAttempts>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingYards>},
    PlayerSeasonColumn{"  Avg",
                       PerTime<&PlayerSeasonLayoutsLine::rushingYards, &PlayerSeasonLayoutsLine::rushingAttempts>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestRun>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingTouchdowns>},
    PlayerSeasonColumn{" Rec", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receptions>},
    PlayerSeasonColumn{"Drop", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::drops>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receivingYards>},
    PlayerSeasonColumn{"  Avg",
                       PerTime<&PlayerSeasonLayoutsLine::receivingYards, &PlayerSeasonLayoutsLine::receptions>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestReception>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receivingTouchdowns>},
    PlayerSeasonColumn{"   Tot",
                       [](const Figures& f) { return std::to_string(f.line.rushingYards + f.line.receivingYards); }},
};

// Fair catches do not enter the average: 3 returns for 24 yards with 4 fair catches show "8.0".
// The default order names that average as grid column 7, so a column inserted before it would need
// the layout's number changed too.
constexpr std::array kPlayerSeasonLayoutsPuntReturns{
    PlayerSeasonColumn{" No", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntReturns>},
    PlayerSeasonColumn{" FC", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fairCatches>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntReturnYards>},
    PlayerSeasonColumn{"  Avg",
                       PerTime<&PlayerSeasonLayoutsLine::puntReturnYards, &PlayerSeasonLayoutsLine::puntReturns>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestPuntReturn>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntReturnTouchdowns>},
};

// Without a fair-catch column the average moves one place left, which is why this report is
// ordered by grid column 6 and the punt returns by 7.
constexpr std::array kPlayerSeasonLayoutsKickReturns{
    PlayerSeasonColumn{" No", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::kickReturns>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::kickReturnYards>},
    PlayerSeasonColumn{"  Avg",
                       PerTime<&PlayerSeasonLayoutsLine::kickReturnYards, &PlayerSeasonLayoutsLine::kickReturns>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestKickReturn>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::kickReturnTouchdowns>},
};

// The second "  Yds" holds the return yards given up, which with the touchbacks turn the gross
// average in column 7 into the net one in column 13.
constexpr std::array kPlayerSeasonLayoutsPunting{
    PlayerSeasonColumn{"   Pts", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::punts>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntingYards>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestPunt>},
    PlayerSeasonColumn{"  Avg", PerTime<&PlayerSeasonLayoutsLine::puntingYards, &PlayerSeasonLayoutsLine::punts>},
    PlayerSeasonColumn{" Tb", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntTouchbacks>},
    PlayerSeasonColumn{" 20", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntsInside20>},
    PlayerSeasonColumn{"Blk", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntsBlocked>},
    PlayerSeasonColumn{" Ret", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntsReturned>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntReturnYardsAllowed>},
    PlayerSeasonColumn{"  Net",
                       [](const Figures& f) {
                         const PlayerSeasonLayoutsLine& l = f.line;
                         // 10 punts for 420 yards with 60 returned and 2 touchbacks net 420 - 60 -
                         // 40 = 320, shown as "32.0" against a gross average of "42.0". Nothing
                         // stops `net` at zero: a short punt with a long return makes it negative.
                         const int net = l.puntingYards - l.puntReturnYardsAllowed - kTouchbackYards * l.puntTouchbacks;
                         return PlayerSeasonLayoutsAverage(net, l.punts, l.punts > 0);
                       }},
};

// Points here come from kicks alone: 20 field goals and 30 extra points show 90, while the Scoring
// report would show 96 for the same kicker if he also ran for one touchdown. Each percentage
// follows its own attempts and successes.
constexpr std::array kPlayerSeasonLayoutsKicking{
    PlayerSeasonColumn{
        " Pts", [](const Figures& f) { return std::to_string(3 * f.line.fieldGoalsMade + f.line.extraPointsMade); }},
    PlayerSeasonColumn{" FGA", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsAttempted>},
    PlayerSeasonColumn{" FGM", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsMade>},
    PlayerSeasonColumn{
        " FG%", Percent<&PlayerSeasonLayoutsLine::fieldGoalsMade, &PlayerSeasonLayoutsLine::fieldGoalsAttempted>},
    PlayerSeasonColumn{" XPA", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::extraPointsAttempted>},
    PlayerSeasonColumn{" XPM", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::extraPointsMade>},
    PlayerSeasonColumn{
        " XP%", Percent<&PlayerSeasonLayoutsLine::extraPointsMade, &PlayerSeasonLayoutsLine::extraPointsAttempted>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestFieldGoal>},
    PlayerSeasonColumn{" 40A", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsAttempted40Plus>},
    PlayerSeasonColumn{" 40M", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsMade40Plus>},
    PlayerSeasonColumn{
        " 40%",
        Percent<&PlayerSeasonLayoutsLine::fieldGoalsMade40Plus, &PlayerSeasonLayoutsLine::fieldGoalsAttempted40Plus>},
    PlayerSeasonColumn{" 50A", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsAttempted50Plus>},
    PlayerSeasonColumn{" 50M", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsMade50Plus>},
    PlayerSeasonColumn{
        " 50%",
        Percent<&PlayerSeasonLayoutsLine::fieldGoalsMade50Plus, &PlayerSeasonLayoutsLine::fieldGoalsAttempted50Plus>},
};

// Return yards per interception: 2 for 30 yards show "15.0". Passes the player threw to the other
// side are a separate field, shown in the Passing report.
constexpr std::array kPlayerSeasonLayoutsInterceptions{
    PlayerSeasonColumn{" Int", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::interceptions>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::interceptionReturnYards>},
    PlayerSeasonColumn{
        "  Avg", PerTime<&PlayerSeasonLayoutsLine::interceptionReturnYards, &PlayerSeasonLayoutsLine::interceptions>},
    PlayerSeasonColumn{" Lg", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::longestInterceptionReturn>},
    PlayerSeasonColumn{" TD", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::interceptionReturnTouchdowns>},
};

// The six columns from " Run" to "Fmb" add up to " TD". A safety has a column and can list a
// season by itself, yet such a season shows 0 points, because `PlayerSeasonPoints` leaves safeties
// out.
constexpr std::array kPlayerSeasonLayoutsScoring{
    PlayerSeasonColumn{"  Pts", [](const Figures& f) { return std::to_string(PlayerSeasonPoints(f.line)); }},
    PlayerSeasonColumn{" FG", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fieldGoalsMade>},
    PlayerSeasonColumn{" XP", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::extraPointsMade>},
    PlayerSeasonColumn{" Two", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::twoPointConversions>},
    PlayerSeasonColumn{" TD",
                       [](const Figures& f) { return std::to_string(PlayerSeasonLayoutsAllTouchdowns(f.line)); }},
    PlayerSeasonColumn{" Run", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::rushingTouchdowns>},
    PlayerSeasonColumn{" Rec", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::receivingTouchdowns>},
    PlayerSeasonColumn{" Int", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::interceptionReturnTouchdowns>},
    PlayerSeasonColumn{"PRet", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::puntReturnTouchdowns>},
    PlayerSeasonColumn{"KRet", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::kickReturnTouchdowns>},
    PlayerSeasonColumn{"Fmb", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fumbleReturnTouchdowns>},
    PlayerSeasonColumn{" Sfty", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::safeties>},
};

// Each yardage column belongs to the count on its left, sacks first and then stuffs. Interceptions
// can list a season but have no column here, so a row may hold nothing but zeros.
constexpr std::array kPlayerSeasonLayoutsDefensiveStatistics{
    PlayerSeasonColumn{" Tkl", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::tackles>},
    PlayerSeasonColumn{"Sack", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::sacks>},
    PlayerSeasonColumn{"Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::sackYards>},
    PlayerSeasonColumn{" Stf", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::stuffs>},
    PlayerSeasonColumn{"  Yds", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::stuffYards>},
    PlayerSeasonColumn{"Defl", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::passesDeflected>},
    PlayerSeasonColumn{" Hry", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::hurries>},
    PlayerSeasonColumn{" FF", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::forcedFumbles>},
    PlayerSeasonColumn{"Frec", PlayerSeasonLayoutsCount<&PlayerSeasonLayoutsLine::fumblesRecovered>},
};

// Ratings come from the ratings record whatever set is shown.
constexpr std::array kDefensiveRating{
    PlayerSeasonColumn{" Tot",
                       [](const Figures& f) {
                         // A sum, not a mean: 4 + 3 + 2 shows "9", while 5 + 4 + 3 is 12 and shows
                         // "10+". The stored `totalDefenseRating` is not read here, though the
                         // search compares its defensive minimum with it.
                         const auto& r = f.ratings;
                         return PlayerSeasonLayoutsRatingText(r.runDefenseRating + r.passRushRating +
                                                              r.passDefenseRating);
                       }},
    PlayerSeasonColumn{" Run", PlayerSeasonLayoutsRating<&PlayerRatingsRecord::runDefenseRating>},
    PlayerSeasonColumn{"Pass", PlayerSeasonLayoutsRating<&PlayerRatingsRecord::passDefenseRating>},
    PlayerSeasonColumn{"Sack", PlayerSeasonLayoutsRating<&PlayerRatingsRecord::passRushRating>},
};

constexpr std::array kBlockingRating{
    PlayerSeasonColumn{"  Tot",
                       [](const Figures& f) {
                         // Dividing by 2.0 keeps the half: 7 and 6 show "6.5", 7 and 5 show "6".
                         // The search's blocking minimum is measured against the same mean.
                         return PlayerSeasonLayoutsRatingText((f.ratings.runBlockRating + f.ratings.passBlockRating) /
                                                              2.0);
                       }},
    PlayerSeasonColumn{" Run", PlayerSeasonLayoutsRating<&PlayerRatingsRecord::runBlockRating>},
    PlayerSeasonColumn{"Pass", PlayerSeasonLayoutsRating<&PlayerRatingsRecord::passBlockRating>},
};

// Step: which seasons each report lists, its columns and its first order.

constexpr std::array kLayouts{
    PlayerSeasonLayout{"RUSHING", [](const Figures& f) { return f.line.rushingAttempts != 0; },
                       kPlayerSeasonLayoutsRushing, 5},
    PlayerSeasonLayout{"RECEIVING", [](const Figures& f) { return f.line.receptions != 0; },
                       kPlayerSeasonLayoutsReceiving, 4},
    PlayerSeasonLayout{"PASSING", [](const Figures& f) { return f.line.passAttempts != 0; },
                       kPlayerSeasonLayoutsPassing, 15},
    PlayerSeasonLayout{"RUSHING & RECEIVING",
                       [](const Figures& f) { return f.line.rushingAttempts != 0 || f.line.receptions != 0; },
                       kPlayerSeasonLayoutsRushingAndReceiving, 15},
    PlayerSeasonLayout{"PUNT RETURNS", [](const Figures& f) { return f.line.puntReturns != 0; },
                       kPlayerSeasonLayoutsPuntReturns, 7},
    PlayerSeasonLayout{"KICK RETURNS", [](const Figures& f) { return f.line.kickReturns != 0; },
                       kPlayerSeasonLayoutsKickReturns, 6},
    PlayerSeasonLayout{"PUNTING", [](const Figures& f) { return f.line.punts != 0; }, kPlayerSeasonLayoutsPunting, 13},
    PlayerSeasonLayout{
        "KICKING", [](const Figures& f) { return f.line.fieldGoalsAttempted != 0 || f.line.extraPointsAttempted != 0; },
        kPlayerSeasonLayoutsKicking, 4},
    PlayerSeasonLayout{"INTERCEPTIONS", [](const Figures& f) { return f.line.interceptions != 0; },
                       kPlayerSeasonLayoutsInterceptions, 4},
    PlayerSeasonLayout{"SCORING",
                       [](const Figures& f) {
                         // Successes count here, not tries: a kicker who missed everything is left
                         // out, though the Kicking report, which tests attempts, lists him.
                         // Touchdown passes do not list a passer either.
                         const PlayerSeasonLayoutsLine& l = f.line;
                         return PlayerSeasonLayoutsAllTouchdowns(l) != 0 || l.extraPointsMade != 0 ||
                                l.fieldGoalsMade != 0 || l.twoPointConversions != 0 || l.safeties != 0;
                       },
                       kPlayerSeasonLayoutsScoring, 4},
    // A fumble recovery alone lists only a player with a defensive position:
    // offensive players recover their own side's fumbles.
    PlayerSeasonLayout{"DEFENSIVE STATISTICS",
                       [](const Figures& f) {
                         const PlayerSeasonLayoutsLine& l = f.line;
                         // Stuffs and forced fumbles have columns but do not list a season by
                         // themselves.
                         if (l.interceptions != 0 || l.sacks != 0 || l.tackles != 0 || l.passesDeflected != 0 ||
                             l.hurries != 0)
                           return true;
                         return l.fumblesRecovered != 0 && HasDefensivePosition(f.player);
                       },
                       kPlayerSeasonLayoutsDefensiveStatistics, 4},
    PlayerSeasonLayout{"DEFENSIVE RATING", [](const Figures& f) { return HasDefensivePosition(f.player); },
                       kDefensiveRating, 4},
    PlayerSeasonLayout{"BLOCKING RATING", [](const Figures& f) { return HasOffensivePosition(f.player); },
                       kBlockingRating, 4},
};

}  // namespace

// The table is constant and lives as long as the program, so the span and pointers into it may be
// kept.
std::span<const PlayerSeasonLayout> PlayerSeasonLayouts() { return kLayouts; }

// The code must match in full, capitals and blanks included; "Rushing" finds nothing. Null is an
// ordinary answer, which callers must test before using the layout.
const PlayerSeasonLayout* FindPlayerSeasonLayout(std::string_view reportCode) {
  for (const PlayerSeasonLayout& layout : PlayerSeasonLayouts())
    if (layout.code == reportCode) return &layout;
  return nullptr;
}

// 2 touchdowns, 1 field goal, 3 extra points and 1 two-point conversion make 12 + 3 + 3 + 2 = 20.
int PlayerSeasonPoints(const PlayerStatLine& line) {
  return 6 * PlayerSeasonLayoutsAllTouchdowns(line) + 3 * line.fieldGoalsMade + line.extraPointsMade +
         2 * line.twoPointConversions;
}

// `row` must already hold its four leading cells, or the figures land under the wrong headings.
// Cells follow the order of `layout.columns`, as the headings do. The `listed` test is left to the
// caller.
void AppendPlayerSeasonCells(const PlayerSeasonLayout& layout, const PlayerSeasonFigures& figures,
                             std::vector<std::string>& row) {
  for (const PlayerSeasonColumn& column : layout.columns) row.push_back(column.cell(figures));
}

// Gives the report's own headings without those of the four leading grid columns. An unknown code
// gives an empty list, matching the rows, which then get no cells of their own.
std::vector<std::string> PlayerReportHeaders(std::string_view reportCode) {
  std::vector<std::string> headers;
  if (const PlayerSeasonLayout* layout = FindPlayerSeasonLayout(reportCode))
    for (const PlayerSeasonColumn& column : layout->columns) headers.emplace_back(column.header);
  return headers;
}

}  // namespace fb
