#pragma once
// The league rules record: a season folder's own rules and options (rules
// year, clocks, penalties by era, injuries, usage penalties, autoplay pauses,
// allowed formations, draft limits), upgraded by markers like the set-up
// record so that an older league keeps its choices and gains defaults.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/OneBased.h"
#include "platform/Prompt.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kLeagueRulesFileName = "FbRules";

// Version markers, named after their offset; the value says the fields that
// came with them are present. The loader checks them in a fixed order.
inline constexpr std::uint8_t kRulesMarker12 = 99;    // scrimmage event option
inline constexpr std::uint8_t kRulesMarker16 = 1;     // quarter length
inline constexpr std::uint8_t kRulesMarker18 = 7;     // replay challenges
inline constexpr std::uint8_t kRulesMarker21 = 1;     // overtime switch
inline constexpr std::uint8_t kRulesMarker131 = 123;  // season and game usage lists
inline constexpr std::uint8_t kRulesMarker133 = 177;  // penalty frequency and era penalty options
inline constexpr std::uint8_t kRulesMarker135 = 99;   // pre-play analysis
inline constexpr std::uint8_t kRulesMarker136 = 77;   // league play clocks
inline constexpr std::uint8_t kRulesMarker140 = 99;   // post-game injury roll
inline constexpr std::uint8_t kRulesMarker143 = 5;    // pre-set injuries
inline constexpr std::uint8_t kRulesMarker144 = 22;   // audibles
inline constexpr std::uint8_t kRulesMarker146 = 99;   // all-time record book
inline constexpr std::uint8_t kRulesMarker149 = 11;   // quarterback spikes
inline constexpr std::uint8_t kRulesMarker151 = 88;   // quarterback kneels
inline constexpr std::uint8_t kRulesMarker166 = 99;   // end zone ball spot
inline constexpr std::uint8_t kRulesMarker172 = 99;   // favourite teams
inline constexpr std::uint8_t kRulesMarker374 = 99;   // playoff folder flags
inline constexpr std::uint8_t kRulesMarker378 = 99;   // alternate reality
inline constexpr std::uint8_t kRulesMarker379 = 123;  // usage penalty levels
inline constexpr std::uint8_t kRulesMarker480 = 99;   // minimum attempts before game usage penalties
inline constexpr std::uint8_t kRulesMarker484 = 33;   // kick play event level
inline constexpr std::uint8_t kRulesMarker486 = 99;   // booth replay of scoring plays
inline constexpr std::uint8_t kRulesMarker488 = 99;   // booth replay of turnovers
inline constexpr std::uint8_t kRulesMarker489 = 99;   // defensive mismatch warning
inline constexpr std::uint8_t kRulesMarker491 = 11;   // deferred coin toss choice
inline constexpr std::uint8_t kRulesMarker494 = 99;   // private photo folder
inline constexpr std::uint8_t kRulesMarker514 = 33;   // extra-point kick line
inline constexpr std::uint8_t kRulesMarker517 = 111;  // standings scroll position
inline constexpr std::uint8_t kRulesMarker518 = 99;   // allowed formations
inline constexpr std::uint8_t kRulesMarker557 = 33;   // kickoff touchback spot
inline constexpr std::uint8_t kRulesMarker558 = 33;   // injury block
inline constexpr std::uint8_t kRulesMarker570 = 55;   // autoplay pauses
inline constexpr std::uint8_t kRulesMarker788 = 99;   // special teams coverage
inline constexpr std::uint8_t kRulesMarker790 = 99;   // team comparison columns
inline constexpr std::uint8_t kRulesMarker810 = 99;   // overtime length
inline constexpr std::uint8_t kRulesMarker812 = 199;  // draft eligibility limits

// `LeagueTypeCode`.
inline constexpr std::string_view kProfessionalLeague = "P";
inline constexpr std::string_view kCollegeLeague = "C";
inline constexpr std::string_view kDevelopmentLeague = "D";

// One record of 32000 bytes, of which the first 1321 hold fields. Arrays
// hold element 0 at [0]; `OffensivePlatoonsAllowed` and
// `DefensivePlatoonsAllowed` are indexed by formation number (element 0 is
// not a formation), the usage-penalty arrays by level 1..3.
struct LeagueRulesRecord {
  static constexpr int kLength = 32000;
  static constexpr int kBytesUsed = 1321;
  std::array<std::uint8_t, kLength> stored{};

