#pragma once
// The offensive slot labels of the formation tables ("QB", "RB", "WR", "TE",
// "T/W") as small numbers. The screens and the narration read the labels as
// text; the coach's choice of a ball carrier asks about the labels of six
// slots a few dozen times a snap, where a text compare is a length check and
// a library call each time, so it reads each label once and asks the number.

#include <cstdint>
#include <string_view>

namespace fb {

enum class SlotLabel : std::uint8_t { Other, Quarterback, RunningBack, WideReceiver, TightEnd, TightOrWide };

constexpr SlotLabel SlotLabelOf(std::string_view text) {
  if (text == "QB") return SlotLabel::Quarterback;
  if (text == "RB") return SlotLabel::RunningBack;
  if (text == "WR") return SlotLabel::WideReceiver;
  if (text == "TE") return SlotLabel::TightEnd;
  if (text == "T/W") return SlotLabel::TightOrWide;
  return SlotLabel::Other;
}

// A slot for a pass catcher: a wide receiver, a tight end, or either.
constexpr bool IsReceiverSlotLabel(SlotLabel label) {
  return label == SlotLabel::WideReceiver || label == SlotLabel::TightEnd || label == SlotLabel::TightOrWide;
}

}  // namespace fb
