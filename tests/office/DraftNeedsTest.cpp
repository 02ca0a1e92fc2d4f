/*
 * Checks how a team's drafting needs are weighed from its roster, its players' figures and the
 * free-agent pool, and how a code that covers two positions is settled on one. The tests build
 * players in memory, place them in a roster and read single weights out of what TeamNeed returns.
 * Random draws can take part, so a test seeds the generator or scripts the draws before it calls.
 * The quarterback's weight of 2 on an empty roster is the baseline that the later quarterback
 * tests count down from.
 */
#include <gtest/gtest.h>

#include <memory>

#include "office/DraftNeeds.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

using P = NeedPosition;
constexpr int kDraftNeedsTestTeam = 7;

// An empty code means no position on that side of the ball. Figures and ratings are left for the
// test to set on the returned copy before it goes into a roster.
PlayerBlock DraftNeedsTestPlayer(const char* offense, const char* defense = "", const char* special = "") {
  PlayerBlock p;
  p.player.teamNumber = kDraftNeedsTestTeam;
  p.player.offensePosition = offense;
  p.player.defensePosition = defense;
  p.player.specialTeamsPosition = special;
  p.depth.durabilityRating = 6;
  return p;
}

std::unique_ptr<RosterBlocks> Roster(const std::vector<PlayerBlock>& players) {
  auto roster = std::make_unique<RosterBlocks>();
  int slot = 1;
  // Player slots count from 1, so the first player listed lands in slot 1 and slot 0 stays as it
  // was made.
  for (const PlayerBlock& p : players) (*roster)[slot++] = p;
  return roster;
}

TEST(TeamNeed, ATeamWithoutPlayersWantsEveryPositionAlike) {
  const auto roster = Roster({});
  // The same weights are expected under three seeds, so they must not hang on what is drawn.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SeedRandom(seed);
    const NeedWeights w = TeamNeed(*roster, kDraftNeedsTestTeam, FreeAgentPoolTables{});
    for (P p : {P::QB, P::RB, P::WR, P::TE, P::C, P::T, P::G, P::DT, P::DE, P::ILB, P::OLB, P::CB, P::S})
      EXPECT_EQ(w[p], 2) << static_cast<int>(p);
    EXPECT_EQ(w[P::K], 0);
    EXPECT_EQ(w[P::P], 0);
    EXPECT_EQ(w[P::KR], 1);
    EXPECT_EQ(w[P::PR], 1);
  }
}

TEST(TeamNeed, ThreeBusyQuarterbacksOnAFullRosterCloseThePosition) {
  std::vector<PlayerBlock> players;
  // Three passers with 150 attempts apiece, then 42 players without a position to reach 45: the
  // fillers raise the head count but fill no position.
  for (int i = 0; i < 3; ++i) {
    PlayerBlock qb = DraftNeedsTestPlayer("QB");
    qb.realSeason.passAttempts = 150;
    players.push_back(qb);
  }
  while (players.size() < 45) players.push_back(DraftNeedsTestPlayer(""));
  const auto roster = Roster(players);
  for (std::uint64_t seed : {4u, 5u, 6u}) {
    SeedRandom(seed);
    EXPECT_EQ(TeamNeed(*roster, kDraftNeedsTestTeam, FreeAgentPoolTables{})[P::QB], 0);
  }
}

TEST(TeamNeed, ACentreWellBelowTheBestInThePoolAddsAHundred) {
  std::vector<PlayerBlock> players;
  PlayerBlock centre = DraftNeedsTestPlayer("C");
  centre.ratings.runBlockRating = 4;
  centre.ratings.passBlockRating = 4;
  players.push_back(centre);
  while (players.size() < 60) players.push_back(DraftNeedsTestPlayer(""));
  const auto roster = Roster(players);

  FreeAgentPoolTables pool;
  PlayerBlock better = DraftNeedsTestPlayer("C-G");
  // An agent counts as available only while his team number is kInPoolTeamNumber; the copy in
  // `taken` gets 0 and so offers no upgrade, though his ratings of 7 and 7 still beat the centre's
  // 4 and 4.
  better.player.teamNumber = kInPoolTeamNumber;
  better.ratings.runBlockRating = 7;
  better.ratings.passBlockRating = 7;
  pool.agents.push_back(better);
  FreeAgentPoolTables taken = pool;
  taken.agents[0].player.teamNumber = 0;

  for (std::uint64_t seed : {7u, 8u, 9u}) {
    SeedRandom(seed);
    const int upgrade = TeamNeed(*roster, kDraftNeedsTestTeam, pool)[P::C];
    // Seeding again with the same value gives both calls the same draws, so the difference of 100
    // can come only from the pool.
    SeedRandom(seed);
    const int none = TeamNeed(*roster, kDraftNeedsTestTeam, taken)[P::C];
    EXPECT_EQ(upgrade, none + 100);
    EXPECT_GE(none, 100);  // one centre is short of two on a full roster
  }
}

