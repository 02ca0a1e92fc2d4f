/*
 * Checks that LoadDefaultPhrases overwrites a whole phrase table, giving ids 1 to kPhraseIds the
 * same text as BuiltInPhrase and leaving element 0 empty.
 */
#include <gtest/gtest.h>

#include "store/BuiltInPhrases.h"

namespace fb {
namespace {

TEST(BuiltInPhrases, LoadDefaultPhrasesFillsEveryId) {
  BuiltInPhraseTexts phrases;
  *phrases.begin() = "stale";  // element 0, which is no phrase
  // Old texts are planted first, so a load that fills only empty elements would fail.
  phrases[17] = "stale";
  LoadDefaultPhrases(phrases);
  EXPECT_EQ(*phrases.begin(), "");
  for (int id = 1; id <= kPhraseIds; ++id) {
    const auto& text = phrases[id];
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_LE(text.size(), 30u) << id;
    EXPECT_EQ(text, BuiltInPhrase(id)) << id;
  }
  struct Case {
    int id;
    const char* text;
  };
  // Compared letter for letter, capitals and spelling included.
  for (const auto& c : {Case{1, "tackled by"}, Case{2, "nailed by"}, Case{3, "finally tackled by"},
                        Case{17, "breaks the tackle"}, Case{45, "he tripped on the center!"},
                        Case{145, "it's really windy on the field"}, Case{155, "this Is brutal!"}, Case{162, "no gain"},
                        Case{165, "trap"}, Case{196, "shoulder seperation"}, Case{200, "torn ACL"}}) {
    EXPECT_EQ(phrases[c.id], c.text) << c.id;
  }
  // Ids run from 1 to 200, so these are the nearest values outside on either side.
  EXPECT_THROW(BuiltInPhrase(0), std::out_of_range);
  EXPECT_THROW(BuiltInPhrase(201), std::out_of_range);
}

}  // namespace
}  // namespace fb
