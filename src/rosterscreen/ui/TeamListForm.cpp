/*
 * Shows the league's team slots in grids and passes the chosen slot to the roster screen, an
 * editor, an import, a move or an erase. RemakeTeamList refills the grids and division boxes from
 * the league on showing, on a tab change and after commands that may change a team. A row change
 * or double-click turns tab, grid and row into a slot number kept in `currentTeam_`, where 0 means
 * none, and the team commands start from it. Division names go into the league as they are typed;
 * the league name waits for SaveNames, which runs once on the way out.
 */
#include "rosterscreen/ui/TeamListForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <system_error>

#include "office/TeamImport.h"
#include "office/TeamInformation.h"
#include "office/TeamSlots.h"
#include "office/ui/ImportTeamForm.h"
#include "office/ui/LocationChooser.h"
#include "office/ui/TeamInformationForm.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "rosterscreen/ui/DraftCommands.h"
#include "rosterscreen/ui/RosterScreenOpener.h"
#include "store/LeagueRules.h"
#include "store/TeamList.h"

namespace fb {

namespace {

QString TeamListFormToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kDivisionNameWidth = 25;
constexpr int kTeamListFormLeagueNameWidth = 50;

// Trims before cutting, so that surrounding blanks do not use up the width. The width counts bytes
// of UTF-8, which is what toStdString gives.
std::string Cut(const QString& text, int width) {
  std::string out(TrimBlanks(text.toStdString()));
  if (out.size() > static_cast<std::size_t>(width)) out.resize(static_cast<std::size_t>(width));
  return out;
}

}  // namespace

TeamListForm::TeamListForm(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                           ReportPresenter& presenter, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent),
      program_(program),
      league_(league),
      prompt_(prompt),
      reports_(reports),
      presenter_(presenter),
      dialogs_(dialogs) {
  setWindowTitle(tr("Organize Teams and Rosters"));
  setModal(true);

  leagueBox_ = new QLineEdit(this);
  leagueBox_->setMaxLength(kTeamListFormLeagueNameWidth);
  leagueBox_->setText(tr("League Name"));
  folderLabel_ = new QLabel(this);
  tabs_ = new QTabBar(this);
  tabs_->addTab(tr("Divisions 1-9"));
  tabs_->addTab(tr("Divisions 10-18"));

  auto* gridsLayout = new QGridLayout;
  for (int g = 1; g <= kTeamListGridCount; ++g) {
    auto* column = new QVBoxLayout;
    for (int page = 0; page < 2; ++page) {
      // With nine grids, column 3 gets the boxes of divisions 3 and 12; RemakeTeamList shows one
      // of the two at a time.
      const int division = page * kTeamListGridCount + g;
      auto* box = new QLineEdit(this);
      box->setMaxLength(kDivisionNameWidth);
      QFont bold = box->font();
      bold.setBold(true);
      box->setFont(bold);
      // textEdited fires for the user's typing but not for setText, so refilling the boxes does
      // not write back here. Storing each edit at once keeps it when RemakeTeamList refills the
      // boxes from the league.
      connect(box, &QLineEdit::textEdited, this, [this, division](const QString& text) {
        league_.teams.DivisionNames[division] = Cut(text, kDivisionNameWidth);
      });
      divisionBoxes_[static_cast<std::size_t>(division - 1)] = box;
      column->addWidget(box);
    }
    auto* grid = new QListWidget(this);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grids_[static_cast<std::size_t>(g - 1)] = grid;
    column->addWidget(grid);
    // Qt reports row -1 when a list has no current row; that is not a choice of a team.
    connect(grid, &QListWidget::currentRowChanged, this, [this, g](int row) {
      if (row >= 0) ClickGrid(g, row);
    });
    // Sets the slot itself, because a double-click on the row that is already current raises no
    // row change.
    connect(grid, &QListWidget::itemDoubleClicked, this, [this, g, grid] {
      currentTeam_ = TeamListSlot(tab_, g, grid->currentRow());
      TeamChosen();
    });
    // Three columns to a row: grid 5 lands in row 1, column 1, both counted from 0.
    gridsLayout->addLayout(column, (g - 1) / 3, (g - 1) % 3);
  }

  teamFrame_ = new QFrame(this);
  teamFrame_->setFrameShape(QFrame::StyledPanel);
  cityLabel_ = new QLabel(teamFrame_);
  nicknameLabel_ = new QLabel(teamFrame_);
  coachLabel_ = new QLabel(teamFrame_);
  recordLabel_ = new QLabel(teamFrame_);
  logoImage_ = new QLabel(teamFrame_);
  logoImage_->setFixedSize(120, 120);
  logoImage_->setScaledContents(true);
  // A QLabel has no clicked signal, so the form watches these two through eventFilter, which opens
  // the roster.
  for (QLabel* label : {cityLabel_, nicknameLabel_}) {
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
  }
  auto* frameLayout = new QVBoxLayout(teamFrame_);
  for (QWidget* w : std::initializer_list<QWidget*>{cityLabel_, nicknameLabel_, coachLabel_, recordLabel_, logoImage_})
    frameLayout->addWidget(w);
  teamFrame_->hide();

  auto* commands = new QVBoxLayout;
  // Makes a button, keeps it under its control name for Button() to find, and connects it. The
  // inner lambda copies `handler`, since it runs long after this helper is gone.
  const auto add = [&](const char* control, const QString& caption, void (TeamListForm::*handler)()) {
    auto* button = new QPushButton(caption, this);
    buttons_[control] = button;
    commands->addWidget(button);
    if (handler != nullptr) connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  add("TEAMROSTER", tr("View Roster"), &TeamListForm::ViewRoster);
  add("MODIFYTEAM", tr("Modify Team"), &TeamListForm::ModifyTeam);
  add("CREATETEAM", tr("Create New Team"), &TeamListForm::CreateTeam);
  add("ERASETEAM", tr("Erase Team"), &TeamListForm::EraseTeam);
  add("RELOCATETEAM", tr("Move Team"), &TeamListForm::MoveTeam);
  add("IMPORTCommand", tr("Import Team"), &TeamListForm::ImportTeam);
  add("FreeAgentCommand", tr("Free Agents"), &TeamListForm::FreeAgents);
  add("EXITTEAMMENU", tr("Exit"), &TeamListForm::Leave);
  commands->addStretch();
  commands->addWidget(teamFrame_);

  auto* top = new QHBoxLayout;
  top->addWidget(leagueBox_, 1);
  top->addWidget(folderLabel_, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(tabs_);
  left->addLayout(gridsLayout);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(commands);

  // Connected last: adding the first tab already changes the current tab, and ChooseTab must not
  // run while the form is still being built.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { ChooseTab(tab); });
}

TeamListForm::~TeamListForm() = default;

// Gives null for a name that no button was stored under.
QPushButton* TeamListForm::Button(const std::string& control) const {
  const auto it = buttons_.find(control);
  return it == buttons_.end() ? nullptr : it->second;
}

void TeamListForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  teamFrame_->hide();
  program_.GameInProgress = false;
  folderLabel_->setText(TeamListFormToQ(program_.setup.LeagueFolder.string()));
  leagueBox_->setText(TeamListFormToQ(TrimBlanks(league_.rules.LeagueName)));
  program_.ScreenMode.clear();
  RemakeTeamList();
}

// Reads `tab_` and the league but leaves `currentTeam_` alone, so a chosen slot outlasts a rebuild
// even though its row is no longer highlighted.
void TeamListForm::RemakeTeamList() {
  for (int n = 1; n <= kDivisionCount; ++n) {
    QLineEdit* box = DivisionBox(n);
    box->setText(TeamListFormToQ(TrimRightBlanks(league_.teams.DivisionNames[n]).substr(0, kDivisionNameWidth)));
    // A box shows when its half matches the tab: on tab 1, division 12 gives false == false and is
    // shown, while division 3 gives true == false and is hidden.
    box->setVisible((n <= kTeamListGridCount) == (tab_ == 0));
  }
  for (int g = 1; g <= kTeamListGridCount; ++g) {
    QListWidget* grid = Grid(g);
    // Without the blocker, a change of current row during the refill could reach ClickGrid and
    // change the chosen slot.
    const QSignalBlocker quiet(grid);
    grid->clear();
    for (int row = 0; row < TeamListGridRows(tab_, g); ++row)
      grid->addItem(TeamListFormToQ(TrimRightBlanks(league_.teams.TeamCities[TeamListSlot(tab_, g, row)])));
  }
  if (tabs_->currentIndex() != tab_) {
    // Keeps the tab bar from calling ChooseTab again, which would drop the chosen slot and rebuild
    // twice.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(tab_);
  }
}

// The chosen slot belongs to the tab being left, so it is dropped. `tab_` must be set before the
// rebuild, which reads it.
void TeamListForm::ChooseTab(int tab) {
  teamFrame_->hide();
  currentTeam_ = 0;
  tab_ = tab;
  RemakeTeamList();
}

// An empty slot becomes the current one too, which lets the create and import commands be aimed at
// it; it just gets no summary.
void TeamListForm::ClickGrid(int grid, int row) {
  program_.GameInProgress = false;
  currentTeam_ = TeamListSlot(tab_, grid, row);
  teamFrame_->hide();
  if (SlotHoldsTeam(league_, currentTeam_)) ShowTeamSummary();
}

// Loads the team into a temporary side that is dropped on return. If the load fails the frame
// stays hidden, as ClickGrid hid it beforehand.
void TeamListForm::ShowTeamSummary() {
  TeamSlotContext context{program_, league_, prompt_};
  TeamLoadContext load = TeamSlotLoadContext(context);
  auto side = std::make_unique<PlaySide>();
  if (!LoadTeam(*side, currentTeam_, load)) return;
  const QString colors =
      QStringLiteral("color: %1; background-color: %2;")
          .arg(ColorFromRgbValue(side->misc.secondaryColor).name(), ColorFromRgbValue(side->misc.primaryColor).name());
  cityLabel_->setText(TeamListFormToQ(TrimBlanks(side->team.city)));
  nicknameLabel_->setText(TeamListFormToQ(TrimBlanks(side->team.nickname)));
  cityLabel_->setStyleSheet(colors);
  nicknameLabel_->setStyleSheet(colors);
  coachLabel_->setText(TeamListFormToQ(TrimBlanks(side->team.coachName)));
  recordLabel_->setText(TeamListFormToQ(WonLostText(side->team)));

  // Cleared first, so that a team without a usable logo does not show the one of the team before
  // it.
  logoImage_->clear();
  const std::string name(TrimBlanks(side->misc.logoFileName));
  std::error_code error;
  const std::filesystem::path path = program_.folders.logos / name;
  // An empty name would make the path the logos folder itself, so its size is not asked for. The
  // error code overload reports a missing file in `error` instead of throwing.
  const auto bytes = name.empty() ? 0 : std::filesystem::file_size(path, error);
  QPixmap logo;
  if (!error && TeamListLogoShown(name, bytes) && logo.load(TeamListFormToQ(path.string())))
    logoImage_->setPixmap(logo);
  teamFrame_->show();
}

void TeamListForm::TeamChosen() {
  program_.ScreenMode = "ROSTER";
  program_.GameInProgress = false;
  if (!SlotHoldsTeam(league_, currentTeam_)) {
    prompt_.Inform("You Must Select A Team To Work With!", "Teams Menu");
    return;
  }
  OpenRosterScreen(program_, league_, prompt_, reports_, presenter_, dialogs_, currentTeam_, this, openPlayoffPicture_);
  // The roster screen worked on the same league, so the city names are read from it again.
  RemakeTeamList();
}

// Only the case of no choice at all is caught here; a chosen but empty slot is refused by
// TeamChosen with its own message.
void TeamListForm::ViewRoster() {
  if (currentTeam_ == 0) {
    prompt_.Inform("You must select a team.", "Invalid choice!");
    return;
  }
  TeamChosen();
}

void TeamListForm::ModifyTeam() {
  // The range is checked first, so that 0, the value for no choice, never reaches the slot lookup
  // below.
  if (currentTeam_ < 1 || currentTeam_ > kTeamSlotCount) {
    prompt_.Inform("You must select a team to modify.", "Invalid choice!");
    return;
  }
  if (!SlotHoldsTeam(league_, currentTeam_)) {
    prompt_.Inform("No Team Exists Here!", "Modify Team");
    return;
  }
  program_.ScreenMode = "MODIFYTEAM";
  TeamSlotContext context{program_, league_, prompt_};
  TeamLoadContext load = TeamSlotLoadContext(context);
  // The editor works on this side, loaded just for it. When it returns false nothing is written
  // and the side is dropped with its edits.
  auto side = std::make_unique<PlaySide>();
  if (!LoadTeam(*side, currentTeam_, load)) return;
  // The editor leaves the saving to its caller here; the team and its city
  // are written together.
  if (EditTeamInformation(TeamEditorServices{program_, league_, prompt_, load}, *side, TeamEditorMode::LoadedTeam,
                          dialogs_, this))
    WriteTeamInformation(*side, league_.teams.TeamCities, load, true);
  RemakeTeamList();
}

void TeamListForm::CreateTeam() {
  TeamSlotContext context{program_, league_, prompt_};
  if (!CheckCreateTeamSlot(context, currentTeam_)) return;
  program_.ScreenMode = "CREATETEAM";
  // The new team is prepared in a side of its own, and the league is told of it only when the
  // editor returns true.
  auto side = std::make_unique<PlaySide>();
  PrepareNewTeam(*side, currentTeam_);
  // On Ok the editor writes the new team and its city together.
  if (EditTeamInformation(TeamEditorServices{program_, league_, prompt_, TeamSlotLoadContext(context)}, *side,
                          TeamEditorMode::CreateTeam, dialogs_, this))
    NoteNewTeam(league_, *side);
  RemakeTeamList();
}

void TeamListForm::EraseTeam() {
  TeamSlotContext context{program_, league_, prompt_};
  // The `fb::` is needed: inside the class the plain name finds the member function and hides the
  // free one. MoveTeam below does the same.
  if (fb::EraseTeam(context, currentTeam_)) {
    teamFrame_->hide();
    RemakeTeamList();
  }
}

void TeamListForm::ImportTeam() {
  if (!CheckImportTeamSlot(league_, currentTeam_, prompt_)) return;
  TeamSlotContext context{program_, league_, prompt_};
  IMPORTTEAMFORM window(context, currentTeam_, this);
  dialogs_.Run(window);
  RemakeTeamList();
}

void TeamListForm::FreeAgents() {
  RunDraftWindow(program_, league_, prompt_, reports_, presenter_, dialogs_, *this, 0);
}

void TeamListForm::MoveTeam() {
  TeamSlotContext context{program_, league_, prompt_};
  if (!CheckMoveTeam(context, currentTeam_)) return;
  program_.ScreenMode = "MOVETEAM";
  // Fixes the source slot for the callback, which the chooser runs with the destination. The move
  // is tried only if the destination check passes, and the chooser gets the combined result.
  const int from = currentTeam_;
  const std::string city(TrimRightBlanks(league_.teams.TeamCities[from]));
  LocationChooser chooser(
      league_, prompt_, "Choose A New Location For " + city, "&Relocate Team",
      [&](int to) { return CheckMoveDestination(context, to) && fb::MoveTeam(context, from, to); }, this);
  dialogs_.Run(chooser);
  teamFrame_->hide();
  RemakeTeamList();
}

// Reads the boxes of both tabs, since a hidden box keeps its text. This is the one place where the
// league name box is taken over into the rules.
void TeamListForm::SaveNames() {
  league_.rules.LeagueName = Cut(leagueBox_->text(), kTeamListFormLeagueNameWidth);
  for (int n = 1; n <= kDivisionCount; ++n)
    league_.teams.DivisionNames[n] = Cut(DivisionBox(n)->text(), kDivisionNameWidth);
  const auto& folder = program_.setup.LeagueFolder;
  SaveDivisionNames(folder, league_.teams.DivisionNames);
  SaveLeagueRules(folder, league_.rules, prompt_);
  SaveCityList(folder, league_.teams.TeamCities, prompt_);
}

// The Exit button, the window's close and reject() all end here, and `left_` lets the names be
// saved only once per form. The base class's reject is called by name because this class's own
// would lead straight back here.
void TeamListForm::Leave() {
  if (!left_) {
    left_ = true;
    SaveNames();
  }
  QDialog::reject();
}

bool TeamListForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == cityLabel_ || watched == nicknameLabel_) && event->type() == QEvent::MouseButtonRelease) {
    ViewRoster();
    // Returning true ends the event here, so the label itself does not see the release.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TeamListForm::closeEvent(QCloseEvent* event) {
  Leave();
  event->accept();
}

// QDialog calls this for the Escape key, so leaving that way saves the names too.
void TeamListForm::reject() { Leave(); }

}  // namespace fb
