/*
 * Runs the window in which a team's record is edited, with side_ as the working copy between the
 * widgets and the store. The first show fills the lists and, when editing the whole league, loads
 * the first team; DisplayTeam then copies side_ into the widgets. The way back is EnteredValues,
 * StoreDisplayedTeam and SaveDisplayedTeam, run before another team is loaded and on Ok. Font,
 * colours and schedule strength go into side_ as soon as they are chosen. While code fills
 * widgets, filling_ is true, so that the handlers that change side_ or switch teams ignore the
 * signals this causes.
 */
#include "office/ui/TeamInformationForm.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"

namespace fb {

namespace {

// Team records hold Windows-1252 text while QString is Unicode, so the text passes through UTF-8
// on the way.
QString TeamInformationFormToQ(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
// The reverse of TeamInformationFormToQ; what the user typed must pass through here before it goes
// into an entry.
std::string FromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The width is a limit in characters, which QLineEdit applies to typed text and to setText alike.
// The box has no parent yet; the layouts hand it to the window when they are installed.
QLineEdit* TeamInformationFormBox(const char* name, int width) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setMaxLength(width);
  return box;
}

// A child label does not paint its own background by default, so without the auto fill the back
// colour would be set but not seen.
void PaintLabel(QLabel* label, std::int32_t fore, std::int32_t back) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, StoredColorToQColor(fore));
  palette.setColor(QPalette::Window, StoredColorToQColor(back));
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

// Cancelling the Qt dialog yields an invalid colour, which becomes nullopt here so that the caller
// keeps the old one.
std::optional<std::int32_t> AskColourDialog(std::int32_t current, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(StoredColorToQColor(current), parent);
  if (!chosen.isValid()) return std::nullopt;
  return QColorToStoredColor(chosen);
}

}  // namespace

// Works on the unsigned value so that the shifts bring in zeros, and ignores the top byte. For
// example 0x00FF8040 gives red 0x40 = 64, green 0x80 = 128 and blue 0xFF = 255.
QColor StoredColorToQColor(std::int32_t stored) {
  const auto value = static_cast<std::uint32_t>(stored);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Packs the channels back in the same order and drops alpha: red 64, green 128 and blue 255 give
// 64 + 32768 + 16711680 = 16744512, which is 0x00FF8040 again.
std::int32_t QColorToStoredColor(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   (static_cast<std::uint32_t>(color.green()) << 8) |
                                   (static_cast<std::uint32_t>(color.blue()) << 16));
}

