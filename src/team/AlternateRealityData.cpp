#include "team/AlternateRealityData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"
#include "store/RandomDraw.h"

namespace fb {

namespace {

// Every player is measured against the NFL of his season, whatever league
// he played in.
constexpr int kEraLeague = 1;
// Seasons outside these years have no trustworthy averages; a typical modern
// season stands in for them.
constexpr int kFirstEraSeason = 1920;
constexpr int kLastEraSeason = 2050;
constexpr int kStandInEraSeason = 2011;

// A percentage of 100 leaves his real figure as it is.
constexpr double kUnchanged = 100;
constexpr double kHighestFactor = 250;
constexpr double kLowestUsage = 30;
constexpr double kHighestUsage = 10000;
constexpr double kAlternateRealityDataHighestReceiving = 12;
constexpr double kHighestReceivingOffWideout = 10;
constexpr double kLowestBlocking = 3;
constexpr double kHighestBlocking = 11;
constexpr double kMostFumbles = 20;
constexpr int kLeastAlternateGames = 3;

// The small additions in the averages keep a player without attempts away
// from a division by 0 and read his average as far below the league's.
constexpr double kCountPad = 0.1;
constexpr double kAveragePad = 0.1;
constexpr double kRatePad = 0.01;
constexpr double kGamesPad = 0.01;

// Halves go to the even neighbour.
double AlternateRealityDataRound(double value) { return std::nearbyint(value); }

// A spread from n-1 down to -(n-1), most often near 0.
int Noise(int n) {
  const int up = RollNumber(static_cast<std::int16_t>(n));
  const int down = RollNumber(static_cast<std::int16_t>(n));
  return up - down;
}

bool OneChanceIn(int n) { return RollNumber(static_cast<std::int16_t>(n)) == 1; }

std::uint8_t AlternateRealityDataToByte(double value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

std::int16_t ToWord(double value) { return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0)); }

double Average(double total, double count) { return total / (count + kCountPad) + kAveragePad; }

double Rate(double count, double attempts) { return 100 * (count / (attempts + kCountPad) + kRatePad); }

// A figure above `upper` times the era's, or (where a lower multiple is
// given) below `lower` times it, is pulled back to that multiple of the era.
double BandFactor(double figure, double era, double upper, std::optional<double> lower) {
  double factor = kUnchanged;
  if (figure > upper * era) factor = AlternateRealityDataRound(era / figure * 100 * upper);
  if (lower && figure < *lower * era) factor = AlternateRealityDataRound(era / figure * 100 * *lower);
  return factor;
}

// Noise of `spread`, with one chance in 10 of the same again.
double Jittered(double value, int spread) {
  value += Noise(spread);
  if (OneChanceIn(10)) value += Noise(spread);
  return value;
}

// The same, held as a percentage.
std::uint8_t Scattered(double factor, int spread) {
  return AlternateRealityDataToByte(std::clamp(Jittered(factor, spread), 0.0, kHighestFactor));
}

struct PositionGroups {
  std::string_view offense;
  std::string_view defense;
};

PositionGroups GroupsOf(const PlayerBlock& b) {
  PositionGroups g{TrimBlanks(b.player.offensePosition), TrimBlanks(b.player.defensePosition)};
  const bool catchesMoreThanRuns = b.realSeason.rushingAttempts < b.realSeason.receptions;
  if (g.offense == "RB-WR") g.offense = catchesMoreThanRuns ? "WR" : "RB";
  if (g.offense == "HB") g.offense = catchesMoreThanRuns ? "TE" : "RB";
  if (g.offense == "TE-WR") g.offense = "WR";
  constexpr std::array<std::string_view, 7> kLinemen = {"G", "T", "C", "C-G-T", "C-G", "C-T", "G-T"};
  if (std::find(kLinemen.begin(), kLinemen.end(), g.offense) != kLinemen.end()) g.offense = "OL";
  if (g.defense == "DE" || g.defense == "DT" || g.defense == "DL") g.defense = "DL";
  if (g.defense == "LB" || g.defense == "OLB" || g.defense == "ILB" || g.defense == "DE-OLB") g.defense = "LB";
  if (g.defense == "S" || g.defense == "CB" || g.defense == "DB") g.defense = "DB";
  return g;
}

int EraSeason(const PlayerStatLine& real) {
  const int season = real.seasonYearByte + kSeasonYearByteBase;
  return season < kFirstEraSeason || season > kLastEraSeason ? kStandInEraSeason : season;
}

// One chance in 5 of a big swing for a rating that reaches a drawn bar;
// both are drawn whatever the other gives.
bool BigSwing(int rating, int barRoll) {
  const bool chance = OneChanceIn(5);
  const int bar = RollNumber(static_cast<std::int16_t>(barRoll)) + 2;
  return chance && rating >= bar;
}

std::uint8_t DrawReceiving(int rating, bool wideReceiver) {
  double value = rating + Noise(3);
  if (wideReceiver) {
    const int reach = RollNumber(3);
    const bool chance = OneChanceIn(3);
    if (reach >= rating && chance) value += RollNumber(3);
  }
  const int bar = RollNumber(5) + 2;
  const bool chance = OneChanceIn(3);
  if (rating >= bar && chance) value += Noise(3);
  if (!wideReceiver && value > kHighestReceivingOffWideout) value = kHighestReceivingOffWideout;
  return AlternateRealityDataToByte(std::clamp(value, 1.0, kAlternateRealityDataHighestReceiving));
}

// A rating drawn near 0 stays at 1 for a player who had one.
double KeepSomeRating(double value, int rating) {
  if (value < 0) value = 0;
  if (value < 1 && rating != 0) value = 1;
  return value;
}

void DrawDefenseRatings(AlternateRealityRecord& rec, const PlayerRatingsRecord& ratings, std::string_view group) {
  const bool lineman = group == "DL";
  const bool back = group == "DB";

  const int run = ratings.runDefenseRating;
  double value = run + Noise(2);
  if (run >= RollNumber(4) + 1) value += Noise(2);
  if (BigSwing(run, 4)) value += Noise(4);
  if (lineman && value < 3) value = 3;
  if (back && value > 1) value = 1;
  rec.RunDefense = AlternateRealityDataToByte(KeepSomeRating(value, run));

  const int cover = ratings.passDefenseRating;
  value = cover + Noise(2);
  if (cover >= RollNumber(4) + 2) value += Noise(2);
  if (BigSwing(cover, 4)) value += Noise(4);
  value = KeepSomeRating(value, cover);
  if (back && value < 3) value = 3;
  if (lineman) value = 0;
  rec.PassDefense = AlternateRealityDataToByte(value);

  const int rush = ratings.passRushRating;
  value = rush + Noise(2);
  if (rush >= RollNumber(4) + 1) value += Noise(2);
  if (BigSwing(rush, 5)) value += Noise(4);
  if (lineman && value < 1) value = 1;
  if (back && value > 1) value = 1;
  rec.PassRush = AlternateRealityDataToByte(KeepSomeRating(value, rush));
}

void DrawBlocking(AlternateRealityRecord& rec, const PlayerRatingsRecord& ratings) {
  const int run = ratings.runBlockRating;
  double value = run + Noise(2);
  if (run >= RollNumber(4) + 3) value += Noise(3);
  value = std::clamp(value, kLowestBlocking, kHighestBlocking);
  rec.RunBlock = AlternateRealityDataToByte(value);
  rec.PassBlock = AlternateRealityDataToByte(
      std::clamp(value + (ratings.passBlockRating - run), kLowestBlocking, kHighestBlocking));
}

// A return man's yards per return against the era's; only a man with a few
// returns is lifted when he falls short.
std::uint8_t ReturnFactor(double yards, int returns, double era) {
  const std::optional<double> lower = returns > 2 ? std::optional<double>(0.8) : std::nullopt;
  return Scattered(BandFactor(Average(yards, returns), era, 1.4, lower), 20);
}

// The usage draw of a runner or passer with `perGame` carries or attempts a
// game; a workhorse (at least `heavyLoad` a game, give or take) is held
// nearer his real share.
double DrawUsage(double perGame, double heavyLoad) {
  double value = 0;
  if (perGame >= heavyLoad + 3 * RandomReal()) {
    const int up = RollNumber(10);
    const int down = RollNumber(30);
    value = kUnchanged + up - down;
    if (OneChanceIn(10)) {
      const int more = RollNumber(5);
      const int less = RollNumber(10);
      value += more - less;
    }
  } else {
    const int up = RollNumber(20);
    const int more = RollNumber(10);
    const int less = RollNumber(10);
    value = kUnchanged + up + more - less;
    if (OneChanceIn(10)) value += Noise(10);
  }
  struct LightLoad {
    double base;
    double spread;
  };
  for (const LightLoad light : {LightLoad{5, 7}, LightLoad{10, 7}, LightLoad{3, 5}}) {
    const double u = RandomReal();
    const bool chance = OneChanceIn(3);
    if (chance && perGame < light.base + light.spread * u) value += RollNumber(50);
  }
  return value;
}

struct AlternateSeason {
  int games = 0;
  int fumbles = 0;
};

// The games and fumbles an alternate season would give him.
AlternateSeason DrawAlternateSeason(const PlayerStatLine& real, int seasonGames) {
  int games = real.games;
  if (OneChanceIn(2)) games += Noise(3);
  if (OneChanceIn(5) && real.games > 5) games = seasonGames;
  if (OneChanceIn(7)) games = static_cast<int>(RandomReal() * games);
  const bool chance = OneChanceIn(10);
  const int bar = RollNumber(3) + 3;
  if (chance && games >= bar) games = seasonGames;
  games = std::max(std::min(games, seasonGames), kLeastAlternateGames);

  const auto swing = [] {
    const double up = RandomReal();
    const double down = RandomReal();
    return 1 + 0.3 * up - 0.3 * down;
  };
  double fumbles = AlternateRealityDataRound(real.fumbles * swing());
  for (int again = 0; again < 2; ++again) {
    if (OneChanceIn(5)) fumbles = AlternateRealityDataRound(fumbles * swing());
  }
  return {games, static_cast<int>(std::clamp(fumbles, 0.0, kMostFumbles))};
}

}  // namespace

