// The narration driver: the cast, the blitz lines, a play stopped before the
// snap, the kneel, the spike, the incompletion's whistle, and the game's own
// generator left alone in every display setting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/snap/PreSnapFouls.h"
#include "narration/NarrationDriver.h"
#include "store/FormationLineups.h"
#include "store/PhraseFile.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// The 4-3's slots 5 and 6 (two linebackers) and the offence's slots 1 and 6.
constexpr int kOutsideBackerSlot = 5;
constexpr int kInsideBackerSlot = 6;

struct DriverFixture {
  test::TestEnvironment t;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  PhraseTable phrases;
  // Every draw the game's generator gives the driver is counted here.
  test::CountedDraws gameDraws{{}, 0.5};

  DriverFixture() {
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = game->Side(s);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side.lastNames[slot] = "P" + std::to_string(slot);
    }
    game->result.PlayKind = kPlayKindRun;
    game->offense.OffensivePlayCall = "DIVE";
    game->offense.BallCarrier = OffenseAt(1);
    game->situation.BallSpot = 60;
    game->result.PlayYards = 4;
  }

  int OffenseAt(int slot) const { return game->Side(1).offenseLineups[1][slot]; }
  int DefenseAt(int slot) const { return game->Side(2).defenseLineups[1][slot]; }

  GameEnvironment Env() {
    const GameEnvironment& e = t.Env();
    return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks,   e.norms,
                           e.host,    e.computer, e.phases, e.snap, gameDraws, e.tallies};
  }

  std::vector<std::string> Tell(std::uint64_t seed) {
    game->narration.Reset();
    game->narrationDraws = LocalDraws(seed);
    GameEnvironment env = Env();
    BuildPlayNarration(*game, env, phrases);
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }

  void Blitz(const std::string& first, const std::string& second) {
    game->Side(2).lastNames[DefenseAt(kOutsideBackerSlot)] = first;
    game->Side(2).lastNames[DefenseAt(kInsideBackerSlot)] = second;
    game->defense.BlitzerCount = 2;
    game->defense.BlitzFlags[DefenseAt(kOutsideBackerSlot)] = 1;
    game->defense.BlitzFlags[DefenseAt(kInsideBackerSlot)] = 1;
  }
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(NarrationDriver, TwoBlitzersWithLongNamesTakeTwoLines) {
  struct Case {
    std::string first;
    std::string second;
    std::vector<std::string> told;
  };
  const std::vector<Case> cases = {
      // 16 + 5 + 11 = 32 characters: the names stand alone.
      {"Featherstonehaug", "Abercrombie", {"Featherstonehaug and Abercrombie", "blitzing"}},
      // 31 characters still share the line with the word.
      {"Featherstonehau", "Abercrombie", {"Featherstonehau and Abercrombie blitzing"}},
  };
  for (const Case& c : cases) {
    DriverFixture f;
    f.t.program->setup.record.ShortPlayByPlay = 1;
    f.Blitz(c.first, c.second);
    const std::vector<std::string> lines = f.Tell(3);
    const auto at = std::find(lines.begin(), lines.end(), c.told.front());
    ASSERT_NE(at, lines.end()) << c.first;
    const std::vector<std::string> told(at, at + static_cast<std::ptrdiff_t>(c.told.size()));
    EXPECT_EQ(told, c.told);
    // The snap comes before the blitz is seen.
    EXPECT_LE(f.game->narration.NarrationSnapLine, static_cast<int>(at - lines.begin()));
  }
}

TEST(NarrationDriver, OneBlitzingSafetyIsCalledASafetyBlitz) {
  DriverFixture f;
  f.t.program->setup.record.ShortPlayByPlay = 1;
  f.game->defense.BlitzerCount = 1;
  f.game->defense.BlitzFlags[f.DefenseAt(10)] = 1;
  const std::vector<std::string> lines = f.Tell(5);
  EXPECT_TRUE(Contains(lines, "safety blitz!"));
  EXPECT_EQ(f.game->narration.cast.SafetyBlitzFlag, "Y");
  EXPECT_EQ(f.game->narration.cast.CornerBlitzFlag, "N");
}

