// "Game Preview": filled from the game about to kick off, the music started
// as it opens, a starter's click opening his card (and the preview filled
// again after it), "Play" closing it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "engine/Game.h"
#include "seasonscreen/ui/PreviewWindow.h"
#include "store/ProgramState.h"
#include "support/FixtureGame.h"
#include "support/QtApp.h"

namespace fb {
namespace {

class RecordedMusic final : public PregameMusicPlayer {
 public:
  // Keeps the path instead of playing it, so the sound file need not exist.
  void Play(const std::filesystem::path& file) override { played.push_back(file); }
  std::vector<std::filesystem::path> played;
};

TEST(PreviewWindowTest, ShowsTheMatchUpOpensCardsAndPlayCloses) {
  test::QtApp();
  auto game = test::MakeFixtureGame();
  // Each short name carries its slot number, so the text of a grid cell tells which slot the
  // preview put there.
  for (int s = 1; s <= 2; ++s) {
    PlaySide& side = game->Side(s);
    side.plan.BaseOffenseFormation = 1;
    side.plan.BaseDefenseFormation = 1;
    for (int p = 1; p <= 45; ++p) side.shortNames[p] = "Player" + std::to_string(p);
    side.misc.primaryColor = 0xFFFFFF;
    side.misc.secondaryColor = 0x800000;
  }
  // Side 1 is the visitor and side 2 the home team, which gives the title "Harbor @ ..." with the
  // fixture's own city after it.
  game->Side(1).team.city = "Harbor";
  game->Side(2).team.coachName = "Ray Doyle";
  game->Side(1).team.coachName = "Sam Oakes";
  for (int s = 1; s <= 2; ++s) {
    game->Side(s).firstNames[test::FixtureSlot("Archer")] = "Quinn";
    game->Side(s).lastNames[test::FixtureSlot("Archer")] = "Archer";
  }
  // Selects Parks[1], whose stadium name is filled in below.
  game->weather.StadiumIndex = 1;
  game->weather.Temperature = 41;
  game->tables.WindText = "5-10";
  game->tables.PrecipitationText = "Light Snow";

  ProgramState program;
  program.parks.Parks[1].StadiumName = "Harbor Stadium";
  program.folders.sounds = "/nowhere/sounds";
  // Music needs the setting switched on as well as a file name, which is joined to the sounds
  // folder to form the path checked below.
  program.setup.record.PregameMusic = 1;
  program.setup.record.PregameMusicFile = "March.wav";
  RecordedMusic music;
  std::vector<std::pair<int, int>> cards;
  std::function<void()> cardClosed;
  // The preview does not open a card itself but hands over side, slot and a callback to run when
  // the card closes. The test keeps that callback and so decides when the closing happens. What
  // the lambda captures is declared before the preview and outlives it.
  PreviewWindow preview(program, music, [&](int side, int slot, std::function<void()> closed) {
    cards.emplace_back(side, slot);
    cardClosed = std::move(closed);
  });

  int closed = 0;
  preview.ShowPreview(*game, [&] { ++closed; });
  ASSERT_TRUE(preview.isVisible());
  EXPECT_EQ(preview.windowTitle(), "Harbor @ Fixture City Preview");
  // The label is put together from the temperature, the precipitation text and the wind text. The
  // degree sign is not ASCII, so the expected text is read as UTF-8.
  EXPECT_EQ(preview.findChild<QLabel*>("WeatherLabel")->text(), QString::fromUtf8(" 41° Light Snow Wind: 5-10 mph "));
  EXPECT_EQ(music.played, std::vector<std::filesystem::path>{"/nowhere/sounds/March.wav"});
  auto* offense = preview.findChild<QTableWidget*>("OffenseGrid2");
  ASSERT_NE(offense, nullptr);
  EXPECT_EQ(offense->horizontalHeaderItem(1)->text(), "Offense");
  const int quarterback = test::FixtureSlot("Archer");
  // Lineup places count from 1 and grid rows from 0, hence the - 1.
  EXPECT_EQ(offense->item(kQuarterbackSlot - 1, 1)->text(), "Player" + QString::number(quarterback));
  EXPECT_EQ(preview.findChild<QTableWidget*>("DefenseGrid1")->horizontalHeaderItem(1)->text(), "Defense");

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QApplication::processEvents();
    preview.grab().save(QString::fromStdString((std::filesystem::path(folder) / "game-preview.png").string()));
  }

  // A table's cells belong to its viewport, and visualItemRect gives viewport coordinates, so the
  // click has to be sent there and not to the table.
  QTest::mouseClick(offense->viewport(), Qt::LeftButton, {},
                    offense->visualItemRect(offense->item(kQuarterbackSlot - 1, 1)).center());
  // Has to stop the test on a mismatch: without a card cardClosed is empty, and calling it would
  // throw.
  ASSERT_EQ(cards, (std::vector<std::pair<int, int>>{{2, quarterback}}));
  // Changed while the card counts as open. The label can end in "3-0" only if the callback makes
  // the preview read the game again.
  game->Side(2).team.won = 3;
  cardClosed();
  EXPECT_TRUE(preview.findChild<QLabel*>("TeamLabel2")->text().endsWith("3-0")) << "filled again after the card";

  QTest::mouseClick(preview.findChild<QPushButton*>("HideOpeningScreen"), Qt::LeftButton);
  EXPECT_FALSE(preview.isVisible());
  // The callback given to ShowPreview has run once, and opening and closing the card did not
  // trigger it.
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace fb
