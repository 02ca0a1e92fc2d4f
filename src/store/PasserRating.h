#pragma once
// Two small judgements on a player that many screens and reports share: his
// passer rating, and which stock figure stands in for him without a photo.

#include <string>
#include <string_view>

#include "store/PlayerRecords.h"

namespace fb {

// The professional passer rating, to one decimal; 0 without attempts.
double ComputePasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions);

// `TeamPassRate`: the rating of a team's passing totals, whose sum of the
// four parts is multiplied by 16.666 rather than 100 / 6, rounded half up to
// one decimal; 0 without attempts, never below 0.
double TeamPassRate(int attempts, int completions, int yards, int touchdowns, int interceptions);

// What the picture kind looks at. Positions as stored, trimmed or not; the
// figures are the player's real-season statistics.
struct PlayerImageInputs {
  std::string offensivePosition;
  std::string defensivePosition;
  std::string specialTeamsPosition;
  int rushingAttempts = 0;
  int receptions = 0;
  int passingAttempts = 0;
  int tackles = 0;
  int interceptions = 0;
  int extraPointsAttempted = 0;
  int fieldGoalsAttempted = 0;
  int punts = 0;
};

// One of "QB", "QB-RUN", "RB", "WR", "OL", "DL", "LB", "DB", "K", "P",
// "GENERIC"; the text names the stock picture.
std::string_view GetPlayerImageKind(const PlayerImageInputs& player);

// The same on a player's records: the rating of whichever statistics set the
// caller shows, the picture kind from the real season.
double ComputePasserRating(const PlayerStatLine& line);
std::string_view GetPlayerImageKind(const PlayerRecord& player, const PlayerStatLine& realSeason);

}  // namespace fb
