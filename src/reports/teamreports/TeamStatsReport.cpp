// The team statistics report: the replay season's totals of the team beside
// its opponents', with the played games in a column of their own.

#include <algorithm>
#include <functional>

#include "postgame/FixedColumnText.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"

namespace fb {

namespace {

// A figure starts at the end column plus one minus its length, so its last character lands on the
// end column: "1234" starts at 22 - 4 = 18 and fills 18 to 21.
constexpr int kTeamValueEnd = 21;
constexpr int kOpponentValueEnd = 35;
constexpr int kGameColumn = 43;
constexpr int kScoreColumn = 18;
constexpr int kPeriods = 5;
// Period points outside this range come from a damaged record and read as 0.
constexpr int kMostPeriodPoints = 500;
// The games fill the rows from "Points" down to the average of the punt returns, which is the 26th
// row with a game slot and the last before the first `Empty` line. A 27th game is left out.
constexpr std::size_t kGamesShown = 26;
// Index of the season figure in each season and game pair; the report reads no game figure from
// the pairs.
constexpr std::size_t kStatsSeasonElement = kSeasonElement;

// A side without attempts gets 0, not a division by zero, so its averages and percentages print as
// zero.
double StatsRatio(double part, double whole) { return whole == 0 ? 0 : part / whole; }

// Writes two tables side by side: a label with two figures on the left, the played games on the
// right. `Whole` and `Share` both go through `Line`, which ends in `Game`, so each line of figures
// uses up one game, as does `Separator`. `Empty` uses none.
class TeamStatsWriter {
 public:
  // Side and game lines are kept by reference, so both must outlive the writer.
  TeamStatsWriter(const PlaySide& side, const std::vector<std::string>& gameLines)
      : side_(side), gameLines_(gameLines) {}

  int Total(TeamTotal t) const { return side_.team.Total(t); }

  void Whole(std::string_view label, long long team, long long opponent) {
    Line(label, PlainNumber(team), PlainNumber(opponent));
  }
  void Share(std::string_view label, double team, double opponent, std::string_view format) {
    Line(label, FormatNumber(team, format), FormatNumber(opponent, format));
  }
  // A line empty but for its game.
  void Separator() { Game(); }
  void Empty() { out_.End(); }
  FixedColumnText& Out() { return out_; }

 private:
  void Line(std::string_view label, const std::string& team, const std::string& opponent) {
    out_.Text(label);
    out_.Tab(kTeamValueEnd + 1 - static_cast<int>(team.size())).Text(team);
    out_.Tab(kOpponentValueEnd + 1 - static_cast<int>(opponent.size())).Text(opponent);
    Game();
  }
  // Ends the current line, after adding the next game if one is left.
  void Game() {
    // The row counts even when no game is left for it, so the index in the list and the row on the
    // page stay the same.
    const std::size_t k = row_++;
    if (k < std::min(gameLines_.size(), kGamesShown)) out_.Tab(kGameColumn).Blanks(5).Text(gameLines_[k]);
    out_.End();
  }

