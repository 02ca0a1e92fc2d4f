/*
 * Checks which defender a pass play credits with a break-up, an interception or a deflection at
 * the line. The early tests set up a Game by hand and script the draws, so the credited man and,
 * in several, the number of draws are known beforehand. The interceptor search is also run over
 * shuffled situations beside InterceptorOneByOne, a plain model of the same search. Both start
 * from the same seed and offset, and must name the same man and leave the generator at the same
 * place. A change to the order or number of draws therefore fails here even when the credited man
 * stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

#include "engine/credit/CreditDefenders.h"
#include "engine/credit/CreditFixture.h"
#include "engine/credit/PassDefenceCredit.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"

namespace fb::test {
namespace {

using namespace std::string_view_literals;

// The starting point of each test is an eight-yard SHORT pass to Hale against man coverage, with
// nobody assigned to him until a test does so. Unless Script is called, each draw comes out at the
// top of its range.
class PassDefenceCredit : public ::testing::Test, protected CreditFixture {
 protected:
  // kHale is declared further down, but member initialisers run before this body, so it already
  // holds his slot here.
  PassDefenceCredit() {
    G().result.PlayKind = kPlayKindPass;
    G().offense.BallCarrier = kHale;
    G().offense.OffensivePlayCall = "SHORT";
    G().matchups.PassDepth = 8;
    G().defense.CoverageKind = "MAN";
  }

  void EveryoneBlitzes() {
    // Flags are indexed by player slot, not by place in the formation, so the lineup must be in
    // its final state before this is called.
    for (int k = 1; k <= kFormationSlotCount; ++k) G().defense.BlitzFlags[Defence().defenseLineups[1][k]] = 1;
  }

  const int kMoss = FixtureSlot("Moss");
  const int kHale = FixtureSlot("Hale");
};

TEST_F(PassDefenceCredit, CornerCoveringAnOutRouteInManBreaksItUpAtOnce) {
  G().offense.PassRoute = "OUT";
  // Indexed by the receiver and holding the defender who covers him.
  G().snap.CoverageAssignment[kHale] = kMoss;
  GameEnvironment env = Env();
  FindPassDeflector(G(), env);
  EXPECT_EQ(G().result.PassDeflector, kMoss);
  // The place in the formation, where Moss is eighth, whereas PassDeflector above holds his roster
  // slot.
  EXPECT_EQ(G().marks.DeflectorSlot, 8);
  EXPECT_EQ(G().marks.PassDefenderName, "Moss");
  EXPECT_EQ(Taken(), 2u);  // the coverage's and the call's chances
}

TEST_F(PassDefenceCredit, DeflectorSearchNamesNobodyAfterTenThousandTries) {
  // Every defender blitzes, so none weighs anything; the top roll never
  // takes the one-in-ten-thousand exit either.
  EveryoneBlitzes();
  // Leftovers from an earlier play, so that the checks below prove a failed search clears them.
  G().marks.DeflectorSlot = 4;
  G().marks.PassDefenderName = "Old";
  GameEnvironment env = Env();
  FindPassDeflector(G(), env);
  EXPECT_EQ(G().result.PassDeflector, 0);
  EXPECT_EQ(G().marks.DeflectorSlot, 0);
  EXPECT_EQ(G().marks.PassDefenderName, "");
  // Each try: the slot (always 11 at the top roll), the doubled-receiver
  // chance of slot 11, the acceptance and the exit.
  EXPECT_EQ(Taken(), 4u * 10000u);
}

TEST_F(PassDefenceCredit, InterceptorSearchEndsAtItsBoundOnTheCoverManOrSlotEleven) {
  EveryoneBlitzes();
  struct Case {
    int coverMan;
    const char* coverage;
    int interceptor;
    long manCount;
    long coverManCount;
  };
  // With top rolls each try lands on slot 11, Quinn, who blitzes, so a try costs one draw and the
  // fallback decides. The man-coverage counter rises only under MAN, and the cover-man counter
  // only if the man named is also the cover man.
  const Case cases[] = {
      {kMoss, "MAN", kMoss, 1, 1},
      {0, "MAN", FixtureSlot("Quinn"), 1, 0},
      {kMoss, "ZONE", kMoss, 0, 0},
  };
  for (const Case& c : cases) {
    // A new fixture for each case starts the program's counters and the draw count from zero.
    auto fixture = CreditFixture();
    Game& g = fixture.G();
    g.result.PlayKind = kPlayKindPass;
    g.offense.BallCarrier = kHale;
    g.defense.CoverageKind = c.coverage;
    g.defense.BlitzFlags = G().defense.BlitzFlags;
    g.snap.CoverageAssignment[kHale] = c.coverMan;
    GameEnvironment env = fixture.Env();
    FindInterceptor(g, env);
    EXPECT_EQ(g.result.Interceptor, c.interceptor) << c.coverage << c.coverMan;
    EXPECT_EQ(env.program.ManCoverageInterceptions, c.manCount) << c.coverage << c.coverMan;
    EXPECT_EQ(env.program.CoverManInterceptions, c.coverManCount) << c.coverage << c.coverMan;
    EXPECT_EQ(fixture.Taken(), 9999u) << c.coverage << c.coverMan;  // the slot of each try
  }
}

TEST_F(PassDefenceCredit, QuarterbackSpyInterceptsOnlyShortPassesAndThenHalfTheTime) {
  // The spy is the only defender who may intercept: every other one blitzes.
  const int spy = FixtureSlot("Ingle");
  EveryoneBlitzes();
  G().defense.BlitzFlags[spy] = 0;
  G().defense.QBSpy[2] = spy;
  G().defense.CoverageKind = "ZONE";
  // An exhibition leaves out the replay season's pace and limits.
  G().situation.GameType = GameTypeCode::Exhibition;
  struct Case {
    int depth;
    double coin;  // the spy's half-time chance
    bool passes;
  };
  // At depth 5 a coin of 2 lets the spy through and a coin of 1 stops him. At depth 6 even the
  // winning coin fails, because the pass must be shorter than 6.
  for (const Case c : {Case{5, RollOf(2, 2), true}, Case{5, RollOf(1, 2), false}, Case{6, RollOf(2, 2), false}}) {
    G().matchups.PassDepth = c.depth;
    // The first draw picks slot 6, where Ingle stands, and the second is his coin. The zeros that
    // follow pick slot 1, a blitzer, so a stopped search spends one draw a try up to its bound.
    // Script replaces the draw source, so Env has to be called after it.
    Script({RollOf(6, 11), c.coin}, 0.0);
    GameEnvironment env = Env();
    FindInterceptor(G(), env);
    // Past the spy's gate, every later chance comes out low and names him
    // on the first try; stopped at it, the search runs to its bound.
    EXPECT_EQ(G().result.Interceptor == spy && Taken() < 100, c.passes) << c.depth << " " << c.coin;
  }
}

// The interceptor search as one try after another, each working out the
// man it rolled and drawing one by one: the search must name the same man
// with the same draws however it reads them.
int InterceptorOneByOne(const Game& g, FormulaDraws& d) {
  using namespace credit;
  // The model below draws in a fixed order. Conditions that must always cost a draw are stored in
  // locals first, while those that cost one only sometimes rely on short-circuiting, so reordering
  // operands changes the sequence.
  const DefenceOnField field(g, g.situation.DefenseSide);
  const PlaySide& side = field.defence;
  const int coverMan = CoverManOf(g, g.offense.BallCarrier);
  const bool man = g.defense.CoverageKind.Is("MAN");
  const bool exhibition = g.situation.GameType == GameTypeCode::Exhibition;
  const std::string& call = g.offense.OffensivePlayCall;
  const int depth = g.matchups.PassDepth;
  const double catchDepth = g.matchups.CatchDepth;
  const bool draftLeague = TrimBlanks(side.team.levelCode) == "D"sv;
  // The extra 0.1 keeps a man with no games from dividing by zero. Five picks in 16 games give 5 /
  // 16.1, about 0.31.
  const auto perGame = [](int count, int games) { return count / (games + 0.1); };
  const auto coversAReceiver = [&g](int player) {
    const auto& lineup = g.Offense().offenseLineups[std::clamp(g.offense.OffenseFormation, 1, kOffenseFormationCount)];
    for (int j = 1; j <= 5; ++j) {
      if (lineup[j] != 0 && CoverManOf(g, lineup[j]) == player) return true;
    }
    return false;
  };
  // A success does not return early: the remaining groups still take their draws, so the count
  // does not depend on which group named him.
  const auto named = [&](int p, std::string_view label, double weight) {
    const bool linebacker = IsLinebackerLabel(label);
    bool is = false;
    // The cover man gets a chance of his own in man coverage. A weight of 5 passes about half the
    // time, and one roll in a hundred lets through any positive weight. A linebacker can still
    // lose it on a deep catch.
    if (man && p == coverMan) {
      const bool coin = d.Roll(2) == 1;
      const bool caughtDeep = catchDepth > d.Roll(5) + 5;
      const bool skip = linebacker && coin && caughtDeep;
      const bool beats = weight >= 10 * d.Real();
      const bool rare = d.Roll(100) == 1 && weight > 0;
      if (!skip && (beats || rare)) is = true;
    }
    // The roll comes first so that it is spent in zone too, where its result does not matter.
    const bool zoneLook = d.Roll(4) == 1 || !man;
    if (IsLineLabel(label)) {
      // At depth 8 the rolls 8, 9 and 10 pass, three in ten; beyond depth 10 none does.
      const bool near = d.Roll(10) >= depth;
      const bool beats = weight >= 10 * d.Real();
      if (zoneLook && near && beats) is = true;
    } else if (linebacker) {
      // Always near up to depth 11 and never beyond 20.
      const bool near = d.Roll(10) + 10 >= depth;
      const bool beats = weight >= 10 * d.Real();
      const bool chance = d.Roll(10) < 3;
      if (zoneLook && near && beats && chance) is = true;
    } else if (IsBackLabel(label)) {
      // The reverse of the line's test: backs need depth. At 8 only rolls 1 and 2 pass, up to 6
      // none does, and from 16 on all do.
      const bool deep = d.Roll(10) + 5 < depth;
      const bool beats = weight >= 10 * d.Real();
      if (zoneLook && deep && beats) is = true;
    }
    // A man on none of the five receivers gets two tries at a deep ball, impossible up to depth 11
    // and certain on depth from 16. The second needs a weight of at least 3, however low the draw.
    if (!coversAReceiver(p)) {
      const bool looks = !linebacker || d.Roll(10) <= 5;
      const bool open = d.Roll(2) == 1 || !man;
      const bool deep1 = d.Roll(5) + 10 < depth;
      const bool beats1 = weight >= 10 * d.Real();
      const bool deep2 = d.Roll(5) + 10 < depth;
      const bool beats2 = weight >= 3 + 7 * d.Real();
      if (looks && open && ((deep1 && beats1) || (deep2 && beats2))) is = true;
    }
    return is;
  };
  // One try: a player slot if he is named, or 0 to roll again. The gates stand in the order of
  // their draws, and an early exit skips all later ones.
  const auto attempt = [&]() -> int {
    const int k = d.Roll(kFormationSlotCount);
    const int p = field.Player(k);
    const std::string_view label = field.Label(k);
    // Shuffled lineups can hold slot 0, so this comes before his figures are looked up.
    if (!HoldsPlayer(side, p)) return 0;
    const PlayerStatLine& real = PlayerStats(side, StatsKindCode::RealSeason, p);
    const PlayerStatLine& replay = PlayerStats(side, StatsKindCode::ReplaySeason, p);
    const PlayerStatLine& today = PlayerStats(side, StatsKindCode::CurrentGame, p);
    const bool linebacker = IsLinebackerLabel(label);
    const bool deepBack = label == "S"sv || label == "DB"sv;
    double h = 16 * perGame(real.interceptions, real.games);
    if (!draftLeague) {
      // A man missing from both formations has his rate tripled, 2 times 1.5.
      if (side.defenseFormationSlots[1][p] == 0) h *= 2;
      if (side.defenseFormationSlots[4][p] == 0) h *= 1.5;
    }
    double m = linebacker ? 2.5 * h : deepBack ? 0.6 * h : h;
    // For these early seasons the fixed figures replace the rate, platoon factors included.
    if (real.seasonYearByte + kSeasonYearByteBase <= 1935) {
      if (IsBackLabel(label)) m = 5;
      if (linebacker) m = 3;
    }
    if (Blitzes(g, p)) return 0;
    if (p == g.defense.QBSpy[g.situation.DefenseSide]) {
      // The coin is tossed before the depth is looked at, so a spy costs a draw on deep passes
      // too.
      const bool coin = d.Roll(2) == 2;
      if (!(depth < 6 && coin)) return 0;
    }
    if (k <= field.LineCount() && g.result.InterceptionDepth >= 11) return 0;
    if (call == "DEFLECTL"sv || call == "DEFLECTQB"sv) {
      // Names him at once, past all the later gates. Only linemen and linebackers spend the coin.
      if ((IsLineLabel(label) || linebacker) && d.Roll(2) == 1 && g.result.InterceptionDepth < 20) return p;
    }
    const int paceFloor = d.Roll(4);
    const int replayFloor = d.Roll(2) + 1;
    const bool paceCounts = real.interceptions >= paceFloor && real.games > 2 && replay.games >= replayFloor;
    const double r1 = perGame(real.interceptions, real.games);
    // The floors above are drawn even in an exhibition. With 5 picks in 16 real games and 6 in 10
    // replayed, the ratio is about 1.9, so the cut is certain. The second real is drawn only if
    // the first test fails.
    if (!exhibition && paceCounts && r1 > 0) {
      const double ratio = perGame(replay.interceptions, replay.games) / r1;
      if (ratio >= 1 + 0.5 * d.Real()) {
        m *= 0.7;
      } else if (ratio <= 1 - 0.5 * d.Real()) {
        m *= 1.3;
      }
    }
    if (IsLineLabel(label)) {
      // Zeroing comes before the screen bonus, so on a screen a zeroed lineman still has 2, which
      // becomes 3 below.
      if (catchDepth < d.Roll(4) + 4) m = 0;
      if (call == "SCREEN"sv) m += 2;
    }
    const CallWord& route = g.offense.PassRoute;
    if ((route.Is("OUT") || route.Is("FLAT")) && p == coverMan) m *= 2;
    double weight = m;
    if (call == "SCREEN"sv) {
      weight = linebacker || IsLineLabel(label) ? 1.5 * m : 0.5 * m;
    } else if (call == "LONG"sv) {
      // The added 1 gives a safety without picks some weight. Only linebackers spend a real here.
      weight = deepBack ? 1.5 * m + 1 : linebacker ? d.Real() * 0.7 * m : m;
    } else if (call == "BOMB"sv) {
      weight = deepBack ? 2 * m + 1 : linebacker ? d.Real() * 0.3 * m : m;
    }
    const int picks = today.interceptions;
    // These six chances are drawn for everyone, picks or not. A man with one pick today, one in
    // his real season and weight 2 must win all three 3-in-10 chances, about 27 in 1000.
    const bool pass1 = d.Roll(10) <= 3;
    const bool pass2 = d.Roll(10) <= 3;
    const bool low = weight < d.Roll(5) + 3;
    const bool pass3 = d.Roll(10) <= 3;
    const bool lower = weight < d.Roll(5) + 5;
    const bool stop4 = d.Roll(10) <= 7;
    if (picks > 0 && !pass1) return 0;
    if (picks > 0 && real.interceptions <= 1 && !pass2) return 0;
    if (picks > 0 && low && !pass3) return 0;
    if (picks > 1 && lower && stop4) return 0;
    // Unlike the chances above, this roll is spent only when the other conditions hold.
    if (g.result.BattedAtLine && depth > 10 && IsBackLabel(label) && d.Roll(100) != 1) return 0;
    const int soFar = replay.interceptions + picks;
    const bool stopReached = d.Roll(3) == 1;
    const int margin = d.Roll(3);
    const bool stopBeyond = d.Roll(3) == 1;
    const bool stopNone = d.Roll(3) == 1;
    if (!exhibition) {
      // With 4 real picks, 3 replayed and 1 today he has reached his total and is stopped one time
      // in three. Once he is 3 past it, both stops apply and he passes 4 times in 9.
      if (soFar >= real.interceptions && stopReached) return 0;
      if (soFar >= real.interceptions + margin && stopBeyond) return 0;
      if (real.interceptions == 0 && stopNone) return 0;
    }
    return named(p, label, weight) ? p : 0;
  };
  for (int tries = 0; tries < 9999; ++tries) {
    if (const int p = attempt(); p != 0) return p;
  }
  return coverMan != 0 ? coverMan : field.Player(kFormationSlotCount);
}

// A defence of random men, figures and calls: who stands where and with
// which label, his season's and today's picks, his platoons, who blitzes or
// spies, and the pass, its route, depth and coverage.
void ShuffleSituation(Game& g, std::mt19937& rng) {
  // A generator separate from the engine's, so shuffling does not move the draws under comparison.
  // Distributions may differ between standard libraries, so a failing seed need not give the same
  // situation elsewhere.
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  PlaySide& defence = g.Side(2);
  const int roster = static_cast<int>(kFixtureRoster.size());
  g.defense.DefenseFormation = pick(1, kDefenseFormationCount);
  auto& lineup = defence.defenseLineups[g.defense.DefenseFormation];
  for (int k = 1; k <= kFormationSlotCount; ++k)
    lineup[k] = static_cast<std::uint8_t>(pick(0, 9) == 0 ? pick(0, kMaxPlayerSlot) : pick(1, roster));
  for (int p = 1; p <= roster; ++p) {
    PlayerBlock& block = defence.players[p];
    block.realSeason.interceptions = pick(0, 3) == 0 ? 0 : pick(0, 10);
    block.realSeason.games = pick(0, 16);
    block.realSeason.seasonYearByte = static_cast<std::uint8_t>(pick(0, 5) == 0 ? pick(60, 85) : pick(86, 170));
    block.replaySeason.interceptions = pick(0, 6);
    block.replaySeason.games = pick(0, 16);
    defence.gameStats[p].interceptions = pick(0, 2) == 0 ? pick(1, 3) : 0;
    defence.defenseFormationSlots[1][p] = static_cast<std::uint8_t>(pick(0, 1));
    defence.defenseFormationSlots[4][p] = static_cast<std::uint8_t>(pick(0, 1));
    g.defense.BlitzFlags[p] = pick(0, 6) == 0 ? 1 : 0;
  }
  // The leading blank makes the level match only once it is trimmed.
  defence.team.levelCode = pick(0, 3) == 0 ? " D" : "M";
  g.defense.QBSpy[2] = pick(0, 1) == 0 ? lineup[pick(1, kFormationSlotCount)] : 0;
  g.defense.CoverageKind = pick(0, 1) == 0 ? "MAN" : "ZONE";
  constexpr const char* kCalls[] = {"SHORT", "MEDIUM", "SCREEN", "LONG", "BOMB", "DEFLECTL", "DEFLECTQB"};
  g.offense.OffensivePlayCall = kCalls[pick(0, 6)];
  constexpr const char* kRoutes[] = {"OUT", "FLAT", "FLY", "HITCH"};
  g.offense.PassRoute = kRoutes[pick(0, 3)];
  g.matchups.PassDepth = pick(-2, 30);
  g.matchups.CatchDepth = pick(-20, 250) / 10.0;
  g.result.InterceptionDepth = pick(-5, 30);
  g.result.BattedAtLine = pick(0, 3) == 0;
  g.situation.GameType = pick(0, 4) == 0 ? GameTypeCode::Exhibition : GameTypeCode::League;
  const auto& receivers = g.Offense().offenseLineups[1];
  for (int j = 1; j <= 5; ++j)
    g.snap.CoverageAssignment[receivers[j]] = pick(0, 2) == 0 ? 0 : lineup[pick(1, kFormationSlotCount)];
  g.offense.BallCarrier = receivers[pick(1, 5)];
}

TEST_F(PassDefenceCredit, InterceptorSearchNamesWhomTheTryByTryWayNamesWithItsDraws) {
  // Each situation from fresh and from where a batch has a try's worth of
  // reals left or fewer, so that its tries run in place, one by one, and
  // across the batch's end.
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  const std::size_t offsets[] = {0, 123, kBatch - 40, kBatch - 20, kBatch - 1};
  std::mt19937 rng(20261220);
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    ShuffleSituation(G(), rng);
    for (const std::size_t offset : offsets) {
      SeedRandom(seed);
      SkipReals(offset);
      GameDraws old;
      const int expected = InterceptorOneByOne(G(), old);
      // The next real shows where the generator stands, so equal values mean both ways used up the
      // same number of reals, even if the search reads ahead.
      const double nextAfterOld = RandomReal();

      SeedRandom(seed);
      SkipReals(offset);
      GameDraws draws;
      // Built by hand because Env() would bring in the scripted source instead of the seeded
      // generator.
      const GameEnvironment& e = env_.Env();
      GameEnvironment env{e.program, e.league, e.rules,    e.era,    e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
      FindInterceptor(G(), env);
      EXPECT_EQ(G().result.Interceptor, expected) << seed << " " << offset;
      EXPECT_EQ(RandomReal(), nextAfterOld) << seed << " " << offset;
    }
  }
}

TEST_F(PassDefenceCredit, LineDeflectorIsADownLinemanOrABlitzer) {
  // Only Abbot stands on the line; with no sacks or deflections he still
  // weighs 1 (times the part-timer factors he does not earn: he starts).
  auto& lineup = Defence().defenseLineups[1];
  for (int k = 2; k <= 4; ++k) lineup[k] = 0;
  PlayerStatLine& abbot = Defence().players[FixtureSlot("Abbot")].realSeason;
  abbot.sacks = 0;
  abbot.passesDeflected = 0;
  GameEnvironment env = Env();
  FindLineDeflector(G(), env);
  EXPECT_EQ(G().statMarks.LineDeflector, FixtureSlot("Abbot"));
  EXPECT_EQ(G().marks.LineDeflectorName, "Abbot");

  // A front without anyone on the line or rushing: nobody is credited.
  lineup[1] = 0;
  FindLineDeflector(G(), env);
  EXPECT_EQ(G().statMarks.LineDeflector, 0);
  EXPECT_EQ(G().marks.LineDeflectorName, "");

  // A blitzing linebacker with sacks is the only one left who weighs.
  const int grant = FixtureSlot("Grant");
  Defence().players[grant].realSeason.sacks = 8;
  G().defense.BlitzFlags[grant] = 1;
  FindLineDeflector(G(), env);
  EXPECT_EQ(G().statMarks.LineDeflector, grant);
}

}  // namespace
}  // namespace fb::test
