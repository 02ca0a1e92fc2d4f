/*
 * Builds the set-up window, a game tab and a set of preference tabs made from a control table, and
 * fills it from the program setup, the league rules and the game. Some edits go into the setup
 * record or the league rules as they are made, and cancelling does not take them back; the rest
 * wait for accept, which gathers them with StoreAtOk, saves the setup and then runs
 * ApplyGameChoices. All tabs must be built before LoadControls and LoadGameControls touch their
 * widgets. Park and weather edits go through a ParkWeather that exists only before kickoff and
 * reach the game at Ok.
 */
#include "launch/ui/GameSetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "engine/Game.h"
#include "gamescreen/ui/HighlightSettingsDialog.h"
#include "launch/TeamChoice.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "rosterscreen/ui/StockFigure.h"
#include "season/ParkWeather.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

// Applied after the name is converted to Windows-1252, so it counts stored bytes and cannot cut a
// character in half.
constexpr int kPregameFileWidth = 50;
// Applied to the raw record text before it is trimmed and converted, so padding counts towards the
// width.
constexpr int kParkNameWidth = 25;
const QSize kTeamImageSize(120, 90);

// A string view need not end in a zero byte, so the length is passed along.
QString GameSetupDialogToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Record texts are Windows-1252 and blank-padded.
QString RecordText(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(TrimBlanks(text))); }

// The set-up keeps colours as the platform's RGB value: red in the low byte.
QColor GameSetupDialogColorOf(std::int32_t value) {
  // Bits above the low 24 are ignored. For example 0x00FF8000 gives red 0, green 128 and blue 255.
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// The reverse of GameSetupDialogColorOf. Alpha is dropped and the top byte stays zero, so the
// result is not negative: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
std::int32_t ValueOf(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   (static_cast<std::uint32_t>(color.green()) << 8) |
                                   (static_cast<std::uint32_t>(color.blue()) << 16));
}

// The wave and MP3 files of the sound folder, by name.
QStringList PregameFiles(const fs::path& folder) {
  QStringList files;
  // With an error code, a missing or unreadable folder yields no entries instead of an exception,
  // and the list is simply empty.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const QString name = QString::fromStdString(entry.path().filename().string());
    if (name.endsWith(".wav", Qt::CaseInsensitive) || name.endsWith(".mp3", Qt::CaseInsensitive)) files << name;
  }
  // Directory iteration has no defined order, so the names are sorted, upper and lower case alike.
  files.sort(Qt::CaseInsensitive);
  return files;
}

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  return list;
}

}  // namespace

