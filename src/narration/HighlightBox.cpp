/*
 * Chooses what the information box does next: run the ticker, hide, or show a short text about the
 * teams, a player or the league. The chooser walks through candidate texts in a fixed order, and
 * each one that qualifies overwrites the text before it, so later candidates have priority. Rolls
 * and the game situation decide which qualify. The state passed in carries the last clock value
 * from call to call and receives the leader category that was picked.
 */
#include "narration/HighlightBox.h"

#include <array>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PlayPresentation.h"
#include "platform/TextTrim.h"
#include "store/League.h"
#include "store/LeagueLeadersFile.h"
#include "store/ProgramState.h"
#include "team/LeagueWidePass.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Separates the headline of a text from the line under it.
constexpr char kReturn = '\r';
constexpr int kHighlightBoxHomeSide = 2;
constexpr int kQuarterbackPlace = 6;
constexpr int kLeaderCategories = 24;
// The red-zone counters of the team's misc record: trips, touchdowns and
// field goals, the season's element first.
constexpr std::size_t kRedZoneTrips = 0;
constexpr std::size_t kRedZoneTouchdowns = 2;
constexpr std::size_t kRedZoneFieldGoals = 4;

// The position is the category number. The number formatting in ChooseHighlight tests 5 and 16 to
// 19 directly, so a changed order here must be followed there.
constexpr std::array<std::string_view, kLeaderCategories> kCategoryNames = {"Rushing Yardage",
                                                                            "Rushing Touchdown",
                                                                            "Reception",
                                                                            "Receiving Yards",
                                                                            "Receiving Touchdown",
                                                                            "Passer Rating",
                                                                            "Passing Yardage",
                                                                            "Passing Touchdown",
                                                                            "Interception",
                                                                            "Sack",
                                                                            "Tackle",
                                                                            "Stuff",
                                                                            "Forced Fumble",
                                                                            "Hurries",
                                                                            "Deflection",
                                                                            "Defensive Touchdown",
                                                                            "Kick Return Average",
                                                                            "Punt Return Average",
                                                                            "Punt Average",
                                                                            "Field Goal Percentage",
                                                                            "Kick Return Long",
                                                                            "Punt Return Long",
                                                                            "Punt Long",
                                                                            "Field Goal Long"};

std::string V(long long x) { return std::to_string(x); }
// A non-negative number keeps the blank the numeric conversion puts before it.
std::string S(long long x) { return (x >= 0 ? " " : "") + std::to_string(x); }

std::string F1(double x, bool leadingZero = true) { return FormatTenths(x, leadingZero); }

// Does not check the slot; callers pass one already known to be a player.
std::string Name(const PlaySide& side, int slot) { return side.firstNames[slot] + " " + side.lastNames[slot]; }

}  // namespace

// A category outside 0 to 23 gives an empty name instead of reading past the table.
std::string_view LeaderCategoryName(int category) {
  return category >= 0 && category < kLeaderCategories ? kCategoryNames[static_cast<std::size_t>(category)] : "";
}

