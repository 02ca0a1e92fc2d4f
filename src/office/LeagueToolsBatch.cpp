/*
 * Runs the league-wide batch jobs: the roster tasks, the two draft tasks and the default photo
 * names. PerformRosterTasks, PerformDraftTasks and ResetPlayerPhotos ask first, run what was
 * checked, flag the news for a rebuild and return true once the user agrees, even if a task
 * reported trouble. Most tasks are a small change handed to ForEachLeagueTeam, which loads and
 * saves each team. ReleasePlayers walks the teams itself, so that a team and its players' pool
 * entries share one folder session. Releasing has to come before erasing, because erasing removes
 * the rosters the players are read from.
 */
#include "office/LeagueToolsBatch.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "coach/DefaultPlans.h"
#include "coach/UsageDefaults.h"
#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BigGames.h"
#include "postgame/GameResults.h"
#include "roster/DepthChart.h"
#include "roster/LineupAutofill.h"
#include "store/DraftLog.h"
#include "store/FormationLineups.h"
#include "store/RosterFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"
#include "team/FieldPictures.h"
#include "team/PlayerSalary.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

// The draft's own text of its picks, started afresh with its log.
constexpr std::string_view kDraftTextFileName = "DRAFT.TXT";
// The position-group settings a released player goes to the pool with.
constexpr std::uint8_t kNormalUsageSetting = 3;
constexpr std::size_t kPhotoNameWidth = 30;
// Only this many leading entries of the depth values are zeroed on release; later entries keep
// what they held.
constexpr int kChartsOnThePlayerRecord = 5;

// Gives the folder with exactly one separator added when it lacks one, so the question reads the
// same whether or not the setup's path ends in a separator.
std::string LeagueToolsBatchFolderText(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
  return text;
}

bool LeagueToolsBatchAsk(LeagueToolsContext& tools, std::string_view what) {
  const std::string question =
      "Reset " + LeagueToolsBatchFolderText(tools.program.setup.LeagueFolder) + " " + std::string(what) + "?";
  return tools.prompt.AskYesNo(question, question, PromptKind::Critical);
}

void ReportPool(Prompt& prompt, const FileError& e) {
  prompt.Inform(std::string("The free-agent pool could not be updated.\n") + e.what(), "Free Agents");
}

// Recomputes the pool's salaries in one folder session that is committed after the last agent, so
// a file error on the way skips the commit. `whole` is only ever lowered here, which keeps a
// failure the caller has already noted.
void ResetAgentSalaries(LeagueToolsContext& tools, bool& whole) {
  try {
    FolderSession folder(tools.program.setup.LeagueFolder);
    const int count = FreeAgentCount(AgentsFileLength(folder));
    for (int a = 1; a <= count; ++a) {
      // Agents count from 1 and blocks lie end to end: agent 1 starts at byte 0, agent 3 at 2 *
      // kPlayerBlockBytes.
      const std::uint64_t at = static_cast<std::uint64_t>(a - 1) * kPlayerBlockBytes;
      const std::vector<std::uint8_t> records = folder.Read(kAgentsFileName, at, kPlayerBlockBytes);
      PlayerBlock agent = DecodePlayerBlock(records, {});
      ComputePlayerSalary(agent, tools.program.eraTables);
      // Only the player record takes the salary; the agent's other records
      // stay as the pool holds them.
      folder.Write(kAgentsFileName, at, EncodeRecord(agent.player));
    }
    folder.Commit();
  } catch (const FileError& e) {
    ReportPool(tools.prompt, e);
    whole = false;
  }
}

