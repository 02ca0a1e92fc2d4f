#pragma once
// The pictures of the in-game dialogs, opened by bare name inside their
// folder. A name that is not a safe bare name, a file too short or a
// picture that does not decode all count as missing.

#include <QPixmap>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

struct PictureRules {
  // Only a file longer than this is read.
  std::uintmax_t shortestBytes = 0;
  // Upper-cased endings the name must have; empty accepts any.
  std::vector<std::string_view> endings;
  // A photo named "..._.jpg" marks a player without a photo.
  bool refuseUnderscoreStem = false;
};

std::optional<QPixmap> LoadDialogPicture(const std::filesystem::path& folder, std::string_view name,
                                         const PictureRules& rules);

}  // namespace fb
