// Box score files from outside (imported ".xbx", saved games, "BOX n.BOX"):
// a file is either refused with a message, leaving the game and the folder
// as they were, or read with every count inside its table. The input's first
// byte picks the whole-file reader or the header reader.

#include <memory>

#include "fuzz/FuzzTarget.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreFile.h"
#include "support/FixtureGame.h"

namespace fb::fuzz::box_score {
namespace {

constexpr const char* kName = "boxscore";
constexpr const char* kFileName = "IMPORT.xbx";

BoxScoreInputs FixedInputs() {
  BoxScoreInputs inputs;
  inputs.dateText = "01-02-2026";
  inputs.versionText = "Version: 1-0-1";
  inputs.boxText = {"Fixture City 14 at Fixture City 10", "", "Game", "Starting Lineups"};
  return inputs;
}

// A finished game with something in the counted tables.
const Game& SeedGame() {
  static const std::unique_ptr<Game> game = [] {
    auto g = test::MakeFixtureGame();
    g->SideTeamNumber = {0, 12, 13};
    g->situation.CoachControl = {'\0', 'C', 'H'};
    g->situation.Score = {0, 14, 10};
    g->situation.FilmPlayCount = 60;
    g->tables.ScoringSummaryCount = 2;
    g->tables.ScoringSummaryLines = {"", "1st TD"};
    g->tables.DriveChartCount = 1;
    g->tables.DriveChartLines = {"drive"};
    g->tables.InjuryNotes[1] = {"knee"};
    g->tables.HighlightCount = 1;
    g->tables.HighlightPlays = {{"long pass", 20}};
    g->log.Row(1).SetColumn(DriveGridColumn::ResultText, "Run for 5");
    g->situation.DriveGridRowCount = 1;
    BuildBoxScoreImage(*g, FixedInputs());
    return g;
  }();
  return *game;
}

void CheckCounts(const Game& g) {
  const PerGameTables& t = g.tables;
  const int films = g.situation.FilmPlayCount;
  bool fits = t.DriveChartCount >= 0 && t.DriveChartCount <= kBoxDriveChartLineCount &&
              t.ScoringSummaryCount <= kBoxScoringLineCount && t.HighlightCount <= kBoxHighlightCount &&
              t.InjuryHistoryLines.size() <= kBoxInjuryLogLineCount &&
              t.PlayoffGameNumber <= kHighestPlayoffGameNumber &&
              g.situation.DriveGridRowCount <= kBoxDriveGridRowCount && films >= 0 && films <= kMaxFilmPlays;
  for (int side = 1; side <= 2; ++side) {
    fits = fits && t.InjuryNotes[side].size() <= kBoxInjuryReportLineCount &&
           t.OffenseCallCount[side] <= kCallLogLength && t.DefenseCallCount[side] <= kCallLogLength;
    for (int rank = 1; rank <= 3; ++rank)
      fits = fits && t.StarSlots[side][static_cast<std::size_t>(rank)] <= kMaxPlayerSlot;
  }
  for (const int film : t.BoxTextFilmIndex) fits = fits && film <= films;
  for (const int film : t.ScoringPlayFilmIndex) fits = fits && film <= films;
  for (const int film : g.log.DriveGridPlayFilm) fits = fits && film <= films;
  if (!fits) Fail(kName, "a count read past its table");
  if (!t.FilmFileName.empty() && !IsSafeBareName(t.FilmFileName)) Fail(kName, "a film name that is no bare name");
}

// The seed game's own image: a refused read must leave a game that writes
// the same bytes.
const Bytes& SeedImage() {
  static const Bytes image = [] {
    auto game = std::make_unique<Game>(SeedGame());
    return BuildBoxScoreImage(*game, FixedInputs());
  }();
  return image;
}

void Run(Input input) {
  if (input.empty()) return;
  const bool headerOnly = input[0] % 2 == 1;
  Scratch folder;
  WriteFileBytes(folder.Path() / kFileName, input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());
  // One game serves every input, set back to the seed each time: a game is
  // large, and a new one per input costs more than the read.
  static const auto game = std::make_unique<Game>();
  *game = SeedGame();
  ScriptedPrompt prompt;
  const bool read = headerOnly ? ReadBoxScoreHeader(folder.Path(), kFileName, *game, prompt)
                               : ReadBoxScoreFile(folder.Path(), kFileName, *game, prompt);
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "a reader changed the folder");
  if (read) {
    CheckCounts(*game);
    return;
  }
  if (prompt.History().empty()) Fail(kName, "a refused box score said nothing");
  if (BuildBoxScoreImage(*game, FixedInputs()) != SeedImage()) Fail(kName, "a refused box score changed the game");
}

std::vector<Bytes> Seeds(const SeedSource&) {
  Game game = SeedGame();
  Scratch folder;
  WriteBoxScoreFile(folder.Path(), kFileName, game, FixedInputs());
  const Bytes file = ReadFileBytes(folder.Path() / kFileName);
  Bytes whole{0};
  whole.insert(whole.end(), file.begin(), file.end());
  Bytes header{1};
  header.insert(header.end(), file.begin(), file.begin() + 400);
  return {whole, header};
}

// A whole file is 225,000 bytes and a game copy per input: fewer of them.
const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::box_score
