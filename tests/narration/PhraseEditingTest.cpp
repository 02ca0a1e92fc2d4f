/*
 * Checks the helpers behind editing a phrase table: repairing old wordings, searching, laying out
 * list entries, trimming texts for storage and judging file names. They are called directly with
 * literal inputs, and only the search test writes to a table, its own local one.
 */
#include <gtest/gtest.h>

#include "narration/PhraseEditing.h"

namespace fb {
namespace {

TEST(PhraseEditing, OldWordingsAreRepairedOnlyWhereTheyStand) {
  struct Case {
    int id;
    int variant;
    std::string_view shown;
    std::optional<std::string_view> repaired;
  };
  // Blanks around the shown text are ignored but case counts: "HOLY COW" is repaired, "holy cow"
  // is not. The variant can matter too, as phrase 4 has its wording replaced at variant 4 and left
  // alone at 5.
  const Case cases[] = {
      {116, 3, "but he shanked it badly", "but wide left"},
      {116, 20, "  but he stubbed his toe", "but wide left"},
      {115, 3, "but he shanked it", std::nullopt},
      {103, 1, "HOLY COW", "towering kick"},
      {103, 1, "holy cow", std::nullopt},
      {4, 4, " he ran into the official ", "he slipped and fell"},
      {4, 5, "he ran into the official", std::nullopt},
      {4, 2, "he ran into the official again", std::nullopt},
      {69, 7, "with a lightening quick drop", "with a short drop"},
      {35, 9, "slowing coming to the line now", "slowly coming to the line"},
      {1, 1, "dragged down by", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RepairedPhraseWording(c.id, c.variant, c.shown), c.repaired) << c.id << " " << c.shown;
}

TEST(PhraseEditing, SearchLooksAtTheFirstTenVariantsWithoutRegardToCase) {
  PhraseTable table;
  EXPECT_EQ(SearchPhrases(table, "  ").size(), 2000U);

  table.Variant(7, 2) = "a Qwixt from the edge";
  table.Variant(7, 4) = "qwixt, QWIXT";
  table.Variant(150, 12) = "qwixt only here";
  const auto found = SearchPhrases(table, " qWiXt ");
  // A variant holding the word twice is listed once, and variant 12 lies past the ten searched.
  // Each entry is the id right-aligned in three places, a blank, then the text padded to 30.
  EXPECT_EQ(found,
            (std::vector<std::string>{"  7 a Qwixt from the edge         ", "  7 qwixt, QWIXT                  "}));
  EXPECT_TRUE(SearchPhrases(table, std::string(31, 'x')).empty());
}

TEST(PhraseEditing, ListAndStoredTexts) {
  const PhraseTable table;
  const std::string entry = PhraseListEntry(table, 116);
  EXPECT_EQ(entry.size(), 4U + 30U);
  EXPECT_EQ(entry.substr(0, 4 + table.BuiltInPhrases[116].size()), "116 " + table.BuiltInPhrases[116]);
  // Storing cuts 35 characters to 30; trailing blanks go, leading ones stay.
  EXPECT_EQ(StoredPhraseVariant("12345678901234567890123456789012345"), "123456789012345678901234567890");
  EXPECT_EQ(StoredPhraseVariant("  runs wide   "), "  runs wide");
  // The extension counts in any case and anywhere in the name, but its dot is required.
  for (const auto* name : {"Mine.FBp", "OLD.fbp.bak", "DEvid.FBP"}) EXPECT_TRUE(IsPhraseFileName(name)) << name;
  for (const auto* name : {"DEvid.UDi", "FBpbp", "Mine.FB"}) EXPECT_FALSE(IsPhraseFileName(name)) << name;
}

TEST(PhraseEditing, SaveAsTakesOnlyABareNameThatFitsTheSetUp) {
  EXPECT_EQ(std::get<std::string>(PhraseFileNameFor(" Mine ")), "Mine.FBp");
  // 36 characters is the longest accepted name, 40 with the extension; the last refused name has
  // 37.
  EXPECT_EQ(std::get<std::string>(PhraseFileNameFor("abcdefghijklmnopqrstuvwxyz0123456789")),
            "abcdefghijklmnopqrstuvwxyz0123456789.FBp");
  const std::vector<std::string> refused{
      "..\\x", "../x", "a/b", "C:mine", "..", "", "   ", "tab\there", "abcdefghijklmnopqrstuvwxyz0123456789X"};
  for (const auto& name : refused)
    EXPECT_TRUE(std::holds_alternative<PhraseFileNameRefusal>(PhraseFileNameFor(name))) << name;
}

}  // namespace
}  // namespace fb
