// The star-player note of a booked play: each play is booked by the real
// booking with the pop-up off, then its note is built with counted draws.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/stats/PlayStats.h"
#include "engine/stats/StarPlayerNote.h"
#include "engine/stats/StatsFixture.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/IdleHost.h"

namespace fb {
namespace {

using test::RollOf;
using test::Slot;

// The passer, runner and target play for side 1 in these tests, the sacker, tackler and picker for
// side 2. A note names its man by slot and side together, as the slot alone would fit either team.
const int kStarPasser = Slot("Archer");
const int kStarRunner = Slot("Ealing");
const int kStarTarget = Slot("Hale");
const int kStarSacker = Slot("Abbot");
const int kStarTackler = Slot("Ingle");
const int kStarPicker = Slot("Moss");

// Categories are numbered from 1 but the array of best values from 0, so each index is one less
// than its category.
constexpr int kRushingYardsHigh = 1;  // index of category 2
constexpr int kPassingYardsHigh = 6;  // index of category 7

PlayerStatLine& Today(Game& g, int side, int slot) { return g.Side(side).gameStats[slot]; }
// The season figure in a note is this line plus today's: 900 yards here and 105 today are told as
// 1005. Tests preload the two separately to choose which of the marks a play reaches.
PlayerStatLine& BeforeGame(Game& g, int side, int slot) { return g.Side(side).players[slot].replaySeason; }

// The call is fixed because these tests turn on the yards and the totals, not on the kind of run.
void ScriptRun(Game& g, int yards) {
  g.result.PlayKind = kPlayKindRun;
  g.offense.OffensivePlayCall = "DIVE";
  g.offense.BallCarrier = kStarRunner;
  g.result.PlayYards = yards;
  g.result.Tackler = kStarTackler;
}

void ScriptPass(Game& g, const char* result, int yards) {
  g.result.PlayKind = kPlayKindPass;
  g.offense.OffensivePlayCall = "SHORT";
  g.offense.BallCarrier = kStarTarget;
  g.snap.Passer = kStarPasser;
  g.result.PassResult = result;
  g.result.PlayYards = yards;
  // A tackler is named just for a catch, so that on a sack, an interception or a drop the note
  // can't come from a tackle.
  if (std::string(result) == "C") g.result.Tackler = kStarTackler;
}

// A fumble the defence recovers; a return makes it a touchdown.
void Fumble(Game& g, int returnYards) {
  g.result.FumbleState = "D";
  g.snap.FumbleRecoverer = kStarPicker;
  g.result.FumbleReturnYards = returnYards;
  g.situation.TouchdownFlag = returnYards > 0;
}

// Holds one game and its environment across calls, so a test can book several plays in a row and
// see what the first leaves behind for the second. The draw count is that of the latest note, not
// a running total.
class NoteFixture {
 public:
  // With the pop-up off the booking shows no note of its own, which leaves the note built
  // afterwards as the one under test.
  NoteFixture() { env.program->setup.record.NotablesPopUp = 0; }

  // Books the play, then builds its note drawing `script` first and high
  // rolls after it.
  StarNote Note(std::vector<double> script = {}) {
    const std::vector<double> fumbleCharge = {0.95, 0.95, 0.95};
    {
      // The booking has its own three draws for a fumble, and the inner scope ends that script
      // before the note is built. Draws used for the charge thus stay out of the counted ones.
      ScopedRandomScript charge(fumbleCharge);
      UpdatePlayStats(*game, env.Env());
    }
    return BuildAgain(std::move(script));
  }

