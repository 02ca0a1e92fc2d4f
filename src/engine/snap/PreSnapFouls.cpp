#include "engine/snap/PreSnapFouls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr double kOffenseBaseOdds = 320;
constexpr double kDefenseBaseOdds = 65;
constexpr int kFoulDraw = 1000;
// The frequency setting's normal value 10 gives a factor of 0.05.
constexpr double kFrequencyScale = 0.1 / 20;
constexpr int kAveragePenaltySetting = 3;
constexpr double kPenaltySettingStep = 0.15;
// Late in a half the officials let the line be.
constexpr int kQuietSecondsAtHalfEnd = 61;
// A false start only counts from this season on; the draw of 15 spreads the
// start over the late sixties.
constexpr int kFalseStartSeason = 1965;

constexpr int kAlignmentRbSnap = 5;
constexpr int kAlignmentWrSnap = 6;
constexpr int kAlignmentSingleWing = 7;

constexpr int kCenterSlot = 9;
constexpr int kBadSnapFloor = 120;
constexpr int kBadSnapCeiling = 30000;
// The fewest odds BadSnapOdds gives: the floor halved for the shotgun, then
// cut to 0.65 for the pistol (120, 60, 39).
constexpr std::int16_t kFewestBadSnapOdds = 39;

bool PreSnapIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool FirstOrThirdQuarter(const Game& game) { return game.situation.Quarter == 1 || game.situation.Quarter == 3; }

// The level is a one-character field: a stored one is read as it stands, and
// only a longer text is trimmed first.
bool IsDraftTeam(const PlaySide& side) {
  const std::string& level = side.team.levelCode;
  return (level.size() == 1 ? std::string_view(level) : TrimBlanks(level)) == "D"sv;
}

// A player's penalty mark, as the odds count it.
double MarkValue(const PlaySide& side, int player) {
  if (player < 1) return 0;
  const std::string_view mark = TrimBlanks(side.players[player].player.penaltyTendency);
  if (mark == "+"sv) return -1.5;
  if (mark == "-"sv) return 1.5;
  return 0;
}

double SettingFactor(const PlaySide& side) {
  return 1 + kPenaltySettingStep * (side.team.penaltySetting - kAveragePenaltySetting);
}

int OffenseLabelFormation(const Game& game) {
  return std::clamp(game.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns);
}

int DefenseLabelFormation(const Game& game) {
  return std::clamp(game.defense.EffectiveDefenseFormation, 0, kDefenseFormationCount);
}

int OffensePlayer(const Game& game, int slot) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  return game.Offense().offenseLineups[formation][slot];
}

int DefensePlayer(const Game& game, int slot) {
  const int formation = std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount);
  return game.Defense().defenseLineups[formation][slot];
}

// The linemen jump most: a tackle's mark weighs ten times a back's.
double OffenseSlotWeight(std::string_view label) {
  if (label == "RB"sv || label == "QB"sv) return 1;
  if (label == "TE"sv) return 2;
  if (label == "WR"sv) return 4;
  if (label == "T"sv) return 10;
  if (label == "G"sv) return 8;
  if (label == "C"sv) return 3;
  return 0;
}

double DraftOffenseMarks(const Game& game) {
  const auto& labels = kFormationTables.offenseSlotPositions[OffenseLabelFormation(game)];
  double sum = 0;
  for (int slot = 1; slot <= kFormationSlotCount; ++slot)
    sum += OffenseSlotWeight(labels[slot]) * MarkValue(game.Offense(), OffensePlayer(game, slot));
  return sum;
}

double DraftDefenseMarks(const Game& game) {
  const auto& labels = kFormationTables.defenseSlotPositions[DefenseLabelFormation(game)];
  double sum = 0;
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = DefensePlayer(game, slot);
    const bool blitzes = player > 0 && game.defense.BlitzFlags[player] == 1;
    if (labels[slot] == "DE"sv || labels[slot] == "DT"sv || blitzes) sum += 5 * MarkValue(game.Defense(), player);
  }
  return sum;
}

// Odds after each multiplication are whole numbers, halves to the even one.
int TimesRounded(int odds, double factor) { return static_cast<int>(std::nearbyint(odds * factor)); }

}  // namespace

