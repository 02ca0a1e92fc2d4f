#include "engine/SnapDriver.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/DefensiveCallSave.h"
#include "engine/Game.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/PlayBox.h"
#include "engine/PlayLog.h"
#include "engine/ScrimmageResolution.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/snap/EngineSnapPhases.h"
#include "engine/SnapPhases.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Where a path through the snap joins the tail.
enum class TailEntry { PlayShown, LineupRedraw, NextBox };

constexpr int kCanceledPlayOdds = 2500;
constexpr int kInjuryAnnouncementOdds = 20;
constexpr int kFlagPickedUpOdds = 300;
constexpr int kBustedPlayOdds = 600;
constexpr int kRedZoneLine = 20;
constexpr int kSingleWing = 7;
constexpr int kPlayClockOff = 999;
// Between plays the clock may still be running; the screen is refreshed as
// well while more than this is left.
constexpr int kRefreshAboveSeconds = 850;

int OppositeSide(int side) { return side % 2 == 1 ? side + 1 : side - 1; }

bool IsRunOrPass(const Game& game) {
  return game.result.PlayKind == kPlayKindRun || game.result.PlayKind == kPlayKindPass;
}

int OffensePlayerAt(const Game& game, int formation, int slot) {
  return game.Offense().offenseLineups.at(formation).at(slot);
}

DriveGridRow& CurrentRow(Game& game) { return game.log.Row(game.situation.DriveGridRowCount); }

// The phases a routine of the driver hands over to. The engine's hold no
// more than the environment they are attached to, and each hand-over asks
// whether they are: a routine works on its own copy, whose environment the
// compiler keeps in a register and asks after once, where the phases in
// memory were read and asked again after every routine a hand-over called.
// An environment attached while a routine runs is seen from the next one.
// The two hand-overs written out of line take the phases themselves, which
// the copy would have to leave its register for. Any other phases are used
// where they are.
template <class Phases>
Phases& HeldPhases(Phases& phases) {
  return phases;
}
EngineSnapPhases HeldPhases(EngineSnapPhases& phases) { return phases; }

// Runs on the phases as their own type: the engine's, whose hand-overs are
// in line, or any other behind the virtual calls.
template <class Phases>
class Driver {
 public:
  Driver(GameFlow& flow, Phases& phases)
      : g_(flow.game), f_(flow), p_(phases), v_(flow.game.drive), instant_(flow.game.modes.InstantMode) {}

  PlayBoxCode Run() {
    Entry();
    const TailEntry entry = BranchByCalls();
    return Tail(entry);
  }

 private:
  void Entry() {
    decltype(auto) p = HeldPhases(p_);
    auto& s = g_.situation;
    auto& off = g_.offense;
    auto& def = g_.defense;

    // Step E1.
    v_.BallSpotAtSnap = s.BallSpot;
    g_.marks.DownDistanceDone = 0;

    // Step E2.
    if (s.DrivePlays == 0) {
      if (off.OffenseFormation == 1 || off.OffenseFormation == 2)
        v_.DriveStartOffenseFormation.at(s.OffenseSide) = off.OffenseFormation;
      if (def.DefenseFormation == 1 || def.DefenseFormation == 2)
        v_.DriveStartDefenseFormation.at(s.DefenseSide) = def.DefenseFormation;
    }

    // Step E3.
    off.EffectiveOffenseFormation = EffectiveOffenseFormationOf(g_.Offense(), off.OffenseFormation);
    def.EffectiveDefenseFormation = EffectiveDefenseFormationOf(g_.Defense(), def.DefenseFormation);

    // Step E4.
    p.ResetRefereeValues(g_);
    g_.modes.KickoffSpotAdjustment = 0;
    g_.penalty.PuntFoulOption = 0;
    g_.penalty.FlagPlacementDraw = 0;
    g_.marks.TackleLine = 0;
    v_.OffenseSideAtSnap = s.OffenseSide;
    v_.DefenseSideAtSnap = s.DefenseSide;
    v_.ClockBeforePlay = s.ClockSeconds;
    g_.marks.SpokenResult.clear();
    g_.marks.PeriodEndText.clear();
    g_.penalty.SafetyByPenalty = 0;
    g_.marks.ScoreLineAppended = 0;
    g_.injury.InjurySeverity.clear();
    ClearInjury();
    g_.snap.DefenseTimeoutWanted = false;

    // Step E5.
    if (def.DefenseFormation < 1 || def.DefenseFormation > kDefenseFormationCount) def.DefenseFormation = 1;

    // Step E6.
    const int effective = off.EffectiveOffenseFormation;
    v_.FormationTECount = kFormationTables.formationTECount.at(effective);
    if (kFormationTables.formationRBCount.at(effective) == 3) {
      v_.FormationTECount = 0;
      for (int slot : {4, 5}) {
        const int player = OffensePlayerAt(g_, off.OffenseFormation, slot);
        if (player > 0 && TrimBlanks(g_.Offense().players.at(player).player.offensePosition) == "TE"sv)
          ++v_.FormationTECount;
      }
    }

    // Step E7.
    v_.PasserScrambleYards = 0;
    if (s.BallSpot > kRedZoneLine && g_.result.PlayKind == kPlayKindPass) p.DrawPasserScrambleYards(g_);

    // Step E8.
    p.RecordStartingLineups(g_);

    // Step E9.
    g_.result.PlayKind = off.OffensivePlayCall.IsOneOf({"SPIKE", "SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB",
                                                         "FLEAFLKR", "HAILMARY", "REVERSEFLEAFLKR", "FAKEPASS",
                                                         "FAKEPASS-HOLDER", "RBPASS", "PASSTOQB", "TEPASS", "WRPASS"})
                             ? kPlayKindPass
                             : kPlayKindRun;

    // Step E10. The whistle's draw is taken on every snap, whatever the
    // other tests give.
    g_.marks.MissedTacklers.fill(0);
    g_.marks.MissedTackleCount = 0;
    v_.CoverageKindBySide.at(s.DefenseSide) = def.CoverageKind;
    g_.snap.CanceledPlay = 0;
    const bool whistle = Draw(kCanceledPlayOdds) == 1;
    if (g_.result.PlayKind < kPlayKindPunt && !off.OffensivePlayCall.Is("DELAY") && s.ClockStopped && whistle &&
        !off.OffensivePlayCall.IsOneOf({"TIMEOUT-OFFENSE", "TIMEOUT", "NO-PLAY", "QBKNEEL"}))
      g_.snap.CanceledPlay = 1;

    // Step E11.
    if (off.OffensivePlayCall.IsOneOf({"SPIKE", "QBKNEEL", "FAKEPASS", "FAKERUN"})) off.AudibleRequested = 0;
    if (off.OffenseAlignment == kSingleWing) off.ShotgunOption = true;

    // Step E12.
    v_.ExtraBlockerCount =
        static_cast<int>(std::count(off.ExtraBlockerFlags.begin() + 1, off.ExtraBlockerFlags.end(), 1));

    // Step E13.
    g_.kick.PuntMuffed = 0;
    v_.DisplayOffenseSide = s.OffenseSide;
    g_.penalty.ForcedFoulSide.clear();
    g_.penalty.ForcedFoul.clear();
    g_.penalty.InterferenceSeen = 0;
    g_.penalty.FlagHintSeen = 0;
    // The last play's lines stay: a timeout taken now rewrites its last one.
    g_.narration.ClearMarks();
    g_.snap.DefenseTimeoutWanted = false;
    g_.result.ChallengeKind.clear();
    if (off.OffensivePlayCall.Is("SPIKE")) s.Tempo = 1;
    v_.TwoMinuteWarningBeforeSnap = 0;
    v_.TwoMinuteWarningInPlay = 0;
    v_.PeriodEndedBeforeSnap = 0;
    v_.ClockAtSnap = s.ClockSeconds;
    v_.PlaySeconds = 0;
  }

