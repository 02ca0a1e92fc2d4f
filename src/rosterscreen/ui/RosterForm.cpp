/*
 * Builds the modal roster dialog in code and drives it: widgets are sized from one layout worked
 * out at construction and wired to handlers that call the roster functions and then redraw. Data
 * runs from the shared context through the Build functions into text grids and panels, which
 * PaintGrid and the Show methods put on the widgets. Menu items and command buttons carry a
 * control name, which travels through Handle to RunCommand and is also the key ApplyEnabling works
 * by. The flag filling_ marks changes made by the program, so that signal handlers do not take
 * them for the user's. Showing or reactivating the window leads to Activate and on to DisplayTeam;
 * leaving goes through LeaveScreen, which can refuse.
 */
#include "rosterscreen/ui/RosterForm.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"
#include "reports/boxview/BoxPhotos.h"
#include "reports/output/ReportOutput.h"
#include "reports/teamreports/ui/StatGridPaint.h"
#include "rosterscreen/DepthGrids.h"
#include "rosterscreen/LineupEditing.h"
#include "rosterscreen/LineupPanel.h"
#include "rosterscreen/PhotoStrip.h"
#include "rosterscreen/PlayerViews.h"
#include "rosterscreen/RosterReports.h"
#include "rosterscreen/StatPages.h"
#include "rosterscreen/TeamHistoryGrid.h"
#include "rosterscreen/TeamTab.h"
#include "rosterscreen/ui/CoachCommands.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

// The length is passed along because a string_view need not end in a zero byte. PaintStatPage is
// also handed this function as its text converter.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One entry under a menu. The control text is at once the object name, the key in actions_ and
// controls_, and the name RunCommand compares, so changing it here means changing it there too. In
// the caption, & marks the letter that works with Alt.
struct MenuItem {
  const char* control;
  const char* caption;
};

struct MenuDef {
  const char* control;
  const char* caption;
  std::vector<MenuItem> items;
};

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays good. Order here is the order on screen.
const std::vector<MenuDef>& RosterMenus() {
  static const std::vector<MenuDef> menus = {
      {"PLAYER",
       "&Player",
       {{"VIEWPLAYERMENU", "&View Player"},
        {"CREATEPLAYER", "&Create Player"},
        {"MODIFYPLAYERMENU", "&Modify Player"},
        {"ActiveInactiveMenu", "Active\\Inactive"},
        {"RELEASEPLAYER", "&Release Player"},
        {"ERASEPLAYER", "&Delete Player"},
        {"TRADEPLAYER", "&Trade Player"},
        {"DRAFTPLAYER", "&Draft Player"},
        {"ImportPlayerMenu", "Import Player"}}},
      {"LINEUPS", "&Lineups", {{"AUTOFILLLINEUPS", "&Autofill Lineups"}, {"ERASELINEUPS", "&Erase Lineups"}}},
      {"ALTERTEAM", "&Modify Team", {{"INFORMATIONMENU", "Information"}, {"LOGOSMENU", "Graphics"}}},
      {"EDITROSTER",
       "&Edit Roster",
       {{"EDITGENERAL", "&General Information"},
        {"EDITRATINGS", "&Ratings"},
        {"EDITOFFENSE", "&Offense Statistics"},
        {"EDITPASING", "&Passing Statistics"},
        {"EDITDEFENSE", "&Defensive Statistics"},
        {"EDITRETURNS", "Re&turns"},
        {"EDITKICKING", "&Kicking/Punting"},
        {"DEFAULTRATINGS", "Generate D&efault Ratings"}}},
      {"COACHMENU",
       "&Computer Coach",
       {{"ComputerCoach2007", "Game Plan"},
        {"SetQuickDfeenseMenu", "Quick Defense"},
        {"DEPTHCHARTS", "Depth Charts"},
        {"PLAYERUSAGE", "&Player Usage"},
        {"ExportCoachMenu", "Export Coach"},
        {"COACHPASSWORD", "&Password"}}},
      {"REPORTSMENU",
       "&Reports",
       {{"TEAMREPORTSMENU", "&Statistics"},
        {"INJURYREPORT", "Current Injuries"},
        {"InjuryHistoryMenu", "Injury History"},
        {"SALARYREPORT", "Sa&laries"},
        {"TENDENCIES", "S&cout"},
        {"TEAMNOTEBOOK", "&Notebook"},
        {"PlayAnalysisMenu", "Play Analysis"}}},
      {"ROSTER",
       "R&oster Tools",
       {{"ScheduleGamesOff", "Schedule Games Off"},
        {"RELEASEALLPLAYERS", "&Release All Players"},
        {"MoveMultiplePlayersMenu", "Move Multiple Players"},
        {"RESETALLSTATS", "R&eset Stats"},
        {"RESETSALARIES", "Reset &Salaries"},
        {"WEEKSOFF", "Rest With Weeks Off"},
        {"PLAYERPHOTOS", "&Player Photos"},
        {"PrintPlayerCardsMenu", "Print Player Cards"}}},
  };
  return menus;
}

QFont ColumnFont(double points) {
  QFont font = FixedPitchFont();
  font.setPointSizeF(std::max(6.0, points));
  return font;
}

QString Colors(GridRgb fore, GridRgb back) {
  return QString("color: %1; background-color: %2;")
      .arg(ColorFromRgbValue(fore).name(), ColorFromRgbValue(back).name());
}

// Signals are left on here, unlike in the combo version below. The lists filled through it are
// wired to item clicks and double clicks, which clearing and adding do not raise; a list wired to
// currentRowChanged would need filling_ set around the call.
void SetListItems(QListWidget* list, const std::vector<std::string>& items) {
  list->clear();
  for (const std::string& item : items) list->addItem(ToQ(item));
}

// Filling a list is no choice of the user's: its signals stay quiet.
void SetComboItems(QComboBox* combo, const std::vector<std::string>& items) {
  // Clearing a combo and adding its first entry both move the current index, which would otherwise
  // reach the base formation handlers. The blocker lifts itself at the end of the function.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(ToQ(item));
}

// The control name becomes the object name, and the page builders read it back from there to
// register the button and to tell RunCommand which command was clicked.
QPushButton* CommandButton(const char* control, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(control);
  // Enter belongs to the grid's player card, never to a default button.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// Hands back the same pointer with its own type, so a widget can be created, named and stored in a
// single expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Column widths are horizontal measures, so they follow the X scale; row heights are scaled
// separately by the SetRowScale calls in ApplyFonts.
int Pixels(const RosterLayout& layout, int twips) { return ScaledPixelsX(layout, twips); }

// Replaces the whole content of a table with that of a text grid. The steps have an order: Reset
// sets the size before headings and cells are written, and widening comes last because it has to
// measure the finished texts. Callers whose table reports current cell changes set filling_ around
// the call.
void PaintGrid(GridTable* table, const TextGrid& grid, const RosterLayout& layout) {
  const int columns = static_cast<int>(grid.columns.size());
  table->Reset(static_cast<int>(grid.rows.size()), columns);
  for (int c = 0; c < columns; ++c) {
    const GridColumn& column = grid.columns[static_cast<std::size_t>(c)];
    table->SetHeading(c, ToQ(column.heading));
    table->SetColumnPixels(c, Pixels(layout, column.width));
  }
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const std::vector<std::string>& row = grid.rows[r];
    // Rows may differ in length from the heading list. Cells beyond the last column are dropped,
    // and a short row simply leaves the rest of its cells unset.
    for (std::size_t c = 0; c < row.size() && c < grid.columns.size(); ++c)
      table->SetText(static_cast<int>(r), static_cast<int>(c), ToQ(row[c]));
  }
  table->SetHeadingColors(grid.fixedForeColor, grid.fixedBackColor);
  // The widths were made for the designed face; a wider face that stands in
  // for it on this machine still shows every text whole.
  table->WidenToContents();
}

// First and last roster tab that can show the photo strip, both included; ShowPhotoStrip tests
// against them.
constexpr int kFirstPhotoTab = 0;
constexpr int kLastPhotoTab = 10;

}  // namespace

