/*
 * Builds a report from a box score file by reading it whole and decoding records at fixed offsets.
 * The file name is checked first, then the length; a failure in either, or in reading, is told
 * through the prompt and ends the load with no report. After that the text, the summary and the
 * two sides are filled in, with names and seasons taken from the league's team list and the rest
 * from the file itself.
 */
#include "reports/boxview/BoxScoreReport.h"

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/league/StandingsReportFiles.h"
#include "store/TeamRecords.h"

namespace fb {

namespace {

constexpr std::string_view kTitle = "Box Score File";

template <class R>
R Take(const std::vector<std::uint8_t>& image, std::size_t at) {
  // The caller must make sure that `at` plus the record length lies inside the image; `subspan`
  // does not promise to check it.
  return DecodeRecord<R>(std::span<const std::uint8_t>(image).subspan(at, static_cast<std::size_t>(R::kLength)));
}

}  // namespace

std::optional<Report> LoadBoxScoreReport(const std::filesystem::path& leagueFolder, std::string_view boxFileName,
                                         Prompt& prompt) {
  const auto refuse = [&] {
    prompt.Inform("The box score file \"" + std::string(boxFileName) + "\" cannot be read.", kTitle);
    return std::nullopt;
  };
  if (!IsSafeBareName(boxFileName)) return refuse();
  std::optional<std::vector<std::uint8_t>> image;
  try {
    image = ReadWholeFile(ResolveInFolder(leagueFolder, boxFileName), kBoxScoreFileLength);
  } catch (const std::exception&) {
    return refuse();
  }
  // Decoding below uses fixed offsets, so a shorter image must be turned away here.
  if (!image || image->size() < kBoxScoreFileLength) return refuse();

  Report report;
  report.kind = "BOXSCORE";
  report.lines = ReadBoxTextLines(*image);
  report.box = std::make_shared<BoxSummary>(Take<BoxSummary>(*image, kBoxSummaryAt));
  const std::vector<TeamRecord> teams = ReadReportTeamRecords(leagueFolder);
  for (int side = 1; side <= 2; ++side) {
    const auto at = static_cast<std::size_t>(side - 1);
    const auto line = Take<BoxTeamLine>(*image, kBoxTeamLineAt + at * BoxTeamLine::kLength);
    const auto misc = Take<TeamMiscRecord>(*image, kBoxTeamMiscAt + at * TeamMiscRecord::kLength);
    ReportTeamMarks marks;
    marks.teamNumber = line.sideTeamNumber;
    // A number outside the team list leaves name, abbreviation and season at their defaults; logo,
    // colours and scores still come from the file.
    if (marks.teamNumber >= 1 && marks.teamNumber < static_cast<int>(teams.size())) {
      const TeamRecord& team = teams[static_cast<std::size_t>(marks.teamNumber)];
      marks.name = std::string(TrimRightBlanks(team.city)).substr(0, 15);
      marks.abbreviation = std::string(TrimBlanks(team.abbreviation));
      marks.season = team.seasonYear;
    }
    marks.logoName = std::string(TrimBlanks(misc.logoFileName));
    marks.primaryColor = misc.primaryColor;
    marks.secondaryColor = misc.secondaryColor;
    for (std::size_t period = 0; period < line.quarterScores.size(); ++period)
      marks.scores[period] = line.quarterScores[period];
    marks.scores[5] = line.score;
    report.teams.push_back(std::move(marks));
  }
  return report;
}

}  // namespace fb
