#include "team/TeamLoad.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "coach/CoachPassword.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PositionCodes.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/AlternateRealityData.h"
#include "team/CollegeStadiums.h"
#include "team/FatigueStart.h"
#include "team/FieldPictures.h"
#include "team/HistoricalCorrections.h"
#include "team/LoadChecks.h"
#include "team/PenaltyAndNicknameTables.h"
#include "team/TeamAbbreviations.h"
#include "team/TeamLoadStages.h"

namespace fb {

namespace {

constexpr int kTeamLoadEarliestSeason = 1919;
constexpr int kTeamLoadLatestSeason = 2099;
constexpr int kTeamLoadFallbackSeason = 2006;
constexpr int kHighestPowerFigure = 1999;
constexpr std::int32_t kHighestRgb = 16777215;
constexpr std::int32_t kHighestColorCopy = 999999999;
constexpr int kMostConferenceGames = 20;
constexpr int kHighestScheduleStrength = 10;
constexpr std::uint8_t kDefaultScheduleStrength = 5;
constexpr int kHighestPenaltySetting = 5;
constexpr std::uint8_t kDefaultPenaltySetting = 3;
constexpr const char* kGenericHelmetLogo = "TLVHELM5.WMF";
constexpr const char* kOldHelmetLogo = "TLVHELM3.WMF";
constexpr std::uint8_t kPairFirstByteLimit = 200;

std::string SlotCity(const TeamLoadContext& c, int team) {
  if (team < 1 || team > kTeamSlotCount) return {};
  return c.teamCities[team];
}

bool TeamLoadEndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The last park in park order whose name starts with `prefix`; 0 for none.
int FindParkByPrefix(const ParkTable& parks, std::string_view prefix) {
  int found = 0;
  for (int n = 1; n <= std::min(parks.ParkCount, kMaxParks); ++n) {
    if (parks.Park(n).StadiumName.compare(0, prefix.size(), prefix) == 0) found = n;
  }
  return found;
}

std::string ParkName(const ParkTable& parks, int number) {
  if (number < 1 || number > std::min(parks.ParkCount, kMaxParks)) return {};
  return parks.Park(number).StadiumName;
}

void RepairSeasonYear(TeamRecord& team) {
  if (team.seasonYear < kTeamLoadEarliestSeason || team.seasonYear > kTeamLoadLatestSeason)
    team.seasonYear = kTeamLoadFallbackSeason;
}

void WritePlanAtOnce(TeamLoadRun& run) {
  WriteGamePlan(run.folder, run.team, run.side.plan);
  if (run.context.planWrites != nullptr) run.planWritten = run.side.plan;
}

// Team-misc repairs that follow the read of the record.
void RepairTeamMiscAfterRead(TeamLoadRun& run) {
  TeamMiscRecord& misc = run.side.misc;
  TeamRecord& team = run.side.team;
  if (misc.alternativeAbbreviationsMarker != TeamMiscRecord::kAlternativeAbbreviationsMarker) {
    misc.alternativeAbbreviationsMarker = TeamMiscRecord::kAlternativeAbbreviationsMarker;
    misc.alternativeAbbreviations.fill(team.abbreviation);
  }
  misc.seasonYearCopy = team.seasonYear;
  if (misc.thirdColor > kHighestRgb) misc.thirdColor = 0;
}

void RepairColorsAndConferenceRecord(TeamMiscRecord& misc) {
  if (misc.secondaryColorCopy > kHighestColorCopy || misc.primaryColorCopy > kHighestColorCopy) {
    misc.secondaryColorCopy = 0;
    misc.primaryColorCopy = kRgbWhite;
  }
  if (misc.secondaryColor > kHighestColorCopy || misc.primaryColor > kHighestColorCopy) {
    misc.secondaryColor = 0;
    misc.primaryColor = kRgbWhite;
  }
  for (std::uint8_t* games : {&misc.conferenceWon, &misc.conferenceLost, &misc.conferenceTied}) {
    if (*games > kMostConferenceGames) *games = 0;
  }
}

// The logo becomes a picture named after the city unless it already names a
// picture. A stored name may carry a folder from another machine; only its
// bare name is kept, and a city that gives no usable file name leaves the
// generic helmet.
void RepairLogoName(TeamLoadRun& run) {
  TeamMiscRecord& misc = run.side.misc;
  std::string logo(TrimBlanks(misc.logoFileName));
  if (!logo.empty()) {
    const auto bare = ReduceToBareName(logo);
    logo = bare ? *bare : std::string();
  }
  const std::string upper = UpperCase(logo);
  const bool picture = TeamLoadEndsWith(upper, ".JPG") || TeamLoadEndsWith(upper, ".BMP") ||
                       TeamLoadEndsWith(upper, ".WMF") || TeamLoadEndsWith(upper, ".GIF") ||
                       TeamLoadEndsWith(upper, "JPEG");
  if (!picture) {
    const auto cityLogo = ReduceToBareName(std::string(TrimBlanks(run.side.team.city)) + ".jpg");
    logo = cityLogo ? *cityLogo : std::string(kGenericHelmetLogo);
  }
  misc.logoFileName = logo;
}

void RepairTeamRecord(TeamLoadRun& run) {
  TeamRecord& team = run.side.team;
  if (team.Total(kTurnovers) < team.Total(kInterceptionsThrown))
    team.Total(kTurnovers) = team.Total(kInterceptionsThrown);
  if (team.Total(kOpponentTurnovers) < team.Total(kOpponentInterceptionsThrown))
    team.Total(kOpponentTurnovers) = team.Total(kOpponentInterceptionsThrown);
  RepairSeasonYear(team);
  if (team.powerFigure < 0 || team.powerFigure > kHighestPowerFigure) team.powerFigure = 0;
  ClearImpossibleSeasonRecord(team, run.context.rules);
  TeamMiscRecord& misc = run.side.misc;
  if (misc.parkCopiedMarker != TeamMiscRecord::kParkCopiedMarker) {
    misc.parkCopiedMarker = TeamMiscRecord::kParkCopiedMarker;
    team.parkNumber = team.oneByteParkNumber;
  }
}

// What a load reads of a file, as the session shows it: where it keeps the
// bytes, or `room`.
struct LookedAt {
  std::vector<std::uint8_t> room;
  std::span<const std::uint8_t> bytes;
};

// The roster is read as its records; whatever a file holds past them is no
// part of it, and the next save leaves it out.
void ReportRosterTail(FolderSession& folder, int team, Prompt& prompt) {
  const std::string name = RosterFileName(team);
  const std::uintmax_t length = folder.Length(name);
  if (length <= kRosterFileBytes) return;
  prompt.Inform("The roster file " + folder.PathOf(name).string() + " is " + std::to_string(length) +
                    " bytes long, longer than the " + std::to_string(kRosterFileBytes) +
                    " bytes of a roster: the " + std::to_string(length - kRosterFileBytes) +
                    " bytes after them are no part of it, and the team's next save leaves them out.",
                "Load Team");
}

// Room for the plan as read, kept on the thread from one load to the next:
// a plan made new at every load zeroed all its 14 KB and allocated each of
// its longer texts, only to be moved into the side. A load that begins
// while another on the thread still holds the room (from within a prompt,
// say) reads into a plan of its own.
class PlanRoom {
 public:
  PlanRoom() {
    if (inUse_) {
      own_ = std::make_unique<TeamGamePlan>();
      plan_ = own_.get();
      return;
    }
    if (room_ == nullptr) room_ = std::make_unique<TeamGamePlan>();
    inUse_ = true;
    plan_ = room_.get();
  }
  ~PlanRoom() {
    if (own_ == nullptr) inUse_ = false;
  }
  PlanRoom(const PlanRoom&) = delete;
  PlanRoom& operator=(const PlanRoom&) = delete;

