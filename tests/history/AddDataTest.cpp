/*
 * Adds generated season folders to an encyclopedia on disk and checks the files, the prompts shown
 * and the result returned. AddDataLeague provides the league, a scripted prompt and the
 * encyclopedia names; a test alters roster or team files byte by byte, runs AddDataToEncyclopedia
 * and reads the encyclopedia back. Player seasons are blocks of 700 bytes, 75 to a team, and team
 * seasons are records of 420 bytes, which is where the expected lengths and counts come from. The
 * league that is open in the program must come through unchanged.
 */
#include <gtest/gtest.h>

#include "history/AddData.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

// Joins title and text of each message shown, so that one comparison covers the wording, the
// number and the order of the prompts.
std::vector<std::string> TextsOf(const ScriptedPrompt& prompt) {
  std::vector<std::string> texts;
  for (const auto& shown : prompt.History()) texts.push_back(shown.title + " | " + shown.text);
  return texts;
}

// A generated league opened as the program opens it, with the default
// encyclopedia names in a data root of its own.
struct AddDataLeague : test::DemoSeason {
  explicit AddDataLeague(int teams) : DemoSeason(teams, 7) {
    program.DataRootFolder = league.Root();
    // The current encyclopedia is counted from 1 but EncName from 0, so number 1 is EncName[0].
    // The loop keeps to this: element 1 is named "FbEncyclopedia 2".
    program.setup.record.CurrentEncyclopedia = 1;
    program.setup.record.EncName[0] = "FbEncyclopedia";
    for (std::size_t n = 1; n < program.setup.record.EncName.size(); ++n)
      program.setup.record.EncName[n] = "FbEncyclopedia " + std::to_string(n + 1);
  }

  // Splits the league's folder into its parent and its own name, the form in which the choices
  // take season folders. Player and team data are left at their defaults, which ask for both, as
  // the first test's prompt shows.
  AddDataChoices Choices() const {
    AddDataChoices choices;
    choices.seasonsFolder = Folder().parent_path();
    choices.folders = {Folder().filename().string()};
    return choices;
  }

  // Works the paths out anew from the current setup. The result is dereferenced unchecked, so
  // CurrentEncyclopedia must name a valid encyclopedia.
  EncyclopediaFileSet Files() const { return *CurrentEncyclopediaFiles(program.setup.record, program.DataRootFolder); }

  int SeasonYear() const { return season.teams.CompareTeams[1].seasonYear; }

  // Members are built after the base class, so the program and prompt of DemoSeason already exist
  // when they are handed over here.
  EncyclopediaWork work{program, prompt};
};

