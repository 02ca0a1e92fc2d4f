/*
 * Rewrites the offence's call before the play is resolved: a computer coach's audible, an option
 * play turned into a run, a switched route and the rare accidents at the snap. The functions share
 * the play word, route and ball carrier in game.offense, and change the play kind in game.result
 * when a run becomes a pass or the reverse. Many draws are taken before the conditions they serve,
 * so they are used up whether or not those conditions hold. Moving such a draw behind a
 * short-circuit would shift the random results that follow it.
 */
#include "engine/snap/CallChanges.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kFourthQuarter = 4;
// No audibles while a lead is being protected or chased late.
constexpr int kLateGameSeconds = 480;
// BallSpot counts down towards the defence's goal, so above 70 means the offence is inside its own
// 30.
constexpr int kWrongWayLine = 70;
constexpr int kLadderLine = 30;
constexpr int kWrongWayOdds = 1000;
constexpr int kWrongWayConfirmOdds = 250;
constexpr int kTippedOdds = 1200;
constexpr int kScramblePitchOdds = 3000;
constexpr int kLadderOdds = 300;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// True one time in n, and each call uses up one draw. The argument is narrowed to 16 bits, so n
// must not exceed 32767.
bool Chance(GameEnvironment& env, int n) { return env.draws.Roll(static_cast<std::int16_t>(n)) == 1; }

int OffensePlayer(const Game& game, int slot) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  return game.Offense().offenseLineups[formation][slot];
}

// Labels go by the effective formation and may use column 0, whereas OffensePlayer goes by
// OffenseFormation and starts at 1.
int LabelFormation(const Game& game) {
  return std::clamp(game.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns);
}

std::string_view OffenseLabel(const Game& game, int slot) {
  return kFormationTables.offenseSlotPositions[LabelFormation(game)][slot];
}

// An empty slot rates 0, which fails every catch test here, since the lowest bar is 3 + 1.
int CatchRating(const Game& game, int player) {
  return player > 0 ? game.Offense().players[player].ratings.receivingRating : 0;
}

// The formation slot holding the ball carrier, 0 when he is not lined up.
int CarrierSlotOf(const Game& game) {
  for (int slot = 1; slot <= kFormationSlotCount; ++slot)
    if (OffensePlayer(game, slot) == game.offense.BallCarrier) return slot;
  return 0;
}

// Sets the carrier and his slot together so that the two stay in step.
void GiveBallTo(Game& game, int slot) {
  game.offense.BallCarrier = OffensePlayer(game, slot);
  game.matchups.CarrierSlot = slot;
}

// The defence shows something worth checking out of the call.
bool AudibleWanted(Game& game, GameEnvironment& env) {
  const auto& s = game.situation;
  const auto& def = game.defense;
  // Every test takes its draws, whatever the tests before it gave.
  bool wish = s.BallSpot > 10 && def.DefensivePlayCall.Is("GOALLINE");
  // Drawn into named values first, because inside the condition below a failed test would skip the
  // second draw.
  const bool coverageCoin = Chance(env, 2);
  const int coverageDepthDraw = env.draws.Roll(30);
  // A depth draw of 12 needs a spot beyond 22. From 41 outward the distance test passes on every
  // draw.
  if (coverageCoin && def.ShowCoverageOption != 2 && IsOneOf(def.CoverageDepth, {"DEEP", "SHORT", "TIGHT", "LOOSE"}) &&
      10 + coverageDepthDraw < s.BallSpot)
    wish = true;
  // The chance stands first in the condition so that its draw is taken even when the defence shows
  // something else.
  if (Chance(env, 4) && def.BlitzOption == 2) wish = true;
  if (Chance(env, 4) && def.ShowCoverageOption == 1) wish = true;
  if (Chance(env, 4) && def.ShowCoverageOption == 3) wish = true;
  const bool blitzCoin = Chance(env, 2);
  const int blitzerDraw = env.draws.Roll(2);
  // One blitzer is enough on half of the draws, two on all of them.
  if (blitzCoin && def.BlitzOption == 1 && def.BlitzerCount >= blitzerDraw) wish = true;
  if (Chance(env, 2) && def.RunSupport == 1) wish = true;

  // The vetoes follow the tests, so they overrule any wish without changing how many draws were
  // taken.
  if (s.Down == 4) wish = false;
  if (s.Quarter == kFourthQuarter && s.ClockSeconds < kLateGameSeconds) wish = false;
  // A delay of game is penalised before the snap whatever the defence shows.
  if (game.offense.OffensivePlayCall.IsOneOf({"QBKNEEL", "DELAY"})) wish = false;
  return wish;
}

