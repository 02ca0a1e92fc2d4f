#include "reports/playercard/ui/PlayerCardOpener.h"

#include <QWidget>

#include "reports/playercard/ui/PlayerForm.h"
#include "team/PlayerNames.h"

namespace fb {

namespace {

// An outside player's block sits in this slot of the card's own side.
constexpr int kOutsideSlot = 1;

}  // namespace

int OutsidePlayerSeasonYear(const ProgramState& program, const League& league) {
  for (const TeamRecord& team : league.teams.CompareTeams)
    if (team.seasonYear != 0) return team.seasonYear;
  return program.SideOneSeasonYear;
}

PlayerCardOpener::PlayerCardOpener(PlayerCardServices services, QWidget& parent)
    : services_(std::move(services)), parent_(parent) {}

// The window reads the services and the outside side held here.
PlayerCardOpener::~PlayerCardOpener() { delete window_.data(); }

PLAYERFORM* PlayerCardOpener::Window() const { return window_.data(); }

void PlayerCardOpener::ShowPlayerCard(const PlayerCardRequest& request) {
  PlaySide* side = request.side;
  int slot = request.slot;
  if (request.outsidePlayer) {
    // A side of the card's own, so that nothing the card prepares for him
    // lands in a slot of the opener's team.
    outsideSide_ = std::make_unique<PlaySide>();
    outsideSide_->team.seasonYear =
        static_cast<std::int16_t>(OutsidePlayerSeasonYear(services_.program, services_.league));
    outsideSide_->players[kOutsideSlot] = *request.outsidePlayer;
    SplitPlayerName(*outsideSide_, kOutsideSlot);
    side = outsideSide_.get();
    slot = kOutsideSlot;
  } else if (side == nullptr || slot < 1 || slot > kMaxPlayerSlot) {
    return;
  }
  PlayerCardContext context{services_.program, services_.league, services_.prompt, *side};
  context.sideNumber = request.sideNumber;
  context.slot = slot;
  context.outsidePlayer = request.outsidePlayer.has_value();
  context.game = request.game;
  context.gameInProgress = request.gameInProgress;
  context.rosterOpen = request.rosterOpen;
  context.rosterOpenWithoutGame = request.rosterOpenWithoutGame;
  if (window_.isNull()) window_ = new PLAYERFORM(services_, &parent_);
  window_->Activate(context, context.outsidePlayer ? std::vector<int>{} : request.listSlots);
  services_.dialogs.Run(*window_);
}

}  // namespace fb
