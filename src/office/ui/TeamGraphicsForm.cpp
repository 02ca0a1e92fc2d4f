/*
 * Shows a team's pictures and touchdown music on tabbed pages and changes which files the team
 * uses. The team being edited lives in side_: the display methods read names from it, and Assign
 * checks a new name, puts it there and, if asked, saves the team. Names set without a save stay in
 * side_ until a later save, at the latest when another team is chosen or Ok is pressed. The first
 * show calls Activate, which fills the team list and displays the team. filling_ marks changes to
 * the list made by code, so they are not taken for a choice.
 */
#include "office/ui/TeamGraphicsForm.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

constexpr int kPreviewSize = 160;

// Team data holds names in code page 1252 while Qt works in Unicode, so text is converted here on
// its way to the screen and by Utf8ToCp1252 on the way back.
QString TeamGraphicsFormToQ(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

QLabel* Picture(const QString& name) {
  auto* image = new QLabel;
  image->setObjectName(name);
  image->setFixedSize(kPreviewSize, kPreviewSize);
  image->setAlignment(Qt::AlignCenter);
  image->setFrameShape(QFrame::Box);
  return image;
}

QPushButton* Command(const QString& caption, const QString& name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

// Numbered("FieldFile", 4) gives "FieldFile4".
QString Numbered(const char* name, int n) { return QString(name) + QString::number(n); }

}  // namespace

TeamGraphicsForm::TeamGraphicsForm(TeamEditorServices services, PlaySide& side, TeamEditorMode mode, QWidget* parent)
    : QDialog(parent), services_(services), side_(side), mode_(mode) {
  setObjectName("FbModifyTeamLogos");
  setWindowTitle("Modify Team Graphics");
  // PlayFile calls through this member, so all sound of the form takes this one path.
  playSound_ = [this](const fs::path& file) {
    // A machine without an audio device plays nothing rather than fail.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    // The player and its output are made at the first sound and reused, so a form that plays
    // nothing opens no audio. Both are children of the form.
    if (player_ == nullptr) {
      player_ = new QMediaPlayer(this);
      audio_ = new QAudioOutput(this);
      player_->setAudioOutput(audio_);
    }
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    player_->play();
  };

  teamList_ = new QListWidget;
  teamList_->setObjectName("TeamList");
  auto* tabs = new QTabWidget;
  tabs->setObjectName("SSTab1");
  tabs->addTab(BuildLogoPage(), "Logo");
  tabs->addTab(BuildUniformPage(), "Uniforms");
  tabs->addTab(BuildCoachPage(), "Coach");
  // The number is the first field index of the page: 1 to 3 are the horizontal fields, 4 to 6 the
  // vertical ones.
  tabs->addTab(BuildFieldPage(1, "Use Field", "Remove"), "Horizontal Fields");
  tabs->addTab(BuildFieldPage(4, "Assign Field", "Deselect Field"), "Vertical Fields");
  tabs->addTab(BuildMusicPage(), "Music");
  tabs->setCurrentIndex(0);

  auto* note = new QLabel(QString::fromUtf8(kFileNameNote.data(), static_cast<qsizetype>(kFileNameNote.size())));
  note->setObjectName("NoteLabel");
  auto* ok = Command("Ok", "OkCommand");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { PressOk(); });

  auto* right = new QVBoxLayout;
  right->addWidget(tabs);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note);
  bottom->addStretch();
  bottom->addWidget(ok);
  right->addLayout(bottom);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(teamList_);
  layout->addLayout(right, 1);

  // The signal also fires when code clears the list or moves the row; only a change made while
  // filling_ is false may save and load teams.
  connect(teamList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) ChooseTeam(row);
  });
}

TeamGraphicsForm::~TeamGraphicsForm() = default;

// The list is returned without a parent; the layout that takes it in gives it one. The folder is
// read only here, so files added while the form is open do not appear.
QListWidget* TeamGraphicsForm::FileList(const char* name, const fs::path& folder, bool wavesOnly) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  QDir dir(QString::fromStdString(folder.string()));
  // QDir matches name filters without regard to case, so "SONG.WAV" is listed too.
  if (wavesOnly) dir.setNameFilters({"*.wav"});
  for (const QString& file : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    // A name the team files cannot hold could never be found again.
    const std::string utf8 = file.toStdString();
    // The name must survive the trip to code page 1252 and back unchanged. An "é" has a code
    // there, but a Chinese character has none, so such a file is left out.
    if (Cp1252ToUtf8(Utf8ToCp1252(utf8)) == utf8) list->addItem(file);
  }
  return list;
}

