#include "season/ScheduleGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/OneBased.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {

constexpr int kDivisionBlockCount = 18;
constexpr int kLargestBlock = 12;
// Blocks up to this size play the fixed round-robin tables below; larger
// ones a rotation of their own.
constexpr int kLargestFixedRound = 8;

// Positions in the division's list, home first.
using Pairing = std::pair<int, int>;
using RoundWeek = std::vector<Pairing>;
using Round = std::vector<RoundWeek>;

// The fixed first rounds by block size. A block of 7 plays the table of 8:
// position 8 is empty, so one team rests each week.
const Round& FixedRound(int n) {
  static const Round kTwo = {{{1, 2}}};
  static const Round kThree = {{{1, 2}}, {{1, 3}}, {{2, 3}}};
  static const Round kFour = {{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}, {{1, 4}, {2, 3}}};
  static const Round kFive = {{{1, 2}, {3, 4}}, {{1, 5}, {2, 3}}, {{1, 4}, {2, 5}}, {{1, 3}, {4, 5}}, {{2, 4}, {3, 5}}};
  static const Round kSix = {{{1, 2}, {3, 4}, {5, 6}},
                             {{1, 6}, {2, 4}, {3, 5}},
                             {{1, 4}, {2, 5}, {3, 6}},
                             {{1, 3}, {2, 6}, {4, 5}},
                             {{1, 5}, {2, 3}, {4, 6}}};
  static const Round kEight = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{1, 3}, {2, 5}, {4, 7}, {6, 8}},
                               {{1, 4}, {2, 3}, {5, 8}, {6, 7}}, {{1, 8}, {2, 7}, {3, 6}, {4, 5}},
                               {{1, 5}, {2, 6}, {3, 7}, {4, 8}}, {{1, 7}, {2, 8}, {3, 5}, {4, 6}},
                               {{1, 6}, {2, 4}, {3, 8}, {5, 7}}};
  switch (n) {
    case 2:
      return kTwo;
    case 3:
      return kThree;
    case 4:
      return kFour;
    case 5:
      return kFive;
    case 6:
      return kSix;
    default:
      return kEight;
  }
}

// A round robin for the twelve-slot divisions by the circle method: the last
// position stays put while the others turn one place a week. An odd block
// gets an empty position, its partner resting that week. Home alternates so
// that no team is at home week after week.
Round RotatingRound(int n) {
  const int m = n % 2 == 0 ? n : n + 1;
  std::vector<int> ring(static_cast<std::size_t>(m));
  for (int k = 0; k < m; ++k) ring[static_cast<std::size_t>(k)] = k + 1;
  Round round;
  for (int week = 0; week < m - 1; ++week) {
    RoundWeek games;
    for (int k = 0; k < m / 2; ++k) {
      const int a = ring[static_cast<std::size_t>(k)];
      const int b = ring[static_cast<std::size_t>(m - 1 - k)];
      games.push_back((week + k) % 2 == 0 ? Pairing{a, b} : Pairing{b, a});
    }
    round.push_back(std::move(games));
    std::rotate(ring.begin(), ring.begin() + m - 2, ring.begin() + m - 1);
  }
  return round;
}

// First slot and size of block b (1..18), in the order the generator visits
// them: six blocks of 8 slots, then twelve of 12.
std::pair<int, int> DivisionBlock(int b) {
  if (b <= 6) return {8 * (b - 1) + 1, 8};
  return {49 + 12 * (b - 7), 12};
}

bool IsActive(const TeamCityTable& cities, int slot) {
  return cities[slot].find_first_not_of(' ') != std::string::npos;
}

// The working tables of one run, indexed by slot and week as the rules count
// them. Sized once, so that a draw never allocates.
struct WorkTables {
  template <class T>
  using ByTeamSlot = OneBased<T, kTeamSlotCount>;
  OneBased<ByTeamSlot<std::uint8_t>, kMaxGeneratedWeeks> TeamWeekBusy{};
  ByTeamSlot<ByTeamSlot<std::uint8_t>> PairMeetings{};
  ByTeamSlot<int> TeamGameCount{};
  ByTeamSlot<int> TeamHomeGames{};
  OneBased<int, kLargestBlock> DivisionTeamList{};
  ByTeamSlot<int> FreeTeamList{};

  void Clear() {
    for (auto& week : TeamWeekBusy) week.fill(0);
    for (auto& row : PairMeetings) row.fill(0);
    TeamGameCount.fill(0);
    TeamHomeGames.fill(0);
  }
};

class ScheduleRun {
 public:
  ScheduleRun(const TeamCityTable& cities, Schedule& schedule) : cities_(cities), schedule_(schedule) {
    for (int slot = 1; slot <= kTeamSlotCount; ++slot)
      if (IsActive(cities_, slot)) active_.push_back(slot);
  }

  int ActiveTeamCount() const { return static_cast<int>(active_.size()); }

