/*
 * Checks how a finished report is mailed to the members of a league's address book. Address tests
 * and a MIME message test need no disk; the fixture tests run MailReportToMembers against a real
 * league folder. The address book reaches that call through the league folder alone, so a test
 * that changes book_ has to call Save before mailing. A shell script named xdg-email plays the
 * mail tool, found because PATH is narrowed to a test folder. Results are then read from three
 * places: the arguments the script kept, the .eml files in the outbox, and the prompts that were
 * shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/MailHandOff.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/output/ReportMail.h"
#include "store/AddressBook.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// An unreadable file turns into the text "<missing>", so a comparison fails with a readable
// message instead of dereferencing an empty result.
std::string FileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// Puts one folder alone on the search path for the length of a test.
class SearchPathOf {
 public:
  explicit SearchPathOf(const fs::path& folder) {
    // The value is copied into old_ before setenv runs, since the pointer from getenv may no
    // longer be valid once the variable changes.
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", folder.c_str(), 1);
  }
  ~SearchPathOf() { setenv("PATH", old_.c_str(), 1); }
  // A copy would put the old PATH back a second time, perhaps while another folder should still be
  // in force.
  SearchPathOf(const SearchPathOf&) = delete;
  SearchPathOf& operator=(const SearchPathOf&) = delete;

 private:
  std::string old_;
};

TEST(ReportMailAddress, OnlyPlainSingleAddressesAreUsable) {
  for (const char* good : {"a@b.org", "first.last+reports@mail.example.com", "x@y"})
    EXPECT_TRUE(IsPlainMailAddress(good)) << good;
  // 254 characters with the @ at index 249 leave four characters after it. One more "a" in front
  // makes 255, so the two strings sit on either side of the length limit.
  std::string longest(254, 'a');
  longest[249] = '@';
  const std::string tooLong = 'a' + longest;
  // Separators, a second @, line breaks that would start a new mail header, a leading dash that a
  // tool could read as an option, and a mailto query all have to be refused.
  for (const std::string& bad :
       {std::string("bad,x@y"), std::string("a b@c.org"), std::string("a@b@c.org"), std::string("@b.org"),
        std::string("a@"), std::string("a;b@c.org"), std::string("<a@b.org>"), std::string("a\t@b.org"),
        std::string("a@b.org\r\nBcc: c@d.org"), std::string("-a@b.org"), std::string("mailto:a@b.org"),
        std::string("a@b.org?attach=/etc/passwd"), std::string(""), tooLong})
    EXPECT_FALSE(IsPlainMailAddress(bad)) << bad;
  EXPECT_TRUE(IsPlainMailAddress(longest));
}

TEST(ReportMailAddress, MimeMessageCarriesHeadersAndABase64Body) {
  // The four bytes of "Hi\r\n" encode to SGkNCg==, so the body's own line end travels inside the
  // base64 text and the \r\n after it belongs to the message.
  const std::string text = MimeMessageText({{"a@b.org", "c@d.org"}, "Tolvane Report", "Hi\r\n"});
  EXPECT_EQ(text,
            "To: a@b.org, c@d.org\r\nSubject: Tolvane Report\r\nX-Unsent: 1\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\nSGkNCg==\r\n");
  // A subject with bytes outside ASCII goes out as a base64 encoded word; the plain subject above
  // stays as typed.
  EXPECT_NE(MimeMessageText({{"a@b.org"}, "Caf\xC3\xA9", ""}).find("Subject: =?UTF-8?B?Q2Fmw6k=?="), std::string::npos);
}

// Fills one slot of the four parallel member arrays. The index is used as it comes, so callers
// must pick a slot the record has.
void AddMember(AddressBookRecord& book, int member, std::string name, std::string email, bool inUse = true,
               bool wantsReports = true) {
  book.MemberInUse[member] = inUse ? 1 : 0;
  book.MemberAutoReport[member] = wantsReports ? 1 : 0;
  book.MemberNames[member] = std::move(name);
  book.MemberEmails[member] = std::move(email);
}

// Shares one league folder among the tests of the suite, while the book, prompts, presenter and
// tools folder are new for each test. What a test leaves in the league folder is therefore still
// there when the next SetUp runs.
class ReportMail : public testing::Test {
 protected:
  static void SetUpTestSuite() { league_ = std::make_unique<test::TestLeague>(); }
  static void TearDownTestSuite() { league_.reset(); }

  void SetUp() override {
    state_.folders = DataFoldersAt(league_->Root());
    state_.setup.LeagueFolder = league_->Folder();
    std::error_code ec;
    // Messages from an earlier test would upset the outbox counts, so the folder goes first. The
    // error code keeps a failed removal from throwing.
    fs::remove_all(OutboxFolder(league_->Root()), ec);
    ReplaceFileAtomically(league_->Folder() / "TEMPTLV.TXT", std::string_view(".STANDINGS\r\nStandings\r\n\r\n"));
    AddressBookRecord& book = book_.Current();
    // Each slot stands for one case. Slot 1 has trailing blanks, 4 repeats it in other letter
    // case, 3 is unusable, 5 is not in use, 6 wants no reports, and the six-character address in 7
    // is expected neither among the chosen nor among the refused.
    AddMember(book, 1, "Ann Miller", "ann@harbor.example  ");
    AddMember(book, 3, "Cy Bad", "bad,x@y");
    AddMember(book, 4, "Ann Again", "ANN@Harbor.example");
    AddMember(book, 5, "Gone Member", "gone@harbor.example", false);
    AddMember(book, 6, "Quiet Member", "quiet@harbor.example", true, false);
    AddMember(book, 7, "Short Address", "a@b.cd");
    AddMember(book, 9, "Bo", "bo@lake.example");
    Save();
  }

  // A failed ASSERT leaves just this helper, so a test body that calls it runs on after the
  // failure.
  void Save() { ASSERT_TRUE(SaveAddressBook(league_->Folder(), book_, prompt_)); }
  ReportContext Context() { return ReportContext{state_, leagueData_, reports_, prompt_, presenter_}; }

  // A stand-in mail tool that keeps its arguments, NUL-separated, and ends
  // with `status`.
  fs::path StandInMailTool(int status) {
    const fs::path script = tools_ / "xdg-email";
    // The script ends each argument with a NUL, so a body with blanks and line breaks still
    // compares as one argument. /bin/sh is named by its full path because PATH holds nothing but
    // the tools folder when the script runs.
    ReplaceFileAtomically(script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + (tools_ / "arguments").string() +
                                      "'\nexit " + std::to_string(status) + "\n");
    // Without execute permission the script could not be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    return tools_ / "arguments";
  }

  // A missing outbox sets the error code and yields an empty list. Directory order is unspecified,
  // so tests look at element 0 only after checking that there is exactly one file.
  std::vector<fs::path> Outbox() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(OutboxFolder(league_->Root()), ec)) files.push_back(entry.path());
    return files;
  }

  static std::unique_ptr<test::TestLeague> league_;
  // Stays empty unless StandInMailTool is called, which is how a test gets a machine without a
  // mail tool.
  test::TempFolder tools_;
  AddressBook book_;
  ProgramState state_;
  League leagueData_;
  ReportState reports_;
  ScriptedPrompt prompt_;
  test::RecordingReportPresenter presenter_;
};

std::unique_ptr<test::TestLeague> ReportMail::league_;

TEST_F(ReportMail, ChoosesMembersWhoAskedOnceEachAndNamesTheRefused) {
  const ReportRecipients chosen = ChooseReportRecipients(book_.Current());
  // Slots 1 and 4 collapse into one address, trimmed and in the spelling of the first.
  EXPECT_EQ(chosen.addresses, (std::vector<std::string>{"ann@harbor.example", "bo@lake.example"}));
  EXPECT_EQ(chosen.refused, (std::vector<std::string>{"Cy Bad: bad,x@y"}));
  EXPECT_TRUE(HasReportMembers(book_.Current()));

  // A member with a name of two characters is mailed beside others, but
  // alone does not count as a member who asked.
  AddressBookRecord bo;
  AddMember(bo, 9, "Bo", "bo@lake.example");
  EXPECT_FALSE(HasReportMembers(bo));
}

TEST_F(ReportMail, TheMailToolGetsSubjectBodyAndTheUsableAddresses) {
  const fs::path arguments = StandInMailTool(0);
  SearchPathOf path(tools_.Path());
  MailReportToMembers(Context());

  // The expected body is not the bare report file: a line break stands before it, and twelve
  // blanks take the place of the file's closing empty line.
  const std::string body = "\r\n.STANDINGS\r\nStandings\r\n" + std::string(12, ' ');
  // The explicit lengths keep the embedded NULs, at which a plain literal would end. The first is
  // 9+1 + 14+1 + 6+1 = 32, the second 18+1 + 15+1 = 35; changing a text means counting again.
  const std::string expected = std::string("--subject\0Tolvane Report\0--body\0", 32) + body + '\0' +
                               std::string("ann@harbor.example\0bo@lake.example\0", 35);
  EXPECT_EQ(FileText(arguments), expected);
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_NE(prompt_.History()[0].text.find("Cy Bad: bad,x@y"), std::string::npos) << prompt_.History()[0].text;
  // The message is kept in the outbox even when the mail tool reports success.
  ASSERT_EQ(Outbox().size(), 1u);
  EXPECT_EQ(Outbox()[0].extension(), ".eml");
  EXPECT_NE(FileText(Outbox()[0]).find("To: ann@harbor.example, bo@lake.example\r\n"), std::string::npos);
}

TEST_F(ReportMail, WithoutAMailToolTheMessageWaitsInTheOutbox) {
  SearchPathOf path(tools_.Path());
  MailReportToMembers(Context());
  ASSERT_EQ(Outbox().size(), 1u);
  // The second prompt is the one that must tell the user where the waiting message lies.
  ASSERT_EQ(prompt_.History().size(), 2u);
  EXPECT_NE(prompt_.History()[1].text.find(Outbox()[0].string()), std::string::npos) << prompt_.History()[1].text;
  EXPECT_NE(FileText(Outbox()[0]).find("Subject: Tolvane Report\r\n"), std::string::npos);

  // A second message never replaces the first.
  MailReportToMembers(Context());
  EXPECT_EQ(Outbox().size(), 2u);
}

TEST_F(ReportMail, FailuresAndAnEmptyBookAreTold) {
  StandInMailTool(1);
  {
    // The inner scope puts the usual PATH back before the later calls of this test.
    SearchPathOf path(tools_.Path());
    MailReportToMembers(Context());
  }
  // Has to be fatal, because back() on an empty history is undefined.
  ASSERT_FALSE(prompt_.History().empty());
  EXPECT_EQ(prompt_.History().back().text, "Unable to send report!");
  EXPECT_EQ(prompt_.History().back().title, "Unable to send report!");

  // Only refused addresses left: nothing goes out.
  prompt_.ClearHistory();
  book_ = AddressBook{};
  AddMember(book_.Current(), 2, "Cy Bad", "bad,x@y");
  Save();
  MailReportToMembers(Context());
  // The refused address is told first and the failure second, so the failure is at index 1.
  ASSERT_EQ(prompt_.History().size(), 2u);
  EXPECT_EQ(prompt_.History()[1].text, "Unable to send report!");

  prompt_.ClearHistory();
  book_ = AddressBook{};
  AddMember(book_.Current(), 9, "Bo", "bo@lake.example");
  Save();
  // The first part of the test may have left a message behind, so the count is compared with this
  // one and not with zero.
  const std::size_t before = Outbox().size();
  MailReportToMembers(Context());
  ASSERT_EQ(prompt_.History().size(), 1u);
  // Compared letter for letter, so this text and the program's message have to change together.
  EXPECT_EQ(prompt_.History()[0].text, "Address book doesn't contain memebers who would like reports!");
  EXPECT_EQ(Outbox().size(), before);
}

}  // namespace
}  // namespace fb