// Without a game the context becomes MainMenu whatever was passed. The other methods rely on this:
// any other context means that game_ may be dereferenced. The program, league, prompt, game and
// draws are held by reference or pointer and must outlive the dialog.
GameSetupDialog::GameSetupDialog(ProgramState& program, League& league, Prompt& prompt, GameSetupContext context,
                                 Game* game, FormulaDraws& draws, QWidget* parent)
    : QDialog(parent),
      program_(program),
      league_(league),
      prompt_(prompt),
      context_(game == nullptr ? GameSetupContext::MainMenu : context),
      game_(game),
      draws_(draws),
      controls_(PreferenceControls(program.speechVoices)) {
  setObjectName("GAMESETUP");
  setWindowTitle(GameSetupDialogToQ(kGameSetupCaption));
  setSizeGripEnabled(true);

  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("SSTab1");
  // The game tab goes in first, so the preference tabs start at index 1, the one selected below
  // for the main menu.
  tabs->addTab(BuildGameTab(), "Game");
  BuildPreferenceTabs(*tabs);
  // Outside a game the game tab has nothing to change.
  tabs->setCurrentIndex(context_ == GameSetupContext::MainMenu ? 1 : 0);
  layout->addWidget(tabs, 1);

  auto* folder = new QLabel("Game Folder: " + QString::fromStdString(program_.setup.ProgramFolder.string()), this);
  folder->setObjectName("GameFolderLabel");
  auto* highlights = new QPushButton("Highlight Settings", this);
  highlights->setObjectName("HighlightSettingsCommand");
  connect(highlights, &QPushButton::clicked, this, [this] {
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed; a
    // local one would be gone before the user saw it.
    auto* settings = new HighlightSettingsDialog(program_, prompt_, this);
    settings->setAttribute(Qt::WA_DeleteOnClose);
    settings->open();
  });
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton("&Ok", QDialogButtonBox::AcceptRole);
  ok->setObjectName("Command2");
  ok->setDefault(true);
  auto* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("Command1");
  connect(buttons, &QDialogButtonBox::accepted, this, &GameSetupDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GameSetupDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(folder, 1);
  bottom->addWidget(highlights);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  LoadControls();
  LoadGameControls();
}

// The main-menu form. Its draws go unused, because only the ParkWeather takes them and that is
// made only for a game before kickoff.
GameSetupDialog::GameSetupDialog(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : GameSetupDialog(program, league, prompt, GameSetupContext::MainMenu, nullptr, unusedDraws_, parent) {}

GameSetupDialog::~GameSetupDialog() = default;

// Makes a scrolling page for each tab, then one widget for each row of the control table, then the
// controls the table does not cover. Widgets are pushed to controlWidgets_ in the order of
// controls_; ControlWidget, LoadControls and StoreAtOk pair the two by index, so a skipped row
// would shift all later ones.
void GameSetupDialog::BuildPreferenceTabs(QTabWidget& tabs) {
  std::array<QFormLayout*, kPreferenceTabCount> forms{};
  std::array<QWidget*, kPreferenceTabCount> pages{};
  for (int t = 0; t < kPreferenceTabCount; ++t) {
    auto* scroll = new QScrollArea(&tabs);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    forms[static_cast<std::size_t>(t)] = new QFormLayout(page);
    pages[static_cast<std::size_t>(t)] = page;
    scroll->setWidget(page);
    tabs.addTab(scroll, GameSetupDialogToQ(kPreferenceTabCaptions[static_cast<std::size_t>(t)]));
  }
  // The tab's enum value is the index into both arrays, and the captions were added by the same
  // index, so the captions must stand in enum order.
  const auto form = [&](PreferenceTab tab) { return forms[static_cast<std::size_t>(tab)]; };
  const auto page = [&](PreferenceTab tab) { return pages[static_cast<std::size_t>(tab)]; };

  // The display speed of games between two computer coaches.
  auto* speed = new QGroupBox("Comp vs Comp Speed", page(PreferenceTab::Display));
  auto* speedRow = new QHBoxLayout(speed);
  instant_ = new QRadioButton("Instant", speed);
  instant_->setObjectName("InstantOption");
  regular_ = new QRadioButton("Regular", speed);
  regular_->setObjectName("RegularOption");
  speedRow->addWidget(instant_);
  speedRow->addWidget(regular_);
  form(PreferenceTab::Display)->addRow(speed);
  // Switching one button on switches the other off and both emit toggled, so only the one turned
  // on writes. LoadControls does not block these signals, so loading also writes one of the two
  // speed constants to the record.
  connect(instant_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) program_.setup.record.DisplaySpeed = kDisplaySpeedInstant;
  });
  connect(regular_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) program_.setup.record.DisplaySpeed = kDisplaySpeedRegular;
  });

  // The slots below capture `control` by reference. That refers to the element inside controls_
  // and not to the loop variable, so it stays valid after the loop, provided controls_ is not
  // changed while the dialog lives.
  for (const PreferenceControl& control : controls_) {
    QWidget* parent = page(control.tab);
    QWidget* widget = nullptr;
    const std::string name(control.name);
    switch (control.kind) {
      case PreferenceKind::Check: {
        auto* check = new QCheckBox(GameSetupDialogToQ(control.caption), parent);
        // A control that is not written at once gets no connection, and its state can reach the
        // record only through StoreAtOk.
        if (WrittenAtOnce(control))
          connect(check, &QCheckBox::toggled, this,
                  [this, &control](bool on) { WritePreference(program_.setup.record, control.field, on ? 1 : 0); });
        form(control.tab)->addRow(check);
        widget = check;
        break;
      }
      case PreferenceKind::List: {
        QStringList items;
        for (const std::string& item : control.items) items << QString::fromStdString(item);
        auto* list = NewList(parent, name.c_str(), items);
        // An empty list has a current index of -1, which StoreAtOk skips, so the stored value
        // survives when there is nothing to choose from.
        list->setEnabled(!items.isEmpty());
        // The activated signal comes from a user's choice and not from setCurrentIndex, so code
        // that moves the list writes nothing.
        if (WrittenAtOnce(control))
          connect(list, &QComboBox::activated, this, [this, &control](int index) {
            if (index >= 0) WritePreference(program_.setup.record, control.field, index);
          });
        form(control.tab)->addRow(GameSetupDialogToQ(control.caption), list);
        widget = list;
        break;
      }
      case PreferenceKind::Scroll: {
        auto* bar = new QScrollBar(Qt::Horizontal, parent);
        // The range is set before the connection. A minimum above zero moves the bar's value, and
        // with the slot already connected that would overwrite the stored preference.
        bar->setRange(control.minimum, control.maximum);
        bar->setMinimumWidth(160);
        if (WrittenAtOnce(control))
          connect(bar, &QScrollBar::valueChanged, this,
                  [this, &control](int value) { WritePreference(program_.setup.record, control.field, value); });
        form(control.tab)->addRow(GameSetupDialogToQ(control.caption), bar);
        widget = bar;
        break;
      }
    }
    widget->setObjectName(QString::fromStdString(name));
    controlWidgets_.push_back(widget);
  }

  // The play-by-play colours and their sample line.
  auto* colors = new QWidget(page(PreferenceTab::PlayByPlay));
  auto* colorRow = new QHBoxLayout(colors);
  colorRow->setContentsMargins(0, 0, 0, 0);
  auto* fore = new QPushButton("Foreground Color", colors);
  fore->setObjectName("Command3");
  auto* back = new QPushButton("Background Color", colors);
  back->setObjectName("Command4");
  colorRow->addWidget(fore);
  colorRow->addWidget(back);
  sample_ = new QLabel(GameSetupDialogToQ(kPlayByPlaySample), page(PreferenceTab::PlayByPlay));
  sample_->setObjectName("PBPlabel");
  // A label normally leaves its background unpainted; without this the chosen background colour
  // would not show.
  sample_->setAutoFillBackground(true);
  form(PreferenceTab::PlayByPlay)->addRow(colors);
  form(PreferenceTab::PlayByPlay)->addRow(sample_);
  connect(fore, &QPushButton::clicked, this, [this] { PickColor(true); });
  connect(back, &QPushButton::clicked, this, [this] { PickColor(false); });

  // Pregame music: the check enables the file list.
  pregameCheck_ = new QCheckBox("Pregame Music", page(PreferenceTab::Sound));
  pregameCheck_->setObjectName("PregameCheck");
  pregameList_ = new QComboBox(page(PreferenceTab::Sound));
  pregameList_->setObjectName("PreGameList");
  form(PreferenceTab::Sound)->addRow(pregameCheck_, pregameList_);
  connect(pregameCheck_, &QCheckBox::toggled, pregameList_, &QComboBox::setEnabled);
  connect(pregameList_, &QComboBox::activated, this, [this](int index) {
    // The chosen name is stored at once, while the tick beside it waits for StoreAtOk. The first
    // entry is not a file, but its text is stored in the same way.
    if (index >= 0)
      program_.setup.record.PregameMusicFile =
          Utf8ToCp1252(pregameList_->itemText(index).toStdString()).substr(0, kPregameFileWidth);
  });

  // The box score layout.
  auto* box = new QGroupBox("Box Score Layout", page(PreferenceTab::Reports));
  auto* boxRow = new QHBoxLayout(box);
  const std::array<std::pair<const char*, const char*>, 3> options{
      {{"TraditionOption", "Traditional"}, {"ExpandedOption", "Expanded"}, {"SideBySideOption", "Side-By-Side"}}};
  // A button's position here is the layout number exchanged with BoxScoreLayoutOption and
  // BoxScoreLayoutCode, so the order must agree with theirs.
  for (std::size_t i = 0; i < options.size(); ++i) {
    boxLayout_[i] = new QRadioButton(options[i].second, box);
    boxLayout_[i]->setObjectName(options[i].first);
    boxRow->addWidget(boxLayout_[i]);
  }
  form(PreferenceTab::Reports)->addRow(box);
}

