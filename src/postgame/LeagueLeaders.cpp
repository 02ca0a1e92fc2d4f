#include "postgame/LeagueLeaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr int kRankedCategories = 24;
constexpr int kLastPlace = kLeaderPlaces;
constexpr int kLeagueLeadersNameWidth = 25;
constexpr std::string_view kEmptyAbbreviation = "0";

// The season year of the one real season that names its players college
// style whatever the league, stored as the year minus 1850.
constexpr std::uint8_t kCollegeStyleSeasonYearByte = 1974 - kSeasonYearByteBase;
constexpr std::string_view kCollegeStyleFirstCity = "Florida";
constexpr std::string_view kCollegeStyleSecondCity = "New York";

// Each of the four parts of the rating is capped at this.
constexpr double kRatingPartCap = 2.375;

enum class RuleKind { Count, Average, Longest };

// The player being entered: who he is in the table and the figures he is
// ranked by. His name is made once a category takes him (`NameOf`): most
// players of a game enter none.
struct Entrant {
  const GameEnvironment* env = nullptr;
  const PlaySide* side = nullptr;
  std::optional<std::string> name;
  std::string_view abbreviation;
  int slot = 0;
  int teamNumber = 0;
  int teamGames = 0;
  const PlayerStatLine* season = nullptr;  // replay season, this game included
  const PlayerStatLine* game = nullptr;
};

std::int16_t Stored(double value) {
  // Byte-sized counts of a damaged roster can make an average no table
  // value holds; it stops at the limit instead of wrapping.
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(value), kLow, kHigh));
}

double RatingPart(double value) { return std::clamp(value, 0.0, kRatingPartCap); }

double LeaderPasserRating(const PlayerStatLine& s) {
  const double attempts = s.passAttempts;
  const double a = RatingPart((100.0 * s.completions / attempts - 30.0) * 0.05);
  const double b = RatingPart(100.0 * s.passingTouchdowns / attempts * 0.2);
  const double c = RatingPart((9.5 - 100.0 * s.interceptionsThrown / attempts) * 0.25);
  const double d = RatingPart((s.passingYards / attempts - 3.0) * 0.25);
  const double rating = std::floor((a + b + c + d) * 16.666 * 10.0 + 0.5) / 10.0;
  return std::max(rating, 0.0);
}

constexpr RuleKind KindOf(int category) {
  if (category >= 20) return RuleKind::Longest;
  if (category == 5 || category >= 16) return RuleKind::Average;
  return RuleKind::Count;
}

constexpr int CountValue(int category, const PlayerStatLine& s) {
  switch (category) {
    case 0:
      return s.rushingYards;
    case 1:
      return s.rushingTouchdowns;
    case 2:
      return s.receptions;
    case 3:
      return s.receivingYards;
    case 4:
      return s.receivingTouchdowns;
    case 6:
      return s.passingYards;
    case 7:
      return s.passingTouchdowns;
    case 8:
      return s.interceptions;
    case 9:
      return s.sacks;
    case 10:
      return s.tackles;
    case 11:
      return s.stuffs;
    case 12:
      return s.forcedFumbles;
    case 13:
      return s.hurries;
    case 14:
      return s.passesDeflected;
    default:
      return s.interceptionReturnTouchdowns + s.fumbleReturnTouchdowns;
  }
}

constexpr int LongestValue(int category, const PlayerStatLine& g) {
  switch (category) {
    case 20:
      return g.longestKickReturn;
    case 21:
      return g.longestPuntReturn;
    case 22:
      return g.longestPunt;
    default:
      return g.longestFieldGoal;
  }
}

// The attempts an average is taken over; none, and the player is not
// entered.
constexpr int AverageAttempts(int category, const PlayerStatLine& s) {
  switch (category) {
    case 5:
      return s.passAttempts;
    case 16:
      return s.kickReturns;
    case 17:
      return s.puntReturns;
    case 18:
      return s.punts;
    default:
      return s.fieldGoalsAttempted;
  }
}

std::int16_t AverageValue(int category, const Entrant& e) {
  const PlayerStatLine& s = *e.season;
  const int attempts = AverageAttempts(category, s);
  switch (category) {
    case 5:
      return attempts >= 14 * e.teamGames ? Stored(LeaderPasserRating(s) * 10.0) : std::int16_t{0};
    case 16:
      return attempts >= e.teamGames ? Stored(static_cast<double>(s.kickReturnYards) / attempts * 10.0)
                                     : std::int16_t{0};
    case 17:
      return attempts >= e.teamGames ? Stored(static_cast<double>(s.puntReturnYards) / attempts * 10.0)
                                     : std::int16_t{0};
    case 18:
      return attempts >= 3 * e.teamGames ? Stored(static_cast<double>(s.puntingYards) / attempts * 10.0)
                                         : std::int16_t{0};
    default:
      return attempts >= e.teamGames ? Stored(static_cast<double>(s.fieldGoalsMade) / attempts * 100.0)
                                     : std::int16_t{0};
  }
}

