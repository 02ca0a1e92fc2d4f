#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FolderSession.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/RecordBookUpdate.h"
#include "store/RecordBookImage.h"
#include "support/FixtureGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

constexpr const char* kDate = "10-05-1985";

// The four fields, whatever bytes the entry was read from.
bool SameFields(const RecordBookEntry& a, const RecordBookEntry& b) {
  return a.RecordValue == b.RecordValue && a.RecordHolder == b.RecordHolder && a.RecordTeam == b.RecordTeam &&
         a.RecordDate == b.RecordDate;
}

// An entry as the update writes one afresh: its stored bytes are what its
// fields encode to over a blank record.
RecordBookEntry Held(int value, std::string holder, std::string team = "FXC", std::string date = kDate) {
  RecordBookEntry e;
  e.RecordValue = static_cast<std::int16_t>(value);
  e.RecordHolder = std::move(holder);
  e.RecordTeam = std::move(team);
  e.RecordDate = std::move(date);
  std::array<std::uint8_t, RecordBookEntry::kLength> stored{};
  EncodeRecordBookEntry(e, stored);
  e.stored = stored;
  return e;
}

// Places 1..4 well above anything a test game makes, place 5 at `value`.
void FillKind(RecordBook& book, int kind, int value, const std::string& holder = "Old") {
  for (int place = 1; place < kRecordPlaces; ++place) book.At(place, kind) = Held(30000, "Top", "TOP", "01-01-1950");
  book.At(kRecordPlaces, kind) = Held(value, holder, "OLD", "01-01-1950");
}

class RecordBookUpdate : public ::testing::Test {
 protected:
  RecordBookUpdate() {
    game->SideTeamNumber[1] = 1;
    game->SideTeamNumber[2] = 2;
    Side(2).team.city = "Far Northern Hills";
    Side(2).team.abbreviation = "FN ";
    env.rules.GamesPerSeason = 16;
  }

  PlaySide& Side(int side) { return game->Side(side); }
  // Side 1's running back, in the game.
  PlayerStatLine& BackGame() { return Side(1).gameStats[back]; }
  PlayerStatLine& BackSeason() { return Side(1).players[back].replaySeason; }

  void Update() { UpdateRecordBook(*game, env.Env(), book, kDate); }

  std::unique_ptr<Game> game = test::MakeFixtureGame();
  test::TestEnvironment env;
  RecordBook book;
  int back = test::FixtureSlot("Dunmore");
};

TEST(RecordBookInsert, NewEntryTakesPlaceFiveAndRisesAboveLowerValuesOnly) {
  struct Case {
    int value;
    const char* order;  // holders of places 1..5 afterwards
  };
  for (const auto& c : {Case{35, "A B New C D"}, Case{30, "A B C New D"}, Case{60, "New A B C D"},
                        Case{50, "A New B C D"}, Case{20, "A B C D New"}}) {
    RecordBook book;
    const char* holders[] = {"A", "B", "C", "D", "E"};
    const int values[] = {50, 40, 30, 20, 10};
    for (int p = 1; p <= 5; ++p) book.At(p, 7) = Held(values[p - 1], holders[p - 1]);
    InsertRecordBookEntry(book, 7, RecordSpan::SingleGame, Held(c.value, "New"));
    std::string order;
    for (int p = 1; p <= 5; ++p) order += (p > 1 ? " " : "") + std::string(book.At(p, 7).RecordHolder);
    EXPECT_EQ(order, c.order) << "value " << c.value;
    for (int p = 1; p < 5; ++p) EXPECT_GE(book.At(p, 7).RecordValue, book.At(p + 1, 7).RecordValue);
  }
}

// Two places of equal figures change places when a figure rises past both,
// as the book's sort has always left them, so that a game writes the same
// book as it always did; a figure equal to them stays below them.
TEST(RecordBookInsert, EqualPlacesPassedOverFallAsTheBookAlwaysSortedThem) {
  struct Case {
    int value;
    const char* order;  // holders of places 1..5 afterwards
  };
  for (const auto& c : {Case{45, "A New C B D"}, Case{60, "New A C B D"}, Case{40, "A B C New D"},
                        Case{30, "A B C New D"}}) {
    RecordBook book;
    const char* holders[] = {"A", "B", "C", "D", "E"};
    const int values[] = {50, 40, 40, 20, 10};
    for (int p = 1; p <= 5; ++p) book.At(p, 7) = Held(values[p - 1], holders[p - 1]);
    InsertRecordBookEntry(book, 7, RecordSpan::SingleGame, Held(c.value, "New"));
    std::string order;
    for (int p = 1; p <= 5; ++p) order += (p > 1 ? " " : "") + std::string(book.At(p, 7).RecordHolder);
    EXPECT_EQ(order, c.order) << "value " << c.value;
  }
}

