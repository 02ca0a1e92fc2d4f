// The box score view offscreen on a played game's box score: it opens on
// the remembered section, the buttons choose and save another, the search
// frame lists what its boxes ask for, and the film lists the game's film.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/ui/BoxPhotoImage.h"
#include "reports/boxview/ui/BoxViewPanel.h"
#include "reports/boxview/ui/PlayedBoxScoreView.h"
#include "reports/output/Report.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// Everything a panel needs, kept alive together. The game is played in the initialiser list, so
// its folder, teams and summary are ready when the body fills the state and the reports from them.
// The panel works on this state, so a fixture must outlive the panels opened from it.
struct PanelFixture {
  PanelFixture() : played(PlayBoxScoreGame()) {
    QtApp();
    state.folders.program = InstalledDataFolder();
    state.setup.ProgramFolder = programFolder.Path();
    state.setup.LeagueFolder = played.leagueFolder;
    reports.teams = played.teams;
    reports.box = played.summary;
  }

  // Builds the panel through the factory, as the report window would. With a null parent no other
  // widget owns the result, so the caller's unique_ptr deletes it. Showing it is needed: Qt's
  // isVisible answers false for the children of a window that is not shown.
  std::unique_ptr<BoxViewPanel> Open() {
    const BoxViewFactory factory = MakeBoxViewFactory(state, reports, prompt);
    auto* widget = factory(nullptr, played.lines);
    auto panel = std::unique_ptr<BoxViewPanel>(dynamic_cast<BoxViewPanel*>(widget));
    panel->resize(1100, 700);
    panel->show();
    return panel;
  }

  // The program folder starts as a fresh temporary one, so a file here means that the panel has
  // saved the set-up.
  fs::path SavedSetUp() const { return programFolder.Path() / std::string(kProgramSetupFileName); }

  PlayedBoxScoreView played;
  TempFolder programFolder;
  ProgramState state;
  ReportState reports;
  ScriptedPrompt prompt;
};

// Reads the cells up to BoxLabelCount, which is the number of cells in use, and not by the size of
// the container.
std::vector<std::string> Captions(const BoxRender& render) {
  std::vector<std::string> captions;
  for (int n = 0; n < render.BoxLabelCount; ++n)
    captions.push_back(render.Cells()[static_cast<std::size_t>(n)].caption);
  return captions;
}

// Follows one panel from opening to a change of section. The steps build on each other: the saved
// file must be absent after the first click and present after the second.
TEST(BoxViewPanel, APlayedGameOpensOnPlayerStatsWithAFreshSetUp) {
  PanelFixture f;
  const auto panel = f.Open();
  EXPECT_EQ(panel->ShownSection(), kBoxPlayerStats);
  EXPECT_EQ(f.state.setup.record.BoxScoreSectionChoice, kBoxPlayerStats);
  // Sections count from 1 and this list from 0, so section 7, Player Stats, is entry 6.
  const QStringList expected{"Complete",     "Scoring", "Drive Summary", "Team Stats", "Injuries", "Highlights",
                             "Player Stats", "Lineups", "Play-By-Play",  "Search",     "Film"};
  for (int section = 1; section <= kBoxSectionCount; ++section) {
    QPushButton* button = panel->SectionButton(section);
    EXPECT_EQ(button->text(), expected[section - 1]);
    const QColor background = button->palette().color(QPalette::Button);
    // Compares two truths, so it fails both when the chosen button is not black and when another
    // one is.
    EXPECT_EQ(background == QColor(Qt::black), section == kBoxPlayerStats) << section;
  }
  EXPECT_EQ(panel->Layout().headline, "Player Stats");
  EXPECT_FALSE(panel->NotAvailableLabel()->isVisible());
  const std::vector<std::string> captions = Captions(panel->Render());
  EXPECT_NE(
      std::find_if(captions.begin(), captions.end(), [](const std::string& c) { return c.starts_with(" Passing"); }),
      captions.end());
  // Grabbing the panel makes it paint itself, which runs the drawing code without a screen.
  EXPECT_FALSE(panel->grab().isNull());
  for (const BoxPhotoPlace& place : panel->PhotoPlaces()) {
    EXPECT_TRUE(place.captionShown);
    EXPECT_FALSE(place.shown) << "no photo and no stock figure unless the set-up asks for it";
  }

  // The chosen button again does nothing; another saves its number.
  QTest::mouseClick(panel->SectionButton(kBoxPlayerStats), Qt::LeftButton);
  // Must stand before the click on Complete, which writes the file.
  EXPECT_FALSE(fs::exists(f.SavedSetUp()));
  // Moves off the top first; otherwise the check for 1 below would hold even if the section change
  // left the bar alone.
  panel->ScrollBar()->setValue(3);
  QTest::mouseClick(panel->SectionButton(kBoxComplete), Qt::LeftButton);
  EXPECT_EQ(panel->ShownSection(), kBoxComplete);
  EXPECT_EQ(panel->ScrollBar()->value(), 1) << "a new section starts at the page's top";
  // The whole game is many pages long; a step moves it by 300 twips.
  ASSERT_GT(panel->ScrollBar()->maximum(), 2);
  panel->ScrollBar()->setValue(2);
  // The bar counts from 1, so value 1 puts the page at 0 and value 2 moves it up by (2 - 1) * 300
  // twips.
  EXPECT_DOUBLE_EQ(panel->PageTop(), -300);
  ASSERT_TRUE(fs::exists(f.SavedSetUp()));
  EXPECT_TRUE(f.prompt.History().empty());
}