bool PreSnapFoulsConsidered(const Game& game, const GameEnvironment& env) {
  const auto& s = game.situation;
  if (game.snap.CanceledPlay == 1) return false;
  if (s.Quarter >= 5 && env.rules.IsCollege()) return false;
  if (s.ClockSeconds <= 59 && !FirstOrThirdQuarter(game)) return false;
  return !game.offense.OffensivePlayCall.IsOneOf({"QBKNEEL", "FUMBLEPUNT", "FUMBLEPUNT-RUN"});
}

PreSnapFoulOdds ComputePreSnapFoulOdds(Game& game, GameEnvironment& env) {
  const auto& s = game.situation;
  const auto& off = game.offense;
  const auto& def = game.defense;
  const bool hurryUp = s.Tempo == 1;
  double u = kOffenseBaseOdds;
  double v = kDefenseBaseOdds;

  if (hurryUp) u += 58;
  if (s.Tempo == 2) u += 20;
  const int lateDraw = env.draws.Roll(200);
  if (hurryUp && (FirstOrThirdQuarter(game) || s.ClockSeconds > 180 + lateDraw)) u += 40;
  if (off.NoHuddle) u += 30;
  if ((s.ClockSeconds > 300 || FirstOrThirdQuarter(game)) && (hurryUp || off.NoHuddle)) u += 20;
  v += 15 * def.BlitzerCount;
  if (off.HardCountOption == 1) {
    u += 5;
    v += kFormationTables.formationDLCount[DefenseLabelFormation(game)];
    v += 5 * def.BlitzerCount;
    if (def.DefenseAttitude.Is("AGGRESSIVE")) v += 20;
    if (def.DefenseAttitude.Is("NORMAL")) v += 15;
  }
  if (s.Down == 4 && s.YardsToGo >= 2 && s.YardsToGo <= 5 && s.BallSpot >= 11 && s.BallSpot <= 49 &&
      game.flow.SecondsLeftInGame > 120) {
    u += 5;
    v += 10;
  }

  if (IsDraftTeam(game.Offense()))
    u += DraftOffenseMarks(game);
  else
    u *= SettingFactor(game.Offense());
  if (IsDraftTeam(game.Defense()))
    v += DraftDefenseMarks(game);
  else
    v *= SettingFactor(game.Defense());

  const double frequency = env.rules.PenaltyFrequency * kFrequencyScale;
  u *= frequency;
  v *= frequency;
  // The crowd works for the home side.
  if (s.OffenseSide == 1) {
    u *= 1.05;
    v *= 0.95;
  } else {
    u *= 0.95;
    v *= 1.05;
  }
  if ((s.Quarter == 2 || s.Quarter == 4) && s.ClockSeconds < kQuietSecondsAtHalfEnd) {
    u = 0;
    v = 0;
  }
  return {u, v};
}

bool PreSnapFoul(Game& game, GameEnvironment& env) {
  auto& s = game.situation;
  auto& penalty = game.penalty;
  if (!PreSnapFoulsConsidered(game, env)) return false;
  SetLetterMark(penalty.FoulCategory, 'N');

  // Both draws of the season test are taken, whichever decides it.
  const int seasonDraw = env.draws.Roll(15);
  const int eraDraw = env.draws.Roll(5);
  const bool seasonCalls = game.Offense().team.seasonYear >= kFalseStartSeason + seasonDraw || eraDraw != 1;
  if (game.flow.ConversionKind == "TRYTWO"sv || (s.YardsToGo == 0 && !game.drive.PreviousMeasureResult.empty()) ||
      !seasonCalls)
    return false;

  const PreSnapFoulOdds odds = ComputePreSnapFoulOdds(game, env);
  const int r = env.draws.Roll(kFoulDraw);
  if (r <= std::nearbyint(odds.offense))
    penalty.FoulCategory = "OFFPRE"sv;
  else if (r <= std::nearbyint(odds.offense + odds.defense))
    penalty.FoulCategory = "DEFPRE"sv;
  else
    return false;

  game.result.PreSnapFoulFlag = 1;
  game.drive.PlaySeconds = 0;
  s.ClockStopped = true;
  s.Tempo = 0;
  penalty.FlagOnPlay = true;
  if (!game.modes.InstantMode) env.host.UpdateScreen(game, ScreenUpdate::DisplayScoreboard);
  if (env.narration != nullptr) env.narration->BuildPlayNarration(game, env);
  penalty.PlayCounts = false;
  return true;
}

