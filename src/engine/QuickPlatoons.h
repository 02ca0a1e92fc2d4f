#pragma once
// Before a call, the eleven men the chosen platoon would put on the field are
// checked against their coaching settings, their fatigue, their usage
// penalties, their fit for the place and the return of the regular man; those
// who should sit leave the lineup, and the in-game fill puts a substitute in
// every open place. Both routines fit the play box's side steps.

namespace fb {

class GameFlow;

// The lineup of `OffenseFormation` of `side` (the offence) in the "OFFENSE"
// box. Nothing happens after a quick substitution, in no-huddle or in the
// hurry-up tempo: the men of the last snap stay on the field.
void QuickLoadOffenseLineup(GameFlow& f, int side);

// The defence's twin, for `DefenseFormation` in the "DEFENSE" box.
void QuickLoadDefenseLineup(GameFlow& f, int side);

// Fills the side's empty special-teams jobs (returners, holder, snapper and
// the rest) from its roster, as the in-game fill does.
void FillSpecialTeamsJobs(GameFlow& f, int side);

}  // namespace fb