QWidget* GameSetupDialog::BuildGameTab() {
  auto* tab = new QWidget(this);
  auto* grid = new QGridLayout(tab);

  // Side 1 is the visitor and side 2 the home team. The widget arrays are indexed by the side
  // itself, which leaves slot 0 unused, while the grid columns use side - 1.
  for (int side : {1, 2}) {
    const auto s = static_cast<std::size_t>(side);
    teamImages_[s] = new QLabel(tab);
    teamImages_[s]->setObjectName(QString("TeamImage%1").arg(side));
    teamImages_[s]->setFixedSize(kTeamImageSize);
    teamImages_[s]->setAlignment(Qt::AlignCenter);
    teamImages_[s]->hide();
    grid->addWidget(teamImages_[s], 0, side - 1, Qt::AlignCenter);

    auto* frame = new QGroupBox(side == 1 ? "Visiting Coach" : "Home Coach", tab);
    frame->setObjectName(side == 1 ? "Frame1" : "Frame2");
    auto* row = new QHBoxLayout(frame);
    computer_[s] = new QRadioButton("Computer", frame);
    computer_[s]->setObjectName(side == 1 ? "VISITORCOMPUTER" : "HOMECOMPUTER");
    human_[s] = new QRadioButton("Human", frame);
    human_[s]->setObjectName(side == 1 ? "VISITORHUMAN" : "HOMEHUMAN");
    row->addWidget(human_[s]);
    row->addWidget(computer_[s]);
    coachFrame_[s] = frame;
    grid->addWidget(frame, 1, side - 1);
    // clicked is emitted for the user's clicks and not for setChecked, so LoadGameControls can set
    // the buttons first and then call CoachChanged once.
    connect(computer_[s], &QRadioButton::clicked, this, &GameSetupDialog::CoachChanged);
    connect(human_[s], &QRadioButton::clicked, this, &GameSetupDialog::CoachChanged);
  }

  auto* coach = new QGroupBox("Coach", tab);
  coach->setObjectName("CoachFrame");
  auto* coachRow = new QVBoxLayout(coach);
  bothOffenses_ = new QCheckBox("Computer Coach Both Offenses", coach);
  bothOffenses_->setObjectName("BothOffenseCheck");
  bothDefenses_ = new QCheckBox("Computer Coach Both Defenses", coach);
  bothDefenses_->setObjectName("BothDefenseCheck");
  coachRow->addWidget(bothOffenses_);
  coachRow->addWidget(bothDefenses_);
  connect(bothOffenses_, &QCheckBox::clicked, this, [this] { BothSidesTicked(bothOffenses_); });
  connect(bothDefenses_, &QCheckBox::clicked, this, [this] { BothSidesTicked(bothDefenses_); });
  grid->addWidget(coach, 2, 0);

  auto* zoomFrame = new QGroupBox("Zoom", tab);
  auto* zoomRow = new QVBoxLayout(zoomFrame);
  zoom_ = new QComboBox(zoomFrame);
  zoom_->setObjectName("ZOOMCombo");
  for (std::string_view caption : kZoomCaptions) zoom_->addItem(GameSetupDialogToQ(caption));
  zoomRow->addWidget(zoom_);
  grid->addWidget(zoomFrame, 2, 1);

  auto* type = new QGroupBox("Game Type", tab);
  type->setObjectName("GameTypeFrame");
  auto* typeRow = new QHBoxLayout(type);
  auto* league = new QRadioButton("League", type);
  // No member keeps this button or the exhibition one. LoadGameControls looks them up by object
  // name, so changing a name here alone would give it a null pointer.
  league->setObjectName("LEAGUEOPTION");
  auto* exhibition = new QRadioButton("Exhibition", type);
  exhibition->setObjectName("EXHIBITIONOPTION");
  typeRow->addWidget(league);
  typeRow->addWidget(exhibition);
  // The game type is shown, never chosen here.
  type->setEnabled(false);
  grid->addWidget(type, 3, 0);

  lineLabel_ = new QLabel("Line: Even", tab);
  lineLabel_->setObjectName("SPREADLABEL");
  grid->addWidget(lineLabel_, 3, 1);

  auto* parkRow = new QHBoxLayout;
  auto* at = new QLabel("At:", tab);
  parkList_ = new QComboBox(tab);
  parkList_->setObjectName("List1");
  parkLabel_ = new QLabel(tab);
  parkLabel_->setObjectName("Label1");
  parkRow->addWidget(at);
  parkRow->addWidget(parkList_, 1);
  parkRow->addWidget(parkLabel_, 1);
  grid->addLayout(parkRow, 4, 0, 1, 2);
  connect(parkList_, &QComboBox::activated, this, &GameSetupDialog::ParkChosen);

  weatherFrame_ = new QGroupBox("Weather Conditions", tab);
  weatherFrame_->setObjectName("WeatherFrame");
  auto* weather = new QFormLayout(weatherFrame_);
  QStringList months;
  for (const char* month : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                            "October", "November", "December"})
    months << month;
  monthList_ = NewList(weatherFrame_, "MonthList", months);
  temperature_ = new QLineEdit(weatherFrame_);
  temperature_->setObjectName("TempText");
  QStringList winds;
  for (std::string_view w : kWindItems) winds << GameSetupDialogToQ(w);
  windList_ = NewList(weatherFrame_, "WindList", winds);
  QStringList falls;
  for (std::string_view p : kPrecipitationItems) falls << GameSetupDialogToQ(p);
  precipitationList_ = NewList(weatherFrame_, "PrecipList", falls);
  weather->addRow("Month", monthList_);
  weather->addRow("Temperature", temperature_);
  weather->addRow("Wind", windList_);
  weather->addRow("Precipitation", precipitationList_);
  grid->addWidget(weatherFrame_, 5, 0, 1, 2);
  connect(monthList_, &QComboBox::activated, this, &GameSetupDialog::MonthChosen);
  // weather_ is null unless the dialog was opened before kickoff, so this slot and the ones below
  // test it first.
  connect(windList_, &QComboBox::activated, this, [this](int item) {
    if (weather_) weather_->ChooseWind(item);
  });
  connect(precipitationList_, &QComboBox::activated, this, [this](int item) {
    // The call returns the temperature that goes with the new precipitation, so the field has to
    // be refreshed along with the choice.
    if (weather_) temperature_->setText(QString::number(weather_->ChoosePrecipitation(item)));
  });
  connect(temperature_, &QLineEdit::editingFinished, this, [this] {
    // When the typed text is refused, the field goes back to the temperature the ParkWeather still
    // holds.
    if (weather_ && !weather_->TypeTemperature(temperature_->text().toStdString()))
      temperature_->setText(QString::number(weather_->Weather().Temperature));
  });

  homeField_ = new QCheckBox(tab);
  homeField_->setObjectName("HomeFieldLabel");
  grid->addWidget(homeField_, 6, 0, 1, 2);
  // The tick goes straight into the league rules and does not wait for Ok. The caption is made
  // from the rules and the park, so it is rebuilt after the rule changes.
  connect(homeField_, &QCheckBox::clicked, this, [this](bool on) {
    league_.rules.HomeFieldOn = on ? 1 : 0;
    const int park = weather_ ? weather_->StadiumIndex() : 0;
    homeField_->setText(QString::fromStdString(HomeFieldCaption(league_.rules, program_.parks, park)));
  });
  // The empty row 7 takes up the spare height and keeps the rows above it together at the top.
  grid->setRowStretch(7, 1);
  return tab;
}

