/*
 * Builds the page's widgets once, then on each ShowPlayer fills them from the view that
 * BuildUsageTab makes of the player. User edits go the other way: Connect ties each editable
 * widget to a lambda that goes through Store, which hands the current context to one of the core's
 * setters. Both directions share context_ and filling_, so nothing is written before a player has
 * been shown or while the page is being filled. Text crosses between Qt and the core through
 * UsageTabToQ and FromQ.
 */
#include "reports/playercard/ui/UsageTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "office/PlayerUsage.h"
#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/UsageSettings.h"

namespace fb {

namespace {

// Grid column widths arrive in twips and are divided by this, so a width of 900 becomes 60 pixels.
constexpr int kUsageTabTwipsPerPixel = 15;
// Room for the heading and the eight rows.
constexpr int kUsageGridHeight = 230;

// The core holds text in Windows code page 1252 and Qt holds Unicode. Text must pass through here
// on its way to a widget and through FromQ on its way back, or accented letters would be garbled.
QString UsageTabToQ(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(std::string(text))); }
std::string FromQ(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QLineEdit* UsageTabBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaximumWidth(70);
  return box;
}

QCheckBox* UsageTabCheck(const char* name, const QString& caption, QWidget* parent) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(name);
  return check;
}

// Index 0 is a row of hyphens, 1 is Left and 2 is Right. The index itself goes to the setter and
// comes back in the view, so the order of the entries must not change.
QComboBox* SideList(const char* name, int hyphens, const char* tip, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems({QString(hyphens, '-'), "Left", "Right"});
  list->setToolTip(tip);
  return list;
}

QComboBox* FrequencyList(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  // An entry's place in kUsageFrequencyNames is the value that the setters receive and the view
  // returns, so the list is filled in that order and not sorted.
  for (std::string_view entry : kUsageFrequencyNames) list->addItem(UsageTabToQ(entry));
  return list;
}

QLabel* UsageTabHeading(const char* caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Replaces the lines below a heading. With a heading, two lines and the stretch the count is 4, so
// index 1 is taken three times until only the heading is left.
void ShowLines(QVBoxLayout* layout, const std::vector<std::string>& lines) {
  // Item 0 is the heading.
  while (layout->count() > 1) {
    QLayoutItem* item = layout->takeAt(1);
    // A layout item does not own its widget, so both are deleted. For the stretch widget() is
    // null, and deleting null does nothing.
    delete item->widget();
    delete item;
  }
  // parentWidget() finds the frame only once the layout hangs under the frame's own layout, which
  // the constructor sees to before any player is shown.
  for (const std::string& line : lines) layout->addWidget(new QLabel(UsageTabToQ(line), layout->parentWidget()));
  // The stretch takes up the spare height and keeps the lines together under the heading. The next
  // call removes it with the lines.
  layout->addStretch();
}

void UsageTabPaintGrid(GridTable* table, const TextGrid& grid) {
  const int columns = static_cast<int>(grid.columns.size());
  // The size is set first because the headings and cells below are addressed by index within it.
  table->Reset(static_cast<int>(grid.rows.size()), columns);
  for (int c = 0; c < columns; ++c) {
    const GridColumn& column = grid.columns[static_cast<std::size_t>(c)];
    table->SetHeading(c, UsageTabToQ(column.heading));
    table->SetColumnPixels(c, column.width / kUsageTabTwipsPerPixel);
  }
  // Each row is walked by its own cell count, so a short row simply sets fewer cells; a row must
  // not hold more cells than there are columns.
  for (std::size_t r = 0; r < grid.rows.size(); ++r)
    for (std::size_t c = 0; c < grid.rows[r].size(); ++c)
      table->SetText(static_cast<int>(r), static_cast<int>(c), UsageTabToQ(grid.rows[r][c]));
  table->SetHeadingColors(grid.fixedForeColor, grid.fixedBackColor);
}

}  // namespace

