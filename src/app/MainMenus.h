#pragma once
// The main window's commands as data: the seven menus with every item, the
// row of 14 command labels, which of them are enabled in which state, the
// layout of the label row, the season chooser and the ways the program ends.
// The window only builds what this table says and applies what these rules
// decide, so a test can sweep every entry without a window.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace fs = std::filesystem;

enum class MainMenu { Play, Organize, Setup, Reports, Internet, Utilities, Help, kCount };
inline constexpr int kMainMenuCount = static_cast<int>(MainMenu::kCount);

inline constexpr std::array<std::string_view, kMainMenuCount> kMainMenuCaptions{
    "&Play", "&Organize", "&Setup", "&Reports", "&Internet", "&Utilities", "&Help"};

struct MenuEntry {
  MainMenu menu;
  // The control of the sub-menu the item sits in; empty for an item of the
  // menu itself.
  std::string_view parent;
  std::string_view caption;
  std::string_view control;
  // Switched off while the game window is shown.
  bool offInGame;
  bool submenu;
};

// Every item in menu order; a sub-menu comes before its items.
std::span<const MenuEntry> MainMenuEntries();
const MenuEntry* FindMenuEntry(std::string_view control);

inline constexpr int kCommandLabelCount = 14;
inline constexpr int kExitCommandIndex = 13;
inline constexpr std::string_view kExitCaption = "Exit";

struct CommandLabelEntry {
  std::string_view caption;
  std::string_view toolTip;  // empty: none
  // The menu item whose work the label does; empty for "Exit".
  std::string_view control;
};

const std::array<CommandLabelEntry, kCommandLabelCount>& CommandLabels();
// The entry a click dispatches to is chosen by the label's caption.
const CommandLabelEntry* FindCommandLabel(std::string_view caption);

// Whether the program has the window or work behind a control yet. A
// command without it stays visible but disabled, so nothing pretends to
// work.
using CommandAvailable = std::function<bool(std::string_view control)>;

struct MenuEnabling {
  std::array<bool, kMainMenuCount> menus{};
  // By index into MainMenuEntries().
  std::vector<bool> items;
  std::array<bool, kCommandLabelCount> commandLabels{};
  // While a game, roster, modelling or penalty window is shown the labels
  // ignore clicks and hovering altogether.
  bool commandLabelsInert = false;
};

// `gamePlaying`: a game runs on the game thread. It holds the league until
// it is handed back, so the commands switched off for the game window are
// off then too, shown or not.
MenuEnabling ComputeMenuEnabling(const ProgramState& state, const CommandAvailable& available,
                                 bool gamePlaying = false);

// The label row of `ResizeMainMenu`, in twips of the window's outer size.
struct CommandRowLayout {
  double ScreenScaleX = 0;
  double ScreenScaleY = 0;
  int CommandLabelFontSize = 0;
  std::array<double, kCommandLabelCount> left{};
  std::array<double, kCommandLabelCount> width{};
  double top = 0;
  double height = 0;
};

CommandRowLayout LayOutCommandRow(double width, double height);

// The season chooser. The sub-folders of the seasons root in the order the
// file system gives them; names that could not stand as a bare folder name
// are left out. nullopt when the root cannot be listed.
std::optional<std::vector<std::string>> ListSeasons(const fs::path& seasonsRoot);

// What the chooser shows before a season is picked: the season's name, as the
// list names it, when its folder lies inside the seasons root, else nothing.
std::string SeasonChooserText(const fs::path& leagueFolder, const fs::path& seasonsRoot);

// Makes the season `name` the current one and loads its team list, rules,
// schedule and record book. `name` must be a bare folder name inside the
// seasons root; anything else is refused and nothing changes.
bool ChooseSeason(ProgramState& state, League& league, std::string_view name, Prompt& prompt);
// The same for a season folder anywhere: a playoff folder lies beside its
// regular season, which need not be in the seasons root.
void OpenSeasonFolder(ProgramState& state, League& league, const fs::path& folder, Prompt& prompt);

// "Disconnect From Internet Opponent". Returns true when a connection was
// given up, so the caller enables the menus again and repaints. `endSession`
// closes the connection, whose end gives up the roles; without one the roles
// are given up here.
bool DisconnectFromInternetOpponent(ProgramState& state, Prompt& prompt, const std::function<void()>& endSession = {});

// Whether ending the program now would leave a game, a connection or
// another window behind.
bool OtherWorkOpen(const ProgramState& state);

// Asks before ending while other work is open; true when the program may end.
bool ConfirmExit(const ProgramState& state, Prompt& prompt);

}  // namespace fb
