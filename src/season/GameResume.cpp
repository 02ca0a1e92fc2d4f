#include "season/GameResume.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/snap/SavedGame.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kSavedGameExtension = ".HAL";
// Longest saved game read: the box score image and its player records.
constexpr std::uintmax_t kLongestSavedGame = kSavedGameLength + 1'000'000;
constexpr int kMaxSavedGameCopy = 99;
constexpr std::string_view kProgramCaption = "Tolvane";

bool IsSavedGameName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot < kSavedGameExtension.size()) return false;
  for (std::size_t i = 0; i < kSavedGameExtension.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[dot + i])) != kSavedGameExtension[i]) return false;
  }
  return IsSafeBareName(name);
}

// Drive-grid rows of a quarter's or the game's end lose their down, spot and
// time: the game goes on past them.
void BlankEndRows(PlayLog& log, int rowCount) {
  const int rows = std::min(rowCount, static_cast<int>(log.DriveGridRows.size()) - 1);
  for (int row = 1; row <= rows; ++row) {
    DriveGridRow& r = log.DriveGridRows[static_cast<std::size_t>(row)];
    const std::string_view first = r.Column(DriveGridColumn::DownDistance);
    if (!first.starts_with("END") && !first.starts_with("GAM")) continue;
    r.SetColumn(DriveGridColumn::DownDistance, "");
    r.SetColumn(DriveGridColumn::Spot, "");
    r.SetColumn(DriveGridColumn::Time, "");
  }
}

void AddResumedRow(Game& game) {
  PlayLog& log = game.log;
  int& count = game.situation.DriveGridRowCount;
  ++count;
  if (static_cast<int>(log.DriveGridRows.size()) <= count)
    log.DriveGridRows.resize(static_cast<std::size_t>(count) + 1);
  if (static_cast<int>(log.DriveGridPlayFilm.size()) <= count)
    log.DriveGridPlayFilm.resize(static_cast<std::size_t>(count) + 1);
  DriveGridRow row;
  row.SetColumn(DriveGridColumn::ResultText, kGameResumedRowText);
  log.DriveGridRows[static_cast<std::size_t>(count)] = row;
}

void RestorePlayers(Game& game, const std::vector<std::uint8_t>& file) {
  for (int side = 1; side <= 2; ++side) {
    PlaySide& s = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const std::size_t at = ResumeRecordOffset(side, slot);
      if (at + ResumePlayerState::kLength > file.size()) return;
      const auto r = DecodeRecord<ResumePlayerState>(
          std::span<const std::uint8_t>(file.data() + at, static_cast<std::size_t>(ResumePlayerState::kLength)));
      if (r.marker != ResumePlayerState::kMarker) continue;
      PlayerDepthRecord& depth = s.players[slot].depth;
      depth.offensivePlays[kGameElement] = r.offensiveSnaps;
      depth.defensivePlays[kGameElement] = r.defensiveSnaps;
      FatigueCounters& f = s.fatigue[slot];
      f.PeriodPlays = r.periodPlays;
      f.ConsecutivePlays = r.consecutivePlays;
      f.RestPlays = r.restPlays;
      f.ExtraRecovery = r.extraRecovery;
      f.ConsecutiveCarries = r.consecutiveCarries;
      f.ConsecutiveTargets = r.consecutiveTargets;
      s.fatigueMeter[slot] = r.fatigueMeter;
      s.gameStartFatigueMeter[slot] = r.fatigueCeiling;
    }
  }
}

// Which copy of the teams' saved game the file is, so the game goes on
// writing the same file; 0 for a copy of the play before or a checkpoint.
int SavedGameCopyOf(const Game& game, std::string_view name) {
  for (int copy = 1; copy <= kMaxSavedGameCopy; ++copy) {
    const std::string saved = ResumePointNamesFor(game, copy).savedGame;
    if (saved.size() == name.size() && std::equal(saved.begin(), saved.end(), name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        }))
      return copy;
  }
  return 0;
}

}  // namespace