// Puts the screen together in a fixed order: layout first, since the builders size everything from
// it, then widgets, fonts, commands and connections, and last the opening selections. No team is
// displayed yet; that waits for showEvent, which calls Activate.
RosterForm::RosterForm(ProgramState& program, League& league, Prompt& prompt, PlaySide& side, int sideNumber,
                       Game* game, ReportState& reports, ReportPresenter& presenter, QWidget* parent)
    : QDialog(parent),
      context_{program, league, prompt, side, sideNumber, game, [this] { Beep(); }},
      reportContext_{program, league, reports, prompt, presenter} {
  setObjectName("ROSTERFORM");
  setWindowTitle("Roster ");
  setModal(true);
  setSizeGripEnabled(true);

  // One fitting to the screen when the window loads.
  double screenWidth = program.layout.ScreenWidthPixels;
  double screenHeight = program.layout.ScreenHeightPixels;
  // The two measures are replaced as a pair. A stored width of 1920 with a height of 0 is given up
  // entirely for the primary screen's free area, or for 1600 by 900 when there is no screen to
  // ask.
  if (screenWidth <= 0 || screenHeight <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1600, 900);
    screenWidth = area.width();
    screenHeight = area.height();
  }
  // The builders, ApplyFonts and PaintGrid read this layout, and the number of photo labels is
  // taken from it once. Working it out again later would not resize widgets that already exist.
  layout_ = LayOutRosterScreen(screenWidth, screenHeight);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(ScaledPixelsX(layout_, 135), ScaledPixelsY(layout_, 45), ScaledPixelsX(layout_, 135),
                            ScaledPixelsY(layout_, 90));
  // Has to run before the next line, which finds the bar by its object name among the children of
  // this form.
  BuildMenus();
  outer->setMenuBar(findChild<QMenuBar*>("RosterMenuBar"));
  auto* columns = new QHBoxLayout();
  outer->addLayout(columns, 1);
  columns->addWidget(BuildLeftColumn());
  auto* right = new QVBoxLayout();
  columns->addLayout(right, 1);
  right->addWidget(BuildBanner());
  right->addWidget(BuildRosterTabs(), 1);
  right->addWidget(BuildBottomStrip());
  // Comes after the builders because it goes through the list, grid and combo pointers they set.
  ApplyFonts();
  // Fills commands_ before the form is first shown, as ApplyEnabling looks there to decide which
  // controls have something to run.
  RegisterRosterCommands(*this, commands_);
  Connect();

  // The opening of a loaded screen (its list selections and tab choices).
  const ProgramSetupRecord& setup = program.setup.record;
  // The signals are connected by now, so without this flag the opening selections would be written
  // back to the setup and would draw views before a team has been displayed.
  filling_ = true;
  statPictureList_->setCurrentRow(0);
  masterTab_->setCurrentIndex(0);
  lineupTabs_->setCurrentIndex(0);
  // Matches tab 0, chosen just above: ChooseLineupTab, which normally sets the mode, is held back
  // while filling_ is on.
  state_.lineup.mode = 'O';
  for (std::string_view view : kHistoryViews) historyGridList_->addItem(ToQ(view));
  historyGridList_->setCurrentRow(0);
  // The stored number is forced into the existing tabs, so a setup holding a higher number than
  // the last tab opens on the last tab.
  rosterTab_->setCurrentIndex(std::clamp<int>(setup.RosterTab, 0, kRosterTabCount - 1));
  (setup.RosterStatsChoice == 2 ? replayOption_ : realOption_)->setChecked(true);
  ageCheck_->setChecked(setup.RosterShowAge != 0);
  valueCheck_->setChecked(setup.RosterShowValue != 0);
  durabilityCheck_->setChecked(setup.RosterShowDurability != 0);
  photosCheck_->setChecked(setup.RosterPhotos != 0);
  filling_ = false;

  resize(layout_.windowWidth, layout_.windowHeight);
}

// hideEvent clears this flag too, but once this destructor has finished, a hide made by the base
// class no longer reaches RosterForm::hideEvent. A form destroyed while still showing is therefore
// covered here.
RosterForm::~RosterForm() { context_.program.windows.rosterWindow = false; }

// Knows the entries inside the menus and the exit entry. Buttons and the top-level menus are not
// in actions_, so asking for one of those gives null, as does an unknown name.
QAction* RosterForm::ActionFor(std::string_view control) const {
  const auto it = actions_.find(control);
  return it == actions_.end() ? nullptr : it->second;
}

// Makes a widget or action subject to ApplyEnabling. The map does not own the object, which
// belongs to the form's widget tree, and registering a name a second time replaces the first
// object.
void RosterForm::Register(std::string_view control, QObject* object) { controls_[std::string(control)] = object; }

// Turns the menu table into a menu bar. Each entry goes into actions_ for ActionFor and into
// controls_ for ApplyEnabling, and its click runs the command of the same name.
void RosterForm::BuildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("RosterMenuBar");
  for (const MenuDef& def : RosterMenus()) {
    QMenu* menu = bar->addMenu(def.caption);
    menu->setObjectName(def.control);
    menu->menuAction()->setObjectName(def.control);
    // The action that stands for the menu on the bar is registered, not the menu itself, so that
    // ApplyEnabling can switch off a whole menu at once.
    Register(def.control, menu->menuAction());
    // Kept because the same menu pops up on a right click in the player grid.
    if (std::string_view(def.control) == "PLAYER") playerMenu_ = menu;
    for (const MenuItem& item : def.items) {
      QAction* action = menu->addAction(item.caption);
      action->setObjectName(item.control);
      actions_[item.control] = action;
      Register(item.control, action);
      const std::string control = item.control;
      connect(action, &QAction::triggered, this, [this, control] { Handle([&] { RunCommand(control); }); });
    }
  }
  // The exit entry goes into actions_ but is not registered, so ApplyEnabling leaves it alone and
  // it stays usable whatever the rules say about the other controls.
  QAction* exit = bar->addAction("E&xit");
  exit->setObjectName("EXITTEAMROSTER");
  actions_["EXITTEAMROSTER"] = exit;
  connect(exit, &QAction::triggered, this, [this] { Handle([this] { LeaveScreen(); }); });
}

QWidget* RosterForm::BuildLeftColumn() {
  masterTab_ = Named(new QTabWidget(this), "MasterTab");
  masterTab_->addTab(BuildLineupPage(), "Lineups");
  masterTab_->addTab(BuildDepthPage(), "Depth");
  masterTab_->setMinimumWidth(ScaledPixelsX(layout_, 3795));
  masterTab_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  return masterTab_;
}

// Creates the widgets for the three lineup modes on one page. They share the space:
// ShowFormationLineup shows the set that belongs to the current mode and hides the rest. The
// formation lists are left empty here and filled by ShowFormationLists.
QWidget* RosterForm::BuildLineupPage() {
  auto* page = Named(new QWidget(), "LineupPicture");
  auto* box = new QVBoxLayout(page);
  lineupTabs_ = Named(new QTabBar(page), "SSTab1");
  for (const char* caption : {"Off", "Def", "Spe"}) lineupTabs_->addTab(caption);
  lineupTabs_->setExpanding(true);
  box->addWidget(lineupTabs_);
  lineupLabel_ = Named(new QLabel(page), "LineupLabel");
  lineupLabel_->setAutoFillBackground(true);
  box->addWidget(lineupLabel_);
  list9_ = Named(new QListWidget(page), "List9");
  list9_->setMinimumHeight(ScaledPixelsY(layout_, 2730));
  box->addWidget(list9_);
  offenseList_ = Named(new QListWidget(page), "OffenseList");
  offenseList_->setToolTip(" Offensive Formations ");
  defenseList_ = Named(new QListWidget(page), "DefenseList");
  defenseList_->setToolTip(" Defensive Formations ");
  // Both lists get the same stretch, so whichever one is visible takes the spare height.
  box->addWidget(offenseList_, 1);
  box->addWidget(defenseList_, 1);
  offHelpLabel_ = Named(new QLabel(page), "OffHelpLabel");
  defHelpLabel_ = Named(new QLabel(page), "DefHelpLabel");
  coverageHelpLabel_ = Named(new QLabel(page), "StCoverageHelpLabel");
  for (QLabel* label : {offHelpLabel_, defHelpLabel_, coverageHelpLabel_}) {
    label->setAutoFillBackground(true);
    label->setWordWrap(true);
    box->addWidget(label);
  }
  secondPuntReturnerNote_ =
      Named(new QLabel("* Game Plan Is Set For Only One Deep Punt Returner.", page), "SecondPuntReturnerAsterisk");
  secondPuntReturnerNote_->setWordWrap(true);
  box->addWidget(secondPuntReturnerNote_);

  auto* bases = new QGridLayout();
  offenseBaseLabel_ = Named(new QLabel("Base", page), "OffenseBaseLabel");
  defenseBaseLabel_ = Named(new QLabel("Base", page), "DefenseBaseLabel");
  basicOffenseList_ = Named(new QComboBox(page), "BasicOffenseList");
  basicDefenseList_ = Named(new QComboBox(page), "BasicDefenseList");
  for (QComboBox* list : {basicOffenseList_, basicDefenseList_})
    list->setToolTip(" Preferred Formation For The Start Of A Possession. ");
  defaultRbsetLabel_ = Named(new QLabel("Default 2-Rb", page), "Label32");
  defaultRbsetList_ = Named(new QComboBox(page), "DefaultRbsetList");
  // These two entries are fixed, and their row number, 0 or 1, is compared directly with the
  // plan's DefaultTwoBackSet. The two base lists above are filled later and count formations from
  // 1.
  defaultRbsetList_->addItems({"Pro Set", "I Formation"});
  defaultRbsetList_->setToolTip(" Prefered 2-RB Set. ");
  bases->addWidget(offenseBaseLabel_, 0, 0);
  bases->addWidget(basicOffenseList_, 0, 1);
  bases->addWidget(defenseBaseLabel_, 1, 0);
  bases->addWidget(basicDefenseList_, 1, 1);
  bases->addWidget(defaultRbsetLabel_, 2, 0);
  bases->addWidget(defaultRbsetList_, 2, 1);
  box->addLayout(bases);

  auto* coach = new QHBoxLayout();
  QPushButton* gamePlan = CommandButton("GameplanCommand", "Game Plan", page);
  QPushButton* flex = CommandButton("FlexCommand", "* Flexible Lineups(1-2)", page);
  flex->setToolTip(" Define flexible lineup formations 1-2 for both offense and defense.  ");
  coach->addWidget(gamePlan);
  coach->addWidget(flex);
  box->addLayout(coach);
  auto* fill = new QHBoxLayout();
  QPushButton* erase = CommandButton("Command4", "Erase Lineups", page);
  QPushButton* autofill = CommandButton("Command3", "Autofill Lineups", page);
  fill->addWidget(erase);
  fill->addWidget(autofill);
  box->addLayout(fill);
  for (QPushButton* button : {gamePlan, flex, erase, autofill}) {
    // The name is copied into the lambda, so each button's handler holds its own text after the
    // loop has moved on.
    const std::string control = button->objectName().toStdString();
    Register(control, button);
    connect(button, &QPushButton::clicked, this, [this, control] { Handle([&] { RunCommand(control); }); });
  }
  return page;
}

