// The game screen's info box and the information tab's table pages: built
// from the game while a screen update is pending, kept as text after it.

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "gamescreen/InfoPanels.h"
#include "gamescreen/ui/FieldInfoViews.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "gamescreen/ui/InfoPanelViews.h"
#include "gamescreen/ui/FieldWidget.h"
#include "platform/Cp1252.h"
#include "platform/PictureFiles.h"
#include "platform/ui/CheckedPicture.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Tab indices run from 0 to 8. The count has to match the nine captions that Build adds to info_,
// because KeepInfoTab and SelectSavedInfoTab reject any index outside it.
constexpr int kInfoTabCount = 9;
// Zero-based position of the last caption, "Sct". A new tab put before it would send the two info
// bars to the wrong page.
constexpr int kScoutTab = 8;

// Wider than 1.4 times its height and at least 16500 by 15000 twips.
bool WideGameScreen(const QWidget& window) {
  constexpr double kTwips = 15;
  const double w = window.width() * kTwips;
  const double h = window.height() * kTwips;
  // A 1500 by 1000 pixel window is 22500 by 15000 twips and passes, since 22500 exceeds 21000. At
  // 1100 by 700 the shape passes, 16500 against 14700, but the height of 10500 twips fails.
  return w > 1.4 * h && w >= 16500 && h >= 15000;
}

// Hides the card's usage warning whenever the card itself hides.
class CardWarningFollower final : public QObject {
 public:
  CardWarningFollower(QWidget* warning, QObject* parent) : QObject(parent), warning_(warning) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event goes on to the base class, so the card still handles its own hiding.
    if (event->type() == QEvent::Hide) warning_->hide();
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* warning_;
};

}  // namespace

// Build calls this near its end, because info_, offense_, defense_ and card_ must already exist.
void GameScreenWindow::BuildInfoPanels() {
  infoBox_ = new InfoBoxView(this);
  connect(infoBox_, &InfoBoxView::ModeChosen, this, [this](InfoBoxMode mode) {
    program_.setup.record.InfoBoxChoice = static_cast<std::uint8_t>(mode);
    if (services_.prompt != nullptr) SaveProgramSetup(program_.setup, *services_.prompt);
    infoBox_->ShowMode(mode);
  });
  infoPages_ = new InfoTabPages(info_);
  auto bar = [this](QWidget* frame, const char* name) {
    auto* button = new QPushButton(frame);
    button->setObjectName(name);
    button->setFlat(true);
    // Without focus of its own, a click on the bar leaves the keyboard with the control that had
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet("QPushButton { color: black; text-align: left; border: none; }");
    connect(button, &QPushButton::clicked, this, [this] { info_->setCurrentIndex(kScoutTab); });
    return button;
  };
  offenseInfoBar_ = bar(offense_, "OffenseInfoBar");
  defenseInfoBar_ = bar(defense_, "DefenseInfoBar");

  // The usage warning stands over the card and goes with it.
  auto* warning = new QLabel(card_->parentWidget());
  // ShowCardWarning finds the label again by this name, so the two strings must stay the same.
  warning->setObjectName("MouseOverUsageWarningLabel");
  warning->setAutoFillBackground(true);
  warning->setStyleSheet("QLabel { background-color: #ffff80; color: black; border: 1px solid black; }");
  warning->hide();
  // The card is the filter's parent, so the filter is deleted with the card it watches.
  card_->installEventFilter(new CardWarningFollower(warning, card_));
}

// A photo holds more than 50 bytes and decodes; anything else shows the
// stock figure of his position.
QPixmap GameScreenWindow::CardPhoto(const fb::PlayerCard& card) const {
  constexpr std::uintmax_t kLeastPhotoBytes = 51;
  if (!card.photoName.empty() && !program_.PhotoFolder.empty()) {
    // A missing file, one that is too small and one that does not decode end alike: control falls
    // through to the stock figure below.
    if (const auto file = CheckedPictureFile(program_.PhotoFolder, card.photoName, kLeastPhotoBytes)) {
      const QImage image = LoadCheckedPicture(*file);
      if (!image.isNull()) return QPixmap::fromImage(image);
    }
  }
  return DrawStockFigure(card.imageKind, QSize(48, 60), WindowsColour(card.ratingText), WindowsColour(card.ratingBack));
}

