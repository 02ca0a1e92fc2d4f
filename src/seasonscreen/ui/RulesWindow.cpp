/*
 * Builds the league rules dialog from the RulesControls() table and ties its widgets to a
 * RulesVisit that edits the league's record. Build runs once and fills bound_, which pairs table
 * entries with widgets for the later methods to walk. Showing the window runs Activate, which
 * reloads the rules, starts a visit and fills the screen; input then flows through the signal
 * handlers into the visit. showing_ keeps the screen's own updates from being taken as input. Save
 * and Cancel end the visit, so ShowRecord, ShowEnabling and FillTeams, which use visit_ unchecked,
 * may run only while one exists.
 */
#include "seasonscreen/ui/RulesWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>

namespace fb {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Frames are laid out in columns, each frame going to the shortest column
// so far; rows are a rough measure of a frame's height.
constexpr int kFrameColumns = 3;

// Option groups count one row per radio button and team lists a flat 10; anything else is one row.
int RowsOf(const RulesControl& control) {
  if (const auto* options = std::get_if<RulesOptions>(&control.body)) return static_cast<int>(options->options.size());
  if (std::holds_alternative<RulesTeams>(control.body)) return 10;
  return 1;
}

bool IsUsageFrame(std::string_view frame) { return frame == "Game Usage" || frame == "Season Usage"; }

}  // namespace

// Only the widgets are made here. There is no visit until the first showing, so the handlers must
// cope with an empty visit_.
RulesWindow::RulesWindow(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt) {
  setObjectName("RULESMENU");
  setWindowTitle("Tolvane Rules Menu");
  setSizeGripEnabled(true);
  Build();
}

// position drops only on a name match, because && skips the decrement otherwise: position 1 passes
// over the first match and returns the second. Callers in this class use the result without a null
// check, so the names they pass must stand in the control table. An option group is found as its
// holder widget, not as its radio buttons.
QWidget* RulesWindow::Control(std::string_view name, int position) const {
  for (const Bound& b : bound_)
    if (b.control->control == name && position-- == 0) return b.widget;
  return nullptr;
}

void RulesWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("UsageTab");
  layout->addWidget(tabs_, 1);

  struct Page {
    QWidget* top = nullptr;  // what stands outside any frame
    std::vector<QVBoxLayout*> columns;
    std::vector<int> heights;
    std::map<std::string_view, QFormLayout*> frames;
  };
  std::vector<Page> pages(kRulesTabCount);
  for (int t = 0; t < kRulesTabCount; ++t) {
    auto* scroll = new QScrollArea(tabs_);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* pageLayout = new QVBoxLayout(page);
    pages[t].top = new QWidget(page);
    new QFormLayout(pages[t].top);
    pages[t].top->layout()->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(pages[t].top);
    auto* row = new QHBoxLayout;
    pageLayout->addLayout(row, 1);
    for (int k = 0; k < kFrameColumns; ++k) {
      auto* column = new QVBoxLayout;
      // The stretch stays last in the column and pushes the frames to the top; frames are
      // therefore inserted at count() - 1, just before it.
      column->addStretch(1);
      row->addLayout(column, 1);
      pages[t].columns.push_back(column);
      pages[t].heights.push_back(0);
    }
    scroll->setWidget(page);
    tabs_->addTab(scroll, ToQt(RulesTabCaption(static_cast<RulesTab>(t))));
  }

  // Every frame's height is known before any is placed.
  std::map<std::pair<int, std::string_view>, int> frameRows;
  // The key includes the tab, so frames with the same caption on two tabs are measured apart.
  for (const RulesControl& c : RulesControls())
    if (!c.frame.empty()) frameRows[{static_cast<int>(c.tab), c.frame}] += RowsOf(c);

  bound_.reserve(RulesControls().size());
  // Bound and the signal handlers keep the address of each table entry, so the table must stay in
  // place for as long as the window lives.
  for (const RulesControl& c : RulesControls()) {
    Page& page = pages[static_cast<std::size_t>(c.tab)];
    Bound bound{&c};
    // This is a reference into the map: the first control of a frame finds a null entry, and
    // assigning form below records the new layout for the controls that follow.
    QFormLayout*& form = page.frames[c.frame];
    if (c.frame.empty()) {
      form = static_cast<QFormLayout*>(page.top->layout());
    } else if (form == nullptr) {
      // On a tie min_element takes the leftmost column. From heights 0, 0, 0 a frame of 4 rows
      // goes to column 0 and makes it 6 high, so the next frame goes to column 1.
      const auto shortest = std::min_element(page.heights.begin(), page.heights.end()) - page.heights.begin();
      auto* box = new QGroupBox(ToQt(c.frame));
      box->setObjectName(ToQt(c.frame));
      form = new QFormLayout(box);
      QVBoxLayout* column = page.columns[static_cast<std::size_t>(shortest)];
      column->insertWidget(column->count() - 1, box);
      // The whole frame is charged when its first control is met, with 2 added per frame so that
      // several small frames weigh more than their rows alone.
      page.heights[static_cast<std::size_t>(shortest)] += frameRows[{static_cast<int>(c.tab), c.frame}] + 2;
    }
    QWidget* frameWidget = form->parentWidget();
    QWidget* widget = MakeControl(c, frameWidget, bound);
    // Lists and text boxes have no caption of their own, so their label goes in the form's label
    // column.
    const bool labelled = std::holds_alternative<RulesList>(c.body) || std::holds_alternative<RulesText>(c.body);
    if (labelled && !c.label.empty())
      form->addRow(ToQt(c.label), widget);
    else
      form->addRow(widget);
    // The copy is taken after MakeControl has filled in the widget and, for options, the button
    // group.
    bound_.push_back(bound);
  }

  auto* bottom = new QHBoxLayout;
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName("LeagueFolder");
  alternateLabel_ = new QLabel(ToQt(kAlternateRealityModeLabel), this);
  alternateLabel_->setObjectName("AlternateRealityLabel");
  save_ = new QPushButton("&Save Changes", this);
  save_->setObjectName("Command2");
  // In a QDialog an auto-default button can be pressed by Enter in a text box; turning it off
  // keeps typing from saving or cancelling.
  save_->setAutoDefault(false);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command1");
  cancel->setAutoDefault(false);
  bottom->addWidget(folderLabel_, 1);
  bottom->addWidget(alternateLabel_);
  bottom->addWidget(save_);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
  tabs_->setCurrentIndex(0);
  resize(1100, 720);
}

