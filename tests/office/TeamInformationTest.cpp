/*
 * Follows a team's information along its whole path: a loaded side is turned into an editable
 * entry, StoreTeamInformation puts the entry back on the side, and WriteTeamInformation carries
 * the side to the demo folder and to the city table in memory. Results are checked on the side, in
 * the raw CITY bytes, or by loading the slot again into a fresh side. Questions go to a scripted
 * prompt, so an expected question needs its answer queued before the call, and its history is
 * checked afterwards. A failed write has to leave files and city table alone while the side keeps
 * what was entered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "office/TeamInformation.h"
#include "platform/TextTrim.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, so the text can be compared exactly and cut by offset. A
// file that cannot be opened gives an empty string.
std::string TeamInformationTestFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo league with its first listed team loaded into a side.
class TeamInformationTest : public ::testing::Test {
 protected:
  // front() needs at least one occupied slot in the demo league. The work goes through Load
  // because a fatal assertion returns from its function and so cannot stand in a constructor.
  TeamInformationTest() {
    team_ = ListTeamsByCity(demo_.season.teams.TeamCities).front().slot;
    Load(*side_, team_);
  }

  TeamLoadContext Context() { return EditorLoadContext(demo_.program, demo_.season, demo_.prompt); }

  void Load(PlaySide& side, int team) {
    TeamLoadContext load = Context();
    // A failure here leaves only this helper; the calling test goes on with whatever the side then
    // holds.
    ASSERT_TRUE(LoadTeam(side, team, load));
  }

  // Even with saveTeam false the city reaches CITY and the city table, as the blank-city test
  // expects.
  bool Write(bool saveTeam) {
    TeamLoadContext load = Context();
    return WriteTeamInformation(*side_, demo_.season.teams.TeamCities, load, saveTeam);
  }

  // CITY is read as 15-character fields with nothing between them, slot 1 at offset 0, so slot 3
  // starts at (3 - 1) * 15 = 30. The blanks that pad a field are cut. A file shorter than the
  // offset makes substr throw.
  std::string CityOnDisk(int slot) {
    const std::string text = TeamInformationTestFileText(demo_.Folder() / "CITY");
    return std::string(TrimRightBlanks(std::string_view(text).substr(static_cast<std::size_t>(slot - 1) * 15, 15)));
  }

  test::DemoSeason demo_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  int team_ = 0;
};

TEST_F(TeamInformationTest, TheTeamListIsTheOccupiedSlotsByCity) {
  const std::vector<TeamChoice> teams = ListTeamsByCity(demo_.season.teams.TeamCities);
  int occupied = 0;
  // The city table is indexed from 1, and an empty city is what marks a slot as free.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) occupied += demo_.season.teams.TeamCities[slot].empty() ? 0 : 1;
  ASSERT_EQ(static_cast<int>(teams.size()), occupied);
  // Less-or-equal lets two teams share a city; the check below then makes sure that sorting kept
  // each city with its own slot.
  for (std::size_t i = 1; i < teams.size(); ++i) EXPECT_LE(teams[i - 1].city, teams[i].city);
  for (const TeamChoice& t : teams) EXPECT_EQ(t.city, demo_.season.teams.TeamCities[t.slot]);
}

TEST_F(TeamInformationTest, SettingsOutOfRangeAreShownAtTheirNormalValues) {
  // The values are set straight on the side after loading, so it is TeamInformationOf that has to
  // replace them, both below the range (0, 1890) and above it (11, 7).
  side_->team.penaltySetting = 0;
  side_->team.scheduleStrength = 11;
  side_->team.seasonYear = 1890;
  side_->misc.timeZone = 7;
  const TeamInformationEntry entry = TeamInformationOf(*side_);
  EXPECT_EQ(PenaltyLabel(entry.penaltySetting), "Pen:3");
  EXPECT_EQ(ScheduleLabel(entry.scheduleSetting), "Sked:5");
  EXPECT_EQ(entry.year, "2006");
  EXPECT_EQ(entry.timeZone, 0);
}

TEST_F(TeamInformationTest, AChangedYearMovesThePlayersOnlyWhenAskedTo) {
  // One entered year against a team that stands at 1975. The player byte for 1976 is 126, which is
  // 1976 - 1850.
  struct Case {
    const char* year;
    PromptAnswer answer;
    bool asked;
    std::uint8_t playerYear;  // of every real-season line afterwards; 0 = unchanged
    int teamYear;
  };
  // The question comes only for a year that is accepted and differs from 1975. Answering No still
  // moves the team to 1976 and leaves the players. 2031 and 19x6 are dropped without a question,
  // and 1975 is no change.
  const Case cases[] = {
      {"1976", PromptAnswer::Yes, true, 126, 1976}, {"1976", PromptAnswer::No, true, 0, 1976},
      {"2031", PromptAnswer::Yes, false, 0, 1975},  {"19x6", PromptAnswer::Yes, false, 0, 1975},
      {"1975", PromptAnswer::Yes, false, 0, 1975},
  };
  for (const Case& c : cases) {
    Load(*side_, team_);
    side_->team.seasonYear = 1975;
    // Each case starts over from a loaded team, since an earlier Yes rewrote the players. The 7 is
    // a marker that differs from 126, so an untouched line can be told from a changed one.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side_->players[slot].realSeason.seasonYearByte = 7;
    TeamInformationEntry entry = TeamInformationOf(*side_);
    entry.year = c.year;
    demo_.prompt.ClearHistory();
    // An answer is queued only where a question is expected; otherwise it would be left over for a
    // later case.
    if (c.asked) demo_.prompt.Script(c.answer);
    StoreTeamInformation(entry, *side_, demo_.prompt);
    EXPECT_EQ(side_->team.seasonYear, c.teamYear) << c.year;
    // This has to be fatal, because the next check indexes the first history entry.
    ASSERT_EQ(demo_.prompt.History().size(), c.asked ? 1u : 0u) << c.year;
    if (c.asked) {
      EXPECT_EQ(demo_.prompt.History()[0].text, "You are changing the year for this team. Change all players also?");
    }
    const std::uint8_t expected = c.playerYear == 0 ? 7 : c.playerYear;
    // The loop skips no slot, so the year is expected on slots without a player as well.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      ASSERT_EQ(side_->players[slot].realSeason.seasonYearByte, expected) << c.year << " slot " << slot;
  }
}

// Level code D pins the penalty setting at 3 in both directions: a 5 on the side reads as 3, and a
// 1 in the entry is stored as 3.
TEST_F(TeamInformationTest, ADraftTeamKeepsTheNormalPenaltySetting) {
  side_->team.levelCode = "D";
  side_->team.penaltySetting = 5;
  TeamInformationEntry entry = TeamInformationOf(*side_);
  EXPECT_EQ(entry.penaltySetting, 3);
  entry.penaltySetting = 1;
  StoreTeamInformation(entry, *side_, demo_.prompt);
  EXPECT_EQ(side_->team.penaltySetting, 3);
  EXPECT_EQ(side_->team.levelCode, "D");
}

// A city of blanks must not get through, because the team list takes a slot without a city as
// unoccupied. The replacement name has to agree on the side, in the table and on disk.
TEST_F(TeamInformationTest, ABlankCityIsSavedAsNonameEverywhere) {
  TeamInformationEntry entry = TeamInformationOf(*side_);
  entry.city = "   ";
  StoreTeamInformation(entry, *side_, demo_.prompt);
  ASSERT_TRUE(Write(false));
  EXPECT_EQ(side_->team.city, "Noname");
  EXPECT_EQ(demo_.season.teams.TeamCities[team_], "Noname");
  EXPECT_EQ(CityOnDisk(team_), "Noname");
}

// The values go out through one side and come back through another, so a field that never reached
// the files shows up as a difference. The city is cut after 15 characters, giving "Springfield
// Hei" in the team's record, in CITY and in the table alike.
TEST_F(TeamInformationTest, EveryBoxReachesTheTeamFilesCutToItsField) {
  TeamInformationEntry entry = TeamInformationOf(*side_);
  entry.city = "Springfield Heights";  // 19 characters for a field of 15
  entry.nickname = "Comets";
  entry.abbreviation = "SPH";
  // The aliases are compared as a whole list later, so each must return at its own position.
  entry.aliases = {"SPR", "", "SHT"};
  entry.levelCode = "C";
  entry.penaltySetting = 4;
  entry.scheduleSetting = 8;
  entry.timeZone = 2;
  entry.fontName = "Georgia";
  entry.parkNumber = 2;
  entry.coach = "Pat Doe";
  entry.address = "1 Main St";
  entry.contactCity = "Springfield";
  entry.state = "IL";
  entry.zip = "62701";
  entry.phone = "217-555-0100";
  entry.email = "pat@example.org";
  // Blanks on both ends are expected to be gone after the reload.
  entry.instantMessage = "  patdoe ";
  // Cleared first, so that the 1 found after the reload must come from storing and writing.
  side_->team.informationSaved = 0;
  StoreTeamInformation(entry, *side_, demo_.prompt);
  ASSERT_TRUE(Write(true));

  // A fresh side keeps values left on side_ from passing as values read from disk.
  auto loaded = std::make_unique<PlaySide>();
  Load(*loaded, team_);
  const TeamInformationEntry back = TeamInformationOf(*loaded);
  EXPECT_EQ(back.city, "Springfield Hei");
  EXPECT_EQ(CityOnDisk(team_), "Springfield Hei");
  EXPECT_EQ(demo_.season.teams.TeamCities[team_], "Springfield Hei");
  EXPECT_EQ(back.nickname, "Comets");
  EXPECT_EQ(back.abbreviation, "SPH");
  EXPECT_EQ(back.aliases, entry.aliases);
  EXPECT_EQ(back.levelCode, "C");
  EXPECT_EQ(back.penaltySetting, 4);
  EXPECT_EQ(back.scheduleSetting, 8);
  EXPECT_EQ(back.fontName, "Georgia");
  EXPECT_EQ(back.parkNumber, 2);
  EXPECT_EQ(back.coach, "Pat Doe");
  EXPECT_EQ(back.address, "1 Main St");
  EXPECT_EQ(back.contactCity, "Springfield");
  EXPECT_EQ(back.state, "IL");
  EXPECT_EQ(back.zip, "62701");
  EXPECT_EQ(back.phone, "217-555-0100");
  EXPECT_EQ(back.email, "pat@example.org");
  EXPECT_EQ(back.instantMessage, "patdoe");
  EXPECT_EQ(loaded->team.informationSaved, 1) << "the contact block is kept at the next load";
}

TEST_F(TeamInformationTest, AFailedWriteChangesNeitherFilesNorCities) {
  TeamInformationEntry entry = TeamInformationOf(*side_);
  entry.city = "Elsewhere";
  StoreTeamInformation(entry, *side_, demo_.prompt);
  // Taken after the entry is stored and before the write, so the comparison covers the write
  // alone.
  const std::string teams = TeamInformationTestFileText(demo_.Folder() / "TEAMS");
  const std::string oldCity = demo_.season.teams.TeamCities[team_];
  // A city list the folder cannot take.
  const fs::path cityFile = demo_.Folder() / "CITY";
  const std::string cityBytes = TeamInformationTestFileText(cityFile);
  fs::remove(cityFile);
  // A directory under the file's name cannot be opened for writing, which makes the write fail at
  // CITY while TEAMS itself could still be written.
  fs::create_directory(cityFile);
  demo_.prompt.ClearHistory();

  EXPECT_FALSE(Write(true));
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(TeamInformationTestFileText(demo_.Folder() / "TEAMS"), teams);
  EXPECT_EQ(demo_.season.teams.TeamCities[team_], oldCity);
  EXPECT_EQ(side_->team.city, "Elsewhere") << "the user's entry stays for another try";
  // A failed write must not leave its journal in the folder either.
  EXPECT_FALSE(fs::exists(demo_.Folder() / std::string(kJournalFileName)));
}

TEST_F(TeamInformationTest, ANewTeamTakesTheDefaultsAndOccupiesItsSlotOnceWritten) {
  int empty = 0;
  // Searches from the last slot down and stops at the first free one, so the highest empty slot is
  // used; 0 would mean a full league.
  for (int slot = kTeamSlotCount; slot >= 1 && empty == 0; --slot)
    if (demo_.season.teams.TeamCities[slot].empty()) empty = slot;
  ASSERT_GT(empty, 0);
  // The side still holds the team loaded by the fixture. It is pointed at the free slot and its
  // players are taken off the team before the defaults are applied.
  side_->teamNumber = empty;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side_->players[slot].player.teamNumber = 0;
  ApplyNewTeamDefaults(*side_, EditionYear(demo_.program.aboutLabels));
  const TeamInformationEntry entry = TeamInformationOf(*side_);
  EXPECT_EQ(entry.city, "Anycity");
  EXPECT_EQ(entry.nickname, "Team");
  EXPECT_EQ(entry.abbreviation, "Xx");
  EXPECT_EQ(entry.year, "2018");
  EXPECT_EQ(entry.levelCode, "P");
  EXPECT_EQ(entry.fontName, "Arial");
  EXPECT_EQ(side_->misc.primaryColor, kRgbBlack);
  EXPECT_EQ(side_->misc.secondaryColorCopy, kRgbWhite);
  EXPECT_TRUE(side_->misc.logoFileName.empty());
  EXPECT_TRUE(demo_.season.teams.TeamCities[empty].empty()) << "not before it is written";

  StoreTeamInformation(entry, *side_, demo_.prompt);
  ASSERT_TRUE(Write(true));
  EXPECT_EQ(demo_.season.teams.TeamCities[empty], "Anycity");
  EXPECT_EQ(CityOnDisk(empty), "Anycity");
  auto loaded = std::make_unique<PlaySide>();
  // Loading the slot shows that a complete team was written, not just its city.
  Load(*loaded, empty);
  EXPECT_EQ(loaded->team.nickname, "Team");
  EXPECT_EQ(loaded->team.seasonYear, 2018);
}

// The list holds the neutral park, then the parks by name, then a blank row with park 0. Three
// parks therefore give five rows: row 0 neutral, rows 1 to 3 sorted, row 4 blank.
TEST_F(TeamInformationTest, TheParkListNamesTheNeutralParkFirstAndAgainInItsPlace) {
  const std::vector<ParkChoice> parks = ListParksByName(demo_.program.parks);
  const int count = demo_.program.parks.ParkCount;
  ASSERT_GE(count, 2);
  ASSERT_EQ(static_cast<int>(parks.size()), count + 2);
  EXPECT_EQ(parks.front().park, kNeutralPark);
  EXPECT_EQ(parks.back().park, 0);
  EXPECT_TRUE(parks.back().text.empty());
  // Compares neighbours within rows 1 to count only; the extra first row and the blank last row
  // are outside the sorted part.
  for (int row = 2; row <= count; ++row)
    EXPECT_LE(demo_.program.parks.Park(parks[static_cast<std::size_t>(row - 1)].park).StadiumName,
              demo_.program.parks.Park(parks[static_cast<std::size_t>(row)].park).StadiumName);
  // The neutral park stands in the list twice, and the lookup has to settle on the sorted row
  // instead of row 0.
  const int neutralRow = ParkChoiceRow(parks, kNeutralPark);
  EXPECT_GT(neutralRow, 0) << "its sorted place, not the first row";
  EXPECT_EQ(parks[static_cast<std::size_t>(neutralRow)].park, kNeutralPark);
  EXPECT_EQ(ParkChoiceRow(parks, 0), neutralRow) << "no park reads as the neutral park";
  const StadiumRecord& neutral = demo_.program.parks.Park(kNeutralPark);
  // The name is trimmed on both ends, the city only on the right, so a leading blank in the city
  // would stay in the text.
  EXPECT_EQ(parks.front().text,
            std::string(TrimBlanks(neutral.StadiumName)) + " " + std::string(TrimRightBlanks(neutral.StadiumCity)));
}

}  // namespace
}  // namespace fb
