/*
 * Displays one report in a modal window with a menu, a header and either painted lines or a box
 * score view. Activate reads the report file into the model, and ShowReport is the common path
 * after that: it picks the view, lays out the header unless the call comes from scrolling, and has
 * the model paint the screen that the lines area draws. Painting can change the shared report
 * kind, on which header and view depend. There are two ways out: Leave keeps the report file,
 * while ExitReport empties it together with the header and footer texts.
 */
#include "reports/output/ui/ReportWindow.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/FixedPitchFont.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/output/ReportOutput.h"
#include "store/ProgramState.h"

namespace fb {
namespace {

constexpr double kReportWindowTwipsPerPixel = 15;
constexpr int kDefaultFontSize = 12;
constexpr int kSmallestFontSize = 6;
constexpr int kLargestFontSize = 14;
// Lines stand 60 twips in from the left edge.
constexpr double kLineLeft = 60 / kReportWindowTwipsPerPixel;
// Larger logos than this are no team logo; reading them would only cost
// memory.
constexpr int kLargestLogoSide = 4096;

QString ReportWindowScreenText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Colour values keep red in the lowest byte.
QColor ColorOf(std::int32_t value) {
  // The value 0xFF8040 gives red 64, green 128 and blue 255. The unsigned copy keeps the shifts
  // free of a sign.
  const auto v = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace

// The painted lines. Keys and the wheel scroll them as the window's hidden
// wheel list did; a click on a line or beside them leaves the window.
class ReportLinesArea final : public QAbstractScrollArea {
 public:
  explicit ReportLinesArea(STATREPORT& window) : QAbstractScrollArea(&window), window_(window) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setObjectName("VScroll1");
    // The viewport fills itself with white before each paint, so paintEvent only has to draw what
    // stands on it.
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
  }

  // Twips per line by the set-up's font size, in pixels.
  double LineHeight() const { return (12 + 28.0 * window_.FontSize()) / kReportWindowTwipsPerPixel; }
  // At 12 points a line is 23.2 pixels high and the next one starts about 24.5 pixels below.
  // Painting, clicks and the count of visible lines all use this step and have to agree on it.
  double LineStep() const { return LineHeight() + 20 / kReportWindowTwipsPerPixel; }
  QFont LineFont() const {
    QFont font = FixedPitchFont();
    font.setPointSize(window_.FontSize());
    return font;
  }

  // Set while SetTopLine moves the scroll bar, so that scrollContentsBy ignores changes the
  // program makes itself.
  bool settingValue = false;

 protected:
  // Draws the screen the model prepared and decides no content. The order matters: the caption
  // comes first, marks and heading bands cover parts of it, and the underline goes on top.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    const QFont font = LineFont();
    painter.setFont(font);
    // Marks and bands are placed in character columns. One letter's width converts them to pixels,
    // which holds only in a fixed-pitch font.
    const double c = QFontMetricsF(font).horizontalAdvance('X');
    const double height = LineHeight();
    const double step = LineStep();
    const auto& teams = window_.reports_.teams;
    // Sides 1 and 2 are the first and second team. Any other side, or a team that is not loaded,
    // gives white on black.
    const auto sideColors = [&](int side, QColor& text, QColor& back) {
      text = Qt::white;
      back = Qt::black;
      if (side >= 1 && static_cast<std::size_t>(side) <= teams.size()) {
        text = ColorOf(teams[static_cast<std::size_t>(side) - 1].primaryColor);
        back = ColorOf(teams[static_cast<std::size_t>(side) - 1].secondaryColor);
      }
    };
    const auto drawBox = [&](const QRectF& box, const QString& text, const QColor& fore, const QColor& back) {
      painter.fillRect(box, back);
      painter.setPen(fore);
      painter.save();
      // The clip cuts text longer than its box, and restore() lifts it again before the next item
      // is drawn.
      painter.setClipRect(box);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
      painter.restore();
    };
    for (std::size_t k = 0; k < window_.screen_.size(); ++k) {
      const PaintedLine& line = window_.screen_[k];
      const double top = static_cast<double>(k) * step;
      // The model hands over at least a hundred lines when the report has them, usually more than
      // fit, so drawing stops below the visible part.
      if (top > viewport()->height()) break;
      const QRectF row(kLineLeft, top, viewport()->width() - kLineLeft, height);
      painter.setPen(Qt::black);
      painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, ReportWindowScreenText(line.caption));
      if (!line.markText.empty()) {
        QColor fore, back;
        sideColors(line.mark.team, fore, back);
        // On an underlined line the box ends higher, about 20.2 of 23.2 pixels at 12 points, which
        // leaves the underline free below it.
        const double markHeight = line.underlined ? 0.9 * height - 10 / kReportWindowTwipsPerPixel : height;
        drawBox(QRectF(kLineLeft + c * MarkLeft(line.mark), top, c * MarkWidth(line.mark), markHeight),
                ReportWindowScreenText(line.markText), fore, back);
      }
      for (const HeadingBand& band : line.bands) {
        QColor fore, back;
        sideColors(band.side, fore, back);
        if (band.side == 0) {
          fore = Qt::white;
          back = Qt::black;
        }
        drawBox(QRectF(kLineLeft + c * band.left, top, c * band.width, height), ReportWindowScreenText(band.text), fore,
                back);
      }
      if (line.underlined) {
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(font);
        // The underline is as long as the caption, trailing blanks included, but stops at the
        // right edge.
        const double width = std::min(metrics.horizontalAdvance(ReportWindowScreenText(line.caption)), row.width());
        painter.drawLine(QPointF(kLineLeft, top + height - 1), QPointF(kLineLeft + width, top + height - 1));
      }
    }
  }

