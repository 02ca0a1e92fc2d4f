/*
 * Readies a Game for its opening kickoff, clearing what an earlier game in the same object left
 * behind. PrepareGame runs the whole sequence: it empties tables and states, works out figures for
 * `game.prepared` from the two sides' season records, and sets the opening situation from the
 * rules. The helpers in the unnamed namespace each supply one step of it, while LeagueAllowsNorms
 * and DefensiveLogPlausible decide whether the league's norms are applied at all. Both sides must
 * be loaded beforehand, because their rosters, season lines and scouting logs are read here. Side
 * 1 is the visitor and side 2 the home team.
 */
#include "engine/GamePreparation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/PassFormula.h"
#include "store/PositionCodes.h"
#include "store/RandomDraw.h"
#include "team/LoadChecks.h"

namespace fb {

namespace {

constexpr std::string_view kCollegeLevel = "C";
constexpr int kFirstLeague = 1;
constexpr int kOpeningTimeouts = 3;
constexpr int kFirstDecadeEra = 2;  // "1920's"
constexpr int kLastDecadeEra = 10;  // "2000's"
constexpr std::string_view kFirstPeriodText = "1st Quarter";
// A player rests toward a full meter from 5 plays per step of his
// durability letter above 'b'.
constexpr int kRestPlaysPerDurabilityStep = 5;
constexpr int kNoDurabilityLetter = 'b';

// An empty name and one made only of blanks both count as no city, so blank-padded names do not
// make a slot look filled.
bool HasCity(const std::string& city) { return city.find_first_not_of(' ') != std::string::npos; }

int GamesPlayed(const TeamRecord& team) { return team.won + team.lost + team.tied; }

// The test against 0 keeps a side without a team number from claiming slots whose own team number
// is 0.
bool OwnPlayer(const PlaySide& side, int slot) {
  return side.players[slot].player.teamNumber == side.teamNumber && side.teamNumber != 0;
}

// Compares the share of runs in the real season with the share in the replay so far, counting
// sacks as pass plays. The ratio is cubed to strengthen the correction, then held to 0.7..1.3. A
// real 420 runs in 1000 plays against 200 in 500 replayed gives 0.42 / 0.40 = 1.05, cubed about
// 1.16; a ratio of 1.1 would give 1.331 and is cut to 1.3. Only the side's own players count.
double RunShareFactorOf(const PlaySide& side) {
  double r1 = 0, d1 = 0, r2 = 0, d2 = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OwnPlayer(side, p)) continue;
    const PlayerBlock& b = side.players[p];
    r1 += b.realSeason.rushingAttempts;
    d1 += b.realSeason.passAttempts + b.realSeason.timesSacked;
    r2 += b.replaySeason.rushingAttempts;
    d2 += b.replaySeason.passAttempts + b.replaySeason.timesSacked;
  }
  // With at most 100 real plays or 40 replayed ones the shares mean too little, and 1.0 leaves
  // things as they are. Passing this test also means that neither sum of plays below can be zero.
  if (r1 + d1 <= 100 || r2 + d2 <= 40) return 1.0;
  // A replay without a single run gives no share to compare with.
  if (r2 <= 0) return 1.0;
  const double ratio = (r1 / (r1 + d1)) / (r2 / (r2 + d2));
  return std::clamp(ratio * ratio * ratio, 0.7, 1.3);
}

// Rates how far a college side's plays per game lie above a partly random threshold, from its real
// season. There is no team total to read, so the highest games figure of any player stands for the
// team's games, and rushes and passes are summed over all slots.
int CollegeHurryLevelOf(const PlaySide& side) {
  int games = 0;
  double snaps = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerStatLine& real = side.players[p].realSeason;
    games = std::max<int>(games, real.games);
    snaps += real.rushingAttempts + real.passAttempts;
  }
  // The threshold is drawn for every college side, whatever its games.
  const int threshold = 65 + RollNumber(10);
  // Besides ruling out short seasons, this keeps the division below from ever seeing zero games.
  if (games < 10) return 0;
  const double perGame = snaps / games;
  if (!(perGame > threshold)) return 0;
  // Each 1.5 plays above 70 is worth one level: 79 a game gives 9 / 1.5 = 6, and 85 or more
  // reaches the cap of 10.
  return std::min(10, static_cast<int>(std::floor((perGame - 70) / 1.5)));
}

