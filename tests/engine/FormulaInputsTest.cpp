// The adapter from a game to the run and pass formulas' inputs, on the
// teams of a generated 2017 league loaded and prepared as a game start
// prepares them, with the coverage and match-ups of the snap worked out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FormulaInputFields.h"
#include "engine/FormulaInputs.h"
#include "engine/GamePreparation.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/ScrimmageResolution.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/PositionCodes.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using ::testing::IsEmpty;

// Side 1 has the ball at its own 30, both sides in their formation 1.
struct PreparedSnap : test::PreparedLeague {
  // A fatal assertion can't be used in a constructor, so the result of loading is kept and the
  // tests assert it before they touch the game. The rules are set before the load so that the
  // preparation already sees them.
  PreparedSnap() {
    rules.HomeFieldOn = 1;
    rules.PrePlayAnalysis = 1;
    loaded = LoadFirstSnap(*game);
  }

  PlaySide& Offense() { return game->Side(1); }
  PlaySide& Defense() { return game->Side(2); }

  // The call, its man with the ball (a roster slot of the offence), and the
  // coverage and match-ups of the snap, as the snap driver has them.
  void Call(const std::string& call, int carrier) {
    // The order matters: coverage is assigned for the call and carrier just set, and the match-ups
    // are then computed from that coverage. It may be used again on the same game, where it
    // replaces the earlier call, so a test can go through several plays.
    game->offense.OffensivePlayCall = call;
    game->offense.BallCarrier = carrier;
    GameDraws draws;
    AssignPassCoverage(*game, draws);
    ComputePrePlayMatchups(*game, Env(), draws);
  }

  bool loaded = false;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

// Looks through the backs, receivers and quarterback in slots 1 to 6. The blockers from slot 7 on
// don't count, so a guard with the ball is not found here.
bool InSkillSlot(const PlaySide& side, int formation, int player) {
  for (int k = 1; k <= 6; ++k)
    if (side.offenseLineups[formation][k] == player) return true;
  return false;
}

TEST(FormulaInputs, TheCarrierRunsWithHisOwnStatistics) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  struct Case {
    std::string call;
    std::function<int(const PlaySide&)> carrier;
    int formationSlot;  // 0: he stands in none of slots 1..6
    std::string position;
    bool holder;
  };
  // The carriers are functions because the roster slots are known only once the league is loaded.
  // The guard from slot 8 keeps his position text although his formation slot is 0, while the
  // holder and the kicker are expected with an empty position.
  const std::vector<Case> cases{
      {"FAKERUN-HOLDER", [](const PlaySide& s) { return int{s.roles.holder}; }, 0, "", true},
      {"FAKERUN-KICKER", [](const PlaySide& s) { return int{s.roles.kicker}; }, 0, "", false},
      {"SWEEP", [](const PlaySide& s) { return int{s.offenseLineups[1][1]}; }, 1, "RB", false},
      {"QBSNEAK", [](const PlaySide& s) { return int{s.offenseLineups[1][6]}; }, 6, "QB", false},
      {"BUSTEDL", [](const PlaySide& s) { return int{s.offenseLineups[1][8]}; }, 0, "G", false},
  };
  const int back = f.Offense().offenseLineups[1][1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const int carrier = c.carrier(f.Offense());
    ASSERT_NE(carrier, 0);
    // Checks the premise of the case: a holder or kicker who also stood in a skill slot would
    // rightly get that slot's number, and the expected 0 would be wrong.
    if (c.formationSlot == 0) {
      ASSERT_FALSE(InSkillSlot(f.Offense(), 1, carrier));
    }
    // A line of his own that no back in the formation has.
    PlayerStatLine& real = f.Offense().players[carrier].realSeason;
    // The back keeps the line the league gave him. The others get 3 carries for 17 yards with a
    // long run of 9, about 5.67 a carry, so figures borrowed from the back would show.
    if (carrier != back) {
      real.rushingAttempts = 3;
      real.rushingYards = 17;
      real.longestRun = 9;
    }
    // Real season, replay season and this game get different counts (3 for the added line, 5 and
    // 2), so reading one table in place of another fails one of the checks below.
    f.Offense().gameStats[carrier].rushingAttempts = 2;
    f.Offense().players[carrier].replaySeason.rushingAttempts = 5;
    f.Offense().rushingUsageLevel[carrier] = 2;
    f.Offense().fatigueMeter[carrier] = 71;
    f.Call(c.call, carrier);

    const RunPlayInputs in = RunPlayInputsFrom(*f.game, f.Env());
    EXPECT_EQ(in.Carrier.Slot, carrier);
    EXPECT_EQ(in.CarrierSlot, c.formationSlot);
    EXPECT_EQ(in.Carrier.OffensePosition, c.position);
    EXPECT_EQ(in.Carrier.Holder, c.holder);
    EXPECT_EQ(in.Carrier.Real.RushAttempts, real.rushingAttempts);
    EXPECT_EQ(in.Carrier.Real.RushLong, real.longestRun);
    EXPECT_EQ(in.Carrier.Replay.RushAttempts, 5);
    EXPECT_EQ(in.Carrier.ThisGame.RushAttempts, 2);
    EXPECT_EQ(in.Carrier.RushUsageLevel, 2);
    EXPECT_DOUBLE_EQ(in.Carrier.Fatigue, 71);
    EXPECT_DOUBLE_EQ(in.RunnerYardsPerCarry, static_cast<double>(real.rushingYards) / real.rushingAttempts);
    EXPECT_DOUBLE_EQ(in.RunnerLongRun, real.longestRun);
    EXPECT_EQ(in.Carrier.SeasonYear, 2017);
    // A carrier outside the skill slots counts as fitting too, since there is no slot for him to
    // be out of place in.
    EXPECT_TRUE(in.SlotFits);
    // The slot table is read from 1 to 6, so a carrier with formation slot 0 has no entry to
    // compare.
    if (c.formationSlot != 0) {
      EXPECT_EQ(in.Slots[c.formationSlot].Slot, carrier);
    }
  }
}

