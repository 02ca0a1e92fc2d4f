/*
 * Turns sixteen seed places into the fifteen games of two brackets and answers what may be played,
 * shown or printed from them. Places 1 to 8 belong to the first bracket and 9 to 16 to the second.
 * SetPairings checks the seeds, empties the games and fills them bracket by bracket. After that,
 * winners and scores in the same record decide which games count as played, and CheckBracketGame,
 * PutBetterSeedsAtHome and the view and print functions read that state.
 */
#include "season/PlayoffBracket.h"

#include <utility>

#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr int kFirstSecondRoundGame = 9;
constexpr int kLastBracketFinal = 14;
constexpr int kPrintRuleWidth = 50;

struct BracketGames {
  std::array<int, 4> firstRound;
  std::array<int, 2> secondRound;
  int final;
};

// The bracket counts from 0. Bracket 0 has first-round games 1 to 4, second-round games 9 and 10
// and final 13; bracket 1 has 5 to 8, 11 and 12, and 14.
constexpr BracketGames GamesOf(int bracket) {
  const int first = 1 + 4 * bracket;
  return {{first, first + 1, first + 2, first + 3}, {9 + 2 * bracket, 10 + 2 * bracket}, 13 + bracket};
}

void Pair(PlayoffRecord& r, int game, std::uint8_t home, std::uint8_t visitor) {
  r.PlayoffHomeTeams[game] = home;
  r.PlayoffVisitorTeams[game] = visitor;
}

// Counts the filled seeds and picks a layout by that count. The layouts read places 1 to n, so the
// seeds must be filled from the top without a gap. A team with a bye is entered alone in its later
// game, and the other side stays 0 for now.
void PairBracket(PlayoffRecord& r, int bracket) {
  const int base = bracket * kSeedsPerBracket;
  int n = 0;
  for (int k = 1; k <= kSeedsPerBracket; ++k)
    if (r.PlayoffSeedTeams[base + k] != 0) ++n;
  const auto s = [&](int k) { return r.PlayoffSeedTeams[base + k]; };
  const BracketGames g = GamesOf(bracket);
  const auto [a, b, c, d] = g.firstRound;
  const auto [upper, lower] = g.secondRound;
  switch (n) {
    case 1:
      // Bracket 1's lone team hosts the championship, bracket 2's visits.
      if (bracket == 0) {
        r.PlayoffHomeTeams[kBracketChampionship] = s(1);
      } else {
        r.PlayoffVisitorTeams[kBracketChampionship] = s(1);
      }
      break;
    case 2:
      Pair(r, g.final, s(1), s(2));
      break;
    case 3:
      r.PlayoffHomeTeams[g.final] = s(1);
      Pair(r, upper, s(2), s(3));
      break;
    case 4:
      Pair(r, upper, s(1), s(4));
      Pair(r, lower, s(2), s(3));
      break;
    case 5:
      r.PlayoffHomeTeams[upper] = s(1);
      Pair(r, a, s(4), s(5));
      Pair(r, lower, s(2), s(3));
      break;
    case 6:
      r.PlayoffHomeTeams[upper] = s(1);
      r.PlayoffHomeTeams[lower] = s(2);
      // Only the places of the two first-round games change: 3 against 6 is game b with reseeding
      // and game c without it.
      if (r.ReseedBetweenRounds == 1) {
        Pair(r, b, s(3), s(6));
        Pair(r, c, s(4), s(5));
      } else {
        Pair(r, b, s(4), s(5));
        Pair(r, c, s(3), s(6));
      }
      break;
    case 7:
      r.PlayoffHomeTeams[upper] = s(1);
      Pair(r, b, s(2), s(7));
      Pair(r, c, s(4), s(5));
      Pair(r, d, s(3), s(6));
      break;
    case 8:
      Pair(r, a, s(1), s(8));
      Pair(r, b, s(4), s(5));
      Pair(r, c, s(2), s(7));
      Pair(r, d, s(3), s(6));
      break;
    default:
      break;
  }
}

// The last seed position that holds `team`, 0 when none does.
int SeedPosition(const PlayoffRecord& r, int team) {
  int position = 0;
  for (int p = 1; p <= kPlayoffSeeds; ++p)
    if (team != 0 && r.PlayoffSeedTeams[p] == team) position = p;
  return position;
}

// Ready but unplayed: a game with an empty side does not count as open, so unused games and byes
// hold up no later round.
bool Open(const PlayoffRecord& r, int game) {
  return r.PlayoffHomeTeams[game] != 0 && r.PlayoffVisitorTeams[game] != 0 && !BracketGamePlayed(r, game);
}

std::string City(const TeamCityTable& cities, int team) {
  if (team < 1 || team > kTeamSlotCount) return {};
  return std::string(TrimBlanks(cities[team]));
}

}  // namespace

bool BracketGamePlayed(const PlayoffRecord& record, int game) {
  return record.PlayoffWinners[game] != 0 || record.GamePlayed(game);
}

// PairBracket reads as many places from the top as there are filled seeds, so a skipped place
// would be paired as an empty team.
bool SeedChoiceAccepted(const PlayoffRecord& record, int seed) {
  if (seed < 1 || seed > kPlayoffSeeds) return false;
  return seed == 1 || seed == kSeedsPerBracket + 1 || record.PlayoffSeedTeams[seed - 1] != 0;
}

