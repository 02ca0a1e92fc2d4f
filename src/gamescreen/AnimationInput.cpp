// What the animation reads of a finished play.
#include <algorithm>
#include <string_view>

#include "engine/Game.h"
#include "gamescreen/PlayAnimation.h"
#include "narration/TackleLines.h"
#include "store/FormationLineups.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

// Strips blanks at both ends and keeps inner ones; a text that is empty or all blanks gives an
// empty string, because the early return comes before the length is worked out from two valid
// positions.
std::string InputTrimmed(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// Lineups are read from index 1 for both formation and slot. A formation or slot out of range
// gives 0, the same value that stands for no player, so callers need no separate range test.
// InputDefensePlayer keeps the same rule.
int InputOffensePlayer(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kOffenseFormationCount || slot < 1 || slot > 11) return 0;
  return side.offenseLineups[formation][slot];
}

int InputDefensePlayer(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kDefenseFormationCount || slot < 1 || slot > 11) return 0;
  return side.defenseLineups[formation][slot];
}

// The marker of a roster slot in a lineup; when two markers hold him the
// higher one wins, as the search runs upward.
template <class Lookup>
int InputMarkerOf(int player, Lookup lookup) {
  // With a bad formation each lookup gives 0, so without this test player 0 would be found at
  // marker 11. Zero therefore stays the answer for a man who is missing or not in the lineup.
  if (player <= 0) return 0;
  int found = 0;
  for (int k = 1; k <= 11; ++k)
    if (lookup(k) == player) found = k;
  return found;
}

// Reads by roster slot, not by marker, so a man who is not in the current lineup still has a name
// here while his marker is 0.
std::string InputLastName(const PlaySide& side, int player) {
  if (player < 1 || player > kMaxPlayerSlot) return {};
  return InputTrimmed(side.lastNames[player]);
}

// A seed from the play's own facts: the same play plans alike.
std::uint64_t InputSeed(const Game& game) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  // Xor followed by a multiply, as in the FNV-1a hash, but over whole values. The result depends
  // on the order of the calls below, so moving one changes the seed of the same play.
  const auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 0x100000001B3ULL;
  };
  mix(static_cast<std::uint64_t>(game.situation.PlayIndex));
  mix(static_cast<std::uint64_t>(game.situation.BallSpot));
  mix(static_cast<std::uint64_t>(game.situation.ClockSeconds));
  // The offset keeps a loss positive through the unsigned cast: -7 yards is mixed as 993.
  mix(static_cast<std::uint64_t>(game.result.PlayYards + 1000));
  mix(static_cast<std::uint64_t>(game.result.PlayKind));
  // The told words count as well, so two plays with equal numbers but different narration will
  // normally get different seeds. The cast to unsigned char keeps characters above 127 from being
  // sign-extended.
  for (int n = 1; n <= game.narration.LineCount(); ++n)
    for (const char c : game.narration.Text(n)) mix(static_cast<unsigned char>(c));
  return h;
}

}  // namespace

