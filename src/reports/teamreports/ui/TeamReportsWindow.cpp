/*
 * Builds the dialog that shows one team's reports and turns its clicks into reports. Picking a row
 * in the team list loads that team into team_, and the header, game list and current tab are then
 * drawn from it; an empty team_ means that no team is loaded, and the drawing methods test for it.
 * Changing the tab or the Real/Replay choice redraws from the loaded team without loading it
 * again. Custom reports, "View/Print" and box scores build a Report and hand it to StatReportXXX.
 */
#include "reports/teamreports/ui/TeamReportsWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/PictureFiles.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/CheckedPicture.h"
#include "platform/ui/FixedPitchFont.h"
#include "reports/output/ReportOutput.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamStatGrids.h"
#include "reports/teamreports/ui/StatGridPanel.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr const char* kChooseTeamFirst = "You must first select a team!";
constexpr std::string_view kNoTeamSelected = "No team is selected.";
// Anything smaller is no logo.
constexpr std::uintmax_t kLeastLogoBytes = 100;
constexpr int kLogoSide = 96;
// The window's share of the screen, and its shape.
constexpr double kScreenShare = 0.9;
constexpr double kWidthPerHeight = 1.63;

QString TeamReportsWindowScreenText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Gives the "#rrggbb" form that the header's style sheet takes. For 0x102030 the low byte 0x30 is
// red, 0x20 green and 0x10 blue, so the result is "#302010"; bits above the lowest 24 are ignored.
QString ColorName(std::int32_t rgb) {
  // Team colours keep red in the low byte.
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF).name();
}

}  // namespace

// Widgets get their first state before the signals are connected. Adding the first tab already
// emits currentChanged, and ShowTab() would then run while textView_ and statPanel_ are still
// null.
TEAMREPORTS::TEAMREPORTS(ReportContext reports, int heldTeam, QWidget* parent)
    : QDialog(parent), reports_(reports), heldTeam_(heldTeam) {
  setObjectName(QStringLiteral("TEAMREPORTS"));
  setWindowTitle("Team Reports");
  setSizeGripEnabled(true);

  header_ = new QLabel("Select Team To View", this);
  header_->setAutoFillBackground(true);
  logo_ = new QLabel(this);
  logo_->setFixedSize(kLogoSide, kLogoSide);
  logo_->setAlignment(Qt::AlignCenter);
  teamList_ = new QListWidget(this);
  gameList_ = new QListWidget(this);
  gameList_->setFont(FontOfFamily("Courier New"));
  gameList_->setToolTip(" Click to view box score. ");

  tabs_ = new QTabBar(this);
  // A tab's index is later cast to TeamReportTab, so the names must stand in the order of that
  // enum.
  for (std::size_t t = 0; t < kTeamReportTabNames.size(); ++t) {
    tabs_->addTab(QString::fromUtf8(kTeamReportTabNames[t].data(), static_cast<int>(kTeamReportTabNames[t].size())));
  }
  textView_ = new QPlainTextEdit(this);
  textView_->setReadOnly(true);
  textView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  textView_->setFont(FontOfFamily("Courier New"));
  statPanel_ = new StatGridPanel(this);
  // The first display is chosen before anything is drawn.
  statPanel_->List().setCurrentRow(0);

  auto* statsFrame = new QGroupBox("Player Stats", this);
  // These two exclude each other because they share statsFrame as parent; the View pair below has
  // its own frame and so forms a separate choice.
  real_ = new QRadioButton("Real", statsFrame);
  replay_ = new QRadioButton("Replay", statsFrame);
  real_->setChecked(true);
  auto* statsLayout = new QVBoxLayout(statsFrame);
  statsLayout->addWidget(real_);
  statsLayout->addWidget(replay_);

  viewFrame_ = new QGroupBox("View", this);
  allTeams_ = new QRadioButton("All Teams", viewFrame_);
  oneTeam_ = new QRadioButton("One Team", viewFrame_);
  oneTeam_->setChecked(true);
  auto* viewLayout = new QVBoxLayout(viewFrame_);
  viewLayout->addWidget(allTeams_);
  viewLayout->addWidget(oneTeam_);

  auto* customFrame = new QGroupBox("Custom Team Report", this);
  auto* customLayout = new QGridLayout(customFrame);
  // Boxes fill downwards, four to a column: box 5 lands in row 1, column 1. Column 3 holds the
  // buttons, which leaves room for twelve boxes in columns 0 to 2. The index s is also the
  // TeamReportSection value that SectionBox() looks up.
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    auto* box = new QCheckBox(
        QString::fromUtf8(kTeamReportSectionNames[s].data(), static_cast<int>(kTeamReportSectionNames[s].size())),
        customFrame);
    sections_[s] = box;
    customLayout->addWidget(box, static_cast<int>(s % 4), static_cast<int>(s / 4));
  }
  SectionBox(TeamReportSection::Roster).setToolTip("Include roster in yearbook.");
  auto* build = new QPushButton("Build Report", customFrame);
  auto* viewPrint = new QPushButton("View/Print", customFrame);
  auto* exit = new QPushButton("E&xit", customFrame);
  build->setObjectName(QStringLiteral("Command4"));
  viewPrint->setObjectName(QStringLiteral("ViewPrintCommand"));
  exit->setObjectName(QStringLiteral("Command1"));
  // Push buttons in a dialog are auto-default, so Enter pressed in the game list could also click
  // one of these.
  for (QPushButton* button : {build, viewPrint, exit}) button->setAutoDefault(false);
  customLayout->addWidget(build, 0, 3);
  customLayout->addWidget(viewPrint, 1, 3);
  customLayout->addWidget(exit, 2, 3);

  auto* playoffs = new QLabel("Playoffs", this);
  playoffs->setVisible(reports_.league.rules.IsPlayoffFolder != 0);

  auto* left = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(logo_);
  top->addWidget(playoffs);
  left->addLayout(top);
  left->addWidget(teamList_, 1);
  left->addWidget(gameList_, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(header_);
  right->addWidget(tabs_);
  right->addWidget(textView_, 1);
  right->addWidget(statPanel_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(statsFrame);
  bottom->addWidget(viewFrame_);
  bottom->addWidget(customFrame, 1);
  right->addLayout(bottom);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 3);

  // An available width of 1920 gives a window 1728 wide and 1728 / 1.63 = 1060 high. Without a
  // primary screen the layout's own size stands.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const int width = static_cast<int>(screen->availableGeometry().width() * kScreenShare);
    resize(width, static_cast<int>(width / kWidthPerHeight));
  }

  connect(teamList_, &QListWidget::currentRowChanged, this, [this](int row) { ChooseTeam(row); });
  // Enter opens the game as a click does; a double click is a click already.
  connect(gameList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (QApplication::mouseButtons() == Qt::NoButton) OpenGame(gameList_->row(item));
  });
  connect(gameList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OpenGame(gameList_->row(item)); });
  connect(tabs_, &QTabBar::currentChanged, this, [this] { ShowTab(); });
  // Real and Replay flip together, so listening to one of them catches both changes and redraws
  // once.
  connect(real_, &QRadioButton::toggled, this, [this] { ShowTab(); });
  connect(&statPanel_->List(), &QListWidget::currentRowChanged, this, [this] { ShowStatGrids(); });
  connect(build, &QPushButton::clicked, this, [this] { BuildCustomReport(); });
  connect(viewPrint, &QPushButton::clicked, this, [this] { ViewPrint(); });
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);

  // Held to one team, the window offers no other.
  teamList_->setEnabled(heldTeam_ == 0);
  // With the frame disabled the user cannot leave "One Team", which keeps custom reports to the
  // held team.
  viewFrame_->setEnabled(heldTeam_ == 0);
  // Must come after the connections: selecting the first row here is what runs ChooseTeam() and
  // draws the window.
  FillTeamList();
}

