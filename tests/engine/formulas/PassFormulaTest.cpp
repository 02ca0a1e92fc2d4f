#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/formulas/InterceptionReturn.h"
#include "engine/formulas/PassFormula.h"
#include "engine/formulas/PassFormulaStages.h"
#include "engine/formulas/SackYardage.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::MakeFixtureSide;

using test::RollOf;

constexpr int kSeason2017 = 2017;

// Two fixture sides moved to 2017, with formation 1 of each filled.
struct PassFixture {
  PassFixture() {
    test::TempFolder folder;
    LoadLeagueEraTable(folder.Path(), era);
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      auto fixture = std::make_unique<PlaySide>(MakeFixtureSide(s));
      side = *fixture;
      side.team.seasonYear = kSeason2017;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        PlayerBlock& b = side.players[slot];
        if (b.realSeason.games == 0) continue;
        b.realSeason.seasonYearByte = static_cast<std::uint8_t>(kSeason2017 - kSeasonYearByteBase);
        b.realSeason.longestReception = static_cast<std::int16_t>(b.realSeason.receptions > 0 ? 45 : 0);
        b.realSeason.interceptionsThrown = static_cast<std::uint8_t>(b.realSeason.passAttempts / 40);
        b.realSeason.passingTouchdowns = static_cast<std::uint8_t>(b.realSeason.passAttempts / 25);
        b.realSeason.timesSacked = static_cast<std::uint8_t>(b.realSeason.passAttempts / 15);
        b.realSeason.receivingTouchdowns = static_cast<std::uint8_t>(b.realSeason.receptions / 10);
        side.fatigueMeter[slot] = 100;
      }
      const std::array<std::string_view, 12> offense{"",       "Dunmore", "Ealing", "Hale",  "Ives", "Marsh",
                                                     "Archer", "Pike",    "Stroud", "Vance", "Tate", "Quill"};
      const std::array<std::string_view, 12> defense{"",      "Abbot", "Birch", "Drake", "Eads",  "Grant",
                                                     "Ingle", "Hearn", "Moss",  "Nash",  "Pratt", "Quinn"};
      for (int f = 1; f <= 11; ++f) {
        side.offenseLineups[1][f] =
            static_cast<std::uint8_t>(FixtureSlot(offense[f]));
        side.defenseLineups[1][f] =
            static_cast<std::uint8_t>(FixtureSlot(defense[f]));
      }
      side.roles.punter = static_cast<std::uint8_t>(FixtureSlot("Umber"));
    }
    league.era = &era;
    league.GameInProgress = true;
    league.SeasonLengthBySide = {0, 16, 16, 16, 16};
    GameSituation& s = game->situation;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.CoachControl = {' ', 'H', 'H', 'H', 'H'};
    game->offense.OffenseFormation = 1;
    game->defense.DefenseFormation = 1;
    game->defense.DefensivePlayCall = "BASIC";
    game->defense.CoverageKind = "ZONE";
    game->snap.Passer = FixtureSlot("Archer");
    Target("Hale", 3);
    game->snap.CoverageAssignment[FixtureSlot("Hale")] = FixtureSlot("Moss");
  }

  void Target(std::string_view lastName, int formationSlot) {
    game->offense.BallCarrier = FixtureSlot(lastName);
    matchups.CarrierSlot = formationSlot;
  }

  std::string Resolve(std::string_view kind, PassOutcomeFigures& out, FormulaDraws& draws) {
    PassWorkFigures five;
    return ResolvePassOutcome(*game, {matchups, league}, five, kind, out, tallies, draws);
  }

  EraTables era;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  PassMatchupFigures matchups;
  PassLeagueFigures league;
  PassCalibrationTallies tallies;
};

TEST(PassBandTest, PerMilleBandsInOrder) {
  struct Case {
    double c, i, k, r;
    int t;
    std::string_view want;
  };
  const std::vector<Case> cases{
      {0.95, 0, 0, 0, 1, "C"},         {0.95, 0, 0, 0, 950, "C"},       {0.95, 0, 0, 0, 951, "X"},
      {0.95, 0, 0, 0, 1000, "X"},      {0.5, 0.05, 0, 0, 550, "I"},     {0.5, 0.05, 0, 0, 551, "X"},
      {0.5, 0.05, 100, 50, 1100, "K"}, {0.5, 0.05, 100, 50, 1101, "R"}, {0.5, 0.05, 100, 50, 1151, "S"},
  };
  for (const Case& c : cases) EXPECT_EQ(PassBandResult(c.c, c.i, c.k, c.r, c.t), c.want) << c.t;
}

