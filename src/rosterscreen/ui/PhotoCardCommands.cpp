#include "rosterscreen/ui/PhotoCardCommands.h"

#include <memory>

#include "office/ui/PlayerPhotosForm.h"
#include "office/ui/PrintCardsForm.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

void RegisterPhotoCardRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  // The folder's names are read on the first showing and the last picked
  // photo is offered again, for as long as the roster screen is open.
  auto memory = std::make_shared<PhotoScreenMemory>();
  commands["PLAYERPHOTOS"] = [&form, memory] {
    RosterContext& context = form.Context();
    PlayerPhotosForm photos(context.program, context.prompt, context.side, *memory, &form);
    form.Dialogs().Run(photos);
    form.ShowRosterTab();
  };
  commands["PrintPlayerCardsMenu"] = [&form] {
    RosterContext& context = form.Context();
    PrintCardsForm cards(context.program, context.prompt, context.side, form.PlayerGrid().rowSlots, form.Dialogs(),
                         &form);
    form.Dialogs().Run(cards);
  };
}

}  // namespace fb
