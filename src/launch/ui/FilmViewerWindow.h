#pragma once
// The game films: `FbGameFilmList` ("Available Game Films") lists the films
// of the season folder and opens the one clicked; `FBFILM` ("GAME FILM")
// shows one play at a time as it stood before the snap, with its narration,
// and moves through the plays with a scroll bar, the arrow and page keys.
// The report window opens the same viewer at the play of a box score line.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/PlayLog.h"
#include "reports/output/Report.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace fb {

class FilmViewerWindow final : public QDialog {
  Q_OBJECT

 public:
  // `reports` takes the film as text ("View\Print"); `reportWindowShown`
  // tells whether the report window is open, which disables that command.
  FilmViewerWindow(ReportContext reports, std::function<bool()> reportWindowShown, QWidget* parent = nullptr);
  FilmViewerWindow(const FilmViewerWindow&) = delete;
  FilmViewerWindow& operator=(const FilmViewerWindow&) = delete;
  ~FilmViewerWindow() override;

  // Reads the film `file` and shows play `startPlay` (the first when 0 or
  // past the film's end). False, with a message, when the file holds no play.
  bool OpenFilm(const std::filesystem::path& file, int startPlay);

  int CurrentPlay() const { return current_; }
  int PlayCount() const { return static_cast<int>(film_.size()); }
  QScrollBar* Scroll() const { return scroll_; }
  // The narration as printed for the play shown.
  QString PrintedText() const;
  QString PlayLabelText() const;
  QPushButton* ViewPrintButton() const { return viewPrint_; }

  // "View\Print".
  void ViewPrint();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPlay(int play);

  ReportContext reports_;
  std::function<bool()> reportWindowShown_;
  std::vector<FilmPlay> film_;
  std::string fileName_;
  int current_ = 1;

  QLabel* teamLabels_[2] = {nullptr, nullptr};
  QLabel* teamScores_[2] = {nullptr, nullptr};
  QLabel* quarter_ = nullptr;
  QLabel* clock_ = nullptr;
  QLabel* ballOn_ = nullptr;
  QLabel* down_ = nullptr;
  QLabel* offense_ = nullptr;
  QLabel* defense_ = nullptr;
  QLabel* playLabel_ = nullptr;
  QPlainTextEdit* narration_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QCheckBox* pause_ = nullptr;
  QPushButton* viewPrint_ = nullptr;
};

// Opens a film at a play over `parent`; the list and the report window both
// come here.
using FilmViewerOpener = std::function<void(const std::filesystem::path& film, int play)>;

class FilmListWindow final : public QDialog {
  Q_OBJECT

 public:
  FilmListWindow(const std::filesystem::path& seasonFolder, FilmViewerOpener openFilm, QWidget* parent = nullptr);
  FilmListWindow(const FilmListWindow&) = delete;
  FilmListWindow& operator=(const FilmListWindow&) = delete;
  ~FilmListWindow() override;

  QListWidget* Files() const { return files_; }
  // Lists the season folder's films again.
  void Refresh();

 private:
  void OpenItem(QListWidgetItem* item);

  std::filesystem::path seasonFolder_;
  FilmViewerOpener openFilm_;
  // The files as listed, row by row.
  std::vector<std::string> names_;
  QLabel* folderLabel_ = nullptr;
  QListWidget* files_ = nullptr;
};

}  // namespace fb
