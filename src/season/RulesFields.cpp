/*
 * Describes every control of the league rules window as data and carries out what the user does
 * with it. BuildControls ties each check, list and option group to functions that read and write
 * one rule in a record. RulesVisit holds two records: shown_, what the window displays, and live_,
 * the league's own. Setters write shown_, and also live_ when the control commits at once; Save
 * copies shown_ over live_. The constructor must repair live_ before copying it, and an action
 * that changes live_ must bring shown_ along, or Save would undo it.
 */
#include "season/RulesFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "postgame/GameResults.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

using R = LeagueRulesRecord;
using Byte = std::uint8_t R::*;

constexpr std::uint8_t kTeamSelected = 255;
// The flag arrays have 200 entries and entry 0 is unused, so 199 is the last valid slot.
constexpr int kTeamFlagSlots = 199;
constexpr int kMaxAudibles = 99;
constexpr int kMaxHomeFieldLevel = 5;
// Save accepts a rules year from this one to the last valid one, both included.
constexpr int kFirstValidRulesYear = 1919;
constexpr int kLastValidRulesYear = 2050;
// A year this early or a college league leaves the coverage rule alone.
constexpr int kCoverageYearFloor = 1920;
// TypeRulesYear switches special teams coverage on from this year and off for the years between
// the floor and it.
constexpr int kFirstCoverageYear = 2016;

// The field is a template argument, so each rule gets a plain function that needs no stored state
// and fits the function pointer in RulesCheck. The unnamed index exists only because formation
// checks share the signature. Any stored value other than 1 reads as off.
template <Byte M>
bool ReadFlag(const R& r, int) {
  return r.*M == 1;
}
template <Byte M>
void WriteFlag(R& r, int, bool on) {
  r.*M = on ? 1 : 0;
}
// Base is the value stored for the first item. Quarter minutes use 1, so a stored 15 is item 14,
// "15 minutes"; a stored 0 would read as -1, which is no item.
template <Byte M, int Base = 0>
int ReadItem(const R& r, int) {
  return r.*M - Base;
}
// Reverses ReadItem. The result is cut to one byte, so item plus Base must stay within 255;
// SetList checks the item against the list first.
template <Byte M, int Base = 0>
void WriteItem(R& r, int, int item) {
  r.*M = static_cast<std::uint8_t>(item + Base);
}

template <Byte M>
RulesCheck Check() {
  return {&ReadFlag<M>, &WriteFlag<M>};
}
// The stored value depends only on an item's position. Inserting or reordering items changes what
// existing league records mean.
template <Byte M, int Base = 0>
RulesList List(std::vector<std::string> items) {
  return {std::move(items), &ReadItem<M, Base>, &WriteItem<M, Base>};
}

// `head` first, then prefix + n × scale + suffix for n = from..to.
std::vector<std::string> Series(std::initializer_list<std::string_view> head, int from, int to, std::string_view suffix,
                                int scale = 1, std::string_view prefix = {}) {
  std::vector<std::string> items(head.begin(), head.end());
  // With "None" as head, 1 to 12 and a scale of 50, the items are None, 50, 100 up to 600. Item 3
  // reads 150, but the record stores 3. The head also supplies singular forms such as "1 Player",
  // with the loop then starting at 2.
  for (int n = from; n <= to; ++n)
    items.push_back(std::string(prefix) + std::to_string(n * scale) + std::string(suffix));
  return items;
}

// This rule is stored as text, not as a number. Only "Y", with blanks around it ignored, reads as
// on.
bool ReadTicker(const R& r, int) { return TrimBlanks(r.TenMinuteTicker) == "Y"; }
void WriteTicker(R& r, int, bool on) { r.TenMinuteTicker = on ? "Y" : "N"; }

bool ReadLimitInjury(const R& r, int) { return r.LimitGamesMissed == 1; }
// One check sets two fields to the same value, while reading looks at LimitGamesMissed alone.
void WriteLimitInjury(R& r, int, bool on) { r.LimitGamesMissed = r.LimitInjuryOption = on ? 1 : 0; }

// The sign of the index picks the side: 3 is offensive formation 3 and -3 is defensive formation
// 3. BuildControls numbers both from 1, so 0 is not used.
bool ReadFormation(const R& r, int index) {
  return index > 0 ? r.OffensivePlatoonsAllowed[static_cast<std::size_t>(index)] == 1
                   : r.DefensivePlatoonsAllowed[static_cast<std::size_t>(-index)] == 1;
}
void WriteFormation(R& r, int index, bool on) {
  (index > 0 ? r.OffensivePlatoonsAllowed[static_cast<std::size_t>(index)]
             : r.DefensivePlatoonsAllowed[static_cast<std::size_t>(-index)]) = on ? 1 : 0;
}

