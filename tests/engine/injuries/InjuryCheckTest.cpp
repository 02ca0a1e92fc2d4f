#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/InjuryCheck.h"
#include "engine/kicks/FieldGoalTexts.h"
#include "engine/stats/GameRecords.h"
#include "store/PositionCodes.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/InjurySample.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

constexpr int kHighRate = 3;

GameEnvironment WithDraws(test::TestEnvironment& environment, FormulaDraws& draws) {
  const GameEnvironment& e = environment.Env();
  return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
}

// Side 1 has run the ball from formation 1 against side 2's 4-3 on first
// down in the second quarter, 8:05 left; both teams have played 8 of 16
// games. Injuries are on at the high rate.
struct CheckFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  int dunmore = test::FixtureSlot("Dunmore");

  CheckFixture() {
    LeagueRulesRecord& rules = environment.rules;
    rules.InjuryRate = kHighRate;
    rules.MultiGameInjuries = 1;
    rules.PartialGameInjuries = 1;
    rules.GamesPerSeason = 16;
    environment.program->eraTables.games.At(1, test::kFixtureSeason) = 16;
    GameSituation& s = game->situation;
    s.Quarter = 2;
    s.ClockSeconds = 485;
    s.Down = 1;
    s.PlayBoxState = PlayBoxCode::Offense;
    game->result.PlayKind = kPlayKindRun;
    game->offense.OffensivePlayCall = "DIVE";
    game->offense.BallCarrier = dunmore;
    game->drive.PlaySeconds = 6;
    game->modes.GameStarted = true;
    for (int side = 1; side <= 2; ++side) {
      PlaySide& ps = game->Side(side);
      ps.load.SeasonGames = 16;
      ps.load.SideGamesPlayed = 8;
      ps.team.won = 5;
      ps.team.lost = 3;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        SplitPlayerName(ps, slot);
        PlayerBlock& b = ps.players[slot];
        b.realSeason.games = 16;
        b.realSeason.seasonYearByte = static_cast<std::uint8_t>(test::kFixtureSeason - kSeasonYearByteBase);
        b.replaySeason.games = 8;
        b.depth.durabilityRating = 8;
        b.depth.durabilityQualifier = 'd';
        ps.gameStartFatigueMeter[slot] = 100;
        ps.fatigueMeter[slot] = 100;
      }
    }
  }

  // A play in which nobody is hurt: the check looks at both teams.
  void PlayUnhurt() {
    test::CountedDraws draws({}, test::kHigh);
    GameEnvironment env = WithDraws(environment, draws);
    CheckPlayInjury(*game, env);
    ASSERT_EQ(game->injuryCheck.InjuriesThisPlay, 0);
  }

  // The line's tests: the given men of the offence's line are hurt when a
  // play in which nobody is hurt looks at both teams, and then the first six
  // places of its first formation are left open and the left tackle, a man
  // of half a real season and little durability who owes the rest, is the
  // one the next check looks at first. Returns him.
  PlayerBlock& LineHurtBeforeTheTackle(std::initializer_list<int> hurt) {
    game->flow.LoopRunning = true;
    PlaySide& offence = game->Side(1);
    for (const int slot : hurt) offence.gameStats[slot].injuryMarker = 1;
    const int tackle = test::FixtureSlot("Pike");
    PlayerBlock& man = offence.players[tackle];
    man.realSeason.games = 8;
    man.depth.durabilityRating = 3;
    PlayUnhurt();
    for (int slot = 1; slot < 7; ++slot) offence.offenseLineups[1][slot] = 0;
    offence.load.GamesOwed[tackle] = 20;
    return man;
  }
};

TEST(InjuryCheckTest, InjuriesOffChangeNothingAndDrawNothing) {
  CheckFixture f;
  f.environment.rules.InjuryRate = 0;
  f.game->injury.InjuryOnPlay = true;
  f.game->injury.InjurySeverity = "TEMP";
  f.game->injuryCheck.InjuriesThisPlay = 2;
  test::CountedDraws draws({}, 0.0);
  GameEnvironment env = WithDraws(f.environment, draws);
  CheckPlayInjury(*f.game, env);
  EXPECT_EQ(draws.Taken(), 0u);
  EXPECT_TRUE(f.game->injury.InjuryOnPlay);
  EXPECT_EQ(f.game->injury.InjurySeverity, "TEMP");
  EXPECT_EQ(f.game->injuryCheck.InjuriesThisPlay, 2);
  EXPECT_EQ(NarrationLineCount(*f.game), 0);
  EXPECT_EQ(f.game->Side(1).gameStats[f.dunmore].games, 0);
}

