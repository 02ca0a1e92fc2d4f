/*
 * Builds a dialog over the program's set-up record, and the two kinds of control reach that record
 * by different paths. Each list holds a reference to its own field and writes the chosen index
 * there when the user picks a line. The check boxes are only filled from the record at the start.
 * Ok copies them back, saves the whole set-up and closes the dialog.
 */
#include "gamescreen/ui/HighlightSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "store/ProgramState.h"

namespace fb {

namespace {

// The stored value is the line's index, not a yardage: 2 means "20+ yards" for rushing gains but
// "30+ yards" for pass plays. The handler keeps a reference to the field, so the record must
// outlive the dialog.
QComboBox* List(QWidget* parent, const char* name, std::initializer_list<const char*> texts, std::uint8_t& stored) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (const char* text : texts) list->addItem(text);
  list->setCurrentIndex(stored < texts.size() ? stored : 0);
  // The activated signal comes only from a user's choice, so filling the list never writes to the
  // record.
  QObject::connect(list, &QComboBox::activated, parent,
                   [&stored](int index) { stored = static_cast<std::uint8_t>(index); });
  return list;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, std::uint8_t stored) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(stored != 0);
  return box;
}

}  // namespace

HighlightSettingsDialog::HighlightSettingsDialog(ProgramState& program, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt) {
  setObjectName("FbHighlightSettings");
  setWindowTitle("Non-Scoring Play Highlight Settings");
  ProgramSetupRecord& r = program_.setup.record;
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow("Rushing Gains",
               List(this, "RushingLongList", {"None", "10+ yards", "20+ yards", "30+ yards", "40+ yards", "50+ yards"},
                    r.HighlightRushingLong));
  // Losses are stored as positive indexes too: "-3 yards" is kept as 3.
  form->addRow("Rushing Losses",
               List(this, "RushingLossList", {"None", "-1 yards", "-2 yards", "-3 yards", "-4 yards", "-5 yards"},
                    r.HighlightRushingLoss));
  form->addRow("Pass Plays", List(this, "PassPlayList", {"None", "20+ yards", "30+ yards", "40+ yards", "50+ yards"},
                                  r.HighlightPassPlay));
  form->addRow("Punt Returns", List(this, "PuntReturnList",
                                    {"None", "20+ yards", "30+ yards", "40+ yards", "50+ yards"}, r.HighlightPuntReturn));
  form->addRow("Kick Returns", List(this, "KickReturnList",
                                    {"None", "40+ yards", "50+ yards", "60+ yards", "70+ yards"}, r.HighlightKickReturn));
  layout->addLayout(form);
  interceptions_ = Check(this, "InterceptionCheck", "Interceptions", r.HighlightInterceptions);
  fumbles_ = Check(this, "FumblesCheck", "Lost Fumbles", r.HighlightLostFumbles);
  fourthDowns_ = Check(this, "FourthDownAttemptsCheck", "4th Down Attempts", r.HighlightFourthDown);
  for (QCheckBox* box : {interceptions_, fumbles_, fourthDowns_}) layout->addWidget(box);
  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("OkCommand");
  connect(ok, &QPushButton::clicked, this, &HighlightSettingsDialog::Ok);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

// The boxes go into the record before the save, because the save takes the set-up as it then
// stands. The lists' fields are already up to date.
void HighlightSettingsDialog::Ok() {
  ProgramSetupRecord& r = program_.setup.record;
  r.HighlightInterceptions = interceptions_->isChecked() ? 1 : 0;
  r.HighlightLostFumbles = fumbles_->isChecked() ? 1 : 0;
  r.HighlightFourthDown = fourthDowns_->isChecked() ? 1 : 0;
  SaveProgramSetup(program_.setup, prompt_);
  accept();
}

}  // namespace fb
