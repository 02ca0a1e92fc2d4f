/*
 * Carries out the league-wide upkeep jobs: shortening or ending injuries, clearing statistics and
 * record books, removing saved games, and deleting the playoff folder. Work on teams goes through
 * ForEachLeagueTeam, which loads one team at a time, applies a change and saves it.
 * ResetLeagueStatistics strings the chosen jobs together and reloads tables in memory after their
 * files have changed. DeletePlayoffFolder stands apart, with its own checks on what may be
 * removed. Both ask the user before they change anything.
 */
#include "office/LeagueTools.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>
#include <system_error>

#include "office/SeasonReset.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PlayoffsFile.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kPlayoffFolderSuffix = "-Playoffs";
constexpr std::string_view kDeletePlayoffQuestion = "Delete League Playoff Folder?";
constexpr std::string_view kPlayoffDeletedMessage = "Playoff Folder Deleted!";
// The rest of a player whose injury must go whatever its length.
constexpr int kAllInjuriesWeeks = 255;
// The season whose data lacks these floors of the defensive ratings.
constexpr int kFloorSeasonYear = 1955;
constexpr std::uint8_t kLeastPassRush = 1;
constexpr std::uint8_t kLeastLinebackerPassDefense = 1;
constexpr std::uint8_t kLeastBackPassDefense = 3;

// The base ratings of the player record, in their order on disk.
constexpr std::size_t kBasePassDefense = 1;
constexpr std::size_t kBasePassRush = 2;

std::string LeagueToolsFolderText(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
  return text;
}

bool LeagueToolsIsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// The two modes differ only for floors above 1: with a floor of 3, a rating of 2 becomes 3, but
// would stay 2 if only zero were raised.
void RaiseTo(std::uint8_t& rating, std::uint8_t least, bool onlyFromZero) {
  if (onlyFromZero ? rating == 0 : rating < least) rating = least;
}

void ApplyDefenseFloors(PlayerRecord& p) {
  // The stored position may be padded with blanks, which would defeat the exact comparisons below.
  // The three lists do not overlap, so a player gets at most one floor.
  const std::string_view position = TrimRightBlanks(p.defensePosition);
  if (LeagueToolsIsOneOf(position, {"DL", "DT", "DE"}))
    RaiseTo(p.baseDefenseRatings[kBasePassRush], kLeastPassRush, true);
  if (LeagueToolsIsOneOf(position, {"LB", "OLB", "ILB"}))
    RaiseTo(p.baseDefenseRatings[kBasePassDefense], kLeastLinebackerPassDefense, true);
  if (LeagueToolsIsOneOf(position, {"S", "CB", "DB"}))
    RaiseTo(p.baseDefenseRatings[kBasePassDefense], kLeastBackPassDefense, false);
}

void RestPlayers(PlaySide& side, int weeks) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = side.players[slot];
    const int games = b.player.injuryGames;
    // With 4 weeks, 6 games left become 2, while 4 or 3 become 0; the test keeps the byte from
    // wrapping below zero. At 255 weeks every value ends at 0, as a byte holds no more.
    b.player.injuryGames = static_cast<std::uint8_t>(games >= weeks ? games - weeks : 0);
    // A player still hurt keeps his injury kind and depth status; both go only when no games are
    // left.
    if (b.player.injuryGames != 0) continue;
    b.player.injuryKind = 0;
    b.depth.injuryStatus.clear();
  }
  // The floors are applied here because every team passes through this step. Repeating it changes
  // nothing, since a raised rating already meets its floor.
  if (side.team.seasonYear != kFloorSeasonYear) return;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) ApplyDefenseFloors(side.players[slot].player);
}

// Matches the file list's pattern "*<marker>*" without regard to case.
bool NameHolds(std::string_view name, std::string_view marker) {
  // The marker may stand anywhere in the name, so "game.hal.bak" matches ".HAL" too.
  const auto it = std::search(name.begin(), name.end(), marker.begin(), marker.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it != name.end();
}

bool LeagueToolsSameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Compares the folders themselves and not their spelling; a path that cannot be examined counts
  // as different.
  return fs::equivalent(a, b, error) && !error;
}

// The one thing that makes a folder the league's to remove: its own rules
// call it a playoff folder.
bool MarkedAsPlayoffFolder(const fs::path& folder) {
  const fs::path rulesFile = ResolveInFolder(folder, kLeagueRulesFileName);
  auto bytes = std::make_unique<std::array<std::uint8_t, LeagueRulesRecord::kLength>>();
  // A FileError from here is left to RefusalToRemove, which turns it into a refusal.
  ReadRecord(rulesFile, LeagueRulesRecord::kLength, 1, *bytes);
  return DecodeRecord<LeagueRulesRecord>(*bytes).IsPlayoffFolder == 1;
}

