/*
 * Shapes a team's player statistics into fixed-width text for grids on a page. A screen takes a
 * source with the ordered lists and totals, adds a box to the page, appends rows and then sets the
 * height from the number of rows, so those calls must come in that order. The column functions
 * build on two kinds of cell, one that grows with a long value and one that keeps its width. The
 * injury grid is filled here, all but its height, by going through the players once for each
 * degree of injury.
 */
#include "reports/teamreports/StatGrids.h"

#include <algorithm>
#include <cmath>

#include "platform/TextGrid.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Ratios of small whole numbers never fall this close to a half without
// being one, so the nudge only undoes the binary error of a true half.
constexpr double kStatGridHalfNudge = 1e-7;

// The meter below which a player counts as tired (100 is fresh).
constexpr double kStatGridTiredMeter = 79.5;
// The injury grid is ordered by pass number: 0 holds the tired players, 1 to 100 the plays out,
// 101 to 151 the injuries of 1 to 51 games, and 152 the inactive list.
constexpr int kStatGridMostPlaysOut = 100;
constexpr int kStatGridMostInjuryGames = 51;
constexpr int kStatGridFirstGamesPass = kStatGridMostPlaysOut;
constexpr int kStatGridInactivePass = kStatGridFirstGamesPass + kStatGridMostInjuryGames + 1;

// The first of his positions that is not blank.
std::string StatGridFirstPosition(const PlayerRecord& player) {
  for (const std::string* position : {&player.offensePosition, &player.defensePosition, &player.specialTeamsPosition}) {
    const std::string_view trimmed = TrimBlanks(*position);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return {};
}

// Each pass tests the player afresh, so he can be listed more than once: an injured player on the
// inactive list has a row in his injury pass and another in the last one.
bool ListedInInjuryPass(const InjuryGridInputs& in, int slot, int pass) {
  const PlaySide& side = in.side;
  const PlayerRecord& player = side.players[slot].player;
  const int gameInjury = side.gameStats[slot].injuryMarker;
  const int playsOut = side.playsOut[slot];
  if (pass == 0)
    return in.fatigueRule && side.fatigueMeter[slot] < kStatGridTiredMeter && player.injuryGames == 0 &&
           gameInjury == 0 && playsOut == 0;
  if (pass <= kStatGridMostPlaysOut) return playsOut == pass;
  if (pass < kStatGridInactivePass)
    return player.injuryGames == pass - kStatGridFirstGamesPass || gameInjury == pass - kStatGridFirstGamesPass;
  return player.status == kInactiveListMark;
}

// The status is settled by overwriting: the fatigue percentage first, then the injury letter, the
// games out, an ejection and last the inactive list. Changing the order of these steps changes
// which one wins.
std::string InjuryStatusText(const InjuryGridInputs& in, int slot, int pass) {
  const PlaySide& side = in.side;
  const PlayerBlock& block = side.players[slot];
  const bool inGame = in.gameInProgress;
  const int games = block.player.injuryGames;
  const int playsOut = side.playsOut[slot];
  std::string status;
  // Rounded to the nearest whole, so a meter just under the tired limit of 79.5 reads 79% and one
  // at the limit reads 80%.
  if (inGame) status = WholeText(static_cast<long long>(std::floor(side.fatigueMeter[slot] + 0.5))) + "%";
  // The letter serves a player who is out for some plays but no games, and outside a game also one
  // who is out for a single game.
  if ((games == 0 && playsOut > 0) || (!inGame && games == 1)) {
    const std::string_view letter = TrimBlanks(block.depth.injuryStatus);
    if (letter == "P" || letter == "p")
      status = "Injured-Probable";
    else if (letter == "D" || letter == "d")
      status = "Injured-Doubtful";
    else if (letter == "Q" || letter == "q")
      status = "Injured-Questionable";
    else if (letter == "O" || letter == "o")
      status = "Injured-Out";
    else if (letter == "R")
      // Outside a game the plays are no longer counted; one play is what
      // an "R" stands for then.
      status = playsOut <= 1 ? "1 Play" : WholeText(playsOut) + " Plays";
  }
  // Inside a game, one game out already reads "Injured-1 game"; outside, the count starts at two,
  // and one game keeps the wording of the letter above.
  if (games > 1 || (inGame && games >= 1)) status = "Injured-" + WholeText(games) + (games == 1 ? " game" : " games");
  if (inGame && in.ejected != nullptr && (*in.ejected)[slot] != 0) status = "Ejected";
  // Decided by the pass and not by the player's record, so his row in an earlier pass keeps its
  // injury text.
  if (pass == kStatGridInactivePass) status = "Inactive";
  return status;
}

}  // namespace

// The source refers to the side without copying it, so the side must outlive it.
StatGridSource MakeStatGridSource(const PlaySide& side, int teamNumber, StatsKindCode set) {
  StatGridSource source{side, set, teamNumber, {}, {}};
  source.lists = BuildStatPlayerLists(side, teamNumber, set, source.totals);
  return source;
}

