/*
 * Checks the operations that choose the current encyclopedia, rename encyclopedias, and change
 * player names and team abbreviations inside player-seasons. The tests call them with enc.work and
 * then read the set-up record, the prompt history and the bytes of the files. Renaming an
 * encyclopedia copies whole files and updates the record, while the player and abbreviation
 * changes overwrite a few bytes in each matching season. Trimming, cutting and letter case differ
 * between these operations, so expected texts are spelled out exactly.
 */
#include <gtest/gtest.h>

#include "history/EncyclopediaFixture.h"
#include "history/EncyclopediaNames.h"
#include "store/ProgramSetup.h"

namespace fb {
namespace {

using test::EncyclopediaRoot;
using test::SeasonFixture;

// Twenty characters from byte 10 with the padding blanks kept, so expected names are written at
// full width.
std::string FullName(std::span<const std::uint8_t> block) { return {block.begin() + 10, block.begin() + 30}; }
// Three characters from byte 540; a two-letter abbreviation comes back with a blank behind it.
std::string Abbreviation(std::span<const std::uint8_t> block) { return {block.begin() + 540, block.begin() + 543}; }

// Collects one field from each season in file order, blanked seasons included, so an element's
// index is the season number less 1.
std::vector<std::string> Fields(const fs::path& file, std::string (*field)(std::span<const std::uint8_t>)) {
  std::vector<std::string> values;
  ForEachPlayerSeason(file, [&](int, std::span<const std::uint8_t> block) {
    values.push_back(field(block));
    return true;
  });
  return values;
}

TEST(EncyclopediaChoice, StoresAndSavesTheChoiceAndListsTheNewSeasons) {
  EncyclopediaRoot enc;
  enc.AddPlayers({{.year = 1975}});
  // Writes to the third encyclopedia by the name the fixture gave it, since AddPlayers would write
  // to the current one.
  AppendPlayerSeasons(EncyclopediaFilesNamed("FbEncyclopedia 3", enc.program.DataRootFolder).player,
                      test::SeasonImages({{.year = 1988}}));

  // The argument counts from 0 and the stored number from 1, so choosing 2 stores 3.
  const SeasonsIncluded seasons = ChooseEncyclopedia(2, enc.work);
  EXPECT_EQ(enc.program.setup.record.CurrentEncyclopedia, 3);
  EXPECT_EQ(seasons.entries, (std::vector<std::string>{"1988", "Seasons: All 1"}));
  const auto saved = enc.Bytes(enc.program.setup.ProgramFolder / "FbSetup2018.dat");
  // Ends the test before saved[714] is read if the set-up file is too short.
  ASSERT_GT(saved.size(), 714U);
  EXPECT_EQ(saved[714], 3);
}

TEST(EncyclopediaNameEditing, EmptyOrLowBoxesKeepTheirNamesAndOthersAreTaken) {
  EncyclopediaRoot enc;
  const auto old = TrimmedEncyclopediaNames(enc.program.setup.record);
  auto boxes = old;
  boxes[1] = "  Modern Era  ";
  boxes[2] = "";
  boxes[3] = "2nd Try";
  boxes[4] = "An encyclopedia name longer than twenty-five";
  // The blanks around Modern Era are dropped, the empty box and the one starting with a digit
  // leave the names of slots 3 and 4 alone, and the long name is cut to its first 25 characters.
  // None of this makes the save fail or shows a message.
  EXPECT_TRUE(SaveEncyclopediaNames(old, boxes, enc.work));
  const auto& names = enc.program.setup.record.EncName;
  EXPECT_EQ(names[0], "FbEncyclopedia");
  EXPECT_EQ(names[1], "Modern Era");
  EXPECT_EQ(names[2], "FbEncyclopedia 3");
  EXPECT_EQ(names[3], "FbEncyclopedia 4");
  EXPECT_EQ(names[4], "An encyclopedia name long");
  // Nothing held data: no file was made for the new names.
  EXPECT_FALSE(std::filesystem::exists(enc.program.DataRootFolder / "MODERN ERA"));
  EXPECT_TRUE(enc.prompt.History().empty());
}

TEST(EncyclopediaNameEditing, RenamingCopiesTheFilesUnderTheNewNameInCapitalsAndKeepsTheOld) {
  EncyclopediaRoot enc;
  enc.AddPlayers({{.year = 1975}, {.year = 1976}});
  enc.AddTeams({1975});
  // Taken before the save, because Files() follows the record and afterwards leads to the copies.
  const EncyclopediaFileSet old = enc.Files();
  const auto player = enc.Bytes(old.player);
  const auto team = enc.Bytes(old.team);

  const auto names = TrimmedEncyclopediaNames(enc.program.setup.record);
  auto boxes = names;
  boxes[0] = "History";
  ASSERT_TRUE(SaveEncyclopediaNames(names, boxes, enc.work));
  const fs::path& root = enc.program.DataRootFolder;
  EXPECT_EQ(enc.Bytes(root / "HISTORY"), player);
  EXPECT_EQ(enc.Bytes(root / "HISTORY-TEAM"), team);
  EXPECT_EQ(enc.Bytes(old.player), player);
  EXPECT_EQ(enc.Bytes(old.team), team);
  // The record's new name finds the copy written in capitals, with its two years, 1975 and 1976.
  EXPECT_EQ(BuildSeasonsIncludedList(enc.Files().player).count, 2);

  // Only the letter case changed: nothing is copied.
  const auto renamed = TrimmedEncyclopediaNames(enc.program.setup.record);
  boxes[0] = "HISTORY";
  ASSERT_TRUE(SaveEncyclopediaNames(renamed, boxes, enc.work));
  EXPECT_EQ(enc.program.setup.record.EncName[0], "HISTORY");
  std::vector<std::string> files;
  // Leaves out the Program folder, which lies in the same root. The names are sorted below because
  // directory iteration has no fixed order.
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"FbEncyclopedia", "FbEncyclopedia-TEAM", "HISTORY", "HISTORY-TEAM"}));
  EXPECT_TRUE(enc.prompt.History().empty());
}

