/*
 * Moves a coach's settings between teams and files: game plan, lineups, depth charts,
 * special-teams jobs and colours. Export loads each team, builds its lineups and writes one file
 * under a name made from the city. Import parses and checks the file, passes the coach's lock,
 * stores the plan, loads the team over it, applies the lineup block to the loaded side and saves.
 * That order matters, because the load fills the side the block is laid on, and a failed save
 * needs the plan read earlier to restore the old state.
 */
#include "office/CoachExchange.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "coach/CoachPassword.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::string_view kCoachExchangeImportTitle = "Import Coaches";

std::string CoachExchangeUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The city as a file name's stem, compared without case.
std::optional<std::string> CityStem(std::string_view city) {
  const std::string trimmed(TrimRightBlanks(city));
  // A blank city gives no stem, so such a team has no file name and does not count as a clash.
  if (TrimBlanks(std::string_view(trimmed)).empty()) return std::nullopt;
  return ReduceToBareName(trimmed);
}

// Turns a slot counted from 1 into an array index; slot 0 would wrap to a huge number, so callers
// start at 1.
std::size_t At(int slot) { return static_cast<std::size_t>(slot - 1); }

// The first value of the block that addresses nothing real, described for
// the refusal; empty when every value is in range.
std::string FirstValueOutOfRange(const CoachLineupBlock& block) {
  // Just the upper limit is tested, since the slots are unsigned; 0 passes and matches no player
  // when the block is applied.
  const auto job = [](std::string_view name, int slot) -> std::string {
    if (slot > kMaxPlayerSlot) return std::string(name) + " slot " + std::to_string(slot);
    return {};
  };
  for (std::size_t k = 0; k < block.kickReturners.size(); ++k)
    if (auto bad = job("kick returner", block.kickReturners[k]); !bad.empty()) return bad;
  for (const auto& [name, slot] : {std::pair<std::string_view, int>{"returner", block.returner},
                                   {"punter", block.punter},
                                   {"kicker", block.kicker},
                                   {"kickoff kicker", block.kickoffKicker},
                                   {"long snapper", block.longSnapper},
                                   {"holder", block.holder},
                                   {"second returner", block.secondReturner}})
    if (auto bad = job(name, slot); !bad.empty()) return bad;

  // The tables hold one entry per player slot, so each slot is checked across all formations and
  // charts before the next. The first bad value ends the search and goes into the message.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const std::size_t p = At(slot);
    const std::string where = " of slot " + std::to_string(slot);
    for (std::size_t f = 0; f < block.offenseSlots.size(); ++f)
      if (block.offenseSlots[f][p] > kFormationSlotCount)
        return "offensive formation " + std::to_string(f + 1) + " place " + std::to_string(block.offenseSlots[f][p]) +
               where;
    for (std::size_t f = 0; f < block.defenseSlots.size(); ++f)
      if (block.defenseSlots[f][p] > kFormationSlotCount)
        return "defensive formation " + std::to_string(f + 1) + " place " + std::to_string(block.defenseSlots[f][p]) +
               where;
    // Generic, so that one check serves both the back and the line charts.
    const auto depthOutOfRange = [&](const auto& charts) -> std::string {
      for (const auto& chart : charts)
        if (chart[p] > kCoachDepthMaximum) return "depth chart value " + std::to_string(chart[p]) + where;
      return {};
    };
    if (auto bad = depthOutOfRange(block.backDepth); !bad.empty()) return bad;
    if (auto bad = depthOutOfRange(block.lineDepth); !bad.empty()) return bad;
  }
  return {};
}

// The offset is not checked here; it has to lie within the encoded record.
template <std::size_t N>
void CoachExchangePut(std::array<std::uint8_t, N>& bytes, int offset, std::uint8_t value) {
  bytes[static_cast<std::size_t>(offset)] = value;
}