// The carrier's fit reads the position his side packed for the game, or
// his text when it packed none: padded or not, either way it is the fit
// check's answer for the text.
TEST(FormulaInputs, TheCarrierFitsHisSlotAsTheCheckHasHisPosition) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  const int back = f.Offense().offenseLineups[1][1];
  ASSERT_NE(back, 0);
  for (const char* position : {"RB", " RB  ", "QB", "QB   ", "WR", "RB-WR"}) {
    for (const bool coded : {true, false}) {
      SCOPED_TRACE(testing::Message() << "'" << position << "' coded " << coded);
      // A side that packed none keeps a stale word, which must not be read.
      f.Offense().players[back].player.offensePosition = coded ? position : "QB";
      // In the uncoded pass this packs QB, the text is then changed to the position under test and
      // the coded mark is cleared. With "RB" the packed word says QB and the text says RB, and the
      // answer has to be the one for RB.
      CodePlayerPositions(f.Offense());
      f.Offense().players[back].player.offensePosition = position;
      if (!coded) f.Offense().positionCodes[back].coded = false;
      f.Call("SWEEP", back);
      const RunPlayInputs in = RunPlayInputsFrom(*f.game, f.Env());
      // The fit is asked of slot 1, so the comparison would mean nothing if the back had been
      // placed elsewhere.
      ASSERT_EQ(in.CarrierSlot, 1);
      EXPECT_EQ(in.SlotFits, CheckOffensiveSlotFit(f.Offense().plan, 1, 1, position).inPosition);
    }
  }
  // A quarterback in the back's place is out of position.
  f.Offense().players[back].player.offensePosition = "QB";
  CodePlayerPositions(f.Offense());
  // The coverage and match-ups are not worked out again: the fit is read from the packed positions
  // at the time the inputs are built.
  EXPECT_FALSE(RunPlayInputsFrom(*f.game, f.Env()).SlotFits);
}

