/*
 * Turns the state of a game into a FieldScene: rectangles, captions, colours and statistics lines
 * for the player markers, with the ball, end zones and first-down line. BuildFieldScene fills in
 * what both drawings share, colours the markers and hands the scene to BuildVertical or
 * BuildHorizontal. Each of these gathers an input struct from the game, asks the spot functions
 * for positions in depth and across units, and converts them to screen rectangles. The offence
 * goes first because its spots are part of the defence's input. The game is only read, so a scene
 * can be rebuilt at will; MarkerAt goes the other way, from a point back to a marker.
 */
#include "gamescreen/FieldScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Game.h"
#include "roster/EffectiveRatings.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr std::int32_t kBlack = 0;
// Red sits in the lowest byte of a colour, so 255 is pure red.
constexpr std::int32_t kRed = 255;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Strips spaces only, so tabs stay. Text that is empty or all spaces gives an empty string.
std::string FieldSceneTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// A box code without a word counts as ordinary offence, so the word comparisons below never meet
// an empty string.
std::string FieldSceneBoxWord(PlayBoxCode box) {
  const std::string_view word = PlayBoxCodeText(box);
  return word.empty() ? std::string("OFFENSE") : std::string(word);
}

bool FieldSceneIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool FieldSceneIsLinemanPosition(std::string_view position) {
  return FieldSceneIsOneOf(FieldSceneTrimmed(position), {"C", "T", "G", "C-G", "G-T", "OL", "C-T"});
}

// Formations and slots count from 1. Anything out of range reads as 0, the value for "no player",
// so callers test for 0 instead of checking ranges themselves.
int OffensePlayer(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kOffenseFormationCount || slot < 1 || slot > 11) return 0;
  return side.offenseLineups[formation][slot];
}

int DefensePlayer(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kDefenseFormationCount || slot < 1 || slot > 11) return 0;
  return side.defenseLineups[formation][slot];
}

// Only the formation is checked here, and 0 is let through as a table index. The slot is not
// checked, so callers must keep it within the table; those here pass 1 to 11.
std::string OffenseTagOf(int formation, int slot) {
  if (formation < 0 || formation > kOffenseFormationColumns) return {};
  return std::string(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)]
                                                          [static_cast<std::size_t>(slot)]);
}

// A lineman's blocking value from his own ratings, as a skill slot shows it.
int OwnBlockingValue(const PlaySide& side, int player) {
  const PlayerRatingsRecord& r = side.players[player].ratings;
  double run = r.runBlockRating;
  double pass = r.passBlockRating;
  if (side.playsOut[player] > 0) run *= 0.8, pass *= 0.8;
  // Each rating is scaled and rounded before averaging, and the average is cut to a whole number.
  // Run 9 and pass 8 give 7.25 and 6.5, so 7 and 6, and the result is 6.
  const double a = std::floor(0.75 * run + 0.5);
  const double b = std::floor(0.75 * pass + 0.5);
  return std::min(10, static_cast<int>(std::floor((a + b) / 2)));
}

// Pads one-character numbers to two so captions line up: 7 becomes " 7". Longer numbers pass
// unchanged.
std::string RightAligned2(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(text.begin(), ' ');
  return text;
}

// Number 0 prints as "00". A number above 99 does not fit the marker, so the caption already
// worked out is kept.
std::string UniformCaption(int number, const std::string& otherwise) {
  if (number == 0) return "00";
  if (number > 99) return otherwise;
  return RightAligned2(number);
}

// The colours of a side's markers: the visitor in road colours, the home
// team in home colours.
void MarkerColours(const PlaySide& side, int sideNumber, SceneMarker& m) {
  const TeamMiscRecord& misc = side.misc;
  if (sideNumber == 1) {
    m.back = misc.secondaryColorCopy;
    m.text = misc.primaryColorCopy;
    m.border = misc.thirdColor;
    auto plain = [](std::int32_t c) { return c == kBlack || c == kRed || c == kWhite; };
    // Applies only when border and background are both black, red or white, even if they differ: a
    // white border on black also gives way to the primary colour.
    if (plain(m.border) && plain(m.back)) m.border = misc.primaryColor;
  } else {
    m.back = misc.secondaryColor;
    m.text = misc.primaryColor;
    m.border = misc.thirdColor;
  }
}

std::int32_t StatColour(int choice) {
  switch (choice) {
    case 1:
      return kWhite;
    case 2:
      return 0x00FFFF;  // full red and green
    case 3:
      return kRed;
    default:
      return kBlack;
  }
}

// The formation slot's tag, not the player's own position, picks the statistic. A "QB" with 12
// completions in 20 attempts for 150 yards reads "12/20/150 yds". An empty result means there is
// nothing to show, and the caller then hides the line.
std::string OffenseStatLine(const PlaySide& side, int player, std::string_view tag, bool backNearGoal) {
  if (player == 0 || backNearGoal) return {};
  const PlayerStatLine& s = side.gameStats[player];
  if (tag == "QB") {
    if (s.passAttempts < 1) return {};
    return std::to_string(s.completions) + "/" + std::to_string(s.passAttempts) + "/" +
           std::to_string(s.passingYards) + " yds";
  }
  if (tag == "RB") {
    if (s.rushingAttempts < 1) return {};
    return std::to_string(s.rushingAttempts) + "/" + std::to_string(s.rushingYards) + " yds";
  }
  if (s.receptions == 0) return {};
  return std::to_string(s.receptions) + "/" + std::to_string(s.receivingYards) + " yds";
}

// Zero counts are left out and a space goes only between parts, so 3 tackles and 1 interception
// read "3-Tk 1-Int".
std::string DefenseStatLine(const PlaySide& side, int player) {
  if (player == 0) return {};
  const PlayerStatLine& s = side.gameStats[player];
  std::string text;
  auto add = [&text](int count, const char* word) {
    if (count == 0) return;
    if (!text.empty()) text += ' ';
    text += std::to_string(count) + word;
  };
  add(s.tackles, "-Tk");
  add(s.sacks, "-Sk");
  add(s.interceptions, "-Int");
  return text;
}

// The special-teams name on a marker: the last name, cut to nine letters
// and ".." when it is too long.
std::string JobName(const PlaySide& side, int player, int limit) {
  // A job nobody holds is 0 and gives an empty caption. The limit only decides whether to cut; the
  // cut itself is always at nine letters.
  if (player < 1 || player > kMaxPlayerSlot) return {};
  const std::string name = FieldSceneTrimmed(side.lastNames[player]);
  if (static_cast<int>(name.size()) > limit) return name.substr(0, 9) + "..";
  return name;
}

