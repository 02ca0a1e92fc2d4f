// Writing a loaded team back to the per-team files of its season folder,
// with the game-day bookkeeping that rides along: injuries counted down
// after a league game and the roster screen's lineups folded into the
// players.

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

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

// Prepares one slot for the save; false when the slot is not written. What
// this changes of a player is what Keep below keeps of him.
bool PrepareSlot(PlaySide& side, const TeamLoadContext& c, const TeamSavePlan& plan, int slot) {
  PlayerBlock& b = side.players[slot];
  PlayerRecord& p = b.player;
  PlayerStatLine& game = side.gameStats[slot];

  if (p.status != kInactiveListMark) p.status = 0;
  if (c.gameInProgress && p.teamNumber == kNoTeam) return false;
  if (plan.countDown && p.injuryGames > 0) --p.injuryGames;
  if (p.injuryGames == 0) {
    b.depth.injuryStatus.clear();
    game.injuryStatus.clear();
    game.injuryMarker = 0;
  }
  if (plan.league) game.injuryMarker = p.injuryGames;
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

// The side's changes, in the order the writes below take them.
void PrepareSide(PlaySide& side, const TeamLoadContext& c, TeamSavePlan& plan) {
  const int team = side.teamNumber;
  plan.formatOnDisk = side.team.rosterFormat;

  side.misc.formatValue = TeamMiscRecord::kFormatValue;
  side.team.rosterFormat = kSevenRecordRosterFormat;
  side.misc.seasonYearCopy = side.team.seasonYear;

  // This takes the team's players as they stand before the roster below may move
  // any off the team.
  const int played = side.team.won + side.team.lost + side.team.tied;
  if (c.rules.AlternateRealityMode == 1 && (!c.gameInProgress || played == 1))
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      plan.alternateReality[slot] = side.players[slot].player.teamNumber == team;

  RepairColorCodes(side.team);

  SealCoachPassword(side.coach);
  side.plan.PlanTeamNumber = static_cast<std::uint8_t>(team);

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) plan.written[slot] = PrepareSlot(side, c, plan, slot);
}

// The bytes the load read at [offset, offset + size) of `file`, in one
// stretch; null when it did not read them all at once.
const std::uint8_t* BytesAsRead(const FolderReadBytes::File* file, std::uint64_t offset, std::size_t size) {
  if (file == nullptr) return nullptr;
  for (const auto& s : file->stretches)
    if (s.offset <= offset && offset + size <= s.offset + s.bytes.size())
      return s.bytes.data() + static_cast<std::size_t>(offset - s.offset);
  return nullptr;
}

// The bytes the side's load read, where the save's session compares its
// writes with them: in the same folder. Null otherwise.
const FolderReadBytes* ComparedRead(const PlaySide& side, const TeamLoadContext& c) {
  const FolderReadBytes* read = side.load.readBytes.get();
  const fs::path& folder = c.folder != nullptr ? c.folder->Folder() : c.leagueFolder;
  return read != nullptr && read->folder == folder ? read : nullptr;
}

// Where `mine` differs from `before`, the bytes the load read in its place:
// [first, end) from its first differing byte to just past its last; empty
// when nothing differs. Long runs that stand as read are passed over a
// stretch at a time, the stretches narrowing once one differs: a log of a
// game's plays stands as read for thousands of bytes at either end, and
// a compare of a few wide stretches costs less than one of many narrow ones.
std::pair<std::size_t, std::size_t> StretchChangedSinceRead(std::span<const std::uint8_t> mine,
                                                            const std::uint8_t* before) {
  constexpr std::size_t kStretches[] = {4096, 256, 32};
  const std::size_t size = mine.size();
  std::size_t first = 0;
  for (const std::size_t stretch : kStretches)
    while (first + stretch <= size && std::memcmp(mine.data() + first, before + first, stretch) == 0)
      first += stretch;
  while (first < size && mine[first] == before[first]) ++first;
  if (first == size) return {size, size};
  std::size_t end = size;
  for (const std::size_t stretch : kStretches)
    while (end - first >= stretch &&
           std::memcmp(mine.data() + end - stretch, before + end - stretch, stretch) == 0)
      end -= stretch;
  while (mine[end - 1] == before[end - 1]) --end;
  return {first, end};
}