// A quick throw to a drawn receiver who can catch it: a slant, or a screen
// to a back.
void QuickThrowToDrawnReceiver(Game& game, GameEnvironment& env) {
  auto& off = game.offense;
  const int slot = env.draws.Roll(5);
  const int player = OffensePlayer(game, slot);
  // The bar lies between 4 and 8: a rating of 6 clears it on three draws out of five. On a failure
  // the call and carrier stay as they were.
  if (CatchRating(game, player) < 3 + env.draws.Roll(5)) return;
  if (OffenseLabel(game, slot) == "RB"sv) {
    off.OffensivePlayCall = "SCREEN"_word;
    off.PassRoute.clear();
  } else {
    off.OffensivePlayCall = "SHORT"_word;
    off.PassRoute = "SLANT"_word;
  }
  GiveBallTo(game, slot);
}

}  // namespace

void ComputerAudible(Game& game, GameEnvironment& env) {
  auto& s = game.situation;
  auto& off = game.offense;
  auto& def = game.defense;
  const bool computer = s.CoachControl[s.OffenseSide] == 'C';
  // Drawn before the gate below, so a side coached by a person uses up this draw too.
  const bool coin = Chance(env, 2);
  const bool nobodyWide =
      off.RbWideFlags[1] == 0 && off.RbWideFlags[2] == 0 && off.TeWideFlags[1] == 0 && off.TeWideFlags[2] == 0;
  if (!computer || !coin || s.AudiblesLeft[s.OffenseSide] <= 0 || off.OffenseAlignment != 0 || !nobodyWide) return;

  off.AudibleOffered = 0;
  if (AudibleWanted(game, env)) {
    auto& r = game.result;
    // The change of kind is held back until the end. If it were made at once, the two pass checks
    // below would see a pass and could overwrite the throw just chosen.
    bool runTurnedToPass = false;
    // A run against a safety in run support goes to the air.
    if (Chance(env, 3) && r.PlayKind == kPlayKindRun && def.RunSupport == 1) {
      // Marked before the receiver is tested, so the audible counts as used even if he fails and
      // the run stays on.
      off.AudibleOffered = 1;
      const int slot = env.draws.Roll(5);
      const int player = OffensePlayer(game, slot);
      if (CatchRating(game, player) >= 3 + env.draws.Roll(5)) {
        // This slant stands for any label other than RB and WR.
        off.OffensivePlayCall = "SHORT"_word;
        off.PassRoute = "SLANT"_word;
        const std::string_view label = OffenseLabel(game, slot);
        if (label == "RB"sv) {
          off.OffensivePlayCall = "SCREEN"_word;
          off.PassRoute.clear();
        } else if (label == "WR"sv) {
          if (Chance(env, 2)) off.OffensivePlayCall = "MEDIUM"_word;
          // Runs after the MEDIUM test and overrides it, so a wide receiver gets LONG, MEDIUM or
          // SHORT one time in three each.
          if (Chance(env, 3)) off.OffensivePlayCall = "LONG"_word;
        }
        GiveBallTo(game, slot);
        runTurnedToPass = true;
      }
    }
    // Press coverage invites the deep throw.
    const int backsAndReceivers = kFormationTables.formationRBCount[LabelFormation(game)] +
                                  kFormationTables.formationWRCount[LabelFormation(game)];
    // Requiring a wide receiver also keeps the range of the slot draw below from being 0.
    if (r.PlayKind == kPlayKindPass && IsOneOf(def.CoverageDepth, {"TIGHT", "SHORT"}) &&
        kFormationTables.formationWRCount[LabelFormation(game)] > 0) {
      off.AudibleOffered = 1;
      const int slot = env.draws.Roll(static_cast<std::int16_t>(backsAndReceivers));
      off.OffensivePlayCall = "LONG"_word;
      off.PassRoute = "FLY"_word;
      GiveBallTo(game, slot);
    }
    // Against a blitz the ball comes out quick.
    if (r.PlayKind == kPlayKindPass && ((def.BlitzerCount > 0 && def.BlitzOption == 0) || def.BlitzOption == 1)) {
      off.AudibleOffered = 1;
      QuickThrowToDrawnReceiver(game, env);
    }
    if (runTurnedToPass) r.PlayKind = kPlayKindPass;
  }
  if (off.AudibleOffered == 1) off.AudibleUsed = 1;
}

