#pragma once
// The league rules screen: eight tabs built from the rules' control table,
// working on the league's own record. Made once and hidden after each use,
// so the chosen tab stays from one opening to the next; every showing
// reloads the rules and shows them afresh. Save writes "FbRules" and reads
// it back; Cancel and closing read it back without writing.

#include <QDialog>
#include <optional>
#include <vector>

#include "platform/Prompt.h"
#include "season/RulesFields.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace fb {

class RulesWindow final : public QDialog {
  Q_OBJECT

 public:
  RulesWindow(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  RulesWindow(const RulesWindow&) = delete;
  RulesWindow& operator=(const RulesWindow&) = delete;

  // Every control carries its control name as its object name; a control
  // that stands more than once on the screen (a level list, a formation box)
  // is told apart by its position among them, from 0.
  QWidget* Control(std::string_view name, int position = 0) const;
  QTabWidget* Tabs() const { return tabs_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  struct Bound {
    const RulesControl* control = nullptr;
    QWidget* widget = nullptr;
    QButtonGroup* group = nullptr;
  };

  void Build();
  QWidget* MakeControl(const RulesControl& control, QWidget* parent, Bound& bound);
  void Activate();
  void ShowRecord();
  void ShowEnabling();
  void FillTeams(RulesTeamField field);
  void RunCommand(RulesAction action);
  void Save();
  void Cancel();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::optional<RulesVisit> visit_;
  LeagueRulesRecord opened_;  // the record as reloaded, for a cancel whose reload is refused
  std::vector<Bound> bound_;
  std::vector<ListedTeam> listed_;
  QTabWidget* tabs_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  QLabel* alternateLabel_ = nullptr;
  QPushButton* save_ = nullptr;
  bool showing_ = false;  // the screen itself is setting its controls
};

}  // namespace fb
