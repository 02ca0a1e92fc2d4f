#include "engine/FormulaInputs.h"

#include <algorithm>

#include "engine/GameEnvironment.h"
#include "engine/LeagueNorms.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

int StatYear(const PlayerStatLine& line, int teamYear) {
  return line.seasonYearByte == 0 ? teamYear : line.seasonYearByte + kSeasonYearByteBase;
}

std::size_t Index(int n) { return static_cast<std::size_t>(n); }

bool InGame(const Game& game) { return game.modes.GameStarted && !game.modes.GameOver; }

void FillRules(RunPlayInputs& in, const Game& game, const FormulaLeague& league) {
  const PlaySide& off = game.Side(in.OffenseSide);
  in.GameInProgress = InGame(game);
  in.PreviewOffenseView = game.situation.PlayBoxState == PlayBoxCode::Offense;
  in.PreviewDefenseView = game.situation.PlayBoxState == PlayBoxCode::Defense ||
                          game.situation.PlayBoxState == PlayBoxCode::ExtraPointDefense;
  in.OffenseLevelCode = off.team.levelCode.empty() ? 'P' : off.team.levelCode[0];
  in.OffenseWon = off.team.won;
  in.OffenseLost = off.team.lost;
  in.OffenseTied = off.team.tied;
  in.OffenseScheduleStrength = off.team.scheduleStrength;
  in.DefenseScheduleStrength = game.Side(in.OffenseSide == 1 ? 2 : 1).team.scheduleStrength;
  in.HomeTeamCheck = in.OffenseSide == 2;
  in.ParkHomeAdvantage = league.ParkHomeAdvantage;
  in.WeatherFactor = league.WeatherFactor;
  if (const LeagueRulesRecord* rules = league.rules) {
    in.LeagueLevel = rules->LeagueLevel.empty() ? 'P' : rules->LeagueLevel[0];
    in.GameEra = rules->GameEra;
    if (rules->GameEra >= 2) in.GameEraYardsPerRush = league.era.EraYardsPerRush(1, 10 * rules->GameEra + 1915);
    in.AlternateReality = rules->AlternateRealityMode != 0;
    in.SeasonUsagePenalties = rules->SeasonUsagePenalties != 0;
    in.AudiblesPerHalf = rules->AudiblesPerHalf;
    in.HomeFieldAdvantage = rules->HomeFieldOn != 0;
    in.HomeFieldStrength = rules->HomeFieldAdvantage;
    in.PrePlayAnalysis = rules->PrePlayAnalysis != 0;
  }
}

void FillRunMatchups(RunPlayInputs& in, const Game& game, int offenseSide) {
  const MatchupTotals& mt = game.matchups;
  const PreparedGameValues& prep = game.prepared;
  const OffensiveCall& oc = game.offense;
  const DefensiveCall& dc = game.defense;
  in.Tempo = game.situation.Tempo;
  in.NoHuddle = oc.NoHuddle;
  in.Shotgun = oc.ShotgunOption;
  in.RunSafe = game.flow.RunSafeOption;
  in.StayIn = oc.StayInOption;
  in.RunCounter = oc.RunCounterOption;
  in.HeadOutOfBounds = oc.HeadOutOfBoundsOption;
  for (int k = 1; k <= 2; ++k)
    if (oc.RbWideFlags[Index(k)] != 0 && oc.RbWidePlayers[Index(k)] == in.Carrier.Slot && in.Carrier.Slot != 0)
      ++in.RbSplitWideCarrierMarks;
  in.QBSpy = dc.QBSpy[Index(game.situation.DefenseSide)];
  in.SafetyBlitz = dc.SafetyBlitzing;
  in.CornerBlitz = dc.CornerbackBlitzing;
  in.DoubledReceiver = dc.DoubledReceiver;
  for (int k = 1; k <= 5; ++k)
    if (dc.DoubledReceivers[Index(k)] != 0) ++in.DoubledEntries;
  in.DoubleCoverageCount = mt.DoubledCount;
  in.DoubleCoverBacksAvailable = game.coverage.FreeBackCount;
  in.DeepCoverShift = dc.DeepCountAdjust;
  in.CoverShare = mt.NonBlitzShare;
  in.WatchFakes = game.kick.WatchFakes;
  in.FieldGoalWatchFakes = game.flow.FieldGoalDefenseChoice == "WATCHFAKES";

  in.RunDefenseTotal = mt.TeamRunDefense;
  in.SkillBlockTotal = mt.SkillRunBlock;
  in.BaseSkillBlockTotal = mt.BaseSkillRunBlock;
  in.LineBlockTotal = mt.TeamRunBlock;
  in.DefenseRushTotal = mt.TeamOverallDefense;

  in.GameRunAdjust = prep.norms[NormCategory::Rush];
  in.GameInsideRunAdjust = prep.norms[NormCategory::InsideRun];
  in.GameOutsideRunAdjust = prep.norms[NormCategory::OutsideRun];
  in.TeamRunShare = prep.TeamRunPercent[Index(offenseSide)];
  in.TrickPlayCount = prep.TrickPlayCount[Index(offenseSide)];
}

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