// The stages compare kinds, routes, labels and positions by code; a code
// must match exactly where the text would, whatever its length.
TEST(PassWordsTest, CodesMatchExactlyWhereTheTextsWould) {
  using pass::PassKind;
  using pass::ShortWord;
  EXPECT_TRUE(PassKind("FAKEPASS") == "FAKEPASS");
  EXPECT_FALSE(PassKind("FAKEPASS-HOLDER") == "FAKEPASS");
  EXPECT_FALSE(PassKind("BOMB ") == "BOMB");
  // A kind outside the table (an old file's, a trick's) equals none of them.
  EXPECT_FALSE(In(PassKind("TRICKRUN"), {"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB", "PASS", "ODDPASS"}));
  EXPECT_TRUE(In(PassKind("REVERSEFLEAFLKR"), {"FLEAFLKR", "REVERSEFLEAFLKR"}));
  EXPECT_FALSE(In(PassKind(""), {"PASS"}));

  EXPECT_TRUE(ShortWord("IN") == "IN");
  for (const char* other : {"I", "INT", "NI", "IN ", "", "FLATFLATF"}) EXPECT_FALSE(ShortWord(other) == "IN") << other;
  // Past eight letters a text packs to no word at all, not to its first eight.
  EXPECT_FALSE(ShortWord("SLANTANDGO") == "SLANTAND");
  EXPECT_TRUE(In(ShortWord("TE-WR"), {"RB", "WR", "TE", "TE-WR"}));
  EXPECT_FALSE(In(ShortWord("TE-W"), {"RB", "WR", "TE", "TE-WR"}));
  EXPECT_TRUE(ShortWord().empty());
}

// A kind's text read while running finds its kind by its first and last
// letters and its length: every kind must find its own place, and a text
// that shares those three with a kind but differs inside must find none.
TEST(PassWordsTest, KindsReadWhileRunningFindTheirOwnPlace) {
  for (std::size_t i = 0; i < pass::kPassKindCount; ++i) {
    const std::string text(pass::kPassKindWords[i]);
    EXPECT_EQ(pass::PassKind(text).Index(), i) << text;
  }
  for (const char* near : {"SXXRT", "FXXXXXXR", "PXXS", "SECONDARX", "SPIKE ", "short", "S", "REVERSEFLEAFLKRX"})
    EXPECT_EQ(pass::PassKind(near).Index(), pass::kPassKindCount) << near;
}

// A route or a kind set from a known call word reads its packed word or its
// bit from a table by the word's number: each entry must be the one the
// word's own text finds.
TEST(PassWordsTest, KnownRoutesAndKindsReadAsTheirTexts) {
  const auto& words = call_word_detail::kWords;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const CallWord word(words[i]);
    ASSERT_EQ(word.Code(), i + 1) << words[i];
    EXPECT_EQ(pass::kPackedCallWords[word.Code()], pass::ShortWord(words[i]).packed()) << words[i];
    EXPECT_EQ(pass::PassKind::Known(words[i], pass::kPassKindBitsByCallWord[word.Code()]).Index(),
              pass::PassKind(words[i]).Index())
        << words[i];
  }
}

// The outcome of a kind given as a call word, known to the word table or
// not, is the outcome of its text.
TEST(PassFormulaTest, KindAsCallWordResolvesAsItsText) {
  for (const char* kind : {"SHORT", "MEDIUM", "SCREEN", "BOMB", "SECONDARY", "FAKEPASS", "SPIKE", "TRICKRUN"}) {
    const CallWord word{std::string_view(kind)};
    auto resolve = [&](auto&& given) {
      PassFixture f;
      f.game->modes.FormulaPreview = 1;
      LocalDraws draws;
      PassOutcomeFigures out;
      PassWorkFigures five;
      const std::string result =
          ResolvePassOutcome(*f.game, {f.matchups, f.league}, five, given, out, f.tallies, draws);
      return std::tuple{result, out.Passer, out.BaseCompletionRate, out.CompletionCap, out.CompletionChance,
                        out.InterceptionPercent, out.DumpOffChance, five.attempts};
    };
    EXPECT_EQ(resolve(word), resolve(std::string_view(kind))) << kind;
  }
  EXPECT_NE(CallWord{std::string_view("SHORT")}.Code(), 0);
  EXPECT_EQ(CallWord{std::string_view("TRICKRUN")}.Code(), 0);
}

TEST(PassFormulaTest, PasserWithoutAttemptsStartsFromFixedRates) {
  PassFixture f;
  f.game->modes.FormulaPreview = 1;
  LocalDraws draws;
  PassOutcomeFigures out;
  PassWorkFigures five;
  // The punter throws the fake: no attempts, not the quarterback.
  const std::string result =
      ResolvePassOutcome(*f.game, {f.matchups, f.league}, five, "FAKEPASS", out, f.tallies, draws);
  EXPECT_EQ(result, "");
  EXPECT_EQ(out.Passer, FixtureSlot("Umber"));
  EXPECT_DOUBLE_EQ(out.BaseCompletionRate, 0.25);
  EXPECT_DOUBLE_EQ(out.BaseInterceptionRate, 0.1);
  EXPECT_DOUBLE_EQ(five.attempts, 1);
}