// Strips a player of what ties him to his team: formation slots, special-teams marks and depth
// places. It changes only the block in memory; ReleasePlayers must then append it to the pool and
// save the team.
void ReleaseToPool(PlayerBlock& b) {
  b.player.teamNumber = kInPoolTeamNumber;
  b.ratings.offenseFormationSlots.fill(0);
  b.ratings.defenseFormationSlots.fill(0);
  for (std::uint8_t* mark :
       {&b.player.kickoffKicker, &b.player.longSnapper, &b.player.holder, &b.player.kickReturnerNumber,
        &b.player.puntReturner, &b.player.punter, &b.player.kicker, &b.depth.secondPuntReturner})
    *mark = 0;
  std::fill_n(b.depth.depthValues.begin(), kChartsOnThePlayerRecord, std::uint8_t{0});
  b.player.usageSettings.fill(kNormalUsageSetting);
}

// The error code overload keeps a missing or undeletable file from throwing, so callers go on to
// the next name and are not told.
void RemoveQuietly(const fs::path& folder, std::string_view name) {
  std::error_code ignored;
  fs::remove(ResolveInFolder(folder, name), ignored);
}

void ReloadTeamList(LeagueToolsContext& tools) {
  TeamListLoadOptions teamsOnly;
  teamsOnly.teamsOnly = true;
  LoadLeagueTeamList(tools.program.setup.LeagueFolder, tools.league.teams, tools.prompt, teamsOnly);
}

// Load settings for ReleasePlayers' own loop, with the building of lineups suspended. The caller
// sets `folder` for each team.
TeamLoadContext LoadContext(LeagueToolsContext& tools) {
  TeamLoadContext load{tools.program.setup.LeagueFolder, tools.league.rules,
                       tools.league.teams.TeamCities,    tools.program.parks,
                       tools.program.eraTables,          tools.prompt};
  load.lineupBuildSuspended = true;
  load.changes = &tools.league.changes;
  return load;
}

// Keeps letters, digits and the punctuation a file name may carry.
char PhotoNameCharacter(char c) {
  // The comparison must be unsigned: where char is signed, an accented letter such as byte 0xE9
  // would be negative, fall below 32 and turn into "_".
  const auto u = static_cast<unsigned char>(c);
  if (u < 32 || u == 127) return '_';
  switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return '_';
    default:
      return c;
  }
}

}  // namespace

bool PerformRosterTasks(LeagueToolsContext& tools, const RosterTaskChoice& choice) {
  if (!LeagueToolsBatchAsk(tools, "roster files")) return false;
  // The table order is the running order, and it matters when related boxes are both checked: the
  // depth charts and lineups are cleared before the default ones are made, so the new ones remain.
  const std::pair<bool, bool (*)(LeagueToolsContext&)> tasks[] = {
      {choice.salaries, ResetSalary},           {choice.allActive, RESETACTIVE},
      {choice.realUsage, ResetUsage},           {choice.clearDepth, EraseDepthCharts},
      {choice.defaultDepth, ResetDepthCharts},  {choice.clearLineups, ResetAllTeamLineups},
      {choice.autofill, ResetAutofill},         {choice.defaultCoaches, RESETCOACHES},
      {choice.genericLogos, AssignGenericLogos}};
  for (const auto& [checked, task] : tasks)
    if (checked) task(tools);
  tools.program.NewsRebuildPending = true;
  return true;
}

// The pool is worked through even when a team failed; the result is true only if both parts went
// through.
bool ResetSalary(LeagueToolsContext& tools) {
  const EraTables& era = tools.program.eraTables;
  bool whole = ForEachLeagueTeam(tools, true, [&era](PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) ComputePlayerSalary(side, slot, era);
  });
  ResetAgentSalaries(tools, whole);
  return whole;
}

// Sets status 0 in every slot without looking at whether a player fills it.
bool RESETACTIVE(LeagueToolsContext& tools) {
  return ForEachLeagueTeam(tools, true, [](PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side.players[slot].player.status = 0;
  });
}

bool ResetUsage(LeagueToolsContext& tools) {
  return ForEachLeagueTeam(tools, true, [](PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // Slots whose player does not carry this team's number keep their usage as it is.
      if (side.players[slot].player.teamNumber != side.teamNumber) continue;
      ComputePlayerUsageWeight(side, slot);
      SetDefaultPlayerUsageFlags(side, slot);
    }
  });
}

