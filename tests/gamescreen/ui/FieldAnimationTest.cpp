// The chalkboard on screen: a scripted pass painted frame by frame, its
// replay, and a demo-league game whose plays run on the field while the
// window stays responsive.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "engine/Game.h"
#include "gamescreen/ui/FieldAnimator.h"
#include "gamescreen/ui/FieldWidget.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "narration/ui/PlayPresenter.h"
#include "platform/Paths.h"
#include "support/DemoSeason.h"
#include "support/InGameDialogAnswers.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The low byte holds red and the high byte blue, the reverse of Qt's RGB order, so expected pixels
// go through WindowsColour before they are compared.
constexpr std::int32_t kOffenceBack = 0x0000C0;  // red
constexpr std::int32_t kDefenceBack = 0xC00000;  // blue

// The scene is 15360 by 5400 units, which on the 1024 by 360 images used below makes 15 units to a
// pixel in both directions. The pixel offsets in the tests rest on that ratio.
FieldScene PassScene() {
  FieldScene scene;
  scene.drawn = true;
  scene.width = 15360;
  scene.height = 5400;
  scene.visibleHeight = 5400;
  scene.image = {0, 0, 15360, 5400};
  // Indexes 0 to 10 are the offence and 11 to 21 the defence, each numbered 1 to 11. Index 13, for
  // example, is the defence's marker 13 % 11 + 1 = 3.
  for (std::size_t i = 0; i < scene.markers.size(); ++i) {
    SceneMarker& m = scene.markers[i];
    m.offense = i < 11;
    m.marker = static_cast<int>(i % 11) + 1;
    m.shown = true;
    // Each side stands in one column. Tops are 420 units apart and a marker is 260 high, so
    // neighbours leave a gap of 160, and the last one ends at 4960, inside the height of 5400.
    m.rect = {(i < 11 ? 6600.0 : 7500.0), 500.0 + 420.0 * static_cast<double>(i % 11), 260, 260};
    m.back = i < 11 ? kOffenceBack : kDefenceBack;
    m.text = 0xFFFFFF;
    m.border = 0;
  }
  scene.ball = {7000, 2600, 180, 120};
  return scene;
}

// A completed 20-yard pass to marker 3 from the visitor's 50.
AnimationInput ScriptedPass() {
  AnimationInput in;
  in.PlayKind = 2;
  in.call = "MEDIUM";
  in.route = "HITCH";
  in.PassResult = "C";
  in.PassDepth = 15;
  in.PlayYards = 20;
  in.PassYardage = 20;
  in.BallSpot = 50;
  in.carrierMarker = 3;
  in.carrierName = "Okafor";
  in.tacklerMarker = 9;
  in.tacklerName = "Brandt";
  // The empty first entry lets the marker number serve as the index: carrier marker 3 finds "WR"
  // at index 3.
  in.offenseClass = {"", "RB", "WR", "WR", "WR", "TE", "QB", "T", "G", "C", "G", "T"};
  in.scene = PassScene();
  in.popUpResults = true;
  in.videoSpeed = 0;
  in.seed = 7;
  return in;
}

