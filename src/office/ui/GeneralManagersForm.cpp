/*
 * Holds two windows that edit draft settings. The first sets whether a human or the computer
 * manages each team, along with that manager's priorities, and it saves in two ways: the kind of
 * manager stays in the loaded draft log until Ok, while a moved priority bar is stored at once.
 * Its list rows lead through teamOrder_ to team numbers, and a shown team of 0 means none. The
 * second window edits the year and age limits in the league rules, working on a copy until the
 * save succeeds.
 */
#include "office/ui/GeneralManagersForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "office/DraftOrder.h"
#include "office/GeneralManagers.h"
#include "platform/Cp1252.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

QString GeneralManagersFormShow(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// A caption's position is also the index of its bar, its count label and the priority that is
// stored, so reordering the captions alone would mislabel the values.
constexpr std::array<const char*, kShownManagerPriorities> kPriorityCaptions{"Offense", "Defense", "Special Teams",
                                                                             "Youth"};

}  // namespace

// The two radio buttons share frame_ as parent, which makes Qt keep them exclusive. Members are
// initialized in the order of their declaration, so frame_ has to be declared before the widgets
// that are built on it.
FBDRAFTGENERALMANAGERS::FBDRAFTGENERALMANAGERS(std::filesystem::path leagueFolder, const TeamCityTable& cities,
                                               Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      leagueFolder_(std::move(leagueFolder)),
      cities_(cities),
      prompt_(prompt),
      teamList_(new QListWidget(this)),
      frame_(new QGroupBox(this)),
      human_(new QRadioButton(QStringLiteral("Human"), frame_)),
      computer_(new QRadioButton(QStringLiteral("Computer"), frame_)),
      teamLabel_(new QLabel(frame_)) {
  setObjectName(QStringLiteral("FBDRAFTGENERALMANAGERS"));
  setWindowTitle(QStringLiteral("General Managers"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  teamList_->setObjectName(QStringLiteral("TeamList"));
  frame_->setObjectName(QStringLiteral("Frame1"));
  human_->setObjectName(QStringLiteral("GMOption1"));
  computer_->setObjectName(QStringLiteral("GMOption2"));
  teamLabel_->setObjectName(QStringLiteral("TeamLabel"));
  // Without this the label would not paint the background color that DisplayTeam puts in its
  // palette.
  teamLabel_->setAutoFillBackground(true);
  teamLabel_->setAlignment(Qt::AlignCenter);

  auto* menus = new QMenuBar(this);
  QMenu* tools = menus->addMenu(QStringLiteral("Tools"));
  QAction* allHuman = tools->addAction(QStringLiteral("All Human General Managers"));
  QAction* allComputer = tools->addAction(QStringLiteral("All Computer General Managers"));
  allHuman->setObjectName(QStringLiteral("AllHumanMenu"));
  allComputer->setObjectName(QStringLiteral("AllComputerMenu"));

  auto* frameLayout = new QGridLayout(frame_);
  frameLayout->addWidget(teamLabel_, 0, 0, 1, 3);
  frameLayout->addWidget(human_, 1, 0);
  frameLayout->addWidget(computer_, 1, 1);
  // Grid rows 0 and 1 hold the team label and the radio buttons, so priority k goes in row k + 2.
  for (int k = 0; k < kShownManagerPriorities; ++k) {
    const auto index = static_cast<std::size_t>(k);
    auto* bar = new QScrollBar(Qt::Horizontal, frame_);
    bar->setObjectName(QStringLiteral("PriorityScroll%1").arg(k));
    bar->setRange(0, kMaxManagerPriority);
    bar->setPageStep(1);
    auto* count = new QLabel(frame_);
    count->setObjectName(QStringLiteral("PriorityCountLabel%1").arg(k));
    frameLayout->addWidget(new QLabel(QString::fromLatin1(kPriorityCaptions[index]), frame_), k + 2, 0);
    frameLayout->addWidget(bar, k + 2, 1);
    frameLayout->addWidget(count, k + 2, 2);
    bars_[index] = bar;
    counts_[index] = count;
    // The index is captured by value because the loop variable is gone by the time the bar moves.
    connect(bar, &QScrollBar::valueChanged, this, [this, k](int value) { MovePriority(k, value); });
  }

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("OkCommand"));
  auto* body = new QHBoxLayout;
  body->addWidget(teamList_);
  body->addWidget(frame_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addLayout(body);
  layout->addWidget(ok, 0, Qt::AlignRight);
  resize(720, 420);

  connect(teamList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when the list has no current entry.
    if (row < 0 || row >= static_cast<int>(teamOrder_.size())) return;
    shownTeam_ = teamOrder_[static_cast<std::size_t>(row)];
    DisplayTeam();
  });
  // The clicked signal comes from the user and not from setChecked, so DisplayTeam can set the
  // buttons without running ChooseKind.
  connect(human_, &QRadioButton::clicked, this, [this] { ChooseKind(kHumanGeneralManager); });
  connect(computer_, &QRadioButton::clicked, this, [this] { ChooseKind(kComputerGeneralManager); });
  connect(allHuman, &QAction::triggered, this, [this] { SetEveryKind(kHumanGeneralManager); });
  connect(allComputer, &QAction::triggered, this, [this] { SetEveryKind(kComputerGeneralManager); });
  connect(ok, &QPushButton::clicked, this, &FBDRAFTGENERALMANAGERS::Ok);
}

void FBDRAFTGENERALMANAGERS::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Activate();
}

// Starts afresh from the files at each showing, so changes of manager kind that were never saved
// with Ok are dropped.
void FBDRAFTGENERALMANAGERS::Activate() {
  log_ = DraftLog{};
  LoadDraftLog(leagueFolder_, log_, prompt_);
  teamOrder_ = BuildDraftTeamOrder(cities_);
  shownTeam_ = 0;
  // Filling the list would otherwise fire currentRowChanged along the way. With signals blocked,
  // the shown team is set by hand below and drawn once at the end.
  const QSignalBlocker quiet(teamList_);
  teamList_->clear();
  for (const std::string& entry : GeneralManagerTeamEntries(teamOrder_, cities_))
    teamList_->addItem(GeneralManagersFormShow(entry));
  if (!teamOrder_.empty()) {
    teamList_->setCurrentRow(0);
    shownTeam_ = teamOrder_.front();
  }
  DisplayTeam();
}

void FBDRAFTGENERALMANAGERS::DisplayTeam() {
  if (shownTeam_ == 0) return;
  // Qt ignores unchecking the checked button of an exclusive pair; the switch comes from whichever
  // call passes true, which also clears the other button.
  human_->setChecked(log_.state.GeneralManager(shownTeam_) == kHumanGeneralManager);
  computer_->setChecked(log_.state.GeneralManager(shownTeam_) == kComputerGeneralManager);
  const std::string city(TrimRightBlanks(cities_[shownTeam_]));
  frame_->setTitle(GeneralManagersFormShow(city + " General Manager"));
  TeamMiscRecord misc;
  try {
    misc = ReadTeamMiscRecord(leagueFolder_, shownTeam_);
  } catch (const FileError& e) {
    prompt_.Inform(std::string("The team's record could not be read.\n") + e.what(), "General Managers");
  }
  teamLabel_->setText(GeneralManagersFormShow(city));
  QPalette palette = teamLabel_->palette();
  palette.setColor(QPalette::WindowText, ColorFromRgbValue(misc.primaryColor));
  palette.setColor(QPalette::Window, ColorFromRgbValue(misc.secondaryColor));
  teamLabel_->setPalette(palette);
  const auto priorities = ManagerPriorities(misc);
  // Setting a bar fires MovePriority, which under this flag updates the count but does not write
  // the value back to the file.
  displaying_ = true;
  for (std::size_t k = 0; k < bars_.size(); ++k) {
    bars_[k]->setValue(priorities[k]);
    // Set here as well because a bar whose value does not change sends no signal. Reading the bar
    // instead of the record shows the value after the bar has limited it to its range.
    counts_[k]->setText(QString::number(bars_[k]->value()));
  }
  displaying_ = false;
}

void FBDRAFTGENERALMANAGERS::ChooseKind(std::uint8_t kind) {
  if (shownTeam_ == 0) return;
  // GeneralManager gives a reference into the log's state, so this assignment changes the loaded
  // log and nothing on disk.
  log_.state.GeneralManager(shownTeam_) = kind;
  DisplayTeam();
}

// Changes the teams in teamOrder_ in the loaded log only; Ok is still needed to keep it.
void FBDRAFTGENERALMANAGERS::SetEveryKind(std::uint8_t kind) {
  SetEveryGeneralManager(log_.state, teamOrder_, kind);
  DisplayTeam();
}

// The count follows the bar even while a team is being drawn; only a move made outside DisplayTeam
// goes on to the file. Putting a bar back after a failed write does not start another write, since
// DisplayTeam raises the flag first.
void FBDRAFTGENERALMANAGERS::MovePriority(int index, int value) {
  counts_[static_cast<std::size_t>(index)]->setText(QString::number(value));
  if (displaying_ || shownTeam_ == 0) return;
  // A write that fails puts the bar back to what the file still holds.
  if (!StoreManagerPriority(leagueFolder_, shownTeam_, index, value, prompt_)) DisplayTeam();
}

// A failed save leaves the window open with the changes still in log_. Priorities are not part of
// this step, having been stored as they were moved.
void FBDRAFTGENERALMANAGERS::Ok() {
  if (SaveDraftLog(leagueFolder_, log_, prompt_)) accept();
}

// Keeps a reference to the caller's rules, which must outlive the window and which Ok updates.
FbDraftEligibility::FbDraftEligibility(std::filesystem::path leagueFolder, LeagueRulesRecord& rules, Prompt& prompt,
                                       QWidget* parent)
    : QDialog(parent),
      leagueFolder_(std::move(leagueFolder)),
      rules_(rules),
      prompt_(prompt),
      yearMin_(new QLineEdit(this)),
      yearMax_(new QLineEdit(this)),
      ageMin_(new QLineEdit(this)),
      ageMax_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("FbDraftEligibility"));
  setWindowTitle(QStringLiteral("Set Player Draft Eligibility"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  yearMin_->setObjectName(QStringLiteral("YearMinText"));
  yearMax_->setObjectName(QStringLiteral("YearMaxText"));
  ageMin_->setObjectName(QStringLiteral("AgeMinText"));
  ageMax_->setObjectName(QStringLiteral("AgeMaxText"));
  auto* frame = new QGroupBox(QStringLiteral("Set Player Eligibility Range"), this);
  auto* boxes = new QGridLayout(frame);
  boxes->addWidget(new QLabel(QStringLiteral("Minimum"), frame), 0, 1);
  boxes->addWidget(new QLabel(QStringLiteral("Maximum"), frame), 0, 2);
  boxes->addWidget(new QLabel(QStringLiteral("Year"), frame), 1, 0);
  boxes->addWidget(yearMin_, 1, 1);
  boxes->addWidget(yearMax_, 1, 2);
  boxes->addWidget(new QLabel(QStringLiteral("Age"), frame), 2, 0);
  boxes->addWidget(ageMin_, 2, 1);
  boxes->addWidget(ageMax_, 2, 2);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OkCommand"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &FbDraftEligibility::Ok);
}

void FbDraftEligibility::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // The boxes are refilled from the rules at each showing, so text left from an earlier, unsaved
  // visit disappears.
  const DraftEligibilityEntry shown = ShowDraftEligibility(rules_);
  yearMin_->setText(QString::fromStdString(shown.minYear));
  yearMax_->setText(QString::fromStdString(shown.maxYear));
  ageMin_->setText(QString::fromStdString(shown.minAge));
  ageMax_->setText(QString::fromStdString(shown.maxAge));
}

// Applies the texts to a copy, saves the copy, and only then replaces the shared rules. If the
// save fails, the rules in memory stay as they were and the window remains open.
void FbDraftEligibility::Ok() {
  LeagueRulesRecord changed = rules_;
  // The four texts go by position, minimum before maximum and year before age; as all are strings,
  // a swapped pair would still compile.
  ApplyDraftEligibility(changed, {yearMin_->text().toStdString(), yearMax_->text().toStdString(),
                                  ageMin_->text().toStdString(), ageMax_->text().toStdString()});
  if (!SaveLeagueRules(leagueFolder_, changed, prompt_)) return;
  rules_ = changed;
  accept();
}

}  // namespace fb
