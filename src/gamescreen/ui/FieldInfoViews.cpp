/*
 * Two widgets that build their labels and tables once, in the constructor, and fill them from a
 * model on each Show. LineupGridsView refills two tables and the grade lines above them, reshaping
 * a table to one column for special teams. PlayerCardView sets texts and colours, then sizes
 * itself and finds a place next to the marker, in that order because the place depends on the
 * size. Model colours pass through WindowsColour, as item brushes in the tables and as style
 * sheets on the card.
 */
#include "gamescreen/ui/FieldInfoViews.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gamescreen/ui/FieldWidget.h"

namespace fb {

namespace {

QString FieldInfoViewsText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Style sheet text for one colour pair; name() gives the #rrggbb form that style sheets take.
// Callers swap the two arguments to get the reversed look.
QString ColourStyle(std::int32_t fore, std::int32_t back) {
  return QStringLiteral("color: %1; background-color: %2;")
      .arg(WindowsColour(fore).name(), WindowsColour(back).name());
}

}  // namespace

LineupGridsView::LineupGridsView(QWidget* parent) : QWidget(parent) {
  setObjectName("LineupGrids");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  for (int side = 0; side < 2; ++side) {
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    for (std::size_t line = 0; line < 4; ++line) {
      auto* label = new QLabel(this);
      label->setObjectName(QStringLiteral("TeamGradeLabel%1_%2").arg(side + 1).arg(line));
      QFont font = label->font();
      font.setPointSizeF(7.5);
      label->setFont(font);
      grades_[static_cast<std::size_t>(side)][line] = label;
      column->addWidget(label);
    }
    auto* grid = new QTableWidget(12, 3, this);
    grid->setObjectName(QStringLiteral("LineupGrid%1").arg(side + 1));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    QFont font("Courier New");
    font.setPointSizeF(7.5);
    grid->setFont(font);
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 1);
    grids_[static_cast<std::size_t>(side)] = grid;
    column->addWidget(grid, 1);
    layout->addLayout(column, 0, side);
  }
}

void LineupGridsView::Show(const LineupGrids& grids) {
  for (int side = 1; side <= 2; ++side) {
    // The model is indexed by the side number itself, 1 or 2, while Grid and GradeLabel subtract
    // one for their zero-based arrays.
    const LineupGrid& model = grids.sides[static_cast<std::size_t>(side)];
    QTableWidget* grid = Grid(side);
    grid->clearContents();
    grid->setColumnCount(model.specialTeams ? 1 : 3);
    // One row more than the model has, for the header at row 0; model row r therefore lands in
    // grid row r + 1.
    grid->setRowCount(static_cast<int>(model.rows.size()) + 1);
    const QColor back = WindowsColour(model.back);
    const QColor fore = WindowsColour(model.text);
    auto cell = [&](int row, int column, const std::string& text, bool header) {
      auto* item = new QTableWidgetItem(FieldInfoViewsText(text));
      item->setBackground(header ? fore : back);
      item->setForeground(header ? back : fore);
      // The table takes ownership of the item and deletes it when it is cleared or replaced.
      grid->setItem(row, column, item);
    };
    // The team name goes in the middle of three columns, or in the only one for special teams. The
    // other header cells get an empty text so that they still take the header colours.
    for (int c = 0; c < grid->columnCount(); ++c) cell(0, c, c == (model.specialTeams ? 0 : 1) ? model.teamName : "", true);
    for (std::size_t r = 0; r < model.rows.size(); ++r) {
      const LineupGridRow& row = model.rows[r];
      const int at = static_cast<int>(r) + 1;
      cell(at, 0, row.position, false);
      if (!model.specialTeams) {
        cell(at, 1, row.player, false);
        cell(at, 2, row.fatigue, false);
      }
    }
    // The widths are shares of the viewport as it is during this call.
    const int width = grid->viewport()->width();
    if (model.specialTeams) {
      grid->setColumnWidth(0, width);
    } else {
      grid->setColumnWidth(0, static_cast<int>(0.22 * width));
      grid->setColumnWidth(1, static_cast<int>(0.55 * width));
      grid->setColumnWidth(2, static_cast<int>(0.24 * width));
    }
    const std::array<const std::string*, 4> lines{&model.run, &model.pass, &model.sack, &model.overall};
    for (std::size_t line = 0; line < lines.size(); ++line) {
      QLabel* label = GradeLabel(side, static_cast<int>(line));
      label->setText(FieldInfoViewsText(*lines[line]));
      // A grade line without text is hidden, which leaves its height to the table below.
      label->setVisible(!lines[line]->empty());
    }
  }
}

