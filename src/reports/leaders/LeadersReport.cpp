/*
 * Prints the checked categories of a loaded pool as plain text lines. ViewCommandRoutine turns the
 * two length choices into counts and calls PrintLeagueLeaders for each category, which writes the
 * primary ranking, collects the secondary lists and lets PrintBlocks lay them out in columns from
 * a table. Building a list sorts the pool in place, so the order of categories and statistics
 * decides how ties fall in later lists.
 */
#include "reports/leaders/LeadersReport.h"

#include <algorithm>

#include "platform/TextTrim.h"
#include "reports/leaders/LeaderLists.h"

namespace fb {

namespace {

constexpr int kAllLines = 999;
constexpr int kPaddedNameWidth = 20;

// Writes lines as a text file's print with tab stops does: a stop at a
// column the line has already reached moves to that column of a new line.
class LeadersTabWriter {
 public:
  explicit LeadersTabWriter(std::vector<std::string>& out) : out_(out) {}
  // Columns count from 1. A line of 25 characters takes Tab(26) as it is and the next text starts
  // right behind it; a line of 26 is written out first and the text starts after 25 blanks on a
  // new line.
  LeadersTabWriter& Tab(int column) {
    if (static_cast<int>(line_.size()) >= column) EndLine();
    line_.resize(static_cast<std::size_t>(column - 1), ' ');
    return *this;
  }
  LeadersTabWriter& Put(std::string_view text) {
    line_ += text;
    return *this;
  }
  // An empty line is written too, which is how blank rows arise. Text not followed by this call is
  // not written, so each chain of calls has to end with it.
  void EndLine() {
    out_.push_back(line_);
    line_.clear();
  }

