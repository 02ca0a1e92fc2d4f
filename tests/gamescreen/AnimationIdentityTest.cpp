// Showing a play on the chalkboard never changes the game: seeded watched
// games in which every shown play is built into its animation, with its
// offset handed back, end exactly as the same games shown without one, and
// no build takes a draw of the game's generator.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/SnapServices.h"
#include "gamescreen/FieldScene.h"
#include "gamescreen/PlayAnimation.h"
#include "narration/GameNarration.h"
#include "narration/TackleLines.h"
#include "store/ProgramSetup.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

// Tells every play with the game's narration, then, when `animate` is on,
// builds the play's animation as the game screen does once the play has
// been shown.
class AnimatingNarration final : public SnapNarration {
 public:
  AnimatingNarration(GameNarration& real, bool animate) : real_(real), animate_(animate) {}

  void BuildPlayNarration(Game& g, GameEnvironment& e) override { real_.BuildPlayNarration(g, e); }
  void DescribePrePlaySituation(Game& g, GameEnvironment& e) override { real_.DescribePrePlaySituation(g, e); }
  void DescribeHurryUp(Game& g, GameEnvironment& e) override { real_.DescribeHurryUp(g, e); }
  void DescribePuntKick(Game& g, GameEnvironment& e) override { real_.DescribePuntKick(g, e); }
  void DescribePuntReturn(Game& g, GameEnvironment& e) override { real_.DescribePuntReturn(g, e); }
  void DescribeMatchupIntro(Game& g, GameEnvironment& e) override { real_.DescribeMatchupIntro(g, e); }
  void AddWindComment(Game& g, GameEnvironment& e) override { real_.AddWindComment(g, e); }

  void ShowPlayResult(Game& g, GameEnvironment& e) override {
    real_.ShowPlayResult(g, e);
    // A thrown pass marks the line that tells the throw.
    if (const int t = g.marks.PassThrownLine; t != 0) {
      ++throwsMarked;
      if (t > g.narration.LineCount() || g.narration.Text(t).view().find_first_not_of(' ') == std::string::npos)
        ++throwMarksAmiss;
    }
    // Once a play has been shown, its lines' effect sounds are spent.
    for (int n = 1; n <= g.narration.LineCount(); ++n)
      if (g.narration.Line(n).effectSound != 0) ++soundsLeft;
    if (!animate_) return;
    FieldSceneSettings set;
    set.field = {0, 0, 15360, 5400};
    const FieldScene scene = BuildFieldScene(g, set);
    // The game's generator answers from a script during the build: a draw
    // taken from it would show as a shorter script.
    const std::vector<double> script(32, 0.5);
    ScopedRandomScript scripted(script);
    const PlayAnimation animation = BuildPlayAnimation(AnimationInputOf(g, scene, e.program.setup.record));
    if (scripted.Remaining() != script.size()) ++drawsTaken;
    if (!animation.animated) return;
    ++animated;
    frames += animation.frames.size();
    g.modes.AnimationOffset = animation.animationOffset;
  }

  int animated = 0;
  int drawsTaken = 0;
  int soundsLeft = 0;
  int throwsMarked = 0;
  int throwMarksAmiss = 0;
  std::size_t frames = 0;

 private:
  GameNarration& real_;
  bool animate_;
};

struct Ending {
  int visitor = 0;
  int home = 0;
  std::string playLog;
  std::vector<std::string> scoring;
  std::vector<std::uint8_t> boxScore;
};

Ending PlayShown(bool animate, std::uint64_t seed, int* animated, int* drawsTaken, std::size_t* frames) {
  test::RealLeague league;
  ProgramSetupRecord& setup = league.league.environment.program->setup.record;
  setup.ChalkboardOn = 1;
  setup.FieldOrientation = 0;
  setup.FullPlayByPlaySpoken = 1;
  setup.PopUpResults = 1;
  setup.CommentsBeforeSnap = 1;
  setup.CommentsAfterPlay = 1;
  AnimatingNarration narration(league.league.environment.gameNarration, animate);
  league.league.Env().narration = &narration;
  const test::PlayedGame g = test::Play(league, 1 + static_cast<int>(seed % test::kFullSeasonTeams),
                                        1 + static_cast<int>((seed + 3) % test::kFullSeasonTeams), seed, true);
  EXPECT_TRUE(g.loaded);
  *animated = narration.animated;
  *drawsTaken = narration.drawsTaken;
  EXPECT_EQ(narration.soundsLeft, 0);
  EXPECT_GT(narration.throwsMarked, 5);
  EXPECT_EQ(narration.throwMarksAmiss, 0);
  *frames = narration.frames;
  return {g.visitorScore, g.homeScore, g.playLog, g.scoringLines, g.boxScore};
}

TEST(AnimationIdentity, SeededWatchedGamesEndAlikeWithAndWithoutTheChalkboard) {
  for (std::uint64_t seed : {3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    int animated = 0;
    int drawsTaken = 0;
    std::size_t frames = 0;
    const Ending plain = PlayShown(false, seed, &animated, &drawsTaken, &frames);
    EXPECT_EQ(animated, 0);
    const Ending shown = PlayShown(true, seed, &animated, &drawsTaken, &frames);
    EXPECT_GT(animated, 50) << "most plays are re-enacted";
    EXPECT_GT(frames, 1000u);
    EXPECT_EQ(drawsTaken, 0) << "no build draws from the game's generator";
    EXPECT_EQ(shown.visitor, plain.visitor);
    EXPECT_EQ(shown.home, plain.home);
    EXPECT_EQ(shown.playLog, plain.playLog);
    EXPECT_EQ(shown.scoring, plain.scoring);
    EXPECT_EQ(shown.boxScore, plain.boxScore) << "the statistics";
  }
}

TEST(AnimationIdentity, TheInputReadsTheLeapThePhrasesTheKickoffMoveAndAPlayNotSnapped) {
  test::PreparedLeague prepared;
  Game game;
  ASSERT_TRUE(prepared.LoadFirstSnap(game));
  ProgramSetupRecord setup;
  game.situation.TouchdownFlag = true;
  game.narration.Append("Touchdown Okafor!");
  EXPECT_FALSE(AnimationInputOf(game, FieldScene{}, setup).LeapIntoStands);
  game.narration.Append(std::string(kStandsLeapLine));
  const AnimationInput leap = AnimationInputOf(game, FieldScene{}, setup);
  EXPECT_TRUE(leap.LeapIntoStands);
  for (std::size_t i = 0; i < kCallOutPhraseIds.size(); ++i)
    EXPECT_EQ(leap.callOutPhrases[i], game.narration.Phrase(kCallOutPhraseIds[i])) << kCallOutPhraseIds[i];
  EXPECT_FALSE(leap.PlayNotSnapped);
  game.modes.KickoffSpotAdjustment = -15;
  game.result.SnapReplaced = 1;
  const AnimationInput moved = AnimationInputOf(game, FieldScene{}, setup);
  EXPECT_EQ(moved.KickoffSpotAdjustment, -15);
  EXPECT_TRUE(moved.PlayNotSnapped);
}

}  // namespace
}  // namespace fb
