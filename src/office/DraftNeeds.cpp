/*
 * Turns a team's roster and the free agents still on offer into one whole-number weight per
 * position. The weights start at 2 or 1, lose what each player on hand is worth, are overwritten
 * by rules on head counts and season totals, and may last gain 100 where too few team players come
 * near the pool's best. These stages share one table and must run in that order. Dual position
 * codes and the rules' roster-size limits are drawn at random, so two calls on the same roster can
 * differ.
 */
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

using DraftNeedsP = NeedPosition;

// Weights are whole numbers, rounded halves to even at every assignment, so a
// decrement under one half leaves a weight as it was.
int DraftNeedsWhole(double x) { return static_cast<int>(std::nearbyint(x)); }

bool CoinFlip() { return RollNumber(2) == 1; }

// The view points into the caller's string, which must outlive it.
std::string_view DraftNeedsCode(const std::string& stored) { return TrimRightBlanks(std::string_view(stored)); }

// Statistics per game count a part season as at least half of one.
double DraftNeedsGames(const PlayerStatLine& line) { return std::max(8.0, static_cast<double>(line.games)); }

double Durability(const PlayerBlock& p) { return p.depth.durabilityRating; }

// Takes no draw, unlike the offense and defense versions. "K-P" falls through to Count, so
// WeighRosterQuality tests for that code itself and scores the player at both jobs.
DraftNeedsP ResolveSpecialNeed(const PlayerBlock& p) {
  const std::string_view code = DraftNeedsCode(p.player.specialTeamsPosition);
  if (code == "K") return DraftNeedsP::K;
  if (code == "P") return DraftNeedsP::P;
  if (code == "KR") return DraftNeedsP::KR;
  if (code == "PR") return DraftNeedsP::PR;
  if (code == "RET") return p.realSeason.puntReturns > 15 ? DraftNeedsP::PR : DraftNeedsP::KR;
  return DraftNeedsP::Count;
}

// Gives fractional arithmetic over whole weights. Each Set rounds at once, so small gains never
// add up: from 2, taking 0.6 gives 1.4 and stores 1, while taking 0.5 gives 1.5 and stores 2
// again. There is no lower bound: a weight of 0 that loses 0.6 becomes -1.
class NeedTable {
 public:
  explicit NeedTable(NeedWeights& w) : w_(w) {}
  double operator[](DraftNeedsP p) const { return w_[p]; }
  void Set(DraftNeedsP p, double value) { w_[p] = DraftNeedsWhole(value); }

 private:
  NeedWeights& w_;
};

// The added 1 avoids a division by zero, and fewer than 20 tries shrink the whole score in
// proportion. With 18 of 24 field goals, 30 of 31 extra points, a longest of 53 and goalWeight 65:
// 46.8 + 14.1 + 3 = 63.9.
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

// The cap comes before the draw, so a result can end above it. With 15 returns the rate keeps
// three quarters of its value, with 16 all of it; the touchdown and yardage bonus is not scaled.
double ReturnerQuality(double yards, double returns, double touchdowns, double yardsWeight, double cap) {
  double q = yards * yardsWeight / (returns + 1);
  if (returns < 16) q *= returns / 20.0;
  q += touchdowns * 10 + yards / 100;
  return std::min(q, cap) + RandomReal();
}

// A rating of 90 on 150 attempts counts as 58.5 and takes the weight from 2 to 1; on 90 attempts
// it counts as 36 and leaves it at 2.
double DraftNeedsQuarterbackBand(int attempts) {
  if (attempts <= 50) return 0.15;
  if (attempts <= 100) return 0.4;
  if (attempts <= 200) return 0.65;
  if (attempts <= 300) return 1;
  return 1.2;
}

// Ratings of 6 and 6 with durability 4 give 62.3. A centre then takes 0.62 off the need; a guard
// or tackle takes half of that, too little to move the weight.
double BlockQuality(const PlayerBlock& p) {
  return (p.ratings.runBlockRating * 1.01 + p.ratings.passBlockRating) / 2 * 10 + Durability(p) / 2;
}

// For 800 yards in 16 games, 6 touchdowns, 1 fumble and 50 receptions: 60 + 6 - 2 + 5 = 69.
double ReceiverQuality(const PlayerStatLine& s) {
  return 1.2 * s.receivingYards / DraftNeedsGames(s) + s.receivingTouchdowns - 2.0 * s.fumbles + s.receptions / 10.0;
}