QWidget* TeamGraphicsForm::BuildLogoPage() {
  auto* page = new QWidget;
  logoFiles_ = FileList("File1", services_.program.folders.logos);
  logoImage_ = Picture("Image1");
  logoNameLabel_ = new QLabel;
  logoNameLabel_->setObjectName("LogoNameLabel");
  auto* assign = Command("Assign Logo", "AssignLogoCommand");
  auto* remove = Command("Delete Logo", "DeleteLogoCommand");
  auto* layout = new QGridLayout(page);
  layout->addWidget(logoFiles_, 0, 0, 3, 1);
  layout->addWidget(logoImage_, 0, 1);
  layout->addWidget(logoNameLabel_, 1, 1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(assign);
  commands->addWidget(remove);
  layout->addLayout(commands, 2, 1);

  // A click only previews the file; the team changes when the assign button is pressed.
  connect(logoFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ShowPicture(logoImage_, LogoPreviewFile(services_.program.folders.logos, Utf8ToCp1252(item->text().toStdString())));
  });
  connect(assign, &QPushButton::clicked, this, [this] { AssignLogo(); });
  connect(remove, &QPushButton::clicked, this, [this] {
    // An empty name takes the logo away. When the save fails, Assign has put the old name back, so
    // the picture and label must stay.
    if (!Assign(TeamGraphic::Logo, "", true)) return;
    logoImage_->clear();
    logoNameLabel_->clear();
  });
  return page;
}

QWidget* TeamGraphicsForm::BuildUniformPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  const std::array<const char*, 2> frames = {"Road", "Home"};
  for (int n = 1; n <= 2; ++n) {
    // n counts from 1 for widget names, i from 0 for the arrays: 1 and 0 are the road uniform, 2
    // and 1 the home uniform.
    const auto i = static_cast<std::size_t>(n - 1);
    const TeamGraphic graphic = n == 1 ? TeamGraphic::RoadUniform : TeamGraphic::HomeUniform;
    auto* frame = new QGroupBox(frames[i]);
    auto* column = new QVBoxLayout(frame);
    uniformFiles_[i] =
        FileList(Numbered("UniformFileList", n).toUtf8().constData(), services_.program.folders.uniforms);
    uniformImages_[i] = Picture(Numbered("UniformImage", n));
    auto* assign = Command("Assign Uniform Image", Numbered("AssignUniformCommand", n));
    auto* remove = Command("Delete Uniform Image", Numbered("DeleteUniformCommand", n));
    column->addWidget(uniformFiles_[i]);
    column->addWidget(uniformImages_[i]);
    column->addWidget(assign);
    column->addWidget(remove);
    layout->addWidget(frame);

    // i is captured by value, since the loop has moved on by the time the click comes.
    connect(uniformFiles_[i], &QListWidget::itemClicked, this, [this, i](QListWidgetItem* item) {
      ShowPicture(uniformImages_[i],
                  GraphicFile(services_.program.folders.uniforms, Utf8ToCp1252(item->text().toStdString())));
    });
    connect(assign, &QPushButton::clicked, this, [this, i, graphic] {
      const std::string name(TrimBlanks(Highlighted(uniformFiles_[i])));
      // With no row highlighted the name is empty, and passing that to Assign would delete the
      // uniform.
      if (!name.empty()) Assign(graphic, name, true);
    });
    connect(remove, &QPushButton::clicked, this, [this, i, graphic] {
      if (Assign(graphic, "", true)) uniformImages_[i]->clear();
    });
  }
  return page;
}

