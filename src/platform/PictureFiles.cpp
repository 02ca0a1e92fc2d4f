#include "platform/PictureFiles.h"

#include "platform/Paths.h"

namespace fb {

std::optional<std::filesystem::path> CheckedPictureFile(const std::filesystem::path& folder, std::string_view name,
                                                        std::uintmax_t leastBytes) {
  if (folder.empty() || !JoinInside(folder, name)) return std::nullopt;
  try {
    std::error_code error;
    const std::filesystem::path file = ResolveInFolder(folder, name);
    // A link could lead out of the folder: only a plain file in it counts.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)) || error) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size < leastBytes) return std::nullopt;
    return file;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace fb
