#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Game.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/injuries/InjuryCheck.h"
#include "roster/EffectiveRatings.h"
#include "store/PositionCodes.h"
#include "store/RandomDraw.h"
#include "store/EraTable.h"
#include "store/FormationLineups.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;

struct MatchupFixture {
  MatchupFixture() {
    for (int s = 1; s <= 2; ++s) game->Side(s).fatigueMeter.fill(100);
    game->offense.BallCarrier = FixtureSlot("Hale");
    game->offense.OffensivePlayCall = "SHORT";
    game->defense.CoverageKind = "MAN";
  }

  void Cover(const char* receiver, const char* defender) {
    game->snap.CoverageAssignment[FixtureSlot(receiver)] = FixtureSlot(defender);
  }

  void Run() { ComputePrePlayMatchups(*game, environment.Env(), draws); }

  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;
  LocalDraws draws;
};

TEST(Matchups, EraPassFactorBySeason) {
  struct Case {
    int year;
    double factor;
  };
  for (const Case c : {Case{1950, 1.5}, Case{1959, 1.5}, Case{1960, 1.6}, Case{1965, 2.1}, Case{1979, 3.5},
                       Case{1980, 4.2}, Case{2005, 4.2}}) {
    EXPECT_NEAR(EraPassFactorFor(c.year), c.factor, 1e-9) << c.year;
    MatchupFixture f;
    f.game->Side(2).team.seasonYear = static_cast<std::int16_t>(c.year);
    f.Run();
    EXPECT_NEAR(f.game->matchups.EraPassFactor, c.factor, 1e-9) << c.year;
  }
}

TEST(Matchups, NoBlitzersLeaveTheBlitzFiguresAtRest) {
  MatchupFixture f;
  f.Run();
  const MatchupTotals& t = f.game->matchups;
  EXPECT_EQ(t.BackBlitzers, 0);
  EXPECT_EQ(t.LinebackerBlitzers, 0);
  EXPECT_EQ(f.game->defense.BlitzerCount, 0);
  EXPECT_DOUBLE_EQ(t.NonBlitzShare, 1.0);
  EXPECT_DOUBLE_EQ(t.BackBlitzRatio, 1.0);
  EXPECT_FALSE(f.game->defense.CornerbackBlitzing);
  // Worked sums of the fixture's 4-3: run defence 8+7+9+8 up front, 8+9+7
  // behind them, 3+2 in the secondary.
  EXPECT_DOUBLE_EQ(t.TeamRunDefense, 61);
  // The line rushes 9+7+6+5.
  EXPECT_EQ(t.LinePassRush, 27);
  EXPECT_EQ(t.CarrierSlot, 3);
  EXPECT_EQ(t.PassCallDepthCode, 3);
  EXPECT_EQ(t.BackCount, 2);
  EXPECT_EQ(t.FirstBack, FixtureSlot("Dunmore"));
  EXPECT_EQ(t.LastBack, FixtureSlot("Ealing"));
}

TEST(Matchups, BlitzersByKindAndTheirShares) {
  MatchupFixture f;
  for (const char* name : {"Grant", "Ingle", "Pratt"}) f.game->defense.BlitzFlags[FixtureSlot(name)] = 1;
  f.game->defense.BlitzerCount = 3;
  f.Run();
  const MatchupTotals& t = f.game->matchups;
  EXPECT_EQ(t.LinebackerBlitzers, 2);
  EXPECT_EQ(t.OutsideLinebackerBlitzers, 1);
  EXPECT_EQ(t.InsideLinebackerBlitzers, 1);
  EXPECT_EQ(t.BackBlitzers, 1);
  EXPECT_EQ(f.game->defense.BlitzerCount, 3);
  EXPECT_TRUE(f.game->defense.SafetyBlitzing);
  EXPECT_DOUBLE_EQ(t.NonBlitzShare, (4.0 + 3 - 3 + 1) / (4 + 3 + 1));
  EXPECT_DOUBLE_EQ(t.BackBlitzRatio, 5.0 / 4.0);
  // Every blitzer adds 0.85 and a twentieth of his pass-rush rating, rounded
  // as it goes: Grant (5) 1.1 gives 1, Ingle (2) 1.95 gives 2, Pratt (1)
  // 2.9 gives 3.
  EXPECT_EQ(t.BlitzPressure, 3);
}

// A lineman by trade blitzing from a linebacker's slot rushes at three
// quarters: his trade is his position trimmed, read from the side's packed
// positions or, uncoded, from his text. Behind a whole line the blitz adds
// his rush rounded.
TEST(Matchups, ALinemanByTradeBlitzesAtThreeQuartersHowEverHisPositionIsRead) {
  struct Case {
    const char* position;
    bool lineman;
  };
  const int grant = FixtureSlot("Grant");
  for (const bool coded : {true, false}) {
    for (const Case c : {Case{"DE", true}, Case{" DT  ", true}, Case{"DL", true}, Case{"LB", false},
                         Case{"DEL", false}, Case{"D", false}, Case{"", false}}) {
      const auto rush = [&](bool blitzing) {
        MatchupFixture f;
        PlaySide& defence = f.game->Side(2);
        defence.players[grant].player.defensePosition = c.position;
        CodePlayerPositions(defence);
        if (!coded) defence.positionCodes[grant].coded = false;
        if (blitzing) {
          f.game->defense.BlitzFlags[grant] = 1;
          f.game->defense.BlitzerCount = 1;
        }
        f.Run();
        return f.game->matchups.TeamPassRush;
      };
      MatchupFixture f;
      PlaySide& defence = f.game->Side(2);
      defence.players[grant].player.defensePosition = c.position;
      int q = ComputeDefenderRatings(defence, grant, 1, 5).EffectivePassRush;
      if (q < 1 && defence.players[grant].ratings.passRushRating > 1) q = 1;
      const double g = (q + 2) * 3.5 * (c.lineman ? 0.75 : 1.0);
      EXPECT_DOUBLE_EQ(rush(true) - rush(false), std::floor(g + 0.5))
          << '"' << c.position << '"' << (coded ? " coded" : " uncoded");
    }
  }
}