RunPlayInputs RunPlayInputsFrom(const Game& game, int carrierFormationSlot, const FormulaLeague& league) {
  const EraTables& era = league.era;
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

  // The carrier's own league row; the run share always reads row 1.
  const int carrierRow = c.Slot != 0 && off.players[Index(c.Slot)].player.leagueOfOrigin != 0
                             ? off.players[Index(c.Slot)].player.leagueOfOrigin
                             : 1;
  in.EraYardsPerRush =
      era.EraYardsPerRush(carrierRow, RunEraYear(c.SeasonYear == 0 ? in.OffenseSeasonYear : c.SeasonYear));
  // The match-ups average the defending roster's eras; before they have run
  // the defence's own season stands in.
  in.DefenseEraYardsPerRush = game.matchups.EraNormYardsPerRush > 0
                                  ? game.matchups.EraNormYardsPerRush
                                  : era.EraYardsPerRush(1, RunEraYear(in.DefenseSeasonYear));
  const int row = RunEraYear(in.OffenseSeasonYear);
  in.EraRushAttempts = era.EraRushAttempts(1, row);
  in.EraPassAttempts = era.EraPassAttempts(1, row);
  in.EraSackPct = era.EraSackPct(1, row);

  FillRules(in, game, league);
  FillRunMatchups(in, game, offenseSide);
  return in;
}

