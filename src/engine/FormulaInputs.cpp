#include "engine/FormulaInputs.h"

#include <algorithm>

#include "app/FormationLineups.h"

namespace fb {

namespace {

int StatYear(const PlayerStatLine& line, int teamYear) {
  return line.seasonYearByte == 0 ? teamYear : line.seasonYearByte + kSeasonYearByteBase;
}

std::size_t Index(int n) { return static_cast<std::size_t>(n); }

}  // namespace

RunnerLine RunnerLineFrom(const PlayerStatLine& line) {
  RunnerLine r;
  r.Games = line.games;
  r.RushAttempts = line.rushingAttempts;
  r.RushYards = line.rushingYards;
  r.RushLong = line.longestRun;
  r.RushTD = line.rushingTouchdowns;
  r.PassAttempts = line.passAttempts;
  r.PassTimesSacked = line.timesSacked;
  r.Receptions = line.receptions;
  r.ReceivingLong = line.longestReception;
  r.KickReturns = line.kickReturns;
  r.KickReturnLong = line.longestKickReturn;
  r.PuntReturns = line.puntReturns;
  r.PuntReturnLong = line.longestPuntReturn;
  r.InterceptionLong = line.longestInterceptionReturn;
  return r;
}

RunPlayInputs RunPlayInputsFrom(const Game& game, int carrierFormationSlot, const EraTables& era) {
  RunPlayInputs in;
  const GameSituation& s = game.situation;
  const int offenseSide = s.OffenseSide == 0 ? 1 : s.OffenseSide;
  const int defenseSide = s.DefenseSide == 0 ? 2 : s.DefenseSide;
  const PlaySide& off = game.Side(offenseSide);
  const PlaySide& def = game.Side(defenseSide);

  in.BallSpot = s.BallSpot;
  in.Down = s.Down;
  in.YardsToGo = s.YardsToGo;
  in.Quarter = s.Quarter;
  in.OffenseSide = offenseSide;
  in.ScoreMargin = s.Score[Index(offenseSide)] - s.Score[Index(defenseSide)];
  in.OffenseComputer = s.CoachControl[Index(offenseSide)] != 'H';
  in.DefenseComputer = s.CoachControl[Index(defenseSide)] == 'C';
  in.OffenseSeasonYear = off.team.seasonYear;
  in.DefenseSeasonYear = def.team.seasonYear;

  const OffensiveCall& oc = game.offense;
  in.Call = oc.OffensivePlayCall;
  in.PlayDirection = oc.PlayDirection;
  in.StrongSide = oc.StrongSide;
  in.CarrierSlot = carrierFormationSlot;
  in.Alignment = oc.OffenseAlignment;
  in.Pistol = oc.PistolOption;
  in.HardCount = oc.HardCountOption;
  in.AudibleOffered = oc.AudibleOffered;
  in.OptionFlags = {oc.OptionPlayFlag, oc.OptionPlayFlag2, oc.OptionPlayFlag3};

  const DefensiveCall& dc = game.defense;
  in.DefenseCall = dc.DefensivePlayCall;
  in.Attitude = dc.DefenseAttitude;
  in.CoverageKind = dc.CoverageKind;
  in.CoverageDepth = dc.CoverageDepth;
  in.LinePlay = dc.LinePlay;
  in.BlitzerCount = dc.BlitzerCount;
  in.BlitzOption = dc.BlitzOption;
  in.RunSupport = dc.RunSupport;
  in.ShowCoverage = dc.ShowCoverageOption;

  const int of = std::clamp(oc.OffenseFormation, 1, kOffenseFormationCount);
  const int df = std::clamp(dc.DefenseFormation, 1, kDefenseFormationCount);
  in.RBCount = in.FormationRBCount = kFormationTables.formationRBCount[Index(of)];
  in.TECount = in.FormationTECount = kFormationTables.formationTECount[Index(of)];
  in.WRCount = kFormationTables.formationWRCount[Index(of)];
  in.DLCount = kFormationTables.formationDLCount[Index(df)];
  in.LBCount = kFormationTables.formationLBCount[Index(df)];
  in.DBCount = kFormationTables.formationDBCount[Index(df)];
  for (int k = 1; k <= 6; ++k) {
    RunSlotPlayer& p = in.Slots[Index(k)];
    p.Slot = off.offenseLineups[Index(of)][Index(k)];
    p.Label = kFormationTables.offenseSlotPositions[Index(of)][Index(k)];
    p.OffensePosition = p.Label;
    if (p.Slot == 0) continue;
    p.Real = RunnerLineFrom(off.players[Index(p.Slot)].realSeason);
    p.SeasonYear = StatYear(off.players[Index(p.Slot)].realSeason, in.OffenseSeasonYear);
  }

  RunCarrier& c = in.Carrier;
  c.Slot = in.Slots[Index(std::clamp(carrierFormationSlot, 1, 6))].Slot;
  if (c.Slot != 0) {
    const PlayerBlock& b = off.players[Index(c.Slot)];
    c.Real = RunnerLineFrom(b.realSeason);
    c.Replay = RunnerLineFrom(b.replaySeason);
    c.ThisGame = RunnerLineFrom(off.gameStats[Index(c.Slot)]);
    c.SeasonYear = StatYear(b.realSeason, in.OffenseSeasonYear);
    c.OffensePosition = in.Slots[Index(std::clamp(carrierFormationSlot, 1, 6))].Label;
    c.Fatigue = off.fatigueMeter[Index(c.Slot)];
    c.PlaysOut = off.playsOut[Index(c.Slot)];
    c.Breakaway = b.depth.breakawayRating;
    c.ShortYardage = b.depth.shortYardageRating;
    c.RushingStyle = b.player.rushingStyle.empty() ? ' ' : b.player.rushingStyle[0];
    c.Age = b.player.age;
  }
  in.RunnerYardsPerCarry = c.Real.RushAttempts > 0 ? c.Real.RushYards / c.Real.RushAttempts : 0;
  in.RunnerLongRun = c.Real.RushLong;

  const int league = 1;
  in.EraYardsPerRush = era.EraYardsPerRush(league, RunEraYear(c.SeasonYear == 0 ? in.OffenseSeasonYear : c.SeasonYear));
  in.DefenseEraYardsPerRush = era.EraYardsPerRush(league, RunEraYear(in.DefenseSeasonYear));
  const int row = RunEraYear(in.OffenseSeasonYear);
  in.EraRushAttempts = era.EraRushAttempts(league, row);
  in.EraPassAttempts = era.EraPassAttempts(league, row);
  in.EraSackPct = era.EraSackPct(league, row);
  return in;
}

}  // namespace fb
