#include "engine/formulas/FumbleChance.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr double kKneelDenominator = 30000;
constexpr int kFumbleRoll = 3000;
constexpr double kLowestChance = 0.001;
constexpr double kHighestChance = 0.15;
// The check's closing coins, taken whatever the play; a check that weighs
// the play takes at most seven more.
constexpr std::size_t kClosingFumbleCoins = 3;
constexpr std::size_t kMostFumbleCheckDraws = kClosingFumbleCoins + 7;
// Defences remembered for taking the ball away, by season and city.
constexpr std::array<std::string_view, 3> kBallHawkDefences{"1963Chicago", "1985Chicago", "1962GreenBay"};

// The season's digits and the city run together, as the list names them;
// matched in place rather than built as a text on every carry. Out of line
// and apart: the digits, the trim and the three compares came to some 1 K
// bytes of code in the middle of the check's weights, which a check reaches
// only for one of a few seasons.
[[gnu::cold, gnu::noinline]] bool NamesBallHawkDefence(int seasonYear, std::string_view city) {
  char digits[16];
  const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), seasonYear);
  if (error != std::errc{}) return false;
  const std::string_view year(digits, static_cast<std::size_t>(end - digits));
  const std::string_view trimmed = TrimBlanks(city);
  return std::any_of(kBallHawkDefences.begin(), kBallHawkDefences.end(), [&](std::string_view named) {
    return named.size() == year.size() + trimmed.size() && named.starts_with(year) && named.ends_with(trimmed);
  });
}

bool IsBallHawkDefence(int seasonYear, std::string_view city) {
  // Only a season whose digits begin one of the names can match, which
  // turns nearly every defence away before its digits are written.
  return MayNameBallHawkDefence(seasonYear) && NamesBallHawkDefence(seasonYear, city);
}

// The calls the check names, read once a check rather than compared as words
// at each of the two dozen rules that name one.
enum class Called : std::uint8_t {
  Other,
  Sweep,
  Pitch,
  Reverse,
  EndAround,
  DoubleReverse,
  Bootleg,
  Quick,
  DelayDraw,
  Dive,
  Trap,
  Screen,
  Kneel,
  Sneak,
  Spike,
  Scramble,
  FumblePunt,
  FumblePuntRun,
  TakeSafety,
  Medium,
  WrongWay,
  BadSnap,
};

// The calls by their words' numbers, built while compiling.
struct NamedCall {
  CallWordLiteral word;
  Called called;
};

constexpr std::array<Called, 256> kCalledByWord = [] {
  std::array<Called, 256> called{};
  const NamedCall named[] = {
      {"DIVE", Called::Dive},
      {"TRAP", Called::Trap},
      {"SWEEP", Called::Sweep},
      {"PITCH", Called::Pitch},
      {"QUICK", Called::Quick},
      {"SPIKE", Called::Spike},
      {"SCREEN", Called::Screen},
      {"MEDIUM", Called::Medium},
      {"REVERSE", Called::Reverse},
      {"BOOTLEG", Called::Bootleg},
      {"QBKNEEL", Called::Kneel},
      {"QBSNEAK", Called::Sneak},
      {"BADSNAP", Called::BadSnap},
      {"SCRAMBLE", Called::Scramble},
      {"WRONGWAY", Called::WrongWay},
      {"ENDAROUND", Called::EndAround},
      {"DOUBLEREV", Called::DoubleReverse},
      {"DELAYDRAW", Called::DelayDraw},
      {"FUMBLEPUNT", Called::FumblePunt},
      {"TAKESAFETY", Called::TakeSafety},
      {"FUMBLEPUNT-RUN", Called::FumblePuntRun},
  };
  for (const NamedCall& n : named) called[n.word.Code()] = n.called;
  return called;
}();

Called CalledOf(FumbleWord c) { return kCalledByWord[c.Code()]; }

struct Kind {
  bool run, pass, sack, catchMade, kick;
};

Kind KindOf(const FumbleInputs& in) {
  Kind k{};
  k.run = in.PlayKind == kFumbleRunPlay;
  k.pass = in.PlayKind == kFumblePassPlay;
  k.sack = k.pass && in.PassResult == "K"sv;
  k.catchMade = k.pass && !k.sack;
  k.kick = in.PlayKind == kFumblePuntPlay || in.PlayKind == kFumbleKickoffPlay;
  return k;
}

double CollegeStrengthFactor(int d) {
  if (d >= 5) return 0.5;
  if (d >= 3) return 0.7;
  if (d >= 1) return 0.9;
  if (d == 0) return 1;
  if (d >= -2) return 1.1;
  if (d >= -4) return 1.3;
  return 1.5;
}

