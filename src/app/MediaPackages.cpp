/*
 * Unpacks the picture and sound archives from the program folder into the data folders, removes
 * image files too short to be pictures, and finds help documents and web links for the menus. The
 * Unzip functions work silently and return the result, while the Reinstall functions ask first and
 * then describe the same result to the user. Both cleaning routines list a folder completely
 * before deleting from it, but they differ in how they treat errors and in how short a file must
 * be.
 */
#include "app/MediaPackages.h"

#include <system_error>
#include <vector>

#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr std::uintmax_t kBlankImageBytes = 10;        // shorter files are left-overs, not pictures
constexpr std::size_t kUnforcedCleanFileLimit = 1000;  // a folder this full is skipped unless forced
constexpr std::uintmax_t kSmallestHelpDocument = 100;  // anything shorter is a broken copy
constexpr std::size_t kRefusalsShown = 10;             // a message box cannot show a long list

constexpr std::string_view kReinstallSoundsQuestion = "Reinstall Default Game Sounds?";
constexpr std::string_view kReinstallStadiumsQuestion = "Reinstall Default Stadium Photos?";

ZipExtractResult Unzip(const fs::path& ProgramFolder, std::string_view archive, const fs::path& target) {
  return ExtractZipFlat(ResolveInFolder(ProgramFolder, archive), target);
}

// The cases are tested in this order because an archive that did not open has no counts worth
// showing. With 12 refused files the text names the first 10 and ends with "... and 2 more."
std::string DescribeReinstall(const ZipExtractResult& result, std::string_view archive, const fs::path& ProgramFolder) {
  if (result.Complete()) return "Complete!";
  if (!result.opened) {
    return "Unable to open '" + std::string(archive) + "' in " + ProgramFolder.string() + ". Nothing was reinstalled.";
  }
  std::string text = std::to_string(result.extracted) + " files were reinstalled, but these were not:";
  for (std::size_t i = 0; i < result.refused.size() && i < kRefusalsShown; ++i) text += "\n" + result.refused[i];
  if (result.refused.size() > kRefusalsShown) {
    text += "\n... and " + std::to_string(result.refused.size() - kRefusalsShown) + " more.";
  }
  return text;
}

// The result says whether the user agreed, not whether the files were unpacked; a failure shows
// only in the message.
bool Reinstall(std::string_view question, std::string_view archive, const fs::path& target,
               const fs::path& ProgramFolder, Prompt& prompt) {
  if (!prompt.AskYesNo(question, question)) return false;
  const ZipExtractResult result = Unzip(ProgramFolder, archive, target);
  prompt.Inform(DescribeReinstall(result, archive, ProgramFolder), question);
  return true;
}

// The plain files of `folder` (no links, no sub-folders), or nullopt when it
// cannot be listed. A missing folder holds nothing.
std::optional<std::vector<fs::path>> ListFiles(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> files;
  // A missing folder and one that cannot be examined both answer false, and only the error code
  // tells them apart.
  if (!fs::exists(folder, ec)) {
    if (ec) return std::nullopt;
    return files;
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status looks at the link itself, so a link to a picture is left out and the cleaners
    // never delete it. The error is checked before the loop moves on, as the next increment would
    // overwrite it.
    if (it->symlink_status(ec).type() == fs::file_type::regular) files.push_back(it->path());
    if (ec) return std::nullopt;
  }
  if (ec) return std::nullopt;
  return files;
}

// False when an error should end the whole run.
bool CleanFolder(const fs::path& folder, bool force) {
  const auto files = ListFiles(folder);
  if (!files) return false;
  // Counts as success, so the folders after this one are still cleaned. A folder of 999 files is
  // gone through, one of 1000 is skipped.
  if (!force && files->size() >= kUnforcedCleanFileLimit) return true;
  for (const auto& file : *files) {
    std::error_code ec;
    const auto length = fs::file_size(file, ec);
    if (ec) return false;
    // A file of 9 bytes goes and one of 10 stays. remove also returns false when the file is
    // already gone, so only a set error code counts as a failure.
    if (length < kBlankImageBytes && !fs::remove(file, ec) && ec) return false;
  }
  return true;
}

}  // namespace

ZipExtractResult UnzipStadiums(const DataFolders& folders, const fs::path& ProgramFolder) {
  return Unzip(ProgramFolder, kStadiumPackageArchive, folders.stadiums);
}

ZipExtractResult UnzipSounds(const DataFolders& folders, const fs::path& ProgramFolder) {
  return Unzip(ProgramFolder, kSoundPackageArchive, folders.sounds);
}

ZipExtractResult UnzipPlayDiagrams(const DataFolders& folders, const fs::path& ProgramFolder) {
  return Unzip(ProgramFolder, kPlayDiagramsArchive, folders.playDiagrams);
}

ZipExtractResult UnzipLogos(const DataFolders& folders, const fs::path& ProgramFolder) {
  return Unzip(ProgramFolder, kLogosArchive, folders.logos);
}

bool ReinstallSoundFiles(const DataFolders& folders, const fs::path& ProgramFolder, Prompt& prompt) {
  return Reinstall(kReinstallSoundsQuestion, kSoundPackageArchive, folders.sounds, ProgramFolder, prompt);
}

