/*
 * Adds the trade command, which checks the selected slot, lets a chooser's callback trade the
 * player, then redraws the screen.
 */
#include "rosterscreen/ui/TradeCommands.h"

#include <string>

#include "office/Trade.h"
#include "office/ui/LocationChooser.h"
#include "platform/TextTrim.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

void RegisterTradeRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands["TRADEPLAYER"] = [&form] {
    RosterContext& context = form.Context();
    const int slot = form.MutableState().SelectedPlayerSlot;
    // Must come before `players[slot]` is read below.
    if (slot < 1 || slot > kMaxPlayerSlot) {
      context.prompt.Inform("You must select a player to trade", "Trade a player");
      form.ShowPayrollLabels();
      return;
    }
    context.program.ScreenMode = "TRADEPLAYER";
    TeamSlotContext slots{context.program, context.league, context.prompt};
    const std::string name(TrimRightBlanks(context.side.players[slot].player.shortName));
    // The callback holds locals by reference, which works because the chooser ends within this
    // call.
    LocationChooser chooser(
        context.league, context.prompt, "Choose a new team for " + name, "&Trade Player",
        [&](int destination) { return TradePlayer(slots, context.side, slot, destination); }, &form);
    form.Dialogs().Run(chooser);
    // Redrawn whether or not a trade was made, as the chooser's outcome is not looked at.
    form.ShowRosterTab();
    form.ShowFormationLineup();
    form.ShowPayrollLabels();
  };
}

}  // namespace fb
