// The folders of src/ form layers: each includes only folders below it, so no
// two folders ever include each other, directly or through others. A ui/
// sub-folder counts as a folder of its own, above the folder it belongs to.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fb {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = FB_SOURCE_DIR;

// From the bottom up. Folders on one line share a layer; within it a folder
// may include those to its left.
const std::vector<std::vector<std::string>> kLayers = {
    {"platform"}, {"store"},        {"coach", "roster"}, {"team"},    {"engine"}, {"narration"},    {"postgame"},
    {"season"},   {"office"},       {"reports"},         {"history"}, {"net"},    {"rosterscreen"}, {"gamescreen"},
    {"launch"},   {"seasonscreen"}, {"mainscreen"},      {"tools"},   {"app"},
};

// Where a folder stands: its layer, then its place in the layer. A ui/
// sub-folder stands just above its own folder and below the next layer.
std::pair<int, int> Rank(const std::string& folder) {
  const bool ui = folder.ends_with("/ui");
  const std::string base = ui ? folder.substr(0, folder.size() - 3) : folder;
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
    const auto& names = kLayers[layer];
    const auto it = std::find(names.begin(), names.end(), base);
    if (it != names.end()) {
      const int place = static_cast<int>(it - names.begin()) * 2 + (ui ? 1 : 0);
      return {static_cast<int>(layer), place};
    }
  }
  return {-1, -1};
}

std::string FolderOf(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const auto& part : relative) parts.push_back(part.string());
  if (parts.size() == 1) return ".";
  if (parts.size() >= 3 && parts[1] == "ui") return parts[0] + "/ui";
  return parts[0];
}

// The name in `#include "name"`, or nothing for any other line.
std::string IncludedName(std::string_view line) {
  const auto skipBlanks = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  skipBlanks();
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  const auto close = line.find('"');
  return close == std::string_view::npos ? std::string() : std::string(line.substr(0, close));
}

struct Include {
  std::string from;
  std::string file;
  std::string target;
};

// Every include of a file of src/ that names another file of src/, with the
// folders of both ends.
std::map<std::pair<std::string, std::string>, Include> FolderEdges() {
  std::map<std::pair<std::string, std::string>, Include> edges;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const fs::path relative = fs::relative(entry.path(), kSourceRoot);
    const std::string from = FolderOf(relative);
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const auto name = IncludedName(line);
      if (name.empty()) continue;
      const fs::path target = name;
      if (!fs::exists(kSourceRoot / target)) continue;
      const std::string to = FolderOf(target);
      if (to != from) edges.try_emplace({from, to}, Include{from, relative.string(), target.string()});
    }
  }
  return edges;
}

// The folders that reach each other through includes, one group per circle.
std::vector<std::set<std::string>> Circles(const std::map<std::pair<std::string, std::string>, Include>& edges) {
  std::map<std::string, std::set<std::string>> reach;
  for (const auto& [edge, include] : edges) reach[edge.first].insert(edge.second);
  // The transitive closure; a few dozen folders make this cheap.
  bool grew = true;
  while (grew) {
    grew = false;
    for (auto& [folder, targets] : reach) {
      std::set<std::string> more;
      for (const auto& t : targets)
        if (reach.contains(t)) more.insert(reach[t].begin(), reach[t].end());
      for (const auto& m : more) grew |= targets.insert(m).second;
    }
  }
  std::vector<std::set<std::string>> circles;
  std::set<std::string> placed;
  for (const auto& [folder, targets] : reach) {
    if (placed.contains(folder) || !targets.contains(folder)) continue;
    std::set<std::string> circle{folder};
    for (const auto& t : targets)
      if (reach[t].contains(folder)) circle.insert(t);
    placed.insert(circle.begin(), circle.end());
    circles.push_back(circle);
  }
  return circles;
}

TEST(FolderLayers, NoTwoFoldersIncludeEachOther) {
  const auto edges = FolderEdges();
  ASSERT_FALSE(edges.empty()) << "no includes found under " << kSourceRoot;
  for (const auto& circle : Circles(edges)) {
    std::string text;
    for (const auto& [edge, include] : edges)
      if (circle.contains(edge.first) && circle.contains(edge.second))
        text += "\n  " + include.file + " -> " + include.target;
    ADD_FAILURE() << "folders that include each other:" << text;
  }
}

TEST(FolderLayers, EveryFolderIncludesOnlyFoldersBelowIt) {
  for (const auto& [edge, include] : FolderEdges()) {
    const auto from = Rank(edge.first);
    const auto to = Rank(edge.second);
    ASSERT_GE(from.first, 0) << edge.first << " is not in the table of layers (" << include.file << ")";
    ASSERT_GE(to.first, 0) << edge.second << " is not in the table of layers (" << include.target << ")";
    EXPECT_TRUE(to < from) << include.file << " includes " << include.target << ", a folder at or above its own";
  }
}

}  // namespace
}  // namespace fb
