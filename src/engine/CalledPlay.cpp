/*
 * Takes a coach's call, checks it against the box that is waiting, stores it in the game and moves
 * the play box on. HandlePlayCalled is the way in: it asks CheckPlayCall for a refusal, hands an
 * accepted call to ApplyPlayCall, and goes on to SetPlaybox only when the call was applied here.
 * ApplyPlayCall does not repeat the checks, so it relies on a call that has passed them. Most
 * plays need two calls: the first leaves its word in the offence's data and opens the answering
 * box, the second runs the play through `f.phases`. On the internet client no phase is run; the
 * completing call goes out through `f.host`.
 */
#include "engine/CalledPlay.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/calls/CallLimits.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {

using Words = std::vector<std::string_view>;

// The limit is inclusive: a word of 20 characters passes and one of 21 is refused.
constexpr std::size_t kMaxCallLength = 20;

// The rows of the panels: entry k of a row is choice k. An empty word marks
// a choice that sends the box back to the offence's call.
const Words kFieldGoalCalls{"FIELDGOAL", "FAKERUN-HOLDER", "FAKERUN-KICKER", "FAKEPASS-HOLDER", ""};
// Position in a row is its meaning: screen buttons and remote calls send only the number, so
// reordering a row changes what an existing choice does.
const Words kFieldGoalDefenses{"BLOCK", "WATCHFAKES"};
const Words kPuntCalls{"PUNTDEEP", "PUNTSIDELINE", "PUNTPOOCH", "FAKERUN", "FAKEPASS", ""};
const Words kPuntReturnChoices{"RETURN", "BLOCK", "LETROLL", "FAIRCATCH", "RETURN"};
const Words kPuntReturnAfterKickChoices{"RETURN", "FAIRCATCH", "LETROLL"};
const Words kKickoffCalls{"KICKDEEP", "KICKANGLE", "KICKSQUIB", "KICKONSIDE"};
// The fifth punt-return choice stores the same word as the first, "RETURN", and differs only in
// setting `WatchFakes`. This number must stay in step with the position of that second "RETURN" in
// kPuntReturnChoices.
constexpr int kWatchFakesPuntChoice = 5;

// "TIME-DEFENSE" is listed here so that it passes the membership test and reaches the timeout
// check. It is also among the special-teams words, which keeps the offence from sending the
// defence's timeout as its own call.
const Words kDefensiveCalls{"BASIC", "RUN", "PASS", "PREVENT", "GOALLINE", "TIME-DEFENSE"};
// Words that belong to the kick boxes, never to a scrimmage call.
const Words kSpecialTeamsWords{
    "PT",        "FG",           "FIELDGOAL",  "FAKERUN-HOLDER", "FAKERUN-KICKER", "FAKEPASS-HOLDER",
    "PUNTDEEP",  "PUNTSIDELINE", "PUNTPOOCH",  "FAKERUN",        "FAKEPASS",       "KICKDEEP",
    "KICKANGLE", "KICKSQUIB",    "KICKONSIDE", "TIME-DEFENSE",   "FUMBLEPUNT",     "FUMBLEPUNT-RUN"};
// After these calls OfferAudible withdraws the offer, even one the coach has asked for.
const Words kNoAudibleCalls{"NO-PLAY", "SPIKE", "QBKNEEL", "DELAY"};
// The boxes whose call is the second of a pair: after it the host runs the
// play and the client's coach watches its result.
const Words kSecondCallBoxes{"DEFENSE",    "FIELDGOALRETURN", "PUNTRETURN",       "PUNTRETURN-2",
                             "KICKRETURN", "KICKRETURN-2",    "EXTRAPOINTDEFENSE"};

// Matches whole words exactly, so "FAKERUN" does not match "FAKERUN-HOLDER".
bool Contains(const Words& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsCollegeOrHighSchoolOvertime(const GameFlow& f) {
  return f.game.situation.Quarter > 4 && (f.rules.IsCollege() || f.rules.HighSchoolRules != 0);
}

// Tests only the form of the word, not whether such a play exists: upper-case letters, digits and
// hyphens pass, while an empty word, a space or a lower-case letter fails.
bool WellFormedCallWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxCallLength) return false;
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; });
}

