/*
 * Creates the player card's pages under one parent and returns them as base-class pointers, so the
 * form needs no page's header to build its tabs.
 */
#include "reports/playercard/ui/PlayerCardTabs.h"

#include "reports/playercard/ui/GameLogsTab.h"
#include "reports/playercard/ui/HistoryTab.h"
#include "reports/playercard/ui/PlayResultsTab.h"
#include "reports/playercard/ui/RatingsTab.h"
#include "reports/playercard/ui/StatisticsTab.h"
#include "reports/playercard/ui/UsageTab.h"

namespace fb {

std::vector<PlayerCardTab*> MakePlayerCardTabs(QWidget* parent) {
  std::vector<PlayerCardTab*> tabs;
  // PLAYERFORM::BuildControls calls addTab in vector order, so moving a push_back moves that tab.
  tabs.push_back(MakeStatisticsTab(parent));
  tabs.push_back(MakePlayResultsTab(parent));
  tabs.push_back(MakeGameLogsTab(parent));
  tabs.push_back(MakeHistoryTab(parent));
  tabs.push_back(MakeUsageTab(parent));
  tabs.push_back(MakeRatingsTab(parent));
  return tabs;
}

}  // namespace fb
