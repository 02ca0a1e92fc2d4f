/*
 * Builds the history grid anew on each call: the team-season file is read, the seasons that belong
 * to the shown team are kept, and each becomes one row of text cells. A view is a list of headings
 * paired with a function that makes the cells, and the two are matched by position alone, so they
 * have to be changed together. Four fixed columns come before the view's own. Sorting works on the
 * finished grid, and the memory of the last click stays with the caller.
 */
#include "rosterscreen/TeamHistoryGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"
#include "store/TeamRecords.h"

namespace fb {

namespace {

constexpr std::string_view kHistoryTitle = "Team History";
// An encyclopedia of every season of the largest league stays far below
// this; anything larger is not a file this program wrote.
constexpr std::uintmax_t kMostTeamSeasonBytes = 64u << 20;
// Both ends are included. A record whose year lies outside them is skipped, for instance one with
// year 0.
constexpr int kFirstHistoryYear = 1918;
constexpr int kLastHistoryYear = 2100;

// Running number, year, city and abbreviation come first, so figure `i` of a view stands in grid
// column 4 + `i`.
constexpr int kFixedColumns = 4;
constexpr int kYearWidth = 620;
constexpr int kTeamHistoryGridNameWidth = 1426;
constexpr int kFigureWidth = 651;
constexpr int kRateWidth = 716;
constexpr std::size_t kStoredNameWidth = 15;

// Part of the passer rating: every part is capped at this.
constexpr double kPartCap = 2.375;

// Only the letters a to z change; other bytes stay as they are, so an accented letter matches only
// the same byte.
std::string TeamHistoryGridUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// How wide a figure column is next to the plain width, by its heading.
double WidthFactor(std::string_view heading) {
  // The blanks in front of a heading only place it in its column, so they are cut before the
  // lookup: "  Avg" is found as "AVG".
  const std::string key = TeamHistoryGridUpper(TrimBlanks(heading));
  const auto is = [&](std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), key) != names.end();
  };
  if (is({"G", "W", "L", "T"})) return 0.6;
  if (is({"KR", "PR", "PTS", "FD"})) return 0.85;
  if (is({"XPA", "XPM", "FGA", "FGM"})) return 0.95;
  if (is({"SK", "INT", "LG"})) return 0.7;
  if (is({"TD", "TO"})) return 0.65;
  if (is({"AVG"})) return 0.91;
  if (is({"CMP", "RUN"})) return 0.86;
  if (is({"R/G", "P/G", "TOT"})) return 1.1;
  if (is({"%", "3%", "RATE"})) return 0.9;
  // A factor of 0 hides the column. Its cells are still filled, so the columns keep their numbers.
  if (is({"PLAY"})) return 0;
  // Headings without an entry get the plain width, as does the abbreviation column, whose heading
  // is empty.
  return 1;
}

// Gives 0 where nothing was tried, so a season without passes shows a zero average. The parameters
// are doubles, so two whole totals don't lose their fraction in the division.
double TeamHistoryGridRatio(double over, double under) { return under == 0 ? 0 : over / under; }

std::string TeamHistoryGridWhole(long long value) { return std::to_string(value); }

// One side of a season: the team's own totals, or its opponents' for the
// "Defense" view.
struct SideTotals {
  int points = 0;
  int rushes = 0;
  int rushingYards = 0;
  int rushingTouchdowns = 0;
  int passes = 0;
  int completions = 0;
  int passingYards = 0;
  int sackYards = 0;  // lost by the passer's side
  int touchdownPasses = 0;
  int interceptions = 0;  // thrown by the passer's side
  int sacks = 0;          // taken by the passer's side
  int turnovers = 0;
  int firstDowns = 0;
  int thirdDownsMade = 0;
  int thirdDownsTried = 0;
};

