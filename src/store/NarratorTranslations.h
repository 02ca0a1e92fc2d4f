#pragma once
// The narrator's pronunciation table: words as narration writes them, each
// with what the voice is to say instead. One table for the whole program,
// kept in a comma-separated file of the sounds folder that the user edits
// through the pronunciation editor.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"

namespace fb {

inline constexpr std::string_view kNarratorTranslationFileName = "Tolvane-Translate-2018.csv";

// Texts are Windows-1252, as narration holds them.
struct NarratorTranslation {
  std::string word;
  std::string spokenForm;

  bool operator==(const NarratorTranslation&) const = default;
};

// In file order; new entries go at the end and none is ever removed.
// Duplicate words are allowed and all apply.
using NarratorTranslations = std::vector<NarratorTranslation>;

// The file's text read as a stream of values, a line end ending a value as
// a comma does, each pair of values one entry: a hand-edited line without
// its comma pairs its value with the next line's first. Leading blanks of a
// value are dropped; a value in double quotes is taken without them (a
// doubled quote inside standing for one).
NarratorTranslations ReadNarratorTranslations(std::string_view text);
// One line per entry, word, comma, spoken form, CR LF. A value with a comma,
// a quote or a leading blank is quoted, so that it reads back as it was and
// no later pair shifts.
std::string WriteNarratorTranslations(const NarratorTranslations& table);

// The table of the sounds folder's file; a missing or unreadable file reads
// as empty, and none is created.
NarratorTranslations LoadNarratorTranslations(const std::filesystem::path& soundFolder);
// Replaces the file whole and reads it back into `table`, so the table is
// always what the file holds. A failure is reported, leaves the old file and
// `table` as they were and returns false.
bool SaveNarratorTranslations(const std::filesystem::path& soundFolder, NarratorTranslations& table, Prompt& prompt);

}  // namespace fb
