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

using P = const LeaderPool&;
using E = const LeaderEntry&;
using EntryValue = double (*)(P, E);
using EntryTest = bool (*)(P, E);
using EntryFix = void (*)(LeaderEntry&);

// Qualified entries rank ahead of every other by this bonus, which never
// shows in a line.
constexpr double kQualifiedBonus = 1000;
constexpr int kAllViewIndex = 20;
constexpr int kMaxFumbleLines = 999;

// ---- Formatting: masks of whole numbers and one decimal, right-aligned;
// a value wider than its field is written whole.

std::string LeadersPad(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

double LeadersRoundTenth(double v) { return v < 0 ? -std::floor(-v * 10 + 0.5) / 10 : std::floor(v * 10 + 0.5) / 10; }

std::string LeadersWhole(double v, int width) { return LeadersPad(fmt::format("{}", std::lround(v)), width); }
std::string LeadersTenth(double v, int width) {
  const double r = LeadersRoundTenth(v);
  return LeadersPad(fmt::format("{:.1f}", r == 0 ? 0.0 : r), width);
}
// The last `width` characters of blanks followed by the value.
std::string LeadersCut(double v, int width) {
  std::string text = std::string(static_cast<std::size_t>(width), ' ') + fmt::format("{}", std::lround(v));
  return text.substr(text.size() - static_cast<std::size_t>(width));
}

double Ratio(double a, double b) { return b == 0 ? 0 : a / b; }

// ---- The two exchange sorts.

// Keys are read afresh at every comparison: they go with the entry, so a
// parallel array of them is swapped along. Among equal keys the result is
// what these exact steps give, not the starting order.
void ReReadSort(std::vector<int>& list, std::vector<double> keys) {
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
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys, ascending](std::size_t a, std::size_t b) {
    return ascending ? keys[a] < keys[b] : keys[a] > keys[b];
  });
  std::vector<int> sorted(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = list[order[i]];
  list = std::move(sorted);
}

enum class SortKind { ReRead, Fixed };

void SortBy(LeaderPool& pool, std::vector<int>& list, SortKind kind, EntryValue key, bool ascending = false) {
  std::vector<double> keys(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) keys[i] = key(pool, pool.entries[static_cast<std::size_t>(list[i])]);
  if (kind == SortKind::ReRead)
    ReReadSort(list, std::move(keys));
  else
    FixedKeySort(list, keys, ascending);
}

// ---- Qualifiers; TG is the games of the entry's team.

double TeamGames(P p, E e) { return p.TeamGames(e); }
bool PassingQualified(P p, E e) { return e.stats.passAttempts >= 10 * TeamGames(p, e); }
bool RushingQualified(P p, E e) { return e.stats.rushingAttempts >= 8 * TeamGames(p, e); }
bool ReceivingQualified(P p, E e) { return e.stats.receptions >= 2 * TeamGames(p, e); }
bool GamesQualified(P p, E e) { return e.stats.games >= TeamGames(p, e) / 2; }
double Bonus(bool qualified) { return qualified ? kQualifiedBonus : 0; }
double PerGameKey(P p, E e, double ratio) { return ratio - (GamesQualified(p, e) ? 0 : kQualifiedBonus); }

int LeaderPoints(const PlayerStatLine& s) {
  const int touchdowns = s.rushingTouchdowns + s.receivingTouchdowns + s.fumbleReturnTouchdowns +
                         s.interceptionReturnTouchdowns + s.puntReturnTouchdowns + s.kickReturnTouchdowns;
  return static_cast<std::int16_t>(6 * touchdowns + 3 * s.fieldGoalsMade + s.extraPointsMade +
                                   2 * s.twoPointConversions + 2 * s.safeties);
}

// ---- Primary lists.

std::string Prefix(int rank, const LeaderEntry& e, bool punting = false) {
  return punting ? LeadersPad(std::to_string(rank), 3) + "  " + e.label
                 : LeadersPad(std::to_string(rank), 4) + " " + e.label;
}

struct PrimaryShape {
  const char* code;
  const char* caption;
  const char* heading;
};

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