// Only a blitzer's rush is cut for the plays he has been out; a man who
// stays back adds no rush, out or not.
TEST(Matchups, PlaysOutCutOnlyABlitzersRush) {
  const auto rushWith = [](bool blitzing, int playsOut) {
    MatchupFixture f;
    if (blitzing) {
      f.game->defense.BlitzFlags[FixtureSlot("Pratt")] = 1;
      f.game->defense.BlitzerCount = 1;
    }
    f.game->Side(2).playsOut[FixtureSlot("Pratt")] = playsOut;
    f.Run();
    return f.game->matchups.TeamPassRush;
  };
  EXPECT_DOUBLE_EQ(rushWith(false, 3), rushWith(false, 0));
  EXPECT_GT(rushWith(true, 0), rushWith(false, 0));
  EXPECT_LT(rushWith(true, 3), rushWith(true, 0));
}

TEST(Matchups, SpareCoverNeverPassesTwelve) {
  MatchupFixture f;
  f.Run();
  // Nobody is covered: 9+8+7+6 of spare backs.
  EXPECT_EQ(f.game->matchups.SpareCoverRating, 12);

  MatchupFixture covered;
  covered.Cover("Hale", "Moss");
  covered.Cover("Ives", "Nash");
  covered.Cover("Marsh", "Pratt");
  covered.Run();
  EXPECT_EQ(covered.game->matchups.SpareCoverRating, 6) << "Quinn alone is spare";
  EXPECT_EQ(covered.game->matchups.TargetCoverRating, 9) << "Moss covers the ball carrier";

  // The spare cover counts a back at his rating, even when he plays hurt.
  covered.game->Side(2).playsOut[FixtureSlot("Quinn")] = 2;
  covered.Run();
  EXPECT_EQ(covered.game->matchups.SpareCoverRating, 6);
}

TEST(Matchups, AlternateSeasonRatings) {
  MatchupFixture f;
  auto alternate = std::make_unique<BySlot<AlternateDefenseRatings>>();
  for (int s = 1; s <= kMaxPlayerSlot; ++s) {
    const PlayerRatingsRecord& r = f.game->Side(2).players[s].ratings;
    (*alternate)[s] = {r.runDefenseRating, r.passDefenseRating, r.passRushRating};
  }
  (*alternate)[FixtureSlot("Quinn")].passDefense = 3;
  (*alternate)[FixtureSlot("Grant")].passRush = 20;
  const BySide<const BySlot<AlternateDefenseRatings>*> bySide{nullptr, nullptr, alternate.get(), nullptr, nullptr};

  f.Cover("Hale", "Moss");
  f.Cover("Ives", "Nash");
  f.Cover("Marsh", "Pratt");
  f.game->defense.BlitzFlags[FixtureSlot("Grant")] = 1;
  f.game->defense.BlitzerCount = 1;
  f.Run();
  const int healthyRunBlock = f.game->matchups.TeamRunBlock;
  EXPECT_EQ(f.game->matchups.BlitzPressure, 1);
  f.game->Side(1).playsOut[FixtureSlot("Pike")] = 2;
  f.Run();
  EXPECT_EQ(f.game->matchups.TeamRunBlock, healthyRunBlock - 2) << "Pike's 8 cut to 6 while hurt";

  f.environment.Env().alternateRatings = &bySide;
  f.Run();
  EXPECT_EQ(f.game->matchups.SpareCoverRating, 3);
  EXPECT_EQ(f.game->matchups.BlitzPressure, 2) << "0.85 + 20 / 20";
  EXPECT_EQ(f.game->matchups.TeamRunBlock, healthyRunBlock) << "blockers count at their whole rating";
}