TEST(NarrationDriver, FalseStartStopsAfterTheJumpInEverySetting) {
  for (const int shortPlay : {0, 1}) {
    DriverFixture f;
    f.t.program->setup.record.ShortPlayByPlay = static_cast<std::uint8_t>(shortPlay);
    f.game->penalty.FoulCategory = "OFFPRE";
    f.Blitz("Able", "Baker");
    const std::vector<std::string> lines = f.Tell(11);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(f.game->narration.NarrationSnapLine, 0);
    EXPECT_EQ(f.game->penalty.PreSnapJumpNarrated, 1);
    EXPECT_FALSE(Contains(lines, "Able and Baker blitzing"));
    if (shortPlay == 1)
      EXPECT_EQ(lines, std::vector<std::string>{"somebody jumped"});
    else
      EXPECT_GE(f.game->narration.FlagLine, 1);
  }
}

// A delay is a foul before the snap that no one jumped for: nothing is told
// and the play still stops there. An encroachment forced by the hard count
// is told, and the play goes on to its snap and its blitz.
TEST(NarrationDriver, ADelayStopsUntoldAndAForcedJumpGoesOnToTheSnap) {
  for (const int shortPlay : {0, 1}) {
    {
      DriverFixture f;
      f.t.program->setup.record.ShortPlayByPlay = static_cast<std::uint8_t>(shortPlay);
      f.game->penalty.FoulCategory = "OFFPRE";
      f.game->offense.OffensivePlayCall = "DELAY";
      f.Blitz("Able", "Baker");
      const std::vector<std::string> lines = f.Tell(11);
      EXPECT_EQ(f.game->penalty.PreSnapJumpNarrated, 0);
      EXPECT_EQ(f.game->narration.NarrationSnapLine, 0);
      EXPECT_FALSE(Contains(lines, "somebody jumped"));
      EXPECT_FALSE(Contains(lines, "Able and Baker blitzing"));
    }
    {
      DriverFixture f;
      f.t.program->setup.record.ShortPlayByPlay = static_cast<std::uint8_t>(shortPlay);
      f.game->penalty.ForcedFoul = "ENCROACHMENT";
      f.Blitz("Able", "Baker");
      const std::vector<std::string> lines = f.Tell(11);
      EXPECT_EQ(f.game->penalty.PreSnapJumpNarrated, 1);
      EXPECT_GE(f.game->narration.NarrationSnapLine, 1);
      EXPECT_TRUE(Contains(lines, "Able and Baker blitzing")) << shortPlay;
    }
  }
}

TEST(NarrationDriver, KneelTellsNoSnapLineAndSpikeTellsOnlyTheSpike) {
  DriverFixture f;
  f.game->offense.OffensivePlayCall = "QBKNEEL";
  f.Blitz("Able", "Baker");
  const std::vector<std::string> kneel = f.Tell(2);
  EXPECT_EQ(f.game->narration.NarrationSnapLine, 0);
  EXPECT_FALSE(Contains(kneel, "Able and Baker blitzing"));

  f.game->offense.OffensivePlayCall = "SPIKE";
  f.game->result.PlayKind = kPlayKindPass;
  const std::vector<std::string> spike = f.Tell(2);
  ASSERT_EQ(spike.size(), 2u);
  EXPECT_EQ(spike[1], "P" + std::to_string(f.OffenseAt(6)) + " spikes the ball");
}

TEST(NarrationDriver, IncompletionEndsAtNoLineAndWhistlesOnlyOnTheVerticalField) {
  for (const int vertical : {0, 1}) {
    DriverFixture f;
    f.t.program->setup.record.ShortPlayByPlay = 1;
    f.t.program->setup.record.FieldOrientation = static_cast<std::uint8_t>(vertical);
    f.game->result.PlayKind = kPlayKindPass;
    f.game->result.PassResult = "I";
    f.Blitz("Able", "Baker");
    f.Tell(4);
    EXPECT_EQ(f.game->narration.NarrationPlayEndLine, 0);
    const int last = f.game->narration.LineCount();
    EXPECT_EQ(f.game->narration.Line(last).effectSound, vertical == 1 ? 8 : 0);
  }
}