void ResetFatigueCounters(PlaySide& side) {
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    FatigueCounters& f = side.fatigue[p];
    f.PeriodPlays = 0;
    f.ConsecutivePlays = 0;
    f.ExtraRecovery = 0;
    const int letter = side.players[p].depth.durabilityQualifier;
    // The letter is used as a character code: 'b' gives 0 plays, 'e' is three steps above it and
    // gives 15.
    f.RestPlays = kRestPlaysPerDurabilityStep * (letter - kNoDurabilityLetter);
  }
}

// Goes through pointers to the tallies so that one assignment zeroes each of them for all sides. A
// new per-side tally in PerGameTables has to be listed here or cleared in PrepareGame, or it
// carries over into the next game.
void ResetSideTallies(PerGameTables& t) {
  for (BySide<int>* tally : {&t.FirstDowns, &t.PenaltiesBySide, &t.PenaltyYardsBySide}) *tally = {};
  for (BySide<std::int32_t>* tally : {&t.TeamRushAttempts,
                                      &t.TeamRushYards,
                                      &t.TeamRushTDs,
                                      &t.TeamPassAttempts,
                                      &t.TeamCompletions,
                                      &t.TeamPassYards,
                                      &t.TeamTouchdownPasses,
                                      &t.TeamSacksTaken,
                                      &t.YardageTally,
                                      &t.TeamInterceptionsThrown,
                                      &t.TeamInterceptions,
                                      &t.TeamInterceptionYards,
                                      &t.TeamFumbles,
                                      &t.GameTurnovers,
                                      &t.TeamSafeties,
                                      &t.TeamNetOffense,
                                      &t.TeamPunts,
                                      &t.TeamPuntYards,
                                      &t.TeamPuntReturns,
                                      &t.TeamPuntReturnYards,
                                      &t.TeamKickReturns,
                                      &t.TeamKickReturnYards,
                                      &t.TeamExtraPointAttempts,
                                      &t.TeamExtraPointsMade,
                                      &t.TeamFieldGoalAttempts,
                                      &t.TeamFieldGoalsMade})
    *tally = {};
}

// Stores the side's passing figures under its side number, so entry 0 is not written. The run
// share loses its fraction in the conversion: 46.8 is kept as 46.
void SetTeamProfile(const PlaySide& side, int s, PreparedGameValues& values) {
  const TeamPassFigures figures = ComputeTeamPassFigures(side);
  const auto i = static_cast<std::size_t>(s);
  values.TeamYardsPerCompletion[i] = figures.yardsPerCompletion;
  values.TeamRunPercent[i] = static_cast<int>(figures.runShare);
  values.TeamReceivingRating[i] = figures.catchRating;
}

// Fills the norms only when both teams have a record, both scouting logs look plausible and the
// league qualifies. Each early return leaves `values.norms` as the caller cleared it. The cache is
// asked last, so a game that fails a test never calls on it. The visitor's season year serves for
// both sides.
void ComputeNorms(Game& game, PreparedGameValues& values, GameEnvironment& env) {
  const PlaySide& visitor = game.Side(1);
  const PlaySide& home = game.Side(2);
  if (GamesPlayed(visitor.team) <= 0 || GamesPlayed(home.team) <= 0) return;
  for (const PlaySide* side : {&visitor, &home}) {
    if (!DefensiveLogPlausible(side->load.scoutDefense, side->team.seasonYear)) return;
  }
  if (!LeagueAllowsNorms(env)) return;
  const LeagueNorms& norms = env.norms.Get();
  values.norms.LeaguePlaysPerGame = LeaguePlaysPerGame(norms);
  ComputeNormAdjustments(norms, visitor.team.seasonYear, env.era, values.norms);
}

}  // namespace

