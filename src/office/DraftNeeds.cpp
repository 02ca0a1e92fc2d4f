#include "office/DraftNeeds.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

using P = NeedPosition;

// Weights are whole numbers, rounded halves to even at every assignment, so a
// decrement under one half leaves a weight as it was.
int Whole(double x) { return static_cast<int>(std::nearbyint(x)); }

bool CoinFlip() { return RollNumber(2) == 1; }

std::string_view Code(const std::string& stored) { return TrimRightBlanks(std::string_view(stored)); }

// Statistics per game count a part season as at least half of one.
double Games(const PlayerStatLine& line) { return std::max(8.0, static_cast<double>(line.games)); }

double Durability(const PlayerBlock& p) { return p.depth.durabilityRating; }

P ResolveSpecialNeed(const PlayerBlock& p) {
  const std::string_view code = Code(p.player.specialTeamsPosition);
  if (code == "K") return P::K;
  if (code == "P") return P::P;
  if (code == "KR") return P::KR;
  if (code == "PR") return P::PR;
  if (code == "RET") return p.realSeason.puntReturns > 15 ? P::PR : P::KR;
  return P::Count;
}

class NeedTable {
 public:
  explicit NeedTable(NeedWeights& w) : w_(w) {}
  double operator[](P p) const { return w_[p]; }
  void Set(P p, double value) { w_[p] = Whole(value); }

 private:
  NeedWeights& w_;
};

double KickerQuality(const PlayerStatLine& s, double goalWeight) {
  double q = static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 1) * goalWeight +
             static_cast<double>(s.extraPointsMade) / (s.extraPointsAttempted + 1) * 15;
  if (s.longestFieldGoal > 50) q += s.longestFieldGoal - 50;
  if (s.fieldGoalsAttempted < 20) q *= s.fieldGoalsAttempted / 20.0;
  return q;
}

double PuntYardsEach(const PlayerStatLine& s) { return static_cast<double>(s.puntingYards) / (s.punts + 1); }

double PunterQuality(const PlayerStatLine& s) {
  double q = PuntYardsEach(s) * 1.2;
  if (s.punts < 20) q *= s.punts / 20.0;
  return q;
}

double ReturnerQuality(double yards, double returns, double touchdowns, double yardsWeight, double cap) {
  double q = yards * yardsWeight / (returns + 1);
  if (returns < 16) q *= returns / 20.0;
  q += touchdowns * 10 + yards / 100;
  return std::min(q, cap) + RandomReal();
}

double QuarterbackBand(int attempts) {
  if (attempts <= 50) return 0.15;
  if (attempts <= 100) return 0.4;
  if (attempts <= 200) return 0.65;
  if (attempts <= 300) return 1;
  return 1.2;
}

double BlockQuality(const PlayerBlock& p) {
  return (p.ratings.runBlockRating * 1.01 + p.ratings.passBlockRating) / 2 * 10 + Durability(p) / 2;
}

double ReceiverQuality(const PlayerStatLine& s) {
  return 1.2 * s.receivingYards / Games(s) + s.receivingTouchdowns - 2.0 * s.fumbles + s.receptions / 10.0;
}

