#pragma once
// The program set-up record: every preference that lasts from one run of the
// program to the next, kept in one fixed record in the program folder.
//
// The record only ever grows by markers. A marker byte that does not hold its
// value means the record predates the fields named with it, and the loader
// fills their defaults; so an old record keeps what the user chose and gains
// defaults for what is new.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/OneBased.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kProgramSetupFileName = "FbSetup2018.dat";

// Version markers, named after their offset in the record, with the value
// that says the fields introduced with them are present. The loader checks
// them in a fixed order (see LoadProgramSetup).
inline constexpr std::uint8_t kMarker14 = 66;    // leaders window lists
inline constexpr std::uint8_t kMarker43 = 66;    // player database and field display options
inline constexpr std::uint8_t kMarker69 = 66;    // play-by-play font
inline constexpr std::uint8_t kMarker79 = 66;    // main page font
inline constexpr std::uint8_t kMarker81 = 66;    // main page leaders
inline constexpr std::uint8_t kMarker161 = 66;   // reserved byte 160
inline constexpr std::uint8_t kMarker165 = 66;   // second preference list
inline constexpr std::uint8_t kMarker441 = 66;   // first start: league folder and display speed
inline constexpr std::uint8_t kMarker444 = 66;   // penalty window position
inline constexpr std::uint8_t kMarker449 = 66;   // pregame music
inline constexpr std::uint8_t kMarker503 = 66;   // defensive play list selection
inline constexpr std::uint8_t kMarker509 = 66;   // expanded play card
inline constexpr std::uint8_t kMarker510 = 99;   // game screen redesign; forces markers 14, 43 and 69 again
inline constexpr std::uint8_t kMarker520 = 66;   // team comparison
inline constexpr std::uint8_t kMarker522 = 66;   // game information tab
inline constexpr std::uint8_t kMarker525 = 111;  // field orientation reset
inline constexpr std::uint8_t kMarker527 = 66;   // generic end zones
inline constexpr std::uint8_t kMarker541 = 66;   // drive summary in box scores
inline constexpr std::uint8_t kMarker546 = 66;   // defensive play list colour
inline constexpr std::uint8_t kMarker548 = 66;   // roster sorting and columns
inline constexpr std::uint8_t kMarker599 = 123;  // partial game injuries in box scores
inline constexpr std::uint8_t kMarker600 = 66;   // non-scoring highlights in box scores
inline constexpr std::uint8_t kMarker602 = 66;   // highlight thresholds
inline constexpr std::uint8_t kMarker612 = 66;   // report font size
inline constexpr std::uint8_t kMarker614 = 66;   // expanded team totals
inline constexpr std::uint8_t kMarker655 = 66;   // phrase file name
inline constexpr std::uint8_t kMarker656 = 66;   // play clock choices of 25
inline constexpr std::uint8_t kMarker657 = 99;   // chalkboard halo
inline constexpr std::uint8_t kMarker659 = 66;   // sound effects and volumes
inline constexpr std::uint8_t kMarker670 = 66;   // automatic game updates
inline constexpr std::uint8_t kMarker672 = 111;  // leaders penalties, blocking and tab
inline constexpr std::uint8_t kMarker675 = 66;   // leaders view qualifiers
inline constexpr std::uint8_t kMarker676 = 66;   // auto blitz
inline constexpr std::uint8_t kMarker680 = 66;   // touchdown fight songs
inline constexpr std::uint8_t kMarker684 = 66;   // division and player leader highlights
inline constexpr std::uint8_t kMarker687 = 66;   // speech
inline constexpr std::uint8_t kMarker709 = 66;   // award flags
inline constexpr std::uint8_t kMarker712 = 66;   // play-by-play in box score printouts
inline constexpr std::uint8_t kMarker965 = 66;   // several encyclopedias
inline constexpr std::uint8_t kMarker968 = 66;   // speech voice
inline constexpr std::uint8_t kMarker969 = 66;   // player photos
inline constexpr std::uint8_t kMarker973 = 99;   // main page leader picture
inline constexpr std::uint8_t kMarker974 = 88;   // fatigue meter display
inline constexpr std::uint8_t kMarker978 = 88;   // player window history views
inline constexpr std::uint8_t kMarker981 = 111;  // roster photos
inline constexpr std::uint8_t kMarker983 = 99;   // season installer zip list
inline constexpr std::uint8_t kMarker986 = 99;   // autoplay leader tab
inline constexpr std::uint8_t kMarker987 = 99;   // narration display option
inline constexpr std::uint8_t kMarker989 = 99;   // uniform instead of photo
inline constexpr std::uint8_t kMarker991 = 33;   // inset lineups
inline constexpr std::uint8_t kMarker992 = 99;   // scoreboard team colours
inline constexpr std::uint8_t kMarker994 = 99;   // finish game option
inline constexpr std::uint8_t kMarker996 = 33;   // star player notes
inline constexpr std::uint8_t kMarker1006 = 99;  // narrator volume
inline constexpr std::uint8_t kMarker1008 = 99;  // home team big plays
inline constexpr std::uint8_t kMarker1010 = 99;  // scoreboard statistics
inline constexpr std::uint8_t kMarker1012 = 99;  // pop-up results
inline constexpr std::uint8_t kMarker1015 = 33;  // scoreboard display; resets the field and meter choices
inline constexpr std::uint8_t kMarker1017 = 99;  // pre-snap and post-play comments

