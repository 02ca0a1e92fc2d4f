/*
 * Runs a dialog that edits which team owns each pick of the draft, as a grid with a row per pick
 * and a column per round. Showing the window loads the draft log into `log_`; the handlers change
 * that copy and redraw the grid from it. Cancelling a made pick, changing the number of rounds and
 * clearing the order write the log at once. Assigning a team, choosing a style and drawing a
 * random order stay in memory until Ok or one of those other saves, since each save writes the
 * whole log.
 */
#include "office/ui/DraftOrderForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "office/DraftOrder.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"

namespace fb {

namespace {

QString DraftOrderFormShow(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Round columns are 2,500 twips wide; 15 twips make a pixel.
constexpr int kRoundColumnPixels = 2500 / 15;

}  // namespace

// Only builds and wires the widgets; the lists, buttons and grid get their league data in
// Activate.
FBDRAFTORDER::FBDRAFTORDER(std::filesystem::path leagueFolder, const TeamCityTable& cities, Prompt& prompt,
                           QWidget* parent)
    : QDialog(parent),
      leagueFolder_(std::move(leagueFolder)),
      cities_(cities),
      prompt_(prompt),
      grid_(new GridTable(this)),
      teamList_(new QComboBox(this)),
      roundsList_(new QComboBox(this)),
      loop_(new QRadioButton(QStringLiteral("Loop"), this)),
      standard_(new QRadioButton(QStringLiteral("Standard"), this)) {
  setObjectName(QStringLiteral("FBDRAFTORDER"));
  setWindowTitle(QStringLiteral("Draft Order"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  teamList_->setObjectName(QStringLiteral("TeamList"));
  roundsList_->setObjectName(QStringLiteral("RoundsList"));
  loop_->setObjectName(QStringLiteral("DraftStyle1"));
  standard_->setObjectName(QStringLiteral("DraftStyle2"));
  // Entry index i stands for i + 1 rounds, which Activate and ChooseRounds both rely on.
  for (int round = 1; round <= kDraftRoundSlots; ++round) roundsList_->addItem(QString::number(round));

  auto* clear = new QPushButton(QStringLiteral("Clear Draft Order"), this);
  auto* random = new QPushButton(QStringLiteral("Set Random Draft Order"), this);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  clear->setObjectName(QStringLiteral("ClearCommand"));
  random->setObjectName(QStringLiteral("RandomCommand"));
  ok->setObjectName(QStringLiteral("OkCommand"));

  auto* style = new QGroupBox(QStringLiteral("Draft Style"), this);
  auto* styleLayout = new QHBoxLayout(style);
  styleLayout->addWidget(loop_);
  styleLayout->addWidget(standard_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QStringLiteral("Team"), this));
  controls->addWidget(teamList_, 2);
  controls->addWidget(new QLabel(QStringLiteral("Rounds"), this));
  controls->addWidget(roundsList_);
  controls->addWidget(style);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(QStringLiteral("* Pick already made."), this));
  buttons->addStretch();
  buttons->addWidget(clear);
  buttons->addWidget(random);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
  resize(1000, 640);

  connect(grid_, &QTableWidget::cellClicked, this, &FBDRAFTORDER::ClickCell);
  // `activated` fires only on a user's choice, so the setCurrentIndex in Activate doesn't trigger
  // ChooseRounds and its save.
  connect(roundsList_, &QComboBox::activated, this, &FBDRAFTORDER::ChooseRounds);
  connect(loop_, &QRadioButton::clicked, this, [this] { log_.state.DraftStyle = kLoopDraftStyle; });
  connect(standard_, &QRadioButton::clicked, this, [this] { log_.state.DraftStyle = kStandardDraftStyle; });
  connect(clear, &QPushButton::clicked, this, &FBDRAFTORDER::ClearOrder);
  connect(random, &QPushButton::clicked, this, &FBDRAFTORDER::RandomOrder);
  connect(ok, &QPushButton::clicked, this, &FBDRAFTORDER::Ok);
}

void FBDRAFTORDER::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, as when a minimized window is restored.
  // Reloading then would throw away edits not yet saved.
  if (!event->spontaneous()) Activate();
}

void FBDRAFTORDER::Activate() {
  // Starts from an empty log so that nothing of an earlier showing is left under what the load
  // fills in.
  log_ = DraftLog{};
  LoadDraftLog(leagueFolder_, log_, prompt_);
  teamOrder_ = BuildDraftTeamOrder(cities_);
  teamList_->clear();
  // Entries follow `teamOrder_` position by position, so a list index must go through that vector
  // to give a team number.
  for (int team : teamOrder_) teamList_->addItem(DraftOrderFormShow(std::string(TrimRightBlanks(cities_[team]))));
  teamList_->setCurrentIndex(-1);
  roundsList_->setCurrentIndex(DraftRoundsShown(log_.state) - 1);
  loop_->setChecked(log_.state.DraftStyle == kLoopDraftStyle);
  standard_->setChecked(log_.state.DraftStyle == kStandardDraftStyle);
  DisplayGrid();
}

void FBDRAFTORDER::DisplayGrid() {
  const int rounds = DraftRoundsShown(log_.state);
  // The extra column is column 0, which holds the pick captions; round r therefore sits in column
  // r, while pick p sits in row p - 1.
  grid_->Reset(TeamCount(), rounds + 1);
  grid_->SetHeading(0, QString());
  for (int round = 1; round <= rounds; ++round) {
    grid_->SetHeading(round, QString::fromStdString(DraftRoundCaption(round)));
    // The integer division makes this 166 pixels.
    grid_->SetColumnPixels(round, kRoundColumnPixels);
  }
  for (int pick = 1; pick <= TeamCount(); ++pick) {
    grid_->SetText(pick - 1, 0, QString::fromStdString(DraftPickCaption(pick)));
    for (int round = 1; round <= rounds; ++round)
      grid_->SetText(pick - 1, round, DraftOrderFormShow(DraftOrderCellText(log_, cities_, pick, round)));
  }
}

void FBDRAFTORDER::ClickCell(int row, int column) {
  // Clicks on the caption column do nothing. A click on row 4, column 3 means pick 5 of round 3.
  if (column < 1 || row < 0 || row >= TeamCount()) return;
  const int pick = row + 1;
  const int round = column;
  // A pick already made is offered for cancelling and never reassigned by the same click; a second
  // click is needed to give the slot to a team.
  if (log_.state.PickMade(pick, round) == 1) {
    // Copied before the cancel, because the closing message still needs it after the log has
    // changed.
    const std::string caption(
        TrimBlanks(log_.rounds[static_cast<std::size_t>(round - 1)].PickTexts[static_cast<std::size_t>(pick - 1)]));
    if (!prompt_.AskYesNo("Cancel This Selection?", caption, PromptKind::Critical)) return;
    const std::string text = CancelMadePick(log_, pick, round);
    SaveDraftLog(leagueFolder_, log_, prompt_);
    DisplayGrid();
    prompt_.Inform(text + " now needs to be released from his roster.", caption);
    return;
  }
  const int chosen = teamList_->currentIndex();
  // The index is -1 until the user picks a team, and again after the order is cleared or
  // randomized.
  if (chosen < 0 || chosen >= TeamCount()) {
    prompt_.Inform("You must select a team to enter.", "You must select a team to enter.");
    return;
  }
  const int team = teamOrder_[static_cast<std::size_t>(chosen)];
  log_.state.PickOwner(pick, round) = static_cast<std::uint8_t>(team);
  // The clicked slot has its owner by now, so answering No still keeps that one assignment. The
  // question is put only for round 1.
  if (round == 1 && prompt_.AskYesNo("Fill this selection for every round?", "Fill this selection for every round?"))
    FillEveryRound(log_.state, TeamCount(), pick, team);
  DisplayGrid();
}

void FBDRAFTORDER::ChooseRounds(int index) {
  log_.state.DraftRounds = static_cast<std::uint8_t>(index + 1);
  DisplayGrid();
  SaveDraftLog(leagueFolder_, log_, prompt_);
}

void FBDRAFTORDER::ClearOrder() {
  if (!prompt_.AskYesNo("Clear all draft positions?", "Clear all draft positions?", PromptKind::Critical)) return;
  ClearDraftOrder(log_);
  // Reads the log back only after a successful save; if the save fails, the cleared order in
  // memory is kept and shown.
  if (SaveDraftLog(leagueFolder_, log_, prompt_)) LoadDraftLog(leagueFolder_, log_, prompt_);
  DisplayGrid();
  teamList_->setCurrentIndex(-1);
}

void FBDRAFTORDER::RandomOrder() {
  // Once the draft has begun the order is left alone, since a new draw would reassign slots around
  // picks already made.
  if (DraftHasBegun(log_.state, TeamCount())) {
    prompt_.Inform("The draft has already begun!", "The draft has already begun!");
    return;
  }
  if (!prompt_.AskYesNo("Create random draft order?", "Create random draft order?")) return;
  // Changes only the copy in memory, so the user can draw again before Ok writes it.
  SetRandomDraftOrder(log_.state, teamOrder_);
  DisplayGrid();
  teamList_->setCurrentIndex(-1);
}

void FBDRAFTORDER::Ok() {
  // A failed save leaves the window open with the edits intact, so Ok can be tried again.
  if (SaveDraftLog(leagueFolder_, log_, prompt_)) accept();
}

}  // namespace fb
