/*
 * Fills the standings side of the news page and the captions around it with plain labels, images
 * and grid rows, taken from the league tables. The steps build on what the page already holds: the
 * label height must be set before any standings or playoff labels are laid out, and the games
 * grids and the panel origin are measured from those labels. Rows are chained, each label being
 * placed from the last one added, so skipped teams or matchups leave no gap. The heading pass
 * reads the panel's finished lines.
 */
#include "mainscreen/NewsPainting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "mainscreen/NewsMedia.h"
#include "mainscreen/NewsPanels.h"
#include "platform/Cp1252.h"
#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);
// Ten blanks before a division's name and a team's city leave room for the
// leader's logo.
constexpr std::string_view kLogoRoom = "          ";
constexpr int kCityFieldWidth = 15;

int Twips(double value) { return static_cast<int>(std::lround(value)); }

std::string WithSeparator(const fs::path& folder) {
  // Normalising works on the text alone and never looks at the disk. The closing separator lets a
  // prefix test match whole folder names, so "seasons" is not taken for the start of "seasons2".
  std::string text = folder.lexically_normal().string();
  if (text.empty() || text.back() != kSeparator) text += kSeparator;
  return text;
}

std::string City(const TeamCityTable& cities, int team) {
  // The number is checked first because it indexes the table; a team outside 1 to kTeamSlotCount
  // gives an empty name.
  if (team < 1 || team > kTeamSlotCount) return {};
  return std::string(TrimBlanks(cities[team]));
}

// A number as the captions have always shown it: the digits and a blank.
std::string NewsPaintingCount(int value) { return std::to_string(value); }

// The record's 15-character city field as stored, padded where it is short.
std::string CityField(const TeamRecord& team) {
  std::string field = team.city.substr(0, kCityFieldWidth);
  field.resize(kCityFieldWidth, ' ');
  return field;
}

NewsLabel& AddStandingsLabel(NewsPage& page, std::string caption, NewsRect rect) {
  // The returned reference points into a growing vector, so it must be finished with before the
  // next standings label is added.
  NewsLabel& label = page.standings.emplace_back();
  label.caption = std::move(caption);
  label.rect = rect;
  return label;
}

// Places a label at the right of the last one, `LabelOverlap` inside it.
NewsLabel& NextStandingsLabel(NewsPage& page, std::string caption, int width) {
  // The list must already hold a label. Its rectangle is copied, so it stays good while the list
  // grows.
  const NewsRect before = page.standings.back().rect;
  return AddStandingsLabel(page, std::move(caption),
                           NewsRect{before.Right() - kLabelOverlap, before.top, width, page.labelHeight});
}

bool TeamPlayed(const TeamRecord& team) { return team.won + team.lost + team.tied > 0; }

// `DivisionLeaderImage` of the division, above the leader's city.
void PlaceLeaderLogo(const StandingsSources& sources, int division, int team, const NewsRect& cityRect,
                     NewsPage& page) {
  // Divisions count from 1 and the images from 0. The square is one and a half label heights wide
  // and its foot touches the top of the city label: with a height of 200 and a city at 1000, it
  // runs from 700 to 1000.
  NewsImage& image = page.divisionLogos[static_cast<std::size_t>(division - 1)];
  const int side = Twips(1.5 * page.labelHeight);
  image = NewsImage{};
  image.rect = NewsRect{cityRect.left, cityRect.top - side, side, side};
  const auto file = NewsMediaFile(sources.tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].logoFileName,
                                  sources.logoFolder, NewsMediaRule::StandingsLogo);
  // Without a usable file the image keeps its place but stays Hidden.
  if (!file) return;
  image.kind = NewsImageKind::File;
  image.file = *file;
}

