/*
 * Runs the draft window: a board of free agents, the team on the clock and the commands that move
 * the draft on. The working state is in draft_, which holds the agent pool, the draft log and the
 * selected agent. Activate loads pool and log when the window is first shown, and RebuildBoard
 * turns the pool into board_ and the grid. A pick travels through SelectedAgent to DraftAgent,
 * which in round-by-round mode hands over to ContinueDraftCommand. Agent and board row numbers
 * start at 1, and 0 means none.
 */
#include "office/ui/DraftForm.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <array>
#include <string_view>
#include <utility>

#include "office/DraftOrder.h"
#include "office/GeneralManagers.h"
#include "office/ui/DraftOrderForm.h"
#include "office/ui/GeneralManagersForm.h"
#include "platform/Cp1252.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

// The program's texts are Windows-1252 bytes and Qt wants Unicode, so names, captions and board
// lines pass through here before they are shown.
QString DraftFormShow(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(std::string(cp1252))); }

constexpr std::string_view kCaption = "Tolvane Draft";
constexpr std::string_view kSpecifyTeam = "You must specify a team!";
constexpr std::string_view kSpecifyPlayer = "You must specify a player!";
constexpr std::string_view kNoTeamSelected = "No team selected!";
constexpr std::string_view kNoAgentsText = "There are no more available free agents!";
constexpr std::string_view kDraftFormInvalidChoice = "Invalid Choice!";
constexpr std::string_view kHighlightAgent = "You must highlight a free agent to view!";
// These two values are stored in the draft log as DraftMode, so they must not be renumbered.
constexpr int kManualDraft = 1;
constexpr int kRoundByRoundDraft = 2;
constexpr int kDefaultPause = 3;

// Listed in the order of BoardSortOrder, whose values start at 1: index 0, "Alphabetical", stands
// for value 1.
constexpr std::array<const char*, 4> kSortCaptions = {"Alphabetical", "Rating", "Salary", "Age"};

}  // namespace

FBdraft::FBdraft(ProgramState& program, League& league, Prompt& prompt, DialogRunner& dialogs, DraftWindowHooks hooks,
                 int rosterTeam, QWidget* parent)
    : QDialog(parent),
      program_(program),
      league_(league),
      prompt_(prompt),
      dialogs_(dialogs),
      hooks_(std::move(hooks)),
      load_{program.setup.LeagueFolder, league.rules, league.teams.TeamCities, program.parks,
            program.eraTables,          prompt} {
  load_.changes = &league.changes;
  setObjectName(QStringLiteral("FBdraft"));
  setWindowTitle(DraftFormShow(kCaption));
  setModal(true);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  // The roster screen's team is on the clock and already in memory there.
  draft_.DraftingTeam = rosterTeam;
  draft_.CurrentTeamNumber = rosterTeam;
  BuildControls();

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1600, 900);
  const DraftWindowLayout layout = LayOutDraftWindow(area.width(), area.height());
  if (layout.width > 0) resize(layout.width, layout.height);
  QFont scaled = font();
  // The font shrinks with the window but not below 6 points: 9 points at a scale of 0.5 would be
  // 4.5 and becomes 6. A font sized in pixels reports -1 as its point size and is left alone.
  if (scaled.pointSizeF() > 0) scaled.setPointSizeF(std::max(6.0, scaled.pointSizeF() * layout.ScreenScaleY));
  setFont(scaled);
  QFont fixed = FixedPitchFont();
  if (fixed.pointSizeF() > 0) fixed.setPointSizeF(std::max(6.0, fixed.pointSizeF() * layout.ScreenScaleY));
  // A board line is one text in a single column, so its parts line up under the heading only in a
  // fixed-pitch font. The grid and its header get their own font here, or they would take over the
  // window's.
  grid_->setFont(fixed);
  grid_->horizontalHeader()->setFont(fixed);
}

FBdraft::~FBdraft() = default;