// Builds and connects the widgets without reading the team; the lists and values arrive with the
// first show. The colour chooser starts as the real dialog and can be replaced through
// SetColorChooser.
TeamInformationForm::TeamInformationForm(TeamEditorServices services, PlaySide& side, TeamEditorMode mode,
                                         QWidget* parent)
    : QDialog(parent), services_(services), side_(side), mode_(mode), chooseColor_(AskColourDialog) {
  setObjectName("FbModifyTeamInformation");
  setWindowTitle("Modify Team Information");

  teamList_ = new QListWidget;
  teamList_->setObjectName("TeamList");

  city_ = TeamInformationFormBox("CITY", 15);
  nickname_ = TeamInformationFormBox("NICKNAME", 15);
  abbreviation_ = TeamInformationFormBox("ABBREVIATION", 3);
  auto* aliasRow = new QHBoxLayout;
  // The object names count from 1, so aliases_[0] is AkaText1 and aliases_[2] is AkaText3.
  for (std::size_t i = 0; i < aliases_.size(); ++i) {
    const std::string name = "AkaText" + std::to_string(i + 1);
    aliases_[i] = TeamInformationFormBox(name.c_str(), 3);
    aliasRow->addWidget(aliases_[i]);
  }
  year_ = TeamInformationFormBox("YEARTEXT", 4);

  auto* typeBox = new QGroupBox("Team Type");
  auto* typeRow = new QHBoxLayout(typeBox);
  auto* typeGroup = new QButtonGroup(this);
  // The order Pro, Draft, College is relied on elsewhere: ShowTeamType and EnteredValues address
  // the buttons by index, and kCodes below runs parallel to it.
  const std::array<const char*, 3> typeCaptions = {"Pro", "Draft", "College"};
  for (std::size_t i = 0; i < teamTypes_.size(); ++i) {
    teamTypes_[i] = new QRadioButton(typeCaptions[i]);
    teamTypes_[i]->setObjectName(QString("TeamTypeOption") + QString::number(static_cast<int>(i) + 1));
    typeGroup->addButton(teamTypes_[i]);
    typeRow->addWidget(teamTypes_[i]);
  }

  penaltyBar_ = new QScrollBar(Qt::Horizontal);
  penaltyBar_->setObjectName("PENALTYSCROLL");
  penaltyBar_->setRange(1, kMaxPenaltySetting);
  penaltyLabel_ = new QLabel;
  penaltyLabel_->setObjectName("PenaltyLabel");
  scheduleBar_ = new QScrollBar(Qt::Horizontal);
  scheduleBar_->setObjectName("SKEDSCROLL");
  // The new minimum moves the bar from 0 to 1. Because valueChanged is connected further down,
  // that move does not reach side_ as a schedule strength.
  scheduleBar_->setRange(1, kMaxScheduleSetting);
  scheduleLabel_ = new QLabel;
  scheduleLabel_->setObjectName("SkedLabel");

  timeZoneList_ = new QComboBox;
  timeZoneList_->setObjectName("TimeZoneList");
  // The row number itself is what EnteredValues stores as the time zone, so reordering these names
  // would change the meaning of stored teams.
  for (const char* zone : kTimeZoneNames) timeZoneList_->addItem(zone);
  fontList_ = new QComboBox;
  fontList_->setObjectName("TeamFontList");
  for (const char* font : kTeamFontNames) fontList_->addItem(font);
  // Left empty here; Activate fills it from the program's parks.
  parkList_ = new QComboBox;
  parkList_->setObjectName("PARKLIST");

  coach_ = TeamInformationFormBox("CoachText", 20);
  address_ = TeamInformationFormBox("AddressText", 30);
  contactCity_ = TeamInformationFormBox("CityAddressText", 20);
  state_ = TeamInformationFormBox("StateText", 2);
  zip_ = TeamInformationFormBox("ZipText", 5);
  phone_ = TeamInformationFormBox("PhoneText", 12);
  email_ = TeamInformationFormBox("EmailText", 30);
  instantMessage_ = TeamInformationFormBox("InstantMessageText", 25);

  auto* team = new QFormLayout;
  team->addRow("City", city_);
  team->addRow("Nickname", nickname_);
  team->addRow("Abbreviation", abbreviation_);
  team->addRow("Aka", aliasRow);
  team->addRow("Base Year", year_);
  team->addRow(typeBox);
  team->addRow(penaltyLabel_, penaltyBar_);
  team->addRow(scheduleLabel_, scheduleBar_);
  team->addRow("Time Zone", timeZoneList_);
  team->addRow("Team Font", fontList_);
  team->addRow("Home Park", parkList_);

  auto* contactBox = new QGroupBox("Internet Coach");
  auto* contact = new QFormLayout(contactBox);
  contact->addRow("Name", coach_);
  contact->addRow("Address", address_);
  contact->addRow("City", contactCity_);
  contact->addRow("State", state_);
  contact->addRow("Zip", zip_);
  contact->addRow("Phone", phone_);
  contact->addRow("E-mail", email_);
  contact->addRow("IM", instantMessage_);

  homeLabel_ = new QLabel;
  homeLabel_->setObjectName("HOMELABEL");
  roadLabel_ = new QLabel;
  roadLabel_->setObjectName("ROADLABEL");
  thirdLabel_ = new QLabel;
  thirdLabel_->setObjectName("ThirdLabel");
  teamLabel_ = new QLabel;
  teamLabel_->setObjectName("TeamLabel");
  for (QLabel* label : {homeLabel_, roadLabel_, thirdLabel_, teamLabel_}) label->setAlignment(Qt::AlignCenter);

  auto* coloursBox = new QGroupBox("Colors");
  auto* colours = new QGridLayout(coloursBox);
  // Listed in the order of the Colour enum, because the loop below turns the index straight into a
  // Colour.
  const std::array<std::pair<const char*, const char*>, kColourCount> colourButtons = {{
      {"Home Foreground", "HomeForeCommand"},
      {"Home Background", "HomeBackCommand"},
      {"Road Foreground", "RoadForeCommand"},
      {"Road Background", "RoadBackCommand"},
      {"Third Color", "ThirdColorCommand"},
  }};
  for (int c = 0; c < kColourCount; ++c) {
    auto* button = new QPushButton(colourButtons[static_cast<std::size_t>(c)].first);
    button->setObjectName(colourButtons[static_cast<std::size_t>(c)].second);
    // Two buttons to a row: index 3 lands in row 1, column 1, and index 4 in row 2, column 0. The
    // sample labels therefore start at row 3.
    colours->addWidget(button, c / 2, c % 2);
    connect(button, &QPushButton::clicked, this, [this, c] { ChooseColour(static_cast<Colour>(c)); });
  }
  colours->addWidget(homeLabel_, 3, 0);
  colours->addWidget(roadLabel_, 3, 1);
  colours->addWidget(thirdLabel_, 4, 0);
  colours->addWidget(teamLabel_, 4, 1);

  auto* ok = new QPushButton("Ok");
  ok->setObjectName("OkCommand");
  ok->setDefault(true);

  auto* right = new QVBoxLayout;
  right->addWidget(contactBox);
  right->addWidget(coloursBox);
  right->addStretch();
  right->addWidget(ok);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(teamList_);
  layout->addLayout(team);
  layout->addLayout(right);

  // Clearing, refilling or reselecting the list also changes the current row; the guard keeps
  // those changes from being taken as the user's choice of a team.
  connect(teamList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) ChooseTeam(row);
  });
  // Listens to clicked rather than toggled: setChecked in ShowTeamType does not emit clicked, so
  // showing a type cannot call this handler again.
  for (std::size_t i = 0; i < teamTypes_.size(); ++i) {
    static constexpr std::array<const char*, 3> kCodes = {"P", "D", "C"};
    connect(teamTypes_[i], &QRadioButton::clicked, this, [this, i] { ShowTeamType(kCodes[i]); });
  }
  connect(penaltyBar_, &QScrollBar::valueChanged, this,
          [this](int value) { penaltyLabel_->setText(QString::fromStdString(PenaltyLabel(value))); });
  // The caption follows each change, but the strength is stored only when the user moves the bar,
  // not when DisplayTeam sets it.
  connect(scheduleBar_, &QScrollBar::valueChanged, this, [this](int value) {
    scheduleLabel_->setText(QString::fromStdString(ScheduleLabel(value)));
    if (!filling_) side_.team.scheduleStrength = static_cast<std::uint8_t>(value);
  });
  connect(fontList_, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (!filling_) ChooseFont(row);
  });
  connect(ok, &QPushButton::clicked, this, [this] { PressOk(); });
}

void TeamInformationForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The colour dialog hands the focus back without a new start: the
  // activation's team choice must not undo what the user is editing.
  if (activated_) return;
  // Set before the call, so that a further show event during Activate cannot start it a second
  // time.
  activated_ = true;
  Activate();
}

// Fills the team and park lists before DisplayTeam runs, since that looks up the home park's row
// in parks_. The team list can be used only when the whole league is edited.
void TeamInformationForm::Activate() {
  teamList_->setEnabled(mode_ == TeamEditorMode::ModifyAll);
  teams_ = ListTeamsByCity(services_.league.teams.TeamCities);
  parks_ = ListParksByName(services_.program.parks);
  filling_ = true;
  teamList_->clear();
  for (const TeamChoice& choice : teams_) teamList_->addItem(TeamInformationFormToQ(choice.city));
  parkList_->clear();
  for (const ParkChoice& park : parks_) parkList_->addItem(TeamInformationFormToQ(park.text));
  filling_ = false;

  if (mode_ == TeamEditorMode::ModifyAll && !teams_.empty()) {
    // If the load fails, shownTeamRow_ stays -1: no row is selected, and ChooseTeam will then have
    // no earlier team to save.
    if (LoadTeam(side_, teams_.front().slot, services_.load)) shownTeamRow_ = 0;
    filling_ = true;
    teamList_->setCurrentRow(shownTeamRow_);
    filling_ = false;
  }
  // A new team's defaults are offered once: redisplays after a colour choice
  // show what the user has entered since.
  if (mode_ == TeamEditorMode::CreateTeam) ApplyNewTeamDefaults(side_, EditionYear(services_.program.aboutLabels));
  DisplayTeam();
}