// Works on the encoded bytes of each record: encode, overwrite the bytes the file covers, decode.
// What the file does not cover keeps the player's own value. Fields set directly have to come
// after the decode of their record, which would otherwise put the old bytes back.
void ApplyToPlayer(PlaySide& side, int slot, const CoachLineupBlock& block) {
  PlayerBlock& player = side.players[slot];
  const std::size_t p = At(slot);

  // The games-off table and the fourteen depth charts.
  auto depth = EncodeRecord(player.depth);
  for (int j = 0; j < kGamesOffEntries; ++j)
    CoachExchangePut(depth, kCoachGamesOffFirstByte + j, block.gamesOff[static_cast<std::size_t>(j)][p]);
  for (std::size_t t = 0; t < kCoachBackDepthBytes.size(); ++t)
    CoachExchangePut(depth, kCoachBackDepthBytes[t], block.backDepth[t][p]);
  for (std::size_t t = 0; t < kCoachLineDepthBytes.size(); ++t)
    CoachExchangePut(depth, kCoachLineDepthBytes[t], block.lineDepth[t][p]);
  player.depth = DecodeRecord<PlayerDepthRecord>(depth);

  // A target the file could not have meant stays the player's.
  auto ratings = EncodeRecord(player.ratings);
  for (std::size_t t = 0; t < kCoachUsageTargetOffsets.size(); ++t) {
    const std::int16_t target = block.usageTargets[t][p];
    // Tested before the write, as the encoded bytes already hold the player's own target and
    // skipping the write keeps it.
    if (target >= 0 && target < kCoachUsageTargetLimit)
      StoreInteger(&ratings[static_cast<std::size_t>(kCoachUsageTargetOffsets[t])], target);
  }
  player.ratings = DecodeRecord<PlayerRatingsRecord>(ratings);

  auto profile = EncodeRecord(player.profile);
  for (int j = 0; j < kCoachUsageSituationBytes; ++j) {
    const auto k = static_cast<std::size_t>(j);
    CoachExchangePut(profile, kCoachOffenseUsageFirstByte + j, block.offenseUsage[k][p]);
    CoachExchangePut(profile, kCoachDefenseUsageFirstByte + j, block.defenseUsage[k][p]);
  }
  // These rows are indexed by the slot itself, not by slot - 1 as the other tables are.
  for (int j = 0; j < kCoachProfileSettingBytes; ++j)
    CoachExchangePut(profile, kCoachProfileSettingsFirstByte + j,
                     block.profileSettings[static_cast<std::size_t>(j)][static_cast<std::size_t>(slot)]);
  player.profile = DecodeRecord<PlayerProfile>(profile);

  player.player.status = block.status[p];

  // The places in every formation, in the record and in the
  // side's tables the save folds back.
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    // The side's tables count formations and slots from 1, while the block and the player's record
    // count from 0. Both copies must get the same place.
    const std::uint8_t place = block.offenseSlots[static_cast<std::size_t>(f - 1)][p];
    player.ratings.offenseFormationSlots[static_cast<std::size_t>(f - 1)] = place;
    side.offenseFormationSlots[f][slot] = place;
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    const std::uint8_t place = block.defenseSlots[static_cast<std::size_t>(f - 1)][p];
    player.ratings.defenseFormationSlots[static_cast<std::size_t>(f - 1)] = place;
    side.defenseFormationSlots[f][slot] = place;
  }

  // The special-teams marks follow the file's jobs.
  PlayerRecord& record = player.player;
  // Gives 0 to everyone but the named slot, so the former holder of a job loses his mark in the
  // same pass.
  const auto is = [slot](std::uint8_t jobSlot) { return static_cast<std::uint8_t>(jobSlot == slot ? 1 : 0); };
  record.kickoffKicker = is(block.kickoffKicker);
  record.kicker = is(block.kicker);
  record.punter = is(block.punter);
  record.puntReturner = is(block.returner);
  record.longSnapper = is(block.longSnapper);
  record.holder = is(block.holder);
  // Stands in the depth record, so it has to follow the decode of that record above.
  player.depth.secondPuntReturner = is(block.secondReturner);
  // Cleared first, so that a player the file does not name stops being a returner. If a slot is
  // named more than once, the highest number stays.
  record.kickReturnerNumber = 0;
  for (int k = 1; k <= kKickReturnerCount; ++k)
    if (block.kickReturners[static_cast<std::size_t>(k - 1)] == slot)
      record.kickReturnerNumber = static_cast<std::uint8_t>(k);
}

}  // namespace

// The lowest-numbered team with a given stem gets the plain name, and later ones add their number.
// If teams 3 and 9 are "Salem" and "SALEM", the stems clash and team 9 gets "SALEM 9" before the
// extension. The other teams chosen for export play no part in it.
std::optional<std::string> CoachExportFileName(const TeamCityTable& cities, int teamNumber) {
  if (teamNumber < 1 || teamNumber > kTeamSlotCount) return std::nullopt;
  const auto stem = CityStem(cities[teamNumber]);
  if (!stem) return std::nullopt;
  const std::string key = CoachExchangeUpper(*stem);
  for (int slot = 1; slot < teamNumber; ++slot) {
    const auto other = CityStem(cities[slot]);
    if (other && CoachExchangeUpper(*other) == key)
      return *stem + " " + std::to_string(teamNumber) + std::string(kCoachFileExtension);
  }
  return *stem + std::string(kCoachFileExtension);
}

