// The per-play wording draw: banded variants from the game's narration
// generator, the built-in text for a blank variant, the rewordings, the
// wet-field slips and the corrections of older phrase tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PhraseWalk.h"
#include "narration/PlayPhraseDraw.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/PhraseFile.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

constexpr std::string_view kSlippedHands = "slipped through his hands";
constexpr std::string_view kSlippedTurf = "slipped on the wet turf";

void SetEveryVariant(PhraseTable& table, int id, const std::string& text) {
  for (int v = 1; v <= kPhraseVariants; ++v) table.Variant(id, v) = text;
}

std::string Builtin(int id) { return std::string(TrimBlanks(BuiltInPhrase(id))); }

struct DrawFixture {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  PhraseTable table;

  std::string Phrase(int id) const {
    const NarrationScript& script = game->narration;
    return std::string(script.CurrentPhrases[id]);
  }
  void Draw() { DrawPlayPhrases(*game, table); }
};

TEST(PlayPhraseDraw, BlankOrShortVariantsFallBackToTheBuiltInText) {
  DrawFixture f;
  for (int id = 1; id <= kPhraseIds; ++id) {
    for (int v = 2; v <= kPhraseVariants; ++v) f.table.Variant(id, v) = v % 2 == 0 ? "" : "ab ";
  }
  for (int play = 0; play < 20; ++play) {
    f.Draw();
    for (int id = 1; id <= kPhraseIds; ++id) ASSERT_EQ(f.Phrase(id), Builtin(id)) << "phrase " << id;
  }
}

