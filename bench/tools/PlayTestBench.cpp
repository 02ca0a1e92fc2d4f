#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/DemoSeason.h"
#include "tools/AnalysisBoard.h"

namespace {

// The demo league with the board open on its first two teams and the first
// running back carrying: what a user sees before a double click.
struct OpenBoard {
  OpenBoard() : board(demo.program, demo.season, demo.prompt, 4242) {
    board.Activate();
    board.ChooseOffenseTeam(0);
    board.ChooseDefenseTeam(1);
    for (int slot = 1; slot <= 6; ++slot) {
      board.ChooseCarrier(slot);
      if (!board.RunRows().empty() && !board.PassRows().empty()) break;
    }
  }
  fb::test::DemoSeason demo;
  fb::AnalysisBoard board;
};

// The largest batch a user may ask for, of the row's run.
void BM_TenThousandTestRuns(benchmark::State& state) {
  OpenBoard open;
  for (auto _ : state) {
    std::string count = "10000 Plays";
    const fb::BoardTestResult result = open.board.TestRunRow(0, count);
    benchmark::DoNotOptimize(result.report.lines.size());
  }
}
BENCHMARK(BM_TenThousandTestRuns)->Unit(benchmark::kMillisecond);

void BM_TenThousandTestPasses(benchmark::State& state) {
  OpenBoard open;
  for (auto _ : state) {
    std::string count = "10000 Plays";
    const fb::BoardTestResult result = open.board.TestPassRow(1, count);
    benchmark::DoNotOptimize(result.report.lines.size());
  }
}
BENCHMARK(BM_TenThousandTestPasses)->Unit(benchmark::kMillisecond);

// What every control of the board ends with: the situation turned into game
// state, the match-ups, and every row of both lists previewed.
void BM_BoardRefresh(benchmark::State& state) {
  OpenBoard open;
  for (auto _ : state) {
    open.board.Refresh();
    benchmark::DoNotOptimize(open.board.RunRows().size() + open.board.PassRows().size());
  }
}
BENCHMARK(BM_BoardRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
