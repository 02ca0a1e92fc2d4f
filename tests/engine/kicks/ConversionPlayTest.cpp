// The try after a touchdown on a generated league: the kick's books and
// narration, the two-point play's one-yard line, the scoring line's layout,
// the blocked kick's blocker and the overtime cases that skip the try or
// place the next series.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/PlayLog.h"
#include "engine/kicks/ConversionPlay.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Keeps what the try showed: the two-point play's yards as the narration saw
// them, and the result and lines at the moment the play was shown.
class TryNarration final : public SnapNarration {
 public:
  // Adds one entry per narrated play, so the vector's size also tells how many plays a try ran. A
  // fixture that runs several tries has to clear it in between.
  void BuildPlayNarration(Game& game, GameEnvironment&) override { yards.push_back(game.result.PlayYards); }
  void DescribePrePlaySituation(Game&, GameEnvironment&) override {}
  void DescribeHurryUp(Game&, GameEnvironment&) override {}
  // The values are copied here because the try empties ConversionKind before it returns, so a test
  // could not read the result from the game afterwards. Lines from an earlier showing are dropped.
  void ShowPlayResult(Game& game, GameEnvironment&) override {
    shownResult = game.flow.ConversionKind;
    spoken = game.marks.SpokenResult;
    lines.clear();
    // Narration lines are numbered from 1, while the copied vector starts at 0.
    for (int k = 1; k <= game.narration.LineCount(); ++k)
      lines.push_back(game.narration.Text(static_cast<std::size_t>(k)).str());
  }

  std::vector<int> yards;
  // Stays empty when no play is shown, which is how the overtime tests recognise a skipped try.
  std::string shownResult;
  std::string spoken;
  std::vector<std::string> lines;
};

// The draws the extra-point kick takes for a good kick and for a blocked
// one; what follows comes from the seeded generator or a longer script.
const std::vector<double> kGoodKick = {RollOf(1, 1000), kHigh, kHigh, kHigh, kHigh};
// The high first draw makes the kick miss, and the 1 on the roll of three turns the miss into a
// block.
const std::vector<double> kBlockedKick = {kHigh, kHigh, RollOf(1, 3), kHigh, kHigh};

// Loads one generated league into `base` and copies it for each try, so a test can run many tries
// from the same start. Scores or overtime counts written to `base` reach a game only if they are
// set before AfterTouchdown makes the copy. `loaded` has to be asserted first, since the
// constructor can only record a failure.
struct ConversionFixture {
  ConversionFixture() { loaded = league.LoadFirstSnap(base); }

  // Side `scorer` has just scored a touchdown from `before` points each; the
  // drive took 8 plays, 70 yards and 4:05.
  std::unique_ptr<Game> AfterTouchdown(const std::string& kind, int scorer = 1, int quarter = 2, int clock = 400,
                                       std::string touchdownText = {}) {
    auto game = std::make_unique<Game>(base);
    GameSituation& s = game->situation;
    game->modes.InstantMode = true;
    s.OffenseSide = scorer;
    s.DefenseSide = 3 - scorer;
    s.Quarter = quarter;
    s.ClockSeconds = clock;
    s.DrivePlays = 8;
    game->flow.DriveYards = 70;
    // 245 seconds is 4 x 60 + 5, printed as 4:05 in the scoring line's "(8-70-4:05)".
    game->flow.DriveSeconds = 245;
    if (touchdownText.empty()) touchdownText = TeamNameField(game->Side(scorer)) + " TD Runner 5 run";
    // Books the six points and adds the scoring line that the try later completes, so both are in
    // place before RunConversionPlay starts.
    AddScore(*game, scorer, 6, touchdownText);
    // The tests pass "TRYONE" for the kick and "TRYTWO" for the two-point play.
    game->flow.ConversionKind = kind;
    return game;
  }

  void Try(Game& game) {
    GameEnvironment& env = league.Env();
    // The environment belongs to the league and is used by reference, so the recorder has to be
    // hooked in before the flow is built.
    env.narration = &narration;
    GameFlow flow(game, env);
    RunConversionPlay(flow);
  }

