#pragma once
// "Season Folder Selection": lists the season folders and makes the chosen
// one the current league through the opener's hook; "Install New Season"
// opens the season installer instead.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/Prompt.h"

class QLabel;
class QListWidget;

namespace fb {

struct SeasonSelectionHooks {
  // Makes the season folder of this name current; false when it could not.
  std::function<bool(std::string_view folderName)> chooseSeason;
  std::function<void()> installSeason;
};

class SETUPFORM final : public QDialog {
  Q_OBJECT

 public:
  // `prompt` outlives the window.
  SETUPFORM(std::filesystem::path seasonsFolder, std::filesystem::path leagueFolder, SeasonSelectionHooks hooks,
            Prompt& prompt, QWidget* parent = nullptr);
  SETUPFORM(const SETUPFORM&) = delete;
  SETUPFORM& operator=(const SETUPFORM&) = delete;

  // The folder "Save" would make current.
  void ChooseFolder(const std::filesystem::path& folder);
  void Save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ListSeasonFolders();

  std::filesystem::path seasonsFolder_;
  std::filesystem::path leagueFolder_;
  SeasonSelectionHooks hooks_;
  Prompt& prompt_;
  QListWidget* dir2_ = nullptr;
  QLabel* seasonDirLabel_ = nullptr;
};

}  // namespace fb
