/*
 * Lets the user pick players and a card size, then paints their cards into one print document.
 * Activate fills the window when it is shown, PrintCommand gathers the selected slots and asks for
 * a go-ahead and a printer, and PrintCards scales the page to twips and calls the small or large
 * painter for each slot. The painters get the texts, the photo path and the corner of the card
 * ready-made and decide fonts and positions. cardSlots_ runs parallel to the rows of playerList_,
 * and the chosen size is kept in the program's set-up.
 */
#include "office/ui/PrintCardsForm.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FixedPitchFont.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace {

constexpr std::string_view kTitle = "Print Player Cards";
// A twip is a twentieth of a point, so an inch of 72 points has 1440 twips.
constexpr double kTwipsPerPoint = 20;
// A picture's pixels are screen pixels of 15 twips each.
constexpr double kPrintCardsFormTwipsPerPixel = 15;

QString PrintCardsFormQ(const std::string& text) { return QString::fromStdString(text); }

// The size is set in pixels because the page is scaled so that one unit is one twip: 12 points
// become 240. A point size would be converted by the device's resolution and then scaled a second
// time.
QFont CardFont(const char* family, int points, bool bold, bool italic) {
  QFont font = FontOfFamily(family);
  font.setPixelSize(static_cast<int>(points * kTwipsPerPoint));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The stock picture of a card whose player has no photo: a football.
const QImage& StockFootball() {
  // Painted at the first call and kept, so later cards reuse the same picture.
  static const QImage picture = [] {
    QImage image(84, 75, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 30, 10), 2));
    p.setBrush(QColor(140, 70, 30));
    // Moves the origin to the middle of the 84 by 75 picture before turning it, so the ball and
    // its laces can be given around (0, 0).
    p.translate(42, 37.5);
    p.rotate(-30);
    p.drawEllipse(QRectF(-34, -18, 68, 36));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(-14, 0), QPointF(14, 0));
    // Four stitches, at x = -9, -3, 3 and 9, across the lace drawn above.
    for (int x = -9; x <= 9; x += 6) p.drawLine(QPointF(x, -4), QPointF(x, 4));
    return image;
  }();
  return picture;
}

// The program's mark at the foot of a large card.
const QImage& ProgramLogo() {
  static const QImage picture = [] {
    QImage image(200, 60, QImage::Format_ARGB32);
    // The transparent ground lets the paper show outside the rounded corners. The frame is set in
    // by 2 pixels so that its 3 pixel pen is not cut at the edge.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 90), 3));
    p.setBrush(QColor(235, 240, 250));
    p.drawRoundedRect(QRectF(2, 2, 196, 56), 12, 12);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 200, 60), Qt::AlignCenter, QStringLiteral("Tolvane"));
    return image;
  }();
  return picture;
}

// The 84 by 75 football, for example, comes to 1260 by 1125 twips.
PictureSize NaturalTwips(const QImage& image) {
  return {image.width() * kPrintCardsFormTwipsPerPixel, image.height() * kPrintCardsFormTwipsPerPixel};
}

// Draws on a page measured in twips.
class CardPainter {
 public:
  // Keeps a reference, so the painter must outlive this object and must already be scaled to
  // twips.
  explicit CardPainter(QPainter& painter) : p_(painter) {}

  void SetFont(const QFont& font) { p_.setFont(font); }
  // Measures in the font set last, so SetFont has to come first; the same holds for LineHeight and
  // Rule. Fonts are sized in twips, and so is the result.
  double Width(const std::string& text) const {
    return QFontMetricsF(p_.font()).horizontalAdvance(PrintCardsFormQ(text));
  }
  double LineHeight() const { return QFontMetricsF(p_.font()).height(); }

  // Text whose top-left corner is (x, y), as the printer's print position.
  void Text(double x, double y, const std::string& text) {
    // Qt places text by its baseline; adding the ascent turns the top edge into that baseline.
    p_.drawText(QPointF(x, y + QFontMetricsF(p_.font()).ascent()), PrintCardsFormQ(text));
  }

