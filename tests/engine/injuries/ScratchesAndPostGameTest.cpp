/*
 * Checks who is ruled out before a game and who is hurt after it by setting up a state, fixing the
 * random draws and comparing what the roll leaves behind. The pre-game tests run on two teams of a
 * prepared league, the post-game ones on the fixture sides, and each test adjusts its fixture
 * before the roll. Draws come in two ways: a counted set placed in a rebuilt environment, or a
 * scoped script used with the environment as it stands. Scripted draws are consumed in order, so a
 * change in how many the engine takes, or when, shifts the meaning of those that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/injuries/ScratchesAndPostGame.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::RollOf;

// The members are given by position, so this list must follow the order in which GameEnvironment
// declares them. The result goes on using the caller's draws, whose count a test reads afterwards,
// so they must outlive it.
GameEnvironment WithDraws(const GameEnvironment& e, FormulaDraws& draws) {
  return GameEnvironment{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                         e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
}

// Pre-game scratches on two league teams. Every player but one of side 1's
// starting receivers is too durable to be scratched; he has missed six games
// of his real season and none yet in this one.
struct ScratchFixture {
  test::PreparedLeague league;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  // 0 means not found, as player slots count from 1; both searches in the constructor also use it
  // as their sign to go on.
  int receiver = 0;
  int benchReceiver = 0;

  ScratchFixture() {
    EXPECT_TRUE(league.Load(*game, 1, 2));
    // Must come before the receiver's own rating is set to 1 below, or this loop would make him as
    // durable as the rest.
    for (int s = 1; s <= 2; ++s) {
      for (PlayerBlock& block : game->Side(s).players) block.depth.durabilityRating = 10;
    }
    PlaySide& side = Side();
    // Takes the first receiver among the first five places of formation 1.
    for (int k = 1; k <= 5 && receiver == 0; ++k) {
      const int slot = side.offenseLineups[1][k];
      if (TrimBlanks(side.players[slot].player.offensePosition) == "WR") receiver = slot;
    }
    // The backup must belong to the same team and hold no place in formation 1. The lineups give
    // the player for a place, the formation slots the place for a player, with 0 for none.
    for (int slot = 1; slot <= kMaxPlayerSlot && benchReceiver == 0; ++slot) {
      if (slot != receiver && side.players[slot].player.teamNumber == side.teamNumber &&
          TrimBlanks(side.players[slot].player.offensePosition) == "WR" && side.offenseFormationSlots[1][slot] == 0)
        benchReceiver = slot;
    }
    // A failed expectation in a constructor is recorded but doesn't stop it, so the set-up below
    // still runs.
    EXPECT_NE(receiver, 0);
    EXPECT_NE(benchReceiver, 0);
    side.players[benchReceiver].realSeason.receptions = 30;

    PlayerBlock& block = side.players[receiver];
    block.depth.durabilityRating = 1;
    // A special-teams position or games still to sit out would each spare him, as the cases of the
    // second test show, so both are cleared.
    block.player.specialTeamsPosition.clear();
    block.player.injuryGames = 0;
    block.realSeason.injuryMarker = 0;
    // His debt comes from these counts: 16 season games less his 10 real ones makes 6 missed,
    // while 4 side games less his 4 in the replay makes none missed so far.
    side.load.SeasonGames = 16;
    side.load.SideGamesPlayed = 4;
    block.realSeason.games = 10;
    block.replaySeason.games = 4;
  }

  PlaySide& Side() { return game->Side(1); }

  // Every draw comes out 1: each chance of a scratch hits.
  void Roll() {
    test::CountedDraws draws({}, 0.0);
    GameEnvironment env = WithDraws(league.Env(), draws);
    RollPreGameScratches(*game, env);
  }
};

TEST(PreGameScratchTest, AScratchedStarterIsReplacedBeforeTheKickoff) {
  ScratchFixture f;
  PlaySide& side = f.Side();
  // A full copy, since side is a reference and the roll rewrites its lineups in place.
  const PlaySide before = side;
  f.Roll();

  const std::string name = LastNameOf(side, f.receiver);
  EXPECT_EQ(NarrationLineCount(*f.game), 3);
  EXPECT_EQ(f.game->narration.Text(1), "late injury report..");
  EXPECT_EQ(f.game->narration.Text(2), name + " is unavailable");
  EXPECT_EQ(f.game->narration.Text(3), "    ");
  EXPECT_EQ(f.game->injury.InjuryNarration, name + " out this game");
  EXPECT_EQ(f.game->tables.InjuryNotes[1],
            std::vector<std::string>{FitText("1   Pre " + AbbreviationField(side) + " " + name, 25) + "Out"});
  EXPECT_TRUE(f.game->tables.InjuryNotes[2].empty());
  // One game only: a scratch costs him the game about to start, unlike a post-game injury, which
  // can last several.
  EXPECT_EQ(side.players[f.receiver].player.injuryGames, 1);
  EXPECT_EQ(side.gameStats[f.receiver].injuryMarker, 1);
  // The place he held is kept aside when he is taken out. It has to be compared with the copy, as
  // the lineups no longer hold him.
  EXPECT_EQ(side.injurySaved[f.receiver].InjurySavedOffenseSlot[1], before.offenseFormationSlots[1][f.receiver]);

  // Every place filled before the scratch is filled again, by somebody else.
  for (int formation = 1; formation <= kOffenseFormationCount; ++formation) {
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      SCOPED_TRACE(testing::Message() << "formation " << formation << " slot " << k);
      EXPECT_NE(side.offenseLineups[formation][k], f.receiver);
      // A place that was empty before may stay empty; only a place that lost or kept a man must
      // hold one now.
      if (before.offenseLineups[formation][k] != 0) {
        EXPECT_NE(side.offenseLineups[formation][k], 0);
      }
    }
  }
  // The return jobs are stored apart from the formations, so the loop above would not notice him
  // there.
  for (int k = 1; k <= kKickReturnerCount; ++k) EXPECT_NE(side.roles.kickReturners[k], f.receiver);
  EXPECT_NE(side.roles.returner, f.receiver);
  // The injury check's tallies of a play are left alone.
  EXPECT_EQ(f.game->injuryCheck.InjuriesThisPlay, 0);
  EXPECT_EQ(f.game->injuryCheck.AutofillPending[1], 0);
}

// Each case changes one condition of a fixture that would otherwise lose its receiver, with the
// same draws that all hit, so silence can only come from that change.
TEST(PreGameScratchTest, SomePlayersAreNeverScratched) {
  struct Case {
    const char* name;
    std::function<void(ScratchFixture&)> change;
  };
  for (const Case& c : {
           Case{"a special-teams player",
                [](ScratchFixture& f) { f.Side().players[f.receiver].player.specialTeamsPosition = "KR"; }},
           Case{"no fit backup receiver",
                [](ScratchFixture& f) {
                  PlaySide& side = f.Side();
                  // The bench receiver has no place in formation 1, so this takes him out too,
                  // along with any other man who could step in.
                  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
                    if (side.offenseFormationSlots[1][slot] == 0) side.players[slot].player.status = kInactiveListMark;
                  }
                }},
           Case{"his real-life games missed already",
                [](ScratchFixture& f) {
                  // With 10 side games and 4 of his own he has missed 6 in the replay, equal to
                  // the 16 less 10 of his real season. With the limit on, nothing is left to miss.
                  f.Side().load.SideGamesPlayed = 10;
                  f.league.rules.LimitGamesMissed = 1;
                }},
           Case{"never missed a game", [](ScratchFixture& f) { f.Side().players[f.receiver].realSeason.games = 16; }},
           Case{"already out", [](ScratchFixture& f) { f.Side().players[f.receiver].player.injuryGames = 2; }},
       }) {
    SCOPED_TRACE(c.name);
    ScratchFixture f;
    c.change(f);
    f.Roll();
    EXPECT_EQ(NarrationLineCount(*f.game), 0);
    EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty());
  }
}

// Post-game injuries on the fixture sides, after the home team's eighth game.
struct PostGameFixture {
  test::TestEnvironment environment;
  test::TempFolder folder;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  // The man in Kemp's slot; the constructor gives him the last name Smith, which the expected
  // texts use.
  int smith = FixtureSlot("Kemp");

  PostGameFixture() {
    environment.program->eraTables.games.At(1, test::kFixtureSeason) = 16;
    // The injury history goes to the league folder, so a temporary one keeps each test's file to
    // itself.
    environment.program->setup.LeagueFolder = folder.Path();
    environment.rules.PostGameInjuryRoll = 1;
    // At this rate no draw is spent on whether to go on, so the first scripted draw already
    // belongs to the pick. Rates 1 and 2 take one draw first.
    environment.rules.InjuryRate = 3;
    // The names are split before Smith's is set by hand, so that the new last name is the one that
    // stays.
    for (int s = 1; s <= 2; ++s) {
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(game->Side(s), slot);
    }
    PlaySide& side = game->Side(1);
    side.team.abbreviation = "ABC";
    // 5 won and 3 lost make eight games, while the side's count below still says 7; the first
    // post-game test expects the roll to bring it to 8.
    side.team.won = 5;
    side.team.lost = 3;
    side.load.SeasonGames = 16;
    side.load.SideGamesPlayed = 7;
    side.lastNames[smith] = "Smith";
    PlayerBlock& block = side.players[smith];
    block.depth.durabilityRating = 7;
    // 16 less 12 leaves 4 real games missed, and he has played all 8 in the replay, so the full 4
    // are still owed.
    block.realSeason.games = 12;
    block.replaySeason.games = 8;
    side.gameStats[smith].games = 1;
  }

  GameEnvironment& Env() { return environment.Env(); }
};

// Smith of side 1 comes up and played; no special-teams swap, a valid pick.
std::vector<double> SmithDrawn() {
  // The nine draws of one pick: the first two choose side 1 and the player, and the closing 2 of
  // 40 misses the one chance in forty.
  return {RollOf(1, 2), RollOf(11, 75), RollOf(2, 4), RollOf(2, 5), RollOf(1, 5),
          RollOf(2, 3), RollOf(2, 2),   RollOf(1, 5), RollOf(2, 40)};
}

TEST(PostGameInjuryTest, AnInjuredPlayerIsListedAndHistoryKeptOutsideExhibitions) {
  struct Case {
    const char* name;
    GameTypeCode type;
    std::string listBefore;
    std::string list;
    std::size_t historyLines;
  };
  // An empty list and "None" both give way to the new entry, while a list with names keeps them
  // and gains the entry after a comma and a star. The entry reads 3 although the injury itself is
  // 4 games.
  for (const Case& c : {
           Case{"a league game", GameTypeCode::League, "", "Smith      (ABC-3)", 1},
           Case{"an exhibition", GameTypeCode::Exhibition, "None", "Smith      (ABC-3)", 0},
           Case{"after a partial injury", GameTypeCode::League, "2nd-Kemp (FXC-temp)",
                "2nd-Kemp (FXC-temp), *Smith      (ABC-3)", 1},
       }) {
    SCOPED_TRACE(c.name);
    PostGameFixture f;
    f.game->situation.GameType = c.type;
    f.game->tables.PlayInjuryList = c.listBefore;
    // Four games at durability 7 over 16, all his real-season misses: the
    // length stands; then an ankle and "questionable".
    std::vector<double> draws = SmithDrawn();
    // Six draws follow the nine of the pick. The 1 of 12 gives injury kind 1, and the closing 2 of
    // 4 gives the status "q".
    for (const double d : {RollOf(10, 10), RollOf(1, 12), RollOf(2, 10), RollOf(4, 4), RollOf(2, 5), RollOf(2, 4)})
      draws.push_back(d);
    // Starts true so that the false expected below proves the roll wrote it.
    bool overused = true;
    {
      // The script holds only inside this block; none left over means that all fifteen draws were
      // asked for.
      ScopedRandomScript script(draws);
      RollPostGameInjuries(*f.game, f.Env(), overused);
      EXPECT_EQ(script.Remaining(), 0u);
    }

    const PlaySide& side = f.game->Side(1);
    const PlayerBlock& block = side.players[f.smith];
    EXPECT_FALSE(overused);
    EXPECT_EQ(f.game->injury.InjuredSide, 1);
    EXPECT_EQ(f.game->injury.InjuredPlayer, f.smith);
    EXPECT_EQ(f.game->injury.InjuryLength, 4);
    EXPECT_EQ(block.player.injuryGames, 4);
    EXPECT_EQ(block.player.injuryKind, 1);
    EXPECT_EQ(block.depth.injuryStatus, "q");
    EXPECT_EQ(side.gameStats[f.smith].injuryStatus, "q");
    EXPECT_EQ(side.load.SideGamesPlayed, 8);
    EXPECT_EQ(f.game->tables.PlayInjuryList, c.list);
    EXPECT_EQ(f.game->tables.InjuryNotes[1], std::vector<std::string>{FitText("   Post ABC Smith", 25) + "Out"});
    EXPECT_EQ(f.game->tables.InjuryHistoryLines.size(), c.historyLines);
    if (c.historyLines == 0) {
      // No file and an empty file both count as no history.
      const std::filesystem::path file = f.folder / "FBInjuryHistory.txt";
      EXPECT_TRUE(!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0);
    }
  }
}

TEST(PostGameInjuryTest, TheRulesAndTheRateCanLetNothingHappen) {
  struct Case {
    const char* name;
    std::function<void(PostGameFixture&)> change;
    std::size_t draws;
  };
  // The first three cases stop before any draw; the two low rates spend a single draw and stop on
  // it.
  for (const Case& c : {
           Case{"no post-game roll", [](PostGameFixture& f) { f.environment.rules.PostGameInjuryRoll = 0; }, 0},
           Case{"a playoff game", [](PostGameFixture& f) { f.game->tables.PlayoffGameFlag = true; }, 0},
           Case{"rate \"None\"", [](PostGameFixture& f) { f.environment.rules.InjuryRate = 0; }, 0},
           Case{"rate \"Low\"", [](PostGameFixture& f) { f.environment.rules.InjuryRate = 1; }, 1},
           Case{"rate \"Normal\"", [](PostGameFixture& f) { f.environment.rules.InjuryRate = 2; }, 1},
       }) {
    SCOPED_TRACE(c.name);
    PostGameFixture f;
    c.change(f);
    // The rate's draw: 30 stops "Normal", and "Low" too.
    const std::vector<double> draws = {RollOf(30, 100)};
    ScopedRandomScript script(draws);
    bool overused = true;
    RollPostGameInjuries(*f.game, f.Env(), overused);
    // What has gone from the script is what the roll took. The flag below keeps its starting true
    // because an early stop leaves it alone.
    EXPECT_EQ(draws.size() - script.Remaining(), c.draws);
    EXPECT_TRUE(overused);
    EXPECT_EQ(f.game->injury.InjuredPlayer, 0);
    EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty());
  }
}

TEST(PostGameInjuryTest, ASearchFindingNobodyWhoPlayedGivesUp) {
  PostGameFixture f;
  // Smith is the one player the fixture marks as having played, so nobody is left to find.
  f.game->Side(1).gameStats[f.smith].games = 0;
  // No draw ever ends the search early.
  test::CountedDraws draws({}, test::kHigh);
  GameEnvironment env = WithDraws(f.Env(), draws);
  bool overused = false;
  RollPostGameInjuries(*f.game, env, overused);
  // Nine draws a pick: the player, the special-teams swap, the passer's
  // test and the one in forty.
  EXPECT_EQ(draws.Taken(), 9u * 1000u);
  // After a thousand picks the search ends with side, player and length all at 0, which stands for
  // no injury.
  EXPECT_EQ(f.game->injury.InjuredSide, 0);
  EXPECT_EQ(f.game->injury.InjuredPlayer, 0);
  EXPECT_EQ(f.game->injury.InjuryLength, 0);
  EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty());
  EXPECT_TRUE(f.game->tables.InjuryNotes[2].empty());
}

TEST(PostGameInjuryTest, AnOverusedPasserIsJudgedByTheGamesOfHisOwnSeason) {
  PostGameFixture f;
  // His real season is 2000; the team's, 1985, would have no games at all.
  f.environment.program->eraTables.games.At(1, test::kFixtureSeason) = 0;
  // 16 games in 2000 less his 12 gives the length of 4 expected below; the zero set for the team's
  // year could not yield it.
  f.environment.program->eraTables.games.At(1, 2000) = 16;
  f.environment.rules.OverusedInjuryProne = 1;
  PlaySide& side = f.game->Side(1);
  const int archer = FixtureSlot("Archer");
  PlayerBlock& block = side.players[archer];
  // The year is stored as an offset from a base, so the base is taken off here.
  block.realSeason.seasonYearByte = 2000 - kSeasonYearByteBase;
  block.realSeason.games = 12;
  block.replaySeason.games = 8;
  block.replaySeason.passAttempts = 500;
  side.load.SideGamesPlayed = 8;
  side.gameStats[archer].games = 1;
  side.gameStats[archer].passAttempts = 30;

  // Archer comes up; the overuse search starts with side 1 and finds him
  // first, busy and beyond his real season.
  const std::vector<double> draws = {RollOf(1, 2), RollOf(1, 75), RollOf(2, 4),   RollOf(2, 5),  RollOf(5, 5),
                                     RollOf(3, 3), RollOf(1, 2),  RollOf(1, 50),  0.0,           RollOf(2, 2),
                                     RollOf(1, 5), RollOf(2, 40), RollOf(10, 10), RollOf(1, 12), RollOf(2, 10),
                                     RollOf(4, 4), RollOf(2, 5),  RollOf(4, 4)};
  // Eighteen draws: the nine of an ordinary pick with three for the overuse search after the
  // sixth, then six for the injury.
  ScopedRandomScript script(draws);
  bool overused = false;
  RollPostGameInjuries(*f.game, f.Env(), overused);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(overused);
  EXPECT_EQ(f.game->injury.InjuredPlayer, archer);
  EXPECT_EQ(f.game->injury.InjuryLength, 4);
  EXPECT_EQ(block.player.injuryGames, 4);
  // The injury draws match Smith's except the last, where 4 of 4 gives "o" instead of "q".
  EXPECT_EQ(block.depth.injuryStatus, "o");
}

}  // namespace
}  // namespace fb
