/*
 * Chooses the field picture and logo file names of a team, and the time zone of a city, from fixed
 * tables. For the pictures, the park's surface gives a default set for fair weather, rain and
 * snow, and the team's own pictures, found by abbreviation and season or else by city name, are
 * laid over it. A pending generic logo takes a separate path that leaves the field pictures alone.
 * The time zone is worked out apart from this, by name matches in which later ones override
 * earlier ones.
 */
#include "team/FieldPictures.h"

#include <algorithm>
#include <array>

#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {
namespace {

// These two stand for an open end of a season band. A year outside 0 to 9999 matches no row at
// all.
constexpr int kEarliest = 0;
constexpr int kLatest = 9999;
// The season from which the newer stadium pictures are used.
constexpr int kLastOlderPictureSeason = 2002;

// One team's pictures for one band of seasons. Bands that share a key do not overlap, so at most
// one row fits a team and year; a new stadium needs the old row's end moved back when its own row
// is added.
struct TeamPictureRow {
  // Compared exactly, capitals included, which is why some rows list two spellings such as "Bal"
  // and "BAL". Unused places are empty strings.
  std::array<std::string_view, 4> keys;
  int from;  // seasons from..to, both included
  int to;
  // Base names without extension, in the order fair, rain, snow, logo. An empty logo makes the
  // logo come from the fair-weather name.
  TeamPictureEntry entry;
};

// Keyed by abbreviation and season band. The base names are those of the
// stadium pictures the media packages bring: the city's name, a digit for an
// older stadium, "-rain" and "-snow"; a domed stadium has one picture for
// every weather.
constexpr TeamPictureRow kTeamPictures[] = {
    {{"Ari"}, kEarliest, kLatest, {"Arizona", "Arizona-rain", "Arizona-snow", ""}},
    {{"Atl"}, kEarliest, 1991, {"Atlanta3", "Atlanta3-rain", "Atlanta3-snow", "Atlanta"}},
    {{"Atl"}, 1992, 2002, {"Atlanta2", "Atlanta2", "Atlanta2", "Atlanta"}},
    {{"Atl"}, 2003, kLatest, {"Atlanta", "Atlanta", "Atlanta", "Atlanta"}},
    {{"Bal", "BAL"}, kEarliest, 1984, {"Baltimore3", "Baltimore3-rain", "Baltimore3-snow", ""}},
    {{"Bal", "BAL"}, 1985, 2002, {"Baltimore2", "Baltimore2-rain", "Baltimore2-snow", "Baltimore"}},
    {{"Bal", "BAL"}, 2003, kLatest, {"Baltimore", "Baltimore-rain", "Baltimore-snow", ""}},
    {{"Bos"}, kEarliest, kLatest, {"Boston", "Boston-rain", "Boston-snow", ""}},
    {{"Buf"}, kEarliest, 1971, {"Buffalo3", "Buffalo3-rain", "Buffalo3-snow", ""}},
    {{"Buf"}, 1972, 2002, {"Buffalo2", "Buffalo2-rain", "Buffalo2-snow", "Buffalo"}},
    {{"Buf"}, 2003, kLatest, {"Buffalo", "Buffalo-rain", "Buffalo-snow", ""}},
    {{"Car"}, kEarliest, kLatest, {"Carolina", "Carolina-rain", "Carolina-snow", ""}},
    {{"Chi", "ChB"}, kEarliest, kLatest, {"Chicago", "Chicago-rain", "Chicago-snow", "Chicago1"}},
    {{"ChC"}, kEarliest, kLatest, {"Chicago2", "Chicago2-rain", "Chicago2-snow", "Chicago2"}},
    {{"Cin"}, kEarliest, 2002, {"Cincinnati2", "Cincinnati2-rain", "Cincinnati2-snow", "Cincinnati"}},
    {{"Cin"}, 2003, kLatest, {"Cincinnati", "Cincinnati-rain", "Cincinnati-snow", ""}},
    {{"Cle"}, kEarliest, kLatest, {"Cleveland", "Cleveland-rain", "Cleveland-snow", ""}},
    {{"Dal"}, kEarliest, 1969, {"Dallas3", "Dallas3-rain", "Dallas3-snow", ""}},
    {{"Dal"}, 1970, 2002, {"Dallas2", "Dallas2-rain", "Dallas2-snow", "Dallas"}},
    {{"Dal"}, 2003, kLatest, {"Dallas", "Dallas", "Dallas", ""}},
    {{"Den"}, kEarliest, kLatest, {"Denver", "Denver-rain", "Denver-snow", ""}},
    {{"Det"}, kEarliest, 1974, {"Detroit3", "Detroit3-rain", "Detroit3-snow", ""}},
    {{"Det"}, 1975, 2002, {"Detroit2", "Detroit2", "Detroit2", "Detroit"}},
    {{"Det"}, 2003, kLatest, {"Detroit", "Detroit", "Detroit", ""}},
    {{"GB"}, kEarliest, kLatest, {"Green Bay", "Green Bay-rain", "Green Bay-snow", "GreenBay"}},
    {{"Hou"}, kEarliest, 1998, {"Houston2", "Houston2", "Houston2", "Houston"}},
    {{"Hou"}, 1999, kLatest, {"Houston", "Houston", "Houston", ""}},
    {{"Ind"}, kEarliest, 2002, {"Indianapolis2", "Indianapolis2", "Indianapolis2", "Indianapolis"}},
    {{"Ind"}, 2003, kLatest, {"Indianapolis", "Indianapolis", "Indianapolis", ""}},
    {{"Jax", "Jac"}, kEarliest, kLatest, {"Jacksonville", "Jacksonville-rain", "Jacksonville-snow", ""}},
    {{"KC"}, kEarliest, 1971, {"Kansas City", "Kansas City-rain", "Kansas City-snow", ""}},
    {{"KC"}, 1972, 1993, {"Kansas City2", "Kansas City2", "Kansas City2-snow", "Kansas City"}},
    {{"KC"}, 1994, kLatest, {"Kansas City", "Kansas City-rain", "Kansas City-snow", ""}},
    {{"LAA"}, kEarliest, kLatest, {"Anaheim", "Anaheim-rain", "Anaheim-snow", ""}},
    {{"LAN", "LA"}, kEarliest, kLatest, {"Los Angeles", "Los Angeles-rain", "Los Angeles-snow", ""}},
    {{"Mia"}, kEarliest, kLatest, {"Miami", "Miami-rain", "Miami-snow", ""}},
    {{"Min"}, kEarliest, 1981, {"Minnesota3", "Minnesota3-rain", "Minnesota3-snow", ""}},
    {{"Min"}, 1982, 2002, {"Minnesota2", "Minnesota2", "Minnesota2", "Minnesota"}},
    {{"Min"}, 2003, kLatest, {"Minnesota", "Minnesota", "Minnesota", ""}},
    {{"NE"}, kEarliest, 1999, {"NewEngland2", "NewEngland2-rain", "NewEngland2-snow", "NewEngland"}},
    {{"NE"}, 2000, kLatest, {"NewEngland", "NewEngland-rain", "NewEngland-snow", ""}},
    {{"NO"}, kEarliest, 1974, {"NewOrleans3", "NewOrleans3-rain", "NewOrleans3-snow", ""}},
    {{"NO"}, 1975, 2002, {"NewOrleans2", "NewOrleans2", "NewOrleans2", "NewOrleans"}},
    {{"NO"}, 2003, kLatest, {"NewOrleans", "NewOrleans", "NewOrleans", ""}},
    {{"NYG", "NY", "NYN", "NYT"}, kEarliest, 1975, {"NewYorkG4", "NewYorkG4-rain", "NewYorkG4-snow", "NewYorkG"}},
    {{"NYG", "NY", "NYN", "NYT"}, 1976, 1999, {"NewYorkG3", "NewYorkG3-rain", "NewYorkG3-snow", "NewYorkG"}},
    {{"NYG", "NY", "NYN", "NYT"}, 2000, 2002, {"NewYorkG2", "NewYorkG2", "NewYorkG2-snow", "NewYorkG"}},
    {{"NYG", "NY", "NYN", "NYT"}, 2003, kLatest, {"NewYorkG", "NewYorkG2", "NewYorkG2-snow", "NewYorkG"}},
    {{"NYJ", "NYA"}, kEarliest, 1983, {"NewYorkJ4", "NewYorkJ4-rain", "NewYorkJ4-snow", "NewYorkJ"}},
    {{"NYJ", "NYA"}, 1984, 1999, {"NewYorkJ3", "NewYorkJ3-rain", "NewYorkJ3-snow", "NewYorkJ"}},
    {{"NYJ", "NYA"}, 2000, 2002, {"NewYorkJ2", "NewYorkJ2", "NewYorkJ2-snow", "NewYorkJ"}},
    {{"NYJ", "NYA"}, 2003, kLatest, {"NewYorkJ", "NewYorkJ2", "NewYorkJ2-snow", "NewYorkJ"}},
    {{"Oak"}, kEarliest, kLatest, {"Oakland", "Oakland-rain", "Oakland-snow", ""}},
    {{"Phi"}, kEarliest, 1970, {"Philadelphia2", "Philadelphia2-rain", "Philadelphia2-snow", ""}},
    {{"Phi"}, 1971, 1995, {"Philadelphia3", "Philadelphia3-rain", "Philadelphia3-snow", ""}},
    {{"Phi"}, 1996, 2002, {"Philadelphia4", "Philadelphia4-rain", "Philadelphia4-snow", ""}},
    {{"Phi"}, 2003, kLatest, {"Philadelphia", "Philadelphia-rain", "Philadelphia-snow", ""}},
    {{"Pho", "PHO"}, kEarliest, kLatest, {"Phoenix", "Phoenix-rain", "Phoenix-snow", ""}},
    {{"Pit"}, kEarliest, 1970, {"Pittsburgh3", "Pittsburgh3-rain", "Pittsburgh3-snow", ""}},
    {{"Pit"}, 1971, 2000, {"Pittsburgh2", "Pittsburgh2-rain", "Pittsburgh2-snow", "Pittsburgh"}},
    {{"Pit"}, 2001, kLatest, {"Pittsburgh", "Pittsburgh-rain", "Pittsburgh-snow", ""}},
    {{"SD"}, kEarliest, kLatest, {"San Diego", "San Diego-rain", "San Diego-snow", "SanDiego"}},
    {{"SF"}, kEarliest, kLatest, {"San Francisco", "San Francisco-rain", "San Francisco-snow", "SanFrancisco"}},
    {{"Sea"}, kEarliest, 2001, {"Seattle2", "Seattle2", "Seattle2", "Seattle"}},
    {{"Sea"}, 2002, kLatest, {"Seattle", "Seattle-rain", "Seattle-snow", ""}},
    {{"StL"}, kEarliest, 1969, {"StLouis4", "StLouis4-rain", "StLouis4-snow", ""}},
    {{"StL"}, 1970, 1987, {"StLouis3", "StLouis3-rain", "StLouis3-snow", ""}},
    {{"StL"}, 1988, 1999, {"StLouis2", "StLouis2", "StLouis2", "StLouis"}},
    {{"StL"}, 2000, 2002, {"StLouis", "StLouis", "StLouis", "StLouis2"}},
    {{"StL"}, 2003, kLatest, {"StLouis", "StLouis", "StLouis", ""}},
    {{"TB"}, kEarliest, 1996, {"TampaBay2", "TampaBay2-rain", "TampaBay2-rain", "TampaBay1"}},
    {{"TB"}, 1997, kLatest, {"TampaBay", "TampaBay-rain", "TampaBay-rain", "TampaBay1"}},
    {{"Ten"}, kEarliest, kLatest, {"Tennessee", "Tennessee-rain", "Tennessee-snow", ""}},
    {{"Was"}, kEarliest, kLatest, {"Washington", "Washington-rain", "Washington-snow", ""}},
};

// base + ".jpg" reduced to a bare file name, so that a city or table name
// that carries a folder never reaches outside the picture folder; none when
// nothing usable remains.
std::optional<std::string> PictureFile(std::string_view base) {
  // Tested before the extension goes on, since afterwards an empty base would pass as the name
  // ".jpg".
  if (base.empty()) return std::nullopt;
  std::string name(base);
  name += ".jpg";
  return ReduceToBareName(name);
}

// Both arrays are indexed by weather: 0 fair, 1 rain, 2 snow. AssignFieldPictures relies on the
// same order in its list of base names.
struct FieldPictureSet {
  std::array<std::string, 3> vertical;
  std::array<std::string, 3> horizontal;
};

// What the park's surface gives before the team's own pictures.
FieldPictureSet DefaultPictures(const FieldPictureSet& current, std::uint8_t parkKind, int year) {
  // Starting from the current names matters for a dome: that branch sets only the fair-weather
  // entry, so rain and snow keep what was passed in until the team's own pictures replace them.
  FieldPictureSet set = current;
  // A 2002 team still gets the older pictures, a 2003 team the newer ones.
  const bool newer = year > kLastOlderPictureSeason;
  if (parkKind == kStadiumDome) {
    set.vertical[0] = newer ? "VerticalDome.jpg" : "VerticalDome2.jpg";
    set.horizontal[0] = newer ? "hDome" : "hDome2";
  } else if (parkKind == kStadiumArtificialTurf) {
    // Turf has no rain picture of its own, so rain repeats the fair-weather name and only snow
    // differs.
    const std::string v = newer ? "VerticalTurf" : "VerticalTurf2";
    const std::string h = newer ? "hTurf" : "hTurf2";
    set.vertical = {v + ".jpg", v + ".jpg", v + "-snow.jpg"};
    set.horizontal = {h, h, h + "-snow"};
  } else {
    // Any park kind other than dome and artificial turf lands here, and the names are the same for
    // every season.
    set.vertical = {"VerticalGrass.jpg", "VerticalGrass-rain.jpg", "VerticalGrass-snow.jpg"};
    set.horizontal = {"hGrass", "hGrass-rain", "hGrass-snow"};
  }
  return set;
}

// Removes at most one trailing `digit`; a name with another ending comes back unchanged.
std::string StripOnce(std::string name, char digit) {
  if (!name.empty() && name.back() == digit) name.pop_back();
  return name;
}

bool Begins(std::string_view name, std::string_view word) { return name.starts_with(word); }
// Matches at the start or the end only, never in the middle, and with capitals as written:
// "Northern Illinois" and "Illinois State" both match "Illinois".
bool BeginsOrEnds(std::string_view name, std::string_view word) {
  return name.starts_with(word) || name.ends_with(word);
}

}  // namespace