// A shown division: its heading row and its team rows.
void DrawDivision(const StandingsSources& sources, int division, int left, int top, double W, NewsPage& page) {
  const int h = page.labelHeight;
  // The six columns add up to 0.48 of the width before the overlaps. For 7000 twips that is 1680 +
  // 3 * 280 + 2 * 420 = 3360, less five overlaps of 7, which stays inside the left half.
  const int nameWidth = Twips(0.24 * W);
  const int countWidth = Twips(0.04 * W);
  const int pointsWidth = Twips(0.06 * W);

  auto heading = [](NewsLabel& label, NewsAlign align) -> NewsLabel& {
    PanelCursor::MakeHeading(label);
    label.align = align;
    return label;
  };
  heading(AddStandingsLabel(page, std::string(kLogoRoom) + sources.divisionNames[division],
                            NewsRect{left, top, nameWidth, h}),
          NewsAlign::Left);
  heading(NextStandingsLabel(page, "  W ", countWidth), NewsAlign::Right);
  heading(NextStandingsLabel(page, "  L ", countWidth), NewsAlign::Right);
  heading(NextStandingsLabel(page, "  T ", countWidth), NewsAlign::Right);
  heading(NextStandingsLabel(page, "  Pts ", pointsWidth), NewsAlign::Right);
  heading(NextStandingsLabel(page, "  Opp  ", pointsWidth), NewsAlign::Right);

  const int teamCount = sources.tables.DivisionTeamCount[division];
  // The smallest of the three limits keeps the rank within the order table and the rows within
  // their limit, even if the stored team count is larger.
  const int ranks = std::min({teamCount, kLargestDivision, kDivisionRowLimit});
  bool leaderFound = false;
  for (int rank = 1; rank <= ranks; ++rank) {
    const int team = sources.standings.DivisionOrder[division][rank];
    // An order entry with no valid team, or with a team that now belongs to another division, is
    // passed over; the next row closes up because it is placed from the last label.
    if (team < 1 || team > kTeamSlotCount || sources.standings.DivisionOfTeam[team] != division) continue;
    const TeamRecord& record = sources.tables.LeagueTeams[static_cast<std::size_t>(team)];
    const TeamMiscRecord& misc = sources.tables.MainMenuTeamMisc[static_cast<std::size_t>(team)];

    const NewsLabel& before = page.standings.back();
    int rowTop = before.rect.top + before.rect.height - kLabelOverlap;
    // The last heading's caption marks the first team row, which gets a small extra gap. With h =
    // 200 and a heading at 119, that row starts at 119 + 200 - 7 + 20 = 332. Changing the "Opp"
    // caption would lose the gap.
    if (TrimBlanks(before.caption) == "Opp") rowTop += Twips(0.1 * h);
    // Remembered as an index, since references into the list may not outlive the labels added
    // next.
    const std::size_t first = page.standings.size();
    const NewsRect cityRect{left, rowTop, nameWidth, h};
    AddStandingsLabel(page, std::string(kLogoRoom) + CityField(record), cityRect);
    NextStandingsLabel(page, NewsPaintingCount(record.won) + " ", countWidth).align = NewsAlign::Right;
    NextStandingsLabel(page, NewsPaintingCount(record.lost) + " ", countWidth).align = NewsAlign::Right;
    NextStandingsLabel(page, NewsPaintingCount(record.tied) + " ", countWidth).align = NewsAlign::Right;
    NextStandingsLabel(page, NewsPaintingCount(record.Total(kPointsScored)) + " ", pointsWidth).align =
        NewsAlign::Right;
    NextStandingsLabel(page, NewsPaintingCount(record.Total(kPointsAllowed)) + "  ", pointsWidth).align =
        NewsAlign::Right;

    // The leader is the first team in the order with a win or a tie, not simply rank 1, so a
    // division where no team has either shows no logo.
    const bool leader = !leaderFound && record.won + record.tied > 0;
    if (leader) {
      leaderFound = true;
      PlaceLeaderLogo(sources, division, team, cityRect, page);
    }
    // A real secondary colour is required in each case. Beyond that, one reason is enough: a
    // highlighted leader, a favourite team, or the option for all teams.
    const bool ownColors =
        misc.secondaryColor < kNoTeamColor &&
        ((leader && sources.setup.HighlightDivisionLeaders != 0 && TeamPlayed(record)) ||
         sources.rules.FavoriteTeams[static_cast<std::size_t>(team)] != 0 || sources.rules.AllTeamsOption != 0);
    for (std::size_t i = first; i < page.standings.size(); ++i) {
      NewsLabel& label = page.standings[i];
      // Each label of the row carries the link, so a click on a number opens the same team as a
      // click on the city.
      label.link = NewsLink::Team;
      label.target = team;
      if (!ownColors) continue;
      label.back = misc.secondaryColor;
      label.fore = misc.primaryColor;
      label.bold = true;
    }
  }
}

