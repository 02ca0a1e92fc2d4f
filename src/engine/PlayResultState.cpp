#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Game.h"
#include "platform/FixedMove.h"

namespace fb {

namespace {

// A group's figures are reset as one block from their initialisers, in the
// fewest stores, and its texts are cleared in place, each keeping its buffer,
// from the group's list of them. A member added to a group lands in its
// figures and is reset with them; a text added without its place in the list
// stops the build at the group's check below.
constexpr std::size_t RoundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }

// Whether a group is its figures followed by `extra` bytes of other groups
// and the texts listed, and nothing else.
template <class Group, class Figures, std::size_t N>
constexpr bool AllTextsListed(const std::array<std::string Group::*, N>&, std::size_t extra = 0) {
  return sizeof(Group) == RoundUp(sizeof(Figures), alignof(std::string)) + N * sizeof(std::string) + extra;
}

// A block of figures set back to its initialisers in 32-byte pieces, each
// piece of the fresh block a constant worked out while compiling, the zeros
// one register: left to itself the compiler clears a block of this size with
// the string store, whose start-up outweighs the plain stores.
template <class Figures>
void ResetFigures(Figures& figures) {
  static_assert(std::is_trivially_copyable_v<Figures>);
  static constexpr Figures kFresh{};
  MoveFixedBytes<sizeof(Figures)>(&figures, &kFresh);
}

// Unrolled, each text is two stores at a fixed place; a loop over the list
// would take a table load and a branch more each, and miss its exit.
template <class Group, class Text, std::size_t N>
void ClearTexts(Group& group, const std::array<Text Group::*, N>& texts) {
#pragma GCC unroll 32
  for (Text Group::*text : texts) (group.*text).clear();
}

// The fumble state and the foul category are one-letter marks, set apart.
constexpr std::array<std::string PlayResult::*, 2> kResultTexts{&PlayResult::PassResult, &PlayResult::ChallengeKind};
static_assert(AllTextsListed<PlayResult, PlayResultFigures>(kResultTexts, sizeof(std::string)));

constexpr std::array<std::string PenaltyState::*, 6> kPenaltyTexts{
    &PenaltyState::PenaltyName,     &PenaltyState::PenaltyCallText, &PenaltyState::PenalizedPlayerName,
    &PenaltyState::PenaltyDecision, &PenaltyState::ForcedFoul,      &PenaltyState::ForcedFoulSide};
static_assert(AllTextsListed<PenaltyState, PenaltyFigures>(kPenaltyTexts,
                                                           sizeof(std::string) + sizeof(FoulCandidates)));

constexpr std::array<std::string KickState::*, 4> kKickTexts{
    &KickState::KickResult, &KickState::KickOutcome, &KickState::PuntReturnChoice, &KickState::BlockedKickByName};
static_assert(AllTextsListed<KickState, KickFigures>(kKickTexts));

constexpr std::array<std::string InjuryState::*, 2> kInjuryTexts{&InjuryState::InjurySeverity,
                                                                 &InjuryState::InjuryNarration};
static_assert(AllTextsListed<InjuryState, InjuryFigures>(kInjuryTexts));

constexpr std::array<std::string PassNarrationMarks::*, 4> kPassMarkTexts{
    &PassNarrationMarks::CatchStyle, &PassNarrationMarks::CatchSpotPhrase, &PassNarrationMarks::RouteWord,
    &PassNarrationMarks::CoverManName};
static_assert(AllTextsListed<PassNarrationMarks, PassNarrationFigures>(kPassMarkTexts));

constexpr std::array<std::string PlayMarks::*, 14> kMarkTexts{
    &PlayMarks::SwitchedFromRoute, &PlayMarks::FirstContactName, &PlayMarks::PassDefenderName,
    &PlayMarks::LineDeflectorName, &PlayMarks::SpokenResult,     &PlayMarks::PeriodEndText,
    &PlayMarks::HurrierName,       &PlayMarks::DefenderName,     &PlayMarks::ReturnerName,
    &PlayMarks::SackerName,        &PlayMarks::SackerCallName,   &PlayMarks::ReverseReceiverName,
    &PlayMarks::LeadBlockerName,   &PlayMarks::ReturnEndPhrase};
static_assert(AllTextsListed<PlayMarks, PlayMarkFigures>(kMarkTexts, sizeof(PassNarrationMarks)));

// The cast keeps its texts first and its three marks after them.
constexpr std::array<CastName PlayCast::*, 17> kCastTexts{
    &PlayCast::OffenseCoachName, &PlayCast::SnapTakerName,     &PlayCast::PasserName,
    &PlayCast::CarrierName,      &PlayCast::CarrierCallName,   &PlayCast::CarrierPositionWord,
    &PlayCast::KickerName,       &PlayCast::PunterName,        &PlayCast::HolderName,
    &PlayCast::LongSnapperName,  &PlayCast::FirstBackName,     &PlayCast::SecondHandlerName,
    &PlayCast::LinemanName,      &PlayCast::TacklerName,       &PlayCast::TacklerCallName,
    &PlayCast::SafetyBlitzFlag,  &PlayCast::CornerBlitzFlag};
static_assert(sizeof(PlayCast) == RoundUp(kCastTexts.size() * sizeof(CastName) + 3 * sizeof(int), alignof(PlayCast)),
              "a new member of PlayCast needs its reset in ResetPlayCast");

#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(PlayStatMarks) == 64, "a new member of PlayStatMarks needs its reset in ResetStatMarks");
#endif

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
  ResetFigures<PlayResultFigures>(r);
  ClearTexts(r, kResultTexts);
  // The mark holds one letter between plays, so one byte is stored; a
  // clear and a letter put after it were a dozen instructions.
  SetLetterMark(r.FumbleState, 'N');
}

void ResetPenaltyState(PenaltyState& p) {
  ResetFigures<PenaltyFigures>(p);
  ClearTexts(p, kPenaltyTexts);
  SetLetterMark(p.FoulCategory, 'N');
  // The foul candidates stay as the last flag drew them: only the pickers
  // read them, after a draw, which starts from none. The cover man's name
  // goes, as the pass narration reads and writes it on plays with no flag.
  p.candidates.CoverManName.clear();
}

void ResetKickState(KickState& k) {
  ResetFigures<KickFigures>(k);
  ClearTexts(k, kKickTexts);
  // The snap clears this mark, so a cleared text takes its letter here
  // without a call: its buffer stays.
  k.KickResult.push_back(' ');
}

void ResetInjuryState(InjuryState& i) {
  ResetFigures<InjuryFigures>(i);
  ClearTexts(i, kInjuryTexts);
}

void ResetPlayMarks(PlayMarks& m) {
  ResetFigures<PlayMarkFigures>(m);
  ClearTexts(m, kMarkTexts);
  ResetFigures<PassNarrationFigures>(m.pass);
  ClearTexts(m.pass, kPassMarkTexts);
}

void ResetPlayCast(PlayCast& c) {
  ClearTexts(c, kCastTexts);
  c.ReceiverSpotlighted = 0;
  c.DefenseConfusedFlag = 0;
  c.TackleNarrated = 0;
}

}  // namespace

// The compiler clears a table of this size with the string store, whose
// start-up outweighs the plain stores; a play clears six of them. Kept out
// of line: the play's reset clears three in a row, and one copy of the
// stores fetched for the first serves the next two.
[[gnu::noinline]] void ClearSlotTable(BySlot<int>& table) {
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
  defense.SlotTablesClear = true;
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
