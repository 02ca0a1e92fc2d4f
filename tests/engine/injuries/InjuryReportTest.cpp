// The per-play injury report on its own: the search of the field for a
// player hurt for games (its lines, its box line, the injury timeout late in
// a half, its bounded redraws) and the report of a marked player. Every draw
// comes out the same, at the bottom or at the top of its range, so the
// outcome does not hang on how many draws the injury's kind takes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryReport.h"
#include "engine/stats/GameRecords.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

constexpr double kLow = 0.0;  // every draw comes out 1

// Side 1 has the ball in formation 1 against side 2's 4-3 after a run in the
// third quarter, 10:00 left; both teams are 3-1, four games into a
// 16-game season of 1985.
struct ReportFixture {
  explicit ReportFixture(double draw) : draws({}, draw) {
    Game& g = *game;
    g.result.PlayKind = kPlayKindRun;
    g.situation.Quarter = 3;
    g.situation.ClockSeconds = 600;
    g.situation.TimeoutsLeft = {0, 3, 3, 0, 0};
    g.Side(2).team.city = "Home City";
    g.Side(2).team.abbreviation = "HMC";
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = g.Side(s);
      side.team.won = 3;
      side.team.lost = 1;
      side.load.SeasonGames = 16;
      side.load.SideGamesPlayed = 4;
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(side, slot);
    }
    environment.rules.GamesPerSeason = 16;
    environment.program->eraTables.games.At(1, test::kFixtureSeason) = 16;
  }

  GameEnvironment Env() {
    const GameEnvironment& e = environment.Env();
    return GameEnvironment{
        e.program, e.league,           e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases, e.snap, draws,
        e.tallies, e.alternateRatings, e.prompt};
  }

  void Report() {
    GameEnvironment env = Env();
    ReportPlayInjury(*game, env, report);
  }

  // Marks a player of `side` as hurt with the severity given.
  void Mark(int side, const char* name, std::string severity) {
    report.MarkedInjury = 1;
    report.MarkedInjurySide = side;
    report.MarkedInjuryPlayer = test::FixtureSlot(name);
    game->injury.InjurySeverity = std::move(severity);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= game->narration.LineCount(); ++n) lines.push_back(game->narration.Text(n).str());
    return lines;
  }

  PlayerBlock& Player(int side, const char* name) { return game->Side(side).players[test::FixtureSlot(name)]; }

  test::TestEnvironment environment;
  test::CountedDraws draws;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  InjuryReportState report;
};

// Moss (side 2's cornerback) missed six games of his real season and owes
// five more: his weight is the heaviest on the field.
void MakeMossTheCandidate(ReportFixture& f) {
  PlayerBlock& moss = f.Player(2, "Moss");
  moss.realSeason.games = 10;
  f.game->Side(2).load.GamesOwed[test::FixtureSlot("Moss")] = 5;
}

TEST(InjuryReport, TheHeaviestWeightOnTheFieldIsHurtForGames) {
  ReportFixture f(test::kHigh);
  MakeMossTheCandidate(f);
  f.Report();

  const InjuryState& injury = f.game->injury;
  EXPECT_TRUE(injury.InjuryOnPlay);
  EXPECT_EQ(injury.InjuredSide, 2);
  EXPECT_EQ(injury.InjuredPlayer, test::FixtureSlot("Moss"));
  EXPECT_EQ(injury.InjuryLength, 7);
  const std::vector<std::string> lines = f.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "there's an injury on the field");
  EXPECT_TRUE(lines[1].starts_with("It's Moss (CB), ")) << lines[1];
  EXPECT_EQ(lines[2], "this looks bad");
  EXPECT_EQ(lines[3], "Out this game plus 6 weeks");
  EXPECT_EQ(f.game->narration.Line(1).displayCode, 1) << "a defender's lines";
  EXPECT_TRUE(injury.InjuryNarration.starts_with("Moss (CB) out this game plus 6 week(s)-")) << injury.InjuryNarration;
  ASSERT_EQ(f.game->tables.InjuryNotes[2].size(), 1u);
  EXPECT_EQ(f.game->tables.InjuryNotes[2][0], "3 10:00 HMC Moss         Out 6 Weeks");
  EXPECT_EQ(f.game->tables.PlayInjuryList, "3rd-Moss (HMC-6)");
  EXPECT_EQ(f.Player(2, "Moss").depth.injuryStatus, "o");
  EXPECT_EQ(f.game->Side(2).gameStats[test::FixtureSlot("Moss")].injuryStatus, "o");
  EXPECT_EQ(f.game->Side(2).gameStats[test::FixtureSlot("Moss")].injuryMarker, 7);
  EXPECT_EQ(f.game->marks.PeriodEndText, "Moss is injured on the play for Home City");
  EXPECT_EQ(f.game->situation.TimeoutsLeft[2], 3) << "no timeout in the third quarter";
}

