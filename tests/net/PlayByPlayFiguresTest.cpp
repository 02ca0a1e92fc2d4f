// The play's figures and the pauses of its show travel with the host's
// play-by-play: the client shows each line in the colours and with the
// pause and markers the host gave it, and keeps the play's formations, blitzers and the
// players' injury marks as the host has them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ForwardingGameHost.h"
#include "engine/kicks/PuntTexts.h"
#include "engine/snap/PlayerParticipation.h"
#include "net/NetPlayByPlay.h"
#include "support/FixtureGame.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

// Host and client both start from this same fixture game, so they agree on the teams and rosters
// before anything is sent. The side loop runs from 1 to 2 because sides are numbered from 1.
std::unique_ptr<Game> FiguresGame() {
  auto game = test::MakeFixtureGame();
  for (int k = 1; k <= 2; ++k) game->SideTeamNumber[k] = game->Side(k).teamNumber;
  return game;
}

// Side 1's player 3 is on loan from no team: the host sends nothing of him.
constexpr int kStranger = 3;

// Builds the host's state that the tests below send. A test that needs other figures changes them
// on the returned game before it calls BuildPlayByPlay. The three lines carry three different
// display codes, so a mix-up of codes between lines would show.
std::unique_ptr<Game> HostPlay() {
  auto host = FiguresGame();
  ResetNarration(*host);
  AppendNarrationLine(*host, "Pass is complete", kOffenseColoursCode);
  AppendNarrationLine(*host, "Moss is shaken up on the play", kDefenseColoursCode);
  AppendNarrationLine(*host, "Two Minute Warning", kBannerDisplayCode);
  host->narration.At(2).hurtSide = 2;
  host->narration.At(2).hurtPlayer = 8;
  host->narration.FlagLine = 2;
  host->narration.NarrationEventLine3 = 1;
  // The host files the play's figures in the slot after PlayIndex. The tests read the client at
  // its own PlayIndex with no + 1, so applying the message has to leave the client's index on that
  // same play.
  const auto play = static_cast<std::size_t>(host->situation.PlayIndex + 1);
  host->log.PlayOffenseFormationNames.Set(play, "Pro Set");
  host->log.PlayDefenseFormationNames.Set(play, "4-3");
  for (int p : {4, 9, 12}) host->defense.BlitzFlags[p] = 1;
  // This disagrees on purpose with the three flags set just above. The client must count the flags
  // and reach 3, so a 7 on its side would mean the host's count had been copied.
  host->defense.BlitzerCount = 7;
  // A team number of 99 instead of the side's own is what makes this player a stranger. His status
  // is "d" here and "p" at the client, so a status sent for him by mistake would be seen.
  host->Side(1).players[kStranger].player.teamNumber = 99;
  host->Side(1).players[kStranger].depth.injuryStatus = "d";
  host->Side(1).players[5].depth.injuryStatus = "q";
  host->Side(2).playsOut[6] = 3;
  host->snap.Matchups.hostLines[2] = "WR Hale vs CB Moss";
  host->snap.PasserName = "Ives";
  host->result.FumbleState = "D";
  host->result.InterceptionReturnYards = -4;
  host->result.AssistTackler2 = 11;
  // This value must arrive as 999, although the refusal test below turns away an assisting tackler
  // of 76. A plain upper limit on the tackler fields would therefore break this case.
  host->result.AssistTackler3 = 999;
  host->marks.SpokenResult = "Complete to Hale for 12";
  host->offense.OffenseAlignment = 3;
  return host;
}