// Paints one frame without any widget, giving the reference picture that the widget's own output
// is compared with. The green fill keeps unpainted pixels apart from both teams' colours.
QImage Painted(const FieldScene& scene, const AnimationFrame& frame) {
  QImage image(1024, 360, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QPainter painter(&image);
  PaintAnimationFrame(painter, scene, frame, QSizeF(image.size()));
  return image;
}

// A pixel well inside a rect of the scene, in the image's pixels.
QPoint Inside(const FieldScene& scene, const TwipRect& r, QSize size) {
  const FieldTransform t = TransformFor(scene, QSizeF(size));
  return t.ToPixels(r).center().toPoint();
}

// Builds the play once, probes single pixels of chosen frames, then runs the same frames through a
// FieldWidget and its animator, so that the widget's picture can be held against the directly
// painted one.
TEST(FieldAnimationTest, AScriptedPassPaintsItsMarkersBallAndCaptionAndItsReplayPaintsTheSame) {
  test::QtApp();
  const AnimationInput in = ScriptedPass();
  const PlayAnimation play = BuildPlayAnimation(in);
  ASSERT_TRUE(play.animated);
  int mid = -1;
  int caption = -1;
  // Finds the first frame with the ball in flight, told by its white border, and the first with
  // the completion caption. The caption must match exactly, with its leading and trailing space;
  // -1 means that no frame matched.
  for (std::size_t i = 0; i < play.frames.size(); ++i) {
    const AnimationFrame& f = play.frames[i];
    if (mid < 0 && f.ballBorder == 0xFFFFFF && !f.caption.shown) mid = static_cast<int>(i);
    if (caption < 0 && f.caption.shown && f.caption.text == " Complete - Okafor ") caption = static_cast<int>(i);
  }
  ASSERT_GE(mid, 0) << "the ball flies";
  ASSERT_GE(caption, 0) << "the completion is captioned";
  for (const int index : {0, mid, static_cast<int>(play.frames.size()) - 1}) {
    SCOPED_TRACE("frame " + std::to_string(index));
    const AnimationFrame& frame = play.frames[static_cast<std::size_t>(index)];
    const QImage image = Painted(in.scene, frame);
    // Painting takes the original scene plus the frame, but the hit test needs a scene whose
    // markers already stand where the frame puts them.
    const FieldScene scene = SceneOfFrame(in.scene, frame);
    for (std::size_t m = 0; m < 22; ++m) {
      const TwipRect& r = frame.markers[m];
      // Three pixels in from the corner is past the border and short of the number in the middle.
      // The hit test below probes the same spot in scene units: 3 pixels times 15 is 45. It
      // reports offence markers as positive and defence markers as negative numbers.
      const QPoint corner = TransformFor(scene, QSizeF(image.size())).ToPixels(r).topLeft().toPoint() + QPoint(3, 3);
      // Only where no later marker, the ball or a caption lies over it.
      if (MarkerAt(scene, r.left + 45, r.top + 45) != (m < 11 ? 1 : -1) * static_cast<int>(m % 11 + 1)) continue;
      // Two rectangles overlap when each starts before the other ends, on both axes. A marker that
      // touches the ball is skipped, as the ball's colours could cover the probed pixel.
      const TwipRect ball = frame.ball;
      if (r.left < ball.left + ball.width && ball.left < r.left + r.width && r.top < ball.top + ball.height &&
          ball.top < r.top + r.height)
        continue;
      // A caption may lie over any marker, so a captioned frame has its ball checked but not its
      // marker colours.
      if (frame.caption.shown) continue;
      EXPECT_EQ(image.pixelColor(corner).rgb(), WindowsColour(m < 11 ? kOffenceBack : kDefenceBack).rgb()) << m;
    }
    // The ball's border: white in flight, black at rest.
    const FieldTransform t = TransformFor(scene, QSizeF(image.size()));
    const QRectF ball = t.ToPixels(frame.ball);
    const QRgb border = WindowsColour(index == mid ? 0xFFFFFF : 0).rgb();
    bool found = false;
    // Rounding to whole pixels can move the top edge by one, so the rows just above and below it
    // are accepted too.
    for (int dy = -1; dy <= 1; ++dy)
      found = found ||
              image.pixelColor(static_cast<int>(ball.center().x()), static_cast<int>(ball.top()) + dy).rgb() == border;
    EXPECT_TRUE(found) << "the ball's border";
  }
  // The caption in the offence's colours.
  const AnimationFrame& captioned = play.frames[static_cast<std::size_t>(caption)];
  const QImage withCaption = Painted(in.scene, captioned);
  const FieldScene captionScene = SceneOfFrame(in.scene, captioned);
  const TwipRect box = captioned.caption.rect;
  // The 60-unit square at the box's corner is 4 pixels wide, so its centre lies 2 pixels in, on
  // the background and ahead of the text, which starts with a space.
  const QPoint inBox = Inside(captionScene, {box.left, box.top, 60, 60}, withCaption.size());
  EXPECT_EQ(withCaption.pixelColor(inBox).rgb(), WindowsColour(kOffenceBack).rgb());

  // Played and replayed on a field widget: the replay ends on the last
  // frame's pixels.
  FieldWidget field(nullptr);
  // The size must equal that of the image in Painted, or the whole-picture comparison below cannot
  // hold.
  field.resize(1024, 360);
  field.SetScene(in.scene);
  FieldAnimator animator(field, nullptr);
  bool finished = false;
  QObject::connect(&animator, &FieldAnimator::Finished, [&] { finished = true; });
  EXPECT_FALSE(animator.Replay()) << "nothing to replay before a play";
  animator.Play(play, in.scene, {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  const QImage afterPlay = field.grab().toImage();
  // The widget paints its frames through the same frame paint as above.
  EXPECT_TRUE(field.ShowsFrame());
  // A grabbed pixmap may come back in another pixel format, and QImage does not treat images of
  // different formats as equal, hence the conversion.
  EXPECT_EQ(afterPlay.convertToFormat(QImage::Format_RGB32), Painted(in.scene, play.frames.back()));
  // Cleared before the replay starts; otherwise the wait below would end at once on the first
  // run's signal.
  finished = false;
  ASSERT_TRUE(animator.Replay());
  EXPECT_TRUE(animator.Running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
  EXPECT_EQ(field.grab().toImage(), afterPlay);
  // Equal pixels alone would not show that the widget's scene, which mouse hits are tested
  // against, also ended at the last positions.
  for (std::size_t m = 0; m < 22; ++m) {
    EXPECT_EQ(field.Scene().markers[m].rect.left, play.frames.back().markers[m].left);
    EXPECT_EQ(field.Scene().markers[m].rect.top, play.frames.back().markers[m].top);
  }
}

TEST(FieldAnimationTest, CaptionBoxesAreMeasuredFromTheirFontAndHoldTheirTextAtAnyScale) {
  test::QtApp();
  // Names of one length take the widths their letters need.
  const TwipRect wide = MeasureCaption(8, " Complete - WWWWWW ");
  const TwipRect narrow = MeasureCaption(8, " Complete - iiiiii ");
  EXPECT_GT(wide.width, narrow.width);
  EXPECT_GT(MeasureCaption(12, " Complete - Okafor ").height, MeasureCaption(8, " Complete - Okafor ").height);

  AnimationInput in = ScriptedPass();
  // The lambda refers to the input that holds it, so that input has to outlive each call, and a
  // copy of it would still measure with the original's font size.
  in.measureCaption = [&](const std::string& text) { return MeasureCaption(in.scene.markerFontPoints, text); };
  const PlayAnimation play = BuildPlayAnimation(in);
  // The loop runs on without a break, so this ends on the last captioned frame. It points into the
  // play's frames, which stay unchanged for the rest of the test.
  const AnimationFrame* captioned = nullptr;
  for (const AnimationFrame& f : play.frames)
    if (f.caption.shown) captioned = &f;
  ASSERT_NE(captioned, nullptr);
  const TwipRect measured = MeasureCaption(in.scene.markerFontPoints, captioned->caption.text);
  EXPECT_DOUBLE_EQ(captioned->caption.rect.width, measured.width);
  EXPECT_DOUBLE_EQ(captioned->caption.rect.height, measured.height);
  // Painted small and large, the text stays inside its box.
  for (const QSize size : {QSize(640, 225), QSize(1024, 360), QSize(1920, 675)}) {
    // The three sizes keep the scene's proportions, at 24, 15 and 8 units to a pixel, so both
    // scales agree and only the rounding of the font differs. The half pixel allowed below covers
    // that rounding.
    const FieldTransform t = TransformFor(in.scene, QSizeF(size));
    const QRectF box = t.ToPixels(captioned->caption.rect);
    const QFontMetricsF metrics(CaptionFont(in.scene.markerFontPoints, std::min(t.sx, t.sy)));
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(captioned->caption.text)), box.width() + 0.5)
        << size.width();
    EXPECT_LE(metrics.height(), box.height() + 0.5) << size.width();
  }
}

// Reports success without opening anything, so no browser starts during the test.
class NoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return true; }
};