PassFormulaFigures PassFormulaFiguresFrom(const Game& game, const FormulaLeague& league) {
  PassFormulaFigures f;
  const GameSituation& s = game.situation;
  const MatchupTotals& mt = game.matchups;
  const PreparedGameValues& prep = game.prepared;

  PassMatchupFigures& m = f.matchups;
  m.CoverageTotal = mt.TeamPassCoverage;
  m.PassRushTotal = mt.TeamPassRush;
  m.PassBlockTotal = mt.TeamPassBlock;
  m.LinePassRushTotal = mt.LinePassRush;
  m.SkillPassBlockRaw = mt.BaseSkillPassBlock;
  m.SkillPassBlockEffective = mt.SkillPassBlock;
  m.BlitzPressure = mt.BlitzPressure;
  m.LinebackerBlitzers = mt.LinebackerBlitzers;
  m.InsideLinebackerBlitzers = mt.InsideLinebackerBlitzers;
  m.OutsideLinebackerBlitzers = mt.OutsideLinebackerBlitzers;
  m.DefensiveBackBlitzers = mt.BackBlitzers;
  m.DefenseEraFactor = mt.EraPassFactor;
  m.DefenseEraCompletionPct = mt.EraNormCompletionPct;
  m.DefenseEraInterceptionPct = mt.EraNormInterceptionPct;
  m.DefenseEraSackPct = mt.EraNormSackPct;
  m.DefenseCoverShare = mt.NonBlitzShare;
  // The match-ups keep the backs' share upside down: all backs over those
  // still in coverage.
  m.SecondaryCoverShare = mt.BackBlitzRatio > 0 ? 1 / mt.BackBlitzRatio : 1;
  m.DoubleCoverageCount = mt.DoubledCount;
  m.FreeBackHelp = mt.SpareCoverRating;
  m.DoubleCoverBacksAvailable = game.coverage.FreeBackCount;
  m.PassLengthWeight = mt.PassCallDepthCode;
  m.FreeSafetySlot = game.coverage.FreeSafetySlot;
  m.CarrierSlot = mt.CarrierSlot;
  m.RouteAtSnap = game.drive.RouteAtSnap.empty() ? game.offense.PassRoute : game.drive.RouteAtSnap;
  m.ComboDepths = game.offense.ComboDepths;
  m.PassSafeOption = game.flow.PassSafeOption;
  m.RunSafeOption = game.flow.RunSafeOption;

  PassLeagueFigures& lg = f.league;
  const LeagueRulesRecord* rules = league.rules;
  lg.era = &league.era;
  if (rules != nullptr) {
    lg.GameEra = rules->GameEra;
    if (!rules->LeagueLevel.empty()) lg.LeagueLevel = rules->LeagueLevel;
    lg.SeasonUsagePenalties = rules->SeasonUsagePenalties != 0;
    lg.HomeFieldAdvantage = rules->HomeFieldOn != 0;
    lg.AudiblesPerHalf = rules->AudiblesPerHalf;
    lg.PrePlayAnalysis = rules->PrePlayAnalysis != 0;
    lg.HomeAdvantage = rules->HomeFieldAdvantage != 0 ? rules->HomeFieldAdvantage : league.ParkHomeAdvantage;
  } else {
    lg.HomeAdvantage = league.ParkHomeAdvantage;
  }
  lg.GameInProgress = InGame(game);
  lg.InstantMode = game.modes.InstantMode;
  lg.LeagueCompletionAdjust = prep.norms[NormCategory::Completion];
  lg.LeagueInterceptionAdjust = prep.norms[NormCategory::Interception];
  lg.LeagueSackAdjust = prep.norms[NormCategory::Sack];
  lg.LeaguePassYardsAdjust = prep.norms[NormCategory::PassYards];
  lg.LeagueInterceptionReturnAdjust = prep.norms[NormCategory::InterceptionReturn];
  lg.WindDirection = league.WindDirection;
  lg.WindSpeed = league.WindSpeed;
  lg.WeatherFactor = league.WeatherFactor;
  lg.BoardWindDirection = league.WindDirection;
  lg.HomeTeamCheck = s.OffenseSide == 2 ? 1 : 0;
  lg.TeamYardsPerCompletion = prep.TeamYardsPerCompletion;
  lg.TeamCatchRating = prep.TeamReceivingRating;
  for (int side = 1; side <= kPlaySideCount; ++side) {
    const auto k = Index(side);
    lg.TeamRunShare[k] = prep.TeamRunPercent[k];
    lg.SeasonLengthBySide[k] = game.Side(side).load.SeasonGames;
    lg.GamesPlayedBySide[k] = game.Side(side).load.SideGamesPlayed;
  }
  lg.FieldGoalDefenseChoice = game.flow.FieldGoalDefenseChoice;
  lg.PreThrowScrambleYards = game.drive.PasserScrambleYards;
  return f;
}

namespace {

FormulaLeague LeagueOf(const Game& game, const GameEnvironment& env) {
  FormulaLeague league(env.era, &env.rules);
  league.ParkHomeAdvantage = game.weather.ParkHomeAdvantage;
  league.WindDirection = game.weather.WindText();
  league.WindSpeed = game.weather.WindSpeed;
  league.WeatherFactor = game.weather.WeatherFactor;
  return league;
}

}  // namespace

RunPlayInputs RunPlayInputsFrom(const Game& game, const GameEnvironment& env) {
  int slot = 1;
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  for (int k = 1; k <= 6; ++k)
    if (game.Offense().offenseLineups[Index(formation)][Index(k)] == game.offense.BallCarrier) slot = k;
  return RunPlayInputsFrom(game, slot, LeagueOf(game, env));
}

PassFormulaFigures PassFormulaFiguresFrom(const Game& game, const GameEnvironment& env) {
  return PassFormulaFiguresFrom(game, LeagueOf(game, env));
}

}  // namespace fb
