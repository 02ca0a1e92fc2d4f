/*
 * Builds a new season's league folder from an original league, which gives the teams, cities and
 * rules, and a source folder, which gives the players. ModelLeague checks the request, then passes
 * one ModelRun through the stages: source players are gathered into a pool, old roster players are
 * matched against it, the files are written, and the teams are loaded and saved once. The stages
 * talk through the pool entries' teamNumber: kInPoolTeamNumber means unclaimed, and matching
 * replaces it with a team slot that the writing stage reads. The work happens in a hidden folder
 * that is moved to its place only after the last stage succeeds, so the stages must keep their
 * order.
 */
#include "office/LeagueModel.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <span>
#include <system_error>
#include <unordered_map>

#include "office/FreeAgentPool.h"
#include "office/SeasonBrowse.h"
#include "office/SeasonReset.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/LeagueRules.h"
#include "store/PlaySide.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kMissingTitle = "Missing folder";
constexpr std::string_view kModelTitle = "Model League";
constexpr std::string_view kCityFile = "CITY";
// The usage setting every player carried forward starts from.
constexpr std::uint8_t kStartingUsage = 3;
// A pool this size is no pool a league writes.
constexpr std::uintmax_t kLargestPoolFile = 256u << 20;
// A folder name this short is taken for a working name, not a league's.
constexpr std::size_t kShortestLeagueFolderName = 4;

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for accented letters.
std::string LeagueModelUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// Cuts or pads with blanks to exactly `width` characters, so "QB" at width 5 becomes "QB" and
// three blanks.
std::string Fixed(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool LeagueModelIsFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

// A folder that is missing or cannot be opened counts as empty. A sub-folder counts as content
// just as a file does.
bool HoldsFiles(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  return !ec && it != fs::directory_iterator();
}

// Compares what the paths lead to, not their spelling, so a relative path or a link to the same
// folder still matches. A path that does not exist yet equals nothing.
bool LeagueModelSameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// The team list of a folder read straight from its files: browsing must not
// complete a short city list or finish a journal there.
struct FolderTeams {
  TeamCityTable cities;
  // One element more than there are slots, so the vectors are indexed directly by slot number from
  // 1; element 0 stays at its defaults.
  std::vector<TeamRecord> teams = std::vector<TeamRecord>(kTeamSlotCount + 1);
  std::vector<TeamMiscRecord> misc = std::vector<TeamMiscRecord>(kTeamSlotCount + 1);
  // A slot holds a team exactly when its city is neither blank nor NUL-filled. This test decides
  // throughout which slots are read, matched and written.
  bool Holds(int slot) const { return !TrimBlanksAndNuls(std::string_view(cities[slot])).empty(); }
};

// Reads the records of all slots at once and cuts them apart: slot t starts at byte (t - 1) *
// kLength, so slot 3 starts after two whole records. The slicing relies on ReadRecords returning
// kTeamSlotCount full records. R needs a kLength and a DecodeRecord.
template <class R>
std::vector<R> ReadAllSlots(const fs::path& folder, std::string_view file) {
  const auto bytes = ReadRecords(ResolveInFolder(folder, file), R::kLength, 1, kTeamSlotCount);
  const std::span<const std::uint8_t> all(bytes);
  std::vector<R> out(kTeamSlotCount + 1);
  for (int t = 1; t <= kTeamSlotCount; ++t)
    out[static_cast<std::size_t>(t)] =
        DecodeRecord<R>(all.subspan(static_cast<std::size_t>(t - 1) * R::kLength, R::kLength));
  return out;
}

// Without `withMisc` the misc records stay at their defaults, which is enough for the source
// folder, where only the cities are consulted.
FolderTeams ReadFolderTeams(const fs::path& folder, bool withMisc) {
  FolderTeams read;
  const auto cities = ReadAllSlots<CityRecord>(folder, kCityFile);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    const std::string_view city(cities[static_cast<std::size_t>(t)].City);
    // A city of blanks or NULs is stored as an empty string; otherwise only the trailing blanks go
    // and leading ones are kept.
    read.cities[t] = TrimBlanksAndNuls(city).empty() ? std::string{} : std::string(TrimRightBlanks(city));
  }
  read.teams = ReadAllSlots<TeamRecord>(folder, kTeamsFileName);
  if (withMisc) read.misc = ReadAllSlots<TeamMiscRecord>(folder, kTeamMiscFileName);
  return read;
}