// Returns null for a name outside the control table. Controls with members of their own, such as
// the pregame list or the speed buttons, are not found here.
QWidget* GameSetupDialog::ControlWidget(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].name == name) return controlWidgets_[i];
  return nullptr;
}

void GameSetupDialog::LoadControls() {
  ProgramSetupRecord& record = program_.setup.record;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const PreferenceControl& control = controls_[i];
    const std::optional<int> value = LoadPreference(record, control);
    // With no value to load, the widget stays as it was built: a check unticked, a filled list on
    // its first item.
    if (!value) continue;
    QWidget* widget = controlWidgets_[i];
    // Loading shows the stored values; it writes nothing back.
    const QSignalBlocker quiet(widget);
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      // Only a stored 1 counts as a tick; a 2 or a -1 shows as unticked.
      check->setChecked(*value == 1);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      // An index outside the items selects nothing, which StoreAtOk treats as no choice and leaves
      // the record alone.
      list->setCurrentIndex(*value);
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
      // The bar clamps to its range: with a range of 0 to 10, a stored 15 shows as 10.
      bar->setValue(*value);
    }
  }
  // An internet client still sees the stored values of these controls but cannot change them.
  if (program_.InternetClient)
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (controls_[i].hostDecides) controlWidgets_[i]->setEnabled(false);

  (record.InstantDisplay() ? instant_ : regular_)->setChecked(true);

  const QStringList files = PregameFiles(program_.folders.sounds);
  pregameList_->addItem(GameSetupDialogToQ(kNoPregameMusic));
  pregameList_->addItems(files);
  const int chosen = pregameList_->findText(RecordText(record.PregameMusicFile));
  // The match is exact, case included. If the stored file has left the folder, the list stays on
  // its first entry, and the record keeps the old name until the user picks another.
  if (chosen >= 0) pregameList_->setCurrentIndex(chosen);
  pregameCheck_->setChecked(record.PregameMusic == 1);
  // setChecked emits nothing when the state does not change, so loading an unticked check would
  // not disable the list through the toggled connection.
  pregameList_->setEnabled(record.PregameMusic == 1);

  // A layout the window does not know becomes side by side.
  const int layout = BoxScoreLayoutOption(TrimBlanks(record.GameScreenLayout));
  record.GameScreenLayout = BoxScoreLayoutCode(layout);
  boxLayout_[static_cast<std::size_t>(layout)]->setChecked(true);
  PaintSample();
}

