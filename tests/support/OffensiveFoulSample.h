#pragma once
// Offensive fouls flagged on many ordinary passes between two teams of the
// prepared demo league, for the plausibility test and the penalty benchmark:
// how many of them the picker calls holding.

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/penalties/FoulPickers.h"
#include "engine/stats/GameRecords.h"

namespace fb::test {

struct OffensiveFoulShares {
  int fouls = 0;
  int holding = 0;
};

// Each pass draws its situation, its result and the foul candidates from
// `env`'s generator, the candidates evenly from the offence's linemen and
// skill players of its formation, then settles the foul between two computer
// coaches in an instant game. Changes the game's situation and play state.
inline OffensiveFoulShares SampleOffensivePassFouls(Game& game, GameEnvironment& env, int fouls) {
  OffensiveFoulShares shares;
  FormulaDraws& draws = env.draws;
  GameSituation& s = game.situation;
  const PlaySide& offence = game.Side(s.OffenseSide);
  const FormationLineup& lineup = offence.offenseLineups[game.offense.OffenseFormation];
  game.modes.InstantMode = true;
  s.CoachControl[s.OffenseSide] = 'C';
  s.CoachControl[s.DefenseSide] = 'C';
  for (int i = 0; i < fouls; ++i) {
    game.result = PlayResult{};
    game.penalty = PenaltyState{};
    game.kick = KickState{};
    game.snap.SafetyFlag = false;
    s.TouchdownFlag = false;
    s.BallSpot = draws.Roll(89) + 10;
    s.Down = draws.Roll(4);
    s.YardsToGo = draws.Roll(4) == 1 ? draws.Roll(20) : 10;
    if (s.YardsToGo > s.BallSpot) s.YardsToGo = s.BallSpot;

    PlayResult& r = game.result;
    r.PlayKind = kPlayKindPass;
    const int outcome = draws.Roll(100);
    r.PassResult = outcome <= 60 ? "C" : outcome <= 92 ? "X" : outcome <= 95 ? "I" : "K";
    if (r.PassResult == "C") r.PlayYards = draws.Roll(30) - 3;
    if (r.PassResult == "K") r.PlayYards = -draws.Roll(10);
    if (r.PlayYards >= s.BallSpot) {
      r.PlayYards = s.BallSpot;
      s.TouchdownFlag = true;
    }
    r.ExtraPocketTime = draws.Roll(10) == 1;
    r.PassBrokenUp = r.PassResult == "X" && draws.Roll(3) == 1 ? 1 : 0;
    r.BattedAtLine = r.PassResult == "X" && draws.Roll(20) == 1;
    game.offense.BallCarrier = lineup[draws.Roll(5)];

    PenaltyState& p = game.penalty;
    p.FoulCategory = "OFF";
    p.FlagOnPlay = true;
    p.PenalizedSide = s.OffenseSide;
    p.PenaltyDecisionSide = s.DefenseSide;
    p.PenaltyYards = 10;
    FoulCandidates& c = p.candidates;
    c.OffenseFoulCandidate = lineup[6 + draws.Roll(5)];
    c.OffenseFoulCandidateName = LastNameOf(offence, c.OffenseFoulCandidate);
    c.SkillFoulCandidate = lineup[draws.Roll(5)];
    c.SkillFoulCandidateName = LastNameOf(offence, c.SkillFoulCandidate);
    c.Runner = lineup[6];
    c.RunnerName = LastNameOf(offence, c.Runner);

    PickOffensivePenalty(game, env);
    ++shares.fouls;
    if (p.PenaltyCallText == "Holding-Offense") ++shares.holding;
  }
  return shares;
}

}  // namespace fb::test
