/*
 * Compares a league's real season statistics with its replay statistics and returns the result as
 * lines of text. LeagueStatCheck loads the listed teams twice: the first pass sums team totals and
 * scouting logs, the second sums the players. Both passes feed one StatCheckTotals, which holds a
 * real set and a replay set of the same shape so that one figure function can serve both columns.
 * StatCheckWriter then turns the sums and the calibration counters into lines, section by section.
 * The order of sections matters, because some of them raise zero divisors in the shared totals
 * after printing the true counts.
 */
#include "tools/LeagueStatCheck.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "postgame/FixedColumnText.h"
#include "reports/league/LeagueReportTeams.h"
#include "store/FormationLineups.h"
#include "store/PlayerRecords.h"
#include "store/ScheduleFile.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

// Bytes per game in the SCORES file; the file's size divided by this gives the number of games
// scored.
constexpr int kScoresRecordLength = 80;
// Running backs are classed by real carries per game in steps of five, so classes 0 to 20 reach
// just under 105 carries. The report prints classes 5 down to 0.
constexpr int kRbLoadClasses = 21;
// Styles are numbered from 1 and 0 stands for no known style, so arrays indexed by style need one
// element more than this.
constexpr int kRbStyles = 3;
constexpr int kRbBands = 5;
// The first five classes share the percentage column of the depth table; the sixth is the "Misc"
// row, which stands outside that share.
constexpr int kDepthClasses = 6;
// The table by real games played has rows 1 to 16. A player with more real games than this is left
// out of it, which also keeps the array index in range.
constexpr int kGamesTableRows = 16;

// A division the check leaves unguarded in its formulas: a zero divisor
// shows 0 rather than a figure of nothing.
double CheckDiv(double a, double b) { return b == 0 ? 0 : a / b; }

// Position and style codes are compared as exact text, so padding has to go first. Only spaces are
// stripped, and a field of nothing but spaces comes back empty, which callers read as "no
// position".
std::string CheckTrimmed(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  // The end is settled first and bounds this search, so an all-blank field stops at begin equal to
  // end and gives an empty string.
  std::size_t begin = 0;
  while (begin < end && s[begin] == ' ') ++begin;
  return std::string(s.substr(begin, end - begin));
}

// An infinite or undefined figure is formatted as 0, which covers the divisions made without
// CheckDiv.
std::string CheckF(const char* pattern, double x) { return FormatMask(std::isfinite(x) ? x : 0, pattern); }
// The number already carries a leading space or minus sign from StatCheckText; the trailing space
// separates it from whatever follows.
std::string CheckCount(double x) { return StatCheckText(x) + " "; }
std::string CheckDashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }
// Right-aligns by cutting from the left, so the caller must put enough blanks in front: seven
// characters of "    " and " 12" cut to 5 leave "   12". Shorter text is returned as it is,
// without padding.
std::string CheckRight(std::size_t n, const std::string& s) { return s.size() <= n ? s : s.substr(s.size() - n); }

// One statistics set's sums: the real season (set 1) or the replay (set 2).
struct StatCheckSetTotals {
  // Runs after the member initializers below, so it overrides their zeros. The replay set's
  // receptions start at 1 to serve as divisors; the real set's start at 0, and the writer handles
  // that case where it divides.
  explicit StatCheckSetTotals(bool replay) {
    if (replay) rbReceptions = wrReceptions = teReceptions = 1;
  }
  // These start at 1 so that they can be divisors even when no player adds to them. The extra 1
  // stays in the sums: 500 completions on 800 attempts are held as 501 and 801, and printed totals
  // include it.
  double kickReturns = 1, puntReturns = 1, rushAttempts = 1, passAttempts = 1, completions = 1, interceptionsThrown = 1;
  double rbReceptions = 0, wrReceptions = 0, teReceptions = 0;
  // The two point sums differ in how a touchdown pass is credited: scorerPoints counts it through
  // the receiver, passerPoints through the passer. Over a whole league they should come out close
  // together.
  double scorerPoints = 0, passerPoints = 0, touchdowns = 0, xpTried = 0, xpMade = 0, fgTried = 0, fgMade = 0;
  double racYards = 0, drops = 0, rbRac = 0, wrRac = 0, teRac = 0;
  double rbReceivingYards = 0, wrReceivingYards = 0, teReceivingYards = 0;
  double rbReceivingTd = 0, wrReceivingTd = 0, teReceivingTd = 0;
  double interceptionReturnYards = 0, puntReturnTd = 0;
  // puntsAgain is a second copy of punts. Punting raises a replay punts of 0 to 1 for its average,
  // while the copy keeps the true count for a later line.
  double punts = 0, puntsAgain = 0, puntsBlocked = 0, puntTouchbacks = 0, puntYards = 0;
  double sacks43 = 0, sacks34 = 0, lineSacks43 = 0, lineSacks34 = 0;
  double kickReturnYards = 0, kickReturnTd = 0, puntReturnYards = 0, fairCatches = 0;
  // Punt returns by players who scored on one in the real season. The real line decides membership
  // for both sets, so both columns cover the same men.
  double tdReturnerPuntReturns = 0, tdReturnerPuntReturnYards = 0;
  double rushingTd = 0, passingTd = 0, rushYards = 0;
  double wrRushAttempts = 0, wrRushYards = 0, rbRushAttempts = 0, rbRushYards = 0;
  // The first index is the class of five real carries per game, the second the running style from
  // 1 to 3; style index 0 stays unused.
  std::array<std::array<double, kRbStyles + 1>, kRbLoadClasses> rbLoadAttempts{}, rbLoadYards{};
  std::array<double, kRbBands> rbBandAttempts{}, rbBandYards{};  // 20+, 15+, 10+, 5+, 0+
  // Passers with at least 300 real attempts, and below those with at least 500. A passer with 500
  // is summed in both groups.
  double pass300Attempts = 0, pass300Completions = 0, pass300Yards = 0;
  double pass500Attempts = 0, pass500Completions = 0, pass500Yards = 0;
  double qbRushAttempts = 0, qbRushYards = 0, qbGames = 0;
  double safetyInts = 0, cornerbackInts = 0, lineInts = 0;
  double lbSacks = 0, lbInts = 0, lbIntYards = 0, lbIntTd = 0;
  double backSacks = 0, backInts = 0, backIntYards = 0, backIntTd = 0;
  // Index 0 is the line, 1 the linebackers, 2 the backs; deflectionGroups uses the same order.
  std::array<double, 3> tackles{};
  double deepYards = 0, deepReceptions = 0, hurries = 0, deflections = 0;
  std::array<double, 3> deflectionGroups{};
  double passingYards = 0, timesSacked = 0, fumbles = 0, fumbleTd = 0, interceptionReturnTd = 0;
  // touches is not summed player by player. LeagueStatCheck derives it once the player pass is
  // over, and the fumble percentages divide by it.
  double qbFumbles = 0, centerFumbles = 0, touches = 0;
};

// The real set's expectations: the replay volume at the real rates.
struct StatCheckExpectations {
  double rushYards = 0, passingYards = 0, completions = 0, interceptions = 0, passingTd = 0, sacks = 0;
  // These count players, not plays: one for each man whose longest replay gain goes far beyond his
  // longest real one.
  double rareRuns = 0, rareCatches = 0, rareKickReturns = 0, rarePuntReturns = 0, rareIntReturns = 0;
};

// Everything the writer needs, gathered in one place. LeagueStatCheck fills it, and the writer
// takes it by non-const reference because it adjusts some divisors while printing.
struct StatCheckTotals {
  StatCheckSetTotals real{false};
  StatCheckSetTotals replay{true};
  StatCheckExpectations expected;
  double realTeamGames = 0, replayTeamGames = 1, internetWins = 0, firstDowns = 0, computerFirstDowns = 0;
  double thirdDownAttempts = 0, thirdDownConversions = 0, teamPenalties = 0, teamPenaltyYards = 0;
  double defensivePlays = 0, backsOnField = 0, runCalls = 0, passCalls = 0, shortCoverages = 0, deepCoverages = 0;
  double keyedPlays = 0, doubledPlays = 0, blitzPlays = 0, blitzers = 0, offensivePlays = 0, receiversOnField = 0;
  double overusedQuarterbacks = 0, overusedSkill = 0, overusedLinemen = 0, overusedDefenders = 0;
  // Indexed by a player's real games, 1 to 16, with element 0 unused. The first sums the replay
  // games played, the second the games their teams played, so their quotient is a share of
  // availability.
  std::array<double, kGamesTableRows + 1> gamesTableReplay{}, gamesTableTeam{};
  std::array<double, 3> durabilityGames{}, durabilityPlays{};  // 99, 100, 101
  // Passing sums by depth class for the replay, taken from the players' line statistics rather
  // than from either season line.
  std::array<double, kDepthClasses> depthAttempts{}, depthCompletions{}, depthYards{}, depthTd{}, depthInts{};
  // The two "real50" figures count players whose longest real gain was 50 yards or more, since a
  // season line holds a man's longest gain and not a count of long ones.
  double playerPenalties = 0, real50Runners = 0, real50Receivers = 0;
  int lastYear = 0;
  int teams = 0;
  // Games according to the size of the SCORES file, used for the penalty averages. The replay team
  // games come from the schedule instead.
  double scoredGames = 0;
};

// An exact comparison against a list of codes. Combined positions such as "DE-LB" match only where
// they are listed themselves.
bool CheckIs(std::string_view s, std::initializer_list<std::string_view> any) {
  for (const auto a : any)
    if (s == a) return true;
  return false;
}