// What the players on hand already give at each position.
void WeighRosterQuality(const PlayerBlock& p, NeedTable& w) {
  const PlayerStatLine& s = p.realSeason;
  // A dual code is settled by a draw for this pass only. DraftNeedsCount goes by the code itself,
  // so a "C-G" player weighed as a guard still counts as a centre there.
  const DraftNeedsP offense = ResolveOffenseNeed(p);
  const DraftNeedsP defense = ResolveDefenseNeed(p);
  const DraftNeedsP special = ResolveSpecialNeed(p);
  const double g = DraftNeedsGames(s);

  switch (offense) {
    case DraftNeedsP::QB:
      // Too few throws to judge him by: he takes nothing off the need.
      if (s.passAttempts >= 6) {
        const double q = std::min(100.0, ComputePasserRating(s) * DraftNeedsQuarterbackBand(s.passAttempts));
        w.Set(DraftNeedsP::QB, w[DraftNeedsP::QB] - q / 100);
      }
      break;
    case DraftNeedsP::RB: {
      double q = s.rushingYards / g + (s.rushingYards / (s.rushingAttempts + 1.0) - 4) * 15 + s.rushingTouchdowns -
                 2.0 * s.fumbles + s.receivingYards / g / 2 + p.ratings.runBlockRating * 10.0 - 10;
      // The cap allows a back at most 0.5, and 2 - 0.5 = 1.5 rounds back to 2, so a good back
      // leaves a starting weight of 2 as it is. The same holds for receivers.
      w.Set(DraftNeedsP::RB, w[DraftNeedsP::RB] - std::min(100.0, q) / 100 * 0.5);
      break;
    }
    case DraftNeedsP::WR:
      w.Set(DraftNeedsP::WR, w[DraftNeedsP::WR] - std::min(100.0, ReceiverQuality(s)) / 100 * 0.5);
      break;
    case DraftNeedsP::TE:
      w.Set(DraftNeedsP::TE,
            w[DraftNeedsP::TE] - std::min(100.0, ReceiverQuality(s) + p.ratings.runBlockRating * 10.0) / 100);
      break;
    case DraftNeedsP::C:
      w.Set(DraftNeedsP::C, w[DraftNeedsP::C] - BlockQuality(p) / 100);
      break;
    case DraftNeedsP::G:
    case DraftNeedsP::T:
      w.Set(offense, w[offense] - BlockQuality(p) / 100 * 0.5);
      break;
    default:
      break;
  }

  // Count lies one past the last weight and must not reach the table.
  if (defense != DraftNeedsP::Count) {
    // A rating of 4 is worth 40 points at DE and takes 0.2 off, but 400 elsewhere and takes 2,
    // before durability and plays are added.
    const double scale = defense == DraftNeedsP::DE ? 10 : 100;
    const double q =
        p.ratings.totalDefenseRating * scale + Durability(p) / 2 + s.interceptions / 50.0 + s.sacks / 100.0;
    w.Set(defense, w[defense] - q / 100 * 0.5);
  }

  const std::string_view code = DraftNeedsCode(p.player.specialTeamsPosition);
  if (special == DraftNeedsP::K || code == "K-P") w.Set(DraftNeedsP::K, w[DraftNeedsP::K] - KickerQuality(s, 65) / 60);
  if (special == DraftNeedsP::P || code == "K-P") w.Set(DraftNeedsP::P, w[DraftNeedsP::P] - PunterQuality(s) / 60);
  if (code == "K-P") {
    // The two punting limits are drawn separately and whatever the other tests say, so each "K-P"
    // player uses two draws here. The factor 0.3 further down turns a weight of 1 into 0.
    const bool strongPunter = PuntYardsEach(s) > 40 + 3 * RandomReal();
    if (strongPunter && s.punts > 40) w.Set(DraftNeedsP::P, 0);
    const bool goodKicker = s.fieldGoalsAttempted > 15 && s.punts > 30 &&
                            static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 1) > 0.7;
    const bool goodPunter = PuntYardsEach(s) > 40 + 3 * RandomReal();
    if (goodKicker && goodPunter) {
      w.Set(DraftNeedsP::P, w[DraftNeedsP::P] * 0.3);
      w.Set(DraftNeedsP::K, w[DraftNeedsP::K] * 0.3);
    }
  }
  if (special == DraftNeedsP::PR) {
    const double q = ReturnerQuality(s.puntReturnYards, s.puntReturns, s.puntReturnTouchdowns, 6, 80);
    w.Set(DraftNeedsP::PR, w[DraftNeedsP::PR] - q / 80);
  } else if (special == DraftNeedsP::KR) {
    const double q = ReturnerQuality(s.kickReturnYards, s.kickReturns, s.kickReturnTouchdowns, 3, 60);
    // A score of 40 is enough to clear a weight of 1, since 1 - 0.5 rounds to 0.
    w.Set(DraftNeedsP::KR, w[DraftNeedsP::KR] - q / 80);
  }
}

// The counts are doubles because defensive codes covering two positions add half a player to each.
// Attempts, receptions and returns are summed over the team.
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

// Counts by code without drawing a position. An offensive dual code goes whole to one position,
// such as "G-T" to guard, while two "DL" players make one end and one tackle.
void DraftNeedsCount(const PlayerBlock& player, HeadCounts& h) {
  const PlayerStatLine& s = player.realSeason;
  h.n += 1;
  h.kickReturns += s.kickReturns;
  h.puntReturns += s.puntReturns;

  const std::string_view off = DraftNeedsCode(player.player.offensePosition);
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

  const std::string_view def = DraftNeedsCode(player.player.defensePosition);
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

  const std::string_view special = DraftNeedsCode(player.player.specialTeamsPosition);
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

// Gives 1 to m, so DraftNeedsRoll(5) + 40 is a limit between 41 and 45. Each call is a new draw.
int DraftNeedsRoll(int m) { return RollNumber(static_cast<std::int16_t>(m)); }

// The head-count rules, in their order. Returns false when the roster is too small
// for the pool's upgrades to matter.
bool ApplyHeadCountRules(const HeadCounts& h, NeedTable& w) {
  // Later rules overwrite earlier ones, so moving a rule changes the result.
  const double n = h.n;
  // Rule 1.
  if (n < DraftNeedsRoll(5) + 40 && (h.qb > 1 || h.qbAttempts > 400)) w.Set(DraftNeedsP::QB, 0);
  // Rule 2.
  if (n >= DraftNeedsRoll(9) + 10) {
    // The limit lies between 11 and 19 players. Within the rule the later line wins too: under 300
    // carries gives RB 120 to 139, but fewer than two backs makes that 130 to 149.
    if (h.qb == 0 || h.qbAttempts < 200) w.Set(DraftNeedsP::QB, 199);
    if (h.rbAttempts < 300) w.Set(DraftNeedsP::RB, DraftNeedsRoll(20) + 119);
    if (h.rb < 2 && h.rbAttempts < 200) w.Set(DraftNeedsP::RB, DraftNeedsRoll(20) + 119);
    if (h.wrReceptions < 200) w.Set(DraftNeedsP::WR, DraftNeedsRoll(20) + 119);
    if (h.rb < 2) w.Set(DraftNeedsP::RB, DraftNeedsRoll(20) + 129);
    if (h.wr < 2) w.Set(DraftNeedsP::WR, DraftNeedsRoll(20) + 129);
  }
  // Rule 3.
  if (DraftNeedsRoll(5) + 10 < n && h.qb < 1) w.Set(DraftNeedsP::QB, 199);
  // Rule 4.
  if (DraftNeedsRoll(5) + 29 < n) {
    // Holds for sure from 35 players. A team without a quarterback, set to 199 above, drops to 130
    // to 149 here.
    if (h.kickReturns < 40) w.Set(DraftNeedsP::KR, DraftNeedsRoll(20) + 99);
    if (h.puntReturns < 30) w.Set(DraftNeedsP::PR, DraftNeedsRoll(20) + 99);
    if (h.qbAttempts < 300) w.Set(DraftNeedsP::QB, DraftNeedsRoll(20) + 119);
    if (h.qbAttempts < 300 && h.qb < 2) w.Set(DraftNeedsP::QB, DraftNeedsRoll(20) + 129);
    if (h.rb < 5 || h.rbAttempts < 400) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 199);
    if (h.wr < 5 || h.wrReceptions < 250) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 199);
  }
  // Rule 5.
  if (DraftNeedsRoll(7) + 32 < n) {
    if (h.c < 2) w.Set(DraftNeedsP::C, DraftNeedsRoll(20) + 99);
    const std::pair<DraftNeedsP, double> lines[] = {
        {DraftNeedsP::G, h.g},     {DraftNeedsP::T, h.t},     {DraftNeedsP::DE, h.de}, {DraftNeedsP::DT, h.dt},
        {DraftNeedsP::OLB, h.olb}, {DraftNeedsP::ILB, h.ilb}, {DraftNeedsP::CB, h.cb}, {DraftNeedsP::S, h.s}};
    for (const auto& [position, count] : lines)
      if (count < 3) w.Set(position, DraftNeedsRoll(20) + 99);
    if (DraftNeedsRoll(7) + 37 < n) {
      if (h.cb < 4) w.Set(DraftNeedsP::CB, DraftNeedsRoll(20) + 99);
      if (h.s < 4) w.Set(DraftNeedsP::S, DraftNeedsRoll(20) + 99);
    }
  }
  // Rule 6.
  if (n < DraftNeedsRoll(7) + 13) {
    if (h.qbAttempts > 200) w.Set(DraftNeedsP::QB, 0);
    if (h.rb > 1 && h.rbAttempts > 400) w.Set(DraftNeedsP::RB, 0);
    if (h.wr > 1 && h.wrReceptions > 200) w.Set(DraftNeedsP::WR, 0);
    if (h.kickReturns > 30) w.Set(DraftNeedsP::KR, 0);
    if (h.puntReturns > 30) w.Set(DraftNeedsP::PR, 0);
  }
  // Rule 7.
  if (h.qb > 2 || h.qbAttempts > 350) w.Set(DraftNeedsP::QB, 0);
  // These limits involve no roll and close a position whatever was asked for before. Only rules 9
  // and 10 and the pool upgrades can open it again.
  if (h.rb > 6) w.Set(DraftNeedsP::RB, 0);
  if (h.wr > 6) w.Set(DraftNeedsP::WR, 0);
  if (h.te > 2) w.Set(DraftNeedsP::TE, 0);
  if (h.c > 1) w.Set(DraftNeedsP::C, 0);
  const std::pair<DraftNeedsP, double> pairs[] = {{DraftNeedsP::G, h.g},     {DraftNeedsP::T, h.t},
                                                  {DraftNeedsP::DE, h.de},   {DraftNeedsP::DT, h.dt},
                                                  {DraftNeedsP::OLB, h.olb}, {DraftNeedsP::ILB, h.ilb}};
  // Halves matter: 2.5 ends is below the 3 that rule 5 wants but above the 2 allowed here, so the
  // weight ends at 0.
  for (const auto& [position, count] : pairs)
    if (count > 2) w.Set(position, 0);
  if (h.cb > 3) w.Set(DraftNeedsP::CB, 0);
  if (h.s > 3) w.Set(DraftNeedsP::S, 0);
  if (h.kickReturns > 50) w.Set(DraftNeedsP::KR, 0);
  if (h.puntReturns > 30) w.Set(DraftNeedsP::PR, 0);
  // Rule 8.
  if (DraftNeedsRoll(7) + 33 >= n) {
    // Half of 1 rounds to 0, so such a weight vanishes for a team of 34 or fewer, and by the roll
    // for one of up to 40.
    w.Set(DraftNeedsP::P, w[DraftNeedsP::P] * 0.5);
    w.Set(DraftNeedsP::K, w[DraftNeedsP::K] * 0.5);
  }
  // Rule 9.
  if (DraftNeedsRoll(5) + 30 < n) {
    // Can reopen what rule 7 closed: a lone quarterback with 360 attempts went to 0 there and gets
    // 130 to 139 here.
    if (h.rb < 6 || h.rbAttempts < 500) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 139);
    if (h.qb < 2 || h.qbAttempts < 300) w.Set(DraftNeedsP::QB, DraftNeedsRoll(10) + 129);
    if (h.wr < 4 || h.wrReceptions < 350) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 139);
  }
  // Rule 10.
  if (DraftNeedsRoll(15) + 45 < n) {
    // At most one branch runs, and each test rolls its own limit: 46 to 60, 30 to 44, 22 to 36,
    // then 8 to 17. The backs and receivers asked for fall from five to two along the way.
    if (h.rb < 5) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 199);
    if (h.wr < 5) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 199);
  } else if (DraftNeedsRoll(15) + 29 < n) {
    if (h.rb < 4) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 199);
    if (h.rbAttempts < 400) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 199);
    if (h.wr < 4) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 199);
    if (h.wrReceptions < 250) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 199);
  } else if (DraftNeedsRoll(15) + 21 < n) {
    if (h.rb < 3) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 199);
    if (h.wr < 3) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 199);
  } else if (DraftNeedsRoll(10) + 7 < n) {
    if (h.rb < 2 && h.rbAttempts < 200) w.Set(DraftNeedsP::RB, DraftNeedsRoll(10) + 199);
    if (h.wr < 2 && h.wrReceptions < 200) w.Set(DraftNeedsP::WR, DraftNeedsRoll(10) + 199);
  }
  // Rule 11.
  if (w[DraftNeedsP::P] < 0.5) w.Set(DraftNeedsP::P, 0);
  // Weights are whole, so this finds 0 and the negative values the quality pass can leave, and
  // makes them 0.
  if (w[DraftNeedsP::K] < 0.5) w.Set(DraftNeedsP::K, 0);
  // Rule 12.
  return !(n < DraftNeedsRoll(10) + 20);
}