// Holds references into the game, so it must not outlive it. The plain formations look up who
// stands in a slot; the base formations, worked out from them, index the formation tables and
// drive the spots.
struct Sides {
  const PlaySide& offense;
  const PlaySide& defense;
  int offenseSide;
  int defenseSide;
  int offenseFormation;
  int defenseFormation;
  int baseOffense;
  int baseDefense;
};

OffenseSpotInput OffenseInput(const Game& game, const Sides& s, const std::string& box) {
  OffenseSpotInput in;
  in.baseFormation = s.baseOffense;
  in.alignment = game.offense.OffenseAlignment;
  in.strongLeft = game.offense.StrongSide == "L";
  in.shotgun = game.offense.ShotgunOption;
  in.pistol = game.offense.PistolOption;
  in.ballSpot = game.situation.BallSpot;
  for (int j = 1; j <= 2; ++j) {
    const auto jj = static_cast<std::size_t>(j);
    in.backWide[jj] = game.offense.RbWideFlags[jj];
    in.backSlot[jj] = game.offense.RbWideSlots[jj];
    in.backPlayer[jj] = game.offense.RbWidePlayers[jj];
    in.tightEndWide[jj] = game.offense.TeWideFlags[jj];
    in.tightEndPlayer[jj] = game.offense.TeWidePlayers[jj];
  }
  for (int k = 1; k <= 11; ++k) {
    const int p = OffensePlayer(s.offense, s.offenseFormation, k);
    // Players come from the lineup of the chosen formation, while baseFormation is the effective
    // one. An empty slot stays 0 and never counts as a receiver.
    in.slotPlayer[static_cast<std::size_t>(k)] = p;
    in.slotIsReceiver[static_cast<std::size_t>(k)] =
        p != 0 && FieldSceneTrimmed(s.offense.players[p].player.offensePosition) == "WR";
  }
  in.box = box;
  in.safetyKick = game.snap.SafetyFlag;
  in.seasonYear = s.offense.team.seasonYear;
  return in;
}

DefenseSpotInput DefenseInput(const Game& game, const Sides& s, const FieldSpots& offense) {
  DefenseSpotInput in;
  in.baseDefense = s.baseDefense;
  in.baseOffense = s.baseOffense;
  in.linePlay = game.defense.LinePlay;
  in.coverageSpread = game.defense.CoverageSpread;
  in.coverageDepth = game.defense.CoverageDepth;
  in.showCoverage = game.defense.ShowCoverageOption;
  in.runSupport = game.defense.RunSupport;
  in.freeSafetySlot = game.coverage.FreeSafetySlot;
  in.strongLeft = game.offense.StrongSide == "L";
  // Turns coverage by player into coverage by slot. If the man in offence slot 3 is assigned
  // defender 27, and 27 stands in defence slot 9, coveringSlot[3] becomes 9. An uncovered
  // receiver, or a defender who is not in the lineup, leaves the entry at its default.
  for (int o = 1; o <= 5; ++o) {
    const int receiver = OffensePlayer(s.offense, s.offenseFormation, o);
    if (receiver == 0) continue;
    const int cover = game.snap.CoverageAssignment[receiver];
    if (cover == 0) continue;
    for (int k = 1; k <= 11; ++k)
      if (DefensePlayer(s.defense, s.defenseFormation, k) == cover) in.coveringSlot[static_cast<std::size_t>(o)] = k;
  }
  for (int k = 1; k <= 11; ++k) {
    const int p = DefensePlayer(s.defense, s.defenseFormation, k);
    if (p != 0) in.passDefense[static_cast<std::size_t>(k)] = s.defense.players[p].ratings.passDefenseRating;
  }
  // The caller must finish any changes to the offence spots before this copy is taken, since the
  // defence is worked out against it.
  in.offense = offense;
  return in;
}

// Slots count from 1 and the array from 0: offence slots 1 to 11 are elements 0 to 10, defence
// slots 1 to 11 are elements 11 to 21.
SceneMarker& OffenseMarker(FieldScene& scene, int k) { return scene.markers[static_cast<std::size_t>(k - 1)]; }
SceneMarker& DefenseMarker(FieldScene& scene, int k) { return scene.markers[static_cast<std::size_t>(10 + k)]; }

