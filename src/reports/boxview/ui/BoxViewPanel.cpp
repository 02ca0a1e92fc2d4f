/*
 * Draws one section of a box score as a page of filled, captioned cells and handles scrolling,
 * searching and clicking on it. The constructor gathers the data and builds the widgets; from then
 * on a change of section, film search text or size goes through Rerender, which places the
 * widgets, builds a BoxRender for the page's width, has it laid out and ends in OnScroll, which
 * fixes the page's offset. Painting and click lookup both read the render_, layout_ and pageTop_
 * left by that pass. Places are kept in twips and turned into pixels only where they meet Qt.
 * BoxPage is the drawing surface and passes its mouse events back to the panel.
 */
#include "reports/boxview/ui/BoxViewPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/output/Report.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// The view measures in twips; the screen is taken at 96 dots to the inch.
constexpr double kBoxViewPanelTwipsPerPixel = 15;
// The footer picture's size on the page.
constexpr double kFooterWidth = 900;
// At 15 twips to the pixel the picture is 60 by 36 pixels.
constexpr double kFooterHeight = 540;
// RGB(255, 224, 192): the section buttons' background.
const QColor kButtonColor(255, 224, 192);

// Rounds to the nearest pixel: 22 twips give 1, 23 give 2.
int BoxViewPanelPixels(double twips) { return static_cast<int>(std::lround(twips / kBoxViewPanelTwipsPerPixel)); }

// Red sits in the lowest byte, then green, then blue: 0x00C0E0FF becomes (255, 224, 192). The top
// byte is ignored, and the unsigned copy keeps the shifts free of sign bits.
QColor FromColorValue(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Right leaves the switch for the last return, which also serves a value outside the three named
// ones.
Qt::Alignment ToQt(BoxAlign align) {
  switch (align) {
    case BoxAlign::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case BoxAlign::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case BoxAlign::Right:
      break;
  }
  return Qt::AlignRight | Qt::AlignVCenter;
}

// Gives 0 for a side that has no entry, so callers can ask for sides 0 and 1 without checking the
// list's length.
int TeamNumber(const std::vector<ReportTeamMarks>& teams, std::size_t side) {
  return side < teams.size() ? teams[side].teamNumber : 0;
}

QString BoxViewPanelScreenText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

// The page: every cell of the rendering drawn where it was placed, the
// headline above them and the footer picture below.
class BoxPage final : public QWidget {
 public:
  // The white background is filled by Qt before paintEvent runs, so the painting code need not
  // clear the old cells itself.
  explicit BoxPage(BoxViewPanel& panel) : QWidget(&panel), panel_(panel) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
  }

 protected:
  // Hovering over the page moves the keyboard focus to the panel, and so out of a search box.
  void mouseMoveEvent(QMouseEvent*) override { panel_.setFocus(); }
  void mousePressEvent(QMouseEvent* event) override { panel_.ClickPage(event->position()); }

  void paintEvent(QPaintEvent*) override {
    // render_ is null until the first Rerender.
    if (!panel_.render_) return;
    QPainter painter(this);
    const double top = panel_.pageTop_;
    const BoxViewLayout& layout = panel_.layout_;
    // Turns a place on the page into widget pixels. The scroll offset is added before rounding: a
    // cell at 3000 twips with the page at -1500 is drawn at pixel 100. Height is at least one
    // pixel, so thin cells still show.
    const auto rectOf = [&](double left, double cellTop, double width, double height) {
      return QRect(BoxViewPanelPixels(left), BoxViewPanelPixels(cellTop + top), std::max(0, BoxViewPanelPixels(width)),
                   std::max(1, BoxViewPanelPixels(height)));
    };
    if (layout.headlineShown) {
      const BoxPlace& h = layout.headlinePlace;
      const QRect r = rectOf(h.left, h.top, h.width, h.height);
      painter.fillRect(r, Qt::black);
      QFont font = painter.font();
      // Qt refuses a point size of zero or less, hence the floor of 1 here and for the cells.
      font.setPointSizeF(std::max(1.0, layout.headlineFontSize));
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(Qt::white);
      // The headline is taken as UTF-8 as it stands, while cell captions are converted from code
      // page 1252.
      painter.drawText(r, Qt::AlignCenter, QString::fromStdString(layout.headline));
    }
    const BoxRender& render = *panel_.render_;
    const QRect visible = rect();
    // Cell numbers start at 1 and the vector at 0. Later cells paint over earlier ones, and
    // ClickPage relies on that order.
    for (int n = 1; n <= render.BoxLabelCount; ++n) {
      const BoxCell& cell = render.Cells()[static_cast<std::size_t>(n - 1)];
      if (!cell.visible || cell.width <= 0) continue;
      const QRect r = rectOf(cell.left, cell.top, cell.width, cell.height);
      // Cells scrolled out of the viewport cost no drawing.
      if (!r.intersects(visible)) continue;
      painter.fillRect(r, FromColorValue(cell.backColor));
      // The painter still has the previous cell's font, so size and weight are both set again for
      // every cell drawn.
      QFont font = painter.font();
      font.setPointSizeF(std::max(1.0, cell.fontSize));
      font.setBold(cell.bold);
      painter.setFont(font);
      painter.setPen(FromColorValue(cell.foreColor));
      painter.drawText(r, static_cast<int>(ToQt(cell.align)) | Qt::TextSingleLine,
                       BoxViewPanelScreenText(cell.caption));
    }
    if (layout.laidOut)
      PaintFooter(painter, rectOf(layout.footerPlace.left, layout.footerPlace.top, layout.footerPlace.width,
                                  layout.footerPlace.height));
  }

 private:
  // A ball with its laces closes the page.
  static void PaintFooter(QPainter& painter, const QRect& r) {
    // Antialiasing, pen and brush are changed for the ball only; the restore below puts them back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 50, 20), 1));
    painter.setBrush(QColor(140, 80, 30));
    painter.drawEllipse(r.adjusted(2, 2, -2, -2));
    painter.setPen(QPen(Qt::white, 2));
    const int cy = r.center().y();
    painter.drawLine(r.center().x() - r.width() / 6, cy, r.center().x() + r.width() / 6, cy);
    // Five laces cross the seam. For a width of 60 the integer division puts them at -7, -3, 0, 3
    // and 7 pixels from the centre.
    for (int i = -2; i <= 2; ++i) {
      const int x = r.center().x() + i * r.width() / 16;
      painter.drawLine(x, cy - r.height() / 10, x, cy + r.height() / 10);
    }
    painter.restore();
  }

  // Read at each paint, not copied, so an update() after a change in the panel is enough to show
  // it.
  BoxViewPanel& panel_;
};

// The summary may be null; then no stars are read and the film is empty. Rerender must come last,
// since it uses the scroll bar, both search frames, the label and the buttons.
BoxViewPanel::BoxViewPanel(ProgramState& state, Prompt& prompt, const std::vector<std::string>& lines,
                           std::shared_ptr<const BoxSummary> summary, const std::vector<ReportTeamMarks>& teams,
                           QWidget* parent)
    : QWidget(parent), state_(state), prompt_(prompt), summary_(std::move(summary)), teams_(teams) {
  input_ = MakeBoxViewInput(lines, summary_.get(), teams_, state_.GameInProgress);
  longNames_ = LoadLongSurnameTable(state_.folders.program);
  section_ = RestoreBoxSection(state_.setup.record);
  if (summary_ != nullptr)
    stars_ = ReadBoxStars(state_.setup.LeagueFolder, {TeamNumber(teams_, 0), TeamNumber(teams_, 1)}, *summary_);
  setFocusPolicy(Qt::StrongFocus);

  page_ = new BoxPage(*this);
  // Without tracking Qt reports moves only while a button is held, and hovering would not take the
  // focus.
  page_->setMouseTracking(true);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  // Scroll values start at 1 for the top of the page; Rerender sets the real maximum from the
  // layout.
  scroll_->setRange(1, 1);
  scroll_->setSingleStep(1);
  connect(scroll_, &QScrollBar::valueChanged, this, &BoxViewPanel::OnScroll);

  // The frame is a child of page_, which therefore has to exist by now.
  searchFrame_ = BuildSearchFrame();
  searchFrame_->hide();

  // The film's search box stands above the page, where no column reaches.
  filmSearchFrame_ = new QGroupBox(QStringLiteral("Search"), this);
  auto* filmLayout = new QHBoxLayout(filmSearchFrame_);
  filmSearchText_ = new QLineEdit(filmSearchFrame_);
  filmLayout->addWidget(filmSearchText_);
  filmSearchFrame_->hide();
  // The film search runs at each change of its text, unlike the play-by-play search, which waits
  // for Enter or its button. The focus goes back to the box so typing can go on.
  connect(filmSearchText_, &QLineEdit::textChanged, this, [this] {
    Rerender();
    filmSearchText_->setFocus();
  });

  notAvailable_ = new QLabel(QStringLiteral("Not Available"), page_);
  notAvailable_->adjustSize();

  BuildSectionButtons();
  PaintButtons();
  Rerender();
}