void FBdraft::BuildControls() {
  // The window is the first parent of these buttons. Adding one to a group's layout moves it into
  // that group, so the parent given here need not be the final one.
  const auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    // Keeps the Enter key, pressed in the search box for instance, from setting off a button.
    b->setAutoDefault(false);
    return b;
  };

  // Board options.
  auto* options = new QGroupBox(this);
  options->setObjectName(QStringLiteral("Frame4"));
  search_ = new QLineEdit(options);
  search_->setObjectName(QStringLiteral("SearchText"));
  groupList_ = new QComboBox(options);
  groupList_->setObjectName(QStringLiteral("DraftOptionList"));
  // The list index is the group number itself, and is stored as such in DraftListChoice.
  for (int g = 0; g < kDraftBoardGroupCount; ++g) groupList_->addItem(DraftFormShow(DraftBoardGroupCaption(g)));
  sortList_ = new QComboBox(options);
  sortList_->setObjectName(QStringLiteral("SortList"));
  for (const char* caption : kSortCaptions) sortList_->addItem(QString::fromUtf8(caption));
  auto* refresh = button("Command6", "&Refresh");
  auto* viewPrint = button("Command7", "&View/Print");
  auto* viewPrintAll = button("Command8", "&View/Print All");
  csv_ = button("CsvCommand", "CSV");
  auto* exit = button("Command1", "Exit");
  auto* optionsLayout = new QGridLayout(options);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Search"), options), 0, 0);
  optionsLayout->addWidget(search_, 0, 1);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Players"), options), 1, 0);
  optionsLayout->addWidget(groupList_, 1, 1);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Sort"), options), 2, 0);
  optionsLayout->addWidget(sortList_, 2, 1);
  auto* optionButtons = new QHBoxLayout;
  for (QPushButton* b : {refresh, viewPrint, viewPrintAll, csv_, exit}) optionButtons->addWidget(b);
  optionsLayout->addLayout(optionButtons, 3, 0, 1, 2);

  // The player last picked on the board.
  playerFrame_ = new QGroupBox(QStringLiteral("Player"), this);
  playerFrame_->setObjectName(QStringLiteral("PlayerFrame"));
  draftCommand_ = button("DraftCommand", "&Draft Player");
  viewPlayer_ = button("Command4", "&View Player");
  positionLabel_ = new QLabel(playerFrame_);
  positionLabel_->setObjectName(QStringLiteral("PositionLabel"));
  auto* playerLayout = new QVBoxLayout(playerFrame_);
  playerLayout->addWidget(positionLabel_);
  playerLayout->addWidget(draftCommand_);
  playerLayout->addWidget(viewPlayer_);

  // The team on the clock, and how the draft runs.
  auto* clock = new QGroupBox(QStringLiteral("On The Clock"), this);
  clock->setObjectName(QStringLiteral("Frame1"));
  teamLabel_ = new QLabel(clock);
  teamLabel_->setObjectName(QStringLiteral("TeamLabel"));
  teamLabel_->setAutoFillBackground(true);
  pickLabel_ = new QLabel(QStringLiteral("Pick"), clock);
  pickLabel_->setObjectName(QStringLiteral("PickLabel"));
  picksList_ = new QComboBox(clock);
  picksList_->setObjectName(QStringLiteral("ViewDraftPicksList"));
  auto* settings = new QGroupBox(QStringLiteral("Draft Specifications"), clock);
  settings->setObjectName(QStringLiteral("Frame2"));
  teamList_ = new QComboBox(settings);
  teamList_->setObjectName(QStringLiteral("TeamList"));
  manual_ = new QRadioButton(QStringLiteral("Manual Draft"), settings);
  manual_->setObjectName(QStringLiteral("DraftOption1"));
  roundByRound_ = new QRadioButton(QStringLiteral("Round-By-Round"), settings);
  roundByRound_->setObjectName(QStringLiteral("DraftOption2"));
  pauseFrame_ = new QGroupBox(QStringLiteral("Pause"), settings);
  pauseFrame_->setObjectName(QStringLiteral("Frame3"));
  auto* pauseLayout = new QVBoxLayout(pauseFrame_);
  const std::array<const char*, 3> pauseCaptions = {"After Each Pick", "After Each Round", "After Draft"};
  for (int k = 0; k < 3; ++k) {
    pauses_[k] = new QRadioButton(QString::fromUtf8(pauseCaptions[static_cast<std::size_t>(k)]), pauseFrame_);
    pauses_[k]->setObjectName(QStringLiteral("PauseOption%1").arg(k + 1));
    pauseLayout->addWidget(pauses_[k]);
    // The log counts the pauses from 1, so the first button stores 1. The clicked signal does not
    // fire for setChecked, so Activate can show the stored pause without writing to the log.
    connect(pauses_[k], &QRadioButton::clicked, this,
            [this, k] { draft_.log.state.DraftPause = static_cast<std::uint8_t>(k + 1); });
  }
  orderCommand_ = button("Command2", "Modify Draft &Order");
  managersCommand_ = button("Command3", "&General Managers");
  suggestCommand_ = button("Command5", "&Computer Suggest");
  continueCommand_ = button("ContinueCommand", "&Continue Draft");
  deletePartial_ = button("DeletePartialCommand", "Delete Partial");
  auto* settingsLayout = new QGridLayout(settings);
  settingsLayout->addWidget(new QLabel(QStringLiteral("Draft Team"), settings), 0, 0);
  settingsLayout->addWidget(teamList_, 0, 1);
  settingsLayout->addWidget(manual_, 1, 0);
  settingsLayout->addWidget(roundByRound_, 1, 1);
  settingsLayout->addWidget(pauseFrame_, 2, 0, 1, 2);
  auto* clockLayout = new QGridLayout(clock);
  clockLayout->addWidget(teamLabel_, 0, 0, 1, 2);
  clockLayout->addWidget(pickLabel_, 1, 0);
  auto* picks = new QHBoxLayout;
  picks->addWidget(new QLabel(QStringLiteral("View Picks>"), clock));
  picks->addWidget(picksList_, 1);
  clockLayout->addLayout(picks, 1, 1);
  clockLayout->addWidget(settings, 2, 0, 1, 2);
  auto* clockButtons = new QGridLayout;
  clockButtons->addWidget(orderCommand_, 0, 0);
  clockButtons->addWidget(managersCommand_, 0, 1);
  clockButtons->addWidget(suggestCommand_, 1, 0);
  clockButtons->addWidget(continueCommand_, 1, 1);
  clockButtons->addWidget(deletePartial_, 2, 0);
  clockLayout->addLayout(clockButtons, 3, 0, 1, 2);

  grid_ = new GridTable(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->SetHeadingColors(0xFFFFFF, 0x000000);
  // Mouse presses in a table go to its viewport, so a filter on the grid itself would not see
  // them.
  grid_->viewport()->installEventFilter(this);
  available_ = new QLabel(this);
  available_->setObjectName(QStringLiteral("AvailableLabel"));

  auto* menus = new QMenuBar(this);
  QMenu* tools = menus->addMenu(QStringLiteral("Tools"));
  const auto item = [&](const char* name, const char* caption, void (FBdraft::*handler)()) {
    QAction* action = tools->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  item("SetDraftEligibilityMenu", "Set Draft Eligibility", &FBdraft::SetEligibility);
  item("DraftOrderMenu", "Draft Order", &FBdraft::ModifyDraftOrder);
  item("GeneralManagersMenu", "General Managers", &FBdraft::GeneralManagers);
  item("DeletePartialMenu", "Delete Partial Players", &FBdraft::DeletePartial);

  auto* side = new QVBoxLayout;
  side->addWidget(options);
  side->addWidget(playerFrame_);
  side->addWidget(clock);
  side->addStretch();
  auto* boardColumn = new QVBoxLayout;
  boardColumn->addWidget(grid_, 1);
  auto* boardFoot = new QHBoxLayout;
  boardFoot->addWidget(available_);
  boardFoot->addStretch();
  boardFoot->addWidget(new QLabel(QStringLiteral("Double-click to view player. Right-click to delete."), this));
  boardColumn->addLayout(boardFoot);
  auto* body = new QHBoxLayout(this);
  body->setMenuBar(menus);
  body->addLayout(side);
  body->addLayout(boardColumn, 1);

  // The activated signal is sent for the user's choice and not for setCurrentIndex. Activate can
  // therefore set both lists and then build the board once.
  connect(groupList_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    draft_.log.state.DraftListChoice = static_cast<std::uint8_t>(index);
    RebuildBoard();
  });
  connect(sortList_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    sortOrder_ = static_cast<BoardSortOrder>(index + 1);
    RebuildBoard();
  });
  connect(search_, &QLineEdit::textChanged, this, &FBdraft::Search);
  connect(refresh, &QPushButton::clicked, this, &FBdraft::RebuildBoard);
  connect(viewPrint, &QPushButton::clicked, this, &FBdraft::ViewPrint);
  connect(viewPrintAll, &QPushButton::clicked, this, &FBdraft::ViewPrintAll);
  connect(csv_, &QPushButton::clicked, this, [this] {
    if (hooks_.saveCsv) hooks_.saveCsv(*grid_);
  });
  connect(exit, &QPushButton::clicked, this, &FBdraft::Exit);
  connect(draftCommand_, &QPushButton::clicked, this, &FBdraft::DraftPlayer);
  connect(viewPlayer_, &QPushButton::clicked, this, &FBdraft::ViewPlayer);
  // No row is passed on: the first press of a double-click has already gone through eventFilter
  // and set SelectedAgent, which ViewPlayer reads.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { ViewPlayer(); });
  connect(teamList_, qOverload<int>(&QComboBox::activated), this, &FBdraft::ChooseDraftTeam);
  connect(picksList_, qOverload<int>(&QComboBox::activated), this, &FBdraft::ViewTeamPicks);
  connect(manual_, &QRadioButton::clicked, this, [this] { ChooseDraftMode(kManualDraft); });
  connect(roundByRound_, &QRadioButton::clicked, this, [this] { ChooseDraftMode(kRoundByRoundDraft); });
  connect(orderCommand_, &QPushButton::clicked, this, &FBdraft::ModifyDraftOrder);
  connect(managersCommand_, &QPushButton::clicked, this, &FBdraft::GeneralManagers);
  connect(suggestCommand_, &QPushButton::clicked, this, &FBdraft::ComputerSuggest);
  connect(continueCommand_, &QPushButton::clicked, this, &FBdraft::ContinueDraftCommand);
  connect(deletePartial_, &QPushButton::clicked, this, &FBdraft::DeletePartial);

  // Both hooks are optional, and a button without its hook is greyed out. The double-click on the
  // board is still possible then, which is why ViewPlayer tests its hook again.
  csv_->setEnabled(static_cast<bool>(hooks_.saveCsv));
  viewPlayer_->setEnabled(static_cast<bool>(hooks_.viewPlayer));
}

