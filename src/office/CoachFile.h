#pragma once
// The coach file ("<city>.COA"): one team's coaching carried from one copy of
// a league to another. Record 1 holds the team's game plan exactly as the
// game plan file keeps it, with the team byte set to the team's number;
// record 3 holds the lineup block below; record 2 is never used. Players are
// matched by roster slot, so the per-player tables are indexed by slot.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "store/LeagueTypes.h"
#include "store/PlaySide.h"
#include "store/PlayerRecords.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr int kCoachFileRecordLength = 10000;
inline constexpr int kCoachFilePlanRecord = 1;
inline constexpr int kCoachFileBlockRecord = 3;
inline constexpr std::string_view kCoachFileExtension = ".COA";

// Where each table of the lineup block comes from, as offsets in the
// player's records. Import reads the same tables back into the same bytes.
inline constexpr std::array<int, 3> kCoachUsageSettingBytes = {91, 92, 93};  // PlayerRecord
inline constexpr int kCoachStatusByte = 6;                                   // PlayerRecord
// PlayerDepthRecord: the five depth charts of the backs and receivers, the
// games-off table, and the nine charts of the line and the defence.
inline constexpr std::array<int, 5> kCoachBackDepthBytes = {0, 1, 3, 4, 2};
inline constexpr int kCoachGamesOffFirstByte = 36;
inline constexpr std::array<int, 9> kCoachLineDepthBytes = {57, 56, 58, 59, 60, 62, 61, 63, 64};
// PlayerRatingsRecord: the usage targets, five Integers.
inline constexpr std::array<int, 5> kCoachUsageTargetOffsets = {90, 92, 94, 96, 98};
// PlayerProfile: the offensive and defensive usage situations, then seven
// single settings (preferred sides, rest, crunch time, blowouts, blocking).
inline constexpr int kCoachOffenseUsageFirstByte = 35;
inline constexpr int kCoachDefenseUsageFirstByte = 45;
inline constexpr int kCoachProfileSettingsFirstByte = 55;
inline constexpr int kCoachUsageSituationBytes = 5;
inline constexpr int kCoachProfileSettingBytes = 7;
// TeamMiscRecord: the four team colours and the border colour, Longs.
inline constexpr std::array<int, 5> kCoachColorOffsets = {0, 4, 8, 12, 543};
// TeamGamePlan: the coach settings, in the block's order.
inline constexpr std::array<int, 10> kCoachSettingOffsets = {1, 2, 3, 3943, 3923, 3924, 3944, 3948, 3949, 3952};

// Record 3 of a coach file. Tables by slot hold slot p at element p - 1,
// except the profile settings, which are indexed by slot 0..75 with
// element 0 unused.
struct CoachLineupBlock {
  static constexpr int kLength = kCoachFileRecordLength;
  static constexpr int kBytesUsed = 7099;
  std::array<std::uint8_t, kLength> stored{};

  template <class T>
  using SlotTable = std::array<T, kMaxPlayerSlot>;

