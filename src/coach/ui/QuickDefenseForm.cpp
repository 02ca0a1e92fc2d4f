/*
 * Dialog for editing a team's quick defenses: picking one on the left loads its name, formation,
 * coverage, line play, blitzers and checks on the right. Each showing refills the lists from the
 * plan and starts at the first defense. Loading goes through ShowQuickDefense, which sets the
 * widgets, then rebuilds the blitzers and applies the check rules. User changes are written to the
 * plan as they happen. While code sets widgets, filling_ is up so the handlers don't take those
 * signals for edits; it is a plain flag, not a counter, so a helper that lowers it must run after
 * its caller's own filling is over.
 */
#include "coach/ui/QuickDefenseForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <string_view>

#include "coach/DefaultPlans.h"
#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// Both the typing limit of the name box and the padded length of a stored label, so a typed name
// fits its label.
constexpr int kNameWidth = 25;
constexpr int kQuickDefenseFormFlexNameWidth = 13;
constexpr int kZoneCoverage = 3;  // "Zone", then "Short Zone" and "Deep Zone"

// Plan text holds one byte per character in Windows-1252; Qt gets it by way of UTF-8. The name
// handler goes the opposite way before storing.
QString QuickDefenseFormText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Built fresh rather than resized in place: GCC 12 misreads the in-place
// form's short-string copy as out of bounds once Qt's headers are precompiled.
std::string Fit(std::string_view text, std::size_t width) {
  // The result is exactly width bytes: a 6-letter name at width 25 gains 19 blanks, and a longer
  // one is cut.
  std::string fitted(width, ' ');
  text.substr(0, width).copy(fitted.data(), width);
  return fitted;
}

QListWidget* ListOf(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

// The buddy link makes the caption's "&" letter move the focus to the body. Adding the body to
// this layout also reparents it from the frame to the new box.
QWidget* Labelled(const char* caption, QWidget* body, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(caption, box);
  label->setBuddy(body);
  layout->addWidget(label);
  layout->addWidget(body, 1);
  return box;
}

}  // namespace

