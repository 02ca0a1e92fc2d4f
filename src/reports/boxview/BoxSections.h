#pragma once
// The sections of the box score view. Each reads the box score text and what
// travels with it from the render's input, takes cells from its pool at
// `BoxTop` (and `BoxSectionTop` for the two-column ones), and leaves
// `BoxLabelCount` and `BoxTop` past what it placed. A section whose block is
// missing from the text places nothing.

#include "reports/boxview/BoxCells.h"

namespace fb {

void BoxScoreScoring(BoxRender& box);
void BoxScoreDriveSummary(BoxRender& box);
void BoxScoreTeamStats(BoxRender& box);
void BoxScoreInjuries(BoxRender& box);
void BoxScoreHighlights(BoxRender& box);
void BoxScoreLineups(BoxRender& box);
// The side-by-side player statistics ("Player Stats").
void DisplayBoxScoreSideBySidePlayerStats2014(BoxRender& box);

}  // namespace fb