// One full trip: build the message from the host, apply it to a separate game, then compare field
// by field. The host's values differ from what the client starts with, so a field left out of the
// message fails here.
TEST(PlayByPlayFigures, TheClientShowsTheLinesAndKeepsThePlaysFigures) {
  auto host = HostPlay();
  auto client = FiguresGame();
  client->Side(1).players[kStranger].player.teamNumber = 99;
  client->Side(1).players[kStranger].depth.injuryStatus = "p";
  ASSERT_TRUE(ApplyPlayByPlay(BuildPlayByPlay(*host), *client));

  ASSERT_EQ(client->narration.LineCount(), 3);
  EXPECT_EQ(client->narration.Line(1).displayCode, kOffenseColoursCode);
  EXPECT_EQ(client->narration.Line(2).displayCode, kDefenseColoursCode);
  EXPECT_EQ(client->narration.Line(3).displayCode, kBannerDisplayCode);
  EXPECT_EQ(client->narration.Line(2).hurtSide, 2);
  EXPECT_EQ(client->narration.Line(2).hurtPlayer, 8);
  EXPECT_EQ(client->narration.Line(1).hurtSide, 0);
  EXPECT_EQ(client->narration.FlagLine, 2);
  EXPECT_EQ(client->narration.NarrationEventLine3, 1);
  EXPECT_EQ(client->narration.NarrationEventLine2, 0);

  // No + 1 here, unlike in HostPlay: the apply has already moved the client on to the play it
  // received.
  const auto play = static_cast<std::size_t>(client->situation.PlayIndex);
  EXPECT_EQ(client->log.PlayOffenseFormationNames[play], "Pro Set");
  EXPECT_EQ(client->log.PlayDefenseFormationNames[play], "4-3");
  // The count is the client's own, whatever the host holds.
  EXPECT_EQ(client->defense.BlitzerCount, 3);
  EXPECT_EQ(client->defense.BlitzFlags[9], 1);
  EXPECT_EQ(client->Side(1).players[5].depth.injuryStatus, "q");
  EXPECT_EQ(client->Side(2).playsOut[6], 3);
  // The client's own "p" survives, neither overwritten by the host's "d" nor cleared.
  EXPECT_EQ(client->Side(1).players[kStranger].depth.injuryStatus, "p");

  EXPECT_EQ(CoverageMatchupLines(*client)[2], "WR Hale vs CB Moss");
  EXPECT_EQ(client->snap.PasserName, "Ives");
  EXPECT_EQ(client->result.FumbleState, "D");
  EXPECT_EQ(client->result.InterceptionReturnYards, -4);
  EXPECT_EQ(client->result.AssistTackler2, 11);
  EXPECT_EQ(client->result.AssistTackler3, 999);
  EXPECT_EQ(client->marks.SpokenResult, "Complete to Hale for 12");
  EXPECT_EQ(client->offense.OffenseAlignment, 3);
}

