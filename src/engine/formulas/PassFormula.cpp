#include "engine/formulas/PassFormula.h"

#include <new>
#include <type_traits>

#include "engine/formulas/PassFormulaStages.h"

namespace fb {

using namespace std::string_view_literals;

TeamPassFigures ComputeTeamPassFigures(const PlaySide& side) {
  double completions = 0, yards = 0, rushes = 0, passes = 0, receptions = 0, weighted = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side.players[slot];
    if (side.teamNumber == 0 || b.player.teamNumber != side.teamNumber) continue;
    const PlayerStatLine& s = b.realSeason;
    completions += s.completions;
    yards += s.passingYards;
    rushes += s.rushingAttempts;
    passes += s.passAttempts + s.timesSacked;
    receptions += s.receptions;
    weighted += s.receptions * static_cast<double>(b.ratings.receivingRating);
  }
  TeamPassFigures f;
  f.yardsPerCompletion = yards / (completions + 1);
  if (f.yardsPerCompletion < 8) f.yardsPerCompletion = 11;
  f.runShare = pass::Clamp(pass::RoundEven(rushes / (passes + rushes + 1) * 100), 25, 75);
  f.catchRating = pass::Clamp(weighted / (receptions + 1), 3.5, 7.5);
  return f;
}

namespace pass {

double EraRunShareOf(const PlaySide& offense, const EraTables& era, double teamRunShare) {
  int year = offense.team.seasonYear;
  if (year < 1920 || year > 2050) year = 2006;
  double share = EraRunShare(era, year);
  if (offense.team.levelCode != "D") share = (share + teamRunShare) / 2;
  return Clamp(share, 25, 70);
}

bool Call::IsDoubled(int player) const {
  if (player == 0) return false;
  for (int k = 1; k <= 5; ++k)
    if (game.defense.DoubledReceivers[k] == player) return true;
  return false;
}

bool Call::SplitWideBack(int player) const {
  for (int k = 1; k <= 2; ++k)
    if (game.offense.RbWideFlags[k] != 0 &&
        game.offense.RbWidePlayers[k] == player)
      return true;
  return false;
}

bool Call::SplitWideEnd(int player) const {
  for (int k = 1; k <= 2; ++k)
    if (game.offense.TeWideFlags[k] != 0 &&
        game.offense.TeWidePlayers[k] == player)
      return true;
  return false;
}

int Call::ExtraBlockerMarks() const {
  int n = 0;
  for (int k = 1; k <= 4; ++k)
    if (game.offense.ExtraBlockerFlags[k] != 0) ++n;
  return n;
}

}  // namespace pass

using pass::Clamp;
using pass::In;
using pass::IntPart;
using pass::RoundEven;

bool IsFakePassKind(std::string_view kind) { return kind.starts_with("FAKE"); }

std::string_view PassBandResult(double c, double i, double sackBand, double scrambleBand, int t) {
  if (t <= IntPart(1000 * c + 0.5)) return "C";
  if (t <= IntPart(1000 * (c + i) + 0.5)) return "I";
  if (t <= 1000) return "X";
  if (t <= 1000 + RoundEven(sackBand)) return "K";
  if (t <= 1000 + RoundEven(sackBand + scrambleBand)) return "R";
  return "S";
}

