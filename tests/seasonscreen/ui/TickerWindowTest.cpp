// "Ten Minute Ticker": lists the week's other games from the league's
// TICKER file at every showing and on "Refresh", and opens only for a
// schedule game of a league that plays with the ticker.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "seasonscreen/ui/TickerWindow.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Encodes one TICKER record for week 5, third quarter, with the visitor on 21 and the home team on
// 17. Since the scores are the same in each entry, the tests tell entries apart by their teams and
// clock.
std::array<std::uint8_t, ScoreTickerRecord::kLength> Entry(int visitor, int home, std::string clock) {
  ScoreTickerRecord r;
  r.week = 5;
  r.quarter = 3;
  r.phase = r.phaseAgain = 2;
  r.clock = std::move(clock);
  r.visitorTeam = static_cast<std::uint8_t>(visitor);
  r.homeTeam = static_cast<std::uint8_t>(home);
  r.scores = {21, 17};
  return EncodeRecord(r);
}

TEST(TickerWindowTest, ListsTheOtherGamesAtEveryShowingAndRefresh) {
  test::QtApp();
  test::TempFolder folder;
  ProgramState program;
  program.setup.LeagueFolder = folder.Path();
  League league;
  league.rules.TenMinuteTicker = "Y";
  for (int slot = 1; slot <= 6; ++slot) league.teams.TeamCities[slot] = "Town" + std::to_string(slot);
  ScriptedPrompt prompt;
  const auto first = Entry(3, 4, "4:58");
  ReplaceFileAtomically(folder / "TICKER", first);

  // The 5 and 3 repeat the week and quarter that Entry stores, and the entries use teams 3 to 6,
  // so neither involves teams 1 and 2 given here.
  TickerMoment moment{5, 3, 400, {1, 2}, false};
  TickerWindow window(program, league, prompt, [&] { return std::optional(moment); });
  EXPECT_EQ(window.windowTitle(), "Ten Minute Ticker");
  EXPECT_TRUE(OpenTenMinuteTicker(window, league, program, true));
  auto* list = window.findChild<QLabel*>("TickerLabel");
  // An entry is followed by two line ends in the list, while EntryText gives the same line without
  // them.
  EXPECT_EQ(list->text(), "Town3  21 Town4  17    3rd 4:58\n\n");
  EXPECT_EQ(window.EntryText(), "Town3  21 Town4  17    3rd 4:58");

  // The file is plain records end to end with no header, so a second game is added by appending
  // its bytes. The window is still open when the file is replaced, and the click on Refresh has to
  // read it again.
  std::vector<std::uint8_t> both(first.begin(), first.end());
  const auto second = Entry(5, 6, "4:31");
  both.insert(both.end(), second.begin(), second.end());
  ReplaceFileAtomically(folder / "TICKER", both);
  QTest::mouseClick(window.findChild<QPushButton*>("RefreshCommand"), Qt::LeftButton);
  EXPECT_EQ(list->text(), "Town3  21 Town4  17    3rd 4:58\n\nTown5  21 Town6  17    3rd 4:31\n\n");
  // After a listing, Shown holds the texts of the last entry read, here the second game.
  EXPECT_EQ(window.Shown().TickerTimeText, "3rd 4:31");

  QTest::mouseClick(window.findChild<QPushButton*>("HideCommand"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(prompt.History().empty());
}

TEST(TickerWindowTest, OpensOnlyForAScheduleGameOfATickerLeagueOutsideInternetPlay) {
  test::QtApp();
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  // The moment source yields nothing and no league folder is set, because the window is refused
  // before either is needed.
  TickerWindow window(program, league, prompt, [] { return std::optional<TickerMoment>(); });
  league.rules.TenMinuteTicker = "N";
  // The conditions are broken one at a time: no ticker in the rules, then no schedule game, then
  // an internet client. Earlier ones are put right first, so the last refusal can come only from
  // InternetClient.
  EXPECT_FALSE(OpenTenMinuteTicker(window, league, program, true));
  league.rules.TenMinuteTicker = "Y";
  EXPECT_FALSE(OpenTenMinuteTicker(window, league, program, false));
  program.InternetClient = true;
  EXPECT_FALSE(OpenTenMinuteTicker(window, league, program, true));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace fb
