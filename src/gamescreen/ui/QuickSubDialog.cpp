/*
 * Lets the user replace the selected player from a list of candidates. Fill builds the list and
 * Banner draws the current player; a click goes through Pick, which may ask about reduced
 * effectiveness, and then Substitute, which may ask whether the change is permanent, before the
 * change is applied. busy_ blocks further picks while a question is open. Substitutions take
 * effect at once, but the check boxes and the formation ratings are settled only in done.
 */
#include "gamescreen/ui/QuickSubDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "gamescreen/ui/DialogPictures.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "platform/ui/OpenMessageBox.h"
#include "roster/EffectiveRatings.h"
#include "rosterscreen/ui/StockFigure.h"
#include "store/PasserRating.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Stored texts are blank-padded; the windows show them trimmed.
std::string QuickSubDialogTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// The set-up's marker bytes: a record without them takes the defaults.
constexpr std::uint8_t kGlobalSubstitutionsMarker = 99;
constexpr std::uint8_t kShowMoreMarker = 123;

QString QuickSubDialogText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

}  // namespace

QuickSubDialog::QuickSubDialog(ProgramState& program, Game& game, const QuickSubSelection& selection, QWidget* parent)
    : QDialog(parent), program_(program), game_(game), selection_(selection) {
  setObjectName("QUICKSUB");
  auto* layout = new QGridLayout(this);
  banner_ = new QLabel(this);
  banner_->setObjectName("Label1");
  banner_->setAutoFillBackground(true);
  layout->addWidget(banner_, 0, 0, 1, 2);
  photo_ = new QLabel(this);
  photo_->setObjectName("PlayerImage");
  photo_->setFixedSize(100, 110);
  photo_->setScaledContents(true);
  card_ = new QLabel(this);
  card_->setObjectName("QuickSubCard");
  card_->setTextFormat(Qt::RichText);
  card_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* left = new QVBoxLayout;
  left->addWidget(photo_, 0, Qt::AlignTop);
  left->addWidget(card_, 1);
  layout->addLayout(left, 1, 0);
  auto* right = new QGridLayout;
  header_ = new QLabel(this);
  header_->setObjectName("SubsLabel");
  header_->setFont(QFont("Courier New"));
  right->addWidget(header_, 0, 0);
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setFont(QFont("Courier New"));
  list_->setMinimumWidth(440);
  right->addWidget(list_, 1, 0);
  layout->addLayout(right, 1, 1);
  showMore_ = new QCheckBox("Show More", this);
  showMore_->setObjectName("ShowMoreCheck");
  global_ = new QCheckBox("Global Substitutions", this);
  global_->setObjectName("GlobalCheck");
  layout->addWidget(showMore_, 2, 0);
  layout->addWidget(global_, 2, 1);
  auto* note = new QLabel(
      "Players below 80% may be used at reduced effectiveness. To view other possible substitutions select "
      "'lineups\" from the main game screen.",
      this);
  note->setObjectName("Label3");
  note->setWordWrap(true);
  layout->addWidget(note, 3, 0, 1, 2);
  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName("Command1");
  // Keeps Enter in the list from pressing the button and closing the dialog.
  ok->setAutoDefault(false);
  layout->addWidget(ok, 4, 1, Qt::AlignRight);

  ProgramSetupRecord& setup = program_.setup.record;
  // A marker that does not match means the option beside it was never set, so global substitutions
  // start switched on. Writing the marker keeps the user's later choice from being reset at the
  // next opening.
  if (setup.Marker678 != kGlobalSubstitutionsMarker) {
    setup.Marker678 = kGlobalSubstitutionsMarker;
    setup.GlobalSubstitutions = 1;
  }
  // Starts switched off, and a stored value other than 0 or 1 is also put back to 0 even when the
  // marker matches.
  if (setup.Marker710 != kShowMoreMarker || setup.QuickSubShowMore > 1) {
    setup.Marker710 = kShowMoreMarker;
    setup.QuickSubShowMore = 0;
  }
  // The boxes are set before toggled is connected, so restoring them does not run Fill; the one
  // call at the end of the constructor does.
  showMore_->setChecked(setup.QuickSubShowMore == 1);
  global_->setChecked(setup.GlobalSubstitutions == 1);

  connect(showMore_, &QCheckBox::toggled, this, [this] { Fill(); });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Pick(list_->row(item)); });
  connect(ok, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  Fill();
}