BoxViewPanel::~BoxViewPanel() = default;

void BoxViewPanel::BuildSectionButtons() {
  for (int section = 1; section <= kBoxSectionCount; ++section) {
    auto* button = new QPushButton(
        QString::fromUtf8(BoxSectionCaption(section).data(), static_cast<int>(BoxSectionCaption(section).size())),
        this);
    // A flat button leaves out its own background in most styles, so the fill is switched on to
    // show the palette colour set by PaintButtons.
    button->setFlat(true);
    button->setAutoFillBackground(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, section] { OnSectionClicked(section); });
    buttons_[static_cast<std::size_t>(section - 1)] = button;
  }
}

QGroupBox* BoxViewPanel::BuildSearchFrame() {
  auto* frame = new QGroupBox(QStringLiteral("Search Play-By-Play"), page_);
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  for (int n = 0; n < kBoxSearchBoxCount; ++n) {
    auto* box = new QLineEdit(frame);
    searchBoxes_[static_cast<std::size_t>(n)] = box;
    // Typing only stores the text. The page follows at the next Rerender, whether RunSearch or
    // something else, such as a resize, causes it.
    connect(box, &QLineEdit::textChanged, this, [this, n](const QString& text) {
      search_[static_cast<std::size_t>(n)] = Utf8ToCp1252(text.toStdString());
    });
    connect(box, &QLineEdit::returnPressed, this, &BoxViewPanel::RunSearch);
  }
  // The numbers in `boxes` index searchBoxes_ and search_; 0 to 15 each appear once. A group's
  // boxes are stacked in one grid column below its caption.
  struct Group {
    const char* caption;
    std::vector<int> boxes;
    int width;  // in characters
  };
  // The boxes stand under their captions in the order of the play line.
  const std::array<Group, 10> groups{{
      {"Down", {13}, 2},
      {"To Go", {14}, 3},
      {"-", {15}, 3},
      {"Off Team", {0}, 4},
      {"Play Result or Players", {1, 7, 8}, 14},
      {"Formation", {2}, 4},
      {"Offensive Play Call", {3, 9, 10}, 12},
      {"Formation", {4}, 4},
      {"Coverage", {5}, 4},
      {"Defensive Play Call", {6, 11, 12}, 12},
  }};
  const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('X'));
  for (std::size_t column = 0; column < groups.size(); ++column) {
    const Group& g = groups[column];
    grid->addWidget(new QLabel(QString::fromLatin1(g.caption), frame), 0, static_cast<int>(column));
    for (std::size_t row = 0; row < g.boxes.size(); ++row) {
      QLineEdit* box = searchBoxes_[static_cast<std::size_t>(g.boxes[row])];
      // One spare character and 12 pixels for the frame: with characters 8 pixels wide, a width of
      // 2 gives 36 pixels.
      box->setFixedWidth((g.width + 1) * charWidth + 12);
      grid->addWidget(box, static_cast<int>(row) + 1, static_cast<int>(column));
    }
  }
  searchButton_ = new QPushButton(QStringLiteral("Search"), frame);
  clearButton_ = new QPushButton(QStringLiteral("Clear"), frame);
  grid->addWidget(searchButton_, 1, static_cast<int>(groups.size()));
  grid->addWidget(clearButton_, 2, static_cast<int>(groups.size()));
  connect(searchButton_, &QPushButton::clicked, this, &BoxViewPanel::RunSearch);
  connect(clearButton_, &QPushButton::clicked, this, [this] {
    // Clearing a filled box fires textChanged, which empties its entry in search_, so the Rerender
    // below already sees no search texts.
    for (QLineEdit* box : searchBoxes_) box->clear();
    Rerender();
  });
  return frame;
}

