// Presentation brought over from another season folder: only the fields of
// a team's look and contact details change, only for teams of the same
// name, and the other folder is only read.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

#include "office/ImportTeamColors.h"
#include "platform/FolderSession.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Returns the places that differ instead of a yes or no, so a failed check prints which bytes of a
// record changed. Both arrays have the same length by their type.
template <std::size_t N>
std::vector<std::size_t> DifferingOffsets(const std::array<std::uint8_t, N>& a, const std::array<std::uint8_t, N>& b) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < N; ++i)
    if (a[i] != b[i]) offsets.push_back(i);
  return offsets;
}

class ImportTeamColorsTest : public ::testing::Test {
 protected:
  // The source starts as a full copy of the season, so the teams in both folders have the same
  // names until a test changes something.
  ImportTeamColorsTest() : season_(4, 31) { fs::copy(season_.Folder(), source_.Path(), fs::copy_options::recursive); }

  TeamLoadContext Load() {
    return TeamLoadContext{season_.Folder(),      season_.season.rules,      season_.season.teams.TeamCities,
                           season_.program.parks, season_.program.eraTables, season_.prompt};
  }

  // Gives slot `slot` of the source folder a new look; `roadLikeHome` makes
  // its road colours its home colours.
  void Restyle(int slot, bool roadLikeHome) {
    // The city is left alone, since that is the name by which a team finds its namesake. The three
    // records are read, changed and written through one session, and reach the folder with the
    // commit at the end.
    FolderSession folder(source_.Path());
    TeamRecord team = ReadTeamRecord(folder, slot);
    team.nickname = "Comets";
    team.abbreviation = "CMT";
    team.parkNumber = 7;
    team.primaryColorCode = 4;
    team.contactEmail = "office@comets.example";
    team.informationSaved = 1;
    team.won = 99;  // a result, never brought over
    WriteTeamRecord(folder, slot, team);
    TeamMiscRecord misc = ReadTeamMiscRecord(folder, slot);
    misc.primaryColor = 0x0000FF;
    misc.secondaryColor = 0xFFFFFF;
    // The two copies are the road colours. With roadLikeHome they repeat 0x0000FF and 0xFFFFFF;
    // otherwise they are 0x00FF00 and 0x000000, which differ from the home pair.
    misc.primaryColorCopy = roadLikeHome ? 0x0000FF : 0x00FF00;
    misc.secondaryColorCopy = roadLikeHome ? 0xFFFFFF : 0x000000;
    misc.logoFileName = "comets.jpg";
    misc.horizontalFieldPictures[0] = "comets field.jpg";
    WriteTeamMiscRecord(folder, slot, misc);
    TeamGamePlan plan = ReadGamePlan(folder, slot);
    plan.FieldPictureName[2] = "comets snow.jpg";
    WriteGamePlan(folder, slot, plan);
    folder.Commit();
  }

  // Loads the team anew from the season folder on each call, so a team taken before the import and
  // one taken after can be compared.
  std::unique_ptr<PlaySide> Team(int slot) {
    auto load = Load();
    auto side = std::make_unique<PlaySide>();
    EXPECT_TRUE(LoadTeam(*side, slot, load));
    return side;
  }

  test::DemoSeason season_;
  test::TempFolder source_;
};

