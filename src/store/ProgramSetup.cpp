/*
 * Loads the program's set-up record, brings it up to date and saves it back. Marker bytes drive
 * the upgrade: a block whose marker does not match fills its defaults and sets the marker, while
 * range repairs run on each load. The order is fixed: newer blocks and first-start values, then
 * the season folder, then the remaining blocks and repairs, then the save, and last the repairs
 * that touch only memory. The steps share the one record inside the returned set-up, and read,
 * folder and save failures reach the user through the prompt.
 */
#include "store/ProgramSetup.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/SingleRecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kSetupTitle = "Program Set-Up";
constexpr std::string_view kMissingFolderTitle = "Missing League Folder!";
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;

// Sets the marker and tells whether it was missing, so the caller fills the
// defaults of the fields that came with it.
bool UpgradeSetup(std::uint8_t& marker, std::uint8_t value) {
  // The test is for an exact match, not a minimum: a byte of 91 counts as missing where 66 is
  // expected. Setting the marker here makes a block run once per record, provided the record is
  // then saved.
  if (marker == value) return false;
  marker = value;
  return true;
}

// Bytes are unsigned, so only the upper bound needs a test. The fallback is a default, not a
// clamp: a NarrationDelay of 51 with maximum 50 becomes 5, not 50.
void RepairAbove(std::uint8_t& v, int maximum, std::uint8_t fallback) {
  if (v > maximum) v = fallback;
}
void RepairFlag(std::uint8_t& v, std::uint8_t fallback) { RepairAbove(v, 1, fallback); }

// An empty text becomes "/"; testing for empty first also keeps back() from being called on an
// empty string.
std::string WithTrailingSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A path ending in a separator has no file name, so its parent is the same folder without the
// separator: "/data/S1/" gives "/data/S1", and "/data/S1" stays as it is.
fs::path FolderFromText(const std::string& text) {
  fs::path p(text);
  return p.has_filename() ? p : p.parent_path();
}

