/*
 * Fills two tab pages that already exist and refreshes them as plays are shown. The constructor
 * finds the pages by caption and builds their widgets; a page that is not found leaves its widget
 * pointers null, and the later methods test for that. TakeShownPlay passes the replay to matchUps_
 * and redraws the analysis at once, while the match-up lines change only when ShowMatchUps is
 * called. Clicks on the ticker reach the object through an event filter and leave it as one
 * signal.
 */
#include "gamescreen/ui/InfoTabExtras.h"

#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gamescreen/ui/FieldWidget.h"
#include "platform/Cp1252.h"
#include "platform/ui/CheckedPicture.h"
#include "rosterscreen/ui/StockFigure.h"

namespace fb {

namespace {

QString ExtrasText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The visible caption is the key here, so renaming a tab makes this return null and its page stays
// unbuilt. With two equal captions the leftmost tab wins.
QWidget* ExtrasPage(QTabWidget* tabs, const QString& caption) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) return tabs->widget(i);
  return nullptr;
}

QLabel* ExtrasLabel(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAutoFillBackground(true);
  return label;
}

// The whole style sheet is replaced each time, so no colour of the team or player shown before is
// left behind. name() gives the colour as "#rrggbb", which a style sheet accepts.
void ExtrasPaint(QLabel* label, const ShownText& text) {
  label->setText(ExtrasText(text.text));
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }")
                           .arg(WindowsColour(text.fore).name(), WindowsColour(text.back).name()));
}

// Hidden headers still govern the sizes: the last column stretches to fill the width, and the row
// height follows the font plus 2 pixels.
QTableWidget* ExtrasTable(QWidget* parent, const QString& name) {
  auto* table = new QTableWidget(ShownAnalysis::kRows, 2, parent);
  table->setObjectName(name);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  table->setShowGrid(false);
  table->setStyleSheet(QStringLiteral("QTableWidget { background: black; color: white; }"));
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 2);
  return table;
}