// Adds one team's scouting logs to the league sums. Each log is a flat run of fixed-length
// entries, and the meaning of a value depends on its offset within the entry.
void AddStatCheckScouting(const TeamLoadState& logs, StatCheckTotals& t) {
  // Entry 3, offset 5 is element 3 * kEntryLength + 5. Nothing is range-checked here, so offsets
  // must stay below the entry length.
  const auto byte = [](const ScoutingLog& log, int entry, int offset) {
    return log.entries[static_cast<std::size_t>(entry * ScoutingLog::kEntryLength + offset)];
  };
  for (int e = 0; e < ScoutingLog::kEntryCount; ++e) {
    const ScoutingLog& d = logs.scoutDefense;
    const int down = byte(d, e, 0);
    // The down marks an entry as used. Anything outside 1 to 4, such as an entry of zeros, is
    // skipped before it can count as a play.
    if (down < 1 || down > 4) continue;
    t.defensivePlays += 1;
    const int formation = byte(d, e, 3);
    // The formation is a table index starting at 1, so a value outside the table adds no backs.
    // The play itself has already been counted in the divisor.
    if (formation >= 1 && formation <= kDefenseFormationCount)
      t.backsOnField += kFormationTables.formationDBCount[static_cast<std::size_t>(formation)];
    const int call = byte(d, e, 4);
    // A call other than 2, 3 or 4 adds to neither sum, so the run and pass shares in the report
    // need not add up to 100.
    if (call == 2) t.runCalls += 1;
    if (call == 3 || call == 4) t.passCalls += 1;
    const int cover = byte(d, e, 5);
    if (cover == 2 || cover == 5) t.shortCoverages += 1;
    if (cover == 3 || cover == 6) t.deepCoverages += 1;
    const int mark = byte(d, e, 7);
    if (mark == 1) t.keyedPlays += 1;
    if (mark == 2) t.doubledPlays += 1;
    const int blitzers = byte(d, e, 6);
    // Plays and blitzers are summed apart so the report can show both how often a blitz came and
    // how many men came with it: 10 blitzes with 15 men give 1.5 per blitz.
    if (blitzers > 0) {
      t.blitzPlays += 1;
      t.blitzers += blitzers;
    }
  }
  for (int e = 0; e < ScoutingLog::kEntryCount; ++e) {
    const ScoutingLog& o = logs.scoutOffense;
    const int down = byte(o, e, 0);
    // The offensive log follows the same rule: the down decides whether the entry holds a play.
    if (down < 1 || down > 4) continue;
    const int formation = byte(o, e, 3);
    if (formation >= 1 && formation <= kOffenseFormationColumns)
      t.receiversOnField += kFormationTables.formationWRCount[static_cast<std::size_t>(formation)];
    const int kind = byte(o, e, 4);
    // Only these kinds of play enter the divisor for receivers per play.
    if ((kind >= 1 && kind <= 6) || (kind >= 21 && kind <= 25)) t.offensivePlays += 1;
  }
}

// The season line stores its year as one byte counted from a base year. A result outside 1920 to
// 2100 is replaced by 2015, so the era tables are asked for a plausible season.
int StatCheckRealYear(const PlayerStatLine& line) {
  const int year = line.seasonYearByte + kSeasonYearByteBase;
  return year < 1920 || year > 2100 ? 2015 : year;
}

// Adds one season line of a player to one set. It runs twice per player, with s as the line to sum
// and real as his real line both times; tests on real put him in the same class in both sets, so
// the columns compare like with like.
void AddStatCheckSet(const PlayerBlock& b, const PlayerStatLine& s, const PlayerStatLine& real, int defenseFormation,
                     StatCheckSetTotals& t) {
  const PlayerRecord& p = b.player;
  const std::string off = CheckTrimmed(p.offensePosition);
  const std::string def = CheckTrimmed(p.defensePosition);
  const double returnTd =
      s.interceptionReturnTouchdowns + s.puntReturnTouchdowns + s.kickReturnTouchdowns + s.fumbleReturnTouchdowns;
  const double kicked = 3.0 * s.fieldGoalsMade + s.extraPointsMade;
  // Touchdowns count 6, field goals 3, extra points 1. A quarterback with one rushing and two
  // passing touchdowns adds 6 to the scorer sum and 18 to the passer sum; the other 12 scorer
  // points come from his receivers.
  t.scorerPoints += 6 * (s.rushingTouchdowns + s.receivingTouchdowns + returnTd) + kicked;
  t.passerPoints += 6 * (s.rushingTouchdowns + s.passingTouchdowns + returnTd) + kicked;
  t.touchdowns += s.rushingTouchdowns + s.receivingTouchdowns + returnTd;
  t.xpTried += s.extraPointsAttempted;
  t.xpMade += s.extraPointsMade;
  t.fgTried += s.fieldGoalsAttempted;
  t.fgMade += s.fieldGoalsMade;
  t.racYards += s.yardsAfterCatch;
  t.drops += s.drops;
  // Only the plain codes count here. A man listed as "RB-WR" or "TE-WR" adds to the overall sums
  // but to none of the three position groups.
  if (off == "RB") {
    t.rbRac += s.yardsAfterCatch;
    t.rbReceptions += s.receptions;
    t.rbReceivingYards += s.receivingYards;
    t.rbReceivingTd += s.receivingTouchdowns;
  } else if (off == "WR") {
    t.wrRac += s.yardsAfterCatch;
    t.wrReceptions += s.receptions;
    t.wrReceivingYards += s.receivingYards;
    t.wrReceivingTd += s.receivingTouchdowns;
  } else if (off == "TE") {
    t.teRac += s.yardsAfterCatch;
    t.teReceptions += s.receptions;
    t.teReceivingYards += s.receivingYards;
    t.teReceivingTd += s.receivingTouchdowns;
  }
  t.interceptionReturnYards += s.interceptionReturnYards;
  t.puntReturnTd += s.puntReturnTouchdowns;
  t.punts += s.punts;
  t.puntsAgain += s.punts;
  t.puntsBlocked += s.puntsBlocked;
  t.puntTouchbacks += s.puntTouchbacks;
  t.puntYards += s.puntingYards;
  // A "DE-LB" is taken as a lineman for sacks only when he has no pass defense rating; with one he
  // counts as a linebacker type and stays out of the line's sacks.
  const bool lineman = CheckIs(def, {"DL", "DT", "DE"}) || (def == "DE-LB" && b.ratings.passDefenseRating == 0);
  // The team's base formation decides the group: 1 goes to the 4-3 sums, 2 to the 3-4 sums, and
  // sacks under another base go to neither.
  if (defenseFormation == 1) {
    t.sacks43 += s.sacks;
    if (lineman) t.lineSacks43 += s.sacks;
  } else if (defenseFormation == 2) {
    t.sacks34 += s.sacks;
    if (lineman) t.lineSacks34 += s.sacks;
  }
  t.kickReturns += s.kickReturns;
  t.kickReturnYards += s.kickReturnYards;
  t.kickReturnTd += s.kickReturnTouchdowns;
  t.puntReturns += s.puntReturns;
  t.puntReturnYards += s.puntReturnYards;
  t.fairCatches += s.fairCatches;
  if (real.puntReturnTouchdowns > 0) {
    t.tdReturnerPuntReturns += s.puntReturns;
    t.tdReturnerPuntReturnYards += s.puntReturnYards;
  }
  t.rushingTd += s.rushingTouchdowns;
  t.passingTd += s.passingTouchdowns;
  t.rushAttempts += s.rushingAttempts;
  t.rushYards += s.rushingYards;
  // Unlike the receiving sums, the receivers' rushing sums do include "RB-WR" players.
  if (off == "WR" || off == "RB-WR") {
    t.wrRushAttempts += s.rushingAttempts;
    t.wrRushYards += s.rushingYards;
  }
  if (off == "RB") {
    t.rbRushAttempts += s.rushingAttempts;
    t.rbRushYards += s.rushingYards;
    // The 0.01 avoids dividing by zero games and pulls exact averages just below their boundary:
    // 320 carries in 16 games give 320 / 16.01 = 19.99, which falls in class 3 and in the 15+
    // band.
    const double perGame = real.rushingAttempts / (real.games + 0.01);
    const std::string style = CheckTrimmed(p.rushingStyle);
    const int styleClass = style == "B" ? 1 : style == "I" ? 2 : style == "O" ? 3 : 0;
    const int load = static_cast<int>(std::floor(perGame / 5));
    // An unknown style or a load outside the classes is left out of the load table, though the
    // back still counts in the bands below.
    if (styleClass > 0 && load >= 0 && load < kRbLoadClasses) {
      t.rbLoadAttempts[static_cast<std::size_t>(load)][static_cast<std::size_t>(styleClass)] += s.rushingAttempts;
      t.rbLoadYards[static_cast<std::size_t>(load)][static_cast<std::size_t>(styleClass)] += s.rushingYards;
    }
    // The floors run from high to low and the loop stops at the first one reached, so a back
    // enters just one band: 12 carries a game fail 20 and 15 and land in 10+.
    const std::array<double, kRbBands> floors{20, 15, 10, 5, 0};
    for (std::size_t band = 0; band < floors.size(); ++band) {
      if (perGame >= floors[band]) {
        t.rbBandAttempts[band] += s.rushingAttempts;
        t.rbBandYards[band] += s.rushingYards;
        break;
      }
    }
  }
  if (real.passAttempts > 299) {
    t.pass300Attempts += s.passAttempts;
    t.pass300Completions += s.completions;
    t.pass300Yards += s.passingYards;
  }
  if (real.passAttempts > 499) {
    t.pass500Attempts += s.passAttempts;
    t.pass500Completions += s.completions;
    t.pass500Yards += s.passingYards;
  }
  // Quarterback games are summed as player games, so the run rate built from them is per
  // quarterback appearance and not per team game.
  if (off == "QB") {
    t.qbRushAttempts += s.rushingAttempts;
    t.qbRushYards += s.rushingYards;
    t.qbGames += s.games;
    t.qbFumbles += s.fumbles;
  }
  if (def == "S") t.safetyInts += s.interceptions;
  if (def == "CB") t.cornerbackInts += s.interceptions;
  if (CheckIs(def, {"DE", "DT", "DL"})) t.lineInts += s.interceptions;
  if (CheckIs(def, {"LB", "ILB", "OLB"})) {
    t.lbSacks += s.sacks;
    t.lbInts += s.interceptions;
    t.lbIntYards += s.interceptionReturnYards;
    t.lbIntTd += s.interceptionReturnTouchdowns;
  }
  if (CheckIs(def, {"DB", "CB", "S"})) {
    t.backSacks += s.sacks;
    t.backInts += s.interceptions;
    t.backIntYards += s.interceptionReturnYards;
    t.backIntTd += s.interceptionReturnTouchdowns;
  }
  // The three tackle groups take plain position codes; the mixed "DE-LB" is handled separately
  // below.
  if (CheckIs(def, {"DL", "DT", "DE"})) t.tackles[0] += s.tackles;
  if (CheckIs(def, {"LB", "ILB", "OLB"})) t.tackles[1] += s.tackles;
  if (CheckIs(def, {"S", "CB", "DB"})) t.tackles[2] += s.tackles;
  // Tackles of a mixed end and linebacker are split evenly, which keeps the total right: 41
  // tackles add 20.5 to each group.
  if (def == "DE-LB") {
    t.tackles[0] += s.tackles / 2.0;
    t.tackles[1] += s.tackles / 2.0;
  }
  // Selects receivers by real average, with 0.1 added to avoid a zero divisor. This lifts the bar
  // slightly: 750 yards on 50 catches give 750 / 50.1 = 14.97 and miss it.
  if (real.receivingYards / (real.receptions + 0.1) >= 15) {
    t.deepYards += s.receivingYards;
    t.deepReceptions += s.receptions;
  }
  t.hurries += s.hurries;
  t.deflections += s.passesDeflected;
  // The last group takes whoever is not in the first two, including players without a defensive
  // position, so the three groups together hold every deflection.
  const int group = CheckIs(def, {"DL", "DE", "DT"}) ? 0 : CheckIs(def, {"OLB", "ILB", "DE-LB", "LB"}) ? 1 : 2;
  t.deflectionGroups[static_cast<std::size_t>(group)] += s.passesDeflected;
  t.passAttempts += s.passAttempts;
  t.completions += s.completions;
  t.passingYards += s.passingYards;
  t.timesSacked += s.timesSacked;
  t.interceptionsThrown += s.interceptionsThrown;
  t.fumbles += s.fumbles;
  t.fumbleTd += s.fumbleReturnTouchdowns;
  t.interceptionReturnTd += s.interceptionReturnTouchdowns;
  if (CheckIs(off, {"C", "C-G", "C-T", "C-G-T"})) t.centerFumbles += s.fumbles;
}