TEST(RecordBookInsert, SeasonEntryGrowsInPlaceForTheSameHolderTeamAndSeason) {
  RecordBook book;
  book.At(1, 102) = Held(1500, "Top", "TOP", " 1984");
  book.At(2, 102) = Held(1100, "Ward", "FXC", " 1984");  // last season
  book.At(3, 102) = Held(900, "Dunmore", "FXC", " 1985");
  book.At(4, 102) = Held(800, "Dunmore", "OTH", " 1985");  // another team
  book.At(5, 102) = Held(700, "Lane", "FXC", " 1985");

  InsertRecordBookEntry(book, 102, RecordSpan::Season, Held(1200, "Dunmore", "FXC", " 1985"));
  EXPECT_EQ(book.At(2, 102), Held(1200, "Dunmore", "FXC", " 1985"));
  EXPECT_EQ(book.At(3, 102).RecordHolder, "Ward");
  EXPECT_EQ(book.At(4, 102).RecordTeam, "OTH");
  EXPECT_EQ(book.At(5, 102).RecordHolder, "Lane") << "the old entry of the season was overwritten, none lost";

  // A new season of the same holder is an entry of its own.
  InsertRecordBookEntry(book, 102, RecordSpan::Season, Held(1000, "Dunmore", "FXC", " 1986"));
  EXPECT_EQ(book.At(2, 102).RecordValue, 1200);
  EXPECT_EQ(book.At(4, 102), Held(1000, "Dunmore", "FXC", " 1986"));
  EXPECT_EQ(book.At(5, 102).RecordTeam, "OTH");

  // A single-game entry never looks for its holder.
  InsertRecordBookEntry(book, 2, RecordSpan::SingleGame, Held(90, "Dunmore"));
  InsertRecordBookEntry(book, 2, RecordSpan::SingleGame, Held(80, "Dunmore"));
  EXPECT_EQ(book.At(1, 2).RecordValue, 90);
  EXPECT_EQ(book.At(2, 2).RecordValue, 80);
}

TEST_F(RecordBookUpdate, PlayerFigureEqualToPlaceFiveIsPlacedOrNotByItsRule) {
  struct Case {
    int kind;
    std::function<void(PlayerStatLine&)> set;
    int placeFive;
    bool placed;
  };
  const Case cases[] = {
      {1, [](PlayerStatLine& s) { s.rushingAttempts = 25; }, 25, true},
      {1, [](PlayerStatLine& s) { s.rushingAttempts = 24; }, 25, false},
      {32, [](PlayerStatLine& s) { s.puntReturns = 5; }, 5, false},
      {32, [](PlayerStatLine& s) { s.puntReturns = 6; }, 5, true},
      {60, [](PlayerStatLine& s) { s.punts = 4; }, 4, false},
      {45, [](PlayerStatLine& s) { s.longestFieldGoal = 51; }, 50, true},
      {48, [](PlayerStatLine& s) { s.interceptions = 2; }, 2, true},
      {13,
       [](PlayerStatLine& s) {
         s.extraPointsMade = 3;
         s.fieldGoalsMade = 2;
       },
       9, true},
      {12,
       [](PlayerStatLine& s) {
         s.rushingTouchdowns = 1;
         s.receivingTouchdowns = 1;
         s.kickReturnTouchdowns = 1;
         s.puntReturnTouchdowns = 1;
         s.interceptionReturnTouchdowns = 1;
         s.fumbleReturnTouchdowns = 1;
       },
       6, true},
      {23,
       [](PlayerStatLine& s) {
         s.fumbles = 2;
         s.interceptionsThrown = 3;
       },
       6, false},
  };
  for (const auto& c : cases) {
    book = RecordBook{};
    FillKind(book, c.kind, c.placeFive);
    BackGame() = PlayerStatLine{};
    BackGame().games = 1;
    c.set(BackGame());
    Update();
    const RecordBookEntry& five = book.At(5, c.kind);
    EXPECT_EQ(five.RecordHolder, c.placed ? "Dunmore" : "Old") << "kind " << c.kind;
    if (c.placed) {
      EXPECT_EQ(five.RecordTeam, "FXC");
      EXPECT_EQ(five.RecordDate, kDate);
    }
  }
}

// Every player of a side played, all short of place 5 but one or two: the
// one is found wherever his line lies among the others.
TEST_F(RecordBookUpdate, TheFigureThatQualifiesIsFoundAmongManyThatDoNot) {
  struct Case {
    int placeFive;
    int slot;
    int value;
    int secondSlot;  // 0 for none; else a second player, ten above the first
    bool placed;
  };
  const Case cases[] = {
      {100, 1, 100, 0, true},   {100, 8, 100, 0, true},  {100, 9, 100, 0, true},    {100, 17, 99, 0, false},
      {100, 45, 101, 0, true},  {-3, 12, -3, 0, true},   {-3, 12, -4, 0, false},    {100, 3, 100, 30, true},
      // Every figure is as low as can be stored and takes place 5 in turn.
      {-32768, 45, -32768, 0, true},
  };
  for (const Case& c : cases) {
    book = RecordBook{};
    FillKind(book, 2, c.placeFive);
    for (int slot = 1; slot <= 45; ++slot) {
      Side(1).gameStats[slot] = PlayerStatLine{};
      Side(1).gameStats[slot].games = 1;
      Side(1).gameStats[slot].rushingYards = static_cast<std::int16_t>(std::max(c.placeFive - 50, -32768));
    }
    Side(1).gameStats[c.slot].rushingYards = static_cast<std::int16_t>(c.value);
    if (c.secondSlot != 0) Side(1).gameStats[c.secondSlot].rushingYards = static_cast<std::int16_t>(c.value + 10);
    Update();
    const int holderSlot = c.secondSlot != 0 ? c.secondSlot : c.slot;
    const std::string want = c.placed ? Side(1).players[holderSlot].player.shortName : "Old";
    EXPECT_EQ(book.At(5, 2).RecordHolder, want) << "slot " << c.slot << " value " << c.value;
  }
}

TEST_F(RecordBookUpdate, InEmptyBookAZeroFigureEntersOnlyTheEqualOrAboveKinds) {
  BackGame().games = 1;
  Update();
  // Equal to the empty places above, the entry stays in place 5.
  EXPECT_EQ(book.At(5, 1), Held(0, "Dunmore", "FXC", kDate));
  EXPECT_EQ(book.At(5, 32), RecordBookEntry{});
  EXPECT_EQ(book.At(5, 101), Held(0, "Dunmore", "FXC", " 1985"));
  EXPECT_EQ(book.At(5, 132), RecordBookEntry{});
}

