#pragma once
// A played game's box score for the window tests. The league's headers name
// locals as Qt's keywords are spelt, so the game is played in a file of its
// own that includes no Qt header, and handed over in plain values.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "postgame/BoxScoreRecords.h"
#include "reports/output/Report.h"

namespace fb::test {

struct PlayedBoxScoreView {
  std::filesystem::path leagueFolder;
  std::vector<std::string> lines;
  std::shared_ptr<BoxSummary> summary;
  std::vector<ReportTeamMarks> teams;
  // Keeps the league's folder for as long as the view lives.
  std::shared_ptr<void> league;
};

PlayedBoxScoreView PlayBoxScoreGame();

}  // namespace fb::test
