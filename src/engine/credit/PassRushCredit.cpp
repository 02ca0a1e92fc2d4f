/*
 * Names the people in a pass rush by weighted or repeated random draws over the eleven lineup
 * slots. The sacker comes from running totals of weights drawn afresh on each pass, and the result
 * then has to get past a set of redraw gates. The hurrying defender and the charged blocker are
 * found by picking slots at random until one is accepted. The blocker search reads the sacker
 * already stored in the game result, so it belongs after the sacker is set. Draws come from the
 * game's shared generator, so adding, dropping or reordering one changes what follows for a given
 * seed.
 */
#include "engine/credit/PassRushCredit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/AlternateDefense.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

constexpr int kSackerRedraws = 1000;
constexpr int kRusherTries = 1000;
constexpr int kBlockerTries = 10000;
// The draw takes a 16-bit whole number.
constexpr double kSackerTotalCap = 30000;
// Meters are compared strictly below this, so 79 counts as tired and 80 does not.
constexpr double kTiredMeter = 79.5;
constexpr int kFirstBlitzCountedSeason = 1984;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The bounds test has to come first, since it guards the array read below it. A slot marked with
// either of the two no-team numbers counts as empty.
bool OnRoster(const PlaySide& side, int player) {
  if (player < 1 || player > kMaxPlayerSlot) return false;
  const int team = side.players[player].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

// Formation 1 stands in for a number out of range, so the result can index the lineup and label
// tables.
int FormationInRange(int formation, int count) { return formation >= 1 && formation <= count ? formation : 1; }

// The real-season and replay paces of a rusher: sacks a game.
struct SackPace {
  double real = 0;
  double replay = 0;
};

// The 0.1 keeps a line without games from dividing by zero and barely moves the others: 8 sacks in
// 16 games give 8 / 16.1, about 0.497. Sacks of the game in progress count towards the replay
// pace.
SackPace PaceOf(const PlaySide& side, int player) {
  const PlayerStatLine& real = PlayerStats(side, StatsKindCode::RealSeason, player);
  const PlayerStatLine& replay = PlayerStats(side, StatsKindCode::ReplaySeason, player);
  const PlayerStatLine& now = PlayerStats(side, StatsKindCode::CurrentGame, player);
  return {real.sacks / (real.games + 0.1), (replay.sacks + now.sacks) / (replay.games + 0.1)};
}

// What every weight of the sacker draw reads of the play.
struct RushFront {
  // These are references into the game, so a front must not outlive it, and lineup changes show
  // through at once.
  const PlaySide& defense;
  const PlaySide& offense;
  const FormationLineup& lineup;
  const FormationLineup& blockers;
  int labelFormation = 1;
  int lineCount = 0;
  int linebackerCount = 0;
};

int PassRushOf(const GameEnvironment& env, int side, const PlaySide& defense, int player) {
  if (env.rules.AlternateRealityMode == 1) {
    BySlot<AlternateDefenseRatings> scratch{};
    if (const BySlot<AlternateDefenseRatings>* ratings = AlternateDefenseRatingsFor(env, side, defense, scratch))
      return (*ratings)[player].passRush;
  }
  return defense.players[player].ratings.passRushRating;
}

// The blocker across from a down lineman when nobody blitzes.
int FacingBlockerSlot(int defensiveSlot, int lineCount) {
  // Results are offensive line slots 7 to 11, and 0 means nobody is across. Slot 4 has a man
  // facing him only when the front has at least four linemen.
  switch (defensiveSlot) {
    case 1:
      return 7;
    case 2:
      return 11;
    case 3:
      return 10;
    case 4:
      return lineCount > 3 ? 8 : 0;
    default:
      return 0;
  }
}

// An empty slot returns 0 before any draw is taken. For the others the number of draws depends on
// the man and the play, because several tests below draw only when their earlier conditions hold.
double SackerWeight(const Game& game, GameEnvironment& env, const RushFront& front, int k) {
  FormulaDraws& d = env.draws;
  const int p = front.lineup[k];
  if (!OnRoster(front.defense, p)) return 0;
  const PlayerBlock& block = front.defense.players[p];
  const PlayerStatLine& real = block.realSeason;
  const std::string_view label = kFormationTables.defenseSlotPositions[front.labelFormation][k];
  const bool blitzer = game.defense.BlitzFlags[p] != 0;
  const bool downLineman = k <= front.lineCount;

  // With 8 real sacks in 16 games this is 39.75 plus a fraction, so it rounds to 40 or 41.
  double w = RoundEven(80.0 * real.sacks / (real.games + 0.1) + d.Real());
  if (real.sacks > 0) w = RoundEven(w + 2 + 2 * d.Real());
  if (label == "DE"sv) w = RoundEven(w + 2 * d.Real());

  if (block.depth.durabilityQualifier == 'c') w *= 1.3;
  if (block.depth.durabilityQualifier == 'e') w *= 0.8;

  // A weight of 40 on a four-man line drops to 20, which exceeds the highest threshold of 8, and
  // so ends at 12. On a three-man line the same 40 ends at 24.
  if (!blitzer && downLineman) {
    if (front.lineCount > 3) w *= 0.5;
    if (w > d.Roll(5) + 3) w *= 0.6;
  }

  // The added constants give a blitzer without sacks a real chance. From 0 he goes to 50, then 165
  // behind or on a four-man line, then 267.5, rounded to 268, if he stands among the linemen and
  // linebackers.
  if (blitzer) {
    w = 20 * w + 50;
    if (front.lineCount > 3) w = 3 * w + 15;
    if (k <= front.lineCount + front.linebackerCount) w = RoundEven(1.5 * w + 20);
    if (real.seasonYearByte + kSeasonYearByteBase < kFirstBlitzCountedSeason) w *= 3;
    // A rusher who has blitzed far more than his rating earns is expected.
    const int rush = PassRushOf(env, game.situation.DefenseSide, front.defense, p);
    const double least = std::max(3.0, rush / 2.0);
    // The allowed share is a percentage of the plays: a rating of 2 allows 26, and 4 or more
    // reaches the ceiling of 30. A base formation with four linebackers stretches that 30 to 36.
    double share = std::clamp(3 * rush + 20, 20, 30);
    const int baseFormation = front.defense.plan.BaseDefenseFormation;
    if (baseFormation >= 1 && baseFormation <= kDefenseFormationCount &&
        kFormationTables.formationLBCount[baseFormation] == 4)
      share *= 1.2;
    const int blitzes = block.depth.blitzes[kGameElement];
    const int plays = TeamDefensivePlaysInGame(front.defense, p);
    // At a share of 30, a man with 12 blitzes in 30 plays has 1200 against 900 and keeps a fifth
    // of his weight. Multiplying out avoids dividing by a play count of zero.
    if (blitzes >= least && blitzes * 100.0 > share * plays) w *= 0.2;
  } else if (!downLineman) {
    // A man who neither blitzes nor plays on the line cannot be drawn by weight. The later steps
    // only multiply, so he stays at 0, yet their draws are still taken.
    w = 0;
  }

  const double meter = front.defense.fatigueMeter[p];
  if (meter < kTiredMeter) w *= 0.5;
  // The lower the meter, the likelier this second halving: at 40 it needs a fraction above 0.503,
  // about half the time.
  if (meter < kTiredMeter * d.Real()) w *= 0.5;

  if (game.defense.BlitzerCount == 0) {
    const int facing = FacingBlockerSlot(k, front.lineCount);
    const int blocker = facing > 0 ? front.blockers[facing] : 0;
    if (OnRoster(front.offense, blocker)) {
      // The thresholds are 7 to 10 for a strong blocker and 4 to 6 for a weak one, so both factors
      // can never apply together. A rating of 8 passes the first test on half of its rolls.
      const int rating = front.offense.players[blocker].ratings.passBlockRating;
      if (rating >= d.Roll(4) + 6) w *= 0.7;
      if (d.Roll(3) + 3 >= rating) w *= 1.3;
    }
  }

  // The cuts build on one another: two sacks in this game leave a tenth of the weight, three a
  // hundredth, four or more a thousandth.
  const int gameSacks = PlayerStats(front.defense, StatsKindCode::CurrentGame, p).sacks;
  if (gameSacks > 1) w *= 0.1;
  if (gameSacks > 2) w *= 0.1;
  if (gameSacks > 3) w *= 0.1;

  // A rusher running ahead of his real pace is held back, one behind it helped.
  const SackPace pace = PaceOf(front.defense, p);
  const PlayerStatLine& replay = block.replaySeason;
  // The draws are stored before the test so that its short-circuiting cannot skip them. Only the
  // ratio draw is conditional, needing both paces above zero.
  const bool aheadOfReal = replay.sacks > real.sacks;
  const bool sackDraw = real.sacks >= d.Roll(6) + 1;
  const bool weightDraw = w >= d.Roll(20) + 10;
  const bool gamesDraw = replay.games > d.Roll(5);
  const bool ratioDraw = pace.real > 0 && pace.replay > 0 && pace.replay / pace.real > 1 + d.Real();
  if (aheadOfReal || (sackDraw && weightDraw) || (gamesDraw && ratioDraw)) {
    if (pace.real > 0) {
      // Each branch compares with a fresh fraction. A ratio of 1.2 is cut to a tenth when the
      // first fraction is at most two thirds, and otherwise halved; a ratio below 0.9 is raised by
      // half.
      const double ratio = pace.replay / pace.real;
      if (ratio >= 1 + 0.3 * d.Real()) {
        w *= 0.1;
      } else if (ratio >= 1 + 0.1 * d.Real()) {
        w *= 0.5;
      } else if (ratio < 1 - 0.1 * d.Real()) {
        w *= 1.5;
      }
    } else if (pace.replay > 1 + 0.5 * d.Real()) {
      // Without real sacks there is no ratio to form, so the replay pace itself is held against a
      // limit between 1 and 1.5.
      w *= 0.3;
    }
  }

  if (game.defense.BlitzerCount > 0 && !blitzer) w *= 0.65;
  return w;
}

// One weighted draw over the eleven defenders, with the batted-pass and
// nobody-drawn falls to a random down lineman.
int DrawSacker(Game& game, GameEnvironment& env, const RushFront& front) {
  // Entry k holds the sum of weights for slots 1 to k, so a slot's chance is the step between its
  // entry and the one before. Entry 0 is unused.
  std::array<double, kFormationSlotCount + 1> total{};
  double running = 0;
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    running += SackerWeight(game, env, front, k);
    total[k] = running;
  }
  total[kFormationSlotCount] = std::min(total[kFormationSlotCount], kSackerTotalCap);
  const int r = env.draws.Roll(static_cast<std::int16_t>(RoundEven(total[kFormationSlotCount])));
  int drawn = 0;
  // The comparison is strict: with totals 10, 10, 30 a roll of 10 picks slot 3, and the weightless
  // slot 2 is never picked. A roll equal to the last total matches no slot and leaves 0 for the
  // lineman draw below.
  for (int k = 1; k <= kFormationSlotCount && drawn == 0; ++k)
    if (total[k] > r) drawn = k;
  if (game.result.BattedAtLine && env.draws.Roll(3) == 1) drawn = 0;
  // Down linemen fill the first slots of a lineup, so a roll up to their count lands on one of
  // them. The slot may be empty, which the caller must check.
  if (drawn == 0) drawn = env.draws.Roll(static_cast<std::int16_t>(front.lineCount));
  return front.lineup[drawn];
}

