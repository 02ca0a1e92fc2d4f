/*
 * Exercises path handling from single names up to the whole data tree. Names are matched to
 * existing files without regard to case, cut down to their last component, or refused when they
 * could lead out of a base folder. The last test then builds the data folders under a root taken
 * from the environment and fills the program folder from an installed one. Tests that need real
 * files make them in a TempFolder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

TEST(Paths, ResolvesExistingSpellingAndKeepsOursForNewFiles) {
  test::TempFolder dir;
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // lookup.
  std::ofstream(dir / "teams") << "x";
  EXPECT_EQ(ResolveInFolder(dir.Path(), "TEAMS").filename(), "teams");
  // Nothing in the folder matches this name, so it comes back as given.
  EXPECT_EQ(ResolveInFolder(dir.Path(), "FbCoaches").filename(), "FbCoaches");
}

struct NameCase {
  const char* input;
  const char* bare;  // nullptr = refused
};

class BareNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(BareNames, ReduceToBareName) {
  const auto got = ReduceToBareName(GetParam().input);
  if (GetParam().bare == nullptr) {
    EXPECT_FALSE(got) << GetParam().input;
  } else {
    // ASSERT and not EXPECT: the next line dereferences the result, which must not happen when it
    // is empty.
    ASSERT_TRUE(got) << GetParam().input;
    EXPECT_EQ(*got, GetParam().bare);
  }
}

// Slash, backslash and a drive colon each end the folder part, so "C:Logo.jpg" gives "Logo.jpg".
// Outer blanks go and inner ones stay. Nothing is returned when the remainder is empty, is ".." or
// holds a control character.
INSTANTIATE_TEST_SUITE_P(Names, BareNames,
                         ::testing::Values(NameCase{"Logo.jpg", "Logo.jpg"}, NameCase{"C:\\Pics\\Logo.jpg", "Logo.jpg"},
                                           NameCase{"../../etc/passwd", "passwd"}, NameCase{"C:Logo.jpg", "Logo.jpg"},
                                           NameCase{"pics/", nullptr}, NameCase{"..", nullptr},
                                           NameCase{"a\x01z", nullptr}, NameCase{"", nullptr},
                                           NameCase{"  Tlv Cheer 4  ", "Tlv Cheer 4"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           // Test name suffixes may hold only letters, digits and underscores,
                           // which these inputs break, so the index names each case.
                           return "Case" + std::to_string(info.index);
                         });

// A name is refused for a control character, DEL or a separator wherever it
// stands, and not for the characters beside them.
TEST(Paths, ASafeBareNameHoldsNoControlCharacterOrSeparator) {
  for (const char refused : {'\x00', '\x01', '\x1f', '\x7f', '/', '\\', ':'}) {
    // Building a one-character string keeps the NUL case real; appended as a C string it would add
    // nothing.
    for (const std::string& name : {std::string(1, refused) + "Logo.jpg", "Lo" + std::string(1, refused) + "go.jpg",
                                    "Logo.jpg" + std::string(1, refused)})
      EXPECT_FALSE(IsSafeBareName(name)) << static_cast<int>(refused) << " in " << name.size() << " characters";
  }
  // Where char is signed, '\x80' and '\xff' are negative, so a plain "less than blank" test would
  // wrongly refuse them.
  for (const char kept : {' ', '~', '.', ';', '[', ']', '\x80', '\xff'})
    EXPECT_TRUE(IsSafeBareName("Lo" + std::string(1, kept) + "go.jpg")) << static_cast<int>(kept);
  // "." means the folder itself, while three dots are an ordinary file name.
  EXPECT_FALSE(IsSafeBareName("."));
  EXPECT_TRUE(IsSafeBareName("..."));
}

TEST(Paths, JoinInsideRefusesEscapes) {
  const fs::path base = "/data/Seasons";
  EXPECT_TRUE(JoinInside(base, "2017 League"));
  EXPECT_FALSE(JoinInside(base, "../Program"));
  EXPECT_FALSE(JoinInside(base, "a/b"));
  EXPECT_FALSE(JoinInside(base, "C:"));
  // Unlike JoinInside, this one accepts subfolders and takes a backslash as a separator. The next
  // path climbs two levels after entering one, ending at /data/x, outside the base.
  EXPECT_EQ(*JoinRelativeInside(base, "Sounds\\crowd.wav"), base / "Sounds" / "crowd.wav");
  EXPECT_FALSE(JoinRelativeInside(base, "Sounds/../../x"));
  EXPECT_FALSE(JoinRelativeInside(base, "/etc/passwd"));
}

TEST(Paths, DataRootFollowsTheEnvironmentAndFillsTheProgramFolder) {
  test::TempFolder dir;
  setenv("FB_DATA_ROOT", dir.Path().c_str(), 1);
  const DataFolders folders = DataFoldersAt(LocateDataRoot());
  // The variable belongs to the whole process, so it is removed before an assertion can leave the
  // test early.
  unsetenv("FB_DATA_ROOT");
  EXPECT_EQ(folders.root, dir.Path());
  ASSERT_TRUE(CreateDataFolders(folders));
  EXPECT_TRUE(fs::is_directory(folders.seasons));
  EXPECT_TRUE(fs::is_directory(folders.program));

  test::TempFolder installed;
  std::ofstream(installed / "FBPARKS") << "shipped";
  // Differs from the shipped "FBpbp" only in case. The texts are 10 and 7 bytes long, so the
  // length shows whose content the file holds.
  std::ofstream(folders.program / "fbpbp") << "user's own";
  std::ofstream(installed / "FBpbp") << "shipped";
  ASSERT_TRUE(FillProgramFolder(installed.Path(), folders.program));
  EXPECT_EQ(FileLength(folders.program / "FBPARKS"), 7u);
  EXPECT_EQ(FileLength(folders.program / "fbpbp"), 10u) << "a file the user has is never overwritten";
}

}  // namespace
}  // namespace fb