// Creates three pairs of tab bar and grid. Index 0, 1 and 2 stand for skill, line and defense, and
// the same order is used by the DepthGridKind arrays in ShowDepthChartGrids and PlaceOnDepthGrid;
// reordering one means reordering the others.
QWidget* RosterForm::BuildDepthPage() {
  auto* page = new QWidget();
  auto* box = new QVBoxLayout(page);
  static constexpr std::array<const char*, 3> kTabNames = {"SkillDepthTab", "LineDepthTab", "DefenseDepthTab"};
  static constexpr std::array<const char*, 3> kGridNames = {"SkillDepthGrid", "LineDepthGrid", "DefenseDepthGrid"};
  const std::array<std::vector<std::string_view>, 3> captions = {
      std::vector<std::string_view>(kSkillDepthTabs.begin(), kSkillDepthTabs.end()),
      std::vector<std::string_view>(kLineDepthTabs.begin(), kLineDepthTabs.end()),
      std::vector<std::string_view>(kDefenseDepthTabs.begin(), kDefenseDepthTabs.end())};
  for (std::size_t i = 0; i < 3; ++i) {
    depthTabs_[i] = Named(new QTabBar(page), kTabNames[i]);
    for (std::string_view caption : captions[i]) depthTabs_[i]->addTab(ToQ(caption));
    depthTabs_[i]->setExpanding(true);
    depthGridTables_[i] = Named(new GridTable(page), kGridNames[i]);
    box->addWidget(depthTabs_[i]);
    box->addWidget(depthGridTables_[i], 1);
    // The tab bars and grids are registered like buttons so that ApplyEnabling can lock them. They
    // run no command by name; their signals are wired in Connect.
    Register(kTabNames[i], depthTabs_[i]);
    Register(kGridNames[i], depthGridTables_[i]);
  }
  auto* buttons = new QHBoxLayout();
  QPushButton* computer = CommandButton("Command1", "Computer Depth", page);
  QPushButton* clear = CommandButton("Command2", "Clear Depth", page);
  buttons->addWidget(computer);
  buttons->addWidget(clear);
  box->addLayout(buttons);
  for (QPushButton* button : {computer, clear}) {
    const std::string control = button->objectName().toStdString();
    Register(control, button);
    connect(button, &QPushButton::clicked, this, [this, control] { Handle([&] { RunCommand(control); }); });
  }
  return page;
}

// The frame's object name is used as a selector in the style sheet that DisplayTeam sets, so the
// two must stay the same.
QWidget* RosterForm::BuildBanner() {
  bannerShape_ = Named(new QFrame(this), "TeamLabelShape");
  bannerShape_->setFrameShape(QFrame::Box);
  bannerShape_->setLineWidth(2);
  bannerShape_->setFixedHeight(ScaledPixelsY(layout_, 555));
  auto* row = new QHBoxLayout(bannerShape_);
  row->setContentsMargins(4, 2, 4, 2);
  logoImage_ = Named(new QLabel(bannerShape_), "LogoImage");
  logoImage2_ = Named(new QLabel(bannerShape_), "LogoImage2");
  for (QLabel* logo : {logoImage_, logoImage2_})
    logo->setFixedSize(ScaledPixelsX(layout_, 480), ScaledPixelsY(layout_, 450));
  teamButton_ = Named(new QLabel(bannerShape_), "TeamButton");
  teamButton_->setAlignment(Qt::AlignCenter);
  row->addWidget(logoImage_);
  row->addWidget(teamButton_, 1);
  row->addWidget(logoImage2_);
  return bannerShape_;
}

// The player views share one page, with a single grid and photo strip, instead of having a copy
// each. Their tabs start as empty pages with a layout, and ShowPlayerView moves the shared page
// into the one being shown.
QWidget* RosterForm::BuildRosterTabs() {
  rosterTab_ = Named(new QTabWidget(this), "ROSTERTAB");
  rosterTab_->tabBar()->setExpanding(false);
  rosterTab_->setUsesScrollButtons(false);
  playerPage_ = BuildPlayerPage();
  for (int tab = 0; tab < kRosterTabCount; ++tab) {
    QWidget* page = nullptr;
    // The player views must be the first tabs. Layouts are appended in tab order, so the index
    // into playerPageLayouts_ equals the tab number only while no other kind of tab stands before
    // them.
    if (tab < kRosterPlayerViewCount) {
      page = new QWidget();
      auto* box = new QVBoxLayout(page);
      box->setContentsMargins(0, 0, 0, 0);
      playerPageLayouts_.push_back(box);
    } else if (tab == kRosterTeamTab) {
      page = BuildTeamPage();
    } else if (tab == kRosterStatsTab) {
      page = BuildStatsPage();
    } else {
      page = BuildHistoryPage();
    }
    rosterTab_->addTab(page, ToQ(kRosterTabCaptions[static_cast<std::size_t>(tab)]));
  }
  // Gives the shared page a parent from the start, in the first tab.
  playerPageLayouts_[0]->addWidget(playerPage_);
  return rosterTab_;
}

// Builds the page that wanders between the player tabs: the grid above, and below it a box with
// photo labels placed at exact positions instead of by a layout.
QWidget* RosterForm::BuildPlayerPage() {
  auto* page = new QWidget();
  auto* box = new QVBoxLayout(page);
  box->setContentsMargins(0, 0, 0, 0);
  grid_ = Named(new GridTable(page), "Grid");
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter lets this form take Enter before the table handles the key itself.
  grid_->installEventFilter(this);
  box->addWidget(grid_, 1);

  photoBox_ = Named(new QWidget(page), "PlayerPhotoBox");
  const int boxHeight = ScaledPixelsY(layout_, 1725);
  photoBox_->setFixedHeight(boxHeight);
  photoBox_->setMinimumWidth(ScaledPixelsX(layout_, 13695));
  for (int i = 0; i < layout_.photoSlotCount; ++i) {
    const TwipRect& p = layout_.photos[static_cast<std::size_t>(i)];
    const TwipRect& l = layout_.photoLabels[static_cast<std::size_t>(i)];
    auto* image = new QLabel(photoBox_);
    image->setObjectName(QString("PlayerImage%1").arg(i + 1));
    // Slot rectangles come from the layout in twips and are only divided into pixels, with no
    // further scaling; the casts drop fractions.
    image->setGeometry(static_cast<int>(p.left / kRosterTwipsPerPixel), static_cast<int>(p.top / kRosterTwipsPerPixel),
                       static_cast<int>(p.width / kRosterTwipsPerPixel),
                       static_cast<int>(p.height / kRosterTwipsPerPixel));
    image->setScaledContents(true);
    auto* label = new QLabel(photoBox_);
    label->setObjectName(QString("PlayerImageLabel%1").arg(i + 1));
    label->setGeometry(static_cast<int>(l.left / kRosterTwipsPerPixel), static_cast<int>(l.top / kRosterTwipsPerPixel),
                       static_cast<int>(l.width / kRosterTwipsPerPixel),
                       static_cast<int>(l.height / kRosterTwipsPerPixel));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    // Image and caption stay hidden until ShowPhotoStrip has something for the slot. The two
    // vectors filled below run in parallel, so the same index means the same slot in both.
    image->hide();
    label->hide();
    photoImages_.push_back(image);
    photoLabels_.push_back(label);
  }
  box->addWidget(photoBox_);
  return page;
}