  TeamGamePlan& ReadFrom(FolderSession& folder, int teamNumber) {
    ReadGamePlan(folder, teamNumber, *plan_);
    return *plan_;
  }

 private:
  static thread_local std::unique_ptr<TeamGamePlan> room_;
  static thread_local bool inUse_;
  std::unique_ptr<TeamGamePlan> own_;
  TeamGamePlan* plan_ = nullptr;
};

thread_local std::unique_ptr<TeamGamePlan> PlanRoom::room_;
thread_local bool PlanRoom::inUse_ = false;

// Every file of the team the load takes, read and checked in the order the
// load takes them before the side changes at all: a file that fails then
// leaves the side as it was with nothing to put back. The old statistics
// file is read where the load takes it, as it fails no load.
struct TeamFilesRead {
  TeamFilesRead(FolderSession& folder, int teamNumber, const TeamLoadContext& c)
      : team(ReadTeamRecord(folder, teamNumber)),
        coach(ReadCoachRecord(folder, teamNumber)),
        plan(planRoom.ReadFrom(folder, teamNumber)),
        scoutOffense(LookAtScouting(folder, ScoutingSide::kOffense, teamNumber)),
        scoutDefense(LookAtScouting(folder, ScoutingSide::kDefense, teamNumber)),
        misc(ReadTeamMiscRecord(folder, teamNumber)) {
    // The roster is read whole below, and its length asked twice: reading
    // its bytes first learns where the file ends in the same call, so that
    // neither ask costs a call of its own.
    folder.ReadAhead(RosterFileName(teamNumber), kRosterFileBytes);
    RequireRoster(folder, teamNumber, team.rosterFormat);
    roster.bytes = LookAtRoster(folder, teamNumber, team.rosterFormat, roster.room);
    ReportRosterTail(folder, teamNumber, c.prompt);
    gameData.bytes = LookAtTeamGameData(folder, teamNumber, gameData.room);
    if (c.modelLoadInProgress) return;
    nicknames.bytes = LookAtTeamNicknames(folder, teamNumber, nicknames.room);
    alternateReality.bytes = LookAtTeamAlternateReality(folder, teamNumber, alternateReality.room);
  }
  static LookedAt LookAtScouting(FolderSession& folder, ScoutingSide side, int team) {
    LookedAt look;
    look.bytes = LookAtScoutingLog(folder, side, team, look.room);
    return look;
  }