const std::string& NameOf(Entrant& e);

// Whether `text` less its blanks is `trimmed`, which has none at either end.
// Trimming only shortens a text, and one as long as `trimmed` is it or not:
// nearly every place holds another player, and is passed over without a trim.
bool TrimsTo(std::string_view text, std::string_view trimmed) {
  if (text.size() <= trimmed.size()) return text == trimmed;
  return TrimBlanks(text) == trimmed;
}

// The last of places 0..9 that holds this player, else the last place.
int FindPlace(const LeagueLeadersRecord& t, int category, Entrant& e) {
  const std::string_view abbreviation = TrimBlanks(e.abbreviation);
  const std::string& name = NameOf(e);
  int place = kLastPlace;
  for (int p = 0; p < kLastPlace; ++p) {
    const auto k = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, p));
    if (TrimsTo(t.Names[k], name) && TrimsTo(t.TeamAbbreviations[k], abbreviation)) place = p;
  }
  return place;
}

void MovePlace(LeagueLeadersRecord& t, std::size_t to, std::size_t from) {
  t.Names[to] = std::move(t.Names[from]);
  t.TeamAbbreviations[to] = std::move(t.TeamAbbreviations[from]);
  t.Values[to] = t.Values[from];
  t.Slots[to] = t.Slots[from];
  t.TeamNumbers[to] = t.TeamNumbers[from];
}

// Where an entry of `entered` that takes place `written` of the category
// stands once the category is as `SortLeaderCategory` leaves it, the places
// it passes moved to make room for it; -1, with nothing moved, when the other
// places are not in order. With every other place in order, as a game leaves
// them, the exchanges are worked out rather than made: the entry climbs to
// the first place holding less, each place it passes giving way only to a
// greater value than its own (so equal values keep their order, or change it
// where the exchanges do), or it sinks below the places after it holding
// more. The entry is written once, where it goes: written where it came in
// first, its name and team went along with every move.
int MakeRoom(LeagueLeadersRecord& t, int category, int written, std::int16_t entered) {
  const auto at = [category](int p) { return static_cast<std::size_t>(LeagueLeadersRecord::Element(category, p)); };
  const auto value = [&](int p) { return t.Values[at(p)]; };
  bool othersInOrder = written >= 1 && written <= kLeaderPlaces;
  for (int p = 1, before = 0; p <= kLeaderPlaces && othersInOrder; ++p) {
    if (p == written) continue;
    othersInOrder = before == 0 || value(before) >= value(p);
    before = p;
  }
  if (!othersInOrder) return -1;
  if (written > 1 && value(written - 1) < entered) {
    int first = 1;
    while (value(first) >= entered) ++first;
    // The places that give way, in order: the one the entry takes, then
    // each whose value is less than that of the last to give way before it.
    std::array<int, kLeaderPlaces> givingWay{};
    std::size_t count = 0;
    givingWay[count++] = first;
    for (int p = first + 1; p < written; ++p)
      if (value(givingWay[count - 1]) > value(p)) givingWay[count++] = p;
    MovePlace(t, at(written), at(givingWay[count - 1]));
    for (std::size_t c = count - 1; c > 0; --c) MovePlace(t, at(givingWay[c]), at(givingWay[c - 1]));
    return first;
  }
  if (written < kLeaderPlaces && value(written + 1) > entered) {
    int last = written + 1;
    while (last < kLeaderPlaces && value(last + 1) > entered) ++last;
    for (int p = written; p < last; ++p) MovePlace(t, at(p), at(p + 1));
    return last;
  }
  return written;
}

void WriteEntry(LeagueLeadersRecord& t, int category, int place, std::int16_t value, Entrant& e) {
  const int room = MakeRoom(t, category, place, value);
  const auto k = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, room < 0 ? place : room));
  t.Values[k] = value;
  t.TeamAbbreviations[k] = e.abbreviation;
  t.Slots[k] = static_cast<std::uint8_t>(e.slot);
  t.TeamNumbers[k] = static_cast<std::int16_t>(e.teamNumber);
  t.Names[k] = NameOf(e);
  if (room < 0) SortLeaderCategory(t, category);
}

void Initialise(LeagueLeadersRecord& t) {
  t.Marker = kLeagueLeadersMarker;
  for (int c = 0; c < kLeaderCategorySlots; ++c)
    for (int p = 1; p <= kLeaderPlaces; ++p) {
      const auto k = static_cast<std::size_t>(LeagueLeadersRecord::Element(c, p));
      t.Names[k].clear();
      t.TeamAbbreviations[k] = kEmptyAbbreviation;
      t.Values[k] = 0;
      t.Slots[k] = 0;
      t.TeamNumbers[k] = 0;
    }
}

