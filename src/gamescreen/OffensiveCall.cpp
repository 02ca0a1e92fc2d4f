/*
 * Turns one picked row of the play list into a drafted offensive call, then either writes it to
 * the game or answers with a refusal or a question. The draft starts as a copy of the game's
 * present call, carrier slot and passer, so whatever the mapping leaves alone carries over.
 * Control runs from the mapping through the pass-blocker and field tests to the questions, and a
 * stop at one of them drops the draft. A retry with the answer marked maps the row from the start,
 * random draws included. The game's state is written in one last step.
 */
#include "gamescreen/OffensiveCall.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/CallLimits.h"
#include "engine/calls/CallReads.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// Rows are compared on their first ten characters, so the names tested below are cut to fit: "TAKE
// SAFET", "PUNT SIDEL", "HOLDER PAS". Changing the width breaks those matches.
constexpr std::size_t kPlayNameWidth = 10;
// Slots 1 to 5 are the ones a Hail Mary target is drawn from; slot 6 is the quarterback's.
constexpr int kOffensiveCallSkillSlots = 5;
constexpr int kOffensiveCallQuarterbackSlot = 6;
constexpr int kPoorChoiceSeconds = 30;
constexpr int kPoorChoiceToGo = 9;

// The call as it is built: applied to the game only once every check passed.
struct Draft {
  // BallCarrier in here is a player, while carrierSlot is a formation slot. SetCarrier changes
  // both together.
  OffensiveCall call;
  int carrierSlot = 0;
  int passer = 0;
};

std::string OffensiveCallTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

std::string OffensiveCallUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string PlayName(const std::string& row) {
  return OffensiveCallUpper(OffensiveCallTrimmed(std::string_view(row).substr(0, kPlayNameWidth)));
}

// A slot outside 1..6 gets an empty label, which matches no position, so callers need no range
// check of their own.
std::string_view OffensiveCallSlotLabel(const Game& game, int slot) {
  if (slot < 1 || slot > kOffensiveCallQuarterbackSlot) return {};
  return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(calls::OffenseLabelFormation(game))]
                                              [static_cast<std::size_t>(slot)];
}

bool IsBackSlot(const Game& game, int slot) { return OffensiveCallSlotLabel(game, slot) == "RB"; }

// Entries 1 and 2 of the two arrays belong together: a player counts as wide when the flag beside
// his own number is 1. Entry 0 is not read.
bool SplitWide(const std::array<int, 3>& flags, const std::array<int, 3>& players, int player) {
  for (int k = 1; k <= 2; ++k) {
    if (flags[k] == 1 && players[k] == player) return true;
  }
  return false;
}

bool BackSplitWide(const OffensiveCall& call, int player) {
  return SplitWide(call.RbWideFlags, call.RbWidePlayers, player);
}

bool TightEndSplitWide(const OffensiveCall& call, int player) {
  return SplitWide(call.TeWideFlags, call.TeWidePlayers, player);
}

bool IsPass(std::string_view call) {
  return call == "SCREEN" || call == "SHORT" || call == "MEDIUM" || call == "LONG" || call == "BOMB" ||
         call == "FLEAFLKR" || call == "HAILMARY";
}

// The fakes without a suffix belong to the punt. PUNTQUICK is not in the list, so a quick kick
// does not change the play box in Apply.
bool IsPuntCall(std::string_view call) {
  return call == "PUNTDEEP" || call == "PUNTSIDELINE" || call == "PUNTPOOCH" || call == "FAKERUN" || call == "FAKEPASS";
}

bool IsFieldGoalFake(std::string_view call) {
  return call == "FAKERUN-HOLDER" || call == "FAKERUN-KICKER" || call == "FAKEPASS-HOLDER";
}

bool IsFieldGoalCall(std::string_view call) { return call == "FIELDGOAL" || IsFieldGoalFake(call); }

class Builder {
 public:
  Builder(Game& game, GameEnvironment& env, const PlayListPick& pick, const PlayListAnswers& answers)
      : g_(game), env_(env), pick_(pick), answers_(answers) {
    d_.call = game.offense;
    d_.carrierSlot = game.matchups.CarrierSlot;
    d_.passer = game.snap.Passer;
  }

