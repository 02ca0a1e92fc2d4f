#pragma once
// The game screen's playbook: 47 offensive plays, each with its name, a
// short paragraph on how and when it works, and a diagram picture, and the
// paging through them.

#include <optional>
#include <string>
#include <string_view>

namespace fb {

inline constexpr int kPlayDiagramCount = 47;

struct PlayDiagram {
  std::string_view name;
  std::string_view picture;  // in the play diagram folder
  std::string_view description;
};

// Play `index` 1..47, clamped into that range.
const PlayDiagram& PlayDiagramAt(int index);
// The play that the selected play's caption names ("BOMB-POST" is 24); none
// for a caption without a diagram.
std::optional<int> PlayDiagramForCaption(std::string_view caption);
// "24 of 47".
std::string PlayDiagramNumberText(int index);
// Paging wraps around at both ends.
int NextPlayDiagram(int index);
int PreviousPlayDiagram(int index);

}  // namespace fb
