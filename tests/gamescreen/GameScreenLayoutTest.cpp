/*
 * Checks where the game screen's controls land for a given window, with places measured in twips.
 * Form packs a window and a screen size into the input, LayOutGameScreen turns that into named
 * controls, and the tests read them back by name. Find gives a control's place within its parent,
 * while OnForm gives it in form coordinates, so checks across different parents go through OnForm.
 * The earlier tests pin exact numbers at chosen sizes; two later ones sweep window sizes and field
 * sides for containment and overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "gamescreen/GameScreenLayout.h"

namespace fb {
namespace {

// The form is given in twips and the screen in pixels, so the two pairs cannot be swapped. The
// screen width matters even for a fixed form, because the play list box depends on it.
GameScreenLayoutInput Form(double width, double height, double screenWidth = 1600, double screenHeight = 1200) {
  GameScreenLayoutInput in;
  in.formWidth = width;
  in.formHeight = height;
  in.screenWidthPixels = screenWidth;
  in.screenHeightPixels = screenHeight;
  return in;
}

TEST(GameScreenLayoutTest, AtDesignScaleEveryPlaceIsItsDesignNumber) {
  // At 16800 by 12000 twips both factors are 1, which lets the expectations below be written as
  // unscaled sums.
  const GameScreenLayout layout = LayOutGameScreen(Form(16800, 12000));
  ASSERT_TRUE(layout.laidOut);
  EXPECT_DOUBLE_EQ(layout.scaleX, 1);
  EXPECT_DOUBLE_EQ(layout.scaleY, 1);
  // Row 9 of the play grid: the rows are a label and 28 twips apart.
  EXPECT_DOUBLE_EQ(layout.Find("OffLabel11")->rect.top, 375 + 9 * 308);
  // Labels 0 and 6 share a top while label 11 sits in row 9, so a label's number cannot be used as
  // its row.
  EXPECT_DOUBLE_EQ(layout.Find("OffLabel6")->rect.top, layout.Find("OffLabel0")->rect.top);
  // The four buttons stack upwards from 10 twips above the clock frame's bottom.
  EXPECT_DOUBLE_EQ(BottomOf(layout.Find("ClockRunningFrame")->rect) - layout.Find("OffenseTimeoutCommand")->rect.top,
                   4 * 350 + 10 + 3 * 30);
  EXPECT_DOUBLE_EQ(layout.Find("PlayClockLabel")->fontPoints, 12);
}

TEST(GameScreenLayoutTest, HeightsAndFontsFollowTheirOwnFactor) {
  // Only the height shrinks: 11400 / 12000 = 0.95. The label keeps its width of 924, its height
  // becomes 366 * 0.95 = 347.7, and its font 12 * 0.95 = 11.4 points, so fonts go with the
  // vertical factor.
  const GameScreenLayout layout = LayOutGameScreen(Form(16800, 11400));
  EXPECT_DOUBLE_EQ(layout.scaleX, 1);
  EXPECT_DOUBLE_EQ(layout.scaleY, 0.95);
  EXPECT_DOUBLE_EQ(layout.Find("PlayClockLabel")->rect.width, 924);
  EXPECT_DOUBLE_EQ(layout.Find("PlayClockLabel")->rect.height, 366 * 0.95);
  EXPECT_DOUBLE_EQ(layout.Find("PlayClockLabel")->fontPoints, 12 * 0.95);
}

TEST(GameScreenLayoutTest, ThePlayListBoxWidthFollowsTheScreen) {
  struct Case {
    double formWidth;
    double screenWidth;
    double width;
  };
  // The width is not a design number times scaleX: at 1600 pixels a form 1.5 times as wide gives
  // 6300, not 4600 * 1.5 = 6900. On the 1280 screen both forms give 6000.
  for (const Case& c :
       {Case{16800, 1280, 6000}, Case{16800, 1600, 4600}, Case{25200, 1600, 6300}, Case{25200, 1280, 6000}}) {
    const GameScreenLayout layout = LayOutGameScreen(Form(c.formWidth, 12000, c.screenWidth));
    EXPECT_DOUBLE_EQ(layout.Find("PlayListBox")->rect.width, c.width) << c.formWidth << " " << c.screenWidth;
  }
}

TEST(GameScreenLayoutTest, ThePlayListOpensBesideItsLabelInsideThePanel) {
  const GameScreenLayout layout = LayOutGameScreen(Form(16800, 12000));
  // Places are relative to the panel, which is why the box's right and bottom edges are compared
  // with the frame's width and height and not with its position on the form.
  const TwipRect tab = layout.Find("OffenseTab")->rect;
  const TwipRect frame = layout.Find("OffenseFrame")->rect;
  // A label of the first column: the box starts 10 twips left of it.
  const TwipRect draw = PlayListBoxPlace(layout, 0);
  EXPECT_DOUBLE_EQ(draw.left, tab.left + 75 - 10);
  EXPECT_DOUBLE_EQ(draw.top, tab.top + 1.07 * 375 + 280);
  // The last column's box would reach past the panel: it is pulled back in,
  // and a low row's box rises to the panel's bottom.
  const TwipRect fly = PlayListBoxPlace(layout, 39);
  EXPECT_DOUBLE_EQ(RightOf(fly), frame.width - 20);
  EXPECT_DOUBLE_EQ(BottomOf(fly), frame.height);
}

TEST(GameScreenLayoutTest, ANarrowWindowGetsASmallerPlayListFontAndALowOneNoLayout) {
  EXPECT_DOUBLE_EQ(LayOutGameScreen(Form(12000, 12000)).playListFontPoints, 9);
  EXPECT_DOUBLE_EQ(LayOutGameScreen(Form(16800, 12000)).playListFontPoints, 10);
  // A form 999 twips high is refused as a whole. The control list is then empty, so a caller has
  // to test laidOut before using what Find returns.
  const GameScreenLayout low = LayOutGameScreen(Form(16800, 999));
  EXPECT_FALSE(low.laidOut);
  EXPECT_TRUE(low.controls.empty());
}

// What shows of a control: its place cut by each of its parents.
TwipRect Visible(const GameScreenLayout& layout, const LaidOutControl& c) {
  TwipRect r = layout.OnForm(c.name);
  // A top-level control's parent is not found, and that null ends the walk. The control is cut by
  // its nearest parent first and then by each one further out.
  for (const LaidOutControl* p = layout.Find(c.parent); p != nullptr; p = layout.Find(p->parent)) {
    const TwipRect outer = layout.OnForm(p->name);
    const double left = std::max(r.left, outer.left);
    const double top = std::max(r.top, outer.top);
    // The old r is still needed for its right and bottom edges, so left and top are worked out
    // beforehand. A control from 100 to 400 in a parent ending at 350 keeps 350 - 100 = 250. One
    // wholly outside its parent ends with a negative size.
    r = {left, top, std::min(RightOf(r), RightOf(outer)) - left, std::min(BottomOf(r), BottomOf(outer)) - top};
  }
  return r;
}

// The walk starts at the parent, so a calling panel does not count as being inside itself.
bool InCallingPanel(const GameScreenLayout& layout, const LaidOutControl& c) {
  for (const LaidOutControl* p = layout.Find(c.parent); p != nullptr; p = layout.Find(p->parent))
    if (std::ranges::find(kCallingPanels, p->name) != std::end(kCallingPanels)) return true;
  return false;
}

TEST(GameScreenLayoutTest, EveryPanelControlLiesInsideTheWindow) {
  constexpr double kTwipsPerPixel = 15;
  for (const auto& [w, h] : {std::pair{1024.0, 640.0}, std::pair{1920.0, 1080.0}}) {
    for (const bool vertical : {false, true}) {
      for (const int fieldSide : {0, 1}) {
        GameScreenLayoutInput in = Form(w * kTwipsPerPixel, h * kTwipsPerPixel, w, h);
        in.verticalField = vertical;
        in.fieldSide = fieldSide;
        // Each window size is laid out for both field directions and both field sides, eight
        // layouts in all. A 1024 by 640 window becomes 15360 by 9600 twips.
        const GameScreenLayout layout = LayOutGameScreen(in);
        ASSERT_TRUE(layout.laidOut);
        for (const LaidOutControl& c : layout.controls) {
          if (c.name == "Picture1" || c.parent == "Picture1") continue;
          const std::string where = c.name + " at " + std::to_string(w) + "x" + std::to_string(h) +
                                    (vertical ? " vertical" : " horizontal") + " side " + std::to_string(fieldSide);
          const TwipRect r = Visible(layout, c);
          EXPECT_GE(r.left, 0) << where;
          EXPECT_GE(r.top, 0) << where;
          EXPECT_LE(RightOf(r), in.formWidth) << where;
          EXPECT_LE(BottomOf(r), in.formHeight) << where;
          // The info bars reach past their panel's edges by design; the play
          // list box lays out its inside afresh whenever it opens.
          if (!InCallingPanel(layout, c) || c.name.ends_with("InfoBar") || c.parent == "PlayListBox") continue;
          // Cutting can only shrink a rectangle, so an unchanged width and height prove that no
          // parent cut it. The tolerance absorbs rounding from the repeated additions and
          // subtractions.
          const TwipRect whole = layout.OnForm(c.name);
          EXPECT_NEAR(r.width, whole.width, 1e-6) << where << " is cut by its panel";
          EXPECT_NEAR(r.height, whole.height, 1e-6) << where << " is cut by its panel";
        }
      }
    }
  }
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at 100
// and one starting at 100 are clear of each other.
bool Overlap(const TwipRect& a, const TwipRect& b) {
  return a.left < RightOf(b) && b.left < RightOf(a) && a.top < BottomOf(b) && b.top < BottomOf(a);
}

TEST(GameScreenLayoutTest, TheReplayButtonSitsInThePlayByPlayRowClearOfTheScoreboard) {
  constexpr double kTwipsPerPixel = 15;
  for (const auto& [w, h] : {std::pair{1024.0, 640.0}, std::pair{1920.0, 1080.0}}) {
    for (const int fieldSide : {0, 1}) {
      GameScreenLayoutInput in = Form(w * kTwipsPerPixel, h * kTwipsPerPixel, w, h);
      in.fieldSide = fieldSide;
      const GameScreenLayout layout = LayOutGameScreen(in);
      ASSERT_TRUE(layout.laidOut);
      const std::string where = std::to_string(w) + "x" + std::to_string(h) + " side " + std::to_string(fieldSide);
      const TwipRect replay = layout.OnForm("PreviousCommand1");
      const TwipRect panel = layout.OnForm("PbpPicture");
      // A positive width comes first, because a collapsed rectangle could meet the containment
      // checks below while showing nothing.
      ASSERT_GT(replay.width, 0) << where;
      // The scoreboard strip carries the statistics lines of both sides.
      EXPECT_FALSE(Overlap(replay, layout.OnForm("Picture1"))) << where;
      EXPECT_GE(replay.left, panel.left) << where;
      EXPECT_LE(RightOf(replay), RightOf(panel)) << where;
      EXPECT_GE(replay.top, panel.top) << where;
      EXPECT_LE(BottomOf(replay), BottomOf(panel)) << where;
      for (const char* other : {"ClockRunningLabel", "NextCommand", "PreviousCommand0"})
        EXPECT_FALSE(Overlap(replay, layout.OnForm(other))) << where << " " << other;
      // It shares the timeout button's place and the paging buttons' row.
      EXPECT_DOUBLE_EQ(replay.top, layout.OnForm("ClockRunningTimeoutCommand").top) << where;
      EXPECT_DOUBLE_EQ(replay.top, layout.OnForm("NextCommand").top) << where;
    }
  }
}

}  // namespace
}  // namespace fb
