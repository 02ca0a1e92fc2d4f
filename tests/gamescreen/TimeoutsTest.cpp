/*
 * Tests the coach's clock decisions straight on a fixture game, with no window open: asking for
 * and calling a timeout, the list of clock readings to stop at, the hurry-up and slow pace, and a
 * remote defence's answer. The calls change the Game they are given and report through a
 * PanelOutcome, which tells a submitted call from a refused or ignored one and carries the text to
 * show. A timeout takes two steps, RequestTimeout for the question and then CallOffenseTimeout or
 * CallDefenseTimeout for the call itself. Fresh fixtures keep one case's flags and counts out of
 * the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gamescreen/DefenseTimeoutQuestion.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/Timeouts.h"

namespace fb {
namespace {

TEST(TimeoutsTest, BackToBackAndSpentTimeoutsAreRefusedByEveryButton) {
  struct Case {
    PlayBoxCode box;
    TimeoutButton button;
    // The team expected to pay for the timeout, used as the index into the per-side arrays;
    // play-by-play charges side 1 in the offence box but side 2 on a punt return.
    int side;
  };
  for (const Case c :
       {Case{PlayBoxCode::Offense, TimeoutButton::Offense, 1}, Case{PlayBoxCode::Offense, TimeoutButton::PlayByPlay, 1},
        Case{PlayBoxCode::Defense, TimeoutButton::Defense, 2},
        Case{PlayBoxCode::PuntReturn, TimeoutButton::PlayByPlay, 2},
        Case{PlayBoxCode::FieldGoalReturn, TimeoutButton::Defense, 2}}) {
    test::PanelFixture f;
    f.G().situation.PlayBoxState = c.box;
    f.G().situation.TimeoutCalled[c.side] = 1;
    const PanelOutcome again = RequestTimeout(f.G(), c.button);
    EXPECT_TRUE(again.Refused());
    EXPECT_EQ(again.text, "You may not call back-to-back timeouts!");
    EXPECT_EQ(again.caption, "You may not call back-to-back timeouts!");

    // With the flag cleared, the empty count is the only ground left for refusing.
    f.G().situation.TimeoutCalled[c.side] = 0;
    f.G().situation.TimeoutsLeft[c.side] = 0;
    const PanelOutcome none = RequestTimeout(f.G(), c.button);
    EXPECT_EQ(none.text, "No timeouts remaining for Fixture City");
    EXPECT_EQ(none.caption, "No timeouts remaining!");
  }
  test::PanelFixture f;
  // A kickoff box gives the button no team to charge, so the request is ignored without a message
  // instead of refused.
  f.G().situation.PlayBoxState = PlayBoxCode::Kickoff;
  EXPECT_EQ(RequestTimeout(f.G(), TimeoutButton::PlayByPlay).kind, PanelOutcome::Kind::Ignored);
}

TEST(TimeoutsTest, AnOffenceTimeoutIsCalledAtTheChosenReadingAndTheEngineTakesIt) {
  test::PanelFixture f;
  Game& g = f.G();
  const PanelOutcome ask = RequestTimeout(g, TimeoutButton::Offense);
  EXPECT_EQ(ask.question, PanelQuestion::TimeoutOptions);
  // Cancelling must leave the play call empty, or the game would go on with a call nobody made.
  EXPECT_EQ(CallOffenseTimeout(g, kTimeoutCancelled).kind, PanelOutcome::Kind::Ignored);
  EXPECT_TRUE(g.offense.OffensivePlayCall.empty());

  ASSERT_TRUE(CallOffenseTimeout(g, 7).Submitted());
  EXPECT_EQ(g.offense.OffensivePlayCall, "TIME-OFFENSE");
  EXPECT_EQ(g.marks.TimeoutRunoffChoice, 7);
  // The stored call is handed to the engine's own check; an empty result means it raised no
  // objection.
  PlayCall call;
  call.side = 1;
  call.box = PlayBoxCode::Offense;
  call.call = g.offense.OffensivePlayCall;
  auto flow = f.Flow();
  EXPECT_FALSE(CheckPlayCall(flow, call).has_value());

  test::PanelFixture d;
  d.G().situation.PlayBoxState = PlayBoxCode::Defense;
  const PanelOutcome question = RequestTimeout(d.G(), TimeoutButton::Defense);
  EXPECT_EQ(question.text, "Fixture City call timeout(3 left)?");
  EXPECT_EQ(question.caption, "Timeout?");
  ASSERT_TRUE(CallDefenseTimeout(d.G()).Submitted());
  EXPECT_EQ(d.G().defense.DefensivePlayCall, "TIME-DEFENSE");
}

TEST(TimeoutsTest, TheTimeoutListStopsAtTheTwoMinuteMarkOfAHalfOutsideCollege) {
  struct Case {
    int quarter, seconds;
    bool college;
    std::size_t rows;
    const char* first;
    const char* last;
  };
  // Rows count down one second at a time with both ends included: 150 to 120 is 31 rows, and 10 to
  // 1 is 10 because 0:00 is not offered. College runs past 2:00, so 150 to 111 gives 40. At 600
  // the mark is far off and the list ends by length, after 36.
  for (const Case c : {Case{2, 150, false, 31, " 2:30", " 2:00"}, Case{2, 130, false, 11, " 2:10", " 2:00"},
                       Case{3, 10, false, 10, " 0:10", " 0:01"}, Case{2, 150, true, 40, " 2:30", " 1:51"},
                       Case{4, 600, false, 36, " 10:00", " 9:25"}}) {
    test::PanelFixture f;
    f.G().situation.Quarter = c.quarter;
    f.G().situation.ClockSeconds = c.seconds;
    f.G().clock.RunoffSeconds = {0, 0, 39};
    LeagueRulesRecord rules;
    if (c.college) rules.LeagueLevel = kCollegeLeague;
    const auto rows = TimeoutRunoffRows(f.G(), rules);
    // Stops here on a wrong size, so front and back are never read from an empty list.
    ASSERT_EQ(rows.size(), c.rows) << c.quarter << " " << c.seconds;
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows.back(), c.last);
  }
}

TEST(TimeoutsTest, HurryUpIsRefusedAfterAPlayThatLeftOneOfItsPlayersOut) {
  test::PanelFixture f;
  Game& g = f.G();
  PreviousPlay previous;
  previous.formation = 13;  // a formation the hurry-up does not keep
  const auto& lineup = g.Side(1).offenseLineups[1];
  // Lineup slots run from 1 to 11; slot 0 is not a player.
  for (int k = 1; k <= 11; ++k) previous.lineup[static_cast<std::size_t>(k)] = lineup[k];
  const int hurt = lineup[2];
  // Only the offence's own count keeps him out; the defence's row is not his.
  g.Side(2).playsOut[hurt] = 3;
  g.Side(1).plan.DefaultTwoBackSet = 1;
  // Starts away from the plan's value, so the 1 expected below proves it was overwritten.
  g.offense.OffenseAlignment = 5;
  ASSERT_TRUE(SetHurryUp(g, true, previous).Submitted());
  EXPECT_EQ(g.situation.Tempo, 1);
  EXPECT_EQ(g.offense.OffenseFormation, 1);
  EXPECT_EQ(g.offense.OffenseAlignment, 1);  // the plan's two-back set

  test::PanelFixture out;
  out.G().Side(1).playsOut[hurt] = 2;
  const PanelOutcome refused = SetHurryUp(out.G(), true, previous);
  EXPECT_EQ(refused.text, "You may not make this selection after an injury!");
  EXPECT_EQ(refused.caption, "You may not make this selection after an injury!");
  EXPECT_EQ(out.G().situation.Tempo, 0);

  // An injury alone is enough to refuse, with no plays-out count set.
  test::PanelFixture injured;
  injured.G().Side(1).players.at(hurt).player.injuryGames = 1;
  EXPECT_TRUE(SetHurryUp(injured.G(), true, previous).Refused());

  // This game is still in the hurry-up from above: slow pace replaces tempo 1 with 2, and
  // switching it off gives 0, not the earlier 1.
  SetSlowPace(g, true);
  EXPECT_EQ(g.situation.Tempo, 2);
  SetSlowPace(g, false);
  EXPECT_EQ(g.situation.Tempo, 0);
}

TEST(TimeoutsTest, ARemoteDefenceAnswersOnlyItsOwnPendingQuestion) {
  struct Case {
    const char* message;
    bool pending;
    int sender;
    // No value means the message is not an answer at all, which differs from false, a real "no".
    std::optional<bool> answer;
  };
  // A valid answer is the tag plus exactly one letter; the cases keep pointers into these strings,
  // so they must outlive the loop.
  const std::string yes = std::string(kDefenseTimeoutTag) + "Y";
  const std::string no = std::string(kDefenseTimeoutTag) + "N";
  const std::string twice = yes + "Y";
  for (const Case& c : {Case{yes.c_str(), true, 2, true}, Case{no.c_str(), true, 2, false},
                        Case{yes.c_str(), false, 2, std::nullopt}, Case{yes.c_str(), true, 1, std::nullopt},
                        Case{"DEFENSE-TIMEOUT Y", true, 2, std::nullopt}, Case{twice.c_str(), true, 2, std::nullopt}}) {
    EXPECT_EQ(RemoteDefenseTimeoutAnswer(c.message, c.pending, c.sender, 2), c.answer) << c.message;
  }
  test::PanelFixture f;
  EXPECT_EQ(DefenseTimeoutQuestionText(f.G(), 2), "Fixture City Call Timeout (3 left)?");
}

}  // namespace
}  // namespace fb
