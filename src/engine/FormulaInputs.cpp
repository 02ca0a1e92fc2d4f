#include "engine/FormulaInputs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/FormulaInputFields.h"
#include "engine/LeagueNorms.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"

namespace fb {

namespace {

bool IsPlaySide(int side) { return side >= 1 && side <= kPlaySideCount; }

// A player's real-season factor of his alternate-reality season: the
// program keeps no alternate seasons, so every player plays his real one.
constexpr double kRealSeasonPercent = 100;

// The full year of a statistics line; a line without one is the team's.
int StatYear(const PlayerStatLine& line, int teamYear) {
  return line.seasonYearByte == 0 ? teamYear : line.seasonYearByte + kSeasonYearByteBase;
}

// A stored position without its blanks, as TrimBlanks has it: a position is
// a few letters with a blank or two around them, which a plain scan trims
// for less than the library's two searches, eight positions a run.
std::string_view StoredPosition(std::string_view text) { return position_word::TrimStoredBlanks(text); }

// Every field is written over the line in place: filled on each run, a
// returned copy cost more than the fields themselves.
void SetRunnerLine(RunnerLine& r, const PlayerStatLine& line) {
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
}

void SetRunnerCarries(RunnerCarries& r, const PlayerStatLine& line) {
  r.RushAttempts = line.rushingAttempts;
  r.RushYards = line.rushingYards;
  r.RushLong = line.longestRun;
  r.RushTD = line.rushingTouchdowns;
}

// The empty block, made once with the program rather than behind a guard
// tested at each of a run's dozen reads.
const PlayerBlock kFillNoPlayer{};

// What both adapters read of the snap: the sides (a side number of 0 reads
// as the visitor on offence), the called formations whose lineups hold the
// players and the effective ones whose labels and counts apply.
struct Snap {
  Snap(const Game& g, const GameEnvironment& e)
      : game(g),
        environment(e),
        offenseSide(IsPlaySide(g.situation.OffenseSide) ? g.situation.OffenseSide : 1),
        defenseSide(IsPlaySide(g.situation.DefenseSide) ? g.situation.DefenseSide : 2),
        off(g.Side(offenseSide)),
        def(g.Side(defenseSide)) {
    const int offense = g.offense.OffenseFormation;
    calledOffense = offense >= 0 && offense <= kOffenseFormationCount ? offense : 0;
    const int defense = g.defense.DefenseFormation;
    calledDefense = defense >= 1 && defense <= kDefenseFormationCount ? defense : 1;
    // The snap driver and the match-ups leave the effective formations in
    // the calls; one outside the tables reads as the rule reads the call.
    const int effective = g.offense.EffectiveOffenseFormation;
    effectiveOffense = effective >= 0 && effective <= kOffenseFormationCount ? effective : 0;
    const int effectiveDefenseCall = g.defense.EffectiveDefenseFormation;
    effectiveDefense =
        effectiveDefenseCall >= 1 && effectiveDefenseCall <= kDefenseFormationCount ? effectiveDefenseCall : 1;
  }

  int OffensePlayerAt(int formationSlot) const { return off.offenseLineups[calledOffense][formationSlot]; }
  int DefensePlayerAt(int formationSlot) const { return def.defenseLineups[calledDefense][formationSlot]; }
  std::string_view OffenseLabel(int formationSlot) const {
    return kFormationTables.offenseSlotPositions[effectiveOffense][formationSlot];
  }
  // No player reads as an empty block: zeros throughout.
  static int Player(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot ? slot : 0; }
  static const PlayerBlock& NoPlayer() { return kFillNoPlayer; }
  const PlayerBlock& OffenseBlock(int slot) const { return Player(slot) != 0 ? off.players[slot] : NoPlayer(); }
  const PlayerBlock& DefenseBlock(int slot) const { return Player(slot) != 0 ? def.players[slot] : NoPlayer(); }

  // The last of the formation slots 1..6 that holds `player`, as the
  // match-ups find him; 0 when he stands in none of them.
  int SkillSlotOf(int player) const {
    int found = 0;
    if (player == 0) return found;
    for (int k = 1; k <= 6; ++k)
      if (OffensePlayerAt(k) == player) found = k;
    return found;
  }

