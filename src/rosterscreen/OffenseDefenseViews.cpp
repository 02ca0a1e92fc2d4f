// The offence, defence and kicking views of the roster grid: which players
// each lists, its headings and widths, the hidden sort key that groups the
// positions under the default descending sort, and the cells.

#include <array>
#include <cctype>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/NumberFormat.h"
#include "postgame/FixedColumnText.h"
#include "roster/RatingsConversion.h"
#include "rosterscreen/PlayerViewParts.h"
#include "store/PasserRating.h"
#include "store/SeasonFactors.h"

namespace fb {

namespace {

// An entry's place in its array fixes its grid column: entry 0 is column 6, entry 1 is column 7.
// Inserting or removing an entry shifts all later ones, so the cell numbers in the matching row
// function, and the ranges of hidden columns, have to move with it.
struct ColumnLayout {
  std::string_view heading;
  int width = 0;
};

// Grid columns 0 to 5 come before those a view adds. Cells subtracts this number, so column 6 is
// element 0 of the row's cells.
constexpr int kFirstViewColumn = 6;
// Ratings above this show as "10+".
constexpr int kRatingCap = 10;

// Adds behind whatever columns are already there, so the numbering from 6 holds only if exactly
// six stand in the list beforehand. Each heading is copied into a string of its own.
void Append(std::span<const ColumnLayout> added, std::vector<GridColumn>& columns) {
  for (const ColumnLayout& column : added) columns.push_back({std::string(column.heading), column.width});
}

// The view's cells by grid column, columns 6 and on.
class Cells {
 public:
  // Takes the count of all grid columns, the first six included: the QB view passes 6 + 24 = 30
  // and gets 24 cells, for columns 6 to 29. All start empty, so a row function writes just those
  // with something to show and the separator columns stay blank.
  Cells(ViewRow& row, std::size_t columnCount) : cells_(row.cells) {
    cells_.assign(columnCount - kFirstViewColumn, std::string());
  }
  // A column past the end throws std::out_of_range instead of writing elsewhere. So does one below
  // 6, because the negative difference becomes a huge unsigned index.
  std::string& operator[](int column) { return cells_.at(static_cast<std::size_t>(column - kFirstViewColumn)); }