// Late in the second or fourth quarter a hurt player whose clock would run
// costs his side a timeout, but only one it has.
TEST(InjuryReport, AnInjuryTimeoutIsChargedOnlyWithATimeoutLeft) {
  struct Case {
    int timeouts;
    int clockBeforePlay;
    bool outOfBounds;
    bool charged;
  };
  for (const Case c :
       {Case{2, 100, false, true}, Case{0, 100, false, false}, Case{2, 130, false, false}, Case{2, 100, true, false}}) {
    ReportFixture f(test::kHigh);
    MakeMossTheCandidate(f);
    f.game->situation.Quarter = 4;
    f.game->situation.ClockSeconds = 95;
    f.game->situation.TimeoutsLeft[2] = c.timeouts;
    f.game->drive.ClockBeforePlay = c.clockBeforePlay;
    f.game->result.OutOfBounds = c.outOfBounds;
    f.Report();

    ASSERT_TRUE(f.game->injury.InjuryOnPlay);
    const std::vector<std::string> lines = f.Lines();
    const std::string charge = "Home City will be charged a timeout(1 remaining)";
    EXPECT_EQ(!lines.empty() && lines.back() == charge, c.charged) << c.timeouts << " " << c.clockBeforePlay;
    EXPECT_EQ(f.game->situation.TimeoutsLeft[2], c.charged ? 1 : c.timeouts);
    EXPECT_EQ(f.game->situation.TimeoutCalled[2], c.charged ? 1 : 0);
    EXPECT_EQ(f.game->statMarks.InjuryTimeoutCharged, c.charged ? 1 : 0);
    EXPECT_EQ(f.game->situation.TimeoutsLeft[1], 3);
  }
}

// With every draw at 1 the weights tie and the first player on the field,
// the offence's running back, is turned down each time: the search gives up.
TEST(InjuryReport, ACandidateTurnedDownAgainAndAgainEndsWithNoInjury) {
  ReportFixture f(kLow);
  f.game->injury.InjuryOnPlay = true;
  f.Report();
  EXPECT_FALSE(f.game->injury.InjuryOnPlay);
  EXPECT_EQ(f.game->injury.InjuryLength, 0);
  EXPECT_TRUE(f.Lines().empty());
  EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty());
  EXPECT_LT(f.draws.Taken(), 100000u);
}

// A draft team's back is not turned down. His real season put his length at
// nothing: he is hurt all the same, for two games, with no announcement
// beyond the games he misses.
TEST(InjuryReport, ALengthOfNothingIsStillTwoGamesUnannounced) {
  ReportFixture f(kLow);
  f.game->Side(1).team.levelCode = "D";
  f.Report();
  const InjuryState& injury = f.game->injury;
  EXPECT_TRUE(injury.InjuryOnPlay);
  EXPECT_EQ(injury.InjuredSide, 1);
  EXPECT_EQ(injury.InjuredPlayer, test::FixtureSlot("Dunmore"));
  EXPECT_EQ(injury.InjuryLength, 2);
  EXPECT_EQ(f.Lines(), std::vector<std::string>{"Out this game plus next week"});
  ASSERT_EQ(f.game->tables.InjuryNotes[1].size(), 1u);
  EXPECT_EQ(f.game->tables.InjuryNotes[1][0], "3 10:00 FXC Dunmore      Out 1 Week");
  EXPECT_EQ(f.game->tables.PlayInjuryList, "3rd-Dunmore (FXC-1)");
  EXPECT_EQ(f.Player(1, "Dunmore").depth.injuryStatus, "p");
}

