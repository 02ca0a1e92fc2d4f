/*
 * Holds two dialogs that assign photo file names to players: one works through the whole team, the
 * other handles a single player. Both write the name into the player's ratings in the shared
 * PlaySide, and take pictures from a folder only to show them. In the team window a picked photo
 * goes into the PhotoScreenMemory passed in by the caller, and the assign commands read it from
 * there. In the single-player window the pick stays in the dialog, with a file length that tells
 * whether it may be assigned.
 */
#include "office/ui/PlayerPhotosForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <system_error>

#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "platform/ui/UrlOpener.h"

namespace fb {

namespace {

constexpr std::string_view kConfirm = "Please Confirm!";
constexpr std::string_view kPlayerPhotosFormInvalidChoice = "Invalid Choice!";
constexpr int kPictureSide = 120;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Trimmed(const std::string& text) { return std::string(TrimBlanks(text)); }

QListWidget* NamedList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

// Auto-default is turned off so that Enter, for instance in the suffix box, does not press a
// command that changes assignments.
QPushButton* NamedButton(QWidget* parent, const char* caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// The fixed size matters beyond layout: LoadPicture scales to the label's size, so it must not
// depend on whether the window has been laid out yet.
QLabel* PictureLabel(QWidget* parent, const char* name) {
  QLabel* label = NamedLabel(parent, name);
  label->setFixedSize(kPictureSide, kPictureSide);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Loads a picture into `label`; false, leaving it as it was, when the file
// is no picture.
bool LoadPicture(QLabel* label, const fs::path& file) {
  QPixmap picture;
  if (!picture.load(QString::fromStdString(file.string()))) return false;
  // Fits the picture inside the label without distorting it: 300 by 150 pixels in a label of 120
  // by 120 becomes 120 by 60.
  label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}

void ColourLabel(QLabel* label, const TeamMiscRecord& misc) {
  // A child label does not paint its palette's Window colour unless it fills its own background,
  // so without this the team's secondary colour would not appear.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ColorFromRgbValue(misc.primaryColor));
  palette.setColor(QPalette::Window, ColorFromRgbValue(misc.secondaryColor));
  label->setPalette(palette);
}

}  // namespace

// Only builds the widgets and connects them; players, colours and photo names are filled in by
// Activate when the window is shown. The four references are kept, not copied, so the objects
// behind them must outlive the window.
PlayerPhotosForm::PlayerPhotosForm(ProgramState& program, Prompt& prompt, PlaySide& side, PhotoScreenMemory& memory,
                                   QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt), side_(side), memory_(memory) {
  setObjectName("FBPHOTOS");
  setWindowTitle("Tolvane Player Photos");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  auto* layout = new QGridLayout(this);

  teamLabel_ = NamedLabel(this, "TEAMLABEL");
  folderLabel_ = NamedLabel(this, "FolderLabel");
  waitLabel_ = NamedLabel(this, "PleaseWaitLabel", "Loading Player Photos..");
  waitLabel_->hide();
  layout->addWidget(teamLabel_, 0, 0);
  layout->addWidget(folderLabel_, 0, 1, 1, 3);
  layout->addWidget(waitLabel_, 0, 4);

  playerList_ = NamedList(this, "PLAYERlist");
  layout->addWidget(playerList_, 1, 0, 3, 1);

  layout->addWidget(new QLabel("All Available Photos:", this), 1, 1);
  for (std::size_t i = 0; i < photoLists_.size(); ++i) {
    const std::string name = "PhotoList" + std::to_string(i + 1);
    photoLists_[i] = NamedList(this, name.c_str());
    // Column 0 belongs to the player list, so photo list i goes into grid column i + 1.
    layout->addWidget(photoLists_[i], 2, static_cast<int>(i) + 1);
  }
  auto* suggestedColumn = new QVBoxLayout;
  suggestedColumn->addWidget(new QLabel("Suggested  Photos:", this));
  suggestedList_ = NamedList(this, "SuggestedList");
  suggestedColumn->addWidget(suggestedList_);
  availImage_ = PictureLabel(this, "AVAILImage");
  suggestedColumn->addWidget(availImage_);
  layout->addLayout(suggestedColumn, 1, 4, 2, 1);

  auto* current = new QGroupBox("Current Photo", this);
  auto* currentLayout = new QVBoxLayout(current);
  playerLabel_ = NamedLabel(current, "PLAYERlabel");
  fileNameLabel_ = NamedLabel(current, "FileNameLabel", "File Name:");
  logoImage_ = PictureLabel(current, "LOGOImage");
  noPhotoLabel_ = NamedLabel(current, "Label1");
  for (QWidget* w : std::initializer_list<QWidget*>{playerLabel_, fileNameLabel_, logoImage_, noPhotoLabel_})
    currentLayout->addWidget(w);
  layout->addWidget(current, 3, 1);

  auto* commands = new QVBoxLayout;
  useCommand_ = NamedButton(this, "Use Photo", "USECommand");
  assignAllCommand_ = NamedButton(this, "Assign Photo To All Players", "AssignAllCommand");
  QPushButton* deleteCommand = NamedButton(this, "Delete This Photo Assignment", "DELETECOMMAND");
  QPushButton* deleteAll = NamedButton(this, "Delete All Assignments For This Team", "DELETEALLCommand");
  QPushButton* deleteBlank = NamedButton(this, "Delete Blank Image Files", "DeleteBlankImageFilesCommand");
  QPushButton* ok = NamedButton(this, "&Ok", "Command1");
  for (QWidget* w :
       std::initializer_list<QWidget*>{useCommand_, assignAllCommand_, deleteCommand, deleteAll, deleteBlank, ok})
    commands->addWidget(w);
  layout->addLayout(commands, 3, 2);

  auto* patterns = new QGroupBox(this);
  auto* patternLayout = new QVBoxLayout(patterns);
  // DefaultPhotoNames casts a row's position here to PhotoNamePattern, so the rows must stay in
  // the order of that enum.
  const std::array<std::pair<const char*, const char*>, 4> kPatterns{{
      {"Default Photo Names - First_Last", "FirstLastCheck"},
      {"Default Photo Names - Last_First", "LastFirstCheck"},
      {"Default Photo Names - First,Last", "ComaFirstLastCheck"},
      {"Default Photo Names - Last,First", "ComaLastFirstCheck"},
  }};
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    patternChecks_[i] = new QCheckBox(kPatterns[i].first, patterns);
    patternChecks_[i]->setObjectName(kPatterns[i].second);
    patternLayout->addWidget(patternChecks_[i]);
  }
  patternLayout->addWidget(new QLabel("Custom Suffix", patterns));
  customSuffixText_ = new QLineEdit(patterns);
  customSuffixText_->setObjectName("CustomSuffixText");
  patternLayout->addWidget(customSuffixText_);
  yearPrefixCheck_ = new QCheckBox("Player Year Prefix (Year-Name)", patterns);
  yearPrefixCheck_->setObjectName("PlayerYearPrefixCheck");
  yearSuffixCheck_ = new QCheckBox("Player Year Suffix (Name-Year)", patterns);
  yearSuffixCheck_->setObjectName("PlayerYearSuffixCheck");
  patternLayout->addWidget(yearPrefixCheck_);
  patternLayout->addWidget(yearSuffixCheck_);
  patternLayout->addWidget(new QLabel("Photo File Type", patterns));
  photoTypeList_ = new QComboBox(patterns);
  photoTypeList_->setObjectName("PhotoTypeList");
  photoTypeList_->setEditable(true);
  photoTypeList_->addItems({QStringLiteral("jpg"), QStringLiteral("bmp")});
  patternLayout->addWidget(photoTypeList_);
  QPushButton* defaultNames = NamedButton(patterns, "Default Photo Names", "DefaultPhotoCommand");
  patternLayout->addWidget(defaultNames);
  layout->addWidget(patterns, 3, 3);

  connect(playerList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The list reports row changes made by code as well as by the user. The selecting_ flag mutes
    // those made while lists are refilled, and row -1 means no player is current.
    if (!selecting_ && row >= 0) ClickPlayer(row);
  });
  for (QListWidget* list : photoLists_) {
    connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
      // The item is null when the list loses its current row, which happens on clearing, so it is
      // checked before its text is read.
      if (!selecting_ && item != nullptr) PickPhoto(item->text());
    });
  }
  // Listens to clicks rather than to changes of the current item, so clicking the same suggestion
  // again picks it once more.
  connect(suggestedList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PickPhoto(item->text()); });
  connect(useCommand_, &QPushButton::clicked, this, [this] { UsePhoto(); });
  connect(assignAllCommand_, &QPushButton::clicked, this, [this] { AssignToAll(); });
  connect(deleteCommand, &QPushButton::clicked, this, [this] { DeleteAssignment(); });
  connect(deleteAll, &QPushButton::clicked, this, [this] { DeleteAll(); });
  connect(deleteBlank, &QPushButton::clicked, this, [this] { DeleteBlankImageFiles(); });
  connect(defaultNames, &QPushButton::clicked, this, [this] { DefaultPhotoNames(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void PlayerPhotosForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

// The program's PhotoFolder, when set, takes the place of the standard photos folder. It is worked
// out on each call, so a changed setting takes effect the next time a picture or listing is read.
fs::path PlayerPhotosForm::Folder() const {
  return program_.PhotoFolder.empty() ? program_.folders.photos : program_.PhotoFolder;
}

// Returns the window to a state with no player chosen and lists the side's players afresh. The
// picked photo is not reset, since it belongs to memory_ and not to the window.
void PlayerPhotosForm::Activate() {
  folderLabel_->setText(Q("Photo Folder: " + Folder().string()));
  teamLabel_->setText(Q(TrimRightBlanks(side_.team.city)));
  ColourLabel(teamLabel_, side_.misc);
  ColourLabel(playerLabel_, side_.misc);
  playerLabel_->clear();
  customSuffixText_->clear();
  assignAllCommand_->setEnabled(false);
  useCommand_->hide();
  // Slot 0 means no player; UsePhoto and DeleteAssignment do nothing while it stands.
  chosenPlayer_ = 0;

  selecting_ = true;
  // The list rows are added in the order of players_, and ClickPlayer uses the row as an index
  // into it, so the two must be replaced together. The flag keeps row changes during the refill
  // from reaching ClickPlayer.
  players_ = PhotoPlayers(side_);
  playerList_->clear();
  for (const PhotoPlayer& player : players_) playerList_->addItem(Q(player.listText));
  playerList_->setCurrentRow(-1);
  selecting_ = false;
  if (!memory_.listsBuilt) BuildPhotoLists();
  // A photo picked earlier can still be given to all players, so its button is enabled again even
  // before anything is picked in this showing.
  if (memory_.chosenPhoto.empty()) return;
  assignAllCommand_->setEnabled(true);
}

// Reads the folder once and spreads the names over the photo lists. The full name list stays in
// memory_, where ClickPlayer uses it to find a player's photo and to make suggestions, so the
// names and the lists must come from the same reading.
void PlayerPhotosForm::BuildPhotoLists() {
  waitLabel_->show();
  memory_.listsBuilt = true;
  memory_.names = ListPhotoFiles(Folder());
  const auto columns = SplitPhotoColumns(memory_.names);
  // Clearing a list can change its current item; the flag keeps that from being taken as a photo
  // pick.
  selecting_ = true;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    photoLists_[c]->clear();
    for (const std::string& name : columns[c]) photoLists_[c]->addItem(Q(name));
  }
  selecting_ = false;
  waitLabel_->hide();
}

// Runs the name through SafePhotoName before joining it to the folder. When that gives nothing, or
// the file is no picture, it returns false and the label keeps what it showed, so callers that
// want it empty clear it first.
bool PlayerPhotosForm::ShowPicture(QLabel* label, const std::string& name) {
  const std::string safe = SafePhotoName(name);
  if (safe.empty()) return false;
  return LoadPicture(label, Folder() / safe);
}

// Shows the player's present photo, marks it in the photo lists and offers suggestions by name.
// The row must be a valid index into players_, which holds for rows coming from the player list.
void PlayerPhotosForm::ClickPlayer(int row) {
  const PhotoPlayer& player = players_[static_cast<std::size_t>(row)];
  chosenPlayer_ = player.slot;
  const std::string photo(TrimRightBlanks(side_.players[player.slot].ratings.photoFileName));
  const std::string shown = Trimmed(side_.firstNames[player.slot]) + " " + Trimmed(side_.lastNames[player.slot]);
  useCommand_->show();
  playerLabel_->setText(Q(shown));
  fileNameLabel_->setText(Q("File Name: " + Trimmed(photo)));
  useCommand_->setText(Q("Use Photo For " + shown));

  logoImage_->clear();
  // Cleared beforehand and shown only on success, so a player without a usable photo does not
  // appear with the picture of the one clicked before.
  logoImage_->setVisible(ShowPicture(logoImage_, photo));

  selecting_ = true;
  // Drops the marks in all the lists, so that at most one row is marked afterwards, and does so
  // muted because no photo is being picked here.
  for (QListWidget* list : photoLists_) list->setCurrentRow(-1);
  selecting_ = false;
  // The flag is down again by now, so marking the row also runs PickPhoto: a player's own photo,
  // if it loads, becomes the chosen photo. When the name is not found, the earlier choice stands.
  // The place counts columns from 1, so column 2 is photoLists_[1], while its row is used as it
  // is.
  if (const auto place = FindPhotoPlace(memory_.names, photo))
    photoLists_[static_cast<std::size_t>(place->column - 1)]->setCurrentRow(place->row);

  suggestedList_->clear();
  for (const std::string& name :
       SuggestPhotos(memory_.names, side_.firstNames[player.slot], side_.lastNames[player.slot]))
    suggestedList_->addItem(Q(name));
  // Runs after the marking above, so the preview ends on this player's photo, or empty when that
  // cannot be shown, whatever was previewed before.
  availImage_->clear();
  ShowPicture(availImage_, photo);
}

// Accepts a name only when its picture can be shown; otherwise the previous pick and its preview
// stay. The name stored is the one SafePhotoName returns, which is also the one the picture was
// loaded by.
void PlayerPhotosForm::PickPhoto(const QString& name) {
  const std::string picked = name.trimmed().toStdString();
  if (!ShowPicture(availImage_, picked)) return;
  memory_.chosenPhoto = SafePhotoName(picked);
  assignAllCommand_->setEnabled(true);
}

// Gives the picked photo to the chosen player. The player's record is changed first, and the
// display follows only if the picture still loads.
void PlayerPhotosForm::UsePhoto() {
  if (memory_.chosenPhoto.empty()) {
    prompt_.Inform("No Photo Selected!", kPlayerPhotosFormInvalidChoice);
    return;
  }
  if (chosenPlayer_ == 0) return;
  side_.players[chosenPlayer_].ratings.photoFileName = memory_.chosenPhoto;
  if (ShowPicture(logoImage_, memory_.chosenPhoto)) {
    logoImage_->show();
    noPhotoLabel_->hide();
  }
}

void PlayerPhotosForm::AssignToAll() {
  // No check for an empty name is needed: the button is enabled only once memory_ holds a photo,
  // and nothing in this window empties it again.
  if (!prompt_.AskYesNo("Assign " + memory_.chosenPhoto + " to ALL players?", kConfirm, PromptKind::Critical)) return;
  AssignPhotoToAll(side_, memory_.chosenPhoto);
}

void PlayerPhotosForm::DeleteAssignment() {
  if (chosenPlayer_ == 0) return;
  side_.players[chosenPlayer_].ratings.photoFileName.clear();
  logoImage_->hide();
}

void PlayerPhotosForm::DeleteAll() {
  if (!prompt_.AskYesNo("Delete Photo Assignments For All Players?", kConfirm, PromptKind::Critical)) return;
  // Uses the same routine as assigning a photo to everyone, with the blank name standing for no
  // photo.
  AssignPhotoToAll(side_, kBlankPhotoName);
  logoImage_->hide();
}

// Covers the logo, uniform and stadium folders besides the photo folder, then reads the photo
// folder again so that removed files drop out of the lists.
void PlayerPhotosForm::DeleteBlankImageFiles() {
  const DataFolders& f = program_.folders;
  RemoveBlankImageFiles({Folder(), f.logos, f.uniforms, f.stadiums});
  memory_.listsBuilt = false;
  BuildPhotoLists();
  prompt_.Inform("Blank Images Removed!", "Blank Images Removed!");
}

// Gives the whole team photo names built from one pattern and the extra options. The user sees an
// example of the resulting name and must agree before any record is changed.
void PlayerPhotosForm::DefaultPhotoNames() {
  int checked = 0;
  PhotoNameOptions options;
  for (std::size_t i = 0; i < patternChecks_.size(); ++i) {
    if (!patternChecks_[i]->isChecked()) continue;
    ++checked;
    // Each ticked box overwrites the one before, so the pattern counts only when exactly one is
    // ticked, which the two checks below ensure. With only the second box ticked, checked is 1 and
    // the pattern is the one with value 1.
    options.pattern = static_cast<PhotoNamePattern>(i);
  }
  if (checked == 0) {
    prompt_.Inform("You must select a photo format!", kPlayerPhotosFormInvalidChoice);
    return;
  }
  if (checked > 1) {
    prompt_.Inform("You may select only one photo format!", kPlayerPhotosFormInvalidChoice);
    return;
  }
  options.customSuffix = customSuffixText_->text().toStdString();
  options.yearPrefix = yearPrefixCheck_->isChecked();
  options.yearSuffix = yearSuffixCheck_->isChecked();
  // The box is editable, so this is whatever text it holds and not necessarily one of the two
  // listed types.
  options.type = photoTypeList_->currentText().toStdString();
  if (!prompt_.AskYesNo("Assign photo names in the format: " + PatternPhotoExample(options) + "?", kConfirm,
                        PromptKind::Critical))
    return;
  ResetPhotoNames(side_, options);
  prompt_.Inform("Player Photos Have Been Reset!", "Player Photos Have Been Reset!");
}

// Works on the player in slot_; selectedPlayerSlot_ serves only the online search. The prompt,
// side and opener are held by reference and must outlive the dialog, while the folder and search
// settings are its own.
PhotoAssignmentForm::PhotoAssignmentForm(Prompt& prompt, PlaySide& side, int slot, int selectedPlayerSlot,
                                         fs::path photoFolder, UrlOpener& opener, PhotoSearchSettings search,
                                         QWidget* parent)
    : QDialog(parent),
      prompt_(prompt),
      side_(side),
      slot_(slot),
      selectedPlayerSlot_(selectedPlayerSlot),
      folder_(std::move(photoFolder)),
      opener_(opener),
      search_(std::move(search)) {
  setObjectName("FbPlayerPhotoAssignment");
  setWindowTitle("Assign Player Photo");
  auto* layout = new QGridLayout(this);
  fileList_ = NamedList(this, "File1");
  layout->addWidget(fileList_, 0, 0, 2, 1);
  auto* currentBox = new QGroupBox("Current Photo", this);
  auto* currentLayout = new QVBoxLayout(currentBox);
  currentImage_ = PictureLabel(currentBox, "CurrentImage");
  currentLayout->addWidget(currentImage_);
  layout->addWidget(currentBox, 0, 1);
  tempImage_ = PictureLabel(this, "TempImage");
  layout->addWidget(tempImage_, 1, 1);
  // The three captions stay empty here because they contain the player's name, which Activate
  // fills in.
  assignCommand_ = NamedButton(this, "", "AssignCommand");
  deleteCommand_ = NamedButton(this, "", "DeleteCommand");
  internetCommand_ = NamedButton(this, "", "InternetCommand");
  QPushButton* exit = NamedButton(this, "Exit", "ExitCommand");
  auto* commands = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{assignCommand_, deleteCommand_, internetCommand_, exit})
    commands->addWidget(w);
  layout->addLayout(commands, 2, 0, 1, 2);

  connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PickFile(item->text()); });
  connect(assignCommand_, &QPushButton::clicked, this, [this] { Assign(); });
  connect(deleteCommand_, &QPushButton::clicked, this, [this] {
    // Takes effect at once and closes the dialog, without a question.
    side_.players[slot_].ratings.photoFileName = std::string(kBlankPhotoName);
    accept();
  });
  connect(internetCommand_, &QPushButton::clicked, this, [this] { FindOnline(); });
  // Exit accepts just as the assign and delete commands do, so the dialog's result does not tell
  // the caller whether the photo was changed.
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void PhotoAssignmentForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

