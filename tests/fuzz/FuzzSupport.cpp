#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "fuzz/FuzzTarget.h"
#include "office/DemoLeague.h"

namespace fb::fuzz {

namespace fs = std::filesystem;

std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

const SeedSource& SeedLeague() {
  static const Scratch root;
  static const SeedSource source = [] {
    const auto league = MakeTestLeague(root.Path(), 4, 7);
    if (!league) Fail("seeds", "the seed league could not be made");
    return SeedSource{league->folder, root.Path() / "Program"};
  }();
  return source;
}

// Whole reads: the images of a folder before and after each input take
// most of a target's time when read a byte at a time.
Bytes ReadFileBytes(const fs::path& path) {
  Bytes bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;  // libFuzzer's timer interrupts
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return bytes;
}

void WriteFileBytes(const fs::path& path, Input bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("support", "cannot write " + path.string());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) Fail("support", "cannot write " + path.string());
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  // Kept in memory after the first copy: the copy library call gives up when
  // libFuzzer's timer interrupts it, and each input copies a whole league.
  struct Cached {
    fs::path from;
    std::vector<std::pair<fs::path, Bytes>> files;
  };
  static std::vector<Cached> cache;
  auto it = std::find_if(cache.begin(), cache.end(), [&](const Cached& c) { return c.from == from; });
  if (it == cache.end()) {
    Cached c{from, {}};
    for (const auto& entry : fs::recursive_directory_iterator(from))
      if (entry.is_regular_file()) c.files.emplace_back(fs::relative(entry.path(), from), ReadFileBytes(entry.path()));
    cache.push_back(std::move(c));
    it = cache.end() - 1;
  }
  for (const auto& [name, bytes] : it->files) {
    fs::create_directories((to / name).parent_path());
    WriteFileBytes(to / name, bytes);
  }
}

namespace {

// Two lanes over 8-byte words, each mixed by multiplication: a change that
// one misses the other catches. Words, not bytes, since every image is taken
// twice per input.
void Digest(const fs::path& path, FileImage& image) {
  std::uint64_t a = 0x9E3779B97F4A7C15ull;
  std::uint64_t b = 0xC2B2AE3D27D4EB4Full;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    image.length = ~std::uint64_t{0};
    return;
  }
  static std::uint8_t chunk[(1 << 16) + 8];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, 1 << 16);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // The tail of a chunk is zero-padded to a whole word; the length tells
    // the padding from data.
    const auto size = static_cast<std::size_t>(got);
    std::fill(chunk + size, chunk + ((size + 7) & ~std::size_t{7}), std::uint8_t{0});
    image.length += size;
    for (std::size_t i = 0; i < size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, chunk + i, 8);
      a = (a ^ word) * 0xFF51AFD7ED558CCDull;
      a ^= a >> 29;
      b = (b + word) * 0xC4CEB9FE1A85EC53ull;
      b ^= b >> 31;
    }
  }
  ::close(fd);
  image.digest[0] = a;
  image.digest[1] = b;
}
}  // namespace

FolderImage TakeImage(const fs::path& folder) {
  FolderImage image;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    FileImage file;
    file.name = fs::relative(it->path(), folder).string();
    Digest(it->path(), file);
    image.files.push_back(std::move(file));
  }
  std::sort(image.files.begin(), image.files.end());
  return image;
}

Scratch::Scratch() {
  static std::atomic<unsigned> next{0};
  path_ =
      fs::temp_directory_path() / ("fb-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(next.fetch_add(1)));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

Scratch::~Scratch() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace fb::fuzz
