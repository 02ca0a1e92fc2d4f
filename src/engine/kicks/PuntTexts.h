#pragma once
// What a punt writes besides deciding the play: its narration lines, the
// spoken summary, the drive grid and drive chart, the per-play records of the
// kicker and the returner, the scoring and highlight lines, the game
// statistics of everybody involved and the internet host's update of them.
// The punt driver (PuntPlay.cpp) calls these at fixed moments of the play.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameState.h"

namespace fb {

class Game;
struct GameEnvironment;

// The punt's values that outlive one call of the driver: a punt stopped for
// a human returner's second choice ("PUNTRETURN-2") keeps here what the
// first call decided, and the per-play records keep each punt's figures for
// the play-by-play.
struct PuntPlayState {
  // Fixed at the first call, read again by the second.
  int kickingSide = 0;
  int receivingSide = 0;
  bool freeKick = false;
  bool quickKick = false;
  std::string PuntCallAsCalled;
  int KickDistance = 0;
  std::string KickOutcome;
  int Tackler = 0;
  std::string TacklerName;
  int LongPuntNoReturn = 0;
  int PuntCoverageQuality = 0;

  // The current punt.
  bool PreSnapFoul = false;
  int ReturnChosenAfterKick = 0;
  int KickNarrationLine = 1;
  // The opening lines the narration writes before the snap. With
  // `ShortPlayByPlay` they are written all the same and the screen leaves
  // out the first `OpeningLineCount` lines.
  int OpeningLineCount = 0;
  // The play's return average after the return formula.
  double ReturnAverage = 0;
  std::string KickingPlayerName;
  std::string SnapperName;
  std::string RunnerName;
  // The internet host's update, taken after the return and after the loose
  // ball: by byte 1..10 the player and side fields of "UPDATESPECIAL".
  std::array<int, 11> PacketBytes{};

  // Per-play records, at `PlayIndex` + 1.
  ByPlay<int> PlayKickerTrace{};
  ByPlay<int> PlayReturnerTrace{};
  ByPlay<std::string> PlayKickerLine{};
  ByPlay<std::string> PlayReturnerLine{};
  ByPlay<std::string> PlayKickResult{};
  ByPlay<double> PlayReturnAverage{};
  ByPlay<double> PlayBlockChance{};
};

// Who is who on the punt being run.
struct PuntCast {
  int kickingSide = 0;
  int receivingSide = 0;
  int punter = 0;         // the kicking side's punter, also on a quick kick
  int kickingPlayer = 0;  // the punter, or the slot-6 player of a quick kick
  int fielder = 0;        // the returner, or the receiving slot-11 player of a quick kick
  bool quickKick = false;
  bool freeKick = false;
};

// The figure the play-by-play shows as the chance of a block, per cent
// times 10, from the kicking player's real season and the spot; 0 on a free
// kick, which cannot be blocked.
int PuntBlockDisplayFigure(int punts, int puntsBlocked, int ballSpot);

// Writes total / count with one decimal, as printf's "%.1f" writes the
// quotient's double (0.0 without a count), and returns the end; at most 24
// characters.
char* WritePuntAverage(char* at, int total, int count);

// The texts, in the order the driver writes them.
void WritePuntOpeningLines(Game& game, GameEnvironment& env, const PuntCast& cast);
void WritePuntNoPlayTexts(Game& game, bool twoMinuteWarning);
void WritePuntSetUpTexts(Game& game, const PuntCast& cast);
void WritePuntChoiceText(Game& game);
void WritePuntPreSnapFoulText(Game& game, const PuntCast& cast);
void WritePuntDecisionLines(Game& game, GameEnvironment& env, const PuntCast& cast, int hint);
void WritePuntKickRecords(Game& game, const PuntCast& cast, int ballSpot);
void WritePuntResultLines(Game& game, GameEnvironment& env, const PuntCast& cast);
void WritePuntSpokenResult(Game& game, GameEnvironment& env, const PuntCast& cast);
void WritePuntTwoMinuteWarningLine(Game& game);
// The kicker and returner lines; `preview` for the human decision.
void WritePuntKickerAndReturnerLines(Game& game, const PuntCast& cast, bool preview);
void AddPuntReturnTouchdownsToLine(Game& game, const PuntCast& cast);

// The statistics, highlights, scoring lines and drive records.
void BookPuntStatistics(Game& game, GameEnvironment& env, const PuntCast& cast);
void BookPuntReturnTouchdown(Game& game, const PuntCast& cast);
void BookPuntFumble(Game& game, const PuntCast& cast, int fumbler, int side);
std::string PuntReturnScoringLine(const Game& game, const PuntCast& cast);
std::string PuntFumbleScoringLine(const Game& game, int side);
void WritePuntDriveRecords(Game& game, const PuntCast& cast);

// The 785-byte "UPDATESPECIAL" record padded to 825 with "A", as the
// internet host sends it.
std::vector<std::uint8_t> BuildPuntSpecialTeamsUpdate(const Game& game);

}  // namespace fb
