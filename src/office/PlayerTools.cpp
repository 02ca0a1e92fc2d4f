/*
 * Carries out the roster commands on the side held in `tools`: deleting, releasing, marking
 * inactive, resetting statistics and editing the games-off grid. Apart from toggling a single
 * game, a command asks the user before it changes anything. Releases and the statistics reset go
 * to disk: they keep a copy of the side, change the side, and let CommitTeamAndPool save it or put
 * the copy back. Deletions, activity marks and grid changes stay in memory until the side is next
 * saved.
 */
#include "office/PlayerTools.h"

#include <memory>
#include <optional>

#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kDuringGameText = "This option is not available during a game";
constexpr std::string_view kInvalidChoiceTitle = "Invalid Choice!";
constexpr std::string_view kReleaseAllTitle = "Release All Players?";

bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string PlayerToolsShortName(const PlaySide& side, int slot) {
  return std::string(TrimBlanks(std::string_view(side.players[slot].player.shortName)));
}

bool RefuseDuringGame(PlayerToolContext& tools) {
  if (!tools.duringGame) return false;
  tools.load.prompt.Inform(kDuringGameText, kInvalidChoiceTitle);
  return true;
}

// The player leaves every lineup and every special-teams job, in memory and
// in the places his records keep them, so that the next save cannot put him
// back.
void TakeOffLineups(PlaySide& side, int slot) {
  PlayerBlock& b = side.players[slot];
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    // The two tables mirror each other: this one gives the player's place in a formation, the
    // lineup gives the slot at a place. If slot 12 has place 3 in formation 2,
    // offenseLineups[2][3] is emptied only if it still holds 12; another player there stays. The
    // range test keeps a stray byte from indexing outside the lineup.
    std::uint8_t& place = side.offenseFormationSlots[f][slot];
    if (place >= 1 && place <= kFormationSlotCount && side.offenseLineups[f][place] == slot)
      side.offenseLineups[f][place] = 0;
    place = 0;
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    std::uint8_t& place = side.defenseFormationSlots[f][slot];
    if (place >= 1 && place <= kFormationSlotCount && side.defenseLineups[f][place] == slot)
      side.defenseLineups[f][place] = 0;
    place = 0;
  }
  b.ratings.offenseFormationSlots.fill(0);
  b.ratings.defenseFormationSlots.fill(0);

  SpecialTeamsRoles& roles = side.roles;
  // One player can hold several jobs, so the loop goes through all of them, and a job held by
  // someone else is left alone.
  for (std::uint8_t* role : {&roles.kicker, &roles.kickoffKicker, &roles.punter, &roles.returner, &roles.secondReturner,
                             &roles.longSnapper, &roles.holder}) {
    if (*role == slot) *role = 0;
  }
  for (int k = 1; k <= kKickReturnerCount; ++k) {
    if (roles.kickReturners[k] == slot) roles.kickReturners[k] = 0;
  }
  PlayerRecord& p = b.player;
  p.kickReturnerNumber = 0;
  p.puntReturner = 0;
  p.punter = 0;
  p.kicker = 0;
  p.kickoffKicker = 0;
  p.longSnapper = 0;
  p.holder = 0;
  // This duty sits in the depth record, which ErasePlayer resets whole but a release keeps, so it
  // has to be cleared here.
  b.depth.secondPuntReturner = 0;
}

// The slot is emptied: no team, no name, no positions, no statistics. His
// ratings and profile stay behind in the slot.
void ErasePlayer(PlaySide& side, int slot) {
  // Lineups and jobs refer to players by slot number, so without this the next player put into the
  // slot would take over the old one's places.
  TakeOffLineups(side, slot);
  PlayerBlock& b = side.players[slot];
  b.player.teamNumber = kNoTeam;
  b.player.fullName.clear();
  b.player.shortName.clear();
  b.player.offensePosition.clear();
  b.player.defensePosition.clear();
  b.player.specialTeamsPosition.clear();
  b.realSeason = PlayerStatLine{};
  b.replaySeason = PlayerStatLine{};
  b.depth = PlayerDepthRecord{};
  b.lineStats = PlayerLineStats{};
  b.playKindStats = PlayerPlayKindStats{};
  // A new player in this slot must not inherit the old one's single-game
  // bests: the team load rebuilds the data of an unmarked record.
  side.load.gameData[slot].marker = 0;
}

