// Writing a loaded team back to the per-team files of its season folder,
// with the game-day bookkeeping that rides along: injuries counted down
// after a league game and the roster screen's lineups folded into the
// players.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "coach/CoachPassword.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/TeamLoad.h"
#include "team/TeamLoadStages.h"

namespace fb {

namespace {

constexpr std::uint8_t kLastColorCode = 15;
constexpr std::uint8_t kDefaultSecondaryCode = 15;
constexpr std::uint8_t kDefaultPrimaryCode = 0;

void RepairColorCodes(TeamRecord& team) {
  if (team.secondaryColorCode == 0 || team.secondaryColorCode > kLastColorCode)
    team.secondaryColorCode = kDefaultSecondaryCode;
  if (team.primaryColorCode > kLastColorCode) team.primaryColorCode = kDefaultPrimaryCode;
  if (team.primaryColorCode == team.secondaryColorCode) {
    team.secondaryColorCode = kDefaultSecondaryCode;
    team.primaryColorCode = kDefaultPrimaryCode;
  }
}

// The injury status of a player who misses only the coming game: how likely
// he is to play after all.
std::string DrawInjuryStatus() {
  switch (RollNumber(4)) {
    case 1:
      return "p";
    case 2:
      return "q";
    case 3:
      return "d";
    default:
      return "o";
  }
}

struct SaveRun {
  PlaySide& side;
  const TeamLoadContext& context;
  FolderSession& folder;
  int team;
  bool leagueGameInProgress;
  bool countInjuriesDown;
};

// Steps 6.1 to 6.8 for one slot; false when the slot is not written.
bool PrepareSlot(SaveRun& run, int slot) {
  const TeamLoadContext& c = run.context;
  PlaySide& side = run.side;
  PlayerBlock& b = side.players[slot];
  PlayerRecord& p = b.player;
  PlayerStatLine& game = side.gameStats[slot];

  if (p.status != kInactiveListMark) p.status = 0;
  if (c.gameInProgress && p.teamNumber == kNoTeam) return false;
  if (run.countInjuriesDown && p.injuryGames > 0) --p.injuryGames;
  if (p.injuryGames == 0) {
    b.depth.injuryStatus.clear();
    game.injuryStatus.clear();
    game.injuryMarker = 0;
  }
  if (run.leagueGameInProgress) game.injuryMarker = p.injuryGames;
  if (c.gameInProgress && p.injuryGames == 1 && TrimBlanks(b.depth.injuryStatus).empty()) {
    b.depth.injuryStatus = DrawInjuryStatus();
    game.injuryStatus = b.depth.injuryStatus;
    game.injuryMarker = 1;
  }
  if (c.savingResumePoint && p.injuryGames == 1) b.depth.injuryStatus = "o";
  if (!c.savingResumePoint && !c.lineupBuildSuspended && !c.gameInProgress) {
    // Every slot takes the side's lineups, not only the team's players, so
    // that a player moved off the team leaves no lineup place behind.
    FoldLineupsAndRoles(side, slot);
    if (TrimBlanks(p.offensePosition).empty() && TrimBlanks(p.defensePosition).empty() &&
        TrimBlanks(p.specialTeamsPosition).empty())
      p.teamNumber = kNoTeam;
  }
  return true;
}

void WriteTeam(SaveRun& run) {
  const TeamLoadContext& c = run.context;
  PlaySide& side = run.side;
  FolderSession& folder = run.folder;
  const int team = run.team;
  const int formatOnDisk = side.team.rosterFormat;

  // Step 2.
  side.misc.formatValue = TeamMiscRecord::kFormatValue;
  side.team.rosterFormat = kSevenRecordRosterFormat;
  side.misc.seasonYearCopy = side.team.seasonYear;

  // Step 3.
  const int played = side.team.won + side.team.lost + side.team.tied;
  if (c.rules.AlternateRealityMode == 1 && (!c.gameInProgress || played == 1)) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (side.players[slot].player.teamNumber != team) continue;
      WriteAlternateReality(folder, team, slot, side.load.alternateReality[slot]);
    }
  }

  // Step 4.
  RepairColorCodes(side.team);

