/*
 * Matches a league's players against per-season history files and writes the details found into
 * their records. The work has two phases: the first loads each team and gathers changes by slot,
 * then does the same for the free agents; the second loads each team again, applies its changes
 * and saves it. Season files are checked whole and cached when a search first needs them, so a
 * faulty file stops the import before anything is written. Free agents are written last, in one
 * folder session.
 */
#include "tools/HistoryImport.h"

#include <array>
#include <memory>

#include "office/FreeAgentPool.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "team/PlayerNames.h"
#include "tools/DeveloperFolders.h"
#include "tools/ToolTeams.h"

namespace fb {

namespace {

// The shift gives 16,777,216 bytes, the greatest length accepted for one season's file.
constexpr std::uintmax_t kHistoryMaxFileBytes = std::uintmax_t{16} << 20;
constexpr int kHistoryFields = 12;
constexpr const char* kHistoryCaption = "Import Bio Data?";

std::string HistoryHead(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, std::min(n, text.size())));
}

bool HistorySameText(std::string_view a, std::string_view b) { return UpperAscii(a) == UpperAscii(b); }

std::string HistoryFileName(int season) { return std::to_string(season) + "RSR.csv"; }

// A path that ends in a separator has an empty file name, so its parent supplies the folder's
// name. Case is ignored: "League1Franchise" and "league1franchise/" both count.
bool HistoryIsFranchise(const fs::path& folder) {
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  const std::string name = UpperAscii(named.filename().string());
  return name.size() >= 9 && name.ends_with("FRANCHISE");
}

// What the search found for one player slot, applied when every team has
// been matched.
struct HistoryChange {
  // For a team this is the player slot; for a free agent it is his place in the agents file,
  // counted from 1.
  int slot = 0;
  // Set only when the matching row has a birth year; without it the stored details stay as they
  // are.
  std::optional<HistoryBioRow> row;
  std::string fullName, shortName;  // corrected stored names, when set
  // Below zero means that no age was worked out, and the stored one is kept.
  int age = -1;
};

// Reads each season's file once and keeps the result, faults included, because one player's search
// may ask for up to seven seasons. The references handed out stay valid as more seasons are added,
// since a std::map does not move its elements.
class HistoryFiles {
 public:
  explicit HistoryFiles(fs::path folder) : folder_(std::move(folder)) {}

  // The rows of `season`'s file, or the fault that refuses the import.
  const HistoryFileText& Season(int season) {
    auto found = files_.find(season);
    if (found != files_.end()) return found->second;
    const std::string name = HistoryFileName(season);
    const ImportFile read = ReadImportFile(ResolveInFolder(folder_, name), kHistoryMaxFileBytes);
    HistoryFileText text;
    if (read.fault)
      text.fault = read.fault;
    else
      text = CheckHistoryFileText(read.text, name);
    return files_.emplace(season, std::move(text)).first->second;
  }
  fs::path PathOf(int season) const { return folder_ / HistoryFileName(season); }

 private:
  fs::path folder_;
  std::map<int, HistoryFileText> files_;
};

}  // namespace

