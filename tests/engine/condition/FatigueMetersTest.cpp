#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/snap/SavedGame.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {
namespace {

// Every man's meters and counters on both sides, to hold two ways of
// stepping them to the same result.
std::vector<double> MeterState(const Game& game) {
  std::vector<double> values;
  for (int s = 1; s <= 2; ++s) {
    const PlaySide& side = game.Side(s);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const FatigueCounters& f = side.fatigue[slot];
      values.insert(values.end(), {side.fatigueMeter[slot], side.gameStartFatigueMeter[slot], double(f.PeriodPlays),
                                   double(f.ConsecutivePlays), double(ResumePlayerStateOf(game, s, slot).restPlays),
                                   double(f.ConsecutiveCarries), double(f.ConsecutiveTargets)});
    }
  }
  return values;
}

// A man of side 1 resting through 20 breaks: his letter, his ceiling and
// his meter before them, and his meter after some of them.
struct RestCase {
  char letter;
  double ceiling;
  double meter;
  std::vector<std::pair<int, double>> afterBreaks;
};

// Side 1 runs from formation 1 at side 2's 4-3; every player starts fresh
// and of average condition ('d'), in a 1985 season at 60 degrees.
class FatigueMeters : public ::testing::Test {
 protected:
  FatigueMeters() : game_(MakeFixtureGame()) {
    env_.rules.GameFatigueMeter = 1;
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game_->Side(s);
      side.fatigueMeter.fill(100);
      side.gameStartFatigueMeter.fill(100);
      for (PlayerBlock& b : side.players) b.depth.durabilityQualifier = 'd';
    }
  }

  // Every roll at its top and every real just below 1: no chance event
  // happens and the random spread of a cost cancels out.
  GameEnvironment Env() {
    const GameEnvironment& e = env_.Env();
    return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                           e.host,    e.computer, e.phases, e.snap, draws_,  e.tallies};
  }

  void Play(int kind, int carrier, int yards = 3) {
    game_->condition.BreakInPlay = false;
    game_->result.PlayKind = kind;
    game_->offense.BallCarrier = carrier;
    game_->result.PlayYards = yards;
    GameEnvironment env = Env();
    UpdateFatigueMeters(*game_, env);
  }

  void Break() {
    game_->condition.BreakInPlay = true;
    GameEnvironment env = Env();
    UpdateFatigueMeters(*game_, env);
    game_->condition.BreakInPlay = false;
  }

  double& Meter(int side, int slot) { return game_->Side(side).fatigueMeter[slot]; }
  void SetLetter(int side, int slot, char letter) {
    game_->Side(side).players[slot].depth.durabilityQualifier = static_cast<std::uint8_t>(letter);
  }

  void ExpectRests(const std::vector<RestCase>& cases) {
    const std::vector<int> slots{kBack, FixtureSlot("Ealing"), FixtureSlot("Hale"), FixtureSlot("Marsh"),
                                 FixtureSlot("Pike")};
    ASSERT_LE(cases.size(), slots.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
      SetLetter(1, slots[k], cases[k].letter);
      game_->Side(1).gameStartFatigueMeter[slots[k]] = cases[k].ceiling;
      Meter(1, slots[k]) = cases[k].meter;
    }
    for (int step = 1; step <= 20; ++step) {
      Break();
      for (std::size_t k = 0; k < cases.size(); ++k) {
        for (const auto& [breaks, expected] : cases[k].afterBreaks) {
          if (breaks != step) continue;
          EXPECT_NEAR(Meter(1, slots[k]), expected, 1e-9) << "case " << k << " after " << step;
        }
      }
    }
  }

  TestEnvironment env_;
  CountedDraws draws_{{}, kHigh};
  std::unique_ptr<Game> game_;
  const int kBack = FixtureSlot("Dunmore");
};

TEST_F(FatigueMeters, RuleOffLeavesEveryMeterFreshAndDrawsNothing) {
  env_.rules.GameFatigueMeter = 0;
  for (int play = 0; play < 5; ++play) {
    Play(kPlayKindRun, kBack);
    Play(kPlayKindPass, FixtureSlot("Hale"));
    Break();
  }
  for (int s = 1; s <= 2; ++s) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) EXPECT_EQ(Meter(s, slot), 100) << s << "/" << slot;
  }
  EXPECT_EQ(draws_.Taken(), 0u);
}