// Draws the upright picture, with the offence moving up and the defence above it. Order matters:
// captions, then kicking-play overrides, then placement, then whatever is measured from placed
// markers, such as the statistics lines and the kneel formation.
void BuildVertical(const Game& game, const FieldSceneSettings& set, const Sides& s, const std::string& box,
                   const MarkerSize& size, FieldScene& scene) {
  const GameSituation& sit = game.situation;
  // The "-2" return boxes are not listed, so they get the taller picture. With a form height of
  // 10000 the picture is about 12000 high for the boxes listed and 17000 otherwise.
  const bool kickBox = FieldSceneIsOneOf(box, {"PUNT", "PUNTRETURN", "KICKOFF", "KICKRETURN"});
  scene.width = set.field.width;
  // The picture stands taller than the window and scrolls.
  const double h = std::floor(set.formHeight * (kickBox ? 1.2 : 1.7));
  scene.height = h;
  scene.visibleHeight = set.formHeight - set.field.top;
  // This is negative, as the picture starts above the window. End zones and ball are offset by it,
  // and the markers follow the ball, so all of them move together.
  const double top = VerticalImageTop(set.formHeight, h, sit.BallSpot, box);
  scene.image = {0, top, scene.width + 100, h};

  // End zones.
  const double labelWidth = std::floor(scene.width * 0.9);
  // An end zone is a twelfth of the picture, and its label takes 65% of that, centred. With h at
  // 12000 the label is 650 high and the upper one starts 175 below the picture's top. The lower
  // one is lifted by a further 50.
  const double labelHeight = std::floor(h / 12 * 0.65);
  const double labelLeft = NearestEven(scene.width / 2 - labelWidth / 2);
  scene.endZones[0] = {labelLeft, NearestEven(top + h / 24 - labelHeight / 2), labelWidth, labelHeight};
  scene.endZones[1] = {labelLeft, NearestEven(top + h - h / 24 - labelHeight / 2 - 50), labelWidth, labelHeight};
  scene.endZoneFontPoints =
      FieldSceneIsOneOf(box, {"KICKOFF", "KICKRETURN", "KICKRETURN-2", "PUNT", "PUNTRETURN", "PUNTRETURN-2"}) ? 24 : 36;

  // The ball.
  VerticalFrame frame;
  frame.formWidth = set.formWidth;
  frame.formHeight = set.formHeight;
  frame.fieldWidth = scene.width;
  frame.fieldTop = set.field.top;
  frame.ballLeft = std::floor(scene.width / 2) + 20;
  // The picture spans 120 yards, two end zones of 10 included. BallSpot counts down toward the
  // goal under attack at the top, so spot 50 gives 60/120, the middle of the picture, and smaller
  // spots lie higher.
  const double refY = std::floor(top + (sit.BallSpot + 10) / 120.0 * h + 120);
  frame.ballTop = refY - frame.ballHeight + 120;
  scene.ball = {frame.ballLeft, frame.ballTop, frame.ballWidth, frame.ballHeight};

  // Offence spots and texts.
  const int limit = MarkerLabelLimit(size.width, set.fontChoice);
  OffenseSpotInput offenseIn = OffenseInput(game, s, box);
  FieldSpots offense = VerticalOffenseSpots(offenseIn);
  const bool offenseKick =
      FieldSceneIsOneOf(box, {"FIELDGOAL", "FIELDGOALRETURN", "KICKOFF", "KICKRETURN", "PUNT", "PUNTRETURN"});
  // This loop only sets captions and player slots. The shown flags are set during placement
  // further down, so the early return for an empty line slot leaves before any marker is shown and
  // before the defence is reached.
  for (int k = 1; k <= 11; ++k) {
    SceneMarker& m = OffenseMarker(scene, k);
    const int p = OffensePlayer(s.offense, s.offenseFormation, k);
    // A line slot without a player ends the drawing: nothing is placed.
    if (k >= 7 && p == 0) return;
    m.playerSlot = p;
    if (p == 0) continue;
    const std::string name = FieldSceneTrimmed(s.offense.lastNames[p]);
    const bool out = s.offense.playsOut[p] > 0;
    if (k >= 7) {
      const EffectiveRatings r = ComputeBlockerRatings(s.offense, p, s.baseOffense, k);
      const double grade = (r.EffectiveRunRating + r.EffectivePassRating) / 2.0;
      // Above 10 the exact value is dropped: ratings 10 and 11 average 10.5 and read " 10+", while
      // 6 and 7 read "6.5".
      std::string text = std::floor(r.EffectiveRunRating + r.EffectivePassRating) / 2 > 10 ? " 10+" : GradeText(grade);
      // The star marks a man with plays to sit out or one out of position. Added before
      // MarkerText, it counts toward the limit and survives the cut.
      if (out || !r.inPosition) text += '*';
      m.caption = MarkerText(name, text, limit);
    } else if (k == 6) {
      // The test counts the " QB" tag. A caption that is too long loses the tag and keeps up to
      // limit letters of the name, followed by two dots.
      m.caption = name + " QB";
      if (static_cast<int>(m.caption.size()) > limit) m.caption = name.substr(0, static_cast<std::size_t>(limit)) + "..";
    } else {
      const PlayerRatingsRecord& r = s.offense.players[p].ratings;
      std::string grade;
      // A lineman in a skill slot is graded on blocking, everyone else on receiving. Unlike
      // OwnBlockingValue this keeps the half: run 9 and pass 8 give 7 and 6, shown as "6.5".
      if (FieldSceneIsLinemanPosition(s.offense.players[p].player.offensePosition)) {
        double run = r.runBlockRating, pass = r.passBlockRating;
        if (out) run *= 0.8, pass *= 0.8;
        grade = GradeText((std::floor(0.5 + 0.75 * run) + std::floor(0.5 + 0.75 * pass)) / 2);
      } else {
        grade = r.receivingRating < 11 ? GradeText(r.receivingRating) : " 10+";
      }
      m.caption = MarkerText(name, grade, limit);
    }
  }
  if (offenseKick) {
    // At a kickoff the kicking team is the side on defence, so its names are fetched from there
    // although they go on the offence's markers. This matches the colour swap in BuildFieldScene.
    const int kickingSide = box == "KICKOFF" || box == "KICKRETURN" ? s.defenseSide : s.offenseSide;
    const PlaySide& kicking = game.Side(kickingSide);
    VerticalKickingOffense(box, offense);
    const bool fieldGoal = box == "FIELDGOAL" || box == "FIELDGOALRETURN";
    const bool kickoff = box == "KICKOFF" || box == "KICKRETURN";
    // Every marker first gets the general word, replacing the captions set above. The named jobs
    // must follow, or they would be overwritten.
    for (int k = 1; k <= 11; ++k) OffenseMarker(scene, k).caption = fieldGoal ? "Blocker" : "Coverage";
    if (fieldGoal) {
      OffenseMarker(scene, 1).caption = JobName(kicking, kicking.roles.kicker, limit);
      OffenseMarker(scene, 6).caption = JobName(kicking, kicking.roles.holder, limit);
      OffenseMarker(scene, 9).caption = JobName(kicking, kicking.roles.longSnapper, limit);
    } else if (kickoff) {
      OffenseMarker(scene, 1).caption = JobName(kicking, kicking.roles.kickoffKicker, limit);
    } else {
      OffenseMarker(scene, 1).caption = JobName(kicking, kicking.roles.punter, limit);
      OffenseMarker(scene, 9).caption = JobName(kicking, kicking.roles.longSnapper, limit);
      OffenseMarker(scene, 2).caption = OffenseMarker(scene, 3).caption = "Gunner";
    }
  }

  // Offence placement, the first-down line and statistics lines.
  const bool statsHidden = FieldSceneIsOneOf(box, {"PUNT", "PUNTRETURN", "KICKOFF", "KICKRETURN", "KICKRETURN-2"});
  // Slots 1 to r are treated below as the backs, with receivers and tight ends in the rest up to
  // slot 5. The base formation must be a valid index into these tables.
  const auto [r, w, t] = std::array<int, 3>{kFormationTables.formationRBCount[static_cast<std::size_t>(s.baseOffense)],
                                             kFormationTables.formationWRCount[static_cast<std::size_t>(s.baseOffense)],
                                             kFormationTables.formationTECount[static_cast<std::size_t>(s.baseOffense)]};
  (void)t;
  for (int k = 1; k <= 11; ++k) {
    FieldSpot& spot = offense[static_cast<std::size_t>(k)];
    // Backed up near its own goal, the offence has little picture left below it, so depth is held
    // to 5. The spot is changed by reference, so the defence's input and the scene's stored spots
    // see the shortened depth too.
    if (sit.BallSpot > 95 && spot.depth > 5) spot.depth = 5;
    TwipPoint at = PlaceVerticalOffense(frame, spot, size.width, size.height);
    // With three or more receivers, those past the second are staggered by a fifth of a marker's
    // width. With one back, slot 4 moves right and slot 5 left. This comes after the edge limits
    // in PlaceVerticalOffense, so they are not applied again.
    if (w > 2 && k > r + 2 && k <= 5 && OffenseTagOf(s.baseOffense, k) == "WR") {
      if (k == r + 3 || k == r + 5) at.x = NearestEven(at.x + 0.2 * size.width);
      if (k == r + 4) at.x = NearestEven(at.x - 0.2 * size.width);
    }
    SceneMarker& m = OffenseMarker(scene, k);
    m.rect = {at.x, at.y, size.width, size.height};
    m.shown = true;
  }
  // A tight end does not hide behind a receiver.
  for (int k = 1; k <= 5; ++k) {
    if (OffenseTagOf(s.baseOffense, k) != "TE") continue;
    // Only horizontal positions are compared. A tight end overlapped from the outside moves to the
    // receiver's inner side with a gap of 20: a receiver at 1000 with width 1230 pushes him to
    // 2250. The half he belongs to is fixed before the loop, so a move cannot change the rule
    // applied to him.
    TwipRect& te = OffenseMarker(scene, k).rect;
    const bool leftHalf = te.left < scene.width / 2;
    for (int j = 1; j <= 5; ++j) {
      if (OffenseTagOf(s.baseOffense, j) != "WR") continue;
      const TwipRect& wr = OffenseMarker(scene, j).rect;
      if (leftHalf && wr.left < scene.width / 2 && wr.left + wr.width > te.left) te.left = wr.left + wr.width + 20;
      if (!leftHalf && wr.left > scene.width / 2 && wr.left < te.left + te.width) te.left = wr.left - wr.width - 20;
    }
  }
  // When the yards to go equal the distance to the goal, the goal line itself is the target and no
  // separate line is shown.
  scene.firstDownShown = box != "KICKOFF" && box != "KICKRETURN" && sit.YardsToGo != sit.BallSpot;
  const double c = sit.BallSpot <= 45 ? -25 : sit.BallSpot <= 65 ? -8 : 25;
  // The line lies above the ball by just over one picture yard per yard to go: with h at 12000, 10
  // yards are 1003 twips. The last term is a small correction that depends on the ball's part of
  // the field.
  scene.firstDown = NearestEven(frame.ballTop - sit.YardsToGo * 1.003 * h / 120 + 15) + c;
  for (int k = 1; k <= 6; ++k) {
    SceneMarker& m = OffenseMarker(scene, k);
    const std::string tag = OffenseTagOf(s.baseOffense, k);
    m.statLine = OffenseStatLine(s.offense, m.playerSlot, tag, sit.BallSpot > 94 && k <= r);
    // The text box is 1.3 times the marker's width and centred beneath it: for a marker 1000 wide
    // it starts 150 to the left and is 1300 wide.
    m.statRect = {m.rect.left + m.rect.width * 0.5 - m.rect.width * 0.65, m.rect.top + m.rect.height,
                  1.3 * m.rect.width, m.rect.height};
    m.statShown = set.offenseStats && !statsHidden && sit.BallSpot <= 94 && !m.statLine.empty();
    if (k == 6 && game.offense.OffenseAlignment == 1 && r == 3) m.statShown = false;
  }

  // Quarterback kneel: the offence drops into victory formation.
  if (game.offense.OffensivePlayCall == "QBKNEEL") {
    // Runs after placement because it copies positions from slots 6, 7 and 9. The first slot after
    // the backs, at most slot 5, goes seven marker heights below the quarterback. The statistics
    // boxes were measured from the old places, so the lines of moved markers are switched off.
    const int first = std::min(r + 1, 5);
    OffenseMarker(scene, first).rect.left = OffenseMarker(scene, 9).rect.left;
    OffenseMarker(scene, first).rect.top = OffenseMarker(scene, 6).rect.top + 7 * size.height;
    OffenseMarker(scene, first).statShown = false;
    for (int k = 1; k <= r; ++k) {
      OffenseMarker(scene, k).rect.top = OffenseMarker(scene, 7).rect.top + 800;
      OffenseMarker(scene, k).statShown = false;
    }
    OffenseMarker(scene, 6).statShown = false;
  }

  // Defence texts and spots.
  FieldSpots defense = VerticalDefenseSpots(DefenseInput(game, s, offense));
  for (int k = 1; k <= 11; ++k) {
    SceneMarker& m = DefenseMarker(scene, k);
    const int p = DefensePlayer(s.defense, s.defenseFormation, k);
    m.playerSlot = p;
    // Unlike an empty offensive line slot, an empty defence slot does not end the drawing. The
    // marker gets no name here but is still placed below.
    if (p == 0) continue;
    const EffectiveRatings rating = ComputeDefenderRatings(s.defense, p, s.defenseFormation, k);
    const std::string grade = rating.EffectiveTotalDefense > 10 ? " 10+" : GradeText(rating.EffectiveTotalDefense);
    m.caption = MarkerText(FieldSceneTrimmed(s.defense.lastNames[p]), grade, limit);
    // Here the star is added after MarkerText has cut the text, so it comes on top of the limit.
    if (s.defense.playsOut[p] > 0 || !rating.inPosition) m.caption += '*';
  }
  const bool kickoffReturn = FieldSceneIsOneOf(box, {"KICKOFF", "KICKRETURN", "KICKRETURN-2"});
  const bool kickDefense = FieldSceneIsOneOf(box, {"PUNT", "PUNTRETURN", "FIELDGOAL", "FIELDGOALRETURN"});
  const bool twoDeep = s.defense.plan.DeepPuntReturnersOption == 2;
  if (kickoffReturn || kickDefense) {
    // Replaces the ordinary spots, so it must come after VerticalDefenseSpots and before
    // placement.
    VerticalKickingDefense(box, twoDeep, true, defense);
    for (int k = 1; k <= 11; ++k) DefenseMarker(scene, k).caption = kickoffReturn ? "Block" : "Defense";
    if (kickoffReturn) {
      // The counterpart of the kicking side above: at a kickoff the return men belong to the side
      // on offence but stand on the defence's markers.
      const PlaySide& receiving = s.offense;
      DefenseMarker(scene, 10).caption = JobName(receiving, receiving.roles.kickReturners[2], limit);
      DefenseMarker(scene, 9).caption = JobName(receiving, receiving.roles.kickReturners[3], limit);
      DefenseMarker(scene, 11).caption = JobName(receiving, receiving.roles.kickReturners[1], limit);
    } else if (box == "PUNT" || box == "PUNTRETURN") {
      DefenseMarker(scene, 11).caption = JobName(s.defense, s.defense.roles.returner, limit);
      // With a single deep man, slot 10 keeps the general word "Defense".
      if (twoDeep) DefenseMarker(scene, 10).caption = JobName(s.defense, s.defense.roles.secondReturner, limit);
    } else {
      DefenseMarker(scene, 11).caption = JobName(s.defense, s.defense.roles.kickReturners[1], limit);
    }
  }

  // Defence placement and statistics lines.
  const int dl = kFormationTables.formationDLCount[static_cast<std::size_t>(s.baseDefense)];
  const int lb = kFormationTables.formationLBCount[static_cast<std::size_t>(s.baseDefense)];
  const int db = kFormationTables.formationDBCount[static_cast<std::size_t>(s.baseDefense)];
  for (int k = 1; k <= 11; ++k) {
    FieldSpot& spot = defense[static_cast<std::size_t>(k)];
    // The mirror of the offence's limit: close to the goal under attack there is little picture
    // above the ball.
    if (sit.BallSpot < 5 && spot.depth > 5) spot.depth = 5;
    const TwipPoint at = PlaceVerticalDefense(frame, spot, size.width, size.height,
                                              box == "KICKOFF" || box == "KICKRETURN");
    SceneMarker& m = DefenseMarker(scene, k);
    m.rect = {at.x, at.y, size.width, size.height};
    m.shown = true;
    m.statLine = DefenseStatLine(s.defense, m.playerSlot);
    m.statRect = {m.rect.left, m.rect.top - size.height, size.width, size.height};
    // Slots after the linemen and linebackers are the backs; with 4 and 2 these start at slot 7.
    // Against spread formations, backs closer than depth 5 lose their statistics line, which would
    // sit directly above the marker.
    const bool spreadBack = (db > 4 || w > 2) && k > dl + lb && spot.depth < 5;
    m.statShown = set.defenseStats && !statsHidden && !spreadBack && game.result.PlayKind <= 2 && !m.statLine.empty();
  }
  scene.offenseSpots = offense;
  scene.defenseSpots = defense;
}

