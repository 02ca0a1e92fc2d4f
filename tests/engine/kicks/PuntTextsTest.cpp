// The punt's spoken sentence, put together from the kick, the return and a
// loose ball.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/kicks/PuntTexts.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

// Slot numbers into a side's lastNames. Slot 9 is filled on both teams, so the name that comes out
// also shows which side the recoverer was looked up on.
constexpr int kPunter = 5;
constexpr int kFielder = 7;
constexpr int kRecoverer = 9;

// Each case runs on a game and environment of its own and compares the whole sentence, blanks
// included. Numbers that are not negative carry a blank where the minus would stand, so 5 reads
// "return of  5" with two blanks and -2 reads "return of -2" with one.
TEST(PuntSpokenResult, NamesThePunterTheReturnAndTheLooseBall) {
  struct Case {
    const char* outcome;
    int returnYards;
    // In these cases "D" names slot 9 of the receiving side (Scooper, Northdale ball) and "O" slot
    // 9 of the kicking side (Grabber, Southmere).
    const char* fumble;
    bool touchdown;
    // The rolls the wording consumes. Only a return that is spelled out takes one, a roll of 10
    // that picks the phrase: 3 gives "12 yard return by", 8 and 9 give "return of" with no blank
    // before the comma. Fair catch, touch back, block and touchdown take none.
    std::vector<double> draws;
    const char* spoken;
  };
  const Case cases[] = {
      {"FC", 0, "N", false, {}, " 45 yard punt by Kickwell , fair catch by Runback"},
      {"TB", 0, "N", false, {}, " 45 yard punt by Kickwell , touch back"},
      {"RET", 12, "N", false, {RollOf(3, 10)}, " 45 yard punt by Kickwell ,  12 yard return by Runback"},
      {"RET", -2, "N", false, {RollOf(2, 10)}, " 45 yard punt by Kickwell , return of -2 by Runback"},
      {"RET", 0, "N", false, {RollOf(8, 10)}, " 45 yard punt by Kickwell, return of  0 by Runback"},
      {"RET", 60, "N", true, {}, " 45 yard punt by Kickwell , returned for a touchdown by Runback"},
      {"BK", 0, "N", false, {}, "the punt is blocked by Swatter"},
      {"RET",
       5,
       "D",
       false,
       {RollOf(9, 10)},
       " 45 yard punt by Kickwell, return of  5 by Runback , fumble recovered by Scooper , Northdale ball"},
      {"RET",
       5,
       "O",
       true,
       {},
       " 45 yard punt by Kickwell , fumble recovered by Grabber , returned for a Southmere touchdown"},
      {"RET",
       5,
       "O",
       false,
       {RollOf(9, 10)},
       " 45 yard punt by Kickwell, return of  5 by Runback , fumble recovered by Grabber , Southmere ball "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoken);
    test::TestEnvironment environment;
    std::unique_ptr<Game> game = test::MakeFixtureGame();
    // The blanks around the cities and after the names must not reach the sentence, where single
    // blanks set the words apart.
    game->Side(1).team.city = "  Southmere     ";
    game->Side(2).team.city = "Northdale      ";
    game->Side(1).lastNames[kPunter] = "Kickwell   ";
    game->Side(1).lastNames[kRecoverer] = "Grabber";
    game->Side(2).lastNames[kFielder] = "Runback  ";
    game->Side(2).lastNames[kRecoverer] = "Scooper ";
    game->kick.KickDistance = 45;
    game->kick.KickOutcome = c.outcome;
    game->kick.KickReturnYards = c.returnYards;
    game->kick.BlockedKickByName = "Swatter";
    game->result.FumbleState = c.fumble;
    game->snap.FumbleRecoverer = kRecoverer;
    game->situation.TouchdownFlag = c.touchdown;
    // Old text is planted so that a writer which appended to the sentence, or left it alone, would
    // fail.
    game->marks.SpokenResult = "left from the last play";
    PuntCast cast;
    cast.kickingSide = 1;
    cast.receivingSide = 2;
    cast.punter = kPunter;
    cast.kickingPlayer = kPunter;
    cast.fielder = kFielder;
    ScopedRandomScript script(c.draws);
    WritePuntSpokenResult(*game, environment.Env(), cast);
    // Nothing may be left over: a case that lists a roll the wording never asks for fails here
    // even if its sentence matches.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(game->marks.SpokenResult, c.spoken);
  }
}

// The drive grid's text of a punt: the usual ones are worded on the stack,
// one with a fumble, a foul or a muff on it apart.
TEST(PuntDriveText, NamesTheKickTheReturnAndWhatWentWrong) {
  struct Case {
    const char* outcome;
    int returnYards;
    const char* fumble;
    bool touchdown;
    bool penalty;
    bool muffed;
    const char* text;
  };
  // The sign takes the place of the blank, as in "Ret 12" against "Ret-3". Marks are appended in a
  // fixed order, the fumble before the penalty: "Ret 5/F/Pen 5". A muff prints "/F" although its
  // fumble state is "N".
  const Case cases[] = {
      {"RET", 12, "N", false, false, false, "SOU Kick 45,Ret 12"},
      {"RET", -3, "N", false, false, false, "SOU Kick 45,Ret-3"},
      {"FC", 0, "N", false, false, false, "SOU Kick 45,Ret FC"},
      {"TB", 0, "N", false, false, false, "SOU Kick 45, Tb"},
      {"RET", 55, "N", true, false, false, "SOU Kick 45,Ret 55 TD"},
      {"BK", 0, "N", false, false, false, "SOU Punt blk/Swat"},
      {"RET", 5, "D", false, false, false, "SOU Kick 45,Ret 5/F"},
      {"RET", 5, "D", false, true, false, "SOU Kick 45,Ret 5/F/Pen 5"},
      {"RET", 0, "N", false, false, true, "SOU Kick 45, Muff 0/F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<Game> game = test::MakeFixtureGame();
    game->Side(1).team.abbreviation = "SOU";
    game->Side(1).lastNames[kPunter] = "Kick   ";
    game->Side(2).lastNames[kFielder] = "Ret  ";
    game->Side(2).lastNames[kRecoverer] = "Muff";
    game->marks.ReturnerName = "Ret  ";
    game->kick.KickDistance = 45;
    game->kick.KickOutcome = c.outcome;
    game->kick.KickReturnYards = c.returnYards;
    game->kick.BlockedKickByName = "Swat";
    // MuffedBy is filled in for every case, so this flag alone decides whether Muff is named in
    // place of the fielder. PenaltyYards below works the same way: the 5 shows only once
    // PenaltyAccepted is set.
    game->kick.PuntMuffed = c.muffed ? 1 : 0;
    game->kick.MuffedBy = kRecoverer;
    game->result.FumbleState = c.fumble;
    game->situation.TouchdownFlag = c.touchdown;
    game->penalty.PenaltyAccepted = c.penalty;
    game->penalty.PenaltyYards = 5;
    PuntCast cast;
    cast.kickingSide = 1;
    cast.receivingSide = 2;
    cast.punter = kPunter;
    cast.kickingPlayer = kPunter;
    cast.fielder = kFielder;
    WritePuntDriveRecords(*game, cast);
    // DriveGridRowCount is read after the call, so the text is looked for in the grid's last row
    // as the writer left it. Blanks at the right end are cut before comparing.
    EXPECT_EQ(TrimRightBlanks(game->log.Row(game->situation.DriveGridRowCount).Column(DriveGridColumn::ResultText)),
              std::string_view(c.text));
  }
}

}  // namespace
}  // namespace fb
