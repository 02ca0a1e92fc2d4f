/*
 * Checks how a league's team list is loaded from CITY and TEAMS, how cities are saved, and how the
 * DIVISION names are read, completed and written. A load fills the tables first and then runs the
 * optional league-wide pass; a missing folder, an unreadable TEAMS, an exhibition game or the
 * teams-only option ends it earlier, with a result of its own. CITY holds 192 records of 15 bytes,
 * and TEAMS has records of 420 bytes. A ScriptedPrompt stands in for the user and keeps the
 * messages shown, so the tests can check both their text and their number.
 */
#include <gtest/gtest.h>

#include "platform/OneBased.h"
#include "platform/RecordFile.h"
#include "store/TeamList.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// A missing file gives an empty text, so comparing it with the expected contents fails in the
// ordinary way.
std::string TeamListTestFileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The first 48 slots go in blocks of 8 to divisions 1, 4, 2, 5, 3 and 6, in that order; the other
// 144 go in blocks of 12 to divisions 7 to 18. Slot 97 is thus (97 - 49) / 12 = 4 blocks past
// division 7, in division 11. A slot outside 1 to 192 gives 0.
TEST(TeamList, SlotsFallIntoTheFixedDivisions) {
  struct Case {
    int slot, division;
  };
  for (const auto& c : std::vector<Case>{{0, 0},
                                         {1, 1},
                                         {8, 1},
                                         {9, 4},
                                         {16, 4},
                                         {17, 2},
                                         {25, 5},
                                         {33, 3},
                                         {41, 6},
                                         {48, 6},
                                         {49, 7},
                                         {60, 7},
                                         {61, 8},
                                         {96, 10},
                                         {97, 11},
                                         {180, 17},
                                         {181, 18},
                                         {192, 18},
                                         {193, 0}})
    EXPECT_EQ(TeamSlotDivision(c.slot), c.division) << "slot " << c.slot;

  OneBased<int, kDivisionCount> sizes{};
  // Counting the slots catches a wrong boundary that the cases above don't touch: 6 x 8 + 12 x 12
  // = 192.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) ++sizes[TeamSlotDivision(slot)];
  for (int d = 1; d <= kDivisionCount; ++d) EXPECT_EQ(sizes[d], d <= 6 ? 8 : 12) << d;
}

TEST(TeamList, LoadReadsCitiesAndTeamsAndRunsTheLeagueWidePassOnce) {
  test::TempFolder dir;
  test::ByteImage city(kTeamSlotCount * 15);
  city.Fill(0, city.Bytes().size(), ' ');
  // Record n starts at byte 15 x (n - 1), so these are slots 1, 49 and 192. The last city uses its
  // 15 bytes in full, with no blank to trim.
  city.Text(0, 15, "Portsmith").Text(15 * 48, 15, "  Lakeview").Text(15 * 191, 15, "Last City Name!");
  // Slot 3 has an empty text and slot 4 has zero bytes; both must load as an empty city.
  city.Text(15 * 2, 15, "").Fill(15 * 3, 15, 0);
  ReplaceFileAtomically(dir / "city", city.Bytes());  // found whatever its case

  test::ByteImage teams(2 * 420);
  // The abbreviation is the three bytes at 52 of a TEAMS record. The file ends after two teams, so
  // slot 3 tests reading past its end.
  teams.Text(0, 15, "Portsmith").Text(52, 3, "PO").Text(420 + 52, 3, "ABC");
  ReplaceFileAtomically(dir / "TEAMS", teams.Bytes());

  ScriptedPrompt prompt;
  LeagueTeamList list;
  // A count left from earlier use of the list, which the load must set back to 0.
  list.DraftTeamCount = 9;
  int passes = 0;
  TeamListLoadOptions options;
  options.leagueWidePass = [&](LeagueTeamList& l) {
    ++passes;
    EXPECT_EQ(l.TeamCities[1], "Portsmith") << "the pass sees the tables already filled";
  };
  EXPECT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt, options), TeamListLoadResult::Completed);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(list.DraftTeamCount, 0);
  EXPECT_EQ(list.DivisionOfTeam[49], 7);
  EXPECT_EQ(list.DivisionOfTeam[9], 4);
  EXPECT_EQ(list.TeamCities[1], "Portsmith");
  EXPECT_EQ(list.TeamCities[49], "  Lakeview") << "only the right is trimmed";
  EXPECT_EQ(list.TeamCities[192], "Last City Name!");
  EXPECT_EQ(list.TeamCities[3], "");
  EXPECT_EQ(list.TeamCities[4], "");
  EXPECT_EQ(list.CompareTeams[1].city, "Portsmith");
  EXPECT_EQ(list.TeamAbbreviations[1], "PO ") << "padded to three characters";
  EXPECT_EQ(list.TeamAbbreviations[2], "ABC");
  EXPECT_EQ(list.TeamAbbreviations[3], "   ") << "a slot past the end of TEAMS reads as zeros";
  EXPECT_EQ(*ReadWholeFile(dir / "city", test::kAnyTestFileLength), city.Bytes()) << "a complete CITY is not rewritten";
  EXPECT_FALSE(fs::exists(dir / "CITY"));
  EXPECT_TRUE(prompt.History().empty());
}

