// A team's own page in the news panel: the banner with its record and
// standing, the logo and the quarterback's photo, and the team's player
// lists from the news tables, each line opening the player's card.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mainscreen/NewsMedia.h"
#include "mainscreen/NewsPanels.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// The banner sits this far inside the panel's top left corner, and as far
// from its right edge.
constexpr int kBannerInset = 40;
// Not set by the page's rules: the banner holds one line of a larger font,
// two line labels tall; the standing label holds its longest text.
constexpr int kBannerHeightInLabels = 2;
// A share of the page width, like the other shares here: TeamPageShare turns it into a length, so
// a width of 1000 gives a label 350 wide.
constexpr double kStandingLabelShare = 0.35;
constexpr int kAccentLineWidth = 2;
// The last lists are drawn only with this much room left above the accent
// line, so that they never run into the standing label.
constexpr int kAccentClearance = 40;
// Below the banner, the logo and the first list start this far down.
constexpr int kBelowBanner = 50;
// Measured from the logo's bottom edge to the top of the quarterback's photo.
constexpr int kPhotoBelowLogo = 100;
// Gives the logo's width, and its height too, since DrawLogo makes the image square. The photo
// below takes the same width.
constexpr double kLogoShare = 425.0 / 3236.0;
// The photo's height as a multiple of its width: a photo 400 wide is 440 tall.
constexpr double kPhotoHeightFactor = 1.1;
// Lists side by side stand this far apart.
constexpr int kListGap = 200;
// Each line starts this far above the bottom of the line before.
constexpr int kLineOverlap = 5;
// The list title and the name labels under it both use this share, and each value reuses its
// header's share, so the figures stand under their headers.
constexpr double kNameShare = 0.19;
// Standings places searched for the team's seed or wild card.
constexpr int kSeedSearch = 20;
constexpr int kInjuredLineLimit = 10;
// Injuries of more games than this are left out of the list altogether, not shown as 99.
constexpr int kLongestListedInjury = 99;
// A quarterback of fewer attempts is listed only when he plays the position.
constexpr int kPasserAttemptsWithoutPosition = 10;

// Rounds to the nearest whole number instead of cutting off: a share of 0.19 of 1010 is 191.9 and
// becomes 192.
int TeamPageShare(int width, double share) { return static_cast<int>(std::lround(share * width)); }

// Team colours as the records keep them; anything outside the colour range
// (the records mark "none" with a huge value) falls back to the default.
std::int32_t ColorOr(std::int32_t color, std::int32_t fallback) {
  // Both ends count as colours, 0 and 0xFFFFFF; negative values fall back as well as huge ones.
  return color >= 0 && color <= 0xFFFFFF ? color : fallback;
}

// Case matters, and a text shorter than the start gives false. Testing the start alone lets a
// position with trailing blanks or further characters after "QB" still count.
bool BeginsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text.substr(0, start.size()) == start;
}

void MakeListHeading(NewsLabel& label) {
  label.back = kNewsBlack;
  label.fore = kNewsWhite;
}

// Joins city and nickname, leaving out a nickname that is blank or repeats the city. With season
// year 1985, "Springfield" and "Hawks" become "1985 Springfield Hawks", while a city stored as
// "1985 Springfield" does not get the year twice.
std::string TeamPageName(const TeamRecord& team) {
  std::string name(TrimBlanks(team.city));
  const std::string_view second = TrimBlanks(team.nickname);
  if (!second.empty() && second != name) {
    name += ' ';
    name += second;
  }
  // The empty test must come first because front() needs a character. The cast is needed because
  // isdigit is undefined for negative values, which a plain char above 127 may have.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) == 0)
    name = std::to_string(team.seasonYear) + " " + name;
  return name;
}

// --- The lists ---------------------------------------------------------------

std::string TeamPageCount(int value) { return std::to_string(value); }

// The total is made a double before the division, so 10 over 4 gives 2.5 and not 2. A count of 0
// shows 0.0 instead of dividing by zero.
std::string TeamPageAverage(int total, int count) {
  return FormatMask(count == 0 ? 0.0 : double(total) / count, "0.0");
}

