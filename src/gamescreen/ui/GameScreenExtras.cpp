// The game screen's leftovers of the field display: the player window from
// the "Out" page, the insets and the second monitor; the "%" and "Man"
// pages; the scoreboard's arrangements and its mouse-over box score; the
// pictures beside the offence's skill markers; and the call card's fumble
// line and small statistics card.

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Game.h"
#include "gamescreen/FieldInsets.h"
#include "gamescreen/FormationPictures.h"
#include "gamescreen/PlayerCallCard.h"
#include "gamescreen/PlayerCard.h"
#include "gamescreen/SecondMonitor.h"
#include "gamescreen/ui/FieldInfoViews.h"
#include "gamescreen/ui/FieldWidget.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "gamescreen/ui/InfoPanelViews.h"
#include "gamescreen/ui/InfoTabExtras.h"
#include "gamescreen/ui/SecondMonitorWindow.h"
#include "platform/Cp1252.h"
#include "platform/PictureFiles.h"
#include "platform/TextTrim.h"
#include "platform/ui/CheckedPicture.h"
#include "reports/playercard/ui/PlayerCardOpener.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/League.h"
#include "store/PasserRating.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Lays small views over the game screen's form and field and redraws them from models built out of
// the pending game. BuildInfoExtras must run first: it creates the widgets and event filters, and
// several later methods do nothing while those pointers are null. ShowInfoExtras then refreshes
// the insets and formation pictures on each field redraw, and a resize of the field repeats those
// two steps. Layout and model positions are in twips, so pixel values are multiplied by this
// constant on the way in and divided by it on the way out. OpenPlayerWindow is the shared end of
// the click paths and the one place here that asks for a changeable game.
constexpr double kExtrasTwipsPerPixel = 15;

// Moving the mouse over the field, the play-by-play or the form itself
// closes the mouse-over box score.
class ExtrasBoxScoreCloser final : public QObject {
 public:
  // The filter is a child of `parent`, which deletes it; the callback must therefore stay valid as
  // long as that parent lives.
  ExtrasBoxScoreCloser(std::function<void()> close, QObject* parent) : QObject(parent), close_(std::move(close)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event is only observed, never consumed, so hovering and clicking on the watched widgets
    // work as before.
    if (event->type() == QEvent::MouseMove) close_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> close_;
};

// Hides its companions whenever the watched widget hides.
class ExtrasHideFollower final : public QObject {
 public:
  ExtrasHideFollower(std::vector<QWidget*> followers, QObject* parent)
      : QObject(parent), followers_(std::move(followers)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt also sends Hide when a visible widget disappears because its parent was hidden. The
    // followers are then hidden explicitly, so they do not come back by themselves when the parent
    // is shown again.
    if (event->type() == QEvent::Hide)
      for (QWidget* follower : followers_) follower->hide();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::vector<QWidget*> followers_;
};

// A left click on a label runs `click`.
class ExtrasClick final : public QObject {
 public:
  ExtrasClick(std::function<void()> click, QObject* parent) : QObject(parent), click_(std::move(click)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The release is what counts, not the press. Returning true keeps the release from the label
    // itself; other buttons and events pass through.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      click_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> click_;
};

// Runs `resized` after the watched widget has taken a new size.
class ExtrasResizeFollower final : public QObject {
 public:
  ExtrasResizeFollower(std::function<void()> resized, QObject* parent)
      : QObject(parent), resized_(std::move(resized)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt stores a widget's new geometry before it sends the resize event, so size() read inside
    // the callback already gives the new value.
    const bool result = QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) resized_();
    return result;
  }