void QuickSubDialog::Banner() {
  const PlaySide& side = game_.Side(selection_.side);
  const int p = selection_.player;
  // Valid slots run from 1 to kMaxPlayerSlot. Any other number must not index the side's arrays,
  // and leaves the name, banner and photo empty.
  const bool known = p >= 1 && p <= kMaxPlayerSlot;
  const std::string last = known ? QuickSubDialogTrimmed(side.lastNames[p]) : std::string();
  setWindowTitle(QuickSubDialogText("Quick sub for " + last));
  std::string banner;
  if (known) {
    const PlayerRecord& r = side.players[p].player;
    // The position shown depends on whether the selected side has the ball now: offensePosition if
    // so, defensePosition if not. A punt return shows "PR" for either.
    const bool offense = selection_.side == game_.situation.OffenseSide;
    banner = QuickSubDialogTrimmed(side.firstNames[p]) + " " + last + " " +
             (selection_.box == PlayBoxCode::PuntReturn
                  ? std::string("PR")
                  : QuickSubDialogTrimmed(offense ? r.offensePosition : r.defensePosition));
  }
  banner_->setText(QuickSubDialogText(banner));
  // Drawn before the early return below, so the card is refreshed for an unknown player too.
  ShowCard();
  const QColor fore = ColorFromRgbValue(side.misc.primaryColor);
  const QColor back = ColorFromRgbValue(side.misc.secondaryColor);
  banner_->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; font-weight: bold; }")
                             .arg(fore.name(), back.name()));
  if (!known) {
    photo_->clear();
    return;
  }
  const PlayerBlock& block = side.players[p];
  std::optional<QPixmap> picture = LoadDialogPicture(program_.PhotoFolder, block.ratings.photoFileName, {});
  // No loadable photo means a stock figure drawn in the team's colours, with the secondary one as
  // background.
  if (!picture)
    picture = DrawStockFigure(GetPlayerImageKind(block.player, block.realSeason), photo_->size(), back, fore);
  photo_->setPixmap(*picture);
}

// The <pre> block and fixed-width font keep the columns aligned and turn each '\n' into a line
// break. Escaping comes before the bold tags are added, so a "<" in a text is shown as written
// while the tags still work.
void QuickSubDialog::ShowCard() {
  QString html = QStringLiteral("<pre style=\"font-family: 'Courier New'\">");
  for (const QuickSubCardLine& line : QuickSubCardLines(game_, selection_)) {
    const QString text = QuickSubDialogText(line.text).toHtmlEscaped();
    html += line.bold ? QStringLiteral("<b>%1</b>").arg(text) : text;
    html += '\n';
  }
  card_->setText(html + QStringLiteral("</pre>"));
}

// Runs at opening and whenever "Show More" is toggled. rows_ and list_ are rebuilt together and in
// the same order, because Pick uses the clicked row number as an index into rows_.
void QuickSubDialog::Fill() {
  Banner();
  showMore_->setVisible(ShowMoreOffered(selection_));
  // "Show More" counts while it is hidden, as it always has.
  rows_ = BuildQuickSubList(game_, selection_, showMore_->isChecked());
  header_->setText(QuickSubDialogText(rows_.header));
  list_->clear();
  for (const QuickSubRow& row : rows_.rows) list_->addItem(QuickSubDialogText(row.text));
}

void QuickSubDialog::Pick(int row) {
  if (busy_ || row < 0 || row >= static_cast<int>(rows_.rows.size())) return;
  // The player number is copied so that the answer below does not depend on rows_ staying
  // unchanged.
  const int chosen = rows_.rows[static_cast<std::size_t>(row)].player;
  const PlaySide& side = game_.Side(selection_.side);
  if (NeedsReducedEffectivenessQuestion(side, chosen)) {
    const std::string question = ReducedEffectivenessQuestion(side, chosen);
    busy_ = true;
    OpenMessageBox(this, QMessageBox::Question, question, question, QMessageBox::Yes | QMessageBox::No,
                   [this, chosen](QMessageBox::StandardButton button) {
                     // Cleared before Substitute, which may set busy_ again for its own question;
                     // the other way round would unlock the list while that question is open.
                     busy_ = false;
                     if (button == QMessageBox::Yes) Substitute(chosen);
                   });
    return;
  }
  Substitute(chosen);
}

void QuickSubDialog::Substitute(int chosen) {
  const int starter = QuickSubStarterToAsk(game_, selection_, chosen);
  // Captures chosen by value, since the copy inside the message box's handler can outlive this
  // call. The "Global Substitutions" box is read when the change is applied, not when the row is
  // clicked.
  const auto apply = [this, chosen](bool permanent) {
    ApplyQuickSub(game_, selection_, chosen, permanent, global_->isChecked());
    // The newcomer becomes the selected player, so a second pick replaces him and not the one
    // first selected. Only the banner, photo and card are redrawn here; the list keeps its rows
    // until Fill runs again.
    selection_.player = chosen;
    Banner();
  };
  // 0 means there is no starter to ask about, and the change is applied as permanent without a
  // question.
  if (starter == 0) {
    apply(true);
    return;
  }
  busy_ = true;
  OpenMessageBox(this, QMessageBox::Question, PermanentChangeQuestion(game_.Side(selection_.side), starter),
                 "Make This Change Permanent?", QMessageBox::Yes | QMessageBox::No,
                 [this, apply](QMessageBox::StandardButton button) {
                   busy_ = false;
                   // Answering "No" does not cancel the substitution; it is still made, only not
                   // as a permanent one.
                   apply(button == QMessageBox::Yes);
                 });
}

// Every way of closing passes through here, as Escape and the window's close button reach done by
// way of reject. The check boxes are therefore kept even when the result is Rejected, and there is
// no undo of substitutions already made.
void QuickSubDialog::done(int result) {
  ProgramSetupRecord& setup = program_.setup.record;
  setup.QuickSubShowMore = showMore_->isChecked() ? 1 : 0;
  setup.GlobalSubstitutions = global_->isChecked() ? 1 : 0;
  // Recalculated once for the whole visit rather than after each change, and before the base call,
  // so that code reacting to the dialog's finish sees the new ratings.
  CalculateFormationRatings(game_.Side(selection_.side));
  QDialog::done(result);
}

}  // namespace fb