  std::array<std::uint8_t, 4> UsagePenaltyPercent{};
  std::array<std::uint8_t, 4> UsagePenaltyGameChoice{};
  std::uint8_t SpecialTeamsUsagePenalties = 0;
  std::uint8_t RulesReserved9 = 0;
  std::uint8_t KickPlayEventLevel = 0;
  std::uint8_t ScrimmageEventOption = 0;
  std::uint8_t RulesMarker12 = 0;
  std::uint8_t AudiblesPerHalf = 0;
  std::uint8_t HomeFieldAdvantage = 0;
  std::uint8_t QuarterMinutes = 0;
  std::uint8_t RulesMarker16 = 0;
  std::uint8_t ChallengesPerGame = 0;
  std::uint8_t RulesMarker18 = 0;
  std::uint8_t HighSchoolRules = 0;
  std::uint8_t PlayOvertime = 0;
  std::uint8_t RulesMarker21 = 0;
  std::uint8_t RulesReserved22 = 0;
  std::int16_t RulesYear = 0;
  std::uint8_t GamesPerSeason = 0;
  std::uint8_t TwoPointConversions = 0;
  std::uint8_t HomeFieldOn = 0;
  std::uint8_t PlayClockForBoth = 0;
  std::uint8_t SeasonUsagePenalties = 0;
  std::uint8_t GameUsagePenalties = 0;
  std::uint8_t KickoffSpot = 0;
  std::uint8_t RulesReserved32 = 0;
  std::string GoalPostPosition;
  std::string MissedFieldGoalSpot;
  std::string LeagueLevel;  // `LeagueTypeCode`
  std::string TenMinuteTicker;
  std::uint8_t SalaryCapOn = 0;
  std::int32_t SalaryCap = 0;
  std::string LeagueName;
  std::uint8_t GameEra = 0;
  std::uint8_t RulesMarker131 = 0;
  std::uint8_t PenaltyFrequency = 0;
  std::uint8_t RulesMarker133 = 0;
  std::uint8_t PrePlayAnalysis = 0;
  std::uint8_t RulesMarker135 = 0;
  std::uint8_t RulesMarker136 = 0;
  std::uint8_t OffensePlayClock = 0;
  std::uint8_t DefensePlayClock = 0;
  std::uint8_t PostGameInjuryRoll = 0;
  std::uint8_t RulesMarker140 = 0;
  std::uint8_t RulesReserved141 = 0;
  std::uint8_t PreSetInjuries = 0;
  std::uint8_t RulesMarker143 = 0;
  std::uint8_t RulesMarker144 = 0;
  std::uint8_t AllTimeRecordBook = 0;
  std::uint8_t RulesMarker146 = 0;
  std::uint8_t LimitInjuryOption = 0;
  std::uint8_t AllowQBSpikes = 0;
  std::uint8_t RulesMarker149 = 0;
  std::uint8_t AllowQBKneels = 0;
  std::uint8_t RulesMarker151 = 0;
  std::uint8_t RulesReserved152 = 0;
  std::uint8_t PassingSeasonUsage = 0;
  std::uint8_t RushingSeasonUsage = 0;
  std::uint8_t ReceivingSeasonUsage = 0;
  std::uint8_t FieldGoalSeasonUsage = 0;
  std::uint8_t PuntingSeasonUsage = 0;
  std::uint8_t KickReturnSeasonUsage = 0;
  std::uint8_t PuntReturnSeasonUsage = 0;
  std::uint8_t PassingGameUsage = 0;
  std::uint8_t RushingGameUsage = 0;
  std::uint8_t ReceivingGameUsage = 0;
  std::uint8_t OvertimeRuleSeason = 0;    // `OvertimeRuleCode`
  std::uint8_t OvertimeRulePlayoffs = 0;  // `OvertimeRuleCode`
  std::uint8_t BallSpotEndZoneOption = 0;
  std::uint8_t RulesMarker166 = 0;
  std::uint8_t RulesReserved167 = 0;
  std::uint8_t RulesReserved168 = 0;
  std::uint8_t RulesReserved169 = 0;
  std::array<std::uint8_t, 2> RulesReserved170{};
  std::uint8_t RulesMarker172 = 0;
  std::array<std::uint8_t, 200> FavoriteTeams{};
  std::uint8_t AllTeamsOption = 0;
  std::uint8_t RulesMarker374 = 0;
  std::uint8_t IsPlayoffFolder = 0;
  std::uint8_t PlayoffFolderCreated = 0;
  std::uint8_t AlternateRealityMode = 0;
  std::uint8_t RulesMarker378 = 0;
  std::uint8_t RulesMarker379 = 0;
  std::string PlayoffSourceFolder;
  std::uint8_t RulesMarker480 = 0;
  std::uint8_t MinimumQbGame = 0;
  std::uint8_t MinimumRbGame = 0;
  std::uint8_t MinimumWrGame = 0;
  std::uint8_t RulesMarker484 = 0;
  std::uint8_t BoothReplayScoring = 0;
  std::uint8_t RulesMarker486 = 0;
  std::uint8_t BoothReplayTurnovers = 0;
  std::uint8_t RulesMarker488 = 0;
  std::uint8_t RulesMarker489 = 0;
  std::uint8_t DefensiveMismatchWarning = 0;
  std::uint8_t RulesMarker491 = 0;
  std::uint8_t DeferCoinToss = 0;
  std::uint8_t PrivatePhotoFolder = 0;
  std::uint8_t RulesMarker494 = 0;
  std::uint8_t RulesReserved495 = 0;
  std::uint8_t PenaltyRuleHolding = 0;
  std::uint8_t PenaltyRuleTripping = 0;
  std::uint8_t PenaltyRuleOffenseInterference = 0;
  std::uint8_t PenaltyRuleSnapFoul = 0;
  std::uint8_t PenaltyRuleGrounding = 0;
  std::uint8_t PenaltyRuleClipping = 0;
  std::uint8_t PenaltyRuleDefenseInterference = 0;
  std::uint8_t PenaltyRuleFacemask = 0;
  std::uint8_t PenaltyRuleIllegalContact = 0;
  std::uint8_t PenaltyRuleHorseCollar = 0;
  std::uint8_t PenaltyRuleCelebration = 0;
  std::uint8_t PenaltyRuleKickOutOfBounds = 0;
  std::uint8_t PuntTeamPenaltyOption = 0;
  std::uint8_t TouchdownFoulOnKickoff = 0;
  std::uint8_t ExtraPointFoulOnKickoff = 0;
  std::uint8_t FieldGoalFoulOption = 0;
  std::array<std::uint8_t, 2> RulesReserved512{};
  std::uint8_t RulesMarker514 = 0;
  std::uint8_t ExtraPointKickLine = 0;
  std::uint8_t StandingsScrollPosition = 0;
  std::uint8_t RulesMarker517 = 0;
  std::uint8_t RulesMarker518 = 0;
  std::array<std::uint8_t, 14> OffensivePlatoonsAllowed{};
  std::array<std::uint8_t, 17> DefensivePlatoonsAllowed{};
  std::uint8_t RulesReserved550 = 0;
  std::uint8_t RulesReserved551 = 0;
  std::uint8_t RulesReserved552 = 0;
  std::uint8_t RulesReserved553 = 0;
  std::uint8_t RulesReserved554 = 0;
  std::uint8_t RulesReserved555 = 0;
  std::uint8_t TouchbackKickoffOption = 0;
  std::uint8_t RulesMarker557 = 0;
  std::uint8_t RulesMarker558 = 0;
  std::uint8_t InjuryRate = 0;
  std::uint8_t PostGameInjuries = 0;
  std::uint8_t PreGameInjuries = 0;
  std::uint8_t MultiGameInjuries = 0;
  std::uint8_t PartialGameInjuries = 0;
  std::uint8_t LimitGamesMissed = 0;
  std::uint8_t OverusedInjuryProne = 0;
  std::uint8_t RulesReserved566 = 0;
  std::uint8_t MaximumPartialInjured = 0;
  std::uint8_t MaximumCurrentInjured = 0;
  std::uint8_t GameFatigueMeter = 0;
  std::uint8_t RulesMarker570 = 0;
  std::array<std::uint8_t, 200> PauseTeams{};
  std::uint8_t KeyPlayPauseTime = 0;
  std::uint8_t PauseOn = 0;
  std::uint8_t PauseRushingPlays = 0;
  std::uint8_t PausePassingPlays = 0;
  std::uint8_t PauseOffensiveTDs = 0;
  std::uint8_t PauseKickReturns = 0;
  std::uint8_t PausePuntReturns = 0;
  std::uint8_t PauseFieldGoals = 0;
  std::uint8_t PauseInjuries = 0;
  std::uint8_t PauseTurnovers = 0;
  std::uint8_t PauseEndOfQuarter = 0;
  std::uint8_t PauseDefensiveTouchdowns = 0;
  std::uint8_t PauseAllScoringPlays = 0;
  std::uint8_t PauseEndOfGame = 0;
  std::uint8_t PauseFourthQuarterScore = 0;
  std::uint8_t PauseFourthQuarterTime = 0;
  std::uint8_t PauseEnteredRedZone = 0;
  std::uint8_t RulesMarker788 = 0;
  std::uint8_t SpecialTeamsCoverage = 0;
  std::uint8_t RulesMarker790 = 0;
  std::array<std::uint8_t, 19> CompareChoices{};
  std::uint8_t RulesMarker810 = 0;
  std::uint8_t OvertimeMinutes = 0;
  std::uint8_t RulesMarker812 = 0;
  std::int16_t DraftAgeMinimum = 0;
  std::int16_t DraftAgeMaximum = 0;
  std::int16_t DraftYearMinimum = 0;
  std::int16_t DraftYearMaximum = 0;
  std::string RulesReserved821;

