/*
 * Puts a number on what each agent is worth on offence, defence and special teams, and picks the
 * best one for a drafting team. ComputeAgentValues stores the base values in the pool's tables,
 * and FindFreeAgent reads them from there, so the tables have to be filled first. The pick then
 * weighs each value by noise, age, need, priority and youth, rounding to a whole number as it
 * goes, so the order of the steps affects the result. Random draws enter both stages, and repeated
 * runs can differ.
 */
#include "office/AgentValues.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "office/DraftBoard.h"
#include "office/DraftNeeds.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

using P = NeedPosition;

// In the default rounding mode, ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int Whole(double x) { return static_cast<int>(std::nearbyint(x)); }

int Roll(int m) { return RollNumber(static_cast<std::int16_t>(m)); }

// The view points into the stored string, so it must not outlive the player block.
std::string_view Code(const std::string& stored) { return TrimRightBlanks(std::string_view(stored)); }

// Counts at least 8 games, so a short season cannot inflate the averages: 400 yards in 2 games
// count as 50 a game, not 200.
double Games(const PlayerStatLine& line) { return std::max(8.0, static_cast<double>(line.games)); }

// Scales the passer rating by workload, so a fine rating on few throws counts for little.
double QuarterbackBand(int attempts) {
  if (attempts <= 50) return 0.05;
  if (attempts <= 100) return 0.1;
  if (attempts <= 200) return 0.4;
  if (attempts <= 300) return 0.8;
  if (attempts <= 400) return 1;
  if (attempts <= 500) return 1.05;
  return 1.15;
}

// Weight of the yards per carry above or below 4; the more carries, the more the average is
// believed.
double RushingBand(int attempts) {
  if (attempts <= 50) return 2;
  if (attempts <= 100) return 5;
  if (attempts <= 200) return 10;
  return 15;
}

// The same idea for yards per catch, measured against 12.
double ReceivingBand(int receptions) {
  if (receptions <= 10) return 1;
  if (receptions <= 40) return 1.5;
  if (receptions <= 70) return 1.8;
  return 2.3;
}

double OffenseValue(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  std::string_view code = Code(a.player.offensePosition);
  // A dual back who mostly catches is valued as the receiver he plays as.
  if (code == "RB-WR" && s.receptions > 50 && s.rushingAttempts < 30) code = "WR";
  const double g = Games(s);
  const double runBlock = a.ratings.runBlockRating;
  // A blank code leaves before any random number is drawn.
  if (code.empty()) return 0;
  if (code == "QB" || code == "QB-WR" || code == "QB-RB") {
    // A rating of 80 gives 80 * 1.35 * 0.8 = 86.4 on 250 attempts but 5.4 on 50, before rushing,
    // fumbles and sacks are counted.
    const double v = ComputePasserRating(s) * 1.35 * QuarterbackBand(s.passAttempts) + s.rushingYards / 100.0 -
                     2.0 * s.fumbles - s.timesSacked / 20.0;
    return std::max(1.0, v);
  }
  if (code == "RB") {
    // The added 1 avoids a division by zero. For 1204 yards on 300 carries in 16 games the first
    // term is 75.25 and the second 0, as 1204 / 301 is exactly 4.
    const double v =
        s.rushingYards / g + (s.rushingYards / (s.rushingAttempts + 1.0) - 4) * RushingBand(s.rushingAttempts) +
        s.rushingTouchdowns - 2.0 * s.fumbles + s.receivingYards / g / 4 + runBlock * 10 - 10 - 10 * RandomReal();
    return std::max(1.0, v);
  }
  if (code == "WR" || code == "TE-WR" || code == "TE" || code == "HB") {
    const double v =
        s.receivingYards / g + (s.receivingYards / (s.receptions + 1.0) - 12) * ReceivingBand(s.receptions) +
        s.receivingTouchdowns * 0.7 - 2.0 * s.fumbles + s.receptions / 10.0 + runBlock * 7 - 3 * RandomReal();
    return std::max(1.0, v);
  }
  // Codes not matched above are valued by blocking and durability. The draws are separate
  // statements because the order of evaluation within one expression is not fixed.
  const double up = 5 * RandomReal();
  const double down = 5 * RandomReal();
  return (runBlock * 1.02 + a.ratings.passBlockRating) / 2 * 10 + a.depth.durabilityRating / 2.0 + up - down;
}

