#include "engine/ScrimmageResolution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/DefensiveCallSave.h"
#include "engine/FormulaInputs.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/PreviewGame.h"
#include "engine/SnapPhases.h"
#include "engine/credit/PassDefenceCredit.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/credit/RunBlockCredit.h"
#include "engine/credit/TacklerCredit.h"
#include "engine/formulas/FumbleChance.h"
#include "engine/formulas/InterceptionReturn.h"
#include "engine/formulas/PassYardage.h"
#include "engine/formulas/SackYardage.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kQuarterbackSlot = 6;
constexpr int kScrimmageAlignmentRbSnap = 5;
constexpr int kAlignmentWrSnap = 6;

bool ScrimmageIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool ScrimmageValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// Both parts of a test whose draw is taken whatever the other part already
// decided: the arguments are worked out before the call. At most one of them
// may draw, since the order of the arguments is not fixed.
bool Both(bool first, bool second) { return first && second; }

// A pass's result is a single letter: read as one rather than compared as a
// word at each test. Anything else matches none of the letters.
char PassMark(const std::string& result) { return result.size() == 1 ? result[0] : '\0'; }

const PlayerStatLine& RealLine(const PlaySide& side, int slot) { return side.players[slot].realSeason; }

// The defensive slots whose labels bat passes at the line (DL, DT, DE): the
// labels are fixed, so they are told apart when the program is built rather
// than compared as text for each lineman of each throw.
constexpr bool BatsAtLine(const FormationSlotLabel& label) {
  return FormationLabelIs(label, "DL") || FormationLabelIs(label, "DT") || FormationLabelIs(label, "DE");
}
constexpr auto kBattingLabels = FormationLabelKinds(kFormationTables.defenseSlotPositions, BatsAtLine);

const FormationLineup& OffenceLineup(const Game& game) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  return game.Offense().offenseLineups[formation];
}

int OffensePlayerAt(const Game& game, int slot) { return OffenceLineup(game)[slot]; }

// The formation slot 1..6 the player stands in, 0 in none. The lineup is
// found once: asked of each slot, the side and the formation were looked up
// again at every one of the six.
int FormationSlotOf(const Game& game, int player) {
  if (player == 0) return 0;
  const FormationLineup& lineup = OffenceLineup(game);
  for (int k = 1; k <= kQuarterbackSlot; ++k)
    if (lineup[k] == player) return k;
  return 0;
}

// A real run's inputs: they are written in full on every run, so one object
// for the thread serves every run rather than a fresh one set to its
// defaults first.
constinit thread_local RunPlayInputs tScrimmageRunInputs;
// A real throw's figures, kept for the same reason.
constinit thread_local PassFormulaFigures tScrimmagePassFigures;
// A real throw's outcome: the pass formula resets every member of it before
// it writes any, so one set for the thread serves every throw rather than a
// fresh one built, reset again and destroyed each time.
thread_local PassOutcomeFigures tScrimmagePassOutcome;
thread_local PassYardageFigures tScrimmagePassYardage;

// The defenders' takeaway sums of the fumble check, kept by defending side
// and called formation for the men of the formation's last lineup: their
// real seasons stand for a whole run of the play box's loop (the network
// client's set-up and the screens' edits come while it waits, and the next
// run takes a new number), so the same men of the same side in the same run
// sum as they did. A defence turns between a few formations from snap to
// snap, so each formation keeps its own men's sums.
struct DefenderTakeaways {
  std::uint64_t run = 0;  // none kept
  FormationLineup lineup{};
  int forced = 0;
  int recovered = 0;
};
thread_local BySide<std::array<DefenderTakeaways, kDefenseFormationCount + 1>> tDefenderTakeaways{};

// The run of the loop the sums may be kept in, 0 outside it.
std::uint64_t TakeawaysRun(const Game& game) {
  return game.flow.LoopRunning ? game.platoons.checkMemos.run.Id() : 0;
}

const DefenderTakeaways* KeptTakeaways(const Game& game, int formation, const FormationLineup& lineup) {
  const int side = game.situation.DefenseSide;
  const std::uint64_t run = TakeawaysRun(game);
  if (run == 0 || (side != 1 && side != 2)) return nullptr;
  const DefenderTakeaways& kept = tDefenderTakeaways[side][static_cast<std::size_t>(formation)];
  // The twelve bytes read as two words: the library's compare was a call.
  static_assert(sizeof(FormationLineup) == 12);
  std::uint64_t kept8;
  std::uint64_t now8;
  std::uint32_t kept4;
  std::uint32_t now4;
  std::memcpy(&kept8, kept.lineup.data(), 8);
  std::memcpy(&now8, lineup.data(), 8);
  std::memcpy(&kept4, kept.lineup.data() + 8, 4);
  std::memcpy(&now4, lineup.data() + 8, 4);
  if (kept.run != run || ((kept8 ^ now8) | (kept4 ^ now4)) != 0) return nullptr;
  return &kept;
}

void KeepTakeaways(const Game& game, int formation, const FormationLineup& lineup, int forced, int recovered) {
  const int side = game.situation.DefenseSide;
  const std::uint64_t run = TakeawaysRun(game);
  if (run == 0 || (side != 1 && side != 2)) return;
  tDefenderTakeaways[side][static_cast<std::size_t>(formation)] = {run, lineup, forced, recovered};
}

