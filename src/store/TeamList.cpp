#include "store/TeamList.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr const char* kCityFileName = "CITY";
constexpr const char* kDivisionFileName = "DIVISION";
// A shorter "CITY" (fewer than 50 records) has never been completed.
constexpr std::uintmax_t kMadeCityFileLength = 50 * CityRecord::kLength;
constexpr std::size_t kCityFileLength = static_cast<std::size_t>(kTeamSlotCount) * CityRecord::kLength;
// Whatever follows the team slots is kept on a save; the file's own records
// take under 3 KB, so a file of this length is not a city list.
constexpr std::uintmax_t kMaxCityFileLength = std::uintmax_t{1} << 20;
// The division names are 18 short lines, and each start-up that finds them
// missing adds one line of defaults.
constexpr std::uintmax_t kMaxDivisionFileLength = std::uintmax_t{1} << 20;

constexpr std::array<const char*, 6> kDefaultDivisionNames = {"East", "Central", "West", "East", "Central", "West"};

// Completes a short "CITY" with blank records. The cities already there stay:
// a league whose file was cut short keeps the teams it has.
void CompleteCityFile(const fs::path& path) {
  auto bytes = ReadWholeFile(path, kMaxCityFileLength).value_or(std::vector<std::uint8_t>{});
  bytes.resize(kCityFileLength, ' ');
  ReplaceFileAtomically(path, bytes);
}

void ReadCities(const fs::path& path, TeamCityTable& cities) {
  const auto bytes = ReadRecords(path, CityRecord::kLength, 1, kTeamSlotCount);
  const std::span<const std::uint8_t> all(bytes);
  // A text field drops its right padding, so a record of blanks is empty.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const auto offset = static_cast<std::size_t>(slot - 1) * CityRecord::kLength;
    cities[slot] = DecodeRecord<CityRecord>(all.subspan(offset, CityRecord::kLength)).City;
  }
}

void ReadTeams(const fs::path& path, LeagueTeamList& list) {
  const auto bytes = ReadRecords(path, TeamRecord::kLength, 1, kTeamSlotCount);
  const std::span<const std::uint8_t> all(bytes);
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    list.CompareTeams[s] = DecodeRecord<TeamRecord>(all.subspan((s - 1) * TeamRecord::kLength, TeamRecord::kLength));
    auto abbreviation = list.CompareTeams[s].abbreviation.substr(0, 3);
    abbreviation.resize(3, ' ');
    list.TeamAbbreviations[slot] = std::move(abbreviation);
  }
}

// A name is written between double quotes on a line of its own; a quote or a
// line break inside it would shift every later name, so those become an
// apostrophe and a blank.
std::string StorableDivisionName(std::string_view name) {
  std::string stored;
  for (char c : name) stored += (c == '"') ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
  return stored;
}

std::string QuotedDivisionLine(const std::string& name) { return "\"" + StorableDivisionName(name) + "\"\r\n"; }

std::string DivisionFileText(const DivisionNameTable& names) {
  std::string text;
  for (int d = 1; d <= kDivisionCount; ++d) text += QuotedDivisionLine(names[d]);
  return text;
}

std::string DefaultDivisionLine() {
  std::string line;
  for (int d = 1; d <= kDivisionCount; ++d) {
    if (d > 1) line += ',';
    line += '"';
    if (d <= static_cast<int>(kDefaultDivisionNames.size()))
      line += kDefaultDivisionNames[static_cast<std::size_t>(d - 1)];
    line += '"';
  }
  return line + "\r\n";
}

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> ParseDivisionItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  const auto skipBlanks = [&] {
    while (pos < text.size() && IsSpaceOrTab(text[pos])) ++pos;
  };
  const auto skipDelimiter = [&] {
    if (pos >= text.size()) return;
    if (text[pos] == ',') {
      ++pos;
    } else if (text[pos] == '\r') {
      ++pos;
      if (pos < text.size() && text[pos] == '\n') ++pos;
    } else if (text[pos] == '\n') {
      ++pos;
    }
  };
  const auto isDelimiter = [](char c) { return c == ',' || c == '\r' || c == '\n'; };

  while (true) {
    skipBlanks();
    if (pos >= text.size()) break;
    if (text[pos] == '"') {
      const auto close = text.find('"', pos + 1);
      const auto end = close == std::string_view::npos ? text.size() : close;
      items.emplace_back(text.substr(pos + 1, end - pos - 1));
      pos = close == std::string_view::npos ? text.size() : close + 1;
      // Anything between the closing quote and the delimiter is dropped.
      while (pos < text.size() && !isDelimiter(text[pos])) ++pos;
    } else {
      const auto start = pos;
      while (pos < text.size() && !isDelimiter(text[pos])) ++pos;
      auto item = text.substr(start, pos - start);
      while (!item.empty() && IsSpaceOrTab(item.back())) item.remove_suffix(1);
      items.emplace_back(item);
    }
    skipDelimiter();
  }
  return items;
}

