#pragma once
// The small figures the depth grids and the lineup panel show beside a
// player's name, written the same way on both.

#include <string>

#include "platform/NumberFormat.h"
#include "store/PasserRating.h"

namespace fb::lineup_figures {

// Ratings above 10 are shown as "10+", which keeps them to three places.
inline std::string RatingText(int rating) { return rating > 10 ? "10+" : std::to_string(rating); }

// The mean of a blocker's run-block and pass-block ratings: "7", "7.5", or
// "10+" above 10.
inline std::string BlockMeanText(int runBlock, int passBlock) {
  const double mean = (runBlock + passBlock) / 2.0;
  if (mean > 10) return "10+";
  std::string text = FormatFixed(mean, 1);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// Yards per carry or per catch to one decimal, 0.0 before the first.
inline std::string YardsPerText(int yards, int count) {
  return FormatFixed(count >= 1 ? static_cast<double>(yards) / count : 0.0, 1);
}

inline std::string PasserRatingText(const PlayerStatLine& line) { return FormatFixed(ComputePasserRating(line), 1); }

}  // namespace fb::lineup_figures
