#pragma once
// The one test every picture named in a team, player or league file passes
// before it is shown: a bare name inside its folder (found without regard
// to case), a plain file there and not a link, and long enough to hold a
// picture. Nothing is created when the file is missing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace fb {

std::optional<std::filesystem::path> CheckedPictureFile(const std::filesystem::path& folder, std::string_view name,
                                                        std::uintmax_t leastBytes);

}  // namespace fb
