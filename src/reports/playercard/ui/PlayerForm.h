#pragma once
// The player card: one player's header, ratings grid and six pages, with a
// list to step through the opener's players. The window is hidden, not
// destroyed, by Ok, so that its tab and size survive to the next opening.

#include <QDialog>
#include <QUrl>
#include <optional>
#include <string>
#include <vector>

#include "reports/playercard/PlayerCardHeader.h"
#include "reports/playercard/ui/PlayerCardOpener.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace fb {

class GridTable;
class PlayerCardTab;

// The web search for a player: the query text "First Last Football year",
// percent-encoded, in parameter `q` of a fixed https address.
QUrl PlayerSearchUrl(std::string_view first, std::string_view last, int seasonYear);

class PLAYERFORM final : public QDialog {
  Q_OBJECT

 public:
  // `services` outlive the window.
  PLAYERFORM(PlayerCardServices& services, QWidget* parent = nullptr);
  PLAYERFORM(const PLAYERFORM&) = delete;
  PLAYERFORM& operator=(const PLAYERFORM&) = delete;
  ~PLAYERFORM() override;

  // The opening's steps for `context`'s player and the opener's list (empty
  // for one player alone); the window is then shown by the caller.
  void Activate(const PlayerCardContext& context, std::vector<int> listSlots);

  // Fills the header and the chosen page for the player shown.
  void DisplayPlayer();

  // Shows the player of list row `row`; nothing when the card shows one
  // player alone.
  void ChooseListRow(int row);

  // Hides the window without Ok's steps, as the game screen does when its
  // play clock runs down.
  void CloseWithoutOk();

  const PlayerCardHeader& Header() const { return header_; }
  int ShownSlot() const { return context_ ? context_->slot : 0; }
  QTabWidget* Tabs() const { return tabs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void LayOutForScreen();
  void ShowPicture();
  void ShowLogos();
  void UpdateUsageRemovalLabel();
  void ShowRatingsGrid();
  void ShowLastGame();
  void SearchWeb();
  void DeleteOriginalTeam();
  void AssignPhoto();
  void ChooseBaseYear();
  void ShowRatingsHelp();

  PlayerCardServices& services_;
  std::optional<PlayerCardContext> context_;
  std::vector<int> listSlots_;
  PlayerCardHeader header_;
  bool laidOut_ = false;
  bool filling_ = false;

  QLabel* playerImage_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLabel* nicknameLabel_ = nullptr;
  QLabel* yearLabel_ = nullptr;
  QLabel* cityLabel_ = nullptr;
  QLabel* originalTeamLabel_ = nullptr;
  QLabel* contractLabel_ = nullptr;
  QLabel* injuryLabel_ = nullptr;
  QLabel* ageLabel_ = nullptr;
  QLabel* collegeLabel_ = nullptr;
  QLabel* heightWeightLabel_ = nullptr;
  QLabel* salaryLabel_ = nullptr;
  QLabel* specialLabel_ = nullptr;
  QLabel* playoffModuleLabel_ = nullptr;
  QLabel* usageRemovalLabel_ = nullptr;
  QLabel* lastGameLabel_ = nullptr;
  QLabel* ratingsHelpLabel_ = nullptr;
  std::vector<QLabel*> logoImages_;
  QWidget* thirdColorLine_ = nullptr;
  GridTable* ratingsGrid_ = nullptr;
  QListWidget* playerList_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::vector<PlayerCardTab*> pages_;
  QPushButton* internetCommand_ = nullptr;
  QPushButton* okCommand_ = nullptr;
};

}  // namespace fb