  // The base class is not called, so no pixels are shifted: the bar's value becomes the top line
  // and the whole screen is prepared again.
  void scrollContentsBy(int, int) override {
    if (settingValue) return;
    window_.topLine_ = verticalScrollBar()->value();
    window_.ShowReport(true);
  }

  // Up and Down move by wheel steps, which span several lines in a long report. The page keys move
  // by visible lines and leave the wheel step alone, while Home and End set it to its two ends.
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Down:
        window_.StepWheel(1);
        break;
      case Qt::Key_Up:
        window_.StepWheel(-1);
        break;
      case Qt::Key_PageDown:
        window_.SetTopLine(window_.topLine_ + window_.VisibleLines());
        break;
      case Qt::Key_PageUp:
        window_.SetTopLine(window_.topLine_ - window_.VisibleLines());
        break;
      case Qt::Key_Home:
        window_.wheelStep_ = 0;
        window_.SetTopLine(1);
        break;
      case Qt::Key_End:
        window_.wheelStep_ = kWheelSteps;
        // With 200 lines and 30 visible this gives 171, which puts the last line at the bottom. A
        // short report gives a value below 1, which SetTopLine raises to 1.
        window_.SetTopLine(window_.model_.LineCount() - window_.VisibleLines() + 1);
        break;
      default:
        QAbstractScrollArea::keyPressEvent(event);
    }
  }

  void wheelEvent(QWheelEvent* event) override {
    // Qt counts 120 for one notch and positive values for turning away from the user, hence the
    // minus sign below. Smaller movements round to zero and are dropped.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) window_.StepWheel(-notches);
    event->accept();
  }

  // The right button leaves and keeps the loaded lines. The left button finds the line by its
  // step, so the gap under a line belongs to that line.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) {
      window_.Leave(false);
      return;
    }
    if (event->button() != Qt::LeftButton) return;
    const int painted = static_cast<int>(std::floor(event->position().y() / LineStep()));
    if (painted >= 0 && painted < static_cast<int>(window_.screen_.size())) {
      window_.ClickLine(painted);
    } else {
      // The window's background: the score grid and the lines go.
      window_.scoreGrid_->clear();
      window_.Leave(true);
    }
  }

 private:
  STATREPORT& window_;
};