double DefenseValue(const PlayerBlock& a) {
  if (Code(a.player.defensePosition).empty()) return 0;
  const PlayerStatLine& s = a.realSeason;
  return a.ratings.totalDefenseRating * 10.0 + a.depth.durabilityRating / 2.0 + s.interceptions / 5.0 + s.sacks / 20.0 +
         5 * RandomReal();
}

// Eight returns for 90 yards with a weight of 5 give 90 / 9 * 5 = 50, cut to 20 by the factor 8 /
// 20, plus 0.9 for the yards. The cap of 80 comes before the last random draw, so the result can
// pass it by that draw.
double ReturnValue(double yards, double returns, double touchdowns, double yardsWeight) {
  double v = yards / (returns + 1) * yardsWeight;
  if (returns < 16) v *= returns / 20.0;
  v += touchdowns * 10 + yards / 100;
  return std::min(v, 80.0) + RandomReal();
}

double SpecialValue(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  const std::string_view code = Code(a.player.specialTeamsPosition);
  if (code == "K") {
    // Making 20 of 24 field goals gives 20 / 25 * 60 = 48, and 29 of 29 extra points give 14.5.
    double v = static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 1) * 60 +
               static_cast<double>(s.extraPointsMade) / (s.extraPointsAttempted + 1) * 15;
    if (s.longestFieldGoal > 50) v += s.longestFieldGoal - 50;
    // Few attempts shrink the whole value, extra points included: 10 attempts halve it.
    if (s.fieldGoalsAttempted < 20) v *= s.fieldGoalsAttempted / 20.0;
    return v;
  }
  if (code == "P") {
    double v = static_cast<double>(s.puntingYards) / (s.punts + 1) * 1.4;
    if (s.punts < 20) v *= s.punts / 20.0;
    return v;
  }
  if (code == "PR") return ReturnValue(s.puntReturnYards, s.puntReturns, s.puntReturnTouchdowns, 5);
  if (code == "KR") return ReturnValue(s.kickReturnYards, s.kickReturns, s.kickReturnTouchdowns, 2.2);
  return 0;
}

// Count stands for no position here, and the caller then applies no need. For "RET" the punt
// returns count double: 12 of them against 24 kick returns still give PR.
P ResolveSpecialPick(const PlayerBlock& a) {
  const std::string_view code = Code(a.player.specialTeamsPosition);
  if (code == "K") return P::K;
  if (code == "P") return P::P;
  if (code == "KR") return P::KR;
  if (code == "PR") return P::PR;
  if (code == "RET") return a.realSeason.puntReturns * 2 >= a.realSeason.kickReturns ? P::PR : P::KR;
  return P::Count;
}

// Noise of up to a tenth of the value; the very best are left alone.
int WithNoise(int v) { return v > 0 && v < 3000 ? v + Roll(v / 10) : v; }

// A value weighed down to nothing still beats an empty slot.
int Floored(int v, bool blankCode) {
  // Without a position the value is replaced by one rounded draw, whatever it was before.
  if (blankCode) return Whole(RandomReal());
  if (v < 1) {
    const double first = RandomReal();
    return Whole(first + RandomReal() + 1);
  }
  return v;
}

// Each step away from 5 is worth a tenth: a priority of 8 turns 200 into 260, and 0 turns it into
// 100.
int Prioritised(int v, std::uint8_t priority) { return Whole(v * (1 + 0.1 * (priority - 5))); }

}  // namespace

// The random parts are drawn afresh on each call, so two calls for one agent can give different
// values.
AgentValue ComputeAgentValue(const PlayerBlock& agent) {
  AgentValue v;
  v.offense = std::max(0.0, OffenseValue(agent));
  v.defense = std::max(0.0, DefenseValue(agent));
  v.special = std::max(0.0, SpecialValue(agent));
  return v;
}

void ComputeAgentValues(FreeAgentPoolTables& pool) {
  // The three tables get one entry per agent at the same index, and values from an earlier run are
  // wiped.
  const auto n = pool.agents.size();
  pool.AgentOffenseValue.assign(n, 0);
  pool.AgentDefenseValue.assign(n, 0);
  pool.AgentSpecialValue.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (pool.agents[i].player.teamNumber != kInPoolTeamNumber) continue;
    const AgentValue v = ComputeAgentValue(pool.agents[i]);
    pool.AgentOffenseValue[i] = v.offense;
    pool.AgentDefenseValue[i] = v.defense;
    pool.AgentSpecialValue[i] = v.special;
  }
}

