#pragma once
// A fixture game for one narration builder: the cast named, a first and ten
// run about to be told, and a way to run a builder twice from the same game
// draws with different words (another narration seed, "Short Play-By-play"
// switched) to compare the facts it decides.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

struct NarrationBuilderFixture {
  std::unique_ptr<Game> game = MakeFixtureGame();
  TestEnvironment environment;
  GameEnvironment& env = environment.Env();

  NarrationBuilderFixture() {
    Game& g = *game;
    g.result.PlayKind = kPlayKindRun;
    g.offense.OffensivePlayCall = "DIVE";
    g.offense.BallCarrier = FixtureSlot("Dunmore");
    g.result.Tackler = FixtureSlot("Grant");
    g.situation.BallSpot = 70;
    g.situation.YardsToGo = 10;
    g.situation.Down = 1;
    g.situation.Quarter = 1;
    g.situation.ClockSeconds = 600;
    g.narration.cast.CarrierName = "Dunmore";
    g.narration.cast.TacklerName = "Grant";
    g.narration.cast.PasserName = "Archer";
    g.narration.OpenLine();
    g.narration.Replace("Archer hands off to Dunmore");
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }
};

// How many draws the narration generator seeded with `seed` has taken to
// reach `now`.
inline int DrawsTaken(std::uint64_t seed, const LocalDraws& now) {
  LocalDraws from(seed);
  int taken = 0;
  while (from.State() != now.State() && taken < 1000) {
    from.Skip(1);
    ++taken;
  }
  return taken;
}

inline bool AnyLine(const std::vector<std::string>& lines, const std::function<bool(const std::string&)>& test) {
  for (const std::string& line : lines) {
    if (test(line)) return true;
  }
  return false;
}

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Runs `build` on two copies of `start` from the same game draws, one told
// with every word and one with "Short Play-By-play" and another narration
// seed; `facts` must agree and both must have taken the same game draws.
template <class Facts>
void ExpectSameFactsWhateverTheWords(const Game& start, TestEnvironment& environment,
                                     const std::function<void(Game&, GameEnvironment&)>& build, Facts facts,
                                     int seeds = 150) {
  GameEnvironment& env = environment.Env();
  std::uint8_t& shortPlayByPlay = environment.program->setup.record.ShortPlayByPlay;
  for (int seed = 1; seed <= seeds; ++seed) {
    Game told = start;
    told.narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed));
    shortPlayByPlay = 0;
    SeedRandom(static_cast<std::uint64_t>(seed));
    build(told, env);
    const double nextTold = RandomReal();

    Game terse = start;
    terse.narrationDraws = LocalDraws(static_cast<std::uint64_t>(seed) * 7919 + 3);
    shortPlayByPlay = 1;
    SeedRandom(static_cast<std::uint64_t>(seed));
    build(terse, env);
    const double nextTerse = RandomReal();
    shortPlayByPlay = 0;

    ASSERT_EQ(facts(told), facts(terse)) << "seed " << seed;
    ASSERT_EQ(nextTold, nextTerse) << "seed " << seed;
  }
}

}  // namespace fb::test