 private:
  std::function<void()> resized_;
};

// Gives the widget's place within its parent in twips: a widget 40 pixels wide becomes 600. The
// box is marked shown in any case; a caller that cares about visibility overwrites the flag.
ScoreboardBox ExtrasTwipsOf(const QWidget& widget) {
  const QRect r = widget.geometry();
  return {r.left() * kExtrasTwipsPerPixel, r.top() * kExtrasTwipsPerPixel, r.width() * kExtrasTwipsPerPixel,
          r.height() * kExtrasTwipsPerPixel, true};
}

// Creates one inset as a bare, read-only table that starts hidden and takes no focus. The index,
// counted from 1, goes only into the object name. The 7 point font and its row height are starting
// values, which ShowFieldInsets replaces when it shows the inset.
QTableWidget* ExtrasInsetTable(QWidget* parent, int index) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QStringLiteral("InsetLineupGrid%1").arg(index));
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font = table->font();
  font.setPointSizeF(7);
  table->setFont(font);
  table->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 1);
  table->hide();
  return table;
}

// Rewrites the whole table from the grid. The row and column counts are set before the cells,
// since setItem needs an existing row and column.
void ExtrasFillInset(QTableWidget* table, const InsetGrid& grid) {
  table->clearContents();
  table->setRowCount(static_cast<int>(grid.rows.size()));
  table->setColumnCount(3);
  const QColor cellBack = WindowsColour(grid.cellBack);
  const QColor cellText = WindowsColour(grid.cellText);
  const QColor fixedBack = WindowsColour(grid.fixedBack);
  const QColor fixedText = WindowsColour(grid.fixedText);
  table->setStyleSheet(QStringLiteral("QTableWidget { background-color: %1; gridline-color: %2; }")
                           .arg(fixedBack.name(), fixedText.name()));
  for (std::size_t r = 0; r < grid.rows.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) {
      // The table takes ownership of each item in setItem and deletes the old ones in
      // clearContents, so refilling does not pile them up.
      auto* item = new QTableWidgetItem(QString::fromStdString(Cp1252ToUtf8(grid.rows[r][c])));
      // The top row and the first column take the fixed colours, as the real headers are hidden.
      const bool fixed = r == 0 || c == 0;
      item->setBackground(fixed ? fixedBack : cellBack);
      item->setForeground(fixed ? fixedText : cellText);
      // The first cell of a row carries the player's slot number, which the double-click handler
      // reads back. Rows beyond the players list carry nothing and read as 0.
      if (c == 0 && r < grid.players.size()) item->setData(Qt::UserRole, grid.players[r]);
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
}

}  // namespace

