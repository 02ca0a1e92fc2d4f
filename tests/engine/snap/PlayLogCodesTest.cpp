/*
 * Compares the texts that describe a play in the log: the short codes for offence and defence, the
 * display name, the longer summaries, and the penalty and out-of-bounds result. A test sets a call
 * and its options on a fixture game, runs one writer, and reads the text back from the log or the
 * return value. The tables of cases build a new fixture for each row, so no option carries over to
 * the next, while tests that reuse one game reset the fields themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/PlayLog.h"
#include "engine/snap/PlayLogCodes.h"
#include "support/FixtureGame.h"
#include "support/SnapLogFixture.h"

namespace fb {
namespace {

using test::FixtureSlot;

// Takes in the fixture as a base, so a test can use game, env, Call and Column directly. The
// looped tests build their own SnapLogFixture beside it and leave this one alone.
class PlayLogCodes : public ::testing::Test, public test::SnapLogFixture {};

// One row of a table: the text shown when it fails, the step that sets up the play, and the code
// expected. The step works on the plain fixture, so it can run on one made inside the loop.
struct CodeCase {
  const char* what;
  std::function<void(test::SnapLogFixture&)> set;
  const char* expected;
};

TEST_F(PlayLogCodes, OffenceCodesAndTheirSuffixes) {
  const std::vector<CodeCase> cases{
      {"an audible shotgun sweep left",
       [](auto& f) {
         // The marks follow in a fixed order, the side first, then the audible, then the shotgun,
         // whatever order the fields are set in.
         f.Call("SWEEP", kPlayKindRun, "", "L");
         f.game.offense.AudibleOffered = 1;
         f.game.offense.ShotgunOption = true;
       },
       "Sweep-L/A/SG"},
      {"a medium hitch switched to a ladder keeps the route as called",
       [](auto& f) {
         // The play now runs a ladder, but the code takes its route from SwitchedFromRoute.
         // Without the switch the same call reads M-Ladder, as a later case shows.
         f.Call("MEDIUM", kPlayKindPass, "LADDER");
         f.game.marks.RouteSwitched = 1;
         f.game.marks.SwitchedFromRoute = "HITCH";
       },
       "M-Hitch"},
      {"a medium out switched to a ladder",
       [](auto& f) {
         f.Call("MEDIUM", kPlayKindPass, "LADDER");
         f.game.marks.RouteSwitched = 1;
         f.game.marks.SwitchedFromRoute = "OUT";
       },
       "M-Out"},
      {"a called ladder", [](auto& f) { f.Call("MEDIUM", kPlayKindPass, "LADDER"); }, "M-Ladder"},
      {"a combo with the route-plus option",
       [](auto& f) {
         // The plus is joined to the combo mark and has no slash of its own.
         f.Call("LONG", kPlayKindPass, "POST");
         f.game.offense.ComboPassCall = 1;
         f.game.offense.RoutePlusOption = 1;
       },
       "L-Post/combo+"},
      {"a scramble pitch is filed under the pass codes",
       [](auto& f) {
         // The kind stays a run and OffensivePlayCall is replaced after Call, yet the code still
         // opens with S-Slant. The words therefore come from the play as first called, and the new
         // call adds only "/pitch".
         f.Call("SHORT", kPlayKindRun, "SLANT");
         f.game.offense.OffensivePlayCall = "SCRAMBLE-PITCH";
       },
       "S-Slant/pitch"},
      {"a pass tipped at the line",
       [](auto& f) {
         // Here too the later call gives only the mark at the end; the pass and its route are
         // still those handed to Call.
         f.Call("SHORT", kPlayKindPass, "FLAT");
         f.game.offense.OffensivePlayCall = "DEFLECTL";
       },
       "S-Flat/tip"},
      {"a pass call without a code of its own", [](auto& f) { f.Call("SHOVEL", kPlayKindPass, "FLAT"); }, "S-flat"},
      {"pass-only suffixes and the extra blockers",
       [](auto& f) {
         // Marks for the pass options come in the order ND, NS, BK, and the number after BK is
         // ExtraBlockerCount.
         f.Call("BOMB", kPlayKindPass, "FLY");
         f.game.offense.NDOption = true;
         f.game.offense.QBMustPassOption = true;
         f.game.offense.PlayActionOption = true;  // "/PA" is written for runs only
         f.game.drive.ExtraBlockerCount = 2;
       },
       "B-Fly/ND/NS/BK2"},
      {"run-only suffixes",
       [](auto& f) {
         // The side is written before the marks, and PI, PA and RO then follow in that order.
         f.Call("TRAP", kPlayKindRun, "", "R");
         f.game.offense.PistolOption = 1;
         f.game.offense.PlayActionOption = true;
         f.game.offense.RolloutOption = true;
         f.game.offense.NDOption = true;  // "/ND" is written for passes only
       },
       "Trap-R/PI/PA/RO"},
      {"suffixes of any play",
       [](auto& f) {
         // None of these four depends on the kind of play. One raised element of RbWideFlags is
         // enough for "/RBw".
         f.Call("DIVE", kPlayKindRun);
         f.game.offense.HeadOutOfBoundsOption = true;
         f.game.offense.StayInOption = 1;
         f.game.flow.RunSafeOption = 1;
         f.game.offense.RbWideFlags[2] = 1;
       },
       "Dive/HO/SI/RS/RBw"},
      {"a run without a direction in its code", [](auto& f) { f.Call("DIVE", kPlayKindRun); }, "Dive"},
      {"a run the log knows only by its call", [](auto& f) { f.Call("WRONGWAY", kPlayKindRun); }, "wrongway"},
      // The first and the last words of the code tables.
      {"the first run code", [](auto& f) { f.Call("FAKEREVERSE", kPlayKindRun); }, "FakeReverse"},
      {"the last run code", [](auto& f) { f.Call("DELAYDRAW", kPlayKindRun); }, "Delay Draw"},
      {"the first named pass", [](auto& f) { f.Call("SPIKE", kPlayKindPass, "FLY"); }, "Spike"},
      {"the last named pass", [](auto& f) { f.Call("FAKERUN-HOLDER", kPlayKindPass, "FLY"); }, "Fake FG"},
      {"the last route", [](auto& f) { f.Call("SHORT", kPlayKindPass, "FADE"); }, "S-Fade"},
      {"a code is cut at 21 characters",
       [](auto& f) {
         // The route and "/combo+" take 16 characters and "/A" brings them to 18, so only "/Op" of
         // the option mark fits. The shotgun mark is lost altogether.
         f.Call("BOMB", kPlayKindPass, "ISOLATE");
         f.game.offense.ComboPassCall = 1;
         f.game.offense.RoutePlusOption = 1;
         f.game.offense.AudibleOffered = 1;
         f.game.offense.OptionPlayFlag2 = 1;
         f.game.offense.ShotgunOption = true;
       },
       "B-Isolate/combo+/A/Op"},
  };
  // The trace names the row that failed, because every row goes through the same check.
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::SnapLogFixture f;
    c.set(f);
    WritePlayLogCodes(f.game, f.env);
    EXPECT_EQ(f.Column(DriveGridColumn::OffenseCode), c.expected);
  }
}

// The offence's code is worded afresh over what the row held: a code cut at
// the column's width, then a shorter one written over it, keeps none of the
// first.
TEST_F(PlayLogCodes, TheOffenceCodeIsWrittenOverWhatTheRowHeld) {
  // This text has 24 characters, so the column already starts out full and cut.
  game.log.Row(1).SetColumn(DriveGridColumn::OffenseCode, "Hail Mary/A/Opt/SG/PI/HO");
  Call("BOMB", kPlayKindPass, "ISOLATE");
  game.offense.ComboPassCall = 1;
  game.offense.AudibleOffered = 1;
  game.offense.ShotgunOption = true;
  // With the stay-in mark the code would be 23 characters long: "B-Isolate/combo/A/SG" is 20, and
  // only the slash of "/SI" still fits.
  game.offense.StayInOption = 1;
  WritePlayLogCodes(game, env);
  EXPECT_EQ(Column(DriveGridColumn::OffenseCode), "B-Isolate/combo/A/SG/");
  // Four characters now go over a full column, so anything the writer failed to clear would show
  // after "Dive". The options are turned off because their marks would be written again.
  Call("DIVE", kPlayKindRun);
  game.offense.ComboPassCall = 0;
  game.offense.AudibleOffered = 0;
  game.offense.ShotgunOption = false;
  game.offense.StayInOption = 0;
  WritePlayLogCodes(game, env);
  EXPECT_EQ(Column(DriveGridColumn::OffenseCode), "Dive");
}

TEST_F(PlayLogCodes, AFumbledPuntSnapLogsThePuntAndBlanksBothFormationCodes) {
  // The play is a run by kind, but its code comes from PuntCallOfPlay and the defence's code from
  // PuntReturnChoice, not from the call itself.
  Call("FUMBLEPUNT-RUN", kPlayKindRun);
  game.drive.PuntCallOfPlay = "PUNTQUICK";
  game.kick.PuntReturnChoice = "LETROLL";
  // Both formation columns are filled first, so that the blanks checked below must have been
  // written over them.
  DriveGridRow& row = game.log.Row(1);
  row.SetColumn(DriveGridColumn::OffenseFormationCode, "I");
  row.SetColumn(DriveGridColumn::DefenseFormationCode, "43 MN");
  WritePlayLogCodes(game, env);
  EXPECT_EQ(Column(DriveGridColumn::OffenseCode), "Pt-quick");
  EXPECT_EQ(Column(DriveGridColumn::DefenseCode), "LetRoll");
  // Read from the row and not through the fixture's Column, to compare the full width of blanks:
  // three here and seven for the defence.
  EXPECT_EQ(row.Column(DriveGridColumn::OffenseFormationCode), "   ");
  EXPECT_EQ(row.Column(DriveGridColumn::DefenseFormationCode), "       ");
}

TEST_F(PlayLogCodes, DefenceCodes) {
  // The lambdas below copy these slot numbers. The game fields hold slots, and the codes turn them
  // back into names.
  const int hale = FixtureSlot("Hale");
  const int ives = FixtureSlot("Ives");
  const int marsh = FixtureSlot("Marsh");
  const std::vector<CodeCase> cases{
      {"a plain basic call", [](auto& f) { f.game.defense.DefensivePlayCall = "BASIC"; }, "Basic"},
      {"a basic call keyed on a receiver",
       [=](auto& f) {
         // On a basic call the key takes the place of the word Basic instead of following it.
         f.game.defense.DefensivePlayCall = "BASIC";
         f.game.defense.DoubledReceiver = hale;
       },
       "Key-Hale"},
      {"double coverage replaces the key",
       [=](auto& f) {
         // Elements 1 and 3 are filled and 2 is left empty: the gap is passed over and the names
         // stay in order. The keyed man is set as well, yet he is not named.
         f.game.defense.DefensivePlayCall = "BASIC";
         f.game.defense.DoubledReceiver = hale;
         f.game.defense.DoubledReceivers[1] = ives;
         f.game.defense.DoubledReceivers[3] = marsh;
       },
       "Dbl-Ives/Marsh"},
      {"a pass call lists the doubled receivers without the mark",
       [=](auto& f) {
         // The call keeps its own word here, so the names come straight after the dash without
         // "Dbl".
         f.game.defense.DefensivePlayCall = "PASS";
         f.game.defense.DoubledReceivers[2] = ives;
         f.game.defense.DoubledReceivers[4] = marsh;
       },
       "Pass-Ives/Marsh"},
      {"a run call keyed on a back uses his short name",
       [](auto& f) {
         f.game.defense.DefensivePlayCall = "RUN";
         f.game.defense.DoubledReceiver = FixtureSlot("Dunmore");
       },
       "Run-Dunmore"},
      {"a double call on one receiver names him",
       [=](auto& f) {
         f.game.defense.DefensivePlayCall = "DOUBLE";
         f.game.defense.DoubledReceivers[1] = hale;
       },
       "Dbl-Hale"},
      {"a double call on three receivers counts them",
       [=](auto& f) {
         // One or two doubled men are named, but with three the code gives their number. Elements
         // 1, 2 and 5 are used, so it is the men that are counted and not the highest element.
         f.game.defense.DefensivePlayCall = "DOUBLE";
         f.game.defense.DoubledReceivers[1] = hale;
         f.game.defense.DoubledReceivers[2] = ives;
         f.game.defense.DoubledReceivers[5] = marsh;
       },
       "Dbl-3"},
      {"a key call",
       [=](auto& f) {
         f.game.defense.DefensivePlayCall = "KEY";
         f.game.defense.DoubledReceiver = marsh;
       },
       "Key-Marsh"},
      {"the blitz mark's blank goes when a mark follows",
       [](auto& f) {
         // The blitz mark carries a blank after its number. "/Spy" follows it here, so the blank
         // must go or the code would read "/Bz3 /Spy".
         f.game.defense.DefensivePlayCall = "GOALLINE";
         f.game.defense.BlitzerCount = 3;
         f.game.defense.QBSpy[2] = 1;
         f.game.defense.LinePlay = "INSIDE";
         f.game.defense.DefenseAttitude = "AGGRESSIVE";
       },
       "Goalline/Bz3/Spy/Li/A"},
      {"a blitz mark that ends the code keeps its blank",
       [](auto& f) {
         // A normal line adds no mark, so the blitz mark stays the last one.
         f.game.defense.DefensivePlayCall = "PREVENT";
         f.game.defense.BlitzerCount = 2;
         f.game.defense.LinePlay = "NORMAL";
       },
       "Prevent/Bz2"},
      {"watching for fakes replaces the whole code",
       [](auto& f) {
         // The call, the blitz and the spy would each give text of their own; with WatchFakes set
         // none of it is left.
         f.game.defense.DefensivePlayCall = "PASS";
         f.game.defense.BlitzerCount = 4;
         f.game.defense.QBSpy[2] = 1;
         f.game.kick.WatchFakes = true;
       },
       "Watch-Fake"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::SnapLogFixture f;
    f.Call("DIVE", kPlayKindRun);
    c.set(f);
    WritePlayLogCodes(f.game, f.env);
    EXPECT_EQ(f.Column(DriveGridColumn::DefenseCode), c.expected);
  }
  test::SnapLogFixture f;
  f.Call("DIVE", kPlayKindRun);
  f.game.defense.DefensivePlayCall = "BASIC";
  f.game.defense.BlitzerCount = 1;
  WritePlayLogCodes(f.game, f.env);
  // Takes the column from the row itself, since the text from f.Column in the PREVENT case has no
  // blank at its end to check. "Basic/Bz1" is 9 characters, so the tenth is the blank after the
  // mark.
  EXPECT_EQ(f.game.log.Row(1).Column(DriveGridColumn::DefenseCode).substr(0, 10), "Basic/Bz1 ");
}

TEST_F(PlayLogCodes, AnOtherDefensiveCallLeavesTheColumnAsOpenedAndTakesTheMarks) {
  Call("DIVE", kPlayKindRun);
  // This call has no wording of its own in the code, so what the row held stays and the attitude
  // mark is added after it.
  game.log.Row(1).SetColumn(DriveGridColumn::DefenseCode, "Opened");
  game.defense.DefensivePlayCall = "TIME-DEFENSE";
  game.defense.DefenseAttitude = "CONSERVATIVE";
  WritePlayLogCodes(game, env);
  EXPECT_EQ(Column(DriveGridColumn::DefenseCode), "Opened/C");
}

// The display name is returned and not written to a row. Its separators differ from those of the
// log code: a side follows a slash, and a pass is split from its route by a slash, except in a
// scramble pitch, which has a dash.
TEST_F(PlayLogCodes, DisplayNames) {
  const std::vector<CodeCase> cases{
      {"a run to a side", [](auto& f) { f.Call("OFFTACKLE", kPlayKindRun, "", "L"); }, "Off Tackle/L"},
      {"a run without a side", [](auto& f) { f.Call("QBSNEAK", kPlayKindRun); }, "QB Sneak"},
      {"a scramble pitch",
       [](auto& f) {
         f.Call("SHORT", kPlayKindRun, "SLANT");
         f.game.offense.OffensivePlayCall = "SCRAMBLE-PITCH";
       },
       "Short-Slant/Pitch"},
      {"a pass with its route and marks",
       [](auto& f) {
         // The tip mark comes before the combo mark, whatever the order of the fields, and is
         // written in capitals here.
         f.Call("MEDIUM", kPlayKindPass, "CROSS");
         f.game.offense.OffensivePlayCall = "DEFLECTQB";
         f.game.offense.ComboPassCall = 1;
         f.game.offense.RoutePlusOption = 1;
       },
       "Medium/Cross/TIP/Combo+"},
      {"a trick pass has no route", [](auto& f) { f.Call("WRPASS", kPlayKindPass, "FLY"); }, "Trick Pass"},
      {"the first named play", [](auto& f) { f.Call("HAILMARY", kPlayKindPass, "FLY"); }, "Hail Mary"},
      {"a fake of the kicking game", [](auto& f) { f.Call("FAKERUN-KICKER", kPlayKindRun); }, "Fake"},
      {"a two-letter route is no route word", [](auto& f) { f.Call("SHORT", kPlayKindPass, "IN"); }, "Short/"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::SnapLogFixture f;
    c.set(f);
    EXPECT_EQ(PlayDisplayName(f.game), c.expected);
  }
}

TEST_F(PlayLogCodes, SummariesListOneItemALine) {
  // The texts are stored one past the play index, so play 7 is read back from entry 8.
  game.situation.PlayIndex = 7;
  Call("LONG", kPlayKindPass, "FLY");
  game.offense.BallCarrier = FixtureSlot("Hale");
  game.offense.PlayActionOption = true;
  game.offense.ShotgunOption = true;
  game.offense.OptionPlayFlag3 = 1;
  game.drive.ExtraBlockerCount = 1;
  // A reference, so that each change to d below is a change to the game's own defence.
  DefensiveCall& d = game.defense;
  // The summary shows this call as plain Basic; the doubled men have lines of their own further
  // down.
  d.DefensivePlayCall = "DOUBLE";
  d.DefenseAttitude = "CONSERVATIVE";
  d.CoverageDepth = "LOOSE";
  d.CoverageKind = "ZONE";
  // Zero leaves out the "Show" part of the coverage line; the second half of the test sets 3 and
  // gets "Show Loose".
  d.ShowCoverageOption = 0;
  d.CoverageSpread = "OUT";
  d.LinePlay = "OUTSIDE";
  d.BlitzerCount = 2;
  d.BlitzOption = 1;
  // The single keyed man is written as "Key:", while each filled element of DoubledReceivers gets
  // a "Dbl:" line.
  d.DoubledReceiver = FixtureSlot("Ives");
  d.DoubledReceivers[2] = FixtureSlot("Marsh");
  d.QBSpy[2] = 1;
  game.kick.WatchFakes = true;

  BuildPlaySummaryTexts(game, env);
  // Items are split by a carriage return, with none after the last. The order is fixed: formation,
  // play, ball carrier, then the options.
  EXPECT_EQ(game.log.PlayOffenseFormationNames[8],
            "2 WR - 2 RB\rLong/Fly\rWes Hale\rPlay Action\rShotgun\rPassBlock 1\rOption");
  EXPECT_EQ(game.log.PlayDefenseFormationNames[8],
            "4-3 Basic\rBasic\rConservative\rLoose/Zone/Out\rDefensive Line/outside\r2 Blitzer(s)/delay\r"
            "Key:Carl Ives\rDbl: Ivo Marsh\rQB Spy\rWatch-Fake");

  // The same entry is written a second time, so a shorter text must take the place of the longer
  // one. A spike has no route in its line.
  Call("SPIKE", kPlayKindPass);
  game.offense.ShotgunOption = false;
  game.offense.PlayActionOption = false;
  game.offense.OptionPlayFlag3 = 0;
  game.drive.ExtraBlockerCount = 0;
  // Puts every field of game.defense back to its default, so the earlier blitz, names and spy
  // cannot show up again. The depth is not set afterwards and reads Normal.
  d = DefensiveCall{};
  d.DefensivePlayCall = "BASIC";
  d.CoverageKind = "MAN";
  d.ShowCoverageOption = 3;
  // With no blitzers set, 2 gives the line "Show Blitz", whereas 1 above added "/delay" to the
  // count of blitzers.
  d.BlitzOption = 2;
  game.kick.WatchFakes = false;
  BuildPlaySummaryTexts(game, env);
  EXPECT_EQ(game.log.PlayOffenseFormationNames[8], "2 WR - 2 RB\rSpike");
  EXPECT_EQ(game.log.PlayDefenseFormationNames[8], "4-3 Basic\rBasic\rNormal/Man/Show Loose\rShow Blitz");
}

// Known call words are cased from tables made while compiling, words the
// table lacks letter by letter: both read alike, and the codes' lowered
// words too.
TEST_F(PlayLogCodes, WordsTheCallTableLacksAreCasedAsKnownOnesAre) {
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "known words" : "words the table lacks");
    game.situation.PlayIndex = 3;
    // Each pass changes both the call and the route, so the two ways of casing are compared on
    // both words.
    Call(known ? "LONG" : "LONGER", kPlayKindPass, known ? "SLANT" : "SLANTS");
    DefensiveCall& d = game.defense;
    d.DefensivePlayCall = known ? "TIME-DEFENSE" : "ZONE-BLITZ";
    d.LinePlay = known ? "OUTSIDE" : "STUNT";
    BuildPlaySummaryTexts(game, env);
    // No ball carrier is set in this test, so the third item, a name in the summary above, is a
    // lone blank.
    EXPECT_EQ(game.log.PlayOffenseFormationNames[4],
              known ? "2 WR - 2 RB\rLong/Slant\r " : "2 WR - 2 RB\rLonger/Slants\r ");
    // Only the first letter of a call is a capital, also after a hyphen: "Time-defense" and
    // "Zone-blitz". The line play is all in small letters.
    EXPECT_EQ(game.log.PlayDefenseFormationNames[4],
              known ? "4-3 Basic\rTime-defense\rNormal/Man\rDefensive Line/outside"
                    : "4-3 Basic\rZone-blitz\rNormal/Man\rDefensive Line/stunt");
  }
}

// A summary is put together on the stack; one longer than that room goes
// to the play's text in parts, and reads as one text all the same.
TEST_F(PlayLogCodes, ASummaryLongerThanItsRoomIsKeptWhole) {
  game.situation.PlayIndex = 3;
  Call("LONG", kPlayKindPass, "FLY");
  DefensiveCall& d = game.defense;
  d.DefensivePlayCall = "DOUBLE";
  d.DefenseAttitude = "CONSERVATIVE";
  d.CoverageDepth = "LOOSE";
  d.CoverageKind = "ZONE";
  d.CoverageSpread = "OUT";
  d.LinePlay = "OUTSIDE";
  d.BlitzerCount = 2;
  d.BlitzOption = 1;
  d.DoubledReceiver = FixtureSlot("Ives");
  const char* doubled[] = {"Hale", "Marsh", "Ives", "Jarvis", "Kemp"};
  // All five elements are filled to get five "Dbl:" lines. The names array starts at 0 and the
  // elements at 1, hence i - 1.
  for (int i = 1; i <= 5; ++i) d.DoubledReceivers[i] = FixtureSlot(doubled[i - 1]);
  d.QBSpy[2] = 1;
  game.kick.WatchFakes = true;
  // Entry 4 already holds a text, so the first part must replace it; if every part were added on,
  // the old words would still stand in front.
  game.log.PlayDefenseFormationNames.Set(4, "an earlier telling of the play");

  BuildPlaySummaryTexts(game, env);
  const std::string expected =
      "4-3 Basic\rBasic\rConservative\rLoose/Zone/Out\rDefensive Line/outside\r2 Blitzer(s)/delay\r"
      "Key:Carl Ives\rDbl: Wes Hale\rDbl: Ivo Marsh\rDbl: Carl Ives\rDbl: Ned Jarvis\rDbl: Tory Kemp\r"
      "QB Spy\rWatch-Fake";
  // The expected text is 192 characters long. This stops the test if the wording ever shrinks to
  // 160 or less, when it would no longer reach the case it is meant for.
  ASSERT_GT(expected.size(), 160u) << "the summary must outgrow the room";
  EXPECT_EQ(game.log.PlayDefenseFormationNames[4], expected);
}

TEST_F(PlayLogCodes, AFoulBeforeTheSnapWritesItsFilmLinesAndResult) {
  game.Side(2).team.abbreviation = "DEF";
  game.Side(2).team.city = "Brellin";
  // The film lines go to the play with this number, which is why Film(3) is read below.
  game.situation.FilmPlayCount = 3;
  game.penalty.FoulCategory = "DEFPRE";
  game.penalty.PenaltyYards = 5;
  game.penalty.PenalizedPlayerName = "Abbot";
  WritePenaltyAndOutOfBoundsLog(game, env);
  const FilmPlay& film = game.log.Film(3);
  EXPECT_EQ(film.lineCount, 2);
  // Film lines are filled with blanks to 40 characters: 15 of text and 25 blanks here, 14 and 26
  // in the next.
  EXPECT_EQ(film.lines.Line(0), "Penalty Brellin" + std::string(25, ' '));
  EXPECT_EQ(film.lines.Line(1), "Abbot  5 yards" + std::string(26, ' '));
  EXPECT_EQ(Column(DriveGridColumn::ResultText), "FXC DEF Pen  5(Abbot)");

  // Now the offence is at fault and its yards are negative. The log prints them without the sign,
  // names the offence's team, and adds "/ob" after the name.
  game.penalty.FoulCategory = "OFFPRE";
  game.penalty.PenaltyYards = -5;
  game.penalty.PenalizedPlayerName = "Pike";
  game.result.OutOfBounds = true;
  WritePenaltyAndOutOfBoundsLog(game, env);
  EXPECT_EQ(Column(DriveGridColumn::ResultText), "FXC FXC Pen  5(Pike)/ob");
}

TEST_F(PlayLogCodes, AFlagAfterThePlayThatTheYardsDoNotCarry) {
  game.Side(2).team.abbreviation = "DEF";
  struct Case {
    const char* what;
    bool added;
    int playYards;
    int penaltyYards;
    const char* expected;
  };
  // The foul category is DEF in every row, so the team named follows the sign of the yards: 15
  // gives DEF, and -10 gives FXC and is printed as 10. OutOfBounds is also set throughout, but
  // "/ob" appears only where the play's own result is kept.
  const Case cases[]{
      {"offsetting fouls", false, 7, 0, "FXC Pen/Offset"},
      {"a defensive foul apart from the play", false, 7, 15, "FXC DEF Pen  15(Pratt)"},
      {"an added offensive foul on a play that lost yards", true, -2, -10, "FXC FXC Pen  10(Pratt)"},
      {"an added foul on a gain stays the play's", true, 4, 15, "FXC R-Dunmore 4/ob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one game, and the result may be replaced, so the play's text is put back each
    // time.
    game.log.Row(1).SetColumn(DriveGridColumn::ResultText, "FXC R-Dunmore 4");
    game.penalty.FoulCategory = "DEF";
    game.penalty.FlagOnPlay = true;
    game.penalty.PenaltyAddedToPlay = c.added;
    game.penalty.PenaltyYards = c.penaltyYards;
    game.penalty.PenalizedPlayerName = "Pratt";
    game.result.PlayYards = c.playYards;
    game.result.OutOfBounds = true;
    WritePenaltyAndOutOfBoundsLog(game, env);
    EXPECT_EQ(Column(DriveGridColumn::ResultText), c.expected);
  }
}

}  // namespace
}  // namespace fb
