/*
 * Builds a whole fictional league from one seed and writes it to a new league folder.
 * BuildDemoTeams first works in memory: it draws city, name and strengths for each team, then
 * BuildTeam plans the team's season totals, shares them out over the roster and derives ratings
 * and salaries from the shares. GenerateDemoLeague then writes rules, parks, team files and
 * schedule, and SettleTeams loads and saves every team so the files rest in the state a load
 * leaves. The order of steps matters twice over: later steps read what earlier ones stored, and
 * draws come from a running random sequence, so moving one changes those after it.
 */
#include "office/DemoLeague.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

#include "office/DemoDefenceRatings.h"
#include "office/LeagueFolders.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "roster/RatingsConversion.h"
#include "season/ScheduleGenerator.h"
#include "store/ColorContrast.h"
#include "store/EraTable.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"
#include "team/PlayerNames.h"
#include "team/PlayerSalary.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

constexpr std::string_view kDemoTitle = "Demo League";
// The league number handed to the era lookups below, so that planned totals, team figures and the
// receiving norm are read from the same league's averages.
constexpr int kEraLeague = 1;
// The team record's colour codes 0..7: black, the six plain colours, white.
constexpr int kDemoColorCodes = 8;

// The generator's own draws: a 64-bit Mersenne twister, whose sequence the
// standard fixes, and only integer arithmetic on its raw output, so that the
// same seed gives the same league with any standard library.
class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : engine_(seed) {}

  // A whole number in lo..hi.
  int Between(int lo, int hi) { return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // A real number in [0, 1).
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  // The argument types choose the overload: Between(0, 25) gives a whole number that can be 25,
  // Between(3.0, 9.0) a real number from 3 up to about 9. Mixing an int with a double is ambiguous
  // and does not compile. Either form uses up exactly one raw number.
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uses one draw whatever the outcome. As Unit stays below 1, a chance of 1 always comes true and
  // a chance of 0 never does.
  bool Chance(double p) { return Unit() < p; }
  // The pool must hold at least one entry, since Between(0, -1) would divide by zero. The result
  // refers into the pool and is valid only as long as the pool's storage is.
  template <class T>
  const T& Pick(std::span<const T> pool) {
    return pool[static_cast<std::size_t>(Between(0, static_cast<int>(pool.size()) - 1))];
  }
  // Swaps from the back: four items take three draws, for the last, third and second place.
  // Written out here because the standard leaves open how std::shuffle uses its generator, which
  // would break the fixed sequence. Lists of none or one take no draw.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<std::size_t>(Between(0, static_cast<int>(i) - 1))]);
  }
  // Hands out a raw number as the seed of another generator. BuildDemoTeams gives each team its
  // own this way, so the number of draws one team takes cannot shift the next team's.
  std::uint64_t Next() { return engine_(); }

 private:
  // The one piece of state behind every draw. Adding, removing or reordering a call anywhere
  // changes all that is drawn after it from the same generator, and with it the league a known
  // seed gives.
  std::mt19937_64 engine_;
};

// Position groups of the roster; a player's depth counts from 0 inside his
// group.
enum class Group { QB, RB, FB, WR, TE, T, G, C, DE, DT, OLB, ILB, CB, S, K, P };

// The texts are views onto the string literals of the two tables below, which live for the whole
// run, so plans may copy places freely. FillPlayer copies them into the player's record, while the
// kicking and rating steps compare them letter for letter.
struct RosterPlace {
  Group group;
  std::string_view offense;
  std::string_view defense;
  std::string_view special;
};

// Every team has these; some gain a few of kExtraPlaces. Dual positions
// give the lineups players who can fill in at a second place.
constexpr std::array<RosterPlace, 47> kBasePlaces{{
    {Group::QB, "QB", "", ""},   {Group::QB, "QB", "", ""},      {Group::QB, "QB-WR", "", ""},
    {Group::RB, "RB", "", ""},   {Group::RB, "RB", "", "KR"},    {Group::RB, "RB-WR", "", "KR"},
    {Group::FB, "HB", "", ""},   {Group::WR, "WR", "", ""},      {Group::WR, "WR", "", ""},
    {Group::WR, "WR", "", "PR"}, {Group::WR, "WR", "", "KR-PR"}, {Group::WR, "WR", "", ""},
    {Group::TE, "TE", "", ""},   {Group::TE, "TE", "", ""},      {Group::TE, "TE-WR", "", ""},
    {Group::T, "T", "", ""},     {Group::T, "T", "", ""},        {Group::T, "T", "", ""},
    {Group::G, "G", "", ""},     {Group::G, "G", "", ""},        {Group::G, "G", "", ""},
    {Group::C, "C", "", ""},     {Group::C, "C-G", "", "LS"},    {Group::T, "OL", "", ""},
    {Group::DE, "", "DE", ""},   {Group::DE, "", "DE", ""},      {Group::DE, "", "DE-LB", ""},
    {Group::DT, "", "DT", ""},   {Group::DT, "", "DT", ""},      {Group::DT, "", "DT", ""},
    {Group::DT, "", "DL", ""},   {Group::OLB, "", "OLB", ""},    {Group::OLB, "", "OLB", ""},
    {Group::OLB, "", "LB", ""},  {Group::ILB, "", "ILB", ""},    {Group::ILB, "", "ILB", ""},
    {Group::ILB, "", "LB", ""},  {Group::CB, "", "CB", ""},      {Group::CB, "", "CB", ""},
    {Group::CB, "", "CB", "PR"}, {Group::CB, "", "CB", "KR"},    {Group::S, "", "S", ""},
    {Group::S, "", "S", ""},     {Group::S, "", "LB-S", ""},     {Group::S, "", "DB", ""},
    {Group::K, "", "", "K"},     {Group::P, "", "", "P"},
}};
// Taken from the front: BuildTeam draws a count of 0 to 6, and a count of 3 adds the receiver, the
// guard and the defensive end. So the order decides how common each extra man is, the receiver
// coming with any count above zero.
constexpr std::array<RosterPlace, 6> kExtraPlaces{{
    {Group::WR, "WR", "", ""},
    {Group::G, "G", "", ""},
    {Group::DE, "", "DE", ""},
    {Group::CB, "", "DB", ""},
    {Group::RB, "RB", "", ""},
    {Group::ILB, "", "LB", ""},
}};

bool IsOffensiveLine(Group g) { return g == Group::T || g == Group::G || g == Group::C; }
bool IsDefense(Group g) {
  return g == Group::DE || g == Group::DT || g == Group::OLB || g == Group::ILB || g == Group::CB || g == Group::S;
}

// A share that falls off with depth: the starter takes `first`, the next
// `second`, everyone deeper `rest`.
double ByDepth(int depth, double first, double second, double rest) {
  return depth == 0 ? first : depth == 1 ? second : rest;
}

// Splits `total` into whole parts in proportion to `weights`, the parts
// adding up to `total` exactly: the largest remainders take the leftover
// units, ties going to the earlier entry.
std::vector<int> Apportion(int total, const std::vector<double>& weights) {
  std::vector<int> parts(weights.size(), 0);
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  // With no weight to share by, or nothing to share, the zeros stand and a positive total goes
  // unassigned. This also keeps the division below away from a zero sum.
  if (sum <= 0 || total <= 0) return parts;
  std::vector<std::pair<double, std::size_t>> remainders;
  int given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Example: 10 units over weights 2, 1 and 1 give exact shares of 5, 2.5 and 2.5. Rounded down
    // they hand out 9, and the unit left over goes to the first of the two tied remainders, for 5,
    // 3 and 2.
    const double exact = total * weights[i] / sum;
    parts[i] = static_cast<int>(std::floor(exact));
    given += parts[i];
    remainders.emplace_back(exact - parts[i], i);
  }
  // The sort has to be stable: equal remainders then stay in roster order, whereas std::sort could
  // settle ties differently from one library to another and change the league.
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t k = 0; given < total; ++k, ++given) ++parts[remainders[k % remainders.size()].second];
  return parts;
}