// Marks and markers that belong to single windows, which fill their own
// defaults when they open; the loader leaves them alone.
inline constexpr std::uint8_t kMarker539 = 'c';  // second-monitor window size
inline constexpr std::uint8_t kMarker678 = 99;   // quick substitution: global substitutions
inline constexpr std::uint8_t kMarker683 = '!';  // box score window: last section
inline constexpr std::uint8_t kMarker710 = 123;  // quick substitution: show more
inline constexpr std::uint8_t kMediaUnpackedMark = '_';
inline constexpr std::uint8_t kSeasonInstallerShownMark = '{';

inline constexpr std::string_view kDisplaySpeedInstant = "INSTANT";
inline constexpr std::string_view kDisplaySpeedRegular = "REGULAR";
inline constexpr std::string_view kLayoutSideBySide = "SIDEBYSIDE";
inline constexpr std::string_view kLayoutTraditional = "TRADITIONA";
inline constexpr std::string_view kLayoutExpanded = "EXPANDED2";

// One record of 10000 bytes, of which the first 1020 hold fields. Member
// names are the field names the rest of the program uses. Array members of
// fields numbered from 1 (`AwardFlags`, `EncName`) hold element 1 at [0].
struct ProgramSetupRecord {
  static constexpr int kLength = 10000;
  static constexpr int kBytesUsed = 1020;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t LeaderShowRushing = 0;
  std::uint8_t LeaderShowReceiving = 0;
  std::uint8_t LeaderShowPassing = 0;
  std::uint8_t LeaderShowInterceptions = 0;
  std::uint8_t LeaderShowSacks = 0;
  std::uint8_t LeaderShowTackles = 0;
  std::uint8_t LeaderShowKickReturns = 0;
  std::uint8_t LeaderShowPuntReturns = 0;
  std::uint8_t LeaderShowKicking = 0;
  std::uint8_t LeaderShowPunting = 0;
  // Shared with the player database's Fumbles box (`DatabaseFumbleCheck`).
  std::uint8_t LeaderShowFumbles = 0;
  std::uint8_t LeaderShowScoring = 0;
  std::uint8_t LeaderPrimaryView = 0;
  std::uint8_t LeaderSecondaryView = 0;
  std::uint8_t Marker14 = 0;
  std::uint8_t DatabaseStatsKind = 0;
  std::uint8_t DatabaseTeamChoice = 0;
  std::uint8_t DatabaseReportChoice = 0;
  std::uint8_t DatabasePositionChoice = 0;
  std::uint8_t DatabaseFreeAgentCheck = 0;
  std::uint8_t DatabasePositionCheck = 0;
  std::uint8_t DatabaseAgeCheck = 0;
  std::array<std::uint8_t, 21> DatabaseMinimums{};
  std::uint8_t Marker43 = 0;
  std::uint8_t DatabasePrintMax = 0;
  std::uint8_t ShortPlayByPlay = 0;
  std::uint8_t UsePlayClock = 0;
  std::int16_t DefensePlayClockChoice = 0;
  std::int16_t OffensePlayClockChoice = 0;
  std::uint8_t OffensiveStatsOnField = 0;
  std::uint8_t DefensiveStatsOnField = 0;
  std::uint8_t PlayerMarkerFontChoice = 0;
  std::uint8_t Reserved54 = 0;
  std::uint8_t ChalkboardOn = 0;
  std::int32_t PlayByPlayBackColor = 0;
  std::int32_t PlayByPlayForeColor = 0;
  std::uint8_t DisplayUniformNumbers = 0;
  std::array<std::uint8_t, 2> Reserved65{};
  std::uint8_t AnimationDelay = 0;
  std::uint8_t FieldOrientation = 0;  // `FieldOrientationCode`: 1 vertical, 0 horizontal
  std::uint8_t Marker69 = 0;
  std::uint8_t PlayByPlayFontBold = 0;
  std::uint8_t PlayByPlayFontChoice = 0;
  std::uint8_t PlayerFontBold = 0;
  std::uint8_t GamePreferenceByte73 = 0;
  std::string Reserved74;
  std::uint8_t LeaderScope = 0;
  std::uint8_t LeaderConference = 0;
  std::uint8_t OpeningFontChoice = 0;
  std::uint8_t Marker79 = 0;
  std::uint8_t OpeningLeadersChoice = 0;
  std::uint8_t Marker81 = 0;
  std::string Reserved82;
  // The player database's Value box (`DatabaseValueCheck`). It lives here
  // and not at byte 88, which lies inside the internet screen name.
  std::uint8_t DatabaseValueCheck = 0;
  std::string InternetScreenName;
  std::string InternetAddress;
  std::uint8_t ReceiveLiveScoreUpdates = 0;
  std::uint8_t SendLiveScoreUpdates = 0;
  std::uint8_t PlayResultPace = 0;
  std::uint8_t PlayerCardSize = 0;
  std::uint8_t InfoTabChoice = 0;
  std::uint8_t DisplayInTeamColors = 0;
  std::uint8_t PenaltyDisplayPause = 0;
  std::uint8_t PreferenceListChoice1 = 0;
  std::int32_t PenaltyWindowTop = 0;
  std::int32_t PenaltyWindowLeft = 0;
  std::uint8_t AlwaysShowLiveUpdates = 0;
  std::int32_t Reserved152 = 0;
  std::int32_t Reserved156 = 0;
  std::uint8_t Reserved160 = 0;
  std::uint8_t Marker161 = 0;
  std::uint8_t GamePreferenceByte162 = 0;
  std::uint8_t PreferenceListChoice2 = 0;
  std::uint8_t Reserved164 = 0;
  std::uint8_t Marker165 = 0;
  std::uint8_t OffenseInsetLineups = 0;
  std::uint8_t DisplayMidfieldLogo = 0;
  std::string DisplaySpeed;  // `DisplaySpeedCode`
  std::uint8_t Reserved178 = 0;
  std::string Reserved179;
  std::string GameScreenLayout;  // `GameScreenLayoutCode`
  std::uint8_t NarrationDelay = 0;
  // The season folder with its trailing separator, as a file-system path.
  std::string StoredLeagueFolder;
  std::uint8_t Marker441 = 0;
  std::uint8_t Reserved442 = 0;
  std::uint8_t InfoBoxChoice = 0;
  std::uint8_t Marker444 = 0;
  std::uint8_t PlayByPlayLocation = 0;
  std::uint8_t ReportStyle = 0;
  std::uint8_t MouseOverChoice = 0;
  std::uint8_t PregameMusic = 0;
  std::uint8_t Marker449 = 0;
  std::string PregameMusicFile;
  std::uint8_t OffensePlayBoxChoice = 0;
  std::uint8_t OffensivePlayListChoice = 0;
  std::uint8_t DefensivePlayListChoice = 0;
  std::uint8_t Marker503 = 0;
  std::string LeaderHighlightText;
  std::uint8_t MediaUnpackedMark = 0;
  std::uint8_t ExpandedPlayCard = 0;
  std::uint8_t Marker509 = 0;
  std::uint8_t Marker510 = 0;
  std::uint8_t OffenseTabChoice = 0;
  std::uint8_t ComputerSelectRunnerReceiver = 0;
  std::uint8_t DefenseInsetLineups = 0;
  std::uint8_t AudibleSound = 0;
  std::uint8_t InternetPlayCalledSound = 0;
  std::uint8_t SpecialTeamsPlayCallSound = 0;
  std::uint8_t Reserved517 = 0;
  std::uint8_t CompareMainValue = 0;
  std::uint8_t CompareOptionValue = 0;
  std::uint8_t Marker520 = 0;
  std::uint8_t GameInfoTab = 0;
  std::uint8_t Marker522 = 0;
  std::uint8_t OrientationChoice = 0;
  std::uint8_t Reserved524 = 0;
  std::uint8_t Marker525 = 0;
  std::uint8_t GenericEndZones = 0;
  std::uint8_t Marker527 = 0;
  std::uint8_t StatColorChoice = 0;
  std::uint8_t SeasonInstallerShownMark = 0;
  std::uint8_t DualMonitor = 0;
  std::int32_t DualMonitorWidth = 0;
  std::int32_t DualMonitorHeight = 0;
  std::uint8_t Marker539 = 0;
  std::uint8_t DriveSummaryInBox = 0;
  std::uint8_t Marker541 = 0;
  std::int32_t DefenseListColor = 0;
  std::uint8_t Marker546 = 0;
  std::uint8_t DefenseSmallFonts = 0;
  std::uint8_t Marker548 = 0;
  std::array<std::uint8_t, 21> RosterSortColumn{};
  std::array<std::uint8_t, 21> RosterSortOrder{};
  std::uint8_t RosterShowAge = 0;
  std::uint8_t RosterShowDurability = 0;
  std::uint8_t RosterShowValue = 0;
  std::uint8_t RosterTab = 0;
  std::uint8_t RosterStatsChoice = 0;
  std::uint8_t LeaderPanelMode = 0;
  std::uint8_t PartialGameInjuriesInBox = 0;
  std::uint8_t NonScoringHighlightsInBox = 0;
  std::uint8_t Marker599 = 0;
  std::uint8_t Marker600 = 0;
  std::uint8_t PlayersNotAvailableInBox = 0;
  std::uint8_t Marker602 = 0;
  std::uint8_t HighlightRushingLong = 0;
  std::uint8_t HighlightRushingLoss = 0;
  std::uint8_t HighlightPassPlay = 0;
  std::uint8_t HighlightPuntReturn = 0;
  std::uint8_t HighlightKickReturn = 0;
  std::uint8_t HighlightInterceptions = 0;
  std::uint8_t HighlightLostFumbles = 0;
  std::uint8_t HighlightFourthDown = 0;
  std::uint8_t ReportFontSize = 0;
  std::uint8_t Marker612 = 0;
  std::uint8_t ExpandedTeamTotals = 0;
  std::uint8_t Marker614 = 0;
  std::string PhraseFileName;
  std::uint8_t Marker655 = 0;
  std::uint8_t Marker656 = 0;
  std::uint8_t Marker657 = 0;
  std::uint8_t ChalkboardHalo = 0;
  std::uint8_t Marker659 = 0;
  std::uint8_t PlaySoundEffects = 0;
  std::uint8_t RefereeAnnouncements = 0;
  std::uint8_t PlaySoundVolume = 0;
  std::uint8_t CrowdNoiseVolume = 0;
  std::uint8_t RefereeWhistleVolume = 0;
  std::uint8_t RefereeAnnouncementVolume = 0;
  std::uint8_t FightSongVolume = 0;
  std::uint8_t LeaderShowPenalties = 0;
  std::uint8_t LeaderShowBlocking = 0;
  std::uint8_t AutomaticGameUpdates = 0;
  std::uint8_t Marker670 = 0;
  std::uint8_t LeaderTab = 0;
  std::uint8_t Marker672 = 0;
  std::uint8_t LeaderViewPrimary = 0;
  std::uint8_t LeaderViewSecondary = 0;
  std::uint8_t Marker675 = 0;
  std::uint8_t Marker676 = 0;
  std::uint8_t AutoBlitz = 0;
  std::uint8_t Marker678 = 0;
  std::uint8_t GlobalSubstitutions = 0;
  std::uint8_t Marker680 = 0;
  std::uint8_t TouchdownFightSongs = 0;
  std::uint8_t BoxScoreSectionChoice = 0;
  std::uint8_t Marker683 = 0;
  std::uint8_t Marker684 = 0;
  std::uint8_t HighlightDivisionLeaders = 0;
  std::uint8_t HighlightPlayerLeaders = 0;
  std::uint8_t Marker687 = 0;
  std::uint8_t PlaySynopsis = 0;
  std::uint8_t NarratorRate = 0;
  std::uint8_t FullPlayByPlaySpoken = 0;
  std::array<std::uint8_t, 18> AwardFlags{};
  std::uint8_t Marker709 = 0;
  std::uint8_t Marker710 = 0;
  std::uint8_t QuickSubShowMore = 0;
  std::uint8_t Marker712 = 0;
  std::uint8_t PrintPlayByPlayInBox = 0;
  std::uint8_t CurrentEncyclopedia = 0;
  std::array<std::string, 10> EncName{};
  std::uint8_t Marker965 = 0;
  std::int16_t SpeechVoice = 0;
  std::uint8_t Marker968 = 0;
  std::uint8_t Marker969 = 0;
  std::uint8_t SkillPlayerPhotos = 0;
  std::uint8_t GenericPhoto = 0;
  std::uint8_t LeaderPictureChoice = 0;
  std::uint8_t Marker973 = 0;
  std::uint8_t Marker974 = 0;
  std::uint8_t MeterDisplay = 0;
  std::array<std::uint8_t, 2> Reserved976{};
  std::uint8_t Marker978 = 0;
  std::uint8_t PlayerHistorySeasons = 0;
  std::uint8_t PlayerEncyclopediaView = 0;
  std::uint8_t Marker981 = 0;
  std::uint8_t RosterPhotos = 0;
  std::uint8_t Marker983 = 0;
  std::uint8_t ShowAllZipFiles = 0;
  std::uint8_t AutoplayLeaderTab = 0;
  std::uint8_t Marker986 = 0;
  std::uint8_t Marker987 = 0;
  std::uint8_t NarrationOption988 = 0;
  std::uint8_t Marker989 = 0;
  std::uint8_t UniformInsteadOfPhoto = 0;
  std::uint8_t Marker991 = 0;
  std::uint8_t Marker992 = 0;
  std::uint8_t ScoreboardTeamColors = 0;
  std::uint8_t Marker994 = 0;
  std::uint8_t FinishGameOption995 = 0;
  std::uint8_t Marker996 = 0;
  std::int32_t StarPlayerLeft = 0;
  std::int32_t StarPlayerTop = 0;
  std::uint8_t NotablesPopUp = 0;
  std::uint8_t Marker1006 = 0;
  std::uint8_t NarratorVolume = 0;
  std::uint8_t Marker1008 = 0;
  std::uint8_t HomeTeamBigPlays = 0;
  std::uint8_t Marker1010 = 0;
  std::uint8_t ScoreboardStats = 0;
  std::uint8_t Marker1012 = 0;
  std::uint8_t PopUpResults = 0;
  std::uint8_t PopUpResultsPause = 0;
  std::uint8_t Marker1015 = 0;
  std::uint8_t ScoreboardDisplay = 0;
  std::uint8_t Marker1017 = 0;
  std::uint8_t CommentsBeforeSnap = 0;
  std::uint8_t CommentsAfterPlay = 0;

