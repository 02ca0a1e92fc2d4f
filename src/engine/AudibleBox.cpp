/*
 * Turns the state of a called down into an offer of new plays, checks the host's answer against
 * that offer and carries it out. RunAudibleBox drives the sequence: BuildAudibleOffer reads the
 * game, the host answers, and the down ends in RunTheSnap or AudibleTimeout. Play names tie the
 * steps together, since AudiblePlays offers them and kEntryCalls translates them into call, route
 * and direction. Apart from the host's question, the game is written only once an answer has been
 * chosen.
 */
#include "engine/AudibleBox.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/CalledPlay.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/snap/Stoppage.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kSkillSlots = 6;
// Both limits are exclusive: at ball spot 14 there is no Long-Fly, at 15 there is; Bomb-Fly joins
// from 25.
constexpr int kLongLimit = 14;
constexpr int kBombLimit = 24;
constexpr int kPlayClockOff = 999;
// Values of OffenseAlignment that make ListLabel move the quarterback's plays to another slot.
constexpr int kRbSnap = 5;
constexpr int kWrSnap = 6;
constexpr int kSingleWing = 7;

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Clamped because the result indexes the lineups; a formation of 0 reads as 1.
int OffenseFormationOf(const Game& game) { return std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount); }

// Gives 0 for an empty or out-of-range lineup entry, which callers test before indexing names or
// players.
int PlayerAt(const Game& game, int slot) {
  const int p = game.Offense().offenseLineups[OffenseFormationOf(game)][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

std::string_view SlotPosition(const Game& game, int slot) {
  // Labels follow the effective formation, while PlayerAt takes the man from the formation called,
  // so the two can come from different rows.
  const int formation = std::clamp(game.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns);
  return kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)];
}

bool SplitWideBack(const Game& game, int player) {
  const auto& o = game.offense;
  // Player 0 is ruled out first, or an empty slot would match a wide entry that also holds 0.
  return player != 0 && ((o.RbWideFlags[1] == 1 && o.RbWidePlayers[1] == player) ||
                         (o.RbWideFlags[2] == 1 && o.RbWidePlayers[2] == player));
}

bool SplitWideEnd(const Game& game, int player) {
  const auto& o = game.offense;
  return player != 0 && ((o.TeWideFlags[1] == 1 && o.TeWidePlayers[1] == player) ||
                         (o.TeWideFlags[2] == 1 && o.TeWidePlayers[2] == player));
}

// The label the slot's list is chosen by.
std::string ListLabel(const Game& game, int slot) {
  const int player = PlayerAt(game, slot);
  std::string label(SlotPosition(game, slot));
  if ((label == "RB" && SplitWideBack(game, player)) || (label == "TE" && SplitWideEnd(game, player))) label = "WR";
  const int alignment = game.offense.OffenseAlignment;
  // These overrides come after the split-wide test and so win over it. The snap taker gets the
  // quarterback's list, and QB-WIDE has no list in AudiblePlays, so that slot is offered nothing.
  if (alignment == kRbSnap || alignment == kSingleWing) {
    if (slot == 1) label = "QB";
    if (slot == kQuarterbackSlot) label = "QB-WIDE";
  } else if (alignment == kWrSnap) {
    const int backs = kFormationTables.formationRBCount[static_cast<std::size_t>(OffenseFormationOf(game))];
    // The first slot after the backs: with two backs in the formation it is slot 3.
    if (slot == backs + 1) label = "QB";
    if (slot == kQuarterbackSlot) label = "QB-WIDE";
  }
  // A T/W slot is settled by the player's own position; an empty slot counts as WR.
  if (label == "T/W") {
    const std::string position =
        player == 0 ? std::string() : Trimmed(game.Offense().players.at(player).player.offensePosition);
    label = position == "TE" ? "TE" : "WR";
  }
  return label;
}

std::string DefenseShowing(const Game& game) {
  const auto& d = game.defense;
  const int formation = std::clamp(game.defense.EffectiveDefenseFormation, 0, kDefenseFormationCount);
  std::string text = SideTeamName(game, game.situation.DefenseSide) + " Defense: " +
                     std::string(kFormationTables.defenseFormationNames[static_cast<std::size_t>(formation)]);
  // Starts from the depth really played, a goal-line call counting as TIGHT; a show option of 1 to
  // 3 then replaces it, so the text reports the disguise.
  std::string depth = d.DefensivePlayCall.Is("GOALLINE") ? std::string("TIGHT") : d.CoverageDepth;
  if (d.ShowCoverageOption == 1) depth = "TIGHT";
  if (d.ShowCoverageOption == 2) depth = "NORMAL";
  if (d.ShowCoverageOption == 3) depth = "LOOSE";
  if (depth == "SHORT" || depth == "TIGHT") text += ", short/tight coverage";
  if (depth == "DEEP" || depth == "LOOSE") text += ", deep/loose coverage";
  // Option 1 hides real blitzers and option 2 shows a blitz without any: three blitzers under
  // option 1 add nothing here, none under option 2 still add the phrase.
  if ((d.BlitzerCount > 0 && d.BlitzOption != 1) || d.BlitzOption == 2) text += ", showing blitz";
  if (d.RunSupport == 1) text += ", FS in run support";
  return text + ".";
}

