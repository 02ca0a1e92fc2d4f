/*
 * Exercises the playoff bracket file at three levels: the byte layout of one record, the in-memory
 * rules that fill defaults and re-pair games, and loading and saving in a temporary folder.
 * Expected bytes are placed by hand at numeric offsets, so the codec is checked against fixed
 * positions and not against itself. The file tests go through LoadPlayoffs and SavePlayoffs with a
 * ScriptedPrompt that records the messages shown.
 */
#include <gtest/gtest.h>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/PlayoffsFile.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// A file holds two records of 792 bytes each, one after the other, and InUse() is the second. A
// field at offset 131 in the record is therefore byte 792 + 131 = 923 of the file.
constexpr std::size_t kPlayoffsFileTestInUse = 792;  // the record the program works on

// Each row describes a run of count fields, every one width bytes wide, starting at offset. The
// rows join up without gaps: {98, 16, 2} covers bytes 98 to 129 and the next row starts at 130.
TEST(PlayoffsFile, LayoutMatchesTheDocumentedOffsets) {
  EXPECT_EQ(PlayoffRecord::kLength, 792);
  const auto layout = ProbeLayout<PlayoffRecord>();
  struct Expected {
    int offset, count, width;
  };
  for (const auto& e : std::vector<Expected>{{0, 17, 1},
                                             {17, 16, 1},
                                             {33, 16, 1},
                                             {49, 16, 1},
                                             {65, 16, 1},
                                             {81, 16, 1},
                                             {97, 1, 1},
                                             {98, 16, 2},
                                             {130, 1, 1},
                                             {131, 1, 1},
                                             {132, 1, 1},
                                             {133, 40, 1},
                                             {173, 40, 1},
                                             {213, 193, 1},
                                             {406, 193, 1},
                                             {599, 193, 1}}) {
    for (int i = 0; i < e.count; ++i) {
      const auto* f = layout.At(e.offset + i * e.width);
      ASSERT_NE(f, nullptr) << e.offset << "+" << i;
      EXPECT_EQ(f->width, e.width);
    }
  }
  // Walks the fields in the order the probe gives them and asks that each start where the one
  // before ended. A gap, an overlap or a swapped pair breaks the chain, and the last end has to be
  // the record length.
  int next = 0;
  for (const auto& f : layout.Fields()) {
    EXPECT_EQ(f.offset, next);
    next = f.offset + f.width;
  }
  EXPECT_EQ(next, 792);
  // The first argument varies fastest: both results fit (first - 1) + 2 * (second - 1), so (2, 1)
  // gives 1 and (1, 20) gives 0 + 38 = 38. That stays inside the 40 entries of each picture array.
  EXPECT_EQ(PlayoffRecord::PictureIndex(2, 1), 1u);
  EXPECT_EQ(PlayoffRecord::PictureIndex(1, 20), 38u);
}