TEST(PassFormulaTest, PreviewDrawsNothingFromTheGameAndChangesNothing) {
  PassFixture f;
  f.game->modes.FormulaPreview = 1;
  f.game->situation.TouchdownFlag = true;
  SeedRandom(42);
  const double expected = RandomReal();
  SeedRandom(42);
  LocalDraws draws1, draws2;
  PassOutcomeFigures a, b;
  const PassCalibrationTallies before = f.tallies;
  EXPECT_EQ(f.Resolve("MEDIUM", a, draws1), "");
  EXPECT_EQ(f.Resolve("MEDIUM", b, draws2), "");
  EXPECT_EQ(RandomReal(), expected);
  EXPECT_EQ(a.PreviewLine, b.PreviewLine);
  EXPECT_EQ(a.PassOddsText, b.PassOddsText);
  EXPECT_TRUE(f.game->situation.TouchdownFlag);
  EXPECT_EQ(f.tallies.calls, before.calls);
  EXPECT_GT(a.CompletionPercent, 0);
}

// Every member of the figures, for comparing two sets whole.
auto OutcomeMembers(const PassOutcomeFigures& o) {
  const PassYardageFigures& y = o.yardage;
  const PassOutcomeFigures::Trace& t = o.trace;
  return std::make_tuple(o.PassDepth, o.InterceptionDepth, o.Passer, o.EffectiveOffenseFormation,
                         o.EffectiveDefenseFormation, o.EraRunShare, o.CompletionCap, o.BaseCompletionRate,
                         o.BaseInterceptionRate, o.DumpOffChance, o.CoverageNorm, o.TargetValue, o.CoverRating,
                         o.CoverManOutOfPosition, o.BacksKeptIn, o.SafetyFlagCleared, o.CompletionChance,
                         o.CompletionPercent, o.InterceptionPercent, o.PassTouchdownOdds, o.RoundedPassYardsCap,
                         o.PreviewLine, o.PassOddsText, o.Available, y.ExpectedPassYards, y.PassYardsCap,
                         y.TouchdownChance, y.CatchDepth, y.PassDepth, y.ResolvedYards, y.EraRunShare, y.NewCall,
                         y.NewRoute, y.LadderPitchReceiver, t.completion, t.interception, t.sack, t.scramble1,
                         t.scramble2, t.dumpOff1, t.dumpOff2, t.passAttempt, t.expectedYards, t.catchDepth,
                         t.touchdownOdds);
}

// The figures are reset in place rather than built afresh: a set handed in
// again, whatever it holds, comes out as a fresh one would.
TEST(PassFormulaTest, FiguresHandedInAgainComeOutAsFreshOnes) {
  PassFixture f;
  f.game->modes.FormulaPreview = 1;
  for (const char* kind : {"SHORT", "SCREEN", "BOMB"}) {
    PassOutcomeFigures used;
    used.PassDepth = used.InterceptionDepth = used.Passer = used.TargetValue = used.CoverRating = 77;
    used.EffectiveOffenseFormation = used.EffectiveDefenseFormation = used.RoundedPassYardsCap = 77;
    used.CoverManOutOfPosition = used.BacksKeptIn = used.yardage.PassDepth = used.yardage.ResolvedYards = 77;
    used.yardage.LadderPitchReceiver = 77;
    used.EraRunShare = used.CompletionCap = used.BaseCompletionRate = used.BaseInterceptionRate = 0.77;
    used.DumpOffChance = used.CoverageNorm = used.CompletionChance = used.CompletionPercent = 0.77;
    used.InterceptionPercent = used.PassTouchdownOdds = used.yardage.ExpectedPassYards = 0.77;
    used.yardage.PassYardsCap = used.yardage.TouchdownChance = used.yardage.CatchDepth = 0.77;
    used.yardage.EraRunShare = 0.77;
    used.SafetyFlagCleared = true;
    used.Available = false;
    used.PreviewLine = used.PassOddsText = used.yardage.NewCall = used.yardage.NewRoute = "a line from another call";
    used.trace = {0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7};
    PassOutcomeFigures fresh;
    LocalDraws draws1, draws2;
    EXPECT_EQ(f.Resolve(kind, used, draws1), f.Resolve(kind, fresh, draws2));
    EXPECT_EQ(OutcomeMembers(used), OutcomeMembers(fresh)) << kind;
  }
}

TEST(PassFormulaTest, SpikeIsIncompleteInEveryModeWithAllChancesZero) {
  for (int preview : {0, 1}) {
    PassFixture f;
    f.game->modes.FormulaPreview = preview;
    SeedRandom(7);
    GameDraws live;
    LocalDraws local;
    PassOutcomeFigures out;
    PassWorkFigures five;
    const std::string result = ResolvePassOutcome(*f.game, {f.matchups, f.league}, five, "SPIKE", out, f.tallies,
                                                  preview == 1 ? static_cast<FormulaDraws&>(local) : live);
    EXPECT_EQ(result, "X");
    EXPECT_EQ(five.completions, 0);
    EXPECT_EQ(five.interceptions, 0);
    EXPECT_EQ(f.game->result.PlayYards, 0);
  }
}

