#pragma once
// The file-name dialog: a folder and a bare file name for a report to be
// saved. It opens on the league folder each time it is shown.

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Prompt.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace fb {

// What the caller hands in and reads back. An empty `SaveDialogFolder` or
// `SaveFileName` means the user cancelled.
struct SaveFileChoice {
  std::string SaveFileExtension;  // with its dot, e.g. ".txt"
  std::filesystem::path SaveDialogFolder;
  std::string SaveFileName;  // the typed name + `SaveFileExtension`

  // The file to write, or nullopt after Cancel.
  std::optional<std::filesystem::path> ChosenFile() const;
};

class FbOrrinSaveFile final : public QDialog {
  Q_OBJECT

 public:
  FbOrrinSaveFile(SaveFileChoice& choice, std::filesystem::path ProgramFolder, std::filesystem::path LeagueFolder,
                  Prompt& prompt, QWidget* parent = nullptr);
  FbOrrinSaveFile(const FbOrrinSaveFile&) = delete;
  FbOrrinSaveFile& operator=(const FbOrrinSaveFile&) = delete;

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowFolder(const std::filesystem::path& folder);
  void FolderActivated(QListWidgetItem* item);
  void FileClicked(QListWidgetItem* item);
  void Save();

  SaveFileChoice& choice_;
  std::filesystem::path programFolder_;
  std::filesystem::path leagueFolder_;
  Prompt& prompt_;

  QComboBox* driveList_;
  QLabel* folderLabel_;
  QListWidget* folderList_;
  QListWidget* fileList_;
  QLineEdit* nameBox_;
  QLabel* extensionLabel_;
};

}  // namespace fb
