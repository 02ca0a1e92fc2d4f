#pragma once
// "Delete\Release Multiple Players": one of the roster tools applied to
// several players of the team at once. Releases commit the team and the
// free-agent pool at once; the other changes stay in memory until the
// roster screen saves the team.

#include <QDialog>
#include <vector>

#include "office/PlayerTools.h"

class QLabel;
class QListWidget;

namespace fb {

class FBMoveMultiplePlayers final : public QDialog {
  Q_OBJECT

 public:
  // `gridSlots` are the roster grid's slots in its shown order; the
  // context's side and prompt outlive the window.
  FBMoveMultiplePlayers(PlayerToolContext tools, std::vector<int> gridSlots, QWidget* parent = nullptr);
  FBMoveMultiplePlayers(const FBMoveMultiplePlayers&) = delete;
  FBMoveMultiplePlayers& operator=(const FBMoveMultiplePlayers&) = delete;

  void DisplayPlayers();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Run(PlayerGroupAction action);

  PlayerToolContext tools_;
  std::vector<int> gridSlots_;
  // The roster slot of each list item.
  std::vector<int> itemSlots_;
  QListWidget* playerList_ = nullptr;
  QLabel* teamLabel_ = nullptr;
};

}  // namespace fb
