#pragma once
// Hands web addresses and help documents to the desktop, the only place the
// program opens anything outside itself.

#include <QUrl>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/MediaPackages.h"
#include "platform/Prompt.h"
#include "platform/ui/UrlOpener.h"

namespace fb {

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