// Whatever a player's name and his team's abbreviation, his entry is what
// its fields encode to over a blank record, and it counts as standing as its
// stored bytes only where a decode of them gives its fields back.
TEST_F(RecordBookUpdate, APlayersEntryIsEncodedAfreshWhateverHisNameAndTeam) {
  struct Case {
    std::string shortName;
    std::string abbreviation;
    std::string holder;  // as the entry holds it
    std::string team;
  };
  const std::vector<Case> cases = {
      {"Dunmore", "FXC", "Dunmore", "FXC"},
      {"", "FXC", "", "FXC"},
      {"Abcdefghij", "FX ", "Abcdefghij", "FX"},
      {"Abcdefghijkl", "FXC", "Abcdefghij", "FXC"},
      {"Ab  ", "FXC", "Ab", "FXC"},
      {std::string("Ab\0", 3), "FXC", std::string("Ab\0", 3), "FXC"},
      {"Dunmore", "FXCD", "Dunmore", "FXCD"},
      {"", "FXCD", "", "FXCD"},
  };
  const auto record = [](int kind) { return static_cast<std::size_t>(RecordBookRecordNumber(5, kind) - 1); };
  for (const Case& c : cases) {
    const std::string what = "\"" + c.shortName + "\" of \"" + c.abbreviation + "\"";
    book = RecordBook{};
    Side(1).players[back].player.shortName = c.shortName;
    Side(1).team.abbreviation = c.abbreviation;
    BackGame().games = 1;
    RecordSet changed;
    RecordSet asStored;
    UpdateRecordBook(*OfferToRecordBook(*game, env.Env(), kDate), book, &changed, &asStored);
    for (const auto& [index, date] : {std::pair{record(1), kDate}, std::pair{record(101), " 1985"}}) {
      const RecordBookEntry fresh = Held(0, c.holder, c.team, date);
      EXPECT_EQ(book.Records()[index], fresh) << what << " " << date;
      RecordBookEntry decoded;
      RecordReader reader(fresh.stored);
      RecordBookEntry::Describe(reader, decoded);
      EXPECT_TRUE(changed.test(index)) << what << " " << date;
      EXPECT_EQ(asStored.test(index), SameFields(decoded, fresh)) << what << " " << date;
    }
  }
}

TEST_F(RecordBookUpdate, OnlyPlayersOfTheSideWhoPlayedAreHeldAgainstTheBook) {
  const int other = test::FixtureSlot("Ealing");
  Side(1).players[other].player.teamNumber = 9;  // traded, still in the game's roster
  Side(1).gameStats[other].games = 1;
  Side(1).gameStats[other].rushingYards = 150;
  Side(1).players[other].replaySeason.rushingYards = 900;
  Side(1).gameStats[back].rushingYards = 70;  // did not play
  Update();
  for (int place = 1; place <= kRecordPlaces; ++place) {
    EXPECT_EQ(book.At(place, 2), RecordBookEntry{}) << place;
    EXPECT_EQ(book.At(place, 102), RecordBookEntry{}) << place;
  }
}

TEST_F(RecordBookUpdate, ImplausibleGameEntersNoGameRecordButItsSeasonRecords) {
  struct Case {
    const char* what;
    std::function<void(PlayerStatLine&)> set;
  };
  const Case cases[] = {
      {"100 rushing attempts", [](PlayerStatLine& s) { s.rushingAttempts = 100; }},
      {"20 kick returns", [](PlayerStatLine& s) { s.kickReturns = 20; }},
      {"a 100-yard catch", [](PlayerStatLine& s) { s.longestReception = 100; }},
      {"20 field goals tried", [](PlayerStatLine& s) { s.fieldGoalsAttempted = 20; }},
  };
  for (const auto& c : cases) {
    book = RecordBook{};
    BackGame() = PlayerStatLine{};
    BackGame().games = 1;
    BackGame().rushingYards = 210;
    c.set(BackGame());
    BackSeason().rushingYards = 1400;
    Update();
    EXPECT_EQ(book.At(1, 2), RecordBookEntry{}) << c.what;
    EXPECT_EQ(book.At(1, 102).RecordValue, 1400) << c.what;
  }
  // Just below the limits the game counts.
  book = RecordBook{};
  BackGame() = PlayerStatLine{};
  BackGame().games = 1;
  BackGame().rushingAttempts = 99;
  BackGame().kickReturns = 19;
  Update();
  EXPECT_EQ(book.At(1, 1).RecordValue, 99);
  EXPECT_EQ(book.At(1, 37).RecordValue, 19);
}

TEST_F(RecordBookUpdate, KickReturnYardsAreLimitedForTheComparisonOnly) {
  BackGame().games = 1;
  BackGame().kickReturns = 6;
  BackGame().kickReturnYards = 640;
  BackGame().puntReturnYards = 30;
  BackSeason().kickReturnYards = 3100;
  BackSeason().puntReturnYards = 100;
  Update();
  EXPECT_EQ(book.At(1, 38).RecordValue, 500);
  EXPECT_EQ(book.At(1, 11).RecordValue, 530);
  EXPECT_EQ(book.At(1, 138).RecordValue, 2500);
  EXPECT_EQ(book.At(1, 111).RecordValue, 2600);
  EXPECT_EQ(BackGame().kickReturnYards, 640);
  EXPECT_EQ(BackSeason().kickReturnYards, 3100);
}