// Cuts the flat field list into records of 12 and turns each after the first into a row. The first
// broken rule ends the check with a fault and no rows. An empty text gives neither rows nor a
// fault.
HistoryFileText CheckHistoryFileText(std::string_view text, std::string_view fileName) {
  HistoryFileText out;
  // Clears the rows gathered so far, so that a refused file can't be matched in part.
  const auto refuse = [&](int line, std::string reason) {
    out.rows.clear();
    out.fault = ImportFault{std::string(fileName), line, std::move(reason)};
    return out;
  };
  const ImportFields read = ReadImportFields(text, fileName);
  if (read.fault) return refuse(read.fault->line, read.fault->reason);
  const std::vector<ImportField>& fields = read.fields;
  // Records are cut by count, not by line. With 30 fields, 30 % 12 leaves 6, and the fault names
  // the line of the field at index 24, where the incomplete record begins.
  if (fields.size() % kHistoryFields != 0)
    return refuse(fields[fields.size() - fields.size() % kHistoryFields].line,
                  "the last record has not all of its 12 fields");
  // The limit counts the header too. The index 3501 * 12 = 42012 is the first field past the
  // limit, and it exists because the count is a larger multiple of 12.
  if (fields.size() / kHistoryFields > static_cast<std::size_t>(kHistoryMostRecords))
    return refuse(fields[kHistoryMostRecords * kHistoryFields].line,
                  "a history file holds at most " + std::to_string(kHistoryMostRecords) + " records");
  // The first record is the header: never matched, so never read.
  for (std::size_t start = kHistoryFields; start < fields.size(); start += kHistoryFields) {
    // Fields are numbered from 1 within the record, so field 1 sits at the record's start index.
    const auto field = [&](int f) -> const ImportField& { return fields[start + static_cast<std::size_t>(f - 1)]; };
    for (int f = 1; f <= kHistoryFields; ++f)
      if (!IsPlainText(field(f).text)) return refuse(field(f).line, "a field holds a control character");
    HistoryBioRow row;
    row.team = UpperAscii(TrimBlanks(field(2).text));
    row.last = std::string(TrimBlanks(field(5).text));
    row.first = std::string(TrimBlanks(field(6).text));
    row.second = std::string(TrimBlanks(field(7).text));
    const std::string_view born = field(8).text;
    // The month comes from the first two characters and the year from the last four: "11/02/1975"
    // gives 11 and 1975. An empty date gives 0 for both, which passes the check below and marks
    // the birth date as unknown. The day is not looked at.
    row.birthMonth = LeadingWholeNumber(born.substr(0, std::min<std::size_t>(2, born.size())));
    row.birthYear = LeadingWholeNumber(born.size() > 4 ? born.substr(born.size() - 4) : born);
    if (row.birthMonth < 0 || row.birthMonth > 12 ||
        (row.birthYear != 0 && (row.birthYear < 1800 || row.birthYear > 2100)))
      return refuse(field(8).line, "the birth date \"" + field(8).text + "\" is not month/day/year");
    const std::string_view height = field(9).text;
    // Feet are the first character and inches up to two characters from the third, so "5-11" gives
    // 5 and 11, and "6-2" gives 6 and 2. An empty height is accepted as 0 and 0.
    row.heightFeet = height.empty() ? 0 : LeadingWholeNumber(height.substr(0, 1));
    row.heightInches = height.size() > 2 ? LeadingWholeNumber(height.substr(2, 2)) : 0;
    if ((row.heightInches < 0 || row.heightInches > 11))
      return refuse(field(9).line, "the height \"" + field(9).text + "\" is not feet-inches");
    // An empty weight or uniform number reads as 0. The upper bounds, 999 here and 99 below, also
    // let the narrowing casts in the later apply step keep the value whole.
    const std::optional<int> weight = ReadWholeNumberIn(field(10).text, 0, 999);
    if (!weight)
      return refuse(field(10).line, "the weight \"" + field(10).text + "\" is not a whole number from 0 to 999");
    row.weight = *weight;
    row.college = HistoryHead(TrimBlanks(field(11).text), 30);
    const std::optional<int> uniform = ReadWholeNumberIn(field(12).text, 0, 99);
    if (!uniform)
      return refuse(field(12).line, "the uniform number \"" + field(12).text + "\" is not a whole number from 0 to 99");
    row.uniform = *uniform;
    out.rows.push_back(std::move(row));
  }
  return out;
}

// The list is a function-local static, so the returned reference stays valid after the call.
const std::vector<HistoryNameCorrection>& BuiltInHistoryNameCorrections() {
  static const std::vector<HistoryNameCorrection> kNone;
  return kNone;
}

// The result is compared exactly with the upper-cased team field of the rows, so it must be upper
// case as well. Two codes depend on the season: "LA" becomes "SL" from 2016 on, and "CHI" becomes
// "CHIB" up to 1959. A code not listed passes through trimmed and upper-cased.
std::string HistoryTeamCode(std::string_view abbreviation, int season) {
  const std::string code = UpperAscii(TrimBlanks(abbreviation));
  if (code == "LA") return season > 2015 ? "SL" : "LA";
  if (code == "NYN") return "NYG";
  if (code == "NYA") return "NYJ";
  if (code == "AZ" || code == "ARI") return "ARZ";
  if (code == "STL") return "SL";
  if (code == "DAT") return "DALT";
  if (code == "CHC") return "CHIC";
  if (code == "CHI") return season < 1960 ? "CHIB" : "CHI";
  if (code == "CHH") return "CHIH";
  return code;
}