 private:
  std::vector<std::string>& out_;
  std::string line_;
};

std::string LeadersPaddedName(std::string_view name) {
  std::string out(name.substr(0, std::min<std::size_t>(name.size(), kPaddedNameWidth)));
  out.resize(kPaddedNameWidth, ' ');
  return out;
}

// A row of the secondary section: up to three headings, or none for an
// empty line. The statistics behind the headings are taken in order.
struct LeadersBlock {
  // Each name claims the next collected list, counted across the blocks: in Tackles the first
  // block uses lists 0 to 2, so "Forced Fumbles" shows list 3. Moving a heading therefore changes
  // which figures stand below it.
  std::vector<std::string_view> names;
};

struct LeadersLayout {
  const char* word;
  int statistics;  // S: how many secondary lists are collected
  std::vector<LeadersBlock> blocks;
  // Where the lines of the second statistic start in a block of two; the headings stay at columns
  // 6 and 31 whatever this says.
  int secondColumnOfTwo = 26;
  bool padSingle = false;
};

const LeadersLayout& LeadersLayoutOf(LeaderCategory c) {
  using B = LeadersBlock;
  // The rows stand in the order of LeaderCategory, which is their index. The headings must follow
  // the positions that BuildSecondaryList takes, because nothing else ties a name to its list.
  static const std::array<LeadersLayout, kLeaderCategoryCount> layouts{{
      {"Rushing",
       9,
       {B{{"Rushing Attempts", "Rushing Average", "Rushing Long"}}, B{},
        B{{"Rushing Touchdowns", "Rushing Gains Of 10+", "Rushing First Downs"}}, B{},
        B{{"Rushing First Down%", "Rushing Touchdown%", "Yards/Game"}}}},
      {"Receiving",
       13,
       {B{{"Receiving Yards", "Receiving Average", "Receiving Long"}}, B{},
        B{{"Receiving Touchdowns", "Receiving Gains Of 25+", "Receiving First Downs"}}, B{},
        B{{"Receiving Drops", "Receiving Targeted", "Receiving First Down%"}}, B{},
        B{{"Receiving Touchdown%", "RAC Yards", "RAC Yards/Catch"}}, B{}, B{{"Yards/Game"}}}},
      {"Passing",
       15,
       {B{{"Pass Attempts", "Pass Completions", "Passing Yards"}}, B{},
        B{{"Interceptions", "Touchdowns", "Yards/Attempt"}}, B{},
        B{{"Yards/Completion", "Completion%", "Interception%"}}, B{}, B{{"Touchdown%", "Times Sacked", "Sack%"}}, B{},
        B{{"Yards/Game", "Pass Gains 25+", "Bad Passes"}}}},
      {"Interception",
       5,
       {B{{"Interception Yards", "Int Return Average", "Int Return Long"}}, B{},
        B{{"Int Return Touchdowns", "Deflections"}}}},
      {"Sack", 2, {B{{"Sack Yards", "Hurries"}}}},
      {"Tackle", 5, {B{{"Stuffs", "Stuff Yards", "Tackles/Game"}}, B{}, B{{"Forced Fumbles", "Safeties"}}}},
      {"Kick Return",
       4,
       {B{}, B{{"Kick Returns", "Kick Return Yards", "Kick Return Long"}}, B{}, B{{"Kick Return Touchdowns"}}}},
      {"Punt Return",
       5,
       {B{{"Punt Returns", "Fair Catches", "Punt Return Yards"}}, B{},
        B{{"Punt Return Long", "Punt Return Touchdowns"}}}},
      {"Kicking",
       9,
       {B{{"Field Goal Attempts", "Field Goals Made", "Field Goal%"}}, B{},
        B{{"Field Goals 40+", "Field Goals 50+", "Long Field Goal"}}, B{},
        B{{"Extra Point Attempts", "Extra Points Made", "Extra Point%"}}}},
      {"Punting",
       7,
       {B{{"Punts", "Punt Yards", "Punts Inside 20"}}, B{}, B{{"Touchbacks", "Long Punts", "Punts Blocked"}}, B{},
        B{{"Net Average"}}},
       26,
       true},
      {"Fumble", 2, {B{{"Fumble Recoveries", "Recovery Touchdowns"}}}, 25},
      {"Scoring", 3, {B{{"Field Goals", "Extra Points", "Two Point Conv"}}}},
      {"PENALTY",
       14,
       {B{{"Center", "Tackle", "Guard"}}, B{}, B{{"Running Back", "Wide Receiver", "Tight End"}}, B{},
        B{{"Quarterback", "Defensive Tackle", "Defensive End"}}, B{},
        B{{"Inside Linebacker", "Outside Linebacker", "Cornerback"}}, B{}, B{{"Safety"}}, B{}}},
      {"Blocking", 2, {B{{"Sacks Allowed", "Bad Runs"}}, B{}}},
  }};
  return layouts[static_cast<std::size_t>(c)];
}

// Shifts the heading from 21 blanks to 20. The window keeps a similar set of its own that leaves
// Tackles out, so the two can't be merged without moving a heading.
bool NarrowHeading(LeaderCategory c) {
  using C = LeaderCategory;
  return c == C::Passing || c == C::Kicking || c == C::Punting || c == C::Scoring || c == C::Tackles ||
         c == C::Interceptions;
}

void PrintBlocks(const LeadersLayout& layout, const std::vector<std::vector<std::string>>& collected, int m,
                 std::vector<std::string>& lines) {
  LeadersTabWriter w(lines);
  std::size_t next = 0;
  // A statistic that wasn't collected or a rank past the end of its list gives an empty text. Each
  // block thus takes its heading and exactly `m` rows, and the columns beside a short list stay in
  // place.
  const auto lineOf = [&collected, m](std::size_t stat, int r) -> std::string {
    if (stat >= collected.size() || r > m) return {};
    const auto& l = collected[stat];
    return r <= static_cast<int>(l.size()) ? l[static_cast<std::size_t>(r - 1)] : std::string();
  };
  for (const LeadersBlock& block : layout.blocks) {
    const std::size_t k = block.names.size();
    if (k == 0) {
      w.EndLine();
      continue;
    }
    if (k == 3) {
      w.Tab(6).Put(block.names[0]).Tab(31).Put(block.names[1]).Tab(56).Put(LeadersPaddedName(block.names[2])).EndLine();
      for (int r = 1; r <= m; ++r)
        w.Tab(1).Put(lineOf(next, r)).Tab(26).Put(lineOf(next + 1, r)).Tab(51).Put(lineOf(next + 2, r)).EndLine();
    } else if (k == 2) {
      w.Tab(6).Put(block.names[0]).Tab(31).Put(LeadersPaddedName(block.names[1])).EndLine();
      for (int r = 1; r <= m; ++r)
        w.Tab(1).Put(lineOf(next, r)).Tab(layout.secondColumnOfTwo).Put(lineOf(next + 1, r)).EndLine();
    } else {
      w.Tab(6).Put(layout.padSingle ? LeadersPaddedName(block.names[0]) : std::string(block.names[0])).EndLine();
      for (int r = 1; r <= m; ++r) w.Tab(1).Put(lineOf(next, r)).EndLine();
    }
    next += k;
  }
}

}  // namespace

// Index 4 gives 4 * 5 + 5 = 25 and index 9 gives 50; index 10, "All", gives 999.
int ReportLeaderCount(int topIndex) { return topIndex > 9 ? kAllLines : topIndex * 5 + 5; }

// Index 0, "None", gives 0, which ends a category after its primary list. Index 10 gives 50 and
// index 11 gives 999.
int ReportSecondaryCount(int secondaryIndex) { return secondaryIndex > 10 ? kAllLines : secondaryIndex * 5; }

void PrintLeagueLeaders(LeaderPool& pool, LeaderCategory category, int n, int m, std::string_view leagueName,
                        std::vector<std::string>& lines) {
  const LeadersLayout& layout = LeadersLayoutOf(category);
  // The primary list has to be built before the secondary ones: its sort sets the order they start
  // from, and it resets some figures in the pool that they read.
  const PrimaryLeaderList primary = BuildPrimaryList(pool, category, n);
  lines.push_back(" " + std::string(TrimBlanks(leagueName)) + " " + layout.word + " Leaders");
  lines.push_back(std::string(NarrowHeading(category) ? 20 : 21, ' ') + primary.heading);
  for (int r = 0; r < n; ++r)
    lines.push_back(r < static_cast<int>(primary.lines.size()) ? primary.lines[static_cast<std::size_t>(r)]
                                                               : std::string());
  lines.emplace_back();
  if (m < 1) return;
  std::vector<std::vector<std::string>> collected;
  for (int s = 0; s < layout.statistics; ++s) {
    auto list = BuildSecondaryList(pool, category, s);
    // The list holds every line that passed its filter, so it is cut here; a shorter one is filled
    // up with empty rows when printed.
    if (static_cast<int>(list.size()) > m) list.resize(static_cast<std::size_t>(m));
    collected.push_back(std::move(list));
  }
  PrintBlocks(layout, collected, m, lines);
  lines.emplace_back();
  lines.emplace_back();
}

void ViewCommandRoutine(LeaderPool& pool, const LeaderReportChoices& choices, std::string_view leagueName,
                        std::vector<std::string>& lines) {
  const int leaderCount = ReportLeaderCount(choices.topIndex);
  const int secondaryCount = ReportSecondaryCount(choices.secondaryIndex);
  for (int c = 0; c < kLeaderCategoryCount; ++c) {
    const auto category = static_cast<LeaderCategory>(c);
    const bool replayOnly = category == LeaderCategory::Penalties || category == LeaderCategory::Blocking;
    if (!choices.checked[static_cast<std::size_t>(c)]) continue;
    if (replayOnly && pool.kind != LeaderStatsKind::Replay) continue;
    const int count = static_cast<int>(pool.List(category).size());
    // With 12 entries, "All" becomes min(999, 12) = 12 rows instead of 999 mostly empty ones. A
    // checked category without entries still prints its title and heading, and its secondary count
    // of 0 ends it there.
    PrintLeagueLeaders(pool, category, std::min(leaderCount, count), std::min(secondaryCount, count), leagueName,
                       lines);
  }
}

}  // namespace fb