// The final gates: a sacker whose season already runs ahead is redrawn 9 in 10.
bool SackerRedrawn(const PlaySide& defense, int player, FormulaDraws& d) {
  // Three gates run in turn, each holding back a sacker in at most nine cases of ten. A gate that
  // fires returns at once, so the draws of the later ones are not taken.
  const SackPace pace = PaceOf(defense, player);
  const PlayerStatLine& real = PlayerStats(defense, StatsKindCode::RealSeason, player);
  const PlayerStatLine& replay = PlayerStats(defense, StatsKindCode::ReplaySeason, player);
  const int gameSacks = PlayerStats(defense, StatsKindCode::CurrentGame, player).sacks;

  bool redraw = d.Roll(10) < 10;
  // A real pace of 0.5 opens this gate about half the time, and only a man who already has a sack
  // in this game can be turned down by it.
  bool gate = d.Real() > pace.real;
  if (redraw && gate && gameSacks > 0) return true;

  redraw = d.Roll(10) < 10;
  gate = real.games >= d.Roll(10);
  // The roll stands left of the && so that it is taken even when the games test has already
  // failed.
  gate = real.sacks >= d.Roll(10) && gate;
  if (redraw && gate && pace.replay > pace.real) return true;

  redraw = d.Roll(10) < 10;
  gate = replay.sacks >= d.Roll(2) + 1;
  // With three replay sacks and a real pace below 1.5 the gate is certain to be open, leaving only
  // the nine-in-ten roll.
  gate = pace.real < 1.5 + d.Real() && gate;
  return redraw && gate;
}

