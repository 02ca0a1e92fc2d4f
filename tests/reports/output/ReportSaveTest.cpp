/*
 * Checks how a user saves a copy of a report as text or HTML: completing the chosen path, deciding
 * whether to ask first, and then replacing or extending the file. SaveReportCopy is compared with
 * what ReportTextCopy and HtmlStatReport build from the same lines, header and footer. A failed
 * save returns false and leaves one prompt that names the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OutputGolden.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/output/HtmlStatReport.h"
#include "reports/output/ReportSave.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Two dotted kind lines, characters that HTML has to escape, and an empty last line. The text copy
// drops the dotted lines and keeps the empty one.
const std::vector<std::string> kReportSaveLines{".STANDINGS", "League Standings", "  A<b>&\"C   1  0  0", ".ROSTER",
                                                ""};

// Gives "<missing>" for an unreadable file, which no saved copy can equal.
std::string ReportSaveFileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(ReportSave, TheChosenPathKeepsItsSpellingAndGetsAMissingExtension) {
  struct Case {
    const char* chosen;
    std::string_view extension;
    const char* saved;
  };
  // The extension is compared without regard to case and left as typed. A different one is not
  // replaced but added to, so week1.htm saved as text becomes week1.htm.txt.
  for (const Case& c :
       {Case{"/x/week1", kTextCopyExtension, "/x/week1.txt"}, Case{"/x/Week1.TXT", kTextCopyExtension, "/x/Week1.TXT"},
        Case{"/x/week1.Txt", kTextCopyExtension, "/x/week1.Txt"},
        Case{"/x/week1.htm", kTextCopyExtension, "/x/week1.htm.txt"},
        Case{"/x/Mixed Case", kHtmlCopyExtension, "/x/Mixed Case.htm"},
        Case{"/x/Report.HTM", kHtmlCopyExtension, "/x/Report.HTM"}})
    EXPECT_EQ(CopyPathWithExtension(c.chosen, c.extension), fs::path(c.saved)) << c.chosen;
}

TEST(ReportSave, OnlyAFileThatHoldsSomethingAsksFirst) {
  test::TempFolder folder;
  // With nothing to lose there is nothing to ask: a missing file and an empty one count alike,
  // while a single byte is enough to need a choice.
  EXPECT_FALSE(CopyNeedsChoice(folder / "missing.txt"));
  ReplaceFileAtomically(folder / "empty.txt", std::string_view{});
  EXPECT_FALSE(CopyNeedsChoice(folder / "empty.txt"));
  ReplaceFileAtomically(folder / "short.txt", std::string_view("x"));
  EXPECT_TRUE(CopyNeedsChoice(folder / "short.txt"));
}

TEST(ReportSave, TextCopyReplacedAndExtended) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  const fs::path file = folder / "week1.txt";
  const ReportCopy copy{kReportSaveLines, "Week 3", "League Office"};
  const std::string text = ReportTextCopy(kReportSaveLines, "Week 3", "League Office");
  // Pins the text to a stored sample, since the comparisons below would pass even if the builder
  // and the save changed together.
  test::ExpectMatchesOutputGolden("Report.txt", text);

  // Replace has to remove this content completely; the exact comparison would show any rest of it.
  ReplaceFileAtomically(file, std::string_view("an older and longer report\r\n"));
  ASSERT_TRUE(SaveReportCopy(copy, CopyFormat::Text, CopyWrite::Replace, file, prompt));
  EXPECT_EQ(ReportSaveFileText(file), text);
  ASSERT_TRUE(SaveReportCopy(copy, CopyFormat::Text, CopyWrite::Append, file, prompt));
  // Append sets two line ends between the copies and repeats the header and footer with the second
  // one.
  EXPECT_EQ(ReportSaveFileText(file), text + "\r\n\r\n" + text);

  EXPECT_EQ(ReportTextCopy(kReportSaveLines, "", ""), "League Standings\r\n  A<b>&\"C   1  0  0\r\n\r\n");
  EXPECT_TRUE(prompt.History().empty());
}

TEST(ReportSave, HtmlCopyReplacedAndExtended) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  const fs::path file = folder / "week1.htm";
  const ReportCopy copy{kReportSaveLines, "", "League Office"};
  const std::string page = HtmlStatReport(kReportSaveLines, "", "League Office");
  ASSERT_TRUE(SaveReportCopy(copy, CopyFormat::Html, CopyWrite::Replace, file, prompt));
  EXPECT_EQ(ReportSaveFileText(file), page);
  EXPECT_NE(page.find("A&lt;b&gt;&amp;&quot;C"), std::string::npos);
  // An extended HTML file is two whole pages one after the other, joined like the text copies; the
  // pages are not merged.
  ASSERT_TRUE(SaveReportCopy(copy, CopyFormat::Html, CopyWrite::Append, file, prompt));
  EXPECT_EQ(ReportSaveFileText(file), page + "\r\n\r\n" + page);
}

TEST(ReportSave, AFailedSaveIsToldWithTheFileName) {
  test::TempFolder folder;
  ScriptedPrompt prompt;
  const fs::path file = folder / "gone" / "week1.txt";
  for (const CopyWrite write : {CopyWrite::Replace, CopyWrite::Append}) {
    // Clears the message of the first pass, so that each kind of write has to give exactly one.
    prompt.ClearHistory();
    EXPECT_FALSE(SaveReportCopy({kReportSaveLines, "", ""}, CopyFormat::Text, write, file, prompt));
    ASSERT_EQ(prompt.History().size(), 1u);
    EXPECT_NE(prompt.History()[0].text.find(file.string()), std::string::npos);
  }
  // Appending may create a file but not the folder it should lie in.
  EXPECT_FALSE(fs::exists(folder / "gone"));
}

}  // namespace
}  // namespace fb
