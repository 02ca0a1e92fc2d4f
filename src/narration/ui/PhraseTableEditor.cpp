/*
 * Edits the phrase table the program itself uses: each keystroke in a box goes straight into the
 * shared table, and the file is written only on a save, on a save under a new name or before a
 * switch to another file. Leaving without saving therefore has to read the file again to undo the
 * edits. The current phrase id ties the boxes to the table, so it must be set before they are
 * filled. Changes to the set-up are made on a copy and adopted once they are written.
 */
#include "narration/ui/PhraseTableEditor.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "narration/PhraseEditing.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Phrases are kept in Windows-1252 and shown as Unicode; text passes through this pair on its way
// in and out of the table.
std::string PhraseTableEditorToRecord(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
QString PhraseTableEditorFromRecord(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
// The caption is passed with its length, since a string view need not end in a null character.
QString Caption() {
  return QString::fromUtf8(kPhraseEditorCaption.data(), static_cast<qsizetype>(kPhraseEditorCaption.size()));
}

// The group label above each box that starts a group, by box 1..20.
const char* GroupLabel(int variant) {
  switch (variant) {
    case 1:
      return "30% Usage";
    case 2:
      return "10% Usage Each";
    case 6:
      return "4% Usage Each";
    case 11:
      return "Less Than 2% Usage Each";
    case 16:
      return "Less than 1% Usage Each";
    default:
      return nullptr;
  }
}

}  // namespace

PhraseTableEditor::PhraseTableEditor(ProgramState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      state_(state),
      prompt_(prompt),
      pbpList_(new QListWidget(this)),
      pbpFrame_(new QGroupBox(this)),
      fileList_(new QListWidget(this)),
      saveAsFrame_(new QGroupBox(QStringLiteral("Save As Name"), this)),
      saveAsText_(new QLineEdit(QStringLiteral("NewPbpFile"), saveAsFrame_)),
      searchText_(new QLineEdit(this)),
      searchList_(new QListWidget(this)),
      cancel_(new QPushButton(QStringLiteral("&Cancel"), this)) {
  setObjectName(QStringLiteral("DESCRIP"));
  setWindowTitle(Caption());
  if (parent) setWindowIcon(parent->window()->windowIcon());
  pbpList_->setObjectName(QStringLiteral("PbpList"));
  pbpList_->setFont(FixedPitchFont());
  pbpFrame_->setObjectName(QStringLiteral("PBPframe"));
  fileList_->setObjectName(QStringLiteral("PbpFileList"));
  fileList_->setToolTip(QStringLiteral("Double-click to change play-by-play file."));
  saveAsFrame_->setObjectName(QStringLiteral("SaveAsFrame"));
  saveAsText_->setObjectName(QStringLiteral("SaveAsText"));
  saveAsText_->setMaxLength(static_cast<int>(kLongestPhraseFileStem));
  searchText_->setObjectName(QStringLiteral("SearchText"));
  searchList_->setObjectName(QStringLiteral("SearchList"));
  searchList_->setFont(FixedPitchFont());
  cancel_->setObjectName(QStringLiteral("Command1"));

  auto* boxes = new QGridLayout(pbpFrame_);
  // Boxes 1 to 10 fill the left column and 11 to 20 the right, each taking two grid rows, label
  // above box. Box 7 gets rows 12 and 13 on the left; box 16 gets rows 10 and 11 on the right,
  // level with box 6. The array holds twenty boxes, so kPhraseVariants must not exceed that.
  for (int v = 1; v <= kPhraseVariants; ++v) {
    auto* box = new QLineEdit(pbpFrame_);
    box->setObjectName(QStringLiteral("PBPtext%1").arg(v));
    box->setMaxLength(kPhraseTextWidth);
    pbpText_[static_cast<std::size_t>(v - 1)] = box;
    const int column = v <= 10 ? 0 : 1;
    const int row = 2 * ((v - 1) % 10);
    if (const char* label = GroupLabel(v))
      boxes->addWidget(new QLabel(QString::fromUtf8(label), pbpFrame_), row, column);
    boxes->addWidget(box, row + 1, column);
    // Each box carries its own variant number into StoreVariant. The signal also fires when code
    // sets the text, which is why DisplayPbp blocks it.
    connect(box, &QLineEdit::textChanged, this, [this, v](const QString& text) { StoreVariant(v, text); });
  }
  // The right column's first boxes stand beside boxes 2 to 5.
  boxes->addWidget(new QLabel(QStringLiteral("10% Usage Each"), pbpFrame_), 2, 1);

  auto* save = new QPushButton(QStringLiteral("&Save"), this);
  save->setObjectName(QStringLiteral("Command2"));
  auto* saveAs = new QPushButton(QStringLiteral("Save As"), this);
  saveAs->setObjectName(QStringLiteral("SaveAsCommand"));
  auto* remove = new QPushButton(QStringLiteral("Delete"), this);
  remove->setObjectName(QStringLiteral("DeleteCommand"));
  remove->setEnabled(false);
  auto* saveAsSave = new QPushButton(QStringLiteral("Save"), saveAsFrame_);
  saveAsSave->setObjectName(QStringLiteral("SmallSaveAsCommandCommand"));
  auto* saveAsClose = new QPushButton(QStringLiteral("X"), saveAsFrame_);
  saveAsClose->setObjectName(QStringLiteral("Label9"));
  saveAsClose->setFlat(true);
  auto* search = new QPushButton(QStringLiteral("Search PBP"), this);
  search->setObjectName(QStringLiteral("SearchCommand"));
  // Keeps Enter in a text box from pressing a button as well; in the search box it should only run
  // the search.
  for (auto* button : {save, saveAs, remove, saveAsSave, saveAsClose, search, cancel_}) button->setAutoDefault(false);

  auto* saveAsRow = new QHBoxLayout(saveAsFrame_);
  saveAsRow->addWidget(saveAsText_, 1);
  saveAsRow->addWidget(new QLabel(PhraseTableEditorFromRecord(kPhraseFileExtension), saveAsFrame_));
  saveAsRow->addWidget(saveAsSave);
  saveAsRow->addWidget(saveAsClose);
  saveAsFrame_->hide();

  auto* location = new QLabel(
      QStringLiteral("DEvid.UDi file location:") + QString::fromStdString(state_.setup.ProgramFolder.string()), this);
  location->setObjectName(QStringLiteral("Label8"));
  location->setWordWrap(true);
  auto* files = new QVBoxLayout;
  files->addWidget(location);
  files->addWidget(fileList_, 1);
  files->addWidget(new QLabel(QStringLiteral("Double-click to change play-by-play file."), this));

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(search);
  searchRow->addWidget(searchText_, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(pbpList_, 2);
  left->addLayout(searchRow);
  left->addWidget(searchList_, 1);

  auto* commands = new QHBoxLayout;
  commands->addWidget(save);
  commands->addWidget(cancel_);
  commands->addWidget(saveAs);
  commands->addWidget(remove);
  commands->addStretch(1);
  commands->addWidget(saveAsFrame_);
  auto* right = new QVBoxLayout;
  right->addWidget(pbpFrame_, 1);
  right->addLayout(commands);
  right->addLayout(files);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 3);

  setTabOrder(pbpList_, pbpText_[0]);
  for (std::size_t i = 0; i + 1 < pbpText_.size(); ++i) setTabOrder(pbpText_[i], pbpText_[i + 1]);
  setTabOrder(pbpText_.back(), save);
  setTabOrder(save, cancel_);
  setTabOrder(cancel_, saveAs);
  setTabOrder(saveAs, saveAsText_);
  setTabOrder(saveAsText_, saveAsSave);
  setTabOrder(saveAsSave, saveAsClose);
  setTabOrder(saveAsClose, fileList_);
  setTabOrder(fileList_, search);
  setTabOrder(search, searchText_);
  setTabOrder(searchText_, searchList_);
  resize(1000, 640);

  connect(pbpList_, &QListWidget::currentRowChanged, this, [this](int row) { ChoosePhrase(row); });
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  // Goes through the override of reject, as Escape and closing the window do, so all three drop
  // unsaved edits.
  connect(cancel_, &QPushButton::clicked, this, &PhraseTableEditor::reject);
  connect(saveAs, &QPushButton::clicked, this, [this] { ShowSaveAs(); });
  connect(saveAsSave, &QPushButton::clicked, this, [this] { SaveAs(); });
  connect(saveAsClose, &QPushButton::clicked, saveAsFrame_, &QWidget::hide);
  connect(fileList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChangePhraseFile(item->text()); });
  // The list's click signal covers only the mouse; the filter adds Enter and Space.
  fileList_->installEventFilter(this);
  connect(search, &QPushButton::clicked, this, [this] { Search(); });
  connect(searchText_, &QLineEdit::returnPressed, this, [this] { Search(); });
}

void PhraseTableEditor::showEvent(QShowEvent* event) {
  Restart();
  QDialog::showEvent(event);
}

// Returning true swallows the key, so neither the list nor the dialog acts on it a second time.
bool PhraseTableEditor::eventFilter(QObject* watched, QEvent* event) {
  // The keyboard's click in the file list.
  if (watched == fileList_ && event->type() == QEvent::KeyPress && fileList_->currentItem() != nullptr) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      ChangePhraseFile(fileList_->currentItem()->text());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Reads the phrase file again before anything is shown, and starts at phrase 1.
void PhraseTableEditor::Restart() {
  FillFileList();
  LoadPhrases();
  // Clearing and refilling the list can move its current row; blocked, that does not reach
  // ChoosePhrase while the list is half built.
  const QSignalBlocker blocker(pbpList_);
  pbpList_->clear();
  // Ids start at 1 and are added in order, so row r always stands for id r + 1. ChoosePhrase and
  // ChangePhraseFile count on this.
  for (int id = 1; id <= kEditablePhraseIds; ++id)
    pbpList_->addItem(PhraseTableEditorFromRecord(PhraseListEntry(state_.phrases, id)));
  currentId_ = 1;
  DisplayPbp();
}

// Reads into the shared table, replacing the edits made there; the file is the one the set-up
// names at that moment.
bool PhraseTableEditor::LoadPhrases() {
  return LoadPbpPhraseFile(state_.setup.ProgramFolder, state_.setup.record.PhraseFileName, state_.phrases, prompt_);
}

bool PhraseTableEditor::SavePhrases() {
  return SavePbpPhraseFile(state_.setup.ProgramFolder, state_.setup.record.PhraseFileName, state_.phrases, prompt_);
}

// Fills the title and the boxes from the table for the current id. The title is taken from variant
// 1 here and does not follow later typing.
void PhraseTableEditor::DisplayPbp() {
  pbpFrame_->setTitle(QStringLiteral("'") +
                      PhraseTableEditorFromRecord(TrimRightBlanks(state_.phrases.Variant(currentId_, 1))) +
                      QStringLiteral("'"));
  for (int v = 1; v <= kPhraseVariants; ++v) {
    QLineEdit* box = pbpText_[static_cast<std::size_t>(v - 1)];
    {
      // Showing a phrase is not an edit of it.
      const QSignalBlocker blocker(box);
      box->setText(PhraseTableEditorFromRecord(TrimRightBlanks(state_.phrases.Variant(currentId_, v))));
    }
    // Set with the signal unblocked, on purpose: a repaired wording must reach StoreVariant and so
    // the table, or the box would show a text that a save does not write.
    if (const auto repaired = RepairedPhraseWording(currentId_, v, PhraseTableEditorToRecord(box->text())))
      box->setText(PhraseTableEditorFromRecord(*repaired));
  }
}

// Writes to whichever phrase is current, so currentId_ has to be right before a box changes with
// its signal on.
void PhraseTableEditor::StoreVariant(int variant, const QString& text) {
  state_.phrases.Variant(currentId_, variant) = StoredPhraseVariant(PhraseTableEditorToRecord(text));
}

void PhraseTableEditor::ChoosePhrase(int row) {
  // The list reports row -1 when it has no current item.
  if (row < 0 || row >= kEditablePhraseIds) return;
  // Set before the boxes are filled; otherwise a repair made by DisplayPbp would be stored under
  // the phrase just left. Row 4 gives id 5.
  currentId_ = row + 1;
  DisplayPbp();
}

void PhraseTableEditor::Save() {
  // A failed write keeps the window, and with it the edits, open.
  if (SavePhrases()) accept();
}

// The edits are already in the shared table, so they are undone by reading the file again. A
// switch to another file or a save under a new name is not undone: the set-up then names the new
// file, and that is the one read.
void PhraseTableEditor::reject() {
  LoadPhrases();
  QDialog::reject();
}

void PhraseTableEditor::ShowSaveAs() {
  saveAsFrame_->show();
  saveAsText_->setFocus();
  saveAsText_->selectAll();
}

// Writes the table, unsaved edits included, to the new file and makes it the program's phrase
// file, so later saves go there.
void PhraseTableEditor::SaveAs() {
  const auto name = PhraseFileNameFor(PhraseTableEditorToRecord(saveAsText_->text()));
  // The result holds either a refusal or the file name; once the refusal is ruled out, std::get
  // below cannot throw.
  if (const auto* refusal = std::get_if<PhraseFileNameRefusal>(&name)) {
    prompt_.Inform(refusal->message, kPhraseEditorCaption);
    return;
  }
  const std::string& fileName = std::get<std::string>(name);
  // The table goes to its new file first, so the set-up never names a file
  // that was not written.
  if (!SavePbpPhraseFile(state_.setup.ProgramFolder, fileName, state_.phrases, prompt_)) return;
  // Should the set-up fail to save, the program goes on with its former phrase file, although the
  // new one now exists.
  ProgramSetup changed = state_.setup;
  changed.record.PhraseFileName = fileName;
  if (!SaveProgramSetup(changed, prompt_)) return;
  state_.setup = std::move(changed);
  FillFileList();
}

// Switches in steps that can each stop it: save the current table, check the name, ask, load the
// new table, write the set-up. Only after the last do the shared set-up and table change, and they
// change together.
void PhraseTableEditor::ChangePhraseFile(const QString& fileName) {
  saveAsFrame_->hide();
  // This comes before the question, so the edits are in the old file even if the user then answers
  // no. If they cannot be written, the switch stops here rather than lose them.
  if (!SavePhrases()) return;
  const std::string chosen = PhraseTableEditorToRecord(fileName.trimmed());
  // Measured after the conversion, when each character takes one byte, as the set-up stores it.
  if (chosen.size() > kPhraseFileNameWidth) {
    prompt_.Inform("The set-up keeps a play-by-play file name of at most " + std::to_string(kPhraseFileNameWidth) +
                       " characters; rename \"" + Cp1252ToUtf8(chosen) + "\" to use it.",
                   kPhraseEditorCaption);
    return;
  }
  const std::string question = "Change play-by-play file to " + Cp1252ToUtf8(chosen) + "?";
  if (!prompt_.AskYesNo(question, question)) return;
  ProgramSetup changed = state_.setup;
  changed.record.PhraseFileName = chosen;
  // Loaded into a copy, so a file that cannot be read leaves the table in use untouched and is
  // never named in the set-up.
  PhraseTable table = state_.phrases;
  if (!LoadPbpPhraseFile(changed.ProgramFolder, chosen, table, prompt_)) return;
  if (!SaveProgramSetup(changed, prompt_)) return;
  state_.setup = std::move(changed);
  state_.phrases = std::move(table);
  {
    // Blocked so that the boxes are not filled twice. The call to DisplayPbp below is needed in
    // any case: when the row is already current no signal comes, yet the texts behind it are new.
    const QSignalBlocker blocker(pbpList_);
    pbpList_->setCurrentRow(currentId_ - 1);
  }
  DisplayPbp();
}

void PhraseTableEditor::FillFileList() {
  fileList_->clear();
  std::error_code error;
  std::vector<QString> names;
  // With the error code given, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(state_.setup.ProgramFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && IsPhraseFileName(name)) names.push_back(QString::fromStdString(name));
  }
  // A directory is read in no fixed order, so the names are sorted, ignoring case: "alpha" comes
  // before "Beta".
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const auto& name : names) fileList_->addItem(name);
}

// Searches the table in memory, so edits not yet saved are found too. Each search replaces the
// previous results, which are for reading only: choosing one does not move to its phrase.
void PhraseTableEditor::Search() {
  searchList_->clear();
  for (const auto& entry : SearchPhrases(state_.phrases, PhraseTableEditorToRecord(searchText_->text())))
    searchList_->addItem(PhraseTableEditorFromRecord(entry));
}

}  // namespace fb
