#pragma once
// "Calculate Default Ratings": the rating groups to work out for the team
// loaded in a side from its statistics, its starting lineups and the club,
// opponent and league figures typed in. The side changes in memory; the
// roster screen writes it back.

#include <QDialog>
#include <array>
#include <filesystem>

#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/PlaySide.h"

class QCheckBox;
class QLineEdit;

namespace fb {

// The Team Data boxes as typed, kept by the caller between openings.
using DefaultRatingsTeamTexts = std::array<QString, 6>;

class DefaultRatingsForm final : public QDialog {
  Q_OBJECT

 public:
  // Everything passed outlives the window.
  DefaultRatingsForm(PlaySide& side, const EraTables& era, const std::filesystem::path& leagueFolder, Prompt& prompt,
                     DefaultRatingsTeamTexts& teamTexts, QWidget* parent = nullptr);
  DefaultRatingsForm(const DefaultRatingsForm&) = delete;
  DefaultRatingsForm& operator=(const DefaultRatingsForm&) = delete;

 private:
  void Execute();

  PlaySide& side_;
  const EraTables& era_;
  std::filesystem::path leagueFolder_;
  Prompt& prompt_;
  DefaultRatingsTeamTexts& teamTexts_;
  std::array<QLineEdit*, 6> teamBoxes_{};
  std::array<QLineEdit*, 4> leagueBoxes_{};
  std::array<QCheckBox*, 10> checks_{};
};

}  // namespace fb
