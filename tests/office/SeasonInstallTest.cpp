/*
 * Follows a season package from its file name to an installed league folder: which archive entries
 * count as league files, how folder names are proposed and cleaned, which packages are listed or
 * copied, and what an install leaves on disk. The fixture keeps packages and seasons in separate
 * temporary folders, so a listing of the seasons folder shows exactly what an install did.
 * Scripted answers must be queued before the install that asks for them, and prompt history adds
 * up over several installs in one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "office/SeasonInstall.h"
#include "office/SeasonPackageFixture.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view text) { ReplaceFileAtomically(path, text); }

TEST(SeasonPackageMember, TakesLeagueFilesUnderTheStoreSpellingOnly) {
  // Matching ignores case, but the result carries the store's own spelling, so "FBCOACHES" gives
  // "FbCoaches". A leading folder is dropped, while a ".." step or an absolute path rejects the
  // entry even when its last part is a league file. Numbers have bounds: FB3.192 and BOX600.BOX
  // pass, FB3.193, BOX601.BOX and BOX0.BOX don't, and neither does the zero-padded FB3.01.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"TEAMS", "TEAMS"},           {"teams", "TEAMS"},
      {"fb3.1", "FB3.1"},           {"FB3.192", "FB3.192"},
      {"Box12.BOX", "BOX12.BOX"},   {"BOX600.box", "BOX600.BOX"},
      {"FBCOACHES", "FbCoaches"},   {"FBSCOUTOFFENSE", "FbScoutOffense"},
      {"FBRULES", "FbRules"},       {"DRAFTLOG", "DraftLog"},
      {"Draft.txt", "DRAFT.TXT"},   {"FB1985/SKED", "SKED"},
      {"../TEAMS", std::nullopt},   {"/abs/TEAMS", std::nullopt},
      {"a/../TEAMS", std::nullopt}, {"FB3.193", std::nullopt},
      {"FB3.01", std::nullopt},     {"BOX601.BOX", std::nullopt},
      {"BOX0.BOX", std::nullopt},   {"setup.exe", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [entry, expected] : cases) EXPECT_EQ(SeasonPackageMember(entry), expected) << entry;
}

TEST(SeasonPackageNames, ProposalsAndListing) {
  EXPECT_EQ(ProposedSeasonFolderName("FB1985.zip"), "FB1985");
  EXPECT_EQ(ProposedSeasonFolderName("FB1985.exe"), "FB1985");
  EXPECT_EQ(CleanSeasonFolderText("--1985"), "1985");
  // The unwanted characters go from the front, yet the space between "x" and "1" stays. A text
  // made only of such characters comes back empty.
  EXPECT_EQ(CleanSeasonFolderText("/\\* =%#-x 1"), "x 1");
  EXPECT_EQ(CleanSeasonFolderText("##"), "");

  test::TempFolder folder;
  // The names cover the filter's edges: the FB prefix in any case, an extension in capitals,
  // ".zip" in the middle of a name, and another file type. The folder made below has a fitting
  // name but isn't a file.
  for (const char* name : {"FB1985.zip", "fb1986.EXE", "other.zip", "FBnotes.txt", "Fb1987.zip.part"})
    Write(folder / name, "x");
  fs::create_directory(folder / "FBfolder.zip");
  // Order is by character code, so "Fb1987" comes before "fb1986" despite the higher year. Passing
  // true also admits packages without the FB prefix.
  EXPECT_EQ(ListSeasonPackages(folder.Path(), false),
            (std::vector<std::string>{"FB1985.zip", "Fb1987.zip.part", "fb1986.EXE"}));
  EXPECT_EQ(ListSeasonPackages(folder.Path(), true),
            (std::vector<std::string>{"FB1985.zip", "Fb1987.zip.part", "fb1986.EXE", "other.zip"}));
}

TEST(ShippedPackages, CopiedOnlyInPairsWhenSmallNamedFbAndMissing) {
  test::TempFolder program;
  test::TempFolder seasons;
  Write(program / "FB1.zip", "one");
  CopyShippedPackages(program.Path(), seasons.Path());
  EXPECT_TRUE(fs::is_empty(seasons.Path())) << "a single package stays where it is";

  Write(program / "FB2.zip", "two");
  Write(program / "fb3.zip", "lower case");
  // At 1,000,000 bytes FB4.zip is already too big to be copied. Of the four packages now present
  // only FB1.zip arrives: fb3.zip fails on its lower-case prefix, and FB2.zip is already in the
  // seasons folder and must keep the user's content.
  std::string big;
  big.resize(1000000, 'b');
  Write(program / "FB4.zip", big);
  Write(seasons / "FB2.zip", "the user's own");
  CopyShippedPackages(program.Path(), seasons.Path());
  EXPECT_EQ(test::Listing(seasons.Path()),
            (std::map<std::string, std::string>{{"FB1.zip", "one"}, {"FB2.zip", "the user's own"}}));
}

class SeasonInstall : public testing::Test {
 protected:
  // The package path is fixed, so each test has to put its archive at FB1985.zip first. The
  // callback records the season name it is given and reports success, which lets a test see
  // whether an install got as far as switching seasons.
  SeasonInstallResult Install(const std::string& folderName) {
    return InstallSeason(
        packages_ / "FB1985.zip", seasons_.Path(), folderName,
        [this](std::string_view name) {
          madeCurrent_.emplace_back(name);
          return true;
        },
        prompt_);
  }
  std::string LastText() const { return prompt_.History().empty() ? "" : prompt_.History().back().text; }

  test::TempFolder packages_;
  test::TempFolder seasons_;
  ScriptedPrompt prompt_;
  std::vector<std::string> madeCurrent_;
};

TEST_F(SeasonInstall, InstallsOnlyTheLeagueFilesOfAMixedPackage) {
  test::MakePackage(packages_ / "FB1985.zip", test::MixedPackage());
  // The blanks around the name must be gone from both the folder and the name handed to the
  // callback.
  ASSERT_EQ(Install("  FB1985 "), SeasonInstallResult::Installed);
  // SKED is a valid league name but is packed as a link, so it stays out. The entry fb3.1 is
  // written as FB3.1.
  EXPECT_EQ(test::Listing(seasons_.Path()), (std::map<std::string, std::string>{{"FB1985", "<folder>"},
                                                                                {"FB1985/CITY", "city bytes"},
                                                                                {"FB1985/FB3.1", "roster bytes"},
                                                                                {"FB1985/TEAMS", "teams bytes"}}));
  EXPECT_EQ(madeCurrent_, std::vector<std::string>{"FB1985"});
  ASSERT_FALSE(prompt_.History().empty());
  EXPECT_EQ(prompt_.History().back().text, "Installation Complete!");
  EXPECT_EQ(prompt_.History().back().title, "Season Installed");
}

TEST_F(SeasonInstall, APackageWithoutLeagueFilesLeavesNothing) {
  // TEAMS would pass by name, but its mode marks it as a link, so the package counts as holding no
  // league files. The season folder must not be left behind empty either.
  test::MakePackage(packages_ / "FB1985.zip", {{"../x", "out"}, {"README", "hello"}, {"TEAMS", "x", 0120777}});
  Write(packages_ / "FB1985.zip.bad", "not a zip");
  EXPECT_EQ(Install("FB1985"), SeasonInstallResult::NothingInstalled);
  EXPECT_TRUE(fs::is_empty(seasons_.Path()));
  EXPECT_TRUE(LastText().starts_with("\"FB1985.zip\" holds no league files, so nothing was installed.")) << LastText();
  EXPECT_TRUE(madeCurrent_.empty());

  // The rename replaces the first package, so the same install call now meets bytes that aren't a
  // zip and must give the other message.
  fs::rename(packages_ / "FB1985.zip.bad", packages_ / "FB1985.zip");
  EXPECT_EQ(Install("FB1985"), SeasonInstallResult::NothingInstalled);
  EXPECT_EQ(LastText(), "\"FB1985.zip\" could not be read as a zip file, so nothing was installed.");
  EXPECT_TRUE(fs::is_empty(seasons_.Path()));
}

TEST_F(SeasonInstall, RefusesMissingAndUnsafeFolderNames) {
  test::MakePackage(packages_ / "FB1985.zip", test::MixedPackage());
  EXPECT_EQ(Install("   "), SeasonInstallResult::NoName);
  EXPECT_EQ(LastText(), "You must select a season to install!");
  // Each of these would lead out of the seasons folder or below a direct child of it. A blank name
  // is a separate outcome, NoName.
  for (const char* name : {"..", "a/b", "../up"}) {
    EXPECT_EQ(Install(name), SeasonInstallResult::Refused) << name;
  }
  // A plain file with the wanted name is refused and keeps its content.
  Write(seasons_ / "AFile", "in the way");
  EXPECT_EQ(Install("AFile"), SeasonInstallResult::Refused);
  EXPECT_EQ(test::Listing(seasons_.Path()), (std::map<std::string, std::string>{{"AFile", "in the way"}}));
  EXPECT_TRUE(madeCurrent_.empty());
}

TEST_F(SeasonInstall, AnExistingLeagueIsOverwrittenOnlyAfterTwoYeses) {
  test::MakePackage(packages_ / "FB1985.zip", test::MixedPackage());
  fs::create_directory(seasons_ / "FB1985");
  // The lower-case name matters: the overwrite must go into this file and not put a second TEAMS
  // beside it.
  Write(seasons_ / "FB1985" / "teams", "old teams");
  Write(seasons_ / "FB1985" / "SCORES", "old scores");
  const auto before = test::Listing(seasons_.Path());

  // The second answer decides here. After a No the folder must match the listing taken before, and
  // the history holds just the two questions.
  prompt_.Script(PromptAnswer::Yes);
  prompt_.Script(PromptAnswer::No);
  EXPECT_EQ(Install("FB1985"), SeasonInstallResult::Declined);
  ASSERT_EQ(prompt_.History().size(), 2u);
  EXPECT_EQ(prompt_.History()[0].text, "Directory already exists, overwrite existing league and stats?");
  EXPECT_EQ(prompt_.History()[0].title, "Warning! Please confirm!");
  EXPECT_EQ(prompt_.History()[1].text, "Please confirm you want to overwrite the existing league and stats?");
  EXPECT_EQ(prompt_.History()[1].title, "WARNING! Please confirm!");
  EXPECT_EQ(test::Listing(seasons_.Path()), before);

  prompt_.Script(PromptAnswer::Yes);
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(Install("FB1985"), SeasonInstallResult::Installed);
  // The file "teams" keeps its spelling and takes the new bytes. SCORES isn't in the package, so
  // the old one survives: an overwrite replaces files one by one and doesn't clear the folder.
  EXPECT_EQ(test::Listing(seasons_.Path()), (std::map<std::string, std::string>{{"FB1985", "<folder>"},
                                                                                {"FB1985/CITY", "city bytes"},
                                                                                {"FB1985/FB3.1", "roster bytes"},
                                                                                {"FB1985/SCORES", "old scores"},
                                                                                {"FB1985/teams", "teams bytes"}}));
}

TEST_F(SeasonInstall, AnEmptyExistingFolderIsFilledWithoutAsking) {
  test::MakePackage(packages_ / "FB1985.zip", test::MixedPackage());
  // A folder that holds only a subfolder counts as empty. The single history entry leaves room for
  // the closing message but not for a question, and Notes must still be there afterwards.
  fs::create_directories(seasons_ / "FB1985" / "Notes");
  EXPECT_EQ(Install("FB1985"), SeasonInstallResult::Installed);
  EXPECT_EQ(prompt_.History().size(), 1u);
  EXPECT_TRUE(fs::exists(seasons_ / "FB1985" / "TEAMS"));
  EXPECT_TRUE(fs::is_directory(seasons_ / "FB1985" / "Notes"));
}

}  // namespace
}  // namespace fb
