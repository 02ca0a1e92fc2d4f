#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fb {

// The city of a team number, blank for a number outside the team list.
inline const std::string& TeamCityOf(const std::vector<std::string>& cities, int team) {
  static const std::string kNone;
  return team >= 1 && static_cast<std::size_t>(team) < cities.size() ? cities[static_cast<std::size_t>(team)] : kNone;
}

}  // namespace fb