void GameScreenWindow::ShowCardWarning(const Game& game, int marker) {
  auto* warning = card_->parentWidget()->findChild<QLabel*>("MouseOverUsageWarningLabel");
  if (warning == nullptr) return;
  // Hidden first, so that each early return below leaves no warning from an earlier card in sight.
  warning->hide();
  if (!card_->isVisible() || league_ == nullptr) return;
  const std::string text = CardUsageWarning(game, marker, UsageRules{league_->rules, program_.eraTables});
  if (text.empty()) return;
  warning->setText(QString::fromStdString(Cp1252ToUtf8(text)));
  // Label and card share a parent, so the card's geometry can be used as it is. With the card's
  // top at 100 and a label 20 high, the label starts at 79, one pixel clear of the card; near the
  // top edge it stops at 0.
  const QRect card = card_->geometry();
  const int height = warning->sizeHint().height();
  warning->setGeometry(card.left(), std::max(0, card.top() - height - 1), std::max(card.width(), warning->sizeHint().width()), height);
  warning->show();
  warning->raise();
}

// The user's tab is kept at once; every refresh selects it again.
void GameScreenWindow::KeepInfoTab(int index) {
  if (index < 0 || index >= kInfoTabCount) return;
  // Choosing the tab that is already stored writes nothing to the set-up file.
  if (program_.setup.record.GameInfoTab == index) return;
  program_.setup.record.GameInfoTab = static_cast<std::uint8_t>(index);
  if (services_.prompt != nullptr) SaveProgramSetup(program_.setup, *services_.prompt);
}

void GameScreenWindow::SelectSavedInfoTab() {
  int index = program_.setup.record.GameInfoTab;
  // A stored value outside the tabs falls back to the second one, "Line".
  if (index < 0 || index >= kInfoTabCount) index = 1;
  if (info_->currentIndex() == index) return;
  // The tab widget's signals are held back here, so restoring the tab does not pass for a choice
  // by the user.
  const QSignalBlocker quiet(info_);
  info_->setCurrentIndex(index);
}

void GameScreenWindow::ShowInfoPanels(const Game& game) {
  std::array<std::vector<std::string>, 3> box{InfoBoxLines(game, InfoBoxMode::LastPlay),
                                              InfoBoxLines(game, InfoBoxMode::RecentPlays),
                                              InfoBoxLines(game, InfoBoxMode::Box)};
  infoBox_->SetLines(std::move(box));
  // The stored byte may be anything, so a value above 2 becomes 0 before the cast.
  const std::uint8_t mode = program_.setup.record.InfoBoxChoice;
  infoBox_->ShowMode(static_cast<InfoBoxMode>(mode <= 2 ? mode : 0));

  const SituationTendencies tendencies = BuildSituationTendencies(game);
  infoPages_->ShowScout(tendencies);
  const QString summary = QString::fromStdString(Cp1252ToUtf8(tendencies.summary));
  offenseInfoBar_->setText(summary);
  defenseInfoBar_->setText(summary);

  // Without a league there are no rules to read, and the fatigue rule counts as off.
  const bool fatigueRule = league_ != nullptr && league_->rules.GameFatigueMeter != 0;
  const bool started = game.modes.GameStarted;
  for (int side : {1, 2}) {
    infoPages_->ShowStats(side, BuildPlayerStatsPanel(game, side),
                          logos_[static_cast<std::size_t>(side - 1)]->pixmap());
    infoPages_->ShowGrid("Out", side, BuildOutGrid(game, side, fatigueRule));
    infoPages_->ShowGrid("YTD", side, BuildSeasonComparison(game, side, WideGameScreen(*this)));
    // Before the kickoff the usage grids are not drawn.
    if (started && league_ != nullptr)
      infoPages_->ShowGrid("Use", side,
                           BuildUsageGrid(game, side, UsageRules{league_->rules, program_.eraTables}));
  }
}

void GameScreenWindow::ShowInfoBox(bool shown) {
  // The box does not exist until BuildInfoPanels has run.
  if (infoBox_ == nullptr) return;
  if (!shown) {
    infoBox_->hide();
    return;
  }
  // It stands where the play-calling panels stand.
  infoBox_->setGeometry(offense_->geometry());
  infoBox_->show();
  infoBox_->raise();
}

}  // namespace fb