// Halves go away from zero whatever the rounding mode: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// Brings a value into a record field by clamping instead of wrapping: for a one-byte unsigned
// field 300 becomes 255 and -5 becomes 0. The limits are compared as int, so T must not be wider
// than int. A clamped share no longer adds up to the team's total.
template <class T>
T DemoLeagueFit(int v) {
  return static_cast<T>(std::clamp<int>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// How much better than the league a team is at one thing, -1..1. Teams are
// paired and each pair gets one draw with opposite signs, so the league as a
// whole stays at the era's figures while its teams spread.
std::vector<double> PairedStrengths(int teamCount, DemoRandom& rng) {
  std::vector<int> order(static_cast<std::size_t>(teamCount));
  std::iota(order.begin(), order.end(), 0);
  rng.Shuffle(order);
  std::vector<double> strength(static_cast<std::size_t>(teamCount), 0.0);
  // Walks the shuffled teams two at a time. With an odd count the last one finds no partner and
  // keeps strength 0, the era's average. A draw of 0.4 gives one team 0.4 and the other -0.4, so a
  // factor such as 1 + 0.07 * strength becomes 1.028 and 0.972, which average 1.
  for (std::size_t k = 0; k + 1 < order.size(); k += 2) {
    const double u = rng.Unit();
    strength[static_cast<std::size_t>(order[k])] = u;
    strength[static_cast<std::size_t>(order[k + 1])] = -u;
  }
  return strength;
}

// Each value runs from -1 to 1 with 0 as the era's average, and the three are drawn independently,
// so a team can pair a strong offence with a weak defence.
struct TeamStrength {
  double offense = 0;
  double defense = 0;
  double kicking = 0;
};

// The season a team's statistics add up to.
struct TeamSeason {
  int rushes = 0;
  int rushingYards = 0;
  int rushingTouchdowns = 0;
  int passAttempts = 0;
  int completions = 0;
  // Shared out twice, once over the receivers and once over the passers, so that both sides of the
  // passing game add up to the same yards.
  int passingYards = 0;
  int interceptionsThrown = 0;
  int timesSacked = 0;
  int passingTouchdowns = 0;
  int fumbles = 0;
  int tackles = 0;
  int sacks = 0;
  int interceptions = 0;
  // Does not include the interceptions; SeasonWriter::Defense adds those to each man's own count.
  int deflections = 0;
  int forcedFumbles = 0;
  int fumblesRecovered = 0;
  int stuffs = 0;
  int hurries = 0;
  int kickReturns = 0;
  int kickReturnYards = 0;
  int puntReturns = 0;
  int puntReturnYards = 0;
  int punts = 0;
  int puntingYards = 0;
  int fieldGoalsAttempted = 0;
  int fieldGoalsMade = 0;
  int extraPointsAttempted = 0;
  int extraPointsMade = 0;
};

// Turns era averages into one team's totals, each scaled by a strength. The sign in front of the
// strength tells what a better team does: more rushes and completions, fewer interceptions thrown
// and sacks taken. Yards are computed from the already rounded counts, so attempts and completions
// must be set before them.
TeamSeason PlanTeamSeason(const EraTables& era, int season, const TeamStrength& s, DemoRandom& rng) {
  const int year = season;
  TeamSeason t;
  const double o = s.offense;
  const double d = s.defense;
  t.rushes = Round(era.EraRushAttempts(kEraLeague, year) * (1 + 0.07 * o));
  t.rushingYards = Round(t.rushes * era.EraYardsPerRush(kEraLeague, year) * (1 + 0.06 * o));
  // A base of 12 scaled by strength, then moved by up to one: at strength 0.5 that is 13.8,
  // rounded to 14, giving 13 to 15.
  t.rushingTouchdowns = Round(12 * (1 + 0.3 * o)) + rng.Between(-1, 1);
  // Falls as the offence improves while the rushes rise: at strength 1 a team throws 5 percent
  // fewer passes and runs 7 percent more often than the era's average.
  t.passAttempts = Round(era.EraPassAttempts(kEraLeague, year) * (1 - 0.05 * o));
  // The era's completion figure is a percentage and hence divided by 100, as are the interception
  // and sack figures, whereas the field goal rate further down is used as a fraction.
  t.completions = Round(t.passAttempts * era.EraCompletionPct(kEraLeague, year) / 100.0 * (1 + 0.04 * o));
  t.passingYards = Round(t.completions * era.EraYardsPerCompletion(kEraLeague, year) * (1 + 0.05 * o));
  t.interceptionsThrown = Round(t.passAttempts * era.EraInterceptionPct(kEraLeague, year) / 100.0 * (1 - 0.2 * o));
  t.timesSacked = Round(t.passAttempts * era.EraSackPct(kEraLeague, year) / 100.0 * (1 - 0.15 * o));
  t.passingTouchdowns = Round(24 * (1 + 0.3 * o)) + rng.Between(-2, 2);
  t.fumbles = rng.Between(14, 24);

  // The defence's figures come from the opponents' passing of the same
  // era, so the league's sacks and interceptions match its passers'.
  const double opponentPasses = era.EraPassAttempts(kEraLeague, year);
  t.sacks = Round(opponentPasses * era.EraSackPct(kEraLeague, year) / 100.0 * (1 + 0.2 * d));
  t.interceptions = Round(opponentPasses * era.EraInterceptionPct(kEraLeague, year) / 100.0 * (1 + 0.25 * d));
  t.tackles = Round(rng.Between(820.0, 900.0));
  t.deflections = Round(70 * (1 + 0.2 * d));
  t.forcedFumbles = rng.Between(9, 17);
  t.fumblesRecovered = rng.Between(6, 12);
  t.stuffs = Round(45 * (1 + 0.25 * d));
  t.hurries = Round(60 * (1 + 0.25 * d));

  t.kickReturns = rng.Between(28, 40);
  t.kickReturnYards = Round(t.kickReturns * era.EraKickReturnAvg(kEraLeague, year) * (1 + 0.06 * s.kicking));
  t.puntReturns = rng.Between(24, 36);
  t.puntReturnYards = Round(t.puntReturns * era.EraPuntReturnAvg(kEraLeague, year) * (1 - 0.08 * s.kicking));
  // A better offence punts less: at strength 0.5 the factor is 0.925, and 72 becomes 66.6, so 67
  // punts.
  t.punts = Round(72 * (1 - 0.15 * o));
  t.puntingYards = Round(t.punts * era.EraPuntAvg(kEraLeague, year) * (1 + 0.03 * s.kicking));
  t.fieldGoalsAttempted = Round(31 * (1 + 0.1 * o));
  // The cap matters when a high era rate meets a good kicking team: 31 attempts at a rate of 0.97
  // and strength 1 would round to 32 made.
  t.fieldGoalsMade =
      std::min(t.fieldGoalsAttempted,
               Round(t.fieldGoalsAttempted * era.EraFieldGoalRate(kEraLeague, year) * (1 + 0.05 * s.kicking)));
  t.extraPointsAttempted = Round(38 * (1 + 0.3 * o));
  t.extraPointsMade = t.extraPointsAttempted - rng.Between(0, 3);
  return t;
}

// A roster place given to one man. A plan's index is also the index of his block in the parallel
// list that SeasonWriter works on, so neither list may be reordered alone.
struct PlayerPlan {
  RosterPlace place;
  int depth = 0;
  double quality = 1;  // 0.85..1.15: how good he is within his depth
};

// Games of a season of `seasonGames`: starters miss a few to injury now and
// then, backups sit out some for the healthy scratch.
int DrawGames(const PlayerPlan& plan, int seasonGames, DemoRandom& rng) {
  // Kickers and punters play every game, and as this returns before any draw they take nothing
  // from the random sequence.
  if (plan.place.group == Group::K || plan.place.group == Group::P) return seasonGames;
  int missed = 0;
  if (rng.Chance(0.3)) missed += rng.Between(1, 4);
  if (plan.depth >= 2) missed += rng.Between(0, 4);
  // A man from the third in line down can miss up to eight games, which a short season may not
  // have, so at least one game is kept.
  return std::max(1, seasonGames - missed);
}

// Finds a free number for the position and enters it in the set, which all players of one team
// share. The ranges stand in order of preference, and a later one is tried only once the one
// before is full.
std::uint8_t DrawUniform(Group g, std::set<int>& used, DemoRandom& rng) {
  struct Range {
    int lo, hi;
  };
  std::vector<Range> ranges;
  switch (g) {
    case Group::QB:
    case Group::K:
    case Group::P:
      ranges = {{1, 19}};
      break;
    case Group::RB:
    case Group::FB:
      ranges = {{20, 49}};
      break;
    case Group::WR:
      ranges = {{10, 19}, {80, 89}};
      break;
    case Group::TE:
      ranges = {{80, 89}, {40, 49}};
      break;
    case Group::T:
    case Group::G:
    case Group::C:
      ranges = {{60, 79}, {50, 59}};
      break;
    case Group::DE:
    case Group::DT:
      ranges = {{90, 99}, {50, 79}};
      break;
    case Group::OLB:
    case Group::ILB:
      ranges = {{50, 59}, {40, 49}, {90, 99}};
      break;
    case Group::CB:
    case Group::S:
      ranges = {{20, 49}};
      break;
  }
  for (const Range& r : ranges) {
    const int start = rng.Between(r.lo, r.hi);
    for (int k = 0; k <= r.hi - r.lo; ++k) {
      // Walks from the drawn start and wraps at the end of the range, so every number in it is
      // tried once. In 80..89 with a start of 87, k = 4 gives 80 + (7 + 4) % 10 = 81.
      const int n = r.lo + (start - r.lo + k) % (r.hi - r.lo + 1);
      if (used.insert(n).second) return static_cast<std::uint8_t>(n);
    }
  }
  // With all preferred ranges taken, the lowest free number of the whole team is used, whatever
  // the position.
  for (int n = 0; n <= 99; ++n)
    if (used.insert(n).second) return static_cast<std::uint8_t>(n);
  // Reached only after all hundred numbers are taken, far more than the 47 base places and six
  // extras need.
  return 0;
}

// Inclusive limits for height, in whole inches, and weight; FillPlayer splits the drawn height
// into feet and inches.
struct Body {
  int inchesLo, inchesHi, poundsLo, poundsHi;
};

Body BodyOf(Group g) {
  switch (g) {
    case Group::QB:
      return {73, 77, 210, 235};
    case Group::RB:
      return {68, 72, 195, 225};
    case Group::FB:
      return {71, 74, 235, 250};
    case Group::WR:
      return {69, 76, 180, 215};
    case Group::TE:
      return {75, 78, 240, 262};
    case Group::T:
      return {77, 80, 305, 330};
    case Group::G:
      return {75, 78, 300, 325};
    case Group::C:
      return {74, 77, 295, 315};
    case Group::DE:
      return {75, 78, 255, 285};
    case Group::DT:
      return {74, 77, 295, 330};
    case Group::OLB:
      return {73, 76, 235, 255};
    case Group::ILB:
      return {72, 75, 235, 250};
    case Group::CB:
      return {69, 73, 185, 200};
    case Group::S:
      return {70, 74, 195, 215};
    case Group::K:
      return {70, 74, 180, 205};
    case Group::P:
      return {72, 76, 200, 225};
  }
  return {72, 74, 200, 220};
}

// The two halves of a concatenation are drawn in an order the language leaves
// open, and compilers differ in it: each name below draws its parts one by
// one, in the order the leagues made so far took them (the last part first).
std::string DrawSurname(DemoRandom& rng) {
  const std::string_view end = rng.Pick(DemoSurnameEnds());
  const std::string_view start = rng.Pick(DemoSurnameStarts());
  return std::string(start) + std::string(end);
}

// A word that already contains a space counts as a finished name and gets no ending. The second
// draw happens only for the others, so how many draws a college takes depends on the word.
std::string DrawCollege(DemoRandom& rng) {
  static constexpr std::array<std::string_view, 4> kForms{" State", " College", " University", ""};
  std::string name(rng.Pick(DemoCollegeWords()));
  if (name.find(' ') == std::string::npos) name += std::string(rng.Pick(std::span<const std::string_view>(kForms)));
  return name;
}

// Ratings that agree with the player's position and statistics, so that the
// team load keeps them as they stand.
void SetRatings(PlayerBlock& b, const PlayerPlan& plan, double teamDefense, double teamOffense, const EraTables& era,
                int season) {
  const Group g = plan.place.group;
  const double q = plan.quality;
  // Scales by the man's quality, rounds, and holds the result in 1..12, so any rating set through
  // it is at least 1. A base of 9 at quality 1.15 is 10.35 and becomes 10.
  auto Rate = [q](double base) { return DemoLeagueFit<std::uint8_t>(std::clamp(Round(base * q), 1, 12)); };
  PlayerRatingsRecord& r = b.ratings;
  PlayerRecord& p = b.player;
  const double starter = plan.depth == 0 ? 1.0 : plan.depth == 1 ? 0.85 : 0.7;
  if (IsOffensiveLine(g)) {
    r.runBlockRating = std::max<std::uint8_t>(3, Rate(9 * starter * (1 + 0.1 * teamOffense)));
    r.passBlockRating = std::max<std::uint8_t>(3, Rate(9 * starter * (1 + 0.1 * teamOffense)));
  } else if (g == Group::TE) {
    r.runBlockRating = Rate(6 * starter);
    r.passBlockRating = Rate(5 * starter);
  } else if (g == Group::RB || g == Group::FB) {
    r.runBlockRating = Rate(g == Group::FB ? 6 : 3);
    r.passBlockRating = Rate(g == Group::FB ? 4 : 3);
  }
  // Depth and team strength in one factor. For a defence of strength 0.5 a starting end has 1.05
  // and a pass rush of 9.45, rated 9 at quality 1; the next man has 0.8925, which gives 8.03 and a
  // rating of 8.
  const double dq = starter * (1 + 0.1 * teamDefense);
  switch (g) {
    case Group::DE:
      r.runDefenseRating = Rate(8 * dq);
      r.passRushRating = Rate(9 * dq);
      // Only the end who doubles as a linebacker covers passes, and never better than he defends
      // the run. The run rating must therefore be set first.
      if (plan.place.defense == "DE-LB") r.passDefenseRating = std::min<std::uint8_t>(r.runDefenseRating, Rate(3));
      break;
    case Group::DT:
      r.runDefenseRating = Rate(9 * dq);
      r.passRushRating = Rate(6 * dq);
      break;
    case Group::OLB:
    case Group::ILB:
      r.runDefenseRating = Rate(8 * dq);
      r.passDefenseRating = std::min<std::uint8_t>(Rate(4 * dq), static_cast<std::uint8_t>(r.runDefenseRating + 1));
      r.passRushRating = Rate(g == Group::OLB ? 5 * dq : 2 * dq);
      break;
    case Group::CB:
    case Group::S:
      // For the backs the limit runs the other way: run defence may not exceed pass defence, so
      // the pass rating has to be set before the two run ratings that are measured against it.
      r.passDefenseRating = Rate((g == Group::CB ? 9 : 7) * dq);
      r.runDefenseRating = std::min(r.passDefenseRating, Rate(g == Group::CB ? 2 : 4));
      r.passRushRating = g == Group::S ? Rate(1) : 0;
      // The man with this position is the third safety. On a defence of strength -1 his pass
      // defence at quality 1 is 7 * 0.7 * 0.9 = 4.41, rated 4, which pulls the run rating of 5
      // down to 4.
      if (plan.place.defense == "LB-S")
        r.runDefenseRating = std::min(static_cast<std::uint8_t>(r.passDefenseRating), Rate(5));
      break;
    default:
      break;
  }
  // Has to follow the switch, because the total is worked out from the three ratings set there.
  if (IsDefense(g))
    r.totalDefenseRating =
        DemoLeagueFit<std::uint8_t>(TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating));
  // The player's base ratings repeat the ratings record and must be taken after all adjustments.
  // The order inside differs: blocking lists pass before run, defence lists run before pass.
  p.baseBlockingRatings = {r.passBlockRating, r.runBlockRating};
  p.baseDefenseRatings = {r.runDefenseRating, r.passDefenseRating, r.passRushRating};

  // The receiving rating the load would derive: catches a game against the
  // era's norm, five points at the norm.
  const PlayerStatLine& real = b.realSeason;
  // Reads receptions and games, so the season must already be written. A man without a catch keeps
  // the receiving rating he had.
  if (real.receptions > 0) {
    const double games = std::max(1, static_cast<int>(real.games));
    const double eraGames = std::max(1, era.EraGames(kEraLeague, season));
    const double norm = std::max(1.0, era.EraReceptionNorm(kEraLeague, season) / eraGames);
    const double x = real.receptions / games / norm;
    // Two straight lines that meet at 5 when x is 1. Half the norm gives 2.5 + 0.5, so 3; twice
    // the norm gives 8.75 + 0.5, cut to 9; three times the norm gives 12.5 + 0.5 and reaches the
    // limit of 13.
    const int rating = x <= 1 ? static_cast<int>(5 * x + 0.5) : static_cast<int>(5 * (1 + 3 * x) / 4 + 0.5);
    r.receivingRating = DemoLeagueFit<std::uint8_t>(std::clamp(rating, 1, 13));
  }
  r.ratingsMarker = kRatingsStandMarker;
}

// The real season of one team's players, each line adding up to the team's
// totals.
class SeasonWriter {
 public:
  // Keeps references, so plans, blocks and generator must outlive the writer, and both lists must
  // have the same length and order. Each block's games must be filled in beforehand. The season
  // length is held at 1 or more because PasserShares divides by it.
  SeasonWriter(std::vector<PlayerPlan>& plans, std::vector<PlayerBlock*>& blocks, int seasonGames, DemoRandom& rng)
      : plans_(plans), blocks_(blocks), seasonGames_(std::max(1, seasonGames)), rng_(rng) {}

  // One weight for each man in roster order, the share of his position times his quality. The
  // weights need not add up to 1, as Apportion divides by their sum; only their proportions count.
  std::vector<double> Weights(auto&& weightOf) const {
    std::vector<double> w;
    for (const PlayerPlan& plan : plans_) w.push_back(weightOf(plan) * plan.quality);
    return w;
  }

  // Shares out the carries first and then derives the yard and touchdown weights from them, so a
  // man without a carry weighs nothing there. Must run before Passing, which adds to the fumbles
  // that are assigned here.
  void Rushing(const TeamSeason& t) {
    const auto rushes = Apportion(t.rushes, Weights([](const PlayerPlan& p) {
                                    switch (p.place.group) {
                                      case Group::RB:
                                        return ByDepth(p.depth, 0.55, 0.22, 0.07);
                                      case Group::QB:
                                        return ByDepth(p.depth, 0.07, 0.01, 0.0);
                                      case Group::FB:
                                        return 0.02;
                                      case Group::WR:
                                        return ByDepth(p.depth, 0.006, 0.004, 0.0);
                                      default:
                                        return 0.0;
                                    }
                                  }));
    std::vector<double> yardWeights;
    std::vector<double> scoreWeights;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      // Yards gained for each carry relative to a running back. 100 carries by a back and 40 by a
      // passer weigh 100 and 50, so before the random spread the yards split two to one.
      const double perCarry = plans_[i].place.group == Group::QB   ? 1.25
                              : plans_[i].place.group == Group::FB ? 0.8
                                                                   : 1.0;
      yardWeights.push_back(rushes[i] * perCarry * rng_.Between(0.85, 1.15));
      scoreWeights.push_back(rushes[i] * (plans_[i].place.group == Group::FB ? 2.0 : 1.0));
    }
    const auto yards = Apportion(t.rushingYards, yardWeights);
    const auto scores = Apportion(t.rushingTouchdowns, scoreWeights);
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      if (rushes[i] == 0) continue;
      PlayerStatLine& s = blocks_[i]->realSeason;
      s.rushingAttempts = DemoLeagueFit<std::int16_t>(rushes[i]);
      s.rushingYards = DemoLeagueFit<std::int16_t>(yards[i]);
      s.rushingTouchdowns = DemoLeagueFit<std::uint8_t>(scores[i]);
      const double perCarry = yards[i] / static_cast<double>(rushes[i]);
      // A longest run cannot exceed the man's yards for the season, nor 99. With 2 carries for 8
      // yards, draws of 6.0 and 10 would make 34, which is cut to 8. The inner clamp keeps the
      // upper limit at 1 or more, because std::clamp needs its limits in order even when the yards
      // are zero or negative.
      s.longestRun = DemoLeagueFit<std::int16_t>(
          std::clamp(Round(perCarry * rng_.Between(3.0, 9.0) + rng_.Between(0, 25)), 1, std::clamp(yards[i], 1, 99)));
      s.runsOf10Plus = DemoLeagueFit<std::uint8_t>(std::min(rushes[i], Round(rushes[i] * rng_.Between(0.08, 0.14))));
      s.rushingFirstDowns =
          DemoLeagueFit<std::uint8_t>(std::min(rushes[i], Round(rushes[i] * rng_.Between(0.2, 0.28))));
      // One fumble for about 110 carries, rounded: 275 carries give 2.5 and so 3.
      s.fumbles = DemoLeagueFit<std::uint8_t>(Round(rushes[i] / 110.0));
    }
  }

  // Writes the receivers' side first and the passers' side after it, both from the same team
  // completions and yards. The touchdown passes depend on the touchdown catches, so the two halves
  // cannot change places.
  void Passing(const TeamSeason& t) {
    const auto catches = Apportion(
        t.completions, Weights([](const PlayerPlan& p) {
          switch (p.place.group) {
            case Group::WR:
              // Receivers get six steps instead of three. The base roster fills the first five,
              // and the extra receiver, if there is one, the sixth; anyone deeper would share that
              // last step.
              return std::array{0.23, 0.17, 0.1, 0.04, 0.02, 0.01}[static_cast<std::size_t>(std::min(p.depth, 5))];
            case Group::TE:
              return ByDepth(p.depth, 0.12, 0.05, 0.015);
            case Group::RB:
              return ByDepth(p.depth, 0.09, 0.07, 0.025);
            case Group::FB:
              return 0.02;
            default:
              return 0.0;
          }
        }));
    std::vector<double> yardWeights;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      const Group g = plans_[i].place.group;
      const double perCatch = g == Group::WR ? 13.5 : g == Group::TE ? 10.5 : 7.5;
      yardWeights.push_back(catches[i] * perCatch * rng_.Between(0.85, 1.15));
    }
    const auto yards = Apportion(t.passingYards, yardWeights);
    std::vector<double> catchWeights(catches.begin(), catches.end());
    auto scores = Apportion(t.passingTouchdowns, catchWeights);
    const int incompletions = t.passAttempts - t.completions;
    // Nine tenths of the incompletions are charged to receivers as targets, in proportion to their
    // catches; the rest stay without a target. With 200 incompletions, 180 are shared out.
    const auto misses = Apportion(incompletions * 9 / 10, catchWeights);
    // Counts the touchdowns left after each man is capped at his catches. The passers share this
    // sum rather than the planned one, so touchdown passes and touchdown catches agree.
    int caughtScores = 0;
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      scores[i] = std::min(scores[i], catches[i]);
      caughtScores += scores[i];
      if (catches[i] == 0) continue;
      PlayerStatLine& s = blocks_[i]->realSeason;
      s.receptions = DemoLeagueFit<std::uint8_t>(catches[i]);
      s.receivingYards = DemoLeagueFit<std::int16_t>(yards[i]);
      s.receivingTouchdowns = DemoLeagueFit<std::uint8_t>(scores[i]);
      s.passTargets = DemoLeagueFit<std::int16_t>(catches[i] + misses[i]);
      const double perCatch = yards[i] / static_cast<double>(catches[i]);
      s.longestReception = DemoLeagueFit<std::int16_t>(
          std::clamp(Round(perCatch * rng_.Between(2.5, 5.5) + rng_.Between(0, 15)), 1, std::clamp(yards[i], 1, 99)));
      // Catches times yards a catch over 130 comes to one long catch for 130 yards: 60 catches at
      // 13 yards make 6.
      s.receptionsOf25Plus = DemoLeagueFit<std::uint8_t>(std::min(catches[i], Round(catches[i] * perCatch / 130.0)));
      s.receivingFirstDowns =
          DemoLeagueFit<std::uint8_t>(std::min(catches[i], Round(catches[i] * rng_.Between(0.5, 0.62))));
      // Built on the targets stored just above, so it has to stay below that line.
      s.drops = DemoLeagueFit<std::uint8_t>(Round(s.passTargets * rng_.Between(0.02, 0.05)));
      s.yardsAfterCatch = DemoLeagueFit<std::int16_t>(Round(yards[i] * rng_.Between(0.38, 0.52)));
      // Added to what Rushing stored, since a back's fumbles come from carries and catches alike.
      s.fumbles = DemoLeagueFit<std::uint8_t>(s.fumbles + Round(catches[i] / 90.0));
    }

    const auto attempts = Apportion(t.passAttempts, PasserShares());
    std::vector<double> attemptWeights(attempts.begin(), attempts.end());
    // Weighted by attempts alone, so a team's passers complete about the same percentage; yards
    // and touchdowns follow completions in the same way.
    const auto completions = Apportion(t.completions, attemptWeights);
    std::vector<double> completionWeights(completions.begin(), completions.end());
    const auto passYards = Apportion(t.passingYards, completionWeights);
    const auto picks = Apportion(t.interceptionsThrown, attemptWeights);
    const auto sacked = Apportion(t.timesSacked, attemptWeights);
    const auto thrownScores = Apportion(caughtScores, completionWeights);
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      if (attempts[i] == 0) continue;
      PlayerStatLine& s = blocks_[i]->realSeason;
      s.passAttempts = DemoLeagueFit<std::int16_t>(attempts[i]);
      // The unit that Apportion gives for a leftover can lift a passer of very few attempts above
      // them, which the cap prevents.
      s.completions = DemoLeagueFit<std::int16_t>(std::min(attempts[i], completions[i]));
      s.passingYards = DemoLeagueFit<std::int16_t>(passYards[i]);
      s.interceptionsThrown = DemoLeagueFit<std::uint8_t>(picks[i]);
      s.timesSacked = DemoLeagueFit<std::uint8_t>(sacked[i]);
      s.passingTouchdowns = DemoLeagueFit<std::uint8_t>(thrownScores[i]);
      s.longestPass = DemoLeagueFit<std::int16_t>(std::clamp(rng_.Between(45, 85), 0, std::max(0, passYards[i])));
      s.completionsOf25Plus = DemoLeagueFit<std::uint8_t>(Round(s.completions * rng_.Between(0.08, 0.12)));
      s.badPasses = DemoLeagueFit<std::uint8_t>(Round(attempts[i] * rng_.Between(0.12, 0.18)));
      s.fumbles = DemoLeagueFit<std::uint8_t>(s.fumbles + Round(sacked[i] / 6.0));
    }
  }

  // A season's starting passer throws nearly every pass of the games he
  // plays, the backups those of the games he missed and a few in relief, so
  // his attempts a game are his team's.
  std::vector<double> PasserShares() const {
    constexpr double kStarterShareOfHisGames = 0.98;
    double starter = 0;
    for (std::size_t i = 0; i < plans_.size(); ++i)
      if (plans_[i].place.group == Group::QB && plans_[i].depth == 0)
        starter = kStarterShareOfHisGames * std::min(1.0, blocks_[i]->realSeason.games / static_cast<double>(seasonGames_));
    // A starter with 14 of 16 games takes 0.98 * 0.875 = 0.8575 of the attempts. Of the remaining
    // 0.1425 the second man gets nine tenths, about 0.128, and the third about 0.014. With the
    // roster's three passers the shares add up to 1.
    std::vector<double> shares;
    for (const PlayerPlan& p : plans_)
      shares.push_back(p.place.group != Group::QB ? 0.0
                       : p.depth == 0             ? starter
                                                  : (1 - starter) * ByDepth(p.depth, 0, 0.9, 0.1));
    return shares;
  }

  // Shares out each defensive total on its own and then writes the lines. Forced and recovered
  // fumbles follow the tackle weights, and interceptions and deflections the coverage weights, so
  // the same men tend to lead in related columns.
  void Defense(const TeamSeason& t) {
    const auto tackleWeight = [](const PlayerPlan& p) {
      switch (p.place.group) {
        case Group::ILB:
          return ByDepth(p.depth, 0.13, 0.1, 0.03);
        case Group::OLB:
          return ByDepth(p.depth, 0.08, 0.07, 0.03);
        case Group::S:
          return ByDepth(p.depth, 0.085, 0.075, 0.02);
        case Group::CB:
          return ByDepth(p.depth, 0.065, 0.06, 0.025);
        case Group::DE:
          return ByDepth(p.depth, 0.05, 0.045, 0.02);
        case Group::DT:
          return ByDepth(p.depth, 0.045, 0.04, 0.02);
        default:
          return 0.0;
      }
    };
    const auto tackles = Apportion(t.tackles, Weights(tackleWeight));
    const auto sacks = Apportion(t.sacks, Weights([](const PlayerPlan& p) {
                                   switch (p.place.group) {
                                     case Group::DE:
                                       return ByDepth(p.depth, 0.26, 0.18, 0.05);
                                     case Group::OLB:
                                       return ByDepth(p.depth, 0.12, 0.08, 0.03);
                                     case Group::DT:
                                       return ByDepth(p.depth, 0.08, 0.06, 0.02);
                                     case Group::ILB:
                                       return ByDepth(p.depth, 0.03, 0.02, 0.0);
                                     case Group::S:
                                       return ByDepth(p.depth, 0.015, 0.01, 0.0);
                                     default:
                                       return 0.0;
                                   }
                                 }));
    const auto coverageWeight = [](const PlayerPlan& p) {
      switch (p.place.group) {
        case Group::CB:
          return ByDepth(p.depth, 0.24, 0.2, 0.06);
        case Group::S:
          return ByDepth(p.depth, 0.15, 0.12, 0.03);
        case Group::OLB:
        case Group::ILB:
          return ByDepth(p.depth, 0.04, 0.03, 0.01);
        default:
          return 0.0;
      }
    };
    const auto picks = Apportion(t.interceptions, Weights(coverageWeight));
    const auto deflections = Apportion(t.deflections, Weights(coverageWeight));
    const auto forced = Apportion(t.forcedFumbles, Weights(tackleWeight));
    const auto recovered = Apportion(t.fumblesRecovered, Weights(tackleWeight));
    const auto frontWeight = [](const PlayerPlan& p) {
      switch (p.place.group) {
        case Group::DT:
          return ByDepth(p.depth, 0.2, 0.15, 0.05);
        case Group::DE:
          return ByDepth(p.depth, 0.15, 0.12, 0.04);
        case Group::ILB:
        case Group::OLB:
          return ByDepth(p.depth, 0.1, 0.07, 0.02);
        default:
          return 0.0;
      }
    };
    const auto stuffs = Apportion(t.stuffs, Weights(frontWeight));
    const auto hurries = Apportion(t.hurries, Weights([](const PlayerPlan& p) {
                                     switch (p.place.group) {
                                       case Group::DE:
                                         return ByDepth(p.depth, 0.25, 0.18, 0.05);
                                       case Group::DT:
                                         return ByDepth(p.depth, 0.1, 0.08, 0.02);
                                       case Group::OLB:
                                         return ByDepth(p.depth, 0.1, 0.06, 0.02);
                                       default:
                                         return 0.0;
                                     }
                                   }));
    // Runs over the whole roster, offence included, whose weights are 0 and whose defensive
    // columns are written as 0. The two yardage draws are taken for everyone; only the
    // interception return draws depend on the man's share.
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      PlayerStatLine& s = blocks_[i]->realSeason;
      s.tackles = DemoLeagueFit<std::uint8_t>(tackles[i]);
      s.sacks = DemoLeagueFit<std::uint8_t>(sacks[i]);
      s.sackYards = DemoLeagueFit<std::int16_t>(Round(sacks[i] * rng_.Between(6.0, 8.0)));
      s.interceptions = DemoLeagueFit<std::uint8_t>(picks[i]);
      // An intercepted pass counts as deflected too: 9 deflections and 3 interceptions are stored
      // as 12.
      s.passesDeflected = DemoLeagueFit<std::uint8_t>(deflections[i] + picks[i]);
      // The caps on this and the next column can leave the players' sum below the team's total;
      // what is cut off goes to nobody else.
      s.forcedFumbles = DemoLeagueFit<std::uint8_t>(std::min(forced[i], 8));
      s.fumblesRecovered = DemoLeagueFit<std::uint8_t>(std::min(recovered[i], 6));
      s.stuffs = DemoLeagueFit<std::uint8_t>(stuffs[i]);
      s.stuffYards = DemoLeagueFit<std::int16_t>(Round(stuffs[i] * rng_.Between(1.5, 2.5)));
      s.hurries = DemoLeagueFit<std::uint8_t>(hurries[i]);
      if (picks[i] > 0) {
        const int returned = Round(picks[i] * rng_.Between(4.0, 18.0));
        s.interceptionReturnYards = DemoLeagueFit<std::int16_t>(returned);
        s.longestInterceptionReturn = DemoLeagueFit<std::int16_t>(std::min(returned, rng_.Between(10, 60)));
        s.interceptionReturnTouchdowns = DemoLeagueFit<std::uint8_t>(rng_.Chance(0.12) ? 1 : 0);
      }
    }
  }

  void Kicking(const TeamSeason& t) {
    const auto kickReturns = Apportion(t.kickReturns, Weights([](const PlayerPlan& p) {
                                         return p.place.special == "KR" || p.place.special == "KR-PR" ? 1.0 : 0.0;
                                       }));
    // The man listed for both kinds of return takes a smaller part of the punts. At equal quality,
    // 36 returns over weights 1, 1 and 0.35 come to 15, 15 and 6, the last unit going to his
    // larger remainder.
    const auto puntReturns = Apportion(t.puntReturns, Weights([](const PlayerPlan& p) {
                                         return p.place.special == "PR" ? 1.0 : p.place.special == "KR-PR" ? 0.35 : 0.0;
                                       }));
    std::vector<double> kickWeights(kickReturns.begin(), kickReturns.end());
    std::vector<double> puntWeights(puntReturns.begin(), puntReturns.end());
    const auto kickYards = Apportion(t.kickReturnYards, kickWeights);
    const auto puntYards = Apportion(t.puntReturnYards, puntWeights);
    for (std::size_t i = 0; i < plans_.size(); ++i) {
      PlayerStatLine& s = blocks_[i]->realSeason;
      if (kickReturns[i] > 0) {
        s.kickReturns = DemoLeagueFit<std::uint8_t>(kickReturns[i]);
        s.kickReturnYards = DemoLeagueFit<std::int16_t>(kickYards[i]);
        s.longestKickReturn = DemoLeagueFit<std::int16_t>(std::min(kickYards[i], rng_.Between(38, 70)));
        s.kickReturnTouchdowns = DemoLeagueFit<std::uint8_t>(rng_.Chance(0.1) ? 1 : 0);
      }
      if (puntReturns[i] > 0) {
        s.puntReturns = DemoLeagueFit<std::int16_t>(puntReturns[i]);
        s.puntReturnYards = DemoLeagueFit<std::int16_t>(puntYards[i]);
        s.fairCatches = DemoLeagueFit<std::uint8_t>(Round(puntReturns[i] * rng_.Between(0.3, 0.5)));
        s.longestPuntReturn =
            DemoLeagueFit<std::int16_t>(std::clamp(rng_.Between(20, 60), 0, std::max(0, puntYards[i])));
        s.puntReturnTouchdowns = DemoLeagueFit<std::uint8_t>(rng_.Chance(0.08) ? 1 : 0);
      }
      // Kicker and punter receive the team's totals whole, not a share. This holds because the
      // roster tables have one place for each; a second kicker would repeat the full totals.
      switch (plans_[i].place.group) {
        case Group::K: {
          s.fieldGoalsAttempted = DemoLeagueFit<std::uint8_t>(t.fieldGoalsAttempted);
          s.fieldGoalsMade = DemoLeagueFit<std::uint8_t>(t.fieldGoalsMade);
          const int longAttempts = Round(t.fieldGoalsAttempted * rng_.Between(0.35, 0.45));
          const int farAttempts = Round(longAttempts * rng_.Between(0.2, 0.35));
          const int missed = t.fieldGoalsAttempted - t.fieldGoalsMade;
          // Charges about seven tenths of the misses to long kicks. With 31 attempts, 25 made and
          // 12 of the attempts long, the 6 misses give 4.7, rounded to 5, and 7 long kicks are
          // made. The inner minimum keeps a kicker without a miss at none.
          const int longMade = std::max(0, longAttempts - std::min(missed, Round(missed * 0.7 + 0.5)));
          s.fieldGoalsAttempted40Plus = DemoLeagueFit<std::uint8_t>(longAttempts);
          s.fieldGoalsMade40Plus = DemoLeagueFit<std::uint8_t>(longMade);
          s.fieldGoalsAttempted50Plus = DemoLeagueFit<std::uint8_t>(farAttempts);
          // A third of the long kicks made, leaving one out first, and never more than were tried:
          // 7 made long kicks and 3 tries give (7 - 1) / 3 = 2.
          s.fieldGoalsMade50Plus = DemoLeagueFit<std::uint8_t>(std::min(farAttempts, std::max(0, longMade - 1) / 3));
          // Tied to the line above, so that a longest kick of 50 or more appears only beside a
          // made one from that distance.
          s.longestFieldGoal =
              DemoLeagueFit<std::uint8_t>(s.fieldGoalsMade50Plus > 0 ? rng_.Between(50, 58) : rng_.Between(44, 49));
          s.extraPointsAttempted = DemoLeagueFit<std::uint8_t>(t.extraPointsAttempted);
          s.extraPointsMade = DemoLeagueFit<std::uint8_t>(t.extraPointsMade);
          break;
        }
        case Group::P: {
          s.punts = DemoLeagueFit<std::uint8_t>(t.punts);
          s.puntingYards = DemoLeagueFit<std::int16_t>(t.puntingYards);
          s.longestPunt = DemoLeagueFit<std::int16_t>(rng_.Between(62, 75));
          s.puntsInside20 = DemoLeagueFit<std::uint8_t>(Round(t.punts * rng_.Between(0.35, 0.45)));
          s.puntTouchbacks = DemoLeagueFit<std::uint8_t>(Round(t.punts * rng_.Between(0.05, 0.1)));
          s.puntsBlocked = DemoLeagueFit<std::uint8_t>(rng_.Chance(0.2) ? 1 : 0);
          s.puntsReturned = DemoLeagueFit<std::uint8_t>(Round(t.punts * rng_.Between(0.4, 0.5)));
          // Uses the stored number of returned punts, so that line must come first; each is worth
          // 7 to 10 yards.
          s.puntReturnYardsAllowed = DemoLeagueFit<std::int16_t>(Round(s.puntsReturned * rng_.Between(7.0, 10.0)));
          break;
        }
        default:
          break;
      }
    }
  }

 private:
  std::vector<PlayerPlan>& plans_;
  std::vector<PlayerBlock*>& blocks_;
  int seasonGames_;
  // The team's own generator, shared by reference: the draws here go on from where the roster's
  // stopped.
  DemoRandom& rng_;
};

