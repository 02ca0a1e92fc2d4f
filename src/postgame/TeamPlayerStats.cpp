/*
 * Writes one team's player statistics as fixed-column text, section by section, from passing down
 * to interceptions. WriteTeamPlayerStats first has BuildStatPlayerLists choose the player slots
 * for each list, then bundles lists, totals and output in a Listing that the section writers
 * share. The writers append to the same text in turn, so their call order is the order on the
 * page, and each has to leave its last line ended for the next. Places in a list and player slots
 * both count from 1. A compact listing stops after rushing and receiving.
 */
#include <algorithm>

#include "postgame/BoxScorePlayerText.h"
#include "postgame/BoxScoreText.h"
#include "postgame/PlayerTextFields.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

using player_text::OfTeam;
using player_text::Ratio;
using player_text::RecordShortName;
using player_text::ShortNameField;
using player_text::Tenths;

// Team totals this large belong to a season too long for the columns; the
// line is left empty rather than pushed out of shape.
constexpr int kTotalsAttemptLimit = 1000;
// In the game set a kicker or punter with more tries than this holds a
// damaged line.
constexpr int kGameKickTryLimit = 20;
// Six columns of 15 make a grid 90 wide; a name of eight and a figure of up to three digits fit in
// each with a gap between.
constexpr int kGridColumns = 6;
constexpr int kGridColumnWidth = 15;

// Apart from the team number and the set it holds references only, so it must not outlive the call
// that built the lists. The set decides which stat line and which field-goal sums the sections
// read.
struct Listing {
  FixedColumnText& out;
  const PlaySide& side;
  int teamNumber;
  StatsKindCode set;
  const StatPlayerLists& lists;
  const TeamTotals& totals;

  const PlayerStatLine& Line(int slot) const { return PlayerStats(side, set, slot); }
  std::string Name10(int slot) const { return ShortNameField(side, slot, 10, true); }
  std::string Short(int slot, std::size_t width) const { return RecordShortName(side, slot, width); }
};

void WriteTitle(const Listing& l, const PlayerTextOptions& options) {
  FixedColumnText& out = l.out;
  // Outside a team report a line end goes out ahead of the title, to set it off from the text
  // before it.
  if (!options.teamReport) out.End();
  const TeamRecord& team = l.side.team;
  const std::string_view first = TrimRightBlanks(team.city);
  // A city that already starts with a number, as in "1985 Chicago", has a nonzero leading value
  // and gets no second year; plain "Chicago" gets the season year in front.
  if (LeadingValue(first) == 0) out.Plain(team.seasonYear).Text(" ");
  out.Text(first).Text(" ");
  // Both names are trimmed before they are compared, so trailing blanks can't make a nickname that
  // equals the city print twice.
  const std::string_view second = TrimRightBlanks(team.nickname);
  if (second != first) out.Text(second);
  out.End().End();
}

// --- Passing ----------------------------------------------------------------