// A quarterback who seldom runs holds the ball loosely when he does.
double QuarterbackHandlingFactor(double h) {
  if (h >= 0.9) return 2.1;
  if (h > 0.75) return 1.7;
  if (h > 0.55) return 1.2;
  if (h >= 0.45) return 1;
  if (h >= 0.35) return 0.9;
  if (h >= 0.1) return 0.8;
  return 0.6;
}

double ReturnUsage(const FumbleInputs& in, double f) {
  // Without a share of the season to measure against there is no overuse.
  const double allowance = (in.RealReturns + 1) * in.UsageProration;
  if (allowance <= 0) return f;
  const double ratio = (in.GameReturns + in.ReplayReturns) / allowance;
  const auto threshold = [&](int t) { return (3.0 * t + 100) / 100; };
  // The trigger most exceeded weighs most, as with the run and catch levels.
  if (ratio > threshold(in.UsageTriggers[2])) return (f + 4) * 1.6;
  if (ratio > threshold(in.UsageTriggers[1])) return (f + 3) * 1.4;
  if (ratio > threshold(in.UsageTriggers[0])) return (f + 2) * 1.2;
  return f;
}

double DefenceTakeawayFactor(const FumbleInputs& in) {
  const double forced = in.DefenderForcedFumbles;
  const double recovered = in.DefenderFumblesRecovered;
  if (forced >= 7 && forced <= 35) return std::clamp(forced / 11, 0.5, 1.5);
  if (recovered >= 5) return std::clamp(recovered / 11, 0.8, 1.2);
  return 1;
}

double KeyedCarrier(double f, double k) {
  if (k <= -4) return f * 3.5 + 3;
  if (k <= -3) return f * 3 + 2;
  if (k <= -2) return f * 2.5 + 1;
  if (k == -1) return f * 2;
  return f * 1.5;
}

double RunCallWeight(const FumbleInputs& in, Called call, double f) {
  const bool keyed = in.DoubledReceiver != 0 && in.DoubledReceiver == in.BallCarrier;
  if (keyed)
    f = KeyedCarrier(f * 1.1 + 1, in.KeyedRunPenalty);
  else
    f *= in.DoubledReceiver != 0 ? 0.75 : 0.97;
  const bool lost = in.PlayYards < 0;
  if (call == Called::Sweep && lost) f *= 1.05;
  if (call == Called::Pitch || call == Called::Reverse || call == Called::EndAround || call == Called::DoubleReverse ||
      call == Called::Bootleg || call == Called::Quick) {
    f = f * 1.2 + 1;
    if (lost) f *= 1.3;
  }
  if (call == Called::DelayDraw) {
    f = f * 1.3 + 1;
    if (lost) f *= 1.3;
  }
  if (in.BlitzerCount == 1) f *= 1.2;
  if (in.BlitzerCount == 2) f *= 1.4;
  if (in.BlitzerCount > 2) f = f * 1.6 + 1;
  if (call == Called::Dive) f *= 0.9;
  if ((call == Called::Dive || call == Called::Trap) && !in.LinePlay.Is("NORMAL"))
    f *= in.LinePlay.Is("INSIDE") ? 1.2 : 0.7;
  if (call == Called::Sweep || call == Called::Pitch) {
    const bool left = in.PlayDirection.Is("L");
    const bool right = in.PlayDirection.Is("R");
    if (in.LinePlay.Is("LEFT")) f *= left ? 0.5 : right ? 1.5 : 1;
    if (in.LinePlay.Is("RIGHT")) f *= left ? 1.5 : right ? 0.5 : 1;
  }
  return f;
}

double PassRouteWeight(const FumbleInputs& in, Called call, double f) {
  if (in.PassRoute.Is("SLANT"))
    f *= 1.3;
  else if (in.PassRoute.Is("CROSS") || in.PassRoute.Is("IN"))
    f *= 1.15;
  else if (in.PassRoute.Is("HITCH"))
    f *= 0.75;
  else
    f *= 0.9;
  for (int r : in.DoubledReceivers)
    if (r != 0 && r == in.BallCarrier) f *= 1.3;
  if (in.DoubledReceiver != 0) f *= 0.8;
  if (in.DoubledReceiver != 0 && in.DoubledReceiver == in.BallCarrier && call == Called::Screen) f *= 1.3;
  return f;
}

FumbleFigures FiguresOf(const FumbleInputs& in, const Kind& k, Called call) {
  FumbleFigures out;
  const bool runOrPass = k.run || k.pass;
  double F = in.Fumbles;
  if (runOrPass && in.AlternateReality) F = in.FumbleFigure;
  if (in.PassResult == "X"sv || in.PassResult == "I"sv) {
    out.Skipped = true;
    out.Weight = F;
    return out;
  }
  const double handles = in.RushAttempts + in.Receptions + in.PuntReturns + in.KickReturns + in.PassTimesSacked;

  double f = 10 * F * (7 - in.WeatherFactor) / 7;
  if (in.ChallengesPerGame != 0) f *= 1.1;
  f *= 0.7;
  if (in.Tempo != 0 || in.NoHuddle) f *= 1.1;
  if (in.LeagueLevel == 'C') f *= CollegeStrengthFactor(in.OffenseScheduleStrength - in.DefenseScheduleStrength);
  if (in.OffenseSeasonYear <= 1959) f *= 1.15;
  if ((k.run && in.CarrierIsQuarterback) || k.sack) {
    f *= QuarterbackHandlingFactor(in.RushAttempts / (in.RushAttempts + in.PassTimesSacked + 1));
    f *= k.run ? 0.5 : 1.5;
    f *= 1.1;
  }
  if (f == 0 && handles < 15) f = 1;
  if (in.PlayKind == kFumblePuntPlay && in.PlayBoxState == "PUNTRETURN-2"sv) {
    if (in.PuntCoverageQuality == -3) f *= 1.6;
    if (in.PuntCoverageQuality == -2) f *= 1.4;
    if (in.PuntCoverageQuality == -1) f *= 1.2;
  }
  if (in.HomeFieldAdvantage) {
    const bool visitor = in.OffenseSide == 1;
    f *= visitor ? 1.1 : 0.9;
    if (in.PlayoffGame || (in.LeagueGame && in.SeasonGamesReached)) f *= visitor ? 1.2 : 0.8;
  }
  if (in.Attitude.Is("AGGRESSIVE")) f = f * 1.25 + 0.5;
  if (in.Attitude.Is("CONSERVATIVE")) f *= 0.5;
  if (runOrPass && in.PlaysOut > 0) f = f * 1.2 + 1;

  double A = 10 * handles + 1;
  if (call == Called::Kneel) {
    f = 1;
    A = kKneelDenominator;
  }
  if (call == Called::Sneak) {
    f *= 0.3;
    if (f / (A + 1) > 0.02) f = 0.02;
  }
  if (k.run && in.CarrierSlot == 6) f *= 0.5;
  if (f < 1) {
    f = 1;
    A += 100;
  }

  if (k.run && in.RushUsageLevel > 0) {
    const double v = in.RushUsageLevel;
    f = (v + f) * (0.1 * v + 1);
  }
  // The catch step adds the receiving level: a receiver's rushing load says
  // nothing about how worn he is as a receiver.
  if (k.catchMade && in.ReceiveUsageLevel > 0) {
    const double w = in.ReceiveUsageLevel;
    f = (w + f) * (0.2 * w + 1);
  }
  if (k.kick && in.SpecialTeamsUsagePenalties) f = ReturnUsage(in, f);

  f *= in.RunSafe == 1 ? 0.33 : 1.15;
  f = std::min(f, 0.5 * A);
  A = std::max(A, 10.0);

  f *= DefenceTakeawayFactor(in);
  if (IsBallHawkDefence(in.DefenseSeasonYear, in.DefenseCity)) f *= 1.5;
  if (k.catchMade) f = PassRouteWeight(in, call, f);
  if (k.run) f = RunCallWeight(in, call, f);
  if (runOrPass && in.CoverageKind.Is("MAN")) f *= 1.05;
  if (runOrPass && in.CoverageKind.Is("ZONE")) f *= 0.85;
  if (in.StandInReturner) f = f * 1.5 + 1;
  if (k.kick && in.ReturnSafe) f *= 0.3;
  if (runOrPass && in.SeasonUsagePenalties) f *= 0.97;
  const bool spike = call == Called::Spike;
  if (spike) f = 0;

  double p = f / A;
  if (in.RunSafe != 1 && !in.ReturnSafe) {
    const double tenth = A / 10;
    if (tenth < 50) p = std::max(p, 0.01);
    if (tenth < 30) p = std::max(p, 0.03);
    if (tenth < 10) p = std::max(p, 0.06);
    if (tenth < 5) p = std::max(p, 0.09);
  }
  p = std::clamp(p, kLowestChance, kHighestChance);
  if (runOrPass && in.SeasonUsagePenalties) p *= 0.97;
  if (spike) p = 0;

  out.Weight = f;
  out.Denominator = A;
  out.Displayed = p;
  out.Traced = call != Called::Scramble && call != Called::FumblePunt && call != Called::FumblePuntRun;
  return out;
}

}  // namespace

FumbleFigures ComputeFumbleChance(const FumbleInputs& in) { return FiguresOf(in, KindOf(in), CalledOf(in.Call)); }

