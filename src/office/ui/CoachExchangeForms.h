#pragma once
// The Export Coaches and Import Coaches windows: coach files written for the
// marked teams into a chosen folder, and the coach files of a folder applied
// to the league, one on a double-click or all at once.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QListWidget;

namespace fb {

class FolderChoice;

class EXPORTCOACHESFORM final : public QDialog {
  Q_OBJECT

 public:
  // Every service must outlive the window.
  EXPORTCOACHESFORM(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  EXPORTCOACHESFORM(const EXPORTCOACHESFORM&) = delete;
  EXPORTCOACHESFORM& operator=(const EXPORTCOACHESFORM&) = delete;

  FolderChoice& ExportLocation() const { return *dir1_; }
  // Toggles the mark of the team listed in `row`.
  void ToggleRow(int row);
  void MarkAll();
  void MarkNone();
  void BeginExport();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // `DISPLAYEXPORTTEAMS`.
  void DisplayTeams();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::array<bool, kTeamSlotCount + 1> marked_{};
  QListWidget* list1_ = nullptr;
  FolderChoice* dir1_ = nullptr;
};

class IMPORTCOACHESFORM final : public QDialog {
  Q_OBJECT

 public:
  // Asks for the password of a locked team, named by its city; nullopt when
  // the user cancels.
  using PasswordAsker = std::function<std::optional<std::string>(std::string_view city)>;

  // Every service must outlive the window.
  IMPORTCOACHESFORM(ProgramState& program, League& league, Prompt& prompt, QWidget* parent = nullptr);
  IMPORTCOACHESFORM(const IMPORTCOACHESFORM&) = delete;
  IMPORTCOACHESFORM& operator=(const IMPORTCOACHESFORM&) = delete;
  ~IMPORTCOACHESFORM() override;

  FolderChoice& ImportFolder() const { return *dir1_; }
  void SetPasswordAsker(PasswordAsker asker) { askPassword_ = std::move(asker); }
  // The double-click on the file listed in `row`.
  void ImportRow(int row);
  void ImportAll();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ListFiles();
  bool ImportOne(const std::filesystem::path& file);

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  PasswordAsker askPassword_;
  std::unique_ptr<PlaySide> side_;
  QListWidget* file1_ = nullptr;
  FolderChoice* dir1_ = nullptr;
};

}  // namespace fb
