#pragma once
// The small windows of the encyclopedia window's menus: deleting one year,
// naming the ten encyclopedias, renaming a player and re-lettering a team
// abbreviation in the current encyclopedia. Each asks its own questions
// and writes the files at once.

#include <QDialog>
#include <array>
#include <optional>

#include "history/EncyclopediaMaintenance.h"
#include "history/EncyclopediaNames.h"

class QLineEdit;
class QPushButton;

namespace fb {

// "Delete Year From Encyclopedia".
class FBEncyclopediaDeleteYear final : public QDialog {
  Q_OBJECT

 public:
  FBEncyclopediaDeleteYear(EncyclopediaWork& work, QWidget* parent = nullptr);
  // The seasons left once a year was deleted; none while nothing was.
  const std::optional<SeasonsIncluded>& Seasons() const { return seasons_; }

 private:
  void DeleteClicked();

  EncyclopediaWork& work_;
  std::optional<SeasonsIncluded> seasons_;
  QLineEdit* yearText_ = nullptr;
  QPushButton* deleteCommand_ = nullptr;
};

// "Edit Encyclopedia Names".
class FbEncEditNames final : public QDialog {
  Q_OBJECT

 public:
  explicit FbEncEditNames(EncyclopediaWork& work, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveClicked();

  EncyclopediaWork& work_;
  // The names as they were when the window was shown, trimmed.
  EncyclopediaNameList oldNames_{};
  std::array<QLineEdit*, kEncyclopediaCount> encText_{};
};

// "Edit Encyclopedia Player Names".
class FbEditEncyclopediaPlayerNames final : public QDialog {
  Q_OBJECT

 public:
  explicit FbEditEncyclopediaPlayerNames(EncyclopediaWork& work, QWidget* parent = nullptr);

 private:
  void EditClicked();

  EncyclopediaWork& work_;
  // [0] the current name, [1] the new one.
  std::array<QLineEdit*, 2> firstNameText_{};
  std::array<QLineEdit*, 2> lastNameText_{};
};

// "Edit Encyclopedia Team Abbreviations".
class FbEditEncyclopediaTeamAbbreviations final : public QDialog {
  Q_OBJECT

 public:
  explicit FbEditEncyclopediaTeamAbbreviations(EncyclopediaWork& work, QWidget* parent = nullptr);

 private:
  void EditClicked();

  EncyclopediaWork& work_;
  QLineEdit* oldText_ = nullptr;
  QLineEdit* newText_ = nullptr;
};

}  // namespace fb