TEST(NarrationDriver, HomeCarrierGoesByHisNicknameVisitorNever) {
  for (const int offense : {1, 2}) {
    DriverFixture f;
    f.game->situation.OffenseSide = offense;
    f.game->situation.DefenseSide = 3 - offense;
    const int carrier = f.OffenseAt(1);
    f.game->Side(offense).load.nicknames[carrier].nickname = "The Bus";
    f.Tell(1);
    const PlayCast& cast = f.game->narration.cast;
    EXPECT_EQ(cast.CarrierName, "P" + std::to_string(carrier));
    EXPECT_EQ(cast.CarrierCallName, offense == 2 ? "The Bus" : cast.CarrierName.View());
    EXPECT_EQ(cast.CarrierPositionWord, "RB");
  }
}

// The cast points at the roster's names rather than copying them; a copied
// game must hold them itself, so that it reads the same names once the game
// it came from changes its roster or is gone. The snap's tackler name is
// rewritten every play, so the cast holds its own copy of it.
TEST(NarrationDriver, ACopiedGameHoldsItsCastsNamesItself) {
  DriverFixture f;
  const int carrier = f.OffenseAt(1);
  f.game->Side(1).lastNames[carrier] = "Featherstonehaugh";
  f.game->snap.TacklerName = "Abernathy";
  f.Tell(1);
  const PlayCast told = f.game->narration.cast;
  ASSERT_EQ(told.CarrierName, "Featherstonehaugh");
  ASSERT_EQ(told.TacklerName, "Abernathy");

  f.game->snap.TacklerName.assign(64, 't');
  EXPECT_EQ(f.game->narration.cast.TacklerName, "Abernathy");

  // A snap's name that is the tackler's roster name is read from the roster.
  DriverFixture rostered;
  const int tackler = rostered.DefenseAt(kInsideBackerSlot);
  rostered.game->result.Tackler = tackler;
  rostered.game->Side(2).lastNames[tackler] = "Dunmore";
  rostered.game->snap.TacklerName = "Dunmore";
  rostered.Tell(1);
  rostered.game->snap.TacklerName.assign(64, 't');
  EXPECT_EQ(rostered.game->narration.cast.TacklerName, "Dunmore");
  EXPECT_EQ(rostered.game->narration.cast.TacklerCallName, "Dunmore");

  const auto copy = std::make_unique<Game>(*f.game);
  for (int s = 1; s <= 2; ++s)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) f.game->Side(s).lastNames[slot].assign(64, 'x');
  f.game.reset();
  EXPECT_EQ(copy->narration.cast, told);
  EXPECT_EQ(copy->narration.cast.CarrierName, "Featherstonehaugh");
}

// The cast takes a roster's names trimmed, however the files pad them, and
// a coach with no name (blank or empty) is the team's coach.
TEST(NarrationDriver, CastNamesAreTrimmedAndANamelessCoachIsTheTeams) {
  struct Case {
    const char* coach;
    const char* lastName;
    const char* nickname;
    const char* coachSaid;
    const char* carrierSaid;
    const char* callSaid;
  };
  const Case cases[] = {
      {"Halas", "Dunmore", "The Bus", "Halas", "Dunmore", "The Bus"},
      {"Halas   ", "Dunmore   ", "The Bus  ", "Halas", "Dunmore", "The Bus"},
      {"  Halas ", "  Dunmore", "  The Bus", "  Halas", "Dunmore", "The Bus"},
      {"    ", "D", "Bus", "the Bears coach", "D", "D"},
      {"", " ", "", "the Bears coach", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coach);
    DriverFixture f;
    f.game->situation.OffenseSide = 2;
    f.game->situation.DefenseSide = 1;
    PlaySide& offense = f.game->Side(2);
    const int carrier = offense.offenseLineups[1][1];
    f.game->offense.BallCarrier = carrier;
    offense.team.coachName = c.coach;
    offense.team.nickname = " Bears ";
    offense.lastNames[carrier] = c.lastName;
    offense.load.nicknames[carrier].nickname = c.nickname;
    f.Tell(1);
    const PlayCast& cast = f.game->narration.cast;
    EXPECT_EQ(cast.OffenseCoachName, c.coachSaid);
    EXPECT_EQ(cast.CarrierName, c.carrierSaid);
    EXPECT_EQ(cast.CarrierCallName, c.callSaid);
  }
}