// Draws the whole field lying on its side, without scrolling. Side 1 attacks to the right and side
// 2 to the left, so depth and across are multiplied by a sign that mirrors the formation. Depth
// runs opposite to the upright picture: here a negative depth puts a player behind his own line.
void BuildHorizontal(const Game& game, const FieldSceneSettings& set, const Sides& s, const std::string& box,
                     const MarkerSize& size, FieldScene& scene) {
  const GameSituation& sit = game.situation;
  const double W = set.field.width;
  const double Hf = set.field.height;
  scene.width = W;
  scene.height = Hf;
  scene.visibleHeight = Hf;
  scene.image = {0, 0, W, Hf};
  const double Hi = Hf;
  // Sideways spacing follows the screen height, with 11370 as the height at which the scale is 1.
  const double scaleY = set.screenHeight / 11370;

  // Goal posts.
  constexpr double postWidth = 60;
  const double postHeight = Hf * 0.3;
  const double postTop = Hf / 2 - postHeight / 2;
  if (set.goalPostPosition == "GOALLINE") {
    // With W at 12000 the goal lines lie at 1000 and 11000. Each post stands on the outer side of
    // its line, so the left one starts at 940 and the right one at 11000.
    scene.goalPosts = {TwipRect{W / 120 * 10 - postWidth, postTop, postWidth, postHeight},
                       TwipRect{W - W / 120 * 10, postTop, postWidth, postHeight}};
  } else {
    scene.goalPosts = {TwipRect{15, postTop, postWidth, postHeight},
                       TwipRect{W - postWidth, postTop, postWidth, postHeight}};
  }
  scene.goalPostsShown = true;
  scene.downShown = game.modes.GameStarted;
  scene.endZones = {TwipRect{0, 0, W / 12, Hf}, TwipRect{W - W / 12, 0, W / 12, Hf}};
  scene.endZoneFontPoints = 72;

  // The ball and the down marker.
  const int sign = sit.OffenseSide == 2 ? -1 : 1;
  constexpr double ballWidth = 180, ballHeight = 120;
  // The ball's leading edge marks the spot. With W at 12000 and spot 30, an attack to the right
  // ends the ball at 8000, so its left is 7820; an attack to the left starts it at 4000.
  auto ballLeftFor = [&](bool attackingRight) {
    return attackingRight ? NearestEven((110 - sit.BallSpot) / 120.0 * W) - ballWidth
                          : NearestEven((sit.BallSpot + 10) / 120.0 * W);
  };
  scene.ball = {ballLeftFor(sit.OffenseSide == 1), Hi / 2 - ballHeight / 2 + 10, ballWidth, ballHeight};
  scene.downText = std::to_string(sit.Down);
  constexpr double downSize = 240;
  scene.downMarker = {scene.ball.left, Hf - downSize - 20, downSize, downSize};

  // The first-down line.
  if (sit.YardsToGo < sit.BallSpot &&
      FieldSceneIsOneOf(box, {"OFFENSE", "DEFENSE", "PUNTRETURN", "PUNT", "OFFENSE-AUDIBLE"})) {
    // With W at 12000, ball spot 30 and 10 to go, side 1 gets 90/120 of the width, or 9000. Taking
    // off 10 gives 8990, and the right third adds 22, for 9012. The middle third gets no further
    // shift.
    double x = sit.OffenseSide == 1 ? (sit.YardsToGo - sit.BallSpot + 110) / 120.0 * W
                                    : (sit.BallSpot - sit.YardsToGo + 10) / 120.0 * W;
    x -= 10;
    if (x < W / 3) x -= 18;
    else if (x > 2 * W / 3) x += 22;
    scene.firstDown = x;
    scene.firstDownShown = true;
  }

  const bool kickoff = FieldSceneIsOneOf(box, {"KICKOFF", "KICKRETURN", "KICKRETURN-2"});
  if (kickoff) scene.ball.left = ballLeftFor(sit.DefenseSide == 2);

  // Offence captions; a slot without a player ends the drawing.
  OffenseSpotInput offenseIn = OffenseInput(game, s, box);
  // OffenseInput does not fill this in, because the upright drawing does not set it either.
  offenseIn.kickoffYardLine = set.kickoffYardLine;
  const FieldSpots offense = HorizontalOffenseSpots(offenseIn);
  const bool placeKick = box == "FIELDGOALRETURN" || box == "EXTRAPOINT";
  const bool punting = FieldSceneIsOneOf(box, {"PUNTDEFENSE", "PUNTRETURN", "PUNT"});
  if (placeKick) {
    constexpr std::array<const char*, 11> captions{"H", "O", "B", "B", "O", "K", "O", "O", "O", "O", "O"};
    for (int k = 1; k <= 11; ++k) OffenseMarker(scene, k).caption = captions[static_cast<std::size_t>(k - 1)];
  } else if (punting) {
    constexpr std::array<const char*, 11> captions{"O", "W", "B", "W", "O", "P", "O", "O", "O", "O", "O"};
    for (int k = 1; k <= 11; ++k)
      OffenseMarker(scene, k).caption = game.snap.SafetyFlag && k != 6
                                            ? "O"
                                            : captions[static_cast<std::size_t>(k - 1)];
    // The max keeps the index at 1 or above when no punter is named.
    OffenseMarker(scene, 6).tip =
        "P-" + FieldSceneTrimmed(s.offense.shortNames[std::max(1, int{s.offense.roles.punter})]);
  } else if (kickoff) {
    for (int k = 1; k <= 11; ++k) OffenseMarker(scene, k).caption = "O";
    for (int j = 1; j <= 3; ++j) {
      const int p = s.offense.roles.kickReturners[j];
      if (p != 0) OffenseMarker(scene, j).tip = "KR-" + FieldSceneTrimmed(s.offense.shortNames[p]);
    }
  } else {
    // Only ordinary plays need a full lineup: any empty slot ends the drawing here, before a
    // marker is placed. The kicking branches above have no such check.
    for (int k = 1; k <= 11; ++k) {
      const int p = OffensePlayer(s.offense, s.offenseFormation, k);
      if (p == 0) return;
      SceneMarker& m = OffenseMarker(scene, k);
      m.playerSlot = p;
      m.tip = FieldSceneTrimmed(s.offense.shortNames[p]);
      const std::string tag = OffenseTagOf(s.baseOffense, k);
      if (k <= 5) {
        m.caption = tag.substr(0, 1);
        // In formation 12 the letters for slots 4 and 5 come from the player's own position
        // instead of the slot's tag. The lineman test after this may still replace the letter with
        // a blocking value.
        if (s.baseOffense == 12 && (k == 4 || k == 5))
          m.caption = FieldSceneTrimmed(s.offense.players[p].player.offensePosition) == "WR" ? "W" : "T";
        if (tag == "TE" && FieldSceneIsLinemanPosition(s.offense.players[p].player.offensePosition))
          m.caption = RightAligned2(OwnBlockingValue(s.offense, p));
      } else if (k == 6) {
        m.caption = " Q";
      } else {
        const EffectiveRatings r = ComputeBlockerRatings(s.offense, p, s.baseOffense, k);
        // Whole-number division drops the half, so 6 and 7 show as 6 where the upright picture
        // shows 6.5.
        m.caption = RightAligned2(std::min(10, (r.EffectiveRunRating + r.EffectivePassRating) / 2));
      }
      // Comes last so that uniform numbers replace letters and ratings alike, except for numbers
      // above 99.
      if (set.uniformNumbers) m.caption = UniformCaption(s.offense.players[p].player.uniformNumber, m.caption);
    }
  }
  // The kicking branches set captions without player slots, so these are filled in here; slots
  // already set are kept.
  for (int k = 1; k <= 11; ++k)
    if (OffenseMarker(scene, k).playerSlot == 0) OffenseMarker(scene, k).playerSlot = OffensePlayer(s.offense, s.offenseFormation, k);

  // Offence placement.
  const bool scrimmage = FieldSceneIsOneOf(box, {"OFFENSE", "DEFENSE", "PUNTRETURN", "PUNT"});
  // One depth unit is 100 twips on plays from scrimmage; elsewhere it follows the form height, so
  // a height of 8100 gives 75.
  const double downfieldUnit = scrimmage ? 100 : set.formHeight / 10800 * 100;
  const double ballMiddle = scene.ball.left + scene.ball.width / 2;
  const double x0 = sit.OffenseSide == 1 ? NearestEven(ballMiddle - size.width) : NearestEven(ballMiddle + 30);
  for (int k = 1; k <= 11; ++k) {
    const FieldSpot spot = offense[static_cast<std::size_t>(k)];
    // For side 1 a depth of -5 gives x0 - 550, to the left of the ball; for side 2 the sign turns
    // this into x0 + 550.
    double left = NearestEven(x0 + sign * (downfieldUnit * spot.depth - 50));
    // Slot 9 stays level with the ball whatever its depth says.
    if (scrimmage && k == 9) left = x0;
    double top = Hi / 2 - size.height / 2 - sign * spot.across * 110 * scaleY;
    // Keeps the marker at least 40 from both sidelines, so widely spread players may end up on the
    // same line.
    top = std::min(std::max(top, 40.0), Hf - size.height - 40);
    SceneMarker& m = OffenseMarker(scene, k);
    m.rect = {left, top, size.width, size.height};
    m.shown = true;
  }

  // The defence.
  HorizontalDefenseInput defenseIn;
  defenseIn.defense = DefenseInput(game, s, offense);
  defenseIn.box = box;
  defenseIn.safetyKick = game.snap.SafetyFlag;
  defenseIn.ballSpot = sit.BallSpot;
  defenseIn.kickingSeasonYear = s.defense.team.seasonYear;
  defenseIn.twoDeepReturners = s.defense.plan.DeepPuntReturnersOption == 2;
  defenseIn.formWidthTwips = set.formWidth;
  defenseIn.offense = offense;
  const FieldSpots defense = HorizontalDefenseSpots(defenseIn);
  for (int k = 1; k <= 11; ++k) {
    SceneMarker& m = DefenseMarker(scene, k);
    const int p = DefensePlayer(s.defense, s.defenseFormation, k);
    m.playerSlot = p;
    // On kicks the defence shows plain letters without ratings or uniform numbers; the special men
    // are overwritten just below.
    if (kickoff || punting) {
      m.caption = "X";
    } else if (p != 0) {
      const EffectiveRatings r = ComputeDefenderRatings(s.defense, p, s.defenseFormation, k);
      m.caption = RightAligned2(std::min(10, r.EffectiveTotalDefense));
      if (set.uniformNumbers) m.caption = UniformCaption(s.defense.players[p].player.uniformNumber, m.caption);
      m.tip = FieldSceneTrimmed(s.defense.shortNames[p]);
    }
  }
  if (kickoff) {
    DefenseMarker(scene, 6).caption = "K";
  } else if (punting) {
    DefenseMarker(scene, 1).caption = "R";
    if (s.defense.roles.returner != 0)
      DefenseMarker(scene, 1).tip = "PR-" + FieldSceneTrimmed(s.defense.shortNames[s.defense.roles.returner]);
    if (!game.snap.SafetyFlag && defenseIn.twoDeepReturners) DefenseMarker(scene, 2).caption = "R";
  }
  // The defence stands beyond the ball, on the right when side 2 defends. There a depth of -10 at
  // 100 twips a unit gives dx0 + 1050, and the mirrored side gets dx0 - 1050.
  const int dsign = sit.DefenseSide == 2 ? 1 : -1;
  const double dx0 = sit.DefenseSide == 2 ? NearestEven(scene.ball.left + 240) : NearestEven(scene.ball.left - 240);
  const double middle = Hi / 2 - size.height / 2;
  const double yard = FieldSceneIsOneOf(box, {"OFFENSE", "DEFENSE", "PUNTRETURN"}) ? 100 : set.formHeight / 10800 * 100;
  for (int k = 1; k <= 11; ++k) {
    const FieldSpot spot = defense[static_cast<std::size_t>(k)];
    const double left = dx0 - dsign * yard * spot.depth + 50 * dsign;
    double top = dsign * spot.across * scaleY * 100 + middle;
    top = std::min(std::max(top, 40.0), Hf - size.height - 40);
    SceneMarker& m = DefenseMarker(scene, k);
    m.rect = {left, top, size.width, size.height};
    m.shown = true;
  }

  // Quarterback kneel: the ball-carrier drops behind the centre.
  if (game.offense.OffensivePlayCall == "QBKNEEL" && !kickoff && !punting && !placeKick) {
    // Slots 9, 6 and 7 serve as anchors, so this must follow placement. The first slot after the
    // backs goes 1000 behind slot 9 at the quarterback's height, and the backs 300 behind slot 7.
    const int n = kFormationTables.formationRBCount[static_cast<std::size_t>(s.baseOffense)];
    const double back = sit.OffenseSide == 1 ? -1 : 1;
    SceneMarker& first = OffenseMarker(scene, std::min(n + 1, 5));
    first.rect.left = OffenseMarker(scene, 9).rect.left + back * 1000;
    first.rect.top = OffenseMarker(scene, 6).rect.top;
    for (int k = 1; k <= n; ++k) OffenseMarker(scene, k).rect.left = OffenseMarker(scene, 7).rect.left + back * 300;
  }
  scene.offenseSpots = offense;
  scene.defenseSpots = defense;
}

}  // namespace

