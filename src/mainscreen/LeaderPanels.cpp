// The frame of the league leader panels: one list drawn from its row of the
// table in LeaderLists.cpp, and the two steps every player line goes
// through (its opening labels; its links, colours and the leader's picture).

#include <algorithm>
#include <cmath>
#include <string>

#include "mainscreen/LeaderLists.h"
#include "mainscreen/NewsMedia.h"
#include "mainscreen/NewsPanels.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace {

// A leader photo's picture stands this many label heights tall, with the
// proportions of the photos the program ships.
constexpr double kPictureHeightInLabels = 2.45;
// Width over height: a picture 380 high comes out 340 wide.
constexpr double kPictureAspect = 17.0 / 19.0;
// Counts the name without its ".jpg".
constexpr std::size_t kDefaultPhotoNameLength = 26;

// Rounds towards minus infinity, where a plain cast would round towards zero: -0.5 becomes -1.
int Whole(double twips) { return static_cast<int>(std::floor(twips)); }

// L0, T0: where the first standings label stands.
int OriginLeft(const NewsPage& page) { return page.standings.empty() ? 0 : page.standings.front().rect.left; }
int OriginTop(const NewsPage& page) { return page.standings.empty() ? 0 : page.standings.front().rect.top; }

// Turns a table length into twips. `across` matters only for the origin, where it picks left or
// top; elsewhere the base already names the side.
int Resolve(const NewsPanelContext& context, const NewsPage& page, LeaderLength length, bool across) {
  double side = 0;
  switch (length.base) {
    case LeaderBase::Origin:
      return across ? OriginLeft(page) : OriginTop(page);
    case LeaderBase::W1:
      side = context.W1();
      break;
    case LeaderBase::W2:
      side = context.W2();
      break;
    case LeaderBase::H1:
      side = context.H1();
      break;
    case LeaderBase::H2:
      side = context.H2();
      break;
  }
  // The share is rounded down before the overlaps come off, so each overlap removes a whole
  // `kLabelOverlap`.
  return Whole(length.share * side) - length.lessOverlaps * kLabelOverlap;
}

// Returns a reference into the live tables, so sorting through it changes the page's own grid and
// not a copy.
NewsGrid& GridOf(NewsTables& tables, LeaderNewsGrid grid) {
  switch (grid) {
    case LeaderNewsGrid::Offense:
      return tables.PlayerOffGrid;
    case LeaderNewsGrid::Defense:
      return tables.PlayerDefGrid;
    case LeaderNewsGrid::Special:
      return tables.PlayerSpeGrid;
    case LeaderNewsGrid::Team:
      break;
  }
  return tables.TeamGrid;
}

std::string Caption(const LeaderFigure& figure, const LeaderRow& row) {
  std::string text;
  switch (figure.format) {
    case LeaderFormat::Count:
      // The count arrives as a double and is rounded to the nearest whole number, halves away from
      // zero.
      text = LeadingBlankNumber(std::llround(figure.value(row)));
      break;
    case LeaderFormat::OneDecimal:
      text = FormatNumber(figure.value(row), "##0.0");
      break;
    case LeaderFormat::OneDecimalShort:
      text = FormatNumber(figure.value(row), "#0.0");
      break;
    // The value function may be null here and must not be called; the suffix alone becomes the
    // caption.
    case LeaderFormat::Text:
      break;
  }
  return text + figure.suffix;
}

// Guards the indexing of the team tables; 0 and other numbers outside the slots count as no team.
bool IsLeagueTeam(int team) { return team >= 1 && team <= kTeamSlotCount; }

