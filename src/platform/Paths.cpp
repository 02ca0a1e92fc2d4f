#include "platform/Paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/FileCalls.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

#ifndef FB_SOURCE_DATA_DIR
#define FB_SOURCE_DATA_DIR "data"
#endif

namespace fb {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace

fs::path LocateDataRoot() {
  if (const char* env = std::getenv("FB_DATA_ROOT"); env != nullptr && *env != '\0') return fs::path(env);
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr && *home != '\0' ? home : ".") / "brellin-data" / "football";
}

DataFolders DataFoldersAt(const fs::path& root) {
  return DataFolders{root,
                     root / "PlayerPhotos",
                     root / "TeamLogos",
                     root / "Stadiums",
                     root / "Sounds",
                     root / "Seasons",
                     root / "PlayDiagrams",
                     root / "Uniforms",
                     root / "Program"};
}

bool CreateDataFolders(const DataFolders& f) {
  bool ok = true;
  for (const fs::path* p :
       {&f.root, &f.photos, &f.logos, &f.stadiums, &f.sounds, &f.seasons, &f.playDiagrams, &f.uniforms, &f.program}) {
    std::error_code ec;
    fs::create_directories(*p, ec);
    if (!fs::is_directory(*p, ec)) ok = false;
  }
  return ok;
}

fs::path InstalledDataFolder() {
  if (const char* env = std::getenv("FB_INSTALLED_DATA"); env != nullptr && *env != '\0') return fs::path(env);
  return fs::path(FB_SOURCE_DATA_DIR);
}

namespace {
// The installed files are the program's own tables and its manuals; none
// comes near this.
constexpr std::uintmax_t kMaxInstalledFileLength = std::uintmax_t{256} << 20;
}  // namespace

bool FillProgramFolder(const fs::path& installed, const fs::path& program) {
  std::error_code ec;
  if (!fs::is_directory(installed, ec)) return false;
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(installed, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path target = ResolveInFolder(program, entry.path().filename().string());
    if (fs::exists(target, ec)) continue;
    try {
      const auto bytes = ReadWholeFile(entry.path(), kMaxInstalledFileLength);
      if (bytes) ReplaceFileAtomically(target, *bytes);
    } catch (const FileError&) {
      ok = false;
    }
  }
  return ok && !ec;
}

fs::path ResolveInFolder(const fs::path& folder, std::string_view name) {
  fs::path exact = folder / fs::path(std::string(name));
  struct stat st {};
  if (sys::Status(exact.c_str(), &st) == 0) return exact;
  for (const std::string& entry : sys::ListFolder(folder).value_or(std::vector<std::string>{}))
    if (EqualsIgnoringCase(entry, name)) return folder / entry;
  return exact;
}

bool IsSafeBareName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Every character is tested and the verdict taken once at the end: with a
  // branch per test, the compiler split the separators' tests by ranges of
  // characters, and ordinary letters went one way or the other by their
  // place in the alphabet. A team load tests each of its players' photo
  // names.
  bool refused = false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    refused |= (u < 0x20) | (u == 0x7f) | (c == '/') | (c == '\\') | (c == ':');
  }
  return !refused;
}

std::optional<std::string> ReduceToBareName(std::string_view name) {
  const auto cut = name.find_last_of("/\\");
  std::string_view bare = cut == std::string_view::npos ? name : name.substr(cut + 1);
  // "C:Logo.jpg" names a file relative to a drive: the drive goes too.
  if (bare.size() >= 2 && bare[1] == ':') bare.remove_prefix(2);
  bare = TrimBlanks(bare);
  if (!IsSafeBareName(bare)) return std::nullopt;
  return std::string(bare);
}

std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view name) {
  if (!IsSafeBareName(name)) return std::nullopt;
  return folder / fs::path(std::string(name));
}

std::optional<fs::path> JoinRelativeInside(const fs::path& folder, std::string_view relative) {
  if (relative.empty()) return std::nullopt;
  fs::path out = folder;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const auto end = relative.find_first_of("/\\", start);
    const std::string_view part =
        relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A trailing separator names a folder; an empty part elsewhere is a
    // doubled or leading separator and is refused.
    if (part.empty() && end == std::string_view::npos && start > 0) break;
    if (!IsSafeBareName(part)) return std::nullopt;
    out /= fs::path(std::string(part));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace fb
