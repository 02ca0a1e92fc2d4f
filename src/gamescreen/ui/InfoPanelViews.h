#pragma once
// The info box over the play calls and the table pages of the information
// tab ("Stat", "Use", "Out", "YTD", "Sct"). They show models built while a
// screen update is pending and keep only those models' text.

#include <QFrame>
#include <QObject>
#include <array>
#include <string>
#include <vector>

#include "gamescreen/InfoPanels.h"

class QLabel;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace fb {

class InfoBoxView final : public QFrame {
  Q_OBJECT

 public:
  explicit InfoBoxView(QWidget* parent);
  // The texts of the three choices, kept so that a button shows its choice
  // while no game is readable.
  void SetLines(std::array<std::vector<std::string>, 3> lines);
  void ShowMode(InfoBoxMode mode);
  QPlainTextEdit* Text() const { return text_; }

 Q_SIGNALS:
  void ModeChosen(InfoBoxMode mode);

 private:
  std::array<std::vector<std::string>, 3> lines_{};
  QPlainTextEdit* text_ = nullptr;
  InfoBoxMode mode_ = InfoBoxMode::LastPlay;
};

class InfoTabPages final : public QObject {
  Q_OBJECT

 public:
  // Fills the pages of `tabs` captioned "Stat", "Use", "Out", "YTD" and "Sct".
  explicit InfoTabPages(QTabWidget* tabs);

  void ShowStats(int side, const PlayerStatsPanel& panel, const QPixmap& logo);
  // `caption` names the page: "Use", "Out" or "YTD".
  void ShowGrid(const QString& caption, int side, const SideGrid& grid);
  void ShowScout(const SituationTendencies& tendencies);

  QTableWidget* Grid(const QString& caption, int side) const;
  QTableWidget* ScoutGrid() const { return scoutGrid_; }
  QLabel* ScoutHeading() const { return scoutHeading_; }
  QPlainTextEdit* StatsText(int side) const { return statsText_[Index(side)]; }
  QLabel* StatsTeam(int side) const { return statsTeam_[Index(side)]; }

 Q_SIGNALS:
  // A player of side 1 or 2 (roster slot) double-clicked on "Out".
  void OutPlayerChosen(int side, int slot);

 private:
  static std::size_t Index(int side) { return side == 2 ? 1 : 0; }

  QTabWidget* tabs_ = nullptr;
  std::array<QLabel*, 2> statsTeam_{};
  std::array<QLabel*, 2> statsLogo_{};
  std::array<QPlainTextEdit*, 2> statsText_{};
  std::array<QTableWidget*, 2> usage_{};
  std::array<QTableWidget*, 2> out_{};
  std::array<QTableWidget*, 2> ytd_{};
  QLabel* scoutHeading_ = nullptr;
  QTableWidget* scoutGrid_ = nullptr;
};

}  // namespace fb