// Flattens the team records, cities and rules of a league into one run of bytes, so that a change
// to any of them between two calls shows up in a single comparison.
std::vector<std::uint8_t> LeagueImage(const League& league) {
  std::vector<std::uint8_t> bytes;
  for (const TeamRecord& team : league.teams.CompareTeams) {
    const auto image = EncodeRecord(team);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  for (int t = 1; t <= kTeamSlotCount; ++t)
    bytes.insert(bytes.end(), league.teams.TeamCities[t].begin(), league.teams.TeamCities[t].end());
  const auto rules = EncodeRecord(league.rules);
  bytes.insert(bytes.end(), rules.begin(), rules.end());
  return bytes;
}

TEST(AddData, WholeSeasonFolderGoesInWithoutTouchingTheOpenLeague) {
  AddDataLeague fx(28);
  // An old block of 700 bytes that the deletion must remove. Were it left in place, the player
  // file would end up 700 bytes longer than expected below.
  WriteAtCuttingBack(fx.Files().player, 0, std::vector<std::uint8_t>(700, 9));
  const fs::path leagueFolder = fx.program.setup.LeagueFolder;
  const int sideOneYear = fx.program.SideOneSeasonYear;
  const auto openLeague = LeagueImage(fx.season);
  // Five teams have played; the other 23 stand at 0-0-0 and give no
  // team-season.
  const std::vector<int> played = {2, 3, 7, 19, 28};
  const fs::path teamsFile = ResolveInFolder(fx.Folder(), "TEAMS");
  for (const int t : played) {
    // The whole record is read, patched and written back, so the other bytes of the team stay as
    // generated. The 3 in byte 60 returns later as the games won.
    auto record = ReadRecords(teamsFile, 420, t, 1);
    record[60] = 3;
    record[62] = 1;
    WriteRecords(teamsFile, 420, t, record);
  }
  const int teamsPlayed = static_cast<int>(played.size());
  // Figures left behind an empty slot of team 1 must not become a season.
  WriteRecords(ResolveInFolder(fx.Folder(), RosterFileName(1)), 100, 7 * 75 - 5, std::vector<std::uint8_t>(600, 0x11));

  AddDataChoices choices = fx.Choices();
  choices.deleteCurrentFirst = true;
  std::vector<AddDataProgress> progress;
  const AddDataResult result = AddDataToEncyclopedia(choices, fx.season.rules, fx.work,
                                                     [&](const AddDataProgress& p) { progress.push_back(p); });

  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  EXPECT_TRUE(result.emptied);
  EXPECT_EQ(TextsOf(fx.prompt),
            (std::vector<std::string>{
                "Confirm Data Addition. | Add PLAYER and TEAM data to the encyclopedia FbEncyclopedia?",
                "Please Confirm! | Delete Current Encyclopedia?", "Tolvane | Encyclopedia Update Complete!"}));
  // 2100 blocks of 700 bytes.
  EXPECT_EQ(FileLength(fx.Files().player), 1'470'000U);
  EXPECT_EQ(FileLength(fx.Files().team), 420U * static_cast<std::uintmax_t>(teamsPlayed));
  // 28 teams with 75 slots each make 2100. Teams that have not played and empty slots count here
  // too; only the team seasons depend on games played.
  EXPECT_EQ(result.playerSeasonsAdded, 2100);
  EXPECT_EQ(result.teamSeasonsAdded, teamsPlayed);
  const auto teams = ReadTeamSeasons(fx.Files().team);
  ASSERT_EQ(teams.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    // Team seasons are written in order of team number, so entry i belongs to played[i].
    EXPECT_EQ(teams[i].abbreviation, fx.season.teams.CompareTeams[static_cast<std::size_t>(played[i])].abbreviation);
    EXPECT_EQ(teams[i].won, 3);
  }

  const std::string year = std::to_string(fx.SeasonYear());
  ASSERT_TRUE(result.seasons);
  EXPECT_EQ(result.seasons->entries, (std::vector<std::string>{year, "Seasons: All 1"}));
  EXPECT_EQ(result.includedYears, std::vector<std::string>{year + " (Player)"});
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().folder, 1);
  EXPECT_EQ(progress.back().folderCount, 1);
  EXPECT_EQ(progress.back().team, 28);
  EXPECT_EQ(progress.back().teamCount, 28);

  // Every slot carries the team's season; an empty slot nothing else but its
  // player record.
  int emptySlots = 0;
  ForEachPlayerSeason(fx.Files().player, [&](int k, std::span<const std::uint8_t> block) {
    // A year is stored in one byte as its distance from 1850, so 1975 would be 125. Byte 191 of
    // the block is byte 91 of its second 100-byte record.
    EXPECT_EQ(1850 + block[191], fx.SeasonYear()) << k;
    // A slot is empty when the 15 bytes from 50 to 64 hold nothing but blanks or zeros.
    const bool empty =
        std::all_of(block.begin() + 50, block.begin() + 65, [](std::uint8_t b) { return b == ' ' || b == 0; });
    if (empty) {
      ++emptySlots;
      // The six records behind the player's own. In team 1, slot 75 begins at record 7 * 75 - 6 =
      // 519, so the 0x11 bytes written from record 520 on lie exactly here and must come out as 0;
      // only the year byte is set.
      for (std::size_t i = 100; i < 700; ++i) {
        if (i != 191) {
          EXPECT_EQ(block[i], 0) << k << " " << i;
        }
      }
    }
    return true;
  });
  EXPECT_GT(emptySlots, 0);

  // Reading another season must not leave its folder or year behind in the program state.
  EXPECT_EQ(fx.program.setup.LeagueFolder, leagueFolder);
  EXPECT_EQ(fx.program.SideOneSeasonYear, sideOneYear);
  EXPECT_EQ(LeagueImage(fx.season), openLeague);
}

TEST(AddData, ChecksAndAnswersThatStopTheAddingLeaveTheFilesAlone) {
  AddDataLeague fx(2);
  // A player file exists beforehand and a team file does not, so each case can show both that
  // nothing was altered and that nothing was created.
  WriteAtCuttingBack(fx.Files().player, 0, std::vector<std::uint8_t>(700, 9));
  const auto before = ReadWholeFile(fx.Files().player, 1000);

  struct Case {
    std::vector<std::string> folders;
    bool player, team, erase;
    std::vector<PromptAnswer> answers;
    std::vector<std::string> shown;
  };
  const std::string folder = fx.Folder().filename().string();
  // The first two cases stop before any question and script no answer. The last one confirms the
  // adding but refuses the deletion, which must stop the whole run and not just the deleting.
  const std::vector<Case> cases = {
      {{}, true, true, false, {}, {"Tolvane | You must select at least one season folder."}},
      {{folder}, false, false, false, {}, {"Invalid Choice! | You must select player data, team data, or both!"}},
      {{folder},
       true,
       false,
       false,
       {PromptAnswer::No},
       {"Confirm Data Addition. | Add PLAYER data to the encyclopedia FbEncyclopedia?"}},
      {{folder},
       false,
       true,
       true,
       {PromptAnswer::Yes, PromptAnswer::No},
       {"Confirm Data Addition. | Add TEAM data to the encyclopedia FbEncyclopedia?",
        "Please Confirm! | Delete Current Encyclopedia?"}},
  };
  for (const Case& c : cases) {
    // One league serves all the cases, so the messages of the case before have to go first; the
    // answers are then queued in the order of the questions.
    fx.prompt.ClearHistory();
    for (const PromptAnswer answer : c.answers) fx.prompt.Script(answer);
    AddDataChoices choices = fx.Choices();
    choices.folders = c.folders;
    choices.addPlayerData = c.player;
    choices.addTeamData = c.team;
    choices.deleteCurrentFirst = c.erase;
    const AddDataResult result = AddDataToEncyclopedia(choices, fx.season.rules, fx.work);
    EXPECT_NE(result.outcome, MaintenanceOutcome::Done);
    EXPECT_EQ(TextsOf(fx.prompt), c.shown);
    EXPECT_EQ(ReadWholeFile(fx.Files().player, 1000), before);
    EXPECT_FALSE(fs::exists(fx.Files().team));
  }
}

// A folder that cannot be read is named and left out; the others go in.
TEST(AddData, UnreadableFoldersAreLeftOutAndTheRestAdded) {
  AddDataLeague fx(2);
  AddDataChoices choices = fx.Choices();
  // The list is built with its own copy of the league's folder name before the assignment replaces
  // the old contents. The good folder stands last, so the run must go on after two failures.
  choices.folders = {"../Program", "Gone", choices.folders[0]};
  const AddDataResult result = AddDataToEncyclopedia(choices, fx.season.rules, fx.work);
  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  EXPECT_EQ(result.foldersLeftOut, (std::vector<std::string>{"../Program", "Gone"}));
  // Two teams of 75 slots, from the one folder that could be read.
  EXPECT_EQ(result.playerSeasonsAdded, 150);
  const auto texts = TextsOf(fx.prompt);
  // The two folders left out are named in the order given, between the opening question and the
  // closing message.
  ASSERT_EQ(texts.size(), 4U);
  EXPECT_NE(texts[1].find("../Program"), std::string::npos);
  EXPECT_NE(texts[2].find("Gone"), std::string::npos);
  // Looking for a missing folder must not create it.
  EXPECT_FALSE(fs::exists(choices.seasonsFolder / "Gone"));
}