// Equal stretches at the two outer ends keep the pair of grids centered, and the one under the
// rank grid holds it at the top of its column.
QWidget* RosterForm::BuildTeamPage() {
  auto* page = new QWidget();
  auto* row = new QHBoxLayout(page);
  scheduleGrid_ = Named(new GridTable(page), "ScheduleGrid");
  rankGrid_ = Named(new GridTable(page), "RankGrid");
  scheduleGrid_->setMinimumWidth(ScaledPixelsX(layout_, 4560));
  rankGrid_->setMinimumWidth(ScaledPixelsX(layout_, 4875));
  row->addStretch(1);
  row->addWidget(scheduleGrid_, 0);
  row->addSpacing(ScaledPixelsX(layout_, 725));
  auto* rankColumn = new QVBoxLayout();
  rankColumn->addWidget(rankGrid_);
  rankColumn->addStretch(1);
  row->addLayout(rankColumn);
  row->addStretch(1);
  return page;
}

// The stat grids are placed on a fixed-size picture inside a scroll area and not in a layout, so a
// small window scrolls over the page instead of squeezing it.
QWidget* RosterForm::BuildStatsPage() {
  auto* page = new QWidget();
  auto* box = new QHBoxLayout(page);
  statScroll_ = Named(new QScrollArea(page), "StatPictureScroll");
  statPicture_ = Named(new QWidget(), "StatPicture");
  statPicture_->setFixedSize(ScaledPixelsX(layout_, 13695 * 0.99), ScaledPixelsY(layout_, 9615 * 0.75));
  // Creates the grids in pairs, a table and a header table under the same index, both hidden.
  // PaintStatPage receives the two arrays together with the page to show.
  for (std::size_t i = 0; i < statGrids_.size(); ++i) {
    statGrids_[i] = new GridTable(statPicture_);
    statGrids_[i]->setObjectName(QString("StatGrid%1").arg(i + 1));
    statHeaderGrids_[i] = new GridTable(statPicture_);
    statHeaderGrids_[i]->setObjectName(QString("StatHeaderGrid%1").arg(i + 1));
    statHeaderGrids_[i]->horizontalHeader()->hide();
    statGrids_[i]->hide();
    statHeaderGrids_[i]->hide();
  }
  // From here on the scroll area owns the picture, which was created without a parent, and with it
  // the grids placed on it.
  statScroll_->setWidget(statPicture_);
  box->addWidget(statScroll_, 1);
  statPictureList_ = Named(new QListWidget(page), "StatPictureList");
  for (std::string_view name : kStatPageNames) statPictureList_->addItem(ToQ(name));
  statPictureList_->setFixedWidth(ScaledPixelsX(layout_, 1050) + 20);
  auto* listColumn = new QVBoxLayout();
  listColumn->addWidget(statPictureList_);
  listColumn->addStretch(1);
  box->addLayout(listColumn);
  return page;
}

// The left list chooses the view and the right one the encyclopedia. The views are added once in
// the constructor, while Activate refills the encyclopedia names from the setup.
QWidget* RosterForm::BuildHistoryPage() {
  auto* page = new QWidget();
  auto* box = new QVBoxLayout(page);
  historyGridTable_ = Named(new GridTable(page), "HistoryGrid");
  box->addWidget(historyGridTable_, 1);
  auto* lists = new QHBoxLayout();
  historyGridList_ = Named(new QListWidget(page), "HistoryGridList");
  encyclopediaList_ = Named(new QListWidget(page), "EncyclopediaList");
  historyGridList_->setFixedSize(ScaledPixelsX(layout_, 2490), ScaledPixelsY(layout_, 1500));
  encyclopediaList_->setFixedSize(ScaledPixelsX(layout_, 2175), ScaledPixelsY(layout_, 1500));
  lists->addWidget(historyGridList_);
  lists->addSpacing(ScaledPixelsX(layout_, 300));
  lists->addWidget(encyclopediaList_);
  lists->addStretch(1);
  box->addLayout(lists);
  return page;
}

// Builds the strip of commands, display options, pictures, team facts and the team list. The boxes
// and options get their state from the setup in the constructor, and the labels get their text in
// DisplayTeam.
QWidget* RosterForm::BuildBottomStrip() {
  auto* frame = Named(new QGroupBox("Roster Display Options", this), "RosterDisplayOptionsFrame");
  frame->setFixedHeight(ScaledPixelsY(layout_, 1635));
  auto* row = new QHBoxLayout(frame);

  auto* commands = new QGridLayout();
  QPushButton* viewPrint = CommandButton("ViewPrintCommand", "View/Print Roster", frame);
  QPushButton* playAnalysis = CommandButton("PlayAnalysisCommand", "Play Analysis", frame);
  QPushButton* modifyTeam = CommandButton("ModifyTeamCommand", "Modify Team", frame);
  QPushButton* stats = CommandButton("StatsCommand", "Stats", frame);
  commands->addWidget(viewPrint, 0, 0);
  commands->addWidget(playAnalysis, 0, 1);
  commands->addWidget(modifyTeam, 1, 0);
  commands->addWidget(stats, 1, 1);
  for (QPushButton* button : {viewPrint, playAnalysis, modifyTeam, stats}) {
    const std::string control = button->objectName().toStdString();
    Register(control, button);
    connect(button, &QPushButton::clicked, this, [this, control] { Handle([&] { RunCommand(control); }); });
  }
  row->addLayout(commands);

  auto* display = Named(new QFrame(frame), "RosterDisplayFrame");
  auto* checks = new QGridLayout(display);
  checks->setContentsMargins(0, 0, 0, 0);
  ageCheck_ = Named(new QCheckBox("Age", display), "AgeCheck");
  valueCheck_ = Named(new QCheckBox("Value", display), "ValueCheck");
  durabilityCheck_ = Named(new QCheckBox("Durability", display), "DurabilityCheck");
  photosCheck_ = Named(new QCheckBox("Photos", display), "PhotosCheck");
  checks->addWidget(ageCheck_, 0, 0);
  checks->addWidget(valueCheck_, 0, 1);
  checks->addWidget(durabilityCheck_, 1, 0);
  checks->addWidget(photosCheck_, 1, 1);
  // Radio buttons exclude each other among children of the same parent, so this pair has a frame
  // of its own.
  auto* statsSet = Named(new QFrame(display), "Frame1");
  auto* options = new QHBoxLayout(statsSet);
  options->setContentsMargins(0, 0, 0, 0);
  realOption_ = Named(new QRadioButton("Real", statsSet), "StatsOption1");
  replayOption_ = Named(new QRadioButton("Replay", statsSet), "StatsOption2");
  options->addWidget(realOption_);
  options->addWidget(replayOption_);
  checks->addWidget(statsSet, 2, 0, 1, 2);
  row->addWidget(display);

  const QSize pictureSize(ScaledPixelsX(layout_, 1035), ScaledPixelsY(layout_, 1140));
  for (std::size_t n = 0; n < 2; ++n) {
    uniformImages_[n] = new QLabel(frame);
    uniformImages_[n]->setObjectName(QString("UniformImage%1").arg(n + 1));
    uniformImages_[n]->setFixedSize(pictureSize);
    uniformImages_[n]->setScaledContents(true);
    row->addWidget(uniformImages_[n]);
  }
  coachImage_ = Named(new QLabel(frame), "CoachImage");
  coachImage_->setFixedSize(pictureSize);
  coachImage_->setScaledContents(true);
  row->addWidget(coachImage_);

  auto* facts = new QVBoxLayout();
  coachLabel_ = Named(new QLabel(frame), "CoachLabel");
  coachLabel_->setAutoFillBackground(true);
  playerCountLabel_ = Named(new QLabel(frame), "PlayerCountLabel");
  salaryLabel_ = Named(new QLabel(frame), "SALARYLABEL");
  stadiumLabel_ = Named(new QLabel(frame), "StadiumLabel");
  playoffModuleLabel_ = Named(new QLabel(frame), "PlayoffModuleLabel");
  playoffModuleLabel_->setToolTip(" Click To View Playoff Picture. ");
  playoffModuleLabel_->setAutoFillBackground(true);
  // A QLabel has no click signal; eventFilter watches for the mouse release on it.
  playoffModuleLabel_->installEventFilter(this);
  for (QLabel* label : {coachLabel_, playerCountLabel_, salaryLabel_, stadiumLabel_, playoffModuleLabel_})
    facts->addWidget(label);
  row->addLayout(facts, 1);

  auto* end = new QVBoxLayout();
  teamList_ = Named(new QComboBox(frame), "TeamList");
  teamList_->setMinimumWidth(ScaledPixelsX(layout_, 1860));
  // Not registered and not tied to RunCommand. Connect wires it to LeaveScreen, so the enabling
  // rules do not reach it.
  okButton_ = CommandButton("PLAYGAME", "&Ok", frame);
  end->addWidget(teamList_);
  end->addWidget(okButton_);
  row->addLayout(end);
  return frame;
}