// Creates every widget before laying it out, and calls Connect last because the connections need
// all the pointers set.
UsageTab::UsageTab(QWidget* parent) : PlayerCardTab(parent) {
  setObjectName("UsageTab");
  statusFrame_ = new QGroupBox("Status", this);
  statusFrame_->setObjectName("UsageStatusFrame");
  activeCheck_ = UsageTabCheck("ActiveCheck", "Active", statusFrame_);
  contractText_ = UsageTabBox("ContractText", statusFrame_);
  injuryText_ = UsageTabBox("CurrentInjuryText", statusFrame_);
  auto* status = new QGridLayout(statusFrame_);
  status->addWidget(activeCheck_, 0, 0, 1, 2);
  status->addWidget(new QLabel("Contract Status", statusFrame_), 1, 0);
  status->addWidget(contractText_, 1, 1);
  status->addWidget(new QLabel("Current Injury", statusFrame_), 2, 0);
  status->addWidget(injuryText_, 2, 1);

  // Builds what the two sides have in common. The check array and the two list layouts are passed
  // by reference and so fill the members directly, while the side list must already exist when
  // this is called.
  const auto sideFrame = [this](const char* title, const char* name, std::array<QCheckBox*, 5>& checks,
                                const char* checkName, QComboBox* sideList, QVBoxLayout*& lineups, QVBoxLayout*& depth,
                                const char* lineupHeading, const char* depthHeading) {
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    // The check arrays hold five pointers, so kUsageSituationCount must not exceed five. Object
    // names count from 1: k = 0 gives OffUsageCheck1 on the offence side.
    for (int k = 0; k < kUsageSituationCount; ++k) {
      const QString checkObject = QString("%1%2").arg(checkName).arg(k + 1);
      checks[static_cast<std::size_t>(k)] = UsageTabCheck(
          checkObject.toLatin1().constData(), UsageTabToQ(kUsageSituationNames[static_cast<std::size_t>(k)]), frame);
      layout->addWidget(checks[static_cast<std::size_t>(k)]);
    }
    // The list was created as a child of the page because its frame did not exist yet; here it
    // moves into the frame.
    sideList->setParent(frame);
    layout->addWidget(new QLabel("Preferred Side Of Field", frame));
    layout->addWidget(sideList);
    auto* lists = new QHBoxLayout;
    lineups = new QVBoxLayout;
    lineups->addWidget(UsageTabHeading(lineupHeading, frame));
    depth = new QVBoxLayout;
    depth->addWidget(UsageTabHeading(depthHeading, frame));
    lists->addLayout(lineups);
    lists->addLayout(depth);
    // The row of lists is returned unattached so that the caller can put more controls above it.
    // The caller must then add it to the frame's layout.
    return std::pair{frame, lists};
  };

  offenseSideList_ =
      SideList("OffensePreferredSideList", 64, " Applicable to guards, tackles, WR #1,  and WR #2. ", this);
  auto [offense, offenseLists] = sideFrame("Offense", "UsageOffenseFrame", offUsageChecks_, "OffUsageCheck",
                                           offenseSideList_, offenseLineups_, offenseDepth_, "Lineups", "Depth Chart");
  offenseFrame_ = offense;
  // The cast holds because sideFrame gave the frame a QVBoxLayout.
  auto* offenseLayout = static_cast<QVBoxLayout*>(offenseFrame_->layout());
  splitWideLabel_ = new QLabel("Split Wide", offenseFrame_);
  splitWideList_ = FrequencyList("RbTeSplitWideList", offenseFrame_);
  passBlockLabel_ = new QLabel("Hold In To Pass Block", offenseFrame_);
  passBlockList_ = FrequencyList("RbTePassBlockList", offenseFrame_);
  offenseLayout->addWidget(splitWideLabel_);
  offenseLayout->addWidget(splitWideList_);
  offenseLayout->addWidget(passBlockLabel_);
  offenseLayout->addWidget(passBlockList_);
  // Added after the backs' settings so that it sits below them; the stretch of 1 gives the lineups
  // and depth chart the spare height.
  offenseLayout->addLayout(offenseLists, 1);

  defenseSideList_ = SideList("DefensePreferredSideList", 67,
                              " Applicable to defensive ends, tackles, linebackers, and corners. ", this);
  auto [defense, defenseLists] = sideFrame("Defense", "UsageDefenseFrame", defUsageChecks_, "DefUsageCheck",
                                           defenseSideList_, defenseLineups_, defenseDepth_, "Lineups", "Depth Chart");
  defenseFrame_ = defense;
  static_cast<QVBoxLayout*>(defenseFrame_->layout())->addLayout(defenseLists, 1);

  targetFrame_ = new QGroupBox("Target Usage", this);
  targetFrame_->setObjectName("TargetFrame");
  rushSeasonText_ = UsageTabBox("RushText2", targetFrame_);
  rushGameText_ = UsageTabBox("RushText3", targetFrame_);
  recSeasonText_ = UsageTabBox("RecText2", targetFrame_);
  recGameText_ = UsageTabBox("RecText3", targetFrame_);
  passText_ = UsageTabBox("PassText", targetFrame_);
  // The passing target is for display only: ShowPlayer fills it and Connect ties no handler to it.
  passText_->setReadOnly(true);
  restWhenTiredCheck_ = UsageTabCheck("RestWhenTiredCheck", "Rest When Tired", targetFrame_);
  crunchTimeCheck_ = UsageTabCheck("CrunchTimeCheck", "Play At Crunch Time", targetFrame_);
  blowoutCheck_ = UsageTabCheck("BlowoutCheck", "Play In Blowouts", targetFrame_);
  pullCheck_ = UsageTabCheck("PullWhenOutOfPositionCheck", "Pull When Out Of Position", targetFrame_);
  auto* target = new QGridLayout(targetFrame_);
  target->addWidget(new QLabel("Season", targetFrame_), 0, 1);
  target->addWidget(new QLabel("Game", targetFrame_), 0, 2);
  target->addWidget(new QLabel("Rushing", targetFrame_), 1, 0);
  target->addWidget(rushSeasonText_, 1, 1);
  target->addWidget(rushGameText_, 1, 2);
  target->addWidget(new QLabel("Receiving", targetFrame_), 2, 0);
  target->addWidget(recSeasonText_, 2, 1);
  target->addWidget(recGameText_, 2, 2);
  target->addWidget(new QLabel("Passing", targetFrame_), 3, 0);
  target->addWidget(passText_, 3, 1);
  target->addWidget(restWhenTiredCheck_, 4, 0, 1, 3);
  target->addWidget(crunchTimeCheck_, 5, 0, 1, 3);
  target->addWidget(blowoutCheck_, 6, 0, 1, 3);
  target->addWidget(pullCheck_, 7, 0, 1, 3);

  usageGrid_ = new GridTable(this);
  usageGrid_->setObjectName("STATgrid12");
  usageGrid_->setMinimumHeight(kUsageGridHeight);

  // The offence and defence frames side by side from the left, the status
  // frame and under it the targets at the right, the usage grid below them.
  auto* layout = new QGridLayout(this);
  // Both side frames span all three rows, so their height does not depend on the split between
  // status, targets and grid in the right column.
  layout->addWidget(offenseFrame_, 0, 0, 3, 1);
  layout->addWidget(defenseFrame_, 0, 1, 3, 1);
  layout->addWidget(statusFrame_, 0, 2);
  layout->addWidget(targetFrame_, 1, 2);
  layout->addWidget(usageGrid_, 2, 2);
  // Width is shared 35:35:25, so 950 pixels would split into about 350, 350 and 250 where the
  // minimum widths allow it. Spare height goes to row 2, the usage grid.
  layout->setColumnStretch(0, 35);
  layout->setColumnStretch(1, 35);
  layout->setColumnStretch(2, 25);
  layout->setRowStretch(2, 1);
  Connect();
}