// Sections count from 1, search boxes from 0; both getters return null outside their range.
QPushButton* BoxViewPanel::SectionButton(int section) const {
  if (section < 1 || section > kBoxSectionCount) return nullptr;
  return buttons_[static_cast<std::size_t>(section - 1)];
}

QLineEdit* BoxViewPanel::SearchBox(int box) const {
  if (box < 0 || box >= kBoxSearchBoxCount) return nullptr;
  return searchBoxes_[static_cast<std::size_t>(box)];
}

void BoxViewPanel::PaintButtons() {
  for (int section = 1; section <= kBoxSectionCount; ++section) {
    QPushButton* button = buttons_[static_cast<std::size_t>(section - 1)];
    const bool chosen = section == section_;
    QPalette p = button->palette();
    p.setColor(QPalette::Button, chosen ? QColor(Qt::black) : kButtonColor);
    p.setColor(QPalette::Window, chosen ? QColor(Qt::black) : kButtonColor);
    p.setColor(QPalette::ButtonText, chosen ? kButtonColor : QColor(Qt::black));
    button->setPalette(p);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->update();
  }
}

// A refused choice changes nothing. The bar goes back to 1 before Rerender, which keeps the bar's
// value and would otherwise open the new section part way down.
void BoxViewPanel::OnSectionClicked(int section) {
  if (!ChooseBoxSection(state_.setup.record, section)) return;
  section_ = section;
  PaintButtons();
  scroll_->setValue(1);
  setFocus();
  SaveProgramSetup(state_.setup, prompt_);
  Rerender();
}

// Does nothing while the search frame is hidden, as it is in sections whose layout does not show
// it.
void BoxViewPanel::RunSearch() {
  if (searchFrame_->isVisible()) Rerender();
}

// The film is read when first needed and then kept for the panel's life, the empty one for a
// missing summary included.
const BoxFilm& BoxViewPanel::Film() {
  if (!film_) {
    const std::array<int, 2> teams{TeamNumber(teams_, 0), TeamNumber(teams_, 1)};
    film_ = summary_ != nullptr ? ReadBoxFilm(state_.setup.LeagueFolder, summary_->filmFileName, teams) : BoxFilm{};
  }
  return *film_;
}

// The film's search box is measured first because its height decides where the page starts; in the
// other sections the page starts at 0.
void BoxViewPanel::LayoutChildren() {
  const int buttonHeight = buttons_[0]->sizeHint().height();
  const int barWidth = scroll_->sizeHint().width();
  const int w = width();
  const int h = height();
  const bool film = section_ == kBoxFilm;
  filmSearchFrame_->setVisible(film);
  int pageTop = 0;
  if (film) {
    filmSearchFrame_->adjustSize();
    filmSearchFrame_->move(std::max(0, w - barWidth - filmSearchFrame_->width() - 8), 0);
    pageTop = filmSearchFrame_->height();
  }
  page_->setGeometry(0, pageTop, std::max(1, w - barWidth), std::max(1, h - buttonHeight - pageTop));
  scroll_->setGeometry(w - barWidth, 0, barWidth, std::max(1, h - buttonHeight));
  for (int section = 1; section <= kBoxSectionCount; ++section) {
    // Both edges come from the same formula, so neighbours meet without gaps and the last ends at
    // w: with eleven sections and 800 pixels, the first spans 0 to 72 and the second 72 to 145.
    const int left = (section - 1) * w / kBoxSectionCount;
    const int right = section * w / kBoxSectionCount;
    buttons_[static_cast<std::size_t>(section - 1)]->setGeometry(left, h - buttonHeight, right - left, buttonHeight);
  }
}