// Fills the dialog for the player in slot_ and forgets any file picked in an earlier showing.
void PhotoAssignmentForm::Activate() {
  fileList_->clear();
  for (const std::string& name : ListPhotoFiles(folder_)) fileList_->addItem(Q(name));
  const std::string player = side_.firstNames[slot_] + " " + side_.lastNames[slot_];
  setWindowTitle(Q("Assign Photo For " + player));
  assignCommand_->setText(Q("Assign Above Photo To " + player));
  deleteCommand_->setText(Q("Delete Current Photo For " + player));
  internetCommand_->setText(Q("Find " + player + " Photos Online"));
  currentImage_->clear();
  if (const auto photo = PrintablePhoto(folder_, side_.players[slot_].ratings.photoFileName, 0))
    LoadPicture(currentImage_, *photo);
  chosenFile_ = std::string(kBlankPhotoName);
  // A length of 0 marks that nothing assignable is picked, so Assign refuses until PickFile has
  // shown a picture.
  chosenLength_ = 0;
  tempImage_->clear();
}

// Previews the clicked file and records its length only when every step has succeeded. The length
// is set to 0 first, so each early return leaves a pick that Assign refuses: a .wmf file ends with
// 0, while a picture of 4000 bytes that loads ends with 4000.
void PhotoAssignmentForm::PickFile(const QString& name) {
  constexpr std::uintmax_t kShownAbove = 100;
  chosenFile_ = SafePhotoName(name.toStdString());
  chosenLength_ = 0;
  tempImage_->clear();
  const auto file = PrintablePhoto(folder_, chosenFile_, kShownAbove);
  // The window shows and assigns the picture kinds it always has, not the
  // metafiles the cards also print.
  if (!file ||
      QString::fromStdString(file->extension().string()).compare(QStringLiteral(".wmf"), Qt::CaseInsensitive) == 0)
    return;
  std::error_code error;
  // The form with an error code reports a file that has vanished or cannot be read without
  // throwing, and such a pick is dropped like one that does not load.
  const std::uintmax_t length = fs::file_size(*file, error);
  if (error || !LoadPicture(tempImage_, *file)) return;
  chosenLength_ = length;
}

