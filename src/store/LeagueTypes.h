#pragma once
// Numbers every league file shares.

namespace fb {

// Team numbers are league slots 1..192 and the record number of the team in
// every per-team file; 193 is the spare slot that imports, trades and
// relocations copy through.
inline constexpr int kFirstTeamNumber = 1;
inline constexpr int kLeagueSlotCount = 192;
inline constexpr int kLastTeamNumber = 193;

// Player slots of a side or a roster: 1..75.
inline constexpr int kMaxPlayerSlot = 75;

// The roster-format value of a team record that marks the seven-record player
// block; any other value is the old three-record format. A format mark, not
// an upgrade marker: every save writes it.
inline constexpr int kSevenRecordRosterFormat = 2004;

}  // namespace fb