// The grid stays in this list's order afterwards; the next list sorts it
// again, and the page keeps whatever order the last list left.
void DrawList(const LeaderList& list, NewsPanelContext& context, PanelCursor& cursor) {
  NewsPage& page = cursor.Page();
  NewsLabel& title = cursor.AtPlacement(list.title, Resolve(context, page, list.titleWidth, true));
  title.align = NewsAlign::Center;
  PanelCursor::MakeHeading(title);
  for (const LeaderFigure& figure : list.figures) {
    // A figure without a header gets no label in the header row, so a list should head all its
    // figures or none, or the headers shift against the columns.
    if (figure.header == nullptr) continue;
    NewsLabel& header = cursor.NextInRow(figure.header, Resolve(context, page, figure.headerWidth, true));
    header.align = NewsAlign::Right;
    PanelCursor::MakeHeading(header);
  }

  NewsGrid& grid = GridOf(context.tables, list.grid);
  grid.SortRows(list.keyColumn, list.descending);
  // Moves on for each list, even one that ends without a line, so a picture slot depends on the
  // list's place in the table and not on what the earlier lists drew.
  ++cursor.ListImageIndex;
  cursor.LineRank = 0;

  const bool teams = list.grid == LeaderNewsGrid::Team;
  // `LineRank` counts lines drawn, not rows read. Rows passed over do not use up the list's
  // length, and the ranks run on without gaps.
  for (int row = 1; row <= grid.Rows() && cursor.LineRank < list.length; ++row) {
    if (grid.IsEmpty(row, 0)) continue;
    const int id = static_cast<int>(grid.Cell(row, 0));
    // A row naming no entry of the database has nothing to show.
    if (!teams && (id < 1 || id > context.tables.DatabaseCount())) continue;
    // For a player grid the id has been checked by now, so the tests and figures may use `Entry()`
    // freely. A team id has not, and `TeamLeftOut` checks it.
    const LeaderRow leaderRow{context, grid, row, id};
    // Asked before the skip test, so a row that meets both ends the list.
    if (list.end != nullptr && list.end(leaderRow)) break;
    if (list.skip != nullptr && list.skip(leaderRow)) continue;

    // Raised before the line is opened, because the opening labels print it and the finishing step
    // uses it to recognise the leader.
    ++cursor.LineRank;
    if (teams)
      OpenTeamLine(context, cursor, id);
    else
      OpenPlayerLine(context, cursor, id);
    for (const LeaderFigure& figure : list.figures) {
      NewsLabel& label = cursor.NextInRow(Caption(figure, leaderRow), Resolve(context, page, figure.width, true));
      label.align = NewsAlign::Right;
    }
    // Tells the finishing step how many labels belong to this line: the opening ones plus one per
    // figure. A line of the main passing list has 3 + 15 = 18.
    cursor.LineLabelCount = (teams ? 2 : 3) + static_cast<int>(list.figures.size());
    if (teams)
      FinishTeamLine(context, cursor, id);
    else
      FinishPlayerLine(context, cursor, id);
  }
}

// The name a photo is looked for under when the stored one cannot be used.
std::string DefaultPhotoName(const NewsEntry& entry) {
  std::string name(TrimBlanks(entry.lastName));
  name += '_';
  name += TrimBlanks(entry.firstName);
  // The cut can fall just after a blank inside a name, which is why the result is trimmed once
  // more before the extension is added.
  if (name.size() > kDefaultPhotoNameLength) name.resize(kDefaultPhotoNameLength);
  std::string photo(TrimBlanks(name));
  return photo + ".jpg";
}

