/*
 * Checks how media archives are unpacked and reinstalled, how blank images are cleaned up, how
 * help documents are found, and what is said about the firewall port and failed web links. The
 * fixture creates the data folders under a temporary root; the file tests fill them with small
 * files or real zip archives, run one operation and look at what is left on disk. Where the user
 * is told something, a scripted prompt records it, so the wording and the number of messages are
 * checked too.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <functional>

#include "app/MediaPackages.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

struct ZipEntry {
  std::string name;
  std::string content;
  // A Unix mode in octal: 0100000 marks a regular file and 0644 its permissions. A test can set
  // another file type here, such as a symbolic link.
  unsigned mode = 0100644;
};

// Replaces any archive already at the path. The sources point into the entries without copying
// them, and libzip reads them at zip_close, so the entries must live until then.
void MakeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& e : entries) {
    zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
    const zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(idx, 0) << e.name;
    // Zip keeps the Unix mode in the upper 16 bits of the external attributes, so 0100644, or
    // 0x81A4, is stored as 0x81A40000.
    zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(e.mode) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// Just the length matters to these tests; a length of 0 leaves an empty file.
void WriteBytes(const fs::path& path, std::size_t length) {
  std::ofstream(path, std::ios::binary) << std::string(length, 'x');
}

class MediaFolders : public ::testing::Test {
 protected:
  MediaFolders() : folders_(DataFoldersAt(root_.Path())) { CreateDataFolders(folders_); }

  // Must stay ahead of folders_, which is built from its path; members are initialised in the
  // order they are declared.
  test::TempFolder root_;
  DataFolders folders_;
};

using Unzipper = std::function<ZipExtractResult(const DataFolders&, const fs::path&)>;

TEST_F(MediaFolders, EachArchiveUnpacksFlatIntoItsOwnFolder) {
  struct Case {
    std::string archive;
    Unzipper unzip;
    // A pointer to member, so that one loop can check a different target folder for each archive.
    fs::path DataFolders::*target;
  };
  const std::vector<Case> cases = {
      {"FootballStadiumPackage-Basic.zip", UnzipStadiums, &DataFolders::stadiums},
      {"FootballSoundPackage.zip", UnzipSounds, &DataFolders::sounds},
      {"FootballPlayDiagrams.zip", UnzipPlayDiagrams, &DataFolders::playDiagrams},
      {"footballlogos.ZIP", UnzipLogos, &DataFolders::logos},  // found whatever its spelling
  };
  for (const auto& c : cases) {
    // The entry sits in a pack folder inside the archive but must land directly in the target. Its
    // content is the archive's own name, so the expected size is that name's length, 24 for
    // FootballSoundPackage.zip.
    MakeZip(folders_.program / c.archive, {{"pack/Item.dat", c.archive}});
    // The target is gone before unpacking, so the extraction has to create it again.
    fs::remove_all(folders_.*c.target);
    const ZipExtractResult result = c.unzip(folders_, folders_.program);
    EXPECT_TRUE(result.Complete()) << c.archive;
    EXPECT_EQ(fs::file_size(folders_.*c.target / "Item.dat"), c.archive.size()) << c.archive;
  }
}

TEST_F(MediaFolders, AMissingArchiveLeavesItsFolderAsItWas) {
  // A file that is already there shows whether a failed unpacking clears or changes the folder.
  WriteBytes(folders_.sounds / "Crowd.wav", 50);
  const ZipExtractResult result = UnzipSounds(folders_, folders_.program);
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.extracted, 0);
  EXPECT_EQ(fs::file_size(folders_.sounds / "Crowd.wav"), 50u);
}

TEST_F(MediaFolders, NoToAReinstallExtractsNothingAndSaysNothingMore) {
  MakeZip(folders_.program / "FootballSoundPackage.zip", {{"Crowd.wav", "new"}});
  ScriptedPrompt prompt;
  prompt.Script(PromptAnswer::No);
  EXPECT_FALSE(ReinstallSoundFiles(folders_, folders_.program, prompt));
  EXPECT_FALSE(fs::exists(folders_.sounds / "Crowd.wav"));
  // The question is the one message: a refusal is not followed by a report.
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "Reinstall Default Game Sounds?");
  EXPECT_EQ(prompt.History()[0].title, "Reinstall Default Game Sounds?");
}

TEST_F(MediaFolders, AReinstallReportsWhatReallyHappened) {
  ScriptedPrompt prompt;
  MakeZip(folders_.program / "FootballStadiumPackage-Basic.zip", {{"Field.jpg", "jpeg data"}});
  EXPECT_TRUE(ReinstallStadiumPhotos(folders_, folders_.program, prompt));
  // The question comes first and the result second, under the question as its title. No answer is
  // scripted; the prompt's default lets the reinstall go ahead.
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(prompt.History()[0].text, "Reinstall Default Stadium Photos?");
  EXPECT_EQ(prompt.History()[1].text, "Complete!");
  EXPECT_EQ(prompt.History()[1].title, "Reinstall Default Stadium Photos?");
  EXPECT_TRUE(fs::exists(folders_.stadiums / "Field.jpg"));

  prompt.ClearHistory();
  // Mode 0120777 marks a symbolic link, whose content is the path it points to. That entry must be
  // refused while the plain file beside it is unpacked.
  MakeZip(folders_.program / "FootballSoundPackage.zip",
          {{"Whistle.wav", "sound"}, {"Crowd.wav", "/etc/passwd", 0120777}});
  // One refused entry does not make the reinstall return false; the difference shows in the
  // report, which gives the count and the refused name instead of "Complete!".
  EXPECT_TRUE(ReinstallSoundFiles(folders_, folders_.program, prompt));
  ASSERT_EQ(prompt.History().size(), 2u);
  const std::string& report = prompt.History()[1].text;
  EXPECT_EQ(report.find("Complete!"), std::string::npos);
  EXPECT_NE(report.find("1 files were reinstalled"), std::string::npos) << report;
  EXPECT_NE(report.find("Crowd.wav"), std::string::npos) << "the refused entry is named: " << report;
  EXPECT_TRUE(fs::exists(folders_.sounds / "Whistle.wav"));
  EXPECT_FALSE(fs::exists(folders_.sounds / "Crowd.wav"));

  prompt.ClearHistory();
  fs::remove(folders_.program / "FootballSoundPackage.zip");
  ReinstallSoundFiles(folders_, folders_.program, prompt);
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(prompt.History()[1].text,
            "Unable to open 'FootballSoundPackage.zip' in " + folders_.program.string() + ". Nothing was reinstalled.");
}

TEST_F(MediaFolders, RemoveBlankImagesDeletesFilesUnderTenBytesInFourFolders) {
  // Nine and ten bytes stand on either side of the limit: nine is removed, ten stays.
  WriteBytes(folders_.photos / "nine.jpg", 9);
  WriteBytes(folders_.photos / "ten.jpg", 10);
  WriteBytes(folders_.logos / "empty.bmp", 0);
  WriteBytes(folders_.uniforms / "empty.jpg", 0);
  WriteBytes(folders_.stadiums / "three.jpg", 3);
  WriteBytes(folders_.sounds / "short.wav", 1);  // not an image folder
  fs::create_directory(folders_.photos / "League");
  WriteBytes(root_ / "outside.jpg", 1);
  // The target is one byte long and would count as blank if the link were followed.
  fs::create_symlink(root_ / "outside.jpg", folders_.photos / "link.jpg");

  bool force = false;
  ScriptedPrompt prompt;
  RemoveBlankImages(folders_, folders_.photos, force, prompt);

  EXPECT_FALSE(fs::exists(folders_.photos / "nine.jpg"));
  EXPECT_TRUE(fs::exists(folders_.photos / "ten.jpg"));
  EXPECT_FALSE(fs::exists(folders_.logos / "empty.bmp"));
  EXPECT_FALSE(fs::exists(folders_.uniforms / "empty.jpg"));
  EXPECT_FALSE(fs::exists(folders_.stadiums / "three.jpg"));
  EXPECT_TRUE(fs::exists(folders_.sounds / "short.wav"));
  EXPECT_TRUE(fs::is_directory(folders_.photos / "League"));
  EXPECT_TRUE(fs::exists(root_ / "outside.jpg")) << "a link is not followed";
  EXPECT_FALSE(force);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "Blank Images Removed!");
  EXPECT_EQ(prompt.History()[0].title, "Blank Images Removed!");
}

TEST_F(MediaFolders, AFolderOfAThousandFilesIsCleanedOnlyWhenForced) {
  // 999 files and the blank one make exactly 1000, which is already enough for the folder to be
  // skipped. The count is taken for each folder, so the logos are still cleaned.
  for (int i = 0; i < 999; ++i) WriteBytes(folders_.photos / ("p" + std::to_string(i) + ".jpg"), 20);
  WriteBytes(folders_.photos / "blank.jpg", 1);
  WriteBytes(folders_.logos / "blank.bmp", 1);

  bool force = false;
  CleanImageFiles(folders_, folders_.photos, force);
  EXPECT_TRUE(fs::exists(folders_.photos / "blank.jpg")) << "1000 files: skipped";
  EXPECT_FALSE(fs::exists(folders_.logos / "blank.bmp")) << "the other folders are still cleaned";

  force = true;
  CleanImageFiles(folders_, folders_.photos, force);
  EXPECT_FALSE(fs::exists(folders_.photos / "blank.jpg"));
  // The flag is used up by one cleaning, so a later call is held to the limit again unless it is
  // set anew.
  EXPECT_FALSE(force);
}

TEST_F(MediaFolders, ClosingRemovesOnlyZeroLengthFilesInThreeFolders) {
  // With the empty file added below, the folder is past the size at which the ordinary cleaning
  // skips it.
  for (int i = 0; i < 1000; ++i) WriteBytes(folders_.photos / ("p" + std::to_string(i) + ".jpg"), 20);
  const fs::path privatePhotos = folders_.photos / "MyLeague";
  fs::create_directory(privatePhotos);
  WriteBytes(privatePhotos / "empty.jpg", 0);
  WriteBytes(folders_.photos / "empty.jpg", 0);
  WriteBytes(folders_.logos / "empty.bmp", 0);
  // Five bytes would be blank to the ordinary cleaning, but at close a file must be empty to go.
  WriteBytes(folders_.logos / "small.bmp", 5);
  WriteBytes(folders_.stadiums / "empty.jpg", 0);
  WriteBytes(folders_.uniforms / "empty.jpg", 0);

  RemoveEmptyImagesAtClose(folders_, folders_.photos);
  EXPECT_FALSE(fs::exists(folders_.photos / "empty.jpg")) << "no file-count limit at close";
  EXPECT_TRUE(fs::exists(privatePhotos / "empty.jpg")) << "only the league's photo folder";
  EXPECT_FALSE(fs::exists(folders_.logos / "empty.bmp"));
  EXPECT_TRUE(fs::exists(folders_.logos / "small.bmp"));
  EXPECT_FALSE(fs::exists(folders_.stadiums / "empty.jpg"));
  EXPECT_TRUE(fs::exists(folders_.uniforms / "empty.jpg"));

  // With the private folder passed as the league's photo folder, its empty file now goes too.
  RemoveEmptyImagesAtClose(folders_, privatePhotos);
  EXPECT_FALSE(fs::exists(privatePhotos / "empty.jpg"));
}

TEST_F(MediaFolders, AHelpDocumentUnderAHundredBytesIsMissing) {
  ScriptedPrompt prompt;
  const std::string missing = "Unable to locate '2018 Tolvane Manual.pdf' in " + folders_.program.string();
  EXPECT_FALSE(LocateHelpDocument(folders_.program, kManualDocument, prompt));

  // One byte short of the limit, so the document is treated as if it were not there, with the same
  // message as for a missing file.
  WriteBytes(folders_.program / "2018 Tolvane Manual.pdf", 99);
  EXPECT_FALSE(LocateHelpDocument(folders_.program, kManualDocument, prompt));
  ASSERT_EQ(prompt.History().size(), 2u);
  for (const auto& shown : prompt.History()) {
    EXPECT_EQ(shown.text, missing);
    EXPECT_EQ(shown.title, missing);
  }

  prompt.ClearHistory();
  WriteBytes(folders_.program / "2018 Tolvane Manual.pdf", 100);
  // At exactly 100 bytes the document is accepted, and the full path comes back without a message.
  EXPECT_EQ(LocateHelpDocument(folders_.program, kManualDocument, prompt),
            folders_.program / "2018 Tolvane Manual.pdf");
  EXPECT_TRUE(prompt.History().empty());

  EXPECT_FALSE(LocateHelpDocument(folders_.program, kStrategyGuideDocument, prompt));
  EXPECT_EQ(prompt.History().at(0).text,
            "Unable to locate 'Tolvane Football Strategy Guide.pdf' in " + folders_.program.string());
}

TEST(FirewallPort, TheCommandClaimsNothingAndNamesThePort) {
  ScriptedPrompt prompt;
  ExplainFirewallPort(prompt);
  ASSERT_EQ(prompt.History().size(), 1u);
  const std::string& text = prompt.History()[0].text;
  // The text may name the port but must not say that it has been opened.
  EXPECT_EQ(text.find("Has Been Opened"), std::string::npos);
  EXPECT_NE(text.find("TCP port 32019"), std::string::npos) << text;
}

TEST(WebLinks, FailuresAreReportedAsTheTableSays) {
  struct Case {
    WebLink link;
    std::string text;  // empty: nothing shown
    std::string title;
  };
  for (const Case& c : {
           Case{WebLink::MakerHomePicture, "", ""},
           Case{WebLink::VisitMaker, "Unable To Find Find Page!", "Unable To Find Find Page!"},
           Case{WebLink::ShopForSeasons, "Unable To Connect To Page!", "Unable To Connect To Page!"},
           Case{WebLink::RouterPortGuide, "", ""},
           Case{WebLink::FindMyIpAddress, "Your current IP address is 192.0.2.4", "Current IP Address"},
           Case{WebLink::InternetHelp, "Unable To Find IP Address!", "Unable To Find IP Address!"},
       }) {
    ScriptedPrompt prompt;
    // The address is passed for each link, but just the address lookup puts it in its message; the
    // two links with an empty text must fail silently.
    ReportWebLinkFailure(WebLinkFor(c.link), "192.0.2.4", prompt);
    if (c.text.empty()) {
      EXPECT_TRUE(prompt.History().empty()) << c.title;
    } else {
      ASSERT_EQ(prompt.History().size(), 1u) << c.text;
      EXPECT_EQ(prompt.History()[0].text, c.text);
      EXPECT_EQ(prompt.History()[0].title, c.title);
    }
  }
  // Each entry must stand at the index of its enum value, so a link added to one and not the
  // other, or in another order, fails here.
  for (std::size_t i = 0; i < WebLinkTable().size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(WebLinkTable()[i].link), i) << "the table follows the enum";
  }
}

}  // namespace
}  // namespace fb
