#include <gtest/gtest.h>

#include <filesystem>

#include "platform/RecordFile.h"
#include "store/NarratorTranslations.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using Table = NarratorTranslations;

std::string NarratorTranslationsTestFileText(const std::filesystem::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(NarratorTranslations, ReadsTheFileAsPairsOfValues) {
  struct Case {
    std::string_view text;
    Table table;
  };
  const Case cases[] = {
      {"Bayou,By-you\r\nMesa,Maysa\r\n", {{"Bayou", "By-you"}, {"Mesa", "Maysa"}}},
      // The last line needs no line end, and a line feed alone ends a line.
      {"Bayou,By-you\nMesa,Maysa", {{"Bayou", "By-you"}, {"Mesa", "Maysa"}}},
      // A line without its comma pairs with the next line's first value;
      // an unquoted comma shifts every later pair.
      {"Bayou\r\nBy-you,Mesa\r\n", {{"Bayou", "By-you"}, {"Mesa", ""}}},
      {"Tolvane,Tol,vane\r\nMesa,Maysa\r\n", {{"Tolvane", "Tol"}, {"vane", "Mesa"}, {"Maysa", ""}}},
      // Leading blanks go, trailing ones stay; quotes are taken off.
      {"  Bayou,  \"By, you\"\r\n\"Ed \"\"Too Tall\"\"\",Ed \r\n", {{"Bayou", "By, you"}, {"Ed \"Too Tall\"", "Ed "}}},
      // Blank lines hold no value; an empty value after a comma is one.
      {"\r\n\r\nXiu,Shoo\r\n\r\nAbe,\r\n", {{"Xiu", "Shoo"}, {"Abe", ""}}},
      {"", {}},
      {" \r\n \r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNarratorTranslations(c.text), c.table) << c.text;
}

TEST(NarratorTranslations, WhatIsWrittenReadsBackAsItWas) {
  const Table table{
      {"Bayou", "By-you"}, {"Tolvane", "Tol, vane"}, {"Ed \"Too Tall\"", " Ed"}, {"Abe", ""}, {"Xiu", "Shoo "}};
  const std::string text = WriteNarratorTranslations(table);
  EXPECT_TRUE(text.starts_with("Bayou,By-you\r\nTolvane,\"Tol, vane\"\r\n")) << text;
  EXPECT_EQ(ReadNarratorTranslations(text), table);
}

TEST(NarratorTranslations, AMissingFileIsAnEmptyTableAndStaysMissing) {
  const test::TempFolder sounds;
  EXPECT_TRUE(LoadNarratorTranslations(sounds.Path()).empty());
  EXPECT_FALSE(std::filesystem::exists(sounds / std::string(kNarratorTranslationFileName)));
}

TEST(NarratorTranslations, SaveWritesTheFileAndTakesTheTableBackFromIt) {
  const test::TempFolder sounds;
  ScriptedPrompt prompt;
  Table table{{"Xiu", "Shoo"}, {"Bayou", "By-you"}};
  ASSERT_TRUE(SaveNarratorTranslations(sounds.Path(), table, prompt));
  EXPECT_EQ(NarratorTranslationsTestFileText(sounds / std::string(kNarratorTranslationFileName)),
            "Xiu,Shoo\r\nBayou,By-you\r\n");
  EXPECT_EQ(LoadNarratorTranslations(sounds.Path()), table);
  EXPECT_TRUE(prompt.History().empty());
}

TEST(NarratorTranslations, AFailedSaveIsReportedAndChangesNothing) {
  const test::TempFolder root;
  // A file where the sounds folder should be: nothing can be written there.
  const auto sounds = root / "Sounds";
  ReplaceFileAtomically(sounds, std::string_view("not a folder"));
  ScriptedPrompt prompt;
  Table table{{"Bayou", "By-you"}};
  EXPECT_FALSE(SaveNarratorTranslations(sounds, table, prompt));
  EXPECT_EQ(table, (Table{{"Bayou", "By-you"}}));
  ASSERT_EQ(prompt.History().size(), 1U);
  EXPECT_EQ(prompt.History()[0].title, "Narrator Translation Editor");
  EXPECT_EQ(NarratorTranslationsTestFileText(sounds), "not a folder");
}

}  // namespace
}  // namespace fb
