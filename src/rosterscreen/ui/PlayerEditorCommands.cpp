/*
 * Opens the player editor on the side in memory, for an existing slot or for a new player. Each
 * command asks its check first and builds no editor when refused. The editor is a local that the
 * window works on, so it must be declared before the window.
 */
#include "rosterscreen/ui/PlayerEditorCommands.h"

#include "office/PlayerEditor.h"
#include "office/ui/ModifyPlayerForm.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

void RegisterPlayerEditorRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands["MODIFYPLAYERMENU"] = [&form] {
    RosterContext& context = form.Context();
    context.program.ScreenMode = "MODIFYPLAYER";
    const int slot = form.MutableState().SelectedPlayerSlot;
    if (!CanModifyPlayer(slot, context.prompt)) return;
    form.MutableState().PlayerIndex = slot;
    PlayerEditor editor(context.side, RosterTeamLoadContext(context), PlayerEditorMode::Modify, slot);
    MODIFYPLAYER window(editor, &form);
    form.Dialogs().Run(window);
  };
  commands["CREATEPLAYER"] = [&form] {
    RosterContext& context = form.Context();
    if (!CanCreatePlayer(context.side, context.prompt)) return;
    context.program.ScreenMode = "ADDPLAYER";
    PlayerEditor editor(context.side, RosterTeamLoadContext(context), PlayerEditorMode::Create);
    MODIFYPLAYER window(editor, &form);
    form.Dialogs().Run(window);
    // Slot 0 means no player was created, so the earlier PlayerIndex is kept.
    if (editor.Slot() != 0) form.MutableState().PlayerIndex = editor.Slot();
  };
}

}  // namespace fb