TEST_F(FatigueMeters, CarrierTiresFasterWithEveryCarryInARow) {
  // 1 + 0.5 a carry in a row + 0.2 a play in a row; below 90 the cost is
  // half as much again plus 1.
  for (const double expected : {98.3, 95.9, 92.8, 89.0, 81.25}) {
    Play(kPlayKindRun, kBack);
    EXPECT_NEAR(Meter(1, kBack), expected, 1e-9);
  }
  EXPECT_EQ(game_->Side(1).fatigue[kBack].ConsecutiveCarries, 5);
}

TEST_F(FatigueMeters, HalfTimeRestsEachConditionToItsFloor) {
  const int average = kBack;
  const int capped = FixtureSlot("Ealing");
  const int weak = FixtureSlot("Hale");
  const int strong = FixtureSlot("Marsh");
  SetLetter(1, weak, 'c');
  SetLetter(1, strong, 'e');
  for (int slot : {average, capped, weak, strong}) Meter(1, slot) = 50;
  Meter(1, average) = 60;
  game_->Side(1).gameStartFatigueMeter[capped] = 92;

  for (int step = 1; step <= 10; ++step) Break();
  EXPECT_GE(Meter(1, average), 95);
  EXPECT_GE(Meter(1, weak), 85);
  EXPECT_EQ(Meter(1, strong), 100);
  for (int step = 11; step <= 15; ++step) Break();
  EXPECT_EQ(Meter(1, average), 100);
  EXPECT_EQ(Meter(1, capped), 92);
  EXPECT_GE(Meter(1, weak), 90);
}

// Every break, step by step: the letter's gain a play, its floors after 10
// and 15 plays off, fresh at its full rest, and the start's cap over all. A
// letter outside 'c'..'e' only gains.
TEST_F(FatigueMeters, RestFollowsEachLetterPlayByPlay) {
  ExpectRests({
      {'c', 100, 40, {{9, 46.3}, {10, 85}, {14, 87.8}, {15, 90}, {19, 92.8}, {20, 100}}},
      {'d', 100, 40, {{9, 52.6}, {10, 95}, {13, 99.2}, {14, 100}, {15, 100}}},
      {'e', 100, 40, {{9, 58.9}, {10, 100}}},
      {'b', 100, 40, {{20, 40}}},
      {'f', 100, 40, {{9, 65.2}, {20, 96}}},
  });
}

// A resting man at or above his ceiling ends on it, unless his letter loses
// at a rest, or his ceiling lies above 100 (a resumed game can carry any):
// then a full rest makes him fresh, 100.
TEST_F(FatigueMeters, AManAtHisCeilingStaysThereOnlyWhereTheRestKeepsHim) {
  ExpectRests({
      {'d', 92, 92, {{1, 92}, {20, 92}}},
      {'d', 90, 95, {{1, 90}}},
      {'d', 120, 120, {{1, 120}, {15, 100}}},
      {'a', 100, 100, {{1, 99.3}}},
  });
}

TEST_F(FatigueMeters, AManOfBothSidesTiresLessOnlyUpTo1960) {
  // The first carry costs 1.7; a fifth of it, 0.34, is too small to be
  // spread at random. A ceiling below fresh adds a tenth before the fifth
  // is taken: 1.87, or 0.374 for a man of both sides.
  struct Case {
    int season;
    const char* offense;
    const char* defense;
    double ceiling;
    double meter;
  };
  for (const Case& c : {Case{1960, "RB", " LB  ", 100, 99.66}, Case{1961, "RB", "LB", 100, 98.3},
                        Case{1960, "RB", "     ", 100, 98.3}, Case{1960, "  ", "LB", 100, 98.3},
                        Case{1960, "RB", "LB", 95, 94.626}, Case{1961, "RB", "LB", 95, 93.13}}) {
    PlayerBlock& b = game_->Side(1).players[kBack];
    b.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.season - kSeasonYearByteBase);
    b.player.offensePosition = c.offense;
    b.player.defensePosition = c.defense;
    game_->Side(1).gameStartFatigueMeter[kBack] = c.ceiling;
    Meter(1, kBack) = c.ceiling;
    game_->Side(1).fatigue[kBack] = {};
    Play(kPlayKindRun, kBack);
    EXPECT_NEAR(Meter(1, kBack), c.meter, 1e-9)
        << c.season << " '" << c.offense << "' '" << c.defense << "' " << c.ceiling;
  }
}

