// The film entry of a shown play: the summary line of its calls, the kind
// with the fumbled and bad snaps of kicks, what it copies of the drive grid,
// and the entries real plays and a whole instant game leave in the film.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/PlayBox.h"
#include "engine/PlayFilmEntry.h"
#include "engine/SnapDriver.h"
#include "engine/kicks/FieldGoalPlay.h"
#include "engine/kicks/KickoffPlay.h"
#include "engine/kicks/PuntPlay.h"
#include "platform/TextTrim.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/PreparedLeague.h"
#include "support/RealLeague.h"
#include "support/ScriptedKicks.h"
#include "support/ScriptedSnaps.h"

namespace fb {
namespace {

using test::FixtureSlot;

// The fixture game at a first and ten, the defence in its 4-3 "BASIC" zone,
// the play traced as `kind`.
std::unique_ptr<Game> SummaryGame(int kind) {
  // The fixture's roster is changed in place. The padded names matter because the expected
  // summaries print "Dunmore" and "Hale/Ives" without the three added blanks, so a summary that
  // copied the stored name as it is would fail.
  auto game = test::MakeFixtureGame();
  for (const char* name : {"Dunmore", "Hale", "Ives"}) {
    // Names as the roster stores them, padded to their field.
    game->Side(1).lastNames[FixtureSlot(name)] = std::string(name) + "   ";
  }
  game->situation.PlayBoxState = PlayBoxCode::Defense;
  game->offense.OffensivePlayCall = "DIVE";
  game->defense.DefenseFormation = 1;
  game->defense.DefensivePlayCall = "BASIC";
  game->defense.CoverageKind = "ZONE";
  // The kind goes into the slot at PlayIndex + 1, the one the summary and the shown kind must read
  // for the current play. A kind written at PlayIndex itself would land in a neighbouring slot.
  game->log.PlayKindTrace[static_cast<std::size_t>(game->situation.PlayIndex + 1)] = kind;
  return game;
}

// Each case changes a fresh SummaryGame through `set`, then compares the summary twice: as
// PlayCallSummary returns it, and as RecordPlayFilmEntry leaves it in the film's last line.
TEST(PlayCallSummary, NamesTheDefencesCallOrTheKick) {
  struct Case {
    const char* name;
    int kind;
    void (*set)(Game&);
    const char* summary;
  };
  // Blanks in the expected texts count. A depth mark such as "d-" takes two places before the
  // coverage, and without a depth two blanks stand there instead. With the separating blank that
  // makes three before "zone" in the plain call.
  const Case cases[] = {
      {"a run against the plain call", 1, [](Game&) {}, "4-3 Basic 'BASIC'   zone"},
      {"every mark of a keyed, doubled blitz", 2,
       [](Game& g) {
         DefensiveCall& d = g.defense;
         // The single DoubledReceiver is what the summary prints after "Key-", while the
         // DoubledReceivers array gives the names after "Dbl-". Index 2 is left unset between Hale
         // and Ives, so a gap in the array must not leave a mark in "Hale/Ives".
         d.DoubledReceiver = FixtureSlot("Dunmore");
         d.DoubledReceivers[1] = FixtureSlot("Hale");
         d.DoubledReceivers[3] = FixtureSlot("Ives");
         d.BlitzerCount = 2;
         d.CoverageDepth = "DEEP";
         d.CoverageKind = "MAN";
         d.CoverageSpread = "IN";
         d.LinePlay = "OUTSIDE";
         d.DefenseAttitude = "AGGRESSIVE";
       },
       "4-3 Basic 'BASIC' Bz2 Key-Dunmore Dbl-Hale/Ives d-man-in line-out aggressive"},
      {"a run call names its key, never the doubled", 1,
       [](Game& g) {
         g.defense.DefensivePlayCall = "RUN";
         // Both a key and a doubled receiver are set, but the text for "RUN" holds just the key,
         // joined straight to the call as 'RUN'-Dunmore.
         g.defense.DoubledReceiver = FixtureSlot("Dunmore");
         g.defense.DoubledReceivers[1] = FixtureSlot("Hale");
         g.defense.CoverageDepth = "TIGHT";
         g.defense.LinePlay = "LEFT";
       },
       "4-3 Basic 'RUN'-Dunmore t-zone line-L"},
      {"a pass call names the doubled, never its key", 62,
       [](Game& g) {
         g.defense.DefensivePlayCall = "PASS";
         // The reverse of the run case: the key is set and must not appear, while Ives at index 2
         // must be found although index 1 is unset.
         g.defense.DoubledReceiver = FixtureSlot("Dunmore");
         g.defense.DoubledReceivers[2] = FixtureSlot("Ives");
         g.defense.CoverageDepth = "LOOSE";
         g.defense.DefenseAttitude = "CONSERVATIVE";
       },
       "4-3 Basic 'PASS' Dbl-Ives l-zone conservative"},
      {"a doubled receiver without a name shows none until a name has", 1,
       [](Game& g) {
         // Hale's name is all blanks and stands on both sides of Ives. At index 1 it adds nothing,
         // as the list has no name yet; Ives at index 2 starts the list; at index 4 the empty name
         // still brings its slash, which gives "Dbl-Ives/".
         g.Side(1).lastNames[FixtureSlot("Hale")] = "    ";
         g.defense.DoubledReceivers[1] = FixtureSlot("Hale");
         g.defense.DoubledReceivers[2] = FixtureSlot("Ives");
         g.defense.DoubledReceivers[4] = FixtureSlot("Hale");
       },
       "4-3 Basic 'BASIC' Dbl-Ives/   zone"},
      {"a coverage the call words lack is lowered as it reads", 1,
       [](Game& g) { g.defense.CoverageKind = "Cover-TWO"; }, "4-3 Basic 'BASIC'   cover-two"},
      {"a punt", 3, [](Game& g) { g.kick.PuntReturnChoice = "FAIRCATCH"; }, "Punt: faircatch"},
      {"a field goal", 4, [](Game&) {}, "Field Goal Attempt"},
      {"a kickoff", 5, [](Game& g) { g.offense.OffensivePlayCall = "KICKONSIDE"; }, "Kickoff: kickonside"},
      {"a kicked try", 6, [](Game& g) { g.situation.PlayBoxState = PlayBoxCode::ExtraPoint; }, "Extra Point"},
      {"a try while the defence watches for a fake", 6,
       [](Game& g) {
         // On the defending side of a try the text is the fake mark alone, with its leading blank
         // and without the words "Extra Point".
         g.situation.PlayBoxState = PlayBoxCode::ExtraPointDefense;
         g.kick.WatchFakes = true;
       },
       " Watch-Fake"},
      {"a timeout tells the defence's line", 99,
       [](Game& g) {
         // The timeout line has a layout of its own: "Dbl:Hale" and "3 Blitzers" where a scrimmage
         // summary has "Dbl-Hale" and "Bz3". The expected call is 'BASIC', although the call set
         // here is TIME-DEFENSE.
         g.defense.DefensivePlayCall = "TIME-DEFENSE";
         g.defense.CoverageKind = "MAN";
         g.defense.DoubledReceivers[1] = FixtureSlot("Hale");
         g.defense.BlitzerCount = 3;
         g.defense.CoverageSpread = "OUT";
       },
       " 4-3 Basic  'BASIC' Normal-M/Out Dbl:Hale  3 Blitzers-out"},
      {"no play tells the front alone", 0, [](Game& g) { g.offense.OffensivePlayCall = "NO-PLAY"; }, " 4-3 Basic"},
      {"a fumbled punt snap", 0, [](Game& g) { g.offense.OffensivePlayCall = "FUMBLEPUNT-RUN"; }, " Punt"},
  };
  // A new game for each case keeps the marks set by one case out of the next one's summary.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = SummaryGame(c.kind);
    c.set(*game);
    EXPECT_EQ(PlayCallSummary(*game), c.summary);
    // The film keeps the summary cut to its width.
    game->situation.FilmPlayCount = 1;
    // The entry written is the one numbered by FilmPlayCount, so the count has to be 1 before this
    // call for Film(1) to receive the summary.
    RecordPlayFilmEntry(*game, ProgramState{});
    // With a width of 40, the keyed and doubled blitz is kept as far as "4-3 Basic 'BASIC' Bz2
    // Key-Dunmore Dbl-Ha".
    EXPECT_EQ(game->log.Film(1).lines.Line(FilmPlay::kLineCount - 1),
              std::string_view(c.summary).substr(0, FilmPlay::kLineWidth));
  }
}

// The offence's call outranks the traced kind for a spoiled kick snap: FUMBLEPUNT-RUN traced as 2
// is shown as 3, and BADSNAP-KICKERRUN traced as 0 is shown as 4. DIVE and FIELDGOAL check that an
// ordinary call keeps its traced kind.
TEST(PlayFilmEntry, CountsFumbledPuntSnapsAsPuntsAndBadFieldGoalSnapsAsFieldGoals) {
  struct Case {
    const char* call;
    int traced;
    int shown;
  };
  for (const Case& c : {Case{"DIVE", 1, 1}, Case{"FUMBLEPUNT", 1, 3}, Case{"FUMBLEPUNT-RUN", 2, 3},
                        Case{"BADSNAP-HOLDERRUN", 1, 4}, Case{"BADSNAP-KICKERRUN", 0, 4}, Case{"FIELDGOAL", 4, 4}}) {
    auto game = SummaryGame(c.traced);
    game->offense.OffensivePlayCall = c.call;
    EXPECT_EQ(ShownPlayKind(*game), c.shown) << c.call;
  }
}

// The fixture game with its current play's film record and drive-grid row
// opened.
std::unique_ptr<Game> FilmGame(int lines) {
  auto game = SummaryGame(1);
  game->Side(1).team.city = "Visitors";
  game->Side(2).team.city = "Homers";
  game->situation.Down = 3;
  game->situation.YardsToGo = 7;
  // The film play is number 1 and the grid row number 2. Because the two differ, code that looked
  // up the row by the film's number would read the wrong row and fail the tests of the copied
  // calls.
  game->situation.FilmPlayCount = 1;
  game->situation.DriveGridRowCount = 2;
  // Clearing the narration first makes the line count exactly `lines`, whatever the fixture had
  // told before.
  ResetNarration(*game);
  for (int n = 1; n <= lines; ++n)
    AppendNarrationLine(*game, "line " + std::to_string(n) + " of a play told at some length, cut", 0);
  return game;
}

TEST(PlayFilmEntry, KeepsTheFirstNineteenLinesAndTheSummaryOfALongPlay) {
  auto game = FilmGame(60);
  ProgramState program;
  RecordPlayFilmEntry(*game, program);
  const FilmPlay& film = game->log.Film(1);
  EXPECT_EQ(film.visitorName, "Visitors");
  EXPECT_EQ(film.homeName, "Homers");
  EXPECT_EQ(film.lineCount, 20) << "the film's readers show no line of a larger count";
  EXPECT_EQ(film.lines.Line(0), "line 1 of a play told at some length, cu");
  EXPECT_EQ(film.lines.Line(18), "line 19 of a play told at some length, c");
  EXPECT_EQ(film.lines.Line(19), "4-3 Basic 'BASIC'   zone");
  EXPECT_EQ(film.playKind, 1);
  EXPECT_EQ(film.down, 3);
  EXPECT_EQ(film.yardsToGo, 7);
}

// The entry keeps the names it holds only when they are the teams' own: a
// name of the same length that differs anywhere, at either end or inside,
// is written over.
TEST(PlayFilmEntry, TakesTheTeamsNamesOverAnyOtherOfTheirLength) {
  // The lengths are 7, 8, 12, 16 and 17, on and around multiples of eight, so a comparison that
  // works in blocks is tried with a short name, with whole blocks and with a remainder.
  for (const std::string city : {"Ashford", "Carlisle", "Port Hampton", "North Westerford", "Upper Sandringham"}) {
    // For "Ashford" the changed letter is at 0, 3 and 6.
    for (std::size_t at : {std::size_t{0}, city.size() / 2, city.size() - 1}) {
      SCOPED_TRACE(city + " at " + std::to_string(at));
      auto game = FilmGame(2);
      game->Side(1).team.city = city;
      game->Side(2).team.city = city;
      // This reference is read again after the call, so the test relies on the entry being
      // rewritten in place. The visitor's name differs by one character and the home name already
      // matches; both must end up as the city.
      FilmPlay& film = game->log.Film(1);
      film.visitorName = city;
      film.visitorName[at] = '#';
      film.homeName = city;
      ProgramState program;
      RecordPlayFilmEntry(*game, program);
      EXPECT_EQ(film.visitorName, city);
      EXPECT_EQ(film.homeName, city);
    }
  }
}

TEST(PlayFilmEntry, LeavesTheLinesPastAShortPlayEmpty) {
  auto game = FilmGame(3);
  // Slot 5 lies past the three lines told, so the old text goes away only if the unused slots are
  // cleared as well.
  game->log.Film(1).lines.Set(5, "an older play's line");
  ProgramState program;
  RecordPlayFilmEntry(*game, program);
  const FilmPlay& film = game->log.Film(1);
  // The count covers the told lines alone: it is 3 although the summary also stands in slot 19.
  // Readers must fetch the summary by its slot, not through the count.
  EXPECT_EQ(film.lineCount, 3);
  EXPECT_EQ(film.lines.Line(2), "line 3 of a play told at some length, cu");
  EXPECT_EQ(film.lines.Line(5), "");
  EXPECT_EQ(film.lines.Line(19), "4-3 Basic 'BASIC'   zone");
}

TEST(PlayFilmEntry, CopiesTheCallsOfTheDriveGridRowWithoutItsDashes) {
  // The first four texts go into the grid row and the last three are what the film should hold.
  // The offence's call has no expected text of its own because it must come through unchanged.
  struct Case {
    const char* personnel;
    const char* offenseCall;
    const char* front;
    const char* defenseCall;
    const char* filmPersonnel;
    const char* filmFront;
    const char* filmDefenseCall;
  };
  // Three leading dashes are dropped and blanks on the right are trimmed, but blanks in front or
  // inside stay: "---a  b  c" becomes "a  b  c", "4-3 dZ " becomes "4-3 dZ", and " 4-3" keeps its
  // first blank. A column of dashes and blanks becomes empty.
  for (const Case& c : {Case{"2W2", "Off Tackle/SG", "4-3 tZ", "Key-Dunmore", "2W2", "4-3 tZ", "Key-Dunmore"},
                        Case{"---", "Punt-deep", "---", "---Return", "", "", "Return"},
                        Case{"", "FG", "---    ", "block", "", "", "block"},
                        // Calls ending on either side of eight characters
                        // from the column's end, filling it, with blanks
                        // inside or before them.
                        Case{"2W2", "Draw/Pistol 1", "4-3", "a b", "2W2", "4-3", "a b"},
                        Case{"2W2", "Draw/Pistol 12", "4-3 dZ ", "---a  b  c", "2W2", "4-3 dZ", "a  b  c"},
                        Case{"5W0", "Pass-deep/Shotgun Max", "3-4 tZ", "Key-Dunmore Dbl-Ames", "5W0", "3-4 tZ",
                             "Key-Dunmore Dbl-Ames"},
                        Case{"1W3", "  lead", " 4-3", "  Blitz 8", "1W3", " 4-3", "  Blitz 8"},
                        // Calls on either side of a string's inline room,
                        // with and without a word after blanks.
                        Case{"2W2", "Draw/Pistol 123", "4-3", "Key-Dunmore 123", "2W2", "4-3", "Key-Dunmore 123"},
                        Case{"2W2", "Draw/Pistol 1234", "4-3", "Key-Dunmore  1234", "2W2", "4-3",
                             "Key-Dunmore  1234"}}) {
    SCOPED_TRACE(c.offenseCall);
    auto game = FilmGame(2);
    // Row 2 is the current one because FilmGame sets DriveGridRowCount to 2.
    DriveGridRow& row = game->log.Row(2);
    row.SetColumn(DriveGridColumn::OffenseFormationCode, c.personnel);
    row.SetColumn(DriveGridColumn::OffenseCode, c.offenseCall);
    row.SetColumn(DriveGridColumn::DefenseFormationCode, c.front);
    row.SetColumn(DriveGridColumn::DefenseCode, c.defenseCall);
    // An entry written again (the film's last one) holds an older play's
    // longer texts, none of which may show through.
    FilmPlay& older = game->log.Film(1);
    // The list holds pointers, so the assignment below changes the film's own strings and not
    // copies of them.
    for (std::string* text : {&older.offenseFormationCode, &older.offenseCallText, &older.defenseFront,
                              &older.defenseCallText})
      *text = "an older play's call, longer than any";
    ProgramState program;
    RecordPlayFilmEntry(*game, program);
    const FilmPlay& film = game->log.Film(1);
    EXPECT_EQ(film.offenseFormationCode, c.filmPersonnel);
    EXPECT_EQ(film.offenseCallText, c.offenseCall);
    EXPECT_EQ(film.defenseFront, c.filmFront);
    EXPECT_EQ(film.defenseCallText, c.filmDefenseCall);
  }
}

TEST(PlayFilmEntry, KeepsTheSituationOfAKickAndColoursByThePlaysOffence) {
  for (const PlayBoxCode box : {PlayBoxCode::Kickoff, PlayBoxCode::KickReturn, PlayBoxCode::PuntReturn,
                                PlayBoxCode::PuntReturn2, PlayBoxCode::ExtraPoint, PlayBoxCode::ExtraPointDefense}) {
    SCOPED_TRACE(std::string(PlayBoxCodeText(box)));
    auto game = FilmGame(2);
    game->situation.PlayBoxState = box;
    // The kicking side is set to 1 against a traced offence of 2, so the expected side 2 can't
    // have come from the kicker.
    game->punt.kickingSide = 1;
    game->log.PlayOffenseSideTrace[1] = 2;
    FilmPlay& film = game->log.Film(1);
    // FilmGame's situation has third and 7. Zeros put here beforehand show whether the entry is
    // left alone: a copied situation would turn them into 3 and 7.
    film.down = 0;
    film.yardsToGo = 0;
    ProgramState program;
    RecordPlayFilmEntry(*game, program);
    EXPECT_EQ(film.down, 0);
    EXPECT_EQ(film.yardsToGo, 0);
    EXPECT_EQ(film.possessionSide, 2);
  }
  // No offence is traced for this play, so the side must come from the situation's OffenseSide
  // instead.
  auto untraced = FilmGame(2);
  untraced->situation.OffenseSide = 2;
  ProgramState plain;
  RecordPlayFilmEntry(*untraced, plain);
  EXPECT_EQ(untraced->log.Film(1).possessionSide, 2) << "the side with the ball";

  auto fieldGoal = FilmGame(2);
  // Unlike the six states above, a field goal return does copy the situation: down 3 goes in as it
  // is, and the distance of -2 is raised to 0.
  fieldGoal->situation.PlayBoxState = PlayBoxCode::FieldGoalReturn;
  fieldGoal->situation.YardsToGo = -2;
  ProgramState program;
  RecordPlayFilmEntry(*fieldGoal, program);
  EXPECT_EQ(fieldGoal->log.Film(1).down, 3) << "a field goal keeps its down";
  EXPECT_EQ(fieldGoal->log.Film(1).yardsToGo, 0) << "a distance below 0 is kept as 0";
}

// Each pass sets exactly one of the two conditions, so either must be enough by itself to stop the
// writing.
TEST(PlayFilmEntry, AReplayOrTheInternetClientWritesNothing) {
  for (const bool replay : {true, false}) {
    auto game = FilmGame(4);
    game->modes.ReplayingStoredPlay = replay;
    ProgramState program;
    program.InternetClient = !replay;
    RecordPlayFilmEntry(*game, program);
    // Four lines were told, so a count of 0 means the entry was not filled. The empty slot 19
    // shows that the summary was held back too.
    EXPECT_EQ(game->log.Film(1).lineCount, 0);
    EXPECT_EQ(game->log.Film(1).lines.Line(19), "");
  }
}

// The demo league's teams 1 and 2 at instant speed with the engine's phases
// and the game's narration, no flags: each play's entry is what the play
// showed.
struct RealPlays {
  RealPlays() : league(test::kFullSeasonTeams) {
    league.rules.PenaltyFrequency = 0;
    // This pointer and the narration one below lead to members of the same league's environment,
    // so they are good only while this object stays where it was built.
    league.environment.snap = &league.environment.engineSnap;
    // A constructor can't return a failure, so the result is kept in `loaded`, which a test must
    // check before it runs a play. The game already exists here because its member initializer
    // runs before this body.
    loaded = league.LoadFirstSnap(*game);
    game->modes.InstantMode = true;
    league.Env().narration = &league.environment.gameNarration;
  }
  GameEnvironment& Env() { return league.environment.Env(); }