TEST(FormulaInputs, CountsAndLabelsAreTheEffectiveFormationsLessTheSplitWide) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  struct Case {
    std::string name;
    int called;
    // A called formation 1 or 2 can take the layout of another formation. The counts and labels
    // then come from that layout, while the players remain those of the called lineup.
    int platoon;  // the plan's formation for a called 1 or 2, 0 none
    std::vector<int> backsWide, endsWide;
    int teWideFlag;  // the tight-end choice's mark
    int rb, te, wr, formationRb;
    std::array<const char*, 7> labels;
  };
  // Formation 10 has two backs and two tight ends. With slots 2 and 5 split wide one of each is
  // left, and the receivers stay at 1: a wide man is taken from his own count and not added to
  // theirs. The formation's back count and the labels don't change. In the last case the layout
  // already labels slot 1 a receiver, so there is no back to take away.
  const std::vector<Case> cases{
      {"own formation", 4, 0, {}, {}, 1, 1, 1, 3, 1, {"", "RB", "WR", "WR", "WR", "TE", "QB"}},
      {"platoon", 2, 10, {}, {}, 1, 2, 2, 1, 2, {"", "RB", "RB", "WR", "TE", "TE", "QB"}},
      {"a back and an end wide", 2, 10, {2}, {5}, 1, 1, 1, 1, 2, {"", "RB", "RB", "WR", "TE", "TE", "QB"}},
      {"the end's choice not marked", 2, 10, {2}, {5}, 0, 1, 2, 1, 2, {"", "RB", "RB", "WR", "TE", "TE", "QB"}},
      {"a receiver named as an end", 2, 10, {}, {3}, 1, 2, 2, 1, 2, {"", "RB", "RB", "WR", "TE", "TE", "QB"}},
      {"a back standing as a receiver", 1, 8, {1}, {}, 1, 0, 0, 5, 0, {"", "WR", "WR", "WR", "WR", "WR", "QB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, so the wide marks and plan changes of one case don't carry over to the
    // next.
    Game game = *f.game;
    PlaySide& off = game.Side(1);
    off.plan.FlexOffenseFormation[1] = static_cast<std::uint8_t>(c.called == 1 ? c.platoon : 0);
    off.plan.FlexOffenseFormation[2] = static_cast<std::uint8_t>(c.called == 2 ? c.platoon : 0);
    game.offense.OffenseFormation = c.called;
    const auto lineup = off.offenseLineups[c.called];
    for (std::size_t k = 0; k < c.backsWide.size(); ++k) {
      // The tables of wide players are filled from index 1, hence the k + 1. They hold roster
      // slots, which is why the formation slot is looked up in the lineup first.
      game.offense.RbWideFlags[k + 1] = 1;
      game.offense.RbWidePlayers[k + 1] = lineup[c.backsWide[k]];
    }
    for (std::size_t k = 0; k < c.endsWide.size(); ++k) {
      // With the mark at 0 the player is still named but has not gone wide, so the tight ends stay
      // at 2 in that case.
      game.offense.TeWideFlags[k + 1] = c.teWideFlag;
      game.offense.TeWidePlayers[k + 1] = lineup[c.endsWide[k]];
    }
    const int carrier = lineup[1];
    game.offense.OffensivePlayCall = "DIVE";
    game.offense.BallCarrier = carrier;
    GameDraws draws;
    AssignPassCoverage(game, draws);
    ComputePrePlayMatchups(game, f.Env(), draws);

    const RunPlayInputs in = RunPlayInputsFrom(game, f.Env());
    EXPECT_EQ(in.RBCount, c.rb);
    EXPECT_EQ(in.TECount, c.te);
    EXPECT_EQ(in.WRCount, c.wr);
    EXPECT_EQ(in.FormationRBCount, c.formationRb);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(in.Slots[k].Label, c.labels[k]) << k;
      EXPECT_EQ(in.Slots[k].Slot, lineup[k]) << "the players stand in the called lineup, slot " << k;
    }
    // The carrier is the man in slot 1. He is marked only where slot 1 itself goes wide, the last
    // case; with slot 2 wide another back is out there and the count is 0.
    const bool backWideCarries = !c.backsWide.empty() && c.backsWide[0] == 1;
    EXPECT_EQ(in.RbSplitWideCarrierMarks, backWideCarries ? 1 : 0);
  }
}

TEST(FormulaInputs, TheDefenceCountsAndLinemenOfItsFormation) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  struct Case {
    int called, platoon, effective, dl, lb, db;
  };
  // The line, linebacker and back counts come to 11 in each case. Called formation 1 with platoon
  // 11 reports 11 and its 4-4-3, while formation 3 has no mapping and reports itself.
  for (const Case& c : std::vector<Case>{{1, 11, 11, 4, 4, 3}, {3, 0, 3, 5, 2, 4}, {2, 9, 9, 4, 1, 6}}) {
    SCOPED_TRACE(c.called);
    Game game = *f.game;
    PlaySide& def = game.Side(2);
    def.plan.FlexDefenseFormation[1] = static_cast<std::uint8_t>(c.called == 1 ? c.platoon : 0);
    def.plan.FlexDefenseFormation[2] = static_cast<std::uint8_t>(c.called == 2 ? c.platoon : 0);
    game.defense.DefenseFormation = c.called;
    const auto lineup = def.defenseLineups[c.called];
    // Set on the first man of the called lineup. Finding 9 and 21 in the inputs shows that a
    // platoon changes the counts and not the players who are looked up.
    def.players[lineup[1]].ratings.runDefenseRating = 9;
    def.players[lineup[1]].realSeason.stuffs = 21;
    game.offense.OffensivePlayCall = "DIVE";
    game.offense.BallCarrier = game.Side(1).offenseLineups[1][1];
    GameDraws draws;
    AssignPassCoverage(game, draws);
    ComputePrePlayMatchups(game, f.Env(), draws);

    const RunPlayInputs in = RunPlayInputsFrom(game, f.Env());
    EXPECT_EQ(in.DefenseFormation, c.effective);
    EXPECT_EQ(in.DLCount, c.dl);
    EXPECT_EQ(in.LBCount, c.lb);
    EXPECT_EQ(in.DBCount, c.db);
    EXPECT_DOUBLE_EQ(in.DefLinemen[1].RunDefenseRating, 9);
    EXPECT_DOUBLE_EQ(in.DefLinemen[1].Stuffs, 21);
    for (int k = 2; k <= c.dl; ++k)
      EXPECT_DOUBLE_EQ(in.DefLinemen[k].Stuffs, def.players[lineup[k]].realSeason.stuffs) << k;
    // Slots past the linemen must be zero and not hold the next player's figures. With four
    // linemen that starts at slot 5, where a linebacker stands.
    for (int k = c.dl + 1; k <= kFormationSlotCount; ++k) {
      EXPECT_DOUBLE_EQ(in.DefLinemen[k].RunDefenseRating, 0) << "no lineman behind the line, " << k;
      EXPECT_DOUBLE_EQ(in.DefLinemen[k].Stuffs, 0) << k;
    }
  }
}