// How many entries the panel of the box offers.
int ChoiceCount(const GameFlow& f, PlayBoxCode box) {
  // A result of 0 means that the box has no panel; CheckPlayCall turns it into a refusal. The
  // counts come from the rows where there is one, so a row and its allowed range cannot drift
  // apart.
  switch (box) {
    case PlayBoxCode::FieldGoal:
      return static_cast<int>(kFieldGoalCalls.size());
    case PlayBoxCode::FieldGoalReturn:
      return static_cast<int>(kFieldGoalDefenses.size());
    case PlayBoxCode::Punt:
      return static_cast<int>(kPuntCalls.size());
    case PlayBoxCode::PuntReturn:
      // A free kick after a safety cannot be blocked, let roll or fair caught.
      return f.game.snap.SafetyFlag ? 1 : static_cast<int>(kPuntReturnChoices.size());
    case PlayBoxCode::PuntReturn2:
      return static_cast<int>(kPuntReturnAfterKickChoices.size());
    case PlayBoxCode::Kickoff:
      return static_cast<int>(kKickoffCalls.size());
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
      // The kick return boxes have no row of words. This 2 has to agree with the tests for choices
      // 1 and 2 in ApplyPlayCall.
      return 2;
    case PlayBoxCode::ExtraPoint:
      return f.rules.TwoPointConversions == 1 ? 2 : 1;
    default:
      return 0;
  }
}

std::optional<std::string> CheckTimeout(const GameFlow& f, int side) { return CheckTimeoutRequest(f.game, side); }

// Used when the offence takes a timeout. The defence's word goes before the scrimmage phase runs,
// so that a call left from earlier does not go into the timeout with it.
void ClearDefensiveCallForTimeout(Game& g) {
  g.defense.DefensivePlayCall.clear();
  g.defense.BlitzerCount = 0;
  g.defense.DoubledReceivers.fill(0);
  g.defense.BlitzFlags.fill(0);
  g.defense.DoubledReceiver = 0;
}

// A timeout of the receiving team against a punt or a field goal: the kick
// is not run and the offence calls again.
void DefensiveTimeout(GameFlow& f) {
  // The caller has already stored "TIME-DEFENSE" as the defensive call, and that word must still
  // be there when the phase runs, so it is cleared last. The box that RunScrimmagePlay returns is
  // dropped on purpose: the next decision is the offence's, whatever the phase answers.
  auto& g = f.game;
  g.defense.BlitzerCount = 0;
  g.defense.DoubledReceivers.fill(0);
  g.defense.BlitzFlags.fill(0);
  g.defense.DoubledReceiver = 0;
  f.phases.RunScrimmagePlay(f);
  g.situation.PlayBoxState = PlayBoxCode::Offense;
  g.defense.DefensivePlayCall.clear();
}

// Decides whether the offence may change its call after the defence has answered. The result is
// left in `AudibleOffered`, which ApplyPlayCall reads straight afterwards.
void OfferAudible(GameFlow& f) {
  auto& g = f.game;
  auto& o = g.offense;
  const int off = g.situation.OffenseSide;
  if (g.situation.CoachControl[off] == 'H' && g.situation.AudiblesLeft[off] > 0 &&
      !o.OffensivePlayCall.Is("TIME-OFFENSE")) {
    // The chance is worked out only while nothing is offered yet. A chance of 30 succeeds on a
    // roll of 30 or less.
    if (o.AudibleOffered == 0) {
      f.phases.ComputeAudibleChance(f);
      if (o.AudibleChance >= RollNumber(100)) o.AudibleOffered = 1;
    }
    if (o.AudibleRequested == 1) o.AudibleOffered = 1;
    // This roll is made even when the audible is already offered, so skipping it then would change
    // how many random numbers a play uses.
    if (o.AudibleChance >= RollNumber(100)) o.AudibleOffered = 1;
  }
  // These vetoes come last because they must override both the rolls and a request. Alignments 5,
  // 6 and 7 rule out an audible whatever the call is.
  const int alignment = o.OffenseAlignment;
  if (g.situation.CoachControl[off] == 'C' || Contains(kNoAudibleCalls, o.OffensivePlayCall) ||
      (alignment >= 5 && alignment <= 7)) {
    o.AudibleOffered = 0;
  }
}

template <class Set>
void SetFromRow(const Words& row, int choice, Set set) {
  // Choices count from 1 and the row from 0: choice 3 of the punt row reads `row[2]`, "PUNTPOOCH".
  // A choice outside the row does not call `set`, so the stored value stays as it was; that
  // happens when a timeout arrives with choice 0.
  if (choice >= 1 && choice <= static_cast<int>(row.size())) set(row[choice - 1]);
}

}  // namespace

