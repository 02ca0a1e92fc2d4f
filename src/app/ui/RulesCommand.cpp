/*
 * Adds the command that runs the league rules screen, building the screen at the first call and
 * reusing it afterwards through a pointer that copies of the command share.
 */
#include "app/ui/RulesCommand.h"

#include <QPointer>
#include <memory>
#include <utility>

#include "platform/ui/BackgroundPicture.h"
#include "seasonscreen/ui/RulesWindow.h"

namespace fb {

void RegisterRulesCommand(SeasonCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                          DialogRunner& dialogs, QWidget& window, std::filesystem::path backgroundPicture,
                          std::function<void()> changed) {
  // The main window owns the screen once it is made.
  auto screen = std::make_shared<QPointer<RulesWindow>>();
  commands.emplace("RULESformdisplay", [screen, &program, &league, &prompt, &dialogs, &window,
                                        picture = std::move(backgroundPicture), changed = std::move(changed)] {
    // The QPointer turns null if the screen is destroyed elsewhere, in which case a new one is
    // built instead of a dead one being run.
    if (screen->isNull()) {
      *screen = new RulesWindow(program, league, prompt, &window);
      SetBackgroundPicture(**screen, picture);
    }
    dialogs.Run(**screen);
    if (changed) changed();
  });
}

}  // namespace fb
