#include "team/PlayerSalary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/PlaySide.h"

namespace fb {
namespace {

// Seasons outside the era table's reliable range, and figures the table
// lacks, are read as this season.
constexpr int kFallbackSeason = 2006;
constexpr int kFirstPaidSeason = 1919;
constexpr int kLastPaidSeason = 2100;
// Season totals are scaled to a season of this many games.
constexpr double kReferenceGames = 16;
// Blocking ratings above this on a lineman come from damaged records.
constexpr int kHighestBlockingRating = 13;

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The era table keeps these figures above zero from 1919 on; a table edited
// by hand may not, and a zero would turn the salary into infinity or NaN.
// Such a figure is read from the fallback season instead, and a division by
// a figure that is still zero contributes nothing.
double EraFigure(double atSeason, double atFallback) { return atSeason > 0 ? atSeason : atFallback; }
double Divide(double numerator, double denominator) { return denominator != 0 ? numerator / denominator : 0.0; }

struct SeasonNorms {
  double yardsPerRush;
  double completionPct;
  double yardsPerCompletion;
  double interceptionPct;
  double sackPct;
  double games;
};

SeasonNorms ReadNorms(const EraTables& era, int league, int year) {
  return {
      EraFigure(era.EraYardsPerRush(league, year), era.EraYardsPerRush(1, kFallbackSeason)),
      EraFigure(era.EraCompletionPct(league, year), era.EraCompletionPct(1, kFallbackSeason)),
      EraFigure(era.EraYardsPerCompletion(league, year), era.EraYardsPerCompletion(1, kFallbackSeason)),
      EraFigure(era.EraInterceptionPct(league, year), era.EraInterceptionPct(1, kFallbackSeason)),
      EraFigure(era.EraSackPct(league, year), era.EraSackPct(1, kFallbackSeason)),
      EraFigure(era.EraGames(league, year), era.EraGames(1, kFallbackSeason)),
  };
}

double PassingValue(const PlayerStatLine& line, int year, double perGameScale, double completionValue) {
  const double r = SalaryPasserRating(ComputePasserRating(line), year);
  const double seasonAttempts = line.passAttempts * perGameScale;
  double band;
  if (seasonAttempts > 500) {
    band = 65;
  } else if (seasonAttempts > 450) {
    band = 60;
  } else if (seasonAttempts > 400) {
    band = 55;
  } else if (seasonAttempts > 350) {
    band = 45;
  } else if (seasonAttempts > 300) {
    band = 40;
  } else if (seasonAttempts > 250) {
    band = 35;
  } else if (seasonAttempts > 200) {
    band = 30;
  } else {
    band = line.passAttempts / 7.0;
  }
  return completionValue * r * band;
}

double LinemanValue(PlayerBlock& block) {
  auto clearHigh = [](std::uint8_t& rating) {
    if (rating > kHighestBlockingRating) rating = 0;
  };
  clearHigh(block.ratings.runBlockRating);
  clearHigh(block.ratings.passBlockRating);
  for (auto& rating : block.player.baseBlockingRatings) clearHigh(rating);
  const double z = (block.ratings.runBlockRating + block.ratings.passBlockRating) / 2.0;
  double s = 750 * (z - 3);
  if (z >= 7) s += 100 * (z - 6.5);
  if (z >= 9) s += 150 * (z - 8);
  return s;
}

double BallCarrierValue(const PlayerBlock& block, std::string_view o, const SeasonNorms& norms, int year, double p,
                        double completionValue) {
  const PlayerStatLine& line = block.realSeason;
  const double catchValue = Divide(1080, norms.completionPct * norms.yardsPerCompletion);
  const double rushScale = Divide(5, norms.yardsPerRush);
  // Yards, rushing weighed more for a running back.
  double s;
  if (o.starts_with("RB")) {
    s = line.rushingYards * (1 + rushScale) * 1.1 + line.receivingYards * catchValue * 1.4;
  } else {
    s = line.rushingYards * rushScale * 1.4 + line.receivingYards * catchValue * 2.2;
  }
  // A workhorse who gains well.
  const double yardsPerCarry = line.rushingYards / (line.rushingAttempts + 0.1) * rushScale;
  const double carriesPerGame = line.rushingAttempts / (line.games + 0.1);
  if (carriesPerGame >= 5) s += (carriesPerGame - 5) * 7 * (10 * yardsPerCarry - 30);
  // Touchdowns and receptions over a 16-game season.
  if (line.rushingTouchdowns * p > 10) s += 35 * (line.rushingTouchdowns * p - 10);
  if (line.receivingTouchdowns * p > 10) s += 45 * (line.receivingTouchdowns * p - 10);
  if (line.receptions * p > 60) s += 12 * (line.receptions * p - 60);
  // The deep threat.
  const double yardsPerCatch = line.receivingYards / (line.receptions + 0.1);
  if (yardsPerCatch >= 14) s += Divide(5 * (yardsPerCatch - 14) * line.receptions, p);
  // The halfback pass.
  if (line.completions >= 1) s += PassingValue(line, year, p, completionValue);
  return s * p + block.ratings.runBlockRating * 125 - 125;
}

double DefenderValue(const PlayerBlock& block, const SeasonNorms& norms, double p) {
  const PlayerStatLine& line = block.realSeason;
  const double t = block.ratings.totalDefenseRating;
  double s = t * 500 - 1500;
  if (t > 5) s += t * 365 - 1825;
  if (t > 6) s += 100 * (t - 6.5);
  if (t > 8) s += t * 150 - 1200;
  s += line.sacks * 15 * Divide(6.5, norms.sackPct) * p;
  s += line.interceptions * 25 * Divide(3, norms.interceptionPct) * p;
  s += line.longestInterceptionReturn / 2.0;
  return s;
}

// Adds the kicking and returning worth to `s`; the whole salary so far is
// scaled to the season once more on the way, as it always has been.
double AddSpecialTeamsValue(double s, const PlayerStatLine& line, double p) {
  s += line.puntReturnYards / 3.0;
  s += line.kickReturnYards / 3.0 * p;
  const double fieldGoalRate = line.fieldGoalsMade / (line.fieldGoalsAttempted + 1.0);
  if (line.fieldGoalsMade > 10) s += (line.fieldGoalsMade - 10) * fieldGoalRate * fieldGoalRate * 75;
  if (line.extraPointsMade > 20) {
    // Made extra points with no attempts recorded come from a damaged line;
    // they count as all made rather than as an infinite ratio.
    const int attempts = line.extraPointsAttempted > 0 ? line.extraPointsAttempted : line.extraPointsMade;
    s += static_cast<double>(line.extraPointsMade) / attempts * 200;
  }
  s *= p;
  if (line.longestFieldGoal > 49) s += line.longestFieldGoal * 20 - 980;
  // Net punting.
  const double net =
      (line.puntingYards - line.puntReturnYardsAllowed - 20.0 * line.puntTouchbacks) / (line.punts + 0.1);
  s += 5 * net;
  if (line.punts * p > 32 && net > 40) s += std::pow(net - 40, 1.3) * 35;
  s += line.punts;
  return s;
}

double PenaltyFactor(std::string_view mark, std::string_view o, std::string_view d) {
  if (mark.empty() || (o.empty() && d.empty())) return 1;
  const double sign = mark == "-" ? -1 : 1;
  double step;
  if (o.empty()) {
    step = 0.05;
  } else if (IsOneOf(o, {"G", "C-G"})) {
    step = 0.07;
  } else if (IsOneOf(o, {"T", "G-T", "C-G-T", "C-T", "OL"})) {
    step = 0.09;
  } else if (o == "WR") {
    step = 0.05;
  } else {
    step = 0.03;
  }
  return 1 + step * sign;
}

}  // namespace

double SalaryPasserRating(double passerRating, int seasonYear) {
  double r = passerRating;
  if (seasonYear <= 2008) r += (2008 - seasonYear) * 0.1;
  const double f = std::clamp(r / 83, 0.8, 1.1);
  return r * f;
}

void ComputePlayerSalary(PlayerBlock& block, const EraTables& era) {
  const PlayerStatLine& line = block.realSeason;
  std::string_view o = TrimBlanks(block.player.offensePosition);
  const std::string_view d = TrimBlanks(block.player.defensePosition);
  const std::string_view k = TrimBlanks(block.player.specialTeamsPosition);

  int year = line.seasonYearByte + kSeasonYearByteBase;
  if (year < kFirstPaidSeason || year > kLastPaidSeason) year = kFallbackSeason;
  const int league = block.player.leagueOfOrigin == 2 ? 2 : 1;
  const SeasonNorms norms = ReadNorms(era, league, year);

  // A dual-position player is paid for what he did more of.
  if (o == "QB-RB") o = line.rushingAttempts < line.passAttempts ? "QB" : "RB";
  if (o == "QB-WR") o = line.receptions < line.passAttempts ? "QB" : "WR";

  double s = 0;
  const double p = Divide(kReferenceGames, norms.games);

  if (!o.empty()) {
    const double completionValue = Divide(900, norms.completionPct * norms.yardsPerCompletion);
    if (o == "QB") {
      s = PassingValue(line, year, p, completionValue);
      if (line.passingTouchdowns > 25) s += line.passingTouchdowns * 50 - 1250;
      s += line.passAttempts / 3.0 * p;
    } else if (IsOneOf(o, {"RB-WR", "RB", "WR", "TE", "TE-WR", "HB"})) {
      s = BallCarrierValue(block, o, norms, year, p, completionValue);
    } else {
      s = LinemanValue(block);
    }
  }
  if (!d.empty()) s += DefenderValue(block, norms, p);
  if (!k.empty()) s = AddSpecialTeamsValue(s, line, p);
  s -= line.fumbles * 20 * p;
  s += line.fumblesRecovered * 25 * p;
  s *= PenaltyFactor(TrimBlanks(block.player.penaltyTendency), o, d);
  const int durability = block.depth.durabilityRating;
  s = s * (durability + 10) / 17;
  switch (durability) {
    case 1:
      s *= 0.5;
      break;
    case 2:
      s *= 0.65;
      break;
    case 3:
      s *= 0.8;
      break;
    case 4:
      s *= 0.9;
      break;
    default:
      break;
  }
  s = std::max(s, static_cast<double>(kMinimumSalary));
  switch (block.profile.coverageRating) {
    case 1:
      s += 50;
      break;
    case 2:
      s += 125;
      break;
    case 3:
      s += 300;
      break;
    default:
      break;
  }
  // Statistics nobody has checked yet can push the figure past what
  // the record holds.
  block.player.salary = static_cast<std::int32_t>(std::min(std::floor(s), 2147483647.0));
  block.depth.salaryMarker = 1;
}

void ComputePlayerSalary(PlaySide& side, int slot, const EraTables& era) {
  if (slot < 1 || slot > kMaxPlayerSlot) return;
  ComputePlayerSalary(side.players[slot], era);
}

}  // namespace fb
