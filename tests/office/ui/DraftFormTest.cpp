/*
 * Tests the draft window against league folders prepared on disk. PrepareDraft releases players
 * into the pool and saves a draft log, so it has to run before the window is opened; the tests
 * then click through picks and read the log, agents and rosters back from disk. One test runs the
 * same draft without a window and compares the resulting folders byte for byte, which works only
 * while both runs start from the same random seeds. The last test opens the window from the roster
 * screen, where much of it is locked to one team.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "office/DraftOrder.h"
#include "office/DraftRun.h"
#include "office/GeneralManagers.h"
#include "office/PlayerTools.h"
#include "office/ui/DraftForm.h"
#include "office/ui/RosterScreenFixture.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

// Notes the class of each dialog it is asked to run and returns at once, so a nested window can't
// block a test.
class NoDialogs final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override { shown.push_back(dialog.metaObject()->className()); }
  std::vector<std::string> shown;
};

// Takes the league as a parameter because one test applies the same steps to two leagues.
TeamLoadContext LoadContext(test::DemoSeason& demo) {
  return TeamLoadContext{demo.Folder(),      demo.season.rules,      demo.season.teams.TeamCities,
                         demo.program.parks, demo.program.eraTables, demo.prompt};
}

// The first `count` teams' players released into the pool and a
// round-by-round draft of `rounds` rounds in a random "Loop" order, every
// general manager the computer.
std::vector<int> PrepareDraft(test::DemoSeason& demo, int count, int rounds, std::uint8_t pause) {
  for (int team = 1; team <= count; ++team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = LoadContext(demo);
    EXPECT_TRUE(LoadTeam(*side, team, load));
    PlayerToolContext tools{*side, LoadContext(demo)};
    EXPECT_TRUE(ReleaseAllPlayers(tools));
  }
  // The log is loaded, changed in a few fields and saved back, so whatever else it holds is kept.
  DraftLog log;
  EXPECT_TRUE(LoadDraftLog(demo.Folder(), log, demo.prompt));
  const std::vector<int> order = BuildDraftTeamOrder(demo.season.teams.TeamCities);
  // Mode 2 is the round-by-round draft, which the window shows as DraftOption2; mode 1 is drafting
  // by hand.
  log.state.DraftMode = 2;
  log.state.DraftRounds = static_cast<std::uint8_t>(rounds);
  log.state.DraftStyle = kLoopDraftStyle;
  log.state.DraftPause = pause;
  // The order is drawn at random, so callers that need a repeatable draft seed the generator
  // before calling PrepareDraft.
  SetRandomDraftOrder(log.state, order);
  SetEveryGeneralManager(log.state, order, kComputerGeneralManager);
  EXPECT_TRUE(SaveDraftLog(demo.Folder(), log, demo.prompt));
  return order;
}

// Maps each regular file's path, relative to the folder, to its raw bytes. Relative paths let two
// folders in different places be compared.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// Reads an agent straight from the two agent files, so a test sees what was saved and not what the
// form holds in memory. Agents count from 1: agent 3 starts after two blocks in the first file and
// after two records in the second. The cast comes before the multiplication so the offset is
// worked out in 64 bits.
PlayerBlock AgentOnDisk(const std::filesystem::path& folder, int agent) {
  FolderSession session(folder);
  return DecodePlayerBlock(
      session.Read(kAgentsFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerBlockBytes, kPlayerBlockBytes),
      session.Read(kAgentProfilesFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerRecordLength,
                   kPlayerRecordLength));
}

class DraftFormTest : public ::testing::Test {
 protected:
  DraftFormTest() { test::QtApp(); }

  // Shows a form on the fixture's league and waits until it is on screen, so that clicks reach it.
  // The draft log must already be saved by then.
  std::unique_ptr<FBdraft> Open(DraftWindowHooks hooks = {}) {
    auto form = std::make_unique<FBdraft>(demo_.program, demo_.season, demo_.prompt, dialogs_, std::move(hooks));
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  // Reports a missing child under its name and then returns null, so the failure message says
  // which widget was looked for.
  template <class T>
  static T* Child(FBdraft& form, const char* name) {
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // A radio button takes clicks on its mark and caption only.
  static void ClickRadio(FBdraft& form, const char* button) {
    auto* radio = Child<QRadioButton>(form, button);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
  }

  static void Click(FBdraft& form, const char* button) {
    QTest::mouseClick(Child<QPushButton>(form, button), Qt::LeftButton);
  }

  // Gives an empty string when no prompt has been shown, so it can be tested before the first
  // click.
  std::string LastMessage() const {
    return demo_.prompt.History().empty() ? std::string() : demo_.prompt.History().back().text;
  }

  test::DemoSeason demo_;
  NoDialogs dialogs_;
};

TEST_F(DraftFormTest, TheWindowsDraftLeavesTheSameFilesAsTheHeadlessOne) {
  test::DemoSeason headless;
  // Both leagues are prepared from the same seed, so their files start out alike and a later
  // difference must come from the draft.
  for (test::DemoSeason* demo : {&demo_, &headless}) {
    SeedRandom(31);
    PrepareDraft(*demo, 4, 5, 3);
  }

  // Reseeding here and again before the window opens gives both runs the same random sequence,
  // whatever the preparation used up.
  SeedRandom(32);
  {
    DraftInProgress draft;
    ASSERT_TRUE(LoadDraftLog(headless.Folder(), draft.log, headless.prompt));
    LoadAgents(headless.Folder(), headless.season.rules.IsCollege(), headless.program.eraTables, draft.pool,
               headless.prompt);
    TeamLoadContext load = LoadContext(headless);
    DraftRunContext context{load};
    context.college = headless.season.rules.IsCollege();
    context.sideOneSeasonYear = headless.program.SideOneSeasonYear;
    ASSERT_EQ(ContinueDraft(draft, context), DraftStop::Complete);
  }

  // Seeded before Open(), so a random draw made while the window opens would shift the picks and
  // show up in the comparison.
  SeedRandom(32);
  auto form = Open();
  // These two buttons reflect the mode 2 and pause 3 that PrepareDraft saved. With the computer
  // picking for every team, the manual draft button stays disabled.
  EXPECT_TRUE(Child<QRadioButton>(*form, "DraftOption2")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(*form, "PauseOption3")->isChecked());
  EXPECT_FALSE(Child<QPushButton>(*form, "DraftCommand")->isEnabled());
  const int before = form->Board().BoardCount();
  // The limit of ten clicks makes a draft that never finishes fail at the assertion below instead
  // of looping forever.
  for (int click = 0; click < 10 && LastMessage() != "Round-By-Round Draft Is Complete!"; ++click)
    Click(*form, "ContinueCommand");
  ASSERT_EQ(LastMessage(), "Round-By-Round Draft Is Complete!");
  // The draft has five rounds, and the label stands one past the last when it is done.
  EXPECT_EQ(Child<QLabel>(*form, "PickLabel")->text(), "Round: 6");
  EXPECT_LT(form->Board().BoardCount(), before) << "the board lists only who is left";

  const auto windowFiles = FolderBytes(demo_.Folder());
  const auto headlessFiles = FolderBytes(headless.Folder());
  // Equal sizes, together with finding every headless name among the window's files, mean the two
  // sets of names are the same.
  ASSERT_EQ(windowFiles.size(), headlessFiles.size());
  for (const auto& [name, bytes] : headlessFiles) {
    ASSERT_TRUE(windowFiles.contains(name)) << name;
    // The bytes are compared inside EXPECT_TRUE, so a mismatch prints the file's name and not the
    // content of two binary files.
    EXPECT_TRUE(windowFiles.at(name) == bytes) << name << " differs";
  }
}

TEST_F(DraftFormTest, ARoundPauseThenAHumanPickThatResumesTheRun) {
  SeedRandom(5);
  PrepareDraft(demo_, 2, 2, 3);
  DraftLog log;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), log, demo_.prompt));
  int human = 0;
  // Takes the first team that owns a pick in round 2. An owner of 0 marks a position without a
  // pick, so the search passes over it.
  for (int p = 1; p <= kDraftPickPositions && human == 0; ++p) human = log.state.PickOwner(p, 2);
  ASSERT_NE(human, 0);
  log.state.GeneralManager(human) = kHumanGeneralManager;
  // Removes the human team's own picks from round 1, leaving that round to the computer. Without
  // this the run would stop for the human before the round ends.
  for (int p = 1; p <= kDraftPickPositions; ++p)
    if (log.state.PickOwner(p, 1) == human) log.state.PickOwner(p, 1) = 0;
  ASSERT_TRUE(SaveDraftLog(demo_.Folder(), log, demo_.prompt));

  auto form = Open();
  // The log was saved with pause 3; option 2 makes the run stop at the end of a round.
  ClickRadio(*form, "PauseOption2");
  Click(*form, "ContinueCommand");
  EXPECT_EQ(LastMessage(), "Round 1 is complete!");
  EXPECT_EQ(Child<QLabel>(*form, "PickLabel")->text(), "Round: 2");
  EXPECT_FALSE(Child<QPushButton>(*form, "DraftCommand")->isEnabled());

  // The human team's pick opens round 2.
  Click(*form, "ContinueCommand");
  const std::string city(TrimRightBlanks(demo_.season.teams.TeamCities[human]));
  EXPECT_EQ(Child<QLabel>(*form, "TeamLabel")->text().toStdString(), city);
  ASSERT_TRUE(Child<QPushButton>(*form, "DraftCommand")->isEnabled());
  ASSERT_GE(form->Board().BoardCount(), 1);
  // Board rows count from 1, with row 0 as the heading. SelectedAgent also counts from 1 and is 0
  // when nobody is selected, hence the `chosen - 1` used as an index below.
  form->PressBoardRow(1, Qt::LeftButton);
  const int chosen = form->Draft().SelectedAgent;
  ASSERT_NE(chosen, 0);
  const std::string name(TrimBlanks(form->Draft().pool.agents[static_cast<std::size_t>(chosen - 1)].player.fullName));
  EXPECT_EQ(Child<QGroupBox>(*form, "PlayerFrame")->title().toStdString(), name);
  // One click makes the human's pick and carries the run on to the end of round 2, with no further
  // press of the continue button.
  Click(*form, "DraftCommand");
  EXPECT_EQ(LastMessage(), "Round-By-Round Draft Is Complete!") << "drafting resumes the run";

  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), log, demo_.prompt));
  const PlayerBlock taken = AgentOnDisk(demo_.Folder(), chosen);
  // A team number of 0 on an agent means he has left the pool; one still available has
  // kInPoolTeamNumber.
  EXPECT_EQ(taken.player.teamNumber, 0);
  bool found = false;
  // PickOwner and PickMade take rounds counted from 1, while `rounds` and PickTexts are indexed
  // from 0. Round 2 is therefore rounds[1], and position p is PickTexts[p - 1].
  for (int p = 1; p <= kDraftPickPositions; ++p) {
    if (log.state.PickOwner(p, 2) != human) continue;
    EXPECT_EQ(log.state.PickMade(p, 2), 1);
    found = found || TrimRightBlanks(log.rounds[1].PickTexts[static_cast<std::size_t>(p - 1)]) ==
                         DraftPickText(demo_.season.teams.TeamCities[human], taken.player);
  }
  EXPECT_TRUE(found) << "the human pick's text names his agent";
}

TEST_F(DraftFormTest, BoardCommandsAndAManualDraftForTheChosenTeam) {
  SeedRandom(9);
  PrepareDraft(demo_, 1, 1, 3);
  std::vector<std::vector<std::string>> reports;
  DraftWindowHooks hooks;
  // Collects each report's lines in place of showing them. `reports` is declared before the form,
  // so it outlives the hook that refers to it.
  hooks.showReport = [&](const std::vector<std::string>& lines) { reports.push_back(lines); };
  auto form = Open(std::move(hooks));
  EXPECT_FALSE(Child<QPushButton>(*form, "CsvCommand")->isEnabled());
  // Going over to drafting by hand swaps the buttons: the manual pick and the team list become
  // available and the continue button is disabled.
  ClickRadio(*form, "DraftOption1");
  EXPECT_TRUE(Child<QPushButton>(*form, "DraftCommand")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(*form, "ContinueCommand")->isEnabled());
  EXPECT_TRUE(Child<QComboBox>(*form, "TeamList")->isEnabled());

  // The team lists hold the cities in order.
  const std::vector<int> order = BuildDraftTeamOrder(demo_.season.teams.TeamCities);
  auto* teams = Child<QComboBox>(*form, "TeamList");
  ASSERT_EQ(teams->count(), static_cast<int>(order.size()));
  for (int i = 1; i < teams->count(); ++i) EXPECT_LE(teams->itemText(i - 1), teams->itemText(i));

  // Nothing chosen yet.
  Click(*form, "Command5");
  EXPECT_EQ(LastMessage(), "You must select a drafting team!");
  Click(*form, "DraftCommand");
  EXPECT_EQ(LastMessage(), "You must specify a team!");

  // Every group at once.
  auto* groups = Child<QComboBox>(*form, "DraftOptionList");
  groups->setCurrentIndex(kAllPlayersGroup);
  // Qt emits `activated` for a user's choice but not for setCurrentIndex(), so the signal is
  // emitted by hand to make the form react.
  groups->activated(kAllPlayersGroup);
  EXPECT_EQ(form->Board().group, kAllPlayersGroup);

  // A right-click on the heading takes nobody; one on a row asks first.
  const int count = form->Board().BoardCount();
  ASSERT_GE(count, 5);
  form->PressBoardRow(0, Qt::RightButton);
  EXPECT_EQ(form->Draft().SelectedAgent, 0);
  // BoardRows holds agent numbers without an entry for the heading, so board row 2 is
  // BoardRows[1].
  const int doomed = form->Board().BoardRows[1];
  // The refusal must leave both the board and the agent file unchanged.
  demo_.prompt.Script(PromptAnswer::No);
  form->PressBoardRow(2, Qt::RightButton);
  EXPECT_EQ(form->Board().BoardCount(), count);
  EXPECT_EQ(AgentOnDisk(demo_.Folder(), doomed).player.teamNumber, kInPoolTeamNumber);
  const std::string doomedName(
      TrimBlanks(form->Draft().pool.agents[static_cast<std::size_t>(doomed - 1)].player.fullName));
  EXPECT_EQ(LastMessage(), "Delete " + doomedName + "?");
  // Nothing is queued this time, and the scripted prompt's default lets the deletion go ahead.
  form->PressBoardRow(2, Qt::RightButton);
  EXPECT_EQ(form->Board().BoardCount(), count - 1);
  EXPECT_EQ(AgentOnDisk(demo_.Folder(), doomed).player.teamNumber, 0);

  // The search picks the last row that begins with the text.
  const std::string row3 = form->Board().rows[3];
  Child<QLineEdit>(*form, "SearchText")->setText(QString::fromStdString(row3.substr(0, 1)));
  const int searched = form->Draft().SelectedAgent;
  ASSERT_NE(searched, 0);
  // Finds the selected agent's row and checks that no later row begins with the same character. If
  // rows 3, 4 and 9 began with it, the agent in row 9 would have to be selected.
  for (int r = 1; r <= form->Board().BoardCount(); ++r)
    if (form->Board().BoardRows[static_cast<std::size_t>(r - 1)] == searched) {
      for (int later = r + 1; later <= form->Board().BoardCount(); ++later)
        EXPECT_NE(form->Board().rows[static_cast<std::size_t>(later)].substr(0, 1), row3.substr(0, 1));
    }

  // The team's own choice: the computer's suggestion, accepted.
  const int team = order.back();
  // The team list is indexed from 0 in the same order as `order`, so its last entry is the team
  // from order.back().
  form->ChooseDraftTeam(static_cast<int>(order.size()) - 1);
  EXPECT_EQ(Child<QLabel>(*form, "TeamLabel")->text().toStdString(),
            std::string(TrimRightBlanks(demo_.season.teams.TeamCities[team])));
  // The two answers are used in the order the questions come up: first the switch to a human
  // manager, then the suggested agent.
  demo_.prompt.Script(PromptAnswer::No);   // keep the computer general manager
  demo_.prompt.Script(PromptAnswer::Yes);  // take the suggestion
  Click(*form, "Command5");
  EXPECT_EQ(form->Draft().BestAgent, 0) << "cleared once drafted";
  const auto& history = demo_.prompt.History();
  ASSERT_GE(history.size(), 2u);
  // That single click asked both questions, so the manager question is second to last in the
  // history and the suggestion is last.
  EXPECT_EQ(history[history.size() - 2].text,
            std::string(TrimRightBlanks(demo_.season.teams.TeamCities[team])) +
                " has a computer general manager! Would you like to switch it to human?");
  EXPECT_EQ(history.back().title,
            "Computer choice for " + std::string(TrimRightBlanks(demo_.season.teams.TeamCities[team])));
  // Two fewer than at the start: one agent was deleted and one drafted.
  EXPECT_EQ(form->Board().BoardCount(), count - 2);
  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(demo_.Folder(), team, kSevenRecordRosterFormat, *roster);
  int drafted = 0;
  for (int a = 1; a <= form->Draft().pool.Count(); ++a) {
    const PlayerBlock& agent = form->Draft().pool.agents[static_cast<std::size_t>(a - 1)];
    // A deleted agent also has team number 0, so `doomed` is skipped to leave just the drafted
    // ones. These are matched by name against the roster read from disk.
    if (agent.player.teamNumber != 0 || a == doomed) continue;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if ((*roster)[slot].player.teamNumber == team && (*roster)[slot].player.fullName == agent.player.fullName)
        ++drafted;
  }
  EXPECT_EQ(drafted, 1) << "the suggested agent is on the team's roster";

  // Reports and the close.
  Click(*form, "Command7");
  ASSERT_EQ(reports.size(), 1u);
  // One line for each agent on the board, plus a heading line.
  EXPECT_EQ(reports.back().size(), static_cast<std::size_t>(form->Board().BoardCount()) + 1);
  form->ViewTeamPicks(static_cast<int>(order.size()) - 1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.back().front(),
            std::string(TrimRightBlanks(demo_.season.teams.TeamCities[team])) + " Draft choices");
  Click(*form, "Command1");
  EXPECT_FALSE(form->isVisible());
  DraftLog log;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), log, demo_.prompt));
  // PrepareDraft saved mode 2, so finding 1 on disk shows that the choice made in the window was
  // written.
  EXPECT_EQ(log.state.DraftMode, 1) << "Exit keeps the chosen mode";
}

class RosterDraftTest : public test::RosterScreenFixture {};

TEST_F(RosterDraftTest, FromTheRosterScreenOnlyItsTeamDraftsByHand) {
  // The pool is filled from a different team, so the roster screen's own team keeps its players
  // until the draft adds one.
  const int other = BuildRosterTeamList(demo_.season.teams.TeamCities).slots.back();
  ASSERT_NE(other, team_);
  {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = LoadContext(demo_);
    ASSERT_TRUE(LoadTeam(*side, other, load));
    PlayerToolContext tools{*side, LoadContext(demo_)};
    ASSERT_TRUE(ReleaseAllPlayers(tools));
  }
  {
    // The league's own draft runs round by round; the roster screen still
    // drafts by hand.
    DraftLog log;
    ASSERT_TRUE(LoadDraftLog(demo_.Folder(), log, demo_.prompt));
    log.state.DraftMode = 2;
    ASSERT_TRUE(SaveDraftLog(demo_.Folder(), log, demo_.prompt));
  }
  // The team starts at level "P", and the queued Yes lets the screen change it; the check for "D"
  // at the end confirms that.
  side_->team.levelCode = "P";
  demo_.prompt.Script(PromptAnswer::Yes);  // make it a draft team
  std::string taken;
  // Runs while the draft window is open, inside the Command() call below, so its prompts and
  // clicks all happen before that call returns.
  runner_.drive = [&](QDialog& dialog) {
    // Casting to a reference throws std::bad_cast if a different window was opened, which fails
    // the test at once.
    auto& form = dynamic_cast<FBdraft&>(dialog);
    for (const char* name : {"TeamList", "ViewDraftPicksList"})
      EXPECT_FALSE(form.findChild<QComboBox*>(name)->isEnabled()) << name;
    for (const char* name : {"ContinueCommand", "Command2", "Command3", "Command5", "DeletePartialCommand"})
      EXPECT_FALSE(form.findChild<QPushButton*>(name)->isEnabled()) << name;
    EXPECT_FALSE(form.findChild<QRadioButton*>("DraftOption2")->isEnabled());
    EXPECT_TRUE(form.findChild<QRadioButton*>("DraftOption1")->isChecked());
    EXPECT_FALSE(form.findChild<QGroupBox*>("Frame3")->isEnabled());
    EXPECT_EQ(form.findChild<QLabel*>("TeamLabel")->text().toStdString(),
              std::string(TrimRightBlanks(demo_.season.teams.TeamCities[team_])));

    form.ChooseDraftTeam(0);
    EXPECT_EQ(demo_.prompt.History().back().text, "You can't switch draft teams from the roster screen!");
    EXPECT_EQ(form.Draft().DraftingTeam, team_);

    ASSERT_GE(form.Board().BoardCount(), 1);
    form.PressBoardRow(1, Qt::LeftButton);
    const int agent = form.Draft().SelectedAgent;
    // The name is copied to a variable outside the lambda because the form can't be asked for it
    // after the command ends.
    taken = form.Draft().pool.agents[static_cast<std::size_t>(agent - 1)].player.fullName;
    QTest::mouseClick(form.findChild<QPushButton*>("DraftCommand"), Qt::LeftButton);
    EXPECT_EQ(form.Draft().pool.agents[static_cast<std::size_t>(agent - 1)].player.teamNumber, 0);
    EXPECT_TRUE(form.findChild<QPushButton*>("DraftCommand")->isEnabled()) << "the next agent may follow";
    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  };
  Command("DRAFTPLAYER");
  // Exactly one run shows that the window did open; otherwise the checks in the lambda would have
  // been skipped silently.
  ASSERT_EQ(runner_.runs, 1);
  EXPECT_EQ(side_->team.levelCode, "D");
  int onTeam = 0;
  // Looks in the roster screen's own side in memory, so the newcomer has to be there without the
  // test reloading the team.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (side_->players[slot].player.teamNumber == team_ && side_->players[slot].player.fullName == taken) ++onTeam;
  EXPECT_EQ(onTeam, 1) << "the screen reloads its team with the newcomer";
}

}  // namespace
}  // namespace fb