// Stops at the first team that fails; files already written for earlier teams stay.
bool ExportCoaches(const std::vector<int>& teams, const fs::path& folder, const TeamCityTable& cities,
                   TeamLoadContext& load) {
  // One side on the heap serves all the teams and is reset before each load, so nothing carries
  // over from the team before.
  auto side = std::make_unique<PlaySide>();
  for (const int team : teams) {
    const auto name = CoachExportFileName(cities, team);
    if (!name) {
      load.prompt.Inform(
          "The coach of team " + std::to_string(team) + " cannot be exported: its city is no name a file can take.",
          "Export Coaches");
      return false;
    }
    *side = PlaySide{};
    if (!LoadTeam(*side, team, load)) return false;
    // Has to come between load and export, so that the file is written from built lineups.
    BuildGameLineups(*side, LineupBuildContext{});
    if (!ExportOneCoach(*side, team, folder, *name, load.prompt)) return false;
  }
  return true;
}

// Fills either contents or refusal, and touches neither disk nor side, so the caller can refuse a
// file before anything has changed.
ParsedCoachFile ParseCoachFile(std::span<const std::uint8_t> bytes, std::string_view fileName) {
  ParsedCoachFile parsed;
  const std::string name(fileName);
  if (bytes.size() < kCoachFileMinimumLength) {
    parsed.refusal = name + " is not a coach file: it is too short.";
    return parsed;
  }
  // Records count from 1, and the last may be shorter than the full length. A record starting past
  // the end would make the subtraction wrap, so the minimum length tested above has to reach into
  // the last one read.
  const auto record = [&](int number) {
    const auto start = static_cast<std::size_t>(number - 1) * kCoachFileRecordLength;
    return bytes.subspan(start, std::min<std::size_t>(kCoachFileRecordLength, bytes.size() - start));
  };
  CoachFileContents contents;
  contents.plan = DecodeRecord<TeamGamePlan>(record(kCoachFilePlanRecord));
  contents.block = DecodeRecord<CoachLineupBlock>(record(kCoachFileBlockRecord));
  contents.teamNumber = contents.plan.PlanTeamNumber;
  // The number later indexes the city table, so it has to be in range before it leaves here.
  if (contents.teamNumber < 1 || contents.teamNumber > kTeamSlotCount) {
    parsed.refusal = name + " names team " + std::to_string(contents.teamNumber) +
                     ", but teams are numbered 1 to 192. Nothing was imported.";
    return parsed;
  }
  // The block's slots and places are checked here because ApplyCoachBlock copies them without
  // checking.
  if (const std::string bad = FirstValueOutOfRange(contents.block); !bad.empty()) {
    parsed.refusal = name + " holds a value out of range (" + bad + "). Nothing was imported.";
    return parsed;
  }
  parsed.contents = std::move(contents);
  return parsed;
}

// Expects a loaded side. The jobs go both to the side's roles and to the marks on each player,
// from the same block, so the two agree afterwards. Players carrying another team's number are
// left alone.
void ApplyCoachBlock(PlaySide& side, int teamNumber, const CoachLineupBlock& block) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (side.players[slot].player.teamNumber == teamNumber) ApplyToPlayer(side, slot, block);

  SpecialTeamsRoles& roles = side.roles;
  roles.kickoffKicker = block.kickoffKicker;
  roles.kicker = block.kicker;
  roles.punter = block.punter;
  roles.returner = block.returner;
  roles.secondReturner = block.secondReturner;
  // The side's returners count from 1, the block's from 0.
  for (int k = 1; k <= kKickReturnerCount; ++k)
    roles.kickReturners[k] = block.kickReturners[static_cast<std::size_t>(k - 1)];
  roles.longSnapper = block.longSnapper;
  roles.holder = block.holder;

  side.misc.primaryColor = block.teamColors[0];
  side.misc.secondaryColor = block.teamColors[1];
  side.misc.primaryColorCopy = block.teamColors[2];
  side.misc.secondaryColorCopy = block.teamColors[3];
  side.misc.thirdColor = block.borderColor;

  auto plan = EncodeRecord(side.plan);
  for (std::size_t k = 0; k < kCoachSettingOffsets.size(); ++k) {
    std::uint8_t value = block.coachSettings[k];
    // A style beyond the maximum becomes the normal one instead of making the whole import fail.
    if (k == kCoachStyleSetting && value > kCoachStyleMaximum) value = kCoachStyleNormal;
    CoachExchangePut(plan, kCoachSettingOffsets[k], value);
  }
  side.plan = DecodeRecord<TeamGamePlan>(plan);
  // Set after the decode, so that the plan carries the number of the team it was applied to.
  side.plan.PlanTeamNumber = static_cast<std::uint8_t>(teamNumber);
}

