/*
 * Loads and saves the play-by-play phrase table as a flat run of fixed-length records, ordered by
 * id and then by variant. Both directions first reduce the given name to a bare file name inside
 * the program folder and stop with a message if that fails. Loading builds a separate table, puts
 * the built-in text wherever the file has nothing usable, and hands it over only when complete.
 * Saving encodes the whole table in memory before the file is touched.
 */
#include "store/PhraseFile.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kPhraseFileMessageTitle = "Play By Play Descriptions";
// Anything shorter is taken for a slip in the editor, not a phrase.
constexpr std::size_t kShortestPhrase = 5;
// Older phrase files carry this slip among the variants of phrase 162.
constexpr int kNoGainPhrase = 162;
constexpr std::string_view kOldNoGainText = "not a inch";
constexpr std::string_view kNoGainText = "not an inch";

std::optional<std::filesystem::path> PhraseFilePath(const std::filesystem::path& programFolder,
                                                    std::string_view phraseFileName) {
  const auto bare = ReduceToBareName(Cp1252ToUtf8(phraseFileName));
  if (!bare) return std::nullopt;
  return ResolveInFolder(programFolder, *bare);
}

void ReportBadName(std::string_view phraseFileName, Prompt& prompt) {
  prompt.Inform("\"" + Cp1252ToUtf8(phraseFileName) + "\" is not a usable name for the play-by-play phrase file.",
                kPhraseFileMessageTitle);
}

}  // namespace

// Phrase 1 variant 1 is record 1, and phrase 162 variant 3 is 161 * 20 + 3 = 3223. An id or
// variant out of range throws instead of landing on a neighbouring phrase, and the table's own
// lookup relies on this check too.
int PhraseRecordNumber(int id, int variant) {
  if (id < 1 || id > kPhraseIds || variant < 1 || variant > kPhraseVariants)
    throw std::out_of_range("phrase id or variant out of range");
  return (id - 1) * kPhraseVariants + variant;
}

PhraseTable::PhraseTable() : PhraseVariants(kPhraseRecords) {
  // The built-in texts must be filled first, as the loop copies them into every variant.
  LoadDefaultPhrases(BuiltInPhrases);
  for (int id = 1; id <= kPhraseIds; ++id)
    for (int v = 1; v <= kPhraseVariants; ++v) Variant(id, v) = BuiltInPhrases[id];
}

bool LoadPbpPhraseFile(const std::filesystem::path& programFolder, std::string_view phraseFileName, PhraseTable& table,
                       Prompt& prompt) {
  const auto path = PhraseFilePath(programFolder, phraseFileName);
  if (!path) {
    ReportBadName(phraseFileName, prompt);
    return false;
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadRecords(*path, PhraseRecord::kLength, 1, kPhraseRecords);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The play-by-play phrase file could not be read.\n") + e.what(), kPhraseFileMessageTitle);
    return false;
  }

  // Work goes into a fresh table, so the caller's stays untouched until the final move.
  PhraseTable loaded;
  for (int id = 1; id <= kPhraseIds; ++id) {
    const std::string& builtIn = loaded.BuiltInPhrases[id];
    for (int v = 1; v <= kPhraseVariants; ++v) {
      // Record numbers start at 1 and byte offsets at 0, hence the minus one. The buffer has to
      // hold all the records, since the last slice ends at the last byte of record 4000.
      const auto at = static_cast<std::size_t>(PhraseRecordNumber(id, v) - 1) * PhraseRecord::kLength;
      std::string text =
          TrimBlanksAndNuls(DecodeRecord<PhraseRecord>(std::span(bytes).subspan(at, PhraseRecord::kLength)).PhraseText);
      // The length is taken after trimming, so a blank record counts as empty and gets the
      // built-in text, as does a three-letter entry.
      loaded.Variant(id, v) = text.size() < kShortestPhrase ? builtIn : std::move(text);
    }
    // The file's variant 1 is never used: it is always the built-in text.
    loaded.Variant(id, 1) = builtIn;
  }
  // Only a variant that equals the old text in full is changed, and only under this one id. It
  // runs after the loop, so variant 1 is covered as well.
  for (int v = 1; v <= kPhraseVariants; ++v)
    if (loaded.Variant(kNoGainPhrase, v) == kOldNoGainText) loaded.Variant(kNoGainPhrase, v) = kNoGainText;

  table = std::move(loaded);
  return true;
}

bool SavePbpPhraseFile(const std::filesystem::path& programFolder, std::string_view phraseFileName,
                       const PhraseTable& table, Prompt& prompt) {
  const auto path = PhraseFilePath(programFolder, phraseFileName);
  if (!path) {
    ReportBadName(phraseFileName, prompt);
    return false;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(kPhraseRecords) * PhraseRecord::kLength);
  // The vector is already in record order, so appending gives the file layout. Variant 1 is
  // written too, although loading replaces it with the built-in text.
  for (const auto& text : table.PhraseVariants) {
    PhraseRecord record;
    // The stored bytes of a new record start as zeros; here they become blanks before the text is
    // encoded.
    record.stored.fill(' ');
    record.PhraseText = text;
    const auto encoded = EncodeRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  try {
    ReplaceFileAtomically(*path, bytes);
    return true;
  } catch (const FileError& e) {
    prompt.Inform(std::string("The play-by-play phrase file could not be saved.\n") + e.what(), kPhraseFileMessageTitle);
    return false;
  }
}

}  // namespace fb
