// Ratings checked against each player's position and real season, and the
// values a game and the injury rules need: games still owed to the real
// season, counter limits, durability qualifiers from workload and the name
// form.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/TextTrim.h"
#include "roster/DefaultRatings.h"
#include "store/RandomDraw.h"
#include "store/SeasonFactors.h"
#include "team/PlayerSalary.h"
#include "team/TeamLoadStages.h"
#include "team/UsageLevels.h"

namespace fb {

namespace {

constexpr int kOldestAge = 49;
constexpr int kHighestQuarterbackBase = 5;
constexpr std::uint8_t kDefaultQuarterbackBase = 3;
constexpr std::uint8_t kFullDurability = 10;
constexpr int kHighestRating = 15;
// A season is stored as one byte counted from kSeasonYearByteBase, so these limits are converted
// once and compared with the stored byte directly.
constexpr int kLastRatedSeasonByte = 2005 - kSeasonYearByteBase;
constexpr int kFirstStandingSeasonByte = 2006 - kSeasonYearByteBase;
constexpr int kLastBonusSeasonByte = 2010 - kSeasonYearByteBase;  // receiving bonus before 2011
constexpr std::uint8_t kPlayerGameValuesHighestReceiving = 13;
constexpr int kHighestPlausibleReceiving = 14;
constexpr int kHighestPlausibleRating = 12;
constexpr std::uint8_t kMinimumBlocking = 3;
// The three qualifiers are consecutive letters and their order matters: DeriveWorkloadDurability
// compares and clamps them as numbers, minus below none below plus.
constexpr std::uint8_t kQualifierMinus = 'c';
constexpr std::uint8_t kQualifierNone = 'd';
constexpr std::uint8_t kQualifierPlus = 'e';
constexpr int kFallbackEraGames = 16;
constexpr std::uint8_t kHighestDepthValue = 10;

// Rounds by the current rounding mode, by default halves to the even number, so 2.5 gives 2. `Int`
// below floors instead, and `Int(x + 0.5)` therefore rounds 2.5 up to 3.
double PlayerGameValuesRound(double x) { return std::nearbyint(x); }
int Int(double x) { return static_cast<int>(std::floor(x)); }

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

bool IsLineman(std::string_view p) {
  return p == "T" || p == "G" || p == "C" || p == "C-G" || p == "C-T" || p == "OL" || p == "G-T";
}

int YearOf(const PlayerBlock& b) { return b.realSeason.seasonYearByte + kSeasonYearByteBase; }

std::uint8_t PlayerGameValuesToByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// The team-passing factor: a receiver on a team that threw more than its era
// caught a larger share of fewer passes. A team figure too small to compare
// is raised to the era's for the rest of the load. The figure is taken as
// one more pass than the team threw, the same for every player: a figure
// that grew with each player checked would rate the same receiver
// differently by his place on the roster, and a team saved and loaded again
// would not come back as it was.
double TeamPassingFactor(TeamLoadRun& run, int year, bool alwaysNeutral) {
  const std::int32_t era = run.context.era.EraPassAttempts(1, year);
  std::int32_t& team = run.ratings.TeamPassAttempts;
  // `team` refers to the run's own figure, so the raise also reaches later calls and
  // ComputeDefaultRatings. It happens before the neutral return.
  if (team < 0.25 * era) team = era;
  if (alwaysNeutral) return 1;
  // Moves about two thirds of the way from 1 to the plain ratio. With an era figure of 500, a team
  // at 500 gives about 1.0 and a team at 400 about 1.16, which CheckRatingsOfPlayer then limits to
  // 1.1.
  return (2.0 * era / (team + 1) + 1) / 3;
}

double CollegeReceivingFactor(int year) {
  if (year <= 1949) return 1.4;
  if (year <= 1959) return 1.3;
  if (year <= 1969) return 1.2;
  if (year <= 1979) return 1.1;
  return 1.0;
}

int EraGamesOrFallback(const EraTables& era, int year) {
  const int games = era.EraGames(1, year);
  // The result is used as a divisor, so a season without a usable game count must not return 0.
  return games < 1 ? kFallbackEraGames : games;
}

// The receiving rating that a player's receptions per game earn against his
// era, for a player whose stored rating is missing or contradicts them.
void ComputeDefaultRatings(TeamLoadRun& run, int slot) {
  fb::ComputeDefaultRatings(run.side, slot, run.ratings.TeamPassAttempts, run.context.era);
}

void ClearUsageLevels(PlaySide& side) {
  side.passingUsageLevel.fill(0);
  side.rushingUsageLevel.fill(0);
  side.receivingUsageLevel.fill(0);
  side.load.MustRestFlag.fill(0);
}

// The level of the group a player's position belongs to: passing for the
// quarterbacks, rushing for the backs, receiving for everybody else.
int GroupUsageLevel(const PlaySide& side, int slot, std::string_view position) {
  if (position == "QB" || position == "QB-RB") return side.passingUsageLevel[slot];
  if (position == "RB" || position == "RB-WR") return side.rushingUsageLevel[slot];
  return side.receivingUsageLevel[slot];
}

void RepairLongestGains(PlayerStatLine& s) {
  // A longest gain of 0 beside more than 10 yards is taken as missing and estimated from the
  // average and the touchdowns. 800 yards on 200 carries with 5 touchdowns give 10 * 4 + 15 = 55.
  // An existing value is left alone.
  if (s.longestRun == 0 && s.rushingYards > 10) {
    const double ypc =
        s.rushingAttempts > 0 ? std::clamp(static_cast<double>(s.rushingYards) / s.rushingAttempts, 0.0, 6.0) : 0.0;
    s.longestRun = static_cast<std::int16_t>(std::min(PlayerGameValuesRound(10 * ypc + 3 * s.rushingTouchdowns), 99.0));
  }
  if (s.longestReception == 0 && s.receivingYards > 10) {
    const double ypr =
        s.receptions > 0 ? std::clamp(static_cast<double>(s.receivingYards) / s.receptions, 0.0, 25.0) : 0.0;
    double longest = std::min(PlayerGameValuesRound(3 * ypr + 3 * s.receivingTouchdowns), 99.0);
    // Few catches make the average unreliable: 3 catches for 90 yards are held to 25 a catch, give
    // 75, and end at 30.
    if (s.receptions < 5) longest = std::min(longest, 30.0);
    s.longestReception = static_cast<std::int16_t>(longest);
  }
}

void ClearGameRatings(PlayerRatingsRecord& r) {
  r.runBlockRating = r.passBlockRating = r.runDefenseRating = r.passDefenseRating = r.passRushRating = 0;
  r.totalDefenseRating = 0;
}

// C6 for one player of the team: whether the stored ratings stand, and a
// conversion from the statistics when they do not.
void CheckRatingsOfPlayer(TeamLoadRun& run, int slot) {
  PlayerBlock& b = run.Block(slot);
  PlayerRatingsRecord& r = b.ratings;
  PlayerRecord& p = b.player;
  const PlayerStatLine& s = b.realSeason;
  const int yearByte = s.seasonYearByte;
  // Carries the verdict through the steps: a failed test sets it to 0, and step 10 converts when
  // it is not kRatingsStandMarker. The order of the steps counts. The pass given here to seasons
  // after 2005 can still be withdrawn by steps 3 to 5, while step 8 forgives a 2006 season those
  // failures and leaves only the two tests after it.
  std::int16_t& marker = r.ratingsMarker;

  // 1.
  if (yearByte == 0 || TrimBlanks(p.fullName).empty()) p.teamNumber = kNoTeam;
  if (yearByte > kLastRatedSeasonByte) marker = kRatingsStandMarker;

  // 2.
  if (!run.OfTeam(slot)) {
    ClearGameRatings(r);
    marker = kRatingsStandMarker;
    return;
  }

  // 3.
  const std::string_view defense = TrimBlanks(p.defensePosition);
  if (defense.empty()) {
    r.runDefenseRating = r.passDefenseRating = r.passRushRating = 0;
  } else {
    for (std::uint8_t* v : {&r.runDefenseRating, &r.passDefenseRating, &r.passRushRating, &p.baseDefenseRatings[0],
                            &p.baseDefenseRatings[1], &p.baseDefenseRatings[2]}) {
      // A value above 15 is damage and becomes 0 rather than 15, so the sums below see the loss.
      // Ratings of 200, 2 and 0 add up to 2, which is under 3 and asks for a conversion.
      if (*v > kHighestRating) *v = 0;
    }
    const int sum = r.runDefenseRating + r.passDefenseRating + r.passRushRating;
    const int baseSum = p.baseDefenseRatings[0] + p.baseDefenseRatings[1] + p.baseDefenseRatings[2];
    // Before 2006 the game ratings must also reach the sum of the base ratings: 4, 3 and 2 against
    // bases of 4, 4 and 2 is 9 against 10 and fails.
    if (sum < 3 || (yearByte < kFirstStandingSeasonByte && sum < baseSum)) marker = 0;
  }

  // 4.
  const int rd = r.runDefenseRating;
  const int pd = r.passDefenseRating;
  if ((defense == "DT" || defense == "DE" || defense == "DL") && pd != 0) marker = 0;
  if ((defense == "CB" || defense == "S" || defense == "DB") && pd < rd) marker = 0;
  if ((defense == "LB" || defense == "OLB" || defense == "ILB") && (rd == 0 || pd == 0 || rd + 1 < pd)) marker = 0;
  if (defense == "DE-LB" && (rd == 0 || rd + 1 < pd)) marker = 0;

  // 5.
  const std::string_view offense = TrimBlanks(p.offensePosition);
  const int rb = r.runBlockRating;
  const int pb = r.passBlockRating;
  if (offense == "WR" && rb != 0) marker = 0;
  if (offense == "TE" && (rb == 0 || pb == 0)) marker = 0;
  // A back needs some blocking, but no more than 10 in total and no more than 7 for the run.
  if (offense == "RB" && (rb + pb == 0 || rb + pb > 10 || rb > 7)) marker = 0;

  // 6.
  const int year = YearOf(b);
  // Called for college teams too, although they drop the result, because the call also raises a
  // team pass figure that is too small.
  double q = TeamPassingFactor(run, year, false);
  if (run.College()) q = 1;
  q = std::clamp(q, 0.9, 1.1);

  // 7.
  if (s.receptions == 0) {
    r.receivingRating = 0;
  } else if (run.side.team.levelCode != "D") {
    const EraTables& era = run.context.era;
    const int eraGames = EraGamesOrFallback(era, year);
    const double norm = era.EraReceptionNorm(1, year);
    const double avg = norm > 0 ? norm / eraGames : 2.0;
    // Receptions per game relative to the era's average. 64 catches in 16 games against an average
    // of 2 give x = 2 when `q` is 1.
    double x = (s.games > 0 ? static_cast<double>(s.receptions) / s.games : 0.0) / avg * q;
    if (run.College()) x *= CollegeReceivingFactor(year);
    // Up to the average the rating is 5 * x; above it the slope falls to three quarters. Both
    // branches give 5 at x = 1, and x = 2 gives Int(8.75 + 0.5) = 9.
    int check = x <= 1 ? Int(5 * x + 0.5) : Int(5 * (1 + 3 * x) / 4 + 0.5);
    const double gf = static_cast<double>(s.games) / (eraGames + 1);
    // Good rates over few games are capped. In a 16-game era 4 games are 4 / 17, under a quarter,
    // and cap the rating at 7; 8 games cap it at 8. The cap is written to the stored rating as
    // well, so the comparison below finds the two equal and does not recompute.
    if (gf < 0.25 && check > 7) {
      check = 7;
      r.receivingRating = 7;
    } else if (gf < 0.5 && check > 8) {
      check = 8;
      r.receivingRating = 8;
    }
    if (s.games < 2 && check >= 5) check = r.receivingRating = 5;
    if (s.games < 3 && check >= 6) check = r.receivingRating = 6;
    const bool established = r.receivingRating > 8 && static_cast<double>(s.receptions) / (s.games + 1) > 4;
    // Both are whole numbers, so this means any difference. A stored rating above 8 with more than
    // 4 catches a game, counting one extra game, is kept even when it differs: 80 catches in 16
    // games are 80 / 17, about 4.7.
    if (std::abs(check - r.receivingRating) >= 0.5 && !established) ComputeDefaultRatings(run, slot);
  }

  // 8.
  if (yearByte == kFirstStandingSeasonByte) marker = kRatingsStandMarker;
  if (s.receptions > 0 && (r.receivingRating > kHighestPlausibleReceiving || r.receivingRating == 0)) marker = 0;
  // Tighter than the limit of step 3: a value of 13 to 15 survives there but leads to a conversion
  // here.
  if (std::max({r.runDefenseRating, r.passDefenseRating, r.passRushRating, r.runBlockRating, r.passBlockRating}) >
      kHighestPlausibleRating)
    marker = 0;

  // 9.
  if (s.games < 2 && r.receivingRating > 4) r.receivingRating = 5;
  if (s.games < 3 && r.receivingRating > 5) r.receivingRating = 6;

  // 10.
  if (marker != kRatingsStandMarker) {
    ConvertPlayerRatings(run.side, slot, run.ratings, run.context.era);
    marker = kRatingsStandMarker;
  }
}

template <class Counter>
void ZeroElement(Counter& c, std::size_t e) {
  c[e] = 0;
}

void LimitLineAndCounters(PlayerBlock& b) {
  PlayerLineStats& l = b.lineStats;
  // One impossible counter condemns the whole line, since the others were read from the same
  // damaged record.
  if (l.badRuns > 150 || l.sacksAllowed > 50 || l.bigHoles > 100 || l.penalties > 50 || l.kicksBlocked > 10) {
    l.badRuns = l.bigHoles = l.sacksAllowed = l.penalties = l.kicksBlocked = 0;
    l.penaltyYards = 0;
  }
  PlayerDepthRecord& d = b.depth;
  // A player without a replay game cannot have counted anything, so his season and game elements
  // are cleared whatever they hold.
  const bool noReplay = b.replaySeason.games == 0;
  for (std::size_t e : {std::size_t{kSeasonElement}, std::size_t{kGameElement}}) {
    const bool damaged = d.fieldGoalAttemptYards[e] > 5000 || d.fieldGoalAttemptYards[e] < 0 || d.kickoffs[e] > 200 ||
                         d.fieldGoalMadeYards[e] < 0 || d.kickoffFigure[e] > 200 || d.kickoffDistance[e] < 0 ||
                         d.kickoffDistance[e] > 8000 || d.kickoffYardTotal[e] < 0 || d.kickoffYardTotal[e] > 8000 ||
                         noReplay;
    if (damaged) {
      ZeroElement(d.fieldGoalAttemptYards, e);
      ZeroElement(d.fieldGoalMadeYards, e);
      ZeroElement(d.kickoffs, e);
      ZeroElement(d.kickoffFigure, e);
      ZeroElement(d.kickoffYardTotal, e);
      ZeroElement(d.kickoffsCounted, e);
      ZeroElement(d.kickoffDistance, e);
      ZeroElement(d.offensivePlays, e);
      ZeroElement(d.defensivePlays, e);
      ZeroElement(d.teamOffensivePlays, e);
      ZeroElement(d.teamDefensivePlays, e);
    }
    // Judged apart from the kicking counters, so that damage in one group does not cost the other
    // its figures.
    if (d.blitzes[e] > 1000 || d.blitzes[e] < 0 || noReplay) {
      ZeroElement(d.blitzes, e);
      ZeroElement(d.passesAgainst, e);
      ZeroElement(d.completionsAllowed, e);
      ZeroElement(d.missedTackles, e);
    }
  }
}

}  // namespace

void CheckAgesAndPasserBases(TeamLoadRun& run) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    PlayerRecord& p = b.player;
    if (p.age > kOldestAge) p.age = 0;
    // Impossible bases become 0 first, so that a quarterback then gets the default: 9 becomes 0
    // and then 3.
    if (p.audibleBase > kHighestQuarterbackBase) p.audibleBase = 0;
    if (p.pressureBase > kHighestQuarterbackBase) p.pressureBase = 0;
    const std::string_view position = TrimBlanks(p.offensePosition);
    if (position == "QB") {
      if (p.audibleBase == 0) p.audibleBase = kDefaultQuarterbackBase;
      if (p.pressureBase == 0) p.pressureBase = kDefaultQuarterbackBase;
    }
    // Tests the start of the position, so a "QB-RB" keeps these ratings, although the default
    // bases above go to a plain "QB" only.
    if (!StartsWith(position, "QB")) b.depth.audibleRating = b.depth.pressureRating = 0;
  }
}