  PlanRoom planRoom;
  TeamRecord team;
  CoachRecord coach;
  // Copied into the side, not moved, so that the room keeps its texts' room.
  TeamGamePlan& plan;
  LookedAt scoutOffense;
  LookedAt scoutDefense;
  TeamMiscRecord misc;
  LookedAt roster;
  LookedAt gameData;
  // Not for a model load, which stops before it takes them.
  LookedAt nicknames;
  LookedAt alternateReality;
};

void ReadGameData(TeamLoadRun& run, const TeamFilesRead& read) {
  DecodeTeamGameData(read.gameData.bytes, run.state().gameData);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerGameDataRecord& r = run.state().gameData[slot];
    if (r.marker != PlayerGameDataRecord::kCategoriesClearedMarker || run.Block(slot).replaySeason.games == 0) {
      r.marker = PlayerGameDataRecord::kCategoriesClearedMarker;
      constexpr std::size_t kClearedCategories = 20;
      std::fill_n(r.bestValues.begin(), kClearedCategories, std::int16_t{0});
      std::fill_n(r.bestGameReferences.begin(), kClearedCategories, std::uint8_t{0});
      std::fill_n(r.lastGameValues.begin(), kClearedCategories, std::int16_t{0});
      r.lastGameOpponent = 0;
    }
  }
}

void CorrectParks(TeamLoadRun& run) {
  TeamRecord& team = run.side.team;
  if (team.seasonYear == 1960 && TrimBlanks(team.city) == "Green Bay") {
    if (const int park = FindParkByPrefix(run.context.parks, "Lambeau"))
      team.parkNumber = static_cast<std::int16_t>(park);
  }
  TeamMiscRecord& misc = run.side.misc;
  if (misc.parkRenumberedMarker != TeamMiscRecord::kParkRenumberedMarker) {
    misc.parkRenumberedMarker = TeamMiscRecord::kParkRenumberedMarker;
    // The parks file was renumbered once; these are the parks that moved.
    struct Move {
      std::int16_t from, to;
    };
    constexpr Move kMoves[] = {{117, 11}, {246, 139}, {110, 251}, {247, 55},
                               {210, 65}, {255, 72},  {243, 54},  {244, 54}};
    for (const Move& m : kMoves) {
      if (team.parkNumber == m.from) {
        team.parkNumber = m.to;
        break;
      }
    }
  }
}

void ClearSalariesBeforeColors(TeamLoadRun& run) {
  if (run.side.misc.colorsFilledMarker == TeamMiscRecord::kColorsFilledMarker) return;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = run.Block(slot);
    b.player.salary = 0;
    b.replaySeason.afterGameCounters.fill(0);
  }
}

