/*
 * Describes the controls of the preferences window as rows of data and moves values between them
 * and the set-up record. A row ties a control to its tab, the record member it edits, the allowed
 * range, the moment it is written and an optional fallback. Check, List and Scroll build the rows,
 * and BuildControls gathers them into one table. LoadPreference finds the value to show, while
 * WrittenAtOnce and WrittenAtOk tell whether a change is stored immediately, at OK or both. The
 * box score layout is a text code instead of a number and has two conversion functions of its own.
 */
#include "launch/PreferenceControls.h"

#include <fmt/format.h>

namespace fb {

namespace {

using R = ProgramSetupRecord;
using K = PreferenceKind;
using T = PreferenceTab;
using W = PreferenceWrite;

// The play clock lists run from 5 to 180 seconds: the stored index is the
// seconds less 5.
constexpr int kClockItems = 176;
// Both fallbacks are list positions, not seconds: 30 selects "35 seconds" and 15 selects "20
// seconds".
constexpr int kOffenseClockFallback = 30;
constexpr int kDefenseClockFallback = 15;

// Both ends are included, and the position of a number is the number less `first`. Numbers(1, 50)
// gives 50 items, with "1" at position 0 and "12" at position 11. A `last` below `first` gives an
// empty list.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> items;
  for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
  return items;
}

std::vector<std::string> ClockItems() {
  std::vector<std::string> items;
  for (int n = 0; n < kClockItems; ++n) items.push_back(std::to_string(n + 5) + " seconds");
  return items;
}

// "Never", then a threshold from 100 down to 1.
std::vector<std::string> FatigueItems() {
  // Position and threshold run in opposite directions: position n stands for 101 - n. Position 1
  // is "Player Below 100", position 100 is "Player Below 1", and "Never" holds position 0, which
  // makes 101 items.
  std::vector<std::string> items{"Never"};
  for (int n = 100; n >= 1; --n) items.push_back("Player Below " + std::to_string(n));
  return items;
}

// "No Pause", then half a second to five seconds in halves.
std::vector<std::string> PauseItems() {
  std::vector<std::string> items{"No Pause"};
  for (int halves = 1; halves <= 10; ++halves) {
    // The position counts half seconds. One half is first written "0.5" and loses its zero below,
    // giving "Pause .5 seconds"; two give "Pause 1 second", three "Pause 1.5 seconds" and ten
    // "Pause 5 seconds". The singular is used for exactly two halves.
    std::string number = halves % 2 == 0 ? std::to_string(halves / 2) : fmt::format("{}.5", halves / 2);
    if (number.starts_with("0")) number.erase(0, 1);
    items.push_back("Pause " + number + (halves == 2 ? " second" : " seconds"));
  }
  return items;
}

// A check box allows 0 and 1 and has no fallback, so any other stored value loads as nothing and
// stays in the record. The row is filled by position, here and in List and Scroll, so a member
// inserted in the middle of PreferenceControl shifts the values in all three.
PreferenceControl Check(std::string_view name, std::string_view caption, T tab, std::uint8_t R::*field,
                        W write = W::Ok) {
  return {name, caption, K::Check, tab, field, write, 0, 1, std::nullopt, false, {}};
}

// Takes the whole PreferenceField variant, where Check and Scroll accept only byte members, so a
// list can edit a member of another type the variant holds.
PreferenceControl List(std::string_view name, std::string_view caption, T tab, PreferenceField field, W write,
                       std::vector<std::string> items, std::optional<int> fallback = std::nullopt) {
  // The range follows from the items: four items allow 0 to 3, and adding one widens the range by
  // itself. An empty list gives a maximum of -1, so that no stored value fits. The size is taken
  // before the items are moved into the row.
  const int last = static_cast<int>(items.size()) - 1;
  return {name, caption, K::List, tab, field, write, 0, last, fallback, false, std::move(items)};
}

// The range starts at 0 and includes `maximum`; a scroll bar made with 100 has 101 positions.
// There are no items, since the stored number is the position itself.
PreferenceControl Scroll(std::string_view name, std::string_view caption, T tab, std::uint8_t R::*field, W write,
                         int maximum, std::optional<int> fallback = std::nullopt) {
  return {name, caption, K::Scroll, tab, field, write, 0, maximum, fallback, false, {}};
}

// Marks a finished row as a setting the host of an internet game decides. WrittenAtOk then refuses
// to store it for the internet client. It wraps the play clock controls and the short
// play-by-play, and works on a copy, so any of the row builders can be passed straight in.
PreferenceControl HostDecides(PreferenceControl control) {
  control.hostDecides = true;
  return control;
}

// Builds a fresh table on each call, because the voice list depends on the voices passed in; the
// other rows are fixed. The play clock check box is written out in braces because it needs a
// fallback of 0, which Check cannot give. The two clock lists are stored both at once and at OK,
// and the two field statistics check boxes use OkInGame, so OK stores them only during a game.
std::vector<PreferenceControl> BuildControls(const std::vector<std::string>& voices) {
  // Shared by the vertical and the horizontal lineup lists. List takes its items by value, so each
  // row gets its own copy.
  const std::vector<std::string> insets{"None", "Ratings", "Uniforms"};
  const std::vector<std::string> clicks{"Single-Click", "Double-Click"};
  // The position of an item in its list is the number kept in the record. Putting a new item
  // before "Classic" would make a stored 1 show the new one, so additions belong at the end of a
  // list. The same goes for a scroll range: lowering a maximum makes larger stored values invalid
  // on loading.
  return {
      // Display and play calling.
      List("ScoreBoardDisplayList", "Scoreboard Display", T::Display, &R::ScoreboardDisplay, W::Ok,
           {"Standard", "Classic", "Stacked Teams", "Split Teams"}),
      List("ScoreboardStatsList", "Scoreboard Stats", T::Display, &R::ScoreboardStats, W::Ok,
           {"None", "Basic", "Expanded"}),
      Check("TeamColorScoreBoard", "Team Colors", T::Display, &R::ScoreboardTeamColors),
      Check("HomeTeamScoreboardCheck", "Home Team Big Plays", T::Display, &R::HomeTeamBigPlays),
      List("ScreenLayoutList", "Field Layout", T::Display, &R::FieldOrientation, W::AtOnce, {"Horizontal", "Vertical"},
           1),
      Check("AutomaticUpdatesCheck", "Automatic Game Updates", T::Display, &R::AutomaticGameUpdates),
      List("ExpandedList", "Offensive Player Play Call List", T::Display, &R::ExpandedPlayCard, W::OkWhenSelected,
           {"Basic Play List", "Expanded Play List"}),
      List("SelectOffensivePlayList", "Select Offensive Play", T::Display, &R::OffensivePlayListChoice,
           W::OkWhenSelected, clicks),
      List("SelectDefensivePlayList", "Select Defensive Play", T::Display, &R::DefensivePlayListChoice,
           W::OkWhenSelected, clicks),
      List("DisplayOffensePlayBox", "Display Offensive Play Box", T::Display, &R::OffensePlayBoxChoice,
           W::OkWhenSelected, {"Click Play or Player", "Mouse Over Play or Player"}),
      HostDecides(
          {"PlayClockCheck", "Use Play Clock", K::Check, T::Display, &R::UsePlayClock, W::Ok, 0, 1, 0, false, {}}),
      HostDecides(List("OffenseList", "Offense", T::Display, &R::OffensePlayClockChoice, W::AtOnceAndOk, ClockItems(),
                       kOffenseClockFallback)),
      HostDecides(List("DefenseList", "Defense", T::Display, &R::DefensePlayClockChoice, W::AtOnceAndOk, ClockItems(),
                       kDefenseClockFallback)),
      Check("DisplayUniformCheck", "Display Uniform Instead Of Photo", T::Display, &R::UniformInsteadOfPhoto),
      List("MeterDisplayList", "Display Fatigue Chart When:", T::Display, &R::MeterDisplay, W::OkWhenSelected,
           FatigueItems()),
      Check("DisplayGenericCheck", "Display Generic Photo If Player Photo Not Available", T::Display, &R::GenericPhoto),
      Check("DisplaySkillPlayerPhotosCheck", "Display Skill Player Photos", T::Display, &R::SkillPlayerPhotos),
      List("DefenseListColor", "Defensive Play Call Lists Color", T::Display, &R::DefenseListColor, W::Ok,
           {"White", "Yellow", "Red", "Green", "Cyan"}),
      Check("DefenseSmallFontsCheck", "Small Fonts For Defensive Play Call Lists", T::Display, &R::DefenseSmallFonts),
      Check("DualMonitorCheck", "Dual Monitor Display", T::Display, &R::DualMonitor),
      List("MouseOverList", "Mouse Over Player Stats", T::Display, &R::MouseOverChoice, W::AtOnce,
           {"Real", "Replay", "Game"}),
      List("OrientationList", "Orientation", T::Display, &R::OrientationChoice, W::AtOnce, {"Right", "Left"}),

      // The field.
      List("VerticalInsetLineupsList", "Vertical Field Lineups", T::Field, &R::DefenseInsetLineups, W::Ok, insets),
      List("StatColorList", "Stat Color", T::Field, &R::StatColorChoice, W::OkWhenSelected,
           {"Black", "White", "Yellow", "Red"}),
      Check("DisplayVerticalEndZoneCheck", "Display Generic End Zones", T::Field, &R::GenericEndZones),
      Check("OffensiveStatsCheck", "Offensive Stats On Field", T::Field, &R::OffensiveStatsOnField, W::OkInGame),
      Check("DefensiveStatsCheck", "Defensive Stats On Field", T::Field, &R::DefensiveStatsOnField, W::OkInGame),
      Check("PlayerFontBoldCheck", "Player Font Bold", T::Field, &R::PlayerFontBold),
      List("FontList", "Player Font Size", T::Field, &R::PlayerMarkerFontChoice, W::AtOnce, Numbers(1, 50)),
      List("HorizontalInsetLineupsList", "Horizontal Field Lineups", T::Field, &R::OffenseInsetLineups, W::Ok, insets),
      Check("DisplayMidfieldLogoCheck", "Display Midfield Logo", T::Field, &R::DisplayMidfieldLogo),
      Check("UniformCheck", "Display Uniform Numbers", T::Field, &R::DisplayUniformNumbers),
      Check("ChalkboardCheck", "Chalkboard", T::Field, &R::ChalkboardOn),
      List("ChalkboardHaloList", "Ball Carrier Highlight", T::Field, &R::ChalkboardHalo, W::Ok,
           {"None", "White", "Black", "Red"}),
      Check("ChalkboardPopupsCheck", "Pop-Up Results", T::Field, &R::PopUpResults),
      List("PopUpResultsPauseList", "Pop-Up Results Pause", T::Field, &R::PopUpResultsPause, W::Ok, PauseItems()),
      Scroll("VideoScroll", "Fast      <Speed>     Slow", T::Field, &R::AnimationDelay, W::AtOnce, 100, 10),

      // Play-by-play.
      Check("NotablePopupCheck", " Notables Pop-Up", T::PlayByPlay, &R::NotablesPopUp),
      Check("DisplayInjuredPlayersLeavingTheFieldCheck", "Display Injured Players Leaving The Field", T::PlayByPlay,
            &R::NarrationOption988),
      HostDecides(Check("ShortPBPCheck", "Short Play-By-play", T::PlayByPlay, &R::ShortPlayByPlay)),
      Scroll("HScroll1", "< PBP Speed >", T::PlayByPlay, &R::NarrationDelay, W::AtOnce, 50, 5),
      Scroll("HScroll2", "< PBP Pause Between Plays >", T::PlayByPlay, &R::PlayResultPace, W::AtOnce, 10, 5),
      Check("PBPfontBoldCheck", "Play-By-Play Font Bold", T::PlayByPlay, &R::PlayByPlayFontBold),
      List("PBPFontList", "Font Size", T::PlayByPlay, &R::PlayByPlayFontChoice, W::AtOnce,
           {"Very Small", "Small", "Average", "Large", "Very Large"}),
      Check("TeamColorCheck", "Display In Team Colors", T::PlayByPlay, &R::DisplayInTeamColors),
      List("PbpDisplayLocation", "Current Play Display Location", T::PlayByPlay, &R::PlayByPlayLocation, W::AtOnce,
           {"Play-By-Play Box", "Over Play Calls", "Both Locations"}),
      Check("DelayReveailingPenaltiesCheck", "Penalty Display Pause", T::PlayByPlay, &R::PenaltyDisplayPause),

      // Narrator and sounds.
      Check("PreSnapCommentsCheck", "Pre-Snap Comments", T::Sound, &R::CommentsBeforeSnap),
      Check("PostPlayCommentsCheck", "Post-Play Comments", T::Sound, &R::CommentsAfterPlay),
      Check("NarratorCheck", "Play Synopsis", T::Sound, &R::PlaySynopsis),
      Check("NarratorFullPbPCheck", "Full Play-By-Play ", T::Sound, &R::FullPlayByPlaySpoken),
      Scroll("NarratorVolumnScroll", "Narrator Volume", T::Sound, &R::NarratorVolume, W::Ok, 10),
      Scroll("NarratorScroll", "< Narrator Speed >", T::Sound, &R::NarratorRate, W::Ok, 20),
      List("VoiceList", "Voice", T::Sound, &R::SpeechVoice, W::OkWhenSelected, voices, 0),
      Check("SpecialTeamsSoundCheck", "Special Teams Play Call", T::Sound, &R::SpecialTeamsPlayCallSound),
      Check("AudibleSoundCheck", "Audibles", T::Sound, &R::AudibleSound),
      Check("InternetSoundCheck", "Internet Play Called", T::Sound, &R::InternetPlayCalledSound),
      Check("SoundEfectsMasterCheck", "Game Action Sound", T::Sound, &R::PlaySoundEffects),
      Check("RefereeAnnouncementsCheck", "Referee Announcements", T::Sound, &R::RefereeAnnouncements),
      Check("TouchdownFightCheck", "Touchdown Fight Songs", T::Sound, &R::TouchdownFightSongs),
      Scroll("GameActionScroll", "Game Action", T::Sound, &R::PlaySoundVolume, W::Ok, 100),
      Scroll("CrowdReactionScroll", "Crowd Reaction", T::Sound, &R::CrowdNoiseVolume, W::Ok, 100),
      Scroll("RefereeWhistleScroll", "Referee Whistle", T::Sound, &R::RefereeWhistleVolume, W::Ok, 100),
      Scroll("RefereeAnnouncementsScroll", "Referee Announcements", T::Sound, &R::RefereeAnnouncementVolume, W::Ok,
             100),
      Scroll("TouchdownFightSongsScroll", "Touchdown Fight Songs", T::Sound, &R::FightSongVolume, W::Ok, 100),

      // Box score, opening screen and reports.
      Check("AutomaticallyDisplayBoxAfterGameDoneCheck", "Automatically Display Boxscore After Game", T::Reports,
            &R::FinishGameOption995),
      Check("IncludePlaySummaryCheck", "Include Play-By-Play In Boxscore Printouts", T::Reports,
            &R::PrintPlayByPlayInBox),
      Check("ExpandedTeamTotalsCheck", "Expanded Team Totals", T::Reports, &R::ExpandedTeamTotals),
      Check("PlayersNotAvailableCheck", "List Of Players Not Available Due To Injury", T::Reports,
            &R::PlayersNotAvailableInBox),
      Check("NonScoringHighlightInBoxCheck", "Non-Scoring Highlights", T::Reports, &R::NonScoringHighlightsInBox),
      Check("TempInjuryInBoxCheck", "Partial Game Injuries", T::Reports, &R::PartialGameInjuriesInBox),
      Check("DriveSummaryCheck", "Drive Summary", T::Reports, &R::DriveSummaryInBox),
      Check("HighlightPlayerLeadersCheck", "Highlight Player Leaders", T::Reports, &R::HighlightPlayerLeaders),
      Check("HighlightDivisionLeadersCheck", "Highlight Division Leaders", T::Reports, &R::HighlightDivisionLeaders),
      List("OpeningLeadersList", "Team Leader Sort", T::Reports, &R::OpeningLeadersChoice, W::AtOnce,
           {"Yards/Play", "Yards/Game", "Points/Game"}),
      List("OpeningFontCheck", "Font Size", T::Reports, &R::OpeningFontChoice, W::AtOnce, Numbers(1, 20)),
      List("ReportStyleList", "Report Style", T::Reports, &R::ReportStyle, W::AtOnce,
           {"Traditional", "Document", "Html"}),
  };
}

}  // namespace

// The voice setting is stored as a position in `speechVoices`, so the same stored number picks
// another voice when the caller passes them in a different order.
std::vector<PreferenceControl> PreferenceControls(const std::vector<std::string>& speechVoices) {
  return BuildControls(speechVoices);
}

// The visit selects the member type that the variant holds, and widening the value to int lets the
// callers compare it with the range without knowing that type.
int ReadPreference(const ProgramSetupRecord& record, const PreferenceField& field) {
  return std::visit([&](auto member) { return static_cast<int>(record.*member); }, field);
}

// Stores without a range check, so the caller has to keep the value between the control's minimum
// and maximum. The cast narrows silently: in a byte member 300 would become 44, and -1 would
// become 255.
void WritePreference(ProgramSetupRecord& record, const PreferenceField& field, int value) {
  std::visit(
      [&](auto member) {
        using Value = std::remove_reference_t<decltype(record.*member)>;
        // `record.*member` is an lvalue, so its decltype is a reference; the reference is stripped
        // above because the cast needs the plain type.
        record.*member = static_cast<Value>(value);
      },
      field);
}

// Gives the value to show, or none when nothing should be selected. It can also change the record:
// a field layout stored as 7 lies outside 0 to 1, so the fallback 1 is written and returned. A
// scoreboard display stored as 9 has no fallback, so the result is none and the record keeps its
// 9.
std::optional<int> LoadPreference(ProgramSetupRecord& record, const PreferenceControl& control) {
  const int value = ReadPreference(record, control.field);
  if (value >= control.minimum && value <= control.maximum) return value;
  if (!control.loadFallback) return std::nullopt;
  WritePreference(record, control.field, *control.loadFallback);
  // This matters for the voice list. Without voices its maximum is -1, so the fallback 0 is
  // written to the record, but there is no item 0 to select and the result is none.
  if (*control.loadFallback > control.maximum) return std::nullopt;
  return control.loadFallback;
}

// The host's settings are tested first, so for an internet client they stay unwritten whatever
// their write rule is. This function does not see whether an item is selected: OkWhenSelected
// answers just like Ok, and checking the selection is left to the caller.
bool WrittenAtOk(const PreferenceControl& control, bool inGame, bool internetClient) {
  if (control.hostDecides && internetClient) return false;
  switch (control.write) {
    case PreferenceWrite::AtOnce:
      return false;
    case PreferenceWrite::OkInGame:
      // Outside a game, pressing OK leaves such a setting in the record as it was.
      return inGame;
    case PreferenceWrite::Ok:
    case PreferenceWrite::OkWhenSelected:
    case PreferenceWrite::AtOnceAndOk:
      return true;
  }
  // Reached only by a value outside the enum. With no default case in the switch, compilers can
  // warn when a new write rule is added and not handled.
  return false;
}

// AtOnceAndOk is true both here and in WrittenAtOk, so such a control is stored when it changes
// and once more at OK.
bool WrittenAtOnce(const PreferenceControl& control) {
  return control.write == PreferenceWrite::AtOnce || control.write == PreferenceWrite::AtOnceAndOk;
}

// Any option other than 0 and 1 means side by side, including a negative one, so there is no
// failing input.
std::string_view BoxScoreLayoutCode(int option) {
  if (option == 0) return kLayoutTraditional;
  if (option == 1) return kLayoutExpanded;
  return kLayoutSideBySide;
}

// The reverse of BoxScoreLayoutCode: options 0, 1 and 2 come back unchanged after a trip through
// their codes. The comparison is exact, and a text that matches neither code selects side by side,
// the same default as in the other direction.
int BoxScoreLayoutOption(std::string_view stored) {
  if (stored == kLayoutExpanded) return 1;
  if (stored == kLayoutTraditional) return 0;
  return 2;
}

}  // namespace fb