// A passer with too few throws to judge is no answer to the need, however
// good the passer weighed before him.
TEST(TeamNeed, AQuarterbackOfFewAttemptsTakesNothingOff) {
  PlayerBlock starter = DraftNeedsTestPlayer("QB-RB");
  // 150 attempts are enough to be judged, so the starter lowers the need from 2 to 1. The rookie's
  // 3 attempts, all completed, leave it at 1.
  starter.realSeason.passAttempts = 150;
  starter.realSeason.completions = 120;
  starter.realSeason.passingYards = 2400;
  starter.realSeason.passingTouchdowns = 20;
  PlayerBlock rookie = DraftNeedsTestPlayer("QB");
  rookie.realSeason.passAttempts = 3;
  rookie.realSeason.completions = 3;
  rookie.realSeason.passingYards = 60;
  const auto roster = Roster({starter, rookie});
  SeedRandom(11);
  const double draws[] = {0.9};  // the dual code stays a quarterback
  ScopedRandomScript script(draws);
  EXPECT_EQ(TeamNeed(*roster, kDraftNeedsTestTeam, FreeAgentPoolTables{})[P::QB], 1);
}

TEST(TeamNeed, PlayersOfOtherTeamsAreNotCounted) {
  PlayerBlock other = DraftNeedsTestPlayer("QB");
  other.player.teamNumber = kDraftNeedsTestTeam + 1;
  // Even 500 attempts must not lower the need, which stays at the 2 of an empty roster.
  other.realSeason.passAttempts = 500;
  const auto roster = Roster({other});
  SeedRandom(12);
  EXPECT_EQ(TeamNeed(*roster, kDraftNeedsTestTeam, FreeAgentPoolTables{})[P::QB], 2);
}

TEST(ResolveNeed, DualCodesFollowTheDraws) {
  struct Case {
    const char* offense;
    const char* defense;
    double draw;
    P resolvedOffense;
    P resolvedDefense;
  };
  // P::Count is the answer for a side without a position. A high draw takes C from "C-G" and a low
  // one G; plain codes such as "TE" and "DT" resolve to themselves.
  const Case cases[] = {
      {"C-G", "", 0.9, P::C, P::Count},  {"C-G", "", 0.1, P::G, P::Count},  {"RB-WR", "", 0.9, P::WR, P::Count},
      {"", "LB", 0.9, P::Count, P::OLB}, {"", "LB", 0.1, P::Count, P::ILB}, {"", "DB", 0.1, P::Count, P::S},
      {"TE", "DT", 0.5, P::TE, P::DT},
  };
  for (const Case& c : cases) {
    const PlayerBlock p = DraftNeedsTestPlayer(c.offense, c.defense);
    const double draws[] = {c.draw};
    ScopedRandomScript script(draws);
    EXPECT_EQ(ResolveOffenseNeed(p), c.resolvedOffense) << c.offense;
    EXPECT_EQ(ResolveDefenseNeed(p), c.resolvedDefense) << c.defense;
  }
  PlayerBlock halfback = DraftNeedsTestPlayer("HB");
  // No script is in force here: the figures decide. With 30 rushes against 10 catches he is a
  // running back, with 40 catches a tight end.
  halfback.realSeason.rushingAttempts = 30;
  halfback.realSeason.receptions = 10;
  EXPECT_EQ(ResolveOffenseNeed(halfback), P::RB);
  halfback.realSeason.receptions = 40;
  EXPECT_EQ(ResolveOffenseNeed(halfback), P::TE);
}

}  // namespace
}  // namespace fb
