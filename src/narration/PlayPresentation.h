#pragma once
// Presenting a finished play. Every play, in every mode, is recorded here:
// its play-by-play lines and result text, the players on the field, the
// now-playing list of a game followed from the autoplay window. Outside
// instant mode the play is then worked out for the screen (texts, colours,
// sound cues, speech and waits) and handed to the host in one call; the
// screen plays it out without writing into the game.

#include <string>
#include <vector>

#include "engine/ShownPlay.h"

namespace fb {

class FormulaDraws;
class Game;
struct GameEnvironment;
struct LeagueRulesRecord;
struct ProgramSetupRecord;
struct ProgramState;

// The lines a play keeps: the box shows at most this many, the play list
// stores the first 30.
inline constexpr int kShownLineLimit = 49;
inline constexpr int kPlayListLines = 30;
// The autoplay window's now-playing list keeps this many of its last lines.
inline constexpr int kNowPlayingListLimit = 5000;

void ShowPlayResult(Game& game, GameEnvironment& env);

// A figure with one decimal, halves away from zero: "#0.0" keeps the digit
// before the point, "##.0" (`leadingZero` false) drops a lone zero (".5").
std::string FormatTenths(double x, bool leadingZero);

// Writes the play's short result for the analysis table ("12", "-7 Sack",
// " Int", " Tb", "G") by the kind of the play shown into `out`, as a rule the
// play's trace, which keeps its storage from game to game. A kind with no
// text of its own leaves the play's trace as it is.
void WritePlayResultText(const Game& game, int kind, std::string& out);

// The home team's big-play banner ("Touchdown Gators!"), empty for none.
std::string BigPlayBanner(const Game& game);

// The colours of a narration line with display code `code` when the play
// is told for `offenseSide` (its defence is the other side).
ShownText LineColours(const Game& game, const ProgramSetupRecord& setup, int code, int offenseSide);

// The pause after a line while the narrator is silent: PbpSpeed / 14 s.
int SilentLineMilliseconds(int narrationDelay);
// The wait after the spoken synopsis of `length` characters.
int SynopsisMilliseconds(std::size_t length, bool flag, bool challenge);
// The pause between plays: PbpPause / 5 half-seconds, half a second more
// while a computer-against-computer game is watched.
int BetweenPlaysMilliseconds(int pause, bool spectating);
// One of the four flag phrases by a draw of 1..10.
std::string FlagPhrase(int draw);

// A line's sound cues as the script holds them.
struct LineCue {
  int effect = 0;
  int crowd = 0;
  double volume = 0;
};
// The silent lines after the snap count (effect 11) get a block sound, 2 or
// 3, drawn in line order.
void AddBlockSounds(std::vector<LineCue>& cues, FormulaDraws& draws);

// The home crowd's cheer or boo after the play of traced kind `kind`; the
// cheer takes `lastVolume`, the volume the last line sound left.
struct CrowdResponse {
  bool cheer = false;
  bool boo = false;
  std::vector<ShownSound> sounds;
};
CrowdResponse HomeCrowdResponse(const Game& game, int kind, bool soundOn, double lastVolume, FormulaDraws& draws);

// The analysis table of play `play` shown as kind `kind`, with the players'
// lines and photos.
ShownAnalysis BuildPlayAnalysis(const Game& game, const ProgramState& program, const LeagueRulesRecord& rules, int play,
                                int kind, bool replay);

}  // namespace fb
