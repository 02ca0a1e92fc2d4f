/*
 * Shows both teams of a game side by side before play starts, each half with its labels, logo,
 * quarterback picture and two tables of starters. ShowPreview keeps the game and a callback, fills
 * the window, starts the music and returns while the modal window stays up. Fill rebuilds preview_
 * from the game, and FillSide copies one half of it into the widgets; clicks on the tables look up
 * players in that same preview_. Hiding the window by whatever route ends in hideEvent, which lets
 * go of the game and runs the callback.
 */
#include "seasonscreen/ui/PreviewWindow.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/GridTable.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr int kLogoSide = 96;
const QSize kQuarterbackImage(90, 112);
// Shares of the grids' widths, in percent, column by column.
constexpr std::array<int, 4> kOffenseColumns{11, 36, 51, 1};
// The last column holds takeaways, which the offense leaves empty, so there it shrinks to 1
// percent and the third column gets the room.
constexpr std::array<int, 4> kDefenseColumns{15, 33, 12, 40};

QString PreviewWindowText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

QString PreviewWindowColorName(std::int32_t rgb) { return ColorFromRgbValue(rgb).name(); }

// The Qt objects belong to the parent passed in, not to this wrapper, so the parent must still
// exist when Play is called.
class MediaMusicPlayer final : public PregameMusicPlayer {
 public:
  explicit MediaMusicPlayer(QObject* parent) : parent_(parent) {}
  void Play(const std::filesystem::path& file) override {
    // Checked on each call, so a device plugged in later is used the next time and a machine
    // without one creates no player at all.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    // Player and output are made on first use and then kept; a later call just swaps the source.
    if (player_ == nullptr) {
      player_ = new QMediaPlayer(parent_);
      audio_ = new QAudioOutput(parent_);
      player_->setAudioOutput(audio_);
    }
    audio_->setVolume(1.0f);
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    player_->play();
  }

 private:
  QObject* parent_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
};

QTableWidget* PreviewWindowMakeGrid(const QString& name, QWidget* parent) {
  auto* grid = new QTableWidget(kFormationSlotCount, 4, parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->verticalHeader()->hide();
  // Stretching shares the height evenly among the rows, even though the header itself is hidden.
  // The minimum of 12 pixels lets the rows shrink with a small window.
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid->verticalHeader()->setMinimumSectionSize(12);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setWordWrap(false);
  // Widths are rounded shares of the viewport, so there is nothing to scroll to sideways.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setFont(FixedPitchFont());
  return grid;
}

// Integer division rounds each width down. With the offense shares, a viewport of 400 pixels gives
// 44, 144, 204 and 4.
void SizeColumns(QTableWidget& grid, const std::array<int, 4>& shares) {
  const int width = grid.viewport()->width();
  for (int c = 0; c < 4; ++c) grid.setColumnWidth(c, width * shares[static_cast<std::size_t>(c)] / 100);
}

void PreviewWindowFillGrid(QTableWidget& grid, const QString& title,
                           const OneBased<PreviewRow, kFormationSlotCount>& rows, bool takeaways,
                           const PreviewSide& side) {
  grid.clearContents();
  grid.setHorizontalHeaderLabels({"", title, "", ""});
  grid.horizontalHeader()->setStyleSheet(
      QString("QHeaderView::section { color: %1; background-color: %2; }")
          .arg(PreviewWindowColorName(side.foreColor), PreviewWindowColorName(side.backColor)));
  // The team's back colour fills the table area behind the cells, while the cells themselves are
  // painted black on white below.
  QPalette palette = grid.palette();
  palette.setColor(QPalette::Base, ColorFromRgbValue(side.backColor));
  grid.setPalette(palette);
  // The preview rows count from 1 and the table rows from 0, hence the r - 1 when an item is
  // placed.
  for (int r = 1; r <= kFormationSlotCount; ++r) {
    const PreviewRow& row = rows[r];
    // These are views into the row's own strings, which outlive the loop body. For the offense the
    // fourth cell is an empty view.
    const std::array<std::string_view, 4> cells{row.label, row.name, row.figure,
                                                takeaways ? std::string_view(row.takeaways) : std::string_view()};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(PreviewWindowText(cells[static_cast<std::size_t>(c)]));
      item->setBackground(Qt::white);
      item->setForeground(Qt::black);
      // The table takes ownership of the item and deletes it when it is replaced or when
      // clearContents runs on the next fill.
      grid.setItem(r - 1, c, item);
    }
  }
}

}  // namespace

