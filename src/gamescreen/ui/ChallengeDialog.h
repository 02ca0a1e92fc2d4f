#pragma once
// The replay challenge ("Challenge The Ruling On The Field?"): the coach
// who may challenge throws the flag or lets the ruling stand; a computer's
// challenge and the booth's review are only shown. Once the engine's draw
// has decided, the same form shows the ruling and holds it a moment.

#include <QDialog>

#include "engine/challenges/ChallengeTexts.h"

class QLabel;
class QPushButton;
class QTimer;

namespace fb {

class ClipQueue;
class SoundPlayer;
struct ProgramState;

class ChallengeDialog final : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Ask, Notice, Ruling };
  // `percent` is the chance that the review reverses the ruling.
  ChallengeDialog(ProgramState& program, const ChallengeScene& scene, int percent, Mode mode, SoundPlayer* voice,
                  QWidget* parent);
  ~ChallengeDialog() override;
  ChallengeDialog(const ChallengeDialog&) = delete;
  ChallengeDialog& operator=(const ChallengeDialog&) = delete;

  // Ruling mode: the ruling to tell. `won` as the review decided.
  void TellRuling(bool won);
  // True once the coach threw the flag.
  bool Challenged() const { return challenged_; }
  QString Shown() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Hold();

  ProgramState& program_;
  ChallengeScene scene_;
  Mode mode_;
  bool challenged_ = false;
  bool finishing_ = false;
  QLabel* text_ = nullptr;
  QPushButton* challenge_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* hold_ = nullptr;
  ClipQueue* clips_ = nullptr;
};

}  // namespace fb
