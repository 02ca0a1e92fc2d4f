/*
 * Ranks the players of a LeaderPool and writes the ranking as fixed-width text lines, either as a
 * category's primary list or as one of its secondary statistics. A category's list holds indexes
 * into pool.entries; a sort key is computed for each, the indexes are sorted, and the figures are
 * formatted behind the rank and label. The lists are sorted in place and some figures are
 * corrected in the pool itself, so a call can affect the ties and figures of later calls. Table
 * rows describe the secondary statistics, and their position in the table is the number callers
 * pass in. The last two functions read the team back out of a finished line by column.
 */
#include "reports/leaders/LeaderLists.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/TextTrim.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

using LeaderPoolArg = const LeaderPool&;
using LeaderEntryArg = const LeaderEntry&;
using EntryValue = double (*)(LeaderPoolArg, LeaderEntryArg);
using EntryTest = bool (*)(LeaderPoolArg, LeaderEntryArg);
using EntryFix = void (*)(LeaderEntry&);

// Qualified entries rank ahead of every other by this bonus, which never
// shows in a line.
constexpr double kQualifiedBonus = 1000;
// From this index on a view shows the whole list; PrimaryViewCount() uses steps of five below it.
constexpr int kAllViewIndex = 20;
// The highest rank that still fits a three-column rank field, which is what RankWidth() gives the
// Fumbles lines.
constexpr int kMaxFumbleLines = 999;

// ---- Formatting: masks of whole numbers and one decimal, right-aligned;
// a value wider than its field is written whole.

std::string LeadersPad(std::string text, int width) {
  // Pads on the left only. The size test also protects the subtraction, which is unsigned and
  // would wrap for a text longer than its field.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// Rounds halves away from zero on both sides: 0.25 gives 0.3 and -0.25 gives -0.3. The sign is
// taken off first because floor() alone would pull negative halves upwards.
double LeadersRoundTenth(double v) { return v < 0 ? -std::floor(-v * 10 + 0.5) / 10 : std::floor(v * 10 + 0.5) / 10; }

std::string LeadersWhole(double v, int width) { return LeadersPad(fmt::format("{}", std::lround(v)), width); }
std::string LeadersTenth(double v, int width) {
  // Rounded before formatting, so that the format step does not decide the halves. A small
  // negative such as -0.04 rounds to minus zero, which would print as "-0.0"; the comparison with
  // 0 replaces it with a plain zero.
  const double r = LeadersRoundTenth(v);
  return LeadersPad(fmt::format("{:.1f}", r == 0 ? 0.0 : r), width);
}
// The last `width` characters of blanks followed by the value.
std::string LeadersCut(double v, int width) {
  // Unlike LeadersPad(), this keeps the field width at the cost of leading digits: with width 4, 7
  // becomes "   7" and 12345 becomes "2345". The blanks in front guarantee that there are enough
  // characters to cut from.
  std::string text = std::string(static_cast<std::size_t>(width), ' ') + fmt::format("{}", std::lround(v));
  return text.substr(text.size() - static_cast<std::size_t>(width));
}

// A player without attempts gets 0 instead of a division by zero, so the sort keys stay ordinary
// numbers. An infinity or NaN among them would upset the ranking.
double LeaderRatio(double a, double b) { return b == 0 ? 0 : a / b; }

// ---- The two exchange sorts.

// Keys are read afresh at every comparison: they go with the entry, so a
// parallel array of them is swapped along. Among equal keys the result is
// what these exact steps give, not the starting order.
void ReReadSort(std::vector<int>& list, std::vector<double> keys) {
  // Sorts from high to low and needs one key for each list item. With keys 2a, 2b, 5 the last step
  // swaps 5 with 2a and leaves 5, 2b, 2a: the two equal entries have changed places. Replacing
  // this with a stable sort would change the order of tied players.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(list[i], list[j]);
      }
    }
  }
}

// The fixed-key exchange keeps the starting order among equal keys: it is a
// stable sort by the key.
void FixedKeySort(std::vector<int>& list, const std::vector<double>& keys, bool ascending) {
  // Sorts positions rather than the list itself, so that keys can stay in its original order and
  // be looked up by position during the whole sort.
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys, ascending](std::size_t a, std::size_t b) {
    return ascending ? keys[a] < keys[b] : keys[a] > keys[b];
  });
  std::vector<int> sorted(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = list[order[i]];
  list = std::move(sorted);
}

// Chooses how ties come out: ReRead can reorder equal entries, Fixed leaves them in the order they
// had before the sort.
enum class LeaderSortKind { ReRead, Fixed };

// Sorts a list of entry indexes by a key function. The direction applies to the Fixed kind only,
// as ReReadSort() knows just high to low; a row that ranks low values first must therefore use
// Fixed.
void LeaderSortBy(LeaderPool& pool, std::vector<int>& list, LeaderSortKind kind, EntryValue key,
                  bool ascending = false) {
  std::vector<double> keys(list.size());
  // The keys are computed once before the sort, so a correction to an entry must be made earlier
  // to influence the order.
  for (std::size_t i = 0; i < list.size(); ++i) keys[i] = key(pool, pool.entries[static_cast<std::size_t>(list[i])]);
  if (kind == LeaderSortKind::ReRead)
    ReReadSort(list, std::move(keys));
  else
    FixedKeySort(list, keys, ascending);
}

// ---- Qualifiers; TG is the games of the entry's team.

double LeaderTeamGames(LeaderPoolArg p, LeaderEntryArg e) { return p.TeamGames(e); }
// The passing minimum for secondary lists is ten attempts per team game: with 16 team games, 160
// attempts. The primary passing list sets its own, higher limit.
bool PassingQualified(LeaderPoolArg p, LeaderEntryArg e) { return e.stats.passAttempts >= 10 * LeaderTeamGames(p, e); }
// Eight carries per team game, so 128 carries after 16 games.
bool RushingQualified(LeaderPoolArg p, LeaderEntryArg e) {
  return e.stats.rushingAttempts >= 8 * LeaderTeamGames(p, e);
}
// Two catches per team game, so 32 catches after 16 games.
bool ReceivingQualified(LeaderPoolArg p, LeaderEntryArg e) { return e.stats.receptions >= 2 * LeaderTeamGames(p, e); }
// Team games are a double, so an odd number is not rounded down: after 17 team games the limit is
// 8.5 and a player needs 9.
bool GamesQualified(LeaderPoolArg p, LeaderEntryArg e) { return e.stats.games >= LeaderTeamGames(p, e) / 2; }
double LeaderBonus(bool qualified) { return qualified ? kQualifiedBonus : 0; }
// Lowers the unqualified instead of raising the qualified, which gives the same grouping. A player
// averaging 95 yards in too few games gets the key -905 and falls behind a qualified player
// averaging 10.
double PerGameKey(LeaderPoolArg p, LeaderEntryArg e, double ratio) {
  return ratio - (GamesQualified(p, e) ? 0 : kQualifiedBonus);
}