  // One attempt; gives the games it placed in weeks 1..W.
  int Attempt(int weekCount, int gamesPerTeam, int homeGameLimit, int divisionalRounds) {
    ++attemptCount_;
    schedule_.ScheduleGames.clear();
    t_.Clear();
    if (divisionalRounds != 0) {
      for (int b = 1; b <= kDivisionBlockCount; ++b) {
        const int n = FillDivisionTeamList(b);
        if (divisionalRounds > 0) SetDivisionalGames(n, divisionalRounds);
      }
    }
    SetBalanceByeTeams(weekCount, gamesPerTeam, homeGameLimit);
    for (int pass = 0; pass < kBalancingPasses; ++pass) BalanceHomeGames();
    return static_cast<int>(std::count_if(schedule_.ScheduleGames.begin(), schedule_.ScheduleGames.end(),
                                          [&](const ScheduleGame& g) { return InWeeks(g.Week, weekCount); }));
  }

  int AttemptCount() const { return attemptCount_; }

  // Relabels the weeks, with the games outside them taken out. Gives how many.
  int RelabelWeeks(int weekCount) {
    OneBased<int, kMaxGeneratedWeeks> weekPermutation{};
    OneBased<bool, kMaxGeneratedWeeks> taken{};
    for (int w = 1; w <= weekCount; ++w) {
      int drawn = 0;
      do {
        drawn = RollNumber(static_cast<std::int16_t>(weekCount));
      } while (taken[drawn]);
      taken[drawn] = true;
      weekPermutation[w] = drawn;
    }
    auto& games = schedule_.ScheduleGames;
    const auto firstOutside = std::stable_partition(games.begin(), games.end(),
                                                    [&](const ScheduleGame& g) { return InWeeks(g.Week, weekCount); });
    const int outside = static_cast<int>(games.end() - firstOutside);
    games.erase(firstOutside, games.end());
    for (auto& game : games) game.Week = static_cast<std::uint8_t>(weekPermutation[game.Week]);
    return outside;
  }

 private:
  static bool InWeeks(int week, int weekCount) { return week >= 1 && week <= weekCount; }

  int FillDivisionTeamList(int block) {
    t_.DivisionTeamList.fill(0);
    const auto [first, size] = DivisionBlock(block);
    int n = 0;
    for (int slot = first; slot < first + size; ++slot)
      if (IsActive(cities_, slot)) t_.DivisionTeamList[++n] = slot;
    return n;
  }

  void SetDivisionalGames(int n, int divisionalRounds) {
    if (n < 2) return;
    const Round rotating = n > kLargestFixedRound ? RotatingRound(n) : Round{};
    const Round& round = n > kLargestFixedRound ? rotating : FixedRound(n);
    const int weeks = static_cast<int>(round.size());
    const auto team = [&](int position) { return t_.DivisionTeamList[position]; };
    for (int j = 1; j <= weeks; ++j)
      for (const auto& [home, visitor] : round[static_cast<std::size_t>(j - 1)])
        UpdateGame(team(home), team(visitor), j);
    if (divisionalRounds == 1) return;
    for (int j = 1; j <= weeks; ++j)
      for (const auto& [home, visitor] : round[static_cast<std::size_t>(j - 1)])
        UpdateGame(team(visitor), team(home), weeks + j);
  }

  void SetBalanceByeTeams(int weekCount, int gamesPerTeam, int homeGameLimit) {
    for (int w = 1; w <= weekCount; ++w) {
      int c = 0;
      for (int slot : active_)
        if (t_.TeamWeekBusy[w][slot] == 0) t_.FreeTeamList[++c] = slot;
      // With fewer than two free teams every draw would do nothing.
      if (c < 2) continue;
      bool mayMeet = AnyMayMeet(c, gamesPerTeam, homeGameLimit);
      for (int draw = 0; draw < kFillDrawsPerWeek; ++draw) {
        // Once no two of the free teams may meet, every draw left in the
        // week does nothing but take its two rolls, and only the draws move
        // on: a week of a league that cannot fill its season (ten teams in
        // sixteen games) took a thousand attempts of 5,000 such draws.
        if (!mayMeet) {
          SkipReals(2 * static_cast<std::size_t>(kFillDrawsPerWeek - draw));
          break;
        }
        const int i = RollNumber(static_cast<std::int16_t>(c));
        const int j = RollNumber(static_cast<std::int16_t>(c));
        int home = t_.FreeTeamList[i];
        int visitor = t_.FreeTeamList[j];
        if (home == 0 || visitor == 0 || home == visitor) continue;
        if (Home(home) > Home(visitor)) std::swap(home, visitor);
        if (Games(home) >= gamesPerTeam || Games(visitor) >= gamesPerTeam) continue;
        if (Home(home) > homeGameLimit) continue;
        if (TeamSlotDivision(home) == TeamSlotDivision(visitor)) continue;
        if (Meetings(home, visitor) != 0 && attemptCount_ < kRepeatMeetingsFromAttempt) continue;
        UpdateGame(home, visitor, w);
        t_.FreeTeamList[i] = 0;
        t_.FreeTeamList[j] = 0;
        mayMeet = AnyMayMeet(c, gamesPerTeam, homeGameLimit);
      }
    }
  }

