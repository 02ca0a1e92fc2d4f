#pragma once
// Choosing the current league among the season folders: only a folder that
// lies directly in the seasons folder can become the league, and the seasons
// folder itself is no season.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prompt.h"

namespace fb {

inline constexpr std::string_view kSeasonSelectionTitle = "Season Folder Selection";
inline constexpr std::string_view kSelectSeasonText = "Please select a season or hit cancel.";

// The name of the season folder `chosen`, when it is a folder directly in
// `seasonsFolder`; otherwise "Please select a season or hit cancel." is shown
// and nullopt returned.
std::optional<std::string> ChosenSeasonName(const std::filesystem::path& chosen,
                                            const std::filesystem::path& seasonsFolder, Prompt& prompt);

}  // namespace fb
