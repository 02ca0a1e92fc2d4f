/*
 * Computes the rectangle of each game screen control, in twips, from the size of the form.
 * LayOutGameScreen derives two scales and sends the controls through Pass into one list, parents
 * before children, and later controls read the places of earlier ones. PlacePanels then moves the
 * big panels to their final places; children are stored relative to their parent, so they move
 * along without being changed. OnForm adds up the parents' offsets, and PlayListBoxPlace uses a
 * finished layout to set the play list near a chosen play. The order of the calls matters, because
 * a lookup inside the pass expects the name to be there already.
 */
#include "gamescreen/GameScreenLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fb {

namespace {

// Design numbers are scaled by the form's size over these two, with a further 0.95 on the
// vertical. A form of 16800 by 11400 therefore has a horizontal scale of 1 and a vertical one of
// 0.95.
constexpr double kDesignWidth = 16800;
constexpr double kDesignHeight = 11400;
constexpr double kLowestForm = 1000;

// Lays out one pass: each place may read what an earlier control has just
// received, as the design describes places relative to one another.
class Pass {
 public:
  Pass(GameScreenLayout& out, double sx, double sy) : out_(out), sx_(sx), sy_(sy) {}

  // A control in design twips: scaled on both axes.
  TwipRect& Scaled(const std::string& name, const std::string& parent, double left, double top, double width,
                   double height, double font = 0) {
    return Fixed(name, parent, left * sx_, top * sy_, width * sx_, height * sy_, font);
  }
  // A control whose numbers are already in twips.
  TwipRect& Fixed(const std::string& name, const std::string& parent, double left, double top, double width,
                  double height, double font = 0) {
    // The rectangle is stored as given, but the font size is still scaled, so callers pass design
    // points even with ready twips. The returned reference points into the list and stays good
    // only while the list does not have to grow its storage.
    out_.controls.push_back({name, parent, {left, top, width, height}, font * sy_});
    return out_.controls.back().rect;
  }
  // The name must already have been laid out in this pass, since Find gives null for an unknown
  // one and the result is used unchecked. Edit has the same rule and changes the stored rectangle.
  const TwipRect& Of(std::string_view name) const { return out_.Find(name)->rect; }
  TwipRect& Edit(std::string_view name) { return const_cast<LaidOutControl*>(out_.Find(name))->rect; }
  double X(double v) const { return v * sx_; }
  double Y(double v) const { return v * sy_; }

