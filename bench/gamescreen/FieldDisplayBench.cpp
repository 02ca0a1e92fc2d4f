// The field display between plays on a demo-league game caught at an
// offence's call: the models of each view (field scene, scoreboard, lineup
// grids), then the same models painted into a 1280 x 800 image.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "engine/Game.h"
#include "gamescreen/FieldScene.h"
#include "gamescreen/LineupGrids.h"
#include "gamescreen/Scoreboard.h"
#include "gamescreen/ui/FieldWidget.h"
#include "support/RealLeague.h"
#include "support/WatchingHost.h"

namespace {

// A watched game of the demo league, copied at the first scrimmage call of
// its second quarter.
const fb::Game& CaughtGame() {
  static std::unique_ptr<fb::Game> caught = [] {
    std::unique_ptr<fb::Game> copy;
    fb::test::StandInComputer coach;
    fb::test::WatchingHost host(coach);
    host.display = [&copy](const fb::Game& game, fb::ScreenUpdate) {
      if (!copy && game.situation.Quarter == 2 && game.situation.PlayBoxState == fb::PlayBoxCode::Offense)
        copy = std::make_unique<fb::Game>(game);
    };
    fb::test::RealLeague league(&host);
    fb::test::Play(league, 2, 6, 11, true);
    return copy;
  }();
  return *caught;
}

fb::FieldSceneSettings Settings(bool vertical) {
  fb::FieldSceneSettings set;
  set.vertical = vertical;
  set.formWidth = 1280 * 15;
  set.formHeight = 780 * 15;
  set.field = vertical ? fb::TwipRect{50, 1100, 9500, 10600} : fb::TwipRect{1920, 1100, 15360, 5200};
  set.screenWidth = 1280 * 15;
  set.screenHeight = 800 * 15;
  return set;
}

QGuiApplication& App() {
  // Painting needs fonts, and fonts a GUI application; none shows.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "fb_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

void FieldDisplayModels(benchmark::State& state) {
  const fb::Game* game = &CaughtGame();
  if (game == nullptr) {
    state.SkipWithError("no offence call was caught");
    return;
  }
  const fb::FieldSceneSettings set = Settings(state.range(0) == 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fb::BuildFieldScene(*game, set));
    benchmark::DoNotOptimize(fb::BuildScoreboard(*game, fb::ScoreboardSettings{}));
    benchmark::DoNotOptimize(fb::BuildLineupGrids(*game, true));
  }
  state.SetLabel(state.range(0) == 1 ? "vertical" : "horizontal");
}
BENCHMARK(FieldDisplayModels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FieldDisplayModelsAndPaint(benchmark::State& state) {
  App();
  const fb::Game& game = CaughtGame();
  const fb::FieldSceneSettings set = Settings(state.range(0) == 1);
  QImage image(1280, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    const fb::FieldScene scene = fb::BuildFieldScene(game, set);
    const fb::ScoreboardModel board = fb::BuildScoreboard(game, fb::ScoreboardSettings{});
    QPainter painter(&image);
    fb::PaintScoreboard(painter, board, QSizeF(1280, 70));
    painter.translate(0, 70);
    fb::PaintField(painter, scene, QSizeF(1280, 730));
  }
  state.SetLabel(state.range(0) == 1 ? "vertical" : "horizontal");
}
BENCHMARK(FieldDisplayModelsAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