void SortPrimary(LeaderPool& pool, LeaderCategory c, std::vector<int>& list) {
  using C = LeaderCategory;
  switch (c) {
    case C::Rushing:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.stats.rushingYards; });
    case C::Receiving:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.stats.receptions; });
    case C::Passing:
      return SortBy(pool, list, SortKind::Fixed, [](P p, E e) -> double {
        return ComputeLeaderPasserRating(e) + Bonus(e.stats.passAttempts > 14 * TeamGames(p, e));
      });
    case C::Interceptions:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.stats.interceptions; });
    case C::Sacks:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.stats.sacks; });
    case C::Tackles:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.stats.tackles; });
    case C::KickReturns:
      return SortBy(pool, list, SortKind::Fixed, [](P p, E e) -> double {
        return Ratio(e.stats.kickReturnYards, e.stats.kickReturns) + (e.stats.kickReturns > TeamGames(p, e) ? 110 : 0);
      });
    case C::PuntReturns:
      return SortBy(pool, list, SortKind::Fixed, [](P p, E e) -> double {
        return Ratio(e.stats.puntReturnYards, e.stats.puntReturns) + Bonus(e.stats.puntReturns >= TeamGames(p, e));
      });
    case C::Kicking:
      return SortBy(pool, list, SortKind::Fixed,
                    [](P, E e) -> double { return 3.0 * e.stats.fieldGoalsMade + e.stats.extraPointsMade; });
    case C::Punting:
      return SortBy(pool, list, SortKind::Fixed, [](P, E e) -> double {
        return Ratio(e.stats.puntingYards, e.stats.punts) + (e.stats.punts > 32 ? 100 : 0);
      });
    case C::Fumbles:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.stats.fumbles; });
    case C::Scoring:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return LeaderPoints(e.stats); });
    case C::Penalties:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.line.penalties; });
    case C::Blocking:
      return SortBy(pool, list, SortKind::ReRead, [](P, E e) -> double { return e.line.bigHoles; });
    case C::Count:
      break;
  }
}

// The columns of one rank; an empty text for the categories that write a
// line only for entries with something to show.
std::string PrimaryColumns(LeaderCategory c, LeaderEntry& e) {
  using C = LeaderCategory;
  PlayerStatLine& s = e.stats;
  switch (c) {
    case C::Rushing:
      if (s.rushingYards < -500) s.rushingYards = 0;
      if (s.longestRun < 0) s.longestRun = 0;
      return " " + LeadersWhole(s.rushingAttempts, 4) + " " + LeadersWhole(s.rushingYards, 4) +
             LeadersTenth(Ratio(s.rushingYards, s.rushingAttempts), 5) + " " + LeadersWhole(s.longestRun, 2) + " " +
             LeadersWhole(s.rushingTouchdowns, 2);
    case C::Receiving:
      if (s.receivingYards < -500) s.receivingYards = 0;
      if (s.longestReception < 0) s.longestReception = 0;
      return " " + LeadersWhole(s.receptions, 4) + " " + LeadersWhole(s.receivingYards, 4) +
             LeadersTenth(Ratio(s.receivingYards, s.receptions), 5) + " " + LeadersWhole(s.longestReception, 2) +
             LeadersWhole(s.receivingTouchdowns, 3);
    case C::Passing:
      return LeadersWhole(s.passAttempts, 6) + LeadersWhole(s.completions, 4) +
             LeadersTenth(100 * Ratio(s.completions, s.passAttempts), 6) + LeadersWhole(s.passingYards, 6) +
             LeadersWhole(s.interceptionsThrown, 4) +
             LeadersTenth(100 * Ratio(s.interceptionsThrown, s.passAttempts), 6) + LeadersWhole(s.longestPass, 4) +
             LeadersWhole(s.passingTouchdowns, 4) + LeadersTenth(100 * Ratio(s.passingTouchdowns, s.passAttempts), 6) +
             LeadersTenth(ComputeLeaderPasserRating(e), 6);
    case C::Interceptions:
      return " " + LeadersWhole(s.interceptions, 3) + LeadersWhole(s.interceptionReturnYards, 5) +
             LeadersTenth(Ratio(s.interceptionReturnYards, s.interceptions), 6) +
             LeadersWhole(s.longestInterceptionReturn, 4) + LeadersWhole(s.interceptionReturnTouchdowns, 3);
    case C::Sacks:
      return s.sacks == 0 ? std::string() : " " + LeadersWhole(s.sacks, 3);
    case C::Tackles:
      return s.tackles == 0 ? std::string() : " " + LeadersWhole(s.tackles, 4);
    case C::KickReturns:
      return " " + LeadersWhole(s.kickReturns, 4) + " " + LeadersWhole(s.kickReturnYards, 4) +
             LeadersTenth(Ratio(s.kickReturnYards, s.kickReturns), 5) + " " + LeadersWhole(s.longestKickReturn, 3) +
             LeadersWhole(s.kickReturnTouchdowns, 3);
    case C::PuntReturns:
      return LeadersWhole(s.puntReturns, 4) + LeadersWhole(s.fairCatches, 3) + LeadersWhole(s.puntReturnYards, 5) +
             LeadersTenth(Ratio(s.puntReturnYards, s.puntReturns), 5) + LeadersWhole(s.longestPuntReturn, 3) +
             LeadersWhole(s.puntReturnTouchdowns, 3);
    case C::Kicking: {
      const int points = 3 * s.fieldGoalsMade + s.extraPointsMade;
      return " " + LeadersWhole(s.fieldGoalsAttempted, 4) + " " + LeadersWhole(s.fieldGoalsMade, 3) +
             LeadersTenth(100 * Ratio(s.fieldGoalsMade, s.fieldGoalsAttempted), 6) +
             LeadersWhole(s.fieldGoalsMade40Plus, 3) + LeadersWhole(s.fieldGoalsMade50Plus, 3) +
             LeadersWhole(s.longestFieldGoal, 3) + (points == 0 ? std::string("   ") : LeadersWhole(points, 4));
    }
    case C::Punting:
      return LeadersWhole(s.punts, 4) + LeadersWhole(s.puntingYards, 6) + LeadersWhole(s.puntTouchbacks, 3) +
             LeadersWhole(s.puntsInside20, 3) + LeadersWhole(s.longestPunt, 3) + LeadersWhole(s.puntsBlocked, 3) +
             LeadersTenth(Ratio(s.puntingYards, s.punts), 5);
    case C::Fumbles:
      return s.fumbles == 0 ? std::string() : " " + LeadersWhole(s.fumbles, 3);
    case C::Scoring:
      return LeadersWhole(s.fieldGoalsMade, 4) + LeadersWhole(s.extraPointsMade, 4) +
             LeadersWhole(s.twoPointConversions, 4) + LeadersWhole(s.rushingTouchdowns, 4) +
             LeadersWhole(s.receivingTouchdowns, 5) + LeadersWhole(s.interceptionReturnTouchdowns, 4) +
             LeadersWhole(s.kickReturnTouchdowns, 3) + LeadersWhole(s.puntReturnTouchdowns, 3) +
             LeadersWhole(s.fumbleReturnTouchdowns, 4) + LeadersWhole(s.safeties, 4) + LeadersWhole(LeaderPoints(s), 5);
    case C::Penalties:
      return LeadersCut(e.line.penalties, 4) + LeadersCut(e.line.penaltyYards, 6);
    case C::Blocking:
      return LeadersCut(e.line.bigHoles, 8) + "    ";
    case C::Count:
      break;
  }
  return {};
}