// One measure per position, the codes that hold it in the pool and
// on the team, how close a team player must come to the pool's best, and how
// many such players the team needs before it stops looking.
struct UpgradeRule {
  DraftNeedsP position;
  // The lists may differ: a "DL" agent can set the mark for DT, but a "DL" on the team does not
  // count toward meeting it.
  std::vector<std::string_view> poolCodes;
  std::vector<std::string_view> teamCodes;
  bool offense;
  double (*measure)(const PlayerBlock&);
  bool closeByRatio;  // within 80 % of the best, else within 2 of it
  int enough;
};

// Stays on the rating scale, unlike BlockQuality, because the closeness test allows 2 rating
// points.
double BlockAverage(const PlayerBlock& p) { return (p.ratings.runBlockRating + p.ratings.passBlockRating) / 2.0; }
double DraftNeedsRushingYards(const PlayerBlock& p) { return p.realSeason.rushingYards; }
double DraftNeedsReceivingYards(const PlayerBlock& p) { return p.realSeason.receivingYards; }
double TotalDefense(const PlayerBlock& p) { return p.ratings.totalDefenseRating; }

bool HasCode(std::string_view code, const std::vector<std::string_view>& codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// If the pool's best OLB is rated 6 and the team has a 5 and a 3, only the 5 reaches 6 - 2 = 4.
// One is fewer than the two needed, so OLB gains 100. No draws are taken here.
void WeighPoolUpgrades(const RosterBlocks& roster, int draftingTeam, const FreeAgentPoolTables& pool, NeedTable& w) {
  const UpgradeRule rules[] = {
      {DraftNeedsP::C, {"C", "C-G", "C-T"}, {"C", "C-G", "C-T"}, true, BlockAverage, false, 1},
      {DraftNeedsP::G, {"G"}, {"G"}, true, BlockAverage, false, 2},
      {DraftNeedsP::T, {"T"}, {"T"}, true, BlockAverage, false, 2},
      {DraftNeedsP::RB, {"RB"}, {"RB"}, true, DraftNeedsRushingYards, true, 1},
      {DraftNeedsP::WR, {"WR"}, {"WR", "RB-WR"}, true, DraftNeedsReceivingYards, true, 2},
      {DraftNeedsP::TE, {"TE"}, {"TE"}, true, DraftNeedsReceivingYards, true, 1},
      {DraftNeedsP::DT, {"DT", "DL"}, {"DT"}, false, TotalDefense, false, 2},
      {DraftNeedsP::DE, {"DE"}, {"DE"}, false, TotalDefense, false, 2},
      {DraftNeedsP::ILB, {"ILB"}, {"ILB"}, false, TotalDefense, false, 2},
      {DraftNeedsP::OLB, {"OLB", "LB"}, {"OLB"}, false, TotalDefense, false, 2},
      {DraftNeedsP::CB, {"CB"}, {"CB"}, false, TotalDefense, false, 2},
      {DraftNeedsP::S, {"S"}, {"S"}, false, TotalDefense, false, 2},
  };
  const auto codeOf = [](const PlayerBlock& p, bool offense) {
    return DraftNeedsCode(offense ? p.player.offensePosition : p.player.defensePosition);
  };
  for (const UpgradeRule& rule : rules) {
    // Stays 0 when no agent holds the code; team players with the code and a measure of 0 or more
    // then all count as close, and only a shortage of them raises the weight.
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
    // Added, not replaced: 199 becomes 299, and a position closed by head count opens again at
    // 100.
    if (close < rule.enough) w.Set(rule.position, w[rule.position] + 100);
  }
}

}  // namespace

