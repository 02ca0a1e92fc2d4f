/*
 * Makes a cleared copy of the regular season beside it, swaps that copy in, and moves the program
 * between the two folders. CreatePlayoffFolderCommand and ToggleSeasonMode ask the questions and
 * hand over to CreatePlayoffModule, which gathers results with RegularSeasonPlayoffs, has Build
 * fill a staging folder, and lets MoveIntoPlace rename it. A step that fails throws, and the
 * handlers in CreatePlayoffModule turn the exception into a message. The gathered Playoffs object
 * is saved twice: by Build in the staging folder, and in the regular folder after the move.
 */
#include "seasonscreen/PlayoffFolder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "office/SeasonReset.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "season/PlayoffPicture.h"
#include "season/Standings.h"
#include "store/PlayoffsFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlayoffEnding = "-Playoffs";
constexpr std::string_view kCreationTitle = "Create Playoff Folder";
constexpr std::string_view kCreating = "Creating Playoffs";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Saved games and game films belong to the season they were made in; the
// journal of an operation on the regular season is that folder's own (the
// session that read it has applied it).
bool LeftBehind(const fs::path& file) {
  const std::string name = Lower(file.filename().string());
  // The endings are searched for anywhere in the lowered name, so "week1.hal.bak" stays behind as
  // well as "WEEK1.HAL". The journal is matched by prefix, so names that merely begin with it are
  // left too.
  return name.find(".hal") != std::string::npos || name.find(".flm") != std::string::npos ||
         name.starts_with(Lower(kJournalFileName));
}

// A path ending in a separator has an empty filename(), which would spoil the names derived from
// it and make parent_path() return the folder itself. A lone "/" is kept, since at least one
// character must remain.
fs::path WithoutTrailingSeparator(const fs::path& folder) {
  std::string text = folder.string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}

// Shows the caption followed by one dot for each stage reached, so stage 3 reads "Creating
// Playoffs...". The callback may be unset.
void Progress(PlayoffFolderServices& s, int dots) {
  if (s.progress) s.progress(std::string(kCreating) + std::string(static_cast<std::size_t>(dots), '.'));
}

// Carries the failures that the loaders and savers report as false, so that they leave Build by
// the same way as file errors do.
class CreationFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies the top level only; subfolders are skipped. Each copy is checked by size, not by content,
// and the first mismatch abandons the creation.
void CopySeasonFiles(const fs::path& regular, const fs::path& building) {
  for (const fs::directory_entry& entry : fs::directory_iterator(regular)) {
    if (!entry.is_regular_file() || LeftBehind(entry.path())) continue;
    const fs::path copy = building / entry.path().filename();
    fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
    if (fs::file_size(copy) != fs::file_size(entry.path()))
      throw CreationFailed(entry.path().filename().string() + " was not copied whole.");
  }
}

// The record of the regular season's results and its standings.
Playoffs RegularSeasonPlayoffs(PlayoffFolderServices& s, const fs::path& regular) {
  Playoffs playoffs;
  if (!LoadPlayoffs(regular, playoffs, s.prompt)) throw CreationFailed("The playoffs could not be read.");
  // This is a reference into `playoffs`, so what is written through it below is part of the object
  // returned.
  PlayoffRecord& record = playoffs.InUse();
  const TeamCityTable& cities = s.league.teams.TeamCities;
  {
    FolderSession folder(regular);
    for (int t = 1; t <= kTeamSlotCount; ++t) {
      // A fresh record for each slot keeps one team's results from leaking into the next. A slot
      // without a city gets the default figures, which replace whatever the loaded playoff record
      // held there.
      TeamRecord team;
      if (!TrimBlanks(cities[t]).empty()) team = ReadTeamRecord(folder, t);
      record.RegularSeasonWins[t] = team.won;
      record.RegularSeasonLosses[t] = team.lost;
      record.RegularSeasonTies[t] = team.tied;
    }
  }
  // The session above has ended with its block before the standings read the same folder. They are
  // ranked from the regular folder, because the copy's season figures get cleared.
  const StandingsTable standings = RankStandings(regular, cities, s.league.rules.RulesYear);
  StorePlayoffPicture(standings, record);
  return playoffs;
}

// Every team's plan has been saved by the reset; the one-time upgrade of
// older plans has nothing left to do in the new folder.
void MarkGamePlansUpgraded(const fs::path& building, const TeamCityTable& cities) {
  FolderSession folder(building);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (TrimBlanks(cities[t]).empty()) continue;
    TeamGamePlan plan = ReadGamePlan(folder, t);
    plan.PlayerUpgradeMarker1 = TeamGamePlan::kPlayerUpgradeMarker1;
    WriteGamePlan(folder, t, plan);
  }
  // One commit follows the whole loop, so an exception on any team's plan leaves before it.
  folder.Commit();
}

