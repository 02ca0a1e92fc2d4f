#pragma once
// "Export League Data": the team (or the complete league) to export, the
// file's name and which season's statistics to write; Export writes the file
// in the league folder. Also registers the main window's command that opens
// it.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "office/LeagueExport.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace fb {

class FbExportLeagueData final : public QDialog {
  Q_OBJECT

 public:
  // Every service outlives the window.
  FbExportLeagueData(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  FbExportLeagueData(const FbExportLeagueData&) = delete;
  FbExportLeagueData& operator=(const FbExportLeagueData&) = delete;

  // `CurrentTeamNumber`: kNoExportTeam, kCompleteLeagueExport or a slot.
  int CurrentTeamNumber() const { return team_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTeamList();
  void ChooseEntry(const QListWidgetItem* item);
  void Export();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  int team_ = kNoExportTeam;

  QListWidget* teamList_;
  QLineEdit* fileName_;
  QComboBox* statistics_;
};

using LeagueExportCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// "ExportLeagueData". Every service must outlive the commands.
void RegisterLeagueExportCommands(LeagueExportCommandMap& commands, ProgramState& program, League& league,
                                  Prompt& prompt, DialogRunner& dialogs, QWidget& window);

}  // namespace fb
