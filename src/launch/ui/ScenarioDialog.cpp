/*
 * Asks for the clock, down, distance, score and possession a scenario starts from and puts them
 * into the game. The boxes hold plain text: Entry gathers it, CheckScenario judges it, and
 * ApplyScenario is reached only with a situation that passed. Random fills the same boxes and goes
 * through the same acceptance as Ok. A refusal leaves the dialog open and the game untouched.
 * OpenScenario shows the dialog without blocking and reports its end, whether accepted or
 * rejected.
 */
#include "launch/ui/ScenarioDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

QLineEdit* NewBox(QWidget* parent, const char* name, const char* text = "") {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

ScenarioDialog::ScenarioDialog(Game& game, int quarterMinutes, bool leagueTeams, Prompt& prompt, FormulaDraws& draws,
                               QWidget* parent)
    : QDialog(parent),
      game_(game),
      quarterMinutes_(quarterMinutes),
      leagueTeams_(leagueTeams),
      prompt_(prompt),
      draws_(draws) {
  setObjectName("SCENARIOFORM");
  setWindowTitle("Scenario Setup");
  setSizeGripEnabled(true);
  // The parent may be null, so its icon is taken only when there is one.
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

  quarter_ = NewBox(this, "QUARTERText");
  minutes_ = NewBox(this, "MINUTESText");
  seconds_ = NewBox(this, "SECONDSText");
  down_ = NewBox(this, "DOWNText", "1");
  toGo_ = NewBox(this, "TOGOText", "10");
  toGoal_ = NewBox(this, "YARDSTOGOALText", "80");
  // Scores are indexed by side number, 1 for the visitor and 2 for the home team; slot 0 stays
  // null and must not be used.
  score_[1] = NewBox(this, "VISITORSCORE");
  score_[2] = NewBox(this, "HOMESCORE");
  possession_ = new QComboBox(this);
  possession_->setObjectName("POSSLIST");

  // The city is trimmed first and then converted to UTF-8, which QString::fromStdString expects.
  const std::string visitor = Cp1252ToUtf8(TrimBlanks(game_.Side(1).team.city));
  const std::string home = Cp1252ToUtf8(TrimBlanks(game_.Side(2).team.city));
  auto* visitorLabel = new QLabel(QString::fromStdString(visitor + " 0"), this);
  visitorLabel->setObjectName("VISITORLabel");
  auto* homeLabel = new QLabel(QString::fromStdString(home + " 0"), this);
  homeLabel->setObjectName("HOMELabel");
  // The order of these items must match the values of ScenarioPossession, since Entry and Show
  // cast between the list index and the enum.
  for (const std::string& item : ScenarioPossessionItems(visitor, home))
    possession_->addItem(QString::fromStdString(item));
  possession_->setCurrentIndex(0);

  auto* form = new QFormLayout;
  form->addRow("Quarter", quarter_);
  auto* clock = new QHBoxLayout;
  clock->addWidget(minutes_);
  clock->addWidget(new QLabel(":", this));
  clock->addWidget(seconds_);
  form->addRow("Minutes : Seconds", clock);
  form->addRow("Down", down_);
  form->addRow("To Go", toGo_);
  form->addRow("Yards To Goal", toGoal_);
  form->addRow(visitorLabel, score_[1]);
  form->addRow(homeLabel, score_[2]);
  form->addRow("Possesion", possession_);

  auto* random = new QPushButton("&Random", this);
  random->setObjectName("RANDOMCommand");
  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);
  connect(random, &QPushButton::clicked, this, &ScenarioDialog::Random);
  connect(ok, &QPushButton::clicked, this, &ScenarioDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(random);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

ScenarioEntry ScenarioDialog::Entry() const {
  ScenarioEntry e;
  e.quarter = quarter_->text().toStdString();
  e.minutes = minutes_->text().toStdString();
  e.seconds = seconds_->text().toStdString();
  e.down = down_->text().toStdString();
  e.toGo = toGo_->text().toStdString();
  e.yardsToGoal = toGoal_->text().toStdString();
  e.visitorScore = score_[1]->text().toStdString();
  e.homeScore = score_[2]->text().toStdString();
  // An empty selection has index -1, which is raised to 0, the first item.
  e.possession = static_cast<ScenarioPossession>(std::max(possession_->currentIndex(), 0));
  return e;
}

void ScenarioDialog::Show(const ScenarioEntry& e) {
  quarter_->setText(QString::fromStdString(e.quarter));
  minutes_->setText(QString::fromStdString(e.minutes));
  seconds_->setText(QString::fromStdString(e.seconds));
  down_->setText(QString::fromStdString(e.down));
  toGo_->setText(QString::fromStdString(e.toGo));
  toGoal_->setText(QString::fromStdString(e.yardsToGoal));
  score_[1]->setText(QString::fromStdString(e.visitorScore));
  score_[2]->setText(QString::fromStdString(e.homeScore));
  possession_->setCurrentIndex(static_cast<int>(e.possession));
}

// The drawn situation is written to the boxes first because accept reads it back from them. If it
// were refused, the window would stay open showing the drawn values.
void ScenarioDialog::Random() {
  Show(RandomScenario(quarterMinutes_, draws_));
  accept();
}

void ScenarioDialog::accept() {
  const ScenarioCheck check = CheckScenario(Entry(), quarterMinutes_, draws_);
  // Returning without calling QDialog::accept keeps the window open with the user's entries in
  // place.
  if (!check.situation) {
    prompt_.Inform(check.refusal, check.refusal);
    return;
  }
  ApplyScenario(game_, *check.situation);
  // The question comes up only for a full game between league teams, as the conditions are tested
  // from left to right. A yes makes it a league game with the toss still to come, set after
  // ApplyScenario so that these values stand.
  if (check.situation->fullGame && leagueTeams_ && prompt_.AskYesNo(kFullGameQuestion, kFullGameCaption)) {
    changedToLeague_ = true;
    game_.situation.GameType = GameTypeCode::League;
    game_.modes.CoinTossDone = false;
  }
  // The qualified call closes the dialog; an unqualified accept would call this override again.
  QDialog::accept();
}

void OpenScenario(Game& game, int quarterMinutes, bool leagueTeams, Prompt& prompt, FormulaDraws& draws,
                  QWidget* parent, std::function<void(ScenarioDialog&)> answered) {
  auto* dialog = new ScenarioDialog(game, quarterMinutes, leagueTeams, prompt, draws, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // finished comes on acceptance and on rejection, so the callback runs either way. The dialog is
  // deleted after closing, so the callback must not keep the reference it gets.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answered = std::move(answered)] { answered(*dialog); });
  dialog->open();
}

}  // namespace fb
