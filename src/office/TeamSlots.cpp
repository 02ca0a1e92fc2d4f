/*
 * Empties and moves the team slots of a league, prepares new teams for them, and maps the grids of
 * the team list to slot numbers. A slot is taken exactly when its city in the in-memory table is
 * not blank, and the checks rest on that. Erasing and moving share one path: test the slot, read
 * the stored record to refuse a team that has played, stage the file changes in one session,
 * commit, and then update the league in memory. A failed commit therefore leaves the lists in
 * memory as they were.
 */
#include "office/TeamSlots.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::string_view kTeamSlotsCityFileName = "CITY";
constexpr int kSmallDivisionRows = 8;
constexpr int kLargeDivisionRows = 12;
constexpr int kFirstLargeSlot = 49;
// Byte offsets of the two team numbers in a schedule record.
constexpr std::uint64_t kVisitorTeamOffset = 2;
constexpr std::uint64_t kHomeTeamOffset = 4;

bool TeamSlotsValidSlot(int slot) { return slot >= 1 && slot <= kTeamSlotCount; }

// Gives exactly three characters, as the blank entry of an emptied slot has: "Xx" gains a blank,
// "ABCD" is cut to "ABC".
std::string TeamSlotsPaddedAbbreviation(std::string_view text) {
  std::string out(TrimRightBlanks(text).substr(0, 3));
  out.resize(3, ' ');
  return out;
}

// The team record as the folder holds it; nullopt after telling a failure.
std::optional<TeamRecord> ReadStoredTeam(TeamSlotContext& context, int slot, std::string_view title) {
  try {
    return ReadTeamRecord(context.program.setup.LeagueFolder, slot);
  } catch (const FileError& e) {
    context.prompt.Inform(std::string("The team could not be read.\n") + e.what(), title);
    return std::nullopt;
  }
}

bool TeamSlotsHasPlayed(const TeamRecord& team) { return team.won + team.lost + team.tied > 0; }

void TellCommitFailure(TeamSlotContext& context, const FileError& e, std::string_view what, std::string_view title) {
  context.prompt.Inform(std::string(what) + " Nothing was changed.\n" + e.what(), title);
}

}  // namespace

// The one record of "CITY" the edited slot owns. A file that ends before it
// is padded with blank records, which read as empty slots.
void StageCity(FolderSession& folder, int slot, const std::string& city) {
  // Slot 1 starts at byte 0. The slot must be at least 1: for 0 the unsigned offset would wrap to
  // a huge number.
  const std::uint64_t offset = static_cast<std::uint64_t>(slot - 1) * CityRecord::kLength;
  const std::uintmax_t length = folder.Length(kTeamSlotsCityFileName);
  if (length < offset) {
    // Fills the gap up to the record: with two records in the file and slot 5 to write, the blanks
    // cover slots 3 and 4.
    const std::vector<std::uint8_t> blanks(static_cast<std::size_t>(offset - length), ' ');
    folder.Write(kTeamSlotsCityFileName, length, blanks);
  }
  CityRecord record;
  record.stored.fill(' ');
  record.City = city;
  folder.Write(kTeamSlotsCityFileName, offset, EncodeRecord(record));
}

TeamLoadContext TeamSlotLoadContext(TeamSlotContext& context) {
  TeamLoadContext load{context.program.setup.LeagueFolder, context.league.rules,
                       context.league.teams.TeamCities,    context.program.parks,
                       context.program.eraTables,          context.prompt};
  load.changes = &context.league.changes;
  return load;
}

bool SlotHoldsTeam(const League& league, int slot) {
  return TeamSlotsValidSlot(slot) && !TrimBlanks(league.teams.TeamCities[slot]).empty();
}

int TeamListGridRows(int tab, int grid) {
  if (grid < 1 || grid > kTeamListGridCount) return 0;
  return tab == 0 && grid <= 6 ? kSmallDivisionRows : kLargeDivisionRows;
}

int TeamListSlot(int tab, int grid, int row) {
  // Grids count from 1, tabs and rows from 0, and a result of 0 means no slot. TeamListGridRows
  // gives 0 for a bad grid, so the row test refuses that too and keeps the index inside the list.
  if (tab < 0 || tab > 1 || row < 0 || row >= TeamListGridRows(tab, grid)) return 0;
  const std::vector<int> slots = DivisionSlots(tab * kTeamListGridCount + grid);
  return slots[static_cast<std::size_t>(row)];
}