void SetRestFlagsAndSeasonRepairs(TeamLoadRun& run) {
  PlaySide& side = run.side;
  const TeamLoadContext& c = run.context;
  const UsageContext usage{c.rules, c.era, c.gameType, c.gameInProgress};
  // Levels only ever rise within a game; a side that held another team
  // before must not lend its players' levels to the slots of this one.
  ClearUsageLevels(side);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    const std::string_view position = TrimBlanks(b.player.offensePosition);
    // A quarterback who did not play or pass has no workload to judge by, so a durability of 0 or
    // 1 becomes full. Values above 10 are cut to 10 for all positions.
    std::uint8_t& durability = b.depth.durabilityRating;
    PlayerStatLine& s = b.realSeason;
    // 1.
    if (StartsWith(position, "QB") && (s.games == 0 || s.passAttempts == 0) && durability < 2)
      durability = kFullDurability;
    if (durability > kFullDurability) durability = kFullDurability;
    // 2, 3.
    RaiseUsagePenaltyLevels(side, slot, usage);
    // Reads the level that the call above has just raised, so the two must stay in this order.
    side.load.MustRestFlag[slot] = GroupUsageLevel(side, slot, position) > 0 ? 1 : 0;
    // 5.
    if (s.forcedFumbles > 10) s.forcedFumbles = 0;
    if (s.seasonYearByte < 1999 - kSeasonYearByteBase && s.forcedFumbles > 5) s.forcedFumbles = 5;
    // 6, 7.
    RepairLongestGains(s);
  }
  // 4. Each slot's pass clears every slot of both sides, so the last pass
  // leaves them all clear.
  if (c.gameType == GameTypeCode::Exhibition || !c.gameInProgress) {
    ClearUsageLevels(side);
    if (c.otherSide != nullptr) ClearUsageLevels(*c.otherSide);
  }
}

