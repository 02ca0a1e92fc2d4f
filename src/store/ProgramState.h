#pragma once
// Everything the program keeps from start-up to exit outside a season
// folder: the set-up, the folders, the era table, the phrase table, the
// parks, the address book, and the flags the main window's start-up and
// menus read. Created once by the start-up and passed by reference; nothing
// here is a program-wide variable.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "store/AddressBook.h"
#include "store/EraTable.h"
#include "store/ParksFile.h"
#include "store/PhraseFile.h"
#include "store/ProgramSetup.h"
#include "store/TeamNameRules.h"
#include "store/VersionLabel.h"

namespace fb {

namespace fs = std::filesystem;

// The windows whose being open changes what the main window lets the user
// do. Each window sets its flag while it is shown.
struct OpenWindows {
  bool gameWindow = false;      // GAMEFORM
  bool rosterWindow = false;    // ROSTERFORM
  bool modelWindow = false;     // FBMODEL
  bool penaltyWindow = false;   // REFEREE
  bool autoplayWindow = false;  // AUTOPLAYSKED
  // Windows opened from the main window without waiting (address book,
  // internet settings, backups ...), counted so that Exit can ask first.
  int modelessWindows = 0;
};

// The layout values of the main window that other windows read.
struct ScreenLayout {
  double ScreenScaleX = 1;
  double ScreenScaleY = 1;
  double ScreenWidthPixels = 0;
  double ScreenHeightPixels = 0;
  double ScreenAspect = 0;
  int CommandLabelFontSize = 10;
};

struct ProgramState {
  // The data root and its media folders (`PhotoFolder`, `LogoFolder`,
  // `StadiumPictureFolder`, `SoundFolder`, `PlayDiagramFolder`,
  // `UniformFolder`) and the program folder.
  DataFolders folders;
  // The root the encyclopedias and the all-time records live in.
  fs::path DataRootFolder;
  // Where player photos are read: the data root's folder, or the league's
  // own when its rules say so.
  fs::path PhotoFolder;

  // `ProgramFolder` and `LeagueFolder` live in the set-up.
  ProgramSetup setup;
  // The screen the set-up's stored window positions are checked against, in
  // twips.
  ScreenExtent screen;

  EraTables eraTables;
  bool eraTablesBuilt = false;
  PhraseTable phrases;
  ParkTable parks;
  // The rules tied to real team names, read at start-up from the program
  // folder; empty when the file is missing.
  TeamNameRuleTable teamNameRules;
  AddressBook addressBook;
  // Descriptions of the installed speech voices, in the engine's order, for
  // the game preferences' voice list. Empty on a machine without speech.
  std::vector<std::string> speechVoices;
  int LatestSeasonYear = 0;
  // Season year of the team last read into play side 1. The league-wide pass
  // leaves its last team there, and the rules loader takes three defaults
  // from it; games and the roster screen have sides of their own.
  int SideOneSeasonYear = 0;
  // Caption of the main window's off-screen label, which nothing changes; the
  // rules loader compares it for one old repair.
  std::string CurrentLabelCaption{"Current League"};
  // The About box's edition and version texts, read by other windows.
  AboutLabels aboutLabels;
  // The season package installed on a first start that finds no league;
  // empty for none (tests start without one).
  fs::path demoPackage;

  // Mode flags.
  bool PlayoffGameFlag = false;
  std::string ScreenMode;
  bool GameStarted = false;
  bool GameInProgress = false;
  bool GameOver = false;
  // The news page's tables are stale: the next activation of the main
  // window rebuilds them instead of only repainting the page.
  bool NewsRebuildPending = true;
  // Set by a news-page link before it opens a window, so that the
  // activation when that window closes leaves the page as it was.
  bool NewsSkipOnce = false;
  bool AutoplayRunning = false;
  bool InstantMode = false;
  bool InternetHost = false;
  bool InternetClient = false;
  int HostSide = 0;
  int RemoteSide = 0;
  bool MyTurn = true;
  // `ForceImageClean`: read and cleared by the image clean-up.
  bool ForceImageClean = false;

  // Interceptions against man coverage, and those of them made by the
  // receiver's cover man, over every game played since the program started;
  // the league statistics check reads them.
  std::int64_t ManCoverageInterceptions = 0;
  std::int64_t CoverManInterceptions = 0;
  // Accepted fouls of every game played since the program started, by kind;
  // the league statistics check reads them.
  struct PenaltyTallies {
    std::int64_t OffensePenaltyTally = 0;
    std::int64_t DefensePenaltyTally = 0;
    std::int64_t SpecialPenaltyTally = 0;
    std::int64_t InterferenceTally = 0;
    std::int64_t OffenseHoldingTally = 0;
    std::int64_t PersonalFoulTally = 0;
    std::int64_t FalseStartTally = 0;
    std::int64_t EncroachmentTally = 0;
    std::int64_t RoughingPasserTally = 0;
    // Players ejected after a fight.
    std::int64_t EjectionTally = 0;
  } penaltyTallies;

  OpenWindows windows;
  ScreenLayout layout;
};

}  // namespace fb
