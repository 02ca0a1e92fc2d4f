/*
 * Cuts typed lines into pieces and packs or reads CHAT messages. Text is trimmed on both ways, so
 * blanks around a line never count when it is compared with the disconnect notice.
 */
#include "net/NetChat.h"

#include "net/NetFraming.h"
#include "net/NetText.h"

namespace fb {

std::vector<ChatPiece> SplitChatText(std::string_view text) {
  std::vector<ChatPiece> pieces;
  std::string rest = NetTrim(text);
  while (!rest.empty()) {
    std::size_t n = rest.size();
    if (n > static_cast<std::size_t>(kChatPieceWidth)) {
      n = kChatPieceWidth;
      const std::size_t blank = std::string_view(rest).substr(0, kChatPieceWidth).rfind(' ');
      // The blank stays with its piece: a last blank at index 55 gives 56 characters. A word
      // longer than the width is cut at 60.
      if (blank != std::string_view::npos) n = blank + 1;
    }
    ChatPiece piece;
    piece.text = rest.substr(0, n);
    piece.listed = NetTrim(piece.text);
    pieces.push_back(std::move(piece));
    rest = NetTrim(std::string_view(rest).substr(n));
  }
  return pieces;
}

bool ChatLineRefused(std::string_view typed) { return NetTrim(typed).starts_with(kChatDisconnectNotice); }

std::string EncodeChatMessage(std::string_view text) {
  std::string clean(text.substr(0, std::min<std::size_t>(text.size(), kChatPieceWidth)));
  // Must happen before framing, as DecodeChatMessage refuses text with control characters.
  for (char& c : clean)
    if (NetIsControl(c)) c = ' ';
  return EncodeNetFrame(NetTag::Chat, clean);
}

std::optional<std::string> DecodeChatMessage(std::string_view message) {
  // The length is checked first, so both cuts below stay inside the message.
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Chat))) return std::nullopt;
  if (FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Chat) return std::nullopt;
  const std::string_view text = message.substr(kNetTagWidth);
  if (!NetTextClean(text)) return std::nullopt;
  return NetTrim(text);
}

bool ChatIsDisconnectNotice(std::string_view text) { return NetTrim(text) == kChatDisconnectNotice; }

}  // namespace fb