// 11 to 19 are caught before the last digit is looked at, so 12 gives "12th" but 22 gives "22nd".
// This covers the 1..99 the loader asks for.
std::string OrdinalSuffix(int n) {
  if (n > 10 && n < 20) return "th";
  switch (n % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

// Only an absolute folder is created: a relative one (such as a drive path
// out of an older record) would land wherever the program happens to run.
bool CreateLeagueFolder(const std::string& folder, Prompt& prompt) {
  std::error_code ec;
  if (fs::path(folder).is_absolute()) {
    fs::create_directories(folder, ec);
    // create_directories returns false without an error when the folder already exists, so success
    // is judged by the error code and a directory test instead of its result.
    if (!ec && fs::is_directory(folder, ec)) return true;
  }
  // Reached both when creation failed and when the path was relative and nothing was tried.
  prompt.Inform("Unable To Create League Folder: " + folder + "!", kMissingFolderTitle);
  return false;
}

// The newer blocks first; their order matters where two blocks set
// one field (`MeterDisplay`, `FullPlayByPlaySpoken`), the later one winning.
void UpgradeNewerBlocks(ProgramSetupRecord& r) {
  if (UpgradeSetup(r.Marker1017, kMarker1017)) r.CommentsBeforeSnap = r.CommentsAfterPlay = 1;
  if (UpgradeSetup(r.Marker1015, kMarker1015)) {
    r.ScoreboardDisplay = 0;
    r.MeterDisplay = 0;
    r.FieldOrientation = 0;
    r.FullPlayByPlaySpoken = 0;
  }
  if (UpgradeSetup(r.Marker1012, kMarker1012)) {
    r.PopUpResults = 1;
    r.PopUpResultsPause = 2;
  }
  if (UpgradeSetup(r.Marker1010, kMarker1010)) r.ScoreboardStats = 2;
  if (UpgradeSetup(r.Marker996, kMarker996)) {
    r.StarPlayerLeft = 0;
    r.StarPlayerTop = 0;
    r.NotablesPopUp = 1;
  }
  if (UpgradeSetup(r.Marker1006, kMarker1006)) r.NarratorVolume = 10;
  if (UpgradeSetup(r.Marker1008, kMarker1008)) r.HomeTeamBigPlays = 0;
  if (UpgradeSetup(r.Marker994, kMarker994)) r.FinishGameOption995 = 1;
  if (UpgradeSetup(r.Marker992, kMarker992)) r.ScoreboardTeamColors = 0;
  if (UpgradeSetup(r.Marker991, kMarker991)) {
    r.OffenseInsetLineups = 2;
    r.DefenseInsetLineups = 0;
  }
  if (UpgradeSetup(r.Marker987, kMarker987)) r.NarrationOption988 = 1;
  if (UpgradeSetup(r.Marker989, kMarker989)) r.UniformInsteadOfPhoto = 0;
  if (UpgradeSetup(r.Marker983, kMarker983)) r.ShowAllZipFiles = 0;
  if (UpgradeSetup(r.Marker986, kMarker986)) r.AutoplayLeaderTab = 0;
  if (UpgradeSetup(r.Marker981, kMarker981)) r.RosterPhotos = 1;
  if (UpgradeSetup(r.Marker978, kMarker978)) r.PlayerHistorySeasons = r.PlayerEncyclopediaView = 1;
  // Has to stay below the 1015 block, which sets the meter to 0. A record lacking both markers
  // ends at 21, a threshold of 101 - 21 = 80; one lacking only 1015 ends at 0.
  if (UpgradeSetup(r.Marker974, kMarker974)) r.MeterDisplay = 21;
  if (UpgradeSetup(r.Marker969, kMarker969)) r.SkillPlayerPhotos = r.GenericPhoto = 1;
  if (UpgradeSetup(r.Marker968, kMarker968)) r.SpeechVoice = 0;
  if (UpgradeSetup(r.Marker973, kMarker973)) r.LeaderPictureChoice = 0;
  if (UpgradeSetup(r.Marker965, kMarker965)) {
    r.CurrentEncyclopedia = 1;
    r.EncName[0] = "FbEncyclopedia";
    // Encyclopedias are numbered from 1 but stored from [0], so number k goes to [k - 1]: [1]
    // becomes "FbEncyclopedia 2" and [9] "FbEncyclopedia 10". The first carries no number.
    for (std::size_t k = 2; k <= r.EncName.size(); ++k) r.EncName[k - 1] = "FbEncyclopedia " + std::to_string(k);
  }
  if (UpgradeSetup(r.Marker709, kMarker709)) r.AwardFlags.fill(1);
  if (UpgradeSetup(r.Marker680, kMarker680)) r.TouchdownFightSongs = 1;
  if (UpgradeSetup(r.Marker712, kMarker712)) r.PrintPlayByPlayInBox = 0;
  if (UpgradeSetup(r.Marker676, kMarker676)) r.AutoBlitz = 1;
  if (UpgradeSetup(r.Marker687, kMarker687)) {
    r.PlaySynopsis = 0;
    r.NarratorRate = 10;
    r.FullPlayByPlaySpoken = 0;
  }
  if (UpgradeSetup(r.Marker675, kMarker675)) {
    r.LeaderViewPrimary = 10;
    r.LeaderViewSecondary = 2;
  }
  if (UpgradeSetup(r.Marker684, kMarker684)) r.HighlightDivisionLeaders = r.HighlightPlayerLeaders = 1;
  if (UpgradeSetup(r.Marker670, kMarker670)) r.AutomaticGameUpdates = 1;
  if (UpgradeSetup(r.Marker672, kMarker672)) {
    r.LeaderShowPenalties = 0;
    r.LeaderShowBlocking = 0;
    r.LeaderTab = 0;
  }
}

// The first start of the program.
void UpgradeFirstStart(ProgramSetupRecord& r, const DataFolders& folders) {
  // Must run before the league folder is settled, since it supplies the folder to look for. If
  // marker 510 is missing too, the redesign block later sets all of these fields again except the
  // folder; Reserved178, for instance, goes from 3 to 10.
  if (!UpgradeSetup(r.Marker441, kMarker441)) return;
  r.StoredLeagueFolder = WithTrailingSeparator(folders.seasons.string());
  r.Reserved178 = 3;
  r.NarrationDelay = 3;
  r.DisplaySpeed = kDisplaySpeedInstant;
  r.GameScreenLayout = kLayoutSideBySide;
  r.Reserved179 = "N";
  r.InfoTabChoice = 3;
  r.GamePreferenceByte162 = 1;
  r.DisplayMidfieldLogo = 0;
}

// The season folder, asked for when it is missing.
std::string SettleLeagueFolder(ProgramSetup& setup, Prompt& prompt) {
  auto& r = setup.record;
  const std::string current = setup.ProgramFolder.string();
  r.StoredLeagueFolder = TrimBlanks(r.StoredLeagueFolder);
  // A text under five characters counts as no folder at all, and the program folder takes its
  // place without a question.
  std::string folder = r.StoredLeagueFolder.size() < 5 ? current : r.StoredLeagueFolder;
  folder = WithTrailingSeparator(folder);

  std::error_code ec;
  // With the error code passed, a path that cannot be examined does not throw; it is treated as
  // missing and the user is asked.
  if (!fs::is_directory(folder, ec)) {
    const bool create =
        prompt.AskYesNo("Unable To Locate League Folder: " + folder + "!\nCreate It Now?", kMissingFolderTitle);
    setup.LastMessageAnswer = create ? PromptAnswer::Yes : PromptAnswer::No;
    // Refusing and failing to create end the same way, in the program folder. The short circuit
    // means nothing is created after a No.
    if (!create || !CreateLeagueFolder(folder, prompt)) folder = WithTrailingSeparator(current);
  }
  // Stored back so that the save records the folder really in use; after a fallback the next load
  // does not ask about the lost one again.
  r.StoredLeagueFolder = folder;
  return folder;
}

// The 510 block resets most of the game screen and sets markers 14, 43 and 69
// to a value that cannot hold, so that their blocks run again later in the
// same load.
void UpgradeGameScreenRedesign(ProgramSetupRecord& r) {
  constexpr std::uint8_t kRunAgain = 91;
  if (!UpgradeSetup(r.Marker510, kMarker510)) return;
  r.FieldOrientation = 0;
  r.FullPlayByPlaySpoken = 1;
  r.DisplayInTeamColors = 1;
  r.DefenseSmallFonts = 0;
  r.DefensivePlayListChoice = 0;
  r.Reserved178 = 10;
  r.NarrationDelay = 3;
  r.DisplaySpeed = kDisplaySpeedInstant;
  r.GameScreenLayout = kLayoutSideBySide;
  r.Reserved179 = "N";
  r.InfoTabChoice = 3;
  r.ChalkboardOn = 1;
  r.GamePreferenceByte162 = 0;
  r.DisplayMidfieldLogo = 0;
  r.OffensiveStatsOnField = 1;
  r.DefensiveStatsOnField = 1;
  r.DefensePlayClockChoice = 0;
  r.OffensePlayClockChoice = 0;
  r.LeaderPrimaryView = 4;
  r.LeaderSecondaryView = 1;
  r.Reserved164 = 0;
  r.PreferenceListChoice2 = 0;
  // Any value other than 66 would do here. The three blocks test their markers further down in
  // UpgradeAndRepair and put the proper value back, so the 91 does not reach the save.
  r.Marker43 = kRunAgain;
  r.Marker69 = kRunAgain;
  r.Marker14 = kRunAgain;
}

// Marker 444 is handled here and not by UpgradeSetup because a bad position also needs a reset
// when the marker is present. On a screen 1920 wide the limit is 1536: a left of 1537 moves the
// window to 0, 0, even if its top was fine.
void RepairPenaltyWindow(ProgramSetupRecord& r, const ScreenExtent& screen) {
  if (r.Marker444 != kMarker444 || r.PenaltyWindowLeft > 0.8 * screen.width ||
      r.PenaltyWindowTop > 0.8 * screen.height) {
    r.PenaltyWindowTop = 0;
    r.PenaltyWindowLeft = 0;
    r.Marker444 = kMarker444;
  }
}

// The upgrades and the marker 444 rule, in their fixed order.
void UpgradeAndRepair(ProgramSetupRecord& r, const ScreenExtent& screen) {
  // Must come first, because it invalidates markers whose blocks follow and sets fields that later
  // blocks override. FieldOrientation, for example, is 0 after this call but 1 once the marker 43
  // block has run.
  UpgradeGameScreenRedesign(r);
  if (UpgradeSetup(r.Marker659, kMarker659)) {
    r.PlaySoundEffects = 0;
    r.RefereeAnnouncements = 1;
    r.PlaySoundVolume = r.CrowdNoiseVolume = r.RefereeWhistleVolume = 100;
    r.RefereeAnnouncementVolume = r.FightSongVolume = 100;
  }
  if (UpgradeSetup(r.Marker548, kMarker548)) {
    r.RosterSortColumn.fill(1);
    r.RosterSortOrder.fill(2);
    r.RosterShowAge = 0;
    r.RosterShowDurability = 1;
    r.RosterShowValue = 0;
    r.RosterTab = 0;
    r.RosterStatsChoice = 1;
  }
  // The choices are seconds less 5, so 25 means 30 seconds. Placed after the redesign block, which
  // sets both to 0; a record that already holds marker 656 keeps those zeros.
  if (UpgradeSetup(r.Marker656, kMarker656)) r.DefensePlayClockChoice = r.OffensePlayClockChoice = 25;
  if (UpgradeSetup(r.Marker602, kMarker602)) {
    r.HighlightRushingLong = 2;
    r.HighlightRushingLoss = 3;
    r.HighlightPassPlay = 2;
    r.HighlightPuntReturn = 2;
    r.HighlightKickReturn = 1;
    r.HighlightInterceptions = r.HighlightLostFumbles = r.HighlightFourthDown = 1;
  }
  RepairAbove(r.NarrationDelay, 50, 5);
  if (UpgradeSetup(r.Marker657, kMarker657)) r.ChalkboardHalo = 1;
  RepairFlag(r.DualMonitor, 0);
  if (UpgradeSetup(r.Marker655, kMarker655)) r.PhraseFileName = "DEvid.UDi";
  if (UpgradeSetup(r.Marker614, kMarker614)) r.ExpandedTeamTotals = 1;
  if (UpgradeSetup(r.Marker546, kMarker546)) r.DefenseListColor = 0;
  RepairFlag(r.LeaderPanelMode, 0);
  if (UpgradeSetup(r.Marker522, kMarker522)) r.GameInfoTab = 1;
  if (UpgradeSetup(r.Marker525, kMarker525)) r.FieldOrientation = 0;
  RepairAbove(r.StatColorChoice, 3, 0);
  if (UpgradeSetup(r.Marker165, kMarker165)) r.PreferenceListChoice2 = r.Reserved164 = 0;
  if (UpgradeSetup(r.Marker541, kMarker541)) r.DriveSummaryInBox = 1;
  if (UpgradeSetup(r.Marker599, kMarker599)) r.PartialGameInjuriesInBox = 1;
  if (UpgradeSetup(r.Marker600, kMarker600)) r.NonScoringHighlightsInBox = 1;
  RepairFlag(r.PlayersNotAvailableInBox, 1);
  RepairFlag(r.DisplayMidfieldLogo, 1);
  if (UpgradeSetup(r.Marker161, kMarker161)) r.Reserved160 = 9;
  RepairAbove(r.PlayResultPace, 10, 5);
  r.DisplaySpeed = TrimBlanks(r.DisplaySpeed);
  // Anything but an exact REGULAR counts as instant, including an empty text. The trim above keeps
  // surrounding blanks from spoiling the match.
  if (r.DisplaySpeed != kDisplaySpeedRegular) r.DisplaySpeed = kDisplaySpeedInstant;
  RepairFlag(r.ShortPlayByPlay, 0);
  // Equal colours would make the text unreadable. A record of zeros has black on black and gets
  // black on white.
  if (r.PlayByPlayBackColor == r.PlayByPlayForeColor) {
    r.PlayByPlayBackColor = kWhite;
    r.PlayByPlayForeColor = kBlack;
  }
  RepairFlag(r.OffensiveStatsOnField, 1);
  RepairFlag(r.DefensiveStatsOnField, 1);
  // Unlike the plain range repairs, this one also rejects 0. The fallback 7 means a font size of
  // 8, since the size is the choice plus 1.
  if (r.PlayerMarkerFontChoice == 0 || r.PlayerMarkerFontChoice > 50) r.PlayerMarkerFontChoice = 7;
  RepairAbove(r.InfoTabChoice, 4, 4);
  if (UpgradeSetup(r.Marker69, kMarker69)) {
    r.PlayByPlayFontBold = 1;
    r.PlayByPlayFontChoice = 2;
    r.PreferenceListChoice1 = 0;
  }
  if (UpgradeSetup(r.Marker612, kMarker612)) r.ReportFontSize = 12;
  RepairFlag(r.PlayerFontBold, 1);
  if (UpgradeSetup(r.Marker527, kMarker527)) r.GenericEndZones = 0;
  RepairAbove(r.OffenseTabChoice, 2, 0);
  RepairFlag(r.ComputerSelectRunnerReceiver, 0);
  RepairAbove(r.ReportStyle, 2, 0);
  RepairFlag(r.OrientationChoice, 0);
  if (UpgradeSetup(r.Marker79, kMarker79)) r.OpeningFontChoice = 10;
  if (UpgradeSetup(r.Marker81, kMarker81)) r.OpeningLeadersChoice = 0;
  RepairFlag(r.PenaltyDisplayPause, 1);
  if (UpgradeSetup(r.Marker520, kMarker520)) {
    r.CompareMainValue = 10;
    r.CompareOptionValue = 5;
  }
  // Runs after the marker 525 block and the flag repairs, so its values win: orientation 1 over 0,
  // marker font 8 over 7. The redesign block forces it to run again, which also clears the user's
  // database minimums.
  if (UpgradeSetup(r.Marker43, kMarker43)) {
    r.FieldOrientation = 1;
    r.DisplayMidfieldLogo = 1;
    r.OffensiveStatsOnField = 1;
    r.PlayerMarkerFontChoice = 8;
    r.DisplayUniformNumbers = 0;
    r.PenaltyDisplayPause = 0;
    r.ReportStyle = 0;
    r.DatabaseFreeAgentCheck = r.DatabaseAgeCheck = r.DatabasePositionCheck = r.DatabaseStatsKind = 0;
    r.DatabaseMinimums.fill(0);
  }
  if (UpgradeSetup(r.Marker449, kMarker449)) {
    r.PregameMusic = 1;
    r.PregameMusicFile = "FbToday.wav";
  }
  if (UpgradeSetup(r.Marker14, kMarker14)) {
    r.LeaderPrimaryView = 4;
    r.LeaderSecondaryView = 1;
  }
  if (UpgradeSetup(r.Marker509, kMarker509)) r.ExpandedPlayCard = 1;
  RepairFlag(r.AlwaysShowLiveUpdates, 0);
  RepairFlag(r.PreferenceListChoice1, 0);
  RepairAbove(r.MouseOverChoice, 2, 1);
  RepairFlag(r.OffensePlayBoxChoice, 0);
  RepairFlag(r.OffensivePlayListChoice, 0);
  if (UpgradeSetup(r.Marker503, kMarker503)) r.DefensivePlayListChoice = 0;
  RepairFlag(r.GamePreferenceByte162, 1);
  // These are signed, so a negative value is possible; it is raised to 0 and there is no upper
  // limit.
  r.Reserved152 = std::max(r.Reserved152, 0);
  r.Reserved156 = std::max(r.Reserved156, 0);
  RepairAbove(r.LeaderScope, 1, 0);
  RepairAbove(r.LeaderConference, 21, 0);
  RepairPenaltyWindow(r, screen);
}

// Repairs that live in memory until the next save writes them.
void RepairInMemory(ProgramSetupRecord& r, const ScreenExtent& screen) {
  RepairAbove(r.Reserved178, 10, 0);
  RepairFlag(r.ChalkboardOn, 0);
  // The choices are signed and need both bounds. The top choice 175 means 180 seconds; the
  // fallbacks 30 and 15 mean 35 and 20 seconds.
  if (r.OffensePlayClockChoice < 0 || r.OffensePlayClockChoice > 175) r.OffensePlayClockChoice = 30;
  if (r.DefensePlayClockChoice < 0 || r.DefensePlayClockChoice > 175) r.DefensePlayClockChoice = 15;
  RepairFlag(r.DisplayMidfieldLogo, 1);
  // Forced to 1 whatever the file holds, so the 0 that the redesign block saves does not last
  // beyond the load.
  r.GamePreferenceByte162 = 1;
  r.GameScreenLayout = TrimBlanks(r.GameScreenLayout);
  if (r.GameScreenLayout != kLayoutExpanded && r.GameScreenLayout != kLayoutTraditional)
    r.GameScreenLayout = kLayoutSideBySide;
  RepairAbove(r.InfoBoxChoice, 2, 0);
  RepairPenaltyWindow(r, screen);
  RepairAbove(r.PlayByPlayLocation, 2, 0);
}

}  // namespace

std::optional<ProgramSetup> LoadProgramSetup(const DataFolders& folders, const ScreenExtent& screen, Prompt& prompt) {
  ProgramSetup setup;

  for (int n = 1; n <= 99; ++n) setup.OrdinalTexts[n] = std::to_string(n) + OrdinalSuffix(n);

  // The era and formation tables are built by the caller.
  setup.ProgramFolder = folders.program;

  try {
    setup.record = ReadFirstRecord<ProgramSetupRecord>(ResolveInFolder(folders.program, kProgramSetupFileName));
  } catch (const FileError& e) {
    // Returning before any save leaves the file as it is; going on would write defaults over the
    // user's choices.
    prompt.Inform("The program set-up could not be read; nothing was changed.\n" + std::string(e.what()), kSetupTitle);
    return std::nullopt;
  }
  auto& r = setup.record;

  UpgradeNewerBlocks(r);
  UpgradeFirstStart(r, folders);
  const std::string leagueFolder = SettleLeagueFolder(setup, prompt);
  UpgradeAndRepair(r, screen);

  // Writes the new markers, so the upgrades are not repeated. The result is ignored on purpose:
  // after a failure the old markers stay on disk and the next load simply upgrades again.
  SaveProgramSetup(setup, prompt);

  RepairInMemory(r, screen);
  // Overrides the layout just checked, so each run starts side by side. The file keeps its stored
  // layout until the next save.
  r.GameScreenLayout = kLayoutSideBySide;
  setup.LeagueFolder = FolderFromText(leagueFolder);
  setup.RouteDepthLabels = {"", "S", "SM", "SML", "SMLB", "SMLB+"};
  return setup;
}

// The path comes from ProgramFolder, which must be set beforehand, as the loader does before
// reading. Only a FileError becomes a message and false; other exceptions pass to the caller.
bool SaveProgramSetup(const ProgramSetup& setup, Prompt& prompt) {
  try {
    WriteFirstRecord(ResolveInFolder(setup.ProgramFolder, kProgramSetupFileName), setup.record);
  } catch (const FileError& e) {
    prompt.Inform("The program set-up could not be saved.\n" + std::string(e.what()), kSetupTitle);
    return false;
  }
  return true;
}

}  // namespace fb
