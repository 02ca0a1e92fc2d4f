#include "office/EditRoster.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "roster/RatingsConversion.h"

namespace fb {

namespace {

// How a column shows its field.
enum class EditRosterShow {
  Text,         // the stored text, trimmed
  BlankIfZero,  // an empty cell for 0
  BlankIfNotPositive,
  Always,
  YesFlag,     // "Y" for 1
  Durability,  // blank if 0, then the modifier's "+" or "-"
};

// How a column stores its cell.
enum class Rule {
  Range,  // low..high
  UpTo,   // 0..the field of column `upTo`, as stored by then
  FullName,
  ShortName,
  Contract,
  OffensePosition,
  DefensePosition,
  SpecialPosition,
  YesFlag,
  Durability,
  RunBlock,
  PassBlock,
  Defense,  // the three defence cells together, read at the first of them
  RushingStyle,
  ShortYardage,
  Breakaway,
  Audible,
  Pressure,
};

struct EditRosterField {
  int (*get)(const PlayerBlock&) = nullptr;
  void (*set)(PlayerBlock&, int) = nullptr;
};

template <auto Part, auto Member>
int GetField(const PlayerBlock& block) {
  return static_cast<int>((block.*Part).*Member);
}

template <auto Part, auto Member>
void SetField(PlayerBlock& block, int value) {
  auto& field = (block.*Part).*Member;
  field = static_cast<std::remove_cvref_t<decltype(field)>>(value);
}

template <auto Part, auto Member>
constexpr EditRosterField FieldOf() {
  return {&GetField<Part, Member>, &SetField<Part, Member>};
}

template <auto Member>
constexpr EditRosterField Stat() {
  return FieldOf<&PlayerBlock::realSeason, Member>();
}
template <auto Member>
constexpr EditRosterField EditRosterPlayer() {
  return FieldOf<&PlayerBlock::player, Member>();
}
template <auto Member>
constexpr EditRosterField EditRosterRating() {
  return FieldOf<&PlayerBlock::ratings, Member>();
}
template <auto Member>
constexpr EditRosterField Depth() {
  return FieldOf<&PlayerBlock::depth, Member>();
}

struct EditRosterColumn {
  std::string_view heading;
  int width = 0;
  EditRosterShow show = EditRosterShow::Always;
  Rule rule = Rule::Range;
  EditRosterField field{};
  int low = 0;
  int high = 0;
  int upTo = 0;
};

constexpr EditRosterColumn Number(std::string_view heading, int width, EditRosterShow show, EditRosterField field,
                                  int low, int high) {
  return {heading, width, show, Rule::Range, field, low, high, 0};
}
constexpr EditRosterColumn UpTo(std::string_view heading, int width, EditRosterShow show, EditRosterField field,
                                int column) {
  return {heading, width, show, Rule::UpTo, field, 0, 0, column};
}
constexpr EditRosterColumn EditRosterSpecial(std::string_view heading, int width, EditRosterShow show, Rule rule,
                                             EditRosterField field = {}) {
  return {heading, width, show, rule, field, 0, 0, 0};
}

struct TabLayout {
  int nameWidth = 0;                      // column 0
  std::vector<EditRosterColumn> columns;  // columns 1..
};

using EditRosterP = PlayerRecord;
using EditRosterS = PlayerStatLine;
using R = PlayerRatingsRecord;
using D = PlayerDepthRecord;
constexpr EditRosterShow kZero = EditRosterShow::BlankIfZero;
constexpr EditRosterShow kPositive = EditRosterShow::BlankIfNotPositive;

const TabLayout& Layout(EditRosterTab tab) {
  static const TabLayout general{
      450,
      {EditRosterSpecial("Full Name", 1600, EditRosterShow::Text, Rule::FullName),
       EditRosterSpecial("Short Name", 1100, EditRosterShow::Text, Rule::ShortName),
       Number("Age", 700, kZero, EditRosterPlayer<&EditRosterP::age>(), 0, 99),
       EditRosterSpecial("Offense", 700, EditRosterShow::Text, Rule::OffensePosition),
       EditRosterSpecial("Defense", 700, EditRosterShow::Text, Rule::DefensePosition),
       EditRosterSpecial("Special", 700, EditRosterShow::Text, Rule::SpecialPosition),
       Number("Salary", 700, EditRosterShow::Always, EditRosterPlayer<&EditRosterP::salary>(), 0, 32000),
       Number("Game", 450, kZero, Stat<&EditRosterS::games>(), 0, 25),
       Number("Uniform", 450, EditRosterShow::Always, EditRosterPlayer<&EditRosterP::uniformNumber>(), 0, 99),
       Number("Fum", 450, kZero, Stat<&EditRosterS::fumbles>(), 0, 99),
       Number("Rec", 450, kZero, Stat<&EditRosterS::fumblesRecovered>(), 0, 99),
       Number("FTD", 450, kZero, Stat<&EditRosterS::fumbleReturnTouchdowns>(), 0, 99),
       EditRosterSpecial("LngS", 450, EditRosterShow::YesFlag, Rule::YesFlag,
                         EditRosterPlayer<&EditRosterP::canLongSnap>()),
       EditRosterSpecial("Hold", 450, EditRosterShow::YesFlag, Rule::YesFlag,
                         EditRosterPlayer<&EditRosterP::canHold>()),
       EditRosterSpecial("Contract", 1100, EditRosterShow::Text, Rule::Contract)}};
  static const TabLayout ratings{
      750,
      {EditRosterSpecial("Durab", 750, EditRosterShow::Durability, Rule::Durability, Depth<&D::durabilityRating>()),
       EditRosterSpecial("Run Bk", 750, kZero, Rule::RunBlock, EditRosterRating<&R::runBlockRating>()),
       EditRosterSpecial("Pass Bk", 750, kZero, Rule::PassBlock, EditRosterRating<&R::passBlockRating>()),
       EditRosterSpecial("Run Def", 750, kZero, Rule::Defense, EditRosterRating<&R::runDefenseRating>()),
       EditRosterSpecial("Pass Def", 750, kZero, Rule::Defense, EditRosterRating<&R::passDefenseRating>()),
       EditRosterSpecial("Rush", 750, kZero, Rule::Defense, EditRosterRating<&R::passRushRating>()),
       EditRosterSpecial("Rn Style", 750, EditRosterShow::Text, Rule::RushingStyle),
       EditRosterSpecial("Sho Yds", 750, kZero, Rule::ShortYardage, Depth<&D::shortYardageRating>()),
       EditRosterSpecial("Breakaway", 750, kZero, Rule::Breakaway, Depth<&D::breakawayRating>()),
       EditRosterSpecial("Audible", 750, kZero, Rule::Audible, Depth<&D::audibleRating>()),
       EditRosterSpecial("Pressure", 750, kZero, Rule::Pressure, Depth<&D::pressureRating>()),
       Number("Receiving", 750, EditRosterShow::Always, EditRosterRating<&R::receivingRating>(), 0, 11)}};
  static const TabLayout offense{475,
                                 {Number("Rush", 475, kZero, Stat<&EditRosterS::rushingAttempts>(), 0, 999),
                                  Number("Yds", 475, kZero, Stat<&EditRosterS::rushingYards>(), -999, 3999),
                                  Number("Long", 475, kZero, Stat<&EditRosterS::longestRun>(), -99, 99),
                                  Number("TD", 475, kZero, Stat<&EditRosterS::rushingTouchdowns>(), 0, 99),
                                  Number("Fd", 475, kZero, Stat<&EditRosterS::rushingFirstDowns>(), 0, 255),
                                  Number("10+", 475, kZero, Stat<&EditRosterS::runsOf10Plus>(), 0, 255),
                                  Number("Rec", 475, kZero, Stat<&EditRosterS::receptions>(), 0, 255),
                                  Number("Yds", 475, kZero, Stat<&EditRosterS::receivingYards>(), -29, 3999),
                                  Number("Long", 475, kZero, Stat<&EditRosterS::longestReception>(), -29, 99),
                                  Number("TD", 475, kZero, Stat<&EditRosterS::receivingTouchdowns>(), 0, 99),
                                  Number("Fd", 475, kZero, Stat<&EditRosterS::receivingFirstDowns>(), 0, 255),
                                  Number("25+", 475, kZero, Stat<&EditRosterS::receptionsOf25Plus>(), 0, 255),
                                  Number("Drop", 475, kZero, Stat<&EditRosterS::drops>(), 0, 255),
                                  Number("RAC", 475, kZero, Stat<&EditRosterS::yardsAfterCatch>(), -99, 2999),
                                  Number("Fum", 475, kZero, Stat<&EditRosterS::fumbles>(), 0, 99),
                                  Number("FRec", 475, kZero, Stat<&EditRosterS::fumblesRecovered>(), 0, 99),
                                  Number("FTd", 475, kZero, Stat<&EditRosterS::fumbleReturnTouchdowns>(), 0, 99)}};
  static const TabLayout passing{575,
                                 {Number("Att", 575, kZero, Stat<&EditRosterS::passAttempts>(), 0, 999),
                                  UpTo("Comp", 575, kZero, Stat<&EditRosterS::completions>(), 1),
                                  Number("Yds", 575, kZero, Stat<&EditRosterS::passingYards>(), -99, 9999),
                                  UpTo("TD", 575, kZero, Stat<&EditRosterS::passingTouchdowns>(), 2),
                                  Number("Int", 575, kZero, Stat<&EditRosterS::interceptionsThrown>(), 0, 99),
                                  Number("Long", 575, kZero, Stat<&EditRosterS::longestPass>(), 0, 99),
                                  Number("Sack", 575, kZero, Stat<&EditRosterS::timesSacked>(), 0, 199),
                                  Number("Bad", 575, kZero, Stat<&EditRosterS::badPasses>(), 0, 199),
                                  Number("25+", 575, kZero, Stat<&EditRosterS::completionsOf25Plus>(), 0, 99)}};
  static const TabLayout defense{
      750,
      {Number("Int", 750, kZero, Stat<&EditRosterS::interceptions>(), 0, 99),
       Number("Int Yds", 750, kPositive, Stat<&EditRosterS::interceptionReturnYards>(), -10, 999),
       Number("Int Long", 750, kPositive, Stat<&EditRosterS::longestInterceptionReturn>(), -10, 999),
       Number("Int TD", 750, kZero, Stat<&EditRosterS::interceptionReturnTouchdowns>(), 0, 9),
       Number("Tackles", 750, kZero, Stat<&EditRosterS::tackles>(), 0, 255),
       Number("Sacks", 750, kZero, Stat<&EditRosterS::sacks>(), 0, 99),
       Number("Hurry", 750, kZero, Stat<&EditRosterS::hurries>(), 0, 99),
       Number("Stuffs", 750, kZero, Stat<&EditRosterS::stuffs>(), 0, 99),
       Number("Deflect", 750, kZero, Stat<&EditRosterS::passesDeflected>(), 0, 99),
       Number("Safety", 750, kZero, Stat<&EditRosterS::safeties>(), 0, 9),
       Number("Force Fmb", 750, kZero, Stat<&EditRosterS::forcedFumbles>(), 0, 19)}};
  static const TabLayout returns{575,
                                 {Number("Kick Ret", 575, kZero, Stat<&EditRosterS::kickReturns>(), 0, 255),
                                  Number("Yards", 575, kPositive, Stat<&EditRosterS::kickReturnYards>(), -99, 2999),
                                  Number("Long", 575, kPositive, Stat<&EditRosterS::longestKickReturn>(), -9, 109),
                                  UpTo("TD", 575, kZero, Stat<&EditRosterS::kickReturnTouchdowns>(), 1),
                                  Number("Punt Ret", 575, kPositive, Stat<&EditRosterS::puntReturns>(), 0, 255),
                                  UpTo("FC", 575, kZero, Stat<&EditRosterS::fairCatches>(), 5),
                                  Number("Yards", 575, kPositive, Stat<&EditRosterS::puntReturnYards>(), -99, 2999),
                                  Number("Long", 575, kPositive, Stat<&EditRosterS::longestPuntReturn>(), -9, 109),
                                  UpTo("TD", 575, kZero, Stat<&EditRosterS::puntReturnTouchdowns>(), 5)}};
  static const TabLayout kicking{
      485,
      {Number("XPA", 485, kZero, Stat<&EditRosterS::extraPointsAttempted>(), 0, 255),
       UpTo("XPM", 485, kZero, Stat<&EditRosterS::extraPointsMade>(), 1),
       Number("FGA", 485, kZero, Stat<&EditRosterS::fieldGoalsAttempted>(), 0, 255),
       UpTo("FGM", 485, kZero, Stat<&EditRosterS::fieldGoalsMade>(), 3),
       Number("Long", 485, kZero, Stat<&EditRosterS::longestFieldGoal>(), 0, 99),
       UpTo("Att40", 485, kZero, Stat<&EditRosterS::fieldGoalsAttempted40Plus>(), 3),
       UpTo("Made", 485, kZero, Stat<&EditRosterS::fieldGoalsMade40Plus>(), 6),
       UpTo("Att50", 485, kZero, Stat<&EditRosterS::fieldGoalsAttempted50Plus>(), 3),
       UpTo("Made", 485, kZero, Stat<&EditRosterS::fieldGoalsMade50Plus>(), 8),
       Number("Punts", 485, kZero, Stat<&EditRosterS::punts>(), 0, 255),
       Number("Yards", 485, kPositive, Stat<&EditRosterS::puntingYards>(), 0, 6999),
       Number("Long", 485, kPositive, Stat<&EditRosterS::longestPunt>(), 0, 99),
       UpTo("Bk", 485, kZero, Stat<&EditRosterS::puntsBlocked>(), 10),
       UpTo("Tb", 485, kZero, Stat<&EditRosterS::puntTouchbacks>(), 10),
       UpTo("In20", 485, kZero, Stat<&EditRosterS::puntsInside20>(), 10),
       UpTo("Ret", 485, kZero, Stat<&EditRosterS::puntsReturned>(), 10),
       Number("Yards", 485, kPositive, Stat<&EditRosterS::puntReturnYardsAllowed>(), 0, 3999)}};
  switch (tab) {
    case EditRosterTab::General:
      return general;
    case EditRosterTab::Ratings:
      return ratings;
    case EditRosterTab::Offense:
      return offense;
    case EditRosterTab::Passing:
      return passing;
    case EditRosterTab::Defense:
      return defense;
    case EditRosterTab::Returns:
      return returns;
    case EditRosterTab::Kicking:
      break;
  }
  return kicking;
}

constexpr std::array<std::string_view, 16> kOffensePositions{
    "HB", "TE", "QB-WR", "QB", "RB", "WR", "QB-RB", "RB-WR", "TE-WR", "C", "G", "T", "C-G", "C-T", "G-T", "OL"};
constexpr std::array<std::string_view, 11> kDefensePositions{"DL",  "DE", "DT", "LB", "DE-LB", "OLB",
                                                             "ILB", "DB", "S",  "CB", "LB-S"};
constexpr std::array<std::string_view, 7> kSpecialPositions{"RET", "P", "ALL", "K-P", "K", "KR", "PR"};
constexpr std::array<std::string_view, 7> kLinemen{"G", "T", "C", "C-G", "C-T", "G-T", "OL"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The durability modifier byte holds a character code.
constexpr std::uint8_t kEditRosterDurabilityMinus = 99;
constexpr std::uint8_t kDurabilityNone = 100;
constexpr std::uint8_t kEditRosterDurabilityPlus = 101;

// Ranges of the block ratings by offensive position; nullopt sets 0.
struct Range {
  int low = 0;
  int high = 0;
};

std::optional<Range> RunBlockRange(std::string_view position) {
  if (position == "RB" || position == "RB-WR" || position == "TE" || position == "TE-WR" || position == "HB")
    return Range{1, 7};
  if (position == "WR") return Range{1, 2};
  if (OneOf(kLinemen, position)) return Range{3, 11};
  return std::nullopt;
}

std::optional<Range> PassBlockRange(std::string_view position) {
  if (position == "RB" || position == "RB-WR") return Range{1, 5};
  if (position == "WR") return Range{1, 2};
  if (position == "TE" || position == "TE-WR" || position == "HB") return Range{1, 6};
  if (OneOf(kLinemen, position)) return Range{3, 11};
  return std::nullopt;
}

// Run defence, pass defence and pass rush maxima by defensive position. A
// code outside the table can only come from outside the editors; it is
// given nothing, like a blank one.
std::array<int, 3> DefenseMaxima(std::string_view position) {
  if (position == "DL" || position == "DE" || position == "DT" || position == "DE-LB") return {10, 0, 10};
  if (position == "LB" || position == "OLB" || position == "ILB") return {10, 3, 10};
  if (position == "LB-S") return {7, 3, 10};
  if (position == "S") return {4, 9, 5};
  if (position == "DB" || position == "CB") return {0, 10, 5};
  return {0, 0, 0};
}

// Rounded to the nearest whole number, halves to even; kept as a double so
// that a huge entry is compared, not overflowed.
double CellNumber(std::string_view text) { return std::nearbyint(LeadingNumber(text)); }

bool Within(double value, int low, int high) { return value >= low && value <= high; }

std::uint8_t HalfScale(int value) { return static_cast<std::uint8_t>(static_cast<int>(value / 2.0 + 0.5)); }

std::string ShownNumber(int value, EditRosterShow show) {
  if (show == EditRosterShow::BlankIfZero && value == 0) return {};
  if (show == EditRosterShow::BlankIfNotPositive && value <= 0) return {};
  return std::to_string(value);
}

std::string ShownCell(const PlayerBlock& block, const EditRosterColumn& column) {
  const PlayerRecord& p = block.player;
  switch (column.rule) {
    case Rule::FullName:
      return std::string(TrimBlanks(p.fullName));
    case Rule::ShortName:
      return std::string(TrimBlanks(p.shortName));
    case Rule::OffensePosition:
      return std::string(TrimBlanks(p.offensePosition));
    case Rule::DefensePosition:
      return std::string(TrimBlanks(p.defensePosition));
    case Rule::SpecialPosition:
      return std::string(TrimBlanks(p.specialTeamsPosition));
    case Rule::Contract:
      return block.ratings.contract;
    case Rule::RushingStyle:
      return p.rushingStyle;
    default:
      break;
  }
  const int value = column.field.get(block);
  if (column.show == EditRosterShow::YesFlag) return value == 1 ? "Y" : "";
  if (column.show == EditRosterShow::Durability) {
    std::string text = ShownNumber(value, EditRosterShow::BlankIfZero);
    if (block.depth.durabilityQualifier == kEditRosterDurabilityPlus) text += '+';
    if (block.depth.durabilityQualifier == kEditRosterDurabilityMinus) text += '-';
    return text;
  }
  return ShownNumber(value, column.show);
}

class RowSaver {
 public:
  RowSaver(PlayerBlock& block, const std::vector<std::string>& cells, const TabLayout& layout, int row,
           std::vector<RefusedEditCell>& refused)
      : block_(block), cells_(cells), layout_(layout), row_(row), refused_(refused) {}

  void Save() {
    for (int c = 1; c <= static_cast<int>(layout_.columns.size()); ++c) {
      // The defence cells are stored together at the first of them.
      if (ColumnAt(c).rule == Rule::Defense && c > 1 && ColumnAt(c - 1).rule == Rule::Defense) continue;
      SaveCell(c);
    }
  }

 private:
  const EditRosterColumn& ColumnAt(int c) const { return layout_.columns[static_cast<std::size_t>(c - 1)]; }
  std::string_view Cell(int c) const {
    return static_cast<std::size_t>(c) < cells_.size() ? TrimBlanks(cells_[static_cast<std::size_t>(c)])
                                                       : std::string_view{};
  }

  // Only what the user typed is told: an empty cell, or one still showing
  // the stored value, is no entry of his.
  void Refuse(int c) {
    if (Cell(c).empty() || Cell(c) == TrimBlanks(ShownCell(block_, ColumnAt(c)))) return;
    refused_.push_back({row_, c, std::string(TrimBlanks(block_.player.shortName)), std::string(ColumnAt(c).heading),
                        std::string(Cell(c))});
  }

  // Stores the cell's number when it lies in low..high; true when stored.
  bool StoreWithin(int c, int low, int high) {
    const double value = CellNumber(Cell(c));
    if (!Within(value, low, high)) {
      Refuse(c);
      return false;
    }
    ColumnAt(c).field.set(block_, static_cast<int>(value));
    return true;
  }

  template <std::size_t N>
  void StorePosition(int c, const std::array<std::string_view, N>& codes, std::string& position) {
    const std::string_view code = Cell(c);
    if (code.empty()) return;
    if (OneOf(codes, code)) {
      position = std::string(code);
    } else {
      Refuse(c);
    }
  }

  void StoreBlock(int c, const std::optional<Range>& range) {
    if (range) {
      StoreWithin(c, range->low, range->high);
    } else {
      ColumnAt(c).field.set(block_, 0);
    }
  }

  void StoreDefense(int c) {
    const std::array<double, 3> values{CellNumber(Cell(c)), CellNumber(Cell(c + 1)), CellNumber(Cell(c + 2))};
    const double sum = values[0] + values[1] + values[2];
    const std::array<int, 3> maxima = DefenseMaxima(TrimBlanks(block_.player.defensePosition));
    for (int i = 0; i < 3; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (Within(sum, 0, 25) && Within(values[k], 0, maxima[k])) {
        ColumnAt(c + i).field.set(block_, static_cast<int>(values[k]));
      } else {
        Refuse(c + i);
      }
    }
  }

  void StoreRushingStyle(int c) {
    std::string& style = block_.player.rushingStyle;
    const std::string_view cell = Cell(c);
    if (cell == "I" || cell == "O" || cell == "B") {
      style.assign(1, cell.front());
      return;
    }
    if (style == "B" || style == "I" || style == "O" || style == "Q") return;
    const std::string_view position = TrimBlanks(block_.player.offensePosition);
    style.assign(1, position == "RB" || position == "QB" ? 'B' : 'O');
  }

  // Short yardage and breakaway: a value outside 1..10 gives the default of
  // a running back or of anyone else.
  void StoreRunnerRating(int c, std::uint8_t& base) {
    const double value = CellNumber(Cell(c));
    if (Within(value, 1, 10)) {
      ColumnAt(c).field.set(block_, static_cast<int>(value));
      base = HalfScale(static_cast<int>(value));
      return;
    }
    Refuse(c);
    const bool back = TrimBlanks(block_.player.offensePosition) == "RB";
    ColumnAt(c).field.set(block_, back ? 6 : 1);
    base = back ? 3 : 1;
  }

  void StoreQuarterbackRating(int c, std::uint8_t& base) {
    if (StoreWithin(c, 0, 10)) base = HalfScale(ColumnAt(c).field.get(block_));
  }

  void SaveCell(int c) {
    PlayerRecord& p = block_.player;
    const EditRosterColumn& column = ColumnAt(c);
    switch (column.rule) {
      case Rule::Range:
        StoreWithin(c, column.low, column.high);
        return;
      case Rule::UpTo:
        StoreWithin(c, 0, ColumnAt(column.upTo).field.get(block_));
        return;
      case Rule::FullName:
        p.fullName = std::string(Cell(c).substr(0, 20));
        return;
      case Rule::ShortName:
        p.shortName = std::string(Cell(c).substr(0, 10));
        return;
      case Rule::Contract:
        block_.ratings.contract = std::string(Cell(c).substr(0, 6));
        return;
      case Rule::OffensePosition:
        StorePosition(c, kOffensePositions, p.offensePosition);
        return;
      case Rule::DefensePosition:
        StorePosition(c, kDefensePositions, p.defensePosition);
        return;
      case Rule::SpecialPosition:
        StorePosition(c, kSpecialPositions, p.specialTeamsPosition);
        return;
      case Rule::YesFlag: {
        const std::string_view cell = Cell(c);
        column.field.set(block_, cell == "Y" || cell == "y" ? 1 : 0);
        return;
      }
      case Rule::Durability: {
        const std::string_view cell = Cell(c);
        if (StoreWithin(c, 1, 10))
          p.durabilityBase = std::clamp<std::uint8_t>(HalfScale(column.field.get(block_)), 1, 5);
        const char last = cell.empty() ? ' ' : cell.back();
        block_.depth.durabilityQualifier = last == '-'   ? kEditRosterDurabilityMinus
                                           : last == '+' ? kEditRosterDurabilityPlus
                                                         : kDurabilityNone;
        return;
      }
      case Rule::RunBlock:
        StoreBlock(c, RunBlockRange(TrimBlanks(p.offensePosition)));
        return;
      case Rule::PassBlock:
        StoreBlock(c, PassBlockRange(TrimBlanks(p.offensePosition)));
        return;
      case Rule::Defense:
        StoreDefense(c);
        return;
      case Rule::RushingStyle:
        StoreRushingStyle(c);
        return;
      case Rule::ShortYardage:
        StoreRunnerRating(c, p.shortYardageBase);
        return;
      case Rule::Breakaway:
        StoreRunnerRating(c, p.breakawayBase);
        return;
      case Rule::Audible:
        StoreQuarterbackRating(c, p.audibleBase);
        return;
      case Rule::Pressure:
        StoreQuarterbackRating(c, p.pressureBase);
        return;
    }
  }

  PlayerBlock& block_;
  const std::vector<std::string>& cells_;
  const TabLayout& layout_;
  int row_ = 0;
  std::vector<RefusedEditCell>& refused_;
};

// The rules every saved player gets, whatever the tab.
void SettleRatings(PlayerBlock& block) {
  PlayerRatingsRecord& r = block.ratings;
  r.totalDefenseRating =
      static_cast<std::uint8_t>(TotalDefenseRating(r.runDefenseRating, r.passDefenseRating, r.passRushRating));
  if (TrimBlanks(block.player.defensePosition).empty()) {
    r.runDefenseRating = 0;
    r.passDefenseRating = 0;
    r.passRushRating = 0;
    r.totalDefenseRating = 0;
  }
  block.player.baseBlockingRatings = {r.passBlockRating, r.runBlockRating};
  block.player.baseDefenseRatings = {r.runDefenseRating, r.passDefenseRating, r.passRushRating};
}

bool EditRosterValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

}  // namespace

std::string_view EditRosterTabCode(EditRosterTab tab) { return kEditRosterTabCodes[static_cast<std::size_t>(tab)]; }

int EditRosterCellLimit(EditRosterTab tab) { return tab == EditRosterTab::General ? 20 : 4; }

EditRosterGrid BuildEditRosterGrid(const PlaySide& side, const std::vector<int>& slots, EditRosterTab tab) {
  const TabLayout& layout = Layout(tab);
  EditRosterGrid grid;
  grid.headings.emplace_back();
  grid.widths.push_back(layout.nameWidth);
  for (const EditRosterColumn& column : layout.columns) {
    grid.headings.emplace_back(column.heading);
    grid.widths.push_back(column.width);
  }
  for (const int slot : slots) {
    std::vector<std::string> row;
    if (!EditRosterValidSlot(slot)) {
      row.resize(grid.headings.size());
    } else {
      const PlayerBlock& block = side.players[slot];
      row.push_back(block.player.shortName);
      for (const EditRosterColumn& column : layout.columns) row.push_back(ShownCell(block, column));
    }
    grid.cells.push_back(std::move(row));
  }
  return grid;
}

std::vector<RefusedEditCell> SaveEditRosterGrid(PlaySide& side, const std::vector<int>& slots, EditRosterTab tab,
                                                const std::vector<std::vector<std::string>>& cells) {
  static const std::vector<std::string> kNoCells;
  const TabLayout& layout = Layout(tab);
  std::vector<RefusedEditCell> refused;
  for (std::size_t r = 0; r < slots.size(); ++r) {
    if (!EditRosterValidSlot(slots[r])) continue;
    PlayerBlock& block = side.players[slots[r]];
    RowSaver(block, r < cells.size() ? cells[r] : kNoCells, layout, static_cast<int>(r), refused).Save();
    SettleRatings(block);
  }
  return refused;
}

std::string RefusedEditCellsMessage(const std::vector<RefusedEditCell>& refused) {
  if (refused.empty()) return {};
  std::string message = "These entries are out of range and were not saved:";
  for (const RefusedEditCell& cell : refused) {
    message += '\n';
    message += cell.player;
    message += " - ";
    message += cell.heading;
    message += ": ";
    message += cell.text;
  }
  return message;
}

}  // namespace fb
