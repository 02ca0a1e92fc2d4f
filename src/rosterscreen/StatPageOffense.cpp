// The "Offense" page: passing, rushing, receiving and fumbles.

#include "rosterscreen/StatPageText.h"
#include "platform/TextGrid.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// Season totals this large come from damaged records, and the totals lines
// of passing and rushing are left blank rather than show them.
constexpr int kTotalsAttemptLimit = 1000;
constexpr int kHeightCap = 16;
// Passing has its own smaller cap; the three grids of the lower row share the larger one.
constexpr int kPassingHeightCap = 4;

double Share(double part, double whole) { return StatRatio(part, whole); }

// The "Avg" column is yards per completion, while the three percentages are per attempt. With 20
// attempts, 12 completions, 150 yards, 1 touchdown and 1 interception, a row shows C% 60.0, Avg
// 12.5, TD% 5.0 and I% 5.0.
void AddPassing(const StatPageSource& source, StatPage& page) {
  StatGridBox& grid =
      AddStatGrid(page, 1, PadCut("Passing", 17) + "Att Cmp    C%  Yds  Avg  Lg  Bd 25  In    I%  TD   TD%  Sk  Rate");
  const StatPlayerList& passers = source.lists.PasserList;
  for (int i = 1; i <= passers.count; ++i) {
    const int p = passers.slots[i];
    const PlayerStatLine& l = source.Line(p);
    const double attempts = l.passAttempts;
    // A passer without a completion gets an average of 0 and never reaches the division.
    const double average = l.completions > 0 ? NearestTenth(Share(l.passingYards, l.completions)) : 0;
    AddPlayerRow(grid,
                 NameColumn(source.Side(), p) + "  " +
                     StatPassingColumns(l.passAttempts, l.completions, NearestTenth(Share(100.0 * l.completions, attempts)),
                                    l.passingYards, average, l.longestPass, l.badPasses, l.completionsOf25Plus,
                                    l.interceptionsThrown, NearestTenth(Share(100.0 * l.interceptionsThrown, attempts)),
                                    l.passingTouchdowns, NearestTenth(Share(100.0 * l.passingTouchdowns, attempts)),
                                    l.timesSacked, ComputePasserRating(l)),
                 p);
  }
  // Team figures come ready made from `source.totals`; the rows are not added up here, so a change
  // to the player list leaves this line as it was.
  const TeamTotals& t = source.totals;
  // The 17 blanks match the width to which the word "Passing" is padded in the heading, so the
  // totals start where the figure headings start.
  grid.totalsLine = std::string(17, ' ');
  // A team with 999 attempts still gets its figures; from 1000 on just the 17 blanks remain, while
  // the player rows stay.
  if (t.TeamPassAttempts < kTotalsAttemptLimit) {
    const double attempts = t.TeamPassAttempts;
    grid.totalsLine += StatPassingColumns(t.TeamPassAttempts, t.TeamCompletions, Share(100.0 * t.TeamCompletions, attempts),
                                      t.TeamPassYards, Share(t.TeamPassYards, t.TeamCompletions), t.TeamLongPass,
                                      t.TeamBadPasses, t.TeamLongCompletions, t.TeamInterceptionsThrown,
                                      Share(100.0 * t.TeamInterceptionsThrown, attempts), t.TeamTouchdownPasses,
                                      Share(100.0 * t.TeamTouchdownPasses, attempts), t.TeamSacksTaken,
                                      ComputePasserRating(t.TeamPassAttempts, t.TeamCompletions, t.TeamPassYards,
                                                          t.TeamTouchdownPasses, t.TeamInterceptionsThrown));
  }
  grid.left = kStatGridRowLeft;
  grid.top = 0.01;
  grid.width = 0.6;
  CapHeight(grid, kPassingHeightCap);
}