// Multiplying by 100.0 first keeps the whole calculation in floating point: 13 of 20 gives 65.0,
// where integer division would give 0. A whole of 0 shows 0.0.
std::string Percent(int part, int whole) { return FormatMask(whole == 0 ? 0.0 : 100.0 * part / whole, "##0.0"); }

// One figure column of a list: its header, its share of the page width and the function that turns
// a statistics line into the cell's text. The functions are plain pointers, so the lambdas given
// for them cannot capture anything.
struct ListColumn {
  const char* header;
  double share;
  std::string (*value)(const PlayerStatLine&);
};

enum class ListGrid { Offense, Defense, Special };

// A list described as data, which DrawPlayerList carries out. `sortColumn` is a column number of
// the chosen grid and has to match what NewsTables.cpp writes there; `stopFigure` reads the
// player's statistics instead of the grid.
struct PlayerList {
  const char* title;
  ListGrid grid;
  int sortColumn;
  // The list ends at the first player of the team whose figure is 0.
  int (*stopFigure)(const PlayerStatLine&);
  // Counts lines drawn; players of other teams and those passed over do not use any of it.
  int maxLines;
  std::vector<ListColumn> columns;
  // Passed over while the list goes on.
  bool (*passedOver)(const NewsEntry&) = nullptr;
};

// Kick and punt returns share headers and widths and differ just in the counts they read. Both
// vectors are built on the first call, and PlayerLists copies them into its own entries.
const std::vector<ListColumn>& ReturnColumns(bool kicks) {
  static const std::vector<ListColumn> kKicks = {
      {"No", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.kickReturns); }},
      {"Yards", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.kickReturnYards); }},
      {"Avg", 0.04, [](const PlayerStatLine& s) { return TeamPageAverage(s.kickReturnYards, s.kickReturns); }},
      {"Lg", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.longestKickReturn); }},
      {"TD", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.kickReturnTouchdowns); }},
  };
  static const std::vector<ListColumn> kPunts = {
      {"No", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.puntReturns); }},
      {"Yards", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.puntReturnYards); }},
      {"Avg", 0.04, [](const PlayerStatLine& s) { return TeamPageAverage(s.puntReturnYards, s.puntReturns); }},
      {"Lg", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.longestPuntReturn); }},
      {"TD", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.puntReturnTouchdowns); }},
  };
  return kicks ? kKicks : kPunts;
}

// Positions in `PlayerLists()`.
enum ListIndex {
  // These values index the vector in PlayerLists, so the order here must be the order of its
  // entries. Adding or moving a list in one place alone would make DrawTeamPage draw a different
  // list from the one it names.
  kRushingList,
  kReceivingList,
  kPassingList,
  kKickReturnsList,
  kPuntReturnsList,
  kInterceptionsList,
  kSacksList,
  kTacklesList,
  kPuntingList,
  kKickingList
};