// The men standing in both lineups have played, play after play of a run of
// the loop: a man taken into a lineup between plays is marked at the next,
// and in a new run, before which the game's preparation sets every man back
// to unplayed, the same lineups' men are marked again.
TEST(InjuryCheckTest, EveryPlayOfARunMarksTheMenOfBothLineupsAsPlayed) {
  CheckFixture f;
  f.game->flow.LoopRunning = true;
  PlaySide& offence = f.game->Side(1);
  PlaySide& defence = f.game->Side(2);
  const int moss = test::FixtureSlot("Moss");
  ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
  EXPECT_EQ(offence.gameStats[f.dunmore].games, 1);
  EXPECT_EQ(defence.gameStats[moss].games, 1);

  int benched = 1;
  while (offence.gameStats[benched].games != 0) ++benched;
  ASSERT_NE(offence.offenseLineups[1][11], f.dunmore);
  offence.offenseLineups[1][11] = static_cast<std::uint8_t>(benched);
  ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
  EXPECT_EQ(offence.gameStats[benched].games, 1);

  for (PlaySide* side : {&offence, &defence}) {
    for (PlayerStatLine& line : side->gameStats) line.games = 0;
  }
  f.game->platoons.checkMemos.run = LoopRun();
  ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
  EXPECT_EQ(offence.gameStats[benched].games, 1);
  EXPECT_EQ(offence.gameStats[f.dunmore].games, 1);
  EXPECT_EQ(defence.gameStats[moss].games, 1);
}

// Every man of both sides takes a draw for his return, sitting out or not,
// and only a sidelined man's is read: with every draw 1, one who sits out a
// single play spares the play wherever he stands, one out longer does not,
// and a man carrying games out has his plays cleared first and spares
// nothing.
TEST(InjuryCheckTest, AManAboutToComeBackSparesThePlayWhereverHeStands) {
  struct Case {
    const char* name;
    int side;
    int slot;
    int out;
    int injuryGames;
    bool spared;
  };
  // The coin of the alternate reality, and the early quarter's two.
  constexpr std::size_t kGateDraws = 3;
  for (const Case& c : {
           Case{"side 1's first man, one play", 1, 1, 1, 0, true},
           Case{"side 2's last man, one play", 2, kMaxPlayerSlot, 1, 0, true},
           Case{"side 1's sixty-third man, one play", 1, 63, 1, 0, true},
           Case{"side 2's sixty-fourth man, one play", 2, 64, 1, 0, true},
           Case{"side 1's seventy-second man, one play", 1, 72, 1, 0, true},
           Case{"side 2's seventy-third man, one play", 2, 73, 1, 0, true},
           Case{"side 2's last man, five plays", 2, kMaxPlayerSlot, 5, 0, false},
           Case{"side 2's last man, out for games", 2, kMaxPlayerSlot, 1, 3, false},
       }) {
    SCOPED_TRACE(c.name);
    CheckFixture f;
    PlaySide& side = f.game->Side(c.side);
    side.playsOut[c.slot] = static_cast<std::int16_t>(c.out);
    side.players[c.slot].player.injuryGames = static_cast<std::uint8_t>(c.injuryGames);
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(f.game->Side(1).gameStats[f.dunmore].games, c.spared ? 0 : 1);
    EXPECT_EQ(side.playsOut[c.slot], c.injuryGames != 0 ? 0 : c.out);
    const auto menBefore = static_cast<std::size_t>((c.side - 1) * kMaxPlayerSlot + c.slot - 1);
    if (c.spared) {
      EXPECT_EQ(draws.Taken(), kGateDraws + menBefore + 1);
    }
  }
}