std::unique_ptr<PregameMusicPlayer> MakeMediaMusicPlayer(QObject* parent) {
  return std::make_unique<MediaMusicPlayer>(parent);
}

PreviewWindow::PreviewWindow(const ProgramState& program, PregameMusicPlayer& music, CardOpener openCard,
                             QWidget* parent)
    : QDialog(parent), program_(program), music_(music), openCard_(std::move(openCard)) {
  setObjectName("FbPreGame");
  setWindowTitle("Game Preview");
  setModal(true);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

  park_ = new QLabel(this);
  park_->setObjectName("StadiumLabel");
  weather_ = new QLabel(this);
  weather_->setObjectName("WeatherLabel");
  spread_ = new QLabel(this);
  spread_->setObjectName("PointSpreadLabel");
  auto* top = new QHBoxLayout;
  for (QLabel* label : {park_, weather_, spread_}) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    top->addWidget(label, 1);
  }

  auto* halves = new QHBoxLayout;
  for (int s = 0; s < 2; ++s) {
    // The arrays count sides from 0, whereas object names, CellClicked and the card opener count
    // from 1.
    SideWidgets& w = sides_[static_cast<std::size_t>(s)];
    const QString suffix = QString::number(s + 1);
    w.team = new QLabel(this);
    w.team->setObjectName("TeamLabel" + suffix);
    w.team->setAlignment(Qt::AlignCenter);
    w.team->setAutoFillBackground(true);
    w.coach = new QLabel(this);
    w.coach->setObjectName("CoachLabel" + suffix);
    w.logo = new QLabel(this);
    w.logo->setObjectName("OpenTeamImage" + suffix);
    w.logo->setFixedSize(kLogoSide, kLogoSide);
    w.logo->setScaledContents(true);
    w.quarterback = new QLabel(this);
    w.quarterback->setObjectName("QBLabel" + suffix);
    w.quarterbackImage = new QLabel(this);
    w.quarterbackImage->setObjectName("QbImage" + suffix);
    w.quarterbackImage->setFixedSize(kQuarterbackImage);
    w.quarterbackImage->setScaledContents(true);
    for (QLabel* label : {w.team, w.coach, w.quarterback}) label->setTextFormat(Qt::PlainText);
    w.offense = PreviewWindowMakeGrid("OffenseGrid" + suffix, this);
    w.defense = PreviewWindowMakeGrid("DefenseGrid" + suffix, this);
    // The columns keep their shares of the grid's width whatever its size.
    w.offense->viewport()->installEventFilter(this);
    // The viewport can change width without the dialog being resized, for example when a scroll
    // bar appears, so its own resize events are watched.
    w.defense->viewport()->installEventFilter(this);
    // The table reports rows from 0; adding 1 gives the row number that CellClicked uses with the
    // preview.
    connect(w.offense, &QTableWidget::cellClicked, this,
            [this, s](int row, int) { CellClicked(s + 1, true, row + 1); });
    connect(w.defense, &QTableWidget::cellClicked, this,
            [this, s](int row, int) { CellClicked(s + 1, false, row + 1); });

    auto* heading = new QGridLayout;
    heading->addWidget(w.logo, 0, 0, 3, 1);
    heading->addWidget(w.team, 0, 1);
    heading->addWidget(w.coach, 1, 1);
    heading->addWidget(w.quarterback, 2, 1);
    heading->addWidget(w.quarterbackImage, 0, 2, 3, 1);
    heading->setColumnStretch(1, 1);
    auto* half = new QVBoxLayout;
    half->addLayout(heading);
    half->addWidget(w.offense, 1);
    half->addWidget(w.defense, 1);
    halves->addLayout(half, 1);
  }

  auto* play = new QPushButton("Play", this);
  play->setObjectName("HideOpeningScreen");
  play->setDefault(true);
  // The button does no more than hide the window. The rest happens in hideEvent, so other ways of
  // closing have the same effect.
  connect(play, &QPushButton::clicked, this, &QWidget::hide);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(play);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(halves, 1);
  layout->addLayout(bottom);
  resize(1000, 720);
}

