#pragma once
// "Tolvane League Tools": the commissioner's window on the current league.
// It gathers the checked resets and batch tasks and hands them to the core
// (office/LeagueTools.h, office/LeagueToolsBatch.h), which asks before it
// changes anything; a task that ran closes the window.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "office/LeagueTools.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace fb {

class FBLEAGUETOOLS final : public QDialog {
  Q_OBJECT

 public:
  // Every service outlives the window.
  FBLEAGUETOOLS(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  FBLEAGUETOOLS(const FBLEAGUETOOLS&) = delete;
  FBLEAGUETOOLS& operator=(const FBLEAGUETOOLS&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* AddCheck(const char* name, const char* caption, QWidget* parent);
  void Activate();
  template <class Task>
  void RunTask(Task task);
  void ResetStatistics();
  void PerformRosterTasks();
  void PerformDraftTasks();
  void ResetPhotoNames();
  void RemovePlayoffFolder();
  void Cancel();

  ProgramState& program_;
  League& league_;
  LeagueToolsContext tools_;
  std::map<std::string, QCheckBox*, std::less<>> checks_;
  QComboBox* weeksList_ = nullptr;
  QComboBox* fileTypeList_ = nullptr;
  QPushButton* deletePlayoffFolder_ = nullptr;
};

using LeagueToolsCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// The main window's "LEAGUETOOLS" command (its Organize menu entry and the
// main screen's "Tools"). Every service must outlive the command.
void RegisterLeagueToolsCommands(LeagueToolsCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                                 DialogRunner& dialogs, QWidget& window);

}  // namespace fb