// The old playoff folder, if any, goes aside first so that none of its
// files outlives the new one.
void MoveIntoPlace(const fs::path& building, const fs::path& target) {
  // For a target named "Fall-Playoffs" the old folder waits as ".Fall-Playoffs.old" in the same
  // parent, so the moves are plain renames. A leftover of that name is removed first, because it
  // would block the rename.
  const fs::path aside = target.parent_path() / ("." + target.filename().string() + ".old");
  std::error_code ignored;
  fs::remove_all(aside, ignored);
  const bool hadOld = fs::exists(target);
  if (hadOld) fs::rename(target, aside);
  try {
    fs::rename(building, target);
  } catch (const fs::filesystem_error&) {
    // Puts the old folder back under its own name. An error here is ignored so that the rename
    // failure that caused it is the one reported.
    if (hadOld) fs::rename(aside, target, ignored);
    throw;
  }
  fs::remove_all(aside, ignored);
}

// Fills the staging folder in a fixed order: the copy comes first because the empty schedule, the
// playoff record and the rules each replace a file it may have brought along. The reset needs
// those rules, and the plans are marked only after the reset has saved them.
void Build(PlayoffFolderServices& s, const fs::path& regular, const fs::path& building, const Playoffs& playoffs) {
  Progress(s, 1);
  fs::create_directories(building);
  CopySeasonFiles(regular, building);
  ReplaceFileAtomically(ResolveInFolder(building, kScheduleFileName), std::string_view{});
  Progress(s, 2);
  if (!SavePlayoffs(building, playoffs, s.prompt)) throw CreationFailed("The playoffs could not be saved.");

  // The rules say "playoff folder" before the reset runs, so that the reset
  // keeps the link to the regular season.
  LeagueRulesRecord rules = s.league.rules;
  // `rules` is a copy, so the league in memory still counts as a regular season if a later step
  // fails.
  rules.IsPlayoffFolder = 1;
  rules.PlayoffFolderCreated = 1;
  rules.PlayoffSourceFolder = regular.string() + static_cast<char>(fs::path::preferred_separator);
  if (!SaveLeagueRules(building, rules, s.prompt)) throw CreationFailed("The rules could not be saved.");
  Progress(s, 3);
  TeamLoadContext load{building, rules, s.league.teams.TeamCities, s.program.parks, s.program.eraTables, s.prompt};
  if (!ResetStats(load, ResetMode::PlayoffCreation))
    throw CreationFailed("The season figures of the playoff folder could not be cleared.");
  MarkGamePlansUpgraded(building, s.league.teams.TeamCities);
  Progress(s, 4);
}

bool AnyGameWithStatus(const Schedule& schedule, std::string_view status) {
  return std::any_of(schedule.ScheduleGames.begin(), schedule.ScheduleGames.end(),
                     [&](const ScheduleGame& g) { return g.GameStatus == status; });
}

bool OpenPlayoffOrRegularFolder(PlayoffFolderServices& s, const fs::path& folder) {
  // With an error code, is_directory reports an unreadable path as false instead of throwing. The
  // empty path that RegularSeasonFolderOf gives for a name without the ending is refused here too.
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) {
    s.prompt.Inform("The season folder " + folder.string() + " could not be found.", kCreationTitle);
    return false;
  }
  if (!s.openSeasonFolder || !s.openSeasonFolder(folder)) return false;
  // Set only after the folder has opened, so a refused switch leaves the flag alone.
  s.program.NewsRebuildPending = true;
  return true;
}

}  // namespace

fs::path RegularSeasonFolderOf(const fs::path& playoff) {
  const fs::path bare = WithoutTrailingSeparator(playoff);
  std::string name = bare.filename().string();
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The name must be longer than the ending: "Fall-playoffs" gives "Fall", while a folder called
  // just "-Playoffs" gives an empty path. The comparison uses the upper-case copy, and the cut is
  // made in the original name to keep its case.
  if (name.size() <= kPlayoffEnding.size() || !upper.ends_with("-PLAYOFFS")) return {};
  name.resize(name.size() - kPlayoffEnding.size());
  return bare.parent_path() / name;
}

