/*
 * Builds the news page's child controls on a surface, fills and places them on each Show, and
 * passes the user's clicks back through optional callbacks, each tested before it is called. Show
 * first stores the geometry that ToSurface reads, then sets the labels and the two pictures. The
 * view list, the scroll and the grids come after, because they are children of a picture and are
 * placed with its ToPixels, which needs the picture's new size and twips. The two game number
 * lists are rebuilt together with the grids, so that a clicked row can be turned into a schedule
 * game.
 */
#include "mainscreen/ui/NewsArea.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "mainscreen/ui/NewsPageWidget.h"
#include "platform/Cp1252.h"

namespace fb {

namespace {

// Record text is held in code page 1252, while QString::fromStdString reads UTF-8, so letters
// outside ASCII would come out wrong without the conversion.
QString FromRecordText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The colour is packed with red in the lowest byte, then green, then blue: 0x0000FF gives #ff0000,
// which is red.
QString ColorName(std::int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF).name(); }

int Whole(double value) { return static_cast<int>(std::floor(value)); }

// The floor of 2 points keeps a very small window from asking Qt for a size of zero or less, which
// QFont does not accept.
void SetPointSize(QWidget& widget, int points) {
  QFont font = widget.font();
  font.setPointSize(std::max(2, points));
  widget.setFont(font);
}

// The grid starts with two columns and no rows, and stays hidden until ShowGrid fills it. The
// parent widget owns it.
QTableWidget* MakeGamesGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(0, 2, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setWordWrap(false);
  // A cell too narrow for its text cuts it, as the page's labels do.
  grid->setTextElideMode(Qt::ElideNone);
  grid->hide();
  return grid;
}

}  // namespace

// The surface is the parent of this object and of the top-level controls here, so Qt deletes them
// with it and there is no destructor to keep in step.
NewsArea::NewsArea(QWidget& surface, const std::filesystem::path& stockFolder, NewsAreaActions actions)
    : QObject(&surface), surface_(surface), actions_(std::move(actions)) {
  picture1_ = new NewsPageWidget(stockFolder, &surface);
  picture1_->setObjectName("Picture1");
  picture2_ = new NewsPageWidget(stockFolder, &surface);
  picture2_->setObjectName("Picture2");
  connect(picture1_, &NewsPageWidget::LinkClicked, this, [this](NewsLink kind, int target) {
    if (actions_.openLink) actions_.openLink(kind, target);
  });
  connect(picture2_, &NewsPageWidget::LinkClicked, this, [this](NewsLink kind, int target) {
    if (actions_.openLink) actions_.openLink(kind, target);
  });

  viewList_ = new QComboBox(picture2_);
  viewList_->setObjectName("LeaderPictureList");
  // The activated signal comes only from the user's own choice, also when the entry already shown
  // is picked again.
  connect(viewList_, &QComboBox::activated, this, [this](int position) {
    if (actions_.chooseView) actions_.chooseView(position);
  });

  scroll_ = new QScrollBar(Qt::Horizontal, picture1_);
  scroll_->setObjectName("StandingsScroll");
  // One change when the user lets go, not one per step of a drag: each
  // change saves the rules and paints the page.
  scroll_->setTracking(false);
  scroll_->setPageStep(1);
  scroll_->hide();
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (actions_.scrollStandings) actions_.scrollStandings(value);
  });

  recent_ = MakeGamesGrid(picture1_, "RecentGamesGrid");
  upcoming_ = MakeGamesGrid(picture1_, "UpcomingGamesGrid");
  // Row 0 is the heading, so row r belongs to entry r - 1: with three games, rows 1 to 3 are
  // accepted. A game number of zero or less opens nothing.
  connect(recent_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (row < 1 || static_cast<std::size_t>(row) > recentGames_.size()) return;
    const int game = recentGames_[static_cast<std::size_t>(row - 1)];
    if (game > 0 && actions_.openRecentGame) actions_.openRecentGame(game);
  });
  // `UpcomingGameIndex`: the schedule game of each row after the heading.
  connect(upcoming_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row < 1 || static_cast<std::size_t>(row) > upcomingGames_.size() || !actions_.openUpcomingGame) return;
    actions_.openUpcomingGame(upcomingGames_[static_cast<std::size_t>(row - 1)]);
  });

  currentLabel_ = new QLabel(&surface);
  currentLabel_->setObjectName("CurrentLabel");
  currentLabel_->setAlignment(Qt::AlignCenter);
  currentLabel_->setCursor(Qt::PointingHandCursor);
  // QLabel has no click signal, so the two clickable labels send their mouse events through
  // eventFilter.
  currentLabel_->installEventFilter(this);
  leagueFolderLabel_ = new QLabel(&surface);
  leagueFolderLabel_->setObjectName("LeagueFolderLabel");
  leagueFolderLabel_->setAlignment(Qt::AlignCenter);
  leagueFolderLabel_->setStyleSheet("QLabel { background-color: white; color: black; }");
  seasonModeLabel_ = new QLabel(&surface);
  seasonModeLabel_->setObjectName("SeasonModeLabel");
  seasonModeLabel_->setAlignment(Qt::AlignCenter);
  seasonModeLabel_->setCursor(Qt::PointingHandCursor);
  seasonModeLabel_->installEventFilter(this);
  for (QLabel* label : {currentLabel_, leagueFolderLabel_, seasonModeLabel_}) label->hide();
}

