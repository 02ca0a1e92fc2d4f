/*
 * Rates players by one weighted score and writes the choices into the game's tables. `PickStars`
 * only sets slots and can be run again, but `PickPlayerOfGame` also raises award counts, so it
 * belongs once to a game. On equal scores the two differ: with slots 12 and 40 level at the top,
 * 12 is the first star and 40 the player of the game.
 */
#include "postgame/GameStars.h"

#include "engine/Game.h"

namespace fb {

namespace {

inline constexpr int kStarRanks = 3;
// An award count stops rising here, in both copies alike.
inline constexpr int kAwardCountLimit = 100;

bool OfSideTeam(const Game& game, int side, int slot) {
  return game.Side(side).players[slot].player.teamNumber == game.SideTeamNumber[side];
}

}  // namespace

double ScorePlayerOfGame(const PlayerStatLine& game) {
  // The base of 10 lets a quiet game still rate above 0. 220 passing yards, two touchdown passes
  // and one interception thrown give 10 + 10 + 6 - 3 = 23; four fumbles and nothing else give -2.
  double score = 10;
  score += 3.0 * game.passingTouchdowns;
  score += 4.0 * game.rushingTouchdowns;
  score += 4.0 * game.receivingTouchdowns;
  score += 3.0 * game.puntReturnTouchdowns;
  score += 3.0 * game.interceptionReturnTouchdowns;
  score += 3.0 * game.kickReturnTouchdowns;
  score += 3.0 * game.fumbleReturnTouchdowns;
  score += game.passingYards / 22.0;
  score += game.receivingYards / 12.0;
  score += game.rushingYards / 10.0;
  score += game.puntReturnYards / 15.0;
  score += game.kickReturnYards / 20.0;
  score += 2.0 * game.fieldGoalsMade;
  score += 3.0 * game.sacks;
  score += 5.0 * game.interceptions;
  score += 0.5 * game.tackles;
  score += 0.8 * game.passesDeflected;
  score += 0.7 * game.stuffs;
  score += 2.0 * game.fumblesRecovered;
  score -= 3.0 * game.fumbles;
  score -= 3.0 * game.interceptionsThrown;
  return score;
}

void PickStars(Game& game) {
  for (int side = 1; side <= 2; ++side) {
    auto& stars = game.tables.StarSlots[side];
    stars = {};
    // Slots of other teams keep 0 and so never qualify.
    BySlot<double> scores{};
    BySlot<bool> picked{};
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (OfSideTeam(game, side, slot)) scores[slot] = ScorePlayerOfGame(game.Side(side).gameStats[slot]);

    // Each pass takes the best player not yet picked; once nobody is left above 0, the remaining
    // ranks stay 0.
    for (int rank = 1; rank <= kStarRanks; ++rank) {
      double best = 0;
      int star = 0;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        if (!picked[slot] && scores[slot] > best) {
          best = scores[slot];
          star = slot;
        }
      }
      stars[static_cast<std::size_t>(rank)] = star;
      if (star != 0) picked[star] = true;
    }
  }
}

void PickPlayerOfGame(Game& game) {
  const auto& score = game.situation.Score;
  const int winner = score[1] < score[2] ? 2 : 1;
  PlaySide& side = game.Side(winner);

  double best = 0;
  int pick = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!OfSideTeam(game, winner, slot) || side.gameStats[slot].games == 0) continue;
    const double playerScore = ScorePlayerOfGame(side.gameStats[slot]);
    if (playerScore >= best) {
      best = playerScore;
      pick = slot;
    }
  }
  if (pick == 0) {
    game.tables.PlayerOfGameName.assign(1, ' ');
    return;
  }
  game.tables.PlayerOfGameName = side.lastNames[pick];

  std::uint8_t& seasonAwards = side.players[pick].lineStats.gameCounter;
  std::uint8_t& gameAwards = side.gameLineStats[pick].gameCounter;
  // Both counts rise together or not at all: if either has reached 100, the other stays too.
  if (seasonAwards < kAwardCountLimit && gameAwards < kAwardCountLimit) {
    ++seasonAwards;
    ++gameAwards;
  }
}

}  // namespace fb