  // What the stored list indexes and levels mean where they are used.
  int DefensePlayClockSeconds() const { return DefensePlayClockChoice + 5; }
  int OffensePlayClockSeconds() const { return OffensePlayClockChoice + 5; }
  int PlayerMarkerFontSize() const { return PlayerMarkerFontChoice + 1; }
  int AnimationFramePauseMilliseconds() const { return AnimationDelay * 30; }
  // 0 switches the fatigue meter off.
  int FatigueMeterThreshold() const { return 101 - MeterDisplay; }
  double SpeakingRate() const { return 1.0 - NarratorRate * 0.1; }
  bool InstantDisplay() const { return DisplaySpeed != kDisplaySpeedRegular; }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.LeaderShowRushing);
    io.Byte(1, r.LeaderShowReceiving);
    io.Byte(2, r.LeaderShowPassing);
    io.Byte(3, r.LeaderShowInterceptions);
    io.Byte(4, r.LeaderShowSacks);
    io.Byte(5, r.LeaderShowTackles);
    io.Byte(6, r.LeaderShowKickReturns);
    io.Byte(7, r.LeaderShowPuntReturns);
    io.Byte(8, r.LeaderShowKicking);
    io.Byte(9, r.LeaderShowPunting);
    io.Byte(10, r.LeaderShowFumbles);
    io.Byte(11, r.LeaderShowScoring);
    io.Byte(12, r.LeaderPrimaryView);
    io.Byte(13, r.LeaderSecondaryView);
    io.Byte(14, r.Marker14);
    io.Byte(15, r.DatabaseStatsKind);
    io.Byte(16, r.DatabaseTeamChoice);
    io.Byte(17, r.DatabaseReportChoice);
    io.Byte(18, r.DatabasePositionChoice);
    io.Byte(19, r.DatabaseFreeAgentCheck);
    io.Byte(20, r.DatabasePositionCheck);
    io.Byte(21, r.DatabaseAgeCheck);
    io.Bytes(22, r.DatabaseMinimums);
    io.Byte(43, r.Marker43);
    io.Byte(44, r.DatabasePrintMax);
    io.Byte(45, r.ShortPlayByPlay);
    io.Byte(46, r.UsePlayClock);
    io.Integer(47, r.DefensePlayClockChoice);
    io.Integer(49, r.OffensePlayClockChoice);
    io.Byte(51, r.OffensiveStatsOnField);
    io.Byte(52, r.DefensiveStatsOnField);
    io.Byte(53, r.PlayerMarkerFontChoice);
    io.Byte(54, r.Reserved54);
    io.Byte(55, r.ChalkboardOn);
    io.Long(56, r.PlayByPlayBackColor);
    io.Long(60, r.PlayByPlayForeColor);
    io.Byte(64, r.DisplayUniformNumbers);
    io.Bytes(65, r.Reserved65);
    io.Byte(67, r.AnimationDelay);
    io.Byte(68, r.FieldOrientation);
    io.Byte(69, r.Marker69);
    io.Byte(70, r.PlayByPlayFontBold);
    io.Byte(71, r.PlayByPlayFontChoice);
    io.Byte(72, r.PlayerFontBold);
    io.Byte(73, r.GamePreferenceByte73);
    io.Text(74, 2, r.Reserved74);
    io.Byte(76, r.LeaderScope);
    io.Byte(77, r.LeaderConference);
    io.Byte(78, r.OpeningFontChoice);
    io.Byte(79, r.Marker79);
    io.Byte(80, r.OpeningLeadersChoice);
    io.Byte(81, r.Marker81);
    io.Text(82, 2, r.Reserved82);
    io.Byte(84, r.DatabaseValueCheck);
    io.Text(85, 25, r.InternetScreenName);
    io.Text(110, 25, r.InternetAddress);
    io.Byte(135, r.ReceiveLiveScoreUpdates);
    io.Byte(136, r.SendLiveScoreUpdates);
    io.Byte(137, r.PlayResultPace);
    io.Byte(138, r.PlayerCardSize);
    io.Byte(139, r.InfoTabChoice);
    io.Byte(140, r.DisplayInTeamColors);
    io.Byte(141, r.PenaltyDisplayPause);
    io.Byte(142, r.PreferenceListChoice1);
    io.Long(143, r.PenaltyWindowTop);
    io.Long(147, r.PenaltyWindowLeft);
    io.Byte(151, r.AlwaysShowLiveUpdates);
    io.Long(152, r.Reserved152);
    io.Long(156, r.Reserved156);
    io.Byte(160, r.Reserved160);
    io.Byte(161, r.Marker161);
    io.Byte(162, r.GamePreferenceByte162);
    io.Byte(163, r.PreferenceListChoice2);
    io.Byte(164, r.Reserved164);
    io.Byte(165, r.Marker165);
    io.Byte(166, r.OffenseInsetLineups);
    io.Byte(167, r.DisplayMidfieldLogo);
    io.Text(168, 10, r.DisplaySpeed);
    io.Byte(178, r.Reserved178);
    io.Text(179, 1, r.Reserved179);
    io.Text(180, 10, r.GameScreenLayout);
    io.Byte(190, r.NarrationDelay);
    io.Text(191, 250, r.StoredLeagueFolder);
    io.Byte(441, r.Marker441);
    io.Byte(442, r.Reserved442);
    io.Byte(443, r.InfoBoxChoice);
    io.Byte(444, r.Marker444);
    io.Byte(445, r.PlayByPlayLocation);
    io.Byte(446, r.ReportStyle);
    io.Byte(447, r.MouseOverChoice);
    io.Byte(448, r.PregameMusic);
    io.Byte(449, r.Marker449);
    io.Text(450, 50, r.PregameMusicFile);
    io.Byte(500, r.OffensePlayBoxChoice);
    io.Byte(501, r.OffensivePlayListChoice);
    io.Byte(502, r.DefensivePlayListChoice);
    io.Byte(503, r.Marker503);
    io.Text(504, 3, r.LeaderHighlightText);
    io.Byte(507, r.MediaUnpackedMark);
    io.Byte(508, r.ExpandedPlayCard);
    io.Byte(509, r.Marker509);
    io.Byte(510, r.Marker510);
    io.Byte(511, r.OffenseTabChoice);
    io.Byte(512, r.ComputerSelectRunnerReceiver);
    io.Byte(513, r.DefenseInsetLineups);
    io.Byte(514, r.AudibleSound);
    io.Byte(515, r.InternetPlayCalledSound);
    io.Byte(516, r.SpecialTeamsPlayCallSound);
    io.Byte(517, r.Reserved517);
    io.Byte(518, r.CompareMainValue);
    io.Byte(519, r.CompareOptionValue);
    io.Byte(520, r.Marker520);
    io.Byte(521, r.GameInfoTab);
    io.Byte(522, r.Marker522);
    io.Byte(523, r.OrientationChoice);
    io.Byte(524, r.Reserved524);
    io.Byte(525, r.Marker525);
    io.Byte(526, r.GenericEndZones);
    io.Byte(527, r.Marker527);
    io.Byte(528, r.StatColorChoice);
    io.Byte(529, r.SeasonInstallerShownMark);
    io.Byte(530, r.DualMonitor);
    io.Long(531, r.DualMonitorWidth);
    io.Long(535, r.DualMonitorHeight);
    io.Byte(539, r.Marker539);
    io.Byte(540, r.DriveSummaryInBox);
    io.Byte(541, r.Marker541);
    io.Long(542, r.DefenseListColor);
    io.Byte(546, r.Marker546);
    io.Byte(547, r.DefenseSmallFonts);
    io.Byte(548, r.Marker548);
    io.Bytes(549, r.RosterSortColumn);
    io.Bytes(570, r.RosterSortOrder);
    io.Byte(591, r.RosterShowAge);
    io.Byte(592, r.RosterShowDurability);
    io.Byte(593, r.RosterShowValue);
    io.Byte(594, r.RosterTab);
    io.Byte(595, r.RosterStatsChoice);
    io.Byte(596, r.LeaderPanelMode);
    io.Byte(597, r.PartialGameInjuriesInBox);
    io.Byte(598, r.NonScoringHighlightsInBox);
    io.Byte(599, r.Marker599);
    io.Byte(600, r.Marker600);
    io.Byte(601, r.PlayersNotAvailableInBox);
    io.Byte(602, r.Marker602);
    io.Byte(603, r.HighlightRushingLong);
    io.Byte(604, r.HighlightRushingLoss);
    io.Byte(605, r.HighlightPassPlay);
    io.Byte(606, r.HighlightPuntReturn);
    io.Byte(607, r.HighlightKickReturn);
    io.Byte(608, r.HighlightInterceptions);
    io.Byte(609, r.HighlightLostFumbles);
    io.Byte(610, r.HighlightFourthDown);
    io.Byte(611, r.ReportFontSize);
    io.Byte(612, r.Marker612);
    io.Byte(613, r.ExpandedTeamTotals);
    io.Byte(614, r.Marker614);
    io.Text(615, 40, r.PhraseFileName);
    io.Byte(655, r.Marker655);
    io.Byte(656, r.Marker656);
    io.Byte(657, r.Marker657);
    io.Byte(658, r.ChalkboardHalo);
    io.Byte(659, r.Marker659);
    io.Byte(660, r.PlaySoundEffects);
    io.Byte(661, r.RefereeAnnouncements);
    io.Byte(662, r.PlaySoundVolume);
    io.Byte(663, r.CrowdNoiseVolume);
    io.Byte(664, r.RefereeWhistleVolume);
    io.Byte(665, r.RefereeAnnouncementVolume);
    io.Byte(666, r.FightSongVolume);
    io.Byte(667, r.LeaderShowPenalties);
    io.Byte(668, r.LeaderShowBlocking);
    io.Byte(669, r.AutomaticGameUpdates);
    io.Byte(670, r.Marker670);
    io.Byte(671, r.LeaderTab);
    io.Byte(672, r.Marker672);
    io.Byte(673, r.LeaderViewPrimary);
    io.Byte(674, r.LeaderViewSecondary);
    io.Byte(675, r.Marker675);
    io.Byte(676, r.Marker676);
    io.Byte(677, r.AutoBlitz);
    io.Byte(678, r.Marker678);
    io.Byte(679, r.GlobalSubstitutions);
    io.Byte(680, r.Marker680);
    io.Byte(681, r.TouchdownFightSongs);
    io.Byte(682, r.BoxScoreSectionChoice);
    io.Byte(683, r.Marker683);
    io.Byte(684, r.Marker684);
    io.Byte(685, r.HighlightDivisionLeaders);
    io.Byte(686, r.HighlightPlayerLeaders);
    io.Byte(687, r.Marker687);
    io.Byte(688, r.PlaySynopsis);
    io.Byte(689, r.NarratorRate);
    io.Byte(690, r.FullPlayByPlaySpoken);
    io.Bytes(691, r.AwardFlags);
    io.Byte(709, r.Marker709);
    io.Byte(710, r.Marker710);
    io.Byte(711, r.QuickSubShowMore);
    io.Byte(712, r.Marker712);
    io.Byte(713, r.PrintPlayByPlayInBox);
    io.Byte(714, r.CurrentEncyclopedia);
    io.Texts(715, 25, r.EncName);
    io.Byte(965, r.Marker965);
    io.Integer(966, r.SpeechVoice);
    io.Byte(968, r.Marker968);
    io.Byte(969, r.Marker969);
    io.Byte(970, r.SkillPlayerPhotos);
    io.Byte(971, r.GenericPhoto);
    io.Byte(972, r.LeaderPictureChoice);
    io.Byte(973, r.Marker973);
    io.Byte(974, r.Marker974);
    io.Byte(975, r.MeterDisplay);
    io.Bytes(976, r.Reserved976);
    io.Byte(978, r.Marker978);
    io.Byte(979, r.PlayerHistorySeasons);
    io.Byte(980, r.PlayerEncyclopediaView);
    io.Byte(981, r.Marker981);
    io.Byte(982, r.RosterPhotos);
    io.Byte(983, r.Marker983);
    io.Byte(984, r.ShowAllZipFiles);
    io.Byte(985, r.AutoplayLeaderTab);
    io.Byte(986, r.Marker986);
    io.Byte(987, r.Marker987);
    io.Byte(988, r.NarrationOption988);
    io.Byte(989, r.Marker989);
    io.Byte(990, r.UniformInsteadOfPhoto);
    io.Byte(991, r.Marker991);
    io.Byte(992, r.Marker992);
    io.Byte(993, r.ScoreboardTeamColors);
    io.Byte(994, r.Marker994);
    io.Byte(995, r.FinishGameOption995);
    io.Byte(996, r.Marker996);
    io.Long(997, r.StarPlayerLeft);
    io.Long(1001, r.StarPlayerTop);
    io.Byte(1005, r.NotablesPopUp);
    io.Byte(1006, r.Marker1006);
    io.Byte(1007, r.NarratorVolume);
    io.Byte(1008, r.Marker1008);
    io.Byte(1009, r.HomeTeamBigPlays);
    io.Byte(1010, r.Marker1010);
    io.Byte(1011, r.ScoreboardStats);
    io.Byte(1012, r.Marker1012);
    io.Byte(1013, r.PopUpResults);
    io.Byte(1014, r.PopUpResultsPause);
    io.Byte(1015, r.Marker1015);
    io.Byte(1016, r.ScoreboardDisplay);
    io.Byte(1017, r.Marker1017);
    io.Byte(1018, r.CommentsBeforeSnap);
    io.Byte(1019, r.CommentsAfterPlay);
  }
};

// The penalty window's stored position is checked against the screen it will
// open on, in the same units as `PenaltyWindowTop` and `PenaltyWindowLeft`.
struct ScreenExtent {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The program-wide set-up: the record and the values its loader derives.
struct ProgramSetup {
  ProgramSetupRecord record;
  fs::path ProgramFolder;
  // The current season folder. `record.StoredLeagueFolder` holds the same
  // folder as text with its trailing separator.
  fs::path LeagueFolder;
  // 1..99: "1st", "2nd", ... "99th".
  OneBased<std::string, 99> OrdinalTexts{};
  // Route depth classes 1..5: "S" .. "SMLB+".
  OneBased<std::string, 5> RouteDepthLabels{};
  // The answer to the "Missing League Folder!" question when the load asked
  // it; the caller keeps it as the program's last message-box answer.
  std::optional<PromptAnswer> LastMessageAnswer;
};

// Reads the set-up record of `folders.program`, upgrades and repairs it, saves
// it, and settles the season folder (asking to create it when it is missing).
// A file that cannot be read is reported through `prompt` and gives nullopt:
// the caller keeps the set-up it had. A failed save is reported and the
// loaded set-up is still returned, since its values are sound.
std::optional<ProgramSetup> LoadProgramSetup(const DataFolders& folders, const ScreenExtent& screen, Prompt& prompt);

// Writes the record into the program folder; reports a failure through
// `prompt` and returns false, leaving the old file as it was.
bool SaveProgramSetup(const ProgramSetup& setup, Prompt& prompt);

}  // namespace fb
