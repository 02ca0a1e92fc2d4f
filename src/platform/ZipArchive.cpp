#include "platform/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <unordered_map>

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
// attributes; anything but a regular file (links above all) is refused. Many
// writers store only the permission bits (0600), and a mode without a type is
// what a plain file looks like to them.
bool IsSpecialFile(zip_t* z, zip_uint64_t index) {
  zip_uint8_t os = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &os, &attributes) != 0) return false;
  if (os != ZIP_OPSYS_UNIX) return false;
  const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
  return type != 0 && type != S_IFREG;
}

// The target folder is matched without regard to ASCII case, so two names
// that differ only in case land on the same file.
std::string FoldCase(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// The folders create_directories(target) would make, deepest first, so a
// failed extraction can take away exactly those.
std::vector<fs::path> MissingFolders(const fs::path& target) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path p = target; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  return missing;
}

void RemoveFolders(const std::vector<fs::path>& deepestFirst) {
  std::error_code ec;
  for (const auto& folder : deepestFirst) fs::remove(folder, ec);  // only while empty
}

struct PlannedEntry {
  zip_uint64_t index = 0;
  std::string name;
  std::string bare;
};

// Inflates one entry into `temp`. Returns why it failed, or "" on success.
std::string Inflate(zip_t* z, const PlannedEntry& e, const fs::path& temp, const ZipLimits& limits,
                    std::uint64_t& total, std::vector<char>& buffer) {
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(z, e.index, 0));
  if (!entry) return "could not be read";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return "could not be written";
  std::uint64_t written = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return "damaged in the archive";
    if (n == 0) break;
    written += static_cast<std::uint64_t>(n);
    total += static_cast<std::uint64_t>(n);
    // The header's size can lie; the cap holds for what is really read.
    if (written > limits.maxEntryBytes || total > limits.maxTotalBytes) return "too large";
    out.write(buffer.data(), static_cast<std::streamsize>(n));
    if (!out) return "could not be written";
  }
  out.close();
  if (!out) return "could not be written";
  return "";
}

}  // namespace

ZipExtractResult ExtractZipFlat(const std::filesystem::path& archive, const std::filesystem::path& target,
                                const ZipLimits& limits, const ZipEntryNamer& namer) {
  ZipExtractResult result;
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> z(zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!z) return result;
  result.opened = true;

  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  if (count <= 0) {
    result.refused.push_back("the archive is empty");
    return result;
  }
  if (count > limits.maxEntries) {
    result.refused.push_back("the archive holds too many entries");
    return result;
  }

  // Everything the directory can tell is judged before the first byte is
  // written, so a refused archive leaves no trace.
  std::vector<PlannedEntry> plan;
  std::unordered_map<std::string, std::string> claimed;  // folded bare name -> the entry that has it
  bool duplicated = false;
  std::uint64_t declaredTotal = 0;  // never above the cap: overTotal notes the excess instead
  bool overTotal = false;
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
    std::optional<std::string> wanted;
    if (namer) {
      wanted = namer(name);
      if (!wanted) continue;
    }
    if (IsSpecialFile(z.get(), index)) {
      result.refused.push_back(name + ": not a plain file");
      continue;
    }
    const auto bare = namer ? (IsSafeBareName(*wanted) ? wanted : std::nullopt) : ReduceToBareName(name);
    if (!bare) {
      result.refused.push_back(name + ": not a usable file name");
      continue;
    }
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > limits.maxEntryBytes) {
      result.refused.push_back(name + ": too large");
      continue;
    }
    // Both would be written to one file, the later silently winning.
    const auto [held, fresh] = claimed.emplace(FoldCase(*bare), name);
    if (!fresh) {
      result.refused.push_back(name + ": the same file name as " + held->second + ", so nothing was extracted");
      duplicated = true;
      continue;
    }
    if ((st.valid & ZIP_STAT_SIZE) != 0) {
      if (st.size > limits.maxTotalBytes - declaredTotal) {
        overTotal = true;
      } else {
        declaredTotal += st.size;
      }
    }
    plan.push_back({index, name, *bare});
  }
  if (duplicated) return result;
  if (overTotal) {
    result.refused.push_back("the archive's files together are too large, so nothing was extracted");
    return result;
  }

  std::error_code ec;
  const std::vector<fs::path> madeFolders = MissingFolders(target);
  fs::create_directories(target, ec);
  if (!fs::is_directory(target, ec)) {
    RemoveFolders(madeFolders);
    result.refused.push_back("the folder " + target.string() + " could not be created");
    return result;
  }

  // Every file is inflated beside its final name first and only then put in
  // place, so a failure anywhere leaves the folder as it was.
  struct Staged {
    fs::path temp;
    fs::path final;
    fs::path previous;  // the file it replaces, moved aside until all are in place
    bool placed = false;
  };
  std::vector<Staged> staged;
  std::random_device rd;
  const auto undo = [&] {
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
      if (it->placed) fs::remove(it->final, ec);
      if (!it->previous.empty()) fs::rename(it->previous, it->final, ec);
      fs::remove(it->temp, ec);
    }
    RemoveFolders(madeFolders);
  };

  std::uint64_t total = 0;
  std::vector<char> buffer(1 << 16);
  for (const auto& e : plan) {
    staged.push_back({target / ("." + e.bare + "." + std::to_string(rd()) + ".part"), target / e.bare, {}, false});
    const std::string why = Inflate(z.get(), e, staged.back().temp, limits, total, buffer);
    if (!why.empty()) {
      undo();
      result.refused.push_back(e.name + ": " + why + ", so nothing was extracted");
      return result;
    }
  }

  for (std::size_t i = 0; i < staged.size(); ++i) {
    auto& s = staged[i];
    std::error_code lookup;
    const auto existing = fs::symlink_status(s.final, lookup);
    std::error_code moved;
    if (fs::exists(existing) && !fs::is_directory(existing)) {
      const fs::path aside = target / ("." + plan[i].bare + "." + std::to_string(rd()) + ".old");
      fs::rename(s.final, aside, moved);
      if (!moved) s.previous = aside;
    }
    if (!moved) fs::rename(s.temp, s.final, moved);
    if (moved) {
      undo();
      result.refused.push_back(plan[i].name + ": could not be written, so nothing was extracted");
      return result;
    }
    s.placed = true;
  }
  for (const auto& s : staged) {
    if (!s.previous.empty()) fs::remove(s.previous, ec);
  }
  result.extracted = static_cast<int>(staged.size());
  return result;
}

