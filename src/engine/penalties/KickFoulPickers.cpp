// The pickers of fouls before the snap and of the kicking game. The two
// pre-snap pickers and the out-of-bounds picker march the ball off
// themselves; the kickoff and return-team pickers leave the ball to the kick
// drivers, which read the yards, the return-foul spot and the return.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/penalties/FoulPickers.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

constexpr std::string_view kFalseStart = "False Start-Offense";
constexpr std::string_view kDelayOfGame = "Delay Of Game-Offense";
constexpr int kPreSnapYards = 5;
// Past this many draws every candidate for a return-team foul has been the
// returner himself; the foul goes to the team.
constexpr int kMaxReturnCulpritDraws = 100;
constexpr int kLastFieldSpot = 99;

bool IsHurryUp(const Game& game) { return game.situation.Tempo == 1; }
bool IsSlowTempo(const Game& game) { return game.situation.Tempo == 2; }

// With the league's or the set-up's play clock running, a delay of game comes
// from the clock itself (the "DELAY" call); a drawn foul is a false start.
bool UsesPlayClock(const GameEnvironment& env) {
  return env.rules.PlayClockForBoth != 0 || env.program.setup.record.UsePlayClock != 0;
}

bool IsComputerCoach(const Game& game, int side) { return game.situation.CoachControl[side] != 'H'; }