// Fills the game tab according to the context. Without a game everything is locked and the method
// returns before the first park lookup, as game_ is null. Before kickoff the park and weather can
// be chosen; during a game they are only shown, while the coaches can still be changed unless it
// is an internet game.
void GameSetupDialog::LoadGameControls() {
  const bool inGame = context_ != GameSetupContext::MainMenu;
  const bool beforeKickoff = context_ == GameSetupContext::Launch;
  const bool internet = program_.InternetHost || program_.InternetClient;

  for (int side : {1, 2}) {
    const auto s = static_cast<std::size_t>(side);
    QString caption = side == 1 ? "Visitor" : "Home";
    bool computer = false;
    if (inGame) {
      const TeamRecord& team = game_->Side(side).team;
      caption = RecordText(team.city) + " " + QString::number(team.seasonYear);
      computer = game_->situation.CoachControl[s] == 'C';
    }
    coachFrame_[s]->setTitle(caption);
    coachFrame_[s]->setEnabled(inGame && !internet);
    (computer ? computer_[s] : human_[s])->setChecked(true);
  }
  findChild<QGroupBox*>("CoachFrame")->setEnabled(inGame);
  bothOffenses_->setChecked(inGame && game_->modes.ComputerBothOffenses);
  bothDefenses_->setChecked(inGame && game_->modes.ComputerBothDefenses);
  // setChecked emits no clicked signal, so the rule tying the coaches to the two checks is applied
  // by hand. It must follow both loads, since it may clear a tick just set.
  CoachChanged();

  zoom_->setCurrentIndex(0);
  zoom_->setEnabled(inGame && program_.HostSide < 1);

  ShowTeamImages();
  ShowLine();

  const bool league = inGame && game_->situation.GameType == GameTypeCode::League;
  // Without a game `league` is false, so the exhibition button is the one found and it is set to
  // false, which leaves neither type marked.
  findChild<QRadioButton*>(league ? "LEAGUEOPTION" : "EXHIBITIONOPTION")->setChecked(inGame);

  parkList_->setEnabled(beforeKickoff);
  if (!inGame) {
    weatherFrame_->setEnabled(false);
    homeField_->setEnabled(false);
    homeField_->setText("Home Field Advantage");
    return;
  }

  int park = game_->Side(2).team.parkNumber;
  if (park < 1) game_->Side(2).team.parkNumber = 1;
  if (beforeKickoff) {
    weather_ = std::make_unique<ParkWeather>(program_.parks, draws_, game_->tables.PlayoffGameFlag);
    // Parks count from 1 and list rows from 0, so park p lands in row p - 1. ParkChosen turns the
    // row back with row + 1, so no park may be left out or reordered.
    for (int p = 1; p <= program_.parks.ParkCount; ++p) {
      const std::string name = program_.parks.Park(p).StadiumName.substr(0, kParkNameWidth);
      parkList_->addItem(RecordText(name));
    }
    int gamesIntoSeason = 0;
    // The game index counts from 1, and 0 or less means there is no scheduled game. Index 5 reads
    // ScheduleGames[4] and takes its week.
    const int index = game_->tables.CurrentGameIndex;
    if (index > 0 && index <= league_.schedule.ScheduleGameCount()) {
      gamesIntoSeason = league_.schedule.ScheduleGames[static_cast<std::size_t>(index - 1)].Week;
    } else {
      // Without a schedule entry the games the home team has played stand in for the week: 3 won,
      // 2 lost and 1 tied gives 6.
      const TeamRecord& home = game_->Side(2).team;
      gamesIntoSeason = home.won + home.lost + home.tied;
    }
    weather_->ChooseMonth(DefaultGameMonth(league, game_->tables.PlayoffGameFlag, gamesIntoSeason));
    if (park >= 1 && park <= parkList_->count()) {
      parkList_->setCurrentIndex(park - 1);
      // setCurrentIndex does not emit activated, so the choice is passed on by hand; otherwise the
      // ParkWeather would not learn of the park and the label would stay empty.
      ParkChosen(park - 1);
    } else {
      // This park has no row to select, so it goes directly to the ParkWeather. A number below 1
      // becomes 1; one beyond the list is passed as it stands.
      weather_->ChoosePark(std::max(park, 1));
      ShowWeather();
    }
  } else {
    // After kickoff nothing is drawn and weather_ stays null, so the park name and temperature
    // come from the game's own weather. The range test keeps an unknown park number from being
    // looked up.
    park = game_->weather.StadiumIndex;
    if (park >= 1 && park <= program_.parks.ParkCount)
      parkLabel_->setText(" " + RecordText(program_.parks.Park(park).StadiumName) + " ");
    temperature_->setText(QString::number(game_->weather.Temperature));
  }
  // ParkChosen makes the same test, but the branch that found no row did not go through it. A dome
  // locks the frame, and so does an internet client.
  weatherFrame_->setEnabled(beforeKickoff && !program_.InternetClient && !(weather_ && weather_->Dome()));
  homeField_->setChecked(league_.rules.HomeFieldOn == 1);
  homeField_->setEnabled(beforeKickoff);
  homeField_->setText(QString::fromStdString(HomeFieldCaption(league_.rules, program_.parks, park)));
}