// The one way from a widget to the records. It does nothing while ShowPlayer is filling or before
// the first player is shown. The setter runs before this returns, so the handlers may capture
// their arguments by reference.
template <class Setter>
void UsageTab::Store(Setter&& setter) {
  if (filling_ || context_ == nullptr) return;
  setter(*context_);
}

// Uses clicked, textEdited and activated, which Qt sends for user actions and not for setChecked,
// setText or setCurrentIndex. Filling the page therefore does not come back as edits, and filling_
// is a second guard.
void UsageTab::Connect() {
  connect(activeCheck_, &QCheckBox::clicked, this,
          [this](bool on) { Store([&](PlayerCardContext& c) { SetUsageActive(c, on); }); });
  // textEdited fires at every keystroke, so typing 12 passes "1" and then "12", and clearing the
  // box passes an empty text.
  connect(contractText_, &QLineEdit::textEdited, this,
          [this](const QString& text) { Store([&](PlayerCardContext& c) { SetUsageContract(c, FromQ(text)); }); });
  connect(injuryText_, &QLineEdit::textEdited, this,
          [this](const QString& text) { Store([&](PlayerCardContext& c) { SetUsageInjuryWeeks(c, FromQ(text)); }); });
  const std::array<std::pair<QLineEdit*, UsageTarget>, 4> targets{{{rushSeasonText_, UsageTarget::RushSeason},
                                                                   {rushGameText_, UsageTarget::RushGame},
                                                                   {recSeasonText_, UsageTarget::ReceivingSeason},
                                                                   {recGameText_, UsageTarget::ReceivingGame}}};
  for (const auto& [box, which] : targets) {
    // The target is captured by value because the array it comes from is gone when Connect
    // returns.
    connect(box, &QLineEdit::textEdited, this, [this, which](const QString& text) {
      Store([&](PlayerCardContext& c) { SetUsageTarget(c, which, FromQ(text)); });
    });
  }
  // The setters number the situations from 1 and the arrays from 0, so k goes to the setter and i
  // picks the box.
  for (int k = 1; k <= kUsageSituationCount; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    connect(offUsageChecks_[i], &QCheckBox::clicked, this, [this, k](bool on) {
      Store([&](PlayerCardContext& c) { SetOffenseUsage(c, k, on); });
      // Runs after Store so that the listener finds the new setting already in the records. An
      // unset callback is skipped.
      if (usageChanged_) usageChanged_();
    });
    connect(defUsageChecks_[i], &QCheckBox::clicked, this, [this, k](bool on) {
      Store([&](PlayerCardContext& c) { SetDefenseUsage(c, k, on); });
      if (usageChanged_) usageChanged_();
    });
  }
  // The four lists differ only in their setter, so a plain function pointer is captured and given
  // the chosen index.
  const auto listHandler = [this](QComboBox* list, bool (*setter)(PlayerCardContext&, int)) {
    connect(list, &QComboBox::activated, this,
            [this, setter](int index) { Store([&](PlayerCardContext& c) { setter(c, index); }); });
  };
  listHandler(offenseSideList_, &SetOffensePreferredSide);
  listHandler(defenseSideList_, &SetDefensePreferredSide);
  listHandler(splitWideList_, &SetSplitWide);
  listHandler(passBlockList_, &SetHoldInToPassBlock);
  const std::array<std::pair<QCheckBox*, UsageFlag>, 4> flags{{{restWhenTiredCheck_, UsageFlag::RestWhenTired},
                                                               {crunchTimeCheck_, UsageFlag::PlayAtCrunchTime},
                                                               {blowoutCheck_, UsageFlag::PlayInBlowouts},
                                                               {pullCheck_, UsageFlag::PullWhenOutOfPosition}}};
  for (const auto& [check, flag] : flags) {
    connect(check, &QCheckBox::clicked, this,
            [this, flag](bool on) { Store([&](PlayerCardContext& c) { SetUsageFlag(c, flag, on); }); });
  }
}