// Keeps the first letter and tries pairs of later ones in order: Salem gives SAL, then SAE, SAM
// and SLE. The set is shared by all teams of the league, so a city whose first choice is taken
// moves on to the next. A name with fewer than three letters, or with every combination used,
// returns its first three letters as they are.
std::string Abbreviate(std::string_view city, std::set<std::string>& used) {
  std::string upper;
  for (char c : city)
    if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t second = 1; second < upper.size(); ++second) {
    for (std::size_t third = second + 1; third < upper.size(); ++third) {
      std::string a{upper[0], upper[second], upper[third]};
      if (used.insert(a).second) return a;
    }
  }
  return upper.substr(0, 3);
}

// Fills everything about a man that does not depend on the season's totals, drawing as it goes.
// Base values come before the ratings derived from them, and the games set here are read later by
// PasserShares and SetRatings.
void FillPlayer(PlayerBlock& b, const PlayerPlan& plan, int teamNumber, int season, int seasonGames,
                std::set<int>& uniforms, DemoRandom& rng) {
  const Group g = plan.place.group;
  PlayerRecord& p = b.player;
  p.uniformNumber = DrawUniform(g, uniforms, rng);
  p.leagueOfOrigin = 1;
  p.teamNumber = static_cast<std::uint8_t>(teamNumber);
  p.durabilityBase = static_cast<std::uint8_t>(rng.Between(2, 4));
  p.breakawayBase = static_cast<std::uint8_t>(rng.Between(1, 5));
  p.shortYardageBase = static_cast<std::uint8_t>(rng.Between(1, 5));
  const std::string first(rng.Pick(DemoFirstNames()));
  const std::string last = DrawSurname(rng);
  // Surname first, then a comma and the first name, cut to 20 characters; the short name is the
  // surname cut to 10.
  p.fullName = (last + "," + first).substr(0, 20);
  p.shortName = last.substr(0, 10);
  p.age = static_cast<std::uint8_t>(std::clamp(rng.Between(22, 29) + (plan.depth == 0 ? rng.Between(0, 5) : 0), 21,
                                               g == Group::K || g == Group::P ? 38 : 35));
  if (g == Group::QB) {
    p.audibleBase = static_cast<std::uint8_t>(plan.depth == 0 ? rng.Between(3, 5) : rng.Between(1, 3));
    p.pressureBase = static_cast<std::uint8_t>(plan.depth == 0 ? rng.Between(3, 5) : rng.Between(1, 3));
  }
  const int roll = rng.Between(1, 10);
  p.penaltyTendency = roll == 1 ? "+" : roll == 2 ? "-" : "";
  p.offensePosition = std::string(plan.place.offense);
  p.defensePosition = std::string(plan.place.defense);
  p.specialTeamsPosition = std::string(plan.place.special);
  if (g == Group::K || g == Group::P) p.kickoffAverage = static_cast<std::uint8_t>(rng.Between(58, 66));
  if (g == Group::K) {
    p.kicker = 1;
    p.kickoffKicker = 1;
  }
  // The punter also holds for kicks. The long snapper below is the second centre, the one place in
  // the roster table marked for it.
  if (g == Group::P) {
    p.punter = 1;
    p.canHold = 1;
    p.holder = 1;
  }
  if (plan.place.special == "LS") {
    p.canLongSnap = 1;
    p.longSnapper = 1;
  }

  PlayerStatLine& real = b.realSeason;
  real.games = static_cast<std::uint8_t>(DrawGames(plan, seasonGames, rng));
  // The year is stored as its distance from a fixed base so that it fits one byte, and the replay
  // line carries the same year.
  real.seasonYearByte = static_cast<std::uint8_t>(season - kSeasonYearByteBase);
  b.replaySeason.seasonYearByte = real.seasonYearByte;

  PlayerDepthRecord& depth = b.depth;
  // Games played on a scale of ten, with twice the base as a floor. 12 of 16 games give 8; 6 of 16
  // give only 4, but a base of 3 lifts that to 6.
  const int durability = std::clamp(static_cast<int>(real.games * 10.0 / seasonGames + 0.5), 1, 10);
  depth.durabilityRating = static_cast<std::uint8_t>(std::max(durability, 2 * p.durabilityBase));
  // Twice the base or one less, so a base of 3 gives 5 or 6 and the bases drawn above fill the
  // scale up to 10.
  depth.breakawayRating = static_cast<std::uint8_t>(std::clamp(2 * p.breakawayBase - rng.Between(0, 1), 1, 10));
  depth.shortYardageRating = static_cast<std::uint8_t>(std::clamp(2 * p.shortYardageBase - rng.Between(0, 1), 1, 10));
  depth.audibleRating = static_cast<std::uint8_t>(2 * p.audibleBase);
  depth.pressureRating = static_cast<std::uint8_t>(2 * p.pressureBase);
  depth.derivedRatingsMarker = kDerivedRatingsMarker;
  depth.durabilityBaseMarker = kDurabilityBaseMarker;

  PlayerProfile& profile = b.profile;
  profile.profileMarker = kProfileMarker;
  profile.college = DrawCollege(rng);
  const Body body = BodyOf(g);
  const int inches = rng.Between(body.inchesLo, body.inchesHi);
  profile.heightFeet = static_cast<std::uint8_t>(inches / 12);
  profile.heightInches = static_cast<std::uint8_t>(inches % 12);
  profile.weight = static_cast<std::int16_t>(rng.Between(body.poundsLo, body.poundsHi));
  // Only backups outside the offensive line get a value, and only they take the draw; for everyone
  // else it is 0.
  profile.coverageRating = static_cast<std::uint8_t>(plan.depth >= 1 && !IsOffensiveLine(g) ? rng.Between(1, 3) : 0);
}