void GameSetupDialog::ShowWeather() {
  if (!weather_) return;
  const DrawnWeather& w = weather_->Weather();
  // The lists show the draw; their own choices would replace the drawn values
  // and lock the weather.
  const QSignalBlocker month(monthList_);
  const QSignalBlocker temperature(temperature_);
  const QSignalBlocker wind(windList_);
  const QSignalBlocker precipitation(precipitationList_);
  monthList_->setCurrentIndex(weather_->MonthIndex());
  temperature_->setText(QString::number(w.Temperature));
  windList_->setCurrentIndex(weather_->WindItem());
  precipitationList_->setCurrentIndex(weather_->PrecipitationItem());
}

void GameSetupDialog::ParkChosen(int row) {
  if (!weather_ || row < 0) return;
  // The park is set before anything is shown, because the label, the weather lists, the dome test
  // and the caption below are all read from the ParkWeather afterwards.
  weather_->ChoosePark(row + 1);
  const int park = weather_->StadiumIndex();
  parkLabel_->setText(" " + RecordText(program_.parks.Park(park).StadiumName) + " ");
  ShowWeather();
  weatherFrame_->setEnabled(!weather_->Dome() && !program_.InternetClient);
  homeField_->setText(QString::fromStdString(HomeFieldCaption(league_.rules, program_.parks, park)));
}