// A three-back formation counts the tight ends the snap driver found in its
// receiver slots; any other formation keeps its own count.
TEST(FormulaInputs, ThreeBackFormationsCountTheTightEndsTheDriverFound) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  struct Case {
    int formation, driverCount, count;
  };
  // Formation 12 takes the driver's count, including a count of 0. Formation 4 keeps its single
  // tight end though the driver says 2, and formation 11 keeps three though the driver says 0.
  for (const Case& c : std::vector<Case>{{12, 2, 2}, {12, 0, 0}, {4, 2, 1}, {11, 0, 3}}) {
    SCOPED_TRACE(c.formation);
    Game game = *f.game;
    game.offense.OffenseFormation = c.formation;
    game.drive.FormationTECount = c.driverCount;
    game.offense.OffensivePlayCall = "DIVE";
    game.offense.BallCarrier = game.Side(1).offenseLineups[c.formation][1];
    GameDraws draws;
    AssignPassCoverage(game, draws);
    ComputePrePlayMatchups(game, f.Env(), draws);
    const RunPlayInputs in = RunPlayInputsFrom(game, f.Env());
    EXPECT_EQ(in.FormationTECount, c.count);
    // No end is split wide here, so the count on the field equals the formation's.
    EXPECT_EQ(in.TECount, c.count);
  }
}