 private:
  // A reference, so writes land directly in the row passed in; that row has to outlive this
  // object.
  std::vector<std::string>& cells_;
};

std::string Number(long long value) { return std::to_string(value); }
// A figure shown only when it is not 0.
std::string UnlessZero(long long value) { return value != 0 ? Number(value) : std::string(); }
std::string OneDecimal(double value) { return FormatFixed(value, 1); }
// A quotient whose divisor is 0 shows as 0 in its format.
std::string Quotient(double dividend, double divisor, int decimals = 1) {
  // For example, 7 over 2 gives 3.5 at one decimal. The test comes first because a double division
  // by 0 would yield infinity or NaN rather than fail.
  return FormatFixed(divisor == 0 ? 0.0 : dividend / divisor, decimals);
}
// Scales by 100.0 before dividing, so 3 of 8 gives 37.5. With a whole of 0 the result is 0.0,
// through Quotient.
std::string Percent(double part, double whole) { return Quotient(100.0 * part, whole); }
// The cap itself still shows as a number: 10 gives "10" and 11 gives "10+".
std::string Capped(int rating) { return rating > kRatingCap ? "10+" : Number(rating); }
// The penalty tendency is one character, a blank one included.
std::string PenaltyCell(const PlayerRecord& player) { return PadCut(player.penaltyTendency, 1); }

// The divisor of the fumble percentages in the skill and return views. Sacks and interceptions
// count as handling the ball, pass attempts do not: 10 rushes, 4 receptions and 1 kick return make
// 15.
int Touches(const PlayerStatLine& s) {
  return s.rushingAttempts + s.timesSacked + s.receptions + s.interceptions + s.kickReturns + s.puntReturns;
}

// An exact comparison, case included, so a caller that wants to accept lower case has to convert
// the text first, as SkillRow does.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  for (const std::string_view choice : choices)
    if (text == choice) return true;
  return false;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // std::toupper is undefined for negative values other than EOF, and a plain char above 127 may
  // be negative; the cast to unsigned char prevents that.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Both ends are included, and columns beyond the grid are ignored. The columns stay in place with
// width 0, so the numbering of the cells does not change.
void ZeroWidths(TextGrid& grid, int first, int last) {
  for (int column = first; column <= last && column < static_cast<int>(grid.columns.size()); ++column)
    grid.columns[static_cast<std::size_t>(column)].width = 0;
}

// The sort keys add a bonus by position to a figure of the player's, so
// that under the default descending sort each position's players stand
// together, ordered by that figure.

// ---- "QB" -----------------------------------------------------------------

constexpr std::array<ColumnLayout, 24> kPassingColumns{{
    {" Att", 350},
    {"Cmp", 410},
    {"  C%", 400},
    {" Yds", 410},
    {"  Y/A", 400},
    {"  Y/C", 400},
    {" Lg", 300},
    {"Td", 250},
    {"Td%", 400},
    {"  Int", 330},
    {"Int%", 400},
    {"Sack", 455},
    {"Sk%", 400},
    {"Rate", 420},
    {"", kSeparatorColumnWidth},
    {"Run", 350},
    {" Yds", 410},
    {" Avg", 390},
    {"", kSeparatorColumnWidth},
    {" F", 230},
    {"Aud", 350},
    {" Pre", 350},
    {"Dur", kDurabilityColumnWidth},
    {" Value", kValueColumnWidth},
}};

void PassingColumns(const ViewEnv&, std::vector<GridColumn>& columns) { Append(kPassingColumns, columns); }

// A false return means the player is not listed, and it comes before anything is written to the
// row. The position is compared as it is spelled, without conversion to upper case.
bool PassingRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  if (!IsOneOf(player.offensive, {"QB", "QB-RB", "QB-WR"})) return false;
  const PlayerBlock& block = env.context.side.players[player.slot];
  const PlayerStatLine& s = ShownStats(env, player.slot);
  out.position = player.offensive;
  // There is no group bonus here: plain and two-way quarterbacks stand in one list ordered by
  // attempts.
  out.sortKey = Number(s.passAttempts);
  Cells cell(out, kFirstViewColumn + kPassingColumns.size());
  // Without an attempt, columns 6 to 19 stay blank, sacks included, while the rushing figures and
  // ratings below are still filled in.
  if (s.passAttempts > 0) {
    cell[6] = Number(s.passAttempts);
    cell[7] = Number(s.completions);
    cell[8] = Percent(s.completions, s.passAttempts);
    cell[9] = Number(s.passingYards);
    // Yards per attempt, but forced to 0.0 when no pass was completed, whatever the yardage says.
    cell[10] = s.completions == 0 ? OneDecimal(0) : Quotient(s.passingYards, s.passAttempts);
    cell[11] = Quotient(s.passingYards, s.completions);
    cell[12] = Number(s.longestPass);
    cell[13] = Number(s.passingTouchdowns);
    cell[14] = Percent(s.passingTouchdowns, s.passAttempts);
    cell[15] = Number(s.interceptionsThrown);
    cell[16] = Percent(s.interceptionsThrown, s.passAttempts);
    cell[17] = Number(s.timesSacked);
    // Sacks are measured against attempts plus sacks, not attempts alone: 3 sacks and 27 attempts
    // give 3 of 30, or 10.0.
    cell[18] = Percent(s.timesSacked, s.timesSacked + s.passAttempts);
    cell[19] = OneDecimal(ComputePasserRating(s));
  }
  // Zero rushes show as 0, with an average of 0.0 from the zero divisor. Columns 20 and 24 are
  // separators and are skipped.
  cell[21] = Number(s.rushingAttempts);
  cell[22] = Number(s.rushingYards);
  cell[23] = Quotient(s.rushingYards, s.rushingAttempts);
  cell[25] = UnlessZero(s.fumbles);
  cell[26] = Number(block.depth.audibleRating);
  cell[27] = Number(block.depth.pressureRating);
  cell[28] = DurabilityCell(block);
  cell[29] = ValueCell(block);
  return true;
}

// ---- "SKILL", "RB", "WR/TE" ----------------------------------------------

constexpr std::array<ColumnLayout, 26> kSkillColumns{{
    {" Att", 350},
    {" Yds", 410},
    {" Avg", 390},
    {" Lg", 300},
    {"Td", 250},
    {"", kSeparatorColumnWidth},
    {"Rec", 350},
    {"Drop", 440},
    {" Yds", 410},
    {" Avg", 390},
    {" Lg", 300},
    {"Td", 250},
    {" F", 230},
    {" F%", 380},
    {"Rec", 350},
    {"Route", 580},
    {"Rac", 350},
    {"Dbl", 330},
    {"Run", 350},
    {"S", 210},
    {"B", 210},
    {"Key", 340},
    {"Work", 470},
    {"Blk", 350},
    {"Dur", kDurabilityColumnWidth},
    {" Value", kValueColumnWidth},
}};

void SkillColumns(const ViewEnv&, std::vector<GridColumn>& columns) { Append(kSkillColumns, columns); }

// Expects the position in upper case. HB is listed under both "RB" and "WR/TE", as is RB-WR; the
// last line serves "SKILL" and holds the union of the two lists.
bool ListedInSkillView(std::string_view key, std::string_view position) {
  if (key == "RB") return IsOneOf(position, {"RB", "RB-WR", "QB-RB", "HB"});
  if (key == "WR/TE") return IsOneOf(position, {"WR", "TE", "RB-WR", "TE-WR", "QB-WR", "HB"});
  return IsOneOf(position, {"RB", "WR", "TE", "RB-WR", "TE-WR", "QB-RB", "QB-WR", "HB"});
}

// Backs first, then receivers, tight ends and halfbacks. The two-way
// quarterbacks get no key of their own.
std::string SkillSortKey(std::string_view position, const PlayerStatLine& s) {
  // With 200 rushes an RB gets 5200 and an RB-WR 4200; a WR with 80 receptions gets 3080. The
  // groups stay apart as long as a figure is smaller than the gap to the next bonus, which is 1000
  // for most and 500 between HB and TE.
  if (position == "RB") return Number(s.rushingAttempts + 5000);
  if (position == "RB-WR") return Number(s.rushingAttempts + 4000);
  if (position == "WR") return Number(s.receptions + 3000);
  if (position == "TE-WR") return Number(s.receptions + 2000);
  if (position == "TE") return Number(s.receptions + 1000);
  if (position == "HB") return Number(s.receptions + 500);
  return {};
}

// Any style other than "I" or "O", a blank one included, shows as B. The leading blanks differ by
// letter and are part of the cell.
std::string RushingStyleCell(std::string_view style) {
  if (style == "I") return "   I";
  if (style == "O") return "  O";
  return "  B";
}

// The upper-case copy decides the listing and the sort key, while the row shows the position as it
// is stored. env.key tells which of the three views sharing this function is being filled.
bool SkillRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  const std::string position = Upper(player.offensive);
  if (!ListedInSkillView(env.key, position)) return false;
  const PlaySide& side = env.context.side;
  const PlayerBlock& block = side.players[player.slot];
  const PlayerStatLine& s = ShownStats(env, player.slot);
  out.position = player.offensive;
  out.sortKey = SkillSortKey(position, s);
  Cells cell(out, kFirstViewColumn + kSkillColumns.size());
  if (s.rushingAttempts > 0) {
    cell[6] = Number(s.rushingAttempts);
    cell[7] = Number(s.rushingYards);
    cell[8] = Quotient(s.rushingYards, s.rushingAttempts);
    cell[9] = Number(s.longestRun);
    cell[10] = Number(s.rushingTouchdowns);
  }
  // Drops belong to this group, so they are shown only for a player with at least one reception.
  if (s.receptions != 0) {
    cell[12] = Number(s.receptions);
    cell[13] = Number(s.drops);
    cell[14] = Number(s.receivingYards);
    cell[15] = Quotient(s.receivingYards, s.receptions);
    cell[16] = Number(s.longestReception);
    cell[17] = Number(s.receivingTouchdowns);
  }
  // The rate is per touch of any kind: 2 fumbles in 80 touches give 2.5. A player with fumbles but
  // no touches gets 0.0.
  if (s.fumbles != 0) {
    cell[18] = Number(s.fumbles);
    cell[19] = Percent(s.fumbles, Touches(s));
  }
  // From here on the cells are ratings and loss factors, so they are filled even for a player
  // without statistics. The loss factors are parallel arrays indexed by the same roster slot.
  cell[20] = Capped(block.ratings.receivingRating);
  cell[21] = " " + std::string(RouteDepthCode(side.lossFactors.RouteDepthClass[player.slot]));
  cell[22] = Capped(side.lossFactors.RunAfterCatchRating[player.slot]);
  cell[23] = FormatFixed(side.lossFactors.DoubleCoverageLoss[player.slot], 0);
  cell[24] = RushingStyleCell(block.player.rushingStyle);
  cell[25] = Number(block.depth.shortYardageRating);
  cell[26] = Number(block.depth.breakawayRating);
  cell[27] = OneDecimal(side.lossFactors.KeyedRunLoss[player.slot]);
  const double workload = side.lossFactors.RunWorkload[player.slot];
  if (workload != 0) cell[28] = FormatMask(workload, "#.0");
  // Run blocking stands before the slash and pass blocking after it. Neither is capped, so 12 and
  // 9 show as 12/9.
  cell[29] = Number(block.ratings.runBlockRating) + "/" + Number(block.ratings.passBlockRating);
  cell[30] = DurabilityCell(block);
  cell[31] = ValueCell(block);
  return true;
}

