#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

namespace {

// The groups of one play are reset member by member, to their initialisers,
// rather than copied from cleared groups: a copy assigns every text through
// a library call, some sixty a play, where clearing one in place is two
// stores and keeps its buffer. Each group's size is pinned below on the
// usual 64-bit library, so that a member added to a group without its line
// here stops the build.
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(PlayResult) == 248, "a new member of PlayResult needs its reset in ResetPlayResult");
static_assert(sizeof(PenaltyState) == 688, "a new member of PenaltyState needs its reset in ResetPenaltyState");
static_assert(sizeof(FoulCandidates) == 360, "a new member of FoulCandidates needs its reset in ResetPenaltyState");
static_assert(sizeof(KickState) == 224, "a new member of KickState needs its reset in ResetKickState");
static_assert(sizeof(InjuryState) == 96, "a new member of InjuryState needs its reset in ResetInjuryState");
static_assert(sizeof(PlayMarks) == 984, "a new member of PlayMarks needs its reset in ResetPlayMarks");
static_assert(sizeof(PassNarrationMarks) == 216,
              "a new member of PassNarrationMarks needs its reset in ResetPlayMarks");
static_assert(sizeof(PlayCast) == 560, "a new member of PlayCast needs its reset in ResetPlayCast");
static_assert(sizeof(PlayStatMarks) == 64, "a new member of PlayStatMarks needs its reset in ResetStatMarks");
#endif

// A one-letter text set in place: no library call while the buffer holds it.
void ResetToLetter(std::string& text, char letter) {
  text.clear();
  text.push_back(letter);
}

void ResetStatMarks(PlayStatMarks& m) {
  m.RunnerBobble = 0;
  m.InjuryTimeoutCharged = 0;
  m.LadderReceiver = 0;
  m.InterceptionLateralTo = 0;
  m.FumbleLateralTo = 0;
  m.LineDeflector = 0;
  m.PenalizedPlayerName.clear();
  m.StatsUpdateSent = 0;
}

void ResetPlayResult(PlayResult& r) {
  r.PlayKind = kPlayKindNone;
  r.PlayYards = 0;
  r.PassResult.clear();
  ResetToLetter(r.FumbleState, 'N');
  r.FumbledPitch = false;
  r.FumbleChangedHands = false;
  r.FumbleReturnYards = 0;
  r.FumbleReturner = 0;
  r.FumbleSide = 0;
  r.FumbleRecovererSlot = 0;
  r.InterceptionDepth = 0;
  r.InterceptionReturnYards = 0;
  r.LongPlayMark = 0;
  r.ReturnLateralMan = 0;
  r.InterceptionRatePct = 0;
  r.OutOfBounds = false;
  r.Tackler = 0;
  r.AssistTackler1 = 0;
  r.AssistTackler2 = 0;
  r.AssistTackler3 = 0;
  r.AssistTackler4 = 0;
  r.Interceptor = 0;
  r.PassDeflector = 0;
  r.Sacker = 0;
  r.Hurrier = 0;
  r.SackAllowedBy = 0;
  r.BadRunBy = 0;
  r.BigHoleBy = 0;
  r.PasserHurried = false;
  r.HurryCredited = false;
  r.BadThrow = false;
  r.PassDropped = false;
  r.BattedAtLine = false;
  r.PasserScrambling = false;
  r.PassBrokenUp = 0;
  r.PassThrownAway = 0;
  r.TippedToDefender = 0;
  r.ThrownOutOfEndZone = 0;
  r.ChallengeKind.clear();
  r.SnapReplaced = 0;
  r.PreSnapFoulFlag = 0;
  r.ExtraPocketTime = false;
  r.PasserHoldsBall = false;
  r.DefenseStopsClock = false;
  r.OutOfBoundsOnPlay = false;
}

void ResetFoulCandidates(FoulCandidates& c) {
  c.OffenseFoulCandidate = 0;
  c.OffenseFoulCandidateName.clear();
  c.SkillFoulCandidate = 0;
  c.SkillFoulCandidateName.clear();
  c.LineFoulCandidate = 0;
  c.LineFoulCandidateName.clear();
  c.LinebackerFoulCandidate = 0;
  c.LinebackerFoulCandidateName.clear();
  c.SecondaryFoulCandidate = 0;
  c.SecondaryFoulCandidateName.clear();
  c.CoverFoulCandidate = 0;
  c.CoverManName.clear();
  c.ExtraPointFoulCandidate = 0;
  c.ExtraPointFoulCandidateName.clear();
  c.Runner = 0;
  c.RunnerName.clear();
  c.PenaltyTackler = 0;
  c.PenaltyTacklerName.clear();
}

void ResetPenaltyState(PenaltyState& p) {
  ResetToLetter(p.FoulCategory, 'N');
  p.FlagOnPlay = false;
  p.FlagAllowed = 1;
  p.PenaltyName.clear();
  p.PenaltyCallText.clear();
  p.PenalizedPlayerName.clear();
  p.PenaltyYards = 0;
  p.PenalizedPlayer = 0;
  p.PenalizedSide = 0;
  p.PenaltyDecisionSide = 0;
  p.PenaltyDecision.clear();
  p.PenaltyAccepted = false;
  p.LossOfDown = false;
  p.AutomaticFirstDown = false;
  p.PenaltyAddedToPlay = false;
  p.PenaltyAutoAccepted = false;
  p.PenaltyAutoDeclined = false;
  p.PenaltyAssessedOnKickoff = false;
  p.PuntFoulOption = 0;
  p.FieldGoalFoulOption = 0;
  p.DownNotCounted = false;
  p.PlayCounts = true;
  p.SafetyByPenalty = 0;
  p.ForcedFoul.clear();
  p.ForcedFoulSide.clear();
  p.InterferenceSeen = 0;
  p.FlagHintSeen = 0;
  p.LateHitSeen = 0;
  p.FacemaskSeen = 0;
  p.FacemaskMissed = 0;
  p.InterferenceDefenderNamed = 0;
  p.FlagPlacementDraw = 0;
  p.CelebrationMoment = 0;
  p.CoverManFoul = 0;
  p.PreSnapJumpNarrated = 0;
  p.ReturnFoulFlag = false;
  p.ReturnFoulSpot = 0;
  p.PuntTackOnYards = 0;
  ResetFoulCandidates(p.candidates);
}

void ResetKickState(KickState& k) {
  ResetToLetter(k.KickResult, ' ');
  k.KickOutcome.clear();
  k.KickDistance = 0;
  k.KickReturnYards = 0;
  k.KickoffRollYards = 0;
  k.KickBlocked = false;
  k.PuntReturnChoice.clear();
  k.WatchOnside = false;
  k.WatchFakes = false;
  k.PuntMuffed = 0;
  k.ReturnSafe = 0;
  k.KickFumbleNoFlag = 0;
  k.FieldGoalNoFlag = 0;
  k.QuickPuntDraw = 0;
  k.KickReturnLateral = 0;
  k.KickoffNotPlayed = false;
  k.MissedKickReturned = 0;
  k.MissedKickReturnYards = 0;
  k.MissedKickCatchSpot = 0;
  k.BlockedKickBy = 0;
  k.BlockedKickByName.clear();
  k.PuntReturner = 0;
  k.MuffedBy = 0;
  k.PuntCoverageQuality = 0;
  k.PunterInjured = 0;
  k.ExpectedPuntDistance = 0;
  k.LetRollBadBounce = false;
  k.LongPlayMark = 0;
}

void ResetInjuryState(InjuryState& i) {
  i.InjuredSide = 0;
  i.InjuredPlayer = 0;
  i.InjuryLength = 0;
  i.InjuryOnPlay = false;
  i.InjurySeverity.clear();
  i.InjuryNarration.clear();
  i.InjurySubstitution = 0;
  i.VacatedSlot = 0;
  i.ScratchPlayerSlot = 0;
  i.InjuryKind = 0;
}

void ResetPassNarrationMarks(PassNarrationMarks& m) {
  m.CatchStyle.clear();
  m.DifficultCatchFlag = 0;
  m.ReceiverHitFlag = 0;
  m.ReceiverHitTold = 0;
  m.ReceiverNamedFlag = 0;
  m.OutcomeToldFlag = 0;
  m.YardLineToldFlag = 0;
  m.CatchSpotYardLine = 0;
  m.CatchSpotPhrase.clear();
  m.PlayEndYardLine = 0;
  m.CoverageRemark = 0;
  m.QBHitToldOnThrow = 0;
  m.QBHitToldLater = 0;
  m.QBHitLaterSaid = 0;
  m.RouteWord.clear();
  m.NoOpenReceiverTold = 0;
  m.ChaseTold = 0;
  m.CatchAnnouncedFlag = 0;
  m.FloaterTold = 0;
  m.CoverageToldFlag = 0;
  m.BobbleFlag = 0;
  m.ScrambleFlag = false;
  m.CoverManName.clear();
}

