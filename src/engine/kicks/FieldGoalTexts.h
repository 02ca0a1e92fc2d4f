#pragma once
// What a field-goal attempt writes besides deciding it: the announcement and
// the score in the narration, the spoken result, the drive-grid texts, the
// scoring line, the statistics of the kicker and his side, and the texts of
// a kicker hurt on the play. The driver (FieldGoalPlay.cpp) says when each is
// written.

#include <string>

namespace fb {

class Game;
struct GameEnvironment;

// The three players of the kick on the kicking side, with their names as
// the texts use them.
struct FieldGoalCrew {
  int side = 0;
  int kicker = 0;
  int holder = 0;
  int snapper = 0;
  std::string kickerName;   // right-trimmed
  std::string holderName;   // as stored
  std::string snapperName;  // trimmed
};
FieldGoalCrew FieldGoalCrewOf(const Game& game, int side);

// The distance and kicker, the holder, the wind and the remarks on the
// score and the distance; draws as it goes.
void AnnounceFieldGoal(Game& game, GameEnvironment& env, const FieldGoalCrew& crew, int distance);
// The running clock reached the two-minute warning or 0:00 before the snap:
// the lines and the row's result text.
void NarrateKickNotTried(Game& game, int kickingSide, bool twoMinuteWarning);

// Drive-grid texts of the current row.
void SetFieldGoalGridCalls(Game& game, bool fake, const std::string& defenseChoice);
void SetFoulGridText(Game& game, int kickingSide, int penalisedSide);
void SetFakePassGridText(Game& game, int kickingSide);
void SetKickGridText(Game& game, const FieldGoalCrew& crew, int distance, const std::string& result);
void SetAcceptedFoulGridText(Game& game, int kickingSide, int penalisedSide);
void SetReturnedMissGridText(Game& game, int yards, bool touchdown);
void SetLostKickGridText(Game& game, int kickingSide, const std::string& result, const std::string& blockerName);

// The sentence the result is spoken with: "G" and "M" draw their wording,
// "BK" names the blocker, "F" has none. The wording comes from the
// narration's generator.
std::string FieldGoalSpokenResult(Game& game, const FieldGoalCrew& crew, int distance, const std::string& result);

// A good kick's score, counting its 3 points before they are added: the
// narration's blank line and score line (leader first, the visitor on a
// tie), and the period-end text (the kicking side first unless it still
// trails).
void AppendFieldGoalScoreNarration(Game& game, int kickingSide);
void AppendFieldGoalPeriodEndScore(Game& game, int kickingSide);
// "Field Goal, " with both sides' scores as they stand.
std::string FieldGoalDriveResult(const Game& game);
// The scoring-summary line of a good kick, after its points, padded to its
// score column; the clock text is rebuilt from the clock as it stands.
std::string FieldGoalScoringLine(Game& game, const FieldGoalCrew& crew, int distance);
// The start of the line of a missed kick run back for a touchdown; the try
// completes it.
std::string MissedKickReturnScoringLine(const Game& game, int returnSide, int returner, int yards);

// Statistics of the kick and its side.
void BookFieldGoalAttempt(Game& game, const FieldGoalCrew& crew, int distance, bool made, bool blocked);
void BookRedZoneFieldGoal(Game& game, int kickingSide, int defenseSide);
void BookMissedKickReturn(Game& game, int side, int returner, int yards, bool touchdown);

// The kicker hurt on the play: the lines, the injury texts and lists, his
// status and the game's history lines. `game.injury.InjuryLength` is set.
void RecordKickerInjury(Game& game, int side, int kicker);

}  // namespace fb