 private:
  GameScreenLayout& out_;
  double sx_;
  double sy_;
};

// Fills the offence's frame. Its children may use only the frame's size, not its position, which
// PlacePanels sets later. DefencePanel copies some of the places made here.
void OffencePanel(Pass& p, const GameScreenLayoutInput& in, double frameWidth, double frameHeight) {
  const std::string frame = "OffenseFrame";
  p.Scaled("OffPlayCallTeamLabel", frame, 1411, 60, 1608, 300, 10);
  // The bar is wider than the frame by 15 twips on each side and hangs 15 scaled twips below its
  // bottom.
  p.Fixed("OffenseInfoBar", frame, -15, frameHeight + p.Y(15) - p.Y(260), frameWidth + 30, p.Y(260), 9);
  // The form's height is divided by 15 to turn twips into pixels, so 12000 twips count as 800. The
  // extra 350 twips for the list below are not scaled.
  const bool smallScreen = in.screenHeightPixels > 650 && in.screenWidthPixels < 1300 &&
                           (in.formHeight / 15 < 800 || in.screenHeightPixels < 800);
  TwipRect& platoons = p.Scaled("OffensePlatoonList", frame, 65, 385, 1244, 3200, 8);
  if (smallScreen) platoons.height += 350;
  const double labelHeight = p.Y(304);
  for (int k = 1; k <= 6; ++k)
    p.Fixed("PlayerLabel" + std::to_string(k), frame, p.X(1411), p.Y(385) + (k - 1) * (labelHeight + 30), p.X(1615),
            labelHeight, 9);

  const TwipRect tab = p.Scaled("OffenseTab", frame, 3100, 50, 5150, 3790, 8);
  const TwipRect options =
      p.Fixed("OffenseOptionsFrame", frame, tab.left, BottomOf(tab) - p.Y(15), tab.width - p.X(5), p.Y(1412), 8);
  // The play labels: three columns, two labels to a place on different
  // pages of the tab control.
  constexpr std::array<std::array<int, 10>, 3> kFirst{{{0, 1, 2, 3, 4, 5, 8, 9, 10, 11},
                                                       {16, 17, 18, 19, 20, 21, 22, 24, 25, 26},
                                                       {27, 28, 32, 33, 34, 35, 36, 38, 39, -1}}};
  constexpr std::array<std::array<int, 8>, 3> kSecond{
      {{6, 7, 12, 13, 14, 15, 52, 29}, {23, 31, 37, 43, 44, 45, 46, 40}, {47, 49, 30, 41, 48, 50, 51, 42}}};
  constexpr std::array<double, 3> kColumns{75, 1740, 3420};
  const double playHeight = p.Y(280);
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    for (std::size_t r = 0; r < kFirst[c].size(); ++r) {
      const double top = p.Y(375) + static_cast<double>(r) * (playHeight + p.Y(28));
      // The -1 marks the empty last place of the third column, which ComboPassLabel takes below.
      if (kFirst[c][r] >= 0)
        p.Fixed("OffLabel" + std::to_string(kFirst[c][r]), "OffenseTab", p.X(kColumns[c]), top, p.X(1600), playHeight,
                10);
      // These labels get exactly the rectangle of the first set's label in the same row and
      // column: label 6 lies on label 0, and label 23 on label 16. The second set has eight rows
      // against ten.
      if (r < kSecond[c].size())
        p.Fixed("OffLabel" + std::to_string(kSecond[c][r]), "OffenseTab", p.X(kColumns[c]), top, p.X(1600), playHeight,
                10);
    }
  }
  const TwipRect& first = p.Of("OffLabel0");
  // Column of label 39 and row of label 26: the third column's tenth place, left free by the
  // table.
  p.Fixed("ComboPassLabel", "OffenseTab", p.Of("OffLabel39").left, p.Of("OffLabel26").top, first.width, first.height,
          11);
  // The basic page's picture, centred in the tab control.
  const double basicWidth = p.X(3975);
  const double basicHeight = p.Y(2580);
  // Centred across the page and near its top, so that the tab bar above it
  // leaves the whole picture in sight.
  p.Fixed("BasicOffensePlayCallPicture", "OffenseTab", (tab.width - basicWidth) / 2, p.Y(40), basicWidth, basicHeight,
          8);
  struct BasicPlace {
    int index;
    double left;
    double top;
  };
  // The first number is the label's index, not its row: label 0 stands fourth in the left column.
  // The places are design twips inside the picture and are scaled when used.
  constexpr std::array<BasicPlace, 9> kBasic{{{1, 315, 135},
                                              {2, 315, 540},
                                              {3, 315, 945},
                                              {0, 315, 1350},
                                              {5, 2115, 135},
                                              {6, 2115, 540},
                                              {7, 2115, 945},
                                              {8, 2115, 1350},
                                              {9, 2115, 1755}}};
  for (const BasicPlace& b : kBasic)
    p.Scaled("BasicOffLabel" + std::to_string(b.index), "BasicOffensePlayCallPicture", b.left, b.top, 1500, 330, 11);
  // A check box keeps the height its box needs on a small window.
  const double checkHeight = std::max(p.Y(240), 240.0);
  // The limit keeps the box inside the picture once its height stops shrinking. At a vertical
  // scale of 0.5 the picture is 1290 high and the box still 240, so the wanted top of 1102.5
  // becomes 1050.
  p.Fixed("ComputerSelectRunnerReceiverCheck", "BasicOffensePlayCallPicture", p.X(315),
          std::min(p.Y(2205), basicHeight - checkHeight), p.X(3615), checkHeight, 8);

