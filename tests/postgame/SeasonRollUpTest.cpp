/*
 * Checks the steps that carry a finished game into the season's records: game highs, player lines,
 * standings, team totals and rating points. Each test builds a fixture game, sets the stored
 * season figures and the game's own figures, runs one step on it and compares the records left in
 * the two sides. Side 1 is the visitor and side 2 the home team, and index 0 of the per-side
 * arrays is unused. Many counters are pairs with the season at index 0 and the game at index 1.
 * Expected values are worked out by hand, mostly at the edges where a counter stops, a tie counts
 * or a player is left out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Game.h"
#include "postgame/SeasonRollUp.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::MakeFixtureGame;

constexpr int kRollUpVisitorTeam = 1;
constexpr int kRollUpHomeTeam = 2;

// The team numbers differ from the side numbers in meaning though they share the values 1 and 2:
// the highs store the opponent's team number, and the standings cases replace both numbers with
// others.
std::unique_ptr<Game> MakeGame() {
  auto game = MakeFixtureGame();
  game->SideTeamNumber = {0, kRollUpVisitorTeam, kRollUpHomeTeam};
  return game;
}

// --- Game highs ---------------------------------------------------------

struct HighCase {
  // The stored pair is the season's best and the opponent it came against before the game; the
  // expected pair is what should stand afterwards. Opponent 7 is neither team of this game, so a
  // reference that moved can be told from one that stayed.
  const char* name;
  int storedHigh;
  int storedOpponent;
  int rushingYards;
  int expectedHigh;
  int expectedOpponent;
};

class GameHighs : public testing::TestWithParam<HighCase> {};

// The player is on the home side, so a new best must name the visitor's team. The last game's
// value and opponent are written in every case, even when the best stays where it was.
TEST_P(GameHighs, RecordsTheRushingYardsOfTheGame) {
  const HighCase& c = GetParam();
  auto game = MakeGame();
  const int slot = FixtureSlot("Dunmore");
  PlayerGameDataRecord& highs = game->Side(2).load.gameData[slot];
  constexpr std::size_t kRushingYards = 1;  // category 2
  highs.bestValues[kRushingYards] = static_cast<std::int16_t>(c.storedHigh);
  highs.bestGameReferences[kRushingYards] = static_cast<std::uint8_t>(c.storedOpponent);
  game->Side(2).gameStats[slot].rushingYards = static_cast<std::int16_t>(c.rushingYards);

  RecordGameHighs(*game);

  EXPECT_EQ(highs.bestValues[kRushingYards], c.expectedHigh);
  EXPECT_EQ(highs.bestGameReferences[kRushingYards], c.expectedOpponent);
  EXPECT_EQ(highs.lastGameValues[kRushingYards], c.rushingYards);
  EXPECT_EQ(highs.lastGameOpponent, kRollUpVisitorTeam);
}

// A figure has to be above zero and at least equal to the stored best. That is why 90 against 90
// moves the reference to team 1, while 0 against 0 does not, and -3 leaves a stored -5 alone
// although it is the larger number.
INSTANTIATE_TEST_SUITE_P(SeasonRollUp, GameHighs,
                         testing::Values(HighCase{"Higher", 90, 7, 120, 120, kRollUpVisitorTeam},
                                         HighCase{"EqualMovesToTheLatestOpponent", 90, 7, 90, 90, kRollUpVisitorTeam},
                                         HighCase{"Lower", 90, 7, 40, 90, 7},
                                         HighCase{"NothingIsNoHigh", 0, 7, 0, 0, 7},
                                         HighCase{"LostYardsAreNoHigh", -5, 7, -3, -5, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeasonRollUpGameHighs, FillsEveryKeptCategoryAndSkipsOtherTeamsPlayers) {
  auto game = MakeGame();
  PlaySide& visitor = game->Side(1);
  // The two players cover different ends of the category list: the passer fills the rushing and
  // passing categories, the linebacker the tackles, sacks and interceptions at indexes 19 to 21.
  const int qb = FixtureSlot("Archer");
  const int linebacker = FixtureSlot("Moss");
  PlayerStatLine& line = visitor.gameStats[qb];
  line.rushingAttempts = 4;
  line.rushingTouchdowns = 1;
  line.passAttempts = 33;
  line.completions = 21;
  line.passingYards = 280;
  line.passingTouchdowns = 3;
  line.interceptionsThrown = 2;
  line.fumbles = 1;
  line.punts = 5;  // not a kept category
  visitor.gameStats[linebacker] = {};
  visitor.gameStats[linebacker].tackles = 11;
  visitor.gameStats[linebacker].sacks = 2;
  visitor.gameStats[linebacker].interceptions = 1;
  // A player loaded into the side for another team has no highs here.
  const int loaned = FixtureSlot("Hale");
  // Team 9 plays on neither side. The whole record must stay untouched, so the last opponent is
  // checked as well as the receptions at index 14.
  visitor.players[loaned].player.teamNumber = 9;
  visitor.gameStats[loaned].receptions = 8;

  RecordGameHighs(*game);

  const auto& q = visitor.load.gameData[qb];
  // Index k holds category k + 1. The zeros at indexes 3 and 9 are categories without a figure,
  // the one at index 1 is rushing yards, which this line never sets.
  const std::array<int, 10> expected{4, 0, 1, 0, 33, 21, 280, 3, 2, 0};
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(q.lastGameValues[k], expected[k]) << "category " << k + 1;
  EXPECT_EQ(q.bestValues[24], 1);  // fumbles
  EXPECT_EQ(q.bestGameReferences[4], kRollUpHomeTeam);
  const auto& lb = visitor.load.gameData[linebacker];
  EXPECT_EQ(lb.bestValues[19], 11);
  EXPECT_EQ(lb.bestValues[20], 2);
  EXPECT_EQ(lb.bestValues[21], 1);
  EXPECT_EQ(visitor.load.gameData[loaned].bestValues[14], 0);
  EXPECT_EQ(visitor.load.gameData[loaned].lastGameOpponent, 0);
}

// Each of the thirty categories takes its own figure as the last game's, a
// category nobody keeps a 0 over what an earlier game left; the bests move
// where the figure is new, and nowhere else.
TEST(SeasonRollUpGameHighs, EveryCategoryTakesItsOwnFigureAndOnlyItsOwn) {
  auto game = MakeGame();
  PlaySide& home = game->Side(2);
  const int slot = FixtureSlot("Dunmore");
  PlayerStatLine& line = home.gameStats[slot];
  // Each kept figure equals its category number, so a figure written to the wrong category gives a
  // wrong number rather than passing by chance. The line is cleared first to keep fixture figures
  // out of the comparison.
  line = {};
  line.rushingAttempts = 1;
  line.rushingYards = 2;
  line.rushingTouchdowns = 3;
  line.passAttempts = 5;
  line.completions = 6;
  line.passingYards = 7;
  line.passingTouchdowns = 8;
  line.interceptionsThrown = 9;
  line.receptions = 15;
  line.receivingYards = 16;
  line.receivingTouchdowns = 17;
  line.tackles = 20;
  line.sacks = 21;
  line.interceptions = 22;
  line.fumbles = 25;
  // Figures that are no category's.
  line.punts = 40;
  line.kickReturns = 41;
  line.fieldGoalsMade = 42;
  PlayerGameDataRecord& highs = home.load.gameData[slot];
  // The 99 stands for an earlier game. A category that is merely skipped would still show it, so
  // the test proves that unkept categories are written as 0.
  highs.lastGameValues.fill(99);
  // A best above every figure stands; the others are beaten.
  highs.bestValues.fill(10);
  highs.bestGameReferences.fill(7);

  RecordGameHighs(*game);

  for (int c = 1; c <= PlayerGameDataRecord::kCategoryCount; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    // Fifteen of the categories are kept. Category 4 is not: its last value goes from 99 to 0
    // while its best stays 10 against team 7. Category 9 is kept but its 9 stays under the best of
    // 10, and category 15 beats it and takes the visitor's number.
    const bool kept = c <= 3 || (c >= 5 && c <= 9) || (c >= 15 && c <= 17) || (c >= 20 && c <= 22) || c == 25;
    const int figure = kept ? c : 0;
    EXPECT_EQ(highs.lastGameValues[k], figure) << "category " << c;
    EXPECT_EQ(highs.bestValues[k], figure >= 10 ? figure : 10) << "category " << c;
    EXPECT_EQ(highs.bestGameReferences[k], figure >= 10 ? kRollUpVisitorTeam : 7) << "category " << c;
  }
}

// --- Players ------------------------------------------------------------

struct SeasonRollUpPlayers : testing::Test {
  std::unique_ptr<Game> game = MakeGame();
  PlaySide& side = game->Side(1);
  int slot = FixtureSlot("Dunmore");
  PlayerBlock& block = side.players[slot];
  PlayerStatLine& line = side.gameStats[slot];
  PlayerStatLine& season = block.replaySeason;
  PlayerDepthRecord& depth = block.depth;
};

// Season and game figures are added, negative yards included: 300 - 4 = 296. The injury marker is
// the exception and stays 0 in the season. Offensive plays reach 255 as a plain sum of 200 and 55,
// not as a limit, since this pair holds integers rather than bytes.
TEST_F(SeasonRollUpPlayers, APlayerWhoPlayedGetsHisGameHisStartsAndHisLine) {
  season.games = 4;
  season.rushingAttempts = 70;
  season.rushingYards = 300;
  line.games = 1;
  line.rushingAttempts = 18;
  line.rushingYards = -4;
  line.twoPointConversions = 1;
  line.injuryMarker = 3;
  depth.gamesStartedOffense = {2, 1};
  depth.gamesStartedDefense = {2, 0};
  depth.offensivePlays = {200, 55};
  depth.blitzes = {3, 2};

  RollUpPlayers(*game);

  EXPECT_EQ(season.games, 5);
  EXPECT_EQ(season.rushingAttempts, 88);
  EXPECT_EQ(season.rushingYards, 296);
  EXPECT_EQ(season.twoPointConversions, 1);
  EXPECT_EQ(season.injuryMarker, 0);
  EXPECT_EQ(depth.gamesStartedOffense[0], 3);
  EXPECT_EQ(depth.gamesStartedDefense[0], 2);
  EXPECT_EQ(depth.offensivePlays[0], 255);
  EXPECT_EQ(depth.blitzes[0], 5);
}

// With no game credited, the player's own starts and plays are set back to 0 without reaching the
// season, so 200 stays 200 and not 206. The team's plays are still added, 300 + 60 = 360, and so
// is the tackle in his line.
TEST_F(SeasonRollUpPlayers, SnapsWithoutAGameAreClearedAndGiveNoGame) {
  season.games = 4;
  line.games = 0;
  line.tackles = 1;
  depth.gamesStartedOffense = {2, 1};
  depth.gamesStartedDefense = {1, 1};
  depth.offensivePlays = {200, 6};
  depth.defensivePlays = {80, 3};
  depth.teamOffensivePlays = {300, 60};

  RollUpPlayers(*game);

  EXPECT_EQ(season.games, 4);
  EXPECT_EQ(depth.gamesStartedOffense, (ByteCounter{2, 0}));
  EXPECT_EQ(depth.gamesStartedDefense, (ByteCounter{1, 0}));
  EXPECT_EQ(depth.offensivePlays, (IntegerCounter{200, 0}));
  EXPECT_EQ(depth.defensivePlays, (IntegerCounter{80, 0}));
  EXPECT_EQ(depth.teamOffensivePlays[0], 360);
  EXPECT_EQ(season.tackles, 1);
}

TEST_F(SeasonRollUpPlayers, NeitherGameNorSnapsLeavesHimAlone) {
  line.games = 0;
  line.rushingAttempts = 3;
  // Three defensive plays alone do not bring a player with no game into the roll-up. Nothing is
  // added for him, and the 3 is not cleared either.
  depth.defensivePlays = {80, 3};

  RollUpPlayers(*game);

  EXPECT_EQ(season.rushingAttempts, 0);
  EXPECT_EQ(depth.defensivePlays, (IntegerCounter{80, 3}));
}

TEST_F(SeasonRollUpPlayers, InactiveOrHeldOutPlayersGetTheirFiguresButNoGame) {
  const int other = FixtureSlot("Ealing");
  // The two players are held out by different routes, one by his status and the other by the
  // side's scheduled rest. Both have a game of 1 in their line, so only those marks can keep the
  // season at 2 games.
  block.player.status = kInactiveListMark;
  side.scheduledRest[other] = 1;
  for (int s : {slot, other}) {
    side.players[s].replaySeason.games = 2;
    side.gameStats[s].games = 1;
    side.gameStats[s].rushingAttempts = 5;
  }

  RollUpPlayers(*game);

  for (int s : {slot, other}) {
    EXPECT_EQ(side.players[s].replaySeason.games, 2);
    EXPECT_EQ(side.players[s].replaySeason.rushingAttempts, 5);
  }
}

TEST_F(SeasonRollUpPlayers, OtherTeamsPlayersAreSkipped) {
  // The game of 1 and the rushing attempts would both count for a player of this side; team 9
  // alone must stop them.
  block.player.teamNumber = 9;
  line.games = 1;
  line.rushingAttempts = 5;

  RollUpPlayers(*game);

  EXPECT_EQ(season.games, 0);
  EXPECT_EQ(season.rushingAttempts, 0);
}

struct SeasonRollUpTestLineCase {
  const char* name;
  int season;
  int game;
  int expected;
};

class SeasonRollUpPlayerLine : public SeasonRollUpPlayers,
                               public testing::WithParamInterface<SeasonRollUpTestLineCase> {};

// Drives a single byte counter through the limit cases. Both casts are exact, as every value in
// the cases fits a byte.
TEST_P(SeasonRollUpPlayerLine, Receptions) {
  const SeasonRollUpTestLineCase& c = GetParam();
  season.receptions = static_cast<std::uint8_t>(c.season);
  line.games = 1;
  line.receptions = static_cast<std::uint8_t>(c.game);
  RollUpPlayers(*game);
  EXPECT_EQ(season.receptions, c.expected);
}

// The limit of 240 is tested on the season's figure before the addition, not on the sum. A season
// of 240 takes nothing more, while 239 still takes the whole game: 239 + 6 = 245. The top of the
// byte is a second stop, so 239 + 20 = 259 is held at 255.
INSTANTIATE_TEST_SUITE_P(SeasonRollUp, SeasonRollUpPlayerLine,
                         testing::Values(SeasonRollUpTestLineCase{"Grows", 30, 6, 36},
                                         SeasonRollUpTestLineCase{"StopsAt240", 240, 6, 240},
                                         SeasonRollUpTestLineCase{"At239GrowsPast240", 239, 6, 245},
                                         SeasonRollUpTestLineCase{"At239HeldAtTheTopOfTheByte", 239, 20, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

// Several line counters share the 240 limit. 239 tackles still take 4 more, while 240 and 241 are
// left as they are; a figure already past the limit is not pulled back to it.
TEST_F(SeasonRollUpPlayers, TacklesAndReturnsStopAt240) {
  season.tackles = 239;
  season.kickReturns = 240;
  season.puntReturns = 241;
  season.punts = 240;
  line.games = 1;
  line.tackles = 4;
  line.kickReturns = 2;
  line.puntReturns = 3;
  line.punts = 1;

  RollUpPlayers(*game);

  EXPECT_EQ(season.tackles, 243);
  EXPECT_EQ(season.kickReturns, 240);
  EXPECT_EQ(season.puntReturns, 241);
  EXPECT_EQ(season.punts, 240);
}

// These figures are compared, not summed. One player beats his season's longest and the other
// falls short, so both outcomes of the comparison are covered in one run.
TEST_F(SeasonRollUpPlayers, LongestFiguresKeepTheLonger) {
  const int other = FixtureSlot("Ealing");
  for (int s : {slot, other}) {
    side.players[s].replaySeason.longestRun = 60;
    side.players[s].replaySeason.longestFieldGoal = 48;
    side.gameStats[s].games = 1;
  }
  side.gameStats[slot].longestRun = 75;
  side.gameStats[slot].longestFieldGoal = 52;
  side.gameStats[other].longestRun = 50;
  side.gameStats[other].longestFieldGoal = 30;

  RollUpPlayers(*game);

  EXPECT_EQ(season.longestRun, 75);
  EXPECT_EQ(season.longestFieldGoal, 52);
  EXPECT_EQ(side.players[other].replaySeason.longestRun, 60);
  EXPECT_EQ(side.players[other].replaySeason.longestFieldGoal, 48);
}

// Counters that used to start again from 0 past a limit keep their top value
// instead, and a counter at the top of its field stays there.
TEST_F(SeasonRollUpPlayers, FullCountersHoldAtTheTopOfTheirField) {
  const int other = FixtureSlot("Ealing");
  line.games = 1;
  // Sums that fit are kept whole: 151 + 5 = 156 and 31 + 2 = 33. The others stop at the end of
  // their type: 32760 + 300 at 32767, 250 + 9 at 255, and -32700 - 100 at -32768, so the lower end
  // is held too.
  depth.kickoffs = {151, 5};
  season.forcedFumbles = 31;
  line.forcedFumbles = 2;
  depth.kickoffDistance = {32760, 300};
  depth.missedTackles = {250, 9};
  season.rushingYards = -32700;
  line.rushingYards = -100;

  PlayerBlock& second = side.players[other];
  side.gameStats[other].games = 1;
  // The same two counters as above, now close to the top of a byte: 253 + 4 and 254 + 3 would both
  // be 257 and are held at 255. The 4 kickoffs stay under the most a game may count.
  second.depth.kickoffs = {253, 4};
  second.replaySeason.forcedFumbles = 254;
  side.gameStats[other].forcedFumbles = 3;

  RollUpPlayers(*game);

  EXPECT_EQ(depth.kickoffs[0], 156);
  EXPECT_EQ(season.forcedFumbles, 33);
  EXPECT_EQ(depth.kickoffDistance[0], 32767);
  EXPECT_EQ(depth.missedTackles[0], 255);
  EXPECT_EQ(season.rushingYards, -32768);
  EXPECT_EQ(second.depth.kickoffs[0], 255);
  EXPECT_EQ(second.replaySeason.forcedFumbles, 255);
}

// A game figure of 21 is set to 0 before the addition, so the season stays at 40. The limit
// concerns this counter alone: the two related pairs still add, 10 + 2 and 30 + 3.
TEST_F(SeasonRollUpPlayers, MoreThan20KickoffsInAGameCountAsNone) {
  line.games = 1;
  depth.kickoffs = {40, 21};
  depth.kickoffFigure = {10, 2};
  depth.kickoffsCounted = {30, 3};

  RollUpPlayers(*game);

  EXPECT_EQ(depth.kickoffs, (ByteCounter{40, 0}));
  EXPECT_EQ(depth.kickoffFigure[0], 12);
  EXPECT_EQ(depth.kickoffsCounted[0], 33);
}

// --- Standings ----------------------------------------------------------

struct StandingsCase {
  const char* name;
  int visitorSlot;
  int homeSlot;
  // The level decides how a shared conference is found: with "P" by the groups the team slots
  // belong to, with "C" by the names of their divisions. Slots 84 and 85 therefore share nothing
  // in one case and a conference in the other.
  const char* level;
  int visitorScore;
  int homeScore;
  // With 0 the internet split stays at 0-0-0; the cases with 1 and 2 both count the game there,
  // for both teams and whatever divisions they are in.
  int hostSide;
  // Expected: the visitor's and home team's won-lost-tied of the division,
  // conference and internet splits, as "w-l-t".
  const char* visitorDivision;
  const char* homeDivision;
  const char* visitorConference;
  const char* homeConference;
  const char* visitorInternet;
  const char* homeInternet;
};

// The counts are bytes, and std::to_string promotes them to int, so a 3 becomes the text "3" and
// not a character.
std::string Split(std::uint8_t w, std::uint8_t l, std::uint8_t t) {
  return std::to_string(w) + "-" + std::to_string(l) + "-" + std::to_string(t);
}

class Standings : public testing::TestWithParam<StandingsCase> {};

TEST_P(Standings, CountsTheGameInTheSplitsBothTeamsShare) {
  const StandingsCase& c = GetParam();
  test::TestEnvironment environment;
  environment.program->HostSide = c.hostSide;
  DivisionNameTable& names = environment.league->teams.DivisionNames;
  // The first two names open with the same words and the third does not. The college cases turn on
  // that difference; the divisions are named for every case, and the "P" cases must come out
  // without regard to the names.
  names[TeamSlotDivision(84)] = "Big Ten East";
  names[TeamSlotDivision(85)] = "Big Ten West";
  names[TeamSlotDivision(97)] = "Pacific North";
  auto game = MakeGame();
  game->SideTeamNumber = {0, c.visitorSlot, c.homeSlot};
  game->Side(1).team.levelCode = c.level;
  game->Side(2).team.levelCode = c.level;
  game->situation.Score = {0, c.visitorScore, c.homeScore};

  UpdateStandings(*game, environment.Env());

  const TeamMiscRecord& v = game->Side(1).misc;
  const TeamMiscRecord& h = game->Side(2).misc;
  // A game inside a division counts in the conference split as well: slots 1 and 8 at 10-14 give
  // the visitor 0-1-0 in both and the home team 1-0-0 in both.
  EXPECT_EQ(Split(v.divisionWon, v.divisionLost, v.divisionTied), c.visitorDivision);
  EXPECT_EQ(Split(h.divisionWon, h.divisionLost, h.divisionTied), c.homeDivision);
  EXPECT_EQ(Split(v.conferenceWon, v.conferenceLost, v.conferenceTied), c.visitorConference);
  EXPECT_EQ(Split(h.conferenceWon, h.conferenceLost, h.conferenceTied), c.homeConference);
  EXPECT_EQ(Split(v.furtherWon, v.furtherLost, v.furtherTied), c.visitorInternet);
  EXPECT_EQ(Split(h.furtherWon, h.furtherLost, h.furtherTied), c.homeInternet);
}

INSTANTIATE_TEST_SUITE_P(
    SeasonRollUp, Standings,
    testing::Values(
        StandingsCase{"SameDivision", 1, 8, "P", 10, 14, 0, "0-1-0", "1-0-0", "0-1-0", "1-0-0", "0-0-0", "0-0-0"},
        StandingsCase{"SameConferenceGroup8And17", 8, 17, "P", 21, 14, 0, "0-0-0", "0-0-0", "1-0-0", "0-1-0", "0-0-0",
                      "0-0-0"},
        StandingsCase{"OtherGroups16And17", 16, 17, "P", 21, 14, 0, "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0",
                      "0-0-0"},
        StandingsCase{"SameGroup60And24", 60, 24, "P", 7, 7, 0, "0-0-0", "0-0-0", "0-0-1", "0-0-1", "0-0-0", "0-0-0"},
        StandingsCase{"Group61And9", 61, 9, "P", 7, 3, 0, "0-0-0", "0-0-0", "1-0-0", "0-1-0", "0-0-0", "0-0-0"},
        StandingsCase{"OwnGroups84And85", 84, 85, "P", 21, 14, 0, "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0"},
        StandingsCase{"CollegeConferenceByName", 84, 85, "C", 21, 14, 0, "0-0-0", "0-0-0", "1-0-0", "0-1-0", "0-0-0",
                      "0-0-0"},
        StandingsCase{"CollegeOtherName", 84, 97, "C", 21, 14, 0, "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0"},
        StandingsCase{"InternetTie", 84, 97, "P", 3, 3, 2, "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-1", "0-0-1"},
        StandingsCase{"InternetHomeWin", 1, 2, "P", 3, 10, 1, "0-1-0", "1-0-0", "0-1-0", "1-0-0", "0-1-0", "1-0-0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The visitor starts at 3-2-1, the home team at 4-1-0 with 2-0-0 at home. A home win, a visitor's
// win and a tie each move one count per team, and the home split moves only for the home team:
// after the tie it reads 2-0-1 and the visitor's is still 0-0-0.
TEST(SeasonRollUpStandings, RecordsAndHomeSplit) {
  test::TestEnvironment environment;
  for (const auto& [visitorScore, homeScore, visitorRecord, homeRecord, homeSplit] :
       {std::tuple{10, 14, "3-3-1", "5-1-0", "3-0-0"}, std::tuple{17, 14, "4-2-1", "4-2-0", "2-1-0"},
        std::tuple{14, 14, "3-2-2", "4-1-1", "2-0-1"}}) {
    auto game = MakeGame();
    TeamRecord& v = game->Side(1).team;
    TeamRecord& h = game->Side(2).team;
    v.won = 3;
    v.lost = 2;
    v.tied = 1;
    h.won = 4;
    h.lost = 1;
    TeamMiscRecord& hm = game->Side(2).misc;
    hm.homeWon = 2;
    game->situation.Score = {0, visitorScore, homeScore};

    UpdateStandings(*game, environment.Env());

    EXPECT_EQ(Split(v.won, v.lost, v.tied), visitorRecord);
    EXPECT_EQ(Split(h.won, h.lost, h.tied), homeRecord);
    EXPECT_EQ(Split(hm.homeWon, hm.homeLost, hm.homeTied), homeSplit);
    const TeamMiscRecord& vm = game->Side(1).misc;
    EXPECT_EQ(Split(vm.homeWon, vm.homeLost, vm.homeTied), "0-0-0");
  }
}

// --- Team totals --------------------------------------------------------

TEST(SeasonRollUpTeamTotals, AddsTheGameToBothTeamsSeasons) {
  auto game = MakeGame();
  PerGameTables& t = game->tables;
  // The first entry is unused and the fifth period sits at index 5. The visitor's quarters add up
  // to 20 and the home team's to 17, in agreement with the score set below.
  t.QuarterScores[1] = {0, 7, 3, 0, 7, 3, 0};
  t.QuarterScores[2] = {0, 0, 10, 7, 0, 0, 0};
  t.FourthDownAttempts = {0, 2, 1};
  t.FourthDownConversions = {0, 1, 0};
  t.TimeOfPossession = {0, 2000.5, 1800.25};
  t.TeamRushAttempts = {0, 30, 22};
  t.FirstDowns = {0, 19, 15};
  t.GameTurnovers = {0, 1, 3};
  game->flow.ThirdDownAttempts = {0, 12, 14};
  game->flow.ThirdDownConversions = {0, 5, 4};
  game->situation.Score = {0, 20, 17};

  TeamMiscRecord& v = game->Side(1).misc;
  // Season and last game alternate in one array, so period q has its season at 2(q - 1) and its
  // last game right after it. The first quarter becomes 40 + 7 = 47 with the old 99 replaced by 7,
  // and the fifth period's season is at index 8.
  v.pointsByQuarter[0] = 40;  // first quarter's season
  v.pointsByQuarter[1] = 99;  // first quarter's last game
  v.fourthDownsTried = {6, 0};
  v.bytePair194 = {10, 2};
  // The game's half is already filled before the call for this pair and the two around it. 250 + 9
  // passes the top of a byte, so the season is held at 255.
  v.bytePair196 = {250, 9};
  v.rushingFirstDowns = {50, 7};
  // The 99 must not be added. An opponent's figure is taken from the other side's record, here the
  // home team's 8 passing first downs, which gives 40 + 8 = 48 and leaves 8 as the last game.
  v.opponentPassingFirstDowns = {40, 99};
  // This pair gains the side's own time of possession, 3600 + 2000.5, and the next one the other
  // side's, 3000 + 1800.25.
  v.doublePair631 = {3600, 0};
  v.doublePair647 = {3000, 0};
  TeamMiscRecord& h = game->Side(2).misc;
  h.passingFirstDowns = {60, 8};
  TeamRecord& vt = game->Side(1).team;
  vt.Total(kRushingAttempts) = 100;
  vt.Total(kOpponentRushingAttempts) = 90;

  UpdateTeamTotals(*game);

  EXPECT_EQ(v.pointsByQuarter[0], 47);
  EXPECT_EQ(v.pointsByQuarter[1], 7);
  EXPECT_EQ(v.pointsByQuarter[8], 3);  // the fifth period's season
  EXPECT_EQ(v.opponentPointsByQuarter[2], 10);
  EXPECT_EQ(v.opponentPointsByQuarter[3], 10);
  EXPECT_EQ(h.opponentPointsByQuarter[9], 3);
  EXPECT_EQ(v.fourthDownsTried, (IntegerCounter{8, 2}));
  // The home team's opponent figure is the visitor's single conversion, added to a season that
  // began at 0, so both halves read 1.
  EXPECT_EQ(h.opponentFourthDownsMade, (IntegerCounter{1, 1}));
  EXPECT_EQ(v.bytePair194[0], 12);
  EXPECT_EQ(v.bytePair196[0], 255);  // a full season of challenges won stays full
  EXPECT_EQ(v.rushingFirstDowns, (IntegerCounter{57, 7}));
  EXPECT_EQ(v.opponentPassingFirstDowns, (IntegerCounter{48, 8}));
  EXPECT_EQ(h.passingFirstDowns, (IntegerCounter{68, 8}));
  EXPECT_DOUBLE_EQ(v.doublePair631[0], 5600.5);
  EXPECT_DOUBLE_EQ(v.doublePair647[0], 4800.25);
  EXPECT_EQ(vt.Total(kRushingAttempts), 130);
  EXPECT_EQ(vt.Total(kOpponentRushingAttempts), 112);
  EXPECT_EQ(vt.Total(kPointsScored), 20);
  EXPECT_EQ(vt.Total(kPointsAllowed), 17);
  EXPECT_EQ(vt.Total(kThirdDownsConverted), 5);
  EXPECT_EQ(vt.Total(kOpponentThirdDownsPlayed), 14);
  const TeamRecord& ht = game->Side(2).team;
  // The home team is read as well, so that a figure credited to the wrong side shows: 15 and 19
  // first downs, 3 and 1 turnovers, each the reverse of the visitor's.
  EXPECT_EQ(ht.Total(kFirstDowns), 15);
  EXPECT_EQ(ht.Total(kOpponentFirstDowns), 19);
  EXPECT_EQ(ht.Total(kTurnovers), 3);
  EXPECT_EQ(ht.Total(kOpponentTurnovers), 1);
}

// --- Rating points ------------------------------------------------------

struct RatingCase {
  const char* name;
  int visitorScore;
  int homeScore;
  // Records after the game: won, lost, tied, and the rating points before it.
  std::array<int, 4> visitor;
  std::array<int, 4> home;
  const char* visitorLevel;
  const char* homeLevel;
  // The home team's schedule strength matters only when both teams are college teams. A strength
  // of 1 then cuts the visitor's bonus to 2.3, so the win rates 55.3 and adds 55; with one college
  // team the same 1 leaves the full 58.
  int homeStrength;
  // Both expected figures are running totals, not the rating of this game: a home team with 150
  // points that rates 47 ends at 197.
  int expectedVisitorPoints;
  int expectedHomePoints;
};

class RatingPoints : public testing::TestWithParam<RatingCase> {};

// The rating is rounded to a whole number before it is added, with halves going up. In the 240
// margin the winner's 50 + 24 + 2 + 1.5 = 77.5 adds 78, and the loser's 50 - 24 - 1.5 = 24.5 adds
// 25.
TEST_P(RatingPoints, AddsTheGamesRating) {
  const RatingCase& c = GetParam();
  auto game = MakeGame();
  game->situation.Score = {0, c.visitorScore, c.homeScore};
  const auto set = [](TeamRecord& team, const std::array<int, 4>& r, const char* level) {
    // The record must already include the game being rated. An opponent at 3-1 thus has three
    // earlier games to divide his points by, and one at 0-1 has none, so his points add no term.
    team.won = static_cast<std::uint8_t>(r[0]);
    team.lost = static_cast<std::uint8_t>(r[1]);
    team.tied = static_cast<std::uint8_t>(r[2]);
    team.powerFigure = static_cast<std::int16_t>(r[3]);
    team.levelCode = level;
  };
  set(game->Side(1).team, c.visitor, c.visitorLevel);
  set(game->Side(2).team, c.home, c.homeLevel);
  game->Side(2).team.scheduleStrength = static_cast<std::uint8_t>(c.homeStrength);

  UpdateRatingPoints(*game);

  EXPECT_EQ(game->Side(1).team.powerFigure, c.expectedVisitorPoints);
  EXPECT_EQ(game->Side(2).team.powerFigure, c.expectedHomePoints);
}

// A visitor's 3-point win over a 3-1 opponent rates 57.6 before the
// opponent's own rating counts: an opponent rating of 150 over 3 earlier
// games adds nothing (58), 149 takes 0.11 off (57.49, 57), 180 adds 3.33
// (60.93, 61). The loser rates 50 - 1.5 - 1.5 = 47 against a visitor of one
// game.
INSTANTIATE_TEST_SUITE_P(
    SeasonRollUp, RatingPoints,
    testing::Values(
        RatingCase{"ExampleWithoutOpponentTerm", 20, 17, {1, 0, 0, 0}, {3, 1, 0, 150}, "P", "P", 5, 58, 197},
        RatingCase{"ExampleJustBelowTheHalf", 20, 17, {1, 0, 0, 0}, {3, 1, 0, 149}, "P", "P", 5, 57, 196},
        RatingCase{"ExampleWithOpponentTerm", 20, 17, {1, 0, 0, 0}, {3, 1, 0, 180}, "P", "P", 5, 61, 227},
        // 47 + (158 / 2 - 50) / 3: the home team reads the visitor's points
        // with this game's 58 already in.
        RatingCase{"HomeReadsTheVisitorsNewPoints", 20, 17, {2, 1, 0, 100}, {3, 1, 0, 150}, "P", "P", 5, 158, 207},
        // 50 + 43.9 / 2 + 2 (the least bonus) + 1.5 = 75.45; 50 - 21.95 - 1.5.
        RatingCase{"MarginOf199", 199, 0, {1, 0, 0, 0}, {0, 1, 0, 0}, "P", "P", 5, 75, 27},
        // The last band goes on: 28 + 0.1 x 200 = 48 for a margin of 240.
        RatingCase{"MarginOf240", 240, 0, {1, 0, 0, 0}, {0, 1, 0, 0}, "P", "P", 5, 78, 25},
        // The bonus 4.6 x (1 + 5) / 12 = 2.3 between two college teams.
        RatingCase{"CollegeStrength", 20, 17, {1, 0, 0, 0}, {3, 1, 0, 150}, "C", "C", 1, 55, 197},
        RatingCase{"OneCollegeTeam", 20, 17, {1, 0, 0, 0}, {3, 1, 0, 150}, "C", "P", 1, 58, 197},
        // The visitor's loss 50 - 1.5 + 1.5; the home win 50 + 1.5 + (0.4 x 1,
        // held at 2) - 1.5 = 52.
        RatingCase{"HomeWin", 10, 13, {0, 1, 0, 0}, {1, 0, 0, 0}, "P", "P", 5, 50, 52},
        // 50 + 1.5; then 50 - 1.5 + ((60 + 52) / 1 - 50) / 3 = 69.17.
        RatingCase{"Tie", 10, 10, {1, 0, 1, 60}, {0, 0, 1, 0}, "P", "P", 5, 112, 69}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb
