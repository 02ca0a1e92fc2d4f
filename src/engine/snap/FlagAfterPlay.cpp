#include "engine/snap/FlagAfterPlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kAveragePenaltySetting = 3;
constexpr int kVisitorSide = 1;
constexpr int kHomeSide = 2;
constexpr int kFlagOdds = 1000;
constexpr int kOffsettingOdds = 30;
// The last seconds of a half in which a passer may throw the ball away.
constexpr int kGroundingAllowedSeconds = 60;

// The odds are kept in whole numbers: every product is taken to the nearest
// one, halves to the even one.
double Times(double value, double factor) { return std::nearbyint(value * factor); }

// The level and the penalty mark are one-character fields: a stored one is
// read as it stands, and only a longer text is trimmed first.
std::string_view OneCharacterField(const std::string& stored) {
  return stored.size() == 1 ? std::string_view(stored) : TrimBlanks(stored);
}

bool IsDraftTeam(const PlaySide& side) { return OneCharacterField(side.team.levelCode) == "D"sv; }

int EraPoints(int seasonYear) {
  if (seasonYear <= 1969) return 0;
  if (seasonYear <= 1979) return -3;
  if (seasonYear <= 2003) return 0;
  if (seasonYear == 2004) return 9;
  if (seasonYear <= 2009) return 8;
  if (seasonYear <= 2013) return 5;
  return 9;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string_view PenaltyMark(const PlaySide& side, int slot) {
  return ValidSlot(slot) ? OneCharacterField(side.players[slot].player.penaltyTendency) : std::string_view();
}

// A disciplined player ("+") lowers the odds, a penalty-prone one ("-")
// raises them.
double MarkValue(const PlaySide& side, int slot) {
  const std::string_view mark = PenaltyMark(side, slot);
  if (mark == "+"sv) return -1.5;
  if (mark == "-"sv) return 1.5;
  return 0;
}

// How much a slot's own fouls weigh in the offence's odds: the linemen hold
// and jump far more than the backs.
int OffenseSlotWeight(std::string_view label) {
  if (label == "TE"sv || label == "WR"sv || label == "QB"sv) return 1;
  if (label == "T"sv) return 4;
  if (label == "G"sv) return 3;
  if (label == "C"sv) return 2;
  return 0;
}

// Only draft leagues weigh the marks; the common play steps round them.
[[gnu::cold, gnu::noinline]] double DraftOffenseMarks(const Game& game, bool pass) {
  const PlaySide& offense = game.Offense();
  const auto& lineup = offense.offenseLineups.at(game.offense.OffenseFormation);
  const auto& labels = kFormationTables.offenseSlotPositions.at(game.offense.EffectiveOffenseFormation);
  double sum = 0;
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = lineup[slot];
    int weight = OffenseSlotWeight(labels.at(slot));
    if (pass && player != 0 && player == game.offense.BallCarrier) weight = 3 * weight + 3;
    sum += Times(weight, MarkValue(offense, player));
  }
  return sum;
}

[[gnu::cold, gnu::noinline]] double DraftDefenseMarks(const Game& game, bool pass, int coverMan) {
  const PlaySide& defense = game.Defense();
  const auto& lineup = defense.defenseLineups.at(game.defense.DefenseFormation);
  double sum = 0;
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = lineup[slot];
    const int weight = pass && player != 0 && player == coverMan ? 4 : 2;
    sum += Times(weight, MarkValue(defense, player));
  }
  return sum;
}

int PassDefenseRatingOf(const PlaySide& side, int slot) {
  return ValidSlot(slot) ? side.players[slot].ratings.passDefenseRating : 0;
}

int CatchRatingOf(const PlaySide& side, int slot) {
  return ValidSlot(slot) ? side.players[slot].ratings.receivingRating : 0;
}

bool Fumbled(const Game& game) {
  const std::string& state = game.result.FumbleState;
  return !state.empty() && state != "N"sv;
}

bool CollegeOvertime(const Game& game, const GameEnvironment& env) {
  return game.situation.Quarter > 4 && env.rules.IsCollege();
}

// A flag that stands on a play that kept the ball may be offsetting fouls,
// which replay the down. The draw is taken whatever the play was.
void DrawOffsettingFouls(Game& game, GameEnvironment& env) {
  const bool offsetting = env.draws.Roll(kOffsettingOdds) == 1;
  if (game.penalty.FlagOnPlay && offsetting && !game.situation.TouchdownFlag && game.result.PassResult != "I"sv &&
      !Fumbled(game))
    game.penalty.DownNotCounted = true;
}

void Force(Game& game, const char* side, const char* foul) {
  game.penalty.FlagOnPlay = true;
  game.penalty.ForcedFoulSide = side;
  game.penalty.ForcedFoul = foul;
}

