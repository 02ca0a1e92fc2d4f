/*
 * Runs the two player finder windows and registers the commands that open them. A search turns the
 * typed filter into Windows-1252 text, passes it to SearchLeaguePlayers and keeps the answer in
 * results_; the research window goes from a folder to its teams and from a clicked team to its
 * players. In both, a row number is the link between a list and the vector behind it, so the two
 * are cleared and refilled together and in the same order. The windows keep references to the
 * prompt, and the search also to the program state, so these must outlive them.
 */
#include "office/ui/PlayerSearchForm.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <memory>

#include "office/ui/SeasonFolderTree.h"
#include "platform/Cp1252.h"
#include "platform/ui/FixedPitchFont.h"

namespace fb {

namespace {

// Record texts are Windows-1252.
QString PlayerSearchFormToQ(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Puts the caption in column 0 and its box in column 1 of one row. The parent owns both widgets,
// so the caller keeps the returned pointer without deleting it.
QLineEdit* FilterBox(const char* name, const char* caption, QGridLayout* layout, int row, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  layout->addWidget(new QLabel(caption, parent), row, 0);
  layout->addWidget(box, row, 1);
  return box;
}

}  // namespace

searchform::searchform(const ProgramState& program, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt) {
  setObjectName("searchform");
  setWindowTitle("Player Search");
  auto* frame = new QGroupBox("Search Filter", this);
  auto* filterLayout = new QGridLayout(frame);
  nameText_ = FilterBox("NAMEText", "Name", filterLayout, 0, frame);
  offText_ = FilterBox("OFFText", "Offense", filterLayout, 1, frame);
  defText_ = FilterBox("DEFText", "Defense", filterLayout, 2, frame);
  specialText_ = FilterBox("SPECIALText", "Special", filterLayout, 3, frame);
  collegeText_ = FilterBox("CollegeText", "College", filterLayout, 4, frame);
  auto* clear = new QPushButton("Cl&ear Filter", frame);
  clear->setObjectName("Command2");
  filterLayout->addWidget(clear, 5, 1);

  auto* search = new QPushButton("&Search", this);
  search->setObjectName("SEARCHCommand");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command1");
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setFont(FixedPitchFont());
  foundLabel_ = new QLabel(this);
  foundLabel_->setObjectName("FOUNDLabel");

  auto* layout = new QGridLayout(this);
  // The frame spans rows 0 to 2 beside the buttons, which is why the list starts at row 3.
  layout->addWidget(frame, 0, 0, 3, 1);
  layout->addWidget(search, 0, 1);
  layout->addWidget(cancel, 1, 1);
  layout->addWidget(list1_, 3, 0, 1, 2);
  layout->addWidget(foundLabel_, 4, 0, 1, 2);
  resize(820, 520);

  connect(search, &QPushButton::clicked, this, &searchform::Search);
  connect(clear, &QPushButton::clicked, this, &searchform::ClearFilter);
  // Cancel hides the window and clears nothing, so the filter, the rows and results_ are still
  // there at the next showing.
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int row = list1_->row(item);
    // Without a callback a double-click does nothing. The row test comes before the cast, because
    // row() gives -1 for an item that is not in the list.
    if (!viewPlayer_ || row < 0 || static_cast<std::size_t>(row) >= results_.size()) return;
    const PlayerSearchResult& found = results_[static_cast<std::size_t>(row)];
    viewPlayer_(found.teamNumber, found.slot);
  });
}

searchform::~searchform() = default;

// Empties the boxes alone; the rows and results of the last search stay until Search runs again.
void searchform::ClearFilter() {
  for (QLineEdit* box : {nameText_, offText_, defText_, specialText_, collegeText_}) box->clear();
}

void searchform::Search() {
  // Qt stacks override cursors, so each one set needs one restore. A return added before the end
  // of this method would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list1_->clear();
  foundLabel_->clear();
  results_.clear();
  const auto typed = [](const QLineEdit* box) { return Utf8ToCp1252(box->text().toStdString()); };
  const PlayerSearchFilter filter{typed(nameText_), typed(offText_), typed(defText_), typed(specialText_),
                                  typed(collegeText_)};
  // The old results are already gone here, so a search that gives nothing back leaves an empty
  // list and a count text made for 0.
  if (auto found = SearchLeaguePlayers(program_.setup.LeagueFolder, filter, prompt_)) results_ = std::move(*found);
  for (const PlayerSearchResult& result : results_) list1_->addItem(PlayerSearchFormToQ(result.line));
  foundLabel_->setText(PlayerSearchFormToQ(PlayersFoundText(results_.size())));
  QApplication::restoreOverrideCursor();
}

