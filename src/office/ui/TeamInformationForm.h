#pragma once
// "Modify Team Information": a team's names, year, type, time zone, font,
// home park, settings, its internet coach's contact block and its five
// colours. From the main window it edits any team of the league, saving each
// when the user leaves it; for a new team it offers the defaults and saves
// the team on Ok; otherwise it edits the team its caller loaded, and the
// caller saves it.

#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "office/TeamInformation.h"
#include "platform/ui/DialogRunner.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;

namespace fb {

// The services an editor of a team works with. `load` is how the edited
// team is loaded and saved: the editors' own for the main window and the
// team list, the roster screen's when it opens them.
struct TeamEditorServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  TeamLoadContext load;
};

// Colours are stored with red in the lowest byte.
QColor StoredColorToQColor(std::int32_t stored);
std::int32_t QColorToStoredColor(const QColor& color);

// Asks for a colour, starting from `current`; nullopt when cancelled.
using ColorChooser = std::function<std::optional<std::int32_t>(std::int32_t current, QWidget* parent)>;

class TeamInformationForm final : public QDialog {
  Q_OBJECT

 public:
  enum Colour { kHomeFore, kHomeBack, kRoadFore, kRoadBack, kThird, kColourCount };

  // `side` holds the team edited; in ModifyAll mode the window loads the
  // teams it edits into it. Everything must outlive the window.
  TeamInformationForm(TeamEditorServices services, PlaySide& side, TeamEditorMode mode, QWidget* parent = nullptr);
  TeamInformationForm(const TeamInformationForm&) = delete;
  TeamInformationForm& operator=(const TeamInformationForm&) = delete;

  // Tests replace the colour dialog.
  void SetColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void DisplayTeam();
  void ShowTeamLabels();
  TeamInformationEntry EnteredValues() const;
  void StoreDisplayedTeam();
  bool SaveDisplayedTeam();
  void ShowTeamType(const std::string& levelCode);
  void ChooseTeam(int row);
  void ChooseFont(int row);
  void ChooseColour(Colour which);
  void PressOk();
  std::int32_t& ColourField(Colour which);

  TeamEditorServices services_;
  PlaySide& side_;
  TeamEditorMode mode_;
  ColorChooser chooseColor_;
  std::vector<TeamChoice> teams_;
  std::vector<ParkChoice> parks_;
  int shownTeamRow_ = -1;
  bool activated_ = false;
  bool filling_ = false;

  QListWidget* teamList_ = nullptr;
  QLineEdit* city_ = nullptr;
  QLineEdit* nickname_ = nullptr;
  QLineEdit* abbreviation_ = nullptr;
  std::array<QLineEdit*, 3> aliases_{};
  QLineEdit* year_ = nullptr;
  std::array<QRadioButton*, 3> teamTypes_{};  // Pro, Draft, College
  QScrollBar* penaltyBar_ = nullptr;
  QLabel* penaltyLabel_ = nullptr;
  QScrollBar* scheduleBar_ = nullptr;
  QLabel* scheduleLabel_ = nullptr;
  QComboBox* timeZoneList_ = nullptr;
  QComboBox* fontList_ = nullptr;
  QComboBox* parkList_ = nullptr;
  QLineEdit* coach_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* contactCity_ = nullptr;
  QLineEdit* state_ = nullptr;
  QLineEdit* zip_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* instantMessage_ = nullptr;
  QLabel* homeLabel_ = nullptr;
  QLabel* roadLabel_ = nullptr;
  QLabel* thirdLabel_ = nullptr;
  QLabel* teamLabel_ = nullptr;
};

// Opens the editor through `dialogs`. In CreateTeam mode `side` holds the
// new team under its slot (its roster emptied by the caller), and Ok saves
// it with the city list in one transaction. True when the user left with Ok
// and everything Ok writes was written.
bool EditTeamInformation(TeamEditorServices services, PlaySide& side, TeamEditorMode mode, DialogRunner& dialogs,
                         QWidget* parent = nullptr);

}  // namespace fb
