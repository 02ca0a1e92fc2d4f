/*
 * Checks the player and team leader lists by drawing them onto a page and reading the labels back.
 * A test adds players, sets their statistics, calls BuildGrids to turn those into grid rows, then
 * Draw for one panel, and reads the result through Lines or NamesOf. That order matters: figures
 * changed after BuildGrids do not reach the grids until it runs again. Separate tests cover line
 * colours, the leader's photo and the choice of a stock figure from positions and statistics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "mainscreen/NewsPanels.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

constexpr int kLabelHeight = 200;
constexpr std::int32_t kTeamText = 0x112233;
constexpr std::int32_t kTeamBack = 0x445566;

// Hand-made tables: a few players whose grid rows hold what the rebuild
// writes for them, as many columns as the lists read.
class LeaderPanelsTest : public ::testing::Test {
 protected:
  // The four teams share one pair of colours, so a colour check tells team-coloured from plain but
  // not one team from another. GenericPhoto is on by default, so a leader without a usable photo
  // gets a stock figure.
  LeaderPanelsTest() {
    geometry.picture1 = NewsRect{100, 500, 7000, 7000};
    geometry.picture2 = NewsRect{7300, 500, 7000, 7000};
    for (int team = 1; team <= 4; ++team) {
      tables.teams.push_back(team);
      TeamRecord& record = tables.LeagueTeams[static_cast<std::size_t>(team)];
      record.abbreviation = std::string("AB") + static_cast<char>('0' + team);
      record.city = std::string("City") + static_cast<char>('A' + team);
      tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].primaryColor = kTeamText;
      tables.MainMenuTeamMisc[static_cast<std::size_t>(team)].secondaryColor = kTeamBack;
    }
    setup.GenericPhoto = 1;
  }

  // Returns the new entry's index, which Entry and Stats take directly. Players count from 1, as
  // the loop in BuildGrids does. The defaults make a running back named John, which the photo and
  // tooltip tests build on.
  int AddPlayer(int team, std::string last, std::string first = "John", std::string offense = "RB",
                std::string defense = "", std::string special = "") {
    NewsEntry& e = tables.entries.emplace_back();
    e.team = team;
    e.player.teamNumber = static_cast<std::uint8_t>(team);
    e.lastName = std::move(last);
    e.firstName = std::move(first);
    e.player.offensePosition = std::move(offense);
    e.player.defensePosition = std::move(defense);
    e.player.specialTeamsPosition = std::move(special);
    e.hasFigures = true;
    // The games are copied from teamGames at this moment; a test that wants another number sets it
    // on the entry afterwards.
    e.stats.games = static_cast<std::uint8_t>(teamGames);
    return tables.DatabaseCount();
  }
  NewsEntry& Entry(int i) { return tables.entries[static_cast<std::size_t>(i)]; }
  PlayerStatLine& Stats(int i) { return Entry(i).stats; }

  // The rows as the rebuild makes them: counts carry the entry index /
  // 100,000 (points / 1,000,000), ratios are plain.
  void BuildGrids() {
    // Clearing first lets a test build the grids again under another statsKind without leaving old
    // rows behind.
    tables.PlayerOffGrid.Clear();
    tables.PlayerDefGrid.Clear();
    tables.PlayerSpeGrid.Clear();
    for (int i = 1; i <= tables.DatabaseCount(); ++i) {
      const NewsEntry& e = Entry(i);
      const PlayerStatLine& s = e.stats;
      // The tie part makes equal counts differ by index. Entries 1 and 2 with 100 attempts become
      // 100.00001 and 100.00002, so a descending order puts the later entry first. With the few
      // players used here it stays far below 1 and cannot change the order of unequal counts.
      const double tie = i / 100000.0;
      // Opens a row with the cells the three grids have in common. Cell 0 leads back from a row to
      // its player, which the coverage test uses to find one row.
      const auto start = [&](NewsGrid& grid) {
        const int row = grid.AddRow();
        grid.Set(row, 0, i);
        grid.Set(row, 1, e.team);
        grid.Set(row, 3, teamGames);
        return row;
      };
      // Kicks are left out of these points. They go into the special teams grid below, so kickers
      // and other scorers are ranked apart.
      const double points = 2 * s.twoPointConversions + 6 * (s.rushingTouchdowns + s.receivingTouchdowns);
      if (s.passAttempts > 0 || s.rushingAttempts > 0 || s.receptions != 0 || points != 0) {
        NewsGrid& g = tables.PlayerOffGrid;
        const int row = start(g);
        if (s.passAttempts > 0) {
          // A passer short of attempts gets a rating of 0, while his yards and touchdowns are
          // still written below. That is how he can be missing from the main list and yet lead
          // others.
          g.Set(row, 5, s.passAttempts < 14 * teamGames ? 0 : ComputePasserRating(s));
          g.Set(row, 9, s.passingTouchdowns + tie);
          g.Set(row, 10, s.passingYards + tie);
          // Rounded to three decimals with no tie part: 12 interceptions in 300 attempts give
          // 0.04.
          g.Set(row, 12, std::round(1000.0 * s.interceptionsThrown / s.passAttempts) / 1000);
        }
        // Without a rushing attempt these cells stay empty, which differs from a count of 0: a
        // back with attempts and no touchdown still gets the small tie part in cell 17.
        if (s.rushingAttempts > 0) {
          g.Set(row, 14, std::round(1000.0 * s.rushingYards / s.rushingAttempts) / 1000);
          g.Set(row, 15, s.rushingAttempts + tie);
          g.Set(row, 16, s.rushingYards + tie);
          g.Set(row, 17, s.rushingTouchdowns + tie);
        }
        if (s.receptions != 0 || s.drops != 0) {
          g.Set(row, 20, s.receptions + tie);
          g.Set(row, 22, s.receivingYards + tie);
          g.Set(row, 24, s.receivingTouchdowns + tie);
        }
        g.Set(row, 28, points + i / 1000000.0);
      }
      if (s.tackles != 0 || s.sacks != 0 || s.interceptions != 0) {
        NewsGrid& g = tables.PlayerDefGrid;
        const int row = start(g);
        g.Set(row, 7, s.sacks + tie);
        g.Set(row, 8, s.interceptions + tie);
        g.Set(row, 9, s.tackles + tie);
        const bool covers = e.player.defensePosition == "CB" || e.player.defensePosition == "S";
        const bool qualifies = statsKind == kReplaySeasonStats && covers && e.coverageTargets > 2 * teamGames;
        // The list runs from the lowest ratio up, so 9999 puts players without a usable ratio
        // behind the real ones. With 16 games more than 32 targets are needed: 40 qualify, 30 do
        // not.
        g.Set(row, 15, qualifies ? std::round(1000.0 * e.coverageCompletions / e.coverageTargets) / 1000 : 9999);
      }
      if (s.fieldGoalsAttempted != 0 || s.extraPointsAttempted != 0 || s.kickReturns != 0) {
        NewsGrid& g = tables.PlayerSpeGrid;
        const int row = start(g);
        g.Set(row, 19, 3 * s.fieldGoalsMade + s.extraPointsMade + tie);
      }
    }
  }

  // Empties the page before drawing, so a test may draw repeatedly and Lines finds labels of the
  // latest panel alone. The standings get one label of known place and size. The context carries
  // statsKind but not teamGames, which reaches the lists through the grids and the players' own
  // games.
  void Draw(LeaderPanel panel) {
    page.lines.clear();
    page.leaderImages = {};
    page.labelHeight = kLabelHeight;
    page.standings.assign(1, NewsLabel{});
    page.standings[0].rect = NewsRect{122, 150, 1680, kLabelHeight};
    NewsPanelContext context{tables, rules, setup, geometry, photoFolder, {}, statsKind};
    PanelCursor cursor(page);
    DrawLeaderPanel(panel, context, cursor);
  }

  // The lines under a list's title: its labels row by row, without the
  // column headers.
  std::vector<std::vector<const NewsLabel*>> Lines(std::string_view title) const {
    // Finds the title by caption and heading colours, then walks the labels after it.
    // Heading-coloured labels before the first row are column headers and are skipped. A centred
    // one is the next title and ends the list, as does any heading after a row, so an empty list
    // gives no lines. The pointers lead into page.lines and are good until the next Draw.
    std::vector<std::vector<const NewsLabel*>> lines;
    auto it = std::find_if(page.lines.begin(), page.lines.end(),
                           [&](const NewsLabel& l) { return l.caption == title && l.HasHeadingColors(); });
    EXPECT_NE(it, page.lines.end()) << title;
    if (it == page.lines.end()) return lines;
    for (++it; it != page.lines.end(); ++it) {
      if (it->HasHeadingColors()) {
        if (it->align == NewsAlign::Center || !lines.empty()) break;
        continue;
      }
      // Labels belong to one row as long as their top edge is the same; a new top starts the next
      // row.
      if (lines.empty() || lines.back().front()->rect.top != it->rect.top) lines.emplace_back();
      lines.back().push_back(&*it);
    }
    return lines;
  }
  // The last names of a list's lines, in order.
  std::vector<std::string> NamesOf(std::string_view title) const {
    std::vector<std::string> names;
    // Label 0 of a row is the rank and label 1 the name; at() throws on a row too short to have
    // one.
    for (const auto& line : Lines(title)) names.emplace_back(TrimmedName(*line.at(1)));
    return names;
  }
  // Five blanks stand before the name in its label: "     Busy" becomes "Busy".
  static std::string TrimmedName(const NewsLabel& label) { return label.caption.substr(5); }

  NewsTables tables;
  LeagueRulesRecord rules;
  ProgramSetupRecord setup;
  NewsGeometry geometry;
  NewsPage page;
  std::filesystem::path photoFolder;
  // Both BuildGrids and Draw read this, so a test that changes it has to rebuild the grids before
  // drawing.
  int statsKind = kRealSeasonStats;
  int teamGames = 16;
};

using NameList = std::vector<std::string>;

TEST_F(LeaderPanelsTest, PassingMainListLeavesOutPassersShortOfAttemptsWhoStillLeadOtherLists) {
  const int shortOfAttempts = AddPlayer(1, "Short", "Al", "QB");
  Stats(shortOfAttempts).passAttempts = 200;  // 14 x 16 = 224 needed
  Stats(shortOfAttempts).completions = 150;
  Stats(shortOfAttempts).passingYards = 3000;
  Stats(shortOfAttempts).passingTouchdowns = 30;
  const int busy = AddPlayer(2, "Busy", "Bo", "QB");
  Stats(busy).passAttempts = 300;
  Stats(busy).completions = 150;
  Stats(busy).passingYards = 2500;
  Stats(busy).interceptionsThrown = 12;
  Stats(busy).passingTouchdowns = 10;
  const int careful = AddPlayer(3, "Careful", "Cy", "QB");
  Stats(careful).passAttempts = 230;
  Stats(careful).completions = 140;
  Stats(careful).passingYards = 2000;
  Stats(careful).interceptionsThrown = 3;
  Stats(careful).passingTouchdowns = 20;
  BuildGrids();
  Draw(LeaderPanel::Passing);

  EXPECT_EQ(NamesOf("Passing"), (NameList{"Careful", "Busy"}));
  EXPECT_EQ(NamesOf("Yards"), (NameList{"Short", "Busy", "Careful"}));
  EXPECT_EQ(NamesOf("Touchdowns"), (NameList{"Short", "Careful", "Busy"}));
  // Fewest interceptions per attempt first; the short passer threw none.
  EXPECT_EQ(NamesOf("Interception%"), (NameList{"Careful", "Busy"}));

  const auto main = Lines("Passing");
  ASSERT_EQ(main.size(), 2U);
  std::vector<std::string> captions;
  for (const NewsLabel* l : main[1]) captions.push_back(l->caption);
  // The ratios come from Busy's figures: 150 / 300 completions are 50.0, 2500 yards over 150
  // completions 16.7, 12 / 300 interceptions 4.0 and 10 / 300 touchdowns 3.3.
  EXPECT_EQ(captions, (std::vector<std::string>{"2", "     Busy", "AB2 ", " 300", " 150", "50.0", " 2500", "16.7", " 0",
                                                " 0", " 0", " 12", "4.0", " 10", "3.3", " 0",
                                                FormatNumber(ComputePasserRating(Stats(busy)), "##0.0"), "  "}));
}

TEST_F(LeaderPanelsTest, EqualCountsListTheHigherDatabaseIndexFirst) {
  const int first = AddPlayer(1, "Early");
  const int second = AddPlayer(2, "Later");
  for (const int i : {first, second}) {
    Stats(i).rushingAttempts = 100;
    Stats(i).rushingYards = 500;
  }
  BuildGrids();
  Draw(LeaderPanel::Rushing);
  // Yards tie at 500 and attempts at 100, so in both lists the tie part alone decides the order.
  EXPECT_EQ(NamesOf("Rushing"), (NameList{"Later", "Early"}));
  EXPECT_EQ(NamesOf("Attempts"), (NameList{"Later", "Early"}));
}

// A list that ends at an empty cell goes on through zero counts, while one
// that ends at a zero statistic stops there.
TEST_F(LeaderPanelsTest, EndTestsStopAtEmptyCellsOrZeroStatistics) {
  const int scorer = AddPlayer(1, "Scorer");
  Stats(scorer).rushingAttempts = 50;
  Stats(scorer).rushingTouchdowns = 2;
  Stats(scorer).tackles = 1;
  // The two differ in nothing but index, so Grinder, added second, stands before Plodder wherever
  // they tie.
  for (const char* name : {"Plodder", "Grinder"}) {
    const int i = AddPlayer(2, name);
    Stats(i).rushingAttempts = 40;
    Stats(i).tackles = 3;
  }
  const int catcher = AddPlayer(3, "Catcher", "Ed", "WR");
  Stats(catcher).receptions = 20;
  Stats(catcher).receivingTouchdowns = 3;
  Stats(catcher).tackles = 2;
  const int rusher = AddPlayer(4, "Rusher", "Ty", "", "DE");
  Stats(rusher).sacks = 4;
  BuildGrids();

  struct Case {
    LeaderPanel panel;
    const char* title;
    NameList names;
  };
  // Rushing touchdowns go on through Grinder and Plodder, who have none, and end before Catcher,
  // whose cell is empty for want of an attempt. The sacks show both end rules on the same data:
  // the Snapshot lists the four players without a sack, while the Defense panel stops after
  // Rusher. Rusher has no tackle, so the tackles list ends before him.
  const Case cases[] = {
      {LeaderPanel::Rushing, "Touchdowns", {"Scorer", "Grinder", "Plodder"}},
      {LeaderPanel::Snapshot, "Sacks", {"Rusher", "Catcher", "Grinder", "Plodder", "Scorer"}},
      {LeaderPanel::Defense, "Sacks", {"Rusher"}},
      {LeaderPanel::Defense, "Tackles", {"Grinder", "Plodder", "Catcher", "Scorer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Draw(c.panel);
    EXPECT_EQ(NamesOf(c.title), c.names);
  }
}

TEST_F(LeaderPanelsTest, OpponentCompletionListEndsAtTheFirstPlayerNotCovering) {
  const auto cover = [&](const char* name, const char* position, int targets, int completions) {
    const int i = AddPlayer(1, name, "X", "", position);
    Stats(i).tackles = 10;
    Entry(i).coverageTargets = targets;
    Entry(i).coverageCompletions = completions;
    return i;
  };
  // These two alone have a covering position and more than 32 targets, so they are the ones to get
  // a ratio in the replay season.
  cover("Safety", "S", 40, 16);   // 0.400
  cover("Corner", "CB", 40, 20);  // 0.500
  cover("Thin", "CB", 30, 6);     // thrown at too rarely: 9999
  // A linebacker whose cell holds a ratio all the same ends the list.
  const int backer = cover("Backer", "LB", 40, 18);

  struct Case {
    int statsKind;
    NameList names;
  };
  // Backer's cell is set to 0.45 in both rounds. In the real season the others hold 9999, so he
  // comes first and the list is empty. In the replay season Safety's 0.400 comes before him, while
  // Corner's 0.500 comes after and is cut off.
  for (const Case& c : {Case{kRealSeasonStats, {}}, Case{kReplaySeasonStats, {"Safety"}}}) {
    SCOPED_TRACE(c.statsKind);
    statsKind = c.statsKind;
    BuildGrids();
    // BuildGrids gives a linebacker 9999, so his cell has to be overwritten after each rebuild and
    // before the draw.
    for (int row = 1; row <= tables.PlayerDefGrid.Rows(); ++row)
      if (tables.PlayerDefGrid.Cell(row, 0) == backer) tables.PlayerDefGrid.Set(row, 15, 0.45);
    Draw(LeaderPanel::Defense);
    EXPECT_EQ(NamesOf("Opponent Comp%"), c.names);
  }
  // The page still holds the last draw, the replay season, so the first line is Safety's: 16 / 40
  // is shown as 40.0.
  EXPECT_EQ(Lines("Opponent Comp%").at(0).at(3)->caption, "40.0");
}

TEST_F(LeaderPanelsTest, LinesTakeTeamColoursForLeadersAndFavourites) {
  const int leader = AddPlayer(1, "Leader");
  const int second = AddPlayer(1, "Second");
  const int free = AddPlayer(2, "Free");
  // The entry keeps team 2 for its grid row, but a player record with team number 0 is shown as a
  // free agent, " FA ".
  Entry(free).player.teamNumber = 0;
  Stats(leader).rushingAttempts = 30;
  Stats(second).rushingAttempts = 20;
  Stats(free).rushingAttempts = 10;
  BuildGrids();

  struct Case {
    int highlight;
    bool favourite;
    bool leaderColoured;
    bool secondColoured;
  };
  // The highlight colours the first line alone. A favourite team colours the lines of all its
  // players, so Second is coloured as well, even with the highlight off. The free agent stays
  // plain throughout.
  const Case cases[] = {{0, false, false, false}, {1, false, true, false}, {0, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.highlight << c.favourite);
    setup.HighlightPlayerLeaders = static_cast<std::uint8_t>(c.highlight);
    rules.FavoriteTeams[1] = c.favourite ? 255 : 0;
    Draw(LeaderPanel::Rushing);
    const auto lines = Lines("Attempts");
    ASSERT_EQ(lines.size(), 3U);
    for (int n = 0; n < 3; ++n) {
      const bool coloured = n == 0 ? c.leaderColoured : n == 1 && c.secondColoured;
      for (const NewsLabel* label : lines[static_cast<std::size_t>(n)]) {
        EXPECT_EQ(label->back, coloured ? kTeamBack : kNewsWhite) << n;
        EXPECT_EQ(label->fore, coloured ? kTeamText : kNewsBlack) << n;
        EXPECT_EQ(label->bold, coloured) << n;
        EXPECT_EQ(label->link, NewsLink::Player);
        EXPECT_EQ(label->target, (std::array{leader, second, free})[static_cast<std::size_t>(n)]);
      }
    }
    EXPECT_EQ(lines[2].at(2)->caption, " FA ");
  }
}

TEST_F(LeaderPanelsTest, LeaderPhotoIsLookedUpOnlyUnderAUsableName) {
  test::TempFolder root;
  photoFolder = root.Path() / "photos";
  std::filesystem::create_directories(photoFolder / "sub");
  const auto write = [&](const std::filesystem::path& file, std::size_t bytes) {
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
  };
  // This is the last-and-first name the lookup falls back to. It exists from the start, so a
  // second draw can find it once the stored name has been replaced.
  write(photoFolder / "Smith_John.jpg", 20);
  // This file and outside.jpg exist and are large enough, so a refusal must come from the path in
  // the name and not from a file that cannot be found.
  write(photoFolder / "sub" / "deep.jpg", 100);
  write(root.Path() / "outside.jpg", 100);

  struct Case {
    const char* stored;
    const char* file;  // made in the photo folder
    std::size_t bytes;
    int genericPhoto;
    NewsImageKind first;
    const char* storedAfter;
    NewsImageKind second;
  };
  using enum NewsImageKind;
  // A photo needs at least 20 bytes: at 19 the name is kept but a stock figure is shown, or
  // nothing when generic photos are off. Trailing blanks in a name are accepted. A leading blank,
  // another extension or a folder part makes the name unusable. The first draw then shows no photo
  // but stores "Smith_John.jpg", and the second draw finds that file.
  const Case cases[] = {
      {"smith.jpg", "smith.jpg", 20, 1, File, "smith.jpg", File},
      {"smith.jpg", "smith.jpg", 19, 1, Stock, "smith.jpg", Stock},
      {"smith.jpg", "smith.jpg", 19, 0, Hidden, "smith.jpg", Hidden},
      {"smith.jpg     ", "smith.jpg", 20, 1, File, "smith.jpg     ", File},
      {" smith.jpg", "smith.jpg", 20, 1, Stock, "Smith_John.jpg", File},
      {"smith.png", "smith.png", 20, 0, Hidden, "Smith_John.jpg", File},
      {"sub/deep.jpg", nullptr, 0, 1, Stock, "Smith_John.jpg", File},
      {"../outside.jpg", nullptr, 0, 1, Stock, "Smith_John.jpg", File},
      {"..\\outside.jpg", nullptr, 0, 1, Stock, "Smith_John.jpg", File},
  };
  const int smith = AddPlayer(1, "Smith");
  Stats(smith).rushingAttempts = 20;
  BuildGrids();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Opening the stream empties an existing file, so smith.jpg has exactly the size its case asks
    // for even though earlier cases wrote it too.
    if (c.file != nullptr) write(photoFolder / c.file, c.bytes);
    setup.GenericPhoto = static_cast<std::uint8_t>(c.genericPhoto);
    Entry(smith).photoFileName = c.stored;
    Draw(LeaderPanel::Rushing);
    EXPECT_EQ(page.leaderImages[0].kind, c.first);
    if (c.first == Stock) {
      EXPECT_EQ(page.leaderImages[0].stockKind, "RB");
    }
    EXPECT_EQ(Entry(smith).photoFileName, c.storedAfter);
    // Nothing is reset between the two draws, so this one works with the name the first may have
    // stored.
    Draw(LeaderPanel::Rushing);
    EXPECT_EQ(page.leaderImages[0].kind, c.second);
    if (c.second == File) {
      EXPECT_EQ(page.leaderImages[0].file.parent_path(), photoFolder);
    }
  }
}

TEST_F(LeaderPanelsTest, LeaderPictureStandsBesideTheListsFirstLine) {
  // The blanks around both names must be gone from the tooltip, which puts one blank of its own at
  // each end.
  const int smith = AddPlayer(1, "Smith  ", "  John");
  Stats(smith).rushingAttempts = 20;
  Stats(smith).games = 1;  // often enough for "Average"
  BuildGrids();
  Draw(LeaderPanel::Rushing);
  const NewsImage& picture = page.leaderImages[0];
  const NewsLabel& rank = *Lines("Rushing").at(0).at(0);
  EXPECT_EQ(picture.toolTip, " John Smith ");
  EXPECT_EQ(picture.rect.height, 490);  // 2.45 label heights
  EXPECT_EQ(picture.rect.width, 438);
  EXPECT_EQ(picture.rect.left, rank.rect.left - 56);
  // The bottom edges line up: the picture is taller than a line and rises above the first one.
  EXPECT_EQ(picture.rect.top + picture.rect.height, rank.rect.top + kLabelHeight);
  // One picture per list; the panel's four lists take the first four.
  EXPECT_EQ(
      std::count_if(page.leaderImages.begin(), page.leaderImages.end(), [](const NewsImage& i) { return i.Visible(); }),
      4);
}

TEST(LeaderFigureKind, FollowsPositionsAndTheRealSeason) {
  struct Case {
    const char* offense;
    const char* defense;
    const char* special;
    int rushes, receptions, passes, tackles, extraPoints, fieldGoals, punts;
    int statsKind;
    const char* kind;
  };
  // Neighbouring rows differ in one figure to mark where the choice turns. With 70 punts, 10 + 20
  // kicks give a punter, but 10 + 25 a kicker. A back with 12 receptions is a runner with 30
  // rushes and a receiver with 5. Three tackles beat 2 + 2 rushes and receptions but not 3 + 2. A
  // guard who also plays tackle on defense needs 5 tackles to count as a defender. The replay rows
  // repeat figures of real season rows and end in another kind. Blanks around a position are
  // ignored.
  const Case cases[] = {
      {"", "", "K-P", 0, 0, 0, 0, 10, 20, 70, kRealSeasonStats, "P"},
      {"", "", "K-P", 0, 0, 0, 0, 10, 20, 70, kReplaySeasonStats, "K"},
      {"", "", "K-P", 0, 0, 0, 0, 10, 25, 70, kRealSeasonStats, "K"},
      {"HB", "", "", 30, 12, 0, 0, 0, 0, 0, kRealSeasonStats, "RB"},
      {"HB", "", "", 5, 12, 0, 0, 0, 0, 0, kRealSeasonStats, "WR"},
      {"HB", "", "", 30, 12, 0, 0, 0, 0, 0, kReplaySeasonStats, "WR"},
      {"QB", "", "", 31, 0, 300, 0, 0, 0, 0, kRealSeasonStats, "QB-RUN"},
      {"QB", "", "", 19, 0, 100, 0, 0, 0, 0, kRealSeasonStats, "QB"},
      {"QB-RB", "", "", 41, 0, 100, 0, 0, 0, 0, kRealSeasonStats, "RB"},
      {"QB-RB", "", "", 21, 0, 100, 0, 0, 0, 0, kRealSeasonStats, "QB-RUN"},
      {"RB-WR", "", "", 9, 10, 0, 0, 0, 0, 0, kRealSeasonStats, "WR"},
      {"TE", "", "", 0, 0, 0, 0, 0, 0, 0, kRealSeasonStats, "WR"},
      {"OT", "", "", 0, 0, 0, 0, 0, 0, 0, kRealSeasonStats, "OL"},
      {"RB", "LB", "", 2, 2, 0, 3, 0, 0, 0, kRealSeasonStats, "LB"},
      {"RB", "LB", "", 3, 2, 0, 3, 0, 0, 0, kRealSeasonStats, "RB"},
      {"OG", "DT", "", 0, 0, 0, 5, 0, 0, 0, kRealSeasonStats, "DL"},
      {"OG", "DT", "", 0, 0, 0, 4, 0, 0, 0, kRealSeasonStats, "OL"},
      {"OG", "DT", "", 0, 0, 0, 5, 0, 0, 0, kReplaySeasonStats, "OL"},
      {" ", " CB ", "", 0, 0, 0, 0, 0, 0, 0, kRealSeasonStats, "DB"},
      {"", "", "LS", 0, 0, 0, 0, 0, 0, 0, kRealSeasonStats, "GENERIC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offense << "/" << c.defense << "/" << c.special << " " << c.kind);
    // A new entry for each case keeps the figures of one row from leaking into the next.
    NewsEntry e;
    e.player.offensePosition = c.offense;
    e.player.defensePosition = c.defense;
    e.player.specialTeamsPosition = c.special;
    e.stats.rushingAttempts = static_cast<std::int16_t>(c.rushes);
    e.stats.receptions = static_cast<std::uint8_t>(c.receptions);
    e.stats.passAttempts = static_cast<std::int16_t>(c.passes);
    e.stats.tackles = static_cast<std::uint8_t>(c.tackles);
    e.stats.extraPointsAttempted = static_cast<std::uint8_t>(c.extraPoints);
    e.stats.fieldGoalsAttempted = static_cast<std::uint8_t>(c.fieldGoals);
    e.stats.punts = static_cast<std::uint8_t>(c.punts);
    EXPECT_EQ(FigureKind(e, c.statsKind), c.kind);
  }
}

// The Snapshot's leaders against the best figures worked out from the
// players themselves.
TEST_F(LeaderPanelsTest, SnapshotFirstLinesShowTheLeaders) {
  // The seed makes a run repeatable with one library, but the standard does not fix how
  // uniform_int_distribution maps its draws. The test therefore works out the leaders from the
  // players instead of expecting set names.
  std::mt19937 draw(34);
  const auto upTo = [&](int most) { return std::uniform_int_distribution<int>(0, most)(draw); };
  for (int i = 0; i < 60; ++i) {
    const int p = AddPlayer(1 + i % 3, "P" + std::to_string(i));
    PlayerStatLine& s = Stats(p);
    s.rushingAttempts = static_cast<std::int16_t>(upTo(3) == 0 ? upTo(300) : 0);
    // Yards come in steps of 100 and other figures in small ranges, so ties are likely and the tie
    // rule gets exercised.
    s.rushingYards = static_cast<std::int16_t>(s.rushingAttempts > 0 ? upTo(15) * 100 : 0);
    s.rushingTouchdowns = static_cast<std::uint8_t>(s.rushingAttempts > 0 ? upTo(3) : 0);
    s.receptions = static_cast<std::uint8_t>(upTo(2) == 0 ? upTo(8) * 10 : 0);
    s.receivingYards = static_cast<std::int16_t>(s.receptions * upTo(12));
    // The largest value, 12 x 10 = 120, fits the 8-bit field; sacks and interceptions depend on a
    // tackle, so "tackles > 0" is enough to tell who has a defensive row.
    s.tackles = static_cast<std::uint8_t>(upTo(1) == 0 ? upTo(12) * 10 : 0);
    s.sacks = static_cast<std::uint8_t>(s.tackles > 0 ? upTo(6) : 0);
    s.interceptions = static_cast<std::uint8_t>(s.tackles > 0 ? upTo(5) : 0);
    s.fieldGoalsAttempted = static_cast<std::uint8_t>(upTo(6) == 0 ? 30 : 0);
    s.fieldGoalsMade = static_cast<std::uint8_t>(s.fieldGoalsAttempted > 0 ? upTo(3) * 10 : 0);
  }
  BuildGrids();
  // Points per game of the teams that played; team 4 has a stale figure
  // but no game, so it is never ranked.
  tables.TeamGrid.Clear();
  // Team 4's 99 would lead the offense if it were ranked. For the defense 10 is taken off, and the
  // lowest figure leads: 17.75 - 10 = 7.75.
  const double perGame[] = {21.25, 30.5, 17.75, 99};
  for (int team = 1; team <= 4; ++team) {
    const int row = tables.TeamGrid.AddRow();
    tables.TeamGrid.Set(row, kTeamGridTeam, team);
    tables.TeamGrid.Set(row, kTeamGridPointsPerGame, perGame[team - 1]);
    tables.TeamGrid.Set(row, kTeamGridPointsAllowedPerGame, perGame[team - 1] - 10);
    tables.TeamGrid.Set(row, kTeamGridPowerPerGame, perGame[team - 1] / 2);
    tables.LeagueTeams[static_cast<std::size_t>(team)].won = team == 4 ? 0 : 2;
  }
  Draw(LeaderPanel::Snapshot);

  struct Leader {
    const char* title;
    bool (*listed)(const PlayerStatLine&);
    double (*figure)(const PlayerStatLine&);
  };
  // The listed tests repeat the conditions under which BuildGrids fills the cells. The scoring
  // figures can leave out two-point conversions and extra points because the players above have
  // none.
  const Leader leaders[] = {
      {"Rushing", [](const PlayerStatLine& s) { return s.rushingAttempts > 0; },
       [](const PlayerStatLine& s) { return static_cast<double>(s.rushingYards); }},
      {"Receiving", [](const PlayerStatLine& s) { return s.receptions > 0; },
       [](const PlayerStatLine& s) { return static_cast<double>(s.receptions); }},
      {"Receiving Yards", [](const PlayerStatLine& s) { return s.receptions > 0; },
       [](const PlayerStatLine& s) { return static_cast<double>(s.receivingYards); }},
      {"Scoring Non-Kickers", [](const PlayerStatLine& s) { return s.rushingAttempts > 0 || s.receptions > 0; },
       [](const PlayerStatLine& s) { return 6.0 * (s.rushingTouchdowns + s.receivingTouchdowns); }},
      {"Scoring Kickers", [](const PlayerStatLine& s) { return s.fieldGoalsAttempted > 0; },
       [](const PlayerStatLine& s) { return 3.0 * s.fieldGoalsMade; }},
      {"Sacks", [](const PlayerStatLine& s) { return s.tackles > 0; },
       [](const PlayerStatLine& s) { return static_cast<double>(s.sacks); }},
      {"Interceptions", [](const PlayerStatLine& s) { return s.tackles > 0; },
       [](const PlayerStatLine& s) { return static_cast<double>(s.interceptions); }},
      {"Tackles", [](const PlayerStatLine& s) { return s.tackles > 0; },
       [](const PlayerStatLine& s) { return static_cast<double>(s.tackles); }},
  };
  for (const Leader& leader : leaders) {
    SCOPED_TRACE(leader.title);
    int best = 0;
    for (int i = 1; i <= tables.DatabaseCount(); ++i) {
      if (!leader.listed(Stats(i))) continue;
      // The later entry wins a tie.
      if (best == 0 || leader.figure(Stats(i)) >= leader.figure(Stats(best))) best = i;
    }
    const auto lines = Lines(leader.title);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(TrimmedName(*lines[0].at(1)), Entry(best).lastName);
    EXPECT_EQ(lines[0].at(3)->caption, LeadingBlankNumber(std::llround(leader.figure(Stats(best)))) + "  ");
  }

  // The team lines' figure is the first label with a decimal point.
  const auto teamFigure = [&](std::string_view title) {
    auto it =
        std::find_if(page.lines.begin(), page.lines.end(), [&](const NewsLabel& l) { return l.caption == title; });
    it =
        std::find_if(it, page.lines.end(), [](const NewsLabel& l) { return l.caption.find('.') != std::string::npos; });
    return it == page.lines.end() ? std::string() : it->caption;
  };
  EXPECT_EQ(teamFigure("Offense"), "30.5 ");
  // The 7.75 is shown with one decimal and rounds up to 7.8.
  EXPECT_EQ(teamFigure("Defense"), "7.8 ");
}

}  // namespace
}  // namespace fb
