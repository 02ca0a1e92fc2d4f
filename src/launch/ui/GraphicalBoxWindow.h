#pragma once
// `FbBox2013`, "Box": the graphical box score of the game just played, a
// scrolling page of both teams' passing and rushing grids under their
// logos, names, scores and nicknames. The page is built anew at every
// showing from the game's tables as they are then.

#include <QDialog>
#include <filesystem>

#include "launch/GraphicalBox.h"

class QLabel;
class QScrollArea;
class QTableWidget;

namespace fb {

class Game;

class GraphicalBoxWindow final : public QDialog {
  Q_OBJECT

 public:
  GraphicalBoxWindow(const Game& game, std::filesystem::path logoFolder, QWidget* parent = nullptr);
  GraphicalBoxWindow(const GraphicalBoxWindow&) = delete;
  GraphicalBoxWindow& operator=(const GraphicalBoxWindow&) = delete;
  ~GraphicalBoxWindow() override;

  // Passing (section 0) or rushing (1) body grid of side 1 or 2.
  QTableWidget* Body(int section, int side) const;
  QLabel* TeamLine() const { return teamLine_; }
  QLabel* Logo(int side) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildPage();

  const Game& game_;
  std::filesystem::path logoFolder_;
  QScrollArea* scroll_ = nullptr;
  QLabel* teamLine_ = nullptr;
  QLabel* logos_[2] = {nullptr, nullptr};
  QTableWidget* bodies_[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
};

}  // namespace fb
