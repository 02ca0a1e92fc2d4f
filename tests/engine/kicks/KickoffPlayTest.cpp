// Kickoffs between two teams of a generated 2017 league: the touchback's
// spot and seconds, the onside kick's distance, the human returner's
// two-call kick, and the opening welcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/kicks/KickoffPlay.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

// Plays whole kickoffs through RunKickoffPlay and checks the state they leave: next play box, ball
// spot, clock, scores, narration and the bytes sent to a host. The fixture loads a league, then
// puts the game at a kickoff in the second quarter. Tests adjust the rules, kicker or coach, seed
// the generator and call Kick. A kick may swap the sides and change the play box, so loops put the
// situation back before kicking again. A kick waiting for a human's answer stays in the Game until
// a second call finishes it.
constexpr int kReceiving = 1;
constexpr int kKicking = 2;

// Side 2 kicks off to side 1 from the 35 in the second quarter; both
// coaches are the computer and nobody watches.
struct KickoffPlayFixture {
  test::PreparedLeague league;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  bool loaded = false;

  // The rules are set before the league loads its first snap and the situation after it, so the
  // kick starts from the values given here.
  KickoffPlayFixture() {
    league.rules.RulesYear = 2017;
    league.rules.LeagueLevel = "P";
    // Penalty-free kicks never go out of bounds, so every kick is fielded.
    league.rules.PenaltyFrequency = 0;
    loaded = league.LoadFirstSnap(*game);
    game->modes.InstantMode = true;
    GameSituation& s = game->situation;
    s.OffenseSide = kReceiving;
    s.DefenseSide = kKicking;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    s.PlayBoxState = PlayBoxCode::KickReturn;
    game->offense.OffensivePlayCall = "KICKDEEP";
  }

  // Needs a loaded game, since it changes whoever holds the kickoff role. The average is kept in
  // one byte, so yards must lie between 0 and 255.
  void SetKickerAverage(int yards) {
    PlaySide& kicking = game->Side(kKicking);
    kicking.players[kicking.roles.kickoffKicker].player.kickoffAverage = static_cast<std::uint8_t>(yards);
  }

  // Builds a new flow for each call, so whatever a second call needs from the first must be held
  // in the Game.
  PlayBoxCode Kick() {
    GameFlow flow(*game, league.Env());
    return RunKickoffPlay(flow);
  }

  // Narration lines count from 1, so the line count is also the number of the last line.
  std::string LastLine() const { return game->narration.Text(static_cast<std::size_t>(game->narration.LineCount())).str(); }
};

TEST(KickoffPlay, AKickOutOfTheEndZoneIsATouchbackAtTheLeaguesLineWithItsSecondsOutOfPossession) {
  struct Case {
    int touchbackLine;
    int ballSpot;
  };
  // BallSpot is the distance to the opponent's goal, so 80, 75 and 70 are the receiving team's own
  // 20, 25 and 30.
  for (const Case c : {Case{0, 80}, Case{1, 75}, Case{2, 70}}) {
    SCOPED_TRACE(c.touchbackLine);
    KickoffPlayFixture f;
    ASSERT_TRUE(f.loaded);
    f.league.rules.TouchbackKickoffOption = static_cast<std::uint8_t>(c.touchbackLine);
    // Far beyond any spread: the ball comes down 110 yards or more away.
    f.SetKickerAverage(200);
    SeedRandom(4106 + c.touchbackLine);
    const int clock = f.game->situation.ClockSeconds;

    EXPECT_EQ(f.Kick(), PlayBoxCode::Offense);

    // Spot plus distance is measured from the kicking team's goal line: 100 is the receiving goal
    // line and 110 the back of the end zone. From the 35 that takes a kick of 75 yards.
    EXPECT_GE(f.game->kickoff.KickSpot + f.game->kickoff.KickoffDistance, 110);
    EXPECT_TRUE(f.game->kickoff.KickTouchback);
    EXPECT_EQ(f.game->situation.OffenseSide, kReceiving);
    EXPECT_EQ(f.game->situation.BallSpot, c.ballSpot);
    EXPECT_EQ(f.game->situation.Down, 1);
    EXPECT_EQ(f.game->situation.YardsToGo, 10);
    // A touchback uses no time, so neither team gains possession seconds and the clock stays where
    // it was.
    EXPECT_EQ(f.game->tables.TimeOfPossession[kReceiving], 0);
    EXPECT_EQ(f.game->tables.TimeOfPossession[kKicking], 0);
    EXPECT_EQ(f.game->situation.ClockSeconds, clock);
    const PlayerDepthRecord& kicker = f.game->Side(kKicking).players[f.game->kickoff.Kicker].depth;
    EXPECT_EQ(kicker.kickoffs[kGameElement], 1);
    EXPECT_EQ(kicker.kickoffFigure[kGameElement], 1);
  }
}