// A lower result is a closer match, and the search relies on that order. For a row with first
// "Robert", second "Bob" and last "Smith", the player Robert Smith gives 1, Bob Smith 2, Bill
// Smith 3 by the initial of the second name, Al Smith 4 by the last name alone, and Rob Smithson 5
// by the first three and four letters.
int HistoryNameMatch(const HistoryBioRow& row, std::string_view first, std::string_view last) {
  const bool lastSame = HistorySameText(row.last, last);
  if (HistorySameText(row.first, first) && lastSame) return 1;
  // Without the check for an empty second name, a player with no first name would equal a row with
  // no second name and get a closer match than he has earned.
  if (!row.second.empty() && HistorySameText(row.second, first) && lastSame) return 2;
  if (!row.second.empty() && !first.empty() && HistorySameText(HistoryHead(row.second, 1), HistoryHead(first, 1)) &&
      lastSame)
    return 3;
  if (lastSame) return 4;
  const std::string first3 = HistoryHead(first, 3);
  const bool firstNear =
      !first3.empty() && ((!row.second.empty() && HistorySameText(HistoryHead(row.second, 3), first3)) ||
                          (!row.first.empty() && HistorySameText(HistoryHead(row.first, 3), first3)));
  if (firstNear && !last.empty() && HistorySameText(HistoryHead(row.last, 4), HistoryHead(last, 4))) return 5;
  return 0;
}

