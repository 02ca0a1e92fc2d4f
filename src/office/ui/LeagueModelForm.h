#pragma once
// "Tolvane League Modeling": the old league, the season folder the newer
// player data comes from and the new league's folder; "&Begin Model" builds
// the new league, makes it the current one and shows the players not found.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "office/LeagueModel.h"
#include "platform/Prompt.h"
#include "store/ProgramState.h"

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace fb {

// What the window asks of the program above it.
struct ModelWindowHooks {
  // Makes season folder `name` the current league; false when refused.
  std::function<bool(const std::string& name)> chooseSeason;
  // Writes the lines to the report file of the current league and shows
  // them.
  std::function<void(const std::vector<std::string>& lines)> showReport;
};

class FBMODEL final : public QDialog {
  Q_OBJECT

 public:
  // Every service must outlive the window.
  FBMODEL(ProgramState& program, Prompt& prompt, ModelWindowHooks hooks, QWidget* parent = nullptr);
  FBMODEL(const FBMODEL&) = delete;
  FBMODEL& operator=(const FBMODEL&) = delete;
  ~FBMODEL() override;

  // "&Begin Model"; true when the new league was built.
  bool BeginModel();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  ProgramState& program_;
  Prompt& prompt_;
  ModelWindowHooks hooks_;

  QLineEdit* oldText_ = nullptr;
  QLineEdit* sourceText_ = nullptr;
  QLineEdit* newText_ = nullptr;
};

}  // namespace fb