// Points from scoring of all kinds held in the statistics line. Two touchdowns, three field goals,
// four extra points, one two-point conversion and one safety give 12 + 9 + 4 + 2 + 2 = 29. Passing
// touchdowns are left out, as they count for the receiver.
int LeaderPoints(const PlayerStatLine& s) {
  const int touchdowns = s.rushingTouchdowns + s.receivingTouchdowns + s.fumbleReturnTouchdowns +
                         s.interceptionReturnTouchdowns + s.puntReturnTouchdowns + s.kickReturnTouchdowns;
  // The total is narrowed to 16 bits, so both the sort key and the printed figure stay within the
  // range of a 16-bit integer.
  return static_cast<std::int16_t>(6 * touchdowns + 3 * s.fieldGoalsMade + s.extraPointsMade +
                                   2 * s.twoPointConversions + 2 * s.safeties);
}

// ---- Primary lists.

std::string LeaderPrefix(int rank, const LeaderEntry& e, bool punting = false) {
  // Both forms take five columns for ranks that fit, 3 + 2 or 4 + 1, so the label starts at column
  // 5 either way. PrimaryLineTeam() depends on that.
  return punting ? LeadersPad(std::to_string(rank), 3) + "  " + e.label
                 : LeadersPad(std::to_string(rank), 4) + " " + e.label;
}

// The fixed texts that go with a primary list. The heading is spaced by hand to stand over the
// columns from PrimaryColumns(), so a changed width there needs a changed heading here.
struct PrimaryShape {
  const char* code;
  const char* caption;
  const char* heading;
};

// Indexed by the numeric value of the category, so the rows must stay in the order of the
// LeaderCategory enum.
constexpr std::array<PrimaryShape, kLeaderCategoryCount> kPrimaryShapes{{
    {"RUSHING", "Rushing", "Att  Yds  Ave Lg TD"},
    {"RECEIVING", "Receiving", " No  Yds  Ave Lg TD"},
    {"PASSING", "Passing", "  Att Cmp    C% Yards  In    I%  Lg  TD   TD%  Rate"},
    {"INTERCEPTIONS", "Interceptions", " No  Yds   Ave  Lg TD"},
    {"SACKS", "Sacks", " "},
    {"TACKLES", "Tackles", "  "},
    {"KICKRETURNS", "Kick Returns", " No  Yds  Ave  Lg TD"},
    {"PUNTRETURNS", "Punt Returns", "No Fc  Yds  Ave Lg TD"},
    {"KICKING", "Kicking", " FGA FGM   FG% 40 50 Lg Pts"},
    {"PUNTING", "Punting", " No Yards Tb 20 Lg Bk  Ave"},
    {"FUMBLES", "Fumbles", " "},
    {"SCORING", "Scoring", " FG  XP 2Pt Run  Rec Int KR PR Fmb  Sf  Tot"},
    {"PENALTY", "PENALTY", "No   Yds"},
    {"BLOCKING", "Blocking", " Big Holes"},
}};

// Picks key and sort kind for the primary list of a category. Totals use the exchange sort; rates,
// and the kicking points, use the stable one. Count is no real category and leaves the list
// untouched.
void SortPrimary(LeaderPool& pool, LeaderCategory c, std::vector<int>& list) {
  using C = LeaderCategory;
  switch (c) {
    case C::Rushing:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.stats.rushingYards; });
    case C::Receiving:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.stats.receptions; });
    case C::Passing:
      // Ranks by passer rating, with more than 14 attempts per team game placed first. After 16
      // team games the limit is 224, so a passer with 224 attempts misses the bonus and one with
      // 225 gets it.
      return LeaderSortBy(pool, list, LeaderSortKind::Fixed, [](LeaderPoolArg p, LeaderEntryArg e) -> double {
        return ComputeLeaderPasserRating(e) + LeaderBonus(e.stats.passAttempts > 14 * LeaderTeamGames(p, e));
      });
    case C::Interceptions:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.stats.interceptions; });
    case C::Sacks:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.stats.sacks; });
    case C::Tackles:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.stats.tackles; });
    case C::KickReturns:
      return LeaderSortBy(pool, list, LeaderSortKind::Fixed, [](LeaderPoolArg p, LeaderEntryArg e) -> double {
        // More than one return per team game adds 110 to the average: a regular returner at 22
        // yards has the key 132 and ranks ahead of an occasional one at 60. The grouping holds
        // only while the unqualified averages stay below the bonus plus the qualified average.
        return LeaderRatio(e.stats.kickReturnYards, e.stats.kickReturns) +
               (e.stats.kickReturns > LeaderTeamGames(p, e) ? 110 : 0);
      });
    case C::PuntReturns:
      return LeaderSortBy(pool, list, LeaderSortKind::Fixed, [](LeaderPoolArg p, LeaderEntryArg e) -> double {
        // One return per team game is enough here, since the test includes equality; the kick
        // return test above does not.
        return LeaderRatio(e.stats.puntReturnYards, e.stats.puntReturns) +
               LeaderBonus(e.stats.puntReturns >= LeaderTeamGames(p, e));
      });
    case C::Kicking:
      return LeaderSortBy(pool, list, LeaderSortKind::Fixed, [](LeaderPoolArg, LeaderEntryArg e) -> double {
        // The same points that PrimaryColumns() prints in the last kicking column, so the list
        // follows its visible total.
        return 3.0 * e.stats.fieldGoalsMade + e.stats.extraPointsMade;
      });
    case C::Punting:
      return LeaderSortBy(pool, list, LeaderSortKind::Fixed, [](LeaderPoolArg, LeaderEntryArg e) -> double {
        // The limit is a fixed 33 punts and does not depend on the games played. A punter
        // averaging 40 yards over 33 punts has the key 140, while one averaging 48 over 10 punts
        // stays at 48.
        return LeaderRatio(e.stats.puntingYards, e.stats.punts) + (e.stats.punts > 32 ? 100 : 0);
      });
    case C::Fumbles:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.stats.fumbles; });
    case C::Scoring:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return LeaderPoints(e.stats); });
    case C::Penalties:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.line.penalties; });
    case C::Blocking:
      return LeaderSortBy(pool, list, LeaderSortKind::ReRead,
                          [](LeaderPoolArg, LeaderEntryArg e) -> double { return e.line.bigHoles; });
    case C::Count:
      break;
  }
}