// Keeps a pointer to the game, not a copy, because Fill reads it again after a player card closes.
// The game must therefore live until the window is hidden.
void PreviewWindow::ShowPreview(Game& game, std::function<void()> closed) {
  game_ = &game;
  closed_ = std::move(closed);
  Fill();
  // The music starts here and not in Fill, so refilling after a player card does not start it
  // over. A preview without a music file stays silent.
  if (preview_.music) music_.Play(*preview_.music);
  show();
  raise();
  activateWindow();
}

void PreviewWindow::Fill() {
  // A card's closing callback can arrive after the preview was hidden, when game_ is already null;
  // the last contents then remain.
  if (game_ == nullptr) return;
  preview_ = OpeningTextSetup(*game_, program_);
  setWindowTitle(PreviewWindowText(preview_.caption));
  park_->setText(PreviewWindowText(preview_.park));
  weather_->setText(PreviewWindowText(preview_.weather));
  spread_->setText(PreviewWindowText(preview_.pointSpread));
  for (int s = 1; s <= 2; ++s) FillSide(s);
}

void PreviewWindow::FillSide(int s) {
  const PreviewSide& side = preview_.sides[static_cast<std::size_t>(s - 1)];
  SideWidgets& w = sides_[static_cast<std::size_t>(s - 1)];
  w.team->setText(PreviewWindowText(side.teamLabel));
  // The label paints its Window colour because the constructor turned on autoFillBackground.
  QPalette palette = w.team->palette();
  palette.setColor(QPalette::WindowText, ColorFromRgbValue(side.foreColor));
  palette.setColor(QPalette::Window, ColorFromRgbValue(side.backColor));
  w.team->setPalette(palette);
  w.coach->setText(PreviewWindowText(side.coach));

  PreviewWindowFillGrid(*w.offense, "Offense", side.offense, false, side);
  PreviewWindowFillGrid(*w.defense, "Defense", side.defense, true, side);
  SizeColumns(*w.offense, kOffenseColumns);
  SizeColumns(*w.defense, kDefenseColumns);

  // A missing or unreadable logo leaves the pixmap null. The label is then hidden, and it
  // reappears if a later fill finds a logo.
  QPixmap logo;
  if (side.logo) logo.load(QString::fromStdString(side.logo->string()));
  w.logo->setPixmap(logo);
  w.logo->setVisible(!logo.isNull());

  w.quarterback->setText(PreviewWindowText(side.quarterback));
  QPixmap photo;
  if (side.quarterbackPhoto) photo.load(QString::fromStdString(side.quarterbackPhoto->string()));
  // Covers both no photo path and a file that fails to load: a figure is drawn in the team's
  // colours, so this picture is always shown.
  if (photo.isNull())
    photo =
        DrawStockFigure("QB", kQuarterbackImage, ColorFromRgbValue(side.foreColor), ColorFromRgbValue(side.backColor));
  w.quarterbackImage->setPixmap(photo);
  w.quarterbackImage->show();
}

// Finds the player behind a clicked row and opens his card. The bounds are tested before the
// lookup, and an empty opener makes clicks do nothing.
void PreviewWindow::CellClicked(int side, bool offense, int row) {
  if (row < 1 || row > kFormationSlotCount || !openCard_) return;
  const PreviewSide& shown = preview_.sides[static_cast<std::size_t>(side - 1)];
  const int slot = (offense ? shown.offense : shown.defense)[row].slot;
  // Slots count from 1, so a lower number means the row has no player to open.
  if (slot < 1) return;
  // The callback captures this window, which must outlive the card. It refills the preview so that
  // changes made on the card show up.
  openCard_(side, slot, [this] { Fill(); });
}

// Matches the resized viewport to its grid and applies that grid's shares. The event is passed on
// to the base class and not swallowed, so the table still handles its own resize.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    for (SideWidgets& w : sides_) {
      if (watched == w.offense->viewport()) SizeColumns(*w.offense, kOffenseColumns);
      if (watched == w.defense->viewport()) SizeColumns(*w.defense, kDefenseColumns);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The game is dropped before the callback runs, so a late refill cannot touch a game that has
  // moved on.
  game_ = nullptr;
  // The callback is taken out of closed_ before it is called. It therefore runs once per showing,
  // and it may call ShowPreview again without its new callback being wiped.
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

}  // namespace fb
