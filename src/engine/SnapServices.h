#pragma once
// What a snap asks of the layers above the engine: the narration tells the
// play, and the post-game code books its statistics and builds the box score
// image the saved game starts with. The engine declares them, as it does the
// host; the narration and post-game code implement them, and tests fill them
// with doubles that also set the facts the snap reads (a ball thrown away, an
// interference plea, a facemask line).

#include <cstdint>
#include <vector>

namespace fb {

class Game;
struct GameEnvironment;

class SnapNarration {
 public:
  virtual ~SnapNarration() = default;
  // The play's script from its result, and the marks the flag and the
  // remarks read.
  virtual void BuildPlayNarration(Game& game, GameEnvironment& env) = 0;
  // The lines before the snap: the situation, and a hurry-up offence.
  virtual void DescribePrePlaySituation(Game& game, GameEnvironment& env) = 0;
  virtual void DescribeHurryUp(Game& game, GameEnvironment& env) = 0;
  // The members below do nothing unless the narration tells them.
  // Shows the finished play: its lines, sounds and pictures, and records it
  // for the play-by-play. Every driver reaches it through ShowFinishedPlay
  // once its narration is done, after the play's film entry is written.
  virtual void ShowPlayResult(Game&, GameEnvironment&) {}
  // The punt driver tells its kick and its return itself; the kickoff
  // driver opens a league game with the match-up; the kick drivers add a
  // wind comment where the wind matters.
  virtual void DescribePuntKick(Game&, GameEnvironment&) {}
  virtual void DescribePuntReturn(Game&, GameEnvironment&) {}
  virtual void DescribeMatchupIntro(Game&, GameEnvironment&) {}
  virtual void AddWindComment(Game&, GameEnvironment&) {}
};

class PostGameRecords {
 public:
  virtual ~PostGameRecords() = default;
  // Books the play just run, at most once per play.
  virtual void UpdatePlayStats(Game& game, GameEnvironment& env) = 0;
  // The box score file's image of the game as it stands.
  virtual std::vector<std::uint8_t> BoxScoreImage(Game& game, GameEnvironment& env) = 0;
};

}  // namespace fb
