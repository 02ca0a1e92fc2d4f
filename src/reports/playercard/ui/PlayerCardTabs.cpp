#include "reports/playercard/ui/PlayerCardTabs.h"

#include "reports/playercard/ui/UsageTab.h"

namespace fb {

std::vector<PlayerCardTab*> MakePlayerCardTabs(QWidget* parent) {
  std::vector<PlayerCardTab*> tabs;
  tabs.push_back(MakeUsageTab(parent));
  return tabs;
}

}  // namespace fb
