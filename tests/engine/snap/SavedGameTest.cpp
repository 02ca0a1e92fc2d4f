// The saved game written after every play of a human-coached game: its
// resume records, its names and keyed copies, a second game of the same
// teams, a folder that cannot be written, and the games that write nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GamePreparation.h"
#include "engine/PlayBox.h"
#include "engine/SnapDriver.h"
#include "engine/snap/SavedGame.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/BoxScoreRecords.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"
#include "support/PreparedLeague.h"
#include "support/RecordLayout.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The length is 500,000 bytes of box score image followed by 150 resume records of 50 bytes, one
// for each of 75 slots on two sides: 500,000 + 150 * 50 = 507,500.
constexpr std::size_t kSavedLength = 507500;

// A box score image of 500,000 bytes, each byte the number of the call, so
// a copy shows which play's state it holds.
class MarkedImage final : public PostGameRecords {
 public:
  // Counts the images built, so a test can also show that a refused save never asked for one.
  int calls = 0;
  void UpdatePlayStats(Game&, GameEnvironment&) override {}
  std::vector<std::uint8_t> BoxScoreImage(Game&, GameEnvironment&) override {
    ++calls;
    // The cast wraps after 255 calls. The tests here make only a few saves per fixture, so each
    // mark stays distinct.
    return std::vector<std::uint8_t>(500000, static_cast<std::uint8_t>(calls));
  }
};

// The box score writer's own image.
class RealBoxScore final : public PostGameRecords {
 public:
  void UpdatePlayStats(Game&, GameEnvironment&) override {}
  std::vector<std::uint8_t> BoxScoreImage(Game& game, GameEnvironment&) override {
    return BuildBoxScoreImage(game, BoxScoreInputs{});
  }
};

// A file that cannot be read comes back as an empty vector, so a missing copy fails a comparison
// with a saved state instead of stopping the test with an exception.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
  return ReadWholeFile(path, test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
}

// Directory iteration has no fixed order, so the names go into a set and can be compared whole.
// The iterator throws if the path is not a folder, which callers must rule out first.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The demo league's teams 1 and 2 as "Visitors" at "Homers", side 1 coached
// by a person, every snap a first-and-ten dive that runs 20 seconds.
struct SavedGameFixture {
  SavedGameFixture() {
    league.environment.host = &host;
    league.environment.standInSnap.fixedPlaySeconds = 20;
    league.environment.program->setup.LeagueFolder = folder.Path();
    // The result is kept in a field because a gtest ASSERT cannot be used in a constructor. Tests
    // that use the fixture assert it before going on.
    loaded = league.LoadFirstSnap(*game);
    GameEnvironment& env = league.Env();
    env.prompt = &prompt;
    env.postGame = &marked;
    Cities(*game);
    game->situation.Quarter = 2;
    game->situation.ClockSeconds = 600;
    // Seeding the shared random source makes the plays of a test repeat from run to run.
    SeedRandom(7);
  }

  // Sets the city names and coaches that the saved game depends on. Index 0 of CoachControl is not
  // a side, so 'H' belongs to side 1 and 'C' to side 2.
  void Cities(Game& g) const {
    g.Side(1).team.city = "Visitors";
    g.Side(2).team.city = "Homers";
    g.situation.CoachControl = {' ', 'H', 'C', ' ', ' '};
    for (int side = 1; side <= 2; ++side) g.SideTeamNumber[side] = g.Side(side).teamNumber;
  }

  // A second game of the same teams, prepared afresh.
  std::unique_ptr<Game> SecondGame() {
    auto second = std::make_unique<Game>();
    // EXPECT is used because ASSERT returns nothing and this function must return the game.
    EXPECT_TRUE(league.LoadFirstSnap(*second));
    Cities(*second);
    // The third quarter at 500 seconds differs from the fixture's second quarter at 600, so a test
    // that reads a saved game back can tell which game wrote it.
    second->situation.Quarter = 3;
    second->situation.ClockSeconds = 500;
    return second;
  }

