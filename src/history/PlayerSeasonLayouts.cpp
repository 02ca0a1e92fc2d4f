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
using Line = PlayerStatLine;

// Ratings run 0 to 10; anything past the top shows as "10+".
constexpr int kTopRating = 10;
// A touchback costs the punter the 20 yards the ball comes out to.
constexpr int kTouchbackYards = 20;

// "##0.0" and "#0.0" write the same text here: at least one whole digit and
// one decimal. A ratio whose guard fails is 0; so is one whose divisor is not
// positive, which a damaged file can give even where the guard holds (the
// yards per attempt are guarded by the completions).
std::string Average(double numerator, double divisor, bool guard) {
  return FormatMask(guard && divisor > 0 ? numerator / divisor : 0.0, "##0.0");
}

template <auto Field>
std::string Count(const Figures& f) {
  return std::to_string(static_cast<int>(f.line.*Field));
}

template <auto Yards, auto Times>
std::string PerTime(const Figures& f) {
  return Average(f.line.*Yards, f.line.*Times, f.line.*Times > 0);
}

template <auto Part, auto Whole>
std::string Percent(const Figures& f) {
  return Average(100.0 * (f.line.*Part), f.line.*Whole, f.line.*Whole > 0);
}

std::string RatingText(double rating) {
  if (rating > kTopRating) return "10+";
  // Shortest form: 6, 6.5 (a half of two whole ratings has one decimal at most).
  if (rating == std::floor(rating)) return std::to_string(static_cast<int>(rating));
  return FormatMask(rating, "#0.0");
}

template <auto Field>
std::string Rating(const Figures& f) {
  return RatingText(f.ratings.*Field);
}

int AllTouchdowns(const Line& l) {
  return l.rushingTouchdowns + l.receivingTouchdowns + l.interceptionReturnTouchdowns + l.kickReturnTouchdowns +
         l.puntReturnTouchdowns + l.fumbleReturnTouchdowns;
}

bool HasDefensivePosition(const PlayerRecord& p) { return !TrimBlanks(p.defensePosition).empty(); }
bool HasOffensivePosition(const PlayerRecord& p) { return !TrimBlanks(p.offensePosition).empty(); }

// Step: the columns of each report.

constexpr std::array kRushing{
    PlayerSeasonColumn{"    Att", Count<&Line::rushingAttempts>},
    PlayerSeasonColumn{"  Yds", Count<&Line::rushingYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::rushingYards, &Line::rushingAttempts>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestRun>},
    PlayerSeasonColumn{" TD", Count<&Line::rushingTouchdowns>},
};

constexpr std::array kReceiving{
    PlayerSeasonColumn{" Rec", Count<&Line::receptions>},
    PlayerSeasonColumn{"Drop", Count<&Line::drops>},
    PlayerSeasonColumn{"  Yds", Count<&Line::receivingYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::receivingYards, &Line::receptions>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestReception>},
    PlayerSeasonColumn{" TD", Count<&Line::receivingTouchdowns>},
};

constexpr std::array kPassing{
    PlayerSeasonColumn{"    Att", Count<&Line::passAttempts>},
    PlayerSeasonColumn{" Cmp", Count<&Line::completions>},
    PlayerSeasonColumn{" C%", Percent<&Line::completions, &Line::passAttempts>},
    PlayerSeasonColumn{"  Yds", Count<&Line::passingYards>},
    PlayerSeasonColumn{
        "Yd/A",
        [](const Figures& f) { return Average(f.line.passingYards, f.line.passAttempts, f.line.completions > 0); }},
    PlayerSeasonColumn{"Yd/C", PerTime<&Line::passingYards, &Line::completions>},
    PlayerSeasonColumn{" TD", Count<&Line::passingTouchdowns>},
    PlayerSeasonColumn{" TD%", Percent<&Line::passingTouchdowns, &Line::passAttempts>},
    PlayerSeasonColumn{" Int", Count<&Line::interceptionsThrown>},
    PlayerSeasonColumn{" Int%", Percent<&Line::interceptionsThrown, &Line::passAttempts>},
    PlayerSeasonColumn{"Sack", Count<&Line::timesSacked>},
    PlayerSeasonColumn{"  Rate", [](const Figures& f) { return FormatMask(ComputePasserRating(f.line), "##0.0"); }},
};