// Overwrites what is in the widgets with side_, so anything typed has to be stored first if it is
// to survive; ChooseColour does that.
void TeamInformationForm::DisplayTeam() {
  const TeamInformationEntry entry = TeamInformationOf(side_);
  filling_ = true;
  // A font name missing from the list gives -1, which leaves the combo box without a selection.
  fontList_->setCurrentIndex(fontList_->findText(TeamInformationFormToQ(entry.fontName)));
  penaltyBar_->setValue(entry.penaltySetting);
  // The caption is set directly as well, because the bar emits no valueChanged when it already
  // stands at the new value. The same goes for the schedule caption.
  penaltyLabel_->setText(QString::fromStdString(PenaltyLabel(entry.penaltySetting)));
  scheduleBar_->setValue(entry.scheduleSetting);
  scheduleLabel_->setText(QString::fromStdString(ScheduleLabel(entry.scheduleSetting)));
  timeZoneList_->setCurrentIndex(entry.timeZone);
  parkList_->setCurrentIndex(ParkChoiceRow(parks_, entry.parkNumber));
  city_->setText(TeamInformationFormToQ(entry.city));
  nickname_->setText(TeamInformationFormToQ(entry.nickname));
  abbreviation_->setText(TeamInformationFormToQ(entry.abbreviation));
  for (std::size_t i = 0; i < aliases_.size(); ++i) aliases_[i]->setText(TeamInformationFormToQ(entry.aliases[i]));
  year_->setText(QString::fromStdString(entry.year));
  coach_->setText(TeamInformationFormToQ(entry.coach));
  address_->setText(TeamInformationFormToQ(entry.address));
  contactCity_->setText(TeamInformationFormToQ(entry.contactCity));
  state_->setText(TeamInformationFormToQ(entry.state));
  zip_->setText(TeamInformationFormToQ(entry.zip));
  phone_->setText(TeamInformationFormToQ(entry.phone));
  email_->setText(TeamInformationFormToQ(entry.email));
  instantMessage_->setText(TeamInformationFormToQ(entry.instantMessage));
  filling_ = false;
  // Comes after the bars are filled, since a draft team's penalty setting replaces the value just
  // shown.
  ShowTeamType(entry.levelCode);
  ShowTeamLabels();
}

