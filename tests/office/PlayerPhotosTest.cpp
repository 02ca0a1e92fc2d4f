/*
 * Exercises the photo-name and photo-folder functions on small temporary files filled with a
 * single letter, since what counts here is name and size. Names are cleaned, cut, built from a
 * pattern or suggested from a list; folders are listed, split into three columns, searched and rid
 * of nearly empty files. One test works on a whole fixture side instead, listing its team's
 * players and giving them new photo names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "office/PlayerPhotos.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

void WriteBytes(const fs::path& file, std::size_t count) {
  std::ofstream out(file, std::ios::binary);
  out << std::string(count, 'x');
}

// Separators and characters such as * and ? go while dots stay, so ../../ becomes four dots. Both
// long results have 30 characters: 26 letters with .jpg, or the 26 and four more when there is no
// type to keep.
TEST(PlayerPhotosTest, NamesAreReducedToBareNamesAndKeepTheirTypeWhenCut) {
  const struct {
    std::string name;
    std::string safe;
  } kCases[] = {
      {"Venmar_Tavin.jpg", "Venmar_Tavin.jpg"},
      {"  Venmar,Tavin.jpg  ", "Venmar,Tavin.jpg"},
      {"../../secret/Venmar.jpg", "....secretVenmar.jpg"},
      {"C:\\photos\\a*b?.jpg", "Cphotosab.jpg"},
      {"..", ""},
      {"Abcdefghijklmnopqrstuvwxyz-0123456789.jpg", "Abcdefghijklmnopqrstuvwxyz.jpg"},
      {"Abcdefghijklmnopqrstuvwxyz-0123456789", "Abcdefghijklmnopqrstuvwxyz-012"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SafePhotoName(c.name), c.safe) << c.name;
    EXPECT_LE(SafePhotoName(c.name).size(), kPhotoNameLength);
  }
}

TEST(PlayerPhotosTest, NineFilesFillThreeColumnsAndAreFoundInTheirColumn) {
  test::TempFolder folder;
  std::vector<std::string> expected;
  for (int i = 1; i <= 9; ++i) {
    // One digit each, so sorting by name gives the order in which they are made.
    expected.push_back("P" + std::to_string(i) + ".jpg");
    WriteBytes(folder / expected.back(), 20);
  }
  fs::create_directory(folder / "Sub");
  const std::vector<std::string> names = ListPhotoFiles(folder.Path());
  ASSERT_EQ(names, expected);
  const auto columns = SplitPhotoColumns(names);
  // Nine names do not go three to a column: the split is 2, 3 and 4.
  EXPECT_EQ(columns[0], (std::vector<std::string>{"P1.jpg", "P2.jpg"}));
  EXPECT_EQ(columns[1], (std::vector<std::string>{"P3.jpg", "P4.jpg", "P5.jpg"}));
  EXPECT_EQ(columns[2].size(), 4U);
  const auto place = FindPhotoPlace(names, "p4.JPG   ");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->column, 2);
  // Columns count from 1 and rows from 0: P4 is the second name of the second column. Case and
  // trailing blanks of the wanted name do not matter.
  EXPECT_EQ(place->row, 1);
  EXPECT_FALSE(FindPhotoPlace(names, "P10.jpg"));
  EXPECT_TRUE(ListPhotoFiles(folder / "missing").empty());
}

TEST(PlayerPhotosTest, FullMatchesAreSuggestedBeforeLastNameMatches) {
  const std::vector<std::string> names{"venmar_team.jpg", "Other.jpg", "Venmar_Tavin.jpg", "Tavin-Venmar.bmp"};
  // Both orders of first and last name count as full matches and keep the order of the list;
  // venmar_team.jpg stands first there but matches by last name only.
  EXPECT_EQ(SuggestPhotos(names, "Tavin", "Venmar"),
            (std::vector<std::string>{"Venmar_Tavin.jpg", "Tavin-Venmar.bmp", "venmar_team.jpg"}));
}

TEST(PlayerPhotosTest, PatternNamesFollowTheOptions) {
  const auto options = [](PhotoNamePattern pattern, std::string suffix, bool prefix, bool yearSuffix) {
    PhotoNameOptions o;
    o.pattern = pattern;
    o.customSuffix = std::move(suffix);
    o.yearPrefix = prefix;
    o.yearSuffix = yearSuffix;
    return o;
  };
  const auto comma = PhotoNamePattern::CommaLastFirst;
  EXPECT_EQ(PatternPhotoName(options(comma, "", false, true), "Tavin", "Venmar", 1985), "Venmar,Tavin-1985.jpg");
  EXPECT_EQ(PatternPhotoName(options(comma, "", true, false), "Tavin", "Venmar", 1985), "1985-Venmar,Tavin.jpg");
  // The year prefix is on, yet with a custom suffix no year appears.
  EXPECT_EQ(PatternPhotoName(options(comma, "_a", true, false), "Tavin", "Venmar", 1985), "Venmar,Tavin_a.jpg");
  EXPECT_EQ(PatternPhotoName(options(PhotoNamePattern::FirstLast, "", false, false), "", "", 1850), "_.jpg");
  // The prefix takes 5 characters and .jpg 4, which leaves 21 of the 30: Fitzgerald loses its last
  // letter, and the first name and the year suffix fall away.
  EXPECT_EQ(PatternPhotoName(options(PhotoNamePattern::LastFirst, "", true, true), "Maximiliano",
                             "Bartholomew-Fitzgerald", 1985),
            "1985-Bartholomew-Fitzgeral.jpg");
  PhotoNameOptions unsafe = options(PhotoNamePattern::FirstLast, "/../x", false, false);
  unsafe.type = "jpg/../../y";
  // Suffix and type are cleaned too: slashes go and dots stay, so /../x becomes ..x.
  EXPECT_EQ(PatternPhotoName(unsafe, "Tavin", "Venmar", 1985), "Tavin_Venmar..x.jpg....y");
  EXPECT_EQ(PatternPhotoExample(options(PhotoNamePattern::FirstLast, "", false, true)), "Tavin_Venmar-1957.jpg");
}

TEST(PlayerPhotosTest, TeamPlayersAreListedByLastNameAndEveryPlayerGetsHisPatternName) {
  PlaySide side = test::MakeFixtureSide();
  for (int s = 1; s <= kMaxPlayerSlot; ++s) {
    const std::string& full = side.players[s].player.fullName;
    side.lastNames[s] = full.substr(0, full.find(','));
    side.firstNames[s] = full.find(',') == std::string::npos ? "" : full.substr(full.find(',') + 1);
  }
  // Takes slot 3 out of the team, so one player fewer is listed than the fixture has.
  side.players[3].player.teamNumber = 255;
  const std::vector<PhotoPlayer> players = PhotoPlayers(side);
  EXPECT_EQ(players.size(), test::kFixtureRoster.size() - 1);
  for (std::size_t i = 1; i < players.size(); ++i)
    EXPECT_LE(side.lastNames[players[i - 1].slot], side.lastNames[players[i].slot]);
  for (const PhotoPlayer& p : players) EXPECT_NE(p.slot, 3);
  EXPECT_EQ(players.front().listText,
            side.lastNames[players.front().slot] + "," + side.firstNames[players.front().slot]);

  PhotoNameOptions options;
  options.pattern = PhotoNamePattern::LastFirst;
  options.yearSuffix = true;
  ResetPhotoNames(side, options);
  EXPECT_EQ(side.players[1].ratings.photoFileName, "Archer_Quinn-1985.jpg");
  // Slot 75 has neither name, which leaves the bare separator; it gets a photo name all the same,
  // with 1850 as the year.
  EXPECT_EQ(side.players[75].ratings.photoFileName, "_-1850.jpg");
}

TEST(PlayerPhotosTest, PrintablePhotosAreMeasuredWithoutMakingFiles) {
  test::TempFolder folder;
  WriteBytes(folder / "Big.gif", 2000);
  WriteBytes(folder / "Fifty.jpg", 50);
  WriteBytes(folder / "Picture.png", 2000);
  EXPECT_TRUE(PrintablePhoto(folder.Path(), "Big.gif   ", 50));
  // The limit itself is too small: a file must have more than 50 bytes to pass with 50.
  EXPECT_FALSE(PrintablePhoto(folder.Path(), "Fifty.jpg", 50));
  EXPECT_TRUE(PrintablePhoto(folder.Path(), "Fifty.jpg", 10));
  EXPECT_FALSE(PrintablePhoto(folder.Path(), "Picture.png", 10));
  EXPECT_FALSE(PrintablePhoto(folder.Path(), "Sub/../Big.gif", 10));
  EXPECT_FALSE(PrintablePhoto(folder.Path(), "Missing.jpg", 10));
  EXPECT_FALSE(fs::exists(folder / "Missing.jpg"));
}

TEST(PlayerPhotosTest, BlankImageFilesAreRemovedAndPicturesKept) {
  test::TempFolder photos;
  test::TempFolder logos;
  WriteBytes(photos / "Empty.jpg", 0);
  WriteBytes(photos / "Nine.jpg", 9);
  // Ten bytes are enough to stay, while the file of nine goes.
  WriteBytes(photos / "Ten.jpg", 10);
  WriteBytes(logos / "Stub.bmp", 3);
  // The folder that does not exist must not stop the cleaning of the others.
  RemoveBlankImageFiles({photos.Path(), logos.Path(), photos / "missing"});
  EXPECT_EQ(ListPhotoFiles(photos.Path()), std::vector<std::string>{"Ten.jpg"});
  EXPECT_TRUE(ListPhotoFiles(logos.Path()).empty());
}

TEST(PlayerPhotosTest, TheSearchTextNamesTheSelectedPlayer) {
  EXPECT_EQ(PhotoSearchText(true, "Tavin", "Venmar"), " Tavin Venmar Football Images");
  // With no player selected the names passed in are ignored.
  EXPECT_EQ(PhotoSearchText(false, "Tavin", "Venmar"), "  Football Images ");
}

}  // namespace
}  // namespace fb