TEST(PassFormulaTest, DeflectionsAndSecondaryThrowsKeepToTheirResults) {
  PassFixture f;
  GameDraws draws;
  for (int seed = 1; seed <= 300; ++seed) {
    SeedRandom(static_cast<std::uint64_t>(seed));
    PassOutcomeFigures out;
    const std::string deflected = f.Resolve("DEFLECTL", out, draws);
    EXPECT_TRUE(deflected == "C" || deflected == "X") << deflected;
    const std::string secondary = f.Resolve("SECONDARY", out, draws);
    EXPECT_TRUE(secondary == "C" || secondary == "I" || secondary == "X") << secondary;
    EXPECT_GE(out.InterceptionDepth, 2);
    EXPECT_LE(out.InterceptionDepth, 20);
  }
  EXPECT_EQ(f.tallies.secondaryThrows, 300);
}

// A first and ten from the own 30 against a plain zone defence, both teams
// of 2017: the share of thrown passes caught should look like that season's.
TEST(PassFormulaTest, CompletionRateOfATypicalDownIsPlausible) {
  PassFixture f;
  GameDraws draws;
  SeedRandom(2017);
  int thrown = 0, caught = 0, picked = 0;
  const std::array<std::string_view, 3> kinds{"SHORT", "MEDIUM", "LONG"};
  for (int n = 0; n < 6000; ++n) {
    PassOutcomeFigures out;
    const std::string result = f.Resolve(kinds[n % 3], out, draws);
    if (result == "C" || result == "I" || result == "X") ++thrown;
    if (result == "C") ++caught;
    if (result == "I") ++picked;
  }
  ASSERT_GT(thrown, 4000);
  const double rate = static_cast<double>(caught) / thrown;
  EXPECT_GT(rate, 0.50);
  EXPECT_LT(rate, 0.78);
  EXPECT_LT(static_cast<double>(picked) / thrown, 0.08);
}

// A desperation heave: no scramble, no check-down, and the rush gets home at
// least as often as on a bomb, even against a soft rush and a deep shell.
TEST(PassFormulaTest, HailMaryKeepsItsSackFloorAndNoOtherWayOut) {
  PassFixture f;
  f.game->defense.CoverageDepth = "SHORT";
  f.game->defense.DefenseAttitude = "CONSERVATIVE";
  GameDraws draws;
  for (int seed = 1; seed <= 20; ++seed) {
    SeedRandom(static_cast<std::uint64_t>(seed));
    PassOutcomeFigures out;
    f.Resolve("HAILMARY", out, draws);
    f.game->snap.SafetyFlag = false;
    f.game->situation.TouchdownFlag = false;
    EXPECT_GE(out.trace.sack, 0.045 - 1e-12) << seed;
    EXPECT_EQ(out.trace.scramble1, 0) << seed;
    EXPECT_EQ(out.trace.dumpOff1, 0) << seed;
  }
}

TEST(PassPreviewTest, TouchdownOddsFieldShowsTinyChancesAsLessThanATenth) {
  struct Case {
    double chance, odds;
    std::string_view want;
  };
  const std::vector<Case> cases{{0.05, 0.03, " <.1"}, {0, 0, " <.1"}, {0.1, 0.06, " 0.1"}, {40, 25.04, "25.0"}};
  for (const Case& c : cases) EXPECT_EQ(pass::TouchdownOddsField(c.chance, c.odds), c.want) << c.chance;
}

TEST(PassRushTest, RushOnThePasserIsSoftenedAtBothEnds) {
  struct Case {
    double total, effective, sackChange;
  };
  const std::vector<Case> cases{{30, 27.6, 0.078}, {2, 2.3, -0.0485}, {12, 12, 0},
                                {6, 6, -0.03},     {18, 18, 0.03},    {5, 4.7, -0.0365}};
  for (const Case& c : cases) {
    const double effective = pass::EffectivePassRush(c.total);
    EXPECT_NEAR(effective, c.effective, 1e-12) << c.total;
    EXPECT_NEAR(0.005 * (effective - 12), c.sackChange, 1e-12) << c.total;
  }
}