// Scales by the surface's pixels per window unit, and gives an empty rectangle while the window
// size is not set. Edges are rounded rather than sizes: at 1/15 pixel a twip, a left of 100 and a
// width of 100 give edges 7 and 13, so the width is 6 and neighbours still meet.
QRect NewsArea::ToSurface(const NewsRect& rect) const {
  if (geometry_.windowWidth <= 0 || geometry_.windowHeight <= 0) return {};
  const double sx = surface_.width() / geometry_.windowWidth;
  const double sy = surface_.height() / geometry_.windowHeight;
  const int left = static_cast<int>(std::lround(rect.left * sx));
  const int top = static_cast<int>(std::lround(rect.top * sy));
  return QRect(left, top, static_cast<int>(std::lround(rect.Right() * sx)) - left,
               static_cast<int>(std::lround(rect.Bottom() * sy)) - top);
}

void NewsArea::Show(const NewsPage& page, const std::vector<std::string>& viewList, int pageTeam,
                    const NewsGeometry& geometry) {
  // Must come first: ToSurface reads this member, not the parameter, and would otherwise place the
  // controls by the last page's window size.
  geometry_ = geometry;
  ShowLabels(page, geometry);
  ShowPictures(page, pageTeam, geometry);
  ShowViewList(page, viewList, geometry);
  ShowScroll(page, geometry);
  ShowGrid(*recent_, page.recentGames, geometry);
  // Rebuilt from the same rows in the same order as the grid, which is what lets the click
  // handlers index it by row.
  recentGames_.clear();
  for (const NewsGameRow& row : page.recentGames.rows) recentGames_.push_back(row.game);
  ShowGrid(*upcoming_, page.upcomingGames, geometry);
  upcomingGames_.clear();
  for (const NewsGameRow& row : page.upcomingGames.rows) upcomingGames_.push_back(row.game);
}