bool IsRosterPlayer(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return false;
  const int team = side.players[slot].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

bool IsPuntCall(std::string_view call) {
  return call == "PUNTDEEP"sv || call == "PUNTSIDELINE"sv || call == "PUNTPOOCH"sv || call == "PUNTQUICK"sv;
}

// A punt leaves an outcome ("RET", "FC" ...); a kickoff keeps its own.
bool IsPuntReturn(const Game& game) { return !TrimBlanks(game.kick.KickOutcome).empty(); }

void SetQuarterbackCulprit(Game& game) {
  const FoulCandidates& c = game.penalty.candidates;
  SetCulprit(game, c.Runner, c.RunnerName);
}
void SetSkillCulprit(Game& game) {
  const FoulCandidates& c = game.penalty.candidates;
  SetCulprit(game, c.SkillFoulCandidate, c.SkillFoulCandidateName);
}
void SetOffenceCulprit(Game& game) {
  const FoulCandidates& c = game.penalty.candidates;
  SetCulprit(game, c.OffenseFoulCandidate, c.OffenseFoulCandidateName);
}
void SetLineCulprit(Game& game) {
  const FoulCandidates& c = game.penalty.candidates;
  SetCulprit(game, c.LineFoulCandidate, c.LineFoulCandidateName);
}
void SetLinebackerCulprit(Game& game) {
  const FoulCandidates& c = game.penalty.candidates;
  SetCulprit(game, c.LinebackerFoulCandidate, c.LinebackerFoulCandidateName);
}
void SetSecondaryCulprit(Game& game) {
  const FoulCandidates& c = game.penalty.candidates;
  SetCulprit(game, c.SecondaryFoulCandidate, c.SecondaryFoulCandidateName);
}

// Yards a false start or delay costs the offence with the ball at
// `ballSpot`: half the distance inside its own 10, nothing on its own 1.
int OffensivePreSnapYards(int ballSpot) {
  if (ballSpot >= kLastFieldSpot) return 0;
  if (ballSpot >= 91) return static_cast<int>(std::floor((100 - ballSpot) / 2.0 + 0.5));
  return kPreSnapYards;
}

// Yards a defensive pre-snap foul gives the offence: half the distance
// inside the defence's 10, nothing on its 1.
int DefensivePreSnapYards(int ballSpot) {
  if (ballSpot <= 1) return 0;
  if (ballSpot <= 9) return static_cast<int>(std::floor(ballSpot / 2.0 + 0.5));
  return kPreSnapYards;
}

// The foul's text; a delay of game is the team's.
struct PreSnapFoul {
  std::string_view text;
  void Delay(Game& game) {
    text = kDelayOfGame;
    SetTeamCulprit(game);
  }
  bool IsFalseStart() const { return text == kFalseStart; }
};

PreSnapFoul ChooseOffensivePreSnapFoul(Game& game, GameEnvironment& env) {
  const GameSituation& s = game.situation;
  const bool playClock = UsesPlayClock(env);
  const bool jumpTold = game.penalty.PreSnapJumpNarrated == 1;
  PreSnapFoul foul{kFalseStart};

  if (env.draws.Roll(20) == 1) {
    if (IsHurryUp(game)) {
      foul.text = kFalseStart;
    } else {
      foul.Delay(game);
      const int lead = s.Score[s.OffenseSide] - s.Score[s.DefenseSide];
      const bool leadsByMore = lead > env.draws.Roll(7);
      const bool lateInGame = s.ClockSeconds < env.draws.Roll(360) + 360;
      if ((leadsByMore && s.Quarter >= 4 && lateInGame) || game.offense.NoHuddle || jumpTold || playClock)
        foul.text = kFalseStart;
    }
  } else if (IsSlowTempo(game)) {
    if (s.Quarter < 4)
      foul.Delay(game);
    else
      foul.text = kFalseStart;
    if (playClock || jumpTold) foul.text = kFalseStart;
  } else {
    foul.text = kFalseStart;
  }

  if (env.draws.Roll(5) == 1) {
    if (IsHurryUp(game)) {
      foul.text = kFalseStart;
      SetOffenceCulprit(game);
    } else if (IsSlowTempo(game)) {
      foul.Delay(game);
      const bool firstRoll = env.draws.Roll(10) <= 7;
      const bool secondRoll = env.draws.Roll(10) < 10;
      if (firstRoll || (s.Quarter >= 4 && secondRoll) || playClock || jumpTold) {
        foul.text = kFalseStart;
        SetOffenceCulprit(game);
      }
    }
  }

  if (game.offense.OffensivePlayCall.Is("DELAY")) foul.Delay(game);
  if (IsHurryUp(game)) foul.text = kFalseStart;
  return foul;
}

// Who jumped: a lineman most often, a back or receiver now and then, the
// quarterback by his habits.
void DrawFalseStartCulprit(Game& game, GameEnvironment& env) {
  if (env.draws.Roll(100) <= 30)
    SetSkillCulprit(game);
  else
    SetOffenceCulprit(game);

  const PlaySide& offence = game.Offense();
  const int passer = game.penalty.candidates.Runner;
  int chance = 3;
  if (IsRosterPlayer(offence, passer)) {
    const std::string_view tendency = TrimBlanks(offence.players[passer].player.penaltyTendency);
    if (tendency == "+"sv) chance = 1;
    if (tendency == "-"sv) chance = 5;
  }
  if (env.draws.Roll(50) <= chance) SetQuarterbackCulprit(game);

  if (game.result.PlayKind > kPlayKindPass) SetOffenceCulprit(game);
}

// The receiving team's player standing in a random formation slot, or the
// team when the slot is empty.
void SetReceivingLineupCulprit(Game& game, int formation, int slot) {
  const PlaySide& receiving = game.Offense();
  const int player = slot >= 1 && slot <= kFormationSlotCount ? receiving.defenseLineups[formation][slot] : 0;
  if (IsRosterPlayer(receiving, player))
    SetCulprit(game, player, LastNameOf(receiving, player));
  else
    SetTeamCulprit(game);
}

int RandomReturnFormation(GameEnvironment& env) { return env.draws.Roll(13) + 2; }

void DrawReturnTeamCulprit(Game& game, GameEnvironment& env) {
  bool found = false;
  for (int draw = 0; draw < kMaxReturnCulpritDraws && !found; ++draw) {
    const int roll = env.draws.Roll(10);
    if (roll == 1)
      SetLineCulprit(game);
    else if (roll <= 5)
      SetLinebackerCulprit(game);
    else
      SetSecondaryCulprit(game);
    found = game.penalty.PenalizedPlayerName != game.marks.ReturnerName;
  }
  if (!found) SetTeamCulprit(game);

  if (game.result.PlayKind != kPlayKindKickoff) return;
  // The candidates are the kicking team's; the foul is the receiving team's.
  const int roll = env.draws.Roll(10);
  if (roll <= 7) {
    const int formation = RandomReturnFormation(env);
    const int line = kFormationTables.formationDLCount[formation];
    const int behind = kFormationTables.formationLBCount[formation] + kFormationTables.formationDBCount[formation];
    SetReceivingLineupCulprit(game, formation, line + env.draws.Roll(static_cast<std::int16_t>(behind)));
  } else if (roll <= 9) {
    const int formation = RandomReturnFormation(env);
    SetReceivingLineupCulprit(game, formation, env.draws.Roll(4));
  } else {
    SetOffenceCulprit(game);
  }
}

// Yards of the return run before the flag.
int KickoffReturnFoulSpot(const Game& game, GameEnvironment& env) {
  const int returnedTo = game.result.PlayYards - game.situation.BallSpot + 100;
  int spot = returnedTo - env.draws.Roll(5);
  if (env.draws.Roll(2) == 1 && spot > 10) spot = env.draws.Roll(10) + 10;
  if (env.draws.Roll(2) == 1 && spot > 30) spot = env.draws.Roll(10) + 20;
  if (env.draws.Roll(2) == 1 && spot > 40) spot = env.draws.Roll(10) + 30;
  if (spot >= 50) spot = env.draws.Roll(9) + 40;
  spot = std::min(spot, returnedTo);
  return std::max(spot, 5);
}

// The return that stands after an accepted kickoff-return foul: a part of the
// return as run, never much less than it.
int ShortenedKickoffReturn(int asRun, GameEnvironment& env) {
  int yards = static_cast<int>(std::floor(0.3 * asRun)) + env.draws.Roll(static_cast<std::int16_t>(asRun));
  if (yards > 50)
    yards = env.draws.Roll(35) + 10;
  else if (yards > 40)
    yards = env.draws.Roll(25) + 10;
  else if (yards > 30)
    yards = env.draws.Roll(15) + 10;
  else if (yards > 20)
    yards = env.draws.Roll(10) + 10;
  if (asRun - yards > 8) yards = asRun - 8;
  return yards;
}

}  // namespace

