#pragma once
// "Import CSB Schedule": the user picks a comma-separated file of games from
// the folder lists, and Import replaces the league's schedule with it.

#include <QDialog>
#include <filesystem>

#include "platform/Prompt.h"
#include "store/League.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace fb {

class FBImportCSVSchedule final : public QDialog {
  Q_OBJECT

 public:
  // Every service outlives the window.
  FBImportCSVSchedule(std::filesystem::path ProgramFolder, std::filesystem::path LeagueFolder, League& league,
                      Prompt& prompt, QWidget* parent = nullptr);
  FBImportCSVSchedule(const FBImportCSVSchedule&) = delete;
  FBImportCSVSchedule& operator=(const FBImportCSVSchedule&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowFolder(const std::filesystem::path& folder);
  void FolderActivated(QListWidgetItem* item);
  void ChooseDrive(const QString& drive);
  void Import();

  std::filesystem::path programFolder_;
  std::filesystem::path leagueFolder_;
  std::filesystem::path folder_;
  League& league_;
  Prompt& prompt_;

  QComboBox* drives_;
  QLabel* folderLabel_;
  QListWidget* folders_;
  QListWidget* files_;
};

}  // namespace fb