  // The touchdown's own line, as long as nothing has scored after it. It is read before the try as
  // well, to get the text without its clock.
  static const std::string& ScoringLine(const Game& game) { return game.tables.ScoringSummaryLines.back(); }
  // The score column of the touchdown's drive-grid row.
  static std::string RowScore(Game& game) {
    return std::string(TrimBlanks(game.log.Row(game.situation.DriveGridRowCount).Column(DriveGridColumn::Score)));
  }

  test::PreparedLeague league;
  Game base;
  TryNarration narration;
  bool loaded = false;
};

TEST(ConversionPlay, GoodKickScoresAndBooksTheKickerThenHandsOverForTheKickoff) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  auto game = fx.AfterTouchdown("TRYONE");
  const int kicker = game->Side(1).roles.kicker;
  ASSERT_NE(kicker, 0);
  // The seed fixes whatever is drawn after the script runs out, which keeps the rest of the try
  // repeatable.
  SeedRandom(11);
  ScopedRandomScript script(kGoodKick);
  fx.Try(*game);

  EXPECT_EQ(fx.narration.shownResult, "G");
  ASSERT_FALSE(fx.narration.lines.empty());
  EXPECT_EQ(fx.narration.lines[0], ShortNameOf(game->Side(1), kicker) + " will try the point after");
  EXPECT_NE(fx.narration.spoken.find(LastNameOf(game->Side(1), kicker)), std::string::npos);

  const GameSituation& s = game->situation;
  // Six from AfterTouchdown and one from the kick.
  EXPECT_EQ(s.Score[1], 7);
  EXPECT_EQ(game->tables.QuarterScores[1][2], 7);
  EXPECT_EQ(game->Side(1).gameStats[kicker].extraPointsAttempted, 1);
  EXPECT_EQ(game->Side(1).gameStats[kicker].extraPointsMade, 1);
  EXPECT_EQ(game->tables.TeamExtraPointAttempts[1], 1);
  EXPECT_EQ(game->tables.TeamExtraPointsMade[1], 1);
  // The scorer now kicks off, so the sides swap and the receiving team becomes the offense.
  EXPECT_EQ(s.OffenseSide, 2);
  EXPECT_EQ(s.DefenseSide, 1);
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
  EXPECT_TRUE(game->flow.ConversionKind.empty());
  EXPECT_EQ(game->marks.ConversionTried, 1);
  EXPECT_FALSE(game->modes.GameOver);
  EXPECT_EQ(game->drive.DriveResultText.substr(0, 11), "Touchdown, ");
}

