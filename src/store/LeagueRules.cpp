/*
 * Loads a season folder's rules record, brings it up to date and writes it back, so that older
 * leagues gain defaults for newer options without losing their choices. LoadRules gathers the
 * inputs from the program state, LoadLeagueRules runs the upgrade and repair steps on its own
 * copy, and the league and state are changed only when that succeeds. Most option blocks have a
 * marker byte that decides whether their defaults are still due, while range checks run on each
 * load. The steps share one record and depend on their order: some defaults use the year as
 * stored, later ones the repaired year and league level.
 */
#include "store/LeagueRules.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/SingleRecordFile.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr std::string_view kRulesTitle = "League Rules";
constexpr std::uint8_t kNoChoice = 255;

// True when the block's defaults are due, and stamps the marker in the same step so they are
// applied once. With a stored 0 and a value of 99 it writes 99 and gives true; on the next load 99
// matches and the league's own choices stand. The marker constants are all nonzero, so a zeroed
// record takes each default. Changing a constant would reset that block in existing leagues.
bool UpgradeRules(std::uint8_t& marker, std::uint8_t value) {
  if (marker == value) return false;
  marker = value;
  return true;
}

std::uint8_t Flag(bool on) { return on ? 1 : 0; }

std::string Upper(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold for letters outside
  // ASCII, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The folder's own name; a trailing separator does not count as a component.
std::string FolderName(const fs::path& folder) {
  // For "seasons/1984/" the filename is empty, so the parent path "seasons/1984" is used and gives
  // "1984".
  const fs::path p = folder.has_filename() ? folder : folder.parent_path();
  return p.filename().string();
}

// Formations the league's era did not know are switched off.
void AllowEraFormations(LeagueRulesRecord& r, int seasonYear, const FormationCounts& counts) {
  // Every formation is allowed first and the era then takes some away. Element 0 is skipped
  // because it is not a formation.
  std::fill(r.OffensivePlatoonsAllowed.begin() + 1, r.OffensivePlatoonsAllowed.end(), 1);
  std::fill(r.DefensivePlatoonsAllowed.begin() + 1, r.DefensivePlatoonsAllowed.end(), 1);
  int maxReceivers = 0;
  int maxBacks = 0;
  // A year outside 1900 to 1989, including 0 when no team is known, leaves both limits at 0 and so
  // all formations on. For 1975 the limits are 3 and 5: a formation with 4 receivers is switched
  // off, one with 3 stays.
  if (seasonYear >= 1900 && seasonYear <= 1969) {
    maxReceivers = 2;
    maxBacks = 4;
  } else if (seasonYear >= 1970 && seasonYear <= 1979) {
    maxReceivers = 3;
    maxBacks = 5;
  } else if (seasonYear >= 1980 && seasonYear <= 1989) {
    maxReceivers = 4;
    maxBacks = 6;
  }
  if (maxReceivers > 0) {
    // The counts are one-based and the allowed arrays have 14 and 17 elements, so the indexes 1 to
    // 13 and 1 to 16 line up with the counts. Resizing one side means resizing the other.
    for (std::size_t f = 1; f < r.OffensivePlatoonsAllowed.size(); ++f)
      if (counts.receivers[f] > maxReceivers) r.OffensivePlatoonsAllowed[f] = 0;
    for (std::size_t f = 1; f < r.DefensivePlatoonsAllowed.size(); ++f)
      if (counts.defensiveBacks[f] > maxBacks) r.DefensivePlatoonsAllowed[f] = 0;
  }
  r.RulesReserved550 = r.RulesReserved551 = r.RulesReserved553 = r.RulesReserved554 = r.RulesReserved555 = 1;
}

// Blocks whose defaults depend on the year as stored, before
// the year is repaired; a new league therefore gets the older defaults.
void UpgradeYearDependentBlocks(LeagueRulesRecord& r) {
  const int year = r.RulesYear;
  const bool college = r.IsCollege();
  if (UpgradeRules(r.RulesMarker812, kRulesMarker812)) {
    r.DraftAgeMinimum = 0;
    r.DraftAgeMaximum = 99;
    r.DraftYearMinimum = 0;
    r.DraftYearMaximum = 9999;
  }
  // A professional league gets 10 minutes from 2017 on; 2016 and earlier, and college in any year,
  // get 15.
  if (UpgradeRules(r.RulesMarker810, kRulesMarker810)) r.OvertimeMinutes = year > 2016 && !college ? 10 : 15;
  if (UpgradeRules(r.RulesMarker790, kRulesMarker790)) r.CompareChoices.fill(kNoChoice);
  if (UpgradeRules(r.RulesMarker788, kRulesMarker788)) r.SpecialTeamsCoverage = Flag(year > 2015 && !college);
  // Not tied to the marker: on each load coverage is cleared for college and for years before
  // 2016, even if it was switched on by choice.
  if (year < 2016 || college) r.SpecialTeamsCoverage = 0;
  if (UpgradeRules(r.RulesMarker558, kRulesMarker558)) {
    r.InjuryRate = 2;
    r.PostGameInjuries = r.PreGameInjuries = r.MultiGameInjuries = 1;
    r.PartialGameInjuries = r.LimitGamesMissed = r.OverusedInjuryProne = 1;
    // The block for marker 143 in UpgradeGameBlocks runs later and sets this field to 1, so when
    // both blocks are due the 1 stands. The 0 remains only for a record whose marker 143 was
    // already current.
    r.PreSetInjuries = 0;
    r.MaximumPartialInjured = r.MaximumCurrentInjured = 0;
    r.GameFatigueMeter = 1;
  }
  if (UpgradeRules(r.RulesMarker557, kRulesMarker557)) r.TouchbackKickoffOption = Flag(year > 2015);
  if (UpgradeRules(r.RulesMarker517, kRulesMarker517)) r.StandingsScrollPosition = 0;
  if (UpgradeRules(r.RulesMarker514, kRulesMarker514)) r.ExtraPointKickLine = Flag(year > 2014 && !college);
}

// The comparison ignores case and surrounding blanks, but a name that matches none of these is
// left exactly as stored.
void RepairLeagueName(LeagueRulesRecord& r, int sideOneSeasonYear) {
  const std::string name = Upper(std::string(TrimBlanks(r.LeagueName)));
  if (name == "ARAIG 1977" || name == "1977 ARAIG") r.LeagueName = "1977";
  if (name == "NATIONAL FOOTBALL LEAGUE") r.LeagueName = std::to_string(sideOneSeasonYear);
}

// A year outside 1900 to 2100 is taken to mean the basic rules are not filled in, so they are all
// replaced together: a stored 0 becomes 2006 with 16 games. The steps that follow can count on a
// year within that range.
void RepairYear(LeagueRulesRecord& r) {
  if (r.RulesYear >= 1900 && r.RulesYear <= 2100) return;
  r.RulesYear = 2006;
  r.GamesPerSeason = 16;
  r.MissedFieldGoalSpot = "LINE+7";
  r.GoalPostPosition = "ENDLINE";
  r.KickoffSpot = 30;
  r.HomeFieldOn = 1;
  r.TenMinuteTicker = "N";
}

// An empty or unknown level becomes professional. The match is exact, so a lower-case "c" also
// becomes "P".
void RepairLeagueLevel(LeagueRulesRecord& r) {
  std::string level(TrimRightBlanks(r.LeagueLevel));
  if (level != kProfessionalLeague && level != kCollegeLeague && level != kDevelopmentLeague)
    level = kProfessionalLeague;
  r.LeagueLevel = level;
}

// With a current marker the pauses stay as chosen. Otherwise pausing is switched on for scoring
// plays and the end of the game only, with no team selected.
void UpgradePauses(LeagueRulesRecord& r) {
  if (!UpgradeRules(r.RulesMarker570, kRulesMarker570)) return;
  r.PauseTeams.fill(kNoChoice);
  r.KeyPlayPauseTime = 0;
  r.PauseEnteredRedZone = 0;
  r.PauseFourthQuarterScore = r.PauseFourthQuarterTime = 0;
  r.PauseEndOfGame = 1;
  r.PauseAllScoringPlays = 1;
  r.PauseOn = 1;
  r.PauseRushingPlays = r.PausePassingPlays = r.PauseOffensiveTDs = r.PauseKickReturns = 0;
  r.PausePuntReturns = r.PauseFieldGoals = r.PauseInjuries = 0;
  r.PauseTurnovers = r.PauseEndOfQuarter = r.PauseDefensiveTouchdowns = 0;
}

// The year here has been repaired, so a new league is treated as 2006 and gets neither booth
// replay. A 2011 league gets replay of scoring plays but not of turnovers; from 2012 it gets both.
void UpgradeOptionBlocks(LeagueRulesRecord& r) {
  const int year = r.RulesYear;
  if (UpgradeRules(r.RulesMarker489, kRulesMarker489)) r.DefensiveMismatchWarning = 1;
  if (UpgradeRules(r.RulesMarker484, kRulesMarker484)) r.KickPlayEventLevel = r.RulesReserved167 = r.RulesReserved169 = 10;
  if (UpgradeRules(r.RulesMarker494, kRulesMarker494)) r.PrivatePhotoFolder = 0;
  if (UpgradeRules(r.RulesMarker374, kRulesMarker374)) r.IsPlayoffFolder = r.PlayoffFolderCreated = 0;
  if (UpgradeRules(r.RulesMarker480, kRulesMarker480)) r.MinimumQbGame = r.MinimumRbGame = r.MinimumWrGame = 1;
  if (UpgradeRules(r.RulesMarker378, kRulesMarker378)) r.AlternateRealityMode = 0;
  if (UpgradeRules(r.RulesMarker379, kRulesMarker379)) {
    // Indexed by penalty level 1 to 3; element 0 keeps what was stored.
    r.UsagePenaltyPercent[1] = 0;
    r.UsagePenaltyPercent[2] = 10;
    r.UsagePenaltyPercent[3] = 20;
    r.UsagePenaltyGameChoice[1] = 5;
    r.UsagePenaltyGameChoice[2] = 10;
    r.UsagePenaltyGameChoice[3] = 15;
  }
  if (UpgradeRules(r.RulesMarker486, kRulesMarker486)) r.BoothReplayScoring = Flag(year > 2010);
  if (UpgradeRules(r.RulesMarker488, kRulesMarker488)) r.BoothReplayTurnovers = Flag(year > 2011);
  if (UpgradeRules(r.RulesMarker172, kRulesMarker172)) r.FavoriteTeams.fill(0);
  if (r.AllTeamsOption > 1) r.AllTeamsOption = 0;
  if (UpgradeRules(r.RulesMarker131, kRulesMarker131)) {
    r.PassingSeasonUsage = r.RushingSeasonUsage = r.ReceivingSeasonUsage = r.FieldGoalSeasonUsage = 0;
    r.PuntingSeasonUsage = r.KickReturnSeasonUsage = r.PuntReturnSeasonUsage = 0;
    r.PassingGameUsage = r.RushingGameUsage = r.ReceivingGameUsage = 0;
  }
}

void RepairMissedFieldGoalSpot(LeagueRulesRecord& r) {
  r.MissedFieldGoalSpot = TrimBlanks(r.MissedFieldGoalSpot);
  // A reference, so the checks see the trimmed text just stored. A recognised spot is kept
  // whatever the year. Otherwise the year decides: 1971 gives "20", 1972 "LINE+7", 1980 "LINE" and
  // 1995 "LINE+7".
  const std::string& spot = r.MissedFieldGoalSpot;
  if (spot == "20" || spot == "LINE" || spot == "LINE+7") return;
  const int year = r.RulesYear;
  if (year >= 1973 && year <= 1994)
    r.MissedFieldGoalSpot = "LINE";
  else if (year == 1972 || year > 1994)
    r.MissedFieldGoalSpot = "LINE+7";
  else
    r.MissedFieldGoalSpot = "20";
}

void UpgradeGameBlocks(LeagueRulesRecord& r, const LeagueRulesContext& context, int latestSeasonYear) {
  const int year = r.RulesYear;
  const bool college = r.IsCollege();
  if (UpgradeRules(r.RulesMarker166, kRulesMarker166)) r.BallSpotEndZoneOption = 0;
  // These two codes are checked by value on each load, so a 0 counts as unset. The season falls
  // back to 1; the playoffs fall back to 2 from 2010 on and to 1 before.
  if (r.OvertimeRuleSeason != 1 && r.OvertimeRuleSeason != 2) r.OvertimeRuleSeason = 1;
  if (r.OvertimeRulePlayoffs != 1 && r.OvertimeRulePlayoffs != 2) r.OvertimeRulePlayoffs = year > 2009 ? 2 : 1;

  if (UpgradeRules(r.RulesMarker136, kRulesMarker136)) {
    r.PlayClockForBoth = 0;
    r.OffensePlayClock = r.DefensePlayClock = 15;
  }
  if (UpgradeRules(r.RulesMarker12, kRulesMarker12)) r.ScrimmageEventOption = 1;
  if (UpgradeRules(r.RulesMarker144, kRulesMarker144)) r.AudiblesPerHalf = 5;
  if (UpgradeRules(r.RulesMarker16, kRulesMarker16)) r.QuarterMinutes = 15;
  r.ChallengesPerGame = std::min<std::uint8_t>(r.ChallengesPerGame, 9);
  if (UpgradeRules(r.RulesMarker143, kRulesMarker143)) r.PreSetInjuries = r.PostGameInjuryRoll = 1;
  // Decided by the season year of the team in play side 1, not by the rules year: 1984 gives no
  // challenges, 1985 gives 2.
  if (UpgradeRules(r.RulesMarker18, kRulesMarker18)) r.ChallengesPerGame = context.sideOneSeasonYear > 1984 ? 2 : 0;

  if (UpgradeRules(r.RulesMarker151, kRulesMarker151)) r.AllowQBKneels = Flag(year > 1984);
  if (UpgradeRules(r.RulesMarker491, kRulesMarker491)) r.DeferCoinToss = Flag(year > 2007 || college);
  if (UpgradeRules(r.RulesMarker149, kRulesMarker149)) r.AllowQBSpikes = Flag(year > 1984);
  if (UpgradeRules(r.RulesMarker135, kRulesMarker135)) r.PrePlayAnalysis = 1;
  // Overrides the stored choice on each load, and relies on UpgradeOptionBlocks having settled
  // AlternateRealityMode first.
  if (r.AlternateRealityMode == 1) r.PrePlayAnalysis = 0;
  if (UpgradeRules(r.RulesMarker146, kRulesMarker146)) r.AllTimeRecordBook = 1;
  if (r.HighSchoolRules > 1) r.HighSchoolRules = 0;

  // Uses the latest season year instead of the rules year: overtime is on from 2000 for college
  // and from 1973 for other leagues.
  if (UpgradeRules(r.RulesMarker21, kRulesMarker21)) r.PlayOvertime = Flag(latestSeasonYear >= (college ? 2000 : 1973));
  r.RulesReserved22 = 1;
  if (UpgradeRules(r.RulesMarker140, kRulesMarker140)) r.PostGameInjuryRoll = 1;

  if (r.GameEra > 11) r.GameEra = 0;
  if (r.HomeFieldAdvantage > 5) r.HomeFieldAdvantage = 0;
  // Applies on each load, so a 1949 league stored with 16 games comes back with 12, while other
  // season lengths are kept.
  if (r.GamesPerSeason == 16 && year < 1950) r.GamesPerSeason = 12;
}

// Photos of a private folder live under the photo root in a folder
// named after the season folder; a name that cannot stand alone there keeps
// the shared root.
fs::path PreparePhotoFolder(const LeagueRulesRecord& r, const LeagueRulesContext& context) {
  if (r.PrivatePhotoFolder != 1) return context.photosRoot;
  const auto folder = JoinInside(context.photosRoot, FolderName(context.leagueFolder));
  if (!folder) return context.photosRoot;
  std::error_code ignored;
  // An existing folder is no error here, and a failed creation is ignored: the path is returned
  // either way. Only the last level is created, so the photo root must already exist.
  fs::create_directory(*folder, ignored);
  return *folder;
}

}  // namespace

