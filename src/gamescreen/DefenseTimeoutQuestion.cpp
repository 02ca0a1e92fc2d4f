/*
 * Words the timeout question put to the defence and decodes a client's tagged reply. No value
 * means no usable answer, which differs from a plain "no".
 */
#include "gamescreen/DefenseTimeoutQuestion.h"

#include "engine/Game.h"
#include "engine/snap/Stoppage.h"
#include "platform/TextTrim.h"

namespace fb {

std::string DefenseTimeoutQuestionText(const Game& game, int side) {
  return TrimRightBlanks(SideTeamName(game, side)) + " Call Timeout (" +
         std::to_string(game.situation.TimeoutsLeft[side]) + " left)?";
}

std::optional<bool> RemoteDefenseTimeoutAnswer(std::string_view message, bool questionPending, int senderSide,
                                               int defenseSide) {
  // Two zeros would compare equal, so side 0 needs a test of its own.
  if (!questionPending || senderSide != defenseSide || senderSide == 0) return std::nullopt;
  if (!message.starts_with(kDefenseTimeoutTag)) return std::nullopt;
  const std::string_view answer = message.substr(kDefenseTimeoutTag.size());
  // The rest must match exactly: "y" or "Y " is no answer.
  if (answer == "Y") return true;
  if (answer == "N") return false;
  return std::nullopt;
}

}  // namespace fb
