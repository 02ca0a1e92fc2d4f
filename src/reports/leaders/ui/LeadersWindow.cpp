/*
 * Drives the leaders window: controls write their choices into the program's set-up record,
 * LoadPool reads the pool that the record describes, and DisplayLeadersByTab ranks the current
 * tab's category into the two panels. Activate must run before each showing, because it copies the
 * record into the controls and loads the pool that Exit empties. The pool is shared by display and
 * report, and both sort it in place, so each starts from the order the other left.
 */
#include "reports/leaders/ui/LeadersWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/BusyCursor.h"
#include "reports/leaders/LeaderLists.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// The position of a caption is its LeaderCategory value, since the tab index is cast straight to
// the category.
constexpr std::array<const char*, kLeaderCategoryCount> kLeadersTabCaptions{
    "Rushing",  "Receiving", "Passing", "Ints",    "Sacks",   "Tackles",   "Kick Ret",
    "Punt Ret", "Kicking",   "Punting", "Fumbles", "Scoring", "Penalties", "Block"};
constexpr std::array<const char*, kLeaderCategoryCount> kLeadersCheckCaptions{
    "Rushing",      "Receiving", "Passing", "Interceptions", "Sacks",   "Tackles",   "Kick Returns",
    "Punt Returns", "Kicking",   "Punting", "Fumbles",       "Scoring", "Penalties", "Blocking"};

// The set-up fields of the report's category boxes, in tab order.
constexpr std::array<std::uint8_t ProgramSetupRecord::*, kLeaderCategoryCount> kLeadersCheckFields{
    &ProgramSetupRecord::LeaderShowRushing,     &ProgramSetupRecord::LeaderShowReceiving,
    &ProgramSetupRecord::LeaderShowPassing,     &ProgramSetupRecord::LeaderShowInterceptions,
    &ProgramSetupRecord::LeaderShowSacks,       &ProgramSetupRecord::LeaderShowTackles,
    &ProgramSetupRecord::LeaderShowKickReturns, &ProgramSetupRecord::LeaderShowPuntReturns,
    &ProgramSetupRecord::LeaderShowKicking,     &ProgramSetupRecord::LeaderShowPunting,
    &ProgramSetupRecord::LeaderShowFumbles,     &ProgramSetupRecord::LeaderShowScoring,
    &ProgramSetupRecord::LeaderShowPenalties,   &ProgramSetupRecord::LeaderShowBlocking};

// Main panel: a heading and 35 lines. Side panel: two columns of seven
// blocks, each a heading and five lines.
constexpr int kMainPanelLines = 35;
constexpr int kSecondaryColumnLabels = 42;
constexpr int kSecondaryLabels = 84;
constexpr int kSecondaryBlockLines = 5;
constexpr int kHighlightWidth = 3;