// LayoutChildren has to run first, as the width and viewport height below are taken from the
// page's new size.
void BoxViewPanel::Rerender() {
  LayoutChildren();
  // The stars' places are filled anew at every rendering.
  DisplayBoxPhotos(photos_, summary_.get(), stars_, input_.sides, state_.PhotoFolder,
                   state_.setup.record.GenericPhoto == 1);
  const double W = std::max(1, page_->width()) * kBoxViewPanelTwipsPerPixel;
  // This frees the previous rendering, so a reference obtained from Render() is good only until
  // the next call.
  render_ = std::make_unique<BoxRender>(input_, W);
  BoxViewRequest request;
  request.section = section_;
  request.search = &search_;
  // Asking for the film only here keeps its file unread until the film section is shown.
  if (section_ == kBoxFilm) request.film = &Film();
  request.filmSearchText = Utf8ToCp1252(filmSearchText_->text().toStdString());
  request.longNames = &longNames_;
  request.viewportHeight = page_->height() * kBoxViewPanelTwipsPerPixel;
  request.footerWidth = kFooterWidth;
  request.footerHeight = kFooterHeight;
  const QSize frame = searchFrame_->sizeHint();
  request.searchFrameWidth = frame.width() * kBoxViewPanelTwipsPerPixel;
  request.searchFrameHeight = frame.height() * kBoxViewPanelTwipsPerPixel;
  layout_ = DisplayBoxScore2014(*render_, request);

  // setRange may clamp the value and signal it; blocking that leaves one OnScroll, the direct call
  // below, which is needed even when the value stays the same.
  const QSignalBlocker block(scroll_);
  scroll_->setRange(1, layout_.scrollMaximum);
  OnScroll(scroll_->value());
  notAvailable_->setVisible(render_->notAvailable);
  notAvailable_->move(page_->width() / 2 - notAvailable_->width() / 2, page_->height() / 2 - notAvailable_->height());
}

// Value 1 is the top and each further step lifts the page by kBoxScrollStep. A page that fits
// stays at 0; a longer one stops when its end meets the viewport's: 9000 twips in 6000 never go
// beyond -3000.
void BoxViewPanel::OnScroll(int value) {
  const double viewport = page_->height() * kBoxViewPanelTwipsPerPixel;
  pageTop_ = -kBoxScrollStep * (value - 1);
  if (layout_.pageHeight <= viewport)
    pageTop_ = 0;
  else
    pageTop_ = std::max(pageTop_, viewport - layout_.pageHeight);
  // The frame is a real widget, so it must be moved along with the painted cells at every scroll.
  searchFrame_->setVisible(layout_.searchFrameShown);
  if (layout_.searchFrameShown) {
    const BoxPlace& f = layout_.searchFramePlace;
    searchFrame_->setGeometry(BoxViewPanelPixels(f.left), BoxViewPanelPixels(f.top + pageTop_),
                              BoxViewPanelPixels(f.width), BoxViewPanelPixels(f.height));
  }
  page_->update();
}

void BoxViewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Rerender();
}

void BoxViewPanel::wheelEvent(QWheelEvent* event) {
  // One wheel notch reports 120, and turning up is positive, hence the subtraction: 240 scrolls
  // two steps up. The scroll bar clamps the result to its range.
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) scroll_->setValue(scroll_->value() - steps);
  event->accept();
}

void BoxViewPanel::ClickPage(QPointF where) {
  if (!render_ || !filmOpener_) return;
  const double x = where.x() * kBoxViewPanelTwipsPerPixel;
  // Undoes the offset used in painting: pixel 100 with the page at -1500 is 3000 twips down the
  // page.
  const double y = where.y() * kBoxViewPanelTwipsPerPixel - pageTop_;
  const auto& cells = render_->Cells();
  // Walks from the last cell back, so where cells overlap the one painted on top gets the click.
  for (int n = render_->BoxLabelCount; n >= 1; --n) {
    const BoxCell& cell = cells[static_cast<std::size_t>(n - 1)];
    if (!cell.visible || x < cell.left || x >= cell.left + cell.width || y < cell.top || y >= cell.top + cell.height)
      continue;
    // The viewer reads a copy of the film of its own, so the game just over
    // may still be on the screen.
    if (const auto request = BoxFilmRequestForCell(*render_, n, state_.setup.LeagueFolder, false))
      filmOpener_(request->file, request->play);
    // The first cell hit ends the search, even if it has no play to open.
    return;
  }
}

// The factory holds references to state, reports and prompt, so these must outlive it; state and
// prompt must outlive its panels too. The box and team marks are read when a view is made, not
// when the factory is.
BoxViewFactory MakeBoxViewFactory(ProgramState& state, ReportState& reports, Prompt& prompt, BoxFilmOpener filmOpener) {
  return [&state, &reports, &prompt, filmOpener](QWidget* parent, const std::vector<std::string>& lines) -> QWidget* {
    auto* panel = new BoxViewPanel(state, prompt, lines, reports.box, reports.teams, parent);
    panel->SetFilmOpener(filmOpener);
    return panel;
  };
}

}  // namespace fb