// False before the second phase means that nothing was written. False after it has begun means
// that a load, a save or the free agents' write failed, while other teams may already be saved.
bool ImportSeasonHistory(LeagueToolsContext& tools, const std::vector<HistoryNameCorrection>& corrections) {
  Prompt& prompt = tools.prompt;
  const fs::path historyFolder = DeveloperFoldersAt(tools.program.folders).history;
  std::error_code error;
  if (!fs::is_directory(historyFolder, error)) {
    prompt.Inform("The history folder " + historyFolder.string() + " is missing.", kHistoryCaption);
    return false;
  }
  if (!prompt.AskYesNo(kHistoryCaption, kHistoryCaption, PromptKind::Critical)) return false;

  const fs::path leagueFolder = tools.program.setup.LeagueFolder;
  const bool franchise = HistoryIsFranchise(leagueFolder);
  HistoryFiles files(historyFolder);
  TeamLoadContext load = ToolLoadContext(tools, leagueFolder, tools.league.teams.TeamCities);
  // One buffer serves every team in both phases, so whatever is needed from a team must be copied
  // out before the next load.
  auto side = std::make_unique<PlaySide>();
  std::map<int, std::vector<HistoryChange>> changes;
  // The season of the team loaded last: a free agent found in the files
  // takes it, as he would on joining the league's current teams.
  int lastTeamSeason = 0;

  // One player's search, his corrected names first. False when a file
  // refuses the whole import (told already).
  const auto seek = [&](HistoryChange& change, std::string first, std::string last, std::string_view stored, int own,
                        const std::string& code, bool freeAgent, int teamSeason) {
    // The stored name must match exactly, case included. The season span includes its start and
    // excludes its end: from 2000 and before 2005 covers 2000 to 2004. When several corrections
    // fit, the last one decides the stored names.
    for (const HistoryNameCorrection& c : corrections) {
      if (c.fullName != stored || (c.fromSeason != 0 && own < c.fromSeason) ||
          (c.beforeSeason != 0 && own >= c.beforeSeason))
        continue;
      change.fullName = c.storedFullName;
      change.shortName = c.storedShortName;
      if (!c.last.empty()) last = c.last;
      if (!c.first.empty()) first = c.first;
    }
    // In a franchise league, and for free agents, rows of every team are candidates; otherwise
    // only those with the team's code are.
    const bool anyTeam = franchise || freeAgent;
    // The nearest season comes first, and the earlier one of each pair before the later. For 2010
    // the order is 2010, 2009, 2011, 2008, 2012, 2007, 2013.
    for (const int offset : {0, -1, 1, -2, 2, -3, 3}) {
      const int season = own + offset;
      // Seasons outside 1920 to 2016 are passed over without a fault. For a player of 2018 the
      // first file opened is therefore that of 2016.
      if (season < kHistoryFirstSeason || season > kHistoryLastSeason) continue;
      const HistoryFileText& file = files.Season(season);
      // A fault in a neighbouring season's file refuses the import as well, but only if some
      // search gets that far.
      if (file.fault) {
        prompt.Inform("Nothing was imported.\n" + file.fault->Message(), kHistoryCaption);
        return false;
      }
      // The team code must appear only in the player's own season. In the seasons around it a
      // missing code just means that nobody is found there.
      if (offset == 0 && !anyTeam &&
          std::none_of(file.rows.begin(), file.rows.end(), [&](const HistoryBioRow& r) { return r.team == code; })) {
        prompt.Inform("Team Not Found: " + code + " " + (teamSeason < 0 ? "" : " ") + std::to_string(teamSeason) +
                          "  ---  File:" + files.PathOf(season).string(),
                      kHistoryCaption);
        return false;
      }
      const HistoryBioRow* found = nullptr;
      // The whole file is gone through once per match grade, so an exact match far down beats a
      // last-name match near the top. Within one grade the first row wins.
      for (int pass = 1; pass <= 5 && found == nullptr; ++pass)
        for (const HistoryBioRow& row : file.rows)
          if ((anyTeam || row.team == code) && HistoryNameMatch(row, first, last) == pass) {
            found = &row;
            break;
          }
      if (found == nullptr) continue;
      // A match without a birth year still ends the search, but it brings no row, so the player's
      // details stay unchanged.
      if (found->birthYear > 0) {
        change.row = *found;
        // A birth month of January, or an unknown month of 0, adds a year. For the 2010 season,
        // January 1985 gives 26 and September 1985 gives 25.
        if (found->birthYear < 2050) change.age = teamSeason - found->birthYear + (found->birthMonth <= 1 ? 1 : 0);
      }
      break;
    }
    return true;
  };

  for (int team = 1; team <= kTeamSlotCount; ++team) {
    if (TrimBlanks(tools.league.teams.TeamCities[team]).empty()) continue;
    // Nothing has been saved at this point, so a team that fails to load can end the import
    // outright.
    if (!LoadTeam(*side, team, load)) return false;
    const int teamSeason = side->team.seasonYear;
    lastTeamSeason = teamSeason;
    const std::string code = HistoryTeamCode(side->team.abbreviation, teamSeason);
    // The entry is made even if no change follows. The second phase walks this map, and it sets
    // season years and the nickname for teams without a single match too.
    std::vector<HistoryChange>& teamChanges = changes[team];
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& block = side->players[slot];
      if (block.player.teamNumber != team) continue;
      // Franchise players each carry their own season as a byte offset from a base year; in other
      // leagues the team's season holds for all its players.
      const int own = franchise ? block.realSeason.seasonYearByte + kSeasonYearByteBase : teamSeason;
      HistoryChange change;
      change.slot = slot;
      if (!seek(change, side->firstNames[slot], side->lastNames[slot], TrimBlanks(block.player.fullName), own, code,
                false, teamSeason))
        return false;
      // A name correction alone is enough to record a change, even when no row was found.
      if (change.row || !change.fullName.empty() || !change.shortName.empty()) teamChanges.push_back(change);
    }
  }

  // The free agents, searched in every line of their own season's files.
  std::vector<PlayerBlock> agents;
  std::vector<HistoryChange> agentChanges;
  // A free agent is spread over two files that share one index but differ in record length: the
  // third agent starts at 2 * kPlayerBlockBytes in one and 2 * kPlayerRecordLength in the other.
  // Without an agents file the count is 0 and the loop does not run.
  try {
    FolderSession folder(leagueFolder);
    const int count = folder.Exists(kAgentsFileName) ? FreeAgentCount(AgentsFileLength(folder)) : 0;
    std::array<std::uint8_t, kPlayerBlockBytes> records{};
    std::array<std::uint8_t, kPlayerRecordLength> profile{};
    for (int a = 1; a <= count; ++a) {
      const auto index = static_cast<std::uint64_t>(a - 1);
      folder.Read(kAgentsFileName, index * kPlayerBlockBytes, records);
      folder.Read(kAgentProfilesFileName, index * kPlayerRecordLength, profile);
      agents.push_back(DecodePlayerBlock(records, profile));
    }
  } catch (const FileError& e) {
    prompt.Inform(std::string("Nothing was imported.\nThe free agents could not be read.\n") + e.what(),
                  kHistoryCaption);
    return false;
  }
  for (int a = 1; a <= static_cast<int>(agents.size()); ++a) {
    const PlayerBlock& agent = agents[static_cast<std::size_t>(a - 1)];
    // A blank name is a place the draft emptied: it names nobody.
    if (TrimBlanks(agent.player.fullName).empty()) continue;
    const SplitName name = SplitFullName(TrimBlanks(agent.player.fullName));
    const int own = agent.realSeason.seasonYearByte + kSeasonYearByteBase;
    HistoryChange change;
    change.slot = a;
    // His age is worked out for the season of the last team loaded, or for his own season when the
    // league has no team.
    if (!seek(change, name.first, name.last, TrimBlanks(agent.player.fullName), own, {}, true,
              lastTeamSeason != 0 ? lastTeamSeason : own))
      return false;
    if (change.row || !change.fullName.empty() || !change.shortName.empty()) agentChanges.push_back(change);
  }

  // Corrected names are written before the test for a row, because a correction can apply to a
  // player whom no file holds.
  const auto apply = [](PlayerBlock& block, const HistoryChange& change, std::uint8_t seasonByte) {
    if (!change.fullName.empty()) block.player.fullName = change.fullName;
    if (!change.shortName.empty()) block.player.shortName = change.shortName;
    if (!change.row) return;
    block.profile.college = change.row->college;
    block.profile.weight = static_cast<std::int16_t>(change.row->weight);
    block.player.uniformNumber = static_cast<std::uint8_t>(change.row->uniform);
    block.profile.heightFeet = static_cast<std::uint8_t>(change.row->heightFeet);
    block.profile.heightInches = static_cast<std::uint8_t>(change.row->heightInches);
    block.realSeason.seasonYearByte = seasonByte;
    // An age that would not fit the byte is left out, and so is the -1 that stands for no age.
    if (change.age >= 0 && change.age <= 255) block.player.age = static_cast<std::uint8_t>(change.age);
  };
  const auto seasonByteOf = [](int season) {
    // The clamp keeps a season outside the byte's span at 0 or 255 instead of letting the cast
    // wrap round.
    return static_cast<std::uint8_t>(std::clamp(season - kSeasonYearByteBase, 0, 255));
  };

  bool all = true;
  for (const auto& [team, teamChanges] : changes) {
    // The buffer holds another team by now, so this one is read afresh. A failure here does not
    // stop the loop, and the remaining teams are still saved.
    if (!LoadTeam(*side, team, load)) {
      all = false;
      continue;
    }
    const std::uint8_t seasonByte = seasonByteOf(side->team.seasonYear);
    // Outside a franchise every slot takes the team's season, matched or not, which keeps the team
    // on one year. In a franchise only players with a row found change theirs.
    if (!franchise)
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].realSeason.seasonYearByte = seasonByte;
    for (const HistoryChange& change : teamChanges) apply(side->players[change.slot], change, seasonByte);
    side->team.nickname = HistoryHead(side->team.city, 15);
    if (!SaveTeam(*side, load)) all = false;
  }
  if (!agentChanges.empty()) {
    // The blocks decoded in the first phase are still in memory, so each changed agent is encoded
    // whole and written to both files at the same index.
    try {
      FolderSession folder(leagueFolder);
      std::array<std::uint8_t, kPlayerBlockBytes> records{};
      std::array<std::uint8_t, kPlayerRecordLength> profile{};
      for (const HistoryChange& change : agentChanges) {
        PlayerBlock& agent = agents[static_cast<std::size_t>(change.slot - 1)];
        apply(
            agent, change,
            seasonByteOf(lastTeamSeason != 0 ? lastTeamSeason : agent.realSeason.seasonYearByte + kSeasonYearByteBase));
        EncodePlayerBlock(agent, records, profile);
        const auto index = static_cast<std::uint64_t>(change.slot - 1);
        folder.Write(kAgentsFileName, index * kPlayerBlockBytes, records);
        folder.Write(kAgentProfilesFileName, index * kPlayerRecordLength, profile);
      }
      // Reached only when every record was written; an error before this point skips the commit
      // and makes the result false.
      folder.Commit();
    } catch (const FileError& e) {
      prompt.Inform(std::string("The free agents could not be written.\n") + e.what(), kHistoryCaption);
      all = false;
    }
  }
  // Set even if a save failed, since other teams may have changed by then.
  tools.program.NewsRebuildPending = true;
  prompt.Inform("Import Complete!", kHistoryCaption);
  return all;
}

}  // namespace fb
