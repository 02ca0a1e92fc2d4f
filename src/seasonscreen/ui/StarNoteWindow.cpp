/*
 * Shows one star-player note at a time and tells the caller when it is gone. ShowNote keeps the
 * role and the callback, fills the labels, places the window and shows it; Ok, the timer and Esc
 * all close it through hide(), and hideEvent then runs the callback once. The role decides whether
 * Ok is offered at once and whether the host is told, and in an internet game neither the timer
 * nor Esc closes the note. The position lives in the program set-up, in twips from the corner of
 * the usable screen area.
 */
#include "seasonscreen/ui/StarNoteWindow.h"

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "engine/stats/StarPlayerNote.h"
#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr int kCloseAfterMilliseconds = 3000;
// The set-up keeps the note's position in twips.
constexpr int kTwipsPerPixel = 15;
constexpr std::string_view kClientDone = "CLIENT-DONE-STARPLAY";
const QSize kImageSize(120, 150);

QString Text(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Labels and frames do not fill their own background by default, so the Window colour would not
// show without the auto-fill.
void Paint(QWidget& widget, std::int32_t fore, std::int32_t back) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, ColorFromRgbValue(fore));
  palette.setColor(QPalette::Window, ColorFromRgbValue(back));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace

StarNoteWindow::StarNoteWindow(ProgramState& program, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt) {
  setObjectName("FbStarPlayer");
  setModal(true);
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

  auto* frame = new QFrame(this);
  frame->setObjectName("Shape1");
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(3);
  frame_ = frame;
  nameLabel_ = new QLabel(frame_);
  nameLabel_->setObjectName("NameLabel");
  textLabel_ = new QLabel(frame_);
  textLabel_->setObjectName("TextLabel");
  image_ = new QLabel(frame_);
  image_->setObjectName("StarPlayerImage");
  image_->setFixedSize(kImageSize);
  // A photo is stretched to the fixed 120 by 150 label, whatever its own proportions.
  image_->setScaledContents(true);
  // A peer's note and the names come from files and messages: never markup.
  for (QLabel* label : {nameLabel_, textLabel_}) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMargin(4);
  }
  nameLabel_->setAlignment(Qt::AlignCenter);
  textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pleaseWait_ = new QLabel("Please wait, opponent viewing play..", this);
  pleaseWait_->setObjectName("PleaseWaitLabel");
  ok_ = new QPushButton("Ok", this);
  ok_->setObjectName("OkCommand");
  ok_->setDefault(true);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  // The timer repeats until it is stopped, so each way of closing stops it as well as hiding the
  // window.
  timer_->setInterval(kCloseAfterMilliseconds);

  auto* body = new QHBoxLayout;
  body->addWidget(image_, 0, Qt::AlignTop);
  body->addWidget(textLabel_, 1);
  auto* inside = new QVBoxLayout(frame_);
  inside->addWidget(nameLabel_);
  inside->addLayout(body, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(pleaseWait_, 1);
  bottom->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_, 1);
  layout->addLayout(bottom);
  resize(460, 260);

  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void StarNoteWindow::ShowNote(const Game& game, const StarNote& note, StarNoteRole role, std::function<void()> closed) {
  // A second note is dropped while one is up. Its callback still runs, so its caller is not left
  // waiting, and the first note keeps its own callback.
  if (isVisible()) {
    if (closed) closed();
    return;
  }
  role_ = role;
  closed_ = std::move(closed);
  // Filling comes before placing because the size hint used there depends on the texts, and
  // placing before showing lets the note appear at its final spot.
  Fill(BuildStarNoteView(game, note, program_.PhotoFolder));
  // The host waits for the opponent before the note can be closed.
  const bool waiting = role_ == StarNoteRole::InternetHost;
  pleaseWait_->setVisible(waiting);
  ok_->setEnabled(!waiting);
  Place();
  show();
  raise();
  activateWindow();
}

bool StarNoteWindow::ShowPeerNote(const Game& game, std::string_view message, std::function<void()> closed) {
  // The message is decoded before the window is touched. When it does not read as a note `closed`
  // never runs, so the caller has to go on by itself after false.
  const std::optional<StarNote> note = DecodeStarPlayerMessage(message);
  if (!note) return false;
  ShowNote(game, *note, StarNoteRole::InternetClient, std::move(closed));
  return true;
}

