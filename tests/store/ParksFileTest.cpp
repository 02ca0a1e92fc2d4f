/*
 * Checks the park table and its file of 65-byte records: the byte layout, the count taken from a
 * file length, the repairs made on loading and what saving writes. ParkImage lays out a record by
 * hand, Park decodes such an image into a record, and ExpectFigures compares the numeric fields
 * afterwards. The repair tests work on a table in memory, while the load and save tests go through
 * FBPARKS in a temporary folder. Repairs run on load but reach the disk with the next save, so the
 * tests look at memory and file separately.
 */
#include <gtest/gtest.h>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/ParksFile.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The ten numeric bytes of a record in stored order, 50 to 53 and then 54 to 59, so that a park
// can be written as one brace list.
struct Figures {
  unsigned kind, precipitation, wind, advantage;
  std::array<unsigned, 6> temperatures;
};

// Name and city take 25 bytes each, the four levels bytes 50 to 53, the six temperatures 54 to 59,
// and the last five bytes are an empty text. A caller that needs other contents in that tail
// writes over it afterwards.
test::ByteImage ParkImage(std::string_view name, std::string_view city, const Figures& f) {
  test::ByteImage img(StadiumRecord::kLength);
  img.Text(0, 25, name).Text(25, 25, city).Byte(50, f.kind).Byte(51, f.precipitation).Byte(52, f.wind);
  img.Byte(53, f.advantage);
  for (std::size_t i = 0; i < 6; ++i) img.Byte(54 + i, f.temperatures[i]);
  return img.Text(60, 5, "");
}

// The neutral park as the file must hold it, written by hand.
test::ByteImage NeutralImage() {
  // The neutral park's tail is zero bytes, unlike the empty text ParkImage leaves there. Without
  // the fill, the whole-record comparisons with a file would fail on bytes 60 to 64.
  auto img = ParkImage("Neutral Park", "Anycity", {3, 3, 3, 3, {82, 67, 55, 45, 30, 25}});
  return img.Fill(60, 5, 0);
}

// Goes through the decoder instead of setting fields, so a park in a repair test looks just as it
// would after being read from a file.
StadiumRecord Park(std::string_view name, std::string_view city, const Figures& f) {
  return DecodeRecord<StadiumRecord>(ParkImage(name, city, f).Bytes());
}

void ExpectFigures(const StadiumRecord& p, const Figures& f) {
  EXPECT_EQ(p.StadiumKind, f.kind);
  EXPECT_EQ(p.PrecipitationLevel, f.precipitation);
  EXPECT_EQ(p.WindLevel, f.wind);
  EXPECT_EQ(p.HomeAdvantage, f.advantage);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(p.MonthTemperatures[i], f.temperatures[i]) << i;
}

// These two differ in each of the four levels and in each temperature, so a test that expects one
// set cannot pass with the other left in place.
constexpr Figures kOpenAir = {3, 2, 4, 2, {85, 75, 60, 50, 40, 35}};
constexpr Figures kDome = {1, 0, 0, 4, {70, 70, 70, 70, 70, 70}};