bool WritesOnlyNonZero(LeaderCategory c) {
  return c == LeaderCategory::Sacks || c == LeaderCategory::Tackles || c == LeaderCategory::Fumbles;
}

// ---- Secondary lists.

enum class ValueField { Plain, Direct, Cut };

struct SecondaryStat {
  std::string_view name;
  SortKind sort;
  EntryValue key;
  EntryValue figure;
  bool tenths;
  ValueField field;
  int width;
  EntryTest filter;
  bool ascending = false;
  // Cleans a pool figure of every entry of the list before the sort.
  EntryFix beforeSort = nullptr;
  // Cleans a pool figure of each entry as its line is written.
  EntryFix beforeLine = nullptr;
};

bool Always(P, E) { return true; }

// Figures read straight from the statistics line.
#define FB_LEADER_FIGURE(expr) [](P, E e) -> double { return (expr); }
#define FB_LEADER_TEST(expr) [](P, E e) -> bool { return (expr); }

const SecondaryStat kRushingStats[] = {
    {"Rushing Attempts", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.rushingAttempts),
     FB_LEADER_FIGURE(e.stats.rushingAttempts), false, ValueField::Plain, 4, Always},
    {"Rushing Average", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.rushingYards, e.stats.rushingAttempts) + Bonus(RushingQualified(p, e));
     },
     FB_LEADER_FIGURE(Ratio(e.stats.rushingYards, e.stats.rushingAttempts)), true, ValueField::Direct, 5, Always},
    {"Rushing Long", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestRun), FB_LEADER_FIGURE(e.stats.longestRun),
     false, ValueField::Plain, 3, FB_LEADER_TEST(e.stats.longestRun > 0), false,
     [](LeaderEntry& e) {
       if (e.stats.longestRun > 99) e.stats.longestRun = 0;
     }},
    {"Rushing Touchdowns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.rushingTouchdowns),
     FB_LEADER_FIGURE(e.stats.rushingTouchdowns), false, ValueField::Plain, 3,
     FB_LEADER_TEST(e.stats.rushingTouchdowns > 0)},
    {"Rushing Gains Of 10+", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.runsOf10Plus),
     FB_LEADER_FIGURE(e.stats.runsOf10Plus), false, ValueField::Plain, 3, FB_LEADER_TEST(e.stats.runsOf10Plus > 0)},
    {"Rushing First Downs", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.rushingFirstDowns),
     FB_LEADER_FIGURE(e.stats.rushingFirstDowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.rushingFirstDowns > 0)},
    {"Rushing First Down%", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.rushingFirstDowns, e.stats.rushingAttempts) + Bonus(RushingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * Ratio(e.stats.rushingFirstDowns, e.stats.rushingAttempts)), true, ValueField::Plain, 5,
     Always},
    {"Rushing Touchdown%", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.rushingTouchdowns, e.stats.rushingAttempts) + Bonus(RushingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * Ratio(e.stats.rushingTouchdowns, e.stats.rushingAttempts)), true, ValueField::Plain, 5,
     Always},
    {"Yards/Game", SortKind::Fixed,
     [](P p, E e) -> double { return PerGameKey(p, e, Ratio(e.stats.rushingYards, e.stats.games)); },
     FB_LEADER_FIGURE(std::min(999.0, Ratio(e.stats.rushingYards, e.stats.games))), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.rushingAttempts > 0)},
};