// Types a 3 into box 13, the down, and walks the resulting cells row by row to prove that plays of
// other downs are gone while the quarter headings stay.
TEST(BoxViewPanel, SearchWithDownThreeListsOnlyThirdDownsAndTheQuarters) {
  PanelFixture f;
  const auto panel = f.Open();
  QTest::mouseClick(panel->SectionButton(kBoxSearch), Qt::LeftButton);
  ASSERT_TRUE(panel->SearchButton()->isVisible());
  // The count with empty search boxes, used as the upper bound for the search and as the value
  // that Clear must restore.
  const int everyPlay = panel->Render().BoxLabelCount;

  QTest::keyClicks(panel->SearchBox(13), "3");
  QTest::keyClick(panel->SearchBox(13), Qt::Key_Return);
  const BoxRender& render = panel->Render();
  ASSERT_GT(render.BoxLabelCount, 0);
  ASSERT_LT(render.BoxLabelCount, everyPlay);
  int quarters = 0;
  int plays = 0;
  // The step depends on the row: a heading takes one cell and a play twelve. With a heading at
  // cell 0, its play fills cells 1 to 12 and the next row starts at 13.
  for (int n = 0; n < render.BoxLabelCount;) {
    const BoxCell& cell = render.Cells()[static_cast<std::size_t>(n)];
    // A left-aligned cell on black is a heading. Headings that do not end in "Quarter" are stepped
    // over without being counted.
    if (cell.align == BoxAlign::Left && cell.backColor == kBoxBlack) {
      quarters += cell.caption.ends_with("Quarter") ? 1 : 0;
      ++n;
      continue;
    }
    // The first cell of a play row holds the down, with a blank behind it. A change in the number
    // of cells per play also shows up here, since the walk would then land in the middle of a row.
    EXPECT_EQ(cell.caption, "3 ") << "cell " << n + 1;
    ++plays;
    n += 12;
  }
  // A lower bound, so further headings of this kind do no harm.
  EXPECT_GE(quarters, 4);
  EXPECT_GT(plays, 0);

  QTest::mouseClick(panel->ClearButton(), Qt::LeftButton);
  EXPECT_TRUE(panel->SearchBox(13)->text().isEmpty());
  EXPECT_EQ(panel->Render().BoxLabelCount, everyPlay);
}

// Unlike the search test, no Return is pressed: the film list has to shrink while the words are
// typed.
TEST(BoxViewPanel, TheFilmListsTheGamesFilmAndFiltersByItsSearchBox) {
  PanelFixture f;
  const auto panel = f.Open();
  QTest::mouseClick(panel->SectionButton(kBoxFilm), Qt::LeftButton);
  EXPECT_TRUE(panel->FilmSearchBox()->isVisible());
  EXPECT_FALSE(panel->Layout().headlineShown);
  const int everything = panel->Render().BoxLabelCount;
  // Makes sure there is something to filter out, or the count of 0 at the end would prove nothing.
  ASSERT_GT(everything, 10);
  EXPECT_FALSE(panel->NotAvailableLabel()->isVisible());
  QTest::keyClicks(panel->FilmSearchBox(), "zzzz no such words");
  EXPECT_EQ(panel->Render().BoxLabelCount, 0);
}

// Passes its own film opener to the factory, which is why it does not use Open(). The opener notes
// the file and play instead of showing a film.
TEST(BoxViewPanel, APlayCellOpensTheFilmAtItsPlay) {
  PanelFixture f;
  std::vector<std::pair<fs::path, int>> opened;
  const BoxViewFactory factory = MakeBoxViewFactory(
      f.state, f.reports, f.prompt, [&](const fs::path& film, int play) { opened.emplace_back(film, play); });
  const auto panel = std::unique_ptr<BoxViewPanel>(dynamic_cast<BoxViewPanel*>(factory(nullptr, f.played.lines)));
  panel->resize(1100, 700);
  panel->show();
  QTest::mouseClick(panel->SectionButton(kBoxPlayByPlay), Qt::LeftButton);
  const BoxRender& render = panel->Render();
  // Turns the middle of a cell into a point on the panel. Cells are in twips, 15 to a pixel, and
  // PageTop is 0 or negative, so adding it follows the scrolling. A cell at left 300 with width
  // 600 has its centre at 600 / 15 = 40 pixels.
  const auto centre = [&](const BoxCell& cell) {
    return QPointF((cell.left + cell.width / 2) / 15, (cell.top + cell.height / 2 + panel->PageTop()) / 15);
  };
  const BoxCell* play = nullptr;
  const BoxCell* heading = nullptr;
  for (int n = 0; n < render.BoxLabelCount; ++n) {
    const BoxCell& cell = render.Cells()[static_cast<std::size_t>(n)];
    // A hidden or empty cell has no area to click.
    if (!cell.visible || cell.width <= 0) continue;
    // A filmPlay above 0 is the play to open; 0 marks a cell without one. The null checks keep the
    // first cell of each kind.
    if (cell.filmPlay > 0 && play == nullptr) play = &cell;
    if (cell.filmPlay == 0 && heading == nullptr) heading = &cell;
  }
  ASSERT_NE(play, nullptr);
  ASSERT_NE(heading, nullptr);
  // The heading goes first, while the list is still empty, so a film opened by it cannot be
  // mistaken for the play's.
  panel->ClickPage(centre(*heading));
  EXPECT_TRUE(opened.empty());
  panel->ClickPage(centre(*play));
  ASSERT_EQ(opened.size(), 1u);
  // The summary's name may carry padding blanks, which the path handed to the opener does not
  // have.
  EXPECT_EQ(opened[0].first.filename().string(), TrimBlanks(f.played.summary->filmFileName));
  EXPECT_EQ(opened[0].second, play->filmPlay);
}

