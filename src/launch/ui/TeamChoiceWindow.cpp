/*
 * Lets the user choose a season folder and a team for each of two sides and shows the loaded team
 * in its colours. The launch object holds the real choice: the handlers tell it first and then
 * redraw from its state or its current game. Activate resets both sides, a folder change refills
 * that side's team list, and a team click loads the team and fills the panel below. Sides are
 * numbered 1 for the visitor and 2 for the home team, while sides_ is indexed from 0. Play only
 * runs the given command and shows a refusal; it doesn't close the window itself.
 */
#include "launch/ui/TeamChoiceWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "launch/TeamChoice.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"

namespace fb {

namespace {

// Colour values as ColorFromRgbValue takes them, with red in the low byte: 0x0000FF is red here,
// not blue.
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kRed = 0x0000FF;

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Replaces the widget's whole style sheet. A sheet without a selector also reaches child widgets,
// so the label, lineups and line inside a panel each get a sheet of their own, which wins over the
// panel's.
void Colour(QWidget& widget, std::int32_t text, std::int32_t back) {
  widget.setStyleSheet(
      QString("color: %1; background-color: %2;").arg(ColorFromRgbValue(text).name(), ColorFromRgbValue(back).name()));
}

const char* SideCaption(int side) { return side == 1 ? "Visiting Team" : "Home Team"; }

}  // namespace

// The widgets of one side. Qt parents own them, so these pointers are plain references that live
// as long as the window.
struct TeamChoiceWindow::SidePanel {
  QGroupBox* frame = nullptr;
  QComboBox* folders = nullptr;
  QListWidget* teams = nullptr;
  QFrame* panel = nullptr;
  QLabel* label = nullptr;
  QLabel* leftLogo = nullptr;
  QLabel* rightLogo = nullptr;
  QTextEdit* lineups = nullptr;
  QFrame* thirdColorLine = nullptr;
  // Position k of the team list holds this team number.
  std::vector<int> teamAt;
};

TeamChoiceWindow::TeamChoiceWindow(GameLaunch& launch, const ProgramState& program, Prompt& prompt,
                                   std::function<std::string()> play, QWidget* parent)
    : QDialog(parent), launch_(launch), program_(program), prompt_(prompt), playCommand_(std::move(play)) {
  setObjectName("FbGameTeams");
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* sidesRow = new QHBoxLayout;
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int s : {1, 2}) {
    auto side = std::make_unique<SidePanel>();
    side->frame = new QGroupBox(SideCaption(s), this);
    side->frame->setObjectName(s == 1 ? "Frame1" : "Frame3");
    auto* column = new QVBoxLayout(side->frame);
    side->folders = new QComboBox(side->frame);
    side->folders->setObjectName(QString("TeamDir%1").arg(s));
    side->teams = new QListWidget(side->frame);
    side->teams->setObjectName(QString("TeamList%1").arg(s));
    side->panel = new QFrame(side->frame);
    side->panel->setObjectName(QString("TeamRosterPicture%1").arg(s));
    side->panel->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(side->panel);
    auto* banner = new QHBoxLayout;
    side->leftLogo = new QLabel(side->panel);
    side->rightLogo = new QLabel(side->panel);
    side->label = new QLabel(SideCaption(s), side->panel);
    side->label->setObjectName(QString("TeamLabel%1").arg(s));
    side->label->setAlignment(Qt::AlignCenter);
    // Both logo labels stay hidden until ShowTeam has a picture; the fixed size scales a picture
    // of other dimensions to 64 by 48.
    for (QLabel* logo : {side->leftLogo, side->rightLogo}) {
      logo->setFixedSize(64, 48);
      logo->setScaledContents(true);
      logo->hide();
    }
    banner->addWidget(side->leftLogo);
    banner->addWidget(side->label, 1);
    banner->addWidget(side->rightLogo);
    side->thirdColorLine = new QFrame(side->panel);
    side->thirdColorLine->setFixedHeight(3);
    side->thirdColorLine->setAutoFillBackground(true);
    side->lineups = new QTextEdit(side->panel);
    side->lineups->setReadOnly(true);
    side->lineups->setFont(fixed);
    // Without wrapping, and in the fixed-width font, the columns of the lineup text stay aligned.
    side->lineups->setLineWrapMode(QTextEdit::NoWrap);
    side->lineups->setFocusPolicy(Qt::NoFocus);
    panelLayout->addLayout(banner);
    panelLayout->addWidget(side->thirdColorLine);
    panelLayout->addWidget(side->lineups, 1);
    column->addWidget(side->folders);
    column->addWidget(side->teams, 1);
    column->addWidget(side->panel, 2);
    sidesRow->addWidget(side->frame, 1);

    // activated fires only on a choice by the user, so setting the index in Activate doesn't count
    // as a folder change.
    connect(side->folders, &QComboBox::activated, this, [this, s] { FolderChanged(s); });
    connect(side->teams, &QListWidget::currentRowChanged, this, [this, s] { TeamClicked(s); });
    // The handlers look the side up in sides_, which is filled only here; until Activate runs the
    // lists are empty and cannot be clicked.
    sides_[s - 1] = std::move(side);
  }
  layout->addLayout(sidesRow, 1);