void GameSetupDialog::MonthChosen(int row) {
  if (!weather_) return;
  weather_->ChooseMonth(row);
  ShowWeather();
}

void GameSetupDialog::CoachChanged() {
  const bool anyComputer = computer_[1]->isChecked() || computer_[2]->isChecked();
  // Either side coached by the computer: the computer cannot also call the
  // other side's plays.
  if (anyComputer) {
    bothOffenses_->setChecked(false);
    bothDefenses_->setChecked(false);
  }
  // With two human coaches the checks open again but stay unticked; earlier ticks are not
  // remembered.
  bothOffenses_->setEnabled(!anyComputer);
  bothDefenses_->setEnabled(!anyComputer);
}

// Makes the two checks exclude each other while still allowing neither, which a pair of radio
// buttons would not. Clearing the partner through setChecked emits no clicked signal, so it does
// not call back into this method.
void GameSetupDialog::BothSidesTicked(QCheckBox* ticked) {
  if (!ticked->isChecked()) return;
  (ticked == bothOffenses_ ? bothDefenses_ : bothOffenses_)->setChecked(false);
}

void GameSetupDialog::PickColor(bool foreground) {
  // `field` refers into the setup record and not to a local, so the slot below can still write
  // through it after this method has returned.
  std::int32_t& field =
      foreground ? program_.setup.record.PlayByPlayForeColor : program_.setup.record.PlayByPlayBackColor;
  auto* dialog = new QColorDialog(GameSetupDialogColorOf(field), this);
  dialog->setObjectName(foreground ? "ForeColorDialog" : "BackColorDialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // colorSelected is emitted when the user accepts a colour, so cancelling the colour dialog
  // changes nothing. An accepted colour is in the record at once, and PaintSample reads it back
  // from there.
  connect(dialog, &QColorDialog::colorSelected, this, [this, &field](const QColor& color) {
    field = ValueOf(color);
    PaintSample();
  });
  dialog->open();
}

void GameSetupDialog::PaintSample() {
  const ProgramSetupRecord& record = program_.setup.record;
  // Starting from the label's own palette keeps every colour role other than the two replaced
  // here.
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::Window, GameSetupDialogColorOf(record.PlayByPlayBackColor));
  palette.setColor(QPalette::WindowText, GameSetupDialogColorOf(record.PlayByPlayForeColor));
  sample_->setPalette(palette);
}

// Moves the waiting controls into the setup record. The choice of rows depends on whether a game
// is on and whether this is an internet client. It must run before SaveProgramSetup, or the saved
// setup would lack these values.
void GameSetupDialog::StoreAtOk() {
  ProgramSetupRecord& record = program_.setup.record;
  const bool inGame = context_ != GameSetupContext::MainMenu;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const PreferenceControl& control = controls_[i];
    if (!WrittenAtOk(control, inGame, program_.InternetClient)) continue;
    QWidget* widget = controlWidgets_[i];
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      WritePreference(record, control.field, check->isChecked() ? 1 : 0);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      if (list->currentIndex() >= 0) WritePreference(record, control.field, list->currentIndex());
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
      WritePreference(record, control.field, bar->value());
    }
  }
  record.PregameMusic = pregameCheck_->isChecked() ? 1 : 0;
  for (std::size_t i = 0; i < boxLayout_.size(); ++i)
    if (boxLayout_[i]->isChecked()) record.GameScreenLayout = BoxScoreLayoutCode(static_cast<int>(i));
}

// Needs a game; accept calls it only outside the main-menu context. The situation and modes are
// written here and not while the user clicks, so cancelling leaves the coaches as they were.
void GameSetupDialog::ApplyGameChoices() {
  GameSituation& situation = game_->situation;
  for (int side : {1, 2}) {
    const auto s = static_cast<std::size_t>(side);
    // On an internet host both sides end up as H, whatever the locked buttons show.
    situation.CoachControl[s] = computer_[s]->isChecked() && !program_.InternetHost ? 'C' : 'H';
  }
  if (program_.InternetHost) situation.CoachControl[1] = situation.CoachControl[2] = 'H';
  game_->modes.ComputerBothOffenses = bothOffenses_->isChecked();
  game_->modes.ComputerBothDefenses = bothDefenses_->isChecked();
  // During a game there is no ParkWeather, so Ok leaves the weather being played in untouched.
  if (weather_) weather_->ApplyTo(*game_);
}