void PickOffensivePreSnapPenalty(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  GameSituation& s = game.situation;
  p.PenaltyAutoAccepted = true;
  p.PenaltyAccepted = true;

  const int roll = env.draws.Roll(100);
  if (roll <= 4)
    SetQuarterbackCulprit(game);
  else if (roll <= 35)
    SetSkillCulprit(game);
  else
    SetOffenceCulprit(game);

  const PreSnapFoul foul = ChooseOffensivePreSnapFoul(game, env);
  if (foul.IsFalseStart()) DrawFalseStartCulprit(game, env);

  p.PenaltyYards = OffensivePreSnapYards(s.BallSpot);
  NameFoul(game, foul.text);
  ShowRefereeDecision(game, env);
  p.PenaltyYards = OffensivePreSnapYards(s.BallSpot);

  const int yards = p.PenaltyYards;
  ChargeSide(game, s.OffenseSide, yards);
  s.BallSpot = std::max(s.BallSpot + yards, 0);
  s.YardsToGo += yards;
  game.flow.DriveYards -= yards;
  p.FlagOnPlay = false;
}

void PickDefensivePreSnapPenalty(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  GameSituation& s = game.situation;
  p.PenaltyAutoAccepted = true;
  p.PenaltyAccepted = true;
  p.AutomaticFirstDown = false;
  p.PenaltyAddedToPlay = false;

  if (env.draws.Roll(100) <= 5)
    SetLinebackerCulprit(game);
  else
    SetLineCulprit(game);

  std::string_view text = "Encroachment-Defense";
  if (env.draws.Roll(5) == 1) text = "Neutral Zone Infraction-Defense"sv;
  // Both draws are taken whatever the era and the formation.
  const bool oneInTen = env.draws.Roll(10) == 1;
  const bool blitzChance = env.draws.Roll(5) == 1 && game.defense.BlitzerCount > 0;
  if (env.rules.RulesYear > 2006 && game.offense.ShotgunOption && (oneInTen || blitzChance))
    text = "Unabated To The Quarterback-Defense"sv;

  p.PenaltyYards = DefensivePreSnapYards(s.BallSpot);
  NameFoul(game, text);
  ShowRefereeDecision(game, env);

  const int yards = p.PenaltyYards;
  ChargeSide(game, s.DefenseSide, yards);
  s.BallSpot = std::max(s.BallSpot - yards, 0);
  s.YardsToGo -= yards;
  if (s.YardsToGo <= 0) {
    s.Down = 1;
    s.YardsToGo = 10;
    ++game.tables.FirstDowns[s.OffenseSide];
    ++game.Offense().misc.penaltyFirstDowns[kGameElement];
  }
  s.YardsToGo = std::min(s.YardsToGo, s.BallSpot);
  game.flow.DriveYards += yards;
  p.FlagOnPlay = false;
}