// Covers loading and painting of star pictures: a stock figure that loads, a picture refused for
// its size, the pixels of one drawn place, and a stock name with a folder step in it.
TEST(BoxPhotoImage, StockFiguresLoadAndOversizedPicturesAreRefused) {
  QtApp();
  BoxPhotoPlace place;
  place.stockFigure = "StockQb.png";
  EXPECT_FALSE(LoadBoxPhotoImage(place, InstalledDataFolder()).isNull());

  // A header that asks for a picture far larger than any photo.
  TempFolder photos;
  const auto stock = ReadWholeFile(InstalledDataFolder() / "StockQb.png", 1u << 20);
  ASSERT_TRUE(stock.has_value());
  std::vector<std::uint8_t> huge = *stock;
  // In a PNG the width stands at byte 16 and the height at byte 20, each as four bytes with the
  // highest first. 00 01 86 A0 is 100,000, so the header asks for 100,000 by 100,000 pixels.
  for (const std::size_t at : {16u, 20u}) {
    huge[at] = 0;
    huge[at + 1] = 1;
    huge[at + 2] = 0x86;
    huge[at + 3] = 0xA0;
  }
  // The header's check sum follows, so the reader takes the size as given.
  std::uint32_t crc = 0xFFFFFFFFu;
  // The PNG check sum covers the chunk's type and data, here 4 + 13 bytes from 12 to 28, and not
  // the length in front of them.
  for (std::size_t at = 12; at < 29; ++at) {
    crc ^= huge[at];
    // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial is
    // mixed in just when that bit is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  // Stored with the highest byte first: i = 0 shifts by 24 into byte 29, and i = 3 shifts by 0
  // into byte 32.
  for (int i = 0; i < 4; ++i) huge[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  ReplaceFileAtomically(photos.Path() / "Huge.jpg", huge);
  BoxPhotoPlace big;
  big.photoFile = photos.Path() / "Huge.jpg";
  EXPECT_TRUE(LoadBoxPhotoImage(big, InstalledDataFolder()).isNull());
  // Drawn into the header at its place, the caption below it.
  QImage header(400, 200, QImage::Format_ARGB32);
  header.fill(Qt::transparent);
  BoxPhotoPlaces places{};
  places[0] = place;
  places[0].shown = true;
  places[0].captionShown = true;
  places[0].caption = "Ashby\nQB";
  // The low byte is red, so 0x0000FF must come out as QColor(255, 0, 0) below.
  places[0].captionBack = 0x0000FF;
  const BoxPhotoGeometry geometry = PlaceBoxPhotos({0, 0, 300}, {5000, 0, 300}, 1100);
  {
    // The inner block ends the painter before the image's pixels are read.
    QPainter painter(&header);
    PaintBoxPhotos(painter, places, geometry, InstalledDataFolder());
  }
  bool drawn = false;
  // The header began fully transparent, so one pixel with some alpha within this 66 by 73 area
  // proves that the figure was drawn.
  for (int y = 0; y < 73; ++y)
    for (int x = 22; x < 88; ++x) drawn = drawn || qAlpha(header.pixel(x, y)) != 0;
  EXPECT_TRUE(drawn) << "the stock figure fills place 1";
  // Row 85 lies below the 73 rows of the figure, inside the caption's background.
  EXPECT_EQ(header.pixelColor(50, 73 + 2 + 10), QColor(255, 0, 0)) << "the caption in the side's colours";
  EXPECT_EQ(qAlpha(header.pixel(200, 30)), 0) << "a hidden place draws nothing";
  // A stock name that climbs out of the data folder is expected to give no image.
  place.stockFigure = "../StockQb.png";
  EXPECT_TRUE(LoadBoxPhotoImage(place, InstalledDataFolder()).isNull());
}

}  // namespace
}  // namespace fb::test