// This only unlocks Ok; the note stays up until the host presses it.
void StarNoteWindow::OpponentDone() {
  pleaseWait_->hide();
  ok_->setEnabled(true);
}

void StarNoteWindow::Fill(const StarNoteView& view) {
  closesByItself_ = view.closesByItself;
  // Starting a running timer begins the three seconds anew, and stopping it keeps an earlier
  // note's count from closing this one.
  if (closesByItself_)
    timer_->start();
  else
    timer_->stop();

  setWindowTitle(Text(view.caption));
  nameLabel_->setText(Text(view.nameLabel));
  Paint(*nameLabel_, view.foreColor, view.backColor);
  textLabel_->setText(Text(view.text));
  // The colours are swapped against the name label: the note's text takes the back colour on the
  // fore colour.
  Paint(*textLabel_, view.backColor, view.foreColor);
  QPalette frame = frame_->palette();
  frame.setColor(QPalette::WindowText, ColorFromRgbValue(view.backColor));
  frame.setColor(QPalette::Window, ColorFromRgbValue(view.borderColor));
  frame_->setPalette(frame);
  frame_->setAutoFillBackground(true);

  image_->clear();
  QPixmap picture;
  if (view.photo) picture.load(QString::fromStdString(view.photo->string()));
  // No photo and a photo that fails to load both leave a null picture, and the stock figure takes
  // its place.
  if (picture.isNull())
    picture = DrawStockFigure(view.imageKind, kImageSize, ColorFromRgbValue(view.foreColor),
                              ColorFromRgbValue(view.backColor));
  image_->setPixmap(picture);
  image_->show();
}

void StarNoteWindow::Place() {
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  ProgramSetupRecord& record = program_.setup.record;
  // The larger of the current frame and the size hint counts in each direction. A width of 460
  // pixels goes into the placing as 6900 twips.
  const QSize size = frameGeometry().size().expandedTo(sizeHint());
  const NotePosition placed =
      PlaceStarNote({record.StarPlayerLeft, record.StarPlayerTop}, size.width() * kTwipsPerPixel,
                    size.height() * kTwipsPerPixel, area.width() * kTwipsPerPixel, area.height() * kTwipsPerPixel);
  // The placed position replaces the one in memory only; the set-up is written to file when the
  // note closes through StorePosition.
  record.StarPlayerLeft = placed.left;
  record.StarPlayerTop = placed.top;
  // The stored position is relative to the usable area. With a left edge at 40 and 1500 twips
  // stored, x becomes 40 + 100 = 140.
  move(area.left() + placed.left / kTwipsPerPixel, area.top() + placed.top / kTwipsPerPixel);
}

// The inverse of Place: x = 140 on an area starting at 40 is stored as 1500 twips. Both must use
// the same origin, or the note would wander from one showing to the next.
void StarNoteWindow::StorePosition() {
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->availableGeometry().topLeft() : QPoint();
  ProgramSetupRecord& record = program_.setup.record;
  record.StarPlayerLeft = (x() - origin.x()) * kTwipsPerPixel;
  record.StarPlayerTop = (y() - origin.y()) * kTwipsPerPixel;
  SaveProgramSetup(program_.setup, prompt_);
}

// A note shown with the local role still counts as an internet one while either program flag is
// set.
bool StarNoteWindow::InInternetGame() const {
  return role_ != StarNoteRole::Local || program_.InternetHost || program_.InternetClient;
}

void StarNoteWindow::Ok() {
  StorePosition();
  // The host is told before hide(), because hiding runs the callback that lets the game here go
  // on.
  if (role_ == StarNoteRole::InternetClient && sendToHost_) sendToHost_(kClientDone);
  timer_->stop();
  hide();
}

void StarNoteWindow::Tick() {
  // A tick that may not close the note leaves the timer running, so the test is made again three
  // seconds later.
  if (!isVisible() || InInternetGame() || !closesByItself_) return;
  StorePosition();
  timer_->stop();
  hide();
}

// In an internet game the note can only be left by Ok, the one path that sends the client's
// message. In a local game this closes without storing the position.
void StarNoteWindow::reject() {
  if (InInternetGame()) {
    QApplication::beep();
    return;
  }
  timer_->stop();
  hide();
}

void StarNoteWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The callback is taken out before it runs, so a second hide cannot repeat it, and a callback
  // that shows another note does not have the new one wiped.
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

}  // namespace fb