  // A row of underscores three short of the card's width.
  std::string Rule(double cardWidth) const {
    // With underscores 100 wide, a card of 5000 gets 50 - 3 = 47 of them. A font that reports no
    // width gives an empty rule instead of a division by zero, and a very narrow card is held at
    // 0.
    const double each = Width("_");
    const long count = each > 0 ? std::lround(cardWidth / each - 3) : 0;
    return std::string(static_cast<std::size_t>(std::max(0L, count)), '_');
  }

  // The lines from (x, y) down, bold parts bold and plain parts not.
  void Lines(double x, double y, const std::vector<CardLine>& lines, int points) {
    // One step, taken from the plain font, serves all lines, so the rows stay evenly spaced
    // whatever the bold font measures.
    const double height = QFontMetricsF(CardFont("Courier New", points, false, true)).height();
    for (const CardLine& line : lines) {
      QFont bold = CardFont("Courier New", points, true, true);
      bold.setUnderline(line.underline);
      p_.setFont(bold);
      Text(x, y, line.bold);
      // Must be measured while the bold font is still set, because the plain part starts where the
      // bold part ends. The plain font remains set after the last line.
      const double boldWidth = Width(line.bold);
      p_.setFont(CardFont("Courier New", points, false, true));
      Text(x + boldWidth, y, line.plain);
      y += height;
    }
  }

  // Stretches the image to the given size; keeping its proportions is up to the caller.
  void Picture(double x, double y, const QImage& image, PictureSize size) {
    p_.drawImage(QRectF(x, y, size.width, size.height), image);
  }

 private:
  QPainter& p_;
};

// Offsets are twips from the card's top-left corner `o`. The upper parts are placed down from the
// top and the last three up from the bottom: on a card 5040 high the positions stand at 4240, the
// rule at 4390 and the team line at 4565.
void PaintSmallCard(CardPainter& paint, const CardContent& card, CardOrigin o, const CardSheet& sheet) {
  const double cw = sheet.width;
  const double ch = sheet.height;
  paint.SetFont(CardFont("Arial", 12, true, true));
  paint.Text(o.x, o.y, card.name);
  paint.SetFont(CardFont("Arial", 8, true, true));
  paint.Text(o.x, o.y + 85, paint.Rule(cw));

  // The football goes down first and a photo that loads is painted over it from the same corner.
  // With no photo, or one that fails to load, the football remains.
  paint.Picture(o.x, o.y + 325, StockFootball(), NaturalTwips(StockFootball()));
  if (card.photo) {
    QImage photo;
    if (photo.load(QString::fromStdString(card.photo->string())))
      paint.Picture(o.x, o.y + 325, photo, ScaleSmallCardPhoto(NaturalTwips(photo)));
  }

  paint.SetFont(CardFont("Courier New", 10, false, true));
  // LineHeight is that of the Courier New font set just above; it is worked out before Lines
  // changes the font.
  paint.Lines(o.x + 0.49 * cw, o.y + paint.LineHeight() + 75, card.ratings, 10);
  paint.Lines(o.x - 5, o.y + 0.43 * ch, card.statistics, 10);

  paint.SetFont(CardFont("Arial", 12, true, true));
  // Centred by starting half the text's width left of the middle: with a card 2880 wide and a text
  // of 600, at 1440 - 300, less the small shifts of 5 and 1.
  paint.Text(o.x - 5 + cw / 2 - paint.Width(card.positions) / 2 - 1, o.y + ch - 800, card.positions);
  paint.SetFont(CardFont("Arial", 8, false, false));
  paint.Text(o.x - 5, o.y + ch - 650, paint.Rule(cw));
  paint.SetFont(CardFont("Arial", 12, true, true));
  paint.Text(o.x - 5 + cw / 2 - paint.Width(card.teamLine) / 2, o.y + ch - 475, card.teamLine);
}