TEST(ParksFile, LayoutAndHandWrittenRoundTrip) {
  EXPECT_EQ(StadiumRecord::kLength, 65);
  const auto layout = ProbeLayout<StadiumRecord>();
  // Each field has to start where the one before it ended, which rules out both gaps and overlaps.
  // The widths 25 + 25 + 10 single bytes + 5 then add up to 65. Fields are taken in the order the
  // probe reports them, without sorting.
  int next = 0;
  for (const auto& f : layout.Fields()) {
    EXPECT_EQ(f.offset, next);
    next = f.offset + f.width;
  }
  EXPECT_EQ(next, 65);
  EXPECT_EQ(layout.At(25)->width, 25);
  EXPECT_EQ(layout.At(54)->kind, FieldKind::Byte);
  EXPECT_EQ(layout.At(60)->width, 5);

  auto img = ParkImage("Lakeside Field", "Portsmith, OH", kOpenAir);
  // Text and a zero byte in the tail show that bytes 60 to 64 come back as they were stored, not
  // as fresh padding.
  img.Text(60, 5, "ab").Byte(64, 0);
  const auto park = DecodeRecord<StadiumRecord>(img.Bytes());
  EXPECT_EQ(park.StadiumName, "Lakeside Field");
  EXPECT_EQ(park.StadiumCity, "Portsmith, OH");
  ExpectFigures(park, kOpenAir);
  const auto out = EncodeRecord(park);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

// A trailing piece counts as a record once it holds 40 percent of 65 bytes, which is 26. So 155
// bytes, two records and 25 over, give 2, while 156 give 3. A file of 3500 whole records is cut to
// the 3000 the table takes.
TEST(ParksFile, RecordCountRoundsUpFromFortyPercentAndStopsAt3000) {
  struct Case {
    std::uintmax_t length;
    int count;
  };
  for (const auto& c : std::vector<Case>{
           {0, 0}, {25, 0}, {26, 1}, {65, 1}, {130, 2}, {155, 2}, {156, 3}, {3000u * 65, 3000}, {3500u * 65, 3000}})
    EXPECT_EQ(CountParkRecords(c.length), c.count) << c.length;
}

TEST(ParksFile, MissingFileIsCreatedWithTheNeutralParkAlone) {
  test::TempFolder dir;
  ParkTable table;
  LoadParks(dir.Path(), table);
  EXPECT_EQ(table.ParkCount, 1);
  // No save was called, so the load itself must have written the file, with one record of 65
  // bytes.
  EXPECT_EQ(*ReadWholeFile(dir / "FBPARKS", test::kAnyTestFileLength), NeutralImage().Bytes());
  EXPECT_EQ(EncodeRecord(table.Park(1)), EncodeRecord(NeutralPark()));
  EXPECT_EQ(table.Park(kNonamePark).StadiumName, "Noname");
  EXPECT_EQ(table.Park(2).StadiumName, "") << "entries past the count read as empty";
}

TEST(ParksFile, LoadRewritesParkOneButLeavesRepairsInMemory) {
  test::TempFolder dir;
  std::vector<std::uint8_t> bytes;
  // Park 1 holds somebody else's data on purpose: its place belongs to the neutral park, whatever
  // the file says. Parks 2 and 3 need a city repair.
  for (const auto& img : {ParkImage("Somebody's Park", "X", kOpenAir), ParkImage("Old Park", "Tuscon", kOpenAir),
                          ParkImage("Kezar", "SF", kOpenAir)})
    bytes.insert(bytes.end(), img.Bytes().begin(), img.Bytes().end());
  ReplaceFileAtomically(dir / "FBPARKS", bytes);

  ParkTable table;
  LoadParks(dir.Path(), table);
  EXPECT_EQ(table.ParkCount, 3);
  EXPECT_EQ(table.Park(1).StadiumName, "Neutral Park");
  EXPECT_EQ(table.Park(2).StadiumCity, "Tucson, AZ");
  EXPECT_EQ(table.Park(3).StadiumCity, "San Francisco, CA");

  const auto onDisk = *ReadWholeFile(dir / "FBPARKS", test::kAnyTestFileLength);
  const auto neutral = NeutralImage();
  EXPECT_TRUE(std::equal(neutral.Bytes().begin(), neutral.Bytes().end(), onDisk.begin()));
  // Skips the first 65 bytes, the rewritten park 1. Parks 2 and 3 must still carry their old
  // cities on disk although the table already shows the repaired ones.
  EXPECT_TRUE(std::equal(bytes.begin() + 65, bytes.end(), onDisk.begin() + 65)) << "repairs are not written back";
}

TEST(ParksFile, RepairsByNameAndCity) {
  struct Case {
    std::string name, city;
    Figures figures;
    std::string wantName, wantCity;
    Figures wantFigures;
  };
  // The rows for domes keep name and city but swap the open-air figures for dome figures. The
  // second Cowboys Stadium row differs from the first just in precipitation, 0 instead of 2, and
  // is then left alone. "Cowboys Stadium II" shows that a longer name beginning the same way does
  // not match.
  const std::vector<Case> cases = {
      {"Univ. of Phoenix Sta", "Phoenix", kOpenAir, "Univ. of Phoenix Sta", "Glendale, AZ", kOpenAir},
      {"Rentschler Field", "Hartford", kOpenAir, "Rentschler Field", "East Hartford, CT", kOpenAir},
      {"HHH Metrodome", "Minneapolis", kOpenAir, "HHH Metrodome", "Minneapolis", kDome},
      {"Trans World Dome", "St. Louis", kOpenAir, "Trans World Dome", "St. Louis", kDome},
      {"TransWorld Dome", "St. Louis", kOpenAir, "TransWorld Dome", "St. Louis", kDome},
      {"Cowboys Stadium", "Arlington", kOpenAir, "Cowboys Stadium", "Arlington", kDome},
      {"Reliant Stadium", "Houston", kOpenAir, "Reliant Stadium", "Houston", kDome},
      {"Cowboys Stadium",
       "Arlington",
       {3, 0, 4, 2, {85, 75, 60, 50, 40, 35}},
       "Cowboys Stadium",
       "Arlington",
       {3, 0, 4, 2, {85, 75, 60, 50, 40, 35}}},
      {"Cowboys Stadium II", "Arlington", kOpenAir, "Cowboys Stadium II", "Arlington", kOpenAir},
      {"Desert Bowl", "Tuscon AZ", kOpenAir, "Desert Bowl", "Tucson, AZ", kOpenAir},
      {"Rose Bowl", "LA", kOpenAir, "Rose Bowl", "Pasadena, CA", kOpenAir},
      {"League Park", "Akron", kOpenAir, "League Park", "Canton, OH", kOpenAir},
      {"Kezar Stadium", "SF", kOpenAir, "Kezar Stadium", "San Francisco, CA", kOpenAir},
      {"Ordinary Field", "Anywhere", kOpenAir, "Ordinary Field", "Anywhere", kOpenAir},
  };
  for (const auto& c : cases) {
    ParkTable table;
    // Number 20 is not one of the parks renamed by number, so what happens here follows from name,
    // city and figures.
    table.Park(20) = Park(c.name, c.city, c.figures);
    RepairParks(table);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.Park(20).StadiumName, c.wantName);
    EXPECT_EQ(table.Park(20).StadiumCity, c.wantCity);
    ExpectFigures(table.Park(20), c.wantFigures);
  }
}

