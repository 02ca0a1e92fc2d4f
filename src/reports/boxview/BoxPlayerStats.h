#pragma once
// The cell steps of the "Player Stats" section, shared by its groups.

#include "reports/boxview/BoxCells.h"

namespace fb {

// The next cell of a row, after the previous one and `BoxColumnGap`.
BoxCell& AddSideBySideBoxColumn(BoxRender& box);
// The same, in the colours of `side` (1 visitor, 2 home).
BoxCell& AddSideBySideBoxHeadlineColumnTeamColor(BoxRender& box, int side);
// Where the next group starts: 1.8 rows below the top of the lowest cell
// that shows something.
double FindNextStatTopSideBySideBox(const BoxRender& box);

}  // namespace fb