// The values fill `SideTotals` by position. All its fields are ints, so a swapped pair would
// compile and merely show wrong figures; keep this order, that of the fields and that of
// `OpponentTotals` the same.
SideTotals OwnTotals(const TeamRecord& r) {
  return {r.Total(kPointsScored),        r.Total(kRushingAttempts),     r.Total(kRushingYards),
          r.Total(kRushingTouchdowns),   r.Total(kPassAttempts),        r.Total(kCompletions),
          r.Total(kPassingYards),        r.Total(kSackYardsLost),       r.Total(kTouchdownPasses),
          r.Total(kInterceptionsThrown), r.Total(kTimesSacked),         r.Total(kTurnovers),
          r.Total(kFirstDowns),          r.Total(kThirdDownsConverted), r.Total(kThirdDownsPlayed)};
}

// Here the passer's side is the opponent, so `interceptions` and `sacks` count what the opponents
// threw and suffered.
SideTotals OpponentTotals(const TeamRecord& r) {
  return {r.Total(kPointsAllowed),           r.Total(kOpponentRushingAttempts),
          r.Total(kOpponentRushingYards),    r.Total(kOpponentRushingTouchdowns),
          r.Total(kOpponentPassAttempts),    r.Total(kOpponentCompletions),
          r.Total(kOpponentPassingYards),    r.Total(kOpponentSackYardsLost),
          r.Total(kOpponentTouchdownPasses), r.Total(kOpponentInterceptionsThrown),
          r.Total(kOpponentTimesSacked),     r.Total(kOpponentTurnovers),
          r.Total(kOpponentFirstDowns),      r.Total(kOpponentThirdDownsConverted),
          r.Total(kOpponentThirdDownsPlayed)};
}

int TeamHistoryGridGames(const TeamRecord& r) { return r.won + r.lost + r.tied; }

// A tie counts as half a win: 9-6-1 gives 9.5 / 16, or 0.594. Dividing by 2.0 keeps that half,
// which whole-number division would drop.
std::vector<std::string> GeneralCells(const TeamRecord& r) {
  const int g = TeamHistoryGridGames(r);
  const int scored = r.Total(kPointsScored);
  const int allowed = r.Total(kPointsAllowed);
  return {TeamHistoryGridWhole(r.won),   TeamHistoryGridWhole(r.lost),
          TeamHistoryGridWhole(r.tied),  FormatMask(TeamHistoryGridRatio(r.won + r.tied / 2.0, g), "#.000"),
          TeamHistoryGridWhole(scored),  FormatMask(TeamHistoryGridRatio(scored, g), "##0.0"),
          TeamHistoryGridWhole(allowed), FormatMask(TeamHistoryGridRatio(allowed, g), "##0.0")};
}

// Fills the 26 columns of `kSideHeadings` for either side of the ball; the caller chooses the side
// through `s`, while the games come from the record itself.
std::vector<std::string> SideCells(const TeamRecord& r, const SideTotals& s) {
  const int g = TeamHistoryGridGames(r);
  // Team passing is shown after sack losses: 3500 yards with 250 lost gives 3250. The passer
  // rating below takes `passingYards` without this deduction.
  const int netPassing = s.passingYards - s.sackYards;
  const int yards = s.rushingYards + netPassing;
  // A sack is not counted as a pass, so it is added wherever plays are the divisor. With 450
  // rushes, 500 passes and 30 sacks, the sack rate is 30 / 530, or 5.7 percent, and yards per play
  // divide by 980.
  return {
      TeamHistoryGridWhole(g),
      TeamHistoryGridWhole(s.points),
      FormatMask(TeamHistoryGridRatio(s.points, g), "##0.0"),
      TeamHistoryGridWhole(s.rushes),
      TeamHistoryGridWhole(s.rushingYards),
      FormatMask(TeamHistoryGridRatio(s.rushingYards, s.rushes), "#0.0"),
      TeamHistoryGridWhole(s.rushingTouchdowns),
      TeamHistoryGridWhole(s.passes),
      TeamHistoryGridWhole(s.completions),
      FormatMask(TeamHistoryGridRatio(100.0 * s.completions, s.passes), "#0.0"),
      TeamHistoryGridWhole(netPassing),
      FormatMask(TeamHistoryGridRatio(netPassing, s.passes), "#0.0"),
      TeamHistoryGridWhole(s.touchdownPasses),
      FormatMask(TeamHistoryGridRatio(100.0 * s.touchdownPasses, s.passes), "#0.0"),
      TeamHistoryGridWhole(s.interceptions),
      FormatMask(TeamHistoryGridRatio(100.0 * s.interceptions, s.passes), "#0.0"),
      TeamHistoryGridWhole(s.sacks),
      FormatMask(TeamHistoryGridRatio(100.0 * s.sacks, s.passes + s.sacks), "#0.0"),
      FormatMask(TeamPassRating(s.passes, s.completions, s.passingYards, s.touchdownPasses, s.interceptions), "##0.0"),
      TeamHistoryGridWhole(s.turnovers),
      FormatMask(TeamHistoryGridRatio(s.firstDowns, g), "#0.0"),
      FormatMask(TeamHistoryGridRatio(100.0 * s.thirdDownsMade, s.thirdDownsTried), "##0.0"),
      FormatMask(TeamHistoryGridRatio(s.rushingYards, g), "##0.0"),
      FormatMask(TeamHistoryGridRatio(netPassing, g), "##0.0"),
      FormatMask(TeamHistoryGridRatio(yards, g), "##0.0"),
      FormatMask(TeamHistoryGridRatio(yards, s.rushes + s.passes + s.sacks), "#0.0")};
}