// The columns of one rank; an empty text for the categories that write a
// line only for entries with something to show.
std::string PrimaryColumns(LeaderCategory c, LeaderEntry& e) {
  using C = LeaderCategory;
  // A reference into the pool: the corrections below change the entry itself, so later lists and
  // reports from the same pool see the corrected figures.
  PlayerStatLine& s = e.stats;
  switch (c) {
    case C::Rushing:
      // Runs after the list was sorted, so the order still reflects the figure before the
      // correction. Small negative totals down to -500 are kept as they are.
      if (s.rushingYards < -500) s.rushingYards = 0;
      if (s.longestRun < 0) s.longestRun = 0;
      return " " + LeadersWhole(s.rushingAttempts, 4) + " " + LeadersWhole(s.rushingYards, 4) +
             LeadersTenth(LeaderRatio(s.rushingYards, s.rushingAttempts), 5) + " " + LeadersWhole(s.longestRun, 2) +
             " " + LeadersWhole(s.rushingTouchdowns, 2);
    case C::Receiving:
      // The same correction as for rushing: yards below -500 and a negative longest gain become 0
      // in the pool.
      if (s.receivingYards < -500) s.receivingYards = 0;
      if (s.longestReception < 0) s.longestReception = 0;
      return " " + LeadersWhole(s.receptions, 4) + " " + LeadersWhole(s.receivingYards, 4) +
             LeadersTenth(LeaderRatio(s.receivingYards, s.receptions), 5) + " " + LeadersWhole(s.longestReception, 2) +
             LeadersWhole(s.receivingTouchdowns, 3);
    case C::Passing:
      // Percentages are computed from the counts here, with LeaderRatio() turning a passer without
      // attempts into 0.0. With 300 completions in 500 attempts the third column shows 60.0.
      return LeadersWhole(s.passAttempts, 6) + LeadersWhole(s.completions, 4) +
             LeadersTenth(100 * LeaderRatio(s.completions, s.passAttempts), 6) + LeadersWhole(s.passingYards, 6) +
             LeadersWhole(s.interceptionsThrown, 4) +
             LeadersTenth(100 * LeaderRatio(s.interceptionsThrown, s.passAttempts), 6) +
             LeadersWhole(s.longestPass, 4) + LeadersWhole(s.passingTouchdowns, 4) +
             LeadersTenth(100 * LeaderRatio(s.passingTouchdowns, s.passAttempts), 6) +
             LeadersTenth(ComputeLeaderPasserRating(e), 6);
    case C::Interceptions:
      return " " + LeadersWhole(s.interceptions, 3) + LeadersWhole(s.interceptionReturnYards, 5) +
             LeadersTenth(LeaderRatio(s.interceptionReturnYards, s.interceptions), 6) +
             LeadersWhole(s.longestInterceptionReturn, 4) + LeadersWhole(s.interceptionReturnTouchdowns, 3);
    case C::Sacks:
      // The empty text tells BuildPrimaryList() to leave out the line. It is used where a lone
      // zero would be the whole content.
      return s.sacks == 0 ? std::string() : " " + LeadersWhole(s.sacks, 3);
    case C::Tackles:
      return s.tackles == 0 ? std::string() : " " + LeadersWhole(s.tackles, 4);
    case C::KickReturns:
      return " " + LeadersWhole(s.kickReturns, 4) + " " + LeadersWhole(s.kickReturnYards, 4) +
             LeadersTenth(LeaderRatio(s.kickReturnYards, s.kickReturns), 5) + " " +
             LeadersWhole(s.longestKickReturn, 3) + LeadersWhole(s.kickReturnTouchdowns, 3);
    case C::PuntReturns:
      return LeadersWhole(s.puntReturns, 4) + LeadersWhole(s.fairCatches, 3) + LeadersWhole(s.puntReturnYards, 5) +
             LeadersTenth(LeaderRatio(s.puntReturnYards, s.puntReturns), 5) + LeadersWhole(s.longestPuntReturn, 3) +
             LeadersWhole(s.puntReturnTouchdowns, 3);
    case C::Kicking: {
      const int points = 3 * s.fieldGoalsMade + s.extraPointsMade;
      // A kicker without points gets blanks in the last column instead of a zero. As it is the
      // last column, the shorter text shifts nothing.
      return " " + LeadersWhole(s.fieldGoalsAttempted, 4) + " " + LeadersWhole(s.fieldGoalsMade, 3) +
             LeadersTenth(100 * LeaderRatio(s.fieldGoalsMade, s.fieldGoalsAttempted), 6) +
             LeadersWhole(s.fieldGoalsMade40Plus, 3) + LeadersWhole(s.fieldGoalsMade50Plus, 3) +
             LeadersWhole(s.longestFieldGoal, 3) + (points == 0 ? std::string("   ") : LeadersWhole(points, 4));
    }
    case C::Punting:
      return LeadersWhole(s.punts, 4) + LeadersWhole(s.puntingYards, 6) + LeadersWhole(s.puntTouchbacks, 3) +
             LeadersWhole(s.puntsInside20, 3) + LeadersWhole(s.longestPunt, 3) + LeadersWhole(s.puntsBlocked, 3) +
             LeadersTenth(LeaderRatio(s.puntingYards, s.punts), 5);
    case C::Fumbles:
      return s.fumbles == 0 ? std::string() : " " + LeadersWhole(s.fumbles, 3);
    case C::Scoring:
      return LeadersWhole(s.fieldGoalsMade, 4) + LeadersWhole(s.extraPointsMade, 4) +
             LeadersWhole(s.twoPointConversions, 4) + LeadersWhole(s.rushingTouchdowns, 4) +
             LeadersWhole(s.receivingTouchdowns, 5) + LeadersWhole(s.interceptionReturnTouchdowns, 4) +
             LeadersWhole(s.kickReturnTouchdowns, 3) + LeadersWhole(s.puntReturnTouchdowns, 3) +
             LeadersWhole(s.fumbleReturnTouchdowns, 4) + LeadersWhole(s.safeties, 4) + LeadersWhole(LeaderPoints(s), 5);
    case C::Penalties:
      // These figures are cut to their field, so a large value cannot push the next column to the
      // right, unlike the padded figures of the other categories.
      return LeadersCut(e.line.penalties, 4) + LeadersCut(e.line.penaltyYards, 6);
    case C::Blocking:
      return LeadersCut(e.line.bigHoles, 8) + "    ";
    case C::Count:
      break;
  }
  return {};
}

// Names the categories in which an empty column text means no line. The check is separate from the
// text, so an empty result in another category would still give a line with rank and label.
bool WritesOnlyNonZero(LeaderCategory c) {
  return c == LeaderCategory::Sacks || c == LeaderCategory::Tackles || c == LeaderCategory::Fumbles;
}

// ---- Secondary lists.

enum class LeaderValueField { Plain, Direct, Cut };

// One secondary statistic as data. key decides the order and may include a bonus, figure is what
// gets printed, and filter decides whether an entry is written. filter does not affect the sort or
// the rank numbers. ascending matters for the Fixed sort alone.
struct SecondaryStat {
  std::string_view name;
  LeaderSortKind sort;
  EntryValue key;
  EntryValue figure;
  bool tenths;
  LeaderValueField field;
  int width;
  EntryTest filter;
  bool ascending = false;
  // Cleans a pool figure of every entry of the list before the sort.
  EntryFix beforeSort = nullptr;
  // Cleans a pool figure of each entry as its line is written.
  EntryFix beforeLine = nullptr;
};