// Red sits in the lowest byte: 255 gives pure red, and 65280, which is 255 * 256, gives pure
// green.
QColor LeadersVbColor(std::int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Cutting and padding are done on the one-byte text, where a byte is a column; the conversion
// comes last because an accented letter takes more than one byte in UTF-8.
QString LeadersText(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Changes a to z alone; accented letters stay as they are, so they match just in the same case.
std::string LeadersUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Without the blocker, setting a box from the record would run its handler, which writes the
// record and may reload the pool.
void LeadersSelectQuietly(QComboBox& box, int index) {
  const QSignalBlocker block(box);
  box.setCurrentIndex(index);
}

}  // namespace

LEADERFORM::LEADERFORM(ReportContext context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle("Tolvane League Leaders");
  setSizeGripEnabled(true);
  // The controls are built before they are connected. The handlers need the pointers, and filling
  // a combo box changes its index, which would otherwise overwrite the stored choices with 0.
  BuildControls();
  ConnectControls();
}

void LEADERFORM::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  // The pages stay empty: the tabs only select a category, and the two panels below are refilled
  // for each.
  for (const char* caption : kLeadersTabCaptions) tabs_->addTab(new QWidget(tabs_), caption);
  tabs_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(tabs_);

  auto* panels = new QHBoxLayout;
  // The main panel has 36 rows, with the heading as lead line and a gap after every five ranks.
  // The side panel gets a group size of 0, since its blocks carry headings of their own.
  mainPanel_ = new LeadersPanel(kMainPanelLines + 1, 1, kSecondaryBlockLines, this);
  secondaryPanel_ = new LeadersPanel(kSecondaryColumnLabels, 0, 0, this);
  panels->addWidget(mainPanel_, 3);
  panels->addWidget(secondaryPanel_, 4);
  layout->addLayout(panels, 1);

  auto* options = new QHBoxLayout;
  auto* scope = new QGroupBox("Conference", this);
  auto* scopeGrid = new QGridLayout(scope);
  conference_ = new QComboBox(scope);
  kind_ = new QComboBox(scope);
  kind_->addItems({"Real", "Replay"});
  highlight_ = new QComboBox(scope);
  highlightText_ = new QLineEdit(scope);
  highlightText_->setMaxLength(kHighlightWidth + 1);
  viewTop_ = new QComboBox(scope);
  // Twenty steps from 5 to 100, which puts "All" at index 20, the value PrimaryViewCount expects
  // for it.
  for (int i = 1; i <= 20; ++i) viewTop_->addItem(QString::number(i * 5));
  viewTop_->addItem("All");
  viewSecondary_ = new QComboBox(scope);
  viewSecondary_->addItem("None");
  for (int i = 1; i <= 10; ++i) viewSecondary_->addItem(QString::number(i * 5));
  viewSecondary_->addItem("All");
  auto* refresh = new QPushButton("Refresh", scope);
  scopeGrid->addWidget(conference_, 0, 0, 1, 2);
  scopeGrid->addWidget(kind_, 1, 0, 1, 2);
  scopeGrid->addWidget(new QLabel("Highlight Team", scope), 2, 0);
  scopeGrid->addWidget(highlight_, 2, 1);
  scopeGrid->addWidget(highlightText_, 3, 1);
  scopeGrid->addWidget(new QLabel("Top", scope), 4, 0);
  scopeGrid->addWidget(viewTop_, 4, 1);
  scopeGrid->addWidget(new QLabel("Secondary", scope), 5, 0);
  scopeGrid->addWidget(viewSecondary_, 5, 1);
  scopeGrid->addWidget(refresh, 6, 0, 1, 2);
  options->addWidget(scope);

  auto* report = new QGroupBox("Custom Report", this);
  auto* reportGrid = new QGridLayout(report);
  reportGrid->addWidget(new QLabel("Sort Options", report), 0, 0);
  reportGrid->addWidget(new QLabel("Optional Leaders", report), 0, 2);
  for (int c = 0; c < kLeaderCategoryCount; ++c) {
    checks_[static_cast<std::size_t>(c)] = new QCheckBox(kLeadersCheckCaptions[static_cast<std::size_t>(c)], report);
    // Seven boxes to a column below the label row: category 9 goes to row 1 + 9 % 7 = 3 of column
    // 1.
    reportGrid->addWidget(checks_[static_cast<std::size_t>(c)], 1 + c % 7, c / 7);
  }
  reportTop_ = new QComboBox(report);
  // The steps must agree with ReportLeaderCount and ReportSecondaryCount: here "All" is index 10,
  // while in the secondary box "None" comes first and moves it to 11.
  for (int i = 1; i <= 10; ++i) reportTop_->addItem(QString::number(i * 5));
  reportTop_->addItem("All");
  reportSecondary_ = new QComboBox(report);
  reportSecondary_->addItem("None");
  for (int i = 1; i <= 10; ++i) reportSecondary_->addItem(QString::number(i * 5));
  reportSecondary_->addItem("All");
  reportGrid->addWidget(new QLabel("Top", report), 1, 2);
  reportGrid->addWidget(reportTop_, 2, 2);
  reportGrid->addWidget(new QLabel("Secondary", report), 3, 2);
  reportGrid->addWidget(reportSecondary_, 4, 2);
  auto* view = new QPushButton("Build/View Report", report);
  auto* clear = new QPushButton("&Clear Choices", report);
  auto* all = new QPushButton("Select &All Categories", report);
  reportGrid->addWidget(view, 5, 2);
  reportGrid->addWidget(clear, 6, 2);
  reportGrid->addWidget(all, 7, 2);
  options->addWidget(report, 1);
  auto* exit = new QPushButton("E&xit ", this);
  options->addWidget(exit, 0, Qt::AlignBottom);
  layout->addLayout(options);

  connect(refresh, &QPushButton::clicked, this, [this] {
    StoreChecksAndTab();
    SaveSetup();
  });
  connect(view, &QPushButton::clicked, this, &LEADERFORM::BuildReport);
  connect(clear, &QPushButton::clicked, this, [this] {
    for (QCheckBox* box : checks_) box->setChecked(false);
    SaveSetup();
  });
  connect(all, &QPushButton::clicked, this, [this] {
    for (QCheckBox* box : checks_) box->setChecked(true);
    SaveSetup();
  });
  connect(exit, &QPushButton::clicked, this, &LEADERFORM::Exit);
}