std::vector<std::string> ListSavedGames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (IsSavedGameName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool DeleteSavedGame(const fs::path& folder, std::string_view name) {
  if (!IsSavedGameName(name)) return false;
  const auto path = JoinInside(folder, name);
  if (!path) return false;
  std::error_code ec;
  return fs::remove(*path, ec);
}

std::string CorruptGameMessage(std::string_view name) { return "The game file " + std::string(name) + " is corrupt!"; }

PlayBoxCode ResumedPlayBox(PlayBoxCode saved) {
  switch (saved) {
    case PlayBoxCode::Defense:
    case PlayBoxCode::PuntReturn:
      return PlayBoxCode::Offense;
    case PlayBoxCode::ExtraPointOffense:
    case PlayBoxCode::ExtraPointDefense:
      return PlayBoxCode::ExtraPoint;
    case PlayBoxCode::KickReturn:
      return PlayBoxCode::Kickoff;
    default:
      return saved;
  }
}

ResumedGame ResumeSavedGame(ProgramState& program, League& league, Prompt& prompt, std::string_view name) {
  ResumedGame out;
  if (name.empty()) return out;
  const fs::path& folder = program.setup.LeagueFolder;
  out.result = ResumeResult::Corrupt;
  program.NewsRebuildPending = true;

  // Step 2: the file must be long enough to hold a game.
  const auto path = IsSavedGameName(name) ? JoinInside(folder, name) : std::nullopt;
  std::optional<std::vector<std::uint8_t>> file;
  if (path) {
    try {
      if (FileLength(*path) >= kShortestSavedGame) file = ReadWholeFile(*path, kLongestSavedGame);
    } catch (const FileError&) {
    }
  }
  if (!file) {
    prompt.Inform(CorruptGameMessage(name), kProgramCaption);
    return out;
  }

  // Steps 3 to 5: the saved box score, which names the two teams.
  auto game = std::make_unique<Game>();
  game->modes.ResumingGame = true;
  if (!ReadBoxScoreImage(*file, name, *game, prompt)) return out;

  // Step 6: a game saved as over stays over, whatever its quarter and clock.
  if (game->situation.PlayBoxState == PlayBoxCode::GameDone) {
    program.GameStarted = false;
    program.GameInProgress = false;
    prompt.Inform(kGameCompletedMessage, kInvalidSelectionCaption);
    out.result = ResumeResult::Completed;
    return out;
  }

  // Steps 10 and 11: both teams fresh from the league, the saved game on
  // top of them. A team the league does not hold cannot have played it.
  for (int side = 1; side <= 2; ++side) {
    const int team = game->SideTeamNumber[side];
    if (team < 1 || team > kTeamSlotCount || TrimBlanks(league.teams.TeamCities[team]).empty()) {
      prompt.Inform(CorruptGameMessage(name), kProgramCaption);
      return out;
    }
  }
  for (int side = 1; side <= 2; ++side) {
    TeamLoadContext context{folder, league.rules, league.teams.TeamCities, program.parks, program.eraTables, prompt};
    context.gameInProgress = true;
    context.resumingGame = true;
    context.gameType = game->situation.GameType;
    context.computerCoached = game->situation.CoachControl[side] == 'C';
    if (!LoadTeam(game->Side(side), game->SideTeamNumber[side], context)) {
      out.result = ResumeResult::TeamNotLoaded;
      return out;
    }
  }
  if (!ReadBoxScoreImage(*file, name, *game, prompt)) return out;
  BlankEndRows(game->log, game->situation.DriveGridRowCount);

  // Step 12: each player's snap counts and fatigue.
  RestorePlayers(*game, *file);

  // Steps 15 and 16.
  for (int side = 1; side <= 2; ++side) {
    LineupBuildContext build;
    build.gameInProgress = true;
    build.leagueGame = game->situation.GameType == GameTypeCode::League;
    build.computerCoached = game->situation.CoachControl[side] == 'C';
    BuildGameLineups(game->Side(side), build);
    LineupFillSituation fill;
    fill.gameInProgress = true;
    fill.gameStarted = true;
    fill.gameType = game->situation.GameType;
    fill.computerCoached = build.computerCoached;
    AutofillLineups(game->Side(side), fill);
  }
  game->modes.ResumingGame = false;
  game->modes.GameStarted = true;
  game->modes.GameOver = false;
  game->modes.GameOverHandled = false;
  game->modes.InstantMode = false;
  game->modes.CoinTossDone = true;
  game->flow.ZoomTarget = "N";
  game->weather.StadiumIndex = std::max(game->weather.StadiumIndex, 1);
  ClearPlayResultState(*game);

  // Steps 17 and 18.
  game->situation.PlayBoxState = ResumedPlayBox(game->situation.PlayBoxState);
  if (IsPreviousPlayCopy(name)) AddResumedRow(*game);

  // The game goes on writing the file it came from.
  game->resumePoint.SavedGameCopy = SavedGameCopyOf(*game, name);
  game->resumePoint.SavedGameOwned = game->resumePoint.SavedGameCopy > 0;

  program.GameStarted = true;
  program.GameOver = false;
  program.GameInProgress = true;
  program.AutoplayRunning = false;
  program.ScreenMode = "GAME";
  out.result = ResumeResult::Resumed;
  out.game = std::move(game);
  return out;
}

}  // namespace fb
