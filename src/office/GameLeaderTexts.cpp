/*
 * Condenses the game statistics of both sides into short display texts on a schedule entry. One
 * scan over the players feeds everything: it picks the leader for rushing, receiving and passing
 * yards in turn, then runs once more to rate single feats against each other on a common score.
 * Each text is put together from the player's short name and figures, cut to the width of the
 * entry's line, and assigned only when somebody qualified.
 */
#include "office/GameLeaderTexts.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "platform/TextTrim.h"

namespace fb {
namespace {

// Points into the scanned Game and owns nothing, so it must not outlive that game.
struct Scanned {
  const PlaySide* side = nullptr;
  int slot = 0;
};

// Sides and slots count from 1. Slots whose player carries another team number than the side's are
// passed over, so statistics left in them cannot produce a leader.
template <class Visit>
void ForEachTeamPlayer(const Game& game, Visit visit) {
  for (int side = 1; side <= 2; ++side) {
    const PlaySide& ps = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (ps.players[slot].player.teamNumber != game.SideTeamNumber[side]) continue;
      visit(ps, slot);
    }
  }
}

std::string GameLeaderTextsShortName(const PlaySide& side, int slot) {
  return std::string(TrimBlanks(side.players[slot].player.shortName));
}

// Cuts a long text at the end and leaves a short one unpadded, so the last counts are lost first.
std::string GameLeaderTextsFit(std::string text) {
  if (text.size() > static_cast<std::size_t>(ScheduleGame::kLineWidth)) text.resize(ScheduleGame::kLineWidth);
  return text;
}

// The best figure starts at 0 and must be beaten outright, so nobody leads with 0 or negative
// yards, and the first of two equal players stays. With 80, 95 and 95 yards the second player is
// returned.
std::optional<Scanned> Leader(const Game& game, const std::function<int(const PlayerStatLine&)>& figure) {
  std::optional<Scanned> best;
  int bestFigure = 0;
  ForEachTeamPlayer(game, [&](const PlaySide& ps, int slot) {
    const int value = figure(ps.gameStats[slot]);
    if (value > bestFigure) {
      bestFigure = value;
      best = Scanned{&ps, slot};
    }
  });
  return best;
}

// A zero count vanishes together with its label: 2 touchdowns add " 2 Td" to "Smith 20-105", none
// leaves it as it is.
std::string Count(int n, std::string_view suffix) {
  return n != 0 ? " " + std::to_string(n) + std::string(suffix) : std::string();
}

// A feat of one game: the figure, whether it counts, its score.
struct Feat {
  int figure;
  bool taken;
  int score;
  std::string_view suffix;
};

// Lists each kind of feat with its threshold and a score that makes unlike feats comparable. Three
// interceptions score 21, a 95-yard run 16 and 12 tackles 11, so the interceptions win. Scores of
// feats below their threshold may be zero or negative, which is harmless because `taken` is tested
// first.
std::vector<Feat> FeatsOf(const PlayerStatLine& s) {
  // Keeps a long return from outranking everything else: a 100-yard kick return would score 16 and
  // is held to 12.
  constexpr int kReturnScoreCap = 12;
  const int sacks = s.sacks;
  return {
      {s.fumbles, s.fumbles > 1, 5 * s.fumbles, " fumbles"},
      {s.interceptions, s.interceptions > 1, 7 * s.interceptions, " ints"},
      // 4.5 a sack, halves to the even neighbour.
      {sacks, sacks > 1, static_cast<int>(std::nearbyint(4.5 * sacks)), " sacks"},
      {s.tackles, s.tackles > 9, s.tackles - 1, " tackles"},
      {s.longestRun, s.longestRun > 79, s.longestRun - 79, " yd run"},
      {s.longestPass, s.longestPass > 79, s.longestPass - 79, " yd pass"},
      {s.longestInterceptionReturn, s.longestInterceptionReturn > 79, s.longestInterceptionReturn - 79, " yd Int"},
      {s.longestKickReturn, s.longestKickReturn > 84, std::min(s.longestKickReturn - 84, kReturnScoreCap), " yd KR"},
      {s.longestPuntReturn, s.longestPuntReturn > 49, std::min(s.longestPuntReturn - 49, kReturnScoreCap), " yd PR"},
      {s.receptions, s.receptions > 9, s.receptions - 3, " catches"},
      {s.passingTouchdowns, s.passingTouchdowns > 3, 3 * s.passingTouchdowns - 3, " TD passes"},
  };
}

// A number as the star text writes it: its sign position, a blank for a
// figure of 0 or more.
std::string SignedText(int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

}  // namespace

void WriteGameLeaderTexts(const Game& game, ScheduleGame& entry) {
  if (const auto r = Leader(game, [](const PlayerStatLine& s) { return int{s.rushingYards}; })) {
    const PlayerStatLine& s = r->side->gameStats[r->slot];
    entry.RushingLeaderLine =
        GameLeaderTextsFit(GameLeaderTextsShortName(*r->side, r->slot) + " " + std::to_string(s.rushingAttempts) + "-" +
                           std::to_string(s.rushingYards) + Count(s.rushingTouchdowns, " Td"));
  }
  if (const auto r = Leader(game, [](const PlayerStatLine& s) { return int{s.receivingYards}; })) {
    const PlayerStatLine& s = r->side->gameStats[r->slot];
    entry.ReceivingLeaderLine =
        GameLeaderTextsFit(GameLeaderTextsShortName(*r->side, r->slot) + " " + std::to_string(s.receptions) + "-" +
                           std::to_string(s.receivingYards) + Count(s.receivingTouchdowns, " Td"));
  }
  if (const auto r = Leader(game, [](const PlayerStatLine& s) { return int{s.passingYards}; })) {
    const PlayerStatLine& s = r->side->gameStats[r->slot];
    entry.PassingLeaderLine =
        GameLeaderTextsFit(GameLeaderTextsShortName(*r->side, r->slot) + " " + std::to_string(s.passAttempts) + "-" +
                           std::to_string(s.completions) + "-" + std::to_string(s.passingYards) +
                           Count(s.passingTouchdowns, " Td") + Count(s.interceptionsThrown, " Int"));
  }
  // Shared by all players of both sides, so a single feat survives the scan. On equal scores the
  // earlier player stays, and within one player the feat listed first.
  int bestScore = 0;
  ForEachTeamPlayer(game, [&](const PlaySide& ps, int slot) {
    for (const Feat& feat : FeatsOf(ps.gameStats[slot])) {
      if (!feat.taken || feat.score <= bestScore) continue;
      bestScore = feat.score;
      // SignedText supplies the blank between name and figure, giving "Jones 3 ints". The field is
      // overwritten each time a better feat turns up.
      entry.InjuryNote =
          GameLeaderTextsFit(GameLeaderTextsShortName(ps, slot) + SignedText(feat.figure) + std::string(feat.suffix));
    }
  });
}

}  // namespace fb