  const TwipRect clock = p.Fixed("ClockRunningFrame", frame, p.Of("PlayerLabel1").left, options.top,
                                 p.Of("PlayerLabel1").width - 20, options.height, 8);
  p.Scaled("HurryCheck", "ClockRunningFrame", 180, 225, 1350, 285, 8);
  p.Scaled("SlowCheck", "ClockRunningFrame", 180, 540, 1350, 240, 8);
  p.Scaled("NoPlayCommand", "ClockRunningFrame", 270, 855, 1095, 375, 8);
  const double buttonWidth = p.X(1062);
  const double buttonHeight = p.Y(350);
  const double buttonLeft = platoons.left + (platoons.width - buttonWidth) / 2;
  // The buttons are stacked upward from the foot of the clock frame, centred on the platoon list:
  // the computer button is lowest and the timeout button highest.
  double top = BottomOf(clock) - p.Y(10) - buttonHeight;
  p.Fixed("OffenseComputerCommand", frame, buttonLeft, top, buttonWidth, buttonHeight, 8);
  for (const char* name : {"FgCommand", "PuntCommand", "OffenseTimeoutCommand"}) {
    top -= p.Y(30) + buttonHeight;
    p.Fixed(name, frame, buttonLeft, top, buttonWidth, buttonHeight, 8);
  }

  // The list is at least 4600 twips wide however small the scale, so a scaled width of 4200
  // becomes 4600. A screen under 1300 pixels wide gets a flat 6000 instead, whatever the scale
  // gave.
  double listWidth = p.X(4200);
  if (listWidth < 4600) listWidth = 4600;
  if (in.screenWidthPixels < 1300) listWidth = 6000;
  // This position is a starting one; PlayListBoxPlace keeps the size and works out a new left and
  // top for the play that was picked.
  const TwipRect box = p.Fixed("PlayListBox", frame, p.X(546), p.Y(288), listWidth, p.Y(4590), 10);
  p.Scaled("PlayListLabel", "PlayListBox", 0, 0, 3912.95, 359.699, 14);
  p.Fixed("PlayListHeader", "PlayListBox", 0, p.Y(343.349), box.width, p.Y(261.599), 10);
  p.Scaled("PlayList", "PlayListBox", 0, 588, 4411, 1340, 10);
  p.Scaled("PlayHelpLabel", "PlayListBox", 90.647, 1961.996, 3912.95, 261.599, 9);
  p.Scaled("PlayListBottomLabel", "PlayListBox", 0, 4316.392, 4230.216, 310.649, 10);
  p.Fixed("XPlayBoxCommand", "PlayListBox", box.width - 20 - p.X(287.05), 20, p.X(287.05), p.Y(310.649), 8);
}