// Built on the first call and shared afterwards. The figure that ranks a list may differ from the
// one that ends it: rushing ranks by yards in column 16 but stops at a player without attempts,
// whose cell there is empty and so sorts last.
const std::vector<PlayerList>& PlayerLists() {
  static const std::vector<PlayerList> kLists = {
      {" Rushing",
       ListGrid::Offense,
       16,
       [](const PlayerStatLine& s) { return int(s.rushingAttempts); },
       7,
       {
           {"Att", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.rushingAttempts); }},
           {"Yards", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.rushingYards); }},
           {"Avg", 0.04, [](const PlayerStatLine& s) { return TeamPageAverage(s.rushingYards, s.rushingAttempts); }},
           {"Lg", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.longestRun); }},
           {"TD", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.rushingTouchdowns); }},
       }},
      {" Receiving",
       ListGrid::Offense,
       20,
       [](const PlayerStatLine& s) { return int(s.receptions); },
       7,
       {
           {"No", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.receptions); }},
           {"Yards", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.receivingYards); }},
           {"Avg", 0.04, [](const PlayerStatLine& s) { return TeamPageAverage(s.receivingYards, s.receptions); }},
           {"Lg", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.longestReception); }},
           {"TD", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.receivingTouchdowns); }},
       }},
      {" Passing",
       ListGrid::Offense,
       5,
       [](const PlayerStatLine& s) { return int(s.passAttempts); },
       5,
       {
           {"Att", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.passAttempts); }},
           {"Cmp", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.completions); }},
           {"C%", 0.06, [](const PlayerStatLine& s) { return Percent(s.completions, s.passAttempts); }},
           {"Yards", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.passingYards); }},
           {"Lg", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.longestPass); }},
           {"Td", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.passingTouchdowns); }},
           {"Td%", 0.06, [](const PlayerStatLine& s) { return Percent(s.passingTouchdowns, s.passAttempts); }},
           {"Int", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.interceptionsThrown); }},
           {"Int%", 0.06, [](const PlayerStatLine& s) { return Percent(s.interceptionsThrown, s.passAttempts); }},
           {"Rate", 0.06,
            [](const PlayerStatLine& s) {
              // Computed from the line's own counts, whereas the order of the list comes from
              // column 5 of the offence grid. That column is 0 for a passer under 14 attempts per
              // team game, so he can show a high rate and still stand below the rated passers.
              return FormatMask(TeamPassRate(s.passAttempts, s.completions, s.passingYards, s.passingTouchdowns,
                                             s.interceptionsThrown),
                                "##0.0");
            }},
       },
       [](const NewsEntry& e) {
         // A halfback with 3 attempts is skipped, one with 10 is listed, and a player whose
         // position begins with "QB" is listed from his first attempt.
         return e.stats.passAttempts < kPasserAttemptsWithoutPosition && !BeginsWith(e.player.offensePosition, "QB");
       }},
      {" Kick Returns", ListGrid::Special, 5, [](const PlayerStatLine& s) { return int(s.kickReturns); }, 3,
       ReturnColumns(true)},
      {" Punt Returns", ListGrid::Special, 6, [](const PlayerStatLine& s) { return int(s.puntReturns); }, 3,
       ReturnColumns(false)},
      {" Interceptions",
       ListGrid::Defense,
       8,
       [](const PlayerStatLine& s) { return int(s.interceptions); },
       5,
       {{" ", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.interceptions); }}}},
      {" Sacks",
       ListGrid::Defense,
       7,
       [](const PlayerStatLine& s) { return int(s.sacks); },
       5,
       {{" ", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.sacks); }}}},
      {" Tackles",
       ListGrid::Defense,
       9,
       [](const PlayerStatLine& s) { return int(s.tackles); },
       5,
       {{" ", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.tackles); }}}},
      {" Punting",
       ListGrid::Special,
       9,
       [](const PlayerStatLine& s) { return int(s.punts); },
       3,
       {
           {"No", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.punts); }},
           {"Yards", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.puntingYards); }},
           {"Lg", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.longestPunt); }},
           {"Bk", 0.04, [](const PlayerStatLine& s) { return TeamPageCount(s.puntsBlocked); }},
           {"Avg", 0.06, [](const PlayerStatLine& s) { return TeamPageAverage(s.puntingYards, s.punts); }},
       }},
      {" Kicking",
       ListGrid::Special,
       19,
       [](const PlayerStatLine& s) { return s.fieldGoalsAttempted + s.extraPointsAttempted; },
       3,
       {
           {"FGM", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.fieldGoalsMade); }},
           {"FGA", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.fieldGoalsAttempted); }},
           {"FG%", 0.06, [](const PlayerStatLine& s) { return Percent(s.fieldGoalsMade, s.fieldGoalsAttempted); }},
           {"Lg", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.longestFieldGoal); }},
           {"XPM", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.extraPointsMade); }},
           {"XPA", 0.06, [](const PlayerStatLine& s) { return TeamPageCount(s.extraPointsAttempted); }},
           {"XP%", 0.06, [](const PlayerStatLine& s) { return Percent(s.extraPointsMade, s.extraPointsAttempted); }},
           {"Pts", 0.06,
            [](const PlayerStatLine& s) { return TeamPageCount(s.extraPointsMade + 3 * s.fieldGoalsMade); }},
       }},
  };
  return kLists;
}

// Returns the grid itself, not a copy, because DrawPlayerList sorts it in place. `Special` leaves
// the switch and is served by the last return, so every path yields a grid.
NewsGrid& TeamPageGridOf(NewsTables& tables, ListGrid grid) {
  switch (grid) {
    case ListGrid::Offense:
      return tables.PlayerOffGrid;
    case ListGrid::Defense:
      return tables.PlayerDefGrid;
    case ListGrid::Special:
      break;
  }
  return tables.PlayerSpeGrid;
}