TEST_F(RecordBookUpdate, TeamGameRecordsTakeOwnAndOpponentFiguresWithTheTeamAsHolder) {
  game->situation.Score[1] = 31;
  game->situation.Score[2] = 17;
  game->tables.TeamRushYards[1] = 180;
  game->tables.TeamRushYards[2] = 95;
  FillKind(book, 203, 31);
  Update();
  EXPECT_EQ(book.At(5, 203), Held(31, "Fixture Ci", "FXC", kDate)) << "an equal figure replaces place 5";
  // Each side holds the points its opponent scored.
  EXPECT_EQ(book.At(1, 250), Held(31, "Far Northe", "FN", kDate));
  EXPECT_EQ(book.At(2, 250), Held(17, "Fixture Ci", "FXC", kDate));
  EXPECT_EQ(book.At(1, 212).RecordValue, 180);
  EXPECT_EQ(book.At(2, 212), Held(95, "Far Northe", "FN", kDate));
  EXPECT_EQ(book.At(1, 259), Held(180, "Far Northe", "FN", kDate));
}

// Both sides' figures of a kind are held against its last place as the
// first side's left it: the second side's points, above the place the book
// held but below the first side's, do not enter.
TEST_F(RecordBookUpdate, TheSecondSidesFigureMeetsTheLastPlaceTheFirstSidesLeft) {
  const int values[] = {50, 40, 30, 20, 10};
  for (int place = 1; place <= kRecordPlaces; ++place)
    book.At(place, 203) = Held(values[place - 1], "Old" + std::to_string(place), "OLD", "01-01-1950");
  game->situation.Score[1] = 15;
  game->situation.Score[2] = 12;
  Update();
  EXPECT_EQ(book.At(4, 203), Held(20, "Old4", "OLD", "01-01-1950"));
  EXPECT_EQ(book.At(5, 203), Held(15, "Fixture Ci", "FXC", kDate));
}

TEST_F(RecordBookUpdate, TeamTouchdownsCountEveryKindOfScore) {
  game->tables.TeamRushTDs[1] = 2;
  game->tables.TeamTouchdownPasses[1] = 1;
  PlayerStatLine& returner = Side(1).gameStats[test::FixtureSlot("Hale")];
  returner.games = 1;
  returner.kickReturns = 1;
  returner.kickReturnTouchdowns = 1;
  returner.puntReturns = 1;
  returner.puntReturnTouchdowns = 1;
  PlayerStatLine& corner = Side(1).gameStats[test::FixtureSlot("Moss")];
  corner.games = 1;
  corner.interceptions = 1;
  corner.interceptionReturnTouchdowns = 1;
  corner.fumblesRecovered = 1;
  corner.fumbleReturnTouchdowns = 1;
  Update();
  EXPECT_EQ(book.At(1, 236).RecordValue, 7);
  EXPECT_EQ(book.At(1, 283).RecordValue, 7);
  EXPECT_EQ(book.At(1, 283).RecordTeam, "FN") << "the side whose opponent scored";
  EXPECT_EQ(book.At(1, 228).RecordValue, 1);
}

TEST_F(RecordBookUpdate, FewestStoresTheFigureBelow9999AndTakesABlankPlaceFive) {
  struct Case {
    const char* holderFive;
    int valueFive;
    bool placed;
  };
  for (const auto& c :
       {Case{"Old", 9992, true}, Case{"Old", 9993, false}, Case{"", 9993, true}, Case{"   ", 9995, true}}) {
    book = RecordBook{};
    FillKind(book, 298, c.valueFive, c.holderFive);
    game->tables.FirstDowns[1] = 30;
    game->tables.FirstDowns[2] = 7;
    Update();
    EXPECT_EQ(book.At(5, 298).RecordValue, c.placed ? 9992 : c.valueFive) << c.holderFive << c.valueFive;
    if (c.placed) {
      EXPECT_EQ(book.At(5, 298).RecordHolder, "Fixture Ci");
    }
  }
}

TEST_F(RecordBookUpdate, FewestGameKindsAndWinsLossesReset) {
  game->tables.TeamPassAttempts[2] = 20;
  game->tables.TeamCompletions[2] = 12;
  game->tables.TeamPassYards[2] = 150;
  game->tables.TeamRushAttempts[2] = 25;
  game->tables.TeamRushYards[2] = 80;
  book.At(1, 201) = Held(12, "Keep", "KEP", "1990");
  book.At(1, 202) = Held(9, "Keep", "KEP", "1990");
  Update();
  // Side 2's opponent did nothing: its 9999 leads.
  EXPECT_EQ(book.At(1, 292), Held(9999, "Far Northe", "FN", kDate));
  EXPECT_EQ(book.At(2, 292), Held(9979, "Fixture Ci", "FXC", kDate));
  EXPECT_EQ(book.At(2, 293).RecordValue, 9987);
  EXPECT_EQ(book.At(2, 294).RecordValue, 9849);
  EXPECT_EQ(book.At(2, 295).RecordValue, 9974);
  EXPECT_EQ(book.At(2, 296).RecordValue, 9919);
  for (int place = 1; place <= kRecordPlaces; ++place) {
    EXPECT_EQ(book.At(place, 291), RecordBookEntry{}) << "fewest points only over a season";
    EXPECT_EQ(book.At(place, 297), RecordBookEntry{}) << "fewest rushing touchdowns only over a season";
  }
  // The value alone is cleared; the save encodes the entry again.
  EXPECT_TRUE(SameFields(book.At(1, 201), Held(0, "Keep", "KEP", "1990")));
  EXPECT_TRUE(SameFields(book.At(1, 202), Held(0, "Keep", "KEP", "1990")));
}