// Must run after OffencePanel, because it takes the top of the team label and the size and top of
// the computer button from there. The two frames have the same size, so these controls line up
// when one panel replaces the other.
void DefencePanel(Pass& p, double frameWidth, double frameHeight) {
  const std::string frame = "DefenseFrame";
  p.Fixed("DefenseInfoBar", frame, -15, frameHeight + p.Y(15) - p.Y(260), frameWidth + 30, p.Y(260), 9);
  double top = p.Y(387);
  for (int k = 0; k <= 8; ++k) {
    const TwipRect& label = p.Fixed("DefLabel" + std::to_string(k), frame, p.X(1275), top, p.X(1746), p.Y(300), 10);
    // The gap of 40 twips is not scaled, so each row is placed from the real bottom of the one
    // before and not from a multiple of the row height.
    top = BottomOf(label) + 40;
  }
  const TwipRect list = p.Fixed("DefensePlatoonList", frame, p.X(65), p.Y(385), p.X(1108), p.Y(3600) + 200, 8);
  p.Fixed("DefPlayCallTeamLabel", frame, p.X(1275), p.Of("OffPlayCallTeamLabel").top, p.Of("DefLabel0").width, p.Y(300),
          10);
  const TwipRect& cpu = p.Of("OffenseComputerCommand");
  const TwipRect computer = p.Fixed("DefenseComputerCommand", frame, list.left + list.width / 2 - cpu.width / 2,
                                    cpu.top, cpu.width, cpu.height, 8);
  const TwipRect timeout = p.Fixed("DefenseTimeoutCommand", frame, computer.left, computer.top - p.Y(30) - cpu.height,
                                   cpu.width, cpu.height, 8);
  p.Fixed("DefenseClockRunningLabel", frame, list.left + list.width / 2 - p.X(1063) / 2,
          timeout.top - p.Y(30) - p.Y(353), p.X(1063), p.Y(353), 12);
  const TwipRect& last = p.Of("DefLabel8");
  p.Fixed("QuickDefenseList", frame, p.Of("DefLabel1").left, BottomOf(last) + p.Y(60), p.X(1746), p.Y(300), 8);

  const TwipRect coverage =
      p.Fixed("CoverageFrame", frame, RightOf(p.Of("DefLabel1")) + p.X(60), 0, p.X(1883), p.Y(2530), 8);
  const TwipRect coverageList =
      p.Fixed("CoverageList", "CoverageFrame", p.X(70), p.Y(210), p.X(1050), p.Y(1290) + 100, 8);
  const TwipRect match = p.Fixed("MatchCommandLabel", "CoverageFrame", RightOf(coverageList) + p.Y(60),
                                 coverageList.top, p.X(600), p.Y(210), 8);
  const TwipRect spread =
      p.Fixed("SpreadLabel", "CoverageFrame", match.left, BottomOf(match) + p.Y(60), match.width, match.height, 8);
  const TwipRect spreadIn = p.Fixed("CoverSpreadLabel1", "CoverageFrame", spread.left + (spread.width - p.X(400)) / 2,
                                    BottomOf(spread) + p.Y(5), p.X(400), p.Y(210), 8);
  p.Fixed("CoverSpreadLabel2", "CoverageFrame", spreadIn.left, BottomOf(spreadIn) + p.Y(30), p.X(400), p.Y(220), 8);
  const TwipRect zoneDb = p.Fixed("CoverLabel", "CoverageFrame", coverageList.left, BottomOf(coverageList) + p.Y(100),
                                  p.X(698), p.Y(210), 8);
  double deepLeft = RightOf(zoneDb) + 20;
  for (int k = 0; k <= 3; ++k) {
    p.Fixed("CoverDeepLabel" + std::to_string(k), "CoverageFrame", deepLeft, zoneDb.top - p.Y(20), p.X(180), p.Y(220),
            8);
    deepLeft += p.X(180) + 20;
  }
  const double coverageHeight = p.Y(2530);
  // Wants to sit near the foot of the frame but may not climb over the CoverLabel row. At a
  // vertical scale of 1 the foot gives 1886 and the row above requires 1920, so 1920 is used. The
  // list's unscaled 100 twips make the second value matter more on small forms.
  const TwipRect show =
      p.Fixed("ShowCoverageLabel", "CoverageFrame", coverageList.left,
              std::max(coverageHeight - 2.7 * p.Y(220) - p.Y(50), BottomOf(zoneDb) + p.Y(10)), p.X(1700), p.Y(220), 8);
  double showLeft = show.left;
  for (int k = 1; k <= 3; ++k) {
    // The middle label is wider than its neighbours, so the left edge is carried along as a
    // running sum.
    const double width = p.X(k == 2 ? 600 : 525);
    p.Fixed("ShowCoverLabel" + std::to_string(k), "CoverageFrame", showLeft, BottomOf(show) - p.Y(20), width,
            p.Y(220), 8);
    showLeft += width + p.X(20);
  }
  const TwipRect blitz =
      p.Fixed("BlitzFrame", frame, coverage.left, BottomOf(coverage) + p.Y(20), coverage.width, p.Y(2670), 8);
  const TwipRect blitzList = p.Scaled("BlitzList", "BlitzFrame", 60, 220, 1720, 1780, 8);
  const TwipRect autoBlitz = p.Fixed("AutoBlitzCheck", "BlitzFrame", blitzList.left + p.X(100),
                                     BottomOf(blitzList) + p.Y(40), p.X(1275), p.Y(195), 8);
  // Below "Auto Blitz" where the frame leaves room for both rows.
  const double blitzOptionTop = std::max(0.95 * blitz.height - 1.6 * p.Y(220), BottomOf(autoBlitz) + p.Y(20));
  p.Fixed("BlitzOptionLabel1", "BlitzFrame", blitzList.left + p.X(120), blitzOptionTop, p.X(600), p.Y(220), 8);
  p.Fixed("BlitzOptionLabel2", "BlitzFrame", RightOf(blitzList) - p.X(120) - p.X(600), blitzOptionTop, p.X(600),
          p.Y(220), 8);
  const double audibleHeight = p.Y(256);
  // This column is built from the bottom up: the audible label ends level with the blitz frame,
  // and the field goal and mismatch labels are placed above it in turn.
  const TwipRect audible = p.Fixed("AudibleChanceLabel", frame, p.Of("DefLabel1").left, BottomOf(blitz) - audibleHeight,
                                   p.Of("DefLabel1").width, audibleHeight, 9);
  const TwipRect fg = p.Fixed("DefenseFGlabel", frame, audible.left, audible.top - p.Y(100) - audibleHeight,
                              audible.width, audibleHeight, 9);
  p.Fixed("MisMatchLabel", frame, fg.left + (fg.width - p.X(470)) / 2, fg.top - p.Y(100) - p.Y(401), p.X(470),
          p.Y(401), 12);

  p.Fixed("KeyedDoubledFrame", frame, frameWidth - p.X(60) - p.X(3210), 0, p.X(3210), p.Y(5217), 8);
  // The two combo boxes keep the height of one row of their font.
  const double comboHeight = p.Y(300);
  // `keyedLabel` is a copy of the label's first place, and the list and the combo box are measured
  // from that copy. Editing the stored label later does not shift them.
  const TwipRect keyedLabel = p.Scaled("KeyedRunnerLabel", "KeyedDoubledFrame", 80, 200, 1518, 195, 8);
  const TwipRect keyList = p.Fixed("KeyList", "KeyedDoubledFrame", keyedLabel.left,
                                   keyedLabel.top - p.Y(20) + comboHeight + 1, p.X(3030), p.Y(1500), 8);
  p.Fixed("KeyedOffenseList", "KeyedDoubledFrame", RightOf(keyList) + p.X(5) - p.X(1250), keyedLabel.top - p.Y(20),
          p.X(1250), comboHeight, 8);
  // Now that the list's top is known, the label moves down to end one twip above it. At a vertical
  // scale of 1 the list starts at 481, so the label goes from 200 to 285.
  p.Edit("KeyedRunnerLabel").top = keyList.top - 1 - keyedLabel.height;
  const TwipRect doubledPass = p.Fixed("DoubledPassList", "KeyedDoubledFrame", RightOf(keyList) + p.X(5) - p.X(1250),
                                       BottomOf(keyList) + p.Y(50), p.X(1250), comboHeight, 8);
  p.Fixed("DoubledList", "KeyedDoubledFrame", keyList.left, BottomOf(doubledPass) + 1, keyList.width, p.Y(1290), 8);
  p.Fixed("DoubledLabel", "KeyedDoubledFrame", keyList.left, doubledPass.top, doubledPass.left - keyList.left - p.X(20),
          comboHeight, 8);
  const std::string keyed = "KeyedDoubledFrame";
  const TwipRect& doubledList = p.Of("DoubledList");
  const TwipRect line = p.Fixed("DefLineLabel", keyed, p.X(200), BottomOf(doubledList) + p.Y(100), p.X(420), p.Y(210), 8);
  // A running rectangle, not a control: its left edge advances by one label and a gap for each of
  // the four.
  TwipRect play{RightOf(line) + p.X(30), line.top - p.Y(20), p.X(440), p.Y(210)};
  for (int k = 1; k <= 4; ++k) {
    p.Fixed("DefLinePlayLabel" + std::to_string(k), keyed, play.left, play.top, play.width, play.height, 8);
    play.left += play.width + p.X(34);
  }
  const TwipRect style =
      p.Fixed("StyleLabel0", keyed, RightOf(line) - p.X(420), BottomOf(line) + p.Y(80), p.X(420), p.Y(210), 8);
  const TwipRect aggressive = p.Fixed("StyleLabel1", keyed, RightOf(line) + p.X(30), style.top - p.Y(15), p.X(1050),
                                      p.Y(210), 8);
  p.Fixed("StyleLabel2", keyed, RightOf(aggressive) + p.X(30), aggressive.top, p.X(1050), p.Y(210), 8);
  const TwipRect swap = p.Fixed("DEOLBSwapLabel", keyed, RightOf(line) - p.X(420),
                                aggressive.top + line.height + p.Y(80), p.X(420), p.Y(210), 8);
  // The swap labels start under StyleLabel1, so the captions keep one column and the choices
  // another.
  double swapLeft = aggressive.left;
  for (const char* name : {"SwapDElabel", "SwapOLBlabel", "SwapCommand"}) {
    p.Fixed(name, keyed, swapLeft, swap.top, p.X(600), p.Y(210), 8);
    swapLeft += p.X(600) + p.X(20);
  }
  // Run support and the spy sit on the last row, the spy at the right.
  const double keyedHeight = p.Of(keyed).height;
  // The row sits near the foot of the frame unless the swap row reaches too far down. At a
  // vertical scale of 1 the foot gives about 4620 and the swap row requires 4557, so the foot
  // decides.
  const double lastRow = std::max(0.95 * keyedHeight - 1.6 * p.Y(210), BottomOf(swap) + p.Y(60));
  const TwipRect support = p.Fixed("RunSupportLabel", keyed, p.X(60), lastRow, p.X(800), p.Y(210), 8);
  p.Fixed("RunSupportCheck", keyed, RightOf(support) + p.X(20), support.top - p.Y(15), p.X(700), p.Y(210), 8);
  p.Fixed("RunSupportNotAvailableLabel", keyed, RightOf(support) + p.X(35), support.top - p.Y(15), p.X(700), p.Y(210),
          8);
  // The spy list takes 30% of the frame's width and is measured back from the right edge; its
  // caption is then measured back from the list.
  const double spyWidth = 0.3 * p.Of(keyed).width;
  const double spyRight = p.Of(keyed).width - p.X(100);
  const TwipRect spyList =
      p.Fixed("QBspyList", keyed, spyRight - spyWidth, support.top - p.Y(60), spyWidth, comboHeight, 8);
  // The spy's caption stands before its list on the same row.
  p.Fixed("QbSpyLabel", keyed, spyList.left - p.X(530), support.top, p.X(520), p.Y(210), 8);
}

