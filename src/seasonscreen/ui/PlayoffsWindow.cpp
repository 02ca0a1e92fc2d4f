/*
 * Draws and edits the playoff bracket held in the league's playoff record, which Bracket() returns
 * and the handlers change directly. The constructor builds the controls and loads the record;
 * showing the window runs Activate, which copies the record into the controls and draws the games.
 * Seed choices are written to the folder at once, while pairing and clearing change the record and
 * redraw, leaving the writing to a later Save. Clicking an unplayed game stores its number and
 * closes the window, so the caller reads GameToPlay afterwards; clicking a played one opens its
 * box score.
 */
#include "seasonscreen/ui/PlayoffsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "reports/boxview/BoxFileReport.h"
#include "reports/output/ReportOutput.h"
#include "season/PlayoffBracket.h"
#include "seasonscreen/ScheduleEditing.h"
#include "seasonscreen/ui/PlayoffPictureWindow.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::int32_t kPlayoffsWindowBlack = 0x000000;
constexpr std::int32_t kPlayoffsWindowWhite = 0xFFFFFF;

QString PlayoffsWindowFromRecord(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The record keeps red in the lowest byte, while a style sheet wants red first, so the bytes are
// written from low to high. The value 0x1A2B3C becomes "#3c2b1a". The two-digit zero padding keeps
// small components from shortening the name.
QString PlayoffsWindowColorName(std::int32_t rgb) {
  return QStringLiteral("#%1%2%3")
      .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((rgb >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((rgb >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

void PlayoffsWindowPaint(QLabel& label, std::int32_t fore, std::int32_t back) {
  label.setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }")
                          .arg(PlayoffsWindowColorName(fore), PlayoffsWindowColorName(back)));
}

// Where each game stands in the drawn bracket: its column (the round) and
// its row, so that a game sits between the two games that feed it.
struct GamePlace {
  int column;
  int row;
};

// Rows are spaced so that each round doubles the gap of the one before. Games 1 and 2 stand in
// rows 0 and 2 and game 9 in row 1 between them; games 9 and 10 stand in rows 1 and 5 with game 13
// in row 3; games 13 and 14 stand in rows 3 and 11 with game 15 in row 7.
GamePlace PlaceOf(int game) {
  if (game <= 8) return {0, (game - 1) * 2};
  if (game <= 12) return {1, (game - 9) * 4 + 1};
  if (game <= 14) return {2, (game - 13) * 8 + 3};
  return {3, 7};
}

}  // namespace

// The seed lists and check boxes stay unfilled here; Activate fills them from the loaded record
// when the window is shown.
PlayoffsWindow::PlayoffsWindow(ReportContext reports, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent), reports_(reports), dialogs_(dialogs) {
  setObjectName(QStringLiteral("FBPLAYOFFS"));
  setWindowTitle(QStringLiteral("Tolvane Playoffs"));
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  BuildControls();
  LoadPlayoffs(reports_.state.setup.LeagueFolder, reports_.league.playoffs, reports_.prompt);
  resize(1100, 640);
}

void PlayoffsWindow::BuildControls() {
  auto* layout = new QHBoxLayout(this);

  auto* seeds = new QVBoxLayout;
  for (int bracket = 0; bracket < 2; ++bracket) {
    auto* frame = new QGroupBox(QStringLiteral("Seedings"), this);
    auto* grid = new QGridLayout(frame);
    for (int k = 1; k <= kSeedsPerBracket; ++k) {
      // Seeds are numbered through both brackets, while the label beside each list starts again at
      // 1. The first list of the second bracket is therefore seed kSeedsPerBracket + 1.
      const int seed = bracket * kSeedsPerBracket + k;
      grid->addWidget(new QLabel(QString::number(k), frame), k - 1, 0);
      auto* list = new QComboBox(frame);
      list->setObjectName(QStringLiteral("TeamList%1").arg(seed));
      // The control arrays have one extra element and are indexed from 1, so element 0 stays null
      // and must not be reached through the accessors.
      seedLists_[static_cast<std::size_t>(seed)] = list;
      grid->addWidget(list, k - 1, 1);
      // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
      // or resetting the lists in code does not run ChooseSeed or save anything.
      connect(list, &QComboBox::activated, this, [this, seed](int position) { ChooseSeed(seed, position); });
    }
    seeds->addWidget(frame);
  }
  layout->addLayout(seeds);

  auto* bracketGrid = new QGridLayout;
  for (int g = 1; g <= kBracketGames; ++g) {
    const GamePlace place = PlaceOf(g);
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* visitor = new QLabel(box);
    auto* home = new QLabel(box);
    auto* button = new QPushButton(QStringLiteral("Game"), box);
    visitor->setObjectName(QStringLiteral("VisitorLabel%1").arg(g));
    home->setObjectName(QStringLiteral("HomeLabel%1").arg(g));
    button->setObjectName(QStringLiteral("GameCommand%1").arg(g));
    for (QLabel* label : {visitor, home}) {
      label->setMinimumWidth(150);
      label->setAutoFillBackground(true);
    }
    column->addWidget(visitor);
    column->addWidget(home);
    column->addWidget(button);
    visitorLabels_[static_cast<std::size_t>(g)] = visitor;
    homeLabels_[static_cast<std::size_t>(g)] = home;
    gameButtons_[static_cast<std::size_t>(g)] = button;
    // Each box spans two grid rows. Games of the first round are two rows apart, so their boxes
    // fill the column without overlapping.
    bracketGrid->addWidget(box, place.row, place.column, 2, 1);
    connect(button, &QPushButton::clicked, this, [this, g] { GameClicked(g); });
  }
  auto* championship = new QLabel(QStringLiteral("Championship"), this);
  championship->setAlignment(Qt::AlignCenter);
  // Row 6 of the last column lies directly above the final game, which starts in row 7.
  bracketGrid->addWidget(championship, 6, 3);
  layout->addLayout(bracketGrid, 1);

  auto* tools = new QGroupBox(QStringLiteral("Tools"), this);
  auto* toolColumn = new QVBoxLayout(tools);
  // Appends to the tool column, so the order of the calls is the order on screen. The stretch
  // added before the last call pushes Exit to the bottom.
  const auto addButton = [&](const char* caption, const char* name, auto slot) {
    auto* button = new QPushButton(QString::fromLatin1(caption), tools);
    button->setObjectName(QString::fromLatin1(name));
    toolColumn->addWidget(button);
    connect(button, &QPushButton::clicked, this, slot);
  };
  addButton("Set Pairings", "PairingsCommand", [this] { SetPairingsClicked(); });
  addButton("Clear Playoffs", "Command2", [this] { ClearPlayoffsClicked(); });
  addButton("Print Brackets", "PrintBracketsCommand", [this] { PrintBrackets(); });
  addButton("Playoff Picture", "PlayoffPictureCommand", [this] { OpenPicture(); });
  reseedCheck_ = new QCheckBox(QStringLiteral("Re-Seed Between Rounds"), tools);
  reseedCheck_->setObjectName(QStringLiteral("ReSeedCheck"));
  // This box has no handler of its own; GameClicked and Exit copy its state into the record.
  updateCheck_ = new QCheckBox(QStringLiteral("Update Stats"), tools);
  updateCheck_->setObjectName(QStringLiteral("UpdateCheck"));
  toolColumn->addWidget(reseedCheck_);
  toolColumn->addWidget(updateCheck_);
  toolColumn->addStretch(1);
  addButton("E&xit", "Command1", [this] { Exit(); });
  // The clicked signal is not sent by setChecked, so restoring the box in Activate does not write
  // the file again.
  connect(reseedCheck_, &QCheckBox::clicked, this, [this](bool on) {
    Bracket().ReseedBetweenRounds = on ? 1 : 0;
    Save();
  });
  layout->addWidget(tools);

  for (int g = 1; g <= kBracketGames; ++g) {
    ShowTeam(VisitorLabel(g), 0, {});
    ShowTeam(HomeLabel(g), 0, {});
  }
}

void PlayoffsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Activate();
}

// Brings the controls in line with the record. The colours and teamListMap_ have to be ready
// before DisplayGames and ChooseSeed use them.
void PlayoffsWindow::Activate() {
  PlayoffRecord& r = Bracket();
  reseedCheck_->setChecked(r.ReseedBetweenRounds == 1);
  updateCheck_->setChecked(r.PlayoffUpdateStats == 1);

  const TeamCityTable& cities = reports_.league.teams.TeamCities;
  try {
    FolderSession folder(reports_.state.setup.LeagueFolder);
    for (int t = 1; t <= kTeamSlotCount; ++t) {
      // A slot with a blank city holds no team to draw, so its file is not read.
      if (TrimBlanks(cities[t]).empty()) continue;
      const TeamMiscRecord misc = ReadTeamMiscRecord(folder, t);
      fore_[t] = misc.primaryColor;
      back_[t] = misc.secondaryColor;
    }
  } catch (const std::exception&) {
    // Teams without their colours are drawn black on white.
  }

  // Rebuilt together with the lists, because ChooseSeed turns a list position back into a team
  // slot through this table. If it holds 0, 5, 2, then position 2 means team 2 and position 0
  // clears the seed.
  teamListMap_ = {0};
  for (const int t : TeamsByCity(cities)) teamListMap_.push_back(t);
  for (int seed = 1; seed <= kPlayoffSeeds; ++seed) {
    QComboBox& list = SeedList(seed);
    list.clear();
    for (const int t : teamListMap_) list.addItem(t == 0 ? QString() : PlayoffsWindowFromRecord(TrimBlanks(cities[t])));
    // With no team seeded, or a seeded team that is not in the list, -1 leaves the list without a
    // selection. The search starts at 1 to pass over the blank entry.
    int shown = -1;
    for (std::size_t p = 1; p < teamListMap_.size(); ++p)
      if (r.PlayoffSeedTeams[seed] != 0 && teamListMap_[p] == r.PlayoffSeedTeams[seed]) shown = static_cast<int>(p);
    list.setCurrentIndex(shown);
  }
  DisplayGames();
}

void PlayoffsWindow::ShowTeam(QLabel& label, int team, const std::string& text) {
  label.setText(PlayoffsWindowFromRecord(text));
  // The colour tables cover slots 1 to kTeamSlotCount. Team 0 stands for no team and takes the
  // plain colours without a lookup.
  if (team < 1 || team > kTeamSlotCount) {
    PlayoffsWindowPaint(label, kPlayoffsWindowBlack, kPlayoffsWindowWhite);
    return;
  }
  PlayoffsWindowPaint(label, fore_[team], back_[team]);
}

void PlayoffsWindow::DisplayGames() {
  // Runs before the views are built, so whatever it changes in the record is already in what gets
  // drawn.
  PutBetterSeedsAtHome(Bracket());
  const TeamCityTable& cities = reports_.league.teams.TeamCities;
  const auto city = [&](int t) {
    return t < 1 || t > kTeamSlotCount ? std::string() : std::string(TrimBlanks(cities[t]));
  };
  const auto views = BracketGameViews(Bracket());
  for (int g = 1; g <= kBracketGames; ++g) {
    const BracketGameView& v = views[static_cast<std::size_t>(g)];
    QPushButton& button = GameButton(g);
    // Both labels are blanked first because the cases below may leave one or both untouched: a
    // game without teams draws neither, and an unplayed game may know just one of its teams.
    ShowTeam(VisitorLabel(g), 0, {});
    ShowTeam(HomeLabel(g), 0, {});
    switch (v.state) {
      case BracketGameState::NoTeams:
        button.setText(QStringLiteral("N/A"));
        button.setEnabled(false);
        break;
      case BracketGameState::Played:
        button.setText(QStringLiteral("Box"));
        button.setEnabled(true);
        // The score follows the city, so a visitor from Springfield with 21 points reads "
        // Springfield 21".
        ShowTeam(VisitorLabel(g), v.visitor, " " + city(v.visitor) + " " + std::to_string(v.visitorScore));
        ShowTeam(HomeLabel(g), v.home, " " + city(v.home) + " " + std::to_string(v.homeScore));
        break;
      case BracketGameState::Unplayed:
        button.setText(QStringLiteral("Play"));
        button.setEnabled(true);
        if (v.visitor != 0) ShowTeam(VisitorLabel(g), v.visitor, " " + city(v.visitor));
        if (v.home != 0) ShowTeam(HomeLabel(g), v.home, " " + city(v.home));
        break;
    }
  }
}

void PlayoffsWindow::Save() {
  SavePlayoffs(reports_.state.setup.LeagueFolder, reports_.league.playoffs, reports_.prompt);
}

// Puts the team at a list position into a seed and saves. The bracket is checked before the new
// team is written, so a refused choice leaves the record as it was and deselects the list.
void PlayoffsWindow::ChooseSeed(int seed, int position) {
  if (seed < 1 || seed > kPlayoffSeeds) return;
  if (!SeedChoiceAccepted(Bracket(), seed)) {
    reports_.prompt.Inform(kHigherSeedFirst, kHigherSeedFirst);
    SeedList(seed).setCurrentIndex(-1);
    return;
  }
  // A position outside the list counts as the blank entry: the seed becomes 0 and the list shows
  // position 0.
  const bool listed = position >= 0 && static_cast<std::size_t>(position) < teamListMap_.size();
  Bracket().PlayoffSeedTeams[seed] =
      static_cast<std::uint8_t>(listed ? teamListMap_[static_cast<std::size_t>(position)] : 0);
  SeedList(seed).setCurrentIndex(listed ? position : 0);
  Save();
}

void PlayoffsWindow::SetPairingsClicked() {
  // An empty string means the pairings were made; any other text is the reason for refusing, and
  // the drawing then stays as it is.
  const std::string refusal = SetPairings(Bracket());
  if (!refusal.empty()) {
    reports_.prompt.Inform(refusal, refusal);
    return;
  }
  DisplayGames();
}

void PlayoffsWindow::ClearPlayoffsClicked() {
  if (!reports_.prompt.AskYesNo(kClearPlayoffsQuestion, kClearPlayoffsQuestion)) return;
  ClearPlayoffs(Bracket());
  // Moves the lists to their blank entry by hand, since clearing the record does not touch them
  // and no signal reaches ChooseSeed.
  for (int seed = 1; seed <= kPlayoffSeeds; ++seed) SeedList(seed).setCurrentIndex(0);
  DisplayGames();
}

void PlayoffsWindow::GameClicked(int game) {
  if (game < 1 || game > kBracketGames) return;
  // The update setting is stored and saved before any check, so it is kept even when the game is
  // then refused, and it is on disk before the window closes for a game to be played.
  Bracket().PlayoffUpdateStats = updateCheck_->isChecked() ? 1 : 0;
  Save();
  const BracketRefusal refusal = CheckBracketGame(Bracket(), game);
  if (!refusal.message.empty()) {
    reports_.prompt.Inform(refusal.message, refusal.caption);
    return;
  }
  if (!BracketGamePlayed(Bracket(), game)) {
    // Set before accept, because the caller looks at GameToPlay once the window has closed.
    gameToPlay_ = game;
    accept();
    return;
  }
  // A game can count as played and still have no box score; number 0 marks that and leads to a
  // message instead of a report.
  const int box = Bracket().PlayoffBoxNumbers[game];
  if (box == 0) {
    reports_.prompt.Inform(kNoBoxScore, kNoBoxScore);
    return;
  }
  reports_.state.GameInProgress = false;
  // Without a report there is nothing to show, and the window simply stays open.
  if (const auto report = PlayoffBoxReport(reports_.state.setup.LeagueFolder, box, reports_.prompt))
    StatReportXXX(reports_, *report);
}

void PlayoffsWindow::PrintBrackets() {
  StatReportXXX(reports_, TextReport("DATA", BracketPrintLines(Bracket(), reports_.league.teams.TeamCities)));
}

void PlayoffsWindow::OpenPicture() {
  // The picture window lives on the stack for the length of Run and is a child of this window.
  PlayoffPictureWindow picture(reports_.state, reports_.league, reports_.prompt, this);
  dialogs_.Run(picture);
}

// Closes with the same accept as a chosen game, so the caller tells the two apart by GameToPlay,
// not by the dialog's result.
void PlayoffsWindow::Exit() {
  Bracket().PlayoffUpdateStats = updateCheck_->isChecked() ? 1 : 0;
  Save();
  accept();
}

}  // namespace fb