QWidget* TeamGraphicsForm::BuildCoachPage() {
  auto* page = new QWidget;
  photoFiles_ = FileList("File2", services_.program.folders.photos);
  coachImage_ = Picture("CoachImage");
  auto* assign = Command("Assign Photo", "AssignPhotoCommand");
  auto* remove = Command("Delete Coach Photo", "DeleteCoachPhotoCommand");
  auto* layout = new QGridLayout(page);
  layout->addWidget(photoFiles_, 0, 0, 3, 1);
  layout->addWidget(coachImage_, 0, 1);
  layout->addWidget(assign, 1, 1);
  layout->addWidget(remove, 2, 1);

  connect(photoFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ShowPicture(coachImage_, GraphicFile(services_.program.folders.photos, Utf8ToCp1252(item->text().toStdString())));
  });
  connect(assign, &QPushButton::clicked, this, [this] {
    // As with the uniforms, an empty name must not reach Assign from here, because it means
    // deletion.
    const std::string name = Highlighted(photoFiles_);
    if (!name.empty()) Assign(TeamGraphic::CoachPhoto, name, true);
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (Assign(TeamGraphic::CoachPhoto, "", true)) coachImage_->clear();
  });
  return page;
}

QWidget* TeamGraphicsForm::BuildFieldPage(int first, const char* useCaption, const char* removeCaption) {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  const std::array<const char*, 3> frames = {"Dry Field", "Rain Field", "Snow Field"};
  const bool horizontal = first == 1;
  for (int index = first; index < first + 3; ++index) {
    // Index 5 gives i = 4, and 4 % 3 = 1 picks "Rain Field"; both pages thus share the order dry,
    // rain, snow. `first` has to be 1 or 4 for this to hold.
    const auto i = static_cast<std::size_t>(index - 1);
    auto* frame = new QGroupBox(frames[i % 3]);
    auto* column = new QVBoxLayout(frame);
    fieldFiles_[i] = FileList(Numbered("FieldFile", index).toUtf8().constData(), services_.program.folders.stadiums);
    fieldImages_[i] = Picture(Numbered("FieldImage", index));
    // The two pages differ in the object names of their buttons, though the handlers are the same.
    auto* use = Command(useCaption, Numbered(horizontal ? "UseFieldCommand" : "AssignFieldCommand", index));
    auto* remove = Command(removeCaption, Numbered(horizontal ? "RemoveFieldCommand" : "DeselectFieldCommand", index));
    column->addWidget(fieldFiles_[i]);
    column->addWidget(fieldImages_[i]);
    column->addWidget(use);
    column->addWidget(remove);
    layout->addWidget(frame);

    connect(fieldFiles_[i], &QListWidget::itemClicked, this, [this, i](QListWidgetItem* item) {
      ShowPicture(fieldImages_[i],
                  GraphicFile(services_.program.folders.stadiums, Utf8ToCp1252(item->text().toStdString())));
    });
    connect(use, &QPushButton::clicked, this, [this, index] { AssignField(index); });
    // Only the dry field of the horizontal view reaches the files at once;
    // the others wait for the next save.
    connect(remove, &QPushButton::clicked, this, [this, index, i] {
      if (Assign(FieldGraphic(index), "", index == 1)) fieldImages_[i]->clear();
    });
  }
  return page;
}

QWidget* TeamGraphicsForm::BuildMusicPage() {
  auto* page = new QGroupBox("Touchdown Music");
  waveFiles_ = FileList("WavFile", services_.program.folders.sounds, true);
  fightSongLabel_ = new QLabel("NONE");
  fightSongLabel_->setObjectName("FightSongLabel");
  fightSongLabel_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the form watches its events in eventFilter.
  fightSongLabel_->installEventFilter(this);
  auto* assign = Command("Assign Above .wav", "AssignWavCommand");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(waveFiles_);
  layout->addWidget(assign);
  layout->addWidget(fightSongLabel_);

  // Here a double-click plays the listed file without assigning it; the label below plays the song
  // the team already has.
  connect(waveFiles_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    PlayFile(GraphicFile(services_.program.folders.sounds, Utf8ToCp1252(item->text().toStdString())));
  });
  connect(assign, &QPushButton::clicked, this, [this] { AssignFightSong(); });
  return page;
}