TEST_F(FatigueMeters, BackWhoStartedTiredNeverShowsMore) {
  game_->Side(1).gameStartFatigueMeter[kBack] = 88;
  Meter(1, kBack) = 88;
  for (int round = 0; round < 3; ++round) {
    Play(kPlayKindRun, kBack);
    EXPECT_LE(Meter(1, kBack), 88);
    for (int step = 0; step < 15; ++step) {
      Break();
      EXPECT_LE(Meter(1, kBack), 88);
    }
    EXPECT_EQ(Meter(1, kBack), 88);
  }
}

TEST_F(FatigueMeters, KickPlayCountsEverybodyOffTheField) {
  const int tackle = FixtureSlot("Pike");
  const int end = FixtureSlot("Abbot");
  Play(kPlayKindRun, kBack);
  Meter(1, tackle) = 50;
  Meter(2, end) = 50;
  Play(kPlayKindKickoff, 0);
  EXPECT_NEAR(Meter(1, tackle), 51.4, 1e-9);
  EXPECT_NEAR(Meter(2, end), 51.4, 1e-9);
  EXPECT_EQ(game_->Side(1).fatigue[tackle].ConsecutivePlays, 0);
  EXPECT_EQ(game_->Side(1).fatigue[tackle].RestPlays, 1);
}

TEST_F(FatigueMeters, StrongLinebackerIsFreeForHisFirstSixPlaysOfAPeriod) {
  const int backer = FixtureSlot("Grant");
  SetLetter(2, backer, 'e');
  Meter(2, backer) = 90;
  for (int play = 1; play <= 6; ++play) Play(kPlayKindRun, kBack);
  EXPECT_EQ(Meter(2, backer), 90);
  // The seventh costs his grade, 0.1, at the 1980s' 70 per cent.
  Play(kPlayKindRun, kBack);
  EXPECT_NEAR(Meter(2, backer), 89.93, 1e-9);
}

// A down lineman past his fresh plays, four plays in a row, short of his
// stint: with every roll at its top his load is heavy once his snaps of the
// game, offence and defence with this one, pass 23 a game's quarter and 5
// more. He then pays 1 on top of his 0.7.
TEST_F(FatigueMeters, ALinemansHeavyLoadCountsHisSnapsOfBothSidesWithThisOne) {
  const int lineman = game_->Side(2).defenseLineups[1][1];
  struct Case {
    int quarter;
    std::int16_t defence;
    std::int16_t offence;
    double meter;
  };
  for (const Case& c : {Case{4, 27, 0, 99.3}, Case{4, 28, 0, 98.3}, Case{4, 0, 28, 98.3}, Case{4, 14, 14, 98.3},
                        Case{4, 13, 14, 99.3}, Case{2, 15, 0, 99.3}, Case{2, 16, 0, 98.3}}) {
    game_->situation.Quarter = c.quarter;
    PlayerDepthRecord& depth = game_->Side(2).players[lineman].depth;
    depth.defensivePlays[kGameElement] = c.defence;
    depth.offensivePlays[kGameElement] = c.offence;
    game_->Side(2).fatigue[lineman] = {};
    game_->Side(2).fatigue[lineman].PeriodPlays = 10;
    game_->Side(2).fatigue[lineman].ConsecutivePlays = 3;
    Meter(2, lineman) = 100;
    Play(kPlayKindPass, FixtureSlot("Hale"));
    EXPECT_NEAR(Meter(2, lineman), c.meter, 1e-9)
        << "quarter " << c.quarter << " defence " << c.defence << " offence " << c.offence;
  }
}

// A down lineman's stint is long from its shortest on a hot day with every
// roll at its bottom: the weak letter's 5 as a lineman's 4, the average
// letter's 6 as 5, less 1 for the heat, the strong letter's 15 as 12, less
// 1. Past his fresh plays he pays his grade at the 1980s' share (the weak
// letter's in full), the heat's 0.2 from his fifth play in a row, and 1 on
// top from the play his stint is long.
TEST_F(FatigueMeters, ALinemansStintIsLongFromItsShortest) {
  const int lineman = game_->Side(2).defenseLineups[1][1];
  game_->weather.Temperature = 90;
  struct Case {
    char letter;
    double grade;
    int firstLong;
  };
  for (const Case& c : {Case{'c', 1.5, 3}, Case{'d', 0.7, 4}, Case{'e', 0.35, 11}}) {
    SetLetter(2, lineman, c.letter);
    game_->condition = {};
    game_->Side(2).fatigue[lineman] = {};
    game_->Side(2).fatigue[lineman].PeriodPlays = 10;
    CountedDraws low({}, 0.0001);
    const GameEnvironment& e = env_.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, low,     e.tallies};
    game_->result.PlayKind = kPlayKindPass;
    game_->offense.BallCarrier = FixtureSlot("Hale");
    for (int play = 1; play <= 12; ++play) {
      Meter(2, lineman) = 100;
      UpdateFatigueMeters(*game_, env);
      const double cost = c.grade + (play >= 5 ? 0.2 : 0) + (play >= c.firstLong ? 1 : 0);
      EXPECT_NEAR(Meter(2, lineman), 100 - cost, 1e-9) << c.letter << " play " << play;
    }
  }
}