void LEADERFORM::ConnectControls() {
  // The handlers keep this reference, so the record has to stay in place for as long as the window
  // lives.
  ProgramSetupRecord& r = context_.state.setup.record;
  connect(tabs_, &QTabWidget::currentChanged, this, [this, &r](int index) {
    // A change of tab doesn't reload the pool, so the category's sort starts from the order its
    // list was last left in.
    r.LeaderTab = static_cast<std::uint8_t>(index);
    DisplayLeadersByTab();
  });
  connect(conference_, &QComboBox::currentIndexChanged, this, [this, &r](int index) {
    // An emptied box reports index -1, which would be stored as 255.
    if (index < 0) return;
    r.LeaderConference = static_cast<std::uint8_t>(index);
    SaveSetup();
    // LoadLeaders adds the new scope to the chosen divisions. Without this reset, going from "All
    // Teams" to one division would still show every team.
    pool_.ChosenDivisions = {};
    LoadPool();
    DisplayLeadersByTab();
  });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this, &r](int index) {
    if (index < 0) return;
    r.LeaderScope = static_cast<std::uint8_t>(index);
    SaveSetup();
    LoadPool();
    DisplayLeadersByTab();
  });
  connect(viewTop_, &QComboBox::currentIndexChanged, this, [this, &r](int index) {
    if (index < 0) return;
    r.LeaderViewPrimary = static_cast<std::uint8_t>(index);
    // Showing another number of lines needs no new data, but the reload puts the lists back into
    // pool order, so ties fall as they do after a fresh load.
    LoadPool();
    DisplayLeadersByTab();
  });
  connect(viewSecondary_, &QComboBox::currentIndexChanged, this, [this, &r](int index) {
    if (index < 0) return;
    r.LeaderViewSecondary = static_cast<std::uint8_t>(index);
    LoadPool();
    DisplayLeadersByTab();
  });
  // Reacts to the user's choice alone. Setting the text updates the record through the handler
  // below before the panels are redrawn. The entry "-----" is cut to four dashes by the field's
  // length limit and so matches no abbreviation of three characters.
  connect(highlight_, &QComboBox::activated, this, [this](int index) {
    highlightText_->setText(highlight_->itemText(index));
    DisplayLeadersByTab();
  });
  // Typing stores the team but doesn't redraw; the colours follow with the next display. The
  // stored text has three characters: "GB" gains a blank.
  connect(highlightText_, &QLineEdit::textChanged, this, [this, &r](const QString& text) {
    std::string team = TrimBlanks(Utf8ToCp1252(text.toStdString()));
    team.resize(kHighlightWidth, ' ');
    r.LeaderHighlightText = team;
  });
  connect(reportTop_, &QComboBox::currentIndexChanged, this,
          [&r](int index) { r.LeaderPrimaryView = static_cast<std::uint8_t>(std::max(index, 0)); });
  connect(reportSecondary_, &QComboBox::currentIndexChanged, this,
          [&r](int index) { r.LeaderSecondaryView = static_cast<std::uint8_t>(std::max(index, 0)); });
}