// The tree is rooted at the seasons folder, while the start folder goes only into folder_, from
// which the first team list is read.
FbPlayerResearch::FbPlayerResearch(const std::filesystem::path& seasonsFolder, const std::filesystem::path& startFolder,
                                   Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), folder_(startFolder) {
  setObjectName("FbPlayerResearch");
  setWindowTitle("Player Research ");
  const SeasonFolderTree tree = MakeSeasonFolderTree(seasonsFolder, this);
  folders_ = tree.folders;
  dir1_ = tree.view;
  teamList_ = new QListWidget(this);
  teamList_->setObjectName("TeamList");
  playerList_ = new QListWidget(this);
  playerList_->setObjectName("PlayerList");
  playerList_->setFont(FixedPitchFont());
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Command1");

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Season Folder", this), 0, 0);
  layout->addWidget(new QLabel("Team", this), 0, 1);
  layout->addWidget(dir1_, 1, 0);
  layout->addWidget(teamList_, 1, 1);
  layout->addWidget(playerList_, 1, 2);
  layout->addWidget(cancel, 2, 2, Qt::AlignRight);
  resize(860, 480);

  connect(dir1_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { ChooseFolder(folders_->filePath(index).toStdString()); });
  connect(teamList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListPlayers(teamList_->row(item)); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
  // Comes last because it writes into both lists, which must exist by then.
  BuildTeamList();
}

FbPlayerResearch::~FbPlayerResearch() = default;

void FbPlayerResearch::ChooseFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  BuildTeamList();
}

// Clears the players as well, since they belong to a team of the folder listed before. If the
// teams cannot be read, both lists and researchTeams_ stay empty.
void FbPlayerResearch::BuildTeamList() {
  teamList_->clear();
  playerList_->clear();
  researchTeams_.clear();
  const auto teams = ReadSeasonTeams(folder_, prompt_);
  if (!teams) return;
  for (const BrowsedTeam& team : *teams) {
    // Number and row are added as a pair: a click on the second team gives row 1 and so
    // researchTeams_[1].
    researchTeams_.push_back(team.teamNumber);
    teamList_->addItem(PlayerSearchFormToQ(team.city));
  }
}

// Reads the roster from folder_ at each click and keeps no copy; a bad row or an unread roster
// leaves the list empty.
void FbPlayerResearch::ListPlayers(int row) {
  playerList_->clear();
  if (row < 0 || static_cast<std::size_t>(row) >= researchTeams_.size()) return;
  const auto roster = ReadSeasonRoster(folder_, researchTeams_[static_cast<std::size_t>(row)], prompt_);
  if (!roster) return;
  for (const ResearchPlayer& player : ResearchPlayerList(*roster)) {
    playerList_->addItem(PlayerSearchFormToQ(player.line));
  }
}

void RegisterPlayerSearchCommands(PlayerSearchCommandMap& commands, const ProgramState& program, Prompt& prompt,
                                  DialogRunner& dialogs, QWidget& window, ViewFoundPlayer viewPlayer) {
  // Made on first use, kept for the life of the main window.
  auto search = std::make_shared<searchform*>(nullptr);
  // Copies of this command share the one pointer and so find the same window, which the main
  // window owns as its parent. An entry already in the map under this name is kept, as emplace
  // does not replace it.
  commands.emplace("PLAYERSEARCH", [search, &program, &prompt, &dialogs, &window, viewPlayer] {
    if (*search == nullptr) {
      *search = new searchform(program, prompt, &window);
      (*search)->SetViewPlayer(viewPlayer);
    }
    dialogs.Run(**search);
  });
  // Built anew at each use, so it starts from the league folder set at that moment and is
  // destroyed when Run returns.
  commands.emplace("PlayerResearch", [&program, &prompt, &dialogs, &window] {
    FbPlayerResearch research(program.folders.seasons, program.setup.LeagueFolder, prompt, &window);
    dialogs.Run(research);
  });
}

}  // namespace fb