// The back-to-back rule is tested first, so a side that has just called its last timeout is told
// about that rule and not about the empty count.
std::optional<std::string> CheckTimeoutRequest(const Game& game, int side) {
  const auto& s = game.situation;
  if (s.TimeoutCalled[side] == 1) return "You may not call back-to-back timeouts!";
  if (s.TimeoutsLeft[side] <= 0) return "No timeouts are left.";
  return std::nullopt;
}

// The box and the side are tested before the content, so a late or misdirected call is refused
// without its word being looked at. Nothing is changed here; the result is the message for the
// coach.
std::optional<std::string> CheckPlayCall(const GameFlow& f, const PlayCall& call) {
  const auto& g = f.game;
  // A blank state counts as the offence's turn, so the call must then name the Offense box, not
  // Blank.
  const PlayBoxCode current =
      g.situation.PlayBoxState == PlayBoxCode::Blank ? PlayBoxCode::Offense : g.situation.PlayBoxState;
  if (call.box != current) return "That call does not answer the decision the game is waiting for.";
  if (call.side != DecidingSide(g, current)) return "It is not your turn to call a play.";

  switch (current) {
    case PlayBoxCode::Offense:
    case PlayBoxCode::ExtraPointOffense:
      if (!WellFormedCallWord(call.call) || Contains(kSpecialTeamsWords, call.call) ||
          (current == PlayBoxCode::ExtraPointOffense && call.call == "PUNTQUICK")) {
        return "That play cannot be called here.";
      }
      // A timeout is no play, so it leaves before the field limit, which also looks at the ball
      // spot and the pass route already stored in the game.
      if (call.call == "TIME-OFFENSE") return CheckTimeout(f, call.side);
      return OffensiveFieldLimit(g.situation.BallSpot, call.call, g.offense.PassRoute);
    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense:
      if (!Contains(kDefensiveCalls, call.call)) return "That defence cannot be called here.";
      if (call.call == "TIME-DEFENSE") return CheckTimeout(f, call.side);
      return DefensivePlatoonLimit(g.defense.DefenseFormation, call.call, g.defense.RunSupport);
    default:
      break;
  }

  // Only boxes answered by number get this far. Others, such as OffenseAudible, have a count of 0
  // and are refused.
  const int count = ChoiceCount(f, current);
  if (count == 0) return "No play is called in this situation.";
  // A timeout is accepted before the choice is looked at, so it needs no valid number. This also
  // holds after a safety, when the punt return panel has just one entry.
  if ((current == PlayBoxCode::PuntReturn || current == PlayBoxCode::FieldGoalReturn) && call.call == "TIME-DEFENSE") {
    return CheckTimeout(f, call.side);
  }
  // Past this point a word is an error: a panel is answered by number alone, and a call carrying
  // both would be ambiguous.
  if (!call.call.empty()) return "That play cannot be called here.";
  if (call.PlayListChoice < 1 || call.PlayListChoice > count) return "That choice is not offered.";
  if (call.ReturnSafe != 0 && call.ReturnSafe != 1) return "That choice is not offered.";
  return std::nullopt;
}