// The call as the host ran it, its marks, and the figures the play's
// formulas worked with, which the client's analysis table shows.
TEST(PlayByPlayFigures, TheClientKeepsTheCallAndTheFormulasFiguresOfThePlay) {
  // The same figures go out once as a run and once as a pass, because the kind of play decides two
  // results below: how many analysis figures arrive, and the long-play mark expected in the
  // result.
  for (const int kind : {kPlayKindRun, kPlayKindPass}) {
    auto host = HostPlay();
    const auto at = static_cast<std::size_t>(host->situation.PlayIndex + 1);
    host->result.PlayKind = kind;
    host->defense.DoubledReceiver = 7;
    host->defense.DoubledReceivers[1] = 2;
    host->defense.DoubledReceivers[2] = 11;
    host->offense.PistolOption = 1;
    host->drive.ClockAtSnap = 734;
    host->flow.ConversionKind = "TRYONE";
    host->narration.cast.CarrierName = "Dunmore";
    host->narration.NarrationEventLine1 = 3;
    PlayLog& log = host->log;
    // Of these ten figures a run brings over only the first five, and a pass brings over all ten.
    // The values in the second half are mostly not zero, so the run's zeros cannot come from the
    // input.
    log.PlayAnalysisFigures[at] = {4.5, 61, 22, 3.25, 1.5, 6.5, 0, 8.25, 2.5, 1.75};
    log.RunCallEffects[at] = {-0.5, -4, 2, 0.25};
    log.PassCallEffects[at] = {1.5, -0.75, 0.5, 2.25, -1.25};
    log.PlayExpectedPuntDistance[at] = 41.5;
    log.PlayReturnAverage[at] = 8.75;
    host->punt.PlayBlockChance[at] = 1.25;
    host->kickoff.KickoffDistance = 63;
    host->kickoff.ReturnBase = 21.5;
    log.PlayChanceTrace[at] = 77.5;
    log.PlayExtraPointChance[at] = 0.975;
    log.PlayNoteOffensePlayer[at] = 9;
    log.PlayNoteDefensePlayer[at] = 14;
    log.PlayNoteOffenseText[at] = "12 yds, 1 TD";
    log.PlayNoteDefenseText[at] = "2 tackles";
    // A punt's log gives the ball to the kicking side, whoever has it now.
    host->situation.OffenseSide = 1;
    // The logged side is 2 while OffenseSide is 1. A client that worked the side out from the
    // present offense would store 1 and fail.
    log.PlayOffenseSideTrace[at] = 2;
    host->punt.PlayKickResult[at] = "FC";
    // This figure is 83 and one eighth, which a double holds exactly, so the plain equality check
    // at the client is fair even though the figure travels as text.
    log.PlayPassAttemptTrace[at] = 83.125;
    host->kick.LongPlayMark = 1;
    // The result's mark is set for the run only, while the kick's mark is set for both kinds, so
    // the two marks are seen to travel separately.
    host->result.LongPlayMark = kind == kPlayKindRun ? 1 : 0;

    auto client = FiguresGame();
    ASSERT_TRUE(ApplyPlayByPlay(BuildPlayByPlay(*host), *client)) << kind;
    const auto play = static_cast<std::size_t>(client->situation.PlayIndex);
    EXPECT_EQ(client->defense.DoubledReceiver, 7);
    EXPECT_EQ(client->defense.DoubledReceivers[1], 2);
    EXPECT_EQ(client->defense.DoubledReceivers[2], 11);
    EXPECT_EQ(client->offense.PistolOption, 1);
    EXPECT_EQ(client->drive.ClockAtSnap, 734);
    EXPECT_EQ(client->flow.ConversionKind, "T") << "its first letter";
    EXPECT_EQ(client->narration.cast.CarrierName, "Dunmore");
    EXPECT_EQ(client->narration.NarrationEventLine1, 3) << "the touchdown call";
    const auto& f = client->log.PlayAnalysisFigures[play];
    // For a run the places six to ten must read 0 at the client, though the host held 6.5, 0,
    // 8.25, 2.5 and 1.75 there.
    if (kind == kPlayKindRun) {
      EXPECT_EQ(f, (std::array<double, 10>{4.5, 61, 22, 3.25, 1.5, 0, 0, 0, 0, 0}));
    } else {
      EXPECT_EQ(f, log.PlayAnalysisFigures[at]);
    }
    EXPECT_EQ(client->log.RunCallEffects[play], log.RunCallEffects[at]);
    EXPECT_EQ(client->log.PassCallEffects[play], log.PassCallEffects[at]);
    EXPECT_EQ(client->log.PlayExpectedPuntDistance[play], 41.5);
    EXPECT_EQ(client->log.PlayReturnAverage[play], 8.75);
    EXPECT_EQ(client->punt.PlayBlockChance[play], 1.25);
    EXPECT_EQ(client->kickoff.KickoffDistance, 63);
    EXPECT_EQ(client->kickoff.ReturnBase, 21.5);
    EXPECT_EQ(client->log.PlayChanceTrace[play], 77.5);
    EXPECT_EQ(client->log.PlayExtraPointChance[play], 0.975);
    EXPECT_EQ(client->log.PlayNoteOffensePlayer[play], 9);
    EXPECT_EQ(client->log.PlayNoteDefensePlayer[play], 14);
    EXPECT_EQ(client->log.PlayNoteOffenseText[play], "12 yds, 1 TD");
    EXPECT_EQ(client->log.PlayNoteDefenseText[play], "2 tackles");
    EXPECT_EQ(client->log.PlayOffenseSideTrace[play], 2);
    EXPECT_EQ(client->punt.PlayKickResult[play], "FC");
    EXPECT_EQ(client->log.PlayPassAttemptTrace[play], 83.125);
    EXPECT_EQ(client->kick.LongPlayMark, 1);
    EXPECT_EQ(client->result.LongPlayMark, kind == kPlayKindRun ? 1 : 0);
  }
}

