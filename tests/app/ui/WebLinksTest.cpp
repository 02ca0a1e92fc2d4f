/*
 * Checks that web links and help documents go through an opener and a prompt that the caller
 * supplies, so no browser starts and no message box blocks the run. The recording opener notes
 * each address and can be told to fail; the scripted prompt keeps the messages. Each test creates
 * the Qt application first, because the cursor override needs one.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <fstream>

#include "app/ui/WebLinks.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

class WebLinksRecordingOpener final : public UrlOpener {
 public:
  bool Open(const QUrl& url) override {
    opened.push_back(url);
    // Sampled during the call, since the busy pointer is already restored when OpenWebLink
    // returns.
    busyWhileOpening = QGuiApplication::overrideCursor() != nullptr;
    return succeed;
  }
  std::vector<QUrl> opened;
  bool succeed = true;
  bool busyWhileOpening = false;
};

TEST(WebLinksUi, OpensTheTablesAddressAndReportsAFailure) {
  test::QtApp();
  WebLinksRecordingOpener opener;
  ScriptedPrompt prompt;
  EXPECT_TRUE(OpenWebLink(WebLink::ShopForSeasons, opener, prompt));
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].toString().toStdString(), WebLinkFor(WebLink::ShopForSeasons).address);
  EXPECT_TRUE(opener.busyWhileOpening);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the normal pointer is back";
  EXPECT_TRUE(prompt.History().empty());

  // A failed open still tells the user something useful: for this link the message carries the
  // local address.
  opener.succeed = false;
  EXPECT_FALSE(OpenWebLink(WebLink::FindMyIpAddress, opener, prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Current IP Address");
  EXPECT_EQ(prompt.History()[0].text, "Your current IP address is " + LocalIpAddress());
}

TEST(WebLinksUi, AHelpDocumentOpensOnlyWhenItIsThere) {
  test::QtApp();
  test::TempFolder program;
  WebLinksRecordingOpener opener;
  ScriptedPrompt prompt;
  // 99 bytes are refused with a message and 100 are accepted, so a stub of a file counts as
  // absent.
  std::ofstream(program / "2018 Tolvane Manual.pdf") << std::string(99, 'p');
  EXPECT_FALSE(OpenHelpDocument(program.Path(), kManualDocument, opener, prompt));
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_EQ(prompt.History().size(), 1u);

  std::ofstream(program / "2018 Tolvane Manual.pdf") << std::string(100, 'p');
  EXPECT_TRUE(OpenHelpDocument(program.Path(), kManualDocument, opener, prompt));
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0],
            QUrl::fromLocalFile(QString::fromStdString((program / "2018 Tolvane Manual.pdf").string())));
}

}  // namespace
}  // namespace fb