TEST(PlayoffsFile, HandWrittenFileRecordRoundTripsByteForByte) {
  test::ByteImage img(kPlayoffsFileRecordLength);
  img.Byte(5, 77).Byte(130, 99);  // element 0, carried along
  // Entry s of the seed array is byte s of the record, so seeds 1 and 16 land on bytes 793 and 808
  // of the file.
  img.Byte(kPlayoffsFileTestInUse + 1, 12).Byte(kPlayoffsFileTestInUse + 16, 40);
  img.Byte(kPlayoffsFileTestInUse + 17 + 9, 12)
      .Byte(kPlayoffsFileTestInUse + 33 + 9, 40)
      .Byte(kPlayoffsFileTestInUse + 49 + 9, 40);
  // Box numbers take two bytes each, hence the factor 2 in the offset. 311 does not fit in one
  // byte, so reading it back proves that both bytes are used.
  img.Byte(kPlayoffsFileTestInUse + 65 + 9, 24)
      .Byte(kPlayoffsFileTestInUse + 81 + 9, 17)
      .Byte(kPlayoffsFileTestInUse + 97, 1)
      .Integer(kPlayoffsFileTestInUse + 98 + 2 * 9, 311);
  img.Byte(kPlayoffsFileTestInUse + 130, 99)
      .Byte(kPlayoffsFileTestInUse + 131, 0)
      .Byte(kPlayoffsFileTestInUse + 132, 99);
  img.Byte(kPlayoffsFileTestInUse + 133 + 1, 12).Byte(kPlayoffsFileTestInUse + 173 + 2, 40);
  // 599 + 192 = 791 is the last byte of the record, which catches an array that comes out one
  // entry short.
  img.Byte(kPlayoffsFileTestInUse + 213 + 12, 13)
      .Byte(kPlayoffsFileTestInUse + 406 + 12, 3)
      .Byte(kPlayoffsFileTestInUse + 599 + 192, 1);
  img.Byte(3000, 0xAB).Byte(4999, 0xCD);  // past both records

  const auto playoffs = DecodeRecord<Playoffs>(img.Bytes());
  const auto& r = playoffs.InUse();
  EXPECT_EQ(r.PlayoffSeedTeams[1], 12);
  EXPECT_EQ(r.PlayoffSeedTeams[16], 40);
  EXPECT_EQ(r.PlayoffHomeTeams[9], 12);
  EXPECT_EQ(r.PlayoffVisitorTeams[9], 40);
  EXPECT_EQ(r.PlayoffWinners[9], 40);
  EXPECT_EQ(r.PlayoffVisitorScores[9], 24);
  EXPECT_EQ(r.PlayoffHomeScores[9], 17);
  EXPECT_TRUE(r.GamePlayed(9));
  EXPECT_FALSE(r.GamePlayed(10));
  EXPECT_EQ(r.PlayoffUpdateStats, 1);
  EXPECT_EQ(r.PlayoffBoxNumbers[9], 311);
  EXPECT_EQ(r.ReseedBetweenRounds, 0);
  EXPECT_EQ(r.PictureDivisionWinners[PlayoffRecord::PictureIndex(2, 1)], 12);
  EXPECT_EQ(r.PictureWildCards[PlayoffRecord::PictureIndex(1, 2)], 40);
  EXPECT_EQ(r.RegularSeasonWins[12], 13);
  EXPECT_EQ(r.RegularSeasonLosses[12], 3);
  EXPECT_EQ(r.RegularSeasonTies[192], 1);
  EXPECT_EQ(playoffs.Records[0].PlayoffSeedTeams[5], 77);

  const auto out = EncodeRecord(playoffs);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

TEST(PlayoffsFile, MissingFileReadsAsAnEmptyBracketWithReseedingOn) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  Playoffs playoffs;
  ASSERT_TRUE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  // Built from a blank record plus the three default fields and compared as encoded bytes, so a
  // stray change in another field also fails.
  PlayoffRecord expected;
  expected.PlayoffMarker130 = 99;
  expected.ReseedBetweenRounds = 1;
  expected.PlayoffMarker132 = 99;
  EXPECT_EQ(EncodeRecord(playoffs.InUse()), EncodeRecord(expected));
  EXPECT_EQ(EncodeRecord(playoffs.Records[0]), EncodeRecord(PlayoffRecord{}))
      << "defaults touch the record in use only";
  EXPECT_FALSE(fs::exists(dir / "PLAYOFFS")) << "loading writes nothing";
}

TEST(PlayoffsFile, OlderRecordGetsItsDefaultsOnlyWhereAMarkerIsMissing) {
  PlayoffRecord withReseedMarker;
  withReseedMarker.PlayoffMarker130 = 99;
  withReseedMarker.ReseedBetweenRounds = 0;
  // With marker 130 present and 132 absent, only the picture block is due: the stored 0 for
  // reseeding has to survive and the 9 has to be cleared.
  withReseedMarker.PictureWildCards[3] = 9;
  FillPlayoffDefaults(withReseedMarker);
  EXPECT_EQ(withReseedMarker.ReseedBetweenRounds, 0) << "a league that turned reseeding off keeps it off";
  EXPECT_EQ(withReseedMarker.PictureWildCards[3], 0) << "the picture data predates its marker";

  // Copying the filled record relies on the first fill having set marker 132. A second fill then
  // finds nothing missing and must leave the picture data alone.
  PlayoffRecord current = withReseedMarker;
  current.PictureWildCards[3] = 9;
  FillPlayoffDefaults(current);
  EXPECT_EQ(current.PictureWildCards[3], 9);
}