struct EntryCall {
  std::string_view entry;
  std::string_view call;
  std::string_view route;
  std::string_view direction;
};

// Entry names must match those in AudiblePlays letter for letter, because an offered play not
// found here is refused by AudibleAnswerAllowed.
constexpr std::array<EntryCall, 15> kEntryCalls{{
    {"Draw", "DRAW", "", ""},
    {"Dive", "DIVE", "", ""},
    {"Screen", "SCREEN", "", ""},
    {"Sneak", "QBSNEAK", "", ""},
    {"Bootleg", "BOOTLEG", "", ""},
    {"Sweep-L", "SWEEP", "", "L"},
    {"Sweep-R", "SWEEP", "", "R"},
    {"Short-Quick", "SHORT", "QUICK", ""},
    {"Short-Flat", "SHORT", "FLAT", ""},
    {"Short-Slant", "SHORT", "SLANT", ""},
    {"Short-Hitch", "SHORT", "HITCH", ""},
    {"Medium-Hitch", "MEDIUM", "HITCH", ""},
    {"Medium-Fly", "MEDIUM", "FLY", ""},
    {"Long-Fly", "LONG", "FLY", ""},
    {"Bomb-Fly", "BOMB", "FLY", ""},
}};

const EntryCall* FindEntry(std::string_view entry) {
  const auto it = std::ranges::find(kEntryCalls, entry, &EntryCall::entry);
  return it == kEntryCalls.end() ? nullptr : &*it;
}

bool IsRunEntry(std::string_view entry) {
  return entry == "Draw" || entry == "Dive" || entry == "Sweep-L" || entry == "Sweep-R";
}

void SetAudibleCall(Game& game, int slot, const EntryCall& entry) {
  auto& o = game.offense;
  game.matchups.CarrierSlot = slot;
  o.BallCarrier = PlayerAt(game, slot);
  o.OffensivePlayCall = entry.call;
  o.PassRoute = entry.route;
  o.PlayDirection = entry.direction;
  const std::string_view call = entry.call;
  // Whatever is not listed here is booked as a pass, SCREEN included.
  const bool run = call == "DIVE" || call == "DRAW" || call == "SWEEP" || call == "BOOTLEG" || call == "QBSNEAK";
  game.result.PlayKind = run ? kPlayKindRun : kPlayKindPass;
  o.AudibleOffered = 1;
  o.AudibleUsed = 1;
  o.ComboPassCall = 0;
}

PlayBoxCode RunTheSnap(GameFlow& f) {
  auto& g = f.game;
  g.modes.FormulaPreview = 0;
  // The audible fields are cleared only after the play has run, so it can still read them; the
  // next box is kept aside meanwhile.
  const PlayBoxCode next = f.phases.RunScrimmagePlay(f);
  ClearPlayResultState(g);
  g.offense.AudibleRequested = 0;
  g.offense.AudibleOffered = 0;
  g.offense.AudibleChance = 0;
  return next;
}

// The offence stops the clock from the box: no snap, the timeout booked as
// a play of its own.
PlayBoxCode AudibleTimeout(GameFlow& f) {
  auto& g = f.game;
  auto& s = g.situation;
  const int side = s.OffenseSide;
  // If the timeout cannot be charged, the down goes on with the call as it stands.
  if (!ChargeTimeout(g, side)) return RunTheSnap(f);
  g.marks.TimeoutTakenThisStop = 1;
  s.Tempo = 0;
  g.offense.NoHuddle = false;
  g.flow.PlayClock = kPlayClockOff;
  g.result.PlayKind = kPlayKindAudibleTimeout;
  s.ClockStopped = true;
  auto& d = g.defense;
  // The defence's call, doubles and blitz are wiped, so nothing chosen for the unsnapped down
  // carries over.
  d.DefensivePlayCall.clear();
  d.DoubledReceiver = 0;
  d.DoubledReceivers.fill(0);
  d.BlitzSelection.fill(0);
  d.BlitzFlags.fill(0);
  d.BlitzerCount = 0;
  d.CoverageDepth = "NORMAL"_word;
  d.CoverageSpread = "NORMAL"_word;
  RestAtStoppage(g, f.env);

  const int quarterback = PlayerAt(g, kQuarterbackSlot);
  // Without a valid quarterback the team's name stands in.
  const std::string name = quarterback == 0 ? SideTeamName(g, side) : Trimmed(g.Offense().lastNames[quarterback]);
  ResetNarration(g);
  AppendNarrationLine(g, name + " calls time(" + std::to_string(s.TimeoutsLeft[side]) + " remaining)", 0);
  TraceStoppage(g);
  LogStoppageRow(g, f.env, ResultAbbreviation(g) + SideAbbreviation(g, side) + " Timeout");
  f.host.UpdateScreen(g, ScreenUpdate::RefreshGameScreen);
  g.offense.AudibleUsed = 0;
  return PlayBoxCode::Offense;
}

}  // namespace