void WritePassing(const Listing& l) {
  FixedColumnText& out = l.out;
  out.Text("Passing").Tab(13).Text("Att Cmp    C%  Yds  Avg  Lg  Bd 25  In    I%  TD   TD%  Sk  Rate").End();
  const StatPlayerList& passers = l.lists.PasserList;
  // k is the place in the list, p the player's slot. The stat line and PasserRatings both go by
  // slot, so indexing either with k would show another player's figures.
  for (int k = 1; k <= passers.count; ++k) {
    const int p = passers.slots[k];
    const PlayerStatLine& s = l.Line(p);
    // The average is yards per completion, not per attempt: 240 yards on 20 completions in 30
    // attempts show 12.0, beside a completion rate of 66.7. Field widths follow the heading, so a
    // change to one needs the same change in the other.
    out.Text(l.Name10(p))
        .Tab(13)
        .Field(3, s.passAttempts, "##0")
        .Field(4, s.completions, "##0")
        .Field(6, Tenths(Ratio(s.completions, s.passAttempts) * 100), "##0.0")
        .Field(5, s.passingYards, "###0")
        .Field(5, Tenths(Ratio(s.passingYards, s.completions)), "##0.0")
        .Field(4, s.longestPass, "#0")
        .Field(4, s.badPasses, "##0")
        .Field(3, s.completionsOf25Plus, "#0")
        .Field(4, s.interceptionsThrown, "#0")
        .Field(6, Tenths(Ratio(s.interceptionsThrown * 100.0, s.passAttempts)), "##0.0")
        .Field(4, s.passingTouchdowns, "##0")
        .Field(6, Tenths(Ratio(s.passingTouchdowns * 100.0, s.passAttempts)), "##0.0")
        .Field(4, s.timesSacked, "#0")
        .Field(6, l.lists.PasserRatings[p], "##0.0")
        .End();
  }

  const TeamTotals& t = l.totals;
  out.Tab(13);
  // The attempts column is three digits wide, so 999 is the last total that fits. The line is
  // still ended here, which leaves the next section at a line start.
  if (t.TeamPassAttempts >= kTotalsAttemptLimit) {
    out.End();
    return;
  }
  // The team's rating is worked out anew from the summed figures; averaging the passers' ratings
  // would give a man with one attempt the same weight as the starter.
  const double rating = ComputePasserRating(t.TeamPassAttempts, t.TeamCompletions, t.TeamPassYards,
                                            t.TeamTouchdownPasses, t.TeamInterceptionsThrown);
  out.Field(3, t.TeamPassAttempts, "##0")
      .Field(4, t.TeamCompletions, "##0")
      .Field(6, Ratio(t.TeamCompletions, t.TeamPassAttempts) * 100, "##0.0")
      .Field(5, t.TeamPassYards, "###0")
      .Field(5, Ratio(t.TeamPassYards, t.TeamCompletions), "##0.0")
      .Field(4, t.TeamLongPass, "#0")
      .Field(4, t.TeamBadPasses, "##0")
      .Field(3, t.TeamLongCompletions, "#0")
      .Field(4, t.TeamInterceptionsThrown, "#0")
      .Field(6, Ratio(t.TeamInterceptionsThrown * 100.0, t.TeamPassAttempts), "##0.0")
      .Field(4, t.TeamTouchdownPasses, "#0")
      .Field(6, Ratio(t.TeamTouchdownPasses * 100.0, t.TeamPassAttempts), "##0.0")
      .Field(4, t.TeamSacksTaken, "##0")
      .Field(6, rating, "##0.0")
      .End()
      .End();
}

// --- Rushing and receiving --------------------------------------------------

void WriteRusherColumns(FixedColumnText& out, int attempts, int yards, double average, int over10, int firstDowns,
                        int longest, int touchdowns) {
  // The widths add up to 26, so a block begun at column 12 ends short of the receivers at column
  // 40. The average comes from the caller because player rows pass it through Tenths and the
  // totals row does not.
  out.Field(3, attempts, "##0")
      .Field(5, yards, "###0")
      .Field(5, average, "#0.0")
      .Field(3, over10, "##0")
      .Field(4, firstDowns, "##0")
      .Field(3, longest, "#0")
      .Field(3, touchdowns, "#0");
}

void WriteReceiverColumns(FixedColumnText& out, int receptions, int drops, int targets, int yards, double average,
                          int over25, int firstDowns, int longest, int touchdowns) {
  // The widths add up to 35, the length of the receiving heading at column 51. Note the order:
  // drops stand between receptions and targets, in the arguments as on the page.
  out.Field(4, receptions, "###")
      .Field(3, drops, "#0")
      .Field(5, targets, "###0")
      .Field(5, yards, "###0")
      .Field(5, average, "##0.0")
      .Field(3, over25, "#0")
      .Field(4, firstDowns, "##0")
      .Field(3, longest, "#0")
      .Field(3, touchdowns, "#0");
}

