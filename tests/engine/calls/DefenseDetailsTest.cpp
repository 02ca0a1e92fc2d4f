#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/Blitzers.h"
#include "engine/calls/Coverage.h"
#include "engine/calls/DefenseCall.h"
#include "engine/calls/DefenseCallType.h"
#include "engine/calls/DefensePersonnel.h"
#include "engine/calls/KeysAndDoubles.h"
#include "engine/calls/OffenseSlotLabels.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/stats/PlayStats.h"
#include "store/RandomDraw.h"
#include "support/BatchAsOneByOne.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;

// The defence's details of a call on the fixture game, every draw the same
// real: 0 makes every roll 1, kHigh makes every roll its top.
struct DetailsFixture {
  explicit DetailsFixture(double every) : draws({}, every) {
    game = test::MakeFixtureGame();
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    game->situation.Quarter = 1;
    game->situation.ClockSeconds = 600;
    game->situation.BallSpot = 50;
    for (int s = 1; s <= 2; ++s) game->Side(s).plan.CoverReceiversBasis = 0;
  }

  GameEnvironment& Env() {
    if (!env) {
      GameEnvironment& e = base.Env();
      env = std::make_unique<GameEnvironment>(GameEnvironment{e.program, e.league, e.rules, e.era, e.parks, e.norms,
                                                              e.host, e.computer, e.phases, e.snap, draws, e.tallies});
    }
    return *env;
  }

  void DownAndDistance(int down, int toGo) {
    game->situation.Down = down;
    game->situation.YardsToGo = toGo;
  }

  std::unique_ptr<Game> game;
  test::TestEnvironment base;
  test::CountedDraws draws;
  std::unique_ptr<GameEnvironment> env;
  DefenseCallValues call;
};

void FillPlanTable(std::array<std::uint8_t, 28>& table, int value) { table.fill(static_cast<std::uint8_t>(value)); }

// Hale: catching 11 and 14 yards a catch over 70 catches.
void MakeHaleAThreat(Game& game) {
  PlayerBlock& hale = game.Side(1).players[FixtureSlot("Hale")];
  hale.ratings.receivingRating = 11;
  hale.realSeason.receptions = 70;
  hale.realSeason.receivingYards = 14 * 71;
}

TEST(DefenseCoverage, ThreatReceiverIsManMarkedOnlyWhenTheDistanceCallsForIt) {
  struct Case {
    int down, toGo;
    const char* kind;
    bool marked;
  };
  for (const Case c : {Case{3, 8, "MAN", true}, Case{1, 3, "ZONE", false}, Case{2, 12, "MAN", true}}) {
    DetailsFixture f(test::kHigh);
    MakeHaleAThreat(*f.game);
    f.DownAndDistance(c.down, c.toGo);
    ChooseCoverageKind(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.CoverageKind, c.kind) << c.down << " and " << c.toGo;
    EXPECT_EQ(f.call.MarkedReceiver, c.marked ? FixtureSlot("Hale") : 0) << c.down << " and " << c.toGo;
  }
}

// With every roll at 1 the threat's bars stand at their lowest, 10 for any
// man and 8 for a tight end's two: a catching rating of 8 reaches the two
// and takes their yards draws, 7 reaches none and takes no more than a man
// who cannot catch at all.
TEST(DefenseCoverage, AManBelowEveryThreatBarTakesOnlyTheBarsDraws) {
  std::vector<std::size_t> taken;
  for (const int rating : {0, 7, 8}) {
    DetailsFixture f(0.0);
    MakeHaleAThreat(*f.game);
    f.game->Side(1).players[FixtureSlot("Hale")].ratings.receivingRating = rating;
    ChooseCoverageKind(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.call.MarkedReceiver, 0) << rating;
    taken.push_back(f.draws.Taken());
  }
  EXPECT_EQ(taken[1], taken[0]);
  EXPECT_EQ(taken[2], taken[1] + 2);
}

// With every draw 0 a man is marked for his catches today when the team has
// more than two and he holds more than half of them. The team's count takes
// in its men outside the five slots and leaves out a man of another team;
// a man standing in two slots is counted once.
TEST(DefenseCoverage, AManHoldingMostOfTheTeamsCatchesIsMarked) {
  struct Catches {
    const char* name;
    int count;
  };
  struct Case {
    const char* what;
    std::vector<Catches> catches;
    const char* marked;  // nullptr: nobody
    const char* otherTeam = nullptr;
    const char* secondSlot = nullptr;  // stands in slot 4 as well
  };
  const std::vector<Case> cases{
      {"the team's only catches", {{"Hale", 3}}, "Hale"},
      {"a man outside the slots holds more", {{"Hale", 3}, {"Archer", 4}}, nullptr},
      {"exactly half", {{"Hale", 3}, {"Ives", 3}}, nullptr},
      {"two catches in all", {{"Hale", 2}}, nullptr},
      {"another team's man is not the team's", {{"Dunmore", 4}, {"Hale", 4}, {"Ives", 1}}, "Hale", "Dunmore"},
      {"a man in two slots", {{"Hale", 3}, {"Marsh", 2}}, "Hale", nullptr, "Hale"},
  };
  for (const Case& c : cases) {
    DetailsFixture f(0.0);
    PlaySide& offense = f.game->Side(1);
    // Nobody is a threat: only the catches can mark a man.
    for (const char* name : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
      offense.players[FixtureSlot(name)].ratings.receivingRating = 0;
    for (const Catches& k : c.catches) offense.gameStats[FixtureSlot(k.name)].receptions = static_cast<std::uint8_t>(k.count);
    if (c.otherTeam != nullptr) offense.players[FixtureSlot(c.otherTeam)].player.teamNumber = 99;
    if (c.secondSlot != nullptr) offense.offenseLineups[1][4] = static_cast<std::uint8_t>(FixtureSlot(c.secondSlot));
    ChooseCoverageKind(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.call.MarkedReceiver, c.marked == nullptr ? 0 : FixtureSlot(c.marked)) << c.what;
  }
}

// In a run of the play box's loop the team's catches are counted once and
// kept for the share test, and every catch booked since must reach the
// count. Hale holds three and is marked at first; four catches booked for
// Archer, outside the slots, leave him less than half, unless Archer plays
// for another team. Catches written from outside are counted afresh.
TEST(DefenseCoverage, TheTeamsCatchesKeptInARunTakeEveryCatchBooked) {
  struct Case {
    const char* what;
    bool otherTeam;
    bool wipedFromOutside;
    bool markedAfter;
  };
  for (const Case c :
       {Case{"four catches booked", false, false, false}, Case{"another team's man's catches", true, false, true},
        Case{"the catches wiped from outside", false, true, true}}) {
    SCOPED_TRACE(c.what);
    DetailsFixture f(0.0);
    Game& g = *f.game;
    g.flow.LoopRunning = true;
    g.situation.DriveGridRowCount = 1;
    g.situation.FilmPlayCount = 1;
    PlaySide& offense = g.Side(1);
    for (const char* name : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
      offense.players[FixtureSlot(name)].ratings.receivingRating = 0;
    const int hale = FixtureSlot("Hale");
    const int archer = FixtureSlot("Archer");
    offense.gameStats[hale].receptions = 3;
    if (c.otherTeam) offense.players[archer].player.teamNumber = 99;
    ChooseCoverageKind(g, f.Env(), f.call);
    ASSERT_EQ(f.call.MarkedReceiver, hale);

    for (int k = 0; k < 4; ++k) {
      g.result.PlayKind = kPlayKindPass;
      g.offense.OffensivePlayCall = "SHORT";
      g.offense.BallCarrier = archer;
      g.snap.Passer = FixtureSlot("Marsh");
      g.result.PassResult = "C";
      g.result.FumbleState = "N";
      g.result.PlayYards = 5;
      UpdatePlayStats(g, f.Env());
    }
    ASSERT_EQ(offense.gameStats[archer].receptions, 4);
    if (c.wipedFromOutside) {
      offense.gameStats[archer].receptions = 0;
      g.ChangedFromOutside();
    }
    ChooseCoverageKind(g, f.Env(), f.call);
    EXPECT_EQ(f.call.MarkedReceiver, c.markedAfter ? hale : 0);
  }
}

// With every draw 0 a threat in a slot is marked, as is a man holding all of
// the team's catches: when both tests mark a man, in different slots, the
// later slot's man is the one marked, whichever test marks him.
TEST(DefenseCoverage, TheLaterSlotsMarkStandsWhicheverTestMadeIt) {
  struct Case {
    const char* threat;
    const char* catcher;
    const char* marked;
  };
  for (const Case c : {Case{"Ives", "Ealing", "Ives"}, Case{"Ealing", "Ives", "Ives"}}) {
    DetailsFixture f(0.0);
    PlaySide& offense = f.game->Side(1);
    for (const char* name : {"Dunmore", "Ealing", "Hale", "Ives", "Marsh"})
      offense.players[FixtureSlot(name)].ratings.receivingRating = 0;
    PlayerBlock& threat = offense.players[FixtureSlot(c.threat)];
    threat.ratings.receivingRating = 11;
    threat.realSeason.receptions = 70;
    threat.realSeason.receivingYards = 14 * 71;
    offense.gameStats[FixtureSlot(c.catcher)].receptions = 3;
    ChooseCoverageKind(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.call.MarkedReceiver, FixtureSlot(c.marked)) << c.threat << " " << c.catcher;
    EXPECT_EQ(f.game->defense.CoverageKind, "MAN") << c.threat << " " << c.catcher;
  }
}

TEST(DefenseCoverage, CallAndBallSpotSettleTheDepth) {
  struct Case {
    const char* call;
    int ballSpot;
    const char* depth;
    const char* kind;
  };
  for (const Case c : {Case{"PREVENT", 50, "DEEP", "ZONE"}, Case{"GOALLINE", 4, "SHORT", "MAN"},
                       Case{"BASIC", 4, "SHORT", "MAN"}, Case{"BASIC", 50, "NORMAL", "MAN"}}) {
    DetailsFixture f(test::kHigh);
    f.DownAndDistance(1, 10);
    f.game->situation.BallSpot = c.ballSpot;
    f.game->defense.DefensivePlayCall = c.call;
    f.game->defense.CoverageKind = "MAN";
    ChooseCoverageDepthAndSpread(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.CoverageDepth, c.depth) << c.call << " at " << c.ballSpot;
    EXPECT_EQ(f.game->defense.CoverageKind, c.kind) << c.call;
    // Outside the second quarter the spread never moves.
    EXPECT_EQ(f.game->defense.CoverageSpread, "NORMAL");
  }
}

TEST(DefenseCoverage, ReadingThePassKindsCapsThemInTheRecord) {
  DetailsFixture f(test::kHigh);
  TeamMiscRecord& misc = f.game->Side(1).misc;
  misc.pair71 = {400, 20};
  misc.pairs103[0] = 2500;  // screens, season
  misc.pairs103[1] = 200;   // screens, this game
  misc.pairs103[6] = 1999;  // longs, season
  ChooseCoverageDepthAndSpread(*f.game, f.Env(), f.call);
  EXPECT_EQ(misc.pairs103[0], 2000);
  EXPECT_EQ(misc.pairs103[1], 150);
  EXPECT_EQ(misc.pairs103[6], 1999);
}

TEST(DefenseCoverage, ManCoverageNamesItsDepths) {
  struct Case {
    const char* kind;
    const char* before;
    const char* after;
  };
  for (const Case c : {Case{"MAN", "DEEP", "LOOSE"}, Case{"MAN", "SHORT", "TIGHT"}, Case{"ZONE", "DEEP", "DEEP"},
                       Case{"MAN", "NORMAL", "NORMAL"}}) {
    Game game;
    game.defense.CoverageKind = c.kind;
    game.defense.CoverageDepth = c.before;
    NameManCoverageDepth(game);
    EXPECT_EQ(game.defense.CoverageDepth, c.after) << c.kind << " " << c.before;
  }
}

// Formation 4 (three receivers, one back) with the fixture's places, and a
// back who carries 25 times a game.
void OneWorkhorseBack(DetailsFixture& f) {
  Game& game = *f.game;
  PlaySide& offense = game.Side(1);
  offense.offenseLineups[4] = offense.offenseLineups[1];
  game.offense.OffenseFormation = 4;
  game.offense.EffectiveOffenseFormation = 4;
  const int back = FixtureSlot("Dunmore");
  offense.players[back].realSeason.rushingAttempts = 400;
  offense.lossFactors.RunWorkload[back] = 0.9;
  FillPlanTable(game.Side(2).plan.KeyRunnersOption, 3);
  game.defense.DefensivePlayCall = "KEY";
}

TEST(DefenseKeys, WorkhorseIsKeyedAndTheCleanUpDropsHimWhereItShould) {
  struct Case {
    int down, toGo, defenseFormation;
    bool kept;
  };
  for (const Case c : {Case{1, 10, 1, true}, Case{3, 5, 1, false}, Case{2, 12, 1, false}, Case{1, 10, 9, false}}) {
    DetailsFixture f(0.5);
    OneWorkhorseBack(f);
    f.DownAndDistance(c.down, c.toGo);
    ChooseKeyedPlayer(*f.game, f.Env(), f.call);
    ASSERT_EQ(f.game->defense.DoubledReceiver, FixtureSlot("Dunmore"));
    f.game->defense.EffectiveDefenseFormation = c.defenseFormation;
    CleanUpKeysAndDoubles(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.DoubledReceiver, c.kept ? FixtureSlot("Dunmore") : 0)
        << c.down << " and " << c.toGo << ", formation " << c.defenseFormation;
  }
}

TEST(DefenseKeys, SearchWithNoBackWorthKeyingEnds) {
  DetailsFixture f(test::kHigh);
  PlaySide& offense = f.game->Side(1);
  for (int slot = 1; slot <= kQuarterbackSlot; ++slot) {
    PlayerBlock& b = offense.players[offense.offenseLineups[1][slot]];
    b.realSeason.rushingAttempts = 0;
    b.replaySeason.rushingAttempts = 0;
  }
  FillPlanTable(f.game->Side(2).plan.KeyRunnersOption, 3);
  f.game->defense.DefensivePlayCall = "RUN";
  f.game->defense.DoubledReceiver = 7;
  ChooseKeyedPlayer(*f.game, f.Env(), f.call);
  EXPECT_EQ(f.game->defense.DoubledReceiver, 0);
  EXPECT_GT(f.draws.Taken(), 1000u);
}

// Each look at a slot takes its sixteen draws, whether the place is empty or
// the first test keys the man: the search's count of draws is fixed by its
// rounds. With every roll at 1 the first round keys its man at once and the
// one-in-a-hundred stop ends the search; with every roll at its top and an
// empty lineup all thousand rounds look at nobody.
TEST(DefenseKeys, EachLookTakesItsDrawsWhateverItFinds) {
  struct Case {
    double every;
    bool emptyLineup;
    std::size_t taken;
  };
  // A round: the slot, the coin for a back, the two loads, the look and the
  // stop; the first case's round also rolls among the two backs.
  for (const Case c : {Case{0.0, false, 22}, Case{test::kHigh, true, 1000 * 21}}) {
    DetailsFixture f(c.every);
    if (c.emptyLineup) f.game->Side(1).offenseLineups[1].fill(0);
    f.game->defense.DefensivePlayCall = "RUN";
    ChooseKeyedPlayer(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.DoubledReceiver, 0) << c.every;
    EXPECT_EQ(f.draws.Taken(), c.taken) << c.every;
  }
}

TEST(DefenseKeys, OtherCallsLeaveTheKeyAlone) {
  DetailsFixture f(0.0);
  f.game->defense.DefensivePlayCall = "PASS";
  f.game->defense.DoubledReceiver = 7;
  ChooseKeyedPlayer(*f.game, f.Env(), f.call);
  EXPECT_EQ(f.game->defense.DoubledReceiver, 7);
  EXPECT_EQ(f.draws.Taken(), 0u);
}

TEST(DefenseDoubles, MarkedReceiverIsDoubledFirstOnlyInMan) {
  for (const char* kind : {"MAN", "ZONE"}) {
    DetailsFixture f(0.5);
    MakeHaleAThreat(*f.game);
    PlayerStatLine& hale = f.game->Side(1).players[FixtureSlot("Hale")].realSeason;
    hale.receptions = 90;
    hale.receivingYards = 14 * 91;
    FillPlanTable(f.game->Side(2).plan.DoubleReceiversOption, 5);
    f.game->defense.DefensivePlayCall = "PASS";
    f.game->defense.CoverageKind = kind;
    f.call.MarkedReceiver = FixtureSlot("Hale");
    ChooseDoubledReceivers(*f.game, f.Env(), f.call);
    const bool man = std::string(kind) == "MAN";
    EXPECT_EQ(f.game->defense.DoubledReceivers[3], man ? FixtureSlot("Hale") : 0) << kind;
    EXPECT_EQ(f.call.DoubledReceiverCount, man ? 1 : 0) << kind;
  }
}

// Every roll at 1 puts each look's bars at their lowest: 6 for the first
// look, 3 for the second. Hale alone in the slots, a long catcher, is worth
// doubling at a bar and not below it; finding him takes the coin after the
// looks' draws (43, and the second look's 115 beside a basic call), which a
// zone then leaves at that.
TEST(DefenseDoubles, EachLookFindsAManFromItsLowestBar) {
  struct Case {
    const char* call;
    int rating;
    std::size_t taken;
  };
  for (const Case c : {Case{"RUN", 6, 44}, Case{"RUN", 5, 43}, Case{"BASIC", 3, 159}, Case{"BASIC", 2, 158}}) {
    DetailsFixture f(0.0);
    for (const int slot : {1, 2, 4, 5}) f.game->Side(1).offenseLineups[1][slot] = 0;
    PlayerBlock& hale = f.game->Side(1).players[FixtureSlot("Hale")];
    hale.ratings.receivingRating = c.rating;
    hale.realSeason.receptions = 70;
    hale.realSeason.receivingYards = 16 * 71;
    FillPlanTable(f.game->Side(2).plan.DoubleReceiversOption, 5);
    f.game->defense.DefensivePlayCall = c.call;
    f.game->defense.CoverageKind = "ZONE";
    ChooseDoubledReceivers(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.draws.Taken(), c.taken) << c.call << " " << c.rating;
  }
}

// The looks read a man at the roster's last place as they read any other:
// Hale moved there, at the first look's lowest bar, is found as before, and a
// place past the roster reads as an empty one.
TEST(DefenseDoubles, TheLooksReadTheRostersLastPlaceAndNoneBeyondIt) {
  struct Case {
    int place;
    std::size_t taken;
  };
  for (const Case c : {Case{kMaxPlayerSlot, 44}, Case{kMaxPlayerSlot + 1, 43}}) {
    DetailsFixture f(0.0);
    for (const int slot : {1, 2, 4, 5}) f.game->Side(1).offenseLineups[1][slot] = 0;
    PlayerBlock& hale = f.game->Side(1).players[FixtureSlot("Hale")];
    hale.ratings.receivingRating = 6;
    hale.realSeason.receptions = 70;
    hale.realSeason.receivingYards = 16 * 71;
    if (c.place <= kMaxPlayerSlot) f.game->Side(1).players[c.place] = hale;
    f.game->Side(1).offenseLineups[1][3] = c.place;
    FillPlanTable(f.game->Side(2).plan.DoubleReceiversOption, 5);
    f.game->defense.DefensivePlayCall = "RUN";
    f.game->defense.CoverageKind = "ZONE";
    ChooseDoubledReceivers(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.draws.Taken(), c.taken) << c.place;
  }
}

// With every roll at 1, Hale in the tight end's slot with too few catches
// for either of the first look's tests is found only as a tight end split
// wide, whichever of the two split places names him: finding him takes the
// coin after the first look's 43 draws beside a run call.
TEST(DefenseDoubles, FirstLookFindsATightEndSplitWideFromEitherPlace) {
  struct Case {
    int place;
    bool hale;
    std::size_t taken;
  };
  for (const Case c : {Case{0, false, 43}, Case{1, true, 44}, Case{2, true, 44}, Case{2, false, 43}}) {
    DetailsFixture f(0.0);
    for (const int slot : {1, 2, 4, 5}) f.game->Side(1).offenseLineups[1][slot] = 0;
    PlayerBlock& hale = f.game->Side(1).players[FixtureSlot("Hale")];
    hale.ratings.receivingRating = 8;
    hale.realSeason.receptions = 20;
    hale.realSeason.receivingYards = 12 * 21;
    if (c.place != 0) {
      f.game->offense.TeWideFlags[static_cast<std::size_t>(c.place)] = 1;
      f.game->offense.TeWidePlayers[static_cast<std::size_t>(c.place)] = c.hale ? FixtureSlot("Hale") : 1;
    }
    // The labels of a formation whose third slot is a tight end's.
    int column = 1;
    while (calls::kOffenseSlotLabels[static_cast<std::size_t>(column)][3] != SlotLabel::TightEnd) ++column;
    f.game->offense.EffectiveOffenseFormation = column;
    FillPlanTable(f.game->Side(2).plan.DoubleReceiversOption, 5);
    f.game->defense.DefensivePlayCall = "RUN";
    f.game->defense.CoverageKind = "ZONE";
    ChooseDoubledReceivers(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.draws.Taken(), c.taken) << c.place << " " << c.hale;
  }
}

// The batch's end at and after a step's start: every place among its first
// draws, then further in, as far as a step reads.
std::vector<std::size_t> DetailBacks() {
  std::vector<std::size_t> backs;
  for (std::size_t back = 0; back <= 240; back += back < 8 ? 1 : back < 40 ? 8 : 12) backs.push_back(back);
  return backs;
}

// The details' steps against their draws one by one, for three seeds.
template <class Step>
void ExpectBatchAsOneByOne(const Step& step, std::size_t fewest) {
  static const std::vector<std::size_t> backs = DetailBacks();
  test::ExpectBatchAsOneByOne(step, {7u, 11u, 19u}, backs, fewest);
}

GameEnvironment EnvWith(DetailsFixture& f, FormulaDraws& draws) {
  GameEnvironment& e = f.base.Env();
  return GameEnvironment{e.program, e.league, e.rules, e.era,    e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
}

// The doubling's looks take 43 draws, and 115 more beside a pass call; a
// man found in man coverage is doubled up after the pass coverage, each
// look at a man in its rounds taking up to 28.
TEST(DefenseDoubles, LooksTakeTheBatchsDrawsAsTheyWouldOneByOne) {
  ExpectBatchAsOneByOne(
      [](FormulaDraws& draws) {
        DetailsFixture f(0.0);
        MakeHaleAThreat(*f.game);
        FillPlanTable(f.game->Side(2).plan.DoubleReceiversOption, 5);
        FillPlanTable(f.game->Side(2).plan.DoubleTwoReceiversOption, 9);
        f.game->defense.DefensivePlayCall = "PASS";
        f.game->defense.CoverageKind = "MAN";
        GameEnvironment env = EnvWith(f, draws);
        ChooseDoubledReceivers(*f.game, env, f.call);
        std::vector<int> out{f.call.DoubledReceiverCount};
        for (int k = 1; k <= 5; ++k) out.push_back(f.game->defense.DoubledReceivers[k]);
        return out;
      },
      43);
}

// The coverage's slots take four draws each and their threat's three to six.
TEST(DefenseCoverage, SlotsTakeTheBatchsDrawsAsTheyWouldOneByOne) {
  ExpectBatchAsOneByOne(
      [](FormulaDraws& draws) {
        DetailsFixture f(0.0);
        MakeHaleAThreat(*f.game);
        f.game->Side(1).gameStats[FixtureSlot("Hale")].receptions = 4;
        f.DownAndDistance(3, 8);
        GameEnvironment env = EnvWith(f, draws);
        ChooseCoverageKind(*f.game, env, f.call);
        return std::vector<int>{f.call.MarkedReceiver, f.call.RunnerFlag ? 1 : 0,
                                f.game->defense.CoverageKind.Is("MAN") ? 1 : 0};
      },
      5 + 5 * 7);
}

// The blitz choice's chance, count, picks and second thoughts: a plan that
// blitzes freely on third and long sends men on some snaps and nobody on
// others, and the picks' weights and the second thoughts hang on what the
// draws find. The chance takes two draws for each of the seven men behind
// the line and three after them, the show two, the count and the old era's
// coin one each.
TEST(DefenseBlitzers, TheChoiceTakesTheBatchsDrawsAsItWouldOneByOne) {
  ExpectBatchAsOneByOne(
      [](FormulaDraws& draws) {
        DetailsFixture f(0.0);
        TeamGamePlan& plan = f.game->Side(2).plan;
        FillPlanTable(plan.BlitzOneOption, 9);
        FillPlanTable(plan.BlitzTwoOption, 9);
        FillPlanTable(plan.BlitzThreeOption, 9);
        FillPlanTable(plan.BlitzFourPlusOption, 9);
        FillPlanTable(plan.DefensiveBackBlitzOption, 5);
        f.game->situation.AudiblesLeft = {0, 2, 2, 0, 0};
        f.game->defense.DefensivePlayCall = "BASIC";
        f.DownAndDistance(3, 8);
        GameEnvironment env = EnvWith(f, draws);
        ChooseBlitzers(*f.game, env);
        std::vector<int> out{f.game->defense.BlitzerCount, f.game->defense.BlitzOption};
        for (int p = 1; p <= kMaxPlayerSlot; ++p)
          if (f.game->defense.BlitzFlags[p] != 0) out.push_back(p);
        return out;
      },
      7 * 2 + 3 + 2 + 1 + 1);
}

// The line play, the depth and spread, the ladders, the touches after the
// pass coverage, the attitude and the formation's last changes each read
// their draws as one run; plans that slant, vary the depth and look for a
// spy send them down their longer paths.
TEST(DefenseDetails, EachStepsRunTakesTheBatchsDrawsAsItWouldOneByOne) {
  const auto fixture = [] {
    auto f = std::make_unique<DetailsFixture>(0.0);
    TeamGamePlan& plan = f->game->Side(2).plan;
    FillPlanTable(plan.LineSlantOption, 3);
    FillPlanTable(plan.VaryCoverDepthOption, 9);
    FillPlanTable(plan.QbSpyOption, 4);
    FillPlanTable(plan.CornerbackSwapOption, 5);
    f->game->Side(1).misc.pair71 = {120, 20};
    f->game->Side(1).misc.pairs103 = {30, 6, 40, 8, 20, 3, 10, 2, 5, 1, 0, 0};
    f->game->flow.CoachSituation.SecondsLeftInHalf = 100;
    f->game->situation.Quarter = 2;
    f->game->situation.BallSpot = 25;
    f->game->defense.DefensivePlayCall = "RUN";
    f->DownAndDistance(3, 2);
    return f;
  };
  ExpectBatchAsOneByOne(
      [&](FormulaDraws& draws) {
        const auto f = fixture();
        GameEnvironment env = EnvWith(*f, draws);
        ChooseLinePlay(*f->game, env, f->call);
        return std::string(f->game->defense.LinePlay.view());
      },
      1);
  ExpectBatchAsOneByOne(
      [&](FormulaDraws& draws) {
        const auto f = fixture();
        GameEnvironment env = EnvWith(*f, draws);
        ChooseCoverageDepthAndSpread(*f->game, env, f->call);
        AdjustDepthLadders(*f->game, env, f->call);
        return std::string(f->game->defense.CoverageDepth.view()) + " " +
               std::string(f->game->defense.CoverageSpread.view());
      },
      4 + 6);
  ExpectBatchAsOneByOne(
      [&](FormulaDraws& draws) {
        const auto f = fixture();
        GameEnvironment env = EnvWith(*f, draws);
        SetCoverageTouches(*f->game, env, f->call);
        const DefensiveCall& def = f->game->defense;
        return std::vector<int>{def.RunSupport, def.BlitzOption, def.ShowCoverageOption, def.QBSpy[2]};
      },
      1 + 2 + 1 + 1 + 3);
  // A late lead reads the late prevent's draws, and the attitude's tests
  // that take it back are read once it leaves normal.
  ExpectBatchAsOneByOne(
      [&](FormulaDraws& draws) {
        const auto f = fixture();
        f->game->situation.Quarter = 4;
        f->game->situation.ClockSeconds = 100;
        f->game->flow.CoachSituation.SecondsLeftInGame = 100;
        f->game->situation.BallSpot = 45;
        f->call.ScoreMargin = 17;
        f->call.TimeLeftAfterRunoff = 30;
        f->game->defense.DefensivePlayCall = "BASIC";
        GameEnvironment env = EnvWith(*f, draws);
        ChooseAttitudeAndLatePrevent(*f->game, env, f->call);
        const DefensiveCall& def = f->game->defense;
        return std::string(def.DefensivePlayCall.view()) + " " + std::string(def.DefenseAttitude.view());
      },
      2 + 5 + 4 + 1 + 2);
  // A stack near the goal on short yardage may shift, which takes the pick's
  // draw after the three of the test.
  ExpectBatchAsOneByOne(
      [&](FormulaDraws& draws) {
        const auto f = fixture();
        f->game->defense.DefenseFormation = 12;
        f->game->situation.BallSpot = 3;
        f->DownAndDistance(3, 1);
        f->call.DefenseSeason = 1990;
        GameEnvironment env = EnvWith(*f, draws);
        AdjustFormationBeforeLineup(*f->game, env, f->call);
        return f->game->defense.DefenseFormation;
      },
      4);
}

// The key search's looks at a man take sixteen draws each, round after round.
TEST(DefenseKeys, LooksTakeTheBatchsDrawsAsTheyWouldOneByOne) {
  ExpectBatchAsOneByOne(
      [](FormulaDraws& draws) {
        DetailsFixture f(0.0);
        FillPlanTable(f.game->Side(2).plan.KeyRunnersOption, 60);
        f.game->defense.DefensivePlayCall = "KEY";
        f.DownAndDistance(1, 10);
        GameEnvironment env = EnvWith(f, draws);
        ChooseKeyedPlayer(*f.game, env, f.call);
        return f.game->defense.DoubledReceiver;
      },
      1 + 16 + 1);
}

TEST(DefenseLine, NoSlantOptionKeepsTheLineNormal) {
  DetailsFixture f(0.0);
  f.game->offense.OffenseAlignment = 4;
  f.game->offense.OffensivePlayCall = "DRAW";
  ChooseLinePlay(*f.game, f.Env(), f.call);
  EXPECT_EQ(f.game->defense.LinePlay, "NORMAL");

  DetailsFixture slanting(0.0);
  FillPlanTable(slanting.game->Side(2).plan.LineSlantOption, 4);
  slanting.game->offense.OffensivePlayCall = "DRAW";
  ChooseLinePlay(*slanting.game, slanting.Env(), slanting.call);
  EXPECT_NE(slanting.game->defense.LinePlay, "NORMAL");
}

// The backs' draws are taken whether they can start a slant or not: with
// every roll at its top, a plan without slants passes over them and one
// whose first roll fails reads them, and both stop after as many draws.
TEST(DefenseLine, TheBacksTakeTheirDrawsWhetherOrNotTheyCanStartASlant) {
  std::vector<std::size_t> taken;
  for (const int option : {0, 3}) {
    DetailsFixture f(test::kHigh);
    FillPlanTable(f.game->Side(2).plan.LineSlantOption, option);
    ChooseLinePlay(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.LinePlay, "NORMAL") << option;
    taken.push_back(f.draws.Taken());
  }
  EXPECT_GT(taken[0], 1u);
  EXPECT_EQ(taken[1], taken[0]);
}

TEST(DefensePersonnel, CoverPreferencesFollowThePosition) {
  DetailsFixture f(test::kHigh);
  PlaySide& offense = f.game->Side(1);
  offense.players[FixtureSlot("Marsh")].ratings.receivingRating = 9;
  PlayerBlock& ealing = offense.players[FixtureSlot("Ealing")];
  ealing.player.offensePosition = "FB";
  ealing.ratings.receivingRating = 7;
  auto& classes = f.game->coverage.ReceiverCoverClass[1];
  ResetReceiverCoverClasses(f.game->coverage);
  classes[FixtureSlot("Ives")] = kCoverClassLinebacker;
  f.DownAndDistance(1, 10);
  SetCoverPreferences(*f.game, f.Env(), f.call);
  EXPECT_EQ(classes[FixtureSlot("Marsh")], kCoverClassSafety);
  EXPECT_EQ(classes[FixtureSlot("Ealing")], kCoverClassCorner);
  EXPECT_EQ(classes[FixtureSlot("Hale")], kCoverClassCorner);
  EXPECT_EQ(classes[FixtureSlot("Dunmore")], kCoverClassLinebacker);
  EXPECT_EQ(classes[FixtureSlot("Ives")], kCoverClassLinebacker);  // set before, kept
}

TEST(DefensePersonnel, ClockWishOnlyForAComputerDefenceThatTrails) {
  struct Case {
    char coach;
    int margin;
    bool wanted;
  };
  for (const Case c : {Case{'C', -3, true}, Case{'H', -3, false}, Case{'C', 0, false}}) {
    DetailsFixture f(0.0);
    GameSituation& s = f.game->situation;
    s.Quarter = 4;
    s.ClockSeconds = 150;
    s.TimeoutsLeft[2] = 1;
    s.CoachControl[2] = c.coach;
    f.call.ScoreMargin = c.margin;
    SetDefenseClockWish(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.ClockStopWanted[2], c.wanted) << c.coach << " " << c.margin;
    EXPECT_EQ(f.game->snap.DefenseTimeoutWanted, c.wanted);
  }
}

TEST(DefensePersonnel, CornerbackSwapBeforeTheEightiesOnlyRedraws) {
  struct Case {
    int season;
    int swapped;
  };
  for (const Case c : {Case{1980, 0}, Case{1990, 1}}) {
    DetailsFixture f(0.0);
    FillPlanTable(f.game->Side(2).plan.CornerbackSwapOption, 10);
    f.call.DefenseSeason = c.season;
    SetCoverageTouches(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->coverage.CornerbacksSwapped[2], c.swapped) << c.season;
    EXPECT_EQ(f.game->defense.DefensePlatoonChanged, 1) << c.season;
  }
}

TEST(DefensePersonnel, NoAudibleLeftShowsNothing) {
  struct Case {
    int audibles;
    int blitzOption;
  };
  for (const Case c : {Case{0, 0}, Case{2, 1}}) {
    DetailsFixture f(0.0);
    f.game->situation.AudiblesLeft[1] = c.audibles;
    f.game->defense.CoverageDepth = "SHORT";
    SetCoverageTouches(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.game->defense.BlitzOption, c.blitzOption) << c.audibles;
    EXPECT_EQ(f.game->defense.ShowCoverageOption, c.audibles == 0 ? 0 : 2) << c.audibles;
  }
}

// The swap chance takes its six draws whether or not a swap can read it: a
// plan without swaps, a plan whose swaps the rolls refuse, and a hurried
// snap take as many draws.
TEST(DefensePersonnel, TheSwapChanceTakesItsDrawsWhetherOrNotASwapReadsIt) {
  struct Case {
    int option;
    int tempo;
  };
  std::vector<std::size_t> taken;
  for (const Case c : {Case{0, 0}, Case{5, 0}, Case{5, 1}}) {
    DetailsFixture f(test::kHigh);
    FillPlanTable(f.game->Side(2).plan.DefensiveEndSwapOption, c.option);
    FillPlanTable(f.game->Side(2).plan.OutsideLinebackerSwapOption, c.option);
    f.game->situation.Tempo = c.tempo;
    SwapAndRefillDefenders(*f.game, f.Env(), f.call);
    taken.push_back(f.draws.Taken());
  }
  // Six for the chance and a roll of ten for each of the two swaps.
  EXPECT_EQ(taken[0], 8u);
  EXPECT_EQ(taken[1], taken[0]);
  EXPECT_EQ(taken[2], taken[0]);
}

TEST(DefensePersonnel, BlowoutResetRefillsTheLineupWithoutBlitzers) {
  DetailsFixture f(0.5);
  Game& game = *f.game;
  game.flow.CoachSituation.BlowoutMode = true;
  game.situation.DrivePlays = 0;
  game.defense.DefenseFormation = 1;
  game.defense.BlitzerCount = 2;
  game.defense.BlitzFlags[FixtureSlot("Grant")] = 1;
  PlaySide& defense = game.Side(2);
  const int moss = FixtureSlot("Moss");
  defense.defenseFormationSlots[1][moss] = 8;
  SwapAndRefillDefenders(game, f.Env(), f.call);
  EXPECT_EQ(game.defense.BlitzerCount, 0);
  EXPECT_EQ(game.defense.BlitzFlags[FixtureSlot("Grant")], 0);
  EXPECT_EQ(defense.defenseFormationSlots[1][moss], 0);
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) EXPECT_NE(defense.defenseLineups[1][slot], 0) << slot;
}

}  // namespace
}  // namespace fb
