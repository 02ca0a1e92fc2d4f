/*
 * Draws the news page of one team through DrawTeamPage and checks the labels, links, colours and
 * pictures left in a NewsPage. The suite loads a generated league and one team once; each test
 * then works on its own copy of that team. The order in a test is to change the side, call
 * BuildTables, which copies players and figures out of it, and then call Draw. Draw replaces the
 * page, so label pointers taken from Find or ListLines hold only until the next Draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mainscreen/NewsPanels.h"
#include "platform/RecordFile.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/TeamList.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

constexpr int kTeam = 2;

// One team of a generated league, loaded once; each test draws the page of
// a copy that it may change.
class TeamPage : public ::testing::Test {
 protected:
  // The team list comes first because its TeamCities go into the context that LoadTeam reads, as
  // do the rules, parks and era tables. LoadTeam runs last and is asserted, since every test
  // copies its result.
  static void SetUpTestSuite() {
    league_ = new test::TestLeague(4, 11);
    ScriptedPrompt prompt;
    LeagueTeamList list;
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(league_->Folder(), list, prompt, options);
    LeagueRulesContext rulesContext;
    rulesContext.leagueFolder = league_->Folder();
    rulesContext.photosRoot = league_->Root() / "PlayerPhotos";
    rules_ = new LeagueRulesRecord;
    // When the rules do not load, the record keeps its default values and the suite goes on with
    // those.
    if (auto loaded = LoadLeagueRules(rulesContext, prompt)) *rules_ = loaded->rules;
    EraTables era;
    LoadLeagueEraTable(league_->ProgramFolder(), era);
    ParkTable parks;
    LoadParks(league_->ProgramFolder(), parks);
    loaded_ = new PlaySide;
    TeamLoadContext context{league_->Folder(), *rules_, list.TeamCities, parks, era, prompt};
    ASSERT_TRUE(LoadTeam(*loaded_, kTeam, context));
  }
  // Deleting is also right when set-up stopped early, as the pointers start out null and deleting
  // null does nothing.
  static void TearDownTestSuite() {
    delete loaded_;
    delete rules_;
    delete league_;
  }

  // Fresh copies keep one test's changes from reaching the next. Level "P" outside the playoffs is
  // the state in which the page tells seeds and wild cards; tests that need another state change
  // it afterwards. Ordinal texts exist for 1 to 3 only, so division places in the tests stay
  // within that range.
  void SetUp() override {
    side = std::make_unique<PlaySide>(*loaded_);
    rules = *rules_;
    rules.LeagueLevel = "P";
    rules.IsPlayoffFolder = 0;
    geometry = LayOutNewsArea(14850, 9000, 600);
    ordinals[1] = "1st";
    ordinals[2] = "2nd";
    ordinals[3] = "3rd";
  }

  // The tables a rebuild leaves for this one team: an entry per slot (entry
  // index = slot) and a row in each grid for every player of the team, the
  // ranked columns filled only for players with that figure.
  void BuildTables(int statsKind) {
    // Starting from empty tables lets a test call this repeatedly; otherwise entries and rows
    // would pile up and an entry's index would no longer be its slot.
    tables = NewsTables{};
    tables.StatsKind = statsKind;
    tables.NewsStatsKind = statsKind;
    const auto set = statsKind == kReplaySeasonStats ? StatsKindCode::ReplaySeason : StatsKindCode::RealSeason;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      NewsEntry& e = tables.entries.emplace_back();
      e.team = kTeam;
      e.slot = slot;
      e.player = side->players[slot].player;
      e.lastName = side->lastNames[slot];
      // The entry is added before this check, so a slot without a player of the team still takes
      // up its index. It gets no figures and no grid rows.
      if (e.player.teamNumber != kTeam) continue;
      e.hasFigures = true;
      e.stats = PlayerStats(*side, set, slot);
      const PlayerStatLine& s = e.stats;
      // A small share of the slot number makes equal figures differ, so that ranking has one
      // possible order. Slot 12 adds 0.00012, too little to lift a count past the next whole
      // number.
      const double tie = slot / 100000.0;
      // Column 0 ties the row back to its slot. The row is added even when no figure is above
      // zero; such cells are left as AddRow made them, which is how a player without that figure
      // looks to the lists.
      const auto fill = [&](NewsGrid& grid, std::initializer_list<std::pair<int, double>> cells) {
        const int row = grid.AddRow();
        grid.Set(row, 0, slot);
        for (const auto& [column, figure] : cells)
          if (figure > 0) grid.Set(row, column, figure + tie);
      };
      fill(tables.PlayerOffGrid, {{5, s.passAttempts}, {16, s.rushingAttempts}, {20, s.receptions}});
      fill(tables.PlayerDefGrid, {{7, s.sacks}, {8, s.interceptions}, {9, s.tackles}});
      // Field goal and extra point attempts are summed in column 19, so a kicker with extra points
      // alone still has a figure there.
      fill(
          tables.PlayerSpeGrid,
          {{5, s.kickReturns}, {6, s.puntReturns}, {9, s.punts}, {19, s.fieldGoalsAttempted + s.extraPointsAttempted}});
    }
  }

  // Draws onto an empty page, so labels of an earlier draw cannot satisfy a check. The context
  // starts with the tables' StatsKind, and its value after drawing is kept in statsKind for tests
  // that check which season the page settled on.
  void Draw() {
    page = NewsPage{};
    page.labelHeight = geometry.picture1.height / 35;
    NewsPanelContext context{.tables = tables,
                             .rules = rules,
                             .setup = setup,
                             .geometry = geometry,
                             .photoFolder = media.Path(),
                             .logoFolder = media.Path(),
                             .StatsKind = tables.StatsKind,
                             .teamSide = side.get(),
                             .standings = &standings,
                             .ordinalTexts = &ordinals};
    PanelCursor cursor(page);
    DrawTeamPage(context, cursor, geometry.viewList);
    statsKind = context.StatsKind;
  }

  // The record fields are eight bits wide, so each number must lie between 0 and 255.
  void SetRecord(int won, int lost, int tied) {
    side->team.won = static_cast<std::uint8_t>(won);
    side->team.lost = static_cast<std::uint8_t>(lost);
    side->team.tied = static_cast<std::uint8_t>(tied);
  }

  // The first slot of the team whose offensive position begins with `position`.
  int SlotPlaying(std::string_view position) const {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerRecord& p = side->players[slot].player;
      if (p.teamNumber == kTeam && p.offensePosition.starts_with(position)) return slot;
    }
    // Fails the test but still returns a slot that can be indexed, so the caller runs on to its
    // end.
    ADD_FAILURE() << "no player at " << position;
    return 1;
  }

  // The caption must match in full, including its padding: list titles begin with a space and
  // figures end with one. The first match in drawing order is returned, or null when there is
  // none.
  const NewsLabel* Find(std::string_view caption) const {
    const auto at =
        std::find_if(page.lines.begin(), page.lines.end(), [&](const NewsLabel& l) { return l.caption == caption; });
    return at == page.lines.end() ? nullptr : &*at;
  }

  // The lines of a list: each line's labels, from its name on, up to the
  // next list's title.
  std::vector<std::vector<const NewsLabel*>> ListLines(std::string_view title) const {
    std::vector<std::vector<const NewsLabel*>> lines;
    const NewsLabel* first = Find(title);
    if (first == nullptr) {
      ADD_FAILURE() << "no list" << title;
      return lines;
    }
    // The pointer from Find is turned into an index so that the walk can begin at the label after
    // the title.
    for (auto at = page.lines.begin() + (first - page.lines.data()) + 1; at != page.lines.end(); ++at) {
      // The next list's title; its headers stand right-aligned.
      if (at->HasHeadingColors() && at->align == NewsAlign::Left) break;
      // A label at the title's left edge opens a new line. Column headers come before the first
      // such label and are dropped by the check below, so a list with headings alone gives an
      // empty result.
      if (at->rect.left == first->rect.left) lines.emplace_back();
      if (!lines.empty()) lines.back().push_back(&*at);
    }
    return lines;
  }

  std::unique_ptr<PlaySide> side;
  LeagueRulesRecord rules;
  ProgramSetupRecord setup;
  NewsGeometry geometry;
  NewsTables tables;
  StandingsTable standings;
  OneBased<std::string, 99> ordinals{};
  // Serves as both the photo and the logo folder in Draw.
  test::TempFolder media;
  NewsPage page;
  int statsKind = 0;

  // Shared by the whole suite and only read once loaded; tests change the copies made in SetUp.
  static inline test::TestLeague* league_ = nullptr;
  static inline LeagueRulesRecord* rules_ = nullptr;
  static inline PlaySide* loaded_ = nullptr;
};

TEST_F(TeamPage, BannerNamesTheTeamWithItsSeasonAndRecord) {
  struct Case {
    const char* city;
    const char* nickname;
    int won, lost, tied;
    const char* expected;
  };
  // The rows cover a nickname equal to the city, which is named once, padding after the city, an
  // empty nickname, a city that carries its own year and so gets no 1985 in front, and ties, which
  // are added only when there are some.
  const Case cases[] = {
      {"Chicago", "Chicago", 0, 0, 0, "1985 Chicago 0-0"},
      {"Chicago    ", "Bears", 3, 2, 0, "1985 Chicago Bears 3-2"},
      {"Chicago", "", 1, 0, 0, "1985 Chicago 1-0"},
      {"1972 Dolphins", "1972 Dolphins", 14, 0, 0, "1972 Dolphins 14-0"},
      {"Chicago", "Bears", 3, 2, 1, "1985 Chicago Bears 3-2-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    side->team.city = c.city;
    side->team.nickname = c.nickname;
    side->team.seasonYear = 1985;
    SetRecord(c.won, c.lost, c.tied);
    // A team with any game is drawn from the replay season, one at 0-0 from the real season.
    BuildTables(c.won + c.lost + c.tied > 0 ? kReplaySeasonStats : kRealSeasonStats);
    Draw();
    EXPECT_TRUE(page.teamPage.shown);
    EXPECT_EQ(page.teamPage.teamLabel.caption, c.expected);
    EXPECT_EQ(page.teamPage.teamLabel.link, NewsLink::Team);
    EXPECT_EQ(page.teamPage.teamLabel.target, kTeam);
  }
}

TEST_F(TeamPage, BannerTakesTheTeamColoursWhenTheyAreColours) {
  side->misc.primaryColor = 0x00FFFF;
  side->misc.secondaryColor = 0x800000;
  BuildTables(kRealSeasonStats);
  Draw();
  EXPECT_EQ(page.teamPage.teamLabel.fore, 0x00FFFF);
  EXPECT_EQ(page.teamPage.teamLabel.back, 0x800000);
  EXPECT_EQ(page.teamPage.accentColor, 0x800000);

  // No rebuild is needed, as the colours reach the page through the side and not through the
  // tables. Without a usable secondary colour the banner's back falls back to white.
  side->misc.secondaryColor = kNoTeamColor;
  Draw();
  EXPECT_EQ(page.teamPage.teamLabel.back, kNewsWhite);
}

TEST_F(TeamPage, StandingTellsPlaceAndSeedOrWildCard) {
  struct Case {
    const char* league;
    int place;
    int seed;      // 0: none
    int wildCard;  // 0: none
    const char* expected;
  };
  // The second row has the same seed as the first but league level "C", which leaves the seed out.
  const Case cases[] = {
      {"P", 1, 2, 0, "1st Place   Seed #2"},
      {"C", 1, 2, 0, "1st Place"},
      {"P", 2, 0, 3, "2nd Place   Wild Card #3"},
      {"P", 3, 0, 0, "3rd Place"},
      // A leader is looked for among the seeds only.
      {"P", 1, 0, 1, "1st Place"},
  };
  SetRecord(5, 2, 0);
  side->misc.primaryColor = 0x112233;
  side->misc.secondaryColor = 0x445566;
  BuildTables(kReplaySeasonStats);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    rules.LeagueLevel = c.league;
    standings = StandingsTable{};
    standings.DivisionPlace[kTeam] = c.place;
    // Team 1 holds the first seed of conference 2, so the search has to look in the right
    // conference and go past another team to find this one.
    standings.ConferenceOfTeam[kTeam] = 2;
    standings.ConferenceSeeds[2][1] = 1;
    if (c.seed != 0) standings.ConferenceSeeds[2][c.seed] = kTeam;
    if (c.wildCard != 0) standings.WildCardOrder[2][c.wildCard] = kTeam;
    Draw();
    const NewsLabel& label = page.teamPage.playoffModuleLabel;
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.caption, c.expected);
    EXPECT_EQ(label.fore, 0x112233);
    EXPECT_EQ(label.back, 0x445566);
  }
}

TEST_F(TeamPage, StandingIsPlayoffsInThePlayoffsAndAbsentBeforeAGame) {
  // A division place is set on purpose: the label must stay hidden although there is a place to
  // tell.
  standings.DivisionPlace[kTeam] = 1;
  BuildTables(kRealSeasonStats);
  Draw();
  EXPECT_FALSE(page.teamPage.playoffModuleLabel.visible);

  // The same tables now give a label, in fixed red and white instead of the team's colours.
  rules.IsPlayoffFolder = 1;
  Draw();
  const NewsLabel& label = page.teamPage.playoffModuleLabel;
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(label.caption, "Playoffs");
  EXPECT_EQ(label.back, kNewsRed);
  EXPECT_EQ(label.fore, kNewsWhite);
}

TEST_F(TeamPage, TeamWithoutGamesAmongTeamsWithGamesShowsOnlyThatNote) {
  BuildTables(kRealSeasonStats);
  // Sets the two kinds apart: the team itself is still on real season figures while the news as a
  // whole has moved on to the replay season.
  tables.NewsStatsKind = kReplaySeasonStats;
  Draw();
  ASSERT_EQ(page.lines.size(), 1u);
  const NewsLabel& note = page.lines.front();
  EXPECT_EQ(note.caption, "No Games Played");
  EXPECT_TRUE(note.HasHeadingColors());
  EXPECT_EQ(note.align, NewsAlign::Center);
  EXPECT_EQ(note.rect.left, page.teamPage.teamLabel.rect.left);
  EXPECT_EQ(note.rect.top, page.teamPage.teamLabel.rect.Bottom() + 50);
  EXPECT_EQ(statsKind, kRealSeasonStats);

  // Before any team has played, the real season's lists are shown.
  tables.NewsStatsKind = kRealSeasonStats;
  Draw();
  ASSERT_FALSE(page.lines.empty());
  EXPECT_EQ(page.lines.front().caption, " Rushing");
  EXPECT_FALSE(ListLines(" Rushing").empty());
}

TEST_F(TeamPage, PassingListKeepsALightlyUsedQuarterbackAndPassesOverOtherThrowers) {
  const int quarterback = SlotPlaying("QB");
  const int runner = SlotPlaying("RB");
  // Clearing every passer leaves just two throwers. The runner has more attempts, 5 against 3, and
  // so ranks first in the grid, yet the list must skip him and keep the quarterback.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].realSeason.passAttempts = 0;
  PlayerStatLine& qb = side->players[quarterback].realSeason;
  qb.passAttempts = 3;
  qb.completions = 2;
  qb.passingYards = 30;
  qb.interceptionsThrown = 0;
  qb.passingTouchdowns = 1;
  side->players[runner].realSeason.passAttempts = 5;
  BuildTables(kRealSeasonStats);
  Draw();

  const auto lines = ListLines(" Passing");
  ASSERT_EQ(lines.size(), 1u);
  std::vector<std::string> captions;
  for (const NewsLabel* label : lines[0]) {
    captions.push_back(label->caption);
    EXPECT_EQ(label->link, NewsLink::Player);
    EXPECT_EQ(label->target, quarterback);
  }
  // With 2 of 3 passes completed for 30 yards and one touchdown, completions are 66.7 and
  // touchdowns 33.3 percent. The passer rating adds 1.833, 1.75 and twice the cap of 2.375, which
  // is 8.333; divided by 6 and times 100 that gives 138.9. The longest pass keeps its generated
  // value, so it is read from the record.
  const std::vector<std::string> expected = {" " + side->lastNames[quarterback],
                                             "3 ",
                                             "2 ",
                                             "66.7 ",
                                             "30 ",
                                             std::to_string(qb.longestPass) + " ",
                                             "1 ",
                                             "33.3 ",
                                             "0 ",
                                             "0.0 ",
                                             "138.9 "};
  EXPECT_EQ(captions, expected);
}

TEST_F(TeamPage, ListWhoseLeaderHasNoFigureShowsItsHeadingsAlone) {
  // With no attempts, BuildTables leaves the rushing column unfilled for every player, so even the
  // leader has no figure.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].realSeason.rushingAttempts = 0;
  BuildTables(kRealSeasonStats);
  Draw();
  EXPECT_TRUE(ListLines(" Rushing").empty());
  ASSERT_NE(Find("Yards "), nullptr);
  // The receiving list still starts beside the rushing headers.
  const NewsLabel* receiving = Find(" Receiving");
  ASSERT_NE(receiving, nullptr);
  EXPECT_EQ(receiving->rect.top, page.lines.front().rect.top);
}

TEST_F(TeamPage, LogoAndPhotoNeedFilesOfMoreThanTheirLeastSize) {
  const int quarterback = SlotPlaying("QB");
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].realSeason.passAttempts = 0;
  // As the one player with attempts, the quarterback is the passing leader whose photo is drawn.
  side->players[quarterback].realSeason.passAttempts = 400;
  side->players[quarterback].ratings.photoFileName = "Passer.jpg";
  side->misc.logoFileName = "Logo.gif";
  struct Case {
    int logoBytes;
    int photoBytes;
    bool logoShown;
    bool photoShown;
  };
  // The sizes sit on both sides of the limits: a logo shows from 11 bytes and a photo from 31. The
  // content is mere filler, so size alone decides here.
  const Case cases[] = {{10, 30, false, false}, {11, 31, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logoBytes);
    ReplaceFileAtomically(media / "Logo.gif", std::string(static_cast<std::size_t>(c.logoBytes), 'x'));
    ReplaceFileAtomically(media / "Passer.jpg", std::string(static_cast<std::size_t>(c.photoBytes), 'x'));
    BuildTables(kRealSeasonStats);
    Draw();
    EXPECT_EQ(page.teamPage.teamImage.Visible(), c.logoShown);
    EXPECT_EQ(page.teamPage.qbImage.Visible(), c.photoShown);
    if (c.logoShown) {
      EXPECT_EQ(page.teamPage.teamImage.file.filename(), "Logo.gif");
    }
  }
  // The photo sits under the logo, as wide and a tenth taller.
  const NewsRect& logo = page.teamPage.teamImage.rect;
  const NewsRect& photo = page.teamPage.qbImage.rect;
  EXPECT_EQ(photo.left, logo.left);
  EXPECT_EQ(photo.top, logo.Bottom() + 100);
  EXPECT_EQ(photo.width, logo.width);
  EXPECT_EQ(photo.height, std::lround(1.1 * logo.width));
  EXPECT_EQ(logo.Right(), geometry.picture2.width - 40);
}

TEST_F(TeamPage, InjuredListOnlyInTheReplaySeasonLongestAbsenceFirst) {
  const int longer = SlotPlaying("WR");
  const int shorter = SlotPlaying("QB");
  // Clears generated injuries so that exactly the two players set below can be listed.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].player.injuryGames = 0;
  side->players[shorter].player.injuryGames = 1;
  side->players[shorter].depth.injuryStatus = "q";
  side->players[longer].player.injuryGames = 3;

  BuildTables(kRealSeasonStats);
  Draw();
  EXPECT_EQ(Find(" Injured"), nullptr);
  EXPECT_EQ(statsKind, kRealSeasonStats);

  // Games are needed along with the replay kind, so that the page has a replay season to show.
  SetRecord(2, 1, 0);
  BuildTables(kReplaySeasonStats);
  Draw();
  EXPECT_EQ(statsKind, kReplaySeasonStats);
  const auto lines = ListLines(" Injured");
  ASSERT_EQ(lines.size(), 2u);
  // Joins a line's captions and also checks that no label of it is a link, unlike the lines of the
  // passing list.
  const auto captions = [](const std::vector<const NewsLabel*>& line) {
    std::vector<std::string> texts;
    for (const NewsLabel* label : line) {
      texts.push_back(label->caption);
      EXPECT_EQ(label->link, NewsLink::None);
    }
    return texts;
  };
  // The injury status follows the number directly: 3 games without a status reads "  3 ", 1 game
  // with "q" reads "  1q ".
  EXPECT_EQ(captions(lines[0]), (std::vector<std::string>{" " + side->lastNames[longer], "  3 "}));
  EXPECT_EQ(captions(lines[1]), (std::vector<std::string>{" " + side->lastNames[shorter], "  1q "}));
  // Beside the tackles, on their row.
  EXPECT_EQ(Find(" Injured")->rect.top, Find(" Tackles")->rect.top);
}

}  // namespace
}  // namespace fb
