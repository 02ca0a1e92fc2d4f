/*
 * Settles loose balls through ResolveFumble and checks who recovers, how far the ball comes back,
 * and what is left in the score flags, play state and narration. The fixture tests script the
 * first draws and repeat one value after them, so a chosen branch can be forced and the draws
 * taken can be counted. Return length is also tested alone through ComputeFumbleReturnYards, which
 * relies on the recovery already being recorded in the game. The last test resolves 10,000 varied
 * plays on a prepared league and checks only the defence's share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/fumbles/FumbleRecovery.h"
#include "engine/fumbles/FumbleReturn.h"
#include "store/FormationLineups.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::CountedDraws;
using test::FixturePlayer;
using test::kHigh;

// A fixture game with a loose ball after a first-down run from the
// offence's own 30, early in the second quarter, when returns are allowed.
class FumbleFixture : public ::testing::Test {
 protected:
  FumbleFixture() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = side.players[slot].player.fullName;
        // Keeps what stands before the first comma; a name without one is kept whole, because find
        // then gives npos.
        side.lastNames[slot] = full.substr(0, full.find(','));
      }
      side.team.city = s == 1 ? "Harbor" : "Ridge";
      side.team.abbreviation = s == 1 ? "HAR" : "RDG";
    }
    GameSituation& s = game->situation;
    // The spot counts yards to the goal the offence attacks, so its own 30 is 100 - 30 = 70.
    s.BallSpot = 70;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    game->result.PlayKind = kPlayKindRun;
    game->result.FumbleState = "Y";
    game->offense.OffensivePlayCall = "RUN";
    game->offense.BallCarrier = FixturePlayer("Dunmore");
  }

  // Draws `script` first, then `rest` for ever.
  void Resolve(std::vector<double> script, double rest) {
    // The draws must exist before Env() runs, since it dereferences this pointer.
    draws = std::make_unique<CountedDraws>(std::move(script), rest);
    ResolveFumble(*game, Env());
  }
  // Skips ResolveFumble, so the caller must first set FumbleState, FumbleSide and FumbleRecoverer
  // to match each other.
  int ReturnYards(double rest) {
    draws = std::make_unique<CountedDraws>(std::vector<double>{}, rest);
    return ComputeFumbleReturnYards(*game, Env());
  }
  // Copies the test environment's parts but puts the counted draws in place of its own. The parts
  // go in by position, so their order matters. It is rebuilt on each call because every Resolve or
  // ReturnYards replaces the draws object.
  GameEnvironment& Env() {
    const GameEnvironment& e = environment.Env();
    env.emplace(GameEnvironment{e.program, e.league, e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases,
                                e.snap, *draws, e.tallies});
    return *env;
  }
  std::vector<std::string> Script() const {
    std::vector<std::string> lines;
    // Narration lines are numbered from 1, so line n lands at index n - 1 of the result.
    for (int i = 1; i <= game->narration.LineCount(); ++i) lines.push_back(game->narration.Text(i).str());
    return lines;
  }

  // Initialised before the constructor body, which already fills in this game.
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment environment;
  std::unique_ptr<CountedDraws> draws;
  // Declared last so that it is destroyed first, before the draws and the environment it was built
  // from.
  std::optional<GameEnvironment> env;
};

TEST_F(FumbleFixture, DefensiveRecoveryAtTheOffencesThreeScoresAndLeadsToTheExtraPoint) {
  game->situation.BallSpot = 97;
  // The first draw gives the ball to the defence; every later one comes out
  // at its top, so nothing rare happens and the return is a long one.
  Resolve({0.1}, kHigh);

  EXPECT_EQ(game->result.FumbleState, "D");
  EXPECT_EQ(game->result.FumbleSide, 2);
  EXPECT_EQ(game->snap.FumbleRecoverer, FixturePlayer("Hearn"));
  EXPECT_EQ(game->result.FumbleRecovererSlot, 7);
  EXPECT_TRUE(game->situation.TouchdownFlag);
  EXPECT_EQ(game->result.FumbleReturnYards, 4);  // cut at the goal line, three yards away
  EXPECT_EQ(game->situation.PlayBoxState, PlayBoxCode::ExtraPoint);
  const auto lines = Script();
  ASSERT_FALSE(lines.empty());
  // NarrationEventLine1 is a line number counted from 1, hence the step back to a vector index.
  EXPECT_EQ(lines[static_cast<std::size_t>(game->narration.NarrationEventLine1) - 1], "Touchdown!");
  EXPECT_EQ(game->narration.Line(game->narration.LineCount()).displayCode, 1);
}

TEST_F(FumbleFixture, BlockedFieldGoalGoesToTheDefenceWithoutAReturnWhateverTheDraws) {
  for (double rest : {0.0001, 0.5, kHigh}) {
    SCOPED_TRACE(rest);
    // Each pass needs an unresolved game. The new one lacks everything the constructor set, so the
    // quarter, clock and spot are given again here.
    game = test::MakeFixtureGame();
    game->situation.Quarter = 2;
    game->situation.ClockSeconds = 600;
    game->situation.BallSpot = 30;
    game->result.PlayKind = kPlayKindFieldGoal;
    game->kick.KickResult = "BK";
    Resolve({}, rest);

    EXPECT_EQ(game->result.FumbleState, "D");
    EXPECT_TRUE(game->kick.KickBlocked);
    EXPECT_EQ(game->result.FumbleReturnYards, 0);
    EXPECT_FALSE(game->situation.TouchdownFlag);
    EXPECT_EQ(game->penalty.FlagAllowed, 0);
    EXPECT_EQ(game->kick.KickFumbleNoFlag, 1);
    EXPECT_EQ(game->situation.PlayBoxState, PlayBoxCode::Offense);
  }
}

TEST_F(FumbleFixture, IncompletePassEndsTheLooseBallAtOnce) {
  game->result.PlayKind = kPlayKindPass;
  game->result.PassResult = "X";
  Resolve({}, 0.5);
  EXPECT_EQ(game->result.FumbleState, "N");
  EXPECT_EQ(game->narration.LineCount(), 0);
  // No draw at all may be taken, so the incompletion has to be recognised before the recovery is
  // rolled.
  EXPECT_EQ(draws->Taken(), 0u);
}

TEST_F(FumbleFixture, ReturnsHappenOnlyInTheSecondAndFourthQuarterWithHalfAMinuteLeft) {
  game->result.FumbleState = "D";
  game->result.FumbleSide = 2;
  game->snap.FumbleRecoverer = FixturePlayer("Hearn");
  struct Case {
    int quarter;
    int seconds;
    bool returned;
  };
  // The clock limit is inclusive: 30 seconds still allows a return and 29 does not. The first and
  // third quarters give none even with 600 seconds left.
  for (const Case c : {Case{1, 600, false}, Case{2, 600, true}, Case{3, 600, false}, Case{4, 600, true},
                       Case{2, 30, true}, Case{2, 29, false}, Case{4, 29, false}, Case{3, 29, false}}) {
    SCOPED_TRACE(testing::Message() << "quarter " << c.quarter << ", " << c.seconds << " s");
    game->situation.Quarter = c.quarter;
    game->situation.ClockSeconds = c.seconds;
    // Top draws make the longest return the rules allow.
    const int yards = ReturnYards(kHigh);
    if (c.returned) {
      // From spot 70 the defence has 100 - 70 = 30 yards to the goal line it attacks, so more than
      // 30 is enough to score.
      EXPECT_GT(yards, 30);
    } else {
      EXPECT_EQ(yards, 0);
    }
  }
}

TEST_F(FumbleFixture, ReturnIsZeroOnKicksAfterInterceptionsAndForAnOffensiveLinemanWhoNeverRan) {
  game->result.FumbleState = "D";
  game->result.FumbleSide = 2;
  game->snap.FumbleRecoverer = FixturePlayer("Hearn");
  // Shows that this set-up does give a return, so the zeros below come from the fields changed
  // after it.
  ASSERT_GT(ReturnYards(kHigh), 0);

  game->result.PlayKind = kPlayKindPunt;
  EXPECT_EQ(ReturnYards(kHigh), 0);
  game->result.PlayKind = kPlayKindPass;
  game->result.PassResult = "I";
  EXPECT_EQ(ReturnYards(kHigh), 0);

  // Undoes the interception and the pass, so that only the new recoverer can explain the last
  // zero.
  game->result.PassResult.clear();
  game->result.PlayKind = kPlayKindRun;
  game->result.FumbleState = "O";
  game->result.FumbleSide = 1;
  game->snap.FumbleRecoverer = FixturePlayer("Pike");
  EXPECT_EQ(ReturnYards(kHigh), 0);
}

TEST_F(FumbleFixture, ShotgunSnapOverTheHeadNamesTheQuarterback) {
  struct Case {
    int yards;
    const char* line;
  };
  // A loss of 8 tells nothing, 9 gives the plain wording and 11 the stronger one.
  for (const Case c : {Case{-9, "snapped over the head of Archer!"}, Case{-11, "snapped way over the head of Archer!"},
                       Case{-8, nullptr}}) {
    SCOPED_TRACE(c.yards);
    // All cases share one game. Without this, lines from the -9 and -11 cases would still be there
    // when -8 checks that none mentions the head.
    ResetNarration(*game);
    game->offense.OffensivePlayCall = "BADSNAP";
    game->offense.ShotgunOption = true;
    game->result.PlayYards = c.yards;
    // The previous case settled the ball, so it has to be made loose again.
    game->result.FumbleState = "Y";
    Resolve({}, 0.5);
    const auto lines = Script();
    // A null line must not reach the comparison with std::string, so it is swapped for a literal
    // first.
    const bool told = std::find(lines.begin(), lines.end(), c.line ? c.line : "") != lines.end();
    EXPECT_EQ(told, c.line != nullptr);
    if (c.line == nullptr) {
      for (const auto& line : lines) EXPECT_EQ(line.find("over the head"), std::string::npos) << line;
    }
  }
}

TEST_F(FumbleFixture, BadSnapUsuallyGoesBackToTheQuarterback) {
  game->offense.OffensivePlayCall = "BADSNAP";
  game->result.PlayYards = -4;
  // Low draws: the defence is drawn first, then the seven-in-ten snap rule
  // hands the ball back to the passer.
  Resolve({}, 0.0001);
  EXPECT_EQ(game->result.FumbleState, "O");
  EXPECT_EQ(game->snap.FumbleRecoverer, FixturePlayer("Archer"));
  EXPECT_EQ(game->result.FumbleRecovererSlot, kQuarterbackSlot);
  const auto lines = Script();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("Archer") != std::string::npos; }));
}

TEST_F(FumbleFixture, EmptyDefenceEndsItsRedrawsAndStandsInASlot) {
  // A completion whose cover man is not on the field redraws every
  // candidate; the search still ends, with the last one.
  PlaySide& defense = game->Side(2);
  // A blank lineup takes every defender out of formation 1.
  defense.defenseLineups[1] = FormationLineup{};
  game->result.PlayKind = kPlayKindPass;
  game->result.PassResult = "C";
  game->result.PlayYards = 12;
  game->snap.CoverageAssignment[game->offense.BallCarrier] = 60;
  Resolve({}, 0.0001);
  EXPECT_EQ(game->result.FumbleState, "D");
  // Slot 0 stands for no player, yet the recovery must still get a place from 1 to 5.
  EXPECT_EQ(game->snap.FumbleRecoverer, 0);
  EXPECT_GE(game->result.FumbleRecovererSlot, 1);
  EXPECT_LE(game->result.FumbleRecovererSlot, 5);
  // The repeated draw never runs out, so this bound shows that the redraws stop by their own
  // limit.
  EXPECT_LT(draws->Taken(), 40'000u);
}

TEST_F(FumbleFixture, MuffedPuntSettlesTheBallWithoutNarration) {
  game->result.PlayKind = kPlayKindPunt;
  game->kick.PuntMuffed = 1;
  game->kick.KickOutcome = "RET";
  Resolve({}, 0.5);
  // Either side may end up with the ball; the test only asks that it is no longer loose.
  EXPECT_NE(game->result.FumbleState, "Y");
  EXPECT_EQ(game->narration.LineCount(), 0);
  EXPECT_EQ(game->result.FumbleReturnYards, 0);
}

TEST(FumbleRecoveryPlausibility, DefenceRecoversAboutHalfOfScrimmageFumbles) {
  test::PreparedLeague league;
  auto owned = std::make_unique<Game>();
  Game& game = *owned;
  ASSERT_TRUE(league.LoadFirstSnap(game));
  LocalDraws playDraws(20);
  const GameEnvironment& e = league.Env();
  // The plays below and their resolution draw from the same generator, so an extra draw in either
  // shifts all later plays.
  GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks,   e.norms,
                      e.host,    e.computer, e.phases, e.snap, playDraws, e.tallies};
  constexpr int kFumbles = 10'000;
  int defence = 0;
  for (int i = 0; i < kFumbles; ++i) {
    // Clears what the last fumble left behind, so that an old recovery, touchdown, safety or kick
    // cannot affect the next one.
    game.result = PlayResult{};
    game.marks = PlayMarks{};
    game.kick = KickState{};
    game.situation.TouchdownFlag = false;
    game.snap.SafetyFlag = false;
    ResetNarration(game);
    // Runs through quarters 1 to 4 in turn, covering those that allow returns and those that do
    // not.
    game.situation.Quarter = 1 + i % 4;
    const bool pass = playDraws.Roll(2) == 1;
    game.result.PlayKind = pass ? kPlayKindPass : kPlayKindRun;
    // Gives -5 to 19 yards: 1 - 6 at the lowest roll, 25 - 6 at the highest.
    game.result.PlayYards = playDraws.Roll(25) - 6;
    if (pass) game.result.PassResult = playDraws.Roll(8) == 1 ? "K" : "C";
    // Passes take lineup places 1 to 5 in turn as the carrier; runs use place 1.
    game.offense.BallCarrier = game.Side(1).offenseLineups[1][pass ? 1 + i % 5 : 1];
    game.result.FumbleState = "Y";
    ResolveFumble(game, env);
    if (game.result.FumbleState == "D") ++defence;
  }
  const double share = static_cast<double>(defence) / kFumbles;
  // The band is wide on purpose: 3,500 to 6,500 defensive recoveries out of 10,000 pass.
  EXPECT_GE(share, 0.35);
  EXPECT_LE(share, 0.65);
}

}  // namespace
}  // namespace fb
