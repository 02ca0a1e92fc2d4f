/*
 * Packs a small demo league into a zip and installs it into an empty data root. WriteDemoPackage
 * makes the archive, StartUpInitialize unpacks it on a first start, and
 * InstallDemoPackageIfNoLeague reports whether there was anything to do. Results are read from the
 * folders on disk and from the prompt's history.
 */
#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "office/DemoPackage.h"
#include "platform/RecordFile.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Keeps the builds small, at 4 teams with 6 games each, and fixes the seed so that two calls
// describe the same league.
DemoLeagueOptions SmallLeague() {
  DemoLeagueOptions options;
  options.teamCount = 4;
  options.gamesPerTeam = 6;
  options.weekCount = 6;
  options.seed = 99;
  return options;
}

TEST(DemoPackage, TwoBuildsWriteTheSameBytes) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  ASSERT_TRUE(WriteDemoPackage(dir / "a.zip", SmallLeague(), prompt));
  ASSERT_TRUE(WriteDemoPackage(dir / "b.zip", SmallLeague(), prompt));
  EXPECT_TRUE(prompt.History().empty());
  const auto a = ReadWholeFile(dir / "a.zip", test::kAnyTestFileLength);
  const auto b = ReadWholeFile(dir / "b.zip", test::kAnyTestFileLength);
  ASSERT_TRUE(a && b);
  // Guards against two equally empty archives passing the comparison below.
  EXPECT_GT(a->size(), 1000u);
  EXPECT_EQ(*a, *b);
}

TEST(DemoPackage, FirstStartInstallsTheLeagueAndMakesItCurrent) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  ASSERT_TRUE(WriteDemoPackage(dir / "demo.zip", SmallLeague(), prompt));

  test::TempFolder root;
  ProgramState state;
  League league;
  // The folders and the package path must be set before start-up, which takes both from the state.
  state.folders = DataFoldersAt(root.Path());
  state.demoPackage = dir / "demo.zip";
  StartUpInitialize(state, league, prompt);

  const fs::path demo = state.folders.seasons / "Demo League";
  EXPECT_GT(FileLength(ResolveInFolder(demo, "TEAMS")), 0u);
  EXPECT_GT(FileLength(ResolveInFolder(demo, "FB3.4")), 0u);
  EXPECT_FALSE(fs::exists(ResolveInFolder(demo, "FBPARKS"))) << "the parks live in the program folder";
  ParkTable parks;
  LoadParks(state.folders.program, parks);
  EXPECT_EQ(parks.ParkCount, 5) << "the neutral park and one per team";
  EXPECT_NE(state.setup.record.StoredLeagueFolder.find("Demo League"), std::string::npos);

  // A later start finds the league and installs nothing again.
  const auto again = InstallDemoPackageIfNoLeague(state.folders, state.demoPackage, prompt);
  EXPECT_EQ(again.outcome, DemoInstall::NotNeeded);
}

TEST(DemoPackage, MissingOrDamagedPackageLeavesNoLeagueBehind) {
  test::TempFolder root;
  ScriptedPrompt prompt;
  const DataFolders folders = DataFoldersAt(root.Path());
  // The folders exist but hold no league, so the install is attempted and not skipped as unneeded.
  ASSERT_TRUE(CreateDataFolders(folders));
  EXPECT_EQ(InstallDemoPackageIfNoLeague(folders, root / "none.zip", prompt).outcome, DemoInstall::NoPackage);

  ReplaceFileAtomically(root / "bad.zip", std::string_view("not a zip at all"));
  EXPECT_EQ(InstallDemoPackageIfNoLeague(folders, root / "bad.zip", prompt).outcome, DemoInstall::Failed);
  EXPECT_FALSE(fs::exists(folders.seasons / "Demo League"));
  // The history covers both calls, so the missing and the damaged package together produce a
  // single message.
  ASSERT_EQ(prompt.History().size(), 1u);
}

}  // namespace
}  // namespace fb
