#pragma once
// One league game played to its end on the test league, and its box score
// read back from the box score file as the report window is handed it: the
// text lines, the box summary and the two sides' team marks.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "reports/boxview/BoxScoreReport.h"
#include "reports/output/Report.h"
#include "store/ProgramSetup.h"
#include "support/SavingLeague.h"

namespace fb::test {

struct PlayedBoxScore {
  PlayedBoxScore() {
    namespace fs = std::filesystem;
    const fs::path folder = league.Folder();
    const std::uintmax_t scoresBefore = fs::exists(folder / "SCORES") ? fs::file_size(folder / "SCORES") : 0;
    // The view shows only the side-by-side layout of the player statistics.
    league.real.league.environment.program->setup.record.GameScreenLayout = std::string(kLayoutSideBySide);
    game = league.Play(1);
    if (game == nullptr) throw std::runtime_error("the test game did not finish");
    const auto image = ReadWholeFile(folder / BoxScoreFileName(GameNumberFromResultsLength(scoresBefore)), 1u << 20);
    if (!image) throw std::runtime_error("the test game left no box score");
    lines = ReadBoxTextLines(*image);
    summary = std::make_shared<BoxSummary>(
        DecodeRecord<BoxSummary>(std::span<const std::uint8_t>(*image).subspan(kBoxSummaryAt, BoxSummary::kLength)));
    ScriptedPrompt prompt;
    auto report = LoadBoxScoreReport(folder, BoxScoreFileName(GameNumberFromResultsLength(scoresBefore)), prompt);
    if (!report) throw std::runtime_error("the test game's box score does not load as a report");
    teams = report->teams;
  }

  SavingLeague league;
  std::unique_ptr<Game> game;
  std::vector<std::string> lines;
  std::shared_ptr<BoxSummary> summary;
  std::vector<ReportTeamMarks> teams;
};

}  // namespace fb::test