// Each input comes from its place in the game or its environment: changed
// there after the snap's coverage and match-ups, it changes in the inputs.
TEST(FormulaInputs, InputsFollowTheGameAndItsEnvironment) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  const int back = f.Offense().offenseLineups[1][1];
  const int receiver = f.Offense().offenseLineups[1][3];
  const int passer = f.Offense().offenseLineups[1][6];
  // Pairs a change with the inputs it must reach. Both kinds of inputs are passed to the check,
  // because a value such as the hold mark is carried separately for the run and for the pass.
  struct Case {
    std::string name;
    std::function<void(Game&, ProgramState&, LeagueRulesRecord&)> change;
    std::function<void(const RunPlayInputs&, const PassFormulaFigures&)> check;
  };
  const std::vector<Case> cases{
      {"the hold mark", [](Game& g, ProgramState&, LeagueRulesRecord&) { g.defense.DefenseHoldMark = true; },
       [](const RunPlayInputs& in, const PassFormulaFigures& p) {
         EXPECT_TRUE(in.DefenseHoldMark);
         EXPECT_TRUE(p.league.DefenseHoldMark);
       }},
      {"a playoff game", [](Game&, ProgramState& program, LeagueRulesRecord&) { program.PlayoffGameFlag = true; },
       [](const RunPlayInputs& in, const PassFormulaFigures& p) {
         EXPECT_TRUE(in.PlayoffGame);
         EXPECT_TRUE(p.league.PlayoffGameFlag);
       }},
      {"an exhibition",
       [](Game& g, ProgramState&, LeagueRulesRecord&) { g.situation.GameType = GameTypeCode::Exhibition; },
       [](const RunPlayInputs& in, const PassFormulaFigures&) { EXPECT_FALSE(in.LeagueGame); }},
      {"the regular season played",
       [](Game& g, ProgramState&, LeagueRulesRecord&) { g.Side(1).load.SideGamesPlayed = g.Side(1).load.SeasonGames; },
       [](const RunPlayInputs& in, const PassFormulaFigures&) {
         EXPECT_TRUE(in.LeagueGame);
         EXPECT_TRUE(in.SeasonGamesReached);
       }},
      {"a long drive", [](Game& g, ProgramState&, LeagueRulesRecord&) { g.flow.DriveSeconds = 430; },
       [](const RunPlayInputs& in, const PassFormulaFigures&) { EXPECT_EQ(in.DriveSeconds, 430); }},
      {"a quick punt's fumbled snap",
       [](Game& g, ProgramState&, LeagueRulesRecord&) { g.drive.PuntCallOfPlay = "PUNTQUICK"; },
       [](const RunPlayInputs& in, const PassFormulaFigures&) { EXPECT_TRUE(in.PuntQuick); }},
      {"the holder plays quarterback",
       [](Game& g, ProgramState&, LeagueRulesRecord&) {
         // The text is padded on purpose: the inputs must hold "QB" without the blanks.
         g.Side(1).players[g.Side(1).roles.holder].player.offensePosition = "QB   ";
       },
       [](const RunPlayInputs& in, const PassFormulaFigures&) { EXPECT_EQ(in.HolderPosition, "QB"); }},
      {"a punter who never punted",
       [](Game& g, ProgramState&, LeagueRulesRecord&) {
         g.Side(1).players[g.Side(1).roles.punter].realSeason.punts = 0;
       },
       [](const RunPlayInputs& in, const PassFormulaFigures&) { EXPECT_FALSE(in.PunterHasPunts); }},
      {"the back's keyed and workhorse figures",
       [back](Game& g, ProgramState&, LeagueRulesRecord&) {
         // The loss is negative and must arrive with its sign. The back is both the carrier and
         // the man in slot 1, so his workload and blocking figures have to appear in both places.
         g.Side(1).lossFactors.KeyedRunLoss[back] = -2.5;
         g.Side(1).lossFactors.RunWorkload[back] = 0.4;
         g.Side(1).players[back].ratings.runBlockRating = 3;
       },
       [](const RunPlayInputs& in, const PassFormulaFigures&) {
         EXPECT_DOUBLE_EQ(in.Carrier.KeyedRunPenalty, -2.5);
         EXPECT_DOUBLE_EQ(in.Carrier.WorkhorseBonus, 0.4);
         EXPECT_DOUBLE_EQ(in.Slots[1].WorkhorseBonus, 0.4);
         EXPECT_DOUBLE_EQ(in.Carrier.RunBlockRating, 3);
         EXPECT_DOUBLE_EQ(in.Slots[1].RunBlockRating, 3);
       }},
      {"the quarterback's audible rating and age",
       [passer](Game& g, ProgramState&, LeagueRulesRecord&) {
         g.Side(1).players[passer].depth.audibleRating = 7;
         g.Side(1).players[passer].player.age = 33;
       },
       [](const RunPlayInputs& in, const PassFormulaFigures&) {
         EXPECT_EQ(in.Slots[6].Audible, 7);
         EXPECT_EQ(in.Slots[6].Age, 33);
       }},
      {"the free safety supports the run",
       [](Game& g, ProgramState&, LeagueRulesRecord&) {
         // A slot of the formation, not of the roster: the player is found through side 2's
         // lineup, and his rating is what the run formula gets. The pass figures keep the slot
         // number itself.
         g.coverage.FreeSafetySlot = 10;
         g.Side(2).players[g.Side(2).defenseLineups[1][10]].ratings.runDefenseRating = 8;
       },
       [](const RunPlayInputs& in, const PassFormulaFigures& p) {
         EXPECT_DOUBLE_EQ(in.FreeSafetyRunDefense, 8);
         EXPECT_EQ(p.matchups.FreeSafetySlot, 10);
       }},
      {"the blocking strengths by direction",
       [](Game& g, ProgramState&, LeagueRulesRecord&) {
         // The offence's blocking and the defence's strength come from different sides and are
         // both indexed by formation, here 1.
         g.Side(1).formationRatings.FormationRunBlockLeft[1] = 44;
         g.Side(2).formationRatings.FormationRunDefenseRight[1] = 39;
       },
       [](const RunPlayInputs& in, const PassFormulaFigures&) {
         EXPECT_DOUBLE_EQ(in.BlockLeft, 44);
         EXPECT_DOUBLE_EQ(in.DefendRight, 39);
       }},
      {"the weather and the park",
       [](Game& g, ProgramState&, LeagueRulesRecord&) {
         g.weather.WindSpeed = 12;
         // Stored as a single character and passed on as a text of length one.
         g.weather.WindDirection = '-';
         g.weather.WeatherFactor = -0.6;
         g.weather.ParkHomeAdvantage = 4;
       },
       [](const RunPlayInputs& in, const PassFormulaFigures& p) {
         EXPECT_DOUBLE_EQ(in.WeatherFactor, -0.6);
         EXPECT_DOUBLE_EQ(in.ParkHomeAdvantage, 4);
         EXPECT_EQ(p.league.WindDirection, "-");
         EXPECT_DOUBLE_EQ(p.league.WindSpeed, 12);
         EXPECT_DOUBLE_EQ(p.league.HomeAdvantage, 4);
       }},
      {"the receiver's usage, targets and the passer's hits",
       [receiver, passer](Game& g, ProgramState&, LeagueRulesRecord&) {
         g.Side(1).receivingUsageLevel[receiver] = 2;
         // The short class adds the first two kinds of the season and of this game: 4 + 6 + 1 + 0
         // = 11. The third entries, 9 and 3, are large enough to give the sum away if they slipped
         // in.
         g.Side(1).players[receiver].playKindStats.byteTables[0] = {4, 6, 9};
         g.Side(1).gamePlayKindStats[receiver].byteTables[0] = {1, 0, 3};
         // Indexed by side and then by the passer's roster slot. The target carries the ball in a
         // pass, so the passer has to come from the lineup.
         g.tables.PasserHits[1][passer] = 5;
       },
       [receiver](const RunPlayInputs&, const PassFormulaFigures& p) {
         EXPECT_EQ(p.league.TargetReceivingUsageLevel, 2);
         EXPECT_EQ(p.league.TargetShortClassTargets, 11);
         EXPECT_EQ(p.league.PasserHits, 5);
       }},
      {"the alternate seasons of the runner, the passer and the receiver",
       [back, receiver, passer](Game& g, ProgramState&, LeagueRulesRecord& rules) {
         rules.AlternateRealityMode = 1;
         // The table goes by roster slot and serves three men at once: the back for the run
         // inputs, the passer and the receiver for the pass. Different numbers show whether a
         // factor went to the wrong man or field.
         auto& alt = g.Side(1).load.alternateReality;
         alt[back].RushUsage = 150;
         alt[back].RushAverageFactor = 90;
         alt[passer].CompletionFactor = 95;
         alt[passer].InterceptionFactor = 120;
         alt[passer].PassAverageFactor = 105;
         alt[receiver].ReceivingAverageFactor = 110;
         alt[receiver].Receiving = 7;
       },
       [back, receiver, passer](const RunPlayInputs& in, const PassFormulaFigures& p) {
         EXPECT_TRUE(in.AlternateReality);
         EXPECT_EQ(in.Carrier.Slot, back);
         EXPECT_DOUBLE_EQ(in.Carrier.CarriesFactor, 150);
         EXPECT_DOUBLE_EQ(in.Carrier.YardsFactor, 90);
         EXPECT_TRUE(p.league.AlternateRealityRule);
         ASSERT_TRUE(p.offenseAlternate.has_value());
         // The league figures hold a pointer to the table kept in the same object. Left pointing
         // at another object's table, it would dangle once that object was gone.
         ASSERT_EQ(p.league.OffenseAlternate, &*p.offenseAlternate);
         const PassAlternateFactors& thrower = (*p.offenseAlternate)[passer];
         EXPECT_DOUBLE_EQ(thrower.CompletionFactor, 95);
         EXPECT_DOUBLE_EQ(thrower.InterceptionFactor, 120);
         EXPECT_DOUBLE_EQ(thrower.PassingFactor, 105);
         EXPECT_DOUBLE_EQ((*p.offenseAlternate)[receiver].ReceivingYardsFactor, 110);
         EXPECT_DOUBLE_EQ((*p.offenseAlternate)[receiver].AlternateCatchRating, 7);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The changes reach the game, the program state and the rules, so a case gets its own copy of
    // the game and its own environment.
    Game game = *f.game;
    test::TestEnvironment environment;
    // The era and the parks are borrowed from the fixture by pointer, so the fixture has to
    // outlive this environment.
    environment.era = f.era.get();
    environment.parks = f.parks.get();
    environment.rules = f.rules;
    environment.norms = LeagueNormsCache(f.norms);
    LeagueRulesRecord& rules = environment.rules;
    game.offense.OffensivePlayCall = "DIVE";
    game.offense.BallCarrier = back;
    GameDraws draws;
    AssignPassCoverage(game, draws);
    ComputePrePlayMatchups(game, environment.Env(), draws);
    // Comes after the coverage and match-ups and before the inputs are built. An input that was
    // kept from the earlier steps and not read from its place would miss the change.
    c.change(game, *environment.program, rules);
    const RunPlayInputs run = RunPlayInputsFrom(game, environment.Env());
    // The run inputs are already taken, so the same game can be turned into a pass to the receiver
    // without disturbing them.
    game.offense.OffensivePlayCall = "MEDIUM";
    game.offense.BallCarrier = receiver;
    const PassFormulaFigures pass = PassFormulaFiguresFrom(game, environment.Env());
    c.check(run, pass);
  }
}

// A flex formation takes another formation's layout once: the pass formula
// asks whether its target fits his slot of that layout, not of a formation
// the layout would in turn be mapped to.
TEST(FormulaInputs, AFlexFormationIsMappedOnce) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  const int tightEnd = f.Offense().offenseLineups[1][5];
  ASSERT_NE(tightEnd, 0);
  f.Offense().players[tightEnd].player.offensePosition = "TE";
  // Formation 1 now plays formation 2's layout, with a tight end in slot 5. If the mapping were
  // followed again to formation 8, slot 5 would be a receiver's and the tight end would be out of
  // position there.
  f.Offense().plan.FlexOffenseFormation[1] = 2;  // formation 1 plays 2 WR, 2 RB, 1 TE
  const auto chance = [&](int flexOfTwo) {
    f.Offense().plan.FlexOffenseFormation[2] = static_cast<std::uint8_t>(flexOfTwo);
    // The coverage and match-ups are worked out again after the plan changes, so both previews go
    // through the same steps and differ only in formation 2's mapping.
    f.Call("SHORT", tightEnd);
    return PreviewPass(*f.game, f.Env(), "SHORT").CompletionChance;
  };
  const double alone = chance(0);
  EXPECT_DOUBLE_EQ(chance(8), alone) << "formation 2's own mapping (5 WR) has no say in formation 1";
}