// Picks the widget type from the variant held in c.body and connects it to the visit. The handlers
// do nothing without a visit, and those whose signals also fire on changes made by code check
// showing_ as well.
QWidget* RulesWindow::MakeControl(const RulesControl& c, QWidget* parent, Bound& bound) {
  QWidget* widget = nullptr;
  if (const auto* check = std::get_if<RulesCheck>(&c.body)) {
    auto* box = new QCheckBox(ToQt(c.label), parent);
    box->setEnabled(!check->fixed);
    connect(box, &QCheckBox::toggled, this, [this, &c](bool on) {
      if (showing_ || !visit_) return;
      visit_->SetCheck(c, on);
      // ShowEnabling depends on the reality mode, so a change here redraws the screen at once.
      if (c.rule == RulesRule::AlternateReality) ShowRecord();
    });
    widget = box;
  } else if (const auto* list = std::get_if<RulesList>(&c.body)) {
    auto* combo = new QComboBox(parent);
    // Items are added before the signal is connected, so the jump to index 0 on the first one is
    // not reported as a choice.
    for (const std::string& item : list->items) combo->addItem(ToQt(item));
    connect(combo, &QComboBox::currentIndexChanged, this, [this, &c](int item) {
      if (!showing_ && visit_) visit_->SetList(c, item);
    });
    widget = combo;
  } else if (const auto* options = std::get_if<RulesOptions>(&c.body)) {
    auto* holder = new QWidget(parent);
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    bound.group = new QButtonGroup(holder);
    for (std::size_t i = 0; i < options->options.size(); ++i) {
      const RulesOption& option = options->options[i];
      auto* radio = new QRadioButton(ToQt(option.caption), holder);
      radio->setObjectName(ToQt(option.control.empty() ? c.control : option.control));
      if (!option.toolTip.empty()) radio->setToolTip(ToQt(option.toolTip));
      // The button id is the option's index; ShowRecord looks the button up by the same number.
      bound.group->addButton(radio, static_cast<int>(i));
      rows->addWidget(radio);
    }
    // Choosing another option toggles two buttons, one off and one on; testing on passes just the
    // new choice to the visit.
    connect(bound.group, &QButtonGroup::idToggled, this, [this, &c](int option, bool on) {
      if (on && !showing_ && visit_) visit_->SetOption(c, option);
    });
    widget = holder;
  } else if (const auto* text = std::get_if<RulesText>(&c.body)) {
    auto* edit = new QLineEdit(parent);
    // Only the rules year is followed while it is typed; the other text boxes are read in Save.
    // textEdited does not fire on setText, so no showing_ check is needed.
    if (text->field == RulesTextField::RulesYear)
      connect(edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (!visit_) return;
        visit_->TypeRulesYear(typed.toStdString());
        ShowRecord();
      });
    widget = edit;
  } else if (const auto* teams = std::get_if<RulesTeams>(&c.body)) {
    auto* listWidget = new QListWidget(parent);
    listWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    listWidget->setMinimumHeight(160);
    const RulesTeamField field = teams->field;
    connect(listWidget, &QListWidget::itemSelectionChanged, this, [this, listWidget, field] {
      if (showing_ || !visit_) return;
      // The signal does not say which item changed, so the state of every row is sent, keyed by
      // the team slot stored in the item and not by its row.
      for (int row = 0; row < listWidget->count(); ++row) {
        const QListWidgetItem* item = listWidget->item(row);
        visit_->SetTeam(field, item->data(Qt::UserRole).toInt(), item->isSelected());
      }
    });
    widget = listWidget;
  } else if (const auto* command = std::get_if<RulesCommand>(&c.body)) {
    auto* button = new QPushButton(ToQt(c.label), parent);
    button->setAutoDefault(false);
    const RulesAction action = command->action;
    connect(button, &QPushButton::clicked, this, [this, action] { RunCommand(action); });
    widget = button;
  } else {
    auto* note = new QLabel(ToQt(c.label), parent);
    note->setWordWrap(true);
    widget = note;
  }
  widget->setObjectName(ToQt(c.control));
  if (!c.toolTip.empty()) widget->setToolTip(ToQt(c.toolTip));
  bound.widget = widget;
  return widget;
}