// Signals are connected last, so the fixed entries added here reach no handler. The defense,
// formation and blitzer lists stay empty until the dialog is shown.
QuickDefenseForm::QuickDefenseForm(PlaySide& side, Prompt& prompt, QWidget* parent)
    : QDialog(parent), side_(side), plan_(side.plan), prompt_(prompt) {
  setObjectName("FbCustomQuickDefense");
  setWindowTitle("Quick Defense Setup");
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
  setSizeGripEnabled(true);

  customList_ = ListOf("CustomList", this);
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  nameText_ = new QLineEdit(frame1_);
  nameText_->setObjectName("DefenseNameText");
  nameText_->setMaxLength(kNameWidth);
  platoonList_ = ListOf("DefensePlatoonList", frame1_);
  coverageList_ = ListOf("CoverageList", frame1_);
  // The row number is the stored coverage value, so the order is part of the plan's data: Man is
  // 0, and the zones from 3 up must stay together at the end for kZoneCoverage to hold.
  for (const char* entry : {"Man", "Tight Man", "Loose Man", "Zone", "Short Zone", "Deep Zone"})
    coverageList_->addItem(entry);
  lineList_ = ListOf("DefensiveLineList", frame1_);
  for (const char* entry : {"Normal", "Inside", "Outside"}) lineList_->addItem(entry);
  blitzList_ = ListOf("BlitzList", frame1_);
  keyRunner_ = new QCheckBox("&Key Runner", frame1_);
  keyRunner_->setObjectName("KeyRunnerCheck");
  doubleOne_ = new QCheckBox("Double &1 Receiver", frame1_);
  doubleOne_->setObjectName("Double1ReceiverCheck");
  doubleTwo_ = new QCheckBox("Double &2 Receivers", frame1_);
  doubleTwo_->setObjectName("Double2ReceiversCheck");
  runSupport_ = new QCheckBox("&Run Support (If available)", frame1_);
  runSupport_->setObjectName("RunSupportCheck");
  auto* defaultAll = new QPushButton("Default &All", this);
  defaultAll->setObjectName("DefaultCommand");
  auto* ok = new QPushButton("&Ok", this);
  ok->setObjectName("OkCommand");
  ok->setDefault(true);

  auto* frameLayout = new QGridLayout(frame1_);
  auto* nameLabel = new QLabel("Defense &Name", frame1_);
  nameLabel->setBuddy(nameText_);
  frameLayout->addWidget(nameLabel, 0, 0);
  frameLayout->addWidget(nameText_, 0, 1, 1, 2);
  frameLayout->addWidget(Labelled("&Formation", platoonList_, frame1_), 1, 0, 2, 1);
  frameLayout->addWidget(Labelled("&Coverage", coverageList_, frame1_), 1, 1);
  frameLayout->addWidget(Labelled("Defensive &Line", lineList_, frame1_), 2, 1);
  frameLayout->addWidget(Labelled("&Blitzers", blitzList_, frame1_), 1, 2, 2, 1);
  auto* checks = new QVBoxLayout;
  for (QCheckBox* box : {keyRunner_, doubleOne_, doubleTwo_, runSupport_}) checks->addWidget(box);
  frameLayout->addLayout(checks, 3, 0, 1, 3);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Labelled("&Quick Defenses", customList_, this), 0, 0);
  layout->addWidget(frame1_, 0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(defaultAll);
  buttons->addWidget(ok);
  layout->addLayout(buttons, 1, 0, 1, 2);
  layout->setColumnStretch(1, 1);

  connect(customList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    ShowQuickDefense(row + 1);
  });
  // textEdited fires for typing only, not for setText, so loading a trimmed name never writes it
  // back and no filling_ test is needed.
  connect(nameText_, &QLineEdit::textEdited, this, [this](const QString& text) {
    plan_.QuickDefenseLabel[Index()] = Fit(Utf8ToCp1252(text.toStdString()), kNameWidth);
    filling_ = true;
    customList_->item(current_ - 1)->setText(QuickDefenseFormText(plan_.QuickDefenseLabel[Index()]));
    filling_ = false;
    frame1_->setTitle(QuickDefenseFormText(TrimBlanks(std::string_view(plan_.QuickDefenseLabel[Index()]))));
  });
  // Formations are stored from 1, unlike coverage and line play, which store the bare row. A new
  // formation changes both the number of backs and the men who can blitz, so rules and blitzer
  // list are both redone.
  connect(platoonList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    plan_.QuickDefenseFormation[Index()] = static_cast<std::uint8_t>(row + 1);
    ApplyCheckRules();
    BuildBlitzList();
  });
  connect(coverageList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    plan_.QuickDefenseCoverage[Index()] = static_cast<std::uint8_t>(row);
    ApplyCheckRules();
  });
  connect(lineList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    plan_.QuickDefenseLinePlay[Index()] = static_cast<std::uint8_t>(row);
  });
  // Stores one check box in its own plan array, then lets the rules settle the others: ticking
  // "Double 2 Receivers" clears "Double 1 Receiver" at once.
  const auto storeCheck = [this](QCheckBox* box, std::array<std::uint8_t, 20> TeamGamePlan::*field) {
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
      if (filling_) return;
      (plan_.*field)[Index()] = on ? 1 : 0;
      ApplyCheckRules();
    });
  };
  storeCheck(keyRunner_, &TeamGamePlan::QuickDefenseKeyRunner);
  storeCheck(doubleOne_, &TeamGamePlan::QuickDefenseDoubleOne);
  storeCheck(doubleTwo_, &TeamGamePlan::QuickDefenseDoubleTwo);
  storeCheck(runSupport_, &TeamGamePlan::QuickDefenseRunSupport);
  // Blitz flags are kept by place in the list, counted from 1, not by player or slot. After a
  // change of formation, the flag of entry 2 applies to whoever is second then.
  connect(blitzList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (filling_) return;
    const int entry = blitzList_->row(item) + 1;
    plan_.QuickDefenseBlitzer[QuickDefenseBlitzerIndex(current_, entry)] = item->checkState() == Qt::Checked ? 1 : 0;
  });
  connect(defaultAll, &QPushButton::clicked, this, &QuickDefenseForm::DefaultAll);
  // Ok has nothing to save; the handlers have already stored the edits.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void QuickDefenseForm::showEvent(QShowEvent* event) {
  FillLists();
  QDialog::showEvent(event);
}

// Keeps a stored formation inside the tables without changing the plan: a stored 0 is treated as
// formation 1.
int QuickDefenseForm::Formation() const {
  const int f = plan_.QuickDefenseFormation[Index()];
  return std::clamp(f, 1, kDefenseFormationCount);
}

void QuickDefenseForm::FillLists() {
  filling_ = true;
  customList_->clear();
  for (const std::string& name : plan_.QuickDefenseLabel)
    customList_->addItem(QuickDefenseFormText(Fit(name, kNameWidth)));
  platoonList_->clear();
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    // Only the name shown is swapped. If formation 1 is played as 4, row 0 reads as formation 4
    // but still stores 1 when picked.
    int named = f;
    // The two flex formations show what the plan plays them as.
    if (f <= 2) named = EffectiveDefenseFormationOf(plan_, f);
    std::string name(kFormationTables.defenseFormationNames[static_cast<std::size_t>(named)]);
    platoonList_->addItem(QuickDefenseFormText(f <= 2 ? Fit(name, kQuickDefenseFormFlexNameWidth) : name));
  }
  filling_ = false;
  // setCurrentRow signals only when the row really changes, so the direct call below makes sure
  // the first defense is loaded either way.
  customList_->setCurrentRow(0);
  ShowQuickDefense(1);
}