  // Nothing before Apply writes to the game's call, so each early return just abandons the draft.
  PanelOutcome Run() {
    // A player who may not run the play.
    if (OffensiveCallTrimmed(pick_.rowText).ends_with("---")) return PanelOutcome::Ignore();
    if (auto stop = Map()) return *stop;
    auto& c = d_.call;
    if (IsPass(c.OffensivePlayCall)) {
      for (int k = 1; k <= 4; ++k) {
        // The carrier must not be 0, or an unset carrier would match a flagged blocker entry that
        // holds 0 as well.
        if (c.ExtraBlockerFlags[k] == 1 && c.ExtraBlockerPlayers[k] == c.BallCarrier && c.BallCarrier != 0) {
          return PanelOutcome::Refuse(
              OffensiveCallTrimmed(g_.Offense().lastNames[c.BallCarrier]) + " is selected to pass block!",
              "Illegal Play Call!");
        }
      }
    }
    if (auto refusal = OffensiveFieldLimit(g_.situation.BallSpot, c.OffensivePlayCall, c.PassRoute)) {
      return PanelOutcome::Refuse(*refusal);
    }
    // Confirm goes first, so a call that meets both conditions is asked about as a drastic play
    // before it is asked about as a poor one.
    if (auto ask = Confirm()) return *ask;
    if (auto ask = PoorChoice()) return *ask;
    // Placed after the questions so that the keep-or-throw draw is made only on the try that goes
    // through.
    RunPassOption();
    Apply();
    return PanelOutcome::Submit();
  }

 private:
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  bool OneIn(int n) { return Roll(n) == 1; }
  int PlayerAt(int slot) const { return calls::OffensePlayerAt(g_, slot); }

  // The slot and the player in it are set together, since Apply writes both to the game and the
  // label tests work from the slot.
  void SetCarrier(int slot) {
    d_.carrierSlot = slot;
    d_.call.BallCarrier = PlayerAt(slot);
  }

  // An empty result means the mapping went through and Run goes on; a value ends the pick with
  // that outcome. Kick rows are tried before player rows because they name a play and not a player
  // in a slot.
  std::optional<PanelOutcome> Map() {
    if (pick_.mode == PlayListMode::Player) return MapPlayerPlay();
    const std::string name = PlayName(pick_.rowText);
    if (MapKick(name)) return KickerCheck();
    MapPlayerRow();
    return std::nullopt;
  }

