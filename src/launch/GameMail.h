#pragma once
// The Game Over window's two mail commands: the box score text to the league
// members who asked for game reports, and the whole game, exported as a box
// score file and zipped, to the league statistician. Both go through the
// desktop's mail client.

#include "engine/Game.h"
#include "launch/GameOver.h"

namespace fb {

class Prompt;

inline constexpr std::string_view kNoGameBoxMembersText = "No members are specified to receive game boxes!";
inline constexpr std::string_view kNoStatisticianText = "You must specify a statistician in your league address book!";
inline constexpr std::string_view kUnableToSendBoxText = "Unable to send boxscore!";

enum class GameMailOutcome {
  Sent,          // handed to the mail client, or kept in the outbox for the user
  NoRecipients,  // nobody to mail; the reason was shown
  Failed,        // "Unable to send boxscore!" was shown
};

// "Send Box To League Members". The subject is the two teams with their
// points; the text is the box score in `style` and the play-by-play.
GameMailOutcome MailBoxScoreToMembers(Game& game, const GameOverReportInputs& inputs, GameOverBoxStyle style,
                                      Prompt& prompt);

// "Send Game Data To League Statistician": writes the exported game
// ("<visitor> <points> <home> <points>.xbx") in the season folder, packs it
// into a zip of the same name and mails that to the statistician.
GameMailOutcome SendGameToStatistician(Game& game, const GameOverReportInputs& inputs, Prompt& prompt);

// Only a message that reached the mail client or the outbox uses up its
// button for the game; a failure can be tried again.
constexpr bool UsesUpMailButton(GameMailOutcome outcome) { return outcome == GameMailOutcome::Sent; }

}  // namespace fb
