/*
 * Collects the figures and the choice of rating groups for CalculateDefaultRatings, which works on
 * the side passed in. The constructor lays out three groups of controls from the tables below, and
 * Execute reads the controls back by position, so tables, arrays and Execute have to keep the same
 * order. Team figures are kept as text in the caller's array and come back at the next opening.
 * League figures start from the era tables each time, and edits to them are lost when the window
 * closes.
 */
#include "office/ui/DefaultRatingsForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <string>

#include "roster/DefaultRatings.h"

namespace fb {

namespace {

struct DefaultRatingsFormBox {
  const char* name;
  const char* caption;
};

// The position in this table is also the index into teamTexts_ and the place of the figure in
// request.team. Moving an entry would feed its number to another figure and mix up the texts the
// caller has kept.
constexpr std::array<DefaultRatingsFormBox, 6> kTeamBoxes{{{"TEAMSACKText", "Times Sacked/100 Att"},
                                                           {"TEAMRUSHINGText", "Team Rushing Ave"},
                                                           {"OPPRUSHTEXT", "Opponent Rushing"},
                                                           {"OPPCOMPTEXT", "Opp Completion%"},
                                                           {"OPPPASSYDSTEXT", "Opp Yards/Comp"},
                                                           {"OPPSACKTEXT", "Sacks/100 Att"}}};
constexpr std::array<DefaultRatingsFormBox, 4> kLeagueBoxes{{{"LEAGUERUSHText", "Rushing Ave"},
                                                             {"LEAGUECOMPText", "Completion%"},
                                                             {"LEAGUEPASSYDSText", "Yards/Comp"},
                                                             {"LEAGUESACKText", "Sacks/100 Att"}}};
// Execute picks these boxes out by number, 0 for the receiver rating up to 9 for durability, so a
// new or moved entry needs the same change there.
constexpr std::array<DefaultRatingsFormBox, 10> kChecks{{{"ReceiverRatingCheck", "Receiver Rating"},
                                                         {"DEFENSECheck", "Defensive Ratings *"},
                                                         {"LINEMENCheck", "Linemen Blocking *"},
                                                         {"SKILLCheck", "Skill Blocking "},
                                                         {"PRESSURECheck", "QB Pressure"},
                                                         {"AUDIBLECheck", "QB Audible"},
                                                         {"BREAKCheck", "Rushing Breakaway"},
                                                         {"SHORTCheck", "Rushing Short Yardage"},
                                                         {"STYLECheck", "Rushing Style"},
                                                         {"DURABILITYCheck", "Durability"}}};

// A box's leading numeric part, plain decimal with a period; 0 when it has
// none.
double BoxNumber(const QLineEdit* box) {
  // Reads as far as the text stays a number: "4.2 yds" gives 4.2, and "12,5" gives 12 because the
  // comma ends it. With the fixed format an exponent is not read either, so "1e3" gives 1. A minus
  // sign is accepted.
  const std::string text = box->text().trimmed().toStdString();
  std::string_view digits = text;
  // from_chars does not take a leading plus sign, so "+3" would otherwise come out as 0.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  // from_chars also understands "inf" and "nan", which must not get into the calculation. They
  // become 0, as do a number too large for a double and a text with no number.
  return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

// QString::number writes a period whatever the system's locale, which is the form BoxNumber reads.
// The 'g' format drops trailing zeros, so 4.50 shows as "4.5".
QString FigureText(double value) { return QString::number(value, 'g', 12); }

}  // namespace

DefaultRatingsForm::DefaultRatingsForm(PlaySide& side, const EraTables& era, const std::filesystem::path& leagueFolder,
                                       Prompt& prompt, DefaultRatingsTeamTexts& teamTexts, QWidget* parent)
    : QDialog(parent), side_(side), era_(era), leagueFolder_(leagueFolder), prompt_(prompt), teamTexts_(teamTexts) {
  setObjectName("FBRATINGSFORM");
  setWindowTitle("Calculate Default Ratings");

  auto* team = new QGroupBox("Team Data", this);
  team->setObjectName("Frame2");
  auto* teamLayout = new QFormLayout(team);
  for (std::size_t i = 0; i < kTeamBoxes.size(); ++i) {
    teamBoxes_[i] = new QLineEdit(teamTexts_[i], team);
    teamBoxes_[i]->setObjectName(kTeamBoxes[i].name);
    teamLayout->addRow(kTeamBoxes[i].caption, teamBoxes_[i]);
    // Each edit goes straight to the caller's array, so the texts are kept even when the window is
    // cancelled.
    connect(teamBoxes_[i], &QLineEdit::textChanged, this, [this, i](const QString& text) { teamTexts_[i] = text; });
  }

  // The league figures are the era's at every opening.
  const LeagueFigures league = LeagueFiguresFromEra(era_, side_.team.seasonYear);
  // Same order as kLeagueBoxes, since the loop below pairs the two by index.
  const std::array<double, 4> figures{league.rushingAverage, league.completionPct, league.yardsPerCompletion,
                                      league.sacksPer100};
  auto* leagueBox = new QGroupBox("League Data", this);
  leagueBox->setObjectName("Frame1");
  auto* leagueLayout = new QFormLayout(leagueBox);
  for (std::size_t i = 0; i < kLeagueBoxes.size(); ++i) {
    leagueBoxes_[i] = new QLineEdit(FigureText(figures[i]), leagueBox);
    leagueBoxes_[i]->setObjectName(kLeagueBoxes[i].name);
    leagueLayout->addRow(kLeagueBoxes[i].caption, leagueBoxes_[i]);
  }

  auto* choice = new QGroupBox("Select Ratings To Create", this);
  choice->setObjectName("Frame3");
  auto* choiceLayout = new QGridLayout(choice);
  for (std::size_t i = 0; i < kChecks.size(); ++i) {
    checks_[i] = new QCheckBox(kChecks[i].caption, choice);
    checks_[i]->setObjectName(kChecks[i].name);
    // Five boxes to a column: box 7 goes to row 2 of the second column.
    choiceLayout->addWidget(checks_[i], static_cast<int>(i % 5), static_cast<int>(i / 5));
  }
  auto* note = new QLabel(
      "* Require starting lineups, team data, opponent data and league data. It is also recommended that all "
      "available statistical data be used.",
      this);
  note->setObjectName("Label11");
  note->setWordWrap(true);

  auto* execute = new QPushButton("&Calculate Ratings", this);
  execute->setObjectName("EXECUTECommand");
  // Without this the Enter key, pressed in one of the boxes, would start the calculation.
  execute->setAutoDefault(false);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("CANCELCommand");
  cancel->setAutoDefault(false);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(team);
  boxes->addWidget(leagueBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(execute);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(choice);
  layout->addWidget(note);
  layout->addLayout(buttons);

  connect(execute, &QPushButton::clicked, this, [this] { Execute(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void DefaultRatingsForm::Execute() {
  DefaultRatingsRequest request;
  DefaultRatingsChoice& c = request.choice;
  c.receiver = checks_[0]->isChecked();
  c.defense = checks_[1]->isChecked();
  c.linemen = checks_[2]->isChecked();
  c.skillBlocking = checks_[3]->isChecked();
  c.pressure = checks_[4]->isChecked();
  c.audible = checks_[5]->isChecked();
  c.breakaway = checks_[6]->isChecked();
  c.shortYardage = checks_[7]->isChecked();
  c.rushingStyle = checks_[8]->isChecked();
  c.durability = checks_[9]->isChecked();
  request.team = {BoxNumber(teamBoxes_[0]), BoxNumber(teamBoxes_[1]), BoxNumber(teamBoxes_[2]),
                  BoxNumber(teamBoxes_[3]), BoxNumber(teamBoxes_[4]), BoxNumber(teamBoxes_[5])};
  request.league = {BoxNumber(leagueBoxes_[0]), BoxNumber(leagueBoxes_[1]), BoxNumber(leagueBoxes_[2]),
                    BoxNumber(leagueBoxes_[3])};
  // Any outcome but Rated keeps the window open with its entries, so they can be corrected and the
  // calculation tried again.
  if (CalculateDefaultRatings(side_, request, era_, leagueFolder_, prompt_) == DefaultRatingsOutcome::Rated) accept();
}

}  // namespace fb