// Every draw a condition names is taken even when the rest of the condition
// already decides it, so the draws a check takes depend only on the rules it
// reaches; a rule written for one call is reached by that call alone.
FumbleResult CheckFumble(const FumbleInputs& in, FormulaDraws& draws) {
  const Kind k = KindOf(in);
  const Called call = CalledOf(in.Call);
  const FumbleFigures fig = FiguresOf(in, k, call);
  FumbleResult res;
  res.Weight = fig.Weight;
  res.Displayed = fig.Displayed;
  res.Traced = fig.Traced;
  const bool runOrPass = k.run || k.pass;

  const bool open = (runOrPass && !in.TouchdownFlag && in.PlayYards < in.BallSpot) || (!runOrPass && !in.TouchdownFlag);
  const bool checked = !fig.Skipped && open;
  const bool ladder = call == Called::Medium && in.PassRoute.Is("LADDER");
  const bool pitch = call == Called::Pitch;
  // Which draws the check takes is known before the first of them, and
  // nothing else draws while it runs: they are read where they lie in the
  // batch, copied only when it holds too few, where each of the ten roll
  // sites tested the batch and the generator's kind in code of its own.
  const std::size_t count = kClosingFumbleCoins + (checked ? 4 + (ladder ? 2 : 0) + (pitch ? 1 : 0) : 0);
  std::array<double, kMostFumbleCheckDraws> copied;
  const double* const inPlace = draws.InPlace(count);
  const double* next = inPlace;
  if (inPlace == nullptr) [[unlikely]] {
    draws.Reals(copied.data(), count);
    next = copied.data();
  }
  const auto roll = [&next](std::int16_t n) { return random_detail::RollOf(*next++, n); };

  if (checked) {
    double f = fig.Weight;
    const double A = fig.Denominator;
    if (f > 0) {
      if (in.DefenseComputer) f *= 1.1;
      if (in.OffenseComputer) f *= 0.9;
    }
    if (in.GameInProgress) {
      for (int over : {3, 2, 1})
        if (in.GameFumbles > over) f *= 0.5;
      if (in.GameFumbles >= 1) f *= 0.5;
    }
    // Each comparison takes its own coin.
    if (in.TeamGameFumbles >= in.Quarter + roll(2)) f *= 0.5;
    if (in.TeamGameFumbles >= 2 * in.Quarter + roll(2)) f *= 0.5;
    if (in.ChallengesPerGame != 0) f *= 1.07;
    res.ChancePercent = f / A * 100;
    f = std::max(f, 1.0);
    res.Weight = f;
    res.Fumble = std::nearbyint(kFumbleRoll * f / A) >= roll(kFumbleRoll);
    res.NewSeries = res.Fumble;
    if (call == Called::Kneel || call == Called::TakeSafety) res.Fumble = false;
    if (ladder) {
      const int reach = roll(7);
      const int coin = roll(5);
      if (in.PlayYards < reach + 10 && coin == 1) res.Fumble = true;
    }
    if (in.PlayYards >= in.BallSpot || (runOrPass && in.BallSpot - in.PlayYards > 99) || in.TouchdownFlag ||
        in.SafetyFlag || in.KickOutcome == "BK"sv)
      res.Fumble = false;
    if (pitch) {
      const int coin = roll(3);
      if (res.Fumble && in.PlayYards < 0 && coin == 1) res.FumbledPitch = true;
    }
    const int standInCoin = roll(10);
    if (in.StandInReturner && standInCoin == 1) res.Fumble = true;
    if (in.Quarter > 4 && in.PlayoffOvertimeRule == 2) {
      const int newSpot = in.BallSpot - in.PlayYards;
      if (newSpot < 20 || newSpot > 80) res.Fumble = false;
    }
  }

  for (int extra : {1, 2, 3}) {
    const int coin = roll(2);
    if (in.TeamGameFumbles >= in.Quarter + extra && coin == 1) res.Fumble = false;
  }
  // A read in place is the thread's own: the skip need not ask the kind.
  if (inPlace != nullptr) [[likely]]
    SkipReals(count);
  if (call == Called::WrongWay || call == Called::Kneel || call == Called::TakeSafety) res.Fumble = false;
  if (call == Called::BadSnap || call == Called::FumblePunt) res.Fumble = true;
  if (in.Quarter > 4 && in.PlayKind > 2) res.Fumble = false;
  if (in.DroppedBall) res.Fumble = false;
  return res;
}

void TakePassFumbleCheckDraws(std::string_view passResult, std::string_view call, std::string_view route, int ballSpot,
                              FormulaDraws& draws) {
  const bool skipped = passResult == "X"sv || passResult == "I"sv;
  std::size_t reals = kClosingFumbleCoins;
  if (!skipped && ballSpot > 0) {
    reals += 4;  // the two coins, the roll out of 3000 and the stand-in's coin
    if (call == "MEDIUM"sv && route == "LADDER"sv) reals += 2;
    if (call == "PITCH"sv) reals += 1;
  }
  draws.Skip(reals);
}

}  // namespace fb