// The screens write a team's lines in its first colour on its second, so the
// second is drawn only from those the first reads on; one draw, as before,
// keeps every later draw of the team where it was.
std::uint8_t DrawReadableSecondaryCode(std::uint8_t primary, DemoRandom& rng) {
  std::vector<std::uint8_t> readable;
  for (int code = 0; code < kDemoColorCodes; ++code) {
    const auto candidate = static_cast<std::uint8_t>(code);
    // Tested with the primary and secondary conversions the team's stored colours go through in
    // BuildTeam, so the contrast measured is that of the colours saved.
    if (candidate != primary &&
        ContrastRatio(PrimaryColorRgb(primary), SecondaryColorRgb(candidate)) >= kReadableContrast)
      readable.push_back(candidate);
  }
  // The list must not be empty, as Between(0, -1) would divide by zero. Each primary colour
  // therefore needs at least one other code that reaches the readable contrast.
  return readable[static_cast<std::size_t>(rng.Between(0, static_cast<int>(readable.size()) - 1))];
}

// Builds a team in memory, without touching the disk, from its own seed. The steps build on one
// another: roster places, then players with their games, then the season's totals and shares, and
// finally ratings and salaries.
DemoTeam BuildTeam(int teamNumber, const DemoCity& city, std::string_view nickname, std::string abbreviation,
                   const TeamStrength& strength, const DemoLeagueOptions& options, const EraTables& era,
                   std::uint64_t teamSeed) {
  DemoRandom rng(teamSeed);
  DemoTeam out;
  out.teamNumber = teamNumber;

  TeamRecord& team = out.team;
  team.city = std::string(city.city);
  team.nickname = std::string(nickname);
  const std::string coachSurname = DrawSurname(rng);
  const std::string_view coachFirst = rng.Pick(DemoFirstNames());
  team.coachName = (std::string(coachFirst) + " " + coachSurname).substr(0, 20);
  team.penaltySetting = static_cast<std::uint8_t>(rng.Between(2, 4));
  team.levelCode = std::string(kProfessionalLeague);
  team.abbreviation = std::move(abbreviation);
  team.seasonYear = static_cast<std::int16_t>(options.season);
  team.primaryColorCode = static_cast<std::uint8_t>(rng.Between(0, kDemoColorCodes - 1));
  team.secondaryColorCode = DrawReadableSecondaryCode(team.primaryColorCode, rng);
  // The load marks these flags once it has checked them; a new team is born
  // checked.
  team.flags223.fill(1);
  team.flags233.fill(1);
  team.flags283.fill(1);
  // Maps the offence's strength from -1..1 onto 1..10: 0.5 gives 5.5 + 2.25 = 7.75, stored as 8.
  team.scheduleStrength = static_cast<std::uint8_t>(std::clamp(Round(5.5 + 4.5 * strength.offense), 1, 10));
  team.rosterFormat = kSevenRecordRosterFormat;

  StadiumRecord& park = out.park;
  // A dome is named after its city and takes no draw, while an open park draws a word and a
  // surname.
  if (city.stadiumKind == kStadiumDome)
    park.StadiumName = std::string(city.city) + " Dome";
  else {
    const std::string_view word = rng.Pick(DemoParkWords());
    park.StadiumName = DrawSurname(rng) + " " + std::string(word);
  }
  // Name and city are cut to 25 characters here, before PlaceParks compares them with the table,
  // so that a park saved earlier is recognised.
  park.StadiumName = park.StadiumName.substr(0, 25);
  park.StadiumCity = (std::string(city.city) + ", " + std::string(city.region)).substr(0, 25);
  park.StadiumKind = city.stadiumKind;
  park.PrecipitationLevel = city.precipitation;
  park.WindLevel = city.wind;
  park.HomeAdvantage = static_cast<std::uint8_t>(rng.Between(1, 4));
  park.MonthTemperatures = city.monthTemperatures;

  TeamMiscRecord& misc = out.misc;
  misc.primaryColor = PrimaryColorRgb(team.primaryColorCode);
  misc.secondaryColor = SecondaryColorRgb(team.secondaryColorCode);
  misc.primaryColorCopy = misc.primaryColor;
  misc.secondaryColorCopy = misc.secondaryColor;
  misc.colorsFilledMarker = TeamMiscRecord::kColorsFilledMarker;
  misc.parkRenumberedMarker = TeamMiscRecord::kParkRenumberedMarker;
  misc.parkCopiedMarker = TeamMiscRecord::kParkCopiedMarker;
  misc.timeZoneMarker = TeamMiscRecord::kTimeZoneMarker;
  misc.timeZone = city.timeZone;
  misc.seasonYearCopy = team.seasonYear;
  misc.formatValue = TeamMiscRecord::kFormatValue;
  misc.validatedMark = TeamMiscRecord::kValidatedMark;

  // The roster: the base places, then a few extra men.
  std::vector<PlayerPlan> plans;
  // One counter for each value of Group, indexed by the enumerator. A new group needs a larger
  // array.
  std::array<int, 16> depthInGroup{};
  // Depth follows the order of the tables, the first man listed in a group being its starter.
  // Reordering kBasePlaces therefore changes who starts and who gets the larger shares.
  auto add = [&](const RosterPlace& place) {
    int& d = depthInGroup[static_cast<std::size_t>(place.group)];
    plans.push_back({place, d++, rng.Between(0.85, 1.15)});
  };
  for (const RosterPlace& place : kBasePlaces) add(place);
  const int extras = rng.Between(0, static_cast<int>(kExtraPlaces.size()));
  for (int k = 0; k < extras; ++k) add(kExtraPlaces[static_cast<std::size_t>(k)]);
  out.playerCount = static_cast<int>(plans.size());

  std::set<int> uniforms;
  std::vector<PlayerBlock*> blocks;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    // Roster slots count from 1, plans from 0. The pointers kept in blocks lead into `out`, so
    // they are used only until it is returned.
    PlayerBlock& b = out.players[i + 1];
    FillPlayer(b, plans[i], teamNumber, options.season, options.gamesPerTeam, uniforms, rng);
    blocks.push_back(&b);
  }

  // The real season, team totals first, then each man's share.
  const TeamSeason season = PlanTeamSeason(era, options.season, strength, rng);
  // Drawn only after the whole roster is filled, since the passers' shares need each man's games.
  // Rushing has to stay ahead of Passing because of the fumbles both write.
  SeasonWriter writer(plans, blocks, options.gamesPerTeam, rng);
  writer.Rushing(season);
  writer.Passing(season);
  writer.Defense(season);
  writer.Kicking(season);

  const double eraPasses = era.EraPassAttempts(kEraLeague, options.season);
  // These figures later steer the default ratings and the defence scaling in SettleTeams. The
  // team's own come from the rounded totals, so they match the players' lines; the opponents' are
  // era averages lowered for a good defence.
  out.figures.timesSackedPer100 = 100.0 * season.timesSacked / std::max(1, season.passAttempts);
  out.figures.rushingAverage = season.rushingYards / static_cast<double>(std::max(1, season.rushes));
  out.figures.opponentRushing = era.EraYardsPerRush(kEraLeague, options.season) * (1 - 0.06 * strength.defense);
  out.figures.opponentCompletionPct = era.EraCompletionPct(kEraLeague, options.season) * (1 - 0.04 * strength.defense);
  out.figures.opponentYardsPerCompletion =
      era.EraYardsPerCompletion(kEraLeague, options.season) * (1 - 0.04 * strength.defense);
  // Measured against the era's passes, the same number the sacks were planned from. With 500
  // passes, a sack rate of 6.5 and strength 0.5, 35.75 rounds to 36 sacks, or 7.2 per 100.
  out.figures.sacksPer100 = eraPasses > 0 ? 100.0 * season.sacks / eraPasses : 0.0;

  // Ratings, rushing style and salary from the season.
  for (std::size_t i = 0; i < plans.size(); ++i) {
    PlayerBlock& b = *blocks[i];
    SetRatings(b, plans[i], strength.defense, strength.offense, era, options.season);
    ClassifyRushingStyle(b);
    ComputePlayerSalary(b, era);
    b.depth.salaryMarker = kSalaryMarker;
  }
  return out;
}

}  // namespace