  // Whether a draw of two of the week's first c free teams could place a
  // game: the draw's own tests, which give the same answer whichever of the
  // two is drawn first (the one with fewer home games is made the home team,
  // and it is his home games that the limit holds).
  bool AnyMayMeet(int c, int gamesPerTeam, int homeGameLimit) const {
    for (int i = 1; i <= c; ++i) {
      const int a = t_.FreeTeamList[i];
      if (a == 0 || Games(a) >= gamesPerTeam) continue;
      for (int j = i + 1; j <= c; ++j) {
        const int b = t_.FreeTeamList[j];
        if (b == 0 || Games(b) >= gamesPerTeam) continue;
        if (std::min(Home(a), Home(b)) > homeGameLimit) continue;
        if (TeamSlotDivision(a) == TeamSlotDivision(b)) continue;
        if (Meetings(a, b) != 0 && attemptCount_ < kRepeatMeetingsFromAttempt) continue;
        return true;
      }
    }
    return false;
  }

  void BalanceHomeGames() {
    for (auto& game : schedule_.ScheduleGames) {
      const int home = game.HomeTeam;
      const int visitor = game.VisitorTeam;
      if (TeamSlotDivision(home) == TeamSlotDivision(visitor) || Home(home) <= Home(visitor)) continue;
      std::swap(game.HomeTeam, game.VisitorTeam);
      --t_.TeamHomeGames[home];
      ++t_.TeamHomeGames[visitor];
    }
  }

  void UpdateGame(int home, int visitor, int week) {
    if (home == 0 || visitor == 0) return;
    ScheduleGame game;
    game.GameStatus = kGameUnplayed;
    game.Week = static_cast<std::uint8_t>(week);
    game.HomeTeam = static_cast<std::uint8_t>(home);
    game.HomeCoach = "C";
    game.VisitorTeam = static_cast<std::uint8_t>(visitor);
    game.VisitorCoach = "C";
    game.ScoreText = "     ";
    schedule_.ScheduleGames.push_back(std::move(game));
    t_.TeamWeekBusy[week][home] = 1;
    t_.TeamWeekBusy[week][visitor] = 1;
    ++t_.PairMeetings[home][visitor];
    ++t_.PairMeetings[visitor][home];
    ++t_.TeamGameCount[home];
    ++t_.TeamGameCount[visitor];
    ++t_.TeamHomeGames[home];
  }

  int Home(int slot) const { return t_.TeamHomeGames[slot]; }
  int Games(int slot) const { return t_.TeamGameCount[slot]; }
  int Meetings(int a, int b) const { return t_.PairMeetings[a][b]; }

  const TeamCityTable& cities_;
  Schedule& schedule_;
  std::vector<int> active_;
  int attemptCount_ = 0;
  // Some 50 KB: on the heap rather than the stack of the caller.
  std::unique_ptr<WorkTables> tables_ = std::make_unique<WorkTables>();
  WorkTables& t_ = *tables_;
};

}  // namespace

ScheduleGeneratorResult Schedule2002(const TeamCityTable& teamCities, const ScheduleRequest& request,
                                     Schedule& schedule) {
  // The table is the generator's own from here, and may be saved.
  ScheduleRun run(teamCities, schedule);
  schedule.Loaded = true;
  schedule.SaveHeld = false;
  const int weekCount = std::min(request.WeekCount, kMaxGeneratedWeeks);
  const int gamesPerTeam = std::min(request.GamesPerTeam, kMaxGeneratedWeeks);
  const int homeGameLimit = static_cast<int>(std::floor(gamesPerTeam / 2.0 + 0.5));
  // Whole games: with N and G both odd the half game could never be made,
  // and every run would report a shortfall of nothing after 1000 attempts.
  const int target = static_cast<int>(std::floor(run.ActiveTeamCount() * gamesPerTeam / 2.0));

  int placed = 0;
  do {
    placed = run.Attempt(weekCount, gamesPerTeam, homeGameLimit, request.DivisionalRounds);
  } while (run.AttemptCount() < kMaxAttempts && placed < target);

  ScheduleGeneratorResult result;
  result.GamesOutsideWeeks = run.RelabelWeeks(weekCount);
  result.ActiveTeamCount = run.ActiveTeamCount();
  result.TargetGameCount = target;
  result.GameCount = schedule.ScheduleGameCount();
  result.AttemptCount = run.AttemptCount();
  result.WeekCount = weekCount;
  return result;
}

std::string ScheduleResultMessage(const ScheduleGeneratorResult& result) {
  std::string message = result.MissingGameCount() == 0
                            ? std::string("Schedule complete")
                            : "Schedule is missing " + std::to_string(result.MissingGameCount()) + " Games";
  if (result.GamesOutsideWeeks > 0)
    message += "\n" + std::to_string(result.GamesOutsideWeeks) + " division games did not fit in " +
               std::to_string(std::max(result.WeekCount, 0)) + " weeks and were left out.";
  return message;
}

void ReportScheduleResult(const ScheduleGeneratorResult& result, Prompt& prompt) {
  prompt.Inform(ScheduleResultMessage(result), kScheduleResultTitle);
}

}  // namespace fb