// Builds the widgets without reading any report; that waits until the window is shown. The
// callbacks are moved into their members first, as the menus and buttons test them here for being
// set.
STATREPORT::STATREPORT(ProgramState& state, ReportState& reports, Prompt& prompt, ReportFileActions actions,
                       BoxViewFactory boxView, QWidget* parent)
    : QDialog(parent),
      state_(state),
      reports_(reports),
      prompt_(prompt),
      actions_(std::move(actions)),
      boxViewFactory_(std::move(boxView)) {
  setWindowTitle("Tolvane Stat Report");
  setModal(true);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildMenus(layout);

  header_ = new QWidget(this);
  header_->setObjectName("HeaderShape");
  header_->setAutoFillBackground(true);
  QPalette band = header_->palette();
  band.setColor(QPalette::Window, QColor(32, 32, 32));
  band.setColor(QPalette::WindowText, Qt::white);
  header_->setPalette(band);
  auto* headerRow = new QHBoxLayout(header_);
  auto* middle = new QVBoxLayout;
  for (int i = 0; i < 2; ++i) {
    logos_[i] = new QLabel(header_);
    logos_[i]->setObjectName(QString("LogoImage%1").arg(i + 1));
    logos_[i]->setFixedSize(72, 72);
    // The logo is stretched to fill its square, whatever its own proportions.
    logos_[i]->setScaledContents(true);
  }
  teamLabel_ = new QLabel(header_);
  teamLabel_->setObjectName("TeamLabel");
  teamLabel_->setAlignment(Qt::AlignCenter);
  QFont teamFont = teamLabel_->font();
  teamFont.setBold(true);
  teamFont.setPointSize(14);
  teamLabel_->setFont(teamFont);
  scoreGrid_ = new QTableWidget(header_);
  scoreGrid_->setObjectName("ScoreGrid");
  scoreGrid_->horizontalHeader()->setVisible(false);
  scoreGrid_->verticalHeader()->setVisible(false);
  scoreGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  scoreGrid_->setFocusPolicy(Qt::NoFocus);
  scoreGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scoreGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette grid = scoreGrid_->palette();
  grid.setColor(QPalette::Base, QColor(32, 32, 32));
  grid.setColor(QPalette::Text, Qt::white);
  scoreGrid_->setPalette(grid);
  searchFrame_ = new QGroupBox("Search", header_);
  searchFrame_->setObjectName("SearchFrame");
  auto* searchLayout = new QHBoxLayout(searchFrame_);
  searchText_ = new QLineEdit(searchFrame_);
  searchText_->setObjectName("SearchText");
  searchLayout->addWidget(searchText_);
  searchFrame_->hide();
  connect(searchText_, &QLineEdit::textChanged, this, [this] {
    ShowReport(false);
    searchText_->setFocus();
  });

  auto* print = new QPushButton("Print", header_);
  print->setObjectName("Command1");
  auto* disk = new QPushButton("Disk", header_);
  disk->setObjectName("Command3");
  // Neither button takes the focus, so the arrow and page keys keep reaching the lines after a
  // click.
  for (auto* button : {print, disk}) {
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
  }
  // An unset action disables its button. This is what protects the calls below, because calling an
  // empty std::function throws.
  print->setEnabled(static_cast<bool>(actions_.print));
  disk->setEnabled(static_cast<bool>(actions_.saveToDisk));
  connect(print, &QPushButton::clicked, this, [this] { actions_.print(); });
  connect(disk, &QPushButton::clicked, this, [this] { actions_.saveToDisk(); });

  middle->addWidget(teamLabel_);
  middle->addWidget(scoreGrid_, 0, Qt::AlignHCenter);
  middle->addWidget(searchFrame_, 0, Qt::AlignHCenter);
  // Empty places on both sides of the header, filled by nothing here and shown only while the box
  // view is active.
  for (auto& slot : headerSlots_) {
    slot = new QWidget(header_);
    auto* slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slot->hide();
  }
  headerRow->addWidget(logos_[0]);
  headerRow->addWidget(headerSlots_[0]);
  headerRow->addLayout(middle, 1);
  headerRow->addWidget(headerSlots_[1]);
  headerRow->addWidget(logos_[1]);
  // The print and save buttons stay within reach on reports without a
  // header too.
  auto* top = new QHBoxLayout;
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(disk);
  top->addWidget(header_, 1);
  top->addStretch();
  top->addLayout(buttons);
  layout->addLayout(top);

  // The lines area and, once it is built, the box view share this layout; ShowReport shows one and
  // hides the other.
  body_ = new QVBoxLayout;
  lines_ = new ReportLinesArea(*this);
  lines_->setObjectName("ReportLines");
  body_->addWidget(lines_);
  layout->addLayout(body_, 1);
}