// Draws the samples from side_ and not from the boxes, so a city being typed appears here only
// once it has been stored.
void TeamInformationForm::ShowTeamLabels() {
  const TeamMiscRecord& misc = side_.misc;
  const QString city = TeamInformationFormToQ(TrimBlanks(side_.team.city));
  for (QLabel* label : {homeLabel_, roadLabel_, thirdLabel_, teamLabel_}) label->setText(city);
  PaintLabel(homeLabel_, misc.primaryColor, misc.secondaryColor);
  PaintLabel(roadLabel_, misc.primaryColorCopy, misc.secondaryColorCopy);
  // Only the text colour is changed here; this label keeps the window's own background, as the
  // third colour has no partner.
  QPalette third = thirdLabel_->palette();
  third.setColor(QPalette::WindowText, StoredColorToQColor(misc.thirdColor));
  thirdLabel_->setPalette(third);
  PaintLabel(teamLabel_, misc.primaryColor, misc.secondaryColor);
  // The font names are the ones the teams were made with; the system's font
  // configuration stands in its own faces for those it lacks, and the
  // fixed-pitch ones go to a face that is fixed-pitch here.
  QFont font = FontOfFamily(TrimBlanks(side_.plan.TeamFontName));
  font.setBold(true);
  font.setPointSize(16);
  teamLabel_->setFont(font);
}

// Codes other than D and C count as Pro. A draft team has its penalty bar put at the normal
// setting and hidden, and since EnteredValues still reads the hidden bar, the normal setting is
// what gets stored. The schedule bar shows for college teams only.
void TeamInformationForm::ShowTeamType(const std::string& levelCode) {
  const bool draft = levelCode == "D";
  const bool college = levelCode == "C";
  teamTypes_[draft ? 1 : college ? 2 : 0]->setChecked(true);
  if (draft) penaltyBar_->setValue(kNormalPenaltySetting);
  penaltyBar_->setVisible(!draft);
  penaltyLabel_->setVisible(!draft);
  scheduleBar_->setVisible(college);
  scheduleLabel_->setVisible(college);
}

// Gathers the widgets into an entry without touching side_. It reads hidden widgets too, so their
// values must be kept meaningful.
TeamInformationEntry TeamInformationForm::EnteredValues() const {
  TeamInformationEntry entry;
  entry.city = FromQ(city_->text());
  entry.nickname = FromQ(nickname_->text());
  entry.abbreviation = FromQ(abbreviation_->text());
  for (std::size_t i = 0; i < aliases_.size(); ++i) entry.aliases[i] = FromQ(aliases_[i]->text());
  entry.year = FromQ(year_->text());
  entry.levelCode = teamTypes_[1]->isChecked() ? "D" : teamTypes_[2]->isChecked() ? "C" : "P";
  entry.penaltySetting = penaltyBar_->value();
  entry.scheduleSetting = scheduleBar_->value();
  // A combo box without a selection reports -1, which is stored as the first zone, 0.
  entry.timeZone = std::max(0, timeZoneList_->currentIndex());
  entry.fontName = FromQ(fontList_->currentText());
  const int park = parkList_->currentIndex();
  // The rows of the list match parks_ one to one. Without a selected park the entry keeps its
  // default park number.
  if (park >= 0 && static_cast<std::size_t>(park) < parks_.size())
    entry.parkNumber = parks_[static_cast<std::size_t>(park)].park;
  entry.coach = FromQ(coach_->text());
  entry.address = FromQ(address_->text());
  entry.contactCity = FromQ(contactCity_->text());
  entry.state = FromQ(state_->text());
  entry.zip = FromQ(zip_->text());
  entry.phone = FromQ(phone_->text());
  entry.email = FromQ(email_->text());
  entry.instantMessage = FromQ(instantMessage_->text());
  return entry;
}

// Kept apart from saving because ChooseColour needs the typed values in side_ without a write.
void TeamInformationForm::StoreDisplayedTeam() { StoreTeamInformation(EnteredValues(), side_, services_.prompt); }

// Stores first, so that the write sees the boxes as they stand. For a team the caller loaded,
// withTeam is false, as the caller saves the team itself; the result tells whether the user may
// move on.
bool TeamInformationForm::SaveDisplayedTeam() {
  StoreDisplayedTeam();
  const bool withTeam = mode_ != TeamEditorMode::LoadedTeam;
  return WriteTeamInformation(side_, services_.league.teams.TeamCities, services_.load, withTeam);
}

