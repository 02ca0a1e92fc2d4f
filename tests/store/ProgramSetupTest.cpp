/*
 * Checks the fixed-length set-up record and what a load does to it. Byte images are written to a
 * temporary folder, loaded through LoadProgramSetup, and compared with the bytes left in the file
 * as well as with the values in memory, because the two can differ. A load runs the upgrade block
 * of each missing marker and settles the league folder, then saves, and then repairs out-of-range
 * values in memory only. The marker and repair suites are tables of cases applied on top of a
 * record that needs no upgrade, so the listed changes are the sole cause of a result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/ProgramSetup.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::ByteImage;

constexpr int kLength = ProgramSetupRecord::kLength;
// The penalty window cases below depend on this size: 80 percent of 10800 is 8640 and of 19200 is
// 15360, the largest positions they expect to be kept.
constexpr ScreenExtent kScreen{19200, 10800};

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder
// tree and with no set-up file until it writes one or calls Load().
class ProgramSetupFiles : public ::testing::Test {
 protected:
  ProgramSetupFiles() : folders_(DataFoldersAt(temp_.Path())) { CreateDataFolders(folders_); }

  fs::path SetupFile() const { return folders_.program / "FbSetup2018.dat"; }
  // The trailing slash belongs to the stored form of a league folder; without it a load would
  // change the text and the unchanged-bytes checks would fail.
  std::string SeasonsText() const { return folders_.seasons.string() + "/"; }

  void WriteSetup(const ByteImage& img) const { ReplaceFileAtomically(SetupFile(), img.Bytes()); }
  std::vector<std::uint8_t> SetupBytes() const {
    return ReadWholeFile(SetupFile(), test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
  }

  // Uses EXPECT because the ASSERT macros return without a value and so only compile in functions
  // returning void. A failed load is recorded and the test goes on with a default ProgramSetup.
  ProgramSetup Load() {
    auto setup = LoadProgramSetup(folders_, kScreen, prompt_);
    EXPECT_TRUE(setup.has_value());
    return setup.value_or(ProgramSetup{});
  }

  // A record in which every marker the loader checks holds, with a season
  // folder that exists, so that nothing is upgraded.
  ByteImage CurrentRecord() const {
    ByteImage img(kLength);
    // Markers do not share one value: each byte has to equal its own number, such as 66 at 14, 99
    // at 510 and 123 at 599. A marker block added to the loader needs its pair here too, or the
    // tests that expect an untouched record start seeing upgrades.
    for (const auto& [offset, value] : std::initializer_list<std::pair<int, int>>{
             {14, 66},   {43, 66},   {69, 66},   {79, 66},   {81, 66},  {161, 66}, {165, 66},  {441, 66}, {444, 66},
             {449, 66},  {503, 66},  {509, 66},  {510, 99},  {520, 66}, {522, 66}, {525, 111}, {527, 66}, {541, 66},
             {546, 66},  {548, 66},  {599, 123}, {600, 66},  {602, 66}, {612, 66}, {614, 66},  {655, 66}, {656, 66},
             {657, 99},  {659, 66},  {670, 66},  {672, 111}, {675, 66}, {676, 66}, {680, 66},  {684, 66}, {687, 66},
             {709, 66},  {712, 66},  {965, 66},  {968, 66},  {969, 66}, {973, 99}, {974, 88},  {978, 88}, {981, 111},
             {983, 99},  {986, 99},  {987, 99},  {989, 99},  {991, 33}, {992, 99}, {994, 99},  {996, 33}, {1006, 99},
             {1008, 99}, {1010, 99}, {1012, 99}, {1015, 33}, {1017, 99}})
      img.Byte(static_cast<std::size_t>(offset), static_cast<unsigned>(value));
    // The season folder exists, so the load asks no question, and REGULAR is a speed that passes
    // unchanged. TRADITIONA fills its ten bytes exactly.
    img.Text(191, 250, SeasonsText()).Text(168, 10, "REGULAR").Text(180, 10, "TRADITIONA");
    img.Byte(53, 12).Long(56, 0x102030).Long(60, 0x405060).Byte(72, 1);
    return img;
  }

  // temp_ has to stay declared before folders_: members are initialised in the order of
  // declaration, and the constructor builds folders_ from temp_.Path().
  test::TempFolder temp_;
  DataFolders folders_;
  ScriptedPrompt prompt_;
};

TEST(ProgramSetupRecordLayout, EveryByteOfTheUsedPartBelongsToExactlyOneField) {
  static_assert(ProgramSetupRecord::kLength == 10000);
  const auto probe = ProbeLayout<ProgramSetupRecord>();
  // Counts the fields that claim each byte: 0 would be a gap and 2 an overlap. The bounds are
  // asserted first so that the count never indexes outside the vector.
  std::vector<int> owners(ProgramSetupRecord::kBytesUsed, 0);
  for (const auto& f : probe.Fields()) {
    ASSERT_GE(f.offset, 0);
    ASSERT_LE(f.offset + f.width, ProgramSetupRecord::kBytesUsed) << "field at " << f.offset;
    for (int i = 0; i < f.width; ++i) ++owners[static_cast<std::size_t>(f.offset + i)];
  }
  for (int i = 0; i < ProgramSetupRecord::kBytesUsed; ++i) EXPECT_EQ(owners[static_cast<std::size_t>(i)], 1) << i;

  // Coverage alone cannot tell one two-byte field from two single bytes, so width and kind are
  // checked separately at these offsets.
  const struct {
    int offset;
    int width;
    FieldKind kind;
  } documented[] = {{47, 2, FieldKind::Integer}, {49, 2, FieldKind::Integer}, {56, 4, FieldKind::Long},
                    {143, 4, FieldKind::Long},   {168, 10, FieldKind::Text},  {191, 250, FieldKind::Text},
                    {450, 50, FieldKind::Text},  {531, 4, FieldKind::Long},   {615, 40, FieldKind::Text},
                    {715, 25, FieldKind::Text},  {940, 25, FieldKind::Text},  {966, 2, FieldKind::Integer},
                    {997, 4, FieldKind::Long},   {1019, 1, FieldKind::Byte}};
  for (const auto& d : documented) {
    const FieldSpan* f = probe.At(d.offset);
    ASSERT_NE(f, nullptr) << d.offset;
    EXPECT_EQ(f->width, d.width) << d.offset;
    EXPECT_EQ(f->kind, d.kind) << d.offset;
  }
}

TEST(ProgramSetupRecordLayout, HandWrittenBytesReadIntoTheirFieldsAndWriteBackExactly) {
  ByteImage img(kLength);
  img.Byte(12, 3).Integer(47, -4).Integer(49, 175).Long(56, 0xFFFFFF).Text(85, 25, "Coach Abe");
  img.Text(191, 250, "/seasons/FB2017/").Byte(441, 66).Text(715, 25, "FbEncyclopedia").Text(940, 25, "Old Era");
  img.Integer(966, 3).Long(1001, -70).Byte(1019, 1).Byte(1500, 0xAB).Byte(9999, 0xCD);

  const auto r = DecodeRecord<ProgramSetupRecord>(img.Bytes());
  EXPECT_EQ(r.LeaderPrimaryView, 3);
  EXPECT_EQ(r.DefensePlayClockChoice, -4);
  EXPECT_EQ(r.OffensePlayClockChoice, 175);
  EXPECT_EQ(r.PlayByPlayBackColor, 0xFFFFFF);
  EXPECT_EQ(r.InternetScreenName, "Coach Abe");
  EXPECT_EQ(r.StoredLeagueFolder, "/seasons/FB2017/");
  EXPECT_EQ(r.Marker441, 66);
  EXPECT_EQ(r.EncName[0], "FbEncyclopedia");
  // Names are 25 bytes apart, so entry 9 starts at 715 + 9 * 25 = 940, where Old Era was written.
  EXPECT_EQ(r.EncName[9], "Old Era");
  EXPECT_EQ(r.SpeechVoice, 3);
  EXPECT_EQ(r.StarPlayerTop, -70);
  EXPECT_EQ(r.CommentsAfterPlay, 1);

  const auto out = EncodeRecord(r);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

// What a new installation writes, byte for byte: every default of every
// marker block, in the order the blocks run.
ByteImage NewInstallImage(const std::string& seasons) {
  // Bytes not named below are expected as a fresh image has them, so a default written in the
  // wrong place fails the comparison too. Where several blocks write the same byte, only the value
  // of the last one appears, such as 21 at 975.
  ByteImage img(kLength);
  img.Byte(12, 4).Byte(13, 1).Byte(14, 66).Byte(43, 66).Integer(47, 25).Integer(49, 25).Byte(51, 1).Byte(52, 1);
  img.Byte(53, 8).Byte(55, 1).Long(56, 0xFFFFFF).Long(60, 0).Byte(68, 1).Byte(69, 66).Byte(70, 1).Byte(71, 2);
  img.Byte(78, 10).Byte(79, 66).Byte(81, 66).Byte(139, 3).Byte(140, 1).Byte(160, 9).Byte(161, 66).Byte(165, 66);
  img.Byte(166, 2).Byte(167, 1).Text(168, 10, "INSTANT").Byte(178, 10).Text(179, 1, "N").Text(180, 10, "SIDEBYSIDE");
  img.Byte(190, 3).Text(191, 250, seasons).Byte(441, 66).Byte(444, 66).Byte(448, 1).Byte(449, 66);
  img.Text(450, 50, "FbToday.wav").Byte(503, 66).Byte(508, 1).Byte(509, 66).Byte(510, 99);
  img.Byte(518, 10).Byte(519, 5).Byte(520, 66).Byte(521, 1).Byte(522, 66).Byte(525, 111).Byte(527, 66);
  img.Byte(540, 1).Byte(541, 66).Byte(546, 66).Byte(548, 66).Fill(549, 21, 1).Fill(570, 21, 2);
  img.Byte(592, 1).Byte(595, 1).Byte(597, 1).Byte(598, 1).Byte(599, 123).Byte(600, 66).Byte(602, 66);
  img.Byte(603, 2).Byte(604, 3).Byte(605, 2).Byte(606, 2).Fill(607, 4, 1).Byte(611, 12).Byte(612, 66);
  img.Byte(613, 1).Byte(614, 66).Text(615, 40, "DEvid.UDi").Byte(655, 66).Byte(656, 66).Byte(657, 99);
  img.Byte(658, 1).Byte(659, 66).Byte(661, 1).Fill(662, 5, 100).Byte(669, 1).Byte(670, 66).Byte(672, 111);
  img.Byte(673, 10).Byte(674, 2).Byte(675, 66).Byte(676, 66).Byte(677, 1).Byte(680, 66).Byte(681, 1);
  img.Byte(684, 66).Byte(685, 1).Byte(686, 1).Byte(687, 66).Byte(689, 10).Byte(690, 1).Fill(691, 18, 1);
  img.Byte(709, 66).Byte(712, 66).Byte(714, 1).Text(715, 25, "FbEncyclopedia");
  // The first name has no number. Name k starts at 715 + (k - 1) * 25, so the tenth fills 940 to
  // 964, right before marker 965.
  for (int k = 2; k <= 10; ++k)
    img.Text(static_cast<std::size_t>(715 + (k - 1) * 25), 25, "FbEncyclopedia " + std::to_string(k));
  img.Byte(965, 66).Byte(968, 66).Byte(969, 66).Byte(970, 1).Byte(971, 1).Byte(973, 99).Byte(974, 88);
  img.Byte(975, 21).Byte(978, 88).Byte(979, 1).Byte(980, 1).Byte(981, 111).Byte(982, 1).Byte(983, 99);
  img.Byte(986, 99).Byte(987, 99).Byte(988, 1).Byte(989, 99).Byte(991, 33).Byte(992, 99).Byte(994, 99);
  img.Byte(995, 1).Byte(996, 33).Byte(1005, 1).Byte(1006, 99).Byte(1007, 10).Byte(1008, 99).Byte(1010, 99);
  img.Byte(1011, 2).Byte(1012, 99).Byte(1013, 1).Byte(1014, 2).Byte(1015, 33).Byte(1017, 99);
  img.Byte(1018, 1).Byte(1019, 1);
  return img;
}

TEST_F(ProgramSetupFiles, NewInstallationWritesExactlyTheDefaults) {
  const ProgramSetup setup = Load();

  // A missing file counts as a new installation, and the load itself writes the file; no save is
  // called here.
  EXPECT_EQ(SetupBytes(), NewInstallImage(SeasonsText()).Bytes());
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_FALSE(setup.LastMessageAnswer.has_value());

  // The running program's values beyond what was written.
  const auto& r = setup.record;
  EXPECT_EQ(r.MeterDisplay, 21) << "marker 974 runs after 1015";
  EXPECT_EQ(r.OffensePlayClockChoice, 25) << "marker 656 runs after 510";
  EXPECT_EQ(r.FullPlayByPlaySpoken, 1) << "marker 510 runs after 1015 and 687";
  EXPECT_EQ(r.FieldOrientation, 1) << "marker 43 runs again after 510";
  EXPECT_EQ(r.GamePreferenceByte162, 1) << "stored as 0, set in memory";
  EXPECT_EQ(r.GameScreenLayout, "SIDEBYSIDE");
  EXPECT_EQ(setup.ProgramFolder, folders_.program);
  EXPECT_EQ(setup.LeagueFolder, folders_.seasons);
  EXPECT_EQ(setup.OrdinalTexts[1], "1st");
  EXPECT_EQ(setup.OrdinalTexts[2], "2nd");
  EXPECT_EQ(setup.OrdinalTexts[3], "3rd");
  EXPECT_EQ(setup.OrdinalTexts[11], "11th");
  EXPECT_EQ(setup.OrdinalTexts[13], "13th");
  EXPECT_EQ(setup.OrdinalTexts[21], "21st");
  EXPECT_EQ(setup.OrdinalTexts[92], "92nd");
  EXPECT_EQ(setup.OrdinalTexts[99], "99th");
  EXPECT_EQ(setup.RouteDepthLabels[1], "S");
  EXPECT_EQ(setup.RouteDepthLabels[5], "SMLB+");
}

TEST_F(ProgramSetupFiles, CurrentRecordKeepsEveryValue) {
  // The values differ from the new-installation defaults, 5 against 21 at 975 and 40 against 25 at
  // 47, so a block that ran without need would show up.
  ByteImage img = CurrentRecord();
  img.Byte(975, 5).Integer(47, 40).Integer(49, 50).Byte(690, 0).Byte(68, 0).Text(615, 40, "Other.UDi");
  img.Text(715, 25, "Mine").Byte(991, 33).Byte(166, 0).Long(143, 300).Long(147, 400).Byte(139, 2);
  img.Text(85, 25, "Coach Abe").Byte(1500, 7);
  WriteSetup(img);

  const ProgramSetup setup = Load();

  EXPECT_EQ(SetupBytes(), img.Bytes()) << "nothing to upgrade or repair: written back unchanged";
  const auto& r = setup.record;
  EXPECT_EQ(r.MeterDisplay, 5);
  EXPECT_EQ(r.DefensePlayClockChoice, 40);
  EXPECT_EQ(r.OffensePlayClockChoice, 50);
  EXPECT_EQ(r.PhraseFileName, "Other.UDi");
  EXPECT_EQ(r.EncName[0], "Mine");
  EXPECT_EQ(r.PenaltyWindowTop, 300);
  EXPECT_EQ(r.DisplaySpeed, "REGULAR");
  EXPECT_EQ(r.GameScreenLayout, "SIDEBYSIDE") << "the running program always uses side by side";
  EXPECT_EQ(setup.LeagueFolder, folders_.seasons);
}

TEST_F(ProgramSetupFiles, LoadSaveLoadSaveGivesIdenticalBytes) {
  // An old, damaged record: no markers, values out of range.
  ByteImage img(kLength);
  img.Integer(47, -3).Integer(49, 900).Byte(443, 9).Byte(445, 7).Byte(55, 4).Byte(178, 40).Text(180, 10, "EXPANDED2");
  WriteSetup(img);

  // The first load may change a lot, so the image is no yardstick. What counts is that the second
  // load and save find nothing more to change.
  ProgramSetup first = Load();
  ASSERT_TRUE(SaveProgramSetup(first, prompt_));
  const auto once = SetupBytes();
  ProgramSetup second = Load();
  ASSERT_TRUE(SaveProgramSetup(second, prompt_));
  EXPECT_EQ(SetupBytes(), once);
}

TEST_F(ProgramSetupFiles, RepairsOfMemoryReachTheFileOnlyWithTheNextSave) {
  ByteImage img = CurrentRecord();
  // All markers hold, so only the repairs act: 176 becomes 30, -1 becomes 15 and the 2 at byte 55
  // becomes 0.
  img.Integer(49, 176).Integer(47, -1).Byte(55, 2).Text(180, 10, "EXPANDED2");
  WriteSetup(img);

  ProgramSetup setup = Load();
  EXPECT_EQ(setup.record.OffensePlayClockChoice, 30);
  EXPECT_EQ(setup.record.DefensePlayClockChoice, 15);
  EXPECT_EQ(setup.record.ChalkboardOn, 0);
  EXPECT_EQ(SetupBytes(), img.Bytes()) << "the load's own save comes before these repairs";

  ASSERT_TRUE(SaveProgramSetup(setup, prompt_));
  const auto saved = DecodeRecord<ProgramSetupRecord>(SetupBytes());
  EXPECT_EQ(saved.OffensePlayClockChoice, 30);
  EXPECT_EQ(saved.GameScreenLayout, "SIDEBYSIDE");
}

struct MarkerCase {
  const char* name;
  std::vector<std::pair<int, int>> bytes;  // set on top of the current record
  std::vector<int> cleared;                // markers removed from it
  int offset;
  int expected;
  // GoogleTest finds this through argument-dependent lookup and prints the case name in place of
  // the raw bytes of the struct.
  friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from ProgramSetupFiles.
class ProgramSetupMarkers : public ProgramSetupFiles, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ProgramSetupMarkers, UpgradeInTheirFixedOrder) {
  const MarkerCase& c = GetParam();
  ByteImage img = CurrentRecord();
  for (const auto& [offset, value] : c.bytes) img.Byte(static_cast<std::size_t>(offset), static_cast<unsigned>(value));
  for (int marker : c.cleared) img.Byte(static_cast<std::size_t>(marker), 0);
  WriteSetup(img);
  Load();
  // Reads the file and not the returned record, since upgrades are part of what the load saves.
  EXPECT_EQ(SetupBytes()[static_cast<std::size_t>(c.offset)], c.expected);
}

// A cleared marker makes its block run, and when several run the later one wins. With 5 at byte
// 975, clearing 1015 alone gives 0 and clearing 974 alone gives 21; clearing both gives 21 because
// 974 runs after 1015. In the same way 510 sets byte 47 to 0 and 656 then sets it to 25. Clearing
// 510 also makes block 43 run again, which turns 12 at byte 53 into 8 and leaves marker 43 at 66.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramSetupMarkers,
                         ::testing::Values(MarkerCase{"MeterWithoutBoth", {{975, 5}}, {1015, 974}, 975, 21},
                                           MarkerCase{"MeterWithout1015Only", {{975, 5}}, {1015}, 975, 0},
                                           MarkerCase{"MeterWithout974Only", {{975, 5}}, {974}, 975, 21},
                                           MarkerCase{"PlayClockWithout510", {{47, 40}}, {510}, 47, 0},
                                           MarkerCase{"PlayClockWithout510And656", {{47, 40}}, {510, 656}, 47, 25},
                                           MarkerCase{"SpokenWithout510And687", {{690, 0}}, {510, 687}, 690, 1},
                                           MarkerCase{"SpokenWithout1015", {{690, 1}}, {1015}, 690, 0},
                                           MarkerCase{"Redesign510ForcesMarker43Again", {{53, 12}}, {510}, 53, 8},
                                           MarkerCase{"Redesign510LeavesMarker43Set", {}, {510}, 43, 66},
                                           MarkerCase{"OrientationWithout525", {{68, 1}}, {525}, 68, 0},
                                           MarkerCase{"OrientationWithout525And43", {{68, 0}}, {525, 43}, 68, 1},
                                           MarkerCase{"InsetLineups", {{166, 7}}, {991}, 166, 2},
                                           MarkerCase{"PenaltyWindowWithoutMarker", {{143, 5}}, {444}, 143, 0},
                                           MarkerCase{"DefensiveListWithout503", {{502, 1}}, {503}, 502, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RepairCase {
  const char* name;
  std::function<void(ByteImage&)> change;
  std::function<void(const ProgramSetupRecord&)> check;
  friend void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }
};

class ProgramSetupRepairs : public ProgramSetupFiles, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ProgramSetupRepairs, RepairAtLoad) {
  ByteImage img = CurrentRecord();
  GetParam().change(img);
  WriteSetup(img);
  // Checks the record in memory, because the load saves before it repairs.
  GetParam().check(Load().record);
}

// Speed is compared after trimming but with case: a padded REGULAR is kept as REGULAR, while
// regular and a blank become INSTANT.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramSetupRepairs,
    ::testing::Values(
        RepairCase{"EqualColoursBecomeBlackOnWhite", [](ByteImage& i) { i.Long(56, 0x808080).Long(60, 0x808080); },
                   [](const ProgramSetupRecord& r) {
                     EXPECT_EQ(r.PlayByPlayBackColor, 0xFFFFFF);
                     EXPECT_EQ(r.PlayByPlayForeColor, 0);
                   }},
        RepairCase{"LowerCaseSpeedIsInstant", [](ByteImage& i) { i.Text(168, 10, "regular"); },
                   [](const ProgramSetupRecord& r) { EXPECT_EQ(r.DisplaySpeed, "INSTANT"); }},
        RepairCase{"BlankSpeedIsInstant", [](ByteImage& i) { i.Text(168, 10, ""); },
                   [](const ProgramSetupRecord& r) { EXPECT_EQ(r.DisplaySpeed, "INSTANT"); }},
        RepairCase{"PaddedRegularStaysRegular", [](ByteImage& i) { i.Text(168, 10, "  REGULAR"); },
                   [](const ProgramSetupRecord& r) { EXPECT_EQ(r.DisplaySpeed, "REGULAR"); }},
        RepairCase{"PenaltyWindowBeyondTheScreen", [](ByteImage& i) { i.Long(143, 100).Long(147, 15361); },
                   [](const ProgramSetupRecord& r) {
                     // The top of 100 lies on the screen, but one bad coordinate resets both.
                     EXPECT_EQ(r.PenaltyWindowTop, 0);
                     EXPECT_EQ(r.PenaltyWindowLeft, 0);
                   }},
        RepairCase{"PenaltyWindowOnTheScreen", [](ByteImage& i) { i.Long(143, 8640).Long(147, 15360); },
                   [](const ProgramSetupRecord& r) {
                     // Both positions sit exactly on the limit and are kept, while 15361 in the
                     // case before is one too far.
                     EXPECT_EQ(r.PenaltyWindowTop, 8640);
                     EXPECT_EQ(r.PenaltyWindowLeft, 15360);
                   }},
        RepairCase{"MarkerFontOutOfRange", [](ByteImage& i) { i.Byte(53, 51); },
                   [](const ProgramSetupRecord& r) { EXPECT_EQ(r.PlayerMarkerFontChoice, 7); }},
        RepairCase{"NegativeReservedLongs", [](ByteImage& i) { i.Long(152, -5).Long(156, -1); },
                   [](const ProgramSetupRecord& r) {
                     EXPECT_EQ(r.Reserved152, 0);
                     EXPECT_EQ(r.Reserved156, 0);
                   }},
        RepairCase{"ListIndexesOutOfRange",
                   [](ByteImage& i) { i.Byte(137, 11).Byte(139, 9).Byte(447, 3).Byte(77, 22).Byte(190, 51); },
                   [](const ProgramSetupRecord& r) {
                     EXPECT_EQ(r.PlayResultPace, 5);
                     EXPECT_EQ(r.InfoTabChoice, 4);
                     EXPECT_EQ(r.MouseOverChoice, 1);
                     EXPECT_EQ(r.LeaderConference, 0);
                     EXPECT_EQ(r.NarrationDelay, 5);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramSetupFiles, ShortLeagueFolderBecomesTheProgramFolder) {
  ByteImage img = CurrentRecord();
  // Two characters are too short for a league folder, so the program folder is taken without a
  // question.
  img.Text(191, 250, "C:");
  WriteSetup(img);
  const ProgramSetup setup = Load();
  EXPECT_EQ(setup.LeagueFolder, folders_.program);
  EXPECT_EQ(setup.record.StoredLeagueFolder, folders_.program.string() + "/");
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(ProgramSetupFiles, MissingLeagueFolderIsCreatedOnYes) {
  const fs::path wanted = folders_.seasons / "FB2017";
  ByteImage img = CurrentRecord();
  // The leading blanks are trimmed and the missing slash is added, as the expected message shows.
  img.Text(191, 250, "  " + wanted.string());
  WriteSetup(img);
  prompt_.Script(PromptAnswer::Yes);

  const ProgramSetup setup = Load();

  ASSERT_EQ(prompt_.History().size(), 1U);
  EXPECT_EQ(prompt_.History()[0].title, "Missing League Folder!");
  EXPECT_EQ(prompt_.History()[0].text, "Unable To Locate League Folder: " + wanted.string() + "/!\nCreate It Now?");
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_EQ(setup.LeagueFolder, wanted);
  EXPECT_EQ(setup.LastMessageAnswer, PromptAnswer::Yes);
  // The file already holds the chosen folder, so it is settled before the load's save, unlike the
  // repairs.
  EXPECT_EQ(DecodeRecord<ProgramSetupRecord>(SetupBytes()).StoredLeagueFolder, wanted.string() + "/");
}

TEST_F(ProgramSetupFiles, MissingLeagueFolderFallsBackToTheProgramFolderOnNo) {
  const fs::path wanted = folders_.seasons / "FB2017";
  ByteImage img = CurrentRecord();
  img.Text(191, 250, wanted.string() + "/");
  WriteSetup(img);
  prompt_.Script(PromptAnswer::No);

  const ProgramSetup setup = Load();

  EXPECT_FALSE(fs::exists(wanted));
  EXPECT_EQ(setup.LeagueFolder, folders_.program);
  EXPECT_EQ(setup.LastMessageAnswer, PromptAnswer::No);
  EXPECT_EQ(DecodeRecord<ProgramSetupRecord>(SetupBytes()).StoredLeagueFolder, folders_.program.string() + "/");
}

TEST_F(ProgramSetupFiles, RelativeLeagueFolderIsNeverCreated) {
  ByteImage img = CurrentRecord();
  // On a POSIX system this text has no leading slash, so it counts as a relative path, and
  // creating it would put a folder under the current directory. Even after Yes the load refuses,
  // shows a second message and falls back.
  img.Text(191, 250, "C:\\brellin-data\\football\\seasons\\FB2017\\");
  WriteSetup(img);
  prompt_.Script(PromptAnswer::Yes);

  const ProgramSetup setup = Load();

  ASSERT_EQ(prompt_.History().size(), 2U);
  EXPECT_EQ(prompt_.History()[1].text,
            "Unable To Create League Folder: C:\\brellin-data\\football\\seasons\\FB2017\\/!");
  EXPECT_EQ(setup.LeagueFolder, folders_.program);
  EXPECT_EQ(std::distance(fs::directory_iterator(folders_.program), fs::directory_iterator{}), 1)
      << "only the set-up file";
}

TEST_F(ProgramSetupFiles, UnreadableFileIsReportedAndNothingIsWritten) {
  // A folder in place of the file cannot be read, which is not the same as a missing file: no
  // defaults are written and no value is returned.
  fs::create_directory(SetupFile());
  EXPECT_FALSE(LoadProgramSetup(folders_, kScreen, prompt_).has_value());
  ASSERT_EQ(prompt_.History().size(), 1U);
  EXPECT_EQ(prompt_.History()[0].title, "Program Set-Up");
  EXPECT_TRUE(fs::is_directory(SetupFile()));
}

TEST_F(ProgramSetupFiles, FailedSaveIsReportedAndLeavesTheOldFile) {
  ProgramSetup setup;
  // The target folder does not exist; the save has to report that once and must not create it.
  setup.ProgramFolder = folders_.root / "gone";
  EXPECT_FALSE(SaveProgramSetup(setup, prompt_));
  ASSERT_EQ(prompt_.History().size(), 1U);
  EXPECT_FALSE(fs::exists(setup.ProgramFolder));
}

TEST_F(ProgramSetupFiles, ExistingFileIsFoundWhateverItsCaseAndItsTailKept) {
  ByteImage img(kLength + 4);
  img.Byte(kLength + 3, 0x5A);
  // On a case-sensitive file system this is a different name from the standard one. The load has
  // to write back to it instead of creating a second file.
  ReplaceFileAtomically(folders_.program / "FBSETUP2018.DAT", img.Bytes());
  Load();
  EXPECT_FALSE(fs::exists(SetupFile()));
  const auto bytes = ReadWholeFile(folders_.program / "FBSETUP2018.DAT", test::kAnyTestFileLength).value();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kLength + 4));
  EXPECT_EQ(bytes[kLength + 3], 0x5A);
  // Marker 441 shows that the load really saved into this file; byte kLength + 3 lies past the
  // record and has to survive that save.
  EXPECT_EQ(bytes[441], 66);
}

}  // namespace
}  // namespace fb
