/*
 * Runs the start-up steps against real files in temporary folders. The first tests call single
 * helpers: restoring the phrase file, trimming the league folder and reporting a damaged results
 * file. The fixture tests then point the data root at an empty folder and go through initialize,
 * load and activate in that order, sharing one program state, league and prompt. They check what
 * ends up on disk as well as in memory, because the marks that keep work from being done twice
 * must outlive the run.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/StartUp.h"
#include "platform/RecordFile.h"
#include "store/TeamNameRules.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The fill character lets a test tell afterwards which file a copy came from. A length of 0 still
// creates the file, which is not the same case as a missing one.
void StartUpWriteBytes(const fs::path& path, std::size_t length, char fill = 'x') {
  std::ofstream(path, std::ios::binary) << std::string(length, fill);
}

// Source flag 0 means libzip neither copies nor frees the buffer, and it reads the data only in
// zip_close, so content must stay alive until then. An ASSERT that fails in here leaves this
// helper only; the calling test goes on.
void StartUpMakeZip(const fs::path& path, const std::string& name, const std::string& content) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
  ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
  ASSERT_EQ(zip_close(z), 0);
}

// Reads the first record back from the file, so the tests see what was really saved and not what
// the program state holds in memory.
ProgramSetupRecord SetupOnDisk(const fs::path& programFolder) {
  std::array<std::uint8_t, ProgramSetupRecord::kLength> bytes{};
  ReadRecord(programFolder / kProgramSetupFileName, ProgramSetupRecord::kLength, 1, bytes);
  return DecodeRecord<ProgramSetupRecord>(bytes);
}

struct PhraseCase {
  std::optional<std::size_t> working;  // nullopt: no working file
  std::size_t shipped;
  bool copied;
};

class PhraseRestore : public ::testing::TestWithParam<PhraseCase> {};

// The cases pin down both limits. A working file of 999 bytes is replaced and one of 1000 is kept;
// a shipped file of 1001 bytes is copied and one of 1000 is not, even when no working file exists.
// With 200 against an empty shipped file the short working copy stays, since replacing it would
// lose the little there is.
TEST_P(PhraseRestore, CopiesTheShippedFileOnlyOverAMissingOrShortOne) {
  const PhraseCase c = GetParam();
  test::TempFolder program;
  if (c.working) StartUpWriteBytes(program / "DEvid.UDi", *c.working, 'w');
  StartUpWriteBytes(program / "FBpbp", c.shipped, 's');

  EXPECT_EQ(RestorePhraseTable(program.Path()), c.copied);
  const auto working = ReadWholeFile(program / "DEvid.UDi", test::kAnyTestFileLength);
  if (c.copied) {
    ASSERT_TRUE(working);
    EXPECT_EQ(working->size(), c.shipped);
    // The length alone would not prove the copy; the first byte shows that the content is the
    // shipped one.
    EXPECT_EQ(working->front(), 's');
  } else if (c.working) {
    ASSERT_TRUE(working);
    EXPECT_EQ(working->size(), *c.working);
  } else {
    EXPECT_FALSE(working);
  }
}

INSTANTIATE_TEST_SUITE_P(StartUp, PhraseRestore,
                         ::testing::Values(PhraseCase{std::nullopt, 1001, true}, PhraseCase{0, 1001, true},
                                           PhraseCase{999, 5000, true}, PhraseCase{std::nullopt, 1000, false},
                                           PhraseCase{1000, 5000, false}, PhraseCase{200, 0, false}));

// A path with a trailing separator has an extra empty last element and does not compare equal to
// the same path without it, so folders must be normalised before they are compared. The root is
// the edge case: its only separator has to stay.
TEST(StartUp, LeagueFolderLosesExtraTrailingSeparators) {
  EXPECT_EQ(NormalizeLeagueFolder("/data/Seasons/2018/"), fs::path("/data/Seasons/2018"));
  EXPECT_EQ(NormalizeLeagueFolder("/data/Seasons/2018//"), fs::path("/data/Seasons/2018"));
  EXPECT_EQ(NormalizeLeagueFolder("/data/Seasons/2018"), fs::path("/data/Seasons/2018"));
  EXPECT_EQ(NormalizeLeagueFolder("/"), fs::path("/"));
}

TEST(StartUp, AResultsFileOfNoWholeNumberOfGamesIsReportedAtOpening) {
  // 560 is 7 * 80 and passes, 520 leaves 40 over and 561 leaves 1 over. For 0 no file is written
  // at all, so that round covers a league without results.
  for (std::size_t length : {0u, 560u, 520u, 561u}) {
    SCOPED_TRACE(length);
    test::TempFolder league;
    if (length > 0) StartUpWriteBytes(league / "SCORES", length);
    ScriptedPrompt prompt;
    ReportDamagedGameResults(league.Path(), prompt);
    if (length % 80 == 0) {
      EXPECT_TRUE(prompt.History().empty());
      continue;
    }
    ASSERT_EQ(prompt.History().size(), 1u);
    EXPECT_NE(prompt.History()[0].text.find("is " + std::to_string(length) + " bytes long"), std::string::npos)
        << prompt.History()[0].text;
    EXPECT_EQ(fs::file_size(league / "SCORES"), length) << "the file is left as it is";
  }
}

// The constructor body runs after the members exist, so the temporary root is there when the
// variable is set, and the variable must be set before LocateDataRoot is called. The destructor
// clears it so that later tests do not inherit a folder that has been removed.
class FreshStart : public ::testing::Test {
 protected:
  FreshStart() {
    setenv("FB_DATA_ROOT", root_.Path().c_str(), 1);
    state_.folders = DataFoldersAt(LocateDataRoot());
  }
  ~FreshStart() override { unsetenv("FB_DATA_ROOT"); }

  // Initialize has to come first: Load works on the state it leaves and switches from the program
  // folder to the stored season folder.
  void InitializeAndLoad(std::vector<std::string> voices = {}) {
    StartUpInitialize(state_, league_, prompt_);
    StartUpLoad(state_, league_, std::move(voices), prompt_);
  }

  // Counts only prompts whose text and title both equal the question, so other messages in the
  // history do not disturb the count.
  int StadiumQuestionsAsked() const {
    int asked = 0;
    for (const auto& shown : prompt_.History())
      if (shown.text == kStadiumPackageQuestion && shown.title == kStadiumPackageQuestion) ++asked;
    return asked;
  }

  test::TempFolder root_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_{PromptAnswer::No};
};

TEST_F(FreshStart, MakesTheFoldersAndTheProgramFilesAndKeepsTheSeasonsRootAsLeague) {
  InitializeAndLoad({"Voice A", "Voice B"});

  const DataFolders& f = state_.folders;
  EXPECT_EQ(f.root, root_.Path());
  for (const fs::path& p :
       {f.root, f.photos, f.logos, f.stadiums, f.sounds, f.seasons, f.playDiagrams, f.uniforms, f.program})
    EXPECT_TRUE(fs::is_directory(p)) << p;
  // The shipped phrase file stands in for the missing working copy.
  EXPECT_EQ(FileLength(f.program / "DEvid.UDi"), FileLength(f.program / "FBpbp"));
  // Equal lengths alone would also hold for two useless files, so the size is checked against the
  // restore limit as well.
  EXPECT_GT(FileLength(f.program / "DEvid.UDi"), kPhraseRestoreThreshold);
  EXPECT_EQ(FileLength(f.program / kProgramSetupFileName), static_cast<std::uintmax_t>(ProgramSetupRecord::kLength));
  EXPECT_EQ(FileLength(f.program / "FBPARKS"), 65u) << "the neutral park alone";
  EXPECT_GE(state_.parks.ParkCount, 1);
  EXPECT_TRUE(state_.eraTablesBuilt);
  EXPECT_GT(state_.eraTables.EraGames(1, 2000), 0);
  // The team-name rules are read from the program folder's copy.
  EXPECT_TRUE(fs::exists(f.program / std::string(kTeamNameRulesFileName)));
  EXPECT_TRUE(state_.teamNameRules.Applies(TeamNameRuleKind::StandsLeap, "Green Bay", 1996));

  // Initialize loads the divisions and rules with the program folder as the
  // league folder; Load then takes the stored season folder.
  EXPECT_TRUE(fs::exists(f.program / "DIVISION"));
  EXPECT_TRUE(fs::exists(f.program / kLeagueRulesFileName));
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), f.seasons);
  EXPECT_TRUE(fs::exists(f.seasons / "DIVISION"));
  EXPECT_EQ(league_.teams.DivisionNames[1], "East");
  EXPECT_EQ(state_.speechVoices, (std::vector<std::string>{"Voice A", "Voice B"}));
  EXPECT_FALSE(state_.GameInProgress);
  EXPECT_TRUE(state_.NewsRebuildPending);
}

TEST_F(FreshStart, FirstActivationUnpacksTheMediaOnceAndSavesItsMark) {
  CreateDataFolders(state_.folders);
  // The folders are created ahead of start-up so that the package already lies in the program
  // folder when activation looks for it.
  StartUpMakeZip(state_.folders.program / "FootballSoundPackage.zip", "Whistle.wav", "tweet");
  InitializeAndLoad();
  // Initialize and load must leave the package alone; the mark is set by the activation that
  // unpacks it.
  EXPECT_NE(SetupOnDisk(state_.folders.program).MediaUnpackedMark, kMediaUnpackedMark);

  // The scripted Yes answers the stadium question, which is what makes the first result ask for
  // the package page to be opened.
  prompt_.Script(PromptAnswer::Yes);
  const ActivationResult first = StartUpActivate(state_, league_, prompt_);
  EXPECT_EQ(first.stop, ActivationStop::Completed);
  EXPECT_TRUE(first.mediaUnpacked);
  EXPECT_TRUE(first.openStadiumPackagePage);
  EXPECT_EQ(StadiumQuestionsAsked(), 1);
  EXPECT_TRUE(fs::exists(state_.folders.sounds / "Whistle.wav"));
  const ProgramSetupRecord saved = SetupOnDisk(state_.folders.program);
  EXPECT_EQ(saved.MediaUnpackedMark, kMediaUnpackedMark);
  // The season installer comes with a later window: its mark stays unset.
  EXPECT_NE(saved.SeasonInstallerShownMark, kSeasonInstallerShownMark);
  // The unpacking works in the program folder; the season folder stays open
  // and stored.
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), state_.folders.seasons);
  EXPECT_EQ(NormalizeLeagueFolder(saved.StoredLeagueFolder), state_.folders.seasons);

  // Removing the unpacked file makes a second unpacking visible: it would bring the file back. The
  // saved mark has to prevent that, and the question must not be asked again, so the count stays
  // at 1.
  fs::remove(state_.folders.sounds / "Whistle.wav");
  const ActivationResult second = StartUpActivate(state_, league_, prompt_);
  EXPECT_EQ(second.stop, ActivationStop::Completed);
  EXPECT_FALSE(second.mediaUnpacked);
  EXPECT_FALSE(second.openStadiumPackagePage);
  EXPECT_EQ(StadiumQuestionsAsked(), 1);
  EXPECT_FALSE(fs::exists(state_.folders.sounds / "Whistle.wav"));
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), state_.folders.seasons)
      << "the next load of the set-up brings the season folder back";
  EXPECT_EQ(state_.DataRootFolder, state_.folders.root);
}

TEST_F(FreshStart, ActivationStopsEarlyWhileAGameOrItsWindowsAreOpen) {
  InitializeAndLoad();
  struct Case {
    const char* name;
    void (*set)(ProgramState&);
    ActivationStop stop;
  };
  const Case cases[] = {
      {"game window", [](ProgramState& s) { s.windows.gameWindow = true; }, ActivationStop::WindowsOpen},
      {"roster window", [](ProgramState& s) { s.windows.rosterWindow = true; }, ActivationStop::WindowsOpen},
      {"model window", [](ProgramState& s) { s.windows.modelWindow = true; }, ActivationStop::WindowsOpen},
      {"penalty window", [](ProgramState& s) { s.windows.penaltyWindow = true; }, ActivationStop::WindowsOpen},
      {"game in progress", [](ProgramState& s) { s.GameInProgress = true; }, ActivationStop::GameRunning},
      {"instant mode", [](ProgramState& s) { s.InstantMode = true; }, ActivationStop::GameRunning},
      {"internet client", [](ProgramState& s) { s.InternetClient = true; }, ActivationStop::GameRunning},
  };
  // Each case works on its own copy of the state, so one flag does not carry over into the next.
  // Joining an empty name to the path adds a trailing separator; its removal proves that the
  // folder is normalised before activation stops.
  for (const Case& c : cases) {
    ProgramState state = state_;
    state.setup.LeagueFolder = state.folders.seasons / "";
    c.set(state);
    const ActivationResult result = StartUpActivate(state, league_, prompt_);
    EXPECT_EQ(result.stop, c.stop) << c.name;
    EXPECT_FALSE(result.mediaUnpacked) << c.name;
    EXPECT_EQ(state.setup.LeagueFolder, state.folders.seasons) << c.name << ": the folder is still normalised";
  }
  EXPECT_EQ(StadiumQuestionsAsked(), 0);

  // A finished game no longer holds the activation up.
  state_.GameInProgress = true;
  state_.GameOver = true;
  EXPECT_EQ(StartUpActivate(state_, league_, prompt_).stop, ActivationStop::Completed);
  EXPECT_FALSE(state_.GameInProgress);
}

TEST_F(FreshStart, AnEraTableThatCannotBeBuiltIsReported) {
  CreateDataFolders(state_.folders);
  // A folder in the era file's place cannot be replaced by the rows.
  fs::create_directories(state_.folders.program / "Football Era.txt");

  // Called directly instead of through the full start-up, so the one message in the history can
  // only come from loading the set-up.
  LoadSetup(state_, prompt_);

  EXPECT_FALSE(state_.eraTablesBuilt);
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].title, kEraTableTitle);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The wording after it may vary, but it must name the file.
  EXPECT_EQ(prompt_.History()[0].text.rfind("The era table could not be built. Every league average by season reads 0 "
                                            "until it is built.\n",
                                            0),
            0u)
      << prompt_.History()[0].text;
  EXPECT_NE(prompt_.History()[0].text.find("Football Era.txt"), std::string::npos);
}

}  // namespace
}  // namespace fb