std::string SetPairings(PlayoffRecord& record) {
  for (int g = 1; g <= kBracketGames; ++g)
    if (record.PlayoffWinners[g] != 0) return std::string(kPlayoffsStarted);
  if (record.PlayoffSeedTeams[1] == 0 || record.PlayoffSeedTeams[kSeedsPerBracket + 1] == 0)
    return std::string(kBothBracketsNeedTeam);
  for (int p = 1; p <= kPlayoffSeeds; ++p)
    for (int q = p + 1; q <= kPlayoffSeeds; ++q)
      if (record.PlayoffSeedTeams[p] != 0 && record.PlayoffSeedTeams[p] == record.PlayoffSeedTeams[q])
        return std::string(kSeededOnce);
  // PairBracket writes only the games its layout needs. Without this reset, a pairing made earlier
  // with more seeds would leave teams behind in the others.
  for (int g = 1; g <= kBracketGames; ++g) Pair(record, g, 0, 0);
  PairBracket(record, 0);
  PairBracket(record, 1);
  return {};
}

void ClearPlayoffs(PlayoffRecord& record) {
  for (int p = 1; p <= kPlayoffSeeds; ++p) record.PlayoffSeedTeams[p] = 0;
  for (int g = 1; g <= kBracketGames; ++g) {
    Pair(record, g, 0, 0);
    record.PlayoffVisitorScores[g] = 0;
    record.PlayoffHomeScores[g] = 0;
    record.PlayoffWinners[g] = 0;
  }
}

BracketRefusal CheckBracketGame(const PlayoffRecord& record, int game) {
  if (game < 1 || game > kBracketGames) return {};
  // The number of games, counted from game 1, that must not be open: 8 before the second round, 12
  // before a bracket final and 14 before the championship. Both brackets are covered, so an open
  // game 5 also blocks game 9. First-round games keep 0.
  int examined = 0;
  if (game >= kFirstSecondRoundGame && game <= 12) examined = 8;
  if (game == 13 || game == kLastBracketFinal) examined = 12;
  if (game == kBracketChampionship) examined = kLastBracketFinal;
  for (int g = 1; g <= examined; ++g)
    if (Open(record, g)) return {std::string(kPreviousRoundOpen), std::string(kPreviousRoundCaption)};
  if (record.PlayoffHomeTeams[game] == 0 || record.PlayoffVisitorTeams[game] == 0)
    return {std::string(kOneTeamListed), std::string(kOneTeamListed)};
  return {};
}

void PutBetterSeedsAtHome(PlayoffRecord& record) {
  for (int g = kFirstSecondRoundGame; g <= kLastBracketFinal; ++g) {
    // A played game keeps its sides: its scores are stored by side.
    if (BracketGamePlayed(record, g)) continue;
    const int home = SeedPosition(record, record.PlayoffHomeTeams[g]);
    const int visitor = SeedPosition(record, record.PlayoffVisitorTeams[g]);
    // A lower position is the better seed, so home 5 against visitor 2 is swapped. A game with an
    // empty side is left until both teams are known.
    if (home == 0 || visitor == 0 || home <= visitor) continue;
    std::swap(record.PlayoffHomeTeams[g], record.PlayoffVisitorTeams[g]);
  }
}

std::array<BracketGameView, kBracketGames + 1> BracketGameViews(const PlayoffRecord& record) {
  std::array<BracketGameView, kBracketGames + 1> views{};
  for (int g = 1; g <= kBracketGames; ++g) {
    BracketGameView& v = views[static_cast<std::size_t>(g)];
    v.visitor = record.PlayoffVisitorTeams[g];
    v.home = record.PlayoffHomeTeams[g];
    // A game with one team goes on and shows as unplayed; one with no team keeps the default
    // state. Entry 0 of the result is unused.
    if (v.visitor == 0 && v.home == 0) continue;
    v.state = BracketGamePlayed(record, g) ? BracketGameState::Played : BracketGameState::Unplayed;
    v.visitorScore = record.PlayoffVisitorScores[g];
    v.homeScore = record.PlayoffHomeScores[g];
  }
  return views;
}

std::vector<std::string> BracketPrintLines(const PlayoffRecord& record, const TeamCityTable& cities) {
  std::vector<std::string> lines{"Playoff Brackets", ""};
  // First and last game of the four printed sections: first round, second round, bracket finals
  // and championship.
  constexpr std::array<std::pair<int, int>, 4> kSections{{{1, 8}, {9, 12}, {13, 14}, {15, 15}}};
  for (const auto& [first, last] : kSections) {
    bool printed = false;
    for (int g = first; g <= last; ++g) {
      const int visitor = record.PlayoffVisitorTeams[g];
      const int home = record.PlayoffHomeTeams[g];
      if (visitor == 0 || home == 0) continue;
      if (BracketGamePlayed(record, g)) {
        lines.push_back("  " + City(cities, visitor) + " " + std::to_string(record.PlayoffVisitorScores[g]));
        lines.push_back("@ " + City(cities, home) + " " + std::to_string(record.PlayoffHomeScores[g]));
      } else {
        lines.push_back("  " + City(cities, visitor));
        lines.push_back(" @" + City(cities, home));
      }
      lines.emplace_back();
      printed = true;
    }
    // Adds a line of 50 dashes, and only under a section that printed a game.
    if (printed) lines.emplace_back(kPrintRuleWidth, '-');
  }
  return lines;
}

}  // namespace fb
