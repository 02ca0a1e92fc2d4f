/*
 * Shows one player's game log for a chosen category, with his injury history at its right.
 * ShowPlayer keeps a copy of the context and repaints; a click on another category repaints from
 * that copy. The first ShowPlayer after Activate picks the category from the player, and later
 * players keep the current one until the next Activate. Both grids are built anew at each repaint,
 * to the widths the tables have at that moment.
 */
#include "reports/playercard/ui/GameLogsTab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <optional>

#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/GameLogs.h"
#include "reports/playercard/InjuryHistoryGrid.h"
#include "reports/playercard/ui/PlayResultsTab.h"

namespace fb {

namespace {

constexpr int kGameLogsTabTwipsPerPixel = 15;
// The injury history takes this share of the page's width.
constexpr int kLogStretch = 3;
// One part against the log's three: of 800 pixels to share out, the log side gets 600 and the
// injuries 200.
constexpr int kInjuryStretch = 1;

class GameLogsTab final : public PlayerCardTab {
 public:
  explicit GameLogsTab(QWidget* parent) : PlayerCardTab(parent) {
    categories_ = new QTabBar(this);
    categories_->setObjectName("SSTab1");
    // Tabs are added in the order of the category values, so a tab's index is its category;
    // ShowPlayer and Refresh cast between the two.
    for (int k = 0; k < kGameLogCategoryCount; ++k)
      categories_->addTab(QString::fromLatin1(GameLogCategoryCaption(static_cast<GameLogCategory>(k))));

    log_ = new GridTable(this);
    log_->setObjectName("LogGrid");
    log_->setFont(FixedPitchFont());
    log_->horizontalHeader()->setFont(log_->font());
    log_->horizontalHeader()->setStretchLastSection(true);

    injuries_ = new GridTable(this);
    injuries_->setObjectName("InjuryHistoryGrid");
    injuries_->horizontalHeader()->setStretchLastSection(true);

    auto* logSide = new QVBoxLayout;
    logSide->addWidget(categories_);
    logSide->addWidget(log_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(logSide, kLogStretch);
    layout->addWidget(injuries_, kInjuryStretch);

    connect(categories_, &QTabBar::currentChanged, this, [this] { Refresh(); });
  }

  QString Caption() const override { return "Game Logs"; }

  // Each opening of the window chooses the category afresh for its player.
  void Activate(PlayerCardContext& context) override {
    (void)context;
    categoryChosen_ = false;
  }

  void ShowPlayer(PlayerCardContext& context) override {
    context_.emplace(context);
    if (!categoryChosen_) {
      // Without the blocker a changed index would run Refresh through currentChanged, and the
      // grids would be built twice.
      const QSignalBlocker quiet(categories_);
      categories_->setCurrentIndex(static_cast<int>(ChooseGameLogCategory(context.Player())));
      categoryChosen_ = true;
    }
    Refresh();
  }

 private:
  void Refresh() {
    if (!context_) return;
    const auto category = static_cast<GameLogCategory>(categories_->currentIndex());
    // The builders take widths in twips: a table 600 pixels wide passes 9000.
    PaintFixedPitchGrid(*log_, BuildGameLogGrid(*context_, category, log_->width() * kGameLogsTabTwipsPerPixel));
    PaintFixedPitchGrid(*injuries_, BuildInjuryHistoryGrid(*context_, injuries_->width() * kGameLogsTabTwipsPerPixel));
  }

  QTabBar* categories_ = nullptr;
  GridTable* log_ = nullptr;
  GridTable* injuries_ = nullptr;
  // The player last shown, for a change of category; the tables it names
  // belong to the card's opener and outlive the page's showing.
  std::optional<PlayerCardContext> context_;
  bool categoryChosen_ = false;
};

}  // namespace

PlayerCardTab* MakeGameLogsTab(QWidget* parent) { return new GameLogsTab(parent); }

}  // namespace fb
