#pragma once
// "Ten Minute Ticker": beside a schedule game being played, how the week's
// other games stood at the same moment of the same period. Opened without
// waiting; "Refresh" and every activation read the ticker file again.

#include <QDialog>
#include <functional>
#include <optional>

#include "season/TenMinuteTicker.h"

class QLabel;

namespace fb {

struct League;
struct ProgramState;
class Prompt;

class TickerWindow final : public QDialog {
  Q_OBJECT

 public:
  // `moment` tells where the game being played stands each time the list is
  // filled; none while no game is in hand, which lists nothing. It runs on
  // the window thread, so it reads the game only while the game waits on a
  // request (or hands back what it kept from the last one).
  using MomentSource = std::function<std::optional<TickerMoment>()>;
  TickerWindow(const ProgramState& program, const League& league, Prompt& prompt, MomentSource moment,
               QWidget* parent = nullptr);

  // `DisplayTicker2011`.
  void DisplayTicker();
  // The latest entry's text, and what the game screen's ticker labels read.
  QString EntryText() const { return entryText_; }
  const TickerShown& Shown() const { return shown_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  const ProgramState& program_;
  const League& league_;
  Prompt& prompt_;
  MomentSource moment_;
  TickerShown shown_;
  QString entryText_;
  QLabel* list_ = nullptr;
};

// The game screen's "Ten Minute Ticker" command: shows `window` when the
// league plays with the ticker, the game is a schedule game and no internet
// game runs; otherwise only a beep. True when shown.
bool OpenTenMinuteTicker(TickerWindow& window, const League& league, const ProgramState& program, bool scheduleGame);

}  // namespace fb
