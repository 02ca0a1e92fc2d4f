/*
 * Checks the corrections applied to one player slot from a table, and a rule for the blocking
 * ratings of running backs. An entry finds its player by full name, name prefix, short name or
 * college, needs all its conditions to hold and then writes its assignments. Entries run in table
 * order on the live data, so a later one sees what an earlier one wrote. The first tests use an
 * invented table on a side in memory; the last ones go through saved files, where a corrected name
 * no longer meets its key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/PlaySide.h"
#include "support/FixtureSide.h"
#include "team/PlayerNameCorrections.h"
#include "team/PlayerSalary.h"
#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

using PlayerNameCorrectionsField = CorrectedField;
using Kind = CorrectionConditionKind;

constexpr int kPlayerNameCorrectionsSlot = 1;
constexpr const char* kCity = "Harbor City";

std::uint8_t YearByte(int year) { return static_cast<std::uint8_t>(year - kSeasonYearByteBase); }

// A second year is needed only for a range; the kinds that compare with one year leave it at 0.
CorrectionCondition RealYear(Kind kind, int year, int lastYear = 0) { return {kind, year, lastYear, {}, {}}; }
CorrectionCondition TeamText(Kind kind, std::string text) { return {kind, 0, 0, std::move(text), {}}; }
// The value names a field and carries either a number or a text for it, in the same shape that the
// assignments use.
CorrectionCondition FieldIs(FieldValue value) { return {Kind::FieldEquals, 0, 0, {}, std::move(value)}; }

KeyedNameCorrection Keyed(NameMatchField match, std::string key, std::vector<CorrectionCondition> conditions,
                          std::vector<FieldValue> assignments) {
  return {match, std::move(key), std::move(conditions), std::move(assignments)};
}

KeyedNameCorrection ByName(std::string key, std::vector<CorrectionCondition> conditions,
                           std::vector<FieldValue> assignments) {
  return Keyed(NameMatchField::FullName, std::move(key), std::move(conditions), std::move(assignments));
}

// Invented players, in every shape of entry the table has.
std::vector<NameCorrectionEntry> FixtureTable() {
  return {
      ByName("Smiht,Jon", {}, {{PlayerNameCorrectionsField::FullName, 0, "Smith,Jon"}}),
      ByName("Quarry,Dex", {RealYear(Kind::RealYearEquals, 1985)}, {{PlayerNameCorrectionsField::Age, 31, {}}}),
      ByName("Quarry,Dex", {RealYear(Kind::RealYearWithin, 1970, 1979)}, {{PlayerNameCorrectionsField::Age, 24, {}}}),
      ByName("Pell,Ari", {{Kind::TeamSeasonBefore, 1990, 0, {}, {}}},
             {{PlayerNameCorrectionsField::UniformNumber, 44, {}}}),
      ByName("Pell,Ari", {RealYear(Kind::RealYearAfter, 1999)}, {{PlayerNameCorrectionsField::UniformNumber, 55, {}}}),
      // The season byte moves, and the entries after it see the new year.
      ByName("Voss,Ty", {RealYear(Kind::RealYearEquals, 1984)}, {{PlayerNameCorrectionsField::Age, 40, {}}}),
      ByName("Voss,Ty", {}, {{PlayerNameCorrectionsField::SeasonYearByte, 1984 - kSeasonYearByteBase, {}}}),
      ByName("Voss,Ty", {RealYear(Kind::RealYearBefore, 1985)},
             {{PlayerNameCorrectionsField::AgeFromBirthYear, 1957, {}}}),
      Keyed(NameMatchField::NamePrefix, " Kay,", {}, {{PlayerNameCorrectionsField::FullName, 0, "Kay,Bo"}}),
      Keyed(
          NameMatchField::ShortName, "Orme,T", {},
          {{PlayerNameCorrectionsField::FullName, 0, "Orme,Theo"}, {PlayerNameCorrectionsField::FirstName, 0, "Theo"}}),
      Keyed(NameMatchField::College, "Nortern State", {}, {{PlayerNameCorrectionsField::College, 0, "Northern State"}}),
      ByName("Lark,Eddie",
             {TeamText(Kind::TeamCityEquals, kCity), TeamText(Kind::TeamNamePrefixEquals, "Gull"),
              TeamText(Kind::TeamAbbreviationEquals, "HCG"),
              FieldIs({PlayerNameCorrectionsField::OffensePosition, 0, "WR"}),
              FieldIs({PlayerNameCorrectionsField::PenaltyMark, 0, "-"}),
              FieldIs({PlayerNameCorrectionsField::Games, 12, {}})},
             {{PlayerNameCorrectionsField::FullName, 0, "Lark,Edward"},
              {PlayerNameCorrectionsField::PenaltyMark, 0, {}},
              {PlayerNameCorrectionsField::Receptions, 61, {}}}),
      ByName("Lark,Eddie", {TeamText(Kind::TeamNamePrefixDiffers, "Gull")},
             {{PlayerNameCorrectionsField::Age, 35, {}}}),
      CoverageListsCorrection{{"Tern,Abe", "Wren,Cal"}, {"Finch,Dov"}},
  };
}

class PlayerNameCorrections : public ::testing::Test {
 protected:
  // The full name is one that no entry has, so a test that sets only a short name or a college is
  // not met through the name as well. The team values are those the first Lark entry asks for.
  PlayerNameCorrections() : side_(std::make_unique<PlaySide>(MakeFixtureSide())), era_(std::make_unique<EraTables>()) {
    side_->team.city = kCity;
    side_->team.nickname = "Gulls";
    side_->team.abbreviation = "HCG";
    Player().fullName = "Nobody,Here";
  }

  PlayerBlock& Block() { return side_->players[kPlayerNameCorrectionsSlot]; }
  PlayerRecord& Player() { return Block().player; }
  void SetRealYear(int year) { Block().realSeason.seasonYearByte = YearByte(year); }
  // The city condition is judged by this argument and not by the team record: a call with Harbor
  // Town misses although side_->team.city still says Harbor City.
  void Correct(std::string_view city = kCity) {
    CorrectPlayerNames(*side_, kPlayerNameCorrectionsSlot, city, *era_, table_);
  }

  std::unique_ptr<PlaySide> side_;
  std::unique_ptr<EraTables> era_;
  std::vector<NameCorrectionEntry> table_ = FixtureTable();
};

TEST_F(PlayerNameCorrections, KeysYearsAndSeasons) {
  // Before and after exclude the year they name: real year 1999 with team season 1990 meets
  // neither Pell entry. A range includes its last year, so 1979 gets age 24. The two Pell rows
  // that do hit set the other year so that it cannot help.
  const struct {
    const char* what;
    std::string fullName;
    int realYear;
    int teamSeason;
    std::string wantName;
    int wantAge;
    int wantUniform;
  } cases[] = {
      {"a key is met after trimming", "  Smiht,Jon ", 1985, 1985, "Smith,Jon", 26, 1},
      {"capitals differ", "smiht,Jon", 1985, 1985, "smiht,Jon", 26, 1},
      {"a blank differs", "Smiht, Jon", 1985, 1985, "Smiht, Jon", 26, 1},
      {"the real year holds", "Quarry,Dex", 1985, 1985, "Quarry,Dex", 31, 1},
      {"another real year", "Quarry,Dex", 1986, 1985, "Quarry,Dex", 26, 1},
      {"a range of real years", "Quarry,Dex", 1979, 1985, "Quarry,Dex", 24, 1},
      {"the team season holds whatever the real year", "Pell,Ari", 1950, 1989, "Pell,Ari", 26, 44},
      {"the real year holds whatever the team season", "Pell,Ari", 2000, 2001, "Pell,Ari", 26, 55},
      {"neither holds", "Pell,Ari", 1999, 1990, "Pell,Ari", 26, 1},
      // 1985: the first entry does not hold, the moved byte meets the last.
      {"a rewritten season byte is seen by the later entries", "Voss,Ty", 1985, 1985, "Voss,Ty", 27, 1},
  };
  // In the Voss row the real year is 1985, so the entry for 1984 is passed over. The next one
  // moves the byte to 1984, which lets the last one, for years before 1985, hold and set the age
  // to 1984 - 1957 = 27. Without the move the age would stay 26.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player().fullName = c.fullName;
    // One player serves all the rows, so the values an earlier row may have changed are set again.
    Player().age = 26;
    Player().uniformNumber = 1;
    SetRealYear(c.realYear);
    side_->team.seasonYear = static_cast<std::int16_t>(c.teamSeason);
    Correct();
    EXPECT_EQ(Player().fullName, c.wantName);
    EXPECT_EQ(Player().age, c.wantAge);
    EXPECT_EQ(Player().uniformNumber, c.wantUniform);
  }
  // Reads what the last row left behind, so the Voss row has to stay at the end of the table.
  EXPECT_EQ(Block().realSeason.seasonYearByte, YearByte(1984));
}

TEST_F(PlayerNameCorrections, OtherMatchFields) {
  // The prefix is that of the stored field: a leading blank belongs to it.
  Player().fullName = " Kay,B";
  Correct();
  EXPECT_EQ(Player().fullName, "Kay,Bo");
  // Without the leading blank the prefix does not fit. A full-name key differs here, since that is
  // compared after trimming.
  Player().fullName = "Kay,B";
  Correct();
  EXPECT_EQ(Player().fullName, "Kay,B");

  // The short name is trimmed before it is compared. One entry then writes to two places: the full
  // name in the player record and the first name in the side's own list.
  Player().shortName = " Orme,T";
  Correct();
  EXPECT_EQ(Player().fullName, "Orme,Theo");
  EXPECT_EQ(side_->firstNames[kPlayerNameCorrectionsSlot], "Theo");

  // Every player of the misspelt college is corrected, whatever his name.
  Block().profile.college = "Nortern State ";
  Correct();
  EXPECT_EQ(Block().profile.college, "Northern State");
}

TEST_F(PlayerNameCorrections, TeamAndFieldConditions) {
  // Has to run before each attempt, because a hit rewrites the name and the mark that the entry
  // asks for. The position carries a trailing blank on purpose: it must still equal WR.
  const auto setUp = [&] {
    Player().fullName = "Lark,Eddie";
    Player().offensePosition = "WR ";
    Player().penaltyTendency = "-";
    Player().age = 26;
    Block().realSeason.games = 12;
    side_->team.nickname = "Gulls";
  };
  setUp();
  Correct();
  EXPECT_EQ(Player().fullName, "Lark,Edward");
  EXPECT_EQ(Player().penaltyTendency, "");
  EXPECT_EQ(Block().realSeason.receptions, 61);
  // The second Lark entry would set 35. It holds only for a team name that does not begin with
  // Gull, so it must stay out here.
  EXPECT_EQ(Player().age, 26);

  // Each row breaks one of the six conditions and leaves the others true, and the name must then
  // stay as it was. That shows that the conditions are joined by "and".
  const struct {
    const char* what;
    std::function<void()> change;
    std::string city;
  } misses[] = {
      {"another city", [] {}, "Harbor Town"},
      {"another games figure", [&] { Block().realSeason.games = 11; }, kCity},
      {"another position", [&] { Player().offensePosition = "TE"; }, kCity},
      {"another mark", [&] { Player().penaltyTendency = "+"; }, kCity},
      {"another abbreviation", [&] { side_->team.abbreviation = "HCX"; }, kCity},
  };
  for (const auto& m : misses) {
    SCOPED_TRACE(m.what);
    setUp();
    // setUp leaves the abbreviation alone, so it is put back here, before the row makes its
    // change.
    side_->team.abbreviation = "HCG";
    m.change();
    Correct(m.city);
    EXPECT_EQ(Player().fullName, "Lark,Eddie");
  }

  // The team-name prefix compared the other way round.
  setUp();
  // Now the first entry fails on the name prefix and the second, which asks for nothing else about
  // the team, holds and sets the age.
  side_->team.nickname = "Herons";
  Correct();
  EXPECT_EQ(Player().fullName, "Lark,Eddie");
  EXPECT_EQ(Player().age, 35);
}

TEST_F(PlayerNameCorrections, CoverageListsPayTheListedPlayersOfTheirSeasonAfresh) {
  // The first list raises the coverage rating to 3 and the second to 2, but only for a player who
  // stands at exactly 1 in the one season the lists are for. A rating of 0 or 3 stays, and so does
  // the salary.
  const struct {
    const char* what;
    std::string fullName;
    int realYear;
    int coverage;
    int wantCoverage;
    bool paidAfresh;
  } cases[] = {
      {"first list", "Tern,Abe", kCoverageListsSeason, 1, 3, true},
      {"first list, second name", "Wren,Cal", kCoverageListsSeason, 1, 3, true},
      {"second list", "Finch,Dov", kCoverageListsSeason, 1, 2, true},
      {"in neither list", "Heron,Eli", kCoverageListsSeason, 1, 1, false},
      {"another season", "Tern,Abe", kCoverageListsSeason - 1, 1, 1, false},
      {"not at coverage 1", "Finch,Dov", kCoverageListsSeason, 0, 0, false},
      {"already above 1", "Finch,Dov", kCoverageListsSeason, 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player().fullName = c.fullName;
    SetRealYear(c.realYear);
    Block().profile.coverageRating = static_cast<std::uint8_t>(c.coverage);
    // A marker value: if it is still 1 after the call, the salary was not worked out again.
    Player().salary = 1;
    Correct();
    EXPECT_EQ(Block().profile.coverageRating, c.wantCoverage);
    // The expected salary is computed on a copy, after the correction, so it rests on the raised
    // coverage rating and leaves the player's own salary untouched for the comparison.
    PlayerBlock repaid = Block();
    ComputePlayerSalary(repaid, *era_);
    EXPECT_EQ(Player().salary, c.paidAfresh ? repaid.player.salary : 1);
  }
}

TEST_F(PlayerNameCorrections, RunningBacksWithoutBlockingRatingsByTheirCarries) {
  // More than 30 carries give run blocking 1, and more than 100 give pass blocking 1 as well: 31
  // yields 1 and 0, 101 yields 1 and 1. The position has to begin with RB, so RB-WR counts and
  // QB-RB does not. Ratings already present, such as 4 and 2, are kept.
  const struct {
    std::string position;
    int carries;
    int runBlock;
    int passBlock;
    int wantRunBlock;
    int wantPassBlock;
  } cases[] = {
      {"RB", 30, 0, 0, 0, 0},      {"RB", 31, 0, 0, 1, 0},  {"RB", 100, 0, 0, 1, 0}, {"RB", 101, 0, 0, 1, 1},
      {"RB-WR ", 101, 0, 0, 1, 1}, {"RB", 150, 4, 2, 4, 2}, {"HB", 150, 0, 0, 0, 0}, {"QB-RB", 150, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position + " with " + std::to_string(c.carries));
    Player().offensePosition = c.position;
    Block().realSeason.rushingAttempts = static_cast<std::int16_t>(c.carries);
    Block().ratings.runBlockRating = static_cast<std::uint8_t>(c.runBlock);
    Block().ratings.passBlockRating = static_cast<std::uint8_t>(c.passBlock);
    // Called without a table, so the built-in one applies; the blocking rule needs no entry from
    // the invented table.
    CorrectPlayerNames(*side_, kPlayerNameCorrectionsSlot, kCity, *era_);
    EXPECT_EQ(Block().ratings.runBlockRating, c.wantRunBlock);
    EXPECT_EQ(Block().ratings.passBlockRating, c.wantPassBlock);
  }
}

using PlayerNameCorrectionsInTheLoad = TeamLoadFixture;

TEST_F(PlayerNameCorrectionsInTheLoad, AMisspellingIsCorrectedUntilTheTeamIsSaved) {
  // The entry sets an age along with the name, so the test can tell whether it ran a second time:
  // a new run would put 33 over the user's 29.
  const std::vector<NameCorrectionEntry> table{
      ByName("Archr,Quinn", {},
             {{PlayerNameCorrectionsField::FullName, 0, "Archer,Quinn"}, {PlayerNameCorrectionsField::Age, 33, {}}})};
  PlaySide stored = MakeFixtureSide(kTeam);
  const int slot = FixtureSlot("Archer");
  stored.players[slot].player.fullName = "Archr,Quinn";
  WriteTeamRecord(TeamImage());
  WriteRoster(RosterImage(stored));

  // The first load meets the misspelling.
  auto side = Load();
  CorrectPlayerNames(*side, slot, cities_[kTeam], *era_, table);
  EXPECT_EQ(side->players[slot].player.fullName, "Archer,Quinn");
  EXPECT_EQ(side->players[slot].player.age, 33);

  // The user sets another age; the saved name no longer meets the key.
  side->players[slot].player.age = 29;
  TeamLoadContext context = Context();
  // Stops the test if the save fails, since the next load would then read the old misspelling and
  // the checks after it would mean nothing.
  ASSERT_TRUE(SaveTeam(*side, context));
  side = Load();
  CorrectPlayerNames(*side, slot, cities_[kTeam], *era_, table);
  EXPECT_EQ(side->players[slot].player.fullName, "Archer,Quinn");
  // The file now holds the corrected name, so the key finds nobody and the age the user chose is
  // kept.
  EXPECT_EQ(side->players[slot].player.age, 29);
}

TEST_F(PlayerNameCorrectionsInTheLoad, TheLoadRunsTheBuiltInRuleOnAcceptedSlots) {
  PlaySide stored = MakeFixtureSide(kTeam);
  const int back = FixtureSlot("Ealing");
  PlayerBlock& b = stored.players[back];
  // No run blocking and 31 carries, one more than the 30 that still give nothing, so the rule has
  // to raise the rating to 1.
  b.ratings.runBlockRating = 0;
  b.realSeason.rushingAttempts = 31;
  // A slot the load does not accept: no short name.
  PlayerBlock& empty = stored.players[46];
  // Copied after the ratings and carries are set, so slot 46 differs from the running back only in
  // its short name. Its rating can stay 0 only because the load passes the slot over.
  empty = b;
  empty.player.shortName.clear();
  WriteTeamRecord(TeamImage());
  WriteRoster(RosterImage(stored));

  auto side = Load();
  EXPECT_EQ(side->players[back].ratings.runBlockRating, 1);
  EXPECT_EQ(side->players[46].ratings.runBlockRating, 0);
}

}  // namespace
}  // namespace fb::test