TEST(CompletionCapTest, KindCoverageAndBacks) {
  struct Case {
    const char* name;
    pass::CompletionCapInputs in;
    double want;
  };
  auto with = [](std::string_view kind) {
    pass::CompletionCapInputs in;
    in.kind = pass::PassKind(kind);
    in.realAttempts = 0;
    in.replayAndGameAttempts = 0;
    return in;
  };
  auto bombOpen = with("BOMB");
  bombOpen.coverRating = 0;
  bombOpen.coverManOutOfPosition = true;
  auto mediumPlus = with("MEDIUM");
  mediumPlus.routePlus = true;
  auto bombPlus = with("BOMB");
  bombPlus.routePlus = true;
  auto weakCover = with("SHORT");
  weakCover.coverRating = 2;
  auto screenOddBacks = with("SCREEN");
  screenOddBacks.oddBacks = 3;
  auto longOddBack = with("LONG");
  longOddBack.oddBacks = 1;
  auto fakeFresh = with("FAKEPASS");
  fakeFresh.realAttempts = 4;
  fakeFresh.replayAndGameAttempts = 2;
  auto fakeToday = fakeFresh;
  fakeToday.gameAttempts = 1;
  fakeToday.replayAndGameAttempts = 3;
  auto fakeUsedUp = fakeFresh;
  fakeUsedUp.replayAndGameAttempts = 4;
  auto fakeOverUsed = fakeFresh;
  fakeOverUsed.replayAndGameAttempts = 5;
  const std::vector<Case> cases{
      {"short", with("SHORT"), 0.85},
      {"medium", with("MEDIUM"), 0.81},
      {"average", with("AVERAGE"), 0.81},
      {"long", with("LONG"), 0.63},
      {"screen", with("SCREEN"), 0.93},
      {"holder", with("FAKEPASS-HOLDER"), 0.21},
      {"other kinds", with("TEPASS"), 0.92},
      {"a kind the stages do not name", with("SHORTX"), 0.92},
      {"bomb, cover man rated 0 out of position", bombOpen, 0.53 * 1.15 * 1.1},
      {"medium with route plus", mediumPlus, 0.79},
      {"bomb with route plus", bombPlus, 0.49},
      {"cover man rated 2", weakCover, 0.85 * 1.05},
      {"three odd backs, at most 0.97", screenOddBacks, 0.97},
      {"one odd back", longOddBack, 0.63 * 1.05},
      {"fake punt, punter fresh", fakeFresh, 0.9},
      {"fake punt, thrown today", fakeToday, 0.25},
      {"fake punt, throws used up", fakeUsedUp, 0.25},
      {"fake punt, more than his season", fakeOverUsed, 0.15},
  };
  for (const Case& c : cases) EXPECT_NEAR(pass::CompletionCapOf(c.in), c.want, 1e-12) << c.name;
  EXPECT_NEAR(0.53 * 1.15 * 1.1, 0.67, 0.005);
}

// On the own 1 no sack can end short of the goal line.
TEST(SackYardageTest, EverySackFromTheOwnOneIsASafety) {
  for (const std::string_view call : {"SHORT", "MEDIUM", "LONG", "BOMB", "SCREEN", "SECONDARY", "HAILMARY"}) {
    for (int seed = 1; seed <= 40; ++seed) {
      auto game = std::make_unique<Game>();
      auto fixture = std::make_unique<PlaySide>(MakeFixtureSide());
      game->Side(1) = *fixture;
      game->Side(1).offenseLineups[1][6] = static_cast<std::uint8_t>(FixtureSlot("Archer"));
      game->situation.BallSpot = 99;
      SeedRandom(static_cast<std::uint64_t>(seed));
      GameDraws draws;
      EXPECT_EQ(ComputeSackYards(*game, call, draws), -1) << call << " " << seed;
      EXPECT_TRUE(game->snap.SafetyFlag) << call << " " << seed;
    }
  }
}

struct SackCase {
  std::string_view call;
  int ballSpot;
  std::vector<double> draws;
  int want;
  bool safety;
};

TEST(SackYardageTest, WorkedCases) {
  // The fixture quarterback's season is 1985: neither era step applies with
  // rolls of 20 and 1.
  const double noLater = RollOf(20, 20), noEarlier = RollOf(1, 20);
  const std::vector<SackCase> cases{
      // Own 1: whatever the loss, a safety with y = -1.
      {"SHORT", 99, {RollOf(4, 4), RollOf(4, 4), noLater, noEarlier, RollOf(1, 10)}, -1, true},
      // Own 3: no rescue at the 1.
      {"MEDIUM", 97, {RollOf(6, 6), RollOf(6, 6), noLater, noEarlier, RollOf(1, 10)}, -3, true},
      // Own 10, a loss of 12: seven in ten down on the 1.
      {"MEDIUM", 90, {RollOf(6, 6), RollOf(6, 6), noLater, noEarlier, RollOf(7, 10)}, -9, false},
      {"MEDIUM", 90, {RollOf(6, 6), RollOf(6, 6), noLater, noEarlier, RollOf(8, 10)}, -10, true},
      // A long call's rare big loss.
      {"BOMB",
       40,
       {RollOf(3, 7), RollOf(3, 7), RollOf(1, 100), RollOf(15, 15), RollOf(14, 15), noLater, noEarlier, RollOf(5, 10)},
       -29,
       false},
      // The smallest short loss stands for a passer of the middle years.
      {"SHORT", 40, {RollOf(1, 4), RollOf(1, 4), noLater, RollOf(20, 20), RollOf(5, 10)}, -2, false},
  };
  for (const SackCase& c : cases) {
    auto game = std::make_unique<Game>();
    auto fixture = std::make_unique<PlaySide>(MakeFixtureSide());
    game->Side(1) = *fixture;
    game->Side(1).offenseLineups[1][6] = static_cast<std::uint8_t>(FixtureSlot("Archer"));
    game->situation.BallSpot = c.ballSpot;
    ScopedRandomScript script(c.draws);
    GameDraws draws;
    EXPECT_EQ(ComputeSackYards(*game, c.call, draws), c.want) << c.call << " " << c.ballSpot;
    EXPECT_EQ(game->snap.SafetyFlag, c.safety) << c.call << " " << c.ballSpot;
    EXPECT_EQ(script.Remaining(), 0U) << c.call << " " << c.ballSpot;
  }
}

