// Coach files between two copies of a league: what an exported coach
// changes in the receiving copy, the files it refuses, the coach's lock, and
// the names the export gives teams that share a city.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coach/CoachPassword.h"
#include "office/CoachExchange.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/FixtureSide.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
using test::FolderSnapshot;
using test::SnapshotFolder;

constexpr int kCoachExchangeTestTeam = 2;
// The same small count goes to the loader and to SetCoachPassword, so a password set by a test can
// be checked on import without slow hashing.
constexpr std::uint32_t kTestIterations = 10;

// Holds two copies of one league that start out identical. Coaches are exported from the season's
// own folder to exports_ and imported into copy_, so a difference between the two leagues comes
// from what a test did.
class CoachExchange : public ::testing::Test {
 protected:
  CoachExchange() : season_(4, 31) { fs::copy(season_.Folder(), copy_.Path(), fs::copy_options::recursive); }

  // Only the folder differs between the two leagues. Both report through the season's prompt,
  // which is why tests clear its history before counting messages.
  TeamLoadContext Load(const fs::path& folder) {
    TeamLoadContext load{folder,
                         season_.season.rules,
                         season_.season.teams.TeamCities,
                         season_.program.parks,
                         season_.program.eraTables,
                         season_.prompt};
    load.passwordIterations = kTestIterations;
    return load;
  }

  // Gives team kCoachExchangeTestTeam of the source league coaching the copy does not have:
  // a depth chart, a formation place, the kicking jobs, a colour and a
  // coach setting.
  void RecoachSource() {
    auto load = Load(season_.Folder());
    auto side = std::make_unique<PlaySide>();
    // A fatal assertion leaves only this helper, not the test that called it, and it compiles here
    // because the function returns void.
    ASSERT_TRUE(LoadTeam(*side, kCoachExchangeTestTeam, load));
    const int slot = FirstPlayer(*side);
    side->players[slot].depth.depthValues[0] = 7;
    side->offenseFormationSlots[3][slot] = 0;
    side->roles.kicker = static_cast<std::uint8_t>(slot);
    side->roles.punter = static_cast<std::uint8_t>(slot);
    side->misc.thirdColor = 0x123456;
    side->plan.BaseOffenseFormation = 5;
    ASSERT_TRUE(SaveTeam(*side, load));
  }

  // Slots count from 1, so 0 can stand for a side on which nobody belongs to the team.
  static int FirstPlayer(const PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (side.players[slot].player.teamNumber == side.teamNumber) return slot;
    return 0;
  }

  fs::path ExportTeam() {
    auto load = Load(season_.Folder());
    // These checks are not fatal because a function that returns a value cannot use ASSERT. An
    // empty path is returned if the export left no file.
    EXPECT_TRUE(ExportCoaches({kCoachExchangeTestTeam}, exports_.Path(), season_.season.teams.TeamCities, load));
    const auto files = ListCoachFiles(exports_.Path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path{} : files.front();
  }

  // The side filled by the import is thrown away on return, so tests judge the result by the files
  // in copy_. With no ask function given, the import has no way to obtain a password.
  bool Import(const fs::path& file, std::function<std::optional<std::string>(std::string_view)> ask = {}) {
    auto load = Load(copy_.Path());
    CoachImportServices services{load, season_.season.teams.TeamCities, std::move(ask)};
    auto side = std::make_unique<PlaySide>();
    return ImportCoach(file, *side, services);
  }

  // Loads the team afresh, so the caller sees what was saved to disk and not what an import or
  // export held in memory.
  std::unique_ptr<PlaySide> Team(const fs::path& folder) {
    auto load = Load(folder);
    auto side = std::make_unique<PlaySide>();
    EXPECT_TRUE(LoadTeam(*side, kCoachExchangeTestTeam, load));
    return side;
  }

  test::DemoSeason season_;
  test::TempFolder copy_;
  test::TempFolder exports_;
};

// The bytes of `name` outside record `record` of `length` bytes.
std::vector<std::uint8_t> OutsideRecord(const FolderSnapshot& files, const std::string& name, int record, int length) {
  std::vector<std::uint8_t> bytes = files.at(name);
  // Records count from 1: record 2 of length 100 covers bytes 100 to 199.
  const auto start = static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(length);
  // A file that ends before the record is returned whole, and one that ends inside it loses only
  // the bytes it has.
  if (start < bytes.size())
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), start + length)));
  return bytes;
}