bool TeamGraphicsForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fightSongLabel_ && event->type() == QEvent::MouseButtonRelease) {
    PlayFile(FightSongFile(services_.program.folders.sounds, GraphicName(side_, TeamGraphic::FightSong)));
    // True ends the handling of this release; all other events go on to QDialog.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TeamGraphicsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show sets the form up. A later one, such as a restore from the taskbar, would
  // otherwise load the first team again over names not yet saved.
  if (activated_) return;
  activated_ = true;
  Activate();
}

void TeamGraphicsForm::Activate() {
  // The file lists were filled from their folders when built.
  teamList_->setEnabled(mode_ == TeamEditorMode::ModifyAll);
  teams_ = ListTeamsByCity(services_.league.teams.TeamCities);
  // Clearing and filling may move the current row, which must not reach ChooseTeam.
  filling_ = true;
  teamList_->clear();
  for (const TeamChoice& choice : teams_) teamList_->addItem(TeamGraphicsFormToQ(choice.city));
  filling_ = false;
  if (mode_ == TeamEditorMode::ModifyAll && !teams_.empty()) {
    // The row is recorded only if the load succeeded, and the list is then set to the recorded row
    // under the guard, so the team is not loaded a second time.
    if (LoadTeam(side_, teams_.front().slot, services_.load)) shownTeamRow_ = 0;
    filling_ = true;
    teamList_->setCurrentRow(shownTeamRow_);
    filling_ = false;
  }
  // This must come before DisplayTeam, which draws whatever names side_ holds. In the modes other
  // than ModifyAll the side is used as the caller passed it in.
  if (mode_ == TeamEditorMode::CreateTeam) ApplyNewTeamLook(side_);
  DisplayTeam();
}