// Projects a player's real rates onto his replay volume, so the league averages can be compared
// without the effect of who played more. With 200 real carries for 900 yards, 220 replay carries
// are expected to gain 220 * 4.5 = 990.
void AddExpectations(const PlayerStatLine& real, const PlayerStatLine& replay, bool college, const EraTables& era,
                     StatCheckExpectations& e) {
  if (real.rushingAttempts >= 1)
    e.rushYards += replay.rushingAttempts * (static_cast<double>(real.rushingYards) / real.rushingAttempts);
  if (real.completions > 0)
    e.passingYards += replay.completions * (static_cast<double>(real.passingYards) / real.completions);
  // The copy into a double makes the divisions below fractional. A passer without real attempts
  // has no rate and adds no expectation.
  if (real.passAttempts > 0) {
    const double attempts = real.passAttempts;
    e.completions += replay.passAttempts * (real.completions / attempts);
    e.interceptions += replay.passAttempts * (real.interceptionsThrown / attempts);
    e.passingTd += replay.passAttempts * (real.passingTouchdowns / attempts);
    double rate = real.timesSacked / attempts;
    // For college teams the passer's own sack rate is averaged with the era's, which is held in
    // percent. An own rate of 0.05 and an era figure of 7 give (0.05 + 0.07) / 2 = 0.06.
    if (college) rate = (rate + era.sackPct(1, StatCheckRealYear(real)) / 100) / 2;
    e.sacks += replay.passAttempts * rate;
  }
  // Flags a longest gain more than 30 yards beyond the real one, for players whose real best lay
  // under the limit. With a real longest run of 12, a replay run of 43 counts and one of 42 does
  // not.
  const auto rare = [](int realLongest, int limit, int replayLongest) {
    return realLongest < limit && realLongest + 30 < replayLongest ? 1.0 : 0.0;
  };
  e.rareRuns += rare(real.longestRun, 40, replay.longestRun);
  e.rareCatches += rare(real.longestReception, 40, replay.longestReception);
  e.rareKickReturns += rare(real.longestKickReturn, 50, replay.longestKickReturn);
  e.rarePuntReturns += rare(real.longestPuntReturn, 50, replay.longestPuntReturn);
  e.rareIntReturns += rare(real.longestInterceptionReturn, 20, replay.longestInterceptionReturn);
}

// Adds one player to the league sums: the overuse counts, the games and durability tables, the
// depth classes, and finally both season lines and the expectations.
void AddStatCheckPlayer(const PlaySide& side, const PlayerBlock& b, const EraTables& era, StatCheckTotals& t) {
  const PlayerRecord& p = b.player;
  const PlayerStatLine& real = b.realSeason;
  const PlayerStatLine& replay = b.replaySeason;
  const std::string off = CheckTrimmed(p.offensePosition);
  const std::string def = CheckTrimmed(p.defensePosition);
  const int overall = b.ratings.totalDefenseRating;

  int seasonLength = static_cast<int>(era.games(1, StatCheckRealYear(real)));
  // A season length outside 10 to 18 games is replaced by 16, so an odd table entry cannot distort
  // the overuse test.
  if (seasonLength > 18 || seasonLength < 10) seasonLength = 16;
  // Overused means the man sat out part of the real season, has a durability rating under 10, and
  // played at least two more games in the replay. Kickers and other men with a special teams
  // position, long snappers and holders are exempt, since those duties add games.
  if (real.games < seasonLength && b.depth.durabilityRating < 10 && replay.games >= real.games + 2 &&
      CheckTrimmed(p.specialTeamsPosition).empty() && p.longSnapper == 0 && p.holder == 0) {
    // The chain puts a man in at most one offensive group, and his position comes before his
    // blocking ratings: a tight end who blocks well is judged by his carries and catches alone.
    if (off == "QB") {
      if (real.passAttempts > 199) t.overusedQuarterbacks += 1;
    } else if (CheckIs(off, {"RB", "WR", "TE", "TE-WR", "RB-WR"})) {
      if (real.rushingAttempts > 99 || real.receptions > 39) t.overusedSkill += 1;
    } else if (b.ratings.runBlockRating > 5 || b.ratings.passBlockRating > 5) {
      t.overusedLinemen += 1;
    }
    // Tested apart from the offensive chain, so a two-way player can count once on each side.
    if (!def.empty() && overall > 5) t.overusedDefenders += 1;
  }

  // Keeps men with a real role, by usage or by rating, so that reserves do not blur the table. The
  // bounds on real games also protect the array index below.
  if (real.games >= 1 && real.games <= kGamesTableRows && replay.games > 0 &&
      (real.rushingAttempts > 50 || real.receptions > 20 || real.passAttempts > 50 || b.ratings.runBlockRating > 4 ||
       overall > 4)) {
    const auto n = static_cast<std::size_t>(real.games);
    // Replay games and team games are summed separately and divided later, which weights players
    // by their teams' schedules. Men with 11 and 13 games on teams that played 16 each give 24 /
    // 32 = 0.75.
    t.gamesTableReplay[n] += replay.games;
    t.gamesTableTeam[n] += side.team.won + side.team.lost + side.team.tied;
    const int durability = b.depth.durabilityQualifier;
    if (!def.empty() && overall > 4 && durability >= 99 && durability <= 101) {
      // Qualifiers 99, 100 and 101 become indexes 0, 1 and 2; the test above guarantees that
      // range.
      t.durabilityGames[static_cast<std::size_t>(durability - 99)] += replay.games;
      t.durabilityPlays[static_cast<std::size_t>(durability - 99)] += b.depth.defensivePlays[0];
    }
  }

  for (std::size_t i = 0; i < kDepthClasses; ++i) {
    // The integer tables hold attempts, completions and yards in that order, and the byte tables
    // touchdowns and interceptions. The index i is the depth class.
    t.depthAttempts[i] += b.lineStats.kindIntegerTables[0][i];
    t.depthCompletions[i] += b.lineStats.kindIntegerTables[1][i];
    t.depthYards[i] += b.lineStats.kindIntegerTables[2][i];
    t.depthTd[i] += b.lineStats.kindByteTables[0][i];
    t.depthInts[i] += b.lineStats.kindByteTables[1][i];
  }
  t.playerPenalties += b.lineStats.penalties;
  if (real.longestRun > 49) t.real50Runners += 1;
  if (real.longestReception > 49) t.real50Receivers += 1;

  const int formation = side.plan.BaseDefenseFormation;
  // The real line is passed twice here and as the third argument below, so both calls sort the
  // player by his real season.
  AddStatCheckSet(b, real, real, formation, t.real);
  AddStatCheckSet(b, replay, real, formation, t.replay);
  AddExpectations(real, replay, CheckTrimmed(side.team.levelCode) == "C", era, t.expected);
}

// The report's lines, built from the totals and the counters.
class StatCheckWriter {
 public:
  // The writer keeps references, so the totals, counters and era tables must outlive it.
  StatCheckWriter(StatCheckTotals& t, const CalibrationCounters& c, const EraTables& era, int firstTeamYear)
      : t_(t), c_(c), era_(era), firstTeamYear_(firstTeamYear) {}

  // Meant to run once per writer: it moves the lines out, and the sections leave raised divisors
  // behind in the totals. A section that prints a plain count has to stay ahead of the one that
  // raises it.
  std::vector<std::string> Write() {
    Head();
    PerGame();
    DefensiveCalls();
    FormulaAverages();
    PassingAndRushing();
    PenaltiesBlock();
    Receivers();
    Kicking();
    RunningBacks();
    Returns();
    Sacks();
    Distances();
    RunDistribution();
    TacklesAndReceivers();
    Punting();
    DepthClasses();
    PassTables();
    Situations();
    Close();
    return std::move(lines_);
  }