  // Puts the ball, down and calls back to the same place before each play, since the play before
  // may have moved them. The clock is left alone, so it falls by 20 seconds from one call to the
  // next.
  void Snap() {
    GameSituation& s = game->situation;
    s.PlayBoxState = PlayBoxCode::Defense;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.BallSpot = 70;
    s.Down = 1;
    s.YardsToGo = 10;
    game->offense.OffenseFormation = 1;
    game->offense.OffensivePlayCall = "DIVE";
    game->offense.PlayDirection = "L";
    game->offense.BallCarrier = game->Side(1).offenseLineups[1][1];
    game->defense.DefenseFormation = 1;
    game->defense.DefensivePlayCall = "BASIC";
    GameFlow flow(*game, league.Env());
    RunScrimmagePlay(flow);
  }

  // Saving is a separate step from Snap, so a test can change the game between the play and the
  // save, or save without a play.
  void Save(Game& g) { SaveResumePoint(g, league.Env()); }
  fs::path File(const std::string& name) const { return folder / name; }

  test::TempFolder folder;
  test::PreparedLeague league;
  test::IdleHost host;
  ScriptedPrompt prompt{PromptAnswer::No};
  MarkedImage marked;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  bool loaded = false;
};

TEST(ResumePlayerState, LayoutAndRoundTrip) {
  test::ExpectSoundLayout<ResumePlayerState>();
  // The named fields fill bytes 0 to 26 without gaps: four bytes, two 2-byte integers, three bytes
  // and two 8-byte doubles. The doubles start at odd offsets, so the record is packed and not
  // aligned.
  test::ExpectFields<ResumePlayerState>({{0, FieldKind::Byte, 1},
                                         {1, FieldKind::Byte, 1},
                                         {2, FieldKind::Byte, 1},
                                         {3, FieldKind::Byte, 1},
                                         {4, FieldKind::Integer, 2},
                                         {6, FieldKind::Integer, 2},
                                         {8, FieldKind::Byte, 1},
                                         {9, FieldKind::Byte, 1},
                                         {10, FieldKind::Byte, 1},
                                         {11, FieldKind::Double, 8},
                                         {19, FieldKind::Double, 8}});

  ResumePlayerState r;
  r.marker = ResumePlayerState::kMarker;
  r.offensiveSnaps = 61;
  // A negative count and one above 255 show that these two fields are signed and wider than a
  // byte. The fractions chosen below are exact in binary, so plain equality holds after the round
  // trip.
  r.consecutivePlays = -3;
  r.restPlays = 1200;
  r.consecutiveTargets = 4;
  r.fatigueMeter = 87.25;
  r.fatigueCeiling = 99.5;
  const auto bytes = EncodeRecord(r);
  for (int at = 27; at < 50; ++at) EXPECT_EQ(bytes[at], 0) << "reserved byte " << at;
  const auto back = DecodeRecord<ResumePlayerState>(bytes);
  // Encoding the decoded record again compares all its bytes at once, including fields not checked
  // by name.
  EXPECT_EQ(EncodeRecord(back), bytes);
  EXPECT_EQ(back.restPlays, 1200);
  EXPECT_EQ(back.fatigueCeiling, 99.5);
}

TEST(ResumePlayerState, CountsSaturateAtTheirFields) {
  auto game = std::make_unique<Game>();
  PlaySide& side = game->Side(2);
  // Each count is clamped to the range of its stored field, not wrapped: 300 becomes 255, -5
  // becomes 0, 256 becomes 255 and 40000 becomes 32767. A count of exactly 255 is kept. Wrapping
  // would have turned 256 into 0.
  side.players[9].depth.offensivePlays[kGameElement] = 300;
  side.players[9].depth.defensivePlays[kGameElement] = -5;
  side.fatigue[9].PeriodPlays = 256;
  side.fatigue[9].ConsecutivePlays = 40000;
  side.fatigue[9].ConsecutiveCarries = 255;
  side.fatigueMeter[9] = 71.5;
  side.gameStartFatigueMeter[9] = 98;
  const ResumePlayerState r = ResumePlayerStateOf(*game, 2, 9);
  EXPECT_EQ(r.marker, 99);
  EXPECT_EQ(r.offensiveSnaps, 255);
  EXPECT_EQ(r.defensiveSnaps, 0);
  EXPECT_EQ(r.periodPlays, 255);
  EXPECT_EQ(r.consecutivePlays, 32767);
  EXPECT_EQ(r.consecutiveCarries, 255);
  EXPECT_EQ(r.fatigueMeter, 71.5);
  EXPECT_EQ(r.fatigueCeiling, 98);
}