// Returns at once instead of running the dialog, so a modal loop cannot hold up the test.
class NoRunner final : public DialogRunner {
 public:
  void Run(QDialog&) override {}
};

// Answers at most one visible message box, preferring Yes to OK, and tells whether it did. It
// stops after the click because that may close or delete boxes still in the list; callers poll it
// again for further ones.
bool AnswerAnimationBox(QWidget& over) {
  for (QMessageBox* box : over.findChildren<QMessageBox*>()) {
    if (!box->isVisible()) continue;
    QAbstractButton* button = box->button(QMessageBox::Yes);
    if (button == nullptr) button = box->button(QMessageBox::Ok);
    if (button == nullptr) continue;
    button->click();
    return true;
  }
  return false;
}

// Plays a real game from start-up to closing. The test thread is also the window's thread, so the
// game, the animation and the timer advance only while the waits below process events.
TEST(FieldAnimationTest, ADemoGameRunsItsPlaysOnTheFieldWhileTheWindowStaysResponsive) {
  test::QtApp();
  test::DemoSeason season;
  // Set before the data root is located, so that the folders resolve to the demo league.
  setenv("FB_DATA_ROOT", season.league.Root().c_str(), 1);
  ProgramState state;
  League league;
  ScriptedPrompt prompt{PromptAnswer::No};
  NoOpener opener;
  NoRunner runner;
  test::RecordingReportPresenter presenter;
  state.folders = DataFoldersAt(LocateDataRoot());
  StartUpInitialize(state, league, prompt);
  StartUpLoad(state, league, {}, prompt);
  ASSERT_TRUE(ChooseSeason(state, league, season.Folder().filename().string(), prompt));
  // The window works on the state, league and helpers declared above, so they have to outlive it.
  auto window = std::make_unique<MainWindow>(state, league, prompt, opener, runner, &presenter);
  window->resize(1200, 800);
  window->show();
  window->Activate();
  ProgramSetupRecord& setup = state.setup.record;
  setup.ChalkboardOn = 1;
  setup.FieldOrientation = 0;
  setup.AnimationDelay = 50;
  setup.PopUpResults = 1;
  setup.PopUpResultsPause = 0;
  // No play clock: a box waits for the test however long a replay takes.
  setup.UsePlayClock = 0;

  window->ActionFor("EXHIBITION")->trigger();
  TeamChoiceWindow* choice = window->Launches().TeamChoice();
  ASSERT_NE(choice, nullptr);
  choice->TeamList(1)->setCurrentRow(0);
  choice->TeamList(2)->setCurrentRow(1);
  QTest::mouseClick(choice->PlayButton(), Qt::LeftButton);
  auto* dialog = window->findChild<GameSetupDialog*>();
  ASSERT_NE(dialog, nullptr);
  for (const char* name : {"VISITORCOMPUTER", "HOMEHUMAN", "RegularOption"})
    dialog->findChild<QRadioButton*>(name)->click();
  QTest::mouseClick(dialog->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  GameScreenWindow* screen = window->findChild<GameScreenWindow*>("GAMEFORM");
  ASSERT_NE(screen, nullptr);
  screen->resize(1280, 800);
  // Counts replays as well as plays, since the animator signals the end of both.
  int animations = 0;
  QObject::connect(screen->Animator(), &FieldAnimator::Finished, [&] { ++animations; });

  // A 10 ms timer beside the game: it must keep firing while plays run.
  int ticks = 0;
  int ticksWhileAnimating = 0;
  int framesSeen = 0;
  bool screenshotTaken = false;
  bool clicksIgnored = true;
  // Its timeouts arrive only while the window thread processes events; a thread blocked on a frame
  // would stop the ticks.
  QTimer beside;
  QObject::connect(&beside, &QTimer::timeout, [&] {
    ++ticks;
    FieldAnimator* animator = screen->Animator();
    // A replay runs while a panel waits, and its clicks count; only the
    // showing of a play is checked here.
    if (animator == nullptr || !animator->Running() || !screen->PlayShowing()) return;
    ++ticksWhileAnimating;
    // The highest frame index reached, not the number of different frames seen.
    framesSeen = std::max(framesSeen, animator->CurrentFrame());
    // A click on the panels while the play runs does nothing.
    screen->findChild<QPushButton*>("OffenseComputerCommand")->click();
    screen->findChild<QPushButton*>("DefenseComputerCommand")->click();
    // One panel found waiting during a play clears the flag for good, so a single lapse among many
    // ticks still fails the test.
    if (screen->Pending() != GameScreenWindow::Panel::None) clicksIgnored = false;
    if (const char* folder = std::getenv("FB_SCREENSHOT_DIR"); folder != nullptr && !screenshotTaken) {
      const int index = animator->CurrentFrame();
      const AnimationFrame& f = animator->Stored()[static_cast<std::size_t>(index)];
      if (index > 0 && f.ballBorder == 0xFFFFFF && animator->PlayKind() == 2) {
        screen->grab().save(QString::fromStdString((fs::path(folder) / "game-field-mid-play.png").string()));
        screenshotTaken = true;
      }
    }
  });
  beside.start(10);

  const bool wantScreenshot = std::getenv("FB_SCREENSHOT_DIR") != nullptr;
  // Ends after four animations, or later if a screenshot is wanted and no pass has been caught in
  // flight yet. The limit of 400 keeps a game without such a pass from running on endlessly.
  for (int decisions = 0; decisions < 400 && (animations < 4 || (wantScreenshot && !screenshotTaken)); ++decisions) {
    const bool pending = QTest::qWaitFor(
        [&] {
          // The condition also acts: with no panel waiting, it answers an open box, and that ends
          // the wait too. The switch then finds no panel, and the round is simply spent.
          return screen->Pending() != GameScreenWindow::Panel::None || AnswerAnimationBox(*screen) ||
                 test::AnswerInGameDialog(*screen);
        },
        60000);
    ASSERT_TRUE(pending);
    switch (screen->Pending()) {
      case GameScreenWindow::Panel::Offense:
        screen->findChild<QPushButton*>("OffenseComputerCommand")->click();
        break;
      case GameScreenWindow::Panel::Defense:
        screen->findChild<QPushButton*>("DefenseComputerCommand")->click();
        break;
      case GameScreenWindow::Panel::Kick:
        screen->findChild<QPushButton*>("SpecialCommand1")->click();
        break;
      case GameScreenWindow::Panel::None:
        break;
    }
  }
  EXPECT_GT(ticksWhileAnimating, 10) << "the window thread never waited on a frame";
  EXPECT_GT(framesSeen, 10);
  EXPECT_TRUE(clicksIgnored);
  EXPECT_GE(animations, 4);
  if (wantScreenshot) {
    EXPECT_TRUE(screenshotTaken);
  }
  EXPECT_EQ(window->Games().WindowThreadWaits(), 0);

  // The replay between plays ends with the markers at the last frame.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // An answered box gives false here, unlike in the loop above, so the wait goes on until a
        // panel is open and the play is no longer showing.
        if (AnswerAnimationBox(*screen) || test::AnswerInGameDialog(*screen)) return false;
        return screen->Pending() != GameScreenWindow::Panel::None && !screen->PlayShowing();
      },
      60000));
  FieldAnimator* animator = screen->Animator();
  ASSERT_FALSE(animator->Stored().empty());
  const AnimationFrame last = animator->Stored().back();
  // The replay button stands in the play-by-play panel's bottom row, below
  // the presenter's lines and clear of the scoreboard's statistics lines;
  // the analysis column has the information tab's first page.
  auto* replay = screen->findChild<QPushButton*>("PreviousCommand1");
  ASSERT_NE(replay, nullptr);
  EXPECT_TRUE(replay->isVisible());
  // Maps each widget into the screen's coordinates, since widgets with different parents cannot be
  // compared by their own geometry.
  const auto onScreen = [&](const QWidget* w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
  const QWidget* panel = screen->findChild<QWidget*>("PbpPicture");
  const QWidget* board = screen->findChild<QWidget*>("ScoreboardView");
  const QWidget* shown = screen->findChild<QWidget*>("PlayPresenter");
  ASSERT_TRUE(panel != nullptr && board != nullptr && shown != nullptr);
  EXPECT_TRUE(onScreen(panel).contains(onScreen(replay)));
  EXPECT_FALSE(onScreen(board).intersects(onScreen(replay)));
  EXPECT_FALSE(onScreen(shown).intersects(onScreen(replay)));
  EXPECT_TRUE(onScreen(panel).contains(onScreen(shown)));
  // The lines take the whole width of the presenter's box.
  const auto* lines = qobject_cast<const PlayPresenter*>(shown);
  ASSERT_NE(lines, nullptr);
  // Searched from the presenter, this finds the frame inside it, not the panel of the same name
  // that surrounds it.
  const auto* box = lines->findChild<const QFrame*>("PbpPicture");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(lines->LineLabel(0)->width(), box->width() - 4);
  EXPECT_GT(box->width(), panel->width() / 2);
  const auto* info = screen->findChild<QTabWidget*>("InfoTab");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->widget(0)->findChild<QWidget*>("AnalysisPicture"), nullptr);
  replay->click();
  EXPECT_TRUE(animator->Running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !animator->Running(); }, 60000));
  for (std::size_t m = 0; m < 22; ++m)
    EXPECT_EQ(screen->FieldView()->Scene().markers[m].rect.left, last.markers[m].left);
  EXPECT_GT(ticks, 0);

  screen->close();
  // The game needs time to stop after the close and may still raise a box that holds it up, so
  // each poll answers one. The window is destroyed only after this wait.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        AnswerAnimationBox(*screen);
        return !window->Games().Running();
      },
      30000));
  window.reset();
  // The variable belongs to the whole process, so it is removed to keep later tests from looking
  // in this demo league's folder.
  unsetenv("FB_DATA_ROOT");
}

}  // namespace
}  // namespace fb