  auto* buttons = new QHBoxLayout;
  leagueGame_ = new QLabel("League Game", this);
  leagueGame_->setObjectName("LeagueGameLabel");
  play_ = new QPushButton("&Play", this);
  play_->setObjectName("PlayCommand");
  play_->setDefault(true);
  cancel_ = new QPushButton("&Cancel", this);
  cancel_->setObjectName("CancelCommand");
  buttons->addWidget(leagueGame_);
  buttons->addStretch(1);
  buttons->addWidget(play_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(play_, &QPushButton::clicked, this, &TeamChoiceWindow::Play);
  connect(cancel_, &QPushButton::clicked, this, &TeamChoiceWindow::Cancel);
  resize(900, 620);
  // Comes last because it uses both side panels and the league label.
  Activate();
}

// Defined here, where SidePanel is complete; unique_ptr cannot delete a type that is only
// declared, as it is in the header.
TeamChoiceWindow::~TeamChoiceWindow() = default;

// These accessors take side 1 or 2 and don't check it.
QComboBox* TeamChoiceWindow::FolderList(int side) const { return sides_[side - 1]->folders; }
QListWidget* TeamChoiceWindow::TeamList(int side) const { return sides_[side - 1]->teams; }
QLabel* TeamChoiceWindow::TeamLabel(int side) const { return sides_[side - 1]->label; }
QLabel* TeamChoiceWindow::Logo(int side) const { return sides_[side - 1]->leftLogo; }
QTextEdit* TeamChoiceWindow::Panel(int side) const { return sides_[side - 1]->lineups; }

// Safe to run again on an open window: each list is cleared before it is filled, and the panels
// return to their empty look.
void TeamChoiceWindow::Activate() {
  const LaunchState& state = launch_.State();
  // A scenario that isn't a league game is treated as an exhibition, whatever its stored type,
  // which also leaves the folder lists enabled.
  const GameTypeCode type =
      state.ScenarioGame && state.GameType != GameTypeCode::League ? GameTypeCode::Exhibition : state.GameType;
  setWindowTitle(ToQ(TeamChoiceCaption(type)));
  leagueGame_->setVisible(type == GameTypeCode::League);
  // Only an exhibition may take a team from another season.
  const bool otherSeasons = type != GameTypeCode::League;
  const auto folders = SeasonFolderChoices(program_.folders.seasons, program_.setup.LeagueFolder);
  for (int s : {1, 2}) {
    SidePanel& side = *sides_[s - 1];
    const QSignalBlocker block(side.folders);
    side.folders->clear();
    for (const fs::path& folder : folders) {
      // A path that ends in a separator has an empty filename, so the full path is shown instead.
      // The item's data holds the full path in either case, and FolderChanged reads that, not the
      // caption.
      side.folders->addItem(ToQ(folder.filename().empty() ? folder.string() : folder.filename().string()),
                            ToQ(folder.string()));
    }
    // findData gives -1 when the side's folder is not among the choices, which leaves the box
    // without a selection.
    side.folders->setCurrentIndex(side.folders->findData(ToQ(state.SideFolder[s].string())));
    side.folders->setEnabled(otherSeasons);
    ClearPanel(s);
    Colour(*side.label, kWhite, kBlack);
    FillTeams(s);
  }
}

// Leaves the label's colours alone; the callers set them. After a click on a team that fails to
// load, the label thus shows the side caption in its earlier colours.
void TeamChoiceWindow::ClearPanel(int side) {
  SidePanel& panel = *sides_[side - 1];
  panel.label->setText(SideCaption(side));
  panel.lineups->clear();
  Colour(*panel.panel, kBlack, kWhite);
  Colour(*panel.lineups, kBlack, kWhite);
  // White on white makes the line vanish into the empty panel.
  Colour(*panel.thirdColorLine, kWhite, kWhite);
  panel.leftLogo->hide();
  panel.rightLogo->hide();
}

void TeamChoiceWindow::FillTeams(int side) {
  SidePanel& panel = *sides_[side - 1];
  // Clearing the list can change its current row; the block keeps TeamClicked from running while
  // the list and teamAt are out of step.
  const QSignalBlocker block(panel.teams);
  panel.teams->clear();
  panel.teamAt.clear();
  const TeamCityTable& cities = launch_.State().SideCities[side];
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    // Slots without a city are skipped, so a row is not a team number. With cities in slots 1 and
    // 3 only, rows 0 and 1 map to teams 1 and 3 through teamAt.
    if (TrimBlanks(cities[team]).empty()) continue;
    panel.teams->addItem(ToQ(cities[team]));
    panel.teamAt.push_back(team);
  }
}