// Each view of the layout leaves out the figures that say little about its
// players.
void SkillFinalWidths(const ViewEnv& env, TextGrid& grid) {
  // These are grid column numbers: 22 and 23 are "Rac" and "Dbl", 24 to 26 are "Run", "S" and "B",
  // and 27 and 28 are "Key" and "Work". They have to follow any change to kSkillColumns.
  if (env.key == "RB") ZeroWidths(grid, 22, 23);
  if (env.key == "SKILL") ZeroWidths(grid, 27, 28);
  if (env.key == "WR/TE") ZeroWidths(grid, 24, 28);
}

// ---- "OL" -----------------------------------------------------------------

constexpr int kLineStatsWidth = 490;

constexpr std::array<ColumnLayout, 9> kLineColumns{{
    {" Blk", 350},
    {"Run", 350},
    {"Pass", 455},
    {"Pen", 355},
    {"Holes", kLineStatsWidth},
    {"  Bad", kLineStatsWidth},
    {"Sacks", kLineStatsWidth},
    {"Dur", kDurabilityColumnWidth},
    {" Value", kValueColumnWidth},
}};

// The line figures are kept for the replay season only, so they are hidden
// while the real season is shown.
void LineColumns(const ViewEnv& env, std::vector<GridColumn>& columns) {
  // Taken before the append, so first + 4 to first + 6 are "Holes", "Bad" and "Sacks" however many
  // columns came before.
  const std::size_t first = columns.size();
  Append(kLineColumns, columns);
  if (ShownStatsKind(env.context.program.setup) == StatsKindCode::RealSeason)
    for (std::size_t c = first + 4; c <= first + 6; ++c) columns[c].width = 0;
}