void CheckPlayerRatings(TeamLoadRun& run) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    if (!IsLineman(TrimBlanks(b.player.offensePosition))) continue;
    // Raised before the rating checks run. Slots that are not of the team lose the minimum again
    // in step 2 of CheckRatingsOfPlayer.
    b.ratings.runBlockRating = std::max(b.ratings.runBlockRating, kMinimumBlocking);
    b.ratings.passBlockRating = std::max(b.ratings.passBlockRating, kMinimumBlocking);
  }

  // C5. Early seasons list some regulars with the few games they were
  // recorded in.
  if (run.Season() < 1950) {
    // Must precede the rating checks, which divide by games. 45 carries in 3 games exceed both 20
    // and 30, so the player is given 10 games; 35 carries in 4 games do not exceed 40 and stay.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      PlayerStatLine& s = run.Block(slot).realSeason;
      if (run.OfTeam(slot) && s.games >= 1 && s.games <= 4 && s.rushingAttempts > 20 &&
          s.rushingAttempts > 10 * s.games)
        s.games = 10;
    }
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) CheckRatingsOfPlayer(run, slot);

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    const PlayerStatLine& s = b.realSeason;
    std::uint8_t& receiving = b.ratings.receivingRating;
    if (s.seasonYearByte <= kLastBonusSeasonByte && b.depth.receivingBonusMarker != kReceivingBonusMarker &&
        TrimBlanks(b.player.offensePosition) == "RB" && s.receptions > 9) {
      // Set even when the ratio earns nothing, so the bonus is considered once and not added again
      // on a later pass. 30 catches and 80 carries give 30 / 81, about 0.37, and one point; 60
      // catches give 0.74 and two points.
      b.depth.receivingBonusMarker = kReceivingBonusMarker;
      const double v = static_cast<double>(s.receptions) / (s.rushingAttempts + 1);
      if (v > 0.6) {
        receiving = PlayerGameValuesToByte(receiving + 2);
      } else if (v > 0.3) {
        receiving = PlayerGameValuesToByte(receiving + 1);
      }
    }
    // Applies to every slot, with or without the bonus: 12 plus 2 ends at 13.
    if (receiving > kPlayerGameValuesHighestReceiving) receiving = kPlayerGameValuesHighestReceiving;
  }

  // C8. College quarterbacks' sacks count as runs.
  if (!run.College()) return;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!run.OfTeam(slot)) continue;
    PlayerBlock& b = run.Block(slot);
    const PlayerStatLine& s = b.realSeason;
    const int g = std::max<int>(s.games, 1);
    double k = s.rushingAttempts;
    if (TrimBlanks(b.player.offensePosition) == "QB" && s.passAttempts > 2 * s.rushingAttempts) {
      // The lower the average per carry, the more of a passer's carries are taken for sacks and
      // left out of his target. 100 carries for 150 yards average 1.49 and leave 20; over 11 games
      // that is Int(1.82 + 0.5) = 2 a game.
      const double ypc = static_cast<double>(s.rushingYards) / (s.rushingAttempts + 1);
      if (ypc < 0) {
        k = PlayerGameValuesRound(k * 0.01);
      } else if (ypc < 1) {
        k = PlayerGameValuesRound(k * 0.1);
      } else if (ypc < 2) {
        k = PlayerGameValuesRound(k * 0.2);
      } else if (ypc < 3) {
        k = PlayerGameValuesRound(k * 0.6);
      } else if (ypc < 4) {
        k = PlayerGameValuesRound(k * 0.8);
      }
    }
    b.ratings.runTargets[0] = static_cast<std::int16_t>(k);
    b.ratings.runTargets[1] = static_cast<std::int16_t>(Int(k / g + 0.5));
  }
}

