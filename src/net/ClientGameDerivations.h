#pragma once
// What the joined copy works out for itself once the host's set-up has been
// taken whole: the host sends every record and the situation, but not the
// tables its own team load derives from them. The client rebuilds those the
// game screen and the panels read (formation assignments and lineups, the
// season length and each player's games, split and short names, the loss
// factors, the client's quick defences), so that its field, lineups and
// panels show what the host's show.

#include "engine/Game.h"
#include "store/EraTable.h"

namespace fb {

// Games of a real season by its year: 12 for 1940 to 1961, 14 for 1962 to
// 1977, 16 for any other year.
int ClientSeasonGames(int seasonYear);

// A player's games for the durability rules: his real season's games when
// they are known, else his multi-game durability (0..10) as a share of the
// season; never fewer than 6.
int ClientEstimatedGames(const PlayerBlock& block, int seasonGames);

// Runs on the session game right after the host's set-up was applied.
// `remoteSide` is the side the client coaches. The special-teams jobs stay
// as the host sent them: the lineups are rebuilt beneath them.
void DeriveClientGame(Game& game, int remoteSide, const EraTables& era);

}  // namespace fb
