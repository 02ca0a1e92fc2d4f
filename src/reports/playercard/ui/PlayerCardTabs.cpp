#include "reports/playercard/ui/PlayerCardTabs.h"

#include "reports/playercard/ui/GameLogsTab.h"
#include "reports/playercard/ui/PlayResultsTab.h"

namespace fb {

std::vector<PlayerCardTab*> MakePlayerCardTabs(QWidget* parent) {
  std::vector<PlayerCardTab*> tabs;
  tabs.push_back(MakePlayResultsTab(parent));
  tabs.push_back(MakeGameLogsTab(parent));
  return tabs;
}

}  // namespace fb
