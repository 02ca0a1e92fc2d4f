/*
 * Lists the players of a browsed team by position and copies one of them into a team of the
 * league. ImportPlayerCopy loads the receiving team into the side, finds a slot, strips the copy
 * of the duties from his old team, and saves through a folder session. If the save fails, the side
 * goes back to the team as loaded; if it succeeds, the team is loaded again so the side matches
 * the files.
 */
#include "office/PlayerImport.h"

#include <array>
#include <memory>
#include <string_view>

#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

enum class PositionField { Offense, Defense, Special };

// One position field and up to four codes accepted in it; places not filled are empty.
struct PositionGroup {
  PositionField field;
  std::array<std::string_view, 4> codes;
};

// The order of the player list; a player joins the first group that takes
// him, so a quarterback who also plays safety stands with the quarterbacks.
constexpr std::array<PositionGroup, 23> kGroups = {{
    {PositionField::Offense, {"QB", "QB-RB"}}, {PositionField::Offense, {"RB", "RB-WR"}},
    {PositionField::Offense, {"WR", "TE-WR"}}, {PositionField::Offense, {"TE"}},
    {PositionField::Offense, {"G"}},           {PositionField::Offense, {"C"}},
    {PositionField::Offense, {"T"}},           {PositionField::Offense, {"OL", "G-T", "C-G", "C-T"}},
    {PositionField::Defense, {"DE"}},          {PositionField::Defense, {"DT"}},
    {PositionField::Defense, {"DL"}},          {PositionField::Defense, {"ILB"}},
    {PositionField::Defense, {"OLB"}},         {PositionField::Defense, {"DE-LB", "LB", "LB-S"}},
    {PositionField::Defense, {"CB"}},          {PositionField::Defense, {"S"}},
    {PositionField::Defense, {"DB"}},          {PositionField::Special, {"K"}},
    {PositionField::Special, {"P"}},           {PositionField::Special, {"K-P"}},
    {PositionField::Special, {"KR"}},          {PositionField::Special, {"PR"}},
    {PositionField::Special, {"RET"}},
}};
std::string_view PositionOf(const PlayerRecord& p, PositionField field) {
  switch (field) {
    case PositionField::Offense:
      return TrimBlanks(std::string_view(p.offensePosition));
    case PositionField::Defense:
      return TrimBlanks(std::string_view(p.defensePosition));
    case PositionField::Special:
      break;
  }
  return TrimBlanks(std::string_view(p.specialTeamsPosition));
}

// A blank position belongs to no group. The code must match whole, so "DE-LB" does not fall under
// "DE".
bool InGroup(const PlayerRecord& p, const PositionGroup& group) {
  const std::string_view position = PositionOf(p, group.field);
  if (position.empty()) return false;
  for (const std::string_view code : group.codes)
    if (!code.empty() && position == code) return true;
  return false;
}

// The name is cut or padded to 20 characters so that the positions line up. A blank position still
// leaves its separator, and the final trim takes off what trails.
std::string PlayerLineText(const PlayerRecord& p) {
  std::string name = p.fullName.substr(0, 20);
  name.resize(20, ' ');
  const std::string positions = std::string(PositionOf(p, PositionField::Offense)) + " " +
                                std::string(PositionOf(p, PositionField::Defense)) + " " +
                                std::string(PositionOf(p, PositionField::Special));
  return TrimBlanks(name + " " + positions);
}

}  // namespace

std::string ImportTeamLine(const BrowsedTeam& team) { return std::to_string(team.seasonYear) + " " + team.city; }

// Groups form the outer loop and slots the inner one, so players come out by group and by slot
// within it. `listed` keeps a player who fits several groups from appearing twice.
std::vector<ImportPlayerLine> ImportPlayerList(const BrowsedRoster& roster) {
  std::vector<ImportPlayerLine> lines;
  std::array<bool, kMaxPlayerSlot + 1> listed{};
  const auto take = [&](int slot) {
    listed[static_cast<std::size_t>(slot)] = true;
    lines.push_back({slot, PlayerLineText(roster.players[slot].player)});
  };
  for (const PositionGroup& group : kGroups)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (!listed[static_cast<std::size_t>(slot)] && PlaysForBrowsedTeam(roster, slot) &&
          InGroup(roster.players[slot].player, group))
        take(slot);
  // Picks up the team's players whose positions fit no group, so that nobody is left out.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (!listed[static_cast<std::size_t>(slot)] && PlaysForBrowsedTeam(roster, slot)) take(slot);
  return lines;
}