// A team is taken as a season team, and every slot stamped with its season,
// from 20 players of its own season on.
TEST(AddData, SeasonStampNeedsTwentyPlayersOfTheTeamsSeason) {
  // The two sides of the limit: 19 players of the team's season are one too few, 20 are just
  // enough.
  for (const int ownSeason : {19, 20}) {
    AddDataLeague fx(2);
    const int year = fx.SeasonYear();
    const fs::path roster = fx.Folder() / RosterFileName(1);
    // Every player of team 1 after the first `ownSeason` moves to the season
    // before.
    std::vector<int> moved;
    // The tests in the condition below run from left to right, so own goes up only for a placed
    // player whose byte 2 is 1. The first 19 or 20 of those are skipped and the later ones moved.
    for (int p = 1, own = 0; p <= 75; ++p) {
      // Each slot takes seven records of 100 bytes, so player 1 starts at record 1 and player 2 at
      // record 8. Two records are read: the player's own and the one that holds the year.
      auto player = ReadRecords(roster, 100, 7 * p - 6, 2);
      const bool placed =
          std::any_of(player.begin() + 50, player.begin() + 65, [](std::uint8_t b) { return b != ' ' && b != 0; });
      if (player[2] != 1 || !placed || ++own <= ownSeason) continue;
      player[100 + 91] = static_cast<std::uint8_t>(year - 1 - 1850);
      WriteRecords(roster, 100, 7 * p - 6, player);
      moved.push_back(p);
    }
    // With nobody moved, the loop over the moved players would pass without checking anything.
    ASSERT_FALSE(moved.empty());

    AddDataChoices choices = fx.Choices();
    choices.addTeamData = false;
    ASSERT_EQ(AddDataToEncyclopedia(choices, fx.season.rules, fx.work).outcome, MaintenanceOutcome::Done);
    // Element 0 stays unused so that slots 1 to 75 index it directly. The first 75 blocks are team
    // 1's, and the walk ends there by returning false.
    std::vector<int> years(76);
    ForEachPlayerSeason(fx.Files().player, [&](int k, std::span<const std::uint8_t> block) {
      if (k <= 75) years[static_cast<std::size_t>(k)] = 1850 + block[191];
      return k < 75;
    });
    // With 20 players the team's year overwrites even the moved ones; with 19 each slot keeps the
    // year it had, and the empty slot's zero byte reads as 1850.
    for (const int p : moved) EXPECT_EQ(years[static_cast<std::size_t>(p)], ownSeason == 20 ? year : year - 1) << p;
    EXPECT_EQ(years[75], ownSeason == 20 ? year : 1850) << "an empty slot";
  }
}

TEST(AddDataLists, SeasonFoldersAndIncludedYears) {
  test::TempFolder folder;
  for (const std::string name : {"1975 Season", "Alpha", "zeta"}) fs::create_directories(folder.Path() / name);
  // A plain file beside the folders, which the list must leave out.
  WriteAtCuttingBack(folder.Path() / "NotAFolder", 0, std::vector<std::uint8_t>(3, 1));
  EXPECT_EQ(ListSeasonFolders(folder.Path()), (std::vector<std::string>{"1975 Season", "Alpha", "zeta"}));
  EXPECT_TRUE(ListSeasonFolders(folder.Path() / "missing").empty());

  EncyclopediaYears years{};
  // Years are flagged by their distance from 1850, so 2100 is element 250. 1919 is flagged but not
  // listed, while 1920 and 2100 are, which fixes both ends of the range.
  for (const int year : {1919, 1920, 1975, 2100}) years[static_cast<std::size_t>(year - 1850)] = true;
  EXPECT_EQ(IncludedYearsList(years), (std::vector<std::string>{"1920 (Player)", "1975 (Player)", "2100 (Player)"}));
}

}  // namespace
}  // namespace fb