// Overwrites all of these options, whatever was chosen before, so the loader calls it only when
// marker 133 is out of date. It needs a repaired year and league level.
void SetEraRuleFlags(LeagueRulesRecord& r) {
  const int y = r.RulesYear;
  const bool college = r.IsCollege();
  r.PenaltyRuleHolding = Flag(y <= 1973);
  r.PenaltyRuleTripping = Flag(y <= 1973);
  r.PenaltyRuleOffenseInterference = Flag(y <= 1974);
  r.PenaltyRuleSnapFoul = Flag(y > 2005);
  r.PenaltyRuleGrounding = Flag(y <= 1977);
  r.PenaltyRuleClipping = Flag(y <= 1980);
  r.PenaltyRuleDefenseInterference = Flag(college);
  // Through 1961 gives 0, 1962 to 2011 gives 3, and 2012 onwards gives 2.
  r.PenaltyRuleFacemask = y <= 1961 ? 0 : y > 2011 ? 2 : 3;
  r.PenaltyRuleIllegalContact = Flag(y > 1977);
  r.PenaltyRuleHorseCollar = Flag(y > 2010 && !college);
  r.PenaltyRuleCelebration = Flag(y == 2006);
  // College takes 1 in any year; other leagues take 0 through 1996 and 2 from 1997.
  r.PenaltyRuleKickOutOfBounds = college ? 1 : y <= 1996 ? 0 : 2;
  r.ExtraPointFoulOnKickoff = r.TouchdownFoulOnKickoff = r.FieldGoalFoulOption = 1;
  r.PuntTeamPenaltyOption = Flag(y > 2008);
}