// The man with the ball as the fumble check sees him.
FumbleInputs FumbleInputsFor(const Game& game, const GameEnvironment& env, int carrier, int playKind) {
  const GameSituation& s = game.situation;
  const PlaySide& off = game.Offense();
  const PlaySide& def = game.Defense();
  FumbleInputs in;
  if (ScrimmageValidSlot(carrier)) {
    const PlayerStatLine& line = RealLine(off, carrier);
    in.Fumbles = line.fumbles;
    in.RushAttempts = line.rushingAttempts;
    in.Receptions = line.receptions;
    in.PuntReturns = line.puntReturns;
    in.KickReturns = line.kickReturns;
    in.PassTimesSacked = line.timesSacked;
    in.RushUsageLevel = off.rushingUsageLevel[carrier];
    in.ReceiveUsageLevel = off.receivingUsageLevel[carrier];
    in.PlaysOut = off.playsOut[carrier];
    in.GameFumbles = off.gameStats[carrier].fumbles;
  }
  in.BallCarrier = carrier;
  in.CarrierSlot = FormationSlotOf(game, carrier);
  in.CarrierIsQuarterback = in.CarrierSlot == kQuarterbackSlot;
  in.PlayKind = playKind;
  in.PassResult = game.result.PassResult;
  in.Call = game.offense.OffensivePlayCall;
  in.PassRoute = game.offense.PassRoute;
  in.PlayDirection = game.offense.PlayDirection;
  in.PlayBoxState = PlayBoxCodeText(s.PlayBoxState);
  in.KickOutcome = game.kick.KickOutcome;
  in.PlayYards = game.result.PlayYards;
  in.BallSpot = s.BallSpot;
  in.Quarter = s.Quarter;
  in.TouchdownFlag = s.TouchdownFlag;
  in.SafetyFlag = game.snap.SafetyFlag;
  in.Tempo = s.Tempo;
  in.NoHuddle = game.offense.NoHuddle;
  in.RunSafe = game.flow.RunSafeOption;
  in.ReturnSafe = game.kick.ReturnSafe != 0;
  const DefensiveCall& d = game.defense;
  in.Attitude = d.DefenseAttitude;
  in.CoverageKind = d.CoverageKind;
  in.LinePlay = d.LinePlay;
  in.BlitzerCount = d.BlitzerCount;
  in.DoubledReceiver = d.DoubledReceiver;
  for (int k = 1; k <= 5; ++k) in.DoubledReceivers[k - 1] = d.DoubledReceivers[k];
  const int formation = std::clamp(d.DefenseFormation, 1, kDefenseFormationCount);
  const FormationLineup& lineup = def.defenseLineups[formation];
  const DefenderTakeaways* kept = KeptTakeaways(game, formation, lineup);
  if (kept != nullptr) {
    in.DefenderForcedFumbles = kept->forced;
    in.DefenderFumblesRecovered = kept->recovered;
  } else {
    // Kept a loop: laid out man by man, the eleven reads and conversions
    // came to some eight hundred bytes of code, fetched afresh at every
    // check. The sums are kept here and stored once.
    int forced = 0;
    int recovered = 0;
#pragma GCC unroll 1
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      const int defender = lineup[k];
      if (!ScrimmageValidSlot(defender)) continue;
      const PlayerStatLine& line = RealLine(def, defender);
      forced += ForcedFumblesCounted(line.forcedFumbles);
      recovered += FumblesRecoveredCounted(line.fumblesRecovered);
    }
    in.DefenderForcedFumbles = forced;
    in.DefenderFumblesRecovered = recovered;
    KeepTakeaways(game, formation, lineup, forced, recovered);
  }
  const LeagueRulesRecord& rules = env.rules;
  in.GameInProgress = game.modes.GameStarted && !game.modes.GameOver;
  in.OffenseComputer = s.CoachControl[s.OffenseSide] == 'C';
  in.DefenseComputer = s.CoachControl[s.DefenseSide] == 'C';
  in.OffenseSide = s.OffenseSide;
  in.PlayoffGame = env.program.PlayoffGameFlag;
  in.LeagueGame = s.GameType == GameTypeCode::League;
  in.SeasonGamesReached = off.load.SideGamesPlayed >= off.load.SeasonGames && off.load.SeasonGames > 0;
  in.TeamGameFumbles = game.tables.TeamFumbles[s.OffenseSide];
  in.WeatherFactor = game.weather.WeatherFactor;
  in.AlternateReality = rules.AlternateRealityMode != 0;
  in.ChallengesPerGame = rules.ChallengesPerGame;
  in.LeagueLevel = rules.LeagueLevel.empty() ? 'P' : rules.LeagueLevel[0];
  in.HomeFieldAdvantage = rules.HomeFieldOn != 0;
  in.SeasonUsagePenalties = rules.SeasonUsagePenalties != 0;
  in.OffenseSeasonYear = off.team.seasonYear;
  in.DefenseSeasonYear = def.team.seasonYear;
  if (MayNameBallHawkDefence(def.team.seasonYear)) [[unlikely]]
    in.DefenseCity.assign(TrimBlanks(def.team.city));
  in.OffenseScheduleStrength = static_cast<int>(off.team.scheduleStrength);
  in.DefenseScheduleStrength = static_cast<int>(def.team.scheduleStrength);
  return in;
}