namespace {

// The calibration classes of a thrown pass.
void CountThrow(PassCalibrationTallies& t, const GameSituation& s, bool complete) {
  int cls = 4;
  if (s.Down == 1) {
    cls = 0;
  } else if (s.Down == 2) {
    cls = 1;
  } else if (s.Down == 3) {
    cls = s.YardsToGo <= 5 ? 2 : 3;
  }
  auto count = [&](int k) {
    ++t.attempts[k];
    if (complete) ++t.completions[k];
  };
  count(cls);
  if (s.BallSpot < 10) count(5);
  if (s.BallSpot < 20) count(6);
}

// The result is one letter of PassBandResult's: kept as the letter while it
// is drawn and tested, and made a text once, by the caller.
char DrawPassResult(pass::Call& call) {
  Game& game = call.game;
  GameSituation& sit = game.situation;
  const int offSide = sit.OffenseSide;
  const int defSide = sit.DefenseSide;
  double& c = call.c;
  double& i = call.i;

  if (call.InGame()) {
    if (c > 0.2 && c < 0.9) {
      if (sit.CoachControl[defSide] == 'C') c -= 0.025;
      if (sit.CoachControl[offSide] == 'C') c += 0.025;
    }
    if (i > 0) {
      if (sit.CoachControl[defSide] == 'C') i *= 1.05;
      if (sit.CoachControl[offSide] == 'C') i *= 0.95;
    }
    if (sit.Quarter < 1) sit.Quarter = 1;
    const int lead = sit.Score[offSide] - sit.Score[defSide];
    if ((sit.Quarter >= 4 && lead > 20) || (sit.Quarter >= 2 && lead > 25)) {
      if (call.Valid(call.passer)) {
        const PlayerStatLine& p = call.Real1(call.off, call.passer);
        const double perCompletion = p.completions > 0 ? static_cast<double>(p.passingYards) / p.completions : 7;
        if (perCompletion > 5) c -= 0.05;
      }
    }
    const int picksToday = call.Valid(call.passer) ? call.ThisGame(call.off, call.passer).interceptionsThrown : 0;
    const int coin = call.Roll(2);
    if (picksToday >= sit.Quarter && coin == 1) i = 0;
    if (picksToday >= call.Roll(4) + 1) i *= 0.5;
  }

  const bool secondary = call.kind == "SECONDARY";
  if (secondary) {
    c = call.out.BaseCompletionRate;
    i = call.out.BaseInterceptionRate;
    call.k = call.r = call.d = 0;
    // Draws in the order written: an expression would leave it to the compiler.
    const int deeper = call.Roll(8);
    int depth = deeper - call.Roll(6) + 7;
    if (call.Roll(4) == 1) depth += call.Roll(7);
    call.out.InterceptionDepth = depth;
    game.result.InterceptionDepth = depth;
  }

  const double z = call.k + call.d + call.r;
  double n = z > 0 && z < 1 ? 1000 / (1 - z) : 1000;
  if (secondary) n = 1000;
  if (n > 32000) n = 32000;
  call.k *= n;
  call.r *= n;
  call.d *= n;
  game.result.PlayYards = 0;

  const int t = call.Roll(static_cast<int>(RoundEven(n)));
  char result = PassBandResult(c, i, call.k, call.r, t).front();
  if (result == 'X') sit.TouchdownFlag = false;

  const int reach = call.out.PassDepth + call.Roll(6);
  if (reach >= sit.BallSpot && (result == 'C' || result == 'X') && c > 0.2 && c < 0.9) {
    double p = 0;
    if (call.Valid(call.qbSlotPlayer)) {
      const PlayerStatLine& q = call.Real1(call.off, call.qbSlotPlayer);
      p = static_cast<double>(q.passingTouchdowns) / (q.passAttempts + 1);
    }
    if (call.Roll(20) == 1) result = 100 * p > 3 + 7 * call.Real() ? 'C' : 'X';
  }

  if (result == 'X' || result == 'I') {
    game.snap.SafetyFlag = false;
    call.out.SafetyFlagCleared = true;
  }
  if (call.kind == "DEFLECTL" || call.kind == "DEFLECTQB") [[unlikely]] {
    result = call.Roll(2) == 1 ? 'C' : 'X';
    if (result == 'X') sit.TouchdownFlag = false;
  }
  if (result == 'C' || result == 'I' || result == 'X') CountThrow(call.tallies, sit, result == 'C');
  if (secondary) ++call.tallies.secondaryThrows;
  return result;
}

// The figures are reset member by member, to their initialisers: assigning
// a fresh set moves its four texts in and destroys them again, where
// clearing one in place is two stores and keeps its buffer. Callers mostly
// hand in a fresh set, but one may be used again. The size is pinned on the
// usual 64-bit library, so that a member added without its line here stops
// the build.
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(PassOutcomeFigures) == 416,
              "a new member of PassOutcomeFigures needs its reset in ResetPassOutcomeFigures");
#endif