TeamListLoadResult LoadLeagueTeamList(const fs::path& leagueFolder, LeagueTeamList& list, Prompt& prompt,
                                      const TeamListLoadOptions& options) {
  if (options.exhibitionGameInProgress) return TeamListLoadResult::Skipped;
  list.DraftTeamCount = 0;
  list.CitiesIncomplete = false;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) list.DivisionOfTeam[slot] = TeamSlotDivision(slot);

  list.TeamCities.fill(std::string());
  std::error_code ec;
  if (!fs::is_directory(leagueFolder, ec)) {
    if (prompt.AskYesNo("Can't Find " + leagueFolder.string() + "!\nCreate It Now?", "Missing League Folder!")) {
      fs::create_directories(leagueFolder, ec);
    }
    return TeamListLoadResult::FolderMissing;
  }
  try {
    const auto cityPath = ResolveInFolder(leagueFolder, kCityFileName);
    ReadTeams(ResolveInFolder(leagueFolder, kTeamsFileName), list);
    const auto cityLength = FileLength(cityPath);
    const auto cityRecords =
        static_cast<int>(std::min<std::uintmax_t>(cityLength / CityRecord::kLength, kTeamSlotCount));
    // A team in TEAMS past the end of CITY would show as an empty slot, and
    // completing the file would make that for good: the user is told, and
    // the file stays as it is so that it can be put right.
    int lastTeamSlot = 0;
    for (int slot = kTeamSlotCount; slot > cityRecords && lastTeamSlot == 0; --slot)
      if (!TrimBlanksAndNuls(list.CompareTeams[static_cast<std::size_t>(slot)].city).empty()) lastTeamSlot = slot;
    if (lastTeamSlot > 0) {
      list.CitiesIncomplete = true;
      prompt.Inform("The team cities file " + cityPath.string() + " ends after slot " + std::to_string(cityRecords) +
                        ", but TEAMS has a team in slot " + std::to_string(lastTeamSlot) +
                        ".\nThose teams show as empty slots until the file is put right.",
                    "Teams");
    } else if (cityLength < kMadeCityFileLength) {
      CompleteCityFile(cityPath);
    }
    ReadCities(cityPath, list.TeamCities);
  } catch (const FileError& e) {
    prompt.Inform("The team list of " + leagueFolder.string() + " could not be read.\n" + e.what(), "Teams");
    return TeamListLoadResult::Unreadable;
  }
  if (options.teamsOnly) return TeamListLoadResult::TeamsOnly;

  if (options.leagueWidePass) options.leagueWidePass(list);
  return TeamListLoadResult::Completed;
}

bool SaveCityList(const fs::path& leagueFolder, TeamCityTable& cities, Prompt& prompt) {
  const auto path = ResolveInFolder(leagueFolder, kCityFileName);
  try {
    const auto held = ReadWholeFile(path, kMaxCityFileLength).value_or(std::vector<std::uint8_t>{});
    auto bytes = held;
    if (bytes.size() < kCityFileLength) bytes.resize(kCityFileLength, ' ');
    for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
      auto& city = cities[slot];
      city = std::string(TrimRightBlanks(city));
      // Every record is written afresh, blank-padded, whatever padding the
      // file had.
      CityRecord record;
      record.stored.fill(' ');
      record.City = city;
      const auto encoded = EncodeRecord(record);
      std::copy(encoded.begin(), encoded.end(),
                bytes.begin() + static_cast<std::ptrdiff_t>(slot - 1) * CityRecord::kLength);
    }
    // Every opening of a league saves the list back: a list that holds what
    // the file holds is left alone, so a league that takes no writes opens
    // without a failed save.
    if (bytes != held) ReplaceFileAtomically(path, bytes);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The team cities could not be saved.\n") + e.what(), "Teams");
    return false;
  }
  return true;
}

bool SaveDivisionNames(const fs::path& leagueFolder, const DivisionNameTable& names) {
  try {
    ReplaceFileAtomically(ResolveInFolder(leagueFolder, kDivisionFileName), DivisionFileText(names));
  } catch (const FileError&) {
    return false;
  }
  return true;
}

bool EnsureDivisionNames(const fs::path& leagueFolder, DivisionNameTable& names) {
  const auto path = ResolveInFolder(leagueFolder, kDivisionFileName);
  std::string text;
  try {
    const auto bytes = ReadWholeFile(path, kMaxDivisionFileLength);
    if (bytes) text.assign(bytes->begin(), bytes->end());
  } catch (const FileError&) {
    return false;
  }
  // The defaults go on a line of their own, after whatever names the file has.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text += DefaultDivisionLine();

  const auto items = ParseDivisionItems(text);
  for (int d = 1; d <= kDivisionCount; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    // The names kept are the names written, so that this session and the
    // next show the same ones.
    names[d] = i < items.size() ? StorableDivisionName(items[i]) : std::string();
  }
  return SaveDivisionNames(leagueFolder, names);
}

}  // namespace fb
