#pragma once
// The narration a real game tells its plays with: the engine's narration
// interface filled by the narration's own builders.

#include "engine/SnapServices.h"
#include "store/PhraseFile.h"

namespace fb {

class GameNarration final : public SnapNarration {
 public:
  // The phrase table the plays draw their wording from; it must outlive the
  // narration.
  explicit GameNarration(const PhraseTable& phrases) : phrases_(phrases) {}

  void BuildPlayNarration(Game& game, GameEnvironment& env) override;
  void DescribePrePlaySituation(Game& game, GameEnvironment& env) override;
  void DescribeHurryUp(Game& game, GameEnvironment& env) override;
  void DescribePuntKick(Game& game, GameEnvironment& env) override;
  void DescribePuntReturn(Game& game, GameEnvironment& env) override;
  void DescribeMatchupIntro(Game& game, GameEnvironment& env) override;
  void AddWindComment(Game& game, GameEnvironment& env) override;
  void ShowPlayResult(Game& game, GameEnvironment& env) override;

  const PhraseTable& Phrases() const { return phrases_; }

 private:
  const PhraseTable& phrases_;
};

}  // namespace fb