// The pass formula's last figure travels as text: the client reads back the
// real the host holds, and a figure finer than the field holds arrives as
// the nearest it can write.
TEST(PlayByPlayFigures, TheTextFigureCarriesTheRealTheHostHolds) {
  // The two figures of size 1.0e-40 must be written without an exponent, because the refusal test
  // below shows that a text such as 1e5 is turned away. They arrive as 0. One third has no finite
  // decimal form and is the case that needs rounding.
  const struct {
    double sent;
    double read;
  } cases[] = {{83.125, 83.125}, {-2.5, -2.5}, {0.1, 0.1}, {1.0e6, 1.0e6}, {0, 0}, {1.0e-40, 0}, {-1.0e-40, 0}, {1.0 / 3, 1.0 / 3}};
  for (const auto& c : cases) {
    auto host = HostPlay();
    host->log.PlayPassAttemptTrace[static_cast<std::size_t>(host->situation.PlayIndex + 1)] = c.sent;
    auto client = FiguresGame();
    ASSERT_TRUE(ApplyPlayByPlay(BuildPlayByPlay(*host), *client)) << c.sent;
    // The tolerance of 1e-9 allows for the digits that one third loses when it is written as text.
    EXPECT_NEAR(client->log.PlayPassAttemptTrace[static_cast<std::size_t>(client->situation.PlayIndex)], c.read, 1e-9)
        << c.sent;
  }
}

TEST(PlayByPlayFigures, AnAlignmentTheScreenDoesNotKnowArrivesAsNone) {
  std::string sent = BuildPlayByPlay(*HostPlay());
  // HostPlay sends alignment 3, and the byte is overwritten with 8. Unlike the bad bytes in the
  // next test this one does not refuse the message: the play is accepted and the alignment falls
  // back to 0.
  sent[4223] = 8;
  auto client = FiguresGame();
  ASSERT_TRUE(ApplyPlayByPlay(sent, *client));
  EXPECT_EQ(client->offense.OffenseAlignment, 0);
}