// Guards come first, then centres, then tackles. Mixed positions such as G-T get no bonus and fall
// below all three: ratings of 6 and 5 give a guard 3011, a tackle 1011 and a G-T 11.
int LineGroupBonus(std::string_view position) {
  if (position == "G") return 3000;
  if (position == "C") return 2000;
  if (position == "T") return 1000;
  return 0;
}

bool LineRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  if (!IsOneOf(player.offensive, {"G", "C", "T", "G-T", "C-G", "C-T", "OL"})) return false;
  const PlayerBlock& block = env.context.side.players[player.slot];
  const int run = block.ratings.runBlockRating;
  const int pass = block.ratings.passBlockRating;
  out.position = player.offensive;
  out.sortKey = Number(run + pass + LineGroupBonus(player.offensive));
  Cells cell(out, kFirstViewColumn + kLineColumns.size());
  // The average of both ratings, tested on the sum to stay in integers: 7 and 8 show 7.5, 10 and
  // 10 show 10.0, and 10 and 11 exceed 20 and show "10+".
  cell[6] = run + pass > 2 * kRatingCap ? "10+" : OneDecimal((run + pass) / 2.0);
  cell[7] = Capped(run);
  cell[8] = Capped(pass);
  cell[9] = PenaltyCell(block.player);
  // Written whichever season is shown; LineColumns hides these three by width alone.
  cell[10] = UnlessZero(block.lineStats.bigHoles);
  cell[11] = UnlessZero(block.lineStats.badRuns);
  cell[12] = UnlessZero(block.lineStats.sacksAllowed);
  cell[13] = DurabilityCell(block);
  cell[14] = ValueCell(block);
  return true;
}

