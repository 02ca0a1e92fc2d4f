/*
 * Carries a team between its loaded side and the boxes of an editor, and from there to the league
 * folder. TeamInformationOf first corrects out-of-range settings in the side and then fills the
 * entry; StoreTeamInformation takes the entry back in memory, cutting texts to their record
 * widths; WriteTeamInformation puts the city and, if asked, the team on disk in one commit. Store
 * before writing: storing replaces a blank city, while writing takes the side's city as it stands,
 * and a blank one marks the slot empty.
 */
#include "office/TeamInformation.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include "office/TeamSlots.h"
#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr const char* kBlankCityStandIn = "Noname";
constexpr const char* kYearQuestion = "You are changing the year for this team. Change all players also?";

// Field widths of the boxes, as the records hold them.
constexpr std::size_t kCityWidth = 15;
constexpr std::size_t kNicknameWidth = 15;
constexpr std::size_t kAbbreviationWidth = 3;
constexpr std::size_t kCoachWidth = 20;
constexpr std::size_t kAddressWidth = 30;
constexpr std::size_t kContactCityWidth = 20;
constexpr std::size_t kStateWidth = 2;
constexpr std::size_t kZipWidth = 5;
constexpr std::size_t kPhoneWidth = 12;
constexpr std::size_t kEmailWidth = 30;
constexpr std::size_t kInstantMessageWidth = 25;
constexpr std::size_t kFontNameWidth = 20;

// Cuts first and trims afterwards, so blanks that the cut leaves at the end go too: with width 3,
// "AB CD" becomes "AB". Leading blanks stay and use up width.
std::string TeamInformationFit(std::string_view text, std::size_t width) {
  return std::string(TrimRightBlanks(text.substr(0, std::min(text.size(), width))));
}

std::string TeamInformationTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }
std::string RightTrimmed(std::string_view text) { return std::string(TrimRightBlanks(text)); }

// A whole number and nothing else, as a typed year must be.
std::optional<int> WholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  int value = 0;
  // from_chars skips no blanks, hence the trim above. It stops at the first character that is no
  // digit, so the end test is what refuses "2006x"; a number too large for an int comes back as an
  // error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool SettingInRange(int value, int highest) { return value >= 1 && value <= highest; }

}  // namespace

TeamLoadContext EditorLoadContext(ProgramState& program, League& league, Prompt& prompt) {
  TeamLoadContext load{program.setup.LeagueFolder, league.rules, league.teams.TeamCities, program.parks,
                       program.eraTables,          prompt};
  load.gameInProgress = program.GameInProgress;
  load.playoffGame = program.PlayoffGameFlag;
  load.changes = &league.changes;
  return load;
}

std::vector<TeamChoice> ListTeamsByCity(const TeamCityTable& cities) {
  std::vector<int> slots;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    if (!TrimBlanks(cities[slot]).empty()) slots.push_back(slot);
  // Equal cities can change places: with B, B, A in slots 1, 2, 3 the A is exchanged with slot 1
  // and the result is 3, 2, 1. Another sort may order such ties differently.
  for (std::size_t i = 0; i < slots.size(); ++i)
    for (std::size_t j = i + 1; j < slots.size(); ++j)
      if (cities[slots[j]] < cities[slots[i]]) std::swap(slots[i], slots[j]);
  std::vector<TeamChoice> choices;
  choices.reserve(slots.size());
  for (const int slot : slots) choices.push_back({slot, RightTrimmed(cities[slot])});
  return choices;
}

std::vector<ParkChoice> ListParksByName(const ParkTable& parks) {
  const auto text = [&parks](int park) {
    const StadiumRecord& record = parks.Park(park);
    return TeamInformationTrimmed(record.StadiumName) + " " + RightTrimmed(record.StadiumCity);
  };
  std::vector<int> order;
  for (int park = 1; park <= parks.ParkCount; ++park) order.push_back(park);
  for (std::size_t i = 0; i < order.size(); ++i)
    for (std::size_t j = i + 1; j < order.size(); ++j)
      if (parks.Park(order[j]).StadiumName < parks.Park(order[i]).StadiumName) std::swap(order[i], order[j]);
  std::vector<ParkChoice> choices;
  // Park 1 is listed here and again in its place by name, so 3 parks give 5 rows with the closing
  // empty one. Without parks only the empty row is left.
  if (parks.ParkCount >= kNeutralPark) choices.push_back({kNeutralPark, text(kNeutralPark)});
  for (const int park : order) choices.push_back({park, text(park)});
  choices.push_back({0, ""});
  return choices;
}