TEST(FormulaInputs, APreparedSnapLeavesNoInputUnset) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  const PlaySide& off = f.Offense();
  struct Case {
    std::string call;
    int carrier;
  };
  // One call for a back, one pass and one run by a man outside the skill slots, since a value
  // filled only for men in a slot would be missed by the first two.
  const std::vector<Case> cases{
      {"DIVE", off.offenseLineups[1][1]}, {"MEDIUM", off.offenseLineups[1][3]}, {"FAKERUN-HOLDER", off.roles.holder}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    f.Call(c.call, c.carrier);
    // Both lists are asked for after each call, so the pass inputs must be complete on a run as
    // well, and the run inputs on a pass.
    EXPECT_THAT(UnfilledRunInputs(*f.game, f.Env()), IsEmpty());
    EXPECT_THAT(UnfilledPassInputs(*f.game, f.Env()), IsEmpty());
    // The formulas take them as they stand.
    LocalDraws draws;
    const RunPlayInputs in = RunPlayInputsFrom(*f.game, f.Env());
    const RunPreviewFigures figures = ResolveRunPlay(in, RunMode::Preview, draws, nullptr);
    // Finite results show that no NaN or infinity came out of the formula for these inputs.
    EXPECT_TRUE(std::isfinite(figures.ExpectedGain));
    EXPECT_TRUE(std::isfinite(figures.EraRunShare));
  }
}