  TailEntry BranchByCalls() {
    decltype(auto) p = HeldPhases(p_);
    auto& off = g_.offense;
    // Step B1.
    if (g_.defense.DefensivePlayCall.Is("TIME-DEFENSE")) {
      p.TakeDefenseTimeoutAfterRunoff(g_);
      return TailEntry::PlayShown;
    }
    // Step B2.
    if (off.OffensivePlayCall.Is("TIME-OFFENSE")) {
      p.TakeOffenseTimeout(g_);
      DriveGridRow& row = CurrentRow(g_);
      if (g_.situation.CoachControl.at(g_.situation.OffenseSide) == 'C') {
        row.SetColumn(DriveGridColumn::ResultText,
                      std::string(TrimBlanks(row.Column(DriveGridColumn::ResultText))) + "/TO");
        return TailEntry::LineupRedraw;
      }
      const std::string abbreviation = OffenseAbbreviation();
      row.SetColumn(DriveGridColumn::ResultText, abbreviation + " " + abbreviation + " Timeout");
      return TailEntry::PlayShown;
    }
    // Step B3.
    if (off.OffensivePlayCall.Is("NO-PLAY")) {
      p.LetClockRun(g_);
      return TailEntry::PlayShown;
    }
    // Step B4, and the events that can take the place of the snap.
    // Step C1.
    if (p.ForceOffenseTimeout(g_)) {
      g_.result.SnapReplaced = 1;
      return TailEntry::PlayShown;
    }
    // Step C2.
    if (p.ForceDefenseTimeout(g_)) {
      g_.situation.PlayBoxState = PlayBoxCode::Offense;
      g_.result.SnapReplaced = 1;
      return TailEntry::PlayShown;
    }
    // Step C3.
    if (!g_.situation.ClockStopped && p.RunOffTimeBeforeSnap(g_)) {
      g_.result.SnapReplaced = 1;
      v_.PeriodEndedBeforeSnap = 1;
      return TailEntry::PlayShown;
    }
    return RunSnap();
  }

  TailEntry RunSnap() {
    SetUpSnap();
    LogSnap();
    if (const auto join = FoulsBeforeSnap()) return *join;
    Resolve();
    AfterPlay();
    return TailEntry::PlayShown;
  }

