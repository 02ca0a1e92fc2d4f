// Time to generate a season's schedule. Ten teams in slots 1 to 10 (the
// tests' league) cannot all play sixteen games in seventeen weeks, so the
// generator makes all of its thousand attempts before it gives up; the
// program's own 32 teams fill their season in a few.

#include <benchmark/benchmark.h>

#include <string>

#include "season/ScheduleGenerator.h"
#include "store/RandomDraw.h"

namespace {

fb::TeamCityTable CitiesInSlots(int count) {
  fb::TeamCityTable cities;
  for (int slot = 1; slot <= count; ++slot) cities[slot] = "City" + std::to_string(slot);
  return cities;
}

void BM_GenerateSchedule(benchmark::State& state) {
  const fb::TeamCityTable cities = CitiesInSlots(static_cast<int>(state.range(0)));
  int attempts = 0;
  for (auto _ : state) {
    fb::SeedRandom(2024);
    fb::Schedule schedule;
    attempts = fb::Schedule2002(cities, {17, 16, 2}, schedule).AttemptCount;
    benchmark::DoNotOptimize(schedule.ScheduleGames.data());
  }
  state.counters["attempts"] = attempts;
}
BENCHMARK(BM_GenerateSchedule)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