// Every input of an inputs object as its name and value.
template <class Inputs>
std::vector<std::string> InputTexts(const Inputs& in) {
  std::vector<std::string> texts;
  ForEachFormulaInputField(in, [&](std::string_view name, const auto& place) {
    std::ostringstream text;
    // Seventeen significant digits are enough to tell any two different doubles apart, so equal
    // texts mean equal numbers. A pointer is written as its address and matches only if both point
    // to the same object. The name in front tells which field differs when a comparison fails.
    text << name << '=' << std::setprecision(17) << place;
    texts.push_back(text.str());
  });
  return texts;
}

// A snap keeps one inputs object for all its runs and one for all its
// passes: a fill over another snap's inputs, or over the unset marks, must
// leave nothing of them behind.
TEST(FormulaInputs, AFillOverAnotherSnapsInputsMatchesAFreshOne) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  const PlaySide& off = f.Offense();
  RunPlayInputs run;
  // The first fill goes over marks and the second over the values of another snap, so both
  // starting states named above are used.
  MarkFormulaInputsUnset(run, true);
  PassFormulaFigures pass;
  MarkFormulaInputsUnset(pass.matchups, true);
  MarkFormulaInputsUnset(pass.league, true);
  f.game->situation.BallSpot = 4;
  // Chosen to leave much behind: the holder's mark, a carrier with no slot and the ball at the 4.
  // The sweep that follows has an ordinary back in slot 1 at the 70, and a holder's mark that
  // stayed set would show in the texts.
  f.Call("FAKERUN-HOLDER", off.roles.holder);
  FillRunPlayInputs(run, *f.game, f.Env());
  f.Call("BOMB", off.offenseLineups[1][3]);
  FillPassFormulaFigures(pass, *f.game, f.Env());

  f.game->situation.BallSpot = 70;
  f.game->situation.Down = 3;
  f.Call("SWEEP", off.offenseLineups[1][1]);
  FillRunPlayInputs(run, *f.game, f.Env());
  // The fresh inputs are built from the game as it stands now, so the comparison has to be made
  // before the next call changes the play and the carrier.
  EXPECT_EQ(InputTexts(run), InputTexts(RunPlayInputsFrom(*f.game, f.Env())));
  f.Call("SCREEN", off.offenseLineups[1][1]);
  FillPassFormulaFigures(pass, *f.game, f.Env());
  const PassFormulaFigures fresh = PassFormulaFiguresFrom(*f.game, f.Env());
  EXPECT_EQ(InputTexts(pass.matchups), InputTexts(fresh.matchups));
  EXPECT_EQ(InputTexts(pass.league), InputTexts(fresh.league));
}

// The names and places every field of an inputs object is known by.
template <class Inputs>
struct Places {
  explicit Places(Inputs& inputs) {
    ForEachFormulaInputField(inputs, [&](std::string_view name, auto& place) {
      names.emplace_back(name);
      // Kept as integers because comparing pointers to separate objects with < has no dependable
      // order, while the numbers can be sorted and compared. They are good for as long as the
      // inputs object lives.
      addresses.push_back(reinterpret_cast<std::uintptr_t>(&place));
    });
  }
  std::vector<std::string> names;
  std::vector<std::uintptr_t> addresses;
};

