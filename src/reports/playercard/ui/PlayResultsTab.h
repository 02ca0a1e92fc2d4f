#pragma once
// "Play Results": the player's runs, catches and passes of the replay season
// by kind and depth, three fixed-pitch tables side by side.

#include <QWidget>

#include "platform/TextGrid.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/ui/PlayerCardTab.h"

namespace fb {

PlayerCardTab* MakePlayResultsTab(QWidget* parent);

// Paints a grid of fixed-pitch lines: the headings and cells as the core
// built them (record texts are Windows-1252), every column at least as wide
// as its texts. The game logs page paints its grids the same way.
void PaintFixedPitchGrid(GridTable& table, const TextGrid& grid);

}  // namespace fb
