#pragma once
// A flag on the play settled in three steps. The play driver that saw the
// flag names the foul category (`FoulCategory`) and calls CheckForPenalty;
// that draws the likely culprits of both teams, decides who is penalised and
// who decides, and hands over to the category's picker (FoulPickers.h). The
// picker chooses the foul, its yards and flags, asks the deciding coach
// through ShowRefereeDecision and applies the answer to the play's result.
// Back in CheckForPenalty an accepted foul is charged to the culprit, counted
// in the program's calibration tallies and written into the play's film.

#include <string>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;

// On return the caller reads the foul state (`game.penalty`), the play's
// result and, for the next kickoff, `game.period.PenaltyOnKickoff` and
// `KickoffPenaltyYards`. The pre-snap and out-of-bounds pickers have already
// moved the ball.
void CheckForPenalty(Game& game, GameEnvironment& env);

// Asks the deciding coach (`PenaltyDecisionSide`) through the host when a
// person coaches that side; stores the answer in `PenaltyDecision` and the
// accept option chosen in `PuntFoulOption` or `FieldGoalFoulOption`. For a
// computer coach nothing is asked and the picker's own decision stands.
void ShowRefereeDecision(Game& game, GameEnvironment& env);

// The flags a picker sets afresh for every foul it draws.
void ClearPenaltyFlags(Game& game);

// Before every snap: a flag may be thrown again, and the marks the
// narration left for the fouls forced after the play (a late hit, a
// facemask, an interference culprit named) belong to the last play.
void ResetRefereeValues(Game& game);

// --- Shared by the pickers ---

// The culprit: a roster slot of the penalised side (0 for "Team") and the
// name the foul's text starts with.
void SetCulprit(Game& game, int player, std::string name);
void SetTeamCulprit(Game& game);
// `PenaltyCallText` := text and `PenaltyName` := culprit & "-" & text.
void NameFoul(Game& game, std::string_view text);
// The side's game totals: one more foul and the yards as shown.
void ChargeSide(Game& game, int side, int yards);

// "A", "a" or "1"; "D", "d" or "2".
bool IsAcceptAnswer(std::string_view decision);
bool IsDeclineAnswer(std::string_view decision);

// Half the distance to the offence's own goal for an offensive foul of
// `yards` (below 0) with the ball at `ballSpot`: the yards as enforced, 0 on
// the offence's own 1.
int HalfDistanceTowardOffenseGoal(int yards, int ballSpot);
// Half the distance to the defence's goal for a defensive foul of `yards`
// (above 0): the yards as enforced, never past the 1.
int HalfDistanceTowardDefenseGoal(int yards, int ballSpot);

}  // namespace fb