// ---- "DL", "LB", "DB" -----------------------------------------------------

constexpr std::array<ColumnLayout, 20> kDefenseColumns{{
    {"Def", 350},
    {"Run", 350},
    {"Pass", 455},
    {"Rush", 455},
    {"Pen", 355},
    {"", kSeparatorColumnWidth},
    {"Tkle", 370},
    {" Sks", 370},
    {"Stuf", 370},
    {"Hur", 320},
    {"Defl", 320},
    {" FF", 320},
    {"", kSeparatorColumnWidth},
    {"  Int", 330},
    {" Yds", 410},
    {" Avg", 390},
    {"Lg", 300},
    {"Td", 250},
    {"Dur", kDurabilityColumnWidth},
    {" Value", kValueColumnWidth},
}};

void DefenseColumns(const ViewEnv&, std::vector<GridColumn>& columns) { Append(kDefenseColumns, columns); }

// The group bonus of a listed position; -1 when the view does not list it.
int DefenseGroupBonus(std::string_view key, std::string_view position) {
  // A bonus of 0 still means listed, just behind the groups with a bonus; only -1 rejects. DE-OLB
  // appears under both "DL" and "LB".
  if (key == "DL") {
    if (position == "DT") return 3000;
    if (position == "DE") return 2000;
    return IsOneOf(position, {"DL", "DE-OLB"}) ? 0 : -1;
  }
  if (key == "LB") {
    if (position == "ILB") return 3000;
    if (position == "OLB") return 2000;
    if (position == "LB") return 1000;
    return IsOneOf(position, {"LB-S", "DE-OLB"}) ? 0 : -1;
  }
  // Any key other than "DL" and "LB" ends here, which in the view table is "DB" alone. LB-S is
  // listed here as well as under "LB".
  if (position == "CB") return 3000;
  if (position == "S") return 2000;
  if (position == "DB") return 1000;
  return position == "LB-S" ? 0 : -1;
}

bool DefenseRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  // One lookup serves as both filter and sort bonus, so a rejected player leaves before his stored
  // total is touched.
  const int bonus = DefenseGroupBonus(env.key, player.defensive);
  if (bonus < 0) return false;
  // Not const, unlike in the other row functions, because the total rating is written back below.
  // Filling this row therefore changes the roster data.
  PlayerBlock& block = env.context.side.players[player.slot];
  const PlayerStatLine& s = ShownStats(env, player.slot);
  PlayerRatingsRecord& ratings = block.ratings;
  out.position = player.defensive;
  // Sorted by the total as it stood; the one worked out now is what the
  // rest of the program reads from here on, and the next refresh sorts by.
  out.sortKey = Number(ratings.totalDefenseRating + bonus);
  const int total = TotalDefenseRating(ratings.runDefenseRating, ratings.passDefenseRating, ratings.passRushRating);
  ratings.totalDefenseRating = static_cast<std::uint8_t>(total);
  Cells cell(out, kFirstViewColumn + kDefenseColumns.size());
  // Uses the freshly computed int, not the byte stored above. The limit is the same as in Capped:
  // 10 shows as a number, 11 as "10+".
  cell[6] = total >= kRatingCap + 1 ? "10+" : Number(total);
  cell[7] = Number(ratings.runDefenseRating);
  cell[8] = Capped(ratings.passDefenseRating);
  cell[9] = Number(ratings.passRushRating);
  cell[10] = PenaltyCell(block.player);
  cell[12] = UnlessZero(s.tackles);
  cell[13] = UnlessZero(s.sacks);
  cell[14] = UnlessZero(s.stuffs);
  cell[15] = UnlessZero(s.hurries);
  cell[16] = UnlessZero(s.passesDeflected);
  cell[17] = UnlessZero(s.forcedFumbles);
  cell[19] = UnlessZero(s.interceptions);
  // Tested apart from the interception count, so positive yards show even without an interception;
  // zero or negative yards leave the cell blank.
  if (s.interceptionReturnYards > 0) cell[20] = Number(s.interceptionReturnYards);
  if (s.interceptions != 0) {
    cell[21] = Quotient(s.interceptionReturnYards, s.interceptions);
    cell[22] = Number(s.longestInterceptionReturn);
    cell[23] = Number(s.interceptionReturnTouchdowns);
  }
  cell[24] = DurabilityCell(block);
  cell[25] = ValueCell(block);
  return true;
}

