#include "season/GameResume.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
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
#include "team/UsageLevels.h"

namespace fb {

namespace {

constexpr std::string_view kSavedGameExtension = ".HAL";
// Longest saved game read: the box score image and its player records.
constexpr std::uintmax_t kLongestSavedGame = kSavedGameLength + 1'000'000;
constexpr int kMaxSavedGameCopy = 99;
constexpr std::string_view kProgramCaption = "Tolvane";
// The program folder's parking place for the saved game's two team records
// while the teams are loaded afresh; every resume writes it anew.
constexpr std::string_view kHaltDataFileName = "HALTDATA";
// The byte pairs from this one on are only the game's: nothing counts them
// into the season as the plays go.
constexpr std::size_t kFirstGameOnlyBytePair = 6;
// Of the 20 pairs at 247 the first ten are the game's counters.
constexpr std::size_t kGameCounterPairs247 = 10;
constexpr std::size_t kShortNameWidth = 10;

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
      // The meters are held between zero and the ceiling, which a torn or
      // hand-made file may put below zero or leave no number at all.
      s.gameStartFatigueMeter[slot] = std::max(0.0, r.fatigueCeiling);
    }
  }
}

using TeamRecordPair = std::array<TeamMiscRecord, 2>;

void WriteHaltData(const fs::path& programFolder, const Game& game) {
  if (programFolder.empty()) throw FileError(kHaltDataFileName, "the program folder is not known");
  std::vector<std::uint8_t> bytes;
  for (int side = 1; side <= 2; ++side) {
    const auto record = EncodeRecord(game.Side(side).misc);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  ReplaceFileAtomically(ResolveInFolder(programFolder, kHaltDataFileName), bytes);
}

TeamRecordPair ReadHaltData(const fs::path& programFolder) {
  const auto bytes = ReadRecords(ResolveInFolder(programFolder, kHaltDataFileName), TeamMiscRecord::kLength, 1, 2);
  TeamRecordPair records;
  for (std::size_t s = 0; s < records.size(); ++s)
    records[s] = DecodeRecord<TeamMiscRecord>(std::span<const std::uint8_t>(
        bytes.data() + s * TeamMiscRecord::kLength, static_cast<std::size_t>(TeamMiscRecord::kLength)));
  return records;
}

// A sum that reaches the top of its field stays there.
template <class T>
T HeldSum(T a, T b) {
  return static_cast<T>(std::clamp<long long>(static_cast<long long>(a) + b, std::numeric_limits<T>::min(),
                                              std::numeric_limits<T>::max()));
}

// Pairs the plays count in both elements as they go: the season value held
// the saved part of the game, which the team fresh from the league files
// lacks.
template <class T, std::size_t N>
void AddSavedGame(std::array<T, N>& fresh, const std::array<T, N>& saved, std::size_t pairs = N / 2) {
  for (std::size_t e = 0; e < pairs; ++e) {
    const T game = saved[2 * e + kGameElement];
    fresh[2 * e + kGameElement] = game;
    fresh[2 * e + kSeasonElement] = HeldSum(fresh[2 * e + kSeasonElement], game);
  }
}

// Pairs whose game value reaches the season only when the game ends.
template <class T, std::size_t N>
void CopySavedGame(std::array<T, N>& fresh, const std::array<T, N>& saved, std::size_t firstPair = 0) {
  for (std::size_t e = firstPair; e < N / 2; ++e) fresh[2 * e + kGameElement] = saved[2 * e + kGameElement];
}

void MergeSavedCounters(TeamMiscRecord& fresh, const TeamMiscRecord& saved) {
  for (auto pair :
       {&TeamMiscRecord::pair67, &TeamMiscRecord::pair71, &TeamMiscRecord::pair339, &TeamMiscRecord::pair343,
        &TeamMiscRecord::pair347, &TeamMiscRecord::pair479, &TeamMiscRecord::pair483, &TeamMiscRecord::pair487,
        &TeamMiscRecord::pair491, &TeamMiscRecord::pair495, &TeamMiscRecord::pair503, &TeamMiscRecord::pair507,
        &TeamMiscRecord::pair511, &TeamMiscRecord::pair515, &TeamMiscRecord::pair519})
    AddSavedGame(fresh.*pair, saved.*pair);
  AddSavedGame(fresh.pairs75, saved.pairs75);
  AddSavedGame(fresh.pairs103, saved.pairs103);
  AddSavedGame(fresh.pairs127, saved.pairs127);
  AddSavedGame(fresh.pairs247, saved.pairs247, kGameCounterPairs247);
  AddSavedGame(fresh.pairs351, saved.pairs351);
  AddSavedGame(fresh.pairs411, saved.pairs411);
  AddSavedGame(fresh.pairs471, saved.pairs471);
  AddSavedGame(fresh.bytePairs615, saved.bytePairs615, kFirstGameOnlyBytePair);

  for (auto pair :
       {&TeamMiscRecord::rushingFirstDowns, &TeamMiscRecord::passingFirstDowns, &TeamMiscRecord::penaltyFirstDowns,
        &TeamMiscRecord::opponentRushingFirstDowns, &TeamMiscRecord::opponentPassingFirstDowns,
        &TeamMiscRecord::opponentPenaltyFirstDowns, &TeamMiscRecord::fourthDownsTried, &TeamMiscRecord::fourthDownsMade,
        &TeamMiscRecord::opponentFourthDownsTried, &TeamMiscRecord::opponentFourthDownsMade})
    CopySavedGame(fresh.*pair, saved.*pair);
  CopySavedGame(fresh.bytePairs615, saved.bytePairs615, kFirstGameOnlyBytePair);
  CopySavedGame(fresh.bytePair194, saved.bytePair194);
  CopySavedGame(fresh.bytePair196, saved.bytePair196);
  CopySavedGame(fresh.pointsByQuarter, saved.pointsByQuarter);
  CopySavedGame(fresh.opponentPointsByQuarter, saved.opponentPointsByQuarter);
  CopySavedGame(fresh.doublePair631, saved.doublePair631);
  CopySavedGame(fresh.doublePair647, saved.doublePair647);
}

template <class T, std::size_t N>
void AddTable(std::array<T, N>& season, const std::array<T, N>& game) {
  for (std::size_t k = 0; k < N; ++k) season[k] = HeldSum(season[k], game[k]);
}

// The replay season's line and kind figures took each play as it was booked;
// the players come back from the league files without the saved part of
// the game, so it is added again.
void AddSavedGameToSeason(PlaySide& side, int slot) {
  PlayerLineStats& season = side.players[slot].lineStats;
  const PlayerLineStats& game = side.gameLineStats[slot];
  for (auto figure : {&PlayerLineStats::badRuns, &PlayerLineStats::bigHoles, &PlayerLineStats::sacksAllowed,
                      &PlayerLineStats::penalties, &PlayerLineStats::kicksBlocked})
    season.*figure = HeldSum(season.*figure, game.*figure);
  season.penaltyYards = HeldSum(season.penaltyYards, game.penaltyYards);
  for (std::size_t t = 0; t < season.kindIntegerTables.size(); ++t)
    AddTable(season.kindIntegerTables[t], game.kindIntegerTables[t]);
  for (std::size_t t = 0; t < season.kindByteTables.size(); ++t)
    AddTable(season.kindByteTables[t], game.kindByteTables[t]);
  PlayerPlayKindStats& kinds = side.players[slot].playKindStats;
  const PlayerPlayKindStats& gameKinds = side.gamePlayKindStats[slot];
  for (std::size_t t = 0; t < kinds.byteTables.size(); ++t) AddTable(kinds.byteTables[t], gameKinds.byteTables[t]);
  for (std::size_t t = 0; t < kinds.integerTables.size(); ++t)
    AddTable(kinds.integerTables[t], gameKinds.integerTables[t]);
}

// The team records as the league files give them, with the saved game's
// counters merged in, and each player's season figures, time out of play and
// injury as the game had them.
void RestoreTeamsFromSnapshot(Game& game, const TeamRecordPair& fresh, const TeamRecordPair& saved) {
  for (int side = 1; side <= 2; ++side) {
    PlaySide& s = game.Side(side);
    const TeamMiscRecord& snapshot = saved[static_cast<std::size_t>(side - 1)];
    s.misc = fresh[static_cast<std::size_t>(side - 1)];
    MergeSavedCounters(s.misc, snapshot);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      AddSavedGameToSeason(s, slot);
      PlayerBlock& block = s.players[slot];
      s.playsOut[slot] = snapshot.playsOutBySlot[slot];
      block.player.injuryGames = snapshot.injuryGamesBySlot[slot];
      s.gameStats[slot].injuryMarker = block.player.injuryGames;
      block.depth.injuryStatus = s.gameStats[slot].injuryStatus;
    }
  }
}