void ResetPassOutcomeFigures(PassOutcomeFigures& out) {
  out.PassDepth = 0;
  out.InterceptionDepth = 0;
  out.Passer = 0;
  out.EffectiveOffenseFormation = 1;
  out.EffectiveDefenseFormation = 1;
  out.EraRunShare = 0;
  out.CompletionCap = 0;
  out.BaseCompletionRate = 0;
  out.BaseInterceptionRate = 0;
  out.DumpOffChance = 0;
  out.CoverageNorm = 0;
  out.TargetValue = 5;
  out.CoverRating = 0;
  out.CoverManOutOfPosition = 0;
  out.BacksKeptIn = 0;
  out.SafetyFlagCleared = false;
  out.CompletionChance = 0;
  out.CompletionPercent = 0;
  out.InterceptionPercent = 0;
  out.PassTouchdownOdds = 0;
  out.RoundedPassYardsCap = 0;
  out.PreviewLine.clear();
  out.PassOddsText.clear();
  out.Available = true;
  pass::ResetPassYardageFigures(out.yardage);
  out.trace = {};
}

}  // namespace

std::string ResolvePassOutcome(Game& game, const PassFormulaInputs& inputs, PassWorkFigures& five,
                               std::string_view kind, PassOutcomeFigures& out, PassCalibrationTallies& tallies,
                               FormulaDraws& draws) {
  return ResolvePassOutcome(game, inputs, five, CallWord(kind), out, tallies, draws);
}

std::string ResolvePassOutcome(Game& game, const PassFormulaInputs& inputs, PassWorkFigures& five,
                               const CallWord& kind, PassOutcomeFigures& out, PassCalibrationTallies& tallies,
                               FormulaDraws& draws) {
  ResetPassOutcomeFigures(out);
  // A call made while no side defends (the analysis board before a game)
  // reads side 1 as the defence; a preview puts the game back as it was.
  struct DefenseSideFix {
    GameSituation& sit;
    int saved;
    bool restore;
    ~DefenseSideFix() {
      if (restore) sit.DefenseSide = saved;
    }
  } defenseSideFix{game.situation, game.situation.DefenseSide, game.modes.FormulaPreview == 1};
  if (game.situation.DefenseSide == 0) game.situation.DefenseSide = 1;
  // A preview keeps its tallies and trick count to itself: it counts into a
  // copy, made only for a preview. Every other throw leaves the copy's room
  // as it is: an empty optional would have all of it cleared on every throw.
  union PreviewTallies {
    PreviewTallies() {}
    PassCalibrationTallies kept;
  } preview;
  static_assert(std::is_trivially_destructible_v<PassCalibrationTallies>);
  PassCalibrationTallies* counted = &tallies;
  if (game.modes.FormulaPreview == 1) counted = new (&preview.kept) PassCalibrationTallies(tallies);
  pass::Call call(game, inputs, out, *counted, draws, kind);
  call.preview = game.modes.FormulaPreview == 1;
  call.fake = IsFakePassKind(call.kind.text());
  call.passer = game.snap.Passer;
  call.target = game.offense.BallCarrier;
  call.targetSlot = inputs.matchups.CarrierSlot;
  call.SetRoute(game.offense.PassRoute);

  pass::RunPassSetup(call);
  if (pass::RunPassAdjustments(call)) {
    pass::RunPassDumpOff(call);
    pass::RunPassRush(call, false);
  } else {
    pass::RunPassRush(call, true);
  }
  pass::RunPassCoverageDepth(call);
  out.DumpOffChance = call.d;

  // A preview draws no result: its text stays empty, unless a spike.
  char result = 0;
  if (!call.preview) {
    game.snap.Passer = call.passer;
    game.situation.TouchdownFlag = false;
    game.result.PlayYards = 0;
    result = DrawPassResult(call);
  }
  if (call.kind == "SPIKE") {
    result = 'X';
    if (!call.preview) {
      game.result.PlayYards = 0;
      game.situation.TouchdownFlag = false;
    }
  }
  five = PassWorkFigures{call.a, call.c, call.i, call.r, call.k};
  return result != 0 ? std::string(1, result) : std::string();
}

}  // namespace fb