// Rushers on the left, receivers from column 40; each side's totals take the
// row after its last player, so the two blocks may end on different rows.
void WriteRushingAndReceiving(const Listing& l) {
  // The receiving half ends every row down to its own totals; the rushing half ends only the rows
  // below that. With three rushers and one receiver, rows 1 and 2 are ended by the receiver and
  // the receiving totals, row 3 by the third rusher and row 4 by the rushing totals.
  FixedColumnText& out = l.out;
  const TeamTotals& t = l.totals;
  const StatPlayerList& rushers = l.lists.RusherList;
  const StatPlayerList& receivers = l.lists.ReceiverList;
  out.Text("Rushing")
      .Tab(12)
      .Text("Att  Yds  Avg 10  FD Lg TD")
      .Tab(40)
      .Text("Receiving")
      .Tab(51)
      .Text(" Rec Dp  Att  Yds  Avg 25  FD Lg TD")
      .End();

  // One row more than the longer list, to make room for the totals under it. With both lists empty
  // the single row holds both totals.
  const int rows = std::max(rushers.count, receivers.count) + 1;
  for (int j = 1; j <= rows; ++j) {
    if (j == rushers.count + 1) {
      out.Tab(12);
      if (t.TeamRushAttempts >= kTotalsAttemptLimit) {
        out.End();
      } else {
        WriteRusherColumns(out, t.TeamRushAttempts, t.TeamRushYards, Ratio(t.TeamRushYards, t.TeamRushAttempts),
                           t.TeamRunsOver10, t.TeamRushFirstDowns, t.TeamLongRun, t.TeamRushTDs);
        // With more rushers than receivers, the receiving totals already stand on a higher row and
        // nothing else will end this one. Otherwise the receiving half still has to write here.
        if (rushers.count > receivers.count) out.End();
      }
    }
    if (j <= rushers.count) {
      const int p = rushers.slots[j];
      const PlayerStatLine& s = l.Line(p);
      out.Text(l.Name10(p)).Blanks(1);
      WriteRusherColumns(out, s.rushingAttempts, s.rushingYards, Tenths(Ratio(s.rushingYards, s.rushingAttempts)),
                         s.runsOf10Plus, s.rushingFirstDowns, s.longestRun, s.rushingTouchdowns);
      // Row receivers.count + 1 belongs to the receiving totals, so only rows past it are ended
      // here; an end on that row would push those totals down a line.
      if (j > receivers.count + 1) out.End();
    }
    if (j == receivers.count + 1) {
      out.Tab(51);
      WriteReceiverColumns(out, t.TeamReceptions, t.TeamDrops, t.TeamTargets, t.TeamReceivingYards,
                           Ratio(t.TeamReceivingYards, t.TeamReceptions), t.TeamReceptionsOver25,
                           t.TeamReceivingFirstDowns, t.TeamLongReception, t.TeamReceivingTDs);
      out.End();
    }
    if (j <= receivers.count) {
      const int p = receivers.slots[j];
      const PlayerStatLine& s = l.Line(p);
      out.Tab(40).Text(ShortNameField(l.side, p, 10, false)).Tab(51);
      WriteReceiverColumns(out, s.receptions, s.drops, s.passTargets, s.receivingYards,
                           Tenths(Ratio(s.receivingYards, s.receptions)), s.receptionsOf25Plus, s.receivingFirstDowns,
                           s.longestReception, s.receivingTouchdowns);
      out.End();
    }
  }
}

// --- Returns ----------------------------------------------------------------

void WriteKickReturnColumns(FixedColumnText& out, int returns, int yards, int longest, int touchdowns) {
  // The average is worked out here for player and totals rows alike, without Tenths, unlike the
  // rushing and receiving columns.
  out.Field(3, returns, "##0")
      .Field(6, yards, "###0")
      .Field(6, Ratio(yards, returns), "##0.0")
      .Field(4, longest, "##0")
      .Field(3, touchdowns, "#0");
}

void WritePuntReturnColumns(FixedColumnText& out, int returns, int fairCatches, int yards, int longest,
                            int touchdowns) {
  // Fair catches have their own column and stay out of the average: 3 returns for 30 yards and 2
  // fair catches show 10.0.
  out.Field(3, returns, "#0")
      .Field(3, fairCatches, "#0")
      .Field(6, yards, "###0")
      .Field(5, Ratio(yards, returns), "##0.0")
      .Field(4, longest, "##0")
      .Field(3, touchdowns, "#0");
}

