/*
 * Checks how encyclopedia files are listed, read, extended, blanked and found on disk, working on
 * real files in a temporary folder. Each test builds its own EncyclopediaRoot, fills it with
 * made-up seasons and then looks at lengths, raw bytes or decoded records. A player-season takes
 * 700 bytes and a team-season 420, and the offsets in the tests are built on those two sizes. The
 * tests on refused input also check that no season was visited or that the folder tree stayed as
 * it was.
 */
#include <gtest/gtest.h>

#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaFixture.h"
#include "history/EncyclopediaMaintenance.h"
#include "history/EncyclopediaNames.h"
#include "platform/RecordFile.h"

namespace fb {
namespace {

using test::EncyclopediaRoot;
using test::SeasonFixture;

// Nine seasons go in and three years come out: 1975 is carried by three seasons but listed once,
// and 1991 drops out because team number 193 is not counted.
TEST(EncyclopediaSeasonsList, ListsCountedYearsInOrderWithTheSummaryLast) {
  EncyclopediaRoot enc;
  enc.AddPlayers({{.year = 1976},
                  {.year = 1975},
                  {.year = 1975},
                  {.year = 1975},
                  {.year = 1980, .games = 0},  // not played: not listed
                  {.year = 1899},              // before 1900: not listed
                  {.year = 1900},
                  {.year = 1990, .team = 0},  // deleted or empty slot
                  {.year = 1991, .team = 193}});
  const SeasonsIncluded seasons = BuildSeasonsIncludedList(enc.Files().player);
  EXPECT_EQ(seasons.entries, (std::vector<std::string>{"1900", "1975", "1976", "Seasons: All 3"}));
  EXPECT_EQ(seasons.shownText, "Seasons: 3");
  // years is indexed from 1850, so 1975 is element 125. A year left out of the list keeps its
  // element false, as 1980 does at 130.
  EXPECT_TRUE(seasons.years[1975 - 1850]);
  EXPECT_FALSE(seasons.years[1980 - 1850]);
}

// With no seasons the shown text is empty, not a count of 0. Listing also has a side effect: the
// player file exists afterwards although nothing was appended.
TEST(EncyclopediaSeasonsList, EmptyOrMissingFileListsNoneAndCreatesTheFile) {
  EncyclopediaRoot enc;
  const SeasonsIncluded seasons = BuildSeasonsIncludedList(enc.Files().player);
  EXPECT_EQ(seasons.entries, std::vector<std::string>{"None"});
  EXPECT_EQ(seasons.shownText, "");
  EXPECT_TRUE(std::filesystem::exists(enc.Files().player));
}

TEST(EncyclopediaAppend, PlayerSeasonsFollowTheLastRecordAndTeamSeasonsTheLastWholeRecord) {
  EncyclopediaRoot enc;
  enc.AddPlayers({{.year = 1974}, {.year = 1975}});
  // Two seasons of 700 bytes, so the third must begin at byte 1400, right behind them.
  ASSERT_EQ(FileLength(enc.Files().player), 1400U);
  enc.AddPlayers({{.year = 1976, .fullName = "Third,Tom"}});
  // Records 15 to 21.
  const auto bytes = enc.Bytes(enc.Files().player);
  ASSERT_EQ(bytes.size(), 2100U);
  const auto third = test::SeasonImages({{.year = 1976, .fullName = "Third,Tom"}});
  EXPECT_TRUE(std::equal(third.begin(), third.end(), bytes.begin() + 1400));

  enc.AddTeams({1974, 1975, 1976});
  // Three team-seasons of 420 bytes; the next one becomes the fourth and is read back at index 3.
  ASSERT_EQ(FileLength(enc.Files().team), 1260U);
  enc.AddTeams({1977});
  const auto teams = ReadTeamSeasons(enc.Files().team);
  ASSERT_EQ(teams.size(), 4U);
  EXPECT_EQ(teams[3].seasonYear, 1977);
}

TEST(EncyclopediaAppend, PartialLastBlocksReadAsZerosAndAppendsSkipPastThem) {
  EncyclopediaRoot enc;
  auto player = test::SeasonImages({{.year = 1975}, {.year = 1976}});
  // Cuts the second season in half. Its year sits at byte 191, before the cut at 350, so the
  // visitor still sees 1976 and the bytes after the cut come as zeros.
  player.resize(700 + 350);
  WriteAtCuttingBack(enc.Files().player, 0, player);
  std::vector<int> years;
  std::vector<std::uint8_t> lastBlock;
  ForEachPlayerSeason(enc.Files().player, [&](int, std::span<const std::uint8_t> block) {
    years.push_back(1850 + block[191]);
    lastBlock.assign(block.begin(), block.end());
    return true;
  });
  ASSERT_EQ(years, (std::vector<int>{1975, 1976}));
  EXPECT_TRUE(std::all_of(lastBlock.begin() + 350, lastBlock.end(), [](std::uint8_t b) { return b == 0; }));
  // Ten records and a half: the next season starts at record 12.
  enc.AddPlayers({{.year = 1977}});
  // The file had 1050 bytes. Records are 100 bytes long, so the new season starts at byte 1100 and
  // 50 bytes are skipped.
  EXPECT_EQ(FileLength(enc.Files().player), 1100U + 700U);

  auto team = test::TeamSeasonImages({1975, 1976});
  // Leaves 50 bytes of the second record. The year is stored at bytes 56 and 57 of a team-season,
  // past the cut, so it reads as 0.
  team.resize(420 + 50);
  WriteAtCuttingBack(enc.Files().team, 0, team);
  const auto teams = ReadTeamSeasons(enc.Files().team);
  ASSERT_EQ(teams.size(), 2U);
  EXPECT_EQ(teams[1].seasonYear, 0);
  // Less than half a record counts as none: the next team-season goes over it.
  enc.AddTeams({1977});
  // 420 + 420: the 50 stray bytes are overwritten, unlike the half season in the player file
  // above.
  EXPECT_EQ(FileLength(enc.Files().team), 840U);
}

// Files of gigabytes (here sparse) are refused by their length, naming the
// file, before any of them is read.
TEST(EncyclopediaFileLength, FilesFarLongerThanAnyEncyclopediaAreRefused) {
  EncyclopediaRoot enc;
  const std::uintmax_t huge = std::uintmax_t{4} << 30;
  ResizeFile(enc.Files().player, huge);
  ResizeFile(enc.Files().team, huge);
  // Passes only if read throws a FileError that names the file and its full length, here
  // 4294967296 bytes. A normal return is recorded as a failure, and other exception types are not
  // caught here.
  const auto refused = [&](const std::filesystem::path& file, const std::function<void()>& read) {
    try {
      read();
      ADD_FAILURE() << file << " was read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Path(), file);
      EXPECT_NE(std::string(e.what()).find(std::to_string(huge) + " bytes long"), std::string::npos) << e.what();
    }
  };
  int visited = 0;
  refused(enc.Files().player, [&] {
    // The visitor would count and go on, so visited staying 0 shows that the length was checked
    // before the first season was handed over.
    ForEachPlayerSeason(enc.Files().player, [&](int, std::span<const std::uint8_t>) { return ++visited > 0; });
  });
  EXPECT_EQ(visited, 0);
  refused(enc.Files().player, [&] { PlayerSeasonsNamed(enc.Files().player, "Smith,Al"); });
  refused(enc.Files().team, [&] { ReadTeamSeasons(enc.Files().team); });
}

TEST(EncyclopediaNamesOnDisk, LetterCaseDoesNotMatterAndEitherTeamSuffixFindsTheFile) {
  EncyclopediaRoot enc;
  const auto root = enc.program.DataRootFolder;
  std::filesystem::create_directories(root);
  WriteAtCuttingBack(root / "FBENCYCLOPEDIA", 0, test::SeasonImages({{}}));
  WriteAtCuttingBack(root / "fbencyclopedia-team", 0, test::TeamSeasonImages({1975}));
  // The paths returned must carry the spelling found on disk, not the one asked for, whichever of
  // the three is used.
  for (const std::string name : {"FbEncyclopedia", "fbencyclopedia", "FBENCYCLOPEDIA"}) {
    const EncyclopediaFileSet files = EncyclopediaFilesNamed(name, root);
    EXPECT_EQ(files.player, root / "FBENCYCLOPEDIA") << name;
    EXPECT_EQ(files.team, root / "fbencyclopedia-team") << name;
  }
}

TEST(EncyclopediaBlanking, ChangesOnlyTheMarkedFieldsOfTheTwoRecords) {
  EncyclopediaRoot enc;
  enc.AddPlayers({{.year = 1974}, {.year = 1975}});
  enc.AddTeams({1974, 1975});
  const auto before = enc.Bytes(enc.Files().player);
  const auto teamsBefore = enc.Bytes(enc.Files().team);
  // Season numbers start at 1, so 2 means bytes 700 to 1399 of the player file and 420 to 839 of
  // the team file.
  const std::vector<int> second{2};
  BlankPlayerSeasons(enc.Files().player, second);
  BlankTeamSeasons(enc.Files().team, second);

  const auto after = enc.Bytes(enc.Files().player);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    // The offset within the second season. Bytes of the first season get 10000, which lies outside
    // the marked fields, so they must be unchanged.
    const std::size_t at = i >= 700 ? i - 700 : 10000;
    const bool blanked = (at >= 10 && at < 30) || (at >= 50 && at < 65);
    if (blanked) {
      EXPECT_EQ(after[i], ' ') << i;
    } else if (at == 2 || at == 191) {
      // Byte 2 and the year byte at 191 hold numbers, so they become zero and not a blank.
      EXPECT_EQ(after[i], 0) << i;
    } else {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }
  const auto teams = ReadTeamSeasons(enc.Files().team);
  EXPECT_EQ(teams[0].seasonYear, 1974);
  EXPECT_EQ(teams[1].seasonYear, 0);
  const auto teamsAfter = enc.Bytes(enc.Files().team);
  // Nothing may differ around the two year bytes, which are 476 and 477 in the file.
  EXPECT_TRUE(std::equal(teamsAfter.begin(), teamsAfter.begin() + 420 + 56, teamsBefore.begin()));
  EXPECT_TRUE(std::equal(teamsAfter.begin() + 420 + 58, teamsAfter.end(), teamsBefore.begin() + 420 + 58));
}

// A name that climbs out of the data root is told and reaches no file, in
// the set-up as it stands and as typed into the names window.
TEST(EncyclopediaNamesOnDisk, NameLeavingTheDataRootIsRefusedAndTouchesNothing) {
  EncyclopediaRoot enc("a/../../x");
  // Lists the whole temporary folder and not just the data root, since the refused name resolves
  // to x beside the data root. Directory iteration has no fixed order, so the paths are sorted
  // before they are compared.
  const auto tree = [&] {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(enc.root.Path()))
      paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  const auto before = tree();
  const std::string message = UnusableEncyclopediaNameMessage("a/../../x");

  DeleteCurrentEncyclopedia(enc.work);
  ASSERT_EQ(enc.prompt.History().size(), 1U);
  EXPECT_EQ(enc.prompt.History()[0].text, message);
  EXPECT_EQ(tree(), before);

  // AddPlayers finds its file through the current name, so a usable one is put in first. The rest
  // checks a bad name typed over an encyclopedia that holds data.
  enc.program.setup.record.EncName[0] = "FbEncyclopedia";
  enc.AddPlayers({{}});
  const auto old = TrimmedEncyclopediaNames(enc.program.setup.record);
  auto boxes = old;
  boxes[0] = "a/../../x";
  enc.prompt.ClearHistory();
  const auto withData = tree();
  EXPECT_FALSE(SaveEncyclopediaNames(old, boxes, enc.work));
  ASSERT_EQ(enc.prompt.History().size(), 1U);
  EXPECT_EQ(enc.prompt.History()[0].text, message);
  EXPECT_EQ(enc.program.setup.record.EncName[0], "FbEncyclopedia");
  EXPECT_EQ(tree(), withData);
  EXPECT_FALSE(std::filesystem::exists(enc.root.Path() / "x"));
}

}  // namespace
}  // namespace fb
