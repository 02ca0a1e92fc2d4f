#pragma once
// The player photo windows. "Tolvane Player Photos" lists the team's players
// and every picture of the photo folder, suggests pictures by name and sets
// the photo names of one player, of all players or by a naming pattern.
// "Assign Player Photo" sets the photo of one player and opens a web picture
// search for him. Both change only the side in memory; the window that holds
// the team saves it.

#include <QDialog>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "office/PlayerPhotos.h"
#include "platform/Prompt.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace fb {

class UrlOpener;

// What the photo window keeps from one showing to the next: the folder's
// names, read once, and the photo last picked.
struct PhotoScreenMemory {
  bool listsBuilt = false;
  std::vector<std::string> names;
  std::string chosenPhoto;
};

class PlayerPhotosForm final : public QDialog {
  Q_OBJECT

 public:
  PlayerPhotosForm(ProgramState& program, Prompt& prompt, PlaySide& side, PhotoScreenMemory& memory,
                   QWidget* parent = nullptr);

  void Activate();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  fs::path Folder() const;
  void BuildPhotoLists();
  void ClickPlayer(int row);
  void PickPhoto(const QString& name);
  void UsePhoto();
  void AssignToAll();
  void DeleteAssignment();
  void DeleteAll();
  void DeleteBlankImageFiles();
  void DefaultPhotoNames();
  bool ShowPicture(QLabel* label, const std::string& name);

  ProgramState& program_;
  Prompt& prompt_;
  PlaySide& side_;
  PhotoScreenMemory& memory_;
  std::vector<PhotoPlayer> players_;
  int chosenPlayer_ = 0;  // slot, 0 none
  bool selecting_ = false;

  QListWidget* playerList_ = nullptr;
  std::array<QListWidget*, 3> photoLists_{};
  QListWidget* suggestedList_ = nullptr;
  QLabel* availImage_ = nullptr;
  QLabel* logoImage_ = nullptr;
  QLabel* noPhotoLabel_ = nullptr;
  QLabel* playerLabel_ = nullptr;
  QLabel* fileNameLabel_ = nullptr;
  QLabel* teamLabel_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  QLabel* waitLabel_ = nullptr;
  QPushButton* useCommand_ = nullptr;
  QPushButton* assignAllCommand_ = nullptr;
  std::array<QCheckBox*, 4> patternChecks_{};
  QCheckBox* yearPrefixCheck_ = nullptr;
  QCheckBox* yearSuffixCheck_ = nullptr;
  QLineEdit* customSuffixText_ = nullptr;
  QComboBox* photoTypeList_ = nullptr;
};

class PhotoAssignmentForm final : public QDialog {
  Q_OBJECT

 public:
  // For player `slot` of `side`; `selectedPlayerSlot` is the roster
  // screen's highlighted player, which decides the search text.
  PhotoAssignmentForm(Prompt& prompt, PlaySide& side, int slot, int selectedPlayerSlot, fs::path photoFolder,
                      UrlOpener& opener, PhotoSearchSettings search, QWidget* parent = nullptr);

  void Activate();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PickFile(const QString& name);
  void Assign();
  void FindOnline();

  Prompt& prompt_;
  PlaySide& side_;
  int slot_;
  int selectedPlayerSlot_;
  fs::path folder_;
  UrlOpener& opener_;
  PhotoSearchSettings search_;
  std::string chosenFile_;
  std::uintmax_t chosenLength_ = 0;

  QListWidget* fileList_ = nullptr;
  QLabel* currentImage_ = nullptr;
  QLabel* tempImage_ = nullptr;
  QPushButton* assignCommand_ = nullptr;
  QPushButton* deleteCommand_ = nullptr;
  QPushButton* internetCommand_ = nullptr;
};

}  // namespace fb
