/*
 * Checks which stored picture names may be used and which files in the media folder count as
 * pictures. NewsMediaNameUsable judges a name alone, while NewsMediaFile also looks in a folder
 * and returns a path or nothing. The least size and the name rules depend on the NewsMediaRule
 * passed in, so the tables pair their samples with rules.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "mainscreen/NewsMedia.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class NewsMediaTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Media()); }

  // One level below the temporary root, so a test can put a file outside media and still within
  // the temporary folder.
  fs::path Media() const { return root_.Path() / "media"; }

  // The bytes are plain x's and no picture data, so the tests depend on size and name only.
  // Writing again replaces the old content.
  void WriteFile(const fs::path& file, std::size_t bytes) {
    std::ofstream out(file, std::ios::binary);
    out << std::string(bytes, 'x');
  }

  test::TempFolder root_;
};

TEST_F(NewsMediaTest, EachRuleHasItsOwnLeastSize) {
  struct Case {
    NewsMediaRule rule;
    // The largest size still refused: a standings logo of 49 bytes gives nothing, one of 50 is
    // found.
    std::size_t tooShort;
  };
  const Case cases[] = {
      {NewsMediaRule::StandingsLogo, 49}, {NewsMediaRule::LeaderPhoto, 19},      {NewsMediaRule::TeamLineLogo, 19},
      {NewsMediaRule::TeamPageLogo, 10},  {NewsMediaRule::QuarterbackPhoto, 30},
  };
  for (const Case& c : cases) {
    WriteFile(Media() / "Photo1.jpg", c.tooShort);
    EXPECT_FALSE(NewsMediaFile("Photo1.jpg", Media(), c.rule)) << static_cast<int>(c.rule);
    WriteFile(Media() / "Photo1.jpg", c.tooShort + 1);
    // Trailing blanks, as in a padded field, must not become part of the file name.
    EXPECT_EQ(NewsMediaFile("Photo1.jpg   ", Media(), c.rule), Media() / "Photo1.jpg") << static_cast<int>(c.rule);
  }
}

TEST_F(NewsMediaTest, NamesThatCouldLeaveTheFolderOpenNothing) {
  // A file right beside the media folder, which "../" would reach.
  WriteFile(root_.Path() / "x.jpg", 100);
  fs::create_directories(Media() / "a");
  WriteFile(Media() / "a" / "b.jpg", 100);
  for (const auto rule : {NewsMediaRule::StandingsLogo, NewsMediaRule::LeaderPhoto, NewsMediaRule::TeamLineLogo,
                          NewsMediaRule::TeamPageLogo, NewsMediaRule::QuarterbackPhoto}) {
    // "..x.jpg" has no separator and is refused all the same. The name check is also asked on its
    // own, since a file that does not exist would give nothing anyway.
    for (const char* name : {"../x.jpg", "a\\b.jpg", "a/b.jpg", "..x.jpg"}) {
      EXPECT_FALSE(NewsMediaNameUsable(name, rule)) << name;
      EXPECT_FALSE(NewsMediaFile(name, Media(), rule)) << name;
    }
  }
}

TEST_F(NewsMediaTest, ALinkInsideTheFolderIsNotAPicture) {
  WriteFile(root_.Path() / "outside.jpg", 100);
  // The target has 100 bytes, well over the 20 a leader photo needs, and the name is an ordinary
  // one, so the refusal must come from the link.
  fs::create_symlink(root_.Path() / "outside.jpg", Media() / "Inside.jpg");
  EXPECT_FALSE(NewsMediaFile("Inside.jpg", Media(), NewsMediaRule::LeaderPhoto));
}

TEST(NewsMediaNames, NameRulesOfEachPicture) {
  struct Case {
    const char* stored;
    NewsMediaRule rule;
    bool usable;
  };
  // Limits differ by rule: the five characters of "a.gif" are too few for a team line logo, while
  // "x.bmp" with as many passes for a team page.
  const Case cases[] = {
      {"Bear.JPG", NewsMediaRule::TeamLineLogo, true},
      {"a.gif", NewsMediaRule::TeamLineLogo, false},  // shorter than 6
      {"0Bear.jpg", NewsMediaRule::TeamLineLogo, false},
      {"_Bear.jpg", NewsMediaRule::TeamLineLogo, false},
      {"9Bear.jpg", NewsMediaRule::TeamLineLogo, true},
      {" Bear.jpg", NewsMediaRule::LeaderPhoto, false},  // the stored field begins with a blank
      {"Smith.jpg   ", NewsMediaRule::LeaderPhoto, true},
      {"Smith.png", NewsMediaRule::LeaderPhoto, false},
      {"Smith.jpeg", NewsMediaRule::StandingsLogo, true},
      {"_Logo.wmf", NewsMediaRule::StandingsLogo, true},
      {"Logo.wmf", NewsMediaRule::TeamPageLogo, false},
      {"x.bmp", NewsMediaRule::TeamPageLogo, true},
      {"Smith_Joe.jpg", NewsMediaRule::QuarterbackPhoto, true},
      {"Smith_.jpg", NewsMediaRule::QuarterbackPhoto, false},  // a made-up default name
      {"Smith_.jpeg", NewsMediaRule::QuarterbackPhoto, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NewsMediaNameUsable(c.stored, c.rule), c.usable) << c.stored;
}

}  // namespace
}  // namespace fb