std::vector<std::string> AudiblePlays(std::string_view label, bool shotgun, int ballSpot) {
  if (label == "QB") return {"Draw", "Sneak", "Bootleg"};
  if (label == "RB") {
    // From the shotgun a back loses Dive and both sweeps.
    if (shotgun) return {"Draw", "Screen", "Short-Flat"};
    return {"Draw", "Dive", "Sweep-L", "Sweep-R", "Screen", "Short-Flat"};
  }
  if (label == "TE") return {"Short-Hitch", "Medium-Hitch"};
  if (label == "WR") {
    std::vector<std::string> plays{"Short-Quick", "Short-Slant", "Medium-Hitch", "Medium-Fly"};
    if (ballSpot > kLongLimit) plays.emplace_back("Long-Fly");
    if (ballSpot > kBombLimit) plays.emplace_back("Bomb-Fly");
    return plays;
  }
  return {};
}

AudibleOffer BuildAudibleOffer(const Game& game) {
  AudibleOffer offer;
  const auto& s = game.situation;
  const int offense = s.OffenseSide;
  const int quarterback = PlayerAt(game, kQuarterbackSlot);
  const PlaySide& side = game.Offense();
  if (quarterback != 0) {
    offer.caption =
        Trimmed(side.firstNames[quarterback]) + " " + Trimmed(side.lastNames[quarterback]) + " Audible?";
    offer.quarterbackLabel = " " + Trimmed(side.lastNames[quarterback]) + " (" +
                             std::to_string(side.players.at(quarterback).depth.audibleRating) + ") ";
  } else {
    offer.caption = "Audible?";
  }
  offer.showing[0] = DefenseShowing(game);
  offer.showing[1] = SideTeamName(game, offense) + " Double-click to call a new play.";
  offer.timeoutCaption = "Timeout (" + std::to_string(s.TimeoutsLeft[offense]) + " left)";
  offer.timeoutAllowed = s.TimeoutsLeft[offense] > 0;
  for (int k = 1; k <= kSkillSlots; ++k) {
    const int player = PlayerAt(game, k);
    // The label shows the formation's position, but the list follows ListLabel: a back split wide
    // still reads RB while being offered receiver plays.
    offer.playerLabels[static_cast<std::size_t>(k)] =
        std::string(SlotPosition(game, k)) + "\r" + (player == 0 ? std::string() : Trimmed(side.shortNames[player]));
    offer.plays[static_cast<std::size_t>(k)] =
        AudiblePlays(ListLabel(game, k), game.offense.ShotgunOption, s.BallSpot);
  }
  return offer;
}

bool AudibleAnswerAllowed(const Game& game, const AudibleOffer& offer, const AudibleAnswer& answer) {
  if (answer.choice != AudibleChoice::ChangeCall) return true;
  if (answer.slot < 1 || answer.slot > kSkillSlots) return false;
  const auto& plays = offer.plays[static_cast<std::size_t>(answer.slot)];
  if (std::ranges::find(plays, answer.entry) == plays.end() || FindEntry(answer.entry) == nullptr) return false;
  const bool back = SlotPosition(game, answer.slot) == "RB";
  // Tested on the formation's label, since ListLabel may have changed it. Under alignment 5 a wide
  // back in slot 1 gets the QB list, and this is what refuses him its Draw.
  return !(back && IsRunEntry(answer.entry) && SplitWideBack(game, PlayerAt(game, answer.slot)));
}

bool ApplyAudibleChange(Game& game, const AudibleOffer& offer, const AudibleAnswer& answer) {
  // The choice is tested separately because AudibleAnswerAllowed also accepts answers that change
  // no call.
  if (answer.choice != AudibleChoice::ChangeCall || !AudibleAnswerAllowed(game, offer, answer)) return false;
  SetAudibleCall(game, answer.slot, *FindEntry(answer.entry));
  return true;
}

PlayBoxCode RunAudibleBox(GameFlow& f) {
  auto& g = f.game;
  const AudibleOffer offer = BuildAudibleOffer(g);
  const AudibleAnswer answer = f.host.AskAudible(g, offer);
  // An answer the box could not have given keeps the call.
  if (answer.choice == AudibleChoice::Timeout && !CheckTimeoutRequest(g, g.situation.OffenseSide))
    return AudibleTimeout(f);
  if (answer.choice == AudibleChoice::ChangeCall && AudibleAnswerAllowed(g, offer, answer)) {
    SetAudibleCall(g, answer.slot, *FindEntry(answer.entry));
    return RunTheSnap(f);
  }
  g.offense.AudibleUsed = 0;
  // Must precede RunTheSnap, which resets AudibleRequested; a requested audible stays marked as
  // offered during the play.
  if (g.offense.AudibleRequested != 1) g.offense.AudibleOffered = 0;
  return RunTheSnap(f);
}

}  // namespace fb
