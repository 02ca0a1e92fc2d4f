#pragma once
// "Audible?": the offence reads the defence and keeps its call, changes it
// with a double click on a slot's list, or calls a timeout. It answers once;
// the close box and the countdown's end keep the call.

#include <QDialog>
#include <array>
#include <functional>

#include "engine/GameHost.h"
#include "gamescreen/AudibleCountdown.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace fb {

class Game;

class AudibleDialog final : public QDialog {
  Q_OBJECT

 public:
  // `allowed` says whether a change the lists offer may be called (a run
  // for a back split wide may not); `timeoutQuestion` asks the offence
  // whether it calls its timeout and answers through its callback.
  using Allowed = std::function<bool(const AudibleAnswer&)>;
  AudibleDialog(const AudibleOffer& offer, Allowed allowed, QWidget* parent);

  // The countdown's second, as the timer ticks it.
  void Tick();

 Q_SIGNALS:
  void Answered(fb::AudibleAnswer answer);
  // The timeout button: the window checks and asks, then calls Answer.
  void TimeoutClicked();

 public:
  void Answer(const AudibleAnswer& answer);

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  AudibleOffer offer_;
  Allowed allowed_;
  AudibleCountdown countdown_;
  bool answered_ = false;
  QLabel* time_ = nullptr;
  QTimer* timer_ = nullptr;
  std::array<QListWidget*, 7> lists_{};
};

}  // namespace fb
