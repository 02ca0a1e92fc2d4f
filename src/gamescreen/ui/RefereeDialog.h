#pragma once
// The referee's window ("Penalty!"): the foul, its yards and consequences,
// the signal and the offender's picture, the announcement, and the offended
// coach's accept or decline. A foul that a computer coach decides is only
// shown: the window closes by itself or on a click.

#include <QDialog>
#include <functional>
#include <memory>

#include "engine/GameHost.h"
#include "gamescreen/RefereeCall.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;
class QTimer;

namespace fb {

class ClipQueue;
class SoundPlayer;
struct ProgramState;

class RefereeDialog final : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Decide, Notice };
  // `voice` and `crowd` play the clips (none: silent); they outlive the
  // dialog. Nothing of `game` is read after the constructor.
  RefereeDialog(ProgramState& program, const Game& game, const PenaltyQuestion& question, Mode mode,
                SoundPlayer* voice, SoundPlayer* crowd, QWidget* parent);
  ~RefereeDialog() override;
  RefereeDialog(const RefereeDialog&) = delete;
  RefereeDialog& operator=(const RefereeDialog&) = delete;

  // The decision, valid once the dialog has finished.
  PenaltyAnswer Answer() const { return answer_; }
  const RefereeCall& Call() const { return call_; }

  void AcceptFoul();
  void DeclineFoul();
  // Writes the program set-up (with the window's place) to disk; without it
  // the place is kept in memory only.
  void SetSetupSaver(std::function<void()> save) { saveSetup_ = std::move(save); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void PlaceWhereLastShown();
  void Build(const Game& game);
  void ShowTexts();
  void AnnouncementDone();
  void Finish(bool accept);

  ProgramState& program_;
  PenaltyQuestion question_;
  Mode mode_;
  RefereeCall call_;
  PenaltyAnswer answer_;
  bool finishing_ = false;
  bool pauseApplies_ = false;
  bool bothComputer_ = false;
  std::function<void()> saveSetup_;

  QLabel* situation_ = nullptr;
  QLabel* foul_ = nullptr;
  QLabel* yards_ = nullptr;
  QLabel* special_ = nullptr;
  QLabel* safety_ = nullptr;
  QLabel* signal_ = nullptr;
  QLabel* photo_ = nullptr;
  QFrame* options_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* decline_ = nullptr;
  QTimer* closeTimer_ = nullptr;
  ClipQueue* clips_ = nullptr;
  SoundPlayer* crowd_ = nullptr;
};

}  // namespace fb
