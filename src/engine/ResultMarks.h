#pragma once
// A play's result marks are one-letter texts (a pass's "C", "I", "X", "K",
// "S"; a fumble's "N", "O", "D"; a blitz flag's "Y"), read many times a play.
// Tested as a letter, a mark skips the general text comparison's call.

#include <string_view>

namespace fb {

constexpr bool IsMark(std::string_view text, char mark) { return text.size() == 1 && text[0] == mark; }

}  // namespace fb
