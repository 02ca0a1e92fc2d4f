#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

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

Bytes ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, Input bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FolderImage TakeImage(const fs::path& folder) {
  FolderImage image;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file())
      image.files.emplace_back(fs::relative(it->path(), folder).string(), ReadFileBytes(it->path()));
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
