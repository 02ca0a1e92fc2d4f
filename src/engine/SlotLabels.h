#pragma once
// The offensive slot labels of the formation tables ("QB", "RB", "WR", "TE",
// "T/W") as small numbers. The screens and the narration read the labels as
// text; the coach's choice of a ball carrier or a pass target asks about a
// slot's label a few dozen times a snap, where a text compare is a length
// check and a library call each time, so it reads each label once and asks
// the number.

#include <cstdint>
#include <string_view>

namespace fb {

enum class SlotLabel : std::uint8_t { Other, Quarterback, RunningBack, WideReceiver, TightEnd, TightOrWide };

// Letter by letter: a text compare of the view would be a library call.
constexpr SlotLabel SlotLabelOf(std::string_view text) {
  if (text.size() == 3)
    return text[0] == 'T' && text[1] == '/' && text[2] == 'W' ? SlotLabel::TightOrWide : SlotLabel::Other;
  if (text.size() != 2) return SlotLabel::Other;
  const char first = text[0];
  const char second = text[1];
  if (first == 'Q' && second == 'B') return SlotLabel::Quarterback;
  if (first == 'R' && second == 'B') return SlotLabel::RunningBack;
  if (first == 'W' && second == 'R') return SlotLabel::WideReceiver;
  if (first == 'T' && second == 'E') return SlotLabel::TightEnd;
  return SlotLabel::Other;
}

static_assert(SlotLabelOf("QB") == SlotLabel::Quarterback && SlotLabelOf("RB") == SlotLabel::RunningBack &&
              SlotLabelOf("WR") == SlotLabel::WideReceiver && SlotLabelOf("TE") == SlotLabel::TightEnd &&
              SlotLabelOf("T/W") == SlotLabel::TightOrWide && SlotLabelOf("T") == SlotLabel::Other &&
              SlotLabelOf("") == SlotLabel::Other && SlotLabelOf("RB-WR") == SlotLabel::Other);

// A slot for a pass catcher: a wide receiver, a tight end, or either.
constexpr bool IsReceiverSlotLabel(SlotLabel label) {
  return label == SlotLabel::WideReceiver || label == SlotLabel::TightEnd || label == SlotLabel::TightOrWide;
}

}  // namespace fb
