#include <gtest/gtest.h>

#include <string>

#include "gamescreen/ScoreboardLayout.h"

namespace fb {
namespace {

constexpr double kWidth = 17000;  // U = 999.7
constexpr double kHeight = 1100;

ScoreboardModel BoardModel(ScoreboardStyle style, int possession) {
  ScoreboardModel m;
  m.style = style;
  m.names = {"", "Vis", "Hom"};
  if (style == ScoreboardStyle::Standard || style == ScoreboardStyle::StackedTeams) m.scores = {"", "7", "3"};
  m.quarter = "2";
  m.clock = "1:59";
  m.downDistance = "3rd-5";
  m.ball = " Ball: ABC 35 ";
  m.ballShown = true;
  m.drive = " Drive: 5-32   2:05 ";
  m.driveShown = true;
  m.timeouts = {"", "TOL: 3", "TOL: 2"};
  m.statLines[1] = {"", "", "  Run 10   Pass 20   Net 30  "};
  m.statLines[2] = {"", "", "  Run 1   Pass 2   Net 3  "};
  m.possession = possession;
  m.awaitedSide = possession;
  return m;
}

ScoreboardFrame BoardFrame(bool logos) {
  ScoreboardFrame f;
  f.width = kWidth;
  f.height = kHeight;
  f.logos[1] = {100, 50, 1000, 1000, logos};
  f.logos[2] = {15900, 50, 1000, 1000, logos};
  f.fieldWidth = 12000;
  f.playClockWidth = 900;
  f.playClockHeight = 360;
  f.ballWidth = 300;
  return f;
}

// Ten twips a character.
double Measure(std::string_view text, int, bool) { return 10.0 * static_cast<double>(text.size()); }

TEST(ScoreboardLayoutTest, EachArrangementPlacesTheNamesScoresAndBallAsItsTableSays) {
  const double u = kWidth * 0.05880588058805881;
  struct Case {
    ScoreboardStyle style;
    int possession;
    double name1Left, name2Left, name2Top;
    bool scores;
    double ballLeft;
  };
  const double quarterLeft = kWidth / 2 - 0.9 * u;
  const double clockRight = quarterLeft + 0.35 * u + 0.1 * u + 0.9 * u;
  const double name = std::floor(1.9 * u);
  const double stackedName = std::floor(1.5 * u);
  const Case cases[] = {
      // Standard: the ball beside the visitor's score under his name.
      {ScoreboardStyle::Standard, 1, quarterLeft - 1.1 * name, clockRight + 0.1 * name, 10, true,
       quarterLeft - 1.1 * name + name / 2 - 0.25 * u + 0.5 * u + 10},
      // Classic: names inside the logos, the ball against the home name.
      {ScoreboardStyle::Classic, 2, 100 + 1100, 15900 - 100 - name, 10, false, 15900 - 100 - name - 300},
      // Stacked: home under visitor, the ball left of the side with it.
      {ScoreboardStyle::StackedTeams, 2, 0.45 * kWidth, 0.45 * kWidth, kHeight - 0.45 * kHeight - 10, true,
       0.45 * kWidth - 300},
      {ScoreboardStyle::SplitTeams, 1, quarterLeft - 1.2 * name, clockRight + 0.2 * name, 10, false,
       quarterLeft - 1.2 * name + name + 10},
  };
  for (const Case& c : cases) {
    const ScoreboardGeometry g = LayOutScoreboard(BoardModel(c.style, c.possession), BoardFrame(true), Measure);
    const int style = static_cast<int>(c.style);
    EXPECT_NEAR(g.labels[1].left, c.name1Left, 0.01) << style;
    EXPECT_NEAR(g.labels[2].left, c.name2Left, 0.01) << style;
    EXPECT_NEAR(g.labels[2].top, c.name2Top, 0.01) << style;
    EXPECT_NEAR(g.labels[1].width, c.style == ScoreboardStyle::StackedTeams ? stackedName : name, 0.01) << style;
    EXPECT_EQ(g.labels[21].shown, c.scores) << style;
    EXPECT_NEAR(g.ball.left, c.ballLeft, 0.01) << style;
    EXPECT_TRUE(g.labels[3].shown && g.labels[4].shown) << style;
  }
}

TEST(ScoreboardLayoutTest, TheDownTheFontsAndTheStatisticsFollowTheStripAndTheLogos) {
  const double u = kWidth * 0.05880588058805881;
  ScoreboardGeometry g = LayOutScoreboard(BoardModel(ScoreboardStyle::Standard, 2), BoardFrame(true), Measure);
  // Home on offence: down and distance at three quarters of the strip.
  EXPECT_NEAR(g.labels[5].left, 0.75 * kWidth - 0.65 * u, 0.01);
  EXPECT_NEAR(g.labels[5].top, kHeight - 0.45 * kHeight, 0.01);
  // B = H / 735 x 8; the clock at 1.7 B, the timeouts at B.
  const double base = kHeight / 735 * 8;
  EXPECT_EQ(g.points[3], static_cast<int>(std::floor(1.7 * base + 0.5)));
  EXPECT_EQ(g.points[10], static_cast<int>(std::floor(base + 0.5)));
  // The totals lines stand at the foot, beside the logos, or at the edges
  // without them; the home line is as wide as the widest of all.
  const double visitorWidth = Measure("  Run 10   Pass 20   Net 30  ", 0, false);
  EXPECT_NEAR(g.labels[14].left, 100 + 1.1 * 1000, 0.01);
  EXPECT_NEAR(g.labels[17].width, visitorWidth, 0.01);
  EXPECT_NEAR(g.labels[17].left, 15900 - 0.1 * 1000 - visitorWidth, 0.01);
  EXPECT_FALSE(g.labels[12].shown);
  g = LayOutScoreboard(BoardModel(ScoreboardStyle::Standard, 2), BoardFrame(false), Measure);
  EXPECT_NEAR(g.labels[14].left, 10, 0.01);
  EXPECT_NEAR(g.labels[17].left, kWidth - visitorWidth - 10, 0.01);

  // The play clock for the side whose call is awaited; none awaited leaves it.
  EXPECT_TRUE(g.playClock.shown);
  EXPECT_NEAR(g.playClock.left, g.labels[2].left, 0.01);
  ScoreboardModel idle = BoardModel(ScoreboardStyle::Classic, 1);
  idle.awaitedSide = 0;
  EXPECT_FALSE(LayOutScoreboard(idle, BoardFrame(true), Measure).playClock.shown);
}

}  // namespace
}  // namespace fb