TEST(ResumePointNames, CitiesCheckpointsAndKeys) {
  struct Case {
    std::string visitorCity;
    PlayBoxCode box;
    int quarter;
    int clock;
    std::string savedGame;
    // Holds the name without its " - " and saved game ending. Empty means that no checkpoint is
    // due.
    std::string checkpoint;
  };
  // From scrimmage, a checkpoint is due up to 40 seconds above its mark: 760 is 720 + 40 and gives
  // 12 Min, while 761 gives nothing. Likewise 30 seconds names the quarter alone and 41 does not.
  // City names lose their path parts and outer blanks, and one with nothing usable left becomes
  // the team number.
  const std::vector<Case> cases = {
      {"Visitors", PlayBoxCode::Offense, 2, 195, "Visitors @ Homers.HAL", "Resume Quarter 2 3 Min"},
      {"Visitors", PlayBoxCode::Offense, 1, 30, "Visitors @ Homers.HAL", "Resume Quarter 1"},
      {"Visitors", PlayBoxCode::Offense, 3, 760, "Visitors @ Homers.HAL", "Resume Quarter 3 12 Min"},
      {"Visitors", PlayBoxCode::Offense, 3, 761, "Visitors @ Homers.HAL", ""},
      {"Visitors", PlayBoxCode::Offense, 4, 41, "Visitors @ Homers.HAL", ""},
      {"Visitors", PlayBoxCode::Kickoff, 2, 600, "Visitors @ Homers.HAL", "Resume Visitors 7 Homers 13"},
      // The opening of a quarter of 15 minutes follows no score; one of 12
      // minutes counts as after a score, as the rule reads.
      {"Visitors", PlayBoxCode::Kickoff, 3, 900, "Visitors @ Homers.HAL", ""},
      {"Visitors", PlayBoxCode::Kickoff, 3, 720, "Visitors @ Homers.HAL", "Resume Visitors 7 Homers 13"},
      {"../Evil", PlayBoxCode::Offense, 1, 30, "Evil @ Homers.HAL", "Resume Quarter 1"},
      {" C:\\Old\\Town ", PlayBoxCode::Offense, 2, 500, "Town @ Homers.HAL", ""},
      {"", PlayBoxCode::Offense, 2, 500, "Team 5 @ Homers.HAL", ""},
      {"..", PlayBoxCode::Offense, 2, 500, "Team 5 @ Homers.HAL", ""},
  };
  auto game = std::make_unique<Game>();
  // Team number 5 is what the empty and ".." cities fall back to, giving "Team 5".
  game->SideTeamNumber[1] = 5;
  game->Side(2).team.city = "Homers";
  game->situation.Score[1] = 7;
  game->situation.Score[2] = 13;
  for (const Case& c : cases) {
    game->Side(1).team.city = c.visitorCity;
    game->situation.PlayBoxState = c.box;
    game->situation.Quarter = c.quarter;
    game->situation.ClockSeconds = c.clock;
    const ResumePointNames names = ResumePointNamesFor(*game);
    const std::string where = c.visitorCity + " Q" + std::to_string(c.quarter) + " " + std::to_string(c.clock);
    EXPECT_EQ(names.savedGame, c.savedGame) << where;
    EXPECT_EQ(names.previousPlay, "Resume Previous Play - " + c.savedGame) << where;
    // An empty checkpoint must stay empty. Adding the ending regardless would name a file that
    // should not be written.
    EXPECT_EQ(names.checkpoint, c.checkpoint.empty() ? "" : c.checkpoint + " - " + c.savedGame) << where;
    EXPECT_TRUE(IsPreviousPlayCopy(names.previousPlay)) << where;
    EXPECT_FALSE(IsPreviousPlayCopy(names.savedGame)) << where;
  }
  game->Side(1).team.city = "Visitors";
  // The copy number goes before the extension and is carried into the keyed names, so two games of
  // the same teams do not share a previous-play copy.
  EXPECT_EQ(ResumePointNamesFor(*game, 2).savedGame, "Visitors @ Homers 2.HAL");
  EXPECT_EQ(ResumePointNamesFor(*game, 2).previousPlay, "Resume Previous Play - Visitors @ Homers 2.HAL");
}