TEST_F(RecordBookUpdate, TeamSeasonRecordsCarryTheSeasonYearAndFewestNeedAWholeSeason) {
  struct Case {
    int won, lost, tied;
    bool fewest;
  };
  for (const auto& c : {Case{10, 5, 1, true}, Case{10, 5, 0, false}, Case{12, 5, 0, false}}) {
    book = RecordBook{};
    TeamRecord& team = Side(1).team;
    team.won = static_cast<std::uint8_t>(c.won);
    team.lost = static_cast<std::uint8_t>(c.lost);
    team.tied = static_cast<std::uint8_t>(c.tied);
    team.Total(kPointsScored) = 402;
    team.Total(kPointsAllowed) = 233;
    team.Total(kOpponentFirstDowns) = 250;
    team.Total(kOpponentInterceptionsThrown) = 21;
    Side(2).team.seasonYear = 2004;
    Update();
    EXPECT_EQ(book.At(1, 301), Held(c.won, "Fixture Ci", "FXC", " 1985"));
    EXPECT_EQ(book.At(1, 303), Held(402, "Fixture Ci", "FXC", " 1985"));
    EXPECT_EQ(book.At(1, 350).RecordValue, 233);
    EXPECT_EQ(book.At(1, 326).RecordValue, 21) << "interceptions made are the opponents' thrown";
    EXPECT_EQ(book.At(5, 301), Held(0, "Far Northe", "FN", " 2004"));
    if (c.fewest) {
      EXPECT_EQ(book.At(1, 391), Held(9766, "Fixture Ci", "FXC", " 1985"));
      EXPECT_EQ(book.At(1, 398).RecordValue, 9749);
    } else {
      EXPECT_EQ(book.At(1, 391).RecordHolder, "") << c.won << "-" << c.lost << "-" << c.tied;
    }
  }
}

// A team's season entry grows where it stands: his own place is found among
// those above the last, and no other entry is pushed out of the book.
TEST_F(RecordBookUpdate, SeasonEntryOfATeamGrowsInItsOwnPlace) {
  book.At(1, 303) = Held(500, "Top", "TOP", " 1950");
  book.At(2, 303) = Held(380, "Fixture Ci", "FXC", " 1985");
  book.At(3, 303) = Held(300, "Ward", "OTH", " 1950");
  book.At(4, 303) = Held(250, "Xavier", "OTH", " 1950");
  book.At(5, 303) = Held(200, "Young", "OTH", " 1950");
  Side(1).team.Total(kPointsScored) = 402;
  Update();
  EXPECT_EQ(book.At(2, 303), Held(402, "Fixture Ci", "FXC", " 1985"));
  EXPECT_EQ(book.At(3, 303).RecordHolder, "Ward");
  EXPECT_EQ(book.At(5, 303).RecordHolder, "Young") << "his old entry was overwritten, none lost";
}

TEST_F(RecordBookUpdate, SeasonEntryOfAPlayerGrowsFromGameToGame) {
  BackGame().games = 1;
  BackSeason().rushingYards = 600;
  Update();
  BackSeason().rushingYards = 750;
  Update();
  EXPECT_EQ(book.At(1, 102), Held(750, "Dunmore", "FXC", " 1985"));
  EXPECT_EQ(book.At(2, 102), RecordBookEntry{});
}

// A player's own season entry is found where the figures of the game before
// his moved it: here one place down, under a team-mate's figure.
TEST_F(RecordBookUpdate, SeasonEntryGrowsInPlaceAfterAnEarlierFigureMovedIt) {
  const int ealing = test::FixtureSlot("Ealing");
  const int pusher = std::min(ealing, back);
  const int holder = std::max(ealing, back);
  const auto name = [&](int slot) { return std::string(TrimRightBlanks(Side(1).players[slot].player.shortName)); };
  book.At(1, 102) = Held(1500, "Top", "TOP", " 1950");
  book.At(2, 102) = Held(1100, "Ward", "OTH", " 1950");
  book.At(3, 102) = Held(900, name(holder), "FXC", " 1985");
  book.At(4, 102) = Held(800, "Xavier", "OTH", " 1950");
  book.At(5, 102) = Held(700, "Young", "OTH", " 1950");
  for (const int slot : {pusher, holder}) {
    Side(1).players[slot].player.teamNumber = 1;
    Side(1).gameStats[slot].games = 1;
  }
  Side(1).players[pusher].replaySeason.rushingYards = 1000;
  Side(1).players[holder].replaySeason.rushingYards = 1200;
  Update();
  EXPECT_EQ(book.At(2, 102), Held(1200, name(holder), "FXC", " 1985"));
  EXPECT_EQ(book.At(3, 102).RecordHolder, "Ward");
  EXPECT_EQ(book.At(4, 102), Held(1000, name(pusher), "FXC", " 1985"));
  EXPECT_EQ(book.At(5, 102).RecordHolder, "Xavier") << "his old entry was overwritten, none lost";
}