// A back split wide blocks for nobody, an end split wide for a third of his
// ratings, an extra blocker kept in gives the pass block none of his own;
// a call's mark on a man who is not on the field changes nothing.
TEST(Matchups, MenSplitWideOrKeptInBlockLess) {
  MatchupFixture plain;
  plain.Run();
  MatchupFixture f;
  OffensiveCall& off = f.game->offense;
  off.RbWideFlags[1] = 1;
  off.RbWidePlayers[1] = FixtureSlot("Fenn");
  off.RbWideFlags[2] = 1;
  off.RbWidePlayers[2] = FixtureSlot("Dunmore");
  off.TeWideFlags[1] = 1;
  off.TeWidePlayers[1] = FixtureSlot("Marsh");
  off.TeWidePlayers[2] = FixtureSlot("Ealing");  // not chosen
  off.ExtraBlockerFlags[3] = 1;
  off.ExtraBlockerPlayers[3] = FixtureSlot("Ealing");
  off.ExtraBlockerFlags[4] = 1;
  off.ExtraBlockerPlayers[4] = FixtureSlot("Pike");  // a lineman: only places 1 to 5 count
  f.Run();
  const MatchupTotals& before = plain.game->matchups;
  const MatchupTotals& after = f.game->matchups;
  // Dunmore blocks 3 and 2, Marsh 6 and 5 (a third: 1 and 1), Ealing passes 3.
  EXPECT_DOUBLE_EQ(before.SkillRunBlock - after.SkillRunBlock, 3 + 5);
  EXPECT_DOUBLE_EQ(before.SkillPassBlock - after.SkillPassBlock, 2 + 4);
  EXPECT_EQ(before.TeamRunBlock - after.TeamRunBlock, 3 + 5);
  EXPECT_EQ(before.TeamPassBlock - after.TeamPassBlock, 2 + 5 + 3);
  EXPECT_DOUBLE_EQ(after.BaseSkillRunBlock, before.BaseSkillRunBlock) << "formation 1's men as they line up";
}

// A call that marks a single man must still be seen as marking somebody,
// whichever kind of mark it is.
TEST(Matchups, EachMarkAloneCutsItsMansBlocking) {
  struct Case {
    const char* what;
    void (*mark)(OffensiveCall&);
    int runCut;
    int passCut;
  };
  const Case cases[] = {
      {"back split wide",
       [](OffensiveCall& off) {
         off.RbWideFlags[2] = 1;
         off.RbWidePlayers[2] = FixtureSlot("Dunmore");
       },
       3, 2},
      {"end split wide",
       [](OffensiveCall& off) {
         off.TeWideFlags[1] = 1;
         off.TeWidePlayers[1] = FixtureSlot("Marsh");
       },
       5, 5},
      {"extra blocker",
       [](OffensiveCall& off) {
         off.ExtraBlockerFlags[3] = 1;
         off.ExtraBlockerPlayers[3] = FixtureSlot("Ealing");
       },
       0, 3},
  };
  MatchupFixture plain;
  plain.Run();
  for (const Case& c : cases) {
    MatchupFixture f;
    c.mark(f.game->offense);
    f.Run();
    EXPECT_EQ(plain.game->matchups.TeamRunBlock - f.game->matchups.TeamRunBlock, c.runCut) << c.what;
    EXPECT_EQ(plain.game->matchups.TeamPassBlock - f.game->matchups.TeamPassBlock, c.passCut) << c.what;
  }
}

// Only the men behind the line cover, tire in coverage and blitz: a
// lineman marked to blitz or worn out changes none of the defence's sums.
TEST(Matchups, TheLineNeitherCoversNorTiresNorBlitzes) {
  MatchupFixture plain;
  plain.Run();
  MatchupFixture lineman;
  lineman.game->defense.BlitzFlags[FixtureSlot("Abbot")] = 1;
  lineman.game->Side(2).fatigueMeter[FixtureSlot("Abbot")] = 10;
  lineman.Run();
  const MatchupTotals& before = plain.game->matchups;
  const MatchupTotals& after = lineman.game->matchups;
  EXPECT_EQ(after.TeamPassCoverage, before.TeamPassCoverage);
  EXPECT_DOUBLE_EQ(after.TeamPassRush, before.TeamPassRush);
  EXPECT_EQ(after.LinePassRush, before.LinePassRush);
  EXPECT_EQ(after.BlitzPressure, before.BlitzPressure);
  EXPECT_EQ(lineman.game->defense.BlitzerCount, 0);

  MatchupFixture back;
  back.game->Side(2).fatigueMeter[FixtureSlot("Moss")] = 10;
  back.Run();
  EXPECT_LT(back.game->matchups.TeamPassCoverage, before.TeamPassCoverage) << "a tired corner covers less";
  EXPECT_DOUBLE_EQ(back.game->matchups.TeamPassRush, before.TeamPassRush);
}

TEST(Matchups, WithoutAnOffenceOnlyTheDefenceIsFigured) {
  MatchupFixture f;
  f.game->Side(2).team.seasonYear = 1965;
  f.game->defense.BlitzFlags[FixtureSlot("Pratt")] = 1;
  f.game->defense.BlitzerCount = 1;
  f.game->defense.DefensivePlayCall = "PREVENT";
  f.game->matchups.TeamRunBlock = 77;
  f.game->situation.OffenseSide = 0;
  f.Run();
  const MatchupTotals& t = f.game->matchups;
  EXPECT_NEAR(t.EraPassFactor, 2.1, 1e-9);
  EXPECT_EQ(t.BackBlitzers, 1);
  EXPECT_EQ(t.SpareCoverRating, 12) << "nobody to cover";
  EXPECT_EQ(t.TeamRunBlock, 77);
  EXPECT_EQ(f.game->defense.CoverageKind, "MAN") << "the call details wait for an offence";

  // No defence at all: nothing to figure, and nothing breaks.
  f.game->situation.DefenseSide = 0;
  f.game->matchups.EraPassFactor = 0;
  f.Run();
  EXPECT_EQ(f.game->matchups.EraPassFactor, 0);
}