  test::PreparedLeague league;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  bool loaded = false;
};

// The drive-grid row of the film play.
const DriveGridRow& RowOfFilmPlay(const Game& game, int play) {
  // DriveGridPlayFilm runs parallel to DriveGridRows and is searched from the back, so the latest
  // row of the play is found. In a list of 5 with the match at index 3, rend - at is 4 and the
  // index 4 - 1 = 3. The play must be in the list, since a miss would give -1.
  const auto& film = game.log.DriveGridPlayFilm;
  const auto at = std::find(film.rbegin(), film.rend(), play);
  return game.log.DriveGridRows[static_cast<std::size_t>(film.rend() - at - 1)];
}

std::string Trimmed(std::string_view text) { return std::string(TrimRightBlanks(text)); }

TEST(PlayFilmEntry, RealPlaysOfEveryKindLeaveWhatTheyShowedInTheFilm) {
  RealPlays plays;
  ASSERT_TRUE(plays.loaded);
  Game& game = *plays.game;
  GameEnvironment& env = plays.Env();
  // The five plays run one after another in the same game from this one seed, so adding or moving
  // a case can change how the later ones turn out.
  SeedRandom(2017);

  struct Case {
    const char* name;
    void (*play)(Game&, GameEnvironment&);
    int kind;
    const char* summary;  // empty: the scrimmage defence's
    int colourSide;
  };
  const Case cases[] = {
      {"kickoff",
       [](Game& g, GameEnvironment& e) {
         // The kickoff spot is turned round to the other end of the field: a spot of 35 would give
         // 100 - 35 = 65.
         test::PlaceKick(g, e, PlayBoxCode::KickReturn, 1, 100 - e.rules.KickoffSpot);
         g.offense.OffensivePlayCall = "KICKDEEP";
         GameFlow flow(g, e);
         RunKickoffPlay(flow);
       },
       5, "Kickoff: kickdeep", 1},
      {"run",
       [](Game& g, GameEnvironment& e) {
         test::PlaceFirstAndTen(g);
         // The last argument picks the scripted call: 0 here leads to kind 1, a run, and 1 in the
         // next case to kind 2, a pass.
         test::ScriptSnapCalls(g, e.draws, 0);
         GameFlow flow(g, e);
         RunScrimmagePlay(flow);
       },
       1, "", 1},
      {"pass",
       [](Game& g, GameEnvironment& e) {
         test::PlaceFirstAndTen(g);
         test::ScriptSnapCalls(g, e.draws, 1);
         GameFlow flow(g, e);
         RunScrimmagePlay(flow);
       },
       2, "", 1},
      {"punt",
       [](Game& g, GameEnvironment& e) {
         test::PlaceKick(g, e, PlayBoxCode::PuntReturn, 1, 70);
         g.offense.OffensivePlayCall = "PUNTDEEP";
         g.kick.PuntReturnChoice = "RETURN";
         g.kick.WatchFakes = false;
         GameFlow flow(g, e);
         RunPuntPlay(flow);
       },
       3, "Punt: return", 1},
      {"field goal",
       [](Game& g, GameEnvironment& e) {
         // Side 2 kicks here, while side 1 has the ball in the other cases, so an entry that
         // always stored side 1 would fail.
         test::PlaceKick(g, e, PlayBoxCode::FieldGoalReturn, 2, 15);
         g.offense.OffensivePlayCall = "FIELDGOAL";
         g.flow.FieldGoalDefenseChoice = "BLOCK";
         GameFlow flow(g, e);
         RunFieldGoalPlay(flow);
       },
       4, "Field Goal Attempt", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = game.situation.FilmPlayCount;
    c.play(game, env);
    // Later checks read the entry at FilmPlayCount, so a play that opened none or two would have
    // them look at the wrong one.
    ASSERT_EQ(game.situation.FilmPlayCount, before + 1) << "one film play";
    const FilmPlay& film = game.log.Film(game.situation.FilmPlayCount);
    EXPECT_EQ(film.visitorName, game.Side(1).team.city);
    EXPECT_EQ(film.playKind, c.kind);
    const int lines = NarrationLineCount(game);
    // More than one line is required so that the loop below compares at least one.
    ASSERT_GT(lines, 1);
    EXPECT_EQ(film.lineCount, std::min(lines, 20));
    // Narration lines count from 1 and film slots from 0. The loop ends one short of the smaller
    // count: 5 lines compare 1 to 4, and 20 or more compare 1 to 19, which keeps clear of the
    // summary's slot.
    for (int n = 1; n < std::min(lines, 20); ++n)
      EXPECT_EQ(film.lines.Line(n - 1), game.narration.Text(n).substr(0, 40));
    const std::string summary = c.summary[0] != '\0' ? std::string(c.summary) : "4-3 Basic 'BASIC'   zone";
    EXPECT_EQ(film.lines.Line(19), summary);
    EXPECT_EQ(film.possessionSide, c.colourSide);

    // The row is looked up by film play because rows and film plays are numbered separately.
    const DriveGridRow& row = RowOfFilmPlay(game, game.situation.FilmPlayCount);
    EXPECT_EQ(film.offenseCallText, Trimmed(row.Column(DriveGridColumn::OffenseCode)));
    // Runs and passes were placed at first and ten, so their formations, down and distance are
    // known. Kicks go to the other branch, where the personnel and front must come out empty.
    if (c.kind <= kPlayKindPass) {
      EXPECT_EQ(film.offenseFormation, 1);
      EXPECT_EQ(film.defenseFormation, 1);
      EXPECT_EQ(film.down, 1);
      EXPECT_EQ(film.yardsToGo, 10);
      EXPECT_EQ(film.offenseFormationCode, Trimmed(row.Column(DriveGridColumn::OffenseFormationCode)));
      EXPECT_FALSE(film.offenseFormationCode.empty());
      EXPECT_EQ(film.defenseFront, Trimmed(row.Column(DriveGridColumn::DefenseFormationCode)));
      EXPECT_EQ(film.defenseCallText, Trimmed(row.Column(DriveGridColumn::DefenseCode)));
    } else {
      EXPECT_EQ(film.offenseFormationCode, "") << "a kick's \"---\"";
      EXPECT_EQ(film.defenseFront, "");
    }
  }
}

// Seeds whose games hold a returned kickoff, a lost challenge and a punt
// replaced by a false start: plays that open a film play of their own.
TEST(PlayFilmEntry, EveryPlayOfWholeInstantGamesIsInTheFilm) {
  test::RealLeague league;
  for (const std::uint64_t seed : {15, 28, 31}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Adding 1 after the remainder keeps both numbers between 1 and the team count, and the offset
    // of 3 sets the two teams apart. With 10 teams, seed 15 would give 6 against 9.
    const int visitor = 1 + static_cast<int>(seed % test::kFullSeasonTeams);
    const int home = 1 + static_cast<int>((seed + 3) % test::kFullSeasonTeams);
    const test::PlayedGame g = test::Play(league, visitor, home, seed);
    ASSERT_TRUE(g.loaded);
    // The game has to have run to its end, or the checks below would pass on a film that merely
    // broke off early.
    ASSERT_EQ(g.stop, PlayBoxStop::GameDone);
    // A film that is empty or nearly so would let the loop pass without proving much.
    ASSERT_GT(g.film.size(), 100u);
    int kicks = 0;
    for (std::size_t p = 0; p < g.film.size(); ++p) {
      SCOPED_TRACE("film play " + std::to_string(p + 1) + ": " + std::string(g.film[p].lines.Line(0)));
      // An entry that was opened but never recorded would show up here with no lines or with kind
      // 0.
      EXPECT_GT(g.film[p].lineCount, 0);
      EXPECT_NE(g.film[p].playKind, 0);
      // The range from punt to extra point also takes in field goals and kickoffs, kinds 4 and 5.
      if (g.film[p].playKind >= kPlayKindPunt && g.film[p].playKind <= kPlayKindExtraPoint) ++kicks;
    }
    EXPECT_GT(kicks, 5);
  }
}

}  // namespace
}  // namespace fb