TEST_F(CoachExchange, AnExportedCoachChangesOnlyItsTeamInTheCopyAndTheFileGoes) {
  RecoachSource();
  const fs::path file = ExportTeam();
  EXPECT_EQ(
      file.filename().string(),
      std::string(TrimRightBlanks(std::string_view(season_.season.teams.TeamCities[kCoachExchangeTestTeam]))) + ".COA");
  // Taken after the export and before the import, so what differs later was done by the import
  // alone.
  const FolderSnapshot before = SnapshotFolder(copy_.Path());
  season_.prompt.ClearHistory();

  ASSERT_TRUE(Import(file));
  EXPECT_TRUE(season_.prompt.History().empty());
  EXPECT_FALSE(fs::exists(file));

  const auto source = Team(season_.Folder());
  const auto copied = Team(copy_.Path());
  // Both leagues began with the same rosters, so the slot found in the source names the same
  // player in the copy.
  const int slot = FirstPlayer(*source);
  EXPECT_EQ(copied->players[slot].depth.depthValues[0], 7);
  EXPECT_EQ(copied->offenseFormationSlots[3][slot], source->offenseFormationSlots[3][slot]);
  EXPECT_EQ(copied->roles.kicker, slot);
  EXPECT_EQ(copied->roles.punter, slot);
  EXPECT_EQ(copied->misc.thirdColor, 0x123456);
  EXPECT_EQ(copied->plan.BaseOffenseFormation, 5);

  // Every other team's records are as they were.
  const FolderSnapshot after = SnapshotFolder(copy_.Path());
  // These files hold one record per team, so the imported team's record is cut out and the rest
  // must match byte for byte. Rosters have a file per team, and those of the other teams must
  // match whole. A file of neither kind only has to exist still.
  const std::map<std::string, int> perTeam = {{"TEAMS", TeamRecord::kLength},
                                              {"TEAMMISC", TeamMiscRecord::kLength},
                                              {std::string(kGamePlanFileName), TeamGamePlan::kLength},
                                              {"FbCoaches", CoachRecord::kLength}};
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.contains(name)) << name;
    if (const auto it = perTeam.find(name); it != perTeam.end()) {
      EXPECT_EQ(OutsideRecord(after, name, kCoachExchangeTestTeam, it->second),
                OutsideRecord(before, name, kCoachExchangeTestTeam, it->second))
          << name;
    } else if (name.rfind("FB3.", 0) == 0 && name != RosterFileName(kCoachExchangeTestTeam)) {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
}