void ResetPlayMarks(PlayMarks& m) {
  m.RouteSwitched = 0;
  m.SwitchedFromRoute.clear();
  m.KickFieldedLine = 0;
  m.RunHandoffLine = 0;
  m.DropBackLine = 0;
  m.PassThrownLine = 0;
  m.PassBreakupLine = 0;
  m.MissedTackleLine = 0;
  m.TackleLine = 0;
  m.KickLine = 0;
  m.MissedTackleNumber = 0;
  m.MissedTacklers = {};
  m.MissedTackleCount = 0;
  m.DeflectorSlot = 0;
  m.FirstContactDefender = 0;
  m.FirstContactName.clear();
  m.PassDefenderName.clear();
  m.LineDeflectorName.clear();
  m.SpokenResult.clear();
  m.PeriodEndText.clear();
  m.HurrierName.clear();
  m.DefenderName.clear();
  m.ReturnerName.clear();
  m.SackerName.clear();
  m.SackerCallName.clear();
  m.SecondRusher = 0;
  m.ReverseReceiverName.clear();
  m.LeadBlockerName.clear();
  m.ScoreLineAppended = 0;
  m.DefenseConfusionTimeout = 0;
  m.FlagPickedUp = 0;
  m.BreakawayRun = 0;
  m.BallDroppedTold = 0;
  m.TackleAlreadyTold = 0;
  m.CarrierRemarkTold = 0;
  m.ReturnMoveTold = 0;
  m.DefenderFellTold = 0;
  m.StillOnFeetTold = 0;
  m.FirstDownTold = 0;
  m.CutOutsideFlag = 0;
  m.BreakawayTold = 0;
  m.ScoreCallTold = 0;
  m.FumbleNarrated = 0;
  m.PlayResultLine = 0;
  m.BreakawayMoveTold = 0;
  m.RunOutOfBoundsTold = 0;
  m.CatchAndHitTold = 0;
  m.HitJarredBall = 0;
  m.PassNarrationMarkA = 0;
  m.PassNarrationMarkB = 0;
  m.DivingCatch = 0;
  m.LeapingCatch = 0;
  m.BigHoleCalled = false;
  m.TackleClipWanted = 0;
  m.TacklerFoundFlag = 0;
  m.TackleResultTold = false;
  m.LongGainTold = false;
  m.DownDistanceDone = 0;
  m.TimeoutTakenThisStop = 0;
  m.PlayClockHalted = false;
  m.FormationAlertShown = 0;
  m.InjuryLengthLine = 0;
  m.QuarterbackPressured = 0;
  m.QuarterbackKnockedDown = 0;
  m.ReturnEndPhrase.clear();
  m.StripSackTold = 0;
  m.TimeoutRunoffChoice = 0;
  m.ConversionTried = 0;
  m.QuarterEnded = 0;
  m.NowPlayingNeedsRefresh = 0;
  m.BasicPassFigures = {};
  ResetPassNarrationMarks(m.pass);
}

void ResetPlayCast(PlayCast& c) {
  c.OffenseCoachName.clear();
  c.SnapTakerName.clear();
  c.PasserName.clear();
  c.CarrierName.clear();
  c.CarrierCallName.clear();
  c.CarrierPositionWord.clear();
  c.KickerName.clear();
  c.PunterName.clear();
  c.HolderName.clear();
  c.LongSnapperName.clear();
  c.FirstBackName.clear();
  c.SecondHandlerName.clear();
  c.LinemanName.clear();
  c.TacklerName.clear();
  c.TacklerCallName.clear();
  c.SafetyBlitzFlag.clear();
  c.CornerBlitzFlag.clear();
  c.ReceiverSpotlighted = 0;
  c.DefenseConfusedFlag = 0;
  c.TackleNarrated = 0;
}

}  // namespace

// The compiler clears a table of this size with the string store, whose
// start-up outweighs the plain stores; a play clears six of them.
void ClearSlotTable(BySlot<int>& table) {
  constexpr std::size_t kPiece = 16;
  static_assert(sizeof(table) == sizeof(int) * BySlot<int>{}.size() && sizeof(table) % kPiece == 0);
  auto* bytes = reinterpret_cast<unsigned char*>(table.data());
  const std::uint64_t zeros[2] = {0, 0};
#pragma GCC unroll 32
  for (std::size_t at = 0; at < sizeof(table); at += kPiece) std::memcpy(bytes + at, zeros, kPiece);
}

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
  ResetStatMarks(game.statMarks);

  offense.PassRoute.clear();
  if (offense.StrongSide.empty()) offense.StrongSide = "R"_word;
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

  defense.CoverageDepth = "NORMAL"_word;
  defense.CoverageSpread = "NORMAL"_word;
  defense.LinePlay = "NORMAL"_word;
  if (newDrive) defense.DefenseAttitude = "NORMAL"_word;
  defense.BlitzerCount = 0;
  ClearSlotTable(defense.BlitzFlags);
  ClearSlotTable(defense.BlitzSelection);
  defense.BlitzOption = 0;
  defense.RunSupport = 0;
  defense.ShowCoverageOption = 0;
  defense.DoubledReceiver = 0;
  ClearSlotTable(defense.DoubledReceivers);
  defense.DeepCountAdjust = 0;
  defense.QuickDefenseChoice = 0;
  defense.DefensePlatoonChanged = 0;
  defense.SafetyBlitzing = false;
  defense.CornerbackBlitzing = false;
  defense.ClockStopWanted = {};

  ResetPlayResult(game.result);
  ResetPenaltyState(game.penalty);
  ResetKickState(game.kick);
  ResetInjuryState(game.injury);
  ResetPlayMarks(game.marks);
  // The cast, the flags the narration shares and the script's marks are the
  // play's own; the lines themselves live on until the next play's reset.
  ResetPlayCast(game.narration.cast);
  game.narration.ClearMarks();
}

}  // namespace fb