// A slot whose man belongs to another team is nobody's: neither a play, a
// kick nor a break tires him or rests him, on the field or off it.
TEST_F(FatigueMeters, AnotherTeamsManInASlotIsLeftAlone) {
  const int tackle = FixtureSlot("Pike");
  const int end = FixtureSlot("Abbot");
  game_->Side(1).players[tackle].player.teamNumber = game_->Side(1).teamNumber + 1;
  game_->Side(2).players[end].player.teamNumber = game_->Side(2).teamNumber + 1;
  for (const int kind : {kPlayKindRun, kPlayKindKickoff, -1}) {
    Meter(1, tackle) = 50;
    Meter(2, end) = 50;
    if (kind < 0) {
      Break();
    } else {
      Play(kind, kBack);
    }
    EXPECT_EQ(Meter(1, tackle), 50) << kind;
    EXPECT_EQ(Meter(2, end), 50) << kind;
    EXPECT_EQ(game_->Side(1).fatigue[tackle].RestPlays, 0) << kind;
    EXPECT_EQ(game_->Side(2).fatigue[end].ConsecutivePlays, 0) << kind;
  }
}

// The meters keep each formation's lineup as they last read it: a man sent
// in at a place of an unchanged formation plays the next snap, and the man
// he replaced rests it, on either side of the ball.
TEST_F(FatigueMeters, AManSentInBetweenSnapsPlaysTheNextOne) {
  const int fenn = FixtureSlot("Fenn");
  for (const bool offence : {true, false}) {
    const int s = offence ? 1 : 2;
    FormationLineup& lineup = offence ? game_->Side(1).offenseLineups[game_->offense.OffenseFormation]
                                      : game_->Side(2).defenseLineups[game_->defense.DefenseFormation];
    Play(kPlayKindRun, kBack);
    Play(kPlayKindRun, kBack);
    const int out = lineup[8];
    ASSERT_NE(out, 0) << offence;
    ASSERT_EQ(game_->Side(s).fatigue[fenn].ConsecutivePlays, 0) << offence;
    lineup[8] = static_cast<std::uint8_t>(fenn);
    Play(kPlayKindRun, kBack);
    EXPECT_EQ(game_->Side(s).fatigue[fenn].ConsecutivePlays, 1) << offence;
    EXPECT_EQ(game_->Side(s).fatigue[out].ConsecutivePlays, 0) << offence;
    EXPECT_EQ(game_->Side(s).fatigue[out].RestPlays, 1) << offence;
    lineup[8] = static_cast<std::uint8_t>(out);
  }
}

// The men on the field read their draws in place from a run long enough
// for 17 a man: one man alone on the field, at every place of both sides,
// of every condition and era, fresh in the game or with a heavy load of
// snaps behind him, with every roll at its top or its bottom, never takes
// more in a play.
TEST_F(FatigueMeters, NoManOnTheFieldTakesMoreThan17DrawsInAPlay) {
  constexpr std::size_t kMostAMan = 17;
  game_->offense.OffenseFormation = 1;
  game_->defense.DefenseFormation = 1;
  game_->weather.Temperature = 90;
  for (int s = 1; s <= 2; ++s) {
    for (int place = 1; place <= kFormationSlotCount; ++place) {
      const PlaySide& own = game_->Side(s);
      const int man = s == 1 ? own.offenseLineups[1][place] : own.defenseLineups[1][place];
      // Everybody else of both sides belongs to another team.
      for (int t = 1; t <= 2; ++t) {
        PlaySide& side = game_->Side(t);
        for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
          side.players[slot].player.teamNumber = t == s && slot == man ? side.teamNumber : side.teamNumber + 1;
        }
      }
      PlaySide& side = game_->Side(s);
      for (const char letter : {'c', 'd', 'e'}) {
        for (const int season : {1955, 1985, 2020}) {
          for (const std::int16_t snaps : {0, 200}) {
            for (const double real : {kHigh, 0.0001}) {
              for (const int kind : {kPlayKindRun, kPlayKindPass}) {
                SetLetter(s, man, letter);
                side.players[man].realSeason.seasonYearByte = static_cast<std::uint8_t>(season - kSeasonYearByteBase);
                side.players[man].depth.defensivePlays[kGameElement] = snaps;
                side.fatigue[man] = FatigueCounters{};
                side.fatigueMeter[man] = side.gameStartFatigueMeter[man] = 95;
                CountedDraws draws({}, real);
                const GameEnvironment& e = env_.Env();
                GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                                    e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
                game_->result.PlayKind = kind;
                game_->offense.BallCarrier = s == 1 ? man : 0;
                for (int play = 1; play <= 25; ++play) {
                  const std::size_t before = draws.Taken();
                  UpdateFatigueMeters(*game_, env);
                  EXPECT_LE(draws.Taken() - before, kMostAMan)
                      << "side " << s << " place " << place << " letter " << letter << " season " << season
                      << " snaps " << snaps << " real " << real << " kind " << kind << " play " << play;
                }
              }
            }
          }
        }
      }
    }
  }
}