int ReadSeasonLevel(const R& r, int k) { return r.UsagePenaltyPercent[static_cast<std::size_t>(k)]; }
// The item is stored as it stands. The season list starts at 100%, so a stored 10 shows "110% Of
// Real Life Usage".
void WriteSeasonLevel(R& r, int k, int item) {
  r.UsagePenaltyPercent[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(item);
}
int ReadGameLevel(const R& r, int k) { return r.UsagePenaltyGameChoice[static_cast<std::size_t>(k)]; }
// The game list starts at 5%, so a stored 5 shows "10% Of Real Life Usage", not 5%. Index k is 1
// to 3 for Mild, Moderate and Major.
void WriteGameLevel(R& r, int k, int item) {
  r.UsagePenaltyGameChoice[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(item);
}

// A spot other than 30, 35 or 40 gives -1, so no option matches it.
int ReadKickoffLine(const R& r) {
  switch (r.KickoffSpot) {
    case 30:
      return 0;
    case 35:
      return 1;
    case 40:
      return 2;
    default:
      return -1;
  }
}
// Options 0, 1 and 2 store 30, 35 and 40; SetOption has already refused other numbers.
void WriteKickoffLine(R& r, int option) { r.KickoffSpot = static_cast<std::uint8_t>(30 + 5 * option); }

int ReadGoalpost(const R& r) {
  const std::string_view at = TrimBlanks(r.GoalPostPosition);
  return at == "ENDLINE" ? 0 : at == "GOALLINE" ? 1 : -1;
}
void WriteGoalpost(R& r, int option) { r.GoalPostPosition = option == 0 ? "ENDLINE" : "GOALLINE"; }

constexpr std::array<std::string_view, 3> kMissSpots = {"LINE+7", "LINE", "20"};
// Unlike the other text options, an unknown text falls back to option 1, "LINE", instead of -1.
int ReadMissSpot(const R& r) {
  const std::string_view spot = TrimBlanks(r.MissedFieldGoalSpot);
  return spot == kMissSpots[0] ? 0 : spot == kMissSpots[2] ? 2 : 1;
}
void WriteMissSpot(R& r, int option) { r.MissedFieldGoalSpot = kMissSpots[static_cast<std::size_t>(option)]; }

// The order must match the league type options in BuildControls, since an option's number is used
// directly as the index here.
constexpr std::array<std::string_view, 3> kLeagueLevels = {kProfessionalLeague, kDevelopmentLeague, kCollegeLeague};
int ReadLeagueLevel(const R& r) {
  const auto at = std::find(kLeagueLevels.begin(), kLeagueLevels.end(), TrimBlanks(r.LeagueLevel));
  return at == kLeagueLevels.end() ? -1 : static_cast<int>(at - kLeagueLevels.begin());
}
void WriteLeagueLevel(R& r, int option) { r.LeagueLevel = kLeagueLevels[static_cast<std::size_t>(option)]; }

// Overtime rules are stored as 1 and 2 but shown as options 0 and 1. Any other code gives -1.
template <Byte M>
int ReadRuleCode(const R& r) {
  return r.*M == 1 ? 0 : r.*M == 2 ? 1 : -1;
}
template <Byte M>
void WriteRuleCode(R& r, int option) {
  r.*M = static_cast<std::uint8_t>(option + 1);
}
// Options 0 to 2 are stored unchanged. The field is unsigned, so only the upper bound needs a
// test.
template <Byte M>
int ReadSpot(const R& r) {
  return r.*M <= 2 ? r.*M : -1;
}
template <Byte M>
void WriteSpot(R& r, int option) {
  r.*M = static_cast<std::uint8_t>(option);
}

template <Byte M>
RulesOptions OvertimeRule() {
  return {{{"", "Sudden Death", "Game ends on the first score."},
           {"", "2010 Rule Change", "Both teams guaranteed a possesion unless the first team scores a touchdown."}},
          &ReadRuleCode<M>,
          &WriteRuleCode<M>};
}
template <Byte M>
RulesOptions Touchback(std::string_view control) {
  return {{{control, "20", ""}, {control, "25", ""}, {control, "30", ""}}, &ReadSpot<M>, &WriteSpot<M>};
}

// Twenty-one items with "Realistic" in the middle at 10. Item 1 is "90% Fewer", item 9 "10%
// Fewer", item 11 "10% More" and item 20 "100% More".
std::vector<std::string> PenaltyFrequencyItems() {
  std::vector<std::string> items{"None"};
  for (int i = 1; i <= 9; ++i) items.push_back(std::to_string(10 * (10 - i)) + "% Fewer");
  items.emplace_back("Realistic");
  for (int i = 11; i <= 20; ++i) items.push_back(std::to_string(10 * (i - 10)) + "% More");
  return items;
}

// The first item of the fourth-quarter list, which switches that pause off.
constexpr std::string_view kNoFourthQuarterPause = "-----------------------------------";
constexpr std::string_view kExemptionTip = "Players exceeding this real life total are not subject to usage penalties.";
constexpr std::string_view kUsageLevelLabels[] = {"Mild", "Moderate", "Major"};

// Adds the controls tab by tab. FindRulesControl depends on this order where control names repeat,
// because it returns the first match.
std::vector<RulesControl> BuildControls() {
  using T = RulesTab;
  constexpr auto kAtOnce = RulesCommit::AtOnce;
  constexpr auto kSave = RulesCommit::OnSave;
  std::vector<RulesControl> c;
  // Fills one entry and appends it. The entry starts without a special rule; the two controls that
  // have one get it through c.back() right after their own call.
  const auto add = [&c](T tab, std::string_view frame, std::string_view control, std::string_view label,
                        RulesCommit commit, auto body, std::string_view toolTip = {}) {
    RulesControl entry{tab, frame, control, label, toolTip, commit, RulesRule::None, std::move(body)};
    c.push_back(std::move(entry));
  };

  // Basic Rules.
  add(T::Basic, "Misc", "MinuteList", "Minutes/Quarter", kAtOnce,
      List<&R::QuarterMinutes, 1>(Series({}, 1, 20, " minutes")));
  // Text boxes carry no read or write function. RulesTextValue supplies their text, and Save takes
  // what was typed.
  add(T::Basic, "Misc", "Text2", "Season Length", kSave, RulesText{RulesTextField::SeasonLength});
  add(T::Basic, "Misc", "ExtraPointKickLineList", "XPA Kick Line", kSave,
      List<&R::ExtraPointKickLine>({"2 Yard Line", "15 Yard Line"}));
  // Item 0 leaves the advantage to the park, and items 1 to 5 are the level itself, which is how
  // HomeFieldCaption reads the field.
  add(T::Basic, "Misc", "HomefieldList", "", kAtOnce,
      List<&R::HomeFieldAdvantage>(Series({"Use Actual Stadium"}, 1, kMaxHomeFieldLevel, "", 1, "Advantage Of ")));
  add(T::Basic, "Misc", "HOMEFIELDCHECK", "Home Field Advantage", kSave, Check<&R::HomeFieldOn>());
  add(T::Basic, "Misc", "TwoPointCheck", "Two Point Conversions", kSave, Check<&R::TwoPointConversions>());
  add(T::Basic, "Misc", "TICKERCHECK", "Ten Minute Ticker", kSave, RulesCheck{&ReadTicker, &WriteTicker});
  add(T::Basic, "Misc", "HighSchoolCheck", "High School Rules", kSave, Check<&R::HighSchoolRules>());
  add(T::Basic, "Misc", "PrePlayAnalysisCheck", "Display Offense Pre-Play Analysis", kSave,
      Check<&R::PrePlayAnalysis>());
  add(T::Basic, "Misc", "AllTimeRecordCheck", "Include League Records In All-Time Record Book", kSave,
      Check<&R::AllTimeRecordBook>());
  add(T::Basic, "Misc", "SpecialTeamsCoverageCheck", "Special Teams Coverage Option", kSave,
      Check<&R::SpecialTeamsCoverage>(),
      " Special Teams Coverage Rules Option Is Available For Pro Teams 2016 To Present. ");
  add(T::Basic, "Misc", "DeferCheck", "Defer Coin Toss Choice To 2nd Half", kSave, Check<&R::DeferCoinToss>());
  add(T::Basic, "Misc", "DefensiveMismatchWarningCheck", "Display Defensive Mismatch Warning Box", kSave,
      Check<&R::DefensiveMismatchWarning>(), " Warn when the offense has the defense over matched with receivers. ");
  add(T::Basic, "Misc", "AllowQBKneelsCheck", "Allow QB Kneels", kSave, Check<&R::AllowQBKneels>());
  add(T::Basic, "Misc", "AllowQBBallSpikesCheck", "Allow QB Ball Spikes", kSave, Check<&R::AllowQBSpikes>());
  add(T::Basic, "Kickoff Line", "KickoffLine", "", kSave,
      RulesOptions{{{"Option30", "30", ""}, {"Option35", "35", ""}, {"Option40", "40", ""}},
                   &ReadKickoffLine,
                   &WriteKickoffLine});
  add(T::Basic, "Goalpost Location", "GoalpostLocation", "", kSave,
      RulesOptions{
          {{"ENDLINEOPTION", "Endline", ""}, {"GOALLINEOPTION", "Goaline", ""}}, &ReadGoalpost, &WriteGoalpost});
  add(T::Basic, "Field Goal Miss Line", "MissedFieldGoalSpot", "", kSave,
      RulesOptions{{{"KICKSPOTOPTION", "Kick Spot", ""},
                    {"SCRIMMAGELINEOPTION", "Scrimmage Line", ""},
                    {"YARD20OPTION", "20 Yard Line", ""}},
                   &ReadMissSpot,
                   &WriteMissSpot});
  add(T::Basic, "Replay Challenges", "ChallengeList", "", kAtOnce,
      List<&R::ChallengesPerGame>(Series({"None"}, 1, 9, "")));
  add(T::Basic, "Replay Challenges", "ScoringPlaysBoothReplayCheck", "Booth Replay All Scoring Plays", kSave,
      Check<&R::BoothReplayScoring>());
  add(T::Basic, "Replay Challenges", "TurnoverPlaysBoothReplayCheck", "Booth Replay All Turnovers", kSave,
      Check<&R::BoothReplayTurnovers>());
  add(T::Basic, "Audibles", "AudiblesList", "", kAtOnce,
      List<&R::AudiblesPerHalf>(Series({"None"}, 1, kMaxAudibles, "/half")));
  add(T::Basic, "Pro Overtime - Season", "PlayOvertimeCheck", "Play Overtime", kSave, Check<&R::PlayOvertime>());
  add(T::Basic, "Pro Overtime - Season", "ProOvertimeOption", "", kSave, OvertimeRule<&R::OvertimeRuleSeason>());
  // Base 1 makes the stored value the number of minutes: item 0, "1 Minute", is stored as 1 and
  // item 14 as 15.
  add(T::Basic, "Pro Overtime - Season", "OvertimeLengthList", "Length", kSave,
      List<&R::OvertimeMinutes, 1>(Series({"1 Minute"}, 2, 15, " Minutes")));
  add(T::Basic, "Pro Overtime - Playoff", "ProPlayoffOvertimeOption", "", kSave,
      OvertimeRule<&R::OvertimeRulePlayoffs>());
  add(T::Basic, "Touchback: Punt, Int, Fumble", "BallSpotEndZOneOption", "", kAtOnce,
      Touchback<&R::BallSpotEndZoneOption>("BallSpotEndZOneOption"));
  add(T::Basic, "Touchback: Kickoff", "TouchbackKickoff", "", kAtOnce,
      Touchback<&R::TouchbackKickoffOption>("TouchbackKickoff"));

  // Structure.
  add(T::Structure, "League Type", "LeagueType", "", kSave,
      RulesOptions{{{"PROOPTION", "Pro League", ""},
                    {"DRAFTOPTION", "Draft League", ""},
                    {"COLLEGEOPTION", "College League", ""}},
                   &ReadLeagueLevel,
                   &WriteLeagueLevel});
  add(T::Structure, "Game Era", "GameEraList", "", kSave,
      List<&R::GameEra>({"Standard Off/Def Blend", "Historical Average", "1920's", "1930's", "1940's", "1950's",
                         "1960's", "1970's", "1980's", "1990's", "2000's"}));
  add(T::Structure, "Internet Play Clock", "PlayClockCheck", "Use Play Clock", kSave, Check<&R::PlayClockForBoth>());
  // The record stores the position, not the seconds. Item 0 is 5 seconds, so 30 seconds is stored
  // as 25.
  add(T::Structure, "Internet Play Clock", "OffenseList", "Offense", kAtOnce,
      List<&R::OffensePlayClock>(Series({}, 5, 180, " seconds")));
  add(T::Structure, "Internet Play Clock", "DefenseList", "Defense", kAtOnce,
      List<&R::DefensePlayClock>(Series({}, 5, 180, " seconds")));
  add(T::Structure, "Salary Cap", "SALARYCAPCHECK", "Use Salary Cap", kSave, Check<&R::SalaryCapOn>());
  add(T::Structure, "Salary Cap", "SALARYTEXT", "$", kSave, RulesText{RulesTextField::SalaryCap},
      "Salary cap in thousands.");
  add(T::Structure, "Alternate Reality", "AlternateRealityCheck",
      "Alternate Reality (Play analysis and usage rules disabled)", kAtOnce, Check<&R::AlternateRealityMode>());
  // Must directly follow the Alternate Reality check, as it marks whatever entry was added last.
  // SetCheck uses the mark to call SetAlternateReality.
  c.back().rule = RulesRule::AlternateReality;
  add(T::Structure, "Player Photos", "PrivateLeaguePhotoFolderCheck",
      "Locate Player Photos in Sub-Folder of brellin-data\\football\\PlayerPhotos", kSave,
      Check<&R::PrivatePhotoFolder>());
  add(T::Structure, "Opening Menu Favorite Teams", "TeamListNote",
      "Select team(s) to be highlighted on the opening program display.", kSave, RulesNote{});
  add(T::Structure, "Opening Menu Favorite Teams", "TeamList", "", kAtOnce, RulesTeams{RulesTeamField::Favorite});
  add(T::Structure, "Opening Menu Favorite Teams", "SelectAllTeamsFavoriteCommand", "Select All Teams", kAtOnce,
      RulesCommand{RulesAction::SelectAllFavorites});
  add(T::Structure, "Opening Menu Favorite Teams", "ClearFavoriteTeamSelectionCommand", "Clear Team Selection", kAtOnce,
      RulesCommand{RulesAction::ClearFavorites});
  add(T::Structure, "Opening Menu Favorite Teams", "HighlightAllTeamsCheck", "Highlight All Teams In Standings", kSave,
      Check<&R::AllTeamsOption>());
  add(T::Structure, "", kEraSuggestionControl, "Historical Average Era Is Recommended For This League", kSave,
      RulesNote{}, " This League Contains Teams From Multiple Seasons. ");

  // Usage.
  add(T::Usage, "Game Usage", "GAMEFATIGUECHECK", "Game Usage Penalties", kSave, Check<&R::GameUsagePenalties>());
  // The three level lists share one control name and differ by index k. A search by name finds
  // only the first, Mild.
  for (int k = 1; k <= 3; ++k)
    add(T::Usage, "Game Usage", "GameList", kUsageLevelLabels[k - 1], kAtOnce,
        RulesList{Series({}, 5, 50, "% Of Real Life Usage"), &ReadGameLevel, &WriteGameLevel, k});
  add(T::Usage, "Game Usage", "GameExemptionsNote", "Game Usage Exemptions", kSave, RulesNote{});
  // The ending of this control name matters. The reset to default usage finds the exemption lists
  // by "GameUsageList" and "SeasonUsageList", so a list renamed without it would be left out.
  add(T::Usage, "Game Usage", "PassingGameUsageList", "Passing Attempts", kSave,
      List<&R::PassingGameUsage>(Series({"None"}, 1, 30, "/game")), kExemptionTip);
  add(T::Usage, "Game Usage", "RushingGameUsageList", "Rushing Attempts", kSave,
      List<&R::RushingGameUsage>(Series({"None"}, 1, 20, "/game")), kExemptionTip);
  add(T::Usage, "Game Usage", "ReceivingGameUsageList", "Receptions", kSave,
      List<&R::ReceivingGameUsage>(Series({"None"}, 1, 10, "/game")), kExemptionTip);
  add(T::Usage, "Game Usage", "MinimumQbGameCheck", "Allow all QB's 20 attempts before game usage penalties apply.",
      kSave, Check<&R::MinimumQbGame>());
  add(T::Usage, "Game Usage", "MinimumRbGameCheck", "Allow all RB's 5 attempts before game usage penalties apply.",
      kSave, Check<&R::MinimumRbGame>());
  add(T::Usage, "Game Usage", "MinimumWrGameCheck", "Allow all Receivers 3 catches before game usage penalties apply.",
      kSave, Check<&R::MinimumWrGame>());
  add(T::Usage, "Game Usage", "GameUsageNote",
      "Players exceeding per game minimums are not subject to game usage penalties.", kSave, RulesNote{});
  add(T::Usage, "Season Usage", "SEASONFATIGUECHECK", "Season Usage Penalties", kSave,
      Check<&R::SeasonUsagePenalties>());
  add(T::Usage, "Season Usage", "SpecialTeamsCheck", "Special Teams Usage Penalties", kSave,
      Check<&R::SpecialTeamsUsagePenalties>());
  for (int k = 1; k <= 3; ++k)
    add(T::Usage, "Season Usage", "SeasonList", kUsageLevelLabels[k - 1], kAtOnce,
        RulesList{Series({}, 100, 200, "% Of Real Life Usage"), &ReadSeasonLevel, &WriteSeasonLevel, k});
  add(T::Usage, "Season Usage", "SeasonExemptionsNote", "Season Usage Exemptions", kSave, RulesNote{});
  // Season exemptions are stored in steps, with a step size that differs by list. Item 4 here
  // means 200 passing attempts, while item 4 of the field goal list means 20.
  add(T::Usage, "Season Usage", "PassingSeasonUsageList", "Passing Attempts", kSave,
      List<&R::PassingSeasonUsage>(Series({"None"}, 1, 12, "", 50)), kExemptionTip);
  add(T::Usage, "Season Usage", "RushingSeasonUsageList", "Rushing Attempts", kSave,
      List<&R::RushingSeasonUsage>(Series({"None"}, 1, 8, "", 50)), kExemptionTip);
  add(T::Usage, "Season Usage", "ReceivingSeasonUsageList", "Receptions", kSave,
      List<&R::ReceivingSeasonUsage>(Series({"None"}, 1, 10, "", 10)), kExemptionTip);
  add(T::Usage, "Season Usage", "FieldGoalSeasonUsageList", "Field Goals", kSave,
      List<&R::FieldGoalSeasonUsage>(Series({"None"}, 1, 10, "", 5)), kExemptionTip);
  add(T::Usage, "Season Usage", "PuntingSeasonUsageList", "Punts", kSave,
      List<&R::PuntingSeasonUsage>(Series({"None"}, 1, 10, "", 10)), kExemptionTip);
  add(T::Usage, "Season Usage", "KickReturnSeasonUsageList", "Kick Returns", kSave,
      List<&R::KickReturnSeasonUsage>(Series({"None"}, 1, 10, "", 5)), kExemptionTip);
  add(T::Usage, "Season Usage", "PuntReturnSeasonUsageList", "Punt Returns", kSave,
      List<&R::PuntReturnSeasonUsage>(Series({"None"}, 1, 10, "", 5)), kExemptionTip);
  add(T::Usage, "Season Usage", "SeasonUsageNote",
      "Players whose real life totals exceed these minimums are not subject to season usage penalties.", kSave,
      RulesNote{});
  add(T::Usage, "", "Command3", "Default Usage Penalties", kAtOnce, RulesCommand{RulesAction::DefaultUsagePenalties});

  // Injuries.
  constexpr std::string_view kInjuries = "Injury Rules";
  add(T::Injuries, kInjuries, "InjuryHeading", "League Injury Preferences", kSave, RulesNote{});
  add(T::Injuries, kInjuries, "InjuryRateList", "Injury Rate (Frequency and Duration)", kSave,
      List<&R::InjuryRate>({"None", "Low", "Normal", "High"}));
  // Item numbers equal player counts, and 0 stands for no limit.
  add(T::Injuries, kInjuries, "MaximumPartialInjuredList", "Maximum Partial Game Injuries Per Team", kSave,
      List<&R::MaximumPartialInjured>(Series({"No Limit", "1 Player"}, 2, 20, " Players")));
  add(T::Injuries, kInjuries, "MaximumCurrentInjuredList", "Maximum Current Injured Players Per Roster", kSave,
      List<&R::MaximumCurrentInjured>(Series({"No Limit", "1 Player"}, 2, 20, " Players")));
  add(T::Injuries, kInjuries, "AbusedPlayerInjuryCheck", "Overused Players More Injury Prone", kSave,
      Check<&R::OverusedInjuryProne>(),
      " Players exceeding real life usage are more likely to incur additional partial or multi-game injuries. ");
  add(T::Injuries, kInjuries, "PreGameInjuriesCheck",
      "Pre-Game Injuries - Occasional one game injuries prior to the start of a game.", kSave,
      Check<&R::PreGameInjuries>(), "Allow minor injuries to carry over to upcoming weeks.");
  add(T::Injuries, kInjuries, "PartialGameInjuriesCheck", "Partial Game Injuries ", kSave,
      Check<&R::PartialGameInjuries>());
  add(T::Injuries, kInjuries, "PartialGameNote",
      "Injuries ranging from a single play to doubtful return status. Uses Durability-In-Game player rating.", kSave,
      RulesNote{});
  add(T::Injuries, kInjuries, "MultiGameInjuriesCheck", "Mult-Game Injuries", kSave, Check<&R::MultiGameInjuries>());
  add(T::Injuries, kInjuries, "MultiGameNote",
      "Game ending and multiple game injuries. Uses Durability-Multi-Game player rating.", kSave, RulesNote{});
  add(T::Injuries, kInjuries, "LimitInjuryCheck", "Limit Regular Season Games Missed To Real Life Total", kSave,
      RulesCheck{&ReadLimitInjury, &WriteLimitInjury},
      " Injuries may extend into the playoffs. This rule does not apply when Overused Players injuries is selected. ");
  add(T::Injuries, kInjuries, "PreSetInjuryCheck", "Pre-Set Injuries - Injuries scheduled from the roster screen.",
      kSave, Check<&R::PreSetInjuries>(), " Schedule Games Missed Due To Injury. ");
  add(T::Injuries, kInjuries, "PostgameInjuryCheck", "Post-Game Injuries - Injuries added or extended after the game.",
      kSave, Check<&R::PostGameInjuries>(), "Allow minor injuries to carry over to upcoming weeks.");
  for (std::string_view note :
       {"+ Strong: Won't miss much time during a game.", "Average: Will occasionally miss time.",
        "- Weak: Will frequently miss time.",
        "Multi-Game Durability ratings range from 0 to 10. Zero rated players will miss large portions of the season "
        "while 10 rated players will very rarely miss a complete game.",
        "Temporary and probable injuries are not counted in team limits.",
        "Note: Shaken-up  players who remain in the game do so at full strength."})
    add(T::Injuries, kInjuries, "InjuryNote", note, kSave, RulesNote{});

  // Fatigue Meter.
  add(T::Fatigue, "", "GameFatigueMeterCheck", "Game Fatigue Meter", kSave, Check<&R::GameFatigueMeter>());
  constexpr std::string_view kRanges = "Game Fatigue Meter Ranges";
  for (std::string_view note :
       {"90 to 100: Full Strength.",
        "80 to 89: Beginning to fatigue. No penalties but fatigue meter drops more rapidly and refreshes more slowly.",
        "0 to 79: Fatigued. Usage penaltes that worsen as the game fatigue meter gets lowers. Meter drops quickly "
        "while playing and refreshes more slowly when resting.",
        "Game Fatigue Meter uses player Durability-In-Game rating, game, and season usage."})
    add(T::Fatigue, kRanges, "FatigueNote", note, kSave, RulesNote{});

  // Penalties.
  add(T::Penalties, "", "RulesYearText", "Rules Year", kAtOnce, RulesText{RulesTextField::RulesYear});
  // Marks the rules year box just added, so nothing may be inserted between the two statements.
  c.back().rule = RulesRule::RulesYear;
  add(T::Penalties, "", "DefaultRulesCommand", "Default Rules", kAtOnce, RulesCommand{RulesAction::DefaultRules});
  // The item is stored directly, so an unchanged frequency is 10, not 0.
  add(T::Penalties, "Penalty Frequency", "PenaltyList", "", kAtOnce,
      List<&R::PenaltyFrequency>(PenaltyFrequencyItems()));
  constexpr std::string_view kSpecial = "Special Situations";
  add(T::Penalties, kSpecial, "PenaltySpecialSituationCheck", "Defensive Penalty On Successful XP - Enforce On Kickoff",
      kSave, Check<&R::ExtraPointFoulOnKickoff>());
  add(T::Penalties, kSpecial, "PenaltySpecialSituationCheck", "Defensive Personal Foul On TD - Enforce On Kickoff",
      kSave, Check<&R::TouchdownFoulOnKickoff>());
  add(T::Penalties, kSpecial, "PenaltySpecialSituationCheck",
      "Defensive Personal Foul On Successful  FG - Option To Apply To Next Play Or On Kickoff", kSave,
      Check<&R::FieldGoalFoulOption>());
  add(T::Penalties, kSpecial, "PenaltySpecialSituationCheck",
      "Penalty On Punt Team - Option To Apply To Next Play Or Re-Punt", kSave, Check<&R::PuntTeamPenaltyOption>());
  constexpr std::string_view kGeneral = "General Penalty Options";
  // These lists store the position: 0 for 10 yards and 1 for 15. In the two lists below, 0 means
  // that the penalty does not apply.
  const std::vector<std::string> tenOrFifteen{"10 yards", "15 yards"};
  const std::vector<std::string> notOrFive{"N/A", "5 yards"};
  const std::vector<std::string> notOrFifteen{"N/A", "15 yards"};
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Offense - Holding", kSave,
      List<&R::PenaltyRuleHolding>(tenOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Offense - Tripping", kSave,
      List<&R::PenaltyRuleTripping>(tenOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Offense - Interference", kSave,
      List<&R::PenaltyRuleOffenseInterference>(tenOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Offense - Snap Infraction", kSave,
      List<&R::PenaltyRuleSnapFoul>(notOrFive));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Offense - Grounding", kSave,
      List<&R::PenaltyRuleGrounding>(tenOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Clipping", kSave, List<&R::PenaltyRuleClipping>(tenOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Defense - Interference", kSave,
      List<&R::PenaltyRuleDefenseInterference>({"Spot Of Foul", "15 Yards"}));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Defense - Facemask", kSave,
      List<&R::PenaltyRuleFacemask>({"N/A", "5 yards", "15 yards", "5 or 15 yards"}));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Defense - Illegal Contact", kSave,
      List<&R::PenaltyRuleIllegalContact>(notOrFive));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Horse Collar Tackle", kSave,
      List<&R::PenaltyRuleHorseCollar>(notOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Excessive Celebration/Taunting", kSave,
      List<&R::PenaltyRuleCelebration>(notOrFifteen));
  add(T::Penalties, kGeneral, "PenaltyOptionList", "Kick OB", kSave,
      List<&R::PenaltyRuleKickOutOfBounds>({"Spot or 20", "35", "40"}));

  // Formations: three on each side stay allowed whatever the league says.
  add(T::Formations, "", "FormationsNote", "Select Allowable Formations.", kSave, RulesNote{});
  // Formations 1, 2 and the last one are fixed, and SetCheck ignores a click on a fixed check. The
  // positive index selects the offensive table in ReadFormation and WriteFormation.
  for (int n = 1; n <= kOffenseFormationCount; ++n)
    add(T::Formations, "Offense", "OplatCheck", kFormationTables.offenseFormationNames[static_cast<std::size_t>(n)],
        kSave, RulesCheck{&ReadFormation, &WriteFormation, n, n <= 2 || n == kOffenseFormationCount});
  // The negative index selects the defensive table; the same three positions are fixed.
  for (int n = 1; n <= kDefenseFormationCount; ++n)
    add(T::Formations, "Defense", "DplatCheck", kFormationTables.defenseFormationNames[static_cast<std::size_t>(n)],
        kSave, RulesCheck{&ReadFormation, &WriteFormation, -n, n <= 2 || n == kDefenseFormationCount});

  // Quick Play.
  add(T::QuickPlay, "", "QuickPlayNote",
      "Quick Play Pauses Apply When The LIVE Tab On The Scheduled Games Screen Is Selected.", kSave, RulesNote{});
  add(T::QuickPlay, "Pause Teams", "PauseTeamList", "", kAtOnce, RulesTeams{RulesTeamField::Pause});
  add(T::QuickPlay, "Pause Teams", "SelectAllPauseTeamsCommand", "Select All Teams", kAtOnce,
      RulesCommand{RulesAction::SelectAllPauseTeams});
  add(T::QuickPlay, "Pause Teams", "ClearAllPauseTeamsCommand", "Clear Team Selection", kAtOnce,
      RulesCommand{RulesAction::ClearPauseTeams});
  constexpr std::string_view kKeyPlays = "Key Play Pauses";
  add(T::QuickPlay, kKeyPlays, "KeyPlayPauseTimeList", "Key Play Pause Time", kSave,
      List<&R::KeyPlayPauseTime>(Series({"Click To Continue", "1 second"}, 2, 15, " seconds")));
  // Shared by the six lists measured in yards. The item number is the distance itself, and 0
  // switches that pause off.
  const auto yards = Series({"No Pauses", "1 yard"}, 2, 99, " yards");
  add(T::QuickPlay, kKeyPlays, "PauseRushingPlaysList", "Rushing Play Minimum", kSave,
      List<&R::PauseRushingPlays>(yards));
  add(T::QuickPlay, kKeyPlays, "PausePassingPlaysList", "Pass Play Minimum", kSave, List<&R::PausePassingPlays>(yards));
  add(T::QuickPlay, kKeyPlays, "PauseOffensiveTDsList", "Offensive TDs Minimum", kSave,
      List<&R::PauseOffensiveTDs>(yards));
  add(T::QuickPlay, kKeyPlays, "PausePuntReturnList", "Punt Return Minimum", kSave, List<&R::PausePuntReturns>(yards));
  add(T::QuickPlay, kKeyPlays, "PauseKickReturnList", "Kick Return Minimum", kSave, List<&R::PauseKickReturns>(yards));
  add(T::QuickPlay, kKeyPlays, "PauseFieldGoalList", "Field Goal Minimum", kSave, List<&R::PauseFieldGoals>(yards));
  add(T::QuickPlay, kKeyPlays, "PauseInjuryList", "Injury Minimum", kSave,
      List<&R::PauseInjuries>(Series({"No Pauses", "1 game"}, 2, 99, " games")));
  add(T::QuickPlay, kKeyPlays, "PauseTurnoversCheck", "Turnovers", kSave, Check<&R::PauseTurnovers>());
  add(T::QuickPlay, kKeyPlays, "PauseDefensiveTouchdownCheck", "Defensive Touchdowns", kSave,
      Check<&R::PauseDefensiveTouchdowns>());
  add(T::QuickPlay, kKeyPlays, "PauseAllScoringPlaysCheck", "All Scoring Plays", kSave,
      Check<&R::PauseAllScoringPlays>());
  add(T::QuickPlay, kKeyPlays, "PauseEndOfQuarterCheck", "End Of Quarter", kSave, Check<&R::PauseEndOfQuarter>());
  add(T::QuickPlay, kKeyPlays, "endOfGameCheck", "End Of Game", kSave, Check<&R::PauseEndOfGame>());
  add(T::QuickPlay, kKeyPlays, "PauseEnteredRedZoneCheck", "Entered Red Zone", kSave, Check<&R::PauseEnteredRedZone>());
  // The field is called PauseOn, but what it holds is whether pauses are skipped in blowouts. A 1
  // therefore means fewer pauses, not more.
  add(T::QuickPlay, kKeyPlays, "BlowoutSkipPauseCheck", "Skip Pauses In Blowouts", kSave, Check<&R::PauseOn>());
  // Item 0 is off and the others equal the minutes remaining.
  add(T::QuickPlay, "Fourth Quarter", "Pause4thQuarterTimeList", "Time Remaining", kSave,
      List<&R::PauseFourthQuarterTime>(Series({kNoFourthQuarterPause, "1 Minute"}, 2, 15, " Minutes")));
  // Item 0 requires a tied score, and item n allows a gap of up to n points.
  add(T::QuickPlay, "Fourth Quarter", "Pause4thQuarterScoreList", "Score Within", kSave,
      List<&R::PauseFourthQuarterScore>(Series({"Tied"}, 1, 30, "", 1, "Within ")));
  return c;
}

// Matches by the end of the name. The season level lists are named "SeasonList" and do not match,
// so their values are reset separately.
bool IsSeasonExemption(std::string_view control) { return control.ends_with("SeasonUsageList"); }

bool IsGameExemption(std::string_view control) { return control.ends_with("GameUsageList"); }

// Returns a reference into the record passed in, so SetTeam can write the flag through it.
std::array<std::uint8_t, 200>& TeamFlags(R& r, RulesTeamField field) {
  return field == RulesTeamField::Favorite ? r.FavoriteTeams : r.PauseTeams;
}

std::int64_t RoundedText(std::string_view text, std::int64_t low, std::int64_t high) {
  // Rounds to the nearest whole number, with halves going to the even one in the default rounding
  // mode: 16.5 becomes 16 and 17.5 becomes 18.
  const double value = std::nearbyint(LeadingNumber(text));
  // Written with a negation so that a value that is not a number also ends up at the low bound.
  // Both limits are tested as doubles, because converting an out-of-range double to an integer is
  // undefined. With limits 0 and 255, a season length of 300 becomes 255.
  if (!(value >= static_cast<double>(low))) return low;
  if (value > static_cast<double>(high)) return high;
  return static_cast<std::int64_t>(value);
}

// Limits the year to what 16 bits can hold. Whether it is a usable rules year is tested in Save.
std::int16_t RulesYearOf(std::string_view text) {
  return static_cast<std::int16_t>(
      RoundedText(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::string_view RulesTabCaption(RulesTab tab) {
  static constexpr std::array<std::string_view, kRulesTabCount> kCaptions = {
      "Basic Rules", "Structure", "Usage", "Injuries", "Fatigue Meter", "Penalties", "Formations", "Quick Play"};
  // The tab's number is the index, so the captions must stay in the order of the enumeration.
  return kCaptions[static_cast<std::size_t>(tab)];
}

const std::vector<RulesControl>& RulesControls() {
  // Built on the first call and kept for the rest of the program, so references and pointers to
  // its entries stay valid.
  static const std::vector<RulesControl> controls = BuildControls();
  return controls;
}

// Returns null for an unknown name. Names such as "PenaltyOptionList", "OplatCheck" and
// "InjuryNote" occur many times, and for those only the first entry can be reached this way.
const RulesControl* FindRulesControl(std::string_view control) {
  for (const RulesControl& c : RulesControls())
    if (c.control == control) return &c;
  return nullptr;
}

// Each entry keeps its slot number, because sorting separates a team's place in the list from the
// slot SetTeam needs. With cities B, B, A in slots 1, 2, 3, the first swap gives A, B, B with
// slots 3, 2, 1, so the two equal cities have changed places. Replacing the loops with a stable
// sort would give 3, 1, 2.
std::vector<ListedTeam> ListRulesTeams(const TeamCityTable& cities) {
  std::vector<ListedTeam> teams;
  // Stops at the smaller limit, so no listed team has a slot outside the flag arrays.
  for (int slot = 1; slot <= std::min(kTeamSlotCount, kTeamFlagSlots); ++slot) {
    const std::string_view city = TrimBlanks(cities[slot]);
    if (!city.empty()) teams.push_back({slot, std::string(city)});
  }
  // The exchange sort the lists have always used: equal cities may trade
  // places, which keeps both lists in the order users know.
  for (std::size_t i = 0; i < teams.size(); ++i)
    for (std::size_t j = i + 1; j < teams.size(); ++j)
      if (teams[j].city < teams[i].city) std::swap(teams[i], teams[j]);
  return teams;
}

// Compares each used slot with the first used one and stops at the first difference. Slots without
// a city are ignored, and a league with one team or none gives false.
bool TeamsFromSeveralSeasons(const LeagueTeamList& teams) {
  int first = -1;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (TrimBlanks(teams.TeamCities[slot]).empty()) continue;
    const int year = teams.CompareTeams[static_cast<std::size_t>(slot)].seasonYear;
    if (first < 0)
      first = year;
    else if (year != first)
      return true;
  }
  return false;
}

// Derives the count from the length of the results file without reading its contents. The length
// converts to a game number one above the games played, hence the subtraction.
int PlayedGamesForRules(const std::filesystem::path& leagueFolder) {
  const std::filesystem::path scores = ResolveInFolder(leagueFolder, kGameResultsFileName);
  std::error_code ec;
  if (!std::filesystem::exists(scores, ec)) {
    // Opening the stream is enough to create an empty file; nothing is written to it.
    std::ofstream create(scores, std::ios::binary);
    return 0;
  }
  const auto length = std::filesystem::file_size(scores, ec);
  // If the size cannot be read, the answer is 0 games.
  return ec ? 0 : GameNumberFromResultsLength(length) - 1;
}

std::string RulesTextValue(const LeagueRulesRecord& rules, RulesTextField field) {
  switch (field) {
    case RulesTextField::SeasonLength:
      // The field is a byte, which to_string takes as a number, so 16 becomes "16" and not a
      // character.
      return std::to_string(rules.GamesPerSeason);
    case RulesTextField::SalaryCap:
      return std::to_string(rules.SalaryCap);
    case RulesTextField::RulesYear:
      return std::to_string(rules.RulesYear);
  }
  return {};
}

// Repairs values the lists cannot show before the window opens. More than 99 audibles become 99, a
// home field level above 5 becomes 0 (the park's own), and an unknown league type becomes
// professional. Alternate Reality forces the season levels to 0.
RulesVisit::RulesVisit(LeagueRulesRecord& live) : live_(live) {
  // These write at once, so the league's record takes them too.
  if (live_.AlternateRealityMode == 1)
    live_.UsagePenaltyPercent[1] = live_.UsagePenaltyPercent[2] = live_.UsagePenaltyPercent[3] = 0;
  if (live_.AudiblesPerHalf > kMaxAudibles) live_.AudiblesPerHalf = kMaxAudibles;
  if (live_.HomeFieldAdvantage > kMaxHomeFieldLevel) live_.HomeFieldAdvantage = 0;
  if (ReadLeagueLevel(live_) < 0) live_.LeagueLevel = kProfessionalLeague;
  // The copy must come after the repairs, so both records start from the same values. Only the
  // miss spot below is adjusted in shown_ alone, so the league's text changes no earlier than
  // Save.
  shown_ = live_;
  // The miss line shows "Scrimmage Line" for any text it does not know, and
  // that is what the save then keeps.
  WriteMissSpot(shown_, ReadMissSpot(shown_));
}

// The control's body must be a check, since std::get throws for another kind. SetList and
// SetOption have the same requirement for their own kinds.
void RulesVisit::SetCheck(const RulesControl& control, bool on) {
  const auto& check = std::get<RulesCheck>(control.body);
  if (check.fixed) return;
  check.write(shown_, check.index, on);
  if (control.commit == RulesCommit::AtOnce) check.write(live_, check.index, on);
  // Runs after the check itself is written, because the mode changes other rules that the window
  // shows.
  if (control.rule == RulesRule::AlternateReality) SetAlternateReality(on);
}

void RulesVisit::SetList(const RulesControl& control, int item) {
  const auto& list = std::get<RulesList>(control.body);
  // Refuses -1, which the read functions return when no item matches, as well as positions past
  // the end.
  if (item < 0 || item >= static_cast<int>(list.items.size())) return;
  list.write(shown_, list.index, item);
  if (control.commit == RulesCommit::AtOnce) list.write(live_, list.index, item);
}

void RulesVisit::SetOption(const RulesControl& control, int option) {
  const auto& group = std::get<RulesOptions>(control.body);
  if (option < 0 || option >= static_cast<int>(group.options.size())) return;
  group.write(shown_, option);
  if (control.commit == RulesCommit::AtOnce) group.write(live_, option);
}

// Team flags go to both records at once, so the choice lasts even if the window is left without
// Save. Slots outside 1 to 199 are ignored.
void RulesVisit::SetTeam(RulesTeamField field, int slot, bool selected) {
  if (slot < 1 || slot > kTeamFlagSlots) return;
  const std::uint8_t flag = selected ? kTeamSelected : 0;
  TeamFlags(shown_, field)[static_cast<std::size_t>(slot)] = flag;
  TeamFlags(live_, field)[static_cast<std::size_t>(slot)] = flag;
}

void RulesVisit::Run(RulesAction action) {
  const auto markAll = [this](RulesTeamField field, bool selected) {
    for (int slot = 1; slot <= kTeamFlagSlots; ++slot) SetTeam(field, slot, selected);
  };
  switch (action) {
    case RulesAction::SelectAllFavorites:
      markAll(RulesTeamField::Favorite, true);
      break;
    case RulesAction::ClearFavorites:
      markAll(RulesTeamField::Favorite, false);
      break;
    case RulesAction::SelectAllPauseTeams:
      markAll(RulesTeamField::Pause, true);
      break;
    case RulesAction::ClearPauseTeams:
      markAll(RulesTeamField::Pause, false);
      break;
    case RulesAction::DefaultUsagePenalties:
      // These three checks commit on Save, so only the shown record changes.
      shown_.MinimumQbGame = shown_.MinimumRbGame = shown_.MinimumWrGame = 1;
      // The level lists commit at once, so both records get the values. The season levels become
      // 100%, 110% and 120% of real life usage, and the game choices 5, 10 and 15 show as 10%, 15%
      // and 20%.
      for (R* r : {&shown_, &live_}) {
        r->UsagePenaltyPercent[1] = 0;
        r->UsagePenaltyPercent[2] = 10;
        r->UsagePenaltyPercent[3] = 20;
        r->UsagePenaltyGameChoice[1] = 5;
        r->UsagePenaltyGameChoice[2] = 10;
        r->UsagePenaltyGameChoice[3] = 15;
      }
      // Sets the exemption lists to item 0, "None". They commit on Save, so SetList changes only
      // shown_ here.
      for (const RulesControl& c : RulesControls())
        if (IsSeasonExemption(c.control) || IsGameExemption(c.control)) SetList(c, 0);
      break;
    case RulesAction::DefaultRules: {
      // The era is that of the stored rules: a league type chosen on the
      // screen counts only once it is saved.
      SetEraRuleFlags(live_);
      // The era rules were set in live_, so the sixteen penalty fields are copied to the shown
      // record. Without the copy the window would keep the old choices, and Save would write them
      // back over the new ones. Other unsaved changes in shown_ are left alone.
      for (Byte field : {&R::PenaltyRuleHolding, &R::PenaltyRuleTripping, &R::PenaltyRuleOffenseInterference,
                         &R::PenaltyRuleSnapFoul, &R::PenaltyRuleGrounding, &R::PenaltyRuleClipping,
                         &R::PenaltyRuleDefenseInterference, &R::PenaltyRuleFacemask, &R::PenaltyRuleIllegalContact,
                         &R::PenaltyRuleHorseCollar, &R::PenaltyRuleCelebration, &R::PenaltyRuleKickOutOfBounds,
                         &R::PuntTeamPenaltyOption, &R::TouchdownFoulOnKickoff, &R::ExtraPointFoulOnKickoff,
                         &R::FieldGoalFoulOption})
        shown_.*field = live_.*field;
      break;
    }
  }
}

// Turning the mode on clears the season and special teams penalties in the shown record, the three
// season levels in both records, and the season exemptions. Turning it off restores none of these.
void RulesVisit::SetAlternateReality(bool on) {
  if (on) {
    shown_.SeasonUsagePenalties = 0;
    shown_.SpecialTeamsUsagePenalties = 0;
    for (R* r : {&shown_, &live_})
      r->UsagePenaltyPercent[1] = r->UsagePenaltyPercent[2] = r->UsagePenaltyPercent[3] = 0;
    for (const RulesControl& c : RulesControls())
      if (IsSeasonExemption(c.control)) SetList(c, 0);
  }
  // Pre-play analysis is the opposite of the mode, and unlike the usage rules it comes back on
  // when the mode is switched off.
  shown_.PrePlayAnalysis = on ? 0 : 1;
}

// Stores the year in both records at once, without testing the range that Save demands. For a
// league that is not college, 1921 to 2015 switches special teams coverage off and 2016 onward
// switches it on. A year up to 1920 leaves it as it was.
void RulesVisit::TypeRulesYear(std::string_view text) {
  live_.RulesYear = shown_.RulesYear = RulesYearOf(text);
  if (live_.IsCollege() || live_.RulesYear <= kCoverageYearFloor) return;
  live_.SpecialTeamsCoverage = shown_.SpecialTeamsCoverage = live_.RulesYear >= kFirstCoverageYear ? 1 : 0;
}

// Uses the live year and league type, because the era rules are set from that same record.
std::string RulesVisit::DefaultRulesQuestion() const {
  return "Set Penalty Rules To " + std::to_string(live_.RulesYear) + " " +
         (live_.IsCollege() ? "College Rules" : "Pro Rules") + "?";
}

// Returns false before changing anything when the year is outside 1919 to 2050. The other two
// texts are not refused but limited to what their fields can hold.
bool RulesVisit::Save(std::string_view seasonLength, std::string_view salaryCap, std::string_view rulesYear) {
  const double year = LeadingNumber(rulesYear);
  // The negation also refuses a value that is not a number. The test uses the unrounded year, so
  // 2050.4 is refused although it would round to 2050.
  if (!(year >= kFirstValidRulesYear && year <= kLastValidRulesYear)) return false;
  shown_.RulesYear = RulesYearOf(rulesYear);
  shown_.GamesPerSeason = static_cast<std::uint8_t>(RoundedText(seasonLength, 0, 255));
  shown_.SalaryCap = static_cast<std::int32_t>(
      RoundedText(salaryCap, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  // Replaces the whole live record. Choices that were committed at once survive, because the
  // setters put them in shown_ as well.
  live_ = shown_;
  return true;
}

// Reads the live record, so a league type picked in the window counts only after Save, while a
// typed year counts at once.
bool RulesVisit::SpecialTeamsCoverageOffered() const { return live_.RulesYear > 2015 && !live_.IsCollege(); }

}  // namespace fb