  void SetUpSnap() {
    decltype(auto) p = HeldPhases(p_);
    auto& s = g_.situation;
    auto& off = g_.offense;
    auto& def = g_.defense;
    auto& r = g_.result;

    // Step D1.
    s.YardsToGo = std::max(s.YardsToGo, 0);
    s.BallSpot = std::clamp(s.BallSpot, 0, 99);
    g_.log.PlayOffenseSideTrace[s.PlayIndex + 1] = s.OffenseSide;
    if (s.DrivePlays == 0) v_.DriveResultText.clear();
    p.ResetSnapNarrationScratch(g_);

    // Step D2.
    if (s.DrivePlays == 0) v_.RedZonePlays = 0;
    if (s.BallSpot <= kRedZoneLine) {
      ++v_.RedZonePlays;
      if (v_.RedZonePlays == 1) p.CountRedZoneTrip(g_);
    }

    // Step D3.
    if (off.AudibleRequested == 1) off.AudibleOffered = 1;
    Screen(ScreenUpdate::HidePlayClock);
    if (IsRunOrPass(g_)) p.CountDoubleCoverageDefenders(g_);
    s.NewSeries = false;

    // Steps D4 and D5.
    p.ComputerAudible(g_);
    p.OptionPlayToRun(g_);

    // Step D6.
    if (off.OffensivePlayCall.Is("DIVE")) off.PlayDirection.clear();
    v_.FightPlayer = 0;
    v_.FightFlag = 0;
    r.PlayYards = 0;
    v_.PreviousMeasureResult = g_.snap.MeasureResult;
    g_.snap.MeasureResult.clear();
    r.PassResult.clear();
    SetLetterMark(r.FumbleState, 'N');
    SetLetterMark(g_.penalty.FoulCategory, 'N');

    // Step D7.
    if (off.ComboPassCall == 1) PickComboPassTarget(g_);

    // Step D8.
    if (off.OffensivePlayCall.IsOneOf({"RBPASS", "PASSTOQB", "WRPASS", "TEPASS"})) {
      g_.snap.Passer = off.BallCarrier;
      int target = OffensePlayerAt(g_, off.OffenseFormation, Draw(4));
      if (target == g_.snap.Passer) target = OffensePlayerAt(g_, off.OffenseFormation, 5);
      off.BallCarrier = target;
    }

    // Step D9.
    int& audiblesLeft = s.AudiblesLeft.at(s.OffenseSide);
    if ((off.AudibleRequested == 1 || off.AudibleUsed == 1) && audiblesLeft > 0) --audiblesLeft;

    // Step D10.
    // The doubles are cleared once, whichever of the calls and the coverage
    // asks for it: each clear is the whole table.
    const CallWord& call = def.DefensivePlayCall;
    const bool goalLineOrPrevent = call.Is("GOALLINE") || call.Is("PREVENT");
    if (call.Is("RUN") || goalLineOrPrevent || !def.CoverageKind.Is("MAN")) def.DoubledReceivers.fill(0);
    if (call.Is("PASS")) def.DoubledReceiver = 0;
    if (goalLineOrPrevent) {
      def.DoubledReceiver = 0;
      def.BlitzFlags.fill(0);
    }
    if (call.Is("GOALLINE")) {
      def.CoverageKind = "MAN";
      def.CoverageDepth = "TIGHT";
    }

    // Step D11.
    if (s.Down == 4) {
      if (r.PlayKind == kPlayKindRun) ++v_.FourthDownRunCount;
      if (r.PlayKind == kPlayKindPass) ++v_.FourthDownPassCount;
    }

    // Step D12.
    if (off.OffensivePlayCall.IsOneOf({"STRETCH", "FAKEREVERSE"})) off.PlayDirection = off.StrongSide;
    if (off.OffensivePlayCall.Is("QUICK")) off.PlayDirection = off.StrongSide.Is("L") ? "R" : "L";

    // Step D13.
    v_.LineupChanged = 0;
    ComputePrePlayMatchups(g_, f_.env, f_.env.draws);

    // Step D14.
    p.LadderRoute(g_);
    if (off.OffensivePlayCall.Is("STRETCH")) off.PlayDirection = off.StrongSide;

    // Step D15. `GameInProgress` is the program's copy of the game's own
    // flags, published when the play box hands back.
    v_.RunNarrationHint = false;
    r.FumbleReturner = 0;
    g_.injury.InjuryOnPlay = false;
    g_.injury.InjuredPlayer = 0;
    r.PasserScrambling = false;
    v_.BustedPlayOdds = IsRunOrPass(g_) ? kBustedPlayOdds : 0;
    g_.kick.KickBlocked = false;
    g_.kick.KickResult.clear();
    g_.kick.KickOutcome.clear();

    // Step D16.
    const PlaySide& offense = g_.Offense();
    if (off.OffensivePlayCall.Is("FAKEPASS-HOLDER")) {
      r.PlayKind = kPlayKindPass;
      off.BallCarrier = OffensePlayerAt(g_, 1, 5);
      v_.FakeKickCarrier = off.BallCarrier;
    } else if (off.OffensivePlayCall.Is("FAKERUN-KICKER")) {
      off.BallCarrier = offense.roles.kicker;
    } else if (off.OffensivePlayCall.Is("FAKERUN-HOLDER")) {
      off.BallCarrier = offense.roles.holder;
    }
    if (v_.PuntCallOfPlay == "PUNTQUICK"sv && off.OffensivePlayCall.IsOneOf({"FUMBLEPUNT-RUN", "FUMBLEPUNT"}))
      off.BallCarrier = OffensePlayerAt(g_, off.OffenseFormation, kQuarterbackSlot);

    // Step D17. The kick's outcome and the injury flag stand as cleared just
    // above; the fumble state is marked over the mark the play's reset gave
    // it, which nothing has read or written since.
    g_.flow.PlayClock = kPlayClockOff;
    v_.PlayCallAtSnap = off.OffensivePlayCall;
    v_.RouteAtSnap = off.PassRoute;
    v_.CarrierAtSnap = off.BallCarrier;
    r.PlayYards = 0;
    s.TouchdownFlag = false;
    SetLetterMark(r.FumbleState, 'N');
    g_.penalty.FlagOnPlay = false;
    r.PassResult.clear();
    r.FumbleReturnYards = 0;
    g_.kick.KickDistance = 0;
    g_.kick.KickReturnYards = 0;
    g_.penalty.PenaltyYards = 0;
    SetLetterMark(g_.penalty.FoulCategory, 'N');
    g_.penalty.PenaltyAccepted = false;

    // Step D18.
    p.SnapAccidents(g_);

    // Step D19.
    SetLetterMark(r.FumbleState, 'N');
    g_.snap.MeasureResult.clear();
  }

