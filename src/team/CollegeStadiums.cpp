#include "team/CollegeStadiums.h"

#include <algorithm>
#include <string>

#include "platform/TextTrim.h"
#include "team/TeamLoadStages.h"

namespace fb {

namespace {

// Parks named in season files before this season have the right park
// already; later files leave college parks out.
constexpr int kLastSeasonWithParks = 1998;
// Park numbers below this name no park of the team's own (0 none, 1 the
// neutral park).
constexpr int kFirstOwnPark = 2;

// No spelling occurs in two rows, so the order carries no meaning.
constexpr CollegeStadiumRow kCollegeStadiums[] = {
    {{"Arkansas"}, "Razorback Stadium"},
    {{"Clemson"}, "Clemson Memorial"},
    {{"Boston College"}, "Alumni Stadium"},
    {{"Miami, FL", "Miami FL", "Miami"}, "Dolphins Stadium"},
    {{"Nebraska"}, "Memorial Stadium"},
    {{"Kansas"}, "Memorial Stadium"},
    {{"Ohio State", "Ohio St", "Ohio St."}, "Ohio Stadium"},
    {{"Michigan St.", "Michigan St", "Michigan State"}, "Spartan Stadium"},
    {{"Michigan"}, "Michigan Stadium"},
    {{"Illinois"}, "Memorial Stadium"},
    {{"Minnesota"}, "Metrodome", 2008, "TCF Bank Stad."},
    {{"Indiana"}, "Memorial Stadium"},
    {{"Oklahoma"}, "Oklahoma Mem. Stad."},
    {{"West Virginia", "W Virginia", "W. Virginia"}, "Mountaineer Field"},
    {{"Rutgers"}, "Rutgers Stadium"},
    {{"Notre Dame"}, "Notre Dame Stadium"},
    {{"Navy"}, "Navy-Marines Stadium"},
    {{"Ala-Birmingham", "Birmingham"}, "Legion Field"},
    {{"Central Florida", "C Florida", "C. Florida"}, "Bright House Stadium"},
    {{"Memphis"}, "Liberty Bowl"},
    {{"Texas-El Paso"}, "Sun Bowl Stadium"},
    {{"El Paso"}, "Sun Bowl Stadium"},
    {{"Tulane"}, "Superdome"},
    {{"Rice"}, "Rice Stadium"},
    {{"Buffalo"}, "Univ. Buffalo Stad."},
    {{"Akron"}, "Rubber Bowl", 2007, "InfoCision Stadium"},
    {{"Toledo"}, "Glass Bowl"},
    {{"N. Illinois", "N illinois", "Northern Illinois"}, "Huskie Stadium"},
    {{"Air Force"}, "Falcon Stadium"},
    {{"New Mexico"}, "University Stadium"},
    {{"Wyoming"}, "War Memorial Stadium"},
    {{"San Diego St.", "San Diego St", "San Diego State"}, "Qualcomm Stadium"},
    {{"Arizona"}, "Arizona Stadium"},
    {{"Stanford"}, "Stanford Stadium"},
    {{"Washington"}, "Husky Stadium"},
    {{"California"}, "Memorial Stadium"},
    {{"Southern Cal"}, "LA Memorial Coliseum"},
    {{"UCLA"}, "Rose Bowl"},
    {{"Arizona St.", "Arizona St", "Arizona State"}, "Sun Devil Stadium"},
    {{"Kentucky"}, "Commonwealth Stadium"},
    {{"Vanderbilt"}, "Vanderbilt Stadium"},
    {{"Louisiana St.", "Louisiana St", "Louisiana State"}, "Tiger Stadium"},
    {{"Troy"}, "Veterans Memorial St"},
    {{"UL-Lafayette", "Lafayette"}, "Cajun Field"},
    {{"Arkansas St", "Arkansas St.", "Arkansas State"}, "ASU Stadium"},
    {{"Florida Intl", "Florida Intl.", "FIU"}, "FIU Stadium"},
    {{"Boise St.", "Boise St", "Boise State"}, "Bronco Stadium"},
    {{"Fresno St.", "Fresno St", "Fresno State"}, "Bulldog Stadium"},
    {{"Hawaii"}, "Aloha Stadium"},
    {{"New Mexico St.", "New Mexico St", "New Mexico State"}, "Aggie Memorial Stad."},
    {{"San Jose St.", "San Jose St", "San Jose State"}, "Spartan Stadium"},
};

const CollegeStadiumRow* FindCollege(std::span<const CollegeStadiumRow> table, std::string_view college) {
  for (const CollegeStadiumRow& row : table) {
    for (std::string_view spelling : row.spellings) {
      if (!spelling.empty() && spelling == college) return &row;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const CollegeStadiumRow> BuiltInCollegeStadiums() { return kCollegeStadiums; }

void AssignCollegeStadiums(PlaySide& side, const ParkTable& parks, std::span<const CollegeStadiumRow> table) {
  TeamRecord& team = side.team;
  if (team.levelCode != "C" || team.parkNumber >= kFirstOwnPark || team.seasonYear <= kLastSeasonWithParks) return;
  const CollegeStadiumRow* row = FindCollege(table, TrimBlanks(team.city));
  if (row == nullptr) return;
  // A moved college's stadium follows the season being loaded, so that an
  // old season keeps the stadium it was played in.
  const bool moved = row->movedAfterSeason != 0 && team.seasonYear > row->movedAfterSeason;
  const std::string stadium = UpperCase(TrimBlanks(moved ? row->laterStadium : row->stadium));
  // Every park is looked at: of several parks with the name, the last wins.
  for (int n = 1; n <= std::min(parks.ParkCount, kMaxParks); ++n) {
    if (UpperCase(TrimBlanks(parks.Park(n).StadiumName)) == stadium) team.parkNumber = static_cast<std::int16_t>(n);
  }
}

}  // namespace fb
