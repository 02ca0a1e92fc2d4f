#pragma once
// The roster screen's way into the player card: the "&View Player" menu and
// a double-click on the player grid show the highlighted player, with the
// grid's players in its order as the card's list.

#include <memory>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "rosterscreen/ui/RosterCommands.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

class PlayerCardOpener;
class RosterForm;

void RegisterPlayerCardRosterCommands(RosterForm& form, RosterCommandMap& commands);

// The card on any player of the league, as the player finders open it: his
// team is read into a side of its own, the card lists that team's players
// in slot order, and nothing is saved afterwards.
class LeaguePlayerCards {
 public:
  // Every service and `parent` outlive the object.
  LeaguePlayerCards(ProgramState& program, League& league, Prompt& prompt, DialogRunner& dialogs, UrlOpener& urls,
                    QWidget& parent);
  LeaguePlayerCards(const LeaguePlayerCards&) = delete;
  LeaguePlayerCards& operator=(const LeaguePlayerCards&) = delete;
  ~LeaguePlayerCards();

  void Show(int teamNumber, int slot);

 private:
  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::unique_ptr<PlaySide> side_;
  std::unique_ptr<PlayerCardOpener> opener_;
};

}  // namespace fb