constexpr std::array kRushingAndReceiving{
    PlayerSeasonColumn{"    Att", Count<&Line::rushingAttempts>},
    PlayerSeasonColumn{"  Yds", Count<&Line::rushingYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::rushingYards, &Line::rushingAttempts>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestRun>},
    PlayerSeasonColumn{" TD", Count<&Line::rushingTouchdowns>},
    PlayerSeasonColumn{" Rec", Count<&Line::receptions>},
    PlayerSeasonColumn{"Drop", Count<&Line::drops>},
    PlayerSeasonColumn{"  Yds", Count<&Line::receivingYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::receivingYards, &Line::receptions>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestReception>},
    PlayerSeasonColumn{" TD", Count<&Line::receivingTouchdowns>},
    PlayerSeasonColumn{"   Tot",
                       [](const Figures& f) { return std::to_string(f.line.rushingYards + f.line.receivingYards); }},
};

constexpr std::array kPuntReturns{
    PlayerSeasonColumn{" No", Count<&Line::puntReturns>},
    PlayerSeasonColumn{" FC", Count<&Line::fairCatches>},
    PlayerSeasonColumn{"  Yds", Count<&Line::puntReturnYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::puntReturnYards, &Line::puntReturns>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestPuntReturn>},
    PlayerSeasonColumn{" TD", Count<&Line::puntReturnTouchdowns>},
};

constexpr std::array kKickReturns{
    PlayerSeasonColumn{" No", Count<&Line::kickReturns>},
    PlayerSeasonColumn{"  Yds", Count<&Line::kickReturnYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::kickReturnYards, &Line::kickReturns>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestKickReturn>},
    PlayerSeasonColumn{" TD", Count<&Line::kickReturnTouchdowns>},
};

constexpr std::array kPunting{
    PlayerSeasonColumn{"   Pts", Count<&Line::punts>},
    PlayerSeasonColumn{"  Yds", Count<&Line::puntingYards>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestPunt>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::puntingYards, &Line::punts>},
    PlayerSeasonColumn{" Tb", Count<&Line::puntTouchbacks>},
    PlayerSeasonColumn{" 20", Count<&Line::puntsInside20>},
    PlayerSeasonColumn{"Blk", Count<&Line::puntsBlocked>},
    PlayerSeasonColumn{" Ret", Count<&Line::puntsReturned>},
    PlayerSeasonColumn{"  Yds", Count<&Line::puntReturnYardsAllowed>},
    PlayerSeasonColumn{"  Net",
                       [](const Figures& f) {
                         const Line& l = f.line;
                         const int net = l.puntingYards - l.puntReturnYardsAllowed - kTouchbackYards * l.puntTouchbacks;
                         return Average(net, l.punts, l.punts > 0);
                       }},
};

constexpr std::array kKicking{
    PlayerSeasonColumn{
        " Pts", [](const Figures& f) { return std::to_string(3 * f.line.fieldGoalsMade + f.line.extraPointsMade); }},
    PlayerSeasonColumn{" FGA", Count<&Line::fieldGoalsAttempted>},
    PlayerSeasonColumn{" FGM", Count<&Line::fieldGoalsMade>},
    PlayerSeasonColumn{" FG%", Percent<&Line::fieldGoalsMade, &Line::fieldGoalsAttempted>},
    PlayerSeasonColumn{" XPA", Count<&Line::extraPointsAttempted>},
    PlayerSeasonColumn{" XPM", Count<&Line::extraPointsMade>},
    PlayerSeasonColumn{" XP%", Percent<&Line::extraPointsMade, &Line::extraPointsAttempted>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestFieldGoal>},
    PlayerSeasonColumn{" 40A", Count<&Line::fieldGoalsAttempted40Plus>},
    PlayerSeasonColumn{" 40M", Count<&Line::fieldGoalsMade40Plus>},
    PlayerSeasonColumn{" 40%", Percent<&Line::fieldGoalsMade40Plus, &Line::fieldGoalsAttempted40Plus>},
    PlayerSeasonColumn{" 50A", Count<&Line::fieldGoalsAttempted50Plus>},
    PlayerSeasonColumn{" 50M", Count<&Line::fieldGoalsMade50Plus>},
    PlayerSeasonColumn{" 50%", Percent<&Line::fieldGoalsMade50Plus, &Line::fieldGoalsAttempted50Plus>},
};