void OptionPlayToRun(Game& game, GameEnvironment& env) {
  auto& off = game.offense;
  auto& def = game.defense;
  // Read once before anything changes, because GiveBallTo replaces the carrier and both option
  // blocks need the original answer.
  const bool keyedOnCarrier = def.DoubledReceiver == off.BallCarrier;
  // A delay of game never becomes a play; the draws are taken all the same.
  const bool delay = off.OffensivePlayCall.Is("DELAY");

  if (off.OptionPlayFlag == 1) {
    const bool coin = Chance(env, 4);
    const bool keyedCoin = Chance(env, 2);
    // The odds are 1 in 4, rising to 5 in 8 when the defence doubles the carrier.
    if (!delay && (coin || (keyedOnCarrier && keyedCoin))) {
      game.result.PlayKind = kPlayKindRun;
      const int slot = CarrierSlotOf(game);
      // The ball changes hands between the two: a quarterback carrying it pitches to slot 1, and a
      // carrier in slot 1 leaves it to the quarterback.
      if (slot == kQuarterbackSlot) {
        off.OffensivePlayCall = "PITCH"_word;
        GiveBallTo(game, 1);
      } else if (slot == 1) {
        off.OffensivePlayCall = "SWEEP"_word;
        GiveBallTo(game, kQuarterbackSlot);
      }
    }
  }

  if (off.OptionPlayFlag2 == 1) {
    const bool coin = Chance(env, 2);
    const bool keyedCoin = Chance(env, 2);
    // The odds here are 1 in 2, or 3 in 4 against a defence keyed on the carrier.
    if (!delay && (coin || (keyedCoin && keyedOnCarrier))) {
      game.result.PlayKind = kPlayKindRun;
      constexpr std::array<int, 4> kOptionSlots{0, 1, 2, kQuarterbackSlot};
      // The roll gives 1 to 3, so entry 0 only pads the table.
      int slot = kOptionSlots[static_cast<std::size_t>(env.draws.Roll(3))];
      const int linemen =
          kFormationTables.formationDLCount[std::clamp(def.EffectiveDefenseFormation, 0, kDefenseFormationCount)];
      // These adjustments run in order and a later one wins: a move to slot 2 here can be undone
      // two lines on.
      if (Chance(env, 2) && linemen > 4 && slot == 1) slot = 2;
      if (Chance(env, 2) && def.LinePlay.Is("INSIDE")) slot = 2;
      if (Chance(env, 2) && IsOneOf(def.LinePlay, {"OUTSIDE", "LEFT", "RIGHT"})) slot = 1;
      // A quarterback who runs a lot keeps it himself.
      const int quarterback = OffensePlayer(game, kQuarterbackSlot);
      double carriesPerGame = 0;
      if (quarterback > 0) {
        const PlayerStatLine& season = game.Offense().players[quarterback].realSeason;
        // The added game avoids a division by zero and lowers the average a little: 60 carries in
        // 14 games count as 4.0, which beats draws of 1 to 3.
        carriesPerGame = static_cast<double>(season.rushingAttempts) / (season.games + 1);
      }
      const int carriesDraw = env.draws.Roll(7);
      if (Chance(env, 2) && carriesPerGame > carriesDraw) slot = kQuarterbackSlot;
      off.OffensivePlayCall = slot == 1 ? "PITCH" : slot == kQuarterbackSlot ? "SWEEP" : "DIVE";
      GiveBallTo(game, slot);
    }
  }
}