TEAMREPORTS::~TEAMREPORTS() = default;

void TEAMREPORTS::FillTeamList() {
  const TeamCityTable& cities = reports_.league.teams.TeamCities;
  listTeams_ = TeamSlotsByCity(cities);
  for (int slot : listTeams_) teamList_->addItem(TeamReportsWindowScreenText(TrimRightBlanks(cities[slot])));
  if (listTeams_.empty()) {
    textView_->setPlainText(TeamReportsWindowScreenText(kNoTeamSelected));
    return;
  }
  // Without a held team the first row is picked. A held team that is not in the list gives -1, and
  // then no row is selected, rather than another team being shown.
  int row = 0;
  if (heldTeam_ != 0) {
    const auto held = std::find(listTeams_.begin(), listTeams_.end(), heldTeam_);
    row = held == listTeams_.end() ? -1 : static_cast<int>(held - listTeams_.begin());
  }
  if (row >= 0) teamList_->setCurrentRow(row);
}

// Drops the old team before loading, so a load that yields nothing cannot leave the former team's
// games or logo on show. The list row is an index into listTeams_, which holds the team's slot
// number.
void TEAMREPORTS::ChooseTeam(int row) {
  team_.reset();
  gameList_->clear();
  logo_->clear();
  if (row < 0 || row >= static_cast<int>(listTeams_.size())) return;
  BusyCursor busy;
  team_ =
      LoadTeamForReport(reports_.state, reports_.league, reports_.prompt, listTeams_[static_cast<std::size_t>(row)]);
  ShowHeader();
  ShowGames();
  ShowTab();
}