bool LongEnoughNickname(std::string_view nickname) { return nickname.size() >= 4 && nickname.size() <= 19; }

// Real-season sacks a game, on the scale the hurry draws compare with 1..10.
int RushRate(const PlaySide& defense, int player) {
  const PlayerStatLine& real = PlayerStats(defense, StatsKindCode::RealSeason, player);
  // 8 sacks in 16 games give 128 / 16.01, rounded to 8, which meets a roll of 1 to 10 eight times
  // in ten. The 0.01 guards against zero games.
  return RoundEven(16.0 * real.sacks / (real.games + 0.01));
}

RushFront FrontOf(const Game& game) {
  const PlaySide& defense = game.Defense();
  const int formation = FormationInRange(game.defense.DefenseFormation, kDefenseFormationCount);
  // Labels and group counts follow the effective formation, while the men themselves come from the
  // lineup of the called one.
  const int labelFormation = EffectiveDefenseFormationOf(defense, formation);
  const int offenseFormation = FormationInRange(game.offense.OffenseFormation, kOffenseFormationCount);
  return {defense,
          game.Offense(),
          defense.defenseLineups[formation],
          game.Offense().offenseLineups[offenseFormation],
          labelFormation,
          kFormationTables.formationDLCount[labelFormation],
          kFormationTables.formationLBCount[labelFormation]};
}

}  // namespace