TEST_F(ImportTeamColorsTest, ANamesakeGivesItsLookAndNothingElse) {
  Restyle(2, false);
  Restyle(3, true);
  // Restyle wrote to the source folder only, so these still show the season's teams as they were
  // before the import.
  const auto before2 = Team(2);
  const auto before3 = Team(3);
  // Taken after both Restyle calls, so their own changes do not count as changes made by the
  // import.
  const auto sourceBefore = test::SnapshotFolder(source_.Path());

  auto load = Load();
  ASSERT_TRUE(ImportTeamColors(source_.Path(), season_.season.teams, load));

  const auto after2 = Team(2);
  // The expected team is the old one with six fields replaced. The 99 wins of the source are not
  // among them, so if the import carried them over the encoded records would differ.
  TeamRecord expected = before2->team;
  expected.nickname = "Comets";
  expected.abbreviation = "CMT";
  expected.parkNumber = 7;
  expected.primaryColorCode = 4;
  expected.contactEmail = "office@comets.example";
  expected.informationSaved = 1;
  EXPECT_EQ(DifferingOffsets(EncodeRecord(after2->team), EncodeRecord(expected)), std::vector<std::size_t>{});
  EXPECT_EQ(after2->misc.primaryColorCopy, 0x00FF00);
  EXPECT_EQ(after2->misc.logoFileName, "comets.jpg");
  EXPECT_EQ(after2->misc.horizontalFieldPictures[0], "comets field.jpg");
  EXPECT_EQ(after2->plan.FieldPictureName[2], "comets snow.jpg");
  // The players keep their ratings and statistics; only the team's
  // abbreviation they carry follows the team.
  const auto ratings = [](const PlayerRatingsRecord& r) {
    // std::tie makes tuples of references, which stay valid because both teams outlive the
    // comparison. The ratings are compared by these named fields, while the two other player
    // records below are compared whole.
    return std::tie(r.runDefenseRating, r.passRushRating, r.passDefenseRating, r.runBlockRating, r.passBlockRating,
                    r.receivingRating, r.offenseFormationSlots, r.defenseFormationSlots);
  };
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    EXPECT_EQ(ratings(after2->players[slot].ratings), ratings(before2->players[slot].ratings)) << slot;
    EXPECT_EQ(EncodeRecord(after2->players[slot].realSeason), EncodeRecord(before2->players[slot].realSeason)) << slot;
    EXPECT_EQ(EncodeRecord(after2->players[slot].player), EncodeRecord(before2->players[slot].player)) << slot;
  }
  // The season's table in memory must follow too, not only the files in its folder.
  EXPECT_EQ(season_.season.teams.TeamAbbreviations[2], "CMT");

  // Road colours that are the home colours mark a look never set.
  const auto after3 = Team(3);
  // Slot 3 also got a new nickname, logo and colours in the source, yet its team and presentation
  // records must come through byte for byte the same.
  EXPECT_EQ(DifferingOffsets(EncodeRecord(after3->team), EncodeRecord(before3->team)), std::vector<std::size_t>{});
  EXPECT_EQ(DifferingOffsets(EncodeRecord(after3->misc), EncodeRecord(before3->misc)), std::vector<std::size_t>{});
  EXPECT_EQ(test::SnapshotFolder(source_.Path()), sourceBefore);
}

TEST(FindNamesake, TheHighestSlotWithRoadColoursOfItsOwnIsUsed) {
  // One entry more than there are slots, so a slot number is used directly as the index and 0 is
  // free to mean that no namesake was found.
  std::vector<TeamPresentation> sources(kTeamSlotCount + 1);
  const auto name = [&](int slot, const char* city, bool roadLikeHome) {
    auto& s = sources[static_cast<std::size_t>(slot)];
    s.team.city = city;
    s.misc.primaryColor = 1;
    // A road colour of 1 equals the home colour; a 2 gives the team a road colour of its own.
    s.misc.primaryColorCopy = roadLikeHome ? 1 : 2;
  };
  name(5, "Capital City", false);
  name(9, " capital city ", false);
  name(40, "CAPITAL CITY", true);
  // Slots 5, 9 and 40 all match once case and outer blanks are ignored. Slot 40 drops out because
  // its road colour is its home colour, and 9 is then higher than 5.
  EXPECT_EQ(FindNamesake(sources, "Capital City   "), 9);
  EXPECT_EQ(FindNamesake(sources, "Elsewhere"), 0);
  // A blank name finds nothing, although the other slots here were never given a city.
  EXPECT_EQ(FindNamesake(sources, "   "), 0);
}

}  // namespace
}  // namespace fb
