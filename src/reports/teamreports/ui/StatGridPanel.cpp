/*
 * Builds the scrollable picture with its hidden grid pairs and the page list beside it, then keeps
 * the last page and colours it was given. Both a new page and a change of size end in `Repaint`,
 * which draws from that stored state, so a resize needs nothing from the owner.
 */
#include "reports/teamreports/ui/StatGridPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"

namespace fb {

namespace {

// Below this the fixed-column lines no longer fit their grids; the panel
// scrolls instead.
constexpr int kStatPictureLeastWidth = 1100;
constexpr int kStatPictureLeastHeight = 640;

QString StatPanelText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

StatGridPanel::StatGridPanel(QWidget* parent) : QWidget(parent) {
  auto* box = new QHBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("StatPictureScroll"));
  // Created without a parent; `setWidget` below hands it to the scroll area, which then owns it
  // together with the grids on it.
  picture_ = new QWidget();
  picture_->setObjectName(QStringLiteral("StatPicture"));
  picture_->setFont(FontOfFamily("Courier New"));
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    grids_[i] = new GridTable(picture_);
    grids_[i]->setObjectName(QString("StatGrid%1").arg(i + 1));
    grids_[i]->setFont(picture_->font());
    grids_[i]->horizontalHeader()->setFont(picture_->font());
    headers_[i] = new GridTable(picture_);
    headers_[i]->setObjectName(QString("StatHeaderGrid%1").arg(i + 1));
    headers_[i]->setFont(picture_->font());
    headers_[i]->horizontalHeader()->hide();
    // Rows as high as the text: the tables' least heights are counted in
    // rows, and the pairs must fit the panel.
    for (GridTable* grid : {grids_[i], headers_[i]}) grid->SetRowScale(1.0);
    // Makes the heading exactly one row high, as the layout counts in rows. It has to follow
    // `SetRowScale`, because it reads the row height.
    grids_[i]->horizontalHeader()->setFixedHeight(grids_[i]->verticalHeader()->defaultSectionSize());
    grids_[i]->hide();
    headers_[i]->hide();
  }
  // The scroll area doesn't resize its widget by itself, so the size starts here and `resizeEvent`
  // changes it later.
  picture_->resize(kStatPictureLeastWidth, kStatPictureLeastHeight);
  scroll_->setWidget(picture_);
  box->addWidget(scroll_, 1);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("StatPictureList"));
  for (std::string_view name : kStatPageNames) list_->addItem(StatPanelText(name));
  list_->setFixedWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8);
  auto* listColumn = new QVBoxLayout();
  listColumn->addWidget(list_);
  listColumn->addStretch(1);
  box->addLayout(listColumn);
}

void StatGridPanel::Show(StatPage page, std::optional<StatGridColors> colors) {
  page_ = std::move(page);
  colors_ = colors;
  Repaint();
}

void StatGridPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize room = scroll_->viewport()->size();
  // Each direction is raised on its own: a view of 900 by 700 gives a picture of 1100 by 700,
  // which scrolls sideways only.
  const QSize size(std::max(room.width(), kStatPictureLeastWidth), std::max(room.height(), kStatPictureLeastHeight));
  // The grids are placed by the picture's size, so it is resized first and they are laid out again
  // only if it really changed.
  if (size != picture_->size()) {
    picture_->resize(size);
    Repaint();
  }
}

void StatGridPanel::Repaint() { PaintStatPage(page_, *picture_, grids_, headers_, StatPanelText, colors_); }

}  // namespace fb
