/*
 * Checks the fatigue meter players bring into a game, which falls when their replay workload per
 * game runs ahead of their real one. Each case starts from the same fixture side and 16-game
 * rules, lets its arrange function change the side, rules or context, and then calls
 * InitFatigueMeters. The current meter and the game-start meter must both come out at the case's
 * value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/FixtureSide.h"
#include "team/FatigueStart.h"

namespace fb::test {
namespace {

// Dunmore touched the ball 298 times in 16 real games, 18.6 a game.
const int kFatigueStartTestBack = FixtureSlot("Dunmore");

// Rushes and receptions together are the replay touches. Games and receptions are stored in single
// bytes, so case values above 255 would wrap.
void SetReplay(PlaySide& side, int slot, int games, int rushes, int receptions) {
  PlayerStatLine& replay = side.players[slot].replaySeason;
  replay.games = static_cast<std::uint8_t>(games);
  replay.rushingAttempts = static_cast<std::int16_t>(rushes);
  replay.receptions = static_cast<std::uint8_t>(receptions);
}

// The arrange function receives the side, the rules and the context, so a case can change one of
// them just before the meters are set.
struct StartCase {
  const char* name;
  std::function<void(PlaySide&, LeagueRulesRecord&, UsageContext&)> arrange;
  int slot;
  double meter;
};

class FatigueStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(FatigueStart, SetsMeterAndCeiling) {
  auto side = std::make_unique<PlaySide>(MakeFixtureSide());
  side->load.SeasonGames = 16;
  LeagueRulesRecord rules;
  rules.GamesPerSeason = 16;
  rules.GameFatigueMeter = 1;
  EraTables era;
  UsageContext context{rules, era, GameTypeCode::League, true};
  const StartCase& c = GetParam();
  // The rules are changed after the context was built from them. The playoff and rule-off cases
  // therefore work only while the context refers to this record and does not hold a copy.
  c.arrange(*side, rules, context);
  InitFatigueMeters(*side, context);
  EXPECT_NEAR(side->fatigueMeter[c.slot], c.meter, 1e-9);
  EXPECT_NEAR(side->gameStartFatigueMeter[c.slot], c.meter, 1e-9);
  // The last slot must be fresh in each case, however hard the arranged player has worked.
  EXPECT_EQ(side->fatigueMeter[kMaxPlayerSlot], kFreshFatigue);
}

// His real pace is 298 / 16 = 18.625 touches. 149 in 8 games match it exactly and cost nothing.
// 224 in 8 are 28 a game, and the steps 1.1 to 1.5 add up to 6.5, leaving 93.5. 200 in 4 are 50 a
// game, and the steps 1.1 to 1.8 add up to 11.6, leaving 88.4.
const StartCase kStarts[] = {
    {"RealPaceIsFresh",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) { SetReplay(s, kFatigueStartTestBack, 8, 130, 19); },
     kFatigueStartTestBack, 100},
    // 224 touches in 8 games is 1.5 times his pace: 1.1 + ... + 1.5.
    {"HalfAgainHisPace",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) { SetReplay(s, kFatigueStartTestBack, 8, 200, 24); },
     kFatigueStartTestBack, 93.5},
    {"TwiceHisPaceCostsAllSteps",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) { SetReplay(s, kFatigueStartTestBack, 4, 180, 20); },
     kFatigueStartTestBack, 88.4},
    // One replay game of a 16-game season is too little to judge.
    {"OneReplayGameIsTooFew",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) { SetReplay(s, kFatigueStartTestBack, 1, 50, 10); },
     kFatigueStartTestBack, 100},
    {"FewRealTouchesAreTooFew",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) { SetReplay(s, FixtureSlot("Kemp"), 4, 0, 40); },
     FixtureSlot("Kemp"), 100},
    {"PasserWhoRunsMoreCountsAsABack",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) {
       s.players[kFatigueStartTestBack].player.offensePosition = "QB-RB";
       SetReplay(s, kFatigueStartTestBack, 4, 180, 20);
     },
     kFatigueStartTestBack, 88.4},
    {"PasserWhoPassesMoreIsAPasser",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext&) {
       s.players[kFatigueStartTestBack].player.offensePosition = "QB-RB";
       // 400 passes exceed even his 298 real touches, so the double position resolves to passer
       // and the heavy workload costs nothing.
       s.players[kFatigueStartTestBack].realSeason.passAttempts = 400;
       SetReplay(s, kFatigueStartTestBack, 4, 180, 20);
     },
     kFatigueStartTestBack, 100},
    {"ExhibitionStartsFresh",
     [](PlaySide& s, LeagueRulesRecord&, UsageContext& c) {
       // This workload costs 11.6 in a league game, so a meter of 100 can only come from the game
       // type.
       SetReplay(s, kFatigueStartTestBack, 4, 180, 20);
       c.gameType = GameTypeCode::Exhibition;
     },
     kFatigueStartTestBack, 100},
    {"PlayoffFolderStartsFresh",
     [](PlaySide& s, LeagueRulesRecord& r, UsageContext&) {
       SetReplay(s, kFatigueStartTestBack, 4, 180, 20);
       r.IsPlayoffFolder = 1;
     },
     kFatigueStartTestBack, 100},
    {"RuleOffStartsFresh",
     [](PlaySide& s, LeagueRulesRecord& r, UsageContext&) {
       SetReplay(s, kFatigueStartTestBack, 4, 180, 20);
       r.GameFatigueMeter = 0;
     },
     kFatigueStartTestBack, 100},
};

INSTANTIATE_TEST_SUITE_P(Cases, FatigueStart, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb::test
