/*
 * Finds player game lines in a league's box score files that reach every minimum the user set, and
 * turns them into text rows for a grid or a printed report. Two tables drive it: one ties each
 * filter box to a figure, the other ties each view to its columns, and both compute figures
 * through small functions over a player's stat line and game record. A caller first reads the
 * rosters and the file list, then passes each file to the search, which appends to one shared list
 * of hits. Sorting, the status line and the report then work on the finished cell texts alone, so
 * the order of the cells is a contract between all of them.
 */
#include "reports/season/BoxSearch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/FolderSession.h"
#include "platform/NumberFormat.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "reports/season/BoxRegions.h"
#include "store/PasserRating.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

namespace fs = std::filesystem;

// Shorter files are not whole box scores and are passed over unread.
constexpr std::uintmax_t kSmallestSearchedBox = 200000;

using BoxFigure = double (*)(const PlayerStatLine&, const PlayerGameRecord&);
using BoxStatsArg = const PlayerStatLine&;
using BoxGameArg = const PlayerGameRecord&;

// A player with no attempts gets an average of 0 instead of a division by zero, and so fails any
// minimum set on that average.
double BoxPer(double a, double b) { return b == 0 ? 0 : a / b; }
// Two field goals and three extra points give 3 * 2 + 3 = 9.
int BoxKickingPoints(BoxStatsArg s) { return 3 * s.fieldGoalsMade + s.extraPointsMade; }

// None has to stay first: the group check in SearchBoxFile starts at 1 to leave it out. That
// function also sizes its flag array for these nine values, so a new group means enlarging the
// array.
enum class BoxGroup { None, Rushing, Receiving, Passing, KickRet, PuntRet, Punting, Kicking, Defense };

// One filter box: the figure is compared with the minimum typed into the box, and the group
// decides which count must also be above 0.
struct BoxFilterEntry {
  BoxGroup group;
  std::string_view groupCaption;
  std::string_view caption;
  BoxFigure figure;
};

// Makes a lambda without captures, which converts to the plain function pointer BoxFigure. The
// casts to void keep the compiler quiet about the parameter an expression doesn't use.
#define FB_BOX(expr)                          \
  [](BoxStatsArg s, BoxGameArg r) -> double { \
    static_cast<void>(s);                     \
    static_cast<void>(r);                     \
    return (expr);                            \
  }