void RepairTeamSettings(TeamRecord& team) {
  if (team.scheduleStrength == 0 || team.scheduleStrength > kHighestScheduleStrength)
    team.scheduleStrength = kDefaultScheduleStrength;
  if (team.penaltySetting == 0 || team.penaltySetting > kHighestPenaltySetting)
    team.penaltySetting = kDefaultPenaltySetting;
}

void FillColorsFromCodes(TeamLoadRun& run) {
  TeamMiscRecord& misc = run.side.misc;
  if (misc.colorsFilledMarker == TeamMiscRecord::kColorsFilledMarker) return;
  const TeamRecord& team = run.side.team;
  misc.primaryColor = misc.primaryColorCopy = PrimaryColorRgb(team.primaryColorCode);
  misc.secondaryColor = misc.secondaryColorCopy = SecondaryColorRgb(team.secondaryColorCode);
  misc.logoFileName = kGenericHelmetLogo;
  misc.colorsFilledMarker = TeamMiscRecord::kColorsFilledMarker;
}

void SumTeamPassAttempts(TeamLoadRun& run) {
  std::int32_t sum = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (run.OfTeam(slot)) sum += run.Block(slot).realSeason.passAttempts;
  }
  run.ratings.TeamPassAttempts = sum;
}

// A team still showing the generic logo or the city's picture gets its
// generic logo from the picture table once.
void AssignGenericLogo(TeamLoadRun& run) {
  TeamMiscRecord& misc = run.side.misc;
  TeamRecord& team = run.side.team;
  const std::string_view logo = TrimBlanks(misc.logoFileName);
  const bool placeholder =
      logo.empty() || UpperCase(logo) == kGenericHelmetLogo || logo == std::string(TrimBlanks(team.city)) + ".jpg";
  if (!placeholder || misc.fieldPicturesCheckedMarker == TeamMiscRecord::kFieldPicturesCheckedMarker) return;
  misc.fieldPicturesCheckedMarker = TeamMiscRecord::kFieldPicturesCheckedMarker;
  bool genericLogoPending = true;
  // The picture table knows Chicago's two teams apart only by "ChC".
  const std::string abbreviation = team.abbreviation;
  if (TrimBlanks(team.city) == "Chicago") team.abbreviation = "ChC";
  AssignFieldPictures(run.side, run.context.parks, genericLogoPending);
  team.abbreviation = abbreviation;
}

void ApplyHistoryCorrections(TeamLoadRun& run) {
  run.state().HistoryCorrections.fill(0);
  if (run.side.team.levelCode != "P") return;
  if (const auto values = FindHistoryCorrections(run.Season(), TrimBlanks(run.side.team.nickname)))
    run.state().HistoryCorrections = *values;
}

void ClearDamagedBytePairs(TeamLoadRun& run) {
  auto& pairs = run.side.misc.bytePairs615;
  bool clear = run.state().SideGamesPlayed == 0;
  for (std::size_t k = 0; k <= 10; k += 2) clear = clear || pairs[k] > kPairFirstByteLimit;
  if (!clear) return;
  for (std::size_t k = 0; k < pairs.size(); k += 2) pairs[k] = 0;
}

void ListInjuredPlayers(TeamLoadRun& run) { run.state().InjuredList = InjuredPlayerList(run.side, run.team); }

void ReadNicknameRecords(TeamLoadRun& run, const TeamFilesRead& read) {
  auto& nicknames = run.state().nicknames;
  const auto stored = DecodeTeamNicknames(read.nicknames.bytes);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    NicknameRecord& entry = nicknames[slot];
    entry.nickname.clear();
    if (!run.OfTeam(slot)) continue;
    entry = stored[slot];
    entry.nickname = TrimBlanks(entry.nickname.substr(0, NicknameRecord::kNicknameWidth));
    if (entry.marker != NicknameRecord::kBuiltInNicknamesMarker) {
      AssignPlayerNicknames(run.side, slot);
    }
    entry.marker = NicknameRecord::kBuiltInNicknamesMarker;
  }
}

// A player's record is drawn afresh at every load until his first replay
// game; from then on it stays as saved.
void ReadAlternateRealityRecords(TeamLoadRun& run, const TeamFilesRead& read) {
  const auto stored = DecodeTeamAlternateReality(read.alternateReality.bytes);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!run.OfTeam(slot)) continue;
    run.state().alternateReality[slot] = stored[slot];
    if (run.context.rules.AlternateRealityMode == 1 && run.Block(slot).replaySeason.games == 0)
      BuildAlternateRealityData(run.side, slot, run.context.era);
  }
}

