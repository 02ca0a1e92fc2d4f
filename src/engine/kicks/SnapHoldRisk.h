#pragma once
// The weight of a fumbled snap or hold on a place kick, shared by the field
// goal and the kicked try, which clamp it each to their own range.

namespace fb {

struct PlaySide;

// 0 for a trained holder and long snapper of a team after 2001; more for a
// holder who neither plays quarterback nor punts, for a snapper who is no
// centre or lineman, and for a snapper with little snapping skill.
int SnapHoldRisk(const PlaySide& kickingSide);

}  // namespace fb