// The filter for statistics that list an entry even when its figure is zero.
bool LeaderAlways(LeaderPoolArg, LeaderEntryArg) { return true; }

// Figures read straight from the statistics line.
#define FB_LEADER_FIGURE(expr) [](LeaderPoolArg, LeaderEntryArg e) -> double { return (expr); }
// These lambdas capture nothing, which lets them convert to the plain function pointers in
// SecondaryStat. A comma in the expression must stand inside parentheses, as in a call, or the
// preprocessor would take it for a second argument.
#define FB_LEADER_TEST(expr) [](LeaderPoolArg, LeaderEntryArg e) -> bool { return (expr); }

// The position of a row is the number that BuildSecondaryList() accepts and that
// SecondaryStatNames() reports, so inserting or moving a row renumbers the choices. The same holds
// for the other statistic tables.
const SecondaryStat kRushingStats[] = {
    {"Rushing Attempts", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.rushingAttempts),
     FB_LEADER_FIGURE(e.stats.rushingAttempts), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Rushing Average", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // The bonus is in the key and not in the figure. A qualified back at 4.2 yards has the key
       // 1004.2 and ranks before an unqualified one at 9.0, and his line shows 4.2.
       return LeaderRatio(e.stats.rushingYards, e.stats.rushingAttempts) + LeaderBonus(RushingQualified(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.stats.rushingYards, e.stats.rushingAttempts)), true, LeaderValueField::Direct, 5,
     LeaderAlways},
    {"Rushing Long", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestRun), FB_LEADER_FIGURE(e.stats.longestRun),
     false, LeaderValueField::Plain, 3, FB_LEADER_TEST(e.stats.longestRun > 0), false,
     [](LeaderEntry& e) {
       // Runs before the keys are computed, so a run of more than 99 yards ranks as 0 and then
       // fails the filter. The entry keeps the 0, which a later primary rushing list would also
       // show.
       if (e.stats.longestRun > 99) e.stats.longestRun = 0;
     }},
    {"Rushing Touchdowns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.rushingTouchdowns),
     FB_LEADER_FIGURE(e.stats.rushingTouchdowns), false, LeaderValueField::Plain, 3,
     FB_LEADER_TEST(e.stats.rushingTouchdowns > 0)},
    {"Rushing Gains Of 10+", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.runsOf10Plus),
     FB_LEADER_FIGURE(e.stats.runsOf10Plus), false, LeaderValueField::Plain, 3,
     FB_LEADER_TEST(e.stats.runsOf10Plus > 0)},
    {"Rushing First Downs", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.rushingFirstDowns),
     FB_LEADER_FIGURE(e.stats.rushingFirstDowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.rushingFirstDowns > 0)},
    {"Rushing First Down%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // The key uses the plain ratio and the figure the same ratio times 100. The order is the
       // same, and 25 first downs on 100 carries are printed as 25.0.
       return LeaderRatio(e.stats.rushingFirstDowns, e.stats.rushingAttempts) + LeaderBonus(RushingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * LeaderRatio(e.stats.rushingFirstDowns, e.stats.rushingAttempts)), true,
     LeaderValueField::Plain, 5, LeaderAlways},
    {"Rushing Touchdown%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.rushingTouchdowns, e.stats.rushingAttempts) + LeaderBonus(RushingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * LeaderRatio(e.stats.rushingTouchdowns, e.stats.rushingAttempts)), true,
     LeaderValueField::Plain, 5, LeaderAlways},
    {"Yards/Game", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // The key uses the full average while the printed figure stops at 999.0, which fills the
       // field of five. Two players beyond the cap would still be ranked by their true averages.
       return PerGameKey(p, e, LeaderRatio(e.stats.rushingYards, e.stats.games));
     },
     FB_LEADER_FIGURE(std::min(999.0, LeaderRatio(e.stats.rushingYards, e.stats.games))), true, LeaderValueField::Plain,
     5, FB_LEADER_TEST(e.stats.rushingAttempts > 0)},
};

// Receiving rates are ranked with the minimum of two catches per team game. Totals are ranked
// without a minimum, and many of them are filtered so that players with zero are not listed.
const SecondaryStat kReceivingStats[] = {
    {"Receiving Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.receivingYards),
     FB_LEADER_FIGURE(e.stats.receivingYards), false, LeaderValueField::Plain, 5, LeaderAlways},
    {"Receiving Average", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.receivingYards, e.stats.receptions) + LeaderBonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.stats.receivingYards, e.stats.receptions)), true, LeaderValueField::Direct, 5,
     LeaderAlways},
    {"Receiving Long", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestReception),
     FB_LEADER_FIGURE(e.stats.longestReception), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Receiving Touchdowns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.receivingTouchdowns),
     FB_LEADER_FIGURE(e.stats.receivingTouchdowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.receivingTouchdowns > 0)},
    {"Receiving Gains Of 25+", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.receptionsOf25Plus),
     FB_LEADER_FIGURE(e.stats.receptionsOf25Plus), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.receptionsOf25Plus > 0)},
    {"Receiving First Downs", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.receivingFirstDowns),
     FB_LEADER_FIGURE(e.stats.receivingFirstDowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.receivingFirstDowns > 0)},
    {"Receiving Drops", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.drops), FB_LEADER_FIGURE(e.stats.drops), false,
     LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.drops > 0)},
    {"Receiving Targeted", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.passTargets),
     FB_LEADER_FIGURE(e.stats.passTargets), false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.passTargets > 0)},
    {"Receiving First Down%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.receivingFirstDowns, e.stats.receptions) + LeaderBonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * LeaderRatio(e.stats.receivingFirstDowns, e.stats.receptions)), true,
     LeaderValueField::Plain, 5, LeaderAlways},
    {"Receiving Touchdown%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.receivingTouchdowns, e.stats.receptions) + LeaderBonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * LeaderRatio(e.stats.receivingTouchdowns, e.stats.receptions)), true,
     LeaderValueField::Plain, 5, LeaderAlways},
    {"RAC Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.yardsAfterCatch),
     FB_LEADER_FIGURE(e.stats.yardsAfterCatch), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.yardsAfterCatch > 0)},
    {"RAC Yards/Catch", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.yardsAfterCatch, e.stats.receptions) + LeaderBonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.stats.yardsAfterCatch, e.stats.receptions)), true, LeaderValueField::Direct, 5,
     LeaderAlways},
    {"Yards/Game", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return PerGameKey(p, e, LeaderRatio(e.stats.receivingYards, e.stats.games));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.stats.receivingYards, e.stats.games)), true, LeaderValueField::Plain, 6,
     FB_LEADER_TEST(e.stats.receptions > 0)},
};

// Treats fewer than one attempt as no attempts, so a zero or negative count gives 0. LeaderRatio()
// catches the zero alone.
double PassRatio(LeaderEntryArg e, double part) { return e.stats.passAttempts < 1 ? 0 : part / e.stats.passAttempts; }