// Kick returns stand on the left and punt returns on the right, each with totals under its last
// player. With one kick returner and three punt returners, row 2 holds the kick totals beside the
// second punt returner, and row 4 the punt totals alone. Ending a row is left to the punt half.
void WriteReturns(const Listing& l) {
  FixedColumnText& out = l.out;
  const TeamTotals& t = l.totals;
  const StatPlayerList& kicks = l.lists.KickReturnerList;
  const StatPlayerList& punts = l.lists.PuntReturnerList;
  out.End().Text("Kick Returns  No Yards   Avg  Lg TD").Tab(41).Text(" Punt Returns No FC Yards  Avg  Lg TD").End();

  const int rows = std::max(kicks.count, punts.count) + 1;
  for (int j = 1; j <= rows; ++j) {
    if (j == kicks.count + 1) {
      out.Tab(14);
      WriteKickReturnColumns(out, t.TeamKickReturns, t.TeamKickReturnYards, t.TeamLongKickReturn, t.TeamKickReturnTDs);
    }
    if (j <= kicks.count) {
      const int p = kicks.slots[j];
      const PlayerStatLine& s = l.Line(p);
      // A listed player with neither returns nor yards leaves the left half of his row blank; the
      // row itself stays, since the right half may need it.
      if (s.kickReturns != 0 || s.kickReturnYards != 0) {
        out.Text(l.Name10(p)).Tab(14);
        WriteKickReturnColumns(out, s.kickReturns, s.kickReturnYards, s.longestKickReturn, s.kickReturnTouchdowns);
      }
    }
    if (j == punts.count + 1) {
      out.Tab(54);
      WritePuntReturnColumns(out, t.TeamPuntReturns, t.TeamFairCatches, t.TeamPuntReturnYards, t.TeamLongPuntReturn,
                             t.TeamPuntReturnTDs);
      out.End();
    }
    // Below the punt totals only kick returners or their totals remain, and the kick half never
    // ends a line itself.
    if (j > punts.count + 1) out.End();
    if (j <= punts.count) {
      const int p = punts.slots[j];
      const PlayerStatLine& s = l.Line(p);
      // The list takes only players with punt returns, so every row of it
      // ends here.
      if (s.puntReturns != 0) {
        out.Tab(42).Text(l.Name10(p)).Tab(54);
        WritePuntReturnColumns(out, s.puntReturns, s.fairCatches, s.puntReturnYards, s.longestPuntReturn,
                               s.puntReturnTouchdowns);
        out.End();
      }
    }
  }
}

// --- Kicking and punting ----------------------------------------------------

// Kickers and punters in slot order. In the game set a line with more tries
// than a game can hold is left out.
template <class Row>
void ForEachKickingSlot(const Listing& l, int (*tries)(const PlayerStatLine&), Row row) {
  // Goes through the slots themselves, not a prepared list, so each section picks its men by its
  // own count of tries. A slot of another team or without tries is passed over.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!OfTeam(l.side, p, l.teamNumber)) continue;
    const int n = tries(l.Line(p));
    // The upper limit holds for the game set alone: 20 tries still print and 21 do not, while
    // season lines may go well beyond it.
    if (n <= 0 || (l.set == StatsKindCode::CurrentGame && n > kGameKickTryLimit)) continue;
    row(p, l.Line(p));
  }
}

// The distance sums of the player's field-goal tries in the set; the real
// season has none.
struct FieldGoalDistances {
  int attempted = 0;
  int made = 0;
};

// The sums lie in the depth record, not in the stat line, with one element for the season and one
// for the game. For the real season both sums come back 0, so a kicker with field goals shows
// averages of 0.0 there.
FieldGoalDistances DistanceSums(const Listing& l, int slot) {
  const PlayerDepthRecord& depth = l.side.players[slot].depth;
  switch (l.set) {
    case StatsKindCode::ReplaySeason:
      return {depth.fieldGoalAttemptYards[kSeasonElement], depth.fieldGoalMadeYards[kSeasonElement]};
    case StatsKindCode::CurrentGame:
      return {depth.fieldGoalAttemptYards[kGameElement], depth.fieldGoalMadeYards[kGameElement]};
    case StatsKindCode::RealSeason:
      break;
  }
  return {};
}

void WriteKicking(const Listing& l) {
  FixedColumnText& out = l.out;
  out.End().Text("Kicking").Tab(14).Text("XPM XPA   XP%  FGM FGA   FG%  Ave/A Ave/G    40+   50+   Lg   Pts").End();
  // Both kinds of kick count, so a man who only kicked extra points still gets a row.
  const auto tries = [](const PlayerStatLine& s) { return s.extraPointsAttempted + s.fieldGoalsAttempted; };
  ForEachKickingSlot(l, tries, [&](int p, const PlayerStatLine& s) {
    const FieldGoalDistances distances = DistanceSums(l, p);
    // Ave/A divides the distance of all tries by the tries, Ave/G that of the good ones by the
    // goals: tries from 30 and 50 yards with only the first good give 40.0 and 30.0. Points are
    // one per extra point and three per field goal, so 3 and 2 make 9.
    out.Text(l.Name10(p))
        .Tab(14)
        .Field(3, s.extraPointsMade, "##0")
        .Field(4, s.extraPointsAttempted, "##0")
        .Field(6, Tenths(Ratio(s.extraPointsMade, s.extraPointsAttempted) * 100), "##0.0")
        .Field(5, s.fieldGoalsMade, "##0")
        .Field(4, s.fieldGoalsAttempted, "##0")
        .Field(6, Tenths(Ratio(s.fieldGoalsMade, s.fieldGoalsAttempted) * 100), "##0.0")
        .Field(7, Ratio(distances.attempted, s.fieldGoalsAttempted), "##0.0")
        .Field(6, Ratio(distances.made, s.fieldGoalsMade), "##0.0")
        .Field(7, Tenths(Ratio(s.fieldGoalsMade40Plus, s.fieldGoalsAttempted40Plus) * 100), "##0.0")
        .Field(6, Tenths(Ratio(s.fieldGoalsMade50Plus, s.fieldGoalsAttempted50Plus) * 100), "##0.0")
        .Field(5, s.longestFieldGoal, "#0")
        .Field(6, s.extraPointsMade + 3 * s.fieldGoalsMade, "##0")
        .End();
  });
}