// The position in this table is the box number, and BoxSearchFilter::minimums uses the same
// numbering. Moving or inserting an entry shifts the meaning of every later minimum and of
// kInterceptionBox.
const std::array<BoxFilterEntry, kBoxSearchBoxes> kBoxFilters{{
    {BoxGroup::None, "", "Fumbles", FB_BOX(s.fumbles)},
    {BoxGroup::Rushing, "Rushing", "Att", FB_BOX(s.rushingAttempts)},
    {BoxGroup::Rushing, "Rushing", "Yds", FB_BOX(s.rushingYards)},
    {BoxGroup::Rushing, "Rushing", "Avg", FB_BOX(BoxPer(s.rushingYards, s.rushingAttempts))},
    {BoxGroup::Rushing, "Rushing", "10+", FB_BOX(s.runsOf10Plus)},
    {BoxGroup::Rushing, "Rushing", "FD", FB_BOX(s.rushingFirstDowns)},
    {BoxGroup::Rushing, "Rushing", "Lg", FB_BOX(s.longestRun)},
    {BoxGroup::Rushing, "Rushing", "TD", FB_BOX(s.rushingTouchdowns)},
    {BoxGroup::Receiving, "Receiving", "Rec", FB_BOX(s.receptions)},
    {BoxGroup::Receiving, "Receiving", "Drop", FB_BOX(s.drops)},
    {BoxGroup::Receiving, "Receiving", "Att", FB_BOX(s.passTargets)},
    {BoxGroup::Receiving, "Receiving", "Yds", FB_BOX(s.receivingYards)},
    {BoxGroup::Receiving, "Receiving", "Avg", FB_BOX(BoxPer(s.receivingYards, s.receptions))},
    {BoxGroup::Receiving, "Receiving", "25+", FB_BOX(s.receptionsOf25Plus)},
    {BoxGroup::Receiving, "Receiving", "FD", FB_BOX(s.receivingFirstDowns)},
    {BoxGroup::Receiving, "Receiving", "Lg", FB_BOX(s.longestReception)},
    {BoxGroup::Receiving, "Receiving", "TD", FB_BOX(s.receivingTouchdowns)},
    {BoxGroup::Passing, "Passing", "Att", FB_BOX(s.passAttempts)},
    {BoxGroup::Passing, "Passing", "Comp", FB_BOX(s.completions)},
    {BoxGroup::Passing, "Passing", "Yds", FB_BOX(s.passingYards)},
    {BoxGroup::Passing, "Passing", "25+", FB_BOX(s.completionsOf25Plus)},
    {BoxGroup::Passing, "Passing", "Int", FB_BOX(s.interceptionsThrown)},
    {BoxGroup::Passing, "Passing", "TD", FB_BOX(s.passingTouchdowns)},
    {BoxGroup::Passing, "Passing", "Sk", FB_BOX(s.timesSacked)},
    {BoxGroup::Passing, "Passing", "Rate", FB_BOX(ComputePasserRating(s))},
    {BoxGroup::KickRet, "Kick Ret", "No", FB_BOX(s.kickReturns)},
    {BoxGroup::KickRet, "Kick Ret", "Yds", FB_BOX(s.kickReturnYards)},
    {BoxGroup::KickRet, "Kick Ret", "Avg", FB_BOX(BoxPer(s.kickReturnYards, s.kickReturns))},
    {BoxGroup::KickRet, "Kick Ret", "Lg", FB_BOX(s.longestKickReturn)},
    {BoxGroup::KickRet, "Kick Ret", "TD", FB_BOX(s.kickReturnTouchdowns)},
    {BoxGroup::PuntRet, "Punt Ret", "No", FB_BOX(s.puntReturns)},
    {BoxGroup::PuntRet, "Punt Ret", "FC", FB_BOX(s.fairCatches)},
    {BoxGroup::PuntRet, "Punt Ret", "Yds", FB_BOX(s.puntReturnYards)},
    {BoxGroup::PuntRet, "Punt Ret", "Avg", FB_BOX(BoxPer(s.puntReturnYards, s.puntReturns))},
    {BoxGroup::PuntRet, "Punt Ret", "Lg", FB_BOX(s.longestPuntReturn)},
    {BoxGroup::PuntRet, "Punt Ret", "TD", FB_BOX(s.puntReturnTouchdowns)},
    {BoxGroup::Punting, "Punting", "No", FB_BOX(s.punts)},
    {BoxGroup::Punting, "Punting", "Yds", FB_BOX(s.puntingYards)},
    {BoxGroup::Punting, "Punting", "Avg", FB_BOX(BoxPer(s.puntingYards, s.punts))},
    {BoxGroup::Punting, "Punting", "Tb", FB_BOX(s.puntTouchbacks)},
    {BoxGroup::Punting, "Punting", "20", FB_BOX(s.puntsInside20)},
    {BoxGroup::Punting, "Punting", "Bk", FB_BOX(s.puntsBlocked)},
    {BoxGroup::Punting, "Punting", "Lg", FB_BOX(s.longestPunt)},
    {BoxGroup::Kicking, "Kicking", "FGA", FB_BOX(s.fieldGoalsAttempted)},
    {BoxGroup::Kicking, "Kicking", "FGM", FB_BOX(s.fieldGoalsMade)},
    {BoxGroup::Kicking, "Kicking", "Lg", FB_BOX(s.longestFieldGoal)},
    {BoxGroup::Kicking, "Kicking", "XPA", FB_BOX(s.extraPointsAttempted)},
    {BoxGroup::Kicking, "Kicking", "XPM", FB_BOX(s.extraPointsMade)},
    {BoxGroup::Kicking, "Kicking", "Pts", FB_BOX(BoxKickingPoints(s))},
    {BoxGroup::Defense, "Defense", "Tkl", FB_BOX(s.tackles)},
    {BoxGroup::Defense, "Defense", "Stuff", FB_BOX(s.stuffs)},
    {BoxGroup::Defense, "Defense", "Sack", FB_BOX(s.sacks)},
    {BoxGroup::Defense, "Defense", "Hurry", FB_BOX(s.hurries)},
    {BoxGroup::Defense, "Defense", "Int", FB_BOX(s.interceptions)},
    {BoxGroup::Defense, "Defense", "Def", FB_BOX(s.passesDeflected)},
    {BoxGroup::Defense, "Defense", "FF", FB_BOX(s.forcedFumbles)},
    {BoxGroup::None, "", "Penalties", FB_BOX(r.lineBytes[3])},
}};

