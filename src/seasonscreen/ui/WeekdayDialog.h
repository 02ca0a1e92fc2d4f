#pragma once
// "Weekday Choice": the weekday of one schedule game, chosen by a
// double-click, and from its Tools menu one weekday for a whole week or the
// whole season.

#include <QDialog>
#include <functional>

#include "platform/Prompt.h"
#include "store/ScheduleFile.h"

class QListWidget;

namespace fb {

class WeekdayDialog final : public QDialog {
  Q_OBJECT

 public:
  // `game` is the 1-based schedule index of the game to edit, 0 for none
  // (the list is then disabled); `week` is the week the Tools menu's week
  // entries change. The schedule and prompt must outlive the dialog.
  WeekdayDialog(Schedule& schedule, int game, int week, Prompt& prompt, QWidget* parent = nullptr);
  WeekdayDialog(const WeekdayDialog&) = delete;
  WeekdayDialog& operator=(const WeekdayDialog&) = delete;

  QListWidget& List() const { return *list_; }
  // A double-click on list position `weekday`.
  void ChooseWeekday(int weekday);
  // Tools menu entry 0..5, in the menu's order.
  void SetMany(int entry);

 private:
  Schedule& schedule_;
  int game_;
  int week_;
  Prompt& prompt_;
  QListWidget* list_;
};

// The dialog for game `game` over `over`, modal to it without a loop of its
// own: the Tools menu's week is the game's. `chosen` runs once it has
// closed.
void OpenWeekdayDialog(Schedule& schedule, int game, Prompt& prompt, QWidget* over, std::function<void()> chosen);

}  // namespace fb
