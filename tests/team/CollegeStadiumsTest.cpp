// College teams find their stadium's park through the shipped college
// table, by name among the parks.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "support/ByteImage.h"
#include "team/CollegeStadiums.h"
#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

// The case HighestOfTwoParksWins gives "Rose Bowl" to both 12 and 40 and expects 40, so this
// number must stay above 12.
constexpr int kRoseBowl = 40;  // also a park of that name at 12
constexpr int kMemorial = 7;
constexpr int kSpartan = 8;
constexpr int kDolphins = 9;
constexpr int kMetrodome = 5;
constexpr int kTcfBank = 6;
constexpr int kRubberBowl = 10;
constexpr int kInfoCision = 11;

// Builds 45 parks. Filler names come first, so a number without a real stadium name cannot match
// by accident, and the named parks then overwrite their fillers. Capitals, lower case and leading
// spaces among the names exercise the comparison. No park carries a name for Toledo's stadium,
// which the last case depends on.
ParkTable StadiumParks() {
  ParkTable parks;
  parks.ParkCount = 45;
  parks.Park(1) = NeutralPark();
  // The loop starts at 2 to leave the neutral park at 1 alone, and ParkCount must be set before it
  // because it is the bound.
  for (int n = 2; n <= parks.ParkCount; ++n) parks.Park(n).StadiumName = "Field " + std::to_string(n);
  parks.Park(kMetrodome).StadiumName = "Metrodome";
  parks.Park(kTcfBank).StadiumName = "TCF Bank Stad.";
  parks.Park(kMemorial).StadiumName = "Memorial Stadium";
  parks.Park(kSpartan).StadiumName = "SPARTAN STADIUM";
  parks.Park(kDolphins).StadiumName = "  Dolphins Stadium";
  parks.Park(kRubberBowl).StadiumName = "Rubber Bowl";
  parks.Park(kInfoCision).StadiumName = "InfoCision Stadium";
  parks.Park(12).StadiumName = "Rose Bowl";
  // Park names compare in capitals: a lower-case name still matches.
  parks.Park(kRoseBowl).StadiumName = "rose bowl";
  return parks;
}

// One row of the table test. Equal parkBefore and parkAfter mean that the team must be left alone.
// A team at 0 or 1 can be given a park, while one at 2 already has its own.
struct StadiumCase {
  const char* name;
  const char* college;
  const char* level;
  int season;
  int parkBefore;
  int parkAfter;
};

// The two seasons of a moving college sit on either side of the change. Minnesota is at park 5 in
// 2008 and at park 6 in 2009, so 2008 is the last season in the old stadium.
constexpr StadiumCase kCases[] = {
    {"HighestOfTwoParksWins", "UCLA", "C", 2010, 0, kRoseBowl},
    {"CollegeTrimmedNeutralParkReplaced", "  UCLA ", "C", 2010, 1, kRoseBowl},
    {"LowerCaseCollegeMatchesNothing", "ucla", "C", 2010, 0, 0},
    {"SeasonOf1998LeftAlone", "UCLA", "C", 1998, 0, 0},
    {"OwnParkLeftAlone", "UCLA", "C", 2010, 2, 2},
    {"ProfessionalTeamLeftAlone", "UCLA", "P", 2010, 0, 0},
    {"MinnesotaBeforeItsMove", "Minnesota", "C", 2008, 0, kMetrodome},
    {"MinnesotaAfterItsMove", "Minnesota", "C", 2009, 0, kTcfBank},
    {"AkronBeforeItsMove", "Akron", "C", 2007, 0, kRubberBowl},
    {"AkronAfterItsMove", "Akron", "C", 2008, 0, kInfoCision},
    {"ThirdSpellingOfARow", "Miami", "C", 2005, 0, kDolphins},
    {"CommaSpelling", "Miami, FL", "C", 2005, 1, kDolphins},
    {"CollegeWithoutRow", "Miami, OH", "C", 2005, 1, 1},
    {"SharedStadiumName", "California", "C", 2005, 0, kMemorial},
    {"TwoCollegesOneName", "San Jose St.", "C", 2005, 0, kSpartan},
    {"StadiumWithoutParkKeepsPark", "Toledo", "C", 2005, 1, 1},
};

