#include "store/NarratorTranslations.h"

#include <cstdint>

#include "platform/Csv.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

// Far beyond any table a user could type, small enough to read at start-up.
constexpr std::uintmax_t kLongestTableFile = std::uintmax_t{16} << 20;
constexpr std::string_view kNarratorTranslationsMessageTitle = "Narrator Translation Editor";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Quoted where the reader would otherwise split the value or drop its
// leading blanks.
std::string Field(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos && (value.empty() || !IsBlank(value.front())))
    return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Walks the text one value at a time.
class ValueReader {
 public:
  explicit ValueReader(std::string_view text) : text_(text) {}

  // Blank lines between values hold none: a line end only ends a value.
  bool AtEnd() {
    if (afterLineEnd_)
      while (at_ < text_.size() && (IsLineEnd(text_[at_]) || IsBlank(text_[at_]))) ++at_;
    return at_ >= text_.size();
  }

  std::string Next() {
    AtEnd();
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    std::string value;
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      while (at_ < text_.size()) {
        const char c = text_[at_++];
        if (c != '"') {
          value += c;
        } else if (at_ < text_.size() && text_[at_] == '"') {
          value += '"';
          ++at_;
        } else {
          break;
        }
      }
      // Whatever stands between the closing quote and the value's end is
      // not part of it.
      while (at_ < text_.size() && text_[at_] != ',' && !IsLineEnd(text_[at_])) ++at_;
    } else {
      while (at_ < text_.size() && text_[at_] != ',' && !IsLineEnd(text_[at_])) value += text_[at_++];
    }
    afterLineEnd_ = at_ >= text_.size() || IsLineEnd(text_[at_]);
    if (at_ < text_.size()) {
      if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
      ++at_;
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool afterLineEnd_ = true;
};

std::filesystem::path TableFile(const std::filesystem::path& soundFolder) {
  return ResolveInFolder(soundFolder, kNarratorTranslationFileName);
}

}  // namespace

NarratorTranslations ReadNarratorTranslations(std::string_view text) {
  NarratorTranslations table;
  ValueReader values(text);
  while (!values.AtEnd()) {
    NarratorTranslation entry;
    entry.word = values.Next();
    entry.spokenForm = values.Next();
    table.push_back(std::move(entry));
  }
  return table;
}

std::string WriteNarratorTranslations(const NarratorTranslations& table) {
  std::string text;
  for (const auto& entry : table) {
    text += Field(entry.word);
    text += ',';
    text += Field(entry.spokenForm);
    text += kCsvLineEnd;
  }
  return text;
}

NarratorTranslations LoadNarratorTranslations(const std::filesystem::path& soundFolder) {
  try {
    const auto bytes = ReadWholeFile(TableFile(soundFolder), kLongestTableFile);
    if (!bytes) return {};
    return ReadNarratorTranslations(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const FileError&) {
    // Without its table the narrator still speaks, only less well; start-up
    // goes on.
    return {};
  }
}

bool SaveNarratorTranslations(const std::filesystem::path& soundFolder, NarratorTranslations& table, Prompt& prompt) {
  const auto path = TableFile(soundFolder);
  try {
    ReplaceFileAtomically(path, WriteNarratorTranslations(table));
  } catch (const FileError& e) {
    prompt.Inform(std::string("The narrator's translations could not be saved.\n") + e.what(),
                  kNarratorTranslationsMessageTitle);
    return false;
  }
  table = LoadNarratorTranslations(soundFolder);
  return true;
}

}  // namespace fb