void TeamChoiceWindow::FolderChanged(int side) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ClearPanel(side);
  const fs::path folder = sides_[side - 1]->folders->currentData().toString().toStdString();
  // The launch must learn of the folder before FillTeams, which reads the cities from the launch's
  // state.
  launch_.ChooseFolder(side, folder);
  Colour(*sides_[side - 1]->label, kWhite, kRed);
  FillTeams(side);
  QGuiApplication::restoreOverrideCursor();
}

void TeamChoiceWindow::TeamClicked(int side) {
  SidePanel& panel = *sides_[side - 1];
  const int row = panel.teams->currentRow();
  // The row is -1 when nothing is selected.
  if (row < 0 || static_cast<std::size_t>(row) >= panel.teamAt.size()) return;
  ClearPanel(side);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = launch_.ChooseTeam(side, panel.teamAt[static_cast<std::size_t>(row)]);
  // Override cursors stack, so each one set is taken off again, here before the panel is drawn.
  QGuiApplication::restoreOverrideCursor();
  if (loaded) ShowTeam(side);
}

void TeamChoiceWindow::ShowTeam(int side) {
  SidePanel& panel = *sides_[side - 1];
  Game* game = launch_.CurrentGame();
  if (game == nullptr) return;
  PlaySide& team = game->Side(side);
  const LaunchState& state = launch_.State();
  panel.label->setText(ToQ(TeamChoiceLabel(team.team, state.GameType)));
  // The visitor wears his road colours.
  const std::int32_t fore = side == 1 ? team.misc.primaryColorCopy : team.misc.primaryColor;
  const std::int32_t back = side == 1 ? team.misc.secondaryColorCopy : team.misc.secondaryColor;
  Colour(*panel.label, fore, back);
  // The panel swaps the label's two colours: the label's background becomes the panel's text
  // colour and its text colour the panel's background.
  Colour(*panel.panel, back, fore);
  Colour(*panel.lineups, back, fore);
  Colour(*panel.thirdColorLine, team.misc.thirdColor, team.misc.thirdColor);
  panel.lineups->setPlainText(ToQ(TeamChoicePanelText(team)));

  const bool fromLeague = state.SideFolder[side] == program_.setup.LeagueFolder;
  const auto logo = TeamChoiceLogo(team, state.GameType, fromLeague, program_.folders.logos, program_.parks);
  QPixmap picture;
  // With no logo, or a file that doesn't load, both labels stay hidden, as ClearPanel left them
  // before the team was loaded.
  if (logo && picture.load(ToQ(logo->string()))) {
    panel.leftLogo->setPixmap(picture);
    panel.rightLogo->setPixmap(picture);
    panel.leftLogo->show();
    panel.rightLogo->show();
  }
}

void TeamChoiceWindow::Play() {
  // Calling an empty std::function would throw, so a missing command counts as no refusal.
  const std::string refusal = playCommand_ ? playCommand_() : std::string();
  if (!refusal.empty()) prompt_.Inform(refusal, kInvalidGameInformation);
}

void TeamChoiceWindow::Cancel() {
  // The launch drops the choice before the dialog reports its rejection, so whoever handles that
  // finds it already cancelled.
  launch_.CancelChoice();
  reject();
}

}  // namespace fb