TEST(InterceptionReturnTest, ReturnStaysWithinTheFieldAndHalvesEnd) {
  PassFixture f;
  Game& game = *f.game;
  game.result.Interceptor = FixtureSlot("Moss");
  GameDraws draws;
  for (int seed = 1; seed <= 400; ++seed) {
    SeedRandom(static_cast<std::uint64_t>(seed));
    game.situation.BallSpot = 10 + seed % 80;
    game.result.InterceptionDepth = 1 + seed % 20;
    game.situation.Quarter = 1;
    double average = 12;
    const double ret = ComputeInterceptionReturnYards(game, average, 0, draws);
    const int D = game.result.InterceptionDepth - game.situation.BallSpot + 100;
    EXPECT_GE(ret, 0);
    EXPECT_LE(ret, D);
    EXPECT_EQ(ret, std::floor(ret));
    EXPECT_EQ(game.situation.TouchdownFlag, ret == D);
  }
  for (const auto& [clock, counts] : {std::pair{29, false}, std::pair{30, true}}) {
    int scores = 0, yards = 0;
    for (int seed = 1; seed <= 200; ++seed) {
      SeedRandom(static_cast<std::uint64_t>(seed));
      game.situation.Quarter = 2;
      game.situation.ClockSeconds = clock;
      game.situation.BallSpot = 15;
      game.result.InterceptionDepth = 5;
      double average = 20;
      yards += static_cast<int>(ComputeInterceptionReturnYards(game, average, 0, draws));
      scores += game.situation.TouchdownFlag ? 1 : 0;
    }
    EXPECT_EQ(yards > 0, counts) << clock;
    if (!counts) {
      EXPECT_EQ(scores, 0);
    }
  }
}

TEST(InterceptionReturnTest, LinemanExpectsAtMostFiveYards) {
  PassFixture f;
  Game& game = *f.game;
  game.result.Interceptor = FixtureSlot("Drake");  // a tackle in slot 3
  game.situation.BallSpot = 50;
  game.result.InterceptionDepth = 10;
  SeedRandom(3);
  GameDraws draws;
  double average = 30;
  ComputeInterceptionReturnYards(game, average, 0, draws);
  EXPECT_LE(average, 5 * 1.5);
}

// Counts the draws a formula asks of it, all at one value.
class CountingDraws final : public FormulaDraws {
 public:
  explicit CountingDraws(double value = 0.5) : value_(value) {}
  double Drawn() override {
    ++taken;
    return value_;
  }
  int taken = 0;

 private:
  double value_;
};

// Hale as a goal-line catcher: half his catches score, four yards a catch.
void MakeGoalLineSpecialist(PassFixture& f) {
  PlayerStatLine& hale = f.game->Side(1).players[FixtureSlot("Hale")].realSeason;
  hale.receptions = 20;
  hale.receivingTouchdowns = 10;
  hale.receivingYards = 80;
  f.game->situation.BallSpot = 2;
}

// A preview draws nothing from any source and leaves the game as it found
// it: no depth of the throw, no fumble check, no team-record roll, no
// goal-line draw, no trick counted, the route and a missing defence kept.
TEST(PassPreviewTest, TakesNoDrawAndLeavesTheGameAsItWas) {
  struct Case {
    const char* kind;
    const char* route;
    int ballSpot;
    int defenseSide;
  };
  const std::vector<Case> cases{
      {"SHORT", "QUICK", 70, 2}, {"SHORT", "FLAT", 70, 2}, {"SHORT", "", 2, 2},     {"MEDIUM", "SLANT", 2, 2},
      {"LONG", "", 40, 2},       {"BOMB", "", 70, 2},      {"SCREEN", "", 70, 2},   {"AVERAGE", "SLANT", 70, 2},
      {"HAILMARY", "", 45, 2},   {"FLEAFLKR", "", 70, 2},  {"FAKEPASS", "", 70, 2}, {"SECONDARY", "", 70, 2},
      {"MEDIUM", "", 70, 0},
  };
  for (const Case& c : cases) {
    PassFixture f;
    MakeGoalLineSpecialist(f);
    Game& game = *f.game;
    game.modes.FormulaPreview = 1;
    game.situation.BallSpot = c.ballSpot;
    game.situation.DefenseSide = c.defenseSide;
    game.offense.PassRoute = c.route;
    game.Side(1).team.won = 10;
    game.Side(1).team.lost = 6;
    game.prepared.TrickPlayCount[1] = 1;
    CountingDraws draws;
    PassOutcomeFigures out;
    EXPECT_EQ(f.Resolve(c.kind, out, draws), "") << c.kind << " " << c.route;
    EXPECT_EQ(draws.taken, 0) << c.kind << " " << c.route;
    EXPECT_EQ(game.situation.DefenseSide, c.defenseSide) << c.kind;
    EXPECT_EQ(game.offense.PassRoute, c.route) << c.kind;
    EXPECT_EQ(game.prepared.TrickPlayCount[1], 1) << c.kind;
    EXPECT_EQ(game.snap.Passer, FixtureSlot("Archer")) << c.kind;
    EXPECT_EQ(game.situation.BallSpot, c.ballSpot) << c.kind;
    EXPECT_EQ(f.tallies.calls, 0) << c.kind;
  }
}