void TeamGraphicsForm::ShowPicture(QLabel* image, const std::optional<fs::path>& file) {
  // Cleared first, so a missing or unreadable file leaves an empty frame rather than the previous
  // team's picture.
  image->clear();
  if (!file) return;
  const QPixmap picture(QString::fromStdString(file->string()));
  if (picture.isNull()) return;
  // The longer side is fitted to the label's 160 pixels: a 640 by 320 picture becomes 160 by 80.
  image->setPixmap(picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TeamGraphicsForm::DisplayTeam() {
  // Override cursors stack, so this call needs exactly one restore at the end; an early return in
  // between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const DataFolders& folders = services_.program.folders;
  // For a team being created, the song label and the field pictures stay as the pages built them.
  if (mode_ != TeamEditorMode::CreateTeam) {
    fightSongLabel_->setText(TeamGraphicsFormToQ(GraphicName(side_, TeamGraphic::FightSong) + ".wav"));
    logoNameLabel_->setText(TeamGraphicsFormToQ(GraphicName(side_, TeamGraphic::Logo)));
    for (int index = 1; index <= kFieldCount; ++index)
      ShowPicture(fieldImages_[static_cast<std::size_t>(index - 1)],
                  FieldPictureFile(folders.stadiums, GraphicName(side_, FieldGraphic(index))));
  } else {
    logoNameLabel_->clear();
  }
  DisplayCoach();
  DisplayUniform(1);
  DisplayUniform(2);
  logoImage_->clear();
  const std::string logo = GraphicName(side_, TeamGraphic::Logo);
  // A team without a logo keeps the picture just cleared.
  if (!logo.empty()) {
    ShowPicture(logoImage_, GraphicFile(folders.logos, logo));
    logoNameLabel_->setText(TeamGraphicsFormToQ(logo));
  }
  QApplication::restoreOverrideCursor();
}

void TeamGraphicsForm::DisplayCoach() {
  ShowPicture(coachImage_, GraphicFile(services_.program.folders.photos, GraphicName(side_, TeamGraphic::CoachPhoto)));
}

void TeamGraphicsForm::DisplayUniform(int n) {
  const TeamGraphic graphic = n == 1 ? TeamGraphic::RoadUniform : TeamGraphic::HomeUniform;
  ShowPicture(uniformImages_[static_cast<std::size_t>(n - 1)],
              GraphicFile(services_.program.folders.uniforms, GraphicName(side_, graphic)));
}

// Team slots run from 1 to kTeamSlotCount; a number outside that range means side_ holds no team
// to save.
bool TeamGraphicsForm::TeamCurrent() const { return side_.teamNumber >= 1 && side_.teamNumber <= kTeamSlotCount; }

std::string TeamGraphicsForm::Highlighted(const QListWidget* list) const {
  const QListWidgetItem* item = list->currentItem();
  // A list's current item can be unselected, so both are tested. An empty result stands for no
  // choice, and callers test for it before assigning.
  if (item == nullptr || !item->isSelected()) return {};
  return Utf8ToCp1252(item->text().toStdString());
}

// The one way a name gets into side_ from the buttons. It returns false with the old name in
// force, so callers update the screen only on true.
bool TeamGraphicsForm::Assign(TeamGraphic graphic, const std::string& name, bool save) {
  // Deletions pass through the check as well, with an empty name. The two refusals come before
  // side_ is touched.
  switch (CheckGraphicName(graphic, name)) {
    case GraphicNameCheck::Fits:
      break;
    case GraphicNameCheck::TooLong:
      services_.prompt.Inform(kFileNameNote, kFileNameNote);
      return false;
    case GraphicNameCheck::NotBare:
      QApplication::beep();
      return false;
  }
  const std::string old = GraphicName(side_, graphic);
  SetGraphicName(side_, graphic, name);
  // If the logo goes from "a" to "b" and the save fails, "a" is put back, so side_ does not keep a
  // name the user was refused. With `save` false the new name simply waits in side_.
  if (save && !SaveTeam(side_, services_.load)) {
    SetGraphicName(side_, graphic, old);
    return false;
  }
  return true;
}

void TeamGraphicsForm::AssignLogo() {
  if (!TeamCurrent()) return QApplication::beep();
  const std::string name = Highlighted(logoFiles_);
  if (name.empty()) {
    services_.prompt.Inform("You must highlight a logo!", "You must highlight a logo!");
    return;
  }
  if (Assign(TeamGraphic::Logo, name, true)) logoNameLabel_->setText(TeamGraphicsFormToQ(name));
}

void TeamGraphicsForm::AssignField(int index) {
  if (!TeamCurrent()) return;
  const std::string name = Highlighted(fieldFiles_[static_cast<std::size_t>(index - 1)]);
  if (name.empty()) {
    services_.prompt.Inform("You must highlight a field image!", "You must highlight a field image!");
    return;
  }
  // Assigning saves at once for all six fields, unlike removal, which does so for index 1 only.
  Assign(FieldGraphic(index), name, true);
}

void TeamGraphicsForm::AssignFightSong() {
  const std::string wave = Highlighted(waveFiles_);
  if (wave.empty()) return;
  const std::string song = FightSongName(wave);
  // Not saved here: the song goes out with the next save of the team. The stored name lacks the
  // extension, which is added for display as in DisplayTeam.
  if (Assign(TeamGraphic::FightSong, song, false)) fightSongLabel_->setText(TeamGraphicsFormToQ(song + ".wav"));
}

void TeamGraphicsForm::PlayFile(const std::optional<fs::path>& file) {
  // A lookup that found no file plays nothing.
  if (file) playSound_(*file);
}

void TeamGraphicsForm::ChooseTeam(int row) {
  // Row -1 means no current row. The row already shown is ignored, so clicking it neither saves
  // nor loads.
  if (row < 0 || static_cast<std::size_t>(row) >= teams_.size() || row == shownTeamRow_) return;
  // Puts the highlight back on the team still in side_, guarded so that this does not call
  // ChooseTeam again.
  const auto stay = [this] {
    filling_ = true;
    teamList_->setCurrentRow(shownTeamRow_);
    filling_ = false;
  };
  // The old team must be saved before the load, because both use side_ and its waiting names would
  // be lost. If the save fails, the form stays on that team.
  if (TeamCurrent() && !SaveTeam(side_, services_.load)) return stay();
  logoImage_->clear();
  if (!LoadTeam(side_, teams_[static_cast<std::size_t>(row)].slot, services_.load)) return stay();
  // Set only after the load, since stay() relies on it to name the last team loaded.
  shownTeamRow_ = row;
  DisplayTeam();
}

void TeamGraphicsForm::PressOk() {
  // Writes the names still waiting in side_; a failed save keeps the window open and the names in
  // it.
  if (TeamCurrent() && !SaveTeam(side_, services_.load)) return;
  accept();
}

}  // namespace fb