struct ForcingDraws {
  int grounding;
  bool interferenceCalled;
  bool lateHitCalled;
  bool bigPlayChance;
  int bigGain;
};

// The fouls the narration saw, in turn; the first one forced stands.
[[gnu::noinline]] void ForceSeenFouls(Game& game, const ForcingDraws& drawn, int quarterback) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  PenaltyState& pen = game.penalty;
  const PlaySide& offense = game.Offense();
  const bool passed = r.PassResult == "X"sv || r.PassResult == "C"sv || r.PassResult == "I"sv;
  const bool halfEnding = s.Quarter == 2 || s.Quarter >= 4;
  const bool lastMinute = halfEnding && s.ClockSeconds <= kGroundingAllowedSeconds;

  // The passer's mark is read only for a ball thrown away.
  const auto groundingOdds = [&] {
    const std::string_view passerMark = PenaltyMark(offense, game.snap.Passer);
    return passerMark == "+"sv ? 1 : passerMark == "-"sv ? 10 : 5;
  };
  if (pen.ForcedFoul.empty() && r.PassResult == "X"sv && r.PassThrownAway == 1 && r.ThrownOutOfEndZone == 0 &&
      !lastMinute && groundingOdds() >= drawn.grounding)
    Force(game, "OFF", "INTENTIONAL GROUNDING");

  if (pen.ForcedFoul.empty() && passed && pen.InterferenceSeen == 1 && drawn.interferenceCalled)
    Force(game, "DEF", "INTERFERENCE");

  if (pen.ForcedFoul.empty() && passed && game.snap.Passer != 0 && game.snap.Passer == quarterback &&
      pen.LateHitSeen == 1 && !game.marks.HurrierName.empty() && drawn.lateHitCalled)
    Force(game, "DEF", "LATE HIT ON QB");

  const bool tackled =
      (r.PlayKind == kPlayKindRun || r.PlayKind == kPlayKindPass) && r.PassResult != "X"sv && r.PassResult != "I"sv;
  const int spotAfter = s.BallSpot - r.PlayYards;
  if (pen.ForcedFoul.empty() && tackled && pen.FacemaskSeen > 0 && pen.FacemaskMissed != 1 && spotAfter >= 2 &&
      spotAfter <= 99 && !Fumbled(game) && !s.TouchdownFlag && !game.snap.SafetyFlag)
    Force(game, "DEF", "FACEMASK TACKLE");
}

}  // namespace