// Name, statistics and ratings stay in the block, because CommitTeamAndPool then appends it to the
// pool from this same slot. This has to run before that call, so that the pool receives the player
// with the pool's team number and without lineup places.
void ReleaseFromTeam(PlaySide& side, int slot) {
  side.players[slot].player.teamNumber = kInPoolTeamNumber;
  TakeOffLineups(side, slot);
  side.load.gameData[slot].marker = 0;
}

// Saves the side and adds the players of `released` to the pool as one
// operation on the league folder. On failure the prompt has said why and the
// side is put back to `before`.
bool CommitTeamAndPool(PlayerToolContext& tools, const PlaySide& before, const std::vector<int>& released,
                       std::string_view failureText, std::string_view failureTitle) {
  PlaySide& side = tools.side;
  // The session pointer goes into a copy of the context, as the session ends with the try block
  // and tools.load must not be left pointing at it.
  TeamLoadContext save = tools.load;
  try {
    FolderSession folder(save.leagueFolder);
    save.folder = &folder;
    // Pool additions and the team save share one session, and Commit comes after both, so a
    // failure in either leaves before it. An empty list, as from ResetStats, saves just the team.
    for (const int slot : released) AppendFreeAgent(folder, side.players[slot]);
    if (!SaveTeam(side, save)) {
      side = before;
      return false;
    }
    folder.Commit();
  } catch (const FileError& e) {
    side = before;
    tools.load.prompt.Inform(std::string(failureText) + e.what(), failureTitle);
    return false;
  }
  return true;
}

// The copy has to be taken before the first change, as it is what a failed commit restores.
std::unique_ptr<PlaySide> Keep(const PlaySide& side) { return std::make_unique<PlaySide>(side); }

void ZeroReplaySeasonCounters(TeamMiscRecord& m) {
  m.pair67.fill(0);
  m.pair71.fill(0);
  m.pairs75.fill(0);
  m.pairs103.fill(0);
  m.pairs127.fill(0);
  m.bytePair194.fill(0);
  m.bytePair196.fill(0);
  m.pointsByQuarter.fill(0);
  m.opponentPointsByQuarter.fill(0);
  m.pairs247.fill(0);
  // The pairs at 327..338 are not the season's and stay.
  for (auto* pair : {&m.pair339,
                     &m.pair343,
                     &m.pair347,
                     &m.pair479,
                     &m.pair483,
                     &m.pair487,
                     &m.pair491,
                     &m.pair495,
                     &m.pair503,
                     &m.pair507,
                     &m.pair511,
                     &m.pair515,
                     &m.pair519,
                     &m.rushingFirstDowns,
                     &m.passingFirstDowns,
                     &m.penaltyFirstDowns,
                     &m.opponentRushingFirstDowns,
                     &m.opponentPassingFirstDowns,
                     &m.opponentPenaltyFirstDowns,
                     &m.fourthDownsTried,
                     &m.fourthDownsMade,
                     &m.opponentFourthDownsTried,
                     &m.opponentFourthDownsMade})
    pair->fill(0);
  m.pairs351.fill(0);
  m.pairs411.fill(0);
  m.pairs471.fill(0);
  // Bytes 615..626 are six season and game pairs; of the pair at 627 only
  // the season's element is cleared, and 629..630 stay.
  constexpr std::size_t kClearedBytePairs = 12;
  // The bound is inclusive: 13 bytes are cleared, indexes 0 to 12, the final one being byte 615 +
  // 12 = 627. Byte 628, the other half of that pair, keeps its value.
  for (std::size_t i = 0; i <= kClearedBytePairs; ++i) m.bytePairs615[i] = 0;
  m.doublePair631.fill(0);
  m.doublePair647.fill(0);
  for (std::uint8_t* count : {&m.homeWon, &m.homeLost, &m.homeTied, &m.divisionWon, &m.divisionLost, &m.divisionTied,
                              &m.conferenceWon, &m.conferenceLost, &m.conferenceTied})
    *count = 0;
}

bool AskGroupQuestion(Prompt& prompt, PlayerGroupAction action, int count) {
  const std::string question = PlayerGroupQuestion(action, count);
  // Deleting takes two yeses; for three players the second question reads "Please confirm. Delete
  // 3 Players From The League Folder?".
  if (!prompt.AskYesNo(question, question)) return false;
  if (action != PlayerGroupAction::Delete) return true;
  const std::string confirm = "Please confirm. " + question;
  return prompt.AskYesNo(confirm, confirm, PromptKind::Critical);
}