void RepairParkRange(TeamLoadRun& run) {
  TeamRecord& team = run.side.team;
  if (team.parkNumber > kMaxParks || team.parkNumber < 1) team.parkNumber = kNeutralPark;
  const std::string_view city = TrimBlanks(team.city);
  if (city.compare(0, 12, "Jacksonville") == 0 &&
      ParkName(run.context.parks, team.parkNumber).compare(0, 8, "Stanford") == 0) {
    if (const int park = FindParkByPrefix(run.context.parks, "ALLT")) team.parkNumber = static_cast<std::int16_t>(park);
  }
}

void AssignTimeZone(TeamLoadRun& run) {
  TeamMiscRecord& misc = run.side.misc;
  if (misc.timeZoneMarker == TeamMiscRecord::kTimeZoneMarker) return;
  misc.timeZoneMarker = TeamMiscRecord::kTimeZoneMarker;
  GetCityTimeZone(misc, SlotCity(run.context, run.team));
}

// The whole load from the files as read, written into the side as it goes.
// The one file error it can meet is that of the commit of a plan written at
// once, which LoadTeam is ready for.
void RunLoad(TeamLoadRun& run, TeamFilesRead& read) {
  TeamLoadContext& c = run.context;
  PlaySide& side = run.side;
  FolderSession& folder = run.folder;
  const int team = run.team;
  PlanLoadContext plan{side, c.era, c.draftLeagueSizeFactor, c.rules.IsPlayoffFolder == 1, MakePlanLoadServices(run)};

  side.roles = {};
  SettleTeamPlays(side);
  side.teamNumber = team;
  run.ratings.CurrentTeamNumber = team;
  run.ratings.rawLoad = c.modelLoadInProgress;

  // The season is repaired at once: everything after it reads it.
  side.team = std::move(read.team);
  RepairSeasonYear(side.team);
  AssignCollegeStadiums(side, c.parks);

  if (side.team.coachName.find_first_of("\\/") != std::string::npos) side.team.coachName.clear();

  side.coach = std::move(read.coach);
  SealCoachPassword(side.coach, c.passwordIterations);
  side.plan = read.plan;
  RepairPlanAfterRead(plan, run.planLog);

  DecodeScoutingLog(read.scoutOffense.bytes, run.state().scoutOffense);
  DecodeScoutingLog(read.scoutDefense.bytes, run.state().scoutDefense);
  side.misc = std::move(read.misc);
  ValidateTeamRecord(side.team, side.misc, SlotCity(c, team));
  RepairTeamMiscAfterRead(run);

  if (UpgradePlanFlexAndTables(plan, run.planLog)) WritePlanAtOnce(run);

  ResetTeamMiscCounters(side.misc);

  if (side.misc.soundNameMarker != TeamMiscRecord::kSoundNameMarker) {
    side.misc.soundName = TeamMiscRecord::kDefaultSoundName;
    side.misc.soundNameMarker = TeamMiscRecord::kSoundNameMarker;
  }

  RepairColorsAndConferenceRecord(side.misc);

  RepairLogoName(run);

  RepairPlanRanges(plan, run.planLog);

  RepairTeamRecord(run);

  DecodeRoster(read.roster.bytes, side.team.rosterFormat, side.players);
  SetSideSeasonValues(run);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) RepairPlayerSlot(run, slot);

  ReadGameData(run, read);

  if (c.modelLoadInProgress) return;

  CompletePlayerNamesAndProfiles(run);

  if (side.team.rosterFormat != kSevenRecordRosterFormat) {
    auto records = std::make_unique<ReplayGameRecords>();
    LoadTeamStat2000(folder, team, side, *records, c.prompt);
  }

  CorrectParks(run);

  ClearSalariesBeforeColors(run);

  CheckAgesAndPasserBases(run);

  side.misc.formatValue = TeamMiscRecord::kFormatValue;

  SetRestFlagsAndSeasonRepairs(run);

  BenchTiredPassers(run);

  RepairTeamSettings(side.team);

  FillColorsFromCodes(run);

  SumTeamPassAttempts(run);

  CheckPlayerRatings(run);

  if (UpgradePlanDefaults(plan, run.planLog)) WritePlanAtOnce(run);

  FinishPlayerRatings(run);

  AssignPlanFieldPictures(plan, run.planLog);

  AssignGenericLogo(run);

  ApplyHistoryCorrections(run);

  if (UpperCase(TrimBlanks(side.misc.logoFileName)) == kOldHelmetLogo) side.misc.logoFileName = kGenericHelmetLogo;

  CountGamesOwed(run);

  CorrectTeamAbbreviations(side, c.teamMoveInProgress);

  ClearDamagedBytePairs(run);

  if (!c.resumingGame) ListInjuredPlayers(run);

  ReadNicknameRecords(run, read);

  ReadAlternateRealityRecords(run, read);

  UpgradePlanWorkloadDurability(plan, run.planLog);

  ClearGameCounters(run);

  UpgradePlanTables(plan, run.planLog);

  ClearOversizedDepthValues(run);

  RepairParkRange(run);

  MarkKickBlockers(run);

  RepairPlanFontAndSides(plan, run.planLog);

  if (!c.gameInProgress) RewriteCommaBlankNames(run);

  AssignTimeZone(run);

  InitFatigueMeters(side, UsageContext{c.rules, c.era, c.gameType, c.gameInProgress});
}

}  // namespace

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

