// The frame engine: the plan of a play turned into the frames shown.
#include <algorithm>
#include <cmath>

#include "gamescreen/PlayAnimation.h"

namespace fb {

namespace {

// Colours keep red in the lowest byte, so 0x0000FF is red and 0x00FFFF, red plus green, is yellow.
constexpr std::int32_t kFrameBlack = 0;
constexpr std::int32_t kFrameWhite = 0xFFFFFF;
constexpr std::int32_t kFrameRed = 0x0000FF;
constexpr std::int32_t kFrameYellow = 0x00FFFF;
constexpr double kBallWidth = 180;
constexpr double kBallHeight = 120;
constexpr int kFlagMs = 2000;

// Answers kPathUnset for a stage or slot outside the table, so callers may ask for stage s + 1 or
// an unchecked aim without testing the bounds first.
double FrameCell(const PathTable& t, int s, int k) {
  if (s < 0 || s >= kPathStages || k < 0 || k > 11) return kPathUnset;
  return t[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
}

// A stage outside the plan counts as no flight, which lets SayRunnerHasRoom ask about s - 1.
bool FrameFlight(const AnimationPaths& p, int s) {
  return s >= 0 && s < kPathStages && p.BallInFlightByStage[static_cast<std::size_t>(s)] == 1;
}

// The engine's running state over one play.
struct FrameBuilder {
  // The builder holds references only, so the input, the plan and the draws must outlive it. The
  // plan is also written to: Run fills it and Stage adjusts it for punts.
  const AnimationInput& in;
  AnimationPaths& p;
  FormulaDraws& draws;
  PlayAnimation out;
  // The one frame being built. Record copies it and carries it on, so a position, border or flag
  // set here shows in later frames until something changes it.
  AnimationFrame now;
  // Stays 0 until Run has the scene's width, so Los gives no useful position before then.
  double yardTwips = 0;
  double acrossTwips = 100;
  double middle = 0;
  // Either 1 or -1, set from OffenseSide in Run. It multiplies both downfield and across
  // distances, so one set of path tables serves both directions of play.
  double direction = 1;
  bool spokenAny = false;
  // One mark for each text line. Line numbers start at 1, so line n is kept at n - 1.
  std::vector<bool> spoken;

  // Rolls share one running sequence of draws, so adding, dropping or moving a call changes the
  // outcome of those after it.
  int R(int n) { return draws.Roll(static_cast<std::int16_t>(n)); }
  double U() { return draws.Real(); }

  // The offence sits at 0 to 10 and the defence at 11 to 21: Marker(false, 3) is entry 13. The
  // slot k must be 1 to 11, as nothing here checks it.
  TwipRect& Marker(bool offense, int k) { return now.markers[static_cast<std::size_t>((offense ? 0 : 11) + k - 1)]; }

  // The left position of the line of scrimmage. With 100 twips a yard and BallSpot 30, side 2 gets
  // 100 * 40 = 4000, and side 1, counted from the other end, gets 100 * 80 - 180 = 7820. On
  // kicking boxes the offence's markers are measured from the opposite end.
  double Los(bool offenseMarkers) const {
    bool visitor = in.OffenseSide == 1;
    if (offenseMarkers && (in.box == "KICKOFF" || in.box == "KICKRETURN")) visitor = !visitor;
    return visitor ? yardTwips * (110 - in.BallSpot) - kBallWidth : yardTwips * (in.BallSpot + 10);
  }

  // Events gather on the frame being built and leave with the next Record, so a sound or speech
  // needs a recorded frame after it to reach the output.
  void Emit(AnimationEvent e) { now.events.push_back(std::move(e)); }
  void Sound(int code, double volume) { Emit({AnimationEvent::Kind::Sound, code, std::min(1.0, volume), {}, 0}); }
  void Speak(const std::string& text, int flags) { Emit({AnimationEvent::Kind::Speech, 0, 0, text, flags}); }

  // One frame held `ms`, then recorded: the replay plays exactly these.
  void Record(int ms) {
    // A negative hold becomes 0. Only the events are cleared after the copy, so a sound belongs to
    // a single frame while the picture carries on.
    now.holdMs = std::max(0, ms);
    out.frames.push_back(now);
    now.events.clear();
  }
  void Frame(int stage) {
    now.stage = stage;
    Record(FramePauseMs(in.videoSpeed, stage));
  }

  std::string LineText(int n) const {
    // Lines count from 1, and a number outside the text gives an empty string. Only spaces are
    // stripped, from both ends.
    if (n < 1 || n > static_cast<int>(in.lines.size())) return {};
    std::string t = in.lines[static_cast<std::size_t>(n - 1)];
    const auto b = t.find_first_not_of(' ');
    const auto e = t.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
  }
  void SpeakLine(int n, bool checkSnap) {
    // A line is spoken at most once here. One skipped by the snap check is not marked, so the
    // comments after the play can still read it.
    if (n < 1 || n > static_cast<int>(spoken.size()) || spoken[static_cast<std::size_t>(n - 1)]) return;
    const std::string text = LineText(n);
    if (checkSnap && (in.snapLine <= 0 || text == "..")) return;
    spoken[static_cast<std::size_t>(n - 1)] = true;
    spokenAny = true;
    Speak(text, 2);
  }

  // The box takes its text's size in the caption's font.
  void SizeCaption(AnimationCaption& c, const std::string& text) const {
    // The measuring function is optional. Without it the size is estimated at 95 twips a
    // character, so ten characters give a width of 950. Only the size changes, never the position.
    if (in.measureCaption) {
      const TwipRect size = in.measureCaption(text);
      c.rect.width = size.width;
      c.rect.height = size.height;
      return;
    }
    c.rect.width = 95.0 * static_cast<double>(text.size());
    c.rect.height = 280;
  }

  // The caption box over the ball in the colours of a side's first marker,
  // or in `back` and `fore` where given; `placed` keeps the box where it is.
  void Caption(const std::string& text, bool defence, int extraMs = 0, std::int32_t back = -1, std::int32_t fore = -1,
               bool placed = true) {
    // With pop-ups off nothing is recorded at all, so extraMs adds no pause either.
    if (!in.popUpResults) return;
    AnimationCaption& c = now.caption;
    c.text = text;
    const SceneMarker& ref = in.scene.markers[defence ? 11 : 0];
    // A negative colour means none was given. Zero can't serve for that, as it is black.
    c.back = back >= 0 ? back : ref.back;
    c.fore = fore >= 0 ? fore : ref.text;
    c.border = ref.border;
    SizeCaption(c, text);
    if (placed) {
      // The box sits 2.2 of its heights above the ball. If that comes too near the top edge it
      // goes below instead: with a height of 280, a ball at 700 and markers 200 high, 84 is under
      // 200, so the top becomes 700 + 120 + 336 = 1156.
      c.rect.left = now.ball.left - c.rect.width / 2;
      c.rect.top = now.ball.top - 2.2 * c.rect.height;
      if (c.rect.top < Marker(true, 1).height) c.rect.top = now.ball.top + now.ball.height + 1.2 * c.rect.height;
      // Keeps 40 twips free at the left and right edges of the scene.
      c.rect.left = std::max(40.0, c.rect.left);
      if (c.rect.left + c.rect.width > in.scene.width - 40) c.rect.left = in.scene.width - c.rect.width - 40;
    }
    c.shown = true;
    // The caption is shown for this one held frame, 1500 ms for a popUpPause of 3, and hidden
    // again before later frames copy the state.
    Record(in.popUpPause * 500 + extraMs);
    c.shown = false;
  }

  // The fumble's words and its caption over the carrier.
  void FumbleCall() {
    // The words are chosen and spoken only with full play-by-play. They leave with the caption's
    // frame, or else with a plain frame held 20 ms a character, 120 ms for "fumble".
    std::string words;
    if (in.fullPlayByPlay) {
      const int roll = R(10);
      words = roll == 1 ? "he fumbled" : (roll == 2 ? "it's a fumble" : "fumble");
      Speak(words, 2);
    }
    if (in.popUpResults && in.PlayKind < 3) {
      const bool intercepted = in.PassResult == "I";
      const TwipRect& m = Marker(true, std::clamp(p.CarrierSlot, 1, 11));
      AnimationCaption& c = now.caption;
      const std::string text = intercepted ? " Fumble! " : " Forced Fumble - " + in.tacklerName + " ";
      SizeCaption(c, text);
      // The box is placed by the carrier's marker and not by the ball, so Caption is told to leave
      // the position alone. It measures the same text again, which keeps the centring right.
      c.rect.left = m.left - m.width / 2 - c.rect.width / 2;
      c.rect.top = m.top - 2.2 * c.rect.height;
      const SceneMarker& ref = in.scene.markers[11];
      Caption(text, true, 0, intercepted ? kFrameRed : ref.back, intercepted ? kFrameWhite : ref.text, false);
    } else if (!words.empty()) {
      Record(20 * static_cast<int>(words.size()));
    }
  }

  // Sizes come from the side's first marker, with 200 standing in for a zero size. Markers 200
  // high therefore can't rise above 300 from the top edge.
  void Clamp(bool offense, int k) {
    TwipRect& r = Marker(offense, k);
    const TwipRect& one = Marker(offense, 1);
    const double h = one.height > 0 ? one.height : 200;
    const double w = one.width > 0 ? one.width : 200;
    r.top = std::max(r.top, 1.5 * h);
    if (r.top + 1.5 * h > in.scene.height - h) r.top = in.scene.height - 1.5 * h;
    r.left = std::max(r.left, 1.5 * w);
    if (r.left + 1.5 * w > in.scene.width - w) r.left = in.scene.width - 1.5 * w;
  }

  // The side that holds the ball in stage s: true for the offence.
  bool OffenceHolds(int s) const {
    // Later tests override earlier ones, so a fumble has the last word. An interception counts
    // from its own stage on, a fumble only after its stage: intercepted at 5 and fumbled at 7 to
    // "O", the defence holds in stages 5 to 7 and the offence from 8.
    bool offence = true;
    if (in.PassResult == "I" && p.InterceptionStage > 0 && s >= p.InterceptionStage) offence = false;
    if (in.PlayKind == 3) offence = false;
    if (in.FumbleState != "N" && p.FumbleStage > 0 && s > p.FumbleStage) offence = in.FumbleState == "O";
    return offence;
  }

  void BallWithHolder(int s) {
    // In flight, or without a valid holder, the ball stays where it is, because Stage moves it
    // along its flight path itself.
    if (p.LastPathStage <= 1 || FrameFlight(p, s) || s >= kPathStages) return;
    const int holder = p.BallHolderByStage[static_cast<std::size_t>(s)];
    if (holder < 1 || holder > 11) return;
    const bool visitor = in.OffenseSide == 1;
    // The shift from marker to ball is 1.2 * 180 = 216 for side 1 and -0.5 * 180 = -90 for side 2.
    // The branches below adjust it when the defence holds the ball.
    double h = visitor ? 1.2 * kBallWidth : -0.5 * kBallWidth;
    const bool offence = OffenceHolds(s);
    if (in.PlayKind == 3) {
      // A punt's ball follows the defence's marker only on a return or a fair catch. Other
      // outcomes leave it where the flight ended.
      if (in.KickOutcome != "RET" && in.KickOutcome != "FC") return;
      const TwipRect& m = Marker(false, holder);
      lastShift = h + (visitor ? -270 : 270);
      now.ball.left = m.left + lastShift;
      now.ball.top = m.top + 40;
    } else if (in.PlayKind == 6) {
      return;
    } else {
      if (!offence) h += visitor ? 360 : -260;
      const TwipRect& m = Marker(offence, holder);
      // Remembered because the last shift of the play becomes animationOffset at the end of Run.
      lastShift = h;
      now.ball.left = m.left + h;
      now.ball.top = m.top + 40;
    }
    RingOnBall(offence);
  }

  // The ring around the ball in the holding side's colour, shown when the
  // set-up highlights the ball carrier.
  void RingOnBall(bool offence) {
    // Sides are numbered 1 and 2, so 3 minus one gives the other. The ring starts 290 left of the
    // ball for side 1 and 20 left of it for side 2.
    const int side = offence ? in.OffenseSide : 3 - in.OffenseSide;
    now.ring = {now.ball.left - 290 + 270 * (side - 1), now.ball.top - 155, 720, 430};
    std::int32_t colour = in.scene.markers[offence ? 0 : 11].back;
    // Both sides in one colour: the visitor's ring shows white.
    if (side == 1 && in.PlayKind != 3 && in.scene.markers[0].back == in.scene.markers[11].back) colour = kFrameWhite;
    // Settings 1, 2 and 3 choose white, black and red. With other settings the side's colour is
    // filled in but the ring stays hidden.
    now.ringColour = in.ballCarrierHighlight == 1   ? kFrameWhite
                     : in.ballCarrierHighlight == 2 ? kFrameBlack
                     : in.ballCarrierHighlight == 3 ? kFrameRed
                                                    : colour;
    now.ringShown = in.ballCarrierHighlight >= 1 && in.ballCarrierHighlight <= 3;
  }

  // The play's drawn text of phrase `id`, empty for an id the call-outs do
  // not use.
  std::string Phrase(int id, bool trimmed = false) const {
    // The phrase texts run parallel to the id list, so an id's position there is also the index of
    // its text. Both must keep the same order.
    for (std::size_t i = 0; i < kCallOutPhraseIds.size(); ++i) {
      if (kCallOutPhraseIds[i] != id) continue;
      const std::string& t = in.callOutPhrases[i];
      if (!trimmed) return t;
      const auto b = t.find_first_not_of(' ');
      return b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
    }
    return {};
  }

  // A call-out spoken in the background, then held `perChar` ms a character.
  void CallOut(const std::string& text, int flags, int perChar) {
    // The speech leaves with the frame recorded here. With perChar 0 it waits for whichever frame
    // comes next.
    Speak(text, flags);
    if (perChar > 0) Record(perChar * static_cast<int>(text.size()));
  }
  // A line names the player when it starts or ends with his name.
  static bool Names(const std::string& line, const std::string& name) {
    // An empty name counts as named, so callers keep the line's own text and don't build a
    // sentence with a gap in it.
    if (name.empty()) return true;
    if (line.size() < name.size()) return false;
    return line.compare(0, name.size(), name) == 0 || line.compare(line.size() - name.size(), name.size(), name) == 0;
  }
  // A number outside the text counts as not spoken, so a play lacking that line still gets its
  // call-out.
  bool LineSpoken(int n) const {
    return n >= 1 && n <= static_cast<int>(spoken.size()) && spoken[static_cast<std::size_t>(n - 1)];
  }
  void MarkSpoken(int n) {
    if (n >= 1 && n <= static_cast<int>(spoken.size())) spoken[static_cast<std::size_t>(n - 1)] = true;
  }

  void SayRunPlay();
  void SayScramble();
  void SayPassThrown();
  void SayPassResult();
  void SayKickFielded();
  void SayRunnerHasRoom(int s);
  std::string RoomText(const std::string& name);
  void Snap();
  void Run();
  void Stage(int s);

  // The last sideways shift the ball took against its holder or aim, which
  // the narration's words read afterwards.
  double lastShift = 0;
  // SayRunPlay can be reached both before the first stage and at RunStartStage. This mark lets
  // only the first call speak.
  bool runCalloutSaid = false;
  // Set only once a call-out is really chosen, so SayRunnerHasRoom tries again in later stages
  // until one is.
  bool roomCalloutSaid = false;
};

// Plays one stage: the sounds at its start, the aim of a flight, the distance for the 22 markers,
// then the frames that share those distances out in equal steps. Distances are fixed before the
// first frame and measured from where markers now stand, so rounding or clamping in one stage is
// made up for in the next.
void FrameBuilder::Stage(int s) {
  const bool flight = FrameFlight(p, s);
  if (in.PlayKind == 1 && s == p.RunStartStage) SayRunPlay();
  // Sounds at the stage's start.
  int code = 0;
  // The volume settings work only as switches here. The loudness passed to Sound comes from the
  // event itself.
  const bool crowdOn = in.effectSoundsOn && in.crowdVolume > 0;
  const bool effectsOn = in.effectSoundsOn && in.effectVolume > 0;
  // The code is set even when the crowd is off, and a code other than 0 keeps the random effect
  // further down from being chosen.
  if ((s == p.FumbleStage || s == p.InterceptionStage) && s > 0) {
    if (in.OffenseSide == 1) {
      code = in.PassResult == "I" && in.FumbleState == "N" ? 61 : 60;
      if (crowdOn) Sound(code, 1);
    } else {
      code = 70;
      const double v = 0.3 + 0.2 * U();
      if (crowdOn) Sound(code, v);
    }
  }
  // Cue k has a loudness of 0.3 * k. For draws of 1 or 2, cue 1 always gives sound 60, cue 3
  // always 61, and cue 2 either one.
  for (int k = 1; k <= 3; ++k) {
    if (p.CrowdCueStages[static_cast<std::size_t>(k)] != s) continue;
    code = k >= R(2) + 1 ? 61 : 60;
    if (crowdOn) Sound(code, 0.3 * k);
  }
  // Both draws are taken before the test, so a stage uses up the same two whether or not a sound
  // is already chosen.
  const int first = R(3);
  const int second = R(3);
  if (code == 0 && (s == 3 || (s < first + 5 && second < 3))) {
    code = R(2);
    if (effectsOn) Sound(code, 0.3);
  }
  if (s == p.LastPathStage && !in.TouchdownFlag && in.FumbleState == "N" && effectsOn) Sound(1, 0.3);

  // The flight, aimed at the start of the stage.
  double stepLeft = 0;
  double stepTop = 0;
  // Comes before the ball moves, because the call records a held frame of its own.
  if (in.PlayKind == 2 && flight) SayPassThrown();
  // Three frames to a unit: 10 units make 30 frames.
  const int units = StageFrameUnits(in, p, s);
  const int frames = 3 * units;
  if (flight) {
    now.ringShown = false;
    // The flight's start is kept aside until the target is known, because kicks measure their
    // distance from the ball's place before this shift.
    const double startLeft = now.ball.left + (in.OffenseSide == 1 ? 160 : 0);
    const double startTop = now.ball.top + 40;
    double targetLeft = startLeft;
    double targetTop = startTop;
    const double d = direction;
    if (in.PlayKind <= 2 || in.PlayKind == 61 || in.PlayKind == 62) {
      double miss = 0;
      // Only an incomplete pass that was not dropped misses its man. The miss normally carries
      // past him; a deep throw can fall short when the first roll is 1.
      if ((in.PlayKind == 2 || in.PlayKind == 62) && in.PassResult == "X" && !in.PassDropped) {
        miss = 300 + R(300);
        if (R(7) == 1 && in.PassDepth > R(10) + 30) miss = -miss;
      }
      bool offenceAim = true;
      int aim = p.CarrierSlot;
      // A flight in stage 3 goes to the passer when that isn't marker 6, so he receives the ball
      // before throwing it.
      if (s == 3 && p.PasserMarker != 6) aim = p.PasserMarker;
      // The flight one stage before the interception already goes to the interceptor: with
      // InterceptionStage 5, that is stage 4. The tables read below switch to the defence with
      // him.
      if (in.PassResult == "I" && p.InterceptorMarker > 0 && s + 1 >= p.InterceptionStage)
        offenceAim = false, aim = p.InterceptorMarker;
      const PathTable& dn = offenceAim ? p.PathDownfieldOffense : p.PathDownfieldDefense;
      const PathTable& ac = offenceAim ? p.PathAcrossOffense : p.PathAcrossDefense;
      double down = FrameCell(dn, s, aim);
      // An unset cell aims at the marker's own formation spot.
      if (down == kPathUnset) down = FrameCell(dn, 0, aim) == kPathUnset ? 0 : FrameCell(dn, 0, aim);
      double across = FrameCell(ac, s, aim);
      if (across == kPathUnset) across = 0;
      lastShift = in.OffenseSide == 1 ? 120 : 145;
      // The ball aims 1.5 yards beyond the receiver's spot. With direction 1, 100 twips a yard, a
      // line at 7820, 10 yards down and no miss: 7820 + 1150 + 120 = 9090.
      targetLeft = Los(offenceAim) + d * yardTwips * (down + 1.5) + lastShift + d * miss;
      targetTop = middle + d * acrossTwips * across + (in.PlayKind == 1 || in.PlayKind == 61 ? 120 * d : 0) + 50;
      // A batted pass comes down at the middle of the field. If incomplete it lands 60 twips from
      // the ball's place in the first frame, which exists because Run records before any stage.
      if (in.PassBattedDown) {
        targetTop = middle + 50;
        if (in.PassResult == "X") targetLeft = out.frames.front().ball.left + (in.OffenseSide == 1 ? 60 : -60);
      }
    } else if (in.PlayKind == 3) {
      // Punts fly 10 yards more than KickDistance, and a touchback a few more still. Outcomes K
      // and BK drop the distance to 0, leaving only the fixed shift.
      double distance = in.KickDistance + 10;
      if (in.KickOutcome == "TB") distance += 3 + R(5);
      if (in.KickOutcome == "K" || in.KickOutcome == "BK") distance = 0;
      targetLeft = now.ball.left + d * yardTwips * distance + (in.OffenseSide == 1 ? 60 : 145);
      targetTop = middle + d * acrossTwips * p.PuntLandingAcross + 120 * d + 50;
      double across = p.PuntLandingAcross - 2 * d + (in.OffenseSide == 1 ? 3 : 0);
      if (in.KickOutcome == "OB") across = std::clamp(across, -kPathSidelineLimit, kPathSidelineLimit);
      // Moves defence marker 1 towards the landing spot by changing the plan. This must stay ahead
      // of the displacement loop, which reads the same tables when s is 3.
      p.PathAcrossDefense[3][1] = across;
      if (in.KickOutcome == "TB") p.PathDownfieldDefense[3][1] = in.BallSpot - R(5) - 3;
    } else if (in.PlayKind == 5) {
      // Kickoffs travel against direction, hence the minus sign for the length of the kick. For
      // side 1 and a distance of 61 that is 60 + 1.5 yards.
      const double distance = in.KickoffDistance - 1 - (in.OffenseSide == 2 ? 1 : 0);
      targetLeft = now.ball.left - d * yardTwips * (distance + 1.5) + (in.OffenseSide == 2 ? 145 : 60);
      targetTop = middle + d * acrossTwips * p.KickoffLandingAcross + 120 * d + 50;
    } else if (in.PlayKind == 4 || in.PlayKind == 6) {
      const bool homeKicks = in.OffenseSide == 2;
      // The target lies outside the field, 50 twips past the left edge or 5 yards past the
      // 120-yard width, so a good kick leaves the picture.
      targetLeft = homeKicks ? -50 : yardTwips * 125;
      const double c = in.scene.height / 2;
      const double H = std::round(in.scene.goalPosts[0].height / 2);
      if (in.KickResult == "M") {
        // A miss lands beyond half the post's height from the centre line. A post 1000 high and a
        // roll of 50 give 500 + 35 + 50 = 585, on a side picked by another roll.
        const double off = H + 35 + R(100) + (in.goalPostsOnGoalLine ? 300 : 0);
        targetTop = R(2) == 1 ? c + off : c - off;
      } else if (in.KickResult == "BK" || in.KickResult == "K") {
        targetLeft = now.ball.left + 500;
        targetTop = c + R(500) - R(500);
      } else {
        targetTop = c;
      }
      targetTop += 50;
    }
    stepLeft = targetLeft - startLeft;
    stepTop = targetTop - startTop;
    now.ball.left = startLeft;
    now.ball.top = startTop;
  }

  // Displacements.
  std::array<double, 22> dl{};
  // Sideways and vertical distance of each marker over the whole stage, offence in entries 0 to 10
  // and defence in 11 to 21, matching now.markers.
  std::array<double, 22> dt{};
  for (int side = 0; side < 2; ++side) {
    const bool offense = side == 0;
    const PathTable& dn = offense ? p.PathDownfieldOffense : p.PathDownfieldDefense;
    const PathTable& ac = offense ? p.PathAcrossOffense : p.PathAcrossDefense;
    for (int k = 1; k <= 11; ++k) {
      const std::size_t i = static_cast<std::size_t>(side * 11 + k - 1);
      const TwipRect& m = Marker(offense, k);
      double down = FrameCell(dn, s, k);
      double across = FrameCell(ac, s, k);
      // Look-ahead: a rising value aims between this stage and the next.
      if (s > 3 && !flight) {
        // Going from 10 to 14 yards aims at 12, which smooths the path into the next stage.
        // Falling values and unset cells are left as they are.
        const double nd = FrameCell(dn, s + 1, k);
        const double na = FrameCell(ac, s + 1, k);
        if (down != kPathUnset && nd != kPathUnset && down < nd) down = (down + nd) / 2;
        if (across != kPathUnset && na != kPathUnset && across < na) across = (across + na) / 2;
      }
      double l = 0;
      double t = 0;
      // Without a planned spot the marker gets no distance downfield, only the random sway added
      // below.
      if (down != kPathUnset) l = Los(offense) + direction * yardTwips * down - m.left;
      if (offense) {
        l += R(40) - R(40);
        // For rolls of 1 to 3 this can hold only in stages 2 and 3, so the extra sway ends after
        // the early stages.
        if (R(3) >= s) t += R(40) - R(40);
        t += R(40) - R(40);
        if (across == kPathUnset) {
          l += R(30) - R(30);
          if (R(3) >= s) t += R(30) - R(30);
          t += R(30) - R(30);
        } else {
          // Replaces the sway gathered above: a planned across value is met exactly, though the
          // draws have been used up.
          t = middle + direction * acrossTwips * across - m.top;
        }
      } else if (across == kPathUnset) {
        l += R(50) - R(50);
        if (R(3) >= s) t += R(30) - R(30);
      } else {
        t = middle + direction * acrossTwips * across - m.top;
      }
      dl[i] = l;
      dt[i] = t;
    }
  }
  for (int f = 1; f <= frames; ++f) {
    for (int side = 0; side < 2; ++side) {
      const bool offense = side == 0;
      for (int k = 1; k <= 11; ++k) {
        const std::size_t i = static_cast<std::size_t>(side * 11 + k - 1);
        // A jump of more than a quarter field is stopped, whichever way it goes.
        if ((in.PlayKind <= 2) && std::fabs(dl[i]) > in.scene.width / 4) dl[i] = 0, dt[i] = 0;
        // A marker with nothing to move also skips Clamp, so it keeps its place even near an edge.
        if (dl[i] == 0 && dt[i] == 0) continue;
        TwipRect& m = Marker(offense, k);
        m.left = std::round(m.left + dl[i] / frames);
        m.top = std::round(m.top + dt[i] / frames);
        Clamp(offense, k);
      }
    }
    // Must follow the marker loop, so that the ball goes to the holder's new place and not the one
    // from the frame before.
    if (!flight) BallWithHolder(s);
    // The caption gets its place by hand, 400 above the ball. Caption replaces only the width and
    // height.
    if (in.PlayKind == 3 && in.KickOutcome == "BK" && s == 3 && f == frames && in.popUpResults) {
      now.caption.rect = {now.ball.left, now.ball.top - 400, 1100, 280};
      Caption("  Blocked!  ", true, 0, kFrameRed, kFrameWhite, false);
    }
    // Comes after BallWithHolder, which may have switched the ring on. A loose ball shows a red
    // border and no ring.
    if (s == p.FumbleStage && in.FumbleState != "N") {
      now.ballBorder = kFrameRed;
      now.ringShown = false;
      if (f == frames) FumbleCall();
    }
    if (flight) {
      now.ringShown = false;
      // The ball's steps are not rounded, unlike the markers', so the last frame brings it to the
      // target.
      now.ball.left += stepLeft / frames;
      now.ball.top += stepTop / frames;
      now.ballBorder = kFrameWhite;
      if ((in.PlayKind == 2 || in.PlayKind == 62) && f >= frames - 1) {
        const bool homeOffence = in.OffenseSide == 2;
        if (in.PassResult == "C" && homeOffence) {
          const int c = in.PassYardage > R(10) + 25 ? 61 : 60;
          // A gain past YardsToGo starts at 0.5 and longer ones add to it. For 35 yards with 10 to
          // go and rolls of 5: 0.5 + 0.2 + 0.2 = 0.9, as 35 is not above 35 for the last step.
          double v = in.PassYardage > in.YardsToGo ? 0.5 : 0.2;
          if (in.PassYardage > R(10) + 10) v += 0.2;
          if (in.PassYardage > R(10) + 20) v += 0.2;
          if (in.PassYardage > R(10) + 30) v = 1;
          Sound(c, v);
        } else if (in.PassResult == "I" && !homeOffence) {
          Sound(61, 1);
        } else if (in.PassResult == "X" && homeOffence) {
          double v = in.PassYardage > in.YardsToGo ? 0.3 : 0.2;
          if (in.PassYardage > R(10) + 10) v += 0.1;
          if (in.PassYardage > R(10) + 20) v += 0.1;
          Sound(70, v);
        }
      }
    }
    if (s == p.InterceptionStage && f == frames) now.ballBorder = kFrameYellow;
    Frame(s);
    // After the last flight frame is recorded, so captions and calls come once the ball has
    // arrived.
    if (f == frames && flight) {
      if (in.PassDeflected && (in.PlayKind == 2 || in.PlayKind == 62) && !now.caption.shown)
        Caption(" Deflected - " + in.deflectorName + " ", true);
      if (in.PassResult == "C" && (in.PlayKind == 2 || in.PlayKind == 62))
        Caption(" Complete - " + in.carrierName + " ", false);
      if (in.PlayKind == 3 || in.PlayKind == 5) SayKickFielded();
      if (in.PlayKind == 2) SayPassResult();
    }
    // A sack's result is tied to the text: it is spoken at the end of the stage numbered one above
    // endLine.
    if (f == frames && in.PlayKind == 2 && in.PassResult == "K" && s == in.endLine + 1) SayPassResult();
    // At the end of the stage before the interception the ball is put on the interceptor's marker,
    // centred by height: a marker 200 high gives (200 - 120) / 2 = 40. The next recorded frame is
    // the first to show it there.
    if (f == frames && s == p.InterceptionStage - 1 && p.InterceptorMarker > 0) {
      const TwipRect& m = Marker(false, p.InterceptorMarker);
      now.ball.left = in.OffenseSide == 1 ? m.left - 0.8 * kBallWidth : m.left + m.width - 0.2 * kBallWidth;
      now.ball.top = m.top + (m.height - kBallHeight) / 2;
      Caption(" Interception - " + in.interceptorName + " ", true);
    }
  }
  if (s > p.RunStartStage) SayRunnerHasRoom(s);
  // Border colours last only for the stage that set them.
  now.ballBorder = kFrameBlack;
  if (in.PassResult == "K" && s == p.LastPathStage) Caption(" Sack - " + in.sackerName + " ", true);
}

// Uses the text's own run line if it names the carrier, otherwise builds a sentence from the call.
// The mark is set before the play-by-play test, so a second visit does nothing in either case.
void FrameBuilder::SayRunPlay() {
  if (runCalloutSaid) return;
  runCalloutSaid = true;
  if (!in.fullPlayByPlay) return;
  std::string text = LineText(in.runLine);
  const std::string& name = in.carrierName;
  if (!Names(text, name)) {
    const std::string& c = in.call;
    if (c == "DIVE") {
      text = name + " on the dive";
    } else if (c == "DRAW") {
      text = name + " on the draw";
    } else if (c == "OFFTACKLE") {
      text = "off tackle run with " + name;
    } else if (c == "TRAP") {
      text = "trap with " + name;
    } else if (c == "SWEEP") {
      text = name + " on the sweep";
    } else if (c == "PITCH") {
      text = "pitch to " + name;
    } else if (c == "SCRAMBLE") {
      text = name + " on the run";
    } else {
      text = name + " with the ball";
    }
  }
  CallOut(text, 1, 10);
}

void FrameBuilder::SayScramble() {
  // A dropBackLine of 0 means there is no line to read, and the holds below are skipped too.
  if (!in.fullPlayByPlay || in.dropBackLine == 0) return;
  const std::string text = in.call == "SCRAMBLE" ? in.carrierName + " " + Phrase(23) : LineText(in.dropBackLine);
  CallOut(text, 1, 25);
  // Adds to the 25 ms a character already held, so a scramble's text of 20 characters holds 500 +
  // 200 = 700 ms.
  if (in.call == "SCRAMBLE") Record(10 * static_cast<int>(text.size()));
  // Under pressure the picture waits as long as the pressure's words take.
  if (in.rushPressure || in.call == "SCRAMBLE" || in.PassResult == "R")
    Record(20 * static_cast<int>(Phrase(27, true).size()));
  if (in.PassResult == "K" || in.PassResult == "R") Record(350);
}

void FrameBuilder::SayPassThrown() {
  if (!in.fullPlayByPlay || in.PassResult == "K" || LineSpoken(in.throwLine)) return;
  // Also keeps the comments after the play from reading the throw line again.
  MarkSpoken(in.throwLine);
  const std::string& name = in.carrierName;
  // Picks the general wording first. A known call or route below replaces it, the route winning
  // over the call for short passes.
  const int first = R(10);
  std::string text = first <= 2 ? in.passerName + " throws to " + name
                                : (first <= 4 ? in.passerName + "  to " + name : "pass to " + name);
  if (in.call == "SCREEN") {
    text = "screen to " + name;
  } else if (in.call == "SHORT") {
    text = R(10) <= 2 ? in.passerName + " throws short to " + name : "short pass to " + name;
    if (in.route == "SLANT") text = "slant to " + name;
    if (in.route == "QUICK") text = "quick out to " + name;
  } else if (in.call == "MEDIUM" && in.route == "SLANT") {
    text = "slant to " + name;
  } else if (in.call == "LONG") {
    text = "long pass to " + name;
  } else if (in.call == "BOMB") {
    text = R(10) <= 3 ? "bomb to " + name : "deep pass to " + name;
  }
  // Shorter passes hold longer per character: 20 characters take 600 ms up to a depth of 10 and
  // 400 ms beyond.
  CallOut(text, 1, in.PassDepth <= 10 ? 30 : 20);
}

void FrameBuilder::SayPassResult() {
  if (!in.fullPlayByPlay) return;
  std::string text;
  if (in.PassResult == "C") {
    text = R(10) <= 3 ? Phrase(6) : "complete";
    // The later test wins, so a catch marked as both diving and leaping is called leaping.
    if (in.DivingCatch) text = "diving catch";
    if (in.LeapingCatch) text = "leaping catch";
  } else if (in.PassResult == "X") {
    text = "incomplete";
  } else if (in.PassResult == "I") {
    const int roll = R(10);
    const std::string& defender = in.interceptorName;
    text = roll == 1   ? defender + " " + Phrase(89)
           : roll == 2 ? Phrase(15) + " " + defender + "!"
                       : "intercepted by " + defender + "!";
  } else if (in.PassResult == "K") {
    const int roll = R(10);
    const std::string& sacker = in.sackerName;
    if (roll == 1) {
      text = sacker + " brings him down";
    } else if (roll == 2) {
      text = "sacked by " + sacker;
    } else if (roll == 3) {
      text = sacker + " sacks him";
    } else if (roll == 4) {
      text = sacker + " takes him down";
    } else {
      text = Phrase(14, true) + " " + sacker;
    }
  } else {
    return;
  }
  Speak(text, 2);
}

std::string FrameBuilder::RoomText(const std::string& name) {
  switch (R(10)) {
    case 1:
      return name + " has running room";
    case 2:
      return name + " with daylight";
    case 3:
      return Phrase(144);
    case 4:
      return "running room";
    case 5:
      return "with daylight";
    case 6:
      return "with an opening";
    case 7:
      return name + " with room";
    case 8:
      return name + " has an opening";
    default:
      return "room to run";
  }
}

void FrameBuilder::SayKickFielded() {
  if (!in.fullPlayByPlay || LineSpoken(in.kickFieldedLine)) return;
  MarkSpoken(in.kickFieldedLine);
  const std::string& returner = in.returnerName;
  std::string text = LineText(in.kickFieldedLine);
  int flags = 1;
  // The text's line is kept if it names the returner. Otherwise a sentence replaces it, except on
  // punts that are neither returned nor fair caught, where the line stays.
  if (!Names(text, returner)) {
    if (in.PlayKind == 5) {
      text = "fielded by " + returner;
    } else if (in.KickOutcome == "RET") {
      text = "fielded by " + returner;
    } else if (in.KickOutcome == "FC") {
      text = returner + " with a fair catch";
    }
  }
  if (in.PlayKind == 3 && in.KickOutcome == "RET") flags = 2;
  CallOut(text, flags, 20);
  if (in.KickOutcome != "RET") return;
  // The yards needed vary by a roll: at 5, a kickoff return needs at least 23 yards and a punt
  // return more than 12.
  const bool room = in.PlayKind == 5 ? in.PlayYards >= R(10) + 18 : in.PlayYards > R(7) + 7;
  if (room) CallOut(RoomText(returner), 1, 20);
}

// Stage calls this after its frames, and a long gain is announced at most once. The threshold is
// rolled anew on each try: with rolls of 1 to 7, a run of 16 yards or more always passes and one
// under 10 never does.
void FrameBuilder::SayRunnerHasRoom(int s) {
  if (!in.fullPlayByPlay || roomCalloutSaid) return;
  const std::string& name = in.carrierName;
  std::string text;
  if (in.PlayKind == 1 && in.PlayYards >= R(7) + 9) {
    roomCalloutSaid = true;
    switch (R(20)) {
      case 1:
        text = "big hole";
        break;
      case 2:
        text = name + " " + Phrase(144);
        break;
      case 3:
        text = "room to run!";
        break;
      case 4:
        text = "lots of daylight!";
        break;
      case 5:
        text = "room for " + name + "!";
        break;
      case 6:
        text = "has an opening";
        break;
      case 7:
        text = Phrase(144);
        break;
      case 8:
        text = "running room";
        break;
      case 9:
        text = "with daylight";
        break;
      case 10:
        text = "with a lane";
        break;
      case 11:
        text = name + " running room";
        break;
      case 12:
        text = name + " with daylight";
        break;
      case 13:
        text = name + " with a lane";
        break;
      case 14:
      case 15:
        text = name + " gets to the second level";
        break;
      default:
        text = Phrase(10);
        break;
    }
  } else if (in.PlayKind == 2 && in.PlayYards >= in.PassDepth + R(5) + 8 && FrameFlight(p, s - 1)) {
    roomCalloutSaid = true;
    text = RoomText(name);
  } else {
    return;
  }
  CallOut(text, 1, 10);
}

void FrameBuilder::Snap() {
  // Kickoffs, and punt boxes after a safety, start without a snap, so the ball keeps its place.
  if (in.PlayKind == 5 || (in.box.rfind("PUNT", 0) == 0 && in.SafetyFlag)) return;
  const bool place = in.PlayKind == 4 || in.PlayKind == 6;
  // The snap goes to marker 1 on kick plays and in alignment 5, otherwise to marker 6.
  const int receiver = place || in.OffenseAlignment == 5 ? 1 : 6;
  if ((in.PlayKind == 1 || in.PlayKind == 2) && R(5) == 1 && in.effectSoundsOn && in.effectVolume > 0) Sound(11, 0.3);
  const TwipRect& m = Marker(true, receiver);
  const bool flies = in.PlayKind >= 3 || in.ShotgunOption || in.PistolOption == 1 || in.OffenseAlignment == 5 ||
                     in.call == "FAKERUN" || in.call == "FAKERUN-KICKER" || in.call == "FAKERUN-HOLDER";
  if (flies) {
    const double startTop = now.ball.top + 40;
    // Ten equal steps: from 5000 to 4000 the ball moves -100 a frame.
    const double stepLeft = (m.left - now.ball.left) / 10;
    const double stepTop = (m.top + 30 - startTop) / 10;
    now.ball.top = startTop;
    now.ballBorder = kFrameWhite;
    for (int f = 0; f < 10; ++f) {
      now.ball.left += stepLeft;
      now.ball.top += stepTop;
      // The snap flies at the pace of the first stage shown.
      Frame(2);
    }
    now.ballBorder = kFrameBlack;
  }
  lastShift = in.OffenseSide == 1 ? 183 : -183;
  // Both kinds of snap end here. Without a flight the ball appears beside the receiver at once.
  now.ball.left = m.left + lastShift;
  if (place) now.ball.top = m.top;
}

// Builds the whole play in a fixed order: the opening picture, lines before the snap, the plan,
// the snap, the stages from 2 on, then the closing words and sounds. The scale must be set before
// any stage, and a final Record must follow the closing events to carry them out.
void FrameBuilder::Run() {
  out.offenseSide = in.OffenseSide;
  out.playKind = in.PlayKind;
  direction = in.OffenseSide == 1 ? 1 : -1;
  for (std::size_t i = 0; i < 22; ++i) now.markers[i] = in.scene.markers[i].rect;
  now.ball = in.scene.ball;
  now.ball.width = kBallWidth;
  now.ball.height = kBallHeight;
  spoken.assign(in.lines.size(), false);
  // The flag waits under the ball.
  now.flag = {now.ball.left + kBallWidth / 2 - 600, in.scene.height - 2 * 320, 1200, 320};
  // A defensive foul before the snap stops any play, an offensive one only kinds below 3.
  const bool preSnapFoul = in.FoulCategory == "DEFPRE" || (in.FoulCategory == "OFFPRE" && in.PlayKind < 3);
  if (preSnapFoul) {
    now.flagShown = true;
    Record(kFlagMs);
  }
  // Plays that are not shown end here, before animated is set. The result then holds just the
  // flag's frame, or no frames.
  if (preSnapFoul || in.box == "KICKRETURN-2" || in.box == "PUNTRETURN-2" || in.PlayNotSnapped ||
      in.call == "NO-PLAY" || in.call == "TIME-OFFENSE" || in.call == "TIME-DEFENSE" || !in.horizontal) {
    return;
  }
  out.animated = true;
  // A first frame without a hold, so out.frames.front() gives the ball's place before the snap,
  // which batted passes use.
  Record(0);
  if (in.fullPlayByPlay) {
    if (in.PlayKind == 3 || in.PlayKind == 4 || in.PlayKind == 5) {
      for (int n = 1; n <= in.snapLine; ++n) SpeakLine(n, true);
    } else if (in.PlayKind == 6) {
      SpeakLine(1, false);
    }
  }
  yardTwips = in.scene.width / 120;
  // Across units scale with the form's height: 10800 gives 100 twips and 5400 gives 50.
  acrossTwips = 100.0 * in.formHeight / 10800.0;
  // The top of a marker centred on the field, so half its height is taken off.
  middle = in.scene.height / 2 - in.scene.markers[0].rect.height / 2;
  Record(500);
  p = PlanPlayPaths(in, draws);
  // Lines already read before the plan are passed over, because SpeakLine checks its marks.
  if (in.fullPlayByPlay && in.commentsBeforeSnap)
    for (int n = 1; n <= in.snapLine; ++n) SpeakLine(n, true);
  Snap();
  p.LastPathStage = std::max(1, p.LastPathStage);
  if (in.PlayKind == 1 && in.runLine <= 2 && in.call != "SCRAMBLE") SayRunPlay();
  if (in.PlayKind == 2 || (in.PlayKind == 1 && in.call == "SCRAMBLE")) SayScramble();
  int flagStage = 0;
  if (in.FlagOnPlay) {
    // The usual flag comes up to a few stages before the end: last stage 8 and a roll of 2 give 6.
    // Certain fouls then replace that with a stage of their own.
    flagStage = p.LastPathStage - R(3);
    if (in.ForcedFoul == "INTENTIONAL GROUNDING" || in.ForcedFoul == "LATE HIT ON QB" ||
        in.ForcedFoul == "FACEMASK TACKLE")
      flagStage = p.LastPathStage;
    if (in.ForcedFoul == "ENCROACHMENT") flagStage = 2;
    if (in.ForcedFoul == "INTERFERENCE") flagStage = p.CatchStage - 1;
    // The loop below starts at 2, so a lower stage would never show the flag. Without a foul
    // flagStage stays 0 and matches none.
    flagStage = std::max(2, flagStage);
  }
  for (int s = 2; s <= p.LastPathStage; ++s) {
    Stage(s);
    if (s == flagStage) {
      now.flagShown = true;
      if (in.ForcedFoul == "INTENTIONAL GROUNDING" || in.ForcedFoul == "LATE HIT ON QB")
        now.flag.left = Marker(true, 6).left;
      if (in.ForcedFoul == "FACEMASK TACKLE" || in.ForcedFoul == "INTERFERENCE")
        now.flag.left = Marker(true, std::clamp(p.CarrierSlot, 1, 11)).left;
      // At the last stage the flag is held half a second. Earlier, the stages that follow keep it
      // in view.
      Record(s == p.LastPathStage ? 500 : 0);
    }
  }
  // The end.
  if (!in.TouchdownFlag && in.FumbleState == "N" && in.PassResult != "K" && p.TacklerMarker > 0 && in.PlayKind < 3)
    Caption(" Tackle - " + in.tacklerName + " ", true);
  const int count = static_cast<int>(in.lines.size());
  if (in.fullPlayByPlay && in.postPlayComments && count > 2 && in.endLine != 0 &&
      !(in.endLine == count && in.PassResult == "X")) {
    // Reads what is left from endLine on, leaving out lines already spoken or replaced by a
    // call-out.
    for (int n = in.endLine; n <= count; ++n) {
      if (spoken[static_cast<std::size_t>(n - 1)]) continue;
      spoken[static_cast<std::size_t>(n - 1)] = true;
      Speak(LineText(n), 2);
    }
  }
  Emit({AnimationEvent::Kind::Lines, count, 0, {}, 0});
  // A completed pass ends with the ring on the ball in the offence's hands.
  if ((in.PlayKind == 2 || in.PlayKind == 62) && in.PassResult == "C") {
    RingOnBall(true);
    now.ballBorder = kFrameBlack;
  }
  if ((in.PlayKind == 2 || in.PlayKind == 62) && (in.PassDropped || in.PassBattedDown)) {
    const int wait = in.PassDropped ? 5 : 1;
    for (int i = 0; i < wait; ++i) Frame(p.LastPathStage);
    // The ball falls back against the play, 500 twips for a drop and 1000 for a batted pass, after
    // the waiting frames.
    now.ball.left += (in.PassDropped ? 500 : 1000) * -direction;
  }
  // The whistle, unless the play went the home team's way.
  const bool homeBall = in.OffenseSide == 2;
  const bool turnover = in.PassResult == "I" || in.FumbleState == "D";
  bool homeWay = false;
  if (in.PlayKind == 1 || in.PlayKind == 2 || in.PlayKind == 61 || in.PlayKind == 62) {
    // With the ball, the home side needs a touchdown or a long gain without a turnover. Without
    // it, a turnover, a sack or a loss of more than 3 yards will do.
    homeWay = homeBall ? !turnover && (in.TouchdownFlag || in.PlayYards > R(20) + 20)
                       : turnover || in.PassResult == "K" || in.PlayYards < -3;
  } else if (in.PlayKind == 3) {
    homeWay =
        !homeBall && (in.KickOutcome == "BK" || in.KickReturnYards > 30 || (in.TouchdownFlag && in.FumbleState != "O"));
  } else if (in.PlayKind == 4) {
    homeWay = homeBall && in.KickResult == "G";
  }
  if (!homeWay && in.effectSoundsOn && in.whistleVolume > 0) Sound(8, 0.3 + 0.3 * U());
  if (in.LeapIntoStands) {
    Frame(p.LastPathStage);
    // Set directly to the left edge, without Clamp, which would pull the marker back into the
    // field.
    Marker(true, std::clamp(p.CarrierSlot, 1, 11)).left = 0;
    Frame(p.LastPathStage);
    Frame(p.LastPathStage);
  }
  Emit({AnimationEvent::Kind::Refresh, 0, 0, {}, 0});
  Record(in.videoSpeed * 30);
  // Holds whichever shift was written last: by the snap, by a flight or by a holder.
  out.animationOffset = static_cast<int>(std::lround(lastShift));
}

}  // namespace

// Early stages run slower. At speed 100 the pauses are 40 ms in stages 1 and 2, 34 in 3, 28 in 4,
// 20 in 5 and 16 from 6 on.
int FramePauseMs(int speed, int stage) {
  double factor = 1;
  if (stage == 1 || stage == 2) factor = 2;
  if (stage == 3) factor = 1.7;
  if (stage == 4) factor = 1.4;
  if (stage >= 6) factor = 0.8;
  return static_cast<int>(std::lround(speed * 0.2 * factor));
}

// The rules run from general to special and later ones overwrite earlier ones, so their order is
// their priority.
int StageFrameUnits(const AnimationInput& in, const AnimationPaths& p, int s) {
  const bool flight = FrameFlight(p, s);
  int units = 10;
  if (flight) {
    if (in.call == "SHORT") {
      units = in.route == "QUICK" ? 6 : ((in.route == "SLANT" || in.route == "CROSS") ? 12 : 10);
    } else if (in.call == "LONG" || in.call == "FLEAFLICKER") {
      units = 20;
    } else if (in.call == "BOMB" || in.call == "HAILMARY") {
      units = 30;
    } else {
      units = 15;
    }
  }
  if ((in.PlayKind == 2 || in.PlayKind == 62) && in.route == "OUT") units += 5;
  if (flight && !in.KickOutcome.empty()) units = 40;
  if (flight && in.KickOutcome == "BK") units = 10;
  if (flight && in.call == "EXTRAPOINT") units = in.ExtraPointKickLine * 10 + 10;
  // The flight of a field goal grows with the distance: BallSpot 30 gives 47 units, or 141 frames
  // in Stage.
  if (flight && in.PlayKind == 4) units = in.BallSpot + 17;
  if (flight && in.PlayKind == 6) units = in.ExtraPointKickLine * 5 + 10;
  if (flight && in.KickoffDistance > 0) units = 40;
  // Comes after the general 40 so that short kickoffs win. It needs no flight, so other stages of
  // such a kick also take 15.
  if (in.KickoffDistance >= 1 && in.KickoffDistance <= 19) units = 15;
  if (flight && in.PlayKind == 4 && (in.KickResult == "BK" || in.KickResult == "F")) units = 10;
  return units;
}

AnimationPaths PlanPlayPaths(const AnimationInput& in, FormulaDraws& draws) {
  AnimationPaths p = ClearedPaths();
  for (int k = 1; k <= 11; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    // Stage 0 holds the formation spots. They must be in place before the planners run, and Stage
    // falls back on them when a target cell is unset.
    p.PathAcrossOffense[0][kk] = in.offenseAcross0[kk];
    p.PathDownfieldOffense[0][kk] = in.offenseDownfield0[kk];
    p.PathAcrossDefense[0][kk] = in.defenseAcross0[kk];
    p.PathDownfieldDefense[0][kk] = in.defenseDownfield0[kk];
  }
  p.TacklerMarker = in.tacklerMarker;
  p.ConvergingMarkers = in.assistMarkers;
  p.InterceptorMarker = in.interceptorMarker;
  p.RecovererMarker = in.recovererMarker;
  p.DeflectorMarker = in.deflectorMarker;
  // Markers 1 to 5 are accepted as passer; any other value becomes 6.
  p.PasserMarker = in.passerMarker >= 1 && in.passerMarker <= 5 ? in.passerMarker : 6;
  switch (in.PlayKind) {
    case 1:
    case 61:
      PlanRunPlayPaths(in, p, draws);
      break;
    case 2:
    case 62:
      PlanPassPlayPaths(in, p, draws);
      break;
    case 3:
      PlanPuntPath(in, p, draws);
      break;
    case 4:
    case 6:
      SetUpKickPositions(in, p, draws);
      break;
    case 5:
      PlanKickoffPath(in, p, draws);
      break;
    default:
      break;
  }
  // Added after the play's own plan, since the return continues from it. A blocked punt gets no
  // such return.
  if (in.KickOutcome != "BK" && (in.FumbleState == "D" || in.FumbleState == "O")) PlanFumbleReturn(in, p, draws);
  // These holders for stages 1 and 2 are set last, so they replace what the planners chose.
  if (in.OffenseAlignment == 7 || in.OffenseAlignment == 5) p.BallHolderByStage[1] = p.BallHolderByStage[2] = 1;
  if (in.OffenseAlignment == 6) p.BallHolderByStage[1] = p.BallHolderByStage[2] = in.FormationRBCount + 1;
  // Keeps the stage loop and the lookups by stage within what the plan can hold.
  p.LastPathStage = std::clamp(p.LastPathStage, 0, kLastPlannableStage);
  return p;
}

PlayAnimation BuildPlayAnimation(const AnimationInput& in, FormulaDraws& draws) {
  AnimationPaths paths;
  // The values follow the order of the fields in FrameBuilder, so a field added or moved there
  // must be matched here. The last three take their own defaults.
  FrameBuilder b{in, paths, draws, {}, {}, 0, 100, 0, 1, false, {}};
  b.Run();
  return std::move(b.out);
}

PlayAnimation BuildPlayAnimation(const AnimationInput& in) {
  // The draws start from the input's seed and live only for this call.
  LocalDraws draws(in.seed);
  return BuildPlayAnimation(in, draws);
}

}  // namespace fb
