/*
 * Opens the team graphics window through its main-window command on demo team files, works its
 * controls and checks when a change reaches those files. A test hands a script to the runner;
 * OpenFromMainWindow registers the commands with that runner, and the command ends up in Run,
 * which shows the window, plays the script and hides it. Saved state is reread with OnDisk. An
 * assigned logo is saved at once, while a song waits for Ok and a removed field picture for Ok or
 * a change of team.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "office/TeamInformation.h"
#include "office/ui/TeamEditorMenu.h"
#include "office/ui/TeamGraphicsForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Stands in for a person at the window. Run casts the dialog without a check, so this runner must
// be given to commands that open a TeamGraphicsForm and nothing else.
class TeamGraphicsFormDrivingRunner final : public DialogRunner {
 public:
  explicit TeamGraphicsFormDrivingRunner(std::function<void(TeamGraphicsForm&)> script) : script_(std::move(script)) {}
  void Run(QDialog& dialog) override {
    auto& form = static_cast<TeamGraphicsForm&>(dialog);
    form.SetSoundPlayer([this](const fs::path& file) { played.push_back(file); });
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A failed ASSERT inside the script returns from the script alone; the window is still hidden
    // and the test body goes on after the command.
    script_(form);
    form.hide();
  }
  std::vector<fs::path> played;

 private:
  std::function<void(TeamGraphicsForm&)> script_;
};

template <class W>
W* TeamGraphicsFormChild(QDialog& dialog, const QString& name) {
  W* child = dialog.findChild<W*>(name);
  EXPECT_NE(child, nullptr) << name.toStdString();
  return child;
}

void TeamGraphicsFormClick(QDialog& dialog, const QString& name) {
  QTest::mouseClick(TeamGraphicsFormChild<QPushButton>(dialog, name), Qt::LeftButton);
}

// Shows the list's page and clicks the file as a person would.
void ClickFile(QDialog& dialog, int tab, const QString& list, const QString& file) {
  TeamGraphicsFormChild<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(tab);
  QListWidget* files = TeamGraphicsFormChild<QListWidget>(dialog, list);
  const QList<QListWidgetItem*> found = files->findItems(file, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << file.toStdString();
  // visualItemRect gives viewport coordinates for the present scroll position, so the item is
  // scrolled into view before its centre is taken. The click goes to the viewport, which is where
  // a list receives its mouse events.
  files->scrollToItem(found[0]);
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
}

// A separate void function lets ASSERT_TRUE be used on behalf of the fixture's constructor, where
// a returning assertion would not compile.
void PutPicture(const fs::path& path) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
}

class TeamGraphicsFormTest : public ::testing::Test {
 protected:
  TeamGraphicsFormTest() {
    test::QtApp();
    const DataFolders& f = demo_.program.folders;
    // The folders must exist before the files are written, and the files before a test opens the
    // window and looks for them in its lists.
    for (const fs::path& folder : {f.logos, f.uniforms, f.photos, f.stadiums, f.sounds}) fs::create_directories(folder);
    PutPicture(f.logos / "Comets.bmp");
    PutPicture(f.stadiums / "RainyTurf.bmp");
    PutPicture(f.uniforms / "AVeryLongUniformPictureName.bmp");  // 31 characters
    std::ofstream(f.sounds / "Fight.wav") << "RIFF";
    teams_ = ListTeamsByCity(demo_.season.teams.TeamCities);
    demo_.prompt.ClearHistory();
  }

  // Loads into a new PlaySide on each call, so a comparison sees the files as they are then and
  // not a copy held by the window.
  std::unique_ptr<PlaySide> OnDisk(int team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = EditorLoadContext(demo_.program, demo_.season, demo_.prompt);
    EXPECT_TRUE(LoadTeam(*side, team, load));
    return side;
  }

  void OpenFromMainWindow(TeamGraphicsFormDrivingRunner& runner) {
    TeamEditorCommandMap commands;
    QWidget window;
    RegisterTeamEditorCommands(commands, demo_.program, demo_.season, demo_.prompt, runner, window);
    commands.at("TeamLogosMenu")();
  }

  test::DemoSeason demo_;
  std::vector<TeamChoice> teams_;
};

TEST_F(TeamGraphicsFormTest, ALogoIsPreviewedAndAssignedToTheFirstTeamAtOnce) {
  const int team = teams_.front().slot;
  TeamGraphicsFormDrivingRunner runner([&](TeamGraphicsForm& form) {
    EXPECT_EQ(form.windowTitle(), "Modify Team Graphics");
    EXPECT_EQ(TeamGraphicsFormChild<QLabel>(form, "NoteLabel")->text(),
              "Note: File names are limited to 30 characters.");
    EXPECT_TRUE(TeamGraphicsFormChild<QListWidget>(form, "TeamList")->isEnabled());
    EXPECT_EQ(TeamGraphicsFormChild<QListWidget>(form, "TeamList")->currentRow(), 0);

    TeamGraphicsFormClick(form, "AssignLogoCommand");
    ASSERT_EQ(demo_.prompt.History().size(), 1u);
    EXPECT_EQ(demo_.prompt.History()[0].text, "You must highlight a logo!");

    ClickFile(form, 0, "File1", "Comets.bmp");
    EXPECT_FALSE(TeamGraphicsFormChild<QLabel>(form, "Image1")->pixmap().isNull()) << "previewed";
    TeamGraphicsFormClick(form, "AssignLogoCommand");
    EXPECT_EQ(TeamGraphicsFormChild<QLabel>(form, "LogoNameLabel")->text(), "Comets.bmp");
    // The file is read while the window is still open and Ok has not been clicked, so the save
    // must come from the assign click.
    EXPECT_EQ(OnDisk(team)->misc.logoFileName, "Comets.bmp") << "saved before Ok";
  });
  OpenFromMainWindow(runner);
}

// The name is 31 characters against a limit of 30. Ok is clicked after the refusal, so the final
// check also shows that leaving this way writes neither the long name nor one cut to 30.
TEST_F(TeamGraphicsFormTest, ANameLongerThanItsFieldIsRefusedNotCut) {
  const int team = teams_.front().slot;
  const std::string before = OnDisk(team)->plan.UniformPictureName[0];
  TeamGraphicsFormDrivingRunner runner([&](TeamGraphicsForm& form) {
    ClickFile(form, 1, "UniformFileList1", "AVeryLongUniformPictureName.bmp");
    TeamGraphicsFormClick(form, "AssignUniformCommand1");
    ASSERT_EQ(demo_.prompt.History().size(), 1u);
    EXPECT_EQ(demo_.prompt.History()[0].text, "Note: File names are limited to 30 characters.");
    TeamGraphicsFormClick(form, "OkCommand");
  });
  OpenFromMainWindow(runner);
  EXPECT_EQ(OnDisk(team)->plan.UniformPictureName[0], before);
}

TEST_F(TeamGraphicsFormTest, TheFightSongIsStoredWithoutItsExtensionAndPlayedWithIt) {
  const int team = teams_.front().slot;
  TeamGraphicsFormDrivingRunner runner([&](TeamGraphicsForm& form) {
    ClickFile(form, 5, "WavFile", "Fight.wav");
    TeamGraphicsFormClick(form, "AssignWavCommand");
    QLabel* label = TeamGraphicsFormChild<QLabel>(form, "FightSongLabel");
    EXPECT_EQ(label->text(), "Fight.wav");
    EXPECT_NE(OnDisk(team)->misc.soundName, "Fight") << "kept for the next save";
    QTest::mouseClick(label, Qt::LeftButton);
    TeamGraphicsFormClick(form, "OkCommand");
  });
  OpenFromMainWindow(runner);
  // Comparing the whole list shows a single playing: the label click plays, the assign click does
  // not.
  EXPECT_EQ(runner.played, std::vector<fs::path>{demo_.program.folders.sounds / "Fight.wav"});
  EXPECT_EQ(OnDisk(team)->misc.soundName, "Fight");
}

TEST_F(TeamGraphicsFormTest, ARemovedRainFieldIsWrittenByOkOrByTheChangeOfTeam) {
  // Both passes share one set of files. The first leaves the name empty, so the picture has to be
  // stored again at the top of the loop.
  for (const bool changeTeam : {false, true}) {
    const int team = teams_.front().slot;
    {
      auto side = OnDisk(team);
      side->misc.horizontalFieldPictures[1] = "RainyTurf.bmp";
      TeamLoadContext load = EditorLoadContext(demo_.program, demo_.season, demo_.prompt);
      ASSERT_TRUE(SaveTeam(*side, load));
    }
    TeamGraphicsFormDrivingRunner runner([&](TeamGraphicsForm& form) {
      TeamGraphicsFormChild<QTabWidget>(form, "SSTab1")->setCurrentIndex(3);
      EXPECT_FALSE(TeamGraphicsFormChild<QLabel>(form, "FieldImage2")->pixmap().isNull())
          << "the stored picture is shown";
      TeamGraphicsFormClick(form, "RemoveFieldCommand2");
      EXPECT_TRUE(TeamGraphicsFormChild<QLabel>(form, "FieldImage2")->pixmap().isNull());
      EXPECT_EQ(OnDisk(team)->misc.horizontalFieldPictures[1], "RainyTurf.bmp") << "not yet";
      // With changeTeam the script does not click Ok, so moving to row 1 has to do the write.
      if (changeTeam) {
        TeamGraphicsFormChild<QListWidget>(form, "TeamList")->setCurrentRow(1);
      } else {
        TeamGraphicsFormClick(form, "OkCommand");
      }
    });
    OpenFromMainWindow(runner);
    EXPECT_EQ(OnDisk(team)->misc.horizontalFieldPictures[1], "") << changeTeam;
  }
}

TEST_F(TeamGraphicsFormTest, WithNoTeamTheLogoCommandOnlyBeeps) {
  // Slots count from 1. Clearing the city names in memory empties the team list while the files
  // keep their teams.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) demo_.season.teams.TeamCities[slot].clear();
  const fs::path misc = demo_.Folder() / "TEAMMISC";
  const auto before = fs::last_write_time(misc);
  TeamGraphicsFormDrivingRunner runner([&](TeamGraphicsForm& form) {
    EXPECT_EQ(TeamGraphicsFormChild<QListWidget>(form, "TeamList")->count(), 0);
    // A logo is highlighted first, so the missing team is the reason nothing is assigned and the
    // no-logo message stays out of the history.
    ClickFile(form, 0, "File1", "Comets.bmp");
    TeamGraphicsFormClick(form, "AssignLogoCommand");
    TeamGraphicsFormClick(form, "OkCommand");
  });
  OpenFromMainWindow(runner);
  EXPECT_TRUE(demo_.prompt.History().empty());
  EXPECT_EQ(fs::last_write_time(misc), before);
}

}  // namespace
}  // namespace fb
