/*
 * Shows how a side's players are to be used on offense and defense, one player at a time, and
 * changes their records in side_ as the user edits. Choosing a line sets playerIndex_, and
 * DisplayPlayer then fills the widgets from that player's block. The handlers made in Connect
 * write back through Current, which yields null when no valid player is chosen. While
 * DisplayPlayer runs, filling_ is true, so that filling the boxes does not store anything. There
 * is no cancel: Exit merely closes the window, and saving is left to others.
 */
#include "office/ui/UsageForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "office/PlayerUsage.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// For text out of the team's records, which is Windows-1252; the program's own captions go through
// FromView instead.
QString UsageFormFromRecord(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Passes the length along, because a string_view need not end in a null character.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The row number is the stored value: 0 for no preference, 1 for left and 2 for right. The entries
// must keep this order.
QComboBox* SideList(QWidget* parent, const char* name, const char* tip) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems({"----------", "Left", "Right"});
  list->setToolTip(tip);
  return list;
}

// Here too the row is what gets stored in the profile, so the order of kUsageLevelNames is part of
// the data.
QComboBox* LevelList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (const std::string_view level : kUsageLevelNames) list->addItem(FromView(level));
  return list;
}

// Read-only boxes merely report a value; the others are connected to StoreTarget.
QLineEdit* UsageFormBox(QWidget* parent, const QString& name, bool readOnly = false) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(readOnly);
  box->setMaximumWidth(60);
  return box;
}

// These lists are for reading only, hence no selection.
QListWidget* LineList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  return list;
}