TEST(ResumePointNames, PreviousPlayCopiesAreRecognisedInAnyCase) {
  // Both the bare name and the one with a game's name after it count, whatever the case of the
  // letters.
  for (const char* name : {"Resume Previous Play.HAL", "RESUME PREVIOUS PLAY.hal",
                           "resume previous play - Visitors @ Homers.HAL", "Resume Previous Play - A @ B 2.HAL"})
    EXPECT_TRUE(IsPreviousPlayCopy(name)) << name;
  // These near misses each break one part of the pattern: no game name after the dash, no
  // extension, a checkpoint's name, another extension, an extra letter, and nothing at all.
  for (const char* name : {"Resume Previous Play - .HAL", "Resume Previous Play", "Resume Quarter 2 - A @ B.HAL",
                           "Resume Previous Play - A @ B.TXT", "Resume Previous Plays.HAL", ""})
    EXPECT_FALSE(IsPreviousPlayCopy(name)) << name;
}

TEST(SaveResumePoint, EverySnapLeavesTheSavedGameAndTheCheckpointsHoldThePlayBefore) {
  SavedGameFixture f;
  ASSERT_TRUE(f.loaded);
  f.game->situation.ClockSeconds = 240;
  const std::string saved = "Visitors @ Homers.HAL";
  const std::string previous = "Resume Previous Play - " + saved;
  const std::string threeMinutes = "Resume Quarter 2 3 Min - " + saved;
  // Keeps the file's bytes after each save, the state of snap n at index n - 1, for comparison
  // with the copies made later.
  std::vector<std::vector<std::uint8_t>> states;
  for (int snap = 1; snap <= 4; ++snap) {
    f.Snap();
    // The meters are set after the play, which could change them, and differ by slot and by snap.
    // Slot 40 on snap 2 holds 40 + 40 + 0.5 = 80.5, so a record from the wrong slot or an older
    // save shows up.
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) f.game->Side(side).fatigueMeter[slot] = 40 + slot + snap / 4.0;
    f.Save(*f.game);
    ASSERT_EQ(f.game->situation.ClockSeconds, 240 - 20 * snap);
    EXPECT_FALSE(f.game->modes.SavingResumePoint);

    const std::vector<std::uint8_t> bytes = Bytes(f.File(saved));
    ASSERT_EQ(bytes.size(), kSavedLength) << "snap " << snap;
    EXPECT_EQ(bytes[0], snap) << "the box score image comes first";
    for (const auto& [side, slot] : std::vector<std::pair<int, int>>{{1, 1}, {1, 40}, {2, 1}, {2, 75}}) {
      // Side 1 fills records 0 to 74 and side 2 fills 75 to 149. Side 2, slot 75 is at 500,000 +
      // 50 * 149 = 507,450, the last record of the file.
      const std::size_t at = 500000 + 50 * (75 * (side - 1) + slot - 1);
      EXPECT_EQ(bytes[at], 99) << side << "/" << slot;
      // Byte 11 of a record is where the fatigue meter starts, as the layout test above fixes.
      EXPECT_EQ(LoadDouble(&bytes[at + 11]), f.game->Side(side).fatigueMeter[slot]) << side << "/" << slot;
    }
    states.push_back(bytes);

    if (snap == 1) {
      EXPECT_EQ(FileNames(f.folder.Path()), std::set<std::string>{saved}) << "nothing to copy at the first save";
    } else {
      // The copy is the saved game as it stood before this save replaced it. On snap 3 that is the
      // state of snap 2, at index 1.
      EXPECT_EQ(Bytes(f.File(previous)), states[snap - 2]) << "snap " << snap;
    }
  }
  // Saved at 3:40, 3:20, 3:00 and 2:40: the checkpoint took the state
  // before the window closed, that of the play ending at 3:20.
  EXPECT_EQ(Bytes(f.File(threeMinutes)), states[1]);
  // The exact set also shows that a save leaves no working file behind.
  EXPECT_EQ(FileNames(f.folder.Path()), (std::set<std::string>{saved, previous, threeMinutes}));
  EXPECT_TRUE(f.prompt.History().empty());
}