// Two team-mates of one short name hold a season figure as one holder: the
// second's figure goes to the place the first's took in the same update, as
// the figures entered in turn give it, whether that place is the first of an
// empty book or one among others' figures.
TEST_F(RecordBookUpdate, SeasonFigureOfANamesakeTakesThePlaceHisTeamMateTookInTheSameUpdate) {
  struct Case {
    const char* what;
    std::vector<int> book;  // places 1 on; none for an empty book
    int first;
    int second;
  };
  const Case cases[] = {
      {"empty book", {}, 900, 1200},
      {"among others", {1500, 1100, 800, 700, 600}, 1000, 1300},
      {"the second below the first", {1500, 1100, 800, 700, 600}, 1000, 900},
  };
  const int first = std::min(back, test::FixtureSlot("Ealing"));
  const int second = std::max(back, test::FixtureSlot("Ealing"));
  for (const Case& c : cases) {
    book = RecordBook{};
    for (std::size_t place = 0; place < c.book.size(); ++place)
      book.At(static_cast<int>(place) + 1, 102) = Held(c.book[place], "Other" + std::to_string(place), "OTH", " 1950");
    RecordBook inTurn = book;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      Side(1).gameStats[slot] = PlayerStatLine{};
      Side(1).players[slot].replaySeason = PlayerStatLine{};
      Side(2).gameStats[slot].games = 0;
    }
    for (const auto& [slot, value] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
      Side(1).players[slot].player.shortName = "Twin";
      Side(1).players[slot].player.teamNumber = 1;
      Side(1).gameStats[slot].games = 1;
      Side(1).players[slot].replaySeason.rushingYards = static_cast<std::int16_t>(value);
      InsertRecordBookEntry(inTurn, 102, RecordSpan::Season, Held(value, "Twin", "FXC", " 1985"));
    }
    Update();
    for (int place = 1; place <= kRecordPlaces; ++place)
      EXPECT_TRUE(SameFields(book.At(place, 102), inTurn.At(place, 102)))
          << c.what << ", place " << place << ": " << book.At(place, 102).RecordHolder << " "
          << book.At(place, 102).RecordValue << " against " << inTurn.At(place, 102).RecordHolder << " "
          << inTurn.At(place, 102).RecordValue;
  }
}

// Figures below the place before the last take the last place from one
// another in turn: of equal ones the last keeps it where an equal figure
// takes a place, the first where only a higher one does; a season figure of
// a player who holds a place above goes to his own place instead.
TEST_F(RecordBookUpdate, FiguresTakingTheLastPlaceInTurnLeaveTheRightHolder) {
  struct Case {
    int kind;
    void (*set)(PlayerStatLine&, int);
    bool season;
    int ownPlaceSlot;  // the slot whose player holds place 4 of the season kind; 0 for none
    int wantFour;      // the slot in place 4, 0 for the book's own
    int wantFive;      // the slot in place 5
  };
  const auto rushing = [](PlayerStatLine& s, int v) { s.rushingYards = static_cast<std::int16_t>(v); };
  const auto puntReturnYards = [](PlayerStatLine& s, int v) { s.puntReturnYards = static_cast<std::int16_t>(v); };
  const Case cases[] = {
      {2, rushing, false, 0, 0, 8},
      {33, puntReturnYards, false, 0, 0, 3},
      {102, rushing, true, 0, 0, 8},
      {102, rushing, true, 8, 8, 3},
  };
  // Slot 3 and 8 tie above slot 5; slot 12 is above slot 3 but below 8.
  const std::pair<int, int> figures[] = {{3, 150}, {5, 120}, {8, 150}, {12, 140}};
  for (const Case& c : cases) {
    book = RecordBook{};
    const std::string date = c.season ? " 1985" : kDate;
    for (int place = 1; place < kRecordPlaces; ++place) book.At(place, c.kind) = Held(30000, "Top", "TOP", date);
    book.At(kRecordPlaces, c.kind) = Held(100, "Old", "OLD", date);
    if (c.ownPlaceSlot != 0)
      book.At(4, c.kind) = Held(500, Side(1).players[c.ownPlaceSlot].player.shortName, "FXC", date);
    for (int slot = 1; slot <= 45; ++slot) {
      Side(1).gameStats[slot] = PlayerStatLine{};
      Side(1).players[slot].replaySeason = PlayerStatLine{};
    }
    for (const auto& [slot, value] : figures) {
      Side(1).gameStats[slot].games = 1;
      c.set(c.season ? Side(1).players[slot].replaySeason : Side(1).gameStats[slot], value);
    }
    // Place 4's holder made 500 in an earlier replay of this season; so far
    // in this one he has 450, which goes to his own place, and slot 3's
    // figure still takes the last.
    if (c.ownPlaceSlot != 0) c.set(Side(1).players[c.ownPlaceSlot].replaySeason, 450);
    Update();
    const auto name = [&](int slot) { return std::string(Side(1).players[slot].player.shortName); };
    EXPECT_EQ(book.At(4, c.kind).RecordHolder, c.wantFour == 0 ? "Top" : name(c.wantFour)) << "kind " << c.kind;
    EXPECT_EQ(book.At(5, c.kind).RecordHolder, name(c.wantFive)) << "kind " << c.kind;
  }
}