// clearContents deletes the old items but keeps the row and column counts. The table owns each
// item passed to setItem, so nothing is freed here.
void ExtrasFill(QTableWidget* table, const std::array<std::array<std::string, 2>, ShownAnalysis::kRows>& rows) {
  table->clearContents();
  for (int r = 0; r < ShownAnalysis::kRows; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* item = new QTableWidgetItem(ExtrasText(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      table->setItem(r, c, item);
    }
}

}  // namespace

// The tab widget becomes the parent and deletes this object. The layouts and labels belong to the
// pages, so the members are plain pointers that are never deleted here.
InfoTabExtras::InfoTabExtras(QTabWidget* tabs) : QObject(tabs) {
  if (QWidget* page = ExtrasPage(tabs, "%")) {
    page->setObjectName("AnalysisPicture");
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    // The other games' scores head the page; the screen fills them.
    auto* ticker = new QVBoxLayout;
    ticker->setSpacing(0);
    // Object names count from 1 while the array counts from 0: tickerLabels_[0] is "TickerLabel1".
    for (std::size_t k = 0; k < tickerLabels_.size(); ++k) {
      QLabel* label = ExtrasLabel(page, QStringLiteral("TickerLabel%1").arg(k + 1));
      label->setFont(QFont("Courier New"));
      label->setCursor(Qt::PointingHandCursor);
      // A QLabel has no clicked signal, so its mouse events are routed through eventFilter.
      label->installEventFilter(this);
      label->hide();
      ticker->addWidget(label);
      tickerLabels_[k] = label;
    }
    // The ticker spans both columns of row 0; the grids and the team column share row 1 below it.
    layout->addLayout(ticker, 0, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(ExtrasLabel(page, "PlayAnalysisLabel", "Play Analysis"));
    analysis_ = ExtrasTable(page, "AnalysisTabGrid");
    // Stretch 2 against the impact grid's 1 gives this grid about two thirds of the spare height
    // while both are shown. With the impact grid hidden it takes all of it.
    left->addWidget(analysis_, 2);
    impactLabel_ = ExtrasLabel(page, "ImpactTabLabel", "Defense +/-");
    left->addWidget(impactLabel_);
    impact_ = ExtrasTable(page, "AnalysisTabImpactGrid");
    left->addWidget(impact_, 1);
    layout->addLayout(left, 1, 0);
    auto* right = new QVBoxLayout;
    for (std::size_t k = 0; k < 2; ++k) {
      teams_[k] = ExtrasLabel(page, QStringLiteral("AnalysisTeamLabel%1").arg(k + 1));
      teams_[k]->setFont(QFont(teams_[k]->font().family(), 10, QFont::Bold));
      right->addWidget(teams_[k]);
      formations_[k] = ExtrasLabel(page, k == 0 ? "OffenseLabel" : "DefenseLabel", k == 0 ? " Offense" : " Defense");
      formations_[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      formations_[k]->setWordWrap(true);
      auto* row = new QHBoxLayout;
      row->addWidget(formations_[k], 1);
      photos_[k] = ExtrasLabel(page, QStringLiteral("AnalysisTabPlayerImage%1").arg(k + 1));
      // Only a starting size; TakeShownPlay sets it again for each play.
      photos_[k]->setFixedSize(45, 50);
      photos_[k]->hide();
      row->addWidget(photos_[k], 0, Qt::AlignBottom);
      right->addLayout(row, 1);
      players_[k] = ExtrasLabel(page, QStringLiteral("AnalysisTabPlayerLabel%1").arg(k + 1));
      right->addWidget(players_[k]);
    }
    layout->addLayout(right, 1, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    // These stay hidden until a play arrives whose analysis has impactShown set.
    impactLabel_->hide();
    impact_->hide();
  }
  if (QWidget* page = ExtrasPage(tabs, "Man")) {
    page->setObjectName("OffenseMatchUpPicture");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* title = ExtrasLabel(page, "Label1", "Coverage Match-Ups (Previous Play)");
    title->setFont(QFont("Courier New", 9, QFont::Bold));
    layout->addWidget(title);
    // Lines count from 1, as in ShowMatchUps, so element 0 of matchUpLabels_ stays null.
    for (int k = 1; k <= kMatchUpLines; ++k) {
      QLabel* line = ExtrasLabel(page, QStringLiteral("OffenseMatchUpLabel%1").arg(k));
      line->setFont(QFont("Courier New", 8));
      matchUpLabels_[static_cast<std::size_t>(k)] = line;
      layout->addWidget(line);
    }
    layout->addStretch(1);
  }
}

void InfoTabExtras::TakeShownPlay(const Game& game, const ShownPlay& play) {
  // This comes before the early return so that the match-ups are kept even when there is no "%"
  // page.
  matchUps_.TakeShownPlay(game, play.replay);
  // One test covers the whole page: analysis_ is created in the same block as the team, formation,
  // player, photo and impact widgets, so they are all null together.
  if (analysis_ == nullptr) return;
  const ShownAnalysis& a = play.analysis;
  ExtrasPaint(teams_[0], play.offenseTeam);
  ExtrasPaint(teams_[1], play.defenseTeam);
  formations_[0]->setText(ExtrasText(play.offenseFormation.text));
  formations_[1]->setText(ExtrasText(play.defenseFormation.text));
  // The grids are filled whether or not they are shown; visibility is set apart from content.
  analysis_->setVisible(a.visible);
  ExtrasFill(analysis_, a.rows);
  ExtrasFill(impact_, a.impact);
  impact_->setVisible(a.impactShown);
  impactLabel_->setVisible(a.impactShown);
  const std::array<const ShownText*, 2> players{&a.offensePlayer, &a.defensePlayer};
  for (std::size_t k = 0; k < 2; ++k) {
    ExtrasPaint(players_[k], *players[k]);
    QLabel* photo = photos_[k];
    const int width = a.smallPhotos ? 36 : 45;
    // Integer division: 45 gives 495 / 10 = 49 and 36 gives 396 / 10 = 39. The size must be set
    // before the picture is made, because both branches below fit it to photo->size().
    photo->setFixedSize(width, width * 11 / 10);
    // The presentation checked the photo's name and size; one that does not
    // decode shows the stock figure, as a missing one does.
    QImage picture;
    // The order of preference is the photo, then the stock figure, then nothing. An empty name
    // leaves the image null and so falls through to the figure.
    if (!a.photos[k].empty()) picture = LoadCheckedPicture(a.photos[k]);
    if (!picture.isNull()) {
      photo->setPixmap(
          QPixmap::fromImage(picture.scaled(photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
      photo->show();
    } else if (!a.figures[k].empty()) {
      photo->setPixmap(DrawStockFigure(a.figures[k], photo->size(), WindowsColour(players[k]->back),
                                       WindowsColour(players[k]->fore)));
      photo->show();
    } else {
      photo->hide();
    }
  }
}

// Only the release of the left button counts, and the type is tested first because the cast holds
// only for mouse events. Returning true ends the event here; everything else goes on to the base
// class.
bool InfoTabExtras::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    for (QLabel* label : tickerLabels_)
      if (watched == label) {
        Q_EMIT TickerClicked();
        return true;
      }
  return QObject::eventFilter(watched, event);
}

// The texts come from matchUps_, so a TakeShownPlay call must come first for a new play to appear.
// Without a "Man" page every label is null and the loop does nothing.
void InfoTabExtras::ShowMatchUps(const Game& game) {
  const auto lines = matchUps_.PageLines(game);
  for (int k = 1; k <= kMatchUpLines; ++k)
    if (QLabel* label = matchUpLabels_[static_cast<std::size_t>(k)])
      label->setText(ExtrasText(lines[static_cast<std::size_t>(k)]));
}

}  // namespace fb