TEST(SaveResumePoint, AHostileCityStillSavesInsideTheFolder) {
  SavedGameFixture f;
  ASSERT_TRUE(f.loaded);
  f.game->Side(1).team.city = "../Evil";
  // At 30 seconds the quarter checkpoint is due, so all three kinds of name are built from the
  // city.
  f.game->situation.ClockSeconds = 30;
  f.Save(*f.game);
  // The first save has nothing to copy, so it takes a second one to make the previous-play and
  // checkpoint files.
  f.Save(*f.game);
  EXPECT_EQ(FileNames(f.folder.Path()),
            (std::set<std::string>{"Evil @ Homers.HAL", "Resume Previous Play - Evil @ Homers.HAL",
                                   "Resume Quarter 2 - Evil @ Homers.HAL"}));
  EXPECT_FALSE(fs::exists(f.folder.Path().parent_path() / "Evil @ Homers.HAL"));
}

TEST(SaveResumePoint, ASecondGameOfTheSameTeamsAsksBeforeReplacingTheFirst) {
  SavedGameFixture f;
  ASSERT_TRUE(f.loaded);
  RealBoxScore real;
  // The marked image is one byte repeated, which is no box score. The file is read back here, so
  // the real image is needed.
  f.league.Env().postGame = &real;
  const fs::path first = f.File("Visitors @ Homers.HAL");
  f.Save(*f.game);
  const std::vector<std::uint8_t> kept = Bytes(first);
  ASSERT_EQ(kept.size(), kSavedLength);

  // The saved game is a box score file the reader takes back.
  auto read = std::make_unique<Game>();
  ScriptedPrompt quiet;
  ASSERT_TRUE(ReadBoxScoreFile(f.folder.Path(), "Visitors @ Homers.HAL", *read, quiet))
      << (quiet.History().empty() ? "" : quiet.History()[0].text);
  EXPECT_EQ(read->situation.Quarter, 2);
  EXPECT_EQ(read->situation.ClockSeconds, 600);

  // No: the first game stays as it was and the second takes the next name,
  // asked once for the whole game.
  auto second = f.SecondGame();
  f.prompt.Script(PromptAnswer::No);
  f.Save(*second);
  f.Save(*second);
  // Two saves with one question show that the answer is remembered in the game. The history is
  // never cleared, so the later counts in this test are running totals.
  ASSERT_EQ(f.prompt.History().size(), 1u);
  EXPECT_NE(f.prompt.History()[0].text.find("Visitors @ Homers 2.HAL"), std::string::npos);
  EXPECT_EQ(Bytes(first), kept);
  EXPECT_EQ(Bytes(f.File("Visitors @ Homers 2.HAL")).size(), kSavedLength);
  EXPECT_TRUE(fs::exists(f.File("Resume Previous Play - Visitors @ Homers 2.HAL")));

  // The first game goes on writing its own file without a question.
  f.game->situation.ClockSeconds = 580;
  f.Save(*f.game);
  EXPECT_EQ(f.prompt.History().size(), 1u);
  EXPECT_EQ(Bytes(f.File("Resume Previous Play - Visitors @ Homers.HAL")), kept);

  // A game resumed from the file writes it without asking.
  auto resumed = f.SecondGame();
  // These two fields are what tells a save that the file with this copy number already belongs to
  // the game, so it may be replaced without asking.
  resumed->resumePoint.SavedGameCopy = 1;
  resumed->resumePoint.SavedGameOwned = true;
  f.Save(*resumed);
  EXPECT_EQ(f.prompt.History().size(), 1u);

  // Yes: a third game replaces it.
  auto third = f.SecondGame();
  third->situation.ClockSeconds = 450;
  f.prompt.Script(PromptAnswer::Yes);
  f.Save(*third);
  ASSERT_EQ(f.prompt.History().size(), 2u);
  ASSERT_TRUE(ReadBoxScoreFile(f.folder.Path(), "Visitors @ Homers.HAL", *read, quiet));
  EXPECT_EQ(read->situation.Quarter, 3);
  EXPECT_EQ(read->situation.ClockSeconds, 450);

  // A game stopped at the end of the fourth quarter is over: replaced
  // without a question.
  third->situation.Quarter = 4;
  third->situation.ClockSeconds = 0;
  f.Save(*third);
  auto fourth = f.SecondGame();
  f.Save(*fourth);
  EXPECT_EQ(f.prompt.History().size(), 2u);
  ASSERT_TRUE(ReadBoxScoreFile(f.folder.Path(), "Visitors @ Homers.HAL", *read, quiet));
  // The third quarter at 500 seconds is the fourth game's state. The third game last saved the
  // fourth quarter at 0, so the file was replaced.
  EXPECT_EQ(read->situation.Quarter, 3);
  EXPECT_EQ(read->situation.ClockSeconds, 500);
}

