#pragma once
// The main window's two player finders: the search through the open league
// by the beginnings of names, positions and college, and the research lists
// of any season folder's teams and players. Both only read.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "office/PlayerSearch.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/ProgramState.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeView;

namespace fb {

// The player card on a found player, by his team number and slot; filled
// by a window above this folder.
using ViewFoundPlayer = std::function<void(int teamNumber, int slot)>;

class searchform final : public QDialog {
  Q_OBJECT

 public:
  // Searches the league folder of `program`'s set-up as it stands at each
  // search.
  searchform(const ProgramState& program, Prompt& prompt, QWidget* parent = nullptr);
  searchform(const searchform&) = delete;
  searchform& operator=(const searchform&) = delete;
  ~searchform() override;

  const std::vector<PlayerSearchResult>& Results() const { return results_; }
  // A double-click on a found player opens his card through `view`.
  void SetViewPlayer(ViewFoundPlayer view) { viewPlayer_ = std::move(view); }

 private:
  void Search();
  void ClearFilter();

  const ProgramState& program_;
  Prompt& prompt_;
  std::vector<PlayerSearchResult> results_;
  ViewFoundPlayer viewPlayer_;
  QLineEdit* nameText_ = nullptr;
  QLineEdit* offText_ = nullptr;
  QLineEdit* defText_ = nullptr;
  QLineEdit* specialText_ = nullptr;
  QLineEdit* collegeText_ = nullptr;
  QListWidget* list1_ = nullptr;
  QLabel* foundLabel_ = nullptr;
};

class FbPlayerResearch final : public QDialog {
  Q_OBJECT

 public:
  // Lists the teams of `startFolder` first; any folder below
  // `seasonsFolder` may be chosen.
  FbPlayerResearch(const std::filesystem::path& seasonsFolder, const std::filesystem::path& startFolder, Prompt& prompt,
                   QWidget* parent = nullptr);
  FbPlayerResearch(const FbPlayerResearch&) = delete;
  FbPlayerResearch& operator=(const FbPlayerResearch&) = delete;
  ~FbPlayerResearch() override;

  void ChooseFolder(const std::filesystem::path& folder);

 private:
  void BuildTeamList();
  void ListPlayers(int row);

  Prompt& prompt_;
  std::filesystem::path folder_;
  std::vector<int> researchTeams_;
  QFileSystemModel* folders_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QListWidget* teamList_ = nullptr;
  QListWidget* playerList_ = nullptr;
};

using PlayerSearchCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Puts "PLAYERSEARCH" and "PlayerResearch" into the main window's command
// map. The search window is made once and keeps its filter and results from
// one showing to the next; a double-click on a found player runs
// `viewPlayer`. Every service must outlive the commands.
void RegisterPlayerSearchCommands(PlayerSearchCommandMap& commands, const ProgramState& program, Prompt& prompt,
                                  DialogRunner& dialogs, QWidget& window, ViewFoundPlayer viewPlayer = {});

}  // namespace fb
