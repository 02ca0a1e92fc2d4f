#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutputGolden.h"
#include "reports/output/HtmlStatReport.h"

namespace fb {
namespace {

// Names as a league file may hold them: markup characters and a
// Windows-1252 letter (0xE9).
const std::vector<std::string> kLines{
    "Week 3 Results", "  A<b>&\"C 21   O'Neil \xE9lan 17", ".TEAMREPORT", "", "  <script>alert(1)</script>",
};

TEST(HtmlStatReport, PageWithHeaderFooterAndEscapedLines) {
  const std::string page = HtmlStatReport(kLines, "League <News> & \"Notes\"", "\xA9 Harbor League");
  test::ExpectMatchesOutputGolden("Report.htm", page);
  // Nothing from the data is markup: the only tags are the page's own.
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<News>"), std::string::npos);
}

TEST(HtmlStatReport, EmptyHeaderAndFooterAndAKindLineAddNothing) {
  const std::string page = HtmlStatReport({".STANDINGS", "East", "", "West"}, "", "");
  EXPECT_EQ(page,
            "<HTML>\r\n<HEAD>\r\n<META charset=\"utf-8\">\r\n<BASEFONT FACE=COURIER NEW>\r\n</HEAD>\r\n<BODY>\r\n"
            "<PRE>\r\n</B>East\r\n</B>\r\n</B>West\r\n</PRE>\r\n</BODY>\r\n</HTML>\r\n");
  EXPECT_EQ(HtmlStatReport({}, "", "").find("<B>"), std::string::npos);
}

}  // namespace
}  // namespace fb