// Scales the fonts and row heights to the layout. Text set in columns follows the horizontal
// scale, so that it shrinks along with the column widths, while ordinary text and rows follow the
// vertical one.
void RosterForm::ApplyFonts() {
  QFont window("Arial");
  window.setPointSizeF(std::max(6.0, 9 * layout_.scaleY));
  setFont(window);
  const QFont fixed = ColumnFont(9 * layout_.scaleX);
  for (QListWidget* list : {list9_, offenseList_, defenseList_}) list->setFont(fixed);
  for (GridTable* grid : statGrids_) grid->setFont(fixed);
  for (GridTable* grid : statHeaderGrids_) grid->setFont(fixed);
  QFont list = window;
  list.setPointSizeF(std::max(6.0, 10 * layout_.scaleY));
  teamList_->setFont(list);
  for (GridTable* grid : {grid_, scheduleGrid_, rankGrid_, historyGridTable_}) grid->SetRowScale(layout_.scaleY);
  for (GridTable* grid : depthGridTables_) grid->SetRowScale(layout_.scaleY);
  for (GridTable* grid : statGrids_) grid->SetRowScale(layout_.scaleY);
  for (GridTable* grid : statHeaderGrids_) grid->SetRowScale(layout_.scaleY);
}

// Wires the widgets to their handlers. Handlers that run commands or change the team go through
// Handle, which puts off a refresh of the screen until they have finished. Signals that also fire
// on program changes test filling_, either here or in what they call.
void RosterForm::Connect() {
  connect(okButton_, &QPushButton::clicked, this, [this] { Handle([this] { LeaveScreen(); }); });
  // The activated signal comes only from a choice by the user, so refilling the list in Activate
  // does not switch teams.
  connect(teamList_, &QComboBox::activated, this, [this](int entry) { Handle([&] { SwitchTeam(entry); }); });
  connect(rosterTab_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (filling_) return;
    context_.program.setup.record.RosterTab = static_cast<std::uint8_t>(tab);
    SaveSetup();
    ShowRosterTab();
  });
  // Ties a check box to its setup field. The handler keeps a reference to that field and writes to
  // it long after this function has returned, so the field must belong to the program's setup and
  // not to a local copy.
  const auto option = [this](QCheckBox* check, std::uint8_t& stored) {
    connect(check, &QCheckBox::toggled, this, [this, &stored](bool on) {
      if (filling_) return;
      stored = on ? 1 : 0;
      SaveSetup();
      ShowRosterTab();
    });
  };
  // Has to be a reference: the handlers made below hold on to fields of this record.
  ProgramSetupRecord& setup = context_.program.setup.record;
  option(ageCheck_, setup.RosterShowAge);
  option(valueCheck_, setup.RosterShowValue);
  option(durabilityCheck_, setup.RosterShowDurability);
  option(photosCheck_, setup.RosterPhotos);
  // A change of option toggles both buttons, one off and one on. Acting on the one switched on
  // gives one save and one redraw for each choice.
  const auto statsSet = [this](QRadioButton* button, std::uint8_t set) {
    connect(button, &QRadioButton::toggled, this, [this, set](bool on) {
      if (filling_ || !on) return;
      context_.program.setup.record.RosterStatsChoice = set;
      SaveSetup();
      ShowRosterTab();
    });
  };
  statsSet(realOption_, 1);
  statsSet(replayOption_, 2);

  connect(statPictureList_, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) ShowRosterStatGrids();
  });
  connect(historyGridList_, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) ShowTeamHistoryGrid();
  });
  connect(encyclopediaList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing the list reports row -1, which must not be stored. The setup counts encyclopedias
    // from 1, so row 0 is saved as 1 and row 4 as 5.
    if (filling_ || row < 0) return;
    context_.program.setup.record.CurrentEncyclopedia = static_cast<std::uint8_t>(row + 1);
    SaveSetup();
    ShowTeamHistoryGrid();
  });
  connect(historyGridTable_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Sorts the grid kept in historyGrid_ and paints it again, without rebuilding it from the
    // records. Row 0 stands for the heading here, which is why the cell handler below adds 1 to
    // its row.
    SortHistoryGrid(historyGrid_, 0, column, state_.historySortColumn, state_.historySortOrder);
    PaintGrid(historyGridTable_, historyGrid_, layout_);
  });
  connect(historyGridTable_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    SortHistoryGrid(historyGrid_, row + 1, column, state_.historySortColumn, state_.historySortOrder);
    PaintGrid(historyGridTable_, historyGrid_, layout_);
  });

  // ShowRosterTab also redraws the depth grids, so the left column is up to date whichever of its
  // pages is opened.
  connect(masterTab_, &QTabWidget::currentChanged, this, [this] {
    if (!filling_) ShowRosterTab();
  });
  for (std::size_t i = 0; i < depthTabs_.size(); ++i) {
    connect(depthTabs_[i], &QTabBar::currentChanged, this, [this] {
      if (!filling_) ShowDepthChartGrids();
    });
    const int which = static_cast<int>(i);
    // The table counts its rows without the heading, while PlaceOnDepthGrid expects the first data
    // row as 1; a click on table row 0 arrives there as row 1.
    connect(depthGridTables_[i], &QTableWidget::cellClicked, this,
            [this, which](int row, int column) { Handle([&] { PlaceOnDepthGrid(which, row + 1, column); }); });
  }

  connect(lineupTabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (!filling_) ChooseLineupTab(tab);
  });
  // Keeps two forms of the same choice: the item counts from 0 for the list, the formation from 1
  // for the lineup functions. Clicking the third entry gives item 2 and formation 3.
  connect(offenseList_, &QListWidget::itemClicked, this, [this] {
    state_.lineup.offenseItem = offenseList_->currentRow();
    state_.lineup.formation = offenseList_->currentRow() + 1;
    state_.lineup.mode = 'O';
    ShowFormationLineup();
    RedoToolTips();
  });
  connect(defenseList_, &QListWidget::itemClicked, this, [this] {
    state_.lineup.defenseItem = defenseList_->currentRow();
    state_.lineup.formation = defenseList_->currentRow() + 1;
    state_.lineup.mode = 'D';
    ShowFormationLineup();
    RedoToolTips();
  });
  connect(list9_, &QListWidget::itemClicked, this, [this] {
    // The stored slot counts from 1, whereas the double click below passes the plain row, counted
    // from 0, to PutInLineup.
    state_.LineupSlot = list9_->currentRow() + 1;
    RedoToolTips();
  });
  connect(list9_, &QListWidget::itemDoubleClicked, this,
          [this] { Handle([&] { PutInLineup(list9_->currentRow()); }); });
  // This signal also fires when the program sets the list. In that case the password question is
  // skipped and ChooseBaseOffense is told through filling_ that the change is not the user's. An
  // index of -1, meaning no selection, is dropped first.
  connect(basicOffenseList_, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item < 0) return;
    Handle([&] {
      if (filling_ || PassGamePlanGuard()) ChooseBaseOffense(context_, item, filling_);
    });
  });
  connect(basicDefenseList_, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item < 0) return;
    Handle([&] {
      if (filling_ || PassGamePlanGuard()) ChooseBaseDefense(context_, item, filling_);
    });
  });
  // Unlike the two base lists, a change made by the program is ignored completely here.
  connect(defaultRbsetList_, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (filling_ || item < 0) return;
    Handle([&] {
      if (PassGamePlanGuard()) ChooseDefaultTwoBackSet(context_, item);
    });
  });

  // Needed besides the handler for a changed cell below: a click on the cell that is already
  // current changes nothing, yet has to select the player again.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectPlayerRow(row); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    SelectPlayerRow(row);
    Handle([&] { RunCommand("VIEWPLAYERMENU"); });
  });
  // Picks up moves made with the keyboard. While the grid is being repainted filling_ is on, so
  // the passing changes of the current cell do not touch the selection.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!filling_) SelectPlayerRow(row);
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByHeading(column); });
  // The position is given relative to the table's viewport, not to the table with its headings, so
  // it is the viewport that must translate it.
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { playerMenu_->popup(grid_->viewport()->mapToGlobal(at)); });
}

// Each showing refreshes the screen completely. The flag set at the end makes changeEvent pass
// over the activation that goes with the showing, which would otherwise do the same work twice.
void RosterForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  context_.program.windows.rosterWindow = true;
  Activate();
  skipNextActivation_ = true;
}

void RosterForm::hideEvent(QHideEvent* event) {
  context_.program.windows.rosterWindow = false;
  QDialog::hideEvent(event);
}

// Refreshes the screen when the user comes back to it from another window. The event is also sent
// when the window loses its active state, hence the test of isActiveWindow.
void RosterForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible()) return;
  // The showing itself has just displayed the team.
  if (skipNextActivation_) {
    skipNextActivation_ = false;
    return;
  }
  // A command that opens a message or another window gets the activation back while it is still
  // running. Refreshing now would rebuild lists and selection under it, so the wish is noted and
  // Handle carries it out.
  if (commandDepth_ > 0) {
    activationPending_ = true;
    return;
  }
  Activate();
}