NeedPosition ResolveOffenseNeed(const PlayerBlock& p) {
  const std::string_view code = DraftNeedsCode(p.player.offensePosition);
  // Equal catches and carries, even none of either, make him a TE.
  if (code == "HB") return p.realSeason.receptions < p.realSeason.rushingAttempts ? DraftNeedsP::RB : DraftNeedsP::TE;
  struct Dual {
    std::string_view code;
    DraftNeedsP first;
    DraftNeedsP second;
  };
  static constexpr Dual kDuals[] = {
      {"QB-WR", DraftNeedsP::QB, DraftNeedsP::WR}, {"QB-RB", DraftNeedsP::QB, DraftNeedsP::RB},
      {"RB-WR", DraftNeedsP::WR, DraftNeedsP::RB}, {"TE-WR", DraftNeedsP::TE, DraftNeedsP::WR},
      {"C-G", DraftNeedsP::C, DraftNeedsP::G},     {"C-T", DraftNeedsP::C, DraftNeedsP::T},
      {"G-T", DraftNeedsP::G, DraftNeedsP::T}};
  for (const Dual& d : kDuals)
    if (code == d.code) return CoinFlip() ? d.second : d.first;
  if (code == "OL") {
    // Both draws are taken and the second overrides the first: G comes up half the time, T one
    // time in six, C one in three.
    DraftNeedsP resolved = DraftNeedsP::C;
    if (RollNumber(3) == 1) resolved = DraftNeedsP::T;
    if (CoinFlip()) resolved = DraftNeedsP::G;
    return resolved;
  }
  static constexpr std::pair<std::string_view, DraftNeedsP> kSingles[] = {
      {"QB", DraftNeedsP::QB}, {"RB", DraftNeedsP::RB}, {"WR", DraftNeedsP::WR}, {"TE", DraftNeedsP::TE},
      {"C", DraftNeedsP::C},   {"G", DraftNeedsP::G},   {"T", DraftNeedsP::T}};
  for (const auto& [single, position] : kSingles)
    if (code == single) return position;
  return DraftNeedsP::Count;
}

