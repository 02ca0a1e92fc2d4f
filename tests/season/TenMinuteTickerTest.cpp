/*
 * Checks the scores of other games that are shown during a game. One part lists them as text, one
 * entry for each game at the same week, quarter and clock phase; another fills the labels of the
 * on-screen ticker with a single game; a third reads the saved records from the ticker file. The
 * fixture supplies the city names and the moment of the game being played. TickerShown and
 * ScoreTickerLabels keep state between calls, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "engine/formulas/FormulaDraws.h"
#include "season/TenMinuteTicker.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Builds one saved score with both phase fields equal. The week defaults to 3, the week of the
// fixture's moment, and the team records stay at zero, which leaves them out of the text.
ScoreTickerRecord TenMinuteTickerEntry(int visitor, int home, int quarter, int phase, std::string clock,
                                       int visitorScore, int homeScore, int week = 3) {
  ScoreTickerRecord r;
  r.week = static_cast<std::uint8_t>(week);
  r.quarter = static_cast<std::uint8_t>(quarter);
  r.phase = r.phaseAgain = static_cast<std::uint8_t>(phase);
  r.clock = std::move(clock);
  r.visitorTeam = static_cast<std::uint8_t>(visitor);
  r.homeTeam = static_cast<std::uint8_t>(home);
  r.scores = {static_cast<std::uint8_t>(visitorScore), static_cast<std::uint8_t>(homeScore)};
  return r;
}

// Each test gets a fresh copy, so a test may change the moment freely. Slots 1 to 8 have cities,
// which covers each team used except the deliberate 200.
class TenMinuteTicker : public ::testing::Test {
 protected:
  TenMinuteTicker() {
    for (int slot = 1; slot <= 8; ++slot) cities[slot] = "City" + std::to_string(slot);
  }
  TeamCityTable cities;
  // Week 3, second quarter, 11:40 left: phase 1; teams 1 and 2 play.
  TickerMoment now{3, 2, 700, {1, 2}, false};
};

TEST_F(TenMinuteTicker, ListsEachOtherGameOnceAtTheSameMoment) {
  // This entry and the last one are the two that should be listed. The seven between them each
  // have a reason to be passed over.
  ScoreTickerRecord first = TenMinuteTickerEntry(3, 4, 2, 1, "9:58", 7, 3);
  first.won = {2, 0};
  first.lost = {1, 0};
  first.tied = {1, 0};
  // The visitor and home team are exchanged, and the pair still counts as the same game; the entry
  // that comes first is kept.
  ScoreTickerRecord later = TenMinuteTickerEntry(4, 3, 2, 1, "9:40", 10, 3);  // the same game again
  ScoreTickerRecord own = TenMinuteTickerEntry(2, 1, 2, 1, "9:50", 0, 0);     // the game being played
  // A clock of 15:00 is the start of a period and is skipped, although week, quarter and phase all
  // match.
  ScoreTickerRecord start = TenMinuteTickerEntry(5, 6, 2, 1, "15:00", 0, 0);
  ScoreTickerRecord otherPhase = TenMinuteTickerEntry(5, 6, 2, 2, "4:58", 0, 0);
  ScoreTickerRecord otherWeek = TenMinuteTickerEntry(5, 6, 2, 1, "9:30", 0, 0, 4);
  ScoreTickerRecord otherQuarter = TenMinuteTickerEntry(5, 6, 1, 1, "9:30", 0, 0);
  ScoreTickerRecord outsideMap = TenMinuteTickerEntry(200, 6, 2, 1, "9:30", 0, 0);
  ScoreTickerRecord last = TenMinuteTickerEntry(7, 8, 2, 1, "10:01", 14, 0);
  last.won = {0, 1};

  TickerShown shown;
  const TickerList list = DisplayTicker2011(
      {first, later, own, start, otherPhase, otherWeek, otherQuarter, outsideMap, last}, now, cities, shown);

  // A record follows the city when it has a win, loss or tie, and ties appear when there are some:
  // 2-1-1 for City3, 1-0 for City8. Outside college an empty line separates the entries.
  EXPECT_EQ(list.text,
            "City3(2-1-1)  7 City4  3    2nd 9:58\n\n"
            "City7  14 City8(1-0)  0    2nd 10:01\n\n");
  EXPECT_EQ(list.latestEntry, "City7  14 City8(1-0)  0    2nd 10:01");
  EXPECT_EQ(shown.CurrentTickerPhase, 1);
  // The shown state holds the last listed game, split into lines and time.
  EXPECT_EQ(shown.TickerLines[0], "City7  14");
  EXPECT_EQ(shown.TickerTimeText, "2nd 10:01");
  EXPECT_TRUE(shown.TickerPhaseShown[1]);
  EXPECT_FALSE(shown.TickerPhaseShown[2]);
}

TEST_F(TenMinuteTicker, FollowsTheClocksPhaseAndTheLeaguesSpacing) {
  TickerShown shown;
  now.college = true;
  now.quarter = 5;
  // 120 seconds left is phase 3, as 700 is phase 1 and 400 is phase 2. Quarter 5 is written as OT,
  // and a college list has no empty line between entries.
  now.clockSeconds = 120;
  const TickerList overtime = DisplayTicker2011(
      {TenMinuteTickerEntry(3, 4, 5, 3, "1:58", 3, 0), TenMinuteTickerEntry(5, 6, 5, 3, "0:10", 0, 6)}, now, cities,
      shown);
  EXPECT_EQ(overtime.text, "City3  3 City4  0    OT 1:58\nCity5  0 City6  6    OT 0:10\n");

  // At 1000 seconds or more the phase stays as the last display left it.
  now.clockSeconds = 1200;
  // An empty list of games still updates the phase. This call relies on the one before it, which
  // left phase 3 behind.
  DisplayTicker2011({}, now, cities, shown);
  EXPECT_EQ(shown.CurrentTickerPhase, 3);
  now.clockSeconds = 400;
  DisplayTicker2011({}, now, cities, shown);
  EXPECT_EQ(shown.CurrentTickerPhase, 2);
}

TEST(TenMinuteTickerFile, ReadsEveryRecordAndATornLastOne) {
  test::TempFolder folder;
  // A missing file gives an empty list and no error.
  EXPECT_TRUE(ReadTickerGames(folder.Path()).empty());
  const auto a = EncodeRecord(TenMinuteTickerEntry(3, 4, 2, 1, "9:58", 7, 3));
  const auto b = EncodeRecord(TenMinuteTickerEntry(5, 6, 2, 1, "9:40", 0, 0));
  std::vector<std::uint8_t> bytes(a.begin(), a.end());
  // The second record is cut after 100 bytes. Its clock lies before the cut and is read in full,
  // while phaseAgain lies behind it.
  bytes.insert(bytes.end(), b.begin(), b.begin() + 100);
  ReplaceFileAtomically(folder / "ticker", bytes);  // any case of the name
  const std::vector<ScoreTickerRecord> games = ReadTickerGames(folder.Path());
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].clock, "9:58");
  EXPECT_EQ(games[1].clock, "9:40");
  EXPECT_EQ(games[1].phaseAgain, 0) << "past the torn end reads as zeros";
  // Less than a tenth of a record is no record.
  EXPECT_EQ(DecodeTickerGames(std::span(bytes).first(ScoreTickerRecord::kLength + 19)).size(), 1u);
}

// Draws that pass every coin of the screen's ticker: the record is never
// passed over, and the scan never stops early.
class PassingDraws final : public FormulaDraws {
 public:
  double Drawn() override { return 0.99; }
};

TEST_F(TenMinuteTicker, TheScreensTickerShowsAnotherGameOncePerClockReading) {
  ScoreTickerRecord good = TenMinuteTickerEntry(3, 4, 2, 1, "9:58", 7, 3);
  good.won = {2, 0};
  good.lost = {1, 0};
  // One usable entry is followed by four that each break one rule, so the result does not depend
  // on which entry a draw picks.
  const std::vector<ScoreTickerRecord> games{
      good,
      TenMinuteTickerEntry(2, 5, 2, 1, "9:50", 0, 0),    // one of this game's teams
      TenMinuteTickerEntry(5, 6, 2, 1, "15:00", 0, 0),   // a period's start
      TenMinuteTickerEntry(200, 6, 2, 1, "9:30", 0, 0),  // a team outside the league
      TenMinuteTickerEntry(5, 6, 2, 2, "4:30", 0, 0),    // another phase
  };
  PassingDraws draws;
  ScoreTickerLabels labels;
  ASSERT_TRUE(UpdateScoreTicker(games, now, true, cities, draws, labels));
  EXPECT_TRUE(labels.visible);
  // The names are padded so that the two scores stand in the same column.
  EXPECT_EQ(labels.TickerLines[0], " City3(2-1)          7");
  EXPECT_EQ(labels.TickerLines[1], " City4               3");
  EXPECT_EQ(labels.TickerTimeText, "2nd 9:58");
  EXPECT_EQ(labels.teams, (std::array<int, 2>{3, 4}));

  // Marker texts show whether the labels are written again. The clock reading kept in labels is
  // unchanged, so the call must return false and leave them.
  labels.TickerLines = {"x", "y"};
  EXPECT_FALSE(UpdateScoreTicker(games, now, true, cities, draws, labels)) << "the same clock reading";
  EXPECT_EQ(labels.TickerLines[0], "x");
  // Clearing the kept reading makes the same moment count as new.
  labels.TickerLastClock = 0;
  EXPECT_TRUE(UpdateScoreTicker(games, now, true, cities, draws, labels)) << "a forced update";

  // With the third argument false the call still reports an update, but the labels are hidden and
  // empty.
  ScoreTickerLabels exhibition;
  EXPECT_TRUE(UpdateScoreTicker(games, now, false, cities, draws, exhibition));
  EXPECT_FALSE(exhibition.visible);
  EXPECT_TRUE(exhibition.TickerLines[0].empty());
}

}  // namespace
}  // namespace fb