// A snap is bobbled one time in its odds, however low the pass's result
// brings them: the draws that miss the fewest odds are settled before the
// odds are worked out, and the rest are weighed against the odds in full.
TEST(NarrationDriver, ABobbledSnapComesOnceInItsOdds) {
  DriverFixture f;
  f.game->result.PlayKind = kPlayKindPass;
  f.game->offense.OffensivePlayCall = "SHORT";
  f.game->offense.ShotgunOption = true;
  f.game->result.PassResult = "S";
  f.game->result.FumbleState = "Y";
  f.game->weather.WeatherFactor = -0.8;
  f.game->offense.NoHuddle = true;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) f.game->Side(1).players[slot].ratings.runBlockRating = 0;
  // A sack with a fumble takes the odds down to 0.15 of the snap's own.
  const double odds = std::max(BadSnapOdds(*f.game) * 0.3 * 0.5, 10.0);
  ASSERT_LT(odds, 39.0);
  constexpr int kSnaps = 3000;
  int bobbled = 0;
  for (std::uint64_t seed = 1; seed <= kSnaps; ++seed) {
    if (Contains(f.Tell(seed), "but he's got it")) ++bobbled;
  }
  EXPECT_NEAR(bobbled, kSnaps / odds, 0.3 * kSnaps / odds);
}

// A lineman reporting eligible is told only in a slot a tight end lines up
// in by the formation's labels, and not before 1960: every formation's slots
// 3 to 5, each with the lineman in it and receivers in the others.
TEST(NarrationDriver, ALinemanIsToldEligibleOnlyInATightEndsSlot) {
  DriverFixture f;
  PlaySide& off = f.game->Side(1);
  const FormationLineup lineup = off.offenseLineups[1];
  for (int formation = 1; formation <= kOffenseFormationCount; ++formation) {
    off.offenseLineups[formation] = lineup;
    f.game->offense.OffenseFormation = formation;
    for (int slot = 3; slot <= 5; ++slot) {
      for (int other = 3; other <= 5; ++other) {
        PlayerRecord& p = off.players[lineup[other]].player;
        p.offensePosition = other == slot ? "T" : "WR";
        p.defensePosition.clear();
      }
      const std::string name = off.lastNames[lineup[slot]];
      const bool tightEnd = kFormationTables.offenseSlotPositions[formation][slot] == "TE";
      for (const int season : {1959, 1960}) {
        off.team.seasonYear = season;
        bool told = false;
        for (const std::string& line : f.Tell(1))
          told = told || (line.starts_with(name + " is ") && line.find("eligible") != std::string::npos);
        EXPECT_EQ(told, tightEnd && season > 1959) << "formation " << formation << " slot " << slot << " in "
                                                   << season;
      }
    }
  }
}

TEST(NarrationDriver, TouchbackKickoffTellsNoPreSnapLines) {
  DriverFixture f;
  f.game->result.PlayKind = kPlayKindPunt;
  f.game->kickoff.KickTouchback = true;
  f.game->defense.DefensivePlayCall = "TIME-DEFENSE";
  EXPECT_TRUE(f.Tell(9).empty());
}

// The words come from the narration's generator only: the game's draws and
// the facts the engine reads are the same whatever the display settings.
TEST(NarrationDriver, DisplaySettingsChangeWordsOnly) {
  struct Facts {
    std::size_t gameDraws;
    int jumpTold;
    bool touchdown;
    bool outOfBounds;
    bool operator==(const Facts&) const = default;
  };
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    std::vector<Facts> facts;
    for (const int shortPlay : {0, 1}) {
      DriverFixture f;
      f.t.program->setup.record.ShortPlayByPlay = static_cast<std::uint8_t>(shortPlay);
      f.game->penalty.ForcedFoul = seed % 3 == 0 ? "ENCROACHMENT" : "";
      f.game->situation.TouchdownFlag = true;
      f.game->result.PlayYards = -2;
      f.game->result.OutOfBounds = true;
      f.game->situation.Tempo = static_cast<int>(seed % 3);
      f.Blitz("Able", "Baker");
      f.Tell(seed);
      facts.push_back({f.gameDraws.Taken(), f.game->penalty.PreSnapJumpNarrated, f.game->situation.TouchdownFlag,
                       f.game->result.OutOfBounds});
    }
    EXPECT_EQ(facts[0], facts[1]) << seed;
    EXPECT_EQ(facts[0].touchdown, false);
  }
}

}  // namespace
}  // namespace fb