TEST(EncyclopediaPlayerRename, EmptyBoxesAreRefusedInOrder) {
  // The boxes are checked from first to last: the third case leaves both new names empty and gets
  // the message for the first name alone. A box holding just a blank counts as empty.
  const std::vector<std::pair<PlayerRenameBoxes, std::string>> cases = {
      {{"", "Smith", "Joey", "Smith"}, "You Must Specify A First Name!"},
      {{"Joe", " ", "Joey", "Smith"}, "You Must Specify A Last Name!"},
      {{"Joe", "Smith", "", ""}, "You Must Specify A New First Name!"},
      {{"Joe", "Smith", "Joey", ""}, "You Must Specify A New Last Name!"},
  };
  for (const auto& [boxes, message] : cases) {
    EncyclopediaRoot enc;
    EXPECT_EQ(RenameEncyclopediaPlayer(boxes, enc.work).outcome, MaintenanceOutcome::Refused);
    ASSERT_EQ(enc.prompt.History().size(), 1U);
    EXPECT_EQ(enc.prompt.History()[0].text, message);
    EXPECT_EQ(enc.prompt.History()[0].title, message);
  }
}

TEST(EncyclopediaPlayerRename, ChangesOnlyExactNamesAndCutsTheNewNameAtTwenty) {
  EncyclopediaRoot enc;
  // Seasons 1 and 4 match. A blank after the comma, small letters or a longer first name prevents
  // a match, while the different abbreviation of season 4 does not.
  enc.AddPlayers({{.fullName = "Smith,Joe"},
                  {.fullName = "Smith, Joe"},
                  {.fullName = "smith,joe"},
                  {.fullName = "Smith,Joe", .abbreviation = "DET"},
                  {.fullName = "Smith,Joey"}});
  const auto before = enc.Bytes(enc.Files().player);
  // The blanks around Joe are dropped before matching. Smithington-Jones,Josephus is cut to 20
  // characters: 17 for the last name, then the comma and Jo. The question still shows the new name
  // in full.
  const MaintenanceResult result =
      RenameEncyclopediaPlayer({" Joe ", "Smith", "Josephus", "Smithington-Jones"}, enc.work);
  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  EXPECT_EQ(result.changed, 2);
  ASSERT_EQ(enc.prompt.History().size(), 2U);
  const std::string question = "Confirm: Change All Players With 'Joe Smith' to 'Josephus Smithington-Jones'";
  EXPECT_EQ(enc.prompt.History()[0].text, question);
  EXPECT_EQ(enc.prompt.History()[0].title, question);
  EXPECT_EQ(enc.prompt.History()[1].text, "Modification Complete!");
  EXPECT_EQ(Fields(enc.Files().player, FullName),
            (std::vector<std::string>{"Smithington-Jones,Jo", "Smith, Joe          ", "smith,joe           ",
                                      "Smithington-Jones,Jo", "Smith,Joey          "}));
  // Only the name changed.
  const auto after = enc.Bytes(enc.Files().player);
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Bytes 10 to 29 of each season hold the full name. The short name lies outside them and keeps
    // its old text.
    if (i % 700 < 10 || i % 700 >= 30) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }

  // A name nobody carries still completes.
  enc.prompt.ClearHistory();
  EXPECT_EQ(RenameEncyclopediaPlayer({"No", "Body", "Some", "Body"}, enc.work).changed, 0);
  EXPECT_EQ(enc.prompt.History().back().text, "Modification Complete!");
}