TEST(PlayPhraseDraw, KnownMisspellingsAndOldTextsAreReworded) {
  struct Case {
    int id;
    std::string stored;
    std::string told;
  };
  const std::vector<Case> cases = {
      {1, "  earholed by   ", "brought down by"},
      {2, "showded by", "chased by"},
      {3, "burried under", "surrounded"},
      // Only the whole text is reworded.
      {5, "earholed by the end", "earholed by the end"},
      {103, "HOLY cow what a kick", "towering kick"},
      {126, "snow white everywhere", "snowing very hard now"},
      {116, "but he stubbed his toe", "but wide left"},
      {4, "he ran into the official", "he slipped and fell"},
      {128, "they're leaving the arena early", "they're leaving the stadium"},
      {69, "with a lightening quick drop", "with a short drop"},
      {47, "got rushers everywhere!", "better get rid of it"},
      {35, "slowing coming to the line", "slowly coming to the line"},
      {1, "pancaked by", "dragged down by"},
      {69, "with a bullet quick drop", "with a quick drop"},
      // The old text must begin the phrase, in its own case.
      {103, "holy", "holy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    DrawFixture f;
    SetEveryVariant(f.table, c.id, c.stored);
    f.Draw();
    EXPECT_EQ(f.Phrase(c.id), c.told);
  }
  DrawFixture shanked;
  SetEveryVariant(shanked.table, 116, "but he shanked it");
  shanked.Draw();
  EXPECT_EQ(shanked.Phrase(116), "but it's wide left");
}

// Each phrase id names its variant in the table, so the draws show through.
TEST(PlayPhraseDraw, VariantsComeInTheirBands) {
  DrawFixture f;
  for (int id = 1; id <= kPhraseIds; ++id) {
    for (int v = 1; v <= kPhraseVariants; ++v) f.table.Variant(id, v) = "variant " + std::to_string(v);
  }
  std::array<int, kPhraseVariants + 1> seen{};
  constexpr int kPlays = 300;
  for (int play = 0; play < kPlays; ++play) {
    f.Draw();
    for (int id = 1; id <= kPhraseIds; ++id) {
      const int v = std::stoi(f.Phrase(id).substr(8));
      ASSERT_GE(v, 1);
      ASSERT_LE(v, kPhraseVariants);
      ++seen[static_cast<std::size_t>(v)];
    }
  }
  const double draws = kPlays * kPhraseIds;
  const auto share = [&](int from, int to) {
    int n = 0;
    for (int v = from; v <= to; ++v) n += seen[static_cast<std::size_t>(v)];
    return n / draws;
  };
  EXPECT_NEAR(share(1, 1), 0.30, 0.01);
  EXPECT_NEAR(share(2, 4), 0.375, 0.01);
  // Variant 5 comes from two bands.
  EXPECT_NEAR(share(5, 5), 0.125 + 0.025, 0.01);
  EXPECT_NEAR(share(6, 10), 0.125, 0.01);
  EXPECT_NEAR(share(11, 15), 0.04, 0.005);
  EXPECT_NEAR(share(16, 20), 0.01, 0.003);
}

TEST(PlayPhraseDraw, WetFieldSometimesToldAsASlipAndNeverWhenDry) {
  constexpr int kPlays = 1000;
  for (const double weather : {-0.3, 0.0, 0.5}) {
    SCOPED_TRACE(weather);
    DrawFixture f;
    f.game->weather.WeatherFactor = weather;
    f.game->narrationDraws = LocalDraws(17);
    int slips = 0;
    for (int play = 0; play < kPlays; ++play) {
      f.Draw();
      const bool drops = f.Phrase(16) == kSlippedHands && f.Phrase(18) == kSlippedHands;
      if (drops) {
        ++slips;
        EXPECT_EQ(f.Phrase(4), kSlippedTurf);
      } else {
        EXPECT_EQ(f.Phrase(4), Builtin(4));
        EXPECT_EQ(f.Phrase(16), Builtin(16));
      }
    }
    if (weather < 0) {
      EXPECT_GT(slips, 150);
      EXPECT_LT(slips, 250);
    } else {
      EXPECT_EQ(slips, 0);
    }
  }
}

TEST(PlayPhraseDraw, DrawsOnlyFromTheNarrationGenerator) {
  DrawFixture f;
  f.game->weather.WeatherFactor = -1.5;
  SeedRandom(11);
  const double next = RandomReal();
  SeedRandom(11);
  const std::array<double, 2> scripted = {0.1, 0.2};
  {
    ScopedRandomScript script(scripted);
    f.Draw();
    EXPECT_EQ(script.Remaining(), scripted.size());
  }
  EXPECT_EQ(RandomReal(), next);

  // The same narration seed tells the same words.
  DrawFixture a;
  DrawFixture b;
  a.game->narrationDraws = LocalDraws(3);
  b.game->narrationDraws = LocalDraws(3);
  for (int id = 1; id <= kPhraseIds; ++id) {
    for (int v = 1; v <= kPhraseVariants; ++v)
      a.table.Variant(id, v) = b.table.Variant(id, v) = "v" + std::to_string(v) + "x";
  }
  a.Draw();
  b.Draw();
  EXPECT_EQ(a.game->narration.CurrentPhrases, b.game->narration.CurrentPhrases);
}

// A told text views the table: a copied game reads it as the original does,
// and the next draw tells the table's words afresh.
TEST(PlayPhraseDraw, ATextToldLastsUntilTheNextDraw) {
  constexpr int kId = 57;
  DrawFixture f;
  SetEveryVariant(f.table, kId, "drawn words");
  f.Draw();
  EXPECT_EQ(f.Phrase(kId), "drawn words");
  const auto copy = std::make_unique<Game>(*f.game);
  EXPECT_EQ(copy->narration.PhraseView(kId), "drawn words");

  SetEveryVariant(f.table, kId, "edited words");
  f.Draw();
  EXPECT_EQ(f.Phrase(kId), "edited words");
  EXPECT_EQ(f.game->narration.PhraseView(kId), "edited words");
}

// x from x ^ (x >> shift).
constexpr std::uint64_t UndoShiftedXor(std::uint64_t mixed, int shift) {
  std::uint64_t x = mixed;
  for (int i = 0; i < 64 / shift + 1; ++i) x = mixed ^ (x >> shift);
  return x;
}

constexpr std::uint64_t InverseOfOdd(std::uint64_t odd) {
  std::uint64_t x = odd;
  for (int i = 0; i < 6; ++i) x *= 2 - odd * x;
  return x;
}

// The generator's seed whose first draw is mixed into `word` (the draw is
// its top 53 bits): the mix undone step by step.
constexpr std::uint64_t SeedFirstMixedInto(std::uint64_t word) {
  std::uint64_t z = UndoShiftedXor(word, 31);
  z = UndoShiftedXor(z * InverseOfOdd(0x94D049BB133111EBULL), 27);
  z = UndoShiftedXor(z * InverseOfOdd(0xBF58476D1CE4E5B9ULL), 30);
  return z - 0x9E3779B97F4A7C15ULL;
}

// The walk places each id's draws from the generator's bits without drawing
// them one by one: it must tell, and leave the generator, as drawing them in
// turn would, for every seed. The made seeds put the first id's draw at the
// edge of variant 1's band, on either side and deep inside the words whose
// top bits are the edge's.
TEST(PlayPhraseDraw, VariantsAreTheOnesDrawnInTurn) {
  DrawFixture f;
  for (int id = 1; id <= kPhraseIds; ++id) {
    for (int v = 1; v <= kPhraseVariants; ++v) f.table.Variant(id, v) = "v" + std::to_string(v) + "x";
  }
  f.game->weather.WeatherFactor = 0.5;
  {
    LocalDraws edge(SeedFirstMixedInto(0x4CCCCCCCCCCCCFFFULL));
    ASSERT_EQ(edge.Roll(100), 30);
    edge = LocalDraws(SeedFirstMixedInto(0x4CCCCCCCCCCCD000ULL));
    ASSERT_EQ(edge.Roll(100), 31);
  }
  const std::array<std::uint64_t, 12> seeds = {
      0, 1, 7, 0x5DEECE66DULL, 0xFFFFFFFFFFFFFFFFULL, 0x9E3779B97F4A7C15ULL,
      SeedFirstMixedInto(0x4CCCCCCCCCCCCFFFULL), SeedFirstMixedInto(0x4CCCCCCCCCCCD000ULL),
      SeedFirstMixedInto(0x4CCCCCCC00000000ULL), SeedFirstMixedInto(0x4CCCCCCDFFFFFFFFULL),
      SeedFirstMixedInto(0x4CCCCCCBFFFFFFFFULL), SeedFirstMixedInto(0x4CCCCCCE00000000ULL)};
  for (const std::uint64_t seed : seeds) {
    SCOPED_TRACE(seed);
    f.game->narrationDraws = LocalDraws(seed);
    LocalDraws inTurn(seed);
    std::array<int, kPhraseIds + 1> expected{};
    for (int id = 1; id <= kPhraseIds; ++id) {
      const int r = inTurn.Roll(100);
      int v = 1;
      if (r > 30 && r <= 80) v = 1 + inTurn.Roll(4);
      if (r > 80 && r <= 95) v = 4 + inTurn.Roll(6);
      if (r > 95 && r <= 99) v = 10 + inTurn.Roll(5);
      if (r > 99) v = 15 + inTurn.Roll(5);
      expected[static_cast<std::size_t>(id)] = v;
    }
    inTurn.Roll(5);
    f.Draw();
    for (int id = 1; id <= kPhraseIds; ++id) {
      const std::string wanted = "v" + std::to_string(expected[static_cast<std::size_t>(id)]) + "x";
      ASSERT_EQ(f.Phrase(id), wanted) << "id " << id;
    }
    EXPECT_EQ(f.game->narrationDraws.State(), inTurn.State());
  }
}

// The four-wide walk works out the bands of many draws at once and reads
// the ids' first draws off them; it must place every id, and end, where the
// walk one id at a time does. The made starts put a word at the band's edge
// on each draw of the first 400, so that it falls in every lane, every group
// of four and both halves of a 64-draw word, on an id's first draw or on a
// second one; the other starts are taken at random.
TEST(PlayPhraseDraw, FourWideWalkPlacesTheIdsAsTheWalkOneByOne) {
  if (__builtin_cpu_supports("avx2") == 0) GTEST_SKIP() << "no AVX2";
  const std::uint64_t step = 0x9E3779B97F4A7C15ULL;
  std::vector<std::uint64_t> starts;
  for (const std::uint64_t edge : {0x4CCCCCCCCCCCCFFFULL, 0x4CCCCCCCCCCCD000ULL, 0x4CCCCCCC00000000ULL,
                                   0x4CCCCCCDFFFFFFFFULL}) {
    for (std::uint64_t draw = 1; draw <= 400; ++draw) starts.push_back(SeedFirstMixedInto(edge) - (draw - 1) * step);
  }
  std::uint64_t random = 0x243F6A8885A308D3ULL;
  for (int i = 0; i < 2000; ++i) {
    random = random * 6364136223846793005ULL + 1442695040888963407ULL;
    starts.push_back(random);
  }
  starts.push_back(0);
  starts.push_back(~std::uint64_t{0});
  for (const std::uint64_t start : starts) {
    phrase_walk::Places oneByOne{};
    phrase_walk::Places fourWide{};
    const std::uint64_t end = phrase_walk::WalkOneByOne(start, step, oneByOne);
    // The places left by an earlier walk must not show through.
    fourWide.before.fill(0);
    fourWide.firsts.fill(~std::uint32_t{0});
    ASSERT_EQ(phrase_walk::WalkFourWide(start, step, fourWide), end) << "start " << start;
    // The marks past the last id's first draw mean nothing: the ids are
    // compared where they are read.
    for (int id = 1; id <= kPhraseIds; ++id) {
      ASSERT_EQ(phrase_walk::FirstDrawOf(fourWide, id), phrase_walk::FirstDrawOf(oneByOne, id))
          << "start " << start << " id " << id;
    }
  }
}

// The builders roll the narration generator directly, skipping the formula
// draws' virtual call: every count, the edge ones included, gives the value
// and moves the generator as the virtual roll does.
TEST(PlayPhraseDraw, DirectRollsMatchTheFormulaDrawsRolls) {
  LocalDraws direct(29);
  LocalDraws viaBase(29);
  FormulaDraws& base = viaBase;
  const std::array<std::int16_t, 8> counts = {0, 1, 2, 3, 10, 100, 5000, 32767};
  for (int round = 0; round < 500; ++round) {
    for (const std::int16_t n : counts) {
      const std::int32_t rolled = direct.Roll(n);
      ASSERT_EQ(rolled, base.Roll(n)) << "count " << n << " round " << round;
      ASSERT_GE(rolled, 1);
      ASSERT_LE(rolled, std::max<std::int32_t>(n, 1));
    }
  }
  EXPECT_EQ(direct.State(), viaBase.State());
}

// Preparation seeds the narration's generator with one draw of the game's,
// so a seeded game tells the same words and another seed tells others.
TEST(PlayPhraseDraw, PreparationSeedsTheNarrationGenerator) {
  test::PreparedLeague l;
  const auto prepared = [&](std::uint64_t seed) {
    auto game = std::make_unique<Game>();
    EXPECT_TRUE(l.Load(*game, 1, 2));
    SeedRandom(seed);
    PrepareGame(*game, l.Env());
    return game->narrationDraws.Real();
  };
  EXPECT_EQ(prepared(5), prepared(5));
  EXPECT_NE(prepared(5), prepared(6));
}

}  // namespace
}  // namespace fb