 private:
  StatCheckSetTotals& R() { return t_.real; }
  StatCheckSetTotals& P() { return t_.replay; }
  // Tells the two sets apart by address, so a figure function must receive its set by reference. A
  // copy of the real set would be divided by the replay's games.
  double Games(const StatCheckSetTotals& s) const { return &s == &t_.real ? t_.realTeamGames : t_.replayTeamGames; }

  void Line(std::string s) { lines_.push_back(std::move(s)); }
  void Blank() { Line(""); }
  // Evaluates the same figure on the real set and then on the replay set, so both columns share
  // one formula. Lines whose two columns need different divisors are written out by hand instead.
  template <typename Figure>
  void Pair(const std::string& label, const char* pattern, Figure figure, const char* separator = " ") {
    Line(label + CheckF(pattern, figure(R())) + separator + CheckF(pattern, figure(P())));
  }
  // Each number brings its own sign position, so two positive figures end up two spaces apart: 12
  // and 13 print as " 12  13".
  void TextPair(const std::string& label, double real, double replay) {
    Line(label + StatCheckText(real) + " " + StatCheckText(replay));
  }

  // Sacks are added because they are plays that count neither as a pass attempt nor as a run. The
  // result is per team game, not per game of two teams.
  std::string PlaysPerGame() {
    const auto f = [&](StatCheckSetTotals& s) {
      return CheckDiv(s.passAttempts + s.rushAttempts + s.timesSacked, Games(s));
    };
    return "Plays/Game:" + CheckF("##.0", f(R())) + " " + CheckF("##.0", f(P()));
  }
  // The share is of runs and pass attempts alone; sacks are not in the divisor here, unlike in
  // PlaysPerGame.
  std::string PassPlayShare() {
    const auto f = [](StatCheckSetTotals& s) {
      return CheckDiv(100 * s.passAttempts, s.rushAttempts + s.passAttempts);
    };
    return "  Pass Play%: " + CheckF("##.0", f(R())) + " " + CheckF("##.0", f(P()));
  }

  void Head() {
    Blank();
    Blank();
    Line(PlaysPerGame() + "   Important Timing Tool");
    Line(PassPlayShare());
    Line("4th Down Pass:" + CheckCount(static_cast<double>(c_.snaps.FourthDownPasses)));
    Line("4th Down Run:" + CheckCount(static_cast<double>(c_.snaps.FourthDownRuns)));
    Line("***** Weighted Averages *****");
    Line(
        "Most Important -  Averages Comparing Players Replay To Real If Real Was The Same Number OF Attempts As "
        "Replay ");
    // In the lines below the left figure is what the real rates predict and the right one what the
    // replay produced. Both are divided by the replay's volume, so the difference between them is
    // one of rate.
    const StatCheckExpectations& e = t_.expected;
    Line("Weighted Rush Ave: " + CheckF("0.00", CheckDiv(e.rushYards, P().rushAttempts)) + " " +
         CheckF("0.00", CheckDiv(P().rushYards, P().rushAttempts)));
    const auto share = [&](const char* label, double expected, double replay) {
      Line(std::string(label) + CheckF("##0.0", CheckDiv(100 * expected, P().passAttempts)) + " " +
           CheckF("##0.0", CheckDiv(100 * replay, P().passAttempts)));
    };
    share("Weighted Pass Comp%: ", e.completions, P().completions);
    share("Weighted Pass Int%: ", e.interceptions, P().interceptionsThrown);
    share("Weighted Pass TD%: ", e.passingTd, P().passingTd);
    share("Weighted Sack%: ", e.sacks, P().timesSacked);
    // Passing yards are projected per completion in AddExpectations, so completions and not
    // attempts are the divisor on both sides.
    Line("Weighted Pass Ave: " + CheckF("0.00", CheckDiv(e.passingYards, P().completions)) + " " +
         CheckF("0.00", CheckDiv(P().passingYards, P().completions)));
    Line(CheckDashes(80));
  }

  void PerGame() {
    Line("Internet Games:" + CheckF("##0.0", CheckDiv(100 * t_.internetWins, t_.replayTeamGames)) + "%");
    // The pointer to member lets one helper print different sums per team game, with Games
    // choosing the divisor for each column.
    const auto perGame = [&](const char* label, double StatCheckSetTotals::*member) {
      Pair(label, "#0.00", [&](StatCheckSetTotals& s) { return CheckDiv(s.*member, Games(s)); });
    };
    perGame("     Scoring: ", &StatCheckSetTotals::scorerPoints);
    perGame("       Punts: ", &StatCheckSetTotals::punts);
    perGame("         FGA: ", &StatCheckSetTotals::fgTried);
    perGame("Kick Returns: ", &StatCheckSetTotals::kickReturns);
    Line(KickReturnShare("Kick Return%: ", "  "));
    perGame("  Touchdowns: ", &StatCheckSetTotals::touchdowns);
    // First downs and third downs are gathered for the replay alone; the figure to compare them
    // with is fixed text in the line.
    Line(" First Downs: " + CheckF("#0.00", CheckDiv(t_.firstDowns, t_.replayTeamGames)) +
         "   2015 Real Average =  20.05");
    Line(" Third Down%: " + CheckF("##0.00", CheckDiv(100 * t_.thirdDownConversions, t_.thirdDownAttempts)) +
         "    2015 Average 38.89");
    Blank();
  }

  // Estimates the kickoffs from the sums: one for each team game and one after each listed
  // touchdown or field goal. With 100 team games, 250 touchdowns and 150 field goals, 200 returns
  // are 200 / 500 = 40.0.
  std::string KickReturnShare(const std::string& label, const char* separator) {
    const auto f = [&](StatCheckSetTotals& s) {
      return CheckDiv(100 * s.kickReturns, Games(s) + s.interceptionReturnTd + s.puntReturnTd + s.kickReturnTd +
                                               s.passingTd + s.rushingTd + s.fgMade);
    };
    return label + CheckF("##0.0", f(R())) + separator + CheckF("##0.0", f(P()));
  }

  // The shares are percentages of the scouted defensive plays, which LeagueStatCheck raises to at
  // least 1 before the writer starts.
  void DefensiveCalls() {
    const double plays = t_.defensivePlays;
    const auto share = [&](double x) { return CheckF("##0.0", CheckDiv(100 * x, plays)); };
    // The year is that of the last team loaded. A year outside 1920 to 2050 falls back to 2006 so
    // that the era tables can supply the league's run share.
    int year = t_.lastYear;
    if (year < 1920 || year > 2050) year = 2006;
    const double rush = era_.rushAttempts(1, year);
    const double pass = era_.passAttempts(1, year);
    // Sacks are added to the plays as a percentage of the passes. With 30 runs, 35 passes and a
    // sack figure of 6, that is 30 / (30 + 35 + 2.1) = 44.7.
    const double runShare = CheckDiv(rush, rush + pass + pass / 100 * era_.sackPct(1, year)) * 100;
    Line("Run Def: " + share(t_.runCalls) + "%" +
         "  Pass/Prevent Def: " + CheckF("##0.0", CheckDiv(100 * t_.passCalls, plays)) + "%" +
         "  LeagueRF#:" + CheckF("#0.0", runShare) + "  Avg DB: " + CheckF("##0.00", CheckDiv(t_.backsOnField, plays)));
    Line("  Avg WR: " + CheckF("##0.00", CheckDiv(t_.receiversOnField, t_.offensivePlays)));
    Line("Cover Short: " + share(t_.shortCoverages) + "%");
    Line("Cover Deep: " + share(t_.deepCoverages) + "%");
    Line("Keyed: " + share(t_.keyedPlays) + "%");
    Line("Doubled: " + share(t_.doubledPlays) + "%");
    // Without a blitz there is no figure per blitz, so the whole line is left out.
    if (t_.blitzPlays > 0)
      Line("Blitz%: " + share(t_.blitzPlays) + "   Per/Blitz: " + CheckF("#0.0", CheckDiv(t_.blitzers, t_.blitzPlays)));
    Blank();
  }

  // Turns rating sums from the calibration counters into averages per run or per pass call, with a
  // divisor of 1 when no play was counted. These lines have one column, since the counters
  // describe the replay.
  void FormulaAverages() {
    const double runs = c_.plays.run.Runs < 1 ? 1 : static_cast<double>(c_.plays.run.Runs);
    const double passes = c_.plays.pass.calls == 0 ? 1 : static_cast<double>(c_.plays.pass.calls);
    Line("Average Defensive Back (Man only): " +
         StatCheckValue("#0.0",
                        c_.plays.pass.manCoverRating / (static_cast<double>(c_.plays.pass.manCoverageCalls) + 1)));
    Line("Average Team Run Pts:    " + CheckF("##.0", c_.plays.run.RunDefenseSum / runs));
    Line("Average Team Pass Pts:   " + CheckF("##.0", c_.plays.pass.coverageTotal / passes));
    Line("Adjusted Average Team Pass Pts:   " + CheckF("##.0", 0));
    Line("Average Receiver:   " + CheckF("##.0", c_.plays.pass.catchRating / passes));
    Line("Average Team Sack Pts:   " + CheckF("##.0", c_.plays.pass.passRushTotal / passes));
    Line("Defensive Line Sack Pts: " + CheckF("##.0", c_.plays.pass.linePassRushTotal / passes));
    Line("Average Team Run Block Pts:" + CheckF("##.0", c_.plays.run.LineBlockSum / runs));
    Line("Average Team Pass Block Pts:" + CheckF("##.0", c_.plays.pass.passBlockTotal / passes));
    Blank();
  }