void FinishPlayerRatings(TeamLoadRun& run) {
  PlaySide& side = run.side;
  const EraTables& era = run.context.era;

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    const auto& bases = b.player.baseDefenseRatings;
    // An impossible base rating discredits the defensive position; blanking it makes the next loop
    // clear all defensive ratings.
    if (run.OfTeam(slot) && std::any_of(bases.begin(), bases.end(), [](std::uint8_t v) { return v > kHighestRating; }))
      b.player.defensePosition.clear();
  }
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    PlayerRatingsRecord& r = b.ratings;
    // Computed once the single ratings are settled. DeriveWorkloadDurability reads this total, so
    // it must run after this.
    r.totalDefenseRating =
        PlayerGameValuesToByte(TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating));
    if (TrimBlanks(b.player.defensePosition).empty()) {
      r.runDefenseRating = r.passDefenseRating = r.passRushRating = r.totalDefenseRating = 0;
      b.player.baseDefenseRatings[0] = 0;
    }
  }

  ComputePlayerLossFactors(side, era);

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    // The marker keeps a stored salary from being computed again.
    if (b.depth.salaryMarker != kSalaryMarker) {
      ComputePlayerSalary(side, slot, era);
      b.depth.salaryMarker = kSalaryMarker;
    }
    if (b.player.salary < 0) b.player.salary = 0;
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) LimitLineAndCounters(run.Block(slot));

  if (run.College()) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // Slots outside the team are computed too but stay unmarked, so they are computed again next
      // time.
      if (run.Block(slot).ratings.collegeRatingsMarker != kCollegeRatingsMarker) ComputeDefaultRatings(run, slot);
    }
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (run.OfTeam(slot)) run.Block(slot).ratings.collegeRatingsMarker = kCollegeRatingsMarker;
    }
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    // Follows the college defaults, so that no catches means no rating, and a catch without a
    // rating gets one computed.
    if (b.realSeason.receptions == 0) {
      b.ratings.receivingRating = 0;
    } else if (b.ratings.receivingRating == 0) {
      ComputeDefaultRatings(run, slot);
    }
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!run.OfTeam(slot)) continue;
    PlayerBlock& b = run.Block(slot);
    std::uint8_t& durability = b.depth.durabilityRating;
    // The share of the season played, in tenths; SeasonGames must be filled in by now. 12 of 16
    // games give Int(7.5 + 0.5) = 8, which lifts a lower durability to 8 and sets the base to 4. A
    // higher durability stays.
    const int d = Int(b.realSeason.games * 10.0 / run.state().SeasonGames + 0.5);
    if (durability < d) {
      durability = PlayerGameValuesToByte(d);
      b.player.durabilityBase = PlayerGameValuesToByte(d / 2);
    }
    // Linemen of 2009 are the exception that can also go down: 8 of 16 games give 5, so a stored 8
    // drops to 5, while a 6 stays.
    if (b.realSeason.seasonYearByte == 2009 - kSeasonYearByteBase && IsLineman(TrimBlanks(b.player.offensePosition)) &&
        durability >= d + 2) {
      durability = PlayerGameValuesToByte(d);
      b.player.durabilityBase = PlayerGameValuesToByte(d / 2);
    }
    if (durability > kFullDurability) durability = kFullDurability;
  }

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    PlayerRatingsRecord& r = b.ratings;
    // Targets are filled in once and then kept. Slots outside the team are marked without getting
    // targets.
    if (r.usageTargetsMarker == kUsageTargetsMarker) continue;
    if (run.OfTeam(slot)) {
      const PlayerStatLine& s = b.realSeason;
      const double g = std::max<int>(s.games, 1);
      r.runTargets = {s.rushingAttempts, static_cast<std::int16_t>(Int(s.rushingAttempts / g + 0.5))};
      r.catchTargets = {s.receptions, static_cast<std::int16_t>(Int(s.receptions / g + 0.5))};
      r.passAttemptTarget = s.passAttempts;
    }
    r.usageTargetsMarker = kUsageTargetsMarker;
  }
}

