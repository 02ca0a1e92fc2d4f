#pragma once
// A season folder for the team load and save tests: the league state the
// load reads, and a team's files written byte by byte at their offsets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"
#include "support/ByteImage.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace fb::test {

// Where field `offset` of record k (0 = PlayerRecord .. 6 = PlayerDepthRecord)
// of `slot` lies in a seven-record roster image.
inline std::size_t RosterOffset(int slot, int k, int offset) {
  return static_cast<std::size_t>((7 * (slot - 1) + k) * 100 + offset);
}
inline std::size_t ProfileOffset(int slot, int offset) { return static_cast<std::size_t>((524 + slot) * 100 + offset); }

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class TeamLoadFixture : public ::testing::Test {
 protected:
  static constexpr int kTeam = kFixtureTeamNumber;

  TeamLoadFixture() : era_(std::make_unique<EraTables>()) {
    LoadLeagueEraTable(folder_.Path(), *era_);
    std::filesystem::remove(folder_.Path() / std::string(kEraFileName));
    rules_.GamesPerSeason = 16;
    cities_[1] = "Fixture City";
    cities_[kTeam] = "Fixture City";
    parks_.ParkCount = 2;
    parks_.Park(1) = NeutralPark();
    parks_.Park(2).StadiumName = "Fixture Field";
  }

  TeamLoadContext Context() { return TeamLoadContext{folder_.Path(), rules_, cities_, parks_, *era_, prompt_}; }

  std::filesystem::path File(const std::string& name) const { return folder_.Path() / name; }

  // The TEAMS record of the fixture team, written field by field.
  ByteImage TeamImage(int rosterFormat = kSevenRecordRosterFormat) const {
    ByteImage t(420);
    t.Text(0, 15, "Fixture City").Text(15, 15, "Testers").Text(30, 20, "Coach Hale");
    t.Byte(50, 3).Text(51, 1, "P").Text(52, 3, "FXC").Byte(55, 2).Integer(56, kFixtureSeason);
    t.Byte(58, 1).Byte(59, 2).Byte(60, 3).Byte(61, 2).Byte(62, 0);
    t.Byte(313, 5).Integer(314, 100).Integer(416, rosterFormat).Integer(418, 2);
    return t;
  }

  void WriteTeamRecord(const ByteImage& image) const { WriteRecord(File("TEAMS"), 420, kTeam, image.Bytes()); }

  // The fixture roster in the seven-record format: each block's bytes as the
  // player block lays them out, then the profiles.
  ByteImage RosterImage() const { return RosterImage(MakeFixtureSide(kTeam)); }

  // The players of `side` in the same layout.
  static ByteImage RosterImage(const PlaySide& side) {
    ByteImage roster(600 * 100);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      std::vector<std::uint8_t> seven(kPlayerBlockBytes);
      std::vector<std::uint8_t> profile(kPlayerRecordLength);
      EncodePlayerBlock(side.players[slot], seven, profile);
      std::copy(seven.begin(), seven.end(), roster.Bytes().begin() + static_cast<long>(RosterOffset(slot, 0, 0)));
      std::copy(profile.begin(), profile.end(), roster.Bytes().begin() + static_cast<long>(ProfileOffset(slot, 0)));
    }
    return roster;
  }

  void WriteRoster(const ByteImage& image) const { WriteBytes(File("FB3." + std::to_string(kTeam)), image.Bytes()); }

  void WriteFixtureTeam() const {
    WriteTeamRecord(TeamImage());
    WriteRoster(RosterImage());
  }

  // Loads the fixture team into a fresh side.
  std::unique_ptr<PlaySide> Load() {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext context = Context();
    EXPECT_TRUE(LoadTeam(*side, kTeam, context));
    return side;
  }

  TempFolder folder_;
  std::unique_ptr<EraTables> era_;
  LeagueRulesRecord rules_;
  TeamCityTable cities_{};
  ParkTable parks_;
  ScriptedPrompt prompt_;
};

}  // namespace fb::test