// "Short,N(ABC-2), ..." of every player hurt, the second number the games
// he misses after this one.
std::string InjuredThisGameText(const Game& game) {
  std::string text;
  for (int side = 1; side <= 2; ++side) {
    const PlaySide& s = game.Side(side);
    const std::string abbreviation(TrimBlanks(s.team.abbreviation));
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const int injury = s.gameStats[slot].injuryMarker;
      if (injury == 0) continue;
      if (!text.empty()) text += ", ";
      text += std::string(TrimRightBlanks(std::string_view(s.shortNames[slot]).substr(0, kShortNameWidth))) + "(" +
              abbreviation + "-" + std::to_string(injury - 1) + ")";
    }
  }
  return text;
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

  // The file must be long enough to hold a game.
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

  // The saved box score, which names the two teams.
  auto game = std::make_unique<Game>();
  game->modes.ResumingGame = true;
  if (!ReadBoxScoreImage(*file, name, *game, prompt)) return out;

  // A game saved as over stays over, whatever its quarter and clock.
  if (game->situation.PlayBoxState == PlayBoxCode::GameDone) {
    program.GameStarted = false;
    program.GameInProgress = false;
    prompt.Inform(kGameCompletedMessage, kInvalidSelectionCaption);
    out.result = ResumeResult::Completed;
    return out;
  }

  // A team the league does not hold cannot have played it.
  for (int side = 1; side <= 2; ++side) {
    const int team = game->SideTeamNumber[side];
    if (team < 1 || team > kTeamSlotCount || TrimBlanks(league.teams.TeamCities[team]).empty()) {
      prompt.Inform(CorruptGameMessage(name), kProgramCaption);
      return out;
    }
  }

  // The saved game's team records are parked while the teams load.
  const fs::path& programFolder = program.setup.ProgramFolder;
  try {
    WriteHaltData(programFolder, *game);
  } catch (const FileError& e) {
    prompt.Inform("The game file " + std::string(name) + " could not be resumed: " + e.what(), kProgramCaption);
    out.result = ResumeResult::Failed;
    return out;
  }

  // Both teams fresh from the league, the saved game on
  // top of them.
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
  TeamRecordPair fresh;
  for (int side = 1; side <= 2; ++side) fresh[static_cast<std::size_t>(side - 1)] = game->Side(side).misc;
  if (!ReadBoxScoreImage(*file, name, *game, prompt)) return out;
  BlankEndRows(game->log, game->situation.DriveGridRowCount);

  // Each player's snap counts and fatigue.
  RestorePlayers(*game, *file);

  TeamRecordPair parked;
  try {
    parked = ReadHaltData(programFolder);
  } catch (const FileError& e) {
    prompt.Inform("The game file " + std::string(name) + " could not be resumed: " + e.what(), kProgramCaption);
    out.result = ResumeResult::Failed;
    return out;
  }
  RestoreTeamsFromSnapshot(*game, fresh, parked);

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
    // The levels follow the season lines the saved game's part was just
    // added back to.
    const UsageContext usage{league.rules, program.eraTables, game->situation.GameType, true};
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) ComputeUsagePenaltyLevels(game->Side(side), slot, usage);
  }
  game->tables.PlayInjuryList = InjuredThisGameText(*game);
  for (int side = 1; side <= 2; ++side)
    game->Side(side).load.InjuredList = InjuredPlayerList(game->Side(side), game->SideTeamNumber[side]);

  game->modes.ResumingGame = false;
  game->modes.GameStarted = true;
  game->modes.GameOver = false;
  game->modes.GameOverHandled = false;
  game->modes.InstantMode = false;
  game->modes.CoinTossDone = true;
  game->flow.ZoomTarget = "N";
  game->weather.StadiumIndex = std::max(game->weather.StadiumIndex, 1);
  ClearPlayResultState(*game);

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