TEST(KickoffPlay, AnOnsideKickTravelsTenToThirtyFourYards) {
  KickoffPlayFixture f;
  ASSERT_TRUE(f.loaded);
  SeedRandom(4107);
  // Both start outside the expected range, so the first kick replaces them.
  int shortest = 99;
  int longest = 0;
  int kept = 0;
  int lost = 0;
  for (int kick = 0; kick < 400; ++kick) {
    // A recovered kick leaves the kicking team on offense, so the sides are restored before the
    // next one.
    f.game->situation.OffenseSide = kReceiving;
    f.game->situation.DefenseSide = kKicking;
    f.game->situation.ClockSeconds = 600;
    f.game->offense.OffensivePlayCall = "KICKONSIDE";
    // Alternates the setting so that both values are held to the same limits.
    f.game->kick.WatchOnside = kick % 2 == 0;
    f.Kick();
    const KickoffValues& k = f.game->kickoff;
    shortest = std::min(shortest, k.KickoffDistance);
    longest = std::max(longest, k.KickoffDistance);
    if (k.KickingTeamRecovered) {
      EXPECT_EQ(f.game->situation.OffenseSide, kKicking);
      // Lost and kept are from the receivers' side: a ball the kicking team recovers counts as
      // lost.
      ++lost;
      // The recovering team drives the way it kicked: a 12-yard kick from the 35 leaves 100 - 35 -
      // 12 = 53 yards to go.
      EXPECT_EQ(f.game->situation.BallSpot, 100 - k.KickSpot - k.KickoffDistance);
    } else {
      ++kept;
    }
  }
  EXPECT_GE(shortest, 10);
  EXPECT_LE(longest, 34);
  EXPECT_GT(kept, lost);
  EXPECT_GT(lost, 0);
}

// A kicker whose kicks mostly come down a few yards deep in the end zone;
// seeds are tried until one does.
bool KickIntoEndZone(KickoffPlayFixture& f, int firstSeed) {
  for (int seed = firstSeed; seed < firstSeed + 200; ++seed) {
    f.game->situation.OffenseSide = kReceiving;
    f.game->situation.DefenseSide = kKicking;
    f.game->situation.PlayBoxState = PlayBoxCode::KickReturn;
    f.game->offense.OffensivePlayCall = "KICKDEEP";
    SeedRandom(static_cast<std::uint64_t>(seed));
    if (f.Kick() == PlayBoxCode::KickReturn2) return true;
  }
  return false;
}

TEST(KickoffPlay, AHumanReturnerIsAskedAboutAKickIntoTheEndZoneAndTheSecondCallFinishesIt) {
  for (const char* answer : {"D", "R"}) {
    SCOPED_TRACE(answer);
    KickoffPlayFixture f;
    ASSERT_TRUE(f.loaded);
    f.game->situation.CoachControl[kReceiving] = 'H';
    // From the 35 an average of 68 comes down near 103, inside the 101 to 109 band checked below.
    f.SetKickerAverage(68);
    ASSERT_TRUE(KickIntoEndZone(f, 900));

    // Copied by value, because the second call works on the same kickoff record and must not draw
    // the kick again.
    const KickoffValues asked = f.game->kickoff;
    const int landing = asked.KickSpot + asked.KickoffDistance;
    EXPECT_GE(landing, 101);
    EXPECT_LE(landing, 109);
    EXPECT_EQ(f.LastLine(), "return it?");
    EXPECT_EQ(f.game->situation.PlayBoxState, PlayBoxCode::KickReturn2);
    EXPECT_EQ(f.game->tables.TimeOfPossession[kReceiving], 0);

    f.game->flow.EndZoneReturnChoice = answer;
    const PlayBoxCode next = f.Kick();

    EXPECT_EQ(f.game->kickoff.KickoffDistance, asked.KickoffDistance);
    EXPECT_EQ(f.game->kickoff.KickSpot, asked.KickSpot);
    EXPECT_FALSE(f.game->kickoff.AwaitingReturnChoice);
    EXPECT_NE(f.LastLine(), "return it?");
    if (std::string(answer) == "D") {
      EXPECT_EQ(next, PlayBoxCode::Offense);
      EXPECT_TRUE(f.game->kickoff.KickTouchback);
      EXPECT_EQ(f.game->situation.BallSpot, 80);
    } else {
      // A return ends in a first down or, if it goes all the way, in the extra point.
      EXPECT_TRUE(next == PlayBoxCode::Offense || next == PlayBoxCode::ExtraPoint);
      EXPECT_FALSE(f.game->kickoff.KickTouchback);
      EXPECT_GT(f.game->tables.TimeOfPossession[kReceiving] + f.game->tables.TimeOfPossession[kKicking], 0);
    }
  }
}

TEST(KickoffPlay, AComputerReturnerDecidesAtOnce) {
  KickoffPlayFixture f;
  ASSERT_TRUE(f.loaded);
  f.SetKickerAverage(68);
  // With the computer coaching the receivers, none of the 200 seeds may stop to ask.
  EXPECT_FALSE(KickIntoEndZone(f, 900));
}