PlayerCardView::PlayerCardView(QWidget* parent) : QFrame(parent) {
  setObjectName("PlayerPictureBox");
  setFrameShape(QFrame::Box);
  setLineWidth(2);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
  // Adds each label to the layout as it makes it, so the order of the calls below is the order
  // from top to bottom.
  auto label = [this, layout](const char* name, bool bold) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    QFont font("Arial");
    font.setPointSizeF(bold ? 9.75 : 9);
    font.setBold(bold);
    l->setFont(font);
    l->setAutoFillBackground(true);
    layout->addWidget(l);
    return l;
  };
  photo_ = new QLabel(this);
  photo_->setObjectName("PlayerImage");
  photo_->setFixedSize(48, 60);
  photo_->setAlignment(Qt::AlignCenter);
  photo_->hide();
  layout->addWidget(photo_, 0, Qt::AlignHCenter);
  name_ = label("PlayerNameLabel", true);
  position_ = label("PlayerPositionLabel", false);
  for (std::size_t k = 0; k < ratings_.size(); ++k)
    ratings_[k] = label(QStringLiteral("PlayerRatingLabel%1").arg(k).toUtf8().constData(), false);
  for (std::size_t k = 0; k < statistics_.size(); ++k)
    statistics_[k] = label(QStringLiteral("PlayerStatLabel%1").arg(k).toUtf8().constData(), false);
  defended_ = label("DefendedLabel", false);
  hide();
}

// Scales the picture to fit 48 by 60 without distortion: 96 by 96 becomes 48 by 48. A null picture
// clears and hides the label. Show measures and places the card with the photo as it is then, so a
// photo set later does not rerun the placement.
void PlayerCardView::SetPhoto(const QPixmap& picture) {
  photo_->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(photo_->size(), Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
  photo_->setVisible(!picture.isNull());
}

void PlayerCardView::Show(const PlayerCard& card, const QRect& marker) {
  // Kept even when the card is not shown, so Card() reports that state too.
  card_ = card;
  if (!card.shown) {
    hide();
    return;
  }
  name_->setText(FieldInfoViewsText(card.name));
  position_->setText(FieldInfoViewsText(card.position));
  for (std::size_t k = 0; k < ratings_.size(); ++k) {
    ratings_[k]->setText(FieldInfoViewsText(card.ratings[k]));
    ratings_[k]->setStyleSheet(ColourStyle(card.ratingText, card.ratingBack));
  }
  for (std::size_t k = 0; k < statistics_.size(); ++k) {
    statistics_[k]->setText(FieldInfoViewsText(card.statistics[k]));
    statistics_[k]->setStyleSheet(ColourStyle(card.ratingBack, card.ratingText));
  }
  name_->setStyleSheet(ColourStyle(card.ratingBack, card.ratingText));
  position_->setStyleSheet(ColourStyle(card.ratingBack, card.ratingText));
  defended_->setText(FieldInfoViewsText(card.defended));
  photo_->setToolTip(QStringLiteral(" Click to view %1 Player Form ").arg(FieldInfoViewsText(card.name)));
  // Selected by object name because a QLabel is a QFrame as well; a plain QFrame rule would draw
  // the border round the labels too.
  setStyleSheet(QStringLiteral("QFrame#PlayerPictureBox { border: 2px solid %1; background-color: %2; }")
                    .arg(WindowsColour(card.frame).name(), WindowsColour(card.ratingText).name()));
  adjustSize();
  // Beside the marker, or on its left where the field ends.
  const QWidget* field = parentWidget();
  // right() is the marker's last pixel, so + 1 starts just past it. With a field 800 wide, a card
  // 120 wide and a marker 20 wide at 700, left is 720; the card would end at 840, so it moves to
  // 700 - 120 = 580.
  int left = marker.right() + 1;
  int top = std::max(0, marker.top() - height() / 10);
  if (field != nullptr) {
    if (left + width() > field->width()) left = marker.left() - width();
    if (top + height() > field->height()) top = std::max(0, field->height() - height());
  }
  move(left, top);
  show();
  raise();
}

}  // namespace fb