// Forty records are below the 50 that count as a made file, and with no TEAMS file there is no
// team beyond its end, so the load may fill CITY up to 192 records on disk.
TEST(TeamList, ShortCityFileIsCompletedWithBlankRecordsAndKeepsItsCities) {
  test::TempFolder dir;
  test::ByteImage city(40 * 15);
  city.Fill(0, city.Bytes().size(), ' ');
  city.Text(0, 15, "Portsmith").Text(39 * 15, 15, "Fortieth");
  ReplaceFileAtomically(dir / "CITY", city.Bytes());

  ScriptedPrompt prompt;
  LeagueTeamList list;
  EXPECT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt), TeamListLoadResult::Completed);
  EXPECT_EQ(list.TeamCities[1], "Portsmith");
  EXPECT_EQ(list.TeamCities[40], "Fortieth");
  EXPECT_EQ(list.TeamCities[41], "");

  // The first 600 bytes must stay as they were; only blanks are added, up to 192 x 15 = 2880
  // bytes.
  auto expected = city.Bytes();
  expected.resize(kTeamSlotCount * 15, ' ');
  EXPECT_EQ(*ReadWholeFile(dir / "CITY", test::kAnyTestFileLength), expected);
}

TEST(TeamList, CityFileEndingBeforeATeamIsReportedOnceAndLeftAlone) {
  test::TempFolder dir;
  test::ByteImage city(60 * 15);
  city.Fill(0, city.Bytes().size(), ' ');
  city.Text(0, 15, "Portsmith");
  ReplaceFileAtomically(dir / "CITY", city.Bytes());
  test::ByteImage teams(80 * 420);
  // Teams stand in slots 1, 71 and 80. Two of them lie beyond either cut of CITY, yet one message
  // is expected, and it names the last of them, slot 80.
  teams.Text(0, 15, "Portsmith").Text(70 * 420, 15, "Lakeview").Text(79 * 420, 15, "Seventy-Ninth");
  ReplaceFileAtomically(dir / "TEAMS", teams.Bytes());

  // Cut below the 50 records that count as made, and past them: neither
  // is completed on disk while TEAMS has a team beyond its end.
  for (const std::size_t records : {std::size_t{60}, std::size_t{40}}) {
    auto cut = city.Bytes();
    cut.resize(records * 15);
    ReplaceFileAtomically(dir / "CITY", cut);
    // The prompt is new in each round, so a history of one means one message for one load.
    ScriptedPrompt prompt;
    LeagueTeamList list;
    EXPECT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt), TeamListLoadResult::Completed);
    EXPECT_TRUE(list.CitiesIncomplete);
    EXPECT_EQ(list.TeamCities[1], "Portsmith");
    EXPECT_EQ(list.TeamCities[71], "");
    ASSERT_EQ(prompt.History().size(), 1u) << records;
    EXPECT_EQ(prompt.History()[0].text, "The team cities file " + (dir / "CITY").string() + " ends after slot " +
                                            std::to_string(records) +
                                            ", but TEAMS has a team in slot 80.\nThose teams show as empty slots "
                                            "until the file is put right.");
    EXPECT_EQ(*ReadWholeFile(dir / "CITY", test::kAnyTestFileLength), cut);
  }
}