// The passer's five real-season figures the pass formula starts from.
PassWorkFigures PasserFiguresOf(const Game& game) {
  PassWorkFigures five;
  const int passer = game.snap.Passer;
  if (!ScrimmageValidSlot(passer)) return five;
  const PlayerStatLine& line = RealLine(game.Offense(), passer);
  five.attempts = line.passAttempts;
  five.completions = line.completions;
  five.interceptions = line.interceptionsThrown;
  five.scramble = line.rushingAttempts;
  five.sacked = line.timesSacked;
  return five;
}

// The copy of the game for a preview, with the defence put back to "BASIC"
// when asked; its own generator draws whatever the reset draws.
void PreparePreview(Game& preview, const GameEnvironment& env, bool basicDefence, FormulaDraws& draws) {
  if (basicDefence) ResetDefenseToBasic(preview, env, draws);
  preview.modes.FormulaPreview = 1;
}

class Resolution {
 public:
  explicit Resolution(GameFlow& flow)
      : g_(flow.game), env_(flow.env), d_(flow.env.draws), instant_(flow.game.modes.InstantMode) {}

  void Run() {
    auto& r = g_.result;
    auto& s = g_.situation;
    const CallWord& call = g_.offense.OffensivePlayCall;

    // The fumble is decided before the yards; one on a run that then scores
    // is withdrawn after the play.
    SetLetterMark(r.FumbleState, 'N');
    double fumbleChance = 0;
    if (r.PlayYards < s.BallSpot && !s.TouchdownFlag && !g_.snap.SafetyFlag) {
      // The check itself makes a bad snap fumble and a wrong-way run hold on.
      const FumbleResult fumble = CheckFumble(FumbleInputsFor(g_, env_, g_.offense.BallCarrier, kFumbleRunPlay), d_);
      fumbleChance = fumble.Displayed;
      SetLetterMark(r.FumbleState, fumble.Fumble ? 'Y' : 'N');
      if (fumble.FumbledPitch) r.FumbledPitch = true;
    }
    if (r.PlayYards >= s.BallSpot || call.Is("TAKESAFETY") || g_.snap.SafetyFlag) SetLetterMark(r.FumbleState, 'N');

    RunPreviewFigures basic;
    if (!instant_) basic = RunAgainstBasicDefence();

    RunResult result;
    RunPlayInputs& inputs = tScrimmageRunInputs;
    FillRunPlayInputs(inputs, g_, env_);
    // The instant path reads none of the chances a coach is shown.
    const RunPreviewFigures real = instant_ ? ResolveUnshownRunPlay(inputs, d_, &result, &env_.tallies.run)
                                            : ResolveRunPlay(inputs, RunMode::Real, d_, &result, &env_.tallies.run);
    ApplyRun(inputs, real, result);

    if (!instant_) {
      g_.log.RunCallEffects[s.PlayIndex + 1] = {real.ExpectedGain - basic.ExpectedGain,
                                                static_cast<double>(real.GainChance - basic.GainChance),
                                                static_cast<double>(real.FirstDownChance - basic.FirstDownChance),
                                                real.TouchdownChance - basic.TouchdownChance};
      g_.log.PlayAnalysisFigures[s.PlayIndex + 1] = {real.ExpectedGain, static_cast<double>(real.GainChance),
                                                     static_cast<double>(real.FirstDownChance), real.TouchdownChance,
                                                     fumbleChance};
    }

    FindTackler(g_, env_, g_.offense.OffensivePlayCall);
    // Both draws are taken whatever the gain.
    const int holeDraw = d_.Roll(5);
    const bool holeCredited = d_.Roll(10) < 9;
    if (r.PlayYards >= 4 + holeDraw && holeCredited) FindBigHoleBlocker(g_, env_);
    const bool stuffCredited = d_.Roll(10) < 9;
    if (r.PlayYards < 2 && stuffCredited) FindBadRunBlocker(g_, env_);
  }

  void Throw(PassThrow which) {
    auto& r = g_.result;
    if (which == PassThrow::First) ChoosePasser();
    // The call as thrown, kept apart from the game's: a ladder pitch on the
    // catch changes the game's call, and the steps after it read this one.
    CallWord kind = g_.offense.OffensivePlayCall;
    if (which == PassThrow::Secondary) kind = "SECONDARY"_word;

    std::array<double, 5> basic{};
    const bool compare = !instant_ && which == PassThrow::First;
    if (compare) basic = PassAgainstBasicDefence(kind);

    PassFormulaFigures& figures = tScrimmagePassFigures;
    FillPassFormulaFigures(figures, g_, env_);
    PassWorkFigures five = PasserFigures();
    PassOutcomeFigures& out = tScrimmagePassOutcome;
    r.PassResult = ResolvePassOutcome(g_, figures.Inputs(), five, kind, out, env_.tallies.pass, d_);
    passDepth_ = out.PassDepth;
    g_.matchups.PassDepth = passDepth_;
    // Where the ball arrives, for the credit of whoever catches or defends it.
    g_.matchups.CatchDepth = out.yardage.CatchDepth;
    if (compare) {
      const std::array<double, 5> real = PassTraceFigures(out);
      auto& effects = g_.log.PassCallEffects[g_.situation.PlayIndex + 1];
      for (std::size_t k = 0; k < real.size(); ++k) effects[k] = real[k] - basic[k];
      const auto& t = out.trace;
      // What is left of the snap once the sack, the scramble and the dump-off
      // have their shares is the chance the pass is thrown as called.
      const double attempt = std::max(100 - t.sack - t.scramble1 - t.dumpOff1, 0.0);
      g_.log.PlayAnalysisFigures[g_.situation.PlayIndex + 1] = {
          attempt, t.completion, t.interception, t.touchdownOdds, out.yardage.CatchDepth, out.yardage.ExpectedPassYards,
          0,       t.sack,       t.scramble1,    t.dumpOff1};
      g_.log.PlayPassAttemptTrace[g_.situation.PlayIndex + 1] = t.passAttempt;
    }

    const char result = PassMark(r.PassResult);
    if (result == 'S') return;  // the driver finds the second receiver and throws again
    if (result == 'R') {
      Scramble();
      return;
    }
    if (result == 'I') Interception(kind);
    if (result == 'C') Completion(kind, figures, out);
    if (result == 'X') Incompletion(kind);
    if (result == 'K') Sack(kind);
    if (result == 'C' || result == 'I' || result == 'X' || result == 'K') CommonSteps(kind);
  }

