/*
 * Fills a dialog with a fixed page of text and an Ok button. The constructor does all the work: it
 * walks a constant table once, makes a label for each entry in table order, blank entries
 * included, and ends with the button that closes the dialog. Nothing is read from the program's
 * data and no state is kept after construction.
 */
#include "office/ui/RatingsHelpForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace fb {

namespace {

// By label element; the empty ones keep the gaps of the page.
constexpr std::array<const char*, 26> kRatingLines = {
    "Run Block: Adjusts rushing by .1 yards per point. Average lineman is rated a 6.",
    "Pass Block: Adjusts sack percentage by .5 sacks per point per 100 attempts. Average lineman is rated a 6.",
    "Receiving-Catch: Receiver rating that adjusts completion and interception percentages.",
    "Receiving-RAC: Run after catch rating that shows the relative value of the receiver's ability to gain "
    "yardage after the catch.",
    "Receiving-Routes: Depth of pass routes where receiver will be most successful",
    "Rushing Style: Type of runs performed best by the player.",
    "Short Yardage: Short yardage rushing (1-10).",
    "Breakaway Rushing: Breakaway rushing (1-10).",
    "Keyed Correctly: Yardage subtracted from the rushing average when keyed.",
    "Workhorse: Yardage added to the rushing average when the defense does not play run defense.",
    "QB Pressure: Adjustment to passer in pressure situations (1-10).",
    "QB Audible: QB ability to audible (1-10).",
    "Run Defense: Adjusts opponent rush average by .1 yards per point. Average DL is rated 5.5 ",
    "Pass Defense: Adjusts opponent completion percentage, interception percentage, and average gain. Average DB "
    "is rated 5.5.",
    "Pass Rush: Adjusts opponent sacks when on the line by .5 sacks per point per 100 attempts. Much higher when "
    "blitzing.",
    "Defense: Overall weighted defense. Average starter is rated 6.",
    "Kickoff Distance: Average kickoff distance.",
    "Opp Kick Return Adj: Average adjustment to opponent kick return average.",
    "Durability: Multi-Game: 0-10 rating for games missed. Zero rated players will miss most games, 10's rarely.",
    "Durability: In-Game: Strong+ won't miss much time during a game. Weak- frequently miss time.",
    "Penalties: Plus(+) reduces penalties, minus(-) increase penalties.",
    "ST Coverage: Special teams coverage rating(1-3). Each point adjusts returns by up to 1 yard for draft teams. "
    "Smaller adjustment for pro teams.",
    "",
    "",
    "Formula adjustments listed above are approximate and vary with game situation, field position, etc.",
    "",
};
// Index into kRatingLines, counted from 0: entries 22 and 23 are blank, 24 is the "Formula
// adjustments" sentence and 25 is blank again. Adding or removing a line above it shifts the
// sentence, so this number must move with it.
constexpr std::size_t kClosingNote = 24;
// Twips between one line and the next, at 15 twips to the pixel.
constexpr int kLineGap = 60 / 15;

}  // namespace

// The labels, layout and button hang on the dialog through Qt parentage, so they are deleted with
// it and need no members.
FbRatingsHelpForm::FbRatingsHelpForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FbRatingsHelpForm"));
  setWindowTitle(QStringLiteral("Football Ratings"));
  if (parent) setWindowIcon(parent->window()->windowIcon());

  auto* layout = new QVBoxLayout(this);
  // 60 twips at 15 to the pixel give 4 pixels between neighbouring rows.
  layout->setSpacing(kLineGap);
  for (std::size_t i = 0; i < kRatingLines.size(); ++i) {
    auto* label = new QLabel(QString::fromUtf8(kRatingLines[i]), this);
    // The object names follow the table index, RatingLabel_0 to RatingLabel_25, so blank entries
    // use up a number too.
    label->setObjectName(QStringLiteral("RatingLabel_%1").arg(i));
    // The empty elements keep a line's height, so the closing note stands apart.
    label->setMinimumHeight(label->fontMetrics().height());
    if (i == kClosingNote) {
      // font() gives a read-only reference, so the bold face is made on a copy and set back on the
      // label.
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      label->setAlignment(Qt::AlignHCenter);
    }
    layout->addWidget(label);
  }
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  connect(ok, &QPushButton::clicked, this, &FbRatingsHelpForm::accept);
}

}  // namespace fb