// Starts from "allowed" and lets each rule withdraw it; no later rule can restore it. Only slots
// with a city are looked at. A league without any named team keeps year 0: it passes when no era
// is set, but fails against a decade era.
bool LeagueAllowsNorms(const GameEnvironment& env) {
  const LeagueTeamList& teams = env.league.teams;
  bool allowed = true;
  bool mixed = false;
  bool allCollege = true;
  bool first = true;
  int leagueYear = 0;
  int teamCount = 0;
  for (int n = 1; n <= kTeamSlotCount; ++n) {
    if (!HasCity(teams.TeamCities[n])) continue;
    const TeamRecord& team = teams.CompareTeams.at(n);
    ++teamCount;
    if (first) {
      leagueYear = team.seasonYear;
      first = false;
    } else if (team.seasonYear != leagueYear) {
      // `leagueYear` stays the year of the first named team, and one team from another year is
      // enough to rule the norms out.
      allowed = false;
      mixed = true;
    }
    if (team.levelCode != kCollegeLevel) allCollege = false;
  }
  if (env.rules.IsPlayoffFolder == 1) allowed = false;
  // An all-college league needs at least half as many teams as the era table's games figure.
  // Dividing by 2.0 keeps the fraction: for a figure of 11 the limit is 5.5, so five teams are too
  // few and six are enough.
  if (allCollege && leagueYear > 1920 && leagueYear < 2050 &&
      teamCount < env.era.EraGames(kFirstLeague, leagueYear) / 2.0) {
    allowed = false;
  }
  const int era = env.rules.GameEra;
  if (era != 0) {
    if (mixed) allowed = false;
    // Era n covers the years 1900 + 10n to 1909 + 10n, so era 8 accepts 1980 to 1989. Eras outside
    // the decade range put no limit on the year.
    if (era >= kFirstDecadeEra && era <= kLastDecadeEra &&
        (leagueYear < 1900 + 10 * era || leagueYear > 1909 + 10 * era)) {
      allowed = false;
    }
  }
  return allowed;
}

// Judges whether the mix of defensive calls could come from real play-calling. Entries without a
// down from 1 to 4 are skipped, and a prevent call counts as a pass call. Other calls count only
// in the total, so the two shares need not add up to 1.
bool DefensiveLogPlausible(const ScoutingLog& log, int seasonYear) {
  double n = 0, runs = 0, passes = 0;
  for (int e = 0; e < ScoutingLog::kEntryCount; ++e) {
    const int down = log.Down(e);
    if (down < 1 || down > 4) continue;
    ++n;
    const auto call = log.DefensiveCall(e);
    if (call == ScoutingLog::kRunCall) ++runs;
    if (call == ScoutingLog::kPassCall || call == ScoutingLog::kPreventCall) ++passes;
  }
  // Small logs and seasons before 1950 are accepted unjudged, which also keeps an empty log from
  // dividing by zero.
  if (n < 50 || seasonYear < 1950) return true;
  const double passShare = passes / n;
  const double runShare = runs / n;
  // The limit on runs holds only after 1979: with 75% run and 20% pass calls, a 1985 log is
  // rejected while a 1975 log passes.
  return !(passShare < 0.1 || passShare > 0.8 || (runShare > 0.7 && seasonYear > 1979) || runShare < 0.01);
}