void LadderRoute(Game& game, GameEnvironment& env) {
  auto& off = game.offense;
  // Drawn ahead of the other tests, so the draw is used up on every call of the function.
  const bool coin = Chance(env, kLadderOdds);
  if (!coin || !off.OffensivePlayCall.Is("MEDIUM") || off.PassRoute.Is("LADDER") ||
      game.situation.BallSpot <= kLadderLine || !IsOneOf(off.PassRoute, {"HITCH", "OUT"}))
    return;
  game.marks.RouteSwitched = 1;
  // The old route has to be saved before the next line overwrites it.
  game.marks.SwitchedFromRoute = off.PassRoute;
  off.PassRoute = "LADDER"_word;
}

void SnapAccidents(Game& game, GameEnvironment& env) {
  auto& off = game.offense;
  auto& r = game.result;
  const int spot = game.situation.BallSpot;

  // The runner heads the wrong way, back into his own end zone.
  const bool wrongWay = Chance(env, kWrongWayOdds);
  // Both draws must hit, which makes this 1 in 250,000 for a qualifying run.
  const bool wrongWayConfirmed = Chance(env, kWrongWayConfirmOdds);
  if (off.OffensivePlayCall.IsOneOf({"DIVE", "TRAP"}) && spot > kWrongWayLine && wrongWay && wrongWayConfirmed) {
    off.OffensivePlayCall = "WRONGWAY"_word;
    // From spot 80 this is -20, exactly the distance back to the offence's own goal line.
    r.PlayYards = spot - 100;
  }

  // Tipped at the line: back to the quarterback, or into a lineman's hands.
  const bool tipped = Chance(env, kTippedOdds);
  const bool tippedAnyPass = Chance(env, 10);
  // A short, screen or medium throw is tipped 1 time in 1200. Any other pass also needs the second
  // draw, which makes it 1 in 12,000.
  if (r.PlayKind == kPlayKindPass && tipped &&
      (tippedAnyPass || off.OffensivePlayCall.IsOneOf({"SHORT", "SCREEN", "MEDIUM"}))) {
    r.BattedAtLine = true;
    if (Chance(env, 5)) {
      off.OffensivePlayCall = "DEFLECTQB"_word;
      off.BallCarrier = OffensePlayer(game, kQuarterbackSlot);
    } else {
      off.OffensivePlayCall = "DEFLECTL"_word;
      // The five slots after the quarterback's are the linemen's, and the draw picks one of them.
      off.BallCarrier = OffensePlayer(game, kQuarterbackSlot + env.draws.Roll(5));
    }
  }

  // The scrambling quarterback pitches it away, mostly to a lineman.
  const bool pitched = Chance(env, kScramblePitchOdds);
  // A tipped ball leaves the kind a pass, so this can still replace a deflection chosen just
  // above.
  if (r.PlayKind == kPlayKindPass && pitched) {
    off.OffensivePlayCall = "SCRAMBLE-PITCH"_word;
    r.PlayKind = kPlayKindRun;
    int slot = kQuarterbackSlot + env.draws.Roll(5);
    for (int back : {1, 2}) {
      const bool coin = Chance(env, 3);
      // Slot 2 is tried last and wins over slot 1. With two eligible backs, the lineman keeps the
      // ball 4 times in 9, slot 2 gets it 3 times and slot 1 twice. The current carrier is passed
      // over, as he cannot pitch to himself.
      if (coin && OffenseLabel(game, back) == "RB"sv && OffensePlayer(game, back) != off.BallCarrier) slot = back;
    }
    off.BallCarrier = OffensePlayer(game, slot);
  }
}

}  // namespace fb