// "Smith, John" and "Smith,John" are one man in the data folder's lists.
void DropBlankAfterComma(std::string& fullName) {
  // Only the first comma is looked at and only one blank removed. The size test covers a name that
  // ends in its comma.
  const auto comma = fullName.find(',');
  if (comma != std::string::npos && comma + 1 < fullName.size() && fullName[comma + 1] == ' ')
    fullName.erase(comma + 1, 1);
}

// A player carried forward has no place in any lineup, depth chart or
// special-teams job of his old team, and is neither hurt nor inactive.
void ClearDuties(PlayerBlock& block) {
  PlayerRecord& p = block.player;
  block.ratings.offenseFormationSlots.fill(0);
  block.ratings.defenseFormationSlots.fill(0);
  p.kickReturnerNumber = 0;
  p.puntReturner = 0;
  p.punter = 0;
  p.kicker = 0;
  p.kickoffKicker = 0;
  p.longSnapper = 0;
  p.holder = 0;
  block.depth.secondPuntReturner = 0;
  p.injuryGames = 0;
  p.status = 0;
  p.usageSettings.fill(kStartingUsage);
  block.depth.depthValues.fill(0);
}

// An age of 0 is unknown and fits anything. Otherwise the new age may be one year lower to two
// years higher: a man of 27 in the old league matches 26 to 29, but not 25 or 30. This keeps apart
// namesakes of different ages.
bool AgeFits(int oldAge, int newAge) {
  if (oldAge == 0 || newAge == 0) return true;
  const int gap = newAge - oldAge;
  return gap >= -1 && gap <= 2;
}

// The key ignores case and the blanks or NULs around the name, but not blanks inside it. Both
// matching and duplicate removal compare by this key, so a change here affects both.
std::string LeagueModelNameKey(std::string_view fullName) {
  return LeagueModelUpper(TrimRightBlanks(TrimBlanksAndNuls(fullName)));
}

// A failure the reader has told already.
struct AlreadyTold {};

struct ModelRun {
  // The request and services are held by reference and must outlive the run. ModelLeague fills
  // this struct by position, so the order of the fields matters.
  const LeagueModelRequest& request;
  const LeagueModelServices& services;
  fs::path building;  // the hidden folder the league is built in
  FolderTeams old;
  LeagueRulesRecord rules;
  std::vector<PlayerBlock> pool;  // `ModelPool`
  std::vector<std::string> notFound;
};

// Fills the pool with the source's roster players in slot order, then its free agents. That order
// carries through to the new rosters and decides who is left over when one is full.
void CollectSourcePlayers(ModelRun& run) {
  const fs::path& source = run.request.sourceFolder;
  const FolderTeams teams = ReadFolderTeams(source, false);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!teams.Holds(t)) continue;
    const auto roster = ReadSeasonRoster(source, t, run.services.prompt);
    if (!roster) throw AlreadyTold{};
    for (int m = 1; m <= kMaxPlayerSlot; ++m) {
      // A roster position counts only if the player's own team number names this slot; others are
      // empty or stale entries.
      if (roster->players[m].player.teamNumber != t) continue;
      PlayerBlock entry = roster->players[m];
      DropBlankAfterComma(entry.player.fullName);
      PlayerRatingsRecord& r = entry.ratings;
      // Remembers the team a player came from. A marked, non-blank original team is kept, so a
      // player modelled through several seasons still shows his first one; otherwise the source
      // team's abbreviation is entered.
      if (r.originalTeamMarker != kOriginalTeamMarker || TrimBlanksAndNuls(std::string_view(r.originalTeam)).empty()) {
        r.originalTeamMarker = kOriginalTeamMarker;
        r.originalTeam = roster->team.abbreviation;
      }
      // Unclaims the player; MatchOldPlayers assigns only entries that carry this number.
      entry.player.teamNumber = kInPoolTeamNumber;
      run.pool.push_back(std::move(entry));
    }
  }

  // The two files run in parallel: agent a has his block in one and his profile record at the same
  // position in the other. Without the agents file the pool is just the roster players; without
  // the profiles file the agents are decoded with empty profiles.
  const auto agents = ReadWholeFile(ResolveInFolder(source, kAgentsFileName), kLargestPoolFile);
  const auto profiles = ReadWholeFile(ResolveInFolder(source, kAgentProfilesFileName), kLargestPoolFile);
  if (!agents) return;
  const std::span<const std::uint8_t> blocks(*agents);
  const std::span<const std::uint8_t> profileBytes =
      profiles ? std::span<const std::uint8_t>(*profiles) : std::span<const std::uint8_t>{};
  const int count = FreeAgentCount(agents->size());
  for (int a = 1; a <= count; ++a) {
    const std::size_t at = static_cast<std::size_t>(a - 1) * kPlayerBlockBytes;
    const std::size_t profileAt = static_cast<std::size_t>(a - 1) * kPlayerRecordLength;
    // The last block is cut to the bytes left in the file, and an agent beyond the end of the
    // profiles gets an empty span, so neither subspan reads past its buffer.
    const auto seven = blocks.subspan(at, std::min<std::size_t>(kPlayerBlockBytes, blocks.size() - at));
    const auto profile = profileAt < profileBytes.size()
                             ? profileBytes.subspan(profileAt, std::min<std::size_t>(kPlayerRecordLength,
                                                                                     profileBytes.size() - profileAt))
                             : std::span<const std::uint8_t>{};
    run.pool.push_back(DecodePlayerBlock(seven, profile));
  }
}