TEST(Matchups, GoalLineAndPreventCoverage) {
  struct Case {
    const char* call;
    const char* kind;
    const char* depth;
    const char* kindAfter;
  };
  for (const Case c : {Case{"GOALLINE", "MAN", "TIGHT", "MAN"}, Case{"GOALLINE", "ZONE", "SHORT", "ZONE"},
                       Case{"PREVENT", "MAN", "DEEP", "ZONE"}}) {
    MatchupFixture f;
    f.game->defense.DefensivePlayCall = c.call;
    f.game->defense.CoverageKind = c.kind;
    f.Run();
    EXPECT_EQ(f.game->defense.CoverageDepth, c.depth) << c.call << " " << c.kind;
    EXPECT_EQ(f.game->defense.CoverageKind, c.kindAfter) << c.call << " " << c.kind;
  }
}

TEST(Matchups, PassDepthDrawsFromTheGivenGeneratorOnly) {
  MatchupFixture f;
  f.game->matchups.PassDepthBase = 10;
  f.Run();
  EXPECT_GE(f.game->matchups.PassDepth, 8);
  EXPECT_LE(f.game->matchups.PassDepth, 10);

  // Two previews from the same private generator state show the same figure.
  MatchupFixture again;
  again.game->matchups.PassDepthBase = 10;
  again.Run();
  EXPECT_EQ(again.game->matchups.PassDepth, f.game->matchups.PassDepth);
}

TEST(Matchups, LeagueNormsAverageTheDefencesSeasons) {
  MatchupFixture f;
  f.environment.program->eraTables.yardsPerRush.At(1, 1985) = 4.0;
  f.environment.program->eraTables.fieldGoalRate.At(1, 1985) = 0.7;
  f.game->Side(2).teamNumber = 2;
  f.Run();
  EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 4.0);
  EXPECT_DOUBLE_EQ(f.game->matchups.EraNormFieldGoalRate, 0.7);

  MatchupFixture empty;
  empty.game->Side(2).teamNumber = 0;
  empty.Run();
  EXPECT_DOUBLE_EQ(empty.game->matchups.EraNormYardsPerRush, 0.0) << "no players: no division by zero";
}

// The norms are kept between snaps: a man's new season, or a man who
// leaves the side, shows in the next snap's norms.
TEST(Matchups, LeagueNormsFollowTheDefencesRoster) {
  MatchupFixture f;
  f.environment.program->eraTables.yardsPerRush.At(1, 1985) = 4.0;
  f.environment.program->eraTables.yardsPerRush.At(1, 1990) = 6.0;
  PlaySide& defence = f.game->Side(2);
  defence.teamNumber = 2;
  f.Run();
  EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 4.0);

  std::vector<int> men;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (defence.players[slot].player.teamNumber == 2) men.push_back(slot);
  ASSERT_GE(men.size(), 2u);
  for (const int slot : men) defence.players[slot].realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
  f.Run();
  EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 6.0);

  defence.players[men[0]].realSeason.seasonYearByte = 1985 - kSeasonYearByteBase;
  for (std::size_t k = 1; k < men.size(); ++k) defence.players[men[k]].player.teamNumber = 3;
  f.Run();
  EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 4.0);

  // The one man left moves to the second league, whose row differs.
  f.environment.program->eraTables.yardsPerRush.At(2, 1985) = 5.0;
  defence.players[men[0]].player.leagueOfOrigin = 2;
  f.Run();
  EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 5.0);
}

// The check that keeps the norms looks at every man: one man joining the side
// or leaving it, wherever his slot lies, shows in the next snap's norms.
TEST(Matchups, LeagueNormsSeeEveryMansSlot) {
  MatchupFixture f;
  f.environment.program->eraTables.yardsPerRush.At(1, 1990) = 6.0;
  PlaySide& defence = f.game->Side(2);
  defence.teamNumber = 2;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) defence.players[slot].player.teamNumber = 3;
  f.Run();
  ASSERT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 0.0);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& man = defence.players[slot];
    man.player.teamNumber = 2;
    man.player.leagueOfOrigin = 1;
    man.realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
    f.Run();
    EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 6.0) << "slot " << slot << " joins";
    man.player.teamNumber = 3;
    f.Run();
    EXPECT_DOUBLE_EQ(f.game->matchups.EraNormYardsPerRush, 0.0) << "slot " << slot << " leaves";
  }
}

// What the lineups' ratings add up to, the offence's blocking and the
// defence's figures apart, and both.
auto BlockingSums(const Game& game) {
  const MatchupTotals& t = game.matchups;
  return std::make_tuple(t.BaseSkillRunBlock, t.BaseSkillPassBlock, t.SkillRunBlock, t.SkillPassBlock,
                         t.TeamRunBlock, t.TeamPassBlock);
}
auto DefenceSums(const Game& game) {
  const MatchupTotals& t = game.matchups;
  return std::make_tuple(t.TeamPassCoverage, t.TeamRunDefense, t.TeamPassRush, t.LinePassRush, t.TeamOverallDefense,
                         t.TargetCoverRating);
}
auto RatedSums(const Game& game) { return std::tuple_cat(BlockingSums(game), DefenceSums(game)); }

// A game in a run of the play box's loop, its men's positions coded as the
// game's preparation codes them: only lineups of coded men are kept.
void RunningLoop(MatchupFixture& f) {
  for (int side = 1; side <= 2; ++side) CodePlayerPositions(f.game->Side(side));
  f.game->flow.LoopRunning = true;
}

