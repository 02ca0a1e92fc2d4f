#pragma once
// Per-game values of the Game beyond its grouped situation and calls: what
// the play box shares with the snap and kick routines, and what game
// preparation derives for the formulas and the computer coach.

#include <string>

#include "engine/GameState.h"
#include "engine/LeagueNorms.h"
#include "engine/Platoons.h"

namespace fb {

// The offence panel's field-goal button.
struct FieldGoalButton {
  bool enabled = false;
  std::string caption;
  std::string tooltip;
};

// Values of the game flow that the snap and kick routines share with the
// play box.
struct PlayBoxFlow {
  // The special-teams answers the kick routines read.
  std::string ConversionKind;          // "TRYONE", "TRYTWO" or ""
  std::string FieldGoalDefenseChoice;  // "BLOCK", "WATCHFAKES", "TIME-DEFENSE"
  std::string EndZoneReturnChoice;     // "R" return, "D" down it, "" none
  int PlayListChoice = 0;              // the 1-based entry of the last panel answered

  // The computer coach's view of the coming decision.
  int DownBand = 1;
  int ToGoBand = 1;
  int FieldZoneBand = 1;
  int ScoreMargin = 0;
  int SecondsLeftInGame = 0;
  char WindDirection = '+';  // '+' with the offence, '-' against it

  BySide<int> OvertimeSeriesCount{};
  BySide<int> ThirdDownAttempts{};
  BySide<int> ThirdDownConversions{};
  int DriveYards = 0;
  int DriveSeconds = 0;
  int PassSafeOption = 0;
  int RunSafeOption = 0;

  // "N", or the seconds left in the game at which a fast-forward hands the
  // game back to two human coaches.
  std::string ZoomTarget = "N";

  int FieldGoalDistance = 0;
  double FieldGoalChance = 0;
  FieldGoalButton fieldGoalButton;

  // The play clock of the coming decision: 999 means none runs.
  bool PlayClockOn = false;
  int PlayClock = 999;
  bool PlayClockShown = false;
  std::string PlayClockText;

  // True while the audible box is open or redrawing the field; no other
  // decision is taken then.
  bool AudibleBoxVisible = false;
  int AudibleBoxBusy = 0;
  // The message of the last call refused by CalledPlay's checks.
  std::string RefusedCallMessage;
  // True while SetPlaybox runs for this game. A screen that keeps its event
  // loop going while it asks a coach could otherwise start a second loop
  // over the same game from a timer.
  bool LoopRunning = false;
};

// What preparation derives for the formulas and the computer coach; lives
// from one preparation to the next.
struct PreparedGameValues {
  NormAdjustments norms;
  BySide<double> RunShareFactor{};
  BySide<int> CollegeHurryLevel{};
  BySide<double> TeamYardsPerCompletion{};
  BySide<int> TeamRunPercent{};
  BySide<double> TeamReceivingRating{};
  BySide<int> TrickPlayCount{};
  GameLine line;
  bool AutoCoinToss = false;
  int CoinTossWinner = 0;
  int CoinTossLoser = 0;
};

}  // namespace fb