// Runs a handler and counts how deep such calls are nested. A base formation change set off inside
// another command makes the depth 2, and only the outermost return, back at 0, performs the
// refresh that was put off.
template <class Handler>
void RosterForm::Handle(Handler&& handler) {
  ++commandDepth_;
  handler();
  --commandDepth_;
  if (commandDepth_ == 0 && activationPending_) {
    activationPending_ = false;
    // The command may have closed the form, as the exit entry does, and then there is nothing left
    // to refresh.
    if (isVisible()) Activate();
  }
}

// Closing by the window frame has to save like the Ok button does. LeaveScreen hides the form when
// it succeeds, so a form still visible afterwards means the leave was refused, and the close is
// refused as well. A close arriving while a leave is under way goes straight to the base class.
void RosterForm::closeEvent(QCloseEvent* event) {
  if (!leaving_) {
    LeaveScreen();
    if (isVisible()) {
      event->ignore();
      return;
    }
  }
  QDialog::closeEvent(event);
}

// Escape ends up here. The base version would close the dialog without saving, so it is not
// called.
void RosterForm::reject() { LeaveScreen(); }

void RosterForm::keyPressEvent(QKeyEvent* event) {
  // Enter belongs to the player grid, which opens the player card with it;
  // it must not fall through to a button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

// Handles events the widgets do not report by signal. Returning true ends the event here, which
// keeps Enter from also reaching the table and then the dialog. With no playoff handler set, a
// click on the label goes on as usual.
bool RosterForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == playoffModuleLabel_ && event->type() == QEvent::MouseButtonRelease && openPlayoffPicture_) {
    openPlayoffPicture_(*this);
    return true;
  }
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Handle([&] { RunCommand("VIEWPLAYERMENU"); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void RosterForm::Beep() { QApplication::beep(); }

// The base lists and the default two-back set rewrite the computer coach's
// game plan, so a locked coach asks for his password first, as the plan's
// own windows do. A refusal puts the lists back on what the plan holds.
bool RosterForm::PassGamePlanGuard() {
  // Callers ask this only for changes made by the user; the setting of the lists below is done
  // under filling_, so it does not ask for the password again.
  const bool passed = PassCoachPassword(*this);
  if (!passed) {
    const TeamGamePlan& plan = context_.side.plan;
    filling_ = true;
    // Formations count from 1 and rows from 0: formation 3 selects row 2, and a 0 becomes -1,
    // which leaves the list without a selection.
    basicOffenseList_->setCurrentIndex(plan.BaseOffenseFormation - 1);
    basicDefenseList_->setCurrentIndex(plan.BaseDefenseFormation - 1);
    defaultRbsetList_->setCurrentIndex(std::clamp<int>(plan.DefaultTwoBackSet, 0, 1));
    filling_ = false;
  }
  return passed;
}

// Writes the whole setup record, so a handler must have changed its field before calling this.
void RosterForm::SaveSetup() { SaveProgramSetup(context_.program.setup, context_.prompt); }

// Brings the screen up to date with the league and the setup. The lists are refilled under
// filling_, which is switched off again before DisplayTeam, since the Show methods set and clear
// it themselves. It is a plain flag and not a counter: calling one of them inside a wider filling
// section would end that section early.
void RosterForm::Activate() {
  // Something done during the refresh may make the window active again; without this test that
  // would start a second refresh inside the first.
  if (activating_) return;
  activating_ = true;
  filling_ = true;
  const ProgramSetupRecord& setup = context_.program.setup.record;

  // The encyclopedias.
  encyclopediaList_->clear();
  for (const std::string& name : setup.EncName) encyclopediaList_->addItem(ToQ(TrimBlanks(name)));
  // The setup counts from 1: a stored 3 selects row 2, while a 0 would give -1 and is raised to
  // row 0.
  encyclopediaList_->setCurrentRow(std::clamp<int>(setup.CurrentEncyclopedia - 1, 0, 9));

  // The team list.
  const RosterTeamList list = BuildRosterTeamList(context_.league.teams.TeamCities);
  // Kept in step with the combo entries, so that a position in the list can be turned into a team
  // number and back. SwitchTeam searches it when a switch is refused.
  state_.TeamListSlots = list.slots;
  teamList_->clear();
  for (const std::string& city : list.cities) teamList_->addItem(ToQ(city));
  const auto shown = std::find(list.slots.begin(), list.slots.end(), context_.side.teamNumber);
  // A team that is not in the list leaves the combo without a selection instead of naming a wrong
  // team.
  teamList_->setCurrentIndex(shown == list.slots.end() ? -1 : static_cast<int>(shown - list.slots.begin()));

  ApplyEnabling();
  defaultRbsetList_->setCurrentIndex(std::clamp<int>(context_.side.plan.DefaultTwoBackSet, 0, 1));

  // The activation works on this copy of the tab number, and the value it holds afterwards goes
  // back to the bar. As filling_ is on, moving the tab does not run ChooseLineupTab and reset the
  // formation.
  int lineupTab = lineupTabs_->currentIndex();
  ActivateRosterScreen(context_, state_, lineupTab);
  lineupTabs_->setCurrentIndex(lineupTab);
  if (rosterTab_->currentIndex() < 0) rosterTab_->setCurrentIndex(0);
  setWindowIcon(QApplication::windowIcon());
  filling_ = false;

  ShowPayrollLabels();
  DisplayTeam();
  activating_ = false;
}

// Applies the rules to everything that was registered. A control is enabled when no rule forbids
// it and there is also something behind it, either built in or added to commands_.
void RosterForm::ApplyEnabling() {
  const RosterEnabling on = ComputeRosterEnabling(context_);
  // controls_ holds actions and widgets side by side, and an object is one or the other, so one of
  // the two casts gives null and is skipped.
  const auto enable = [](QObject* object, bool value) {
    if (auto* action = qobject_cast<QAction*>(object)) action->setEnabled(value);
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->setEnabled(value);
  };
  for (const auto& [control, object] : controls_) {
    const auto decided = on.controls.find(control);
    // A control without an entry in the rules counts as allowed; an entry decides by its value.
    const bool rule = decided == on.controls.end() || decided->second;
    enable(object, rule && (RosterCommandBuilt(control) || commands_.contains(control)));
  }
  teamList_->setVisible(on.teamListVisible);
}

// Shows the current team from top to bottom, after a refresh or a change of team. The banner is
// built early because its colors are also used by the labels and, through ShowRosterTab, by the
// photo captions and drawn figures.
void RosterForm::DisplayTeam() {
  DisplayCoachImage();
  DisplayUniformImage(1);
  DisplayUniformImage(2);

  banner_ = BuildTeamBanner(context_);
  teamButton_->setText(ToQ(banner_.teamButton));
  QFont font = FontOfFamily(banner_.fontName);
  font.setBold(true);
  font.setPointSizeF(std::max(8.0, 20.25 * layout_.scaleY));
  teamButton_->setFont(font);
  teamButton_->setStyleSheet(Colors(banner_.fore, banner_.back));
  // The name in the selector limits the border to the frame. A QLabel is a QFrame too, so a plain
  // QFrame rule would also draw a box around the logos and the team name inside.
  bannerShape_->setStyleSheet(
      QString("QFrame#TeamLabelShape { border: 2px solid %1; background-color: %2; }")
          .arg(ColorFromRgbValue(banner_.border).name(), ColorFromRgbValue(banner_.back).name()));
  for (QLabel* label : {lineupLabel_, offHelpLabel_, defHelpLabel_, coverageHelpLabel_, coachLabel_})
    label->setStyleSheet(Colors(banner_.fore, banner_.back));
  stadiumLabel_->setText(ToQ(banner_.stadium));
  coachLabel_->setText(ToQ(banner_.coach));
  playoffModuleLabel_->setVisible(banner_.standings.visible);
  playoffModuleLabel_->setText(ToQ(banner_.standings.text));
  playoffModuleLabel_->setStyleSheet(Colors(banner_.standings.fore, banner_.standings.back));
  setWindowTitle(ToQ(banner_.caption));

  // During a game the panel opens on the formation in play.
  RebuildLineupsOutsideGame(context_);
  // Must come before the lists are shown, because ShowFormationLists and ShowFormationLineup
  // select their rows from state_.lineup.
  SelectShownFormation(context_, state_.lineup);
  ShowFormationLists();

  ShowRosterTab();
  ShowFormationLineup();
  ShowPayrollLabels();
  // Starts the count afresh for this team before the state is handed to TeamLogoPath.
  state_.logoRetryCount = 0;
  DisplayTeamLogo();
}

// Puts the same picture on both sides of the banner, fitted to the label without distortion. A
// missing path and a file that cannot be loaded both leave the pixmap null, and then both labels
// are hidden together.
void RosterForm::DisplayTeamLogo() {
  logoImage_->clear();
  const std::optional<fs::path> path = TeamLogoPath(context_, state_);
  QPixmap logo;
  if (path) logo.load(QString::fromStdString(path->string()));
  const bool shown = !logo.isNull();
  if (shown) {
    const QPixmap fitted = logo.scaled(logoImage_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logoImage_->setPixmap(fitted);
    logoImage2_->setPixmap(fitted);
  } else {
    logoImage2_->clear();
  }
  logoImage_->setVisible(shown);
  logoImage2_->setVisible(shown);
}

// Hidden first and shown again only after a picture has loaded, so the previous team's coach does
// not stay on the screen.
void RosterForm::DisplayCoachImage() {
  coachImage_->hide();
  coachImage_->setToolTip(ToQ(CoachPictureToolTip(context_)));
  coachImage_->clear();
  const std::optional<fs::path> path = CoachPicturePath(context_);
  QPixmap picture;
  if (path && picture.load(QString::fromStdString(path->string()))) {
    coachImage_->setPixmap(picture);
    coachImage_->show();
  }
}

// n counts from 1, so 1 and 2 address array places 0 and 1; other values are outside the array.
void RosterForm::DisplayUniformImage(int n) {
  QLabel* image = uniformImages_[static_cast<std::size_t>(n - 1)];
  image->hide();
  const std::optional<fs::path> path = UniformPicturePath(context_, n);
  QPixmap picture;
  if (path && picture.load(QString::fromStdString(path->string()))) {
    image->setPixmap(picture);
    image->show();
  }
}

// Redraws the depth grids and the open tab. The selected player is dropped first, because the rows
// may come back in another order or hold another team; after a call the user has to pick a player
// again.
void RosterForm::ShowRosterTab() {
  state_.SelectedPlayerSlot = 0;
  state_.PlayerIndex = 0;
  ShowDepthChartGrids();
  const int tab = rosterTab_->currentIndex();
  if (tab >= 0 && tab < kRosterPlayerViewCount) {
    ShowPlayerView(tab);
  } else if (tab == kRosterTeamTab) {
    ShowTeamTab();
  } else if (tab == kRosterStatsTab) {
    ShowRosterStatGrids();
  } else if (tab == kRosterHistoryTab) {
    ShowTeamHistoryGrid();
  }
}

void RosterForm::ShowDepthChartGrids() {
  static constexpr std::array<DepthGridKind, 3> kKinds = {DepthGridKind::Skill, DepthGridKind::Line,
                                                          DepthGridKind::Defense};
  constexpr int kDepthGridWidth = 3300;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    // A tab bar without a current tab reports -1, which is treated as the first tab. The built
    // grids are kept in depthGrids_ beside the painted tables.
    depthGrids_[i] = BuildDepthGrid(context_, kKinds[i], std::max(0, depthTabs_[i]->currentIndex()), kDepthGridWidth);
    PaintGrid(depthGridTables_[i], depthGrids_[i], layout_);
  }
}

// Rebuilds the player grid for one view and paints it. The grid is kept in playerGrid_, which
// later supplies the player behind each row, the players for the photos and the content of the
// printed listing.
void RosterForm::ShowPlayerView(int tab) {
  // Adding the page to this layout takes it out of the one that held it before, so the single
  // shared page moves to the tab being opened.
  playerPageLayouts_[static_cast<std::size_t>(tab)]->addWidget(playerPage_);
  PlayerViewFrame frame;
  frame.formWidthTwips = kRosterDesignWidth;
  // A stored aspect of 0 or less counts as unknown, and the frame keeps its own default.
  if (context_.program.layout.ScreenAspect > 0) frame.screenAspect = context_.program.layout.ScreenAspect;
  playerGrid_ = BuildPlayerView(context_, tab, frame);
  filling_ = true;
  PaintGrid(grid_, playerGrid_, layout_);
  // The slot and the sort key travel with each row but are never shown.
  if (grid_->columnCount() > 1) {
    grid_->setColumnHidden(0, true);
    grid_->setColumnHidden(1, true);
  }
  // ShowRosterTab has already cleared the chosen slot; without this the table could still mark a
  // row that no longer counts as selected.
  grid_->setCurrentCell(-1, -1);
  grid_->clearSelection();
  filling_ = false;
  ShowPhotoStrip(tab);
}

// Fills the photo labels for the current view. Everything is hidden first, so slots left over from
// a longer strip disappear when fewer players are chosen. It reads playerGrid_ and banner_, which
// must already belong to the team shown.
void RosterForm::ShowPhotoStrip(int tab) {
  for (QLabel* image : photoImages_) image->hide();
  for (QLabel* label : photoLabels_) label->hide();
  photoSlotPlayers_.clear();
  const bool shown = photosCheck_->isChecked() && tab >= kFirstPhotoTab && tab <= kLastPhotoTab;
  photoBox_->setVisible(shown);
  if (!shown) return;
  const std::vector<PhotoSlot> slots = ChoosePhotoStrip(context_, playerGrid_, tab, layout_.photoSlotCount);
  const QColor fore = ColorFromRgbValue(banner_.fore);
  const QColor back = ColorFromRgbValue(banner_.back);
  // Stops at the shorter of the two, the chosen players or the labels created when the page was
  // built.
  for (std::size_t i = 0; i < slots.size() && i < photoImages_.size(); ++i) {
    const PhotoSlot& slot = slots[i];
    photoSlotPlayers_.push_back(slot.player);
    QLabel* label = photoLabels_[i];
    label->setText(ToQ(slot.caption));
    label->setStyleSheet(Colors(banner_.fore, banner_.back));
    label->show();
    QLabel* image = photoImages_[i];
    QPixmap picture;
    if (!slot.photo.empty()) picture.load(QString::fromStdString(slot.photo.string()));
    // The stock picture is meant for a player who has no photo path at all, so both conditions are
    // tested.
    if (picture.isNull() && slot.photo.empty()) {
      // The program's stock pictures, or the figure drawn here when the
      // program folder has none.
      const fs::path stock = context_.program.setup.ProgramFolder / std::string(BoxStockFigureFile(slot.stockKind));
      if (!picture.load(QString::fromStdString(stock.string())))
        picture = DrawStockFigure(slot.stockKind, image->size(), back, fore);
    }
    image->setPixmap(picture);
    image->show();
  }
}

void RosterForm::ShowTeamTab() {
  const TeamTabGrids grids = BuildTeamTab(context_);
  PaintGrid(scheduleGrid_, grids.schedule, layout_);
  PaintGrid(rankGrid_, grids.ranks, layout_);
}

void RosterForm::ShowRosterStatGrids() {
  // With no row chosen in the list, the first page is shown.
  PaintStatPage(BuildStatPage(context_, std::max(0, statPictureList_->currentRow())), *statPicture_, statGrids_,
                statHeaderGrids_, ToQ);
}

// Builds the rows anew, so a sort made by clicking is applied to the old grid only; the clicks in
// Connect sort and repaint without coming through here.
void RosterForm::ShowTeamHistoryGrid() {
  historyGrid_ = BuildTeamHistoryGrid(context_, std::max(0, historyGridList_->currentRow()));
  PaintGrid(historyGridTable_, historyGrid_, layout_);
}

// Refills the formation lists and puts their selections back from the state and the game plan,
// under filling_ so that the base formation handlers know the change is not the user's.
void RosterForm::ShowFormationLists() {
  const FormationLists lists = BuildFormationLists(context_);
  filling_ = true;
  SetListItems(offenseList_, lists.offense);
  SetListItems(defenseList_, lists.defense);
  SetComboItems(basicOffenseList_, lists.basicOffense);
  SetComboItems(basicDefenseList_, lists.basicDefense);
  // The remembered row may be past the end of the new list: item 7 in a list of 5 becomes row 4.
  // The inner max keeps the upper limit at 0 for an empty list, since clamp needs a limit that is
  // not below the lower one.
  offenseList_->setCurrentRow(std::clamp(state_.lineup.offenseItem, 0, std::max(0, offenseList_->count() - 1)));
  defenseList_->setCurrentRow(std::clamp(state_.lineup.defenseItem, 0, std::max(0, defenseList_->count() - 1)));
  basicOffenseList_->setCurrentIndex(context_.side.plan.BaseOffenseFormation - 1);
  basicDefenseList_->setCurrentIndex(context_.side.plan.BaseDefenseFormation - 1);
  filling_ = false;
}

// Shows the lineup for the mode and formation in state_.lineup. Callers set the state first and
// then call this, which selects the matching list row, fills the slots and shows the widgets of
// that mode.
void RosterForm::ShowFormationLineup() {
  const LineupPanelText panel = BuildLineupPanel(context_, state_.lineup);
  filling_ = true;
  // Brings the row in line with the formation, which may have been set elsewhere: formation 1 is
  // row 0. In mode S neither list is used, so both keep their remembered rows.
  if (state_.lineup.mode == 'O') {
    state_.lineup.offenseItem = state_.lineup.formation - 1;
    offenseList_->setCurrentRow(state_.lineup.offenseItem);
  } else if (state_.lineup.mode == 'D') {
    state_.lineup.defenseItem = state_.lineup.formation - 1;
    defenseList_->setCurrentRow(state_.lineup.defenseItem);
  }
  filling_ = false;
  lineupLabel_->setText(ToQ(panel.lineupLabel));
  SetListItems(list9_, panel.slots);
  secondPuntReturnerNote_->setVisible(panel.secondPuntReturnerNote && state_.lineup.mode == 'S');

  const bool offense = state_.lineup.mode == 'O';
  const bool defense = state_.lineup.mode == 'D';
  const bool special = state_.lineup.mode == 'S';
  // The modes exclude each other, so one group is visible at a time. Mode S has no formation list
  // of its own, only the coverage help.
  offenseList_->setVisible(offense);
  offHelpLabel_->setVisible(offense);
  offenseBaseLabel_->setVisible(offense);
  basicOffenseList_->setVisible(offense);
  defaultRbsetLabel_->setVisible(offense);
  defaultRbsetList_->setVisible(offense);
  defenseList_->setVisible(defense);
  defHelpLabel_->setVisible(defense);
  defenseBaseLabel_->setVisible(defense);
  basicDefenseList_->setVisible(defense);
  coverageHelpLabel_->setVisible(special);
  RedoToolTips();
}

// Renews the help texts and their tips. They depend on the lineup state, so handlers that change
// the slot or the formation call this afterwards.
void RosterForm::RedoToolTips() {
  const LineupHelpTexts help = BuildLineupHelp(context_, state_.lineup);
  defHelpLabel_->setText(ToQ(help.defense));
  defHelpLabel_->setToolTip(ToQ(help.defenseTip));
  offHelpLabel_->setText(ToQ(help.offense));
  offHelpLabel_->setToolTip(ToQ(help.offenseTip));
  offenseBaseLabel_->setText(ToQ(help.offenseBase));
  defenseBaseLabel_->setText(ToQ(help.defenseBase));
  coverageHelpLabel_->setText(ToQ(help.coverage));
  coverageHelpLabel_->setToolTip(ToQ(help.coverageTip));
}

void RosterForm::ShowPayrollLabels() {
  const PayrollLabels labels = BuildPayrollLabels(context_);
  playerCountLabel_->setText(ToQ(labels.players));
  salaryLabel_->setText(ToQ(labels.salary));
}

// Translates the tab into the mode letter, 0 to O, 1 to D and 2 to S, and starts again at the
// first formation. The bar can report -1 when no tab is current, which changes nothing.
void RosterForm::ChooseLineupTab(int tab) {
  static constexpr std::array<char, 3> kModes = {'O', 'D', 'S'};
  if (tab < 0 || tab > 2) return;
  state_.lineup.mode = kModes[static_cast<std::size_t>(tab)];
  if (tab == 0) state_.lineup.offenseItem = 0;
  if (tab == 1) state_.lineup.defenseItem = 0;
  state_.lineup.formation = 1;
  ShowFormationLineup();
}

// Table rows are in display order, so rowSlots is needed to find the player's slot. A row outside
// it, such as the -1 of a cleared grid, leaves the earlier selection standing.
void RosterForm::SelectPlayerRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= playerGrid_.rowSlots.size()) return;
  state_.SelectedPlayerSlot = playerGrid_.rowSlots[static_cast<std::size_t>(row)];
}