  void LogSnap() {
    decltype(auto) p = HeldPhases(p_);
    const CallWord& call = g_.offense.OffensivePlayCall;
    // Step L1.
    if (!call.IsOneOf({"FUMBLEPUNT", "FUMBLEPUNT-RUN", "FUMBLE-FG", "BADSNAP-HOLDERRUN", "BADSNAP-KICKERRUN"})) {
      g_.log.PlayKindTrace[g_.situation.PlayIndex + 1] = g_.result.PlayKind;
      p.BuildPlaySummaryTexts(g_);
    }
    // Step L2.
    SetLetterMark(g_.result.FumbleState, 'N');
    AddPlayLogEntry(g_, f_.program);
    // Steps L3 to L5.
    p.WritePlayLogCodes(g_);
    if (IsRunOrPass(g_)) p.LogScoutingCalls(g_);
    p.CountTendencies(g_);
  }

  std::optional<TailEntry> FoulsBeforeSnap() {
    decltype(auto) p = HeldPhases(p_);
    auto& s = g_.situation;
    // Step F1.
    g_.snap.SafetyFlag = false;
    g_.flow.ScoreMargin = s.Score.at(s.OffenseSide) - s.Score.at(s.DefenseSide);
    ResetNarration(g_);
    if (g_.defense.DefensivePlayCall.IsOneOf({"KEY", "DOUBLE"})) g_.defense.DefensivePlayCall = "BASIC"_word;

    // Step F2.
    if (g_.offense.OffensivePlayCall.Is("DELAY")) {
      g_.penalty.FoulCategory = "OFFPRE";
      p.CheckForPenalty(g_);
      Screen(ScreenUpdate::RedrawField);
      CurrentRow(g_).SetColumn(DriveGridColumn::ResultText, OffenseAbbreviation() + " Delay");
      return TailEntry::NextBox;
    }
    // Step F3.
    if (p.PreSnapFoul(g_)) {
      g_.penalty.PlayCounts = false;
      return TailEntry::PlayShown;
    }
    // Steps F4 and F5.
    p.MarkEncroachment(g_);
    p.BadSnap(g_);
    // Step F6.
    if (!g_.offense.OffensivePlayCall.IsOneOf({"TRAP", "SWEEP", "OFFTACKLE", "PITCH", "STRETCH", "FAKEREVERSE", "QUICK"}))
      g_.offense.PlayDirection.clear();
    return std::nullopt;
  }

  void Resolve() {
    // Step R2. The second throw always ends the pass, so one re-target is all
    // a snap can have.
    if (g_.result.PlayKind == kPlayKindPass) {
      ResolvePassInSnap(f_, PassThrow::First);
      if (g_.result.PassResult == "S"sv) {
        p_.ChooseSecondReceiver(g_);
        ResolvePassInSnap(f_, PassThrow::Secondary);
      }
      if (g_.result.PassResult == "R"sv) {
        g_.offense.OffensivePlayCall = "SCRAMBLE"_word;
        g_.result.PlayKind = kPlayKindRun;
      }
    }
    // Step R1.
    if (g_.result.PlayKind == kPlayKindRun) ResolveRunInSnap(f_);
  }

  void AfterPlay() {
    decltype(auto) p = HeldPhases(p_);
    auto& r = g_.result;
    auto& s = g_.situation;
    // Steps P1 to P3.
    p.FoulChances(g_);
    p.DecideFlag(g_);
    p.DecideOutOfBounds(g_);

    // Step P4.
    if (g_.penalty.ForcedFoul == "ENCROACHMENT"sv && s.TouchdownFlag &&
        (r.PassResult == "I"sv || r.FumbleState == "D"sv))
      g_.penalty.ForcedFoul.clear();

    // Step P5.
    p_.BuildPlayNarration(g_);

    // Step P6.
    if (s.TouchdownFlag || g_.snap.SafetyFlag || r.PlayYards >= s.BallSpot) SetLetterMark(r.FumbleState, 'N');
    if (r.FumbleState == "Y"sv || g_.kick.KickOutcome == "BK"sv || g_.kick.KickResult == "BK"sv) p.ResolveFumble(g_);

    // Step P7.
    g_.snap.MeasureResult.clear();
    if (r.PlayYards == s.YardsToGo) p.AddFirstDownComment(g_);
    if (r.FumbleState == "N"sv && IsRunOrPass(g_)) p.AddTrickAndMilestoneComments(g_);

    // Steps P8 to P10.
    p.CountParticipation(g_);
    p.WriteCoverageMatchupLines(g_);
    p.UpdateFatigueAndInjuries(g_);
    // Step P11.
    if (g_.snap.CanceledPlay == 1) p.NarrateCanceledPlay(g_);
    // Steps P12 to P14.
    p.UpdateInjuryRecovery(g_);
    p.ForceFoulsAfterPlay(g_);
    p.SetFoulCategory(g_);

    // Step P15. Offsetting fouls need a flag to offset.
    if (g_.penalty.FlagAllowed == 0) g_.penalty.FlagOnPlay = false;
    if (!g_.penalty.FlagOnPlay) {
      g_.narration.FlagLine = 0;
      g_.penalty.DownNotCounted = false;
    } else {
      p.PlaceFlagInNarration(g_);
    }

    // Step P16.
    g_.modes.ReplayingStoredPlay = false;
    v_.FightFlag = 0;
    v_.FightSide = 0;
    v_.FightPlayer = 0;
    p.CheckFight(g_);

    // Step P17.
    p.TimePlay(g_);
  }