TEST_F(CoachExchange, ARefusedFileChangesNoLeagueFileAndStays) {
  const fs::path exported = ExportTeam();
  // Each case damages a fresh copy of these bytes, so one fault cannot hide another.
  const auto good = ReadWholeFile(exported, test::kAnyTestFileLength).value();
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::string message;
  };
  const std::string name = exported.filename().string();
  // Offsets count from 0 and the lineup block is the third record, hence the two record lengths in
  // front. Offensive places start at 300 with 75 bytes per formation, so 300 + 75 + 4 is formation
  // 2, slot 5. Likewise 4361 + 2 is slot 3 of the first chart there. Team 50 is within 1 to 192
  // and is refused only because its slot is empty.
  const std::vector<Case> cases = {
      {"short", [](auto& b) { b.resize(kCoachFileMinimumLength - 1); },
       name + " is not a coach file: it is too short."},
      {"team 0", [](auto& b) { b[1970] = 0; },
       name + " names team 0, but teams are numbered 1 to 192. Nothing was imported."},
      {"team 193", [](auto& b) { b[1970] = 193; },
       name + " names team 193, but teams are numbered 1 to 192. Nothing was imported."},
      {"empty slot", [](auto& b) { b[1970] = 50; },
       name + " names team 50, a slot with no team in this league. Nothing was imported."},
      {"formation place", [](auto& b) { b[2 * kCoachFileRecordLength + 300 + 75 + 4] = 12; },
       name + " holds a value out of range (offensive formation 2 place 12 of slot 5). Nothing was imported."},
      {"kicker slot", [](auto& b) { b[2 * kCoachFileRecordLength + 2480] = 76; },
       name + " holds a value out of range (kicker slot 76). Nothing was imported."},
      {"depth value", [](auto& b) { b[2 * kCoachFileRecordLength + 4361 + 2] = 11; },
       name + " holds a value out of range (depth chart value 11 of slot 3). Nothing was imported."},
  };
  // Taken once for all cases, so a change made by any refused file would also show in the cases
  // after it.
  const FolderSnapshot before = SnapshotFolder(copy_.Path());
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    // Writing to the same path keeps the file name that the expected messages were built from.
    ReplaceFileAtomically(exported, bytes);
    season_.prompt.ClearHistory();
    EXPECT_FALSE(Import(exported)) << c.what;
    ASSERT_EQ(season_.prompt.History().size(), 1u) << c.what;
    EXPECT_EQ(season_.prompt.History()[0].text, c.message) << c.what;
    EXPECT_EQ(season_.prompt.History()[0].title, "Import Coaches") << c.what;
    EXPECT_TRUE(fs::exists(exported)) << c.what;
    EXPECT_EQ(SnapshotFolder(copy_.Path()), before) << c.what;
  }
}

TEST_F(CoachExchange, ALockedTeamTakesTheFileOnlyWithItsPassword) {
  RecoachSource();
  const fs::path file = ExportTeam();
  {
    // The lock is put on the receiving copy, since it is that team's coach who must agree to be
    // replaced. The block closes the session before the snapshot and the imports use the folder.
    FolderSession folder(copy_.Path());
    CoachRecord coach = ReadCoachRecord(folder, kCoachExchangeTestTeam);
    ASSERT_TRUE(SetCoachPassword(coach, "secret", kTestIterations));
    WriteCoachRecord(folder, kCoachExchangeTestTeam, coach);
    folder.Commit();
  }
  // The snapshot follows the lock, so it already contains the password and later differences can
  // only come from the imports.
  const FolderSnapshot before = SnapshotFolder(copy_.Path());
  std::string askedFor;
  // Builds a password prompt that gives a fixed reply and notes the city it was asked about. The
  // reply is captured by value because the returned function outlives this call's parameter.
  const auto answer = [&askedFor](std::optional<std::string> typed) {
    return [&askedFor, typed](std::string_view city) {
      askedFor = city;
      return typed;
    };
  };

  season_.prompt.ClearHistory();
  EXPECT_FALSE(Import(file, answer("wrong")));
  EXPECT_EQ(askedFor,
            std::string(TrimRightBlanks(std::string_view(season_.season.teams.TeamCities[kCoachExchangeTestTeam]))));
  ASSERT_EQ(season_.prompt.History().size(), 1u);
  EXPECT_EQ(season_.prompt.History()[0].text, "Access Denied!");
  EXPECT_EQ(season_.prompt.History()[0].title, "Wrong Password!");
  // No reply at all, as when the question is cancelled, refuses the import just as a wrong
  // password does.
  EXPECT_FALSE(Import(file, answer(std::nullopt)));
  EXPECT_EQ(SnapshotFolder(copy_.Path()), before);
  EXPECT_TRUE(fs::exists(file));

  // The two refusals left the file in place, so it can be used again here. Only the import that
  // succeeds removes it.
  EXPECT_TRUE(Import(file, answer("secret")));
  EXPECT_EQ(Team(copy_.Path())->plan.BaseOffenseFormation, 5);
  EXPECT_FALSE(fs::exists(file));
}

