#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/PlayerCardHeader.h"
#include "reports/playercard/ui/PlayerCardOpener.h"
#include "reports/playercard/ui/PlayerForm.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Remembers the windows it was asked to run and returns at once, so that the
// test can look at a window that would otherwise wait for a person.
class RecordingRunner final : public DialogRunner {
 public:
  // Calls show() where a real runner would wait for the window to close, so control comes back to
  // the test with the window open. The pointers kept here are not owned and hold only while the
  // window exists.
  void Run(QDialog& dialog) override {
    dialog.show();
    shown.push_back(&dialog);
  }
  std::vector<QDialog*> shown;
};

class RecordingOpener final : public UrlOpener {
 public:
  // The address is recorded even when succeed is false, so a test can make the opening fail and
  // still see what was asked for.
  bool Open(const QUrl& url) override {
    opened.push_back(url);
    return succeed;
  }
  bool succeed = true;
  std::vector<QUrl> opened;
};

// Every file of the season folder with its bytes.
std::map<fs::path, std::string> FolderImage(const fs::path& folder) {
  // Keyed by path and therefore sorted, so two images compare equal whatever order the folder is
  // walked in. A file added, removed or changed makes them differ.
  std::map<fs::path, std::string> image;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Binary mode keeps line ends and other bytes exactly as they are on disk.
    std::ifstream in(entry.path(), std::ios::binary);
    image[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return image;
}

// Encodes a block into one buffer, first the kPlayerBlockBytes of the block and directly after
// them the player record. Comparing these bytes covers all that would be stored, without naming
// the fields one by one.
std::vector<std::uint8_t> BlockBytes(const PlayerBlock& block) {
  std::vector<std::uint8_t> bytes(kPlayerBlockBytes + kPlayerRecordLength);
  EncodePlayerBlock(block, std::span(bytes).first(kPlayerBlockBytes), std::span(bytes).subspan(kPlayerBlockBytes));
  return bytes;
}

// The demo league's first team loaded into a side of the test's own.
class PlayerFormTest : public ::testing::Test {
 protected:
  PlayerFormTest() {
    test::QtApp();
    demo_.program.ScreenMode = "ROSTER";
    team_ = BuildRosterTeamList(demo_.season.teams.TeamCities).slots.front();
    RosterContext context{demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    EXPECT_TRUE(LoadTeam(*side_, team_, load));
    // Walks the slots downwards, so roster_ runs from the highest used slot to the lowest. A card
    // that listed players in slot order instead of the requested order would fail. Slots marked
    // kNoTeam are empty and left out.
    for (int s = kMaxPlayerSlot; s >= 1; --s)
      if (side_->players[s].player.teamNumber != kNoTeam) roster_.push_back(s);
  }

  // Searches in the order of roster_, so it finds the highest slot with the position. Slots start
  // at 1, which leaves 0 free to mean that nobody plays there; callers check for it before using
  // the result as an index.
  int FirstWith(const char* offense) const {
    for (const int s : roster_)
      if (TrimBlanks(side_->players[s].player.offensePosition) == offense) return s;
    return 0;
  }

  PlayerCardOpener& Opener() {
    // The opener is made on first use, since the roster screen test does without it, and then kept
    // so that later calls reach the same window.
    if (!opener_) {
      opener_ = std::make_unique<PlayerCardOpener>(
          PlayerCardServices{demo_.program, demo_.season, demo_.prompt, runner_, urls_, {}}, *parent_);
    }
    return *opener_;
  }

  // Reads from the window already open, so Opener() has to have shown a card before this is
  // called.
  QString Label(const char* name) const { return opener_->Window()->findChild<QLabel*>(name)->text(); }

  test::DemoSeason demo_;
  int team_ = 0;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  // Slots in the roster grid's order as the test chooses it.
  std::vector<int> roster_;
  RecordingRunner runner_;
  RecordingOpener urls_;
  // This initialiser runs before the constructor's body, so it has to create the Qt application
  // itself before it makes the widget.
  std::unique_ptr<QWidget> parent_ = (test::QtApp(), std::make_unique<QWidget>());
  // Declared last and so destroyed first: the opener holds references to the parent, the runner,
  // the URL opener and the demo league, which must all outlive it.
  std::unique_ptr<PlayerCardOpener> opener_;
};

TEST_F(PlayerFormTest, ShowsTheHeaderStepsThroughTheListAndWritesNothing) {
  const int receiver = FirstWith("WR");
  ASSERT_NE(receiver, 0);
  // One week out together with the status "q" gives the label "Injured: 1 Week(Questionable)".
  // Both are set before the bytes are taken, so this change doesn't count as one made by the card.
  side_->players[receiver].player.injuryGames = 1;
  side_->players[receiver].depth.injuryStatus = "q";
  const std::vector<std::uint8_t> stored = BlockBytes(side_->players[receiver]);
  const auto folderBefore = FolderImage(demo_.league.Folder());

  PlayerCardRequest request;
  request.side = side_.get();
  request.slot = receiver;
  request.listSlots = roster_;
  Opener().ShowPlayerCard(request);
  PLAYERFORM* window = opener_->Window();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(runner_.shown, std::vector<QDialog*>{window});

  const PlayerBlock& block = side_->players[receiver];
  const std::string first(TrimBlanks(side_->firstNames[receiver]));
  const std::string last(TrimBlanks(side_->lastNames[receiver]));
  const std::string name = Label("NAMELABEL").toStdString();
  EXPECT_NE(name.find(first + " " + last + "  WR("), std::string::npos) << name;
  // Salaries are held in thousands: 2500 stands for 2500000. The cast comes before the
  // multiplication so that the product is computed as long long and can't overflow an int.
  EXPECT_EQ(Label("SALARYLabel").toStdString(),
            "  Value: " + GroupedThousands(static_cast<long long>(block.player.salary) * 1000) + "  ");
  EXPECT_EQ(Label("InjuryLabel"), "  Injured: 1 Week(Questionable)  ");
  EXPECT_EQ(window->findChild<QPushButton*>("InternetCommand")->text().toStdString(),
            first + " " + last + " on the Web");
  // The ratings grid beside the tabs shows the player's ratings in its rows.
  auto* ratings = window->findChild<GridTable*>("RatingsGrid");
  ASSERT_NE(ratings, nullptr);
  EXPECT_GT(ratings->rowCount(), 20);
  EXPECT_FALSE(ratings->Text(0, 0).trimmed().isEmpty() && ratings->Text(1, 0).trimmed().isEmpty());
  auto* list = window->findChild<QListWidget*>("PlayerList");
  ASSERT_EQ(list->count(), static_cast<int>(roster_.size()));
  // The row expected in the list is the receiver's place in roster_, not his slot number.
  const auto at = std::find(roster_.begin(), roster_.end(), receiver) - roster_.begin();
  EXPECT_EQ(list->currentRow(), at);

  // The usage page of a wide receiver shows and leaves his records alone.
  QTabWidget* tabs = window->Tabs();
  const int usage = tabs->indexOf(window->findChild<QWidget*>("UsageTab"));
  ASSERT_GE(usage, 0);
  tabs->setCurrentIndex(usage);
  // isVisible() is true only when the widget and its parents are showing, so the usage page has to
  // be the current one for this to say something about the list itself.
  EXPECT_FALSE(window->findChild<QWidget*>("RbTeSplitWideList")->isVisible());
  EXPECT_EQ(BlockBytes(side_->players[receiver]), stored);

  // Stepping keeps the page.
  const int next = (static_cast<int>(at) + 1) % list->count();
  // Changing the row is all the test does; the window has to follow the list's own signal and
  // translate the row back to a slot through the requested order.
  list->setCurrentRow(next);
  EXPECT_EQ(window->ShownSlot(), roster_[static_cast<std::size_t>(next)]);
  EXPECT_EQ(tabs->currentIndex(), usage);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(window->ShownSlot(), receiver);

  // The web search goes out percent-encoded.
  QTest::mouseClick(window->findChild<QPushButton*>("InternetCommand"), Qt::LeftButton);
  ASSERT_EQ(urls_.opened.size(), 1u);
  EXPECT_EQ(urls_.opened[0].scheme(), "https");
  // With the opener now failing, the same click has to end in a message to the user instead of
  // passing silently.
  urls_.succeed = false;
  QTest::mouseClick(window->findChild<QPushButton*>("InternetCommand"), Qt::LeftButton);
  ASSERT_FALSE(demo_.prompt.History().empty());
  EXPECT_EQ(demo_.prompt.History().back().text, "Unable To Find Find Page!");

  window->accept();
  // Compared after accept(), so that anything written while the card closes would be noticed as
  // well.
  EXPECT_EQ(FolderImage(demo_.league.Folder()), folderBefore);

  // A picture is saved only when the environment names a folder. The window was closed above, so
  // it is shown again, and pending events are processed to let it paint before it is grabbed.
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    window->show();
    QApplication::processEvents();
    window->grab().save(QString::fromStdString((fs::path(folder) / "player-card-usage.png").string()));
    window->hide();
  }
}

TEST_F(PlayerFormTest, AFreeAgentStandsAloneAndKeepsHisUsage) {
  const int back = FirstWith("RB");
  ASSERT_NE(back, 0);
  // A copy, so taking the team away makes a free agent of it while the side's own player in that
  // slot stays on the team.
  PlayerBlock agent = side_->players[back];
  agent.player.teamNumber = kNoTeam;
  PlayerCardRequest request;
  request.outsidePlayer = agent;
  request.listSlots = roster_;
  // Both roster flags are on, so the usage frame can be disabled only because the player comes
  // from outside the team.
  request.rosterOpen = true;
  request.rosterOpenWithoutGame = true;
  Opener().ShowPlayerCard(request);
  PLAYERFORM* window = opener_->Window();
  EXPECT_EQ(Label("CITYLabel"), " Free Agent ");
  // The request carried a full list of slots, yet the list stays empty: an outside player has no
  // place in the team's order to step from.
  EXPECT_EQ(window->findChild<QListWidget*>("PlayerList")->count(), 0);
  EXPECT_FALSE(window->findChild<QLabel*>("LogoImage1")->isVisible());
  QTabWidget* tabs = window->Tabs();
  tabs->setCurrentIndex(tabs->indexOf(window->findChild<QWidget*>("UsageTab")));
  EXPECT_FALSE(window->findChild<QGroupBox*>("UsageOffenseFrame")->isEnabled());
  auto* rush = window->findChild<QLineEdit*>("RushText2");
  rush->selectAll();
  QTest::keyClicks(rush, "7");
  // The agent was copied from this slot, so equal targets show that the typed 7 did not reach the
  // team's player.
  EXPECT_EQ(side_->players[back].ratings.runTargets, agent.ratings.runTargets);
  window->accept();
}

TEST(PlayerSearchUrlTest, TheQueryIsPercentEncodedInQ) {
  const QUrl url = PlayerSearchUrl("Dane", "Kessler", 2017);
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.path(), "/search");
  EXPECT_TRUE(url.toString(QUrl::FullyEncoded).endsWith("?q=Dane%20Kessler%20Football%202017"))
      << url.toString(QUrl::FullyEncoded).toStdString();
  // Left unencoded, "&" would begin a second query item and "#" would end the query as a fragment.
  // Decoding q to the full text and finding a single item shows that neither happened.
  const QUrl odd = PlayerSearchUrl("A&B", "O'Neil#1", 1999);
  EXPECT_EQ(QUrlQuery(odd).queryItemValue("q", QUrl::FullyDecoded), "A&B O'Neil#1 Football 1999");
  EXPECT_EQ(QUrlQuery(odd).queryItems().size(), 1);
}

