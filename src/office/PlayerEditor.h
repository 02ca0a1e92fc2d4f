#pragma once
// The player editor behind the Modify Player window: it changes one player
// of the team loaded in a side, or creates a new one. A change to a player
// stays in the side until the roster screen saves the team; a new player is
// written to the team's files at once, together with the rest of the team, so
// that he is either wholly there or not at all.

#include <optional>

#include "platform/Prompt.h"
#include "roster/PlayerEntry.h"
#include "team/TeamLoad.h"

namespace fb {

enum class PlayerEditorMode { Modify, Create };

// The roster screen's refusals before the editor opens; each shows its
// message and returns false.
bool CanModifyPlayer(int selectedSlot, Prompt& prompt);
bool CanCreatePlayer(const PlaySide& side, Prompt& prompt);

class PlayerEditor {
 public:
  // `slot` is the player changed; unused in create mode, where the save picks
  // the slot. `teamContext` writes the team when a new player is saved; its
  // prompt tells every message.
  PlayerEditor(PlaySide& side, const TeamLoadContext& teamContext, PlayerEditorMode mode, int slot = 0);

  PlayerEditorMode Mode() const { return mode_; }
  // The player's slot: the one changed, or the new player's once saved.
  int Slot() const { return slot_; }
  StatsKindCode StatsSet() const { return set_; }
  // Where the editor's window asks and tells too.
  Prompt& Messages() { return teamContext_.prompt; }

  // The page as it opens.
  PlayerEntryBoxes InitialBoxes() const;
  // Chooses the statistics set the page shows and saves. For a player
  // already on the team the page is filled again from his records (what was
  // typed is lost); a new player has no records to show, so his page stays
  // as typed and nullopt is returned.
  std::optional<PlayerEntryBoxes> ChooseStatsSet(StatsKindCode set);

  // Checks the page and, when it passes, stores it. A refusal shows one
  // message and changes no record; the corrections the checks make in the
  // boxes stay visible either way. Returns true when the player was stored
  // (and, for a new player, written to the team's files).
  bool Save(PlayerEntryBoxes& boxes);

 private:
  bool CommitNewPlayer(PlayerEntryBoxes& boxes);

  PlaySide& side_;
  TeamLoadContext teamContext_;
  PlayerEditorMode mode_;
  int slot_;
  StatsKindCode set_ = StatsKindCode::RealSeason;
};

}  // namespace fb