void PhotoAssignmentForm::Assign() {
  constexpr std::uintmax_t kBlankBelow = 50;
  // Catches both a missing pick, since 0 is below 50, and a file too short to count as a picture.
  // The name in chosenFile_ is set even for a pick that failed, so the length is what decides.
  if (chosenLength_ < kBlankBelow) {
    prompt_.Inform("Can't assign a blank image!", "Can't assign a blank image!");
    return;
  }
  side_.players[slot_].ratings.photoFileName = chosenFile_;
  accept();
}

// Opens a search page for the player through the UrlOpener. The names come from slot_, while
// selectedPlayerSlot_ only tells PhotoSearchText whether a valid player slot was selected, meaning
// 1 to kMaxPlayerSlot.
void PhotoAssignmentForm::FindOnline() {
  const bool selected = selectedPlayerSlot_ >= 1 && selectedPlayerSlot_ <= kMaxPlayerSlot;
  QUrl url(Q(search_.endpoint));
  bool opened = false;
  // The endpoint comes from settings, so only an https address with a host is opened. Its path and
  // query are replaced by the search path and the text built here.
  if (url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty()) {
    url.setPath(QStringLiteral("/search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"),
                       Q(PhotoSearchText(selected, side_.firstNames[slot_], side_.lastNames[slot_])));
    url.setQuery(query);
    opened = opener_.Open(url);
  }
  // One message serves both an endpoint that was turned down and an opener that failed, because
  // opened stays false in either case.
  if (!opened) prompt_.Inform("Unable To Find Find Page!", "Unable To Find Find Page!");
}

}  // namespace fb