// Replay-season games make a player part of the league's record: he may
// leave the team, but not be deleted. Names the ones that have played.
bool RefusePlayedPlayers(PlayerToolContext& tools, const std::vector<int>& slots) {
  // One player with games is enough to stop the whole group: with two out of five, those two are
  // named and none of the five is deleted.
  std::vector<std::string> played;
  for (const int slot : slots) {
    if (tools.side.players[slot].replaySeason.games != 0) played.push_back(PlayerToolsShortName(tools.side, slot));
  }
  if (played.empty()) return false;
  if (played.size() == 1) {
    tools.load.prompt.Inform(played.front() + " has already played games and may not be deleted!",
                             played.front() + " may not be deleted!");
    return true;
  }
  std::string names;
  for (const std::string& name : played) names += (names.empty() ? "" : ", ") + name;
  tools.load.prompt.Inform(names + " have already played games and may not be deleted!", "Players may not be deleted!");
  return true;
}

}  // namespace

bool OnTeam(const PlaySide& side, int slot) {
  return ValidSlot(slot) && side.teamNumber != 0 && side.players[slot].player.teamNumber == side.teamNumber;
}

DeleteOutcome DeletePlayer(PlayerToolContext& tools, int selectedSlot) {
  Prompt& prompt = tools.load.prompt;
  if (!ValidSlot(selectedSlot)) {
    prompt.Inform("You must highlight a player to erase.", "Erase Player");
    return DeleteOutcome::Kept;
  }
  if (RefusePlayedPlayers(tools, {selectedSlot})) return DeleteOutcome::HasPlayed;
  const std::string name = PlayerToolsShortName(tools.side, selectedSlot);
  if (!prompt.AskYesNo("Are you sure you want to delete " + name, "Erase " + name, PromptKind::Critical))
    return DeleteOutcome::Kept;
  ErasePlayer(tools.side, selectedSlot);
  return DeleteOutcome::Deleted;
}

// False covers a missing selection, a no and a failed commit; in each case the side is as it was
// before the call.
bool ReleasePlayer(PlayerToolContext& tools, int selectedSlot) {
  Prompt& prompt = tools.load.prompt;
  if (!ValidSlot(selectedSlot)) {
    prompt.Inform("You must highlight a player to release.", "Erase Player");
    return false;
  }
  const std::string name = PlayerToolsShortName(tools.side, selectedSlot);
  if (!prompt.AskYesNo("Are you sure you want to release " + name, "Release " + name, PromptKind::Critical))
    return false;
  const auto before = Keep(tools.side);
  ReleaseFromTeam(tools.side, selectedSlot);
  return CommitTeamAndPool(tools, *before, {selectedSlot}, name + " could not be released: ", "Release " + name);
}

bool ReleaseAllPlayers(PlayerToolContext& tools) {
  if (RefuseDuringGame(tools)) return false;
  Prompt& prompt = tools.load.prompt;
  if (!prompt.AskYesNo("Release ALL players to become free agents?", kReleaseAllTitle, PromptKind::Critical))
    return false;
  if (!prompt.AskYesNo("Please confirm releasing all players!", kReleaseAllTitle, PromptKind::Critical)) return false;
  PlaySide& side = tools.side;
  const auto before = Keep(side);
  std::vector<int> released;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    // Tested before the release, which replaces the team number this test relies on. Slots that
    // fail it are not added to the pool.
    if (!OnTeam(side, slot)) continue;
    ReleaseFromTeam(side, slot);
    released.push_back(slot);
  }
  if (!CommitTeamAndPool(tools, *before, released, "The players could not be released: ", kReleaseAllTitle))
    return false;
  LoadTeam(side, side.teamNumber, tools.load);
  return true;
}

bool ResetStats(PlayerToolContext& tools) {
  if (RefuseDuringGame(tools)) return false;
  constexpr std::string_view kQuestion = "Reset all team and player stats?";
  if (!tools.load.prompt.AskYesNo(kQuestion, kQuestion, PromptKind::Critical)) return false;
  PlaySide& side = tools.side;
  const auto before = Keep(side);
  // Only the replay season is cleared; realSeason is left as it is.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side.players[slot].replaySeason = PlayerStatLine{};
  ZeroReplaySeasonCounters(side.misc);
  side.team.won = 0;
  side.team.lost = 0;
  side.team.tied = 0;
  side.team.seasonTotals.fill(0);
  if (!CommitTeamAndPool(tools, *before, {}, "The statistics could not be reset: ", kQuestion)) return false;
  LoadTeam(side, side.teamNumber, tools.load);
  return true;
}