// Kick returns, punt returns and punts each give count, yards and average; extra points and field
// goals each give made, tried and percent. 24 field goals of 30 give 80.0.
std::vector<std::string> SpecialCells(const TeamRecord& r) {
  const auto count = [&](TeamTotal t) { return r.Total(t); };
  const auto average = [&](TeamTotal yards, TeamTotal times) {
    return FormatMask(TeamHistoryGridRatio(count(yards), count(times)), "##0.0");
  };
  const auto percent = [&](TeamTotal made, TeamTotal tried) {
    return FormatMask(TeamHistoryGridRatio(100.0 * count(made), count(tried)), "##0.0");
  };
  return {TeamHistoryGridWhole(TeamHistoryGridGames(r)),     TeamHistoryGridWhole(count(kKickReturns)),
          TeamHistoryGridWhole(count(kKickReturnYards)),     average(kKickReturnYards, kKickReturns),
          TeamHistoryGridWhole(count(kPuntReturns)),         TeamHistoryGridWhole(count(kPuntReturnYards)),
          average(kPuntReturnYards, kPuntReturns),           TeamHistoryGridWhole(count(kPunts)),
          TeamHistoryGridWhole(count(kPuntingYards)),        average(kPuntingYards, kPunts),
          TeamHistoryGridWhole(count(kExtraPointsMade)),     TeamHistoryGridWhole(count(kExtraPointsAttempted)),
          percent(kExtraPointsMade, kExtraPointsAttempted),  TeamHistoryGridWhole(count(kFieldGoalsMade)),
          TeamHistoryGridWhole(count(kFieldGoalsAttempted)), percent(kFieldGoalsMade, kFieldGoalsAttempted)};
}

std::vector<std::string> RushingCells(const TeamRecord& r) {
  const int rushes = r.Total(kRushingAttempts);
  const int yards = r.Total(kRushingYards);
  // The empty cell stands under " Lg" and keeps the touchdowns under "TD". It is grid column 4 + 3
  // = 7, the number `BuildTeamHistoryGrid` uses to hide it, so moving it means changing that
  // number too.
  return {TeamHistoryGridWhole(rushes), TeamHistoryGridWhole(yards),
          FormatMask(TeamHistoryGridRatio(yards, rushes), "##0.0"), "",
          TeamHistoryGridWhole(r.Total(kRushingTouchdowns))};
}