const SecondaryStat kReceivingStats[] = {
    {"Receiving Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.receivingYards),
     FB_LEADER_FIGURE(e.stats.receivingYards), false, ValueField::Plain, 5, Always},
    {"Receiving Average", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.receivingYards, e.stats.receptions) + Bonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(Ratio(e.stats.receivingYards, e.stats.receptions)), true, ValueField::Direct, 5, Always},
    {"Receiving Long", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestReception),
     FB_LEADER_FIGURE(e.stats.longestReception), false, ValueField::Plain, 4, Always},
    {"Receiving Touchdowns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.receivingTouchdowns),
     FB_LEADER_FIGURE(e.stats.receivingTouchdowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.receivingTouchdowns > 0)},
    {"Receiving Gains Of 25+", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.receptionsOf25Plus),
     FB_LEADER_FIGURE(e.stats.receptionsOf25Plus), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.receptionsOf25Plus > 0)},
    {"Receiving First Downs", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.receivingFirstDowns),
     FB_LEADER_FIGURE(e.stats.receivingFirstDowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.receivingFirstDowns > 0)},
    {"Receiving Drops", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.drops), FB_LEADER_FIGURE(e.stats.drops), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.drops > 0)},
    {"Receiving Targeted", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.passTargets),
     FB_LEADER_FIGURE(e.stats.passTargets), false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.passTargets > 0)},
    {"Receiving First Down%", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.receivingFirstDowns, e.stats.receptions) + Bonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * Ratio(e.stats.receivingFirstDowns, e.stats.receptions)), true, ValueField::Plain, 5,
     Always},
    {"Receiving Touchdown%", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.receivingTouchdowns, e.stats.receptions) + Bonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(100 * Ratio(e.stats.receivingTouchdowns, e.stats.receptions)), true, ValueField::Plain, 5,
     Always},
    {"RAC Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.yardsAfterCatch),
     FB_LEADER_FIGURE(e.stats.yardsAfterCatch), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.yardsAfterCatch > 0)},
    {"RAC Yards/Catch", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.yardsAfterCatch, e.stats.receptions) + Bonus(ReceivingQualified(p, e));
     },
     FB_LEADER_FIGURE(Ratio(e.stats.yardsAfterCatch, e.stats.receptions)), true, ValueField::Direct, 5, Always},
    {"Yards/Game", SortKind::Fixed,
     [](P p, E e) -> double { return PerGameKey(p, e, Ratio(e.stats.receivingYards, e.stats.games)); },
     FB_LEADER_FIGURE(Ratio(e.stats.receivingYards, e.stats.games)), true, ValueField::Plain, 6,
     FB_LEADER_TEST(e.stats.receptions > 0)},
};

double PassRatio(E e, double part) { return e.stats.passAttempts < 1 ? 0 : part / e.stats.passAttempts; }