  const PlaySide& side_;
  const std::vector<std::string>& gameLines_;
  FixedColumnText out_;
  std::size_t row_ = 0;
};

// Writes the five periods and the total of one team, then ends the line. The caller has already
// written the name; the tab brings both teams to the same column whatever the length of their
// names.
void WriteStatsPeriods(FixedColumnText& out, const std::array<std::int16_t, 12>& byPeriod, int total) {
  out.Tab(kScoreColumn);
  for (int period = 1; period <= kPeriods; ++period) {
    // The array holds the periods as pairs, so period 3 reads the pair that starts at index 4.
    // Only the first five of its six pairs are used.
    int points = byPeriod[2 * static_cast<std::size_t>(period - 1) + kStatsSeasonElement];
    if (points > kMostPeriodPoints || points < 0) points = 0;
    out.RightAligned(5, FormatNumber(points, "##0"));
  }
  // The total is the caller's own figure and not the sum of the periods, so a period read as 0
  // leaves it unchanged.
  out.RightAligned(7, FormatNumber(total, "##0")).End();
}

}  // namespace

// Builds the report from top to bottom into one text: title, score by period, the two-column
// statistics with the games beside them, then the red zone and challenge lines. The order of the
// calls is the layout, and it also decides which game stands beside which figure. `gamesPlayed` is
// only tested for 0.
std::vector<std::string> TeamStatsReportLines(const PlaySide& side, int gamesPlayed,
                                              const std::vector<std::string>& gameLines) {
  const TeamRecord& team = side.team;
  const TeamMiscRecord& misc = side.misc;
  TeamStatsWriter w(side, gameLines);
  // This is the writer's own text, so lines written here and lines written through `w` follow each
  // other in call order. Lines written directly take no game, which lets the score table come
  // first without using up the game list.
  FixedColumnText& out = w.Out();

  out.Text(TeamReportName(team)).Text("   ").Plain(team.won).Text("-").Plain(team.lost);
  // Ties show only when there are some: "9-6-1", but "9-7". A record with ties is also followed by
  // a second blank line.
  if (team.tied != 0) out.Text("-").Plain(team.tied);
  out.End().End();
  if (team.tied != 0) out.End();
  // Without a game the report ends after the title and this one message.
  if (gamesPlayed == 0) {
    out.Text("No games played").End();
    return out.Lines();
  }

  // The heading matches the widths in `WriteStatsPeriods`: five columns of 5 characters, then 7
  // for the total.
  out.Text("Score By Quarter").Tab(kScoreColumn).Text("  1st  2nd  3rd  4th   OT    Tot  ").End();
  out.Text(TeamReportName(team, false));
  WriteStatsPeriods(out, misc.pointsByQuarter, w.Total(kPointsScored));
  out.Text("Opponent");
  WriteStatsPeriods(out, misc.opponentPointsByQuarter, w.Total(kPointsAllowed));
  out.End().End();
  out.Tab(15).Text("   Team").Tab(29).Text("    Opp").Tab(43).Text("      W/L   Game Scores            ").End();

  const auto s = [](const std::array<std::int16_t, 2>& pair) { return pair[kStatsSeasonElement]; };
  const int rushFirst = s(misc.rushingFirstDowns);
  const int passFirst = s(misc.passingFirstDowns);
  const int penaltyFirst = s(misc.penaltyFirstDowns);
  const int oppRushFirst = s(misc.opponentRushingFirstDowns);
  const int oppPassFirst = s(misc.opponentPassingFirstDowns);
  const int oppPenaltyFirst = s(misc.opponentPenaltyFirstDowns);
  const auto both = [&w](std::string_view label, TeamTotal own, TeamTotal other) {
    w.Whole(label, w.Total(own), w.Total(other));
  };
  // Divides first and scales after: 18 completions in 30 attempts with scale 100 give 60.0, while
  // scale 1 leaves a plain average.
  const auto ratio = [&w](std::string_view label, TeamTotal part, TeamTotal whole, TeamTotal oppPart,
                          TeamTotal oppWhole, double scale, std::string_view format) {
    w.Share(label, scale * StatsRatio(w.Total(part), w.Total(whole)),
            scale * StatsRatio(w.Total(oppPart), w.Total(oppWhole)), format);
  };

  both("     Points", kPointsScored, kPointsAllowed);
  // Added up from the three parts listed below it, so the parts always sum to this line.
  w.Whole("First Downs", rushFirst + passFirst + penaltyFirst, oppRushFirst + oppPassFirst + oppPenaltyFirst);
  w.Whole("       Rush", rushFirst, oppRushFirst);
  w.Whole("       Pass", passFirst, oppPassFirst);
  w.Whole("        Pen", penaltyFirst, oppPenaltyFirst);
  both("  Penalties", kPenalties, kOpponentPenalties);
  both("      Yards", kPenaltyYards, kOpponentPenaltyYards);
  w.Separator();
  both("Rushing Att", kRushingAttempts, kOpponentRushingAttempts);
  both("      Yards", kRushingYards, kOpponentRushingYards);
  ratio("        Ave", kRushingYards, kRushingAttempts, kOpponentRushingYards, kOpponentRushingAttempts, 1, "#0.0");
  both("         TD", kRushingTouchdowns, kOpponentRushingTouchdowns);
  w.Separator();
  both("Passing Att", kPassAttempts, kOpponentPassAttempts);
  both("       Comp", kCompletions, kOpponentCompletions);
  ratio("          %", kCompletions, kPassAttempts, kOpponentCompletions, kOpponentPassAttempts, 100, "##0.0");
  both("        Int", kInterceptionsThrown, kOpponentInterceptionsThrown);
  ratio("          %", kInterceptionsThrown, kPassAttempts, kOpponentInterceptionsThrown, kOpponentPassAttempts, 100,
        "##0.0");
  both("         TD", kTouchdownPasses, kOpponentTouchdownPasses);
  ratio("          %", kTouchdownPasses, kPassAttempts, kOpponentTouchdownPasses, kOpponentPassAttempts, 100, "##0.0");
  both("      Yards", kPassingYards, kOpponentPassingYards);
  both("     Sacked", kTimesSacked, kOpponentTimesSacked);
  w.Separator();
  both("Punt Return", kPuntReturns, kOpponentPuntReturns);
  both("      Yards", kPuntReturnYards, kOpponentPuntReturnYards);
  ratio("        Ave", kPuntReturnYards, kPuntReturns, kOpponentPuntReturnYards, kOpponentPuntReturns, 1, "##0.0");
  // From here on the blank lines take no game, as the game column is already full.
  w.Empty();
  both("Kick Return", kKickReturns, kOpponentKickReturns);
  both("      Yards", kKickReturnYards, kOpponentKickReturnYards);
  ratio("        Ave", kKickReturnYards, kKickReturns, kOpponentKickReturnYards, kOpponentKickReturns, 1, "##0.0");
  w.Empty();
  both("      Punts", kPunts, kOpponentPunts);
  both("      Yards", kPuntingYards, kOpponentPuntingYards);
  ratio("        Ave", kPuntingYards, kPunts, kOpponentPuntingYards, kOpponentPunts, 1, "##0.0");
  w.Empty();
  both("     FG Att", kFieldGoalsAttempted, kOpponentFieldGoalsAttempted);
  both("       Made", kFieldGoalsMade, kOpponentFieldGoalsMade);
  ratio("          %", kFieldGoalsMade, kFieldGoalsAttempted, kOpponentFieldGoalsMade, kOpponentFieldGoalsAttempted,
        100, "##0.0");
  w.Empty();
  both("Third Downs", kThirdDownsPlayed, kOpponentThirdDownsPlayed);
  both("       Made", kThirdDownsConverted, kOpponentThirdDownsConverted);
  ratio("          %", kThirdDownsConverted, kThirdDownsPlayed, kOpponentThirdDownsConverted, kOpponentThirdDownsPlayed,
        100, "##0.0");
  w.Empty();
  const int fourthTried = s(misc.fourthDownsTried);
  const int fourthMade = s(misc.fourthDownsMade);
  const int oppFourthTried = s(misc.opponentFourthDownsTried);
  const int oppFourthMade = s(misc.opponentFourthDownsMade);
  w.Whole("Fourth Downs", fourthTried, oppFourthTried);
  w.Whole("       Made", fourthMade, oppFourthMade);
  w.Share("          %", 100 * StatsRatio(fourthMade, fourthTried), 100 * StatsRatio(oppFourthMade, oppFourthTried),
          "##0.0");
  w.Empty();
  both("   Safeties", kSafetiesScored, kOpponentSafetiesScored);
  both("    Fumbles", kFumbles, kOpponentFumbles);
  // Turnovers booked below the interceptions thrown come from older seasons;
  // the report shows them raised, the record keeps what it holds.
  const int turnovers = std::max(w.Total(kTurnovers), w.Total(kInterceptionsThrown));
  const int oppTurnovers = std::max(w.Total(kOpponentTurnovers), w.Total(kOpponentInterceptionsThrown));
  // Lost fumbles are what remains of the turnovers after the interceptions. With 20 turnovers and
  // 12 interceptions 8 are shown; with 10 booked and 12 interceptions the turnovers were raised to
  // 12, so this shows 0 and never a negative number.
  w.Whole("       Lost", turnovers - w.Total(kInterceptionsThrown),
          oppTurnovers - w.Total(kOpponentInterceptionsThrown));
  w.Whole("  Turnovers", turnovers, oppTurnovers);
  w.Empty();
  // Sacks count on both sides of the average: their yards come off the net and each one is a play.
  // 1500 rushing and 3000 passing yards less 200 make 4300; over 400 + 500 + 30 = 930 plays that
  // is 4.6 per play.
  const int net = w.Total(kRushingYards) + w.Total(kPassingYards) - w.Total(kSackYardsLost);
  const int oppNet = w.Total(kOpponentRushingYards) + w.Total(kOpponentPassingYards) - w.Total(kOpponentSackYardsLost);
  const int plays = w.Total(kRushingAttempts) + w.Total(kPassAttempts) + w.Total(kTimesSacked);
  const int oppPlays =
      w.Total(kOpponentRushingAttempts) + w.Total(kOpponentPassAttempts) + w.Total(kOpponentTimesSacked);
  w.Whole("Net Offense", net, oppNet);
  w.Share("   Per Play", net == 0 ? 0 : StatsRatio(net, plays), oppNet == 0 ? 0 : StatsRatio(oppNet, oppPlays),
          "##0.0");
  w.Empty();

  // Trips, touchdowns and field goals of the team, then of its opponents,
  // each a season and game pair.
  const auto& redZone = misc.bytePairs615;
  // Each label is 12 characters long, trailing blank included, because the figure follows without
  // a tab: 12 + 9 ends on column 21, as the team's figures above do.
  constexpr std::array<std::string_view, 3> kRedZoneLabels = {"Red Zone Att", "Red Zone TD ", "Red Zone FG "};
  for (std::size_t k = 0; k < kRedZoneLabels.size(); ++k) {
    out.Text(kRedZoneLabels[k]).RightAligned(9, FormatNumber(redZone[2 * k + kStatsSeasonElement], "##0"));
    // The opponents' three pairs follow the team's three, hence the 6: touchdowns (k = 1) start at
    // index 2 for the team and at 8 for the opponents. Tab 29 and width 7 end on column 35.
    out.Tab(29).RightAligned(7, FormatNumber(redZone[2 * k + 6 + kStatsSeasonElement], "##0")).End();
  }
  const int challengesMade = misc.bytePair194[kStatsSeasonElement];
  // The line and the blank line before it appear only when the figure after the slash is not 0.
  if (challengesMade != 0) {
    out.End()
        .Text(" Challenges       ")
        .Plain(misc.bytePair196[kStatsSeasonElement])
        .Text("/")
        .Plain(challengesMade)
        .End();
  }
  out.End().End();
  return out.Lines();
}

}  // namespace fb