// During the walk: whether a division goes to the head of the second
// column.
bool StartsSecondColumn(const NewsTables& tables, int division, int shown, int divisionsWithTeams, int top, int h,
                        double H) {
  const double limit = 0.72 * H;
  const int nextCount = division < kDivisionCount ? tables.DivisionTeamCount[division + 1] : 0;
  // A division needs its heading plus one label height for each team. With H = 7000 the limit is
  // 5040; five teams at h = 200 starting at 4000 would reach 5200 and so move over. The remaining
  // tests split small leagues evenly, for example before the third of four divisions; the count
  // shown already includes the division being placed.
  return (1 + tables.DivisionTeamCount[division]) * h + top > limit || (1 + nextCount) * h + top > limit ||
         (shown == 2 && divisionsWithTeams == 2) || (shown == 3 && divisionsWithTeams == 4) ||
         (shown == 4 && divisionsWithTeams == 6) || (shown == 3 && division == 4 && divisionsWithTeams == 5);
}

std::string WeekText(int week) {
  std::string text = std::to_string(week);
  // Pads to two characters so the weeks line up: 7 becomes " 7" and 12 stays as it is.
  if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
  return text;
}

std::string RecordText(const TeamRecord& team) {
  // A team without games gets no brackets at all. Otherwise ties appear only when there are some:
  // " (10-6)" or " (10-5-1)".
  if (!TeamPlayed(team)) return {};
  std::string text = " (" + NewsPaintingCount(team.won) + "-" + NewsPaintingCount(team.lost);
  if (team.tied > 0) text += "-" + NewsPaintingCount(team.tied);
  return text + ")";
}

const TeamRecord& TeamOf(const NewsTables& tables, int team) {
  // Static, so the reference returned for an invalid team number stays valid after the call.
  static const TeamRecord kNone{};
  if (team < 1 || team >= static_cast<int>(tables.LeagueTeams.size())) return kNone;
  return tables.LeagueTeams[static_cast<std::size_t>(team)];
}

}  // namespace

LabelTexts LeagueFolderTexts(const fs::path& leagueFolder, const fs::path& seasonsFolder) {
  const std::string full = WithSeparator(leagueFolder);
  std::string shown = Utf8ToCp1252(full);
  if (!seasonsFolder.empty()) {
    const std::string root = WithSeparator(seasonsFolder);
    // A season of the seasons folder goes by its own name, as the season
    // chooser lists it.
    if (full.size() > root.size() && full.starts_with(root)) shown = FolderOwnName(leagueFolder);
  }
  return {" " + shown + " ", "  League Folder: " + Utf8ToCp1252(full) + "  "};
}

std::string FolderOwnName(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  // A path that ends in a separator has an empty file name, so its parent is the folder meant:
  // "a/b/" becomes "a/b" and gives "b".
  if (!normal.has_filename()) normal = normal.parent_path();
  return Utf8ToCp1252(normal.filename().string());
}

LabelTexts CurrentLeagueTexts(std::string_view leagueName, const fs::path& leagueFolder) {
  return {" " + std::string(TrimBlanks(leagueName)) + " ", "  " + FolderOwnName(leagueFolder) + "  "};
}