MarkerSize SizePlayerMarkers(double screenWidthTwips, int fontChoice, bool vertical) {
  MarkerSize size;
  // Markers grow by only a third of the screen's growth: 16800 twips give factor 1 and 33600 give
  // 4/3. Smaller screens stay at 1, so markers never shrink below the base size.
  double f = (2 + screenWidthTwips / 16800) / 3;
  if (f < 1) f = 1;
  size.factor = f;
  // Adding 0.5 before the cut rounds to the nearest point. At factor 1, font choice 7 gives 8
  // points, and so an upright marker of 1230 by 245; a flat one is 285 square.
  size.fontPoints = static_cast<int>(0.5 + f * (fontChoice + 1));
  if (vertical) {
    size.width = std::floor(1070 * f * 1.15);
    size.height = std::floor(45 + 25.0 * size.fontPoints);
  } else {
    size.width = size.height = std::floor(285 * f);
  }
  return size;
}

int MarkerLabelLimit(double markerWidth, int fontChoice) {
  // A wider marker takes more letters and a larger font fewer. Width 1230 with font choice 7 gives
  // 9.46 + 18 - 14, about 13. The floor of 7 leaves room for a grade and a few letters.
  const int limit = static_cast<int>(NearestEven(markerWidth / 130 + 18 - 2.0 * fontChoice));
  return std::max(limit, 7);
}