// Position of the "Int" entry of the Defense group in kBoxFilters, counted from 0; the "Int" of
// the Passing group is box 21.
constexpr int kInterceptionBox = 53;

// The count a set group requires to be above 0 in the game.
double GroupCount(BoxGroup g, BoxStatsArg s) {
  // Kicking falls through to the constant 1 below, so a kicking minimum is judged by its figure
  // alone and no attempt count is asked for.
  switch (g) {
    case BoxGroup::Rushing:
      return s.rushingAttempts;
    case BoxGroup::Receiving:
      return s.passTargets;
    case BoxGroup::Passing:
      return s.passAttempts;
    case BoxGroup::KickRet:
      return s.kickReturns;
    case BoxGroup::PuntRet:
      return s.puntReturns;
    case BoxGroup::Punting:
      return s.punts;
    case BoxGroup::Defense:
      // Any one defensive act is enough, so a player with a single hurry passes the group check
      // even when the minimum is on another defensive figure.
      return s.tackles + s.stuffs + s.sacks + s.hurries + s.interceptions + s.passesDeflected + s.forcedFumbles;
    case BoxGroup::Kicking:
    case BoxGroup::None:
      break;
  }
  return 1;
}

// Whole cells are rounded to an integer. Average and Rating are formatted alike, with one decimal.
enum class BoxCell { Whole, Average, Rating };

// One figure column of a view. The blanks in front of a heading are part of the text and are
// handed on unchanged by BoxSearchHeadings.
struct BoxColumn {
  std::string_view heading;
  BoxFigure figure;
  BoxCell cell = BoxCell::Whole;
};

