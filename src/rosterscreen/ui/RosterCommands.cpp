/*
 * Fills a roster screen's command map from the fixed groups and then from those registered by
 * ScopedRosterCommandGroup objects. The extra groups sit in one list shared by the program, and an
 * object's lifetime decides how long its group stays there. The list is read only while a map is
 * being filled.
 */
#include "rosterscreen/ui/RosterCommands.h"

#include <utility>
#include <vector>

#include "rosterscreen/ui/CoachCommands.h"
#include "rosterscreen/ui/DraftCommands.h"
#include "rosterscreen/ui/EditRosterCommands.h"
#include "rosterscreen/ui/ImportPlayerCommands.h"
#include "rosterscreen/ui/NotebookCommands.h"
#include "rosterscreen/ui/PhotoCardCommands.h"
#include "rosterscreen/ui/PlayerCardCommands.h"
#include "rosterscreen/ui/PlayerEditorCommands.h"
#include "rosterscreen/ui/PlayerToolCommands.h"
#include "rosterscreen/ui/StatsCommands.h"
#include "rosterscreen/ui/TeamEditorCommands.h"
#include "rosterscreen/ui/TradeCommands.h"

namespace fb {

namespace {

// The groups of the layers above, by the object that registered each. Only
// the window thread opens screens and registers groups.
std::vector<std::pair<const ScopedRosterCommandGroup*, RosterCommandGroup>>& LaterRosterGroups() {
  // Made on first use, so a group registered during static initialization already finds it.
  static std::vector<std::pair<const ScopedRosterCommandGroup*, RosterCommandGroup>> groups;
  return groups;
}

}  // namespace

ScopedRosterCommandGroup::ScopedRosterCommandGroup(RosterCommandGroup group) {
  // The object's address is the key its destructor looks for, so it must not be copied.
  LaterRosterGroups().emplace_back(this, std::move(group));
}

ScopedRosterCommandGroup::~ScopedRosterCommandGroup() {
  auto& groups = LaterRosterGroups();
  std::erase_if(groups, [this](const auto& entry) { return entry.first == this; });
}

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterPlayerEditorRosterCommands(form, commands);
  RegisterTradeRosterCommands(form, commands);
  RegisterEditRosterCommands(form, commands);
  RegisterPhotoCardRosterCommands(form, commands);
  RegisterPlayerToolRosterCommands(form, commands);
  RegisterImportPlayerRosterCommands(form, commands);
  RegisterTeamEditorRosterCommands(form, commands);
  RegisterDraftRosterCommands(form, commands);
  RegisterNotebookRosterCommands(form, commands);
  RegisterPlayerCardRosterCommands(form, commands);
  RegisterCoachRosterCommands(form, commands);
  RegisterStatsRosterCommands(form, commands);
  // Runs last and in order of registration, so a later group can replace a built-in command by
  // assigning to its name, whereas emplace would keep the earlier one.
  for (const auto& [owner, group] : LaterRosterGroups()) group(form, commands);
}

}  // namespace fb
