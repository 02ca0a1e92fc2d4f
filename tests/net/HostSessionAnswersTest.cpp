// The host's session takes each of the client's calls for the box it was
// sent: a call that comes before the game asks for its box waits for it, a
// call for any other box ends the session at once, and a timeout the client
// may not call sends its box back to it. A replay challenge reaches the
// client in the host's own words, the question and the ruling.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/challenges/ChallengeAssessment.h"
#include "net/NetCalls.h"
#include "net/NetFraming.h"
#include "net/NetText.h"
#include "net/session/HostGameSession.h"
#include "support/FixtureGame.h"
#include "support/QuietWindowSide.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

constexpr int kAnswersClientSide = 2;

// A session whose client coaches side 2, which has the ball; this thread
// stands in for both the game thread and the window thread.
struct AnswersFixture {
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  std::vector<std::string> sent;
  std::unique_ptr<HostGameSession> session;
  test::QuietWindowSide screen{environment.standInComputer};
  std::unique_ptr<HostSessionWindowSide> side;
  std::optional<std::string> refusal;
  int callsAnswered = 0;

  AnswersFixture() {
    environment.rules.OffensivePlatoonsAllowed.fill(1);
    environment.rules.DefensivePlatoonsAllowed.fill(1);
    environment.program->InternetHost = true;
    auto& s = game->situation;
    s.OffenseSide = kAnswersClientSide;
    s.DefenseSide = 3 - kAnswersClientSide;
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.BallSpot = 60;
    s.Down = 1;
    s.YardsToGo = 10;
    session =
        std::make_unique<HostGameSession>(*environment.program, [this](std::string_view m) { sent.emplace_back(m); });
    session->onRefused = [this](const std::string& why) { refusal = why; };
    side = std::make_unique<HostSessionWindowSide>(*session, screen, environment.standInComputer);
    session->Begin();
    session->OpponentChosen(*game, kAnswersClientSide, false);
    session->GameStarting(environment.Env());
    sent.clear();
  }

  // The game sets up `box` and sends it, as the play box does before it
  // asks for the call.
  void SendBox(PlayBoxCode box) {
    game->situation.PlayBoxState = box;
    session->Sender().SendPlaybox(*game);
  }
  // The game asks the client's side for the call of its box.
  void Ask(PlayBoxCode box) {
    const auto reply = [this](CoachCall) { ++callsAnswered; };
    if (box == PlayBoxCode::Defense)
      side->CallDefense(*game, box, reply);
    else
      side->CallOffense(*game, box, reply);
  }
  void ClientSends(const std::string& message) {
    session->Receive(NetFrame{*FindNetTag(message.substr(0, kNetTagWidth)), message});
  }
  std::string Offense() const {
    OffenseCallRecord r = OffenseCallFromGame(*game);
    r.tag = NetTag::Offense;
    r.OffensivePlayCall = "DIVE";
    return EncodeOffenseCall(r);
  }
  std::string Defense() const {
    DefenseCallRecord r = DefenseCallFromGame(*game, kAnswersClientSide);
    r.tag = NetTag::Defense;
    r.DefensivePlayCall = "BASIC";
    return EncodeDefenseCall(r);
  }
  // The boxes of the play boxes sent since the last look.
  std::vector<PlayBoxCode> BoxesSent() {
    std::vector<PlayBoxCode> boxes;
    for (const std::string& m : sent)
      if (FindNetTag(m.substr(0, kNetTagWidth)) == NetTag::PlayBox)
        boxes.push_back(ParsePlayBoxCode(NetTrim(std::string_view(m).substr(20, 25))));
    sent.clear();
    return boxes;
  }
};

