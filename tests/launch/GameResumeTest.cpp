/*
 * Plays a league game until its human coach refuses a call in the third quarter, then takes it up
 * again from the saved file and compares the two games field by field. Between the stop and the
 * return, the team record on disk and the saved file are changed, to show what is read from where
 * and how bad values are held in range. Further images built from the stopped game cover a
 * finished game and an injured player. Smaller tests cover the call at which play resumes, files
 * that are too short, and the listing and deleting of saved games.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/PlayBox.h"
#include "engine/snap/SavedGame.h"
#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreFile.h"
#include "season/GameLaunch.h"
#include "season/GameResume.h"
#include "store/TeamFiles.h"
#include "support/IdleHost.h"
#include "support/LaunchEnvironment.h"
#include "support/LaunchLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

TEST(GameResumeTest, ACallCutShortBySavingStartsAgainFromTheCaller) {
  // A reply to the other side's call goes back to that first call: the defense and the punt return
  // to the offense, the kick return to the kickoff. A state that already is the first call stays
  // as it is.
  const std::pair<PlayBoxCode, PlayBoxCode> cases[] = {
      {PlayBoxCode::Defense, PlayBoxCode::Offense},
      {PlayBoxCode::PuntReturn, PlayBoxCode::Offense},
      {PlayBoxCode::ExtraPointOffense, PlayBoxCode::ExtraPoint},
      {PlayBoxCode::ExtraPointDefense, PlayBoxCode::ExtraPoint},
      {PlayBoxCode::KickReturn, PlayBoxCode::Kickoff},
      {PlayBoxCode::Offense, PlayBoxCode::Offense},
      {PlayBoxCode::Kickoff, PlayBoxCode::Kickoff},
  };
  for (const auto& [saved, resumed] : cases) EXPECT_EQ(ResumedPlayBox(saved), resumed);
}

// A person who coaches like the computer until the third quarter, then
// walks away: his call is refused and the game waits where it stands.
class PersonWhoStops final : public test::IdleHost {
 public:
  void CallOffense(Game& game, PlayBoxCode box) override {
    if (game.situation.Quarter >= 3) {
      // An empty call counts as a refusal, and StartGame then stops with CallRefused.
      game.offense.OffensivePlayCall.clear();
      return;
    }
    computer->CallOffense(game, box);
    // His play list turns a kick into the kick's own decision.
    CallWord& call = game.offense.OffensivePlayCall;
    // The box state moves on together with the call, so that the other side is asked for its
    // return next.
    if (call == "PT") {
      call = "PUNTDEEP";
      game.situation.PlayBoxState = PlayBoxCode::PuntReturn;
    } else if (call == "FG" || call == "FIELDGOAL") {
      call = "FIELDGOAL";
      game.situation.PlayBoxState = PlayBoxCode::FieldGoalReturn;
    }
  }
  // His defence lines up as the computer would and plays it straight.
  void CallDefense(Game& game, PlayBoxCode box) override {
    computer->CallDefense(game, box);
    // Set after the computer has lined up the defence, since its own call would otherwise replace
    // this one.
    game.defense.DefensivePlayCall = "BASIC";
  }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) override {
    return computer->ChooseSpecialTeams(game, panel);
  }
  // Not owned, and null until the test sets it. It must be set before play starts, because the
  // calls above use it unchecked.
  ComputerDecisions* computer = nullptr;
};

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(GameResumeTest, AGameStoppedInTheThirdQuarterReturnsAsItWasSaved) {
  test::LaunchLeague l;
  // Declared before the environment that is given its address, so it is destroyed after it.
  PersonWhoStops person;
  test::LaunchEnvironment env(l.program, l.league, l.prompt, &person);
  // The environment needs the host when it is built, and the host needs the environment's computer
  // coach, so this link can only be made afterwards.
  person.computer = &env.Computer();
  GameLaunch launch(l.program, l.league, l.prompt);
  launch.Begin(LaunchCommand::UnscheduledLeague);
  ASSERT_TRUE(launch.ChooseTeam(1, 1));
  ASSERT_TRUE(launch.ChooseTeam(2, 2));
  ASSERT_EQ(launch.Play(env.Env()).step, LaunchStep::ShowSetup);
  GameStartChoices choices;
  // Side 2 is coached by the computer; side 1 is left to the person who stops.
  choices.computerCoach[2] = true;
  ASSERT_EQ(launch.StartAfterSetup(choices, env.Env()).step, LaunchStep::OpenGameScreen);
  Game& played = *launch.CurrentGame();
  GameFlow flow(played, env.Env());
  EXPECT_EQ(StartGame(flow), PlayBoxStop::CallRefused);
  ASSERT_EQ(played.situation.Quarter, 3) << played.flow.RefusedCallMessage << " "
                                         << PlayBoxCodeText(played.situation.PlayBoxState);

  const std::string name = ResumePointNamesFor(played).savedGame;
  // The test has not asked for a save: stopping the game has already left a file under the name of
  // its resume point.
  const std::vector<std::string> listed = ListSavedGames(l.Folder());
  ASSERT_NE(std::find(listed.begin(), listed.end(), name), listed.end());

  // Meanwhile the league's record of the home team moved on: a game played
  // elsewhere added to its season's run count.
  const int homeTeam = played.SideTeamNumber[2];
  TeamMiscRecord onDisk = ReadTeamMiscRecord(l.Folder(), homeTeam);
  onDisk.pair67[kSeasonElement] = static_cast<std::int16_t>(onDisk.pair67[kSeasonElement] + 5);
  WriteTeamMiscRecord(l.Folder(), homeTeam, onDisk);

  // A file that gives a man a ceiling below zero or none at all (a torn or
  // hand-made file) leaves him at zero: the meters are held between zero and
  // the ceiling, which must not lie below them.
  const fs::path savedFile = l.Folder() / name;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(savedFile)));
  std::ifstream(savedFile, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
  constexpr int kCeilingAt = 19;
  // The ceiling is a double of eight bytes, so offset, position and eight must fit in the file
  // before it is overwritten.
  ASSERT_LE(ResumeRecordOffset(2, 2) + kCeilingAt + 8, bytes.size());
  StoreDouble(&bytes[ResumeRecordOffset(2, 1) + kCeilingAt], -40.0);
  // NaN is a case of its own: comparisons such as "below zero" are false for it, so a check for
  // negative values alone would let it through.
  StoreDouble(&bytes[ResumeRecordOffset(2, 2) + kCeilingAt], std::numeric_limits<double>::quiet_NaN());
  std::ofstream(savedFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  // Emptied so that the check below sees messages from the resume alone.
  l.prompt.ClearHistory();
  ResumedGame resumed = ResumeSavedGame(l.program, l.league, l.prompt, name);
  ASSERT_EQ(resumed.result, ResumeResult::Resumed);
  EXPECT_TRUE(l.prompt.History().empty()) << l.prompt.History().front().text;
  const Game& back = *resumed.game;
  EXPECT_EQ(back.Side(2).gameStartFatigueMeter[1], 0.0);
  EXPECT_EQ(back.Side(2).gameStartFatigueMeter[2], 0.0);
  // The next player's meter is unchanged, so the two writes hit just the records they were meant
  // for.
  EXPECT_EQ(back.Side(2).gameStartFatigueMeter[3], played.Side(2).gameStartFatigueMeter[3]);
  EXPECT_EQ(back.situation.Score[1], played.situation.Score[1]);
  EXPECT_EQ(back.situation.Score[2], played.situation.Score[2]);
  EXPECT_EQ(back.situation.Quarter, 3);
  EXPECT_EQ(back.situation.ClockSeconds, played.situation.ClockSeconds);
  EXPECT_EQ(back.situation.Down, played.situation.Down);
  EXPECT_EQ(back.situation.YardsToGo, played.situation.YardsToGo);
  EXPECT_EQ(back.situation.BallSpot, played.situation.BallSpot);
  EXPECT_EQ(back.situation.OffenseSide, played.situation.OffenseSide);
  int counted = 0;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const FatigueCounters& was = played.Side(side).fatigue[slot];
      const FatigueCounters& is = back.Side(side).fatigue[slot];
      EXPECT_DOUBLE_EQ(back.Side(side).fatigueMeter[slot], played.Side(side).fatigueMeter[slot]) << side << slot;
      EXPECT_EQ(is.RestPlays, was.RestPlays) << side << slot;
      EXPECT_EQ(is.ConsecutivePlays, was.ConsecutivePlays) << side << slot;
      // Counts players with a run of plays, because equal zeros on both sides would prove nothing.
      if (was.RestPlays + was.ConsecutivePlays > 0) ++counted;
    }
  EXPECT_GT(counted, 0) << "the first half left the players' runs of plays to restore";
  EXPECT_TRUE(back.modes.GameStarted);
  EXPECT_TRUE(l.program.GameInProgress);
  EXPECT_EQ(back.resumePoint.SavedGameCopy, 1) << "the game goes on in its own file";

  // The teams come back from the league files, which know nothing of this
  // game, with its counters and their players' season figures as they stood
  // when it stopped: a tendency counted into the season as each play went,
  // a first down only into the game.
  EXPECT_EQ(fs::file_size(l.program.setup.ProgramFolder / "HALTDATA"), 2u * TeamMiscRecord::kLength);
  int linesPlayed = 0;
  for (int side = 1; side <= 2; ++side) {
    const PlaySide& was = played.Side(side);
    const PlaySide& is = back.Side(side);
    EXPECT_GT(was.misc.pair67[kGameElement] + was.misc.pair71[kGameElement], 0) << side;
    TeamMiscRecord expected = was.misc;
    // Say the season stood at 20 and this game added 12: the stopped game holds 32, the disk holds
    // 25 after the extra 5, and the resumed game must hold 37, which is 32 plus 5.
    if (side == 2) expected.pair67[kSeasonElement] = static_cast<std::int16_t>(expected.pair67[kSeasonElement] + 5);
    // Comparing the encoded bytes covers the stored fields of the record in one check.
    EXPECT_EQ(EncodeRecord(is.misc), EncodeRecord(expected)) << side;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerLineStats& line = was.gameLineStats[slot];
      if (line.bigHoles + line.badRuns + line.sacksAllowed + line.penalties > 0) ++linesPlayed;
      EXPECT_EQ(EncodeRecord(is.players[slot].lineStats), EncodeRecord(was.players[slot].lineStats)) << side << slot;
      EXPECT_EQ(EncodeRecord(is.players[slot].playKindStats), EncodeRecord(was.players[slot].playKindStats))
          << side << slot;
      EXPECT_EQ(is.playsOut[slot], was.playsOut[slot]) << side << slot;
      EXPECT_EQ(is.players[slot].player.injuryGames, was.players[slot].player.injuryGames) << side << slot;
    }
    EXPECT_EQ(is.load.InjuredList, was.load.InjuredList) << side;
  }
  EXPECT_GT(linesPlayed, 0) << "the first half booked line figures to add again";

  // A game saved as over is not taken up again, whatever its clock.
  Game finished = played;
  // The quarter and clock are still those of the third quarter; this state alone marks the game as
  // over.
  finished.situation.PlayBoxState = PlayBoxCode::GameDone;
  std::vector<std::uint8_t> image = BuildBoxScoreImage(finished, BoxScoreInputs{});
  // Brought to the full length of a saved game, with zeros for bytes that are added, so that the
  // file is not turned away as too short.
  image.resize(kSavedGameLength);
  WriteFile(l.Folder() / "Done.hal", image);
  l.prompt.ClearHistory();
  EXPECT_EQ(ResumeSavedGame(l.program, l.league, l.prompt, "Done.hal").result, ResumeResult::Completed);
  ASSERT_EQ(l.prompt.History().size(), 1u);
  EXPECT_EQ(l.prompt.History()[0].text, kGameCompletedMessage);
  EXPECT_EQ(l.prompt.History()[0].title, kInvalidSelectionCaption);
  // The earlier resume had set this flag, so a refused one must leave it cleared.
  EXPECT_FALSE(l.program.GameInProgress);

  // A player hurt before the save is listed again with his team and the
  // games he misses after this one.
  Game hurt = played;
  PlaySide& home = hurt.Side(2);
  int slot = 1;
  // Looks for the first healthy player of the home team itself. The bound keeps the index in range
  // if there is none.
  while (slot < kMaxPlayerSlot &&
         (home.players[slot].player.teamNumber != hurt.SideTeamNumber[2] || home.players[slot].player.injuryGames != 0))
    ++slot;
  // Three games include the one being played, so the list shows two, as in "(HAR-2)" for a team
  // shortened to HAR. The player's own record keeps the 3.
  home.players[slot].player.injuryGames = 3;
  image = BuildBoxScoreImage(hurt, BoxScoreInputs{});
  image.resize(kSavedGameLength);
  WriteFile(l.Folder() / "Hurt.hal", image);
  const ResumedGame again = ResumeSavedGame(l.program, l.league, l.prompt, "Hurt.hal");
  ASSERT_EQ(again.result, ResumeResult::Resumed);
  // At most ten characters of the short name are used, and blanks at their end are dropped.
  const std::string entry = std::string(TrimRightBlanks(std::string_view(home.shortNames[slot]).substr(0, 10))) + "(" +
                            std::string(TrimBlanks(home.team.abbreviation)) + "-2)";
  EXPECT_NE(again.game->tables.PlayInjuryList.find(entry), std::string::npos) << again.game->tables.PlayInjuryList;
  EXPECT_NE(again.game->Side(2).load.InjuredList.find(TrimBlanks(home.lastNames[slot])), std::string::npos);
  EXPECT_EQ(again.game->Side(2).players[slot].player.injuryGames, 3);
}

TEST(GameResumeTest, ShortFilesAreCorruptAndOnlySavedGamesAreListedOrDeleted) {
  test::LaunchLeague l;
  WriteFile(l.Folder() / "Short.Hal", std::vector<std::uint8_t>(100, 1));
  WriteFile(l.Folder() / "notes.txt", std::vector<std::uint8_t>(100, 1));
  const std::vector<std::string> listed = ListSavedGames(l.Folder());
  // Listing goes by the name and not the contents: this file is offered although it cannot be
  // resumed.
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Short.Hal"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "notes.txt"), listed.end());

  EXPECT_EQ(ResumeSavedGame(l.program, l.league, l.prompt, "Short.Hal").result, ResumeResult::Corrupt);
  ASSERT_EQ(l.prompt.History().size(), 1u);
  EXPECT_EQ(l.prompt.History()[0].text, "The game file Short.Hal is corrupt!");
  EXPECT_FALSE(l.program.GameInProgress);

  EXPECT_FALSE(DeleteSavedGame(l.Folder(), "notes.txt"));
  // A name with a folder part is refused, while the plain name of the file is accepted below.
  EXPECT_FALSE(DeleteSavedGame(l.Folder(), "../Short.Hal"));
  EXPECT_TRUE(fs::exists(l.Folder() / "notes.txt"));
  EXPECT_TRUE(DeleteSavedGame(l.Folder(), "Short.Hal"));
  EXPECT_FALSE(fs::exists(l.Folder() / "Short.Hal"));
}

}  // namespace
}  // namespace fb