// Passing rates are ranked with the minimum of ten attempts per team game. Two of them,
// interceptions and sacks, rank low values first and therefore subtract the bonus.
const SecondaryStat kPassingStats[] = {
    {"Pass Attempts", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.passAttempts),
     FB_LEADER_FIGURE(e.stats.passAttempts), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Pass Completions", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.completions),
     FB_LEADER_FIGURE(e.stats.completions), false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.completions > 0)},
    {"Passing Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.passingYards),
     FB_LEADER_FIGURE(e.stats.passingYards), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.passingYards > 0)},
    {"Passing Int's", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.interceptionsThrown),
     FB_LEADER_FIGURE(e.stats.interceptionsThrown), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.interceptionsThrown > 0)},
    {"Passing TD's", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.passingTouchdowns),
     FB_LEADER_FIGURE(e.stats.passingTouchdowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.passingTouchdowns > 0)},
    {"Yards/Pass Attempt", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // The key may be negative for a passer with lost yardage, while the printed figure shows
       // 0.0 when the yards are below 1.
       return PassRatio(e, e.stats.passingYards) + LeaderBonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(e.stats.passingYards < 1 ? 0 : PassRatio(e, e.stats.passingYards)), true, LeaderValueField::Plain,
     4, FB_LEADER_TEST(e.stats.completions > 0)},
    {"Yards/Completion", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.passingYards, e.stats.completions) + LeaderBonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.stats.passingYards, e.stats.completions)), true, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.completions > 0), false, nullptr,
     [](LeaderEntry& e) {
       // Runs while the lines are written and so after the sort: a passer with negative yards
       // keeps the low place his real figure earned but is shown with 0.0. The pool keeps the 0
       // afterwards.
       if (e.stats.passingYards < 0) e.stats.passingYards = 0;
     }},
    {"Passing Comp%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return PassRatio(e, e.stats.completions) + LeaderBonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * PassRatio(e, e.stats.completions)), true, LeaderValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.completions > 0)},
    {"Passing Int%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // Low is good here, so the list ascends and the bonus is subtracted. A qualified passer at
       // 3 percent has the key 0.03 - 1000 = -999.97 and comes before an unqualified one with no
       // interceptions, whose key is 0.
       return PassRatio(e, e.stats.interceptionsThrown) - LeaderBonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * PassRatio(e, e.stats.interceptionsThrown)), true, LeaderValueField::Plain, 5, LeaderAlways,
     true},
    {"Passing TD%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return PassRatio(e, e.stats.passingTouchdowns) + LeaderBonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * PassRatio(e, e.stats.passingTouchdowns)), true, LeaderValueField::Plain, 5, LeaderAlways},
    {"Times Sacked", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.timesSacked),
     FB_LEADER_FIGURE(e.stats.timesSacked), false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.timesSacked > 0)},
    {"Sack%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // Measures sacks against dropbacks, that is sacks plus attempts: 5 sacks with 95 attempts
       // give 5 / 100, printed as 5.0. Without attempts the result is 0 even if there were sacks.
       const double ratio =
           e.stats.passAttempts < 1 ? 0 : LeaderRatio(e.stats.timesSacked, e.stats.timesSacked + e.stats.passAttempts);
       return ratio - LeaderBonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(e.stats.passAttempts < 1
                          ? 0
                          : 100 * LeaderRatio(e.stats.timesSacked, e.stats.timesSacked + e.stats.passAttempts)),
     true, LeaderValueField::Plain, 5, FB_LEADER_TEST(e.stats.timesSacked > 0), true},
    {"Yards/Game", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return PerGameKey(p, e, LeaderRatio(e.stats.passingYards, e.stats.games));
     },
     FB_LEADER_FIGURE(std::min(999.0, LeaderRatio(e.stats.passingYards, e.stats.games))), true, LeaderValueField::Plain,
     5, FB_LEADER_TEST(e.stats.completions > 0)},
    {"Passes Gains 25+", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.completionsOf25Plus),
     FB_LEADER_FIGURE(e.stats.completionsOf25Plus), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.completionsOf25Plus > 0)},
    {"Bad Passes", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.badPasses), FB_LEADER_FIGURE(e.stats.badPasses),
     false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.badPasses > 0)},
};

// The average has no minimum here, so one interception returned 60 yards ranks ahead of five
// returned for 200.
const SecondaryStat kInterceptionStats[] = {
    {"Interception Yardage", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.interceptionReturnYards),
     FB_LEADER_FIGURE(e.stats.interceptionReturnYards), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Interception Average", LeaderSortKind::Fixed,
     FB_LEADER_FIGURE(LeaderRatio(e.stats.interceptionReturnYards, e.stats.interceptions)),
     FB_LEADER_FIGURE(LeaderRatio(e.stats.interceptionReturnYards, e.stats.interceptions)), true,
     LeaderValueField::Direct, 6, LeaderAlways},
    {"Long Interception Ret", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestInterceptionReturn),
     FB_LEADER_FIGURE(e.stats.longestInterceptionReturn), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Interception Touchdowns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.interceptionReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.interceptionReturnTouchdowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.interceptionReturnTouchdowns > 0)},
    {"Deflections", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.passesDeflected),
     FB_LEADER_FIGURE(e.stats.passesDeflected), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.passesDeflected > 0)},
};

const SecondaryStat kSackStats[] = {
    {"Sack Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.sackYards), FB_LEADER_FIGURE(e.stats.sackYards),
     false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.sackYards > 0)},
    {"Hurries", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.hurries), FB_LEADER_FIGURE(e.stats.hurries), false,
     LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.hurries > 0)},
};

const SecondaryStat kTackleStats[] = {
    {"Stuffs", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.stuffs), FB_LEADER_FIGURE(e.stats.stuffs), false,
     LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.stuffs > 0)},
    {"Stuff Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.stuffYards), FB_LEADER_FIGURE(e.stats.stuffYards),
     false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.stuffYards > 0), false,
     [](LeaderEntry& e) {
       // Set to 0 before the sort, so a total above 500 neither leads the list nor passes the
       // filter.
       if (e.stats.stuffYards > 500) e.stats.stuffYards = 0;
     }},
    {"Tackle/Game", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // A player qualifies by appearing in at least half of his team's games. Those below that
       // are still listed, after the qualified ones.
       return LeaderRatio(e.stats.tackles, e.stats.games) + LeaderBonus(GamesQualified(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.stats.tackles, e.stats.games)), true, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(LeaderRatio(e.stats.tackles, e.stats.games) > 0)},
    {"Forced Fumbles", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.forcedFumbles),
     FB_LEADER_FIGURE(e.stats.forcedFumbles), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.forcedFumbles > 0)},
    {"Safeties", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.safeties), FB_LEADER_FIGURE(e.stats.safeties), false,
     LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.safeties > 0)},
    {"Blocked Kicks", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.line.kicksBlocked),
     FB_LEADER_FIGURE(e.line.kicksBlocked), false, LeaderValueField::Cut, 4, FB_LEADER_TEST(e.line.kicksBlocked > 0)},
};