// Figured afresh: a copy of the game, whose lineups the ratings' memo never
// found standing. Asked last: the memo keeps the copy's lineups after.
auto SumsAfresh(const MatchupFixture& f) {
  MatchupFixture fresh;
  *fresh.game = *f.game;
  fresh.Run();
  return RatedSums(*fresh.game);
}

// Within a run of the play box's loop the memo takes a lineup of the same
// men as standing while no change is marked: every writer there of what the
// men's ratings read (whether a man plays hurt; nothing there moves their
// positions or ratings) marks it, and the next snap rates the men as a game
// that remembers nothing does.
TEST(Matchups, EveryWriterOfHowTheMenRateHasTheNextSnapSeeIt) {
  struct Case {
    const char* name;
    int side;
    std::function<void(MatchupFixture&, int)> before;
    std::function<void(MatchupFixture&, int)> write;
  };
  const auto sittingOut = [](MatchupFixture& f, int side, int man) {
    f.game->Side(side).playsOut[man] = 3;
    f.game->Side(side).players[man].depth.offensivePlays[kGameElement] = 1;
    f.game->Side(side).players[man].depth.defensivePlays[kGameElement] = 1;
  };
  const std::vector<Case> cases{
      {"a defender back from sitting out", 2, [&](MatchupFixture& f, int man) { sittingOut(f, 2, man); },
       [](MatchupFixture& f, int man) { AnnouncePlayerAvailability(*f.game, f.environment.Env(), 2, man); }},
      // Ratings so low that sitting out leaves them as they are: only his
      // rush, cut while he sits out, tells.
      {"a weak defender back from sitting out", 2,
       [&](MatchupFixture& f, int man) {
         PlayerRatingsRecord& ratings = f.game->Side(2).players[man].ratings;
         ratings.runDefenseRating = 2;
         ratings.passRushRating = 2;
         sittingOut(f, 2, man);
       },
       [](MatchupFixture& f, int man) { AnnouncePlayerAvailability(*f.game, f.environment.Env(), 2, man); }},
      {"a blocker back from sitting out", 1, [&](MatchupFixture& f, int man) { sittingOut(f, 1, man); },
       [](MatchupFixture& f, int man) { AnnouncePlayerAvailability(*f.game, f.environment.Env(), 1, man); }},
      // Out for the game while sitting out: the next check for injuries
      // spends his plays, on a play that hurts nobody.
      {"a defender out for the game", 2,
       [](MatchupFixture& f, int man) {
         f.game->Side(2).playsOut[man] = 5;
         f.game->Side(2).players[man].player.injuryGames = 1;
       },
       [](MatchupFixture& f, int man) {
         f.environment.rules.InjuryRate = 3;
         // The draws are found on a copy: the game itself is not copied
         // over, which would start another run of the loop.
         int seed = 1;
         for (;; ++seed) {
           ASSERT_LT(seed, 200);
           const auto trial = std::make_unique<Game>(*f.game);
           SeedRandom(seed);
           CheckPlayInjury(*trial, f.environment.Env());
           // No other change is marked: his plays spent are marked alone,
           // to his side alone.
           const auto marksBefore = f.game->platoons.fitnessStamps;
           const auto marksAfter = trial->platoons.fitnessStamps;
           if (trial->Side(2).playsOut[man] == 0 && !trial->injury.InjuryOnPlay &&
               marksAfter[2] == marksBefore[2] + 1 && marksAfter[1] == marksBefore[1])
             break;
         }
         SeedRandom(seed);
         CheckPlayInjury(*f.game, f.environment.Env());
       }},
  };
  for (const Case& c : cases) {
    MatchupFixture f;
    RunningLoop(f);
    const int man = c.side == 1 ? f.game->Side(1).offenseLineups[f.game->offense.OffenseFormation][1]
                                : f.game->Side(2).defenseLineups[f.game->defense.DefenseFormation][1];
    ASSERT_NE(man, 0) << c.name;
    c.before(f, man);
    f.Run();
    const auto before = RatedSums(*f.game);
    c.write(f, man);
    ASSERT_EQ(f.game->Side(c.side).playsOut[man], 0) << c.name;
    f.Run();
    EXPECT_NE(RatedSums(*f.game), before) << c.name;
    EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f)) << c.name;
  }
}