// A line is 82 columns of text, one blank, then the score with the first number right-aligned in
// two places: " 7-0" but "21-3". Hence the expected length of 83 plus the score's own.
TEST(ConversionPlay, ScoringLineCarriesClockDriveAndScorePaddedTo82) {
  struct Case {
    int visitorBefore;
    int homeBefore;
    bool longText;
    std::string score;
  };
  const std::vector<Case> cases = {
      {0, 0, false, " 7-0"},
      {14, 3, false, "21-3"},
      {0, 10, true, " 7-10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    ConversionFixture fx;
    ASSERT_TRUE(fx.loaded);
    const std::string city = TeamNameField(fx.base.Side(1));
    const std::string text = city + " TD Runner 5 run" + (c.longText ? std::string(70, 'x') : "");
    // Written to `base` before the copy is made; the touchdown and kick then add 7, so 14-3
    // becomes 21-3.
    fx.base.situation.Score[1] = c.visitorBefore;
    fx.base.situation.Score[2] = c.homeBefore;
    auto game = fx.AfterTouchdown("TRYONE", 1, 2, 400, text);
    const std::string kicker = ShortNameOf(game->Side(1), game->Side(1).roles.kicker);
    SeedRandom(5);
    ScopedRandomScript script(kGoodKick);
    fx.Try(*game);

    const std::string& line = ConversionFixture::ScoringLine(*game);
    ASSERT_EQ(line.size(), 83 + c.score.size());
    // 400 seconds left is 6 x 60 + 40, shown as 6:40 after the quarter.
    EXPECT_EQ(line.substr(0, 9), "2  6:40  ");
    EXPECT_EQ(line.substr(82), " " + c.score);
    const std::string body = "2  6:40  " + text + " (" + kicker + ") (8-70-4:05) ";
    // With 70 extra letters the body passes 82 characters, so the kicker and the drive are cut off
    // while the score keeps its column.
    EXPECT_EQ(line.substr(0, 82), FitText(body, 82));
  }
}

TEST(ConversionPlay, TryOnTheFirstPlayOfAQuarterCountsForTheQuarterBefore) {
  struct Case {
    int quarter;
    int clock;
    int period;
  };
  // 900 seconds is a full quarter on the clock, so a try at 3/900 belongs to quarter 2. One second
  // later, at 899, it stays in quarter 3.
  for (const Case& c : {Case{3, 900, 2}, Case{3, 899, 3}, Case{2, 900, 1}}) {
    SCOPED_TRACE(c.clock);
    ConversionFixture fx;
    ASSERT_TRUE(fx.loaded);
    auto game = fx.AfterTouchdown("TRYONE", 1, c.quarter, c.clock);
    const auto touchdownPeriod = static_cast<std::size_t>(c.quarter);
    SeedRandom(3);
    ScopedRandomScript script(kGoodKick);
    fx.Try(*game);
    EXPECT_EQ(game->situation.Score[1], 7);
    // AfterTouchdown books the six points under the quarter set in the game. If the try counts
    // there too the cell holds 7; if it moves back, the earlier quarter holds just the 1.
    EXPECT_EQ(game->tables.QuarterScores[1][static_cast<std::size_t>(c.period)],
              static_cast<std::size_t>(c.period) == touchdownPeriod ? 7 : 1);
  }
}

TEST(ConversionPlay, BlockedKickCountsAnAttemptAndCreditsTheBlocker) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  auto game = fx.AfterTouchdown("TRYONE");
  PlaySide& defense = game->Side(2);
  // With no blockers noted, the first lineup slot drawn gets the block, so the script can pick the
  // man.
  defense.load.KickBlockerCount = 0;
  // Slot 2 has to agree with the 2 on the roll of eleven scripted below.
  const int blocker = defense.defenseLineups[1][2];
  ASSERT_NE(blocker, 0);
  // The player's running line may already hold blocks from the generated league, so the test
  // compares against this value; the game's own line starts at zero.
  const int before = defense.players[blocker].lineStats.kicksBlocked;
  const int kicker = game->Side(1).roles.kicker;

  std::vector<double> draws = kBlockedKick;
  // Slot 2 of formation 1, whatever the chance and the lane, then the line.
  for (double d : {RollOf(2, 11), RollOf(1, 7), kHigh, kHigh, RollOf(1, 7), RollOf(1, 50), RollOf(7, 10)})
    draws.push_back(d);
  SeedRandom(7);
  ScopedRandomScript script(draws);
  fx.Try(*game);

  EXPECT_EQ(fx.narration.shownResult, "BK");
  ASSERT_GE(fx.narration.lines.size(), 2u);
  EXPECT_EQ(fx.narration.lines[1], "blocked by " + LastNameOf(defense, blocker) + "!");
  EXPECT_EQ(defense.players[blocker].lineStats.kicksBlocked, before + 1);
  EXPECT_EQ(defense.gameLineStats[blocker].kicksBlocked, 1);
  EXPECT_EQ(game->Side(1).gameStats[kicker].extraPointsAttempted, 1);
  EXPECT_EQ(game->Side(1).gameStats[kicker].extraPointsMade, 0);
  EXPECT_EQ(game->tables.TeamExtraPointAttempts[1], 1);
  EXPECT_EQ(game->tables.TeamExtraPointsMade[1], 0);
  EXPECT_EQ(game->situation.Score[1], 6);
  // A failed kick puts "(no good)" where a good one has the kicker's name.
  EXPECT_NE(ConversionFixture::ScoringLine(*game).find(" (no good) (8-70-4:05)"), std::string::npos);
}

