/*
 * Checks the CSV writer and reader against each other and against fixed texts: which fields are
 * quoted, how line ends and blanks are read, and which line a record or an error is reported on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Csv.h"

namespace fb {
namespace {

TEST(CsvField, QuotesOnlyFieldsThatNeedItAndLeavesOtherBytesAlone) {
  struct Case {
    std::string text;
    std::string written;
  };
  // Blanks, a tab and bytes above 127 need no quotes; a comma, a quote, CR or LF does, and an
  // inner quote is doubled.
  const std::vector<Case> cases = {
      {"Smith", "Smith"},
      {" 25 ", " 25 "},
      {"", ""},
      {"Smith,John", "\"Smith,John\""},
      {"6'2\" tall", "\"6'2\"\" tall\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"cr\ronly", "\"cr\ronly\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"Mu\xF1oz\t", "Mu\xF1oz\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.written) << c.text;
  const std::vector<std::string> line = {"a", "b,c", ""};
  EXPECT_EQ(CsvLine(line), "a,\"b,c\",\r\n");
  const std::vector<std::string> lone = {""};
  EXPECT_EQ(CsvLine(lone), "\"\"\r\n") << "a bare empty line would read as no record";
  EXPECT_EQ(ReadCsv(CsvLine(lone)).records.at(0).fields, lone);
}

TEST(ReadCsv, ReadsBackWhatTheWriterWrote) {
  const std::vector<std::string> first = {"Smith,John", "say \"hi\"", "two\r\nlines", " 25 ", "", "\xE9t\xE9"};
  const std::vector<std::string> second = {"x", "lf\nonly"};
  const CsvText read = ReadCsv(CsvLine(first) + CsvLine(second));
  ASSERT_FALSE(read.error);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].fields, first);
  EXPECT_EQ(read.records[1].fields, second);
  EXPECT_EQ(read.records[0].line, 1);
  EXPECT_EQ(read.records[1].line, 3) << "the quoted line end is a line of the file";
}

TEST(ReadCsv, CountsEveryKindOfLineEndAndSkipsEmptyLines) {
  // CRLF, LF and a lone CR each end one line: records on 1 and 3, empty lines at 2, 4 and 5, then
  // records on 6 and 7.
  const CsvText read = ReadCsv("1,a\r\n\r\n2 , b \n\n\r3, \"c\" ,d\r4,\"e\"");
  ASSERT_FALSE(read.error);
  ASSERT_EQ(read.records.size(), 4u);
  const std::vector<int> lines = {1, 3, 6, 7};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(read.records[i].line, lines[i]) << i;
  EXPECT_EQ(read.records[1].fields, (std::vector<std::string>{"2 ", " b "})) << "unquoted blanks stay";
  EXPECT_EQ(read.records[2].fields, (std::vector<std::string>{"3", "c", "d"})) << "blanks around quotes go";
  EXPECT_EQ(read.records[3].fields, (std::vector<std::string>{"4", "e"}));
  EXPECT_TRUE(ReadCsv("").records.empty());
  EXPECT_EQ(ReadCsv("a,").records[0].fields, (std::vector<std::string>{"a", ""}));
}

TEST(ReadCsv, RefusesMalformedTextNamingTheLine) {
  struct Case {
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"1,a\r\n2,\"open\r\n3,b\r\n", 2},  // never closed: the line it opened on
      {"1,a\n2,b\"c\n", 2},               // a quote inside an unquoted item
      {"1,a\n\n3,\"b\"c\n", 3},           // text after the closing quote
      {"\"", 1},
  };
  for (const Case& c : cases) {
    const CsvText read = ReadCsv(c.text);
    // An assertion that stops the test, because the error is dereferenced next.
    ASSERT_TRUE(read.error) << c.text;
    EXPECT_EQ(read.error->line, c.line) << c.text;
    EXPECT_FALSE(read.error->reason.empty());
    // Good records ahead of the error are dropped, as with the `1,a` line here.
    EXPECT_TRUE(read.records.empty());
  }
}

}  // namespace
}  // namespace fb