int ParkChoiceRow(const std::vector<ParkChoice>& choices, int parkNumber) {
  // Raising 0 to park 1 means the closing empty row is never the answer. The search from the end
  // finds park 1 at its place by name before the copy on top.
  parkNumber = std::max(parkNumber, kNeutralPark);
  for (int row = static_cast<int>(choices.size()) - 1; row >= 0; --row)
    if (choices[static_cast<std::size_t>(row)].park == parkNumber) return row;
  return -1;
}

std::string PenaltyLabel(int setting) { return "Pen:" + std::to_string(setting); }
std::string ScheduleLabel(int setting) { return "Sked:" + std::to_string(setting); }

// Changes the side itself, so a team that was merely shown holds the corrected values if it is
// saved later. Bad values go to the normal setting, not to the nearest bound: a penalty of 9
// becomes 3, not 5.
void NormaliseTeamSettings(PlaySide& side) {
  TeamRecord& team = side.team;
  if (team.seasonYear < 1920 || team.seasonYear > 2099) team.seasonYear = kFallbackSeasonYear;
  if (!SettingInRange(team.penaltySetting, kMaxPenaltySetting)) team.penaltySetting = kNormalPenaltySetting;
  if (!SettingInRange(team.scheduleStrength, kMaxScheduleSetting)) team.scheduleStrength = kNormalScheduleSetting;
  if (side.misc.timeZone > TeamMiscRecord::kPacific) side.misc.timeZone = TeamMiscRecord::kEastern;
}

int EditionYear(const AboutLabels& labels) {
  const std::string_view text = TrimBlanks(labels.EditionLabel);
  // Stays 0 when the label does not start with a number, since from_chars leaves the value alone
  // on failure. Text after the digits is ignored.
  int year = 0;
  std::from_chars(text.data(), text.data() + text.size(), year);
  return year;
}

TeamInformationEntry TeamInformationOf(PlaySide& side) {
  NormaliseTeamSettings(side);
  const TeamRecord& team = side.team;
  TeamInformationEntry entry;
  entry.city = RightTrimmed(team.city);
  entry.nickname = RightTrimmed(team.nickname);
  entry.abbreviation = RightTrimmed(team.abbreviation);
  entry.aliases = side.misc.alternativeAbbreviations;
  entry.year = std::to_string(team.seasonYear);
  // Any other code is shown as pro. A draft team shows the normal penalty whatever its record
  // holds, as StoreTeamInformation will store it.
  entry.levelCode = team.levelCode == "D" || team.levelCode == "C" ? team.levelCode : "P";
  entry.penaltySetting = entry.levelCode == "D" ? kNormalPenaltySetting : team.penaltySetting;
  entry.scheduleSetting = team.scheduleStrength;
  entry.timeZone = side.misc.timeZone;
  entry.fontName = TeamInformationTrimmed(side.plan.TeamFontName);
  // A record without a park shows park 1, and storing the entry unchanged then writes that number.
  entry.parkNumber = std::max<int>(team.parkNumber, kNeutralPark);
  entry.coach = RightTrimmed(team.coachName);
  entry.address = RightTrimmed(team.contactStreet);
  entry.contactCity = RightTrimmed(team.contactCity);
  entry.state = RightTrimmed(team.contactState);
  entry.zip = TeamInformationTrimmed(team.contactPostalCode);
  entry.phone = RightTrimmed(team.contactTelephone);
  entry.email = RightTrimmed(team.contactEmail);
  entry.instantMessage = TeamInformationTrimmed(side.misc.managerMessageAddress);
  return entry;
}

// Leaves park, penalty, schedule strength and time zone as the side holds them; TeamInformationOf
// brings those of a blank side into range for the boxes.
void ApplyNewTeamDefaults(PlaySide& side, int editionYear) {
  TeamRecord& team = side.team;
  team.city = "Anycity";
  team.nickname = "Team";
  team.abbreviation = "Xx";
  team.coachName.clear();
  team.seasonYear = static_cast<std::int16_t>(editionYear);
  team.levelCode = "P";
  for (std::string* field : {&team.contactStreet, &team.contactCity, &team.contactState, &team.contactPostalCode,
                             &team.contactTelephone, &team.contactEmail})
    field->clear();
  side.misc.alternativeAbbreviations = {};
  side.misc.managerMessageAddress.clear();
  side.plan.TeamFontName = "Arial";
  ApplyNewTeamLook(side);
}

void ApplyNewTeamLook(PlaySide& side) {
  side.misc.logoFileName.clear();
  side.misc.primaryColor = kRgbBlack;
  side.misc.primaryColorCopy = kRgbBlack;
  side.misc.secondaryColor = kRgbWhite;
  side.misc.secondaryColorCopy = kRgbWhite;
}