  // A play of one player's list.
  std::optional<PanelOutcome> MapPlayerPlay() {
    auto& c = d_.call;
    SetCarrier(pick_.selectedPlayerSlot);
    // The draft still holds the previous call's route and direction, which a run or a pass mapped
    // below would otherwise inherit.
    c.PassRoute.clear();
    c.PlayDirection.clear();
    const std::string name = PlayName(pick_.rowText);
    // Gives the part after the last dash when the part before it is exactly the word, else an
    // empty string. "OFF TKLE-L", which just fits the ten characters, yields "L" for the word "OFF
    // TKLE".
    const auto split = [&](std::string_view word) {
      const auto dash = name.rfind('-');
      return dash != std::string::npos && name.substr(0, dash) == word ? name.substr(dash + 1) : std::string();
    };
    // Each pair is the word on the row and the call word the game uses. A row without a side
    // tosses a coin for it.
    const auto runs = std::array<std::pair<std::string_view, std::string_view>, 4>{
        {{"TRAP", "TRAP"}, {"OFF TKLE", "OFFTACKLE"}, {"SWEEP", "SWEEP"}, {"PITCH", "PITCH"}}};
    for (const auto& [label, call] : runs) {
      if (name == label) {
        c.OffensivePlayCall = call;
        c.PlayDirection = OneIn(2) ? "R" : "L";
        return std::nullopt;
      }
      const std::string side = split(label);
      if (side == "L" || side == "R") {
        c.OffensivePlayCall = call;
        c.PlayDirection = side;
        return std::nullopt;
      }
    }
    if (name == "DRAW" || name == "DIVE" || name == "SCREEN") {
      c.OffensivePlayCall = name;
    } else if (name == "QB BOOTLEG" || name == "BOOTLEG") {
      c.OffensivePlayCall = "BOOTLEG";
    } else if (name == "SNEAK") {
      c.OffensivePlayCall = "QBSNEAK";
    } else if (name == "KNEEL") {
      c.OffensivePlayCall = "QBKNEEL";
      // The formation switches are part of the drafted call and would carry over from the last
      // one, so a kneel turns both off.
      c.ShotgunOption = false;
      c.PistolOption = 0;
    } else if (name == "TAKE SAFET") {
      c.OffensivePlayCall = "TAKESAFETY";
    } else if (name == "QUICK KICK") {
      c.OffensivePlayCall = "PUNTQUICK";
    } else if (name == "SPIKE BALL") {
      // The switch tested is the panel's own, as the game's tempo is not set from it until Apply.
      if (!pick_.hurry) {
        return PanelOutcome::Refuse("You Must Be In Hurry-Up To Spike The Ball!", "Hurry-Up Required!");
      }
      c.OffensivePlayCall = "SPIKE";
    } else if (name == "SHORT") {
      c.OffensivePlayCall = "SHORT";
      c.PassRoute = PlayerShortRoute();
    } else if (name == "MEDIUM" || name == "LONG") {
      c.OffensivePlayCall = name;
      c.PassRoute = PlayerDeepRoute();
    } else if (name == "BOMB") {
      c.OffensivePlayCall = "BOMB";
      c.PassRoute = OneIn(2) ? "POST" : "FLY";
    } else if (name == "BOMB-FLY" || name == "BOMB-POST") {
      c.OffensivePlayCall = "BOMB";
      // Drops the five characters of "BOMB-", leaving "FLY" or "POST".
      c.PassRoute = name.substr(5);
    } else {
      // The second text holds call and route in one, parted at its first blank: "SHO-CROSS" finds
      // "SHORT CROSS", which becomes the call SHORT with the route CROSS. The row labels must stay
      // within ten characters to be found.
      static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kRoutes{{
          {"SHORT-FLAT", "SHORT FLAT"},
          {"SHO-CROSS", "SHORT CROSS"},
          {"SHO-OUT", "SHORT OUT"},
          {"SHO-SLANT", "SHORT SLANT"},
          {"SHO-HITCH", "SHORT HITCH"},
          {"MED-CROSS", "MEDIUM CROSS"},
          {"MED-OUT", "MEDIUM OUT"},
          {"MED-SLANT", "MEDIUM SLANT"},
          {"MED-HITCH", "MEDIUM HITCH"},
          {"MED-FLY", "MEDIUM FLY"},
          {"LONG-CROSS", "LONG CROSS"},
          {"LONG-OUT", "LONG OUT"},
          {"LONG-SLANT", "LONG SLANT"},
          {"LONG-HITCH", "LONG HITCH"},
          {"LONG-FLY", "LONG FLY"},
      }};
      for (const auto& [label, callAndRoute] : kRoutes) {
        if (name != label) continue;
        const auto blank = callAndRoute.find(' ');
        c.OffensivePlayCall = callAndRoute.substr(0, blank);
        c.PassRoute = callAndRoute.substr(blank + 1);
      }
    }
    return std::nullopt;
  }

  // Of ten rolls, 1-2 give OUT, 3-4 SLANT, 6-7 HITCH and the other four (5, 8, 9, 10) CROSS. For a
  // back both SLANT and CROSS become FLAT, so he runs it on six rolls of ten. The slot's label
  // decides this, whether or not he is split wide.
  std::string PlayerShortRoute() {
    const int r = Roll(10);
    std::string route = r <= 2 ? "OUT" : r <= 4 ? "SLANT" : (r == 6 || r == 7) ? "HITCH" : "CROSS";
    if ((route == "SLANT" || route == "CROSS") && IsBackSlot(g_, d_.carrierSlot)) route = "FLAT";
    return route;
  }

  // Each of the five routes has two rolls of ten. A back trades SLANT and CROSS for HITCH, which
  // leaves him HITCH on six rolls, OUT on two and FLY on two.
  std::string PlayerDeepRoute() {
    const int r = Roll(10);
    std::string route = r <= 2 ? "OUT" : r <= 4 ? "SLANT" : r <= 6 ? "HITCH" : r <= 8 ? "FLY" : "CROSS";
    if ((route == "SLANT" || route == "CROSS") && IsBackSlot(g_, d_.carrierSlot)) route = "HITCH";
    return route;
  }