std::optional<LoadedLeagueRules> LoadLeagueRules(const LeagueRulesContext& context, Prompt& prompt) {
  if (context.gameInProgress || context.internetClient) return std::nullopt;

  // A folder that is not there is an error: the file would otherwise
  // read as new and the write-back fail.
  std::error_code ec;
  if (!fs::is_directory(context.leagueFolder, ec)) {
    prompt.Inform("Unable To Locate League Folder: " + context.leagueFolder.string() + "!", kRulesTitle);
    return std::nullopt;
  }
  LoadedLeagueRules loaded;
  try {
    // A read failure returns before the write-back below, so defaults are not written over a file
    // that could not be read.
    loaded.rules = ReadFirstRecord<LeagueRulesRecord>(ResolveInFolder(context.leagueFolder, kLeagueRulesFileName));
  } catch (const FileError& e) {
    prompt.Inform("The league rules could not be read; nothing was changed.\n" + std::string(e.what()), kRulesTitle);
    return std::nullopt;
  }
  auto& r = loaded.rules;

  // Must come before RepairYear: a stored year of 0 gives the older defaults here, where the
  // repaired 2006 or a later default could decide differently.
  UpgradeYearDependentBlocks(r);
  RepairLeagueName(r, context.sideOneSeasonYear);
  if (UpgradeRules(r.RulesMarker518, kRulesMarker518)) AllowEraFormations(r, context.sideOneSeasonYear, context.formations);
  RepairYear(r);
  RepairLeagueLevel(r);
  if (UpgradeRules(r.RulesMarker133, kRulesMarker133)) {
    r.PenaltyFrequency = 10;
    SetEraRuleFlags(r);
  }
  // A latest year before 1920 counts as not known and becomes 2016, which switches overtime on
  // when its marker is due. LoadRules also stores the result in the program state.
  loaded.LatestSeasonYear = context.latestSeasonYear < 1920 ? 2016 : context.latestSeasonYear;
  UpgradePauses(r);
  UpgradeOptionBlocks(r);
  RepairMissedFieldGoalSpot(r);
  UpgradeGameBlocks(r, context, loaded.LatestSeasonYear);
  const std::string folderName = Upper(FolderName(context.leagueFolder));
  // Follows UpgradeOptionBlocks, whose marker 374 block would set the flag back to 0. It only ever
  // sets the flag; a folder with another name keeps the stored value.
  if (folderName.ends_with("PLAYOFFS")) r.IsPlayoffFolder = 1;
  if (r.RulesYear == 1984 && TrimBlanks(context.currentLeagueLabel) == "FB1986") {
    r.RulesYear = 1986;
    r.LeagueName = "1986";
  }
  // Needs PrivatePhotoFolder settled, which UpgradeOptionBlocks does above.
  loaded.PhotoFolder = PreparePhotoFolder(r, context);
  // Stores the new markers along with the defaults. The result is not needed, since a failure has
  // already been shown; the old markers then stay on disk and the next load upgrades again.
  SaveLeagueRules(context.leagueFolder, r, prompt);
  return loaded;
}