// Gathers the play into one value without changing the game. Players come out as markers, their
// places 1..11 in the lineup of the current formation, with 0 for none. Where a range test fails,
// the field keeps the default that AnimationInput gives it.
AnimationInput AnimationInputOf(const Game& game, const FieldScene& scene, const ProgramSetupRecord& setup) {
  AnimationInput in;
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  in.PlayKind = r.PlayKind;
  in.box = std::string(PlayBoxCodeText(s.PlayBoxState));
  in.call = game.offense.OffensivePlayCall;
  in.callAtSnap = game.drive.PlayCallAtSnap;
  in.route = game.offense.PassRoute;
  in.routeAtSnap = game.drive.RouteAtSnap;
  in.direction = game.offense.PlayDirection;
  in.PlayYards = r.PlayYards;
  in.YardsToGo = s.YardsToGo;
  in.BallSpot = s.BallSpot;
  // Anything but 2 becomes 1 here, while the marker block below tests the raw sides and is skipped
  // when either is not 1 or 2.
  in.OffenseSide = s.OffenseSide == 2 ? 2 : 1;
  in.OffenseAlignment = game.offense.OffenseAlignment;
  const int offenseFormation = game.offense.OffenseFormation;
  const int defenseFormation = game.defense.DefenseFormation;
  // The count tables are indexed by formation number, so the range is tested before the read.
  if (offenseFormation >= 1 && offenseFormation <= kOffenseFormationCount)
    in.FormationRBCount = kFormationTables.formationRBCount[static_cast<std::size_t>(offenseFormation)];
  if (defenseFormation >= 1 && defenseFormation <= kDefenseFormationCount) {
    const auto f = static_cast<std::size_t>(defenseFormation);
    in.FormationDLCount = kFormationTables.formationDLCount[f];
    in.FormationLBCount = kFormationTables.formationLBCount[f];
    in.FormationDBCount = kFormationTables.formationDBCount[f];
  }
  in.PassResult = r.PassResult;
  in.PassDepth = game.matchups.PassDepth;
  in.PassYardage = r.PlayYards;
  in.PassDropped = r.PassDropped;
  in.PassBattedDown = r.BattedAtLine;
  in.PassDeflected = r.PassDeflector != 0;
  in.FumbleState = r.FumbleState;
  in.FumbleReturnYards = r.FumbleReturnYards;
  in.OutOfBounds = r.OutOfBounds;
  in.TouchdownFlag = s.TouchdownFlag;
  in.InterceptionDepth = r.InterceptionDepth;
  in.InterceptionReturnYards = r.InterceptionReturnYards;
  in.KickOutcome = game.kick.KickOutcome;
  in.KickResult = game.kick.KickResult;
  in.KickDistance = game.kick.KickDistance;
  in.KickReturnYards = game.kick.KickReturnYards;
  // Kickoff figures are copied for a kickoff alone; on another play the fields stay at their
  // defaults and cannot show values left from an earlier kick.
  if (r.PlayKind == kPlayKindKickoff) {
    in.KickoffDistance = game.kickoff.KickoffDistance;
    in.KickoffTouchback = game.kickoff.KickTouchback;
    in.KickoffOutOfBounds = game.kickoff.KickoffOutOfBounds;
  }
  in.SafetyFlag = game.snap.SafetyFlag;
  in.FoulCategory = game.penalty.FoulCategory;
  in.FlagOnPlay = game.penalty.FlagOnPlay;
  in.ForcedFoul = game.penalty.ForcedFoul;
  in.KickoffSpotAdjustment = game.modes.KickoffSpotAdjustment;
  // No snap, nothing to show: an event took the snap's place (a forced
  // timeout, the period or the two-minute warning reached before a snap or
  // a kick), which the result marks and clears with itself; a kickoff
  // touchback is marked with the kickoff.
  in.PlayNotSnapped = r.SnapReplaced != 0 || (r.PlayKind == kPlayKindKickoff && game.kickoff.NoPlayAnimation);
  in.ShotgunOption = game.offense.ShotgunOption;
  in.PistolOption = game.offense.PistolOption;
  in.RolloutOption = game.offense.RolloutOption;
  in.PasserOnTheRun = r.PasserScrambling;
  in.DivingCatch = game.marks.DivingCatch != 0;
  in.LeapingCatch = game.marks.LeapingCatch != 0;

  // Both sides must be real before Offense() and Defense() are taken. Otherwise the markers, names
  // and ratings in this block are left at their defaults.
  if (s.OffenseSide >= 1 && s.OffenseSide <= 2 && s.DefenseSide >= 1 && s.DefenseSide <= 2) {
    const PlaySide& offense = game.Offense();
    const PlaySide& defense = game.Defense();
    const auto off = [&](int k) { return InputOffensePlayer(offense, offenseFormation, k); };
    const auto def = [&](int k) { return InputDefensePlayer(defense, defenseFormation, k); };
    in.carrierMarker = InputMarkerOf(game.offense.BallCarrier, off);
    in.snapTargetMarker = InputMarkerOf(game.drive.CarrierAtSnap, off);
    const int passer = InputMarkerOf(game.snap.Passer, off);
    // Markers 1 to 5 are kept as they are; anything else becomes 6. A passer not found in the
    // lineup (0) and one found at marker 9 both give 6.
    in.passerMarker = passer >= 1 && passer <= 5 ? passer : 6;
    // The sacker counts toward the tackler's marker on pass result "K" alone, though his name is
    // copied below whatever the result.
    const int sacker = r.PassResult == "K" ? InputMarkerOf(r.Sacker, def) : 0;
    // The larger marker wins, so a missing man drops out: sacker 3 and tackler 0 give 3. If both
    // are found at different places, as with 3 and 7, the higher number 7 is used.
    in.tacklerMarker = std::max(sacker, InputMarkerOf(r.Tackler, def));
    const std::array<int, 4> assists = {r.AssistTackler1, r.AssistTackler2, r.AssistTackler3, r.AssistTackler4};
    // Assist markers are stored from index 1, hence the shift by one; entry 0 is not written.
    for (std::size_t j = 0; j < assists.size(); ++j) in.assistMarkers[j + 1] = InputMarkerOf(assists[j], def);
    in.interceptorMarker = InputMarkerOf(r.Interceptor, def);
    in.hurrierMarker = InputMarkerOf(r.Hurrier, def);
    in.secondRusherMarker = InputMarkerOf(game.marks.SecondRusher, def);
    in.coverageDepth = game.defense.CoverageDepth;
    in.rushPressure = r.PasserHurried;
    in.deflectorMarker = InputMarkerOf(r.PassDeflector, def);
    // The state tells whose lineup to search. Both teams number their rosters alike, so the wrong
    // lineup could turn up a different man with the same roster slot.
    if (r.FumbleState == "D") in.recovererMarker = InputMarkerOf(game.snap.FumbleRecoverer, def);
    if (r.FumbleState == "O") in.recovererMarker = InputMarkerOf(game.snap.FumbleRecoverer, off);
    for (int k = 1; k <= 11; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      const int p = off(k);
      if (p >= 1 && p <= kMaxPlayerSlot) {
        in.offenseClass[kk] = InputTrimmed(offense.players[p].player.offensePosition);
        in.runBlock[kk] = offense.players[p].ratings.runBlockRating;
      }
      const int q = def(k);
      if (q >= 1 && q <= kMaxPlayerSlot) {
        in.defensePosition[kk] = InputTrimmed(defense.players[q].player.defensePosition);
        // Blitz flags go by the defender's roster slot, while the result is stored by marker.
        in.defenseBlitzes[kk] = game.defense.BlitzFlags[q] == 1;
        in.passRush[kk] = defense.players[q].ratings.passRushRating;
      }
      // The label belongs to the formation's slot, so it is set even when nobody fills that slot;
      // defensePosition above is the player's own.
      if (defenseFormation >= 1 && defenseFormation <= kDefenseFormationCount)
        in.defenseSlotLabel[kk] = InputTrimmed(
            std::string_view(kFormationTables.defenseSlotPositions[static_cast<std::size_t>(defenseFormation)][kk]));
      // The assignment is looked up by the receiver's roster slot and holds the defender's, which
      // becomes a marker here. An uncovered receiver gets 0.
      if (k <= 5 && p >= 1 && p <= kMaxPlayerSlot)
        in.coverMarker[kk] = InputMarkerOf(game.snap.CoverageAssignment[p], def);
    }
    in.carrierName = InputLastName(offense, game.offense.BallCarrier);
    in.passerName = InputTrimmed(game.snap.PasserName);
    in.tacklerName = InputLastName(defense, r.Tackler);
    in.sackerName = InputLastName(defense, r.Sacker);
    in.interceptorName = InputLastName(defense, r.Interceptor);
    in.deflectorName = InputLastName(defense, r.PassDeflector);
  }
  for (int k = 1; k <= 11; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    // An unset spot becomes 0 so that its mark is not taken for a coordinate. The whole scene
    // copied further down still holds the unset marks.
    in.offenseAcross0[kk] = scene.offenseSpots[kk].across == kSpotUnset ? 0 : scene.offenseSpots[kk].across;
    in.offenseDownfield0[kk] = scene.offenseSpots[kk].depth == kSpotUnset ? 0 : scene.offenseSpots[kk].depth;
    in.defenseAcross0[kk] = scene.defenseSpots[kk].across == kSpotUnset ? 0 : scene.defenseSpots[kk].across;
    in.defenseDownfield0[kk] = scene.defenseSpots[kk].depth == kSpotUnset ? 0 : scene.defenseSpots[kk].depth;
  }
  const NarrationScript& script = game.narration;
  // The script counts lines from 1 and the vector from 0: script line n is lines[n - 1]. The line
  // numbers copied below are in the script's counting.
  for (int n = 1; n <= script.LineCount(); ++n) in.lines.push_back(script.Text(n).str());
  in.snapLine = script.NarrationSnapLine;
  in.endLine = script.NarrationPlayEndLine;
  if (r.PlayKind < 3 && in.endLine < 3) in.endLine = 3;
  in.runLine = game.marks.RunHandoffLine;
  in.dropBackLine = game.marks.DropBackLine;
  in.kickFieldedLine = game.marks.KickFieldedLine;
  in.throwLine = game.marks.PassThrownLine;
  for (std::size_t i = 0; i < kCallOutPhraseIds.size(); ++i)
    in.callOutPhrases[i] = script.Phrase(kCallOutPhraseIds[i]);
  // A scorer's leap into the stands is told, after the touchdown call.
  for (int n = 1; n <= script.LineCount(); ++n)
    if (script.Text(n) == kStandsLeapLine) in.LeapIntoStands = in.TouchdownFlag;
  in.returnerName = InputTrimmed(game.marks.ReturnerName);

  in.scene = scene;
  // The field lies across the screen when neither the setup (orientation 1) nor the scene asks for
  // a vertical view.
  in.horizontal = setup.FieldOrientation != 1 && !scene.vertical;
  // A stored delay above 100 falls back to 10 instead of being cut to 100; 100 itself is kept.
  in.videoSpeed = setup.AnimationDelay > 100 ? 10 : setup.AnimationDelay;
  in.fullPlayByPlay = setup.FullPlayByPlaySpoken == 1;
  in.commentsBeforeSnap = setup.CommentsBeforeSnap == 1;
  in.postPlayComments = setup.CommentsAfterPlay == 1;
  in.popUpResults = setup.PopUpResults == 1;
  // The explicit int lets the setting be compared with the literal whatever integer type the
  // record stores it in.
  in.popUpPause = std::min<int>(setup.PopUpResultsPause, 10);
  in.ballCarrierHighlight = setup.ChalkboardHalo;
  in.effectSoundsOn = setup.PlaySoundEffects == 1;
  in.effectVolume = setup.PlaySoundVolume;
  in.crowdVolume = setup.CrowdNoiseVolume;
  in.whistleVolume = setup.RefereeWhistleVolume;
  // The seed is taken from the game, not from the finished input, so changing a display or sound
  // setting does not change it.
  in.seed = InputSeed(game);
  return in;
}

}  // namespace fb