// Gives pool players the team of the old player with the same name and a fitting age. The map
// holds positions in the pool, so the pool must not be reordered or shortened while it is in use.
void MatchOldPlayers(ModelRun& run) {
  std::unordered_map<std::string, std::vector<std::size_t>> byName;
  for (std::size_t i = 0; i < run.pool.size(); ++i)
    byName[LeagueModelNameKey(run.pool[i].player.fullName)].push_back(i);

  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!run.old.Holds(t)) continue;
    const auto roster = ReadSeasonRoster(run.request.originalFolder, t, run.services.prompt);
    if (!roster) throw AlreadyTold{};
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerBlock& old = roster->players[p];
      if (old.player.teamNumber != t) continue;
      bool found = false;
      if (const auto named = byName.find(LeagueModelNameKey(old.player.fullName)); named != byName.end()) {
        // The loop does not stop at the first match: every unclaimed entry of that name and a
        // fitting age goes to this team, and RemoveDuplicates sorts out repeats later. An entry
        // already claimed is skipped, so the lower team slot wins, and a second old player for
        // whom nothing is left is listed as not found.
        for (const std::size_t i : named->second) {
          PlayerBlock& entry = run.pool[i];
          if (entry.player.teamNumber != kInPoolTeamNumber || !AgeFits(old.player.age, entry.player.age)) continue;
          // The contract is the one value taken from the old player; ratings and statistics stay
          // those of the source.
          entry.ratings.contract = old.ratings.contract;
          entry.player.teamNumber = static_cast<std::uint8_t>(t);
          found = true;
        }
      }
      if (!found)
        run.notFound.push_back(ModelNotFoundLine(old.player.fullName, run.old.cities[t], old.player.offensePosition,
                                                 old.player.defensePosition, old.player.specialTeamsPosition));
    }
  }
}

