/*
 * Names the record kinds for a list and a caption, and turns typed text into the 16-bit numbers
 * and fixed-width fields of the book.
 */
#include "reports/season/RecordBookEditing.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/NumberFormat.h"
#include "store/RecordBook.h"

namespace fb {

namespace {

bool IsSeasonKind(int kind) { return (kind >= 101 && kind <= 200) || (kind >= 301 && kind <= 400); }

}  // namespace

std::vector<RecordKindChoice> RecordKindChoices() {
  std::vector<RecordKindChoice> choices;
  const auto& names = RecordNames();
  for (int kind = 1; kind <= kRecordKinds; ++kind) {
    if (names[kind].empty()) continue;
    choices.push_back({kind, names[kind] + (IsSeasonKind(kind) ? "/Season" : "/Game")});
  }
  return choices;
}

std::string RecordKindCaption(int kind) {
  if (kind < 1 || kind > kRecordKinds) return {};
  const auto& names = RecordNames();
  return IsSeasonKind(kind) ? names[kind - 100] + "/Season" : names[kind] + "/Game";
}

std::optional<std::int16_t> RecordValueFromText(std::string_view text) {
  const double value = LeadingNumber(text);
  // Halves go to the even neighbour: 2.5 is 2, 3.5 is 4.
  const double rounded = value - std::floor(value) == 0.5 ? 2 * std::round(value / 2) : std::round(value);
  // Checked before the cast, because converting a double outside the 16-bit range is undefined;
  // 32767.5 rounds to 32768 and gives nothing.
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::string RecordFieldText(std::string_view text, int width) {
  // With width 5, "abcdefg" becomes "abcde" and "ab" gains three blanks. The width must not be
  // negative: the cast would make it huge.
  std::string out(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(width))));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace fb