// Whole grades print without a decimal point and others with only the digits they need: 7 gives
// "7", 6.5 gives "6.5" and 10.5 gives " 10+".
std::string GradeText(double grade) {
  if (grade > 10) return " 10+";
  char buffer[32];
  if (grade == std::floor(grade)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", grade);
  } else {
    std::snprintf(buffer, sizeof buffer, "%g", grade);
  }
  return buffer;
}

std::string MarkerText(std::string_view name, std::string_view grade, int limit) {
  const std::size_t whole = name.size() + 1 + grade.size();
  if (static_cast<int>(whole) <= limit) return std::string(name) + ' ' + std::string(grade);
  // The grade is kept whole and the name pays for it. "Washington" with "6.5" at limit 12 keeps 8
  // letters: "Washingt..6.5". Two dots replace one space, so a cut text is one character over the
  // limit. The max stops a long grade from giving a negative length.
  const int keep = std::max(0, limit - static_cast<int>(grade.size()) - 1);
  return std::string(name.substr(0, static_cast<std::size_t>(keep))) + ".." + std::string(grade);
}

// Chooses which stretch of the tall picture is seen. Below spot 40 the top end shows, at -50. From
// 40 to 55 the picture slides up with the ball, so 45 gives -1800. Beyond 55 the bottom end shows:
// form 10000 and picture 17000 give -7750. Kickoff boxes ignore the spot, so their test comes
// last.
double VerticalImageTop(double formHeight, double imageHeight, int ballSpot, std::string_view box) {
  double t = 0;
  if (ballSpot > 55) {
    t = std::floor(formHeight - imageHeight - 700);
  } else if (ballSpot >= 40) {
    t = 500 - 50.0 * ballSpot;
  }
  if (box == "KICKOFF" || box == "KICKRETURN" || box == "KICKRETURN-2") t = 0;
  return t - 50;
}

