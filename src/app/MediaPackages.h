#pragma once
// The pictures and sounds the program ships as four archives in the program
// folder, the maintenance commands that work on the media folders, the help
// documents, and the table of web addresses the menus open.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/ZipArchive.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kStadiumPackageArchive = "FootballStadiumPackage-Basic.zip";
inline constexpr std::string_view kSoundPackageArchive = "FootballSoundPackage.zip";
inline constexpr std::string_view kPlayDiagramsArchive = "FootballPlayDiagrams.zip";
inline constexpr std::string_view kLogosArchive = "FootballLogos.zip";

inline constexpr std::string_view kManualDocument = "2018 Tolvane Manual.pdf";
inline constexpr std::string_view kStrategyGuideDocument = "Tolvane Football Strategy Guide.pdf";

inline constexpr int kInternetPlayPort = 32019;  // TCP

// Each unpacks its archive from `ProgramFolder` straight into its media
// folder. A missing archive leaves the folder as it was; the result says what
// was written and what was refused.
ZipExtractResult UnzipStadiums(const DataFolders& folders, const fs::path& ProgramFolder);
ZipExtractResult UnzipSounds(const DataFolders& folders, const fs::path& ProgramFolder);
ZipExtractResult UnzipPlayDiagrams(const DataFolders& folders, const fs::path& ProgramFolder);
ZipExtractResult UnzipLogos(const DataFolders& folders, const fs::path& ProgramFolder);

// "Reinstall Sound Files" and "Reinstall Stadiums Photos": ask, unpack on
// Yes, and report what the unpacking did. Return whether it was asked for.
bool ReinstallSoundFiles(const DataFolders& folders, const fs::path& ProgramFolder, Prompt& prompt);
bool ReinstallStadiumPhotos(const DataFolders& folders, const fs::path& ProgramFolder, Prompt& prompt);

// Deletes every file under 10 bytes in the photo, logo, uniform and stadium
// folders, skipping a folder of 1000 files or more unless `ForceImageClean`
// is set; clears `ForceImageClean` in every case. `PhotoFolder` is apart from
// `folders` because a league may keep its photos in a folder of its own.
void CleanImageFiles(const DataFolders& folders, const fs::path& PhotoFolder, bool& ForceImageClean);

// "Remove Blank Photo, Logo, and Stadium Images".
void RemoveBlankImages(const DataFolders& folders, const fs::path& PhotoFolder, bool& ForceImageClean, Prompt& prompt);

// The clean-up when the main window closes: zero-length files only, in the
// photo, logo and stadium folders, however many files they hold.
void RemoveEmptyImagesAtClose(const DataFolders& folders, const fs::path& PhotoFolder);

// The help document's path when it holds 100 bytes or more; otherwise says
// "Unable to locate ..." through `prompt` and gives nullopt.
std::optional<fs::path> LocateHelpDocument(const fs::path& ProgramFolder, std::string_view document, Prompt& prompt);

// "Open Windows Firewall Port 32019": this program opens no firewall port, so
// the command tells the user which port to allow instead of claiming success.
void ExplainFirewallPort(Prompt& prompt);

enum class WebLink {
  MakerHomePicture,  // the picture on the main window
  VisitMaker,
  ServiceUpdates,
  ShopForSeasons,
  VarnelStadiumPackage,
  RouterPortGuide,
  FindMyIpAddress,
  InternetHelp,
  MakerSocialMedia,  // the About box
  kCount
};

// What happens after a link was handed to the system browser.
enum class AfterWebLink { RestorePointer, PaintNews };

struct WebLinkEntry {
  WebLink link;
  std::string_view address;
  AfterWebLink after;
  // Empty when a failure shows nothing. The caption equals the text unless
  // `failureCaption` is given.
  std::string_view failureText;
  std::string_view failureCaption;
  // "Find My IP Address" falls back to showing the machine's own address.
  bool failureAppendsLocalAddress = false;
};

// The one place that holds the addresses the program opens.
const std::array<WebLinkEntry, static_cast<std::size_t>(WebLink::kCount)>& WebLinkTable();
const WebLinkEntry& WebLinkFor(WebLink link);

// Reports a failed opening of `entry` as the table says; `localAddress` is
// used only by the entries that show it.
void ReportWebLinkFailure(const WebLinkEntry& entry, std::string_view localAddress, Prompt& prompt);

}  // namespace fb
