#pragma once
// What a panel action of the game screen comes to. The window turns a click
// into a command of this folder; the command refuses (a message box with its
// text and caption, the game left as it was), asks a question first (the
// window asks it and runs the command again with the answer), or has set the
// call and submits it (the window answers the decision the game waits for).

#include <string>
#include <utility>

namespace fb {

// The questions a command may ask before it acts.
enum class PanelQuestion {
  None,
  KeyReceiver,     // a WR or TE keyed to run
  ConfirmKick,     // a punter or kicker without real-season kicks
  ConfirmPlay,     // "Confirm play choice."
  PoorPlayChoice,  // "Poor Play Choice?"
  TimeoutOptions,  // the offence picks when its timeout is taken
  DefenseTimeout,  // "Timeout?" for the defence
};

struct PanelOutcome {
  enum class Kind {
    Ignored,    // nothing happens (busy, not this side's box, a beep)
    Refused,    // `text` in a box captioned `caption`; the game unchanged
    Ask,        // `question` to ask with `text` and `caption`
    Chosen,     // the call is set in the game, to be submitted by a later click
    Submitted,  // the call is set in the game; the decision may be answered
  };
  Kind kind = Kind::Ignored;
  PanelQuestion question = PanelQuestion::None;
  std::string text;
  std::string caption;

  static PanelOutcome Ignore() { return {}; }
  static PanelOutcome Refuse(std::string text, std::string caption) {
    return {Kind::Refused, PanelQuestion::None, std::move(text), std::move(caption)};
  }
  // A refusal whose message is its own caption.
  static PanelOutcome Refuse(const std::string& text) { return Refuse(text, text); }
  static PanelOutcome Ask(PanelQuestion question, std::string text, std::string caption) {
    return {Kind::Ask, question, std::move(text), std::move(caption)};
  }
  static PanelOutcome Choose() { return {Kind::Chosen, PanelQuestion::None, {}, {}}; }
  static PanelOutcome Submit() { return {Kind::Submitted, PanelQuestion::None, {}, {}}; }

  bool Refused() const { return kind == Kind::Refused; }
  bool Submitted() const { return kind == Kind::Submitted; }
};

}  // namespace fb
