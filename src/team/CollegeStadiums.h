#pragma once
// College teams carry no park of their own in most season files. While such
// a team is loaded it gets the park named after its college's home stadium,
// found by name among the parks; SaveTeam then keeps it with the team.

#include <array>
#include <span>
#include <string_view>

#include "store/ParksFile.h"
#include "store/PlaySide.h"

namespace fb {

struct CollegeStadiumRow {
  // The ways season files spell the college; unused places stay empty.
  std::array<std::string_view, 3> spellings;
  std::string_view stadium;
  // A college that moved: from the season after `movedAfterSeason` it plays
  // in `laterStadium`. Zero for a college that never moved.
  int movedAfterSeason = 0;
  std::string_view laterStadium = {};
};

// The shipped table. Its rows name colleges and stadiums only; colleges
// whose stadium bears a person's name have no row.
std::span<const CollegeStadiumRow> BuiltInCollegeStadiums();

// For a college team (level "C") of a season after 1998 whose park number is
// below 2: the team's college, trimmed and matched exactly, chooses the
// stadium, and the last park whose trimmed name equals it in capitals becomes
// the team's park. A college without a row or a stadium without a park
// leaves the park as it was.
void AssignCollegeStadiums(PlaySide& side, const ParkTable& parks,
                           std::span<const CollegeStadiumRow> table = BuiltInCollegeStadiums());

}  // namespace fb
