#pragma once
// The window that brings team nicknames, abbreviations, colours, logos and
// stadiums over from another season folder into the current league's teams
// of the same name.

#include <QDialog>
#include <filesystem>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace fb {

class FbImportTeamColorsNicknamesLogos final : public QDialog {
  Q_OBJECT

 public:
  // Every service must outlive the window.
  FbImportTeamColorsNicknamesLogos(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  FbImportTeamColorsNicknamesLogos(const FbImportTeamColorsNicknamesLogos&) = delete;
  FbImportTeamColorsNicknamesLogos& operator=(const FbImportTeamColorsNicknamesLogos&) = delete;

  // The folder the import takes the teams from.
  void ChooseFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  void Import();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::filesystem::path folder_;
  QLabel* currentLeague_ = nullptr;
  QFileSystemModel* folders_ = nullptr;
  QTreeView* dir1_ = nullptr;
};

}  // namespace fb
