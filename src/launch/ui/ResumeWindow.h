#pragma once
// "Available Games": the saved games of the season folder. A double-click
// (or Enter) picks one to resume; the right mouse button (or Delete) deletes
// the selected one after a question, and "&Clear All Saved Games" every one.

#include <QDialog>
#include <filesystem>
#include <string>

#include "platform/Prompt.h"

class QListWidget;
class QPushButton;

namespace fb {

class ResumeWindow final : public QDialog {
  Q_OBJECT

 public:
  ResumeWindow(const std::filesystem::path& seasonFolder, Prompt& prompt, QWidget* parent = nullptr);
  ResumeWindow(const ResumeWindow&) = delete;
  ResumeWindow& operator=(const ResumeWindow&) = delete;

  // `BoxFileName`: the saved game picked, empty when none was.
  const std::string& Chosen() const { return chosen_; }

  QListWidget* Files() const { return files_; }
  QPushButton* ClearButton() const { return clear_; }

  // The file list read afresh.
  void Refresh();
  // Asks, then deletes the selected file.
  void DeleteSelected();
  void ClearAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Pick();

  std::filesystem::path folder_;
  Prompt& prompt_;
  std::string chosen_;
  QListWidget* files_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace fb