std::string PlayerGroupQuestion(PlayerGroupAction action, int count) {
  const bool one = count == 1;
  const std::string n = " " + std::to_string(count);
  switch (action) {
    case PlayerGroupAction::MakeInactive:
      return one ? "Make 1 Player Inactive?" : "Make" + n + " Players Inactive?";
    case PlayerGroupAction::MakeActive:
      return one ? "Make 1 Player Active?" : "Make" + n + " Players Active?";
    case PlayerGroupAction::Delete:
      return one ? "Delete 1 Player From The League Folder?" : "Delete" + n + " Players From The League Folder?";
    case PlayerGroupAction::Release:
      break;
  }
  return one ? "Release 1 Player To The Free Agent Pool?" : "Release" + n + " Players To The Free Agent Pool?";
}

// The slot is used unchecked, so callers must pass a valid one; GamesOffPlayerText tests it
// itself.
std::string PlayerListName(const PlaySide& side, int slot) {
  return side.firstNames[slot] + " " + side.lastNames[slot];
}

bool ApplyToPlayers(PlayerToolContext& tools, PlayerGroupAction action, const std::vector<int>& slots) {
  Prompt& prompt = tools.load.prompt;
  if (slots.empty()) {
    prompt.Inform("No Players Selected!", "No Players Selected!");
    return false;
  }
  // All slots are tested before anything is asked or changed, so one bad slot drops the whole
  // request without a message.
  for (const int slot : slots) {
    if (!ValidSlot(slot)) return false;
  }
  if (action == PlayerGroupAction::Delete && RefusePlayedPlayers(tools, slots)) return false;
  if (!AskGroupQuestion(prompt, action, static_cast<int>(slots.size()))) return false;
  PlaySide& side = tools.side;
  switch (action) {
    case PlayerGroupAction::MakeInactive:
    case PlayerGroupAction::MakeActive: {
      const std::uint8_t mark = action == PlayerGroupAction::MakeInactive ? kInactiveListMark : 0;
      for (const int slot : slots) side.players[slot].player.status = mark;
      return true;
    }
    case PlayerGroupAction::Delete:
      for (const int slot : slots) ErasePlayer(side, slot);
      return true;
    case PlayerGroupAction::Release:
      break;
  }
  // Only a release gets this far; the other actions have returned with their changes in memory. A
  // slot listed twice would be added to the pool twice, so the list must hold distinct slots.
  const auto before = Keep(side);
  for (const int slot : slots) ReleaseFromTeam(side, slot);
  return CommitTeamAndPool(tools, *before, slots, "The players could not be released: ",
                           PlayerGroupQuestion(action, static_cast<int>(slots.size())));
}

std::string GamesOffHeading(int column) {
  if (column == 0) return "                          Game>";
  return "   " + std::to_string(column);
}

std::string GamesOffPlayerText(const PlaySide& side, const GamesOffRow& row) {
  // A row can have a position and no player; its slot, such as 0, then fails the test and the
  // position stands alone.
  if (!ValidSlot(row.slot)) return row.position;
  return row.position + " " + side.firstNames[row.slot] + " " + side.lastNames[row.slot];
}

std::string GamesOffCellText(const PlaySide& side, int slot, int game) {
  if (!ValidSlot(slot) || game < 1 || game > kGamesOffEntries) return {};
  const auto& off = side.players[slot].depth.gamesOff;
  // Games count from 1 and the array from 0, so game 1 is element 0. A value other than
  // kGameOffMark shows as a dash.
  return off[static_cast<std::size_t>(game - 1)] == kGameOffMark ? "OUT  " : "-      ";
}

void ToggleGameOff(PlaySide& side, int slot, int game) {
  if (!ValidSlot(slot) || game < 1 || game > kGamesOffEntries) return;
  std::uint8_t& entry = side.players[slot].depth.gamesOff[static_cast<std::size_t>(game - 1)];
  // A value other than the mark becomes the mark, matching the cell text: a dash turns to OUT, and
  // OUT to a dash with 0 stored.
  entry = entry == kGameOffMark ? 0 : kGameOffMark;
}

bool ClearGamesOff(Prompt& prompt, PlaySide& side, const std::vector<GamesOffRow>& rows) {
  if (!prompt.AskYesNo("Clear entire grid?", "Clear entire grid?", PromptKind::Critical)) return false;
  // Clears only the players in the given rows; the marks of others stay. True means the user
  // agreed, even if no row had a valid slot.
  for (const GamesOffRow& row : rows) {
    if (ValidSlot(row.slot)) side.players[row.slot].depth.gamesOff.fill(0);
  }
  return true;
}

}  // namespace fb