  // Split-wide choices k = 1, 2 whose player stands in one of slots
  // 1..lastSlot labelled `label`.
  int SplitWideIn(const std::array<int, 3>& flags, const std::array<int, 3>& players, int lastSlot,
                  std::string_view label) const {
    int count = 0;
    for (int k = 1; k <= 2; ++k) {
      if (flags[k] != 1 || players[k] == 0) continue;
      for (int slot = 1; slot <= lastSlot; ++slot) {
        if (OffensePlayerAt(slot) == players[k] && OffenseLabel(slot) == label) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  bool InGame() const { return game.modes.GameStarted && !game.modes.GameOver; }
  bool OffenseAtHome() const { return offenseSide == 2; }

  const Game& game;
  const GameEnvironment& environment;
  int offenseSide;
  int defenseSide;
  const PlaySide& off;
  const PlaySide& def;
  int calledOffense = 0;
  int calledDefense = 1;
  int effectiveOffense = 0;
  int effectiveDefense = 1;
};

void FillSituation(RunPlayInputs& in, const Snap& snap) {
  const GameSituation& s = snap.game.situation;
  const PlayBoxCode box = s.PlayBoxState;
  in.GameInProgress = snap.InGame();
  // A blank box waits for the offence while the game goes on.
  in.PreviewOffenseView = box == PlayBoxCode::Offense || (box == PlayBoxCode::Blank && !snap.game.modes.GameOver);
  in.PreviewDefenseView = box == PlayBoxCode::Defense || box == PlayBoxCode::ExtraPointDefense;
  in.PrePlayAnalysis = snap.environment.rules.PrePlayAnalysis != 0;
  in.BallSpot = s.BallSpot;
  in.Down = s.Down;
  in.YardsToGo = s.YardsToGo;
  in.Quarter = s.Quarter;
  in.OffenseSide = snap.offenseSide;
  in.ScoreMargin = s.Score[snap.offenseSide] - s.Score[snap.defenseSide];
  in.DriveSeconds = snap.game.flow.DriveSeconds;
  in.OffenseComputer = s.CoachControl[snap.offenseSide] != 'H';
  in.DefenseComputer = s.CoachControl[snap.defenseSide] == 'C';
  in.PlayoffGame = snap.environment.program.PlayoffGameFlag;
  in.LeagueGame = s.GameType == GameTypeCode::League;
  in.SeasonGamesReached = snap.off.load.SeasonGames < snap.off.load.SideGamesPlayed + 1;
  // The analysis board's "offence at home" box; a game has the offence's
  // own side.
  in.HomeTeamCheck = snap.OffenseAtHome();
}

void FillRules(RunPlayInputs& in, const Snap& snap) {
  const LeagueRulesRecord& rules = snap.environment.rules;
  const PreparedGameValues& prep = snap.game.prepared;
  in.LeagueLevel = rules.LeagueLevel.empty() ? 'P' : rules.LeagueLevel[0];
  in.OffenseLevelCode = snap.off.team.levelCode.empty() ? 'P' : snap.off.team.levelCode[0];
  in.GameEra = rules.GameEra;
  in.GameEraYardsPerRush = snap.environment.era.EraYardsPerRush(1, 10 * rules.GameEra + 1915);
  in.AlternateReality = rules.AlternateRealityMode == 1;
  in.SeasonUsagePenalties = rules.SeasonUsagePenalties != 0;
  in.AudiblesPerHalf = rules.AudiblesPerHalf;
  in.HomeFieldAdvantage = rules.HomeFieldOn != 0;
  in.HomeFieldStrength = rules.HomeFieldAdvantage;
  in.ParkHomeAdvantage = snap.game.weather.ParkHomeAdvantage;
  in.WeatherFactor = snap.game.weather.WeatherFactor;
  in.GameRunAdjust = prep.norms[NormCategory::Rush];
  in.GameInsideRunAdjust = prep.norms[NormCategory::InsideRun];
  in.GameOutsideRunAdjust = prep.norms[NormCategory::OutsideRun];
}

void FillTeams(RunPlayInputs& in, const Snap& snap) {
  const TeamRecord& offense = snap.off.team;
  const EraTables& era = snap.environment.era;
  in.OffenseSeasonYear = offense.seasonYear;
  in.DefenseSeasonYear = snap.def.team.seasonYear;
  in.OffenseWon = offense.won;
  in.OffenseLost = offense.lost;
  in.OffenseTied = offense.tied;
  in.OffenseScheduleStrength = offense.scheduleStrength;
  in.DefenseScheduleStrength = snap.def.team.scheduleStrength;
  in.TrickPlayCount = snap.game.prepared.TrickPlayCount[snap.offenseSide];
  in.PunterHasPunts = snap.OffenseBlock(snap.off.roles.punter).realSeason.punts > 0;
  in.DefenseEraYardsPerRush = snap.game.matchups.EraNormYardsPerRush;
  const int row = RunEraYear(offense.seasonYear);
  in.EraRushAttempts = era.EraRushAttempts(1, row);
  in.EraPassAttempts = era.EraPassAttempts(1, row);
  in.EraSackPct = era.EraSackPct(1, row);
  in.TeamRunShare = snap.game.prepared.TeamRunPercent[snap.offenseSide];
}

void FillOffensiveCall(RunPlayInputs& in, const Snap& snap, int carrier, int carrierSlot) {
  const OffensiveCall& oc = snap.game.offense;
  const PlaySide& off = snap.off;
  in.Call = oc.OffensivePlayCall;
  in.PlayDirection = oc.PlayDirection;
  in.StrongSide = oc.StrongSide;
  in.CarrierSlot = carrierSlot;
  in.Alignment = oc.OffenseAlignment;
  in.Tempo = snap.game.situation.Tempo;
  in.NoHuddle = oc.NoHuddle;
  in.Shotgun = oc.ShotgunOption;
  in.Pistol = oc.PistolOption;
  in.AudibleOffered = oc.AudibleOffered;
  in.HardCount = oc.HardCountOption;
  in.RunSafe = snap.game.flow.RunSafeOption;
  in.StayIn = oc.StayInOption;
  in.RunCounter = oc.RunCounterOption;
  in.HeadOutOfBounds = oc.HeadOutOfBoundsOption;
  in.OptionFlags = {oc.OptionPlayFlag, oc.OptionPlayFlag2, oc.OptionPlayFlag3};
  in.PuntQuick = std::string_view(snap.game.drive.PuntCallOfPlay) == "PUNTQUICK";
  // The fit check takes the called formation and applies the platoon's
  // formation itself; a carrier outside the skill slots has no slot to fit.
  // His position is the word his side packed for the game, when it did.
  in.SlotFits = true;
  if (carrierSlot != 0) {
    const PlayerPositionCodes& codes = off.positionCodes[carrier];
    const std::uint64_t position =
        position_word::KeptOrPacked(codes.coded, codes.offense, snap.OffenseBlock(carrier).player.offensePosition).word;
    in.SlotFits = FormationFit::Offense(off.plan, snap.calledOffense).InPosition(carrierSlot, position);
  }
  in.RbSplitWideCarrierMarks = 0;
  for (int k = 1; k <= 2; ++k)
    if (carrier != 0 && oc.RbWideFlags[k] == 1 && oc.RbWidePlayers[k] == carrier) ++in.RbSplitWideCarrierMarks;
  in.HolderPosition = StoredPosition(snap.OffenseBlock(off.roles.holder).player.offensePosition);
}

void FillFormations(RunPlayInputs& in, const Snap& snap) {
  const FormationTables& t = kFormationTables;
  const OffensiveCall& oc = snap.game.offense;
  const auto off = snap.effectiveOffense;
  const auto def = snap.effectiveDefense;
  const int backs = t.formationRBCount[off];
  // The snap driver counts the tight ends that actually stand in a
  // three-back formation's receiver slots; other formations have their own.
  const int tightEnds = backs == 3 ? snap.game.drive.FormationTECount : t.formationTECount[off];
  in.FormationRBCount = backs;
  in.FormationTECount = tightEnds;
  in.RBCount = backs - snap.SplitWideIn(oc.RbWideFlags, oc.RbWidePlayers, 3, "RB");
  in.TECount = tightEnds - snap.SplitWideIn(oc.TeWideFlags, oc.TeWidePlayers, 5, "TE");
  in.WRCount = t.formationWRCount[off];
  const int linemen = t.formationDLCount[def];
  in.DLCount = linemen;
  in.LBCount = t.formationLBCount[def];
  in.DBCount = t.formationDBCount[def];

  for (int k = 1; k <= 6; ++k) {
    RunSlotPlayer& p = in.Slots[k];
    const int player = snap.OffensePlayerAt(k);
    const PlayerBlock& b = snap.OffenseBlock(player);
    p.Slot = player;
    p.Label = snap.OffenseLabel(k);
    p.OffensePosition = StoredPosition(b.player.offensePosition);
    p.RunBlockRating = b.ratings.runBlockRating;
    p.WorkhorseBonus = snap.off.lossFactors.RunWorkload.OrNone(player);
    p.Audible = b.depth.audibleRating;
    p.Age = b.player.age;
    p.SeasonYear = StatYear(b.realSeason, snap.off.team.seasonYear);
    p.PassAttempts = b.realSeason.passAttempts;
    p.Games = b.realSeason.games;
  }
  // Places past the line hold no lineman: they read as nobody's zeros, put
  // there without reading anybody. Kept loops: laid out place by place, the
  // eleven reads and conversions came to some fifteen hundred bytes of code,
  // fetched afresh on every run.
  const int places = static_cast<int>(in.DefLinemen.size());
  const int lastLineman = std::clamp(linemen, 0, places - 1);
#pragma GCC unroll 1
  for (int k = 1; k <= lastLineman; ++k) {
    const PlayerBlock& b = snap.DefenseBlock(snap.DefensePlayerAt(k));
    in.DefLinemen[k] = {static_cast<double>(b.ratings.runDefenseRating), static_cast<double>(b.realSeason.stuffs)};
  }
#pragma GCC unroll 1
  for (int k = lastLineman + 1; k < places; ++k) in.DefLinemen[k] = {};
}

void FillDefensiveCall(RunPlayInputs& in, const Snap& snap) {
  const Game& game = snap.game;
  const DefensiveCall& dc = game.defense;
  const MatchupTotals& mt = game.matchups;
  in.DefenseCall = dc.DefensivePlayCall;
  in.Attitude = dc.DefenseAttitude;
  in.CoverageKind = dc.CoverageKind;
  in.CoverageDepth = dc.CoverageDepth;
  in.LinePlay = dc.LinePlay;
  in.QBSpy = dc.QBSpy[snap.defenseSide];
  in.ShowCoverage = dc.ShowCoverageOption;
  in.BlitzOption = dc.BlitzOption;
  in.BlitzerCount = dc.BlitzerCount;
  in.SafetyBlitz = dc.SafetyBlitzing;
  in.CornerBlitz = dc.CornerbackBlitzing;
  in.RunSupport = dc.RunSupport;
  const int freeSafety = game.coverage.FreeSafetySlot;
  in.FreeSafetyRunDefense =
      snap.DefenseBlock(freeSafety >= 1 && freeSafety <= kFormationSlotCount ? snap.DefensePlayerAt(freeSafety) : 0)
          .ratings.runDefenseRating;
  in.DoubledReceiver = dc.DoubledReceiver;
  in.DoubledEntries = 0;
  for (int k = 1; k <= 5; ++k)
    if (dc.DoubledReceivers[k] >= 1) ++in.DoubledEntries;
  in.DoubleCoverageCount = mt.DoubledCount;
  in.DoubleCoverBacksAvailable = game.coverage.FreeDefensiveBacks;
  in.DeepCoverShift = dc.DeepCountAdjust;
  in.CoverShare = mt.NonBlitzShare;
  in.WatchFakes = game.kick.WatchFakes;
  // Compared as views, lengths first: the string's own compare called the
  // library's for the shorter text's letters on every run.
  in.FieldGoalWatchFakes = std::string_view(game.flow.FieldGoalDefenseChoice) == "WATCHFAKES";
  in.DefenseHoldMark = dc.DefenseHoldMark;
  in.DefenseFormation = snap.effectiveDefense;
}

void FillMatchups(RunPlayInputs& in, const Snap& snap) {
  const MatchupTotals& mt = snap.game.matchups;
  in.RunDefenseTotal = mt.TeamRunDefense;
  in.SkillBlockTotal = mt.SkillRunBlock;
  in.BaseSkillBlockTotal = mt.BaseSkillRunBlock;
  in.LineBlockTotal = mt.TeamRunBlock;
  in.DefenseRushTotal = mt.TeamOverallDefense;
  // The strengths of the called formations as their lineups stand.
  const FormationRatings& block = snap.off.formationRatings;
  const FormationRatings& defend = snap.def.formationRatings;
  const auto off = snap.calledOffense;
  const auto def = snap.calledDefense;
  in.BlockMiddle = block.FormationRunBlockMiddle[off];
  in.BlockLeft = block.FormationRunBlockLeft[off];
  in.BlockRight = block.FormationRunBlockRight[off];
  in.DefendMiddle = defend.FormationRunDefenseMiddle[def];
  in.DefendLeft = defend.FormationRunDefenseLeft[def];
  in.DefendRight = defend.FormationRunDefenseRight[def];
}

void FillCarrier(RunPlayInputs& in, const Snap& snap, int carrier) {
  const PlaySide& off = snap.off;
  const PlayerBlock& b = snap.OffenseBlock(carrier);
  const auto c = carrier;
  const bool alternate = snap.environment.rules.AlternateRealityMode == 1;
  RunCarrier& car = in.Carrier;
  car.Slot = carrier;
  car.SeasonYear = StatYear(b.realSeason, off.team.seasonYear);
  SetRunnerLine(car.Real, b.realSeason);
  SetRunnerCarries(car.Replay, b.replaySeason);
  SetRunnerCarries(car.ThisGame, off.gameStats.OrNone(c));
  car.Breakaway = b.depth.breakawayRating;
  car.RushingStyle = b.player.rushingStyle.empty() ? ' ' : b.player.rushingStyle[0];
  car.ShortYardage = b.depth.shortYardageRating;
  car.WorkhorseBonus = off.lossFactors.RunWorkload.OrNone(c);
  car.KeyedRunPenalty = off.lossFactors.KeyedRunLoss.OrNone(c);
  car.RunBlockRating = b.ratings.runBlockRating;
  car.RushUsageLevel = off.rushingUsageLevel.OrNone(c);
  car.Fatigue = off.fatigueMeter.OrNone(c);
  car.PlaysOut = off.playsOut.OrNone(c);
  car.OffensePosition = StoredPosition(b.player.offensePosition);
  car.Holder = carrier != 0 && carrier == off.roles.holder;
  const AlternateRealityRecord& season = off.load.alternateReality.OrNone(c);
  const double yardsFactor = alternate ? season.RushAverageFactor : kRealSeasonPercent;
  car.CarriesFactor = alternate ? season.RushUsage : kRealSeasonPercent;
  car.YardsFactor = yardsFactor;
  car.Age = b.player.age;

  const double attempts = b.realSeason.rushingAttempts;
  const double perCarry = attempts > 0 ? b.realSeason.rushingYards / attempts : 0;
  in.RunnerYardsPerCarry = alternate ? perCarry * yardsFactor / 100 : perCarry;
  in.RunnerLongRun = b.realSeason.longestRun;
  // E: the carrier's own league row in the season of his line.
  const int row = b.player.leagueOfOrigin == 0 ? 1 : b.player.leagueOfOrigin;
  in.EraYardsPerRush = snap.environment.era.EraYardsPerRush(row, RunEraYear(car.SeasonYear));
}

void FillRun(RunPlayInputs& in, const Game& game, const GameEnvironment& environment) {
  const Snap snap(game, environment);
  const int carrier = Snap::Player(game.offense.BallCarrier);
  FillSituation(in, snap);
  FillRules(in, snap);
  FillTeams(in, snap);
  FillOffensiveCall(in, snap, carrier, snap.SkillSlotOf(carrier));
  FillFormations(in, snap);
  FillDefensiveCall(in, snap);
  FillMatchups(in, snap);
  FillCarrier(in, snap, carrier);
}

void FillPassMatchups(PassMatchupFigures& m, const Snap& snap) {
  const Game& game = snap.game;
  const MatchupTotals& mt = game.matchups;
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
  m.DoubleCoverBacksAvailable = game.coverage.FreeDefensiveBacks;
  m.PassLengthWeight = mt.PassCallDepthCode;
  m.FreeSafetySlot = game.coverage.FreeSafetySlot;
  m.CarrierSlot = snap.SkillSlotOf(Snap::Player(game.offense.BallCarrier));
  // Outside a snap the route stands as called.
  m.RouteAtSnap = game.drive.RouteAtSnap.empty() ? std::string_view(game.offense.PassRoute)
                                                 : std::string_view(game.drive.RouteAtSnap);
  m.ComboDepths = game.offense.ComboDepths;
  m.PassSafeOption = game.flow.PassSafeOption;
  m.RunSafeOption = game.flow.RunSafeOption;
}

// The wind as WindText words it, viewing the weather's own letter rather
// than a text made for every pass.
std::string_view WindWord(const GameWeather& weather) {
  if (weather.WindSpeed <= 0) return {};
  return {&weather.WindDirection, 1};
}

// The "SCREEN" and "SHORT" entries of a receiver's targets by pass depth,
// the first table of his play-kind figures.
int ShortClassTargets(const PlayerPlayKindStats& kinds) { return kinds.byteTables[0][0] + kinds.byteTables[0][1]; }

void FillPassLeague(PassLeagueFigures& lg, const Snap& snap) {
  const Game& game = snap.game;
  const GameEnvironment& environment = snap.environment;
  const LeagueRulesRecord& rules = environment.rules;
  const PreparedGameValues& prep = game.prepared;
  lg.era = &environment.era;
  lg.GameEra = rules.GameEra;
  lg.LeagueLevel = rules.LeagueLevel;
  lg.SeasonUsagePenalties = rules.SeasonUsagePenalties != 0;
  lg.AlternateRealityRule = rules.AlternateRealityMode == 1;
  lg.OffenseAlternate = nullptr;
  lg.HomeFieldAdvantage = rules.HomeFieldOn != 0;
  lg.AudiblesPerHalf = rules.AudiblesPerHalf;
  lg.PrePlayAnalysis = rules.PrePlayAnalysis != 0;
  lg.GameInProgress = snap.InGame();
  lg.InstantMode = game.modes.InstantMode;
  lg.ComputerOnlyGame = game.situation.CoachControl[1] == 'C' && game.situation.CoachControl[2] == 'C';
  lg.PlayoffGameFlag = environment.program.PlayoffGameFlag;
  lg.LeagueCompletionAdjust = prep.norms[NormCategory::Completion];
  lg.LeagueInterceptionAdjust = prep.norms[NormCategory::Interception];
  lg.LeagueSackAdjust = prep.norms[NormCategory::Sack];
  lg.LeaguePassYardsAdjust = prep.norms[NormCategory::PassYards];
  lg.LeagueInterceptionReturnAdjust = prep.norms[NormCategory::InterceptionReturn];
  lg.HomeAdvantage = rules.HomeFieldAdvantage != 0 ? rules.HomeFieldAdvantage : game.weather.ParkHomeAdvantage;
  lg.WindDirection = WindWord(game.weather);
  lg.WindSpeed = game.weather.WindSpeed;
  lg.WeatherFactor = game.weather.WeatherFactor;
  // The analysis board's settings; a game shows its own.
  lg.HomeTeamCheck = snap.OffenseAtHome() ? 1 : 0;
  lg.BoardWindDirection = WindWord(game.weather);
  for (int side = 1; side <= kPlaySideCount; ++side) {
    const auto k = side;
    const PlaySide& s = game.Side(side);
    lg.TeamYardsPerCompletion[k] = prep.TeamYardsPerCompletion[k];
    lg.TeamRunShare[k] = prep.TeamRunPercent[k];
    lg.TeamCatchRating[k] = prep.TeamReceivingRating[k];
    lg.SeasonLengthBySide[k] = s.load.SeasonGames;
    lg.GamesPlayedBySide[k] = s.load.SideGamesPlayed;
  }
  // Only the target is asked about, so the roster is not walked on every
  // pass; every caller fills the figures after it settles the target.
  lg.TargetReceivingUsageLevel = 0;
  lg.TargetShortClassTargets = 0;
  const int target = game.offense.BallCarrier;
  if (IsPlaySide(game.situation.OffenseSide) && target >= 1 && target <= kMaxPlayerSlot) {
    const PlaySide& s = game.Side(game.situation.OffenseSide);
    lg.TargetReceivingUsageLevel = s.receivingUsageLevel[target];
    lg.TargetShortClassTargets =
        ShortClassTargets(s.players[target].playKindStats) + ShortClassTargets(s.gamePlayKindStats[target]);
  }
  lg.PasserHits = game.tables.PasserHits[snap.offenseSide].OrNone(game.snap.Passer);
  lg.DefenseHoldMark = game.defense.DefenseHoldMark;
  lg.PreThrowScrambleYards = game.drive.PasserScrambleYards;
  lg.FieldGoalDefenseChoice = game.flow.FieldGoalDefenseChoice;
}

// The offence's alternate seasons as the pass formulas read them.
void FillOffenseAlternate(PassFormulaFigures& f, const Snap& snap) {
  if (!f.league.AlternateRealityRule) return;
  BySlot<PassAlternateFactors>& table = f.offenseAlternate.emplace();
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const AlternateRealityRecord& season = snap.off.load.alternateReality[slot];
    PassAlternateFactors& a = table[slot];
    a.CompletionFactor = season.CompletionFactor;
    a.InterceptionFactor = season.InterceptionFactor;
    a.PassingFactor = season.PassAverageFactor;
    a.ReceivingYardsFactor = season.ReceivingAverageFactor;
    a.AlternateCatchRating = season.Receiving;
  }
  f.league.OffenseAlternate = &table;
}

void FillPass(PassFormulaFigures& f, const Game& game, const GameEnvironment& environment) {
  const Snap snap(game, environment);
  FillPassMatchups(f.matchups, snap);
  FillPassLeague(f.league, snap);
  FillOffenseAlternate(f, snap);
}

}  // namespace

// A snap fills the inputs over their plain defaults: an unset mark (a NaN)
// reaching a formula in play would turn into undefined yards. The checks
// below fill the same inputs over the marks instead.
RunPlayInputs RunPlayInputsFrom(const Game& game, const GameEnvironment& environment) {
  RunPlayInputs in;
  FillRun(in, game, environment);
  return in;
}

void FillRunPlayInputs(RunPlayInputs& inputs, const Game& game, const GameEnvironment& environment) {
  FillRun(inputs, game, environment);
}

PassFormulaFigures::PassFormulaFigures(const Game& game, const GameEnvironment& environment) {
  FillPass(*this, game, environment);
}

PassFormulaFigures PassFormulaFiguresFrom(const Game& game, const GameEnvironment& environment) {
  return PassFormulaFigures(game, environment);
}

void FillPassFormulaFigures(PassFormulaFigures& figures, const Game& game, const GameEnvironment& environment) {
  FillPass(figures, game, environment);
}

std::vector<std::string> UnfilledRunInputs(const Game& game, const GameEnvironment& environment) {
  RunPlayInputs filled;
  RunPlayInputs twin;
  MarkFormulaInputsUnset(filled, false);
  MarkFormulaInputsUnset(twin, true);
  FillRun(filled, game, environment);
  FillRun(twin, game, environment);
  return UnsetFormulaInputs(filled, twin);
}

std::vector<std::string> UnfilledPassInputs(const Game& game, const GameEnvironment& environment) {
  PassFormulaFigures filled;
  PassFormulaFigures twin;
  MarkFormulaInputsUnset(filled.matchups, false);
  MarkFormulaInputsUnset(filled.league, false);
  MarkFormulaInputsUnset(twin.matchups, true);
  MarkFormulaInputsUnset(twin.league, true);
  FillPass(filled, game, environment);
  FillPass(twin, game, environment);
  std::vector<std::string> unset;
  for (const std::string& name : UnsetFormulaInputs(filled.matchups, twin.matchups))
    unset.push_back("matchups." + name);
  for (const std::string& name : UnsetFormulaInputs(filled.league, twin.league)) unset.push_back("league." + name);
  return unset;
}

}  // namespace fb