TwipPoint PlaceVerticalOffense(const VerticalFrame& f, FieldSpot spot, double width, double height) {
  const double u = f.formWidth / 28960;
  const double x0 = NearestEven(f.fieldWidth / 2 + f.ballWidth / 2);
  const double y0 = NearestEven(f.ballTop + f.ballHeight / 2);
  // Depth moves the marker down from the ball's middle by its height plus a gap of 30. The next
  // line keeps its top at least 200 above the window's lower edge, so very deep men share one row.
  double y = NearestEven(y0 + spot.depth * (height + 30));
  if (y + 200 + f.fieldTop > f.formHeight) y = NearestEven(f.formHeight - f.fieldTop - 200);
  const double a = spot.across;
  double x = x0;
  // The 520 twips pull every off-centre marker toward the middle.
  if (a > 0) x = NearestEven(x0 + a * (width + 20) - 520);
  if (a < 0) x = NearestEven(x0 + a * (width + 20) + 520);
  // Up to here x is the marker's centre; from here on it is the left edge, which is what the edge
  // limits compare.
  x = NearestEven(x - width / 2);
  if (x < 250 * u) {
    x = NearestEven(250 * u);
  } else if (x > f.fieldWidth - width - 250 * u) {
    x = NearestEven(f.fieldWidth - width - 250 * u);
  }
  // Raises the left limit from 250 to 345 units, while the right margin stays at 250. One unit is
  // one twip on a form 28960 wide.
  if (x < 345 * u) x = NearestEven(345 * u);
  return {x, y};
}