  // A kicking row of the punt and field-goal boxes; false for any other row.
  bool MapKick(const std::string& name) {
    auto& c = d_.call;
    const auto& roles = g_.Offense().roles;
    if (name == "PUNT DEEP") {
      c.OffensivePlayCall = "PUNTDEEP";
    } else if (name == "PUNT SIDEL") {
      c.OffensivePlayCall = "PUNTSIDELINE";
    } else if (name == "PUNT POOCH") {
      c.OffensivePlayCall = "PUNTPOOCH";
    } else if (name == "FAKE RUN") {
      c.OffensivePlayCall = "FAKERUN";
    } else if (name == "FAKE PASS") {
      c.OffensivePlayCall = "FAKEPASS";
      // The passer seeded from the last snap gives way to the punter, who throws on this fake.
      d_.passer = roles.punter;
    } else if (name == "FIELD GOAL") {
      c.OffensivePlayCall = "FIELDGOAL";
    } else if (name == "HOLDER RUN") {
      c.OffensivePlayCall = "FAKERUN-HOLDER";
      // The holder comes from the team's roles and not from a formation slot, so the player is set
      // directly and the drafted carrier slot stays as it was.
      c.BallCarrier = roles.holder;
    } else if (name == "KICKER RUN") {
      c.OffensivePlayCall = "FAKERUN-KICKER";
      c.BallCarrier = roles.kicker;
    } else if (name == "HOLDER PAS") {
      c.OffensivePlayCall = "FAKEPASS-HOLDER";
      d_.passer = roles.holder;
    } else {
      return false;
    }
    return true;
  }

  // A punter without real-season punts, or a kicker without a field goal,
  // is asked about before he kicks, unless the play clock runs.
  std::optional<PanelOutcome> KickerCheck() {
    const CallWord& call = d_.call.OffensivePlayCall;
    const bool punt = call == "PUNTDEEP" || call == "PUNTSIDELINE" || call == "PUNTPOOCH";
    // Fakes pass unasked because they are neither of the two kinds of kick tested here.
    if ((!punt && call != "FIELDGOAL") || pick_.playClockInUse || answers_.kickerConfirmed) return std::nullopt;
    const auto& side = g_.Offense();
    const int player = punt ? side.roles.punter : side.roles.kicker;
    const PlayerStatLine& line = side.players.at(player).realSeason;
    // For a kicker it is field goals made that count: one with three tries and none good is still
    // asked about.
    if ((punt ? line.punts : line.fieldGoalsMade) > 0) return std::nullopt;
    const std::string name =
        OffensiveCallTrimmed(side.firstNames[player]) + " " + OffensiveCallTrimmed(side.lastNames[player]);
    return punt ? PanelOutcome::Ask(PanelQuestion::ConfirmKick, name + " is listed as your punter! Continue?",
                                    "Valid Punter?")
                : PanelOutcome::Ask(PanelQuestion::ConfirmKick, name + " is listed as your kicker! Continue?",
                                    "Valid Kicker?");
  }