TEST(ParksFile, MisspeltParkTakesNameAndFiguresOfPark210ButKeepsItsCity) {
  ParkTable table;
  table.Park(210) = Park("Liberty Field", "Liberty, MO", kOpenAir);
  // Starts with dome figures so that copying the open-air ones from park 210 is visible. The city
  // differs too, which proves it is not copied along.
  table.Park(30) = Park("Libery Field", "Elsewhere, MO", kDome);
  RepairParks(table);
  EXPECT_EQ(table.Park(30).StadiumName, "Liberty Field");
  EXPECT_EQ(table.Park(30).StadiumCity, "Elsewhere, MO");
  ExpectFigures(table.Park(30), kOpenAir);
}

// The pairs are 55 to 110, 261 to 117, 127 to 247 and 245 to 210. Sources carry figures or cities
// unlike those of their targets, so a rename that took the name alone would fail. Parks 243, 244
// and 246 become spare stadiums with the neutral park's figures.
TEST(ParksFile, RenamesByParkNumberCopyFromTheirSourcePark) {
  ParkTable table;
  table.Park(kNeutralPark) = NeutralPark();
  table.Park(55) = Park("Lakefront", "Cleveland, OH", kOpenAir);
  table.Park(261) = Park("Big Dome", "Arlington, TX", kDome);
  table.Park(127) = Park("Bayou Dome", "Houston, TX", kDome);
  table.Park(245) = Park("Valley Park", "Santa Clara, CA", {2, 1, 2, 3, {90, 80, 70, 60, 55, 50}});
  table.Park(110) = Park("3Com Park", "San Francisco, CA", kDome);
  table.Park(117) = Park("Arrowhead", "Kansas City", kOpenAir);
  table.Park(247) = Park("Cleveland Bowl", "Houston", kOpenAir);
  table.Park(210) = Park("Liberty Bowl", "Memphis", kOpenAir);
  table.Park(246) = Park("M&T Bank", "Baltimore", kOpenAir);
  table.Park(243) = Park("Raymond Field", "Tampa", kOpenAir);
  table.Park(244) = Park("ray park", "Tampa", kOpenAir);
  table.Park(40) = Park("Arrowhead", "Kansas City", kOpenAir);  // the rename goes by number only
  RepairParks(table);

  EXPECT_EQ(table.Park(110).StadiumName, "First Energy Stadium");
  EXPECT_EQ(table.Park(110).StadiumCity, "Cleveland, OH");
  ExpectFigures(table.Park(110), kOpenAir);
  EXPECT_EQ(table.Park(117).StadiumName, "AT&T Stadium");
  EXPECT_EQ(table.Park(117).StadiumCity, "Arlington, TX");
  ExpectFigures(table.Park(117), kDome);
  EXPECT_EQ(table.Park(247).StadiumName, "NRG Stadium");
  EXPECT_EQ(table.Park(247).StadiumCity, "Houston, TX");
  EXPECT_EQ(table.Park(210).StadiumName, "Levi's Stadium");
  EXPECT_EQ(table.Park(210).StadiumCity, "Santa Clara, CA");
  ExpectFigures(table.Park(210), {2, 1, 2, 3, {90, 80, 70, 60, 55, 50}});
  for (int n : {246, 243, 244}) {
    EXPECT_EQ(table.Park(n).StadiumName, "Available Stadium") << n;
    EXPECT_EQ(table.Park(n).StadiumCity, "Anycity, USA") << n;
    ExpectFigures(table.Park(n), {3, 3, 3, 3, {82, 67, 55, 45, 30, 25}});
  }
  // Park 40 started with the same name, city and figures as park 117, which was renamed above.
  EXPECT_EQ(table.Park(40).StadiumName, "Arrowhead");
}