// Takes the first row that fits both year and abbreviation. For "Atl" in 1995 the row ending in
// 1991 is passed over and the one for 1992 to 2002 is returned. The caller trims the abbreviation
// beforehand.
std::optional<TeamPictureEntry> FindTeamPictures(std::string_view abbreviation, int year) {
  for (const TeamPictureRow& row : kTeamPictures) {
    if (year < row.from || year > row.to) continue;
    // The test for an empty abbreviation is needed because unused keys are empty too: without it a
    // team with a blank abbreviation would match the first row and get Arizona's pictures.
    if (std::find(row.keys.begin(), row.keys.end(), abbreviation) != row.keys.end() && !abbreviation.empty()) {
      return row.entry;
    }
  }
  return std::nullopt;
}

// Has two exclusive outcomes: with `genericLogoPending` set it changes only the logo and clears
// the flag, otherwise it rewrites the field pictures and leaves the logo. The park number is
// corrected in either case.
void AssignFieldPictures(PlaySide& side, const ParkTable& parks, bool& genericLogoPending) {
  TeamRecord& team = side.team;
  TeamMiscRecord& misc = side.misc;
  // The number chooses the park whose surface is read below, so it must be in range by then. The
  // correction is written to the team record itself, not to a local copy.
  if (team.parkNumber < 1 || team.parkNumber > kMaxParks) team.parkNumber = kNeutralPark;
  const int year = team.seasonYear;

  // A team without a table row has only its city as a base, for fair weather. With the city
  // "Toledo" on grass it gets "Toledo.jpg" and "hToledo.jpg" there, while rain and snow stay with
  // the grass pictures.
  std::array<std::string, 3> bases = {std::string(TrimBlanks(team.city)), "", ""};
  std::string logoBase;
  if (const auto entry = FindTeamPictures(TrimBlanks(team.abbreviation), year)) {
    bases = {std::string(entry->fair), std::string(entry->rain), std::string(entry->snow)};
    logoBase = std::string(entry->logo);
  }

  // Only the logo changes: the field pictures the team already has
  // (perhaps its own stadium's, chosen on an earlier load) stay.
  if (genericLogoPending) {
    if (logoBase.empty()) logoBase = bases[0];
    // Older-stadium digits 3 and 4 are dropped so that the logo has the plain name: "Buffalo3"
    // gives "Buffalo.jpg" and "StLouis4" gives "StLouis.jpg". A trailing 2 stays, as in
    // "Chicago2". If no usable name remains, the old logo is kept.
    if (const auto logo = PictureFile(StripOnce(StripOnce(logoBase, '3'), '4'))) misc.logoFileName = *logo;
    // Cleared in the caller's variable even when no logo name was found, so the next call with
    // that variable goes on to the field pictures.
    genericLogoPending = false;
    return;
  }

  // Vertical names live in the side's plan and horizontal ones in the misc record; they are
  // gathered here and written back to the same two places at the end.
  FieldPictureSet set{side.plan.FieldPictureName, misc.horizontalFieldPictures};
  set = DefaultPictures(set, parks.Park(team.parkNumber).StadiumKind, year);
  // Each weather is decided by itself, and an empty or unusable base leaves the surface default.
  // Dallas in 1995 gets "Dallas2.jpg" with "hDallas2.jpg" for fair weather and "Dallas2-rain.jpg"
  // with "hDallas2-rain.jpg" for rain.
  for (std::size_t w = 0; w < bases.size(); ++w) {
    if (const auto vertical = PictureFile(bases[w])) {
      set.vertical[w] = *vertical;
      set.horizontal[w] = "h" + *vertical;
    }
  }
  side.plan.FieldPictureName = set.vertical;
  misc.horizontalFieldPictures = set.horizontal;
  misc.pictureNames830 = {"", ""};
}

