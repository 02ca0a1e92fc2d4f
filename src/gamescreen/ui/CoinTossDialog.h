#pragma once
// The coin toss (captioned "<visitor> @ <home>"): the weather, the toss and
// the first-half choice of a human coach, or the computer's choice shown
// with only "Continue".

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "engine/GameHost.h"

class QLabel;
class QPushButton;

namespace fb {

struct ProgramState;

// What the toss and second-half dialogs show of each side, by side 1..2.
struct TossSides {
  std::array<std::string, 3> names;
  std::array<std::int32_t, 3> textColor{};
  std::array<std::int32_t, 3> backColor{};
  std::array<std::string, 3> logoFiles;
};

class CoinTossDialog final : public QDialog {
  Q_OBJECT

 public:
  CoinTossDialog(ProgramState& program, const Game& game, const CoinTossQuestion& question, const TossSides& sides,
                 bool humanChooser, QWidget* parent);
  CoinTossChoice Choice() const { return choice_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Choose(CoinTossChoice choice);
  void Kick();
  void AskThenKick(int questionsLeft);

  ProgramState& program_;
  CoinTossQuestion question_;
  int quarter_ = 1;
  CoinTossChoice choice_ = CoinTossChoice::Continue;
  bool finishing_ = false;
  QLabel* text_ = nullptr;
  QPushButton* receive_ = nullptr;
  QPushButton* kick_ = nullptr;
  QPushButton* defer_ = nullptr;
  QPushButton* continue_ = nullptr;
};

class SecondHalfDialog final : public QDialog {
  Q_OBJECT

 public:
  SecondHalfDialog(ProgramState& program, int chooser, const TossSides& sides, QWidget* parent);
  SecondHalfChoice Choice() const { return choice_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  SecondHalfChoice choice_ = SecondHalfChoice::Receive;
  bool finishing_ = false;
};

}  // namespace fb