// Each eligible agent enters up to three values into one contest, so a man can win on any side of
// the ball. The winner is returned as a number counted from 1, leaving 0 for nobody.
AgentPick FindFreeAgent(const FreeAgentPoolTables& pool, const RosterBlocks& roster, int draftingTeam,
                        const std::array<std::uint8_t, 11>& priorities, const LeagueRulesRecord& rules) {
  // Worked out once, as roster and pool do not change during the search.
  const NeedWeights need = TeamNeed(roster, draftingTeam, pool);
  AgentPick pick;
  for (int i = 0; i < pool.Count(); ++i) {
    const PlayerBlock& agent = pool.agents[static_cast<std::size_t>(i)];
    if (!IsDraftEligible(agent, rules)) continue;
    const PlayerStatLine& s = agent.realSeason;
    const auto index = static_cast<std::size_t>(i);
    // A table shorter than the pool counts as 0 rather than being read past its end.
    int o = Whole(index < pool.AgentOffenseValue.size() ? pool.AgentOffenseValue[index] : 0);
    int d = Whole(index < pool.AgentDefenseValue.size() ? pool.AgentDefenseValue[index] : 0);
    int sp = Whole(index < pool.AgentSpecialValue.size() ? pool.AgentSpecialValue[index] : 0);
    o = WithNoise(o);
    d = WithNoise(d);
    sp = WithNoise(sp);
    const int age = agent.player.age;
    double ageFactor = 1;
    // Each test makes its own roll, so the age limits shift from agent to agent. The older groups
    // are tested first, and the first match decides.
    if (age >= Roll(3) + 35)
      ageFactor = 0.9;
    else if (age >= Roll(3) + 30)
      ageFactor = 0.95;
    else if (Roll(3) + 20 >= age)
      ageFactor = 1.1;
    else if (Roll(3) + 23 >= age)
      ageFactor = 1.05;
    if (ageFactor != 1) {
      o = Whole(o * ageFactor);
      d = Whole(d * ageFactor);
      sp = Whole(sp * ageFactor);
    }
    const P offense = ResolveOffenseNeed(agent);
    const P defense = ResolveDefenseNeed(agent);
    const P special = ResolveSpecialPick(agent);
    const std::string_view specialCode = Code(agent.player.specialTeamsPosition);
    if (offense != P::Count) o = Whole(o * static_cast<double>(need[offense]));
    if (defense != P::Count) d = Whole(d * static_cast<double>(need[defense]));
    // A man who does both jobs is weighed by what he did: under 15 field goal attempts the
    // punter's need counts, otherwise 20 or more punts average both needs, and fewer leave the
    // kicker's.
    if (specialCode == "K-P") {
      if (s.fieldGoalsAttempted < 15)
        sp = Whole(sp * static_cast<double>(need[P::P]));
      else if (s.punts > 19)
        sp = Whole(sp * (need[P::K] / 2.0 + need[P::P] / 2.0));
      else
        sp = Whole(sp * static_cast<double>(need[P::K]));
    } else if (special != P::Count) {
      sp = Whole(sp * static_cast<double>(need[special]));
    }
    o = Floored(o, Code(agent.player.offensePosition).empty());
    d = Floored(d, Code(agent.player.defensePosition).empty());
    sp = Floored(sp, specialCode.empty());
    o = Prioritised(o, priorities[0]);
    d = Prioritised(d, priorities[1]);
    sp = Prioritised(sp, priorities[2]);
    // The youth priority moves the age at which a player stops
    // gaining over an older one.
    const int limitedAge = std::clamp(age, 21, 38);
    // A byte of 0 puts the break-even age at 22: 21 gives 1.1, 23 gives 0.9, and 24 or more is
    // held at 0.8.
    const double youth = std::clamp(1 + 0.1 * ((22 - priorities[3]) - limitedAge), 0.8, 1.2);
    o = Whole(o * youth);
    d = Whole(d * youth);
    sp = Whole(sp * youth);
    // A small random edge settles near-ties.
    for (const int value : {sp, d, o}) {
      const double up = RandomReal();
      // The edge blurs the comparison but is not stored. With draws of 0.1 and 0.7 a best of 50 is
      // compared as 49, so another 50 takes its place.
      if (Whole(pick.BestAgentValue + up - RandomReal()) < value) {
        pick.BestAgentValue = value;
        pick.BestAgent = i + 1;
      }
    }
  }
  return pick;
}

}  // namespace fb