bool FBdraft::FromRosterScreen() const { return program_.windows.rosterWindow; }

DraftRunContext FBdraft::RunContext() {
  // Built anew for each draft step, because ChooseDraftTeam may have changed SideOneSeasonYear
  // since the last one.
  DraftRunContext context{load_};
  context.college = league_.rules.IsCollege();
  context.sideOneSeasonYear = program_.SideOneSeasonYear;
  return context;
}

void FBdraft::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Being restored from the minimised state also sends a show event, but a spontaneous one, which
  // needs no preparation.
  if (!event->spontaneous()) Activate();
}

void FBdraft::Activate() {
  // Windows opened over this one hand the activation back when they close;
  // the board, its group and its selection stay as they were.
  if (prepared_) return;
  prepared_ = true;
  const bool roster = FromRosterScreen();
  // From the roster screen the team is fixed, so the controls that change the team, the order, the
  // managers or the run of the draft are turned off. The mode settings further down can turn more
  // off but do not bring these back.
  for (QWidget* w : std::initializer_list<QWidget*>{teamList_, continueCommand_, orderCommand_, managersCommand_,
                                                    suggestCommand_, deletePartial_})
    w->setEnabled(!roster);
  if (roster) manual_->setChecked(true);
  if (!draft_.pool.FreeAgentsLoaded)
    LoadAgents(load_.leagueFolder, league_.rules.IsCollege(), program_.eraTables, draft_.pool, prompt_);

  ShowTeamOnClock(draft_.DraftingTeam);
  // Both lists below are filled in this order, so a list index leads to a team number through
  // DraftTeamOrder and is not a team number itself. If DraftTeamOrder[2] is 17, the third city
  // belongs to team 17.
  DraftTeamOrder = BuildDraftTeamOrder(league_.teams.TeamCities);
  {
    const QSignalBlocker quietTeams(teamList_);
    const QSignalBlocker quietPicks(picksList_);
    teamList_->clear();
    picksList_->clear();
    for (const int team : DraftTeamOrder) {
      const QString city = DraftFormShow(TrimRightBlanks(league_.teams.TeamCities[team]));
      teamList_->addItem(city);
      picksList_->addItem(city);
    }
    const auto at = std::find(DraftTeamOrder.begin(), DraftTeamOrder.end(), draft_.DraftingTeam);
    // With no team on the clock, or one not in the order, nothing is found and -1 leaves the list
    // without a selection.
    teamList_->setCurrentIndex(at == DraftTeamOrder.end() ? -1 : static_cast<int>(at - DraftTeamOrder.begin()));
    picksList_->setCurrentIndex(-1);
  }

  LoadDraftLog(load_.leagueFolder, draft_.log, prompt_);
  DraftState& state = draft_.log.state;
  // Has to come before the mode, the pause and the board group are read from the state below.
  RepairDraftSettings(state);
  if (state.DraftMode == kManualDraft)
    manual_->setChecked(true);
  else
    roundByRound_->setChecked(true);
  // The roster screen drafts by hand for its own team whatever the league's
  // draft is; the mode chosen here is the one "Exit" keeps.
  if (roster) {
    manual_->setChecked(true);
    state.DraftMode = kManualDraft;
  }
  roundByRound_->setEnabled(!roster);
  pauseFrame_->setEnabled(!roster);
  picksList_->setEnabled(!roster);
  // Stored values 1 and 2 choose the first two buttons and anything else the third: 2 gives
  // pauses_[1], and 0 or 7 gives pauses_[2]. This sets the button and leaves the stored value
  // alone.
  pauses_[(state.DraftPause == 1 || state.DraftPause == 2 ? state.DraftPause : kDefaultPause) - 1]->setChecked(true);

  draftCommand_->setEnabled(false);
  if (roster) continueCommand_->setEnabled(false);
  // Manual mode works with "Draft Player" and round-by-round with "Continue Draft", so just one of
  // the two is left enabled.
  if (state.DraftMode == kManualDraft) {
    draftCommand_->setEnabled(true);
    continueCommand_->setEnabled(false);
  }
  if (roster) draftCommand_->setEnabled(true);

  // A group number outside the list falls back to the first group, since the same number selects
  // the list entry and is passed to SortAgents by RebuildBoard.
  if (state.DraftListChoice >= kDraftBoardGroupCount) state.DraftListChoice = 0;
  groupList_->setCurrentIndex(state.DraftListChoice);
  sortList_->setCurrentIndex(static_cast<int>(sortOrder_) - 1);
  RebuildBoard();
}