std::string WholeText(long long value, bool blankForZero) {
  if (value == 0 && blankForZero) return {};
  return std::to_string(value);
}

// Rounds to whole tenths first and splits the digits from that. 2.25 becomes 22.5, then 23 and
// "2.3"; -2.25 gives "-2.3". The sign comes from the rounded number, so -0.04 reads "0.0" with no
// minus.
std::string TenthsText(double value) {
  const double scaled = value * 10.0;
  const long long tenths = std::llround(scaled + (scaled >= 0 ? kStatGridHalfNudge : -kStatGridHalfNudge));
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

// Halves go up here, not away from zero as in TenthsText: 2.25 gives 2.3 but -2.25 gives -2.2.
double NearestTenth(double value) { return std::floor(value * 10.0 + 0.5 + kStatGridHalfNudge) / 10.0; }

double StatRatio(double part, double whole) { return whole == 0 ? 0 : part / whole; }

double RoundedPercent(int made, int tried) { return tried == 0 ? 0 : NearestTenth(100.0 * made / tried); }

// In width 3, 7 gets two blanks in front and 1234 stays four characters long. Where the width must
// hold, CutFigure and CutTenths are the ones to use.
std::string PrintColumn(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
  return out;
}

std::string PrintColumn(long long value, int width) { return PrintColumn(WholeText(value), width); }

std::string CutFigure(long long value, int width) { return RightAlign(WholeText(value), width); }

std::string CutTenths(double value, int width) { return RightAlign(TenthsText(value), width); }

std::string NameColumn(const PlaySide& side, int slot, int width) { return PadCut(side.shortNames[slot], width); }

// The returned reference points into the page's vector, so adding another grid can invalidate it;
// finish with one box before asking for the next.
StatGridBox& AddStatGrid(StatPage& page, int number, std::string title) {
  StatGridBox& grid = page.grids.emplace_back();
  grid.number = number;
  grid.rows.push_back({std::move(title)});
  return grid;
}

// Both vectors grow together, which keeps rowPlayers[i] matched to rows[i + 1], the title being
// row 0.
void AddPlayerRow(StatGridBox& grid, std::string text, int slot) {
  grid.rows.push_back({std::move(text)});
  grid.rowPlayers.push_back(slot);
}

// Needs a grid on the page whose left and width are already set. After one at 0.005 with width
// 0.5, the default gap gives 0.52.
double NextLeftInRow(const StatPage& page, double gap) {
  const StatGridBox& last = page.grids.back();
  return last.left + last.width + gap;
}

// Call this or FloorHeight after the last row is added, as the rows are counted now; 15 rows under
// a cap of 11 give 11.
void CapHeight(StatGridBox& grid, int cap) { grid.heightRows = std::min(static_cast<int>(grid.rows.size()), cap); }

void FloorHeight(StatGridBox& grid, int least) {
  grid.heightRows = std::max(static_cast<int>(grid.rows.size()), least);
}

StatGridBox& AddInjuryGrid(const InjuryGridInputs& inputs, StatPage& page) {
  StatGridBox& grid = page.grids.emplace_back();
  grid.number = 1;
  grid.rows.push_back({"", "Injuries", ""});
  grid.columnShares = {0.15, 0.45, 0.40};
  grid.hasHeader = false;

  const PlaySide& side = inputs.side;
  // The passes are the outer loop, so rows run from tired to longest injury and then inactive, in
  // slot order within a pass.
  for (int pass = 0; pass <= kStatGridInactivePass; ++pass) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (side.players[p].player.teamNumber != side.teamNumber || !ListedInInjuryPass(inputs, p, pass)) continue;
      grid.rows.push_back({StatGridFirstPosition(side.players[p].player), PadCut(side.players[p].player.fullName, 20),
                           InjuryStatusText(inputs, p, pass)});
      // No player is tied to an injury row, but the entry keeps the two vectors in step.
      grid.rowPlayers.push_back(0);
    }
  }
  grid.left = kStatGridRowLeft;
  grid.top = 0.01;
  grid.width = 0.5;
  return grid;
}

// The widths include the gap before each figure and add up to 64 characters while everything fits.
// Shares, averages and the rating arrive already worked out.
std::string StatPassingColumns(int attempts, int completions, double completionShare, int yards, double average,
                               int longest, int badPasses, int over25, int interceptions, double interceptionShare,
                               int touchdowns, double touchdownShare, int sacked, double rating) {
  std::string line;
  line += PrintColumn(attempts, 3);
  line += PrintColumn(completions, 4);
  line += PrintColumn(TenthsText(completionShare), 6);
  line += PrintColumn(yards, 5);
  line += PrintColumn(TenthsText(average), 5);
  line += PrintColumn(longest, 4);
  line += PrintColumn(badPasses, 4);
  line += PrintColumn(over25, 3);
  line += PrintColumn(interceptions, 4);
  line += PrintColumn(TenthsText(interceptionShare), 6);
  line += PrintColumn(touchdowns, 4);
  line += PrintColumn(TenthsText(touchdownShare), 6);
  line += PrintColumn(sacked, 4);
  line += PrintColumn(TenthsText(rating), 6);
  return line;
}