// The outer index is the numeric value of BoxSearchView, so the lists must stand in the order of
// that enum. The table is built on the first call and kept, which makes the returned reference
// good for the rest of the run.
const std::array<std::vector<BoxColumn>, kBoxSearchViewCount>& ViewColumns() {
  static const std::array<std::vector<BoxColumn>, kBoxSearchViewCount> columns{{
      {{"  Att", FB_BOX(s.rushingAttempts)},
       {" Yds", FB_BOX(s.rushingYards)},
       {" Avg", FB_BOX(BoxPer(s.rushingYards, s.rushingAttempts)), BoxCell::Average},
       {"  10+", FB_BOX(s.runsOf10Plus)},
       {"   FD", FB_BOX(s.rushingFirstDowns)},
       {"   Lg", FB_BOX(s.longestRun)},
       {"   TD", FB_BOX(s.rushingTouchdowns)},
       {"      F", FB_BOX(s.fumbles)}},
      {{" Rec", FB_BOX(s.receptions)},
       {"Drop", FB_BOX(s.drops)},
       {"  Att", FB_BOX(s.passTargets)},
       {" Yds", FB_BOX(s.receivingYards)},
       {" Avg", FB_BOX(BoxPer(s.receivingYards, s.receptions)), BoxCell::Average},
       {"  25+", FB_BOX(s.receptionsOf25Plus)},
       {"   FD", FB_BOX(s.receivingFirstDowns)},
       {"   Lg", FB_BOX(s.longestReception)},
       {"   TD", FB_BOX(s.receivingTouchdowns)},
       {"      F", FB_BOX(s.fumbles)}},
      {{" Att", FB_BOX(s.passAttempts)},
       {"Cmp", FB_BOX(s.completions)},
       {" Yds", FB_BOX(s.passingYards)},
       {"   Lg", FB_BOX(s.longestPass)},
       {" Bad", FB_BOX(s.badPasses)},
       {"  25+", FB_BOX(s.completionsOf25Plus)},
       {" Int", FB_BOX(s.interceptionsThrown)},
       {"   TD", FB_BOX(s.passingTouchdowns)},
       {"   Sk", FB_BOX(s.timesSacked)},
       {" Rate", FB_BOX(ComputePasserRating(s)), BoxCell::Rating}},
      {{"    No", FB_BOX(s.kickReturns)},
       {" Yds", FB_BOX(s.kickReturnYards)},
       {" Avg", FB_BOX(BoxPer(s.kickReturnYards, s.kickReturns)), BoxCell::Average},
       {"   Lg", FB_BOX(s.longestKickReturn)},
       {"   TD", FB_BOX(s.kickReturnTouchdowns)}},
      {{"   No", FB_BOX(s.puntReturns)},
       {"  FC", FB_BOX(s.fairCatches)},
       {" Yds", FB_BOX(s.puntReturnYards)},
       {" Avg", FB_BOX(BoxPer(s.puntReturnYards, s.puntReturns)), BoxCell::Average},
       {"   Lg", FB_BOX(s.longestPuntReturn)},
       {"   TD", FB_BOX(s.puntReturnTouchdowns)}},
      {{"   No", FB_BOX(s.punts)},
       {" Yds", FB_BOX(s.puntingYards)},
       {"   Lg", FB_BOX(s.longestPunt)},
       {"   Tb", FB_BOX(s.puntTouchbacks)},
       {"   Bk", FB_BOX(s.puntsBlocked)},
       {"   20", FB_BOX(s.puntsInside20)},
       {" Avg", FB_BOX(BoxPer(s.puntingYards, s.punts)), BoxCell::Average}},
      {{" FGA", FB_BOX(s.fieldGoalsAttempted)},
       {" FGM", FB_BOX(s.fieldGoalsMade)},
       {"   Lg", FB_BOX(s.longestFieldGoal)},
       {"XPA", FB_BOX(s.extraPointsAttempted)},
       {"XPM", FB_BOX(s.extraPointsMade)},
       {" Pts", FB_BOX(BoxKickingPoints(s))}},
      {{"   Tkl", FB_BOX(s.tackles)},
       {"  Stf", FB_BOX(s.stuffs)},
       {"   Sk", FB_BOX(s.sacks)},
       {"  Hur", FB_BOX(s.hurries)},
       {"  Int", FB_BOX(s.interceptions)},
       {"  Def", FB_BOX(s.passesDeflected)},
       {"    FF", FB_BOX(s.forcedFumbles)}},
      {{"  Tkl", FB_BOX(s.tackles)}},
      {{"  Sk", FB_BOX(s.sacks)}},
      {{"  Int", FB_BOX(s.interceptions)},
       {" Yds", FB_BOX(s.interceptionReturnYards)},
       {" Avg", FB_BOX(BoxPer(s.interceptionReturnYards, s.interceptions)), BoxCell::Average},
       {"   Lg", FB_BOX(s.longestInterceptionReturn)},
       {"   TD", FB_BOX(s.interceptionReturnTouchdowns)}},
      {{"   No", FB_BOX(r.lineBytes[3])}, {" Yds", FB_BOX(r.penaltyYards)}},
  }};
  return columns;
}

#undef FB_BOX

// Same order as BoxSearchView, which indexes it.
constexpr std::array<std::string_view, kBoxSearchViewCount> kViewNames{
    "Rushing", "Receiving", "Passing", "Kick Returns", "Punt Returns",  "Punting",
    "Kicking", "Defense",   "Tackles", "Sacks",        "Interceptions", "Penalties"};