void MarkEncroachment(Game& game, GameEnvironment& env) {
  const auto& off = game.offense;
  // Every draw of the test is taken, whatever the others give.
  const bool plainDraw = env.draws.Roll(100) == 1;
  const bool hardCountDraw = env.draws.Roll(75) == 1;
  const int timeDraw = env.draws.Roll(120);
  const bool hardCount = off.HardCountOption == 1 && hardCountDraw && game.situation.ClockSeconds > 60 + timeDraw;
  if (env.rules.PenaltyFrequency == 0 || !(plainDraw || hardCount)) return;
  // A direct snap to a back or a receiver, or the single wing, draws none.
  if (off.OffenseAlignment == kAlignmentRbSnap || off.OffenseAlignment == kAlignmentWrSnap ||
      off.OffenseAlignment == kAlignmentSingleWing)
    return;
  if (!game.penalty.ForcedFoul.empty()) return;
  game.penalty.FlagOnPlay = true;
  game.penalty.ForcedFoulSide = "DEF"sv;
  game.penalty.ForcedFoul = "ENCROACHMENT"sv;
}

int BadSnapOdds(const Game& game) {
  const auto& off = game.offense;
  const double weather = game.weather.WeatherFactor;
  int odds = 600;
  if (weather < -0.7)
    odds = 200;
  else if (weather < -0.4)
    odds = 300;
  else if (weather < 0)
    odds = 400;

  if (game.situation.Tempo == 1 || off.NoHuddle) odds = TimesRounded(odds, 0.7);

  const PlaySide& side = game.Offense();
  const int center = OffensePlayer(game, kCenterSlot);
  const int rating = center > 0 ? side.players[center].ratings.runBlockRating : 0;
  odds = rating < 3 ? TimesRounded(odds, 0.7) : TimesRounded(odds, (rating + 5) / 10.0);

  // A single-wing snap to a back who hardly ever throws.
  const int tailback = OffensePlayer(game, 1);
  if (off.OffenseAlignment == kAlignmentSingleWing && tailback > 0) {
    const PlayerBlock& back = side.players[tailback];
    if (PreSnapIsOneOf(TrimBlanks(back.player.offensePosition), {"RB", "RB-WR", "QB-RB"}) &&
        back.realSeason.passAttempts < 10)
      odds = TimesRounded(odds, 0.8);
  }

  // A kneel-down is a short, unhurried snap.
  if (off.OffensivePlayCall.Is("QBKNEEL")) odds = TimesRounded(odds, 3) + 500;
  if (off.OffenseAlignment == kAlignmentRbSnap || off.OffenseAlignment == kAlignmentWrSnap)
    odds = TimesRounded(odds, 0.7);

  odds = std::max(odds, kBadSnapFloor);
  if (off.ShotgunOption) odds = TimesRounded(odds, 0.5);
  if (off.PistolOption == 1) odds = TimesRounded(odds, 0.65);
  return std::min(odds, kBadSnapCeiling);
}

void BadSnap(Game& game, GameEnvironment& env) {
  // A roll of 1 in n is a real below 1/n, so a real that rolls past 1 against
  // the fewest odds rolls past 1 against any: nearly every snap is settled by
  // its real alone, and the odds are worked out only for the rest.
  const double r = env.draws.Real();
  if (random_detail::RollOf(r, kFewestBadSnapOdds) != 1) return;
  if (random_detail::RollOf(r, static_cast<std::int16_t>(BadSnapOdds(game))) != 1) return;
  SetLetterMark(game.result.FumbleState, 'Y');
  game.offense.OffensivePlayCall = "BADSNAP"_word;
  game.offense.BallCarrier = OffensePlayer(game, kQuarterbackSlot);
  game.result.PlayKind = kPlayKindRun;
}

}  // namespace fb