NeedPosition ResolveDefenseNeed(const PlayerBlock& p) {
  const std::string_view code = DraftNeedsCode(p.player.defensePosition);
  struct Dual {
    std::string_view code;
    DraftNeedsP first;
    DraftNeedsP second;
  };
  static constexpr Dual kDuals[] = {{"DL", DraftNeedsP::DE, DraftNeedsP::DT},
                                    {"DE-LB", DraftNeedsP::DE, DraftNeedsP::OLB},
                                    {"LB", DraftNeedsP::OLB, DraftNeedsP::ILB},
                                    {"DB", DraftNeedsP::CB, DraftNeedsP::S}};
  for (const Dual& d : kDuals)
    if (code == d.code) return CoinFlip() ? d.second : d.first;
  static constexpr std::pair<std::string_view, DraftNeedsP> kSingles[] = {
      {"DE", DraftNeedsP::DE},   {"DT", DraftNeedsP::DT}, {"ILB", DraftNeedsP::ILB},
      {"OLB", DraftNeedsP::OLB}, {"CB", DraftNeedsP::CB}, {"S", DraftNeedsP::S}};
  for (const auto& [single, position] : kSingles)
    if (code == single) return position;
  return DraftNeedsP::Count;
}

NeedWeights TeamNeed(const RosterBlocks& roster, int draftingTeam, const FreeAgentPoolTables& pool) {
  NeedWeights weights;
  NeedTable w(weights);
  for (int i = 0; i < kNeedPositionCount; ++i) {
    const auto position = static_cast<DraftNeedsP>(i);
    // K, P, KR and PR stand last in the enum and start at 1, the positions before them at 2.
    w.Set(position, i < static_cast<int>(DraftNeedsP::K) ? 2 : 1);
  }
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (roster[slot].player.teamNumber == draftingTeam) WeighRosterQuality(roster[slot], w);

  HeadCounts counts;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (roster[slot].player.teamNumber == draftingTeam) DraftNeedsCount(roster[slot], counts);
  if (ApplyHeadCountRules(counts, w)) WeighPoolUpgrades(roster, draftingTeam, pool, w);
  return weights;
}

}  // namespace fb
