// A coach file from outside. Whatever it holds, the reader either refuses it
// with a message naming the file, or gives a team 1..192 and a lineup block
// whose every slot, place and depth rank addresses something real; and the
// block applied to a team touches only that team's players.

#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "office/CoachExchange.h"
#include "platform/Paths.h"
#include "store/TeamFiles.h"

namespace fb::fuzz::coach_file {
namespace {

constexpr const char* kName = "coachfile";
constexpr std::string_view kFileName = "Fuzz.COA";

void CheckBlock(const CoachLineupBlock& block) {
  for (const int job : {int{block.returner}, int{block.punter}, int{block.kicker}, int{block.kickoffKicker},
                        int{block.longSnapper}, int{block.holder}, int{block.secondReturner}})
    if (job > kMaxPlayerSlot) Fail(kName, "a job slot beyond the roster");
  for (const auto k : block.kickReturners)
    if (k > kMaxPlayerSlot) Fail(kName, "a kick returner beyond the roster");
  for (const auto& formation : block.offenseSlots)
    for (const auto place : formation)
      if (place > kFormationSlotCount) Fail(kName, "an offensive place beyond 11");
  for (const auto& formation : block.defenseSlots)
    for (const auto place : formation)
      if (place > kFormationSlotCount) Fail(kName, "a defensive place beyond 11");
}

Bytes Encoded(const PlayerBlock& block) {
  Bytes bytes(kPlayerBlockBytes + kPlayerRecordLength);
  EncodePlayerBlock(block, std::span(bytes).first(kPlayerBlockBytes), std::span(bytes).subspan(kPlayerBlockBytes));
  return bytes;
}

void Run(Input input) {
  const ParsedCoachFile parsed = ParseCoachFile(input, kFileName);
  if (!parsed.contents) {
    if (parsed.refusal.rfind(std::string(kFileName), 0) != 0) Fail(kName, "a refusal that does not name the file");
    return;
  }
  const CoachFileContents& contents = *parsed.contents;
  if (contents.teamNumber < 1 || contents.teamNumber > kTeamSlotCount) Fail(kName, "a team outside 1..192");
  CheckBlock(contents.block);

  auto owned = std::make_unique<PlaySide>();
  PlaySide& side = *owned;
  side.teamNumber = contents.teamNumber;
  side.players[1].player.teamNumber = static_cast<std::uint8_t>(contents.teamNumber);
  side.players[2].player.teamNumber = kNoTeamAlternate;
  const auto other = Encoded(side.players[2]);
  ApplyCoachBlock(side, contents.teamNumber, contents.block);
  if (Encoded(side.players[2]) != other) Fail(kName, "a player of another team was changed");
  const int style = EncodeRecord(side.plan)[static_cast<std::size_t>(kCoachSettingOffsets[kCoachStyleSetting])];
  if (style > kCoachStyleMaximum) Fail(kName, "a coaching style beyond 4");
}

// The game plan of the league's first team as record 1, an empty block as
// record 3.
std::vector<Bytes> Seeds(const SeedSource& source) {
  Bytes file(static_cast<std::size_t>(kCoachFileReadLength), 0);
  const Bytes plans = ReadFileBytes(ResolveInFolder(source.leagueFolder, kGamePlanFileName));
  std::copy_n(plans.begin(), std::min<std::size_t>(plans.size(), kCoachFileRecordLength), file.begin());
  file[1970] = 1;
  return {file};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::coach_file
