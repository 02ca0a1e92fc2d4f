/*
 * Holds the leader panels as compile-time tables, one array of `LeaderList` rows per panel, with
 * the small functions those rows point to. The drawing code gets a table from `LeaderListsOf`,
 * sorts the grid named by a row on its key column and walks down it, asking the end test first and
 * the skip test second. A row that passes both is handed to the list's figures, which read either
 * the player's statistics or a cell of the sorted grid. The order of rows in a table matters,
 * because it is also the order in which the lists take their pictures.
 */
#include "mainscreen/LeaderLists.h"

#include <array>
#include <string_view>

#include "platform/TextTrim.h"

namespace fb {

namespace {

using S = PlayerStatLine;

// The default base is `Origin`, so the share is not used: the length resolves to the left or top
// of the first standings label, or to 0 when there is none. One constant therefore serves for both
// `left` and `top`.
constexpr LeaderLength kOrigin{};
constexpr LeaderLength W1(double share) { return {share, LeaderBase::W1, 0}; }
// The overlaps come off after the share is rounded down: W2(0.265, 3) on a side of 10001 twips
// gives 2650, less three label overlaps.
constexpr LeaderLength W2(double share, int lessOverlaps = 0) { return {share, LeaderBase::W2, lessOverlaps}; }
constexpr LeaderLength H1(double share) { return {share, LeaderBase::H1, 0}; }
constexpr LeaderLength H2(double share) { return {share, LeaderBase::H2, 0}; }

// The grid named in a row decides what its key column means: column 9 ranks touchdown passes in
// `kOff` but tackles in `kDef`. Change the two together.
constexpr LeaderNewsGrid kOff = LeaderNewsGrid::Offense;
constexpr LeaderNewsGrid kDef = LeaderNewsGrid::Defense;
constexpr LeaderNewsGrid kSpe = LeaderNewsGrid::Special;
constexpr LeaderNewsGrid kTeam = LeaderNewsGrid::Team;
constexpr bool kDesc = true;
// Ascending order is for the lists where a low figure leads: interception percentage, opponents'
// completions and points allowed.
constexpr bool kAsc = false;

// --- Figures ---------------------------------------------------------------

// A figure of a player who has none of its kind reads 0 rather than failing
// on a division the list's own tests would normally keep away.
double Ratio(double part, double whole) { return whole == 0 ? 0 : part / whole; }

// The member pointer is a template argument, so each statistic gets a plain function of its own. A
// capturing lambda would not convert to the function pointer that `LeaderFigure` stores.
template <auto Member>
double Stat(const LeaderRow& r) {
  return static_cast<double>(r.Stats().*Member);
}
// Shows what the grid already holds instead of working the figure out again, so the caption agrees
// with the column when that column is also the sort key.
template <int Column>
double Cell(const LeaderRow& r) {
  return r.Cell(Column);
}

// 18 completions in 30 attempts give 60; a player without attempts gives 0 through `Ratio`.
double CompletionPercent(const LeaderRow& r) { return 100 * Ratio(r.Stats().completions, r.Stats().passAttempts); }
// Divides by completions, not attempts: 250 yards on 20 completions give 12.5.
double YardsPerCompletion(const LeaderRow& r) { return Ratio(r.Stats().passingYards, r.Stats().completions); }
double InterceptionPercent(const LeaderRow& r) {
  return 100 * Ratio(r.Stats().interceptionsThrown, r.Stats().passAttempts);
}
double TouchdownPassPercent(const LeaderRow& r) {
  return 100 * Ratio(r.Stats().passingTouchdowns, r.Stats().passAttempts);
}
double YardsPerRush(const LeaderRow& r) { return Ratio(r.Stats().rushingYards, r.Stats().rushingAttempts); }
double YardsPerReception(const LeaderRow& r) { return Ratio(r.Stats().receivingYards, r.Stats().receptions); }
// Six points for a touchdown of any of the six kinds and two for a conversion; kicks are left out.
// Three touchdowns and one conversion make 20.
double NonKickerPoints(const LeaderRow& r) {
  const S& s = r.Stats();
  return 2 * s.twoPointConversions +
         6 * (s.rushingTouchdowns + s.receivingTouchdowns + s.kickReturnTouchdowns + s.puntReturnTouchdowns +
              s.interceptionReturnTouchdowns + s.fumbleReturnTouchdowns);
}
// 20 field goals and 30 extra points make 90.
double KickerPoints(const LeaderRow& r) { return 3 * r.Stats().fieldGoalsMade + r.Stats().extraPointsMade; }
double ReturnYards(const LeaderRow& r) { return r.Stats().kickReturnYards + r.Stats().puntReturnYards; }
double KickReturnAverage(const LeaderRow& r) { return Ratio(r.Stats().kickReturnYards, r.Stats().kickReturns); }
double PuntReturnAverage(const LeaderRow& r) { return Ratio(r.Stats().puntReturnYards, r.Stats().puntReturns); }
double GrossPunting(const LeaderRow& r) { return Ratio(r.Stats().puntingYards, r.Stats().punts); }
// Takes the yards returned and 20 yards for each touchback off the gross before dividing. 40 punts
// for 1800 yards, with 200 returned and 5 touchbacks, give (1800 - 200 - 100) / 40 = 37.5.
double NetPunting(const LeaderRow& r) {
  const S& s = r.Stats();
  return Ratio(s.puntingYards - s.puntReturnYardsAllowed - 20 * s.puntTouchbacks, s.punts);
}
double FieldGoalPercent(const LeaderRow& r) {
  return 100 * Ratio(r.Stats().fieldGoalsMade, r.Stats().fieldGoalsAttempted);
}
// The coverage counts stand on the entry itself, not in its statistics line.
double OpponentCompletionPercent(const LeaderRow& r) {
  return 100 * Ratio(r.Entry().coverageCompletions, r.Entry().coverageTargets);
}

// The header stays null here and in the two decimal helpers, so a figure has no column header
// until `Headed` gives it one.
constexpr LeaderFigure Count(LeaderRowValue value, LeaderLength width, const char* suffix = "") {
  return {value, LeaderFormat::Count, suffix, width, nullptr, {}};
}
// "##0.0"
constexpr LeaderFigure Decimal(LeaderRowValue value, LeaderLength width, const char* suffix = "") {
  return {value, LeaderFormat::OneDecimal, suffix, width, nullptr, {}};
}
// "#0.0"
constexpr LeaderFigure ShortDecimal(LeaderRowValue value, LeaderLength width, const char* suffix = "") {
  return {value, LeaderFormat::OneDecimalShort, suffix, width, nullptr, {}};
}
// Has no value function, which is allowed because `Caption` does not call one for the `Text`
// format. The caption still makes a label and counts as one of the line's figures.
constexpr LeaderFigure Text(const char* caption, LeaderLength width) {
  return {nullptr, LeaderFormat::Text, caption, width, nullptr, {}};
}
// Works on a copy of the figure. The header's width is a share of W2 while the main lists' figures
// are shares of W1, so the two shares of a column are set separately.
constexpr LeaderFigure Headed(const char* header, double headerShare, LeaderFigure figure) {
  figure.header = header;
  figure.headerWidth = W2(headerShare);
  return figure;
}

// --- Tests -----------------------------------------------------------------

template <int Column>
bool EmptyAt(const LeaderRow& r) {
  // Asks whether the grid cell was filled at all, which is not the same as a figure of 0.
  return r.IsEmpty(Column);
}
template <auto Member>
bool None(const LeaderRow& r) {
  return r.Stats().*Member == 0;
}
// A minimum measured against the team's games, taken from column 3 of the grid. With `Times` at 14
// and 10 team games the bar is 140: 139 attempts are passed over, 140 get a line.
template <auto Member, int Times>
bool FewerThanTeamGames(const LeaderRow& r) {
  return r.Stats().*Member < Times * r.TeamGames();
}
// The same kind of minimum measured against the games the player himself appeared in, so missed
// games do not count against him.
template <auto Member, int Times>
bool FewerThanGamesPlayed(const LeaderRow& r) {
  return r.Stats().*Member < Times * r.Stats().games;
}
bool NoTeamGames(const LeaderRow& r) { return r.TeamGames() == 0; }
bool NoReturnYards(const LeaderRow& r) { return ReturnYards(r) == 0; }
// Adds the two counts without their point values, which is enough to tell whether `KickerPoints`
// would be 0.
bool NoKickerPoints(const LeaderRow& r) { return r.Stats().fieldGoalsMade + r.Stats().extraPointsMade == 0; }
// Long field goals are counted in the replay season only.
bool NoLongFieldGoals(const LeaderRow& r) {
  // In the real season this is true for the first row tested, so the list ends before its first
  // line and only the title is drawn.
  return r.context.StatsKind == kRealSeasonStats || r.Stats().fieldGoalsMade50Plus == 0;
}
// The grid ranks qualified cover men first (the others hold 9999), so the
// list ends at the first one who does not qualify.
bool NoCoverageFigure(const LeaderRow& r) {
  if (r.context.StatsKind == kRealSeasonStats) return true;
  const NewsEntry& e = r.Entry();
  const std::string_view position = TrimBlanks(e.player.defensePosition);
  // Qualifying takes two targets per team game and a position of exactly "DB", "S" or "CB": after
  // 10 games, 19 targets end the list and 20 do not.
  return e.coverageTargets < 2 * r.TeamGames() || (position != "DB" && position != "S" && position != "CB");
}
bool TeamLeftOut(const LeaderRow& r) {
  // The id comes straight from the grid, and `DrawList` checks only player ids, so the range must
  // be tested here before the id is used as an index.
  if (r.id <= 0 || r.id > kTeamSlotCount) return true;
  const TeamRecord& team = r.context.tables.LeagueTeams[static_cast<std::size_t>(r.id)];
  // A team that has not played is passed over rather than ending the list, so that teams sorted
  // after it still get their lines.
  return team.won + team.lost + team.tied == 0;
}

// --- Passing ---------------------------------------------------------------

constexpr std::array kPassingMain = {
    Headed("Att", 0.05, Count(Stat<&S::passAttempts>, W1(0.06))),
    Headed("Cmp", 0.05, Count(Stat<&S::completions>, W1(0.05))),
    Headed("C%", 0.055, Decimal(CompletionPercent, W1(0.055))),
    Headed("Yds", 0.06, Count(Stat<&S::passingYards>, W1(0.06))),
    Headed("Avg", 0.055, Decimal(YardsPerCompletion, W1(0.055))),
    Headed("Lg", 0.04, Count(Stat<&S::longestPass>, W1(0.04))),
    Headed("Bad", 0.05, Count(Stat<&S::badPasses>, W1(0.05))),
    Headed("25+", 0.04, Count(Stat<&S::completionsOf25Plus>, W1(0.04))),
    Headed("In", 0.04, Count(Stat<&S::interceptionsThrown>, W1(0.04))),
    Headed("I%", 0.055, Decimal(InterceptionPercent, W1(0.055))),
    Headed("TD", 0.04, Count(Stat<&S::passingTouchdowns>, W1(0.04))),
    Headed("TD%", 0.055, Decimal(TouchdownPassPercent, W1(0.055))),
    Headed("Sk", 0.05, Count(Stat<&S::timesSacked>, W1(0.05))),
    Headed("Rate", 0.062, Decimal(Cell<5>, W1(0.06))),
    Headed("  ", 0.01, Text("  ", W1(0.01))),
};
// The captions are right-aligned, so the trailing blank keeps the digits off the label's edge.
constexpr std::array kPassingYards = {Count(Stat<&S::passingYards>, W1(0.06), " ")};
constexpr std::array kPassingTouchdowns = {Count(Stat<&S::passingTouchdowns>, W1(0.06), " ")};
// The empty text makes up the width: 0.05 and 0.01 together equal the 0.06 of the neighbouring
// lists' single figure.
constexpr std::array kInterceptionPercent = {Decimal(InterceptionPercent, W1(0.05)), Text("", W1(0.01))};

// Shared by the main list and the interception list, so both ask for the same 14 attempts per team
// game; after 16 games that is 224.
constexpr auto kFewAttempts = FewerThanTeamGames<&S::passAttempts, 14>;

// The main list is ranked on column 5, the cell its "Rate" figure shows. The interception list has
// no end test and stops at five lines or at the end of the grid. Being ascending, it needs the
// minimum of attempts, or a passer with a handful of throws and no interception would lead it.
constexpr std::array kPassingLists = {
    LeaderList{"Passing", kOrigin, kOrigin, W2(0.265, 3), kOff, 5, kDesc, NoTeamGames, kFewAttempts, 25, kPassingMain},
    LeaderList{"Yards", kOrigin, H2(0.77), W2(0.315, 1), kOff, 10, kDesc, EmptyAt<10>, nullptr, 5, kPassingYards},
    LeaderList{"Touchdowns", W2(0.345), H2(0.77), W2(0.315, 1), kOff, 9, kDesc, EmptyAt<10>, nullptr, 5,
               kPassingTouchdowns},
    LeaderList{"Interception%", W2(0.68), H2(0.77), W2(0.31, 2), kOff, 12, kAsc, nullptr, kFewAttempts, 5,
               kInterceptionPercent},
};

// --- Rushing ---------------------------------------------------------------

constexpr std::array kRushingMain = {
    Headed("Att", 0.05, Count(Stat<&S::rushingAttempts>, W1(0.06))),
    Headed("Yds", 0.06, Count(Stat<&S::rushingYards>, W1(0.06))),
    Headed("Avg", 0.05, ShortDecimal(YardsPerRush, W1(0.05))),
    Headed("10+", 0.05, Count(Stat<&S::runsOf10Plus>, W1(0.04))),
    Headed("FD", 0.05, Count(Stat<&S::rushingFirstDowns>, W1(0.05))),
    Headed("Lg", 0.04, Count(Stat<&S::longestRun>, W1(0.05))),
    Headed("TD ", 0.05, Count(Stat<&S::rushingTouchdowns>, W1(0.05), " ")),
};
constexpr std::array kRushingAttempts = {Count(Stat<&S::rushingAttempts>, W1(0.06), " ")};
// Reads column 14, the list's own sort key, whereas the "Avg" of the main list is worked out from
// yards and attempts.
constexpr std::array kRushingAverage = {ShortDecimal(Cell<14>, W1(0.06), " ")};
constexpr std::array kRushingTouchdowns = {Count(Stat<&S::rushingTouchdowns>, W1(0.06), " ")};

// The main list stands on the left, and the three short ones share the left edge 0.68 and are
// stacked by their tops. The average list skips runners below 10 attempts per game played instead
// of ending at one, because in order of average a busy runner may well follow a rare one.
constexpr std::array kRushingLists = {
    LeaderList{"Rushing", kOrigin, kOrigin, W2(0.265, 2), kOff, 16, kDesc, EmptyAt<16>, nullptr, 30, kRushingMain},
    LeaderList{"Attempts", W2(0.68), kOrigin, W2(0.315, 1), kOff, 15, kDesc, EmptyAt<16>, nullptr, 10,
               kRushingAttempts},
    LeaderList{"Average", W2(0.68), H2(0.37), W2(0.315, 1), kOff, 14, kDesc, EmptyAt<16>,
               FewerThanGamesPlayed<&S::rushingAttempts, 10>, 10, kRushingAverage},
    LeaderList{"Touchdowns", W2(0.68), H2(0.72), W2(0.315, 1), kOff, 17, kDesc, EmptyAt<17>, nullptr, 5,
               kRushingTouchdowns},
};

// --- Receiving -------------------------------------------------------------

constexpr std::array kReceivingMain = {
    Headed("No", 0.05, Count(Stat<&S::receptions>, W1(0.05))),
    Headed("Dp", 0.04, Count(Stat<&S::drops>, W1(0.04))),
    Headed("Yds", 0.06, Count(Stat<&S::receivingYards>, W1(0.06))),
    Headed("Avg", 0.05, ShortDecimal(YardsPerReception, W1(0.05))),
    Headed("25+", 0.05, Count(Stat<&S::receptionsOf25Plus>, W1(0.05))),
    Headed("FD", 0.05, Count(Stat<&S::receivingFirstDowns>, W1(0.05))),
    Headed("Lg", 0.05, Count(Stat<&S::longestReception>, W1(0.05))),
    Headed("TD ", 0.05, Count(Stat<&S::receivingTouchdowns>, W1(0.05), "  ")),
};
constexpr std::array kReceivingYards = {Count(Stat<&S::receivingYards>, W1(0.06), " ")};
// Taken from the key column of its list, as with the rushing average.
constexpr std::array kReceivingAverage = {ShortDecimal(Cell<25>, W1(0.06), " ")};
constexpr std::array kReceivingTouchdowns = {Count(Stat<&S::receivingTouchdowns>, W1(0.06), " ")};

// Laid out like the rushing lists. The average list asks for 2 receptions per game played: after
// 12 games, 23 are too few and 24 are enough.
constexpr std::array kReceivingLists = {
    LeaderList{"Receiving", kOrigin, kOrigin, W2(0.255, 1), kOff, 20, kDesc, EmptyAt<20>, nullptr, 30, kReceivingMain},
    LeaderList{"Yards", W2(0.68), kOrigin, W2(0.315, 1), kOff, 22, kDesc, EmptyAt<20>, nullptr, 10, kReceivingYards},
    LeaderList{"Average", W2(0.68), H2(0.37), W2(0.315, 1), kOff, 25, kDesc, EmptyAt<20>,
               FewerThanGamesPlayed<&S::receptions, 2>, 10, kReceivingAverage},
    LeaderList{"Touchdowns", W2(0.68), H2(0.72), W2(0.315, 1), kOff, 24, kDesc, EmptyAt<24>, nullptr, 5,
               kReceivingTouchdowns},
};

// --- Defense ---------------------------------------------------------------

template <auto Member>
constexpr std::array kDefenseCount = {Count(Stat<Member>, W2(0.06), "  ")};
// Splits the usual 0.06 into a figure and an empty label, so these lines carry one label more than
// those of the sacks or tackles.
constexpr std::array kDefenseInterceptions = {Count(Stat<&S::interceptions>, W2(0.05), "  "), Text("", W2(0.01))};
constexpr std::array kOpponentCompletions = {Decimal(OpponentCompletionPercent, W2(0.06))};

// Nine lists in three rows of three. Except in the last, the end test reads the player's
// statistics while the order comes from the grid column. It cuts the list at the right place only
// as long as that column ranks the same statistic, with the zeros at the bottom.
constexpr std::array kDefenseLists = {
    LeaderList{"Interceptions", kOrigin, kOrigin, W2(0.315, 2), kDef, 8, kDesc, None<&S::interceptions>, nullptr, 10,
               kDefenseInterceptions},
    LeaderList{"Sacks", W2(0.347), kOrigin, W2(0.315, 3), kDef, 7, kDesc, None<&S::sacks>, nullptr, 10,
               kDefenseCount<&S::sacks>},
    LeaderList{"Tackles", W2(0.68), kOrigin, W2(0.315, 3), kDef, 9, kDesc, None<&S::tackles>, nullptr, 10,
               kDefenseCount<&S::tackles>},
    LeaderList{"Hurries", kOrigin, H2(0.36), W2(0.315, 3), kDef, 12, kDesc, None<&S::hurries>, nullptr, 10,
               kDefenseCount<&S::hurries>},
    LeaderList{"Deflections", W2(0.345), H2(0.36), W2(0.315, 3), kDef, 11, kDesc, None<&S::passesDeflected>, nullptr,
               10, kDefenseCount<&S::passesDeflected>},
    LeaderList{"Stuffs", W2(0.68), H2(0.36), W2(0.315, 3), kDef, 10, kDesc, None<&S::stuffs>, nullptr, 10,
               kDefenseCount<&S::stuffs>},
    LeaderList{"Fumble Recoveries", kOrigin, H2(0.7), W2(0.315, 3), kDef, 13, kDesc, None<&S::fumblesRecovered>,
               nullptr, 7, kDefenseCount<&S::fumblesRecovered>},
    LeaderList{"Forced Fumbles", W2(0.345), H2(0.7), W2(0.315, 3), kDef, 14, kDesc, None<&S::forcedFumbles>, nullptr, 7,
               kDefenseCount<&S::forcedFumbles>},
    LeaderList{"Opponent Comp%", W2(0.68), H2(0.7), W2(0.315, 3), kDef, 15, kAsc, NoCoverageFigure, nullptr, 7,
               kOpponentCompletions},
};

// --- Special teams ---------------------------------------------------------

template <LeaderRowValue Value>
constexpr std::array kSpecialDecimal = {Decimal(Value, W2(0.05)), Text("", W2(0.01))};
// `Value` may be any function of a row, so this serves sums such as `KickerPoints` as well as
// single counts through `Stat`.
template <LeaderRowValue Value>
constexpr std::array kSpecialCount = {Count(Value, W2(0.05)), Text("", W2(0.01))};

// Written column by column, not row by row as for the defense, and the picture slots follow that
// order. The averages and percentages use both tests: a player with no attempt ends the list, one
// with too few is passed over. Someone with 9 kick returns in 10 team games gets no line, while 10
// returns are enough.
constexpr std::array kSpecialLists = {
    LeaderList{"Kick Returns", kOrigin, kOrigin, W2(0.315, 2), kSpe, 5, kDesc, None<&S::kickReturns>,
               FewerThanTeamGames<&S::kickReturns, 1>, 10, kSpecialDecimal<KickReturnAverage>},
    LeaderList{"Punt Returns", kOrigin, H1(0.36), W2(0.315, 2), kSpe, 6, kDesc, None<&S::puntReturns>,
               FewerThanTeamGames<&S::puntReturns, 1>, 10, kSpecialDecimal<PuntReturnAverage>},
    LeaderList{"Return Yardage", kOrigin, H1(0.7), W2(0.315, 2), kSpe, 7, kDesc, NoReturnYards, nullptr, 7,
               kSpecialCount<ReturnYards>},
    LeaderList{"Punting Gross", W2(0.345), kOrigin, W2(0.315, 2), kSpe, 9, kDesc, None<&S::punts>,
               FewerThanTeamGames<&S::punts, 2>, 10, kSpecialDecimal<GrossPunting>},
    LeaderList{"Scoring Kickers", W2(0.345), H1(0.36), W2(0.315, 2), kSpe, 19, kDesc, NoKickerPoints, nullptr, 10,
               kSpecialCount<KickerPoints>},
    LeaderList{"Field Goals Made", W2(0.345), H1(0.7), W2(0.315, 2), kSpe, 11, kDesc, None<&S::fieldGoalsMade>, nullptr,
               7, kSpecialCount<Stat<&S::fieldGoalsMade>>},
    LeaderList{"Punting Net", W2(0.68), kOrigin, W2(0.315, 2), kSpe, 10, kDesc, None<&S::punts>,
               FewerThanTeamGames<&S::punts, 2>, 10, kSpecialDecimal<NetPunting>},
    LeaderList{"Field Goal%", W2(0.68), H1(0.36), W2(0.315, 2), kSpe, 13, kDesc, None<&S::fieldGoalsAttempted>,
               FewerThanTeamGames<&S::fieldGoalsAttempted, 1>, 10, kSpecialDecimal<FieldGoalPercent>},
    LeaderList{"Field Goals 50+", W2(0.68), H1(0.7), W2(0.315, 2), kSpe, 12, kDesc, NoLongFieldGoals, nullptr, 7,
               kSpecialCount<Stat<&S::fieldGoalsMade50Plus>>},
};

// --- Snapshot --------------------------------------------------------------

template <LeaderRowValue Value>
constexpr std::array kSnapshotCount = {Count(Value, W2(0.06), "  ")};
// The rows below pass one column constant both here and as the sort key, so the figure shown is
// the one that ranks the teams.
template <int Column>
constexpr std::array kSnapshotTeamFigure = {Decimal(Cell<Column>, W2(0.06), " ")};
constexpr std::array kSnapshotPassing = {Decimal(Cell<5>, W2(0.05)), Text("", W2(0.01))};

// These four lengths are shared by the snapshot's lists. Moving a column here moves all four lists
// standing in it.
constexpr LeaderLength kColumn2 = W2(0.347);
constexpr LeaderLength kColumn3 = W2(0.68);
constexpr LeaderLength kPlayerTitle = W2(0.315, 2);
// Takes off one label overlap where the player title takes off two; team lines also open with two
// labels instead of three.
constexpr LeaderLength kTeamTitle = W2(0.31, 1);

// Twelve lists in four rows of three, the top row ten lines long and the others five. Unlike the
// passing panel, the passing list here sets no minimum of attempts and ends at the first passer
// without one. The team lists have no end test, since teams without a game may stand anywhere in
// the order, and rely on `TeamLeftOut` to skip them.
constexpr std::array kSnapshotLists = {
    LeaderList{"Passing", kOrigin, kOrigin, kPlayerTitle, kOff, 5, kDesc, None<&S::passAttempts>, nullptr, 10,
               kSnapshotPassing},
    LeaderList{"Rushing", kColumn2, kOrigin, kPlayerTitle, kOff, 16, kDesc, None<&S::rushingAttempts>, nullptr, 10,
               kSnapshotCount<Stat<&S::rushingYards>>},
    LeaderList{"Receiving", kColumn3, kOrigin, kPlayerTitle, kOff, 20, kDesc, None<&S::receptions>, nullptr, 10,
               kSnapshotCount<Stat<&S::receptions>>},
    LeaderList{"Scoring Non-Kickers", kOrigin, H2(0.36), kPlayerTitle, kOff, 28, kDesc, EmptyAt<28>, nullptr, 5,
               kSnapshotCount<NonKickerPoints>},
    LeaderList{"Scoring Kickers", kColumn2, H2(0.36), kPlayerTitle, kSpe, 19, kDesc, EmptyAt<19>, nullptr, 5,
               kSnapshotCount<KickerPoints>},
    LeaderList{"Receiving Yards", kColumn3, H2(0.36), kPlayerTitle, kOff, 22, kDesc, EmptyAt<22>, nullptr, 5,
               kSnapshotCount<Stat<&S::receivingYards>>},
    LeaderList{"Sacks", kOrigin, H2(0.56), kPlayerTitle, kDef, 7, kDesc, EmptyAt<7>, nullptr, 5,
               kSnapshotCount<Stat<&S::sacks>>},
    LeaderList{"Interceptions", kColumn2, H2(0.56), kPlayerTitle, kDef, 8, kDesc, EmptyAt<8>, nullptr, 5,
               kSnapshotCount<Stat<&S::interceptions>>},
    LeaderList{"Tackles", kColumn3, H2(0.56), kPlayerTitle, kDef, 9, kDesc, EmptyAt<9>, nullptr, 5,
               kSnapshotCount<Stat<&S::tackles>>},
    LeaderList{"Offense", kOrigin, H2(0.775), kTeamTitle, kTeam, kTeamGridPointsPerGame, kDesc, nullptr, TeamLeftOut, 5,
               kSnapshotTeamFigure<kTeamGridPointsPerGame>},
    LeaderList{"Defense", kColumn2, H2(0.775), kTeamTitle, kTeam, kTeamGridPointsAllowedPerGame, kAsc, nullptr,
               TeamLeftOut, 5, kSnapshotTeamFigure<kTeamGridPointsAllowedPerGame>},
    LeaderList{"Power", kColumn3, H2(0.775), kTeamTitle, kTeam, kTeamGridPowerPerGame, kDesc, nullptr, TeamLeftOut, 5,
               kSnapshotTeamFigure<kTeamGridPowerPerGame>},
};

}  // namespace

// The span points at tables with static storage, so it stays valid for the whole run and the
// caller need not copy it.
std::span<const LeaderList> LeaderListsOf(LeaderPanel panel) {
  switch (panel) {
    case LeaderPanel::Snapshot:
      return kSnapshotLists;
    case LeaderPanel::Passing:
      return kPassingLists;
    case LeaderPanel::Rushing:
      return kRushingLists;
    case LeaderPanel::Receiving:
      return kReceivingLists;
    case LeaderPanel::Defense:
      return kDefenseLists;
    case LeaderPanel::SpecialTeams:
      return kSpecialLists;
  }
  // Reached only for a value that matches none of the cases; the empty span then makes
  // `DrawLeaderPanel` draw nothing.
  return {};
}

}  // namespace fb
