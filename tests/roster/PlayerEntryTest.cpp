/*
 * Takes a player through the editor's round trip: a roster slot is loaded into named text boxes,
 * some boxes are overtyped, the check accepts or refuses them, and the store writes them back into
 * the slot for one statistics set. The fixture owns a fresh side for each test, and its helpers
 * find players by last name. The check has to run before the store, because it may correct the
 * boxes that the store then reads. Further tests cover the figures a save derives, the choice and
 * clearing of a slot for a new player, and the base year byte.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "roster/PlayerEntry.h"
#include "store/PositionWord.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::MakeFixtureSide;

class PlayerEntryTest : public ::testing::Test {
 protected:
  PlayerEntryTest() : side_(std::make_unique<PlaySide>(MakeFixtureSide())) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side_->players[slot].player.rushingStyle = "O";
  }

  // The reference points into the side the fixture owns, so one taken before a save shows the
  // stored values afterwards.
  PlayerBlock& Block(std::string_view lastName) { return side_->players[FixtureSlot(lastName)]; }
  PlayerEntryBoxes Entry(std::string_view lastName) {
    return LoadPlayerEntry(*side_, FixtureSlot(lastName), StatsKindCode::RealSeason);
  }
  // Checks and stores as the editor does; the check's message when refused.
  std::optional<std::string> Save(std::string_view lastName, PlayerEntryBoxes& boxes,
                                  StatsKindCode set = StatsKindCode::RealSeason) {
    // The check edits the boxes it is handed, for instance putting 100 into a blank salary, so the
    // store below sees the corrected text. A refusal returns here and leaves the record untouched.
    if (auto refusal = CheckPlayerEntry(boxes)) return refusal;
    // The store also returns a bool, which this helper drops. The penalty test needs that result
    // and so calls the store directly.
    StorePlayerEntry(*side_, FixtureSlot(lastName), set, boxes);
    return std::nullopt;
  }

  std::unique_ptr<PlaySide> side_;
};

TEST_F(PlayerEntryTest, TheBoxesShowTheStoredFieldsByTheirRules) {
  PlayerBlock& b = Block("Hale");
  b.player.kickoffAverage = 30;
  // A zero is shown in two ways: no forced fumbles still reads "0", while no receptions and no
  // receiving yards leave the whole group of CA boxes blank.
  b.realSeason.forcedFumbles = 0;
  b.realSeason.receptions = 0;
  b.realSeason.receivingYards = 0;
  b.replaySeason.games = 0;
  b.replaySeason.tackles = 4;
  side_->load.nicknames[FixtureSlot("Hale")].nickname = "  Flash ";

  PlayerEntryBoxes real = Entry("Hale");
  EXPECT_EQ(real["KOAVTEXT"], "40") << "a short kickoff shows as the shortest accepted";
  EXPECT_EQ(b.player.kickoffAverage, 30) << "and the record keeps it until a save";
  EXPECT_EQ(real["FFText"], "0");
  for (const char* box : {"CANOTEXT", "CAYDTEXT", "CALGTEXT", "CATDTEXT", "CADROPTEXT", "CARACTEXT"})
    EXPECT_EQ(real[box], "") << box;
  EXPECT_EQ(real["GText"], "16");
  EXPECT_EQ(real["FTEXT"], "Hale,Wes");
  EXPECT_EQ(real["NicknameText"], "Flash");
  EXPECT_EQ(real["AGEText"], "26");

  // Loading the same slot for the other set swaps the statistics only. Tackles come from the
  // replay season here, while the name comes from the shared player record.
  PlayerEntryBoxes replay = LoadPlayerEntry(*side_, FixtureSlot("Hale"), StatsKindCode::ReplaySeason);
  EXPECT_EQ(replay["GText"], "") << "games are blank when 0";
  EXPECT_EQ(replay["TKTEXT"], "4");
  EXPECT_EQ(replay["FTEXT"], real["FTEXT"]) << "the other boxes do not depend on the set";

  // The qualifier is centred on 100: one above adds a plus to the durability shown, one below adds
  // a minus, and 100 itself adds nothing.
  const std::pair<int, const char*> kDurability[] = {{101, "7+"}, {99, "7-"}, {100, "7"}};
  for (const auto& [qualifier, shown] : kDurability) {
    b.depth.durabilityRating = 7;
    b.depth.durabilityQualifier = static_cast<std::uint8_t>(qualifier);
    EXPECT_EQ(Entry("Hale")["DURABILITYTEXT"], shown) << qualifier;
  }
}

TEST_F(PlayerEntryTest, ANewPlayerStartsWithThePresetsAndEveryOtherBoxEmpty) {
  PlayerEntryBoxes boxes = NewPlayerEntry();
  const std::map<std::string, std::string> presets = {{"DURABILITYTEXT", "4"}, {"KOAJTEXT", "0"},    {"KOAVTEXT", "55"},
                                                      {"STYLETEXT", "O"},      {"BREAKTEXT", "1"},   {"SHORTTEXT", "1"},
                                                      {"AGEText", "0"},        {"SALARYTEXT", "100"}};
  // The expected count is summed from the three lists that describe the page, so a box added to
  // one of them but not to NewPlayerEntry fails here. The loop below then compares each text with
  // its preset, or with empty when there is none.
  std::size_t boxCount = GeneralEntryBoxes().size() + RatingEntryBoxes().size();
  for (const StatEntryGroup& group : StatEntryGroups()) boxCount += group.boxes.size();
  EXPECT_EQ(boxes.size(), boxCount) << "every box of the page is there";
  for (const auto& [name, text] : boxes) {
    const auto preset = presets.find(name);
    EXPECT_EQ(text, preset == presets.end() ? "" : preset->second) << name;
  }
}

// One trial of the check. The typed texts replace those loaded for the named player, an empty
// message means the entry is accepted, and boxesAfter lists only the boxes whose text is compared
// afterwards.
struct CheckCase {
  const char* what;
  const char* player;
  std::vector<std::pair<const char*, const char*>> typed;
  std::optional<std::string> message;
  std::vector<std::pair<const char*, const char*>> boxesAfter;
};

TEST_F(PlayerEntryTest, TheChecksReportTheLastFailureAndCorrectTheBoxesTheyMay) {
  // Each case changes as little as possible on a player who passes as stored, so the message
  // belongs to the typed boxes. The interception case shows the limit: 10 attempts less 8
  // completions leave 2 incompletions, and 3 interceptions exceed them. The tight end case shows
  // that a correction stays in the box even when the entry is refused: -3 becomes 0, and 0 then
  // fails the range 1-7.
  const std::vector<CheckCase> cases = {
      {"a player as stored", "Archer", {}, std::nullopt, {}},
      {"only the last failure is told",
       "Archer",
       {{"PACMTEXT", "12"}, {"PAATTEXT", "10"}, {"STEXT", ""}},
       "A Short Name Must Be Entered",
       {}},
      {"completions above attempts", "Archer", {{"PACMTEXT", "12"}, {"PAATTEXT", "10"}}, "Invalid passing stats", {}},
      {"interceptions above the incompletions",
       "Archer",
       {{"PAATTEXT", "10"}, {"PACMTEXT", "8"}, {"PAINTEXT", "3"}, {"PATDTEXT", "1"}},
       "Invalid passing stats",
       {}},
      {"coverage out of range", "Archer", {{"StCoverageText", "4"}}, "Invalid ST Coverage Rating", {}},
      {"breakaway out of range", "Dunmore", {{"BREAKTEXT", "11"}}, "Breakaway rating must be 1-10", {}},
      {"short yardage out of range", "Dunmore", {{"SHORTTEXT", "0"}}, "Short yardage rating must be 1-10", {}},
      {"rushing style", "Dunmore", {{"STYLETEXT", "o"}}, "Rushing style must be B,O,I, or Q", {}},
      {"kickoff distance", "Archer", {{"KOAVTEXT", "76"}}, "Kickoff distance must be 40-75", {}},
      {"a quarterback blocks nothing",
       "Archer",
       {{"BKRTEXT", "5"}, {"BKPTEXT", "4"}},
       std::nullopt,
       {{"BKRTEXT", "0"}, {"BKPTEXT", "0"}}},
      {"a running back's pass block",
       "Dunmore",
       {{"BKPTEXT", "6"}},
       "Running Backs must have a pass block rating from 1-5",
       {}},
      {"a lineman's run block", "Pike", {{"BKRTEXT", "12"}}, "Lineman must have a run block rating from 0-11", {}},
      {"a negative tight end's run block becomes 0, which is too low",
       "Marsh",
       {{"BKRTEXT", "-3"}},
       "Tight Ends must have run block ratings from 1-7",
       {{"BKRTEXT", "0"}}},
      {"a receiver's run block", "Hale", {{"BKRTEXT", "2"}}, "Receivers must have run block ratings from 0-1", {}},
      {"a defensive end covers no one",
       "Archer",
       {{"PDTEXT", "DE"}, {"DFPSTEXT", "6"}, {"DFRHTEXT", "-2"}},
       std::nullopt,
       {{"DFPSTEXT", "0"}, {"DFRHTEXT", "0"}}},
      {"special-teams code", "Archer", {{"PSTEXT", "KO"}}, "Invalid Special Teams Position", {}},
      {"defensive code", "Archer", {{"PDTEXT", "de"}}, "Invalid Defensive Position", {}},
      {"offensive code", "Archer", {{"POTEXT", "FB"}}, "Invalid Offensive Position", {}},
      {"no position",
       "Archer",
       {{"POTEXT", " "}, {"PDTEXT", ""}, {"PSTEXT", ""}},
       "Every Player Must Have At Least One Position",
       {}},
      {"a blank salary becomes 100", "Archer", {{"SALARYTEXT", " "}}, std::nullopt, {{"SALARYTEXT", "100"}}},
      {"a blank full name", "Archer", {{"FTEXT", "  "}}, "A Full Name Must Be Entered", {}},
      {"a weight that does not fit",
       "Archer",
       {{"WeightText", "40000"}},
       "Weight must be a number from -32768 to 32767",
       {}},
      {"a byte statistic that does not fit",
       "Archer",
       {{"TKTEXT", "256"}},
       "Defense Tkl must be a number from 0 to 255",
       {}},
      {"a negative byte statistic", "Archer", {{"FMNOTEXT", "-1"}}, "Fumbles No must be a number from 0 to 255", {}},
      {"an integer statistic that does not fit",
       "Archer",
       {{"RNYDTEXT", "-32769"}},
       "Rushing Yards must be a number from -32768 to 32767",
       {}},
      {"a rating that does not fit",
       "Pike",
       {{"DURABILITYTEXT", "300+"}},
       "Durability must be a number from 0 to 255",
       {}},
  };
  for (const CheckCase& c : cases) {
    // The boxes are loaded anew for each case, and nothing is stored, so no case sees the typing
    // or the corrections of an earlier one.
    PlayerEntryBoxes boxes = Entry(c.player);
    for (const auto& [name, text] : c.typed) boxes[name] = text;
    EXPECT_EQ(CheckPlayerEntry(boxes), c.message) << c.what;
    for (const auto& [name, text] : c.boxesAfter) EXPECT_EQ(boxes[name], text) << c.what << ": " << name;
  }
}

TEST_F(PlayerEntryTest, TheSaveStoresTheBoxesAndDerivesTheCopiesOthersRead) {
  PlayerEntryBoxes boxes = Entry("Dunmore");
  boxes["BREAKTEXT"] = "10";
  boxes["SHORTTEXT"] = "1";
  boxes["DURABILITYTEXT"] = "8-";
  // The name is cut before it is split: "Dunmore-Smith," takes 14 of the 20 characters and leaves
  // six for "Raymon". The first name is therefore the shortened one too, and the two halves agree
  // with the stored full name.
  boxes["FTEXT"] = "Dunmore-Smith,Raymond Jr";
  boxes["STEXT"] = "R. Dunmore";
  // This passes the check although it is above 13. The store skips it, so the old rating has to be
  // remembered for the comparison below.
  boxes["RecRateText"] = "20";
  boxes["CurrentInjury"] = "2";
  boxes["BKRTEXT"] = "3";
  boxes["BKPTEXT"] = "2.5";
  boxes["WeightText"] = "215";
  boxes["RNYDTEXT"] = "-12";
  boxes["AGEText"] = "120";
  const std::uint8_t catchBefore = Block("Dunmore").ratings.receivingRating;
  // Emptied first, so that the "q" found later can only have come from saving an injury of 2
  // games.
  Block("Dunmore").depth.injuryStatus.clear();
  ASSERT_EQ(Save("Dunmore", boxes), std::nullopt);

  const int slot = FixtureSlot("Dunmore");
  const PlayerBlock& b = Block("Dunmore");
  EXPECT_EQ(b.depth.breakawayRating, 10);
  // The base copies hold half the rating, with halves going up: 10 gives 5, 8 gives 4, and a
  // rating of 1 gives 1.
  EXPECT_EQ(b.player.breakawayBase, 5);
  EXPECT_EQ(b.depth.shortYardageRating, 1);
  EXPECT_EQ(b.player.shortYardageBase, 1);
  EXPECT_EQ(b.depth.durabilityRating, 8);
  EXPECT_EQ(b.depth.durabilityQualifier, 99);
  EXPECT_EQ(b.player.durabilityBase, 4);
  EXPECT_EQ(b.ratings.receivingRating, catchBefore) << "a catch above 13 is left unstored";
  EXPECT_EQ(b.player.injuryGames, 2);
  EXPECT_EQ(b.depth.injuryStatus, "q");
  EXPECT_EQ(b.ratings.passBlockRating, 2) << "halves round to the even neighbour";
  // The base blocking array holds pass block first and run block second, the reverse of the order
  // in which the boxes are typed above.
  EXPECT_EQ(b.player.baseBlockingRatings[0], 2);
  EXPECT_EQ(b.player.baseBlockingRatings[1], 3);
  EXPECT_EQ(b.profile.weight, 215);
  EXPECT_EQ(b.realSeason.rushingYards, -12);
  EXPECT_EQ(b.player.age, 26) << "an age above 99 leaves the age as it was";
  EXPECT_EQ(b.player.fullName, "Dunmore-Smith,Raymon") << "cut to the field's 20 characters";
  EXPECT_EQ(side_->lastNames[slot], "Dunmore-Smith");
  EXPECT_EQ(side_->firstNames[slot], "Raymon");
  EXPECT_EQ(side_->shortNames[slot], "R. Dunmore");

  // The same boxes are saved again, so whatever is not retyped goes back with its earlier text.
  // Only the set argument decides which season receives the 9 games and 77 yards.
  boxes["BREAKTEXT"] = "1";
  boxes["GText"] = "9";
  boxes["RNYDTEXT"] = "77";
  ASSERT_EQ(Save("Dunmore", boxes, StatsKindCode::ReplaySeason), std::nullopt);
  EXPECT_EQ(b.depth.breakawayRating, 1);
  EXPECT_EQ(b.player.breakawayBase, 1);
  EXPECT_EQ(b.replaySeason.games, 9);
  EXPECT_EQ(b.replaySeason.rushingYards, 77);
  EXPECT_EQ(b.realSeason.rushingYards, -12) << "the real season is left alone";
}

TEST_F(PlayerEntryTest, TheDefenceRatingsFollowTheStoredPosition) {
  struct Case {
    const char* defense;
    const char* runDefense;
    const char* passDefense;
    const char* passRush;
    int storedPassDefense;
    int total;
  };
  // The typed 5, 7 and 4 are the same for the three linebacker codes, so only the code makes the
  // difference: LB and OLB have pass defence 7 cut to 3, while ILB keeps 7 and so reaches a higher
  // total. An empty code clears the ratings altogether, whatever was typed.
  const Case cases[] = {
      {"LB", "5", "7", "4", 3, 7}, {"OLB", "5", "7", "4", 3, 7}, {"ILB", "5", "7", "4", 7, 11},
      {"DB", "6", "2", "8", 2, 9}, {"", "6", "2", "8", 0, 0},
  };
  for (const Case& c : cases) {
    PlayerEntryBoxes boxes = Entry("Archer");
    boxes["PDTEXT"] = c.defense;
    boxes["DFRNTEXT"] = c.runDefense;
    boxes["DFPSTEXT"] = c.passDefense;
    boxes["DFRHTEXT"] = c.passRush;
    ASSERT_EQ(Save("Archer", boxes), std::nullopt) << c.defense;
    const PlayerBlock& b = Block("Archer");
    EXPECT_EQ(b.ratings.passDefenseRating, c.storedPassDefense) << c.defense;
    EXPECT_EQ(b.ratings.totalDefenseRating, c.total) << c.defense;
    EXPECT_EQ(b.player.baseDefenseRatings[1], c.storedPassDefense) << c.defense;
    if (*c.defense == '\0') {
      EXPECT_EQ(b.ratings.runDefenseRating, 0);
      EXPECT_EQ(b.ratings.passRushRating, 0);
    }
  }
  // These pin both ends of the scale: 0 is raised to 1, 5 halves to 2.5 and goes up to 3, and 14
  // would halve to 7 but is held at 5.
  EXPECT_EQ(HalfScaleRating(0), 1);
  EXPECT_EQ(HalfScaleRating(5), 3);
  EXPECT_EQ(HalfScaleRating(14), 5);
}

// The player window may be open during a game, whose snaps read the
// positions packed rather than the texts.
TEST_F(PlayerEntryTest, AStoredPositionIsPackedAgainForTheGameChecks) {
  // Packs the stored texts first, so the codes compared below must have been refreshed by the
  // store and are not merely packed for the first time.
  CodePlayerPositions(*side_);
  PlayerEntryBoxes boxes = Entry("Archer");
  boxes["POTEXT"] = "TE";
  boxes["PDTEXT"] = "LB-S";
  StorePlayerEntry(*side_, FixtureSlot("Archer"), StatsKindCode::RealSeason, boxes);
  const PlayerPositionCodes& codes = side_->positionCodes[FixtureSlot("Archer")];
  EXPECT_EQ(codes.offense.word, position_word::PackBytes("TE", 2));
  EXPECT_EQ(codes.offense.size, 2u);
  EXPECT_EQ(codes.defense.word, position_word::PackBytes("LB-S", 4));
  EXPECT_EQ(codes.defense.size, 4u);
}

TEST_F(PlayerEntryTest, APenaltyOtherThanPlusMinusOrBlankIsKeptWhileTheRestIsStored) {
  Block("Archer").player.penaltyTendency = "+";
  PlayerEntryBoxes boxes = Entry("Archer");
  boxes["PenaltyText"] = "x";
  boxes["UniformText"] = "44";
  ASSERT_EQ(CheckPlayerEntry(boxes), std::nullopt);
  // A false result reports only that the penalty mark was not taken. The uniform number from the
  // same call is stored all the same, so a caller must not read false as nothing saved.
  EXPECT_FALSE(StorePlayerEntry(*side_, FixtureSlot("Archer"), StatsKindCode::RealSeason, boxes));
  EXPECT_EQ(Block("Archer").player.penaltyTendency, "+");
  EXPECT_EQ(Block("Archer").player.uniformNumber, 44);
  boxes["PenaltyText"] = " - ";
  EXPECT_TRUE(StorePlayerEntry(*side_, FixtureSlot("Archer"), StatsKindCode::RealSeason, boxes));
  EXPECT_EQ(Block("Archer").player.penaltyTendency, "-");
}

TEST_F(PlayerEntryTest, ANewPlayerTakesTheLowestFreeSlotClearedOfItsFormerOccupant) {
  PlaySide& side = *side_;
  // Slots 1 to 3 and slot 6 are occupied. Slot 4 carries the alternate no-team number and still
  // counts as free, so it is chosen ahead of slot 5, which holds 0.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side.players[slot].player.teamNumber = slot <= 3 ? 12 : 0;
  side.players[4].player.teamNumber = kNoTeamAlternate;
  side.players[6].player.teamNumber = 12;
  EXPECT_EQ(TeamPlayerCount(side), 4);
  ASSERT_EQ(FirstFreePlayerSlot(side), 4);

  PlayerBlock& b = side.players[4];
  b.player.age = 31;
  b.player.status = kInactiveListMark;
  b.player.kicker = 1;
  b.player.canHold = 1;
  b.player.usageSettings = {0, 1, 2};
  b.ratings.offenseFormationSlots.fill(4);
  b.profile.offenseUsage.fill(1);
  b.profile.usageSituationsMarker = 65;
  side.roles.kicker = 4;
  side.roles.kickReturners[2] = 4;
  // The two tables are inverse views of one fact: in formation 3, slot 4 stands at place 7, and
  // place 7 holds slot 4. Both have to be cleared, or the newcomer would inherit a place in the
  // lineup.
  side.offenseFormationSlots[3][4] = 7;
  side.offenseLineups[3][7] = 4;

  PrepareNewPlayerSlot(side, 4);
  EXPECT_EQ(b.player.teamNumber, 12);
  EXPECT_EQ(b.player.age, 0);
  EXPECT_EQ(b.player.status, 0);
  EXPECT_EQ(b.player.kicker, 0);
  EXPECT_EQ(b.player.canHold, 0);
  // Not all fields are cleared to 0: the three usage settings go to 3, and the last five of the
  // ten offence usage values read 1.
  EXPECT_EQ(b.player.usageSettings, (std::array<std::uint8_t, 3>{3, 3, 3}));
  for (const std::uint8_t place : b.ratings.offenseFormationSlots) EXPECT_EQ(place, 0);
  EXPECT_EQ(b.profile.offenseUsage, (std::array<std::uint8_t, 10>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(b.profile.usageSituationsMarker, 0);
  EXPECT_EQ(side.roles.kicker, 0);
  EXPECT_EQ(side.roles.kickReturners[2], 0);
  EXPECT_EQ(side.offenseFormationSlots[3][4], 0);
  EXPECT_EQ(side.offenseLineups[3][7], 0);
  EXPECT_EQ(FirstFreePlayerSlot(side), 5);

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side.players[slot].player.teamNumber = 12;
  // With no slot free the answer is 0, which cannot be mistaken for a player because slots start
  // at 1.
  EXPECT_EQ(FirstFreePlayerSlot(side), 0);
}

TEST_F(PlayerEntryTest, TheBaseYearIsStoredAsTheYearLessTheByteBase) {
  // The first and last accepted years lie 105 apart and store as 70 and 175, so the whole range
  // fits in the unsigned byte.
  SetPlayerBaseYear(*side_, 2, kFirstBaseYear);
  EXPECT_EQ(side_->players[2].realSeason.seasonYearByte, 70);
  SetPlayerBaseYear(*side_, 2, kLastBaseYear);
  EXPECT_EQ(side_->players[2].realSeason.seasonYearByte, 175);
}

}  // namespace
}  // namespace fb