// In a run of the play box's loop the meters keep which men of a bench sit
// at their ceiling from one step to the next, and owe them their plays off.
// Men moving between the field and the bench, a change from outside marked
// on the game, and a new run of the loop: every man's meter and counters
// stay those the same steps give outside the loop, where nothing is kept,
// read as the resume point reads them while the run goes on, and in the
// counters themselves once it ends.
TEST_F(FatigueMeters, TheLoopsBenchStepsAsEveryStepOutsideIt) {
  const int fenn = FixtureSlot("Fenn");
  const int nolan = FixtureSlot("Nolan");
  const int garber = FixtureSlot("Garber");
  const int kemp = FixtureSlot("Kemp");
  const int hale = FixtureSlot("Hale");
  const int drake = FixtureSlot("Drake");
  for (int s = 1; s <= 2; ++s) {
    FormationLineup second = FixtureOffenseLineup();
    second[1] = static_cast<std::uint8_t>(fenn);
    second[5] = static_cast<std::uint8_t>(nolan);
    game_->Side(s).offenseLineups[2] = second;
  }
  auto outside = std::make_unique<Game>(*game_);
  game_->flow.LoopRunning = true;

  std::uint64_t seed = 0;
  // Both games take the step with the same draws; -1 is a break.
  const auto step = [&](int kind, int formation = 1, int carrier = 0) {
    ++seed;
    for (Game* game : {game_.get(), outside.get()}) {
      SeedRandom(seed);
      CountedDraws draws;
      const GameEnvironment& e = env_.Env();
      GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
      game->condition.BreakInPlay = kind < 0;
      game->result.PlayKind = std::max(kind, 0);
      game->offense.OffenseFormation = formation;
      game->offense.BallCarrier = carrier;
      UpdateFatigueMeters(*game, env);
      game->condition.BreakInPlay = false;
    }
  };
  const auto change = [&](auto&& write) {
    write(*game_);
    write(*outside);
  };
  const auto expectSame = [&](const char* what) { EXPECT_EQ(MeterState(*game_), MeterState(*outside)) << what; };

  for (int play = 0; play < 4; ++play) step(kPlayKindRun, 1, kBack);
  expectSame("the first formation's plays");
  for (int play = 0; play < 4; ++play) step(kPlayKindPass, 2, fenn);
  expectSame("the bench men's plays");
  for (int rest = 0; rest < 16; ++rest) step(-1);
  expectSame("the breaks that bring them back to their ceilings");
  step(kPlayKindRun, 2, nolan);
  step(kPlayKindKickoff);
  step(kPlayKindRun, 1, kBack);
  expectSame("men back on the field after sitting at their ceilings");

  change([&](Game& game) {
    game.Side(1).fatigueMeter[garber] = 60;
    game.Side(2).gameStartFatigueMeter[kemp] = game.Side(2).fatigueMeter[kemp] = 92;
    game.Side(2).players[kemp].depth.durabilityQualifier = 'a';
    // Men on the field: what the loop keeps of them is found again too.
    game.Side(2).players[drake].depth.durabilityQualifier = 'c';
    game.Side(2).players[drake].realSeason.seasonYearByte = static_cast<std::uint8_t>(1955 - kSeasonYearByteBase);
    game.Side(1).gameStartFatigueMeter[hale] = 95;
    game.ChangedFromOutside();
  });
  step(-1);
  step(kPlayKindRun, 1, kBack);
  expectSame("a change from outside the loop");
  // His new letter loses at every rest, from his ceiling too.
  EXPECT_NEAR(game_->Side(2).fatigueMeter[kemp], 90.6, 1e-9);

  change([&](Game& game) {
    game.platoons.checkMemos = {};
    game.Side(1).fatigueMeter[garber] = 70;
    game.Side(2).players[kemp].depth.durabilityQualifier = 'c';
    game.Side(1).players[hale].depth.durabilityQualifier = 'e';
  });
  step(-1);
  step(kPlayKindPass, 2, fenn);
  expectSame("a change before a new run of the loop");
  // Long off the field, he is fresh again at his first rest.
  EXPECT_EQ(game_->Side(1).fatigueMeter[garber], 100);

  PayOwedRests(*game_);
  for (int s = 1; s <= 2; ++s) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      EXPECT_EQ(game_->Side(s).fatigue[slot].RestPlays, outside->Side(s).fatigue[slot].RestPlays) << s << " " << slot;
    }
  }
}

