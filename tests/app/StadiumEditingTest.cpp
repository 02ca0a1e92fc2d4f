/*
 * Checks the editing of the park table and its round trip through the park file. Most tests build
 * a small table in memory, pass it through one edit call and compare the fields or the encoded
 * record afterwards. An edit call answers with an empty optional when it has stored the change and
 * with a message when it refuses, which is why success reads as ASSERT_FALSE. The save tests go
 * further: they write a file of hand-laid bytes, load it, edit, save and reload, then compare both
 * the file and the reloaded table.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/StadiumEditing.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The expected content of one record in plain values. The figures run kind, precipitation, wind,
// advantage, which is the byte order in the file. The form values used further down put wind
// before precipitation, so the two lists must not be copied into each other position by position.
struct ParkBytes {
  std::string name;
  std::string city;
  int kind, precipitation, wind, advantage;
  std::array<int, 6> temperatures;
  std::string reserved;  // empty: the five bytes stay zero
};

// Lays out a record by fixed offsets without calling EncodeRecord, so a shifted field in the codec
// shows up as a difference. Name takes bytes 0 to 24, city 25 to 49, the four figures 50 to 53,
// the six temperatures 54 to 59 and the reserved text 60 to 64, 65 in all.
std::vector<std::uint8_t> RecordBytes(const ParkBytes& park) {
  test::ByteImage image(65);
  image.Text(0, 25, park.name).Text(25, 25, park.city);
  image.Byte(50, park.kind).Byte(51, park.precipitation).Byte(52, park.wind).Byte(53, park.advantage);
  for (std::size_t month = 0; month < 6; ++month) image.Byte(54 + month, park.temperatures[month]);
  if (!park.reserved.empty()) image.Text(60, 5, park.reserved);
  return image.Bytes();
}

// Records follow each other with no header or separator, so park n starts at (n - 1) * 65.
std::vector<std::uint8_t> FileBytes(std::initializer_list<ParkBytes> parks) {
  std::vector<std::uint8_t> bytes;
  for (const auto& park : parks) {
    const auto record = RecordBytes(park);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// can be read as soon as this returns. Binary mode keeps byte values such as 10 from being
// translated on platforms that do so.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const ParkBytes kNeutralBytes{"Neutral Park", "Anycity", 3, 3, 3, 3, {82, 67, 55, 45, 30, 25}, ""};
const ParkBytes kNewParkBytes{"Noname", "Anycity", 3, 3, 3, 3, {82, 67, 55, 45, 30, 25}, ""};

// Park numbers start at 1. The count is raised before it is used as the index, so the first name
// becomes park 1 and the count ends equal to the number of names. Fields other than the name keep
// their defaults.
ParkTable TableOf(std::initializer_list<const char*> names) {
  ParkTable table;
  for (const char* name : names) table.Park(++table.ParkCount).StadiumName = name;
  return table;
}

// The list has one row more than the table has parks: park 1 stands in a fixed first row and
// appears again at its place by name. Three parks therefore give four rows, 1, 3, 2, 1. The row
// texts also show that the blanks after "Bravo, OH" are dropped.
TEST(StadiumEditingTest, ParkListPutsTheNeutralParkFirstThenEveryParkByName) {
  ParkTable table = TableOf({"Neutral Park", "Bravo Field", "Alpha Dome"});
  table.Park(1).StadiumCity = "Anycity";
  table.Park(2).StadiumCity = "Bravo, OH   ";
  table.Park(3).StadiumCity = "Alpha, TX";
  const auto order = SortParkOrder(table);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 1}));
  std::vector<std::string> rows;
  for (int park : order) rows.push_back(ParkListText(table.Park(park)));
  EXPECT_EQ(rows, (std::vector<std::string>{"Neutral Park Anycity", "Alpha Dome Alpha, TX", "Bravo Field Bravo, OH",
                                            "Neutral Park Anycity"}));
  // Park 1 matches both row 0 and row 3, and the first match must win. A park that is not in the
  // list gives -1.
  EXPECT_EQ(RowOfPark(order, 1), 0) << "park 1 is shown from its fixed first row";
  EXPECT_EQ(RowOfPark(order, 2), 2);
  EXPECT_EQ(RowOfPark(order, 4), -1);
}

TEST(StadiumEditingTest, ParkListComparesPaddedNamesByCharacterCode) {
  // Capitals before small letters; a shorter name sorts before a longer one
  // with the same start because its padding is a blank; "!" comes after it.
  const ParkTable table = TableOf({"Neutral Park", "alpha", "Bravo", "A!", "A", "Ab"});
  // With padding, "A" compares as A and blank (32), "A!" as A and 33, "Ab" as A and 98, which
  // gives parks 5, 4, 6. Small "alpha" (97) lands behind "Neutral Park" (78).
  EXPECT_EQ(SortParkOrder(table), (std::vector<int>{1, 5, 4, 6, 3, 1, 2}));
}

TEST(StadiumEditingTest, ParksOfEqualNamesKeepTheRowsTheExchangeSortGivesThem) {
  // The exchange sort carries park 2 past park 3 when it swaps with the
  // neutral park: the list has always shown them this way round.
  const ParkTable table = TableOf({"Neutral Park", "Zed", "Zed", "Alpha"});
  // Traced from 1, 2, 3, 4: Alpha swaps with the neutral park, giving 4, 2, 3, 1; then park 2
  // swaps with the neutral park, giving 4, 1, 3, 2. The two equal names are not swapped again, so
  // park 3 stays ahead of park 2. A stable sort would return 2 before 3 and fail here.
  EXPECT_EQ(SortParkOrder(table), (std::vector<int>{1, 4, 1, 3, 2}));
}

TEST(StadiumEditingTest, AnEmptyTableListsTheNeutralParkRowAlone) {
  const ParkTable table;
  EXPECT_EQ(SortParkOrder(table), (std::vector<int>{1}));
}

TEST(StadiumEditingTest, TextsAreStoredTrimmedAndCutToTheField) {
  ParkTable table = TableOf({"Neutral Park", "Old"});
  ASSERT_FALSE(EditPark(table, {2, ParkField::Name, "   New Field  ", 0}));
  EXPECT_EQ(table.Park(2).StadiumName, "New Field");
  // The leading blank has to go before the cut. Trimmed first, 25 characters reach the "n" of
  // "name"; cut first, the blank would use up one place and the "n" would be lost.
  ASSERT_FALSE(EditPark(table, {2, ParkField::City, " A city with a very long name, ST", 0}));
  EXPECT_EQ(table.Park(2).StadiumCity, "A city with a very long n");
  // Cut at 25 where a blank stands last: the blank is padding, as a reload
  // would read it.
  ASSERT_FALSE(EditPark(table, {2, ParkField::Name, "Twentyfour letters here! and more", 0}));
  EXPECT_EQ(table.Park(2).StadiumName, "Twentyfour letters here!");
}

TEST(StadiumEditingTest, EveryFigureIsStoredIntoItsOwnField) {
  ParkTable table = TableOf({"Neutral Park", "Old"});
  // The values differ from one another wherever two could be confused, so a figure stored into a
  // neighbouring field is noticed. The list also touches the limits that must be accepted: 0 and
  // 120 for temperatures, 5 for wind, 0 for precipitation.
  const std::pair<ParkField, int> edits[] = {
      {ParkField::Surface, 2},   {ParkField::Wind, 5},      {ParkField::Precipitation, 0}, {ParkField::Advantage, 4},
      {ParkField::August, 101},  {ParkField::September, 0}, {ParkField::October, 120},     {ParkField::November, 44},
      {ParkField::December, 33}, {ParkField::January, 7},
  };
  for (const auto& [field, value] : edits) ASSERT_FALSE(EditPark(table, {2, field, "", value}));
  const StadiumRecord& park = table.Park(2);
  EXPECT_EQ(park.StadiumKind, 2);
  EXPECT_EQ(park.WindLevel, 5);
  EXPECT_EQ(park.PrecipitationLevel, 0);
  EXPECT_EQ(park.HomeAdvantage, 4);
  // Months are held from August at index 0 to January at index 5.
  EXPECT_EQ(park.MonthTemperatures, (std::array<std::uint8_t, 6>{101, 0, 120, 44, 33, 7}));
  // The figure edits carried an empty text, which must not reach the name.
  EXPECT_EQ(park.StadiumName, "Old");
}

struct RefusedEdit {
  ParkEditRequest request;
  const char* message;
};

class RefusedEditTest : public ::testing::TestWithParam<RefusedEdit> {};

TEST_P(RefusedEditTest, ChangesNothingAndSaysWhy) {
  ParkTable table = TableOf({"Neutral Park", "Old"});
  // A value other than the default, so that a refused wind edit which reset the field would be
  // noticed.
  table.Park(2).WindLevel = 2;
  const ParkTable before = table;
  const auto refusal = EditPark(table, GetParam().request);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(*refusal, GetParam().message);
  // The loop runs one past the count on purpose: the request for park 3 must not write into the
  // unused slot either. Comparing encoded records covers the stored fields at once.
  for (int park = 1; park <= 3; ++park) {
    EXPECT_EQ(EncodeRecord(table.Park(park)), EncodeRecord(before.Park(park))) << park;
  }
  EXPECT_EQ(table.ParkCount, 2);
}

// Most requests sit one step outside a limit: parks 0 and 3 in a table of two, surfaces 0 and 4,
// levels 6 and -1, temperature 121. The two temperature cases also check that the message names
// the month that was edited.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEditTest,
    ::testing::Values(RefusedEdit{{0, ParkField::Name, "X", 0}, "That park is not in the table."},
                      RefusedEdit{{3, ParkField::Wind, "", 1}, "That park is not in the table."},
                      RefusedEdit{{2, ParkField::Surface, "", 0}, "The surface must be Dome, Turf or Grass."},
                      RefusedEdit{{2, ParkField::Surface, "", 4}, "The surface must be Dome, Turf or Grass."},
                      RefusedEdit{{2, ParkField::Wind, "", 6}, "The wind level must be from 0 to 5."},
                      RefusedEdit{{2, ParkField::Precipitation, "", -1},
                                  "The precipitation level must be from 0 to 5."},
                      RefusedEdit{{2, ParkField::Advantage, "", 6}, "The home advantage must be from 0 to 5."},
                      RefusedEdit{{2, ParkField::August, "", 121}, "The August temperature must be from 0 to 120."},
                      RefusedEdit{{2, ParkField::January, "", -5}, "The January temperature must be from 0 to 120."}));

TEST(StadiumEditingTest, FormValuesAreCheckedBeforeAnyIsStored) {
  ParkTable table = TableOf({"Neutral Park", "Old"});
  // Only the last temperature is out of range. Code that stored each value as soon as it was
  // checked would already have changed the name and the wind level by the time it refused.
  ParkFormValues values{2, "New", "Town", 1, 2, 3, {10, 20, 30, 40, 50, 121}};
  const auto refusal = StoreParkFormValues(table, values);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(*refusal, "The January temperature must be from 0 to 120.");
  EXPECT_EQ(table.Park(2).StadiumName, "Old");
  EXPECT_EQ(table.Park(2).WindLevel, 0);

  values.temperatures[5] = 60;
  // Unlike EditPark, the form keeps leading blanks. The cut at 25 falls on the blank after "as",
  // which counts as padding, so 24 characters remain.
  values.name = "  Leading blanks stay as typed, the rest is cut";
  ASSERT_FALSE(StoreParkFormValues(table, values));
  EXPECT_EQ(table.Park(2).StadiumName, "  Leading blanks stay as");
  EXPECT_EQ(table.Park(2).MonthTemperatures, (std::array<std::uint8_t, 6>{10, 20, 30, 40, 50, 60}));

  values.park = 3;
  EXPECT_EQ(StoreParkFormValues(table, values), "That park is not in the table.");
}

TEST(StadiumEditingTest, AddingAParkMakesTheNextNumberAFreshNonamePark) {
  ParkTable table;
  table.ParkCount = 30;
  // Left past the end by an earlier load: the new park must not inherit it.
  table.Park(31).StadiumReserved = "stale";
  table.Park(31).StadiumName = "Old name";
  ASSERT_FALSE(AddStadium(table));
  EXPECT_EQ(table.ParkCount, 31);
  // The whole record is compared rather than single fields, so the stale reserved text would show
  // up in the last five bytes.
  const auto record = EncodeRecord(table.Park(31));
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.end()), RecordBytes(kNewParkBytes));
}

TEST(StadiumEditingTest, AFullTableRefusesANewPark) {
  ParkTable table;
  table.ParkCount = kMaxParks;
  EXPECT_EQ(CheckAddStadium(table), kParkTableFullMessage);
  EXPECT_EQ(AddStadium(table), std::string(kParkTableFullMessage));
  EXPECT_EQ(table.ParkCount, kMaxParks);

  // One below the limit, the last slot must still be usable.
  table.ParkCount = kMaxParks - 1;
  ASSERT_FALSE(AddStadium(table));
  EXPECT_EQ(table.ParkCount, kMaxParks);
}

// Each test gets its own temporary folder, prompt and table, so the park file written by one test
// is not seen by another.
class StadiumSaveTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_ / "FBPARKS"; }

  test::TempFolder folder_;
  ScriptedPrompt prompt_;
  ParkTable table_;
};

TEST_F(StadiumSaveTest, EditAddAndSaveWriteTheExpectedBytes) {
  // The reserved texts "R2xyz" and "R3abc" have no edit field. They are there to prove that
  // loading and saving carry those five bytes through unchanged.
  const ParkBytes bravo{"Bravo Field", "Bravo, OH", 2, 4, 5, 2, {90, 80, 70, 60, 50, 40}, "R2xyz"};
  const ParkBytes alpha{"Alpha Dome", "Alpha, TX", 1, 0, 0, 4, {70, 70, 70, 70, 70, 70}, "R3abc"};
  WriteFile(File(), FileBytes({kNeutralBytes, bravo, alpha}));
  LoadParks(folder_.Path(), table_);
  ASSERT_EQ(table_.ParkCount, 3);

  ASSERT_FALSE(EditPark(table_, {2, ParkField::Name, " Bravo Stadium ", 0}));
  ASSERT_FALSE(EditPark(table_, {2, ParkField::Surface, "", 3}));
  ASSERT_FALSE(EditPark(table_, {3, ParkField::December, "", 68}));
  // The edit of park 1 is accepted in memory, yet the expected file below holds the original
  // neutral record.
  ASSERT_FALSE(EditPark(table_, {1, ParkField::Name, "Not Neutral", 0}));
  ASSERT_FALSE(AddStadium(table_));
  // The form carries wind 1, then precipitation 5, then advantage 0, and no surface. The expected
  // record therefore reads 3, 5, 1, 0, with the 3 left over from the new park's defaults.
  ASSERT_FALSE(StoreParkFormValues(table_, {4, "Charlie Park", "Charlie, MN", 1, 5, 0, {60, 50, 40, 30, 20, 10}}));
  ASSERT_TRUE(SaveAndReloadParks(folder_.Path(), table_, prompt_));

  ParkBytes bravoAfter = bravo;
  bravoAfter.name = "Bravo Stadium";
  bravoAfter.kind = 3;
  ParkBytes alphaAfter = alpha;
  // Index 4 is December, counted from August at 0.
  alphaAfter.temperatures[4] = 68;
  const ParkBytes charlie{"Charlie Park", "Charlie, MN", 3, 5, 1, 0, {60, 50, 40, 30, 20, 10}, ""};
  EXPECT_EQ(ReadWholeFile(File(), test::kAnyTestFileLength).value(),
            FileBytes({kNeutralBytes, bravoAfter, alphaAfter, charlie}))
      << "the neutral park's change is undone by the reload's first write";
  EXPECT_TRUE(prompt_.History().empty());

  EXPECT_EQ(table_.ParkCount, 4);
  EXPECT_EQ(table_.Park(1).StadiumName, "Neutral Park");
  EXPECT_EQ(table_.Park(4).StadiumName, "Charlie Park");
}

TEST_F(StadiumSaveTest, AParkAddedToThirtyIsThereAfterTheReload) {
  std::vector<std::uint8_t> bytes = FileBytes({kNeutralBytes});
  for (int park = 2; park <= 30; ++park) {
    const auto record = RecordBytes({"Park " + std::to_string(park), "Town", 3, 1, 1, 1, {1, 2, 3, 4, 5, 6}, ""});
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  WriteFile(File(), bytes);
  LoadParks(folder_.Path(), table_);
  ASSERT_EQ(table_.ParkCount, 30);
  ASSERT_FALSE(AddStadium(table_));
  ASSERT_TRUE(SaveAndReloadParks(folder_.Path(), table_, prompt_));

  const auto after = ReadWholeFile(File(), test::kAnyTestFileLength).value();
  // The exact length is asserted first because the two comparisons below step through the buffer
  // by fixed offsets. The old 30 records fill bytes 0 to 1949 and the new one starts at 30 * 65 =
  // 1950.
  ASSERT_EQ(after.size(), 31u * 65u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 30 * 65, after.end()), RecordBytes(kNewParkBytes));
  EXPECT_EQ(table_.ParkCount, 31);
  EXPECT_EQ(table_.Park(31).StadiumName, "Noname");
  EXPECT_EQ(table_.Park(31).StadiumCity, "Anycity");
}

TEST_F(StadiumSaveTest, AFailedWriteKeepsTheEditsAndSaysSo) {
  const fs::path missing = folder_ / "no such folder";
  // The folder holds no park file, and the load still leaves the neutral park in the table, so the
  // added park becomes number 2.
  LoadParks(folder_.Path(), table_);
  ASSERT_FALSE(AddStadium(table_));
  ASSERT_FALSE(EditPark(table_, {2, ParkField::Name, "Kept", 0}));

  // The table came from one folder and is saved to one that does not exist. A reload after the
  // failure would throw away the added park and its name, so the edits must survive along with a
  // single message. The save must not create the folder either.
  EXPECT_FALSE(SaveAndReloadParks(missing, table_, prompt_));
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].title, "Stadiums");
  EXPECT_EQ(table_.ParkCount, 2) << "no reload after a failed write";
  EXPECT_EQ(table_.Park(2).StadiumName, "Kept");
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace fb