bool LeagueNameUsable(std::string_view leagueName) { return TrimBlanks(leagueName).size() >= 5; }

// Whole-number division: a picture 7000 twips high gives labels of 200, and the font size follows
// from that as about 6.9 points.
int NewsLabelHeight(const NewsGeometry& geometry) { return geometry.picture1.height / 35; }

double NewsLabelFontSize(int labelHeight) { return labelHeight / 29.0; }

int DivisionAtPosition(int position) {
  // Positions 4 and 5 show divisions 7 and 8, and positions 6 to 8 show divisions 4 to 6. The
  // table only reorders these five, so no division is lost or shown twice.
  constexpr std::array<int, 5> kMiddle = {7, 8, 4, 5, 6};
  if (position >= 4 && position <= 8) return kMiddle[static_cast<std::size_t>(position - 4)];
  return position;
}

void LayOutDivisionStandings(const StandingsSources& sources, const NewsGeometry& geometry, NewsPage& page) {
  const double W = geometry.picture1.width;
  const double H = geometry.picture1.height;
  const int h = page.labelHeight;
  const NewsTables& tables = sources.tables;

  int divisionsWithTeams = 0;
  for (int d = 1; d <= kDivisionCount; ++d)
    if (tables.DivisionTeamCount[d] >= 1) ++divisionsWithTeams;

  // The walk over the display positions.
  int left = static_cast<int>(0.015 * W);
  int shown = 0;
  std::array<bool, kDivisionCount + 1> done{};
  // The stored position is forced into range before it starts the walk, so a bad setting cannot
  // index outside the tables.
  const int firstPosition = std::clamp<int>(sources.rules.StandingsScrollPosition, 1, kDivisionCount);
  for (int position = firstPosition; position <= kDivisionCount && shown < kShownDivisionLimit; ++position) {
    const int division = DivisionAtPosition(position);
    if (tables.DivisionTeamCount[division] < 1 || done[static_cast<std::size_t>(division)]) continue;
    ++shown;
    int top = Twips(0.017 * W);
    // Later divisions start 332 twips below the last label drawn, so a label ending at 1500 puts
    // the next heading at 1832.
    if (shown > 1) top = page.standings.back().rect.Bottom() - 8 + 340;
    if (left == 0) left = Twips(0.013 * W);
    if (StartsSecondColumn(tables, division, shown, divisionsWithTeams, top, h, H)) {
      // A left edge this large means the second column is already in use: at W = 7000 the columns
      // start near 105 and at 3570. There is no third column, so the walk ends, and the count is
      // taken back because this division was not drawn; the scroll test below relies on that.
      if (left > 999) {
        --shown;
        break;
      }
      top = Twips(0.017 * W);
      left = Twips(0.51 * W);
    }
    done[static_cast<std::size_t>(division)] = true;
    DrawDivision(sources, division, left, top, W, page);
  }

  // The scroll, centred near the foot of the picture.
  NewsStandingsScroll& scroll = page.scroll;
  scroll = NewsStandingsScroll{};
  scroll.rect = geometry.standingsScroll;
  scroll.rect.left = (geometry.picture1.width - scroll.rect.width) / 2;
  scroll.rect.top = Twips(H - 1.5 * scroll.rect.height);
  // Divisions scrolled past are not in the count either, so the scroll stays visible after it has
  // been moved. Its value counts from 0 while positions count from 1: with eight divisions and
  // first position 3, the value is 2 and the maximum 7.
  if (shown < divisionsWithTeams) {
    scroll.visible = true;
    scroll.maximum = divisionsWithTeams - 1;
    scroll.value = std::min(firstPosition - 1, scroll.maximum);
  }
}