TEST(ConversionPlay, BlockerSearchGivesUpAfterAThousandDrawsForTheBaseDefence) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  auto game = fx.AfterTouchdown("TRYONE");
  PlaySide& defense = game->Side(2);
  // Noted blockers, none flagged: with no 1-in-100 chance nobody is taken.
  defense.load.KickBlockerCount = 1;
  for (auto& flag : defense.load.KickBlockerFlag) flag = 0;
  // Slot 11 of the base formation gets the credit when the search finds nobody.
  const int fallback = defense.defenseLineups[1][11];
  ASSERT_NE(fallback, 0);

  std::vector<double> draws = kBlockedKick;
  // A thousand rounds of six draws, plus two for what follows. All are high so that the 1-in-100
  // chance does not come up; with a shorter script the seeded generator would take over and might
  // pick someone.
  draws.insert(draws.end(), 1000 * 6 + 2, kHigh);
  SeedRandom(9);
  ScopedRandomScript script(draws);
  fx.Try(*game);

  ASSERT_GE(fx.narration.lines.size(), 2u);
  EXPECT_EQ(fx.narration.lines[1], "blocked by " + LastNameOf(defense, fallback) + "!");
  EXPECT_EQ(defense.gameLineStats[fallback].kicksBlocked, 1);
}

// A two-point play succeeds from 2 yards on: 1 yard fails. The runs and
// passes of many seeded tries give both.
TEST(ConversionPlay, TwoPointPlayOfOneYardFailsAndOfTwoSucceeds) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  bool seenOne = false;
  bool seenTwo = false;
  // One run and one pass, with 60 seeds apiece: 120 tries, all from the same loaded league.
  for (const std::string call : {"DIVE", "SHORT"}) {
    for (int seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(call + " " + std::to_string(seed));
      auto game = fx.AfterTouchdown("TRYTWO");
      const bool pass = call == "SHORT";
      game->offense.OffensivePlayCall = call;
      game->offense.PassRoute = pass ? "SLANT" : "";
      // The pass goes to lineup slot 3, the run to slot 1.
      const int carrier = game->Side(1).offenseLineups[1][pass ? 3 : 1];
      game->offense.BallCarrier = carrier;
      fx.narration.yards.clear();
      // Nothing is scripted here: the yards come from the play itself, and the seed only makes
      // them repeatable.
      SeedRandom(static_cast<std::uint64_t>(seed));
      fx.Try(*game);

      ASSERT_EQ(fx.narration.yards.size(), 1u);
      const int yards = fx.narration.yards.front();
      const std::string& line = ConversionFixture::ScoringLine(*game);
      const std::string name = LastNameOf(game->Side(1), game->offense.BallCarrier);
      seenOne = seenOne || yards == 1;
      seenTwo = seenTwo || yards >= 2;
      EXPECT_EQ(fx.narration.shownResult, yards >= 2 ? "2YES" : "2NO");
      EXPECT_EQ(fx.narration.lines.front(), "they're going for two!");
      if (yards >= 2) {
        EXPECT_EQ(game->situation.Score[1], 8);
        EXPECT_NE(line.find(" (2 - "), std::string::npos);
        EXPECT_EQ(fx.narration.spoken, "the conversion is succesful");
      } else {
        EXPECT_EQ(game->situation.Score[1], 6);
        EXPECT_NE(line.find(" (2 - failed) (8-70-4:05)"), std::string::npos);
        EXPECT_EQ(fx.narration.spoken, "the conversion failed");
      }
      // Two-point plays stay out of the extra-point kick totals.
      EXPECT_EQ(game->tables.TeamExtraPointAttempts[1], 0);
      EXPECT_TRUE(game->flow.ConversionKind.empty());
    }
  }
  // Without these two checks the test could pass although no try had landed on one side of the
  // limit.
  EXPECT_TRUE(seenOne);
  EXPECT_TRUE(seenTwo);
}