// Formats one figure. A whole number that isn't negative gets a blank where the minus sign would
// stand, so 12 becomes " 12" and -3 becomes "-3". BoxNumberOf trims that blank again when the
// column is sorted.
std::string BoxCellText(double v, BoxCell cell) {
  if (cell == BoxCell::Whole) {
    const long long n = std::llround(v);
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
  }
  // Rounds halves away from zero before formatting: 4.25 becomes 43 / 10 and prints as 4.3, while
  // formatting the raw value would give 4.2. Negative values are mirrored, so -4.25 prints as
  // -4.3.
  const double r = v < 0 ? -std::floor(-v * 10 + 0.5) / 10 : std::floor(v * 10 + 0.5) / 10;
  return fmt::format("{:.1f}", r);
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string UpperName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The trimmed text has to be a number from end to end; "12 yds" or an empty cell gives nothing,
// and the sort then falls back to comparing text.
std::optional<double> BoxNumberOf(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// Cuts on the right or pads with blanks, so the result is exactly `width` characters long.
std::string BoxFitLeft(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// Text that is too long loses its front, not its end. A heading padded with blanks therefore gives
// up blanks first and keeps its caption.
std::string BoxFitRight(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace

// Copies only the captions out of kBoxFilters, once, so that callers can lay out the boxes without
// seeing the figures. Box numbers stay the same.
const std::array<BoxSearchBoxInfo, kBoxSearchBoxes>& BoxSearchBoxes() {
  static const auto boxes = [] {
    std::array<BoxSearchBoxInfo, kBoxSearchBoxes> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {kBoxFilters[i].groupCaption, kBoxFilters[i].caption};
    return out;
  }();
  return boxes;
}

// The checked access throws std::out_of_range for Count, which has no name.
std::string_view BoxSearchViewName(BoxSearchView view) { return kViewNames.at(static_cast<std::size_t>(view)); }

// A negative number is passed on as it is, but the tests for a set box ask for more than 0, so it
// acts like an empty box.
double BoxFilterValue(std::string_view text) { return LeadingNumber(text); }

bool BoxSearchFilter::AnySet() const {
  return std::any_of(minimums.begin(), minimums.end(), [](double m) { return m > 0; });
}

bool BoxSearchFilter::ViewGroupSet(BoxSearchView view) const {
  // Interceptions have no group of their own; their one box sits among the Defense boxes, so it is
  // looked up by number.
  if (view == BoxSearchView::Interceptions) return minimums[kInterceptionBox] > 0;
  BoxGroup group = BoxGroup::None;
  switch (view) {
    case BoxSearchView::Rushing:
      group = BoxGroup::Rushing;
      break;
    case BoxSearchView::Receiving:
      group = BoxGroup::Receiving;
      break;
    case BoxSearchView::Passing:
      group = BoxGroup::Passing;
      break;
    case BoxSearchView::KickReturns:
      group = BoxGroup::KickRet;
      break;
    case BoxSearchView::PuntReturns:
      group = BoxGroup::PuntRet;
      break;
    case BoxSearchView::Punting:
      group = BoxGroup::Punting;
      break;
    case BoxSearchView::Kicking:
      group = BoxGroup::Kicking;
      break;
    // Defense, Tackles, Sacks and Penalties end here, so minimums in the Defense boxes don't count
    // as set for those views.
    default:
      return false;
  }
  // One minimum anywhere in the group is enough.
  for (std::size_t i = 0; i < minimums.size(); ++i)
    if (kBoxFilters[i].group == group && minimums[i] > 0) return true;
  return false;
}

// Lists exactly the views for which ViewGroupSet can return true. For another view its answer is
// always false, so keep the two in step.
bool BoxSearchAsksForView(BoxSearchView view) {
  using V = BoxSearchView;
  return view == V::Rushing || view == V::Receiving || view == V::Passing || view == V::Interceptions ||
         view == V::KickReturns || view == V::PuntReturns || view == V::Kicking || view == V::Punting;
}

void ReadBoxSearchRosters(const fs::path& leagueFolder, const TeamCityTable& cities, BoxSearchRosters& out) {
  // Clearing first matters for teams skipped below: their slots keep team number 0, which matches
  // no team in SearchBoxFile, so they give no hits.
  out = BoxSearchRosters{};
  FolderSession folder(leagueFolder);
  // One set of blocks on the heap serves all teams in turn. Its contents are copied out only after
  // a successful read, so a failed read can't pass on another team's players.
  auto roster = std::make_unique<RosterBlocks>();
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (TrimBlanks(std::string_view(cities[t])).empty()) continue;
    // An unreadable team record or roster drops that team only; the others are still read.
    try {
      ReadRoster(folder, t, ReadTeamRecord(folder, t).rosterFormat, *roster);
    } catch (const FileError&) {
      continue;
    }
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      out.names[t][p] = (*roster)[p].player.fullName;
      out.teams[t][p] = (*roster)[p].player.teamNumber;
    }
  }
}

std::vector<std::string> BoxSearchFiles(const fs::path& leagueFolder) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code given, a folder that can't be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(leagueFolder, error)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 tests only the start of the name, so "box12.dat" is taken and
    // "mybox.dat" is not.
    if (UpperName(name).rfind("BOX", 0) != 0 || !entry.is_regular_file(error)) continue;
    // On failure file_size returns the largest possible value, which passes the size test, so the
    // error code has to be checked as well.
    if (entry.file_size(error) < kSmallestSearchedBox || error) continue;
    files.push_back(name);
  }
  // Compares upper-case copies, so the order ignores case while the names returned keep their own
  // spelling.
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return UpperName(a) < UpperName(b); });
  return files;
}