void PickKickoffPenalty(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  const GameSituation& s = game.situation;
  const int receiving = s.OffenseSide;
  const int kicking = s.DefenseSide;
  p.PenaltyAccepted = false;
  p.PlayCounts = true;

  const int culpritRoll = env.draws.Roll(10);
  if (culpritRoll <= 4)
    SetLinebackerCulprit(game);
  else if (culpritRoll <= 6)
    SetSecondaryCulprit(game);
  else
    SetLineCulprit(game);

  std::string_view text;
  const int foulRoll = env.draws.Roll(100);
  if (foulRoll <= 78) {
    text = "Kicking Team-Offside"sv;
  } else if (foulRoll <= 96) {
    text = "Receiving Team-Offside"sv;
    SetOffenceCulprit(game);
  } else if (foulRoll <= 98) {
    text = "Kicking Team-12 Men On Field"sv;
    SetTeamCulprit(game);
  } else {
    text = "Receiving Team-12 Men On Field"sv;
    SetTeamCulprit(game);
  }
  const bool byReceivingTeam = text.starts_with("Receiving");
  p.PenaltyYards = byReceivingTeam ? 5 : -5;
  p.PenalizedSide = byReceivingTeam ? receiving : kicking;
  p.PenaltyDecisionSide = byReceivingTeam ? kicking : receiving;

  // The computer's answer for the deciding team: the kicking team wants the
  // kick again after a long return, the receiving team after a short one; a
  // loose ball the kicking team won settles it either way.
  const PlayResult& r = game.result;
  if (byReceivingTeam) {
    if (IsComputerCoach(game, kicking) || game.modes.ComputerBothDefenses) {
      bool accept = r.PlayYards > env.draws.Roll(5) + 18;
      if (r.FumbleState == "D"sv) accept = false;
      p.PenaltyDecision = accept ? "A"sv : "D"sv;
      p.PenaltyAutoAccepted = accept;
    }
  } else if (IsComputerCoach(game, receiving) || game.modes.ComputerBothOffenses) {
    bool accept = r.PlayYards < env.draws.Roll(6) + 17;
    if (r.FumbleState == "D"sv) accept = true;
    p.PenaltyDecision = accept ? "A"sv : "D"sv;
    p.PenaltyAutoAccepted = accept;
  }

  NameFoul(game, text);
  ShowRefereeDecision(game, env);
  if (!IsAcceptAnswer(p.PenaltyDecision)) {
    p.PenaltyYards = 0;
    return;
  }
  game.period.KickoffPenaltyYards += p.PenaltyYards;
  game.offense.OffensivePlayCall = "KICKOFF"_word;
  game.situation.TouchdownFlag = false;
  SetLetterMark(game.result.FumbleState, 'N');
  p.PenaltyAccepted = true;
  p.PlayCounts = false;
  ChargeSide(game, p.PenalizedSide, p.PenaltyYards);
}