  PlayBoxCode Tail(TailEntry entry) {
    decltype(auto) p = HeldPhases(p_);
    auto& s = g_.situation;
    if (entry == TailEntry::PlayShown) ShowPlay();
    if (entry != TailEntry::NextBox) {
      if (ClockAndBooks()) return s.PlayBoxState;
    } else if (p.SetNextPlayBox(g_)) {
      return s.PlayBoxState;
    }

    // Step T18.
    s.OffenseSide = OppositeSide(s.DefenseSide);
    p.DefenseTimeOption(g_);
    // Step T19.
    ClearPlayResultState(g_);
    // Step T20.
    if (!instant_) p.SaveResumePoint(g_);
    // Step T21.
    if (s.CoachControl.at(1) == 'C' && s.CoachControl.at(2) == 'C') {
      Screen(ScreenUpdate::RedrawField);
      if (s.ClockSeconds > kRefreshAboveSeconds) Screen(ScreenUpdate::RefreshGameScreen);
    }
    // Step T22.
    p.PlaceOvertimePossession(g_);
    return s.PlayBoxState;
  }

  // Steps T1 to T9: the end of the snap proper, up to the play shown.
  void ShowPlay() {
    decltype(auto) p = HeldPhases(p_);
    auto& s = g_.situation;
    const CallWord& call = g_.offense.OffensivePlayCall;

    // Step T1.
    p.RunOutQuarter(g_);

    // Step T2.
    if (s.ClockSeconds - v_.PlaySeconds <= 1) {
      g_.penalty.FlagOnPlay = false;
      g_.narration.FlagLine = 0;
      g_.penalty.DownNotCounted = false;
    }

    // Steps T3 and T4.
    const bool periodRunOut = s.ClockSeconds < 1 && v_.PeriodEndedBeforeSnap == 0 && !call.Is("NO-PLAY");
    if (periodRunOut && s.Quarter == 2) {
      AppendNarrationLine(g_, "end of the first half", kBannerDisplayCode);
      p.AppendEndOfPeriodPhrase(g_);
      p.AppendScoreLine(g_);
    }
    if (periodRunOut && s.Quarter == 4 && s.Score.at(1) != s.Score.at(2)) {
      AppendNarrationLine(g_, "Game Over", kBannerDisplayCode);
      g_.marks.PeriodEndText += " , game over";
      p.AppendScoreLine(g_);
    }

    // Step T5.
    if (call.IsOneOf({"FAKEPASS-HOLDER", "FAKERUN-KICKER", "FAKERUN-HOLDER", "FUMBLE-FG", "FAKERUN", "FAKEPASS"})) {
      s.Tempo = 0;
      s.TempoBeforeStop = 0;
    }

    // Step T6.
    p.NarrateMissedFacemask(g_);

    // Step T7.
    if (g_.penalty.FoulCategory == "N"sv) g_.narration.FlagLine = 0;
    if (!instant_) {
      RecordPlayerPlayNotes(g_);
      BuildPlaySummaryText(g_);
    }

    // Step T8.
    if (v_.PlaySeconds >= s.ClockSeconds) {
      p.AppendEndOfPeriodPhrase(g_);
      p.AppendScoreLine(g_);
    }

    // Step T9.
    v_.LastPlayOutOfBounds = g_.result.OutOfBounds;
    if (Draw(kInjuryAnnouncementOdds) == 1) p.AnnounceInjury(g_);
    if (Draw(kFlagPickedUpOdds) == 1 && g_.penalty.FoulCategory == "N"sv && !g_.penalty.FlagOnPlay &&
        g_.narration.FlagLine == 0) {
      const int lines = NarrationLineCount(g_);
      if (lines >= 4 && lines <= 14) p.AddFlagPickedUpPhrase(g_);
    }
    p.ShowPlayResult(g_);
    g_.marks.FlagPickedUp = 0;
    if (call.Is("QBKNEEL")) {
      s.Tempo = 2;
      s.TempoBeforeStop = 2;
    }
  }

