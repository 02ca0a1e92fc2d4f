#pragma once
// The texts a kickoff writes as it runs: the welcome of the opening kickoff,
// the lines before and after the kick, the fielding, touchback, onside and
// injury lines, the spoken sentence, the scoring lines, the drive-grid row
// and the highlight. Every line variant is drawn from the game's generator
// in the order the kickoff asks for it, so a kickoff replays exactly.
//
// K is the kicker's last name (`KickerName`), R the fielder's
// (`ReturnerName`); both are set by the kickoff before it asks for a line.

#include <string>
#include <string_view>

namespace fb {

class Game;
struct GameEnvironment;

// The welcome of the opening kickoff in `parkName`'s park; `mondayNight`
// for a schedule game played on a Monday.
void NarrateKickoffWelcome(Game& game, GameEnvironment& env, std::string_view parkName, bool mondayNight);

// The drive-grid row of the kickoff: its label, marks, choice and clock.
void WriteKickoffGridRow(Game& game, std::string_view call, bool watchOnside);

// The lines before the kick; the ".." is written whatever the display
// settings, which only decide whether it is shown.
void NarrateBeforeKick(Game& game, GameEnvironment& env, std::string_view call, bool watchOnside);

void NarrateKickOutOfBounds(Game& game, GameEnvironment& env);
void NarrateKickAwayFrom(Game& game, GameEnvironment& env, std::string_view firstReturnerName);

// Fielded in the end zone (`BallSpot` 101..109) or at the goal line (100).
void NarrateEndZoneFielding(Game& game, GameEnvironment& env);
void NarrateGoalLineFielding(Game& game, GameEnvironment& env);

// The kinds of line a kick fielded in the field of play may get.
void NarrateShortKick(Game& game, GameEnvironment& env);
void NarrateFieldingBounce(Game& game, GameEnvironment& env);
// Returns true when the sideline kick became a running catch.
bool NarrateFieldingInAir(Game& game, GameEnvironment& env, bool runningCatchPossible);
void NarrateFieldingScare(Game& game);
void NarrateSquibRoll(Game& game, GameEnvironment& env);
void NarrateLateral(Game& game);

void NarrateTouchback(Game& game, GameEnvironment& env, int touchbackLine);
// "he'll return it" or "he'll bring it out", louder for a kick deep in the
// end zone.
void NarrateReturnDecision(Game& game, GameEnvironment& env);
void NarrateDownedInEndZone(Game& game, GameEnvironment& env, bool highSchool);

// The onside kick's opening lines and its recovery by either team.
void NarrateOnsideReceivingRecovery(Game& game, GameEnvironment& env, bool watchOnside, int kickDistance);
void NarrateOnsideKickingRecovery(Game& game, GameEnvironment& env, bool watchOnside, std::string_view recovererName,
                                  std::string_view kickingCity);

// The kicker's injury: his lines, the injury texts and lists. `games` is the
// injury's length.
void RecordKickerInjuryTexts(Game& game, int side, int kicker, int games);

// The sentence spoken after the kick.
enum class KickoffEnding { Returned, Touchdown, Downed, OnsideKept, OnsideLost };
void WriteKickoffSpokenResult(Game& game, GameEnvironment& env, KickoffEnding ending);

// The scoring lines of a return or fumble-return touchdown.
std::string KickReturnTouchdownLine(const Game& game, int side, int yards);
std::string KickFumbleTouchdownLine(const Game& game, int side, std::string_view recovererName);

// The drive grid's play text after the kickoff.
void WriteKickoffGridPlayText(Game& game);

// The highlight of a long return.
void AddKickReturnHighlight(Game& game);

}  // namespace fb
