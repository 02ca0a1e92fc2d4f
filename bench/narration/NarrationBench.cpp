#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Game.h"
#include "engine/SnapServices.h"
#include "narration/GameNarration.h"
#include "support/RealLeague.h"

namespace {

// Keeps the game as it stood before each play the narration told, then
// tells the play.
class Recorder final : public fb::SnapNarration {
 public:
  explicit Recorder(fb::GameNarration& real) : real_(real) {}

  void BuildPlayNarration(fb::Game& g, fb::GameEnvironment& e) override {
    plays.push_back(std::make_unique<fb::Game>(g));
    real_.BuildPlayNarration(g, e);
  }
  void DescribePrePlaySituation(fb::Game& g, fb::GameEnvironment& e) override { real_.DescribePrePlaySituation(g, e); }
  void DescribeHurryUp(fb::Game& g, fb::GameEnvironment& e) override { real_.DescribeHurryUp(g, e); }
  void DescribePuntKick(fb::Game& g, fb::GameEnvironment& e) override { real_.DescribePuntKick(g, e); }
  void DescribePuntReturn(fb::Game& g, fb::GameEnvironment& e) override { real_.DescribePuntReturn(g, e); }
  void DescribeMatchupIntro(fb::Game& g, fb::GameEnvironment& e) override { real_.DescribeMatchupIntro(g, e); }
  void AddWindComment(fb::Game& g, fb::GameEnvironment& e) override { real_.AddWindComment(g, e); }

  std::vector<std::unique_ptr<fb::Game>> plays;

 private:
  fb::GameNarration& real_;
};

// The narration of every play of one instant game of the demo league, told
// again from the game as it stood before the play: time per play told.
void NarrationPerPlay(benchmark::State& state) {
  fb::test::RealLeague league;
  fb::GameNarration& narration = league.league.environment.gameNarration;
  Recorder recorder(narration);
  league.league.Env().narration = &recorder;
  const fb::test::PlayedGame g = fb::test::Play(league, 3, 7, 42);
  if (!g.loaded || recorder.plays.empty()) {
    state.SkipWithError("the game did not play");
    return;
  }
  fb::GameEnvironment& env = league.league.Env();
  fb::Game work = *recorder.plays.front();
  std::size_t next = 0;
  long lines = 0;
  // Only the telling is timed: the copy of the game before it is not.
  for (auto _ : state) {
    work = *recorder.plays[next];
    next = (next + 1) % recorder.plays.size();
    const auto start = std::chrono::steady_clock::now();
    narration.BuildPlayNarration(work, env);
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    lines += work.narration.LineCount();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["plays in the game"] = static_cast<double>(recorder.plays.size());
  state.counters["lines per play"] =
      state.iterations() > 0 ? static_cast<double>(lines) / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(NarrationPerPlay)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