// Fills the kicking frame with six buttons in a left column and four text rows at the right, the
// seventh button under those rows.
void KickPanel(Pass& p) {
  const std::string frame = "SpecialTeamsFrame";
  const TwipRect label = p.Scaled("SpecialTeamPlayCallLabel", frame, 91, 97, 3077, 310, 10);
  TwipRect previous{label.left, label.top + 1.5 * label.height, p.X(3077), p.Y(506)};
  for (int k = 1; k <= 6; ++k) {
    // The first button keeps the starting place and each later one steps down by 1.2 button
    // heights. At a vertical scale of 1 the tops run 562, 1169.2 and so on, about 101 twips apart
    // edge to edge.
    if (k > 1) previous.top += 1.2 * previous.height;
    p.Fixed("SpecialCommand" + std::to_string(k), frame, previous.left, previous.top, previous.width, previous.height,
            11);
  }
  double top = p.Y(489);
  for (int k = 0; k <= 3; ++k) {
    const TwipRect& row =
        p.Fixed("SpecialTeamsLabel" + std::to_string(k), frame, p.X(3931), top, p.X(4037), p.Y(310), 9);
    top = BottomOf(row) + 20;
  }
  // Left edge from the text rows, top from the fourth button, so the two buttons stand on one
  // line. `previous` still has the common button size after the loop.
  p.Fixed("SpecialCommand7", frame, p.Of("SpecialTeamsLabel0").left, p.Of("SpecialCommand4").top, previous.width,
          previous.height, 11);
  p.Scaled("ReturnSafeCheck", frame, 182, 4500, 1615, 408, 9);
}

