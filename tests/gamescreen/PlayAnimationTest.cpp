// The chalkboard's plans and frames: the worked examples with scripted
// draws, the frame pace of flights, and a long play that must stay whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamescreen/PlayAnimation.h"

namespace fb {
namespace {

// Every real the script gives, then `rest` once it runs out: with 0 every
// roll is 1.
class ScriptedAnimationDraws final : public FormulaDraws {
 public:
  explicit ScriptedAnimationDraws(std::vector<double> script = {}, double rest = 0)
      : script_(std::move(script)), rest_(rest) {}

 protected:
  double Drawn() override {
    ++taken_;
    return next_ < script_.size() ? script_[next_++] : rest_;
  }

 public:
  int Taken() const { return taken_; }

 private:
  std::vector<double> script_;
  double rest_;
  std::size_t next_ = 0;
  int taken_ = 0;
};

double At(const PathTable& t, int s, int k) { return t[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)]; }

AnimationInput RunInput(const char* call, int yards) {
  AnimationInput in;
  in.PlayKind = 1;
  in.call = call;
  in.direction = "L";
  in.PlayYards = yards;
  in.BallSpot = 50;
  in.carrierMarker = 1;
  in.offenseClass = {"", "RB", "RB", "WR", "WR", "TE", "QB", "T", "G", "C", "G", "T"};
  return in;
}

// A horizontal field 120 yards of 128 twips wide with the markers at their
// places before the snap.
FieldScene TestScene() {
  FieldScene scene;
  scene.drawn = true;
  scene.width = 15360;
  scene.height = 5400;
  for (std::size_t i = 0; i < scene.markers.size(); ++i) {
    SceneMarker& m = scene.markers[i];
    m.offense = i < 11;
    m.shown = true;
    m.rect = {7000.0 + (i < 11 ? -300.0 : 300.0), 600.0 + 380.0 * static_cast<double>(i % 11), 250, 250};
    m.back = i < 11 ? 0x0000FF : 0xFF0000;
  }
  scene.ball = {7000, 2600, 180, 120};
  return scene;
}

TEST(PlayAnimationPlans, RunsFollowTheirWorkedExamples) {
  ScriptedAnimationDraws draws;
  // The 12-yard dive: two stages of 6 yards from the take-off at stage 3.
  AnimationPaths dive = ClearedPaths();
  PlanRunPlayPaths(RunInput("DIVE", 12), dive, draws);
  EXPECT_EQ(dive.RunStartStage, 3);
  EXPECT_EQ(dive.LastPathStage, 5);
  EXPECT_DOUBLE_EQ(dive.CarrierYardsPerStage, 6);
  const std::vector<double> carrier = {At(dive.PathDownfieldOffense, 2, 1), At(dive.PathDownfieldOffense, 3, 1),
                                       At(dive.PathDownfieldOffense, 4, 1), At(dive.PathDownfieldOffense, 5, 1)};
  EXPECT_EQ(carrier, (std::vector<double>{-3, 0, 6, 11}));

  // A fumble on a 20-yard dive returned 12: the ball comes loose at stage 10
  // with the carrier held at 19 from his last stage on.
  AnimationInput fumbled = RunInput("DIVE", 20);
  fumbled.FumbleState = "D";
  fumbled.FumbleReturnYards = 12;
  AnimationPaths fumble = ClearedPaths();
  PlanRunPlayPaths(fumbled, fumble, draws);
  EXPECT_EQ(fumble.CarrierEndStage, 7);
  EXPECT_EQ(fumble.FumbleStage, 10);
  for (int s = 7; s <= 10; ++s) EXPECT_EQ(At(fumble.PathDownfieldOffense, s, 1), 19) << "stage " << s;

  // A loss stops a yard short of the spot; a run to the goal line without a
  // touchdown ends on it.
  AnimationPaths loss = ClearedPaths();
  PlanRunPlayPaths(RunInput("DIVE", -3), loss, draws);
  EXPECT_EQ(At(loss.PathDownfieldOffense, loss.LastPathStage, 1), -4);
  AnimationInput goal = RunInput("DIVE", 12);
  goal.BallSpot = 10;
  AnimationPaths stopped = ClearedPaths();
  PlanRunPlayPaths(goal, stopped, draws);
  EXPECT_EQ(At(stopped.PathDownfieldOffense, stopped.LastPathStage, 1), 10);

  // A kneel gets no path.
  AnimationPaths kneel = ClearedPaths();
  PlanRunPlayPaths(RunInput("QBKNEEL", -1), kneel, draws);
  EXPECT_EQ(kneel.LastPathStage, 0);
}

TEST(PlayAnimationPlans, RoutesSacksKicksAndReturnsFollowTheirWorkedExamples) {
  ScriptedAnimationDraws draws;
  // The short out from across 15 reaches 19, then 21 at the sideline clamp.
  AnimationInput out;
  out.PlayKind = 2;
  out.call = "SHORT";
  out.route = "OUT";
  out.PassDepth = 6;
  out.carrierMarker = 3;
  out.offenseClass[3] = "WR";
  out.offenseAcross0[3] = -15;
  AnimationPaths routes = ClearedPaths();
  routes.CarrierSlot = 3;
  PlanReceiverRoutes(out, routes, 3, draws);
  EXPECT_EQ(At(routes.PathAcrossOffense, 3, 3), 19);
  EXPECT_EQ(At(routes.PathAcrossOffense, 4, 3), 21);
  EXPECT_EQ(routes.TargetRouteStages, 3);

  // A sack planned over 5 stages shows 4; one of 4 stays.
  for (const auto& [stages, left] : std::vector<std::pair<int, int>>{{5, 4}, {4, 4}}) {
    AnimationInput sack;
    sack.PlayKind = 2;
    sack.PassResult = "K";
    AnimationPaths p = ClearedPaths();
    p.LastPathStage = stages;
    PlanDefenderPaths(sack, p, draws);
    EXPECT_EQ(p.LastPathStage, left) << stages << " stages";
  }

  // A 99-yard punt return plans 39 stages; a touchback 3.
  AnimationInput punt;
  punt.PlayKind = 3;
  punt.KickOutcome = "RET";
  punt.KickDistance = 45;
  punt.KickReturnYards = 99;
  AnimationPaths returned = ClearedPaths();
  PlanPuntPath(punt, returned, draws);
  EXPECT_EQ(returned.LastPathStage, 39);
  punt.KickOutcome = "TB";
  punt.BallSpot = 40;
  AnimationPaths touchback = ClearedPaths();
  PlanPuntPath(punt, touchback, draws);
  EXPECT_EQ(touchback.LastPathStage, 3);
  EXPECT_EQ(At(touchback.PathDownfieldDefense, 3, 1), 55);

  // A 21-yard defensive fumble return adds 7, 7, 7 and 0, then the tackle
  // three yards back.
  AnimationInput fumble = RunInput("DIVE", 8);
  fumble.FumbleState = "D";
  fumble.FumbleReturnYards = 21;
  AnimationPaths p = ClearedPaths();
  p.LastPathStage = 6;
  p.CarrierSlot = 1;
  p.RecovererMarker = 4;
  p.PathDownfieldOffense[6][1] = 7;
  p.PathAcrossOffense[6][1] = 2;
  PlanFumbleReturn(fumble, p, draws);
  EXPECT_EQ(p.LastPathStage, 10);
  const std::vector<double> run = {At(p.PathDownfieldDefense, 6, 4), At(p.PathDownfieldDefense, 7, 4),
                                   At(p.PathDownfieldDefense, 8, 4), At(p.PathDownfieldDefense, 9, 4),
                                   At(p.PathDownfieldDefense, 10, 4)};
  EXPECT_EQ(run, (std::vector<double>{7, 0, -7, -14, -14 + 3}));
  for (int s = 7; s <= 10; ++s) EXPECT_EQ(p.BallHolderByStage[static_cast<std::size_t>(s)], 4);
}

TEST(PlayAnimationFrames, FlightsLastTheirFramesAndStagesTheirPace) {
  AnimationPaths p = ClearedPaths();
  p.BallInFlightByStage[4] = 1;
  struct Case {
    const char* what;
    int kind;
    const char* call;
    const char* route;
    int ballSpot;
    int frames;
  };
  const Case cases[] = {
      {"a quick short pass", 2, "SHORT", "QUICK", 50, 18},
      {"a slant", 2, "SHORT", "SLANT", 50, 36},
      {"a bomb", 2, "BOMB", "FLY", 50, 90},
      {"an out", 2, "SHORT", "OUT", 50, 45},
      {"a field goal from the 20", 4, "FIELDGOAL", "", 20, 111},
  };
  for (const Case& c : cases) {
    AnimationInput in;
    in.PlayKind = c.kind;
    in.call = c.call;
    in.route = c.route;
    in.BallSpot = c.ballSpot;
    EXPECT_EQ(3 * StageFrameUnits(in, p, 4), c.frames) << c.what;
  }
  EXPECT_EQ(FramePauseMs(50, 3), 17);
  EXPECT_EQ(FramePauseMs(50, 2), 20);
  EXPECT_EQ(FramePauseMs(0, 2), 0);
  EXPECT_EQ(FramePauseMs(100, 7), 16);
}

TEST(PlayAnimationFrames, ALongRunWithALongFumbleReturnStaysWholeAndOnTheField) {
  AnimationInput in = RunInput("DIVE", 95);
  in.BallSpot = 99;
  in.FumbleState = "D";
  in.FumbleReturnYards = 99;
  in.recovererMarker = 5;
  in.scene = TestScene();
  in.videoSpeed = 10;
  ScriptedAnimationDraws draws({}, 0.5);
  const AnimationPaths plan = PlanPlayPaths(in, draws);
  EXPECT_GT(plan.LastPathStage, 50);
  EXPECT_LE(plan.LastPathStage, kLastPlannableStage);

  ScriptedAnimationDraws again({}, 0.5);
  const PlayAnimation a = BuildPlayAnimation(in, again);
  ASSERT_TRUE(a.animated);
  int lastStage = 0;
  for (const AnimationFrame& f : a.frames) {
    lastStage = std::max(lastStage, f.stage);
    for (const TwipRect& m : f.markers) {
      EXPECT_GE(m.left, 0);
      EXPECT_LE(m.left + m.width, in.scene.width);
      EXPECT_GE(m.top, 0);
      EXPECT_LE(m.top + m.height, in.scene.height);
    }
  }
  EXPECT_EQ(lastStage, plan.LastPathStage);
}

TEST(PlayAnimationFrames, APlayBuildsAlikeEveryTimeAndPlaysNotSnappedAreNotAnimated) {
  AnimationInput in = RunInput("SWEEP", 7);
  in.scene = TestScene();
  in.seed = 42;
  in.popUpResults = true;
  in.tacklerMarker = 6;
  in.tacklerName = "Hale";
  const PlayAnimation first = BuildPlayAnimation(in);
  const PlayAnimation second = BuildPlayAnimation(in);
  ASSERT_TRUE(first.animated);
  ASSERT_EQ(first.frames.size(), second.frames.size());
  for (std::size_t i = 0; i < first.frames.size(); ++i) {
    EXPECT_EQ(first.frames[i].ball.left, second.frames[i].ball.left);
    EXPECT_EQ(first.frames[i].markers[3].top, second.frames[i].markers[3].top);
  }
  // The tackle's caption comes up after the last stage.
  bool tackle = false;
  for (const AnimationFrame& f : first.frames)
    tackle = tackle || (f.caption.shown && f.caption.text == " Tackle - Hale ");
  EXPECT_TRUE(tackle);

  struct Case {
    const char* what;
    void (*set)(AnimationInput&);
  };
  const Case still[] = {
      {"not snapped", [](AnimationInput& i) { i.PlayNotSnapped = true; }},
      {"a timeout", [](AnimationInput& i) { i.call = "TIME-OFFENSE"; }},
      {"no play", [](AnimationInput& i) { i.call = "NO-PLAY"; }},
      {"the vertical field", [](AnimationInput& i) { i.horizontal = false; }},
  };
  for (const Case& c : still) {
    AnimationInput x = in;
    c.set(x);
    EXPECT_FALSE(BuildPlayAnimation(x).animated) << c.what;
  }
  // A defensive foul before the snap holds the flag two seconds, nothing moves.
  AnimationInput foul = in;
  foul.FoulCategory = "DEFPRE";
  const PlayAnimation flag = BuildPlayAnimation(foul);
  EXPECT_FALSE(flag.animated);
  ASSERT_EQ(flag.frames.size(), 1u);
  EXPECT_TRUE(flag.frames[0].flagShown);
  EXPECT_EQ(flag.frames[0].holdMs, 2000);
}

std::vector<std::string> Spoken(const PlayAnimation& play) {
  std::vector<std::string> said;
  for (const AnimationFrame& f : play.frames)
    for (const AnimationEvent& e : f.events)
      if (e.kind == AnimationEvent::Kind::Speech) said.push_back(e.text);
  return said;
}

AnimationInput PassInput(const char* result) {
  AnimationInput in;
  in.PlayKind = 2;
  in.call = "MEDIUM";
  in.route = "HITCH";
  in.PassResult = result;
  in.PassDepth = 12;
  in.PlayYards = 12;
  in.carrierMarker = 3;
  in.carrierName = "Okafor";
  in.passerName = "Lund";
  in.offenseClass = {"", "RB", "WR", "WR", "WR", "TE", "QB", "T", "G", "C", "G", "T"};
  return in;
}

TEST(PlayAnimationCallOuts, CallOutsSayThePlaysDrawnPhrasesAndTakeTheSameDraws) {
  struct Case {
    const char* what;
    AnimationInput in;
    double rest;  // every draw: Roll(n) = floor(rest x n) + 1
    const char* said;
  };
  AnimationInput interception = PassInput("I");
  interception.interceptorMarker = 9;
  interception.interceptorName = "Voss";
  AnimationInput sack = PassInput("K");
  sack.tacklerMarker = 9;
  sack.sackerName = "Brandt";
  // The sack's call-out comes a stage after the description's end.
  sack.endLine = 3;
  AnimationInput run = RunInput("DIVE", 30);
  run.carrierName = "Okafor";
  AnimationInput scramble = RunInput("SCRAMBLE", 4);
  scramble.carrierName = "Okafor";
  scramble.lines = {"Lund drops back"};
  scramble.dropBackLine = 1;
  const Case cases[] = {
      {"a catch, phrase 6 on 1 to 3", PassInput("C"), 0.0, "P6"},
      {"a catch, plain from 4", PassInput("C"), 0.5, "complete"},
      {"an interception, 1", interception, 0.0, "Voss P89"},
      {"an interception, 2", interception, 0.15, "P15 Voss!"},
      {"an interception, 3 on", interception, 0.5, "intercepted by Voss!"},
      {"a sack, 2", sack, 0.15, "sacked by Brandt"},
      {"a sack, 5 on: phrase 14 trimmed", sack, 0.5, "P14 Brandt"},
      {"room on a run, 2", run, 0.06, "Okafor P144"},
      {"room on a run, 7", run, 0.31, "P144"},
      {"room on a run, 16 on", run, 0.8, "P10"},
      {"a scramble", scramble, 0.5, "Okafor P23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationInput in = c.in;
    in.scene = TestScene();
    in.fullPlayByPlay = true;
    in.callOutPhrases = {"P6", "P10", "  P14 ", "P15", "P23", "P27", "P89", "P144"};
    ScriptedAnimationDraws draws({}, c.rest);
    const PlayAnimation play = BuildPlayAnimation(in, draws);
    const std::vector<std::string> said = Spoken(play);
    EXPECT_NE(std::find(said.begin(), said.end(), c.said), said.end()) << testing::PrintToString(said);
    // The phrases change words only: the same draws, the same picture.
    AnimationInput plain = in;
    plain.callOutPhrases = {};
    ScriptedAnimationDraws again({}, c.rest);
    const PlayAnimation without = BuildPlayAnimation(plain, again);
    EXPECT_EQ(draws.Taken(), again.Taken());
    ASSERT_EQ(play.frames.size(), without.frames.size());
    EXPECT_EQ(play.frames.back().markers[2].left, without.frames.back().markers[2].left);
  }
  // A pressured drop-back waits as long as phrase 27 takes to say.
  AnimationInput pressured = PassInput("C");
  pressured.scene = TestScene();
  pressured.fullPlayByPlay = true;
  pressured.lines = {"Lund drops back"};
  pressured.dropBackLine = 1;
  pressured.callOutPhrases[5] = " under pressure ";
  const auto heldMs = [](AnimationInput in) {
    ScriptedAnimationDraws draws({}, 0.5);
    int ms = 0;
    for (const AnimationFrame& f : BuildPlayAnimation(in, draws).frames) ms += f.holdMs;
    return ms;
  };
  const int calm = heldMs(pressured);
  pressured.rushPressure = true;
  EXPECT_EQ(heldMs(pressured) - calm, 20 * 14);
}

TEST(PlayAnimationCallOuts, TheThrowCallOutStandsInForTheThrowLine) {
  AnimationInput in = PassInput("C");
  in.scene = TestScene();
  in.fullPlayByPlay = true;
  in.postPlayComments = true;
  in.lines = {"Lund drops back", "Lund throws to Okafor", "caught at the 40"};
  in.endLine = 2;
  const auto said = [](AnimationInput in) {
    ScriptedAnimationDraws draws({}, 0.5);
    return Spoken(BuildPlayAnimation(in, draws));
  };
  const auto has = [](const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  // Without the mark the closing lines tell the throw a second time.
  const std::vector<std::string> unmarked = said(in);
  EXPECT_TRUE(has(unmarked, "pass to Okafor")) << testing::PrintToString(unmarked);
  EXPECT_TRUE(has(unmarked, "Lund throws to Okafor")) << testing::PrintToString(unmarked);
  in.throwLine = 2;
  const std::vector<std::string> marked = said(in);
  EXPECT_TRUE(has(marked, "pass to Okafor")) << testing::PrintToString(marked);
  EXPECT_FALSE(has(marked, "Lund throws to Okafor")) << testing::PrintToString(marked);
  EXPECT_TRUE(has(marked, "caught at the 40")) << testing::PrintToString(marked);
  // A throw line already spoken before the flight is not called out again.
  in.commentsBeforeSnap = true;
  in.snapLine = 2;
  const std::vector<std::string> early = said(in);
  EXPECT_TRUE(has(early, "Lund throws to Okafor")) << testing::PrintToString(early);
  EXPECT_FALSE(has(early, "pass to Okafor")) << testing::PrintToString(early);
}

TEST(PlayAnimationFrames, ACompletionEndsWithTheRingOnTheBallAndALeapInTheStands) {
  for (const int highlight : {0, 1}) {
    SCOPED_TRACE(highlight);
    AnimationInput in = PassInput("C");
    in.scene = TestScene();
    in.ballCarrierHighlight = highlight;
    // Both sides in one colour: the visitor's ring is white.
    for (SceneMarker& m : in.scene.markers) m.back = 0x00FF00;
    ScriptedAnimationDraws draws({}, 0.5);
    const PlayAnimation play = BuildPlayAnimation(in, draws);
    const AnimationFrame& last = play.frames.back();
    EXPECT_EQ(last.ringShown, highlight == 1);
    EXPECT_EQ(last.ring.left, last.ball.left - 290);
    EXPECT_EQ(last.ring.top, last.ball.top - 155);
    EXPECT_EQ(last.ringColour, 0xFFFFFF);
    EXPECT_EQ(last.ballBorder, 0);
  }
  // The scorer's leap: his marker ends at the field's left edge.
  AnimationInput td = RunInput("SWEEP", 20);
  td.scene = TestScene();
  td.TouchdownFlag = true;
  td.OffenseSide = 2;
  ScriptedAnimationDraws draws({}, 0.5);
  const PlayAnimation plain = BuildPlayAnimation(td, draws);
  td.LeapIntoStands = true;
  ScriptedAnimationDraws again({}, 0.5);
  const PlayAnimation leap = BuildPlayAnimation(td, again);
  EXPECT_EQ(leap.frames.size(), plain.frames.size() + 3);
  EXPECT_EQ(leap.frames.back().markers[0].left, 0);
  EXPECT_NE(plain.frames.back().markers[0].left, 0);
}

TEST(PlayAnimationPlans, AKeptFumbleAndAMovedKickoffSpotFillTheirCells) {
  // The offence keeps the fumble: its cell numbered like the tackler takes
  // the ball's last spot.
  AnimationInput kept = RunInput("DIVE", 8);
  kept.FumbleState = "O";
  ScriptedAnimationDraws draws({}, 0.5);
  AnimationPaths p = ClearedPaths();
  p.LastPathStage = 6;
  p.TackleStage = 6;
  p.PursuitStartStage = 3;
  p.CarrierSlot = 1;
  p.TacklerMarker = 4;
  p.PathDownfieldOffense[6][1] = 8;
  p.PathAcrossOffense[6][1] = 2;
  PlanDefenderPaths(kept, p, draws);
  EXPECT_EQ(At(p.PathAcrossOffense, p.LastPathStage, 4), At(p.PathAcrossOffense, p.LastPathStage, 1));
  EXPECT_EQ(At(p.PathDownfieldOffense, p.LastPathStage, 4), 8);

  // An out-of-bounds kickoff lands short of the goal line by the distance
  // from its spot: a penalty's move counts where it reaches a usual spot.
  struct Case {
    int yardLine;  // the rules' spot plus the adjustment
    int adjustment;
    int toGoal;
  };
  for (const Case c : {Case{35, 0, 65}, Case{30, -5, 70}, Case{38, 3, 65}, Case{38, 0, 62}}) {
    AnimationInput kick;
    kick.PlayKind = 5;
    kick.KickoffOutOfBounds = true;
    kick.KickoffYardLine = c.yardLine;
    kick.KickoffSpotAdjustment = c.adjustment;
    kick.carrierMarker = 1;
    ScriptedAnimationDraws none;
    AnimationPaths k = ClearedPaths();
    PlanKickoffPath(kick, k, none);
    // Every roll 1: the kick flies the distance less 2.
    EXPECT_DOUBLE_EQ(At(k.PathDownfieldOffense, 3, 1), (100.0 - (c.toGoal - 2) - c.yardLine) / 99)
        << c.yardLine << " " << c.adjustment;
  }
}

}  // namespace
}  // namespace fb
