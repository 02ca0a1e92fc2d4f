#pragma once
// The end of a quarter or an overtime period, and the end of the game under
// the league's overtime rule.
//
// Values of the periods kept elsewhere: the college-style overtime switch
// (`CollegeOvertime`) is `GameModes::PossessionOvertime`, the signal that a
// period has just ended (`PeriodEnded`) is `PlayMarks::QuarterEnded`.

namespace fb {

class Game;
struct GameEnvironment;

// Values of the periods beyond the situation's quarter and clock.
struct PeriodState {
  // True from the end of a period until the play box has set up the kickoff
  // or series that starts the next one.
  bool HalfStarting = false;
  // An accepted foul enforced on the next kickoff and its yards; a period's
  // end drops them, so that no foul carries into the next period.
  int PenaltyOnKickoff = 0;
  int KickoffPenaltyYards = 0;
  // True while the autoplay window follows this game in its now-playing
  // view with the game screen hidden; the autoplay sets it.
  bool NowPlayingViewActive = false;
};

// Does the period's work only once its clock has run out; the overtime
// scoring line and the college overtime series are kept at every call.
void HandleEndOfQuarter(Game& game, GameEnvironment& env);
// Sets `GameOver` after an overtime play when the league's rule ends it.
void CheckOvertimeEnd(Game& game, GameEnvironment& env);

}  // namespace fb
