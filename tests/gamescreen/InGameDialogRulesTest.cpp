/*
 * Checks the rules behind the dialogs shown during a game: penalties, challenges, the coin toss,
 * play diagrams, the injury report and the manual message. Most tests fill a small question or
 * scene and compare the exact captions, texts and sound clips built from it. The challenge test
 * goes further: it runs the engine's decision with a scripted random draw and a host that accepts
 * the challenge, then builds the dialog's ruling from the result the engine left in the game.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/challenges/ChallengeAssessment.h"
#include "engine/GameNotices.h"
#include "engine/InstantHost.h"
#include "engine/challenges/ChallengeOutcome.h"
#include "engine/challenges/ChallengeTexts.h"
#include "gamescreen/CoinTossTexts.h"
#include "gamescreen/GameMenuReports.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/PlayDiagrams.h"
#include "gamescreen/RefereeCall.h"
#include "store/RandomDraw.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Side 1 committed the foul and the question belongs to side 2, the home side, which is what the
// cheering clip expected later depends on. The same yardage goes into the question and into
// signedYards.
RefereeFoul Foul(std::string callText, std::string category, std::string name, int yards) {
  RefereeFoul foul;
  foul.callText = std::move(callText);
  foul.category = std::move(category);
  foul.question.penaltyName = std::move(name);
  foul.question.side = 2;
  foul.question.penaltyYards = yards;
  foul.signedYards = yards;
  foul.penalizedSide = 1;
  foul.yardsToGo = 10;
  return foul;
}

// The names keep the order of the clips, so front and back are the first and last announcements.
std::vector<std::string> Files(const RefereeCall& call) {
  std::vector<std::string> files;
  for (const RefereeClip& clip : call.clips) files.push_back(clip.file);
  return files;
}

TEST(InGameDialogRulesTest, TheRefereeSignalsAndAnnouncesTheFoulByItsCallText) {
  struct Case {
    const char* call;
    const char* signal;
  };
  // The call text is matched without regard to case, related fouls can share one signal, and a
  // foul without a signal gives an empty string.
  for (const Case c : {Case{"Holding-Offense", "Holding"}, Case{"ILLEGAL CONTACT-DEFENSE", "Holding"},
                       Case{"Delay", "Delay"}, Case{"Taunting-Defense", "Unsportsmanlike"},
                       Case{"Running Into Kicker-Defense", "RoughingPasser"}, Case{"Spearing-Defense", ""}})
    EXPECT_EQ(RefereeSignalOf(c.call, "Smith-x"), c.signal) << c.call;
  // The penalty's name takes precedence here: offsetting penalties show "Decline", although the
  // same call text gave "Holding" above.
  EXPECT_EQ(RefereeSignalOf("Holding-Offense", "Offsetting Penalties"), "Decline");

  LocalDraws draws;
  const RefereeFoul holding = Foul("Holding-Offense", "OFF", "Pike-Holding-Offense", 10);
  EXPECT_EQ(FoulClipStemOf(holding).stem, "Holding");
  EXPECT_EQ(FoulClipStemOf(holding).variants, 3);
  const RefereeCall call = BuildRefereeCall(holding, RefereeVoice{}, draws);
  EXPECT_EQ(call.yardsText, " 10 yards ");
  // At least three clips are required before the first three are indexed. Since a stem can have
  // several variants picked by a draw, the checks compare only the fixed start of each file name.
  ASSERT_GE(call.clips.size(), 3u);
  EXPECT_EQ(call.clips[0].file.substr(0, 13), "FBRef-Holding");
  EXPECT_EQ(call.clips[1].file.substr(0, 13), "FBRef-Offense");
  EXPECT_TRUE(call.clips[2].crowd);
  EXPECT_EQ(call.clips[2].file.substr(0, 10), "Tlv cheer ") << "the home side decides";

  // A call of fourteen characters or fewer has no foul name to announce.
  const RefereeCall delay = BuildRefereeCall(Foul("DELAY", "OFFPRE", "Team-DELAY", 5), RefereeVoice{}, draws);
  // "DELAY" has five characters, so it still gets its signal but no clip naming the foul.
  // "Holding-Offense" has fifteen, one over the limit, and is announced.
  EXPECT_EQ(delay.signal, "Delay");
  for (const std::string& file : Files(delay)) EXPECT_EQ(file.find("DelayOfGame"), std::string::npos);

  const RefereeCall offsetting =
      BuildRefereeCall(Foul("Holding-Offense", "OFF", "Offsetting Penalties", 0), RefereeVoice{}, draws);
  EXPECT_EQ(offsetting.signal, "Decline");
  EXPECT_EQ(offsetting.specialNote, "The down will be repeated.");
  const std::vector<std::string> files = Files(offsetting);
  ASSERT_GE(files.size(), 2u);
  // Order counts here: the offsetting announcement must come first and the repeated down last.
  EXPECT_EQ(files.front().substr(0, 25), "FBRef-OffsettingPenalties");
  EXPECT_EQ(files.back().substr(0, 19), "FBRef-Repeat1stDown");

  RefereeVoice quiet;
  // The foul is the one that gave at least three clips above, so the empty list comes from the
  // volume of zero, which silences the crowd clip as well.
  quiet.announcementVolume = 0;
  EXPECT_TRUE(BuildRefereeCall(holding, quiet, draws).clips.empty());
}

TEST(InGameDialogRulesTest, AnAutomaticDecisionOffersOneOk) {
  LocalDraws draws;
  RefereeFoul accepted = Foul("Pass Interference-Defense", "DEF", "Moss-Pass Interference-Defense", 15);
  accepted.question.autoAccepted = true;
  accepted.question.automaticFirstDown = true;
  // With an automatic decision one button keeps a caption, "Ok", and the other's caption is empty.
  // The automatic first down is appended directly to the yardage text, behind its trailing space.
  const RefereeCall a = BuildRefereeCall(accepted, RefereeVoice{}, draws);
  EXPECT_EQ(a.acceptCaption, "Ok");
  EXPECT_TRUE(a.declineCaption.empty());
  EXPECT_EQ(a.specialNote, "This penalty will be automatically accepted.");
  EXPECT_EQ(a.yardsText, " 15 yards /automatic first down");
  RefereeFoul declined = accepted;
  // The copy carries the accepted flag over, so it is cleared before the opposite one is set;
  // otherwise both decisions would be marked automatic.
  declined.question.autoAccepted = false;
  declined.question.autoDeclined = true;
  const RefereeCall d = BuildRefereeCall(declined, RefereeVoice{}, draws);
  EXPECT_EQ(d.declineCaption, "Ok");
  EXPECT_TRUE(d.acceptCaption.empty());
}

// Answers every question as the instant host would, throws the challenge
// flag, and keeps the rulings it was asked to show.
class ChallengingHost final : public GameHost, public GameNotices {
 public:
  explicit ChallengingHost(ComputerDecisions& computer) : inner_(computer) {}
  void CallOffense(Game& g, PlayBoxCode box) override { inner_.CallOffense(g, box); }
  void CallDefense(Game& g, PlayBoxCode box) override { inner_.CallDefense(g, box); }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& g, const SpecialTeamsPanel& p) override {
    return inner_.ChooseSpecialTeams(g, p);
  }
  AudibleAnswer AskAudible(const Game& g, const AudibleOffer& o) override { return inner_.AskAudible(g, o); }
  bool AskDefenseTimeout(const Game& g, int side) override { return inner_.AskDefenseTimeout(g, side); }
  PenaltyAnswer DecidePenalty(const Game& g, const PenaltyQuestion& q) override { return inner_.DecidePenalty(g, q); }
  // Saying yes without consulting the inner host makes the engine go on to the draw, so the
  // outcome depends on the scripted number and not on a computer's choice.
  bool AskChallenge(const Game&, const ChallengeQuestion&) override { return true; }
  // The result is copied when the engine shows the ruling, so the list records how often that
  // happened as well as what was shown.
  void ShowChallengeRuling(const Game& g) override { rulings.push_back(g.challenge.ChallengeResult); }
  void ShowPenaltyNotice(const Game&, const PenaltyQuestion&) override {}
  CoinTossChoice ChooseCoinToss(const Game& g, const CoinTossQuestion& q) override {
    return inner_.ChooseCoinToss(g, q);
  }
  SecondHalfChoice ChooseSecondHalf(const Game& g, int chooser) override { return inner_.ChooseSecondHalf(g, chooser); }
  bool AskOvertime(const Game& g, const OvertimeQuestion& q) override { return inner_.AskOvertime(g, q); }
  AutoplayResume PauseAutoplay(const Game& g) override { return inner_.PauseAutoplay(g); }
  // Pacing does nothing, so the test never waits.
  void Pace(PaceKind, int) override {}

  std::vector<std::string> rulings;

 private:
  InstantHost inner_;
};

TEST(InGameDialogRulesTest, TheChallengeRulingFollowsTheEnginesOneDraw) {
  struct Case {
    double draw;  // Roll(100) = floor(draw * 100) + 1
    bool booth;
    const char* result;
    const char* text;
  };
  for (const Case c :
       {Case{0.995, false, "LOST", "The ruling on the field stands.  The pass is complete. Homers will be charged a timeout."},
        Case{0.985, false, "WON",
             "The ball touched the ground. The pass is incomplete.  Homers will not be charged a timeout. "},
        Case{0.995, true, "LOST", "The ruling on the field stands.  The pass is complete. "}}) {
    // A fresh fixture per case keeps a timeout charged in one from carrying over into the next.
    test::PanelFixture f;
    ChallengingHost host(f.environment.standInComputer);
    // The host has to be in place before the decision runs, because the engine is handed nothing
    // but the game and this environment.
    f.environment.host = &host;
    Game& g = f.G();
    g.result.ChallengeKind = std::string(kCatchTrappedChallenge);
    g.result.PlayYards = 12;
    g.challenge.ChallengingSide = 2;
    // With a chance of 99, a draw of 0.995 rolls floor(99.5) + 1 = 100 and loses, while 0.985
    // rolls floor(98.5) + 1 = 99 and wins. The two draws thus sit on either side of the limit.
    g.challenge.OverturnChance = 99;
    g.challenge.BoothReview = c.booth;
    g.situation.ChallengesLeft = {0, 2, 2, 0, 0};
    const std::array<double, 1> draws{c.draw};
    // The script holds a single number, the engine's roll. The dialog's own choices below use a
    // separate LocalDraws and so have no part in the decision.
    ScopedRandomScript script(draws);
    DecidePendingChallenge(g, f.Env());
    // Comparing the whole list also proves that the ruling was shown exactly once.
    ASSERT_EQ(host.rulings, std::vector<std::string>{c.result});
    const ChallengeScene scene = ChallengeSceneOf(g, "Visitors", "Homers");
    LocalDraws local;
    const ChallengeRuling ruling = ChallengeRulingOf(scene, g.challenge.ChallengeResult == "WON", false, local);
    EXPECT_EQ(ruling.text, c.text);
    // A booth review charges nothing; a lost coach's challenge a timeout.
    EXPECT_EQ(g.situation.TimeoutsLeft[2], c.booth || std::string(c.result) == "WON" ? 3 : 2);
    bool timeoutClip = false;
    for (const std::string& clip : ruling.clips)
      if (clip.find("TimeoutCharged") != std::string::npos) timeoutClip = true;
    // A coach's challenge has such a clip whether won or lost, since the winning text also speaks
    // of the timeout. The match is therefore on part of the name, and the booth review is the case
    // without one.
    EXPECT_EQ(timeoutClip, !c.booth);
    LocalDraws zoom;
    EXPECT_TRUE(ChallengeRulingOf(scene, true, true, zoom).clips.empty()) << "no clip during a zoom";
  }
}

TEST(InGameDialogRulesTest, TheChallengeQuestionByKindAndChallenger) {
  // One scene is changed step by step through this test, so each expectation depends on the fields
  // set before it.
  ChallengeScene scene;
  scene.kind = std::string(kCatchNotTrappedChallenge);
  scene.team = "Homers";
  scene.carrier = "Hale";
  scene.passDepth = 18;
  scene.challengesLeft = 1;
  EXPECT_EQ(ChallengeCaption(scene), "Homers has 1 challenge remaining.");
  EXPECT_EQ(ChallengeQuestionText(scene),
            "The pass may have been caught by Hale. Challenge the ruling of an incomplete pass? A completion will "
            "result in 18 yards.");
  // The same scene turns from a question into an announcement when the computer challenges, and
  // the sentence about the 18 yards is dropped.
  scene.computerChallenger = true;
  EXPECT_EQ(ChallengeQuestionText(scene),
            "The pass may have been caught by Hale. Homers is challenging the ruling of an incomplete pass. Please "
            "wait..");
  scene.kind = std::string(kBarelyTouchdownChallenge);
  // This must be reset, or the touchdown text would be built for a computer challenger and not as
  // a question.
  scene.computerChallenger = false;
  scene.challengesLeft = 2;
  EXPECT_EQ(ChallengeCaption(scene), "Homers has 2 challenges remaining.");
  EXPECT_EQ(ChallengeQuestionText(scene),
            "The ball may not have crossed the goal line. Homers challenge the ruling of a touchdown?");
  // The booth review overrides the kind: the touchdown challenge is still set, yet its text no
  // longer appears.
  scene.boothReview = true;
  EXPECT_EQ(ChallengeQuestionText(scene), "The replay booth is reviewing the last play, please wait..");
}

TEST(InGameDialogRulesTest, TheTossTellsTheWeatherAndWhoChooses) {
  // Weather "NONE" reads as clear. A dome drops the weather altogether, and both "Dome" and "Calm"
  // as the wind read as no wind.
  EXPECT_EQ(CoinTossWeatherLine(72, "NONE", "0-5"), "72\u00B0     Clear     Wind: 0-5 mph");
  EXPECT_EQ(CoinTossWeatherLine(70, "Dome", "Dome"), "70\u00B0     No Wind");
  EXPECT_EQ(CoinTossWeatherLine(41, "Light Rain", "Calm"), "41\u00B0     Light Rain     No Wind");

  CoinTossQuestion q;
  q.winner = 1;
  q.loser = 2;
  q.choosingSide = 1;
  q.deferAllowed = true;
  // The last argument decides the form of the dialog. With false the choice is already made, so
  // the text states it and just the continue button shows; with true the three choices show and
  // continue is hidden.
  const CoinTossView computer = CoinTossViewOf(q, "Visitors", "Homers", false);
  EXPECT_EQ(computer.caption, "Visitors @ Homers");
  EXPECT_EQ(computer.text, "Visitors won the toss and will receive.");
  EXPECT_TRUE(computer.cont);
  EXPECT_FALSE(computer.receive || computer.kick || computer.defer);
  const CoinTossView human = CoinTossViewOf(q, "Visitors", "Homers", true);
  EXPECT_EQ(human.text, "Visitors won the toss.");
  EXPECT_TRUE(human.receive && human.kick && human.defer);
  EXPECT_FALSE(human.cont);

  // A peer's choice counts only while this copy waits for it, from its chooser.
  PendingTossChoice none;
  EXPECT_FALSE(PeerTossChoiceApplies(none, 2, CoinTossChoice::KickFirstHalf));
  // Side 2 is the chooser, so the same choice to receive is refused from side 1 and accepted from
  // side 2.
  PendingTossChoice pending{true, false, 2, true, true};
  EXPECT_FALSE(PeerTossChoiceApplies(pending, 1, CoinTossChoice::ReceiveFirstHalf));
  EXPECT_TRUE(PeerTossChoiceApplies(pending, 2, CoinTossChoice::ReceiveFirstHalf));
  EXPECT_FALSE(PeerTossChoiceApplies(pending, 2, CoinTossChoice::KickFirstHalf)) << "Defer is still shown";
  // Waiting for the toss does not open the second-half choice, even to the right side.
  EXPECT_FALSE(PeerSecondHalfChoiceApplies(pending, 2));
}

TEST(InGameDialogRulesTest, DiagramsPageAroundAndOpenAtTheSelectedPlay) {
  // Captions are matched without regard to case, and one that has no diagram gives no number
  // instead of a default page.
  EXPECT_EQ(PlayDiagramForCaption("BOMB-POST"), 24);
  EXPECT_EQ(PlayDiagramForCaption("Bomb-Fly"), 25);
  EXPECT_EQ(PlayDiagramForCaption("TRAP-L"), std::nullopt);
  EXPECT_EQ(PlayDiagramNumberText(24), "24 of 47");
  // Pages run from 1 to 47 and wrap at both ends. Zero lies outside that range but is accepted as
  // a starting point and leads to page 1.
  EXPECT_EQ(NextPlayDiagram(47), 1);
  EXPECT_EQ(PreviousPlayDiagram(1), 47);
  EXPECT_EQ(NextPlayDiagram(0), 1);
  EXPECT_EQ(PlayDiagramAt(2).name, "Dive");
  EXPECT_TRUE(PlayDiagramAt(27).description.empty());
}

TEST(InGameDialogRulesTest, TheInjuryReportCountsGamesAndAMissingManualIsNamed) {
  test::PanelFixture f;
  PlaySide& home = f.G().Side(2);
  const int pike = test::FixtureSlot("Pike");
  const int moss = test::FixtureSlot("Moss");
  for (int p : {pike, moss}) {
    // The full name is split at its comma into last and first name, in that order. Without a
    // comma, find gives npos and npos + 1 wraps to 0, so both parts would hold the whole name.
    const std::string& full = home.players[p].player.fullName;
    home.lastNames[p] = full.substr(0, full.find(','));
    home.firstNames[p] = full.substr(full.find(',') + 1);
  }
  // One game and three games cover the singular and the plural wording.
  home.players[pike].player.injuryGames = 1;
  home.players[moss].player.injuryGames = 3;
  const std::vector<std::string> lines = InjuryReportLines(f.G(), "Visitors ", "Homers");
  // A heading and two players make three lines, so players without an injury add none. The
  // trailing space passed after "Visitors" must not double the one before the "@".
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Visitors @ Homers Injury Report");
  EXPECT_EQ(lines[1], "Stan Pike T   (FXC)1 game");
  EXPECT_EQ(lines[2], "Odie Moss CB  (FXC)3 games");

  // The new temporary folder does not hold the manual, so the message has to name both the file
  // and the folder searched.
  test::TempFolder folder;
  EXPECT_EQ(MissingManualMessage(folder.Path(), kFootballManual),
            "Unable to locate '2018 Tolvane Manual.pdf' in " + folder.Path().string());
}

}  // namespace
}  // namespace fb