std::vector<int> DivisionSlots(int division) {
  std::vector<int> slots;
  if (division < 1 || division > kDivisionCount) return slots;
  if (division <= 6) {
    for (int slot = 1; slot < kFirstLargeSlot; ++slot)
      if (TeamSlotDivision(slot) == division) slots.push_back(slot);
    return slots;
  }
  // Large divisions are consecutive runs of 12: division 7 has slots 49 to 60, division 8 starts
  // at 49 + 12 = 61.
  const int first = kFirstLargeSlot + kLargeDivisionRows * (division - 7);
  for (int k = 0; k < kLargeDivisionRows; ++k) slots.push_back(first + k);
  return slots;
}

std::string WonLostText(const TeamRecord& team) {
  // No games gives an empty text, not "0-0"; ties appear when there are some, as in "5-3-1".
  if (!TeamSlotsHasPlayed(team)) return {};
  std::string text = std::to_string(team.won) + "-" + std::to_string(team.lost);
  if (team.tied > 0) text += "-" + std::to_string(team.tied);
  return text;
}

bool TeamListLogoShown(std::string_view name, std::uintmax_t fileBytes) {
  constexpr std::uintmax_t kSmallestPicture = 50;
  constexpr std::size_t kShortestName = 6;
  // The length test stands before front(), which may not be called on an empty name.
  if (fileBytes < kSmallestPicture || name.size() < kShortestName || name.front() == ' ') return false;
  // The name comes from the league's files: it may name a file of the logo
  // folder and nothing outside it.
  if (name.find_first_of("/\\:") != std::string_view::npos || name.find("..") != std::string_view::npos) return false;
  std::string upper(name);
  // Endings are compared in capitals, so "ab.jpg" passes with its six characters. toupper needs
  // the unsigned cast, as a negative char is undefined there.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string_view ending : {".JPG", ".BMP", ".GIF", ".WMF", ".JPEG"})
    if (upper.ends_with(ending)) return true;
  return false;
}

bool CheckCreateTeamSlot(TeamSlotContext& context, int slot) {
  // Tested first because SlotHoldsTeam also says false for a number out of range, which would
  // otherwise pass as a blank slot.
  if (!TeamSlotsValidSlot(slot)) {
    context.prompt.Inform("You must select a blank location for a team.", "Invalid choice!");
    return false;
  }
  if (SlotHoldsTeam(context.league, slot)) {
    context.prompt.Inform("There is already a team here!", "Create Team");
    return false;
  }
  return true;
}

void PrepareNewTeam(PlaySide& side, int slot) {
  // Built afresh: the side last held whichever team the list showed, and a
  // new team must not inherit its coach's password, its plan or its scouting.
  auto fresh = std::make_unique<PlaySide>();
  fresh->teamNumber = slot;
  side = *fresh;
}

// Touches memory only. The city must not be blank, or the slot still counts as empty.
void NoteNewTeam(League& league, const PlaySide& side) {
  const int slot = side.teamNumber;
  if (slot < 1 || slot > kTeamSlotCount) return;
  auto& teams = league.teams;
  teams.TeamCities[slot] = std::string(TrimRightBlanks(side.team.city));
  teams.CompareTeams[static_cast<std::size_t>(slot)] = side.team;
  teams.TeamAbbreviations[slot] = TeamSlotsPaddedAbbreviation(side.team.abbreviation);
}

bool EraseTeam(TeamSlotContext& context, int slot) {
  constexpr std::string_view kTitle = "Erase Team";
  if (!SlotHoldsTeam(context.league, slot)) {
    context.prompt.Inform("There is not a team here", kTitle);
    return false;
  }
  const auto team = ReadStoredTeam(context, slot, kTitle);
  if (!team) return false;
  if (TeamSlotsHasPlayed(*team)) {
    const std::string name(TrimBlanks(team->nickname));
    context.prompt.Inform(name + " has already played games and may not be deleted!", name + " may not be deleted!");
    return false;
  }
  const std::string city(TrimRightBlanks(context.league.teams.TeamCities[slot]));
  if (!context.prompt.AskYesNo("Erase " + city + "?", kTitle, PromptKind::Critical)) return false;
  if (!context.prompt.AskYesNo("Are you sure...erase " + city + "?", kTitle, PromptKind::Critical)) return false;

  // The blank city alone frees the slot; the slot's other records stay.
  try {
    FolderSession folder(context.program.setup.LeagueFolder);
    StageCity(folder, slot, "");
    // Empties the roster file in the same commit, so that a freed slot keeps no players from the
    // erased team.
    folder.ReplaceWhole(RosterFileName(slot), {});
    folder.Commit();
  } catch (const FileError& e) {
    TellCommitFailure(context, e, "The team could not be erased.", kTitle);
    return false;
  }
  context.league.teams.TeamCities[slot].clear();
  context.league.teams.TeamAbbreviations[slot] = "   ";
  context.league.changes.TeamWritten(slot);
  return true;
}