STATREPORT::~STATREPORT() = default;

void STATREPORT::BuildMenus(QVBoxLayout* layout) {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("File");
  file->setObjectName("FILEOPTIONS");
  // Adds one menu command. The callback is copied into the connection, so it does not depend on
  // the reference passed in, and the keyboard goes back to the lines once it has run.
  const auto command = [&](const char* name, const char* text, const std::function<void()>& run) {
    QAction* action = file->addAction(text);
    action->setObjectName(name);
    action->setEnabled(static_cast<bool>(run));
    connect(action, &QAction::triggered, this, [this, run] {
      run();
      if (lines_) lines_->setFocus();
    });
    return action;
  };
  command("PRINTFILE", "Print", actions_.print);
  command("DISKFILE", "Disk", actions_.saveToDisk);
  command("HTMLMENU", "Html", actions_.saveHtml);
  command("EMAILLEAGUEMEMBERS", "Email League Members", actions_.mailMembers);
  command("REPORTHEADER", "Report &Header", actions_.editHeader);
  QMenu* sizes = file->addMenu("Font Size");
  sizes->setObjectName("FontSizeMenu");
  for (int size = kSmallestFontSize; size <= kLargestFontSize; ++size) {
    QAction* action = sizes->addAction(QString::number(size));
    // The names count from 1: size 6 is FontSizeSetting1 and size 14 is FontSizeSetting9.
    action->setObjectName(QString("FontSizeSetting%1").arg(size - kSmallestFontSize + 1));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, size] { ChooseFontSize(size); });
    fontSizes_.push_back(action);
  }
  boxInformation_ = file->addAction("Boxscore Information");
  boxInformation_->setObjectName("BoxscoreInformationMenu");
  connect(boxInformation_, &QAction::triggered, this, &STATREPORT::BoxscoreInformationRequested);
  QAction* preferences = file->addAction("Game Preferences");
  preferences->setObjectName("GamePreferencesMenu");
  connect(preferences, &QAction::triggered, this, &STATREPORT::GamePreferencesRequested);
  QAction* exit = file->addAction("Exit");
  exit->setObjectName("EXITFILE");
  connect(exit, &QAction::triggered, this, &STATREPORT::ExitReport);
  layout->setMenuBar(bar);
}

QAbstractScrollArea* STATREPORT::LinesArea() const { return lines_; }

// A stored size outside 6 to 14, such as 0 in a set-up that never chose one, counts as 12. Sizes
// are read through here so that no caller meets an unusable value.
int STATREPORT::FontSize() const {
  const int size = state_.setup.record.ReportFontSize;
  return size >= kSmallestFontSize && size <= kLargestFontSize ? size : kDefaultFontSize;
}

std::filesystem::path STATREPORT::ReportFile() const { return ReportFilePath(state_); }

int STATREPORT::VisibleLines() const {
  // Counts whole lines: 600 pixels at 12 points hold 24. The minimum of 1 makes the page keys move
  // even in a very low window.
  return std::max(1, static_cast<int>(lines_->viewport()->height() / lines_->LineStep()));
}