// A slot out of range gives 0 and takes no draw. Otherwise the call advances the generator, so
// asking for a weight is not free of effects on the game.
double SackerDrawWeight(const Game& game, GameEnvironment& env, int formationSlot) {
  if (formationSlot < 1 || formationSlot > kFormationSlotCount) return 0;
  return SackerWeight(game, env, FrontOf(game), formationSlot);
}

void FindSacker(Game& game, GameEnvironment& env) {
  const int side = game.situation.DefenseSide;
  const PlaySide& defense = game.Side(side);
  const RushFront front = FrontOf(game);

  // An empty slot drawn counts as a redraw; at the bound the last sacker
  // drawn stands.
  int sacker = 0;
  // The weights are worked out anew on each pass, so a man turned down once may come out
  // differently next time. If no pass finds a rostered man, the sacker stays 0 and the names stay
  // blank.
  for (int draw = 1; draw <= kSackerRedraws; ++draw) {
    const int drawn = DrawSacker(game, env, front);
    if (!OnRoster(defense, drawn)) continue;
    sacker = drawn;
    if (!SackerRedrawn(defense, sacker, env.draws)) break;
  }

  game.result.Sacker = sacker;
  const std::string name = sacker > 0 ? std::string(TrimBlanks(defense.lastNames[sacker])) : std::string();
  std::string written = name;
  std::string called = name;
  // Only side 2 uses nicknames. The call name takes a fitting one every time, the written name one
  // time in five, and the tackler name keeps the last name.
  if (side == 2 && sacker > 0) {
    const std::string_view nickname = TrimBlanks(defense.load.nicknames[sacker].nickname);
    if (LongEnoughNickname(nickname)) {
      called = nickname;
      if (env.draws.Roll(5) == 1) written = nickname;
    }
  }
  game.marks.SackerName = written;
  game.marks.SackerCallName = called;
  game.snap.TacklerName = name;
  game.statMarks.LineDeflector = sacker;
  game.marks.LineDeflectorName = written;
}

