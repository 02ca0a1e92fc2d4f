#pragma once
// Hands web addresses and help documents to the desktop, the only place the
// program opens anything outside itself.

#include <QUrl>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/MediaPackages.h"
#include "platform/Prompt.h"

namespace fb {

// The system's "Open" operation. Windows take it in their constructor so
// that tests can see what would be opened without starting a browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override;
};

// Opens the link's address with the busy pointer shown meanwhile and reports
// a failure as the link table says. Returns whether it opened, so that the
// caller can repaint the news for the links whose `after` says so.
bool OpenWebLink(WebLink link, UrlOpener& opener, Prompt& prompt);

// Opens a help document of the program folder when it is there; says
// "Unable to locate ..." when it is not.
bool OpenHelpDocument(const std::filesystem::path& ProgramFolder, std::string_view document, UrlOpener& opener,
                      Prompt& prompt);

// This machine's address on the local network as "Find My IP Address"
// shows it when no page can be opened.
std::string LocalIpAddress();

}  // namespace fb