// Works like PaintSmallCard with its own offsets, and adds the positions at the top right, a
// second lower rule and the logo.
void PaintLargeCard(CardPainter& paint, const CardContent& card, CardOrigin o, const CardSheet& sheet) {
  const double cw = sheet.width;
  const double ch = sheet.height;
  const double xs = o.x - 5;
  const double xc = xs + cw / 2;
  paint.SetFont(CardFont("Arial", 18, true, true));
  // Taken while the 18 point font of the name is set, since both pictures are placed below that
  // line.
  const double l18 = paint.LineHeight();
  paint.Text(o.x, o.y, card.name);
  // Subtracting the width makes the text end 400 twips before the card's right edge, however long
  // it is.
  paint.Text(o.x + cw - 400 - paint.Width(card.positions), o.y, card.positions);
  paint.SetFont(CardFont("Arial", 8, false, false));
  // Counted in the 8 point plain font and used three times. That font must be set again before
  // each use, or the row would no longer fit the card's width.
  const std::string rule = paint.Rule(cw);
  paint.Text(o.x, o.y + 290, rule);

  const PictureSize football = NaturalTwips(StockFootball());
  // At one and a half times its size the football is 1890 by 1687.5 twips. It starts 180 twips
  // lower than a photo would.
  paint.Picture(o.x, o.y + l18 + 255, StockFootball(), {football.width * 1.5, football.height * 1.5});
  if (card.photo) {
    QImage photo;
    if (photo.load(QString::fromStdString(card.photo->string())))
      paint.Picture(o.x, o.y + l18 + 75, photo, ScaleLargeCardPhoto(NaturalTwips(photo)));
  }

  paint.SetFont(CardFont("Courier New", 10, false, true));
  const double l10 = paint.LineHeight();
  paint.Lines(o.x + 0.47 * cw, o.y + l10 + 240, card.ratings, 10);
  paint.Lines(xs, o.y + 0.43 * ch, card.statistics, 10);

  paint.SetFont(CardFont("Arial", 12, true, true));
  paint.Text(xc - paint.Width(card.positions) / 2 - 1, o.y + ch - 2250, card.positions);
  paint.SetFont(CardFont("Arial", 8, false, false));
  paint.Text(xs, o.y + ch - 2000, rule);
  paint.SetFont(CardFont("Arial", 18, true, true));
  paint.Text(xc - paint.Width(card.teamLine) / 2, o.y + ch - 1725, card.teamLine);
  paint.SetFont(CardFont("Arial", 8, false, false));
  paint.Text(xs, o.y + ch - 1400, rule);

  const PictureSize logo = NaturalTwips(ProgramLogo());
  const PictureSize half{logo.width / 2, logo.height / 2};
  // Half the logo is 1500 by 450 twips. Its foot stands 475 above the card's bottom, so its top is
  // 925 above it.
  paint.Picture(xc - half.width / 2, o.y + ch - 475 - half.height, ProgramLogo(), half);
}

}  // namespace