// The target is an index into the tables' `entries`, not a roster slot.
void LinkToPlayer(NewsLabel& label, int entry) {
  label.link = NewsLink::Player;
  label.target = entry;
}

// The title and the column headers at (`PlacementLeft`, `PlacementTop`).
void DrawListHeading(PanelCursor& cursor, int W, const char* title, std::span<const ListColumn> columns) {
  MakeListHeading(cursor.AtPlacement(title, TeamPageShare(W, kNameShare)));
  for (const ListColumn& column : columns) {
    // The trailing blank keeps right-aligned text off the label's edge. The values below get the
    // same blank, so headers and figures end at the same place.
    NewsLabel& header = cursor.NextInRow(std::string(column.header) + " ", TeamPageShare(W, column.share));
    MakeListHeading(header);
    header.align = NewsAlign::Right;
  }
}

// A line's name label, one label height lower than the line before.
NewsLabel& StartListLine(PanelCursor& cursor, int W, std::string_view lastName) {
  NewsLabel& name = cursor.StartLine(" " + std::string(lastName), TeamPageShare(W, kNameShare), false, kLineOverlap);
  // From here on the placement marks the current line and no longer the heading, which is why
  // DrawTeamPage sets it again before each list.
  cursor.PlacementTop = name.rect.top;
  return name;
}

// Draws one list at (`PlacementLeft`, `PlacementTop`); returns the place of
// its last label, where the next list is measured from.
NewsRect DrawPlayerList(NewsPanelContext& context, PanelCursor& cursor, const PlayerList& list, int team) {
  const int W = context.W2();
  NewsTables& tables = context.tables;
  DrawListHeading(cursor, W, list.title, list.columns);
  // The cursor is shared by all lists; without this reset, lines of the list before would count
  // towards this one's limit.
  cursor.LineRank = 0;
  NewsGrid& grid = TeamPageGridOf(tables, list.grid);
  // Sorts the shared grid for good, so row numbers mean nothing from one list to the next and
  // players are found through column 0. Count columns carry the entry index as a fraction: two
  // rushers with 500 yards at entries 80 and 95 hold 500.0008 and 500.00095, so entry 95 comes
  // first.
  grid.SortRows(list.sortColumn, true);
  for (int row = 1; row <= grid.Rows() && cursor.LineRank < list.maxLines; ++row) {
    if (grid.IsEmpty(row, 0)) continue;
    const auto entry = static_cast<int>(std::lround(grid.Cell(row, 0)));
    // Entry 0 is the unused first element of `entries`, so valid indexes run from 1 to
    // DatabaseCount().
    if (entry < 1 || entry > tables.DatabaseCount()) continue;
    const NewsEntry& e = tables.entries[static_cast<std::size_t>(entry)];
    // The grid holds players of all teams read. This test must come before the stop test, or a
    // player of another team with a figure of 0 would end the list early.
    if (e.player.teamNumber != team) continue;
    if (list.stopFigure(e.stats) == 0) break;
    // Tested after the stop figure and before the line is counted, so a skipped player leaves his
    // place to the next one.
    if (list.passedOver != nullptr && list.passedOver(e)) continue;
    ++cursor.LineRank;
    LinkToPlayer(StartListLine(cursor, W, e.lastName), entry);
    for (const ListColumn& column : list.columns) {
      NewsLabel& value = cursor.NextInRow(column.value(e.stats) + " ", TeamPageShare(W, column.share));
      value.align = NewsAlign::Right;
      LinkToPlayer(value, entry);
    }
  }
  // When no player was listed, this is the last column header, so a neighbouring list still finds
  // its place beside the heading.
  return cursor.Last().rect;
}

