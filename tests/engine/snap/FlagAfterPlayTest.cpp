/*
 * Checks how a penalty flag comes about once a play has run: FoulChances computes the odds and may
 * raise the flag, DecideFlag and ForceFoulsAfterPlay wave it off or mark it offsetting, the latter
 * also forcing fouls the narration showed, and SetFoulCategory picks the guilty side from the same
 * odds. The steps hand their results on through the Game, chiefly its penalty and flagOdds parts.
 * A test builds a FlagGame, changes a few fields, scripts the random reals by position and runs
 * one step. The scripts rest on the number and order of a step's draws, so a draw added or moved
 * in the engine shifts the cases here.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/snap/FlagAfterPlay.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::kHigh;
using test::RollOf;

// FoulChances spends eight reals. Index 7 is the roll of 1000 that is held against the total odds.
constexpr std::size_t kChanceDraws = 8;
// DecideFlag spends nine. The cases below use index 0 for the blowout, 2 and 3 for touchdowns and
// long gains, 4 and 6 for long yardage and 7 for the one-in-thirty offsetting fouls.
constexpr std::size_t kFirstRoundDraws = 9;
// ForceFoulsAfterPlay spends six: grounding, contact on the receiver, late hit, two for touchdowns
// and long gains, and last the offsetting fouls.
constexpr std::size_t kForcedDraws = 6;

using Settings = std::vector<std::pair<std::size_t, double>>;

// `count` draws at the top of their rolls, so that no one-in-n event
// happens, except those set.
std::vector<double> Draws(std::size_t count, const Settings& set = {}) {
  std::vector<double> draws(count, kHigh);
  // at() throws on an index past `count`, so a case written for a longer round fails instead of
  // writing outside the vector. Draws(6, {{5, x}}) gives five high reals and then x.
  for (const auto& [index, real] : set) draws.at(index) = real;
  return draws;
}

// A 4-yard run on first and ten at the offence's own 30, 10:00 into the
// first quarter of a 1985 game: side 1 visits side 2, both with the average
// penalty setting and a season still to finish, in a league of normal flags.
struct FlagGame {
  // Both members are initialised before this body runs, so `game` can be used at once. A case's
  // own changes come after it and override these values.
  FlagGame() {
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    // BallSpot counts the yards left to the goal line, so the own 30 is 100 - 30 = 70, and a gain
    // is taken off it.
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    // The index is the side number, so the blank at 0 belongs to no side. Side 1 is 'H' and side 2
    // is 'C', which is why the overtime case between two computers changes index 1 alone.
    s.CoachControl = {' ', 'H', 'C', 'C', 'C'};
    environment.rules.PenaltyFrequency = 10;
    environment.rules.LeagueLevel = "P";
    for (int side = 1; side <= 2; ++side) {
      game->Side(side).team.penaltySetting = 3;
      game->Side(side).load.SeasonGames = 16;
    }
    game->offense.OffensivePlayCall = "OFFTACKLE";
    game->offense.BallCarrier = FixtureSlot("Dunmore");
    game->defense.DefenseAttitude = "NORMAL";
    game->result.PlayKind = kPlayKindRun;
    game->result.PlayYards = 4;
    game->snap.Passer = FixtureSlot("Archer");
  }

  GameEnvironment& Env() { return environment.Env(); }
  // Goes by side number and not by possession: in the case that sets OffenseSide to 2, Offense()
  // still returns the visitor.
  PlaySide& Offense() { return game->Side(1); }
  PlaySide& Defense() { return game->Side(2); }
  void Mark(PlaySide& side, const char* name, const char* mark) {
    side.players[FixtureSlot(name)].player.penaltyTendency = mark;
  }
  // PlayYards is left alone, so a pass keeps the constructor's 4 yards or whatever the case set
  // before. The facemask on an incompletion relies on this: its 6 yards stay and only the pass
  // differs.
  void Pass(const char* call, const char* target, const char* result) {
    game->offense.OffensivePlayCall = call;
    game->offense.BallCarrier = FixtureSlot(target);
    game->result.PlayKind = kPlayKindPass;
    game->result.PassResult = result;
  }
  // The receiver's slot is the index and the defender's slot the value, so a second call for the
  // same receiver replaces his cover man.
  void Cover(const char* receiver, const char* defender) {
    game->snap.CoverageAssignment[FixtureSlot(receiver)] = FixtureSlot(defender);
  }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
};

// Both draft teams: the tackle's "-" adds 4 x 1.5, the passer's "+" takes
// 1.5 off, the target counts 3 x 1 + 3 times his "-"; the cover man's "+"
// takes 4 x 1.5 off the defence, an end's "-" adds 2 x 1.5. Every level and
// mark is written between `pad`s.
void TwoDraftTeams(FlagGame& f, const std::string& pad) {
  // With a blank as `pad`, "D" becomes " D ". The two cases that share this set-up expect the same
  // 46 and 62, which holds only if the engine trims both the level and the marks.
  const auto padded = [&pad](const char* text) { return pad + text + pad; };
  f.Offense().team.levelCode = padded("D");
  f.Defense().team.levelCode = padded("D");
  f.Pass("SHORT", "Hale", "C");
  f.Cover("Hale", "Moss");
  // The sides are passed by address because std::tuple would otherwise deduce a value and copy
  // them, and the marks would be written to the copies.
  for (const auto& [side, name, mark] : {std::tuple{&f.Offense(), "Pike", "-"}, std::tuple{&f.Offense(), "Archer", "+"},
                                         std::tuple{&f.Offense(), "Hale", "-"}, std::tuple{&f.Defense(), "Moss", "+"},
                                         std::tuple{&f.Defense(), "Abbot", "-"}})
    side->players[FixtureSlot(name)].player.penaltyTendency = padded(mark);
}

// The second expected number is the total, although its field is named DefensePenaltyOdds; the
// defence's own share is the difference. The plain run's 28 and 37 leave it 9. A conservative
// defence halves that to 4.5, which goes to the even 4, and 28 + 4 = 32.
TEST(FlagAfterPlay, FoulOddsFollowTheSeasonThePlayAndBothTeams) {
  struct Case {
    const char* name;
    std::function<void(FlagGame&)> set;
    std::vector<double> draws;
    int offenseOdds;
    int totalOdds;
  };
  const std::vector<Case> cases = {
      {"a run by the visitor", [](FlagGame&) {}, Draws(kChanceDraws), 28, 37},
      {"a run by the home side",
       [](FlagGame& f) {
         f.game->situation.OffenseSide = 2;
         f.game->situation.DefenseSide = 1;
       },
       Draws(kChanceDraws), 23, 35},
      {"a conservative defence halves to the even number",
       [](FlagGame& f) { f.game->defense.DefenseAttitude = "CONSERVATIVE"; }, Draws(kChanceDraws), 28, 32},
      {"an offence that has played its season out",
       [](FlagGame& f) {
         // 10 wins and 6 losses make up the 16 games of SeasonGames, so the season counts as
         // finished. Both shares shrink: the offence from 28 to 20, the defence from 9 to 26 - 20
         // = 6.
         f.Offense().team.won = 10;
         f.Offense().team.lost = 6;
       },
       Draws(kChanceDraws), 20, 26},
      {"a league without flags", [](FlagGame& f) { f.environment.rules.PenaltyFrequency = 0; },
       Draws(kChanceDraws, {{7, RollOf(1, 1000)}}), 0, 0},
      // 2017 era points 9; a bomb to a good receiver beating a weak,
      // penalty-prone cover man of a sloppy defence, in a playoff game of
      // extra events and more flags, against an aggressive defence.
      {"a 2017 playoff bomb",
       [](FlagGame& f) {
         // Draws 3 and 6 lie at the bottom of their rolls in this case and the other six at the
         // top. The offence comes to 46 and the total to 133, so the defence holds 133 - 46 = 87.
         f.Offense().team.seasonYear = 2017;
         f.Pass("BOMB", "Hale", "C");
         f.Cover("Hale", "Grant");
         f.Mark(f.Defense(), "Grant", "-");
         f.Defense().team.penaltySetting = 5;
         f.game->matchups.PassDepth = 30;
         f.game->tables.PlayoffGameFlag = true;
         f.environment.rules.ScrimmageEventOption = 1;
         f.environment.rules.PenaltyFrequency = 12;
         f.game->defense.DefenseAttitude = "AGGRESSIVE";
       },
       Draws(kChanceDraws, {{3, 0.0}, {6, 0.0}}), 46, 133},
      {"two draft teams", [](FlagGame& f) { TwoDraftTeams(f, ""); }, Draws(kChanceDraws), 46, 62},
      // A level or a mark typed with blanks round it reads the same.
      {"two draft teams with padded fields", [](FlagGame& f) { TwoDraftTeams(f, " "); }, Draws(kChanceDraws), 46, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    c.set(f);
    ScopedRandomScript script(c.draws);
    FoulChances(*f.game, f.Env());
    // Nothing may be left over. The eight reals are spent even in the league without flags, so the
    // place of a draw does not depend on the play.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->flagOdds.OffensePenaltyOdds, c.offenseOdds);
    EXPECT_EQ(f.game->flagOdds.DefensePenaltyOdds, c.totalOdds);
    // A flag needs a roll below the total odds. The top roll of 1000 lies above every total in the
    // table, and with odds of 0 even the scripted roll of 1 is not below them.
    EXPECT_FALSE(f.game->penalty.FlagOnPlay);
  }
}

// FoulChances writes to the teams as well as to the odds: at level "D" the settings 5 and 1 are
// both replaced by 3, and the new value stays on the team after the call.
TEST(FlagAfterPlay, ADraftTeamsPenaltySettingIsTheAverageAfterASnap) {
  FlagGame f;
  f.Offense().team.levelCode = "D";
  f.Offense().team.penaltySetting = 5;
  f.Defense().team.levelCode = "D";
  f.Defense().team.penaltySetting = 1;
  const std::vector<double> draws = Draws(kChanceDraws);
  ScopedRandomScript script(draws);
  FoulChances(*f.game, f.Env());
  EXPECT_EQ(f.Offense().team.penaltySetting, 3);
  EXPECT_EQ(f.Defense().team.penaltySetting, 3);
}

// The comparison is strict. With the total at 37 a roll of 36 raises the flag and a roll of 37
// does not, which makes 36 chances in 1000. A flag that stood before the call is kept even on a
// roll of 1000.
TEST(FlagAfterPlay, TheFlagFliesOnADrawBelowTheTotalOddsAndAForcedFlagStays) {
  struct Case {
    const char* name;
    int draw;
    bool flagBefore;
    bool flag;
  };
  const Case cases[] = {
      {"just below the odds of 37", 36, false, true},
      {"at the odds", 37, false, false},
      {"an encroachment marked before the snap", 1000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    f.game->penalty.FlagOnPlay = c.flagBefore;
    const std::vector<double> draws = Draws(kChanceDraws, {{7, RollOf(c.draw, 1000)}});
    ScopedRandomScript script(draws);
    FoulChances(*f.game, f.Env());
    EXPECT_EQ(f.game->penalty.FlagOnPlay, c.flag);
  }
}

// Each case waves a standing flag off, or lets it stand, with the draws of
// the first round at the top of their rolls unless set.
TEST(FlagAfterPlay, TheFirstRoundWavesFlagsOffWhereNoFoulIsWorthCalling) {
  struct Case {
    const char* name;
    std::function<void(FlagGame&)> set;
    Settings draws;
    bool stands;
  };
  const std::vector<Case> cases = {
      {"an ordinary run", [](FlagGame&) {}, {}, true},
      {"a blowout",
       [](FlagGame& f) {
         // Score is indexed by side number like CoachControl, so side 1 leads 30 to 0. A roll of 1
         // in 3 then waves the flag off; the next case keeps the score, leaves the roll at its top
         // and keeps the flag.
         f.game->situation.Score = {0, 30, 0, 0, 0};
       },
       {{0, RollOf(1, 3)}},
       false},
      {"a blowout on the draw's other side",
       [](FlagGame& f) {
         f.game->situation.Score = {0, 30, 0, 0, 0};
       },
       {},
       true},
      {"a long gain",
       [](FlagGame& f) { f.game->result.PlayYards = 40; },
       {{2, RollOf(7, 10)}, {3, RollOf(1, 29)}},
       false},
      {"a touchdown", [](FlagGame& f) { f.game->situation.TouchdownFlag = true; }, {{2, RollOf(7, 10)}}, false},
      {"a touchdown on the draw's other side", [](FlagGame& f) { f.game->situation.TouchdownFlag = true; }, {}, true},
      {"long yardage", [](FlagGame& f) { f.game->situation.YardsToGo = 30; }, {{4, RollOf(1, 2)}}, false},
      {"very long yardage, third draw",
       [](FlagGame& f) { f.game->situation.YardsToGo = 35; },
       {{6, RollOf(1, 2)}},
       false},
      {"a spike", [](FlagGame& f) { f.game->offense.OffensivePlayCall = "SPIKE"; }, {}, false},
      {"a kneel", [](FlagGame& f) { f.game->offense.OffensivePlayCall = "QBKNEEL"; }, {}, false},
      {"college overtime",
       [](FlagGame& f) {
         f.game->situation.Quarter = 5;
         f.environment.rules.LeagueLevel = "C";
       },
       {},
       false},
      {"a safety", [](FlagGame& f) { f.game->snap.SafetyFlag = true; }, {}, false},
      {"the holder's fake pass", [](FlagGame& f) { f.game->offense.OffensivePlayCall = "FAKEPASS-HOLDER"; }, {}, false},
      {"no yards to go", [](FlagGame& f) { f.game->situation.YardsToGo = 0; }, {}, false},
      {"an exact first-down gain", [](FlagGame& f) { f.game->result.PlayYards = 10; }, {}, false},
      {"the ball on the goal line", [](FlagGame& f) { f.game->situation.BallSpot = 0; }, {}, false},
      {"the end of the half",
       [](FlagGame& f) {
         // The clock counts only close to the end of a half: in the second quarter 40 seconds
         // waves the flag off and 60 does not, while 20 seconds in the first quarter changes
         // nothing.
         f.game->situation.Quarter = 2;
         f.game->situation.ClockSeconds = 40;
       },
       {},
       false},
      {"a minute before the half",
       [](FlagGame& f) {
         f.game->situation.Quarter = 2;
         f.game->situation.ClockSeconds = 60;
       },
       {},
       true},
      {"the end of the first quarter", [](FlagGame& f) { f.game->situation.ClockSeconds = 20; }, {}, true},
      {"a play whistled dead", [](FlagGame& f) { f.game->snap.CanceledPlay = 1; }, {}, false},
      {"a two-point try", [](FlagGame& f) { f.game->flow.ConversionKind = "TRYTWO"; }, {}, false},
      {"a blocked kick", [](FlagGame& f) { f.game->kick.KickOutcome = "BK"; }, {}, false},
      {"a fumbled kick", [](FlagGame& f) { f.game->kick.KickFumbleNoFlag = 1; }, {}, false},
      {"overtime between two computers",
       [](FlagGame& f) {
         f.game->situation.Quarter = 5;
         f.game->situation.CoachControl[1] = 'C';
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    c.set(f);
    f.game->penalty.FlagOnPlay = true;
    // Both leftovers are planted to make the clean-up visible. DownNotCounted has to be false
    // afterwards whether or not the flag stands, but the 15 yards are cleared only together with a
    // waved flag.
    f.game->penalty.DownNotCounted = true;
    f.game->penalty.PenaltyYards = 15;
    const std::vector<double> draws = Draws(kFirstRoundDraws, c.draws);
    ScopedRandomScript script(draws);
    DecideFlag(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->penalty.FlagOnPlay, c.stands);
    EXPECT_FALSE(f.game->penalty.DownNotCounted);
    EXPECT_EQ(f.game->penalty.PenaltyYards, c.stands ? 15 : 0);
  }
}

// The foul odds, the first round and the round of forced fouls read their
// draws in place from the batch when the batch holds them, and one by one
// otherwise (a script, a batch near its end): both take the same draws and
// leave the same odds, flag and forced foul.
TEST(FlagAfterPlay, ARoundsDrawsReadInPlaceAreTheDrawsTakenOneByOne) {
  const std::vector<std::pair<const char*, std::function<void(FlagGame&)>>> cases = {
      {"an ordinary run", [](FlagGame&) {}},
      {"a blowout, a long gain", [](FlagGame& f) {
         f.game->situation.Score = {0, 30, 0, 0, 0};
         f.game->result.PlayYards = 33;
       }},
      {"long yardage late in the half", [](FlagGame& f) {
         f.game->situation.YardsToGo = 31;
         f.game->situation.Quarter = 2;
         f.game->situation.ClockSeconds = 41;
       }},
      {"a pass with interference and a late hit seen", [](FlagGame& f) {
         f.Pass("MEDIUM", "Dunmore", "C");
         f.game->matchups.PassDepth = 22;
         f.game->penalty.InterferenceSeen = 1;
         f.game->penalty.LateHitSeen = 1;
         f.game->marks.HurrierName = "Hurrier";
       }},
  };
  // The three steps share one signature, so a single loop can drive them: 3 rounds x 4 plays x 40
  // seeds makes 480 comparisons.
  const std::pair<const char*, void (*)(Game&, GameEnvironment&)> rounds[] = {
      {"foul odds", &FoulChances}, {"first round", &DecideFlag}, {"forced fouls", &ForceFoulsAfterPlay}};
  for (const auto& [round, run] : rounds) {
    for (const auto& [name, set] : cases) {
      SCOPED_TRACE(std::string(round) + ", " + name);
      for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        // Forty reals are far more than a round takes (nine at most in the other tests), so the
        // script does not run dry and reals[taken] stays inside the vector.
        std::vector<double> reals(40);
        for (double& r : reals) r = RandomReal();
        FlagGame scripted;
        set(scripted);
        scripted.game->penalty.FlagOnPlay = true;
        std::size_t taken = 0;
        {
          // The script replaces the generator only while this object lives. The block has to close
          // before the second run, which must draw from the reseeded generator, and Remaining()
          // has to be read before it closes.
          ScopedRandomScript script(reals);
          run(*scripted.game, scripted.Env());
          taken = reals.size() - script.Remaining();
        }
        FlagGame f;
        set(f);
        f.game->penalty.FlagOnPlay = true;
        SeedRandom(seed);
        run(*f.game, f.Env());
        EXPECT_EQ(f.game->penalty.FlagOnPlay, scripted.game->penalty.FlagOnPlay) << "seed " << seed;
        EXPECT_EQ(f.game->penalty.ForcedFoul, scripted.game->penalty.ForcedFoul) << "seed " << seed;
        EXPECT_EQ(f.game->flagOdds.OffensePenaltyOdds, scripted.game->flagOdds.OffensePenaltyOdds) << "seed " << seed;
        EXPECT_EQ(f.game->flagOdds.DefensePenaltyOdds, scripted.game->flagOdds.DefensePenaltyOdds) << "seed " << seed;
        // The generator must now stand just past the draws taken: after nine of them the next real
        // is reals[9]. A round that read the right values in place but moved the batch on by a
        // wrong count could pass the checks above and would fail here.
        EXPECT_EQ(RandomReal(), reals[taken]) << "seed " << seed;
      }
    }
  }
}

// Index 7 holds a 1 of 30 in all cases, so the roll always asks for offsetting fouls and the table
// shows what outranks it. A waved flag cannot offset either: the case with 10 seconds left in the
// fourth quarter loses its flag, and DownNotCounted stays false.
TEST(FlagAfterPlay, OneStandingFlagInThirtyIsOffsettingFoulsUnlessTheBallChangedOrScored) {
  struct Case {
    const char* name;
    std::function<void(FlagGame&)> set;
    bool flag;
    bool offsetting;
  };
  const std::vector<Case> cases = {
      {"a flag on a run", [](FlagGame&) {}, true, true},
      {"no flag", [](FlagGame&) {}, false, false},
      {"a touchdown", [](FlagGame& f) { f.game->situation.TouchdownFlag = true; }, true, false},
      {"an interception", [](FlagGame& f) { f.Pass("SHORT", "Hale", "I"); }, true, false},
      {"a fumble", [](FlagGame& f) { f.game->result.FumbleState = "Y"; }, true, false},
      {"a flag waved off at the end of the half",
       [](FlagGame& f) {
         f.game->situation.Quarter = 4;
         f.game->situation.ClockSeconds = 10;
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    c.set(f);
    f.game->penalty.FlagOnPlay = c.flag;
    const std::vector<double> draws = Draws(kFirstRoundDraws, {{7, RollOf(1, 30)}});
    ScopedRandomScript script(draws);
    DecideFlag(*f.game, f.Env());
    EXPECT_EQ(f.game->penalty.DownNotCounted, c.offsetting);
  }
}

TEST(FlagAfterPlay, TheNarrationForcesFoulsItShowed) {
  struct Case {
    const char* name;
    std::function<void(FlagGame&)> set;
    Settings draws;
    const char* side;
    const char* foul;
  };
  // The named lambdas are shared starting points; a variant calls one and then changes what it is
  // about. The variants capture them by reference, so they must be declared before `cases` and
  // stay alive while it is used.
  const auto thrownAway = [](FlagGame& f) {
    f.Pass("SHORT", "Hale", "X");
    f.game->result.PassThrownAway = 1;
  };
  const auto lateHit = [](FlagGame& f) {
    f.Pass("SHORT", "Hale", "X");
    f.game->penalty.LateHitSeen = 1;
    f.game->marks.HurrierName = "Grant";
  };
  const auto facemask = [](FlagGame& f) {
    f.game->result.PlayYards = 6;
    // The value is more than a yes: it is the number of the narration line that tells of the
    // facemask, and 0 means none was told.
    f.game->penalty.FacemaskSeen = 3;
  };
  const std::vector<Case> cases = {
      {"a ball thrown away", thrownAway, {{0, RollOf(5, 20)}}, "OFF", "INTENTIONAL GROUNDING"},
      {"thrown away by a disciplined passer",
       [&](FlagGame& f) {
         // The passer's mark moves the bar on the roll of 20. Unmarked, a 5 still forces
         // grounding; with "+" a 2 does not; with "-" a 10 does.
         thrownAway(f);
         f.Mark(f.Offense(), "Archer", "+");
       },
       {{0, RollOf(2, 20)}},
       "",
       ""},
      {"thrown away by a reckless passer",
       [&](FlagGame& f) {
         thrownAway(f);
         f.Mark(f.Offense(), "Archer", "-");
       },
       {{0, RollOf(10, 20)}},
       "OFF",
       "INTENTIONAL GROUNDING"},
      {"thrown out of the end zone",
       [&](FlagGame& f) {
         thrownAway(f);
         // A roll of 1 is the lowest there is, so here and in the last-minute case it is the state
         // of the play that rules grounding out, not the draw.
         f.game->result.ThrownOutOfEndZone = 1;
       },
       {{0, RollOf(1, 20)}},
       "",
       ""},
      {"thrown away in the last minute of the half",
       [&](FlagGame& f) {
         thrownAway(f);
         f.game->situation.Quarter = 4;
         f.game->situation.ClockSeconds = 60;
       },
       {{0, RollOf(1, 20)}},
       "",
       ""},
      {"contact on the receiver",
       [](FlagGame& f) {
         f.Pass("SHORT", "Hale", "C");
         f.game->penalty.InterferenceSeen = 1;
       },
       {{1, RollOf(50, 100)}},
       "DEF",
       "INTERFERENCE"},
      {"contact let go",
       [](FlagGame& f) {
         f.Pass("SHORT", "Hale", "C");
         f.game->penalty.InterferenceSeen = 1;
       },
       {{1, RollOf(51, 100)}},
       "",
       ""},
      {"a late hit on the quarterback", lateHit, {{2, RollOf(1, 4)}}, "DEF", "LATE HIT ON QB"},
      {"a late hit on a back who threw",
       [&](FlagGame& f) {
         lateHit(f);
         // The passer is now a back, so the foul on a quarterback does not apply, although the hit
         // and the hurrier are both marked and the roll of 1 in 4 comes up.
         f.game->snap.Passer = FixtureSlot("Dunmore");
       },
       {{2, RollOf(1, 4)}},
       "",
       ""},
      {"a late hit by nobody named",
       [&](FlagGame& f) {
         lateHit(f);
         f.game->marks.HurrierName.clear();
       },
       {{2, RollOf(1, 4)}},
       "",
       ""},
      {"a facemask on a run", facemask, {}, "DEF", "FACEMASK TACKLE"},
      {"a facemask at the 1",
       [&](FlagGame& f) {
         facemask(f);
         // Spot 7 less the 6 yards gained puts the ball at the 1, where the facemask is not
         // forced.
         f.game->situation.BallSpot = 7;
       },
       {},
       "",
       ""},
      {"a facemask on an incompletion",
       [&](FlagGame& f) {
         facemask(f);
         f.Pass("SHORT", "Hale", "X");
       },
       {},
       "",
       ""},
      {"a facemask the narration called missed",
       [&](FlagGame& f) {
         facemask(f);
         f.game->penalty.FacemaskMissed = 1;
       },
       {},
       "",
       ""},
      {"a facemask in a league without flags",
       [&](FlagGame& f) {
         facemask(f);
         f.environment.rules.PenaltyFrequency = 0;
       },
       {},
       "",
       ""},
      {"an encroachment keeps its key",
       [](FlagGame& f) {
         // Interference was seen and the roll of 1 in 100 would force it, as 50 still does above.
         // A forced foul already on the play outranks it, and both its side and its name are kept.
         f.Pass("SHORT", "Hale", "C");
         f.game->penalty.InterferenceSeen = 1;
         f.game->penalty.FlagOnPlay = true;
         f.game->penalty.ForcedFoulSide = "DEF";
         f.game->penalty.ForcedFoul = "ENCROACHMENT";
       },
       {{1, RollOf(1, 100)}},
       "DEF",
       "ENCROACHMENT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    c.set(f);
    const std::vector<double> draws = Draws(kForcedDraws, c.draws);
    ScopedRandomScript script(draws);
    ForceFoulsAfterPlay(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    // Apart from the encroachment these cases start without a flag, so a flag found here was
    // raised by the forced foul itself. The std::string makes this a comparison of text; two const
    // char pointers would compare addresses.
    EXPECT_EQ(f.game->penalty.FlagOnPlay, std::string(c.foul) != "");
    EXPECT_EQ(f.game->penalty.ForcedFoulSide, c.side);
    EXPECT_EQ(f.game->penalty.ForcedFoul, c.foul);
  }
}

// The second round is part of the same call that forces fouls. Draws 3 and 4 settle touchdowns and
// long gains. A gain has to exceed the roll of 99: 30 yards are waved off on a 29 and stand on a
// 30.
TEST(FlagAfterPlay, TheSecondRoundWavesFlagsOffAgain) {
  struct Case {
    const char* name;
    std::function<void(FlagGame&)> set;
    Settings draws;
    bool stands;
  };
  const std::vector<Case> cases = {
      {"an ordinary run", [](FlagGame&) {}, {}, true},
      {"a missed facemask", [](FlagGame& f) { f.game->penalty.FacemaskMissed = 1; }, {}, false},
      {"a touchdown", [](FlagGame& f) { f.game->situation.TouchdownFlag = true; }, {{3, RollOf(2, 3)}}, false},
      {"a touchdown on the draw's other side", [](FlagGame& f) { f.game->situation.TouchdownFlag = true; }, {}, true},
      {"a gain beyond the draw",
       [](FlagGame& f) { f.game->result.PlayYards = 30; },
       {{3, RollOf(1, 3)}, {4, RollOf(29, 99)}},
       false},
      {"a gain short of the draw",
       [](FlagGame& f) { f.game->result.PlayYards = 30; },
       {{3, RollOf(1, 3)}, {4, RollOf(30, 99)}},
       true},
      {"college overtime",
       [](FlagGame& f) {
         f.game->situation.Quarter = 6;
         f.environment.rules.LeagueLevel = "C";
       },
       {},
       false},
      {"a safety", [](FlagGame& f) { f.game->snap.SafetyFlag = true; }, {}, false},
      {"no yards to go", [](FlagGame& f) { f.game->situation.YardsToGo = 0; }, {}, false},
      {"an exact first-down gain", [](FlagGame& f) { f.game->result.PlayYards = 10; }, {}, false},
      {"an exact gain that scores",
       [](FlagGame& f) {
         // A gain equal to the yards to go waves the flag off in the case before. Here the same 10
         // yards also reach the goal line, 10 - 10 = 0, and score, so that rule gives way; the
         // touchdown's own roll stays at its top and the flag stands.
         f.game->situation.BallSpot = 10;
         f.game->result.PlayYards = 10;
         f.game->situation.TouchdownFlag = true;
       },
       {},
       true},
      {"a kneel", [](FlagGame& f) { f.game->offense.OffensivePlayCall = "QBKNEEL"; }, {}, false},
      {"a measurement", [](FlagGame& f) { f.game->snap.MeasureResult = "SHORT"; }, {}, false},
      {"a lineup change", [](FlagGame& f) { f.game->drive.LineupChanged = 1; }, {}, false},
      {"a league without flags", [](FlagGame& f) { f.environment.rules.PenaltyFrequency = 0; }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    c.set(f);
    f.game->penalty.FlagOnPlay = true;
    f.game->penalty.DownNotCounted = true;
    const std::vector<double> draws = Draws(kForcedDraws, c.draws);
    ScopedRandomScript script(draws);
    ForceFoulsAfterPlay(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(f.game->penalty.FlagOnPlay, c.stands);
    EXPECT_FALSE(f.game->penalty.DownNotCounted);
  }
}

TEST(FlagAfterPlay, ATryOrABlockedKickTakesTheFlagOutOfTheNarration) {
  for (const bool tryForTwo : {true, false}) {
    FlagGame f;
    if (tryForTwo)
      f.game->flow.ConversionKind = "TRYTWO";
    else
      f.game->kick.KickOutcome = "BK";
    f.game->penalty.FlagOnPlay = true;
    f.game->narration.FlagLine = 4;
    const std::vector<double> draws = Draws(kForcedDraws);
    ScopedRandomScript script(draws);
    ForceFoulsAfterPlay(*f.game, f.Env());
    EXPECT_FALSE(f.game->penalty.FlagOnPlay);
    EXPECT_EQ(f.game->narration.FlagLine, 0);
  }
}

// Draw 5 is this round's own one-in-thirty roll. An answer left by DecideFlag is not carried over:
// the waving test above sets DownNotCounted beforehand and finds it cleared when this roll stays
// high.
TEST(FlagAfterPlay, TheSecondRoundDrawsOffsettingFoulsAfresh) {
  FlagGame f;
  f.game->penalty.FlagOnPlay = true;
  const std::vector<double> draws = Draws(kForcedDraws, {{5, RollOf(1, 30)}});
  ScopedRandomScript script(draws);
  ForceFoulsAfterPlay(*f.game, f.Env());
  EXPECT_TRUE(f.game->penalty.FlagOnPlay);
  EXPECT_TRUE(f.game->penalty.DownNotCounted);
}

// The roll runs over the total odds: 1 to 28 is the offence and 29 to 37 the defence. The two
// forced cases are given rolls that point to the other side, 1 for "DEF" and 37 for "OFF", to show
// that the forced side wins.
TEST(FlagAfterPlay, TheCategoryIsDrawnFromTheOddsUnlessTheFoulNamesItsSide) {
  struct Case {
    const char* name;
    bool flag;
    const char* forcedSide;
    int draw;
    const char* category;
  };
  // Offence odds 28 of a total 37.
  const Case cases[] = {
      {"a draw within the offence's odds", true, "", 28, "OFF"},
      {"a draw beyond them", true, "", 29, "DEF"},
      {"a forced defensive foul", true, "DEF", 1, "DEF"},
      {"a forced offensive foul", true, "OFF", 37, "OFF"},
      {"no flag", false, "", 1, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    f.game->flagOdds = {28, 37};
    f.game->penalty.FlagOnPlay = c.flag;
    f.game->penalty.ForcedFoulSide = c.forcedSide;
    const std::vector<double> draws = {RollOf(c.draw, 37)};
    ScopedRandomScript script(draws);
    SetFoulCategory(*f.game, f.Env());
    // A standing flag spends the roll even when the forced side makes its result irrelevant.
    // Without a flag nothing is drawn and the one real is left over.
    EXPECT_EQ(script.Remaining(), c.flag ? 0u : 1u);
    EXPECT_EQ(f.game->penalty.FoulCategory, c.category);
  }
}

// A roll of 10 chooses the wording (2, 4 and 5 give three different lines), and a roll of 2 then
// adds the furious bench on a 1. With a flag thrown, or no facemask told, nothing is drawn or
// added.
TEST(FlagAfterPlay, AFacemaskWithoutAFlagIsToldAsMissed) {
  struct Case {
    const char* name;
    int facemaskLine;
    bool flag;
    std::vector<double> draws;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"first words", 2, false, {RollOf(2, 10), RollOf(2, 2)}, {"no facemask flag"}},
      {"second words", 2, false, {RollOf(4, 10), RollOf(2, 2)}, {"no flag on the facemask"}},
      {"third words and an angry bench",
       2,
       false,
       {RollOf(5, 10), RollOf(1, 2)},
       {"the refs missed that facemask", "the Fixture City bench is furious!"}},
      {"a flag thrown", 2, true, {}, {}},
      {"no facemask", 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGame f;
    AppendNarrationLine(*f.game, "Dunmore off tackle", 0);
    f.game->penalty.FacemaskSeen = c.facemaskLine;
    f.game->penalty.FlagOnPlay = c.flag;
    ScopedRandomScript script(c.draws);
    NarrateMissedFacemask(*f.game, f.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    // ForceFoulsAfterPlay reads this mark: when it is set, the facemask foul is not forced and a
    // flag does not stand. It must therefore be set before that call to have any effect.
    EXPECT_EQ(f.game->penalty.FacemaskMissed, c.lines.empty() ? 0 : 1);
    // This is an ASSERT because the loop below would otherwise ask for lines that were not added.
    ASSERT_EQ(NarrationLineCount(*f.game), 1 + static_cast<int>(c.lines.size()));
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(f.game->narration.Text(static_cast<int>(i) + 2), c.lines[i]);
  }
}

}  // namespace
}  // namespace fb
