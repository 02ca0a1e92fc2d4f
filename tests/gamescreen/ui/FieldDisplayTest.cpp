#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "engine/Game.h"
#include "gamescreen/ui/FieldInfoViews.h"
#include "gamescreen/ui/FieldWidget.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "gamescreen/ui/InfoPanelViews.h"
#include "gamescreen/ui/InfoTabExtras.h"
#include "gamescreen/ui/SecondMonitorWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "platform/Paths.h"
#include "reports/playercard/ui/PlayerForm.h"
#include "support/DemoMainWindow.h"
#include "support/DemoSeason.h"
#include "support/InGameDialogAnswers.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The demo league with an exhibition whose home side a person coaches,
// waiting at the home side's first offensive call of a scrimmage down.
class HumanOffenseBox : public test::DemoMainWindow {
 public:
  HumanOffenseBox() : DemoMainWindow({.size = QSize(1200, 800)}) {}

  GameScreenWindow* Launch() { return LaunchExhibition(); }

  // Answers kicks and defences until the offence waits on a scrimmage box.
  const Game* AtOffenseBox(GameScreenWindow& screen) {
    for (int decisions = 0; decisions < 200; ++decisions) {
      const bool pending = QTest::qWaitFor(
          [&] {
            return screen.Pending() != GameScreenWindow::Panel::None || test::AnswerMessageBox(screen) ||
                   test::AnswerInGameDialog(screen);
          },
          60000);
      if (!pending) return nullptr;
      const Game* game = screen.PendingGame();
      switch (screen.Pending()) {
        case GameScreenWindow::Panel::Offense:
          if (game->situation.PlayBoxState == PlayBoxCode::Offense && game->situation.Down < 4) return game;
          screen.findChild<QPushButton*>("OffenseComputerCommand")->click();
          break;
        case GameScreenWindow::Panel::Defense:
          screen.findChild<QPushButton*>("DefenseComputerCommand")->click();
          break;
        case GameScreenWindow::Panel::Kick:
          screen.findChild<QPushButton*>("SpecialCommand1")->click();
          break;
        case GameScreenWindow::Panel::None:
          break;
      }
    }
    return nullptr;
  }
};

// The pointer resting on a point of a widget, as its mouse tracking sees it.
void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

void SelectTab(QTabWidget& tabs, const QString& caption) {
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.tabText(i) == caption) tabs.setCurrentIndex(i);
}

