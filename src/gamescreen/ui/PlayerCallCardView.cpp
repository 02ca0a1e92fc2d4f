// The player call card: a click on one of the offence's six player labels
// shows that player's plays in the play list's box, a double click on a row
// calls it, and the "+" label switches between the short and the expanded
// list.

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <functional>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "gamescreen/PlayerCallCard.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "platform/Cp1252.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

QString PlayerCallCardViewText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Turns a left click on a label into a call.
class LabelClick final : public QObject {
 public:
  LabelClick(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      onClick_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

void GameScreenWindow::SetUpPlayerCallCard() {
  expandedLabel_ = new QLabel("+", playListBox_);
  expandedLabel_->setObjectName("ExpandedLabel");
  expandedLabel_->hide();
  expandedLabel_->installEventFilter(new LabelClick(expandedLabel_, [this] {
    // The choice of list is kept with the set-up for the next card.
    auto& expanded = program_.setup.record.ExpandedPlayCard;
    expanded = expanded == 1 ? 0 : 1;
    SaveSetup();
    if (listSlot_ != 0) ShowPlayerCallCard(listSlot_);
  }));
  playListBottom_ = new QLabel(playListBox_);
  playListBottom_->setObjectName("PlayListBottomLabel");
  playListBottom_->setFont(QFont("Courier New"));
  playListBottom_->hide();
  for (std::size_t k = 0; k < playerLabels_.size(); ++k) {
    QLabel* label = playerLabels_[k];
    label->installEventFilter(new LabelClick(label, [this, k] { ShowPlayerCallCard(static_cast<int>(k) + 1); }));
  }
}

void GameScreenWindow::ShowPlayerCallCard(int slot) {
  if (game_ == nullptr || env_ == nullptr || pending_ != Panel::Offense) return;
  const bool expanded = program_.setup.record.ExpandedPlayCard == 1;
  const PlayerCallCard card = BuildPlayerCallCard(*game_, *env_, slot, expanded);
  if (card.rows.empty()) return;
  listLabel_ = -1;
  listBasic_ = -1;
  listSlot_ = slot;
  playListLabel_->setText(PlayerCallCardViewText(card.nameLine));
  playListLabel_->setAlignment(Qt::AlignCenter);
  playListHeader_->setText(PlayerCallCardViewText(card.header));
  playListBottom_->setText(PlayerCallCardViewText(card.seasonLine));
  playListBottom_->show();
  expandedLabel_->setText(expanded ? "-" : "+");
  expandedLabel_->move(playListLabel_->x() + 2, playListLabel_->y());
  expandedLabel_->show();
  expandedLabel_->raise();
  playList_->clear();
  for (const std::string& row : card.rows) playList_->addItem(PlayerCallCardViewText(row));
  ShowCallCardExtras(card);
  // Left of the offence's tab, level with the first player label.
  playListBox_->move(offenseTab_->x(), playerLabels_[0]->y());
  playListBox_->show();
  playListBox_->raise();
  playList_->setCurrentRow(0);
  playList_->setFocus();
}

}  // namespace fb
