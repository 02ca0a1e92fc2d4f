/*
 * Gathers one team's coaching from a loaded side into a lineup block and writes it, together with
 * the game plan, as a file of three fixed-length records. The longer ExportOneCoach does the work:
 * it checks the name, encodes a copy of the plan and the block BuildCoachLineupBlock returns, lays
 * both into a zeroed buffer and replaces the target file. The shorter one derives the name from
 * the city and hands over. The side is only read, so its players' records must already hold the
 * lineups to be exported.
 */
#include "office/CoachFile.h"

#include <algorithm>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kExportTitle = "Export Coach";

std::size_t SlotIndex(int slot) { return static_cast<std::size_t>(slot - 1); }

// The encoded records of one slot, read by the byte offsets the coach file
// names.
struct SlotBytes {
  std::array<std::uint8_t, PlayerRecord::kLength> player;
  std::array<std::uint8_t, PlayerRatingsRecord::kLength> ratings;
  std::array<std::uint8_t, PlayerDepthRecord::kLength> depth;
  std::array<std::uint8_t, PlayerProfile::kLength> profile;

  // All four records are encoded even for a slot of another team, because BuildCoachLineupBlock
  // takes the games-off and usage target bytes before it looks at the team number.
  explicit SlotBytes(const PlayerBlock& b)
      : player(EncodeRecord(b.player)),
        ratings(EncodeRecord(b.ratings)),
        depth(EncodeRecord(b.depth)),
        profile(EncodeRecord(b.profile)) {}
};

void CopyTeamPlayer(CoachLineupBlock& block, const PlayerBlock& player, const SlotBytes& bytes, int slot) {
  const std::size_t p = SlotIndex(slot);
  for (std::size_t t = 0; t < kCoachUsageSettingBytes.size(); ++t)
    block.usageSettings[t][p] = bytes.player[static_cast<std::size_t>(kCoachUsageSettingBytes[t])];
  block.status[p] = bytes.player[kCoachStatusByte];
  // The formation places come from the decoded ratings record, unlike the tables around them,
  // which are picked out of the encoded bytes by offset.
  for (int f = 0; f < kOffenseFormationCount; ++f)
    block.offenseSlots[static_cast<std::size_t>(f)][p] =
        player.ratings.offenseFormationSlots[static_cast<std::size_t>(f)];
  for (int f = 0; f < kDefenseFormationCount; ++f)
    block.defenseSlots[static_cast<std::size_t>(f)][p] =
        player.ratings.defenseFormationSlots[static_cast<std::size_t>(f)];
  for (std::size_t t = 0; t < kCoachBackDepthBytes.size(); ++t)
    block.backDepth[t][p] = bytes.depth[static_cast<std::size_t>(kCoachBackDepthBytes[t])];
  for (std::size_t t = 0; t < kCoachLineDepthBytes.size(); ++t)
    block.lineDepth[t][p] = bytes.depth[static_cast<std::size_t>(kCoachLineDepthBytes[t])];
  for (int j = 0; j < kCoachUsageSituationBytes; ++j) {
    const auto k = static_cast<std::size_t>(j);
    block.offenseUsage[k][p] = bytes.profile[static_cast<std::size_t>(kCoachOffenseUsageFirstByte + j)];
    block.defenseUsage[k][p] = bytes.profile[static_cast<std::size_t>(kCoachDefenseUsageFirstByte + j)];
  }
  // This table is indexed by the slot itself, not by p: slot 12 lands in element 12 here but in
  // element 11 of the tables above. Using p would shift each setting to the player one slot lower.
  for (int j = 0; j < kCoachProfileSettingBytes; ++j)
    block.profileSettings[static_cast<std::size_t>(j)][static_cast<std::size_t>(slot)] =
        bytes.profile[static_cast<std::size_t>(kCoachProfileSettingsFirstByte + j)];
}

}  // namespace