// Creates the overlay widgets once and wires their signals and filters. It needs the info tabs,
// field view, card, scoreboard view and second monitor window to exist already. The handlers ask
// for the game when they fire instead of capturing it, so they hold no pointer to a game that may
// have gone.
void GameScreenWindow::BuildInfoExtras() {
  infoExtras_ = new InfoTabExtras(info_);
  // The ticker's lines head the "%" page. A click reads the other games
  // again at once and repeats the lines in the highlight box.
  for (std::size_t k = 0; k < tickerLabels_.size(); ++k) tickerLabels_[k] = infoExtras_->TickerLabel(static_cast<int>(k));
  connect(infoExtras_, &InfoTabExtras::TickerClicked, this, [this] {
    const Game* game = PendingGame();
    if (game == nullptr) return;
    // The clock is reset before UpdateTicker is called, so the time of the previous reading does
    // not hold back this one.
    ticker_.TickerLastClock = 0;
    UpdateTicker(*game);
    if (!ticker_.TickerReady || presenter_ == nullptr) return;
    presenter_->ShowHighlight(
        {ticker_.TickerLines[0] + "\n" + ticker_.TickerLines[1] + "\n" + ticker_.TickerTimeText, kShownBlack, kShownWhite});
  });
  if (infoPages_ != nullptr)
    connect(infoPages_, &InfoTabPages::OutPlayerChosen, this,
            [this](int side, int slot) { OpenPlayerWindow(side, slot); });

  // One text box is built here and reused; ShowMouseOverBoxScore fills and places it at each
  // showing.
  mouseOverBox_ = new QPlainTextEdit(this);
  mouseOverBox_->setObjectName("MouseOverBoxPicture");
  mouseOverBox_->setReadOnly(true);
  mouseOverBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  mouseOverBox_->setFont(QFont("Courier New", 8));
  mouseOverBox_->hide();
  // The insets stand on the form: beside the horizontal field, over the
  // vertical one.
  for (std::size_t k = 0; k < insets_.size(); ++k) insets_[k] = ExtrasInsetTable(this, static_cast<int>(k + 1));
  // The field's overlays stand in its pixels: they follow it when it resizes.
  fieldView_->installEventFilter(new ExtrasResizeFollower(
      [this] {
        // Without a pending game there is nothing to read, and the overlays stay where they are.
        if (const Game* game = PendingGame()) {
          ShowFieldInsets(*game);
          ShowFormationPictures(*game);
        }
      },
      fieldView_));
  for (int k = 1; k <= 6; ++k) {
    auto* image = new QLabel(fieldView_);
    image->setObjectName(QStringLiteral("SkillImage%1").arg(k));
    image->setScaledContents(true);
    image->hide();
    // The labels are kept under 1 to 6, matching the slots of the formation model; element 0 is
    // not filled here.
    skillImages_[static_cast<std::size_t>(k)] = image;
  }
  // A double click on a lineup inset opens the player window; the tired
  // players' insets open nothing.
  for (std::size_t k = 0; k < 2; ++k) {
    // Elements 0 and 1 are the lineup insets, the defence first; elements 2 and 3 hold the tired
    // players.
    QTableWidget* inset = insets_[k];
    connect(inset, &QTableWidget::cellDoubleClicked, this, [this, inset, k](int row, int) {
      // Whatever column was clicked, the slot number sits in column 0. A missing item or an item
      // without a number gives 0 and opens nothing.
      const QTableWidgetItem* item = inset->item(row, 0);
      const int slot = item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
      if (slot > 0) OpenPlayerWindow(insetSides_[k], slot);
    });
  }
  // A click on the mouse-over card's photo opens the player's window.
  card_->Photo()->installEventFilter(new ExtrasClick(
      [this] {
        const Game* game = PendingGame();
        if (game == nullptr || !card_->isVisible()) return;
        // The photo reacts only while the play box is in one of these four offence, defence or
        // extra point states.
        const PlayBoxCode box = game->situation.PlayBoxState;
        if (box != PlayBoxCode::Offense && box != PlayBoxCode::Defense && box != PlayBoxCode::ExtraPointOffense &&
            box != PlayBoxCode::ExtraPointDefense)
          return;
        // This refers to the card's own model, but the side and player are passed on as plain
        // numbers, so a later change of the card cannot disturb the call.
        const fb::PlayerCard& shown = card_->Card();
        card_->hide();
        OpenPlayerWindow(shown.side, shown.player);
      },
      card_));
  // The second monitor's lineups open the card too, unless the play clock
  // is down to its last nine seconds.
  connect(secondMonitor_, &SecondMonitorWindow::PlayerChosen, this, [this](int side, int slot) {
    const Game* game = PendingGame();
    // With the clock shown, 10 still opens the card and 9 does not. Without a shown clock there is
    // no limit.
    if (game != nullptr && game->flow.PlayClockShown && game->flow.PlayClock <= 9) return;
    OpenPlayerWindow(side, slot);
  });
  connect(scoreboardView_, &ScoreboardWidget::ClockHovered, this, [this] { ShowMouseOverBoxScore(); });
  // One closer serves all three widgets and belongs to the window.
  auto* closer = new ExtrasBoxScoreCloser([this] { HideMouseOverBoxScore(); }, this);
  for (QWidget* watched :
       {static_cast<QWidget*>(fieldView_), static_cast<QWidget*>(pbpPanel_), static_cast<QWidget*>(this)}) {
    // Without tracking, Qt reports mouse moves only while a button is held, and plain hovering
    // would not close the box.
    watched->setMouseTracking(true);
    watched->installEventFilter(closer);
  }
}

