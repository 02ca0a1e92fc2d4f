/*
 * Draws the ranked team tables and short lists of the team panels as rows of labels on a news
 * page. DrawTeamPanel sets the cursor and picks the tables; each table or list writes its heading
 * and hands RankTeams a callback that places the figures. RankTeams sorts the shared team grid
 * and, for each team it lists, runs OpenTeamLine, the callback and FinishTeamLine in that order.
 * The cursor carries the state between these steps: the line's rank, its label count and the
 * number of the current list. Figures are worked out from a team record's totals or read straight
 * from the grid.
 */
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mainscreen/NewsMedia.h"
#include "mainscreen/NewsPanels.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"
#include "store/TeamList.h"

namespace fb {

namespace {

// Parts of a picture's width or height are laid out in whole twips, cut
// down; the shares are decimal, so a product a hair below a whole number
// (0.345 of 6000) still counts as that number.
int TeamPanelsShare(double part, int length) { return static_cast<int>(std::floor(part * length + 1e-6)); }

// Ties count as games played, so a 9-7-1 team has 17.
int TeamPanelsGames(const TeamRecord& team) { return team.won + team.lost + team.tied; }

// Gives null for a number outside 1 to kTeamSlotCount and for a team without games. The per-game
// divisions further down have no zero check of their own and rely on this filter.
const TeamRecord* PlayedTeam(const NewsTables& tables, int team) {
  if (team < 1 || team > kTeamSlotCount) return nullptr;
  // Team numbers index the array directly, without subtracting 1, so the array needs
  // kTeamSlotCount + 1 entries.
  const TeamRecord& record = tables.LeagueTeams[static_cast<std::size_t>(team)];
  return TeamPanelsGames(record) > 0 ? &record : nullptr;
}

// A ratio whose denominator is not above 0 shows as 0.
double TeamPanelsRatio(double over, double under) { return under > 0 ? over / under : 0; }

NewsLabel& TeamPanelsHeading(PanelCursor& cursor, std::string caption, int width) {
  NewsLabel& label = cursor.AtPlacement(std::move(caption), width);
  PanelCursor::MakeHeading(label);
  label.align = NewsAlign::Center;
  return label;
}

void ColumnHeading(PanelCursor& cursor, std::string caption, int width) {
  NewsLabel& label = cursor.NextInRow(std::move(caption), width);
  PanelCursor::MakeHeading(label);
  label.align = NewsAlign::Right;
}

// The trailing blank keeps a right-aligned figure off the label's edge and in line with the column
// headings, whose captions end in a blank too.
void ValueLabel(PanelCursor& cursor, std::string text, int width) {
  cursor.NextInRow(std::move(text) + " ", width).align = NewsAlign::Right;
}

// The totals of one side of the ball: a team's own on offence, its
// opponents' against it on defence, so that both tables share one set of
// figures.
struct SideTotals {
  // OffenseTotals and DefenseTotals fill these fields by position. Since all are int, reordering
  // or inserting one without changing both functions still compiles but puts totals under the
  // wrong names.
  int rushingAttempts = 0;
  int rushingYards = 0;
  int passAttempts = 0;
  int completions = 0;
  int passingYards = 0;
  int sackYardsLost = 0;
  int timesSacked = 0;
  int interceptions = 0;
  int touchdownPasses = 0;
  int turnovers = 0;
  int thirdDownsConverted = 0;
  int thirdDownsPlayed = 0;
  int points = 0;