// A slot is free when its player carries another team's number, whatever else it still holds.
// Slots count from 1, which leaves 0 to mean a full team.
int ImportTargetSlot(const PlaySide& side, int teamNumber) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (side.players[slot].player.teamNumber != teamNumber) return slot;
  return 0;
}

// Works on the copy before it enters the side. Ratings and statistics are not touched; only team
// membership, duties, usage and formation places are reset.
void ClearImportedDuties(PlayerBlock& block, int teamNumber) {
  // The usage settings every new member of a team starts from.
  constexpr std::uint8_t kStartingUsage = 3;
  constexpr std::size_t kUsageSituations = 5;

  PlayerRecord& p = block.player;
  p.teamNumber = static_cast<std::uint8_t>(teamNumber);
  p.status = 0;
  p.kickoffKicker = 0;
  p.longSnapper = 0;
  p.holder = 0;
  p.kickReturnerNumber = 0;
  p.puntReturner = 0;
  p.punter = 0;
  p.kicker = 0;
  p.usageSettings.fill(kStartingUsage);

  block.replaySeason.afterGameCounters.fill(0);
  block.depth.depthValues.fill(0);
  block.depth.secondPuntReturner = 0;
  // Every formation, the late thirteenth and sixteenth included: a slot
  // carried over from his old team would stand him beside the receiving
  // team's own player in that place.
  block.ratings.offenseFormationSlots.fill(0);
  block.ratings.defenseFormationSlots.fill(0);

  block.profile.usageSituationsMarker = 0;
  for (std::size_t s = 0; s < kUsageSituations; ++s) {
    block.profile.offenseUsage[s] = 0;
    block.profile.defenseUsage[s] = 0;
  }
}

// `player` must not lie inside `side`, because the load refills the side before the copy is made.
ImportResult ImportPlayerCopy(const PlayerBlock& player, PlaySide& side, int homeTeam, TeamLoadContext& load) {
  if (!LoadTeam(side, homeTeam, load)) return {};
  const int slot = ImportTargetSlot(side, homeTeam);
  if (slot == 0) {
    load.prompt.Inform("This team is full!", "This team is full!");
    return {ImportOutcome::TeamFull, 0};
  }

  // Taken after the load and before the first change, so putting it back restores the receiving
  // team as it was read.
  const auto before = std::make_unique<PlaySide>(side);
  PlayerBlock copy = player;
  ClearImportedDuties(copy, homeTeam);
  side.players[slot] = copy;
  // The side has formation tables of its own besides the ones in the block, so the slot's former
  // places must be cleared here as well.
  for (int f = 1; f <= kOffenseFormationCount; ++f) side.offenseFormationSlots[f][slot] = 0;
  for (int f = 1; f <= kDefenseFormationCount; ++f) side.defenseFormationSlots[f][slot] = 0;
  // The next load clears a game-data record without its marker, so the
  // slot's old best games do not pass to him.
  side.load.gameData[slot].marker = 0;

  // The caller's session pointer is kept and put back below, since the local session ends with the
  // try block and the second load must not use it.
  FolderSession* const joined = load.folder;
  bool saved = false;
  try {
    FolderSession session(load.leagueFolder);
    load.folder = &session;
    // Without the commit `saved` stays false, so a refused save and a file error both end in the
    // same restore.
    if (SaveTeam(side, load)) {
      session.Commit();
      saved = true;
    }
  } catch (const FileError& e) {
    load.prompt.Inform("The player could not be imported.\n" + std::string(e.what()), "Import Player");
  }
  load.folder = joined;
  if (!saved) {
    side = *before;
    return {};
  }

  if (!LoadTeam(side, homeTeam, load)) return {};
  const std::string name = std::string(TrimBlanks(std::string_view(player.player.fullName))) + " has been imported!";
  load.prompt.Inform(name, name);
  return {ImportOutcome::Imported, slot};
}

}  // namespace fb