// Only builds and connects the widgets; the rows and texts come from Activate. Program, prompt,
// side and dialogs are kept as references and must outlive the window.
PrintCardsForm::PrintCardsForm(ProgramState& program, Prompt& prompt, const PlaySide& side, std::vector<int> rowSlots,
                               DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent),
      program_(program),
      prompt_(prompt),
      side_(side),
      rowSlots_(std::move(rowSlots)),
      dialogs_(dialogs) {
  setObjectName("FBPrintPlayerCards");
  setWindowTitle(PrintCardsFormQ(std::string(kTitle)));
  if (parent != nullptr) setWindowIcon(parent->windowIcon());

  auto* layout = new QVBoxLayout(this);
  teamLabel_ = new QLabel(this);
  teamLabel_->setObjectName("TeamLabel");
  layout->addWidget(teamLabel_);
  layout->addWidget(new QLabel("Select Player Cards To Print. Click 'Print Cards' When Finished.", this));

  auto* row = new QHBoxLayout;
  playerList_ = new QListWidget(this);
  playerList_->setObjectName("PlayerList");
  // In this mode a click turns one row on or off and leaves the other selected rows alone.
  playerList_->setSelectionMode(QAbstractItemView::MultiSelection);
  row->addWidget(playerList_, 1);

  auto* side_column = new QVBoxLayout;
  auto* frame = new QGroupBox("Card Preferences", this);
  auto* frameLayout = new QVBoxLayout(frame);
  smallOption_ = new QRadioButton("Small ( 2 x 3.5 - Avery 8376)", frame);
  smallOption_->setObjectName("CardOption0");
  largeOption_ = new QRadioButton("Large ( 5.5 x 4.25 - Avery 8387)", frame);
  largeOption_->setObjectName("CardOption1");
  statsList_ = new QComboBox(frame);
  statsList_->setObjectName("Zlist");
  frameLayout->addWidget(smallOption_);
  frameLayout->addWidget(largeOption_);
  frameLayout->addWidget(statsList_);
  side_column->addWidget(frame);

  const auto button = [this, side_column](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Otherwise a dialog may make one of these its default button, and Enter would press it.
    b->setAutoDefault(false);
    side_column->addWidget(b);
    return b;
  };
  QPushButton* selectAll = button("Select All Players", "SelectAllCommand");
  QPushButton* unselect = button("Unselect All Players", "UnselectCommand");
  QPushButton* invert = button("Invert Selections", "InvertCommand");
  QPushButton* print = button("Print Cards", "PrintCommand");
  side_column->addStretch(1);
  QPushButton* exit = button("E&xit", "Command1");
  row->addLayout(side_column);
  layout->addLayout(row);

  connect(selectAll, &QPushButton::clicked, playerList_, &QListWidget::selectAll);
  connect(unselect, &QPushButton::clicked, playerList_, &QListWidget::clearSelection);
  connect(invert, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < playerList_->count(); ++i)
      playerList_->item(i)->setSelected(!playerList_->item(i)->isSelected());
  });
  connect(print, &QPushButton::clicked, this, [this] { PrintCommand(); });
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
  // Choosing one button switches the other off, and both send toggled. Acting only on the one
  // switched on gives a single ChooseSize for each change.
  connect(smallOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) ChooseSize(CardSize::Small);
  });
  connect(largeOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) ChooseSize(CardSize::Large);
  });
}

// Refilling at a show event brings in the side's current city and names; it also drops the earlier
// selection.
void PrintCardsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

void PrintCardsForm::Activate() {
  filling_ = true;
  statsList_->clear();
  // The order matters: PrintCommand takes index 1 as the replay statistics and anything else as
  // the real ones.
  statsList_->addItems({QStringLiteral("Real Statistics"), QStringLiteral("Replay Statistics")});
  statsList_->setCurrentIndex(0);
  const std::string city(TrimBlanks(side_.team.city));
  teamLabel_->setText(PrintCardsFormQ("  " + city + " Player Cards  "));
  setWindowTitle(PrintCardsFormQ("Print player cards for " + city));
  // A reference, so the correction below changes the set-up itself: a stored 3 becomes 1, while 0
  // stays small.
  std::uint8_t& size = program_.setup.record.PlayerCardSize;
  // Only two sizes are offered; any other stored value means the large one.
  if (size > 1) size = 1;
  filling_ = false;
  (size == 0 ? smallOption_ : largeOption_)->setChecked(true);

  playerList_->clear();
  cardSlots_.clear();
  for (const int slot : rowSlots_) {
    if (slot < 1 || slot > kMaxPlayerSlot) continue;
    // Stored together with its row, after the range check, so skipped slots leave no gap: 5, 0 and
    // 7 give rows 0 and 1 for slots 5 and 7, provided 7 is within the range.
    cardSlots_.push_back(slot);
    playerList_->addItem(PrintCardsFormQ(std::string(TrimRightBlanks(side_.players[slot].player.fullName))));
  }
}

void PrintCardsForm::ChooseSize(CardSize size) {
  if (filling_) return;
  // The enum's number is what gets stored, and Activate reads 0 as small, so the values of
  // CardSize must keep to that.
  program_.setup.record.PlayerCardSize = static_cast<std::uint8_t>(size);
  SaveProgramSetup(program_.setup, prompt_);
}

