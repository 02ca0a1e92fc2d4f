/*
 * Edits a record book in memory, one record kind at a time, and writes it back on request.
 * Activate loads the book of a folder; picking a kind in the list makes DisplayRecord fill the
 * boxes. Each change in a box goes straight into book_ under kind_, so edits to several kinds
 * gather there until Save writes them or Cancel reloads the book. The league and the all-time
 * commands share one window and differ in the folder they pass.
 */
#include "reports/season/ui/RecordBookEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Field widths in CP1252 bytes, which equal characters: an accented letter takes two bytes in
// UTF-8 but one here. The text is therefore converted before RecordFieldText applies the width.
constexpr int kRecordHolderWidth = 10;
constexpr int kRecordTeamWidth = 3;
constexpr int kRecordDateWidth = 12;

QString RecordText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
std::string RecordBytes(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

}  // namespace

FBEDITRECORDS::FBEDITRECORDS(Prompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt) {
  setWindowTitle("Edit Records");
  setSizeGripEnabled(true);
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  layout->addWidget(list_, 1);
  auto* right = new QVBoxLayout;
  frame_ = new QGroupBox("Key Record", this);
  auto* grid = new QGridLayout(frame_);
  const std::array<const char*, 4> headings{"Record", "Record Holder", "Team Abbrev", "Date"};
  for (std::size_t c = 0; c < headings.size(); ++c)
    grid->addWidget(new QLabel(headings[c], frame_), 0, static_cast<int>(c));
  // Places count from 1 and the arrays from 0. Grid row 0 holds the headings, so place p fits row
  // p directly. The handlers capture p by value, as the loop variable is gone when they run.
  for (int p = 1; p <= kRecordPlaces; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    values_[i] = new QLineEdit(frame_);
    holders_[i] = new QLineEdit(frame_);
    teams_[i] = new QLineEdit(frame_);
    dates_[i] = new QLineEdit(frame_);
    grid->addWidget(values_[i], p, 0);
    grid->addWidget(holders_[i], p, 1);
    grid->addWidget(teams_[i], p, 2);
    grid->addWidget(dates_[i], p, 3);
    // textChanged also fires when DisplayRecord fills the boxes, not just on typing. Each handler
    // then stores the shown text back under kind_, which is harmless only while kind_ already
    // names the displayed kind.
    connect(values_[i], &QLineEdit::textChanged, this, [this, p] { ValueEdited(p); });
    connect(holders_[i], &QLineEdit::textChanged, this, [this, p](const QString& t) {
      book_.At(p, kind_).RecordHolder = RecordFieldText(RecordBytes(t), kRecordHolderWidth);
    });
    connect(teams_[i], &QLineEdit::textChanged, this, [this, p](const QString& t) {
      book_.At(p, kind_).RecordTeam = RecordFieldText(RecordBytes(t), kRecordTeamWidth);
    });
    connect(dates_[i], &QLineEdit::textChanged, this, [this, p](const QString& t) {
      book_.At(p, kind_).RecordDate = RecordFieldText(RecordBytes(t), kRecordDateWidth);
    });
  }
  right->addWidget(frame_);
  auto* buttons = new QHBoxLayout;
  auto* save = new QPushButton("&Save", this);
  auto* cancel = new QPushButton("&Cancel", this);
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  right->addLayout(buttons);
  right->addStretch(1);
  layout->addLayout(right, 2);
  resize(820, 420);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row >= static_cast<int>(choices_.size())) return;
    // kind_ must change before DisplayRecord runs; the other way round, the handlers would write
    // the new texts into the old kind's entries.
    kind_ = choices_[static_cast<std::size_t>(row)].kind;
    DisplayRecord();
  });
  connect(save, &QPushButton::clicked, this, &FBEDITRECORDS::Save);
  connect(cancel, &QPushButton::clicked, this, &FBEDITRECORDS::Cancel);
}

void FBEDITRECORDS::Activate(const std::filesystem::path& folder) {
  folder_ = folder;
  // Starts from an empty book, so that no entry of the folder edited before can remain in this
  // one.
  book_ = RecordBook{};
  LoadLeagueRecords(folder_, book_, prompt_);
  kind_ = 1;
  choices_ = RecordKindChoices();
  // Keeps the row handler quiet while the list is emptied and refilled; DisplayRecord is called
  // once at the end instead.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const auto& c : choices_) list_->addItem(RecordText(c.text));
  DisplayRecord();
}

void FBEDITRECORDS::DisplayRecord() {
  for (int p = 1; p <= kRecordPlaces; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    const RecordBookEntry& e = book_.At(p, kind_);
    values_[i]->setText(QString::number(e.RecordValue));
    holders_[i]->setText(RecordText(TrimRightBlanks(std::string(e.RecordHolder))));
    teams_[i]->setText(RecordText(TrimRightBlanks(std::string(e.RecordTeam))));
    dates_[i]->setText(RecordText(TrimRightBlanks(std::string(e.RecordDate))));
  }
  frame_->setTitle(RecordText(RecordKindCaption(kind_)));
}

// Runs on each keystroke. With 7000 in the box, one more 0 makes 70000, which does not fit 16
// bits, so the box returns to 7000. That setText calls this method again, and the nested call
// simply stores 7000 once more.
void FBEDITRECORDS::ValueEdited(int place) {
  QLineEdit* box = values_[static_cast<std::size_t>(place - 1)];
  RecordBookEntry& e = book_.At(place, kind_);
  // The book holds 16-bit values: a larger one is refused rather than
  // wrapped into a different record.
  if (const auto value = RecordValueFromText(box->text().toStdString()))
    e.RecordValue = *value;
  else
    box->setText(QString::number(e.RecordValue));
}

// If saving fails the window stays open with the edits still in book_. A folder without a relative
// part, such as an empty path, is the exception: the window closes anyway.
void FBEDITRECORDS::Save() {
  if (!SaveLeagueRecords(folder_, book_, prompt_) && folder_.has_relative_path()) return;
  hide();
}

void FBEDITRECORDS::Cancel() {
  // Dropping the changes needs no write: the file on disk is the book as
  // it was before the window opened.
  book_ = RecordBook{};
  // The window is hidden rather than destroyed, so book_ is brought back to the saved state at
  // once.
  LoadLeagueRecords(folder_, book_, prompt_);
  hide();
}

void RegisterRecordEditCommands(CommandMap& commands, ProgramState& state, League& league, Prompt& prompt,
                                DialogRunner& dialogs, QWidget& window) {
  auto form = std::make_shared<FBEDITRECORDS*>(nullptr);
  // Creates the window at the first use by either command and reuses it for both; Activate must
  // come before Run so that the right folder's book is showing.
  const auto open = [form, &prompt, &dialogs, &window](const std::filesystem::path& folder) {
    if (*form == nullptr) *form = new FBEDITRECORDS(prompt, &window);
    (*form)->Activate(folder);
    dialogs.Run(**form);
  };
  // The open season keeps its book in memory and writes it after every
  // game: it must take the saved edits, or the next game would undo them.
  commands.emplace("LeagueRecordsEdit", [open, &state, &league, &prompt] {
    // The folder is read from state when the command runs, so a league opened later is followed.
    // The reload after it happens on Cancel too.
    open(state.setup.LeagueFolder);
    LoadLeagueRecords(state.setup.LeagueFolder, league.records, prompt);
  });
  commands.emplace("AllTimeRecordsEdit", [open, &state] { open(AllTimeRecordBookFolder(state.folders)); });
}

}  // namespace fb