// The records the save writes as the side stands once prepared: nothing
// between the preparation and the write changes them (the end of a game
// changes only the game's own tables and the special-teams roles meanwhile).
void EncodeTeam(const PlaySide& side, const TeamLoadContext& c, TeamSavePlan& plan) {
  const int team = side.teamNumber;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (plan.alternateReality[slot])
      AddAlternateReality(plan.alternateRealityRecords, team, slot, side.load.alternateReality[slot]);
  // Outside a game, a scouting log that stands as the load read it is not
  // encoded at all: the session would compare the same bytes and leave its
  // write out. A league game adds its plays to the logs, and its saves
  // journal and write only what differs from the load's bytes: the log is
  // handed over from its first changed byte to its last, not as a copy of
  // all 30,000 bytes that the session would then compare down to the same
  // stretch. (A resume point, or a game outside the league, hands its logs
  // over whole as before.)
  const bool partOfLog = plan.league && !c.savingResumePoint;
  const FolderReadBytes* read = !c.gameInProgress || partOfLog ? ComparedRead(side, c) : nullptr;
  const auto encodeLog = [&](ScoutingSide which, std::string_view fileName, const ScoutingLog& log) {
    const std::uint64_t offset = static_cast<std::uint64_t>(team - 1) * ScoutingLog::kLength;
    const std::uint8_t* before =
        read != nullptr ? BytesAsRead(read->Find(fileName), offset, log.entries.size()) : nullptr;
    if (before != nullptr && c.gameInProgress) {
      const auto [first, end] = StretchChangedSinceRead(log.entries, before);
      if (first == end) return;
      const auto* bytes = log.entries.data();
      plan.scoutingLogs.push_back(
          EncodedRecord{fileName, offset + first, std::vector<std::uint8_t>(bytes + first, bytes + end)});
      return;
    }
    if (before == nullptr || !std::equal(log.entries.begin(), log.entries.end(), before))
      plan.scoutingLogs.push_back(EncodeScoutingLog(which, team, log));
  };
  encodeLog(ScoutingSide::kOffense, kScoutOffenseFileName, side.load.scoutOffense);
  encodeLog(ScoutingSide::kDefense, kScoutDefenseFileName, side.load.scoutDefense);
  plan.teamRecords.push_back(EncodeCoachRecord(team, side.coach));
  plan.teamRecords.push_back(EncodeGamePlan(team, side.plan));
  plan.teamRecords.push_back(EncodeTeamMiscRecord(team, side.misc));
  plan.gameData = EncodeTeamGameData(team, side.load.gameData);
  // A game's saves leave the nicknames alone.
  if (!c.gameInProgress) {
    plan.nicknames.reserve(kMaxPlayerSlot);
    // One record taken over slot by slot, so that a nickname longer than a
    // short string is neither copied nor cut to its width on the heap.
    NicknameRecord record;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (side.players[slot].player.teamNumber != team) continue;
      const NicknameRecord& loaded = side.load.nicknames[slot];
      record.stored = loaded.stored;
      record.nickname.assign(loaded.nickname, 0, NicknameRecord::kNicknameWidth);
      record.marker = NicknameRecord::kBuiltInNicknamesMarker;
      AddNickname(plan.nicknames, team, slot, record);
    }
  }
  plan.team = EncodeTeamRecord(team, side.team);
}

// The plan's encoded records are handed to the session: the plan is done
// with once staged.
void WriteTeam(PlaySide& side, const TeamLoadContext& c, TeamSavePlan& plan, FolderSession& folder) {
  const int team = side.teamNumber;

  for (EncodedRecord& record : plan.alternateRealityRecords) StageEncoded(folder, std::move(record));

  // The team record is staged last of all (below): it says how the
  // roster is laid out, so the roster must reach the disk before it.
  for (EncodedRecord& record : plan.scoutingLogs) StageEncoded(folder, std::move(record));
  for (EncodedRecord& record : plan.teamRecords) StageEncoded(folder, std::move(record));

  // The roster is replaced whole; slots a game leaves unwritten keep
  // what the file held.
  WriteRosterImageOver(folder, team, plan.formatOnDisk, std::move(plan.rosterImage), plan.written,
                       plan.rosterFilledFrom);

  StageEncoded(folder, std::move(plan.gameData));
  // A league game adds to the scouting logs and the players' last-game
  // figures: comparing them with the files would only read the files.
  if (plan.league && !c.savingResumePoint) {
    folder.SkipComparing(kScoutOffenseFileName);
    folder.SkipComparing(kScoutDefenseFileName);
    folder.SkipComparing(kGameDataFileName);
  }

  for (EncodedRecord& record : plan.nicknames) StageEncoded(folder, std::move(record));
  StageEncoded(folder, std::move(plan.team));
}