bool CollegeStyle(const GameEnvironment& env, const PlayerStatLine& realSeason) {
  if (env.rules.IsCollege()) return true;
  const auto& cities = env.league.teams.TeamCities;
  return realSeason.seasonYearByte == kCollegeStyleSeasonYearByte && TrimBlanks(cities[1]) == kCollegeStyleFirstCity &&
         TrimBlanks(cities[2]) == kCollegeStyleSecondCity;
}

// The name as the table holds it: cut to its field so that a name read back
// from the file still finds the player's entry. Only the field's width of
// the whole name is ever kept, and it is put together in that room, not
// joined on the heap first.
std::string LeaderName(const PlaySide& side, int slot, bool college) {
  std::array<char, kLeagueLeadersNameWidth> full;
  std::size_t length = 0;
  const auto add = [&](std::string_view part) {
    const std::size_t taken = std::min(part.size(), full.size() - length);
    std::copy_n(part.data(), taken, full.data() + length);
    length += taken;
  };
  if (!college) {
    add(side.firstNames[slot]);
    add(" ");
  }
  add(side.lastNames[slot]);
  return std::string(TrimBlanks(std::string_view(full.data(), length)));
}

const std::string& NameOf(Entrant& e) {
  if (!e.name)
    e.name = LeaderName(*e.side, e.slot, CollegeStyle(*e.env, PlayerStats(*e.side, StatsKindCode::RealSeason, e.slot)));
  return *e.name;
}

// One category for the player. Each category is its own copy, its kind and
// figure fixed where it is compiled: a game enters every player who played
// into all 24, and would otherwise find each one's kind and figure anew.
template <int Category>
void EnterCategory(LeagueLeadersRecord& t, Entrant& e) {
  constexpr auto last = static_cast<std::size_t>(LeagueLeadersRecord::Element(Category, kLastPlace));
  if constexpr (KindOf(Category) == RuleKind::Count) {
    const int value = CountValue(Category, *e.season);
    if (t.Values[last] < value) WriteEntry(t, Category, FindPlace(t, Category, e), static_cast<std::int16_t>(value), e);
  } else if constexpr (KindOf(Category) == RuleKind::Average) {
    if (AverageAttempts(Category, *e.season) >= 1)
      WriteEntry(t, Category, FindPlace(t, Category, e), AverageValue(Category, e), e);
  } else {
    // No search: every long play of a game stands on its own, so one
    // player may hold several places.
    const int value = LongestValue(Category, *e.game);
    if (t.Values[last] < value) WriteEntry(t, Category, kLastPlace, static_cast<std::int16_t>(value), e);
  }
}

template <int... Category>
void EnterEach(LeagueLeadersRecord& t, Entrant& e, std::integer_sequence<int, Category...> /*categories*/) {
  (EnterCategory<Category>(t, e), ...);
}

void Enter(LeagueLeadersRecord& t, Entrant& e) {
  EnterEach(t, e, std::make_integer_sequence<int, kRankedCategories>{});
}

}  // namespace

void UpdateLeagueLeaders(const Game& game, const GameEnvironment& env, LeagueLeadersRecord& leaders) {
  if (leaders.Marker != kLeagueLeadersMarker) Initialise(leaders);
  for (int s = 1; s <= 2; ++s) {
    const PlaySide& side = game.Side(s);
    const TeamRecord& team = side.team;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerStatLine& played = PlayerStats(side, StatsKindCode::CurrentGame, slot);
      if (played.games == 0) continue;
      Entrant e;
      e.env = &env;
      e.side = &side;
      e.abbreviation = team.abbreviation;
      e.slot = slot;
      e.teamNumber = side.teamNumber;
      e.teamGames = team.won + team.lost + team.tied;
      e.season = &PlayerStats(side, StatsKindCode::ReplaySeason, slot);
      e.game = &played;
      Enter(leaders, e);
    }
  }
}

void SortLeaderCategory(LeagueLeadersRecord& leaders, int category) {
  auto& t = leaders;
  for (int p = 1; p <= kLeaderPlaces; ++p)
    for (int i = p; i <= kLeaderPlaces; ++i) {
      const auto a = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, p));
      const auto b = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, i));
      if (t.Values[a] < t.Values[b]) {
        std::swap(t.Names[a], t.Names[b]);
        std::swap(t.TeamAbbreviations[a], t.TeamAbbreviations[b]);
        std::swap(t.Values[a], t.Values[b]);
        std::swap(t.Slots[a], t.Slots[b]);
        std::swap(t.TeamNumbers[a], t.TeamNumbers[b]);
      }
    }
}

}  // namespace fb
