/*
 * Checks the passer rating and the choice of a player's picture kind, first on plain numbers and
 * then on decoded records. The small builder functions each fill just the figures that matter to
 * one kind of player, and the tables pair such inputs with the expected kind. The last test feeds
 * the same two calculations from record bytes, tying them to the offsets where the figures are
 * stored.
 */
#include <gtest/gtest.h>

#include "store/PasserRating.h"
#include "support/ByteImage.h"

namespace fb {
namespace {

TEST(PasserRating, Cases) {
  // Each of the four parts is held between 0 and 2.375, and the sum is divided by 6 and multiplied
  // by 100. With 30 attempts, 20 completions give (0.6667 - 0.3) x 5 = 1.8333, and the total
  // 6.0417 gives 100.69, rounded to 100.7. Four parts at the cap make 9.5, hence 158.3.
  const struct {
    int attempts, completions, yards, touchdowns, interceptions;
    double rating;
  } cases[] = {
      {20, 20, 400, 5, 0, 158.3},      // every part at its cap
      {10, 1, 5, 0, 3, 0.0},           // every part at its floor
      {0, 5, 100, 3, 1, 0.0},          // no attempts, whatever else is recorded
      {30, 20, 250, 2, 1, 100.7},      // 1.8333 + 1.3333 + 1.5417 + 1.3333 = 6.0417
      {547, 340, 3842, 24, 14, 87.1},  // 1.6079 + 0.8775 + 1.7352 + 1.0059 = 5.2265
      {10, 5, 50, 3, 0, 104.2},        // touchdowns and interceptions at the cap alone
  };
  for (const auto& c : cases) {
    // The strict comparison makes rounding to one decimal part of the result: an unrounded 100.69
    // would fail against 100.7.
    EXPECT_DOUBLE_EQ(ComputePasserRating(c.attempts, c.completions, c.yards, c.touchdowns, c.interceptions), c.rating)
        << c.attempts << " att " << c.completions << " comp " << c.yards << " yds " << c.touchdowns << " td "
        << c.interceptions << " int";
  }
}

struct KindCase {
  const char* what;
  PlayerImageInputs player;
  std::string_view kind;
};

// Counts stay at their defaults; the builders below start from here and then set the ones they
// need.
PlayerImageInputs Positions(std::string o, std::string d = "", std::string s = "") {
  PlayerImageInputs p;
  p.offensivePosition = std::move(o);
  p.defensivePosition = std::move(d);
  p.specialTeamsPosition = std::move(s);
  return p;
}

PlayerImageInputs Passer(std::string o, int passes, int rushes) {
  PlayerImageInputs p = Positions(std::move(o));
  p.passingAttempts = passes;
  p.rushingAttempts = rushes;
  return p;
}

// Extra points and field goals are added and doubled before they are set against punts: (10 + 8) x
// 2 = 36 beats 30 punts, and a tie still goes to the kicker.
PlayerImageInputs Kicker(int extraPoints, int fieldGoals, int punts) {
  PlayerImageInputs p = Positions("", "", "K-P");
  p.extraPointsAttempted = extraPoints;
  p.fieldGoalsAttempted = fieldGoals;
  p.punts = punts;
  return p;
}

// Touches are entered as receptions alone, with rushes left at the default.
PlayerImageInputs TwoWay(std::string o, std::string d, int tackles, int interceptions, int touches) {
  PlayerImageInputs p = Positions(std::move(o), std::move(d));
  p.tackles = tackles;
  p.interceptions = interceptions;
  p.receptions = touches;
  return p;
}

PlayerImageInputs RunnerCatcher(int rushes, int receptions) {
  PlayerImageInputs p = Positions("RB-WR");
  p.rushingAttempts = rushes;
  p.receptions = receptions;
  return p;
}

TEST(PlayerImageKind, Cases) {
  // The rows sit on both sides of each limit. A quarterback with 300 passes is a runner at 40
  // rushes (0.13 a pass) but not at 25 (0.08), and 19 rushes are too few even at 0.19. For a
  // two-way tackle one interception tips 4 tackles to the defence. A receiver with 3 tackles turns
  // into a defender at 4 touches but not at 5.
  const KindCase cases[] = {
      {"running quarterback", Passer("QB", 300, 40), "QB-RUN"},
      {"quarterback who ran a little", Passer("QB", 300, 25), "QB"},
      {"few passes, under 20 rushes", Passer("QB", 100, 19), "QB"},
      {"padded position", Passer("QB   ", 300, 40), "QB-RUN"},
      {"QB-RB mostly running", Passer("QB-RB", 100, 41), "RB"},
      {"QB-RB at exactly 0.4", Passer("QB-RB", 100, 40), "QB-RUN"},
      {"QB-RB mostly passing", Passer("QB-RB", 100, 20), "QB"},
      {"RB-WR even split", RunnerCatcher(10, 10), "RB"},
      {"RB-WR more catches", RunnerCatcher(9, 10), "WR"},
      {"running back", Positions("RB"), "RB"},
      {"receiver", Positions("WR"), "WR"},
      {"tight end", Positions("TE"), "WR"},
      {"TE-WR", Positions("TE-WR"), "WR"},
      {"halfback", Positions("HB"), "WR"},
      {"centre", Positions("C"), "OL"},
      {"two-way tackle, 6 tackles", TwoWay("OT", "DT", 6, 0, 0), "DL"},
      {"two-way tackle, 4 tackles", TwoWay("OT", "DT", 4, 0, 0), "OL"},
      {"two-way tackle, 4 tackles 1 interception", TwoWay("OT", "DT", 4, 1, 0), "DL"},
      {"receiver who barely played offence", TwoWay("WR", "CB", 3, 0, 4), "DB"},
      {"receiver with 5 touches stays a receiver", TwoWay("WR", "CB", 10, 2, 5), "WR"},
      {"receiver under the lower threshold", TwoWay("WR", "CB", 2, 0, 0), "WR"},
      {"defensive end", Positions("", "DE"), "DL"},
      {"DE-LB", Positions("", "DE-LB"), "LB"},
      {"outside linebacker", Positions("", "OLB"), "LB"},
      {"safety", Positions("", "S"), "DB"},
      {"kicker", Positions("", "", "K"), "K"},
      {"punter", Positions("", "", "P"), "P"},
      {"K-P, 2 x 18 = 36 at least 30 punts", Kicker(10, 8, 30), "K"},
      {"K-P, 36 equal to 36 punts", Kicker(10, 8, 36), "K"},
      {"K-P, 36 under 40 punts", Kicker(10, 8, 40), "P"},
      {"returner only", Positions("", "", "KR"), "GENERIC"},
      {"no position at all", Positions(""), "GENERIC"},
  };
  for (const KindCase& c : cases) EXPECT_EQ(GetPlayerImageKind(c.player), c.kind) << c.what;
}

// The record overloads must read the figures the rating and the picture
// kind name, at their stored offsets.
TEST(PasserRating, ReadsThePlayerRecords) {
  test::ByteImage line(100);
  line.Integer(26, 20).Integer(28, 20).Integer(30, 400).Byte(32, 5).Byte(33, 0);  // perfect game
  // Sits in the same line as the passing figures, yet must leave the rating at 158.3.
  line.Integer(4, 40);                                                            // 40 runs: a running QB
  EXPECT_NEAR(ComputePasserRating(DecodeRecord<PlayerStatLine>(line.Bytes())), 158.3, 1e-9);

  test::ByteImage real(100);
  real.Integer(26, 300).Integer(4, 40);
  test::ByteImage id(100);
  // The position comes from the player record and the counts from the stat line, so a mix-up of
  // the two arguments would show.
  id.Text(50, 5, "QB");
  EXPECT_EQ(GetPlayerImageKind(DecodeRecord<PlayerRecord>(id.Bytes()), DecodeRecord<PlayerStatLine>(real.Bytes())),
            "QB-RUN");
  // Changes one stored figure in place, rushes from 40 to 25, so the different answer can come
  // from nowhere but offset 4.
  real.Integer(4, 25);
  EXPECT_EQ(GetPlayerImageKind(DecodeRecord<PlayerRecord>(id.Bytes()), DecodeRecord<PlayerStatLine>(real.Bytes())),
            "QB");
}

}  // namespace
}  // namespace fb