bool EraseDepthCharts(LeagueToolsContext& tools) {
  return ForEachLeagueTeam(tools, true, [](PlaySide& side) { ClearDepthCharts(side); });
}

bool ResetDepthCharts(LeagueToolsContext& tools) {
  const EraTables& era = tools.program.eraTables;
  return ForEachLeagueTeam(tools, true, [&era](PlaySide& side) { ComputerDepth(side, era); });
}

// Needs the plain save: a bulk save would leave the stored formation slots as they were and the
// erased lineups would never reach the file.
bool ResetAllTeamLineups(LeagueToolsContext& tools) {
  tools.program.GameInProgress = false;
  return ForEachLeagueTeam(tools, false, [](PlaySide& side) { EraseLineups(side); });
}

// Builds each side's lineups first and then fills them, both with default-constructed settings. As
// in ResetAllTeamLineups, the plain save is what stores the result.
bool ResetAutofill(LeagueToolsContext& tools) {
  tools.program.GameInProgress = false;
  return ForEachLeagueTeam(tools, false, [](PlaySide& side) {
    BuildGameLineups(side, LineupBuildContext{});
    AutofillLineups(side, LineupFillSituation{});
  });
}

bool RESETCOACHES(LeagueToolsContext& tools) {
  const EraTables& era = tools.program.eraTables;
  // A share of zero or less counts as 100, so the plan generators always get a positive number; a
  // stored 60 is passed on as 60.
  const double share = tools.league.teams.DraftTeamShare > 0 ? tools.league.teams.DraftTeamShare : 100.0;
  return ForEachLeagueTeam(tools, true, [&era, share](PlaySide& side) {
    const DefaultPlanInputs inputs{side, era, share};
    GenerateDefaultOffensePlan(side.plan, inputs);
    GenerateDefaultDefensePlan(side.plan, inputs);
  });
}

bool AssignGenericLogos(LeagueToolsContext& tools) {
  const ParkTable& parks = tools.program.parks;
  return ForEachLeagueTeam(tools, false, [&parks](PlaySide& side) {
    bool genericLogo = true;
    AssignFieldPictures(side, parks, genericLogo);
  });
}

bool PerformDraftTasks(LeagueToolsContext& tools, const DraftTaskChoice& choice) {
  const std::string question =
      "Reset " + LeagueToolsBatchFolderText(tools.program.setup.LeagueFolder) + " league files for drafting?";
  if (!tools.prompt.AskYesNo(question, question, PromptKind::Critical)) return false;
  // Must run before EraseTeams, which deletes the roster files and blanks the cities; afterwards
  // this loop would find no team to release.
  if (choice.releasePlayers) ReleasePlayers(tools);
  if (choice.eraseTeams) EraseTeams(tools);
  tools.program.NewsRebuildPending = true;
  return true;
}

// Each team gets a session of its own, committed only after its players are in the pool and the
// team is saved. A team that fails is left out and the loop goes on, so teams already committed
// stay released and the result is false.
bool ReleasePlayers(LeagueToolsContext& tools) {
  const fs::path folder = tools.program.setup.LeagueFolder;
  RemoveQuietly(folder, kDraftLogFileName);
  RemoveQuietly(folder, kDraftTextFileName);
  ReloadTeamList(tools);
  TeamLoadContext load = LoadContext(tools);
  auto side = std::make_unique<PlaySide>();
  bool whole = true;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (TrimBlanks(tools.league.teams.TeamCities[team]).empty()) continue;
    // The last pass left this pointing at a session that has since been destroyed, so it has to be
    // cleared before the next load.
    load.folder = nullptr;
    if (!LoadTeam(*side, team, load)) {
      whole = false;
      continue;
    }
    try {
      FolderSession session(folder);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        PlayerBlock& b = side->players[slot];
        // Passes over slots that hold no player of this team, so they are not appended to the
        // pool.
        if (b.player.teamNumber != team) continue;
        ReleaseToPool(b);
        AppendFreeAgent(session, b);
      }
      // Saving through the open session puts the team's changes together with the pool's. If the
      // save fails, the `continue` below leaves before the commit.
      load.folder = &session;
      if (!SaveTeam(*side, load)) {
        whole = false;
        continue;
      }
      session.Commit();
    } catch (const FileError& e) {
      ReportPool(tools.prompt, e);
      whole = false;
    }
  }
  return whole;
}

