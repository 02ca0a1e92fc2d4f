/*
 * Hands the address to Qt's desktop services and returns their result.
 */
#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>

namespace fb {

bool DesktopUrlOpener::Open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace fb
