#pragma once
// The Team Reports window's statistics panel: the `StatPicture` with its ten
// grid pairs and the `StatPictureList` that picks "Offense", "Defense",
// "Special" or "Injuries". The panel draws what it is given; the window
// builds the page.

#include <QWidget>
#include <optional>

#include "reports/teamreports/StatGrids.h"
#include "reports/teamreports/ui/StatGridPaint.h"

class QListWidget;
class QScrollArea;

namespace fb {

class StatGridPanel final : public QWidget {
 public:
  explicit StatGridPanel(QWidget* parent = nullptr);
  StatGridPanel(const StatGridPanel&) = delete;
  StatGridPanel& operator=(const StatGridPanel&) = delete;

  void Show(StatPage page, std::optional<StatGridColors> colors);
  QListWidget& List() { return *list_; }
  GridTable& Grid(int number) { return *grids_[static_cast<std::size_t>(number - 1)]; }
  GridTable& TeamLine(int number) { return *headers_[static_cast<std::size_t>(number - 1)]; }
  QWidget& Picture() { return *picture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Repaint();

  QScrollArea* scroll_ = nullptr;
  QWidget* picture_ = nullptr;
  QListWidget* list_ = nullptr;
  StatGridTables grids_{};
  StatGridTables headers_{};
  StatPage page_;
  std::optional<StatGridColors> colors_;
};

}  // namespace fb