// Passes the measured places of the logos, field and play clock to the scoreboard view, then moves
// the play clock to the spot the view works out. ShowFieldDisplay calls it right after setting the
// scoreboard model.
void GameScreenWindow::PlaceScoreboardExtras() {
  ScoreboardFrame frame;
  for (int side : {1, 2}) {
    // The logo labels count from 0 and the frame's boxes from 1, so side 2 reads label 1 and fills
    // box 2.
    const QLabel* logo = logos_[static_cast<std::size_t>(side - 1)];
    ScoreboardBox box = ExtrasTwipsOf(*logo);
    // A team without a logo picture shows its name in the logo's place,
    // which the statistics lines keep clear of as well.
    box.shown = !logo->isHidden();
    frame.logos[static_cast<std::size_t>(side)] = box;
  }
  frame.fieldWidth = field_->width() * kExtrasTwipsPerPixel;
  frame.playClockWidth = playClock_->width() * kExtrasTwipsPerPixel;
  frame.playClockHeight = playClock_->height() * kExtrasTwipsPerPixel;
  // The frame has to be set before Geometry() is read, because the clock's place is taken from
  // that result. A left edge of 1500 twips becomes pixel 100.
  scoreboardView_->SetFrame(frame);
  const ScoreboardBox clock = scoreboardView_->Geometry().playClock;
  if (clock.shown)
    playClock_->move(static_cast<int>(clock.left / kExtrasTwipsPerPixel),
                     static_cast<int>(clock.top / kExtrasTwipsPerPixel));
}

void GameScreenWindow::ShowMouseOverBoxScore() {
  // The box score is read while a call is awaited, and built once a showing.
  const Game* game = PendingGame();
  // While the box is visible further hover signals end here, so its text is not rebuilt.
  if (game == nullptr || league_ == nullptr || mouseOverBox_->isVisible()) return;
  // The day is taken from the system clock in UTC, so near midnight it can differ from the local
  // date.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const BoxTextSettings settings{program_.setup.record, league_->rules, program_.parks,
                                 std::chrono::year_month_day(today)};
  QStringList lines;
  // The lines come in code page 1252 and are converted to UTF-8, as Qt's fromStdString expects.
  for (const std::string& line : CompactBoxLines(*game, settings)) lines << QString::fromStdString(Cp1252ToUtf8(line));
  mouseOverBox_->setPlainText(lines.join('\n'));
  // QRect::bottom() is the last row inside the rectangle, so one more gives the first row below
  // the scoreboard.
  const int boardBottom = scoreboard_->geometry().bottom() + 1;
  const int boxWidth = static_cast<int>(0.7 * width());
  // In a window 1000 by 700 with a scoreboard 100 high, the box is 700 wide and starts at x 150.
  // Its height is 665 - 100 - 13.3, cut to 551. In a very low window the height stops at 40.
  const int boxHeight = static_cast<int>(0.95 * height() - scoreboard_->height() - 200 / kExtrasTwipsPerPixel);
  mouseOverBox_->setGeometry((width() - boxWidth) / 2, boardBottom, boxWidth, std::max(boxHeight, 40));
  mouseOverBox_->show();
  mouseOverBox_->raise();
}

// Runs on every mouse move over the watched widgets, so it returns at once unless the box is open.
// Only the move that closes the box causes a redraw.
void GameScreenWindow::HideMouseOverBoxScore() {
  if (mouseOverBox_ == nullptr || !mouseOverBox_->isVisible()) return;
  mouseOverBox_->hide();
  if (const Game* game = PendingGame()) ShowFieldDisplay(*game);
}

// Opens the player window for a slot of side 1 or 2. Every click path ends here, so the side, the
// slot range and the needed services are checked here, and a bad value or a missing service opens
// nothing. It needs ChangeableGame, as the window may alter the player.
void GameScreenWindow::OpenPlayerWindow(int side, int slot) {
  Game* game = ChangeableGame();
  if (game == nullptr || side < 1 || side > 2 || slot < 1 || slot > kMaxPlayerSlot || services_.league == nullptr ||
      services_.prompt == nullptr || services_.dialogs == nullptr || services_.urls == nullptr)
    return;
  // The opener is created at the first use and kept; it holds references to the services and to
  // this window.
  if (playerWindow_ == nullptr) {
    playerWindow_ =
        std::make_unique<PlayerCardOpener>(PlayerCardServices{program_, *services_.league, *services_.prompt,
                                                              *services_.dialogs, *services_.urls, &DrawStockFigure},
                                           *this);
  }
  PlayerCardRequest request;
  // The request points into the live game instead of a copy, so changes made in the window reach
  // the game itself.
  request.side = &game->Side(side);
  request.sideNumber = side;
  request.slot = slot;
  request.game = game;
  request.gameInProgress = true;
  playerWindow_->ShowPlayerCard(request);
  // Ok may have changed the player: the screen shows him as he now is.
  AfterLineupChange();
}

