#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PlayBox.h"
#include "engine/QuickPlatoons.h"
#include "engine/calls/CallValues.h"
#include "engine/calls/DefensePersonnel.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/injuries/InjuryApplication.h"
#include "net/NetClient.h"
#include "net/NetLineup.h"
#include "net/NetMeters.h"
#include "net/NetUpdate.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixturePlayer;

// Counts the lineup redraws the checks ask of the screen: one per check that
// took a man out.
class LineupScreen final : public test::IdleHost {
 public:
  std::vector<ScreenUpdate> updates;
  void UpdateScreen(const Game&, ScreenUpdate what) override { updates.push_back(what); }
  int LineupRefills() const {
    return static_cast<int>(std::count(updates.begin(), updates.end(), ScreenUpdate::FillLineupGrids));
  }
};

// The fixture game in the first quarter, some plays into a drive, with every
// man fresh; side 1 has the ball, both sides are coached by people and the
// screen is shown.
struct PlatoonFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  LineupScreen screen;
  std::unique_ptr<GameFlow> flow;

  PlatoonFixture() {
    SeedRandom(5);
    auto& s = game->situation;
    s.CoachControl = {' ', 'H', 'H', ' ', ' '};
    s.Quarter = 1;
    s.ClockSeconds = 800;
    s.DrivePlays = 3;
    s.Down = 2;
    s.YardsToGo = 7;
    s.BallSpot = 60;
    s.PlayBoxState = PlayBoxCode::Offense;
    game->modes.GameStarted = true;
    for (int side = 1; side <= 2; ++side) {
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        game->Side(side).fatigueMeter[p] = 100;
        game->Side(side).gameStartFatigueMeter[p] = 100;
      }
    }
    environment.rules.PlayOvertime = 1;
    environment.host = &screen;
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }

  PlaySide& Offense() { return game->Side(1); }
  PlaySide& Defense() { return game->Side(2); }
  PlayerProfile& OffenseProfile(const char* name) { return Offense().players[FixturePlayer(name)].profile; }
  FormationLineup& OffenseLineup() { return Offense().offenseLineups[1]; }
  FormationLineup& DefenseLineup() { return Defense().defenseLineups[1]; }

  void Tired(PlaySide& side, const char* name, double meter) {
    side.fatigueMeter[FixturePlayer(name)] = meter;
    side.players[FixturePlayer(name)].profile.restWhenTired = 1;
  }
  void ComputerOffense() { game->situation.CoachControl[1] = 'C'; }
  // A close game late in the fourth quarter.
  void CrunchTime() {
    game->situation.Quarter = 4;
    game->situation.ClockSeconds = 300;
  }

  void LoadOffense() { QuickLoadOffenseLineup(*flow, 1); }
  void LoadDefense() {
    game->situation.PlayBoxState = PlayBoxCode::Defense;
    QuickLoadDefenseLineup(*flow, 2);
  }
};

struct TakeOutCase {
  const char* name;
  std::function<void(PlatoonFixture&)> setUp;
  bool takenOut;
};

// Dunmore, the first back, is the man in question unless the case says so.
const std::vector<TakeOutCase> kOffenseCases{
    {"fresh lineup", [](PlatoonFixture&) {}, false},
    {"human side, 78, rests when tired", [](PlatoonFixture& t) { t.Tired(t.Offense(), "Dunmore", 78); }, true},
    {"human side, 78, plays through it",
     [](PlatoonFixture& t) { t.Offense().fatigueMeter[FixturePlayer("Dunmore")] = 78; }, false},
    {"human side, 83, first play of a drive",
     [](PlatoonFixture& t) {
       t.Tired(t.Offense(), "Dunmore", 83);
       t.game->situation.DrivePlays = 0;
     },
     false},
    {"computer side, 83, first play of a drive in the first quarter",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Tired(t.Offense(), "Dunmore", 83);
       t.game->situation.DrivePlays = 0;
     },
     true},
    {"computer switch of both offences, 83, first play of a drive",
     [](PlatoonFixture& t) {
       t.game->modes.ComputerBothOffenses = true;
       t.Tired(t.Offense(), "Dunmore", 83);
       t.game->situation.DrivePlays = 0;
     },
     true},
    {"computer side, 83, inside a drive",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Tired(t.Offense(), "Dunmore", 83);
     },
     false},
    {"computer side, 82, first play of a drive with four minutes left in the half",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Tired(t.Offense(), "Dunmore", 82);
       t.game->situation.Quarter = 2;
       t.game->situation.ClockSeconds = 240;
       t.game->situation.DrivePlays = 0;
     },
     true},
    {"computer side, 77, under half a minute left",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Tired(t.Offense(), "Dunmore", 77);
       t.game->situation.ClockSeconds = 25;
     },
     false},
    {"computer side, fourth quarter, 84, a crunch-time man who rests",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Tired(t.Offense(), "Dunmore", 84);
       t.game->situation.Quarter = 4;
       t.game->situation.ClockSeconds = 700;
     },
     true},
    {"human side, fourth quarter, 84, a crunch-time man who rests",
     [](PlatoonFixture& t) {
       t.Tired(t.Offense(), "Dunmore", 84);
       t.game->situation.Quarter = 4;
       t.game->situation.ClockSeconds = 700;
     },
     false},
    {"crunch time, a man who does not play then",
     [](PlatoonFixture& t) {
       t.CrunchTime();
       t.OffenseProfile("Dunmore").playAtCrunchTime = 0;
     },
     true},
    {"blowout, a man who does not play in one",
     [](PlatoonFixture& t) {
       t.CrunchTime();
       t.game->situation.Score[1] = 45;
       t.OffenseProfile("Dunmore").playInBlowouts = 0;
     },
     true},
    {"close game, the man who does not play in blowouts",
     [](PlatoonFixture& t) {
       t.CrunchTime();
       t.game->situation.Score[1] = 3;
       t.OffenseProfile("Dunmore").playInBlowouts = 0;
     },
     false},
    {"neutral situation unchecked",
     [](PlatoonFixture& t) { UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 3) = 0; }, true},
    {"computer side, a penalised back in a platoon formation the plan lays out",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Offense().plan.FlexOffenseFormation[1] = 1;
       t.Offense().rushingUsageLevel[FixturePlayer("Dunmore")] = 1;
     },
     true},
    {"computer side, a penalised back in a platoon formation the plan leaves empty",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Offense().rushingUsageLevel[FixturePlayer("Dunmore")] = 1;
     },
     false},
    {"computer side, a penalised receiver",
     [](PlatoonFixture& t) {
       t.ComputerOffense();
       t.Offense().plan.FlexOffenseFormation[1] = 1;
       t.Offense().receivingUsageLevel[FixturePlayer("Hale")] = 1;
     },
     true},
    {"human side, a penalised back",
     [](PlatoonFixture& t) {
       t.Offense().plan.FlexOffenseFormation[1] = 1;
       t.Offense().rushingUsageLevel[FixturePlayer("Dunmore")] = 1;
     },
     false},
    {"a cornerback at a receiver's place, pulled when out of position",
     [](PlatoonFixture& t) {
       t.OffenseLineup()[3] = FixturePlayer("Moss");
       t.Offense().players[FixturePlayer("Moss")].profile.pullWhenOutOfPosition = 1;
     },
     true},
    {"a cornerback at a receiver's place, left where the coach put him",
     [](PlatoonFixture& t) { t.OffenseLineup()[3] = FixturePlayer("Moss"); }, false},
    {"an open place", [](PlatoonFixture& t) { t.OffenseLineup()[2] = 0; }, true},
};

TEST(QuickPlatoons, AManIsTakenOutOfTheOffenceWhenTheSettingsSaySo) {
  for (const TakeOutCase& c : kOffenseCases) {
    PlatoonFixture t;
    c.setUp(t);
    t.LoadOffense();
    EXPECT_EQ(t.screen.LineupRefills(), c.takenOut ? 1 : 0) << c.name;
    // The fill leaves no place open.
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) EXPECT_NE(t.OffenseLineup()[slot], 0) << c.name;
  }
}

TEST(QuickPlatoons, TheFillPutsASubstituteInTheTiredMansPlaceAndTheScreenFollows) {
  PlatoonFixture t;
  t.environment.program->setup.record.OffenseInsetLineups = 1;
  t.Tired(t.Offense(), "Dunmore", 78);
  t.LoadOffense();
  const int back = t.OffenseLineup()[1];
  EXPECT_NE(back, FixturePlayer("Dunmore"));
  EXPECT_NE(back, 0);
  EXPECT_EQ(t.screen.updates, (std::vector<ScreenUpdate>{ScreenUpdate::RedrawField, ScreenUpdate::FillLineupGrids,
                                                         ScreenUpdate::FillSpecialTeamsLineup}));
  // The substitute gets no formation place of his own from a quick refill.
  EXPECT_EQ(t.Offense().offenseFormationSlots[1][back], 0);

  // On a vertical field the defence's inset setting rules the special-teams
  // lineup, whichever side was checked.
  PlatoonFixture vertical;
  auto& setup = vertical.environment.program->setup.record;
  setup.FieldOrientation = 1;
  setup.OffenseInsetLineups = 1;
  vertical.Tired(vertical.Offense(), "Dunmore", 78);
  vertical.LoadOffense();
  EXPECT_EQ(vertical.screen.updates,
            (std::vector<ScreenUpdate>{ScreenUpdate::RedrawField, ScreenUpdate::FillLineupGrids}));

  // In instant mode the screen is never asked.
  PlatoonFixture instant;
  instant.game->modes.InstantMode = true;
  instant.Tired(instant.Offense(), "Dunmore", 78);
  instant.LoadOffense();
  EXPECT_NE(instant.OffenseLineup()[1], FixturePlayer("Dunmore"));
  EXPECT_TRUE(instant.screen.updates.empty());
}

TEST(QuickPlatoons, TheDefenceIsCheckedInItsOwnBoxWithItsOwnSettings) {
  PlatoonFixture t;
  t.Tired(t.Defense(), "Abbot", 78);
  UsageSituationFlag(t.Defense().players[FixturePlayer("Grant")].profile.defenseUsage, 3) = 0;
  // Offensive settings do not count on defence.
  UsageSituationFlag(t.Defense().players[FixturePlayer("Ingle")].profile.offenseUsage, 3) = 0;
  t.LoadDefense();
  EXPECT_NE(t.DefenseLineup()[1], FixturePlayer("Abbot"));
  EXPECT_NE(t.DefenseLineup()[5], FixturePlayer("Grant"));
  EXPECT_EQ(t.DefenseLineup()[6], FixturePlayer("Ingle"));
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) EXPECT_NE(t.DefenseLineup()[slot], 0);

  // Each routine acts only in its own box.
  PlatoonFixture offenseBox;
  offenseBox.Tired(offenseBox.Defense(), "Abbot", 78);
  QuickLoadDefenseLineup(*offenseBox.flow, 2);
  EXPECT_EQ(offenseBox.DefenseLineup()[1], FixturePlayer("Abbot"));
  PlatoonFixture defenseBox;
  defenseBox.Tired(defenseBox.Offense(), "Dunmore", 78);
  defenseBox.game->situation.PlayBoxState = PlayBoxCode::Defense;
  defenseBox.LoadOffense();
  EXPECT_EQ(defenseBox.OffenseLineup()[1], FixturePlayer("Dunmore"));
}

// A substitute (Fenn, Crane) stands in the place the depth chart gives the
// regular man (Dunmore, Abbot).
struct RegularCase {
  const char* name;
  bool defense;
  double regularMeter;
  bool crunchTime;
  int injuryGames;
  bool substituteOut;
};

TEST(QuickPlatoons, TheRegularManTakesHisPlaceBackOnlyWhenFitForIt) {
  const std::vector<RegularCase> cases{
      {"offence, above 99.5", false, 99.6, false, 0, true},     {"offence, at 99.5", false, 99.5, false, 0, false},
      {"defence, at 99.5", true, 99.5, false, 0, true},         {"defence, below 99.5", true, 99.4, false, 0, false},
      {"offence, crunch time, 80", false, 80, true, 0, true},   {"offence, crunch time, 79", false, 79, true, 0, false},
      {"offence, fresh but hurt", false, 100, false, 1, false},
  };
  for (const RegularCase& c : cases) {
    PlatoonFixture t;
    if (c.crunchTime) t.CrunchTime();
    const char* regular = c.defense ? "Abbot" : "Dunmore";
    const char* substitute = c.defense ? "Crane" : "Fenn";
    PlaySide& side = c.defense ? t.Defense() : t.Offense();
    FormationLineup& lineup = c.defense ? t.DefenseLineup() : t.OffenseLineup();
    auto& formationSlots = c.defense ? side.defenseFormationSlots[1] : side.offenseFormationSlots[1];
    formationSlots[FixturePlayer(regular)] = 1;
    lineup[1] = FixturePlayer(substitute);
    // He has recovered as far as he will in this game.
    side.fatigueMeter[FixturePlayer(regular)] = c.regularMeter;
    side.gameStartFatigueMeter[FixturePlayer(regular)] = c.regularMeter;
    side.players[FixturePlayer(regular)].player.injuryGames = static_cast<std::uint8_t>(c.injuryGames);
    if (c.defense) {
      t.LoadDefense();
    } else {
      t.LoadOffense();
    }
    EXPECT_EQ(t.screen.LineupRefills(), c.substituteOut ? 1 : 0) << c.name;
    if (!c.substituteOut) {
      EXPECT_EQ(lineup[1], FixturePlayer(substitute)) << c.name;
    } else if (c.regularMeter > 95) {
      // Fresh, the regular man is the fill's choice for his own place.
      EXPECT_EQ(lineup[1], FixturePlayer(regular)) << c.name;
    }
  }
}

TEST(QuickPlatoons, NothingChangesInNoHuddleTheHurryUpOrAfterAQuickSubstitution) {
  const std::vector<std::function<void(Game&)>> holds{
      [](Game& g) { g.offense.NoHuddle = true; },
      [](Game& g) { g.situation.Tempo = 1; },
      [](Game& g) { g.modes.SubstitutionMade = 1; },
  };
  for (std::size_t k = 0; k < holds.size(); ++k) {
    PlatoonFixture t;
    holds[k](*t.game);
    t.Tired(t.Offense(), "Dunmore", 50);
    t.Tired(t.Defense(), "Abbot", 50);
    const FormationLineup offense = t.OffenseLineup();
    const FormationLineup defense = t.DefenseLineup();
    t.LoadOffense();
    t.LoadDefense();
    EXPECT_EQ(t.OffenseLineup(), offense) << k;
    EXPECT_EQ(t.DefenseLineup(), defense) << k;
    EXPECT_TRUE(t.screen.updates.empty()) << k;
  }
}

TEST(QuickPlatoons, AManListedTwiceLeavesTheEarlierPlaceAndTheFillRepairsIt) {
  PlatoonFixture t;
  const int ives = FixturePlayer("Ives");
  t.OffenseLineup()[3] = static_cast<std::uint8_t>(ives);
  t.LoadOffense();
  EXPECT_EQ(t.OffenseLineup()[4], ives);
  EXPECT_NE(t.OffenseLineup()[3], ives);
  EXPECT_NE(t.OffenseLineup()[3], 0);
  EXPECT_EQ(t.screen.LineupRefills(), 1);
}

TEST(QuickPlatoons, TheCoachsSituationIsTakenForTheSnap) {
  PlatoonFixture t;
  t.CrunchTime();
  t.LoadOffense();
  EXPECT_EQ(t.game->flow.CrunchTimeNow, 1);
  EXPECT_FALSE(t.game->flow.BlowoutMode);

  PlatoonFixture blowout;
  blowout.CrunchTime();
  blowout.game->situation.Score[2] = 50;
  blowout.LoadDefense();
  EXPECT_TRUE(blowout.game->flow.BlowoutMode);
  EXPECT_EQ(blowout.game->flow.CrunchTimeNow, 0);
}

// While the play box runs, a check may share the finding of the last one
// that kept the same men, in the same snap or a later one; anything the check
// reads that changed in between still counts, and outside the box every check
// reads everything again.
TEST(QuickPlatoons, ALaterCheckSeesWhatChangedSinceTheLastOne) {
  struct Case {
    const char* name;
    std::function<void(PlatoonFixture&)> between;
    bool takenOut;
    // The man in question and his place; none when the fill may bring him back.
    const char* man = "Dunmore";
    int slot = 1;
    // Set before the first check.
    std::function<void(PlatoonFixture&)> before = [](PlatoonFixture&) {};
    // An edit of the men's settings only a human's screen makes, with no
    // mark: seen only while a human coaches a side.
    bool onAHumansScreen = false;
  };
  const auto nextPlay = [](PlatoonFixture& t) { ++t.game->situation.FilmPlayCount; };
  const auto nothingBefore = [](PlatoonFixture&) {};
  const std::vector<Case> cases{
      {"nothing changed", [](PlatoonFixture&) {}, false},
      // In one play only the game's own writers change the men, and each
      // says so; from one play to the next anything may have.
      {"the back tired, as the network's meters say",
       [](PlatoonFixture& t) {
         MeterRecord meters = MetersFromGame(*t.game);
         meters.tables[0][static_cast<std::size_t>(FixturePlayer("Dunmore") - 1)] = 78;
         ApplyMeters(*t.game, meters);
       },
       true, "Dunmore", 1, [](PlatoonFixture& t) { t.OffenseProfile("Dunmore").restWhenTired = 1; }},
      // The fill, which reads no usage level, puts him back in his own place.
      {"the next play, the back's usage level risen",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().rushingUsageLevel[FixturePlayer("Dunmore")] = 1;
       },
       true, nullptr},
      {"the next play, a receiver's receiving level risen",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().receivingUsageLevel[FixturePlayer("Hale")] = 1;
       },
       true, nullptr},
      // A back's penalty reads his rushing level alone, and a tight end's
      // place no level at all, however many passes he caught.
      {"the next play, the back's receiving level risen",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().receivingUsageLevel[FixturePlayer("Dunmore")] = 1;
       },
       false},
      {"the next play, the tight end's levels risen",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().rushingUsageLevel[FixturePlayer("Marsh")] = 1;
         t.Offense().receivingUsageLevel[FixturePlayer("Marsh")] = 1;
       },
       false, "Marsh", 5},
      {"another man in a receiver's place",
       [](PlatoonFixture& t) {
         t.OffenseLineup()[3] = FixturePlayer("Moss");
         t.Offense().players[FixturePlayer("Moss")].profile.pullWhenOutOfPosition = 1;
       },
       true, "Moss", 3},
      // The lineup is compared in two words; the last place lies in the second.
      {"another man in the last place",
       [](PlatoonFixture& t) {
         t.OffenseLineup()[kFormationSlotCount] = FixturePlayer("Moss");
         t.Offense().players[FixturePlayer("Moss")].profile.pullWhenOutOfPosition = 1;
       },
       true, "Moss", kFormationSlotCount},
      {"crunch time came",
       [](PlatoonFixture& t) {
         t.CrunchTime();
         t.OffenseProfile("Dunmore").playAtCrunchTime = 0;
       },
       true},
      // The situation alone moves, no man's settings with it: those he was
      // kept with sit him in the new one.
      {"crunch time came, the back never plays then", [](PlatoonFixture& t) { t.CrunchTime(); }, true, "Dunmore", 1,
       [](PlatoonFixture& t) { t.OffenseProfile("Dunmore").playAtCrunchTime = 0; }},
      {"a blowout came, the back never plays in one",
       [](PlatoonFixture& t) {
         t.CrunchTime();
         t.game->situation.Score[1] = 45;
       },
       true, "Dunmore", 1, [](PlatoonFixture& t) { t.OffenseProfile("Dunmore").playInBlowouts = 0; }},
      {"the last minute, behind, a passing situation the back does not play in",
       [](PlatoonFixture& t) {
         t.game->situation.Quarter = 4;
         t.game->situation.ClockSeconds = 50;
         t.game->situation.Score[2] = 10;
       },
       true, "Dunmore", 1,
       [](PlatoonFixture& t) { UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 1) = 0; }},
      {"the next play, with the back's settings changed",
       [](PlatoonFixture& t) {
         ++t.game->situation.FilmPlayCount;
         UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 3) = 0;
       },
       true, "Dunmore", 1, nothingBefore, true},
      // The back rests when tired and stands at 82, above the line of 80.
      // Every writer of the meters marks its change; a later play's check
      // that finds none marked, and the same resting lines, reads no meter.
      {"the next play, the back's meter below the line",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().fatigueMeter[FixturePlayer("Dunmore")] = 79;
         t.game->platoons.MenChanged();
       },
       true, "Dunmore", 1, [](PlatoonFixture& t) { t.Tired(t.Offense(), "Dunmore", 82); }},
      {"the next play, the back's meter lower but above the line",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().fatigueMeter[FixturePlayer("Dunmore")] = 81;
       },
       false, "Dunmore", 1, [](PlatoonFixture& t) { t.Tired(t.Offense(), "Dunmore", 82); }},
      // The meter stays; the computer coach freshens his lineup as a drive starts.
      {"the next play starts a drive, the line rising past the back's meter",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.game->situation.DrivePlays = 0;
       },
       true, "Dunmore", 1, [](PlatoonFixture& t) { t.Tired(t.Offense(), "Dunmore", 82); }},
      {"the next play, a fresh regular for the back's place",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().offenseFormationSlots[1][FixturePlayer("Dunmore")] = 0;
         t.Offense().offenseFormationSlots[1][FixturePlayer("Fenn")] = 1;
         t.game->platoons.MenChanged(1);
       },
       true},
      // Moss, a cornerback, stands in a receiver's place and was not pulled.
      {"the next play, the man out of position now pulled",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.Offense().players[FixturePlayer("Moss")].profile.pullWhenOutOfPosition = 1;
       },
       true, "Moss", 3, [](PlatoonFixture& t) { t.OffenseLineup()[3] = FixturePlayer("Moss"); }, true},
      {"the next play, the back below the line now rests when tired",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.OffenseProfile("Dunmore").restWhenTired = 1;
       },
       true, "Dunmore", 1, [](PlatoonFixture& t) { t.Offense().fatigueMeter[FixturePlayer("Dunmore")] = 79; }, true},
      // At 84 the back is above the resting line but below the fourth
      // quarter's, which holds for crunch-time men alone.
      {"the fourth quarter came, a crunch-time man who rests",
       [](PlatoonFixture& t) {
         t.game->situation.Quarter = 4;
         t.game->situation.ClockSeconds = 700;
       },
       true, "Dunmore", 1, [](PlatoonFixture& t) { t.Tired(t.Offense(), "Dunmore", 84); }},
      {"the fourth quarter came, a man who rests but does not play at crunch time",
       [](PlatoonFixture& t) {
         t.game->situation.Quarter = 4;
         t.game->situation.ClockSeconds = 700;
       },
       false, "Dunmore", 1,
       [](PlatoonFixture& t) {
         t.Tired(t.Offense(), "Dunmore", 84);
         t.OffenseProfile("Dunmore").playAtCrunchTime = 0;
       }},
      {"the next play of a blowout, the back no longer plays in one",
       [&nextPlay](PlatoonFixture& t) {
         nextPlay(t);
         t.OffenseProfile("Dunmore").playInBlowouts = 0;
       },
       true, "Dunmore", 1,
       [](PlatoonFixture& t) {
         t.CrunchTime();
         t.game->situation.Score[1] = 45;
       },
       true},
      {"the loop stopped, with the back's settings changed",
       [](PlatoonFixture& t) {
         t.game->flow.LoopRunning = false;
         UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 3) = 0;
       },
       true},
  };
  // The defence coached by a human, and by the computer too: then only the
  // game's own writers change the men's settings, and each says so. The
  // offence may line up in another formation between the checks, whose
  // check keeps its own memo: back in the first, its check takes up the
  // first formation's memo and must see the change as well.
  for (const bool computerDefence : {false, true}) {
    for (const Case& c : cases) {
     for (const bool otherFormationBetween : {false, true}) {
      if (computerDefence && c.onAHumansScreen) continue;
      const std::string what = std::string(c.name) + (computerDefence ? ", computer defence" : "") +
                               (otherFormationBetween ? ", another formation between" : "");
      PlatoonFixture t;
      // A computer coach, so that the usage levels count.
      t.ComputerOffense();
      if (computerDefence) t.game->situation.CoachControl[2] = 'C';
      t.Offense().plan.FlexOffenseFormation[1] = 1;
      t.game->flow.LoopRunning = true;
      c.before(t);
      // Every man in his own place: the first check's finding is kept.
      for (int slot = 1; slot <= kFormationSlotCount; ++slot)
        t.Offense().offenseFormationSlots[1][t.OffenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
      t.LoadOffense();
      ASSERT_EQ(t.screen.LineupRefills(), 0) << what;
      ASSERT_TRUE(t.game->platoons.checkMemos[0].kept) << what;
      c.between(t);
      if (otherFormationBetween) {
        t.game->offense.OffenseFormation = 3;
        t.LoadOffense();
        t.game->offense.OffenseFormation = 1;
      }
      const int refillsBefore = t.screen.LineupRefills();
      t.LoadOffense();
      EXPECT_EQ(t.screen.LineupRefills() - refillsBefore, c.takenOut ? 1 : 0) << what;
      if (c.man == nullptr) continue;
      if (c.takenOut) {
        EXPECT_NE(t.OffenseLineup()[c.slot], FixturePlayer(c.man)) << what;
      } else {
        EXPECT_EQ(t.OffenseLineup()[c.slot], FixturePlayer(c.man)) << what;
      }
     }
    }
  }
}

// The memos a check keeps of its formations hold for one run of the play
// box's loop: the men may be edited while it waits, unmarked, and a memo of
// an earlier run must not keep them, even with the computer coaching both
// sides, whose checks read no settings while nothing is marked.
TEST(QuickPlatoons, AFormationsMemoOfAnEarlierLoopKeepsNobody) {
  PlatoonFixture t;
  t.ComputerOffense();
  t.game->situation.CoachControl[2] = 'C';
  t.Offense().plan.FlexOffenseFormation[1] = 1;
  t.game->flow.LoopRunning = true;
  for (int slot = 1; slot <= kFormationSlotCount; ++slot)
    t.Offense().offenseFormationSlots[1][t.OffenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
  t.LoadOffense();
  ASSERT_TRUE(t.game->platoons.checkMemos[0].kept);
  // Another formation, whose check keeps the first formation's memo aside.
  t.game->offense.OffenseFormation = 3;
  t.LoadOffense();
  // The loop stops and starts again, as the play box does; between, the
  // back no longer plays in the snap's situation.
  t.game->platoons.checkMemos = {};
  UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 3) = 0;
  t.LoadOffense();
  t.game->offense.OffenseFormation = 1;
  const int refillsBefore = t.screen.LineupRefills();
  t.LoadOffense();
  EXPECT_EQ(t.screen.LineupRefills() - refillsBefore, 1);
  EXPECT_NE(t.OffenseLineup()[1], FixturePlayer("Dunmore"));
}

// With the computer coaching both sides, a play that moved only the meters
// has the next check read the kept men's meters alone, against the line each
// man's settings draw: when all eleven draw the same one, their lowest meter
// decides. The man who tires stands in an odd place and in an even one, and
// behind him a meter that is not a number, which sits nobody.
TEST(QuickPlatoons, APlayThatMovedOnlyTheMetersSitsTheManBelowHisLine) {
  struct Case {
    const char* name;
    // Every kept man rests when tired, and all or none play at crunch time,
    // but for the first man, whose settings may differ.
    bool crunchMen;
    bool fourthQuarter;
    double meter;
    bool takenOut;
    bool firstManRests = true;
    bool firstManCrunch = true;
  };
  const std::vector<Case> cases{
      {"resting men, above the line", false, false, 81, false},
      {"resting men, below the line", false, false, 79, true},
      // The fourth quarter's line holds for crunch-time men alone.
      {"resting crunch-time men, the fourth quarter, below its line", true, true, 83, true},
      // The first man draws another line than the others: each man's holds.
      {"resting men but the first, below the line", false, false, 79, true, false},
      {"resting crunch-time men but the first, the fourth quarter, below its line", true, true, 83, true, true, false},
  };
  for (const Case& c : cases) {
    for (const int slot : {kFormationSlotCount - 2, kFormationSlotCount - 3}) {
      const std::string what = std::string(c.name) + ", place " + std::to_string(slot);
      PlatoonFixture t;
      t.ComputerOffense();
      t.game->situation.CoachControl[2] = 'C';
      if (c.fourthQuarter) {
        t.game->situation.Quarter = 4;
        t.game->situation.ClockSeconds = 700;
      }
      t.Offense().plan.FlexOffenseFormation[1] = 1;
      t.game->flow.LoopRunning = true;
      for (int k = 1; k <= kFormationSlotCount; ++k) {
        const int p = t.OffenseLineup()[k];
        t.Offense().offenseFormationSlots[1][p] = static_cast<std::uint8_t>(k);
        PlayerProfile& profile = t.Offense().players[p].profile;
        profile.restWhenTired = k == 1 && !c.firstManRests ? 0 : 1;
        profile.playAtCrunchTime = c.crunchMen && (k != 1 || c.firstManCrunch) ? 1 : 0;
      }
      const int man = t.OffenseLineup()[slot];
      t.LoadOffense();
      ASSERT_EQ(t.screen.LineupRefills(), 0) << what;
      ASSERT_TRUE(t.game->platoons.checkMemos[0].kept) << what;
      // The play: the fatigue update marks the meters alone.
      ++t.game->situation.FilmPlayCount;
      t.Offense().fatigueMeter[man] = c.meter;
      t.Offense().fatigueMeter[t.OffenseLineup()[slot + 2]] = std::nan("");
      t.game->platoons.MetersChanged();
      t.LoadOffense();
      EXPECT_EQ(t.screen.LineupRefills(), c.takenOut ? 1 : 0) << what;
      EXPECT_EQ(t.OffenseLineup()[slot] != man, c.takenOut) << what;
    }
  }
}

// A computer's check that kept its lineup hands its finding to the next one
// in the same play, which reads nothing of the men; every writer of what it
// reads of them in a running game marks its change, and the next check then
// reads them again. The back's flag for the snap's usage situation is cleared
// behind every writer's back, so that only a check that reads him again sits
// him.
// The defence's check comes between: its side's call is made after the
// offence's, which reads its men afresh at its next one. With the computer
// coaching both sides no screen comes between the checks: only a marked
// change has the next one read the men's settings again, and a play's,
// which moves nothing but the meters, has it read the meters alone: there
// the back tires behind the writers' back instead.
TEST(QuickPlatoons, EveryMarkedChangeToTheMenHasTheNextCheckReadThemAgain) {
  struct Case {
    const char* name;
    std::function<void(PlatoonFixture&)> between;
    bool readsAgain;
    bool marked = true;
    bool onlyMeters = false;
  };
  const auto fromHost = [](PlatoonFixture& t, NetTag tag, std::string bytes) {
    ClientSession session;
    session.HostSide = 1;
    session.RemoteSide = 2;
    ASSERT_EQ(ReceiveHostMessage(session, {tag, std::move(bytes)}, *t.game).kind, ClientApply::Kind::Applied);
  };
  const std::vector<Case> cases{
      {"nothing marked", [](PlatoonFixture&) {}, false, false},
      {"the meters after a play",
       [](PlatoonFixture& t) {
         t.environment.rules.GameFatigueMeter = 1;
         UpdateFatigueMeters(*t.game, t.environment.Env());
       },
       true, true, true},
      {"the network's meters", [](PlatoonFixture& t) { ApplyMeters(*t.game, MetersFromGame(*t.game)); }, true},
      {"the network's usage levels",
       [&fromHost](PlatoonFixture& t) { fromHost(t, NetTag::Update, BuildStatsUpdate(*t.game, false)); }, true},
      {"the network's lineups and settings",
       [&fromHost](PlatoonFixture& t) { fromHost(t, NetTag::Lineup, EncodeLineup(LineupFromSide(t.Offense(), 1))); },
       true},
      {"the fill after an injury",
       [](PlatoonFixture& t) { RefillLineupsAfterInjury(*t.game, t.environment.Env(), 1); }, true},
      {"the next play", [](PlatoonFixture& t) { ++t.game->situation.FilmPlayCount; }, true, false},
      {"the defence checked",
       [](PlatoonFixture& t) {
         t.LoadDefense();
         t.game->situation.PlayBoxState = PlayBoxCode::Offense;
       },
       true, false},
  };
  for (const bool computerDefence : {false, true}) {
    for (const Case& c : cases) {
      if (computerDefence && !c.marked) continue;
      const std::string what = std::string(c.name) + (computerDefence ? ", computer defence" : "");
      PlatoonFixture t;
      t.ComputerOffense();
      if (computerDefence) t.game->situation.CoachControl[2] = 'C';
      t.game->flow.LoopRunning = true;
      for (int slot = 1; slot <= kFormationSlotCount; ++slot)
        t.Offense().offenseFormationSlots[1][t.OffenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
      const bool tires = computerDefence && c.onlyMeters;
      if (tires) t.OffenseProfile("Dunmore").restWhenTired = 1;
      t.LoadOffense();
      ASSERT_EQ(t.OffenseLineup()[1], FixturePlayer("Dunmore")) << what;
      if (!tires) UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 3) = 0;
      c.between(t);
      if (tires) t.Offense().fatigueMeter[FixturePlayer("Dunmore")] = 50;
      t.LoadOffense();
      // A check that sits the back has the fill find a substitute, which the
      // screen follows.
      EXPECT_EQ(t.screen.LineupRefills(), c.readsAgain ? 1 : 0) << what;
    }
  }
  // A human's call may come with a screen between its checks: the next one
  // reads the men again even with nothing marked.
  PlatoonFixture t;
  t.game->flow.LoopRunning = true;
  for (int slot = 1; slot <= kFormationSlotCount; ++slot)
    t.Offense().offenseFormationSlots[1][t.OffenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
  t.LoadOffense();
  UsageSituationFlag(t.OffenseProfile("Dunmore").offenseUsage, 3) = 0;
  t.LoadOffense();
  EXPECT_EQ(t.screen.LineupRefills(), 1);
}

// The defence's check keeps its finding as the offence's does, and reads
// its men's own settings where it kept them: their defensive flags, not the
// offensive ones. The usage levels, which no defence's check reads, change
// nothing. Its men's own formation places, whose every writer marks its
// change, count however the sides are coached.
TEST(QuickPlatoons, ALaterDefenceCheckSeesItsMensSettingsChangedSinceTheLastOne) {
  struct Case {
    const char* name;
    std::function<void(PlatoonFixture&)> between;
    bool takenOut;
    // The man in question and his place; none when the fill may bring him back.
    const char* man = "Grant";
    int slot = 5;
    // An edit only a human's screen makes, with no mark.
    bool onAHumansScreen = false;
  };
  const auto profileAt = [](PlatoonFixture& t, int slot) -> PlayerProfile& {
    return t.Defense().players[t.DefenseLineup()[slot]].profile;
  };
  const std::vector<Case> cases{
      {"nothing changed", [](PlatoonFixture&) {}, false},
      {"his defensive usage flag cleared",
       [](PlatoonFixture& t) {
         UsageSituationFlag(t.Defense().players[FixturePlayer("Grant")].profile.defenseUsage, 3) = 0;
       },
       true, "Grant", 5, true},
      {"his offensive usage flag cleared",
       [](PlatoonFixture& t) {
         UsageSituationFlag(t.Defense().players[FixturePlayer("Grant")].profile.offenseUsage, 3) = 0;
       },
       false},
      {"his usage levels rose",
       [](PlatoonFixture& t) {
         t.Defense().rushingUsageLevel[FixturePlayer("Grant")] = 3;
         t.Defense().receivingUsageLevel[FixturePlayer("Grant")] = 3;
       },
       false},
      // Read in the last place, which the kept men's second word holds.
      {"the last man tired and now rests when tired",
       [&profileAt](PlatoonFixture& t) {
         t.Defense().fatigueMeter[t.DefenseLineup()[kFormationSlotCount]] = 78;
         profileAt(t, kFormationSlotCount).restWhenTired = 1;
       },
       true, nullptr, 5, true},
      // As a man back from an injury takes his places again: a fresh
      // regular for the linebacker's place.
      {"another man's place his",
       [](PlatoonFixture& t) {
         t.Defense().defenseFormationSlots[1][FixturePlayer("Grant")] = 0;
         t.Defense().defenseFormationSlots[1][FixturePlayer("Joyce")] = 5;
         t.game->platoons.MenChanged(2);
       },
       true, nullptr},
  };
  for (const bool computerCoaches : {false, true}) {
    for (const Case& c : cases) {
      if (computerCoaches && c.onAHumansScreen) continue;
      const std::string what = std::string(c.name) + (computerCoaches ? ", computer coaches" : "");
      PlatoonFixture t;
      if (computerCoaches) t.game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
      t.game->flow.LoopRunning = true;
      for (int slot = 1; slot <= kFormationSlotCount; ++slot)
        t.Defense().defenseFormationSlots[1][t.DefenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
      t.LoadDefense();
      ASSERT_EQ(t.screen.LineupRefills(), 0) << what;
      ASSERT_TRUE(t.game->platoons.checkMemos[3].kept) << what;
      // The next check of a computer's play takes the first one's finding:
      // the next play's reads the men.
      if (computerCoaches) ++t.game->situation.FilmPlayCount;
      c.between(t);
      t.LoadDefense();
      EXPECT_EQ(t.screen.LineupRefills(), c.takenOut ? 1 : 0) << what;
      if (c.man == nullptr) continue;
      if (c.takenOut) {
        EXPECT_NE(t.DefenseLineup()[c.slot], FixturePlayer(c.man)) << what;
      } else {
        EXPECT_EQ(t.DefenseLineup()[c.slot], FixturePlayer(c.man)) << what;
      }
    }
  }
}

// Every writer of the men's own formation places in a running game marks its
// change: with the computer coaching both sides, a later check whose memo
// holds reads no place of its men. After each writer the next check finds
// what a check that remembers nothing finds, in the lineup it leaves and in
// what it keeps of it.
TEST(QuickPlatoons, EveryWriterOfTheMensPlacesHasTheNextCheckSeeThem) {
  struct Case {
    const char* name;
    std::function<void(PlatoonFixture&)> write;
  };
  const int grant = FixturePlayer("Grant");
  const int joyce = FixturePlayer("Joyce");
  const std::vector<Case> cases{
      // His place was the linebacker's, and he had played.
      {"a man back from an injury",
       [joyce](PlatoonFixture& t) {
         t.Defense().injurySaved[joyce].InjurySavedDefenseSlot[1] = 5;
         t.Defense().players[joyce].depth.defensivePlays[kGameElement] = 1;
         AnnouncePlayerAvailability(*t.game, t.environment.Env(), 2, joyce);
       }},
      {"a man scratched",
       [grant](PlatoonFixture& t) { RemoveScratchedPlayer(*t.game, t.environment.Env(), 2, grant); }},
      // The reset clears the places of the men who stand in them and fills
      // the lineup without writing any: the same men come back.
      {"the blowout lineup",
       [](PlatoonFixture& t) {
         t.game->flow.CoachSituation.BlowoutMode = true;
         SwapAndRefillDefenders(*t.game, t.environment.Env(), DefenseCallValues{});
       }},
      // The ends and the outside linebackers stand swapped: each snap's roll
      // may swap them back.
      {"the personnel swap",
       [](PlatoonFixture& t) {
         for (auto& option : t.Defense().plan.DefensiveEndSwapOption) option = 10;
         for (auto& flags : t.game->swaps.DELBSwap) flags.fill(1);
         for (int seed = 1; t.game->defense.DefensePlatoonChanged == 0; ++seed) {
           ASSERT_LT(seed, 100);
           SeedRandom(seed);
           SwapAndRefillDefenders(*t.game, t.environment.Env(), DefenseCallValues{});
         }
       }},
  };
  for (const Case& c : cases) {
    PlatoonFixture t;
    t.game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    // The first play of a drive, when the blowout lineup is reset; the
    // resting line stays the same from one check to the next.
    t.game->situation.DrivePlays = 0;
    t.game->flow.LoopRunning = true;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot)
      t.Defense().defenseFormationSlots[1][t.DefenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
    t.LoadDefense();
    ASSERT_TRUE(t.game->platoons.checkMemos[3].kept) << c.name;
    ++t.game->situation.FilmPlayCount;
    const auto placesBefore = t.Defense().defenseFormationSlots[1];
    c.write(t);
    ASSERT_NE(t.Defense().defenseFormationSlots[1], placesBefore) << c.name;
    PlatoonFixture fresh;
    *fresh.game = *t.game;
    fresh.game->platoons.checkMemos = PlatoonMemos{};
    SeedRandom(11);
    t.LoadDefense();
    SeedRandom(11);
    fresh.LoadDefense();
    EXPECT_EQ(t.DefenseLineup(), fresh.DefenseLineup()) << c.name;
    const PlatoonCheckMemo& kept = t.game->platoons.checkMemos[3];
    const PlatoonCheckMemo& afresh = fresh.game->platoons.checkMemos[3];
    EXPECT_EQ(kept.kept, afresh.kept) << c.name;
    if (kept.kept && afresh.kept) {
      EXPECT_EQ(kept.places, afresh.places) << c.name;
    }
  }
}

// Each side's kept lineups stand by its own men's mark: with the computer
// coaching both sides, a change marked to one side's men has that side's
// next check read their places and take out the man whose regular is back,
// and the other side's keep its lineup. Both leave what checks that
// remember nothing leave, in the lineups and in what they keep of them.
TEST(QuickPlatoons, AChangeMarkedToOneSidesMenIsSeenByThatSidesChecksAlone) {
  // The lineup refills of the offence's check, then of the defence's.
  const auto checkBoth = [](PlatoonFixture& t) {
    t.game->situation.PlayBoxState = PlayBoxCode::Offense;
    const int before = t.screen.LineupRefills();
    t.LoadOffense();
    const int offence = t.screen.LineupRefills() - before;
    t.LoadDefense();
    return std::make_pair(offence, t.screen.LineupRefills() - before - offence);
  };
  for (const int changed : {1, 2}) {
    const std::string what = "side " + std::to_string(changed) + "'s man";
    PlatoonFixture t;
    t.game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    t.game->flow.LoopRunning = true;
    for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
      t.Offense().offenseFormationSlots[1][t.OffenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
      t.Defense().defenseFormationSlots[1][t.DefenseLineup()[slot]] = static_cast<std::uint8_t>(slot);
    }
    ASSERT_EQ(checkBoth(t), std::make_pair(0, 0)) << what;
    ASSERT_TRUE(t.game->platoons.checkMemos[0].kept && t.game->platoons.checkMemos[3].kept) << what;
    ++t.game->situation.FilmPlayCount;
    // A fresh regular for the first back's place, or for the linebacker's.
    if (changed == 1) {
      t.Offense().offenseFormationSlots[1][FixturePlayer("Dunmore")] = 0;
      t.Offense().offenseFormationSlots[1][FixturePlayer("Fenn")] = 1;
    } else {
      t.Defense().defenseFormationSlots[1][FixturePlayer("Grant")] = 0;
      t.Defense().defenseFormationSlots[1][FixturePlayer("Joyce")] = 5;
    }
    t.game->platoons.MenChanged(changed);
    PlatoonFixture fresh;
    *fresh.game = *t.game;
    fresh.game->platoons.checkMemos = PlatoonMemos{};
    SeedRandom(11);
    EXPECT_EQ(checkBoth(t), std::make_pair(changed == 1 ? 1 : 0, changed == 2 ? 1 : 0)) << what;
    SeedRandom(11);
    checkBoth(fresh);
    EXPECT_EQ(t.OffenseLineup(), fresh.OffenseLineup()) << what;
    EXPECT_EQ(t.DefenseLineup(), fresh.DefenseLineup()) << what;
    for (const std::size_t check : {std::size_t{0}, std::size_t{3}}) {
      const PlatoonCheckMemo& kept = t.game->platoons.checkMemos[check];
      const PlatoonCheckMemo& afresh = fresh.game->platoons.checkMemos[check];
      EXPECT_EQ(kept.kept, afresh.kept) << what << ", check " << check;
      if (kept.kept && afresh.kept) {
        EXPECT_EQ(kept.lineup, afresh.lineup) << what << ", check " << check;
        EXPECT_EQ(kept.places, afresh.places) << what << ", check " << check;
      }
    }
  }
}

// Every writer of whether a man may play in a running game marks its change:
// a kick's refill with none marked since the last takes the men of a return
// kind found to may play then. After each writer the next kick's refill
// names the returners, with the same draws, that a refill which remembers
// nothing names.
TEST(QuickPlatoons, EveryWriterOfWhoMayPlayHasTheNextKicksRefillSeeIt) {
  struct Case {
    const char* name;
    std::function<void(PlatoonFixture&)> before;
    std::function<void(PlatoonFixture&)> write;
  };
  const int dunmore = FixturePlayer("Dunmore");
  const std::vector<Case> cases{
      {"hurt on a play", [](PlatoonFixture&) {},
       [dunmore](PlatoonFixture& t) {
         t.game->injury.InjuredSide = 1;
         t.game->injury.InjuredPlayer = dunmore;
         t.game->injury.InjuryLength = 2;
         ApplyInjury(*t.game, t.environment.Env());
       }},
      {"scratched", [](PlatoonFixture&) {},
       [dunmore](PlatoonFixture& t) {
         t.game->injury.InjuryLength = 2;
         RemoveScratchedPlayer(*t.game, t.environment.Env(), 1, dunmore);
       }},
      // On the bench, his last play to sit out spent: a probable man's one
      // play is spent at the next recovery.
      {"back from sitting out",
       [dunmore](PlatoonFixture& t) {
         t.OffenseLineup()[1] = FixturePlayer("Garber");
         t.Offense().playsOut[dunmore] = 1;
         t.Offense().players[dunmore].depth.injuryStatus = "P";
         t.Offense().players[dunmore].depth.offensivePlays[kGameElement] = 1;
       },
       [](PlatoonFixture& t) { UpdateInjuryRecovery(*t.game, t.environment.Env()); }},
  };
  const auto refill = [](PlatoonFixture& t) {
    SpecialTeamsRoles& roles = t.Offense().roles;
    roles.kickReturners.fill(0);
    roles.returner = 0;
    roles.secondReturner = 0;
    SeedRandom(13);
    FillSpecialTeamsJobs(*t.flow, 1);
    return RandomReal();
  };
  for (const Case& c : cases) {
    PlatoonFixture t;
    t.game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    t.game->flow.LoopRunning = true;
    c.before(t);
    refill(t);
    const bool mayPlayBefore = t.Offense().playsOut[dunmore] == 0 && t.Offense().players[dunmore].player.injuryGames == 0;
    c.write(t);
    const bool mayPlayAfter = t.Offense().playsOut[dunmore] == 0 && t.Offense().players[dunmore].player.injuryGames == 0;
    ASSERT_NE(mayPlayBefore, mayPlayAfter) << c.name;
    PlatoonFixture fresh;
    *fresh.game = *t.game;
    fresh.game->platoons.checkMemos = PlatoonMemos{};
    EXPECT_EQ(refill(t), refill(fresh)) << c.name;
    const SpecialTeamsRoles& kept = t.Offense().roles;
    const SpecialTeamsRoles& afresh = fresh.Offense().roles;
    EXPECT_EQ(kept.kickReturners, afresh.kickReturners) << c.name;
    EXPECT_EQ(kept.returner, afresh.returner) << c.name;
    EXPECT_EQ(kept.secondReturner, afresh.secondReturner) << c.name;
  }
}

}  // namespace
}  // namespace fb