void TEAMREPORTS::ShowHeader() {
  if (!team_) {
    header_->setText("Select Team To View");
    return;
  }
  const PlaySide& side = *team_->side;
  header_->setText(TeamReportsWindowScreenText(TeamReportsHeader(side.team)));
  header_->setStyleSheet(QString("QLabel { background-color: %1; color: %2; }")
                             .arg(ColorName(side.misc.secondaryColor), ColorName(side.misc.primaryColor)));
  // The logo was cleared in ChooseTeam(), so a file that is refused or does not load leaves the
  // space blank. Scaling keeps the proportions: a 200 by 100 picture becomes 96 by 48.
  const std::optional<std::filesystem::path> file =
      CheckedPictureFile(reports_.state.folders.logos, TrimBlanks(side.misc.logoFileName), kLeastLogoBytes);
  const QImage image = file ? LoadCheckedPicture(*file) : QImage();
  if (!image.isNull())
    logo_->setPixmap(
        QPixmap::fromImage(image).scaled(kLogoSide, kLogoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Played games go in first and in the order of team_->games, because OpenGame() uses the row as an
// index into that vector. With five played games, rows 0 to 4 open a box score and row 5 is the
// first coming game.
void TEAMREPORTS::ShowGames() {
  gameList_->clear();
  if (!team_) return;
  const TeamCityTable& cities = reports_.league.teams.TeamCities;
  for (const TeamGameEntry& game : team_->games)
    gameList_->addItem(TeamReportsWindowScreenText(PlayedGameLine(game.result, cities)));
  for (const std::string& line : UnplayedGameLines(reports_.league.schedule, team_->teamNumber, cities))
    gameList_->addItem(TeamReportsWindowScreenText(line));
}

StatsKindCode TEAMREPORTS::ChosenSet() const {
  return real_->isChecked() ? StatsKindCode::RealSeason : StatsKindCode::ReplaySeason;
}

// Shows either the text or the stat grids, never both; without a team it is the text view, with a
// notice in it.
void TEAMREPORTS::ShowTab() {
  const bool grids = team_ && tabs_->currentIndex() == static_cast<int>(TeamReportTab::Players);
  textView_->setVisible(!grids);
  statPanel_->setVisible(grids);
  if (!team_) {
    textView_->setPlainText(TeamReportsWindowScreenText(kNoTeamSelected));
    return;
  }
  const Report report = TeamTabReport(team_->Subject(reports_.league.teams.TeamCities),
                                      static_cast<TeamReportTab>(tabs_->currentIndex()), ChosenSet());
  // ReportKind changes just for reports that ask for it; otherwise the earlier value stands.
  if (report.setsKind) reports_.reports.ReportKind = report.kind;
  QString text;
  for (std::size_t i = 0; i < report.lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += TeamReportsWindowScreenText(report.lines[i]);
  }
  textView_->setPlainText(text);
  // The listing stays behind the grids for "View/Print".
  if (grids) ShowStatGrids();
}

void TEAMREPORTS::ShowStatGrids() {
  // isHidden() reads the panel's own state. isVisible() would also be false until the dialog
  // itself is on screen, and a fill requested during construction would be skipped.
  if (!team_ || statPanel_->isHidden()) return;
  const PlaySide& side = *team_->side;
  statPanel_->Show(BuildTeamStatGrids(side, team_->teamNumber, ChosenSet(), statPanel_->List().currentRow(),
                                      reports_.state.GameInProgress, reports_.league.rules.GameFatigueMeter != 0),
                   StatGridColors{side.misc.primaryColor, side.misc.secondaryColor});
}

// Tells the user when no team is loaded and returns true, so callers can stop at once.
bool TEAMREPORTS::NoTeamChosen() {
  if (team_) return false;
  reports_.prompt.Inform(kChooseTeamFirst, kChooseTeamFirst);
  return true;
}

// A team must be loaded even for "All Teams", since the check comes first. The all-teams build may
// yield no report, and then nothing is output.
void TEAMREPORTS::BuildCustomReport() {
  if (NoTeamChosen()) return;
  TeamReportSections chosen{};
  for (std::size_t s = 0; s < sections_.size(); ++s) chosen[s] = sections_[s]->isChecked();
  std::optional<Report> report;
  {
    BusyCursor busy;
    if (allTeams_->isChecked()) {
      report = BuildAllTeamsReport(reports_.state, reports_.league, reports_.prompt, chosen, ChosenSet());
    } else {
      report = BuildReport(team_->Subject(reports_.league.teams.TeamCities), chosen, ChosenSet());
    }
  }
  if (report) StatReportXXX(reports_, *report);
}

// Builds the tab's report afresh instead of reading textView_, so on the Players tab it gives the
// listing and not the grids.
void TEAMREPORTS::ViewPrint() {
  if (NoTeamChosen()) return;
  StatReportXXX(reports_, TeamTabReport(team_->Subject(reports_.league.teams.TeamCities),
                                        static_cast<TeamReportTab>(tabs_->currentIndex()), ChosenSet()));
}

void TEAMREPORTS::OpenGame(int row) {
  // Coming games are listed after the played ones and have no box score.
  if (!team_ || row < 0 || row >= static_cast<int>(team_->games.size())) return;
  // Box scores stay closed while a game is in progress; the beep is the sole answer to the click.
  if (reports_.state.GameInProgress) {
    QApplication::beep();
    return;
  }
  const std::optional<Report> report = StoredBoxScoreReport(
      reports_.state.setup.LeagueFolder, team_->games[static_cast<std::size_t>(row)], reports_.prompt);
  if (report) StatReportXXX(reports_, *report);
}

}  // namespace fb