// A preview's line shows dashes for a call its target cannot run: by his
// place's label and the route, the backfield's alignment, or his being kept
// in to block.
TEST(PassPreviewTest, ACallTheTargetCannotRunShowsDashes) {
  struct Case {
    const char* target;
    int slot;
    const char* route;
    int alignment;
    bool keptIn;
    bool available;
  };
  const std::vector<Case> cases{
      {"Hale", 3, "SLANT", 0, false, true},    {"Hale", 3, "FLAT", 0, false, false},
      {"Marsh", 5, "SHOVEL", 0, false, false}, {"Dunmore", 1, "POST", 0, false, false},
      {"Dunmore", 1, "FLAT", 0, false, true},  {"Dunmore", 1, "FLAT", 5, false, false},
      {"Ives", 4, "SLANT", 0, false, true},    {"Ives", 4, "SLANT", 0, true, false},
  };
  for (const Case& c : cases) {
    PassFixture f;
    Game& game = *f.game;
    game.modes.FormulaPreview = 1;
    game.situation.PlayBoxState = PlayBoxCode::Offense;
    f.Target(c.target, c.slot);
    game.offense.PassRoute = c.route;
    game.offense.OffenseAlignment = c.alignment;
    if (c.keptIn) {
      game.offense.ExtraBlockerFlags[1] = 1;
      game.offense.ExtraBlockerPlayers[1] = FixtureSlot(c.target);
    }
    LocalDraws draws;
    PassOutcomeFigures out;
    f.Resolve("SHORT", out, draws);
    EXPECT_EQ(out.Available, c.available) << c.target << " " << c.route;
    EXPECT_EQ(out.PreviewLine == std::string(28, '-'), !c.available)
        << c.target << " " << c.route << ": " << out.PreviewLine;
  }
}

// The cover man's slot is the first that holds him (the set-up's) and the
// last (the yardage's); a man no slot holds, nobody, a number no lineup byte
// can hold and the lineup's unused first byte all give 0.
TEST(PassCoverManTest, DefensiveSlotsOfAManAreHisFirstAndLast) {
  struct Case {
    std::vector<int> slots;
    int man;
    int first;
    int last;
  };
  const std::vector<Case> cases{
      {{3}, 7, 3, 3},   {{2, 9}, 7, 2, 9}, {{1, 6, 11}, 7, 1, 11}, {{}, 7, 0, 0},
      {{}, 0, 0, 0},    {{5}, 300, 0, 0},  {{0}, 7, 0, 0},         {{0, 10}, 7, 10, 10},
  };
  for (const Case& c : cases) {
    PassFixture f;
    FormationLineup& lineup = f.game->Defense().defenseLineups[1];
    std::fill(lineup.data(), lineup.data() + kFormationSlotCount + 1, std::uint8_t{0});
    for (const int s : c.slots) lineup.data()[s] = static_cast<std::uint8_t>(c.man);
    PassOutcomeFigures out;
    LocalDraws draws;
    const pass::Call call(*f.game, {f.matchups, f.league}, out, f.tallies, draws, CallWord("SHORT"));
    EXPECT_EQ(call.DefFirstSlotOf(c.man), c.first) << c.man << " in " << c.slots.size() << " slots";
    EXPECT_EQ(call.DefSlotOf(c.man), c.last) << c.man << " in " << c.slots.size() << " slots";
  }
}

// A live call with no defending side yet plays against side 1, as the
// preview of the same call does.
TEST(PassFormulaTest, NoDefendingSideReadsSideOne) {
  PassFixture f;
  f.game->situation.DefenseSide = 0;
  SeedRandom(5);
  GameDraws draws;
  PassOutcomeFigures out;
  std::string result;
  ASSERT_NO_THROW(result = f.Resolve("MEDIUM", out, draws));
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(f.game->situation.DefenseSide, 1);
}

// A formation number outside the tables reads as no formation at all (the
// defence's as formation 1) instead of indexing past the tables.
TEST(PassFormulaTest, FormationsPastTheTablesReadAsNone) {
  PassFixture f;
  f.game->modes.FormulaPreview = 1;
  f.game->offense.OffenseFormation = 200;
  f.game->offense.OffenseAlignment = 6;  // the audible reads the called formation's backs
  f.game->offense.AudibleOffered = 1;
  f.game->defense.DefenseFormation = 99;
  LocalDraws draws;
  PassOutcomeFigures out;
  EXPECT_EQ(f.Resolve("MEDIUM", out, draws), "");
  EXPECT_GE(out.CompletionChance, 0);
  EXPECT_LE(out.CompletionChance, 0.95);
}