bool CreatePlayoffModule(PlayoffFolderServices& s) {
  if (s.program.InternetClient) return false;
  // Held by value, because opening the new folder at the end may change the program's current
  // folder while this path is still in use.
  const fs::path regular = WithoutTrailingSeparator(s.program.setup.LeagueFolder);
  const fs::path target = PlayoffFolderOf(regular);
  const fs::path building = regular.parent_path() / ("." + target.filename().string() + ".build");
  std::error_code ignored;
  // Clears what an interrupted earlier attempt may have left, so that no stale file ends up in the
  // new folder.
  fs::remove_all(building, ignored);
  bool built = false;
  Playoffs playoffs;
  try {
    playoffs = RegularSeasonPlayoffs(s, regular);
    Build(s, regular, building, playoffs);
    MoveIntoPlace(building, target);
    built = true;
  } catch (const CreationFailed& e) {
    s.prompt.Inform("The playoff folder could not be created. Nothing was changed.\n" + std::string(e.what()),
                    kCreationTitle);
  } catch (const FileError& e) {
    s.prompt.Inform("The playoff folder could not be created. Nothing was changed.\n" + std::string(e.what()),
                    kCreationTitle);
  } catch (const fs::filesystem_error& e) {
    s.prompt.Inform("The playoff folder could not be created. Nothing was changed.\n" + std::string(e.what()),
                    kCreationTitle);
  }
  // Does nothing after a successful move, since the folder no longer has this name; after a
  // failure it discards the partial copy.
  fs::remove_all(building, ignored);
  if (s.progress) s.progress({});
  if (!built) return false;

  // Last: only a folder in place is recorded as created.
  SavePlayoffs(regular, playoffs, s.prompt);
  s.league.rules.PlayoffFolderCreated = 1;
  SaveLeagueRules(regular, s.league.rules, s.prompt);
  // The result does not depend on this opening: the folder exists by now, even if the program
  // stays in the regular season.
  OpenPlayoffOrRegularFolder(s, target);
  return true;
}

bool CreatePlayoffFolderCommand(PlayoffFolderServices& s) {
  const LeagueRulesRecord& rules = s.league.rules;
  if (rules.IsPlayoffFolder == 1) {
    s.prompt.Inform(kIsPlayoffModule, kIsPlayoffModule);
    return false;
  }
  if (rules.PlayoffFolderCreated == 1) {
    s.prompt.Inform(kPlayoffModuleExists, kPlayoffModuleExists);
    return false;
  }
  // The schedule is loaded again so that the question about unplayed games rests on the file. That
  // question comes up only if such a game exists, and declining either question ends the command
  // before anything is built.
  LoadSchedule(s.program.setup.LeagueFolder, s.league.teams.TeamCities, s.league.schedule, s.prompt);
  if (AnyGameWithStatus(s.league.schedule, kGameUnplayed) &&
      !s.prompt.AskYesNo(kUnplayedGamesQuestion, kUnplayedGamesQuestion, PromptKind::Critical))
    return false;
  if (!s.prompt.AskYesNo(kCreatePlayoffModuleQuestion, kCreatePlayoffModuleQuestion)) return false;
  return CreatePlayoffModule(s);
}

bool ToggleSeasonMode(PlayoffFolderServices& s) {
  if (s.program.InternetClient) return false;
  const fs::path& folder = s.program.setup.LeagueFolder;
  // The way back to the regular season asks nothing and ignores unplayed games; those matter only
  // when leaving the regular season.
  if (s.league.rules.IsPlayoffFolder == 1) return OpenPlayoffOrRegularFolder(s, RegularSeasonFolderOf(folder));

  LoadSchedule(folder, s.league.teams.TeamCities, s.league.schedule, s.prompt);
  if (AnyGameWithStatus(s.league.schedule, kGameUnplayed) &&
      !s.prompt.AskYesNo(kUnplayedGamesQuestion, kUnplayedGamesQuestion, PromptKind::Critical))
    return false;
  if (s.league.rules.PlayoffFolderCreated == 0) {
    if (!s.prompt.AskYesNo(kCreatePlayoffModuleQuestion, kCreatePlayoffModuleQuestion)) return false;
    return CreatePlayoffModule(s);
  }
  return OpenPlayoffOrRegularFolder(s, PlayoffFolderOf(folder));
}

// Judges by the end of the folder path in any case, then by the label, so a wrong folder is
// reported before a wrong mode. The label must read exactly "Playoffs" apart from surrounding
// blanks.
std::string UnscheduledPlayoffRefusal(const fs::path& leagueFolder, std::string_view seasonModeCaption) {
  std::string upper = WithoutTrailingSeparator(leagueFolder).string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!upper.ends_with("PLAYOFFS")) return std::string(kNotPlayoffFolder);
  if (TrimBlanks(seasonModeCaption) != "Playoffs") return std::string(kSwitchToPlayoffMode);
  return {};
}

}  // namespace fb
