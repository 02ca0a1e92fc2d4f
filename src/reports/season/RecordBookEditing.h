#pragma once
// The rules of editing the record book by hand: which kinds the list
// offers and how they are named, and how a typed value or text becomes a
// place of the book.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

struct RecordKindChoice {
  int kind = 0;
  std::string text;  // the kind's name and "/Game" or "/Season"
};

// Every named kind 1..400 in kind order.
std::vector<RecordKindChoice> RecordKindChoices();

// The frame caption of a kind: season kinds take the name of their game
// kind (kind - 100).
std::string RecordKindCaption(int kind);

// The number a value text begins with, rounded to a whole number with
// halves to the even neighbour; no number gives 0. A value outside the
// 16-bit range gives nothing: the book cannot hold it.
std::optional<std::int16_t> RecordValueFromText(std::string_view text);

// A text field of a place: left-aligned, blank-filled and cut to `width`.
std::string RecordFieldText(std::string_view text, int width);

}  // namespace fb
