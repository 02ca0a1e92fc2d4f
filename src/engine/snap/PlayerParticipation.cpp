#include "engine/snap/PlayerParticipation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PassCoverage.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr std::size_t kStarterLineWidth = 30;
constexpr std::size_t kLabelWidth = 5;
enum StarterTable { kOffenseStarters = 0, kDefenseStarters = 1 };

bool ParticipationIsPlayer(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

template <class T>
void Raise(T& n) {
  if (n < std::numeric_limits<T>::max()) n = static_cast<T>(n + 1);
}

// A roster number as the byte offset of its man's block in the side's
// roster, or 0 for a number that names nobody: every play counts its
// twenty-two men, and one load stands in for the test of each number and
// the multiply by the block's size, which took five steps.
constexpr auto kBlockOffsets = [] {
  std::array<std::uint32_t, 256> offsets{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    offsets[static_cast<std::size_t>(slot)] = static_cast<std::uint32_t>(slot * sizeof(PlayerBlock));
  return offsets;
}();
static_assert(kMaxPlayerSlot < 256, "a lineup's byte indexes the offsets");

PlayerDepthRecord& DepthAt(PlaySide& side, std::uint32_t offset) {
  return reinterpret_cast<PlayerBlock*>(reinterpret_cast<char*>(side.players.data()) + offset)->depth;
}

// Held below where a count could wrap: past the largest a man's count holds,
// more plays change no figure.
void RaiseUnsettled(int& plays) {
  if (plays < 0x10000) ++plays;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string StarterLine(std::string_view label, const std::string& lastName) {
  std::string line = RightAligned(TrimBlanks(label), kLabelWidth) + " " + lastName;
  if (line.size() > kStarterLineWidth) line.resize(kStarterLineWidth);
  return line;
}

void RecordOffenseStarters(Game& game, int side) {
  PlaySide& team = game.Side(side);
  const auto& lineup = team.offenseLineups.at(game.offense.OffenseFormation);
  const auto& labels = kFormationTables.offenseSlotPositions.at(game.offense.EffectiveOffenseFormation);
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = lineup.at(slot);
    std::string& line = game.tables.StartingLineupNames[kOffenseStarters][side].at(slot);
    if (!ParticipationIsPlayer(player)) {
      line = StarterLine(labels.at(slot), "");
      continue;
    }
    team.players[player].depth.gamesStartedOffense[kGameElement] = 1;
    line = StarterLine(labels.at(slot), team.lastNames[player]);
  }
  game.tables.OffenseStartersLogged[side] = 1;
}

void RecordDefenseStarters(Game& game, int side) {
  PlaySide& team = game.Side(side);
  const auto& lineup = team.defenseLineups.at(game.defense.DefenseFormation);
  const auto& labels = kFormationTables.defenseSlotPositions.at(game.defense.EffectiveDefenseFormation);
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    const int player = lineup.at(slot);
    std::string& line = game.tables.StartingLineupNames[kDefenseStarters][side].at(slot);
    if (!ParticipationIsPlayer(player)) {
      line = StarterLine(labels.at(slot), "");
      continue;
    }
    team.players[player].depth.gamesStartedDefense[kGameElement] = 1;
    line = StarterLine(labels.at(slot), team.lastNames[player]);
  }
  game.tables.DefenseStartersLogged[side] = 1;
}

bool StartedOnDefense(const PlaySide& team, int slot) {
  return team.players[slot].depth.gamesStartedDefense[kGameElement] != 0;
}

// Asked every play: the men on the field are asked first, since the starters
// are most often among them, and the rest of the roster only when none is.
bool AnyDefensiveStarter(const PlaySide& team, int formation) {
  if (formation >= 1 && formation <= kDefenseFormationCount) {
    const FormationLineup& lineup = team.defenseLineups[formation];
    for (int place = 1; place <= kFormationSlotCount; ++place)
      if (ParticipationIsPlayer(lineup[place]) && StartedOnDefense(team, lineup[place])) return true;
  }
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (StartedOnDefense(team, slot)) return true;
  return false;
}

}  // namespace

void RecordStartingLineups(Game& game, GameEnvironment& /*env*/) {
  const int offense = game.situation.OffenseSide;
  const int defense = game.situation.DefenseSide;
  const PerGameTables& t = game.tables;
  const bool firstScrimmagePlay = game.result.PlayKind < kPlayKindPunt && t.TeamRushAttempts[offense] == 0 &&
                                  t.TeamPassAttempts[offense] == 0 && t.TeamSacksTaken[offense] == 0;
  if (firstScrimmagePlay) {
    if (t.OffenseStartersLogged[offense] == 0) RecordOffenseStarters(game, offense);
    if (t.DefenseStartersLogged[defense] == 0) RecordDefenseStarters(game, defense);
  }
  if (!AnyDefensiveStarter(game.Defense(), game.defense.DefenseFormation)) RecordDefenseStarters(game, defense);
}