// Replaces the old lines altogether and takes the new ones as UTF-8, without the conversion that
// record text needs.
void Fill(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

std::string TeamName(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

}  // namespace

// Connect has to run before the first line is selected below, since it is that selection's signal
// that sets playerIndex_ and displays the first player. With an empty list no player is current
// and the title stays without a name.
UsageForm::UsageForm(PlaySide& side, std::vector<int> slots, const UsageFormSettings& settings, QWidget* parent)
    : QDialog(parent), side_(side), slots_(std::move(slots)), settings_(settings) {
  setObjectName("USAGEFORM");
  Build();
  Connect();

  setWindowTitle(UsageFormFromRecord(TeamName(side_) + " Player Usage"));
  activeCheck_->setEnabled(settings_.activeEnabled);
  for (const int slot : slots_) {
    // A slot out of range still gets a blank line, so that list rows and slots_ stay in step: with
    // slots 12, 0 and 7, row 2 is still slot 7.
    const bool valid = slot >= 1 && slot <= kMaxPlayerSlot;
    playerList_->addItem(valid ? UsageFormFromRecord(side_.firstNames[slot] + " " + side_.lastNames[slot]) : QString());
  }
  if (playerList_->count() > 0) playerList_->setCurrentRow(0);
}

// Creates the widgets and lays them out, without values and without connections. Connect and
// DisplayPlayer use the members set here, so this has to come first.
void UsageForm::Build() {
  auto* menus = new QMenuBar(this);
  QMenu* tools = menus->addMenu("Tools");
  realUsageAction_ = tools->addAction("Set All Players To Real Usage");
  realUsageAction_->setObjectName("RealUsageMenu");
  allActiveAction_ = tools->addAction("Set All Players To Active");
  allActiveAction_->setObjectName("AllActiveMenu");

  auto* offense = new QGroupBox("Offense", this);
  offense->setObjectName("UsageOffenseFrame");
  auto* defense = new QGroupBox("Defense", this);
  defense->setObjectName("UsageDefenseFrame");
  auto* offenseLayout = new QGridLayout(offense);
  auto* defenseLayout = new QGridLayout(defense);
  // Situations count from 1 in the object names and from 0 in the arrays and grid rows, so
  // OffUsageCheck1 is element 0 in row 0. The fixed rows below start at 5, which leaves room for
  // at most five situations.
  for (int s = 0; s < kUsageSituationCount; ++s) {
    const QString name = FromView(kUsageSituationNames[static_cast<std::size_t>(s)]);
    offUsageChecks_[static_cast<std::size_t>(s)] = new QCheckBox(name, offense);
    offUsageChecks_[static_cast<std::size_t>(s)]->setObjectName(QString("OffUsageCheck%1").arg(s + 1));
    offenseLayout->addWidget(offUsageChecks_[static_cast<std::size_t>(s)], s, 0, 1, 2);
    defUsageChecks_[static_cast<std::size_t>(s)] = new QCheckBox(name, defense);
    defUsageChecks_[static_cast<std::size_t>(s)]->setObjectName(QString("DefUsageCheck%1").arg(s + 1));
    defenseLayout->addWidget(defUsageChecks_[static_cast<std::size_t>(s)], s, 0, 1, 2);
  }
  offenseSideList_ =
      SideList(offense, "OffensePreferredSideList", " Applicable to guards, tackles, WR #1,  and WR #2. ");
  defenseSideList_ = SideList(defense, "DefensePreferredSideList",
                              " Applicable to defensive ends, tackles, linebackers, and corners. ");
  passBlockList_ = LevelList(offense, "RbTePassBlockList");
  splitWideList_ = LevelList(offense, "RbTeSplitWideList");
  // The two captions are kept as members because DisplayPlayer hides them together with their
  // lists.
  passBlockLabel_ = new QLabel("Hold In To Pass Block", offense);
  splitWideLabel_ = new QLabel("Split Wide", offense);
  offenseLineups_ = LineList(offense, "OffenseLineupList");
  offenseDepth_ = LineList(offense, "OffenseDepthList");
  defenseLineups_ = LineList(defense, "DefenseLineupList");
  defenseDepth_ = LineList(defense, "DefenseDepthList");

  offenseLayout->addWidget(new QLabel("Preferred Side Of Field", offense), 5, 0);
  offenseLayout->addWidget(offenseSideList_, 5, 1);
  offenseLayout->addWidget(passBlockLabel_, 6, 0);
  offenseLayout->addWidget(passBlockList_, 6, 1);
  offenseLayout->addWidget(splitWideLabel_, 7, 0);
  offenseLayout->addWidget(splitWideList_, 7, 1);
  offenseLayout->addWidget(new QLabel("Lineups", offense), 8, 0);
  offenseLayout->addWidget(new QLabel("Depth Chart", offense), 8, 1);
  offenseLayout->addWidget(offenseLineups_, 9, 0);
  offenseLayout->addWidget(offenseDepth_, 9, 1);
  // Uses the offense's row numbers; rows 6 and 7 stay empty because the two settings for backs
  // exist on the offense only.
  defenseLayout->addWidget(new QLabel("Preferred Side Of Field", defense), 5, 0);
  defenseLayout->addWidget(defenseSideList_, 5, 1);
  defenseLayout->addWidget(new QLabel("Lineups", defense), 8, 0);
  defenseLayout->addWidget(new QLabel("Depth Chart", defense), 8, 1);
  defenseLayout->addWidget(defenseLineups_, 9, 0);
  defenseLayout->addWidget(defenseDepth_, 9, 1);

  auto* status = new QGroupBox("Status", this);
  status->setObjectName("UsageStatusFrame");
  auto* statusLayout = new QGridLayout(status);
  activeCheck_ = new QCheckBox("Active", status);
  activeCheck_->setObjectName("ActiveCheck");
  injuryText_ = UsageFormBox(status, "CurrentInjuryText", true);
  contractText_ = UsageFormBox(status, "ContractText", true);
  statusLayout->addWidget(activeCheck_, 0, 0, 1, 2);
  statusLayout->addWidget(new QLabel("Current Injury", status), 1, 0);
  statusLayout->addWidget(injuryText_, 1, 1);
  statusLayout->addWidget(new QLabel("Contract Status", status), 2, 0);
  statusLayout->addWidget(contractText_, 2, 1);

  auto* target = new QGroupBox("Target Usage", this);
  target->setObjectName("TargetFrame");
  auto* targetLayout = new QGridLayout(target);
  // In each pair the name ending in 2 is the season target and the one ending in 3 the game
  // target.
  rushSeason_ = UsageFormBox(target, "RushText2");
  rushGame_ = UsageFormBox(target, "RushText3");
  recSeason_ = UsageFormBox(target, "RecText2");
  recGame_ = UsageFormBox(target, "RecText3");
  // Read-only, so the pass target is shown but, unlike the four boxes above, has no handler in
  // Connect.
  passText_ = UsageFormBox(target, "PassText", true);
  targetLayout->addWidget(new QLabel("Season", target), 0, 1);
  targetLayout->addWidget(new QLabel("Game", target), 0, 2);
  targetLayout->addWidget(new QLabel("Rushes", target), 1, 0);
  targetLayout->addWidget(rushSeason_, 1, 1);
  targetLayout->addWidget(rushGame_, 1, 2);
  targetLayout->addWidget(new QLabel("Receptions", target), 2, 0);
  targetLayout->addWidget(recSeason_, 2, 1);
  targetLayout->addWidget(recGame_, 2, 2);
  targetLayout->addWidget(new QLabel("Passes", target), 3, 0);
  targetLayout->addWidget(passText_, 3, 1);
  restCheck_ = new QCheckBox("Rest When Tired", target);
  restCheck_->setObjectName("RestWhenTiredCheck");
  crunchCheck_ = new QCheckBox("Play At Crunch Time", target);
  crunchCheck_->setObjectName("CrunchTimeCheck");
  blowoutCheck_ = new QCheckBox("Play In Blowouts", target);
  blowoutCheck_->setObjectName("BlowoutCheck");
  pullCheck_ = new QCheckBox("Pull When Out Of Position", target);
  pullCheck_->setObjectName("PullWhenOutOfPositionCheck");
  targetLayout->addWidget(restCheck_, 4, 0, 1, 3);
  targetLayout->addWidget(crunchCheck_, 5, 0, 1, 3);
  targetLayout->addWidget(blowoutCheck_, 6, 0, 1, 3);
  targetLayout->addWidget(pullCheck_, 7, 0, 1, 3);

  playerList_ = new QListWidget(this);
  playerList_->setObjectName("PlayerList");
  exitButton_ = new QPushButton("Exit", this);
  exitButton_->setObjectName("Command1");
  // Buttons in a QDialog are auto-default, so without this Enter in a target box would press Exit
  // and close the window.
  exitButton_->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(playerList_, 1);
  left->addWidget(exitButton_);
  auto* right = new QVBoxLayout;
  right->addWidget(status);
  right->addWidget(target);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addWidget(offense, 1);
  body->addWidget(defense, 1);
  body->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  // Given to the layout as its menu bar, so that it gets its own space above the rest instead of
  // lying over it.
  layout->setMenuBar(menus);
  layout->addLayout(body);
}

// Ties each widget to the record field it edits. The handlers look up the current player when they
// fire, so they are connected once and serve whichever player is shown.
void UsageForm::Connect() {
  connect(playerList_, &QListWidget::currentRowChanged, this, [this](int row) { SelectLine(row); });
  connect(exitButton_, &QPushButton::clicked, this, [this] { accept(); });
  // Both menu commands change the whole side, the player shown included, so the window is filled
  // again afterwards.
  connect(realUsageAction_, &QAction::triggered, this, [this] {
    SetAllToRealUsage(side_, settings_.teamNumber);
    DisplayPlayer();
  });
  connect(allActiveAction_, &QAction::triggered, this, [this] {
    SetAllActive(side_);
    DisplayPlayer();
  });

  // Connects a check box to a small function that stores 1 or 0 in the player's block. That
  // function is copied into the handler, because it has to outlive this loop and Connect itself.
  const auto onCheck = [this](QCheckBox* box, auto&& store) {
    connect(box, &QCheckBox::toggled, this, [this, store](bool checked) {
      if (PlayerBlock* block = Current(); block != nullptr && !filling_) store(*block, checked ? 1 : 0);
    });
  };
  // The handlers capture s by value and keep the count from 1 that UsageSituationFlag expects; k
  // is the matching array index. UsageSituationFlag returns a reference, so assigning to it
  // changes the profile.
  for (int s = 1; s <= kUsageSituationCount; ++s) {
    const auto k = static_cast<std::size_t>(s - 1);
    onCheck(offUsageChecks_[k], [s](PlayerBlock& b, int v) {
      UsageSituationFlag(b.profile.offenseUsage, s) = static_cast<std::uint8_t>(v);
    });
    onCheck(defUsageChecks_[k], [s](PlayerBlock& b, int v) {
      UsageSituationFlag(b.profile.defenseUsage, s) = static_cast<std::uint8_t>(v);
    });
  }
  onCheck(restCheck_, [](PlayerBlock& b, int v) { b.profile.restWhenTired = static_cast<std::uint8_t>(v); });
  onCheck(crunchCheck_, [](PlayerBlock& b, int v) { b.profile.playAtCrunchTime = static_cast<std::uint8_t>(v); });
  onCheck(blowoutCheck_, [](PlayerBlock& b, int v) { b.profile.playInBlowouts = static_cast<std::uint8_t>(v); });
  onCheck(pullCheck_, [](PlayerBlock& b, int v) { b.profile.pullWhenOutOfPosition = static_cast<std::uint8_t>(v); });
  // Not done through onCheck, because the change is made by SetPlayerActive, which also takes
  // whether a game is in progress. The redisplay then sets the box from the stored status, so the
  // two agree whatever came of the request.
  connect(activeCheck_, &QCheckBox::toggled, this, [this](bool checked) {
    if (filling_ || Current() == nullptr) return;
    SetPlayerActive(side_, playerIndex_, checked, settings_.gameInProgress);
    DisplayPlayer();
  });

  // The field is given as a pointer to member, so one handler serves four settings. The row is
  // stored as it is, and -1, no selection, is skipped.
  const auto onList = [this](QComboBox* list, std::uint8_t PlayerProfile::*field) {
    connect(list, &QComboBox::currentIndexChanged, this, [this, field](int index) {
      if (PlayerBlock* block = Current(); block != nullptr && !filling_ && index >= 0)
        block->profile.*field = static_cast<std::uint8_t>(index);
    });
  };
  onList(offenseSideList_, &PlayerProfile::offensePreferredSide);
  onList(defenseSideList_, &PlayerProfile::defensePreferredSide);
  onList(passBlockList_, &PlayerProfile::passBlockChoice);
  onList(splitWideList_, &PlayerProfile::otherUsageSetting);

  // The runs and catches targets are kept as pairs, season first.
  const auto onTarget = [this](QLineEdit* box, IntegerCounter PlayerRatingsRecord::*field, std::size_t element,
                               int high) {
    // Uses textEdited, which setText does not emit, so neither DisplayPlayer nor the reset in
    // StoreTarget calls this again.
    connect(box, &QLineEdit::textEdited, this,
            [this, box, field, element, high] { StoreTarget(box, field, element, high); });
  };
  // Element 0 is the season target and element 1 the game target. Rushes and receptions have their
  // own season limits but share the one for a game.
  onTarget(rushSeason_, &PlayerRatingsRecord::runTargets, 0, kRushTargetSeasonMax);
  onTarget(rushGame_, &PlayerRatingsRecord::runTargets, 1, kTargetGameMax);
  onTarget(recSeason_, &PlayerRatingsRecord::catchTargets, 0, kReceptionTargetSeasonMax);
  onTarget(recGame_, &PlayerRatingsRecord::catchTargets, 1, kTargetGameMax);
}

// Runs at each edit of the box, so a value is stored while it is still being typed. With 12
// stored, an entry that is refused turns the box back to 12.
void UsageForm::StoreTarget(QLineEdit* box, IntegerCounter PlayerRatingsRecord::*field, std::size_t element, int high) {
  PlayerBlock* block = Current();
  if (block == nullptr || filling_) return;
  // A reference into the player's record, so an accepted value is in place as soon as
  // StoreUsageTarget returns, and a refused one can be replaced by what is stored.
  std::int16_t& stored = (block->ratings.*field)[element];
  // A refused entry shows the stored value again, so the box never shows
  // what the player does not have.
  if (!StoreUsageTarget(stored, box->text().toStdString(), high)) box->setText(QString::number(stored));
}

// Slots count from 1. The result is null until a line has been selected and also for a line whose
// slot is out of range, so callers must check it.
PlayerBlock* UsageForm::Current() {
  return playerIndex_ >= 1 && playerIndex_ <= kMaxPlayerSlot ? &side_.players[playerIndex_] : nullptr;
}

// The list reports row -1 when nothing is current; the player shown before then stays current.
void UsageForm::SelectLine(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= slots_.size()) return;
  playerIndex_ = slots_[static_cast<std::size_t>(row)];
  DisplayPlayer();
}