// Forty-five figures of a kind, many of them equal, held against the book
// at once leave it as each taken in turn would, the side's slots in order:
// the last of equal figures holds the place, one below is passed over, one
// above ends their run, and over a season a holder's own place breaks it.
TEST_F(RecordBookUpdate, ManyEqualFiguresLeaveTheBookAsEachTakenInTurn) {
  struct Case {
    const char* what;
    int kind;
    bool season;
    int fourth;     // place 4's value; 0 with place 5 for an empty book
    int fifth;
    int ownSlot;    // the slot whose own entry of this season is place 4; 0 for none
    std::vector<int> pattern;  // slot s makes pattern[s % size]
    // From this slot on, each makes `tail` (none for 0): figures below the
    // run's end it, so that the last of the run falls where the lines are
    // passed over eight at a time.
    int tailFrom = 0;
    int tail = 0;
  };
  const Case cases[] = {
      {"empty book, zeros", 2, false, 0, 0, 0, {0}},
      {"empty book, zeros among others", 2, false, 0, 0, 0, {0, 0, -3, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0}},
      {"empty book, zeros after a run", 2, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
      {"equal to place 4", 2, false, 120, 100, 0, {120, 90, 120, 120, 100, 120, 120, 120, 120, 120, 130}},
      {"equal to place 4, none above", 2, false, 120, 100, 0, {120, 120, 80, 120}},
      {"season, empty book", 102, true, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0}},
      {"season, own place among equals", 102, true, 200, 100, 12, {200, 200, 200, 200, 150, 200, 200, 200, 200}},
      {"empty book, zeros, losses last", 2, false, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 42, -2},
      {"equal to place 4, lower last", 2, false, 120, 100, 0, {120}, 39, 110},
      {"season, own place late", 102, true, 200, 100, 38, {200, 200, 200, 200, 150, 200}, 39, 120},
      {"season, empty book, losses last", 102, true, 0, 0, 0, {0}, 43, -1},
  };
  for (const Case& c : cases) {
    book = RecordBook{};
    const std::string date = c.season ? " 1985" : kDate;
    const auto name = [&](int slot) {
      return std::string(TrimRightBlanks(std::string_view(Side(1).players[slot].player.shortName).substr(0, 10)));
    };
    if (c.fifth != 0) {
      for (int place = 1; place < 4; ++place) book.At(place, c.kind) = Held(30000, "Top", "TOP", date);
      book.At(4, c.kind) = c.ownSlot != 0 ? Held(c.fourth, name(c.ownSlot), "FXC", date)
                                          : Held(c.fourth, "Four", "FOR", date);
      book.At(5, c.kind) = Held(c.fifth, "Old", "OLD", date);
    }
    RecordBook inTurn = book;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) Side(2).gameStats[slot].games = 0;
    for (int slot = 1; slot <= 45; ++slot) {
      Side(1).gameStats[slot] = PlayerStatLine{};
      Side(1).players[slot].replaySeason = PlayerStatLine{};
      Side(1).gameStats[slot].games = 1;
      const int value = c.tailFrom != 0 && slot >= c.tailFrom ? c.tail
                                                              : c.pattern[static_cast<std::size_t>(slot) % c.pattern.size()];
      (c.season ? Side(1).players[slot].replaySeason : Side(1).gameStats[slot]).rushingYards =
          static_cast<std::int16_t>(value);
      if (value >= inTurn.At(5, c.kind).RecordValue)
        InsertRecordBookEntry(inTurn, c.kind, c.season ? RecordSpan::Season : RecordSpan::SingleGame,
                              Held(value, name(slot), "FXC", date));
    }
    Update();
    for (int place = 1; place <= kRecordPlaces; ++place)
      EXPECT_TRUE(SameFields(book.At(place, c.kind), inTurn.At(place, c.kind)))
          << c.what << ", place " << place << ": " << book.At(place, c.kind).RecordHolder << " "
          << book.At(place, c.kind).RecordValue << " against " << inTurn.At(place, c.kind).RecordHolder << " "
          << inTurn.At(place, c.kind).RecordValue;
  }
}

TEST_F(RecordBookUpdate, PlayoffGameLeavesTheBook) {
  game->tables.PlayoffGameFlag = true;
  game->situation.Score[1] = 40;
  BackGame().games = 1;
  BackGame().rushingYards = 200;
  book.At(1, 201) = Held(12, "Keep");
  const RecordBook before = book;
  Update();
  EXPECT_TRUE(book.Records() == before.Records());
}

// A save encodes only the records an update changed over the file's image,
// and copies as their stored bytes an entry the update moved and one it
// wrote whose texts read back as they are, moved down or not (the second
// side's points push the first side's), but not one whose team ends in a
// NUL, which a read of the field drops. Game after game, on a blank book and
// on books read from a file, one of them with its places out of order
// (another writer's), the image is the file of the book updated and encoded
// whole, and the book is as the image reads.
// An entry moved down stands as its stored bytes where it did before the
// move, though the update marked the place it left meanwhile.
TEST_F(RecordBookUpdate, AMovedEntryKeepsTheMarkOfThePlaceItCameFrom) {
  // Ending in padding, the second side's entries do not read back as they are.
  Side(2).team.abbreviation = std::string("FN\0", 3);
  const auto index = [](int place) { return static_cast<std::size_t>(RecordBookRecordNumber(place, 203) - 1); };
  RecordSet changed;
  RecordSet asStored;
  for (const auto& [visitor, home] : {std::pair{10, 20}, std::pair{30, 5}}) {
    game->situation.Score[1] = visitor;
    game->situation.Score[2] = home;
    UpdateRecordBook(*OfferToRecordBook(*game, env.Env(), kDate), book, &changed, &asStored);
  }
  std::string places;
  for (int place = 1; place <= 4; ++place) places += std::to_string(book.At(place, 203).RecordValue) + " ";
  ASSERT_EQ(places, "30 20 10 5 ");
  for (int place = 1; place <= 4; ++place) EXPECT_TRUE(changed.test(index(place))) << place;
  EXPECT_TRUE(asStored.test(index(1)));
  EXPECT_FALSE(asStored.test(index(2))) << "moved from place 1, which the first game wrote padded";
  EXPECT_TRUE(asStored.test(index(3))) << "moved from place 2";
  EXPECT_FALSE(asStored.test(index(4)));
}