 private:
  RunPreviewFigures RunAgainstBasicDefence() { return PreviewRun(g_, env_, true); }

  std::array<double, 5> PassAgainstBasicDefence(const CallWord& kind) {
    const std::array<double, 5> figures = PassTraceFigures(PreviewPass(g_, env_, kind.str(), true));
    g_.marks.BasicPassFigures = figures;
    return figures;
  }

  // Completion, interception, touchdown and sack chances and the expected
  // yards: the figures the play trace compares.
  static std::array<double, 5> PassTraceFigures(const PassOutcomeFigures& out) {
    return {out.CompletionPercent, out.InterceptionPercent, out.PassTouchdownOdds, out.trace.sack,
            out.yardage.ExpectedPassYards};
  }

  void ApplyRun(const RunPlayInputs& inputs, const RunPreviewFigures& figures, const RunResult& result) {
    auto& r = g_.result;
    auto& s = g_.situation;
    r.PlayYards = result.Yards;
    s.TouchdownFlag = result.TouchdownFlag;
    r.LongPlayMark = result.LongPlayMark;
    if (result.SafetyFlag) g_.snap.SafetyFlag = true;
    if (figures.CountsAsTrick) ++g_.prepared.TrickPlayCount[s.OffenseSide];
    const int carrier = inputs.Carrier.Slot;
    if (ScrimmageValidSlot(carrier) && g_.Offense().players[carrier].depth.breakawayRating == 0)
      g_.Offense().players[carrier].depth.breakawayRating = 1;
    if (!result.BustedCall.empty()) {
      g_.offense.OffensivePlayCall = result.BustedCall;
      g_.drive.PlayCallAtSnap = result.BustedCall;
      if (result.BustedCarrier >= 1 && result.BustedCarrier <= kQuarterbackSlot) {
        const int busted = OffensePlayerAt(g_, result.BustedCarrier);
        if (busted != 0) g_.offense.BallCarrier = busted;
      }
    }
  }

  void ChoosePasser() {
    auto& off = g_.offense;
    g_.drive.FakeKickCarrier = off.BallCarrier;
    const CallWord& call = off.OffensivePlayCall;
    if (call.IsOneOf({"RBPASS", "WRPASS", "TEPASS", "DOUBLEPASS", "PASSTOQB", "FAKEPASS"})) return;
    if (call.Is("FAKEPASS-HOLDER")) {
      g_.snap.Passer = g_.Offense().roles.holder;
      return;
    }
    g_.snap.Passer = OffensePlayerAt(g_, kQuarterbackSlot);
    const int effective = std::clamp(off.EffectiveOffenseFormation, 1, kOffenseFormationCount);
    if (off.OffenseAlignment == kScrimmageAlignmentRbSnap) g_.snap.Passer = OffensePlayerAt(g_, 1);
    if (off.OffenseAlignment == kAlignmentWrSnap) {
      const int slot = kFormationTables.formationRBCount[effective] + 1;
      if (slot >= 1 && slot <= kQuarterbackSlot) g_.snap.Passer = OffensePlayerAt(g_, slot);
    }
  }

  PassWorkFigures PasserFigures() const { return PasserFiguresOf(g_); }

  // The passer's sack share in per cent.
  int SackShare() const {
    const int passer = g_.snap.Passer;
    if (!ScrimmageValidSlot(passer)) return 0;
    const PlayerStatLine& line = RealLine(g_.Offense(), passer);
    return static_cast<int>(std::floor(line.timesSacked / (line.passAttempts + 0.1) * 100 + 0.5));
  }

  int Roll(int n) { return d_.Roll(static_cast<std::int16_t>(n)); }