  // Plain league averages of both sets. Unlike the weighted figures in Head, they are affected by
  // which players got the playing time.
  void PassingAndRushing() {
    Pair("Pass Comp%: ", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(100 * s.completions, s.passAttempts); });
    Pair("  Pass Ave: ", "0.00", [](StatCheckSetTotals& s) { return CheckDiv(s.passingYards, s.completions); });
    Pair(" Pass Int%: ", "#0.0",
         [](StatCheckSetTotals& s) { return CheckDiv(100 * s.interceptionsThrown, s.passAttempts); });
    // Sacks are part of the divisor here, while the weighted sack figure in Head divides by
    // attempts alone. For 40 sacks and 500 attempts this line gives 7.4 and that one 8.0.
    Pair("     Sack%: ", "#0.0",
         [](StatCheckSetTotals& s) { return CheckDiv(100 * s.timesSacked, s.passAttempts + s.timesSacked); });
    Pair("  Pass Td%: ", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(100 * s.passingTd, s.passAttempts); });
    Pair("  Rush Ave: ", "0.00", [](StatCheckSetTotals& s) { return CheckDiv(s.rushYards, s.rushAttempts); });
    Pair("   Fumble%: ", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(100 * s.fumbles, s.touches); });
    Line(CheckDashes(80));
    Blank();
  }

  void PenaltiesBlock() {
    const auto& pen = c_.penalties;
    const double man = static_cast<double>(c_.ManCoverageInterceptions);
    const double coverMan = static_cast<double>(c_.CoverManInterceptions);
    Line("Man Cover Interception:" + StatCheckText(man) + "  By Cover Guy:" + StatCheckText(coverMan) + " " +
         CheckF("##0.0", 100 * coverMan / (man + 0.1)));
    // Two teams play in each scored game, so the averages are per team. The 0.1 keeps the division
    // defined when no SCORES file was found.
    const double games = 2 * t_.scoredGames + 0.1;
    Line("Penalties/Game (2009 Goal 6/team/game HIGHER ON 2014!) " + CheckF("#0.00", t_.teamPenalties / games));
    // The same penalties as summed from the player records, over the same divisor, so the two
    // lines can be checked against each other.
    Line("                        Player Totals  " + CheckF("#0.00", t_.playerPenalties / games));
    Line("Yards/Penalty (Goal 8.00 yds) " + CheckF("#0.00", t_.teamPenaltyYards / (t_.teamPenalties + 0.1)));
    const double offense = static_cast<double>(pen.OffensePenaltyTally);
    const double defense = static_cast<double>(pen.DefensePenaltyTally);
    const double special = static_cast<double>(pen.SpecialPenaltyTally);
    // Starts at 1 so that the shares can be formed before a penalty has been called; with many
    // penalties its effect is negligible.
    const double all = 1 + offense + defense + special;
    Line("Penalties-Offense(Goal 46%):" + CheckF("0.00", 100 * offense / all));
    Line("Penalties-Defense(Goal 37%):" + CheckF("0.00", 100 * defense / all));
    Line("Penalties-Special(Goal 16%):" + CheckF("0.00", 100 * special / all));
    Line("Defensive Interference(2009 Goal of 330 or 11% of all penalties or MORE?) " +
         CheckCount(static_cast<double>(pen.InterferenceTally)));
    Line("Offense Holding(2009 Goal of 1150 or 33% of all penalties) " +
         CheckCount(static_cast<double>(pen.OffenseHoldingTally)));
    Line("Personal Fouls(2009 Goal of 130 or 4% of all penalties) " +
         CheckCount(static_cast<double>(pen.PersonalFoulTally)));
    Line("False Starts(2009 Goal of 885 or 27% of all penalties) " +
         CheckCount(static_cast<double>(pen.FalseStartTally)));
    Line("Encroachment" + CheckCount(static_cast<double>(pen.EncroachmentTally)));
    Line("Roughing Passer:" + StatCheckText(static_cast<double>(pen.RoughingPasserTally)));
    Line("Facemask Tackles:" + StatCheckText(c_.plays.FacemaskTally));
    Line("Ejection Total: " + StatCheckText(static_cast<double>(pen.EjectionTally)));
  }

  void Receivers() {
    Pair(
        "Receiver Drop%: ", "##0.00", [](StatCheckSetTotals& s) { return CheckDiv(100 * s.drops, s.passAttempts); },
        "  ");
    Pair(
        "Run After Catch Ave: ", "#0.00", [](StatCheckSetTotals& s) { return CheckDiv(s.racYards, s.completions); },
        "  ");
    Pair(
        "                 RB: ", "#0.00", [](StatCheckSetTotals& s) { return CheckDiv(s.rbRac, s.rbReceptions); },
        "  ");
    // Written out because the columns differ: real tight end receptions start at 0 and need the
    // 0.1, replay receptions start at 1 and do not.
    Line("                 TE: " + CheckF("#0.00", CheckDiv(R().teRac, R().teReceptions + 0.1)) + "  " +
         CheckF("#0.00", CheckDiv(P().teRac, P().teReceptions)));
    Pair(
        "                 WR: ", "#0.00",
        [](StatCheckSetTotals& s) { return CheckDiv(s.wrRac, s.wrReceptions == 0 ? 1 : s.wrReceptions); }, "  ");
    Blank();
    // Uses the points credited through the passers; the per-game scoring line uses those credited
    // through the scorers.
    TextPair("Points:", R().passerPoints, P().passerPoints);
  }

  // Needs attempts in both sets, since a comparison with one empty column says nothing. Kicking
  // and Distances both call it, so these lines appear twice in the report.
  void Passers300() {
    if (R().pass300Attempts > 0 && P().pass300Attempts > 0) {
      Pair("Pass 300+ Comp%:", "#0.0",
           [](StatCheckSetTotals& s) { return CheckDiv(100 * s.pass300Completions, s.pass300Attempts); });
      Pair("Pass 300+ Ave:", "#0.0",
           [](StatCheckSetTotals& s) { return CheckDiv(s.pass300Yards, s.pass300Completions); });
    }
  }

  // Repeats the timing figures from the head of the report, then gives the kicking results. The
  // field goal and extra point quotients are not multiplied by 100, so 17 of 20 extra points is
  // 0.85.
  void Kicking() {
    Line(PlaysPerGame() + "      Important Timing Tool!");
    Line(CheckDashes(80));
    Line(PassPlayShare());
    Line("Pass TD Rate: " + CheckF("##.0", CheckDiv(100 * R().passingTd, R().passingTd + R().rushingTd)) + " " +
         CheckF("##.0", CheckDiv(100 * P().passingTd, P().passingTd + 0.01 + P().rushingTd)));
    Passers300();
    Line(CheckDashes(80));
    TextPair("FGM:", R().fgMade, P().fgMade);
    TextPair("FGA:", R().fgTried, P().fgTried);
    Pair("FG%:", "###.00", [](StatCheckSetTotals& s) { return CheckDiv(s.fgMade, s.fgTried + 0.01); });
    Line("XP%:" + CheckF("##0.00", CheckDiv(R().xpMade, R().xpTried)) + " " +
         CheckF("##0.00", CheckDiv(P().xpMade, P().xpTried == 0 ? 1 : P().xpTried)));
    Line(CheckDashes(80));
  }

  void RunningBacks() {
    // This addition stays in the totals, so the rushing attempts line further down shows the
    // raised figure too.
    P().rbRushAttempts += 0.1;
    Pair("RB Rush Ave: ", "0.00", [](StatCheckSetTotals& s) { return CheckDiv(s.rbRushYards, s.rbRushAttempts); });
    // Bands 20+ and 10+ get a divisor of 1 when empty. The other bands rely on the small addends
    // in the loop below or on CheckDiv.
    for (StatCheckSetTotals* s : {&R(), &P()}) {
      if (s->rbBandAttempts[0] == 0) s->rbBandAttempts[0] = 1;
      if (s->rbBandAttempts[2] == 0) s->rbBandAttempts[2] = 1;
    }
    const std::array<const char*, kRbBands> bands{
        " Rb Ave 20+: ", "        15+: ", "        10+: ", "         5+: ", "         0+: "};
    for (std::size_t b = 0; b < bands.size(); ++b) {
      const double realFigure = CheckDiv(R().rbBandYards[b], R().rbBandAttempts[b] + (b == 1 ? 0.1 : 0));
      const double replayFigure = CheckDiv(P().rbBandYards[b], P().rbBandAttempts[b] + (b == 0 ? 0 : 0.1));
      Line(std::string(bands[b]) + CheckF("#0.00", realFigure) + " " + CheckF("#0.00", replayFigure));
    }
    const std::array<const char*, kRbStyles> styles{"RB-Balanced", "RB-Inside", "RB-Outside"};
    for (int style = 1; style <= kRbStyles; ++style) {
      Line(styles[static_cast<std::size_t>(style - 1)]);
      const double addend = style == 3 ? 0.3 : 0.1;
      // Prints the classes from 25 carries a game down to 0, each labelled with its lower bound:
      // class 2 is "10" and covers 10 up to 15. Higher classes are summed but not shown.
      for (int c = 5; c >= 0; --c) {
        const auto cs = static_cast<std::size_t>(c);
        const auto st = static_cast<std::size_t>(style);
        Line(CheckRight(2, "  " + std::to_string(5 * c)) +
             " Att: " + CheckF("#0.00", R().rbLoadYards[cs][st] / (R().rbLoadAttempts[cs][st] + 0.01)) + " " +
             CheckF("#0.00", P().rbLoadYards[cs][st] / (P().rbLoadAttempts[cs][st] + addend)));
      }
    }
    Blank();
    TextPair("RB Rushing Att:", R().rbRushAttempts, P().rbRushAttempts);
    // The league's own team count, named in the label, rather than a fixed 32.
    const std::string teams = std::to_string(t_.teams);
    Line("Per Team(" + teams + " Teams)  Rushing:" + CheckF("##0", CheckDiv(R().rushAttempts, t_.teams)) +
         "  Passing:" + CheckF("##0", CheckDiv(R().passAttempts, t_.teams)));
    TextPair("QB Rushing Att:", R().qbRushAttempts, P().qbRushAttempts);
    // Raised only after the attempts were printed above. The next two figures divide without a
    // guard and depend on this step.
    for (StatCheckSetTotals* s : {&R(), &P()}) {
      if (s->qbRushAttempts == 0) s->qbRushAttempts = 1;
      if (s->qbGames == 0) s->qbGames = 1;
    }
    Pair("QB Run/G:", "0.00", [](StatCheckSetTotals& s) { return s.qbRushAttempts / s.qbGames; });
    Pair("QB Rush Ave:", "0.00", [](StatCheckSetTotals& s) { return s.qbRushYards / s.qbRushAttempts; });
    TextPair("WR Rushing Att:", R().wrRushAttempts, P().wrRushAttempts);
    if (P().wrRushAttempts > 0)
      Pair("WR Rush Ave:", "0.00", [](StatCheckSetTotals& s) { return CheckDiv(s.wrRushYards, s.wrRushAttempts); });
    TextPair("Pass Att:", R().passAttempts, P().passAttempts);
    Line(CheckDashes(80));
  }

  void Returns() {
    TextPair("KR Total:", R().kickReturns, P().kickReturns);
    Pair("KR ave:", "##.#", [](StatCheckSetTotals& s) { return CheckDiv(s.kickReturnYards, s.kickReturns); });
    // No separator is needed, because the second number starts with its own space or minus sign.
    Line("KR Td:" + StatCheckText(R().kickReturnTd) + StatCheckText(P().kickReturnTd));
    Line(KickReturnShare("Kick Return% ", "  "));
    Line(CheckDashes(80));
    TextPair("Ints:", R().interceptionsThrown, P().interceptionsThrown);
    Pair("S Int% Of Total: ", "##0.0",
         [](StatCheckSetTotals& s) { return 100 * s.safetyInts / (s.interceptionsThrown + 0.1); });
    TextPair("DL Ints:", R().lineInts, P().lineInts);
    TextPair("LB Ints:", R().lbInts, P().lbInts);
    TextPair("DB Ints:", R().backInts, P().backInts);
    TextPair("CB Ints:", R().cornerbackInts, P().cornerbackInts);
    TextPair(" S Ints:", R().safetyInts, P().safetyInts);
    // The extra yard is added to the replay side only, so a replay average is slightly higher than
    // its plain quotient: 100 yards on 10 returns give 10.1.
    const auto average = [&](const char* label, double realYards, double realCount, double replayYards,
                             double replayCount) {
      Line(std::string(label) + StatCheckValue("##.#", CheckDiv(realYards, realCount)) + " " +
           StatCheckValue("##.#", CheckDiv(replayYards + 1, replayCount)));
    };
    average("Int ave:", R().interceptionReturnYards, R().interceptionsThrown, P().interceptionReturnYards,
            P().interceptionsThrown);
    // Done after the counts above were printed, so those lines still show a true 0. The averages
    // and the touchdown share below work with the raised values.
    if (P().lbInts == 0) P().lbInts = 1;
    if (P().backInts == 0) P().backInts = 1;
    average("LB Int ave:", R().lbIntYards, R().lbInts, P().lbIntYards, P().lbInts);
    average("DB Int ave:", R().backIntYards, R().backInts, P().backIntYards, P().backInts);
    TextPair("Int TD:", R().interceptionReturnTd, P().interceptionReturnTd);
    TextPair("LB Int TD:", R().lbIntTd, P().lbIntTd);
    TextPair("DB Int TD:", R().backIntTd, P().backIntTd);
    // Covers linebackers and backs, both in the touchdowns and in the interceptions; returns by
    // linemen are in neither part.
    const auto share = [](StatCheckSetTotals& s) {
      return 100 * (s.lbIntTd + s.backIntTd) / (s.backInts + s.lbInts + 0.1);
    };
    Line("Interception TD%: " + CheckF("##0.00", share(R())) + " " + CheckF("##0.00", share(P())) + " --------");
    Blank();
    TextPair("Fumble TD:", R().fumbleTd, P().fumbleTd);
    Line(CheckDashes(80));
  }

  // Every rate here is per team game of the whole league. The 4-3 and 3-4 figures are therefore
  // parts of the league rate, not the rate of the teams that use that formation.
  void Sacks() {
    const auto perGame = [&](const char* label, double StatCheckSetTotals::*member) {
      Pair(label, "#0.00", [&](StatCheckSetTotals& s) { return CheckDiv(s.*member, Games(s)); });
    };
    perGame("Sacks/Game ", &StatCheckSetTotals::timesSacked);
    perGame("LB Sacks/Game ", &StatCheckSetTotals::lbSacks);
    perGame("DB Sacks/Game ", &StatCheckSetTotals::backSacks);
    perGame("4-3 Sacks/Game ", &StatCheckSetTotals::sacks43);
    perGame("3-4 Sacks/Game ", &StatCheckSetTotals::sacks34);
    perGame("DL 4-3 Sacks/Game ", &StatCheckSetTotals::lineSacks43);
    perGame("DL 3-4 Sacks/Game ", &StatCheckSetTotals::lineSacks34);
    Line(CheckDashes(80));
    Pair("Fumbles/Game ", "#0.0", [&](StatCheckSetTotals& s) { return CheckDiv(s.fumbles, Games(s)); });
    Pair("Fumble%:", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(100 * s.fumbles, s.touches); });
    TextPair("QB Fumbles: ", R().qbFumbles, P().qbFumbles);
    Line(CheckDashes(80));
  }

  void Distances() {
    const auto& run = c_.plays.run;
    Line("Rushing TDs: 20+:" + StatCheckText(static_cast<double>(run.LongTouchdowns)) +
         "   <20:" + StatCheckText(static_cast<double>(run.ShortTouchdowns)) +
         "   <10:" + StatCheckText(static_cast<double>(run.GoalLineTouchdowns)));
    // Indexes 3, 2 and 1 hold the distance groups from long to short, so the line reads them in
    // falling order.
    const auto& tds = c_.plays.pass.touchdownPasses;
    Line("Passing TDs: 20+:" + StatCheckText(static_cast<double>(tds[3])) + "   <20:" +
         StatCheckText(static_cast<double>(tds[2])) + "   <10:" + StatCheckText(static_cast<double>(tds[1])));
    Blank();
    Passers300();
    if (R().pass500Attempts > 0 && P().pass500Attempts > 0) {
      Pair("Pass 500+ Comp%:", "#0.0",
           [](StatCheckSetTotals& s) { return CheckDiv(100 * s.pass500Completions, s.pass500Attempts); });
      Pair("Pass 500+ Ave:", "#0.0",
           [](StatCheckSetTotals& s) { return CheckDiv(s.pass500Yards, s.pass500Completions); });
    }
    Blank();
    Line("Challenge Opportunities:" + CheckCount(static_cast<double>(c_.snaps.ChallengeOpportunities)));
    // No routine of the program reports injuries to the counters.
    Line("Injuries:" + CheckCount(0) + "  With Game Ending:" + CheckCount(0) + " Games Out:" + CheckCount(0));
    Line(CheckDashes(80));
  }

  void RunDistribution() {
    const auto& run = c_.plays.run;
    // The run counts come from the calibration counters and the divisor from the player records,
    // so the shares hold only if both cover the same replayed games.
    const double attempts = P().rushAttempts;
    Line("Rush Att           " + StatCheckText(attempts));
    Line("Run  1+(goal 80%?)                  " +
         CheckF("#0.0", CheckDiv(100.0 * static_cast<double>(run.GainRuns), attempts)));
    Line("Losses(goal 11%-if league ave 4.0)   " +
         CheckF("#0.0", CheckDiv(100.0 * static_cast<double>(run.LossRuns), attempts)));
    Line("Run 10+(goal 10%)                  " +
         CheckF("#0.0", CheckDiv(100.0 * static_cast<double>(run.TenYardRuns), attempts)));
    Line("Run 30+            " + CheckCount(static_cast<double>(run.ThirtyYardRuns)));
    // The two numbers measure different things: the left one counts runs, the right one counts
    // players with at least one real run of that length.
    Line("Runs 50+           " + CheckCount(static_cast<double>(run.FiftyYardRuns)) + "   Real 50+" +
         CheckCount(t_.real50Runners));
    Line(CheckDashes(80));
    Line("Receiving 50+" + CheckCount(static_cast<double>(c_.plays.pass.longCompletions)) + " Real 50+" +
         CheckCount(t_.real50Receivers));
    Line(CheckDashes(80));
  }

  void TacklesAndReceivers() {
    // Each group's part of all grouped tackles, as a fraction; the 1 keeps the divisor above zero.
    const auto tackles = [](StatCheckSetTotals& s, std::size_t g) {
      return s.tackles[g] / (s.tackles[0] + s.tackles[1] + s.tackles[2] + 1);
    };
    Pair("DT Tackles: ", "###.00", [&](StatCheckSetTotals& s) { return tackles(s, 0); });
    Pair("LB Tackles: ", "###.00", [&](StatCheckSetTotals& s) { return tackles(s, 1); });
    Pair("DB Tackles: ", "###.00", [&](StatCheckSetTotals& s) { return tackles(s, 2); });
    Line(CheckDashes(80));
    // The divisor is the catches of the three plain positions, so the three shares add up to
    // nearly 100 whatever other players caught.
    const auto catches = [](StatCheckSetTotals& s, double receptions) {
      return 100 * receptions / (s.rbReceptions + s.wrReceptions + s.teReceptions + 0.1);
    };
    Pair("RB Catch%: ", "#0.0", [&](StatCheckSetTotals& s) { return catches(s, s.rbReceptions); });
    Pair("WR Catch%: ", "#0.0", [&](StatCheckSetTotals& s) { return catches(s, s.wrReceptions); });
    Pair("TE Catch%: ", "#0.0", [&](StatCheckSetTotals& s) { return catches(s, s.teReceptions); });
    Pair(
        "RB Catch Ave:", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(s.rbReceivingYards, s.rbReceptions); },
        "  ");
    Pair(
        "WR Catch Ave:", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(s.wrReceivingYards, s.wrReceptions); },
        "  ");
    Pair(
        "TE Catch Ave:", "#0.0", [](StatCheckSetTotals& s) { return CheckDiv(s.teReceivingYards, s.teReceptions); },
        "  ");
    TextPair("RB Td Catch:", R().rbReceivingTd, P().rbReceivingTd);
    TextPair("WR Td Catch:", R().wrReceivingTd, P().wrReceivingTd);
    TextPair("TE Td Catch:", R().teReceivingTd, P().teReceivingTd);
    TextPair("Rush TD:", R().rushingTd, P().rushingTd);
    TextPair("Pass TD:", R().passingTd, P().passingTd);
    Line(CheckDashes(80));
  }

  void Punting() {
    TextPair("Punt Total:", R().punts, P().punts);
    // The total was printed just before, so it still shows the true count; from here on the sum
    // serves as a divisor.
    if (P().punts == 0) P().punts = 1;
    Pair("Punt ave:", "##.#", [](StatCheckSetTotals& s) { return CheckDiv(s.puntYards, s.punts); });
    TextPair("Blocked Punts:", R().puntsBlocked, P().puntsBlocked);
    TextPair("Touchbacks:", R().puntTouchbacks, P().puntTouchbacks);
    TextPair("Punt Returns:", R().puntReturns, P().puntReturns);
    TextPair("Fair Catches:", R().fairCatches, P().fairCatches);
    Pair("Punt Return Avg:", "##.#", [](StatCheckSetTotals& s) { return CheckDiv(s.puntReturnYards, s.puntReturns); });
    if (P().tdReturnerPuntReturns == 0) P().tdReturnerPuntReturns = 1;
    Pair("Punt Return Avg(real life TD guys):", "##.#",
         [](StatCheckSetTotals& s) { return CheckDiv(s.tdReturnerPuntReturnYards, s.tdReturnerPuntReturns); });
    TextPair("Punt Return TD:", R().puntReturnTd, P().puntReturnTd);
    Line(CheckDashes(80));
    Blank();
    // Reads the untouched copy, as the other sum may have been raised to 1 by now.
    TextPair("Punts:", R().puntsAgain, P().puntsAgain);
    Blank();
    Line("Computer FDs:" + StatCheckText(t_.computerFirstDowns));
    Blank();
  }

  void DepthClasses() {
    const std::array<const char*, kDepthClasses> labels{"Screen", "Short", "Medium", "Long", "Bomb", "Misc"};
    // Adds up the first five classes on top of a starting 1. With 599 such attempts the divisor is
    // 600, and a class of 150 shows 25.0.
    double all = 1;
    for (std::size_t i = 0; i < 5; ++i) all += t_.depthAttempts[i];
    for (std::size_t i = 0; i < kDepthClasses; ++i) {
      FixedColumnText row;
      row.Text(labels[i]).Tab(10);
      const double attempts = t_.depthAttempts[i];
      if (i < 5)
        row.Text(CheckRight(5, "      " + CheckF("##0.0", 100 * attempts / all)) + "%");
      else
        row.Blanks(6);
      row.Text("   A=" + CheckRight(5, "    " + StatCheckText(attempts)));
      // Leaves the column blank when there is nothing to divide by. Later pieces still line up,
      // because each one tabs to its own column.
      const auto piece = [&](int column, const char* label, double count, double per) {
        if (per == 0) return;
        row.Tab(column).Text(std::string(label) + CheckRight(5, "     " + CheckF("#0.0", 100 * count / per)));
      };
      piece(27, "Comp%:", t_.depthCompletions[i], attempts);
      piece(40, "Int%:", t_.depthInts[i], attempts);
      piece(52, "TD%:", t_.depthTd[i], attempts);
      if (t_.depthCompletions[i] != 0)
        row.Tab(64).Text("Ave/Comp=" +
                         CheckRight(6, "      " + CheckF("0.00", t_.depthYards[i] / t_.depthCompletions[i])));
      if (attempts != 0)
        row.Tab(82).Text("Ave/Att=" + CheckRight(6, "       " + CheckF("0.00", t_.depthYards[i] / attempts)));
      Line(row.Lines().front());
    }
    Blank();
  }

  void PassTables() {
    const std::array<const char*, kPassDepthKindCount> labels{"Screen ", "Short  ", "Medium ", "Long   ", "Bomb   "};
    Line("ORIGINAL CALL Results include dumpoff,sack and run scramble -- ONLY 50 Yards Away From Goal");
    Blank();
    // The counters are indexed from 1 and the labels from 0, hence k - 1. Each column is cut to
    // its width from the left, so " 123" after "       Tot" becomes "   Tot 123" and larger
    // numbers use up the padding.
    const auto head = [&](int k, const PassDepthCounters& c) {
      return std::string(labels[static_cast<std::size_t>(k - 1)]) +
             CheckRight(10, "       Tot" + StatCheckText(c.plays)) +
             CheckRight(10, "       Att" + StatCheckText(c.attempts)) +
             CheckRight(10, "  Comp" + StatCheckText(c.completions));
    };
    for (int k = 1; k <= kPassDepthKindCount; ++k) {
      // This table covers plays snapped in the own half of the field. Its rates are per play
      // called, which includes the dump-offs, sacks and scrambles named in the heading.
      const PassDepthCounters& c = c_.plays.passDepth.atSnapOwnHalf[k];
      const bool thrown = c.attempts != 0;
      Line(head(k, c) +
           CheckRight(12, "      C Ave" + StatCheckValue("#0.0", thrown ? 100.0 * c.completions / c.plays : 0)) +
           CheckRight(12, "      I Ave" + StatCheckValue("#0.0", thrown ? 100.0 * c.interceptions / c.plays : 0)) +
           CheckRight(15, "       /Play" + StatCheckValue("#0.0", thrown ? 1.0 * c.yards / c.plays : 0)));
    }
    Blank();
    for (int k = 1; k <= kPassDepthKindCount; ++k) {
      // The second table uses the counters for all calls by the depth first called, and adds yards
      // per completion, which has its own guard because attempts can exist without a catch.
      const PassDepthCounters& c = c_.plays.passDepth.asCalled[k];
      const bool thrown = c.attempts != 0;
      Line(head(k, c) +
           CheckRight(12, "      C Ave" + StatCheckValue("#0.0", thrown ? 100.0 * c.completions / c.plays : 0)) +
           CheckRight(12, "       I Ave" + StatCheckValue("#0.0", thrown ? 100.0 * c.interceptions / c.plays : 0)) +
           CheckRight(15,
                      "       /Comp" + StatCheckValue("#0.0", c.completions != 0 ? 1.0 * c.yards / c.completions : 0)) +
           CheckRight(15, "       /Att" + StatCheckValue("#0.0", thrown ? 1.0 * c.yards / c.plays : 0)));
    }
    Blank();
    Line("Dump Off Passes: " + CheckCount(static_cast<double>(c_.plays.pass.secondaryThrows)));
    Blank();
  }

  void Situations() {
    const auto& pass = c_.plays.pass;
    // With no first down pass recorded the whole section is dropped, the rushing and formation
    // lines included.
    if (pass.attempts[0] < 1) return;
    const std::array<const char*, 7> passLabels{
        "Passing      1st Down:", "Passing      2nd Down:", "Passing 3rd Down(0-5):", "Passing  3rd Down(6+):",
        "Passing      4th Down:", "Passing     Inside 10:", "Passing     Inside 20:"};
    for (std::size_t i = 0; i < passLabels.size(); ++i) {
      double throws = static_cast<double>(pass.attempts[i]);
      if (i == 4 && throws == 0) throws = 1;
      Line(std::string(passLabels[i]) +
           StatCheckValue("##0.0", CheckDiv(100.0 * static_cast<double>(pass.completions[i]), throws)));
    }
    Blank();
    const auto& run = c_.plays.run;
    const std::array<const char*, 8> runLabels{
        "Rushing       1st Down:", "Rushing       2nd Down:", "Rushing  3rd Down(0-2):", "Rushing  3rd Down(3-7):",
        "Rushing   3rd Down(8+):", "Rushing       4th Down:", "Rushing      Inside 10:", "Rushing      Inside 20:"};
    for (std::size_t i = 0; i < runLabels.size(); ++i) {
      // The first six labels follow the situation array; the last two are kept as separate tallies
      // and are mapped on by index.
      const RunCalibrationTallies::CountAndYards& c =
          i < 6 ? run.BySituation[i] : (i == 6 ? run.InsideTen : run.InsideTwenty);
      const auto runs = static_cast<double>(c.Count);
      const auto yards = static_cast<double>(c.Yards);
      std::string yardsText = StatCheckText(yards);
      // Removes the blank sign position so the pair reads as one item: 12 runs for 45 yards give
      // "12-45" and then 3.8. A negative total keeps its minus sign.
      if (!yardsText.empty() && yardsText.front() == ' ') yardsText.erase(0, 1);
      Line(std::string(runLabels[i]) + StatCheckText(runs) + "-" + yardsText + "  " +
           StatCheckValue("#0.0", CheckDiv(yards, runs)));
    }
    // The placeholders name figures the program does not keep.
    for (const char* label :
         {"Run Vs Basic    ", "Run Vs Run      ", "Run Vs Pass     ", "Run Vs Prevent  ", "Run Vs Goalline "})
      Line(label);
    Line("Run Vs Non-Basic" + CheckCount(0));
    Line("Keyed         ");
    Line("Correct       ");
    Blank();
    for (const char* label :
         {"Pass Vs Basic    ", "Pass Vs Run      ", "Pass Vs Pass     ", "Pass Vs Prevent  ", "Pass Vs Goalline "})
      Line(label);
    Line("Pass Vs Non-Basic" + CheckCount(0));
    Line("Keyed         ");
    Blank();
    Line("Short Depth");
    Line("Deep Depth ");
    // The averages against a base defense appear only when such runs were tallied, which also
    // protects the division.
    if (run.BaseDefense.Count > 0) {
      Blank();
      Line("Run Vs Qualifying Total:" +
           CheckF("#0.0", static_cast<double>(run.BaseDefense.Yards) / static_cast<double>(run.BaseDefense.Count)));
      for (int f = 1; f <= RunCalibrationTallies::kTalliedFormations; ++f) {
        const auto& c = run.BaseDefenseByFormation[static_cast<std::size_t>(f)];
        // Skips formations nobody ran against, so the division below has a divisor and the list
        // stays short.
        if (c.Count <= 0) continue;
        Line(std::string(kFormationTables.defenseFormationNames[static_cast<std::size_t>(f)]) + " " +
             CheckF("0.0", static_cast<double>(c.Yards) / static_cast<double>(c.Count)));
      }
    }
  }

  // Ends the report with the rare-gain counts, deflections, availability and overuse figures. Most
  // of these were gathered by AddStatCheckPlayer and AddExpectations.
  void Close() {
    Line(CheckDashes(122));
    Line("Center Fumbles:" + CheckCount(R().centerFumbles) + " " + CheckCount(P().centerFumbles));
    Line("Hurries:" + CheckCount(R().hurries) + " " + CheckCount(P().hurries));
    const StatCheckExpectations& e = t_.expected;
    Line("Rare Runs:" + CheckCount(e.rareRuns));
    Line("Rare Catches:" + CheckCount(e.rareCatches));
    Line("Rare Kick Returns:" + CheckCount(e.rareKickReturns));
    Line("Rare Punt Returns:" + CheckCount(e.rarePuntReturns));
    Line("Rare Int Returns:" + CheckCount(e.rareIntReturns));
    Pair("15 Yard Receivers:", "#0.0", [](StatCheckSetTotals& s) { return s.deepYards / (s.deepReceptions + 0.1); });
    Line(CheckDashes(122));
    Pair("Deflections/Game: ", "###.00", [&](StatCheckSetTotals& s) { return CheckDiv(s.deflections, Games(s)); });
    const std::array<const char*, 3> groups{"              DL: ", "              LB: ", "              DB: "};
    for (std::size_t g = 0; g < groups.size(); ++g)
      Pair(groups[g], "###.00", [&](StatCheckSetTotals& s) { return CheckDiv(s.deflectionGroups[g], Games(s)); });
    Line(CheckDashes(122));
    Line("Real G    Real%    Replay%");
    // The season length comes from the first team's year. It turns a row's real games into a
    // share: 12 of 16 games is .75, to be read against the replay share beside it.
    double seasonLength = era_.games(1, firstTeamYear_);
    if (seasonLength == 0) seasonLength = 1;
    for (int n = kGamesTableRows; n >= 1; --n) {
      const auto i = static_cast<std::size_t>(n);
      Line(CheckRight(6, "    " + StatCheckText(n)) + "   " +
           CheckRight(6, "     " + CheckF("###.00", n / seasonLength)) + "    " +
           CheckRight(6, "     " + CheckF("###.00", CheckDiv(t_.gamesTableReplay[i], t_.gamesTableTeam[i]))) + "    ");
    }
    Blank();
    Line("Defensive Player Plays/Game - Only 5+ rated guys");
    // Raises empty groups to 1 because the three divisions below have no guard. The groups print
    // from qualifier 101 down to 99.
    for (double& games : t_.durabilityGames)
      if (games == 0) games = 1;
    Line("      + " + CheckF("##0.0", t_.durabilityPlays[2] / t_.durabilityGames[2]));
    Line("Average " + CheckF("##0.0", t_.durabilityPlays[1] / t_.durabilityGames[1]));
    Line("      - " + CheckF("##0.0", t_.durabilityPlays[0] / t_.durabilityGames[0]));
    // No routine of the program sorts injuries into full and partial games.
    Line("   Full Game Injuries/Team:" + CheckF("#0.0", 0));
    Line("Partial Game Injuries/Team:" + CheckF("#0.0", 0));
    Blank();
    Line("Key Players Who Played 2 Or More Games Than Real Life:");
    Line("   QB:" + StatCheckText(t_.overusedQuarterbacks));
    Line("Skill:" + StatCheckText(t_.overusedSkill));
    Line("   OL:" + StatCheckText(t_.overusedLinemen));
    Line("  Def:" + StatCheckText(t_.overusedDefenders));
  }

  // Held by reference and not const, since several sections change the sums they print from.
  StatCheckTotals& t_;
  const CalibrationCounters& c_;
  const EraTables& era_;
  int firstTeamYear_;
  std::vector<std::string> lines_;
};

