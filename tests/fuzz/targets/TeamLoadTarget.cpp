// A team's files from outside: a league folder copied from another user,
// with one of the files a team load reads damaged. The load either succeeds
// or reports the damage, leaves the side as it was and changes no file.
//
// The input's first byte picks the file; the rest is its new content. The
// roster comes in both of its formats: picked as the older one, the input is
// the roster file and TEAMS says the team's roster is in that format. Past
// the files' count the same byte also plays the league in alternate reality,
// so that the players' alternate seasons are drawn from the damaged figures.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PlaySide.h"
#include "store/RosterFile.h"
#include "store/RosterSeasonLines.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"
#include "team/TeamLoad.h"

namespace fb::fuzz::team_load {
namespace {

constexpr const char* kName = "teamload";
constexpr int kTeam = 2;

constexpr std::array<std::string_view, 12> kFiles = {
    "TEAMS", "TEAMMISC",   "FbCoaches",   "FbGameplan", "FbScoutOffense", "FbScoutDefense",
    "FB3.2", "FbGameData", "FBNicknames", "CITY",       "FBAlternate",    "FB3.2 old format"};
constexpr std::size_t kOldRoster = 11;
// Where team 2's roster format word lies in TEAMS.
constexpr std::size_t kFormatWordOffset = (kTeam - 1) * TeamRecord::kLength + 416;
constexpr int kRecordBytes = 100;

// What every load reads besides the folder: built once.
struct Context {
  Context() {
    LoadLeagueEraTable(SeedLeague().programFolder, *era);
    for (int t = 1; t <= 4; ++t) cities[t] = "City " + std::to_string(t);
    parks->ParkCount = 1;
    parks->Park(1) = NeutralPark();
    rules.GamesPerSeason = 16;
  }
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  std::unique_ptr<ParkTable> parks = std::make_unique<ParkTable>();
  TeamCityTable cities{};
  LeagueRulesRecord rules;
};

// The league's norms read only the team's players' own records and season
// lines: a damaged roster gives them the same slots and lines as the full
// read, or is refused by both.
void CheckSeasonLines(const std::filesystem::path& folder, int rosterFormat) {
  static auto blocks = std::make_unique<RosterBlocks>();
  bool fullRead = true;
  try {
    ReadRoster(folder, kTeam, rosterFormat, *blocks);
  } catch (const FileError&) {
    fullRead = false;
  }
  std::optional<std::vector<RosterSeasonLines>> lines;
  try {
    lines = ReadTeamSeasonLines(folder, kTeam, rosterFormat);
  } catch (const FileError&) {
  }
  if (fullRead != lines.has_value()) Fail(kName, "the norms' roster read and the full one disagree on refusing it");
  if (!lines) return;
  std::size_t k = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& block = (*blocks)[static_cast<std::size_t>(slot)];
    if (block.player.teamNumber != kTeam) continue;
    if (k >= lines->size() || EncodeRecord((*lines)[k].player) != EncodeRecord(block.player) ||
        EncodeRecord((*lines)[k].realSeason) != EncodeRecord(block.realSeason) ||
        EncodeRecord((*lines)[k].replaySeason) != EncodeRecord(block.replaySeason))
      Fail(kName, "the norms' roster read differs from the full one at slot " + std::to_string(slot));
    ++k;
  }
  if (k != lines->size()) Fail(kName, "the norms' roster read has players the full one has not");
}

void Run(Input input) {
  static const Context context;
  if (input.empty()) return;
  const std::size_t pick = input[0] % kFiles.size();
  const bool alternateReality = (input[0] / kFiles.size()) % 2 == 1;
  const std::string file(pick == kOldRoster ? "FB3.2" : kFiles[pick]);
  Scratch folder;
  CopyFolder(SeedLeague().leagueFolder, folder.Path());
  WriteFileBytes(folder.Path() / file, input.subspan(1));
  if (pick == kOldRoster) {
    Bytes teams = ReadFileBytes(folder.Path() / "TEAMS");
    if (teams.size() < kFormatWordOffset + 2) Fail(kName, "the seed league's TEAMS lacks team 2");
    teams[kFormatWordOffset] = teams[kFormatWordOffset + 1] = 0;
    WriteFileBytes(folder.Path() / "TEAMS", teams);
  }
  if (file == "FB3.2") CheckSeasonLines(folder.Path(), pick == kOldRoster ? 0 : kSevenRecordRosterFormat);
  const FolderImage before = TakeImage(folder.Path());

  LeagueRulesRecord rules = context.rules;
  rules.AlternateRealityMode = alternateReality ? 1 : 0;
  ScriptedPrompt prompt;
  TeamLoadContext load{folder.Path(), rules, context.cities, *context.parks, *context.era, prompt};
  // A clear-text password in a damaged coach file is sealed on every load;
  // the bound on an input's time is for the reading, not for the key
  // derivation, whose full cost is deliberate.
  load.passwordIterations = 1000;
  static const auto fresh = std::make_unique<PlaySide>();
  static auto side = std::make_unique<PlaySide>();
  *side = *fresh;
  if (LoadTeam(*side, kTeam, load)) return;
  if (prompt.History().empty()) Fail(kName, "a refused load of " + std::string(file) + " said nothing");
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "a refused load of " + std::string(file) + " changed a file");
}

// The older roster: the first three records of each player's seven, without
// the profiles.
Bytes OldFormatRoster(const Bytes& seven) {
  Bytes old(3 * kMaxPlayerSlot * kRecordBytes, 0);
  for (int p = 0; p < kMaxPlayerSlot; ++p) {
    const auto from = static_cast<std::size_t>(7 * p * kRecordBytes);
    if (from + 3 * kRecordBytes > seven.size()) break;
    std::copy_n(seven.begin() + static_cast<std::ptrdiff_t>(from), 3 * kRecordBytes,
                old.begin() + 3 * p * kRecordBytes);
  }
  return old;
}

// Alternate-reality records for team 2's players, one game each; the seed
// league has none.
Bytes AlternateReality() {
  constexpr int kRecordsPerTeam = 192;
  Bytes file(static_cast<std::size_t>(2 * kRecordsPerTeam * AlternateRealityRecord::kLength), 0);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const auto at = static_cast<std::size_t>((kRecordsPerTeam + slot - 1) * AlternateRealityRecord::kLength);
    file[at] = 1;
  }
  return file;
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    Bytes seed{static_cast<std::uint8_t>(k)};
    Bytes content;
    if (k == kOldRoster) {
      content = OldFormatRoster(ReadFileBytes(source.leagueFolder / "FB3.2"));
    } else if (kFiles[k] == "FBAlternate") {
      content = AlternateReality();
    } else {
      content = ReadFileBytes(source.leagueFolder / std::string(kFiles[k]));
    }
    seed.insert(seed.end(), content.begin(), content.end());
    if (kFiles[k] == "FB3.2" || kFiles[k] == "FBAlternate") {
      Bytes alternate = seed;
      alternate[0] = static_cast<std::uint8_t>(k + kFiles.size());
      seeds.push_back(std::move(alternate));
    }
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds, 8}};

}  // namespace
}  // namespace fb::fuzz::team_load