namespace {

FormationCounts CountsForRules(const FormationTables& tables) {
  FormationCounts counts;
  for (int n = 1; n <= kOffenseFormationCount; ++n) counts.receivers[n] = tables.formationWRCount[n];
  for (int n = 1; n <= kDefenseFormationCount; ++n) counts.defensiveBacks[n] = tables.formationDBCount[n];
  return counts;
}

}  // namespace

void LoadRules(ProgramState& state, League& league, Prompt& prompt) {
  LeagueRulesContext context;
  context.leagueFolder = state.setup.LeagueFolder;
  context.photosRoot = state.folders.photos;
  context.gameInProgress = state.GameInProgress;
  context.internetClient = state.InternetClient;
  // At start-up no team has been read into play side 1 yet, so the year is 0
  // there, as it always was: the three defaults it decides then take their
  // oldest form until a later load (a season switch) sees a team.
  context.sideOneSeasonYear = state.SideOneSeasonYear;
  context.currentLeagueLabel = state.CurrentLabelCaption;
  context.latestSeasonYear = state.LatestSeasonYear;
  context.formations = CountsForRules(kFormationTables);
  auto loaded = LoadLeagueRules(context, prompt);
  // On failure the league and the program state keep what they had from before.
  if (!loaded) return;
  league.rules = std::move(loaded->rules);
  state.PhotoFolder = std::move(loaded->PhotoFolder);
  state.LatestSeasonYear = loaded->LatestSeasonYear;
}

bool SaveLeagueRules(const fs::path& leagueFolder, const LeagueRulesRecord& rules, Prompt& prompt) {
  try {
    WriteFirstRecord(ResolveInFolder(leagueFolder, kLeagueRulesFileName), rules);
  } catch (const FileError& e) {
    prompt.Inform("The league rules could not be saved.\n" + std::string(e.what()), kRulesTitle);
    return false;
  }
  return true;
}

}  // namespace fb