  std::array<SlotTable<std::uint8_t>, 3> usageSettings{};
  SlotTable<std::uint8_t> status{};
  // The player's place 1..11 in each formation, 0 none.
  std::array<SlotTable<std::uint8_t>, kOffenseFormationCount> offenseSlots{};
  std::array<SlotTable<std::uint8_t>, kDefenseFormationCount> defenseSlots{};
  // The special-teams jobs: the slot holding each, 0 none.
  std::array<std::uint8_t, kKickReturnerCount> kickReturners{};
  std::uint8_t returner = 0;
  std::uint8_t punter = 0;
  std::uint8_t kicker = 0;
  std::uint8_t kickoffKicker = 0;
  std::uint8_t longSnapper = 0;
  std::uint8_t holder = 0;
  std::array<SlotTable<std::uint8_t>, kCoachBackDepthBytes.size()> backDepth{};
  std::array<SlotTable<std::uint8_t>, kGamesOffEntries> gamesOff{};
  std::array<SlotTable<std::uint8_t>, kCoachLineDepthBytes.size()> lineDepth{};
  std::array<std::int32_t, 4> teamColors{};
  std::int32_t borderColor = 0;
  std::array<SlotTable<std::int16_t>, kCoachUsageTargetOffsets.size()> usageTargets{};
  std::uint8_t secondReturner = 0;
  std::array<SlotTable<std::uint8_t>, kCoachUsageSituationBytes> offenseUsage{};
  std::array<SlotTable<std::uint8_t>, kCoachUsageSituationBytes> defenseUsage{};
  std::array<std::array<std::uint8_t, kMaxPlayerSlot + 1>, kCoachProfileSettingBytes> profileSettings{};
  std::array<std::uint8_t, kCoachSettingOffsets.size()> coachSettings{};

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    constexpr int kTable = kMaxPlayerSlot;
    for (std::size_t t = 0; t < r.usageSettings.size(); ++t) io.Bytes(kTable * static_cast<int>(t), r.usageSettings[t]);
    io.Bytes(225, r.status);
    for (std::size_t f = 0; f < r.offenseSlots.size(); ++f)
      io.Bytes(300 + kTable * static_cast<int>(f), r.offenseSlots[f]);
    for (std::size_t f = 0; f < r.defenseSlots.size(); ++f)
      io.Bytes(1275 + kTable * static_cast<int>(f), r.defenseSlots[f]);
    io.Bytes(2475, r.kickReturners);
    io.Byte(2478, r.returner);
    io.Byte(2479, r.punter);
    io.Byte(2480, r.kicker);
    io.Byte(2481, r.kickoffKicker);
    io.Byte(2484, r.longSnapper);
    io.Byte(2485, r.holder);
    for (std::size_t t = 0; t < r.backDepth.size(); ++t) io.Bytes(2486 + kTable * static_cast<int>(t), r.backDepth[t]);
    for (std::size_t j = 0; j < r.gamesOff.size(); ++j) io.Bytes(2861 + kTable * static_cast<int>(j), r.gamesOff[j]);
    for (std::size_t t = 0; t < r.lineDepth.size(); ++t) io.Bytes(4361 + kTable * static_cast<int>(t), r.lineDepth[t]);
    io.Longs(5036, r.teamColors);
    io.Long(5052, r.borderColor);
    for (std::size_t t = 0; t < r.usageTargets.size(); ++t)
      io.Integers(5056 + 2 * kTable * static_cast<int>(t), r.usageTargets[t]);
    io.Byte(5806, r.secondReturner);
    for (std::size_t j = 0; j < r.offenseUsage.size(); ++j)
      io.Bytes(5807 + kTable * static_cast<int>(j), r.offenseUsage[j]);
    for (std::size_t j = 0; j < r.defenseUsage.size(); ++j)
      io.Bytes(6182 + kTable * static_cast<int>(j), r.defenseUsage[j]);
    for (std::size_t j = 0; j < r.profileSettings.size(); ++j)
      io.Bytes(6557 + (kTable + 1) * static_cast<int>(j), r.profileSettings[j]);
    io.Bytes(7089, r.coachSettings);
  }
};

// The lineup block of the team numbered `teamNumber` held in `side`. The
// games-off tables and the usage targets are copied for every slot; every
// other per-player entry only for a slot whose player belongs to the team,
// and is 0 for the others. The side's lineups are read from the players'
// records, so a team edited in memory must have its lineups folded into
// them first (the team save does).
CoachLineupBlock BuildCoachLineupBlock(const PlaySide& side, int teamNumber);

// "<city>.COA" for the team's city, reduced to a bare file name: a city that
// names a path keeps only its last part, and one that cannot stand alone in
// a folder ("..", blank) gives nullopt.
std::optional<std::string> CoachFileName(std::string_view city);

// `ExportOneCoach`: writes the coach file of team `teamNumber`, held in
// `side` with its lineups built, into `folder`, replacing a file of that
// name whatever the case of its letters. The file is written whole or not at
// all; a failure is told through the prompt. Returns the file written.
std::optional<fs::path> ExportOneCoach(const PlaySide& side, int teamNumber, const fs::path& folder, Prompt& prompt);

// The same under a file name the caller chose (a bare name).
std::optional<fs::path> ExportOneCoach(const PlaySide& side, int teamNumber, const fs::path& folder,
                                       std::string_view fileName, Prompt& prompt);

}  // namespace fb