// Draws the injured list at (`PlacementLeft`, `PlacementTop`); returns the
// top of its last line, or nothing without one.
std::optional<int> DrawInjuredList(NewsPanelContext& context, PanelCursor& cursor, const PlaySide& side,
                                   const NewsRect& viewList) {
  const int W = context.W2();
  const int height = cursor.Page().labelHeight;
  // Has no value function because DrawListHeading reads just the header and the share; the text of
  // each line is put together below.
  static const ListColumn kOut{"Out", 0.04, nullptr};
  DrawListHeading(cursor, W, " Injured", std::span(&kOut, 1));

  // Keeps the roster slot along with the games, so that the name and the status can still be
  // looked up after sorting.
  struct Injured {
    int games;
    int slot;
  };
  std::vector<Injured> injured;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerRecord& player = side.players[slot].player;
    if (player.teamNumber == side.teamNumber && player.injuryGames >= 1 && player.injuryGames <= kLongestListedInjury)
      injured.push_back({player.injuryGames, slot});
  }
  // Longest absence first; the stable sort leaves players with equal absences in roster slot
  // order.
  std::stable_sort(injured.begin(), injured.end(),
                   [](const Injured& a, const Injured& b) { return a.games > b.games; });

  std::optional<int> lastTop;
  for (std::size_t n = 0; n < injured.size() && n < static_cast<std::size_t>(kInjuredLineLimit); ++n) {
    const Injured& i = injured[n];
    const NewsLabel& name = StartListLine(cursor, W, side.lastNames[i.slot]);
    lastTop = name.rect.top;
    std::string text = std::to_string(i.games);
    // Pads the number to three characters, so 4 becomes "  4" and 12 becomes " 12". The size test
    // keeps the unsigned subtraction from wrapping around on a longer text.
    text.insert(0, text.size() < 3 ? 3 - text.size() : 0, ' ');
    if (i.games == 1) text += side.players[i.slot].depth.injuryStatus;
    text += ' ';
    cursor.NextInRow(std::move(text), TeamPageShare(W, kOut.share)).align = NewsAlign::Right;
    // Checked after drawing, so the first injured player gets a line whatever the room. With a
    // label height of 20 and the view list's top at 440, a line at 400 ends the list, since 400 +
    // 50 is past 440.
    if (*lastTop + 2.5 * height > viewList.top) break;
  }
  return lastTop;
}

// Lowest on the screen means the largest top. It covers every label in the page's lines, not just
// the last list, and gives 0 when there are none.
int LowestTop(const NewsPage& page) {
  int lowest = 0;
  for (const NewsLabel& label : page.lines) lowest = std::max(lowest, label.rect.top);
  return lowest;
}

// --- Banner and standing -------------------------------------------------------

std::string StandingText(const NewsPanelContext& context, int team) {
  // Dereferences `context.standings` unchecked, so the caller must test it first, as DrawBanner
  // does.
  const StandingsTable& standings = *context.standings;
  const int place = standings.DivisionPlace.OrNone(team);
  std::string text = context.ordinalTexts != nullptr ? context.ordinalTexts->OrNone(place) : std::string();
  text += " Place";
  if (context.rules.IsCollege()) return text;
  const int conference = standings.ConferenceOfTeam.OrNone(team);
  // The conference number indexes the seed and wild card tables below, so a team without a valid
  // conference gets its place alone.
  if (conference < 1 || conference > kPlayoffConferenceCount) return text;
  // A division leader is looked up among the seeds, any other team among the wild cards. One not
  // found there keeps the plain place text; a leader found third gets "   Seed #3" added.
  if (place == 1) {
    for (int seed = 1; seed <= std::min(kSeedSearch, kMaxConferenceSeeds); ++seed)
      if (standings.ConferenceSeeds[conference][seed] == team) return text + "   Seed #" + std::to_string(seed);
  } else {
    for (int wildCard = 1; wildCard <= std::min(kSeedSearch, kMaxWildCardPlaces); ++wildCard)
      if (standings.WildCardOrder[conference][wildCard] == team)
        return text + "   Wild Card #" + std::to_string(wildCard);
  }
  return text;
}