// Rates the season with `ComputePasserRating`, while the side views use `TeamPassRating`, so one
// season can show two slightly different ratings.
std::vector<std::string> PassingCells(const TeamRecord& r) {
  const SideTotals s = OwnTotals(r);
  const double grossPerAttempt = s.completions == 0 ? 0 : TeamHistoryGridRatio(s.passingYards + s.sackYards, s.passes);
  return {TeamHistoryGridWhole(s.passes),
          TeamHistoryGridWhole(s.completions),
          FormatMask(TeamHistoryGridRatio(100.0 * s.completions, s.passes), "##0.0"),
          TeamHistoryGridWhole(s.passingYards - s.sackYards),
          FormatMask(grossPerAttempt, "#0.0"),
          FormatMask(TeamHistoryGridRatio(s.passingYards, s.completions), "#0.0"),
          TeamHistoryGridWhole(s.touchdownPasses),
          FormatMask(TeamHistoryGridRatio(100.0 * s.touchdownPasses, s.passes), "##0.0"),
          TeamHistoryGridWhole(s.interceptions),
          FormatMask(TeamHistoryGridRatio(100.0 * s.interceptions, s.passes), "##0.0"),
          TeamHistoryGridWhole(s.sacks),
          FormatMask(ComputePasserRating(s.passes, s.completions, s.passingYards, s.touchdownPasses, s.interceptions),
                     "##0.0")};
}

// `cells` should return one text for each heading. A mismatch raises no error, because the grid
// builder fits every row to the column count.
struct HistoryView {
  std::vector<std::string_view> headings;  // from column 4 on
  std::function<std::vector<std::string>(const TeamRecord&)> cells;
};

// The headings are views of string literals, so they stay valid after the return.
HistoryView ViewOf(int view) {
  static const std::vector<std::string_view> kSideHeadings = {
      " G",   " Pts", " Avg", "Run", "  Yds", "  Avg", "TD",  "Pass", "Cmp",  "   %", "  Yds", "  Avg", "TD",
      "   %", " Int", "   %", " Sk", "   %",  "Rate",  " To", "  FD", "  3%", " R/G", " P/G",  "  Tot", "Play"};
  switch (view) {
    case 0:
      return {{" W", " L", " T", " Pct", " Pts", "  Avg", " Opp", "  Avg"}, GeneralCells};
    case 1:
      return {kSideHeadings, [](const TeamRecord& r) { return SideCells(r, OwnTotals(r)); }};
    case 2:
      return {kSideHeadings, [](const TeamRecord& r) { return SideCells(r, OpponentTotals(r)); }};
    case 3:
      return {{" G", " KR", "  Yds", "  Avg", " PR", "  Yds", "  Avg", "  PT", "  Yds", "  Avg", "XPM", " XPA", "    %",
               "FGM", "FGA", "    %"},
              SpecialCells};
    case 4:
      return {{"    Att", "  Yds", "  Avg", " Lg", "TD"}, RushingCells};
    case 5:
      return {{"    Att", " Cmp", " C%", "  Yds", "Yd/A", "Yd/C", "TD", " TD%", " Int", " Int%", "Sack", "  Rate"},
              PassingCells};
    // An unknown view still gets a callable that returns no cells, so the caller can use `cells`
    // without testing it.
    default:
      return {{}, [](const TeamRecord&) { return std::vector<std::string>(); }};
  }
}

// The team as the history matches its seasons: its name and every
// abbreviation it has gone by, trimmed and in capitals.
struct TeamKeys {
  std::string name;
  // The current abbreviation is in slot 0 and the alternatives follow, so there is room for three
  // of them.
  std::array<std::string, 4> abbreviations;

  explicit TeamKeys(const PlaySide& side) : name(TeamHistoryGridUpper(TrimBlanks(side.team.city))) {
    abbreviations[0] = TeamHistoryGridUpper(TrimBlanks(side.team.abbreviation));
    for (std::size_t k = 0; k < side.misc.alternativeAbbreviations.size(); ++k)
      abbreviations[k + 1] = TeamHistoryGridUpper(TrimBlanks(side.misc.alternativeAbbreviations[k]));
  }