// ---- "KICKING" ------------------------------------------------------------

constexpr std::array<ColumnLayout, 17> kKickingColumns{{
    {"FGM", 415},
    {"FGA", 415},
    {"FG%", 420},
    {" Lg", 300},
    {"XPM", 415},
    {" XPA", 415},
    {"XP%", 420},
    {" KO", 350},
    {"Ret", 350},
    {"  Pt", 340},
    {" Yds", 410},
    {" Lg", 300},
    {"Tb", 270},
    {"Bk", 270},
    {" Avg", 390},
    {"Dur", kDurabilityColumnWidth},
    {" Value", kValueColumnWidth},
}};

void KickingColumns(const ViewEnv&, std::vector<GridColumn>& columns) { Append(kKickingColumns, columns); }

bool KickingRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  if (!IsOneOf(player.special, {"K", "P", "ALL", "K-P"})) return false;
  const PlayerBlock& block = env.context.side.players[player.slot];
  const PlayerStatLine& s = ShownStats(env, player.slot);
  out.position = player.special;
  // Kickers ahead of punters; the all-round kickers get no key of their own.
  if (player.special == "K") out.sortKey = Number(s.fieldGoalsMade + 3000);
  // A kicker with 25 field goals gets 3025 and a punter with 60 punts 1060. For the other listed
  // positions the key stays as it was in the row passed in.
  if (player.special == "P") out.sortKey = Number(s.punts + 1000);
  Cells cell(out, kFirstViewColumn + kKickingColumns.size());
  // Each group of cells has its own test, so a player who both kicks and punts fills several
  // groups and a pure punter leaves the kicking cells blank.
  if (s.fieldGoalsAttempted != 0) {
    cell[6] = Number(s.fieldGoalsMade);
    cell[7] = Number(s.fieldGoalsAttempted);
    cell[8] = Percent(s.fieldGoalsMade, s.fieldGoalsAttempted);
    cell[9] = Number(s.longestFieldGoal);
  }
  if (s.extraPointsAttempted != 0) {
    cell[10] = Number(s.extraPointsMade);
    cell[11] = Number(s.extraPointsAttempted);
    cell[12] = Percent(s.extraPointsMade, s.extraPointsAttempted);
  }
  // Both kickoff figures come from the player record, not from the shown statistics, so they stay
  // the same whichever season is shown. An average of 0 hides the adjustment too.
  if (block.player.kickoffAverage != 0) {
    cell[13] = Number(block.player.kickoffAverage);
    cell[14] = Number(block.player.kickoffReturnAdjustment);
  }
  if (s.punts != 0) {
    cell[15] = Number(s.punts);
    cell[16] = Number(s.puntingYards);
    cell[17] = Number(s.longestPunt);
    cell[18] = Number(s.puntTouchbacks);
    cell[19] = Number(s.puntsBlocked);
    cell[20] = Quotient(s.puntingYards, s.punts);
  }
  cell[21] = DurabilityCell(block);
  cell[22] = ValueCell(block);
  return true;
}

// ---- "RETURNS" ------------------------------------------------------------

constexpr std::array<ColumnLayout, 14> kReturnColumns{{
    {" KR", 370},
    {" Yds", 410},
    {" Lg", 300},
    {" Avg", 390},
    {"TD", 250},
    {" PR", 340},
    {" FC", 340},
    {" Yds", 410},
    {" Lg", 300},
    {" Avg", 390},
    {"Td", 250},
    {" F%", 380},
    {"Dur", kDurabilityColumnWidth},
    {" Value", kValueColumnWidth},
}};

void ReturnColumns(const ViewEnv&, std::vector<GridColumn>& columns) { Append(kReturnColumns, columns); }

bool ReturnRow(ViewEnv& env, const ListedPlayer& player, ViewRow& out) {
  if (!IsOneOf(player.special, {"KR", "PR", "ALL", "RET"})) return false;
  const PlayerBlock& block = env.context.side.players[player.slot];
  const PlayerStatLine& s = ShownStats(env, player.slot);
  out.position = player.special;
  // At most one of these tests matches. 30 kick returns give a KR 3030, a RET 2030 and an ALL 30,
  // so players listed as ALL come last; a PR is ranked by punt returns instead.
  if (player.special == "KR") out.sortKey = Number(s.kickReturns + 3000);
  if (player.special == "RET") out.sortKey = Number(s.kickReturns + 2000);
  if (player.special == "PR") out.sortKey = Number(s.puntReturns + 1000);
  if (player.special == "ALL") out.sortKey = Number(s.kickReturns);
  Cells cell(out, kFirstViewColumn + kReturnColumns.size());
  if (s.kickReturns != 0) {
    cell[6] = Number(s.kickReturns);
    cell[7] = Number(s.kickReturnYards);
    cell[8] = Number(s.longestKickReturn);
    cell[9] = Quotient(s.kickReturnYards, s.kickReturns);
    cell[10] = Number(s.kickReturnTouchdowns);
  }
  // Fair catches alone are enough to show the group: 3 of them without a return give a count of 0
  // and an average of 0.0.
  if (s.fairCatches + s.puntReturns > 0) {
    cell[11] = Number(s.puntReturns);
    cell[12] = Number(s.fairCatches);
    cell[13] = Number(s.puntReturnYards);
    cell[14] = Number(s.longestPuntReturn);
    cell[15] = Quotient(s.puntReturnYards, s.puntReturns > 0 ? s.puntReturns : 0);
    cell[16] = Number(s.puntReturnTouchdowns);
  }
  // Counts every kind of touch, not returns alone, so a back's rushes lower his rate here. Any
  // touch at all shows the figure, even when it is 0.0.
  const int touches = Touches(s);
  if (touches > 0) cell[17] = Percent(s.fumbles, touches);
  cell[18] = DurabilityCell(block);
  cell[19] = ValueCell(block);
  return true;
}

// Each entry holds the key, the column function, the row function and an optional last step on the
// widths, null when there is none. Functions shared by several views branch on env.key, so a key
// renamed here must also be renamed in those tests.
constexpr std::array<PlayerViewDef, 10> kViews{{
    {"QB", PassingColumns, PassingRow, nullptr},
    {"SKILL", SkillColumns, SkillRow, SkillFinalWidths},
    {"RB", SkillColumns, SkillRow, SkillFinalWidths},
    {"WR/TE", SkillColumns, SkillRow, SkillFinalWidths},
    {"OL", LineColumns, LineRow, nullptr},
    {"DL", DefenseColumns, DefenseRow, nullptr},
    {"LB", DefenseColumns, DefenseRow, nullptr},
    {"DB", DefenseColumns, DefenseRow, nullptr},
    {"KICKING", KickingColumns, KickingRow, nullptr},
    {"RETURNS", ReturnColumns, ReturnRow, nullptr},
}};

}  // namespace

// The key must match exactly, case included. The pointer leads into a constant table and stays
// valid for the whole run; null means the key belongs to none of these views.
const PlayerViewDef* FindOffenseDefenseView(std::string_view key) {
  for (const PlayerViewDef& view : kViews)
    if (view.key == key) return &view;
  return nullptr;
}

}  // namespace fb