  bool IsCollege() const { return LeagueLevel == kCollegeLeague; }
  // The league's play clocks run the list index + 5 seconds.
  int OffensePlayClockSeconds() const { return OffensePlayClock + 5; }
  int DefensePlayClockSeconds() const { return DefensePlayClock + 5; }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Bytes(0, r.UsagePenaltyPercent);
    io.Bytes(4, r.UsagePenaltyGameChoice);
    io.Byte(8, r.SpecialTeamsUsagePenalties);
    io.Byte(9, r.RulesReserved9);
    io.Byte(10, r.KickPlayEventLevel);
    io.Byte(11, r.ScrimmageEventOption);
    io.Byte(12, r.RulesMarker12);
    io.Byte(13, r.AudiblesPerHalf);
    io.Byte(14, r.HomeFieldAdvantage);
    io.Byte(15, r.QuarterMinutes);
    io.Byte(16, r.RulesMarker16);
    io.Byte(17, r.ChallengesPerGame);
    io.Byte(18, r.RulesMarker18);
    io.Byte(19, r.HighSchoolRules);
    io.Byte(20, r.PlayOvertime);
    io.Byte(21, r.RulesMarker21);
    io.Byte(22, r.RulesReserved22);
    io.Integer(23, r.RulesYear);
    io.Byte(25, r.GamesPerSeason);
    io.Byte(26, r.TwoPointConversions);
    io.Byte(27, r.HomeFieldOn);
    io.Byte(28, r.PlayClockForBoth);
    io.Byte(29, r.SeasonUsagePenalties);
    io.Byte(30, r.GameUsagePenalties);
    io.Byte(31, r.KickoffSpot);
    io.Byte(32, r.RulesReserved32);
    io.Text(33, 20, r.GoalPostPosition);
    io.Text(53, 20, r.MissedFieldGoalSpot);
    io.Text(73, 1, r.LeagueLevel);
    io.Text(74, 1, r.TenMinuteTicker);
    io.Byte(75, r.SalaryCapOn);
    io.Long(76, r.SalaryCap);
    io.Text(80, 50, r.LeagueName);
    io.Byte(130, r.GameEra);
    io.Byte(131, r.RulesMarker131);
    io.Byte(132, r.PenaltyFrequency);
    io.Byte(133, r.RulesMarker133);
    io.Byte(134, r.PrePlayAnalysis);
    io.Byte(135, r.RulesMarker135);
    io.Byte(136, r.RulesMarker136);
    io.Byte(137, r.OffensePlayClock);
    io.Byte(138, r.DefensePlayClock);
    io.Byte(139, r.PostGameInjuryRoll);
    io.Byte(140, r.RulesMarker140);
    io.Byte(141, r.RulesReserved141);
    io.Byte(142, r.PreSetInjuries);
    io.Byte(143, r.RulesMarker143);
    io.Byte(144, r.RulesMarker144);
    io.Byte(145, r.AllTimeRecordBook);
    io.Byte(146, r.RulesMarker146);
    io.Byte(147, r.LimitInjuryOption);
    io.Byte(148, r.AllowQBSpikes);
    io.Byte(149, r.RulesMarker149);
    io.Byte(150, r.AllowQBKneels);
    io.Byte(151, r.RulesMarker151);
    io.Byte(152, r.RulesReserved152);
    io.Byte(153, r.PassingSeasonUsage);
    io.Byte(154, r.RushingSeasonUsage);
    io.Byte(155, r.ReceivingSeasonUsage);
    io.Byte(156, r.FieldGoalSeasonUsage);
    io.Byte(157, r.PuntingSeasonUsage);
    io.Byte(158, r.KickReturnSeasonUsage);
    io.Byte(159, r.PuntReturnSeasonUsage);
    io.Byte(160, r.PassingGameUsage);
    io.Byte(161, r.RushingGameUsage);
    io.Byte(162, r.ReceivingGameUsage);
    io.Byte(163, r.OvertimeRuleSeason);
    io.Byte(164, r.OvertimeRulePlayoffs);
    io.Byte(165, r.BallSpotEndZoneOption);
    io.Byte(166, r.RulesMarker166);
    io.Byte(167, r.RulesReserved167);
    io.Byte(168, r.RulesReserved168);
    io.Byte(169, r.RulesReserved169);
    io.Bytes(170, r.RulesReserved170);
    io.Byte(172, r.RulesMarker172);
    io.Bytes(173, r.FavoriteTeams);
    io.Byte(373, r.AllTeamsOption);
    io.Byte(374, r.RulesMarker374);
    io.Byte(375, r.IsPlayoffFolder);
    io.Byte(376, r.PlayoffFolderCreated);
    io.Byte(377, r.AlternateRealityMode);
    io.Byte(378, r.RulesMarker378);
    io.Byte(379, r.RulesMarker379);
    io.Text(380, 100, r.PlayoffSourceFolder);
    io.Byte(480, r.RulesMarker480);
    io.Byte(481, r.MinimumQbGame);
    io.Byte(482, r.MinimumRbGame);
    io.Byte(483, r.MinimumWrGame);
    io.Byte(484, r.RulesMarker484);
    io.Byte(485, r.BoothReplayScoring);
    io.Byte(486, r.RulesMarker486);
    io.Byte(487, r.BoothReplayTurnovers);
    io.Byte(488, r.RulesMarker488);
    io.Byte(489, r.RulesMarker489);
    io.Byte(490, r.DefensiveMismatchWarning);
    io.Byte(491, r.RulesMarker491);
    io.Byte(492, r.DeferCoinToss);
    io.Byte(493, r.PrivatePhotoFolder);
    io.Byte(494, r.RulesMarker494);
    io.Byte(495, r.RulesReserved495);
    io.Byte(496, r.PenaltyRuleHolding);
    io.Byte(497, r.PenaltyRuleTripping);
    io.Byte(498, r.PenaltyRuleOffenseInterference);
    io.Byte(499, r.PenaltyRuleSnapFoul);
    io.Byte(500, r.PenaltyRuleGrounding);
    io.Byte(501, r.PenaltyRuleClipping);
    io.Byte(502, r.PenaltyRuleDefenseInterference);
    io.Byte(503, r.PenaltyRuleFacemask);
    io.Byte(504, r.PenaltyRuleIllegalContact);
    io.Byte(505, r.PenaltyRuleHorseCollar);
    io.Byte(506, r.PenaltyRuleCelebration);
    io.Byte(507, r.PenaltyRuleKickOutOfBounds);
    io.Byte(508, r.PuntTeamPenaltyOption);
    io.Byte(509, r.TouchdownFoulOnKickoff);
    io.Byte(510, r.ExtraPointFoulOnKickoff);
    io.Byte(511, r.FieldGoalFoulOption);
    io.Bytes(512, r.RulesReserved512);
    io.Byte(514, r.RulesMarker514);
    io.Byte(515, r.ExtraPointKickLine);
    io.Byte(516, r.StandingsScrollPosition);
    io.Byte(517, r.RulesMarker517);
    io.Byte(518, r.RulesMarker518);
    io.Bytes(519, r.OffensivePlatoonsAllowed);
    io.Bytes(533, r.DefensivePlatoonsAllowed);
    io.Byte(550, r.RulesReserved550);
    io.Byte(551, r.RulesReserved551);
    io.Byte(552, r.RulesReserved552);
    io.Byte(553, r.RulesReserved553);
    io.Byte(554, r.RulesReserved554);
    io.Byte(555, r.RulesReserved555);
    io.Byte(556, r.TouchbackKickoffOption);
    io.Byte(557, r.RulesMarker557);
    io.Byte(558, r.RulesMarker558);
    io.Byte(559, r.InjuryRate);
    io.Byte(560, r.PostGameInjuries);
    io.Byte(561, r.PreGameInjuries);
    io.Byte(562, r.MultiGameInjuries);
    io.Byte(563, r.PartialGameInjuries);
    io.Byte(564, r.LimitGamesMissed);
    io.Byte(565, r.OverusedInjuryProne);
    io.Byte(566, r.RulesReserved566);
    io.Byte(567, r.MaximumPartialInjured);
    io.Byte(568, r.MaximumCurrentInjured);
    io.Byte(569, r.GameFatigueMeter);
    io.Byte(570, r.RulesMarker570);
    io.Bytes(571, r.PauseTeams);
    io.Byte(771, r.KeyPlayPauseTime);
    io.Byte(772, r.PauseOn);
    io.Byte(773, r.PauseRushingPlays);
    io.Byte(774, r.PausePassingPlays);
    io.Byte(775, r.PauseOffensiveTDs);
    io.Byte(776, r.PauseKickReturns);
    io.Byte(777, r.PausePuntReturns);
    io.Byte(778, r.PauseFieldGoals);
    io.Byte(779, r.PauseInjuries);
    io.Byte(780, r.PauseTurnovers);
    io.Byte(781, r.PauseEndOfQuarter);
    io.Byte(782, r.PauseDefensiveTouchdowns);
    io.Byte(783, r.PauseAllScoringPlays);
    io.Byte(784, r.PauseEndOfGame);
    io.Byte(785, r.PauseFourthQuarterScore);
    io.Byte(786, r.PauseFourthQuarterTime);
    io.Byte(787, r.PauseEnteredRedZone);
    io.Byte(788, r.RulesMarker788);
    io.Byte(789, r.SpecialTeamsCoverage);
    io.Byte(790, r.RulesMarker790);
    io.Bytes(791, r.CompareChoices);
    io.Byte(810, r.RulesMarker810);
    io.Byte(811, r.OvertimeMinutes);
    io.Byte(812, r.RulesMarker812);
    io.Integer(813, r.DraftAgeMinimum);
    io.Integer(815, r.DraftAgeMaximum);
    io.Integer(817, r.DraftYearMinimum);
    io.Integer(819, r.DraftYearMaximum);
    io.Text(821, 500, r.RulesReserved821);
  }
};