  void Interception(const CallWord& kind) {
    auto& r = g_.result;
    auto& s = g_.situation;
    const CallWord& route = g_.offense.PassRoute;
    int depth = 0;
    if (kind.Is("SCREEN")) {
      depth = std::max(Roll(3) - Roll(3), -5);
      if (s.BallSpot > 95) depth = 1;
    } else if (kind.Is("SHORT")) {
      depth = std::max(passDepth_ + Roll(6) - Roll(4), 3);
      if (route.Is("FLAT")) depth = Roll(3);
    } else if (kind.IsOneOf({"LONG", "FLEAFLKR", "REVERSEFLEAFLKR"})) {
      depth = std::max(passDepth_ + Roll(10) - Roll(5), 15);
      if (Roll(4) == 1) depth += Roll(10);
    } else if (kind.Is("BOMB")) {
      depth = std::max(passDepth_ + Roll(10) - Roll(7), 30);
      if (Roll(4) == 1) depth += Roll(10);
    } else if (kind.Is("HAILMARY")) {
      depth = std::clamp(s.BallSpot + Roll(9) - Roll(4), 35, 65);
    } else {
      depth = std::max(passDepth_ + Roll(8) - Roll(6), 5);
      if (Roll(4) == 1) depth += Roll(10);
    }
    if (route.Is("SHOVEL")) depth = 0;
    r.InterceptionDepth = depth;

    FindInterceptor(g_, env_);
    r.InterceptionDepth = std::min(r.InterceptionDepth, s.BallSpot + 9);

    r.TippedToDefender = 0;
    const bool tipped = Roll(20) == 1;
    if (r.InterceptionDepth > 10 + Roll(10) && tipped) {
      const int effective = std::clamp(g_.defense.EffectiveDefenseFormation, 1, kDefenseFormationCount);
      const int backs = kFormationTables.formationDBCount[effective];
      const int d = Roll(backs);
      const int formation = std::clamp(g_.defense.DefenseFormation, 1, kDefenseFormationCount);
      const int slot = kFormationSlotCount + 1 - d;
      const int back = slot >= 1 && slot <= kFormationSlotCount ? g_.Defense().defenseLineups[formation][slot] : 0;
      r.TippedToDefender = back == r.Interceptor ? 0 : back;
    }

    r.InterceptionReturnYards = 0;
    const int returner = r.TippedToDefender != 0 ? r.TippedToDefender : r.Interceptor;
    double average = 0;
    if (ScrimmageValidSlot(returner)) {
      const PlayerStatLine& line = RealLine(g_.Defense(), returner);
      average = line.interceptions > 0 ? static_cast<double>(line.interceptionReturnYards) / line.interceptions : 0;
    }
    r.InterceptionReturnYards = static_cast<int>(
        ComputeInterceptionReturnYards(g_, average, g_.prepared.norms[NormCategory::InterceptionReturn], d_));
    const bool stayedInEndZone = r.InterceptionDepth - s.BallSpot - r.InterceptionReturnYards >= 0;
    if (r.InterceptionDepth > s.BallSpot && stayedInEndZone) r.InterceptionReturnYards = 0;

    const int share = SackShare();
    r.PasserHurried = Roll(100) <= 50;
    const bool calmCoin = Roll(3) == 1;
    const bool calm = share < Roll(10);
    if (calmCoin && calm) r.PasserHurried = false;
    const bool rushedCoin = Roll(3) == 1;
    const bool rushed = share >= 30 + Roll(20);
    if (rushedCoin && rushed) r.PasserHurried = true;

    const int cover = g_.snap.CoverageAssignment.OrNone(g_.offense.BallCarrier);
    const bool man = g_.defense.CoverageKind.Is("MAN");
    r.PassBrokenUp = 0;
    if (Roll(100) < (man ? 30 : 20)) r.PassBrokenUp = 1;
    if (Both(r.Interceptor != cover, Roll(100) < (man ? 90 : 15))) r.PassBrokenUp = 1;

    r.BadThrow = Roll(100) <= 40;
    double rate = 0;
    if (ScrimmageValidSlot(g_.snap.Passer)) {
      const PlayerStatLine& line = RealLine(g_.Offense(), g_.snap.Passer);
      rate = line.interceptionsThrown / (line.passAttempts + 0.1);
    }
    const double bar = 0.2 + 0.08 * d_.Real();
    if (Both(rate > bar, Roll(2) == 1)) r.BadThrow = true;
    g_.marks.DefenderName = ScrimmageValidSlot(r.Interceptor)
                                ? std::string(TrimBlanks(g_.Defense().lastNames[r.Interceptor]))
                                : std::string();
    g_.snap.SafetyFlag = false;

    const bool returnScored = s.TouchdownFlag;
    const bool overtimeRules = s.Quarter > 4 && (env_.rules.IsCollege() || env_.rules.HighSchoolRules != 0);
    if (!returnScored) {
      bool fumble = Both(Roll(100) == 1, s.ClockSeconds >= 30);
      const bool fumbler = ScrimmageValidSlot(returner) && RealLine(g_.Defense(), returner).fumbles > 0;
      if (Both(fumbler, Roll(3) == 1)) fumble = true;
      if (r.InterceptionDepth > s.BallSpot && stayedInEndZone) fumble = false;
      if (overtimeRules) fumble = false;
      if (fumble) {
        SetLetterMark(r.FumbleState, 'Y');
        g_.penalty.FlagAllowed = 0;
      }
    }
  }

