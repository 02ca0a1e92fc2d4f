/*
 * Shows the team's players in a multiple-selection list and applies one chosen action to the
 * selected ones. Each time the program shows the window, the heading is coloured for the team and
 * the list is rebuilt from the grid's slots. A second vector, filled in step with the list, turns
 * selected rows back into roster slots, which go to ApplyToPlayers in one call.
 */
#include "office/ui/MovePlayersForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"

namespace fb {

FBMoveMultiplePlayers::FBMoveMultiplePlayers(PlayerToolContext tools, std::vector<int> gridSlots, QWidget* parent)
    : QDialog(parent),
      tools_(std::move(tools)),
      gridSlots_(std::move(gridSlots)),
      playerList_(new QListWidget(this)),
      teamLabel_(new QLabel(this)) {
  setObjectName(QStringLiteral("FBMoveMultiplePlayers"));
  setWindowTitle(QStringLiteral("Delete\\Release Multiple Players"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  playerList_->setObjectName(QStringLiteral("PlayerList"));
  playerList_->setSelectionMode(QAbstractItemView::MultiSelection);
  teamLabel_->setObjectName(QStringLiteral("TeamLabel"));
  teamLabel_->setAutoFillBackground(true);

  struct Command {
    const char* name;
    const char* caption;
    PlayerGroupAction action;
  };
  // Each row makes one button, so a further group action needs only a row here and its handling in
  // ApplyToPlayers.
  static constexpr Command kCommands[] = {
      {"InactiveCommand", "Make Inactive", PlayerGroupAction::MakeInactive},
      {"ActiveCommand", "Make Active", PlayerGroupAction::MakeActive},
      {"DeleteCommand", "Delete Players", PlayerGroupAction::Delete},
      {"ReleaseCommand", "Release Players To Free Agent Pool", PlayerGroupAction::Release},
  };
  auto* commands = new QVBoxLayout;
  for (const Command& command : kCommands) {
    auto* button = new QPushButton(QString::fromLatin1(command.caption), this);
    button->setObjectName(QString::fromLatin1(command.name));
    // Keeps Enter from running a group action; Exit is the one button left with the dialog's
    // auto-default behaviour.
    button->setAutoDefault(false);
    commands->addWidget(button);
    const PlayerGroupAction action = command.action;
    connect(button, &QPushButton::clicked, this, [this, action] { Run(action); });
  }
  commands->addStretch();
  auto* exit = new QPushButton(QStringLiteral("Exit"), this);
  exit->setObjectName(QStringLiteral("ExitCommand"));
  commands->addWidget(exit);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(teamLabel_);
  auto* body = new QHBoxLayout;
  body->addWidget(playerList_, 1);
  body->addLayout(commands);
  layout->addLayout(body);
  resize(560, 520);
}

void FBMoveMultiplePlayers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance on restoring a minimised window.
  // Refilling then would lose the user's selection.
  if (event->spontaneous()) return;
  const PlaySide& side = tools_.side;
  teamLabel_->setText(QString::fromStdString("  " + Cp1252ToUtf8(TrimBlanks(std::string_view(side.team.city))) + "  "));
  QPalette palette = teamLabel_->palette();
  palette.setColor(QPalette::Window, ColorFromRgbValue(side.misc.secondaryColor));
  palette.setColor(QPalette::WindowText, ColorFromRgbValue(side.misc.primaryColor));
  teamLabel_->setPalette(palette);
  DisplayPlayers();
}

// Keeps itemSlots_ parallel to the list rows, so both are cleared and filled together. If the grid
// holds slots 4, 9 and 12 and 9 is no longer on the team, rows 0 and 1 stand for slots 4 and 12.
void FBMoveMultiplePlayers::DisplayPlayers() {
  playerList_->clear();
  itemSlots_.clear();
  for (const int slot : gridSlots_) {
    if (!OnTeam(tools_.side, slot)) continue;
    playerList_->addItem(QString::fromStdString(Cp1252ToUtf8(PlayerListName(tools_.side, slot))));
    itemSlots_.push_back(slot);
  }
}

void FBMoveMultiplePlayers::Run(PlayerGroupAction action) {
  if (playerList_->count() == 0) return;
  std::vector<int> chosen;
  for (int i = 0; i < playerList_->count(); ++i) {
    if (playerList_->item(i)->isSelected()) chosen.push_back(itemSlots_[static_cast<std::size_t>(i)]);
  }
  // The slots go over in list order, and an empty selection is passed on too. The window stays
  // open with its selection when the call returns false.
  if (ApplyToPlayers(tools_, action, chosen)) accept();
}

}  // namespace fb