TEST(InjuryReport, AMarkedPlayerSitsOutByHisSeverity) {
  struct Case {
    double draw;
    const char* name;
    int side;
    char grade;
    const char* severity;
    const char* finalSeverity;
    std::vector<std::string> lines;
    const char* narration;
    const char* letter;
    int playsOut;
    const char* note;
    const char* summary;
  };
  const std::vector<Case> cases = {
      {test::kHigh,
       "Moss",
       2,
       'd',
       "QUESTIONABLE",
       "QUESTIONABLE",
       {"Moss (CB) is limping off", "his return is questionable"},
       "Moss (CB) - return questionable",
       "Q",
       35,
       "3 10:00 HMC Moss         Questionable",
       "3rd-Moss (HMC-temp)"},
      {test::kHigh,
       "Pike",
       1,
       'c',
       "OUT",
       "OUT",
       {"Pike (T) is limping off", "out for the game"},
       "",
       "o",
       0,
       "3 10:00 FXC Pike         Out",
       "3rd-Pike (FXC-game)"},
      {kLow,
       "Dunmore",
       1,
       'e',
       "BREATHER",
       "BREATHER",
       {"Dunmore (RB) is jogging off", "just shaken up (about 5 plays)"},
       "Dunmore (RB) - will return",
       "R",
       5,
       "3 10:00 FXC Dunmore      5 Plays",
       ""},
      // A strong quarterback's questionable injury is softened to a rung bell.
      {kLow,
       "Archer",
       1,
       'e',
       "QUESTIONABLE",
       "BELL-RUNG",
       {"Archer (QB) got his bell rung (about 5 plays)"},
       "Archer (QB) - will return",
       "R",
       5,
       "3 10:00 FXC Archer       5 Plays",
       ""},
  };
  for (const Case& c : cases) {
    ReportFixture f(c.draw);
    f.environment.program->setup.record.PartialGameInjuriesInBox = 1;
    PlayerBlock& player = f.Player(c.side, c.name);
    player.depth.durabilityQualifier = static_cast<std::uint8_t>(c.grade);
    player.depth.injuryStatus = "q";
    f.Mark(c.side, c.name, c.severity);
    f.Report();

    const InjuryState& injury = f.game->injury;
    const int slot = test::FixtureSlot(c.name);
    EXPECT_TRUE(injury.InjuryOnPlay) << c.severity;
    EXPECT_EQ(injury.InjuredSide, c.side);
    EXPECT_EQ(injury.InjuredPlayer, slot);
    EXPECT_EQ(injury.InjurySeverity, c.finalSeverity);
    EXPECT_EQ(injury.InjuryLength, std::string(c.finalSeverity) == "OUT" ? 1 : 0);
    EXPECT_EQ(f.Lines(), c.lines) << c.severity;
    EXPECT_EQ(injury.InjuryNarration, c.narration);
    EXPECT_EQ(player.depth.injuryStatus, c.letter);
    EXPECT_EQ(f.game->Side(c.side).playsOut[slot], c.playsOut);
    EXPECT_EQ(f.game->tables.InjuryNotes[c.side], std::vector<std::string>{c.note});
    EXPECT_EQ(f.game->tables.PlayInjuryList, c.summary);
    EXPECT_EQ(f.report.GameInjuryCount[c.side][slot], 1);
    const std::string banner = std::string(c.finalSeverity) == "BREATHER"
                                   ? ""
                                   : std::string(LastNameOf(f.game->Side(c.side), slot)) +
                                         " is injured on the play for " + (c.side == 1 ? "Fixture City" : "Home City");
    EXPECT_EQ(f.game->marks.PeriodEndText, banner);
  }
}

// A man hardly ever off the field rests five plays more: the team's plays of
// the game include those the side has not yet settled into his block.
TEST(InjuryReport, TheRestOfAManOnTheFieldCountsTheTeamsUnsettledPlays) {
  struct Case {
    int kept;
    int unsettled;
    int playsOut;
  };
  for (const Case& c : {Case{100, 0, 5}, Case{0, 100, 5}, Case{0, 0, 10}}) {
    SCOPED_TRACE(c.kept);
    SCOPED_TRACE(c.unsettled);
    ReportFixture f(kLow);
    PlayerBlock& player = f.Player(1, "Dunmore");
    player.depth.durabilityQualifier = 'e';
    player.depth.offensivePlays = {90, 10};
    player.depth.teamOffensivePlays = {100, static_cast<std::int16_t>(c.kept)};
    f.game->Side(1).unsettledOffensivePlays = c.unsettled;
    f.Mark(1, "Dunmore", "BREATHER");
    f.Report();
    EXPECT_EQ(f.game->Side(1).playsOut[test::FixtureSlot("Dunmore")], c.playsOut);
  }
}

TEST(InjuryReport, PartialInjuriesStayOutOfTheBoxScoreWithoutItsOption) {
  ReportFixture f(test::kHigh);
  f.Mark(1, "Pike", "OUT");
  f.Report();
  EXPECT_TRUE(f.game->tables.InjuryNotes[1].empty());
  EXPECT_EQ(f.game->tables.PlayInjuryList, "3rd-Pike (FXC-game)");
}

}  // namespace
}  // namespace fb