// The offence's blocking and the defensive line's sums are kept from snap to
// snap while the men stand, and with them what each man behind the line adds
// to the coverage; what follows the call or the lineup instead (who carries,
// the single wing's quarterback, the line's play, who blitzes, the free
// safety's support, who lines up where, the formation, which side has the
// ball) is seen by the next snap with no change marked.
TEST(Matchups, TheNextSnapsCallAndLineupMoveTheKeptSums) {
  struct Case {
    const char* name;
    std::function<void(Game&)> before;
    std::function<void(Game&)> write;
  };
  const auto nothing = [](Game&) {};
  const auto secondFormation = [](Game& game) {
    game.Side(1).offenseLineups[2] = test::FixtureOffenseLineup();
    game.offense.OffenseFormation = 2;
  };
  const std::vector<Case> cases{
      {"another carrier", nothing, [](Game& game) { game.offense.BallCarrier = FixtureSlot("Dunmore"); }},
      {"the single wing's quarterback blocks for the run",
       [](Game& game) { game.Side(1).offenseLineups[1][kQuarterbackSlot] = test::FixturePlayer("Garber"); },
       [](Game& game) { game.offense.OffenseAlignment = 7; }},
      {"another man on the line",
       nothing, [](Game& game) { game.Side(1).offenseLineups[1][7] = test::FixturePlayer("Rusk"); }},
      {"another formation on the field",
       [](Game& game) {
         game.Side(1).offenseLineups[2] = test::FixtureOffenseLineup();
         game.Side(1).offenseLineups[2][8] = test::FixturePlayer("Upton");
       },
       [](Game& game) { game.offense.OffenseFormation = 2; }},
      {"formation 1's men while another is on the field", secondFormation,
       [](Game& game) { game.Side(1).offenseLineups[1][2] = test::FixturePlayer("Garber"); }},
      {"the line plays inside", nothing, [](Game& game) { game.defense.LinePlay = "INSIDE"; }},
      {"another man on the defensive line", nothing,
       [](Game& game) { game.Side(2).defenseLineups[1][1] = test::FixturePlayer("Crane"); }},
      {"another man behind the line", nothing,
       [](Game& game) { game.Side(2).defenseLineups[1][9] = test::FixturePlayer("Odom"); }},
      {"a back blitzes", nothing, [](Game& game) { game.defense.BlitzFlags[FixtureSlot("Moss")] = 1; }},
      {"the free safety supports the run", [](Game& game) { game.coverage.FreeSafetySlot = 10; },
       [](Game& game) { game.defense.RunSupport = 1; }},
      {"another defensive formation",
       [](Game& game) {
         game.Side(2).defenseLineups[2] = test::FixtureFourThreeLineup();
         game.Side(2).defenseLineups[2][2] = test::FixturePlayer("Frost");
       },
       [](Game& game) { game.defense.DefenseFormation = 2; }},
      {"the other side has the ball",
       [](Game& game) { game.Side(2).offenseLineups[1][7] = test::FixturePlayer("Rusk"); },
       [](Game& game) {
         game.situation.OffenseSide = 2;
         game.situation.DefenseSide = 1;
       }},
  };
  for (const Case& c : cases) {
    MatchupFixture f;
    RunningLoop(f);
    c.before(*f.game);
    f.Run();
    const auto before = RatedSums(*f.game);
    const auto marks = f.game->platoons.fitnessStamps;
    c.write(*f.game);
    f.Run();
    ASSERT_EQ(f.game->platoons.fitnessStamps, marks) << c.name;
    EXPECT_NE(RatedSums(*f.game), before) << c.name;
    EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f)) << c.name;
  }
}

// A change marked to some man moves the marks of every lineup, and the kept
// sums stand then while each man of the lineup, and formation 1's man at a
// skill place where another stands on the field, is as he was: his position,
// his ratings and whether he sits out. A count of plays to sit out spent
// leaves him so; any other change to one of them has the next snap see it.
TEST(Matchups, AMarkedChangeKeepsTheSumsOnlyWhileEveryManIsAsHeWas) {
  struct Case {
    const char* name;
    std::function<void(Game&)> write;
    bool moves;
  };
  const auto man = [](Game& game, int side, const char* name) -> PlayerBlock& {
    return game.Side(side).players[FixtureSlot(name)];
  };
  const std::vector<Case> cases{
      {"a count of plays to sit out spent", [](Game& game) { game.Side(2).playsOut[FixtureSlot("Abbot")] = 2; }, false},
      {"a blocker's rating", [&](Game& game) { man(game, 1, "Pike").ratings.passBlockRating -= 2; }, true},
      {"a blocker's position",
       [&](Game& game) {
         man(game, 1, "Pike").player.offensePosition = "WR";
         CodePlayerPositions(game.Side(1));
       },
       true},
      {"formation 1's back off the field sitting out",
       [](Game& game) { game.Side(1).playsOut[FixtureSlot("Dunmore")] = 3; }, true},
      {"a defender's rating", [&](Game& game) { man(game, 2, "Moss").ratings.passDefenseRating -= 2; }, true},
      {"a lineman's position",
       [&](Game& game) {
         man(game, 2, "Abbot").player.defensePosition = "LB";
         CodePlayerPositions(game.Side(2));
       },
       true},
      // A man sent in has his place rated afresh, the others as kept but for
      // the one whose part changed with him.
      {"a lineman sent in as another starts to sit out",
       [](Game& game) {
         game.Side(2).defenseLineups[1][2] = test::FixturePlayer("Crane");
         game.Side(2).playsOut[FixtureSlot("Drake")] = 3;
       },
       true},
  };
  for (const Case& c : cases) {
    MatchupFixture f;
    RunningLoop(f);
    // Formation 1's first back stands apart from the field's, and a lineman
    // sits out.
    f.game->offense.OffenseFormation = 2;
    f.game->Side(1).offenseLineups[2] = test::FixtureOffenseLineup();
    f.game->Side(1).offenseLineups[2][1] = test::FixturePlayer("Rusk");
    f.game->Side(2).playsOut[FixtureSlot("Abbot")] = 3;
    f.Run();
    const auto before = RatedSums(*f.game);
    c.write(*f.game);
    f.game->platoons.MenChanged();
    f.Run();
    if (c.moves) {
      EXPECT_NE(RatedSums(*f.game), before) << c.name;
    } else {
      EXPECT_EQ(RatedSums(*f.game), before) << c.name;
    }
    EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f)) << c.name;
  }
}