  // Step 5. The team record is staged last of all (below): it says how the
  // roster is laid out, so the roster must reach the disk before it.
  WriteScoutingLog(folder, ScoutingSide::kOffense, team, side.load.scoutOffense);
  WriteScoutingLog(folder, ScoutingSide::kDefense, team, side.load.scoutDefense);
  SealCoachPassword(side.coach);
  side.plan.PlanTeamNumber = static_cast<std::uint8_t>(team);
  WriteCoachRecord(folder, team, side.coach);
  WriteGamePlan(folder, team, side.plan);
  WriteTeamMiscRecord(folder, team, side.misc);

  // Step 6. The roster is replaced whole; slots a game leaves unwritten keep
  // what the file held.
  RosterBlockSources blocks{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (PrepareSlot(run, slot)) blocks[slot] = &side.players[slot];
  WriteRosterOver(folder, team, formatOnDisk, blocks);

  // Step 7.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) WritePlayerGameData(folder, team, slot, side.load.gameData[slot]);
  // A league game adds to the scouting logs and the players' last-game
  // figures: comparing them with the files would only read the files.
  if (run.leagueGameInProgress && !c.savingResumePoint) {
    folder.SkipComparing(kScoutOffenseFileName);
    folder.SkipComparing(kScoutDefenseFileName);
    folder.SkipComparing(kGameDataFileName);
  }

  // Step 8: a game's saves leave the nicknames alone.
  if (!c.gameInProgress) {
    // Step 9.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (side.players[slot].player.teamNumber != team) continue;
      NicknameRecord record = side.load.nicknames[slot];
      record.nickname = record.nickname.substr(0, NicknameRecord::kNicknameWidth);
      record.marker = NicknameRecord::kBuiltInNicknamesMarker;
      WriteNickname(folder, team, slot, record);
    }
  }

  WriteTeamRecord(folder, team, side.team);
}

}  // namespace

bool SaveTeam(PlaySide& side, TeamLoadContext& context) {
  // Step 1.
  const int team = side.teamNumber;
  if (team == 0) return true;

  // The save changes the side as it writes it (injuries, roles, markers); what
  // it changes is kept, so that a failed save leaves the side as it was and a
  // second try counts nothing twice.
  struct Kept {
    TeamRecord team;
    TeamMiscRecord misc;
    CoachRecord coach;
    TeamGamePlan plan;
    decltype(PlaySide::players) players;
    decltype(PlaySide::gameStats) gameStats;
  };
  // Braces build it in place on the heap; it is too large for the stack.
  const std::unique_ptr<Kept> kept(new Kept{side.team, side.misc, side.coach, side.plan, side.players, side.gameStats});
  const auto putBack = [&] {
    side.team = kept->team;
    side.misc = kept->misc;
    side.coach = kept->coach;
    side.plan = kept->plan;
    side.players = kept->players;
    side.gameStats = kept->gameStats;
  };
  const bool league = context.gameInProgress && context.gameType == GameTypeCode::League;
  // Injuries count down once per game: resume points of the game and any
  // later save of the same loaded side leave them alone.
  const bool countDown = league && !context.savingResumePoint && !side.load.injuriesCountedDown;
  try {
    std::optional<FolderSession> own;
    FolderSession& folder = context.folder ? *context.folder : own.emplace(context.leagueFolder);
    // What still stands as the load read it is neither read again nor
    // written. Once this save has staged its records, the load's bytes no
    // longer stand for the files, whether or not its commit goes through.
    folder.CompareWith(side.load.readBytes);
    SaveRun run{side, context, folder, team, league, countDown};
    WriteTeam(run);
    if (own) own->Commit();
  } catch (const FileError& e) {
    putBack();
    context.prompt.Inform("Team " + std::to_string(team) + " could not be saved: " + e.what(), "Save Team");
    return false;
  } catch (const std::exception& e) {
    // Out of memory, or any other failure on the way: the files are as they
    // were, and the caller hears of it as of any failed save.
    putBack();
    context.prompt.Inform("Team " + std::to_string(team) + " could not be saved: " + e.what(), "Save Team");
    return false;
  }
  side.load.readBytes.reset();
  if (countDown) side.load.injuriesCountedDown = true;
  if (context.changes != nullptr) context.changes->TeamWritten(team);
  return true;
}

}  // namespace fb
