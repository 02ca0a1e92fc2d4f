#include "net/ui/InternetWindowCommands.h"

#include <QPointer>
#include <memory>

#include "net/ui/AddressBookWindow.h"
#include "net/ui/InternetSettingsWindow.h"

namespace fb {

namespace {

template <class Window>
void ShowKept(QPointer<Window>& kept, ProgramState& program, Prompt& prompt, QWidget& owner) {
  if (kept.isNull()) kept = new Window(program, prompt, &owner);
  kept->show();
  kept->raise();
  kept->activateWindow();
}

}  // namespace

void RegisterInternetWindowCommands(std::map<std::string, std::function<void()>, std::less<>>& commands,
                                    ProgramState& program, Prompt& prompt, QWidget& window) {
  auto book = std::make_shared<QPointer<AddressBookWindow>>();
  commands.emplace("LeagueAddressBookMenu",
                   [book, &program, &prompt, &window] { ShowKept(*book, program, prompt, window); });
  auto settings = std::make_shared<QPointer<InternetSettingsWindow>>();
  commands.emplace("InternetSetup",
                   [settings, &program, &prompt, &window] { ShowKept(*settings, program, prompt, window); });
}

}  // namespace fb
