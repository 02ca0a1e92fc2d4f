#include "engine/Game.h"

namespace fb {

void ClearPlayResultState(Game& game) {
  GameSituation& situation = game.situation;
  OffensiveCall& offense = game.offense;
  DefensiveCall& defense = game.defense;
  const bool newDrive = situation.DrivePlays == 0;

  // The copies come first: they read the result that is cleared below.
  if (situation.TouchdownFlag) {
    game.finished.TouchdownPlayKind = game.result.PlayKind;
    game.finished.TouchdownPlayYards = game.result.PlayYards;
    game.finished.TouchdownPassResult = game.result.PassResult;
    game.finished.TouchdownFumbleState = game.result.FumbleState;
  }
  game.finished.PreviousPassResult = game.result.PassResult;

  if (situation.ClockStopped) situation.Tempo = 0;
  situation.NewSeries = false;
  situation.PossessionChanged = false;
  situation.FirstDownFlag = false;
  situation.TouchdownFlag = false;
  // The marks one play leaves for the booking are that play's alone.
  game.statMarks = {};

  offense.PassRoute.clear();
  if (offense.StrongSide.empty()) offense.StrongSide = "R";
  if (newDrive) {
    offense.ShotgunOption = false;
    offense.PistolOption = 0;
    offense.StayInOption = 0;
    offense.HeadOutOfBoundsOption = false;
    offense.QBMustPassOption = false;
  }
  offense.NoHuddle = false;
  offense.MotionOption = false;
  offense.PlayActionOption = false;
  offense.RolloutOption = false;
  offense.RunCounterOption = false;
  offense.NDOption = false;
  offense.HardCountOption = 0;
  offense.RoutePlusOption = 0;
  offense.OptionPlayFlag = 0;
  offense.OptionPlayFlag2 = 0;
  offense.OptionPlayFlag3 = 0;
  offense.ComboPassCall = 0;
  offense.AudibleOffered = 0;
  offense.AudibleUsed = 0;
  offense.AudibleRequested = 0;
  offense.AudibleChance = 0;
  // The tight ends' wide choices stay: the panel keeps them ticked.
  offense.RbWideFlags = {};
  offense.RbWidePlayers = {};
  offense.RbWideSlots = {};
  offense.ExtraBlockerFlags = {};
  offense.ExtraBlockerPlayers = {};
  offense.ComputerCallRequested = 0;

  defense.CoverageDepth = "NORMAL";
  defense.CoverageSpread = "NORMAL";
  defense.LinePlay = "NORMAL";
  if (newDrive) defense.DefenseAttitude = "NORMAL";
  defense.BlitzerCount = 0;
  defense.BlitzFlags = {};
  defense.BlitzSelection = {};
  defense.BlitzOption = 0;
  defense.RunSupport = 0;
  defense.ShowCoverageOption = 0;
  defense.DoubledReceiver = 0;
  defense.DoubledReceivers = {};
  defense.DeepCountAdjust = 0;
  defense.QuickDefenseChoice = 0;
  defense.DefensePlatoonChanged = 0;
  defense.SafetyBlitzing = false;
  defense.CornerbackBlitzing = false;
  defense.ClockStopWanted = {};

  // Copied from cleared groups made once rather than from new ones each
  // play: the texts keep their buffers and no group is built and torn down.
  static const PlayResult kClearedResult{};
  static const PenaltyState kClearedPenalty{};
  static const KickState kClearedKick{};
  static const InjuryState kClearedInjury{};
  static const PlayMarks kClearedMarks{};
  static const PlayCast kClearedCast{};
  game.result = kClearedResult;
  game.penalty = kClearedPenalty;
  game.kick = kClearedKick;
  game.injury = kClearedInjury;
  game.marks = kClearedMarks;
  // The cast, the flags the narration shares and the script's marks are the
  // play's own; the lines themselves live on until the next play's reset.
  game.narration.cast = kClearedCast;
  game.narration.ClearMarks();
}

}  // namespace fb
