#pragma once
// The rules of the phrase table editor: what its lists show, how a typed
// variant is kept, the wording repairs it makes on display, its search, and
// the names it accepts for a phrase file.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/PhraseFile.h"

namespace fb {

// Ids beyond it exist in the table (and are searched) but are not offered
// for editing.
inline constexpr int kEditablePhraseIds = 191;
// Variants past it are rare enough that the search leaves them out.
inline constexpr int kSearchedPhraseVariants = 10;
inline constexpr std::string_view kPhraseFileExtension = ".FBp";
// The set-up's field holds 40 characters, the extension among them.
inline constexpr std::size_t kPhraseFileNameWidth = 40;
inline constexpr std::size_t kLongestPhraseFileStem = kPhraseFileNameWidth - kPhraseFileExtension.size();
inline constexpr std::string_view kPhraseEditorCaption = "Play By Play Descriptions";

// The phrase list's entry for `id`: the id, a blank, its built-in text
// padded to 30 characters.
std::string PhraseListEntry(const PhraseTable& table, int id);

// What a typed variant becomes in the table: trailing blanks gone, at most
// 30 characters.
std::string StoredPhraseVariant(std::string_view typed);

// Old wordings that the editor replaces when it shows them: the new wording
// for box `variant` of phrase `id` showing `shown`, or nullopt to keep it.
std::optional<std::string_view> RepairedPhraseWording(int id, int variant, std::string_view shown);

// Every variant 1..10 of every id 1..200 that holds `search` (trimmed,
// without regard to case) in its 30 characters, as "id text": the id
// right-aligned in 3 characters, the text padded to 30. An empty search
// lists them all.
std::vector<std::string> SearchPhrases(const PhraseTable& table, std::string_view search);

// Whether the file list shows `fileName`: any name, ".FBp", then anything.
bool IsPhraseFileName(std::string_view fileName);

// The phrase file name for the Save-As name `stem` (Windows-1252), or the
// message (UTF-8) that
// refuses it: a bare name of at most 36 characters, since the file must stay
// in the program folder and its name fit the set-up.
struct PhraseFileNameRefusal {
  std::string message;
};
std::variant<std::string, PhraseFileNameRefusal> PhraseFileNameFor(std::string_view stem);

}  // namespace fb
