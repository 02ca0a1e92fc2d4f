// With the shipped tables the built-in corrections are settled by one load
// and save. The demo league as generated has been loaded and saved already;
// with the once-only markers of the corrections taken back out, loading and
// saving every team gives back the generated files byte for byte, and a
// second load and save changes nothing more.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"
#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

using FolderImage = std::map<std::string, std::vector<std::uint8_t>>;

FolderImage ReadFolder(const fs::path& folder) {
  FolderImage image;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) image[fs::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
  }
  return image;
}

// Where two images differ: file name and first differing offset, or the
// file that only one of them holds.
std::vector<std::string> Differences(const FolderImage& a, const FolderImage& b) {
  std::vector<std::string> found;
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end()) {
      found.push_back(name + " gone");
      continue;
    }
    if (other->second.size() != bytes.size()) {
      found.push_back(name + " length " + std::to_string(bytes.size()) + " -> " + std::to_string(other->second.size()));
      continue;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != other->second[i]) {
        found.push_back(name + " at " + std::to_string(i));
        break;
      }
    }
  }
  for (const auto& [name, bytes] : b) {
    if (!a.contains(name)) found.push_back(name + " new");
  }
  return found;
}

constexpr std::size_t kTeamTableMarkerOffset = 542;

// The image of a league made before the corrections ran: no team offered to
// the abbreviation table, and no player without a nickname given his record.
FolderImage Unmarked(FolderImage image, int teamCount) {
  std::vector<std::uint8_t>& misc = image.at("TEAMMISC");
  std::vector<std::uint8_t>& nicknames = image.at(std::string(kNicknamesFileName));
  for (int team = 1; team <= teamCount; ++team) {
    misc.at(static_cast<std::size_t>(team - 1) * TeamMiscRecord::kLength + kTeamTableMarkerOffset) = 0;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const auto at = static_cast<std::size_t>((team - 1) * kTeamSlotCount + slot - 1) * NicknameRecord::kLength;
      // The file ends with the last record written: the last team's empty
      // slots have none.
      if (at + NicknameRecord::kLength > nicknames.size()) break;
      const auto nickname = nicknames.begin() + static_cast<long>(at);
      const bool blank = std::all_of(nickname + 1, nickname + NicknameRecord::kLength, [](auto b) { return b == ' '; });
      if (*nickname == NicknameRecord::kBuiltInNicknamesMarker && blank) *nickname = 0;
    }
  }
  return image;
}

void WriteFolder(const fs::path& folder, const FolderImage& image) {
  for (const auto& [name, bytes] : image) WriteBytes(folder / name, bytes);
}

class CorrectionsRoundTrip : public ::testing::Test {
 protected:
  TeamLoadContext Context() {
    return TeamLoadContext{demo_.league.Folder(), demo_.season.rules,      demo_.season.teams.TeamCities,
                           demo_.program.parks,   demo_.program.eraTables, demo_.prompt};
  }

  // Loads and saves every team of the league once.
  void LoadAndSaveEveryTeam() {
    for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
      if (demo_.season.teams.TeamCities[slot].empty()) continue;
      auto side = std::make_unique<PlaySide>();
      TeamLoadContext context = Context();
      ASSERT_TRUE(LoadTeam(*side, slot, context)) << slot;
      ASSERT_TRUE(SaveTeam(*side, context)) << slot;
    }
  }

  DemoSeason demo_;
};

TEST_F(CorrectionsRoundTrip, FirstSaveSetsOnlyTheMarkersAndSecondChangesNothing) {
  const fs::path folder = demo_.league.Folder();
  const FolderImage generated = ReadFolder(folder);
  const FolderImage unmarked = Unmarked(generated, kDemoTeamCount);
  ASSERT_NE(Differences(generated, unmarked), std::vector<std::string>{});
  WriteFolder(folder, unmarked);

  LoadAndSaveEveryTeam();
  const FolderImage first = ReadFolder(folder);
  EXPECT_EQ(Differences(generated, first), std::vector<std::string>{});
  LoadAndSaveEveryTeam();
  EXPECT_EQ(Differences(first, ReadFolder(folder)), std::vector<std::string>{});
}

}  // namespace
}  // namespace fb::test