TEST(FieldDisplayTest, BothViewsShowTheTwentyTwoMarkersTheScoreboardAndTheLineTabAtAHumanOffenseBox) {
  HumanOffenseBox w;
  GameScreenWindow* screen = w.Launch();
  ASSERT_NE(screen, nullptr);
  screen->resize(1280, 800);
  const Game* game = w.AtOffenseBox(*screen);
  ASSERT_NE(game, nullptr) << "the offence waits on a scrimmage down";
  auto* tabs = screen->findChild<QTabWidget*>("InfoTab");
  ASSERT_NE(tabs, nullptr);

  // Field pictures for every park the horizontal view may choose, and the
  // home team's logo; a name without a file shows the drawn field.
  QImage stock(240, 80, QImage::Format_RGB32);
  stock.fill(QColor(30, 110, 40));
  for (const char* name : {"hGrass.jpg", "hGrass-rain.jpg", "hGrass-snow.jpg", "hTurf.jpg", "hTurf2.jpg", "hDome.jpg",
                           "hDome2.jpg", "hTurf-snow.jpg", "hTurf2-snow.jpg"})
    ASSERT_TRUE(stock.save(QString::fromStdString((w.state.folders.stadiums / name).string()), "BMP"));
  std::string logoName = game->Side(2).misc.logoFileName;
  logoName = logoName.substr(0, logoName.find_last_not_of(' ') + 1);
  const bool logoKnown = logoName.size() >= 6 && logoName.find('/') == std::string::npos;
  if (logoKnown) {
    ASSERT_TRUE(stock.save(QString::fromStdString((w.state.folders.logos / logoName).string()), "BMP"));
  }
  const std::size_t logoFiles = std::distance(fs::directory_iterator(w.state.folders.logos), fs::directory_iterator{});

  ProgramSetupRecord& setup = w.state.setup.record;
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    setup.FieldOrientation = vertical ? 1 : 0;
    // The markers are probed bare; the pictures and insets over the field
    // come on for the picture of the screen below.
    setup.SkillPlayerPhotos = 0;
    setup.OffenseInsetLineups = 0;
    setup.DefenseInsetLineups = 0;
    // A resize lays the window out for the orientation; the tab's change
    // redraws everything.
    screen->resize(1281, 800);
    screen->resize(1280, 800);
    SelectTab(*tabs, "%");
    SelectTab(*tabs, "Line");
    QApplication::processEvents();

    FieldWidget* field = screen->FieldView();
    if (!vertical) {
      EXPECT_TRUE(field->HasPicture()) << "the park's stock picture";
    }
    const FieldScene& scene = field->Scene();
    ASSERT_TRUE(scene.drawn);
    EXPECT_EQ(scene.vertical, vertical);
    const QImage picture = field->grab().toImage();
    int probed = 0;
    for (const SceneMarker& m : scene.markers) {
      ASSERT_TRUE(m.shown) << m.offense << " " << m.marker;
      EXPECT_EQ(m.side, m.offense ? game->situation.OffenseSide : game->situation.DefenseSide);
      const QRect r = field->MarkerRect(m.offense ? m.marker : -m.marker);
      const QPoint probe = r.topLeft() + QPoint(3, 3);
      if (!field->rect().contains(probe)) continue;
      // Only where this marker is the one on top.
      if (field->MarkerAtPixel(probe) != (m.offense ? m.marker : -m.marker)) continue;
      EXPECT_EQ(picture.pixelColor(probe).rgb(), WindowsColour(m.back).rgb()) << m.offense << " " << m.marker;
      ++probed;
    }
    EXPECT_GE(probed, 11) << "most markers are in view and free";

    // The scoreboard tells the game's teams, score, clock, quarter and down.
    const ScoreboardModel& board = screen->ScoreboardView()->Model();
    const GameSituation& s = game->situation;
    EXPECT_EQ(board.scores[1], std::to_string(s.Score[1]));
    EXPECT_EQ(board.scores[2], std::to_string(s.Score[2]));
    EXPECT_EQ(board.clock, ScoreboardClockText(s.ClockSeconds));
    EXPECT_EQ(board.quarter, std::to_string(s.Quarter));
    EXPECT_EQ(board.downDistance, DownDistanceText(s.Down, s.YardsToGo, s.BallSpot, "OFFENSE"));
    EXPECT_FALSE(board.names[1].empty());
    EXPECT_FALSE(board.names[2].empty());

    // The "Line" page rates the offence's eleven.
    QTableWidget* grid = screen->LineupView()->Grid(s.OffenseSide);
    ASSERT_NE(grid->item(1, 1), nullptr);
    EXPECT_FALSE(grid->item(1, 1)->text().isEmpty());
    EXPECT_TRUE(screen->LineupView()->GradeLabel(s.OffenseSide, 0)->text().startsWith("Run: "));

    // Resting on the quarterback's marker opens his card.
    const QPoint quarterback = field->MarkerRect(6).center();
    if (field->MarkerAtPixel(quarterback) == 6) {
      MoveMouse(field, quarterback);
      QApplication::processEvents();
      EXPECT_TRUE(screen->PlayerCard()->isVisible());
      EXPECT_FALSE(screen->PlayerCard()->Photo()->pixmap().isNull()) << "his photo or his stock figure";
      EXPECT_NE(screen->PlayerCard()->Card().name.find(game->Offense().lastNames[screen->PlayerCard()->Card().player]),
                std::string::npos);
      MoveMouse(field, QPoint(1, 1));
      EXPECT_FALSE(screen->PlayerCard()->isVisible());
    }

    // The offence's skill pictures (stock figures without photos) and the
    // lineup insets with uniform numbers stand over the field.
    setup.SkillPlayerPhotos = 1;
    setup.GenericPhoto = 1;
    setup.OffenseInsetLineups = 2;
    setup.DefenseInsetLineups = 2;
    SelectTab(*tabs, "%");
    SelectTab(*tabs, "Line");
    QApplication::processEvents();
    auto* quarterbackPicture = field->findChild<QLabel*>("SkillImage6");
    ASSERT_NE(quarterbackPicture, nullptr);
    if (!vertical || game->situation.BallSpot <= 94) {
      EXPECT_TRUE(quarterbackPicture->isVisible());
      const int passer = game->Offense().offenseLineups[game->offense.OffenseFormation][6];
      std::string last = game->Offense().lastNames[passer];
      last = last.substr(0, last.find_last_not_of(' ') + 1);
      EXPECT_TRUE(quarterbackPicture->toolTip().contains(QString::fromStdString(last)));
    }
    auto* offenseInset = screen->findChild<QTableWidget*>("InsetLineupGrid2");
    ASSERT_NE(offenseInset, nullptr);
    EXPECT_TRUE(offenseInset->isVisible());
    EXPECT_EQ(offenseInset->rowCount(), 12);
    // The home offence's inset: at the right beside the horizontal field,
    // over the vertical one at its right edge; at the field's top, or at
    // its foot while the ball stands high on the screen.
    const QRect fieldPlace = screen->findChild<QWidget*>("FieldPicture")->geometry();
    const QRect insetPlace = offenseInset->geometry();
    ASSERT_EQ(game->situation.OffenseSide, 2);
    EXPECT_EQ(insetPlace.width(), std::lround(1788 * 0.9 * screen->Layout().scaleX / 15));
    if (!vertical) {
      EXPECT_NEAR(insetPlace.x() + insetPlace.width(), screen->width() - 2, 1);
      EXPECT_GE(insetPlace.x(), fieldPlace.x() + fieldPlace.width() - 1);
      EXPECT_EQ(insetPlace.y(), fieldPlace.y());
    } else {
      EXPECT_NEAR(insetPlace.x() + insetPlace.width(), fieldPlace.width(), 1);
      EXPECT_TRUE(insetPlace.y() == fieldPlace.y() ||
                  std::abs(insetPlace.y() + insetPlace.height() - fieldPlace.y() - fieldPlace.height()) <= 1);
    }

    if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
      QApplication::processEvents();
      const char* name = vertical ? "game-field-vertical.png" : "game-field-horizontal.png";
      screen->grab().save(QString::fromStdString((fs::path(folder) / name).string()));
    }
  }

  setup.SkillPlayerPhotos = 0;
  setup.OffenseInsetLineups = 0;
  setup.DefenseInsetLineups = 0;

  // The ticker's lines head the "%" page, off the scoreboard strip; an
  // exhibition shows none.
  QWidget* percentPage = nullptr;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == "%") percentPage = tabs->widget(i);
  ASSERT_NE(percentPage, nullptr);
  for (int k = 1; k <= 3; ++k) {
    auto* label = screen->findChild<QLabel*>(QStringLiteral("TickerLabel%1").arg(k));
    ASSERT_NE(label, nullptr) << k;
    EXPECT_TRUE(percentPage->isAncestorOf(label)) << k;
    EXPECT_FALSE(screen->findChild<QWidget*>("Picture1")->isAncestorOf(label)) << k;
    EXPECT_TRUE(label->isHidden()) << k;
  }

  if (logoKnown) {
    EXPECT_FALSE(screen->findChild<QLabel*>("TeamImage2")->pixmap().isNull()) << "the home logo shows";
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(w.state.folders.logos), fs::directory_iterator{}), logoFiles)
      << "looking at pictures creates no file";

  // The "Box" page shows both teams' statistics under their abbreviations.
  SelectTab(*tabs, "Box");
  QApplication::processEvents();
  const QString boxText = screen->findChild<QPlainTextEdit*>("InfoBoxScore")->toPlainText();
  for (int side : {1, 2}) {
    std::string abbreviation = game->Side(side).team.abbreviation;
    abbreviation = abbreviation.substr(0, abbreviation.find_last_not_of(' ') + 1);
    EXPECT_TRUE(boxText.startsWith(' ') && boxText.section('\n', 0, 0).contains(QString::fromStdString(abbreviation)))
        << abbreviation;
  }
  for (const char* row : {"First Downs", "Missed Tackles", "Red Att/Td/Fg", "Net Offense"})
    EXPECT_TRUE(boxText.contains(row)) << row;

  // The tab chosen is kept in the set-up at once and chosen again by every
  // refresh; only "Sct" shows the scouting grid with the down and band.
  SelectTab(*tabs, "Sct");
  QApplication::processEvents();
  EXPECT_EQ(w.state.setup.record.GameInfoTab, 8);
  InfoTabPages* pages = screen->InfoPages();
  ASSERT_NE(pages, nullptr);
  EXPECT_TRUE(pages->ScoutGrid()->isVisible());
  const GameSituation& now = game->situation;
  EXPECT_EQ(pages->ScoutHeading()->text().toStdString(),
            "Down: " + std::to_string(now.Down) + "        To Go: " + TendencyBandLabel(TendencyBand(now.YardsToGo)));
  EXPECT_EQ(pages->ScoutGrid()->item(14, 0)->text(), " Plays");
  SelectTab(*tabs, "Out");
  QApplication::processEvents();
  EXPECT_FALSE(pages->ScoutGrid()->isVisible());
  EXPECT_EQ(w.state.setup.record.GameInfoTab, 5);
  for (int side : {1, 2}) {
    std::string city = game->Side(side).team.city;
    city = city.substr(0, city.find_last_not_of(' ') + 1);
    EXPECT_EQ(pages->Grid("Out", side)->item(0, 0)->text().toStdString(), "    " + city);
    EXPECT_EQ(pages->Grid("Use", side)->rowCount(), 7);
    EXPECT_EQ(pages->Grid("Use", side)->item(0, 1)->text(), "Run");
    EXPECT_EQ(pages->Grid("YTD", side)->item(1, 0)->text(), "Pts");
    EXPECT_TRUE(pages->StatsText(side)->toPlainText().startsWith("                  Rush   Rec"));
  }

  // The info box's "Box" choice is saved at once and shows both teams.
  InfoBoxView* infoBox = screen->InfoBox();
  ASSERT_NE(infoBox, nullptr);
  QTest::mouseClick(infoBox->findChild<QPushButton*>("BoxCommand"), Qt::LeftButton);
  EXPECT_EQ(w.state.setup.record.InfoBoxChoice, 2);
  for (int side : {1, 2}) {
    std::string abbreviation = game->Side(side).team.abbreviation;
    abbreviation = abbreviation.substr(0, abbreviation.find_last_not_of(' ') + 1);
    EXPECT_TRUE(infoBox->Text()->toPlainText().contains(QString::fromStdString(abbreviation))) << abbreviation;
  }
  QTest::mouseClick(infoBox->findChild<QPushButton*>("LastPlayCommand"), Qt::LeftButton);
  EXPECT_EQ(w.state.setup.record.InfoBoxChoice, 0);
  EXPECT_FALSE(infoBox->Text()->toPlainText().contains("First Downs"));

  // "Dual Monitor Display" on one screen: the window stands beside the game
  // screen, captioned with both teams; closing it turns the option off.
  w.state.setup.record.DualMonitor = 1;
  SelectTab(*tabs, "%");
  QApplication::processEvents();
  SecondMonitorWindow* second = screen->SecondMonitor();
  ASSERT_TRUE(second->isVisible());
  const std::string visitor = game->Side(1).team.nickname;
  const std::string home = game->Side(2).team.nickname;
  EXPECT_EQ(second->windowTitle().toStdString(), visitor.substr(0, visitor.find_last_not_of(' ') + 1) + " @ " +
                                                     home.substr(0, home.find_last_not_of(' ') + 1));
  EXPECT_FALSE(second->View().boxLines.empty()) << "the box score is built in memory";
  EXPECT_FALSE(second->Grid(1, 0)->item(1, 1)->text().isEmpty());
  EXPECT_FALSE(fs::exists(w.season.Folder() / "TEMPTLV.TXT"));
  // A click on a player of its lineups opens his card; the heading row none.
  Q_EMIT second->Grid(1, 0)->cellClicked(0, 1);
  EXPECT_EQ(screen->findChild<PLAYERFORM*>(), nullptr);
  Q_EMIT second->Grid(1, 0)->cellClicked(1, 1);
  PLAYERFORM* card = screen->findChild<PLAYERFORM*>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ShownSlot(), second->View().grids[1][0].players[1]);
  second->close();
  EXPECT_EQ(w.state.setup.record.DualMonitor, 0);

  // "Out": a double click on a listed player opens his card; the heading
  // row opens nothing.
  {
    Game& changeable = const_cast<Game&>(*game);
    const int inactive = 1;
    const int kept = changeable.Side(2).players[inactive].player.status;
    changeable.Side(2).players[inactive].player.status = kInactiveListMark;
    SelectTab(*tabs, "Out");
    QApplication::processEvents();
    QTableWidget* out = pages->Grid("Out", 2);
    int row = 0;
    for (int r = 1; r < out->rowCount(); ++r)
      if (out->item(r, 0)->data(Qt::UserRole).toInt() == inactive) row = r;
    ASSERT_GT(row, 0);
    Q_EMIT out->cellDoubleClicked(row, 0);
    EXPECT_EQ(card->ShownSlot(), inactive);
    changeable.Side(2).players[inactive].player.status = static_cast<std::uint8_t>(kept);
  }

  // "Man" names the last play's match-ups, or that the drive begins.
  SelectTab(*tabs, "Man");
  QApplication::processEvents();
  if (game->situation.DrivePlays == 0) {
    EXPECT_EQ(screen->InfoExtras()->MatchUpLine(5)->text().toStdString(), kFirstPlayOfDrive);
  }
  SelectTab(*tabs, "%");
  QApplication::processEvents();
  EXPECT_EQ(screen->InfoExtras()->AnalysisGrid()->rowCount(), 11);

  // Resting on the game clock opens the box score under the scoreboard;
  // moving onto the field closes it.
  ScoreboardWidget* board = screen->findChild<ScoreboardWidget*>("ScoreboardView");
  const ScoreboardBox clock = board->Geometry().labels[3];
  MoveMouse(board, QPoint(static_cast<int>((clock.left + clock.width / 2) / 15),
                          static_cast<int>((clock.top + clock.height / 2) / 15)));
  auto* mouseOverBox = screen->findChild<QPlainTextEdit*>("MouseOverBoxPicture");
  ASSERT_NE(mouseOverBox, nullptr);
  EXPECT_TRUE(mouseOverBox->isVisible());
  EXPECT_TRUE(mouseOverBox->toPlainText().contains("First Downs"));
  MoveMouse(screen->FieldView(), QPoint(2, 2));
  EXPECT_FALSE(mouseOverBox->isVisible());

  // A click on the coach's own marker opens the Quick Sub window over the screen.
  const QRect centre = screen->FieldView()->MarkerRect(9);
  QTest::mouseClick(screen->FieldView(), Qt::LeftButton, {}, centre.center());
  QDialog* sub = screen->findChild<QDialog*>("QuickSubForm");
  if (sub == nullptr) {
    for (QDialog* dialog : screen->findChildren<QDialog*>())
      if (dialog->isVisible() && dialog != screen) sub = dialog;
  }
  ASSERT_NE(sub, nullptr) << "the click reached the Quick Sub";
  sub->reject();
}

}  // namespace
}  // namespace fb