// Starts from Eastern and lets every later match replace the zone, so the order is cities, then
// schools, then parts of the name. A blank or unknown name such as "Boston" stays Eastern, which
// is why few Eastern entries are needed.
std::uint8_t CityTimeZone(std::string_view cityName) {
  const std::string_view name = TrimBlanks(cityName);
  std::uint8_t zone = TeamMiscRecord::kEastern;

  // Cities of the professional leagues.
  struct ZoneList {
    std::uint8_t zone;
    std::initializer_list<std::string_view> names;
  };
  // Names here and in `schools` must equal the whole trimmed name, capitals included. Both arrays
  // need the same number of zone groups, because the loop below puts their addresses in one braced
  // list, which compiles only if the array types are the same.
  const ZoneList cities[] = {
      {TeamMiscRecord::kCentral,
       {"Chicago", "Milwaukee", "Minnesota", "Kansas City", "San Antonio", "Dallas", "Houston", "Oklahoma City",
        "Memphis", "New Orleans", "Winnepeg", "Green Bay"}},
      {TeamMiscRecord::kMountain, {"Denver", "Utah", "Edmonton", "Calgary"}},
      {TeamMiscRecord::kPacific,
       {"Golden State", "San Francisco", "Oakland", "Sacramento", "Los Angeles", "Seattle", "Portland", "Phoenix",
        "San Diego", "San Jose", "Vancouver", "Anaheim", "LA-Anaheim", "California"}},
  };
  // Schools, overriding the cities.
  const ZoneList schools[] = {
      {TeamMiscRecord::kCentral,
       {"Creighton", "St. Louis", "Marquette", "Xavier", "DePaul", "Eastern Washington", "Wisconsin", "Minnesota",
        "Northwestern", "Ohio State", "Nebraska", "Purdue", "Baylor", "Milwaukee", "Evansville", "Wichita State"}},
      {TeamMiscRecord::kMountain,
       {"Idaho", "Idaho State", "Montana", "Montana State", "North Dakota", "South Dakota", "Arizona",
        "Northern Arizona", "Arizona State", "Northern Colorado", "TCU", "Air Force", "UNLV", "Wyoming", "BYU"}},
      {TeamMiscRecord::kPacific,
       {"UCLA", "Hawaii", "Long Beach State", "Fresno State", "San Diego", "San Jose State", "Seattle", "Portland",
        "Portland State"}},
  };
  for (const auto* lists : {&cities, &schools}) {
    for (const ZoneList& list : *lists) {
      if (std::find(list.names.begin(), list.names.end(), name) != list.names.end()) {
        zone = list.zone;
        // Leaves only the current table, whose first group with the name wins; the schools are
        // still searched after a hit among the cities.
        break;
      }
    }
  }

  // Parts of the name, each match overriding what came before.
  struct NamePart {
    std::string_view word;
    // True limits the word to the start of the name; false accepts it at the end as well.
    bool beginsOnly;
    std::uint8_t zone;
  };
  // Row order is precedence: where a name fits two rows, the lower one decides. The blank in "UC "
  // lets "UC Davis" match but keeps "UCF" out.
  static constexpr NamePart kParts[] = {
      {"Cal", true, TeamMiscRecord::kPacific},          {"UC ", true, TeamMiscRecord::kPacific},
      {"Arizona", false, TeamMiscRecord::kMountain},    {"Indiana", false, TeamMiscRecord::kCentral},
      {"Illinois", false, TeamMiscRecord::kCentral},    {"Michigan", false, TeamMiscRecord::kCentral},
      {"Los Angeles", true, TeamMiscRecord::kPacific},  {"New York", true, TeamMiscRecord::kEastern},
      {"Oklahoma", false, TeamMiscRecord::kCentral},    {"Texas", false, TeamMiscRecord::kCentral},
      {"Iowa", false, TeamMiscRecord::kCentral},        {"Missouri", false, TeamMiscRecord::kCentral},
      {"Chicago", false, TeamMiscRecord::kCentral},     {"Kansas", false, TeamMiscRecord::kCentral},
      {"Colorado", false, TeamMiscRecord::kMountain},   {"Boise", false, TeamMiscRecord::kMountain},
      {"New Mexico", false, TeamMiscRecord::kMountain}, {"Nevada", false, TeamMiscRecord::kMountain},
      {"Utah", false, TeamMiscRecord::kMountain},       {"Florida", false, TeamMiscRecord::kEastern},
      {"Carolina", false, TeamMiscRecord::kMountain},   {"Tennessee", false, TeamMiscRecord::kCentral},
      {"Arkansas", false, TeamMiscRecord::kCentral},    {"Georgia", false, TeamMiscRecord::kEastern},
      {"Oregon", false, TeamMiscRecord::kPacific},      {"Dakota St", false, TeamMiscRecord::kMountain},
      {"Dakota", false, TeamMiscRecord::kMountain},
  };
  for (const NamePart& part : kParts) {
    // There is no break, so all rows are tried. "Northern Illinois" is in neither list above and
    // becomes Central here through its ending.
    if (part.beginsOnly ? Begins(name, part.word) : BeginsOrEnds(name, part.word)) zone = part.zone;
  }
  return zone;
}

// Overwrites the stored zone on every call, with Eastern when nothing matches.
void GetCityTimeZone(TeamMiscRecord& misc, std::string_view slotCity) { misc.timeZone = CityTimeZone(slotCity); }

}  // namespace fb