TEST(HostSessionAnswers, ATimeoutNoneMayCallSendsTheBoxBackAndKeepsItOpen) {
  for (const bool noneLeft : {true, false}) {
    AnswersFixture f;
    // None left, or the side has just called one.
    if (noneLeft)
      f.game->situation.TimeoutsLeft[kAnswersClientSide] = 0;
    else
      f.game->situation.TimeoutCalled[kAnswersClientSide] = 1;
    f.SendBox(PlayBoxCode::Offense);
    f.Ask(PlayBoxCode::Offense);
    const int question = f.session->QuestionNumber();
    f.sent.clear();

    f.ClientSends(EncodeNetFrame(NetTag::Timeout));
    EXPECT_FALSE(f.refusal) << *f.refusal;
    EXPECT_EQ(f.callsAnswered, 0) << noneLeft;
    EXPECT_EQ(f.BoxesSent(), std::vector<PlayBoxCode>{PlayBoxCode::Offense}) << "the client waits for its box";
    EXPECT_EQ(f.session->Awaiting(), HostAwait::Call);
    EXPECT_EQ(f.session->QuestionNumber(), question);
    EXPECT_EQ(f.game->situation.TimeoutsLeft[kAnswersClientSide], noneLeft ? 0 : 3);

    // The coach calls a play at the box sent again.
    f.ClientSends(f.Offense());
    EXPECT_FALSE(f.refusal) << *f.refusal;
    EXPECT_EQ(f.callsAnswered, 1);
  }
}

TEST(HostSessionAnswers, ACallWaitsOnlyForTheBoxTheClientWasSent) {
  // Sent before the game asks: the call waits for its box and answers it.
  {
    AnswersFixture f;
    f.SendBox(PlayBoxCode::Offense);
    f.ClientSends(f.Offense());
    EXPECT_EQ(f.callsAnswered, 0);
    f.Ask(PlayBoxCode::Offense);
    EXPECT_FALSE(f.refusal) << *f.refusal;
    EXPECT_EQ(f.callsAnswered, 1);
    EXPECT_EQ(f.game->offense.OffensivePlayCall, "DIVE");
  }
  struct Case {
    const char* name;
    std::function<void(AnswersFixture&)> play;
    int answered;  // the calls taken before the refusal
  };
  const std::vector<Case> cases = {
      {"a defence while the host's defence is asked",
       [](AnswersFixture& f) {
         f.game->situation.OffenseSide = 3 - kAnswersClientSide;
         f.game->situation.DefenseSide = kAnswersClientSide;
         f.SendBox(PlayBoxCode::Offense);
         f.ClientSends(f.Defense());
       },
       0},
      {"a defence while its offence's box is sent",
       [](AnswersFixture& f) {
         f.SendBox(PlayBoxCode::Offense);
         f.ClientSends(f.Defense());
       },
       0},
      {"a second call for a box that has its call",
       [](AnswersFixture& f) {
         f.SendBox(PlayBoxCode::Offense);
         f.Ask(PlayBoxCode::Offense);
         f.ClientSends(f.Offense());
         ASSERT_EQ(f.callsAnswered, 1);
         ASSERT_FALSE(f.refusal);
         f.ClientSends(f.Offense());
       },
       1},
      {"a second call before the box is asked",
       [](AnswersFixture& f) {
         f.SendBox(PlayBoxCode::Offense);
         f.ClientSends(f.Offense());
         f.ClientSends(f.Offense());
       },
       0},
  };
  for (const Case& c : cases) {
    AnswersFixture f;
    c.play(f);
    ASSERT_TRUE(f.refusal) << c.name;
    EXPECT_FALSE(f.session->Live()) << c.name;
    // Nothing of it waits to answer a later box.
    f.SendBox(PlayBoxCode::Offense);
    f.Ask(PlayBoxCode::Offense);
    EXPECT_EQ(f.callsAnswered, c.answered + 1) << c.name << ": the host's windows answer the box";
    EXPECT_EQ(f.session->AnswersTaken().size(), static_cast<std::size_t>(c.answered)) << c.name;
  }
}

