#pragma once
// The score a scoring line ends with, written onto the line in place: the
// text ScoreText gives ("14-10", the first side's score set right in two
// places) without a formatted string of its own for each line.

#include <charconv>
#include <string>

#include "engine/GameState.h"

namespace fb {

inline void AppendScoreText(std::string& text, const GameSituation& s) {
  char score[24];
  char* at = score;
  const int first = s.Score[1];
  if (first >= 0 && first <= 9) *at++ = ' ';
  at = std::to_chars(at, score + sizeof score, first).ptr;
  *at++ = '-';
  at = std::to_chars(at, score + sizeof score, s.Score[2]).ptr;
  text.append(score, at);
}

}  // namespace fb