void WritePunting(const Listing& l) {
  FixedColumnText& out = l.out;
  out.End().Text("Punting").Tab(14).Text("  No Yards  Lg TB BK 20   Ret  Yds    Net   Gross").End();
  // Blocked punts count as tries, so a line that has nothing else still gets a row.
  const auto tries = [](const PlayerStatLine& s) { return s.punts + s.puntsBlocked; };
  ForEachKickingSlot(l, tries, [&](int p, const PlayerStatLine& s) {
    // Net takes off the return yards and 20 for each touchback: 5 punts for 220 yards with 30
    // returned and one touchback leave 170, or 34.0 a punt against 44.0 gross.
    const double net = s.puntingYards - s.puntReturnYardsAllowed - 20 * s.puntTouchbacks;
    out.Text(l.Name10(p))
        .Tab(14)
        .Field(4, s.punts, "##0")
        .Field(6, s.puntingYards, "###0")
        .Field(4, s.longestPunt, "#0")
        .Field(3, s.puntTouchbacks, "#0")
        .Field(3, s.puntsBlocked, "#0")
        .Field(3, s.puntsInside20, "#0")
        .Field(6, s.puntsReturned, "#0")
        .Field(5, s.puntReturnYardsAllowed, "##0")
        .Field(7, Tenths(Ratio(net, s.punts)), "#0.0")
        .Field(8, Tenths(Ratio(s.puntingYards, s.punts)), "#0.0")
        .End();
  });
}

// --- Grids of the defence and the fumbles -----------------------------------

// Six columns filled top to bottom: with r rows, row i shows entries i,
// i + r, i + 2r ... `cell` writes one entry from the column's start.
template <class Cell>
void WriteGrid(FixedColumnText& out, const StatPlayerList& list, Cell cell) {
  // Rounds up: 13 entries need (13 + 5) / 6 = 3 rows, and row 1 shows entries 1, 4, 7, 10 and 13.
  // An empty list gives no rows, only the heading the caller wrote.
  const int rows = (list.count + kGridColumns - 1) / kGridColumns;
  for (int i = 1; i <= rows; ++i) {
    for (int c = 1; c <= kGridColumns; ++c) {
      const int entry = i + rows * (c - 1);
      // The last columns can be short or wholly empty; with 13 entries, row 2 stops after entry
      // 11.
      if (entry > list.count) continue;
      if (c > 1) out.Tab((c - 1) * kGridColumnWidth);
      // The cell also gets the column for its figure: 10, 25, 40 and so on up to 85.
      cell(list.slots[entry], 10 + (c - 1) * kGridColumnWidth);
    }
    out.End();
  }
}

void WriteFumbles(const Listing& l) {
  FixedColumnText& out = l.out;
  out.End().Text("Fumbles").Blanks(72).End();
  WriteGrid(out, l.lists.FumblerList, [&](int p, int figureColumn) {
    out.Text(l.Short(p, 8)).Tab(figureColumn).Field(2, l.Line(p).fumbles, "#0");
  });
}

