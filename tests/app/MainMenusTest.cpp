/*
 * Checks the main menu table, the row of command labels, the rules that enable them, the choice of
 * a season folder, and the questions asked before disconnecting or leaving. The enabling results
 * run parallel to the menu table, so tests match them by index. The season tests share a fixture
 * that starts the program in a temporary folder, and then look at the state, the files on disk or
 * both. A scripted prompt supplies the answers and records what was shown, so a test can check
 * what the user was told as well as the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "app/MainMenus.h"
#include "app/StartUp.h"
#include "platform/RecordFile.h"
#include "store/LeagueRules.h"
#include "support/OtherCopy.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// With these two predicates a test can rule out missing commands as the cause of a disabled item,
// or make them the cause.
const CommandAvailable kEverything = [](std::string_view) { return true; };
const CommandAvailable kNothing = [](std::string_view) { return false; };

// Gives the position of a control in the menu table, which is also its position in
// MenuEnabling::items. An unknown name fails the test but returns 0, so the caller's indexing goes
// on; ASSERT macros cannot be used in a function that returns a value.
std::size_t IndexOf(std::string_view control) {
  const auto entries = MainMenuEntries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].control == control) return i;
  ADD_FAILURE() << control;
  return 0;
}

TEST(MainMenus, EveryItemHasOneControlAndSitsUnderASubMenuListedBeforeIt) {
  std::set<std::string_view> controls;
  std::set<std::string_view> submenus;
  const MenuEntry* previous = nullptr;
  for (const MenuEntry& e : MainMenuEntries()) {
    EXPECT_FALSE(e.caption.empty());
    // insert reports false for a name already in the set, so a control listed twice fails here.
    EXPECT_TRUE(controls.insert(e.control).second) << e.control;
    if (!e.parent.empty()) {
      // The set holds just the submenus already passed, so a parent placed after its child fails
      // even though it exists. An entry joins the set after this check and so cannot be its own
      // parent.
      EXPECT_TRUE(submenus.contains(e.parent)) << e.control;
      EXPECT_EQ(FindMenuEntry(e.parent)->menu, e.menu) << e.control;
    }
    if (e.submenu) submenus.insert(e.control);
    if (previous != nullptr) {
      EXPECT_LE(previous->menu, e.menu) << "menus stay together in menu order";
    }
    previous = &e;
  }
  EXPECT_EQ(submenus.size(), 8u);

  for (const CommandLabelEntry& label : CommandLabels()) {
    // The exit label is excused from naming a menu item; the other labels must lead to an entry
    // that is a command and not a submenu.
    if (label.caption == kExitCaption) continue;
    const MenuEntry* target = FindMenuEntry(label.control);
    ASSERT_NE(target, nullptr) << label.caption;
    EXPECT_FALSE(target->submenu) << label.caption;
  }
  // The addresses are compared, so the lookup must return a pointer into the table itself. The
  // layout test relies on this to turn a label into its index.
  EXPECT_EQ(FindCommandLabel("Exit"), &CommandLabels()[kExitCommandIndex]);
  EXPECT_EQ(FindCommandLabel("Season")->toolTip, " Change Seasons ");
  EXPECT_EQ(FindCommandLabel("Nothing"), nullptr);
}

TEST(MainMenus, CaptionsStandAsTheProgramShowsThem) {
  struct Case {
    std::string_view control, caption;
    MainMenu menu;
    bool offInGame;
  };
  // Captions are compared letter for letter, with their ampersands, so any change of spelling in
  // the table shows up here.
  const Case cases[] = {
      {"AUTOPLAYGAME", "Scheduled &League Game(s)", MainMenu::Play, true},
      {"PlayoffRegularSeasonToggleMenu", "PlayoffRegularSeasonToggle", MainMenu::Play, false},
      {"PLAYERSEARCH", "Pla&yer Search", MainMenu::Organize, true},
      {"PARKS", "Stadiums", MainMenu::Setup, true},
      {"StrengthOfVictory", "Stength Of Victory Rankings", MainMenu::Reports, false},
      {"OpenPort32019", "Open Windows Firewall Port 32019", MainMenu::Internet, true},
      {"ShopForFootballSeasons", "Shop For Football Seasons", MainMenu::Internet, false},
      {"CREATEBLANKLEAGUE", "Create B&lank League", MainMenu::Utilities, true},
      {"CleanImageFilesMenu", "Remove Blank Photo, Logo, and Stadium Images", MainMenu::Utilities, false},
      {"AboutMenu", "About", MainMenu::Help, false},
  };
  for (const Case& c : cases) {
    const MenuEntry* e = FindMenuEntry(c.control);
    ASSERT_NE(e, nullptr) << c.control;
    EXPECT_EQ(e->caption, c.caption);
    EXPECT_EQ(e->menu, c.menu) << c.control;
    EXPECT_EQ(e->offInGame, c.offInGame) << c.control;
  }
}

TEST(MainMenus, EnablingFollowsTheOpenWindowsAndTheConnection) {
  ProgramState state;
  // Each command counts as available, so whatever is off from here on is off because of the
  // program's state. With nothing open and no connection, that is the chat alone.
  MenuEnabling idle = ComputeMenuEnabling(state, kEverything);
  for (bool on : idle.menus) EXPECT_TRUE(on);
  for (bool on : idle.commandLabels) EXPECT_TRUE(on);
  EXPECT_FALSE(idle.commandLabelsInert);
  for (std::size_t i = 0; i < idle.items.size(); ++i)
    EXPECT_EQ(idle.items[i], MainMenuEntries()[i].control != "InternetChat") << MainMenuEntries()[i].control;

  state.InternetHost = true;
  EXPECT_TRUE(ComputeMenuEnabling(state, kEverything).items[IndexOf("InternetChat")]);
  // One session at a time: hosting and joining wait for its end.
  EXPECT_FALSE(ComputeMenuEnabling(state, kEverything).items[IndexOf("HostGameSession")]);
  EXPECT_FALSE(ComputeMenuEnabling(state, kEverything).items[IndexOf("JoinGameSession")]);
  // Cleared again so that the game checks below start without a connection.
  state.InternetHost = false;

  // The game window, or a game played out of sight on the game thread,
  // switches off exactly the items marked for it, and makes the labels inert
  // without changing the top menus.
  for (const bool shown : {true, false}) {
    // The first pass opens the window and passes false as the last argument; the second closes the
    // window and passes true. Each condition is thus tested without the other.
    state.windows.gameWindow = shown;
    const MenuEnabling inGame = ComputeMenuEnabling(state, kEverything, !shown);
    for (std::size_t i = 0; i < inGame.items.size(); ++i) {
      const MenuEntry& e = MainMenuEntries()[i];
      // The chat depends on the connection and is already off here, so its in-game mark says
      // nothing about the result.
      if (e.control == "InternetChat") continue;
      EXPECT_EQ(inGame.items[i], !e.offInGame) << e.control << shown;
    }
    EXPECT_TRUE(inGame.commandLabelsInert);
    for (bool on : inGame.menus) EXPECT_TRUE(on);
  }
  state.windows.gameWindow = false;

  // A roster window on its own, with no game, is enough to make the labels inert.
  state.windows.rosterWindow = true;
  EXPECT_TRUE(ComputeMenuEnabling(state, kEverything).commandLabelsInert);
  state.windows.rosterWindow = false;

  // Autoplay goes further than a game: the top menus except Help are switched off, and the labels
  // are disabled, not just inert.
  state.windows.autoplayWindow = true;
  const MenuEnabling autoplay = ComputeMenuEnabling(state, kEverything);
  for (int m = 0; m < kMainMenuCount; ++m)
    EXPECT_EQ(autoplay.menus[static_cast<std::size_t>(m)], static_cast<MainMenu>(m) == MainMenu::Help);
  for (bool on : autoplay.commandLabels) EXPECT_FALSE(on);
}

TEST(MainMenus, CommandsWithoutTheirWindowStayDisabled) {
  ProgramState state;
  // Submenus stay enabled because they open a list and run no command themselves. Among the
  // labels, Exit alone works without an available command.
  const MenuEnabling none = ComputeMenuEnabling(state, kNothing);
  for (std::size_t i = 0; i < none.items.size(); ++i)
    EXPECT_EQ(none.items[i], MainMenuEntries()[i].submenu) << MainMenuEntries()[i].control;
  for (int i = 0; i < kCommandLabelCount; ++i)
    EXPECT_EQ(none.commandLabels[static_cast<std::size_t>(i)], i == kExitCommandIndex);

  // The predicate is asked with the control's name, so one item can be made available while its
  // neighbours stay off.
  const MenuEnabling aboutOnly = ComputeMenuEnabling(state, [](std::string_view c) { return c == "AboutMenu"; });
  EXPECT_TRUE(aboutOnly.items[IndexOf("AboutMenu")]);
  EXPECT_FALSE(aboutOnly.items[IndexOf("ManualMenu")]);
}

TEST(MainMenus, LabelRowScalesWithTheWindowAndFillsItsWidth) {
  // The width of 59400 is four times 14850 and the height is exactly 9000, so the scales come out
  // as 4 and 1, each axis on its own.
  const CommandRowLayout wide = LayOutCommandRow(4 * 14850, 9000);
  EXPECT_NEAR(wide.ScreenScaleX, 4.0, 1e-9);
  EXPECT_NEAR(wide.ScreenScaleY, 1.0, 1e-9);
  EXPECT_EQ(wide.CommandLabelFontSize, 10);
  EXPECT_EQ(wide.height, 320);

  // 100 / 14850 and 50 / 9000 are both below 0.01, so both scales are raised to the floor of 0.3,
  // and the font size of 10 becomes 3.
  const CommandRowLayout tiny = LayOutCommandRow(100, 50);
  EXPECT_DOUBLE_EQ(tiny.ScreenScaleX, 0.3);
  EXPECT_DOUBLE_EQ(tiny.ScreenScaleY, 0.3);
  EXPECT_EQ(tiny.CommandLabelFontSize, 3);
  // The height is about 31.7 here, smaller still, and the font must not shrink any further.
  EXPECT_EQ(LayOutCommandRow(100, 50 * 0.19 / 0.3).CommandLabelFontSize, 3) << "scale stays at 0.3";

  const double w = 14850;
  const CommandRowLayout row = LayOutCommandRow(w, 9000);
  const double gap = w / 1000;
  // Labels 0 to 13 have 13 gaps between them and one at each end, 15 in all, so each label gives
  // up 15/14 of a gap, about 15.9 at this width. Adding that back gives its share of the whole
  // row, and shares stand in the ratio of the labels' weights, here 14 to 6.
  const auto share = [&](std::string_view caption) {
    const auto i = static_cast<std::size_t>(FindCommandLabel(caption) - CommandLabels().data());
    return row.width[i] + 15.0 / 14.0 * gap;
  };
  EXPECT_NEAR(share("Encyclopedia") / share("Play"), 14.0 / 6.0, 1e-9);
  EXPECT_NEAR(row.left[0], gap, 1e-9);
  EXPECT_NEAR(row.left[13] + row.width[13], w - gap, 1e-6);
  // The gap is 14.85, so the top is 22.275 rounded to 22.
  EXPECT_EQ(row.top, std::round(1.5 * gap));
}

class SeasonChooser : public ::testing::Test {
 protected:
  // The folders must be set before start-up uses them. The messages of start-up are cleared so
  // that a test counts just its own.
  SeasonChooser() {
    state_.folders = DataFoldersAt(root_.Path());
    StartUpInitialize(state_, league_, prompt_);
    StartUpLoad(state_, league_, {}, prompt_);
    prompt_.ClearHistory();
  }

  // Declared first and so destroyed last, after the state and the league that were loaded from it.
  test::TempFolder root_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_{PromptAnswer::No};
};

TEST_F(SeasonChooser, ListsTheSeasonFoldersAndShowsTheCurrentOne) {
  const fs::path seasons = state_.folders.seasons;
  fs::create_directories(seasons / "2018");
  fs::create_directories(seasons / "Old League");
  // The unnamed stream closes at the end of the statement, so the file is on disk before the
  // folder is listed.
  std::ofstream(seasons / "notes.txt") << "a file is no season";

  auto listed = ListSeasons(seasons);
  ASSERT_TRUE(listed);
  // Folders are read in no fixed order, so the names are sorted before the comparison.
  std::sort(listed->begin(), listed->end());
  EXPECT_EQ(*listed, (std::vector<std::string>{"2018", "Old League"}));
  // A missing root gives no list at all, which a caller can tell apart from an empty one.
  EXPECT_FALSE(ListSeasons(seasons / "missing"));

  // Appending an empty part leaves a trailing separator, which must not change the name shown. The
  // root itself and a folder outside it both give an empty text.
  EXPECT_EQ(SeasonChooserText(seasons / "2018" / "", seasons), "2018");
  EXPECT_EQ(SeasonChooserText(seasons / "Old League", seasons), "Old League");
  EXPECT_EQ(SeasonChooserText(seasons, seasons), "");
  EXPECT_EQ(SeasonChooserText(root_ / "elsewhere", seasons), "");
}

TEST_F(SeasonChooser, ChoosingASeasonLoadsItAndRemembersIt) {
  const fs::path season = state_.folders.seasons / "2018";
  fs::create_directories(season);
  // Cleared first, so the true value checked below can come from nowhere but the choice of the
  // season.
  state_.NewsRebuildPending = false;

  ASSERT_TRUE(ChooseSeason(state_, league_, "2018", prompt_));
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), season);
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.record.StoredLeagueFolder), season);
  EXPECT_TRUE(state_.NewsRebuildPending);
  EXPECT_TRUE(fs::exists(season / "CITY")) << "the team list is saved back";
  EXPECT_TRUE(fs::exists(season / kLeagueRulesFileName));

  // A later start comes back to it.
  ProgramState next;
  // Just the folder paths are handed over, so the season found below must have been read from
  // disk.
  next.folders = state_.folders;
  LoadSetup(next, prompt_);
  EXPECT_EQ(NormalizeLeagueFolder(next.setup.LeagueFolder), season);
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(SeasonChooser, ANameThatLeavesTheSeasonsRootIsRefused) {
  const fs::path before = state_.setup.LeagueFolder;
  const std::string stored = state_.setup.record.StoredLeagueFolder;
  // Tries an empty name, a step upwards, a nested path, a drive path and an absolute path. A
  // refusal must leave both the folder in use and the stored one as they were.
  for (std::string_view name : {"", "..", "../Program", "a/b", "C:\\Seasons\\x", "/tmp"}) {
    EXPECT_FALSE(ChooseSeason(state_, league_, name, prompt_)) << name;
    EXPECT_EQ(state_.setup.LeagueFolder, before) << name;
    EXPECT_EQ(state_.setup.record.StoredLeagueFolder, stored) << name;
  }
  EXPECT_FALSE(fs::exists(state_.folders.root / "CITY"));
}

// Two copies of the program on one season: the second is told the folder is
// in use and can change nothing in it, so the first copy's work is not
// undone; the temporaries of a killed save go once a copy has the folder to
// itself.
TEST_F(SeasonChooser, ASeasonAnotherCopyHoldsOpensReadOnlyAndLosesNothing) {
  const fs::path season = state_.folders.seasons / "2018";
  fs::create_directories(season);
  fs::create_directories(state_.folders.seasons / "2017");
  ASSERT_TRUE(ChooseSeason(state_, league_, "2018", prompt_));
  // This copy moves on to another season and lets 2018 go.
  ASSERT_TRUE(ChooseSeason(state_, league_, "2017", prompt_));
  // Stands for a save that was cut short. It is written after this copy has left the season, so
  // opening 2018 again is what has to deal with it.
  const fs::path stale = season / ".FbRules.4711.tmp";
  ReplaceFileAtomically(stale, std::string_view("cut short"));
  prompt_.ClearHistory();
  // Reads the file afresh on each call and gives an empty text when it cannot be read.
  const auto notes = [&] {
    const auto bytes = ReadWholeFile(season / "NOTES", 100);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  };

  test::OtherCopy other(season, [&] {
    ReplaceFileAtomically(season / "NOTES", std::string_view("the other copy's"));
    return true;
  });
  // Without the other copy's hold, the choice below would open the season normally and the
  // read-only path would go untested.
  ASSERT_TRUE(other.Holds());
  ASSERT_TRUE(ChooseSeason(state_, league_, "2018", prompt_));
  ASSERT_EQ(prompt_.History().size(), 1u) << "a league that takes no writes opens without failed saves";
  const std::string told = prompt_.History()[0].text;
  EXPECT_NE(told.find(season.string()), std::string::npos) << told;
  EXPECT_NE(told.find("in use by another copy"), std::string::npos) << told;
  EXPECT_TRUE(fs::exists(stale)) << "the other copy's save may be under way";

  LeagueRulesRecord changed = league_.rules;
  // Picks a value that differs from the current one, 6 in place of 5 and otherwise 5, so that the
  // save has a real change to write.
  changed.PenaltyFrequency = changed.PenaltyFrequency == 5 ? 6 : 5;
  EXPECT_FALSE(SaveLeagueRules(season, changed, prompt_));
  ASSERT_TRUE(other.Release());
  EXPECT_EQ(notes(), "the other copy's");
  EXPECT_FALSE(SaveLeagueRules(season, changed, prompt_)) << "what this copy read may be out of date";
  // One message from opening the season and one from each of the two refused saves.
  EXPECT_EQ(prompt_.History().size(), 3u);

  prompt_.ClearHistory();
  // Choosing the season again, now that it is free, reads it afresh, removes the stale temporary
  // and lets the save that was refused before go through.
  ASSERT_TRUE(ChooseSeason(state_, league_, "2018", prompt_));
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(SaveLeagueRules(season, changed, prompt_));
  EXPECT_EQ(notes(), "the other copy's");
}

TEST(MainMenus, DisconnectOnlyWhenConnectedAndAsked) {
  ProgramState state;
  ScriptedPrompt prompt;
  EXPECT_FALSE(DisconnectFromInternetOpponent(state, prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "You are not connected to an internet opponent!");
  EXPECT_EQ(prompt.History()[0].title, "You are not connected to an internet opponent!");

  // These values differ from the ones expected after a disconnect, so the last checks can tell a
  // reset from fields that were left alone.
  state.InternetClient = true;
  state.MyTurn = false;
  state.HostSide = 1;
  state.RemoteSide = 2;
  prompt.Script(PromptAnswer::No);
  // Answering No returns false, just as when there was no connection, and keeps the connection
  // open.
  EXPECT_FALSE(DisconnectFromInternetOpponent(state, prompt));
  EXPECT_TRUE(state.InternetClient);
  EXPECT_EQ(prompt.History().back().text, "Disconnect from the internet?");
  EXPECT_EQ(prompt.History().back().kind, PromptKind::Critical);

  prompt.Script(PromptAnswer::Yes);
  EXPECT_TRUE(DisconnectFromInternetOpponent(state, prompt));
  EXPECT_FALSE(state.InternetClient);
  EXPECT_FALSE(state.InternetHost);
  EXPECT_TRUE(state.MyTurn);
  EXPECT_EQ(state.HostSide, 0);
  EXPECT_EQ(state.RemoteSide, 0);
}

TEST(MainMenus, ExitAsksOnlyWhileOtherWorkIsOpen) {
  ProgramState state;
  ScriptedPrompt prompt(PromptAnswer::No);
  EXPECT_TRUE(ConfirmExit(state, prompt));
  EXPECT_TRUE(prompt.History().empty());

  // Lambdas without captures convert to plain function pointers. Each one sets a single kind of
  // work on a fresh state, so each must be enough by itself to bring up the question.
  const std::vector<std::pair<const char*, void (*)(ProgramState&)>> work = {
      {"game window", [](ProgramState& s) { s.windows.gameWindow = true; }},
      {"autoplay", [](ProgramState& s) { s.windows.autoplayWindow = true; }},
      {"address book", [](ProgramState& s) { s.windows.modelessWindows = 1; }},
      {"game in progress", [](ProgramState& s) { s.GameInProgress = true; }},
      {"connection", [](ProgramState& s) { s.InternetHost = true; }},
  };
  for (const auto& [name, set] : work) {
    ProgramState busy;
    set(busy);
    EXPECT_TRUE(OtherWorkOpen(busy)) << name;
    prompt.Script(PromptAnswer::No);
    EXPECT_FALSE(ConfirmExit(busy, prompt)) << name;
    prompt.Script(PromptAnswer::Yes);
    EXPECT_TRUE(ConfirmExit(busy, prompt)) << name;
  }
  // Five kinds of work, each asked about twice, make ten questions; the idle exit at the start
  // added none.
  EXPECT_EQ(prompt.History().size(), 2 * work.size());
  EXPECT_EQ(prompt.History()[0].title, "Exit");
}

}  // namespace
}  // namespace fb
