// The city-and-season table of abbreviations and colours, run on a small
// table of invented cities shaped as the shipped one would be: groups with
// an every-season abbreviation, "kept" rows, rows of two season runs and
// rows that cover every season.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "team/TeamAbbreviations.h"

namespace fb {
namespace {

constexpr TeamColorSet kStored{11, 12, 13, 14, 15};
constexpr TeamColorSet kEarlyRiverton{101, 102, 103, 104, 105};
constexpr TeamColorSet kLateRiverton{201, 202, 203, 204, 0};
constexpr TeamColorSet kOldPortAvery{301, 302, 303, 304, 305};
constexpr TeamColorSet kNewPortAvery{401, 402, 403, 404, 405};
constexpr TeamColorSet kLakemontHeyday{501, 502, 503, 504, 505};
constexpr TeamColorSet kLakemontOtherwise{601, 602, 603, 604, 605};

constexpr TeamSeasonRow kRiverton[] = {
    {{SeasonSpan{1960, 1962}}, "RvT", kEarlyRiverton},
    {{SeasonSpan{1963, 2050}}, "Riv", kLateRiverton},
};
constexpr TeamSeasonRow kPortAvery[] = {
    {{SeasonSpan{1996, 2050}}, "PAv", kNewPortAvery},
    {{SeasonSpan{1953, 1983}}, "", kOldPortAvery},
};
constexpr TeamSeasonRow kLakemont[] = {
    {{SeasonSpan{1950, 1953}, SeasonSpan{1958, 2050}}, "Lkm", kLakemontHeyday},
    {{kEverySeason}, "LkO", kLakemontOtherwise},
};

constexpr TeamCityGroup kGroups[] = {
    {{"Riverton"}, "Riv", kRiverton},
    {{"Port Avery", "Port Avery (N)", "Port Avery(N)"}, "", kPortAvery},
    {{"Lakemont"}, "", kLakemont},
    // A later group with a spelling that an earlier group already holds is
    // never reached.
    {{"Riverton"}, "XXX", kLakemont},
};

struct AbbreviationCase {
  const char* name;
  const char* city;
  const char* level;
  int season;
  bool moving;
  bool offeredBefore;
  const char* abbreviation;
  TeamColorSet colors;
};

constexpr AbbreviationCase kCases[] = {
    // The every-season abbreviation reaches a season no row covers; the
    // colours stay, the third one too.
    {"EverySeasonAbbreviationWithoutRow", "Riverton", "P", 1955, false, false, "Riv", kStored},
    {"RowReplacesEverySeasonAbbreviation", "Riverton", "P", 1961, false, false, "RvT", kEarlyRiverton},
    {"CityTrimmedAndDraftLevelTaken", "  Riverton   ", "D", 1970, false, false, "Riv", kLateRiverton},
    {"KeptRowChangesOnlyColours", "Port Avery (N)", "P", 1970, false, false, "OLD", kOldPortAvery},
    {"SecondSpellingAndRowAbbreviation", "Port Avery(N)", "P", 2001, false, false, "PAv", kNewPortAvery},
    {"SeasonOutsideEveryRowKeepsAll", "Port Avery", "P", 1990, false, false, "OLD", kStored},
    {"FirstCoveringRowWinsFirstRun", "Lakemont", "P", 1951, false, false, "Lkm", kLakemontHeyday},
    {"FirstCoveringRowWinsSecondRun", "Lakemont", "P", 1958, false, false, "Lkm", kLakemontHeyday},
    {"GapBetweenRunsFallsToLaterRow", "Lakemont", "P", 1955, false, false, "LkO", kLakemontOtherwise},
    {"LowerCaseCityMatchesNothing", "riverton", "P", 1961, false, false, "OLD", kStored},
    {"UnmatchedCityKeepsAllFiveColours", "Nowhere Falls", "P", 1961, false, false, "OLD", kStored},
    {"CollegeTeamLeftAlone", "Riverton", "C", 1961, false, false, "OLD", kStored},
    {"TeamBeingMovedLeftAlone", "Riverton", "P", 1961, true, false, "OLD", kStored},
    {"TeamOfferedBeforeLeftAlone", "Riverton", "P", 1961, false, true, "OLD", kStored},
};

// A failing case is named, not dumped byte by byte.
void PrintTo(const AbbreviationCase& c, std::ostream* os) { *os << c.name; }

class TeamAbbreviations : public ::testing::TestWithParam<AbbreviationCase> {};

TEST_P(TeamAbbreviations, AppliesTableOnceAndMarksTheOffer) {
  const AbbreviationCase& c = GetParam();
  auto side = std::make_unique<PlaySide>();
  side->team.city = c.city;
  side->team.levelCode = c.level;
  side->team.seasonYear = static_cast<std::int16_t>(c.season);
  side->team.abbreviation = "OLD";
  TeamMiscRecord& misc = side->misc;
  misc.primaryColor = kStored[0];
  misc.secondaryColor = kStored[1];
  misc.primaryColorCopy = kStored[2];
  misc.secondaryColorCopy = kStored[3];
  misc.thirdColor = kStored[4];
  if (c.offeredBefore) misc.abbreviationsCorrectedMarker = TeamMiscRecord::kAbbreviationsCorrectedMarker;

  CorrectTeamAbbreviations(*side, c.moving, kGroups);

  // The field is three characters wide; shorter abbreviations are padded.
  std::string expected = c.abbreviation;
  expected.resize(3, ' ');
  EXPECT_EQ(side->team.abbreviation, expected);
  const TeamColorSet colors{misc.primaryColor, misc.secondaryColor, misc.primaryColorCopy, misc.secondaryColorCopy,
                            misc.thirdColor};
  EXPECT_EQ(colors, c.colors);
  EXPECT_EQ(misc.abbreviationsCorrectedMarker, TeamMiscRecord::kAbbreviationsCorrectedMarker);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamAbbreviations, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb
