#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "engine/credit/CreditFixture.h"
#include "engine/credit/TacklerCredit.h"
#include "store/RandomDraw.h"

namespace fb::test {
namespace {

class TacklerCredit : public ::testing::Test, protected CreditFixture {
 protected:
  int Find(std::string_view call = "DIVE") {
    GameEnvironment env = Env();
    return FindTackler(G(), env, call);
  }
  std::array<double, 12> Weights(std::string_view call) {
    GameEnvironment env = Env();
    return TacklerWeights(G(), env, call);
  }
  std::array<int, 4> Assistants() {
    const PlayResult& r = G().result;
    return {r.AssistTackler1, r.AssistTackler2, r.AssistTackler3, r.AssistTackler4};
  }
  void Run(int yards) {
    G().result.PlayKind = kPlayKindRun;
    G().result.PassResult = " ";
    G().result.PlayYards = yards;
  }

  const int kMoss = FixtureSlot("Moss");
  const int kHale = FixtureSlot("Hale");
};

TEST_F(TacklerCredit, ShortCompletionIsTheCoverMansTackleWithNobodyElse) {
  PlayResult& r = G().result;
  r.PlayKind = kPlayKindPass;
  r.PassResult = "C";
  r.PlayYards = 6;
  r.AssistTackler1 = r.AssistTackler4 = 7;
  G().matchups.PassDepth = 4;
  G().offense.BallCarrier = kHale;
  G().snap.CoverageAssignment[kHale] = kMoss;

  EXPECT_EQ(Find("SHORT"), kMoss);
  EXPECT_EQ(r.Tackler, kMoss);
  EXPECT_EQ(G().snap.TacklerName, "Moss");
  EXPECT_EQ(Assistants(), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(G().marks.FirstContactDefender, 0);
  EXPECT_EQ(Defence().gameStats[kMoss].games, 0);
  EXPECT_EQ(Taken(), 1u);  // the yards past the throw only
}

TEST_F(TacklerCredit, RunDirectionWeighsEachSlotOfTheFourThree) {
  Run(3);
  G().offense.PlayDirection = "";
  const auto plain = Weights("DIVE");
  struct Case {
    const char* direction;
    const char* call;
    int slot;
    double factor;
  };
  // Slot 4 is a tackle, so the "lineman at 4" columns apply.
  const Case cases[] = {
      {"R", "SWEEP", 2, 15}, {"R", "SWEEP", 7, 15},  {"R", "PITCH", 2, 15}, {"R", "DIVE", 2, 5},
      {"R", "DIVE", 8, 5},   {"R", "SWEEP", 4, 4.5}, {"R", "DIVE", 1, 0.1}, {"R", "SWEEP", 3, 0.2},
      {"L", "SWEEP", 1, 15}, {"L", "SWEEP", 6, 15},  {"L", "DIVE", 2, 0.1}, {"L", "DIVE", 9, 5},
      {"L", "DIVE", 11, 1},  {"R", "DIVE", 10, 1},
  };
  for (const Case& c : cases) {
    G().offense.PlayDirection = c.direction;
    const auto w = Weights(c.call);
    EXPECT_NEAR(w[static_cast<std::size_t>(c.slot)] / plain[static_cast<std::size_t>(c.slot)], c.factor, 1e-9)
        << c.direction << " " << c.call << " slot " << c.slot;
  }
}

TEST_F(TacklerCredit, APassWeighsAsAStraightRunButForTheRunsTripleTheDepthAndTheCatch) {
  // The same men and draws, nobody covered and nobody blitzing: a straight
  // run triples every man's weight, a pass thrown past 20 yards raises it
  // by a fifth, and a catch takes each lineman's (the 4-3's first four) to
  // a hundredth.
  for (int& coverMan : G().snap.CoverageAssignment) coverMan = 0;
  for (auto& flag : G().defense.BlitzFlags) flag = 0;
  const auto weigh = [&](int kind, const char* result) {
    G().result = PlayResult{};
    G().result.PlayKind = kind;
    G().result.PassResult = result;
    G().result.PlayYards = 4;
    G().offense.PlayDirection = "";
    G().matchups.PassDepth = 25;
    Script({}, 0.5);
    return Weights("DIVE");
  };
  const auto run = weigh(kPlayKindRun, " ");
  const auto thrown = weigh(kPlayKindPass, "X");
  const auto caught = weigh(kPlayKindPass, "C");
  for (std::size_t k = 1; k <= 11; ++k) {
    EXPECT_GT(thrown[k], 0) << k;
    EXPECT_DOUBLE_EQ(run[k], 3 / 1.2 * thrown[k]) << k;
    EXPECT_DOUBLE_EQ(caught[k], (k <= 4 ? 0.01 : 1) * thrown[k]) << k;
  }
}

TEST_F(TacklerCredit, NoGainAwayFromTheRunFallsToAHundredth) {
  Run(0);
  G().offense.PlayDirection = "";
  const auto plain = Weights("DIVE");
  G().offense.PlayDirection = "R";
  const auto right = Weights("DIVE");
  EXPECT_NEAR(right[1] / plain[1], 0.01, 1e-12);
  EXPECT_NEAR(right[3] / plain[3], 0.002, 1e-12);
  EXPECT_NEAR(right[9] / plain[9], 0.01, 1e-12);
}

TEST_F(TacklerCredit, TheWeightsTakeTheSameDrawsWhateverThePlayLetsThemRead) {
  // A draw that the fumble, the loss, the free safety's run support or the
  // doubled receiver leaves unread is still taken, so the plays that read it
  // and those that do not stay on one sequence.
  struct Case {
    const char* name;
    int kind;
    int yards;
    const char* fumble;
    int runSupport;
    bool carrierDoubled;
  };
  const Case cases[] = {
      {"plain run", kPlayKindRun, 4, "N", 0, false},
      {"lost fumble", kPlayKindRun, 4, "D", 0, false},
      {"loss", kPlayKindRun, -2, "N", 0, false},
      {"fumble on a loss", kPlayKindRun, -2, "O", 0, false},
      {"run support", kPlayKindRun, 1, "N", 1, false},
      {"pass to the doubled man", kPlayKindPass, 30, "N", 0, true},
  };
  std::optional<std::size_t> plain;
  for (const Case& c : cases) {
    G().result = PlayResult{};
    G().result.PlayKind = c.kind;
    G().result.PassResult = c.kind == kPlayKindPass ? "C" : " ";
    G().result.PlayYards = c.yards;
    G().result.FumbleState = c.fumble;
    G().coverage.FreeSafetySlot = 10;
    G().defense.RunSupport = c.runSupport;
    G().offense.BallCarrier = kHale;
    G().defense.DoubledReceivers[1] = c.carrierDoubled ? kHale : 0;
    Script({}, 0.5);
    Weights("DIVE");
    if (!plain) plain = Taken();
    EXPECT_EQ(Taken(), *plain) << c.name;
  }
}

TEST_F(TacklerCredit, TheWeightsCountTheirDrawsBeforeTheFirst) {
  // The eleven men's draws are taken at once, so their number is worked out
  // ahead: in the 4-3 the seven linemen and linebackers take one against the
  // gain and the four backs two, every man four more and the last slot one;
  // a free safety on the field and a cover man among the eleven add theirs.
  struct Case {
    const char* name;
    int freeSafetySlot;
    int coverMan;
    std::size_t draws;
  };
  const Case cases[] = {
      {"neither", 0, 0, 60},
      {"free safety", 10, 0, 61},
      {"free safety past the eleven", 12, 0, 60},
      {"cover man", 0, kMoss, 61},
      {"cover man off the field", 0, kMaxPlayerSlot, 60},
      {"both", 10, kMoss, 62},
  };
  for (const Case& c : cases) {
    Run(4);
    G().coverage.FreeSafetySlot = c.freeSafetySlot;
    G().offense.BallCarrier = kHale;
    G().snap.CoverageAssignment[kHale] = c.coverMan;
    Script({}, 0.5);
    Weights("DIVE");
    EXPECT_EQ(Taken(), c.draws) << c.name;
  }
}

TEST_F(TacklerCredit, ZeroWeightIsNeverDrawnAndTheTopRollTakesTheLastWeightedSlot) {
  // A completion past the cover man's reach with nobody covering: the
  // blitzing safety at slot 11 weighs nothing. The top roll lands past every
  // running total, so the last defender who weighs anything makes the tackle.
  PlayResult& r = G().result;
  r.PlayKind = kPlayKindPass;
  r.PassResult = "C";
  r.PlayYards = 25;
  G().matchups.PassDepth = 5;
  G().offense.BallCarrier = kHale;
  const int quinn = FixtureSlot("Quinn");
  const int pratt = FixtureSlot("Pratt");
  G().defense.BlitzFlags[quinn] = 1;

  EXPECT_EQ(Weights("MEDIUM")[11], 0);
  EXPECT_EQ(Find("MEDIUM"), pratt);
  EXPECT_EQ(G().snap.TacklerName, "Pratt");
  EXPECT_EQ(Defence().gameStats[pratt].games, 1);
  EXPECT_NE(G().marks.FirstContactDefender, 0);
}

TEST_F(TacklerCredit, ARosterSlotWithoutAPlayerWeighsNothingWhateverItsRecordsHold) {
  // Slot 11 points at a roster place whose records carry figures but no
  // team: he weighs nothing, and the eleven take the draws they take with
  // a man there. So does a slot that holds nobody, read as the blank block.
  const int vacant = kMaxPlayerSlot;
  PlayerBlock& b = Defence().players[vacant];
  b.ratings.totalDefenseRating = 9;
  b.realSeason.tackles = 120;
  b.realSeason.games = 12;
  b.realSeason.stuffs = 40;
  Run(-2);
  Script({}, 0.5);
  Weights("DIVE");
  const std::size_t withQuinn = Taken();
  for (const auto& [holder, team] : {std::pair{vacant, kNoTeam}, {vacant, kNoTeamAlternate}, {0, kNoTeam}}) {
    b.player.teamNumber = team;
    Defence().defenseLineups[1][11] = static_cast<std::uint8_t>(holder);
    Script({}, 0.5);
    const std::array<double, 12> weights = Weights("DIVE");
    EXPECT_EQ(weights[11], 0) << holder << " " << int{team};
    EXPECT_GT(weights[10], 0) << holder << " " << int{team};
    EXPECT_EQ(Taken(), withQuinn) << holder << " " << int{team};
  }
}

TEST_F(TacklerCredit, TacklerOffTheGameRosterGivesWayToSlotElevenOfFormationOne) {
  // The called formation 2 has nobody at slot 11, so the top roll falls to
  // Pratt at slot 10; he is off the game roster, and formation 1's slot 11
  // stands in.
  const int pratt = FixtureSlot("Pratt");
  const int quinn = FixtureSlot("Quinn");
  Defence().defenseLineups[2] = FixtureFourThreeLineup();
  Defence().defenseLineups[2][11] = 0;
  G().defense.DefenseFormation = 2;
  Run(2);
  EXPECT_EQ(Weights("DIVE")[11], 0);

  Defence().scheduledRest[pratt] = 1;
  EXPECT_EQ(Find(), quinn);
  EXPECT_EQ(G().snap.TacklerName, "Quinn");
  EXPECT_EQ(Defence().gameStats[quinn].games, 1);
  EXPECT_EQ(Defence().gameStats[pratt].games, 0);
}

TEST_F(TacklerCredit, AssistantsAre999OnKicksAndStayZeroInInstantMode) {
  SeedRandom(20);
  Script({}, std::nullopt);
  for (const int kind : {kPlayKindPunt, kPlayKindFieldGoal, kPlayKindKickoff}) {
    G().result = PlayResult{};
    G().result.PlayKind = kind;
    G().result.PlayYards = 12;
    EXPECT_NE(Find("PUNT"), 0) << kind;
    EXPECT_EQ(Assistants(), (std::array<int, 4>{999, 999, 999, 999})) << kind;
  }

  G().modes.InstantMode = true;
  G().result = PlayResult{};
  Run(4);
  EXPECT_NE(Find(), 0);
  EXPECT_EQ(Assistants(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(TacklerCredit, AssistantsAreFourOtherDefendersOnTheFieldAndTakeNoGameDraw) {
  SeedRandom(5);
  Script({}, std::nullopt);
  Run(4);
  G().modes.InstantMode = true;
  const int instantTackler = Find();
  const std::size_t instantDraws = Taken();

  SeedRandom(5);
  Script({}, std::nullopt);
  Run(4);
  G().modes.InstantMode = false;
  const int tackler = Find();
  EXPECT_EQ(tackler, instantTackler);
  EXPECT_EQ(Taken(), instantDraws);

  std::set<int> seen{tackler};
  const auto& lineup = Defence().defenseLineups[1];
  for (const int a : Assistants()) {
    EXPECT_TRUE(std::find(lineup.begin(), lineup.end(), a) != lineup.end()) << a;
    EXPECT_TRUE(seen.insert(a).second) << a;
  }
}

TEST_F(TacklerCredit, KickCoverageWithNobodyEligibleFallsBackWithinItsBound) {
  // The punting team (side 1) covers a punt, the kicking team (side 2) the
  // other kicks; with every player of the covering team on the inactive list
  // the search ends at its bound on a front defender of formation 1.
  const std::set<int> front{FixtureSlot("Abbot"), FixtureSlot("Birch"), FixtureSlot("Drake"), FixtureSlot("Eads")};
  struct Case {
    int kind;
    int coveringSide;
  };
  for (const Case c : {Case{kPlayKindPunt, 1}, Case{kPlayKindKickoff, 2}}) {
    auto fixture = CreditFixture();
    for (PlayerBlock& b : fixture.G().Side(c.coveringSide).players) b.player.status = kInactiveListMark;
    fixture.G().result.PlayKind = c.kind;
    fixture.G().result.PlayYards = 8;
    SeedRandom(static_cast<std::uint64_t>(c.kind));
    fixture.Script({}, std::nullopt);
    GameEnvironment env = fixture.Env();
    const int tackler = FindTackler(fixture.G(), env, "PUNT");
    EXPECT_TRUE(front.count(tackler) == 1) << c.kind << ": " << tackler;
    EXPECT_EQ(fixture.G().Side(c.coveringSide).gameStats[tackler].games, 1) << c.kind;
    EXPECT_EQ(fixture.G().snap.TacklerName, fixture.G().Side(c.coveringSide).lastNames[tackler]) << c.kind;
    EXPECT_LT(fixture.Taken(), 2000u * 10u) << c.kind;
  }
}

TEST_F(TacklerCredit, PuntCoverageCreditsAnEligiblePlayerOfThePuntingTeam) {
  G().Side(1).lastNames[FixtureSlot("Joyce")] = "Visitor";
  // Only Joyce, a backup linebacker, is eligible on the punting team.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (slot != FixtureSlot("Joyce")) G().Side(1).players[slot].player.status = kInactiveListMark;
  }
  G().Side(1).team.seasonYear = 1930;  // neither the starters' nor the regulars' rejections
  G().result.PlayKind = kPlayKindPunt;
  SeedRandom(3);
  Script({}, std::nullopt);
  EXPECT_EQ(Find("PUNT"), FixtureSlot("Joyce"));
  EXPECT_EQ(G().snap.TacklerName, "Visitor");
  EXPECT_EQ(G().Side(1).gameStats[FixtureSlot("Joyce")].games, 1);
}

// The tackle weights, the kick coverage's tries and the first contact's read
// their draws in place while the batch holds their worth; the same searches
// drawn one by one must name the same men and leave the generator at the same
// real, from a fresh batch and from near its end, where they run across it.
// The weights read in place only where the batch holds the most the eleven
// could take, 71 here after the one draw before them, where a play here
// takes 60, or 61 with the cover man on the field: 72 and 71 from the end
// leave that most and one short of it, 62 and 61 the play's own count.
TEST_F(TacklerCredit, CoverageAndContactNameTheSameMenInPlaceAsOneByOne) {
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  const std::size_t offsets[] = {0,           77,          kBatch - 72, kBatch - 71, kBatch - 62, kBatch - 61,
                                 kBatch - 51, kBatch - 50, kBatch - 49, kBatch - 8,  kBatch - 1};
  struct Outcome {
    int tackler;
    int contact;
    double next;
  };
  struct Play {
    int kind;
    // An incompletion at a man covered man to man on the field: his cover
    // man takes a draw more, which weighs him.
    bool coveredCarrier;
  };
  const auto search = [](Play play, std::uint64_t seed, std::size_t offset, bool inPlace) {
    CreditFixture fixture;
    Game& g = fixture.G();
    g.result.PlayKind = play.kind;
    g.result.PassResult = play.kind != kPlayKindPass ? " " : play.coveredCarrier ? "I" : "C";
    g.result.PlayYards = static_cast<int>(seed % 9) - 2;
    if (play.coveredCarrier) {
      g.offense.BallCarrier = FixtureSlot("Hale");
      g.snap.CoverageAssignment[g.offense.BallCarrier] = FixtureSlot("Moss");
      g.defense.CoverageKind = "MAN";
    }
    g.Side(1).team.seasonYear = 1985;
    g.Side(2).team.seasonYear = 1985;
    SeedRandom(seed);
    SkipReals(offset);
    GameDraws game;
    CountedDraws oneByOne;
    FormulaDraws& draws = inPlace ? static_cast<FormulaDraws&>(game) : static_cast<FormulaDraws&>(oneByOne);
    const GameEnvironment& e = fixture.env_.Env();
    GameEnvironment env{e.program, e.league, e.rules,    e.era,    e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    const int tackler = FindTackler(g, env, "DIVE");
    return Outcome{tackler, g.marks.FirstContactDefender, RandomReal()};
  };
  const Play plays[] = {{kPlayKindRun, false},  {kPlayKindPass, false},    {kPlayKindPass, true},
                        {kPlayKindPunt, false}, {kPlayKindKickoff, false}};
  for (const Play play : plays) {
    for (std::uint64_t seed = 1; seed <= 15; ++seed) {
      for (const std::size_t offset : offsets) {
        const Outcome one = search(play, seed, offset, false);
        const Outcome place = search(play, seed, offset, true);
        SCOPED_TRACE(::testing::Message() << play.kind << " " << play.coveredCarrier << " " << seed << " " << offset);
        EXPECT_EQ(place.tackler, one.tackler);
        EXPECT_EQ(place.contact, one.contact);
        EXPECT_EQ(place.next, one.next);
      }
    }
  }
}

}  // namespace
}  // namespace fb::test