// Games owed are those missed in the real season less those already missed in the replay. With 12
// of 16 real games and durability 7, 4 are missed, within the limit of 4.8; if the side has played
// 6 games and the player 5, he still owes 3.
void CountGamesOwed(TeamLoadRun& run) {
  TeamLoadState& st = run.state();
  const TeamLoadContext& c = run.context;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    const int durability = b.depth.durabilityRating;
    const std::uint8_t qualifier = b.depth.durabilityQualifier;
    const std::string_view position = TrimBlanks(b.player.offensePosition);
    const bool quarterback = position == "QB";

    const int rg = std::max(0, st.SideGamesPlayed - b.replaySeason.games);
    double mg = st.SeasonGames - b.realSeason.games;
    if (durability == kFullDurability && qualifier == kQualifierPlus) mg = 0;
    const int draw = RollNumber(100);
    // The draw softens the limit: with 450 attempts a draw up to 50 frees him from missing games,
    // a higher one does not.
    if (quarterback && durability == kFullDurability &&
        (b.realSeason.passAttempts >= draw + 400 || qualifier == kQualifierPlus))
      mg = 0;
    if (quarterback && TrimBlanks(b.player.defensePosition).empty()) {
      // The most games a starting passer of each durability misses.
      constexpr int kMostMissed[] = {0, 0, 0, 11, 10, 8, 6, 5, 3, 2, 0};
      // The guard keeps the index inside the table and leaves durability 0 to 2 to the general
      // limit below. A passer of durability 6 who missed 12 games is held to 6.
      if (durability >= 3 && durability <= 10) mg = std::min<double>(mg, kMostMissed[durability]);
    }
    if (mg > 0 && durability == kFullDurability) mg = RollNumber(2) == 1 ? 1 : 0;
    mg = std::min(mg, (10 - durability) * 1.6);
    // Replaces the figure after the limits above, so they do not apply in this mode.
    if (c.rules.AlternateRealityMode == 1) mg = st.SeasonGames - st.alternateReality[slot].Games;
    mg = std::max(mg, 0.0);
    int owed = static_cast<int>(PlayerGameValuesRound(mg - rg));
    if (c.rules.PreSetInjuries == 1) {
      const int last = std::clamp<int>(c.rules.GamesPerSeason, 10, 20);
      // A marked game off that is still ahead already settles one owed game, so counting starts
      // after the games played. Game k is stored at index k - 1.
      for (int k = st.SideGamesPlayed + 1; k <= last; ++k) {
        if (b.depth.gamesOff[static_cast<std::size_t>(k - 1)] == kGameOffMark) --owed;
      }
    }
    if (owed < 0 || mg == 0) owed = 0;
    st.GamesOwed[slot] = static_cast<std::int16_t>(owed);

    PlayerDepthRecord& d = b.depth;
    constexpr auto s = kSeasonElement;
    if (d.kickoffs[s] > 200) d.kickoffs[s] = 200;
    if (d.kickoffFigure[s] > 100) d.kickoffFigure[s] = 0;
    if (d.kickoffsCounted[s] > 200) d.kickoffsCounted[s] = 0;
    for (IntegerCounter* c5000 :
         {&d.kickoffDistance, &d.kickoffYardTotal, &d.fieldGoalMadeYards, &d.fieldGoalAttemptYards}) {
      if ((*c5000)[s] > 5000 || (*c5000)[s] < 0) (*c5000)[s] = 0;
    }
  }
}

