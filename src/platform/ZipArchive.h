#pragma once
// The one way the program unpacks an archive. Archives come from outside
// (shipped media packages, downloaded seasons, mail from league members), so
// every entry is reduced to a bare file name inside the target folder, links
// and special files are refused, and sizes are capped.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fb {

struct ZipLimits {
  std::uint64_t maxEntryBytes = 512ULL << 20;
  std::uint64_t maxTotalBytes = 4ULL << 30;
  int maxEntries = 200000;
};

struct ZipExtractResult {
  bool opened = false;               // the archive exists and could be read
  int extracted = 0;                 // files written
  std::vector<std::string> refused;  // entries not written, with the reason

  bool Complete() const { return opened && refused.empty(); }
};

// Extracts every file entry of `archive` into `target` (created when
// missing), directly in that folder under the entry's last name component.
// An existing file of the same name is replaced; each file is written to a
// temporary name first, so a failure never leaves half a file.
ZipExtractResult ExtractZipFlat(const std::filesystem::path& archive, const std::filesystem::path& target,
                                const ZipLimits& limits = {});

}  // namespace fb
