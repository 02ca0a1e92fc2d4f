/*
 * Takes one second off the waiting coach's play clock and tells the screen what to show and close.
 * TickPlayClock passes its guards, counts down, picks a warning, and at exactly 0 writes the
 * forced call into the game for the caller to submit. The count lives in the game's flow, while
 * TickClockRunningBlink changes nothing and returns the label's next state.
 */
#include "gamescreen/PlayClock.h"

#include "engine/Game.h"
#include "engine/Returners.h"

namespace fb {

namespace {

constexpr int kQuickSubWarning = 5;
constexpr int kBlinkSeconds = 150;
constexpr int kHiddenMs = 200;
constexpr int kShownMs = 600;

}  // namespace

PlayClockTick TickPlayClock(Game& game, const PlayClockView& view) {
  PlayClockTick tick;
  auto& flow = game.flow;
  auto& s = game.situation;
  if (game.modes.InstantMode || s.PlayBoxState == PlayBoxCode::GameDone) return tick;
  const bool timeoutCalled = s.TimeoutCalled[1] == 1 || s.TimeoutCalled[2] == 1;
  // The tick goes back with shown false and no text, and the clock keeps its value.
  if (timeoutCalled || !view.boxOpen || view.playShowing) return tick;
  if (view.otherCopysTurn) return tick;
  tick.shown = flow.PlayClockShown;
  tick.text = flow.PlayClockText;
  // The second after 0 takes the clock to -1, where counting ends, so the run-out call cannot fire
  // twice.
  if (flow.PlayClock < 0) {
    tick.text = " :00 ";
    return tick;
  }
  const PlayBoxCode box = s.PlayBoxState;
  // The clock runs in the offence's and the defence's boxes only, and not on
  // a try after a touchdown.
  const bool counts = (box == PlayBoxCode::Offense || box == PlayBoxCode::Defense) && !s.TouchdownFlag &&
                      flow.PlayClockShown && flow.PlayClockOn && !view.penaltyDialogOpen && !view.paused;
  if (!counts) return tick;
  --flow.PlayClock;
  flow.PlayClockText = flow.PlayClock < 0 ? std::string(" :00 ") : PlayClockLabelText(flow.PlayClock);
  tick.text = flow.PlayClockText;
  tick.shown = true;
  tick.closeQuickSub = flow.PlayClock < kQuickSubWarning;
  if (tick.closeQuickSub) tick.action = PlayClockTick::Action::CloseQuickSub;
  // This replaces CloseQuickSub, which is why closeQuickSub is a separate flag: at 4 both closings
  // apply, at 5 just this one.
  if (flow.PlayClock >= 1 && flow.PlayClock <= kQuickSubWarning) tick.action = PlayClockTick::Action::CloseGameWindows;
  if (flow.PlayClock != 0) return tick;
  flow.PlayListChoice = 1;
  if (box == PlayBoxCode::Offense) {
    ResetNarration(game);
    game.offense.OffensivePlayCall = "DELAY";
    game.defense.DefensivePlayCall = "DELAY";
    tick.action = PlayClockTick::Action::OffenseOutOfTime;
  } else {
    game.defense.DefensivePlayCall = "BASIC";
    tick.action = PlayClockTick::Action::DefenseOutOfTime;
  }
  return tick;
}

std::optional<ClockRunningBlink> TickClockRunningBlink(const Game& game, bool playShowing, bool labelGreen,
                                                       bool labelVisible) {
  const auto& s = game.situation;
  if (playShowing || game.modes.InstantMode || s.PlayBoxState == PlayBoxCode::GameDone || s.ClockSeconds <= 0 ||
      s.ClockStopped) {
    return std::nullopt;
  }
  // Quarters above 4 count as late too; the flashing starts at 150 seconds left, not at 151.
  const bool lateInHalf = s.Quarter == 2 || s.Quarter >= 4;
  if (!labelGreen || s.ClockSeconds > kBlinkSeconds || !lateInHalf) return std::nullopt;
  return labelVisible ? ClockRunningBlink{false, kHiddenMs} : ClockRunningBlink{true, kShownMs};
}

}  // namespace fb