bool ReinstallStadiumPhotos(const DataFolders& folders, const fs::path& ProgramFolder, Prompt& prompt) {
  return Reinstall(kReinstallStadiumsQuestion, kStadiumPackageArchive, folders.stadiums, ProgramFolder, prompt);
}

// The force request is taken and cleared before any work, so it holds for one run even if that run
// stops early. The first folder with an error ends the run and leaves the later ones untouched.
void CleanImageFiles(const DataFolders& folders, const fs::path& PhotoFolder, bool& ForceImageClean) {
  const bool force = ForceImageClean;
  ForceImageClean = false;
  for (const fs::path* folder : {&PhotoFolder, &folders.logos, &folders.uniforms, &folders.stadiums}) {
    if (!CleanFolder(*folder, force)) return;
  }
}

// Forces the run so that folders of 1000 files or more are cleaned as well. The caller's flag is
// false again afterwards.
void RemoveBlankImages(const DataFolders& folders, const fs::path& PhotoFolder, bool& ForceImageClean, Prompt& prompt) {
  ForceImageClean = true;
  CleanImageFiles(folders, PhotoFolder, ForceImageClean);
  prompt.Inform("Blank Images Removed!", "Blank Images Removed!");
}

// Milder than CleanImageFiles: only files of length zero go, uniforms are not looked at, and there
// is no limit on the number of files. An error skips that file or folder and the rest carries on.
void RemoveEmptyImagesAtClose(const DataFolders& folders, const fs::path& PhotoFolder) {
  for (const fs::path* folder : {&PhotoFolder, &folders.logos, &folders.stadiums}) {
    const auto files = ListFiles(*folder);
    if (!files) continue;
    for (const auto& file : *files) {
      std::error_code ec;
      if (fs::file_size(file, ec) == 0 && !ec) fs::remove(file, ec);
    }
  }
}

std::optional<fs::path> LocateHelpDocument(const fs::path& ProgramFolder, std::string_view document, Prompt& prompt) {
  const fs::path path = ResolveInFolder(ProgramFolder, document);
  // Judges by length alone: a document of 99 bytes is reported as not found, one of 100 is
  // accepted.
  if (FileLength(path) >= kSmallestHelpDocument) return path;
  const std::string message = "Unable to locate '" + std::string(document) + "' in " + ProgramFolder.string();
  prompt.Inform(message, message);
  return std::nullopt;
}

void ExplainFirewallPort(Prompt& prompt) {
  const std::string port = std::to_string(kInternetPlayPort);
  prompt.Inform("Tolvane does not open firewall ports on this system. Internet play uses TCP port " + port +
                    ": if a firewall is running, allow incoming connections on that port.",
                "Firewall Port " + port);
}

const std::array<WebLinkEntry, static_cast<std::size_t>(WebLink::kCount)>& WebLinkTable() {
  // The maker's pages live under the reserved example domains until real
  // addresses are chosen; the order follows the enum.
  static constexpr std::array<WebLinkEntry, static_cast<std::size_t>(WebLink::kCount)> kTable{{
      {WebLink::MakerHomePicture, "https://www.example.com/", AfterWebLink::RestorePointer, "", ""},
      {WebLink::VisitMaker, "https://www.example.com/", AfterWebLink::PaintNews, "Unable To Find Find Page!", ""},
      {WebLink::ServiceUpdates, "https://www.example.com/support/updates", AfterWebLink::PaintNews,
       "Unable To Find Find Page!", ""},
      {WebLink::ShopForSeasons, "https://www.example.com/shop/seasons", AfterWebLink::PaintNews,
       "Unable To Connect To Page!", ""},
      {WebLink::VarnelStadiumPackage, "https://www.example.com/downloads/varnel-stadium-package",
       AfterWebLink::PaintNews, "Unable To Connect To Page!", ""},
      {WebLink::RouterPortGuide, "https://www.example.org/router-port-forwarding/32019", AfterWebLink::PaintNews, "",
       ""},
      {WebLink::FindMyIpAddress, "https://www.example.net/my-ip-address", AfterWebLink::PaintNews,
       "Your current IP address is ", "Current IP Address", true},
      {WebLink::InternetHelp, "https://ip.example.net/", AfterWebLink::RestorePointer, "Unable To Find IP Address!",
       ""},
      {WebLink::MakerSocialMedia, "https://social.example.com/tolvane", AfterWebLink::RestorePointer, "", ""},
  }};
  return kTable;
}

// Takes the enum's value as the index, with no search or range check. A row out of place would
// answer for the wrong link, and kCount must not be passed.
const WebLinkEntry& WebLinkFor(WebLink link) { return WebLinkTable()[static_cast<std::size_t>(link)]; }

// An entry without failure text fails silently. One without a caption uses the text as its
// caption, before any address is added. Only the FindMyIpAddress row asks for the local address to
// be appended.
void ReportWebLinkFailure(const WebLinkEntry& entry, std::string_view localAddress, Prompt& prompt) {
  if (entry.failureText.empty()) return;
  std::string text(entry.failureText);
  if (entry.failureAppendsLocalAddress) text += localAddress;
  prompt.Inform(text, entry.failureCaption.empty() ? entry.failureText : entry.failureCaption);
}

}  // namespace fb
