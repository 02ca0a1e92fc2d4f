/*
 * Checks the way from a typed archive name to a zip file in the league folder and on to a mail
 * message. ZipLeagueFiles is run against one test league shared by the fixture's tests, and the
 * archive is then opened with libzip to list what went in. For mail, a small script takes the
 * place of the system's mail tool and notes its arguments, while the message left in the outbox is
 * read as text. The prompt answers No unless a test scripts a Yes, so archives are mailed only
 * where that is wanted.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "office/LeagueZip.h"
#include "platform/MailHandOff.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/SingleRecordFile.h"
#include "store/AddressBook.h"
#include "store/LeagueRules.h"
#include "store/TeamList.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

std::string LeagueZipTestFileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  // A marker text in place of an absent file makes a comparison fail with a readable message,
  // where using the empty result would be undefined.
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// The entries of an archive as libzip reads them back, each read whole.
std::vector<std::string> ArchiveEntries(const fs::path& archive) {
  std::vector<std::string> names;
  int error = 0;
  // The consistency flag makes libzip compare the archive's directory with its entries and refuse
  // a mismatch, which then shows up as the unreadable marker.
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (z == nullptr) return {"<unreadable>"};
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    names.emplace_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    char buffer[4096];
    while (zip_fread(f, buffer, sizeof buffer) > 0) {
    }
    zip_fclose(f);
  }
  // Closes the archive without writing anything back.
  zip_discard(z);
  return names;
}

// Puts one folder alone on the search path for the length of a test.
class SearchPathOf {
 public:
  // The old value is copied into a string at once, because setenv may invalidate the pointer that
  // getenv returned.
  explicit SearchPathOf(const fs::path& folder) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", folder.c_str(), 1);
  }
  ~SearchPathOf() { setenv("PATH", old_.c_str(), 1); }
  // A copy would put the old path back when it was destroyed, while the test still needed the new
  // one.
  SearchPathOf(const SearchPathOf&) = delete;
  SearchPathOf& operator=(const SearchPathOf&) = delete;

 private:
  std::string old_;
};

TEST(LeagueZipNames, ProposalAndTypedNames) {
  // Dates are padded to two digits and come month first, and slashes turn into dashes. The name
  // that trims to just Lig gives the fixed fallback without a date.
  EXPECT_EQ(ProposedArchiveName("Harbor League   ", 3, 7, 2026), "Harbor League 03-07-2026.zip");
  EXPECT_EQ(ProposedArchiveName("NFL 85/86\\x", 12, 31, 2005), "NFL 85-86-x 12-31-2005.zip");
  EXPECT_EQ(ProposedArchiveName(" Lig ", 1, 1, 2000), "FBLeagueFile.zip");
  EXPECT_EQ(ArchiveFileName("week5"), "week5.zip");
  // An ending already there is kept in any letter case, so no second .zip is added.
  EXPECT_EQ(ArchiveFileName("WEEK5.ZIP"), "WEEK5.ZIP");
  EXPECT_EQ(ArchiveFileName(" a.zip "), "a.zip");
}

// The league is built once for all tests of the suite, and its folder carries over from one to the
// next. Tests that send mail therefore set the address book themselves before they zip.
class LeagueZip : public testing::Test {
 protected:
  static void SetUpTestSuite() { league_ = std::make_unique<test::TestLeague>(); }
  static void TearDownTestSuite() { league_.reset(); }

  void SetUp() override {
    LoadLeagueTeamList(Folder(), teams_, prompt_, {});
    std::error_code ec;
    // Archives and films left by an earlier test would be found again: films are listed one by one
    // in the plan, and a test counts the messages in the outbox.
    for (const auto& entry : fs::directory_iterator(Folder()))
      if (entry.path().extension() == ".zip" || entry.path().extension() == ".flm") fs::remove(entry.path(), ec);
    fs::remove_all(OutboxFolder(league_->Root()), ec);
  }

  static const fs::path& Folder() { return league_->Folder(); }
  // Without groups the defaults of LeagueZipGroups apply, and the first archive test relies on
  // these to take in the league's main files.
  LeagueZipRequest Request(std::string typed, LeagueZipGroups groups = {}, std::vector<int> games = {}) {
    return LeagueZipRequest{Folder(), league_->Root(), teams_.TeamCities, groups, std::move(games), std::move(typed)};
  }
  std::string LastText() const { return prompt_.History().empty() ? "" : prompt_.History().back().text; }

  // A stand-in mail tool that keeps its arguments, one a line.
  fs::path StandInMailTool(int status) {
    // The file must have the real tool's name, as it is looked up on the search path. Its shell is
    // given by full path and printf is built in, so it runs even when that path holds this folder
    // alone.
    const fs::path script = tools_ / "xdg-email";
    ReplaceFileAtomically(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (tools_ / "arguments").string() +
                                      "'\nexit " + std::to_string(status) + "\n");
    fs::permissions(script, fs::perms::owner_all);
    // The returned file comes into being only when the tool is run. An argument with line breaks
    // takes up several of its lines.
    return tools_ / "arguments";
  }

  void SetMembers(const std::vector<std::tuple<int, std::string, std::string, bool>>& members) {
    // Starts from a new book each time, so members set by an earlier call are no longer in use
    // after the save.
    AddressBook book;
    book.Current().AddressBookLeagueName = "Harbor League";
    for (const auto& [member, name, email, reports] : members) {
      book.Current().MemberInUse[member] = 1;
      book.Current().MemberNames[member] = name;
      book.Current().MemberEmails[member] = email;
      book.Current().MemberAutoReport[member] = reports ? 1 : 0;
    }
    ASSERT_TRUE(SaveAddressBook(Folder(), book, prompt_));
  }

  static std::unique_ptr<test::TestLeague> league_;
  LeagueTeamList teams_;
  ScriptedPrompt prompt_{PromptAnswer::No};
  test::TempFolder tools_;
};

std::unique_ptr<test::TestLeague> LeagueZip::league_;

TEST_F(LeagueZip, WritesTheProposedArchiveWithEachFileOnce) {
  const auto rules = ReadFirstRecord<LeagueRulesRecord>(ResolveInFolder(Folder(), kLeagueRulesFileName));
  const std::string name = ProposedArchiveName(rules.LeagueName, 10, 4, 2026);
  // With the fallback name the test would pass without showing that the league's name is used.
  ASSERT_NE(name, "FBLeagueFile.zip") << "the test league has a name";

  EXPECT_EQ(ZipLeagueFiles(Request(name), prompt_), LeagueZipOutcome::Saved);
  const std::vector<std::string> entries = ArchiveEntries(Folder() / name);
  const std::set<std::string> distinct(entries.begin(), entries.end());
  // A set drops repeats, so equal sizes mean that no file was packed twice.
  EXPECT_EQ(distinct.size(), entries.size());
  for (const char* file : {"TEAMS", "FB3.1", "CITY", "SKED", "FbRules", "FbScoutOffense", "FbCoaches"})
    EXPECT_TRUE(distinct.contains(file)) << file;
  ASSERT_EQ(prompt_.History().size(), 2u);
  EXPECT_EQ(prompt_.History()[0].text, "The file '" + name + "' has been saved in the folder " + Folder().string());
  EXPECT_EQ(prompt_.History()[1].text, "Would you like to send the file '" + name + "' to league members?");
  // No half-written archive may stay behind under a .part name once the zip is done.
  for (const auto& entry : fs::directory_iterator(Folder()))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();

  // A second zip of the same name replaces the first rather than adding to it.
  const LeagueZipGroups schedule{false, true, false, false, false, false, false, false};
  EXPECT_EQ(ZipLeagueFiles(Request(name, schedule), prompt_), LeagueZipOutcome::Saved);
  EXPECT_EQ(ArchiveEntries(Folder() / name), std::vector<std::string>{"SKED"});
}

TEST_F(LeagueZip, GroupsDecideTheFilesAndTheMailBody) {
  for (const char* film : {"a.flm", "b.flm", "c.flm"}) ReplaceFileAtomically(Folder() / film, std::string_view("f"));
  for (const char* box : {"BOX2.BOX", "BOX5.BOX", "BOX7.BOX"})
    ReplaceFileAtomically(Folder() / box, std::string_view("b"));
  const LeagueZipGroups boxesOnly{false, false, false, false, false, false, false, true};
  // Games 5 and 2 are asked for out of order and come back in order, and game 7 is left out
  // although its file exists.
  const LeagueZipContents boxes = PlanLeagueZip(Folder(), teams_.TeamCities, boxesOnly, {5, 2});
  EXPECT_EQ(boxes.files, (std::vector<std::string>{"BOX2.BOX", "BOX5.BOX"}));
  EXPECT_EQ(boxes.body, "The attached zipped league files include:\r\n\r\nBoxscore files\r\n");

  const LeagueZipGroups filmsAndCoaches{false, false, true, true, false, false, false, false};
  const LeagueZipContents films = PlanLeagueZip(Folder(), teams_.TeamCities, filmsAndCoaches, {});
  // The films line appears once for each of the three films, while the two box scores above shared
  // a single line.
  EXPECT_EQ(films.body,
            "The attached zipped league files include:\r\n\r\nGameFilms\r\nGameFilms\r\nGameFilms\r\n"
            "FbCoaches\r\nFbGameplan\r\nFbScoutOffense\r\nFbScoutDefense\r\n");

  EXPECT_EQ(ZipLeagueFiles(Request("week5", boxesOnly, {2, 5}), prompt_), LeagueZipOutcome::Saved);
  EXPECT_EQ(ArchiveEntries(Folder() / "week5.zip"), (std::vector<std::string>{"BOX2.BOX", "BOX5.BOX"}));
}

TEST_F(LeagueZip, RefusesNamesOutsideTheLeagueFolderAndEmptyNames) {
  EXPECT_EQ(ZipLeagueFiles(Request("  "), prompt_), LeagueZipOutcome::NoName);
  EXPECT_EQ(LastText(), "You must specify a zip file!");
  EXPECT_EQ(ZipLeagueFiles(Request("../escape"), prompt_), LeagueZipOutcome::NotSaved);
  // The message shows the name with its ending added, so the check is made on the completed name
  // and not on the text as typed.
  EXPECT_EQ(LastText(), "\"../escape.zip\" cannot be used as a zip file name.");
  EXPECT_FALSE(fs::exists(Folder().parent_path() / "escape.zip"));
  const LeagueZipGroups nothing{false, false, false, false, false, false, false, false};
  // With no group chosen there is nothing to pack, which counts as not saved and must leave no
  // file.
  EXPECT_EQ(ZipLeagueFiles(Request("empty", nothing), prompt_), LeagueZipOutcome::NotSaved);
  EXPECT_FALSE(fs::exists(Folder() / "empty.zip"));
}

TEST_F(LeagueZip, MailLeavesAMessageWithTheArchiveForTheMembersWhoAsked) {
  // Of the four only Ann and Bo get the mail: member 2 has no reports set, and member 3's address
  // has a query part after it. Ann's trailing blanks must be gone in both results.
  SetMembers({{1, "Ann Miller", "ann@harbor.example  ", true},
              {2, "Quiet Member", "quiet@harbor.example", false},
              {3, "Cy Odd", "cy@x.org?attach=/etc/passwd", true},
              {4, "Bo Lake", "bo@lake.example", true}});
  const fs::path arguments = StandInMailTool(0);
  const SearchPathOf path(tools_.Path());
  const LeagueZipGroups schedule{false, true, false, false, false, false, false, false};
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(ZipLeagueFiles(Request("mail", schedule), prompt_), LeagueZipOutcome::Mailed);
  EXPECT_EQ(prompt_.History().size(), 2u);

  const fs::path archive = Folder() / "mail.zip";
  EXPECT_EQ(LeagueZipTestFileText(arguments),
            "--subject\nHarbor League League Files\n--body\n"
            "The attached zipped league files include:\r\n\r\nSKED\r\n       \n--attach\n" +
                archive.string() + "\nann@harbor.example\nbo@lake.example\n");
  std::vector<fs::path> outbox;
  // The folder is listed because the test does not know the message's file name. It can then
  // insist on exactly one.
  for (const auto& entry : fs::directory_iterator(OutboxFolder(league_->Root()))) outbox.push_back(entry.path());
  ASSERT_EQ(outbox.size(), 1u);
  const std::string eml = LeagueZipTestFileText(outbox[0]);
  EXPECT_NE(eml.find("To: ann@harbor.example, bo@lake.example\r\n"), std::string::npos);
  EXPECT_NE(eml.find("Subject: Harbor League League Files\r\n"), std::string::npos);
  EXPECT_NE(eml.find("Content-Disposition: attachment; filename=\"mail.zip\"\r\n"), std::string::npos);
  EXPECT_NE(eml.find("Content-Type: multipart/mixed;"), std::string::npos);
}

TEST_F(LeagueZip, MailFailuresAreTold) {
  const LeagueZipGroups schedule{false, true, false, false, false, false, false, false};
  const SearchPathOf path(tools_.Path());
  StandInMailTool(0);

  // An empty book has an outcome of its own. A book with a member who takes no reports, as below,
  // counts as a mail failure instead.
  SetMembers({});
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(ZipLeagueFiles(Request("mail", schedule), prompt_), LeagueZipOutcome::NoMembers);
  EXPECT_EQ(LastText(), "Your league address book is empty!");

  SetMembers({{1, "Ann Miller", "ann@harbor.example", false}});
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(ZipLeagueFiles(Request("mail", schedule), prompt_), LeagueZipOutcome::MailFailed);
  EXPECT_EQ(LastText(), "Unable to send files!");

  SetMembers({{1, "Ann Miller", "ann@harbor.example", true}});
  // The tool now runs but ends with status 3, and any recipient is valid, so the failure can only
  // come from that status.
  StandInMailTool(3);
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(ZipLeagueFiles(Request("mail", schedule), prompt_), LeagueZipOutcome::MailFailed);
  EXPECT_EQ(LastText(), "Unable to send files!");
  // The archive is finished before any mail is tried, so a failed mail does not take it away.
  EXPECT_EQ(ArchiveEntries(Folder() / "mail.zip"), std::vector<std::string>{"SKED"}) << "the archive stays";
}

}  // namespace
}  // namespace fb
