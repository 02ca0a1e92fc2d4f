/*
 * Turns a grid of texts into comma-separated lines and saves them under a name the user typed.
 * SaveCsvGrid settles the name and any overwrite question first, then has CsvGridText build the
 * text, which also rewrites money cells in the caller's grid through WholeNumberText. A refused
 * overwrite therefore leaves the grid unchanged.
 */
#include "office/CsvGrid.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/Csv.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kCsvGridNoNameMessage = "Please select a valid file name!";
constexpr std::string_view kCsvExtension = ".csv";
constexpr std::string_view kSaveCaption = "Save CSV As File";

// Compares just the first three letters after trimming, without case, so "Salary" and " value"
// both count.
bool IsMoneyHeading(std::string_view heading) {
  std::string upper(TrimBlanks(heading).substr(0, 3));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "VAL" || upper == "SAL";
}

// A sign, digits with thousands separators, and at most one decimal point.
std::optional<double> ReadFigure(std::string_view text) {
  std::string digits;
  bool point = false;
  bool anyDigit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '-' || c == '+') && i == 0) {
      digits += c;
    } else if (c == ',' && !point) {
      // Separators are dropped without checking their grouping, so "1,234" and "12,34" both read
      // as 1234; a comma after the decimal point makes the text no number.
      continue;
    } else if (c == '.' && !point) {
      point = true;
      digits += c;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      anyDigit = true;
      digits += c;
    } else {
      return std::nullopt;
    }
  }
  // Past 15 digits a double no longer holds every whole number exactly.
  if (!anyDigit || digits.size() > 16) return std::nullopt;
  // The checks above leave at least one digit and at most 16 characters, sign and point included,
  // so stod can neither fail nor overflow.
  return std::stod(digits);
}

}  // namespace

std::string WholeNumberText(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  const std::optional<double> figure = ReadFigure(trimmed);
  if (!figure) return std::string(text);
  // "1,234.5" becomes 1235 and "-2.5" becomes -3; "-0.4" rounds to negative zero and is caught
  // below.
  const double whole = std::round(*figure);
  // Negative zero has no sign on screen.
  if (whole == 0) return "0";
  return std::to_string(static_cast<long long>(whole));
}

std::string CsvGridText(CsvGrid& grid) {
  std::string text;
  for (std::size_t r = 0; r < grid.cells.size(); ++r) {
    std::vector<std::string> fields;
    for (std::size_t c = 0; c < grid.shown.size(); ++c) {
      // Hidden columns are skipped before the rewrite, so their money cells keep their text in the
      // grid.
      if (!grid.shown[c]) continue;
      std::string& cell = grid.cells[r][c];
      if (grid.hasHeading && r > 0 && IsMoneyHeading(grid.cells[0][c])) cell = WholeNumberText(cell);
      fields.emplace_back(TrimBlanks(cell));
    }
    text += CsvLine(fields);
  }
  return text;
}

bool SaveCsvGrid(const std::filesystem::path& folder, std::string_view typedName, CsvGrid& grid, Prompt& prompt) {
  const std::string name = std::string(TrimBlanks(typedName)) + std::string(kCsvExtension);
  // An empty typed name would leave just ".csv", which the length test rejects before JoinInside
  // sees it.
  const std::optional<std::filesystem::path> file =
      name.size() > kCsvExtension.size() ? JoinInside(folder, name) : std::nullopt;
  if (!file) {
    prompt.Inform(kCsvGridNoNameMessage, kCsvGridNoNameMessage);
    return false;
  }
  if (FileLength(*file) > 0) {
    const std::string question = file->string() + " Already Exists. Overwrite?";
    if (!prompt.AskYesNo(question, question, PromptKind::Critical)) return false;
  }
  const std::string text = CsvGridText(grid);
  try {
    ReplaceFileAtomically(*file, text);
  } catch (const FileError& e) {
    prompt.Inform(file->string() + " could not be written.\n" + e.what(), kSaveCaption);
    return false;
  }
  return true;
}

}  // namespace fb
