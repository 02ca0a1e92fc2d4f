#pragma once
// The play-by-play phrase table: 200 phrase ids with 20 variants each.
// Variant 1 of every id is the built-in text; variants 2..20 are the user's
// and live in the phrase file of the program folder.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/BuiltInPhrases.h"

namespace fb {

constexpr int kPhraseVariants = 20;
constexpr int kPhraseRecords = kPhraseIds * kPhraseVariants;
constexpr std::string_view kDefaultPhraseFileName = "DEvid.UDi";
// Shipped with the program; start-up restores a missing or short working
// file from it.
constexpr std::string_view kShippedPhraseFileName = "FBpbp";

// One variant of one phrase id.
struct PhraseRecord {
  static constexpr int kLength = kPhraseTextWidth;
  static constexpr int kBytesUsed = kPhraseTextWidth;
  std::array<std::uint8_t, kLength> stored{};

  std::string PhraseText;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, kPhraseTextWidth, r.PhraseText);
  }
};

// 1-based record number of `variant` (1..20) of phrase `id` (1..200).
int PhraseRecordNumber(int id, int variant);

struct PhraseTable {
  // Starts as the table of a missing phrase file: every variant is the
  // built-in text, so narration never meets a blank phrase.
  PhraseTable();

  std::string& Variant(int id, int variant) { return PhraseVariants[Index(id, variant)]; }
  const std::string& Variant(int id, int variant) const { return PhraseVariants[Index(id, variant)]; }

  BuiltInPhraseTexts BuiltInPhrases;
  // In record order: element i is record i + 1 of the phrase file.
  std::vector<std::string> PhraseVariants;

  bool operator==(const PhraseTable&) const = default;

 private:
  static std::size_t Index(int id, int variant) {
    return static_cast<std::size_t>(PhraseRecordNumber(id, variant) - 1);
  }
};

// Reads the phrase file named `phraseFileName` (the set-up record's
// `PhraseFileName`, Windows-1252, trimmed; only its last path component
// counts) in `programFolder`. A missing file, or a variant shorter than five
// characters, gives the built-in text; variant 1 is always the built-in text.
// When the name is unusable or the file cannot be read the failure is
// reported, `table` is left as it was and the result is false.
bool LoadPbpPhraseFile(const std::filesystem::path& programFolder, std::string_view phraseFileName, PhraseTable& table,
                       Prompt& prompt);

// Writes all 4000 variants, each cut to 30 characters and blank-padded. A
// failure is reported, leaves the old file whole and returns false.
bool SavePbpPhraseFile(const std::filesystem::path& programFolder, std::string_view phraseFileName,
                       const PhraseTable& table, Prompt& prompt);

}  // namespace fb