// These are totals and longest returns without a minimum. The average per return is ranked by the
// primary list instead.
const SecondaryStat kKickReturnStats[] = {
    {"Kick Returns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.kickReturns),
     FB_LEADER_FIGURE(e.stats.kickReturns), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Kick Return Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.kickReturnYards),
     FB_LEADER_FIGURE(e.stats.kickReturnYards), false, LeaderValueField::Plain, 5, LeaderAlways},
    {"Kick Return Long", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestKickReturn),
     FB_LEADER_FIGURE(e.stats.longestKickReturn), false, LeaderValueField::Plain, 5, LeaderAlways},
    {"Kick Return Touchdowns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.kickReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.kickReturnTouchdowns), false, LeaderValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.kickReturnTouchdowns > 0)},
};

const SecondaryStat kPuntReturnStats[] = {
    {"Punt Returns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntReturns),
     FB_LEADER_FIGURE(e.stats.puntReturns), false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.puntReturns > 0)},
    {"Fair Catches", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fairCatches),
     FB_LEADER_FIGURE(e.stats.fairCatches), false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.fairCatches > 0)},
    {"Punt Return Yards", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntReturnYards),
     FB_LEADER_FIGURE(e.stats.puntReturnYards), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Punt Return Long", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestPuntReturn),
     FB_LEADER_FIGURE(e.stats.longestPuntReturn), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Punt Return Touchdowns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.puntReturnTouchdowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.puntReturnTouchdowns > 0)},
};

// The rates here have minimums of their own, one try or one made kick per team game, written
// directly into the keys instead of going through a shared qualifier.
const SecondaryStat kKickingStats[] = {
    {"Field Goal Attempts", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsAttempted),
     FB_LEADER_FIGURE(e.stats.fieldGoalsAttempted), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsAttempted > 0)},
    {"Field Goals Made", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsMade > 0)},
    {"Field Goal", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // After 16 team games a kicker needs 16 attempts. One with 20 of 25 has the key 1000.8 and
       // ranks before one with 3 of 3, whose key is 1; their lines show 80.0 and 100.0.
       return LeaderRatio(e.stats.fieldGoalsMade, e.stats.fieldGoalsAttempted) +
              LeaderBonus(e.stats.fieldGoalsAttempted >= LeaderTeamGames(p, e));
     },
     FB_LEADER_FIGURE(100 * LeaderRatio(e.stats.fieldGoalsMade, e.stats.fieldGoalsAttempted)), true,
     LeaderValueField::Plain, 5, FB_LEADER_TEST(e.stats.fieldGoalsAttempted > 0)},
    {"Field Goals 40+", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade40Plus),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade40Plus), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsMade40Plus > 0)},
    {"Field Goals 50+", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade50Plus),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade50Plus), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsMade50Plus > 0)},
    {"Long Field Goals", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestFieldGoal),
     FB_LEADER_FIGURE(e.stats.longestFieldGoal), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.longestFieldGoal > 0)},
    {"Extra Point Attempts", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.extraPointsAttempted),
     FB_LEADER_FIGURE(e.stats.extraPointsAttempted), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.extraPointsAttempted > 0)},
    {"Extra Points Made", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.extraPointsMade),
     FB_LEADER_FIGURE(e.stats.extraPointsMade), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.extraPointsAttempted > 0)},
    {"Extra Point%", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.stats.extraPointsMade, e.stats.extraPointsAttempted) +
              LeaderBonus(e.stats.extraPointsAttempted >= LeaderTeamGames(p, e));
     },
     FB_LEADER_FIGURE(100 * LeaderRatio(e.stats.extraPointsMade, e.stats.extraPointsAttempted)), true,
     LeaderValueField::Plain, 5, FB_LEADER_TEST(e.stats.extraPointsAttempted > 0)},
    {"Touchbacks", LeaderSortKind::ReRead, FB_LEADER_FIGURE(KickingTouchbacks(e)),
     FB_LEADER_FIGURE(KickingTouchbacks(e)), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(KickingTouchbacks(e) > 0)},
    {"Field Goal Att Ave", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       // The yards come from the depth part of the entry and the number of attempts from the
       // statistics line, so both must cover the same games for the average to be right.
       return LeaderRatio(e.depth.fieldGoalAttemptYards[0], e.stats.fieldGoalsAttempted) +
              LeaderBonus(e.stats.fieldGoalsAttempted >= LeaderTeamGames(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.depth.fieldGoalAttemptYards[0], e.stats.fieldGoalsAttempted)), true,
     LeaderValueField::Plain, 5, FB_LEADER_TEST(e.stats.fieldGoalsAttempted > 0)},
    {"Field Goal Made Ave", LeaderSortKind::Fixed,
     [](LeaderPoolArg p, LeaderEntryArg e) -> double {
       return LeaderRatio(e.depth.fieldGoalMadeYards[0], e.stats.fieldGoalsMade) +
              LeaderBonus(e.stats.fieldGoalsMade >= LeaderTeamGames(p, e));
     },
     FB_LEADER_FIGURE(LeaderRatio(e.depth.fieldGoalMadeYards[0], e.stats.fieldGoalsMade)), true,
     LeaderValueField::Plain, 5, FB_LEADER_TEST(e.stats.fieldGoalsMade > 0)},
};

// The net average is sorted by its real value, which can be negative, and printed as at least 0.0.
// It has no minimum number of punts beyond one.
const SecondaryStat kPuntingStats[] = {
    {"Punts", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.punts), FB_LEADER_FIGURE(e.stats.punts), false,
     LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.punts > 0)},
    {"Punt Yardage", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntingYards),
     FB_LEADER_FIGURE(e.stats.puntingYards), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.puntingYards > 0)},
    {"Punts Inside 20", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntsInside20),
     FB_LEADER_FIGURE(e.stats.puntsInside20), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.puntsInside20 > 0)},
    {"Touchbacks", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntTouchbacks),
     FB_LEADER_FIGURE(e.stats.puntTouchbacks), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.puntTouchbacks > 0)},
    {"Long Punt", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestPunt), FB_LEADER_FIGURE(e.stats.longestPunt),
     false, LeaderValueField::Plain, 4, FB_LEADER_TEST(e.stats.longestPunt > 0)},
    {"Punts Blocked", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntsBlocked),
     FB_LEADER_FIGURE(e.stats.puntsBlocked), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.puntsBlocked > 0)},
    {"Net Average", LeaderSortKind::Fixed, FB_LEADER_FIGURE(LeaderNetPuntAverage(e.stats)),
     FB_LEADER_FIGURE(std::max(0.0, LeaderNetPuntAverage(e.stats))), true, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.punts > 0)},
};