  // A row of the six players for one play: the call the row previews.
  void MapPlayerRow() {
    auto& c = d_.call;
    // Rows count from 0 and slots from 1, so row 0 is slot 1 and row 5 is slot 6, the quarterback.
    SetCarrier(pick_.row + 1);
    if (pick_.mode == PlayListMode::Basic) {
      ResolveBasic(OffensiveCallUpper(pick_.basicCategory));
    } else if (pick_.option == PlayListPick::Option::Triple) {
      const int slot = d_.carrierSlot;
      // The row's slot decides the branch of the option: slot 1 takes the pitch, the quarterback
      // in slot 6 runs the sweep, and slots 2 to 5 dive.
      c.OffensivePlayCall = slot == 1 ? "PITCH" : slot == kOffensiveCallQuarterbackSlot ? "SWEEP" : "DIVE";
      c.OptionPlayFlag2 = 1;
      c.PlayDirection = LabelSide();
    } else if (pick_.option == PlayListPick::Option::Read) {
      c.OffensivePlayCall = "SWEEP";
      c.OptionPlayFlag = 1;
      c.PlayDirection = LabelSide();
    } else {
      c.OffensivePlayCall = pick_.previewCall;
      c.PassRoute = pick_.previewRoute;
      c.PlayDirection = pick_.previewDirection;
      const CallWord& call = c.OffensivePlayCall;
      // On these calls the player of the row throws the ball, so he replaces the drafted passer,
      // and no route is kept.
      if (call == "RBPASS" || call == "WRPASS" || call == "TEPASS" || call == "PASSTOQB") {
        d_.passer = c.BallCarrier;
        c.PassRoute.clear();
      }
    }
    if (c.OffensivePlayCall == "HAILMARY") DrawHailMaryTarget();
    // Read after the Hail Mary draw, which may have moved the ball to another slot.
    const int carrier = c.BallCarrier;
    if (IsBackSlot(g_, d_.carrierSlot) && !BackSplitWide(c, carrier)) KeepBackShort();
  }

  void ResolveBasic(const std::string& category) {
    auto& c = d_.call;
    if (category == "DRAW PLAY") {
      c.OffensivePlayCall = "DRAW";
    } else if (category == "INSIDE RUN") {
      c.OffensivePlayCall = "DIVE";
      // Half the inside runs stay a DIVE; of the rest a third go OFFTACKLE and two thirds TRAP,
      // which makes 1/2, 1/6 and 1/3 overall. The side is a coin toss, replaced half the time by
      // the strong side.
      if (OneIn(2)) {
        c.OffensivePlayCall = OneIn(3) ? "OFFTACKLE" : "TRAP";
        c.PlayDirection = OneIn(2) ? "R" : "L";
        if (OneIn(2)) c.PlayDirection = c.StrongSide;
      }
    } else if (category == "RUN LEFT" || category == "RUN RIGHT") {
      c.OffensivePlayCall = OneIn(3) ? "PITCH" : "SWEEP";
      c.PlayDirection = category == "RUN LEFT" ? "L" : "R";
    } else if (category == "SCREEN") {
      c.OffensivePlayCall = "SCREEN";
      c.PassRoute.clear();
    } else if (category == "SHORT") {
      c.OffensivePlayCall = "SHORT";
      const int r = Roll(10);
      // OUT, SLANT and HITCH have two rolls of ten each, FLAT one and CROSS three. A FLAT drawn
      // with the ball spot below 10 turns into OUT.
      c.PassRoute = r <= 2 ? "OUT" : r <= 4 ? "SLANT" : r == 5 ? "FLAT" : r <= 7 ? "HITCH" : "CROSS";
      if (c.PassRoute == "FLAT" && g_.situation.BallSpot < 10) c.PassRoute = "OUT";
    } else if (category == "MEDIUM") {
      c.OffensivePlayCall = "MEDIUM";
      const int r = Roll(10);
      // CROSS takes the four rolls not named here: 5, 8, 9 and 10.
      c.PassRoute = r == 1 ? "OUT" : r == 2 ? "FLY" : r <= 4 ? "SLANT" : (r == 6 || r == 7) ? "HITCH" : "CROSS";
      const int spot = Roll(15);
      // The nearer the spot is to 0, the likelier the FADE. At spot 3 the rolls 4 to 15 pass, 12
      // of 15, and one in five of those gives 16 percent; from spot 15 on there is none. The
      // second roll is made only when the first test holds.
      if (g_.situation.BallSpot < spot && OneIn(5)) c.PassRoute = "FADE";
    } else if (category == "LONG") {
      c.OffensivePlayCall = "LONG";
      const int r = Roll(10);
      // CROSS takes the rolls left over: 2, 9 and 10.
      c.PassRoute = r == 1               ? "OUT"
                    : (r == 3 || r == 4) ? "SLANT"
                    : (r == 5 || r == 6) ? "HITCH"
                    : (r == 7 || r == 8) ? "FLY"
                                         : "CROSS";
    } else if (category == "BOMB") {
      c.OffensivePlayCall = "BOMB";
      c.PassRoute = OneIn(2) ? "POST" : "FLY";
    }
  }