// Saves the new sort choice and rebuilds the view from it, instead of moving rows in the table.
// The column number still counts the two hidden columns, so the first heading the user can see is
// column 2.
void RosterForm::SortByHeading(int column) {
  state_.SelectedPlayerSlot = 0;
  state_.PlayerIndex = 0;
  const int tab = rosterTab_->currentIndex();
  if (tab < 0 || tab >= kRosterPlayerViewCount) return;
  ChooseRosterSort(context_.program.setup, tab, column, state_.LastSortColumn);
  SaveSetup();
  ShowRosterTab();
}

// Places the selected player at a cell, with rows counted from 1. A click in column 0 is ignored.
void RosterForm::PlaceOnDepthGrid(int which, int row, int column) {
  if (column == 0) return;
  static constexpr std::array<DepthGridKind, 3> kKinds = {DepthGridKind::Skill, DepthGridKind::Line,
                                                          DepthGridKind::Defense};
  const std::size_t i = static_cast<std::size_t>(which);
  // A successful placement redraws through ShowRosterTab, which also clears the selection, so the
  // next placement needs a new choice of player. A refusal leaves both as they were.
  if (PlaceOnDepthChart(context_, kKinds[i], depthTabs_[i]->currentIndex(), row, state_.SelectedPlayerSlot))
    ShowRosterTab();
}

