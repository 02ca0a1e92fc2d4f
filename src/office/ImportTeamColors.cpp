/*
 * Carries a fixed set of fields from the teams of one season folder to the teams of another that
 * share their city name. Three record files of the source are read into one table indexed by slot;
 * then each named league team is loaded, matched through FindNamesake, changed by CopyPresentation
 * and saved into one pending batch. The caller's team list is touched only after the batch is
 * committed, from copies of the saved records kept on the way. An unreadable source ends the work
 * before a league team is loaded.
 */
#include "office/ImportTeamColors.h"

#include <cctype>
#include <span>
#include <string>

#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::string_view kImportTeamColorsTitle = "Import Team Colors, Logos, Nicknames";

// The cast to unsigned char is required, since toupper is undefined for negative char values,
// which accented letters may have. " Boston " and "BOSTON" both give the key "BOSTON".
std::string NameKey(std::string_view city) {
  std::string key(TrimBlanks(city));
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Slots count from 1, so slot 3 starts at byte 2 * kLength. The subspan does not check its range:
// bytes must hold the slot's whole record.
template <class R>
R RecordAt(const std::vector<std::uint8_t>& bytes, int slot) {
  return DecodeRecord<R>(
      std::span<const std::uint8_t>(bytes).subspan(static_cast<std::size_t>(slot - 1) * R::kLength, R::kLength));
}

// The result is exactly three characters: "NY" becomes "NY " and "DALL" becomes "DAL".
std::string ImportTeamColorsPaddedAbbreviation(std::string_view text) {
  std::string out(TrimRightBlanks(text).substr(0, 3));
  out.resize(3, ' ');
  return out;
}

}  // namespace

std::unique_ptr<std::vector<TeamPresentation>> ReadTeamPresentations(const std::filesystem::path& folder,
                                                                     Prompt& prompt) {
  // One element more than there are slots lets the slot number serve as the index; element 0 stays
  // empty.
  auto sources = std::make_unique<std::vector<TeamPresentation>>(kTeamSlotCount + 1);
  try {
    const auto read = [&](std::string_view name, int length) {
      return ReadRecords(ResolveInFolder(folder, name), length, 1, kTeamSlotCount);
    };
    const auto teams = read(kTeamsFileName, TeamRecord::kLength);
    const auto misc = read(kTeamMiscFileName, TeamMiscRecord::kLength);
    const auto plans = read(kGamePlanFileName, TeamGamePlan::kLength);
    for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
      TeamPresentation& source = (*sources)[static_cast<std::size_t>(slot)];
      source.team = RecordAt<TeamRecord>(teams, slot);
      source.misc = RecordAt<TeamMiscRecord>(misc, slot);
      source.plan = RecordAt<TeamGamePlan>(plans, slot);
    }
  } catch (const FileError& e) {
    prompt.Inform("The teams of " + folder.string() + " could not be read.\n" + e.what(), kImportTeamColorsTitle);
    return nullptr;
  }
  return sources;
}

// A blank city returns 0 at once, since its key would otherwise match the unnamed slots. The upper
// bound also respects a shorter table: with no elements last is -1 and the loop does not run.
int FindNamesake(const std::vector<TeamPresentation>& sources, std::string_view city) {
  const std::string key = NameKey(city);
  if (key.empty()) return 0;
  const int last = std::min(kTeamSlotCount, static_cast<int>(sources.size()) - 1);
  for (int slot = last; slot >= 1; --slot) {
    const TeamPresentation& source = sources[static_cast<std::size_t>(slot)];
    if (NameKey(source.team.city) != key) continue;
    // Road colours equal to the home colours mark a team whose colours were
    // never set; a lower namesake may still have them.
    const TeamMiscRecord& misc = source.misc;
    // Both pairs must be equal for the slot to be passed over; one differing colour is enough to
    // accept it.
    if (misc.primaryColorCopy == misc.primaryColor && misc.secondaryColorCopy == misc.secondaryColor) continue;
    return slot;
  }
  return 0;
}

void CopyPresentation(const TeamPresentation& source, PlaySide& side) {
  TeamRecord& team = side.team;
  team.nickname = source.team.nickname;
  team.abbreviation = source.team.abbreviation;
  team.parkNumber = source.team.parkNumber;
  team.oneByteParkNumber = source.team.oneByteParkNumber;
  team.primaryColorCode = source.team.primaryColorCode;
  team.secondaryColorCode = source.team.secondaryColorCode;
  team.contactStreet = source.team.contactStreet;
  team.contactCity = source.team.contactCity;
  team.contactState = source.team.contactState;
  team.contactPostalCode = source.team.contactPostalCode;
  team.contactTelephone = source.team.contactTelephone;
  team.contactEmail = source.team.contactEmail;
  // Without its mark the load would blank the contact details just copied.
  team.informationSaved = source.team.informationSaved;

  TeamMiscRecord& misc = side.misc;
  misc.primaryColor = source.misc.primaryColor;
  misc.secondaryColor = source.misc.secondaryColor;
  misc.primaryColorCopy = source.misc.primaryColorCopy;
  misc.secondaryColorCopy = source.misc.secondaryColorCopy;
  misc.thirdColor = source.misc.thirdColor;
  misc.logoFileName = source.misc.logoFileName;
  misc.horizontalFieldPictures = source.misc.horizontalFieldPictures;

  side.plan.FieldPictureName = source.plan.FieldPictureName;
}

bool ImportTeamColors(const std::filesystem::path& sourceFolder, LeagueTeamList& teams, TeamLoadContext& load) {
  const auto sources = ReadTeamPresentations(sourceFolder, load.prompt);
  if (!sources) return false;

  // Each team is loaded on its own, which may bring its records up to date
  // at once; the saves wait in one operation and are committed together.
  auto side = std::make_unique<PlaySide>();
  // Holds copies, because the one PlaySide is reset and reused for the next team.
  std::vector<std::pair<int, TeamRecord>> saved;
  try {
    FolderSession batch(load.leagueFolder);
    // Differs from load only in its folder, so the saves go to the batch while the loads keep
    // using the caller's context.
    TeamLoadContext save = load;
    save.folder = &batch;
    for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
      if (TrimBlanks(std::string_view(teams.TeamCities[slot])).empty()) continue;
      *side = PlaySide{};
      if (!LoadTeam(*side, slot, load)) return false;
      if (const int namesake = FindNamesake(*sources, side->team.city))
        CopyPresentation((*sources)[static_cast<std::size_t>(namesake)], *side);
      // A team without a namesake is saved too, with the records as LoadTeam left them.
      if (!SaveTeam(*side, save)) return false;
      saved.emplace_back(slot, side->team);
    }
    batch.Commit();
  } catch (const FileError& e) {
    load.prompt.Inform("The teams could not be saved.\n" + std::string(e.what()), kImportTeamColorsTitle);
    return false;
  }
  for (const auto& [slot, team] : saved) {
    teams.CompareTeams[static_cast<std::size_t>(slot)] = team;
    teams.TeamAbbreviations[slot] = ImportTeamColorsPaddedAbbreviation(team.abbreviation);
  }
  return true;
}

}  // namespace fb