// The roster file's records as the side's load read them; empty when it
// did not read them whole.
std::span<const std::uint8_t> RosterAsRead(const PlaySide& side) {
  const auto& read = side.load.readBytes;
  if (read == nullptr) return {};
  const FolderReadBytes::File* file = read->Find(RosterFileName(side.teamNumber));
  if (file == nullptr) return {};
  for (const auto& stretch : file->stretches)
    if (stretch.offset == 0 && stretch.bytes.size() >= kRosterFileBytes)
      return std::span<const std::uint8_t>(stretch.bytes).first(kRosterFileBytes);
  return {};
}

std::unique_ptr<TeamSavePlan::Kept> Keep(const PlaySide& side, const TeamLoadContext& context) {
  const TeamSavePlan::KeptTeam team{side.team.rosterFormat, side.team.primaryColorCode, side.team.secondaryColorCode,
                                    side.misc.formatValue,  side.misc.seasonYearCopy,   side.plan.PlanTeamNumber};
  // On the heap: its injuries are too large for the stack.
  auto kept = std::make_unique<TeamSavePlan::Kept>(team, side.coach);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side.players[slot];
    const PlayerStatLine& game = side.gameStats[slot];
    kept->injuries[slot] = {b.player.status, b.player.injuryGames, game.injuryMarker, b.depth.injuryStatus,
                            game.injuryStatus};
  }
  if (context.gameInProgress) return kept;
  kept->folds = std::make_unique<BySlot<TeamSavePlan::KeptFold>>();
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& b = side.players[slot];
    const PlayerRecord& p = b.player;
    (*kept->folds)[slot] = {p.teamNumber,
                            p.kickReturnerNumber,
                            p.longSnapper,
                            p.holder,
                            p.puntReturner,
                            p.punter,
                            p.kicker,
                            p.kickoffKicker,
                            b.depth.secondPuntReturner,
                            b.ratings.offenseFormationSlots,
                            b.ratings.defenseFormationSlots};
  }
  return kept;
}

void PutBack(PlaySide& side, TeamSavePlan::Kept& kept) {
  side.team.rosterFormat = kept.team.rosterFormat;
  side.team.primaryColorCode = kept.team.primaryColorCode;
  side.team.secondaryColorCode = kept.team.secondaryColorCode;
  side.misc.formatValue = kept.team.miscFormatValue;
  side.misc.seasonYearCopy = kept.team.seasonYearCopy;
  side.plan.PlanTeamNumber = kept.team.planTeamNumber;
  side.coach = std::move(kept.coach);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = side.players[slot];
    PlayerStatLine& game = side.gameStats[slot];
    TeamSavePlan::KeptInjury& k = kept.injuries[slot];
    b.player.status = k.status;
    b.player.injuryGames = k.injuryGames;
    game.injuryMarker = k.injuryMarker;
    b.depth.injuryStatus = std::move(k.depthStatus);
    game.injuryStatus = std::move(k.gameStatus);
    if (!kept.folds) continue;
    const TeamSavePlan::KeptFold& f = (*kept.folds)[slot];
    PlayerRecord& p = b.player;
    p.teamNumber = f.teamNumber;
    p.kickReturnerNumber = f.kickReturnerNumber;
    p.longSnapper = f.longSnapper;
    p.holder = f.holder;
    p.puntReturner = f.puntReturner;
    p.punter = f.punter;
    p.kicker = f.kicker;
    p.kickoffKicker = f.kickoffKicker;
    b.depth.secondPuntReturner = f.secondPuntReturner;
    b.ratings.offenseFormationSlots = f.offenseFormationSlots;
    b.ratings.defenseFormationSlots = f.defenseFormationSlots;
  }
}

// True when every record the save would stage stands in the files as the
// side's load read them, every slot of the roster among them: the session
// would leave out each write and commit nothing, so it is not opened (its
// listing of the folder alone costs three calls and a close).
bool NothingToWrite(const PlaySide& side, const TeamLoadContext& context, const TeamSavePlan& plan) {
  const FolderReadBytes* read = context.folder == nullptr ? ComparedRead(side, context) : nullptr;
  if (read == nullptr) return false;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (!plan.written[slot]) return false;
  const FolderReadBytes::File* roster = read->Find(RosterFileName(side.teamNumber));
  if (roster == nullptr || roster->length != plan.rosterImage.size()) return false;
  const std::uint8_t* rosterBefore = BytesAsRead(roster, 0, plan.rosterImage.size());
  if (rosterBefore == nullptr || !std::equal(plan.rosterImage.begin(), plan.rosterImage.end(), rosterBefore))
    return false;
  // Records of one file come one after another: its entry is looked up once.
  std::string_view fileName;
  const FolderReadBytes::File* file = nullptr;
  const auto stands = [&](const EncodedRecord& record) {
    if (file == nullptr || record.fileName != fileName) {
      fileName = record.fileName;
      file = read->Find(fileName);
    }
    const std::uint8_t* before = BytesAsRead(file, record.offset, record.bytes.size());
    return before != nullptr && std::equal(record.bytes.begin(), record.bytes.end(), before);
  };
  return std::all_of(plan.alternateRealityRecords.begin(), plan.alternateRealityRecords.end(), stands) &&
         std::all_of(plan.scoutingLogs.begin(), plan.scoutingLogs.end(), stands) &&
         std::all_of(plan.teamRecords.begin(), plan.teamRecords.end(), stands) && stands(plan.gameData) &&
         std::all_of(plan.nicknames.begin(), plan.nicknames.end(), stands) && stands(plan.team);
}

