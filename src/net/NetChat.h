#pragma once
// The chat between the two copies: a typed line goes out in pieces of at
// most 60 characters, cut at the last blank that fits, each in one "CHAT"
// message; the program's own notices go out whole in one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

constexpr int kChatPieceWidth = 60;
// The notice that ends the session when it arrives on the host; only the
// exact notice does, so a typed line that begins with it is never sent.
inline constexpr std::string_view kChatDisconnectNotice = "Your opponent has disconnected!";
inline constexpr std::string_view kChatPausedNotice = "Your opponent has paused the play clock.";

struct ChatPiece {
  std::string text;    // as sent, a blank it ends at kept
  std::string listed;  // as listed after "You>": trimmed
};

// The pieces of a typed line, trimmed first; none for an empty line.
std::vector<ChatPiece> SplitChatText(std::string_view text);

// A typed line that the send refuses (a beep): it begins with the
// disconnect notice.
bool ChatLineRefused(std::string_view typed);

// "CHAT", 16 blanks, the text cut to 60 and blanks up to 80. Control
// characters are sent as blanks.
std::string EncodeChatMessage(std::string_view text);
// The text of a received CHAT, trimmed; nullopt for a message that is not
// one or holds control characters.
std::optional<std::string> DecodeChatMessage(std::string_view message);
// Whether a received chat text is the disconnect notice.
bool ChatIsDisconnectNotice(std::string_view text);

}  // namespace fb