// Deletes the files first, then writes the blank city list and reloads the team list from it. The
// result tells only whether the city list was saved; files that could not be deleted do not count.
bool EraseTeams(LeagueToolsContext& tools) {
  const fs::path folder = tools.program.setup.LeagueFolder;
  ReloadTeamList(tools);
  TeamCityTable& cities = tools.league.teams.TeamCities;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (TrimBlanks(cities[team]).empty()) continue;
    RemoveQuietly(folder, RosterFileName(team));
    cities[team].clear();
  }
  for (std::string_view name :
       {kTeamsFileName, kGameResultsFileName, kCoachesFileName, kTeamMiscFileName, kScheduleFileName, kBigGameFileName,
        kDraftLogFileName, kDraftTextFileName, kAlternateFileName})
    RemoveQuietly(folder, name);
  // The first loop skips a city made up only of blanks and leaves its text alone; this makes every
  // entry truly empty before the list is saved.
  for (int team = 1; team <= kTeamSlotCount; ++team) cities[team].clear();
  const bool saved = SaveCityList(folder, cities, tools.prompt);
  // Brings the team list in memory into line with the files just removed and written; the schedule
  // in memory is emptied separately below.
  ReloadTeamList(tools);
  tools.league.schedule = Schedule{};
  return saved;
}

std::vector<std::string> PhotoFileTypes() { return {".jpg", ".jpeg", ".bmp"}; }

// "Smith" and "John" by LastFirst with ".jpg" give "Smith_John.jpg". With a four-character type
// the name has 26 characters of room, so a joined name of 31 loses its last five and the whole
// comes to 30.
std::string DefaultPhotoName(std::string_view last, std::string_view first, PhotoNaming naming,
                             std::string_view fileType) {
  std::string name;
  switch (naming) {
    case PhotoNaming::LastFirst:
      name = std::string(last) + "_" + std::string(first);
      break;
    case PhotoNaming::FirstLast:
      name = std::string(first) + "_" + std::string(last);
      break;
    case PhotoNaming::CommaLastFirst:
      name = std::string(last) + "," + std::string(first);
      break;
    case PhotoNaming::CommaFirstLast:
      name = std::string(first) + "," + std::string(last);
      break;
  }
  std::transform(name.begin(), name.end(), name.begin(), PhotoNameCharacter);
  // The min keeps the unsigned subtraction from wrapping: a type of 30 characters or more leaves
  // no room for the name and is itself cut to 30.
  const std::size_t room = kPhotoNameWidth - std::min(fileType.size(), kPhotoNameWidth);
  if (name.size() > room) name.resize(room);
  return name + std::string(fileType.substr(0, kPhotoNameWidth));
}

// Makes one full pass over the league for each naming, each overwriting the names of the pass
// before. With no naming checked nothing is renamed, yet the result is still true.
bool ResetPlayerPhotos(LeagueToolsContext& tools, const std::vector<PhotoNaming>& namings, std::string_view fileType) {
  if (!LeagueToolsBatchAsk(tools, "player photo names")) return false;
  const std::string type(fileType);
  for (PhotoNaming naming : namings) {
    ForEachLeagueTeam(tools, true, [naming, &type](PlaySide& side) {
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
        side.players[slot].ratings.photoFileName =
            DefaultPhotoName(side.lastNames[slot], side.firstNames[slot], naming, type);
    });
  }
  tools.program.NewsRebuildPending = true;
  return true;
}

}  // namespace fb