// Runs the same check on any inputs type. It marks the object, expects each listed name to be
// reported, fills the fields and expects no name to be left.
template <class Inputs>
void ExpectEveryFieldUnsetUntilFilled(const std::vector<std::string>& spotChecks) {
  auto marked = std::make_unique<Inputs>();
  auto twin = std::make_unique<Inputs>();
  // A bool has no spare value that could mean unset, so two objects are marked with opposite
  // bools. One that nobody filled differs between the two; one that was filled is the same in
  // both.
  MarkFormulaInputsUnset(*marked, false);
  MarkFormulaInputsUnset(*twin, true);
  const Places<Inputs> places(*marked);
  // Declaration order, every member once: the table cannot list one member
  // twice in place of another.
  const auto& at = places.addresses;
  // Looks for a neighbour pair in which the first address is not below the second. Finding none
  // means that the addresses rise strictly, so a member listed twice or out of order fails here.
  EXPECT_EQ(std::adjacent_find(at.begin(), at.end(), std::greater_equal<>()), at.end());
  EXPECT_EQ(UnsetFormulaInputs(*marked, *twin), places.names);
  // The comparison above uses the table's own names and can't see a field the table lacks. These
  // names are written out by hand, and they also fix the spelling of nested and indexed fields.
  for (const std::string& name : spotChecks) EXPECT_THAT(places.names, ::testing::Contains(name));

  // Whatever is filled, on both objects when it is a bool, is no longer
  // reported.
  const auto fill = [](std::string_view, auto& place) {
    using T = std::remove_reference_t<decltype(place)>;
    if constexpr (std::is_pointer_v<T>) {
      // An empty pointer would be null, so a pointer is given a real object to point to. It is
      // static so that the address stays good after the function returns.
      static const std::remove_cv_t<std::remove_pointer_t<T>> pointee{};
      place = &pointee;
    } else {
      // Zero, false and the empty text are proper values here: a field holding one of them counts
      // as filled, so the marks have to be something else.
      place = T{};
    }
  };
  ForEachFormulaInputField(*marked, fill);
  ForEachFormulaInputField(*twin, fill);
  EXPECT_THAT(UnsetFormulaInputs(*marked, *twin), IsEmpty());
}

TEST(FormulaInputFields, AMarkedObjectReportsEveryFieldUntilItIsFilled) {
  // The names cover plain members, array elements and members of nested records. The last element
  // of a table, such as DefLinemen[11], shows that the listing reaches its end.
  ExpectEveryFieldUnsetUntilFilled<RunPlayInputs>({"RunnerYardsPerCarry", "GameInProgress", "LeagueLevel", "Call",
                                                   "OptionFlags[0]", "OptionFlags[2]", "Slots[1].Label",
                                                   "Slots[6].PassAttempts", "DefLinemen[11].Stuffs", "Carrier.Holder",
                                                   "Carrier.ThisGame.RushTD"});
  ExpectEveryFieldUnsetUntilFilled<PassMatchupFigures>({"CoverageTotal", "RouteAtSnap", "ComboDepths[5]"});
  ExpectEveryFieldUnsetUntilFilled<PassLeagueFigures>({"era", "OffenseAlternate", "LeagueLevel", "TeamRunShare[4]",
                                                       "TargetReceivingUsageLevel", "TargetShortClassTargets",
                                                       "PasserHits"});
}

// Slots and sides are counted from 1 and nothing is filled in at index 0. If that element were
// listed, it would be reported as unset after a complete fill.
TEST(FormulaInputFields, TablesBySlotOrSideSkipTheirUnusedFirstElement) {
  auto in = std::make_unique<RunPlayInputs>();
  const Places<RunPlayInputs> run(*in);
  EXPECT_THAT(run.names, ::testing::Not(::testing::Contains("Slots[0].Slot")));
  EXPECT_THAT(run.names, ::testing::Not(::testing::Contains("DefLinemen[0].Stuffs")));
  auto league = std::make_unique<PassLeagueFigures>();
  const Places<PassLeagueFigures> places(*league);
  EXPECT_THAT(places.names, ::testing::Not(::testing::Contains("TeamRunShare[0]")));
}

// A preview is a call of the pass formula, so its match-up sums count
// towards the league statistics check; what its result would have been is
// not a play, and neither is a previewed run.
TEST(FormulaInputs, APreviewCountsAPassCallButNoPlay) {
  PreparedSnap f;
  ASSERT_TRUE(f.loaded);
  const int receiver = f.Offense().offenseLineups[1][3];
  f.Call("SHORT", receiver);
  // A copy, because the counts are raised in place and would otherwise be compared with
  // themselves.
  const PlayTallies before = f.Env().tallies;
  PreviewPass(*f.game, f.Env(), "SHORT");
  const PlayTallies& after = f.Env().tallies;
  // The call count and the coverage sum go up together, so an average of the two stays right. The
  // attempts, completions and secondary throws describe results and must not move.
  EXPECT_EQ(after.pass.calls, before.pass.calls + 1);
  EXPECT_GT(after.pass.coverageTotal, before.pass.coverageTotal);
  EXPECT_EQ(after.pass.attempts, before.pass.attempts);
  EXPECT_EQ(after.pass.completions, before.pass.completions);
  EXPECT_EQ(after.pass.secondaryThrows, before.pass.secondaryThrows);
  f.Call("DIVE", f.Offense().offenseLineups[1][1]);
  PreviewRun(*f.game, f.Env());
  EXPECT_EQ(f.Env().tallies.run.Runs, before.run.Runs);
  // Still one more than at the start: the run preview has added no call to the pass side either.
  EXPECT_EQ(f.Env().tallies.pass.calls, before.pass.calls + 1);
}

}  // namespace
}  // namespace fb