void LEADERFORM::Activate() {
  // Holds back loading and display while the controls are filled, so that one load and one display
  // follow at the end with all choices in place.
  busy_ = true;
  const ProgramSetupRecord& r = context_.state.setup.record;
  {
    const QSignalBlocker block(highlightText_);
    highlightText_->setText(LeadersText(TrimBlanks(std::string(r.LeaderHighlightText))));
  }
  {
    const QSignalBlocker block(conference_);
    conference_->clear();
    // Three fixed entries put division 1 at index 3, which LeaderScopeDivisions turns back into 3
    // - 2 = 1. Signals stay blocked because clearing and refilling the box would store a wrong
    // index before the record is read.
    conference_->addItems({"All Teams", "Conference 1", "Conference 2"});
    for (int d = 1; d <= kDivisionCount; ++d)
      conference_->addItem("Division:" + LeadersText(TrimBlanks(std::string(context_.league.teams.DivisionNames[d]))));
    conference_->setCurrentIndex(std::min<int>(r.LeaderConference, kLeaderConferenceChoices - 1));
  }
  // The upper limits keep a stored number past the end of a list from leaving the box without a
  // choice: 200 selects the last entry.
  LeadersSelectQuietly(*reportTop_, std::min<int>(r.LeaderPrimaryView, reportTop_->count() - 1));
  LeadersSelectQuietly(*reportSecondary_, std::min<int>(r.LeaderSecondaryView, reportSecondary_->count() - 1));
  LeadersSelectQuietly(*viewTop_, std::min<int>(r.LeaderViewPrimary, viewTop_->count() - 1));
  LeadersSelectQuietly(*viewSecondary_, std::min<int>(r.LeaderViewSecondary, viewSecondary_->count() - 1));
  LeadersSelectQuietly(*kind_, std::min<int>(r.LeaderScope, 1));
  for (int c = 0; c < kLeaderCategoryCount; ++c)
    checks_[static_cast<std::size_t>(c)]->setChecked(r.*kLeadersCheckFields[static_cast<std::size_t>(c)] != 0);
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(std::min<int>(r.LeaderTab, kLeaderCategoryCount - 1));
  }
  busy_ = false;
  LoadPool();
  DisplayLeadersByTab();
}

void LEADERFORM::LoadPool() {
  if (busy_) return;
  const BusyCursor busy;
  const ProgramSetupRecord& r = context_.state.setup.record;
  try {
    LoadLeaders(context_.state.setup.LeagueFolder, context_.league.teams.TeamCities,
                r.LeaderScope == 1 ? LeaderStatsKind::Replay : LeaderStatsKind::Real, r.LeaderConference, pool_);
  } catch (const FileError& e) {
    // The failed load may have filed some teams already; a partial ranking would look like a
    // complete one.
    pool_.Clear();
    context_.prompt.Inform("The league leaders could not be read.\n" + std::string(e.what()), "Tolvane League Leaders");
  }
  const QSignalBlocker block(highlight_);
  // Refilling puts the box back on its first entry. The chosen team is kept by the text field,
  // which is what Highlighted reads.
  highlight_->clear();
  for (const std::string& team : pool_.HighlightList) highlight_->addItem(LeadersText(team));
}

// The line keeps its default colours unless its team equals the wanted one, ignoring blanks around
// the typed text and the case of plain letters. The loop doesn't stop at the first match, so if
// two slots share an abbreviation the colours of the later one are used.
LeadersPanelLine LEADERFORM::Highlighted(const std::string& text, const std::string& team) const {
  LeadersPanelLine line{LeadersText(text + " ")};
  const std::string wanted = LeadersUpper(TrimBlanks(Utf8ToCp1252(highlightText_->text().toStdString())));
  if (wanted.empty() || LeadersUpper(team) != wanted) return line;
  for (int s = 1; s <= kTeamSlotCount; ++s) {
    if (LeadersUpper(TrimBlanks(std::string(pool_.TeamAbbreviations[s]))) != wanted) continue;
    line.background = LeadersVbColor(pool_.TeamBackColors[s]);
    line.foreground = LeadersVbColor(pool_.TeamForeColors[s]);
  }
  return line;
}