  // Either match is enough: a season stored under another city still belongs to the team when its
  // abbreviation is one of those kept here. Both sides are trimmed and put in capitals the same
  // way, or equal names could differ.
  bool Owns(const TeamRecord& season) const {
    if (TeamHistoryGridUpper(TrimBlanks(season.city)) == name) return true;
    const std::string abbreviation = TeamHistoryGridUpper(TrimBlanks(season.abbreviation));
    return std::find(abbreviations.begin(), abbreviations.end(), abbreviation) != abbreviations.end();
  }
};

// The seasons of the team in the encyclopedia's file, in file order. A
// trailing part of a record counts as a record when it holds a tenth of one.
std::vector<TeamRecord> TeamHistoryGridReadTeamSeasons(const RosterContext& context) {
  const ProgramSetupRecord& setup = context.program.setup.record;
  const int encyclopedia = setup.CurrentEncyclopedia;
  // The choice counts from 1 while `EncName` is indexed from 0. The test must come before the
  // subtraction, since a choice of 0 would index far outside the names.
  if (encyclopedia < 1 || encyclopedia > static_cast<int>(setup.EncName.size())) return {};
  const auto bare = ReduceToBareName(setup.EncName[static_cast<std::size_t>(encyclopedia - 1)]);
  if (!bare) return {};
  const fs::path path = ResolveInFolder(context.program.DataRootFolder, *bare + std::string(kTeamSeasonFileSuffix));

  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(path, kMostTeamSeasonBytes);
  } catch (const FileError& e) {
    context.prompt.Inform(std::string("The encyclopedia's team seasons could not be read.\n") + e.what(),
                          kHistoryTitle);
    return {};
  }
  // No value without an exception means there is no file, which passes without a message.
  if (!bytes) return {};

  constexpr std::size_t kLength = TeamRecord::kLength;
  // Whole-number form of rounding down size / length + 0.9. Were a record 100 bytes long, 205
  // bytes would give 2950 / 1000 = 2 records and 210 bytes 3000 / 1000 = 3; an empty file gives 0.
  const std::size_t records = (bytes->size() * 10 + 9 * kLength) / (10 * kLength);
  const TeamKeys team(context.side);
  std::vector<TeamRecord> seasons;
  // The limit counts the seasons kept, not the records read, so other teams' seasons don't use it
  // up.
  for (std::size_t k = 0; k < records && seasons.size() < static_cast<std::size_t>(kMostHistorySeasons); ++k) {
    const std::size_t start = k * kLength;
    // The last record may be short, so the span ends with the data. A counted record holds at
    // least a tenth of its length, so `start` lies inside the data and the subtraction can't wrap.
    const std::span<const std::uint8_t> stored(bytes->data() + start, std::min(kLength, bytes->size() - start));
    TeamRecord season = DecodeRecord<TeamRecord>(stored);
    if (season.seasonYear < kFirstHistoryYear || season.seasonYear > kLastHistoryYear) continue;
    // A season without a win, loss or tie is left out, even when other totals are stored for it.
    if (TeamHistoryGridGames(season) == 0 || !team.Owns(season)) continue;
    seasons.push_back(std::move(season));
  }
  return seasons;
}

}  // namespace

// Adds four parts of 0 to 2.375 each. For 500 attempts, 300 completions, 3500 yards, 25 touchdowns
// and 10 interceptions they are 1.5, 1.0, 1.0 and 1.875; 5.375 times 16.666 is 89.58, shown as
// 89.6. Four full parts give 158.3.
double TeamPassRating(int attempts, int completions, int yards, int touchdowns, int interceptions) {
  // Every part divides by the attempts, so none at all has to be answered first.
  if (attempts == 0) return 0;
  const double a = attempts;
  const double completion = std::clamp((100.0 * completions / a - 30) / 47.5 * kPartCap, 0.0, kPartCap);
  const double yardage = std::clamp((yards / a - 3) / 9.5 * kPartCap, 0.0, kPartCap);
  // Needs no lower bound, as the count isn't negative; the cap is reached at 11.875 touchdowns per
  // hundred attempts.
  const double touchdown = std::min(0.2 * (100.0 * touchdowns / a), kPartCap);
  // Needs no upper bound, as no interceptions give exactly the cap; from 9.5 per hundred attempts
  // on the part is 0.
  const double interception = std::max((9.5 - 100.0 * interceptions / a) / 9.5 * kPartCap, 0.0);
  // Adding 0.5 before rounding down rounds to the nearest tenth, halves upward.
  const double rating = std::floor((completion + yardage + touchdown + interception) * 16.666 * 10 + 0.5) / 10;
  return std::max(rating, 0.0);
}