// Shows the fumble line and the small statistics card for a call card. The widgets are built at
// the first call, with fumbleLine_ standing for the whole set, and later calls only refill and
// place them. The two parts are independent: the line depends on its text, the card on its flag
// and a pending game.
void GameScreenWindow::ShowCallCardExtras(const fb::PlayerCallCard& card) {
  if (fumbleLine_ == nullptr) {
    fumbleLine_ = new QLabel(playListBox_);
    fumbleLine_->setObjectName("PlayHelpLabel");
    fumbleLine_->setFont(QFont("Courier New", 9));
    smallCard_ = new QFrame(playListBox_);
    smallCard_->setObjectName("NoAnalysisPicture");
    smallCard_->setAutoFillBackground(true);
    auto* number = new QLabel(smallCard_);
    number->setObjectName("NoAnalysisNumberLabel");
    number->setAlignment(Qt::AlignCenter);
    auto* image = new QLabel(smallCard_);
    image->setObjectName("NoAnalysisImage");
    image->setScaledContents(true);
    auto* lines = new QLabel(smallCard_);
    lines->setObjectName("NoAnalysisLabel");
    lines->setFont(QFont("Courier New", 8));
    lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hiding the bottom line takes both extras with it. Showing it again does not bring them back;
    // only the next call of this method does.
    playListBottom_->installEventFilter(new ExtrasHideFollower({fumbleLine_, smallCard_}, playListBottom_));
  }
  const Game* game = PendingGame();
  fumbleLine_->setText(QString::fromStdString(Cp1252ToUtf8(card.fumbleLine)));
  fumbleLine_->setVisible(!card.fumbleLine.empty());
  // Right above the season line, when the layout has not placed it.
  if (fumbleLine_->geometry().isEmpty() || fumbleLine_->height() < 4)
    fumbleLine_->setGeometry(4, playListBottom_->y() - playListBottom_->height(), playListBox_->width() - 8,
                             playListBottom_->height());
  // The small card takes its colours and the player's record from the game's offence, so without a
  // pending game it stays hidden.
  if (!card.smallCardShown || game == nullptr) {
    smallCard_->hide();
    return;
  }
  const PlaySide& side = game->Offense();
  const QColor fore = WindowsColour(side.misc.primaryColor);
  const QColor back = WindowsColour(side.misc.secondaryColor);
  smallCard_->setStyleSheet(QStringLiteral("QFrame#NoAnalysisPicture { background-color: %1; } QLabel { color: %2; }")
                                .arg(back.name(), fore.name()));
  const int width = static_cast<int>(0.55 * playListBox_->width());
  // The height is 3302 twips, or 220 pixels, unless the box is too low for it.
  const int height = std::min(static_cast<int>(3302 / kExtrasTwipsPerPixel), playListBox_->height() - 4);
  const int top = playList_->y();
  smallCard_->setGeometry(playListBox_->width() - width - 2, top, width, height);
  auto* number = smallCard_->findChild<QLabel*>("NoAnalysisNumberLabel");
  // A uniform number of 0 leaves the label blank.
  number->setText(card.uniformNumber != 0 ? QString::number(card.uniformNumber) : QString());
  // The number swaps the card's two colours to stand out; its own style sheet overrides the one
  // inherited from the card.
  number->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }").arg(back.name(), fore.name()));
  const int photoWidth = width / 3;
  auto* image = smallCard_->findChild<QLabel*>("NoAnalysisImage");
  // With a box 400 wide the card is 220 wide, the photo 73 by 66, the number starts at x 82 and is
  // 133 wide, and the text starts at y 73. Both the number and, at full height, the text end 5
  // pixels short of the card's edge.
  image->setGeometry(4, 4, photoWidth, static_cast<int>(photoWidth / 1.1));
  // His photo, above 50 bytes and decoding, or his stock figure.
  if (const int p = card.player; p >= 1 && p <= kMaxPlayerSlot) {
    const PlayerBlock& block = side.players[p];
    const std::string name(TrimBlanks(block.ratings.photoFileName));
    // The image stays null when the name is unusable, no photo folder is set, the file fails its
    // check or it does not decode. Each of these leads to the stock figure.
    QImage photo;
    if (SkillPhotoNameUsable(name) && !program_.PhotoFolder.empty())
      if (const auto file = CheckedPictureFile(program_.PhotoFolder, name, kLeastSkillPhotoBytes))
        photo = LoadCheckedPicture(*file);
    image->setPixmap(
        photo.isNull() ? DrawStockFigure(GetPlayerImageKind(block.player, block.realSeason), image->size(), back, fore)
                       : QPixmap::fromImage(photo));
  }
  number->setGeometry(image->geometry().right() + 6, 4, width - photoWidth - 14, image->height() / 2);
  auto* lines = smallCard_->findChild<QLabel*>("NoAnalysisLabel");
  QStringList text;
  for (const std::string& line : card.smallCard) text << QString::fromStdString(Cp1252ToUtf8(line));
  lines->setText(text.join('\n'));
  lines->setGeometry(4, image->geometry().bottom() + 4, width - 8, height - image->height() - 12);
  smallCard_->show();
  smallCard_->raise();
}

