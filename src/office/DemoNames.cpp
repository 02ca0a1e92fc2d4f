// Invented names for the demo league. Each was made up for this program;
// cities and nicknames are chosen so that they match no real team or city.

#include <array>
#include <span>
#include <string_view>

#include "office/DemoLeague.h"
#include "store/ParksFile.h"
#include "store/TeamRecords.h"

namespace fb {
namespace {

// Holds the constant pools that a demo league's cities, nicknames, people, colleges and parks are
// named from, and hands each one out as a read-only span. The city rows also carry climate and
// stadium data, built from the time zone aliases and month temperature tables defined first.
// Nothing here draws or combines names; that is left to the caller. Position is all that
// identifies an entry, so reordering or resizing a pool can turn the same seed into a different
// league.
constexpr std::uint8_t kEast = TeamMiscRecord::kEastern;
constexpr std::uint8_t kMid = TeamMiscRecord::kCentral;
constexpr std::uint8_t kHill = TeamMiscRecord::kMountain;
constexpr std::uint8_t kWest = TeamMiscRecord::kPacific;

// A dome keeps its own weather out, whatever the month.
constexpr std::array<std::uint8_t, 6> kDomeAir{72, 72, 72, 72, 72, 72};

// Month temperatures from August to January for a few climates.
constexpr std::array<std::uint8_t, 6> kColdNorth{74, 65, 53, 41, 30, 24};
// Index 0 is August and index 5 January, so October is index 2, which reads 58 here.
constexpr std::array<std::uint8_t, 6> kMildNorth{77, 69, 58, 47, 38, 33};
constexpr std::array<std::uint8_t, 6> kWarmSouth{86, 81, 72, 63, 56, 53};
constexpr std::array<std::uint8_t, 6> kDesert{95, 89, 77, 63, 55, 55};
// The flattest of the outdoor climates: it falls only 18 degrees from August to January, where
// kColdNorth falls 50.
constexpr std::array<std::uint8_t, 6> kCoastWest{70, 70, 65, 58, 53, 52};
constexpr std::array<std::uint8_t, 6> kHighPlains{72, 63, 51, 38, 30, 29};

// Fields follow the order of DemoCity: city, region, time zone, stadium kind, precipitation, wind,
// temperatures. Rows that share a region also share a time zone, as all four KV rows are kEast,
// and each dome row pairs zero precipitation and wind with kDomeAir; a new row should keep both
// rules. The 40 rows exceed kMaxDemoTeams by eight, so a full league can give every team its own
// city. The longest name, Thistlecombe, has 12 of the 15 characters allowed.
constexpr std::array<DemoCity, 40> kCities{{
    {"Brackenholt", "KV", kEast, kStadiumGrass, 3, 3, kMildNorth},
    {"Cindermouth", "QA", kEast, kStadiumArtificialTurf, 4, 4, kColdNorth},
    {"Quillhaven", "QA", kEast, kStadiumDome, 0, 0, kDomeAir},
    {"Marrowdale", "KV", kEast, kStadiumGrass, 3, 2, kMildNorth},
    {"Vantmoor", "ZL", kMid, kStadiumArtificialTurf, 3, 5, kColdNorth},
    {"Skellport", "ZL", kMid, kStadiumGrass, 4, 4, kColdNorth},
    {"Orrinford", "XO", kMid, kStadiumDome, 0, 0, kDomeAir},
    {"Dunmarrow", "XO", kMid, kStadiumGrass, 2, 3, kWarmSouth},
    {"Glassbrook", "YR", kWest, kStadiumGrass, 2, 2, kCoastWest},
    {"Thistlecombe", "YR", kWest, kStadiumArtificialTurf, 5, 3, kCoastWest},
    {"Kestrelmark", "JD", kHill, kStadiumGrass, 2, 4, kHighPlains},
    {"Ravelstone", "JD", kHill, kStadiumDome, 0, 0, kDomeAir},
    {"Fenwater", "UW", kEast, kStadiumGrass, 4, 2, kWarmSouth},
    {"Ironmere", "UW", kEast, kStadiumArtificialTurf, 3, 3, kMildNorth},
    {"Larkspire", "VB", kMid, kStadiumGrass, 3, 3, kWarmSouth},
    {"Morrowgate", "VB", kMid, kStadiumDome, 0, 0, kDomeAir},
    {"Pellvane", "HQ", kWest, kStadiumGrass, 1, 2, kDesert},
    {"Saltcrest", "HQ", kWest, kStadiumGrass, 2, 3, kCoastWest},
    {"Tamberlin", "GX", kHill, kStadiumArtificialTurf, 2, 5, kHighPlains},
    {"Umbervale", "GX", kHill, kStadiumGrass, 1, 3, kDesert},
    {"Wexhollow", "KV", kEast, kStadiumGrass, 4, 4, kColdNorth},
    {"Yarrowick", "QA", kEast, kStadiumArtificialTurf, 3, 3, kMildNorth},
    {"Zephyrine", "XO", kMid, kStadiumGrass, 3, 5, kWarmSouth},
    {"Copperlea", "ZL", kMid, kStadiumDome, 0, 0, kDomeAir},
    {"Driftmoor", "YR", kWest, kStadiumGrass, 5, 4, kCoastWest},
    {"Emberlyn", "HQ", kWest, kStadiumDome, 0, 0, kDomeAir},
    {"Frostmere", "JD", kHill, kStadiumGrass, 3, 4, kHighPlains},
    {"Gullcrest", "UW", kEast, kStadiumGrass, 4, 5, kMildNorth},
    {"Hollowmark", "VB", kMid, kStadiumArtificialTurf, 2, 2, kWarmSouth},
    {"Lanternfall", "GX", kHill, kStadiumGrass, 2, 3, kHighPlains},
    {"Mistralle", "YR", kWest, kStadiumGrass, 3, 5, kCoastWest},
    {"Norrowind", "ZL", kMid, kStadiumGrass, 4, 5, kColdNorth},
    {"Oakhallow", "KV", kEast, kStadiumGrass, 3, 2, kMildNorth},
    {"Quarrystone", "XO", kMid, kStadiumArtificialTurf, 2, 3, kWarmSouth},
    {"Rookhaven", "QA", kEast, kStadiumGrass, 4, 4, kColdNorth},
    {"Stormbridge", "UW", kEast, kStadiumDome, 0, 0, kDomeAir},
    {"Tidewell", "HQ", kWest, kStadiumGrass, 1, 2, kDesert},
    {"Veldmoor", "JD", kHill, kStadiumArtificialTurf, 3, 4, kHighPlains},
    {"Whistlecrag", "VB", kMid, kStadiumGrass, 3, 3, kWarmSouth},
    {"Kindlewood", "GX", kHill, kStadiumGrass, 2, 4, kHighPlains},
}};

// The declared size must follow the list: an extra entry fails to compile, but a missing one
// silently leaves an empty name at the end. The same holds for the other pools.
constexpr std::array<std::string_view, 40> kNicknames{
    "Lamplighters", "Quarrymen",     "Stormriders",  "Ironbacks",   "Foghorns",     "Bellwethers", "Tinkers",
    "Galerunners",  "Cinderjacks",   "Thornbacks",   "Nightjars",   "Millwrights",  "Ploughmen",   "Saltwolves",
    "Copperjays",   "Boulderhogs",   "Emberfoxes",   "Tidecallers", "Smokejumpers", "Frostbucks",  "Anvils",
    "Driftwoods",   "Kilnmen",       "Ridgerunners", "Sandpipers",  "Gearheads",    "Ironclads",   "Hornblowers",
    "Rockhoppers",  "Thunderhooves", "Mudlarks",     "Brewmasters", "Lanterns",     "Skyforgers",  "Blackthorns",
    "Grizzlebacks", "Stonecutters",  "Wavebreakers", "Haymakers",   "Flintlocks",
};

// Combined with the 600 surnames below, these 48 give 28,800 different full names.
constexpr std::array<std::string_view, 48> kFirstNames{
    "Aaron",  "Abel",  "Boyd",    "Brant",  "Cal",     "Corey",  "Dale",   "Darnell", "Eli",    "Emmett",
    "Floyd",  "Gage",  "Grady",   "Hollis", "Ira",     "Jalen",  "Jasper", "Keon",    "Lamar",  "Lonnie",
    "Marcus", "Miles", "Nate",    "Nolan",  "Orlando", "Otis",   "Percy",  "Quincy",  "Reggie", "Rudy",
    "Shane",  "Silas", "Terrell", "Troy",   "Ulysses", "Vance",  "Wade",   "Wendell", "Xavier", "Zeke",
    "Andre",  "Brock", "Cedric",  "Dorian", "Emory",   "Gideon", "Hugo",   "Jarvis",
};

// A surname is a start followed directly by an end, so Ash and ford make Ashford. No start is the
// beginning of another, so the 30 starts and 20 ends give 600 distinct surnames.
constexpr std::array<std::string_view, 30> kSurnameStarts{
    "Ash",  "Brack", "Corl", "Dun",  "Ell",  "Fenn", "Garr", "Holl", "Ingle", "Jorr",
    "Kess", "Lann",  "Morv", "Norr", "Osk",  "Pell", "Quen", "Ross", "Stav",  "Torr",
    "Ulm",  "Varr",  "Wes",  "Yarb", "Zell", "Bram", "Cobb", "Drey", "Fask",  "Grim",
};

// Lower case throughout, because these continue a word. The longest result is ten letters, as in
// Brackfield.
constexpr std::array<std::string_view, 20> kSurnameEnds{
    "by",  "dale", "er",   "ford", "ham",   "ley",  "lin", "more",  "ner",  "ridge",
    "son", "ton",  "well", "wick", "field", "land", "man", "stead", "over", "ick",
};

// Some entries contain a space, such as Juniper Flats, so an entry has to be treated as one whole
// name and not split into words.
constexpr std::array<std::string_view, 24> kCollegeWords{
    "Bramblecourt",  "Corvanne", "Dellmont",   "Eastmarch",    "Farrowby",   "Glenhallow", "Harwick Vale", "Inglemoor",
    "Juniper Flats", "Kelderry", "Lowmarsh",   "Midvale Tech", "Northfold",  "Oxbarrow",   "Pinecross",    "Queensfold",
    "Redcairn",      "Sollenby", "Tarrowmere", "Upper Weald",  "Vessington", "Westerhay",  "Yellowfen",    "Zandermoor",
};

// Eight words cannot cover 32 teams without repeats, so the word alone does not tell two parks
// apart.
constexpr std::array<std::string_view, 8> kParkWords{
    "Field", "Stadium", "Park", "Bowl", "Grounds", "Arena", "Coliseum", "Yard",
};

}  // namespace

// The span refers to the array itself and copies nothing. The array is a constant with static
// storage, so the span and the text its rows point to stay valid for the whole run.
std::span<const DemoCity> DemoCities() { return kCities; }
std::span<const std::string_view> DemoNicknames() { return kNicknames; }
std::span<const std::string_view> DemoFirstNames() { return kFirstNames; }
// Has to be used together with DemoSurnameEnds, since neither pool holds a complete surname.
std::span<const std::string_view> DemoSurnameStarts() { return kSurnameStarts; }
std::span<const std::string_view> DemoSurnameEnds() { return kSurnameEnds; }
std::span<const std::string_view> DemoCollegeWords() { return kCollegeWords; }
std::span<const std::string_view> DemoParkWords() { return kParkWords; }

}  // namespace fb
