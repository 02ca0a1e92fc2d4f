/*
 * Keeps phrase text to one width on its way between the table and the editor, and holds a fixed
 * list of wording repairs. List rows and search hits are padded through one helper so that their
 * columns line up, while a typed variant is cut but not padded. Nothing here writes to the table
 * or to disk: each function works from its arguments and hands back text, so the caller has to
 * store or show the result.
 */
#include "narration/PhraseEditing.h"

#include <algorithm>
#include <array>

#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

struct WordingRepair {
  int id;
  // The last box the row applies to, itself included: with 4, box 4 is repaired and box 5 keeps
  // the same words.
  int lastVariant;
  // Compared with the text trimmed of blanks rather than as shown.
  bool trimmed;
  // The trimmed text must equal the old wording, not only begin with it.
  bool whole;
  std::string_view oldWording;
  // Takes the place of the whole text, so anything after a matched beginning goes too.
  std::string_view newWording;
};

// Wordings of older phrase files that read badly or no longer fit the play
// they describe. Note that the order matters where two rows share an id.
constexpr std::array<WordingRepair, 11> kWordingRepairs{{
    {103, kPhraseVariants, false, false, "HOLY", "towering kick"},
    {116, kPhraseVariants, true, false, "but he stubbed", "but wide left"},
    {126, kPhraseVariants, false, false, "snow white", "snowing very hard now"},
    {4, 4, true, true, "he ran into the official", "he slipped and fell"},
    {116, kPhraseVariants, false, false, "but he shanked it", "but wide left"},
    {1, kPhraseVariants, false, false, "pancaked by", "dragged down by"},
    {128, kPhraseVariants, false, false, "they're leaving the arena", "they're leaving the stadium"},
    {69, kPhraseVariants, false, false, "with a bullet quick drop", "with a quick drop"},
    {69, kPhraseVariants, false, false, "with a lightening quick drop", "with a short drop"},
    {47, kPhraseVariants, false, false, "got rushers everywhere", "all kinds of pressure"},
    {35, kPhraseVariants, false, false, "slowing coming to the line", "slowly coming to the line"},
}};

// Cuts before it pads, so the result has exactly the phrase width whether the text is empty or too
// long.
std::string Padded(std::string_view text) {
  std::string out(text.substr(0, std::min<std::size_t>(text.size(), kPhraseTextWidth)));
  out.resize(kPhraseTextWidth, ' ');
  return out;
}

}  // namespace

std::string PhraseListEntry(const PhraseTable& table, int id) {
  return std::to_string(id) + " " + Padded(table.BuiltInPhrases[id]);
}

std::string StoredPhraseVariant(std::string_view typed) {
  const std::string_view kept = TrimRightBlanks(typed);
  return std::string(kept.substr(0, std::min<std::size_t>(kept.size(), kPhraseTextWidth)));
}

// The returned view points into the constant repair table, not into `shown`, so it outlives the
// caller's text.
std::optional<std::string_view> RepairedPhraseWording(int id, int variant, std::string_view shown) {
  std::optional<std::string_view> repaired;
  std::string_view text = shown;
  for (const auto& repair : kWordingRepairs) {
    if (repair.id != id || variant > repair.lastVariant) continue;
    const std::string_view compared = repair.trimmed ? TrimBlanks(text) : text;
    const bool matches = repair.whole ? compared == repair.oldWording : compared.starts_with(repair.oldWording);
    if (!matches) continue;
    repaired = repair.newWording;
    // Later rows are compared with the repaired wording, so repairs can chain and the last match
    // wins.
    text = repair.newWording;
  }
  return repaired;
}

std::vector<std::string> SearchPhrases(const PhraseTable& table, std::string_view search) {
  const std::string wanted = UpperAscii(TrimBlanks(search));
  std::vector<std::string> found;
  for (int id = 1; id <= kPhraseIds; ++id) {
    for (int v = 1; v <= kSearchedPhraseVariants; ++v) {
      // The search runs over the padded text, so words past the phrase width are not found.
      const std::string text = Padded(table.Variant(id, v));
      if (UpperAscii(text).find(wanted) == std::string::npos) continue;
      // Id 7 gets two blanks before it and id 42 one; the min keeps the unsigned subtraction from
      // wrapping on a longer label.
      std::string label = std::to_string(id);
      found.push_back(std::string(3 - std::min<std::size_t>(3, label.size()), ' ') + label + " " + text);
    }
  }
  return found;
}

bool IsPhraseFileName(std::string_view fileName) {
  return UpperAscii(fileName).find(UpperAscii(kPhraseFileExtension)) != std::string::npos;
}

std::variant<std::string, PhraseFileNameRefusal> PhraseFileNameFor(std::string_view stem) {
  const std::string_view name = TrimBlanks(stem);
  // The cast matters where char is signed: accented Windows-1252 letters would be negative there
  // and be refused as control characters.
  const bool bare = !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
                    name.find("..") == std::string_view::npos &&
                    std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
  if (!bare)
    return PhraseFileNameRefusal{"A play-by-play file is named by a bare name: no folder, no drive and no \"..\"."};
  // Measured after trimming, so outer blanks don't count: 36 characters pass and 37 are refused.
  if (name.size() > kLongestPhraseFileStem)
    return PhraseFileNameRefusal{"A play-by-play file name holds at most " + std::to_string(kLongestPhraseFileStem) +
                                 " characters before \"" + std::string(kPhraseFileExtension) + "\"."};
  return std::string(name) + std::string(kPhraseFileExtension);
}

}  // namespace fb