// Where the big panels stand, by the field's orientation and side.
void PlacePanels(Pass& p, const GameScreenLayoutInput& in) {
  const double w = in.formWidth;
  const double h = in.formHeight;
  TwipRect& board = p.Edit("Picture1");
  // Only the height of the scoreboard is kept from its first layout; the field below is measured
  // from that height.
  board = {30, -10, w - 60, board.height};
  TwipRect& frame = p.Edit("OffenseFrame");
  TwipRect& pbp = p.Edit("PbpPicture");
  TwipRect& info = p.Edit("InfoTab");
  // Just under half the calling frame's width for each, so that the two panels fit side by side
  // above it on the vertical field: a frame 8000 wide gives 3960 each.
  pbp.width = std::floor(0.495 * frame.width);
  info.width = pbp.width;
  TwipRect field;
  if (in.verticalField) {
    // The upright field runs from just under the scoreboard to the bottom of the form and is as
    // wide as the calling frame. With `fieldSide` 1 it stands at the right and the panels at the
    // left; otherwise they change places.
    field.top = board.height + 0.005263 * h;
    field.height = h - field.top;
    field.width = frame.width;
    frame.top = h - frame.height - 20;
    if (in.fieldSide == 1) {
      field.left = w - field.width - 50;
      frame.left = 50;
      info.left = frame.width - frame.left - info.width;
    } else {
      field.left = 50;
      frame.left = w - frame.width - 100;
      info.left = w - info.width - 100;
    }
    pbp.left = frame.left;
    pbp.top = field.top;
    info.top = pbp.top;
  } else {
    // The horizontal field gets the height left over by the scoreboard and the calling frame, less
    // a small margin, and is centred in that gap once the frame's top is known.
    field.height = h - frame.height - board.height - 0.0061403508771929825 * h * p.Y(1);
    field.width = 0.8 * w;
    if (field.width > 0.999 * w) {
      field.width = 0.999 * w;
      field.height = 0.3346406112651295 * field.width;
    }
    frame.left = w / 2 - frame.width / 2 - 5;
    frame.top = h - frame.height - 20;
    field.left = (w - field.width) / 2;
    field.top = board.height + (frame.top - board.height - field.height) / 2;
    pbp.left = 0.0024179411231336516 * w;
    pbp.top = frame.top;
    info.left = w - info.width - 0.00242 * w;
    info.top = frame.top;
    // The two side panels stand left and right of the calling frame; side 1 swaps them.
    if (in.fieldSide == 1) {
      info.left = 2;
      pbp.left = w - pbp.width - 2;
    }
  }
  // Added last because its place depends on the panels. The references `frame`, `pbp` and `info`
  // are held across this addition, which works because LayOutGameScreen has reserved enough room
  // for the list not to move.
  p.Fixed("FieldPicture", "", field.left, field.top, field.width, field.height);
  // The panels named in kCallingPanels share the offence frame's final rectangle, so they lie on
  // top of one another, and the places they were first given no longer count. Each name in that
  // list must have been laid out before.
  const TwipRect placed = frame;
  for (std::string_view name : kCallingPanels) {
    if (name != "OffenseFrame") p.Edit(name) = placed;
  }
}

}  // namespace