void StoreTeamInformation(const TeamInformationEntry& entry, PlaySide& side, Prompt& prompt) {
  TeamRecord& team = side.team;
  TeamMiscRecord& misc = side.misc;
  team.informationSaved = 1;
  team.levelCode = entry.levelCode == "D" || entry.levelCode == "C" ? entry.levelCode : "P";
  const int penalty = team.levelCode == "D" ? kNormalPenaltySetting : entry.penaltySetting;
  // Clamped before the cast: 300 would otherwise wrap to 44 in a byte instead of becoming 5.
  team.penaltySetting = static_cast<std::uint8_t>(std::clamp(penalty, 1, kMaxPenaltySetting));
  team.scheduleStrength = static_cast<std::uint8_t>(std::clamp(entry.scheduleSetting, 1, kMaxScheduleSetting));
  // The closing empty park item has number 0 and leaves the stored park alone.
  if (entry.parkNumber >= kNeutralPark) team.parkNumber = static_cast<std::int16_t>(entry.parkNumber);

  // The blank city is replaced before it is stored anywhere, so that
  // the team record and the city list never disagree on it.
  std::string city = TeamInformationFit(entry.city, kCityWidth);
  if (TrimBlanks(city).empty()) city = kBlankCityStandIn;
  team.city = city;
  team.nickname = TeamInformationFit(entry.nickname, kNicknameWidth);
  team.abbreviation = TeamInformationFit(entry.abbreviation, kAbbreviationWidth);
  for (std::size_t i = 0; i < misc.alternativeAbbreviations.size(); ++i)
    misc.alternativeAbbreviations[i] = TeamInformationFit(entry.aliases[i], kAbbreviationWidth);
  team.coachName = TeamInformationFit(entry.coach, kCoachWidth);
  team.contactStreet = TeamInformationFit(entry.address, kAddressWidth);
  team.contactCity = TeamInformationFit(entry.contactCity, kContactCityWidth);
  team.contactState = TeamInformationFit(entry.state, kStateWidth);
  team.contactPostalCode = TeamInformationFit(entry.zip, kZipWidth);
  team.contactTelephone = TeamInformationFit(entry.phone, kPhoneWidth);
  team.contactEmail = TeamInformationFit(entry.email, kEmailWidth);
  misc.managerMessageAddress = TeamInformationFit(TeamInformationTrimmed(entry.instantMessage), kInstantMessageWidth);
  misc.timeZone = static_cast<std::uint8_t>(std::clamp<int>(entry.timeZone, 0, TeamMiscRecord::kPacific));
  const std::string font = TeamInformationFit(TeamInformationTrimmed(entry.fontName), kFontNameWidth);
  if (!font.empty()) side.plan.TeamFontName = font;

  const std::optional<int> year = WholeNumber(entry.year);
  if (year && *year >= kFirstEditableYear && *year <= kLastEditableYear && *year != team.seasonYear) {
    team.seasonYear = static_cast<std::int16_t>(*year);
    // The team's year has changed by now: a No spares the players' records, not the team's.
    if (prompt.AskYesNo(kYearQuestion, kYearQuestion)) {
      // Player records hold the year as an offset in one byte; a year before the base is stored as
      // 0 rather than wrapping round.
      const int stored = std::max(0, *year - kSeasonYearByteBase);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
        PlayerStats(side, StatsKindCode::RealSeason, slot).seasonYearByte = static_cast<std::uint8_t>(stored);
    }
  }
}

bool WriteTeamInformation(PlaySide& side, TeamCityTable& cities, TeamLoadContext& context, bool saveTeam) {
  const int slot = side.teamNumber;
  // A side outside the team list has nothing to write here, which counts as success.
  if (slot < 1 || slot > kTeamSlotCount) return true;
  const std::string city = RightTrimmed(side.team.city);
  // A save changes the side as it writes it; a commit that fails after it
  // must leave the side as it was too.
  const std::unique_ptr<PlaySide> kept = saveTeam ? std::make_unique<PlaySide>(side) : nullptr;
  // The session below lives only inside the try block, so the caller's own pointer must be back in
  // the context on every way out.
  FolderSession* const joined = context.folder;
  try {
    FolderSession folder(context.leagueFolder);
    if (saveTeam) {
      context.folder = &folder;
      const bool saved = SaveTeam(side, context);
      context.folder = joined;
      if (!saved) return false;
    }
    StageCity(folder, slot, city);
    folder.Commit();
  } catch (const FileError& e) {
    // The error may come out of SaveTeam itself, before the line above that restores the pointer
    // has run.
    context.folder = joined;
    if (kept) side = *kept;
    context.prompt.Inform(std::string("The team could not be saved.\n") + e.what(), "Team Information");
    return false;
  }
  // The list follows the file, so that a slot is shown occupied only
  // once its team is written.
  cities[slot] = city;
  return true;
}

}  // namespace fb
