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
#include "postgame/BoxScoreFile.h"
#include "season/GameResume.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"
#include "store/TeamList.h"
#include "team/TeamLoad.h"

namespace fb::fuzz::resume {
namespace {

constexpr const char* kName = "resume";
constexpr const char* kFileName = "Visitors @ Homers.HAL";

void Run(Input input) {
  Scratch folder;
  CopyFolder(SeedLeague().leagueFolder, folder.Path());
  WriteFileBytes(folder.Path() / kFileName, input);
  const FolderImage before = TakeImage(folder.Path());

  Scratch programFolder;
  ProgramState program;
  program.setup.LeagueFolder = folder.Path();
  program.setup.ProgramFolder = programFolder.Path();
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

// A saved game of teams 1 and 2 stopped in the second quarter: a bare one,
// and one written from the two teams loaded as a game loads them, which
// resumes.
std::vector<Bytes> Seeds(const SeedSource& source) {
  Bytes bare(kSavedGameLength, 0);
  bare[325] = 2;
  StoreInteger(&bare[326], 431);
  bare[kResumeRecordsAt] = ResumePlayerState::kMarker;

  ProgramState program;
  LoadLeagueEraTable(source.programFolder, program.eraTables);
  program.parks.ParkCount = 1;
  program.parks.Park(1) = NeutralPark();
  LeagueRulesRecord rules;
  rules.GamesPerSeason = 16;
  ScriptedPrompt prompt;
  TeamListLoadOptions options;
  options.teamsOnly = true;
  // A load may write its upgrades back; the seed league stays as it is.
  Scratch folder;
  CopyFolder(source.leagueFolder, folder.Path());
  LeagueTeamList teams;
  LoadLeagueTeamList(folder.Path(), teams, prompt, options);
  auto game = std::make_unique<Game>();
  for (int side = 1; side <= 2; ++side) {
    TeamLoadContext context{folder.Path(), rules, teams.TeamCities, program.parks, program.eraTables, prompt};
    context.gameInProgress = true;
    if (!LoadTeam(game->Side(side), side, context)) return {bare};
    game->SideTeamNumber[side] = side;
    game->situation.CoachControl[side] = 'C';
  }
  game->situation.GameType = GameTypeCode::League;
  game->situation.Quarter = 2;
  game->situation.ClockSeconds = 431;
  game->situation.PlayBoxState = PlayBoxCode::Offense;
  game->offense.OffenseFormation = 1;
  game->defense.DefenseFormation = 1;
  Bytes saved = BuildBoxScoreImage(*game, BoxScoreInputs{});
  saved.resize(kSavedGameLength);
  saved[kResumeRecordsAt] = ResumePlayerState::kMarker;
  return {bare, saved};
}

// Each input loads two whole teams.
const Registration kRegistered{{kName, Run, Seeds, 8}};

}  // namespace
}  // namespace fb::fuzz::resume