TEST(ParksFile, SaveWritesAtMost3000RecordsAndTheWholeFileOnly) {
  test::TempFolder dir;
  ScriptedPrompt prompt;
  ParkTable table;
  table.ParkCount = 3500;
  ASSERT_TRUE(SaveParks(dir.Path(), table, prompt));
  // Saving lowers the count in the caller's table as well, so table and file agree afterwards:
  // 3000 records, 195000 bytes.
  EXPECT_EQ(table.ParkCount, 3000);
  EXPECT_EQ(FileLength(dir / "FBPARKS"), 3000u * 65);

  table.ParkCount = 2;
  ASSERT_TRUE(SaveParks(dir.Path(), table, prompt));
  EXPECT_EQ(FileLength(dir / "FBPARKS"), 2u * 65) << "a park removed in the editor does not come back";

  // The single message must come from this call, which also shows that the two successful saves
  // before it reported nothing.
  EXPECT_FALSE(SaveParks(dir / "missing", table, prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Stadiums");
}

TEST(ParksFile, LoadSaveLoadSaveGivesIdenticalBytes) {
  test::TempFolder dir;
  std::vector<std::uint8_t> bytes;
  for (const auto& img : {ParkImage("x", "y", kOpenAir), ParkImage("Kezar", "SF", kOpenAir),
                          ParkImage("Lakeside Field", "Portsmith, OH", kDome).Byte(63, 0x41)})
    bytes.insert(bytes.end(), img.Bytes().begin(), img.Bytes().end());
  // The file is now 3 x 65 + 30 = 225 bytes. The 30 left over reach the 26-byte threshold, so a
  // fourth park is counted and the save fills it out to 260 bytes.
  bytes.resize(bytes.size() + 30, 0x20);  // a partial fourth record
  ReplaceFileAtomically(dir / "FBPARKS", bytes);

  ScriptedPrompt prompt;
  ParkTable table;
  LoadParks(dir.Path(), table);
  EXPECT_EQ(table.ParkCount, 4);
  ASSERT_TRUE(SaveParks(dir.Path(), table, prompt));
  const auto first = *ReadWholeFile(dir / "FBPARKS", test::kAnyTestFileLength);
  EXPECT_EQ(first.size(), 4u * 65);
  LoadParks(dir.Path(), table);
  ASSERT_TRUE(SaveParks(dir.Path(), table, prompt));
  // Compared with the first save, not with the input: the first load replaces park 1, so the
  // original bytes are not expected back. From then on nothing may change.
  EXPECT_EQ(*ReadWholeFile(dir / "FBPARKS", test::kAnyTestFileLength), first);
}

}  // namespace
}  // namespace fb