bool CheckMoveTeam(TeamSlotContext& context, int slot) {
  if (!TeamSlotsValidSlot(slot)) {
    context.prompt.Inform("You must select a blank location for a team.", "Invalid choice!");
    return false;
  }
  if (!SlotHoldsTeam(context.league, slot)) {
    context.prompt.Inform("There is not a team here!", "Relocate Team");
    return false;
  }
  const auto team = ReadStoredTeam(context, slot, "Relocate Team");
  if (!team) return false;
  if (TeamSlotsHasPlayed(*team)) {
    const std::string name(TrimBlanks(team->nickname));
    context.prompt.Inform(name + " has already played games and may not be moved!", name + " may not be moved!");
    return false;
  }
  return true;
}

// Refuses the team's own slot too, as that holds a team; MoveTeam can thus rely on two different
// slots.
bool CheckMoveDestination(TeamSlotContext& context, int destination) {
  if (!TeamSlotsValidSlot(destination)) {
    context.prompt.Inform("You must select a location.", "You must select a location.");
    return false;
  }
  if (SlotHoldsTeam(context.league, destination)) {
    context.prompt.Inform("A team already exists here!", "Move Team");
    return false;
  }
  return true;
}

bool MoveTeam(TeamSlotContext& context, int from, int to) {
  if (!CheckMoveTeam(context, from) || !CheckMoveDestination(context, to)) return false;
  League& league = context.league;
  Schedule schedule;
  // Loaded before anything is staged, so an unreadable schedule stops the move while the files are
  // untouched. This local copy keeps the old numbers and tells below which games to patch.
  if (!LoadSchedule(context.program.setup.LeagueFolder, league.teams.TeamCities, schedule, context.prompt))
    return false;

  const std::string city(TrimRightBlanks(league.teams.TeamCities[from]));
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load = TeamSlotLoadContext(context);
  // The team moves as it stands: its abbreviation and colours are not
  // offered to the city table on the way, nor ever after.
  load.teamMoveInProgress = true;
  if (!LoadTeam(*side, from, load)) return false;
  load.teamMoveInProgress = false;

  // Only the team's own players change number: empty slots stay empty (0)
  // and players who left with statistics keep their mark.
  side->teamNumber = to;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    auto& player = side->players[slot].player;
    // Moving from 5 to 12 turns 5 into 12 and leaves 0 alone.
    if (player.teamNumber == from) player.teamNumber = static_cast<std::uint8_t>(to);
  }

  try {
    FolderSession folder(context.program.setup.LeagueFolder);
    // The team, both city records and the schedule go into one session: a partial move could leave
    // the team in two slots or games pointing to an empty one. A failed SaveTeam returns before
    // the commit.
    load.folder = &folder;
    if (!SaveTeam(*side, load)) return false;
    StageCity(folder, to, city);
    StageCity(folder, from, "");
    // Comes before the single-byte writes below, whose offsets are those of the current record
    // layout.
    StageScheduleInCurrentFormat(folder);
    for (std::size_t g = 0; g < schedule.ScheduleGames.size(); ++g) {
      const ScheduleGame& game = schedule.ScheduleGames[g];
      const std::uint64_t record = g * ScheduleGame::kLength;
      const std::array<std::uint8_t, 1> newSlot{static_cast<std::uint8_t>(to)};
      // Game g starts at g record lengths, counted from 0; the write replaces the one byte of the
      // team number and leaves the rest of the record as staged.
      if (game.VisitorTeam == from) folder.Write(kScheduleFileName, record + kVisitorTeamOffset, newSlot);
      if (game.HomeTeam == from) folder.Write(kScheduleFileName, record + kHomeTeamOffset, newSlot);
    }
    folder.Commit();
  } catch (const FileError& e) {
    TellCommitFailure(context, e, "The team could not be moved.", "Move Team");
    return false;
  }

  auto& teams = league.teams;
  teams.TeamCities[to] = city;
  teams.TeamCities[from].clear();
  teams.CompareTeams[static_cast<std::size_t>(to)] = side->team;
  teams.TeamAbbreviations[to] = teams.TeamAbbreviations[from];
  teams.TeamAbbreviations[from] = "   ";
  league.changes.TeamWritten(from);
  // Is given the city table, so it comes after the updates above. It brings the new team numbers
  // into the league's schedule; its result is not used, because the move is already on disk.
  LoadSchedule(context.program.setup.LeagueFolder, teams.TeamCities, league.schedule, context.prompt);
  return true;
}

}  // namespace fb
