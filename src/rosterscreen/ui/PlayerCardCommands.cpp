/*
 * Opens the player card by two routes that both end in a request to a PlayerCardOpener. The roster
 * command passes the screen's own side, so changes made on the card show when the screen is
 * redrawn. LeaguePlayerCards loads the wanted team into a private side instead, leaving the
 * screen's side alone. Both routes keep their opener from one showing to the next.
 */
#include "rosterscreen/ui/PlayerCardCommands.h"

#include <memory>

#include "reports/playercard/ui/PlayerCardOpener.h"
#include "rosterscreen/ui/RosterForm.h"
#include "rosterscreen/ui/StockFigure.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr const char* kNoPlayerChosen = "You must select a player to view!";

// What the card needs beyond the screen's services; made at the first
// opening, so that it takes the dialog runner the screen has by then.
struct CardHolder {
  // Declared before the opener, which is given a reference to it, so it is destroyed after the
  // opener.
  DesktopUrlOpener urls;
  std::unique_ptr<PlayerCardOpener> opener;
};

}  // namespace

void RegisterPlayerCardRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  auto holder = std::make_shared<CardHolder>();
  commands["VIEWPLAYERMENU"] = [&form, holder] {
    RosterContext& context = form.Context();
    const int slot = form.State().SelectedPlayerSlot;
    // The selected slot is 0 when no player is highlighted, for example after a draft.
    if (slot < 1 || slot > kMaxPlayerSlot) {
      context.prompt.Inform(kNoPlayerChosen, kNoPlayerChosen);
      return;
    }
    if (!holder->opener) {
      PlayerCardServices services{context.program, context.league, context.prompt,
                                  form.Dialogs(),  holder->urls,   &DrawStockFigure};
      holder->opener = std::make_unique<PlayerCardOpener>(std::move(services), form);
    }
    PlayerCardRequest request;
    request.side = &context.side;
    request.sideNumber = context.sideNumber;
    request.slot = slot;
    // The card's list takes the grid's order but skips rows that hold no valid slot.
    for (const int row : form.PlayerGrid().rowSlots)
      if (row >= 1 && row <= kMaxPlayerSlot) request.listSlots.push_back(row);
    request.game = context.game;
    request.gameInProgress = context.program.GameInProgress;
    request.rosterOpen = true;
    request.rosterOpenWithoutGame = !context.program.GameInProgress;
    holder->opener->ShowPlayerCard(request);
    // The card may have changed his status, injury or usage.
    form.ShowRosterTab();
    form.ShowPayrollLabels();
  };
}

LeaguePlayerCards::LeaguePlayerCards(ProgramState& program, League& league, Prompt& prompt, DialogRunner& dialogs,
                                     UrlOpener& urls, QWidget& parent)
    : program_(program),
      league_(league),
      prompt_(prompt),
      side_(std::make_unique<PlaySide>()),
      opener_(std::make_unique<PlayerCardOpener>(
          PlayerCardServices{program, league, prompt, dialogs, urls, &DrawStockFigure}, parent)) {}

// Defined here because the header only declares PlayerCardOpener, and unique_ptr needs the
// complete type to delete it.
LeaguePlayerCards::~LeaguePlayerCards() = default;

void LeaguePlayerCards::Show(int teamNumber, int slot) {
  TeamLoadContext load{program_.setup.LeagueFolder, league_.rules, league_.teams.TeamCities, program_.parks,
                       program_.eraTables,          prompt_};
  load.gameInProgress = program_.GameInProgress;
  load.changes = &league_.changes;
  // If the team cannot be loaded, no card is shown. Each call loads into the same side, replacing
  // the team of the call before.
  if (!LoadTeam(*side_, teamNumber, load)) return;
  PlayerCardRequest request;
  request.side = side_.get();
  request.slot = slot;
  // A slot whose player has the team number kNoTeam is empty and stays off the list.
  for (int s = 1; s <= kMaxPlayerSlot; ++s)
    if (side_->players[s].player.teamNumber != kNoTeam) request.listSlots.push_back(s);
  request.gameInProgress = program_.GameInProgress;
  opener_->ShowPlayerCard(request);
}

}  // namespace fb