// The roster screen opens the card on a double-click of its grid, with its
// grid's order as the list, and usage edits land in its side.
TEST_F(PlayerFormTest, TheRosterGridOpensTheCard) {
  // Gives the roster grid a set sort before the form is built. The test still reads the resulting
  // order from the form and doesn't assume which player is in which row.
  demo_.program.setup.record.RosterSortColumn.fill(1);
  demo_.program.setup.record.RosterSortOrder.fill(2);
  ReportState reports;
  test::RecordingReportPresenter presenter;
  RosterForm form(demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, reports, presenter);
  RecordingRunner runner;
  // Has to be set before the double-click below, or the card would go to the form's own runner and
  // not to the list the test inspects.
  form.SetDialogRunner(runner);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.ActionFor("VIEWPLAYERMENU")->isEnabled());
  auto* grid = form.findChild<GridTable*>("Grid");
  ASSERT_GT(grid->rowCount(), 2);
  const int row = 2;
  // rowSlots translates a grid row into the slot of the player painted there, which is what the
  // card must show.
  const int slot = form.PlayerGrid().rowSlots[static_cast<std::size_t>(row)];
  Q_EMIT grid->cellDoubleClicked(row, 1);
  ASSERT_EQ(runner.shown.size(), 1u);
  // The runner keeps plain QDialog pointers; the cast gives null if the form opened some other
  // kind of window.
  auto* window = qobject_cast<PLAYERFORM*>(runner.shown[0]);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ShownSlot(), slot);
  auto* list = window->findChild<QListWidget*>("PlayerList");
  ASSERT_EQ(list->count(), grid->rowCount());
  EXPECT_EQ(list->currentRow(), row);

  QTabWidget* tabs = window->Tabs();
  tabs->setCurrentIndex(tabs->indexOf(window->findChild<QWidget*>("UsageTab")));
  auto* rush = window->findChild<QLineEdit*>("RushText2");
  rush->selectAll();
  QTest::keyClicks(rush, "999");
  EXPECT_EQ(side_->players[slot].ratings.runTargets[kSeasonElement], 999);
  rush->selectAll();
  QTest::keyClicks(rush, "1000");
  // The box stores on every keystroke: 1, 10 and 100 are accepted in turn, then 1000 is refused
  // because the limit is 999, so 100 remains.
  EXPECT_EQ(side_->players[slot].ratings.runTargets[kSeasonElement], 100) << "typed on the way to 1000";
  window->accept();
  form.hide();
}

}  // namespace
}  // namespace fb
