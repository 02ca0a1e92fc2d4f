#pragma once
// "Scouting Report" of one team (`FBScout`) and "League Scouting Report":
// the offence's and the defence's logged calls as shares, on two tabs, each
// with its own filters. In a game the filters open on the situation on the
// field and the tab of the side asked about.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "reports/output/Report.h"
#include "reports/scouting/ScoutingTallies.h"
#include "store/PlaySide.h"

class QCheckBox;
class QListWidget;
class QTabWidget;
class QTableWidget;

namespace fb {

class Game;

// The filters and grids both windows share.
class ScoutPanels final : public QWidget {
  Q_OBJECT

 public:
  explicit ScoutPanels(QWidget* parent);
  ScoutPanels(const ScoutPanels&) = delete;
  ScoutPanels& operator=(const ScoutPanels&) = delete;

  // The logs each tab counts; both grids are recomputed.
  void SetLogs(std::vector<const ScoutingLog*> offense, std::vector<const ScoutingLog*> defense);
  // The situation on the field and the tab of `side` (1 visitor, 2 home).
  void PresetFromGame(const Game& game, int side);

  QTabWidget& Tabs() { return *tabs_; }
  QTableWidget& Grid(ScoutSide side) { return *grids_[Index(side)]; }
  QCheckBox& BlowoutCheck() { return *blowouts_; }
  QListWidget& List(ScoutSide side, int which) { return *lists_[Index(side)][static_cast<std::size_t>(which)]; }
  ScoutFilter Filter(ScoutSide side) const;
  ScoutSide ShownSide() const;
  const ScoutGrid& Shown(ScoutSide side) const { return tallies_[Index(side)]; }

 private:
  static std::size_t Index(ScoutSide side) { return side == ScoutSide::Offense ? 0 : 1; }
  void Display(ScoutSide side);

  bool ready_ = false;
  std::array<std::vector<const ScoutingLog*>, 2> logs_;
  std::array<ScoutGrid, 2> tallies_;
  QTabWidget* tabs_ = nullptr;
  QCheckBox* blowouts_ = nullptr;
  std::array<QTableWidget*, 2> grids_{};
  // Down, to go, yards to goal, formation.
  std::array<std::array<QListWidget*, 4>, 2> lists_{};
};

class FBScout final : public QDialog {
  Q_OBJECT

 public:
  // `side` is the team loaded at the side asked about; `game`, when a game
  // is on, gives the situation and `sideNumber` the side's number in it.
  FBScout(ReportContext reports, const PlaySide& side, const Game* game = nullptr, int sideNumber = 1,
          QWidget* parent = nullptr);
  FBScout(const FBScout&) = delete;
  FBScout& operator=(const FBScout&) = delete;

  ScoutPanels& Panels() { return *panels_; }
  void ViewPrint();
  // The play clock closes the window when fewer than 6 seconds are left;
  // true when it did.
  bool CloseForPlayClock(int secondsLeft);

 private:
  ReportContext reports_;
  std::string city_;
  ScoutPanels* panels_ = nullptr;
};

class FBLeagueScoutingReport final : public QDialog {
  Q_OBJECT

 public:
  // Reads every listed team's logs from the league folder.
  FBLeagueScoutingReport(ReportContext reports, const Game* game = nullptr, int sideNumber = 1,
                         QWidget* parent = nullptr);
  FBLeagueScoutingReport(const FBLeagueScoutingReport&) = delete;
  FBLeagueScoutingReport& operator=(const FBLeagueScoutingReport&) = delete;

  ScoutPanels& Panels() { return *panels_; }

 private:
  LeagueScoutingLogs logs_;
  ScoutPanels* panels_ = nullptr;
};

inline constexpr int kScoutCloseSeconds = 6;

}  // namespace fb