// Each case stores the choice first, then hands over to the host if this is the client, and only
// then sets the next box or runs a play. The store must come before the send, because the host
// object is given the game itself.
CallOutcome ApplyPlayCall(GameFlow& f, const PlayCall& call) {
  auto& g = f.game;
  auto& s = g.situation;
  const bool client = f.program.InternetClient;
  g.modes.FormulaPreview = 0;
  f.game.flow.PlayListChoice = call.PlayListChoice;
  f.game.flow.RefusedCallMessage.clear();
  // A working copy, since the extra point case may override it; `flow.PlayListChoice` keeps what
  // the coach chose.
  int choice = call.PlayListChoice;
  const bool defenseTimeout = call.call == "TIME-DEFENSE";
  // Zero does not clear an earlier setting, it only leaves it alone.
  if (call.ReturnSafe != 0) g.kick.ReturnSafe = call.ReturnSafe;
  // The box is looked up by its text, so the entries of kSecondCallBoxes must be spelled as
  // PlayBoxCodeText gives them.
  if (f.program.InternetHost || client) {
    f.host.ShowOpponentCover(g, client && Contains(kSecondCallBoxes, PlayBoxCodeText(call.box))
                                    ? " Your opponent is viewing the play result.. "
                                    : " Your opponent is calling a play.. ");
  }
  const auto sendKickChoice = [&] {
    f.host.SendSpecialTeamsCall(g, call.box, choice);
    return CallOutcome::SentToHost;
  };

  switch (call.box) {
    case PlayBoxCode::FieldGoal:
      SetFromRow(kFieldGoalCalls, choice, [&](std::string_view w) {
        if (!w.empty()) g.offense.OffensivePlayCall = w;
      });
      // Choice 5 is not sent: the client, too, just goes back to the offence's call. The empty
      // word at that position leaves the earlier offensive call in place.
      if (client && choice >= 1 && choice <= 4) return sendKickChoice();
      s.PlayBoxState = choice == 5 ? PlayBoxCode::Offense : PlayBoxCode::FieldGoalReturn;
      break;

    case PlayBoxCode::FieldGoalReturn:
      SetFromRow(kFieldGoalDefenses, choice, [&](std::string_view w) { f.game.flow.FieldGoalDefenseChoice = w; });
      // This must follow the row lookup, so that the timeout replaces any word a choice has just
      // stored.
      if (defenseTimeout) {
        g.defense.DefensivePlayCall = "TIME-DEFENSE"_word;
        f.game.flow.FieldGoalDefenseChoice = "TIME-DEFENSE";
      }
      if (client) return sendKickChoice();
      if (defenseTimeout) {
        DefensiveTimeout(f);
      } else {
        const CallWord& kick = g.offense.OffensivePlayCall;
        const bool fake = kick.Is("FAKEPASS-HOLDER") || kick.Is("FAKERUN-KICKER") || kick.Is("FAKERUN-HOLDER");
        // A fake is run as an ordinary scrimmage play, a real kick by its own phase. Either one
        // returns the box to show next.
        s.PlayBoxState = fake ? f.phases.RunScrimmagePlay(f) : f.phases.RunFieldGoalPlay(f);
      }
      break;

    case PlayBoxCode::Punt:
      SetFromRow(kPuntCalls, choice, [&](std::string_view w) {
        if (!w.empty()) g.offense.OffensivePlayCall = w;
      });
      // Same pattern as the field goal with one more entry: 1 to 5 are kicks and fakes, 6 returns
      // to the offence's call.
      if (client && choice >= 1 && choice <= 5) return sendKickChoice();
      s.PlayBoxState = choice == 6 ? PlayBoxCode::Offense : PlayBoxCode::PuntReturn;
      break;

    case PlayBoxCode::PuntReturn:
      SetFromRow(kPuntReturnChoices, choice, [&](std::string_view w) { g.kick.PuntReturnChoice = w; });
      if (choice == kWatchFakesPuntChoice) g.kick.WatchFakes = true;
      if (defenseTimeout) {
        g.defense.DefensivePlayCall = "TIME-DEFENSE"_word;
        g.kick.PuntReturnChoice = "TIME-DEFENSE";
      }
      if (client) return sendKickChoice();
      if (defenseTimeout) {
        DefensiveTimeout(f);
      } else {
        s.PlayBoxState = f.phases.RunPuntPlay(f);
      }
      break;

    case PlayBoxCode::PuntReturn2:
      SetFromRow(kPuntReturnAfterKickChoices, choice, [&](std::string_view w) { g.kick.PuntReturnChoice = w; });
      if (client) return sendKickChoice();
      s.PlayBoxState = f.phases.RunPuntPlay(f);
      break;

    case PlayBoxCode::ExtraPoint:
      // From the third overtime series of this offence the kick is no longer available under these
      // rules: with a count of 3, choice 1 becomes 2. It must happen before the branches below, or
      // the client would send a kick.
      if (IsCollegeOrHighSchoolOvertime(f) && f.game.flow.OvertimeSeriesCount[s.OffenseSide] > 2) choice = 2;
      if (choice == 1) {
        if (client) return sendKickChoice();
        f.game.flow.ConversionKind = "TRYONE";
        f.phases.RunConversionPlay(f);
        s.Down = 1;
        s.BallSpot = 100;
        s.YardsToGo = 10;
        AfterTry(g, f.rules);
      } else if (choice == 2) {
        // The try for two is still open after this choice, so nothing is sent, not even by the
        // client. The spot is set now because CheckPlayCall limits the offence's next word by it.
        f.game.flow.ConversionKind = "TRYTWO";
        s.PlayBoxState = PlayBoxCode::ExtraPointOffense;
        s.BallSpot = 2;
        s.YardsToGo = 2;
        s.Down = 1;
        f.host.UpdateScreen(g, ScreenUpdate::RefreshGameScreen);
      }
      break;

    case PlayBoxCode::Kickoff:
      // The flag is dropped at each kickoff call, so the receiving team's answer to an earlier
      // kick cannot carry over; the KickReturn case sets it again from choice 2.
      g.kick.WatchOnside = false;
      SetFromRow(kKickoffCalls, choice, [&](std::string_view w) { g.offense.OffensivePlayCall = w; });
      if (client) return sendKickChoice();
      s.PlayBoxState = PlayBoxCode::KickReturn;
      break;

    case PlayBoxCode::KickReturn:
      // Assigned from the comparison rather than only set, so choice 1 turns it off.
      g.kick.WatchOnside = choice == 2;
      if (client) {
        f.game.flow.ConversionKind.clear();
        return sendKickChoice();
      }
      s.PlayBoxState = f.phases.RunKickoffPlay(f);
      break;

    case PlayBoxCode::KickReturn2:
      f.game.flow.EndZoneReturnChoice = choice == 1 ? "R" : choice == 2 ? "D" : "";
      if (client) {
        f.game.flow.ConversionKind.clear();
        return sendKickChoice();
      }
      s.PlayBoxState = f.phases.RunKickoffPlay(f);
      break;

    case PlayBoxCode::Offense:
    case PlayBoxCode::ExtraPointOffense:
      g.offense.OffensivePlayCall = call.call;
      if (call.call == "DELAY" && !client) {
        // The play clock ran out on the offence: the delay is run at once,
        // with no defensive call to wait for.
        g.defense.DefensivePlayCall = "DELAY"_word;
        ResetNarration(g);
        s.PlayBoxState = f.phases.RunScrimmagePlay(f);
        ClearPlayResultState(g);
      } else if (call.call != "TIME-OFFENSE" || client) {
        // The client runs no timeout either: the host charges and shows it,
        // so it travels as the offence's call like any other.
        s.PlayBoxState =
            call.box == PlayBoxCode::ExtraPointOffense ? PlayBoxCode::ExtraPointDefense : PlayBoxCode::Defense;
      } else {
        ClearDefensiveCallForTimeout(g);
        s.PlayBoxState = f.phases.RunScrimmagePlay(f);
      }
      break;

    case PlayBoxCode::Defense:
    case PlayBoxCode::ExtraPointDefense:
      // A defensive timeout gets no branch of its own here; it is stored like any other call and
      // follows the same path.
      g.defense.DefensivePlayCall = call.call;
      if (call.box == PlayBoxCode::ExtraPointDefense) f.game.flow.ConversionKind = "TRYTWO";
      // The client runs no play, a quick kick included: the defence's call
      // completes the pair and goes to the host.
      if (client) {
        // The conversion mark is cleared only after the send, so the game handed over still says
        // "TRYTWO".
        f.host.SendDefenseCall(g);
        if (call.box == PlayBoxCode::ExtraPointDefense) f.game.flow.ConversionKind.clear();
        return CallOutcome::SentToHost;
      }
      // A quick kick is called from the ordinary offence box but runs as a punt, so it skips the
      // audible. The test can come before the conversion because CheckPlayCall refuses "PUNTQUICK"
      // on a try.
      if (g.offense.OffensivePlayCall.Is("PUNTQUICK")) {
        s.PlayBoxState = f.phases.RunPuntPlay(f);
      } else if (call.box == PlayBoxCode::ExtraPointDefense) {
        f.phases.RunConversionPlay(f);
        AfterTry(g, f.rules);
      } else {
        // When an audible is offered the play is not run yet: both calls stay stored and the box
        // waits for the offence. Otherwise the play runs at once and its result state is cleared
        // after the next box is known.
        OfferAudible(f);
        if (g.offense.AudibleOffered == 1) {
          s.PlayBoxState = PlayBoxCode::OffenseAudible;
        } else {
          s.PlayBoxState = f.phases.RunScrimmagePlay(f);
          ClearPlayResultState(g);
        }
      }
      break;

    default:
      break;
  }
  return CallOutcome::Applied;
}

// The two early returns leave the game untouched, the old refusal message included. SetPlaybox is
// reached only when this side applied the call; after a send the next step is the host's.
PlayBoxStop HandlePlayCalled(GameFlow& f, const PlayCall& call) {
  // While the loop waits on a coach, the answer comes back through the host.
  if (f.game.flow.LoopRunning) return PlayBoxStop::AlreadyRunning;
  if (f.game.flow.AudibleBoxBusy == 1) return PlayBoxStop::AudibleBoxOpen;
  if (auto refusal = CheckPlayCall(f, call)) {
    f.game.flow.RefusedCallMessage = *refusal;
    return PlayBoxStop::CallRefused;
  }
  if (ApplyPlayCall(f, call) == CallOutcome::SentToHost) return PlayBoxStop::SentToHost;
  return SetPlaybox(f);
}

}  // namespace fb