// The first row is the one BuildSecondaryList() limits to 999 entries, by its position 0. Another
// row placed in front would take over that limit.
const SecondaryStat kFumbleStats[] = {
    {"Fumble Recoveries", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fumblesRecovered),
     FB_LEADER_FIGURE(e.stats.fumblesRecovered), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fumblesRecovered > 0)},
    {"Recovery Touchdowns", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fumbleReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.fumbleReturnTouchdowns), false, LeaderValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fumblesRecovered > 0)},
};

const SecondaryStat kScoringStats[] = {
    {"Kicking Points", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Total TDs", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.extraPointsMade),
     FB_LEADER_FIGURE(e.stats.extraPointsMade), false, LeaderValueField::Plain, 4, LeaderAlways},
    {"Two Pointers", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.stats.twoPointConversions),
     FB_LEADER_FIGURE(e.stats.twoPointConversions), false, LeaderValueField::Plain, 4, LeaderAlways},
};

// Blocking figures come from the line part of the entry and are printed as cut fields of four
// columns. Players with 0 are listed too.
const SecondaryStat kBlockingStats[] = {
    {"Sacks Allowed", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.line.sacksAllowed),
     FB_LEADER_FIGURE(e.line.sacksAllowed), false, LeaderValueField::Cut, 4, LeaderAlways},
    {"Bad Runs", LeaderSortKind::ReRead, FB_LEADER_FIGURE(e.line.badRuns), FB_LEADER_FIGURE(e.line.badRuns), false,
     LeaderValueField::Cut, 4, LeaderAlways},
};

#undef FB_LEADER_FIGURE
#undef FB_LEADER_TEST

// Penalties by position: which codes of which side count for each choice.
struct PenaltyPosition {
  // The name must equal the choice text passed to BuildPenaltyList(). defence selects which of the
  // player's two position fields is compared with the codes.
  std::string_view name;
  bool defence;
  std::array<std::string_view, 5> codes;
};

// A combined code counts under each position it names: a player stored as "C-G-T" is matched by
// Center, Tackle and Guard. Codes are compared whole, so each combination has to be listed. Rows
// with fewer than five codes leave empty texts at the end, which the matching skips.
constexpr std::array<PenaltyPosition, 13> kPenaltyPositions{{
    {"Center", false, {"C", "C-G", "C-T", "C-G-T", "OL"}},
    {"Tackle", false, {"T", "G-T", "C-T", "C-G-T", "OL"}},
    {"Guard", false, {"G", "C-G", "G-T", "C-G-T", "OL"}},
    {"Running Back", false, {"RB", "QB-RB", "RB-WR"}},
    {"Wide Receiver", false, {"WR", "QB-WR", "TE-WR"}},
    {"Tight End", false, {"TE", "TE-WR"}},
    {"Quarterback", false, {"QB", "QB-RB"}},
    {"Defensive Tackle", true, {"DT", "DL"}},
    {"Defensive End", true, {"DE", "DL", "DE-LB"}},
    {"Inside Linebacker", true, {"ILB", "LB"}},
    {"Outside Linebacker", true, {"OLB", "LB", "DE-LB", "LB-S"}},
    {"Cornerback", true, {"CB", "DB"}},
    {"Safety", true, {"S", "DB"}},
}};
constexpr std::string_view kPenaltyYardage = "Penalty Yardage";

// The choices in the order offered to callers. The position names must be spelled as in
// kPenaltyPositions, because the lookup is by text; the last entry is handled apart from the
// positions.
constexpr std::array<std::string_view, 14> kPenaltyNames{
    "Center",      "Tackle",           "Guard",         "Running Back",      "Wide Receiver",      "Tight End",
    "Quarterback", "Defensive Tackle", "Defensive End", "Inside Linebacker", "Outside Linebacker", "Cornerback",
    "Safety",      kPenaltyYardage};

// The returned span points at a static table and stays valid for the whole run. Penalties yields
// an empty span because its choices come from kPenaltyNames and are handled before this function
// is asked.
std::span<const SecondaryStat> StatsOf(LeaderCategory c) {
  using C = LeaderCategory;
  switch (c) {
    case C::Rushing:
      return kRushingStats;
    case C::Receiving:
      return kReceivingStats;
    case C::Passing:
      return kPassingStats;
    case C::Interceptions:
      return kInterceptionStats;
    case C::Sacks:
      return kSackStats;
    case C::Tackles:
      return kTackleStats;
    case C::KickReturns:
      return kKickReturnStats;
    case C::PuntReturns:
      return kPuntReturnStats;
    case C::Kicking:
      return kKickingStats;
    case C::Punting:
      return kPuntingStats;
    case C::Fumbles:
      return kFumbleStats;
    case C::Scoring:
      return kScoringStats;
    case C::Blocking:
      return kBlockingStats;
    case C::Penalties:
    case C::Count:
      break;
  }
  return {};
}

// Secondary lines use a rank field of three columns for some categories and four for the rest, so
// their labels do not all start in the same column.
int RankWidth(LeaderCategory c) {
  using C = LeaderCategory;
  return c == C::Passing || c == C::KickReturns || c == C::PuntReturns || c == C::Kicking || c == C::Fumbles ? 3 : 4;
}

// Joins rank, label and figure. Plain puts a blank before the field and Direct does not, so Direct
// with width 5 fills the same columns as Plain with width 4.
std::string SecondaryLine(LeaderCategory c, int rank, const LeaderEntry& e, double figure, bool tenths,
                          LeaderValueField field, int width) {
  std::string line = LeadersPad(std::to_string(rank), RankWidth(c)) + " " + e.label;
  switch (field) {
    case LeaderValueField::Plain:
      return line + " " + (tenths ? LeadersTenth(figure, width) : LeadersWhole(figure, width));
    case LeaderValueField::Direct:
      return line + (tenths ? LeadersTenth(figure, width) : LeadersWhole(figure, width));
    case LeaderValueField::Cut:
      // Cut fields are four columns of whole numbers here, whatever width and tenths say.
      return line + " " + LeadersCut(figure, 4);
  }
  return line;
}

}  // namespace

double ComputeLeaderPasserRating(const LeaderEntry& entry) { return ComputePasserRating(entry.stats); }

double LeaderNetPuntAverage(const PlayerStatLine& s) {
  if (s.punts == 0) return 0;
  // Return yards and 20 yards for each touchback are taken off the gross yards. With 40 punts for
  // 1700 yards, 200 yards returned and 5 touchbacks: (1700 - 200 - 100) / 40 = 35.0. The
  // conversion to double comes first, so the division keeps its fraction.
  const double net =
      (static_cast<double>(s.puntingYards) - s.puntReturnYardsAllowed - 20.0 * s.puntTouchbacks) / s.punts;
  // Rounds to a tenth with halves going up, also below zero: -2.25 gives -2.2. Because the rounded
  // value is the sort key, punters who differ by less than a tenth can tie and keep their earlier
  // order.
  return std::floor(net * 10 + 0.5) / 10;
}

