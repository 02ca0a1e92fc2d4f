/*
 * Turns a comma-separated text into schedule games and replaces the league's schedule with them.
 * CheckScheduleText does the parsing and touches no file: it flattens the records into one run of
 * items, takes them in threes, and stops at the first fault with a message and caption.
 * ImportScheduleFile asks, reads the file, runs that check, and saves only when the message is
 * empty. The caller's schedule is reloaded after the save has succeeded, so until then it keeps
 * its old games.
 */
#include "office/ScheduleImport.h"

#include <cctype>
#include <optional>

#include "platform/Cp1252.h"
#include "platform/Csv.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kNotProperFormat = "This file is not in the proper format!";
constexpr std::string_view kProgramCaption = "Tolvane";
constexpr int kItemsPerGame = 3;
// Far more than the most games the table holds could take, however the
// cities are spelled; a longer file is refused unread.
constexpr std::uintmax_t kMaxImportFileLength = std::uintmax_t{4} << 20;

// Keeps the line of its record, so that a fault found after flattening can still be reported by
// line.
struct Item {
  std::string text;
  int line = 0;
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Where(std::string_view fileName, int line) {
  return std::string(fileName) + ", line " + std::to_string(line);
}

CheckedSchedule Refused(std::string_view fileName, int line, std::string_view detail) {
  CheckedSchedule out;
  out.message.append(kNotProperFormat).append("\n").append(Where(fileName, line)).append(": ").append(detail);
  out.caption = kNotProperFormat;
  return out;
}

std::optional<int> ReadWeek(std::string_view item) {
  const std::string_view digits = TrimBlanks(item);
  // Three digits at most keep the sum below 1000, so it cannot overflow; leading zeros are
  // allowed, so "007" reads as 7. A sign or a decimal point fails the digit test.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int week = 0;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    week = week * 10 + (c - '0');
  }
  if (week < kFirstScheduleWeek || week > kLastScheduleWeek) return std::nullopt;
  return week;
}

// The last slot whose city matches: where two teams share a city the game
// has always gone to the higher slot.
int FindCity(std::string_view name, const TeamCityTable& teamCities) {
  const std::string wanted = Upper(TrimBlanks(name));
  // Slots without a city are blank too, so a blank name would match one of them; 0 stands for no
  // team.
  if (wanted.empty()) return 0;
  int found = 0;
  // The loop runs on after a match: with the same city in slots 5 and 40, the result is 40.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    if (Upper(TrimBlanks(teamCities[slot])) == wanted) found = slot;
  return found;
}

}  // namespace

CheckedSchedule CheckScheduleText(std::string_view text, std::string_view fileName, const TeamCityTable& teamCities) {
  const CsvText csv = ReadCsv(text);
  if (csv.error) return Refused(fileName, csv.error->line, csv.error->reason);

  // Line ends carry no meaning from here on: a game may spread over several lines, or several
  // games may share one.
  std::vector<Item> items;
  for (const CsvRecord& record : csv.records)
    for (const std::string& field : record.fields) items.push_back({field, record.line});

  if (items.size() % kItemsPerGame != 0) {
    // Points at the first item of the incomplete game: with 8 items, 8 - 2 gives index 6, the week
    // of the third game.
    const Item& first = items[items.size() - items.size() % kItemsPerGame];
    return Refused(fileName, first.line, "the last game has not all of its three items (week, visitor, home)");
  }
  const std::size_t gameCount = items.size() / kItemsPerGame;
  if (gameCount > static_cast<std::size_t>(kMaxScheduleGames)) {
    // This index is the week of the first game beyond the limit. It exists because at least one
    // complete game more than the limit was counted.
    return Refused(fileName, items[kMaxScheduleGames * kItemsPerGame].line,
                   "a schedule holds at most " + std::to_string(kMaxScheduleGames) + " games");
  }

  CheckedSchedule out;
  out.games.reserve(gameCount);
  for (std::size_t g = 0; g < gameCount; ++g) {
    // Game g starts at item 3g: for g = 2 the week is item 6, the visitor item 7 and the home team
    // item 8.
    const Item& weekItem = items[g * kItemsPerGame];
    const std::optional<int> week = ReadWeek(weekItem.text);
    if (!week) {
      return Refused(fileName, weekItem.line,
                     "the week \"" + Cp1252ToUtf8(weekItem.text) + "\" is not a whole number from " +
                         std::to_string(kFirstScheduleWeek) + " to " + std::to_string(kLastScheduleWeek));
    }
    int teams[2] = {};
    for (int side = 0; side < 2; ++side) {
      const Item& city = items[g * kItemsPerGame + 1 + static_cast<std::size_t>(side)];
      teams[side] = FindCity(city.text, teamCities);
      // An unknown city gets its own message and caption instead of the format text of Refused.
      // The name is converted to UTF-8 because the file's text is taken as Windows-1252.
      if (teams[side] == 0) {
        CheckedSchedule refused;
        refused.message = "Invalid Team: " + Cp1252ToUtf8(city.text) + "\n" + Where(fileName, city.line);
        refused.caption = kProgramCaption;
        return refused;
      }
    }
    ScheduleGame game;
    game.GameStatus = kGameUnplayed;
    game.VisitorCoach = "C";
    game.HomeCoach = "C";
    // The narrowing casts lose nothing: FindCity returns at most kTeamSlotCount, and ReadWeek has
    // already held the week to the schedule's range.
    game.VisitorTeam = static_cast<std::uint8_t>(teams[0]);
    game.HomeTeam = static_cast<std::uint8_t>(teams[1]);
    game.Week = static_cast<std::uint8_t>(*week);
    game.ScheduleFormatMarker = kScheduleFormatMarker;
    out.games.push_back(std::move(game));
  }
  return out;
}

bool ImportScheduleFile(const std::filesystem::path& file, const std::filesystem::path& leagueFolder,
                        const TeamCityTable& teamCities, Schedule& schedule, Prompt& prompt) {
  const std::string fileName = file.filename().string();
  const std::string question = "Import " + fileName + " from " + file.parent_path().string() + "?";
  if (!prompt.AskYesNo(question, question)) return false;

  // Reading can fail in two ways, by a thrown FileError or by an empty result, and both end with a
  // message before the schedule is touched.
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(file, kMaxImportFileLength);
  } catch (const FileError& e) {
    prompt.Inform("The file " + fileName + " could not be read.\n" + e.what(), kProgramCaption);
    return false;
  }
  if (!bytes) {
    prompt.Inform("The file " + fileName + " could not be read.", kProgramCaption);
    return false;
  }

  // Nothing is written until every game is sound.
  const CheckedSchedule checked = CheckScheduleText(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), fileName, teamCities);
  if (!checked.message.empty()) {
    prompt.Inform(checked.message, checked.caption);
    return false;
  }

  // The new schedule replaces the file in one write; the old one is
  // never emptied first, so a failed write leaves it whole.
  Schedule imported;
  imported.ScheduleGames = checked.games;
  imported.Loaded = true;
  if (!SaveSchedule(leagueFolder, teamCities, imported, prompt)) return false;
  // Reads back what was just saved, so the caller's schedule comes from the file and not from
  // `imported`. This must follow the successful save.
  LoadSchedule(leagueFolder, teamCities, schedule, prompt);

  prompt.Inform("Imported " + std::to_string(imported.ScheduleGameCount()) + " games!", kProgramCaption);
  return true;
}

}  // namespace fb