// Finds the SCORES file whatever the case of its name and derives the number of games from its
// size. A folder that cannot be opened or holds no such file gives 0.
double StatCheckScoredGames(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    // The cast to unsigned char is required, as toupper is undefined for negative character
    // values.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (name != "SCORES") continue;
    const auto size = entry.file_size(error);
    if (error) return 0;
    // Rounds to the nearest whole record, so a stray byte at the end does no harm: 20481 bytes /
    // 80 gives 256 games.
    return std::floor(static_cast<double>(size) / kScoresRecordLength + 0.5);
  }
  return 0;
}

}  // namespace

// Writes a number with a leading space or minus sign and without a zero before the point: 12 is "
// 12", 0.5 is " .5" and -3 is "-3". Callers build their spacing on that sign position.
std::string StatCheckText(double x) {
  if (!std::isfinite(x)) x = 0;
  std::string digits;
  // Values within a billionth of a whole number print as integers, which hides rounding noise from
  // sums. The upper limit keeps the conversion within the range of long long.
  if (std::abs(x - std::round(x)) < 1e-9 && std::abs(x) < 1e15) {
    digits = std::to_string(static_cast<long long>(std::llround(std::abs(x))));
  } else {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.7g", std::abs(x));
    digits = buffer.data();
    // Very small or large values make %g switch to exponent form. They are written again with
    // seven decimals and stripped of trailing zeros: 12345678.5 comes out as 12345678.5 and not as
    // 1.234568e+07.
    if (digits.find('e') != std::string::npos) {
      std::snprintf(buffer.data(), buffer.size(), "%.7f", std::abs(x));
      digits = buffer.data();
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      if (!digits.empty() && digits.back() == '.') digits.pop_back();
    }
    if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  }
  return (x < 0 ? "-" : " ") + digits;
}

