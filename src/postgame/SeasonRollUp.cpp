/*
 * Folds one finished game, held in a `Game`, into the season data of both teams: players' highs
 * and season lines, win-loss splits, team totals and rating points. Everything is changed in place
 * in memory, side 1 being the visitor and side 2 the home team, and additions to integer fields
 * stop at the field's limits. `UpdateRatingPoints` relies on `UpdateStandings` having run, because
 * the rating divides by the opponent's games less this one. The adding functions leave the game's
 * own figures standing, so running one twice for a game counts it twice.
 */
#include "postgame/SeasonRollUp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "store/LeagueRules.h"
#include "store/TeamList.h"

namespace fb {
namespace {

// Sides are numbered from 1 and index the by-side tables directly, so loops over sides run from
// `kVisitor` to `kHome`.
constexpr int kVisitor = 1;
constexpr int kHome = 2;
// Paired counters hold a season total in one element and the current game's figure in the other;
// these two index them.
constexpr std::size_t kSeason = kSeasonElement;
constexpr std::size_t kGame = kGameElement;

// A game value larger than this cannot be one game's kickoffs.
constexpr int kMostKickoffsInGame = 20;
// Receptions, returns, punts and tackles stop growing here, below the top of
// the byte a season line keeps them in.
constexpr int kSeasonCountStop = 240;
// `scheduledRest` of a player held out of this game.
constexpr std::uint8_t kHeldOutOfGame = 1;

// Every addition into a stored field stays inside the field: a season total
// that reaches the top keeps its top value rather than wrapping round or
// being reset, which would lose the season.
template <class T>
T Held(long long value) {
  // The clamp works on the wide value before the cast narrows it: 260 for an unsigned byte becomes
  // 255, and -3 becomes 0.
  return static_cast<T>(std::clamp<long long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The sum is formed as a long long, so it cannot wrap before `Held` limits it. Negative amounts,
// such as lost yards, are added the same way.
template <class T>
void AddHeld(T& field, long long amount) {
  field = Held<T>(static_cast<long long>(field) + amount);
}

// The game element is read but not cleared, so it can still be read afterwards, and a second call
// would add it again.
template <class T>
void AddGameToSeason(std::array<T, 2>& pair) {
  AddHeld(pair[kSeason], pair[kGame]);
}

// A slot counts only when it is filled and its player's team is the one on this side. The test
// against `kNoTeam` keeps empty slots out even if the side's own number were that value.
bool TakesPart(const Game& game, int side, int slot) {
  const std::uint8_t team = game.Side(side).players[slot].player.teamNumber;
  return team != kNoTeam && team == game.SideTeamNumber[side];
}

// The opponent's team number as the player records keep it: side 1's team,
// or side 2's when side 1 is the player's own.
int OpponentTeamNumber(const Game& game, int side) {
  // With teams 5 and 12 on sides 1 and 2, side 1 gets 12 and side 2 gets 5.
  return game.SideTeamNumber[1] == game.SideTeamNumber[side] ? game.SideTeamNumber[2] : game.SideTeamNumber[1];
}

int RollUpOtherSide(int side) { return side == kVisitor ? kHome : kVisitor; }

// A game figure of game-high category `category` (1..30) goes in as the last
// game's; an equal or higher figure above zero becomes the best, and moves
// the best to the latest opponent.
template <int category>
void TakeGameHigh(PlayerGameDataRecord& highs, int figure, std::uint8_t opponent) {
  // Categories count from 1 and the arrays from 0. Being a template argument, the index is fixed
  // at compile time.
  constexpr auto k = static_cast<std::size_t>(category - 1);
  const std::int16_t held = Held<std::int16_t>(figure);
  // The test must come before `bestValues` is written, since both the value and the opponent
  // depend on it. With a best of 120, another 120 keeps the value but moves the opponent to this
  // game; a 0 against a best of 0 changes neither.
  const bool best = figure >= highs.bestValues[k] && figure > 0;
  highs.bestValues[k] = best ? held : highs.bestValues[k];
  highs.bestGameReferences[k] = best ? opponent : highs.bestGameReferences[k];
  // The last game's value is replaced whether or not it was a best, so a poor game overwrites a
  // good one here.
  highs.lastGameValues[k] = held;
}

// The categories nobody keeps read 0 as the game's figure, which is never
// a best. Each category is written where its figure is known, rather than
// looked up category by category through a jump at each of the thirty.
void TakeGameHighs(PlayerGameDataRecord& highs, const PlayerStatLine& g, std::uint8_t opponent) {
  // The numbers in these calls and in the list below them together cover 1 to 30 once each. A
  // category that gains a figure needs a call here and must leave the list, which runs afterwards
  // and would put its last value back to 0.
  TakeGameHigh<1>(highs, g.rushingAttempts, opponent);
  TakeGameHigh<2>(highs, g.rushingYards, opponent);
  TakeGameHigh<3>(highs, g.rushingTouchdowns, opponent);
  TakeGameHigh<5>(highs, g.passAttempts, opponent);
  TakeGameHigh<6>(highs, g.completions, opponent);
  TakeGameHigh<7>(highs, g.passingYards, opponent);
  TakeGameHigh<8>(highs, g.passingTouchdowns, opponent);
  TakeGameHigh<9>(highs, g.interceptionsThrown, opponent);
  TakeGameHigh<15>(highs, g.receptions, opponent);
  TakeGameHigh<16>(highs, g.receivingYards, opponent);
  TakeGameHigh<17>(highs, g.receivingTouchdowns, opponent);
  TakeGameHigh<20>(highs, g.tackles, opponent);
  TakeGameHigh<21>(highs, g.sacks, opponent);
  TakeGameHigh<22>(highs, g.interceptions, opponent);
  TakeGameHigh<25>(highs, g.fumbles, opponent);
  // Only the last game's value is zeroed; whatever best these categories already hold is left
  // alone.
  for (const int category : {4, 10, 11, 12, 13, 14, 18, 19, 23, 24, 26, 27, 28, 29, 30})
    highs.lastGameValues[static_cast<std::size_t>(category - 1)] = 0;
}

void RollUpUsageCounters(PlayerDepthRecord& d) {
  for (ByteCounter* starts : {&d.gamesStartedOffense, &d.gamesStartedDefense}) {
    // A start is a flag rather than a count: only a game value of exactly 1 adds one to the
    // season, and other values add nothing.
    if ((*starts)[kGame] == 1) AddHeld((*starts)[kSeason], 1);
  }
  // The implausible count is cleared in the game element itself, before it is added. 20 is still
  // accepted and 21 becomes 0, while the other kickoff figures go in regardless.
  if (d.kickoffs[kGame] > kMostKickoffsInGame) d.kickoffs[kGame] = 0;
  AddGameToSeason(d.kickoffs);
  AddGameToSeason(d.kickoffFigure);
  AddGameToSeason(d.kickoffsCounted);
  AddGameToSeason(d.kickoffYardTotal);
  AddGameToSeason(d.kickoffDistance);
  AddGameToSeason(d.fieldGoalMadeYards);
  AddGameToSeason(d.fieldGoalAttemptYards);
  AddGameToSeason(d.teamOffensivePlays);
  AddGameToSeason(d.teamDefensivePlays);
  AddGameToSeason(d.offensivePlays);
  AddGameToSeason(d.defensivePlays);
  AddGameToSeason(d.blitzes);
  AddGameToSeason(d.passesAgainst);
  AddGameToSeason(d.completionsAllowed);
  AddGameToSeason(d.missedTackles);
}

template <class T>
void AddBelowStop(T& season, T game) {
  // The stop is tested before adding, not applied to the sum: a season of 239 plus a game of 12
  // becomes 251, and later games then add nothing.
  if (season < kSeasonCountStop) AddHeld(season, game);
}

template <class T>
void KeepLonger(T& season, T game) {
  // A longest play is a maximum, not a sum, so a shorter one leaves the season's figure unchanged.
  season = std::max(season, game);
}

// Games, the injury length and the season year of the line are not the
// game's to add.
void AddGameLine(PlayerStatLine& s, const PlayerStatLine& g) {
  // Figures go in by one of three rules: plain totals are added, the longest plays keep the larger
  // value, and receptions, tackles, returns and punts stop growing at `kSeasonCountStop`. A field
  // added to the line reaches the season only if it is given a row here.
  AddHeld(s.fumbles, g.fumbles);
  AddHeld(s.fumblesRecovered, g.fumblesRecovered);
  AddHeld(s.fumbleReturnTouchdowns, g.fumbleReturnTouchdowns);
  AddHeld(s.rushingAttempts, g.rushingAttempts);
  AddHeld(s.rushingYards, g.rushingYards);
  AddHeld(s.rushingTouchdowns, g.rushingTouchdowns);
  KeepLonger(s.longestRun, g.longestRun);
  AddHeld(s.runsOf10Plus, g.runsOf10Plus);
  AddHeld(s.rushingFirstDowns, g.rushingFirstDowns);
  AddHeld(s.passTargets, g.passTargets);
  AddBelowStop(s.receptions, g.receptions);
  AddHeld(s.receivingYards, g.receivingYards);
  KeepLonger(s.longestReception, g.longestReception);
  AddHeld(s.receivingTouchdowns, g.receivingTouchdowns);
  AddHeld(s.receptionsOf25Plus, g.receptionsOf25Plus);
  AddHeld(s.receivingFirstDowns, g.receivingFirstDowns);
  AddHeld(s.drops, g.drops);
  AddHeld(s.yardsAfterCatch, g.yardsAfterCatch);
  AddHeld(s.passAttempts, g.passAttempts);
  AddHeld(s.completions, g.completions);
  AddHeld(s.passingYards, g.passingYards);
  AddHeld(s.passingTouchdowns, g.passingTouchdowns);
  AddHeld(s.interceptionsThrown, g.interceptionsThrown);
  KeepLonger(s.longestPass, g.longestPass);
  AddHeld(s.timesSacked, g.timesSacked);
  AddHeld(s.completionsOf25Plus, g.completionsOf25Plus);
  AddHeld(s.badPasses, g.badPasses);
  AddBelowStop(s.tackles, g.tackles);
  AddHeld(s.stuffs, g.stuffs);
  AddHeld(s.stuffYards, g.stuffYards);
  AddHeld(s.passesDeflected, g.passesDeflected);
  AddHeld(s.hurries, g.hurries);
  AddHeld(s.sacks, g.sacks);
  AddHeld(s.sackYards, g.sackYards);
  AddHeld(s.safeties, g.safeties);
  AddHeld(s.interceptions, g.interceptions);
  AddHeld(s.interceptionReturnYards, g.interceptionReturnYards);
  KeepLonger(s.longestInterceptionReturn, g.longestInterceptionReturn);
  AddHeld(s.interceptionReturnTouchdowns, g.interceptionReturnTouchdowns);
  AddBelowStop(s.kickReturns, g.kickReturns);
  AddHeld(s.kickReturnYards, g.kickReturnYards);
  KeepLonger(s.longestKickReturn, g.longestKickReturn);
  AddHeld(s.kickReturnTouchdowns, g.kickReturnTouchdowns);
  AddBelowStop(s.puntReturns, g.puntReturns);
  AddHeld(s.puntReturnYards, g.puntReturnYards);
  AddHeld(s.fairCatches, g.fairCatches);
  AddHeld(s.puntReturnTouchdowns, g.puntReturnTouchdowns);
  KeepLonger(s.longestPuntReturn, g.longestPuntReturn);
  AddHeld(s.extraPointsAttempted, g.extraPointsAttempted);
  AddHeld(s.extraPointsMade, g.extraPointsMade);
  AddHeld(s.fieldGoalsAttempted, g.fieldGoalsAttempted);
  AddHeld(s.fieldGoalsMade, g.fieldGoalsMade);
  KeepLonger(s.longestFieldGoal, g.longestFieldGoal);
  AddHeld(s.fieldGoalsMade40Plus, g.fieldGoalsMade40Plus);
  AddHeld(s.fieldGoalsAttempted40Plus, g.fieldGoalsAttempted40Plus);
  AddHeld(s.fieldGoalsMade50Plus, g.fieldGoalsMade50Plus);
  AddHeld(s.fieldGoalsAttempted50Plus, g.fieldGoalsAttempted50Plus);
  AddBelowStop(s.punts, g.punts);
  AddHeld(s.puntingYards, g.puntingYards);
  KeepLonger(s.longestPunt, g.longestPunt);
  AddHeld(s.puntTouchbacks, g.puntTouchbacks);
  AddHeld(s.puntsBlocked, g.puntsBlocked);
  AddHeld(s.puntsReturned, g.puntsReturned);
  AddHeld(s.puntReturnYardsAllowed, g.puntReturnYardsAllowed);
  AddHeld(s.puntsInside20, g.puntsInside20);
  AddHeld(s.twoPointConversions, g.twoPointConversions);
  AddHeld(s.forcedFumbles, g.forcedFumbles);
}

// Won, lost and tied of one record split.
struct SplitRecord {
  // Pointers let `CountResult` serve splits kept in different records, the team record as well as
  // the misc record. All three are written through without a null check, so each must point at a
  // live counter.
  std::uint8_t* won;
  std::uint8_t* lost;
  std::uint8_t* tied;
};

// Counts the game in one split of both teams: the winner's win and the
// loser's loss, or a tie for each.
void CountResult(SplitRecord visitor, SplitRecord home, int visitorScore, int homeScore) {
  // Exactly one counter per team moves. At visitor 17, home 24, the home team's wins and the
  // visitor's losses each go up by one.
  if (visitorScore == homeScore) {
    AddHeld(*visitor.tied, 1);
    AddHeld(*home.tied, 1);
  } else if (homeScore > visitorScore) {
    AddHeld(*home.won, 1);
    AddHeld(*visitor.lost, 1);
  } else {
    AddHeld(*visitor.won, 1);
    AddHeld(*home.lost, 1);
  }
}

std::string_view DivisionName(const DivisionNameTable& names, int division) {
  // Names are indexed from 1, so 0 and numbers past the last division give an empty name instead
  // of reading outside the table.
  if (division < 1 || division > kDivisionCount) return {};
  return names[division];
}

// Tries three tests from narrowest to widest: the same division, then for a college league the
// same conference name, then the same conference by slot.
bool SameConference(int visitorSlot, int homeSlot, bool college, const DivisionNameTable& names) {
  const int visitorDivision = TeamSlotDivision(visitorSlot);
  const int homeDivision = TeamSlotDivision(homeSlot);
  // Division 0 stands for no division here, so two teams that both have 0 do not match on it.
  if (visitorDivision != 0 && visitorDivision == homeDivision) return true;
  if (college) {
    // A college league names a conference's divisions by the conference
    // name followed by the division's own.
    constexpr std::size_t kConferenceNameLength = 7;
    // Only the first seven characters are compared, so names such as "Pacific East" and "Pacific
    // West" would match; a shorter name is compared whole.
    if (DivisionName(names, visitorDivision).substr(0, kConferenceNameLength) ==
        DivisionName(names, homeDivision).substr(0, kConferenceNameLength))
      return true;
  }
  // Reached by college teams too when their names differ. As with divisions, 0 never matches.
  const int group = TeamSlotConference(visitorSlot);
  return group != 0 && group == TeamSlotConference(homeSlot);
}

template <class T>
void AddTotal(TeamRecord& team, TeamTotal own, TeamTotal opponents, T ownFigure, T opponentFigure) {
  // One game figure lands in two records, as the side's own total here and as the opponents' total
  // when the other side is processed.
  AddHeld(team.Total(own), ownFigure);
  AddHeld(team.Total(opponents), opponentFigure);
}

void AddSeasonTotals(const Game& game, int side, TeamRecord& team) {
  const int o = RollUpOtherSide(side);
  const PerGameTables& t = game.tables;
  const PlayBoxFlow& f = game.flow;
  // Reads both sides of one table, so each row below names the side's own total first and the
  // opponents' second. In a 24-17 game, side 1 adds 24 scored and 17 allowed, and side 2 the
  // reverse.
  const auto add = [&](TeamTotal own, TeamTotal opponents, const auto& bySide) {
    AddTotal(team, own, opponents, bySide[side], bySide[o]);
  };
  add(kThirdDownsConverted, kOpponentThirdDownsConverted, f.ThirdDownConversions);
  add(kThirdDownsPlayed, kOpponentThirdDownsPlayed, f.ThirdDownAttempts);
  add(kSackYardsLost, kOpponentSackYardsLost, t.YardageTally);
  add(kPenalties, kOpponentPenalties, t.PenaltiesBySide);
  add(kPenaltyYards, kOpponentPenaltyYards, t.PenaltyYardsBySide);
  add(kPointsScored, kPointsAllowed, game.situation.Score);
  add(kFumbles, kOpponentFumbles, t.TeamFumbles);
  add(kRushingAttempts, kOpponentRushingAttempts, t.TeamRushAttempts);
  add(kRushingYards, kOpponentRushingYards, t.TeamRushYards);
  add(kRushingTouchdowns, kOpponentRushingTouchdowns, t.TeamRushTDs);
  add(kPassAttempts, kOpponentPassAttempts, t.TeamPassAttempts);
  add(kCompletions, kOpponentCompletions, t.TeamCompletions);
  add(kPassingYards, kOpponentPassingYards, t.TeamPassYards);
  add(kTimesSacked, kOpponentTimesSacked, t.TeamSacksTaken);
  add(kInterceptionsThrown, kOpponentInterceptionsThrown, t.TeamInterceptionsThrown);
  add(kTouchdownPasses, kOpponentTouchdownPasses, t.TeamTouchdownPasses);
  add(kSafetiesScored, kOpponentSafetiesScored, t.TeamSafeties);
  add(kTurnovers, kOpponentTurnovers, t.GameTurnovers);
  add(kFirstDowns, kOpponentFirstDowns, t.FirstDowns);
  add(kPuntReturns, kOpponentPuntReturns, t.TeamPuntReturns);
  add(kPuntReturnYards, kOpponentPuntReturnYards, t.TeamPuntReturnYards);
  add(kKickReturns, kOpponentKickReturns, t.TeamKickReturns);
  add(kKickReturnYards, kOpponentKickReturnYards, t.TeamKickReturnYards);
  add(kExtraPointsAttempted, kOpponentExtraPointsAttempted, t.TeamExtraPointAttempts);
  add(kExtraPointsMade, kOpponentExtraPointsMade, t.TeamExtraPointsMade);
  add(kFieldGoalsAttempted, kOpponentFieldGoalsAttempted, t.TeamFieldGoalAttempts);
  add(kFieldGoalsMade, kOpponentFieldGoalsMade, t.TeamFieldGoalsMade);
  add(kPunts, kOpponentPunts, t.TeamPunts);
  add(kPuntingYards, kOpponentPuntingYards, t.TeamPuntYards);
}

// The points a margin of victory is worth, before they are halved; each band
// of ten points is worth less than the one before, and the last band goes on
// past the largest margin it was drawn for.
double MarginPoints(int margin) {
  // Expects a margin of 0 or more. The constants 10, 19, 25 and 28 are the values reached at 10,
  // 20, 30 and 40, which keeps the bands joined without a jump; changing one rate means
  // recomputing those after it. A margin of 35 gives 25 + 0.3 * 5 = 26.5.
  if (margin <= 10) return margin;
  if (margin <= 20) return 10 + 0.9 * (margin - 10);
  if (margin <= 30) return 19 + 0.6 * (margin - 20);
  if (margin <= 40) return 25 + 0.3 * (margin - 30);
  return 28 + 0.1 * (margin - 40);
}

// Includes the game being processed once `UpdateStandings` has counted it.
int GamesOf(const TeamRecord& team) { return team.won + team.lost + team.tied; }

bool IsCollege(const TeamRecord& team) { return team.levelCode == kCollegeLeague; }

}  // namespace

// Builds a rating around 50 from the margin, the opponent's record, the site and the opponent's
// points. Example outside college: a visitor wins 24-10, and 14 points give 13.6, so +6.8. The
// opponent, now with 6 wins in 10 games, adds (0.6 + 0.4) * 7 = 7, and the road adds 1.5, making
// 65.3. Its 495 points over 9 games average 55, adding 5 / 3, for about 66.97.
double GameRating(const Game& game, int side) {
  constexpr double kEvenGame = 50;
  constexpr double kRoadBonus = 1.5;
  const int o = RollUpOtherSide(side);
  const int own = game.situation.Score[side];
  const int other = game.situation.Score[o];
  const TeamRecord& opponent = game.Side(o).team;
  const double margin = MarginPoints(std::abs(own - other));

  double r = kEvenGame;
  if (own > other) {
    r += margin / 2;
    // A win counts for more against an opponent that wins, the more so the
    // more games show it.
    const int games = GamesOf(opponent);
    // An opponent with no games counted has a share of 0, which avoids a division by zero.
    const double share = games > 0 ? static_cast<double>(opponent.won) / games : 0;
    double b = (share + 0.4) * std::min(games, 7);
    // The lower bound matters against weak or little-tested opponents: no wins in 4 games gives
    // 0.4 * 4 = 1.6, raised to 2.
    b = std::clamp(b, 2.0, 10.0);
    // Scaled after the clamp, so a college bonus can fall outside 2 to 10. A schedule strength of
    // 7 leaves it unchanged, as (7 + 5) / 12 is 1.
    if (IsCollege(game.Side(side).team) && IsCollege(opponent)) b *= (opponent.scheduleStrength + 5) / 12.0;
    r += b;
  } else if (own < other) {
    // A loss costs half the margin points whatever the opponent's record, and a tie skips both
    // branches.
    r -= margin / 2;
  }
  // The site counts in both directions and whatever the result, so equal performances differ by 3
  // points between visitor and home.
  r += side == kVisitor ? kRoadBonus : -kRoadBonus;
  const int opponentGames = GamesOf(opponent);
  // At least two games are required because the divisor is one less than the games counted; with
  // one game it would be zero. A third of the distance from 50 is then added or, below 50, taken
  // away.
  if (opponentGames >= 2) r += (static_cast<double>(opponent.powerFigure) / (opponentGames - 1) - kEvenGame) / 3;
  return r;
}

void RecordGameHighs(Game& game) {
  for (int side = kVisitor; side <= kHome; ++side) {
    PlaySide& ps = game.Side(side);
    const int opponent = OpponentTeamNumber(game, side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // Players of the team who did not appear still go through, so their last-game values and
      // opponent are replaced by this game's as well.
      if (!TakesPart(game, side, slot)) continue;
      const PlayerStatLine& line = ps.gameStats[slot];
      PlayerGameDataRecord& highs = ps.load.gameData[slot];
      TakeGameHighs(highs, line, Held<std::uint8_t>(opponent));
      highs.lastGameOpponent = Held<std::uint8_t>(opponent);
    }
  }
}

void RollUpPlayers(Game& game) {
  for (int side = kVisitor; side <= kHome; ++side) {
    PlaySide& ps = game.Side(side);
    SettleTeamPlays(ps);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!TakesPart(game, side, slot)) continue;
      PlayerBlock& block = ps.players[slot];
      PlayerDepthRecord& depth = block.depth;
      const PlayerStatLine& line = ps.gameStats[slot];
      const bool played = line.games != 0;
      // Someone not counted as playing is passed over unless offensive snaps were recorded for
      // him; such a player goes on, but with his starts and snaps cleared first.
      if (!played && depth.offensivePlays[kGame] == 0) continue;

      // Snaps counted for a player the game did not count are not his.
      if (!played) {
        // Must come before `RollUpUsageCounters`, which would otherwise add these to the season.
        // The remaining usage counters and the stat line are still rolled up.
        depth.gamesStartedOffense[kGame] = 0;
        depth.gamesStartedDefense[kGame] = 0;
        depth.offensivePlays[kGame] = 0;
        depth.defensivePlays[kGame] = 0;
      }
      // Only the games count depends on the inactive mark and the rest flag; usage and statistics
      // below are added either way. `AddGameLine` leaves games out, so this is the one place here
      // where they grow.
      if (played && block.player.status != kInactiveListMark && ps.scheduledRest[slot] != kHeldOutOfGame)
        AddHeld(block.replaySeason.games, 1);
      RollUpUsageCounters(depth);
      AddGameLine(block.replaySeason, line);
    }
  }
}

void UpdateStandings(Game& game, const GameEnvironment& env) {
  TeamRecord& visitorTeam = game.Side(kVisitor).team;
  TeamRecord& homeTeam = game.Side(kHome).team;
  TeamMiscRecord& visitorMisc = game.Side(kVisitor).misc;
  TeamMiscRecord& homeMisc = game.Side(kHome).misc;
  const int visitorScore = game.situation.Score[kVisitor];
  const int homeScore = game.situation.Score[kHome];
  const auto count = [&](SplitRecord visitor, SplitRecord home) {
    CountResult(visitor, home, visitorScore, homeScore);
  };

  // The overall record counts in every game, while the splits further down depend on who met.
  // `GameRating` reads these counters.
  count({&visitorTeam.won, &visitorTeam.lost, &visitorTeam.tied}, {&homeTeam.won, &homeTeam.lost, &homeTeam.tied});

  // The home split is the home team's alone: a home loss is the visitor's win.
  if (visitorScore == homeScore)
    AddHeld(homeMisc.homeTied, 1);
  else if (homeScore > visitorScore)
    AddHeld(homeMisc.homeWon, 1);
  else
    AddHeld(homeMisc.homeLost, 1);

  const int visitorSlot = game.SideTeamNumber[kVisitor];
  const int homeSlot = game.SideTeamNumber[kHome];
  const int division = TeamSlotDivision(visitorSlot);
  // Both teams must share a division other than 0. A division game also passes the first test of
  // `SameConference`, so it counts in the conference split too.
  if (division != 0 && division == TeamSlotDivision(homeSlot)) {
    count({&visitorMisc.divisionWon, &visitorMisc.divisionLost, &visitorMisc.divisionTied},
          {&homeMisc.divisionWon, &homeMisc.divisionLost, &homeMisc.divisionTied});
  }
  // The visitor's level alone decides whether the college naming rule applies.
  if (SameConference(visitorSlot, homeSlot, IsCollege(visitorTeam), env.league.teams.DivisionNames)) {
    count({&visitorMisc.conferenceWon, &visitorMisc.conferenceLost, &visitorMisc.conferenceTied},
          {&homeMisc.conferenceWon, &homeMisc.conferenceLost, &homeMisc.conferenceTied});
  }
  // This split is counted only when `HostSide` is above zero, and then on top of the others.
  if (env.program.HostSide > 0) {
    count({&visitorMisc.furtherWon, &visitorMisc.furtherLost, &visitorMisc.furtherTied},
          {&homeMisc.furtherWon, &homeMisc.furtherLost, &homeMisc.furtherTied});
  }
}

void UpdateTeamTotals(Game& game) {
  const PerGameTables& t = game.tables;
  for (int side = kVisitor; side <= kHome; ++side) {
    const int o = RollUpOtherSide(side);
    PlaySide& ps = game.Side(side);
    TeamMiscRecord& misc = ps.misc;
    const TeamMiscRecord& opponentMisc = game.Side(o).misc;

    // Each period's season points and, after them, this game's alone.
    for (int period = 1; period <= kScoredPeriodCount; ++period) {
      // Season and game values of the periods alternate in one flat array: period 3 uses the pair
      // that starts at index 4. The score tables are indexed by the period itself, from 1.
      const auto season = 2 * static_cast<std::size_t>(period - 1) + kSeason;
      const auto thisGame = 2 * static_cast<std::size_t>(period - 1) + kGame;
      const int own = t.QuarterScores[side][static_cast<std::size_t>(period)];
      const int other = t.QuarterScores[o][static_cast<std::size_t>(period)];
      AddHeld(misc.pointsByQuarter[season], own);
      AddHeld(misc.opponentPointsByQuarter[season], other);
      // The season elements are added to, but the game elements are overwritten, so nothing
      // remains of the previous game.
      misc.pointsByQuarter[thisGame] = Held<std::int16_t>(own);
      misc.opponentPointsByQuarter[thisGame] = Held<std::int16_t>(other);
    }

    // For figures whose game element is not yet set: it is replaced first, then added, so the
    // season gets this game's figure and not an older one. Pairs given to `AddGameToSeason`
    // directly must already hold the game's value.
    const auto setGameAndAdd = [](std::array<std::int16_t, 2>& pair, int figure) {
      pair[kGame] = Held<std::int16_t>(figure);
      AddGameToSeason(pair);
    };
    setGameAndAdd(misc.fourthDownsTried, t.FourthDownAttempts[side]);
    setGameAndAdd(misc.fourthDownsMade, t.FourthDownConversions[side]);
    setGameAndAdd(misc.opponentFourthDownsTried, t.FourthDownAttempts[o]);
    setGameAndAdd(misc.opponentFourthDownsMade, t.FourthDownConversions[o]);

    AddGameToSeason(misc.bytePair194);  // challenges made
    AddGameToSeason(misc.bytePair196);  // challenges won

    AddGameToSeason(misc.rushingFirstDowns);
    AddGameToSeason(misc.passingFirstDowns);
    AddGameToSeason(misc.penaltyFirstDowns);
    // Reads the opponent's game element, which adding to its season leaves unchanged, so it does
    // not matter that side 1 has already been rolled up when side 2 is processed.
    setGameAndAdd(misc.opponentRushingFirstDowns, opponentMisc.rushingFirstDowns[kGame]);
    setGameAndAdd(misc.opponentPassingFirstDowns, opponentMisc.passingFirstDowns[kGame]);
    setGameAndAdd(misc.opponentPenaltyFirstDowns, opponentMisc.penaltyFirstDowns[kGame]);

    // Possession time is kept as doubles and added directly, without the limits `AddHeld` puts on
    // integer fields.
    misc.doublePair631[kSeason] += t.TimeOfPossession[side];
    misc.doublePair647[kSeason] += t.TimeOfPossession[o];

    AddSeasonTotals(game, side, ps.team);
  }
}

void UpdateRatingPoints(Game& game) {
  // Side 2's rating reads side 1's points as they stand after this game.
  for (int side = kVisitor; side <= kHome; ++side) {
    TeamRecord& team = game.Side(side).team;
    // Adding 0.5 and taking the floor rounds to the nearest whole number, halves upward: 66.97
    // adds 67. The points are a running sum over games, which is why `GameRating` divides them by
    // a number of games.
    AddHeld(team.powerFigure, static_cast<long long>(std::floor(GameRating(game, side) + 0.5)));
  }
}

}  // namespace fb