void FoulChances(Game& game, GameEnvironment& env) {
  FormulaDraws& draws = env.draws;
  const GameSituation& s = game.situation;
  PlaySide& offense = game.Offense();
  PlaySide& defense = game.Defense();
  const bool draftOffense = IsDraftTeam(offense);
  const bool draftDefense = IsDraftTeam(defense);
  if (draftOffense) offense.team.penaltySetting = kAveragePenaltySetting;
  if (draftDefense) defense.team.penaltySetting = kAveragePenaltySetting;

  const bool pass = game.result.PlayKind == kPlayKindPass;
  const int target = game.offense.BallCarrier;
  const int coverMan = game.snap.CoverageAssignment.OrNone(target);
  const int era = EraPoints(offense.team.seasonYear);

  double o = 25.5 + Times(1.5, era);
  if (draftOffense) o += DraftOffenseMarks(game, pass);
  if (s.OffenseSide == kVisitorSide) o = Times(o, 1.1);
  if (s.OffenseSide == kHomeSide) o = Times(o, 0.9);

  double d = 10.5 + Times(0.5, era);
  if (pass) {
    o = Times(o, 1.1);
    d = Times(1.8, d) + 2;
  }

  const CallWord& call = game.offense.OffensivePlayCall;
  const bool mediumThrownDeep = draws.Roll(5) == 1;
  if (call.Is("LONG") || call.Is("BOMB") || (call.Is("MEDIUM") && mediumThrownDeep)) {
    d = Times(1.3, d) + 2;
    o = Times(o, 1.1);
    if (call.Is("LONG")) d = Times(1.2, d) + 1;
    if (call.Is("BOMB")) d = Times(1.6, d) + 4;
  }

  if (draftDefense) {
    d += DraftDefenseMarks(game, pass, coverMan);
  } else {
    d += 6 * defense.team.penaltySetting - 18;
    // The cover man's mark works the other way round from a draft
    // league's, as the rules have it.
    if (pass) {
      const std::string_view mark = PenaltyMark(defense, coverMan);
      if (mark == "+"sv) d = Times(d, 1.1);
      if (mark == "-"sv) d = Times(d, 0.9);
    }
  }
  if (s.DefenseSide == kVisitorSide) d = Times(d, 1.1);
  if (s.DefenseSide == kHomeSide) d = Times(d, 0.9);

  // A deep ball to a good receiver against a weak cover man draws flags.
  const int depth = game.matchups.PassDepth;
  const int coverRating = PassDefenseRatingOf(defense, coverMan);
  const int catchRating = CatchRatingOf(offense, target);
  // Its six draws are taken every play, one after another: they are read in
  // place as one run.
  const std::array<int, 6> rolls = clock_draws::Run(draws, 6, [](auto& run) {
    return std::array<int, 6>{run.Roll(10), run.Roll(8), run.Roll(7), run.Roll(10), run.Roll(2), run.Roll(5)};
  });
  const bool deep = depth > 10 + rolls[0];
  const bool beaten = coverRating <= 2 + rolls[1];
  const bool caught = catchRating >= 3 + rolls[2];
  if (pass && deep && beaten && caught) d += 2;
  const bool deeper = depth > 10 + rolls[3];
  const bool outclassed = coverRating <= 3 + rolls[4];
  const bool star = catchRating >= 5 + rolls[5];
  if (pass && deeper && outclassed && star) d += 2;

  const int gamesPlayed = offense.team.won + offense.team.lost + offense.team.tied;
  if (game.tables.PlayoffGameFlag || gamesPlayed >= offense.load.SeasonGames) {
    o = Times(o, 0.7);
    d = Times(d, 0.7);
  }
  if (env.rules.KickPlayEventLevel > 9 || env.rules.ScrimmageEventOption == 1) {
    o = Times(o, 1.05);
    d = Times(d, 1.05);
  }
  const double frequency = 1 + 0.1 * (env.rules.PenaltyFrequency - 10);
  o = Times(o, frequency);
  d = Times(d, frequency);

  const CallWord& attitude = game.defense.DefenseAttitude;
  if (attitude.Is("AGGRESSIVE")) d = Times(d, 1.5);
  if (attitude.Is("CONSERVATIVE")) d = Times(d, 0.5);

  const int total = static_cast<int>(d + o);
  game.flagOdds.OffensePenaltyOdds = static_cast<int>(o);
  game.flagOdds.DefensePenaltyOdds = total;
  if (draws.Roll(kFlagOdds) < total) game.penalty.FlagOnPlay = true;
}

void DecideFlag(Game& game, GameEnvironment& env) {
  FormulaDraws& draws = env.draws;
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  PenaltyState& pen = game.penalty;
  const CallWord& call = game.offense.OffensivePlayCall;

  // Blowouts, long gains and long yardage are let go more often. Their
  // seven draws are taken every play, read in place as one run.
  struct LetGo {
    bool blowoutChance;
    int blowoutMargin;
    bool bigPlayChance;
    int bigGain;
    std::array<bool, 3> longYardageChance;
  };
  const LetGo letGo = clock_draws::Run(draws, 7, [](auto& run) {
    LetGo drawn;
    drawn.blowoutChance = run.Roll(3) == 1;
    drawn.blowoutMargin = 15 + run.Roll(10);
    drawn.bigPlayChance = run.Roll(10) < 8;
    drawn.bigGain = 20 + run.Roll(29);
    for (bool& chance : drawn.longYardageChance) chance = run.Roll(2) == 1;
    return drawn;
  });
  // Each chance is joined with the play's fact rather than branched on: a
  // draw's outcome is one no predictor learns, and the joined test nearly
  // always fails.
  const int margin = std::abs(s.Score.at(s.OffenseSide) - s.Score.at(s.DefenseSide));
  bool letGoFlag = letGo.blowoutChance & (margin > letGo.blowoutMargin);
  letGoFlag |= letGo.bigPlayChance & (s.TouchdownFlag | (r.PlayYards > letGo.bigGain));
  constexpr std::array<int, 3> kLongYardage{24, 29, 34};
  for (std::size_t k = 0; k < kLongYardage.size(); ++k)
    letGoFlag |= letGo.longYardageChance[k] & (s.YardsToGo > kLongYardage[k]);
  if (letGoFlag) pen.FlagOnPlay = false;

  if (call.Is("SPIKE") || call.Is("QBKNEEL")) pen.FlagOnPlay = false;
  if (CollegeOvertime(game, env)) pen.FlagOnPlay = false;
  pen.DownNotCounted = false;
  if (game.snap.SafetyFlag) pen.FlagOnPlay = false;
  if (call.Is("FAKEPASS-HOLDER")) pen.FlagOnPlay = false;
  if (s.YardsToGo == 0 || r.PlayYards == s.YardsToGo || s.BallSpot == 0) pen.FlagOnPlay = false;
  DrawOffsettingFouls(game, env);

  const bool halfEnding = s.Quarter == 2 || s.Quarter == 4 || s.Quarter == 5 || s.Quarter == 6;
  const int lastSeconds = 30 + draws.Roll(20);
  if (halfEnding && s.ClockSeconds < lastSeconds) pen.FlagOnPlay = false;
  const bool computerOvertime = s.Quarter > 4 && s.CoachControl.at(1) == 'C' && s.CoachControl.at(2) == 'C';
  if (game.snap.CanceledPlay == 1 || game.flow.ConversionKind == "TRYTWO"sv || game.kick.KickOutcome == "BK"sv ||
      game.kick.KickFumbleNoFlag == 1 || computerOvertime)
    pen.FlagOnPlay = false;

  if (!pen.FlagOnPlay) {
    pen.DownNotCounted = false;
    pen.PenaltyYards = 0;
  }
}

