/*
 * Each test drives the engine through its public calls and compares the outcome with a fixed
 * expectation. The reset tests dirty a fresh Game, run ClearPlayResultState and look at what is
 * left: tables of ResetCase rows check one variable at a time, and a raw byte comparison checks
 * whole groups. Further tests cover how a Game owns and copies its sides, how call words keep
 * number and text in step, and how the instant host passes questions to a computer coach. Tests
 * that need a Game build their own, so no test depends on another or on the order they run in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/InstantHost.h"

namespace fb {
namespace {

// One variable of the per-play state: how to dirty it and whether the reset
// left it as it must.
struct ResetCase {
  // Goes into the failure trace. The macros fill it with the member's own spelling, such as
  // "situation.Down", so a failing row can be found by searching the table for it.
  std::string name;
  // Runs before the reset and may overwrite what the test prepared, as the DrivePlays row does.
  std::function<void(Game&)> dirty;
  // Takes the game as const, so the check can change nothing and uses the const accessors.
  std::function<bool(const Game&)> expected;
};

// The dirty value must differ from the cleared one, or the row would pass even if the reset did
// nothing. The cleared value need not be zero: FlagAllowed is dirtied to 0 and must come back as
// 1. The lambdas capture nothing, so the arguments have to be constants and not local variables of
// the calling function.
#define CLEARED(member, dirtyValue, clearedValue)                                                            \
  ResetCase {                                                                                                \
#member, [](Game & g) { g.member = dirtyValue; }, [](const Game& g) { return g.member == clearedValue; } \
  }
// One value serves as both the dirty and the expected one. Pick a value that differs from the
// member's initialiser and from what a reset would write, since otherwise a kept variable and a
// cleared one look the same.
#define KEPT(member, value)                                                                      \
  ResetCase {                                                                                    \
#member, [](Game & g) { g.member = value; }, [](const Game& g) { return g.member == value; } \
  }

// The expectations hold for a drive already under way; members whose reset depends on a drive
// opening belong in DriveKeptCases instead. StrongSide has two rows because its outcome depends on
// its value: "L" stays "L", while a blank becomes "R". For arrays a row samples one element, so
// RbWideFlags[2] says nothing by itself of the other elements. A new per-play variable needs a row
// here unless another test covers it.
std::vector<ResetCase> EveryPlayCases() {
  return {
      // The situation: only the flags of the finished play are cleared.
      CLEARED(situation.NewSeries, true, false),
      CLEARED(situation.PossessionChanged, true, false),
      CLEARED(situation.FirstDownFlag, true, false),
      CLEARED(situation.TouchdownFlag, true, false),
      KEPT(situation.PlayBoxState, PlayBoxCode::Punt),
      KEPT(situation.BallSpot, 37),
      KEPT(situation.Down, 3),
      KEPT(situation.YardsToGo, 7),
      KEPT(situation.Quarter, 2),
      KEPT(situation.ClockSeconds, 412),
      KEPT(situation.Score[2], 17),
      KEPT(situation.TimeoutsLeft[1], 2),
      KEPT(situation.TimeoutCalled[1], 1),
      KEPT(situation.ClockStopped, true),
      KEPT(situation.DrivePlays, 4),
      KEPT(situation.PlayIndex, 88),
      // Offensive call.
      KEPT(offense.OffensivePlayCall, std::string("SWEEP")),
      CLEARED(offense.PassRoute, "FLY", ""),
      KEPT(offense.PlayDirection, std::string("L")),
      KEPT(offense.BallCarrier, 22),
      KEPT(offense.OffenseFormation, 7),
      KEPT(offense.OffenseAlignment, 3),
      KEPT(offense.EffectiveOffenseFormation, 9),
      KEPT(offense.StrongSide, std::string("L")),
      CLEARED(offense.StrongSide, "", "R"),
      CLEARED(offense.NoHuddle, true, false),
      CLEARED(offense.MotionOption, true, false),
      CLEARED(offense.PlayActionOption, true, false),
      CLEARED(offense.RolloutOption, true, false),
      CLEARED(offense.RunCounterOption, true, false),
      CLEARED(offense.NDOption, true, false),
      CLEARED(offense.HardCountOption, 1, 0),
      CLEARED(offense.RoutePlusOption, 1, 0),
      CLEARED(offense.OptionPlayFlag, 1, 0),
      CLEARED(offense.OptionPlayFlag2, 1, 0),
      CLEARED(offense.OptionPlayFlag3, 1, 0),
      CLEARED(offense.ComboPassCall, 1, 0),
      CLEARED(offense.AudibleOffered, 1, 0),
      CLEARED(offense.AudibleUsed, 1, 0),
      CLEARED(offense.AudibleRequested, 1, 0),
      CLEARED(offense.AudibleChance, 45, 0),
      CLEARED(offense.RbWideFlags[2], 1, 0),
      CLEARED(offense.RbWidePlayers[1], 31, 0),
      CLEARED(offense.RbWideSlots[2], 3, 0),
      KEPT(offense.TeWideFlags[1], 1),
      KEPT(offense.TeWidePlayers[2], 44),
      CLEARED(offense.ExtraBlockerFlags[4], 1, 0),
      CLEARED(offense.ExtraBlockerPlayers[1], 12, 0),
      CLEARED(offense.ComputerCallRequested, 1, 0),
      // Defensive call.
      KEPT(defense.DefensivePlayCall, std::string("BLITZ")),
      KEPT(defense.DefenseFormation, 12),
      KEPT(defense.CoverageKind, std::string("ZONE")),
      KEPT(defense.QBSpy[2], 55),
      CLEARED(defense.CoverageDepth, "DEEP", "NORMAL"),
      CLEARED(defense.CoverageSpread, "WIDE", "NORMAL"),
      CLEARED(defense.LinePlay, "CRASH", "NORMAL"),
      CLEARED(defense.BlitzerCount, 2, 0),
      CLEARED(defense.BlitzFlags[9], 1, 0),
      CLEARED(defense.BlitzSelection[10], 1, 0),
      CLEARED(defense.BlitzOption, 2, 0),
      CLEARED(defense.RunSupport, 1, 0),
      CLEARED(defense.ShowCoverageOption, 3, 0),
      CLEARED(defense.DoubledReceiver, 31, 0),
      CLEARED(defense.DoubledReceivers[31], 1, 0),
      CLEARED(defense.DeepCountAdjust, -1, 0),
      CLEARED(defense.QuickDefenseChoice, 5, 0),
      CLEARED(defense.DefensePlatoonChanged, 1, 0),
      CLEARED(defense.SafetyBlitzing, true, false),
      CLEARED(defense.CornerbackBlitzing, true, false),
      CLEARED(defense.ClockStopWanted[2], true, false),
      // Result of the play.
      CLEARED(result.PlayKind, kPlayKindPass, kPlayKindNone),
      CLEARED(result.PlayYards, 14, 0),
      CLEARED(result.PassResult, "C", ""),
      CLEARED(result.FumbleState, "D", "N"),
      CLEARED(result.FumbledPitch, true, false),
      CLEARED(result.FumbleChangedHands, true, false),
      CLEARED(result.FumbleReturnYards, 9, 0),
      CLEARED(result.FumbleReturner, 52, 0),
      CLEARED(result.InterceptionDepth, 12, 0),
      CLEARED(result.InterceptionReturnYards, 30, 0),
      CLEARED(result.OutOfBounds, true, false),
      CLEARED(result.Tackler, 51, 0),
      CLEARED(result.AssistTackler1, 52, 0),
      CLEARED(result.AssistTackler2, 53, 0),
      CLEARED(result.AssistTackler3, 54, 0),
      CLEARED(result.AssistTackler4, 55, 0),
      CLEARED(result.Interceptor, 24, 0),
      CLEARED(result.PassDeflector, 25, 0),
      CLEARED(result.Sacker, 91, 0),
      CLEARED(result.Hurrier, 92, 0),
      CLEARED(result.SackAllowedBy, 71, 0),
      CLEARED(result.BadRunBy, 72, 0),
      CLEARED(result.BigHoleBy, 73, 0),
      CLEARED(result.PasserHurried, true, false),
      CLEARED(result.HurryCredited, true, false),
      CLEARED(result.BadThrow, true, false),
      CLEARED(result.PassDropped, true, false),
      CLEARED(result.BattedAtLine, true, false),
      CLEARED(result.PasserScrambling, true, false),
      CLEARED(result.PassBrokenUp, 1, 0),
      CLEARED(result.TippedToDefender, 27, 0),
      CLEARED(result.ThrownOutOfEndZone, 1, 0),
      CLEARED(result.ChallengeKind, "SPOT", ""),
      CLEARED(result.SnapReplaced, 1, 0),
      CLEARED(result.PreSnapFoulFlag, 1, 0),
      // Penalty state.
      CLEARED(penalty.FoulCategory, "DEF", "N"),
      CLEARED(penalty.FlagOnPlay, true, false),
      CLEARED(penalty.FlagAllowed, 0, 1),
      CLEARED(penalty.PenaltyName, "Holding", ""),
      CLEARED(penalty.PenaltyYards, -10, 0),
      CLEARED(penalty.PenalizedPlayer, 66, 0),
      CLEARED(penalty.PenaltyDecision, "A", ""),
      CLEARED(penalty.PenaltyAccepted, true, false),
      CLEARED(penalty.LossOfDown, true, false),
      CLEARED(penalty.AutomaticFirstDown, true, false),
      CLEARED(penalty.PenaltyAddedToPlay, true, false),
      CLEARED(penalty.PenaltyAutoAccepted, true, false),
      CLEARED(penalty.PenaltyAutoDeclined, true, false),
      CLEARED(penalty.PuntFoulOption, 2, 0),
      CLEARED(penalty.DownNotCounted, true, false),
      CLEARED(penalty.PlayCounts, false, true),
      CLEARED(penalty.SafetyByPenalty, 1, 0),
      CLEARED(penalty.ForcedFoul, "FACEMASK", ""),
      CLEARED(penalty.ForcedFoulSide, "DEF", ""),
      CLEARED(penalty.InterferenceSeen, 1, 0),
      CLEARED(penalty.LateHitSeen, 1, 0),
      CLEARED(penalty.FacemaskSeen, 1, 0),
      CLEARED(penalty.FacemaskMissed, 1, 0),
      CLEARED(penalty.InterferenceDefenderNamed, 1, 0),
      CLEARED(penalty.FlagPlacementDraw, 1, 0),
      CLEARED(penalty.ReturnFoulFlag, true, false),
      CLEARED(penalty.PuntTackOnYards, 15, 0),
      // Kick and return state.
      CLEARED(kick.KickResult, "G", " "),
      CLEARED(kick.KickOutcome, "RET", ""),
      CLEARED(kick.KickDistance, 44, 0),
      CLEARED(kick.KickReturnYards, 12, 0),
      CLEARED(kick.KickoffRollYards, 3, 0),
      CLEARED(kick.KickBlocked, true, false),
      CLEARED(kick.PuntReturnChoice, "FAIRCATCH", ""),
      CLEARED(kick.WatchOnside, true, false),
      CLEARED(kick.WatchFakes, true, false),
      CLEARED(kick.PuntMuffed, 1, 0),
      CLEARED(kick.ReturnSafe, 1, 0),
      CLEARED(kick.KickFumbleNoFlag, 1, 0),
      CLEARED(kick.FieldGoalNoFlag, 1, 0),
      CLEARED(kick.QuickPuntDraw, -2, 0),
      CLEARED(kick.KickReturnLateral, 1, 0),
      CLEARED(kick.KickoffNotPlayed, true, false),
      // Injury state.
      CLEARED(injury.InjuredSide, 2, 0),
      CLEARED(injury.InjuredPlayer, 40, 0),
      CLEARED(injury.InjuryLength, 3, 0),
      CLEARED(injury.InjuryOnPlay, true, false),
      CLEARED(injury.InjuryNarration, "he's hurt", ""),
      CLEARED(injury.ScratchPlayerSlot, 18, 0),
      // Marks of one play.
      CLEARED(narration.NarrationFirstLine, 4, 1),
      CLEARED(narration.NarrationEventLine1, 2, 0),
      CLEARED(narration.NarrationEventLine2, 3, 0),
      CLEARED(narration.NarrationEventLine3, 4, 0),
      CLEARED(narration.NarrationEventLine4, 5, 0),
      CLEARED(narration.FlagLine, 6, 0),
      CLEARED(marks.KickFieldedLine, 2, 0),
      CLEARED(marks.RunHandoffLine, 2, 0),
      CLEARED(marks.DropBackLine, 2, 0),
      CLEARED(marks.PassThrownLine, 2, 0),
      CLEARED(marks.PassBreakupLine, 2, 0),
      CLEARED(marks.MissedTackleLine, 2, 0),
      CLEARED(marks.TackleLine, 2, 0),
      CLEARED(marks.KickLine, 2, 0),
      CLEARED(marks.MissedTackleNumber, 2, 0),
      CLEARED(marks.DeflectorSlot, 9, 0),
      CLEARED(marks.FirstContactDefender, 33, 0),
      CLEARED(marks.FirstContactName, "Moss", ""),
      CLEARED(marks.PassDefenderName, "Nash", ""),
      CLEARED(marks.LineDeflectorName, "Eads", ""),
      ResetCase{"narration line marks",
                [](Game& g) {
                  // The hurt pair and the serious pair sit on different lines, so the reset has to
                  // clear each kind of mark on its own and not just one marked line.
                  g.narration.At(3).hurtSide = 1;
                  g.narration.At(3).hurtPlayer = 40;
                  g.narration.At(5).seriousInjurySide = 2;
                  g.narration.At(5).seriousInjuryPlayer = 41;
                  // A line far down the narration: a reset that stopped after the first few lines
                  // would pass on 3 and 5 and fail here.
                  g.narration.At(120).displayCode = 99;
                },
                [](const Game& g) {
                  // Reading goes through Line on the const game, while the dirtying above went
                  // through At, which gives a line that can be written.
                  const NarrationLine& hurt = g.narration.Line(3);
                  const NarrationLine& serious = g.narration.Line(5);
                  // The five marks are joined in one result, so a failure names this row but not
                  // which of the marks was left over.
                  return hurt.hurtSide == 0 && hurt.hurtPlayer == 0 && serious.seriousInjurySide == 0 &&
                         serious.seriousInjuryPlayer == 0 && g.narration.Line(120).displayCode == 0;
                }},
      CLEARED(marks.SpokenResult, "gain of 5", ""),
      CLEARED(marks.PeriodEndText, "end of the quarter", ""),
      CLEARED(narration.cast.CarrierName, "Doe ", ""),
      CLEARED(marks.HurrierName, "Roe ", ""),
      CLEARED(marks.ReverseReceiverName, "Poe ", ""),
      CLEARED(marks.LeadBlockerName, "Moe ", ""),
      CLEARED(marks.ScoreLineAppended, 1, 0),
      CLEARED(marks.DefenseConfusionTimeout, 1, 0),
      CLEARED(marks.FlagPickedUp, 1, 0),
      CLEARED(marks.BreakawayRun, 1, 0),
      CLEARED(marks.BallDroppedTold, 1, 0),
      CLEARED(marks.TackleAlreadyTold, 1, 0),
      CLEARED(marks.CarrierRemarkTold, 1, 0),
      CLEARED(marks.ReturnMoveTold, 1, 0),
      CLEARED(marks.DefenderFellTold, 1, 0),
      CLEARED(marks.StillOnFeetTold, 1, 0),
      CLEARED(marks.BreakawayMoveTold, 1, 0),
      CLEARED(marks.RunOutOfBoundsTold, 1, 0),
      CLEARED(marks.CatchAndHitTold, 1, 0),
      CLEARED(marks.HitJarredBall, 1, 0),
      CLEARED(marks.PassNarrationMarkA, 1, 0),
      CLEARED(marks.PassNarrationMarkB, 1, 0),
      CLEARED(marks.DivingCatch, 1, 0),
      CLEARED(marks.LeapingCatch, 1, 0),
      CLEARED(marks.TackleClipWanted, 1, 0),
      CLEARED(marks.TacklerFoundFlag, 1, 0),
      CLEARED(marks.TackleResultTold, true, false),
      CLEARED(marks.LongGainTold, true, false),
      CLEARED(marks.DownDistanceDone, 1, 0),
      CLEARED(marks.TimeoutTakenThisStop, 1, 0),
      CLEARED(marks.PlayClockHalted, true, false),
      CLEARED(marks.FormationAlertShown, 1, 0),
      CLEARED(marks.InjuryLengthLine, 7, 0),
      CLEARED(marks.TimeoutRunoffChoice, -99, 0),
      CLEARED(marks.ConversionTried, 1, 0),
      CLEARED(marks.QuarterEnded, 1, 0),
      CLEARED(marks.NowPlayingNeedsRefresh, 1, 0),
      CLEARED(marks.BasicPassFigures[4], 0.37, 0.0),
  };
}

// Every row gets a new Game, so a variable dirtied by one row cannot hide or cause a failure in
// the next. The checks do not abort, so one run reports all failing rows.
TEST(ClearPlayResultState, LeavesEveryTabledVariableAsTabled) {
  for (const auto& c : EveryPlayCases()) {
    SCOPED_TRACE(c.name);
    auto game = std::make_unique<Game>();
    // Puts the game in the middle of a drive, so the clearing that belongs to a drive's first play
    // stays out of this test. It has to come before the dirtying: the DrivePlays row sets 4 itself
    // and expects to find 4 afterwards.
    game->situation.DrivePlays = 3;
    c.dirty(*game);
    ClearPlayResultState(*game);
    EXPECT_TRUE(c.expected(*game));
  }
}

// Each group's figures go back to their initialisers whole, byte for byte,
// through the wide pieces and the tail past the last of them: a figure added
// to a group is reset with it, with no line of its own.
TEST(ClearPlayResultState, SetsEveryFigureBackToItsInitialiser) {
  // The groups are overwritten as raw memory here, so this works only while the figures types hold
  // plain values. A member that owns memory, such as a string, would be destroyed by the fill and
  // must stay outside them.
  const auto owned = std::make_unique<Game>();
  Game& g = *owned;
  // These fresh objects are the yardstick. The later comparison covers padding bytes as well as
  // members, so the reset has to match these objects in both.
  static const PlayResultFigures kResult{};
  static const PenaltyFigures kPenalty{};
  static const KickFigures kKick{};
  static const InjuryFigures kInjury{};
  static const PlayMarkFigures kMarks{};
  static const PassNarrationFigures kPassMarks{};
  // Describes one group as bare memory, so that a single loop can fill and compare groups of
  // different types. It owns nothing: the pointers lead into the game and to the static fresh
  // objects.
  struct Block {
    const char* name;
    void* at;
    const void* fresh;
    // The size of the figures type itself, which bounds both the fill and the comparison.
    std::size_t size;
  };
  // The casts narrow each member to its figures part, so the fill leaves alone whatever the
  // enclosing object holds beside it. A new group of figures must be added here by hand; a new
  // figure within a listed group is covered through sizeof.
  const Block blocks[] = {
      {"result", static_cast<PlayResultFigures*>(&g.result), &kResult, sizeof(kResult)},
      {"penalty", static_cast<PenaltyFigures*>(&g.penalty), &kPenalty, sizeof(kPenalty)},
      {"kick", static_cast<KickFigures*>(&g.kick), &kKick, sizeof(kKick)},
      {"injury", static_cast<InjuryFigures*>(&g.injury), &kInjury, sizeof(kInjury)},
      {"marks", static_cast<PlayMarkFigures*>(&g.marks), &kMarks, sizeof(kMarks)},
      {"pass marks", static_cast<PassNarrationFigures*>(&g.marks.pass), &kPassMarks, sizeof(kPassMarks)},
  };
  // Every byte is made nonzero, so a byte the reset skips shows up even where the initialiser is
  // zero. All groups are filled before the one reset, which must therefore restore them together.
  for (const Block& b : blocks) std::memset(b.at, 0xA5, b.size);
  ClearPlayResultState(g);
  // Compares bytes and not values, so it also catches a member that no table row mentions. The
  // group's name is the only hint in the failure message.
  for (const Block& b : blocks) EXPECT_EQ(std::memcmp(b.at, b.fresh, b.size), 0) << b.name;
}

// Kept through a drive: cleared only when the next play opens a drive.
std::vector<ResetCase> DriveKeptCases(bool newDrive) {
  // Both branches list the same six members with the same dirty values and differ only in what
  // they expect. A new drive-long option has to be added to both.
  if (newDrive) {
    return {CLEARED(offense.ShotgunOption, true, false),
            CLEARED(offense.PistolOption, 1, 0),
            CLEARED(offense.StayInOption, 1, 0),
            CLEARED(offense.HeadOutOfBoundsOption, true, false),
            CLEARED(offense.QBMustPassOption, true, false),
            CLEARED(defense.DefenseAttitude, "AGGRESSIVE", "NORMAL")};
  }
  return {KEPT(offense.ShotgunOption, true),    KEPT(offense.PistolOption, 1),
          KEPT(offense.StayInOption, 1),        KEPT(offense.HeadOutOfBoundsOption, true),
          KEPT(offense.QBMustPassOption, true), KEPT(defense.DefenseAttitude, std::string("AGGRESSIVE"))};
}

// PistolOption shows the rule: dirtied to 1, it must read 0 after a reset with DrivePlays 0, and
// still 1 with DrivePlays 1 or 6.
TEST(ClearPlayResultState, DriveOptionsSurviveUntilTheFirstPlayOfADrive) {
  // 0 stands for the first play of a drive and 1 is the nearest value that must not count as one;
  // 6 is a drive well under way.
  for (const int drivePlays : {0, 1, 6}) {
    for (const auto& c : DriveKeptCases(drivePlays == 0)) {
      // The same member names come round once for each drive length, so the trace needs the number
      // to tell the runs apart.
      SCOPED_TRACE(c.name + " with DrivePlays " + std::to_string(drivePlays));
      auto game = std::make_unique<Game>();
      game->situation.DrivePlays = drivePlays;
      c.dirty(*game);
      ClearPlayResultState(*game);
      EXPECT_TRUE(c.expected(*game));
    }
  }
}

// The slot tables are cleared by hand, a piece at a time: every entry,
// element 0 and slot 75 too, and nothing of the members around them.
TEST(ClearSlotTable, ZerosTheWholeTableAndNothingBeside) {
  const auto owned = std::make_unique<Game>();
  DefensiveCall& d = owned->defense;
  // The two counts act as sentinels beside the tables: 7 and 8 must still be there after both
  // clearings.
  d.BlitzerCount = 7;
  d.BlitzOption = 8;
  // Filling from begin to end takes in element 0. With -1 every bit of an entry is set, so an
  // entry cleared only in part would not read 0.
  for (BySlot<int>* table : {&d.BlitzFlags, &d.BlitzSelection}) std::fill(table->begin(), table->end(), -1);
  // The tables are cleared one after the other, with checks in between. While the second still
  // holds -1 throughout, a clearing that ran out of the first into it would be seen.
  ClearSlotTable(d.BlitzFlags);
  EXPECT_TRUE(std::all_of(d.BlitzFlags.begin(), d.BlitzFlags.end(), [](int v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(d.BlitzSelection.begin(), d.BlitzSelection.end(), [](int v) { return v == -1; }));
  ClearSlotTable(d.BlitzSelection);
  EXPECT_TRUE(std::all_of(d.BlitzSelection.begin(), d.BlitzSelection.end(), [](int v) { return v == 0; }));
  EXPECT_EQ(d.BlitzerCount, 7);
  EXPECT_EQ(d.BlitzOption, 8);
}

TEST(ClearPlayResultState, TempoResetsOnlyWhenTheClockStopped) {
  const auto owned = std::make_unique<Game>();
  Game& game = *owned;
  // Relies on a fresh Game having its clock running: the first reset must then leave the tempo at
  // 1.
  game.situation.Tempo = 1;
  ClearPlayResultState(game);
  EXPECT_EQ(game.situation.Tempo, 1);
  // The stopped clock is an input to the reset and not something it clears. The same game now
  // loses its tempo, 1 becoming 0, while the flag itself stays set.
  game.situation.ClockStopped = true;
  ClearPlayResultState(game);
  EXPECT_EQ(game.situation.Tempo, 0);
  EXPECT_TRUE(game.situation.ClockStopped);
}

// The reset has to copy the result into the finished play before it wipes the result; in the other
// order the copies would hold only cleared values. The touchdown copies are taken when
// TouchdownFlag is set, the previous pass result after every play.
TEST(ClearPlayResultState, TouchdownCopiesHoldUntilTheNextTouchdown) {
  const auto owned = std::make_unique<Game>();
  Game& game = *owned;
  game.situation.TouchdownFlag = true;
  game.result.PlayKind = kPlayKindPass;
  game.result.PlayYards = 0;
  game.result.PassResult = "I";
  game.result.FumbleState = "N";
  ClearPlayResultState(game);
  EXPECT_EQ(game.finished.TouchdownPlayKind, kPlayKindPass);
  EXPECT_EQ(game.finished.TouchdownPassResult, "I");
  EXPECT_EQ(game.finished.TouchdownFumbleState, "N");
  // Taken on the same reset as the touchdown copies, but by the rule for every play, which is why
  // it alone changes below.
  EXPECT_EQ(game.finished.PreviousPassResult, "I");

  // The try and later plays change nothing of the copies but the pass result.
  game.result.PlayKind = kPlayKindRun;
  game.result.PlayYards = 4;
  // TouchdownFlag is not set for this play, because the reset above has already cleared it. The
  // run for 4 yards must therefore leave the touchdown copies as they were.
  game.result.PassResult = "";
  ClearPlayResultState(game);
  EXPECT_EQ(game.finished.TouchdownPlayKind, kPlayKindPass);
  EXPECT_EQ(game.finished.TouchdownPassResult, "I");
  EXPECT_EQ(game.finished.PreviousPassResult, "");

  // The flag has to be raised again for each touchdown, since every reset lowers it.
  game.situation.TouchdownFlag = true;
  game.result.PlayKind = kPlayKindRun;
  game.result.PlayYards = 61;
  game.result.FumbleState = "D";
  ClearPlayResultState(game);
  EXPECT_EQ(game.finished.TouchdownPlayKind, kPlayKindRun);
  EXPECT_EQ(game.finished.TouchdownPlayYards, 61);
  // The new touchdown replaces the whole set of copies. The pass result was blank on this run, so
  // the old "I" must give way to a blank and not linger from the earlier score.
  EXPECT_EQ(game.finished.TouchdownPassResult, "");
  EXPECT_EQ(game.finished.TouchdownFumbleState, "D");
}

// Everything is written and reset in one game before the other is read, so state kept in a static
// or global would show up in the second game.
TEST(Game, TwoGamesShareNothing) {
  const auto ownedA = std::make_unique<Game>();
  const auto ownedB = std::make_unique<Game>();
  Game& a = *ownedA;
  Game& b = *ownedB;
  a.SideTeamNumber[1] = 14;
  a.Side(1).teamNumber = 14;
  a.Side(1).lastNames[22] = "Doe";
  a.situation.Score[2] = 21;
  a.result.PlayYards = 9;
  a.offense.ShotgunOption = true;
  a.log.PlayNoteOffenseText[1] = "3/12";
  // Resetting the first game must neither reach into the second nor touch its own roster, which is
  // checked at the end by the name "Doe".
  ClearPlayResultState(a);

  EXPECT_EQ(b.SideTeamNumber[1], 0);
  EXPECT_EQ(b.Side(1).teamNumber, 0);
  EXPECT_EQ(b.Side(1).lastNames[22], "");
  EXPECT_EQ(b.situation.Score[2], 0);
  EXPECT_TRUE(b.log.PlayNoteOffenseText[1].empty());
  EXPECT_NE(&a.Side(1), &b.Side(1));
  EXPECT_EQ(a.Side(1).lastNames[22], "Doe");
}

TEST(Game, SidesOneToFourAndNoOther) {
  const auto owned = std::make_unique<Game>();
  Game& game = *owned;
  // Side numbers start at 1, so 0 is an error just as 5 is, and both must throw instead of
  // returning some side.
  for (int s = 1; s <= 4; ++s) EXPECT_NO_THROW(game.Side(s));
  EXPECT_NE(&game.Side(3), &game.Side(4));
  EXPECT_THROW(game.Side(0), std::out_of_range);
  EXPECT_THROW(game.Side(5), std::out_of_range);
  // The sides are set to 2 and 1, so Offense and Defense have to look up the current numbers; a
  // fixed answer of side 1 for the offense would fail.
  game.situation.OffenseSide = 2;
  game.situation.DefenseSide = 1;
  EXPECT_EQ(&game.Offense(), &game.Side(2));
  EXPECT_EQ(&game.Defense(), &game.Side(1));
}

TEST(Game, BoardSidesReadEmptyUntilChangedAndTravelWithCopies) {
  const auto owned = std::make_unique<Game>();
  Game& game = *owned;
  // Reading through a const reference picks the const form of Side, which shows an empty side
  // without making one. The form that can write makes sides 3 and 4 on first use, so asking
  // through the wrong one would change what SideMade reports.
  const Game& view = game;
  EXPECT_EQ(view.Side(3).teamNumber, 0);
  EXPECT_EQ(view.Side(4).lastNames[9], "");
  // Comes after the reads above on purpose: they must not have made the sides.
  EXPECT_FALSE(game.SideMade(3));
  EXPECT_FALSE(game.SideMade(4));
  EXPECT_THROW(view.Side(5), std::out_of_range);

  // The first access that can write makes side 3, and side 4 must stay unmade.
  game.Side(3).teamNumber = 7;
  game.Side(3).lastNames[9] = "Roe";
  EXPECT_TRUE(game.SideMade(3));
  EXPECT_FALSE(game.SideMade(4));
  EXPECT_EQ(view.Side(3).lastNames[9], "Roe");

  // A copy has a side 3 of its own with the same men.
  const auto copy = std::make_unique<Game>(game);
  // The copy is deep: a different address here, and a name changed in the copy does not reach the
  // original below.
  EXPECT_NE(&copy->Side(3), &game.Side(3));
  copy->Side(3).lastNames[9] = "Poe";
  EXPECT_EQ(view.Side(3).lastNames[9], "Roe");
  // Copying carries over the unmade state too, so side 4 is not made in the copy just because side
  // 3 was.
  EXPECT_FALSE(copy->SideMade(4));

  // Assigned over, a game takes the other's sides, made or not.
  const auto other = std::make_unique<Game>();
  *other = game;
  // The const view matters in this check: the writing form of Side could make an empty side and so
  // alter the game under test.
  EXPECT_EQ(std::as_const(*other).Side(3).lastNames[9], "Roe");
  // Assigning a fresh game must drop the side 3 made earlier. The view still refers to the same
  // object, so it now reads that side as empty.
  game = Game{};
  EXPECT_FALSE(game.SideMade(3));
  EXPECT_EQ(view.Side(3).teamNumber, 0);
  EXPECT_EQ(view.Side(3).lastNames[9], "");
  *other = *copy;
  // The target already had a side 3 with "Roe", so this shows that assignment replaces a made side
  // as well as filling in an unmade one.
  EXPECT_EQ(std::as_const(*other).Side(3).lastNames[9], "Poe");
}

TEST(PlayBoxCode, WordsReadBackAndUnknownWordsReadBlank) {
  // Walks the codes by number up to Count, so they must run from 0 without gaps and Count must
  // stay last. A new code is then covered without touching the test.
  for (int i = 0; i < static_cast<int>(PlayBoxCode::Count); ++i) {
    const auto code = static_cast<PlayBoxCode>(i);
    EXPECT_EQ(ParsePlayBoxCode(PlayBoxCodeText(code)), code) << PlayBoxCodeText(code);
  }
  // The round trip above would still pass if a word were respelled in the table, so two exact
  // spellings are pinned here.
  EXPECT_EQ(PlayBoxCodeText(PlayBoxCode::KickReturn2), "KICKRETURN-2");
  EXPECT_EQ(PlayBoxCodeText(PlayBoxCode::DefenseTimeOption), "DEFENSE-TIME-OPTION");
  // Case matters: a word in small letters is unknown and reads as Blank instead of failing.
  EXPECT_EQ(ParsePlayBoxCode("offense"), PlayBoxCode::Blank);
}

// A coach that records what it was asked and answers with fixed choices.
class RecordingCoach final : public ComputerDecisions {
 public:
  // The two play calls answer by writing into the game, where the other decisions return their
  // answer.
  void CallOffense(Game& game, PlayBoxCode) override { game.offense.OffensivePlayCall = "DIVE"; }
  void CallDefense(Game& game, PlayBoxCode) override { game.defense.DefensivePlayCall = "BASIC"; }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel& panel) override {
    // Answers with the number of buttons, so the caller can tell that the panel arrived whole:
    // three buttons give choice 3.
    return {static_cast<int>(panel.buttons.size()), 1};
  }
  // Says yes for side 2 alone, so a host that passed on the wrong side number would get the wrong
  // answer.
  bool WantsDefenseTimeout(const Game&, int side) override { return side == 2; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {false, 0}; }
  // The limit is strict: 60 percent is challenged, 50 is not.
  bool WantsChallenge(const Game&, const ChallengeQuestion& q) override { return q.overturnPercent > 50; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override {
    return CoinTossChoice::DeferToSecondHalf;
  }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return SecondHalfChoice::Kickoff; }
};

// The engine tests a call by its number, the files and screens by its text:
// the two must agree for every word, known or not, however it was set.
TEST(CallWord, NumberAgreesWithTextForEveryWordAndEveryWayOfSettingIt) {
  const auto& words = call_word_detail::kWords;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // A word's number is its place in the table plus one, which leaves 0 free to mean a word the
    // table lacks.
    EXPECT_EQ(call_word_detail::Lookup(words[i]), i + 1) << words[i];
    // A near miss (one letter more, the last one changed) is no word at all
    // unless the table holds it too.
    for (const std::string& miss : {std::string(words[i]) + "X", std::string(words[i].substr(0, words[i].size() - 1)) + "@"}) {
      // The expected number comes from a plain search of the table, independent of Lookup. For
      // "OUT" the misses are "OUTX" and "OU@"; each must give 0 unless the table happens to hold
      // it.
      const auto* it = std::find(words.begin(), words.end(), miss);
      const std::size_t expected = it == words.end() ? 0 : static_cast<std::size_t>(it - words.begin()) + 1;
      EXPECT_EQ(call_word_detail::Lookup(miss), expected) << miss;
    }
  }
  EXPECT_EQ(call_word_detail::Lookup(""), 0);
  EXPECT_EQ(call_word_detail::Lookup("spike"), 0);
  EXPECT_EQ(call_word_detail::Lookup("ZULU"), 0);

  // A word never set is empty and belongs to no set, even though it was given no text to compare.
  CallWord call;
  EXPECT_TRUE(call.empty());
  EXPECT_FALSE(call.IsOneOf({"SPIKE", "BADSNAP", "WRPASS"}));
  call = "SPIKE";
  EXPECT_TRUE(call.Is("SPIKE"));
  EXPECT_FALSE(call.Is("SCREEN"));
  EXPECT_TRUE(call.IsOneOf({"SCREEN", "SPIKE"}));
  call = std::string("SPIKES");  // an old file's word
  // Only the whole word counts, so a longer word that begins with "SPIKE" is not taken for it, and
  // its own text must survive unchanged.
  EXPECT_FALSE(call.Is("SPIKE"));
  EXPECT_EQ(call, "SPIKES");
  // A word numbered while compiling leaves nothing of the old file's text.
  call = "SPIKE"_word;
  EXPECT_TRUE(call.Is("SPIKE"));
  EXPECT_EQ(call.str(), "SPIKE");
  // A word numbered at compile time must equal the same word looked up from a string at run time.
  EXPECT_EQ(call, CallWord(std::string("SPIKE")));
  const std::string text = "WRPASS";
  call = text;
  // The copy keeps its own word, so clearing the first one below must leave it as "WRPASS".
  const CallWord copy = call;
  EXPECT_TRUE(copy.Is("WRPASS"));
  EXPECT_EQ(copy.str(), "WRPASS");
  call.clear();
  EXPECT_FALSE(call.Is("WRPASS"));
  EXPECT_TRUE(copy.Is("WRPASS"));
  call = std::string_view("BADSNAP-KICKERRUN");
  EXPECT_TRUE(call.Is("BADSNAP-KICKERRUN"));
  // The shorter word is a prefix of the one held, and must not match either.
  EXPECT_FALSE(call.Is("BADSNAP"));
}

// A set of words holds its own words and no other: the table's first and last
// words and those numbered either side of 64, where the set's halves meet.
TEST(CallWord, OneOfASetIsExactlyTheSetsOwnWords) {
  // Pins the numbers that the middle case depends on. If words are added to the table and these
  // two move away from 64, the build stops here, and words on either side of the new boundary have
  // to be chosen for this test.
  static_assert(call_word_detail::Lookup("OFFTACKLE") == 63 && call_word_detail::Lookup("OUTSIDE") == 65);
  const auto& words = call_word_detail::kWords;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const CallWord call(words[i]);
    // The expected answer is worked out from the text, while IsOneOf goes by number, so the two
    // ways check each other over the whole table.
    const bool edges = words[i] == "AGGRESSIVE" || words[i] == "OUT" || words[i] == "ZONE";
    const bool middle = words[i] == "OFFTACKLE" || words[i] == "OUTSIDE";
    EXPECT_EQ(call.IsOneOf({"AGGRESSIVE", "OUT", "ZONE"}), edges) << words[i];
    EXPECT_EQ(call.IsOneOf({"OFFTACKLE", "OUTSIDE"}), middle) << words[i];
    // A set without words must hold nothing, whichever word is asked about.
    EXPECT_FALSE(call.IsOneOf({})) << words[i];
  }
  // A word the table lacks is in no set, whatever its text.
  EXPECT_FALSE(CallWord(std::string("OUTS")).IsOneOf({"AGGRESSIVE", "OUT", "OUTSIDE", "ZONE"}));
  // An empty word has number 0, as every unknown word does, so a set must never count 0 as one of
  // its members.
  EXPECT_FALSE(CallWord().IsOneOf({"AGGRESSIVE", "OUT", "OUTSIDE", "ZONE"}));
}

// A known word is kept as its number and an unknown one as its text: however
// a word was last set, it reads back and compares as its text alone.
TEST(CallWord, ReadsAndComparesAsItsTextWhetherKnownOrNot) {
  struct Case {
    std::string_view a, b;
  };
  // The pairs mix known, unknown and empty words. Words the table lacks all share number 0, so two
  // of them can be told apart only by text; "l" and "L" differ because case counts.
  for (const Case c : {Case{"ZONE", "ZONE"}, Case{"ZONE", "MAN"}, Case{"ZONES", "ZONES"}, Case{"ZONES", "ZONEX"},
                       Case{"ZONE", "ZONES"}, Case{"", ""}, Case{"", "L"}, Case{"l", "L"}}) {
    CallWord a;
    CallWord b;
    // Each word is set over a word of the other kind first, which it must replace.
    a = std::string("SOMETHING ELSE");
    // The two words are set from different types, a string view here and a string below, and must
    // still compare by content alone.
    a = c.a;
    b = "NORMAL";
    b = std::string(c.b);
    EXPECT_EQ(a == b, c.a == c.b) << c.a << " / " << c.b;
    EXPECT_EQ(a == c.b, c.a == c.b) << c.a << " / " << c.b;
    EXPECT_EQ(a.str(), c.a);
    EXPECT_EQ(std::string_view(a), c.a);
    // The text must also end where the word ends when read as a C string, with nothing left of the
    // longer word held before.
    EXPECT_EQ(std::string_view(a.c_str()), c.a);
    EXPECT_EQ(a.size(), c.a.size());
    EXPECT_EQ(a.empty(), c.a.empty());
    EXPECT_EQ(a + "-X", std::string(c.a) + "-X");
    // A copy of either kind, over a word of the other kind, reads as the word copied.
    CallWord copied(std::string("SOMETHING ELSE"));
    // The first word comes round again, so for a pair such as "ZONE" and "ZONES" the target goes
    // from one kind of word to the other and back, and each copy has to clear away what the last
    // one left.
    for (const CallWord* from : {&a, &b, &a}) {
      copied.CopyFrom(*from);
      EXPECT_TRUE(copied == *from) << c.a << " / " << c.b;
      EXPECT_EQ(copied.str(), from->str());
      // The number must travel along with the text, since Is and IsOneOf would otherwise disagree
      // with what the copy reads as.
      EXPECT_EQ(copied.Code(), from->Code());
      EXPECT_EQ(copied.empty(), from->empty());
    }
  }
  // The words the defence's call and the route carry are numbered too.
  DefensiveCall def;
  // The default value has to carry its number too, not just its text, or a call that was never set
  // would fail this test.
  EXPECT_TRUE(def.CoverageDepth.Is("NORMAL"));
  def.CoverageKind = "MAN";
  def.LinePlay = std::string("OUTSIDE");
  EXPECT_TRUE(def.CoverageKind.Is("MAN"));
  EXPECT_TRUE(def.LinePlay.Is("OUTSIDE"));
  def.CoverageKind = "ZO";  // an old message's cut-off word
  // A cut-off word is not completed to "ZONE"; it stays outside the set and keeps its own two
  // letters.
  EXPECT_FALSE(def.CoverageKind.IsOneOf({"MAN", "ZONE"}));
  EXPECT_EQ(def.CoverageKind, "ZO");
}

TEST(InstantHost, AsksTheComputerCoachAndNeverWaits) {
  RecordingCoach coach;
  InstantHost host(coach);
  const auto owned = std::make_unique<Game>();
  Game& game = *owned;
  // The play calls return nothing, so the forwarding shows only in what the coach wrote into the
  // game.
  host.CallOffense(game, PlayBoxCode::Offense);
  host.CallDefense(game, PlayBoxCode::Defense);
  EXPECT_EQ(game.offense.OffensivePlayCall, "DIVE");
  EXPECT_EQ(game.defense.DefensivePlayCall, "BASIC");
  SpecialTeamsPanel panel;
  panel.buttons = {"Punt Return", "Punt Block", "Let Punt Roll"};
  // Three buttons went in, and the coach answers with their count, so 3 proves that the panel was
  // passed through.
  EXPECT_EQ(host.ChooseSpecialTeams(game, panel).PlayListChoice, 3);
  EXPECT_TRUE(host.AskDefenseTimeout(game, 2));
  EXPECT_FALSE(host.DecidePenalty(game, {}).accept);
  ChallengeQuestion close;
  close.overturnPercent = 60;
  // 60 lies above the coach's limit of 50, so a yes here has to come from the figure in the
  // question.
  EXPECT_TRUE(host.AskChallenge(game, close));
  EXPECT_EQ(host.ChooseCoinToss(game, {}), CoinTossChoice::DeferToSecondHalf);
  EXPECT_EQ(host.ChooseSecondHalf(game, 1), SecondHalfChoice::Kickoff);
  // What a computer does where no coach is asked: keep the call, go on.
  EXPECT_EQ(host.AskAudible(game, {}).choice, AudibleChoice::KeepCall);
  EXPECT_EQ(host.PauseAutoplay(game), AutoplayResume::Continue);
  // There is nothing to check afterwards: the call must simply return, and a host that really
  // paced the game would hold up the test here.
  host.Pace(PaceKind::NarrationLine, 60000);
}

TEST(SetLetterMark, ReadsAsTheLetterWhateverTheMarkHeld) {
  // The mark before may be a letter, nothing, or a longer foul word.
  for (const char* before : {"Y", "", "OFFPRE"}) {
    std::string mark = before;
    // The old text has to be replaced and its length set back to 1. Overwriting just the first
    // letter would turn "OFFPRE" into "NFFPRE", and an empty mark has no first letter to
    // overwrite.
    SetLetterMark(mark, 'N');
    EXPECT_EQ(mark, "N") << "over \"" << before << '"';
  }
}

}  // namespace
}  // namespace fb