// Any side other than 1 or 2 answers false, which keeps the unused slot 0 and indexes past the end
// from being dereferenced.
bool GameSetupDialog::ComputerCoach(int side) const {
  return (side == 1 || side == 2) && computer_[static_cast<std::size_t>(side)]->isChecked();
}

bool GameSetupDialog::ComputerBothOffenses() const { return bothOffenses_->isChecked(); }

bool GameSetupDialog::ComputerBothDefenses() const { return bothDefenses_->isChecked(); }

// A list with no selection has index -1, which is reported as 0, the first zoom caption.
int GameSetupDialog::ZoomIndex() const { return std::max(zoom_->currentIndex(), 0); }

// The order matters: the weather is confirmed before ApplyGameChoices copies it into the game, and
// StoreAtOk fills the record before it is saved. QDialog::accept comes last because it emits
// finished, and the handler OpenGameSetup connects should find the game already updated.
void GameSetupDialog::accept() {
  if (weather_) weather_->Confirm();
  parkList_->setEnabled(false);
  StoreAtOk();
  SaveProgramSetup(program_.setup, prompt_);
  if (context_ != GameSetupContext::MainMenu) ApplyGameChoices();
  QDialog::accept();
}

void GameSetupDialog::ShowTeamImages() {
  for (int side : {1, 2}) teamImages_[static_cast<std::size_t>(side)]->hide();
  if (game_ == nullptr) return;
  for (int side : {1, 2}) {
    QLabel* image = teamImages_[static_cast<std::size_t>(side)];
    PlaySide& team = game_->Side(side);
    // The launch loaded each team from the folder its side was chosen from,
    // so its logo is tested whatever the game type.
    const auto logo = TeamChoiceLogo(team, game_->situation.GameType, true, program_.folders.logos, program_.parks);
    QPixmap picture;
    // A team without a logo and a logo file that fails to load both get a helmet drawn in the
    // team's colours. Testing `logo` first keeps an empty result from being dereferenced.
    if (!logo || !picture.load(QString::fromStdString(logo->string())))
      picture = DrawStockHelmet(kTeamImageSize, GameSetupDialogColorOf(team.misc.secondaryColor),
                                GameSetupDialogColorOf(team.misc.primaryColor), side == 1);
    // The picture is fitted inside the label without distortion: one of 240 by 90 is scaled by one
    // half to 120 by 45 and centred.
    image->setPixmap(picture.scaled(kTeamImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->show();
  }
}

void GameSetupDialog::ShowLine() {
  const GameLine line = game_ != nullptr ? game_->prepared.line : GameLine{};
  // The favourite is checked before it is used as a side number below. A favourite of 2 with 7
  // points reads as the home city \"by 7\"; zero points is even whoever is named.
  if (line.LinePoints == 0 || (line.LineFavorite != 1 && line.LineFavorite != 2)) {
    lineLabel_->setText("Line: Even");
    return;
  }
  lineLabel_->setText("Line: " + RecordText(game_->Side(line.LineFavorite).team.city) + " by " +
                      QString::number(line.LinePoints));
}

// Closing the window before kickoff cancels the launch, but from the main menu or during a game it
// counts as Ok and stores the choices. QDialog's own handler is not called, because it would
// reject in both cases.
void GameSetupDialog::closeEvent(QCloseEvent* event) {
  if (context_ == GameSetupContext::Launch) {
    reject();
  } else {
    program_.NewsRebuildPending = true;
    accept();
  }
  event->accept();
}

// The Cancel button comes here as well. The flag is set before QDialog::reject emits finished, so
// it is already in place when the handler runs.
void GameSetupDialog::reject() {
  if (context_ == GameSetupContext::Launch) cancelled_ = true;
  QDialog::reject();
}

// Returns as soon as the dialog is open; the outcome arrives later through `answered`, which is
// called for Ok and Cancel alike. The dialog still exists during that call but deletes itself
// after closing, so the callback must not keep the reference. The program, league, prompt, game
// and draws must stay alive until then.
void OpenGameSetup(ProgramState& program, League& league, Prompt& prompt, Game& game, FormulaDraws& draws,
                   QWidget* parent, std::function<void(GameSetupDialog&)> answered) {
  auto* dialog = new GameSetupDialog(program, league, prompt, GameSetupContext::Launch, &game, draws, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answered = std::move(answered)] { answered(*dialog); });
  dialog->open();
}

}  // namespace fb
