#pragma once
// A pass play ready to be told: the fixture game with a wide receiver as the
// target, his cover man, the cast named, and the play's result set by the
// test. `Told` runs builders with the short play-by-play off or on.

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

// The scripted draws of a builder: the ones given, then `tail` draws at the
// top of their range, so that no further one-in-n event happens.
inline std::vector<double> Script(std::vector<double> head, std::size_t tail = 400) {
  head.insert(head.end(), tail, kHigh);
  return head;
}

struct PassStory {
  std::unique_ptr<Game> game = MakeFixtureGame();
  TestEnvironment environment;
  int receiver = FixtureSlot("Hale");
  int cover = FixtureSlot("Pratt");
  int lineman = FixtureSlot("Abbot");

  PassStory() {
    Game& g = *game;
    g.offense.BallCarrier = receiver;
    g.offense.OffensivePlayCall = "SHORT";
    g.offense.PassRoute = "CROSS";
    g.snap.Passer = FixtureSlot("Archer");
    g.snap.CoverageAssignment[receiver] = cover;
    g.matchups.CarrierSlot = 3;
    g.situation.BallSpot = 60;
    g.situation.YardsToGo = 10;
    g.situation.Down = 1;
    g.situation.Quarter = 1;
    g.situation.ClockSeconds = 600;
    g.modes.InstantMode = true;
    g.Defense().lastNames[cover] = "Pratt";
    g.Defense().lastNames[lineman] = "Abbot";
    g.Offense().firstNames[receiver] = "Wes";
    g.Offense().lastNames[receiver] = "Hale";
    g.narration.cast.CarrierName = "Hale";
    g.narration.cast.PasserName = "Archer";
    g.marks.pass.CoverManName = "Pratt";
    g.marks.pass.CatchStyle = "DIVE";
    g.narrationDraws = LocalDraws(7);
    environment.Env();
  }

  Game& G() { return *game; }
  GameEnvironment& Env() { return environment.Env(); }
  void SetShort(bool on) { environment.program->setup.record.ShortPlayByPlay = on ? 1 : 0; }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }
  std::string LastLine() const { return game->narration.Text(game->narration.LineCount()).str(); }
};

}  // namespace fb::test
