#pragma once
// "Season Installation": picks a season package from the seasons folder, the
// downloads folder, the program folder or any folder, names the season
// folder it goes into and installs it there; the new season then becomes the
// current league through the opener's hook.

#include <QDialog>
#include <filesystem>
#include <functional>

#include "office/SeasonInstall.h"
#include "platform/Prompt.h"
#include "store/ProgramSetup.h"

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace fb {

struct InstallSeasonHooks {
  MakeSeasonCurrent makeCurrent;
  // The user's downloads folder; empty when the desktop names none.
  std::function<std::filesystem::path()> downloadsFolder;
};

class FBInstallSeasonFromZip final : public QDialog {
  Q_OBJECT

 public:
  // `setup` keeps the "Display All Zip Files" choice and is saved when it
  // changes; it and `prompt` outlive the window.
  FBInstallSeasonFromZip(std::filesystem::path seasonsFolder, ProgramSetup& setup, InstallSeasonHooks hooks,
                         Prompt& prompt, QWidget* parent = nullptr);
  FBInstallSeasonFromZip(const FBInstallSeasonFromZip&) = delete;
  FBInstallSeasonFromZip& operator=(const FBInstallSeasonFromZip&) = delete;

  // The folder whose packages are listed.
  void LookIn(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  void BuildZipFileList();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void LookInDownloads();
  void DisplayAllClicked();
  void PackageClicked();
  void NameEdited(const QString& text);
  void BeginInstallation();

  std::filesystem::path seasonsFolder_;
  ProgramSetup& setup_;
  InstallSeasonHooks hooks_;
  Prompt& prompt_;
  std::filesystem::path folder_;

  QFileSystemModel* folders_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QLabel* gameDirLabel_ = nullptr;
  QListWidget* zipFileList_ = nullptr;
  QCheckBox* displayAll_ = nullptr;
  QLineEdit* newFolderText_ = nullptr;
  QPushButton* downloads_ = nullptr;
};

}  // namespace fb
