#pragma once
// The one call that opens the player card. An opener names the player (a
// slot of its own side, or a whole block read from outside the rosters),
// the slots of its list in its grid's order, and what the card may change;
// the card changes nothing of the opener's selection, edits stay in the
// opener's side, and the opener saves.

#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

class Game;
class PLAYERFORM;

struct PlayerCardRequest {
  // The opener's side and the player's slot 1..75 there; ignored for a
  // player from outside the rosters.
  PlaySide* side = nullptr;
  int sideNumber = 1;
  int slot = 0;
  // A free agent or a database entry: his whole block, shown alone.
  std::optional<PlayerBlock> outsidePlayer;
  // The opener's list of players, in its grid's order; empty when the card
  // shows one player alone (no list, no logos).
  std::vector<int> listSlots;
  const Game* game = nullptr;
  bool gameInProgress = false;
  // The usage page's edit permissions: the roster window is open; the
  // roster window is open and no game is being played.
  bool rosterOpen = false;
  bool rosterOpenWithoutGame = false;
};

// The stock figure of a player without a photo: `kind` as the picture kind
// names it, drawn in the team's colours.
using StockFigurePainter = std::function<QPixmap(std::string_view kind, QSize size, QColor jersey, QColor trim)>;

struct PlayerCardServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  DialogRunner& dialogs;
  UrlOpener& urls;
  // Empty: the picture box names the kind in words.
  StockFigurePainter stockFigure;
};

// Keeps one card window for its opener, made at the first opening and kept
// with its tab and size between openings.
class PlayerCardOpener {
 public:
  // Every service and `parent` outlive the opener.
  PlayerCardOpener(PlayerCardServices services, QWidget& parent);
  PlayerCardOpener(const PlayerCardOpener&) = delete;
  PlayerCardOpener& operator=(const PlayerCardOpener&) = delete;
  ~PlayerCardOpener();

  // Shows the card and returns when Ok closes it. A request without a
  // player (slot outside 1..75 and no outside block) shows nothing.
  void ShowPlayerCard(const PlayerCardRequest& request);

  // The window once made; null before the first opening.
  PLAYERFORM* Window() const;

 private:
  PlayerCardServices services_;
  QWidget& parent_;
  QPointer<PLAYERFORM> window_;
  // The side an outside player is shown from: his block in slot 1.
  std::unique_ptr<PlaySide> outsideSide_;
};

// The season year an outside player's side takes: that of the first team of
// the open league, else that of the team last read into side 1.
int OutsidePlayerSeasonYear(const ProgramState& program, const League& league);

}  // namespace fb