void AddRushing(const StatPageSource& source, StatPage& page) {
  // The title is padded to 16 characters and the totals line starts with 16 blanks; change one and
  // the other must follow.
  StatGridBox& grid = AddStatGrid(page, 2, PadCut("Rushing", 16) + "Att  Yds  Avg 10  FD Lg TD");
  const StatPlayerList& rushers = source.lists.RusherList;
  for (int i = 1; i <= rushers.count; ++i) {
    const int p = rushers.slots[i];
    const PlayerStatLine& l = source.Line(p);
    AddPlayerRow(
        grid,
        NameColumn(source.Side(), p) + " " +
            StatRushingColumns(l.rushingAttempts, l.rushingYards, NearestTenth(Share(l.rushingYards, l.rushingAttempts)),
                           l.runsOf10Plus, l.rushingFirstDowns, l.longestRun, l.rushingTouchdowns),
        p);
  }
  const TeamTotals& t = source.totals;
  grid.totalsLine = std::string(16, ' ');
  // The limit is tested on attempts alone, and it blanks the yards, average and touchdowns along
  // with them.
  if (t.TeamRushAttempts < kTotalsAttemptLimit)
    grid.totalsLine += StatRushingColumns(t.TeamRushAttempts, t.TeamRushYards, Share(t.TeamRushYards, t.TeamRushAttempts),
                                      t.TeamRunsOver10, t.TeamRushFirstDowns, t.TeamLongRun, t.TeamRushTDs);
  grid.left = kStatGridRowLeft;
  // This top starts the lower row. Receiving copies it from this grid, and fumbles copies it from
  // receiving, so moving this value moves all three.
  grid.top = 0.28;
  grid.width = 0.33;
  CapHeight(grid, kHeightCap);
}

void AddReceiving(const StatPageSource& source, StatPage& page) {
  // The position is taken while rushing is still the last grid of the page. After `AddStatGrid`
  // the last grid would be the new one, whose place is not set yet.
  const double left = NextLeftInRow(page);
  const double top = page.grids.back().top;
  StatGridBox& grid = AddStatGrid(page, 3, PadCut("Receiving", 16) + " Rec Dp  Att  Yds  Avg 25  FD Lg TD");
  const StatPlayerList& receivers = source.lists.ReceiverList;
  for (int i = 1; i <= receivers.count; ++i) {
    const int p = receivers.slots[i];
    const PlayerStatLine& l = source.Line(p);
    // The name is asked for with a limit of 10 and then padded or cut to 16, so the figures begin
    // at the column where the heading's own 16 characters end.
    AddPlayerRow(grid,
                 PadCut(NameColumn(source.Side(), p, 10), 16) +
                     StatReceivingColumns(l.receptions, l.drops, l.passTargets, l.receivingYards, l.receptionsOf25Plus,
                                      l.receivingFirstDowns, l.longestReception, l.receivingTouchdowns),
                 p);
  }
  const TeamTotals& t = source.totals;
  grid.totalsLine = std::string(16, ' ');
  grid.totalsLine +=
      StatReceivingColumns(t.TeamReceptions, t.TeamDrops, t.TeamTargets, t.TeamReceivingYards, t.TeamReceptionsOver25,
                       t.TeamReceivingFirstDowns, t.TeamLongReception, t.TeamReceivingTDs);
  grid.left = left;
  grid.top = top;
  grid.width = 0.39;
  CapHeight(grid, kHeightCap);
}

void AddFumbles(const StatPageSource& source, StatPage& page) {
  const double left = NextLeftInRow(page);
  const double top = page.grids.back().top;
  StatGridBox& grid = AddStatGrid(page, 4, "Fumbles");
  const StatPlayerList& fumblers = source.lists.FumblerList;
  // Fumbles are summed from the listed players, unlike the other three grids, which print team
  // totals.
  long long fumbles = 0;
  for (int i = 1; i <= fumblers.count; ++i) {
    const int p = fumblers.slots[i];
    const int figure = source.Line(p).fumbles;
    fumbles += figure;
    AddPlayerRow(grid, NameColumn(source.Side(), p) + " " + RightAlign(WholeText(figure), 2), p);
  }
  // The 16 blanks stand for the name column and the blank after it, so the two-character total
  // falls under the players' figures.
  grid.totalsLine = std::string(16, ' ');
  grid.totalsLine += RightAlign(WholeText(fumbles), 2);
  grid.left = left;
  grid.top = top;
  grid.width = 0.17;
  CapHeight(grid, kHeightCap);
}

}  // namespace

// The order is part of the layout as well as of the numbering 1 to 4. Receiving stands beside
// whatever grid was added last, and fumbles beside receiving; adding passing after rushing would
// put receiving next to passing.
void AddOffenseGrids(const StatPageSource& source, StatPage& page) {
  AddPassing(source, page);
  AddRushing(source, page);
  AddReceiving(source, page);
  AddFumbles(source, page);
}

}  // namespace fb