TEST(TeamList, UnreadableTeamsIsReportedAsSuchNotAsAMissingFolder) {
  test::TempFolder dir;
  // A folder under the name of the file makes the read fail while the league folder itself exists,
  // which sets this case apart from a missing league.
  fs::create_directory(dir / "TEAMS");  // reading a folder fails
  ScriptedPrompt prompt;
  LeagueTeamList list;
  bool passRan = false;
  TeamListLoadOptions options;
  options.leagueWidePass = [&](LeagueTeamList&) { passRan = true; };
  EXPECT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt, options), TeamListLoadResult::Unreadable);
  EXPECT_FALSE(passRan);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Teams");
  // Finding the text at position 0, with the search limited to that position, means that the
  // message starts with it; what follows is left open.
  EXPECT_EQ(prompt.History()[0].text.rfind("The team list of " + dir.Path().string() + " could not be read.\n", 0), 0u);
  EXPECT_FALSE(fs::exists(dir / "CITY")) << "nothing is written after a failed read";
}

TEST(TeamList, MissingFolderAsksWhetherToCreateIt) {
  test::TempFolder dir;
  // The parent folder is missing as well, so a Yes has to create both levels.
  const auto league = dir / "Seasons" / "Gone";
  // No must come before Yes: it leaves the folder missing for the second round, while after a Yes
  // there would be nothing to ask.
  for (const auto answer : {PromptAnswer::No, PromptAnswer::Yes}) {
    ScriptedPrompt prompt;
    prompt.Script(answer);
    LeagueTeamList list;
    bool passRan = false;
    TeamListLoadOptions options;
    options.leagueWidePass = [&](LeagueTeamList&) { passRan = true; };
    // The result is FolderMissing even when the folder has just been created; the load doesn't go
    // on with the new folder, so the pass doesn't run.
    EXPECT_EQ(LoadLeagueTeamList(league, list, prompt, options), TeamListLoadResult::FolderMissing);
    EXPECT_FALSE(passRan);
    ASSERT_EQ(prompt.History().size(), 1u);
    EXPECT_EQ(prompt.History()[0].title, "Missing League Folder!");
    EXPECT_EQ(prompt.History()[0].text, "Can't Find " + league.string() + "!\nCreate It Now?");
    EXPECT_EQ(fs::is_directory(league), answer == PromptAnswer::Yes);
    EXPECT_FALSE(fs::exists(league / "CITY")) << "creating the folder makes no files";
  }
}

// A skipped load must leave the list and the folder alone, while a teams-only load does refresh
// the tables. The city planted in slot 5 tells the two apart: it stays after the first call and is
// gone after the second.
TEST(TeamList, ExhibitionGameSkipsTheLoadAndTeamsOnlySkipsThePass) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  LeagueTeamList list;
  list.TeamCities[5] = "Kept";
  int passes = 0;
  TeamListLoadOptions options;
  options.leagueWidePass = [&](LeagueTeamList&) { ++passes; };

  options.exhibitionGameInProgress = true;
  EXPECT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt, options), TeamListLoadResult::Skipped);
  EXPECT_EQ(list.TeamCities[5], "Kept");
  EXPECT_FALSE(fs::exists(dir / "CITY"));

  options.exhibitionGameInProgress = false;
  options.teamsOnly = true;
  EXPECT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt, options), TeamListLoadResult::TeamsOnly);
  EXPECT_EQ(list.TeamCities[5], "");
  EXPECT_EQ(passes, 0);
}