// Returns true once the team is saved, even if the file could not be deleted afterwards. Before
// the plan is written, each way out leaves the league as it was; after that, a failed save puts
// the old plan back.
bool ImportCoach(const fs::path& file, PlaySide& side, CoachImportServices& services) {
  TeamLoadContext& load = services.load;
  Prompt& prompt = load.prompt;
  const std::string name = file.filename().string();

  // The whole file is read and checked before anything is written.
  std::optional<CoachFileContents> contents;
  try {
    const auto length = FileLength(file);
    const auto bytes = ReadRecords(file, kCoachFileRecordLength, 1, 3);
    // The bytes are cut to the file's real length, so that a short file is refused as too short
    // whatever size the record buffer has.
    const auto held = std::min<std::uintmax_t>(length, kCoachFileReadLength);
    ParsedCoachFile parsed =
        ParseCoachFile(std::span<const std::uint8_t>(bytes).first(static_cast<std::size_t>(held)), name);
    if (!parsed.contents) {
      prompt.Inform(parsed.refusal, kCoachExchangeImportTitle);
      return false;
    }
    contents = std::move(parsed.contents);
  } catch (const FileError& e) {
    prompt.Inform(name + " could not be read.\n" + e.what(), kCoachExchangeImportTitle);
    return false;
  }
  const int team = contents->teamNumber;
  // A number within range can still belong to an empty slot; a blank city marks one.
  const std::string city(TrimRightBlanks(services.cities[team]));
  if (TrimBlanks(std::string_view(city)).empty()) {
    prompt.Inform(name + " names team " + std::to_string(team) + ", a slot with no team in this league. " +
                      "Nothing was imported.",
                  kCoachExchangeImportTitle);
    return false;
  }

  // The coach's lock guards his settings against this file as against his
  // own screens. The record is sealed on a copy, as the load would seal it,
  // so that a password still held in clear checks too.
  TeamGamePlan planBefore;
  try {
    FolderSession folder(load.leagueFolder);
    CoachRecord coach = ReadCoachRecord(folder, team);
    // Read before the new plan is written, since this is the copy the failed save puts back.
    planBefore = ReadGamePlan(folder, team);
    if (coach.lockFlag == CoachRecord::kLocked) {
      SealCoachPassword(coach, load.passwordIterations);
      // Without a way to ask, or when the asking yields no answer, a locked coach is refused
      // without a message.
      const std::optional<std::string> typed = services.askPassword ? services.askPassword(city) : std::nullopt;
      if (!typed) return false;
      if (!CheckCoachPassword(coach, *typed)) {
        prompt.Inform("Access Denied!", "Wrong Password!");
        return false;
      }
    }
  } catch (const FileError& e) {
    prompt.Inform("The coach of " + city + " could not be read.\n" + e.what(), kCoachExchangeImportTitle);
    return false;
  }

  // The load picks up the file's game plan, with whatever
  // upgrades it brings, and commits it together with its own writes.
  TeamLoadContext joined = load;
  // These flags are changed on a copy, so the caller's own context keeps its settings for later
  // loads.
  joined.gameInProgress = false;
  joined.lineupBuildSuspended = false;
  try {
    FolderSession folder(load.leagueFolder);
    TeamGamePlan plan = contents->plan;
    plan.PlanTeamNumber = static_cast<std::uint8_t>(team);
    // Written before the load and within the same session, so that LoadTeam finds the file's plan
    // and not the old one.
    WriteGamePlan(folder, team, plan);
    joined.folder = &folder;
    if (!LoadTeam(side, team, joined)) return false;
  } catch (const FileError& e) {
    prompt.Inform("The coach of " + city + " could not be imported.\n" + e.what(), kCoachExchangeImportTitle);
    return false;
  }

  // Has to follow the load, which would otherwise overwrite the lineups just applied.
  ApplyCoachBlock(side, team, contents->block);
  // The session ended with the block above, so the pointer must be cleared or SaveTeam would be
  // handed a dead one.
  joined.folder = nullptr;
  if (!SaveTeam(side, joined)) {
    // The save told why; the plan the load committed goes back, so that the
    // team stays as it was.
    try {
      FolderSession folder(load.leagueFolder);
      WriteGamePlan(folder, team, planBefore);
      // No load follows to commit this write, so it is committed here.
      folder.Commit();
    } catch (const FileError& e) {
      prompt.Inform("The game plan of " + city + " could not be put back.\n" + e.what(), kCoachExchangeImportTitle);
    }
    return false;
  }

  std::error_code ec;
  // remove also returns false without an error when the file is already gone, so both results are
  // tested.
  if (!fs::remove(file, ec) || ec)
    prompt.Inform(name + " was imported but could not be deleted.\n" + ec.message(), kCoachExchangeImportTitle);
  return true;
}

// A folder that is missing or cannot be read gives an empty list, not an exception.
std::vector<fs::path> ListCoachFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // Using the error code for each step means a failure midway ends the scan and keeps the files
  // found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The name is put in upper case before the search, so the extension constant has to be upper
    // case to match.
    if (CoachExchangeUpper(it->path().filename().string()).find(kCoachFileExtension) != std::string::npos)
      files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the list the same each time.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace fb