  // The note of the play as it stands, without booking it again.
  StarNote BuildAgain(std::vector<double> script = {}) {
    // Once the script runs out, high rolls take over, so a test scripts just the draws that matter
    // to it.
    test::CountedDraws draws(std::move(script), test::kHigh);
    const GameEnvironment& e = env.Env();
    // Repeats the environment with one part replaced, the source of draws. The values are matched
    // by position, so the order has to follow that of GameEnvironment. The result refers to the
    // local draws and must not outlive this call.
    GameEnvironment counted{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                            e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    const StarNote note = BuildStarPlayerNote(*game, counted);
    drawsTaken = draws.Taken();
    return note;
  }

  std::unique_ptr<Game> game = test::MakeStatsGame();
  test::TestEnvironment env;
  std::size_t drawsTaken = 0;
};

// Side 0 and slot 0 stand for a note that names nobody. The draw count is part of the expected
// result, because a draw too many or too few would shift the ones that come after it.
struct NoteCase {
  const char* name;
  std::function<void(Game&)> play;
  int side;
  int slot;
  const char* text;
  std::size_t draws;
};

TEST(StarPlayerNote, TellsTheFigureThePlayReached) {
  const NoteCase cases[] = {
      {"RunPastTwoMarksToday",
       [](Game& g) {
         // 95 + 60 = 155 yards on 19 + 1 = 20 carries, and 155 / 20 = 7.75 is written as 7.8. One
         // note is given, with the figure reached and not the marks passed on the way.
         Today(g, 1, kStarRunner).rushingAttempts = 19;
         Today(g, 1, kStarRunner).rushingYards = 95;
         ScriptRun(g, 60);
       },
       1, kStarRunner, "155 Yards Rushing Today\r\r20/155  7.8", 0},
      {"SeasonMarkOverTodaysAndItsTouchdowns",
       [](Game& g) {
         // Clears whatever season the fixture gave him, so the totals are exact: 900 + 90 + 15 =
         // 1005 yards on 190 + 20 + 1 = 211 carries. Today's 105 yards pass a mark as well, but
         // the season's note is the one told.
         BeforeGame(g, 1, kStarRunner) = {};
         BeforeGame(g, 1, kStarRunner).rushingAttempts = 190;
         BeforeGame(g, 1, kStarRunner).rushingYards = 900;
         BeforeGame(g, 1, kStarRunner).rushingTouchdowns = 5;
         Today(g, 1, kStarRunner).rushingAttempts = 20;
         Today(g, 1, kStarRunner).rushingYards = 90;
         ScriptRun(g, 15);
       },
       1, kStarRunner, "1005 Yards Rushing On The Season\r\r211/1005  4.8  5 TD", 0},
      {"TenthCatchToday",
       [](Game& g) {
         Today(g, 1, kStarTarget).receptions = 9;
         Today(g, 1, kStarTarget).receivingYards = 80;
         ScriptPass(g, "C", 5);
       },
       1, kStarTarget, "10 Catches Today\r\r10/85  8.5", 0},
      {"PasserPastThreeHundredAttemptsFirst",
       [](Game& g) {
         // 280 + 25 = 305 yards. The line below the headline puts attempts before completions,
         // 31/21, and includes the two touchdowns already thrown.
         Today(g, 1, kStarPasser).passAttempts = 30;
         Today(g, 1, kStarPasser).completions = 20;
         Today(g, 1, kStarPasser).passingYards = 280;
         Today(g, 1, kStarPasser).passingTouchdowns = 2;
         ScriptPass(g, "C", 25);
       },
       1, kStarPasser, "305 Yards Passing Today\r\r31/21  305 Yds   2 TD   0 Int", 0},
      {"TenthTackleToday",
       [](Game& g) {
         Today(g, 2, kStarTackler).tackles = 9;
         ScriptRun(g, 3);
       },
       2, kStarTackler, "10 Tackles Today", 0},
      {"FirstInterception",
       [](Game& g) {
         ScriptPass(g, "I", 0);
         g.result.Interceptor = kStarPicker;
       },
       2, kStarPicker, "1st Interception Of The Year", 0},
      {"ThirdInterception",
       [](Game& g) {
         // With two from earlier games the new one is the third, and the text changes from the
         // "1st" wording to a plain count.
         BeforeGame(g, 2, kStarPicker).interceptions = 2;
         ScriptPass(g, "I", 0);
         g.result.Interceptor = kStarPicker;
       },
       2, kStarPicker, "3 Interceptions On The Season", 0},
      {"SecondSackToday",
       [](Game& g) {
         Today(g, 2, kStarSacker).sacks = 1;
         ScriptPass(g, "K", -7);
         g.result.Sacker = kStarSacker;
       },
       2, kStarSacker, "2 Sacks Today", 0},
      {"FirstSackNamesTheSackerWithoutAText",
       [](Game& g) {
         // A first sack is too little to tell, yet the note still names the sacker. A caller must
         // therefore look at the text, and not just the slot, to decide whether there is something
         // to show.
         ScriptPass(g, "K", -7);
         g.result.Sacker = kStarSacker;
       },
       2, kStarSacker, "", 0},
      {"ForcedFumble",
       [](Game& g) {
         ScriptRun(g, 4);
         Fumble(g, 0);
       },
       2, kStarTackler, "Forced The Fumble!", 0},
      {"SecondForcedFumbleReturnedForATouchdownNamesTheTackler",
       [](Game& g) {
         // One forced fumble before the play makes this the second, both today and on the season.
         // The touchdown return doesn't move the note to the man who scored.
         Today(g, 2, kStarTackler).forcedFumbles = 1;
         ScriptRun(g, 4);
         Fumble(g, 30);
       },
       // The season count, never below today's, has the last word.
       2, kStarTackler, "2 Forced Fumbles On The Season", 0},
      {"SecondDropToday",
       [](Game& g) {
         Today(g, 1, kStarTarget).drops = 1;
         ScriptPass(g, "X", 0);
         g.result.PassDropped = true;
       },
       1, kStarTarget, "2 Drops Today", 0},
      {"AShortRunTellsNothing", [](Game& g) { ScriptRun(g, 4); }, 0, 0, "", 3},
  };
  for (const NoteCase& c : cases) {
    // A new fixture for each case, since both the booked totals and the marks for season highs
    // already told stay in the game.
    NoteFixture f;
    c.play(*f.game);
    const StarNote note = f.Note();
    EXPECT_EQ(note.side, c.side) << c.name;
    EXPECT_EQ(note.slot, c.slot) << c.name;
    EXPECT_EQ(note.text, c.text) << c.name;
    EXPECT_EQ(f.drawsTaken, c.draws) << c.name;
  }
}

// The longest run of the season: three draws decide whether the season has
// run long enough, two more the margin; a run left untold goes on to the
// season-high draws.
TEST(StarPlayerNote, LongestRunOfTheSeasonTakesItsDrawsInOrder) {
  // Games, carries and longest describe the season before this play. The script lists the rolls in
  // the order they are taken, with RollOf(1, 3) meaning a 1 out of 3, and the last field is the
  // total number of draws.
  struct Case {
    const char* name;
    int games;
    int attempts;
    int longest;
    int yards;
    std::vector<double> script;
    bool told;
    std::size_t draws;
  };
  // Totals show how far each case got: 3 + 2 = 5 when told, 3 + 3 = 6 when the season is too
  // short, 3 + 2 + 3 = 8 when the margin fails, and the 3 season-high draws alone when the run
  // isn't longer. With the same first three rolls, 100 carries fail and 101 pass; with 20 as the
  // longest, a run of 24 fails or passes by the fourth roll.
  const Case cases[] = {
      {"SeasonLongEnoughByGames",
       5,
       10,
       30,
       45,
       {RollOf(1, 3), RollOf(50, 50), RollOf(1, 5), RollOf(10, 10), RollOf(10, 10)},
       true,
       5},
      {"TooFewGames", 2, 300, 30, 45, {RollOf(3, 3), RollOf(1, 50), RollOf(1, 5)}, false, 6},
      {"TooFewCarries", 3, 100, 30, 45, {RollOf(1, 3), RollOf(50, 50), RollOf(5, 5)}, false, 6},
      {"EnoughCarriesButShortOfTheMargin",
       3,
       101,
       20,
       24,
       {RollOf(1, 3), RollOf(50, 50), RollOf(5, 5), RollOf(10, 10), RollOf(10, 10)},
       false,
       8},
      {"EnoughCarriesAndPastTheMargin",
       3,
       101,
       20,
       24,
       {RollOf(1, 3), RollOf(50, 50), RollOf(5, 5), RollOf(1, 10), RollOf(10, 10)},
       true,
       5},
      {"NoLongerThanTheSeasonsLongest", 9, 200, 45, 45, {}, false, 3},
  };
  for (const Case& c : cases) {
    NoteFixture f;
    PlayerStatLine& before = BeforeGame(*f.game, 1, kStarRunner);
    // The casts narrow the table's plain integers to the widths of the stat line; the values used
    // here fit.
    before.games = static_cast<std::uint8_t>(c.games);
    before.rushingAttempts = static_cast<std::int16_t>(c.attempts);
    before.longestRun = static_cast<std::int16_t>(c.longest);
    ScriptRun(*f.game, c.yards);
    const StarNote note = f.Note(c.script);
    if (c.told) {
      EXPECT_EQ(note.text, "Longest Run Of The Season - " + std::to_string(c.yards) + " Yards") << c.name;
      EXPECT_EQ(note.slot, kStarRunner) << c.name;
      EXPECT_EQ(note.side, 1) << c.name;
    } else {
      EXPECT_EQ(note.text, "") << c.name;
      EXPECT_EQ(note.slot, 0) << c.name;
    }
    EXPECT_EQ(f.drawsTaken, c.draws) << c.name;
  }
}

TEST(StarPlayerNote, ASeasonHighIsToldOnceAGame) {
  NoteFixture f;
  Game& g = *f.game;
  // The best game so far is 80 yards, and 90 + 5 = 95 beats it while staying below 100, so no
  // rushing mark for today takes the place of the season high. 95 yards on 15 carries are written
  // as 6.3.
  g.Side(1).load.gameData[kStarRunner].bestValues[kRushingYardsHigh] = 80;
  Today(g, 1, kStarRunner).rushingAttempts = 14;
  Today(g, 1, kStarRunner).rushingYards = 90;
  ScriptRun(g, 5);
  const std::vector<double> told = {RollOf(25, 50), RollOf(3, 3), RollOf(50, 50)};
  const StarNote first = f.Note(told);
  EXPECT_EQ(first.text, "Season High - 95 Yards Rushing\r\r15/95  6.3");
  EXPECT_EQ(first.slot, kStarRunner);
  EXPECT_EQ(f.drawsTaken, 3u);
  EXPECT_EQ(g.tables.SeasonHighNoted[1][kStarRunner], 1);

  // 97 yards would beat the old 80 again, and the same winning rolls are on offer. The mark set
  // for this side and slot stops the note before a single roll is taken.
  ScriptRun(g, 2);
  const StarNote second = f.Note(told);
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(f.drawsTaken, 0u);
}

TEST(StarPlayerNote, APassingSeasonHighFollowsTheReceiversDraws) {
  NoteFixture f;
  Game& g = *f.game;
  // 310 + 20 = 330 beats the 320. He was past 300 before the play, so the mark for today doesn't
  // come up again and the season high can be reached.
  g.Side(1).load.gameData[kStarPasser].bestValues[kPassingYardsHigh] = 320;
  Today(g, 1, kStarPasser).passAttempts = 30;
  Today(g, 1, kStarPasser).completions = 20;
  Today(g, 1, kStarPasser).passingYards = 310;
  ScriptPass(g, "C", 20);
  // The longest catch takes three draws and stops on the receiver's first
  // game; the receiving-yards high three, the catches high two, the passing
  // high one.
  const StarNote note = f.Note();
  EXPECT_EQ(note.text, "Season High - 330 Yards Passing\r\r\r\r21/31  330 Yds   0 TD   0 Int");
  EXPECT_EQ(note.slot, kStarPasser);
  EXPECT_EQ(f.drawsTaken, 9u);
  EXPECT_EQ(g.tables.SeasonHighNoted[1][kStarPasser], 1);
  // The receiver's highs were drawn for but not told, so his mark stays clear and he can still
  // have a note later in the game.
  EXPECT_EQ(g.tables.SeasonHighNoted[1][kStarTarget], 0);
}

// Keeps a copy of each note it is given, so the test can check both how many were shown and what
// they said after the booking is over.
class NoteHost final : public test::IdleHost {
 public:
  void ShowStarPlayerNote(const Game&, const StarNote& note) override { shown.push_back(note); }
  std::vector<StarNote> shown;
};

// The booking shows a note only on a game shown with the pop-up on, and only
// one worth showing.
TEST(StarPlayerNote, TheBookingShowsOnlyANoteWorthShowing) {
  struct Case {
    const char* name;
    bool instant;
    bool popUp;
    bool sack;
    bool shown;
  };
  // Each row after the first differs from it in one respect: instant play, the pop-up off, or a
  // play whose note has no text.
  for (const Case& c :
       {Case{"Shown", false, true, false, true}, Case{"Instant", true, true, false, false},
        Case{"PopUpOff", false, false, false, false}, Case{"SackerWithoutAText", false, true, true, false}}) {
    auto game = test::MakeStatsGame();
    NoteHost host;
    test::TestEnvironment env;
    env.host = &host;
    env.program->setup.record.NotablesPopUp = c.popUp ? 1 : 0;
    game->modes.InstantMode = c.instant;
    // A first sack gives a note that names the sacker but has an empty text, which the booking
    // must hold back even with the pop-up on.
    if (c.sack) {
      ScriptPass(*game, "K", -6);
      game->result.Sacker = kStarSacker;
    } else {
      Today(*game, 1, kStarRunner).rushingAttempts = 19;
      Today(*game, 1, kStarRunner).rushingYards = 95;
      ScriptRun(*game, 60);
    }
    UpdatePlayStats(*game, env.Env());
    ASSERT_EQ(host.shown.size(), c.shown ? 1u : 0u) << c.name;
    // Nothing was recorded in these rows, so reading the first note would go past the end of the
    // list.
    if (!c.shown) continue;
    EXPECT_EQ(host.shown[0].slot, kStarRunner) << c.name;
    EXPECT_EQ(host.shown[0].side, 1) << c.name;
    EXPECT_EQ(host.shown[0].text, "155 Yards Rushing Today\r\r20/155  7.8") << c.name;
  }
}

TEST(StarPlayerMessage, CarriesTheNoteInItsColumns) {
  const StarNote note{7, 2, "155 Yards Rushing Today\r\r20/155  7.8"};
  const std::string message = EncodeStarPlayerMessage(note);
  // The 124 characters are a 24-character head and 100 for the text. The head holds the tag,
  // blanks up to column 20, then slot and side right-aligned in two columns each, so 7 and 2 read
  // " 7 2".
  ASSERT_EQ(message.size(), 124u);
  EXPECT_EQ(message.substr(0, 24), "STAR-PLAYER-DATA     7 2");
  EXPECT_EQ(message.substr(24, note.text.size()), note.text);
  // The last character that isn't blank is the end of the text, so the rest of the field is blank
  // padding. Decoding takes it off again, as the comparison below shows.
  EXPECT_EQ(message.find_last_not_of(' '), 24 + note.text.size() - 1);
  const auto back = DecodeStarPlayerMessage(message);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->slot, 7);
  EXPECT_EQ(back->side, 2);
  EXPECT_EQ(back->text, note.text);