TEST(TeamList, SaveCityListWritesTrimmedCitiesAndKeepsLaterRecords) {
  test::TempFolder dir;
  // One record more than there are team slots, filled with a letter, to show that the save
  // replaces the first 192 records and keeps what lies behind them.
  test::ByteImage old(193 * 15);
  old.Fill(0, old.Bytes().size(), 'z');
  ReplaceFileAtomically(dir / "CITY", old.Bytes());

  TeamCityTable cities;
  cities[1] = "Portsmith   ";
  cities[2] = "A city name too long";
  cities[192] = "End";
  ScriptedPrompt prompt;
  ASSERT_TRUE(SaveCityList(dir.Path(), cities, prompt));
  // The save takes the caller's table and trims it in place, so the names in memory match those on
  // disk.
  EXPECT_EQ(cities[1], "Portsmith");

  test::ByteImage expected(193 * 15);
  expected.Fill(0, expected.Bytes().size(), ' ');
  // The second city is cut to its first 15 characters, and slots without a name are written as
  // blanks, replacing the old letters.
  expected.Text(0, 15, "Portsmith").Text(15, 15, "A city name too").Text(191 * 15, 15, "End").Fill(192 * 15, 15, 'z');
  EXPECT_EQ(*ReadWholeFile(dir / "CITY", test::kAnyTestFileLength), expected.Bytes());

  EXPECT_FALSE(SaveCityList(dir / "missing", cities, prompt));
  // The single message comes from the failed save; the successful one before it added none.
  EXPECT_EQ(prompt.History().size(), 1u);
}

TEST(TeamList, CityLoadSaveLoadSaveGivesIdenticalBytes) {
  test::TempFolder dir;
  test::ByteImage city(kTeamSlotCount * 15);
  city.Fill(0, city.Bytes().size(), ' ');
  // These are the contents a round trip could easily change: a leading blank, which trimming on
  // the left would lose, and a single byte above the ASCII range, which a text conversion would
  // alter.
  city.Text(0, 15, "Portsmith").Text(15 * 60, 15, " Lakeview").Byte(15 * 100 + 3, 0xE9);
  ReplaceFileAtomically(dir / "CITY", city.Bytes());

  ScriptedPrompt prompt;
  LeagueTeamList list;
  ASSERT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt), TeamListLoadResult::Completed);
  ASSERT_TRUE(SaveCityList(dir.Path(), list.TeamCities, prompt));
  EXPECT_EQ(*ReadWholeFile(dir / "CITY", test::kAnyTestFileLength), city.Bytes());
  ASSERT_EQ(LoadLeagueTeamList(dir.Path(), list, prompt), TeamListLoadResult::Completed);
  // The second round starts from a file the program wrote itself, so a change that builds up with
  // each save would show here.
  ASSERT_TRUE(SaveCityList(dir.Path(), list.TeamCities, prompt));
  EXPECT_EQ(*ReadWholeFile(dir / "CITY", test::kAnyTestFileLength), city.Bytes());
}

// Writes one quoted name on a line with CR LF, as many lines as it is given; it doesn't escape
// quotes inside a name.
std::string EighteenLines(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += "\"" + n + "\"\r\n";
  return text;
}

// Divisions 1 to 3 and 4 to 6 both get East, Central and West, and the other twelve get empty
// names. Those are still written as empty quotes, since a name's place among the items gives its
// division.
TEST(TeamList, EnsureDivisionNamesCreatesTheDefaults) {
  test::TempFolder dir;
  DivisionNameTable names;
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), names));
  const std::vector<std::string> defaults = {"East", "Central", "West", "East", "Central", "West", "", "", "",
                                             "",     "",        "",     "",     "",        "",     "", "", ""};
  for (int d = 1; d <= kDivisionCount; ++d) EXPECT_EQ(names[d], defaults[static_cast<std::size_t>(d - 1)]) << d;
  EXPECT_EQ(TeamListTestFileText(dir / "DIVISION"), EighteenLines(defaults));
}