void STATREPORT::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

void STATREPORT::UpdateBoxInformationItem() {
  // Needs a finished game and a kind that starts as a box score. The kind may change during
  // painting, but this item is set only when asked for.
  boxInformation_->setEnabled(!state_.GameInProgress && StartsWithBox(reports_.ReportKind));
}

// Loads the report each time the window is shown, unless KeepReportOnActivate is set. ClickLine
// sets that flag before it opens a film, so coming back finds the same lines at the same place.
void STATREPORT::Activate() {
  UpdateBoxInformationItem();
  if (reports_.KeepReportOnActivate) return;
  closedByCloseBox_ = false;
  SizeWindow();
  topLine_ = 1;
  // Cleared before reading, so a failed read shows an empty report and not the one before.
  model_.Clear();
  if (auto lines = ReadReportFile(ReportFile(), reports_.ReportKind, prompt_)) {
    model_.Load(std::move(*lines), reports_.ReportKind);
  }
  // Needs the line count, so it has to follow the load.
  topLine_ = OpeningTopLine(reports_.ReportKind, model_.LineCount());
  // The old box view was made from the previous report's lines. ShowReport builds a new one when
  // it is wanted.
  delete boxView_;
  boxView_ = nullptr;
  for (QAction* action : fontSizes_) action->setChecked(action->text().toInt() == FontSize());
  // This paints once and may pick up a new kind from a kind line. The full ShowReport after it
  // then lays out the header for that kind.
  SetTopLine(topLine_);
  ShowReport(false);
  lines_->setFocus();
}

void STATREPORT::SizeWindow() {
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The stored screen height decides whether the screen counts as low; without one the height of
  // the usable area stands in.
  const double screenHeight =
      state_.layout.ScreenHeightPixels > 0 ? state_.layout.ScreenHeightPixels : double(area.height());
  const int width =
      std::min(area.width(), ReportWindowWidth(reports_.ReportKind, FontSize(), area.width(), screenHeight));
  const int height = static_cast<int>(0.92 * area.height());
  resize(width, height);
  // Centred across the usable area and placed at its top. In an area 1920 wide a window of 1488
  // starts 216 pixels in.
  move(area.left() + (area.width() - width) / 2, area.top());
}

// The single place that sets both the top line and the scroll bar. Values out of range are
// clamped, and an empty report gets the range 1 to 1.
void STATREPORT::SetTopLine(int topLine) {
  const int maximum = std::max(1, model_.LineCount());
  topLine_ = std::clamp(topLine, 1, maximum);
  QScrollBar* bar = lines_->verticalScrollBar();
  // Changing the range or the value calls scrollContentsBy. The flag holds that back, so the
  // report is prepared once, below, with all values in place.
  lines_->settingValue = true;
  bar->setRange(1, maximum);
  bar->setPageStep(VisibleLines());
  bar->setValue(topLine_);
  lines_->settingValue = false;
  ShowReport(true);
}

void STATREPORT::StepWheel(int steps) {
  wheelStep_ = std::clamp(wheelStep_ + steps, 0, kWheelSteps);
  SetTopLine(WheelTopLine(std::max(1, model_.LineCount()), wheelStep_));
}