// Four fixed headings, then one for each figure. SearchBoxFile must push its cells in this same
// order, and SortBoxSearchHits counts on the figures starting at column 5.
std::vector<std::string> BoxSearchHeadings(BoxSearchView view) {
  std::vector<std::string> headings{"Wk", std::string(BoxSearchViewName(view)), "Team", "Opponent"};
  for (const BoxColumn& c : ViewColumns()[static_cast<std::size_t>(view)]) headings.emplace_back(c.heading);
  return headings;
}

void SearchBoxFile(const fs::path& leagueFolder, std::string_view file, const BoxSearchFilter& filter,
                   BoxSearchView view, const BoxSearchRosters& rosters, const TeamCityTable& cities,
                   std::vector<BoxSearchHit>& hits) {
  const fs::path path = leagueFolder / file;
  const BoxHeaderRegion header = ReadBoxHeaderRegion(path);
  // Holds the stat lines and game records of 150 slots, so it is kept on the heap and not on the
  // stack.
  auto players = std::make_unique<BoxPlayerRegion>();
  ReadBoxPlayerRegion(path, *players);
  // Marks the groups in which at least one minimum is set, so that GroupCount is asked only about
  // those.
  std::array<bool, 9> groupSet{};
  for (std::size_t i = 0; i < kBoxFilters.size(); ++i)
    if (filter.minimums[i] > 0) groupSet[static_cast<std::size_t>(kBoxFilters[i].group)] = true;
  const auto& columns = ViewColumns()[static_cast<std::size_t>(view)];
  for (int side = 0; side < 2; ++side) {
    const int team = header.sides[static_cast<std::size_t>(side)].sideTeamNumber;
    const int opponent = header.sides[static_cast<std::size_t>(1 - side)].sideTeamNumber;
    // The number comes from the file and indexes the roster and city tables, so a side outside
    // 1..kTeamSlotCount is passed over. The other side is still searched.
    if (team < 1 || team > kTeamSlotCount) continue;
    for (int p = 1; p <= kBoxSlotsPerSide; ++p) {
      // The slot must belong to this team in the current rosters. Slots without a player there, or
      // of a team whose roster wasn't read, are left out whatever the box score holds.
      if (rosters.teams[team][p] != team) continue;
      const PlayerStatLine& s = players->lines[static_cast<std::size_t>(side)][static_cast<std::size_t>(p - 1)];
      const PlayerGameRecord& r = players->records[static_cast<std::size_t>(side)][static_cast<std::size_t>(p - 1)];
      // No game counted in the stat line means the slot has nothing to list.
      if (s.games == 0) continue;
      bool hit = true;
      // Starts after None, so a minimum on Fumbles or Penalties requires no count of its own.
      for (std::size_t g = 1; g < groupSet.size() && hit; ++g)
        if (groupSet[g] && GroupCount(static_cast<BoxGroup>(g), s) == 0) hit = false;
      // All set minimums must be reached, and equality is enough. With 100 rushing yards and 1
      // rushing touchdown asked for, 100 yards and 1 touchdown is a hit, but 150 yards without a
      // touchdown is not.
      for (std::size_t i = 0; i < kBoxFilters.size() && hit; ++i)
        if (filter.minimums[i] > 0 && kBoxFilters[i].figure(s, r) < filter.minimums[i]) hit = false;
      if (!hit) continue;
      BoxSearchHit h{std::string(file), {}};
      h.cells.push_back(" " + std::to_string(header.state.week));
      h.cells.push_back(BoxFitLeft(rosters.names[team][p], 20));
      h.cells.push_back(TrimRightBlanks(std::string(cities[team])));
      // A bad opponent number leaves the cell empty but still pushes it, because the columns after
      // it depend on their position.
      h.cells.push_back(opponent >= 1 && opponent <= kTeamSlotCount ? TrimRightBlanks(std::string(cities[opponent]))
                                                                    : std::string());
      for (const BoxColumn& c : columns) h.cells.push_back(BoxCellText(c.figure(s, r), c.cell));
      hits.push_back(std::move(h));
    }
  }
}

