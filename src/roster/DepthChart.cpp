/*
 * Builds a side's depth charts by scoring men against each other, chart by chart. ComputerDepth
 * wipes the old depth numbers, passes each of the team's men to DepthBuilder::Enter, which adds a
 * scored entry to each chart his positions fit, and calls Rank once all are in. Rank sorts each
 * list and writes the leaders' numbers back into the player records. Scores are compared only
 * within one chart, so their scales differ freely from chart to chart.
 */
#include "roster/DepthChart.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/TextTrim.h"
#include "roster/LineupFillShared.h"

namespace fb {

using lineup_fill::IsOneOf;

namespace {

// The era table has no sensible row outside these seasons; the quarterback
// check then measures against a modern season.
constexpr int kEraCheckFirstYear = 1920;
constexpr int kEraCheckLastYear = 2050;
constexpr int kEraCheckFallbackYear = 2009;
constexpr int kIronManDurability = 10;

struct Entry {
  int slot = 0;
  double score = 0;
};

// A back or end who barely played is ranked below the regulars.
double GamesFactor(int games) {
  if (games <= 2) return 0.4;
  if (games <= 4) return 0.8;
  if (games <= 12) return 0.95;
  return 1.0;
}

class DepthBuilder {
 public:
  DepthBuilder(const PlaySide& side, const EraTables& era) : side_(side), era_(era) {}

  // The offensive and defensive positions are matched separately, and one man may enter several
  // charts: a "QB-RB" is scored for quarterback, running back and blocking back. A position
  // matching no list enters none.
  void Enter(int p) {
    const auto& block = side_.players[p];
    const auto o = TrimBlanks(block.player.offensePosition);
    const auto d = TrimBlanks(block.player.defensePosition);
    const auto& real = block.realSeason;
    const auto& ratings = block.ratings;
    const int year = real.seasonYearByte + kSeasonYearByteBase;
    const double games = real.games;
    // The added game keeps a man with no games from dividing by zero; 150 rushes in 14 games give
    // 10.
    const double rushRate = real.rushingAttempts / (games + 1);
    const int blocking = ratings.runBlockRating + ratings.passBlockRating;
    // Tenfold, so that a one-point deduction below only separates men of equal rating: 7 gives 70
    // or 69, still above the 60 of a 6.
    const int total = ratings.totalDefenseRating * 10;

    if (IsOneOf(o, {"QB", "QB-RB", "QB-WR"})) Add(DepthChart::QB, p, QuarterbackScore(block, o, year));
    if (IsOneOf(o, {"RB", "HB", "RB-WR", "QB-RB"})) {
      double score = rushRate + ratings.receivingRating / 2.0;
      // An early pro passer listed as a runner was a tailback, not a back.
      if (o == "QB-RB" && side_.team.levelCode != "C" && year < 1963 && real.passAttempts > 10 &&
          real.rushingAttempts > real.passAttempts / 2.0)
        score *= 0.1;
      Add(DepthChart::RB, p, score * GamesFactor(real.games));

      // Run blocking dominates up to 4000; beyond it each rating point adds only 3, so 5 gives
      // 4015 and 6 gives 4018, and rushing and receiving can decide. The cut to a fifth comes
      // before that cap: a 5 so reduced stands at 1000.
      double b = ratings.runBlockRating * 1000.0;
      if (year <= 1989 && rushRate < 1) b = RoundHalfToEven(b * 0.2);
      if (b > 4000) b = ratings.runBlockRating * 3 + 4000;
      double blockingBack = b + rushRate + ratings.receivingRating / 2.0;
      if (o == "HB" && real.rushingAttempts <= 1) blockingBack /= 2;
      Add(DepthChart::BlockingBack, p, blockingBack * GamesFactor(real.games));
    }
    if (IsOneOf(o, {"WR", "TE-WR", "RB-WR", "QB-WR"})) {
      double score = ratings.receivingRating * 10.0;
      // The cut precedes the rushing bonus, which a "QB-WR" therefore keeps whole.
      if (real.receptions < 10) score *= 0.25;
      if (o == "QB-WR") score += real.rushingAttempts / 3.0;
      Add(DepthChart::WR, p, score);
    }
    if (IsOneOf(o, {"TE", "TE-WR", "HB"}))
      Add(DepthChart::TE, p, ratings.receivingRating * 20 + ratings.runBlockRating * 4);
    // Blocking is not scaled up, so here the point for an exact position counts as a full rating
    // point: a "G-T" with 10 only ties a "T" with 9.
    if (IsOneOf(o, {"T", "OL", "G-T", "C-T"})) Add(DepthChart::Tackle, p, blocking - (o == "T" ? 0 : 1));
    if (IsOneOf(o, {"G", "OL", "G-T", "C-G"})) Add(DepthChart::Guard, p, blocking - (o == "G" ? 0 : 1));
    if (IsOneOf(o, {"C", "OL", "C-G", "C-T"})) Add(DepthChart::Center, p, blocking - (o == "C" ? 0 : 1));
    if (IsOneOf(d, {"DE", "DL", "DE-LB"})) Add(DepthChart::DE, p, total - (d == "DL" ? 1 : 0));
    if (IsOneOf(d, {"DT", "DL"})) Add(DepthChart::DT, p, total - (d == "DL" ? 1 : 0));
    if (IsOneOf(d, {"DE-LB", "OLB", "LB", "LB-S"})) Add(DepthChart::OLB, p, total - (d == "LB" ? 1 : 0));
    if (IsOneOf(d, {"ILB", "LB"})) Add(DepthChart::ILB, p, total - (d == "LB" ? 1 : 0));
    if (IsOneOf(d, {"DB", "CB"})) Add(DepthChart::CB, p, total - (d == "DB" ? 1 : 0));
    if (IsOneOf(d, {"DB", "S", "LB-S"})) Add(DepthChart::Safety, p, total - (d == "S" ? 1 : 0));
  }