  // Passing yards less the yards lost to sacks: 250 passed and 20 lost give 230. Yards per
  // completion and the pass rating use the gross passingYards instead.
  int NetPassingYards() const { return passingYards - sackYardsLost; }
};

SideTotals OffenseTotals(const TeamRecord& t) {
  return SideTotals{t.Total(kRushingAttempts), t.Total(kRushingYards),        t.Total(kPassAttempts),
                    t.Total(kCompletions),     t.Total(kPassingYards),        t.Total(kSackYardsLost),
                    t.Total(kTimesSacked),     t.Total(kInterceptionsThrown), t.Total(kTouchdownPasses),
                    t.Total(kTurnovers),       t.Total(kThirdDownsConverted), t.Total(kThirdDownsPlayed),
                    t.Total(kPointsScored)};
}

// Sacks made are the opponents' times sacked, interceptions made their
// interceptions thrown, takeaways their turnovers.
SideTotals DefenseTotals(const TeamRecord& t) {
  return SideTotals{t.Total(kOpponentRushingAttempts),
                    t.Total(kOpponentRushingYards),
                    t.Total(kOpponentPassAttempts),
                    t.Total(kOpponentCompletions),
                    t.Total(kOpponentPassingYards),
                    t.Total(kOpponentSackYardsLost),
                    t.Total(kOpponentTimesSacked),
                    t.Total(kOpponentInterceptionsThrown),
                    t.Total(kOpponentTouchdownPasses),
                    t.Total(kOpponentTurnovers),
                    t.Total(kOpponentThirdDownsConverted),
                    t.Total(kOpponentThirdDownsPlayed),
                    t.Total(kPointsAllowed)};
}

enum class Side { Offense, Defense };

SideTotals TotalsOf(const TeamRecord& team, Side side) {
  return side == Side::Offense ? OffenseTotals(team) : DefenseTotals(team);
}

// Shared by every ranked list: sorts the team grid on the list's key
// and writes a line for each team with games until `length` teams are
// listed. `addValues(team, row)` places the line's value labels and returns
// how many.
template <class AddValues>
void RankTeams(NewsPanelContext& context, PanelCursor& cursor, int column, bool descending, int length,
               AddValues addValues) {
  // This is the shared grid itself, not a copy, so each list leaves it in its own order. A row
  // number is good only until the next sort, which is why addValues reads its cells during the
  // call.
  NewsGrid& grid = context.tables.TeamGrid;
  grid.SortRows(column, descending);
  cursor.LineRank = 0;
  // Each list takes the next number, and FinishTeamLine uses it to choose the picture slot for
  // that list's leader. DrawTeamPanel sets it back to 0 first, so the first list is 1.
  ++cursor.ListImageIndex;
  const int nameNarrowing = TeamPanelsShare(0.01, context.W2());
  // LineRank counts lines written, not rows read. If row 1 is skipped, the team in row 2 still
  // gets rank 1. Teams with equal keys get consecutive ranks.
  for (int row = 1; row <= grid.Rows() && cursor.LineRank < length; ++row) {
    if (grid.IsEmpty(row, kTeamGridTeam)) continue;
    const int team = static_cast<int>(grid.Cell(row, kTeamGridTeam));
    const TeamRecord* record = PlayedTeam(context.tables, team);
    if (record == nullptr) continue;
    // Must come before OpenTeamLine, which prints the rank and tests it for the first line.
    ++cursor.LineRank;
    OpenTeamLine(context, cursor, team);
    // Last() is the city label here because OpenTeamLine places it last. Once addValues has run,
    // it would be a figure's label instead.
    cursor.Last().rect.width -= nameNarrowing;
    // The 2 stands for the rank and city labels. With 12 figures the count is 14, and
    // FinishTeamLine steps back that many labels to find the start of the line, so a callback must
    // return exactly the number it placed.
    cursor.LineLabelCount = 2 + addValues(*record, row);
    FinishTeamLine(context, cursor, team);
  }
}

// --- The wide tables ----------------------------------------------------------

// The twelve figures of the Team Offense and Team Defense tables.
constexpr std::array<const char*, 12> kFigureHeadings = {"Run ", "Avg ", "Pass ", "C% ",   "Avg ", "TD% ",
                                                         "I% ",  "Sk% ", "Rate ", "3rd% ", "To ",  "Yds "};

// The format is a bare pointer, so it has to outlive the figure; the string literals used here do.
struct Figure {
  double value;
  const char* format;
};

// Returns the first eleven figures in the order of kFigureHeadings; the twelfth comes from the
// grid. The games count must be above 0, and as a double it keeps the integer totals from dividing
// as whole numbers. Sacks are added to the attempts for the sack rate: 3 sacks and 33 attempts
// give 3 / 36, or 8.3.
std::array<Figure, 11> TotalsFigures(const SideTotals& s, double games) {
  constexpr const char* k = "###0.0";
  return {{
      {s.rushingYards / games, k},
      {TeamPanelsRatio(s.rushingYards, s.rushingAttempts), k},
      {s.NetPassingYards() / games, "##0.0"},
      {100 * TeamPanelsRatio(s.completions, s.passAttempts), k},
      {TeamPanelsRatio(s.passingYards, s.completions), k},
      {100 * TeamPanelsRatio(s.touchdownPasses, s.passAttempts), k},
      {100 * TeamPanelsRatio(s.interceptions, s.passAttempts), k},
      {100 * TeamPanelsRatio(s.timesSacked, s.passAttempts + s.timesSacked), k},
      {TeamPassRate(static_cast<int>(s.passAttempts), static_cast<int>(s.completions), static_cast<int>(s.passingYards),
                    static_cast<int>(s.touchdownPasses), static_cast<int>(s.interceptions)),
       k},
      {100 * TeamPanelsRatio(s.thirdDownsConverted, s.thirdDownsPlayed), k},
      {s.turnovers / games, k},
  }};
}

// The table at the head of Team Offense and Team Defense: 15 teams ranked by
// yards per game, the last figure read back from that grid column.
void FiguresTable(NewsPanelContext& context, PanelCursor& cursor, Side side) {
  const int w = context.W2();
  const bool offense = side == Side::Offense;
  TeamPanelsHeading(cursor, offense ? "Offense" : "Defense", TeamPanelsShare(0.24, w) - 14);
  // Eleven columns of 0.06 and a last one of 0.07 take 0.73 of the width, beside 0.24 for the
  // table's name. The value labels below repeat these shares so that figures stand under their
  // headings.
  for (std::size_t i = 0; i < kFigureHeadings.size(); ++i)
    ColumnHeading(cursor, kFigureHeadings[i], TeamPanelsShare(i + 1 == kFigureHeadings.size() ? 0.07 : 0.06, w));

  const int yardsColumn = offense ? kTeamGridYardsPerGame : kTeamGridYardsAllowedPerGame;
  const NewsGrid& grid = context.tables.TeamGrid;
  // Passing offense as the sort direction puts the most yards gained first on offence and the
  // fewest allowed first on defence.
  RankTeams(context, cursor, yardsColumn, offense, 15, [&](const TeamRecord& team, int row) {
    for (const Figure& f : TotalsFigures(TotalsOf(team, side), TeamPanelsGames(team)))
      ValueLabel(cursor, FormatMask(f.value, f.format), TeamPanelsShare(0.06, w));
    ValueLabel(cursor, FormatMask(grid.Cell(row, yardsColumn), offense ? "###0.0" : "##0.0"), TeamPanelsShare(0.07, w));
    // Eleven computed figures and the one from the grid match the twelve headings.
    return static_cast<int>(kFigureHeadings.size());
  });
}

// One half of Team Statistics: up to 32 teams ranked by points per game.
void StatisticsTable(NewsPanelContext& context, PanelCursor& cursor, Side side) {
  const int w = context.W2();
  const bool offense = side == Side::Offense;
  // Offence and defence stand side by side, each with a name column of 0.24 and four figure
  // columns of 0.06, or 0.48 of the width, less a few twips.
  TeamPanelsHeading(cursor, offense ? "Offense" : "Defense", TeamPanelsShare(0.24, w) - (offense ? 14 : 7));
  for (const char* heading : {"Run ", "Pass ", "Tot ", "Pts "})
    ColumnHeading(cursor, heading, TeamPanelsShare(0.06, w));

  const int pointsColumn = offense ? kTeamGridPointsPerGame : kTeamGridPointsAllowedPerGame;
  RankTeams(context, cursor, pointsColumn, offense, 32, [&](const TeamRecord& team, int) {
    const SideTotals s = TotalsOf(team, side);
    // Held as a double so that 1850 yards in 16 games give 115.625 and not 115.
    const double games = TeamPanelsGames(team);
    const double rushing = s.rushingYards / games;
    const double passing = s.NetPassingYards() / games;
    // Both forms give the same total except for floating-point rounding in the last bits.
    const double total = offense ? (s.rushingYards + s.NetPassingYards()) / games : rushing + passing;
    for (const double value : {rushing, passing, total, s.points / games})
      ValueLabel(cursor, FormatMask(value, "##0.0"), TeamPanelsShare(0.06, w));
    return 4;
  });
}

// --- The short lists ----------------------------------------------------------

// Where a list's header goes: the panel origin, or a share of the panel
// picture's width or height.
struct Place {
  // Shares are measured from the picture's edge, not from the panel origin.
  double share;  // negative: the origin
};
constexpr Place kTeamPanelsOrigin{-1};

// A short ranked list: one figure per line, read from the team grid.
struct GridList {
  const char* title;
  Place left;
  Place top;
  // Serves both as the sort key and as the figure shown, so a list always displays what it is
  // ranked by.
  int column;
  bool descending;
  // The most lines the list may take; it ends sooner when fewer teams have played.
  int length;
  const char* format;
  // Ratios from 0 to 1 are shown as percentages.
  bool percent = false;
};

constexpr bool kDescending = true;
constexpr bool kAscending = false;

// Three columns of three lists, starting at half the height to leave the upper part to the figures
// table. Turnovers alone sort ascending, since fewer are better on offence. The order of entries
// also sets the picture slots: the figures table takes 1, so these take 2 to 10.
constexpr std::array<GridList, 9> kOffenseLists = {{
    {"Rushing", kTeamPanelsOrigin, {0.5}, 21, kDescending, 3, "###0.0"},
    {"Passing", kTeamPanelsOrigin, {0.64}, 22, kDescending, 3, "###0.0"},
    {"Yards/Play", kTeamPanelsOrigin, {0.78}, kTeamGridYardsPerPlay, kDescending, 5, "###0.0"},
    {"Rushing Avg", {0.345}, {0.5}, 23, kDescending, 3, "###0.0"},
    {"Pass Rating", {0.345}, {0.64}, 24, kDescending, 3, "###0.0"},
    {"Touchdowns", {0.345}, {0.78}, 25, kDescending, 5, "###0"},
    {"Turnovers", {0.68}, {0.5}, 26, kAscending, 3, "###0.0"},
    {"Third Down%", {0.68}, {0.64}, 27, kDescending, 3, "###0.0", true},
    // Points per game take two whole digits here (07.5) but not on defence.
    {"Points", {0.68}, {0.78}, kTeamGridPointsPerGame, kDescending, 5, "###00.0"},
}};

// The same grid of places as on offence with every sort direction reversed: low yards and points
// allowed lead, while for turnovers the highest number does.
constexpr std::array<GridList, 9> kTeamPanelsDefenseLists = {{
    {"Rushing", kTeamPanelsOrigin, {0.5}, 31, kAscending, 3, "###0.0"},
    {"Passing", kTeamPanelsOrigin, {0.64}, 32, kAscending, 3, "###0.0"},
    {"Yards/Play", kTeamPanelsOrigin, {0.78}, kTeamGridYardsAllowedPerPlay, kAscending, 5, "###0.0"},
    {"Rushing Avg", {0.345}, {0.5}, 33, kAscending, 3, "###0.0"},
    {"Pass Rating", {0.345}, {0.64}, 34, kAscending, 3, "###0.0"},
    {"Touchdowns", {0.345}, {0.78}, 35, kAscending, 5, "###0"},
    {"Turnovers", {0.68}, {0.5}, 36, kDescending, 3, "###0.0"},
    {"Third Down%", {0.68}, {0.64}, 37, kAscending, 3, "###0.0", true},
    {"Points", {0.68}, {0.78}, kTeamGridPointsAllowedPerGame, kAscending, 5, "###0.0"},
}};

// The two return lists run the full height with up to 32 lines. The third column is split between
// two lists, so each stops at 15 lines and the second starts at 0.495 of the height.
constexpr std::array<GridList, 4> kTeamPanelsSpecialLists = {{
    {"Kick Return", kTeamPanelsOrigin, kTeamPanelsOrigin, 41, kDescending, 32, "###0.0"},
    {"Punt Returns", {0.345}, kTeamPanelsOrigin, 42, kDescending, 32, "###0.0"},
    {"Field Goal%", {0.68}, kTeamPanelsOrigin, 43, kDescending, 15, "###0.0", true},
    {"Punting", {0.68}, {0.495}, 44, kDescending, 15, "###0.0"},
}};

// Percent lists hold ratios in the grid, so 0.825 is shown as 82.5.
std::string ListFigure(const GridList& list, double value) {
  if (!list.percent) return FormatMask(value, list.format);
  // A rate that is not above 0 reads 0.0 whatever the format.
  return value > 0 ? FormatMask(100 * value, list.format) : "0.0";
}

void GridLists(NewsPanelContext& context, PanelCursor& cursor, std::span<const GridList> lists) {
  const int w = context.W2();
  const int originLeft = PanelOriginLeft(cursor.Page());
  const int originTop = PanelOriginTop(cursor.Page());
  const NewsGrid& grid = context.tables.TeamGrid;
  for (const GridList& list : lists) {
    // A negative share selects the panel origin. Otherwise 0.345 of a width of 10000 puts the list
    // at 3450.
    cursor.PlacementLeft = list.left.share < 0 ? originLeft : TeamPanelsShare(list.left.share, w);
    cursor.PlacementTop = list.top.share < 0 ? originTop : TeamPanelsShare(list.top.share, context.H2());
    TeamPanelsHeading(cursor, list.title, TeamPanelsShare(0.3, w));
    RankTeams(context, cursor, list.column, list.descending, list.length, [&](const TeamRecord&, int row) {
      ValueLabel(cursor, ListFigure(list, grid.Cell(row, list.column)), TeamPanelsShare(0.06, w));
      return 1;
    });
  }
}

}  // namespace

void DrawTeamPanel(TeamPanel panel, NewsPanelContext& context, PanelCursor& cursor) {
  NewsPage& page = cursor.Page();
  const int w = context.W2();
  cursor.PlacementLeft = PanelOriginLeft(page);
  cursor.PlacementTop = PanelOriginTop(page);
  // Restarts the picture slots for this panel. Without it the numbers would run on from the last
  // panel drawn and pass kLeaderImageCount, after which leaders get no logo.
  cursor.ListImageIndex = 0;
  // With this kind of statistics the panel shows only the message, and neither the grid nor the
  // leader pictures are touched.
  if (context.StatsKind == kRealSeasonStats) {
    TeamPanelsHeading(cursor, "No Games Played", TeamPanelsShare(0.31, w) - 14);
    return;
  }
  switch (panel) {
    case TeamPanel::Statistics:
      StatisticsTable(context, cursor, Side::Offense);
      cursor.PlacementLeft = TeamPanelsShare(0.51, w);
      // Set again so that the right half starts level with the left one, whatever the first table
      // did to the cursor.
      cursor.PlacementTop = PanelOriginTop(page);
      StatisticsTable(context, cursor, Side::Defense);
      return;
    case TeamPanel::Offense:
      // Drawn before the short lists so that it takes picture slot 1; GridLists then sets its own
      // placement for each list.
      FiguresTable(context, cursor, Side::Offense);
      GridLists(context, cursor, kOffenseLists);
      return;
    case TeamPanel::Defense:
      FiguresTable(context, cursor, Side::Defense);
      GridLists(context, cursor, kTeamPanelsDefenseLists);
      return;
    case TeamPanel::Special:
      GridLists(context, cursor, kTeamPanelsSpecialLists);
      return;
  }
}

// Places the rank and city labels that open a line. The caller must have set LineRank, and must
// count these two labels in LineLabelCount.
void OpenTeamLine(NewsPanelContext& context, PanelCursor& cursor, int team) {
  const int w1 = context.W1();
  cursor.StartLine(" " + std::to_string(cursor.LineRank), TeamPanelsShare(0.033, w1), cursor.LineRank == 1).align =
      NewsAlign::Right;
  std::string city;
  if (team >= 1 && team <= kTeamSlotCount) city = context.tables.LeagueTeams[static_cast<std::size_t>(team)].city;
  // Pads or cuts the city to exactly 15 characters; an eight-letter name gets seven blanks. An
  // unknown team number leaves the name all blank.
  city.resize(15, ' ');
  // The six leading blanks leave room for the leader's logo.
  cursor.NextInRow("      " + city + " ", TeamPanelsShare(0.217, w1));
}

// Runs once all labels of the line are placed. It links and colours them, and gives the
// first-ranked team of a list its logo.
void FinishTeamLine(NewsPanelContext& context, PanelCursor& cursor, int team) {
  const int last = cursor.LineLabelIndex();
  // Labels are numbered from 1. With the last at 28 and 14 in the line, the first is 15. If there
  // are no labels, first is 1 and last is 0, and the loop does not run.
  const int first = std::max(1, last - cursor.LineLabelCount + 1);
  const bool known = team >= 1 && team <= kTeamSlotCount;
  // Null for an unknown team; the tests of known below keep it from being read.
  const TeamMiscRecord* misc = known ? &context.tables.MainMenuTeamMisc[static_cast<std::size_t>(team)] : nullptr;

  // A colour value the record marks as none would be no colour at all: such
  // a team's lines stay black on white.
  const bool highlighted = known &&
                           ((context.setup.HighlightPlayerLeaders == 1 && cursor.LineRank == 1) ||
                            context.rules.FavoriteTeams[static_cast<std::size_t>(team)] != 0) &&
                           misc->secondaryColor < kNoTeamColor;
  for (int n = first; n <= last; ++n) {
    NewsLabel& label = cursor.Label(n);
    // Link and target are set even for an unknown team; only the colours are left as they were.
    label.link = NewsLink::Team;
    label.target = team;
    if (!known) continue;
    // A highlighted line has the primary colour as text on the secondary one, which is why the
    // check above looks at the secondary colour.
    label.back = highlighted ? misc->secondaryColor : kNewsWhite;
    label.fore = highlighted ? misc->primaryColor : kNewsBlack;
    label.bold = highlighted;
  }

  const int imageIndex = cursor.ListImageIndex;
  // Only the leader's line goes further, and only while the list number has a slot. Slots count
  // from 1 and the array from 0, hence the subtraction below.
  if (!known || cursor.LineRank != 1 || imageIndex < 1 || imageIndex > kLeaderImageCount || last < 1) return;
  NewsPage& page = cursor.Page();
  NewsImage& image = page.leaderImages[static_cast<std::size_t>(imageIndex - 1)];
  // Clears whatever the slot held, so a team without a logo file does not show an earlier leader's
  // picture.
  image = NewsImage{};
  const NewsLabel& opening = cursor.Label(first);
  const int size = TeamPanelsShare(2.2, page.labelHeight);
  // The square logo is 2.2 label heights wide and shares its bottom edge with the line, rising
  // above it. With a label height of 240 and a line top of 1000, the size is 528 and the logo runs
  // from 712 to 1240.
  image.rect = NewsRect{opening.rect.left - TeamPanelsShare(0.005, context.W2()),
                        opening.rect.top + page.labelHeight - size, size, size};
  const std::optional<fs::path> logo =
      NewsMediaFile(misc->logoFileName, context.logoFolder, NewsMediaRule::TeamLineLogo);
  // The slot then keeps its rectangle but stays at the default kind, with no file or tool tip.
  if (!logo) return;
  image.kind = NewsImageKind::File;
  image.file = *logo;
  image.toolTip = " " + std::string(TrimBlanks(std::string_view(context.tables.LeagueTeams[team].city))) + " ";
}

}  // namespace fb
