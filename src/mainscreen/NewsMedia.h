#pragma once
// The logos and photos the news page shows are named by league records, so
// each name is checked before any file is touched: one bare name with one
// of the picture extensions, and a regular file inside its media folder
// that is long enough to be a picture. Each kind of picture has kept its own
// rules for the name and the least size.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace fb {

enum class NewsMediaRule {
  // A division leader's logo in the standings: at least 50 bytes.
  StandingsLogo,
  // A list leader's photo, and a team line's logo: at least 20 bytes.
  LeaderPhoto,
  TeamLineLogo,
  // A team page's logo: more than 10 bytes.
  TeamPageLogo,
  // A team page's quarterback photo: more than 30 bytes.
  QuarterbackPhoto,
};

// Whether the stored name (as the record holds it, blanks included) passes
// the rule's tests on the name alone.
bool NewsMediaNameUsable(std::string_view storedName, NewsMediaRule rule);

// The file the name stands for in `folder` when the name passes, it is one
// bare name, and the file is a regular file inside the folder of at least
// the rule's size; nullopt otherwise. Never throws.
std::optional<std::filesystem::path> NewsMediaFile(std::string_view storedName, const std::filesystem::path& folder,
                                                   NewsMediaRule rule);

}  // namespace fb