TEST(ConversionPlay, ProfessionalOvertimeTouchdownHasNoTryButGetsTheClock) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  // Indexed by side, with entry 0 unused: 7-7 before the touchdown, 13-7 after it.
  fx.base.situation.Score = {0, 7, 7, 0, 0};
  auto game = fx.AfterTouchdown("TRYONE", 1, 5, 420);
  game->situation.DriveGridRowCount = 150;
  // Taken before the try, which puts the quarter and clock in front of this text.
  const std::string text(TrimBlanks(ConversionFixture::ScoringLine(*game)));
  // Left empty because no kick is taken.
  ScopedRandomScript script(std::vector<double>{});
  fx.Try(*game);

  EXPECT_EQ(game->situation.Score[1], 13);
  // The game's last row carries the final score, as a try would have left it.
  EXPECT_EQ(ConversionFixture::RowScore(*game), "13-7");
  EXPECT_TRUE(fx.narration.shownResult.empty());
  // Quarter 5 is overtime, and 420 seconds is 7:00.
  EXPECT_EQ(ConversionFixture::ScoringLine(*game), "5  7:00  " + text);
  EXPECT_TRUE(game->flow.ConversionKind.empty());
  EXPECT_EQ(game->drive.DriveResultText.substr(0, 11), "Touchdown, ");
}

TEST(ConversionPlay, SeriesOvertimeDecidedByTheSecondTouchdownSkipsTheTry) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  fx.league.rules.LeagueLevel = std::string(kCollegeLeague);
  fx.base.situation.Score = {0, 7, 7, 0, 0};
  // Side 1 has already had its series, so side 2's touchdown answers it: 7-7 becomes 7-13, and a
  // try could not change the winner.
  fx.base.flow.OvertimeSeriesCount = {0, 1, 0, 0, 0};
  auto game = fx.AfterTouchdown("TRYONE", 2, 5, 300);
  game->situation.DriveGridRowCount = 150;
  ScopedRandomScript script(std::vector<double>{});
  fx.Try(*game);

  EXPECT_TRUE(fx.narration.shownResult.empty());
  EXPECT_EQ(game->situation.Score[2], 13);
  EXPECT_EQ(ConversionFixture::RowScore(*game), "7-13");
  EXPECT_EQ(game->tables.TeamExtraPointAttempts[2], 0);
  EXPECT_TRUE(game->modes.GameOver);
  const std::string& line = ConversionFixture::ScoringLine(*game);
  EXPECT_EQ(line.front(), '5');
  // Column 82 is the separating blank; the second blank right-aligns the 7. Side 1's points come
  // first even though side 2 scored.
  EXPECT_EQ(line.substr(82), "  7-13");
  EXPECT_TRUE(game->flow.ConversionKind.empty());
}

TEST(ConversionPlay, HighSchoolOvertimeGivesTheOtherSideItsSeriesAtTheTen) {
  ConversionFixture fx;
  ASSERT_TRUE(fx.loaded);
  fx.league.rules.HighSchoolRules = 1;
  fx.base.situation.Score = {0, 7, 7, 0, 0};
  auto game = fx.AfterTouchdown("TRYONE", 1, 5, 300);
  SeedRandom(2);
  ScopedRandomScript script(kGoodKick);
  fx.Try(*game);

  const GameSituation& s = game->situation;
  // 7 before, 6 for the touchdown and 1 for the kick. The try is played because the other side
  // still has its series to come.
  EXPECT_EQ(s.Score[1], 14);
  EXPECT_EQ(game->flow.OvertimeSeriesCount[1], 1);
  // The next series starts directly from scrimmage, with no kickoff between.
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Offense);
  EXPECT_EQ(s.BallSpot, 10);
  EXPECT_EQ(s.Down, 1);
  // From the 10, ten yards to go reach exactly to the goal line.
  EXPECT_EQ(s.YardsToGo, 10);
  EXPECT_EQ(s.OffenseSide, 2);
  EXPECT_FALSE(game->modes.GameOver);
}

}  // namespace
}  // namespace fb