void FBdraft::RebuildBoard() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // rows[0] is the heading and the agents follow from rows[1], while BoardRows holds the agent
  // numbers from index 0. Board row 3 is thus rows[3], grid row 2 and agent BoardRows[2]. These
  // three have to stay in step, since Search and PressBoardRow go from a row to an agent this way.
  board_ = SortAgents(draft_.pool, draft_.log.state.DraftListChoice, sortOrder_, league_.rules, program_.eraTables);
  // Painting is held back while the rows go in, so that a long board is drawn once at the end.
  grid_->setUpdatesEnabled(false);
  grid_->Reset(board_.BoardCount(), 1);
  // front() needs the heading to be there even when the group has no agents.
  grid_->SetHeading(0, DraftFormShow(board_.rows.front()));
  for (int r = 1; r <= board_.BoardCount(); ++r)
    grid_->SetText(r - 1, 0, DraftFormShow(board_.rows[static_cast<std::size_t>(r)]));
  grid_->setUpdatesEnabled(true);
  available_->setText(DraftFormShow(board_.AvailableLabel));
  QGuiApplication::restoreOverrideCursor();
}

void FBdraft::Search(const QString& text) {
  // The board's lines are Windows-1252 bytes, so the typed text is converted before the two are
  // compared. A result of 0 means no match and leaves the selection where it was.
  const int row = FindBoardRow(board_, Utf8ToCp1252(text.toStdString()));
  if (row == 0) return;
  grid_->setCurrentCell(row - 1, 0);
  // Moving the current cell from code does not pass through eventFilter, so the agent has to be
  // selected here as well.
  draft_.SelectedAgent = board_.BoardRows[static_cast<std::size_t>(row - 1)];
  DisplayPlayer();
}

