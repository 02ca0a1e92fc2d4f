/*
 * Builds a dialog that edits weekdays directly in the caller's schedule, with no working copy to
 * commit. Activating a list row goes to ChooseWeekday, which changes one game; a Tools entry goes
 * to SetMany, which asks first and then changes a week or the season. Both accept the dialog after
 * a change. OpenWeekdayDialog looks up the game's week, shows the dialog and returns at once, so
 * the schedule and prompt are still in use after it returns.
 */
#include "seasonscreen/ui/WeekdayDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "seasonscreen/ScheduleEditing.h"

namespace fb {

namespace {

struct ManyEntry {
  const char* caption;
  bool wholeSeason;
  std::uint8_t weekday;
};

// The position here is the index SetMany receives, so entry 4 is Saturday for the whole season;
// the weekday values match the list rows filled in the constructor.
constexpr std::array<ManyEntry, 6> kManyEntries{{
    {"Set All Games This Week To N/A", false, 0},
    {"Set All Games This Week To Saturday", false, 7},
    {"Set All Games This Week To Sunday", false, 1},
    {"Set All Games This Season To N/A", true, 0},
    {"Set All Games This Season To Saturday", true, 7},
    {"Set All Games This Season To Sunday", true, 1},
}};

}  // namespace

WeekdayDialog::WeekdayDialog(Schedule& schedule, int game, int week, Prompt& prompt, QWidget* parent)
    : QDialog(parent), schedule_(schedule), game_(game), week_(week), prompt_(prompt) {
  setObjectName(QStringLiteral("FBWeekDayChoice"));
  setWindowTitle(QStringLiteral("Weekday Choice"));
  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  QMenu* tools = menus->addMenu(QStringLiteral("Tools"));
  for (int e = 0; e < static_cast<int>(kManyEntries.size()); ++e)
    tools->addAction(QString::fromLatin1(kManyEntries[static_cast<std::size_t>(e)].caption), this,
                     [this, e] { SetMany(e); });
  layout->setMenuBar(menus);
  layout->addWidget(new QLabel(QStringLiteral("Double-click To Select A Weekday."), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("WeekdayList"));
  // The row number equals the stored weekday: 0 is N/A, 1 Sunday, up to 7 Saturday. Reordering the
  // rows would change what gets stored.
  list_->addItems({"N/A", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
  layout->addWidget(list_);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelCommand"));
  layout->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { ChooseWeekday(list_->row(item)); });

  const bool known = game_ >= 1 && game_ <= schedule_.ScheduleGameCount();
  const int weekday = known ? schedule_.ScheduleGames[static_cast<std::size_t>(game_ - 1)].Weekday : 0;
  // A stored value above 7 has no row and shows as N/A; the schedule itself keeps it until a
  // choice is made.
  list_->setCurrentRow(weekday <= 7 ? weekday : 0);
  list_->setEnabled(known);
}

void WeekdayDialog::ChooseWeekday(int weekday) {
  if (game_ < 1 || game_ > schedule_.ScheduleGameCount() || weekday < 0 || weekday > 7) return;
  schedule_.ScheduleGames[static_cast<std::size_t>(game_ - 1)].Weekday = static_cast<std::uint8_t>(weekday);
  accept();
}

void WeekdayDialog::SetMany(int entry) {
  if (entry < 0 || entry >= static_cast<int>(kManyEntries.size())) return;
  const ManyEntry& e = kManyEntries[static_cast<std::size_t>(entry)];
  const std::string question = std::string(e.caption) + "?";
  // Declining leaves the schedule unchanged and the dialog open.
  if (!prompt_.AskYesNo(question, question)) return;
  SetWeekdays(schedule_, e.wholeSeason ? 0 : week_, e.weekday);
  accept();
}

void OpenWeekdayDialog(Schedule& schedule, int game, Prompt& prompt, QWidget* over, std::function<void()> chosen) {
  const bool known = game >= 1 && game <= schedule.ScheduleGameCount();
  const int week = known ? schedule.ScheduleGames[static_cast<std::size_t>(game - 1)].Week : 0;
  auto* dialog = new WeekdayDialog(schedule, game, week, prompt, over);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The finished signal is emitted for accept and reject alike, so the callback also runs after
  // Cancel.
  QObject::connect(dialog, &QDialog::finished, dialog, [chosen = std::move(chosen)] {
    if (chosen) chosen();
  });
  dialog->open();
}

}  // namespace fb
