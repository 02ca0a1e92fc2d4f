// Exported game files (".XBX") from another copy of the league: a file is
// either refused with one message, or read with both teams in 1 - 192 and
// apart, call logs inside their 150 entries, a bare film name and exactly
// the film plays its summary counts.

#include <algorithm>
#include <memory>

#include "fuzz/FuzzTarget.h"
#include "office/GameFile.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameFilm.h"
#include "support/FixtureGame.h"

namespace fb::fuzz::game_file {
namespace {

constexpr const char* kName = "gamefile";
constexpr const char* kFileName = "Week 03 VIS 21 HOM 14.XBX";

// A finished game with a film of a few plays behind its box score.
Bytes SeedFile(int filmPlays) {
  auto g = test::MakeFixtureGame();
  g->SideTeamNumber = {0, 12, 13};
  g->situation.CoachControl = {'\0', 'C', 'H'};
  g->situation.Score = {0, 21, 14};
  g->situation.FilmPlayCount = filmPlays;
  g->tables.FilmFileName = "03 VIS HOM.flm";
  BoxScoreInputs inputs;
  inputs.dateText = "01-02-2026";
  inputs.boxText = {"VIS 21 at HOM 14", "", "Game"};
  inputs.week = 3;
  const Bytes box = BuildBoxScoreImage(*g, inputs);
  Bytes film(static_cast<std::size_t>(filmPlays) * kFilmRecordLength, 7);
  return BuildExportedGame(box, film);
}

void Run(Input input) {
  ScriptedPrompt prompt;
  const auto game = ReadExportedGame(input, kFileName, prompt);
  if (!game) {
    if (prompt.History().size() != 1) Fail(kName, "a refusal told other than once");
    return;
  }
  if (!prompt.History().empty()) Fail(kName, "a file read with a message");
  const Game& g = *game->game;
  const int visitor = g.SideTeamNumber[1];
  const int home = g.SideTeamNumber[2];
  if (visitor < 1 || visitor > 192 || home < 1 || home > 192 || visitor == home)
    Fail(kName, "teams outside the league or one team on both sides");
  for (int side = 1; side <= 2; ++side)
    if (g.tables.OffenseCallCount[side] > 150 || g.tables.DefenseCallCount[side] > 150)
      Fail(kName, "a call log longer than the log");
  if (!game->filmName.empty() && !IsSafeBareName(game->filmName)) Fail(kName, "a film name that is no bare name");
  if (game->film.size() != static_cast<std::size_t>(g.situation.FilmPlayCount) * kFilmRecordLength)
    Fail(kName, "film plays other than the summary counts");
}

std::vector<Bytes> Seeds(const SeedSource&) { return {SeedFile(0), SeedFile(5)}; }

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::game_file
