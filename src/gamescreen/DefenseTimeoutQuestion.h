#pragma once
// "Defense Call Timeout?": before the snap a human defence may stop the
// clock. The local coach answers with the dialog's buttons; an internet
// client's coach answers with a message, taken only while the question is
// pending and only from the copy that coaches the defence.

#include <optional>
#include <string>
#include <string_view>

namespace fb {

class Game;

// The dialog's question for `side`: "<team> Call Timeout (<n> left)?".
std::string DefenseTimeoutQuestionText(const Game& game, int side);

// The message tag of the client's answer, padded to 20 characters, followed
// by "Y" or "N".
inline constexpr std::string_view kDefenseTimeoutTag = "DEFENSE-TIMEOUT     ";

// The answer a client's message gives: nothing when the message is not such
// an answer, when no question is pending, or when `senderSide` does not
// coach the defence the question is for.
std::optional<bool> RemoteDefenseTimeoutAnswer(std::string_view message, bool questionPending, int senderSide,
                                               int defenseSide);

}  // namespace fb
