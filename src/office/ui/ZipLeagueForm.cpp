/*
 * Runs the dialog that packs league files into a zip. When the program shows the window, Activate
 * sets the check boxes from the caller's groups, refills the game grid, and proposes an archive
 * name from today's date. Clicks on the grid change `selected_`, which runs parallel to the grid's
 * rows, while the check boxes write straight into the caller's groups. Begin Zip gathers all this
 * into one request for ZipLeagueFiles, and the outcome decides whether the window closes.
 */
#include "office/ui/ZipLeagueForm.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/Cp1252.h"

namespace fb {

namespace {

// The number column is hidden and carries each row's game number, which SelectedGames reads back
// from the cell. The column constants and the fill in DisplayGames must stay in step.
constexpr int kNumberColumn = 0;
constexpr int kMarkColumn = 1;
constexpr int kScoreColumn = 2;
constexpr int kWeekColumn = 3;
// Widths of the marks, scores and weeks in twips; 15 twips make a pixel.
constexpr int kMarkPixels = 500 / 15;
// Integer division drops the fraction: 3200 / 15 gives 213 pixels, 500 / 15 gives 33 and 550 / 15
// gives 36.
constexpr int kScorePixels = 3200 / 15;
constexpr int kWeekPixels = 550 / 15;

QString ZipLeagueFormShow(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

FBZIPLEAGUEFILES::FBZIPLEAGUEFILES(std::filesystem::path leagueFolder, std::filesystem::path dataRoot,
                                   std::string leagueName, const TeamCityTable& cities, LeagueZipGroups& groups,
                                   Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      leagueFolder_(std::move(leagueFolder)),
      dataRoot_(std::move(dataRoot)),
      leagueName_(std::move(leagueName)),
      cities_(cities),
      groups_(groups),
      prompt_(prompt),
      gameGrid_(new QTableWidget(this)),
      text1_(new QLineEdit(QStringLiteral("LeagueFile.zip"), this)),
      label1_(new QLabel(this)) {
  setObjectName(QStringLiteral("FBZIPLEAGUEFILES"));
  setWindowTitle(QStringLiteral("Zip League Files"));
  // The parent may be null, so the icon is borrowed only when there is one.
  if (parent) setWindowIcon(parent->window()->windowIcon());
  gameGrid_->setObjectName(QStringLiteral("GameGrid"));
  gameGrid_->verticalHeader()->hide();
  gameGrid_->setSelectionMode(QAbstractItemView::NoSelection);
  gameGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  text1_->setObjectName(QStringLiteral("Text1"));
  label1_->setObjectName(QStringLiteral("Label1"));

  auto* all = new QPushButton(QStringLiteral("Select &All"), this);
  all->setObjectName(QStringLiteral("Command1"));
  auto* none = new QPushButton(QStringLiteral("Select &None"), this);
  none->setObjectName(QStringLiteral("Command2"));
  auto* zip = new QPushButton(QStringLiteral("Begin &Zip"), this);
  zip->setObjectName(QStringLiteral("Command4"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command3"));

  auto* boxFrame = new QGroupBox(QStringLiteral("Boxscore Files"), this);
  auto* boxLayout = new QVBoxLayout(boxFrame);
  boxLayout->addWidget(gameGrid_);
  auto* selectButtons = new QHBoxLayout;
  selectButtons->addWidget(all);
  selectButtons->addWidget(none);
  boxLayout->addLayout(selectButtons);

  auto* include = new QGroupBox(QStringLiteral("Files To Include"), this);
  auto* includeLayout = new QVBoxLayout(include);
  // Builds one check box and ties it to one flag of LeagueZipGroups through a member pointer, so
  // adding a group takes one more call below. The inner handler outlives this constructor and
  // therefore captures `group` by value, not by reference. It stores each change at once, so
  // Cancel does not take back what was ticked.
  const auto check = [&](const char* name, const char* caption, bool LeagueZipGroups::*group) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), include);
    box->setObjectName(QString::fromUtf8(name));
    includeLayout->addWidget(box);
    checks_.push_back({box, group});
    connect(box, &QCheckBox::toggled, this, [this, group](bool on) { groups_.*group = on; });
  };
  check("GameFilmsCheck", "Game Films", &LeagueZipGroups::films);
  check("BoxScoreCheck", "Boxscores (listed at left)", &LeagueZipGroups::boxScores);
  check("PlayerCheck", "Player and Team files", &LeagueZipGroups::players);
  check("RecordsCheck", "League Records", &LeagueZipGroups::records);
  check("ScheduleCheck", "Schedule", &LeagueZipGroups::schedule);
  check("RulesCheck", "League Rules", &LeagueZipGroups::rules);
  check("AddressBookCheck", "Address Book", &LeagueZipGroups::addressBook);
  check("CoachesCheck", "Coaches", &LeagueZipGroups::coaches);

  auto* nameFrame = new QGroupBox(QStringLiteral("Zip File Name"), this);
  auto* nameLayout = new QVBoxLayout(nameFrame);
  nameLayout->addWidget(text1_);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(new QLabel(QStringLiteral("Folder:"), nameFrame));
  folderRow->addWidget(label1_, 1);
  nameLayout->addLayout(folderRow);

  auto* right = new QVBoxLayout;
  right->addWidget(include);
  right->addWidget(nameFrame);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(zip);
  buttons->addWidget(cancel);
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(boxFrame, 1);
  layout->addLayout(right);

  // Only a click in the mark column changes a game; clicks on the score or week do nothing.
  connect(gameGrid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column == kMarkColumn) ToggleRow(row);
  });
  connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
  connect(zip, &QPushButton::clicked, this, &FBZIPLEAGUEFILES::BeginZip);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FBZIPLEAGUEFILES::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Activating then would mark all games again and overwrite a name the user has typed.
  if (!event->spontaneous()) Activate();
}

void FBZIPLEAGUEFILES::Activate() {
  // setChecked emits toggled when the state changes, and the handler then writes the same value
  // back into the group, so filling the boxes leaves the groups as they were.
  for (const GroupBox& check : checks_) check.box->setChecked(groups_.*check.group);
  DisplayGames();
  label1_->setText(QString::fromStdString(leagueFolder_.string()));
  const QDate today = QDate::currentDate();
  text1_->setText(ZipLeagueFormShow(ProposedArchiveName(leagueName_, today.month(), today.day(), today.year())));
}

void FBZIPLEAGUEFILES::DisplayGames() {
  const std::vector<ZipGameRow> games = ReadZipGames(leagueFolder_, cities_);
  // clear() removes the items and the header labels but keeps the table's dimensions, so the
  // counts and labels are set again. The labels come after the column count because they are given
  // to existing columns only.
  gameGrid_->clear();
  gameGrid_->setColumnCount(4);
  gameGrid_->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Game Score"), QStringLiteral("Week")});
  gameGrid_->setRowCount(static_cast<int>(games.size()));
  gameGrid_->setColumnHidden(kNumberColumn, true);
  gameGrid_->setColumnWidth(kMarkColumn, kMarkPixels);
  gameGrid_->setColumnWidth(kScoreColumn, kScorePixels);
  gameGrid_->setColumnWidth(kWeekColumn, kWeekPixels);
  // Every game starts selected.
  selected_.assign(games.size(), true);
  for (int row = 0; row < static_cast<int>(games.size()); ++row) {
    const ZipGameRow& game = games[static_cast<std::size_t>(row)];
    gameGrid_->setItem(row, kNumberColumn, new QTableWidgetItem(QString::number(game.number)));
    gameGrid_->setItem(row, kMarkColumn, new QTableWidgetItem(QStringLiteral("Yes")));
    gameGrid_->setItem(row, kScoreColumn, new QTableWidgetItem(ZipLeagueFormShow(game.scoreText)));
    gameGrid_->setItem(row, kWeekColumn, new QTableWidgetItem(QString::number(game.week)));
  }
}

void FBZIPLEAGUEFILES::ToggleRow(int row) {
  // Rows outside the list are ignored, which also covers a call made before the grid was first
  // filled, when `selected_` is empty.
  if (row < 0 || row >= static_cast<int>(selected_.size())) return;
  const bool on = !selected_[static_cast<std::size_t>(row)];
  selected_[static_cast<std::size_t>(row)] = on;
  gameGrid_->item(row, kMarkColumn)->setText(on ? QStringLiteral("Yes") : QString());
}

// Sets flag and mark together for every row, whatever they held before; with no games it does
// nothing.
void FBZIPLEAGUEFILES::SelectAll(bool selected) {
  for (int row = 0; row < static_cast<int>(selected_.size()); ++row) {
    selected_[static_cast<std::size_t>(row)] = selected;
    gameGrid_->item(row, kMarkColumn)->setText(selected ? QStringLiteral("Yes") : QString());
  }
}

// Walks the flags, not the visible marks, and returns the numbers in row order. If rows 0 and 2 of
// three are marked and hold games 12 and 10, the result is 12, 10.
std::vector<int> FBZIPLEAGUEFILES::SelectedGames() const {
  std::vector<int> games;
  for (int row = 0; row < static_cast<int>(selected_.size()); ++row)
    if (selected_[static_cast<std::size_t>(row)]) games.push_back(gameGrid_->item(row, kNumberColumn)->text().toInt());
  return games;
}

void FBZIPLEAGUEFILES::BeginZip() {
  const LeagueZipRequest request{leagueFolder_, dataRoot_,       cities_,
                                 groups_,       SelectedGames(), text1_->text().toStdString()};
  const LeagueZipOutcome outcome = ZipLeagueFiles(request, prompt_);
  // After these three outcomes the window stays open with its marks and name intact, so the user
  // can change them and try again. Any other outcome closes it as accepted.
  if (outcome == LeagueZipOutcome::NoName || outcome == LeagueZipOutcome::NoMembers ||
      outcome == LeagueZipOutcome::NotSaved)
    return;
  accept();
}

}  // namespace fb