CoachLineupBlock BuildCoachLineupBlock(const PlaySide& side, int teamNumber) {
  // The block starts zeroed, and that is what leaves 0 in the entries of slots CopyTeamPlayer is
  // not called for.
  CoachLineupBlock block;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& player = side.players[slot];
    const SlotBytes bytes(player);
    const std::size_t p = SlotIndex(slot);
    // The games-off tables and usage targets travel whoever holds the slot.
    for (int j = 0; j < kGamesOffEntries; ++j)
      block.gamesOff[static_cast<std::size_t>(j)][p] =
          bytes.depth[static_cast<std::size_t>(kCoachGamesOffFirstByte + j)];
    // Each target takes two bytes of the encoded ratings, hence offsets that step by two from 90
    // to 98.
    for (std::size_t t = 0; t < kCoachUsageTargetOffsets.size(); ++t)
      block.usageTargets[t][p] = LoadInteger(&bytes.ratings[static_cast<std::size_t>(kCoachUsageTargetOffsets[t])]);
    if (player.player.teamNumber == teamNumber) CopyTeamPlayer(block, player, bytes, slot);
  }

  const SpecialTeamsRoles& roles = side.roles;
  for (int k = 1; k <= kKickReturnerCount; ++k)
    block.kickReturners[static_cast<std::size_t>(k - 1)] = roles.kickReturners[k];
  block.returner = roles.returner;
  block.punter = roles.punter;
  block.kicker = roles.kicker;
  block.kickoffKicker = roles.kickoffKicker;
  block.longSnapper = roles.longSnapper;
  block.holder = roles.holder;
  block.secondReturner = roles.secondReturner;

  const auto misc = EncodeRecord(side.misc);
  // kCoachColorOffsets has five entries and teamColors four, so the loop ends before offset 543,
  // the border colour, which back() picks below.
  for (std::size_t c = 0; c < block.teamColors.size(); ++c)
    block.teamColors[c] = LoadLong(&misc[static_cast<std::size_t>(kCoachColorOffsets[c])]);
  block.borderColor = LoadLong(&misc[static_cast<std::size_t>(kCoachColorOffsets.back())]);

  const auto plan = EncodeRecord(side.plan);
  // The order of kCoachSettingOffsets is part of the file format: element 9, for instance, comes
  // from plan byte 3952, and moving an entry would make existing files read wrongly.
  for (std::size_t k = 0; k < kCoachSettingOffsets.size(); ++k)
    block.coachSettings[k] = plan[static_cast<std::size_t>(kCoachSettingOffsets[k])];
  return block;
}

std::optional<std::string> CoachFileName(std::string_view city) {
  const auto bare = ReduceToBareName(TrimRightBlanks(city));
  if (!bare) return std::nullopt;
  return *bare + std::string(kCoachFileExtension);
}

std::optional<fs::path> ExportOneCoach(const PlaySide& side, int teamNumber, const fs::path& folder, Prompt& prompt) {
  const std::string city(TrimRightBlanks(side.team.city));
  const auto name = CoachFileName(city);
  if (!name) {
    prompt.Inform("The coach of \"" + city + "\" cannot be exported: its city is no name a file can take.",
                  kExportTitle);
    return std::nullopt;
  }
  return ExportOneCoach(side, teamNumber, folder, *name, prompt);
}

std::optional<fs::path> ExportOneCoach(const PlaySide& side, int teamNumber, const fs::path& folder,
                                       std::string_view fileName, Prompt& prompt) {
  // A name that gives no path inside the folder ends the export here, before anything is encoded
  // or written.
  const auto path = JoinInside(folder, fileName);
  if (!path) {
    prompt.Inform("The coach file \"" + std::string(fileName) + "\" is no name a file can take.", kExportTitle);
    return std::nullopt;
  }
  // The team number is set in a copy, so the side's own plan keeps the team byte it had.
  TeamGamePlan plan = side.plan;
  plan.PlanTeamNumber = static_cast<std::uint8_t>(teamNumber);
  const auto planBytes = EncodeRecord(plan);
  const auto blockBytes = EncodeRecord(BuildCoachLineupBlock(side, teamNumber));
  // Record 2 is never read; it stays zero.
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kCoachFileBlockRecord * kCoachFileRecordLength), 0);
  // Records count from 1: record 1 starts at byte 0 and record 3 at byte 20000 of the 30000 in the
  // buffer.
  const auto recordStart = [&](int record) {
    return file.begin() + static_cast<std::ptrdiff_t>((record - 1) * kCoachFileRecordLength);
  };
  std::copy(planBytes.begin(), planBytes.end(), recordStart(kCoachFilePlanRecord));
  std::copy(blockBytes.begin(), blockBytes.end(), recordStart(kCoachFileBlockRecord));

  // The name is looked up in the folder again so that an existing file differing only in case is
  // replaced rather than joined by a second one.
  const fs::path target = ResolveInFolder(folder, path->filename().string());
  try {
    ReplaceFileAtomically(target, file);
  } catch (const FileError& e) {
    prompt.Inform("The coach file " + target.string() + " could not be written.\n" + e.what(), kExportTitle);
    return std::nullopt;
  }
  return target;
}

}  // namespace fb