// Steps that stage the new league's files in one operation.
void WriteNewLeague(ModelRun& run) {
  // Nothing takes effect until the Commit at the end, so an exception on the way abandons the
  // staged files together.
  FolderSession folder(run.building);
  std::vector<std::uint8_t> cities;
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    CityRecord record;
    record.stored.fill(' ');
    record.City = run.old.cities[t];
    const auto bytes = EncodeRecord(record);
    cities.insert(cities.end(), bytes.begin(), bytes.end());
  }
  folder.ReplaceWhole(kCityFile, cities);

  // Each team's players in pool order; a team that finds more than a roster
  // holds sends the rest to the free agents.
  std::vector<std::unique_ptr<RosterBlocks>> rosters(kTeamSlotCount + 1);
  // How many players each slot has so far. Players are stored at ++count, so rosters fill from
  // position 1 without gaps.
  std::vector<int> filled(kTeamSlotCount + 1, 0);
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (run.old.Holds(t)) rosters[static_cast<std::size_t>(t)] = std::make_unique<RosterBlocks>();
  for (PlayerBlock& entry : run.pool) {
    const int t = entry.player.teamNumber;
    if (t == kNoTeam || t == kInPoolTeamNumber) continue;
    auto& roster = rosters[static_cast<std::size_t>(t)];
    int& count = filled[static_cast<std::size_t>(t)];
    // A player whose slot has no team, or whose roster is full, is put back in the pool here. The
    // free agent loop further down then picks him up, so it must run after this one.
    if (!roster || count == kMaxPlayerSlot) {
      entry.player.teamNumber = kInPoolTeamNumber;
      continue;
    }
    (*roster)[++count] = entry;
  }

  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!run.old.Holds(t)) continue;
    WriteRoster(folder, t, *rosters[static_cast<std::size_t>(t)]);
    WriteTeamMiscRecord(folder, t, run.old.misc[static_cast<std::size_t>(t)]);
    // The old team record is carried over with its year advanced by one and its results cleared: a
    // 9-7 team of 1998 starts 1999 at 0-0.
    TeamRecord team = run.old.teams[static_cast<std::size_t>(t)];
    team.rosterFormat = kSevenRecordRosterFormat;
    team.seasonYear = static_cast<std::int16_t>(team.seasonYear + 1);
    team.won = 0;
    team.lost = 0;
    team.tied = 0;
    WriteTeamRecord(folder, t, team);
  }
  folder.Write(kLeagueRulesFileName, 0, EncodeRecord(run.rules));

  // Both agent files are emptied first because AppendFreeAgent adds to them one player at a time.
  folder.ReplaceWhole(kAgentsFileName, {});
  folder.ReplaceWhole(kAgentProfilesFileName, {});
  for (PlayerBlock& entry : run.pool) {
    if (entry.player.teamNumber != kInPoolTeamNumber) continue;
    // Agents start with no usage situations set, neither the marker nor the flags of either side
    // of the ball.
    entry.profile.usageSituationsMarker = 0;
    for (int s = 1; s <= kUsageSituationCount; ++s) {
      UsageSituationFlag(entry.profile.offenseUsage, s) = 0;
      UsageSituationFlag(entry.profile.defenseUsage, s) = 0;
    }
    AppendFreeAgent(folder, entry);
  }
  folder.Commit();
}

// Every plan is built afresh by the next load; the old records' one-time
// upgrade has nothing left to do in a league built this way.
void ResetGamePlans(const fs::path& building) {
  FolderSession folder(building);
  // Runs over all slots, including those without a team, so no plan in the folder keeps an old
  // lineup marker.
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    TeamGamePlan plan = ReadGamePlan(folder, t);
    plan.LineupsBuiltMarker = 0;
    plan.PlayerUpgradeMarker1 = TeamGamePlan::kPlayerUpgradeMarker1;
    WriteGamePlan(folder, t, plan);
  }
  folder.Commit();
}

// Takes player `gone` off every lineup and job of the side.
void ClearFromLineups(PlaySide& side, int gone) {
  // Lineups are recorded both ways: by player, giving his spot, and by spot, giving the player
  // number. Both have to be cleared, or a lineup would still name the emptied roster position.
  const auto slot = static_cast<std::uint8_t>(gone);
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    side.offenseFormationSlots[f][gone] = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (side.offenseLineups[f][s] == slot) side.offenseLineups[f][s] = 0;
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    side.defenseFormationSlots[f][gone] = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s)
      if (side.defenseLineups[f][s] == slot) side.defenseLineups[f][s] = 0;
  }
  SpecialTeamsRoles& r = side.roles;
  for (std::uint8_t* role :
       {&r.kicker, &r.kickoffKicker, &r.punter, &r.returner, &r.secondReturner, &r.longSnapper, &r.holder})
    if (*role == slot) *role = 0;
  for (int k = 1; k <= kKickReturnerCount; ++k)
    if (r.kickReturners[k] == slot) r.kickReturners[k] = 0;
}