void FindHurryDefender(Game& game, GameEnvironment& env) {
  FormulaDraws& d = env.draws;
  const PlaySide& defense = game.Defense();
  const int formation = FormationInRange(game.defense.DefenseFormation, kDefenseFormationCount);
  const FormationLineup& lineup = defense.defenseLineups[formation];
  const int lineCount = kFormationTables.formationDLCount[formation];
  const bool blitzOn = game.defense.BlitzerCount > 0;
  auto blitzes = [&](int player) { return game.defense.BlitzFlags[player] != 0; };

  int hurrier = 0;
  for (int attempt = 1; attempt <= kRusherTries && hurrier == 0; ++attempt) {
    int k = d.Roll(kFormationSlotCount);
    // With a blitz on, eight tries in ten look behind the line: four linemen give slots 5 to 11.
    // Without one, the first roll stands and no second is taken.
    if (blitzOn && d.Roll(10) <= 8) k = lineCount + d.Roll(static_cast<std::int16_t>(kFormationSlotCount - lineCount));
    const int p = lineup[std::min(k, kFormationSlotCount)];
    if (!OnRoster(defense, p)) continue;
    if (blitzes(p)) {
      hurrier = p;
    } else if (k <= lineCount) {
      const bool coin = d.Roll(2) == 1;
      // The roll comes before the coin in the test, so it is always taken. A rate of 8 is accepted
      // nine times in ten, a rate of 0 on the coin alone.
      if (RushRate(defense, p) >= d.Roll(10) || coin) hurrier = p;
    }
  }
  // When the tries run out, the man in the first line slot is named if he is on the roster;
  // otherwise nobody is.
  if (hurrier == 0 && lineCount > 0 && OnRoster(defense, lineup[1])) hurrier = lineup[1];

  game.result.Hurrier = hurrier;
  game.marks.HurrierName = hurrier > 0 ? std::string(TrimBlanks(defense.lastNames[hurrier])) : std::string();

  // Leaving here keeps `SecondRusher` at whatever it held before.
  if (game.modes.InstantMode) return;
  // Only the display shows him, so his draws leave the game's generator alone.
  LocalDraws local(static_cast<std::uint64_t>(game.situation.PlayIndex) * 0x9E3779B97F4A7C15ULL + 0x2545F491ULL);
  // The seed depends on the play index alone, so with the same lineup and hurrier a play shows the
  // same second man each time.
  int second = 0;
  for (int attempt = 1; attempt <= kRusherTries && second == 0; ++attempt) {
    const int k = local.Roll(kFormationSlotCount);
    const int p = lineup[k];
    if (!OnRoster(defense, p) || p == hurrier) continue;
    if (blitzes(p)) {
      second = p;
    } else if (k <= lineCount) {
      const bool coin = local.Roll(3) == 1;
      if (RushRate(defense, p) >= local.Roll(10) || coin) second = p;
    }
  }
  if (second == 0 && lineCount > 0 && OnRoster(defense, lineup[1])) second = lineup[1];
  game.marks.SecondRusher = second;
}

