// The chalkboard's costs: building a whole completed pass into its frames,
// and one frame laid out and painted into a 1920 x 1080 image.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "gamescreen/PlayAnimation.h"
#include "gamescreen/ui/FieldAnimator.h"

namespace {

// Makes the application on the first call and returns that same one afterwards. The platform has
// to be set before the constructor reads it; the final 0 leaves a value already in the environment
// alone.
QGuiApplication& AnimationApp() {
  // Painting needs fonts, and fonts a GUI application; none shows.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt keeps references to argc and argv for the application's whole life, so they must be static
  // too.
  static int argc = 1;
  static char name[] = "fb_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

// A completed 20-yard pass on a horizontal field of 15360 x 5400 twips.
fb::AnimationInput BenchPass() {
  fb::AnimationInput in;
  in.PlayKind = 2;
  in.call = "MEDIUM";
  in.route = "HITCH";
  in.PassResult = "C";
  in.PassDepth = 15;
  in.PlayYards = 20;
  in.PassYardage = 20;
  in.BallSpot = 50;
  in.carrierMarker = 3;
  in.carrierName = "Okafor";
  in.tacklerMarker = 9;
  in.tacklerName = "Brandt";
  // Entry 0 is a blank so that the index equals the marker number: the carrier's marker 3 is a WR.
  in.offenseClass = {"", "RB", "WR", "WR", "WR", "TE", "QB", "T", "G", "C", "G", "T"};
  in.popUpResults = true;
  in.effectSoundsOn = true;
  in.effectVolume = 50;
  in.crowdVolume = 50;
  in.seed = 7;
  fb::FieldScene& scene = in.scene;
  scene.drawn = true;
  scene.width = 15360;
  scene.height = 5400;
  scene.visibleHeight = 5400;
  scene.image = {0, 0, 15360, 5400};
  // The first eleven markers are the offence and the rest the defence, each side numbered from 1:
  // i = 13 is the defence's marker 3, at a top of 500 + 420 * 2 = 1340.
  for (std::size_t i = 0; i < scene.markers.size(); ++i) {
    fb::SceneMarker& m = scene.markers[i];
    m.offense = i < 11;
    m.marker = static_cast<int>(i % 11) + 1;
    m.shown = true;
    m.caption = "QB";
    m.rect = {(i < 11 ? 6600.0 : 7500.0), 500.0 + 420.0 * static_cast<double>(i % 11), 260, 260};
    m.back = i < 11 ? 0x0000C0 : 0xC00000;
    m.text = 0xFFFFFF;
  }
  scene.ball = {7000, 2600, 180, 120};
  return in;
}

void AnimationBuildWholePlay(benchmark::State& state) {
  const fb::AnimationInput in = BenchPass();
  std::size_t frames = 0;
  for (auto _ : state) {
    const fb::PlayAnimation play = fb::BuildPlayAnimation(in);
    frames = play.frames.size();
    benchmark::DoNotOptimize(frames);
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(AnimationBuildWholePlay)->Unit(benchmark::kMicrosecond);

void AnimationFrameLayoutAndPaint(benchmark::State& state) {
  AnimationApp();
  const fb::AnimationInput in = BenchPass();
  const fb::PlayAnimation play = fb::BuildPlayAnimation(in);
  // A frame from the middle of the play; it is a reference into play, which must stay alive
  // through the loop.
  const fb::AnimationFrame& frame = play.frames[play.frames.size() / 2];
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    // The painter is made and ended in each pass, so its setup counts in the time.
    QPainter painter(&image);
    fb::PaintAnimationFrame(painter, in.scene, frame, QSizeF(1920, 1080));
  }
}
BENCHMARK(AnimationFrameLayoutAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
