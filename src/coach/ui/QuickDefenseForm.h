#pragma once
// "Quick Defense Setup": the twenty quick defences of a team's game plan,
// each a formation, coverage, line play, double coverage, key runner, run
// support and its blitzers. Every change goes into the plan at once; the
// plan reaches the file when the team is saved. The editor's blitz list is
// its own: the game's blitz choice is left as it is.

#include <QDialog>
#include <array>
#include <cstdint>

#include "store/PlaySide.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fb {

class Prompt;

class QuickDefenseForm final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kQuickDefenseCount = 20;
  static constexpr int kBlitzEntries = 9;

  // `side` is the team whose plan is edited; its defensive lineups and
  // names fill the blitz list. Both must outlive the window.
  QuickDefenseForm(PlaySide& side, Prompt& prompt, QWidget* parent = nullptr);

  // The quick defence shown, 1..20.
  int Current() const { return current_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillLists();
  void ShowQuickDefense(int q);
  void BuildBlitzList();
  void ApplyCheckRules();
  void DefaultAll();
  std::size_t Index() const { return static_cast<std::size_t>(current_ - 1); }
  int Formation() const;

  PlaySide& side_;
  TeamGamePlan& plan_;
  Prompt& prompt_;
  int current_ = 1;
  bool filling_ = false;

  QListWidget* customList_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QLineEdit* nameText_ = nullptr;
  QListWidget* platoonList_ = nullptr;
  QListWidget* coverageList_ = nullptr;
  QListWidget* lineList_ = nullptr;
  QListWidget* blitzList_ = nullptr;
  QCheckBox* keyRunner_ = nullptr;
  QCheckBox* doubleOne_ = nullptr;
  QCheckBox* doubleTwo_ = nullptr;
  QCheckBox* runSupport_ = nullptr;
};

}  // namespace fb
