// "Select a team for your internet opponent.": the side handed to the
// caller makes both sides a person's, and the caller is sent the game and
// the meters; Decline hands no side.

#include "net/ui/InternetOpponentWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "net/NetFraming.h"
#include "net/session/HostGameSession.h"
#include "support/FixtureGame.h"
#include "support/QtApp.h"

namespace fb {
namespace {

TEST(InternetOpponentWindowTest, TheSideChosenIsTheOpponentsAndTheGameGoesToIt) {
  test::QtApp();
  auto game = test::MakeFixtureGame();
  game->Side(1).team.city = "Harbor City    ";
  game->Side(2).team.city = "Millbrook      ";
  game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  ProgramState program;
  program.InternetHost = true;
  std::vector<std::string> sent;
  HostGameSession session(program, [&](std::string_view message) { sent.emplace_back(message); });
  session.Begin();

  struct Case {
    const char* button;
    int remoteSide;
  };
  for (const Case c : {Case{"Command1", 1}, Case{"Command2", 2}, Case{"DECLINECommand", 0}}) {
    sent.clear();
    program.RemoteSide = program.HostSide = 0;
    std::vector<int> chosen;
    InternetOpponentWindow window(
        *game,
        [&](int remoteSide) {
          chosen.push_back(remoteSide);
          if (remoteSide != 0) session.OpponentChosen(*game, remoteSide, false);
        },
        nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Select a team for your internet opponent.");
    EXPECT_EQ(window.findChild<QLabel*>("MessageLabel")->text(), "Select a team for your internet opponent.");
    EXPECT_EQ(window.VisitorButton()->text(), "Internet Opponent will coach Harbor City");
    EXPECT_EQ(window.HomeButton()->text(), "Internet Opponent will coach Millbrook");
    QTest::mouseClick(window.findChild<QPushButton*>(c.button), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible()) << c.button;
    EXPECT_EQ(chosen, std::vector<int>{c.remoteSide}) << c.button << ": one answer, as the window closes";
    if (c.remoteSide == 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(program.RemoteSide, 0);
      continue;
    }
    EXPECT_EQ(program.RemoteSide, c.remoteSide) << c.button;
    EXPECT_EQ(program.HostSide, 3 - c.remoteSide) << c.button;
    EXPECT_EQ(game->situation.CoachControl[1], 'H');
    EXPECT_EQ(game->situation.CoachControl[2], 'H');
    ASSERT_EQ(sent.size(), 2u) << c.button;
    EXPECT_EQ(sent[0].size(), 195860u);
    EXPECT_TRUE(FindNetTag(std::string_view(sent[0]).substr(0, kNetTagWidth)) == NetTag::GameComing);
    EXPECT_TRUE(FindNetTag(std::string_view(sent[1]).substr(0, kNetTagWidth)) == NetTag::Meter);
  }
}

}  // namespace
}  // namespace fb