// `Sacker` must be set beforehand. At 0, or when he is not in the defensive lineup, his slot stays
// 0 and the matchup factors are left out.
void FindSackAllowedBlocker(Game& game, GameEnvironment& env) {
  FormulaDraws& d = env.draws;
  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  const int formation = FormationInRange(game.offense.OffenseFormation, kOffenseFormationCount);
  const int labelFormation = EffectiveOffenseFormationOf(offense, formation);
  const FormationLineup& lineup = offense.offenseLineups[formation];

  // The sacker's place in the defensive front decides whom he beat.
  const int defenseFormation = FormationInRange(game.defense.DefenseFormation, kDefenseFormationCount);
  int sackerSlot = 0;
  if (game.result.Sacker > 0)
    for (int k = 1; k <= kFormationSlotCount && sackerSlot == 0; ++k)
      if (defense.defenseLineups[defenseFormation][k] == game.result.Sacker) sackerSlot = k;

  // By offensive line slot 7..11 and the sacker's slot 1..4.
  constexpr std::array<std::array<double, 5>, 5> kMatchup{{{0, 3, 0.1, 0.2, 1},
                                                           {0, 0.5, 0.1, 0.1, 3},
                                                           {0, 0.1, 0.1, 0.3, 0.3},
                                                           {0, 0.1, 0.3, 3, 0.1},
                                                           {0, 0.1, 3, 1, 0.2}}};

  std::array<double, kFormationSlotCount + 1> weight{};
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    const int p = lineup[k];
    if (!OnRoster(offense, p)) continue;
    const PlayerBlock& block = offense.players[p];
    const int rating = block.ratings.passBlockRating;
    const std::string_view label = kFormationTables.offenseSlotPositions[labelFormation][k];
    double w = 0;
    if (label == "RB"sv || label == "TE"sv) {
      // Backs and ends weigh little: a rating of 5 gives 2, against 80 for a lineman of the same
      // rating. The ball carrier keeps 0.
      if (p != game.offense.BallCarrier) w = 0.25 * (13 - rating);
    } else if (label != "QB"sv && label != "WR"sv) {
      // A left tackle in slot 7 rated 5 starts at 80. A sacker from slot 1 makes that 240, while
      // the right tackle in slot 11 with the same rating falls to 8.
      w = 130 - 10 * rating;
      if (k >= 7) {
        if (k == 9) w *= 0.5;
        if (sackerSlot >= 1 && sackerSlot <= 4)
          w *= kMatchup[static_cast<std::size_t>(k - 7)][static_cast<std::size_t>(sackerSlot)];
      }
    }
    const std::string_view position = TrimBlanks(block.player.offensePosition);
    // The player's own position overrides the slot's label here, so a receiver lined up elsewhere
    // is not charged.
    if (position == "WR"sv || position == "RB-WR"sv || position == "TE-WR"sv) w = 0;
    if (rating >= d.Roll(5) + 6) w *= 0.5;
    if (offense.fatigueMeter[p] < kTiredMeter) w *= 2;
    weight[k] = w;
  }

  int charged = 0;
  for (int attempt = 1; attempt <= kBlockerTries; ++attempt) {
    const int k = d.Roll(kFormationSlotCount);
    // The weight acts as a chance out of 500: 80 is accepted on rolls 1 to 80, and 500 or more
    // whenever the slot comes up. Weightless slots go round again without the give-up draw.
    const int r = d.Roll(500);
    if (weight[k] <= 0) continue;
    if (r <= weight[k]) charged = lineup[k];
    const bool giveUp = d.Roll(1000) == 1;
    if (charged > 0 || giveUp) break;
  }
  // Even a blocker already found is let off in 35 cases of 100.
  if (d.Roll(100) <= 35) charged = 0;
  game.result.SackAllowedBy = charged;
}

}  // namespace fb