TEST(PlayByPlayFigures, FiguresNoHostCouldSendAreRefused) {
  const std::string sent = BuildPlayByPlay(*HostPlay());
  // Each row gives a byte position in the built message and the value to put there. The positions
  // follow the message's fixed layout, so adding, moving or resizing a field means working out
  // again the rows behind it. Where a position is written as a sum, the first number is the start
  // of a group and the second the distance into it.
  const struct {
    const char* what;
    std::size_t at;
    char value;
  } cases[] = {
      {"a pause code of no display", 4318 + 1, 7},
      {"a flashing player of side 3", 5172 + 1, 3},
      {"a flashing player's slot past the roster", 5222 + 1, 76},
      {"a marker on a line past the play's", 3023, 51},
      {"a blitz flag that is not a flag", 4146 + 3, 2},
      {"an injury letter that is a control character", 4538 + 4, '\x07'},
      {"a formation name with a control character", 3589 + 2, '\x01'},
      {"a fumble state of no kind", 5436, 'Z'},
      {"an assisting tackler past the roster", 5374, 76},
      {"a return longer than the field", 5440, 1},
      {"a keyed runner past the roster", 3563, 76},
      {"a doubled receiver past the roster", 3564 + 4, 80},
      {"a pistol that is not a flag", 4144, 'X'},
      {"a clock at the snap of more than an hour", 4519, 0x10},
      {"a conversion of no kind", 4520, 'Z'},
      {"a carrier's name with a control character", 5412 + 1, '\x1b'},
      {"a touchdown call past the play's lines", 5165, 51},
      {"a noted player past the roster", 3858, 90},
      {"a player note with a control character", 3860, '\x02'},
      {"a logged side past side 2", 3829, 3},
      {"a punt result with a control character", 3900 + 1, '\x03'},
      {"a pass figure with a letter after it", 4018 + 2, 'x'},
      {"a return's long-play mark that is no mark", 4104, 2},
      {"a run's long-play mark that is no mark", 4106 + 1, 1},
  };
  // Each pass spoils one byte of a fresh copy of a message that the first test shows to be
  // accepted, so the refusal can only come from that byte.
  for (const auto& c : cases) {
    std::string bad = sent;
    bad[c.at] = c.value;
    auto client = FiguresGame();
    // The 5 is a marker: the message would make the count 3. Finding 5 and no narration lines
    // after the refusal shows that a bad message is checked before it changes these parts of the
    // game.
    client->defense.BlitzerCount = 5;
    EXPECT_FALSE(ApplyPlayByPlay(bad, *client)) << c.what;
    EXPECT_EQ(client->defense.BlitzerCount, 5) << c.what;
    EXPECT_EQ(client->narration.LineCount(), 0) << c.what;
  }
  // The text figure: anything but a plain decimal number within range.
  for (const char* figure : {"1e5", "inf", "nan", " 2000000", "--1", "1.2.3", "+4", "12 5", "0x1A"}) {
    std::string bad = sent;
    // The text is padded with blanks to the field's 30 characters: "1e5" gets 27. The length must
    // not change, or the fields from 4018 + 30 = 4048 onwards would shift and the refusal could
    // come from one of them instead. " 2000000" is a plain number but too large, while the test
    // above accepts 1.0e6.
    bad.replace(4018, 30, std::string(figure) + std::string(30 - std::strlen(figure), ' '));
    auto client = FiguresGame();
    EXPECT_FALSE(ApplyPlayByPlay(bad, *client)) << figure;
    EXPECT_EQ(client->narration.LineCount(), 0) << figure;
  }
  // A formula's figure that is no number, or past any the formulas give.
  for (const double figure : {std::numeric_limits<double>::quiet_NaN(), 1.0e300, -1.0e7}) {
    // Each position is the start of an eight-byte real. For example 3930 + 8 * 10 is 4010, the
    // last real before the text figure at 4018. NaN needs its own case because its ordered
    // comparisons are all false, so a check that only asks whether a figure is too large would let
    // it through.
    for (const std::size_t at : {3830u, 3850u, 3930u + 8 * 10, 4048u + 8 * 6, 4839u + 8 * 8}) {
      std::string bad = sent;
      // The bytes are copied because a position such as 3830 is not a multiple of 8, and writing
      // through a double pointer there would be misaligned.
      std::memcpy(bad.data() + at, &figure, sizeof figure);
      auto client = FiguresGame();
      EXPECT_FALSE(ApplyPlayByPlay(bad, *client)) << figure << " at " << at;
      EXPECT_EQ(client->narration.LineCount(), 0);
    }
  }
}

// A sack in front of the home crowd may cue its cheer louder than full,
// which is heard at full volume: the host sends it at full, and a client
// takes the louder cue of a host that sent it as cued.
TEST(PlayByPlayFigures, ACheerLouderThanFullArrivesAtFullVolume) {
  // The host side of the rule: a cue above 1 is cut to 1, and one at or below 1 is left alone, so
  // 1.4999 is heard at 1.0 and 0.45 at 0.45.
  const struct {
    double cued;
    double heard;
  } cases[] = {{1.4999, 1.0}, {1.2, 1.0}, {1.0, 1.0}, {0.45, 0.45}, {0, 0}};
  for (const auto& c : cases) {
    auto host = HostPlay();
    host->narration.At(2).crowdSound = 61;
    host->narration.At(2).crowdVolume = c.cued;
    auto client = FiguresGame();
    ASSERT_TRUE(ApplyPlayByPlay(BuildPlayByPlay(*host), *client)) << c.cued;
    EXPECT_EQ(client->narration.Line(2).crowdVolume, c.heard) << c.cued;
  }
  const std::string sent = BuildPlayByPlay(*HostPlay());
  // The lines' volumes are reals of eight bytes side by side, so the second line's lies 8 past the
  // first's. It is overwritten in the built message because BuildPlayByPlay would already have cut
  // a loud cue to 1.
  const std::size_t secondLine = 3126 + 8;
  for (const double cued : {1.0, 1.5, 1.5000001, 2.0, -0.25, std::numeric_limits<double>::quiet_NaN()}) {
    std::string raw = sent;
    std::memcpy(raw.data() + secondLine, &cued, sizeof cued);
    auto client = FiguresGame();
    // The client takes 0 to 1.5 with both ends included, so 1.5 passes and 1.5000001 does not. NaN
    // fails both comparisons and is expected to be refused.
    const bool accepted = cued >= 0 && cued <= 1.5;
    ASSERT_EQ(ApplyPlayByPlay(raw, *client), accepted) << cued;
    if (accepted) {
      EXPECT_EQ(client->narration.Line(2).crowdVolume, 1.0) << cued;
    }
  }
}

