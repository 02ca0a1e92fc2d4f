/*
 * Decides after a run or pass whether a fight breaks out, and whether it costs a player the rest
 * of the game. CheckFight tests the situation, rolls the odds and has a player picked;
 * CheckFightAndEjection then narrates the fight and may send him off. The two share the fight
 * fields in game.drive, so the pick has to come before the ejection step. An ejection is carried
 * out through the injury code.
 */
#include "engine/injuries/Fights.h"

#include <string>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/condition/InjuryRecovery.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kGameSides = 2;
constexpr int kFightOdds = 1200;
constexpr int kLastRegulationQuarter = 4;

bool FightPossible(const Game& game) {
  const GameSituation& s = game.situation;
  const PlayResult& r = game.result;
  if (r.PlayKind != kPlayKindRun && r.PlayKind != kPlayKindPass) return false;
  return !s.TouchdownFlag && !game.snap.SafetyFlag && r.FumbleState != "D"sv && r.PassResult != "I"sv && s.Down < 4 &&
         !game.injury.InjuryOnPlay && game.drive.LineupChanged == 0;
}

std::string FightLine(int draw) {
  if (draw == 1) return "fists are flying";
  if (draw == 2) return "some pushing and shoving";
  return "there is a fight on the field";
}

// Rolls 7 to 10 share the default line, so it comes up four times in ten.
std::string EjectionLine(int draw, const std::string& who) {
  switch (draw) {
    case 1:
      return who + " is being tossed!";
    case 2:
      return who + " is being asked to leave!";
    case 3:
      return who + " is done for the day!";
    case 4:
      return "they're ejecting " + who;
    case 5:
    case 6:
      return who + " gone!";
    default:
      return who + " has been ejected!";
  }
}

}  // namespace

void CheckFight(Game& game, GameEnvironment& env) {
  if (!FightPossible(game)) return;
  const int quarter = game.situation.Quarter;
  const bool brawl = env.draws.Roll(kFightOdds) == 1;
  // The quarter scales the odds: the first passes on one roll in four, the fourth always, giving
  // about 1 in 4800 and 1 in 1200 per eligible play. Overtime passes too and is turned away below,
  // after both rolls are taken.
  const bool lateEnough = quarter >= env.draws.Roll(4);
  if (!brawl || !lateEnough || quarter > kLastRegulationQuarter) return;
  game.drive.FightFlag = 1;
  PickFightPlayer(game, env);
  CheckFightAndEjection(game, env);
}

void CheckFightAndEjection(Game& game, GameEnvironment& env) {
  FormulaDraws& draws = env.draws;
  AppendNarrationLine(game, FightLine(game.narrationDraws.Roll(10)), 0);
  const bool ejection = draws.Roll(2) == 1;
  game.injury.InjuryLength = 1;

  const int side = game.drive.FightSide;
  const int player = game.drive.FightPlayer;
  // A fight picked from an empty place has nobody to send off.
  if (!ejection || side < 1 || side > kGameSides || player < 1 || player > kMaxPlayerSlot) {
    AppendNarrationLine(game, "no ejections", 0);
    return;
  }

  // The rest of the play shows in the colours of the defender's team.
  const bool defender = side == game.situation.DefenseSide;
  // Has to precede the ejection line, which is itself written in the defence's colours.
  if (defender) game.narration.CueLinesToCome(kDefenseColoursCode);
  ++env.program.penaltyTallies.EjectionTally;

  const PlaySide& ps = game.Side(side);
  const std::string who = LastNameOf(ps, player) + " (" + std::string(TrimBlanks(ps.team.abbreviation)) + ")";
  AppendNarrationLine(game, EjectionLine(game.narrationDraws.Roll(10), who), defender ? kDefenseColoursCode : 0);

  // The range test above also guards this index.
  game.tables.EjectedPlayers[side][player] = 1;
  // ApplyInjury is handed no player, so the ejected man is named in game.injury before the call.
  game.injury.InjuredPlayer = player;
  game.injury.InjuredSide = side;
  ApplyInjury(game, env);
}

}  // namespace fb