// Takes the defense's number from 1. current_ is set first because the blitzer list looks up its
// flags by it. Merely showing a defense can change the plan, since ApplyCheckRules clears flags
// that its formation or coverage rules out.
void QuickDefenseForm::ShowQuickDefense(int q) {
  current_ = q;
  filling_ = true;
  const std::string name(TrimBlanks(std::string_view(plan_.QuickDefenseLabel[Index()])));
  frame1_->setTitle(QuickDefenseFormText(name));
  nameText_->setText(QuickDefenseFormText(name));
  // A value past the last entry shows as that entry, so 9 appears as "Deep Zone"; the plan keeps
  // the 9 until another row is picked.
  coverageList_->setCurrentRow(std::min<int>(plan_.QuickDefenseCoverage[Index()], coverageList_->count() - 1));
  platoonList_->setCurrentRow(Formation() - 1);
  lineList_->setCurrentRow(std::min<int>(plan_.QuickDefenseLinePlay[Index()], lineList_->count() - 1));
  filling_ = false;
  BuildBlitzList();
  ApplyCheckRules();
}

// Two formation numbers are at work: f, as stored, picks the lineup and the free safety slot,
// while kind, as actually played, picks the slot labels and the count of linemen. They differ when
// a flex formation is played as another.
void QuickDefenseForm::BuildBlitzList() {
  filling_ = true;
  blitzList_->clear();
  const int f = Formation();
  const int kind = EffectiveDefenseFormationOf(plan_, f);
  const auto& labels = kFormationTables.defenseSlotPositions[static_cast<std::size_t>(kind)];
  const int freeSafety = plan_.FreeSafetySlotByFormation[static_cast<std::size_t>(f - 1)];
  // Slots count from 1 with the linemen first, so with 4 linemen the list starts at slot 5.
  // Linemen labelled further on are skipped below.
  const int first = kFormationTables.formationDLCount[static_cast<std::size_t>(kind)] + 1;
  for (int s = first; s <= kFormationSlotCount && blitzList_->count() < kBlitzEntries; ++s) {
    const std::string_view label = labels[static_cast<std::size_t>(s)];
    if (label == "DE" || label == "DT" || label == "DL") continue;
    const int player = side_.defenseLineups[f][s];
    std::string text = std::string(s == freeSafety ? "FS" : label) + " ";
    // An empty or out-of-range lineup slot still gets its entry, with the label alone, so the
    // entries after it keep their numbers.
    if (player >= 1 && player <= kMaxPlayerSlot) {
      text += side_.lastNames[player] + " ";
      const int rush = side_.players[player].ratings.passRushRating;
      if (rush != 0) text += " " + std::to_string(rush);
    }
    auto* item = new QListWidgetItem(QuickDefenseFormText(text), blitzList_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The item has already put itself in the list, so the count is its own number from 1, matching
    // row + 1 in the itemChanged handler. Skipped linemen use up no number.
    const int entry = blitzList_->count();
    item->setCheckState(plan_.QuickDefenseBlitzer[QuickDefenseBlitzerIndex(current_, entry)] == 1 ? Qt::Checked
                                                                                                  : Qt::Unchecked);
  }
  filling_ = false;
}

// One set of rules for showing and for every change: a formation with more
// than four backs plays no key runner, a key runner or a zone doubles
// nobody, nor does a formation short of four backs, and double coverage of
// two receivers takes the place of one.
void QuickDefenseForm::ApplyCheckRules() {
  const std::size_t i = Index();
  const int backs =
      kFormationTables.formationDBCount[static_cast<std::size_t>(EffectiveDefenseFormationOf(plan_, Formation()))];
  const bool zone = plan_.QuickDefenseCoverage[i] >= kZoneCoverage;
  // These are references, so the corrections below go straight into the plan.
  auto& key = plan_.QuickDefenseKeyRunner[i];
  auto& one = plan_.QuickDefenseDoubleOne[i];
  auto& two = plan_.QuickDefenseDoubleTwo[i];
  if (key > 1) key = 1;
  if (backs > 4) key = 0;
  // The key runner must be settled before this test. With five backs in Man, a stored key runner
  // is cleared first and doubling stays possible; with four backs it stands, and both doubles are
  // cleared.
  const bool doubles = !zone && backs > 3 && key == 0;
  if (!doubles) one = two = 0;
  if (two == 1) one = 0;

  filling_ = true;
  // Run support is bound by no rule here, so its box is only loaded, never disabled.
  keyRunner_->setEnabled(backs <= 4);
  keyRunner_->setChecked(key == 1);
  doubleOne_->setEnabled(doubles);
  doubleTwo_->setEnabled(doubles);
  doubleOne_->setChecked(one == 1);
  doubleTwo_->setChecked(two == 1);
  runSupport_->setChecked(plan_.QuickDefenseRunSupport[i] != 0);
  filling_ = false;
}

// Replaces the quick defenses only after a yes; any other answer leaves the plan as it is.
// Refilling also returns the selection to the first defense.
void QuickDefenseForm::DefaultAll() {
  if (!prompt_.AskYesNo("Default All Quick Defense?", "Quick Defense Setup", PromptKind::Critical)) return;
  SetDefaultQuickDefenses(plan_);
  FillLists();
}

}  // namespace fb
