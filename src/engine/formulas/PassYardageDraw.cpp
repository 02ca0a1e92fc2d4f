// The second phase of the pass-yardage formula: the yards of a live
// completion drawn from the figures of the first phase.

#include <cstdint>

#include "engine/formulas/RunOfDraws.h"
#include "engine/formulas/PassFormulaStages.h"
#include "engine/formulas/PassYardage.h"

namespace fb::pass {

using namespace std::string_view_literals;

namespace {

// This is the least value the cap U can take in DrawYardsWith, not a floor on the yards
// themselves: a BOMB with a mean of 22 has its cap lifted to 30. A call not named here takes 4, as
// SHORT does.
double CallFloor(PassKind call) {
  if (call == "HAILMARY") return 45;
  if (call == "BOMB" || call == "FLEAFLKR") return 30;
  if (call == "LONG") return 15;
  if (call == "SHORT") return 4;
  if (call == "SCREEN") return 1;
  if (call == "MEDIUM") return 8;
  return 4;
}

// The draws as a run of them gives them: read in place from the batch on
// nearly every completion, one by one near its end or while a test's
// script runs.
template <class Run>
class PassYardDraws {
 public:
  explicit PassYardDraws(Run& run) : run_(run) {}
  // The run takes 16-bit sizes, so a size above 32767 would not survive the cast. The largest
  // asked for here is 1000.
  int Roll(int n) { return run_.Roll(static_cast<std::int16_t>(n)); }
  double Real() { return run_.Real(); }