  // Wide receivers count as they stand, backs and tight ends only while a W label has them split
  // wide. The draft's flags are read, which came from the game's present call.
  bool HailMaryTarget(int slot) const {
    const std::string_view label = OffensiveCallSlotLabel(g_, slot);
    const int player = PlayerAt(slot);
    return label == "WR" || (label == "RB" && BackSplitWide(d_.call, player)) ||
           (label == "TE" && TightEndSplitWide(d_.call, player));
  }

  void DrawHailMaryTarget() {
    bool any = false;
    for (int slot = 1; slot <= kOffensiveCallSkillSlots; ++slot) any = any || HailMaryTarget(slot);
    // The panel offers no Hail Mary without a receiver out wide; a call
    // without one keeps its carrier rather than draw for ever.
    if (!any) return;
    int slot = 0;
    // Rolling again until a target comes up gives each eligible slot the same chance. The test
    // above guarantees that the loop has one to find.
    do {
      slot = Roll(kOffensiveCallSkillSlots);
    } while (!HailMaryTarget(slot));
    SetCarrier(slot);
  }

  // A back in the backfield cannot go deep.
  void KeepBackShort() {
    auto& c = d_.call;
    CallWord& call = c.OffensivePlayCall;
    if (call == "BOMB") {
      call = "LONG";
      c.PassRoute = "HITCH";
      return;
    }
    // Later draws override earlier ones. A SHORT call ends as FLAT in 1/3 of cases, OUT in 2/15
    // and HITCH in 8/15; MEDIUM and LONG end as HITCH in 4/5 and OUT in 1/5. Other routes, FADE
    // among them, stay as drawn.
    if ((call == "SHORT" || call == "MEDIUM" || call == "LONG") && (c.PassRoute == "SLANT" || c.PassRoute == "CROSS")) {
      c.PassRoute = "HITCH";
      if (OneIn(5)) c.PassRoute = "OUT";
      if (call == "SHORT" && OneIn(3)) c.PassRoute = "FLAT";
    }
  }

  std::optional<PanelOutcome> Confirm() {
    if (pick_.playClockInUse || answers_.playConfirmed) return std::nullopt;
    const CallWord& call = d_.call.OffensivePlayCall;
    const int down = g_.situation.Down;
    // Unset means no question, while an empty prefix still asks: a field goal before fourth down
    // gets the bare "Are you sure?". On fourth down only the field-goal fakes are asked about, and
    // a down outside 1..4 asks nothing.
    std::optional<std::string> prefix;
    if (down >= 1 && down <= 3) {
      if (call == "TAKESAFETY") prefix = "Take Safety? ";
      if (call == "SPIKE") prefix = "Spike Ball? ";
      if (call == "PUNTQUICK") prefix = "Quick Kick? ";
      if (call == "PUNTPOOCH") prefix = "Pooch Punt? ";
      if (call == "PUNTDEEP" || call == "PUNTSIDELINE") prefix = "Punt? ";
      if (call == "FAKERUN" || call == "FAKEPASS" || IsFieldGoalFake(call)) prefix = "Fake? ";
      if (call == "FIELDGOAL") prefix = "";
    } else if (down == 4 && IsFieldGoalFake(call)) {
      prefix = "Fake? ";
    }
    if (!prefix) return std::nullopt;
    return PanelOutcome::Ask(PanelQuestion::ConfirmPlay, *prefix + "Are you sure?", "Confirm play choice.");
  }

  std::optional<PanelOutcome> PoorChoice() {
    const int side = g_.situation.OffenseSide;
    // The switch is kept per side, so one team can silence the warning without changing it for the
    // other.
    if (pick_.playClockInUse || answers_.poorChoiceConfirmed || g_.tables.PoorPlayWarningOn[side] != 1) {
      return std::nullopt;
    }
    const auto& s = g_.situation;
    const CallWord& call = d_.call.OffensivePlayCall;
    if (s.Down != 4 || IsPuntCall(call) || IsFieldGoalCall(call)) return std::nullopt;
    // Both limits must hold for the question to be dropped. With 25 seconds left and 4 to go it is
    // not asked; with 25 seconds and 12 to go it is.
    if (s.ClockSeconds <= kPoorChoiceSeconds && s.YardsToGo <= kPoorChoiceToGo) return std::nullopt;
    return PanelOutcome::Ask(PanelQuestion::PoorPlayChoice, "Are you sure about this play call?", "Poor Play Choice?");
  }