// Brings everything visible up to date. With scrolling true the header stays as it is and
// KeepReportOnActivate is not touched; false is for a new report or a changed setting.
void STATREPORT::ShowReport(bool scrolling) {
  const bool boxScore = DecideBoxViewActive(reports_.ReportKind, model_.Lines(), state_.InternetClient);
  // Decided before LayoutHeader, which reads it for the header slots. Without a factory the box
  // score is painted as ordinary lines.
  boxViewActive_ = boxScore && static_cast<bool>(boxViewFactory_);
  if (!scrolling) {
    reports_.KeepReportOnActivate = false;
    LayoutHeader();
  }
  const int perScreen = LinesPerScreen(height(), lines_->LineStep());
  // Passes the shared kind by reference: a kind line on this screen changes it for everything that
  // follows.
  screen_ =
      model_.Paint(reports_.ReportKind, topLine_, perScreen, state_.setup.record.GameScreenLayout, reports_.teams);
  lines_->setVisible(!boxViewActive_);
  if (boxViewActive_) {
    // Built at first need and then hidden or shown, so scrolling does not create it again.
    if (!boxView_) {
      boxView_ = boxViewFactory_(this, model_.Lines());
      if (boxView_) body_->addWidget(boxView_);
    }
    if (boxView_) {
      boxView_->show();
      // Sent for a full layout and not for scrolling, which leaves the header unchanged.
      if (!scrolling) Q_EMIT BoxViewLayout();
    }
  } else if (boxView_) {
    boxView_->hide();
  }
  lines_->viewport()->update();
}

// The logo starts out hidden, so a missing team, a refused name or an oversized picture can simply
// return.
void STATREPORT::ShowLogo(QLabel* logo, const ReportTeamMarks* team) {
  logo->clear();
  logo->setVisible(false);
  if (!team) return;
  const auto file = TestedLogoFile(state_.folders.logos, team->logoName);
  if (!file) return;
  QImageReader reader(QString::fromStdString(file->string()));
  // The size is asked for before the picture is decoded, so an oversized one costs no pixel
  // memory. A size the reader cannot tell is negative and passes on to read().
  const QSize size = reader.size();
  if (size.width() > kLargestLogoSide || size.height() > kLargestLogoSide) return;
  const QImage image = reader.read();
  // A logo that passed the test but does not load shows as an empty place.
  if (!image.isNull()) logo->setPixmap(QPixmap::fromImage(image));
  logo->setVisible(true);
}

// Fills three rows: the period numbers, then one row for each side. Column 0 holds the name and
// the last column the total, so four periods make six columns.
void STATREPORT::FillScoreGrid() {
  const auto& teams = reports_.teams;
  const int periods = ScoreGridPeriods(teams);
  scoreGrid_->clear();
  scoreGrid_->setRowCount(3);
  scoreGrid_->setColumnCount(periods + 2);
  const auto cell = [&](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setForeground(Qt::white);
    // The table takes ownership of the item and deletes it at the next clear().
    scoreGrid_->setItem(row, column, item);
  };
  for (int p = 1; p <= periods; ++p) cell(0, p, QString::number(p));
  cell(0, periods + 1, "   F");
  for (std::size_t side = 0; side < 2 && side < teams.size(); ++side) {
    const int row = static_cast<int>(side) + 1;
    cell(row, 0, ReportWindowScreenText(teams[side].name.substr(0, 15)));
    for (int p = 1; p <= periods; ++p)
      cell(row, p, QString::number(teams[side].scores[static_cast<std::size_t>(p - 1)]));
    // The total sits at index 5 whether or not overtime is shown, so it is not derived from the
    // number of periods.
    cell(row, periods + 1, QString::number(teams[side].scores[5]));
  }
  // 1800 twips for the names, 400 for each period and the total.
  int width = 0;
  for (int column = 0; column < periods + 2; ++column) {
    // At 15 twips a pixel, 1800 is 120 and 400 is 26.7, rounded up to 27. Four periods and the
    // total make the columns 255 pixels wide.
    const int columnWidth = column == 0 ? 120 : 27;
    scoreGrid_->setColumnWidth(column, columnWidth);
    width += columnWidth;
  }
  int height = 0;
  for (int row = 0; row < 3; ++row) height += scoreGrid_->rowHeight(row);
  scoreGrid_->setFixedSize(width + 4, height + 4);
}