 private:
  Run& run_;
};

// Works on one number, y, from the mean M and the touchdown percentage S. A first draw places it,
// later steps bend it for situation, call and route, and the end rounds it, settles the touchdown
// and stores the result. The draws come off one run, so adding, dropping or moving one shifts
// those of the steps after it. Many are stored before the test that uses them and so are spent
// whether or not it passes.
template <class Run>
int DrawYardsWith(Call& call, const PassYardageInputs& pass, double M, double S, double b, double depth,
                  PassYardageFigures& out, Run& run) {
  PassYardDraws<Run> dw(run);

  Game& game = call.game;
  GameSituation& sit = game.situation;
  const DefensiveCall& dc = game.defense;
  const PassLeagueFigures& lg = call.lg;
  const PassKind kind = call.kind;
  const ShortWord route = call.Route();
  const int spot = sit.BallSpot;
  const int offSide = sit.OffenseSide;
  const int defSide = sit.DefenseSide;
  // Without a valid target or passer the later tests read this blank line, so they need no check
  // of their own.
  static const PlayerStatLine empty{};
  const PlayerStatLine& tr = call.Valid(call.target) ? call.Real1(call.off, call.target) : empty;
  const PlayerStatLine& today = call.Valid(call.target) ? call.ThisGame(call.off, call.target) : empty;
  const bool computerDefence = sit.CoachControl[defSide] == 'C';
  const bool computerOffence = sit.CoachControl[offSide] == 'C';

  if (call.InGame()) {
    const int r = dw.Roll(20);
    if (M > 5 && spot > 10 + r) {
      if (computerDefence) M -= 0.35;
      if (computerOffence) M += 0.35;
    }
  }
  const TeamRecord& team = call.off.team;
  if (call.InGame()) {
    const int r5 = dw.Roll(5);
    const int r20 = dw.Roll(20);
    const int r20b = dw.Roll(20);
    const int replayAttempts = call.Valid(call.passer) ? call.Replay(call.off, call.passer).passAttempts : 0;
    if (team.won + team.lost >= r5 && replayAttempts > 20 + r20 && spot > 10 + r20b) {
      // The average points margin per game. A net 120 over ten games gives 12, so a first roll of
      // 12 or less lifts M by 5%. The second roll is drawn only when the first test fails.
      const double p = static_cast<double>(team.seasonTotals[kPointsScored] - team.seasonTotals[kPointsAllowed]) /
                       (team.won + team.lost);
      if (p >= dw.Roll(21)) {
        M *= 1.05;
      } else if (p <= -dw.Roll(21)) {
        M *= 0.95;
      }
    }
  }
  if (sit.Quarter < 1) sit.Quarter = 1;
  const int lead = sit.Score[offSide] - sit.Score[defSide];
  if (call.InGame() && ((lead > 20 && sit.Quarter > 3) || (lead > 25 && sit.Quarter > 1))) {
    const int r = dw.Roll(20);
    if (M > 5 && spot > 10 + r) {
      M *= 0.9;
      if (spot > 20) S *= 0.25;
    }
  }
  // Splits the mean into a touchdown worth spot in S of 100 cases and e in the rest. With M 10, S
  // 5 and spot 60, e is (1000 - 300) / 95, about 7.4, and weighting the two again gives 10 back
  // for U. Once S passes 99 the divisor nears zero, so e is set to 0.
  double e = 100 - S >= 1 ? (100 * M - S * spot) / (100 - S) : 0;
  const double U = std::max((e * (100 - S) + S * spot) / 100, CallFloor(kind));
  e = std::max(std::min(e, U), depth);
  // The yards are not drawn yet and stand at 0 here, so the cut
  // reaches only a catch behind the line.
  double y = 0;
  {
    const int hot = dw.Roll(100);
    if (today.receivingYards > 150 + hot && y > depth) S *= 0.3;
  }
  const int tdRoll = dw.Roll(1000);
  // S is a percentage compared in tenths, so 4.25 becomes 42 against a roll of 1000. A hit puts y
  // on the goal and skips the whole spread below.
  if (tdRoll <= IntPart(S * 10)) {
    y = spot;
  } else {
    // R is the room from e to one yard short of the goal. One roll in thirty spreads y over it,
    // and the others give up R / 29: with spot 60 and e 7, R is 52 and y starts near 5.2.
    const double R = spot - 1 - e;
    if (dw.Roll(30) == 1) {
      y = std::max(e + dw.Real() * R, depth);
    } else {
      y = std::max(e - R / 29, depth);
      // The spread grows with the distance e lies past the catch, up to 8. One draw is added and
      // one taken away, which keeps it centred. The first has its own statement because C++ leaves
      // open which operand of a subtraction is evaluated first.
      const double s = Clamp(e - depth, 0, 8);
      const double up = dw.Real() * s;
      y = std::max(y + up - dw.Real() * s, depth);
      const int r19 = dw.Roll(19);
      const int r3 = dw.Roll(3);
      if (r19 == 1 || (r3 == 1 && IsTight(dc.CoverageDepth))) {
        if (dw.Roll(15) == 1) {
          y += dw.Real() * 14;
        } else {
          y -= dw.Real();
        }
      }
    }
    const int cross = dw.Roll(5);
    if (route == "SLANT" || (route == "CROSS" && cross == 1)) {
      const int r3 = dw.Roll(3);
      if (y > 7 && r3 == 1) {
        if (dw.Roll(20) == 1) {
          y += dw.Real() * 19;
        } else {
          y -= dw.Real();
        }
      }
    }
    const int screenRoll = dw.Roll(3);
    if (kind == "SCREEN" && screenRoll == 1) {
      if (dw.Roll(4) == 1) {
        y += dw.Real() * 15;
      } else {
        y -= dw.Real() * 5;
      }
    }
    if ((kind == "SHORT" && (route == "FLAT" || route == "SHOVEL")) || (kind == "MEDIUM" && route == "LADDER")) {
      const int r5 = dw.Roll(5);
      if (r5 == 1 && y > 10) {
        if (dw.Roll(4) == 1) {
          y += dw.Real() * 12;
        } else {
          y -= dw.Real() * 4;
        }
      }
    }
    const int hot = dw.Roll(100);
    const int coin = dw.Roll(2);
    if (today.receivingYards > 150 + hot && y > depth && coin == 1) y = depth;
    y = std::min(y, b - 1);
    // This branch lost the touchdown roll, so a y at the goal is pulled back. Later steps can
    // still raise it to spot.
    if (y >= spot) y = spot - dw.Roll(3);
  }
  {
    const double r = dw.Real();
    // Only a gain that just clears the marker qualifies: with 8 to go and r at 0.5, a y of 9 does
    // (8 > 7.5) and a y of 10 does not.
    if (y >= sit.YardsToGo && y < spot && sit.YardsToGo > y - 3 * r && !computerOffence && computerDefence) {
      for (int k = 1; k <= 5; ++k) {
        // A target listed in several entries gets a roll for each. Target 0 is skipped so that it
        // cannot match an entry holding 0.
        if (call.target == 0 || dc.DoubledReceivers[k] != call.target) continue;
        if (dw.Roll(3) == 1) y = sit.YardsToGo - 1 - dw.Real();
      }
    }
  }
  {
    const int r2 = dw.Roll(2);
    const int r12 = dw.Roll(12);
    const int r10 = dw.Roll(10);
    if (r2 == 1 && S > 0 && r12 >= spot && r10 + 1926 >= team.seasonYear) y = spot;
  }
  {
    const double r = dw.Real();
    const int c1 = dw.Roll(2);
    const int c2 = dw.Roll(2);
    const int c3 = dw.Roll(2);
    if ((c1 == 1 && y > 50) || (y > 50 + 20 * r && c2 == 1) || (c3 == 1 && y > 40 && today.longestReception > 50)) {
      const double r2 = dw.Real();
      const int a = dw.Roll(100);
      const int bb = dw.Roll(50);
      if (today.receivingYards > 100 + a || (sit.Quarter < 3 && today.receivingYards > 100 + bb) ||
          today.longestReception > 20 + 30 * r2)
        y = depth + dw.Real() * 3;
    }
  }
  {
    const double r1 = dw.Real();
    const double r2 = dw.Real();
    const int r7 = dw.Roll(7);
    const int coin = dw.Roll(2);
    const PlayerStatLine& p = call.Valid(call.passer) ? call.Real1(call.off, call.passer) : empty;
    // The added 1.0 avoids dividing by zero and makes the division a real one. Eight scores on 59
    // catches give 0.133, which beats 0.2 * r1 while r1 is below about 0.67.
    if (tr.receivingTouchdowns / (tr.receptions + 1.0) > 0.2 * r1 &&
        p.passingTouchdowns / (p.passAttempts + 1.0) > 0.1 * r2 && y + 3 + r7 >= spot && coin == 1)
      y = spot;
  }
  {
    // k collects chances out of 500 for the big gain rolled below, and the defence's choices
    // multiply it. A k of 2 against tight coverage becomes 3, and RunSupport then makes 4.8,
    // rounded to 5.
    int k = 1;
    if (U > 20 * dw.Real()) k += 1;
    if (dw.Roll(10) < tr.receptions) k += 2;
    const int a = dw.Roll(50), bb = dw.Roll(50), c = dw.Roll(50), d = dw.Roll(90), e5 = dw.Roll(50);
    if (a < tr.longestRun || bb < tr.longestReception || c < tr.longestInterceptionReturn || d < tr.longestKickReturn ||
        e5 < tr.longestPuntReturn)
      k += 3;
    if (dc.DefensivePlayCall.Is("GOALLINE")) k *= 5;
    if (IsTight(dc.CoverageDepth)) k = static_cast<int>(RoundEven(k * 1.5));
    if (dc.RunSupport == 1) k = static_cast<int>(RoundEven(k * 1.6));
    if (dc.SafetyBlitzing) k *= 3;
    if (dc.CornerbackBlitzing) k *= 3;
    if (dc.BlitzerCount >= dw.Roll(5)) k *= 2;
    if (lg.WeatherFactor < -2 * dw.Real()) k *= 2;
    if (tr.kickReturns + tr.puntReturns + tr.receptions + tr.rushingAttempts <= 1) k = 0;
    const int coin = dw.Roll(2);
    const int far = dw.Roll(40);
    if (coin == 1 && spot > 60 + far) k = 0;
    if (k >= dw.Roll(500)) {
      const int shortPart = dw.Roll(20);
      y = depth + shortPart + dw.Roll(80);
      if (dw.Roll(2) == 1) y = spot;
      y = std::min(y, static_cast<double>(spot));
    }
  }
  // The steps so far can leave y outside the usual length of the call, so each kind now pulls it
  // back into its own range. A LONG at 12, for example, is redrawn around 15.
  if (kind == "FAKEPASS" || kind == "FAKEPASS-HOLDER") {
    if (y >= spot) y = spot - dw.Roll(5);
  } else if (kind == "SHORT") {
    y = std::max(y, 0.0);
    if (In(route, {"SLANT", "CROSS", "HITCH"}) && y < 3) y = dw.Roll(2) + 2;
    // spot counts the yards to the goal, so 90 or more means the offence's own ten or deeper,
    // where these short losses are left out.
    if (route == "QUICK" && dw.Roll(50) == 1 && spot < 90) y = 1 - dw.Roll(2);
    if (route == "FLAT" && dw.Roll(30) == 1 && spot < 90) y = -dw.Roll(4);
  } else if (kind == "LONG") {
    if (y < 15) {
      const int up = dw.Roll(3);
      y = 15 + up - dw.Roll(3);
    }
  } else if (kind == "BOMB") {
    if (y < 30) {
      const int up = dw.Roll(3);
      y = 30 + up - dw.Roll(3);
    }
  } else if (kind == "HAILMARY") {
    if (y < spot - 3) y = spot - dw.Roll(3);
  } else if (kind == "SCREEN") {
    if (In(call.OffPos(call.target), {"WR", "TE-WR", "RB-WR", "TE"})) y = std::max(y, -1.0);
    if (dw.Roll(20) == 1 && spot < 90) y = -dw.Roll(4);
  } else if (kind == "MEDIUM") {
    y = std::max(y, 4.0);
  } else {
    y = std::max(y, 3.0);
  }
  if (dw.Roll(5) == 1 && y >= 3 && y <= 15 && y < spot - 5) {
    const double up = 2 * dw.Real();
    y += up - 2 * dw.Real();
  }
  {
    const double r = dw.Real();
    const int coin = dw.Roll(3);
    if (call.targetLabel == "RB" && coin == 1 && y > 5 + 10 * r) y += dw.Real() * 6;
  }
  if (computerOffence) {
    const double r = dw.Real();
    const int r10 = dw.Roll(10);
    const int r2 = dw.Roll(2);
    const int coin = dw.Roll(2);
    // With 10 to go, y 7 and r 0.5 the limit is 10.5, so the gain counts as close and moves to the
    // marker or just past it. On fourth down the test below gives a miss a second try.
    if (spot > 10 + r10 && sit.Down >= r2 + 1 && y < sit.YardsToGo && sit.YardsToGo <= y + 2 + 3 * r && coin == 1)
      y = sit.YardsToGo + 2 * dw.Real();
    const double r2b = dw.Real();
    const int coin2 = dw.Roll(2);
    if (sit.Down == 4 && y < sit.YardsToGo && sit.YardsToGo <= y + 2 + 3 * r2b && coin2 == 1)
      y = sit.YardsToGo + 2 * dw.Real();
  }
  {
    const double r = dw.Real();
    const int coin = dw.Roll(2);
    if (y < spot && spot <= y + 2 + 3 * r && coin == 1) y = spot;
  }
  {
    const int k = dw.Roll(10);
    const double r = dw.Real();
    const int coin = dw.Roll(3);
    // PassDepth is read from out, so the caller must have filled it before the yards are drawn.
    if (call.targetLabel == "RB" && y > out.PassDepth && y > k + 5 && y < spot && spot <= y + 5 * r && coin == 1)
      y = spot;
  }
  const int nearRoll = dw.Roll(10);
  if (call.targetLabel == "TE" && nearRoll + 5 >= spot) {
    const double r = dw.Real();
    if (dw.Roll(2) == 1 && y >= 5 + 5 * r) y = spot;
  }
  if (route == "FADE") y = 99;
  if (kind == "SECONDARY") y += lg.PreThrowScrambleYards;
  if (kind == "DEFLECTL") {
    // A deflection replaces the yards worked out above, though the draws they took stay spent.
    const int first = dw.Roll(10);
    const int second = dw.Roll(5);
    y = first + second - dw.Roll(10);
    if (dw.Roll(1000) == 1) y = dw.Roll(100);
  }
  if (kind == "DEFLECTQB") {
    const int first = dw.Roll(10);
    y = first - dw.Roll(10);
    if (dw.Roll(50) == 1) y = dw.Roll(100);
  }
  // Keeps a loss from ending behind the offence's own goal line: spot 97 and y -4 make 101, so the
  // play gains nothing.
  if (spot - y >= 100) y = 0;
  if (spot > 90 && y < 0) y = 0;
  y = std::min(y, b);
  // An S of 0 rules the touchdown out, so whatever the steps above added is taken back to short of
  // the goal.
  if (S == 0 && y >= spot) y = spot - dw.Roll(3);
  {
    const int k = dw.Roll(20);
    if (y > k + 20 && spot - IntPart(y + 0.5) == 1) y = spot - dw.Roll(5);
  }
  // The fraction added before the cut decides the rounding: 6.3 becomes 7 with a draw of 0.8 and 6
  // with a draw of 0.5.
  int yards = IntPart(y + dw.Real());
  bool touchdown = false;
  if (yards >= spot) {
    yards = spot;
    if (!lg.DefenseHoldMark) {
      touchdown = true;
      const int r3 = dw.Roll(3);
      const int r50 = dw.Roll(50);
      const int r10 = dw.Roll(10);
      // Order matters here: this may take the score away, and the next two lines give it back to
      // short gains and to a FADE.
      if (depth + r3 > yards && yards < r50 + 20 && r10 == 1) touchdown = false;
      if (kind != "SCREEN" && route != "FLAT" && yards < 7) touchdown = true;
      if (route == "FADE") touchdown = true;
    }
  }
  const int ladderRoll = kind == "LONG" ? dw.Roll(200) : 0;
  if (ladderRoll == 1 && spot > 59) {
    out.NewCall = "MEDIUM";
    out.NewRoute = "LADDER";
    const int slot = dw.Roll(4);
    // The pitch must not go to the man who caught the ball, so his slot is swapped for slot 5.
    out.LadderPitchReceiver = slot == call.targetSlot ? call.OffPlayerAt(5) : call.OffPlayerAt(slot);
    game.offense.OffensivePlayCall = out.NewCall;
    game.offense.PassRoute = out.NewRoute;
  }
  if (call.targetSlot < 6) {
    bool keptIn = false;
    for (int k = 1; k <= 4; ++k)
      if (game.offense.ExtraBlockerFlags[k] == 1 &&
          game.offense.ExtraBlockerPlayers[k] == call.target)
        keptIn = true;
    // Only a target who is also marked as an extra blocker costs a roll here. It replaces yards
    // after the touchdown was settled, which is why the flag is checked against spot again below.
    if (keptIn && dw.Roll(2) == 1) {
      const int gain = dw.Roll(5);
      yards = gain - dw.Roll(3);
    }
  }
  if (yards < spot) touchdown = false;
  if (spot - yards > 99) yards = 0;
  // A throw that is not a completion loses its touchdown and the game's PlayYards, but its yards
  // are still stored in out and returned.
  if (!pass.resultIsCompletion) {
    game.result.PlayYards = 0;
    touchdown = false;
  }
  yards = std::max(yards, -3);
  sit.TouchdownFlag = touchdown;
  out.ResolvedYards = yards;
  if (yards > 49) ++call.tallies.longCompletions;
  if (touchdown) {
    // The counts overlap: a 7-yard score raises both [2] and [1], a 25-yard score only [3].
    if (yards > 19) ++call.tallies.touchdownPasses[3];
    if (yards < 20) ++call.tallies.touchdownPasses[2];
    if (yards < 10) ++call.tallies.touchdownPasses[1];
  }
  return yards;
}

}  // namespace

int DrawPassYards(Call& call, const PassYardageInputs& pass, double M, double S, double b, double depth,
                  PassYardageFigures& out) {
  // The lambda is generic because the run it receives may be of more than one type. The count
  // passed must cover the longest path through DrawYardsWith, so new draws there have to fit
  // within it.
  return clock_draws::Run(call.draws, kMostPassYardDraws,
                          [&](auto& run) { return DrawYardsWith(call, pass, M, S, b, depth, out, run); });
}

}  // namespace fb::pass