// Fills the banner, the accent line and the standing label. It has to run before the rest of the
// page: the logo and the lists are placed from the banner's rectangle, and DrawTeamPage tests the
// last lists against `accentY`.
void DrawBanner(NewsPanelContext& context, NewsTeamPage& page, const PlaySide& side, const NewsRect& viewList,
                int labelHeight) {
  const int W = context.W2();
  const TeamRecord& team = side.team;
  const bool played = team.won + team.lost + team.tied > 0;

  NewsLabel& banner = page.teamLabel;
  banner.caption = TeamPageName(team) + " " + std::to_string(team.won) + "-" + std::to_string(team.lost);
  if (team.tied > 0) banner.caption += "-" + std::to_string(team.tied);
  banner.rect = NewsRect{kBannerInset, kBannerInset, W - 2 * kBannerInset, kBannerHeightInLabels * labelHeight};
  // Each colour falls back separately, so a record without either one gives black text on white.
  banner.back = ColorOr(side.misc.secondaryColor, kNewsWhite);
  banner.fore = ColorOr(side.misc.primaryColor, kNewsBlack);
  banner.link = NewsLink::Team;
  banner.target = side.teamNumber;
  banner.visible = true;

  page.accentShown = true;
  page.accentX1 = 2 * banner.rect.left;
  page.accentX2 = viewList.left - 3 * banner.rect.left;
  // Puts the line four fifths of the way down the view list, less its own width: with a top of 100
  // and a height of 500 that is 100 + 400 - 2 = 498.
  page.accentY = viewList.top + static_cast<int>(std::lround(0.8 * viewList.height)) - kAccentLineWidth;
  page.accentColor = banner.back;

  NewsLabel& standing = page.playoffModuleLabel;
  standing.rect = NewsRect{page.accentX1, page.accentY - static_cast<int>(std::lround(1.5 * labelHeight)),
                           TeamPageShare(W, kStandingLabelShare), labelHeight};
  // Stays hidden outside the playoffs when the team has no game yet or there are no standings.
  standing.visible = false;
  if (context.rules.IsPlayoffFolder != 0) {
    standing.caption = "Playoffs";
    standing.back = kNewsRed;
    standing.fore = kNewsWhite;
    standing.visible = true;
  } else if (played && context.standings != nullptr) {
    standing.caption = StandingText(context, side.teamNumber);
    standing.back = banner.back;
    standing.fore = banner.fore;
    standing.visible = true;
  }
}

void DrawLogo(const NewsPanelContext& context, NewsTeamPage& page, const PlaySide& side) {
  const int W = context.W2();
  const int width = TeamPageShare(W, kLogoShare);
  // Set even when no logo file is found, because DrawQuarterback places the photo from this
  // rectangle.
  page.teamImage.rect = NewsRect{W - width - kBannerInset, page.teamLabel.rect.Bottom() + kBelowBanner, width, width};
  if (auto file = NewsMediaFile(side.misc.logoFileName, context.logoFolder, NewsMediaRule::TeamPageLogo)) {
    page.teamImage.kind = NewsImageKind::File;
    page.teamImage.file = std::move(*file);
  }
}

// Shows the quarterback with the most pass attempts in the set named by `context.StatsKind`, so
// that must be settled before the call.
void DrawQuarterback(const NewsPanelContext& context, NewsTeamPage& page, const PlaySide& side) {
  const NewsRect& logo = page.teamImage.rect;
  page.qbImage.rect = NewsRect{logo.left, logo.Bottom() + kPhotoBelowLogo, logo.width,
                               static_cast<int>(std::lround(kPhotoHeightFactor * logo.width))};
  const auto set = context.StatsKind == kReplaySeasonStats ? StatsKindCode::ReplaySeason : StatsKindCode::RealSeason;
  int quarterback = 0;
  int most = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerRecord& player = side.players[slot].player;
    const int attempts = PlayerStats(side, set, slot).passAttempts;
    // Since `most` starts at 0, a quarterback needs at least one attempt, and on equal attempts
    // the lower slot is kept.
    if (player.teamNumber != side.teamNumber || attempts <= most || !BeginsWith(player.offensePosition, "QB")) continue;
    quarterback = slot;
    most = attempts;
  }
  if (quarterback == 0) return;
  if (auto file = NewsMediaFile(side.players[quarterback].ratings.photoFileName, context.photoFolder,
                                NewsMediaRule::QuarterbackPhoto)) {
    page.qbImage.kind = NewsImageKind::File;
    page.qbImage.file = std::move(*file);
  }
}

}  // namespace