  void Rank(PlaySide& side) {
    for (int c = 1; c <= kDepthChartCount; ++c) {
      auto& list = lists_[c];
      // Swapping can reorder equal scores: A 5, B 5, C 9 becomes C, B, A. A stable sort would rank
      // such ties differently.
      for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
          if (list[j].score > list[i].score) std::swap(list[i], list[j]);
      // Rank 0 gets 10 and rank 9 gets 1; later men keep the 0 set by ClearDepthCharts.
      for (std::size_t rank = 0; rank < list.size() && rank < kDepthRanksListed; ++rank)
        DepthNumber(side.players[list[rank].slot], static_cast<DepthChart>(c)) =
            static_cast<std::uint8_t>(kFirstRankDepth - rank);
    }
  }

 private:
  void Add(DepthChart chart, int p, double score) { lists_[static_cast<int>(chart)].push_back({p, score}); }

  double QuarterbackScore(const PlayerBlock& block, std::string_view o, int year) const {
    const auto& real = block.realSeason;
    double score = real.passAttempts;
    // Before the forward pass took hold, a passing back was judged by his
    // running.
    if (o == "QB-RB" && year < 1936) {
      // With 100 rushes, 40 passes and 5 catches, 300 is halved twice to 75. With 10 rushes and 50
      // passes, the ratio of about 4.5 lifts 30 to 290.
      score = real.rushingAttempts * 3.0;
      if (real.passAttempts > 10 && real.passAttempts / (real.rushingAttempts + 1.0) > 3) score = 200 + 3 * score;
      if (real.passAttempts < real.rushingAttempts) score /= 2;
      if (real.receptions > 4) score /= 2;
    }
    // A passer who could not be hurt yet missed games was not the starter.
    if (block.depth.durabilityRating == kIronManDurability) {
      const int eraYear = year < kEraCheckFirstYear || year > kEraCheckLastYear ? kEraCheckFallbackYear : year;
      const int league = block.player.leagueOfOrigin == 0 ? 1 : block.player.leagueOfOrigin;
      if (real.games < era_.EraGames(league, eraYear)) score /= 2;
    }
    return score;
  }

  const PlaySide& side_;
  const EraTables& era_;
  // Entries hold roster slots, so Rank must be given the same side that Enter read.
  OneBased<std::vector<Entry>, kDepthChartCount> lists_;
};

}  // namespace

void ClearDepthCharts(PlaySide& side) {
  for (int p = 1; p <= kMaxPlayerSlot; ++p) side.players[p].depth.depthValues = {};
}

void ComputerDepth(PlaySide& side, const EraTables& era) {
  ClearDepthCharts(side);
  // An empty slot belongs to no team even when the side has none.
  DepthBuilder builder(side, era);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const int team = side.players[p].player.teamNumber;
    if (team == side.teamNumber && team != kNoTeam) builder.Enter(p);
  }
  builder.Rank(side);
}

}  // namespace fb
