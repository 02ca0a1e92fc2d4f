/*
 * Fills a command table with the entries that open the internet windows, and extends its
 * disconnect entry so that it can end the session too. The address book and settings go through
 * ShowKept, while hosting, joining and chat go to one InternetSessions that the commands' closures
 * own together. The disconnect entry has to be in the table beforehand, or it is not extended. The
 * closures hold references to program, prompt and window, which must outlive them.
 */
#include "net/ui/InternetWindowCommands.h"

#include <QPointer>
#include <memory>

#include "net/ui/AddressBookWindow.h"
#include "net/ui/InternetSessions.h"
#include "net/ui/InternetSettingsWindow.h"
#include "platform/ui/QtSoundPlayer.h"

namespace fb {

namespace {

template <class Window>
void ShowKept(QPointer<Window>& kept, ProgramState& program, Prompt& prompt, QWidget& owner) {
  // The owner may delete the window; QPointer then reads null and a new one is made.
  if (kept.isNull()) kept = new Window(program, prompt, &owner);
  kept->show();
  kept->raise();
  kept->activateWindow();
}

}  // namespace

InternetSessions& RegisterInternetWindowCommands(std::map<std::string, std::function<void()>, std::less<>>& commands,
                                    ProgramState& program, Prompt& prompt, QWidget& window,
                                    std::function<void()> rolesChanged, ClientGameOpener openClientGame) {
  auto book = std::make_shared<QPointer<AddressBookWindow>>();
  commands.emplace("LeagueAddressBookMenu",
                   [book, &program, &prompt, &window] { ShowKept(*book, program, prompt, window); });
  auto settings = std::make_shared<QPointer<InternetSettingsWindow>>();
  commands.emplace("InternetSetup",
                   [settings, &program, &prompt, &window] { ShowKept(*settings, program, prompt, window); });

  // The session and its sounds live as long as the commands do.
  struct Kept {
    // Declared first so that it is destroyed last: the session is given a raw pointer to it.
    std::unique_ptr<QtSoundPlayer> sounds;
    std::unique_ptr<InternetSessions> sessions;
  };
  auto kept = std::make_shared<Kept>();
  kept->sounds = std::make_unique<QtSoundPlayer>(&window);
  kept->sessions =
      std::make_unique<InternetSessions>(program, prompt, window, kept->sounds.get(), std::move(rolesChanged));
  kept->sessions->SetClientGameOpener(std::move(openClientGame));
  commands.emplace("HostGameSession", [kept] { kept->sessions->ShowHostWindow(); });
  commands.emplace("JoinGameSession", [kept] { kept->sessions->ShowJoinWindow(); });
  commands.emplace("InternetChat", [kept] { kept->sessions->ShowChat(); });
  // The main window's "Disconnect From Internet Opponent" drops the roles;
  // the connection goes with them.
  if (auto disconnect = commands.find("InternetDisconnect"); disconnect != commands.end()) {
    // The old action is moved into the new closure before the assignment replaces it.
    disconnect->second = [kept, dropRoles = std::move(disconnect->second), &program] {
      if (dropRoles) dropRoles();
      // Tested after the old action has run, so the session stays while either role is still set.
      if (!program.InternetHost && !program.InternetClient) kept->sessions->EndSession();
    };
  }
  return *kept->sessions;
}

}  // namespace fb