void NewsArea::ShowLabels(const NewsPage& page, const NewsGeometry& geometry) {
  // A scaleY of 1.5 gives 16.5, cut down to 16. The floor of 2 is applied here as well as in
  // SetPointSize because the league folder label's size is worked out from this value.
  const int currentFont = std::max(2, Whole(11 * geometry.scaleY));
  currentLabel_->setText(FromRecordText(page.currentLabelCaption));
  currentLabel_->setToolTip(FromRecordText(page.currentLabelToolTip));
  currentLabel_->setStyleSheet(
      QString("QLabel { background-color: %1; color: white; }").arg(ColorName(kNewsCommandColor)));
  SetPointSize(*currentLabel_, currentFont);
  // Centred on the window, 100 twips left of the middle, as wide as its
  // caption.
  const QRect row = ToSurface(geometry.currentLabel);
  // The width is measured from the caption, so the text, style and font have to be set before this
  // line.
  const int width = currentLabel_->sizeHint().width();
  // A rectangle that starts at zero turns the 100 twips into pixels by the same rounding as the
  // other places.
  const int shift = ToSurface(NewsRect{0, 0, 100, 0}).width();
  currentLabel_->setGeometry(surface_.width() / 2 - width / 2 - shift, row.top(), width, row.height());
  currentLabel_->setVisible(!page.currentLabelCaption.empty());

  SetPointSize(*leagueFolderLabel_, Whole(0.7 * currentFont));
  leagueFolderLabel_->setText(FromRecordText(page.leagueFolderCaption));
  leagueFolderLabel_->setToolTip(FromRecordText(page.leagueFolderToolTip));
  const QRect year = ToSurface(geometry.yearLabel);
  const QRect gap = ToSurface(NewsRect{0, 0, 100, 0});
  const int folderWidth = leagueFolderLabel_->sizeHint().width();
  // The label is held by its right edge, 100 twips left of the year label: with the year at 600, a
  // gap of 7 and a width of 90 it starts at 503 and ends at 593.
  leagueFolderLabel_->setGeometry(year.left() - gap.width() - folderWidth, year.top(), folderWidth, year.height());
  leagueFolderLabel_->setVisible(!page.leagueFolderCaption.empty());

  seasonModeLabel_->setText(FromRecordText(page.seasonModeCaption));
  seasonModeLabel_->setStyleSheet(
      QString("QLabel { background-color: %1; color: white; }").arg(ColorName(page.seasonModeBack)));
  SetPointSize(*seasonModeLabel_, Whole(9 * geometry.scaleY));
  seasonModeLabel_->setGeometry(ToSurface(geometry.seasonModeLabel));
  seasonModeLabel_->setVisible(!page.seasonModeCaption.empty());
}

void NewsArea::ShowPictures(const NewsPage& page, int pageTeam, const NewsGeometry& geometry) {
  picture1_->setGeometry(ToSurface(geometry.picture1));
  picture2_->setGeometry(ToSurface(geometry.picture2));
  picture1_->show();
  picture2_->show();

  NewsPicture standings;
  // The twips sizes are those the widget was just placed by, so its own scale agrees with the
  // surface's.
  standings.widthTwips = geometry.picture1.width;
  standings.heightTwips = geometry.picture1.height;
  standings.fontPoints = page.labelFontSize;
  standings.labels = page.standings;
  standings.images.assign(page.divisionLogos.begin(), page.divisionLogos.end());
  picture1_->SetPicture(std::move(standings));

  NewsPicture panel;
  panel.widthTwips = geometry.picture2.width;
  panel.heightTwips = geometry.picture2.height;
  panel.fontPoints = page.labelFontSize;
  panel.labels = page.lines;
  panel.images.assign(page.leaderImages.begin(), page.leaderImages.end());
  const NewsTeamPage& team = page.teamPage;
  // The team page's labels are added after the page's lines, so they are painted over them and are
  // found first by a click.
  if (team.shown) {
    // A copy, since the link is put on it here and the page is const.
    NewsLabel banner = team.teamLabel;
    // The banner opens the roster screen of the team the page shows.
    if (pageTeam > 0) {
      banner.link = NewsLink::Team;
      banner.target = pageTeam;
    }
    panel.labels.push_back(std::move(banner));
    if (team.playoffModuleLabel.visible) {
      NewsLabel standing = team.playoffModuleLabel;
      standing.link = NewsLink::PlayoffPicture;
      panel.labels.push_back(std::move(standing));
    }
    panel.images.push_back(team.teamImage);
    panel.images.push_back(team.qbImage);
    if (team.accentShown) panel.line = NewsLine{team.accentX1, team.accentX2, team.accentY, team.accentColor};
  }
  picture2_->SetPicture(std::move(panel));
}

