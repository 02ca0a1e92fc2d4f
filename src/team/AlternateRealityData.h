#pragma once
// The alternate-reality season of a player: percentages that the play
// formulas and the computer coach lay over his real-season figures, and
// ratings that stand in for his own. They are drawn at random around values
// that pull an extreme real season back toward the league averages of its
// year, so a replayed season turns out differently from the real one.

#include "store/EraTable.h"

namespace fb {

struct PlaySide;

// Builds the AlternateRealityRecord of `slot` (1..75) of `side` from his
// real season, his ratings and positions, and the NFL era values of his
// season; nothing else changes. Bytes of the record beyond its fields keep
// what was read. The draws come from the program's generator in a fixed
// order. After the usage fields an alternate season's games and fumbles are
// drawn and dropped: the record keeps his real ones, but the draws stay, so
// that a seeded generator gives every record the values it always gave.
void BuildAlternateRealityData(PlaySide& side, int slot, const EraTables& era);

}  // namespace fb