  std::string LabelSide() const {
    const std::string& caption = pick_.labelCaption;
    // The empty case is needed because size() - 1 would wrap round and substr would throw.
    return caption.empty() ? std::string() : caption.substr(caption.size() - 1);
  }

  // A run/pass option: the quarterback may keep the ball himself.
  void RunPassOption() {
    if (pick_.option != PlayListPick::Option::RunPass) return;
    auto& c = d_.call;
    c.OptionPlayFlag3 = 1;
    c.PassRoute = OneIn(2) ? "OUT" : "HITCH";
    // All three draws are made before the carrier is looked at, so their number does not depend on
    // him.
    const double r = env_.draws.Real();
    const int w = Roll(5);
    const int d = Roll(3);
    const int carrier = c.BallCarrier;
    double runShare = 0;
    if (carrier != 0) {
      const PlayerStatLine& line = g_.Offense().players.at(carrier).realSeason;
      // The added 1.0 keeps the division valid for a player without pass attempts.
      runShare = static_cast<double>(line.rushingAttempts) / (line.passAttempts + 1.0);
    }
    // One roll in five keeps the ball outright. Otherwise one in three does so if the carrier's
    // share beats the draw: 50 rushes to 499 attempts is 0.1, which wins when r is below 0.5.
    if (w == 1 || (d == 1 && runShare > 0.2 * r)) {
      c.OffensivePlayCall = "SWEEP";
      c.PlayDirection = LabelSide();
      SetCarrier(kOffensiveCallQuarterbackSlot);
    }
  }

  void Apply() {
    auto& c = d_.call;
    const CallWord& call = c.OffensivePlayCall;
    // The mark can only raise the audible request, and without it the drafted value stands. The
    // no-huddle flag follows its mark both ways.
    c.AudibleRequested = pick_.audibleMark ? 1 : c.AudibleRequested;
    c.NoHuddle = pick_.noHuddleMark;
    g_.offense = c;
    g_.matchups.CarrierSlot = d_.carrierSlot;
    g_.snap.Passer = d_.passer;
    auto& s = g_.situation;
    // Slow wins if both switches are set: 2 is slow, 1 hurry, 0 neither.
    s.Tempo = pick_.slow ? 2 : pick_.hurry ? 1 : 0;
    if (answers_.stopPoorChoiceWarnings) g_.tables.PoorPlayWarningOn[s.OffenseSide] = 0;
    // The result of the last play is cleared before the snap.
    g_.defense.DefensivePlayCall = "BASIC";
    g_.defense.CoverageDepth = "NORMAL";
    g_.result.PlayYards = 0;
    s.TouchdownFlag = false;
    g_.result.FumbleState = "N";
    g_.penalty.FlagOnPlay = false;
    g_.result.PassResult.clear();
    g_.result.FumbleReturnYards = 0;
    g_.kick.KickDistance = 0;
    g_.kick.KickReturnYards = 0;
    g_.kick.KickOutcome.clear();
    // The kicks are decided in their own boxes next.
    if (IsPuntCall(call)) s.PlayBoxState = PlayBoxCode::PuntReturn;
    // Fakes count here as they do for the punt, so they reach the kick's box too.
    if (IsFieldGoalCall(call)) s.PlayBoxState = PlayBoxCode::FieldGoalReturn;
  }

  // The game, the environment, the pick and the answers are held by reference and must outlive the
  // Builder, which exists for a single Run.
  Game& g_;
  GameEnvironment& env_;
  const PlayListPick& pick_;
  const PlayListAnswers& answers_;
  Draft d_;
};

}  // namespace

PanelOutcome CallPlayFromPlayList(Game& game, GameEnvironment& env, const PlayListPick& pick,
                                  const PlayListAnswers& answers) {
  return Builder(game, env, pick, answers).Run();
}

}  // namespace fb