// Step 1: what the players on hand already give at each position.
void WeighRosterQuality(const PlayerBlock& p, NeedTable& w) {
  const PlayerStatLine& s = p.realSeason;
  const P offense = ResolveOffenseNeed(p);
  const P defense = ResolveDefenseNeed(p);
  const P special = ResolveSpecialNeed(p);
  const double g = Games(s);

  switch (offense) {
    case P::QB:
      // Too few throws to judge him by: he takes nothing off the need.
      if (s.passAttempts >= 6) {
        const double q = std::min(100.0, ComputePasserRating(s) * QuarterbackBand(s.passAttempts));
        w.Set(P::QB, w[P::QB] - q / 100);
      }
      break;
    case P::RB: {
      double q = s.rushingYards / g + (s.rushingYards / (s.rushingAttempts + 1.0) - 4) * 15 + s.rushingTouchdowns -
                 2.0 * s.fumbles + s.receivingYards / g / 2 + p.ratings.runBlockRating * 10.0 - 10;
      w.Set(P::RB, w[P::RB] - std::min(100.0, q) / 100 * 0.5);
      break;
    }
    case P::WR:
      w.Set(P::WR, w[P::WR] - std::min(100.0, ReceiverQuality(s)) / 100 * 0.5);
      break;
    case P::TE:
      w.Set(P::TE, w[P::TE] - std::min(100.0, ReceiverQuality(s) + p.ratings.runBlockRating * 10.0) / 100);
      break;
    case P::C:
      w.Set(P::C, w[P::C] - BlockQuality(p) / 100);
      break;
    case P::G:
    case P::T:
      w.Set(offense, w[offense] - BlockQuality(p) / 100 * 0.5);
      break;
    default:
      break;
  }

  if (defense != P::Count) {
    const double scale = defense == P::DE ? 10 : 100;
    const double q =
        p.ratings.totalDefenseRating * scale + Durability(p) / 2 + s.interceptions / 50.0 + s.sacks / 100.0;
    w.Set(defense, w[defense] - q / 100 * 0.5);
  }

  const std::string_view code = Code(p.player.specialTeamsPosition);
  if (special == P::K || code == "K-P") w.Set(P::K, w[P::K] - KickerQuality(s, 65) / 60);
  if (special == P::P || code == "K-P") w.Set(P::P, w[P::P] - PunterQuality(s) / 60);
  if (code == "K-P") {
    const bool strongPunter = PuntYardsEach(s) > 40 + 3 * RandomReal();
    if (strongPunter && s.punts > 40) w.Set(P::P, 0);
    const bool goodKicker = s.fieldGoalsAttempted > 15 && s.punts > 30 &&
                            static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 1) > 0.7;
    const bool goodPunter = PuntYardsEach(s) > 40 + 3 * RandomReal();
    if (goodKicker && goodPunter) {
      w.Set(P::P, w[P::P] * 0.3);
      w.Set(P::K, w[P::K] * 0.3);
    }
  }
  if (special == P::PR) {
    const double q = ReturnerQuality(s.puntReturnYards, s.puntReturns, s.puntReturnTouchdowns, 6, 80);
    w.Set(P::PR, w[P::PR] - q / 80);
  } else if (special == P::KR) {
    const double q = ReturnerQuality(s.kickReturnYards, s.kickReturns, s.kickReturnTouchdowns, 3, 60);
    w.Set(P::KR, w[P::KR] - q / 80);
  }
}

struct HeadCounts {
  double n = 0;
  double qb = 0, qbAttempts = 0;
  double rb = 0, rbAttempts = 0;
  double wr = 0, wrReceptions = 0;
  double te = 0, c = 0, g = 0, t = 0;
  double de = 0, dt = 0, olb = 0, ilb = 0, cb = 0, s = 0;
  double k = 0, p = 0;
  double kickReturns = 0, puntReturns = 0;
};

void Count(const PlayerBlock& player, HeadCounts& h) {
  const PlayerStatLine& s = player.realSeason;
  h.n += 1;
  h.kickReturns += s.kickReturns;
  h.puntReturns += s.puntReturns;

  const std::string_view off = Code(player.player.offensePosition);
  if (off == "C" || off == "C-G" || off == "C-T" || off == "OL" || off == "C-G-T") h.c += 1;
  if (off == "G" || off == "G-T") h.g += 1;
  if (off == "T") h.t += 1;
  if (off == "QB") {
    h.qb += 1;
    h.qbAttempts += s.passAttempts;
  }
  if (off == "RB" || off == "QB-RB") {
    h.rb += 1;
    h.rbAttempts += s.rushingAttempts;
  }
  if (off == "WR" || off == "TE-WR" || off == "RB-WR") {
    h.wr += 1;
    h.wrReceptions += s.receptions;
  }
  if (off == "TE") h.te += 1;

  const std::string_view def = Code(player.player.defensePosition);
  if (def == "DE") h.de += 1;
  if (def == "DT") h.dt += 1;
  if (def == "OLB") h.olb += 1;
  if (def == "ILB") h.ilb += 1;
  if (def == "CB") h.cb += 1;
  if (def == "S") h.s += 1;
  if (def == "DL") h.de += 0.5, h.dt += 0.5;
  if (def == "DE-LB") h.de += 0.5, h.olb += 0.5;
  if (def == "LB") h.ilb += 0.5, h.olb += 0.5;
  if (def == "DB") h.s += 0.5, h.cb += 0.5;

  const std::string_view special = Code(player.player.specialTeamsPosition);
  if (special == "K") h.k += 1;
  if (special == "P") h.p += 1;
  if (special == "K-P") {
    h.k += 0.5;
    h.p += 0.5;
    if (s.punts > 40 && PuntYardsEach(s) > 40 + 3 * RandomReal()) h.p = 10;
    if (s.fieldGoalsAttempted > 20 && static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 1) > 0.75)
      h.k = 10;
  }
}