void CountParticipation(Game& game, GameEnvironment& /*env*/) {
  const int kind = game.result.PlayKind;
  if (kind != kPlayKindRun && kind != kPlayKindPass) return;
  // A kick result of one blank is none.
  if (!game.kick.KickOutcome.empty() || !TrimBlanks(std::string_view(game.kick.KickResult)).empty()) return;
  const std::string& foul = game.penalty.FoulCategory;
  if (!foul.empty() && foul != "N"sv) return;

  const int offenseSide = game.situation.OffenseSide;
  const int defenseSide = game.situation.DefenseSide;
  PlaySide& offense = game.Offense();
  PlaySide& defense = game.Defense();
  const auto& offenseLineup = offense.offenseLineups.at(game.offense.OffenseFormation);
  const auto& defenseLineup = defense.defenseLineups.at(game.defense.DefenseFormation);
  // The blitzers are counted on the same pass as the plays: each counter is
  // its own, so the order of the raises changes nothing.
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    if (const std::uint32_t attacker = kBlockOffsets[offenseLineup[slot]])
      Raise(DepthAt(offense, attacker).offensivePlays[kGameElement]);
    const int defender = defenseLineup[slot];
    const std::uint32_t at = kBlockOffsets[static_cast<std::size_t>(defender)];
    if (at == 0) continue;
    PlayerDepthRecord& depth = DepthAt(defense, at);
    Raise(depth.defensivePlays[kGameElement]);
    if (game.defense.BlitzFlags[defender] == 0) continue;
    Raise(game.tables.BlitzCounts[defenseSide][defender]);
    Raise(depth.blitzes[kGameElement]);
  }

  // The team's play is counted once for the side, and each man on its roster
  // has it added when his count is read or the blocks are written out.
  // A side that is both offence and defence had its men's offensive count
  // raised twice, as the roster walk of each side chose the counter by it.
  if (offense.teamNumber != 0) RaiseUnsettled(offense.unsettledOffensivePlays);
  if (defense.teamNumber != 0)
    RaiseUnsettled(defenseSide == offenseSide ? defense.unsettledOffensivePlays : defense.unsettledDefensivePlays);
}

void WriteCoverageMatchupLines(Game& game, GameEnvironment& /*env*/) {
  // Only the pairs are kept: the lines are put together where they are read,
  // and most plays are never read that way.
  CoverageMatchups& m = game.snap.Matchups;
  const PlaySide& offense = game.Offense();
  const PlaySide& defense = game.Defense();
  const auto& lineup = offense.offenseLineups.at(game.offense.OffenseFormation);
  m.defenseLineup = defense.defenseLineups.at(game.defense.DefenseFormation);
  // Looked up now for the check they always had: a label table outside the
  // tables is a fault of this play, not of a later reader.
  static_cast<void>(kFormationTables.offenseSlotPositions.at(game.offense.EffectiveOffenseFormation));
  static_cast<void>(kFormationTables.defenseSlotPositions.at(game.defense.EffectiveDefenseFormation));
  m.fromEngine = true;
  m.offenseSide = game.situation.OffenseSide;
  m.defenseSide = game.situation.DefenseSide;
  m.offenseLabels = game.offense.EffectiveOffenseFormation;
  m.defenseLabels = game.defense.EffectiveDefenseFormation;
  for (int slot = 1; slot <= kReceiverSlotCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const int receiver = lineup[slot];
    const int coverMan = ParticipationIsPlayer(receiver) ? game.snap.CoverageAssignment[receiver] : 0;
    const bool pair = ParticipationIsPlayer(coverMan);
    m.receivers[k] = pair ? static_cast<std::uint8_t>(receiver) : std::uint8_t{0};
    m.coverMen[k] = pair ? static_cast<std::uint8_t>(coverMan) : std::uint8_t{0};
  }
}

std::array<std::string, 6> CoverageMatchupLines(const Game& game) {
  const CoverageMatchups& m = game.snap.Matchups;
  if (!m.fromEngine) return m.hostLines;
  std::array<std::string, 6> lines{};
  const PlaySide& offense = game.Side(m.offenseSide);
  const PlaySide& defense = game.Side(m.defenseSide);
  const auto& offenseLabels = kFormationTables.offenseSlotPositions.at(m.offenseLabels);
  const auto& defenseLabels = kFormationTables.defenseSlotPositions.at(m.defenseLabels);
  for (int slot = 1; slot <= kReceiverSlotCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const int receiver = m.receivers[k];
    const int coverMan = m.coverMen[k];
    if (receiver == 0) continue;
    // A cover man off the field makes no line.
    int coverSlot = 1;
    while (coverSlot <= kFormationSlotCount && m.defenseLineup[coverSlot] != coverMan) ++coverSlot;
    if (coverSlot > kFormationSlotCount) continue;
    std::string& line = lines[k];
    for (const std::string_view piece :
         {std::string_view(offenseLabels[slot]), " "sv, std::string_view(offense.lastNames[receiver]), " vs "sv,
          std::string_view(defenseLabels[coverSlot]), " "sv, std::string_view(defense.lastNames[coverMan])})
      line.append(piece);
  }
  return lines;
}

}  // namespace fb
