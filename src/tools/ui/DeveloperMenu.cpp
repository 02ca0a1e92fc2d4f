/*
 * Builds the menu when the environment asks for it, with the caller's callbacks kept alive by its
 * connections.
 */
#include "tools/ui/DeveloperMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <memory>
#include <utility>

namespace fb {

bool DeveloperToolsWanted() {
  const char* wanted = std::getenv("FB_DEV_TOOLS");
  // An empty value counts as unset; any other text, even "0", shows the menu.
  return wanted != nullptr && *wanted != '\0';
}

QMenu* AddDeveloperMenu(QMenuBar& bar, DeveloperCommands commands) {
  if (!DeveloperToolsWanted()) return nullptr;
  QMenu* menu = bar.addMenu(QStringLiteral("&Developer"));
  menu->setObjectName(QStringLiteral("DeveloperMenu"));
  auto shared = std::make_shared<DeveloperCommands>(std::move(commands));
  QAction* check = menu->addAction(QStringLiteral("&League Stat Check"));
  check->setObjectName(QStringLiteral("LeagueStatCheck"));
  QObject::connect(check, &QAction::triggered, menu, [shared] { shared->leagueStatCheck(); });
  // Asked again at each opening, since a game may have started or ended since the last one.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [shared, check] { check->setEnabled(!shared->gamePlaying()); });
  return menu;
}

}  // namespace fb