TEST(SaveResumePoint, AFolderThatCannotBeWrittenIsToldOnceAndThePlayGoesOn) {
  struct Case {
    const char* what;
    // Damages the fixture's folder once the league is loaded, so that only the saves meet the
    // fault.
    std::function<void(const fs::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"read-only folder",
       [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); }},
      {"folder that is a file",
       [](const fs::path& folder) {
         fs::remove(folder);
         std::ofstream{folder};
       }},
  };
  for (const Case& c : cases) {
    SavedGameFixture f;
    ASSERT_TRUE(f.loaded);
    c.spoil(f.folder.Path());
    // Permissions bind no one running as the superuser.
    if (std::string(c.what) == "read-only folder" && ::geteuid() == 0) {
      // Full rights are given back before the fixture is destroyed on leaving this pass of the
      // loop.
      fs::permissions(f.folder.Path(), fs::perms::owner_all);
      continue;
    }
    for (int snap = 1; snap <= 3; ++snap) {
      f.Snap();
      f.Save(*f.game);
    }
    // Three plays of 20 seconds take the clock from 600 to 540, so a failed save did not hold up
    // the game. Three failures still give one message.
    EXPECT_EQ(f.game->situation.ClockSeconds, 540) << c.what;
    ASSERT_EQ(f.prompt.History().size(), 1u) << c.what;
    EXPECT_EQ(f.prompt.History()[0].title, "Saved Game") << c.what;
    EXPECT_FALSE(f.game->modes.SavingResumePoint);
    // In the second case the path is a plain file, which cannot be listed.
    if (fs::is_directory(f.folder.Path())) {
      fs::permissions(f.folder.Path(), fs::perms::owner_all);
      EXPECT_TRUE(FileNames(f.folder.Path()).empty()) << c.what;
    }
  }
}

TEST(SaveResumePoint, GamesThatCannotBeResumedWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(Game&, GameEnvironment&)> make;
  };
  // Each case changes one condition of a game that would otherwise be saved. In the second, side 2
  // already has the computer as coach, so changing side 1 leaves no human.
  const std::vector<Case> cases = {
      {"instant", [](Game& g, GameEnvironment&) { g.modes.InstantMode = true; }},
      {"computer only", [](Game& g, GameEnvironment&) { g.situation.CoachControl[1] = 'C'; }},
      {"over", [](Game& g, GameEnvironment&) { g.modes.GameOver = true; }},
      {"two folders", [](Game& g, GameEnvironment&) { g.modes.TwoFolderExhibition = true; }},
      {"internet client", [](Game&, GameEnvironment& env) { env.program.InternetClient = true; }},
  };
  for (const Case& c : cases) {
    SavedGameFixture f;
    ASSERT_TRUE(f.loaded);
    c.make(*f.game, f.league.Env());
    f.Snap();
    f.Save(*f.game);
    EXPECT_TRUE(FileNames(f.folder.Path()).empty()) << c.what;
    // No image was even built, so the refusal comes before the costly part of the save.
    EXPECT_EQ(f.marked.calls, 0) << c.what;
  }
}

// The check for a finished game reads the box score's own record.
TEST(SaveResumePoint, TheFinishedGameCheckReadsTheBoxScoreGameState) {
  EXPECT_EQ(kBoxGameStateAt, 300u);
  EXPECT_EQ(BoxGameState::kLength, 100);
  test::ExpectFields<BoxGameState>({{25, FieldKind::Byte, 1}, {26, FieldKind::Integer, 2}});
  // The resume records must start at or after the end of the box score, or writing them would
  // overwrite part of it.
  EXPECT_LE(kBoxScoreFileLength, kResumeRecordsAt);
}

}  // namespace
}  // namespace fb