// Hands the play to the info tabs. ShowPlay calls it before the presenter gets the play, and
// without the extras it does nothing.
void GameScreenWindow::KeepShownPlay(const Game& game, const ShownPlay& play) {
  if (infoExtras_ != nullptr) infoExtras_->TakeShownPlay(game, play);
}

// The last step of ShowFieldDisplay. It has to follow the scene update, because the insets and the
// pictures take places from the field view's current scene.
void GameScreenWindow::ShowInfoExtras(const Game& game) {
  if (infoExtras_ != nullptr) infoExtras_->ShowMatchUps(game);
  ShowFieldInsets(game);
  ShowFormationPictures(game);
}

// Redraws the six skill pictures from scratch: all labels are cleared first, so a slot that is
// skipped below stays hidden. For each filled slot the uniform wins over the photo when it
// applies, and the stock figure fills in only if neither gives an image.
void GameScreenWindow::ShowFormationPictures(const Game& game) {
  if (skillImages_[1] == nullptr || game.modes.InstantMode) return;
  const ProgramSetupRecord& setup = program_.setup.record;
  const bool vertical = setup.FieldOrientation == 1;
  const FormationPictures model = BuildFormationPictures(
      game, fieldView_->Scene(), {.skillPhotos = setup.SkillPlayerPhotos != 0, .vertical = vertical});
  for (int k = 1; k <= 6; ++k) {
    skillImages_[static_cast<std::size_t>(k)]->clear();
    skillImages_[static_cast<std::size_t>(k)]->hide();
  }
  if (!model.shown) return;
  // The side's uniform, read again only when its name changes; a file that
  // fails the test or does not decode is no uniform.
  std::optional<std::filesystem::path> uniformFile;
  if (UniformNameUsable(model.uniformName))
    uniformFile = CheckedPictureFile(program_.folders.uniforms, model.uniformName, kLeastUniformBytes);
  const QString key = uniformFile ? QString::fromStdString(uniformFile->string()) : QString();
  // An empty key stands for no usable file. The name is remembered even when decoding fails, so a
  // bad file is not read again at each redraw.
  if (key != uniformFile_) {
    uniformFile_ = key;
    uniform_ = uniformFile ? LoadCheckedPicture(*uniformFile) : QImage();
  }
  const PlaySide& side = game.Side(model.side);
  const FieldTransform t = TransformFor(fieldView_->Scene(), fieldView_->size());
  for (int k = 1; k <= 6; ++k) {
    const FormationPictureSlot& slot = model.slots[static_cast<std::size_t>(k)];
    QLabel* image = skillImages_[static_cast<std::size_t>(k)];
    if (slot.player == 0) continue;
    const QRect place = t.ToPixels(model.places[static_cast<std::size_t>(k)]).toRect();
    QImage picture;
    const bool photoTried = SkillPhotoNameUsable(slot.photoName);
    if (photoTried && !program_.PhotoFolder.empty())
      if (const auto file = CheckedPictureFile(program_.PhotoFolder, slot.photoName, kLeastSkillPhotoBytes))
        picture = LoadCheckedPicture(*file);
    // On the vertical field the uniform replaces any picture; on the horizontal one it does so
    // only for a player whose photo name is usable, whether or not that photo was found.
    if (setup.UniformInsteadOfPhoto != 0 && !uniform_.isNull() && (vertical || photoTried)) picture = uniform_;
    if (!picture.isNull()) {
      image->setPixmap(QPixmap::fromImage(picture));
    } else if (setup.GenericPhoto != 0) {
      // The figure is drawn at least 8 pixels each way, so a place of 5 by 12 gets one of 8 by 12,
      // which the label then scales to fit.
      image->setPixmap(DrawStockFigure(slot.imageKind, place.size().expandedTo(QSize(8, 8)),
                                       WindowsColour(side.misc.secondaryColor), WindowsColour(side.misc.primaryColor)));
    } else {
      continue;
    }
    image->setToolTip(QString::fromStdString(Cp1252ToUtf8(slot.tip)));
    image->setGeometry(place);
    image->show();
    image->raise();
  }
}