void BuildAlternateRealityData(PlaySide& side, int slot, const EraTables& era) {
  const PlayerBlock& b = side.players[slot];
  const PlayerStatLine& real = b.realSeason;
  const PlayerRatingsRecord& ratings = b.ratings;
  AlternateRealityRecord& rec = side.load.alternateReality[slot];

  rec.Games = real.games;
  for (std::uint8_t* factor :
       {&rec.RushAverageFactor, &rec.ReceivingAverageFactor, &rec.CompletionFactor, &rec.InterceptionFactor,
        &rec.TouchdownPassFactor, &rec.PassAverageFactor, &rec.KickReturnFactor, &rec.PuntReturnFactor,
        &rec.ExtraFactor1, &rec.ExtraFactor2, &rec.FieldGoalFactor})
    *factor = static_cast<std::uint8_t>(kUnchanged);
  std::array<std::int16_t*, 6> usages = {&rec.RushUsage,   &rec.ReceivingUsage, &rec.PassUsage,
                                         &rec.ExtraUsage1, &rec.ExtraUsage2,    &rec.ExtraUsage3};
  for (std::int16_t* usage : usages) *usage = static_cast<std::int16_t>(kUnchanged);
  rec.RushLong = real.longestRun;
  rec.ReceivingLong = real.longestReception;
  rec.PassLong = real.longestPass;
  rec.InterceptionLong = real.longestInterceptionReturn;
  rec.RunDefense = ratings.runDefenseRating;
  rec.PassDefense = ratings.passDefenseRating;
  rec.PassRush = ratings.passRushRating;
  rec.RunBlock = ratings.runBlockRating;
  rec.PassBlock = ratings.passBlockRating;
  rec.Receiving = ratings.receivingRating;

  const PositionGroups groups = GroupsOf(b);
  const bool runningBack = groups.offense == "RB";
  const bool wideReceiver = groups.offense == "WR";

  const int season = EraSeason(real);
  const double eraPerCarry = era.EraYardsPerRush(kEraLeague, season);
  const double eraPerCompletion = era.EraYardsPerCompletion(kEraLeague, season);
  const double eraCompletionPct = era.EraCompletionPct(kEraLeague, season);
  const double eraInterceptionPct = era.EraInterceptionPct(kEraLeague, season);

  {
    const double x = Average(real.rushingYards, real.rushingAttempts);
    std::optional<double> lower;
    if (runningBack) lower = ratings.runBlockRating < 3 && ratings.passBlockRating < 3 ? 0.85 : 0.7;
    rec.RushAverageFactor = Scattered(BandFactor(x, eraPerCarry, 1.15, lower), 20);
  }

  // Each test overrides the one before.
  {
    const double x = Average(real.receivingYards, real.receptions);
    const double e = eraPerCompletion;
    double factor = kUnchanged;
    if (x > 1.4 * e) factor = AlternateRealityDataRound(140 * e / x);
    if (!wideReceiver && x > 1.2 * e) factor = AlternateRealityDataRound(120 * e / x);
    if (runningBack && x > e) factor = AlternateRealityDataRound(100 * e / x);
    if (wideReceiver && x < e) factor = AlternateRealityDataRound(100 * e / x);
    rec.ReceivingAverageFactor = Scattered(factor, 20);
  }

  rec.PassAverageFactor =
      Scattered(BandFactor(Average(real.passingYards, real.completions), eraPerCompletion, 1.3, 0.8), 20);

  {
    double factor = BandFactor(Rate(real.completions, real.passAttempts), eraCompletionPct, 1.15, 0.9);
    factor += Noise(10);
    if (OneChanceIn(10)) factor += Noise(5);
    if (OneChanceIn(10)) factor += Noise(5);
    rec.CompletionFactor = AlternateRealityDataToByte(std::clamp(factor, 0.0, kHighestFactor));
  }

  // The era table keeps no touchdown rate: touchdown passes
  // are measured against its interception rate.
  const auto passRateFactor = [&](double count, double lower) {
    double factor = BandFactor(Rate(count, real.passAttempts), eraInterceptionPct, 2, lower);
    factor += Noise(50);
    if (OneChanceIn(10)) factor += Noise(35);
    return AlternateRealityDataToByte(std::clamp(factor, 0.0, kHighestFactor));
  };
  rec.InterceptionFactor = passRateFactor(real.interceptionsThrown, 0.5);
  rec.TouchdownPassFactor = passRateFactor(real.passingTouchdowns, 0.7);

  if (ratings.receivingRating != 0) rec.Receiving = DrawReceiving(ratings.receivingRating, wideReceiver);

  if (!groups.defense.empty()) DrawDefenseRatings(rec, ratings, groups.defense);

  if (groups.offense == "OL") DrawBlocking(rec, ratings);

  rec.ExtraFactor2 = AlternateRealityDataToByte(Jittered(rec.ExtraFactor2, 7));
  rec.FieldGoalFactor = AlternateRealityDataToByte(Jittered(rec.FieldGoalFactor, 7));

  rec.KickReturnFactor = ReturnFactor(real.kickReturnYards, real.kickReturns, era.EraKickReturnAvg(kEraLeague, season));
  rec.PuntReturnFactor = ReturnFactor(real.puntReturnYards, real.puntReturns, era.EraPuntReturnAvg(kEraLeague, season));

  // Without a catch rating to compare with, his real share of the
  // targets stands.
  if (real.receptions > 0) {
    double usage = kUnchanged;
    if (ratings.receivingRating != 0)
      usage = AlternateRealityDataRound(100.0 * rec.Receiving / ratings.receivingRating) + Noise(10);
    rec.ReceivingUsage = ToWord(std::clamp(usage, kLowestUsage, kHighestUsage));
  }

  // No back is handed more than about 22 carries a game, nor a
  // blocker twice his real share.
  if (runningBack && real.rushingAttempts > 4) {
    const double perGame = real.rushingAttempts / (real.games + kCountPad);
    double usage = DrawUsage(perGame, 17);
    if (usage / 100 * perGame > RollNumber(3) + 20) usage = AlternateRealityDataRound(22 / perGame * 100);
    if ((ratings.runBlockRating > 2 || ratings.passBlockRating > 2) && usage > 200) usage = 200;
    rec.RushUsage = ToWord(std::clamp(usage, kLowestUsage, kHighestUsage));
  }

  // Nor a passer more than about 40 attempts a game.
  if (groups.offense == "QB" && real.passAttempts > 4) {
    const double perGame = real.passAttempts / (real.games + kCountPad);
    double usage = DrawUsage(perGame, 25);
    if (usage / 100 * perGame > RollNumber(4) + 38) usage = AlternateRealityDataRound(40 / perGame * 100);
    rec.PassUsage = ToWord(std::clamp(usage, kLowestUsage, kHighestUsage));
  }

  // The alternate season's own games and fumbles are drawn and dropped; see
  // the header.
  static_cast<void>(DrawAlternateSeason(real, side.load.SeasonGames));

  rec.Fumbles = real.fumbles;

  // Whatever the games, a usage stays within its 16 bits.
  const double ratio = rec.Games / (real.games + kGamesPad);
  for (std::int16_t* usage : usages) *usage = ToWord(AlternateRealityDataRound(*usage * ratio));
  rec.Fumbles = AlternateRealityDataToByte(std::floor(rec.Fumbles * ratio + 0.5));
}

}  // namespace fb