  void Completion(const CallWord& kind, const PassFormulaFigures& figures, const PassOutcomeFigures& out) {
    auto& r = g_.result;
    double perCompletion = 7.0;
    if (ScrimmageValidSlot(g_.snap.Passer)) {
      const PlayerStatLine& line = RealLine(g_.Offense(), g_.snap.Passer);
      if (line.completions > 0) perCompletion = static_cast<double>(line.passingYards) / line.completions;
    }
    if (g_.offense.OffensivePlayCall.Is("RBPASS")) perCompletion = std::min(perCompletion, 15.0);
    const int receiver = g_.offense.BallCarrier;
    const double longest = ScrimmageValidSlot(receiver) ? RealLine(g_.Offense(), receiver).longestReception : 0;
    PassYardageInputs pass;
    pass.CoverageNorm = out.CoverageNorm;
    pass.TargetValue = out.TargetValue;
    pass.CompletionChance = out.CompletionChance;
    pass.resultIsCompletion = true;
    // Reset in full by the yardage before it writes any, as the outcome is.
    PassYardageFigures& yardage = tScrimmagePassYardage;
    r.PlayYards =
        ComputePassYardage(g_, figures.Inputs(), pass, perCompletion, longest, yardage, env_.tallies.pass, d_);
    if (passDepth_ > r.PlayYards) passDepth_ = r.PlayYards;
    g_.matchups.PassDepth = passDepth_;
    g_.matchups.CatchDepth = yardage.CatchDepth;
    if (!yardage.NewCall.empty()) g_.offense.OffensivePlayCall = yardage.NewCall;
    if (!yardage.NewRoute.empty()) g_.offense.PassRoute = yardage.NewRoute;

    FindTackler(g_, env_, g_.offense.OffensivePlayCall);

    const int share = SackShare();
    if (kind.Is("SHORT")) {
      r.PasserHurried = Roll(100) == 1;
    } else if (kind.IsOneOf({"LONG", "BOMB"})) {
      r.PasserHurried = Roll(100) < 4;
    } else {
      r.PasserHurried = Roll(100) < 3;
    }
    r.PassBrokenUp = 0;
    const bool calmCoin = Roll(3) == 1;
    const bool calm = Roll(10) >= share;
    if (calmCoin && calm) r.PasserHurried = false;
    const bool rushedCoin = Roll(10) == 1;
    const bool rushed = share >= 30 + Roll(30);
    if (rushedCoin && passDepth_ > 30 && rushed) r.PasserHurried = true;
    if (Roll(200) == 1) r.PassBrokenUp = 1;
  }

  void Incompletion(const CallWord& kind) {
    auto& r = g_.result;
    SetLetterMark(r.FumbleState, 'N');
    r.FumbleReturnYards = 0;
    const PlaySide& off = g_.Offense();
    const int receiver = g_.offense.BallCarrier;
    const double weather = g_.weather.WeatherFactor;

    // A drop.
    const int dropDraw = Roll(42);
    bool dropped = dropDraw <= 2;
    const double receptions = ScrimmageValidSlot(receiver) ? RealLine(off, receiver).receptions : 0;
    if (dropDraw >= 3 && dropDraw <= 8 && receptions < Roll(100)) dropped = true;
    if (dropDraw >= 9 && dropDraw <= 12 && weather < 0) dropped = true;
    if (dropDraw >= 13 && dropDraw <= 17 && weather < -0.5) dropped = true;
    if (ScrimmageValidSlot(receiver) && RealLine(off, receiver).drops > 0)
      dropped = Roll(static_cast<int>(receptions) + 1) < 2 * RealLine(off, receiver).drops;
    r.PassDropped = dropped;

    // A bad throw by the passer's discipline.
    const std::string mark = ScrimmageValidSlot(g_.snap.Passer)
                                 ? std::string(TrimBlanks(off.players[g_.snap.Passer].player.penaltyTendency))
                                 : std::string();
    int badPercent = 20;
    if (mark == "+"sv) badPercent = 10;
    if (mark == "-"sv) badPercent = 30;
    r.BadThrow = Roll(100) < badPercent;
    const bool passSafe = g_.flow.PassSafeOption == 1;
    if (Both(passSafe, Roll(100) < 66)) r.BadThrow = true;
    if (Both(weather < -0.5, Roll(10) == 1)) r.BadThrow = true;

    // The cover man's hand on the ball.
    const double f = CoverQuality(receiver);
    const CallWord& route = g_.offense.PassRoute;
    double bar = 36;
    if (kind.Is("SCREEN")) {
      bar = 15;
    } else if (kind.IsOneOf({"LONG", "BOMB"})) {
      bar = 50;
    } else if (route.IsOneOf({"SLANT", "CROSS"})) {
      bar = 40;
    } else if (route.Is("FLAT")) {
      bar = 15;
    } else if (route.Is("OUT")) {
      bar = 25;
    }
    r.PassBrokenUp = 0;
    if (Roll(100) < bar * f) r.PassBrokenUp = 1;
    if (Roll(100) <= 4 * f) r.PassBrokenUp = 1;
    if (Both(passSafe, Roll(10) < 10)) r.PassBrokenUp = 0;

    if (r.PassDropped) {
      r.BadThrow = false;
      r.PassBrokenUp = 0;
    }
    if (Both(r.BadThrow && r.PassBrokenUp == 1, Roll(10) < 7)) {
      if (Roll(2) == 1) {
        r.BadThrow = false;
      } else {
        r.PassBrokenUp = 0;
      }
    }
    if (r.PassBrokenUp == 0 && !r.PassDropped) {
      // One look at the passer's discipline; a careful passer never misses here.
      const int wild = Roll(100);
      if (mark == "-"sv && wild < 20) r.BadThrow = true;
      if (mark.empty() && wild < 10) r.BadThrow = true;
    }

    const int share = SackShare();
    if (kind.Is("SHORT")) {
      r.PasserHurried = Roll(100) < 3;
      if (Both(route.Is("SHOVEL"), Roll(5) == 1)) r.PasserHurried = true;
    } else if (kind.IsOneOf({"LONG", "BOMB"})) {
      r.PasserHurried = Roll(100) < 15;
    } else {
      r.PasserHurried = Roll(100) < 11;
    }
    const bool calmCoin = Roll(3) == 1;
    const bool calm = share < Roll(10);
    if (calmCoin && calm) r.PasserHurried = false;
    const bool rushedCoin = Roll(10) == 1;
    const bool rushed = share > 30 + Roll(20);
    if (rushedCoin && rushed) r.PasserHurried = true;
    r.PlayYards = 0;
  }