TEST(PlayoffsFile, SecondHalfOfTheFileRecordIsTheBracketInUse) {
  test::TempFolder dir;
  test::ByteImage img(kPlayoffsFileRecordLength);
  for (unsigned s = 1; s <= 16; ++s) img.Byte(kPlayoffsFileTestInUse + s, 100 + s);
  for (unsigned g = 1; g <= 8; ++g)
    img.Byte(kPlayoffsFileTestInUse + 17 + g, 100 + g).Byte(kPlayoffsFileTestInUse + 33 + g, 117 - g);
  // Reseeding is stored as 0 because a missing file would yield 1; reading 0 back shows the value
  // came from this file.
  img.Byte(kPlayoffsFileTestInUse + 130, 99)
      .Byte(kPlayoffsFileTestInUse + 131, 0)
      .Byte(kPlayoffsFileTestInUse + 132, 99);
  ASSERT_EQ(img.Bytes()[793], 101) << "seed 1 of the record in use";
  ASSERT_EQ(img.Bytes()[923], 0) << "its reseed option";
  ReplaceFileAtomically(dir / "PLAYOFFS", img.Bytes());

  ScriptedPrompt prompt;
  Playoffs playoffs;
  ASSERT_TRUE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  EXPECT_EQ(playoffs.InUse().PlayoffSeedTeams[1], 101);
  EXPECT_EQ(playoffs.InUse().PlayoffSeedTeams[16], 116);
  EXPECT_EQ(playoffs.InUse().PlayoffHomeTeams[8], 108);
  EXPECT_EQ(playoffs.InUse().PlayoffVisitorTeams[8], 109);
  EXPECT_EQ(playoffs.InUse().ReseedBetweenRounds, 0);
}

// A bracket with seeds 1..16 held by teams 101..116, so seed s is team
// 100 + s; `games` gives (visitor seed, home seed, visitor score, home score)
// for bracket games 9..14.
struct Pairing {
  int game, visitorSeed, homeSeed, visitorScore = 0, homeScore = 0;
};

// Seed 0 stands for a team not known yet and becomes team 0, not team 100. The pairing {9, 0, 5}
// gives visitor 0 and home 105 in game 9.
PlayoffRecord Bracket(const std::vector<Pairing>& games) {
  PlayoffRecord r;
  for (int s = 1; s <= 16; ++s) r.PlayoffSeedTeams[s] = static_cast<std::uint8_t>(100 + s);
  for (const auto& p : games) {
    r.PlayoffVisitorTeams[p.game] = static_cast<std::uint8_t>(p.visitorSeed ? 100 + p.visitorSeed : 0);
    r.PlayoffHomeTeams[p.game] = static_cast<std::uint8_t>(p.homeSeed ? 100 + p.homeSeed : 0);
    r.PlayoffVisitorScores[p.game] = static_cast<std::uint8_t>(p.visitorScore);
    r.PlayoffHomeScores[p.game] = static_cast<std::uint8_t>(p.homeScore);
  }
  return r;
}

struct ReseedCase {
  const char* name;
  std::vector<Pairing> before;
  std::vector<Pairing> after;  // only the games listed are checked
};

class Reseeding : public testing::TestWithParam<ReseedCase> {};

TEST_P(Reseeding, RepairsPairingsBySeed) {
  auto record = Bracket(GetParam().before);
  ReseedPlayoffs(record);
  for (const auto& want : GetParam().after) {
    EXPECT_EQ(record.PlayoffVisitorTeams[want.game], want.visitorSeed ? 100 + want.visitorSeed : 0)
        << "game " << want.game;
    EXPECT_EQ(record.PlayoffHomeTeams[want.game], want.homeSeed ? 100 + want.homeSeed : 0) << "game " << want.game;
  }
}

// Games 9 and 10 share the seeds 1 to 8, games 11 and 12 the seeds 9 to 16. With 1, 4, 5 and 8
// left, the best seed hosts the worst in the first game (8 at 1) and the middle two meet in the
// second (5 at 4). A score or an unknown team in either game freezes both. Games 13 and 14 only
// swap sides so that the lower seed number is at home.
INSTANTIATE_TEST_SUITE_P(
    PlayoffsFile, Reseeding,
    testing::Values(ReseedCase{"SeedsOneFourFiveEightLeft", {{9, 4, 5}, {10, 1, 8}}, {{9, 8, 1}, {10, 5, 4}}},
                    ReseedCase{"SecondHalfAlike", {{11, 9, 16}, {12, 12, 13}}, {{11, 16, 9}, {12, 13, 12}}},
                    ReseedCase{"AGameAlreadyScoredBlocksBoth", {{9, 4, 5, 0, 3}, {10, 1, 8}}, {{9, 4, 5}, {10, 1, 8}}},
                    ReseedCase{"AnUnknownTeamBlocksBoth", {{9, 0, 5}, {10, 1, 8}}, {{9, 0, 5}, {10, 1, 8}}},
                    ReseedCase{
                        "ATeamWithoutASeedInTheHalfIsLeftAlone", {{9, 4, 12}, {10, 1, 8}}, {{9, 4, 12}, {10, 1, 8}}},
                    ReseedCase{"HalfFinalHighSeedAtHome", {{13, 2, 6}}, {{13, 6, 2}}},
                    ReseedCase{"SecondHalfFinal", {{14, 10, 15}}, {{14, 15, 10}}},
                    ReseedCase{"PlayedHalfFinalStays", {{13, 2, 6, 1, 0}}, {{13, 2, 6}}},
                    ReseedCase{"FinalIsNeverRepaired", {{15, 1, 9}}, {{15, 1, 9}}}),
    [](const testing::TestParamInfo<ReseedCase>& info) { return std::string(info.param.name); });

