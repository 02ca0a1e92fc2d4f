#pragma once
// "Edit Records": the five places of a chosen record kind of the league's
// or the all-time record book, each value, holder, team and date editable;
// "&Save" writes the whole book, "&Cancel" drops every change.

#include <QDialog>
#include <array>
#include <filesystem>
#include <vector>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/season/RecordBookEditing.h"
#include "store/RecordBook.h"

class QGroupBox;
class QLineEdit;
class QListWidget;

namespace fb {

struct League;
struct ProgramState;

class FBEDITRECORDS final : public QDialog {
  Q_OBJECT

 public:
  // `prompt` must outlive the window.
  explicit FBEDITRECORDS(Prompt& prompt, QWidget* parent = nullptr);
  FBEDITRECORDS(const FBEDITRECORDS&) = delete;
  FBEDITRECORDS& operator=(const FBEDITRECORDS&) = delete;

  // Reads the book of `folder` afresh and shows kind 1.
  void Activate(const std::filesystem::path& folder);

  QListWidget& RecordList() { return *list_; }
  QLineEdit& ValueText(int place) { return *values_[static_cast<std::size_t>(place - 1)]; }
  QLineEdit& HolderText(int place) { return *holders_[static_cast<std::size_t>(place - 1)]; }
  const RecordBook& Book() const { return book_; }
  int CurrentKind() const { return kind_; }
  // "&Save" and "&Cancel".
  void Save();
  void Cancel();

 private:
  void DisplayRecord();
  void ValueEdited(int place);

  Prompt& prompt_;
  std::filesystem::path folder_;
  RecordBook book_;
  int kind_ = 1;
  std::vector<RecordKindChoice> choices_;

  QListWidget* list_ = nullptr;
  QGroupBox* frame_ = nullptr;
  std::array<QLineEdit*, kRecordPlaces> values_{};
  std::array<QLineEdit*, kRecordPlaces> holders_{};
  std::array<QLineEdit*, kRecordPlaces> teams_{};
  std::array<QLineEdit*, kRecordPlaces> dates_{};
};

// Puts "LeagueRecordsEdit" and "AllTimeRecordsEdit" into the main window's
// commands.
void RegisterRecordEditCommands(CommandMap& commands, ProgramState& state, League& league, Prompt& prompt,
                                DialogRunner& dialogs, QWidget& window);

}  // namespace fb
