#pragma once
// "Import Games": exported game files chosen from a folder, in the order
// chosen, and booked into the current league.

#include <QDialog>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace fb {

class IMPORTGAMESFORM final : public QDialog {
  Q_OBJECT

 public:
  IMPORTGAMESFORM(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);

  // The folder whose game files are listed; choosing one forgets what was
  // chosen in the last.
  std::filesystem::path Folder() const;
  void SetFolder(const std::filesystem::path& folder);
  // Adds the file of row `row` of the file list unless it is chosen.
  void ChooseFile(int row);
  void ChooseAll();
  // Books the chosen files in order.
  void BeginImport();

  QListWidget* FileList() const { return file1_; }
  QListWidget* SelectedList() const { return list1_; }

 private:
  void ListFiles();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::filesystem::path folder_;
  std::set<int> chosen_;
  QTreeView* dir1_ = nullptr;
  QFileSystemModel* folders_ = nullptr;
  QListWidget* file1_ = nullptr;
  QListWidget* list1_ = nullptr;
};

}  // namespace fb