int Roll(int m) { return RollNumber(static_cast<std::int16_t>(m)); }

// Step 2's rules, in their order. Returns false when the roster is too small
// for the pool's upgrades to matter.
bool ApplyHeadCountRules(const HeadCounts& h, NeedTable& w) {
  const double n = h.n;
  // Rule 1.
  if (n < Roll(5) + 40 && (h.qb > 1 || h.qbAttempts > 400)) w.Set(P::QB, 0);
  // Rule 2.
  if (n >= Roll(9) + 10) {
    if (h.qb == 0 || h.qbAttempts < 200) w.Set(P::QB, 199);
    if (h.rbAttempts < 300) w.Set(P::RB, Roll(20) + 119);
    if (h.rb < 2 && h.rbAttempts < 200) w.Set(P::RB, Roll(20) + 119);
    if (h.wrReceptions < 200) w.Set(P::WR, Roll(20) + 119);
    if (h.rb < 2) w.Set(P::RB, Roll(20) + 129);
    if (h.wr < 2) w.Set(P::WR, Roll(20) + 129);
  }
  // Rule 3.
  if (Roll(5) + 10 < n && h.qb < 1) w.Set(P::QB, 199);
  // Rule 4.
  if (Roll(5) + 29 < n) {
    if (h.kickReturns < 40) w.Set(P::KR, Roll(20) + 99);
    if (h.puntReturns < 30) w.Set(P::PR, Roll(20) + 99);
    if (h.qbAttempts < 300) w.Set(P::QB, Roll(20) + 119);
    if (h.qbAttempts < 300 && h.qb < 2) w.Set(P::QB, Roll(20) + 129);
    if (h.rb < 5 || h.rbAttempts < 400) w.Set(P::RB, Roll(10) + 199);
    if (h.wr < 5 || h.wrReceptions < 250) w.Set(P::WR, Roll(10) + 199);
  }
  // Rule 5.
  if (Roll(7) + 32 < n) {
    if (h.c < 2) w.Set(P::C, Roll(20) + 99);
    const std::pair<P, double> lines[] = {{P::G, h.g},     {P::T, h.t},     {P::DE, h.de}, {P::DT, h.dt},
                                          {P::OLB, h.olb}, {P::ILB, h.ilb}, {P::CB, h.cb}, {P::S, h.s}};
    for (const auto& [position, count] : lines)
      if (count < 3) w.Set(position, Roll(20) + 99);
    if (Roll(7) + 37 < n) {
      if (h.cb < 4) w.Set(P::CB, Roll(20) + 99);
      if (h.s < 4) w.Set(P::S, Roll(20) + 99);
    }
  }
  // Rule 6.
  if (n < Roll(7) + 13) {
    if (h.qbAttempts > 200) w.Set(P::QB, 0);
    if (h.rb > 1 && h.rbAttempts > 400) w.Set(P::RB, 0);
    if (h.wr > 1 && h.wrReceptions > 200) w.Set(P::WR, 0);
    if (h.kickReturns > 30) w.Set(P::KR, 0);
    if (h.puntReturns > 30) w.Set(P::PR, 0);
  }
  // Rule 7.
  if (h.qb > 2 || h.qbAttempts > 350) w.Set(P::QB, 0);
  if (h.rb > 6) w.Set(P::RB, 0);
  if (h.wr > 6) w.Set(P::WR, 0);
  if (h.te > 2) w.Set(P::TE, 0);
  if (h.c > 1) w.Set(P::C, 0);
  const std::pair<P, double> pairs[] = {{P::G, h.g},   {P::T, h.t},     {P::DE, h.de},
                                        {P::DT, h.dt}, {P::OLB, h.olb}, {P::ILB, h.ilb}};
  for (const auto& [position, count] : pairs)
    if (count > 2) w.Set(position, 0);
  if (h.cb > 3) w.Set(P::CB, 0);
  if (h.s > 3) w.Set(P::S, 0);
  if (h.kickReturns > 50) w.Set(P::KR, 0);
  if (h.puntReturns > 30) w.Set(P::PR, 0);
  // Rule 8.
  if (Roll(7) + 33 >= n) {
    w.Set(P::P, w[P::P] * 0.5);
    w.Set(P::K, w[P::K] * 0.5);
  }
  // Rule 9.
  if (Roll(5) + 30 < n) {
    if (h.rb < 6 || h.rbAttempts < 500) w.Set(P::RB, Roll(10) + 139);
    if (h.qb < 2 || h.qbAttempts < 300) w.Set(P::QB, Roll(10) + 129);
    if (h.wr < 4 || h.wrReceptions < 350) w.Set(P::WR, Roll(10) + 139);
  }
  // Rule 10.
  if (Roll(15) + 45 < n) {
    if (h.rb < 5) w.Set(P::RB, Roll(10) + 199);
    if (h.wr < 5) w.Set(P::WR, Roll(10) + 199);
  } else if (Roll(15) + 29 < n) {
    if (h.rb < 4) w.Set(P::RB, Roll(10) + 199);
    if (h.rbAttempts < 400) w.Set(P::RB, Roll(10) + 199);
    if (h.wr < 4) w.Set(P::WR, Roll(10) + 199);
    if (h.wrReceptions < 250) w.Set(P::WR, Roll(10) + 199);
  } else if (Roll(15) + 21 < n) {
    if (h.rb < 3) w.Set(P::RB, Roll(10) + 199);
    if (h.wr < 3) w.Set(P::WR, Roll(10) + 199);
  } else if (Roll(10) + 7 < n) {
    if (h.rb < 2 && h.rbAttempts < 200) w.Set(P::RB, Roll(10) + 199);
    if (h.wr < 2 && h.wrReceptions < 200) w.Set(P::WR, Roll(10) + 199);
  }
  // Rule 11.
  if (w[P::P] < 0.5) w.Set(P::P, 0);
  if (w[P::K] < 0.5) w.Set(P::K, 0);
  // Rule 12.
  return !(n < Roll(10) + 20);
}