const SecondaryStat kPassingStats[] = {
    {"Pass Attempts", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.passAttempts), FB_LEADER_FIGURE(e.stats.passAttempts),
     false, ValueField::Plain, 4, Always},
    {"Pass Completions", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.completions), FB_LEADER_FIGURE(e.stats.completions),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.completions > 0)},
    {"Passing Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.passingYards), FB_LEADER_FIGURE(e.stats.passingYards),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.passingYards > 0)},
    {"Passing Int's", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.interceptionsThrown),
     FB_LEADER_FIGURE(e.stats.interceptionsThrown), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.interceptionsThrown > 0)},
    {"Passing TD's", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.passingTouchdowns),
     FB_LEADER_FIGURE(e.stats.passingTouchdowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.passingTouchdowns > 0)},
    {"Yards/Pass Attempt", SortKind::Fixed,
     [](P p, E e) -> double { return PassRatio(e, e.stats.passingYards) + Bonus(PassingQualified(p, e)); },
     FB_LEADER_FIGURE(e.stats.passingYards < 1 ? 0 : PassRatio(e, e.stats.passingYards)), true, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.completions > 0)},
    {"Yards/Completion", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.passingYards, e.stats.completions) + Bonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(Ratio(e.stats.passingYards, e.stats.completions)), true, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.completions > 0), false, nullptr,
     [](LeaderEntry& e) {
       if (e.stats.passingYards < 0) e.stats.passingYards = 0;
     }},
    {"Passing Comp%", SortKind::Fixed,
     [](P p, E e) -> double { return PassRatio(e, e.stats.completions) + Bonus(PassingQualified(p, e)); },
     FB_LEADER_FIGURE(100 * PassRatio(e, e.stats.completions)), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.completions > 0)},
    {"Passing Int%", SortKind::Fixed,
     [](P p, E e) -> double { return PassRatio(e, e.stats.interceptionsThrown) - Bonus(PassingQualified(p, e)); },
     FB_LEADER_FIGURE(100 * PassRatio(e, e.stats.interceptionsThrown)), true, ValueField::Plain, 5, Always, true},
    {"Passing TD%", SortKind::Fixed,
     [](P p, E e) -> double { return PassRatio(e, e.stats.passingTouchdowns) + Bonus(PassingQualified(p, e)); },
     FB_LEADER_FIGURE(100 * PassRatio(e, e.stats.passingTouchdowns)), true, ValueField::Plain, 5, Always},
    {"Times Sacked", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.timesSacked), FB_LEADER_FIGURE(e.stats.timesSacked),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.timesSacked > 0)},
    {"Sack%", SortKind::Fixed,
     [](P p, E e) -> double {
       const double ratio =
           e.stats.passAttempts < 1 ? 0 : Ratio(e.stats.timesSacked, e.stats.timesSacked + e.stats.passAttempts);
       return ratio - Bonus(PassingQualified(p, e));
     },
     FB_LEADER_FIGURE(
         e.stats.passAttempts < 1 ? 0 : 100 * Ratio(e.stats.timesSacked, e.stats.timesSacked + e.stats.passAttempts)),
     true, ValueField::Plain, 5, FB_LEADER_TEST(e.stats.timesSacked > 0), true},
    {"Yards/Game", SortKind::Fixed,
     [](P p, E e) -> double { return PerGameKey(p, e, Ratio(e.stats.passingYards, e.stats.games)); },
     FB_LEADER_FIGURE(std::min(999.0, Ratio(e.stats.passingYards, e.stats.games))), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.completions > 0)},
    {"Passes Gains 25+", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.completionsOf25Plus),
     FB_LEADER_FIGURE(e.stats.completionsOf25Plus), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.completionsOf25Plus > 0)},
    {"Bad Passes", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.badPasses), FB_LEADER_FIGURE(e.stats.badPasses), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.badPasses > 0)},
};

const SecondaryStat kInterceptionStats[] = {
    {"Interception Yardage", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.interceptionReturnYards),
     FB_LEADER_FIGURE(e.stats.interceptionReturnYards), false, ValueField::Plain, 4, Always},
    {"Interception Average", SortKind::Fixed,
     FB_LEADER_FIGURE(Ratio(e.stats.interceptionReturnYards, e.stats.interceptions)),
     FB_LEADER_FIGURE(Ratio(e.stats.interceptionReturnYards, e.stats.interceptions)), true, ValueField::Direct, 6,
     Always},
    {"Long Interception Ret", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestInterceptionReturn),
     FB_LEADER_FIGURE(e.stats.longestInterceptionReturn), false, ValueField::Plain, 4, Always},
    {"Interception Touchdowns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.interceptionReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.interceptionReturnTouchdowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.interceptionReturnTouchdowns > 0)},
    {"Deflections", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.passesDeflected),
     FB_LEADER_FIGURE(e.stats.passesDeflected), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.passesDeflected > 0)},
};

const SecondaryStat kSackStats[] = {
    {"Sack Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.sackYards), FB_LEADER_FIGURE(e.stats.sackYards), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.sackYards > 0)},
    {"Hurries", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.hurries), FB_LEADER_FIGURE(e.stats.hurries), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.hurries > 0)},
};

