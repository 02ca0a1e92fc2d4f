/*
 * Accepts a chosen folder as a season only when it is an existing folder directly inside the
 * seasons folder.
 */
#include "office/SeasonSelection.h"

#include <system_error>

#include "platform/Paths.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

// The folder as one spelling: links resolved where it exists, no trailing
// separator.
fs::path Settled(const fs::path& folder) {
  std::error_code ec;
  fs::path settled = fs::weakly_canonical(folder, ec);
  if (ec) settled = folder.lexically_normal();
  // A path such as "Seasons/Old/" has an empty last part; without this step its name would come
  // out empty.
  if (!settled.has_filename()) settled = settled.parent_path();
  return settled;
}

}  // namespace

std::optional<std::string> ChosenSeasonName(const fs::path& chosen, const fs::path& seasonsFolder, Prompt& prompt) {
  const fs::path folder = Settled(chosen);
  const std::string name = folder.filename().string();
  std::error_code ec;
  // Both sides are settled first, so two spellings of one folder compare equal.
  if (folder.parent_path() != Settled(seasonsFolder) || !IsSafeBareName(name) || !fs::is_directory(folder, ec)) {
    prompt.Inform(kSelectSeasonText, kSelectSeasonText);
    return std::nullopt;
  }
  return name;
}

}  // namespace fb
