/*
 * Moves one player's block from the side on screen into the lowest opening of a second team, which
 * is loaded here from the league folder. The checks and questions that can call the trade off come
 * before the source side is touched; from then on a copy of it stands ready to be put back. The
 * player's places are cleared before his block is copied, so the copy arrives already stripped.
 * Both teams are then saved through one folder session, committed only when both saves have
 * succeeded.
 */
#include "office/Trade.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kTradeTitle = "Trade Player";

// Lineups and jobs hold slot numbers, with 0 for nobody: clearing slot 12 turns a 12 into 0 and
// leaves a 7 alone.
void ClearIf(std::uint8_t& role, int slot) {
  if (role == slot) role = 0;
}

// Takes the player in `slot` out of every lineup and special-teams job of
// `side`, so that neither team keeps him anywhere it plays him.
void ClearPlaces(PlaySide& side, int slot) {
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    for (auto& place : side.offenseLineups[f]) ClearIf(place, slot);
    // This table is indexed by the player's own slot, the reverse view of the lineups, so it is
    // zeroed directly where the lineups must be searched. Both have to change together or they
    // would disagree.
    side.offenseFormationSlots[f][slot] = 0;
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    for (auto& place : side.defenseLineups[f]) ClearIf(place, slot);
    side.defenseFormationSlots[f][slot] = 0;
  }
  SpecialTeamsRoles& roles = side.roles;
  for (auto& returner : roles.kickReturners) ClearIf(returner, slot);
  for (std::uint8_t* role : {&roles.returner, &roles.secondReturner, &roles.kicker, &roles.punter, &roles.kickoffKicker,
                             &roles.holder, &roles.longSnapper})
    ClearIf(*role, slot);
}

// What the player carries to a new team: no lineup places, no jobs, no depth
// and his usage settings to be made again for the new team.
void ReleasePlaces(PlaySide& side, int slot) {
  // Must run before the block is copied to the other team, because the fields zeroed below travel
  // inside it.
  ClearPlaces(side, slot);
  PlayerBlock& block = side.players[slot];
  PlayerRecord& player = block.player;
  player.punter = 0;
  player.kicker = 0;
  player.puntReturner = 0;
  player.kickReturnerNumber = 0;
  player.holder = 0;
  player.longSnapper = 0;
  block.depth.secondPuntReturner = 0;
  block.ratings.offenseFormationSlots.fill(0);
  block.ratings.defenseFormationSlots.fill(0);
  block.depth.depthValues.fill(0);
  block.profile.usageFlagsMarker = 0;
  block.profile.usageSituationsMarker = 0;
}

}  // namespace

// Sorts each slot into exactly one of three groups, so the counts add up to kMaxPlayerSlot: with
// 75 slots, 53 own players and 4 departed leave 18 openings.
RosterOpenings CountRosterOpenings(const PlaySide& side) {
  RosterOpenings count;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const int team = side.players[slot].player.teamNumber;
    if (team == side.teamNumber) {
      ++count.players;
    } else if (team == kNoTeamAlternate) {
      ++count.departed;
    } else {
      ++count.openings;
      // Slots are walked upward from 1, so 0 can mean "none yet" and the first hit is the lowest.
      if (count.firstOpening == 0) count.firstOpening = slot;
    }
  }
  return count;
}

// Refusals return false with the source side unchanged; a slot outside 1..kMaxPlayerSlot is
// refused without a message.
bool TradePlayer(TeamSlotContext& context, PlaySide& source, int slot, int destination) {
  if (slot < 1 || slot > kMaxPlayerSlot) return false;
  Prompt& prompt = context.prompt;
  // Comes before the city is looked up, since `destination` indexes the city table below.
  if (!SlotHoldsTeam(context.league, destination)) {
    prompt.Inform("There isn't a team here!", kTradeTitle);
    return false;
  }
  if (destination == source.teamNumber) {
    prompt.Inform("This player is already on this team!", kTradeTitle);
    return false;
  }
  const std::string name(TrimBlanks(source.players[slot].player.shortName));
  const std::string city(TrimRightBlanks(context.league.teams.TeamCities[destination]));
  const std::string question = "Trade " + name + " to " + city + "?";
  if (!prompt.AskYesNo(question, question)) return false;

  TeamLoadContext load = TeamSlotLoadContext(context);
  auto target = std::make_unique<PlaySide>();
  if (!LoadTeam(*target, destination, load)) return false;
  const RosterOpenings openings = CountRosterOpenings(*target);
  if (openings.openings == 0) {
    const std::string full = std::string(TrimBlanks(target->team.nickname)) + " has no roster openings! - " +
                             std::to_string(openings.players) + " players + " + std::to_string(openings.departed) +
                             " traded free agents with stats.";
    prompt.Inform(full, full);
    return false;
  }
  const std::string reset = "Reset " + name + " stats with his new team?";
  // A "no" here does not stop the trade; it only lets him keep his statistics.
  const bool resetStats = prompt.AskYesNo(reset, reset, PromptKind::Critical);

  // Taken before ReleasePlaces, so that putting it back also restores his lineup places and jobs.
  const auto before = std::make_unique<PlaySide>(source);
  ReleasePlaces(source, slot);

  const int arrival = openings.firstOpening;
  // The opening's number may still stand in the target's lineups from an earlier holder; without
  // this the newcomer would inherit those places.
  ClearPlaces(*target, arrival);
  PlayerBlock& block = target->players[arrival];
  block = source.players[slot];
  // The copied block still carries the old team's number.
  block.player.teamNumber = static_cast<std::uint8_t>(destination);
  if (resetStats) {
    block.replaySeason = PlayerStatLine{};
    block.lineStats = PlayerLineStats{};
    block.playKindStats = PlayerPlayKindStats{};
  }
  target->gameStats[arrival] = PlayerStatLine{};
  // His new slot's game-by-game records were another player's.
  target->load.gameData[arrival].marker = 0;
  // Nicknames and the alternate reality entries are kept outside the player block, so copying the
  // block does not bring them along.
  target->load.nicknames[arrival] = source.load.nicknames[slot];
  target->load.alternateReality[arrival] = source.load.alternateReality[slot];

  // A player who played for the team stays in its files with his
  // statistics; one who never did leaves an empty slot.
  PlayerRecord& left = source.players[slot].player;
  // Reads the source's own block, so resetting the copy above has no effect here: with 0 games he
  // becomes kNoTeam, with 3 games kNoTeamAlternate, which CountRosterOpenings counts as departed.
  left.teamNumber = source.players[slot].replaySeason.games == 0 ? kNoTeam : kNoTeamAlternate;

  try {
    FolderSession folder(context.program.setup.LeagueFolder);
    // Both saves go through this session, which lives only inside the try block; `load` must not
    // be used for files after it.
    load.folder = &folder;
    if (!SaveTeam(source, load) || !SaveTeam(*target, load)) {
      source = *before;
      return false;
    }
    folder.Commit();
  } catch (const FileError& e) {
    source = *before;
    prompt.Inform(std::string("The trade could not be saved. Nothing was changed.\n") + e.what(), kTradeTitle);
    return false;
  }
  return true;
}

}  // namespace fb