// Places and fills the two lineup insets and the two tired-player insets. The model decides what
// is shown, PlaceFieldInsets decides where in twips, and the lambdas below turn that into pixels.
// It returns early if the insets are not built, in instant mode, without the two layout controls
// or when the model reports no change.
void GameScreenWindow::ShowFieldInsets(const Game& game) {
  if (insets_[0] == nullptr || game.modes.InstantMode) return;
  const LaidOutControl* fieldPlace = layout_.Find("FieldPicture");
  const LaidOutControl* boardPlace = layout_.Find("Picture1");
  if (fieldPlace == nullptr || boardPlace == nullptr) return;
  const ProgramSetupRecord& setup = program_.setup.record;
  const bool vertical = setup.FieldOrientation == 1;
  const std::uint8_t choice = vertical ? setup.DefenseInsetLineups : setup.OffenseInsetLineups;
  // A stored choice above 2 counts as no lineups instead of being cast to the enum.
  const InsetLineupChoice lineups = choice <= 2 ? static_cast<InsetLineupChoice>(choice) : InsetLineupChoice::None;
  const FieldInsets model = BuildFieldInsets(game, lineups, setup.MeterDisplay);
  if (model.unchanged) return;
  // Kept for the double-click handler, in the same order as the lineup insets: the defence at 0,
  // the offence at 1.
  insetSides_ = {game.situation.DefenseSide, game.situation.OffenseSide};

  // The insets stand on the form, in the layout's twips below the menu bar.
  const int menuHeight = menuBar_->height();
  QFont font = insets_[0]->font();
  // The font follows the layout's vertical scale but never goes below 1 point.
  font.setPointSizeF(std::max(1.0, InsetFontPoints(layout_.scaleY)));
  const int rowPixels = QFontMetrics(font).height() + 1;
  InsetPlaceInput in;
  in.vertical = vertical;
  in.formWidth = width() * kExtrasTwipsPerPixel;
  in.formHeight = (height() - menuHeight) * kExtrasTwipsPerPixel;
  in.scaleX = layout_.scaleX;
  in.scaleY = layout_.scaleY;
  in.field = fieldPlace->rect;
  in.board = boardPlace->rect;
  // A ball without width has no place in the scene, and ballTop then keeps its default.
  if (const FieldScene& scene = fieldView_->Scene(); scene.ball.width > 0) {
    const QRectF ball = TransformFor(scene, fieldView_->size()).ToPixels(scene.ball);
    // The ball's top goes from field pixels to window pixels, loses the menu bar and becomes
    // twips. With the field at y 200, the ball 50 lower and a menu of 20, that is 230 pixels or
    // 3450 twips.
    in.ballTop = (fieldView_->mapTo(this, ball.topLeft().toPoint()).y() - menuHeight) * kExtrasTwipsPerPixel;
  }
  in.rowHeight = rowPixels * kExtrasTwipsPerPixel;
  in.lineups = lineups;
  in.lineupSides = insetSides_;
  for (std::size_t k = 0; k < 2; ++k) {
    in.tiredRows[k] = static_cast<int>(model.tired[k].rows.size());
    // The place lambda stores the unrounded twip top on the inset, and this hands it back as the
    // previous position. An inset not yet placed has no such property, and the default stands.
    const QVariant top = insets_[k + 2]->property("insetTop");
    if (top.isValid()) in.lastTiredTops[k] = top.toDouble();
  }
  const InsetPlaces places = PlaceFieldInsets(in);
  // Twips are rounded to the nearest pixel and the menu height is added back, as the layout counts
  // from below the menu bar: a top of 150 with a menu of 20 gives y 30.
  auto place = [menuHeight](QTableWidget* inset, const TwipRect& r) {
    inset->setGeometry(static_cast<int>(std::lround(r.left / kExtrasTwipsPerPixel)),
                       static_cast<int>(std::lround(r.top / kExtrasTwipsPerPixel)) + menuHeight,
                       static_cast<int>(std::lround(r.width / kExtrasTwipsPerPixel)),
                       static_cast<int>(std::lround(r.height / kExtrasTwipsPerPixel)));
    inset->setProperty("insetTop", r.top);
  };
  // Reads the inset's width, so it must run after place() has set it.
  auto columns = [](QTableWidget* inset, std::array<double, 3> shares) {
    const int width = inset->width();
    for (int c = 0; c < 3; ++c)
      inset->setColumnWidth(c, static_cast<int>(std::lround(shares[static_cast<std::size_t>(c)] * width)));
  };

  // The lineups show while a call of the offence or the defence is awaited.
  const bool calling = pending_ == Panel::Offense || pending_ == Panel::Defense;
  // The same order as insetSides_ and the first two insets; changing one of them alone would open
  // players of the wrong side.
  const std::array<const InsetGrid*, 2> grids{&model.defense, &model.offense};
  for (std::size_t k = 0; k < 2; ++k) {
    QTableWidget* inset = insets_[k];
    if (!grids[k]->shown || !calling) {
      inset->hide();
      continue;
    }
    inset->setFont(font);
    // Rows exactly of the font's height, so that 13.5 of them hold all 12.
    inset->verticalHeader()->setMinimumSectionSize(rowPixels);
    // The minimum is lowered beforehand because Qt would otherwise hold small rows at its own
    // minimum height.
    inset->verticalHeader()->setDefaultSectionSize(rowPixels);
    ExtrasFillInset(inset, *grids[k]);
    place(inset, places.lineups[k]);
    columns(inset, {0.2, 0.62, 0.19});
    inset->show();
    inset->raise();
  }
  for (std::size_t k = 0; k < 2; ++k) {
    QTableWidget* inset = insets_[k + 2];
    const InsetGrid& grid = model.tired[k];
    // Unlike the lineups, these do not depend on a call being awaited.
    if (!grid.shown) {
      inset->hide();
      continue;
    }
    inset->setFont(font);
    // Rows exactly of the font's height, so that 13.5 of them hold all 12.
    inset->verticalHeader()->setMinimumSectionSize(rowPixels);
    inset->verticalHeader()->setDefaultSectionSize(rowPixels);
    ExtrasFillInset(inset, grid);
    place(inset, places.tired[k]);
    // The first column gets no width here, leaving the other two to show the row.
    columns(inset, {0, 0.55, 0.3});
    inset->show();
    inset->raise();
  }
}

}  // namespace fb