// Every draw comes out 1: the check starts with side 1's slot 1, the runner,
// who owes more games than his team has left and is made to miss them.
TEST(InjuryCheckTest, ARunnerWhoOwesTheRestOfTheSeasonIsOutForTheGameAndTwentyOneWeeks) {
  CheckFixture f;
  PlaySide& offence = f.game->Side(1);
  PlayerBlock& runner = offence.players[f.dunmore];
  runner.realSeason.games = 8;
  runner.depth.durabilityRating = 3;
  runner.player.injuryKind = 92;
  offence.load.GamesOwed[f.dunmore] = 20;
  test::CountedDraws draws({}, 0.0);
  GameEnvironment env = WithDraws(f.environment, draws);

  CheckPlayInjury(*f.game, env);

  const InjuryState& injury = f.game->injury;
  EXPECT_TRUE(injury.InjuryOnPlay);
  EXPECT_EQ(injury.InjuryLength, 22);
  EXPECT_EQ(injury.InjurySeverity, "");
  // The announcement names the kind chosen for this injury, not the one
  // his record held.
  EXPECT_NE(injury.InjuryKind, 92);
  EXPECT_EQ(runner.player.injuryKind, injury.InjuryKind);
  const std::string announced = "Dunmore out this game plus 21 week(s)-";
  EXPECT_EQ(injury.InjuryNarration.substr(0, announced.size()), announced);
  EXPECT_EQ(injury.InjuryNarration.find("concussion"), std::string::npos);

  const std::vector<std::string> lines = {
      "Dunmore was shaken-up on the play", "..", "..", "..", "looks serious", "they're putting Dunmore on a cart",
      "he won't return, looks pretty bad"};
  ASSERT_EQ(NarrationLineCount(*f.game), static_cast<int>(lines.size()));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int line = static_cast<int>(k) + 1;
    EXPECT_EQ(f.game->narration.Text(line), lines[k]);
    EXPECT_EQ(f.game->narration.Line(line).displayCode, 0);
  }
  EXPECT_EQ(f.game->narration.Line(1).hurtSide, 1);
  EXPECT_EQ(f.game->narration.Line(1).hurtPlayer, 1);
  EXPECT_EQ(f.game->narration.Line(6).seriousInjurySide, 1);

  // The status text starts in column 26 whatever the name's length.
  const std::vector<std::string> notes = {FitText("2  8:05 FXC Dunmore", 25) + "Out 21 Weeks"};
  EXPECT_EQ(f.game->tables.InjuryNotes[1], notes);
  EXPECT_EQ(notes[0].substr(25), "Out 21 Weeks");
  EXPECT_EQ(f.game->tables.PlayInjuryList, "");
  EXPECT_EQ(runner.depth.injuryStatus, "p");
  EXPECT_EQ(offence.gameStats[f.dunmore].injuryStatus, "p");
  EXPECT_EQ(offence.playsOut[f.dunmore], 0);
  EXPECT_EQ(f.game->injuryCheck.InGameInjuredCount[1], 1);
  EXPECT_EQ(f.game->injuryCheck.CurrentInjuredCount[1], 1);
  // Who stood on the field played in the game.
  EXPECT_EQ(offence.gameStats[f.dunmore].games, 1);
  EXPECT_EQ(f.game->Side(2).gameStats[test::FixtureSlot("Moss")].games, 1);

  // One injury stops the check at the next slot, and the side is refilled.
  EXPECT_EQ(f.game->injuryCheck.AutofillPending[1], 0);
  const int standIn = offence.offenseLineups[1][1];
  EXPECT_NE(standIn, 0);
  EXPECT_NE(standIn, f.dunmore);
  // The injured side and player stay free for the recovery of sidelined
  // players.
  EXPECT_EQ(injury.InjuredSide, 0);
  EXPECT_EQ(injury.InjuredPlayer, 0);
}

// With every draw at its lowest the side's drawn limits are 4 men hurt in
// the game and 11 hurt or out, and a line slot is spared with three of the
// line unavailable: one man short of each the first man looked at is hurt as
// the runner above, and at each he is not. For the line's case the places
// before the left tackle's stand empty, so that he is the first.
TEST(InjuryCheckTest, TheFirstManIsSparedExactlyAtTheSidesLimitsAndTheLinesShortage) {
  struct Case {
    const char* name;
    std::vector<const char*> hurtToday;    // a marker of this game's injury
    std::vector<const char*> outForGames;  // games still to miss
    bool hurt;
    bool tackleFirst = false;
  };
  const std::vector<const char*> defenders = {"Crane", "Frost", "Joyce",  "Kirk",  "Lowe",  "Odom",
                                              "Pratt", "Quinn", "Rhodes", "Stone", "Abbot", "Birch"};
  const auto firstOf = [&](std::size_t n) {
    return std::vector<const char*>(defenders.begin(), defenders.begin() + static_cast<std::ptrdiff_t>(n));
  };
  for (const Case& c : {
           Case{"two of the line hurt", {"Rusk", "Upton"}, {}, true, true},
           Case{"three of the line hurt", {"Rusk", "Upton", "Ward"}, {}, false, true},
           Case{"three men hurt in the game", firstOf(3), {}, true},
           Case{"four men hurt in the game", firstOf(4), {}, false},
           Case{"eleven men out", {}, firstOf(11), true},
           Case{"twelve men out", {}, firstOf(12), false},
       }) {
    SCOPED_TRACE(c.name);
    CheckFixture f;
    PlaySide& offence = f.game->Side(1);
    const int first = c.tackleFirst ? test::FixtureSlot("Pike") : f.dunmore;
    if (c.tackleFirst) {
      for (int slot = 1; slot < 7; ++slot) offence.offenseLineups[1][slot] = 0;
    }
    PlayerBlock& man = offence.players[first];
    man.realSeason.games = 8;
    man.depth.durabilityRating = 3;
    offence.load.GamesOwed[first] = 20;
    for (const char* name : c.hurtToday) offence.gameStats[test::FixtureSlot(name)].injuryMarker = 1;
    for (const char* name : c.outForGames) offence.players[test::FixtureSlot(name)].player.injuryGames = 2;
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(man.player.injuryGames != 0, c.hurt);
  }
}

// In a run of the play box's loop the check keeps who is on each team and
// who plays the line from one play to the next. A roster edited from outside
// the loop (a coach's panel) moves the game's mark of the men's origins, and
// the next play must count the line as it now stands: two of the line are
// out, and the left tackle, looked at first, is hurt unless a third is.
TEST(InjuryCheckTest, APlayAfterTheRosterIsEditedCountsTheLineAsItNowStands) {
  struct Case {
    const char* name;
    const char* outOfLine;  // hurt beside Rusk and Upton
    void (*edit)(PlayerRecord&);
    bool hurt;
  };
  for (const Case& c : {
           Case{"a receiver moved to guard", "Hale", [](PlayerRecord& p) { p.offensePosition = "G"; }, false},
           Case{"a centre moved to tight end", "Ward", [](PlayerRecord& p) { p.offensePosition = "TE"; }, true},
           Case{"a centre let go", "Ward", [](PlayerRecord& p) { p.teamNumber = 0; }, true},
       }) {
    SCOPED_TRACE(c.name);
    CheckFixture f;
    f.game->flow.LoopRunning = true;
    ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
    PlaySide& offence = f.game->Side(1);
    const int tackle = test::FixtureSlot("Pike");
    for (int slot = 1; slot < 7; ++slot) offence.offenseLineups[1][slot] = 0;
    PlayerBlock& man = offence.players[tackle];
    man.realSeason.games = 8;
    man.depth.durabilityRating = 3;
    offence.load.GamesOwed[tackle] = 20;
    for (const char* name : {"Rusk", "Upton", c.outOfLine}) offence.gameStats[test::FixtureSlot(name)].injuryMarker = 1;
    c.edit(offence.players[test::FixtureSlot(c.outOfLine)].player);
    CodePlayerPositions(offence);
    f.game->ChangedFromOutside();
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(man.player.injuryGames != 0, c.hurt);
  }
}

// As above for the backs: the runner, looked at first, is spared once the
// bench's two backs who could take over have been moved to halfback.
TEST(InjuryCheckTest, APlayAfterTheRosterIsEditedCountsTheBackupsAsTheyNowStand) {
  CheckFixture f;
  f.game->flow.LoopRunning = true;
  ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
  PlaySide& offence = f.game->Side(1);
  PlayerBlock& man = offence.players[f.dunmore];
  man.realSeason.games = 8;
  man.depth.durabilityRating = 3;
  offence.load.GamesOwed[f.dunmore] = 20;
  for (const char* name : {"Fenn", "Lund"}) offence.players[test::FixtureSlot(name)].player.offensePosition = "HB";
  CodePlayerPositions(offence);
  f.game->ChangedFromOutside();
  test::CountedDraws draws({}, 0.0);
  GameEnvironment env = WithDraws(f.environment, draws);
  CheckPlayInjury(*f.game, env);
  EXPECT_EQ(man.player.injuryGames, 0);
}

// In a run of the loop the backups' count keeps the men of the offence's
// lineup from one play to the next, and a lineup changed between plays (a
// refill, a swap) must be read as it now stands: once the bench's two backs
// who could take over are put into the lineup, the runner, looked at first,
// is spared.
TEST(InjuryCheckTest, ALineupChangedBetweenPlaysOfTheLoopCountsTheBackupsAsItNowStands) {
  for (const bool backsIn : {false, true}) {
    SCOPED_TRACE(backsIn ? "backs put into the lineup" : "backs left on the bench");
    CheckFixture f;
    f.game->flow.LoopRunning = true;
    PlaySide& offence = f.game->Side(1);
    PlayerBlock& man = offence.players[f.dunmore];
    man.realSeason.games = 8;
    man.depth.durabilityRating = 3;
    offence.load.GamesOwed[f.dunmore] = 20;
    ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
    if (backsIn) {
      offence.offenseLineups[1][7] = test::FixturePlayer("Fenn");
      offence.offenseLineups[1][8] = test::FixturePlayer("Lund");
    }
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(man.player.injuryGames != 0, !backsIn);
  }
}

// The check keeps what each man looked at has missed of his seasons: in a run
// of the loop until an edit from outside moves the men's mark, outside it for
// one pass alone. The runner, caught up with his real season when a play in
// which nobody is hurt looks at him, is then edited to have missed half of it
// and to owe the rest: the next play must find him hurt.
TEST(InjuryCheckTest, APlayAfterTheRunnersSeasonIsEditedReadsHisMissedGamesAfresh) {
  for (const bool inLoop : {true, false}) {
    SCOPED_TRACE(inLoop ? "in the loop" : "outside the loop");
    CheckFixture f;
    f.game->flow.LoopRunning = inLoop;
    ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
    PlaySide& offence = f.game->Side(1);
    PlayerBlock& runner = offence.players[f.dunmore];
    runner.realSeason.games = 8;
    runner.depth.durabilityRating = 3;
    offence.load.GamesOwed[f.dunmore] = 20;
    if (inLoop) f.game->ChangedFromOutside();
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_NE(runner.player.injuryGames, 0);
  }
}

// The check also keeps, for a run of the loop, who of each team has games to
// miss, a mark of this game's injury or the inactive mark, for as long as
// nothing marks the men's fitness or changes them from outside. Two of the
// line are hurt when a play in which nobody is hurt has the check look at
// both teams; a centre is then put out as the game's writers put a man out,
// and the left tackle, looked at first, must be spared as one of three. A
// count of plays to sit out runs down unmarked: past ten it counts whatever
// the marks say.
TEST(InjuryCheckTest, AManPutOutBetweenPlaysOfTheLoopCountsAgainstTheLine) {
  struct Case {
    const char* name;
    void (*putOut)(Game&, int slot);
    bool hurt;
  };
  for (const Case& c : {
           Case{"nobody else", [](Game&, int) {}, true},
           Case{"hurt for the game",
                [](Game& g, int slot) {
                  g.Side(1).gameStats[slot].injuryMarker = 1;
                  g.Side(1).players[slot].player.injuryGames = 1;
                  g.platoons.MenChanged();
                },
                false},
           Case{"out for games",
                [](Game& g, int slot) {
                  g.Side(1).players[slot].player.injuryGames = 2;
                  g.platoons.MenChanged();
                },
                false},
           Case{"made inactive from a coach's panel",
                [](Game& g, int slot) {
                  g.Side(1).players[slot].player.status = kInactiveListMark;
                  g.ChangedFromOutside();
                },
                false},
           Case{"sitting out eleven plays", [](Game& g, int slot) { g.Side(1).playsOut[slot] = 11; }, false},
           Case{"hurt kicking a field goal",
                [](Game& g, int slot) {
                  g.injury.InjuryLength = 1;
                  RecordKickerInjury(g, 1, slot);
                },
                false},
       }) {
    SCOPED_TRACE(c.name);
    CheckFixture f;
    // His seasons stand for the run, as nothing in the loop writes them.
    PlayerBlock& man = f.LineHurtBeforeTheTackle({test::FixtureSlot("Rusk"), test::FixtureSlot("Upton")});
    ASSERT_FALSE(HasFatalFailure());
    c.putOut(*f.game, test::FixtureSlot("Ward"));
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(man.player.injuryGames != 0, c.hurt);
  }
}

// The men the check keeps as flagged for a run of the loop stay in its set
// once they come back, and must then count for nothing: their marks are
// read afresh at each play. Three of the line are hurt when a play in which
// nobody is hurt has the check look at both teams; the centre is then back
// from his breather, or not, and the left tackle, looked at first, is hurt
// only when two of the line are out.
TEST(InjuryCheckTest, AManBackBetweenPlaysOfTheLoopNoLongerCountsAgainstTheLine) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "the centre back" : "the centre still out");
    CheckFixture f;
    PlaySide& offence = f.game->Side(1);
    const int centre = test::FixtureSlot("Ward");
    offence.players[centre].depth.offensivePlays[kGameElement] = 20;
    PlayerBlock& man = f.LineHurtBeforeTheTackle({test::FixtureSlot("Rusk"), test::FixtureSlot("Upton"), centre});
    ASSERT_FALSE(HasFatalFailure());
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(f.environment, draws);
    if (back) {
      AnnouncePlayerAvailability(*f.game, env, 1, centre);
      ASSERT_EQ(offence.gameStats[centre].injuryMarker, 0);
    }
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(man.player.injuryGames != 0, back);
  }
}

// Every draw comes out 1 but the first after an injury, which lets the pass
// go on to the next slot.
class OnPastTheFirstInjury : public FormulaDraws {
 public:
  explicit OnPastTheFirstInjury(const Game& game) : game_(game) {}
  double Drawn() override {
    ++taken_;
    if (game_.injuryCheck.InjuriesThisPlay == 0 || passed_) return 0.0;
    passed_ = true;
    return test::kHigh;
  }
  std::size_t Taken() const { return taken_; }

 private:
  const Game& game_;
  bool passed_ = false;
  std::size_t taken_ = 0;
};

// The runner of slot 1 is hurt as above, and the pass goes on to slot 2. A
// place a man hurt earlier in the pass left is spared as one left before the
// play is: his saved place is that of his record, which an in-game refill
// can leave apart from the lineup's. In a run of the loop the check keeps
// who holds a saved place from one survey to the next, and the man removed
// in the pass must join them.
TEST(InjuryCheckTest, APlaceLeftByAManHurtEarlierInThePassIsSpared) {
  const auto run = [](bool leftBeforeThePlay, bool inLoop) {
    CheckFixture f;
    f.game->flow.LoopRunning = inLoop;
    PlaySide& offence = f.game->Side(1);
    for (const int p : {f.dunmore, static_cast<int>(offence.offenseLineups[1][2])}) {
      offence.players[p].realSeason.games = 8;
      offence.players[p].depth.durabilityRating = 3;
      offence.load.GamesOwed[p] = 20;
    }
    if (leftBeforeThePlay) {
      offence.injurySaved[kMaxPlayerSlot].InjurySavedOffenseSlot[1] = 2;
    } else {
      offence.offenseFormationSlots[1][f.dunmore] = 2;
    }
    const int second = offence.offenseLineups[1][2];
    OnPastTheFirstInjury draws(*f.game);
    GameEnvironment env = WithDraws(f.environment, draws);
    CheckPlayInjury(*f.game, env);
    EXPECT_EQ(f.game->injuryCheck.InjuriesThisPlay, 1);
    EXPECT_NE(offence.players[f.dunmore].player.injuryGames, 0);
    EXPECT_EQ(offence.players[second].player.injuryGames, 0);
    EXPECT_EQ(offence.playsOut[second], 0);
    return draws.Taken();
  };
  for (const bool inLoop : {false, true}) {
    SCOPED_TRACE(inLoop ? "in the loop" : "outside the loop");
    EXPECT_EQ(run(false, inLoop), run(true, inLoop));
  }
}

// A defender is protected by his group's unavailable teammates when his
// position belongs to his slot's group, and a "DE-LB" is taken as one of the
// two first: with every draw 1 he is a linebacker, spared at a linebacker's
// slot and hurt at a lineman's, where a plain end is spared. The offence
// fields nobody, and three of the defence's bench are hurt.
TEST(InjuryCheckTest, ADefenderIsProtectedByTheGroupHisPositionIsTakenAs) {
  struct Case {
    const char* position;
    int slot;
    bool hurt;
  };
  // In a run of the loop the position is given from outside after a play.
  for (const Case& c : {Case{"DE-LB", 1, true}, Case{"DE-LB", 5, false}, Case{"DE   ", 1, false}}) {
    for (const bool inRun : {false, true}) {
      SCOPED_TRACE(std::string(c.position) + " at slot " + std::to_string(c.slot) + (inRun ? ", in a run" : ""));
      CheckFixture f;
      f.game->flow.LoopRunning = inRun;
      if (inRun) {
        ASSERT_NO_FATAL_FAILURE(f.PlayUnhurt());
      }
      for (int slot = 1; slot <= kFormationSlotCount; ++slot) f.game->Side(1).offenseLineups[1][slot] = 0;
      PlaySide& defence = f.game->Side(2);
      const FormationLineup& lineup = defence.defenseLineups[f.game->defense.DefenseFormation];
      const int p = lineup[c.slot];
      ASSERT_NE(p, 0);
      const auto inLineup = [&](int q) {
        for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
          if (lineup[slot] == q) return true;
        }
        return false;
      };
      int hurt = 0;
      for (int q = kMaxPlayerSlot; q >= 1 && hurt < 3; --q) {
        if (inLineup(q) || defence.players[q].player.teamNumber != defence.teamNumber) continue;
        defence.gameStats[q].injuryMarker = 1;
        ++hurt;
      }
      ASSERT_EQ(hurt, 3);
      PlayerBlock& man = defence.players[p];
      man.player.defensePosition = c.position;
      man.realSeason.games = 8;
      man.depth.durabilityRating = 3;
      CodePlayerPositions(defence);
      f.game->ChangedFromOutside();
      test::CountedDraws draws({}, 0.0);
      GameEnvironment env = WithDraws(f.environment, draws);
      CheckPlayInjury(*f.game, env);
      EXPECT_EQ(man.player.injuryGames != 0, c.hurt);
    }
  }
}

TEST(InjuryCheckTest, WithoutMultiGameInjuriesTheSameRunnerIsHurtForPartOfTheGame) {
  CheckFixture f;
  f.environment.rules.MultiGameInjuries = 0;
  PlaySide& offence = f.game->Side(1);
  PlayerBlock& runner = offence.players[f.dunmore];
  runner.realSeason.games = 8;
  runner.depth.durabilityRating = 3;
  offence.load.GamesOwed[f.dunmore] = 20;
  test::CountedDraws draws({}, 0.0);
  GameEnvironment env = WithDraws(f.environment, draws);

  CheckPlayInjury(*f.game, env);

  const InjuryState& injury = f.game->injury;
  EXPECT_TRUE(injury.InjuryOnPlay);
  EXPECT_EQ(injury.InjurySeverity, "TEMP");
  EXPECT_EQ(injury.InjuryLength, 0);
  EXPECT_EQ(injury.InjuryNarration, "Dunmore - will return");
  EXPECT_EQ(runner.depth.injuryStatus, "R");
  EXPECT_EQ(offence.playsOut[f.dunmore], 20);
  EXPECT_EQ(runner.player.injuryGames, 0);
  // A temporary injury reaches the box score only with its option.
  EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty());
}

TEST(InjuryCheckTest, TheBoxLineKeepsItsStatusAtColumnTwentySix) {
  CheckFixture f;
  InjuryCandidate c;
  c.side = 2;
  c.player = 1;
  c.roster = &f.game->Side(2);
  // The clock takes five characters whether its minutes take one figure or
  // two, and a long name is cut.
  struct Case {
    int seconds;
    std::string_view name;
    std::string_view start;
  };
  for (const Case& k : {Case{125, "Li", "2  2:05 FXC Li "}, Case{725, "Li", "2 12:05 FXC Li "},
                        Case{125, "Vanderhoffenstein", "2  2:05 FXC Vander"}}) {
    c.clockSeconds = k.seconds;
    f.game->Side(2).lastNames[1] = std::string(k.name);
    const std::string prefix = InjuryNotePrefix(*f.game, c);
    ASSERT_EQ(prefix.size(), 25u);
    EXPECT_EQ(prefix.substr(0, k.start.size()), k.start) << k.seconds << " " << k.name;
  }
}

// The checks after the play, many times over on the demo league.
struct LeagueFixture {
  test::PreparedLeague league;
  std::unique_ptr<Game> game = std::make_unique<Game>();

  explicit LeagueFixture(int rate, int teams = 4) : league(teams) {
    league.rules.InjuryRate = static_cast<std::uint8_t>(rate);
    league.rules.MultiGameInjuries = 1;
    league.rules.PartialGameInjuries = 1;
    league.environment.program->setup.record.PartialGameInjuriesInBox = 1;
    EXPECT_TRUE(league.LoadFirstSnap(*game));
  }

  test::InjurySample Sample(int plays, const test::ScriptedPlay& script = test::ScriptRunOrPass) {
    return test::SampleInjuries(*game, league.Env(), plays, script);
  }
};

TEST(InjuryCheckTest, NobodyIsHurtOnAFourthDownAnInterceptionOrATouchdown) {
  struct Case {
    const char* name;
    void (*change)(Game&);
  };
  for (const Case& c : {
           Case{"fourth down", [](Game& g) { g.situation.Down = 4; }},
           Case{"interception", [](Game& g) { g.result.PassResult = "I"; }},
           Case{"touchdown", [](Game& g) { g.situation.TouchdownFlag = true; }},
       }) {
    SCOPED_TRACE(c.name);
    LeagueFixture f(kHighRate);
    SeedRandom(21);
    const test::InjurySample sample = f.Sample(3000, [&](Game& g, GameEnvironment& env, int i) {
      test::ScriptRunOrPass(g, env, i);
      c.change(g);
    });
    EXPECT_EQ(sample.playsWithInjury, 0);
  }
  // The same plays without the change hurt players.
  LeagueFixture f(kHighRate);
  SeedRandom(21);
  EXPECT_GT(f.Sample(3000).playsWithInjury, 0);
}

TEST(InjuryCheckTest, TheQuarterbackIsNotHurtOnARunHeDoesNotCarry) {
  LeagueFixture f(kHighRate);
  // Offence side 1 throughout, a fragile passer.
  const int quarterback = f.game->Side(1).offenseLineups[1][6];
  ASSERT_NE(quarterback, 0);
  f.game->Side(1).players[quarterback].depth.durabilityQualifier = 'c';
  const auto onOffence = [&](bool run) {
    return [run](Game& g, GameEnvironment& env, int i) {
      test::ScriptRunOrPass(g, env, 2 * (i % 3) + (run ? 0 : 1));
      g.situation.Quarter = 1 + i % 3;
    };
  };
  const auto hurtQuarterback = [&](const test::InjurySample& sample) {
    int times = 0;
    for (const auto& [side, player] : sample.takenOut) times += side == 1 && player == quarterback ? 1 : 0;
    return times;
  };
  SeedRandom(5);
  const test::InjurySample runs = f.Sample(6000, onOffence(true));
  EXPECT_GT(runs.Hurt(), 0);
  EXPECT_EQ(hurtQuarterback(runs), 0);
  const test::InjurySample passes = f.Sample(6000, onOffence(false));
  EXPECT_GT(hurtQuarterback(passes), 0);
}

// Of many runs and passes in the first three quarters a few players are hurt
// per game's worth of plays, more at a higher rate. The league plays whole
// seasons, so its players have missed few real games.
TEST(InjuryCheckTest, PlayersHurtPerGameArePlausibleAndFollowTheRate) {
  std::array<double, 4> rates{};
  const std::set<std::string> statuses = {"Out", "Temporary", "Probable", "Questionable", "Doubtful"};
  LeagueFixture f(1, 10);
  for (const int rate : {1, 2, 3}) {
    f.league.rules.InjuryRate = static_cast<std::uint8_t>(rate);
    SeedRandom(2017);
    const test::InjurySample sample = f.Sample(10000);
    rates[static_cast<std::size_t>(rate)] = sample.HurtPer150Plays();
    EXPECT_GT(sample.breathers, 0);
    for (const std::string& line : sample.boxLines) {
      ASSERT_GT(line.size(), 25u) << line;
      const std::string status = line.substr(25);
      const std::string word = status.substr(0, status.find_first_of(" (0123456789"));
      EXPECT_EQ(statuses.count(word), 1u) << line;
    }
  }
  EXPECT_GE(rates[2], 0.1);
  EXPECT_LE(rates[2], 12);
  EXPECT_LT(rates[1], rates[2]);
  EXPECT_LT(rates[2], rates[3]);
}

}  // namespace
}  // namespace fb
