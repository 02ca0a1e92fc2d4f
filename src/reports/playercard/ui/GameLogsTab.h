#pragma once
// "Game Logs": the player's games of the replay season in the category of
// the inner tab strip, and his injury history beside them.

#include <QWidget>

#include "reports/playercard/ui/PlayerCardTab.h"

namespace fb {

PlayerCardTab* MakeGameLogsTab(QWidget* parent);

}  // namespace fb