void PickKickOutOfBoundsPenalty(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  GameSituation& s = game.situation;
  p.PenaltyAutoAccepted = true;
  p.PenaltyAccepted = true;
  SetCulprit(game, game.Defense().roles.kickoffKicker, game.narration.cast.KickerName.str());
  p.PenaltyYards = 0;
  NameFoul(game, "Kick out of bounds-Kicking Team");
  ShowRefereeDecision(game, env);
  ChargeSide(game, s.DefenseSide, 0);

  switch (env.rules.PenaltyRuleKickOutOfBounds) {
    case 1:
      s.BallSpot = 65;
      break;
    case 2:
      s.BallSpot = 60;
      break;
    default:
      // "Spot or 20": mostly near the receiving team's 20, now and then far
      // up the field where the ball crossed the sideline.
      s.BallSpot = 81 - env.draws.Roll(15);
      if (env.draws.Roll(10) == 1) s.BallSpot = 81 - env.draws.Roll(35);
      break;
  }
  s.Down = 1;
  s.YardsToGo = 10;
  game.flow.DriveYards = 0;
  p.FlagOnPlay = false;
}

void PickReturnTeamPenalty(Game& game, GameEnvironment& env) {
  PenaltyState& p = game.penalty;
  GameSituation& s = game.situation;
  PlayResult& r = game.result;
  KickState& kick = game.kick;
  const bool punt = IsPuntReturn(game);
  p.PenaltyAutoAccepted = true;
  p.ReturnFoulFlag = true;
  p.ReturnFoulSpot = 0;
  p.PenaltyAccepted = false;
  p.PlayCounts = true;

  DrawReturnTeamCulprit(game, env);

  // The punt return up to the flag, at most 5 yards. It replaces the return
  // only when the foul is accepted: a declined foul leaves the play as run.
  if (punt) {
    const int spot = static_cast<int>(std::floor(env.draws.Real() * kick.KickReturnYards));
    p.ReturnFoulSpot = kick.KickReturnYards > 0 ? std::min(spot, 5) : spot;
  } else {
    p.ReturnFoulSpot = KickoffReturnFoulSpot(game, env);
  }
  p.ReturnFoulSpot = std::max(p.ReturnFoulSpot, 0);

  const std::string_view text = env.draws.Roll(10) <= 5 ? "Holding-Receiving Team" : "Illegal Block-Receiving Team";

  const int clipping = env.rules.PenaltyRuleClipping;
  if (punt) {
    p.PenaltyYards = 10 + 5 * clipping;
    const int foulSpot = kick.KickDistance - s.BallSpot - p.ReturnFoulSpot + 100;
    if (foulSpot > 71) p.PenaltyYards = static_cast<int>(std::floor(0.5 + (100 - foulSpot) / 2.0));
  } else {
    p.PenaltyYards = -(10 + 5 * clipping);
    if (p.ReturnFoulSpot < 30) p.PenaltyYards = -static_cast<int>(std::nearbyint(p.ReturnFoulSpot / 2.0));
    s.BallSpot = env.draws.Roll(10) + 80;
  }

  NameFoul(game, text);
  ShowRefereeDecision(game, env);
  p.PenaltyDecision = "A"sv;
  if (IsPuntCall(game.offense.OffensivePlayCall)) {
    if (r.FumbleState == "O"sv) p.PenaltyDecision = "D"sv;
    if (r.FumbleState == "N"sv && s.TouchdownFlag) p.PenaltyDecision = "A"sv;
  } else if (r.FumbleState == "D"sv) {
    p.PenaltyDecision = "D"sv;
  }

  if (p.PenaltyDecision == "A"sv) {
    if (punt)
      kick.KickReturnYards = p.ReturnFoulSpot;
    else
      r.PlayYards = ShortenedKickoffReturn(r.PlayYards, env);
    p.PenaltyAccepted = true;
    s.TouchdownFlag = false;
    ChargeSide(game, punt ? s.DefenseSide : s.OffenseSide, p.PenaltyYards);
    SetLetterMark(r.FumbleState, 'N');
    r.FumbleReturnYards = 0;
  } else {
    p.AutomaticFirstDown = false;
    p.PenaltyYards = 0;
  }

  if (s.BallSpot >= 100) s.BallSpot = kLastFieldSpot;
}

}  // namespace fb
