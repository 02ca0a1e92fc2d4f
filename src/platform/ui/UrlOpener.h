#pragma once
// The system's "Open" operation: a web address, a help document or a report
// file handed to the desktop's program for its type. Windows take it in their
// constructor so that tests can see what would be opened without starting
// a browser.

#include <QUrl>

namespace fb {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override;
};

}  // namespace fb