// A failing case is named, not dumped byte by byte.
void PrintTo(const StadiumCase& c, std::ostream* os) { *os << c.name; }

class CollegeStadiums : public ::testing::TestWithParam<StadiumCase> {};

TEST_P(CollegeStadiums, FindsTheStadiumPark) {
  const StadiumCase& c = GetParam();
  const ParkTable parks = StadiumParks();
  auto side = std::make_unique<PlaySide>();
  side->team.city = c.college;
  side->team.levelCode = c.level;
  side->team.seasonYear = static_cast<std::int16_t>(c.season);
  side->team.parkNumber = static_cast<std::int16_t>(c.parkBefore);
  AssignCollegeStadiums(*side, parks);
  EXPECT_EQ(side->team.parkNumber, c.parkAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollegeStadiums, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the shipped table itself, without any parks, so a bad edit to a row shows up even if no
// case above uses that college.
TEST(CollegeStadiumsTable, EveryShippedRowIsSound) {
  for (const CollegeStadiumRow& row : BuiltInCollegeStadiums()) {
    EXPECT_FALSE(row.spellings[0].empty());
    EXPECT_FALSE(row.stadium.empty()) << row.spellings[0];
    // A move needs both a season and a later stadium. One without the other fails here, because
    // the two sides of the comparison then differ.
    EXPECT_EQ(row.movedAfterSeason == 0, row.laterStadium.empty()) << row.spellings[0];
    // Any spelling in two rows would make the table's order matter.
    for (std::string_view spelling : row.spellings) {
      // Unused spelling places in a row are empty. Counting them would find many matches and fail
      // the check below.
      if (spelling.empty()) continue;
      int rows = 0;
      for (const CollegeStadiumRow& other : BuiltInCollegeStadiums()) {
        // The count includes the row being checked, so 1 is the right answer. A spelling repeated
        // within one row gives 2 and fails as well.
        for (std::string_view s : other.spellings) rows += s == spelling ? 1 : 0;
      }
      EXPECT_EQ(rows, 1) << spelling;
    }
  }
}

using CollegeStadiumLoad = TeamLoadFixture;

// Follows the park number through the files: the first load finds park 3, the save writes it, and
// the second load has to read it back.
TEST_F(CollegeStadiumLoad, LoadedCollegeTeamTakesItsStadiumAndKeepsItWhenSaved) {
  ByteImage team = TeamImage();
  team.Text(0, 15, "UCLA").Text(51, 1, "C").Integer(56, 2012).Byte(55, 0).Integer(418, 0);
  WriteTeamRecord(team);
  ByteImage misc(1000);
  misc.Byte(198, TeamMiscRecord::kParkCopiedMarker);
  WriteRecord(File("TEAMMISC"), 1000, kTeam, misc.Bytes());
  WriteRoster(RosterImage());
  parks_.ParkCount = 3;
  parks_.Park(3).StadiumName = "Rose Bowl";

  auto side = Load();
  EXPECT_EQ(side->team.parkNumber, 3);
  TeamLoadContext context = Context();
  // Without a successful save the last load would start again from the written image and prove
  // nothing about keeping the park.
  ASSERT_TRUE(SaveTeam(*side, context));
  // Another park of the name added later does not move a team that has one.
  parks_.ParkCount = 4;
  // Park 4 has the higher number and would win a fresh search, so a result of 3 shows that no new
  // search replaced the saved park.
  parks_.Park(4).StadiumName = "Rose Bowl";
  EXPECT_EQ(Load()->team.parkNumber, 3);
}

}  // namespace
}  // namespace fb::test