TEST(TeamList, EnsureDivisionNamesKeepsACompleteFileAndCompletesAShortOne) {
  test::TempFolder dir;
  std::vector<std::string> own;
  for (int d = 1; d <= kDivisionCount; ++d) own.push_back("Division " + std::to_string(d));
  ReplaceFileAtomically(dir / "DIVISION", EighteenLines(own));
  DivisionNameTable names;
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), names));
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), names));
  EXPECT_EQ(names[18], "Division 18");
  EXPECT_EQ(TeamListTestFileText(dir / "DIVISION"), EighteenLines(own)) << "run twice, still the same 18 lines";

  // Two names on one line, then one, and no line end: the defaults follow in
  // their own order from the first missing division.
  ReplaceFileAtomically(dir / "DIVISION", std::string_view("\"North\",\"South\"\r\n\"Coast\""));
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), names));
  EXPECT_EQ(names[1], "North");
  EXPECT_EQ(names[3], "Coast");
  EXPECT_EQ(names[4], "East");
  EXPECT_EQ(names[5], "Central");
  // The defaults start again from the first of them: divisions 4 to 9 get East, Central, West,
  // East, Central, West. Filled by position instead, division 9 would be empty.
  EXPECT_EQ(names[9], "West");
  EXPECT_EQ(names[10], "");
  // The completed file is written again with one name a line, so the pair that shared a line is
  // split; the cut at 30 ends inside division 4's "East".
  EXPECT_EQ(TeamListTestFileText(dir / "DIVISION").substr(0, 30), "\"North\"\r\n\"South\"\r\n\"Coast\"\r\n\"Ea");

  // A bare name with a quote in it is written with an apostrophe; the name
  // kept is the one written, so the next start shows the same.
  ReplaceFileAtomically(dir / "DIVISION", std::string_view("Big \"Ten\"\r\n"));
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), names));
  EXPECT_EQ(names[1], "Big 'Ten'");
  DivisionNameTable again;
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), again));
  EXPECT_EQ(again, names);
}

// A comma inside quotes belongs to the name, a bare item loses the blanks around it, and an empty
// pair of quotes counts as an item. The line end after the last item adds none, so the result has
// five items, not six.
TEST(TeamList, DivisionItemsAreCommaOrLineSeparated) {
  EXPECT_EQ(ParseDivisionItems("\"A, with comma\",\"B\"\r\n\"C\"\n  bare item ,\"\"\r\n"),
            (std::vector<std::string>{"A, with comma", "B", "C", "bare item", ""}));
  EXPECT_TRUE(ParseDivisionItems("").empty());
}

TEST(TeamList, SavedDivisionNamesReadBackEvenWithAQuoteInAName) {
  test::TempFolder dir;
  DivisionNameTable names;
  for (int d = 1; d <= kDivisionCount; ++d) names[d] = "D" + std::to_string(d);
  // Written as it stands, the inner quote would end the item early and could push the names after
  // it to other divisions; apostrophes take its place.
  names[2] = "The \"Big\" East";
  ASSERT_TRUE(SaveDivisionNames(dir.Path(), names));
  DivisionNameTable back;
  ASSERT_TRUE(EnsureDivisionNames(dir.Path(), back));
  EXPECT_EQ(back[2], "The 'Big' East");
  EXPECT_EQ(back[3], "D3") << "the names after it stay in place";
  EXPECT_EQ(back[18], "D18");
  EXPECT_FALSE(SaveDivisionNames(dir / "missing", names));
}

}  // namespace
}  // namespace fb