TEST(PlayoffsFile, LoadReseedsOnlyWhenTheLeagueAsksForIt) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  Playoffs playoffs;
  auto record = Bracket({{9, 4, 5}, {10, 1, 8}, {13, 2, 6}});
  // Both markers are present, so the load fills in no defaults and the ReseedBetweenRounds value
  // set below decides alone.
  record.PlayoffMarker130 = 99;
  record.PlayoffMarker132 = 99;

  record.ReseedBetweenRounds = 0;
  playoffs.InUse() = record;
  ASSERT_TRUE(SavePlayoffs(dir.Path(), playoffs, prompt));
  const auto saved = *ReadWholeFile(dir / "PLAYOFFS", test::kAnyTestFileLength);
  ASSERT_TRUE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  EXPECT_EQ(EncodeRecord(playoffs.InUse()), EncodeRecord(record)) << "without reseeding games stay as stored";
  EXPECT_EQ(*ReadWholeFile(dir / "PLAYOFFS", test::kAnyTestFileLength), saved);

  record.ReseedBetweenRounds = 1;
  playoffs.InUse() = record;
  ASSERT_TRUE(SavePlayoffs(dir.Path(), playoffs, prompt));
  ASSERT_TRUE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  EXPECT_EQ(playoffs.InUse().PlayoffHomeTeams[9], 101);
  EXPECT_EQ(playoffs.InUse().PlayoffVisitorTeams[9], 108);
  EXPECT_EQ(playoffs.InUse().PlayoffHomeTeams[13], 102);
}

TEST(PlayoffsFile, LoadSaveLoadSaveGivesIdenticalBytesAndKeepsTheRestOfTheFile) {
  test::TempFolder dir;
  // Ten bytes more than the file record, so the save also has to keep what follows it. Reseeding
  // is on, but no teams are set, so there is nothing to re-pair.
  test::ByteImage img(kPlayoffsFileRecordLength + 10);
  img.Byte(0, 3).Byte(700, 4);
  img.Byte(kPlayoffsFileTestInUse + 130, 99)
      .Byte(kPlayoffsFileTestInUse + 131, 1)
      .Byte(kPlayoffsFileTestInUse + 132, 99)
      .Byte(kPlayoffsFileTestInUse + 213 + 5, 11);
  img.Byte(2000, 0x11).Byte(4999, 0x22).Byte(5003, 0x33);
  ReplaceFileAtomically(dir / "PLAYOFFS", img.Bytes());

  ScriptedPrompt prompt;
  Playoffs playoffs;
  ASSERT_TRUE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  ASSERT_TRUE(SavePlayoffs(dir.Path(), playoffs, prompt));
  const auto first = *ReadWholeFile(dir / "PLAYOFFS", test::kAnyTestFileLength);
  EXPECT_EQ(first, img.Bytes());
  ASSERT_TRUE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  ASSERT_TRUE(SavePlayoffs(dir.Path(), playoffs, prompt));
  EXPECT_EQ(*ReadWholeFile(dir / "PLAYOFFS", test::kAnyTestFileLength), first);
  EXPECT_TRUE(prompt.History().empty());
}

TEST(PlayoffsFile, FailuresAreReportedAndChangeNothing) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  Playoffs playoffs;
  playoffs.InUse().PlayoffSeedTeams[1] = 7;
  EXPECT_FALSE(SavePlayoffs(dir / "missing", playoffs, prompt));
  fs::create_directory(dir / "PLAYOFFS");  // a folder where the file should be
  EXPECT_FALSE(LoadPlayoffs(dir.Path(), playoffs, prompt));
  EXPECT_EQ(playoffs.InUse().PlayoffSeedTeams[1], 7);
  // One message from each failed call: entry 0 belongs to the save, entry 1 to the load.
  ASSERT_EQ(prompt.History().size(), 2u);
  EXPECT_EQ(prompt.History()[1].title, "Playoffs");
}

}  // namespace
}  // namespace fb