TextGrid BuildTeamHistoryGrid(const RosterContext& context, int view) {
  TextGrid grid;
  grid.fixedForeColor = context.side.misc.primaryColor;
  grid.fixedBackColor = context.side.misc.secondaryColor;
  const HistoryView shown = ViewOf(view);

  grid.columns.resize(kFixedColumns + shown.headings.size());
  // The view's name heads the city column. The range test keeps an unknown view from indexing
  // outside `kHistoryViews`; the heading then stays empty.
  if (view >= 0 && view < static_cast<int>(kHistoryViews.size()))
    grid.columns[2].heading = std::string(kHistoryViews[static_cast<std::size_t>(view)]);
  for (std::size_t c = 0; c < shown.headings.size(); ++c)
    grid.columns[kFixedColumns + c].heading = std::string(shown.headings[c]);
  // The running number is hidden but still needed, as the first sort below uses it.
  grid.columns[0].width = 0;
  grid.columns[1].width = kYearWidth;
  grid.columns[2].width = kTeamHistoryGridNameWidth;
  for (std::size_t c = 3; c < grid.columns.size(); ++c) {
    const std::string& heading = grid.columns[c].heading;
    // The heading is compared with its blanks. "Rate" of the side views becomes 716 * 0.9, or 644
    // wide, while "  Rate" of the passing view becomes 651 * 0.9, or 586.
    const int plain = heading == "Rate" ? kRateWidth : kFigureWidth;
    grid.columns[c].width = static_cast<int>(NearestWhole(plain * WidthFactor(heading)));
  }

  // Read only after the columns are set up, so a missing or unreadable file still leaves a grid
  // with its headings.
  const std::vector<TeamRecord> seasons = TeamHistoryGridReadTeamSeasons(context);
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    const TeamRecord& season = seasons[k];
    std::vector<std::string> row = {TeamHistoryGridWhole(static_cast<long long>(k) + 1),
                                    TeamHistoryGridWhole(season.seasonYear), PadCut(season.city, kStoredNameWidth),
                                    season.abbreviation};
    // The vector returned by `cells` lives until the loop ends, so its texts can be moved out
    // instead of copied.
    for (std::string& cell : shown.cells(season)) row.push_back(std::move(cell));
    // Makes the row exactly as wide as the grid: missing cells become empty and extra ones are
    // dropped.
    row.resize(grid.columns.size());
    grid.rows.push_back(std::move(row));
    // `rowSlots` runs parallel to `rows`, so each row adds an entry to both; 0 is used for every
    // season.
    grid.rowSlots.push_back(0);
  }
  // The rushing views keep no longest run for a team: the column goes once
  // there is a season to show.
  if (view == 4 && !grid.rows.empty()) grid.columns[7].width = 0;
  SortGridRows(grid, 0, 1);
  return grid;
}

void SortHistoryGrid(TextGrid& grid, int row, int column, int& lastColumn, int& lastOrder) {
  // Returns before the memories change, so a click that sorts nothing doesn't affect the next one.
  if (row > 1 || column < 0 || column >= static_cast<int>(grid.columns.size())) return;
  // Column 0 uses order 1 on every click and doesn't alternate.
  int order = 1;
  if (column > 0) {
    // A column clicked for the first time starts with order 1 for the year and 2 for the others;
    // clicking it again switches. Three clicks on " Pts" give 2, 1, 2.
    if (column != lastColumn)
      order = column == 1 ? 1 : 2;
    else
      order = lastOrder == 2 ? 1 : 2;
  }
  SortGridRows(grid, column, order);
  lastColumn = column;
  lastOrder = order;
}

}  // namespace fb