// Spontaneous show events come from the window system, such as a restore after minimizing.
// Activating on those would reload the rules in the middle of an edit.
void RulesWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Activate();
}

// The order matters: the rules are loaded before opened_ copies them and the visit starts on them,
// and FillTeams needs both the visit and listed_.
void RulesWindow::Activate() {
  if (parentWidget() != nullptr) setWindowIcon(parentWidget()->windowIcon());
  LoadRules(program_, league_, prompt_);
  opened_ = league_.rules;
  visit_.emplace(league_.rules);
  listed_ = ListRulesTeams(league_.teams.TeamCities);
  FillTeams(RulesTeamField::Favorite);
  FillTeams(RulesTeamField::Pause);
  const LeagueRulesRecord& shown = visit_->Shown();
  // Text boxes are filled here and not in ShowRecord, so a redraw while the year is being typed
  // leaves the text and cursor alone.
  for (const Bound& b : bound_)
    if (const auto* text = std::get_if<RulesText>(&b.control->body))
      static_cast<QLineEdit*>(b.widget)->setText(ToQt(RulesTextValue(shown, text->field)));
  folderLabel_->setText(QString::fromStdString(program_.setup.LeagueFolder.string()));
  Control(kEraSuggestionControl)->setVisible(TeamsFromSeveralSeasons(league_.teams));
  Control("PrePlayAnalysisCheck")->setEnabled(!program_.InternetClient && !program_.InternetHost);
  // A league that has played keeps the reality it played under.
  Control("AlternateRealityCheck")->setEnabled(PlayedGamesForRules(program_.setup.LeagueFolder) == 0);
  save_->setEnabled(true);
  ShowRecord();
}