// Goes ahead only with a selection, a yes to the question and an accepted print dialog; leaving at
// any of these steps prints nothing.
void PrintCardsForm::PrintCommand() {
  std::vector<int> slots;
  // Walks the rows from the top, so cards come out in list order and not in the order of the
  // clicks.
  for (int i = 0; i < playerList_->count(); ++i)
    if (playerList_->item(i)->isSelected()) slots.push_back(cardSlots_[static_cast<std::size_t>(i)]);
  if (slots.empty()) {
    prompt_.Inform("No players have been selected to print!", "No players have been selected to print!");
    return;
  }
  const CardSize size = largeOption_->isChecked() ? CardSize::Large : CardSize::Small;
  const std::string question = PrintCardsQuestion(static_cast<int>(slots.size()), size);
  if (!prompt_.AskYesNo(question, question)) return;

  QPrinter printer(QPrinter::HighResolution);
  // The dialog writes the user's choices into `printer`, which is then handed on to PrintCards.
  QPrintDialog dialog(&printer, this);
  dialogs_.Run(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  const StatsKindCode set = statsList_->currentIndex() == 1 ? StatsKindCode::ReplaySeason : StatsKindCode::RealSeason;
  if (PrintCards(printer, size, set, slots)) {
    prompt_.Inform("Printing Complete!", "Printing Complete!");
    return;
  }
  // A PDF goes to a file, so the message names that file instead of a printer.
  const std::string target = printer.outputFormat() == QPrinter::PdfFormat
                                 ? "the file " + printer.outputFileName().toStdString()
                                 : "the printer " + printer.printerName().toStdString();
  prompt_.Inform("The cards could not be printed: " + target + " reported an error.", kTitle);
}

// Returns false if the document cannot be started, a new page fails or the printer reports an
// error at the end.
bool PrintCardsForm::PrintCards(QPrinter& printer, CardSize size, StatsKindCode set,
                                const std::vector<int>& slots) const {
  // Set before painting begins, because the printable area read below depends on it. It replaces
  // an orientation chosen in the print dialog.
  printer.setPageOrientation(size == CardSize::Small ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Every sheet goes into one document: separate jobs for each sheet would
  // leave only the last sheet in a PDF file.
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Device pixels for one twip: at 1200 dots an inch, 1200 / 1440 or about 0.83. A printable width
  // of 13200 pixels then becomes 15840 twips, the unit in which sheets and cards are measured.
  const double twips = printer.resolution() / kTwipsPerInch;
  painter.scale(twips, twips);
  const double width = page.width() / twips;
  const double height = page.height() / twips;
  const CardSheet sheet = size == CardSize::Small ? SmallCardSheet(width, height) : LargeCardSheet(width, height);
  const int perSheet = size == CardSize::Small ? kSmallCardsPerSheet : kLargeCardsPerSheet;
  // The program's own photo folder is used when no other has been set.
  const fs::path folder = program_.PhotoFolder.empty() ? program_.folders.photos : program_.PhotoFolder;

  CardPainter paint(painter);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    // The first page is open once painting has begun, so a new one is needed only after a full
    // sheet: with four cards to a sheet, before cards 5 and 9. The origin functions get this
    // running number, not the place on the sheet.
    if (n > 1 && (n - 1) % perSheet == 0 && !printer.newPage()) {
      painter.end();
      return false;
    }
    if (size == CardSize::Small)
      PaintSmallCard(paint, SmallCardContent(side_, slots[i], set, folder), SmallCardOrigin(n, sheet), sheet);
    else
      PaintLargeCard(paint, LargeCardContent(side_, slots[i], set, folder), LargeCardOrigin(n, sheet), sheet);
  }
  // Ending the painter finishes the document, so the printer's state is asked only afterwards.
  return painter.end() && printer.printerState() != QPrinter::Error;
}

}  // namespace fb
