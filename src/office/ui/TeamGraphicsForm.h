#pragma once
// "Modify Team Graphics": assigns a team's logo, road and home uniform
// pictures, coach photo, the dry, rain and snow field pictures of both field
// views and its touchdown fight song, choosing each from its media folder
// and previewing it. Only the names are stored; most assignments save the
// team at once.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "office/TeamGraphics.h"
#include "office/ui/TeamInformationForm.h"

class QLabel;
class QListWidget;
class QMediaPlayer;
class QAudioOutput;

namespace fb {

// Plays a sound file; the desktop's plays it on the default audio output and
// stays silent without one.
using ClipPlayer = std::function<void(const std::filesystem::path& file)>;

class TeamGraphicsForm final : public QDialog {
  Q_OBJECT

 public:
  // `side` holds the team edited; in ModifyAll mode the window loads the
  // teams it edits into it. Everything must outlive the window.
  TeamGraphicsForm(TeamEditorServices services, PlaySide& side, TeamEditorMode mode, QWidget* parent = nullptr);
  TeamGraphicsForm(const TeamGraphicsForm&) = delete;
  TeamGraphicsForm& operator=(const TeamGraphicsForm&) = delete;
  ~TeamGraphicsForm() override;

  // Tests listen to the sounds instead.
  void SetSoundPlayer(ClipPlayer player) { playSound_ = std::move(player); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kFieldCount = 6;

  QWidget* BuildLogoPage();
  QWidget* BuildUniformPage();
  QWidget* BuildCoachPage();
  QWidget* BuildFieldPage(int first, const char* useCaption, const char* removeCaption);
  QWidget* BuildMusicPage();
  QListWidget* FileList(const char* name, const std::filesystem::path& folder, bool wavesOnly = false);

  void Activate();
  void DisplayTeam();
  void DisplayCoach();
  void DisplayUniform(int n);
  void ShowPicture(QLabel* image, const std::optional<std::filesystem::path>& file);
  void ChooseTeam(int row);
  bool TeamCurrent() const;
  std::string Highlighted(const QListWidget* list) const;
  // Stores `name` and, with `save`, saves the team; a refused name or a
  // failed save leaves the old name. True when the name was stored.
  bool Assign(TeamGraphic graphic, const std::string& name, bool save);
  void AssignLogo();
  void AssignField(int index);
  void AssignFightSong();
  void PlayFile(const std::optional<std::filesystem::path>& file);
  void PressOk();

  TeamEditorServices services_;
  PlaySide& side_;
  TeamEditorMode mode_;
  ClipPlayer playSound_;
  std::vector<TeamChoice> teams_;
  int shownTeamRow_ = -1;
  bool activated_ = false;
  bool filling_ = false;

  QListWidget* teamList_ = nullptr;
  QListWidget* logoFiles_ = nullptr;
  QLabel* logoImage_ = nullptr;
  QLabel* logoNameLabel_ = nullptr;
  std::array<QListWidget*, 2> uniformFiles_{};
  std::array<QLabel*, 2> uniformImages_{};
  QListWidget* photoFiles_ = nullptr;
  QLabel* coachImage_ = nullptr;
  std::array<QListWidget*, kFieldCount> fieldFiles_{};
  std::array<QLabel*, kFieldCount> fieldImages_{};
  QListWidget* waveFiles_ = nullptr;
  QLabel* fightSongLabel_ = nullptr;

  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
};

}  // namespace fb