TEST(EncyclopediaPlayerRename, NoLeavesTheFileAsItWas) {
  EncyclopediaRoot enc;
  // The default season is Smith,Joe, which this rename would match, so it is the No that keeps the
  // bytes as they were.
  enc.AddPlayers({{}});
  const auto before = enc.Bytes(enc.Files().player);
  enc.prompt.Script(PromptAnswer::No);
  EXPECT_EQ(RenameEncyclopediaPlayer({"Joe", "Smith", "Al", "Smith"}, enc.work).outcome, MaintenanceOutcome::Declined);
  EXPECT_EQ(enc.Bytes(enc.Files().player), before);
}

TEST(EncyclopediaAbbreviations, BothBoxesMustBeFilled) {
  // Either box being empty or blank gives the same message. The season carries NYG, so the last
  // two pairs have something they could have changed.
  for (const auto& [oldText, newText] :
       std::vector<std::pair<std::string, std::string>>{{"", "NYG"}, {"  ", "NYG"}, {"NYG", ""}, {"NYG", "  "}}) {
    EncyclopediaRoot enc;
    enc.AddPlayers({{.abbreviation = "NYG"}});
    const auto before = enc.Bytes(enc.Files().player);
    EXPECT_EQ(ReletterEncyclopediaAbbreviation(oldText, newText, enc.work).outcome, MaintenanceOutcome::Refused);
    ASSERT_EQ(enc.prompt.History().size(), 1U);
    EXPECT_EQ(enc.prompt.History()[0].text, "You Must Specify A New Abbreviation!");
    EXPECT_EQ(enc.Bytes(enc.Files().player), before);
  }
}

TEST(EncyclopediaAbbreviations, ReletterEveryPlayerSeasonButNoTeamSeason) {
  EncyclopediaRoot enc;
  enc.AddPlayers({{.abbreviation = "BOS"}, {.abbreviation = "bos"}, {.abbreviation = "NE"}, {.abbreviation = "BOS"}});
  enc.AddTeams({1975});
  // Blanking leaves the abbreviation in place, so season 4 still matches BOS below.
  BlankPlayerSeasons(enc.Files().player, std::vector<int>{4});
  const auto teams = enc.Bytes(enc.Files().team);

  // The old text loses its blanks before matching, and letter case counts, so bos is passed over.
  // The question shows NEPX whole, while the field takes its first three characters.
  const MaintenanceResult result = ReletterEncyclopediaAbbreviation(" BOS ", "NEPX", enc.work);
  EXPECT_EQ(result.changed, 2);
  ASSERT_EQ(enc.prompt.History().size(), 2U);
  EXPECT_EQ(enc.prompt.History()[0].text, "Confirm: Change All Players With 'BOS' to 'NEPX?");
  EXPECT_EQ(enc.prompt.History()[0].title, "Please Confirm!");
  EXPECT_EQ(enc.prompt.History()[1].title, "Modification Complete!");
  // The blanked season is re-lettered too; the new text goes in as typed.
  EXPECT_EQ(Fields(enc.Files().player, Abbreviation), (std::vector<std::string>{"NEP", "bos", "NE ", "NEP"}));
  EXPECT_EQ(enc.Bytes(enc.Files().team), teams);

  // NE matches the stored field with its padding blank. The new text is not trimmed, so its
  // leading blank is stored.
  ReletterEncyclopediaAbbreviation("NE", " NY", enc.work);
  EXPECT_EQ(Fields(enc.Files().player, Abbreviation)[2], " NY");
}

}  // namespace
}  // namespace fb