// Step 3: one measure per position, the codes that hold it in the pool and
// on the team, how close a team player must come to the pool's best, and how
// many such players the team needs before it stops looking.
struct UpgradeRule {
  P position;
  std::vector<std::string_view> poolCodes;
  std::vector<std::string_view> teamCodes;
  bool offense;
  double (*measure)(const PlayerBlock&);
  bool closeByRatio;  // within 80 % of the best, else within 2 of it
  int enough;
};

double BlockAverage(const PlayerBlock& p) { return (p.ratings.runBlockRating + p.ratings.passBlockRating) / 2.0; }
double RushingYards(const PlayerBlock& p) { return p.realSeason.rushingYards; }
double ReceivingYards(const PlayerBlock& p) { return p.realSeason.receivingYards; }
double TotalDefense(const PlayerBlock& p) { return p.ratings.totalDefenseRating; }

bool HasCode(std::string_view code, const std::vector<std::string_view>& codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void WeighPoolUpgrades(const RosterBlocks& roster, int draftingTeam, const FreeAgentPoolTables& pool, NeedTable& w) {
  const UpgradeRule rules[] = {
      {P::C, {"C", "C-G", "C-T"}, {"C", "C-G", "C-T"}, true, BlockAverage, false, 1},
      {P::G, {"G"}, {"G"}, true, BlockAverage, false, 2},
      {P::T, {"T"}, {"T"}, true, BlockAverage, false, 2},
      {P::RB, {"RB"}, {"RB"}, true, RushingYards, true, 1},
      {P::WR, {"WR"}, {"WR", "RB-WR"}, true, ReceivingYards, true, 2},
      {P::TE, {"TE"}, {"TE"}, true, ReceivingYards, true, 1},
      {P::DT, {"DT", "DL"}, {"DT"}, false, TotalDefense, false, 2},
      {P::DE, {"DE"}, {"DE"}, false, TotalDefense, false, 2},
      {P::ILB, {"ILB"}, {"ILB"}, false, TotalDefense, false, 2},
      {P::OLB, {"OLB", "LB"}, {"OLB"}, false, TotalDefense, false, 2},
      {P::CB, {"CB"}, {"CB"}, false, TotalDefense, false, 2},
      {P::S, {"S"}, {"S"}, false, TotalDefense, false, 2},
  };
  const auto codeOf = [](const PlayerBlock& p, bool offense) {
    return Code(offense ? p.player.offensePosition : p.player.defensePosition);
  };
  for (const UpgradeRule& rule : rules) {
    double best = 0;
    for (const PlayerBlock& agent : pool.agents)
      if (agent.player.teamNumber == kInPoolTeamNumber && HasCode(codeOf(agent, rule.offense), rule.poolCodes))
        best = std::max(best, rule.measure(agent));
    int close = 0;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& p = roster[slot];
      if (p.player.teamNumber != draftingTeam || !HasCode(codeOf(p, rule.offense), rule.teamCodes)) continue;
      const double value = rule.measure(p);
      if (rule.closeByRatio ? value >= 0.8 * best : value >= best - 2) ++close;
    }
    if (close < rule.enough) w.Set(rule.position, w[rule.position] + 100);
  }
}

}  // namespace

