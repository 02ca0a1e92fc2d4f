#pragma once
// The chalkboard's re-enactment of a finished play, built whole before any
// of it is shown. The planners write where each marker should be at each
// stage of the play; the frame engine turns the stages into frames, each
// with the 22 markers, the ball, the ring, the caption box and the flag,
// how long it is held, and the sounds, speech and lines that go with it.
// Everything is in twips of the field picture. The build reads a copy of
// the finished play and draws only from its own generator, so showing a
// play never changes the game, and the same play always looks alike.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/formulas/FormulaDraws.h"
#include "gamescreen/FieldScene.h"

namespace fb {

class Game;
struct ProgramSetupRecord;

// A cell that gives no new target.
inline constexpr double kPathUnset = -99;
// Stages the tables hold: a long run with a long fumble return plans some
// 60 stages, and the smoothing reads one beyond the last.
inline constexpr int kPathStages = 80;
// The last stage a plan may write; plans that would run on stop there.
inline constexpr int kLastPlannableStage = kPathStages - 2;
// Half the playing area's width in across units.
inline constexpr double kPathSidelineLimit = 25;

using PathTable = std::array<std::array<double, 12>, kPathStages>;

// The planners' shared model. Offence and defence use one frame: downfield
// in yards from the line, positive toward the goal the offence attacks;
// across in units from the middle, positive toward the offence's right.
struct AnimationPaths {
  PathTable PathDownfieldOffense{};
  PathTable PathAcrossOffense{};
  PathTable PathDownfieldDefense{};
  PathTable PathAcrossDefense{};
  std::array<int, kPathStages> BallHolderByStage{};
  std::array<int, kPathStages> BallInFlightByStage{};
  // Elements 1..3; a cue at a stage that is not whole is never heard.
  std::array<double, 4> CrowdCueStages{};
  int RunStartStage = 0;
  int CatchStage = 0;
  int InterceptionStage = 0;
  int FumbleStage = 0;
  int LastPathStage = 0;
  int CarrierSlot = 0;
  int CarrierEndStage = 0;
  double CarrierYardsPerStage = 0;
  double CarrierAcrossTarget = 0;
  int PasserMarker = 6;
  int FakeReverseMarker = 0;
  int SnapTargetMarker = 0;
  int TargetRouteStages = 0;
  // The last route's depth and stages: a route that sets none keeps them.
  double RouteDepth = 0;
  int RouteStageCount = 0;
  std::array<double, 12> RouteEndAcross{};
  int DeflectionStage = 0;
  // Defenders found for the planners: formation slots, 0 when off the field.
  int TacklerMarker = 0;
  std::array<int, 5> ConvergingMarkers{};  // 1..4
  int InterceptorMarker = 0;
  int RecovererMarker = 0;
  int DeflectorMarker = 0;
  int PursuitStartStage = 0;
  int TackleStage = 0;
  // Kicks: where the ball comes down across.
  double PuntLandingAcross = 0;
  double KickoffLandingAcross = 0;
};

// A cleared model: every path cell past stage 0 unset.
AnimationPaths ClearedPaths();

// What a plan and the frames read of the finished play, taken from the
// game (AnimationInputOf) or written by a test.
// The phrase ids whose drawn texts the call-outs say.
inline constexpr std::array<int, 8> kCallOutPhraseIds = {6, 10, 14, 15, 23, 27, 89, 144};

struct AnimationInput {
  int PlayKind = 0;
  std::string box = "OFFENSE";  // the play box word
  std::string call;             // `OffensivePlayCall`
  std::string callAtSnap;
  std::string route;  // `PassRoute`
  std::string routeAtSnap;
  std::string direction;  // "L", "R"
  int PlayYards = 0;
  int YardsToGo = 10;
  int BallSpot = 50;
  int OffenseSide = 1;
  int OffenseAlignment = 0;
  int FormationRBCount = 2;
  int FormationDLCount = 4;
  int FormationLBCount = 3;
  int FormationDBCount = 4;
  std::string PassResult;
  int PassDepth = 0;
  int PassYardage = 0;
  bool PassDropped = false;
  bool PassBattedDown = false;
  bool PassDeflected = false;
  std::string FumbleState = "N";
  int FumbleReturnYards = 0;
  bool OutOfBounds = false;
  bool TouchdownFlag = false;
  int InterceptionDepth = 0;
  int InterceptionReturnYards = 0;
  std::string KickOutcome;
  std::string KickResult = " ";
  int KickDistance = 0;
  int KickReturnYards = 0;
  int KickoffDistance = 0;
  bool KickoffTouchback = false;
  bool KickoffOutOfBounds = false;
  // The rules' kickoff spot plus the adjustment a penalty made to it.
  int KickoffYardLine = 35;
  int KickoffSpotAdjustment = 0;
  int ExtraPointKickLine = 0;
  bool SafetyFlag = false;
  std::string FoulCategory = "N";
  bool FlagOnPlay = false;
  std::string ForcedFoul;
  bool PlayNotSnapped = false;
  bool LeapIntoStands = false;
  bool ShotgunOption = false;
  int PistolOption = 0;
  bool RolloutOption = false;
  bool PasserOnTheRun = false;
  bool DivingCatch = false;
  bool LeapingCatch = false;
  // Offence marker of the ball carrier (target), 0 when not on the field.
  int carrierMarker = 0;
  int snapTargetMarker = 0;
  int passerMarker = 6;
  // Defence markers of the credited defenders.
  int tacklerMarker = 0;
  std::array<int, 5> assistMarkers{};
  int interceptorMarker = 0;
  int recovererMarker = 0;
  int deflectorMarker = 0;
  // By marker: the position class ("RB", "TE", "WR", ...) and blocking.
  std::array<std::string, 12> offenseClass{};
  std::array<int, 12> runBlock{};
  std::array<std::string, 12> defensePosition{};
  // The defence by marker: its formation slot's label, blitzing, pass rush.
  std::array<std::string, 12> defenseSlotLabel{};
  std::array<bool, 12> defenseBlitzes{};
  std::array<int, 12> passRush{};
  // By offence marker 1..5, the defence marker covering him (0 none).
  std::array<int, 6> coverMarker{};
  int hurrierMarker = 0;
  int secondRusherMarker = 0;
  std::string coverageDepth = "NORMAL";
  bool rushPressure = false;
  // Names the captions and call-outs say.
  std::string carrierName;
  std::string passerName;
  std::string tacklerName;
  std::string sackerName;
  std::string interceptorName;
  std::string deflectorName;
  std::string returnerName;
  // The formation spots the field drew (stage 0): the offence across
  // positive to its left, the defence's depth negative off the ball.
  std::array<double, 12> offenseAcross0{};
  std::array<double, 12> offenseDownfield0{};
  std::array<double, 12> defenseAcross0{};
  std::array<double, 12> defenseDownfield0{};
  // The narration of the play and its marks.
  std::vector<std::string> lines;  // line n at n - 1
  int snapLine = 0;
  int endLine = 0;
  int runLine = 0;
  int dropBackLine = 0;
  int throwLine = 0;
  int kickFieldedLine = 0;
  // The play's drawn texts of the phrase ids the call-outs say, in the
  // order of kCallOutPhraseIds.
  std::array<std::string, 8> callOutPhrases{};
  // The screen: the field as drawn and the form's height in twips.
  FieldScene scene;
  double formHeight = 10800;
  // Set-up.
  bool horizontal = true;
  int videoSpeed = 10;
  bool fullPlayByPlay = false;
  bool commentsBeforeSnap = false;
  bool postPlayComments = false;
  bool popUpResults = false;
  int popUpPause = 0;
  int ballCarrierHighlight = 0;
  bool effectSoundsOn = false;
  int effectVolume = 0;
  int crowdVolume = 0;
  int whistleVolume = 0;
  bool goalPostsOnGoalLine = false;
  // The size in twips of a caption box holding `text`, measured from the
  // caption's font by the window; unset, a box takes a fixed width per
  // character.
  std::function<TwipRect(const std::string& text)> measureCaption;
  // The generator's seed: the same play always plans alike.
  std::uint64_t seed = 0;
};

// What goes with a frame as it is shown.
struct AnimationEvent {
  enum class Kind { Sound, Speech, Lines, Refresh };
  Kind kind = Kind::Sound;
  int code = 0;
  double volume = 0;
  std::string text;
  int flags = 0;  // speech: 1 in the background, 2 cutting off what is said
};

struct AnimationCaption {
  bool shown = false;
  std::string text;
  std::int32_t back = 0;
  std::int32_t fore = 0xFFFFFF;
  std::int32_t border = 0;
  TwipRect rect;
};

struct AnimationFrame {
  int stage = 0;
  // How long the frame stands before the next, in milliseconds.
  int holdMs = 0;
  // Element 0..10 offence markers 1..11, 11..21 defence markers 1..11.
  std::array<TwipRect, 22> markers{};
  TwipRect ball;
  std::int32_t ballBorder = 0;
  bool ringShown = false;
  TwipRect ring;
  std::int32_t ringColour = 0;
  AnimationCaption caption;
  bool flagShown = false;
  TwipRect flag;
  std::vector<AnimationEvent> events;
};

struct PlayAnimation {
  // False when the play is not re-enacted (vertical field, a timeout, a
  // pre-snap foul, a play not snapped): the frames then are the set-up's.
  bool animated = false;
  int offenseSide = 1;
  int playKind = 0;
  std::vector<AnimationFrame> frames;
  // The ball's last sideways shift in twips, which the narration reads.
  int animationOffset = 0;
};

// The plan alone, for the stages' tests: the planners of the play kind,
// the fumble return and the snap's holders.
AnimationPaths PlanPlayPaths(const AnimationInput& in, FormulaDraws& draws);
// The whole play, drawing from `draws` in the order of the rules.
PlayAnimation BuildPlayAnimation(const AnimationInput& in, FormulaDraws& draws);
// The same with the play's own generator (seeded from `in.seed`).
PlayAnimation BuildPlayAnimation(const AnimationInput& in);

// The input of the play just finished in `game`, as the field drew it in
// `scene`. Read while the game waits for the screen.
AnimationInput AnimationInputOf(const Game& game, const FieldScene& scene, const ProgramSetupRecord& setup);

// Frames of a stage: 3 x the stage's frame units.
int StageFrameUnits(const AnimationInput& in, const AnimationPaths& paths, int stage);
// The pause of a frame at `stage`, in ms, at chalkboard speed `speed`.
int FramePauseMs(int speed, int stage);

// The planners, each on the shared model.
void PlanRunPlayPaths(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);
void PlanPassPlayPaths(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);
void PlanReceiverRoutes(const AnimationInput& in, AnimationPaths& p, int marker, FormulaDraws& draws);
void PlanDefenderPaths(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);
void ClampCarrierPathToField(AnimationPaths& p, double outOfBoundsSide);
void PlanPuntPath(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);
void SetUpKickPositions(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);
void PlanKickoffPath(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);
void PlanFumbleReturn(const AnimationInput& in, AnimationPaths& p, FormulaDraws& draws);

}  // namespace fb
