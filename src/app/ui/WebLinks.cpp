/*
 * Opens links and help documents through the given UrlOpener under a wait pointer, and turns to
 * the prompt helpers when an address fails or a document is not found.
 */
#include "app/ui/WebLinks.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkInterface>

namespace fb {

namespace {

// Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives it
// on every way out, and a copy would restore twice.
class BusyPointer final {
 public:
  BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

bool OpenBusy(const QUrl& url, UrlOpener& opener) {
  BusyPointer busy;
  return opener.Open(url);
}

}  // namespace

bool OpenWebLink(WebLink link, UrlOpener& opener, Prompt& prompt) {
  const WebLinkEntry& entry = WebLinkFor(link);
  const QUrl url(QString::fromUtf8(entry.address.data(), static_cast<qsizetype>(entry.address.size())));
  if (OpenBusy(url, opener)) return true;
  // The wait pointer is already gone here, since OpenBusy has returned.
  ReportWebLinkFailure(entry, entry.failureAppendsLocalAddress ? LocalIpAddress() : std::string(), prompt);
  return false;
}

bool OpenHelpDocument(const std::filesystem::path& ProgramFolder, std::string_view document, UrlOpener& opener,
                      Prompt& prompt) {
  const auto path = LocateHelpDocument(ProgramFolder, document, prompt);
  if (!path) return false;
  return OpenBusy(QUrl::fromLocalFile(QString::fromStdString(path->string())), opener);
}

std::string LocalIpAddress() {
  // The first IPv4 address that is not loopback wins; without one, the loopback address is
  // returned.
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
      return address.toString().toStdString();
    }
  }
  return QHostAddress(QHostAddress::LocalHost).toString().toStdString();
}

}  // namespace fb
