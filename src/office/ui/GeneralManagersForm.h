#pragma once
// "General Managers": for each team, whether a person or the computer makes
// its picks (saved on "Ok") and the four draft priorities of a computer
// general manager (each written to the team's record as the bar moves).
// "Set Player Draft Eligibility": the age and season-year range of the agents
// that may be drafted, saved with the league's rules.

#include <QDialog>
#include <array>
#include <filesystem>
#include <vector>

#include "platform/Prompt.h"
#include "store/DraftLog.h"
#include "store/LeagueRules.h"
#include "store/TeamList.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;

namespace fb {

class FBDRAFTGENERALMANAGERS final : public QDialog {
  Q_OBJECT

 public:
  // `cities` and `prompt` outlive the window.
  FBDRAFTGENERALMANAGERS(std::filesystem::path leagueFolder, const TeamCityTable& cities, Prompt& prompt,
                         QWidget* parent = nullptr);
  FBDRAFTGENERALMANAGERS(const FBDRAFTGENERALMANAGERS&) = delete;
  FBDRAFTGENERALMANAGERS& operator=(const FBDRAFTGENERALMANAGERS&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void DisplayTeam();
  void ChooseKind(std::uint8_t kind);
  void SetEveryKind(std::uint8_t kind);
  void MovePriority(int index, int value);
  void Ok();

  std::filesystem::path leagueFolder_;
  const TeamCityTable& cities_;
  Prompt& prompt_;
  DraftLog log_;
  std::vector<int> teamOrder_;
  int shownTeam_ = 0;
  bool displaying_ = false;
  QListWidget* teamList_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QRadioButton* human_ = nullptr;
  QRadioButton* computer_ = nullptr;
  QLabel* teamLabel_ = nullptr;
  std::array<QScrollBar*, 4> bars_{};
  std::array<QLabel*, 4> counts_{};
};

class FbDraftEligibility final : public QDialog {
  Q_OBJECT

 public:
  // `rules` are the league's rules in memory; they change only once saved.
  FbDraftEligibility(std::filesystem::path leagueFolder, LeagueRulesRecord& rules, Prompt& prompt,
                     QWidget* parent = nullptr);
  FbDraftEligibility(const FbDraftEligibility&) = delete;
  FbDraftEligibility& operator=(const FbDraftEligibility&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Ok();

  std::filesystem::path leagueFolder_;
  LeagueRulesRecord& rules_;
  Prompt& prompt_;
  QLineEdit* yearMin_ = nullptr;
  QLineEdit* yearMax_ = nullptr;
  QLineEdit* ageMin_ = nullptr;
  QLineEdit* ageMax_ = nullptr;
};

}  // namespace fb
