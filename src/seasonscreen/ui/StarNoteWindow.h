#pragma once
// The star-player note after a notable play: the player's number, name and
// positions in his team's colours, his photo or a stock figure, and the
// note. Shown modally over the game while the game waits; it closes by Ok,
// or by itself after three seconds in a game between computer coaches.

#include <QDialog>
#include <functional>
#include <string_view>

#include "seasonscreen/StarNoteView.h"

class QLabel;
class QPushButton;
class QTimer;

namespace fb {

struct ProgramState;
class Prompt;
class Game;

// Which copy of a game shows the note: an internet host waits for the
// opponent to have read it, the client tells the host when it has.
enum class StarNoteRole { Local, InternetHost, InternetClient };

class StarNoteWindow final : public QDialog {
  Q_OBJECT

 public:
  StarNoteWindow(ProgramState& program, Prompt& prompt, QWidget* parent = nullptr);

  // Shows `note` of `game`, which must stay unchanged until the window is
  // shown; `closed` runs once the note is hidden again, at once while
  // another note is up.
  void ShowNote(const Game& game, const StarNote& note, StarNoteRole role, std::function<void()> closed);
  // The internet client's copy of the host's note: shown only when
  // `message` reads as a note. False, and nothing shown, otherwise.
  bool ShowPeerNote(const Game& game, std::string_view message, std::function<void()> closed);
  // The host: the opponent has read his copy, so Ok is offered.
  void OpponentDone();
  // The client: how "CLIENT-DONE-STARPLAY" reaches the host.
  void SetClientDoneSender(std::function<void(std::string_view)> send) { sendToHost_ = std::move(send); }

 protected:
  void hideEvent(QHideEvent* event) override;
  // The close box and Esc.
  void reject() override;

 private:
  void Fill(const StarNoteView& view);
  void Place();
  void StorePosition();
  void Ok();
  void Tick();
  bool InInternetGame() const;

  ProgramState& program_;
  Prompt& prompt_;
  StarNoteRole role_ = StarNoteRole::Local;
  bool closesByItself_ = false;
  std::function<void()> closed_;
  std::function<void(std::string_view)> sendToHost_;
  QLabel* nameLabel_ = nullptr;
  QLabel* textLabel_ = nullptr;
  QLabel* image_ = nullptr;
  QWidget* frame_ = nullptr;
  QLabel* pleaseWait_ = nullptr;
  QPushButton* ok_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace fb