// At the goal line a specialist's catch is raised by one draw against his
// scoring rate on a real throw; a preview, which draws nothing, shows the
// chance that draw gives on average.
TEST(PassFormulaTest, GoalLineSpecialistIsDrawnLiveAndAveragedInAPreview) {
  std::array<double, 2> live{};
  for (const auto& [index, value] : {std::pair{0, 0.1}, std::pair{1, 0.9}}) {
    PassFixture f;
    MakeGoalLineSpecialist(f);
    CountingDraws draws(value);
    PassOutcomeFigures out;
    PassWorkFigures five;
    ResolvePassOutcome(*f.game, {f.matchups, f.league}, five, "MEDIUM", out, f.tallies, draws);
    live[index] = five.completions;
  }
  PassFixture f;
  MakeGoalLineSpecialist(f);
  f.game->modes.FormulaPreview = 1;
  CountingDraws none;
  PassOutcomeFigures out;
  f.Resolve("MEDIUM", out, none);
  EXPECT_GT(live[0], live[1] + 0.3);
  EXPECT_NEAR(out.CompletionChance, (live[0] + live[1]) / 2, 1e-9);
}

// The average pass has no route: its figures do not depend on the route the
// panel shows, and the preview leaves that route in the call.
TEST(PassPreviewTest, AveragePassIgnoresTheRouteInItsYardsToo) {
  std::array<PassOutcomeFigures, 2> out;
  for (const auto& [index, route] : {std::pair{0, ""}, std::pair{1, "SLANT"}}) {
    PassFixture f;
    f.game->modes.FormulaPreview = 1;
    f.game->offense.OffensivePlayCall = "MEDIUM";
    f.game->offense.PassRoute = route;
    LocalDraws draws;
    f.Resolve("AVERAGE", out[index], draws);
    EXPECT_EQ(f.game->offense.PassRoute, route);
  }
  EXPECT_EQ(out[0].PreviewLine, out[1].PreviewLine);
  EXPECT_DOUBLE_EQ(out[0].yardage.ExpectedPassYards, out[1].yardage.ExpectedPassYards);
  EXPECT_DOUBLE_EQ(out[0].CompletionChance, out[1].CompletionChance);
}

// A target without a catch rating counts five below average even when the
// alternate-reality rule supplies a catch rating of his season.
TEST(PassFormulaTest, TargetWithoutCatchRatingStaysFiveBelowUnderAlternateReality) {
  std::array<double, 2> chance{};
  for (int rule = 0; rule < 2; ++rule) {
    PassFixture f;
    f.game->modes.FormulaPreview = 1;
    f.game->Side(1).players[FixtureSlot("Hale")].ratings.receivingRating = 0;
    BySlot<PassAlternateFactors> alternate{};
    f.league.AlternateRealityRule = rule == 1;
    f.league.OffenseAlternate = &alternate;
    LocalDraws draws;
    PassOutcomeFigures out;
    f.Resolve("MEDIUM", out, draws);
    chance[rule] = out.CompletionChance;
  }
  EXPECT_NEAR(chance[1], chance[0], 1e-12);
}

// Home field: the visitor (side 1) loses a point of completion and the home
// side (2) gains one; no other side has a home field, and outside a game
// only the two settings of the board's box count.
TEST(PassFormulaTest, HomeFieldWeighsOnlyForTheVisitorAndTheHomeSide) {
  struct Case {
    bool inGame;
    int offenseSide;
    int homeTeamCheck;
    double change;
  };
  const std::vector<Case> cases{{true, 1, 0, -0.01},  {true, 2, 0, 0.01},  {true, 3, 0, 0},
                                {false, 1, 0, -0.01}, {false, 1, 1, 0.01}, {false, 1, 2, 0}};
  for (const Case& c : cases) {
    std::array<double, 2> chance{};
    for (int h = 0; h < 2; ++h) {
      PassFixture f;
      if (c.offenseSide == 3) f.game->Side(3) = f.game->Side(1);
      f.game->modes.FormulaPreview = 1;
      f.game->situation.OffenseSide = c.offenseSide;
      f.league.GameInProgress = c.inGame;
      f.league.HomeFieldAdvantage = true;
      f.league.HomeTeamCheck = c.homeTeamCheck;
      f.league.HomeAdvantage = h == 1 ? 3 : 0;
      LocalDraws draws;
      PassOutcomeFigures out;
      f.Resolve("MEDIUM", out, draws);
      chance[h] = out.CompletionChance;
    }
    EXPECT_NEAR(chance[1] - chance[0], c.change, 1e-9) << c.inGame << " " << c.offenseSide << " " << c.homeTeamCheck;
  }
}

}  // namespace
}  // namespace fb
