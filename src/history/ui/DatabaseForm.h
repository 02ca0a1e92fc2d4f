#pragma once
// "Tolvane Database": the window over the player database. The user picks a
// report, a minimum, a position group, a team or division and a few options;
// every change refills the grid from the tables the window was opened with.
// From here a player's card opens, and the list goes to a text report or a
// CSV file. The choices are kept in the set-up record.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "history/DatabaseWindowState.h"
#include "history/PlayerDatabase.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "reports/output/Report.h"
#include "reports/playercard/ui/PlayerCardOpener.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace fb {

class ReportGridModel;

// Shows the player card the window asks for; tests put a recorder here.
using DatabaseCardShower = std::function<void(const PlayerCardRequest&)>;

struct DatabaseFormServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  DialogRunner& dialogs;
  // View/Print hands its report to this output.
  ReportContext reports;
};

class FBDATABASE final : public QDialog {
  Q_OBJECT

 public:
  // Every service outlives the window.
  FBDATABASE(DatabaseFormServices services, DatabaseCardShower showCard, QWidget* parent = nullptr);
  FBDATABASE(const FBDATABASE&) = delete;
  FBDATABASE& operator=(const FBDATABASE&) = delete;
  ~FBDATABASE() override;

  // Opening from the menu: takes the tables just loaded and activates the
  // window afresh, even after a card or a text report held it.
  void Open(PlayerDatabase database);
  // The choices put back from the set-up record and the grid filled, unless
  // a card or a text report was shown since the window was opened.
  void Activate();
  // `DisplayGrid`.
  void DisplayGrid();

  // The player of grid row `row` (0 = the first data row) on his card.
  void OpenPlayerCard(int row);
  void SortByHeader(int column);
  void ViewPrint();
  void CopyToCsv();
  // Stores the choices Cancel keeps and hides the window.
  void CancelWindow();

  const PlayerDatabase& Database() const { return database_; }
  const DatabaseWindowState& State() const { return state_; }
  const ReportGrid& Grid() const;
  QTableView& GridView() const { return *grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  // Puts the state's lists and choices on the controls without running
  // their handlers.
  void ShowChoices();
  void SaveChoices();
  void ShowCurrentCard();
  std::vector<std::array<std::int32_t, 2>> ChosenTeamColors() const;

  DatabaseFormServices services_;
  DatabaseCardShower showCard_;
  PlayerDatabase database_;
  DatabaseWindowState state_;
  // `ActivateHoldOff`: set once a card or the text report has been shown
  // from the window; activations then leave it as it stands.
  bool activateHeldOff_ = false;
  // The team of a double-clicked player is read into this side, so that no
  // side of a game or the roster screen is touched.
  std::unique_ptr<PlaySide> cardSide_;

  QComboBox* reportList_ = nullptr;
  QComboBox* minList_ = nullptr;
  QComboBox* positionList_ = nullptr;
  QComboBox* teamList_ = nullptr;
  QComboBox* printDiskMax_ = nullptr;
  QComboBox* zList_ = nullptr;
  QCheckBox* freeAgentCheck_ = nullptr;
  QCheckBox* ageCheck_ = nullptr;
  QCheckBox* positionCheck_ = nullptr;
  QCheckBox* fumbleCheck_ = nullptr;
  QCheckBox* valueCheck_ = nullptr;
  QLineEdit* searchText_ = nullptr;
  QLineEdit* firstYearText_ = nullptr;
  QLineEdit* lastYearText_ = nullptr;
  QTableView* grid_ = nullptr;
  ReportGridModel* model_ = nullptr;
  QLabel* recordsFoundLabel_ = nullptr;
  QLabel* playoffModuleLabel_ = nullptr;
};

using DatabaseCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Puts "VIEWDATABASE" into the main window's command map: it loads the
// player database with the busy pointer and shows the window, made once and
// kept for the life of `window`. Cards open through a card window of the
// command's own. Every service outlives the commands.
void RegisterDatabaseCommands(DatabaseCommandMap& commands, DatabaseFormServices services, UrlOpener& urls,
                              StockFigurePainter stockFigure, QWidget& window);

}  // namespace fb
