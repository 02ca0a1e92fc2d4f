#pragma once
// "Play By Play Descriptions": shows, for each phrase id, the built-in text
// and the twenty variants narration draws from; the user edits, searches and
// saves them, saves them under another name, or switches the program to
// another phrase file. Every opening starts from the phrase file, and
// "&Cancel" (or closing the window) drops what was not saved.

#include <QDialog>
#include <array>

#include "platform/Prompt.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace fb {

struct ProgramState;

class PhraseTableEditor final : public QDialog {
  Q_OBJECT

 public:
  // The phrase table, the program folder and the set-up (whose phrase-file
  // name the window changes) come from `state`. Everything must outlive the
  // window.
  PhraseTableEditor(ProgramState& state, Prompt& prompt, QWidget* parent = nullptr);
  PhraseTableEditor(const PhraseTableEditor&) = delete;
  PhraseTableEditor& operator=(const PhraseTableEditor&) = delete;

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restart();
  bool LoadPhrases();
  bool SavePhrases();
  void DisplayPbp();
  void StoreVariant(int variant, const QString& text);
  void ChoosePhrase(int row);
  void Save();
  void ShowSaveAs();
  void SaveAs();
  void ChangePhraseFile(const QString& fileName);
  void FillFileList();
  void Search();

  ProgramState& state_;
  Prompt& prompt_;
  int currentId_ = 1;
  QListWidget* pbpList_;
  QGroupBox* pbpFrame_;
  std::array<QLineEdit*, 20> pbpText_{};
  QListWidget* fileList_;
  QGroupBox* saveAsFrame_;
  QLineEdit* saveAsText_;
  QLineEdit* searchText_;
  QListWidget* searchList_;
  QPushButton* cancel_;
};

}  // namespace fb
