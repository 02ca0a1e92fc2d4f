/*
 * Two windows that carry coach files out of the league and into it. The export window keeps a mark
 * per team slot, redraws its list from those marks and hands the marked slots to ExportCoaches.
 * The import window lists the coach files of the chosen folder and passes them one at a time to
 * ImportCoach, through a single PlaySide that it reuses. Both hide instead of closing, so their
 * showEvent sets them up afresh for the next use.
 */
#include "office/ui/CoachExchangeForms.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "office/CoachExchange.h"
#include "office/TeamInformation.h"
#include "office/ui/FolderChoice.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Record texts are Windows-1252.
QString CoachExchangeFormsToQ(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The object name is for finding the widget from code; the caption is what the user sees.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// The layout makes the frame the parent of `content`, whatever parent it was created with.
QGroupBox* Frame(const char* caption, QWidget* content, QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(content);
  return frame;
}

}  // namespace

EXPORTCOACHESFORM::EXPORTCOACHESFORM(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt) {
  setObjectName("EXPORTCOACHESFORM");
  setWindowTitle("Export Coaches");
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  dir1_ = new FolderChoice("Dir1", this);
  auto* begin = Button("Command1", "Begin &Export ", this);
  auto* cancel = Button("Command2", "&Cancel", this);
  auto* all = Button("Command3", "Export &All", this);
  auto* none = Button("Command4", "Export &None", this);
  auto* note = new QLabel(
      "Coach files include all coach settings, depth charts,  player usage preferences and team colors. "
      "Each is written with the \"COA\" extension into the export location.",
      this);
  note->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Choose  Coaches To Export:", this));
  layout->addWidget(list1_, 1);
  layout->addWidget(Frame("Export Location", dir1_, this));
  layout->addWidget(note);
  for (QPushButton* button : {begin, all, none, cancel}) layout->addWidget(button);
  resize(420, 560);

  // Before a load the folder list starts at the league folder.
  dir1_->SetFolder(program_.setup.LeagueFolder);
  // The row is passed on, not the item, because ToggleRow rebuilds the list and destroys its
  // items.
  connect(list1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ToggleRow(list1_->row(item)); });
  connect(begin, &QPushButton::clicked, this, &EXPORTCOACHESFORM::BeginExport);
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
  connect(all, &QPushButton::clicked, this, &EXPORTCOACHESFORM::MarkAll);
  connect(none, &QPushButton::clicked, this, &EXPORTCOACHESFORM::MarkNone);
}

void EXPORTCOACHESFORM::showEvent(QShowEvent* event) {
  // Clearing comes before DisplayTeams, which reads the marks to draw the stars; the other order
  // would show marks that no longer hold.
  marked_.fill(false);
  DisplayTeams();
  QDialog::showEvent(event);
}

// Rebuilds the list from the city table and marked_. Slots with a blank city get no row, so row
// and slot numbers drift apart: with teams in slots 1 and 3 only, row 1 is slot 3.
void EXPORTCOACHESFORM::DisplayTeams() {
  list1_->clear();
  const TeamCityTable& cities = league_.teams.TeamCities;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const std::string city(TrimRightBlanks(std::string_view(cities[slot])));
    if (TrimBlanks(std::string_view(city)).empty()) continue;
    // Giving the list as parent already appends the item, so no addItem call follows.
    auto* item = new QListWidgetItem(
        CoachExchangeFormsToQ(city + (marked_[static_cast<std::size_t>(slot)] ? "*" : " ")), list1_);
    // The slot travels with the row; ToggleRow reads it back to find the right mark.
    item->setData(Qt::UserRole, slot);
  }
}

void EXPORTCOACHESFORM::ToggleRow(int row) {
  const QListWidgetItem* item = list1_->item(row);
  // item() gives null for a row outside the list.
  if (!item) return;
  // A reference into marked_, not into the item, which DisplayTeams is about to delete.
  bool& mark = marked_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
  mark = !mark;
  DisplayTeams();
  // Rebuilding drops the selection. The same teams are listed in the same order, so the old row
  // number still means the same team.
  list1_->setCurrentRow(row);
}

void EXPORTCOACHESFORM::MarkAll() {
  // Assigns every slot, blank ones included, so a slot without a city ends up unmarked and cannot
  // reach the export.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    marked_[static_cast<std::size_t>(slot)] = !TrimBlanks(std::string_view(league_.teams.TeamCities[slot])).empty();
  DisplayTeams();
}

void EXPORTCOACHESFORM::MarkNone() {
  marked_.fill(false);
  DisplayTeams();
}

// Collects the marked slots in rising order. The window hides only after a successful export;
// otherwise it stays open with its marks, so the user can choose another folder and begin again.
void EXPORTCOACHESFORM::BeginExport() {
  std::vector<int> teams;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    if (marked_[static_cast<std::size_t>(slot)]) teams.push_back(slot);
  if (teams.empty()) {
    prompt_.Inform("There are no coaches marked for export!", "No boxes selected!");
    return;
  }
  TeamLoadContext load = EditorLoadContext(program_, league_, prompt_);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool exported = ExportCoaches(teams, dir1_->Folder(), league_.teams.TeamCities, load);
  QApplication::restoreOverrideCursor();
  if (!exported) return;
  prompt_.Inform("Finished Exporting Coaches!", "Finished Exporting Coaches");
  hide();
}