constexpr std::array kInterceptions{
    PlayerSeasonColumn{" Int", Count<&Line::interceptions>},
    PlayerSeasonColumn{"  Yds", Count<&Line::interceptionReturnYards>},
    PlayerSeasonColumn{"  Avg", PerTime<&Line::interceptionReturnYards, &Line::interceptions>},
    PlayerSeasonColumn{" Lg", Count<&Line::longestInterceptionReturn>},
    PlayerSeasonColumn{" TD", Count<&Line::interceptionReturnTouchdowns>},
};

constexpr std::array kScoring{
    PlayerSeasonColumn{"  Pts", [](const Figures& f) { return std::to_string(PlayerSeasonPoints(f.line)); }},
    PlayerSeasonColumn{" FG", Count<&Line::fieldGoalsMade>},
    PlayerSeasonColumn{" XP", Count<&Line::extraPointsMade>},
    PlayerSeasonColumn{" Two", Count<&Line::twoPointConversions>},
    PlayerSeasonColumn{" TD", [](const Figures& f) { return std::to_string(AllTouchdowns(f.line)); }},
    PlayerSeasonColumn{" Run", Count<&Line::rushingTouchdowns>},
    PlayerSeasonColumn{" Rec", Count<&Line::receivingTouchdowns>},
    PlayerSeasonColumn{" Int", Count<&Line::interceptionReturnTouchdowns>},
    PlayerSeasonColumn{"PRet", Count<&Line::puntReturnTouchdowns>},
    PlayerSeasonColumn{"KRet", Count<&Line::kickReturnTouchdowns>},
    PlayerSeasonColumn{"Fmb", Count<&Line::fumbleReturnTouchdowns>},
    PlayerSeasonColumn{" Sfty", Count<&Line::safeties>},
};

constexpr std::array kDefensiveStatistics{
    PlayerSeasonColumn{" Tkl", Count<&Line::tackles>},
    PlayerSeasonColumn{"Sack", Count<&Line::sacks>},
    PlayerSeasonColumn{"Yds", Count<&Line::sackYards>},
    PlayerSeasonColumn{" Stf", Count<&Line::stuffs>},
    PlayerSeasonColumn{"  Yds", Count<&Line::stuffYards>},
    PlayerSeasonColumn{"Defl", Count<&Line::passesDeflected>},
    PlayerSeasonColumn{" Hry", Count<&Line::hurries>},
    PlayerSeasonColumn{" FF", Count<&Line::forcedFumbles>},
    PlayerSeasonColumn{"Frec", Count<&Line::fumblesRecovered>},
};

// Ratings come from the ratings record whatever set is shown.
constexpr std::array kDefensiveRating{
    PlayerSeasonColumn{" Tot",
                       [](const Figures& f) {
                         const auto& r = f.ratings;
                         return RatingText(r.runDefenseRating + r.passRushRating + r.passDefenseRating);
                       }},
    PlayerSeasonColumn{" Run", Rating<&PlayerRatingsRecord::runDefenseRating>},
    PlayerSeasonColumn{"Pass", Rating<&PlayerRatingsRecord::passDefenseRating>},
    PlayerSeasonColumn{"Sack", Rating<&PlayerRatingsRecord::passRushRating>},
};

constexpr std::array kBlockingRating{
    PlayerSeasonColumn{
        "  Tot",
        [](const Figures& f) { return RatingText((f.ratings.runBlockRating + f.ratings.passBlockRating) / 2.0); }},
    PlayerSeasonColumn{" Run", Rating<&PlayerRatingsRecord::runBlockRating>},
    PlayerSeasonColumn{"Pass", Rating<&PlayerRatingsRecord::passBlockRating>},
};