// The same man may have reached a team twice (from a team of the data
// folder and from its pool); the one with more real-season games stays.
void RemoveDuplicates(PlaySide& side) {
  const int team = side.teamNumber;
  // Each pair is visited in both orders, so the comparison needs to look only one way. With 12 and
  // 5 games the man with 5 goes, whichever position he holds; with equal games neither is removed.
  for (int a = 1; a <= kMaxPlayerSlot; ++a) {
    for (int b = 1; b <= kMaxPlayerSlot; ++b) {
      PlayerBlock& first = side.players[a];
      PlayerBlock& second = side.players[b];
      if (a == b || first.player.teamNumber != team || second.player.teamNumber != team) continue;
      if (LeagueModelNameKey(first.player.fullName) != LeagueModelNameKey(second.player.fullName) ||
          first.player.age != second.player.age)
        continue;
      if (second.realSeason.games >= first.realSeason.games) continue;
      // Marks the position as empty. The test at the top of the loop then passes over it, so a
      // removed man cannot be compared again or knock out another.
      second.player.teamNumber = kNoTeam;
      second.player.fullName.clear();
      second.player.shortName.clear();
      second.player.offensePosition.clear();
      second.player.defensePosition.clear();
      second.player.specialTeamsPosition.clear();
      second.realSeason = PlayerStatLine{};
      second.replaySeason = PlayerStatLine{};
      const std::uint8_t durability = first.depth.durabilityQualifier;
      second.depth = PlayerDepthRecord{};
      second.depth.durabilityQualifier = durability;
      second.lineStats = PlayerLineStats{};
      second.playKindStats = PlayerPlayKindStats{};
      ClearFromLineups(side, b);
    }
  }
}

// Works on the files WriteNewLeague has committed. The plans are reset before the loads so that
// LoadTeam builds fresh lineups, and duplicates are removed after a load, when there are lineups
// to clear them from. SaveTeam then stores the result. A false return makes ModelLeague discard
// the whole folder.
bool LeagueModelSettleTeams(ModelRun& run) {
  const LeagueModelServices& s = run.services;
  TeamLoadContext load{run.building, run.rules, run.old.cities, s.parks, s.era, s.prompt};
  if (!ResetStats(load, ResetMode::Season)) return false;
  ResetGamePlans(run.building);
  auto side = std::make_unique<PlaySide>();
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!run.old.Holds(t)) continue;
    if (!LoadTeam(*side, t, load)) return false;
    RemoveDuplicates(*side);
    if (!SaveTeam(*side, load)) return false;
  }
  return true;
}

// Lines end in CR LF, and an empty line follows the heading. The file is written even when no
// player is missing.
std::string NotFoundFile(const ModelRun& run) {
  std::string text = std::string(kModelNotFoundHeading) + "\r\n\r\n";
  for (const std::string& line : run.notFound) text += line + "\r\n";
  return text;
}

// Moves the built league to its place: the whole folder when the place is
// free, else file by file over what is there.
void MoveIntoPlace(const fs::path& building, const fs::path& target) {
  // A rename cannot cross file systems, so the building folder sits in the seasons folder like the
  // target. When the target exists, files of the same name are replaced and its other files stay.
  // The final remove works only because the loop has emptied the building folder.
  if (!fs::exists(target)) {
    fs::rename(building, target);
    return;
  }
  for (const auto& entry : fs::directory_iterator(building)) fs::rename(entry.path(), target / entry.path().filename());
  fs::remove(building);
}

// Sets `target` and `name` only when it returns true. The cheap tests for missing text come first,
// then those that touch the disk, and the overwrite question last, so the user is asked only about
// a request that is otherwise acceptable.
bool CheckRequest(const LeagueModelRequest& request, const LeagueModelServices& services, fs::path& target,
                  std::string& name) {
  Prompt& prompt = services.prompt;
  const std::string old(TrimRightBlanks(request.originalFolder.string()));
  const std::string source(TrimRightBlanks(request.sourceFolder.string()));
  std::string typed(TrimBlanks(std::string_view(request.newFolderText)));
  if (old.empty()) {
    prompt.Inform("You must specify an 'Original' folder for the new league file!", kMissingTitle);
    return false;
  }
  if (source.empty()) {
    prompt.Inform("You must specify a folder to obtain data from!", kMissingTitle);
    return false;
  }
  if (typed.empty()) {
    prompt.Inform("You must specify a folder for the new league file!", kMissingTitle);
    return false;
  }
  while (!typed.empty() && (typed.back() == '/' || typed.back() == '\\')) typed.pop_back();
  // The typed text has to reduce to a bare name that stays inside the seasons folder. A leading
  // dot is refused as well, since the hidden building folders are named that way. `joined` is
  // empty whenever `bare` is, so testing it first protects the access to `bare`.
  const auto bare = ReduceToBareName(typed);
  const auto joined = bare ? JoinInside(services.seasonsFolder, *bare) : std::nullopt;
  if (!joined || bare->front() == '.') {
    prompt.Inform("The new league folder must be a folder name in the seasons folder.", kModelTitle);
    return false;
  }
  if (!LeagueModelIsFolder(request.originalFolder) || !LeagueModelIsFolder(request.sourceFolder)) {
    prompt.Inform("The original folder and the folder to obtain data from must both exist.", kModelTitle);
    return false;
  }
  // Building over either input would replace the files the league is made from.
  if (LeagueModelSameFolder(*joined, request.originalFolder) || LeagueModelSameFolder(*joined, request.sourceFolder)) {
    prompt.Inform("The new league folder must not be the original folder or the folder data is taken from.",
                  kModelTitle);
    return false;
  }
  if (HoldsFiles(*joined)) {
    const std::string question = joined->string() + "/ already exists, overwrite?";
    if (!prompt.AskYesNo(question, question, PromptKind::Critical)) return false;
  }
  target = *joined;
  name = *bare;
  return true;
}

}  // namespace

