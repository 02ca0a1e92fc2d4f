/*
 * Moves a player between the editor's boxes and a side. Save checks the boxes first, then either
 * stores them in the chosen slot, in memory only, or goes on to CommitNewPlayer, which takes a
 * free slot, fills it and writes the team. The statistics set chosen last decides which figures
 * are shown and stored.
 */
#include "office/PlayerEditor.h"

#include <memory>
#include <string>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr std::string_view kDataEntryError = "Data entry error!";

}  // namespace

bool CanModifyPlayer(int selectedSlot, Prompt& prompt) {
  if (selectedSlot != 0) return true;
  prompt.Inform("You must first select a player to modify", "Modify Player");
  return false;
}

bool CanCreatePlayer(const PlaySide& side, Prompt& prompt) {
  if (TeamPlayerCount(side) < kMaxPlayerSlot) return true;
  prompt.Inform("This team is full!", "75 players!");
  return false;
}

// Create mode drops the slot passed in and holds 0 until a save succeeds.
PlayerEditor::PlayerEditor(PlaySide& side, const TeamLoadContext& teamContext, PlayerEditorMode mode, int slot)
    : side_(side), teamContext_(teamContext), mode_(mode), slot_(mode == PlayerEditorMode::Create ? 0 : slot) {}

PlayerEntryBoxes PlayerEditor::InitialBoxes() const {
  return mode_ == PlayerEditorMode::Create ? NewPlayerEntry() : LoadPlayerEntry(side_, slot_, set_);
}

// The set is remembered before the mode is looked at, so a new player's save uses it too.
std::optional<PlayerEntryBoxes> PlayerEditor::ChooseStatsSet(StatsKindCode set) {
  set_ = set;
  if (mode_ == PlayerEditorMode::Create) return std::nullopt;
  return LoadPlayerEntry(side_, slot_, set_);
}

bool PlayerEditor::Save(PlayerEntryBoxes& boxes) {
  if (const auto refusal = CheckPlayerEntry(boxes)) {
    teamContext_.prompt.Inform(*refusal, kDataEntryError);
    return false;
  }
  if (mode_ == PlayerEditorMode::Create) return CommitNewPlayer(boxes);
  // A refused penalty rating only brings a message; the save still counts as done.
  if (!StorePlayerEntry(side_, slot_, set_, boxes))
    teamContext_.prompt.Inform("Invalid Penalty Rating. Must be +, - or blank", "Invalid Rating!");
  return true;
}

bool PlayerEditor::CommitNewPlayer(PlayerEntryBoxes& boxes) {
  Prompt& prompt = teamContext_.prompt;
  // The screen refuses a full team before the window opens; a team filled
  // meanwhile has no slot to give.
  const int slot = FirstFreePlayerSlot(side_);
  if (slot == 0) {
    prompt.Inform("This team is full!", "75 players!");
    return false;
  }
  // The side is put back whole when the team cannot be written, so that the
  // screen never shows a player the files do not hold.
  const auto kept = std::make_unique<PlaySide>(side_);
  PrepareNewPlayerSlot(side_, slot);
  if (!StorePlayerEntry(side_, slot, set_, boxes))
    prompt.Inform("Invalid Penalty Rating. Must be +, - or blank", "Invalid Rating!");
  try {
    FolderSession folder(teamContext_.leagueFolder);
    // A copy takes the session pointer, so the member context never points at a session that has
    // ended.
    TeamLoadContext save = teamContext_;
    save.folder = &folder;
    if (!SaveTeam(side_, save)) {
      side_ = *kept;
      return false;
    }
    // Reached only when SaveTeam succeeded; the failing paths put the side back instead.
    folder.Commit();
  } catch (const FileError& e) {
    side_ = *kept;
    prompt.Inform("The new player could not be saved: " + std::string(e.what()), "Create A New Player");
    return false;
  }
  // Set only after the commit, so a failed save leaves the slot number as it was.
  slot_ = slot;
  return true;
}

}  // namespace fb