  // 1.0 without a cover man; better cover men get more hands on the ball.
  double CoverQuality(int receiver) const {
    const int cover = ScrimmageValidSlot(receiver) ? g_.snap.CoverageAssignment[receiver] : 0;
    if (!ScrimmageValidSlot(cover)) return 1.0;
    const PlayerBlock& block = g_.Defense().players[cover];
    const PlayerStatLine& line = block.realSeason;
    double f = 1 + 0.1 * (block.ratings.passDefenseRating - 6);
    if (line.passesDeflected > 0) f = 1 + 0.03 * (line.passesDeflected / (line.games + 0.1) * 16 - 7);
    f = std::clamp(f, 0.2, 1.8);
    const std::string_view position = TrimBlanks(block.player.defensePosition);
    if (ScrimmageIsOneOf(position, {"ILB", "LB", "OLB", "DE-LB"})) f *= 0.85;
    if (ScrimmageIsOneOf(position, {"DB", "S", "CB"})) f *= 1.06;
    return f;
  }

  void Sack(const CallWord& kind) {
    auto& r = g_.result;
    r.PlayYards = ComputeSackYards(g_, kind, d_);
    FindSacker(g_, env_);
    FindSackAllowedBlocker(g_, env_);
    if (Roll(100) < 99) r.PasserHurried = true;
  }

  void CommonSteps(const CallWord& kind) {
    auto& r = g_.result;
    auto& s = g_.situation;
    const CallWord& route = g_.offense.PassRoute;
    const char result = PassMark(r.PassResult);

    // Pressure by the play.
    if (route.Is("QUICK") || g_.offense.OptionPlayFlag3 != 0) r.PasserHurried = false;
    if (kind.Is("SHORT") && route.Is("SLANT")) r.PasserHurried = false;
    if (Both(kind.Is("MEDIUM") && route.Is("SLANT"), Roll(2) == 1)) r.PasserHurried = false;
    if (Both(kind.Is("SCREEN"), Roll(10) < 10)) r.PasserHurried = true;

    // Batted at the line.
    if (Both(result == 'X', Roll(12) == 1)) r.BattedAtLine = true;
    const bool shallow = passDepth_ < Roll(10);
    const bool battedCatch = Roll(50) == 1;
    if (result == 'C' && shallow && battedCatch) r.BattedAtLine = true;
    if (Both(result == 'I', Roll(20) == 1)) r.BattedAtLine = true;
    BatByLinemen();

    if (r.PassBrokenUp != 0 || r.PassDropped || r.BadThrow) r.BattedAtLine = false;
    if (kind.Is("LONG") && Both(r.BattedAtLine, Roll(100) <= 70)) r.BattedAtLine = false;
    if (kind.Is("BOMB") && Both(r.BattedAtLine, Roll(100) <= 80)) r.BattedAtLine = false;
    if (kind.IsOneOf({"ODDPASS", "DEFLECTL", "DEFLECTQB"})) r.BattedAtLine = true;
    if (kind.Is("SECONDARY")) {
      r.BattedAtLine = false;
      r.BadThrow = false;
      if (Both(r.PassBrokenUp != 0, Roll(2) == 1)) r.PassBrokenUp = 0;
    }
    if (r.BattedAtLine) FindLineDeflector(g_, env_);

    // A running passer is flushed.
    const int passerRuns =
        ScrimmageValidSlot(g_.snap.Passer) ? RealLine(g_.Offense(), g_.snap.Passer).rushingAttempts : 0;
    if (Roll(300) < passerRuns) r.PasserHurried = true;

    // Fumbles of the sacked passer and of the receiver after the catch.
    if (r.PassResult == "K"sv && !g_.snap.SafetyFlag && !s.TouchdownFlag) {
      const FumbleResult fumble = CheckFumble(FumbleInputsFor(g_, env_, g_.snap.Passer, kFumblePassPlay), d_);
      SetLetterMark(r.FumbleState, fumble.Fumble ? 'Y' : 'N');
    }
    if (r.PassResult == "C"sv && !s.TouchdownFlag && r.PlayYards < s.BallSpot) {
      const FumbleResult fumble = CheckFumble(FumbleInputsFor(g_, env_, g_.offense.BallCarrier, kFumblePassPlay), d_);
      SetLetterMark(r.FumbleState, fumble.Fumble ? 'Y' : 'N');
    }

    // Pressure by the call.
    if (Both(kind.Is("SHORT"), Roll(5) <= 4)) r.PasserHurried = false;
    if (Both(kind.Is("MEDIUM"), Roll(5) <= 3)) r.PasserHurried = false;
    if (Both(kind.Is("SCREEN"), Roll(100) <= 94)) r.PasserHurried = true;
    if (Both(r.PasserHurried, Roll(10) < 7)) {
      r.HurryCredited = true;
      FindHurryDefender(g_, env_);
    }

    if (r.PassDropped) r.BadThrow = false;
    if (Both(r.BadThrow, Roll(15) == 1)) r.PassBrokenUp = 1;
    if (r.PassBrokenUp != 0) {
      r.PassDropped = false;
      FindPassDeflector(g_, env_);
      if (r.PassDeflector == 0) r.PassBrokenUp = 0;
    }
  }