void FBdraft::PressBoardRow(int row, Qt::MouseButton button) {
  // The row counts from 1 here, one more than the grid's own row number. Pressing either button
  // selects and shows the player, and the right one goes on to offer his deletion. If the user
  // says no, he stays selected.
  if (row < 1 || row > board_.BoardCount()) return;
  draft_.SelectedAgent = board_.BoardRows[static_cast<std::size_t>(row - 1)];
  DisplayPlayer();
  if (button != Qt::RightButton || draft_.SelectedAgent == 0) return;
  const int agent = draft_.SelectedAgent;
  PlayerBlock& pooled = draft_.pool.agents.at(static_cast<std::size_t>(agent - 1));
  const std::string question = "Delete " + std::string(TrimBlanks(pooled.player.fullName)) + "?";
  if (!prompt_.AskYesNo(Cp1252ToUtf8(question), Cp1252ToUtf8(question), PromptKind::Critical)) return;
  // The copy is taken before DeleteAgent gets the pool. If the files cannot be written, the catch
  // below puts the block back, so that the pool in memory does not lose a player whom the files
  // still hold.
  const PlayerBlock before = pooled;
  try {
    FolderSession folder(load_.leagueFolder);
    DeleteAgent(folder, draft_.pool, agent);
    // The deletion counts as done once Commit returns; a FileError from here is handled like one
    // from DeleteAgent.
    folder.Commit();
  } catch (const FileError& e) {
    pooled = before;
    prompt_.Inform(std::string("The free agent could not be deleted.\n") + e.what(), kCaption);
    return;
  }
  // The deleted agent must not stay selected, or "Draft Player" could still take him.
  draft_.SelectedAgent = 0;
  ClearPlayerFrame();
  RebuildBoard();
}

