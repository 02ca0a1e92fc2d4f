// A saved game from outside taken up by the resume command: either the game
// is rebuilt with both teams loaded and its situation in range, or the file
// is refused with a message and nothing is in progress; the league folder is
// left as it was either way.

#include <memory>
#include <string>

#include "engine/snap/SavedGame.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "season/GameResume.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"

namespace fb::fuzz {
namespace {

constexpr const char* kName = "resume";
constexpr const char* kFileName = "Visitors @ Homers.HAL";

void Run(Input input) {
  Scratch folder;
  CopyFolder(SeedLeague().leagueFolder, folder.Path());
  WriteFileBytes(folder.Path() / kFileName, input);
  const FolderImage before = TakeImage(folder.Path());

  ProgramState program;
  program.setup.LeagueFolder = folder.Path();
  LoadLeagueEraTable(SeedLeague().programFolder, program.eraTables);
  program.parks.ParkCount = 1;
  program.parks.Park(1) = NeutralPark();
  League league;
  league.rules.GamesPerSeason = 16;
  ScriptedPrompt prompt;
  TeamListLoadOptions options;
  options.teamsOnly = true;
  LoadLeagueTeamList(folder.Path(), league.teams, prompt, options);
  prompt.ClearHistory();

  const ResumedGame resumed = ResumeSavedGame(program, league, prompt, kFileName);
  if (resumed.result == ResumeResult::Resumed) {
    const Game& game = *resumed.game;
    if (game.situation.PlayBoxState == PlayBoxCode::GameDone) Fail(kName, "a finished game was resumed");
    if (!program.GameInProgress) Fail(kName, "a resumed game is not in progress");
  } else {
    if (resumed.game != nullptr) Fail(kName, "a refused file left a game");
    if (prompt.History().empty()) Fail(kName, "a refused file said nothing");
    if (program.GameInProgress) Fail(kName, "a refused file left a game in progress");
  }
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "resuming changed a file");
}

// A saved game of teams 1 and 2 stopped in the second quarter.
std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes bytes(kSavedGameLength, 0);
  bytes[325] = 2;
  StoreInteger(&bytes[326], 431);
  bytes[kResumeRecordsAt] = ResumePlayerState::kMarker;
  return {bytes};
}

// Each input loads two whole teams.
const Registration kRegistered{{kName, Run, Seeds, 8}};

}  // namespace
}  // namespace fb::fuzz