// Each side's kept sums stand by its own men's mark: a change marked to one
// side's men has the next snap figure that side's sums as its men stand now
// and the other side's as they stood, both as a game that remembers nothing
// figures them, whichever side has the ball.
TEST(Matchups, AChangeMarkedToOneSidesMenIsSeenByThatSidesSumsAlone) {
  for (const int offence : {1, 2}) {
    for (const bool offenceChanged : {true, false}) {
      const std::string what = "side " + std::to_string(offence) + " has the ball, a man of the " +
                               (offenceChanged ? "offence" : "defence") + " sits out";
      MatchupFixture f;
      RunningLoop(f);
      f.game->situation.OffenseSide = offence;
      f.game->situation.DefenseSide = 3 - offence;
      f.Run();
      const auto blocking = BlockingSums(*f.game);
      const auto defence = DefenceSums(*f.game);
      const int changed = offenceChanged ? offence : 3 - offence;
      PlaySide& side = f.game->Side(changed);
      const int man = offenceChanged ? side.offenseLineups[f.game->offense.OffenseFormation][1]
                                     : side.defenseLineups[f.game->defense.DefenseFormation][1];
      ASSERT_NE(man, 0) << what;
      // He plays hurt from now on.
      side.playsOut[man] = 3;
      side.players[man].depth.offensivePlays[kGameElement] = 1;
      side.players[man].depth.defensivePlays[kGameElement] = 1;
      f.game->platoons.MenChanged(changed);
      f.Run();
      EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f)) << what;
      if (offenceChanged) {
        EXPECT_NE(BlockingSums(*f.game), blocking) << what;
        EXPECT_EQ(DefenceSums(*f.game), defence) << what;
      } else {
        EXPECT_EQ(BlockingSums(*f.game), blocking) << what;
        EXPECT_NE(DefenceSums(*f.game), defence) << what;
      }
    }
  }
}

// The sums are kept for every formation a side moves among: a formation
// the side comes back to is seen as it stands then, whatever changed in it,
// marked or not, while another was on the field.
TEST(Matchups, AFormationComeBackToIsSeenAsItStands) {
  struct Case {
    const char* name;
    std::function<void(Game&, int)> away;  // to formation 2, and back to 1 with 1
    std::function<void(MatchupFixture&)> write;
  };
  const auto offenceAway = [](Game& game, int formation) { game.offense.OffenseFormation = formation; };
  const auto defenceAway = [](Game& game, int formation) { game.defense.DefenseFormation = formation; };
  const std::vector<Case> cases{
      {"another man on the offensive line", offenceAway,
       [](MatchupFixture& f) { f.game->Side(1).offenseLineups[1][7] = test::FixturePlayer("Rusk"); }},
      {"another man on the defensive line", defenceAway,
       [](MatchupFixture& f) { f.game->Side(2).defenseLineups[1][1] = test::FixturePlayer("Crane"); }},
      {"a defender back from sitting out", defenceAway,
       [](MatchupFixture& f) {
         AnnouncePlayerAvailability(*f.game, f.environment.Env(), 2, f.game->Side(2).defenseLineups[1][1]);
       }},
  };
  for (const Case& c : cases) {
    MatchupFixture f;
    RunningLoop(f);
    f.game->Side(1).offenseLineups[2] = test::FixtureOffenseLineup();
    f.game->Side(2).defenseLineups[2] = test::FixtureFourThreeLineup();
    // Sitting out: only his coming back changes the sums.
    const int lineman = f.game->Side(2).defenseLineups[1][1];
    f.game->Side(2).playsOut[lineman] = 3;
    f.game->Side(2).players[lineman].depth.defensivePlays[kGameElement] = 1;
    f.Run();
    const auto before = RatedSums(*f.game);
    c.away(*f.game, 2);
    f.Run();
    c.write(f);
    c.away(*f.game, 1);
    f.Run();
    EXPECT_NE(RatedSums(*f.game), before) << c.name;
    EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f)) << c.name;
  }
}

// Who carries blocks for nobody, and but in a single wing neither does the
// quarterback: the blocking kept for the men takes them out of its sums as
// the call's marks weigh each place in turn, which a mark that changes
// nothing (an extra blocker on the line) has the snap do.
TEST(Matchups, TheCarrierAndTheQuarterbackAreTakenOutAsEachPlaceIsWeighed) {
  struct Case {
    const char* carrier;
    int alignment;
    int alsoAt;  // another place the carrier is put at: the quarterback's, or a second one
  };
  for (const Case c : {Case{nullptr, 0, 0}, Case{"Dunmore", 0, 0}, Case{"Dunmore", 7, 0}, Case{"Pike", 0, 0},
                       Case{"Garber", 0, kQuarterbackSlot}, Case{"Garber", 7, kQuarterbackSlot},
                       Case{"Dunmore", 0, 8}, Case{"Dunmore", 7, 8}}) {
    const std::string what = std::string(c.carrier != nullptr ? c.carrier : "nobody") + " " +
                             std::to_string(c.alignment) + " " + std::to_string(c.alsoAt);
    std::array<std::pair<int, int>, 2> blocking;
    for (const bool weighed : {false, true}) {
      MatchupFixture f;
      RunningLoop(f);
      const int carrier = c.carrier != nullptr ? FixtureSlot(c.carrier) : 0;
      f.game->offense.BallCarrier = carrier;
      f.game->offense.OffenseAlignment = c.alignment;
      if (c.alsoAt != 0) f.game->Side(1).offenseLineups[1][c.alsoAt] = static_cast<std::uint8_t>(carrier);
      if (weighed) {
        f.game->offense.ExtraBlockerFlags[4] = 1;
        f.game->offense.ExtraBlockerPlayers[4] = FixtureSlot("Tate");
      }
      f.Run();
      blocking[weighed] = {f.game->matchups.TeamRunBlock, f.game->matchups.TeamPassBlock};
    }
    EXPECT_EQ(blocking[0], blocking[1]) << what;
  }
}