// Fills the window from the current player's block and does nothing without one. It is also the
// way to refresh after a command has changed the records.
void UsageForm::DisplayPlayer() {
  PlayerBlock* block = Current();
  if (block == nullptr) return;
  // Stays set until the last widget is filled. Otherwise a half-filled window would write into the
  // record, and setting the Active box would start this method again from within.
  filling_ = true;
  setWindowTitle(UsageFormFromRecord(TeamName(side_) + " Player Usage: " + side_.firstNames[playerIndex_] + " " +
                                     side_.lastNames[playerIndex_]));
  const PlayerRatingsRecord& r = block->ratings;
  // Status 0 is what counts as active here; any other value leaves the box clear.
  activeCheck_->setChecked(block->player.status == 0);
  rushSeason_->setText(QString::number(r.runTargets[0]));
  rushGame_->setText(QString::number(r.runTargets[1]));
  recSeason_->setText(QString::number(r.catchTargets[0]));
  recGame_->setText(QString::number(r.catchTargets[1]));
  passText_->setText(QString::number(r.passAttemptTarget));
  injuryText_->setText(QString::number(block->player.injuryGames));
  contractText_->setText(UsageFormFromRecord(TrimBlanks(r.contract)));

  // Has to come before the profile is read, so that the boxes and lists below show the settings as
  // this call leaves them.
  SettleUsageSettings(*block);
  const PlayerProfile& p = block->profile;
  // Only the value 1 counts as set, for these flags and for the situation flags in the loop.
  restCheck_->setChecked(p.restWhenTired == 1);
  crunchCheck_->setChecked(p.playAtCrunchTime == 1);
  blowoutCheck_->setChecked(p.playInBlowouts == 1);
  pullCheck_->setChecked(p.pullWhenOutOfPosition == 1);
  for (int s = 1; s <= kUsageSituationCount; ++s) {
    offUsageChecks_[static_cast<std::size_t>(s - 1)]->setChecked(UsageSituationFlag(p.offenseUsage, s) == 1);
    defUsageChecks_[static_cast<std::size_t>(s - 1)]->setChecked(UsageSituationFlag(p.defenseUsage, s) == 1);
  }
  offenseSideList_->setCurrentIndex(p.offensePreferredSide);
  defenseSideList_->setCurrentIndex(p.defensePreferredSide);

  // Lineups and depth charts are worked out anew at each display, so they also follow a change of
  // the active status.
  const UsageListings listings = BuildUsageListings(side_, playerIndex_, settings_.gameInProgress);
  Fill(offenseLineups_, listings.offenseLineups);
  Fill(defenseLineups_, listings.defenseLineups);
  Fill(offenseDepth_, listings.offenseDepth);
  Fill(defenseDepth_, listings.defenseDepth);

  // Holding in to block and splitting wide concern only some positions. The position is trimmed
  // first because HasBackUsage gets it without its padding.
  const bool back = HasBackUsage(TrimBlanks(block->player.offensePosition));
  for (QWidget* w : std::initializer_list<QWidget*>{passBlockLabel_, passBlockList_, splitWideLabel_, splitWideList_})
    w->setVisible(back);
  // Set even while hidden, so that the lists hold this player's values and not those of the one
  // shown before.
  passBlockList_->setCurrentIndex(p.passBlockChoice);
  splitWideList_->setCurrentIndex(p.otherUsageSetting);
  filling_ = false;
}

}  // namespace fb
