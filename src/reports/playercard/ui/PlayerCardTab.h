#pragma once
// One page of the player card's tab control. The window owns the pages and
// hands each the player to show; a page builds its grids and lines through
// the core builders of its folder and only paints them.

#include <QString>
#include <QWidget>

#include "reports/playercard/PlayerCardContext.h"

namespace fb {

class PlayerCardTab : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  ~PlayerCardTab() override = default;

  // The tab's caption: "Statistics", "Play Results", "Game Logs",
  // "History", "Usage" or "Ratings".
  virtual QString Caption() const = 0;
  // Every opening of the window, before the first `ShowPlayer`.
  virtual void Activate(PlayerCardContext& context) { (void)context; }
  // Fills the page for the context's player; runs when the page is chosen
  // and when another player is shown while it is the chosen page.
  virtual void ShowPlayer(PlayerCardContext& context) = 0;
};

}  // namespace fb