// Fills the slot of the current list; `FinishPlayerLine` calls it for the first line alone.
void SetLeaderPicture(NewsPanelContext& context, PanelCursor& cursor, int entryIndex, const NewsLabel& firstLabel) {
  const int index = cursor.ListImageIndex;
  if (index < 1 || index > kLeaderImageCount) return;
  NewsPage& page = cursor.Page();
  NewsImage& image = page.leaderImages[static_cast<std::size_t>(index - 1)];
  // Cleared before the entry is checked, so an early return leaves an empty slot and not the
  // previous leader's picture.
  image = NewsImage{};
  if (entryIndex < 1 || entryIndex > context.tables.DatabaseCount()) return;
  NewsEntry& entry = context.tables.entries[static_cast<std::size_t>(entryIndex)];

  image.toolTip = " ";
  image.toolTip.append(TrimBlanks(entry.firstName)).append(" ").append(TrimBlanks(entry.lastName)).append(" ");
  const int labelHeight = page.lines.empty() ? page.labelHeight : page.lines.front().rect.height;
  // With labels 240 high the picture is 588 high and 526 wide.
  image.rect.height = static_cast<int>(std::lround(kPictureHeightInLabels * labelHeight));
  image.rect.width = static_cast<int>(std::lround(kPictureAspect * image.rect.height));
  image.rect.left = firstLabel.rect.left - Whole(0.008 * context.W2());
  // Lines up the bottom of the picture with the bottom of the first line: with a label top of 1000
  // and the sizes above, the picture runs from 652 to 1240.
  image.rect.top = firstLabel.rect.top + labelHeight - image.rect.height;

  if (const auto photo = NewsMediaFile(entry.photoFileName, context.photoFolder, NewsMediaRule::LeaderPhoto)) {
    image.kind = NewsImageKind::File;
    image.file = *photo;
    return;
  }
  // Only the tables in memory change; the roster keeps its name. The new
  // name is looked for from the next painting on.
  if (!NewsMediaNameUsable(entry.photoFileName, NewsMediaRule::LeaderPhoto))
    entry.photoFileName = DefaultPhotoName(entry);
  // Without a photo file, the stock figure is used only if the set-up asks for it; otherwise the
  // image keeps its default kind.
  if (context.setup.GenericPhoto == 1) {
    image.kind = NewsImageKind::Stock;
    image.stockKind = FigureKind(entry, context.StatsKind);
  }
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace

void DrawLeaderPanel(LeaderPanel panel, NewsPanelContext& context, PanelCursor& cursor) {
  for (const LeaderList& list : LeaderListsOf(panel)) {
    // Both placements must be set before `DrawList`, whose first step puts the title there.
    cursor.PlacementLeft = Resolve(context, cursor.Page(), list.left, true);
    cursor.PlacementTop = Resolve(context, cursor.Page(), list.top, false);
    DrawList(list, context, cursor);
  }
}

// Lays the three opening labels that `DrawList` counts for a player: rank, name and team. The
// entry is used as an index unchecked, so the caller must have tested it.
void OpenPlayerLine(NewsPanelContext& context, PanelCursor& cursor, int entry) {
  const NewsEntry& e = context.tables.entries[static_cast<std::size_t>(entry)];
  NewsLabel& rank = cursor.StartLine(PlainNumber(cursor.LineRank), Whole(0.025 * context.W1()), cursor.LineRank == 1);
  rank.align = NewsAlign::Right;
  // Names are cut at 14 characters; shorter ones pass unchanged.
  cursor.NextInRow("     " + e.lastName.substr(0, 14), Whole(0.187 * context.W1()));
  const int team = e.player.teamNumber;
  // Stays in place when the team number names no league slot.
  std::string teamCaption = " FA ";
  if (IsLeagueTeam(team)) teamCaption = context.tables.LeagueTeams[static_cast<std::size_t>(team)].abbreviation + " ";
  cursor.NextInRow(std::move(teamCaption), Whole(0.043 * context.W1()));
}

void FinishPlayerLine(NewsPanelContext& context, PanelCursor& cursor, int entry) {
  // A count of 0 is read as the default of four labels.
  const int count = cursor.LineLabelCount == 0 ? 4 : cursor.LineLabelCount;
  // Put back to the default at once, so one list's count does not carry over to a line whose
  // caller sets none.
  cursor.LineLabelCount = 4;
  const int last = cursor.LineLabelIndex();
  // Counts back from the last label and stops at the first: last 20 with 4 labels starts at 17,
  // last 3 with 4 labels starts at 1.
  const int first = std::max(1, last - count + 1);
  if (last < first) return;

  const bool known = entry >= 1 && entry <= context.tables.DatabaseCount();
  const int team = known ? context.tables.entries[static_cast<std::size_t>(entry)].player.teamNumber : 0;
  bool teamColors = false;
  if (IsLeagueTeam(team)) {
    const bool leads = context.setup.HighlightPlayerLeaders == 1 && cursor.LineRank == 1;
    // A favourite team's players are coloured at any rank, a leader only at rank 1 with the option
    // on.
    teamColors = leads || context.rules.FavoriteTeams[static_cast<std::size_t>(team)] != 0;
  }
  const TeamMiscRecord* misc =
      IsLeagueTeam(team) ? &context.tables.MainMenuTeamMisc[static_cast<std::size_t>(team)] : nullptr;
  // A team without usable colours is drawn like any other line.
  if (misc != nullptr && misc->secondaryColor >= kNoTeamColor) teamColors = false;

  for (int n = first; n <= last; ++n) {
    NewsLabel& label = cursor.Label(n);
    label.link = NewsLink::Player;
    label.target = entry;
    // Must come before the colours: `misc` is null for a player without a league team, whose
    // labels get the link and keep the colours they have.
    if (!IsLeagueTeam(team)) continue;
    label.back = teamColors ? misc->secondaryColor : kNewsWhite;
    label.fore = teamColors ? misc->primaryColor : kNewsBlack;
    if (teamColors) label.bold = true;
  }

  if (cursor.LineRank == 1) SetLeaderPicture(context, cursor, entry, cursor.Label(first));
}

// Not the box score's picture kind: here a halfback who ran more than he
// caught is pictured as a running back.
std::string_view FigureKind(const NewsEntry& entry, int statsKind) {
  // The test reads the real season, which the entry holds only while the
  // page shows it.
  static const PlayerStatLine kNoFigures{};
  // In any other season the counts are all 0, so the position decides alone: "QB-RB" gives "QB",
  // "K-P" gives "K" and "HB" gives "WR".
  const PlayerStatLine& s = statsKind == kRealSeasonStats ? entry.stats : kNoFigures;
  std::string_view offense = TrimBlanks(entry.player.offensePosition);
  const std::string_view defense = TrimBlanks(entry.player.defensePosition);
  const std::string_view special = TrimBlanks(entry.player.specialTeamsPosition);

  if (!offense.empty() && !defense.empty()) {
    const int defensive = s.tackles + s.interceptions;
    // A two-way player at one of these positions counts as a defender with under 5 attempts and
    // catches and over 2 tackles and interceptions; 4 carries and 3 tackles qualify. At other
    // positions it takes more than 4 tackles and interceptions.
    const bool defender = IsOneOf(offense, {"QB", "RB", "WR", "TE", "QB-RB", "TE-WR"})
                              ? s.rushingAttempts + s.receptions + s.passAttempts < 5 && defensive > 2
                              : defensive > 4;
    // Emptying the offensive position sends him into the defensive branch below.
    if (defender) offense = {};
  }

  if (offense.empty()) {
    if (defense.empty()) {
      if (special == "P") return "P";
      if (special == "K") return "K";
      // Kicks weigh double: 20 attempts against 45 punts give "P", against 40 punts "K".
      if (special == "K-P") return 2 * (s.extraPointsAttempted + s.fieldGoalsAttempted) < s.punts ? "P" : "K";
      return "GENERIC";
    }
    if (IsOneOf(defense, {"DE", "DL", "DT"})) return "DL";
    if (IsOneOf(defense, {"DE-LB", "LB", "OLB", "ILB"})) return "LB";
    return "DB";
  }

  const double rushes = s.rushingAttempts;
  // Both bounds must be passed: with 400 passes it takes 41 rushes, with 100 passes 20.
  if (offense == "QB") return rushes > s.passAttempts / 10.0 && rushes > 19 ? "QB-RUN" : "QB";
  if (offense == "QB-RB") {
    // With 100 passes, 41 rushes give "RB", 21 to 40 "QB-RUN" and 20 or fewer "QB".
    if (rushes > 0.4 * s.passAttempts) return "RB";
    if (rushes > 0.2 * s.passAttempts) return "QB-RUN";
    return "QB";
  }
  if (offense == "RB") return "RB";
  if (offense == "WR") return "WR";
  if (offense == "RB-WR") return rushes < s.receptions ? "WR" : "RB";
  if (offense == "TE-WR" || offense == "TE") return "WR";
  // A tie goes to "WR" here but to "RB" for "RB-WR" above.
  if (offense == "HB") return s.receptions < rushes ? "RB" : "WR";
  return "OL";
}

}  // namespace fb