const SecondaryStat kTackleStats[] = {
    {"Stuffs", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.stuffs), FB_LEADER_FIGURE(e.stats.stuffs), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.stuffs > 0)},
    {"Stuff Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.stuffYards), FB_LEADER_FIGURE(e.stats.stuffYards), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.stuffYards > 0), false,
     [](LeaderEntry& e) {
       if (e.stats.stuffYards > 500) e.stats.stuffYards = 0;
     }},
    {"Tackle/Game", SortKind::Fixed,
     [](P p, E e) -> double { return Ratio(e.stats.tackles, e.stats.games) + Bonus(GamesQualified(p, e)); },
     FB_LEADER_FIGURE(Ratio(e.stats.tackles, e.stats.games)), true, ValueField::Plain, 4,
     FB_LEADER_TEST(Ratio(e.stats.tackles, e.stats.games) > 0)},
    {"Forced Fumbles", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.forcedFumbles),
     FB_LEADER_FIGURE(e.stats.forcedFumbles), false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.forcedFumbles > 0)},
    {"Safeties", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.safeties), FB_LEADER_FIGURE(e.stats.safeties), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.safeties > 0)},
    {"Blocked Kicks", SortKind::ReRead, FB_LEADER_FIGURE(e.line.kicksBlocked), FB_LEADER_FIGURE(e.line.kicksBlocked),
     false, ValueField::Cut, 4, FB_LEADER_TEST(e.line.kicksBlocked > 0)},
};

const SecondaryStat kKickReturnStats[] = {
    {"Kick Returns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.kickReturns), FB_LEADER_FIGURE(e.stats.kickReturns),
     false, ValueField::Plain, 4, Always},
    {"Kick Return Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.kickReturnYards),
     FB_LEADER_FIGURE(e.stats.kickReturnYards), false, ValueField::Plain, 5, Always},
    {"Kick Return Long", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestKickReturn),
     FB_LEADER_FIGURE(e.stats.longestKickReturn), false, ValueField::Plain, 5, Always},
    {"Kick Return Touchdowns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.kickReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.kickReturnTouchdowns), false, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.kickReturnTouchdowns > 0)},
};

const SecondaryStat kPuntReturnStats[] = {
    {"Punt Returns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntReturns), FB_LEADER_FIGURE(e.stats.puntReturns),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.puntReturns > 0)},
    {"Fair Catches", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fairCatches), FB_LEADER_FIGURE(e.stats.fairCatches),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.fairCatches > 0)},
    {"Punt Return Yards", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntReturnYards),
     FB_LEADER_FIGURE(e.stats.puntReturnYards), false, ValueField::Plain, 4, Always},
    {"Punt Return Long", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestPuntReturn),
     FB_LEADER_FIGURE(e.stats.longestPuntReturn), false, ValueField::Plain, 4, Always},
    {"Punt Return Touchdowns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.puntReturnTouchdowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.puntReturnTouchdowns > 0)},
};

const SecondaryStat kKickingStats[] = {
    {"Field Goal Attempts", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsAttempted),
     FB_LEADER_FIGURE(e.stats.fieldGoalsAttempted), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsAttempted > 0)},
    {"Field Goals Made", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade), false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.fieldGoalsMade > 0)},
    {"Field Goal", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.fieldGoalsMade, e.stats.fieldGoalsAttempted) +
              Bonus(e.stats.fieldGoalsAttempted >= TeamGames(p, e));
     },
     FB_LEADER_FIGURE(100 * Ratio(e.stats.fieldGoalsMade, e.stats.fieldGoalsAttempted)), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.fieldGoalsAttempted > 0)},
    {"Field Goals 40+", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade40Plus),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade40Plus), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsMade40Plus > 0)},
    {"Field Goals 50+", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade50Plus),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade50Plus), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fieldGoalsMade50Plus > 0)},
    {"Long Field Goals", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestFieldGoal),
     FB_LEADER_FIGURE(e.stats.longestFieldGoal), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.longestFieldGoal > 0)},
    {"Extra Point Attempts", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.extraPointsAttempted),
     FB_LEADER_FIGURE(e.stats.extraPointsAttempted), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.extraPointsAttempted > 0)},
    {"Extra Points Made", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.extraPointsMade),
     FB_LEADER_FIGURE(e.stats.extraPointsMade), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.extraPointsAttempted > 0)},
    {"Extra Point%", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.stats.extraPointsMade, e.stats.extraPointsAttempted) +
              Bonus(e.stats.extraPointsAttempted >= TeamGames(p, e));
     },
     FB_LEADER_FIGURE(100 * Ratio(e.stats.extraPointsMade, e.stats.extraPointsAttempted)), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.extraPointsAttempted > 0)},
    {"Touchbacks", SortKind::ReRead, FB_LEADER_FIGURE(KickingTouchbacks(e)), FB_LEADER_FIGURE(KickingTouchbacks(e)),
     false, ValueField::Plain, 4, FB_LEADER_TEST(KickingTouchbacks(e) > 0)},
    {"Field Goal Att Ave", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.depth.fieldGoalAttemptYards[0], e.stats.fieldGoalsAttempted) +
              Bonus(e.stats.fieldGoalsAttempted >= TeamGames(p, e));
     },
     FB_LEADER_FIGURE(Ratio(e.depth.fieldGoalAttemptYards[0], e.stats.fieldGoalsAttempted)), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.fieldGoalsAttempted > 0)},
    {"Field Goal Made Ave", SortKind::Fixed,
     [](P p, E e) -> double {
       return Ratio(e.depth.fieldGoalMadeYards[0], e.stats.fieldGoalsMade) +
              Bonus(e.stats.fieldGoalsMade >= TeamGames(p, e));
     },
     FB_LEADER_FIGURE(Ratio(e.depth.fieldGoalMadeYards[0], e.stats.fieldGoalsMade)), true, ValueField::Plain, 5,
     FB_LEADER_TEST(e.stats.fieldGoalsMade > 0)},
};