// Six separate lists side by side, each with its own order and length, so the names on one row
// have nothing to do with each other.
void WriteDefensiveColumns(const Listing& l) {
  FixedColumnText& out = l.out;
  out.End().Text("Sacks        Hurries      Stuffs       Deflections  Forced Fmb   Fumble Rec").End();
  struct Column {
    const StatPlayerList& list;
    int nameColumn;
    // A lambda converts to this pointer only if it returns exactly int, hence the return types
    // spelled out below, whatever the type of the field.
    int (*figure)(const PlayerStatLine&);
  };
  // Name columns are 13 apart, matching the heading, and the figure stands 9 after the name. They
  // run left to right because a row is written in this order.
  const Column columns[] = {
      {l.lists.SackList, 1, [](const PlayerStatLine& s) -> int { return s.sacks; }},
      {l.lists.HurryList, 14, [](const PlayerStatLine& s) -> int { return s.hurries; }},
      {l.lists.StuffList, 27, [](const PlayerStatLine& s) -> int { return s.stuffs; }},
      {l.lists.DeflectionList, 40, [](const PlayerStatLine& s) -> int { return s.passesDeflected; }},
      {l.lists.ForcedFumbleList, 53, [](const PlayerStatLine& s) -> int { return s.forcedFumbles; }},
      {l.lists.FumbleRecoveryList, 66, [](const PlayerStatLine& s) -> int { return s.fumblesRecovered; }},
  };
  int rows = 0;
  for (const Column& c : columns) rows = std::max(rows, c.list.count);
  for (int j = 1; j <= rows; ++j) {
    for (const Column& c : columns) {
      // A list that has run out leaves its column blank while longer ones go on.
      if (j > c.list.count) continue;
      const int p = c.list.slots[j];
      out.Tab(c.nameColumn).Text(l.Short(p, 8)).Tab(c.nameColumn + 9).Field(2, c.figure(l.Line(p)), "#0");
    }
    out.End();
  }
}

void WriteTackles(const Listing& l) {
  FixedColumnText& out = l.out;
  out.End().Text("Tackles").Blanks(72).End();
  WriteGrid(out, l.lists.TacklerList, [&](int p, int figureColumn) {
    // A tackler listed for his sacks or hurries alone keeps his cell empty.
    const PlayerStatLine& s = l.Line(p);
    // The grid places entries by their position in the list, so an empty cell doesn't move the
    // names after it.
    if (s.tackles > 0) out.Text(l.Short(p, 8)).Tab(figureColumn).Field(3, s.tackles, "##0");
  });
}

void WriteInterceptions(const Listing& l) {
  FixedColumnText& out = l.out;
  const StatPlayerList& list = l.lists.InterceptionList;
  // Without interceptions the whole section goes, heading included; the other sections print their
  // heading even with no players.
  if (list.count == 0) return;
  out.End().Text("Ints").Tab(10).Text(" No Yds  Avg  Lg TD").End();
  for (int k = 1; k <= list.count; ++k) {
    const int p = list.slots[k];
    const PlayerStatLine& s = l.Line(p);
    out.Text(l.Short(p, 9))
        .Tab(11)
        .Field(2, s.interceptions, "#0")
        .Field(4, s.interceptionReturnYards, "##0")
        .Field(5, Tenths(Ratio(s.interceptionReturnYards, s.interceptions)), "##0.0")
        .Field(4, s.longestInterceptionReturn, "##0")
        .Field(3, s.interceptionReturnTouchdowns, "#0")
        .End();
  }
  const TeamTotals& t = l.totals;
  // The team's average is set to 0 when there are no interceptions, before any division; the yards
  // column still prints what the totals hold.
  out.Tab(11)
      .Field(2, t.TeamInterceptions, "#0")
      .Field(4, t.TeamInterceptionYards, "##0")
      .Field(5, t.TeamInterceptions < 1 ? 0 : Ratio(t.TeamInterceptionYards, t.TeamInterceptions), "##0.0")
      .Field(4, t.TeamLongInterception, "##0")
      .Field(3, t.TeamInterceptionTDs, "#0")
      .End();
}

}  // namespace

void WriteTeamPlayerStats(FixedColumnText& out, const PlaySide& side, int teamNumber, StatsKindCode set,
                          TeamTotals& totals, const PlayerTextOptions& options) {
  // Has to come first, since every section after the title reads these lists. The listing below
  // refers to this local object, so it must stay alive until the last section is written.
  const StatPlayerLists lists = BuildStatPlayerLists(side, teamNumber, set, totals);
  const Listing listing{out, side, teamNumber, set, lists, totals};
  WriteTitle(listing, options);
  WritePassing(listing);
  WriteRushingAndReceiving(listing);
  if (options.compact) return;
  WriteReturns(listing);
  WriteKicking(listing);
  WritePunting(listing);
  WriteFumbles(listing);
  WriteDefensiveColumns(listing);
  WriteTackles(listing);
  WriteInterceptions(listing);
  out.End();
}

}  // namespace fb