// Copies checks, lists and option groups from the visit's record to the widgets. Without showing_
// each change would come back through the handlers as user input.
void RulesWindow::ShowRecord() {
  const LeagueRulesRecord& shown = visit_->Shown();
  showing_ = true;
  for (const Bound& b : bound_) {
    const RulesControl& c = *b.control;
    if (const auto* check = std::get_if<RulesCheck>(&c.body)) {
      static_cast<QCheckBox*>(b.widget)->setChecked(check->read(shown, check->index));
    } else if (const auto* list = std::get_if<RulesList>(&c.body)) {
      const int item = list->read(shown, list->index);
      // A value outside the list shows as blank: with 3 items, 2 selects the last and 3 gives -1.
      static_cast<QComboBox*>(b.widget)->setCurrentIndex(item >= 0 && item < static_cast<int>(list->items.size()) ? item
                                                                                                                  : -1);
    } else if (const auto* options = std::get_if<RulesOptions>(&c.body)) {
      // Unchecking one of an exclusive group needs the group out of the way.
      b.group->setExclusive(false);
      for (QAbstractButton* button : b.group->buttons()) button->setChecked(false);
      b.group->setExclusive(true);
      // When the value read matches no button id, the group is left with nothing chosen.
      if (QAbstractButton* chosen = b.group->button(options->read(shown))) chosen->setChecked(true);
    }
  }
  showing_ = false;
  ShowEnabling();
}

void RulesWindow::ShowEnabling() {
  const bool usage = visit_->Shown().AlternateRealityMode == 0;
  // The parent is the frame's group box, so disabling it covers the labels too. Frames with
  // several controls are simply set more than once.
  for (const Bound& b : bound_)
    if (IsUsageFrame(b.control->frame)) b.widget->parentWidget()->setEnabled(usage);
  Control("Command3")->setEnabled(usage);
  Control("SpecialTeamsCoverageCheck")->setEnabled(visit_->SpecialTeamsCoverageOffered());
  alternateLabel_->setVisible(!usage);
}

// Rebuilds one team list from the visit's flags. showing_ is raised because clearing and selecting
// items both fire the selection signal.
void RulesWindow::FillTeams(RulesTeamField field) {
  auto* list = static_cast<QListWidget*>(Control(field == RulesTeamField::Favorite ? "TeamList" : "PauseTeamList"));
  const auto& flags = field == RulesTeamField::Favorite ? visit_->Shown().FavoriteTeams : visit_->Shown().PauseTeams;
  showing_ = true;
  list->clear();
  for (const ListedTeam& team : listed_) {
    auto* item = new QListWidgetItem(QString::fromStdString(team.city), list);
    item->setData(Qt::UserRole, team.slot);
    // Flags are indexed by slot, not by row: a first row holding slot 7 reads flags[7].
    item->setSelected(flags[static_cast<std::size_t>(team.slot)] != 0);
  }
  showing_ = false;
}

void RulesWindow::RunCommand(RulesAction action) {
  if (!visit_) return;
  if (action == RulesAction::DefaultRules) {
    const std::string question = visit_->DefaultRulesQuestion();
    if (!prompt_.AskYesNo(question, question)) return;
  }
  // The team commands change just one list, which FillTeams rebuilds; other actions redraw the
  // checks, lists and options.
  visit_->Run(action);
  if (action == RulesAction::SelectAllFavorites || action == RulesAction::ClearFavorites)
    FillTeams(RulesTeamField::Favorite);
  else if (action == RulesAction::SelectAllPauseTeams || action == RulesAction::ClearPauseTeams)
    FillTeams(RulesTeamField::Pause);
  else
    ShowRecord();
}

void RulesWindow::Save() {
  if (!visit_) return;
  const auto text = [this](std::string_view control) {
    return static_cast<QLineEdit*>(Control(control))->text().toStdString();
  };
  // A refused year ends the save before anything is written, and the visit goes on so the entry
  // can be corrected.
  if (!visit_->Save(text("Text2"), text("SALARYTEXT"), text("RulesYearText"))) {
    prompt_.Inform(kInvalidYearMessage, kInvalidYearTitle);
    return;
  }
  // A failed write has been reported; the screen stays open with the
  // changes, so nothing is lost to a reload of the old file.
  if (!SaveLeagueRules(program_.setup.LeagueFolder, league_.rules, prompt_)) return;
  LoadRules(program_, league_, prompt_);
  // Ending the visit before closing makes the handlers ignore later signals until the next
  // showing.
  visit_.reset();
  accept();
}

void RulesWindow::Cancel() {
  if (visit_) {
    // The opening copy goes back first, so the edits are undone even if the reload leaves the
    // record as it is.
    league_.rules = opened_;
    LoadRules(program_, league_, prompt_);
    visit_.reset();
  }
  // The base class is called by name because the override of reject calls Cancel and would
  // recurse.
  QDialog::reject();
}

// Escape and the window's close button reach a QDialog through reject, so they undo the edits just
// as the Cancel button does.
void RulesWindow::reject() { Cancel(); }

}  // namespace fb
