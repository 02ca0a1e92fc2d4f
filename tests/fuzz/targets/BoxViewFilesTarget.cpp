// The box score view's files from outside: the long surname list of the
// program folder, a game film named by a box score, and the box score file
// itself loaded as a report. Whatever they hold, the list keys only long
// names by their first 11 characters, the film gives at most 251 plays that
// the film viewer shows within their bounds, and a box score report has two
// sides with names no wider than the field.

#include "fuzz/FuzzTarget.h"
#include "launch/FilmView.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxPlayByPlay.h"
#include "reports/boxview/BoxScoreReport.h"
#include "reports/boxview/LongSurnames.h"

namespace fb::fuzz::box_view_files {
namespace {

constexpr const char* kSurnames = "long-surnames";
constexpr const char* kFilm = "box-film";
constexpr const char* kBoxReport = "box-report";

void RunSurnames(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / std::string(kLongSurnameFileName), input);
  const LongSurnameTable table = LoadLongSurnameTable(folder.Path());
  BoxCell cell;
  cell.caption = " Brackwellin";
  AddPossibleLongerName(cell, table);
  if (!cell.caption.starts_with(' ') || cell.caption.size() < 2) Fail(kSurnames, "a cut name lost its text");
}

std::vector<Bytes> SurnameSeeds(const SeedSource&) {
  return {ReadFileBytes(InstalledDataFolder() / std::string(kLongSurnameFileName))};
}

void RunFilm(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "01 Visitors @ Homers.flm", input);
  const BoxFilm film = ReadBoxFilm(folder.Path(), "01 Visitors @ Homers.flm", {1, 2});
  if (film.plays.size() > static_cast<std::size_t>(kMaxBoxFilmPlays)) Fail(kFilm, "more plays than a film holds");
  // The film viewer shows whatever the plays hold: never more narration than
  // a play stores, and one heading line per play as text.
  const int count = static_cast<int>(film.plays.size());
  for (int p = 1; p <= count; ++p) {
    const FilmPlayView view = ViewFilmPlay(film.plays[static_cast<std::size_t>(p - 1)], p, count, "x.flm");
    if (view.printed.size() > static_cast<std::size_t>(FilmPlay::kLineCount) + 2)
      Fail(kFilm, "the viewer printed more lines than a play holds");
  }
  const Report text = GameFilmReport(film.plays);
  if (text.lines.size() < 4 * film.plays.size()) Fail(kFilm, "the film as text lost a play");
}

std::vector<Bytes> FilmSeeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(source.leagueFolder))
    if (entry.path().extension() == ".flm") seeds.push_back(ReadFileBytes(entry.path()));
  if (seeds.empty()) seeds.push_back(Bytes(FilmPlay::kLength * 3, 0x20));
  return seeds;
}

void RunBoxReport(Input input) {
  Scratch folder;
  WriteFileBytes(folder.Path() / "BOX1.BOX", input);
  ScriptedPrompt prompt;
  const auto report = LoadBoxScoreReport(folder.Path(), "BOX1.BOX", prompt);
  if (!report) {
    if (prompt.History().empty()) Fail(kBoxReport, "a refused box score said nothing");
    return;
  }
  if (report->teams.size() != 2 || report->box == nullptr) Fail(kBoxReport, "a box score report without its sides");
  for (const ReportTeamMarks& marks : report->teams)
    if (marks.name.size() > 15 || marks.abbreviation.size() > 3) Fail(kBoxReport, "a team mark wider than its field");
}

std::vector<Bytes> BoxReportSeeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(source.leagueFolder))
    if (entry.path().extension() == ".BOX") seeds.push_back(ReadFileBytes(entry.path()));
  if (seeds.empty()) seeds.push_back(Bytes(kBoxScoreFileLength, 0x20));
  return seeds;
}

const Registration kSurnamesRegistered{{kSurnames, RunSurnames, SurnameSeeds}};
const Registration kFilmRegistered{{kFilm, RunFilm, FilmSeeds}};
// A whole box score is 225,000 bytes: fewer inputs.
const Registration kBoxReportRegistered{{kBoxReport, RunBoxReport, BoxReportSeeds, 4}};

}  // namespace
}  // namespace fb::fuzz::box_view_files