TEST_F(RecordBookUpdate, ChangedRecordsEncodedOverTheImageGiveTheFileOfTheWholeBook) {
  using Places = std::array<int, kRecordPlaces>;
  for (const std::optional<Places> filled :
       {std::optional<Places>{}, std::optional<Places>{{35, 25, 15, 10, 5}}, std::optional<Places>{{10, 50, 40, 30, 20}}}) {
    const int first = filled ? (*filled)[0] : 0;
    RecordBook start;
    if (filled) {
      for (int place = 1; place <= kRecordPlaces; ++place)
        start.At(place, 203) = Held((*filled)[static_cast<std::size_t>(place - 1)], "Old" + std::to_string(place), "OLD",
                                    "01-01-1950");
      start = DecodeRecordBook(EncodeRecordBook(start));
    }
    book = start;
    RecordBook whole = start;
    std::vector<std::uint8_t> image = EncodeRecordBook(start);
    BackGame().games = 1;
    // Ending in padding: the book reads back what the file keeps of it.
    Side(2).team.abbreviation = std::string("FN\0", 3);
    for (const auto& [visitor, home] : {std::pair{31, 40}, std::pair{38, 12}}) {
      game->situation.Score[1] = visitor;
      game->situation.Score[2] = home;
      BackGame().rushingYards = static_cast<std::int16_t>(visitor * 4);
      BackSeason().rushingYards = static_cast<std::int16_t>(BackSeason().rushingYards + visitor * 4);
      const RecordBookOfferPtr offer = OfferToRecordBook(*game, env.Env(), kDate);
      RecordSet changed;
      RecordSet moved;
      UpdateRecordBook(*offer, book, &changed, &moved);
      UpdateRecordBook(*offer, whole);
      EXPECT_TRUE(moved.any()) << first;
      if (first == 35 && visitor == 31) {
        ASSERT_EQ(book.At(3, 203).RecordValue, 31);
        ASSERT_EQ(book.At(1, 203).RecordValue, 40);
        EXPECT_TRUE(moved.test(static_cast<std::size_t>(RecordBookRecordNumber(3, 203) - 1)));
        EXPECT_FALSE(moved.test(static_cast<std::size_t>(RecordBookRecordNumber(1, 203) - 1)));
      }
      if (first == 10 && visitor == 31) {
        std::string places;
        for (int place = 1; place <= kRecordPlaces; ++place)
          places += std::to_string(book.At(place, 203).RecordValue) + " " +
                    std::string(book.At(place, 203).RecordHolder) + ";";
        EXPECT_EQ(places, "50 Old2;40 Old3;40 Far Northe;31 Fixture Ci;30 Old4;");
      }
      EncodeRecordBookRecords(book, changed, image, BookReadBack::Yes, &moved);
      EXPECT_TRUE(image == EncodeRecordBook(whole)) << first << " " << visitor;
      EXPECT_TRUE(DecodeRecordBook(image).Records() == book.Records()) << first << " " << visitor;
    }
  }
}

TEST(RecordBookSession, ReadSeesStagedBookAndCommitWritesTheWholeFile) {
  test::TempFolder league;
  RecordBook book;
  book.At(5, 400) = Held(-12, "Abilene", "ABL", " 1999");
  book.At(2, 1) = Held(312, "Smith,J", "DAL", "10/12/2003");
  {
    FolderSession session(league.Path());
    RecordBook read;
    ASSERT_TRUE(ReadRecordBook(session, read));
    EXPECT_TRUE(read.Records() == RecordBook{}.Records()) << "a missing file is an empty book";
    StageRecordBook(session, book);
    ASSERT_TRUE(ReadRecordBook(session, read));
    EXPECT_TRUE(SameFields(read.At(5, 400), book.At(5, 400)));
    EXPECT_FALSE(std::filesystem::exists(league / "RECORDS"));
    session.Commit();
  }
  EXPECT_EQ(FileLength(league / "RECORDS"), 2000u * 30u);
  ScriptedPrompt prompt;
  RecordBook loaded;
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), loaded, prompt));
  EXPECT_TRUE(SameFields(loaded.At(2, 1), book.At(2, 1)));
  EXPECT_TRUE(SameFields(loaded.At(5, 400), book.At(5, 400)));
}

TEST(RecordBookSession, ReadsAsLoadLeagueRecordsDoes) {
  test::TempFolder league;
  std::vector<std::uint8_t> shortFile(45, 0);
  shortFile[0] = 77;
  for (int i = 0; i < 5; ++i) shortFile[2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>("Jones"[i]);
  ReplaceFileAtomically(league / "records", shortFile);
  FolderSession session(league.Path());
  RecordBook read;
  ASSERT_TRUE(ReadRecordBook(session, read));
  EXPECT_EQ(read.At(1, 1).RecordValue, 77);
  EXPECT_EQ(read.At(1, 1).RecordHolder, "Jones");
  EXPECT_EQ(read.At(1, 2), RecordBookEntry{});
  ScriptedPrompt prompt;
  RecordBook loaded;
  ASSERT_TRUE(LoadLeagueRecords(league.Path(), loaded, prompt));
  EXPECT_TRUE(loaded.Records() == read.Records());
}

TEST(RecordBookSession, UnreadableFileLeavesTheBook) {
  test::TempFolder league;
  std::filesystem::create_directory(league / "RECORDS");
  FolderSession session(league.Path());
  RecordBook book;
  book.At(1, 1).RecordValue = 5;
  EXPECT_FALSE(ReadRecordBook(session, book));
  EXPECT_EQ(book.At(1, 1).RecordValue, 5);
}

}  // namespace
}  // namespace fb
