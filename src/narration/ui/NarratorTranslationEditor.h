#pragma once
// "Narrator Translation Editor": the user types a word as narration writes
// it and how the narrator should say it, listens to both, and saves the
// pair into the pronunciation table, whose file is rewritten at once.
// Entries are never deleted; a word can only get another spoken form.

#include <QDialog>

#include "platform/Prompt.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {

struct Narrator;
struct ProgramState;

class NarratorTranslationEditor final : public QDialog {
  Q_OBJECT

 public:
  // The sounds folder and the speech settings come from `state`.
  // Everything must outlive the window.
  NarratorTranslationEditor(const ProgramState& state, Narrator& narrator, Prompt& prompt, QWidget* parent = nullptr);
  NarratorTranslationEditor(const NarratorTranslationEditor&) = delete;
  NarratorTranslationEditor& operator=(const NarratorTranslationEditor&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Restart();
  void WordTyped();
  void TranslationTyped();
  void TestCurrentPronunciation();
  void TestTranslation();
  void SaveTranslation();
  void Speak(const std::string& text);

  const ProgramState& state_;
  Narrator& narrator_;
  Prompt& prompt_;
  QLineEdit* nameText_;
  QLineEdit* translationText_;
  QPushButton* nameSpeech_;
  QPushButton* testTranslation_;
  QPushButton* save_;
  QLabel* saveLabel_;
};

}  // namespace fb