// Takes from the pattern only the number of places after the point, rounds to it and prints
// without padding. With "#0.0", 3.75 becomes " 3.8" and 4.02 becomes " 4", so a whole result loses
// its decimals.
std::string StatCheckValue(const char* pattern, double x) {
  const std::string_view p(pattern);
  const auto point = p.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(p.size() - point - 1);
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::isfinite(x) ? std::round(x * scale) / scale : 0;
  return StatCheckText(rounded);
}

// Runs the whole check: game counts first, then the two team passes, then the derived sums, and
// last the writer. The steps build on each other, so the writer must not start before the sums are
// complete.
Report LeagueStatCheck(const ProgramState& program, const League& league, const CalibrationCounters& counters,
                       Prompt& prompt) {
  auto totals = std::make_unique<StatCheckTotals>();
  StatCheckTotals& t = *totals;
  const fs::path& folder = program.setup.LeagueFolder;
  t.scoredGames = StatCheckScoredGames(folder);

  Schedule schedule;
  LoadSchedule(folder, league.teams.TeamCities, schedule, prompt);
  const EraTables& era = program.eraTables;

  ReportTeamLoader loader(program, league, prompt);
  // The first pass takes what belongs to a team as a whole. Slots without a listed team and teams
  // that fail to load are passed over.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (!IsListedTeam(league.teams.TeamCities, slot) || !loader.Load(slot)) continue;
    const PlaySide& side = loader.Side();
    t.realTeamGames += side.load.SeasonGames;
    t.firstDowns += side.team.Total(TeamTotal::kFirstDowns);
    t.thirdDownAttempts += side.team.Total(TeamTotal::kThirdDownsPlayed);
    t.thirdDownConversions += side.team.Total(TeamTotal::kThirdDownsConverted);
    AddStatCheckScouting(side.load, t);
  }
  double played = 0;
  for (const ScheduleGame& game : schedule.ScheduleGames)
    if (!game.GameStatus.empty() && game.GameStatus[0] == 'P') played += 1;
  // A schedule entry counts as played when its status starts with P, and each such game is a game
  // for two teams: 256 played games make 512 team games. With none played the divisor is 1.
  t.replayTeamGames = played > 0 ? 2 * played : 1;
  if (t.thirdDownAttempts == 0) t.thirdDownAttempts = 1;
  if (t.defensivePlays == 0) t.defensivePlays = 1;
  if (t.passCalls == 0) t.passCalls = 1;
  if (t.offensivePlays == 0) t.offensivePlays = 1;

  // The second pass loads the teams again for penalties and players. The team count and the last
  // year therefore reflect the teams that loaded here.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (!IsListedTeam(league.teams.TeamCities, slot) || !loader.Load(slot)) continue;
    const PlaySide& side = loader.Side();
    t.teamPenalties += side.team.Total(TeamTotal::kPenalties);
    t.teamPenaltyYards += side.team.Total(TeamTotal::kPenaltyYards);
    t.computerFirstDowns += side.team.Total(TeamTotal::kFirstDowns);
    ++t.teams;
    t.lastYear = side.team.seasonYear;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerBlock& block = side.players[p];
      // A block whose team number differs from the slot does not belong to this team's roster and
      // would distort the sums.
      if (block.player.teamNumber != slot) continue;
      AddStatCheckPlayer(side, block, era, t);
    }
  }
  // Has to wait for the end of the player pass, since it adds finished sums. Its four parts each
  // start at 1, so touches is at least 4 and can serve as a divisor.
  for (StatCheckSetTotals* s : {&t.real, &t.replay})
    s->touches = s->rushAttempts + s->completions + s->puntReturns + s->kickReturns;

  StatCheckWriter writer(t, counters, era, league.teams.CompareTeams[1].seasonYear);
  Report report;
  report.kind = "";
  report.lines = writer.Write();
  return report;
}

}  // namespace fb