// Step: which seasons each report lists, its columns and its first order.

constexpr std::array kLayouts{
    PlayerSeasonLayout{"RUSHING", [](const Figures& f) { return f.line.rushingAttempts != 0; }, kRushing, 5},
    PlayerSeasonLayout{"RECEIVING", [](const Figures& f) { return f.line.receptions != 0; }, kReceiving, 4},
    PlayerSeasonLayout{"PASSING", [](const Figures& f) { return f.line.passAttempts != 0; }, kPassing, 15},
    PlayerSeasonLayout{"RUSHING & RECEIVING",
                       [](const Figures& f) { return f.line.rushingAttempts != 0 || f.line.receptions != 0; },
                       kRushingAndReceiving, 15},
    PlayerSeasonLayout{"PUNT RETURNS", [](const Figures& f) { return f.line.puntReturns != 0; }, kPuntReturns, 7},
    PlayerSeasonLayout{"KICK RETURNS", [](const Figures& f) { return f.line.kickReturns != 0; }, kKickReturns, 6},
    PlayerSeasonLayout{"PUNTING", [](const Figures& f) { return f.line.punts != 0; }, kPunting, 13},
    PlayerSeasonLayout{
        "KICKING", [](const Figures& f) { return f.line.fieldGoalsAttempted != 0 || f.line.extraPointsAttempted != 0; },
        kKicking, 4},
    PlayerSeasonLayout{"INTERCEPTIONS", [](const Figures& f) { return f.line.interceptions != 0; }, kInterceptions, 4},
    PlayerSeasonLayout{"SCORING",
                       [](const Figures& f) {
                         const Line& l = f.line;
                         return AllTouchdowns(l) != 0 || l.extraPointsMade != 0 || l.fieldGoalsMade != 0 ||
                                l.twoPointConversions != 0 || l.safeties != 0;
                       },
                       kScoring, 4},
    // A fumble recovery alone lists only a player with a defensive position:
    // offensive players recover their own side's fumbles.
    PlayerSeasonLayout{"DEFENSIVE STATISTICS",
                       [](const Figures& f) {
                         const Line& l = f.line;
                         if (l.interceptions != 0 || l.sacks != 0 || l.tackles != 0 || l.passesDeflected != 0 ||
                             l.hurries != 0)
                           return true;
                         return l.fumblesRecovered != 0 && HasDefensivePosition(f.player);
                       },
                       kDefensiveStatistics, 4},
    PlayerSeasonLayout{"DEFENSIVE RATING", [](const Figures& f) { return HasDefensivePosition(f.player); },
                       kDefensiveRating, 4},
    PlayerSeasonLayout{"BLOCKING RATING", [](const Figures& f) { return HasOffensivePosition(f.player); },
                       kBlockingRating, 4},
};

}  // namespace

std::span<const PlayerSeasonLayout> PlayerSeasonLayouts() { return kLayouts; }

const PlayerSeasonLayout* FindPlayerSeasonLayout(std::string_view reportCode) {
  for (const PlayerSeasonLayout& layout : PlayerSeasonLayouts())
    if (layout.code == reportCode) return &layout;
  return nullptr;
}

int PlayerSeasonPoints(const PlayerStatLine& line) {
  return 6 * AllTouchdowns(line) + 3 * line.fieldGoalsMade + line.extraPointsMade + 2 * line.twoPointConversions;
}

void AppendPlayerSeasonCells(const PlayerSeasonLayout& layout, const PlayerSeasonFigures& figures,
                             std::vector<std::string>& row) {
  for (const PlayerSeasonColumn& column : layout.columns) row.push_back(column.cell(figures));
}

std::vector<std::string> PlayerReportHeaders(std::string_view reportCode) {
  std::vector<std::string> headers;
  if (const PlayerSeasonLayout* layout = FindPlayerSeasonLayout(reportCode))
    for (const PlayerSeasonColumn& column : layout->columns) headers.emplace_back(column.header);
  return headers;
}

}  // namespace fb