// Puts the selected player into a slot counted from 0. Only the lineup is redrawn, so the player
// stays selected and can be put into another slot straight away.
void RosterForm::PutInLineup(int item) {
  if (item < 0) return;
  if (PutPlayerInLineup(context_, state_.lineup, item, state_.SelectedPlayerSlot)) ShowFormationLineup();
}

// Changes to the team at the given place in the list. The wait cursor must be taken off again
// before either branch, since it applies to the whole application until restored.
void RosterForm::SwitchTeam(int entry) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool switched = SwitchRosterTeam(context_, state_, entry);
  QApplication::restoreOverrideCursor();
  if (switched) {
    DisplayTeam();
  } else {
    // The combo already shows the team the user picked, so after a refusal it is set back to the
    // team still on the screen.
    filling_ = true;
    const auto shown = std::find(state_.TeamListSlots.begin(), state_.TeamListSlots.end(), context_.side.teamNumber);
    teamList_->setCurrentIndex(
        shown == state_.TeamListSlots.end() ? -1 : static_cast<int>(shown - state_.TeamListSlots.begin()));
    filling_ = false;
  }
}

// The way out for the reports that RunCommand builds, with the report context kept by the form.
void RosterForm::HandReport(const Report& report) { StatReportXXX(reportContext_, report); }

// Runs the command of a menu entry or button. Registered commands come first, so one with the same
// name takes the place of a branch below. The branches then redraw the parts their command can
// have changed.
void RosterForm::RunCommand(std::string_view control) {
  if (const auto command = commands_.find(control); command != commands_.end()) {
    command->second();
    return;
  }
  // Names that are neither registered nor built in end here without effect; ApplyEnabling tests
  // the same two conditions, so such controls are normally disabled.
  if (!RosterCommandBuilt(control)) return;
  if (control == "ActiveInactiveMenu") {
    // Must come before ShowRosterTab, which sets the selected slot back to 0.
    FlipActiveInactive(context_, state_.SelectedPlayerSlot);
    ShowRosterTab();
    ShowFormationLineup();
    ShowPayrollLabels();
  } else if (control == "AUTOFILLLINEUPS" || control == "Command3") {
    AutofillSideLineups(context_);
    ShowFormationLineup();
  } else if (control == "ERASELINEUPS" || control == "Command4") {
    EraseSideLineups(context_);
    ShowFormationLineup();
  } else if (control == "Command1") {
    // The result says whether anything has to be redrawn; when it is false the grids and the
    // player selection stay as they are.
    if (ComputerDepthCommand(context_)) ShowRosterTab();
  } else if (control == "Command2") {
    if (ClearDepthCommand(context_)) ShowRosterTab();
  } else if (control == "ExportCoachMenu") {
    ExportCoach(context_);
  } else if (control == "ViewPrintCommand") {
    Report report;
    // Lists the grid as it was last built for the open tab. When no listing can be made, a beep
    // answers and no report is handed over.
    if (BuildRosterListing(context_, playerGrid_, rosterTab_->currentIndex(), report)) {
      HandReport(report);
    } else {
      Beep();
    }
  } else if (control == "SALARYREPORT") {
    HandReport(BuildSalaryReport(context_));
  } else if (control == "INJURYREPORT") {
    HandReport(BuildInjuryReport(context_));
  } else if (control == "InjuryHistoryMenu") {
    // The report is optional, and without one nothing is shown.
    if (const std::optional<Report> report = BuildInjuryHistoryReport(context_)) HandReport(*report);
  } else if (control == "RESETSALARIES") {
    if (ResetSalaries(context_)) ShowPayrollLabels();
  } else if (control == "WEEKSOFF") {
    if (RestWithWeeksOff(context_)) ShowRosterTab();
  }
}

// The common exit for the Ok button, the menu, Escape and the window frame. The dialog is accepted
// only when LeaveRosterScreen agrees.
void RosterForm::LeaveScreen() {
  // Hiding the dialog or a message during the save can lead back here through reject or
  // closeEvent; the flag makes that second call return at once. It is cleared at the end, so a
  // refused leave can be tried again.
  if (leaving_) return;
  leaving_ = true;
  // A team that could not be saved stays on the screen, so that nothing
  // the user changed is dropped behind the message that told him.
  if (LeaveRosterScreen(context_, lineupToSend_)) accept();
  leaving_ = false;
}

}  // namespace fb