std::string InjuredPlayerList(const PlaySide& side, int team) {
  std::string list;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerRecord& player = side.players[slot].player;
    if (player.teamNumber != team || player.injuryGames == 0) continue;
    if (!list.empty()) list += ", ";
    list += TrimBlanks(side.lastNames[slot]);
  }
  return list;
}

bool LoadTeam(PlaySide& side, int teamNumber, TeamLoadContext& context) {
  if (teamNumber == 0) return true;
  if (teamNumber < kFirstTeamNumber || teamNumber > kLastTeamNumber)
    throw std::out_of_range("team number outside 1..193");

  // The load fills the side itself once every file is read and checked. A
  // copy is kept to put back only where a commit follows that can still
  // fail, so that a failed load leaves the side exactly as it was.
  std::unique_ptr<PlaySide> kept;
  // Of the rules the load changes the games a season alone (raised to the
  // fewest it accepts): that field, not the whole record, is kept to put back.
  const std::uint8_t gamesPerSeasonBefore = context.rules.GamesPerSeason;
  try {
    std::optional<FolderSession> own;
    FolderSession& folder = context.folder ? *context.folder : own.emplace(context.leagueFolder);
    const std::size_t readMark = folder.ReadMark();
    TeamFilesRead read(folder, teamNumber, context);
    // With the plan's write handed on nothing is committed.
    if (!context.sideDroppedOnFailure && context.planWrites == nullptr &&
        (folder.HasChanges() || PlanLacksAnUpgradeWrittenAtOnce(read.plan)))
      kept = std::make_unique<PlaySide>(side);
    TeamLoadRun run(side, context, folder, teamNumber);
    RunLoad(run, read);
    side.load.TeamPassAttempts = run.ratings.TeamPassAttempts;
    if (context.planWrites != nullptr) {
      // The plan's write stays staged until the bytes read are taken, which
      // leave out a file the load changed, as they would a committed one.
      side.load.readBytes = folder.KeepReadBytes(readMark);
      if (run.planWritten) context.planWrites->push_back({teamNumber, std::move(*run.planWritten)});
      folder.Discard();
    } else {
      folder.Commit();
      side.load.readBytes = folder.KeepReadBytes(readMark);
    }
  } catch (const FileError& e) {
    if (context.folder) context.folder->Discard();
    if (kept) side = std::move(*kept);
    context.rules.GamesPerSeason = gamesPerSeasonBefore;
    context.prompt.Inform("Team " + std::to_string(teamNumber) + " could not be loaded: " + e.what(), "Load Team");
    return false;
  } catch (...) {
    // Thrown once the side takes the load, this is no file's failure (the
    // memory running out, say): a side then half loaded is the caller's to
    // drop.
    if (context.folder) context.folder->Discard();
    if (kept) side = std::move(*kept);
    throw;
  }
  side.load.injuriesCountedDown = false;
  CodePlayerPositions(side);
  return true;
}

}  // namespace fb
