/*
 * Checks what is written down about a finished play and what is handed to the screen for it. The
 * early tests call the text, banner, wait and sound helpers directly with tables of cases, while
 * later ones set up a game, run ShowPlayResult and read both the game's log and the ShownPlay
 * caught by a recording host. ShowPlayResult moves PlayIndex forward itself, so trace entries for
 * a play are filled in under its coming number before the call. A replay or an instant game takes
 * the same entry point but must record nothing new or show nothing. The last test plays whole
 * games to see that real plays leave list lines and results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PlayPresentation.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/RealLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// A host with a screen that keeps the last play it was handed.
class ShowingHost final : public test::IdleHost {
 public:
  // Takes a copy of the play, so a test can read it after ShowPlayResult has returned. A second
  // call replaces the first play.
  void ShowPlay(const Game&, const ShownPlay& play) override {
    shown = play;
    ++shows;
  }
  // Stays empty until a play is shown, which is how the instant-game test proves that the screen
  // was left alone.
  std::optional<ShownPlay> shown;
  int shows = 0;
};

// A fixture game ready for its first play, a run by side 1, with an environment that reports to
// the recording host. The two references point into the environment, so that member must stay
// declared above them: members are initialised in declaration order.
struct Presentation {
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  ShowingHost host;
  test::TestEnvironment environment;
  GameEnvironment& env;
  ProgramSetupRecord& setup;

  // The comma expression puts the host in place before Env() is called, so the environment is not
  // built without a screen to report to.
  Presentation() : env((environment.host = &host, environment.Env())), setup(environment.program->setup.record) {
    Game& g = *game;
    g.Side(1).team.nickname = "Hawks";
    g.Side(2).team.nickname = "Gators";
    g.situation.CoachControl = {' ', 'H', 'C', ' ', ' '};
    g.situation.OffenseSide = 1;
    g.situation.DefenseSide = 2;
    g.drive.DisplayOffenseSide = 1;
    g.result.PlayKind = kPlayKindRun;
    // The log is filled at entry 1 because the first ShowPlayResult moves PlayIndex to 1 and
    // records the play there.
    g.log.PlayKindTrace[1] = kPlayKindRun;
    g.log.PlayOffenseSideTrace[1] = 1;
    // These two settings give the waits expected below: a delay of 5 makes 357 ms after a silent
    // line, and a pace of 3 makes 300 ms between plays.
    setup.NarrationDelay = 5;
    setup.PlayResultPace = 3;
  }

  // Starts from an empty narration, so a second call replaces the earlier script instead of adding
  // to it. Lines are numbered from 1, as At() and the play list count them.
  void Script(int lines) {
    game->narration.Reset();
    for (int n = 1; n <= lines; ++n) game->narration.Append("line " + std::to_string(n));
  }
};

// The kind of play decides which field supplies the text. A punt return takes KickReturnYards
// (14), but a kickoff takes PlayYards (31). A result of "K" adds " Sack" to the yards on a run as
// well as on a pass, which covers a scramble that ends in a sack.
TEST(PlayPresentation, ResultTextsByKindOfPlay) {
  struct Case {
    int kind;
    const char* call;
    const char* passResult;
    int yards;
    const char* kickOutcome;
    const char* kickResult;
    int returnYards;
    const char* expected;
  };
  const Case cases[] = {
      {kPlayKindRun, "DIVE", "", 12, "", " ", 0, "12"},
      {kPlayKindRun, "DIVE", "", -3, "", " ", 0, "-3"},
      {kPlayKindRun, "SCRAMBLE", "K", -7, "", " ", 0, "-7 Sack"},
      {kPlayKindPass, "SHORT", "K", -7, "", " ", 0, "-7 Sack"},
      {kPlayKindPass, "SHORT", "I", 0, "", " ", 0, " Int"},
      {kPlayKindPass, "SHORT", "X", 0, "", " ", 0, " Inc"},
      {kPlayKindPass, "SHORT", "C", 23, "", " ", 0, "23"},
      {kPlayKindPunt, "PUNT", "", 0, "TB", " ", 0, " Tb"},
      {kPlayKindPunt, "PUNT", "", 0, "BK", " ", 0, " Bk"},
      {kPlayKindPunt, "PUNT", "", 0, "RET", " ", 14, "14"},
      {kPlayKindFieldGoal, "FIELDGOAL", "", 0, "", "G", 0, "G"},
      {kPlayKindKickoff, "KICKDEEP", "", 31, "", " ", 0, "31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto game = test::MakeFixtureGame();
    game->offense.OffensivePlayCall = c.call;
    game->result.PassResult = c.passResult;
    game->result.PlayYards = c.yards;
    game->kick.KickOutcome = c.kickOutcome;
    game->kick.KickResult = c.kickResult;
    game->kick.KickReturnYards = c.returnYards;
    // Starting from old text shows that the writer replaces what it is given and does not append
    // to it.
    std::string text = "stale";
    WritePlayResultText(*game, c.kind, text);
    EXPECT_EQ(text, c.expected);
  }

  // Any other kind keeps the text the play's trace already holds, written
  // into another text or into the trace itself, as the program writes it.
  auto game = test::MakeFixtureGame();
  // PlayIndex picks the trace entry that is read back, so the stored text goes in at the same
  // index.
  game->situation.PlayIndex = 4;
  game->log.PlayResultTrace[4] = " Pen/Offset";
  std::string text;
  WritePlayResultText(*game, kPlayKindAudibleTimeout, text);
  EXPECT_EQ(text, " Pen/Offset");
  // Here the output is the very string being read. A writer that cleared its output before copying
  // would lose the stored result.
  WritePlayResultText(*game, kPlayKindAudibleTimeout, game->log.PlayResultTrace[4]);
  EXPECT_EQ(game->log.PlayResultTrace[4], " Pen/Offset");
}

// Side 2 is the home team, and the banners celebrate that side alone. The same 12-yard touchdown
// run gives "Touchdown Gators!" for side 2 and nothing for side 1. An interception thrown by side
// 1 is home news, unless the touchdown flag is set as well, when the banner stays empty.
TEST(PlayPresentation, HomeBigPlayBanners) {
  struct Case {
    int offense;
    int kind;
    bool touchdown;
    const char* passResult;
    const char* fumble;
    int yards;
    const char* expected;
  };
  const Case cases[] = {
      {2, kPlayKindRun, true, "", "N", 12, "Touchdown Gators!"},
      {1, kPlayKindRun, true, "", "N", 12, ""},
      {2, kPlayKindRun, false, "", "N", 12, "First Down Gators!"},
      {2, kPlayKindRun, false, "", "N", 4, ""},
      {1, kPlayKindPass, false, "I", "N", 0, "Interception - Gators Ball!"},
      {1, kPlayKindPass, true, "I", "N", 0, ""},
      {1, kPlayKindRun, false, "", "D", 2, "Fumble - Gators Ball!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto game = test::MakeFixtureGame();
    // The trailing blanks must not reach the banner, where the exclamation mark follows the name
    // directly.
    game->Side(2).team.nickname = "Gators   ";
    game->situation.OffenseSide = c.offense;
    // Subtracting from 3 swaps the sides: offence 1 gives defence 2, and offence 2 gives defence
    // 1.
    game->situation.DefenseSide = 3 - c.offense;
    // With 10 yards to go, the 12-yard run earns the first-down banner and the 4-yard run does
    // not.
    game->situation.YardsToGo = 10;
    game->situation.TouchdownFlag = c.touchdown;
    game->result.PlayKind = c.kind;
    game->result.PassResult = c.passResult;
    game->result.FumbleState = c.fumble;
    game->result.PlayYards = c.yards;
    EXPECT_EQ(BigPlayBanner(*game), c.expected);
  }
}

TEST(PlayPresentation, WaitsKeepTheirLengths) {
  // Both values fit 1000/14 ms for each unit of delay with the fraction dropped: 5 gives 357.1 and
  // 50 gives 3571.4. Rounding or dividing too early would show up in the larger one.
  EXPECT_EQ(SilentLineMilliseconds(5), 357);
  EXPECT_EQ(SilentLineMilliseconds(50), 3571);
  EXPECT_EQ(SynopsisMilliseconds(20, false, false), 1400);
  EXPECT_EQ(SynopsisMilliseconds(40, false, false), 2000);
  EXPECT_EQ(SynopsisMilliseconds(5, true, false), 2000);
  EXPECT_EQ(SynopsisMilliseconds(10, false, true), 1200);
  EXPECT_EQ(BetweenPlaysMilliseconds(3, false), 300);
  // The second argument lengthens the pause by 250 ms at the same pace.
  EXPECT_EQ(BetweenPlaysMilliseconds(3, true), 550);
  EXPECT_EQ(FlagPhrase(1), "flag on the play");
  // Rolls 4 and 5 lie on either side of a change of wording, so a shifted band would show here.
  EXPECT_EQ(FlagPhrase(4), "flag on the field");
  EXPECT_EQ(FlagPhrase(5), "penalty flag");
  EXPECT_EQ(FlagPhrase(10), "penalty on the play");
}

TEST(PlayPresentation, SilentLinesAfterTheSnapCountGetBlockSounds) {
  LocalDraws draws(7);
  // Effect 11 is the snap count, so the silent cue before it must stay silent. After it, cues 2
  // and 5 are free to be filled, cue 3 already has an effect, and cue 4 has a crowd sound.
  std::vector<LineCue> cues = {{0, 0, 0}, {11, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 60, 0.5}, {0, 0, 0}};
  AddBlockSounds(cues, draws);
  EXPECT_EQ(cues[0].effect, 0) << "before the snap count";
  EXPECT_EQ(cues[3].effect, 1);
  EXPECT_EQ(cues[4].effect, 0) << "the crowd already sounds";
  // The draw chooses between effects 2 and 3, so either is accepted and the test does not depend
  // on the seed.
  for (const std::size_t i : {2u, 5u}) EXPECT_TRUE(cues[i].effect == 2 || cues[i].effect == 3);

  // With no snap count in the script there is nothing to wait for, and all four silent lines get a
  // sound.
  std::vector<LineCue> noCount(4);
  AddBlockSounds(noCount, draws);
  for (const LineCue& cue : noCount) EXPECT_TRUE(cue.effect == 2 || cue.effect == 3);
}

// The response is judged from side 2's point of view: a field goal brings a cheer when side 2
// kicks it and a boo when side 1 does. A home sack on third down is booed, but the same loss on
// fourth down brings neither response.
TEST(PlayPresentation, TheHomeCrowdCheersAndBoos) {
  struct Case {
    const char* name;
    int offense;
    int kind;
    bool touchdown;
    int yards;
    const char* kickResult;
    int down;
    bool cheer;
    bool boo;
    // Zero means that the case expects no particular sound, and the check of the sound list is
    // then skipped.
    int firstSound;
  };
  const Case cases[] = {
      {"home touchdown pass of 60", 2, kPlayKindPass, true, 60, " ", 1, true, false, 61},
      {"home touchdown of 30", 2, kPlayKindPass, true, 30, " ", 1, true, false, 60},
      {"visitor field goal", 1, kPlayKindFieldGoal, false, 0, "G", 4, false, true, 90},
      {"home field goal", 2, kPlayKindFieldGoal, false, 0, "G", 4, true, false, 60},
      {"home sacks the visitor", 1, kPlayKindPass, false, -12, " ", 2, true, false, 60},
      {"home sacked on fourth down", 2, kPlayKindPass, false, -12, " ", 4, false, false, 0},
      {"home sacked on third down", 2, kPlayKindPass, false, -12, " ", 3, false, true, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = test::MakeFixtureGame();
    game->situation.OffenseSide = c.offense;
    game->situation.DefenseSide = 3 - c.offense;
    game->situation.TouchdownFlag = c.touchdown;
    game->situation.Down = c.down;
    // No gain in the table reaches 99 yards, so a first down cannot add a cheer of its own to the
    // case being tested.
    game->situation.YardsToGo = 99;
    game->result.PlayYards = c.yards;
    // A loss is marked as a sack and other cases as a catch, so the sign of the yards alone sets
    // up the sack cases.
    game->result.PassResult = c.yards < 0 ? "K" : "C";
    game->kick.KickResult = c.kickResult;
    LocalDraws draws(3);
    const CrowdResponse crowd = HomeCrowdResponse(*game, c.kind, true, 0.4, draws);
    EXPECT_EQ(crowd.cheer, c.cheer);
    EXPECT_EQ(crowd.boo, c.boo);
    if (c.firstSound != 0) {
      ASSERT_FALSE(crowd.sounds.empty());
      EXPECT_EQ(crowd.sounds.front().code, c.firstSound);
    }
    LocalDraws quiet(3);
    EXPECT_TRUE(HomeCrowdResponse(*game, c.kind, false, 0.4, quiet).sounds.empty()) << "game sounds off";
  }
}

TEST(PlayPresentation, ANewPlayIsRecordedAndHandedToTheScreenLineByLine) {
  Presentation p;
  Game& g = *p.game;
  p.Script(3);
  // Effects above 250 are not played, so 251 is the lowest value that must stay silent.
  g.narration.At(2).effectSound = 251;
  g.narration.At(2).crowdVolume = -1;
  g.narration.At(3).crowdSound = 60;
  g.narration.At(3).crowdVolume = -1;
  // FlagLine counts from 1 while the shown lines count from 0, so the marker is expected on
  // lines[2].
  g.narration.FlagLine = 3;
  g.penalty.FoulCategory = "OFF";
  g.result.PlayYards = 6;
  p.setup.PlaySoundEffects = 1;
  p.setup.FullPlayByPlaySpoken = 1;
  p.setup.DisplayInTeamColors = 0;
  p.setup.PlayByPlayForeColor = 0x00FF00;
  p.setup.PlayByPlayBackColor = 0x000080;

  ShowPlayResult(g, p.env);

  EXPECT_EQ(g.situation.PlayIndex, 1);
  // PlayListLine takes the line first and the play second. The stored and shown texts gain one
  // leading blank, but the spoken text does not.
  EXPECT_EQ(g.log.PlayListLine(1, 1), " line 1");
  EXPECT_EQ(g.log.PlayListLine(3, 1), " line 3");
  EXPECT_EQ(g.log.PlayResultTrace[1], "6");
  ASSERT_TRUE(p.host.shown.has_value());
  const ShownPlay& shown = *p.host.shown;
  ASSERT_EQ(shown.lines.size(), 3u);
  EXPECT_EQ(shown.lines[0].box.text, " line 1");
  EXPECT_EQ(shown.lines[0].box.fore, 0x00FF00);
  EXPECT_EQ(shown.lines[0].spoken, "line 1");
  EXPECT_EQ(shown.lines[0].waitMs, 0) << "the narrator paces the lines";
  EXPECT_TRUE(shown.lines[1].sounds.empty()) << "an effect above 250 plays nothing";
  ASSERT_EQ(shown.lines[2].sounds.size(), 1u);
  EXPECT_EQ(shown.lines[2].sounds[0], (ShownSound{60, 0})) << "a volume below 0 passes on as 0";
  EXPECT_EQ(shown.lines[2].markers, std::vector<LineMarker>{LineMarker::Flag});
  EXPECT_FALSE(shown.flagPhrase.empty());
  EXPECT_EQ(shown.beforeLinesMs, 200);
  EXPECT_EQ(shown.betweenPlaysMs, 300);
  // The flag line and the sound cues are used up by showing the play. Left in place, they would
  // mark or sound again on the next one.
  EXPECT_EQ(g.narration.FlagLine, 0);
  EXPECT_EQ(g.narration.Line(3).crowdSound, 0) << "the line sounds are spent";
  EXPECT_FALSE(g.shown.ShowingPlay);
}

// A line is stored without its padding whatever its last character, its
// leading blanks kept.
TEST(PlayPresentation, TheListDropsALinesPaddingAndKeepsItsIndent) {
  Presentation p;
  Game& g = *p.game;
  g.narration.Reset();
  for (const char* text : {"no padding", "padded   ", "   ", "  indented", "  both  ", "x", " "})
    g.narration.Append(text);
  ShowPlayResult(g, p.env);
  // Trailing blanks go first and then one blank is put in front: "  both  " becomes "  both" and
  // is stored with three leading blanks. A line of blanks shrinks to nothing and keeps just the
  // added one.
  const std::vector<std::string> stored = {" no padding", " padded", " ", "   indented", "   both", " x", " "};
  for (std::size_t n = 0; n < stored.size(); ++n)
    EXPECT_EQ(g.log.PlayListLine(static_cast<int>(n) + 1, 1), stored[n]) << "line " << n + 1;
}

TEST(PlayPresentation, SilentNarratorWaitsAfterEveryLine) {
  Presentation p;
  p.Script(3);
  p.setup.FullPlayByPlaySpoken = 0;
  p.setup.ChalkboardOn = 0;
  ShowPlayResult(*p.game, p.env);
  ASSERT_TRUE(p.host.shown.has_value());
  std::vector<int> waits;
  for (const ShownLine& line : p.host.shown->lines) waits.push_back(line.waitMs);
  // With nobody speaking, the narration delay paces the lines, and the last line gets its wait
  // too.
  EXPECT_EQ(waits, (std::vector<int>{357, 357, 357}));
}

TEST(PlayPresentation, ALongScriptIsCutAndTheListKeepsThirtyLines) {
  Presentation p;
  p.Script(60);
  ShowPlayResult(*p.game, p.env);
  EXPECT_EQ(p.game->narration.LineCount(), kShownLineLimit);
  EXPECT_EQ(p.host.shown->lines.size(), 49u);
  EXPECT_EQ(p.game->log.PlayListLine(30, 1), " line 30");
  EXPECT_EQ(p.game->log.PlayListLine(31, 1), "");
}

// A run or pass keeps the eleven men of both formations for the hurry-up
// offence: each slot's man as he stands in the lineup, the slots around
// the eleven untouched, and nothing kept from formations out of range.
TEST(PlayPresentation, APlayKeepsBothLineupsOfItsFormations) {
  struct Case {
    int offense, defense;
    bool kept;
  };
  // Formations 13 and 16 are the highest that are kept, with 14 and 17 just past them. One
  // formation out of range drops both lineups: in the case 0 and 3 the defence is valid, yet
  // neither side is stored.
  for (const Case c : {Case{1, 1, true}, Case{13, 16, true}, Case{0, 3, false}, Case{14, 3, false},
                       Case{2, 17, false}}) {
    Presentation p;
    Game& g = *p.game;
    p.Script(1);
    g.offense.OffenseFormation = c.offense;
    g.defense.DefenseFormation = c.defense;
    for (int slot = 0; slot <= kFormationSlotCount; ++slot) {
      // Offence slots hold 61 to 71 and defence slots 249 to 239, so a mixed-up side or slot shows
      // at once. The defence values also need an unsigned byte, since a signed one would turn them
      // negative. The range checks keep the fill from indexing a formation beyond the last.
      if (c.offense >= 1 && c.offense <= kOffenseFormationCount)
        g.Side(1).offenseLineups[c.offense].elements[slot] = static_cast<std::uint8_t>(slot == 0 ? 99 : 60 + slot);
      if (c.defense >= 1 && c.defense <= kDefenseFormationCount)
        g.Side(2).defenseLineups[c.defense].elements[slot] = static_cast<std::uint8_t>(slot == 0 ? 98 : 250 - slot);
    }
    // A byte cannot hold -7, so a slot that still reads -7 was not written.
    g.shown.LastPlayOffenseLineup.fill(-7);
    g.shown.LastPlayDefenseLineup.fill(-7);
    ShowPlayResult(g, p.env);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const bool inLineup = c.kept && slot <= kFormationSlotCount;
      EXPECT_EQ(g.shown.LastPlayOffenseLineup[slot], inLineup ? 60 + slot : -7) << c.offense << " slot " << slot;
      EXPECT_EQ(g.shown.LastPlayDefenseLineup[slot], inLineup ? 250 - slot : -7) << c.defense << " slot " << slot;
    }
    // Element 0 of the source lineups holds 99 or 98 and is not a man, so it must not be copied
    // along with the eleven.
    EXPECT_EQ(g.shown.LastPlayOffenseLineup.elements[0], -7);
    EXPECT_EQ(g.shown.LastPlayDefenseLineup.elements[0], -7);
  }
}

TEST(PlayPresentation, AReplayShowsTheStoredPlayAndRecordsNothing) {
  Presentation p;
  Game& g = *p.game;
  p.Script(2);
  ShowPlayResult(g, p.env);
  // The second play is recorded under index 2, so its kind has to be in the log before
  // ShowPlayResult runs again.
  g.log.PlayKindTrace[2] = kPlayKindRun;
  p.Script(4);
  g.result.PlayYards = 9;
  ShowPlayResult(g, p.env);
  ASSERT_EQ(g.situation.PlayIndex, 2);
  const std::string trace = g.log.PlayResultTrace[2];

  // The flag asks for one replay and ShownPlayIndex names the play. ShowPlayResult clears the flag
  // itself, so the following call records a new play again.
  g.modes.ReplayingStoredPlay = true;
  g.shown.ShownPlayIndex = 1;
  ShowPlayResult(g, p.env);
  EXPECT_EQ(g.situation.PlayIndex, 2);
  // Play 2 was the last one recorded, so its result would be the one overwritten if the replay
  // wrote to the log.
  EXPECT_EQ(g.log.PlayResultTrace[2], trace);
  EXPECT_FALSE(g.modes.ReplayingStoredPlay);
  const ShownPlay& shown = *p.host.shown;
  EXPECT_TRUE(shown.replay);
  EXPECT_EQ(shown.defenseLine.text, " Replay..");
  ASSERT_GE(shown.lines.size(), 2u);
  EXPECT_EQ(shown.lines[0].box.text, " line 1");
  EXPECT_EQ(shown.lines[1].box.text, " line 2");
  for (const ShownLine& line : shown.lines) {
    EXPECT_TRUE(line.sounds.empty());
    EXPECT_TRUE(line.markers.empty());
    EXPECT_TRUE(line.spoken.empty()) << "a replay is silent";
  }
  EXPECT_TRUE(shown.banner.text.empty());
  EXPECT_EQ(shown.betweenPlaysMs, 0);
}

TEST(PlayPresentation, AHomeTouchdownShowsTheBannerAndTheFightSong) {
  Presentation p;
  Game& g = *p.game;
  p.Script(2);
  g.situation.OffenseSide = 2;
  g.situation.DefenseSide = 1;
  g.drive.DisplayOffenseSide = 2;
  g.situation.TouchdownFlag = true;
  g.result.PlayKind = kPlayKindPass;
  g.log.PlayKindTrace[1] = kPlayKindPass;
  g.result.PassResult = "C";
  g.result.PlayYards = 60;
  g.Side(2).misc.soundName = "Gator Chomp";
  p.setup.HomeTeamBigPlays = 1;
  // Game sounds are off while fight songs are on: the crowd must fall silent without taking the
  // song with it.
  p.setup.PlaySoundEffects = 0;
  p.setup.TouchdownFightSongs = 1;
  p.setup.FightSongVolume = 80;
  ShowPlayResult(g, p.env);
  const ShownPlay& shown = *p.host.shown;
  EXPECT_EQ(shown.banner.text, "Touchdown Gators!");
  EXPECT_EQ(shown.bannerMs, 1500);
  EXPECT_TRUE(shown.crowd.empty()) << "game sounds off";
  // The song's file name is the team's sound name with ".wav" added.
  EXPECT_EQ(shown.fightSong, "Gator Chomp.wav");
  EXPECT_EQ(shown.fightSongVolume, 80);
  EXPECT_EQ(shown.touchdownMs, 500);
}

TEST(PlayPresentation, AnalysisTableOfAPass) {
  auto game = test::MakeFixtureGame();
  Game& g = *game;
  ProgramState program;
  LeagueRulesRecord rules;
  g.log.PlayOffenseSideTrace[1] = 1;
  // Figure n feeds row n. The 55.24 is shown as 55.2, a chance of 0 as "<.1", and the touchdown
  // chance of 60 is held down to the 55.2 of the catch, because a pass must be caught to score.
  g.log.PlayAnalysisFigures[1] = {100, 55.24, 0, 60, 8, 7.5, 0.5, 6, 3, 4};
  g.log.PlayResultTrace[1] = " Inc";
  g.result.PlayKind = kPlayKindPass;
  const ShownAnalysis fresh = BuildPlayAnalysis(g, program, rules, 1, kPlayKindPass, false);
  using Row = std::array<std::string, 2>;
  EXPECT_EQ(fresh.rows[0], (Row{" Attempt", " 100%"}));
  EXPECT_EQ(fresh.rows[1], (Row{"    Comp", " 55.2"}));
  EXPECT_EQ(fresh.rows[2], (Row{"     Int", "  <.1"}));
  EXPECT_EQ(fresh.rows[3], (Row{"      Td", " 55.2"})) << "no likelier than the catch";
  EXPECT_EQ(fresh.rows[6], (Row{"    Fmb%", "   .5"}));
  EXPECT_EQ(fresh.rows[9][0], "Bad Snap");
  EXPECT_EQ(fresh.rows[10], (Row{" Result", " Inc"}));
  EXPECT_TRUE(fresh.impactShown);
  EXPECT_TRUE(fresh.visible);

  // A replay uses row 9 for the last figure, 4, where the fresh play shows the bad snap.
  const ShownAnalysis replayed = BuildPlayAnalysis(g, program, rules, 1, kPlayKindPass, true);
  EXPECT_EQ(replayed.rows[9], (Row{"   Dump", "  4.0"}));

  rules.AlternateRealityMode = 1;
  g.offense.OffensivePlayCall = "TIME-OFFENSE";
  const ShownAnalysis timeout = BuildPlayAnalysis(g, program, rules, 1, kPlayKindPass, false);
  EXPECT_FALSE(timeout.visible);
  EXPECT_EQ(timeout.rows[0][0], "");
  // Going back to an ordinary call means that the empty table in the next check comes from the
  // foul category and not from the time-out.
  g.offense.OffensivePlayCall = "SHORT";
  g.penalty.FoulCategory = "OFFPRE";
  EXPECT_EQ(BuildPlayAnalysis(g, program, rules, 1, kPlayKindPass, true).rows[0][0], "") << "also on a replay";
}

TEST(PlayPresentation, AnalysisTableOfARunAndItsFigures) {
  auto game = test::MakeFixtureGame();
  Game& g = *game;
  ProgramState program;
  LeagueRulesRecord rules;
  g.log.PlayOffenseSideTrace[1] = 1;
  // The average of 4.25 is exact in binary and must show as 4.3, so halves round up; printf's
  // usual rounding to even would give 4.2. The touchdown figure of 0 shows as "<0.1".
  g.log.PlayAnalysisFigures[1] = {4.25, 61, 30, 0, 1.5};
  // Changes carry a sign, so 2 shows as "+2.0". The 0.03 would round to zero, and a plus sign in
  // front of it would claim a gain that the figure does not show.
  g.log.RunCallEffects[1] = {-0.5, 2, 0, 0.03};
  const int carrier = test::FixtureSlot("Dunmore");
  g.Side(1).firstNames[carrier] = "Ray";
  g.Side(1).lastNames[carrier] = "Dunmore";
  g.log.PlayNoteOffensePlayer[1] = carrier;
  g.log.PlayNoteOffenseText[1] = "12 yds";
  g.result.PlayKind = kPlayKindRun;
  const ShownAnalysis a = BuildPlayAnalysis(g, program, rules, 1, kPlayKindRun, false);
  using Row = std::array<std::string, 2>;
  EXPECT_EQ(a.rows[0], (Row{"   Avg", "  4.3"}));
  EXPECT_EQ(a.rows[3], (Row{"   Td%", " <0.1"}));
  EXPECT_EQ(a.rows[5][0], "Bad Snap");
  EXPECT_EQ(a.impact[0], (Row{"   Avg", " -0.5"}));
  EXPECT_EQ(a.impact[1], (Row{" Gain%", " +2.0"}));
  EXPECT_EQ(a.impact[3], (Row{"   Td%", "  0.0"})) << "a touchdown change of .04 or less has no sign";
  EXPECT_EQ(a.offensePlayer.text, " Ray Dunmore    12 yds");
  EXPECT_TRUE(a.photos[0].empty());
  EXPECT_EQ(a.figures[0], "RB");
}

// A game the autoplay window follows with the game screen hidden hands each
// play's lines, and a dashed line, to the window's now-playing list.
TEST(PlayPresentation, AFollowedGameSendsItsLinesToTheNowPlayingList) {
  Presentation p;
  Game& g = *p.game;
  g.situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  g.modes.InstantMode = true;
  p.Script(2);
  ShowPlayResult(g, p.env);
  // The same game and script run twice, first with no view active, so the filled list after the
  // second call can be put down to NowPlayingViewActive.
  EXPECT_TRUE(g.shown.NowPlayingLines.empty()) << "nobody follows the game";
  g.period.NowPlayingViewActive = true;
  ShowPlayResult(g, p.env);
  // The list takes the lines without the leading blank of the play list, and the 99 dashes close
  // the play.
  EXPECT_EQ(g.shown.NowPlayingLines, (std::vector<std::string>{"line 1", "line 2", std::string(99, '-')}));
  EXPECT_FALSE(p.host.shown.has_value()) << "an instant game shows nothing";
}

// An instant game shows nothing, yet every play it runs is in its play list
// with its result.
TEST(PlayPresentation, AnInstantGameRecordsEveryPlay) {
  // Plays up to eight full games, seeds 5 to 12, and stops early once a sack, an interception, a
  // touchback and a good field goal have turned up. The checks on each play run in every game that
  // is played.
  test::RealLeague league;
  std::set<std::string> results;
  const auto allSeen = [&results] {
    return results.count("Sack") && results.count(" Int") && results.count(" Tb") && results.count("G");
  };
  for (std::uint64_t seed = 5; seed < 13 && !allSeen(); ++seed) {
    auto game = std::make_unique<Game>();
    ASSERT_TRUE(league.league.Load(*game, 3, 7));
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    league.league.environment.program->setup.record.DisplaySpeed = "INSTANT";
    // Seeding comes before the game is started, so that draws made during the start repeat from
    // run to run as well.
    SeedRandom(seed);
    GameEnvironment& env = league.league.Env();
    StartQuickAutoplayGame(*game, env, nullptr);
    GameFlow flow(*game, env);
    ASSERT_EQ(SetPlaybox(flow), PlayBoxStop::GameDone);
    const int plays = game->situation.PlayIndex;
    ASSERT_GT(plays, 100);
    for (int play = 1; play <= plays; ++play) {
      SCOPED_TRACE("play " + std::to_string(play));
      EXPECT_FALSE(game->log.PlayListLine(1, play).empty());
      const int kind = game->log.PlayKindTrace[static_cast<std::size_t>(play)];
      // Plays outside the run-to-kickoff range, such as time-outs, have no result of their own to
      // write, so only their list line is checked.
      if (kind >= kPlayKindRun && kind <= kPlayKindKickoff) {
        const std::string& result = game->log.PlayResultTrace[static_cast<std::size_t>(play)];
        EXPECT_FALSE(result.empty());
        // Sack texts begin with the yards lost, as in "-7 Sack", so they are stored under one
        // name; otherwise the search for "Sack" would not find them.
        results.insert(result.ends_with(" Sack") ? "Sack" : result);
      }
    }
  }
  // Names the kind of result that did not occur if the seeds run out, so the test cannot pass
  // without having met all four.
  for (const char* seen : {"Sack", " Int", " Tb", "G"}) EXPECT_TRUE(results.count(seen)) << seen;
}

}  // namespace
}  // namespace fb