  // 130 characters are cut to the field's 100, and the message keeps its length.
  const std::string longText(130, 'x');
  const std::string cut = EncodeStarPlayerMessage({75, 1, longText});
  ASSERT_EQ(cut.size(), 124u);
  EXPECT_EQ(cut.substr(20, 4), "75 1");
  EXPECT_EQ(DecodeStarPlayerMessage(cut)->text, std::string(100, 'x'));
}

TEST(StarPlayerMessage, RejectsWhatIsNotOne) {
  const std::string good = EncodeStarPlayerMessage({12, 1, "Forced The Fumble!"});
  ASSERT_TRUE(DecodeStarPlayerMessage(good).has_value());
  // Overwrites exactly as many characters as the new field has, so the length stays right and the
  // message can be rejected for that field alone.
  const auto with = [&](std::size_t at, const char* field) {
    std::string m = good;
    m.replace(at, std::string(field).size(), field);
    return m;
  };
  // The first two are one character short and one too long. The others spoil one field each: the
  // tag, the blanks after it, the slot with 0, 76, a letter or nothing, and the side with 0, 3 or
  // -1. Slot 75 decodes in the test above, so it is the last one accepted.
  const std::string rejects[] = {
      good.substr(0, 123), good + " ",     with(0, "STAR-PLAYER-DATB"),
      with(16, "X"),       with(20, " 0"), with(20, "76"),
      with(20, " x"),      with(20, "  "), with(22, " 0"),
      with(22, " 3"),      with(22, "-1"),
  };
  for (const std::string& m : rejects) EXPECT_FALSE(DecodeStarPlayerMessage(m).has_value()) << '"' << m << '"';
}

}  // namespace
}  // namespace fb
