#include "reports/playercard/ui/PlayerCardTabs.h"

#include "reports/playercard/ui/StatisticsTab.h"

namespace fb {

std::vector<PlayerCardTab*> MakePlayerCardTabs(QWidget* parent) {
  return {
      MakeStatisticsTab(parent),
  };
}

}  // namespace fb