// Fixed columns for plain text: 20 for the name, 15 for the city and 5 for each position, with 2,
// 2, 1 and 1 blanks between them, 56 characters in all. Longer values are cut.
std::string ModelNotFoundLine(std::string_view fullName, std::string_view city, std::string_view offense,
                              std::string_view defense, std::string_view special) {
  return Fixed(fullName, 20) + "  " + Fixed(city, 15) + "  " + Fixed(offense, 5) + " " + Fixed(defense, 5) + " " +
         Fixed(special, 5);
}

// Returns nothing when the request is refused, the user declines or a stage fails.
std::optional<LeagueModelResult> ModelLeague(const LeagueModelRequest& request, const LeagueModelServices& services) {
  fs::path target;
  std::string name;
  if (!CheckRequest(request, services, target, name)) return std::nullopt;

  ModelRun run{request, services, services.seasonsFolder / ("." + name + ".model"), {}, {}, {}, {}};
  std::error_code ec;
  // Clears what an interrupted earlier run may have left under this name, so old files cannot mix
  // with the new league. For a league "1999" the folder is ".1999.model".
  fs::remove_all(run.building, ec);
  bool built = false;
  try {
    fs::create_directories(run.building);
    run.old = ReadFolderTeams(request.originalFolder, true);
    run.rules = DecodeRecord<LeagueRulesRecord>(
        ReadRecords(ResolveInFolder(request.originalFolder, kLeagueRulesFileName), LeagueRulesRecord::kLength, 1, 1));
    // "1999" becomes the league's name, cut to 50 characters if longer, while "99" is too short
    // and leaves the original league's name in the rules.
    if (name.size() >= kShortestLeagueFolderName) run.rules.LeagueName = name.substr(0, 50);
    CollectSourcePlayers(run);
    // Duties are cleared for the whole pool, agents included, and before anything is written.
    for (PlayerBlock& entry : run.pool) ClearDuties(entry);
    MatchOldPlayers(run);
    WriteNewLeague(run);
    if (LeagueModelSettleTeams(run)) {
      // The list is written into the building folder, so it moves into place together with the
      // league.
      ReplaceFileAtomically(run.building / std::string(kModelNotFoundFileName), NotFoundFile(run));
      MoveIntoPlace(run.building, target);
      built = true;
    }
  } catch (const FileError& e) {
    services.prompt.Inform("The new league could not be built. Nothing was changed.\n" + std::string(e.what()),
                           kModelTitle);
  } catch (const fs::filesystem_error& e) {
    services.prompt.Inform("The new league could not be built. Nothing was changed.\n" + std::string(e.what()),
                           kModelTitle);
  } catch (const AlreadyTold&) {
  }
  // Runs on success and failure alike. After a successful move the folder is already gone and this
  // does nothing.
  fs::remove_all(run.building, ec);
  if (!built) return std::nullopt;
  return LeagueModelResult{target, name, std::move(run.notFound)};
}

// Gives the heading, where the file is, and one line for each old player not found, with empty
// lines between the parts.
std::vector<std::string> ModelReportLines(const LeagueModelResult& result) {
  std::vector<std::string> lines{
      std::string(kModelNotFoundHeading), "",
      std::string(kModelNotFoundFileName) + " file is saved in " + result.folder.string() + "/.", ""};
  lines.insert(lines.end(), result.notFound.begin(), result.notFound.end());
  return lines;
}

}  // namespace fb