// Why `folder` may not be removed as the league's playoff folder; empty when
// it may.
std::string RefusalToRemove(const fs::path& folder, const fs::path& seasonsFolder) {
  std::error_code error;
  // The status is taken without following links, so a link to a folder is refused as not being a
  // folder.
  const fs::file_status status = fs::symlink_status(folder, error);
  if (error || !fs::is_directory(status)) return folder.string() + " is not a folder, so it was not deleted.";
  if (!LeagueToolsSameFolder(folder.parent_path(), seasonsFolder))
    return folder.string() + " is not in the seasons folder, so it was not deleted.";
  try {
    if (!MarkedAsPlayoffFolder(folder)) return folder.string() + " is not a playoff folder, so it was not deleted.";
  } catch (const FileError& e) {
    return folder.string() + " could not be checked, so it was not deleted.\n" + e.what();
  }
  return {};
}

}  // namespace

// WeeksOffFor takes an item's position as its number of weeks, so "None" must stay first and the
// last item must stand at kDeleteAllInjuriesIndex.
std::vector<std::string> WeeksListItems() {
  std::vector<std::string> items{"None"};
  for (int w = 1; w <= kMostWeeksOff; ++w) items.push_back(std::to_string(w) + " weeks");
  items.emplace_back("Delete All Injuries");
  return items;
}

int WeeksOffFor(int weeksIndex, bool deleteAllInjuries) {
  if (deleteAllInjuries || weeksIndex >= kDeleteAllInjuriesIndex) return kAllInjuriesWeeks;
  // Index 3 gives 3 weeks, and a negative index, as when nothing is selected, gives 0.
  return std::max(weeksIndex, 0);
}

bool ForEachLeagueTeam(LeagueToolsContext& tools, bool bulkSave, const std::function<void(PlaySide&)>& change) {
  TeamLoadContext load{tools.program.setup.LeagueFolder, tools.league.rules,
                       tools.league.teams.TeamCities,    tools.program.parks,
                       tools.program.eraTables,          tools.prompt};
  load.lineupBuildSuspended = bulkSave;
  load.changes = &tools.league.changes;
  load.draftLeagueSizeFactor = tools.league.teams.DraftTeamShare > 0 ? tools.league.teams.DraftTeamShare : 100.0;
  // One side on the heap serves all teams in turn, so `change` must not keep a reference to it
  // after returning.
  auto side = std::make_unique<PlaySide>();
  bool all = true;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (TrimBlanks(tools.league.teams.TeamCities[team]).empty()) continue;
    // A team that fails to load is neither changed nor saved, so an incomplete side is not written
    // back. The loop goes on with the other teams, and the result is false.
    if (!LoadTeam(*side, team, load)) {
      all = false;
      continue;
    }
    change(*side);
    if (!SaveTeam(*side, load)) all = false;
  }
  return all;
}

bool ResetLeagueStatistics(LeagueToolsContext& tools, const StatisticsResetChoice& choice) {
  const fs::path folder = tools.program.setup.LeagueFolder;
  const std::string question = "Reset " + LeagueToolsFolderText(folder) + " league file?";
  if (!tools.prompt.AskYesNo(question, question, PromptKind::Critical)) return false;
  tools.program.GameInProgress = false;

  if (choice.resetStatistics) {
    TeamLoadContext load{
        folder,      tools.league.rules, tools.league.teams.TeamCities, tools.program.parks, tools.program.eraTables,
        tools.prompt};
    load.changes = &tools.league.changes;
    ResetStats(load, ResetMode::Season);
    // ResetStats works on the league folder, so the schedule in memory is read again afterwards.
    LoadSchedule(folder, tools.league.teams.TeamCities, tools.league.schedule, tools.prompt);
  }
  // ResetRecords edits a book of its own, so the league's book in memory is reloaded once the
  // cleared one is saved.
  if (choice.leagueRecords && ResetRecords(folder, tools.prompt))
    LoadLeagueRecords(folder, tools.league.records, tools.prompt);
  if (choice.allTimeRecords) ResetRecords(AllTimeRecordBookFolder(tools.program.folders), tools.prompt);
  if (choice.weeksIndex > 0) WEEKSOFF(tools, choice.weeksIndex, false);
  // When both choices are set, this second pass ends whatever injuries the first only shortened.
  if (choice.deleteAllInjuries) WEEKSOFF(tools, choice.weeksIndex, true);

  if (choice.resetStatistics) {
    DeleteSavedGamesAndFilms(folder);
    TeamListLoadOptions teamsOnly;
    teamsOnly.teamsOnly = true;
    LoadLeagueTeamList(folder, tools.league.teams, tools.prompt, teamsOnly);
  }
  tools.program.NewsRebuildPending = true;
  return true;
}