HighlightItem ChooseHighlight(const Game& game, const League& league, const ProgramState& program,
                              const HighlightScreen& screen, HighlightState& state, FormulaDraws& draws) {
  const GameSituation& s = game.situation;
  HighlightItem item;
  if (s.ClockSeconds == state.LastHighlightClock) return item;
  // Stored before any of the exits below, so a ticker or hide answer also uses up this clock
  // value, and a second call at the same clock returns the untouched item.
  state.LastHighlightClock = s.ClockSeconds;
  if (league.rules.TenMinuteTicker == "Y"sv && game.tables.ScheduleGameFlag == "Y"sv &&
      game.tables.CurrentGameIndex > 0) {
    const int a = draws.Roll(10);
    const int b = draws.Roll(10);
    // With the box visible the ticker comes on one roll in ten; with it hidden, b from 1 to 8 is
    // enough too, which makes 82 percent.
    if ((a == 1 || (!screen.boxVisible && b < 9)) && (s.Quarter > 1 || s.ClockSeconds < 11600)) {
      item.action = HighlightAction::Ticker;
      return item;
    }
  }
  if (!screen.infoTabFirstPage) {
    item.action = HighlightAction::Hide;
    return item;
  }
  item.action = HighlightAction::Show;
  // The side indexes the teams and the counters below, so without a valid one the answer is a show
  // with no text chosen.
  if (s.OffenseSide < 1 || s.OffenseSide > 2) return item;

  // O gives the text the offense's colours at the end; L leaves the item's own colours alone.
  char kind = 'O';
  const PlaySide& offense = game.Side(s.OffenseSide);
  const TeamRecord& team = offense.team;
  const int formation = game.offense.OffenseFormation;
  // The formation is checked before it indexes the lineups; 0 then means that no quarterback is
  // known.
  const int quarterback =
      formation >= 1 && formation <= kOffenseFormationCount ? offense.offenseLineups[formation][kQuarterbackPlace] : 0;
  const int games = TeamGamesPlayed(team);
  const bool client = program.InternetClient;
  const std::string teamName(TrimBlanks(std::string_view(team.city)));
  std::string text;

  const auto total = [&team](TeamTotal t) { return static_cast<double>(team.Total(t)); };
  // The check on games also guards the division. Passing is net of sacks: 2000 yards less 160 lost
  // over 8 games gives 230.0.
  if (games > 0 && !client) {
    text = std::string("Season Averages") + kReturn + "Run " + F1(total(kRushingYards) / games) + "  Pass " +
           F1((total(kPassingYards) - total(kSackYardsLost)) / games);
  }
  // Before the game the season lines are used, real ones if the team has not played yet. Once a
  // quarter is running, or the clock is under 600, today's figures replace them.
  StatsKindCode set = games > 0 ? StatsKindCode::ReplaySeason : StatsKindCode::RealSeason;
  if (s.Quarter > 0 || s.ClockSeconds < 600) set = StatsKindCode::CurrentGame;
  // The cast only serves the lookup's parameter; the lines are handed on as const and nothing is
  // written through them here.
  PlaySide& stats = const_cast<PlaySide&>(offense);
  const auto line = [&stats, set](int slot) -> const PlayerStatLine& { return PlayerStats(stats, set, slot); };
  // One roll sets both the figure searched for and the wording below: 1 is rushing, 2 receiving.
  const int c = draws.Roll(2);
  int best = 0;
  int bestYards = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (offense.players[slot].player.fullName.empty()) continue;
    const int yards = c == 1 ? line(slot).rushingYards : line(slot).receivingYards;
    // Strictly greater, so a tie keeps the lower slot and a team without positive yards leaves
    // best at 0.
    if (yards > bestYards) {
      bestYards = yards;
      best = slot;
    }
  }
  if (best > 0 && c == 1 && line(best).rushingAttempts > 0) {
    text = Name(offense, best) + kReturn + "Rushing " + V(line(best).rushingAttempts) + "-" + V(bestYards);
    if (line(best).rushingTouchdowns > 0) text += " " + S(line(best).rushingTouchdowns) + " Td";
  } else if (best > 0 && c == 2 && line(best).receptions > 0) {
    text = Name(offense, best) + kReturn + "Receiving " + V(line(best).receptions) + "-" + V(bestYards);
    if (line(best).receivingTouchdowns > 0) text += " " + S(line(best).receivingTouchdowns) + " Td";
  }
  int shown = best;
  const int d = draws.Roll(3);
  // The quarterback takes over one time in three, or whenever no leader was found. If he has
  // thrown no pass, the earlier text stays.
  if (d == 1 || best == 0) shown = quarterback;
  if (shown == quarterback && shown >= 1 && shown <= kMaxPlayerSlot && line(shown).passAttempts > 0) {
    const PlayerStatLine& q = line(shown);
    text = Name(offense, shown) + kReturn + "Passing " + V(q.completions) + "-" + V(q.passAttempts) + ", " +
           V(q.passingYards) + " Yards";
    if (q.passingTouchdowns > 0) text += " " + S(q.passingTouchdowns) + " Td";
  }
  const int p = game.tables.PenaltiesBySide[s.OffenseSide];
  const int e = draws.Roll(3);
  const int g = draws.Roll(10);
  // The count must reach a limit of 5 to 7 and exceed twice the quarter, so in the third quarter
  // at least 7 are needed, and then only one roll in ten shows it.
  if (p >= e + 4 && 2 * s.Quarter < p && g == 1) {
    text = teamName + " Penalties Today" + kReturn + V(p) + " for " + V(game.tables.PenaltyYardsBySide[s.OffenseSide]);
  }
  const int h = draws.Roll(10);
  if (games > 0 && h == 1 && !client) {
    text = std::string("Season Yards/Game") + kReturn + teamName + " " +
           F1((total(kRushingYards) + total(kPassingYards) - total(kSackYardsLost)) / games, false) + "  Opp" + " " +
           F1((total(kOpponentRushingYards) + total(kOpponentPassingYards) - total(kOpponentSackYardsLost)) / games,
              false);
  }
  const int i = draws.Roll(10);
  if (games > 0 && i == 1 && !client) {
    text = std::string("Season Scoring") + kReturn + teamName + " " + F1(total(kPointsScored) / games) + "  Opp " +
           F1(total(kPointsAllowed) / games);
  }
  const int j = draws.Roll(5);
  const int k = draws.Roll(2);
  const int l = draws.Roll(600);
  const int m = draws.Roll(3);
  const int homeGames = TeamGamesPlayed(game.Side(kHighlightBoxHomeSide).team);
  // Outside a client game this is one chance in five once the home team has played. The second way
  // works for clients too: in the first quarter, on a coin flip, with the clock above a limit of
  // 301 to 900 and one to three home-team games played.
  if ((!client && j == 1 && homeGames > 0) ||
      (k == 1 && s.Quarter == 1 && l + 300 < s.ClockSeconds && homeGames >= m)) {
    kind = 'L';
    state.HighlightLeaderCategory = draws.Roll(kLeaderCategories) - 1;
    const int category = state.HighlightLeaderCategory;
    const auto at = static_cast<std::size_t>(LeagueLeadersRecord::Element(category, 0));
    const LeagueLeadersRecord& leaders = league.leaders.record;
    const int stored = leaders.Values[at];
    std::string value;
    // These categories are stored in tenths, so 987 is shown as 98.7; category 19 is stored whole
    // and only gains the decimal.
    if (category == 5 || (category >= 16 && category <= 18)) {
      value = " " + F1(stored / 10.0, false);
    } else if (category == 19) {
      value = " " + F1(stored, false);
    } else {
      value = S(stored);
    }
    text = std::string(LeaderCategoryName(category)) + " Leader" + kReturn +
           std::string(TrimBlanks(std::string_view(leaders.Names[at]))) + " - " +
           std::string(TrimBlanks(std::string_view(leaders.TeamAbbreviations[at]))) + " " + value + " ";
    text = std::string(TrimRightBlanks(std::string_view(text)));
  }
  const int n = draws.Roll(5);
  if (game.drive.RedZonePlays == 1 && s.Down < 4 && n == 1 && s.ClockSeconds > 60) {
    const auto& pairs = offense.misc.bytePairs615;
    const int trips = pairs[kRedZoneTrips] - 1;
    // More than one trip is required, which also keeps the division below off zero. A counter of 9
    // gives 8 trips; with 5 touchdowns and 2 field goals the whole-number division shows 87%.
    if (trips > 1) {
      kind = 'O';
      const int touchdowns = pairs[kRedZoneTouchdowns];
      const int fieldGoals = pairs[kRedZoneFieldGoals];
      text = std::string("Red Zone - Season") + kReturn + "Att:" + S(trips) + "  Td:" + S(touchdowns) +
             "  Fg:" + S(fieldGoals) + "  " + V((touchdowns + fieldGoals) * 100 / trips) + "%";
    }
  }
  if (s.Down == 3) {
    const int q = draws.Roll(3);
    const int r = draws.Roll(3);
    const int u = draws.Roll(5);
    const int attempts = game.flow.ThirdDownAttempts[s.OffenseSide];
    const int made = game.flow.ThirdDownConversions[s.OffenseSide];
    // Shown from a limit of 6 to 10 attempts, or one time in three from a limit of 1 to 3. Both
    // need at least one attempt, so 0 for 0 never appears.
    if ((attempts >= u + 5 && attempts >= made) || (q == 1 && attempts >= r)) {
      kind = 'O';
      text = std::string("Third Downs Today") + kReturn + V(made) + " for " + V(attempts);
    }
  }
  const int fourthTried = game.tables.FourthDownAttempts[s.OffenseSide];
  const int fourthMade = game.tables.FourthDownConversions[s.OffenseSide];
  // Takes no roll: on fourth down an earlier try always brings this text, and only the point
  // spread can still replace it.
  if (s.Down == 4 && fourthTried > 0 && fourthTried >= fourthMade) {
    kind = 'O';
    text = std::string("Fourth Downs Today") + kReturn + V(fourthMade) + " for " + V(fourthTried);
  }
  const int w = draws.Roll(4);
  const int x = draws.Roll(10);
  // With 15-minute quarters the limit is 840 seconds.
  const bool firstMinute = s.Quarter == 1 && s.ClockSeconds > league.rules.QuarterMinutes * 60 - 60;
  // After the first minute one roll in ten is needed, and w must reach the quarter: always in the
  // first, one time in four in the fourth, never beyond it. A text holding only the heading is not
  // shown.
  if ((firstMinute || (w >= s.Quarter && x == 1)) &&
      TrimBlanks(std::string_view(screen.pointSpreadText)) != "Point Spread"sv) {
    kind = 'L';
    text = client ? screen.receivedSpreadText : screen.pointSpreadText;
  }
  item.text.text = text;
  if (kind == 'O') {
    item.text.fore = offense.misc.thirdColor;
    item.text.back = offense.misc.secondaryColorCopy;
  }
  return item;
}

}  // namespace fb