void LEADERFORM::DisplayLeadersByTab() {
  if (busy_) return;
  const ProgramSetupRecord& r = context_.state.setup.record;
  const auto category = static_cast<LeaderCategory>(tabs_->currentIndex());
  // The size comes from the list before it is sorted; sorting reorders it but leaves the count as
  // it is.
  const int count = static_cast<int>(pool_.List(category).size());
  const PrimaryLeaderList primary = BuildPrimaryList(pool_, category, PrimaryViewCount(r.LeaderViewPrimary, count));

  using C = LeaderCategory;
  const bool narrow = category == C::Passing || category == C::Interceptions || category == C::Kicking ||
                      category == C::Punting || category == C::Scoring;
  std::string caption = primary.caption;
  // Five blanks and a caption of 15 or 16 characters put the heading after 20 or 21 characters,
  // the same two indents the report uses.
  caption.resize(narrow ? 15 : 16, ' ');
  std::vector<LeadersPanelLine> main;
  main.push_back({LeadersText("     " + caption + primary.heading + " "), true, true});
  // A ranking of one line is shown as well: an empty panel would say the
  // category has no leader.
  for (std::size_t k = 0; k < primary.lines.size() && k < static_cast<std::size_t>(kMainPanelLines); ++k) {
    LeadersPanelLine line = Highlighted(primary.lines[k], PrimaryLineTeam(primary.lines[k]));
    line.bold = k == 0;
    main.push_back(line);
  }
  mainPanel_->SetLines(std::move(main));

  std::vector<LeadersPanelLine> side(kSecondaryLabels);
  if (category != C::Scoring) {
    // Passing fills just the second column, from place 42 on. The others start at 0, and since a
    // block takes six places, their eighth begins at 7 * 6 = 42, the top of the second column.
    int label = category == C::Passing ? kSecondaryColumnLabels : 0;
    const auto names = SecondaryStatNames(category);
    for (std::size_t s = 0; s < names.size() && label < kSecondaryLabels - 1; ++s) {
      side[static_cast<std::size_t>(label)] = {LeadersText(std::string(names[s]) + " "), true, true};
      ++label;
      const auto lines = BuildSecondaryList(pool_, category, static_cast<int>(s));
      for (int k = 0; k < kSecondaryBlockLines && label < kSecondaryLabels; ++k, ++label) {
        // Skips the text but still counts the place, so a short list leaves blank rows and the
        // next heading keeps its position.
        if (k >= static_cast<int>(lines.size())) continue;
        const std::string trimmed(TrimBlanks(std::string_view(lines[static_cast<std::size_t>(k)])));
        side[static_cast<std::size_t>(label)] =
            Highlighted(trimmed, SecondaryLineTeam(lines[static_cast<std::size_t>(k)]));
      }
    }
  }
  secondaryPanel_->SetLines(std::move(side));
}

// Changes the record in memory only; callers follow it with SaveSetup. The combo boxes need no
// copy here because their handlers keep the record current.
void LEADERFORM::StoreChecksAndTab() {
  ProgramSetupRecord& r = context_.state.setup.record;
  for (int c = 0; c < kLeaderCategoryCount; ++c)
    r.*kLeadersCheckFields[static_cast<std::size_t>(c)] = checks_[static_cast<std::size_t>(c)]->isChecked() ? 1 : 0;
  r.LeaderTab = static_cast<std::uint8_t>(tabs_->currentIndex());
}

void LEADERFORM::SaveSetup() { SaveProgramSetup(context_.state.setup, context_.prompt); }

void LEADERFORM::BuildReport() {
  StoreChecksAndTab();
  SaveSetup();
  const ProgramSetupRecord& r = context_.state.setup.record;
  LeaderReportChoices choices;
  for (int c = 0; c < kLeaderCategoryCount; ++c)
    choices.checked[static_cast<std::size_t>(c)] = checks_[static_cast<std::size_t>(c)]->isChecked();
  choices.topIndex = r.LeaderPrimaryView;
  choices.secondaryIndex = r.LeaderSecondaryView;
  std::vector<std::string> lines;
  {
    const BusyCursor busy;
    // The report sorts the window's own pool, so the next tab display starts from the order left
    // here, unless a reload comes first.
    ViewCommandRoutine(pool_, choices, context_.league.rules.LeagueName, lines);
  }
  context_.reports.KeepReportOnActivate = true;
  StatReportXXX(context_, TextReport(std::string(kLeadersReportKind), std::move(lines)));
}

// The window is hidden and kept for the next command. The choices have to be saved here, and the
// emptied pool is filled again by Activate.
void LEADERFORM::Exit() {
  StoreChecksAndTab();
  SaveSetup();
  pool_.Clear();
  hide();
}

// Closing by the title bar takes the same path as the exit button, so the choices are saved either
// way.
void LEADERFORM::closeEvent(QCloseEvent* event) {
  Exit();
  event->accept();
}

void RegisterLeadersCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                             QWidget& window) {
  // Copies of the command share this pointer, so they all find the one window made at the first
  // call. The main window owns it as its parent; that window and the dialog runner are held by
  // reference and must outlive the commands.
  auto form = std::make_shared<LEADERFORM*>(nullptr);
  commands.emplace("LEAGUELEADERS", [form, context, &dialogs, &window] {
    if (*form == nullptr) *form = new LEADERFORM(context, &window);
    (*form)->Activate();
    dialogs.Run(**form);
  });
}

}  // namespace fb