void DrawTeamPage(NewsPanelContext& context, PanelCursor& cursor, const NewsRect& viewList) {
  NewsPage& newsPage = cursor.Page();
  NewsTeamPage& page = newsPage.teamPage;
  // Clears what the previous team left behind, so that the early return below does not leave an
  // old banner or photo in place.
  page = NewsTeamPage{};
  if (context.teamSide == nullptr || context.teamSide->teamNumber < 1) return;
  const PlaySide& side = *context.teamSide;
  const int team = side.teamNumber;
  const int W = context.W2();
  const int height = newsPage.labelHeight;
  page.shown = true;

  // Banner, accent line and standing.
  DrawBanner(context, page, side, viewList, height);
  const NewsRect banner = page.teamLabel.rect;

  // The statistics set of the page, the logo and the photo.
  const bool played = side.team.won + side.team.lost + side.team.tied > 0;
  // Chosen by this team's own record and written back to the context. It has to precede
  // DrawQuarterback and the injured list, which both depend on it.
  context.StatsKind = played ? kReplaySeasonStats : kRealSeasonStats;
  DrawLogo(context, page, side);
  DrawQuarterback(context, page, side);

  // Other teams have played and this one has not: nothing to list.
  if (!played && context.tables.NewsStatsKind == kReplaySeasonStats) {
    NewsLabel& none = cursor.Place(
        "No Games Played", NewsRect{banner.left, banner.Bottom() + kBelowBanner, TeamPageShare(W, kNameShare), height});
    MakeListHeading(none);
    none.align = NewsAlign::Center;
    return;
  }

  // The lists, in rows that each start at the banner's left.
  const auto& lists = PlayerLists();
  const auto draw = [&](ListIndex list) { return DrawPlayerList(context, cursor, lists[list], team); };
  const auto besideLast = [&](const NewsRect& last, int top) {
    cursor.PlacementLeft = last.Right() + kListGap;
    cursor.PlacementTop = top;
  };
  const auto atLeft = [&](int top) {
    cursor.PlacementLeft = banner.left;
    cursor.PlacementTop = top;
  };

  const int startTop = banner.Bottom() + kBelowBanner;
  atLeft(startTop);
  // `last` carries the place of the latest list's final label from one step to the next; its right
  // edge places a list beside it and its top a list below.
  NewsRect last = draw(kRushingList);
  besideLast(last, startTop);
  last = draw(kReceivingList);
  atLeft(last.top + 2 * height);
  last = draw(kPassingList);
  // Two label heights below the last line's top leaves one empty height between the lists: a last
  // line at 300 with height 20 ends at 320, and the next heading starts at 340.
  const int returnsTop = last.top + 2 * height;
  atLeft(returnsTop);
  last = draw(kKickReturnsList);
  besideLast(last, returnsTop);
  draw(kPuntReturnsList);

  // Kick and punt returns may differ in length, so the next row starts below the longer of the two
  // instead of below the one drawn last.
  const int r4 = LowestTop(newsPage) + 2 * height;
  atLeft(r4);
  last = draw(kInterceptionsList);
  besideLast(last, r4);
  last = draw(kSacksList);
  besideLast(last, r4);
  last = draw(kTacklesList);
  // Taken before the injured list is drawn, so a long one on the right does not push down the
  // lists that follow at the left.
  const int r5 = LowestTop(newsPage) + 2 * height;

  // Who is out, in the replay season only.
  int currentTop = r5;
  if (context.StatsKind == kReplaySeasonStats) {
    besideLast(last, r4);
    // Without an injured player there is no last line, and the row position stands in for it.
    currentTop = DrawInjuredList(context, cursor, side, viewList).value_or(r5);
  }

  // Punting and kicking while they fit above the accent line.
  if (currentTop + 2 * height + kAccentClearance > page.accentY) return;
  atLeft(r5);
  last = draw(kPuntingList);
  const int kickingTop = last.top + 2 * height;
  // Asks for three label heights, the heading and two lines, plus the clearance. With the same
  // numbers kicking is drawn down to a top of 398; below that the page ends with punting.
  if (kickingTop + 3 * height + kAccentClearance > page.accentY) return;
  atLeft(kickingTop);
  draw(kKickingList);
}

}  // namespace fb