const SecondaryStat kPuntingStats[] = {
    {"Punts", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.punts), FB_LEADER_FIGURE(e.stats.punts), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.punts > 0)},
    {"Punt Yardage", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntingYards), FB_LEADER_FIGURE(e.stats.puntingYards),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.puntingYards > 0)},
    {"Punts Inside 20", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntsInside20),
     FB_LEADER_FIGURE(e.stats.puntsInside20), false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.puntsInside20 > 0)},
    {"Touchbacks", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntTouchbacks), FB_LEADER_FIGURE(e.stats.puntTouchbacks),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.puntTouchbacks > 0)},
    {"Long Punt", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.longestPunt), FB_LEADER_FIGURE(e.stats.longestPunt), false,
     ValueField::Plain, 4, FB_LEADER_TEST(e.stats.longestPunt > 0)},
    {"Punts Blocked", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.puntsBlocked), FB_LEADER_FIGURE(e.stats.puntsBlocked),
     false, ValueField::Plain, 4, FB_LEADER_TEST(e.stats.puntsBlocked > 0)},
    {"Net Average", SortKind::Fixed, FB_LEADER_FIGURE(LeaderNetPuntAverage(e.stats)),
     FB_LEADER_FIGURE(std::max(0.0, LeaderNetPuntAverage(e.stats))), true, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.punts > 0)},
};

const SecondaryStat kFumbleStats[] = {
    {"Fumble Recoveries", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fumblesRecovered),
     FB_LEADER_FIGURE(e.stats.fumblesRecovered), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fumblesRecovered > 0)},
    {"Recovery Touchdowns", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fumbleReturnTouchdowns),
     FB_LEADER_FIGURE(e.stats.fumbleReturnTouchdowns), false, ValueField::Plain, 4,
     FB_LEADER_TEST(e.stats.fumblesRecovered > 0)},
};

const SecondaryStat kScoringStats[] = {
    {"Kicking Points", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.fieldGoalsMade),
     FB_LEADER_FIGURE(e.stats.fieldGoalsMade), false, ValueField::Plain, 4, Always},
    {"Total TDs", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.extraPointsMade),
     FB_LEADER_FIGURE(e.stats.extraPointsMade), false, ValueField::Plain, 4, Always},
    {"Two Pointers", SortKind::ReRead, FB_LEADER_FIGURE(e.stats.twoPointConversions),
     FB_LEADER_FIGURE(e.stats.twoPointConversions), false, ValueField::Plain, 4, Always},
};

const SecondaryStat kBlockingStats[] = {
    {"Sacks Allowed", SortKind::ReRead, FB_LEADER_FIGURE(e.line.sacksAllowed), FB_LEADER_FIGURE(e.line.sacksAllowed),
     false, ValueField::Cut, 4, Always},
    {"Bad Runs", SortKind::ReRead, FB_LEADER_FIGURE(e.line.badRuns), FB_LEADER_FIGURE(e.line.badRuns), false,
     ValueField::Cut, 4, Always},
};

#undef FB_LEADER_FIGURE
#undef FB_LEADER_TEST

// Penalties by position: which codes of which side count for each choice.
struct PenaltyPosition {
  std::string_view name;
  bool defence;
  std::array<std::string_view, 5> codes;
};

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

constexpr std::array<std::string_view, 14> kPenaltyNames{
    "Center",      "Tackle",           "Guard",         "Running Back",      "Wide Receiver",      "Tight End",
    "Quarterback", "Defensive Tackle", "Defensive End", "Inside Linebacker", "Outside Linebacker", "Cornerback",
    "Safety",      kPenaltyYardage};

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

int RankWidth(LeaderCategory c) {
  using C = LeaderCategory;
  return c == C::Passing || c == C::KickReturns || c == C::PuntReturns || c == C::Kicking || c == C::Fumbles ? 3 : 4;
}