// Leaves one team for another: saves the one shown, loads the chosen one, then rebuilds the list.
// Row -1, a row past the end and the row already shown are ignored.
void TeamInformationForm::ChooseTeam(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= teams_.size() || row == shownTeamRow_) return;
  // Puts the selection back on the team still shown, under filling_ so that this does not count as
  // a new choice.
  const auto stay = [this] {
    filling_ = true;
    teamList_->setCurrentRow(shownTeamRow_);
    filling_ = false;
  };
  // Must come before the load, which puts the next team into the same side_. With no team shown
  // there is nothing to save.
  if (shownTeamRow_ >= 0 && !SaveDisplayedTeam()) return stay();
  if (!LoadTeam(side_, teams_[static_cast<std::size_t>(row)].slot, services_.load)) return stay();
  shownTeamRow_ = row;
  // A saved city may have changed the list's text for the team left.
  teams_ = ListTeamsByCity(services_.league.teams.TeamCities);
  filling_ = true;
  teamList_->clear();
  int newRow = 0;
  // The list is sorted by city, so a renamed team can shift the chosen one: if the team in row 0
  // now sorts past the choice in row 3, the choice moves to row 2. It is therefore found again by
  // its slot.
  for (std::size_t i = 0; i < teams_.size(); ++i) {
    teamList_->addItem(TeamInformationFormToQ(teams_[i].city));
    if (teams_[i].slot == side_.teamNumber) newRow = static_cast<int>(i);
  }
  shownTeamRow_ = newRow;
  teamList_->setCurrentRow(newRow);
  filling_ = false;
  DisplayTeam();
}

// The font goes into side_ at once because ShowTeamLabels takes it from there for the sample. Row
// -1 means no selection and is ignored.
void TeamInformationForm::ChooseFont(int row) {
  if (row < 0) return;
  side_.plan.TeamFontName = kTeamFontNames[static_cast<std::size_t>(row)];
  ShowTeamLabels();
}

// Returns a reference into side_.misc, so that ChooseColour can read the current colour and
// replace it through one name. The third colour falls to the default case.
std::int32_t& TeamInformationForm::ColourField(Colour which) {
  TeamMiscRecord& misc = side_.misc;
  switch (which) {
    case kHomeFore:
      return misc.primaryColor;
    case kHomeBack:
      return misc.secondaryColor;
    case kRoadFore:
      return misc.primaryColorCopy;
    case kRoadBack:
      return misc.secondaryColorCopy;
    default:
      return misc.thirdColor;
  }
}

void TeamInformationForm::ChooseColour(Colour which) {
  // What is typed is kept in the team first, so that the redisplay after
  // the choice shows it again.
  StoreDisplayedTeam();
  // The current colour is the dialog's starting point; cancelling leaves the field as it was, and
  // the redisplay follows either way.
  std::int32_t& field = ColourField(which);
  if (const std::optional<std::int32_t> chosen = chooseColor_(field, this)) field = *chosen;
  DisplayTeam();
}

// When the whole league is edited and side_ holds no team in a valid slot, there is nothing to
// save and the window just closes. Otherwise a failed save keeps it open with the entries intact.
void TeamInformationForm::PressOk() {
  const bool teamCurrent = side_.teamNumber >= 1 && side_.teamNumber <= kTeamSlotCount;
  if (mode_ == TeamEditorMode::ModifyAll && !teamCurrent) return accept();
  if (!SaveDisplayedTeam()) return;
  accept();
}

// The result is read while the form still exists. Leaving without Ok returns false, although teams
// the user moved away from in the league-wide mode have already been saved.
bool EditTeamInformation(TeamEditorServices services, PlaySide& side, TeamEditorMode mode, DialogRunner& dialogs,
                         QWidget* parent) {
  TeamInformationForm form(services, side, mode, parent);
  dialogs.Run(form);
  return form.result() == QDialog::Accepted;
}

}  // namespace fb