void ForceFoulsAfterPlay(Game& game, GameEnvironment& env) {
  FormulaDraws& draws = env.draws;
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  PenaltyState& pen = game.penalty;
  const bool flagsCalled = env.rules.PenaltyFrequency != 0;

  // The round's five draws are taken every play, one after another with
  // nothing drawing between: they are read in place as one run.
  const ForcingDraws drawn = clock_draws::Run(draws, 5, [](auto& run) {
    ForcingDraws d;
    d.grounding = run.Roll(20);
    d.interferenceCalled = run.Roll(100) < 51;
    d.lateHitCalled = run.Roll(4) == 1;
    d.bigPlayChance = run.Roll(3) < 3;
    d.bigGain = run.Roll(99);
    return d;
  });

  const FormationLineup& lineup = game.Offense().offenseLineups.at(game.offense.OffenseFormation);
  // Each forced foul needs the narration to have seen it (or the ball thrown
  // away): on most plays none was, and the tests stay out of the way.
  const bool seen = r.PassThrownAway == 1 || pen.InterferenceSeen == 1 || pen.LateHitSeen == 1 || pen.FacemaskSeen > 0;
  if (flagsCalled && seen) ForceSeenFouls(game, drawn, lineup[kQuarterbackSlot]);

  if (pen.FacemaskMissed == 1) pen.FlagOnPlay = false;
  if (drawn.bigPlayChance & (s.TouchdownFlag | (r.PlayYards > drawn.bigGain))) pen.FlagOnPlay = false;
  if (CollegeOvertime(game, env)) pen.FlagOnPlay = false;
  pen.DownNotCounted = false;
  if (game.snap.SafetyFlag) pen.FlagOnPlay = false;
  if (s.YardsToGo == 0) pen.FlagOnPlay = false;
  if (r.PlayYards == s.YardsToGo && !s.TouchdownFlag) pen.FlagOnPlay = false;
  DrawOffsettingFouls(game, env);
  if (game.offense.OffensivePlayCall.Is("QBKNEEL")) pen.FlagOnPlay = false;
  if (game.flow.ConversionKind == "TRYTWO"sv || game.kick.KickOutcome == "BK"sv) {
    pen.FlagOnPlay = false;
    game.narration.FlagLine = 0;
  }
  if (!game.snap.MeasureResult.empty() || game.drive.LineupChanged == 1 || !flagsCalled) pen.FlagOnPlay = false;

  if (!pen.FlagOnPlay) pen.DownNotCounted = false;
}

void SetFoulCategory(Game& game, GameEnvironment& env) {
  PenaltyState& pen = game.penalty;
  if (!pen.FlagOnPlay) return;
  const int total = std::clamp(game.flagOdds.DefensePenaltyOdds, 0, 32767);
  const int r = env.draws.Roll(static_cast<std::int16_t>(total));
  pen.FoulCategory = game.flagOdds.OffensePenaltyOdds < r ? "DEF"sv : "OFF"sv;
  if (!pen.ForcedFoulSide.empty()) pen.FoulCategory = pen.ForcedFoulSide;
}

void NarrateMissedFacemask(Game& game, GameEnvironment& env) {
  PenaltyState& pen = game.penalty;
  if (pen.FacemaskSeen <= 0 || pen.FlagOnPlay) return;
  pen.FacemaskMissed = 1;
  const int pick = env.draws.Roll(10);
  AppendNarrationLine(game,
                      pick <= 2   ? "no facemask flag"
                      : pick <= 4 ? "no flag on the facemask"
                                  : "the refs missed that facemask",
                      0);
  if (env.draws.Roll(2) == 1)
    AppendNarrationLine(game, "the " + std::string(TrimBlanks(game.Offense().team.city)) + " bench is furious!", 0);
}

}  // namespace fb