NeedPosition ResolveOffenseNeed(const PlayerBlock& p) {
  const std::string_view code = Code(p.player.offensePosition);
  if (code == "HB") return p.realSeason.receptions < p.realSeason.rushingAttempts ? P::RB : P::TE;
  struct Dual {
    std::string_view code;
    P first;
    P second;
  };
  static constexpr Dual kDuals[] = {{"QB-WR", P::QB, P::WR}, {"QB-RB", P::QB, P::RB}, {"RB-WR", P::WR, P::RB},
                                    {"TE-WR", P::TE, P::WR}, {"C-G", P::C, P::G},     {"C-T", P::C, P::T},
                                    {"G-T", P::G, P::T}};
  for (const Dual& d : kDuals)
    if (code == d.code) return CoinFlip() ? d.second : d.first;
  if (code == "OL") {
    P resolved = P::C;
    if (RollNumber(3) == 1) resolved = P::T;
    if (CoinFlip()) resolved = P::G;
    return resolved;
  }
  static constexpr std::pair<std::string_view, P> kSingles[] = {
      {"QB", P::QB}, {"RB", P::RB}, {"WR", P::WR}, {"TE", P::TE}, {"C", P::C}, {"G", P::G}, {"T", P::T}};
  for (const auto& [single, position] : kSingles)
    if (code == single) return position;
  return P::Count;
}

NeedPosition ResolveDefenseNeed(const PlayerBlock& p) {
  const std::string_view code = Code(p.player.defensePosition);
  struct Dual {
    std::string_view code;
    P first;
    P second;
  };
  static constexpr Dual kDuals[] = {
      {"DL", P::DE, P::DT}, {"DE-LB", P::DE, P::OLB}, {"LB", P::OLB, P::ILB}, {"DB", P::CB, P::S}};
  for (const Dual& d : kDuals)
    if (code == d.code) return CoinFlip() ? d.second : d.first;
  static constexpr std::pair<std::string_view, P> kSingles[] = {{"DE", P::DE},   {"DT", P::DT}, {"ILB", P::ILB},
                                                                {"OLB", P::OLB}, {"CB", P::CB}, {"S", P::S}};
  for (const auto& [single, position] : kSingles)
    if (code == single) return position;
  return P::Count;
}

NeedWeights TeamNeed(const RosterBlocks& roster, int draftingTeam, const FreeAgentPoolTables& pool) {
  NeedWeights weights;
  NeedTable w(weights);
  for (int i = 0; i < kNeedPositionCount; ++i) {
    const auto position = static_cast<P>(i);
    w.Set(position, i < static_cast<int>(P::K) ? 2 : 1);
  }
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (roster[slot].player.teamNumber == draftingTeam) WeighRosterQuality(roster[slot], w);

  HeadCounts counts;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (roster[slot].player.teamNumber == draftingTeam) Count(roster[slot], counts);
  if (ApplyHeadCountRules(counts, w)) WeighPoolUpgrades(roster, draftingTeam, pool, w);
  return weights;
}

}  // namespace fb