void NewsArea::ShowViewList(const NewsPage& page, const std::vector<std::string>& viewList,
                            const NewsGeometry& geometry) {
  // Signals stay blocked to the end of the method, so that filling the list and setting its entry
  // are not taken for changes by the user.
  const QSignalBlocker quiet(viewList_);
  // The entries are rebuilt only when they differ from those last shown. Both the list and its
  // remembered copy start empty, so they agree from the first call.
  if (viewList != shownViewList_) {
    viewList_->clear();
    for (const std::string& entry : viewList) viewList_->addItem(FromRecordText(entry));
    shownViewList_ = viewList;
  }
  // An index outside the list selects nothing: with five entries, 0 to 4 are kept and 5 becomes
  // -1.
  viewList_->setCurrentIndex(page.viewIndex >= 0 && page.viewIndex < viewList_->count() ? page.viewIndex : -1);
  SetPointSize(*viewList_, geometry.gridFontSize);
  viewList_->setGeometry(picture2_->ToPixels(geometry.viewList));
  viewList_->setVisible(!viewList.empty());
}

void NewsArea::ShowScroll(const NewsPage& page, const NewsGeometry& geometry) {
  // Without the block, setRange or setValue could raise valueChanged and hand the page's own value
  // to scrollStandings as if the user had moved the bar.
  const QSignalBlocker quiet(scroll_);
  // The page's own place for the bar is used only when it has a width; otherwise the layout's
  // default serves.
  const NewsRect place = page.scroll.rect.width > 0 ? page.scroll.rect : geometry.standingsScroll;
  scroll_->setGeometry(picture1_->ToPixels(place));
  // The range goes before the value, because setValue clamps to the range in force: going from a
  // maximum of 3 to 10, a value of 7 set first would end as 3.
  scroll_->setRange(0, std::max(0, page.scroll.maximum));
  scroll_->setValue(page.scroll.value);
  scroll_->setVisible(page.scroll.visible);
}

// Fills one grid with a heading row and one row for each game. A hidden grid returns early and
// keeps its old cells, which nobody can click. Otherwise the font is set first, since the bold
// heading is derived from it and the row heights are measured with it.
void NewsArea::ShowGrid(QTableWidget& grid, const NewsGamesGrid& games, const NewsGeometry& geometry) {
  if (!games.visible) {
    grid.hide();
    return;
  }
  SetPointSize(grid, geometry.gridFontSize);
  const QRect box = picture1_->ToPixels(games.rect);
  grid.setGeometry(box);
  const int rows = static_cast<int>(games.rows.size()) + 1;
  grid.clearContents();
  grid.setRowCount(rows);
  const int inner = std::max(0, box.width() - 2 * grid.frameWidth());
  // The second column takes what the first leaves, so the two fill the inner width exactly: 203
  // pixels split into 40 and 163.
  grid.setColumnWidth(0, static_cast<int>(0.2 * inner));
  grid.setColumnWidth(1, inner - static_cast<int>(0.2 * inner));
  // The cells are text, which both grids set left.
  const Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
  auto* heading = new QTableWidgetItem(FromRecordText(games.heading));
  QFont bold = grid.font();
  bold.setBold(true);
  heading->setFont(bold);
  // The table takes ownership of each item it is given, so none is deleted here.
  grid.setItem(0, 0, new QTableWidgetItem());
  grid.setItem(0, 1, heading);
  for (int r = 1; r < rows; ++r) {
    const NewsGameRow& game = games.rows[static_cast<std::size_t>(r - 1)];
    grid.setItem(r, 0, new QTableWidgetItem(FromRecordText(game.week)));
    auto* text = new QTableWidgetItem(FromRecordText(game.text));
    text->setTextAlignment(textAlign);
    grid.setItem(r, 1, text);
  }
  // Has to follow the filling, since each row's height is taken from its cells.
  grid.resizeRowsToContents();
  grid.show();
}

// Acts on the release of the left button over the two clickable labels and consumes that event
// even when no callback is set. The type is tested before the cast, because only a mouse event may
// be read as one; other events go on to the base class.
bool NewsArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == currentLabel_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (actions_.chooseSeasonFolder) actions_.chooseSeasonFolder();
    return true;
  }
  if (watched == seasonModeLabel_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (actions_.toggleSeasonMode) actions_.toggleSeasonMode();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fb