// The client's offence goes for two: its try's play answers the try's box
// by turning it, as the host's panel would, and then the two-point box.
TEST(HostSessionAnswers, ATwoPointPlayTurnsTheTryAndAnswersTheTwoPointBox) {
  AnswersFixture f;
  f.environment.rules.TwoPointConversions = 1;
  f.SendBox(PlayBoxCode::ExtraPoint);
  SpecialTeamsPanel panel;
  panel.box = PlayBoxCode::ExtraPoint;
  panel.side = kAnswersClientSide;
  std::optional<SpecialTeamsAnswer> tryChoice;
  f.side->ChooseSpecialTeams(*f.game, panel, [&tryChoice](SpecialTeamsAnswer a) { tryChoice = a; });
  OffenseCallRecord twoPoint = OffenseCallFromGame(*f.game);
  twoPoint.tag = NetTag::ExtraPointOffense;
  twoPoint.OffensivePlayCall = "DIVE";
  f.ClientSends(EncodeOffenseCall(twoPoint));
  EXPECT_FALSE(f.refusal) << *f.refusal;
  ASSERT_TRUE(tryChoice);
  EXPECT_EQ(tryChoice->PlayListChoice, 2) << "the try's panel goes for two";
  EXPECT_EQ(f.callsAnswered, 0);
  // The game turns the try and asks for its play, which is already in.
  f.game->situation.BallSpot = 2;
  f.game->situation.YardsToGo = 2;
  f.SendBox(PlayBoxCode::ExtraPointOffense);
  f.Ask(PlayBoxCode::ExtraPointOffense);
  EXPECT_FALSE(f.refusal) << *f.refusal;
  EXPECT_EQ(f.callsAnswered, 1);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "DIVE");

  // Where the host's rules allow no two-point try, the play is refused.
  AnswersFixture noTwo;
  noTwo.environment.rules.TwoPointConversions = 0;
  noTwo.SendBox(PlayBoxCode::ExtraPoint);
  tryChoice.reset();
  noTwo.side->ChooseSpecialTeams(*noTwo.game, panel, [&tryChoice](SpecialTeamsAnswer a) { tryChoice = a; });
  noTwo.ClientSends(EncodeOffenseCall(twoPoint));
  EXPECT_TRUE(noTwo.refusal);
  // The try's question went to the host's own windows, which kick it.
  ASSERT_TRUE(tryChoice);
  EXPECT_EQ(tryChoice->PlayListChoice, 1);
}

// What follows the tag in every message of `tag` sent.
std::vector<std::string> TextsOf(const std::vector<std::string>& sent, NetTag tag) {
  std::vector<std::string> texts;
  for (const std::string& m : sent)
    if (FindNetTag(m.substr(0, kNetTagWidth)) == tag) texts.push_back(m.substr(kNetTagWidth));
  return texts;
}

TEST(HostSessionAnswers, TheClientIsToldTheChallengeAndItsRulingInTheHostsWords) {
  struct Case {
    const char* result;
    std::string ruling;  // after the challenging team's name
  };
  for (const Case& c : {Case{"LOST", "The ruling on the field stands. "}, Case{"WON", ""}}) {
    AnswersFixture f;
    Game& g = *f.game;
    g.result.ChallengeKind = kFumbleLostChallenge;
    g.challenge.ChallengingSide = kAnswersClientSide;
    g.challenge.OverturnChance = 40;
    ChallengeQuestion question;
    question.side = kAnswersClientSide;
    question.overturnPercent = 40;
    bool asked = false;
    f.side->AskChallenge(g, question, [&asked](bool) { asked = true; });
    const std::string team = NetTrim(g.Side(kAnswersClientSide).team.city);
    const std::vector<std::string> shown = TextsOf(f.sent, NetTag::DisplayChallenge);
    ASSERT_EQ(shown.size(), 1u);
    const std::string question200 = NetTrim(shown[0].substr(0, 200));
    EXPECT_TRUE(question200.ends_with("may have been down by contact. " + team + " challenge the ruling of a fumble?"))
        << shown[0];
    EXPECT_EQ(shown[0].substr(200), " 40" + std::to_string(kAnswersClientSide) + "N");
    f.ClientSends(EncodeNetFrame(NetTag::ChallengeYes));
    EXPECT_TRUE(asked);

    f.sent.clear();
    g.challenge.ChallengeResult = c.result;
    bool shownToHost = false;
    f.side->ShowChallengeRuling(g, [&shownToHost] { shownToHost = true; });
    EXPECT_TRUE(shownToHost);
    const std::vector<std::string> results = TextsOf(f.sent, NetTag::ChallengeResults);
    ASSERT_EQ(results.size(), 1u) << c.result;
    const std::string expected = c.ruling.empty()
                                     ? "The runner was down by contact. " + team + " will retain possession.  " + team +
                                           " will not be charged a timeout."
                                     : c.ruling + team + " will be charged a timeout.";
    EXPECT_EQ(NetTrim(results[0]), expected) << c.result;
  }
}

}  // namespace
}  // namespace fb