void SortBoxSearchHits(std::vector<BoxSearchHit>& hits, int column) {
  // Column 0 is the file column; asking for it leaves the hits as they are.
  if (column < 1) return;
  const auto index = static_cast<std::size_t>(column - 1);
  // Columns 1 to 4 are week, name, team and opponent; figures start at 5 and show the largest
  // first.
  const bool descending = column >= 5;
  // The sort is stable, so hits with equal cells keep the order they had, for instance that of an
  // earlier sort by another column.
  std::stable_sort(hits.begin(), hits.end(), [index, descending](const BoxSearchHit& a, const BoxSearchHit& b) {
    // A row without this cell compares as empty text. The conditional yields a temporary string,
    // which the reference keeps alive until the comparison ends.
    const std::string& x = index < a.cells.size() ? a.cells[index] : std::string();
    const std::string& y = index < b.cells.size() ? b.cells[index] : std::string();
    const auto nx = BoxNumberOf(x);
    const auto ny = BoxNumberOf(y);
    // As text " 10" would come before " 9"; comparing values puts week 9 first.
    if (nx && ny) return descending ? *nx > *ny : *nx < *ny;
    return descending ? x > y : x < y;
  });
}

// A count of 0 takes the plural.
std::string BoxSearchStatus(int count) {
  return std::to_string(count) + (count == 1 ? " Record Found." : " Records Found.");
}

std::vector<std::string> BoxSearchReport(BoxSearchView view, const std::vector<BoxSearchHit>& hits) {
  // Lays out one row: 3 characters for the week, 20 for the name with its blanks, 16 each for team
  // and opponent, then 6 for each figure. The figures thus start after 55 characters in every row.
  const auto line = [](const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c == 0)
        out += BoxFitRight(cells[c], 3);
      else if (c == 1)
        out += " " + BoxFitLeft(cells[c], 18) + " ";
      else if (c <= 3)
        out += BoxFitLeft(cells[c], 15) + " ";
      else
        out += BoxFitRight(cells[c], 6);
    }
    return out;
  };
  // The headings go through the same layout as the hits, which keeps them above their columns.
  std::vector<std::string> lines{line(BoxSearchHeadings(view))};
  for (const BoxSearchHit& h : hits) lines.push_back(line(h.cells));
  return lines;
}

}  // namespace fb
