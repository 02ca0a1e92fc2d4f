#include "platform/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <random>

#include "platform/Paths.h"

namespace fb {

namespace {

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Unix-made archives keep the file mode in the upper half of the external
// attributes; anything but a regular file (links above all) is refused.
bool IsSpecialFile(zip_t* z, zip_uint64_t index) {
  zip_uint8_t os = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &os, &attributes) != 0) return false;
  if (os != ZIP_OPSYS_UNIX) return false;
  const mode_t mode = static_cast<mode_t>(attributes >> 16);
  return mode != 0 && !S_ISREG(mode);
}

}  // namespace

ZipExtractResult ExtractZipFlat(const std::filesystem::path& archive, const std::filesystem::path& target,
                                const ZipLimits& limits) {
  ZipExtractResult result;
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> z(zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!z) return result;
  result.opened = true;

  std::error_code ec;
  std::filesystem::create_directories(target, ec);
  if (!std::filesystem::is_directory(target, ec)) {
    result.refused.push_back("the folder " + target.string() + " could not be created");
    return result;
  }

  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  if (count > limits.maxEntries) {
    result.refused.push_back("the archive holds too many entries");
    return result;
  }

  std::uint64_t total = 0;
  std::random_device rd;
  std::vector<char> buffer(1 << 16);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), index, 0, &st) != 0 || st.name == nullptr) {
      result.refused.push_back("entry " + std::to_string(i) + ": unreadable");
      continue;
    }
    const std::string name = st.name;
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) continue;  // a folder entry
    if (IsSpecialFile(z.get(), index)) {
      result.refused.push_back(name + ": not a plain file");
      continue;
    }
    const auto bare = ReduceToBareName(name);
    if (!bare) {
      result.refused.push_back(name + ": not a usable file name");
      continue;
    }
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > limits.maxEntryBytes) {
      result.refused.push_back(name + ": too large");
      continue;
    }

    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(z.get(), index, 0));
    if (!entry) {
      result.refused.push_back(name + ": could not be read");
      continue;
    }
    const std::filesystem::path finalPath = target / *bare;
    const std::filesystem::path temp = target / ("." + *bare + "." + std::to_string(rd()) + ".part");
    bool ok = true;
    std::string why;
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) {
        ok = false;
        why = "could not be written";
      }
      std::uint64_t written = 0;
      while (ok) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n < 0) {
          ok = false;
          why = "damaged in the archive";
          break;
        }
        if (n == 0) break;
        written += static_cast<std::uint64_t>(n);
        total += static_cast<std::uint64_t>(n);
        // The header's size can lie; the cap holds for what is really read.
        if (written > limits.maxEntryBytes || total > limits.maxTotalBytes) {
          ok = false;
          why = "too large";
          break;
        }
        out.write(buffer.data(), static_cast<std::streamsize>(n));
        if (!out) {
          ok = false;
          why = "could not be written";
        }
      }
      if (ok) {
        out.close();
        if (!out) {
          ok = false;
          why = "could not be written";
        }
      }
    }
    if (ok) {
      std::filesystem::rename(temp, finalPath, ec);
      if (ec) {
        ok = false;
        why = "could not be written";
      }
    }
    if (!ok) {
      std::filesystem::remove(temp, ec);
      result.refused.push_back(name + ": " + why);
      if (total > limits.maxTotalBytes) break;
      continue;
    }
    ++result.extracted;
  }
  return result;
}

}  // namespace fb