TwipPoint PlaceVerticalDefense(const VerticalFrame& f, FieldSpot spot, double width, double height,
                               bool kickoffLimit) {
  const double u = f.formWidth / 28960;
  const double x0 = NearestEven(std::floor(f.fieldWidth / 2) + f.ballWidth / 2 + 20);
  const double y0 = NearestEven(std::floor(f.ballTop - 20));
  // Defenders go up from the ball as depth grows, and no closer than 200 to the top.
  double y = NearestEven(y0 - spot.depth * (height + 50));
  if (y < 200) y = 200;
  // Follows the limit of 200 and overrides it: at a kickoff on a form 10000 high, a marker above
  // 1700 is put at 1000, so the deepest men share one row.
  if (f.upright && kickoffLimit && y < 0.17 * f.formHeight) y = NearestEven(0.1 * f.formHeight);
  double x = NearestEven(x0 + spot.across * (width + 80));
  x = NearestEven(std::floor(x - width / 2));
  const double margin = f.upright ? 250 * u : 400;
  if (x < margin) {
    x = NearestEven(margin);
  } else if (x > std::floor(f.fieldWidth - width - margin)) {
    x = std::floor(f.fieldWidth - width - margin);
  }
  if (x < 345 * u) x = NearestEven(345 * u);
  return {x, y};
}

FieldScene BuildFieldScene(const Game& game, const FieldSceneSettings& set) {
  FieldScene scene;
  scene.vertical = set.vertical;
  const GameSituation& sit = game.situation;
  // With no valid sides there is nobody to draw, and game.Side must not be asked for one. The
  // scene goes back before drawn is set.
  if (sit.OffenseSide < 1 || sit.OffenseSide > 2 || sit.DefenseSide < 1 || sit.DefenseSide > 2) return scene;
  const PlaySide& home = game.Side(2);
  scene.homeBack = home.misc.primaryColor;
  scene.homeText = home.misc.secondaryColor;
  scene.endZoneText = FieldSceneTrimmed(home.team.nickname);
  scene.endZonesShown = set.genericEndZones;
  scene.statColor = StatColour(set.statColor);
  scene.width = set.field.width;
  scene.height = set.field.height;
  scene.visibleHeight = set.field.height;
  scene.image = {0, 0, set.field.width, set.field.height};
  // Instant mode still gets field size, home colours and end zone text, but no markers, and drawn
  // is not set.
  if (game.modes.InstantMode) return scene;

  const std::string box = FieldSceneBoxWord(sit.PlayBoxState);
  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  const int offenseFormation = game.offense.OffenseFormation;
  const int defenseFormation = game.defense.DefenseFormation;
  const Sides sides{offense,
                    defense,
                    sit.OffenseSide,
                    sit.DefenseSide,
                    offenseFormation,
                    defenseFormation,
                    EffectiveOffenseFormationOf(offense, offenseFormation),
                    EffectiveDefenseFormationOf(defense, defenseFormation)};
  const MarkerSize size = SizePlayerMarkers(set.screenWidth, set.fontChoice, set.vertical);
  scene.markerFontPoints = size.fontPoints;
  scene.markerBold = !set.vertical;

  // Colours first: a drawing that stops early still shows its markers'
  // teams. Upright at a kickoff the kicking team wears the offence's markers.
  const bool swap = set.vertical && FieldSceneIsOneOf(box, {"KICKOFF", "KICKRETURN", "KICKRETURN-2"});
  for (int k = 1; k <= 11; ++k) {
    SceneMarker& o = OffenseMarker(scene, k);
    SceneMarker& d = DefenseMarker(scene, k);
    o.offense = true;
    d.offense = false;
    // Both teams number their markers 1 to 11, so the offense flag is needed to tell them apart.
    o.marker = d.marker = k;
    o.side = sit.OffenseSide;
    d.side = sit.DefenseSide;
    // Only the colours swap. The side fields set above still name the real offence and defence, so
    // code that reads them is not affected by the kickoff display.
    const int oColours = swap ? sit.DefenseSide : sit.OffenseSide;
    const int dColours = swap ? sit.OffenseSide : sit.DefenseSide;
    MarkerColours(game.Side(oColours), oColours, o);
    MarkerColours(game.Side(dColours), dColours, d);
  }
  // Set before building, so a drawing that ends early over an empty slot still counts as drawn.
  scene.drawn = true;
  if (set.vertical) {
    BuildVertical(game, set, sides, box, size, scene);
  } else {
    BuildHorizontal(game, set, sides, box, size, scene);
  }
  return scene;
}

// Refuses a redraw in instant mode, during the second stage of a kick or punt return, and as long
// as any narration line carries a hurt side. Narration lines count from 1.
bool FieldRedrawAllowed(const Game& game) {
  if (game.modes.InstantMode) return false;
  const PlayBoxCode box = game.situation.PlayBoxState;
  if (box == PlayBoxCode::KickReturn2 || box == PlayBoxCode::PuntReturn2) return false;
  for (int n = 1; n <= game.narration.LineCount(); ++n)
    if (game.narration.Line(n).hurtSide != 0) return false;
  return true;
}

int MarkerAt(const FieldScene& scene, double x, double y) {
  // Searches from the last marker to the first, so where markers overlap the defence wins over the
  // offence and the higher slot over the lower. The decrement inside the test lets the unsigned
  // index reach 0 without wrapping inside the loop.
  for (std::size_t i = scene.markers.size(); i-- > 0;) {
    const SceneMarker& m = scene.markers[i];
    if (!m.shown) continue;
    // The left and top edges belong to the marker, the right and bottom ones do not, so touching
    // markers never both match. Offence slot 3 returns 3, defence slot 3 returns -3, and 0 means
    // nothing was hit.
    if (x >= m.rect.left && x < m.rect.left + m.rect.width && y >= m.rect.top && y < m.rect.top + m.rect.height)
      return m.offense ? m.marker : -m.marker;
  }
  return 0;
}

}  // namespace fb