// Chooses among three headers: two logos with the score grid, one logo with a team line, or none.
// The grid is hidden first, so that only the box layout has to show it.
void STATREPORT::LayoutHeader() {
  const std::string& kind = reports_.ReportKind;
  const auto& teams = reports_.teams;
  scoreGrid_->hide();
  searchFrame_->setVisible(false);
  for (QWidget* slot : headerSlots_) slot->setVisible(boxViewActive_);
  if (IsBoxLayoutKind(kind)) {
    for (std::size_t side = 0; side < 2; ++side) ShowLogo(logos_[side], side < teams.size() ? &teams[side] : nullptr);
    teamLabel_->setText(ReportWindowScreenText(BoxScoreTeamLine(teams)));
    teamLabel_->show();
    FillScoreGrid();
    // During a game the grid is shown only for kinds that start as a box score, not for the other
    // box layouts.
    scoreGrid_->setVisible(!(state_.GameInProgress && !StartsWithBox(kind)));
    header_->show();
  } else if (IsTeamHeaderKind(kind) && !teams.empty()) {
    // A team report of "All Teams" carries no team and gets no header.
    ShowLogo(logos_[0], &teams[0]);
    ShowLogo(logos_[1], nullptr);
    teamLabel_->setText(ReportWindowScreenText(TeamReportTeamLine(teams[0])));
    teamLabel_->show();
    header_->show();
  } else {
    ShowLogo(logos_[0], nullptr);
    ShowLogo(logos_[1], nullptr);
    teamLabel_->clear();
    teamLabel_->hide();
    header_->hide();
  }
}

void STATREPORT::ClickLine(int painted) {
  const PaintedLine& line = screen_[static_cast<std::size_t>(painted)];
  const std::string& kind = reports_.ReportKind;
  if (!TrimBlanks(line.caption).empty() && !state_.GameInProgress && (kind == "BOXSCORE" || kind == "BOXSCORE--xxx")) {
    const int play = reports_.box ? FilmPlayOfLine(*reports_.box, line.lineNumber) : 0;
    // A line without a play, or a window without a film opener, does nothing and stays open.
    if (play <= 0 || !filmOpener_) return;
    const auto name = CheckedFilmName(reports_.box->filmFileName);
    if (!name) return;
    // Set before the opener runs, so that showing this window again during or after the film does
    // not reload the report.
    reports_.KeepReportOnActivate = true;
    filmOpener_(ResolveInFolder(state_.setup.LeagueFolder, *name), play);
    return;
  }
  Leave(false);
}

void STATREPORT::Leave(bool emptyLines) {
  if (emptyLines) {
    model_.Clear();
    screen_.clear();
  }
  reports_.KeepReportOnActivate = false;
  // The base class is named on purpose: this window's own reject() calls Leave, and a plain call
  // would never end.
  QDialog::reject();
}

// QDialog sends Escape here, which drops the loaded lines but leaves the report file as it is.
void STATREPORT::reject() { Leave(true); }

// Ends the report for good: lines, header, footer and the file's content all go. If the file
// cannot be emptied, the user is told and the window closes all the same.
void STATREPORT::ExitReport() {
  model_.Clear();
  screen_.clear();
  reports_.ReportHeaderText.clear();
  reports_.ReportFooterText.clear();
  topLine_ = 1;
  try {
    ReplaceFileAtomically(ReportFile(), std::string_view{});
  } catch (const FileError& e) {
    prompt_.Inform("The report file could not be emptied.\n" + std::string(e.what()), "Tolvane Stat Report");
  }
  reports_.KeepReportOnActivate = false;
  lines_->viewport()->update();
  QDialog::reject();
}

void STATREPORT::closeEvent(QCloseEvent* event) {
  // Activate resets this flag, so it tells how the window was last closed.
  closedByCloseBox_ = true;
  ExitReport();
  event->accept();
}

void STATREPORT::ChooseFontSize(int size) {
  // Stored before ShowReport, because line heights and the font are worked out from the stored
  // size.
  state_.setup.record.ReportFontSize = static_cast<std::uint8_t>(size);
  SaveProgramSetup(state_.setup, prompt_);
  for (QAction* action : fontSizes_) action->setChecked(action->text().toInt() == size);
  ShowReport(false);
  lines_->setFocus();
}

}  // namespace fb
