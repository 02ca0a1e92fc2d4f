#pragma once
// "Backup League": copies the current league's files into a folder the user
// picks, the seasons folder at first.

#include <QDialog>
#include <filesystem>

#include "platform/Prompt.h"
#include "store/TeamList.h"

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace fb {

class BACKUPLEAGUEFORM final : public QDialog {
  Q_OBJECT

 public:
  // `cities` and `prompt` outlive the window.
  BACKUPLEAGUEFORM(std::filesystem::path leagueFolder, std::filesystem::path seasonsFolder, const TeamCityTable& cities,
                   Prompt& prompt, QWidget* parent = nullptr);
  BACKUPLEAGUEFORM(const BACKUPLEAGUEFORM&) = delete;
  BACKUPLEAGUEFORM& operator=(const BACKUPLEAGUEFORM&) = delete;

  // The folder the backup goes into.
  void ChooseFolder(const std::filesystem::path& folder);
  const std::filesystem::path& BackupFolder() const { return backupFolder_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BeginBackup();

  std::filesystem::path leagueFolder_;
  std::filesystem::path seasonsFolder_;
  const TeamCityTable& cities_;
  Prompt& prompt_;
  std::filesystem::path backupFolder_;
  QFileSystemModel* folders_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QLabel* pleaseWait_ = nullptr;
};

}  // namespace fb