  // Linemen with many passes defended bat balls down at the line, now and
  // then even a completed one.
  void BatByLinemen() {
    auto& r = g_.result;
    const int effective = std::clamp(g_.defense.EffectiveDefenseFormation, 1, kDefenseFormationCount);
    const int formation = std::clamp(g_.defense.DefenseFormation, 1, kDefenseFormationCount);
    const int linemen = kFormationTables.formationDLCount[effective];
    const PlaySide& defence = g_.Defense();
    const auto& batters = kBattingLabels[static_cast<std::size_t>(effective)];
    for (int k = 1; k <= linemen && k <= kFormationSlotCount; ++k) {
      if (!batters[static_cast<std::size_t>(k)]) continue;
      const int player = defence.defenseLineups[formation][k];
      if (!ScrimmageValidSlot(player)) continue;
      const int defended = RealLine(defence, player).passesDeflected;
      if (defended < 3 + Roll(12)) continue;
      // The result as the lineman found it: one who knocks a catch down is
      // not then also asked about an incompletion.
      const char result = PassMark(r.PassResult);
      if (Both(result == 'X', Roll(6) == 1)) r.BattedAtLine = true;
      if (Both(result == 'C', Roll(150) == 1)) Knock();
      const bool best = defended >= 10 + Roll(10);
      if (Both(result == 'C' && best, Roll(200) == 1)) Knock();
    }
  }

  void Knock() {
    g_.result.PassResult = "X"sv;
    g_.result.BattedAtLine = true;
    g_.result.PlayYards = 0;
  }

  void Scramble() {
    auto& r = g_.result;
    g_.offense.BallCarrier = g_.snap.Passer;
    r.PlayKind = kPlayKindRun;
    g_.offense.OffensivePlayCall = "SCRAMBLE"_word;
    SetLetterMark(r.FumbleState, 'N');
    r.FumbleReturnYards = 0;
    r.PasserHurried = Roll(10) < 9;
    r.PasserScrambling = true;
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  const bool instant_;
  int passDepth_ = 0;
};

}  // namespace

double PreviewFumbleChance(const Game& game, const GameEnvironment& env, int carrier, int playKind) {
  return ComputeFumbleChance(FumbleInputsFor(game, env, carrier, playKind)).Displayed;
}

RunPreviewFigures PreviewRun(const Game& game, const GameEnvironment& env, bool basicDefence) {
  LocalDraws draws;
  const PreviewGame copy(game);
  PreparePreview(*copy, env, basicDefence, draws);
  return ResolveRunPlay(RunPlayInputsFrom(*copy, env), RunMode::Preview, draws, nullptr);
}

PassOutcomeFigures PreviewPass(const Game& game, const GameEnvironment& env, const std::string& kind,
                               bool basicDefence) {
  LocalDraws draws;
  const PreviewGame copy(game);
  Game& preview = *copy;
  PreparePreview(preview, env, basicDefence, draws);
  const PassFormulaFigures figures = PassFormulaFiguresFrom(preview, env);
  PassWorkFigures five = PasserFiguresOf(preview);
  PassOutcomeFigures out;
  PassCalibrationTallies scratch;
  ResolvePassOutcome(preview, figures.Inputs(), five, kind, out, scratch, draws);
  // A preview is a call of the pass formula: the league statistics check
  // counts its match-up sums (the formula keeps a preview's tallies to
  // itself), but no throw of a result nobody played.
  PassCalibrationTallies& kept = env.tallies.pass;
  const PassMatchupFigures& m = figures.matchups;
  ++kept.calls;
  kept.coverageTotal += m.CoverageTotal;
  kept.passRushTotal += m.PassRushTotal;
  kept.passBlockTotal += m.PassBlockTotal;
  kept.linePassRushTotal += m.LinePassRushTotal;
  const int target = preview.offense.BallCarrier;
  const int offence = preview.situation.OffenseSide;
  if (target >= 1 && target <= kMaxPlayerSlot && offence >= 1 && offence <= kPlaySideCount)
    kept.catchRating += preview.Side(offence).players[target].ratings.receivingRating;
  if (preview.defense.CoverageKind.Is("MAN")) {
    kept.manCoverRating += out.CoverRating;
    ++kept.manCoverageCalls;
  }
  return out;
}

void ResolveRunInSnap(GameFlow& flow) { Resolution(flow).Run(); }

void ResolvePassInSnap(GameFlow& flow, PassThrow which) { Resolution(flow).Throw(which); }

}  // namespace fb