bool FBdraft::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // rowAt gives -1 for a press below the last row, and such a press goes on to the table
    // untouched.
    const int row = grid_->rowAt(mouse->position().toPoint().y());
    if (row >= 0) {
      grid_->setCurrentCell(row, 0);
      PressBoardRow(row + 1, mouse->button());
      // A right press ends here, as PressBoardRow may have rebuilt the grid under the mouse. A
      // left press goes on, because the table needs it for its own selection and for the
      // double-click.
      if (mouse->button() == Qt::RightButton) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FBdraft::DisplayPlayer() {
  const int agent = draft_.SelectedAgent;
  // With no valid agent the frame keeps what it shows; emptying it is left to ClearPlayerFrame.
  if (agent < 1 || agent > draft_.pool.Count()) return;
  const PlayerRecord& p = draft_.pool.agents[static_cast<std::size_t>(agent - 1)].player;
  playerFrame_->setTitle(DraftFormShow(TrimBlanks(p.fullName)));
  positionLabel_->setText(DraftFormShow(DraftPositionCodes(p)));
}

void FBdraft::ClearPlayerFrame() {
  // Empties the display and nothing else. SelectedAgent is separate, and callers that drop the
  // selection set it to 0 themselves.
  playerFrame_->setTitle(QString());
  positionLabel_->clear();
}

void FBdraft::ShowTeamOnClock(int team) {
  // Team 0, no team on the clock, ends here too, before it could be used to look up a city or a
  // record. The label also drops the last team's colours.
  if (team < 1 || team > kDraftTeams) {
    teamLabel_->clear();
    teamLabel_->setPalette(palette());
    return;
  }
  // The city is set before the record is read, so it is there whether or not the colours can be
  // had.
  teamLabel_->setText(DraftFormShow(TrimRightBlanks(league_.teams.TeamCities[team])));
  TeamMiscRecord misc;
  try {
    misc = ReadTeamMiscRecord(load_.leagueFolder, team);
  } catch (const FileError&) {
    // Colours are a courtesy; the city alone names the team.
    teamLabel_->setPalette(palette());
    return;
  }
  QPalette colours = teamLabel_->palette();
  colours.setColor(QPalette::WindowText, ColorFromRgbValue(misc.primaryColor));
  // The secondary colour becomes the background, which shows because BuildControls turned on
  // autoFillBackground for this label.
  colours.setColor(QPalette::Window, ColorFromRgbValue(misc.secondaryColor));
  teamLabel_->setPalette(colours);
}

void FBdraft::ShowRound(int round) { pickLabel_->setText(QStringLiteral("Round: %1").arg(round)); }

void FBdraft::ChooseDraftTeam(int index) {
  if (FromRosterScreen()) {
    prompt_.Inform("You can't switch draft teams from the roster screen!", kDraftFormInvalidChoice);
    // The list has already moved to the new entry when this is called, so it is set back to the
    // team on the clock.
    const QSignalBlocker quiet(teamList_);
    const auto at = std::find(DraftTeamOrder.begin(), DraftTeamOrder.end(), draft_.DraftingTeam);
    teamList_->setCurrentIndex(at == DraftTeamOrder.end() ? -1 : static_cast<int>(at - DraftTeamOrder.begin()));
    return;
  }
  if (index < 0 || index >= static_cast<int>(DraftTeamOrder.size())) return;
  const int team = DraftTeamOrder[static_cast<std::size_t>(index)];
  draft_.DraftingTeam = team;
  ShowTeamOnClock(team);
  // The team on the clock is read as play side 1 is: its season year is the
  // one a newcomer without his own takes.
  auto sideOne = std::make_unique<PlaySide>();
  // The side is a temporary one, read for its season year and then dropped. If the team cannot be
  // loaded, the year from before stays, though the team is still put on the clock.
  if (LoadTeam(*sideOne, team, load_)) program_.SideOneSeasonYear = sideOne->team.seasonYear;
  draft_.CurrentTeamNumber = team;
}

void FBdraft::ChooseDraftMode(int mode) {
  draft_.log.state.DraftMode = static_cast<std::uint8_t>(mode);
  // Teams are picked by hand in manual mode, so the list is open there unless the roster screen
  // has fixed the team. The two draft buttons below are set as opposites, and the log is saved at
  // once so the choice is on disk before any pick.
  teamList_->setEnabled(mode == kManualDraft && !FromRosterScreen());
  draftCommand_->setEnabled(mode == kManualDraft);
  continueCommand_->setEnabled(!draftCommand_->isEnabled());
  SaveDraftLog(load_.leagueFolder, draft_.log, prompt_);
}

void FBdraft::DraftPlayer() {
  // Both checks treat 0 as nothing chosen. The team is asked for first, so a user who has chosen
  // neither sees that message and not the one about the player.
  if (draft_.DraftingTeam == 0) {
    prompt_.Inform(kSpecifyTeam, kSpecifyTeam);
    return;
  }
  if (draft_.SelectedAgent == 0) {
    prompt_.Inform(kSpecifyPlayer, kSpecifyPlayer);
    return;
  }
  DraftAgent();
}

// "Draft Player" past its checks, shared with an accepted suggestion.
void FBdraft::DraftAgent() {
  DraftRunContext context = RunContext();
  // PutPlayerOnTeam is given no agent number of its own but the whole of draft_, so BestAgent and
  // SelectedAgent are set to 0 after this call and not before it.
  PutPlayerOnTeam(draft_, context);
  ClearPlayerFrame();
  const bool roundByRound = draft_.log.state.DraftMode == kRoundByRoundDraft;
  if (roundByRound) draftCommand_->setEnabled(false);
  RebuildBoard();
  draft_.BestAgent = 0;
  draft_.SelectedAgent = 0;
  continueCommand_->setEnabled(false);
  if (roundByRound) {
    // Must come before the call below: ContinueDraftCommand notes which controls are enabled,
    // turns them off for the run and puts the noted state back. A button still disabled here would
    // stay disabled afterwards.
    continueCommand_->setEnabled(true);
    ContinueDraftCommand();
  }
}

void FBdraft::ComputerSuggest() {
  const int team = draft_.DraftingTeam;
  if (team == 0) {
    prompt_.Inform("You must select a drafting team!", kNoTeamSelected);
    return;
  }
  const std::string city(TrimRightBlanks(league_.teams.TeamCities[team]));
  // This is a reference into the log's state, so a yes changes the manager in memory directly. The
  // change reaches the disk at the next SaveDraftLog.
  std::uint8_t& manager = draft_.log.state.GeneralManager(team);
  if (manager == kComputerGeneralManager &&
      prompt_.AskYesNo(Cp1252ToUtf8(city + " has a computer general manager! Would you like to switch it to human?"),
                       kNoTeamSelected))
    manager = kHumanGeneralManager;
  DraftRunContext context = RunContext();
  // A result of 0 means that nobody is left to suggest. Past this test BestAgent is used as a
  // valid agent number.
  if (SuggestAgent(draft_, context) == 0) {
    prompt_.Inform(kNoAgentsText, kNoAgentsText);
    return;
  }
  // The suggestion is selected before the question is put. If the user says no, the player stays
  // selected and shown, and can still be drafted or viewed.
  draft_.SelectedAgent = draft_.BestAgent;
  DisplayPlayer();
  const PlayerRecord& p = draft_.pool.agents[static_cast<std::size_t>(draft_.BestAgent - 1)].player;
  const std::string question = "Select " + std::string(TrimRightBlanks(p.fullName)) + " " +
                               std::string(TrimRightBlanks(p.offensePosition)) + " " +
                               std::string(TrimRightBlanks(p.defensePosition)) + " " +
                               std::string(TrimRightBlanks(p.specialTeamsPosition));
  if (!prompt_.AskYesNo(Cp1252ToUtf8(question), Cp1252ToUtf8("Computer choice for " + city))) return;
  DraftAgent();
}

void FBdraft::ContinueDraftCommand() {
  // Turns away a second call made while a run is handling events. The same flag keeps reject from
  // closing the window until the run is over.
  if (running_) return;
  running_ = true;
  draftCommand_->setEnabled(false);
  // The run lets the window's events through between rounds; nothing may
  // start another draft step meanwhile.
  const std::initializer_list<QWidget*> locked{
      continueCommand_, suggestCommand_, orderCommand_, managersCommand_, deletePartial_, teamList_,
      picksList_,       manual_,         roundByRound_, pauseFrame_,      grid_,          findChild<QMenuBar*>()};
  // Remembers the state of each control instead of enabling them all afterwards, since some may
  // have been off before the run, as the team list is in round-by-round mode. The null test covers
  // a menu bar that findChild does not find.
  std::vector<std::pair<QWidget*, bool>> before;
  for (QWidget* w : locked)
    if (w != nullptr) before.emplace_back(w, w->isEnabled());
  for (auto& [w, enabled] : before) w->setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);

  DraftRunContext context = RunContext();
  // Called by the run as a round starts. Without processEvents the new round number would not be
  // painted until the whole run had ended.
  context.roundStarting = [this](int round) {
    ShowRound(round);
    QCoreApplication::processEvents();
  };
  const DraftStop stop = ContinueDraft(draft_, context);

  QGuiApplication::restoreOverrideCursor();
  for (auto& [w, enabled] : before) w->setEnabled(enabled);
  ClearPlayerFrame();
  if (stop == DraftStop::Complete) {
    // After the last round the label goes one past the end: a draft of 7 rounds shows "Round: 8".
    ShowRound(draft_.log.state.DraftRounds + 1);
  } else {
    ShowRound(draft_.CurrentRound);
    ShowTeamOnClock(draft_.DraftingTeam);
  }
  // "Draft Player" is not among the locked controls. It was turned off at the start and comes back
  // just when the run has stopped for a human's turn.
  if (stop == DraftStop::HumanTurn) draftCommand_->setEnabled(true);
  RebuildBoard();
  // Cleared last, once the controls are restored and the board is rebuilt.
  running_ = false;
}