// Names are compared without trailing blanks or letter case, so teams 1 and 3 clash and the later
// one gets its number added. Otherwise both would write to one file where the file system ignores
// case. Folder parts are dropped from a city, and a blank city or team 0 yields no name.
TEST(CoachExportFileName, TeamsSharingACityKeepFilesOfTheirOwn) {
  TeamCityTable cities;
  cities[1] = "Springfield    ";
  cities[3] = "springfield";
  cities[4] = "Shelbyville";
  cities[5] = "../Ogdenville";
  cities[6] = "  ";
  EXPECT_EQ(CoachExportFileName(cities, 1), "Springfield.COA");
  EXPECT_EQ(CoachExportFileName(cities, 3), "springfield 3.COA");
  EXPECT_EQ(CoachExportFileName(cities, 4), "Shelbyville.COA");
  EXPECT_EQ(CoachExportFileName(cities, 5), "Ogdenville.COA");
  EXPECT_EQ(CoachExportFileName(cities, 6), std::nullopt);
  EXPECT_EQ(CoachExportFileName(cities, 0), std::nullopt);
}

TEST(ApplyCoachBlock, OnlyTheTeamsPlayersTakeTheBlockAndOddValuesAreTamed) {
  constexpr int kFixture = test::kFixtureTeamNumber;
  PlaySide coached = test::MakeFixtureSide(kFixture);
  coached.players[1].depth.depthValues[0] = 9;
  coached.players[1].ratings.offenseFormationSlots[4] = 6;
  coached.players[1].depth.gamesOff[2] = kGameOffMark;
  coached.roles.holder = 1;
  CoachLineupBlock block = BuildCoachLineupBlock(coached, kFixture);
  // The block is altered after it is built, so these values reach ApplyCoachBlock as they might
  // from a file: 32000 is not accepted as a target, 17 is, and style 7 falls back to normal.
  block.usageTargets[0][0] = 32000;
  block.usageTargets[1][0] = 17;
  block.coachSettings[kCoachStyleSetting] = 7;

  PlaySide side = test::MakeFixtureSide(kFixture);
  // Slot 2 has left the receiving team but still has data in the block. His records are kept here
  // to show that nothing is written to him.
  side.players[2].player.teamNumber = kNoTeamAlternate;
  const PlayerBlock gone = side.players[2];
  const std::int16_t ownTarget = side.players[1].ratings.runTargets[0];
  ApplyCoachBlock(side, kFixture, block);

  const PlayerBlock& qb = side.players[1];
  EXPECT_EQ(qb.depth.depthValues[0], 9);
  EXPECT_EQ(qb.ratings.offenseFormationSlots[4], 6);
  // The side's table counts formations from 1 and the player's own from 0, so index 4 on the
  // player is formation 5 here. Both have to agree after the block is applied.
  EXPECT_EQ(side.offenseFormationSlots[5][1], 6);
  EXPECT_EQ(qb.depth.gamesOff[2], kGameOffMark);
  EXPECT_EQ(qb.ratings.runTargets[0], ownTarget) << "32000 is no target";
  EXPECT_EQ(qb.ratings.runTargets[1], 17);
  // The holder's job is kept twice, as a mark on the player and as a slot number in the roles, and
  // the block must set both.
  EXPECT_EQ(qb.player.holder, 1);
  EXPECT_EQ(side.roles.holder, 1);
  // Comparing the encoded records covers all stored fields at once.
  EXPECT_EQ(EncodeRecord(side.players[2].depth), EncodeRecord(gone.depth));
  EXPECT_EQ(EncodeRecord(side.players[2].player), EncodeRecord(gone.player));
  EXPECT_EQ(EncodeRecord(side.plan)[static_cast<std::size_t>(kCoachSettingOffsets[kCoachStyleSetting])],
            kCoachStyleNormal);
  EXPECT_EQ(side.plan.PlanTeamNumber, kFixture);
}

}  // namespace
}  // namespace fb