bool ResetRecords(const fs::path& recordBookFolder, Prompt& prompt) {
  auto book = std::make_unique<RecordBook>();
  // The book is loaded and not built afresh, so anything it holds besides these entries is carried
  // over. If loading fails, nothing is written.
  if (!LoadLeagueRecords(recordBookFolder, *book, prompt)) return false;
  for (int place = 1; place <= kRecordPlaces; ++place) {
    for (int kind = 1; kind <= kRecordKinds; ++kind) {
      RecordBookEntry& entry = book->At(place, kind);
      entry.RecordValue = 0;
      entry.RecordHolder.clear();
      entry.RecordTeam.clear();
      entry.RecordDate.clear();
    }
  }
  return SaveLeagueRecords(recordBookFolder, *book, prompt);
}

bool WEEKSOFF(LeagueToolsContext& tools, int weeksIndex, bool deleteAllInjuries) {
  const int weeks = WeeksOffFor(weeksIndex, deleteAllInjuries);
  return ForEachLeagueTeam(tools, true, [weeks](PlaySide& side) { RestPlayers(side, weeks); });
}

int DeleteSavedGamesAndFilms(const fs::path& leagueFolder) {
  int deleted = 0;
  for (std::string_view marker : {".HAL", ".flm"}) {
    std::error_code error;
    std::vector<fs::path> files;
    // Matches are collected before any is removed, because deleting while a directory is being
    // iterated makes it unspecified what the iterator still sees. Links and subfolders are passed
    // over.
    for (fs::directory_iterator it(leagueFolder, error), end; !error && it != end; it.increment(error)) {
      std::error_code kind;
      if (it->is_regular_file(kind) && !it->is_symlink(kind) && NameHolds(it->path().filename().string(), marker))
        files.push_back(it->path());
    }
    for (const fs::path& file : files) {
      std::error_code ignored;
      // Only files really removed are counted; one that cannot be removed does not stop the rest.
      if (fs::remove(file, ignored)) ++deleted;
    }
  }
  return deleted;
}

fs::path PlayoffFolderOf(const fs::path& leagueFolder) {
  // A path ending in a separator has no file name, so "Seasons/1999/" is first cut to
  // "Seasons/1999" and then gives "Seasons/1999-Playoffs".
  const fs::path folder = leagueFolder.has_filename() ? leagueFolder : leagueFolder.parent_path();
  return folder.parent_path() / (folder.filename().string() + std::string(kPlayoffFolderSuffix));
}

bool CanDeletePlayoffFolder(const LeagueRulesRecord& rules) {
  return rules.IsPlayoffFolder == 0 && rules.PlayoffFolderCreated == 1;
}

bool DeletePlayoffFolder(LeagueToolsContext& tools) {
  Prompt& prompt = tools.prompt;
  if (!prompt.AskYesNo(kDeletePlayoffQuestion, kDeletePlayoffQuestion, PromptKind::Critical)) return false;
  const fs::path leagueFolder = tools.program.setup.LeagueFolder;
  const fs::path playoffs = PlayoffFolderOf(leagueFolder);

  std::error_code error;
  // A folder that is already gone is no failure: the bracket and the flag below are still cleared.
  // A dangling link counts as present and so meets the refusal.
  const bool present = fs::exists(fs::symlink_status(playoffs, error));
  if (present) {
    const std::string refusal = RefusalToRemove(playoffs, tools.program.folders.seasons);
    if (!refusal.empty()) {
      prompt.Inform(refusal, kDeletePlayoffQuestion);
      return false;
    }
    // The folder goes first: if this fails, the bracket and the created flag are untouched and the
    // deletion can be tried again.
    fs::remove_all(playoffs, error);
    if (error) {
      prompt.Inform("The playoff folder " + playoffs.string() + " could not be deleted.\n" + error.message(),
                    kDeletePlayoffQuestion);
      return false;
    }
  }

  try {
    ReplaceFileAtomically(ResolveInFolder(leagueFolder, kPlayoffsFileName), std::string_view{});
  } catch (const FileError& e) {
    prompt.Inform(std::string("The playoff bracket could not be emptied.\n") + e.what(), kDeletePlayoffQuestion);
    return false;
  }
  // The flag is cleared in a copy, and the league's rules and bracket in memory change only after
  // the save succeeds, so a failed save leaves both as they were.
  LeagueRulesRecord rules = tools.league.rules;
  rules.PlayoffFolderCreated = 0;
  if (!SaveLeagueRules(leagueFolder, rules, prompt)) return false;
  tools.league.rules = rules;
  tools.league.playoffs = Playoffs{};
  prompt.Inform(kPlayoffDeletedMessage, kPlayoffDeletedMessage);
  return true;
}

}  // namespace fb