void FBdraft::ViewTeamPicks(int index) {
  if (index < 0 || index >= static_cast<int>(DraftTeamOrder.size())) {
    prompt_.Inform(kSpecifyTeam, kSpecifyTeam);
    return;
  }
  const int team = DraftTeamOrder[static_cast<std::size_t>(index)];
  // The lines come from the log in memory, so picks not yet saved are listed too.
  const std::vector<std::string> lines =
      TeamDraftChoiceLines(draft_.log, team, std::string(TrimRightBlanks(league_.teams.TeamCities[team])));
  draftCommand_->setEnabled(false);
  if (hooks_.showReport) hooks_.showReport(lines);
}

void FBdraft::ViewPrint() {
  SaveDraftLog(load_.leagueFolder, draft_.log, prompt_);
  // Prints the board as last built, with the group and sort order it had then; the pool is not
  // sorted again for this.
  const std::vector<std::string> lines = DraftBoardPrintLines(board_);
  if (lines.empty()) {
    QApplication::beep();
    return;
  }
  if (hooks_.showReport) hooks_.showReport(lines);
}

void FBdraft::ViewPrintAll() {
  // Works from the pool and not from board_, so the group chosen in the window plays no part,
  // while the sort order does.
  const std::vector<std::string> lines =
      DraftBoardPrintAllLines(draft_.pool, sortOrder_, league_.rules, program_.eraTables);
  if (hooks_.showReport) hooks_.showReport(lines);
}