void LayOutPlayoffMatchups(const PlayoffRecord& bracket, const TeamCityTable& cities, const NewsGeometry& geometry,
                           NewsPage& page) {
  constexpr int kLeft = 100;
  const int h = page.labelHeight;
  const int width = Twips(0.49 * geometry.picture1.width - kLeft + 10);
  NewsLabel& title = AddStandingsLabel(page, "  Playoffs", NewsRect{kLeft, 100, width, h});
  title.back = kNewsBlack;
  title.fore = kNewsWhite;

  bool first = true;
  for (int game = 1; game <= kBracketGames; ++game) {
    const int visitor = bracket.PlayoffVisitorTeams[game];
    const int home = bracket.PlayoffHomeTeams[game];
    // A matchup whose teams are not both known is skipped before it can use up a row or the first
    // row's extra gap.
    if (visitor < 1 || visitor > kTeamSlotCount || home < 1 || home > kTeamSlotCount) continue;
    // With h = 200 and the title at 100, the first matchup is at 100 + 240 + 100 = 440 and the
    // second at 680.
    int top = Twips(page.standings.back().rect.top + 1.2 * h);
    if (first) top += Twips(0.5 * h);
    first = false;
    NewsLabel& label = AddStandingsLabel(page, " " + City(cities, visitor) + " @ " + City(cities, home),
                                         NewsRect{kLeft, top, width, h});
    // An unplayed game keeps its "@" caption and has no link; a played one has its caption
    // replaced by the scores and opens its box score.
    if (!bracket.GamePlayed(game)) continue;
    label.caption = " " + City(cities, visitor) + " " + NewsPaintingCount(bracket.PlayoffVisitorScores[game]) + "  " +
                    City(cities, home) + " " + NewsPaintingCount(bracket.PlayoffHomeScores[game]);
    label.link = NewsLink::PlayoffBox;
    label.target = bracket.PlayoffBoxNumbers[game];
  }
}

void DecorateHeadingLines(NewsPage& page, int viewPosition) {
  const std::size_t count = std::min<std::size_t>(page.lines.size(), kLineLabelLimit);
  for (std::size_t i = 0; i < count; ++i) {
    NewsLabel& label = page.lines[i];
    // A label that follows a number is part of a numbered row, so it is not taken for a title even
    // in heading colours.
    const bool afterNumber = i > 0 && LeadingNumber(page.lines[i - 1].caption) > 0;
    // Longer text without a leading number is what marks a title; column heads of up to four
    // characters stay plain, and so do the views past kPlayoffsView. Captions are changed in
    // place, so this belongs after the panel is complete.
    if (label.HasHeadingColors() && LeadingNumber(label.caption) == 0 && TrimBlanks(label.caption).size() > 4 &&
        !afterNumber && viewPosition <= kPlayoffsView)
      label.caption = "--- " + label.caption + " ---";
    label.visible = true;
  }
}

int LastStandingsRowTop(const NewsPage& page) {
  int top = 0;
  // The largest top is needed, not the last label's, because the second column can end higher than
  // the first.
  for (const NewsLabel& label : page.standings) top = std::max(top, label.rect.top);
  return top;
}

int VisitorScore(std::string_view scoreText) {
  int score = 0;
  // Reads at most two digits and stops at the first other character, so "7-24" gives 7 and "24-17"
  // gives 24. Text that starts with no digit gives 0.
  for (std::size_t i = 0; i < scoreText.size() && i < 2; ++i) {
    const auto c = static_cast<unsigned char>(scoreText[i]);
    if (!std::isdigit(c)) break;
    score = score * 10 + (c - '0');
  }
  return score;
}

std::string HomeScoreText(std::string_view scoreText) {
  std::string_view trimmed = TrimBlanks(scoreText);
  // The last two characters hold the home score, with the dash in front when it has one digit:
  // "24-17" gives "17", and "24-7" gives "-7" and then "7".
  if (trimmed.size() > 2) trimmed = trimmed.substr(trimmed.size() - 2);
  if (trimmed.starts_with('-')) trimmed.remove_prefix(1);
  return std::string(trimmed);
}

