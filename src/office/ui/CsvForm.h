#pragma once
// "Save CSV As File": the caller fills the grid and shows the window; the
// user picks a folder and names the file, and Save writes the grid's shown
// columns, the heading row first, as a ".csv" file.

#include <QDialog>
#include <filesystem>

#include "platform/Prompt.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTableWidget;

namespace fb {

class GridTable;
struct CsvGrid;

class FbCsv final : public QDialog {
  Q_OBJECT

 public:
  FbCsv(std::filesystem::path ProgramFolder, std::filesystem::path LeagueFolder, Prompt& prompt,
        QWidget* parent = nullptr);
  FbCsv(const FbCsv&) = delete;
  FbCsv& operator=(const FbCsv&) = delete;

  // Takes a copy of `source`: its headings, cells, and which columns are
  // hidden.
  void CopyGrid(const QTableWidget& source);
  // Takes a copy of a grid built without a table widget: row 0 the
  // headings unless it has none, the columns not shown kept but hidden.
  void CopyGrid(const CsvGrid& source);
  GridTable& Grid() { return *grid_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowFolder(const std::filesystem::path& folder);
  void FolderActivated(QListWidgetItem* item);
  void FileClicked(QListWidgetItem* item);
  void Save();

  std::filesystem::path programFolder_;
  std::filesystem::path leagueFolder_;
  std::filesystem::path folder_;
  Prompt& prompt_;

  QLineEdit* fileName_;
  QComboBox* drives_;
  QLabel* folderLabel_;
  QListWidget* folders_;
  QListWidget* files_;
  GridTable* grid_;
  bool hasHeading_ = true;
};

}  // namespace fb