void ReportFailedSave(const TeamLoadContext& context, int team, const char* why) {
  context.prompt.Inform("Team " + std::to_string(team) + " could not be saved: " + why, "Save Team");
}

}  // namespace

std::unique_ptr<TeamSavePlan> PrepareTeamSave(PlaySide& side, const TeamLoadContext& context) {
  if (side.teamNumber == 0) return nullptr;
  SettleTeamPlays(side);
  auto plan = std::make_unique<TeamSavePlan>();
  // The save changes the side as it writes it (injuries, roles, markers); what
  // it changes is kept, so that a failed save leaves the side as it was and a
  // second try counts nothing twice.
  plan->kept = Keep(side, context);
  plan->league = context.gameInProgress && context.gameType == GameTypeCode::League;
  // Injuries count down once per game: resume points of the game and any
  // later save of the same loaded side leave them alone.
  plan->countDown = plan->league && !context.savingResumePoint && !side.load.injuriesCountedDown;
  try {
    PrepareSide(side, context, *plan);
    RosterBlockSources blocks{};
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (plan->written[slot]) blocks[slot] = &side.players[slot];
    plan->rosterImage = EncodeRosterImage(blocks);
    // The slots the save does not write are taken from the bytes the load
    // read here rather than on the thread that writes, which only has to
    // find the file as it was.
    const std::span<const std::uint8_t> read = RosterAsRead(side);
    bool allWritten = true;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) allWritten = allWritten && plan->written[slot];
    if (!read.empty() && !allWritten) {
      FillRosterImageFrom(plan->rosterImage, plan->written, read, plan->formatOnDisk);
      plan->rosterRead = side.load.readBytes;
      plan->rosterFilledFrom = read;
    }
    EncodeTeam(side, context, *plan);
  } catch (...) {
    PutBack(side, *plan->kept);
    throw;
  }
  return plan;
}

bool StageTeamSave(PlaySide& side, TeamLoadContext& context, std::unique_ptr<TeamSavePlan> plan) {
  if (plan == nullptr) return true;
  const int team = side.teamNumber;
  try {
    if (!NothingToWrite(side, context, *plan)) {
      std::optional<FolderSession> own;
      FolderSession& folder = context.folder ? *context.folder : own.emplace(context.leagueFolder);
      // What still stands as the load read it is neither read again nor
      // written. Once this save has staged its records, the load's bytes no
      // longer stand for the files, whether or not its commit goes through.
      folder.CompareWith(side.load.readBytes);
      WriteTeam(side, context, *plan, folder);
      if (own) own->Commit();
    }
  } catch (const std::exception& e) {
    // A file that failed, out of memory, or any other failure on the way:
    // the files are as they were, and the caller hears of it as of any
    // failed save.
    PutBack(side, *plan->kept);
    ReportFailedSave(context, team, e.what());
    return false;
  }
  side.load.readBytes.reset();
  if (plan->countDown) side.load.injuriesCountedDown = true;
  if (context.changes != nullptr) context.changes->TeamWritten(team);
  return true;
}

void DropTeamSave(PlaySide& side, std::unique_ptr<TeamSavePlan> plan) {
  if (plan != nullptr) PutBack(side, *plan->kept);
}

bool SaveTeam(PlaySide& side, TeamLoadContext& context) {
  std::unique_ptr<TeamSavePlan> plan;
  try {
    plan = PrepareTeamSave(side, context);
  } catch (const std::exception& e) {
    // The side is as it was.
    ReportFailedSave(context, side.teamNumber, e.what());
    return false;
  }
  return StageTeamSave(side, context, std::move(plan));
}

}  // namespace fb