  // Steps T10 to T17; true when a safety in overtime ended the game at T17.
  bool ClockAndBooks() {
    decltype(auto) p = HeldPhases(p_);
    auto& s = g_.situation;
    auto& r = g_.result;

    // Step T10. The coverage follows the changed lineup whether or not
    // anyone watches, and its coin comes from a generator of its own, so
    // watching a game never changes it.
    if (v_.LineupChanged == 1) {
      Screen(ScreenUpdate::RedrawField);
      Screen(ScreenUpdate::RefreshGameScreen);
      LocalDraws coverageDraws;
      AssignPassCoverage(g_, coverageDraws);
    }

    // Step T11.
    if (v_.FightFlag != 0) {
      g_.penalty.FlagOnPlay = true;
      g_.penalty.FoulCategory = v_.FightSide == s.DefenseSide ? "DEF" : "OFF";
    }

    // Step T12.
    if ((s.Down == 4 && r.PlayYards < s.YardsToGo) || (r.PlayYards == s.YardsToGo && g_.snap.MeasureResult != "GOOD"sv))
      s.ClockStopped = true;
    p.RunOffGameClock(g_);
    if (g_.penalty.FlagOnPlay) p.CheckForPenalty(g_);

    // Step T13.
    if (g_.penalty.SafetyByPenalty == 1) {
      p.ScoreSafetyByPenalty(g_);
      StampPlayLogScore(g_, f_.env.league);
    }

    // Steps T14 and T15.
    p.WritePenaltyAndOutOfBoundsLog(g_);
    p.ChallengesStatisticsAndDowns(g_);

    // Step T16.
    if (g_.modes.GameOver) return false;
    if (g_.snap.SafetyFlag && g_.kick.KickOutcome == "BK"sv) std::swap(s.OffenseSide, s.DefenseSide);
    if (g_.injury.InjuryOnPlay) {
      Screen(ScreenUpdate::RedrawField);
      Screen(ScreenUpdate::RefreshGameScreen);
      ClearInjury();
    }
    if (f_.program.InternetHost) p_.SendStatsUpdate(g_);

    // Step T17.
    return p.SetNextPlayBox(g_);
  }

  void ClearInjury() {
    g_.injury.InjuryOnPlay = false;
    g_.injury.InjuredPlayer = 0;
    g_.injury.InjuredSide = 0;
    g_.injury.InjuryLength = 0;
  }

  int Draw(int n) { return f_.env.draws.Roll(static_cast<std::int16_t>(n)); }

  // Instant mode brings no screen up to date.
  void Screen(ScreenUpdate what) {
    if (!instant_) f_.host.UpdateScreen(g_, what);
  }

  std::string OffenseAbbreviation() const { return std::string(TrimBlanks(g_.Offense().team.abbreviation)); }

  Game& g_;
  GameFlow& f_;
  Phases& p_;
  SnapDriverValues& v_;
  const bool instant_;
};

}  // namespace

PlayBoxCode RunScrimmagePlay(GameFlow& flow) {
  // A snap asks some sixty phases: the engine's own are called directly,
  // each going straight to its routine, rather than through a virtual call
  // and a hand-over apiece. A test's doubles take the general path.
  SnapPhases& phases = flow.env.snap;
  if (typeid(phases) == typeid(EngineSnapPhases))
    return Driver<EngineSnapPhases>(flow, static_cast<EngineSnapPhases&>(phases)).Run();
  return Driver<SnapPhases>(flow, phases).Run();
}

}  // namespace fb