TEST(KickoffPlay, EveryKindOfKickLeavesTheBallInPlayAndAScoreOnTheBooks) {
  KickoffPlayFixture f;
  ASSERT_TRUE(f.loaded);
  f.league.rules.PenaltyFrequency = 10;
  SeedRandom(4109);
  int touchdowns = 0;
  for (const char* call : {"KICKDEEP", "KICKANGLE", "KICKSQUIB", "KICKONSIDE", "PUNT"}) {
    SCOPED_TRACE(call);
    for (int kick = 0; kick < 150; ++kick) {
      f.game->situation.OffenseSide = kReceiving;
      f.game->situation.DefenseSide = kKicking;
      f.game->situation.ClockSeconds = 600;
      f.game->situation.PlayBoxState = PlayBoxCode::KickReturn;
      f.game->offense.OffensivePlayCall = call;
      const PlayBoxCode next = f.Kick();
      ASSERT_TRUE(next == PlayBoxCode::Offense || next == PlayBoxCode::ExtraPoint || next == PlayBoxCode::Kickoff)
          << PlayBoxCodeText(next);
      if (next == PlayBoxCode::ExtraPoint) ++touchdowns;
      if (next == PlayBoxCode::Offense) {
        EXPECT_GE(f.game->situation.BallSpot, 0);
        EXPECT_LE(f.game->situation.BallSpot, 99);
      }
    }
  }
  const auto& s = f.game->situation;
  const auto& t = f.game->tables;
  const int safeties = t.TeamSafeties[kReceiving] + t.TeamSafeties[kKicking];
  // The summary count runs one ahead of the scores entered, so it stands at 1 before the first.
  EXPECT_EQ(t.ScoringSummaryCount - 1, touchdowns + safeties);
  // No try is played between kicks, so a touchdown stays worth 6: three touchdowns and a safety
  // make 20 points and a count of 5.
  EXPECT_EQ(s.Score[kReceiving] + s.Score[kKicking], 6 * touchdowns + 2 * safeties);
}

// The internet host's copy of the kick's statistics.
class UpdateRecorder : public test::IdleHost {
 public:
  // Keeps a copy of the bytes, so they can be examined after the kick is over.
  void SendSpecialTeamsUpdate(const Game&, const std::vector<std::uint8_t>& bytes) override { sent.push_back(bytes); }
  std::vector<std::vector<std::uint8_t>> sent;
};

TEST(KickoffPlay, TheInternetHostSendsTheKicksStatisticsInMemory) {
  KickoffPlayFixture f;
  ASSERT_TRUE(f.loaded);
  f.game->modes.InstantMode = false;
  UpdateRecorder host;
  GameEnvironment env = f.league.environment.WithHost(host);
  SeedRandom(4110);
  {
    GameFlow flow(*f.game, env);
    RunKickoffPlay(flow);
  }
  // The first kick is the control: the host is attached, but nothing is sent while InternetHost is
  // unset.
  EXPECT_TRUE(host.sent.empty());

  f.league.environment.program->InternetHost = true;
  // The first kick has moved the play on, so the play box and the call are set again.
  f.game->situation.PlayBoxState = PlayBoxCode::KickReturn;
  f.game->offense.OffensivePlayCall = "KICKDEEP";
  GameFlow flow(*f.game, env);
  RunKickoffPlay(flow);
  ASSERT_EQ(host.sent.size(), 1u);
  const std::vector<std::uint8_t>& bytes = host.sent[0];
  ASSERT_EQ(bytes.size(), 825u);
  // The tag is padded with blanks to 20 bytes.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "UPDATESPECIAL       ");
  EXPECT_EQ(bytes[22], f.game->Side(kKicking).roles.kickoffKicker);
  EXPECT_EQ(bytes[23], kKicking);
  EXPECT_EQ(bytes[24], 0);
  EXPECT_EQ(bytes[25], 0);
  // The tail fills the last 40 of the 825 bytes, from 785 on.
  EXPECT_EQ(std::string(bytes.begin() + 785, bytes.end()), std::string(40, 'A'));
}

TEST(KickoffPlay, TheOpeningKickoffWelcomesToTheGamesParkOrTheFirstWhenItsIndexIsOutOfRange) {
  struct Case {
    int stadiumIndex;
    const char* welcome;
  };
  // With two parks, index 2 names the second, while 9 is past the end and falls back to park 1.
  for (const Case c : {Case{2, "Welcome to Harbor Field"}, Case{9, "Welcome to Lakeside Park"}}) {
    SCOPED_TRACE(c.stadiumIndex);
    KickoffPlayFixture f;
    ASSERT_TRUE(f.loaded);
    f.league.parks->ParkCount = 2;
    f.league.parks->Park(1).StadiumName = "Lakeside Park";
    f.league.parks->Park(2).StadiumName = "Harbor Field";
    f.game->weather.StadiumIndex = c.stadiumIndex;
    // Replaces the fixture's second quarter with a full first one, which makes this the opening
    // kickoff.
    f.game->situation.Quarter = 1;
    f.game->situation.ClockSeconds = 900;
    f.game->situation.GameType = GameTypeCode::Exhibition;
    SeedRandom(4108);
    f.Kick();
    EXPECT_EQ(f.game->narration.Text(1), c.welcome);
    EXPECT_EQ(f.game->narration.Text(2), "  ");
  }
}

}  // namespace
}  // namespace fb