// Draws in a fixed order: cities, nicknames, the three strengths, then one seed for each team.
// Both name lists are shuffled before the team count has any effect, so a seed gives its first
// teams the same cities and nicknames at any league size. The lists must hold at least as many
// entries as there are teams.
std::vector<DemoTeam> BuildDemoTeams(const DemoLeagueOptions& options, const EraTables& era) {
  const int count = std::clamp(options.teamCount, 0, kMaxDemoTeams);
  DemoRandom rng(options.seed);
  std::vector<int> cityOrder(DemoCities().size());
  std::iota(cityOrder.begin(), cityOrder.end(), 0);
  rng.Shuffle(cityOrder);
  std::vector<int> nicknameOrder(DemoNicknames().size());
  std::iota(nicknameOrder.begin(), nicknameOrder.end(), 0);
  rng.Shuffle(nicknameOrder);
  const auto offense = PairedStrengths(count, rng);
  const auto defense = PairedStrengths(count, rng);
  const auto kicking = PairedStrengths(count, rng);

  std::vector<DemoTeam> teams;
  teams.reserve(static_cast<std::size_t>(count));
  std::set<std::string> abbreviations;
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const DemoCity& city = DemoCities()[static_cast<std::size_t>(cityOrder[i])];
    const TeamStrength strength{offense[i], defense[i], kicking[i]};
    // Team numbers start at 1. City and nickname come from separate shuffles, so any of the names
    // can meet any city.
    teams.push_back(BuildTeam(k + 1, city, DemoNicknames()[static_cast<std::size_t>(nicknameOrder[i])],
                              Abbreviate(city.city, abbreviations), strength, options, era, rng.Next()));
  }
  return teams;
}

namespace {

// A step that has already shown its own message.
struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Removes a league this run made and could not finish.
void RemoveUnfinished(const fs::path& folder) {
  // The overload with an error code does not throw, which matters because this runs while another
  // failure is being handled. A folder that cannot be removed is left without a message.
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// The park of each team: one already in the table under the same name and
// city is used again, so generating a second league into the same program
// folder does not grow the table.
std::vector<int> PlaceParks(ParkTable& table, const std::vector<DemoTeam>& teams) {
  std::vector<int> numbers;
  for (const DemoTeam& t : teams) {
    // 0 stands for not found, which works because park numbers begin at 1. The search also covers
    // parks added for earlier teams of this run.
    int found = 0;
    for (int n = 1; n <= table.ParkCount && found == 0; ++n)
      if (table.Park(n).StadiumName == t.park.StadiumName && table.Park(n).StadiumCity == t.park.StadiumCity) found = n;
    // A full table takes no new park, and the team then plays at the neutral one. Nothing already
    // in the table is overwritten, as other leagues may refer to it.
    if (found == 0 && table.ParkCount < kMaxParks) {
      found = ++table.ParkCount;
      table.Park(found) = t.park;
    }
    numbers.push_back(found == 0 ? kNeutralPark : found);
  }
  return numbers;
}

// Copies the formation tables with their numbering from 1, so index 0 is left as the structure
// starts it.
FormationCounts RulesFormationCounts() {
  FormationCounts counts;
  for (int n = 1; n <= kOffenseFormationCount; ++n) counts.receivers[n] = kFormationTables.formationWRCount[n];
  for (int n = 1; n <= kDefenseFormationCount; ++n) counts.defensiveBacks[n] = kFormationTables.formationDBCount[n];
  return counts;
}

// Brings every team through the team load, fills its default ratings from
// the lineups the load built, rates its defence at the pass formula's
// neutral points, and saves it: what the league's own load
// would otherwise do on first use, done once here so that the files are
// already in the state a load leaves them.
bool SettleTeams(const fs::path& folder, const std::vector<DemoTeam>& teams, LeagueRulesRecord& rules,
                 const TeamCityTable& cities, const ParkTable& parks, const EraTables& era, int season,
                 Prompt& prompt) {
  TeamLoadContext context{folder, rules, cities, parks, era, prompt};
  context.computerCoached = true;
  DefaultRatingsRequest request;
  request.choice = DefaultRatingsChoice::All();
  // The league's figures are the same for every team and set once; only the team's figures change
  // inside the loop.
  request.league = LeagueFiguresFromEra(era, season);
  for (const DemoTeam& t : teams) {
    // A fresh side for each team, so nothing of the previous one carries over into the load.
    auto side = std::make_unique<PlaySide>();
    if (!LoadTeam(*side, t.teamNumber, context)) return false;
    request.team = t.figures;
    // An empty answer means the ratings were applied; any text is the reason for a refusal, shown
    // together with the team's city.
    const std::string_view refused = ApplyTeamDefaultRatings(*side, request, era);
    if (!refused.empty()) {
      prompt.Inform(std::string(refused) + " (" + t.team.city + ")", kDemoTitle);
      return false;
    }
    // Must come after the default ratings, since it scales the values they leave, and before the
    // save that stores them.
    RateDefenceAtNeutralPoints(*side, t.figures, request.league, season);
    if (!SaveTeam(*side, context)) return false;
    // The load measures receivers and defenders again against what the
    // ratings above left; one more pass lets it settle, so that a later
    // load finds nothing to change.
    auto settled = std::make_unique<PlaySide>();
    if (!LoadTeam(*settled, t.teamNumber, context) || !SaveTeam(*settled, context)) return false;
  }
  // Written once every team has settled, from the very figures their ratings were built on.
  SaveLeagueDataFile(folder, request.league);
  return true;
}

}  // namespace

// Gives the finished league, or nothing after telling the user why. Once the blank league exists,
// an exception removes its folder again. The data folders and any parks already saved stay, and a
// repeat with the same seed finds those parks by name instead of adding them twice.
std::optional<DemoLeagueResult> GenerateDemoLeague(const DemoLeagueOptions& options, Prompt& prompt) {
  if (options.teamCount < 1 || options.teamCount > kMaxDemoTeams) {
    prompt.Inform("A demo league holds 1 to 32 teams.", kDemoTitle);
    return std::nullopt;
  }
  const DataFolders folders = DataFoldersAt(options.dataRoot);
  if (!CreateDataFolders(folders)) {
    prompt.Inform("The data folders under " + folders.root.string() + " could not be made.", kDemoTitle);
    return std::nullopt;
  }
  // A league cut short is removed and made again, so none of its saves waits
  // on the disk.
  const DeferredSyncScope noSync{DeferredSyncScope::AtEnd::NoSync};

  // The blank league with the rules of the season.
  LeagueRulesContext rulesContext;
  rulesContext.photosRoot = folders.photos;
  rulesContext.sideOneSeasonYear = options.season;
  rulesContext.latestSeasonYear = options.season;
  rulesContext.formations = RulesFormationCounts();
  auto blank = CreateBlankLeague(folders.seasons, options.folderName, rulesContext, prompt);
  // No league folder was handed over at this point, so there is nothing here to remove.
  if (!blank) return std::nullopt;
  const fs::path folder = blank->folder;

  DemoLeagueResult result;
  result.folder = folder;
  result.teamCount = options.teamCount;
  try {
    EraTables era;
    LoadLeagueEraTable(folders.program, era);
    const std::vector<DemoTeam> teams = BuildDemoTeams(options, era);

    LeagueRulesRecord& rules = blank->rules;
    rules.RulesYear = static_cast<std::int16_t>(options.season);
    rules.GamesPerSeason = static_cast<std::uint8_t>(options.gamesPerTeam);
    rules.LeagueLevel = std::string(kProfessionalLeague);
    rules.LeagueName = options.folderName;
    SetEraRuleFlags(rules);
    if (!SaveLeagueRules(folder, rules, prompt)) throw StepFailed("the league rules could not be written");

    // Parks, shared by every league of the program folder.
    ParkTable parks;
    LoadParks(folders.program, parks);
    // Parks are numbered before the team records are written, because each record stores its
    // park's number.
    const std::vector<int> parkNumbers = PlaceParks(parks, teams);
    if (!SaveParks(folders.program, parks, prompt)) throw StepFailed("the parks could not be written");

    // Cities, team records and rosters.
    TeamCityTable cities;
    // Filled before the list is saved, and used again by the schedule and the team loads, which
    // identify teams by the same numbers.
    for (const DemoTeam& t : teams) cities[t.teamNumber] = t.team.city;
    if (!SaveCityList(folder, cities, prompt)) throw StepFailed("the team list could not be written");
    for (std::size_t i = 0; i < teams.size(); ++i) {
      const DemoTeam& t = teams[i];
      TeamRecord team = t.team;
      team.parkNumber = static_cast<std::int16_t>(parkNumbers[i]);
      // The one-byte copy stops at 255, while the two-byte field above carries the full number.
      team.oneByteParkNumber = static_cast<std::uint8_t>(std::min(parkNumbers[i], 255));
      WriteTeamRecord(folder, t.teamNumber, team);
      WriteTeamMiscRecord(folder, t.teamNumber, t.misc);
      WriteRoster(folder, t.teamNumber, t.players);
    }

    // The schedule. The generator draws from the program's one
    // generator, seeded here from the options so that the schedule is as
    // fixed as the rest; the team loads below draw from it too.
    SeedRandom(options.seed);
    Schedule schedule;
    const ScheduleGeneratorResult made =
        Schedule2002(cities, ScheduleRequest{options.weekCount, options.gamesPerTeam, 2}, schedule);
    // A schedule with missing games or games outside the weeks is reported but does not stop the
    // run; only a failed save does.
    if (made.MissingGameCount() > 0 || made.GamesOutsideWeeks > 0) ReportScheduleResult(made, prompt);
    if (!SaveSchedule(folder, cities, schedule, prompt)) throw StepFailed("the schedule could not be written");
    result.scheduledGames = made.GameCount;

    // Comes last because the load works from the team and roster files, rules, cities and parks
    // prepared above. A failure here discards the whole league folder.
    if (!SettleTeams(folder, teams, rules, cities, parks, era, options.season, prompt))
      throw StepFailed("a team could not be loaded and saved");
    result.teamsLoaded = static_cast<int>(teams.size());
  } catch (const std::exception& e) {
    RemoveUnfinished(folder);
    prompt.Inform("The demo league could not be made: " + std::string(e.what()), kDemoTitle);
    return std::nullopt;
  }
  return result;
}

// Makes a league under the given root with its messages going to a local ScriptedPrompt, so a
// caller learns of a failure only from the empty result. Four teams play at most 2 * 3 = 6 games
// each and eight at most 14; a single team is held at 1, and a lower number already in the options
// stands.
std::optional<DemoLeagueResult> MakeTestLeague(const fs::path& root, int teamCount, std::uint64_t seed) {
  DemoLeagueOptions options;
  options.dataRoot = root;
  options.teamCount = teamCount;
  options.seed = seed;
  // A handful of teams cannot fill a whole season without meeting again and
  // again, which the schedule generator only allows after many tries; a
  // small league plays each other home and away instead.
  if (teamCount < 9) options.gamesPerTeam = std::min(options.gamesPerTeam, std::max(1, 2 * (teamCount - 1)));
  ScriptedPrompt quiet;
  return GenerateDemoLeague(options, quiet);
}

}  // namespace fb