// The PlaySide is allocated once, on the heap, and serves as the working team for each import.
IMPORTCOACHESFORM::IMPORTCOACHESFORM(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt), side_(std::make_unique<PlaySide>()) {
  setObjectName("IMPORTCOACHESFORM");
  setWindowTitle("Import Coaches");
  file1_ = new QListWidget(this);
  file1_->setObjectName("File1");
  dir1_ = new FolderChoice("Dir1", this);
  auto* importAll = Button("Command1", "Import All", this);
  auto* cancel = Button("Command2", "&Cancel", this);

  auto* available = new QWidget(this);
  auto* availableLayout = new QVBoxLayout(available);
  availableLayout->setContentsMargins(0, 0, 0, 0);
  availableLayout->addWidget(file1_, 1);
  availableLayout->addWidget(new QLabel("Double-click .coa file to import coach.", available));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame("Coaches Available", available, this), 1);
  layout->addWidget(Frame("Choose import folder:", dir1_, this));
  layout->addWidget(importAll);
  layout->addWidget(cancel);
  resize(420, 520);

  // Handed to ImportCoach as its way of asking. Cancel gives nullopt while OK on an empty field
  // gives an empty string, so the two can be told apart. The city is converted from Windows-1252
  // for display; the answer goes back as UTF-8.
  askPassword_ = [this](std::string_view city) -> std::optional<std::string> {
    bool ok = false;
    const QString typed = QInputDialog::getText(
        this, "Password", CoachExchangeFormsToQ("Enter the coach password of " + std::string(city) + ":"),
        QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return typed.toStdString();
  };
  // ListFiles is run through this callback, so it is registered before the first folder is set.
  dir1_->OnChange([this] { ListFiles(); });
  dir1_->SetFolder(program_.setup.LeagueFolder);
  connect(file1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ImportRow(file1_->row(item)); });
  connect(importAll, &QPushButton::clicked, this, &IMPORTCOACHESFORM::ImportAll);
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

// Defined here, where PlaySide is a complete type, as unique_ptr needs in order to delete side_.
IMPORTCOACHESFORM::~IMPORTCOACHESFORM() = default;

void IMPORTCOACHESFORM::showEvent(QShowEvent* event) {
  // Each showing goes back to the league folder, whichever folder was browsed last time.
  dir1_->SetFolder(program_.setup.LeagueFolder);
  QDialog::showEvent(event);
}

void IMPORTCOACHESFORM::ListFiles() {
  file1_->clear();
  // Rows show the bare file name; the import methods join it to the current folder again to get
  // the path.
  for (const auto& file : ListCoachFiles(dir1_->Folder()))
    file1_->addItem(QString::fromStdString(file.filename().string()));
}

// Builds a new load context for each file, while side_ is shared, so imports must run one after
// another.
bool IMPORTCOACHESFORM::ImportOne(const std::filesystem::path& file) {
  TeamLoadContext load = EditorLoadContext(program_, league_, prompt_);
  CoachImportServices services{load, league_.teams.TeamCities, askPassword_};
  return ImportCoach(file, *side_, services);
}

void IMPORTCOACHESFORM::ImportRow(int row) {
  const QListWidgetItem* item = file1_->item(row);
  if (!item) return;
  // Copied out first, because the item may be gone once the folder is set again below.
  const std::string name = item->text().toStdString();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool imported = ImportOne(dir1_->Folder() / name);
  QApplication::restoreOverrideCursor();
  if (imported) prompt_.Inform(name + " imported!", name + " imported!");
  // Done after a failed import too, so the list returns to the league folder either way.
  dir1_->SetFolder(program_.setup.LeagueFolder);
}

void IMPORTCOACHESFORM::ImportAll() {
  if (file1_->count() == 0) {
    prompt_.Inform("No coaching files in this folder!", "No coaching files in this folder!");
    return;
  }
  // The paths are gathered before the first import, so the loop below depends neither on the list
  // nor on the chosen folder.
  std::vector<std::filesystem::path> files;
  for (int row = 0; row < file1_->count(); ++row)
    files.push_back(dir1_->Folder() / file1_->item(row)->text().toStdString());
  // A refused file has told why and stays; the others still go in.
  bool every = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // ImportOne stands left of && so that it runs even after a failure. If the second of three files
  // is refused, `every` goes true, false, false, yet the third is still imported; with the
  // operands swapped it would be skipped.
  for (const auto& file : files) every = ImportOne(file) && every;
  QApplication::restoreOverrideCursor();
  dir1_->SetFolder(program_.setup.LeagueFolder);
  // With a refusal among them there is no closing message and the window stays open.
  if (!every) return;
  prompt_.Inform("Finished importing coaches!", "Finished Importing Coaches");
  hide();
}

}  // namespace fb