std::string StatRushingColumns(int attempts, int yards, double average, int over10, int firstDowns, int longest,
                               int touchdowns) {
  std::string line;
  line += PrintColumn(attempts, 3);
  line += PrintColumn(yards, 5);
  line += PrintColumn(TenthsText(average), 5);
  line += PrintColumn(over10, 3);
  line += PrintColumn(firstDowns, 4);
  line += PrintColumn(longest, 3);
  line += PrintColumn(touchdowns, 3);
  return line;
}

std::string StatReceivingColumns(int receptions, int drops, int targets, int yards, int over25, int firstDowns,
                                 int longest, int touchdowns) {
  std::string line;
  // "###" prints nothing for no catch.
  line += PrintColumn(WholeText(receptions, true), 4);
  line += PrintColumn(drops, 3);
  line += PrintColumn(targets, 5);
  line += PrintColumn(yards, 5);
  line += PrintColumn(TenthsText(StatRatio(yards, receptions)), 5);
  line += PrintColumn(over25, 3);
  line += PrintColumn(firstDowns, 4);
  line += PrintColumn(longest, 3);
  line += PrintColumn(touchdowns, 3);
  return line;
}

std::string StatReturnColumns(long long yards, double average, long long longest, long long touchdowns) {
  return " " + CutFigure(yards, 4) + " " + CutTenths(average, 5) + " " + CutFigure(longest, 3) + " " +
         CutFigure(touchdowns, 2);
}

std::string StatKickingColumns(const PlayerStatLine& l, const PlayerDepthRecord& depth, bool replaySeason) {
  const double attemptDistance =
      replaySeason ? StatRatio(depth.fieldGoalAttemptYards[kSeasonElement], l.fieldGoalsAttempted) : 0;
  const double madeDistance = replaySeason ? StatRatio(depth.fieldGoalMadeYards[kSeasonElement], l.fieldGoalsMade) : 0;
  const std::string attemptText = TenthsText(attemptDistance);
  std::string line = ' ' + CutFigure(l.extraPointsMade, 3);
  line += ' ' + CutFigure(l.extraPointsAttempted, 3);
  line += ' ' + CutTenths(RoundedPercent(l.extraPointsMade, l.extraPointsAttempted), 5);
  line += "  " + CutFigure(l.fieldGoalsMade, 3);
  line += ' ' + CutFigure(l.fieldGoalsAttempted, 3);
  line += ' ' + CutTenths(RoundedPercent(l.fieldGoalsMade, l.fieldGoalsAttempted), 5);
  line += "   ";
  line += attemptText.size() > 5 ? attemptText.substr(attemptText.size() - 5) : attemptText;
  line += ' ' + CutTenths(madeDistance, 5);
  line += "  " + CutTenths(RoundedPercent(l.fieldGoalsMade40Plus, l.fieldGoalsAttempted40Plus), 5);
  line += ' ' + CutTenths(RoundedPercent(l.fieldGoalsMade50Plus, l.fieldGoalsAttempted50Plus), 5);
  line += "  " + CutFigure(l.longestFieldGoal, 3);
  // Points scored: 30 extra points and 20 field goals make 90.
  line += "  " + CutFigure(l.extraPointsMade + 3 * l.fieldGoalsMade, 4);
  return line;
}

std::string StatPuntingColumns(const PlayerStatLine& l) {
  // A touchback costs the punting side the 20 yards it gives away.
  constexpr int kTouchbackYards = 20;
  // Both averages divide by the punts, so the caller must pass a line with at least one. With 10
  // punts for 430 yards, 50 yards returned and 2 touchbacks, net is (430 - 50 - 40) / 10 = 34.0
  // and gross is 43.0.
  const double net = NearestTenth(
      static_cast<double>(l.puntingYards - l.puntReturnYardsAllowed - kTouchbackYards * l.puntTouchbacks) / l.punts);
  const double gross = NearestTenth(static_cast<double>(l.puntingYards) / l.punts);
  std::string line = ' ' + CutFigure(l.punts, 3);
  line += "  " + CutFigure(l.puntingYards, 4);
  line += "  " + CutFigure(l.longestPunt, 2);
  line += ' ' + CutFigure(l.puntTouchbacks, 2);
  line += ' ' + CutFigure(l.puntsBlocked, 2);
  line += ' ' + CutFigure(l.puntsInside20, 2);
  line += "   " + CutFigure(l.puntsReturned, 3);
  line += ' ' + CutFigure(l.puntReturnYardsAllowed, 4);
  line += "  " + CutTenths(net, 5);
  line += "   " + CutTenths(gross, 5);
  return line;
}

}  // namespace fb
