#pragma once
// The one way the program packs and unpacks an archive. Archives come from
// outside (shipped media packages, downloaded seasons, mail from league
// members), so every entry is reduced to a bare file name inside the target
// folder, links and special files are refused, and sizes are capped. An
// archive the program writes is put in place only once it reads back whole.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
// An existing file of the same name is replaced. Entries that are no plain
// file, have no usable name or declare too large a size are refused one by
// one and the rest still extracted. An empty archive, two entries that would
// land on one file (names compared as written to the folder, ignoring case)
// or declared sizes above the total cap refuse the whole archive before
// anything is written. A failure while extracting (a size cap reached on what
// is really read, damaged data, a full disk) takes back every file and folder
// it made and restores the files it replaced, so the result is all or nothing.
//
// `namer`, when given, is the allow-list: it receives each entry's name as
// the archive writes it and returns the bare name to write it under, or
// nullopt to pass the entry over (it is then neither extracted nor refused).
using ZipEntryNamer = std::function<std::optional<std::string>(std::string_view entryName)>;
ZipExtractResult ExtractZipFlat(const std::filesystem::path& archive, const std::filesystem::path& target,
                                const ZipLimits& limits = {}, const ZipEntryNamer& namer = {});

// Writes `archive` holding the files of `folder` that `names` name (bare
// names, found without regard to case), each once under its name on disk; a
// name that is no regular file there (missing, a link) is left out. The
// archive is written beside its final name and renamed over it once every
// entry reads back whole, so a failure leaves an older archive as it was.
// Returns why it could not be saved: a file above `maxFileBytes`, no file to
// pack, or a write error; "" once it is saved.
std::string WriteZipArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                            const std::vector<std::string>& names, std::uint64_t maxFileBytes);

}  // namespace fb
