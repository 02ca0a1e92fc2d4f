/*
 * Creates, copies and backs up league folders under a temporary root, and checks both what lands
 * on disk and what the user is told. Small text files stand for league files, so a copy is judged
 * by reading its text back. The scripted prompt records the messages and supplies the answers,
 * which must be set before the call that asks. The backup tests extend the same fixture with a
 * league of two teams, and share its root and prompt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "office/LeagueFolders.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

void WriteText(const fs::path& path, std::string_view text) { ReplaceFileAtomically(path, text); }

// The marker tells a missing file from an empty one, a difference the backup and failed copy tests
// rely on.
std::string ReadText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class LeagueFolders : public testing::Test {
 protected:
  LeagueFolders() { fs::create_directories(seasons_); }

  // The league folder is left unset, because creating a league takes its place and name
  // separately. A test that loads a league must fill it in first.
  LeagueRulesContext RulesContext() const {
    LeagueRulesContext context;
    context.photosRoot = temp_ / "PlayerPhotos";
    return context;
  }

  // Everything under the temporary root, so that a name that escaped the
  // seasons folder shows.
  std::vector<std::string> Entries() const {
    // Directory order is not specified, so the relative names are sorted to make two listings
    // comparable.
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(temp_.Path()))
      names.push_back(fs::relative(e.path(), temp_.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder temp_;
  // Built from temp_, so it must stay declared after it.
  fs::path seasons_ = temp_ / "Seasons";
  ScriptedPrompt prompt_;
};

TEST_F(LeagueFolders, BlankLeagueHasDefaultRulesAndDivisionsAndLoadsBack) {
  // The blanks around the name are dropped, as the folder checked below shows.
  const auto league = CreateBlankLeague(seasons_, "  NewFolder ", RulesContext(), prompt_);
  ASSERT_TRUE(league.has_value());
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_EQ(league->folder, seasons_ / "NewFolder");
  EXPECT_EQ(league->rules.RulesYear, 2006);
  EXPECT_EQ(league->rules.GamesPerSeason, 16);
  EXPECT_EQ(league->rules.LeagueLevel, "P");

  // The loaders find a whole league and change nothing in it.
  auto context = RulesContext();
  context.leagueFolder = league->folder;
  const auto rules = LoadLeagueRules(context, prompt_);
  ASSERT_TRUE(rules.has_value());
  // Comparing the encoded records covers the whole of the rules, not only the three fields checked
  // above.
  EXPECT_EQ(EncodeRecord(rules->rules), EncodeRecord(league->rules));

  DivisionNameTable names;
  ASSERT_TRUE(EnsureDivisionNames(league->folder, names));
  // Entry 0 is unused; entries 1 to 3 and 4 to 6 are two runs of the same three names.
  const DivisionNameTable expected = {"", "East", "Central", "West", "East", "Central", "West"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(league->divisionNames, expected);

  LeagueTeamList teams;
  EXPECT_EQ(LoadLeagueTeamList(league->folder, teams, prompt_), TeamListLoadResult::Completed);
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) EXPECT_EQ(teams.TeamCities[slot], "");
  // The history was empty before the loads, so this shows that they had nothing to report or ask.
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(LeagueFolders, SecondBlankLeagueOfTheSameNameChangesNothing) {
  ASSERT_TRUE(CreateBlankLeague(seasons_, kDefaultBlankLeagueName, RulesContext(), prompt_));
  const auto cities = seasons_ / "NewFolder" / "CITY";
  // Puts a recognisable text in a file of the league, so that a second creation writing over it
  // would show.
  WriteText(cities, "Kept");
  EXPECT_FALSE(CreateBlankLeague(seasons_, "NewFolder", RulesContext(), prompt_));
  // The first creation reports nothing, so the one message belongs to the second.
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].title, "Folder already exists!");
  EXPECT_EQ(prompt_.History()[0].text, (seasons_ / "NewFolder").string() + " already exists!");
  EXPECT_EQ(ReadText(cities), "Kept");
}

TEST_F(LeagueFolders, UnsafeFolderNamesAreRefused) {
  fs::create_directories(seasons_ / "Season1985");
  // The source is an existing folder with a file in it, so the name is the only reason left for
  // refusing the copy.
  WriteText(seasons_ / "Season1985" / "TEAMS", "teams");
  const auto before = Entries();
  // Covers blank names, the two dot names, both kinds of separator, an absolute path and a drive
  // prefix.
  for (const std::string name : {"", "   ", ".", "..", "../Escape", "a/b", "a\\b", "/tmp/Escape", "C:Escape"}) {
    SCOPED_TRACE("name \"" + name + "\"");
    prompt_.ClearHistory();
    EXPECT_FALSE(CreateBlankLeague(seasons_, name, RulesContext(), prompt_));
    EXPECT_EQ(CopyLeagueFolder(seasons_ / "Season1985", seasons_, name, prompt_), LeagueCopyResult::Refused);
    // One message from each of the two calls, creation first.
    ASSERT_EQ(prompt_.History().size(), 2u);
    EXPECT_NE(prompt_.History()[0].text.find("cannot be used as a league folder name"), std::string::npos);
    EXPECT_EQ(Entries(), before);
  }
}

TEST_F(LeagueFolders, StoredLeagueIsTheOneTheSetUpLoads) {
  const auto folders = DataFoldersAt(temp_.Path());
  // The folders must exist before the set-up is loaded from them.
  ASSERT_TRUE(CreateDataFolders(folders));
  auto setup = LoadProgramSetup(folders, {}, prompt_);
  ASSERT_TRUE(setup.has_value());
  const auto league = CreateBlankLeague(folders.seasons, "Mine", RulesContext(), prompt_);
  ASSERT_TRUE(league.has_value());

  ASSERT_TRUE(StoreCurrentLeague(*setup, league->folder, prompt_));
  // Loaded into a second object, so the comparison is with what was stored on disk and not with
  // the set-up still in memory.
  const auto reloaded = LoadProgramSetup(folders, {}, prompt_);
  ASSERT_TRUE(reloaded.has_value());
  EXPECT_EQ(reloaded->LeagueFolder, league->folder);
}

TEST_F(LeagueFolders, CopyProposesASiblingWithB) {
  EXPECT_EQ(ProposedCopyName(seasons_ / "Season1985"), "Season1985b");
  // A path ending in a separator has an empty filename() in the standard library, yet the league's
  // name must still be found.
  EXPECT_EQ(ProposedCopyName(fs::path((seasons_ / "Season1985").string() + "/")), "Season1985b");
}

TEST_F(LeagueFolders, CopyTakesEveryFileButNotSubFolders) {
  const auto source = seasons_ / "Season1985";
  fs::create_directories(source / "Films");
  WriteText(source / "TEAMS", "teams");
  // The length of 8 is given because the text starts with a zero byte; without it the string would
  // end there and be empty. The copy must keep such bytes.
  WriteText(source / "FB3.1", std::string("\0\1roster", 8));
  WriteText(source / "Films" / "FILM.1", "film");

  EXPECT_EQ(CopyLeagueFolder(source, seasons_, "Season1985b  ", prompt_), LeagueCopyResult::Copied);
  const auto target = seasons_ / "Season1985b";
  EXPECT_EQ(ReadText(target / "TEAMS"), "teams");
  EXPECT_EQ(ReadText(target / "FB3.1"), std::string("\0\1roster", 8));
  EXPECT_FALSE(fs::exists(target / "Films"));
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_EQ(ReadText(source / "TEAMS"), "teams");

  // A second copy asks first; No keeps the folder as it is, Yes replaces
  // the files, under the spelling the folder already uses.
  fs::rename(target / "TEAMS", target / "teams");
  WriteText(target / "teams", "changed");
  // The answer must be waiting before the copy asks its question.
  prompt_.Script(PromptAnswer::No);
  EXPECT_EQ(CopyLeagueFolder(source, seasons_, "Season1985b", prompt_), LeagueCopyResult::Declined);
  EXPECT_EQ(prompt_.History().back().text, "Folder already exists, overwrite?");
  EXPECT_EQ(ReadText(target / "teams"), "changed");
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(CopyLeagueFolder(source, seasons_, "Season1985b", prompt_), LeagueCopyResult::Copied);
  EXPECT_EQ(ReadText(target / "teams"), "teams");
  // Where case is ignored both names exist but lead to the same file, which is allowed. The
  // equivalence is asked only when both exist, since it throws for missing files.
  EXPECT_FALSE(fs::exists(target / "TEAMS") && fs::exists(target / "teams") &&
               !fs::equivalent(target / "TEAMS", target / "teams"));
}

TEST_F(LeagueFolders, CopyRefusesAFileInTheWayAndSaysWhenNothingIsThere) {
  const auto source = seasons_ / "Empty";
  fs::create_directories(source);
  WriteText(seasons_ / "Blocker", "file");
  // No answer is scripted: a file under the target name is refused outright, without the question
  // about overwriting.
  EXPECT_EQ(CopyLeagueFolder(source, seasons_, "Blocker", prompt_), LeagueCopyResult::Refused);
  EXPECT_EQ(prompt_.History().back().title, "Folder already exists!");
  EXPECT_EQ(prompt_.History().back().text, (seasons_ / "Blocker").string() + " already exists!");
  EXPECT_EQ(ReadText(seasons_ / "Blocker"), "file");

  // An empty source still counts as copied. The target folder is made, and the message tells the
  // user that it stays empty.
  EXPECT_EQ(CopyLeagueFolder(source, seasons_, "Emptyb", prompt_), LeagueCopyResult::Copied);
  EXPECT_EQ(prompt_.History().back().text, "There are no files to install!");
  EXPECT_TRUE(fs::is_directory(seasons_ / "Emptyb"));
}

TEST_F(LeagueFolders, FailedCopyIsReportedAndLeavesWholeFiles) {
  const auto source = seasons_ / "League";
  fs::create_directories(source);
  WriteText(source / "TEAMS", "teams");
  WriteText(source / "SKED", "sked");
  const auto target = seasons_ / "Leagueb";
  // A folder where a file of the league must go cannot be replaced.
  fs::create_directories(target / "TEAMS" / "inside");
  WriteText(target / "Kept", "kept");
  prompt_.Script(PromptAnswer::Yes);
  EXPECT_EQ(CopyLeagueFolder(source, seasons_, "Leagueb", prompt_), LeagueCopyResult::Failed);
  EXPECT_EQ(prompt_.History().back().text.rfind("The league could not be copied to ", 0), 0u);
  EXPECT_EQ(ReadText(target / "Kept"), "kept");
  EXPECT_TRUE(fs::is_directory(target / "TEAMS"));
  const auto sked = ReadText(target / "SKED");
  // The order of copying is left open, so SKED may have been reached before the failure or not.
  // Half a file is never accepted.
  EXPECT_TRUE(sked == "sked" || sked == "<missing>");
}

class LeagueBackup : public LeagueFolders {
 protected:
  LeagueBackup() {
    fs::create_directories(league_);
    fs::create_directories(backup_);
    TeamCityTable cities;
    // Only slots 1 and 3 have a city, which leaves slot 2 as an unused team between them.
    cities[1] = "Alpha";
    cities[3] = "Gamma";
    // A prompt of its own for the saving, so that the tests can count the messages in prompt_ from
    // zero.
    ScriptedPrompt quiet;
    SaveCityList(league_, cities, quiet);
    cities_ = cities;
    WriteText(league_ / "FB3.1", "roster one");
    // Lower case on purpose: the roster must be found under this spelling, and the backup keeps
    // it.
    WriteText(league_ / "fb3.3", "roster three");
    WriteText(league_ / "FbScoutOffense", "offense");
    WriteText(league_ / "FbScoutDefense", "defense");
    WriteText(league_ / "FbRules", "rules");
    WriteText(league_ / "TEAMS", "teams");
    WriteText(league_ / "FbGamePlan", "plans");
  }

  fs::path league_ = seasons_ / "League";
  fs::path backup_ = temp_ / "Backup";
  TeamCityTable cities_;
};

TEST_F(LeagueBackup, CopiesTheRostersAndTheLeagueFiles) {
  ASSERT_TRUE(BackupLeague(league_, cities_, backup_, prompt_));
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].text, "Backup Complete!");
  EXPECT_EQ(prompt_.History()[0].title, "Backup Complete!");

  EXPECT_EQ(ReadText(backup_ / "FB3.1"), "roster one");
  EXPECT_EQ(ReadText(backup_ / "fb3.3"), "roster three");
  EXPECT_EQ(ReadText(backup_ / "FbRules"), "rules");
  EXPECT_EQ(ReadText(backup_ / "TEAMS"), "teams");
  EXPECT_EQ(ReadText(backup_ / "CITY"), ReadText(league_ / "CITY"));
  // Missing league files are made empty in the league, then copied.
  EXPECT_EQ(ReadText(league_ / "DRAFT.TXT"), "");
  EXPECT_EQ(ReadText(backup_ / "DRAFT.TXT"), "");
  EXPECT_EQ(ReadText(backup_ / "AGENTS-II"), "");
  // The game plans are in the league but are not part of the backup. Slot 2 has no city, so no
  // roster file appears for it either.
  EXPECT_FALSE(fs::exists(backup_ / "FbGamePlan"));
  EXPECT_FALSE(fs::exists(backup_ / "FB3.2"));
}

TEST_F(LeagueBackup, AMissingScoutingFileStopsTheBackup) {
  fs::remove(league_ / "FbScoutDefense");
  EXPECT_FALSE(BackupLeague(league_, cities_, backup_, prompt_));
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].text.rfind("The backup stopped: FbScoutDefense could not be copied.", 0), 0u);
  // Unlike DRAFT.TXT, a missing scouting file is not made empty in the league; the backup stops
  // instead.
  EXPECT_FALSE(fs::exists(league_ / "FbScoutDefense"));
}

}  // namespace
}  // namespace fb