// The memo lives on the thread and outlasts games: neither another game
// copied over the one it read, marks and all, nor a new run of the loop
// after a change no writer marked (a screen's, while the loop waits) finds
// the last answers standing.
TEST(Matchups, AnotherGameOrAnotherRunOfTheLoopIsRatedAfresh) {
  const auto hurt = [](Game& game) {
    const int man = game.Side(2).defenseLineups[game.defense.DefenseFormation][1];
    game.Side(2).playsOut[man] = 3;
  };
  {
    MatchupFixture f;
    RunningLoop(f);
    MatchupFixture other;
    *other.game = *f.game;
    hurt(*other.game);
    f.Run();
    const auto before = RatedSums(*f.game);
    ASSERT_EQ(f.game->platoons.fitnessStamps, other.game->platoons.fitnessStamps);
    *f.game = *other.game;
    f.Run();
    EXPECT_NE(RatedSums(*f.game), before);
    EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f));
  }
  {
    MatchupFixture f;
    RunningLoop(f);
    f.Run();
    const auto before = RatedSums(*f.game);
    hurt(*f.game);
    f.game->platoons.checkMemos = {};
    f.Run();
    EXPECT_NE(RatedSums(*f.game), before);
    EXPECT_EQ(RatedSums(*f.game), SumsAfresh(f));
  }
}

// The league norms of the defence, as the match-ups left them.
auto Norms(const Game& game) {
  const MatchupTotals& t = game.matchups;
  return std::make_tuple(t.EraNormYardsPerRush, t.EraNormCompletionPct, t.EraNormYardsPerCompletion,
                         t.EraNormInterceptionPct, t.EraNormSackPct, t.EraNormYardsPerPunt, t.EraNormPuntReturnAvg,
                         t.EraNormKickReturnAvg, t.EraNormFieldGoalRate);
}

// Figured from the men alone: a copy of the game that remembers no norms.
auto NormsAfresh(MatchupFixture& f) {
  auto fresh = std::make_unique<Game>(*f.game);
  fresh->matchups.EraNormsBySide = {};
  LocalDraws draws;
  ComputePrePlayMatchups(*fresh, f.environment.Env(), draws);
  return Norms(*fresh);
}

// Within a run of the loop the norms stand while no change to the men's
// origins is marked. A marked change, a new run of the loop after a change
// no writer marked (a screen's, while the loop waits) and another game
// copied over the one read, marks and all, each have the next snap figure
// the men as a game that remembers nothing does.
TEST(Matchups, LeagueNormsOfAnEarlierRunOrAnotherGameAreFiguredAfresh) {
  struct Case {
    const char* name;
    std::function<void(MatchupFixture&, PlayerBlock&)> write;
  };
  const std::vector<Case> cases{
      {"a marked change",
       [](MatchupFixture& f, PlayerBlock& man) {
         man.realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
         f.game->ChangedFromOutside();
       }},
      {"a new run of the loop",
       [](MatchupFixture& f, PlayerBlock& man) {
         man.player.leagueOfOrigin = 2;
         f.game->platoons.checkMemos = {};
       }},
      {"another game copied over",
       [](MatchupFixture& f, PlayerBlock& man) {
         const int slot = static_cast<int>(&man - &f.game->Side(2).players[1]) + 1;
         MatchupFixture other;
         *other.game = *f.game;
         other.game->Side(2).players[slot].realSeason.seasonYearByte = 1990 - kSeasonYearByteBase;
         ASSERT_EQ(other.game->menOriginsStamp, f.game->menOriginsStamp);
         *f.game = *other.game;
       }},
  };
  for (const Case& c : cases) {
    MatchupFixture f;
    EraTables& era = f.environment.program->eraTables;
    era.yardsPerRush.At(1, 1985) = 4.0;
    era.yardsPerRush.At(1, 1990) = 6.0;
    era.yardsPerRush.At(2, 1985) = 5.0;
    PlaySide& defence = f.game->Side(2);
    defence.teamNumber = 2;
    f.game->flow.LoopRunning = true;
    f.Run();
    const auto before = Norms(*f.game);
    ASSERT_EQ(before, NormsAfresh(f)) << c.name;
    PlayerBlock& man = defence.players[FixtureSlot("Moss")];
    ASSERT_EQ(man.player.teamNumber, 2) << c.name;
    c.write(f, man);
    f.Run();
    EXPECT_NE(Norms(*f.game), before) << c.name;
    EXPECT_EQ(Norms(*f.game), NormsAfresh(f)) << c.name;
  }
}

}  // namespace
}  // namespace fb