// However a run of the play box's loop ends, the men's counters then hold
// every rest its steps owed them.
TEST_F(FatigueMeters, AnEndedRunOfTheLoopLeavesNoRestOwed) {
  game_->flow.LoopRunning = true;
  for (int rest = 0; rest < 3; ++rest) Break();
  std::vector<int> read;
  for (int s = 1; s <= 2; ++s) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) read.push_back(RestPlaysOf(*game_, s, slot));
  }
  // The bench settled at the first break and was owed the two after it.
  EXPECT_EQ(game_->Side(1).fatigue[kBack].RestPlays + 2, RestPlaysOf(*game_, 1, kBack));

  game_->flow.LoopRunning = false;
  game_->modes.AutoplayExitRequested = 1;
  GameEnvironment env = Env();
  GameFlow flow(*game_, env);
  ASSERT_EQ(SetPlaybox(flow), PlayBoxStop::AutoplayExit);
  std::vector<int> counted;
  for (int s = 1; s <= 2; ++s) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) counted.push_back(game_->Side(s).fatigue[slot].RestPlays);
  }
  EXPECT_EQ(counted, read);
  EXPECT_EQ(RestPlaysOf(*game_, 1, kBack), game_->Side(1).fatigue[kBack].RestPlays);
}
// Where the batch of the game's own draws ends within a side's step, the men
// before its end read their draws where they lie and the man it ends on
// draws one by one: the step takes the very reals, in their order, that it
// takes drawing every one of them one by one.
TEST_F(FatigueMeters, AStepTheBatchEndsWithinTakesTheDrawsOneByOneWould) {
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  constexpr std::size_t kMostAStep = 2 * 17 * kFormationSlotCount;
  game_->offense.OffenseFormation = 1;
  game_->defense.DefenseFormation = 1;
  game_->weather.Temperature = 90;
  for (int s = 1; s <= 2; ++s) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SetLetter(s, slot, "cde"[slot % 3]);
  }
  // Long stints and heavy loads, so that the men take their draws.
  for (int play = 0; play < 12; ++play) Play(kPlayKindRun, kBack, 2);
  for (std::size_t left = 0; left <= kMostAStep; left += 3) {
    const auto leaveInTheBatch = [&] {
      SeedRandom(left + 1);
      static_cast<void>(RandomReal());
      SkipReals(kBatch - 1 - left);
    };
    leaveInTheBatch();
    std::vector<double> reals(kMostAStep + 1);
    for (double& r : reals) r = RandomReal();

    GameEnvironment env = env_.Env();
    auto nearTheEnd = std::make_unique<Game>(*game_);
    leaveInTheBatch();
    UpdateFatigueMeters(*nearTheEnd, env);
    const double next = RandomReal();

    auto oneByOne = std::make_unique<Game>(*game_);
    std::size_t taken = 0;
    {
      ScopedRandomScript script(reals);
      UpdateFatigueMeters(*oneByOne, env);
      taken = reals.size() - script.Remaining();
    }
    ASSERT_LT(taken, reals.size());
    EXPECT_GT(taken, 100u);
    EXPECT_EQ(next, reals[taken]) << "left " << left;
    EXPECT_EQ(MeterState(*nearTheEnd), MeterState(*oneByOne)) << "left " << left;
  }
}

}  // namespace
}  // namespace fb::test