// The order matters in places: defaults are set before the steps that may leave them alone, and
// the log is reset before its first row is written. A new field that lasts for one game needs its
// reset here, unless the struct holding it is already replaced whole.
void PrepareGame(Game& game, GameEnvironment& env) {
  PreparedGameValues& values = game.prepared;
  PerGameTables& tables = game.tables;
  const LeagueRulesRecord& rules = env.rules;
  constexpr std::array<int, 2> kGameSides = {1, 2};
  const auto at = [](int s) { return static_cast<std::size_t>(s); };

  // The league team of each side as the end of the game books it.
  for (int side = 1; side <= kPlaySideCount; ++side)
    game.SideTeamNumber[side] = std::as_const(game).Side(side).teamNumber;
  tables.EjectedPlayers = {};
  tables.TimeOfPossession = {};
  tables.PasserHits = {};
  tables.PlayerRemarkMade = {};
  tables.SideRemarkMade = {};
  tables.PasserHitsRemarkMade = {};
  tables.PredictableRoutesTold = {};
  tables.SeasonHighNoted = {};
  // The snap driver's values, the drive-start formations and `BallSpotAtSnap`
  // among them: its game-long counters start again with the game.
  game.drive = {};
  // A ticker file that failed the last game is told of again in this one.
  game.ticker = {};
  // A new game asks again before it replaces another's saved game.
  game.resumePoint = {};
  // The era table may have been rebuilt since the last game in this Game.
  game.matchups.EraNormsBySide = {};
  // Positions may have been edited, or players moved, since the sides loaded.
  // A side not made yet has no players, and its readers pack for themselves.
  for (int side = 1; side <= kPlaySideCount; ++side)
    if (game.SideMade(side)) CodePlayerPositions(game.Side(side));
  game.modes.AutoplayExitRequested = 0;
  // Must come before ComputeNorms, which writes nothing when a test fails; otherwise the last
  // game's norms would stay in force.
  values.norms = {};

  ComputeNorms(game, values, env);

  // 1.0 is the neutral factor. It stands when the sides come from different seasons, and for a
  // side that has no games in its record.
  values.RunShareFactor.fill(1.0);
  if (game.Side(1).team.seasonYear == game.Side(2).team.seasonYear) {
    for (int s : kGameSides) {
      if (GamesPlayed(game.Side(s).team) > 0) values.RunShareFactor[at(s)] = RunShareFactorOf(game.Side(s));
    }
  }

  tables.InjuryHistoryLines.clear();
  tables.InjuryHistoryPending.clear();
  for (int s : kGameSides) ResetFatigueCounters(game.Side(s));

  // Zeroed for both sides first, because the loop below sets a level only for college teams.
  values.CollegeHurryLevel = {};
  for (int s : kGameSides) {
    if (game.Side(s).team.levelCode == kCollegeLevel)
      values.CollegeHurryLevel[at(s)] = CollegeHurryLevelOf(game.Side(s));
  }

  // The held-out marks and the usage levels are the team load's,
  // which has already run for both sides.
  game.flow.BlowoutMode = false;
  game.flow.CrunchTimeNow = 0;
  game.modes.KickoffSpotAdjustment = 0;
  game.penalty = PenaltyState{};
  game.flow.AudibleBoxBusy = 0;
  game.swaps = {};
  tables.OffenseStartersLogged = {};
  tables.DefenseStartersLogged = {};
  tables.ScoringPlayFilmIndex.clear();
  game.situation.TempoBeforeStop = 0;
  tables.BlitzCounts = {};
  tables.OvertimePossessed = {};
  tables.DriveChartCount = 0;
  tables.DriveStartText.clear();
  tables.DriveStartTextSeconds = -1;
  game.drive.DriveResultText.clear();
  tables.DriveChartLines.clear();
  tables.DriveLineOwed = 0;
  // The booking's and the box score's own records start again with the
  // game too: a game played on a used Game must not show the last one's.
  tables.DriveChartFilmIndex.clear();
  tables.DriveStartQuarter = 0;
  tables.DriveStartSpot.clear();
  tables.ClockText.clear();
  tables.ClockTextNoted = false;
  tables.HighlightCount = 0;
  tables.HighlightPlays.clear();
  tables.FilmFileName.clear();
  tables.GameDateText.clear();
  tables.BoxTextFilmIndex.clear();
  for (int s : kGameSides) {
    PlaySide& side = game.Side(s);
    side.restingPlayerEntered = {};
    side.playsOut = {};
    side.injurySaved = {};
    // ResetFatigueCounters leaves these two counters alone, so they are cleared here, for every
    // slot.
    for (FatigueCounters& f : side.fatigue) f.ConsecutiveCarries = f.ConsecutiveTargets = 0;
    game.coverage.RotateCoverageWhenBlitzing[at(s)] = 1;
    // A team's challenge counters of the game start again with each game.
    side.misc.bytePair194[kGameElement] = 0;
    side.misc.bytePair196[kGameElement] = 0;
  }
  game.challenge = ChallengeState{};

  ResetReceiverCoverClasses(game.coverage);
  for (int s : kGameSides) {
    PlaySide& side = game.Side(s);
    for (auto& line : side.gameStats) line.games = 0;
    SettleTeamPlays(side);
    for (PlayerBlock& block : side.players) ClearGameCounters(block.depth);
  }

  for (int s : kGameSides) SetTeamProfile(game.Side(s), s, values);

  game.injury = InjuryState{};
  game.injuryCheck = InjuryCheckState{};
  for (auto& notes : tables.InjuryNotes) notes.clear();
  game.kick.WatchOnside = false;
  tables.PoorPlayWarningOn = {};
  tables.PreviousDefenseCallShown = {"BASIC", "MAN", "NORMAL", "NORMAL"};
  tables.OffenseCallLogs = {};
  tables.DefenseCallLogs = {};
  tables.OffenseCallCount = {};
  tables.DefenseCallCount = {};
  values.TrickPlayCount = {};
  for (int s : kGameSides) {
    tables.PoorPlayWarningOn[at(s)] = 1;
    game.situation.AudiblesLeft[at(s)] = rules.AudiblesPerHalf;
  }

  values.line = ComputeGameLine(game, rules, env.parks);

  // A fresh log holds an empty film, drive grid and traces; the room the
  // last game's took is kept.
  tables.ScoringSummaryCount = 1;
  // The count set above starts at 1 while this list is empty, so the count is not the list's size.
  tables.ScoringSummaryLines.clear();
  game.situation.FilmPlayCount = 0;
  game.log.Reset();
  for (int s : kGameSides) game.situation.ChallengesLeft[at(s)] = rules.ChallengesPerGame;
  game.flow.ConversionKind.clear();
  game.flow.OvertimeSeriesCount = {};
  game.modes.PossessionOvertime = 0;
  game.defense.QBSpy = {};

  for (int s : kGameSides) {
    PlaySide& side = game.Side(s);
    side.gameLineStats = {};
    side.gamePlayKindStats = {};
  }

  game.situation.PlayIndex = 0;
  game.log.PlayListText.Clear();
  game.shown = {};
  game.situation.Quarter = 1;
  // The clock runs in seconds while the rules give minutes: 15 becomes 900.
  game.situation.ClockSeconds = rules.QuarterMinutes * 60;
  game.situation.Tempo = 0;
  tables.TwoMinuteWarningGiven = {};
  tables.QuarterScores = {};
  game.defense.CoverageKind = "MAN";
  game.defense.CoverageDepth = "NORMAL";
  game.coverage.CornerbacksSwapped = {};
  // Sides are numbered from 1, so 0 means no side has been settled yet, here and for the
  // second-half sides below.
  values.CoinTossWinner = 0;
  values.CoinTossLoser = 0;
  game.modes.CoinTossDone = false;
  game.situation.SecondHalfOffenseSide = 0;
  game.situation.SecondHalfDefenseSide = 0;
  // The ball's spot is counted from the opposite goal line to the rule's: a kickoff from the 35
  // puts it at 65. The prepared value keeps the rule's own number.
  game.situation.BallSpot = 100 - rules.KickoffSpot;
  values.KickoffSpot = rules.KickoffSpot;
  // Provisional sides, so that code reading them before the coin toss finds valid numbers; the
  // toss sets the real ones.
  game.situation.OffenseSide = 1;
  game.situation.DefenseSide = 2;

  SelectActivePlatoons(game, rules);

  tables.MvpText.clear();
  game.situation.PlayBoxState = PlayBoxCode::Kickoff;
  tables.PlayInjuryList.clear();
  // A caller that wants instant mode or an automatic toss has to set it after this call, which
  // switches both off.
  game.modes.InstantMode = false;
  values.AutoCoinToss = false;
  // The grid opens with one row in use, the heading for the first quarter written next. That write
  // has to follow the log's reset above, which would empty it.
  game.situation.DriveGridRowCount = 1;
  game.log.Row(1).SetColumn(DriveGridColumn::ResultText, kFirstPeriodText);

  for (int s : kGameSides) ResetTeamMiscCounters(game.Side(s).misc);
  game.flow.ThirdDownAttempts = {};
  game.flow.ThirdDownConversions = {};
  tables.FourthDownAttempts = {};
  tables.FourthDownConversions = {};
  ResetSideTallies(tables);
  for (int s : kGameSides) game.situation.TimeoutsLeft[at(s)] = kOpeningTimeouts;

  // The narration's generator: one draw of the game's seeds it, so a seeded
  // game tells the same words, and the words never move the game's draws.
  game.narrationDraws = LocalDraws(static_cast<std::uint64_t>(env.draws.Real() * 0x1.0p53));
}

}  // namespace fb
