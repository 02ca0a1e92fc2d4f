#pragma once
// The built-in text of every phrase id of the narration. It is variant 1 of
// each id in every phrase table and stands in for any variant that a phrase
// file leaves short or blank.

#include <array>
#include <string>
#include <string_view>

#include "platform/OneBased.h"

namespace fb {

constexpr int kPhraseIds = 200;
constexpr int kPhraseTextWidth = 30;  // characters a phrase keeps on disk

// By phrase id 1..200.
using BuiltInPhraseTexts = OneBased<std::string, kPhraseIds>;

// Fills `builtInPhrases` 1..200. Cannot fail.
void LoadDefaultPhrases(BuiltInPhraseTexts& builtInPhrases);

// The built-in text of phrase `id` (1..200).
std::string_view BuiltInPhrase(int id);

}  // namespace fb