// Each play the host shows goes to the client as it would over the network.
class RoundTripHost final : public ForwardingGameHost {
 public:
  using ForwardingGameHost::ForwardingGameHost;
  void ShowPlay(const Game& game, const ShownPlay& play) override {
    ++shown;
    // Counted on the host's own lines, before the message is built and the volume cut. The seeded
    // test needs this count to know that its games still produce the loud cue.
    for (int n = 1; n <= game.narration.LineCount(); ++n) loudCues += game.narration.Line(n).crowdVolume > 1 ? 1 : 0;
    // The client starts as a copy of the host's game, so this check finds refusals only. Wrong
    // values would go unnoticed here and are left to the tests above.
    auto client = std::make_unique<Game>(game);
    // A refused play is noted by its number, PlayIndex + 1, and the game goes on, so one run lists
    // the refused plays together.
    if (!ApplyPlayByPlay(BuildPlayByPlay(game), *client)) refused.push_back(game.situation.PlayIndex + 1);
    // The play is still handed on to the wrapped host, so the game runs on as it would without the
    // check.
    ForwardingGameHost::ShowPlay(game, play);
  }
  int shown = 0;
  int loudCues = 0;
  std::vector<int> refused;
};

// Seeded computer games in which a client refused a sack cheered louder
// than full (seed 2's play 86, seed 25's play 11): every play arrives.
TEST(PlayByPlayFigures, EveryPlayOfSeededGamesReachesTheClient) {
  const struct {
    std::uint64_t seed;
    int visitor;
    int home;
  } games[] = {{2, 3, 6}, {25, 8, 2}};
  test::RealLeague league(nullptr, true);
  RoundTripHost host(league.league.environment.realCoachHost);
  GameEnvironment env = league.league.environment.WithHost(host);
  env.narration = league.league.Env().narration;
  env.postGame = league.league.Env().postGame;
  // The snap engine and the coach are attached only once env has its host, narration and post-game
  // parts, so what they are given is complete.
  league.league.environment.engineSnap.Attach(env);
  league.league.environment.realCoach.Attach(env);
  league.league.environment.program->setup.record.DisplaySpeed = "REGULAR";
  for (const auto& g : games) {
    // One host serves both games, so its counts are cleared first. Otherwise the first game's
    // plays could satisfy the checks on the second.
    host.shown = 0;
    host.loudCues = 0;
    host.refused.clear();
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(league.league.Load(*game, g.visitor, g.home));
    // Sides count from 1, so entries 1 and 2 are the two teams, and both are set to 'C' for a game
    // without a user.
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    // Seeding comes before the game is started, so that the draws made from the start onwards
    // repeat and the loud sack comes up again.
    SeedRandom(g.seed);
    StartQuickAutoplayGame(*game, env, nullptr);
    GameFlow flow(*game, env);
    PlayBoxStop stop = SetPlaybox(flow);
    // SetPlaybox is called again as long as it stops for a spectator tick, with the step mark
    // cleared before each call. The limit of 20000 ticks ends a stuck game, which then fails the
    // GameDone check instead of hanging.
    for (int tick = 0; stop == PlayBoxStop::SpectatorTick && tick < 20000; ++tick) {
      game->modes.SpectatorStepDone = false;
      stop = SetPlaybox(flow);
    }
    EXPECT_EQ(stop, PlayBoxStop::GameDone) << g.seed;
    // Without this and the next check an empty list of refusals would also pass for a game that
    // showed no plays or had no loud cue.
    EXPECT_GT(host.shown, 100) << g.seed;
    EXPECT_GT(host.loudCues, 0) << g.seed << ": the game no longer cheers a sack past full";
    EXPECT_EQ(host.refused, std::vector<int>{}) << g.seed << ": the plays the client refused";
  }
}

}  // namespace
}  // namespace fb