// Formations whose receivers (offence) or defensive backs (defence) outnumber
// what an era knew are switched off in an older league. Counts by formation
// number 1..13 and 1..16, taken from the formation tables.
struct FormationCounts {
  OneBased<int, 13> receivers{};
  OneBased<int, 16> defensiveBacks{};
};

// What the loader reads from the rest of the program.
struct LeagueRulesContext {
  fs::path leagueFolder;
  fs::path photosRoot;             // the data root's PlayerPhotos folder
  bool gameInProgress = false;     // `GameInProgress` "Y"
  bool internetClient = false;     // `InternetClient` "Y"
  int sideOneSeasonYear = 0;       // season year of the team in play side 1
  std::string currentLeagueLabel;  // the main window's "Current League" label
  int latestSeasonYear = 0;        // `LatestSeasonYear` before the load
  FormationCounts formations;
};

// The loaded record and the two program-wide values the loader sets.
struct LoadedLeagueRules {
  LeagueRulesRecord rules;
  fs::path PhotoFolder;
  int LatestSeasonYear = 0;
};

// Reads, upgrades, repairs and writes back the rules of the season folder.
// Gives nullopt, touching nothing, while a game is in progress or this copy
// is an internet client, and when the folder or its file cannot be read (the
// reason is shown through `prompt`). A failed write-back is reported and the
// loaded rules are still returned.
std::optional<LoadedLeagueRules> LoadLeagueRules(const LeagueRulesContext& context, Prompt& prompt);

struct ProgramState;
struct League;

// The rules of the current league folder into `league`, with the player photo
// folder and season year they decide; the inputs the loader reads from the
// program come from `state`. Skipped while a game is in progress or as an
// internet client.
void LoadRules(ProgramState& state, League& league, Prompt& prompt);

// Writes the record into the season folder; reports a failure and returns
// false, leaving the old file as it was.
bool SaveLeagueRules(const fs::path& leagueFolder, const LeagueRulesRecord& rules, Prompt& prompt);

// Sets the era's penalty options from `RulesYear` and `LeagueLevel`.
void SetEraRuleFlags(LeagueRulesRecord& rules);

}  // namespace fb
