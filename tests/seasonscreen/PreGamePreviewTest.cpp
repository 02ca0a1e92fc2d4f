/*
 * Checks the texts shown before a kickoff, first the small formatting functions by tables of
 * cases, then the whole preview filled from a prepared game. The last test covers when the preview
 * is due. Filling the preview also changes the game it reads, so the order of calls on one game
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/Game.h"
#include "seasonscreen/PreGamePreview.h"
#include "store/ProgramState.h"
#include "support/FixtureGame.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Dome suppresses the word for the sky as well as the wind, and "none" is accepted in any case.
// The blank after \xB0 is needed: a hex escape takes in every hex digit that follows, so a C
// directly after it would become part of the number.
TEST(PreGamePreview, WeatherLabel) {
  const struct {
    int temperature;
    std::string_view wind, precipitation, label;
  } cases[] = {
      {72, "Calm", "NONE", " 72\xB0 Clear   No Wind "},
      {72, "Dome", "Dome", " 72\xB0    No Wind "},
      {45, "10-15", "Light Rain", " 45\xB0 Light Rain Wind: 10-15 mph "},
      {-3, "None", "none", " -3\xB0 Clear   No Wind "},
  };
  for (const auto& c : cases) EXPECT_EQ(PreviewWeatherText(c.temperature, c.wind, c.precipitation), c.label) << c.wind;
}

// The figure is the mean of both ratings, so 8 and 7 give 7.5, and 10.5 is shown as 10+. A star
// marks a player out of position. For the centre, 10 becomes 9, then 6.75, rounded to 7; without
// the first cut it would be 7.5 and round to 8.
TEST(PreGamePreview, BlockerFigures) {
  const struct {
    int runBlock, passBlock;
    bool inPosition, centre;
    std::string_view figure;
  } cases[] = {
      {11, 10, true, false, "10+"}, {8, 7, true, false, "7.5"},
      {7, 7, true, false, "7"},     {8, 8, false, false, "6*"},  // 0.75 x 8 rounds to 6
      {10, 10, false, true, "7*"},                               // the centre first loses a tenth
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreviewBlockerFigure(c.runBlock, c.passBlock, c.inPosition, c.centre), c.figure)
        << c.runBlock << "/" << c.passBlock;
}

TEST(PreGamePreview, DefensiveAndTakeawayFigures) {
  const DefenderRatings lineman{8, 2, 8};
  // In position the figure has no star, and exactly 10 is told apart from the 10+ of the last
  // call.
  EXPECT_EQ(PreviewDefensiveFigure(lineman, true, "S", "DE", 10, 4, 3), "10");
  // A lineman in the secondary: both cuts, then capped at 2.
  EXPECT_EQ(PreviewDefensiveFigure(lineman, false, "S", "DE", 10, 4, 3), "4*");
  // Out of position on the line, a pass defender's figure is dropped.
  EXPECT_EQ(PreviewDefensiveFigure({2, 9, 0}, false, "DT", "CB", 2, 4, 3), "2*");
  EXPECT_EQ(PreviewDefensiveFigure({9, 3, 9}, true, "DE", "DE", 1, 4, 3), "10+");

  // A part that is zero is left out, and with both zero a single blank remains.
  EXPECT_EQ(PreviewTakeawayFigure(3, 5), " Int-3   Sk-5");
  EXPECT_EQ(PreviewTakeawayFigure(0, 2), " Sk-2");
  EXPECT_EQ(PreviewTakeawayFigure(0, 0), " ");
}

TEST(PreGamePreview, FillsBothTeamsFromTheGameAboutToStart) {
  auto game = test::MakeFixtureGame();
  for (int s = 1; s <= 2; ++s) {
    PlaySide& side = game->Side(s);
    side.plan.BaseOffenseFormation = 1;
    side.plan.BaseDefenseFormation = 1;
    // Names made from the slot number let the checks below tell from the name which slot was
    // picked.
    for (int p = 1; p <= 45; ++p) side.shortNames[p] = "P" + std::to_string(p);
    side.firstNames[test::FixtureSlot("Archer")] = "Quinn";
    side.lastNames[test::FixtureSlot("Archer")] = "Archer";
  }
  game->Side(1).team.city = "Visitor";
  game->Side(2).team.won = 10;
  game->Side(2).team.lost = 6;
  game->Side(2).team.coachName = "Coach Two  ";
  // The favourite is side 2, by 3 points; its city is left as the fixture has it, which is the
  // name expected in the line.
  game->prepared.line = {2, 3};
  game->weather.Temperature = 68;
  game->weather.StadiumIndex = 1;
  game->tables.WindText = "Dome";
  game->tables.PrecipitationText = "Dome";
  game->situation.GameType = GameTypeCode::League;

  test::TempFolder sounds;
  ProgramState program;
  program.folders.sounds = sounds.Path();
  program.parks.Parks[1].StadiumName = "Lakefront Park";
  // The file itself is not created in the sounds folder; the preview is expected to name its path
  // all the same.
  program.setup.record.PregameMusic = 1;
  program.setup.record.PregameMusicFile = "Fanfare.mp3";

  const PreGamePreview preview = OpeningTextSetup(*game, program);
  EXPECT_EQ(preview.caption, "Visitor @ Fixture City Preview");
  EXPECT_EQ(preview.park, "  Lakefront Park  ");
  EXPECT_EQ(preview.weather, " 68\xB0    No Wind ");
  // Filling the preview empties the wind text of the game, so a second call no longer starts from
  // the same weather.
  EXPECT_TRUE(game->tables.WindText.empty());
  EXPECT_EQ(preview.pointSpread, "Line: Fixture City by 3");
  EXPECT_EQ(preview.music, sounds / "Fanfare.mp3");

  const PreviewSide& visitor = preview.sides[0];
  const PreviewSide& home = preview.sides[1];
  // With no game won or lost the label ends after the team name; the home team's 10 wins and 6
  // losses are added to its own.
  EXPECT_EQ(visitor.teamLabel, "Testers ");
  EXPECT_EQ(home.teamLabel, "Testers  10-6");
  EXPECT_EQ(home.coach, "Coach Two");
  // A team without a decided game shows the real season; after one, the
  // season played in the program.
  EXPECT_EQ(visitor.statsKind, 1);
  EXPECT_EQ(home.statsKind, 2);
  EXPECT_EQ(visitor.quarterback, "Quinn Archer");
  EXPECT_FALSE(visitor.quarterbackPhoto);
  // The figures follow statsKind: the visitor's comes from the real season, the home team's from
  // the season in the program, for which this test enters no passing.
  EXPECT_EQ(visitor.offense[kQuarterbackSlot].figure, "81.3");
  EXPECT_EQ(home.offense[kQuarterbackSlot].figure, "0.0");
  EXPECT_EQ(visitor.offense[kQuarterbackSlot].slot, test::FixtureSlot("Archer"));
  EXPECT_EQ(visitor.defense[1].name, "P" + std::to_string(test::FixtureSlot("Abbot")));
  EXPECT_EQ(visitor.defense[1].figure, "10+");
  EXPECT_EQ(visitor.defense[1].takeaways, " Sk-12");
  EXPECT_EQ(home.defense[1].takeaways, " ");
  for (int r = 7; r <= kFormationSlotCount; ++r) EXPECT_FALSE(visitor.offense[r].figure.empty()) << r;

  // In an exhibition the home team shows the real season in spite of its 10-6 record.
  game->situation.GameType = GameTypeCode::Exhibition;
  EXPECT_EQ(OpeningTextSetup(*game, program).sides[1].statsKind, 1);
}

TEST(PreGamePreview, IsDueOnceAtTheKickoffOfAGameFollowedPlayByPlay) {
  auto game = test::MakeFixtureGame();
  game->situation.Quarter = 1;
  // The clock must stand at the full quarter: 900 seconds match a length of 15 minutes but not the
  // 12 passed below, which would be 720.
  game->situation.ClockSeconds = 15 * 60;
  EXPECT_TRUE(PreviewDue(*game, 15, false, false));
  EXPECT_FALSE(PreviewDue(*game, 15, false, true));
  EXPECT_FALSE(PreviewDue(*game, 15, true, false));
  EXPECT_FALSE(PreviewDue(*game, 12, false, false));
  // Set last because it stays set; the same arguments gave a due preview in the first call.
  game->modes.InstantMode = true;
  EXPECT_FALSE(PreviewDue(*game, 15, false, false));
}

}  // namespace
}  // namespace fb
