/*
 * Checks the rules behind the roster screen without opening a window: the team's texts and font,
 * the team list, the standings label, which controls are enabled, what activation resets, and the
 * layout. The tests that need program state share ScreenFixture, whose context refers to the
 * fixture's own objects. A test can therefore change the program, league, side or game after
 * making the context and call the function again to see the effect. The banner, team list and
 * layout tests work on plain values and need no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Game.h"
#include "rosterscreen/RosterLayout.h"
#include "rosterscreen/RosterScreen.h"

namespace fb {
namespace {

// The counts are narrowed to 8 bits and the year to 16, so won, lost and tied must stay within 0
// to 255 or they wrap around.
TeamRecord Team(std::string city, std::string nickname, int won, int lost, int tied, int year = 1998) {
  TeamRecord team;
  team.city = std::move(city);
  team.nickname = std::move(nickname);
  team.won = static_cast<std::uint8_t>(won);
  team.lost = static_cast<std::uint8_t>(lost);
  team.tied = static_cast<std::uint8_t>(tied);
  team.seasonYear = static_cast<std::int16_t>(year);
  return team;
}

struct BannerCase {
  TeamRecord team;
  std::string button;
  std::string caption;
};

// The button carries the record and the caption does not. Trailing blanks are trimmed from both
// names, as the first case shows. A leading number in the city drops the year from the button
// alone: 49 Points still gets 1998 in its caption.
TEST(RosterScreenBanner, ButtonAndCaptionFollowTheRecordYearAndNicknameRules) {
  const BannerCase cases[] = {
      // No games: no record; the year goes in front.
      {Team("Carvel   ", "Hornets  ", 0, 0, 0), "1998 Carvel Hornets", " 1998 Carvel Hornets Roster"},
      // Ties shown only when there are some.
      {Team("Carvel", "Hornets", 5, 3, 0), "1998 Carvel Hornets  5-3", " 1998 Carvel Hornets Roster"},
      {Team("Carvel", "Hornets", 5, 3, 1), "1998 Carvel Hornets  5-3-1", " 1998 Carvel Hornets Roster"},
      // A city that starts with a number takes no year in front.
      {Team("49 Points", "Rams", 2, 0, 0), "49 Points Rams  2-0", " 1998 49 Points Rams Roster"},
      // A nickname repeating the city's first seven characters is left out
      // of the button but not of the caption, which compares whole names.
      {Team("Eastbrook", "Eastbrooks", 1, 1, 0), "1998 Eastbrook  1-1", " 1998 Eastbrook Eastbrooks Roster"},
      // A nickname equal to the city: the caption ends with the city.
      {Team("Lakeside", "Lakeside", 0, 0, 0), "1998 Lakeside", " 1998 Lakeside"},
  };
  for (const BannerCase& c : cases) {
    EXPECT_EQ(TeamButtonText(c.team), c.button) << c.team.city;
    EXPECT_EQ(RosterWindowCaption(c.team), c.caption) << c.team.city;
  }
}

// The first character is judged as stored, so the leading blank of " Verdana" sends it to Arial,
// while a trailing blank is just trimmed from the result.
TEST(RosterScreenBanner, FontRuleKeepsOnlyMarkedNamesStartingWithALetterOtherThanY) {
  struct FontCase {
    std::string name;
    std::uint8_t marker;
    std::string used;
  };
  const FontCase cases[] = {
      {"Times New Roman ", TeamGamePlan::kFontMarker, "Times New Roman"},
      {"Zapf", TeamGamePlan::kFontMarker, "Zapf"},
      {"Yorktown", TeamGamePlan::kFontMarker, "Arial"},
      {"1942 Report", TeamGamePlan::kFontMarker, "Arial"},
      {" Verdana", TeamGamePlan::kFontMarker, "Arial"},
      {"", TeamGamePlan::kFontMarker, "Arial"},
      // A name never marked valid is replaced however it reads.
      {"Georgia", 0, "Arial"},
  };
  for (const FontCase& c : cases) {
    TeamGamePlan plan;
    plan.TeamFontName = c.name;
    plan.FontMarker = c.marker;
    EXPECT_EQ(SettleTeamFont(plan), c.used) << c.name;
    // The Georgia case comes in with marker 0, so this shows that settling the font also marks the
    // plan.
    EXPECT_EQ(plan.FontMarker, TeamGamePlan::kFontMarker);
  }
}

// Cities and slots are parallel lists, and entry k of one belongs to entry k of the other. Blank
// slots such as 7 are left out, names are trimmed before they are compared, and the two Zeelands
// keep their slot order, 5 before 60.
TEST(RosterScreenTeamList, ListsCitiedSlotsByCharacterCode) {
  TeamCityTable cities{};
  cities[3] = "carbon  ";
  cities[5] = "Zeeland ";
  cities[7] = "   ";
  cities[9] = "Albany";
  cities[60] = "Zeeland";
  const RosterTeamList list = BuildRosterTeamList(cities);
  // Capitals sort before small letters.
  EXPECT_EQ(list.cities, (std::vector<std::string>{"Albany", "Zeeland", "Zeeland", "carbon"}));
  EXPECT_EQ(list.slots, (std::vector<int>{9, 5, 60, 3}));
}

// A screen on side 1 of a game, or on a side of its own.
struct ScreenFixture {
  // Every ordinal but 1st simply gets "th", which is why the standings test expects "2th Place".
  // Quarters of 15 minutes make a full clock 900 seconds.
  ScreenFixture() {
    for (int n = 1; n <= 99; ++n) program.setup.OrdinalTexts[n] = std::to_string(n) + (n == 1 ? "st" : "th");
    league.rules.QuarterMinutes = 15;
  }
  // inGame picks both the side and the game pointer, but it does not set program.GameInProgress; a
  // test that needs the flag sets it itself.
  RosterContext Context(bool inGame) {
    return RosterContext{program, league, prompt, inGame ? game->Side(1) : side, 1, inGame ? game.get() : nullptr, {}};
  }

  // The contexts refer to these members, so the fixture has to outlive each context made from it.
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  PlaySide side;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

// The label stays hidden until the team has a result, then shows its place with a seed or wild
// card number behind it. Team 10 sits at index 3 of the seeds of conference 2, which gives "Seed
// #3".
TEST(RosterScreenStandings, LabelTellsPlaceSeedOrWildCardOncePlayed) {
  ScreenFixture f;
  f.side.teamNumber = 10;
  f.side.misc.primaryColor = 0x112233;
  f.side.misc.secondaryColor = 0x445566;
  StandingsTable standings;
  standings.DivisionPlace[10] = 1;
  standings.ConferenceOfTeam[10] = 2;
  standings.ConferenceSeeds[2][3] = 10;
  RosterContext context = f.Context(false);

  EXPECT_FALSE(StandingsLabelFor(context, standings).visible);  // no game yet
  f.side.team.won = 1;
  StandingsLabel label = StandingsLabelFor(context, standings);
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(label.text, "1st Place   Seed #3");
  EXPECT_EQ(label.fore, 0x112233);
  EXPECT_EQ(label.back, 0x445566);

  // The seed entry from above is still there, yet the text changes to the wild card: the seed goes
  // with first place, and the wild card with a lower one.
  standings.DivisionPlace[10] = 2;
  standings.WildCardOrder[2][5] = 10;
  EXPECT_EQ(StandingsLabelFor(context, standings).text, "2th Place   Wild Card #5");
  standings.WildCardOrder[2][5] = 0;
  EXPECT_EQ(StandingsLabelFor(context, standings).text, "2th Place");

  // The wild card entry is put back first, so its absence from the text is due to the league level
  // alone.
  f.league.rules.LeagueLevel = "C";
  standings.WildCardOrder[2][5] = 10;
  EXPECT_EQ(StandingsLabelFor(context, standings).text, "2th Place");

  // The win is taken away again to show that a playoff folder makes the label visible without a
  // result. Its text and colours are fixed and replace the team's own.
  f.league.rules.IsPlayoffFolder = 1;
  f.side.team.won = 0;
  label = StandingsLabelFor(context, standings);
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(label.text, "Playoffs");
  EXPECT_EQ(label.fore, 0xFFFFFF);
  EXPECT_EQ(label.back, 0x0000FF);
}

// Two separate conditions are at work. A game in progress hides the team list and closes export,
// import and scheduling; lineup mode closes the roster changes. Team information closes in the
// last row, where lineup mode meets an exhibition.
TEST(RosterScreenEnabling, TeamCommandsCloseInExhibitionsAndGameLineupMode) {
  struct EnablingCase {
    const char* name;
    bool inGame;
    GameTypeCode type;
    bool lineupMode;
    bool teamInformation;
    bool rosterChanges;
  };
  const EnablingCase cases[] = {
      {"no game", false, GameTypeCode::League, false, true, true},
      {"league game, team mode", true, GameTypeCode::League, false, true, true},
      {"league game, lineup mode", true, GameTypeCode::League, true, true, false},
      {"exhibition, lineup mode", true, GameTypeCode::Exhibition, true, false, false},
  };
  for (const EnablingCase& c : cases) {
    ScreenFixture f;
    f.program.GameInProgress = c.inGame;
    f.game->situation.GameType = c.type;
    // The context holds the game in lineup mode and a null pointer otherwise, even when
    // GameInProgress is set. That is how the second row has a league game running in team mode.
    RosterContext context = f.Context(c.lineupMode);
    const RosterEnabling on = ComputeRosterEnabling(context);
    EXPECT_EQ(on.teamListVisible, !c.inGame) << c.name;
    EXPECT_EQ(on.controls.at("ExportCoachMenu"), !c.inGame) << c.name;
    EXPECT_EQ(on.controls.at("ImportPlayerMenu"), !c.inGame) << c.name;
    EXPECT_EQ(on.controls.at("ScheduleGamesOff"), !c.inGame) << c.name;
    EXPECT_EQ(on.controls.at("INFORMATIONMENU"), c.teamInformation) << c.name;
    EXPECT_EQ(on.controls.at("LOGOSMENU"), c.teamInformation) << c.name;
    EXPECT_EQ(on.controls.at("ModifyTeamCommand"), c.teamInformation) << c.name;
    for (const char* control : {"TEAMREPORTSMENU", "CREATEPLAYER", "RELEASEPLAYER", "TRADEPLAYER", "DRAFTPLAYER",
                                "MODIFYPLAYERMENU", "ERASEPLAYER", "EDITROSTER", "StatsCommand"})
      EXPECT_EQ(on.controls.at(control), c.rosterChanges) << c.name << " " << control;
  }
}

// The menu closes once the clock has moved, not when GameStarted is set: in quarter 1 it is open
// at 900 seconds and closed at 899. A full clock in quarter 2 does not open it again.
TEST(RosterScreenEnabling, ActiveInactiveOnlyUntilTheFirstSecondRunsOff) {
  ScreenFixture f;
  RosterContext context = f.Context(true);
  // Computes the enabling anew at each call, so the checks below see the state as it stands at
  // that moment.
  const auto activeInactive = [&] { return ComputeRosterEnabling(context).controls.at("ActiveInactiveMenu"); };
  EXPECT_TRUE(activeInactive());
  f.program.GameInProgress = true;
  f.game->situation.Quarter = 1;
  f.game->situation.ClockSeconds = 900;
  EXPECT_TRUE(activeInactive());  // not started yet
  f.program.GameStarted = true;
  EXPECT_TRUE(activeInactive());  // kicked off, the clock still full
  f.game->situation.ClockSeconds = 899;
  EXPECT_FALSE(activeInactive());
  f.game->situation.ClockSeconds = 900;
  f.game->situation.Quarter = 2;
  EXPECT_FALSE(activeInactive());
}

// The first check shows the grid open before the flag is set, so the closing below is due to
// InternetClient.
TEST(RosterScreenEnabling, DepthControlsCloseInInternetGames) {
  ScreenFixture f;
  RosterContext context = f.Context(false);
  EXPECT_TRUE(ComputeRosterEnabling(context).controls.at("SkillDepthGrid"));
  f.program.InternetClient = true;
  const RosterEnabling on = ComputeRosterEnabling(context);
  for (const char* control :
       {"SkillDepthGrid", "LineDepthTab", "DefenseDepthGrid", "Command1", "Command2", "DEPTHCHARTS"})
    EXPECT_FALSE(on.controls.at(control)) << control;
}

// Side 1 is the defense here, so the lineup mode becomes 'D'. Activation also clears the selected
// player and moves the tab, passed by reference, from 2 to 1.
TEST(RosterScreenActivation, ClearsPlaysOutUnlessTheGameStartedAndTakesTheSidesUnit) {
  ScreenFixture f;
  RosterContext context = f.Context(true);
  RosterScreenState state;
  state.SelectedPlayerSlot = 4;
  f.game->Side(1).playsOut[7] = 3;
  f.program.GameInProgress = true;
  f.game->situation.OffenseSide = 2;
  f.game->situation.DefenseSide = 1;
  int tab = 2;
  ActivateRosterScreen(context, state, tab);
  EXPECT_EQ(state.SelectedPlayerSlot, 0);
  EXPECT_EQ(tab, 1);
  EXPECT_EQ(state.lineup.mode, 'D');
  EXPECT_EQ(f.game->Side(1).playsOut[7], 0);

  f.program.GameStarted = true;
  // The first activation set this to 0, so it needs a value again to show that a started game
  // keeps its plays out.
  f.game->Side(1).playsOut[7] = 3;
  ActivateRosterScreen(context, state, tab);
  EXPECT_EQ(f.game->Side(1).playsOut[7], 3);
}

// scaleX times the design width is in twips, and dividing by the twips per pixel gives the
// window's width in pixels, which is compared with a share of the screen's width.
TEST(RosterScreenLayout, WindowShareFollowsTheScreensShape) {
  const double design = kRosterDesignWidth / kRosterDesignHeight;
  // A screen of the design's shape: 90% of its width.
  RosterLayout layout = LayOutRosterScreen(1600 * design, 1600);
  EXPECT_NEAR(layout.scaleX * kRosterDesignWidth / kRosterTwipsPerPixel, 0.9 * 1600 * design, 1e-6);
  EXPECT_NEAR(layout.scaleX, layout.scaleY, 1e-9);
  // A wider screen: the share falls with the shape.
  layout = LayOutRosterScreen(2560, 1080);
  // The screen's width cancels out: 2560 times this share is 1080 * design * 0.9, so a wider
  // screen of the same height gets the same window.
  const double share = design / (2560.0 / 1080.0) * 0.9;
  EXPECT_NEAR(layout.scaleX * kRosterDesignWidth / kRosterTwipsPerPixel, 2560 * share, 1e-6);
  // Under 800 pixels high: ten points more, still at most 90%.
  layout = LayOutRosterScreen(1280, 760);
  EXPECT_NEAR(layout.scaleX * kRosterDesignWidth / kRosterTwipsPerPixel, 0.9 * 1280, 1e-6);
  // A wide, low screen: the height rule decides.
  layout = LayOutRosterScreen(1000, 500);
  // The height rule limits the width to 500 * 0.95 * 1.63 = 774.25 pixels, less than the 900 that
  // a 90% share would give.
  EXPECT_NEAR(layout.scaleX * kRosterDesignWidth / kRosterTwipsPerPixel, 500 * 0.95 * 1.63, 1e-6);
  // A shape of 5 to 1 and a height under 800 bring all the rules together: the share falls, gains
  // its ten points, and the smaller of that width and the height limit of 929.1 pixels counts.
  layout = LayOutRosterScreen(3000, 600);
  EXPECT_NEAR(layout.scaleX * kRosterDesignWidth / kRosterTwipsPerPixel,
              std::min(3000 * (design / 5.0 * 0.9 + 0.1), 600 * 0.95 * 1.63), 1e-6);
}

TEST(RosterScreenLayout, TenPhotoSlotsWhateverTheScreen) {
  // The first entry spells out std::pair so that the type of the list can be deduced; the other
  // braces are then read as the same type.
  for (const auto& [w, h] : {std::pair{1920.0, 1080.0}, {1024.0, 768.0}, {3840.0, 1600.0}}) {
    const RosterLayout layout = LayOutRosterScreen(w, h);
    EXPECT_EQ(layout.photoSlotCount, 10) << w;
    // Each photo is centred over its label; the labels are one margin apart.
    const TwipRect& label = layout.photoLabels[1];
    const TwipRect& before = layout.photoLabels[0];
    // The first label's left edge is the margin itself, so adding before.left a second time gives
    // the gap between the two labels.
    EXPECT_NEAR(label.left, before.left + before.width + before.left, 1e-9);
    EXPECT_NEAR(layout.photos[1].left + layout.photos[1].width / 2, label.left + label.width / 2, 1e-9);
  }
}

}  // namespace
}  // namespace fb