std::string SecondaryLine(LeaderCategory c, int rank, const LeaderEntry& e, double figure, bool tenths,
                          ValueField field, int width) {
  std::string line = LeadersPad(std::to_string(rank), RankWidth(c)) + " " + e.label;
  switch (field) {
    case ValueField::Plain:
      return line + " " + (tenths ? LeadersTenth(figure, width) : LeadersWhole(figure, width));
    case ValueField::Direct:
      return line + (tenths ? LeadersTenth(figure, width) : LeadersWhole(figure, width));
    case ValueField::Cut:
      return line + " " + LeadersCut(figure, 4);
  }
  return line;
}

}  // namespace

double ComputeLeaderPasserRating(const LeaderEntry& entry) { return ComputePasserRating(entry.stats); }

double LeaderNetPuntAverage(const PlayerStatLine& s) {
  if (s.punts == 0) return 0;
  const double net =
      (static_cast<double>(s.puntingYards) - s.puntReturnYardsAllowed - 20.0 * s.puntTouchbacks) / s.punts;
  return std::floor(net * 10 + 0.5) / 10;
}

int PrimaryViewCount(int viewTopIndex, int count) {
  if (viewTopIndex < kAllViewIndex && viewTopIndex * 5 + 5 < count) return viewTopIndex * 5 + 5;
  return count;
}

PrimaryLeaderList BuildPrimaryList(LeaderPool& pool, LeaderCategory category, int lineCount) {
  const PrimaryShape& shape = kPrimaryShapes[static_cast<std::size_t>(category)];
  PrimaryLeaderList out{shape.code, shape.caption, shape.heading, {}};
  std::vector<int>& list = pool.List(category);
  SortPrimary(pool, category, list);
  const int n = std::min(lineCount, static_cast<int>(list.size()));
  for (int r = 1; r <= n; ++r) {
    LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[static_cast<std::size_t>(r - 1)])];
    std::string columns = PrimaryColumns(category, e);
    if (columns.empty() && WritesOnlyNonZero(category)) continue;
    out.lines.push_back(Prefix(r, e, category == LeaderCategory::Punting) + columns);
  }
  return out;
}

std::span<const std::string_view> SecondaryStatNames(LeaderCategory category) {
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

std::vector<std::string> BuildSecondaryList(LeaderPool& pool, LeaderCategory category, int position) {
  if (category == LeaderCategory::Penalties) {
    if (position < 0 || position >= static_cast<int>(kPenaltyNames.size())) return {};
    return BuildPenaltyList(pool, kPenaltyNames[static_cast<std::size_t>(position)]);
  }
  const auto stats = StatsOf(category);
  if (position < 0 || position >= static_cast<int>(stats.size())) return {};
  const SecondaryStat& stat = stats[static_cast<std::size_t>(position)];
  std::vector<int>& list = pool.List(category);
  if (stat.beforeSort)
    for (int i : list) stat.beforeSort(pool.entries[static_cast<std::size_t>(i)]);
  SortBy(pool, list, stat.sort, stat.key, stat.ascending);
  if (category == LeaderCategory::Fumbles && position == 0 && static_cast<int>(list.size()) > kMaxFumbleLines)
    list.resize(kMaxFumbleLines);
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < list.size(); ++p) {
    LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[p])];
    if (stat.beforeLine) stat.beforeLine(e);
    if (!stat.filter(pool, e)) continue;
    lines.push_back(
        SecondaryLine(category, static_cast<int>(p) + 1, e, stat.figure(pool, e), stat.tenths, stat.field, stat.width));
  }
  return lines;
}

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
      const std::string code =
          TrimBlanks(std::string(position->defence ? e.player.defensePosition : e.player.offensePosition));
      for (std::string_view c : position->codes) matches = matches || (!c.empty() && c == code);
    }
    keys[i] = matches ? e.line.penalties : 0;
  }
  ReReadSort(list, std::move(keys));
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < list.size(); ++p) {
    const LeaderEntry& e = pool.entries[static_cast<std::size_t>(list[p])];
    lines.push_back(SecondaryLine(LeaderCategory::Penalties, static_cast<int>(p) + 1, e,
                                  yardage ? e.line.penaltyYards : e.line.penalties, false, ValueField::Cut, 4));
  }
  return lines;
}

std::string PrimaryLineTeam(std::string_view line) {
  if (line.size() < 17) return {};
  return TrimBlanks(std::string(line.substr(16, 3)));
}

std::string SecondaryLineTeam(std::string_view line) {
  // Leading blanks only: the rest of the line keeps its columns.
  const std::size_t start = line.find_first_not_of(' ');
  const std::string_view rest = start == std::string_view::npos ? std::string_view() : line.substr(start);
  if (rest.size() < 14) return {};
  return TrimBlanks(std::string(rest.substr(13, 3)));
}

}  // namespace fb
