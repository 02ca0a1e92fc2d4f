#pragma once
// "Non-Scoring Play Highlight Settings": which plays that do not score count
// as a game's highlights. A list's choice is kept at once; the check boxes
// only by "Ok", which saves the set-up record.

#include <QDialog>

class QCheckBox;

namespace fb {

class Prompt;
struct ProgramState;

class HighlightSettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  HighlightSettingsDialog(ProgramState& program, Prompt& prompt, QWidget* parent);

 private:
  void Ok();

  ProgramState& program_;
  Prompt& prompt_;
  QCheckBox* interceptions_ = nullptr;
  QCheckBox* fumbles_ = nullptr;
  QCheckBox* fourthDowns_ = nullptr;
};

}  // namespace fb