// Searches in the order of adding and returns the first match, or null. The pointer leads into the
// list, so it should not be kept while controls are still being added.
const LaidOutControl* GameScreenLayout::Find(std::string_view name) const {
  for (const LaidOutControl& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

// Climbs from parent to parent until it reaches a control without one. HurryCheck, for example,
// gains the offset of ClockRunningFrame and then that of OffenseFrame. Only the position changes,
// not the size; an unknown name gives a default rectangle.
TwipRect GameScreenLayout::OnForm(std::string_view name) const {
  const LaidOutControl* c = Find(name);
  if (c == nullptr) return {};
  TwipRect r = c->rect;
  if (c->parent.empty()) return r;
  const TwipRect parent = OnForm(c->parent);
  r.left += parent.left;
  r.top += parent.top;
  return r;
}

GameScreenLayout LayOutGameScreen(const GameScreenLayoutInput& in) {
  GameScreenLayout out;
  const double sy = in.formHeight / kDesignHeight * 0.95;
  const double sx = in.formWidth / kDesignWidth;
  out.scaleX = sx;
  out.scaleY = sy;
  // A form this low returns with the scales set, `laidOut` still false and no controls, so lookups
  // by name in that result find nothing.
  if (in.formHeight < kLowestForm) return out;
  out.laidOut = true;
  // The pass holds references into the list while adding to it. It adds fewer than 200 controls,
  // so the storage does not move; raise this number if the screen gains many more.
  out.controls.reserve(200);
  Pass p(out, sx, sy);

  const TwipRect board = p.Fixed("Picture1", "", 0, 0, in.formWidth, p.Y(782));
  // The calling frame and the side panels share this height, half of what the scoreboard and a
  // margin leave. On a form 11400 high that is (11400 - 742.9 - 142.5) / 2 = 5257.3.
  const double panelHeight = (in.formHeight - board.height - p.Y(150)) / 2;
  p.Fixed("PbpPicture", "", 0, 0, p.X(4098), panelHeight);
  const TwipRect frame = p.Fixed("OffenseFrame", "", 0, 0, p.X(8317), panelHeight);
  p.Fixed("DefenseFrame", "", p.X(9708), p.Y(3736), frame.width, frame.height, 8);
  p.Fixed("SpecialTeamsFrame", "", 0, 0, frame.width, frame.height, 10);
  p.Fixed("SpectatorPicture", "", 0, 0, frame.width, frame.height);
  p.Fixed("InfoTab", "", 0, 0, p.X(4143), panelHeight, 8);

  // The logos are square, sized by the scoreboard's height less a scaled margin of 30 above and
  // below, so they do not stretch with the form's width.
  const double side = board.height - p.Y(60);
  const double logoTop = (board.height - side) / 2 + p.Y(5);
  p.Fixed("TeamImage1", "Picture1", (board.height - side) / 2, logoTop, side, side);
  p.Fixed("TeamImage2", "Picture1", board.width - side - logoTop - p.X(35), logoTop, side, side);
  p.Scaled("PlayClockLabel", "Picture1", 8998, 99, 924, 366, 12);

  const TwipRect pbp = p.Of("PbpPicture");
  p.Scaled("PbpDefenseLabel", "PbpPicture", 0, 0, 5730, 257, 10);
  p.Fixed("ClockRunningLabel", "PbpPicture", pbp.width / 2 - p.X(2100) / 2, pbp.height - p.Y(30) - p.Y(305), p.X(2100),
          p.Y(305), 10);
  // The paging buttons and the timeout button share the panel's bottom row;
  // the replay button takes the timeout button's place, clear of the
  // scoreboard's statistics lines.
  const double pageSide = p.Of("ClockRunningLabel").height;
  const TwipRect next = p.Fixed("NextCommand", "PbpPicture", pbp.width - p.X(1) - pageSide,
                                pbp.height - p.Y(20) - pageSide, pageSide, pageSide, 8);
  p.Fixed("PreviousCommand0", "PbpPicture", next.left - p.X(30) - pageSide, next.top, pageSide, pageSide, 8);
  const TwipRect timeout = p.Fixed("ClockRunningTimeoutCommand", "PbpPicture", p.X(35), next.top, p.X(792), pageSide, 8);
  p.Fixed("PreviousCommand1", "PbpPicture", timeout.left, timeout.top, timeout.width, timeout.height, 8);

  // The offence goes before the defence, which reads its places. PlacePanels goes last, as it
  // edits panels that must all be in the list by then.
  OffencePanel(p, in, frame.width, frame.height);
  DefencePanel(p, frame.width, frame.height);
  KickPanel(p);
  PlacePanels(p, in);

  // Forms less than 1.3 times as wide as high get 9 points, others 10, before scaling. At 16800 by
  // 11400 the ratio is about 1.47, which gives 10 * 0.95 = 9.5.
  out.playListFontPoints = (in.formWidth / (in.formHeight + 1) < 1.3 ? 9 : 10) * sy;
  out.playByPlayShown = in.gameStarted;
  return out;
}

// Gives the play list's place beneath the label of the chosen play, inside the offence's frame.
// The label is stored relative to the tab control, so the tab's offset is added to it. If one of
// the four controls is not in the layout, a default rectangle comes back.
TwipRect PlayListBoxPlace(const GameScreenLayout& layout, int label) {
  const LaidOutControl* box = layout.Find("PlayListBox");
  const LaidOutControl* tab = layout.Find("OffenseTab");
  const LaidOutControl* frame = layout.Find("OffenseFrame");
  const LaidOutControl* play = layout.Find("OffLabel" + std::to_string(label));
  if (box == nullptr || tab == nullptr || frame == nullptr || play == nullptr) return {};
  TwipRect r = box->rect;
  const TwipRect& l = play->rect;
  r.left = tab->rect.left + l.left + l.width / 2 - r.width / 2;
  // A label near the left edge has the list start 10 twips before it, because centring a wide list
  // there would push it out of the frame.
  if (l.left < 1000) r.left = tab->rect.left + l.left - 10;
  // The limits follow the wanted position, so they have the last word: a list reaching past the
  // right side is pulled back to 20 twips inside it.
  if (RightOf(r) > frame->rect.width) r.left = frame->rect.width - r.width - 20;
  // The factor widens the gap for lower rows. At scale 1 the top row gives 50 + 1.07 * 375 + 280 =
  // 731.25, about 26 twips below the label.
  r.top = tab->rect.top + 1.07 * l.top + l.height;
  // A list that would run out below is lifted to end on the frame's bottom, even if it then covers
  // the label it belongs to.
  if (BottomOf(r) > frame->rect.height) r.top = frame->rect.height - r.height;
  return r;
}

}  // namespace fb
