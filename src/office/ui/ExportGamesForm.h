#pragma once
// "Export Games": the games of the current league, each marked or not, and
// the folder the marked ones are exported to.

#include <QDialog>
#include <filesystem>
#include <vector>

#include "office/ExportGames.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace fb {

class EXPORTGAMESFORM final : public QDialog {
  Q_OBJECT

 public:
  EXPORTGAMESFORM(const ProgramState& program, const League& league, Prompt& prompt, QWidget* parent = nullptr);

  // Clears every mark and reads the games again, as each showing does.
  void Activate();
  // Toggles the mark of entry `row` (from 0) and makes it the selected one.
  void ToggleGame(int row);
  void MarkAll(bool marked);
  // Exports the marked games; the window hides once every one is written.
  void BeginExport();

  std::filesystem::path Folder() const;
  void SetFolder(const std::filesystem::path& folder);
  QListWidget* GameList() const { return list1_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void DisplayGameList();

  const ProgramState& program_;
  const League& league_;
  Prompt& prompt_;
  std::vector<ExportableGame> games_;
  std::vector<bool> marks_;
  int selected_ = 1;
  QListWidget* list1_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QFileSystemModel* folders_ = nullptr;
};

}  // namespace fb