// Keeps a pointer to the context for later edits, so the context must outlive its use here or be
// replaced by another ShowPlayer call.
void UsageTab::ShowPlayer(PlayerCardContext& context) {
  context_ = &context;
  filling_ = true;
  const UsageTabView view = BuildUsageTab(context);
  offenseFrame_->setEnabled(view.sidesEnabled);
  defenseFrame_->setEnabled(view.sidesEnabled);
  activeCheck_->setChecked(view.active);
  rushSeasonText_->setText(UsageTabToQ(view.rushSeason));
  rushGameText_->setText(UsageTabToQ(view.rushGame));
  recSeasonText_->setText(UsageTabToQ(view.receivingSeason));
  recGameText_->setText(UsageTabToQ(view.receivingGame));
  passText_->setText(UsageTabToQ(view.passSeason));
  injuryText_->setText(UsageTabToQ(view.injuryWeeks));
  contractText_->setText(UsageTabToQ(view.contract));
  for (std::size_t k = 0; k < offUsageChecks_.size(); ++k) {
    offUsageChecks_[k]->setChecked(view.offenseUsage[k]);
    defUsageChecks_[k]->setChecked(view.defenseUsage[k]);
  }
  offenseSideList_->setCurrentIndex(view.offensePreferredSide);
  defenseSideList_->setCurrentIndex(view.defensePreferredSide);
  restWhenTiredCheck_->setChecked(view.restWhenTired);
  crunchTimeCheck_->setChecked(view.playAtCrunchTime);
  blowoutCheck_->setChecked(view.playInBlowouts);
  pullCheck_->setChecked(view.pullWhenOutOfPosition);
  // The element type is spelled out because labels and combo boxes have different pointer types
  // and none could be deduced. The lists still get their indexes below when they are hidden.
  for (QWidget* back :
       std::initializer_list<QWidget*>{splitWideLabel_, splitWideList_, passBlockLabel_, passBlockList_})
    back->setVisible(view.backSettingsShown);
  splitWideList_->setCurrentIndex(view.splitWide);
  passBlockList_->setCurrentIndex(view.holdInToPassBlock);
  ShowLines(offenseLineups_, view.offenseLineups);
  ShowLines(offenseDepth_, view.offenseDepth);
  ShowLines(defenseLineups_, view.defenseLineups);
  ShowLines(defenseDepth_, view.defenseDepth);
  usageGrid_->setVisible(view.usageGridShown);
  // The grid is painted only when shown; a hidden grid keeps its former contents until a later
  // player needs it.
  if (view.usageGridShown) UsageTabPaintGrid(usageGrid_, view.usageGrid);
  filling_ = false;
}

// The parent deletes the page with its other children; with a null parent the caller owns it.
PlayerCardTab* MakeUsageTab(QWidget* parent) { return new UsageTab(parent); }

}  // namespace fb