void FBdraft::ModifyDraftOrder() {
  // The order window is given the folder and not the log in memory. The log therefore has to be
  // saved before it opens and read again after it closes, or one side would overwrite the other's
  // changes.
  SaveDraftLog(load_.leagueFolder, draft_.log, prompt_);
  FBDRAFTORDER form(load_.leagueFolder, league_.teams.TeamCities, prompt_, this);
  dialogs_.Run(form);
  LoadDraftLog(load_.leagueFolder, draft_.log, prompt_);
}

void FBdraft::GeneralManagers() {
  // A manager switched to human in ComputerSuggest may so far exist in memory alone, and reading
  // the log back below would lose it without this save.
  SaveDraftLog(load_.leagueFolder, draft_.log, prompt_);
  FBDRAFTGENERALMANAGERS form(load_.leagueFolder, league_.teams.TeamCities, prompt_, this);
  dialogs_.Run(form);
  // Read back what the window saved, or "Exit" would write the old kinds
  // over it.
  LoadDraftLog(load_.leagueFolder, draft_.log, prompt_);
}

void FBdraft::SetEligibility() {
  FbDraftEligibility form(load_.leagueFolder, league_.rules, prompt_, this);
  dialogs_.Run(form);
  // The rules may have been changed in that window, and SortAgents takes them into account when it
  // builds the board.
  RebuildBoard();
}

void FBdraft::DeletePartial() {
  DeletePartialRoutine(load_.leagueFolder, draft_.pool, prompt_);
  // The routine works on the pool, so the board built from it earlier is out of date.
  RebuildBoard();
}

void FBdraft::ViewPlayer() {
  if (draft_.SelectedAgent == 0) {
    prompt_.Inform(kHighlightAgent, kHighlightAgent);
    return;
  }
  // The message above comes first, so a double-click with nothing selected is answered even when
  // no hook is set.
  if (!hooks_.viewPlayer) return;
  const int agent = draft_.SelectedAgent;
  try {
    FolderSession folder(load_.leagueFolder);
    const auto index = static_cast<std::uint64_t>(agent - 1);
    // The player is read from the files and not taken from the pool. His two parts are in separate
    // files under the same index, each with its own record length: agent 5 has index 4 and starts
    // at 4 * kPlayerBlockBytes in the one and 4 * kPlayerRecordLength in the other.
    const PlayerBlock block =
        DecodePlayerBlock(folder.Read(kAgentsFileName, index * kPlayerBlockBytes, kPlayerBlockBytes),
                          folder.Read(kAgentProfilesFileName, index * kPlayerRecordLength, kPlayerRecordLength));
    hooks_.viewPlayer(block);
  } catch (const FileError& e) {
    prompt_.Inform(std::string("The free agent could not be read.\n") + e.what(), kCaption);
  }
  // Sets the selection back to the player just viewed, whatever happened to it while the hook ran.
  draft_.SelectedAgent = agent;
}

void FBdraft::Exit() {
  // Activate tests this flag before it calls LoadAgents, so clearing it marks the pool as due for
  // a fresh load.
  draft_.pool.FreeAgentsLoaded = false;
  // The mode is taken from the buttons as they stand and must be set before the save below, which
  // writes it to the folder.
  draft_.log.state.DraftMode = static_cast<std::uint8_t>(manual_->isChecked() ? kManualDraft : kRoundByRoundDraft);
  SaveDraftLog(load_.leagueFolder, draft_.log, prompt_);
  ClearPlayerFrame();
  draft_.SelectedAgent = 0;
  accept();
}

void FBdraft::reject() {
  // The window's close box leaves as "Exit" does, but not in the middle of
  // a run.
  if (running_) return;
  // The Escape key reaches a dialog's reject as well, so the log is saved on that way out too.
  Exit();
}

}  // namespace fb