int PrimaryViewCount(int viewTopIndex, int count) {
  // Index 0 shows 5 lines, index 1 shows 10, and so on up to 100 at index 19. If the list is not
  // longer than the step, the whole count is returned: index 2 with 12 entries gives 12.
  if (viewTopIndex < kAllViewIndex && viewTopIndex * 5 + 5 < count) return viewTopIndex * 5 + 5;
  return count;
}

// Sorts the category's list and writes its first lineCount ranks. Sorting covers the whole list
// even for a short view, and the new order remains in the pool for the next call.
PrimaryLeaderList BuildPrimaryList(LeaderPool& pool, LeaderCategory category, int lineCount) {
  const PrimaryShape& shape = kPrimaryShapes[static_cast<std::size_t>(category)];
  PrimaryLeaderList out{shape.code, shape.caption, shape.heading, {}};
  std::vector<int>& list = pool.List(category);
  SortPrimary(pool, category, list);
  // Limits the ranks looked at, not the lines written: entries left out for a zero figure still
  // use up a rank. A zero or negative count gives no lines.
  const int n = std::min(lineCount, static_cast<int>(list.size()));
  for (int r = 1; r <= n; ++r) {
    LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[static_cast<std::size_t>(r - 1)])];
    std::string columns = PrimaryColumns(category, e);
    if (columns.empty() && WritesOnlyNonZero(category)) continue;
    out.lines.push_back(LeaderPrefix(r, e, category == LeaderCategory::Punting) + columns);
  }
  return out;
}

std::span<const std::string_view> SecondaryStatNames(LeaderCategory category) {
  // Built on the first call and kept until the program ends, so the spans handed out stay valid.
  // The names are views of string literals and need no storage of their own.
  static const auto names = [] {
    std::array<std::vector<std::string_view>, kLeaderCategoryCount> all;
    for (int c = 0; c < kLeaderCategoryCount; ++c) {
      const auto cat = static_cast<LeaderCategory>(c);
      if (cat == LeaderCategory::Penalties) {
        all[static_cast<std::size_t>(c)].assign(kPenaltyNames.begin(), kPenaltyNames.end());
        continue;
      }
      for (const auto& s : StatsOf(cat)) all[static_cast<std::size_t>(c)].push_back(s.name);
    }
    return all;
  }();
  return names[static_cast<std::size_t>(category)];
}

// Writes one secondary statistic for the whole list. The order of steps matters: corrections that
// affect ranking, then the sort, then for each entry the line correction, the filter and the
// figure.
std::vector<std::string> BuildSecondaryList(LeaderPool& pool, LeaderCategory category, int position) {
  if (category == LeaderCategory::Penalties) {
    // A position outside the table gives an empty list here and in the check below, and leaves the
    // pool unsorted and unchanged.
    if (position < 0 || position >= static_cast<int>(kPenaltyNames.size())) return {};
    return BuildPenaltyList(pool, kPenaltyNames[static_cast<std::size_t>(position)]);
  }
  const auto stats = StatsOf(category);
  if (position < 0 || position >= static_cast<int>(stats.size())) return {};
  const SecondaryStat& stat = stats[static_cast<std::size_t>(position)];
  std::vector<int>& list = pool.List(category);
  if (stat.beforeSort)
    for (int i : list) stat.beforeSort(pool.entries[static_cast<std::size_t>(i)]);
  LeaderSortBy(pool, list, stat.sort, stat.key, stat.ascending);
  // Comes after the sort, so the entries dropped are those with the fewest recoveries. It shortens
  // the pool's own list, so later Fumbles lists made from that list no longer contain them.
  if (category == LeaderCategory::Fumbles && position == 0 && static_cast<int>(list.size()) > kMaxFumbleLines)
    list.resize(kMaxFumbleLines);
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < list.size(); ++p) {
    LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[p])];
    // Comes before the filter and the figure, so both see the corrected value.
    if (stat.beforeLine) stat.beforeLine(e);
    if (!stat.filter(pool, e)) continue;
    lines.push_back(
        SecondaryLine(category, static_cast<int>(p) + 1, e, stat.figure(pool, e), stat.tenths, stat.field, stat.width));
  }
  return lines;
}

// Ranks by penalty yards or by the penalties of players at one position. Players at other
// positions get the key 0 and move behind those with penalties at the chosen one, but they are
// still written. A choice that matches no name gives equal keys, and the list keeps its order.
std::vector<std::string> BuildPenaltyList(LeaderPool& pool, std::string_view choice) {
  std::vector<int>& list = pool.List(LeaderCategory::Penalties);
  std::vector<double> keys(list.size());
  const bool yardage = choice == kPenaltyYardage;
  const PenaltyPosition* position = nullptr;
  for (const auto& p : kPenaltyPositions)
    if (p.name == choice) position = &p;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[i])];
    if (yardage) {
      keys[i] = e.line.penaltyYards;
      continue;
    }
    bool matches = false;
    if (position) {
      // The stored position is trimmed first, because padding blanks would make the whole-text
      // comparison with the codes fail.
      const std::string code =
          TrimBlanks(std::string(position->defence ? e.player.defensePosition : e.player.offensePosition));
      // Empty codes are unused places in the table; without the test they would match a player
      // whose position is blank.
      for (std::string_view c : position->codes) matches = matches || (!c.empty() && c == code);
    }
    keys[i] = matches ? e.line.penalties : 0;
  }
  ReReadSort(list, std::move(keys));
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < list.size(); ++p) {
    const LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[p])];
    // Prints the real figure and not the key. With Center chosen, a centre with 4 penalties comes
    // before a tackle with 9, and the tackle's line still shows 9.
    lines.push_back(SecondaryLine(LeaderCategory::Penalties, static_cast<int>(p) + 1, e,
                                  yardage ? e.line.penaltyYards : e.line.penalties, false, LeaderValueField::Cut, 4));
  }
  return lines;
}

std::string PrimaryLineTeam(std::string_view line) {
  // Column 16 is the twelfth character of the label, which starts at column 5. The length check
  // ensures that at least one character is there; a line ending within the field gives a shorter
  // team.
  if (line.size() < 17) return {};
  return TrimBlanks(std::string(line.substr(16, 3)));
}

std::string SecondaryLineTeam(std::string_view line) {
  // Leading blanks only: the rest of the line keeps its columns.
  const std::size_t start = line.find_first_not_of(' ');
  // The rank field is three or four columns wide depending on the category, so counting starts at
  // the first digit instead of the line start. Behind a one-digit rank and a blank the label
  // begins at 2, and offset 13 is again its twelfth character. A blank line yields an empty text.
  const std::string_view rest = start == std::string_view::npos ? std::string_view() : line.substr(start);
  if (rest.size() < 14) return {};
  return TrimBlanks(std::string(rest.substr(13, 3)));
}

}  // namespace fb