void FillGamesGrids(const Schedule& schedule, const TeamCityTable& cities, const NewsTables& tables,
                    const NewsGeometry& geometry, NewsPage& page) {
  page.recentGames = NewsGamesGrid{};
  page.upcomingGames = NewsGamesGrid{};
  const int h = page.labelHeight;
  const int H = geometry.picture1.height;
  const int T = LastStandingsRowTop(page);
  // Both grids were just reset, so leaving here keeps them hidden when there are no standings or
  // fewer than two label heights remain below the last row's top.
  if (page.standings.empty() || T + 2 * h > H) return;

  const double W = geometry.picture1.width;
  const int slabLeft = page.standings.front().rect.left;
  NewsRect rect;
  rect.left = slabLeft;
  rect.width = Twips(0.49 * W - slabLeft + 10);
  rect.top = Twips(T + 1.8 * h);
  rect.height = std::max(200, H - rect.top - 200);
  // The scroll must be laid out before this call. With T = 4000, h = 200 and H = 7000, the grids
  // start at 4360 and are 2440 high; a visible scroll of 264 cuts that to 1912.
  if (page.scroll.visible) rect.height = std::max(0, rect.height - 2 * page.scroll.rect.height);

  const int games = std::min(schedule.ScheduleGameCount(), kNewsScheduleGames);
  auto game = [&](int g) -> const ScheduleGame& { return schedule.ScheduleGames[static_cast<std::size_t>(g - 1)]; };

  NewsGamesGrid& recent = page.recentGames;
  recent.visible = true;
  recent.rect = rect;
  recent.heading = "Recent Games";
  // Newest first: weeks run backwards, and so do the games within a week. Each row keeps its
  // schedule number, since its place in the grid no longer tells which game it is.
  for (int week = kLastScheduleWeek; week >= kFirstScheduleWeek; --week) {
    for (int g = games; g >= 1; --g) {
      const ScheduleGame& played = game(g);
      if (played.Week != week || played.GameStatus != kGamePlayed) continue;
      recent.rows.push_back({g, "Week " + WeekText(week),
                             " " + City(cities, played.VisitorTeam) + " " +
                                 NewsPaintingCount(VisitorScore(played.ScoreText)) + " " +
                                 City(cities, played.HomeTeam) + " " + HomeScoreText(played.ScoreText)});
    }
  }

  NewsGamesGrid& upcoming = page.upcomingGames;
  upcoming.visible = true;
  upcoming.rect = rect;
  // Only the left edge differs, so the two grids stand side by side with the same top and size.
  upcoming.rect.left = Twips(0.51 * W);
  upcoming.heading = "Upcoming Games";
  upcoming.textLeftAligned = true;
  for (int week = kFirstScheduleWeek; week <= kLastScheduleWeek; ++week) {
    for (int g = 1; g <= games; ++g) {
      const ScheduleGame& next = game(g);
      // Upcoming games run forwards in time and take both unplayed states; a weekday above 7 keeps
      // a game out of the list.
      if (next.Week != week || (next.GameStatus != kGameUnplayed && next.GameStatus != kGamePlayNext) ||
          next.Weekday > 7)
        continue;
      upcoming.rows.push_back({g, " Week " + WeekText(week),
                               City(cities, next.VisitorTeam) + RecordText(TeamOf(tables, next.VisitorTeam)) + " @ " +
                                   City(cities, next.HomeTeam) + RecordText(TeamOf(tables, next.HomeTeam))});
    }
  }
}

int PanelOriginLeft(const NewsPage& page) {
  // The panel starts level with the first standings label, so the standings must be laid out
  // first; without them a fixed start is used.
  return page.standings.empty() ? kPanelPlacementStart : page.standings.front().rect.left;
}

int PanelOriginTop(const NewsPage& page) {
  return page.standings.empty() ? kPanelPlacementStart : page.standings.front().rect.top;
}

}  // namespace fb