namespace {

// Reads every entry of the archive to its end, which checks its CRC.
bool ReadsBackWhole(const fs::path& archive, std::size_t expectedEntries) {
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> z(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!z || zip_get_num_entries(z.get(), 0) != static_cast<zip_int64_t>(expectedEntries)) return false;
  std::vector<char> buffer(1 << 16);
  for (zip_uint64_t i = 0; i < expectedEntries; ++i) {
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(z.get(), i, 0));
    if (!entry) return false;
    zip_int64_t n = 0;
    while ((n = zip_fread(entry.get(), buffer.data(), buffer.size())) > 0) {
    }
    if (n < 0) return false;
  }
  return true;
}

}  // namespace

std::string WriteZipArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                            const std::vector<std::string>& names, std::uint64_t maxFileBytes) {
  std::random_device rd;
  const fs::path temp =
      archive.parent_path() / ("." + archive.filename().string() + "." + std::to_string(rd()) + ".part");
  std::error_code ec;
  const auto fail = [&](std::string why) {
    fs::remove(temp, ec);
    return why;
  };

  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> z(zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &error));
  if (!z) {
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    return fail(text);
  }
  std::set<std::string> packed;
  for (const std::string& name : names) {
    const fs::path path = ResolveInFolder(folder, name);
    const std::string diskName = path.filename().string();
    if (packed.contains(FoldCase(diskName))) continue;
    // A link could bring in a file from anywhere; only the folder's own files
    // travel.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    const auto size = fs::file_size(path, ec);
    if (ec) continue;
    if (size > maxFileBytes) return fail(diskName + " is too large to be packed");
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, nullptr);
    if (source == nullptr || zip_file_add(z.get(), diskName.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
      if (source != nullptr) zip_source_free(source);
      return fail(zip_strerror(z.get()));
    }
    packed.insert(FoldCase(diskName));
  }
  if (packed.empty()) return fail("there are no files to zip");
  if (zip_close(z.get()) != 0) return fail(zip_strerror(z.get()));
  static_cast<void>(z.release());

  if (!ReadsBackWhole(temp, packed.size())) return fail("the archive did not read back whole");
  fs::rename(temp, archive, ec);
  if (ec) return fail(ec.message());
  return "";
}

}  // namespace fb