void DeriveWorkloadDurability(TeamLoadRun& run) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!run.OfTeam(slot)) continue;
    PlayerBlock& b = run.Block(slot);
    const PlayerStatLine& s = b.realSeason;
    if (s.seasonYearByte > kLastBonusSeasonByte) continue;
    // The added 0.1 avoids a division by zero and shades the rates down a little: 25 tackles in 10
    // games count as 2.475, just short of 2.5.
    const double games = s.games + 0.1;
    const double tpg = s.tackles / games;
    const double rpg = s.receptions / games;
    const double apg = s.rushingAttempts / games;
    const int total = b.ratings.totalDefenseRating;
    const std::string_view defense = TrimBlanks(b.player.defensePosition);
    const std::string_view offense = TrimBlanks(b.player.offensePosition);
    const bool line = defense == "DT" || defense == "DE" || defense == "DL";
    const bool backer = defense == "LB" || defense == "OLB" || defense == "ILB" || defense == "DE-LB";
    const bool back = defense == "S" || defense == "CB" || defense == "DB" || defense == "LB-S";
    int k = kQualifierNone;
    // Tackles decide where there are any; otherwise the total defense rating stands in for them.
    // The offensive position is looked at afterwards and can overrule the result, while figures in
    // its middle range leave it as it is.
    if (!defense.empty() && s.tackles > 0) {
      if (line) k = tpg >= 2.5 || (tpg >= 2 && total > 8) ? kQualifierPlus : tpg < 1.5 ? kQualifierMinus : k;
      if (backer) k = tpg >= 8 || (tpg >= 6.5 && total > 8) ? kQualifierPlus : tpg < 2.5 ? kQualifierMinus : k;
      if (back) k = tpg >= 2.5 ? kQualifierPlus : tpg < 1.5 ? kQualifierMinus : k;
    } else if (!defense.empty()) {
      if (line) k = total > 8 ? kQualifierPlus : total < 6 ? kQualifierMinus : k;
      if (backer) k = total > 7 ? kQualifierPlus : total < 5 ? kQualifierMinus : k;
      if (back) k = total > 6 ? kQualifierPlus : total < 4 ? kQualifierMinus : k;
    }
    if (offense == "RB" || offense == "RB-WR") {
      if (apg > 20) {
        k = kQualifierPlus;
      } else if (apg < 10 && (apg < 2 * rpg || apg < 3)) {
        k = kQualifierMinus;
      }
    } else if (offense == "WR" || offense == "TE-WR" || offense == "TE") {
      if (rpg >= 5) {
        k = kQualifierPlus;
      } else if (rpg < 2) {
        k = kQualifierMinus;
      }
    } else if (offense == "QB") {
      if (s.passAttempts > 30 * s.games) k = kQualifierPlus;
      if (defense.empty() && k < kQualifierNone) k = kQualifierNone;
    } else if (offense == "C" || offense == "G" || offense == "T" || offense == "C-G" || offense == "C-T" ||
               offense == "C-G-T" || offense == "G-T") {
      const int runBlock = b.ratings.runBlockRating;
      if (runBlock > 6) {
        k = kQualifierPlus;
      } else if (runBlock <= 4) {
        k = kQualifierMinus;
      }
    }
    // A plus needs a nearly full season: of 16 games, 15 keep it and 14 reduce it to none. A minus
    // is not touched.
    if (s.games < run.state().SeasonGames - 1 && k > kQualifierNone) k = kQualifierNone;
    b.depth.durabilityQualifier = static_cast<std::uint8_t>(std::clamp<int>(k, kQualifierMinus, kQualifierPlus));
  }
}

void ClearGameCounters(TeamLoadRun& run) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) ClearGameCounters(run.Block(slot).depth);
}

void ClearOversizedDepthValues(TeamLoadRun& run) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    for (auto& v : run.Block(slot).depth.depthValues) {
      // An oversized value is damage and is dropped, not cut to 10.
      if (v > kHighestDepthValue) v = 0;
    }
  }
}

void MarkKickBlockers(TeamLoadRun& run) {
  // The players known for blocking kicks are historical data that does not
  // ship with the program, so nobody is marked.
  run.state().KickBlockerCount = 0;
  run.state().KickBlockerFlag.fill(0);
}

void RewriteCommaBlankNames(TeamLoadRun& run) {
  constexpr std::size_t kLastCommaPosition = 18;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    std::string& name = run.Block(slot).player.fullName;
    const auto comma = name.find(',');
    if (comma == std::string::npos || comma > kLastCommaPosition || comma + 1 >= name.size() || name[comma + 1] != ' ')
      continue;
    // Turns "Last, First" into "Last,First" from the names already split for the side, so the
    // split must have run before.
    name = run.side.lastNames[slot] + "," + run.side.firstNames[slot];
  }
}

}  // namespace fb
