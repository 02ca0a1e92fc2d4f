/*
 * Runs the league rules loader on hand-built 32000-byte images and compares the resulting record,
 * file or messages. A folder test writes an image, adjusts the shared context and then loads; a
 * successful load also writes the file back, so the image and context have to be ready before it.
 * CurrentRecord supplies an image with the loader's markers set, and a test clears a marker to
 * make the matching upgrade step run. Tables of cases cover the repairs and the rules that depend
 * on the year, while the layout and era flag tests need no folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/LeagueRules.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

using test::ByteImage;

constexpr int kLength = LeagueRulesRecord::kLength;

// Receivers of offensive formations 1..13 and defensive backs of defensive
// formations 1..16, as the formation tables give them.
FormationCounts StandardFormations() {
  // Element 0 is a filler, so a formation number indexes its list directly: offensive formation 8
  // has 5 receivers and defensive formation 10 has 7 backs. The platoon cases below depend on
  // these counts.
  return FormationCounts{{0, 2, 2, 2, 3, 3, 4, 4, 5, 2, 1, 1, 1, 2},
                         {0, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 3, 3, 2, 3, 2, 4}};
}

// Holds the folder, context and prompt that the loader works with. RulesFile is worked out from
// the context at each call, so a test may move leagueFolder and the helpers follow it.
class LeagueRulesFiles : public ::testing::Test {
 protected:
  // Both folders are created here because the loader refuses a league folder that does not exist.
  // No rules file is written, so a test that loads at once sees a new league.
  LeagueRulesFiles() {
    context_.leagueFolder = temp_.Path() / "FB2017";
    context_.photosRoot = temp_.Path() / "PlayerPhotos";
    context_.sideOneSeasonYear = 2017;
    context_.formations = StandardFormations();
    fs::create_directories(context_.leagueFolder);
    fs::create_directories(context_.photosRoot);
  }

  fs::path RulesFile() const { return context_.leagueFolder / "FbRules"; }
  void WriteRules(const ByteImage& img) const { ReplaceFileAtomically(RulesFile(), img.Bytes()); }
  // Gives empty bytes when the file cannot be read, which then fails a comparison with a full
  // image.
  std::vector<std::uint8_t> RulesBytes() const {
    return ReadWholeFile(RulesFile(), test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
  }

  // For tests that expect the load to succeed. ASSERT_TRUE cannot be used in a function that
  // returns a value, so a failed load is recorded and a default result handed back. Tests that
  // expect a refusal call LoadLeagueRules themselves.
  LoadedLeagueRules Load() {
    auto loaded = LoadLeagueRules(context_, prompt_);
    EXPECT_TRUE(loaded.has_value());
    return loaded.value_or(LoadedLeagueRules{});
  }

  // Every marker the loader checks holds: a professional 2010 league.
  static ByteImage CurrentRecord() {
    ByteImage img(kLength);
    // Pairs of offset and marker value. With all of them in place the upgrade steps stay idle, so
    // setting one of these offsets to 0 isolates a single step.
    for (const auto& [offset, value] : std::initializer_list<std::pair<int, int>>{
             {12, 99},   {16, 1},   {18, 7},   {21, 1},   {131, 123}, {133, 177}, {135, 99}, {136, 77}, {140, 99},
             {143, 5},   {144, 22}, {146, 99}, {149, 11}, {151, 88},  {166, 99},  {172, 99}, {374, 99}, {378, 99},
             {379, 123}, {480, 99}, {484, 33}, {486, 99}, {488, 99},  {489, 99},  {491, 11}, {494, 99}, {514, 33},
             {517, 111}, {518, 99}, {557, 33}, {558, 33}, {570, 55},  {788, 99},  {790, 99}, {810, 99}, {812, 199}})
      img.Byte(static_cast<std::size_t>(offset), static_cast<unsigned>(value));
    // Ordinary values that the repairs accept as they stand, so that loading this image unaltered
    // writes the same bytes back.
    img.Integer(23, 2010).Text(53, 20, "LINE").Text(73, 1, "P").Byte(163, 1).Byte(164, 2).Byte(22, 1);
    return img;
  }

  test::TempFolder temp_;
  LeagueRulesContext context_;
  ScriptedPrompt prompt_;
};

TEST(LeagueRulesRecordLayout, EveryByteOfTheUsedPartBelongsToExactlyOneField) {
  static_assert(LeagueRulesRecord::kLength == 32000);
  const auto probe = ProbeLayout<LeagueRulesRecord>();
  // Counts how many fields claim each byte. A count of 0 is a gap and 2 an overlap, and the
  // message names the byte.
  std::vector<int> owners(LeagueRulesRecord::kBytesUsed, 0);
  for (const auto& f : probe.Fields()) {
    // These bounds have to be fatal, since the loop below uses the offset and width to index
    // owners.
    ASSERT_GE(f.offset, 0);
    ASSERT_LE(f.offset + f.width, LeagueRulesRecord::kBytesUsed) << "field at " << f.offset;
    for (int i = 0; i < f.width; ++i) ++owners[static_cast<std::size_t>(f.offset + i)];
  }
  for (int i = 0; i < LeagueRulesRecord::kBytesUsed; ++i) EXPECT_EQ(owners[static_cast<std::size_t>(i)], 1) << i;

  const struct {
    int offset;
    int width;
    FieldKind kind;
  } documented[] = {{23, 2, FieldKind::Integer}, {33, 20, FieldKind::Text},    {53, 20, FieldKind::Text},
                    {73, 1, FieldKind::Text},    {76, 4, FieldKind::Long},     {80, 50, FieldKind::Text},
                    {380, 100, FieldKind::Text}, {813, 2, FieldKind::Integer}, {819, 2, FieldKind::Integer},
                    {821, 500, FieldKind::Text}};
  // Full coverage alone would not notice two fields that had swapped widths or kinds, so selected
  // fields are also pinned by offset.
  for (const auto& d : documented) {
    const FieldSpan* f = probe.At(d.offset);
    ASSERT_NE(f, nullptr) << d.offset;
    EXPECT_EQ(f->width, d.width) << d.offset;
    EXPECT_EQ(f->kind, d.kind) << d.offset;
  }
}

TEST(LeagueRulesRecordLayout, HandWrittenBytesReadIntoTheirFieldsAndWriteBackExactly) {
  ByteImage img(kLength);
  img.Byte(2, 20).Integer(23, 1977).Text(33, 20, "GOALLINE").Text(73, 1, "C").Long(76, 123456789);
  // Offsets are written as table start plus element, and the elements chosen are the last ones:
  // 199 of the favourite teams and 13 of the offensive platoons.
  img.Text(80, 50, "Old Timers").Byte(173 + 199, 1).Text(380, 100, "/seasons/FB1977/").Byte(519 + 13, 1);
  // The defensive platoons start at 533, right after the 14 offensive bytes from 519. Byte 1320
  // ends the 500-byte text at 821, and 31999 is the last byte of the record, outside the fields
  // checked here.
  img.Byte(533 + 16, 1).Byte(571, 9).Integer(819, 9999).Byte(1320, 'x').Byte(31999, 0xEE);

  const auto r = DecodeRecord<LeagueRulesRecord>(img.Bytes());
  EXPECT_EQ(r.UsagePenaltyPercent[2], 20);
  EXPECT_EQ(r.RulesYear, 1977);
  EXPECT_EQ(r.GoalPostPosition, "GOALLINE");
  EXPECT_TRUE(r.IsCollege());
  EXPECT_EQ(r.SalaryCap, 123456789);
  EXPECT_EQ(r.LeagueName, "Old Timers");
  EXPECT_EQ(r.FavoriteTeams[199], 1);
  EXPECT_EQ(r.PlayoffSourceFolder, "/seasons/FB1977/");
  EXPECT_EQ(r.OffensivePlatoonsAllowed[13], 1);
  EXPECT_EQ(r.DefensivePlatoonsAllowed[16], 1);
  EXPECT_EQ(r.PauseTeams[0], 9);
  EXPECT_EQ(r.DraftYearMaximum, 9999);

  // The whole image is compared, so bytes that no expectation above looks at must survive decoding
  // and encoding too.
  const auto out = EncodeRecord(r);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), img.Bytes().begin()));
}

// What a new league folder gets, byte for byte, with the team in play side 1
// from 2017: the year-dependent blocks see year 0, then the year repair makes
// it a 2006 professional league.
ByteImage NewLeagueImage() {
  ByteImage img(kLength);
  img.Byte(2, 10).Byte(3, 20).Byte(5, 5).Byte(6, 10).Byte(7, 15).Byte(10, 10).Byte(11, 1).Byte(12, 99);
  img.Byte(13, 5).Byte(15, 15).Byte(16, 1).Byte(17, 2).Byte(18, 7).Byte(20, 1).Byte(21, 1).Byte(22, 1);
  img.Integer(23, 2006).Byte(25, 16).Byte(27, 1).Byte(31, 30).Text(33, 20, "ENDLINE").Text(53, 20, "LINE+7");
  img.Text(73, 1, "P").Text(74, 1, "N").Byte(131, 123).Byte(132, 10).Byte(133, 177).Byte(134, 1).Byte(135, 99);
  img.Byte(136, 77).Byte(137, 15).Byte(138, 15).Byte(139, 1).Byte(140, 99).Byte(142, 1).Byte(143, 5);
  img.Byte(144, 22).Byte(145, 1).Byte(146, 99).Byte(148, 1).Byte(149, 11).Byte(150, 1).Byte(151, 88);
  img.Byte(163, 1).Byte(164, 1).Byte(166, 99).Byte(167, 10).Byte(169, 10).Byte(172, 99).Byte(374, 99);
  img.Byte(378, 99).Byte(379, 123).Byte(480, 99).Fill(481, 3, 1).Byte(484, 33).Byte(486, 99).Byte(488, 99);
  img.Byte(489, 99).Byte(490, 1).Byte(491, 11).Byte(494, 99);
  // Offsets 496 to 511 hold the era flags of a 2006 professional league. They differ from the 2006
  // college row of the EraRuleFlags cases at 502, which is 0 here, and at 507, which is 2.
  img.Byte(499, 1).Byte(503, 3).Byte(504, 1).Byte(506, 1).Byte(507, 2).Fill(509, 3, 1);
  // The fills begin at 520 and 534, not 519 and 533, because element 0 of each platoon table is no
  // formation and stays 0.
  img.Byte(514, 33).Byte(517, 111).Byte(518, 99).Fill(520, 13, 1).Fill(534, 16, 1).Fill(550, 2, 1).Fill(553, 3, 1);
  img.Byte(557, 33).Byte(558, 33).Byte(559, 2).Fill(560, 6, 1).Byte(569, 1).Byte(570, 55).Fill(571, 200, 255);
  img.Byte(772, 1).Byte(783, 1).Byte(784, 1).Byte(788, 99).Byte(790, 99).Fill(791, 19, 255).Byte(810, 99);
  // Offset 811, the overtime minutes, gets 15 although a 2017 professional league would get 10:
  // the season of the team in play does not become the rules year.
  img.Byte(811, 15).Byte(812, 199).Integer(815, 99).Integer(819, 9999);
  return img;
}

TEST_F(LeagueRulesFiles, NewLeagueGetsExactlyTheDefaults) {
  const LoadedLeagueRules loaded = Load();

  // Load created this file itself, since the fixture writes none, so the comparison covers both
  // the defaults and the write.
  EXPECT_EQ(RulesBytes(), NewLeagueImage().Bytes());
  EXPECT_TRUE(prompt_.History().empty());
  EXPECT_EQ(loaded.LatestSeasonYear, 2016);
  EXPECT_EQ(loaded.PhotoFolder, context_.photosRoot);
  EXPECT_EQ(loaded.rules.RulesYear, 2006);
  EXPECT_EQ(loaded.rules.LeagueLevel, "P");
  EXPECT_EQ(loaded.rules.QuarterMinutes, 15);
  EXPECT_EQ(loaded.rules.OvertimeMinutes, 15);
}

TEST_F(LeagueRulesFiles, NewLeagueChallengesFollowTheLoadedTeamsSeason) {
  // A 1984 team brings the challenges down to 0, where the 2017 team of the fixture gives the 2
  // seen at offset 17 of NewLeagueImage.
  context_.sideOneSeasonYear = 1984;
  EXPECT_EQ(Load().rules.ChallengesPerGame, 0);
}

TEST_F(LeagueRulesFiles, CurrentRecordKeepsEveryValue) {
  ByteImage img = CurrentRecord();
  // The values differ from the defaults but stay within what the repairs allow: 4 challenges are
  // under the cap of 9, and coverage at 789 may stay on because the year is not before 2016.
  img.Integer(23, 2017).Byte(15, 12).Byte(13, 0).Byte(17, 4).Byte(811, 10).Byte(789, 1).Fill(571, 200, 0).Byte(20, 0);
  img.Text(80, 50, "My League").Integer(819, 2030).Byte(1000, 42).Byte(20000, 7).Byte(496, 2).Byte(132, 14);
  WriteRules(img);

  const LoadedLeagueRules loaded = Load();

  EXPECT_EQ(RulesBytes(), img.Bytes()) << "nothing to upgrade or repair: written back unchanged";
  EXPECT_EQ(loaded.rules.QuarterMinutes, 12);
  // Offset 496 was set to 2, a value the era table does not give in the cases below, so it would
  // show if the table had run.
  EXPECT_EQ(loaded.rules.PenaltyRuleHolding, 2) << "the era table runs only for a record without marker 133";
}

TEST_F(LeagueRulesFiles, LoadSaveLoadSaveGivesIdenticalBytes) {
  ByteImage img(kLength);
  // Nearly every marker is absent and several values need repair: an unknown level, 30 challenges
  // and a league name that gets replaced. The first load therefore has much to change, and the
  // second must find nothing more to do.
  img.Integer(23, 1975)
      .Text(73, 1, "x")
      .Byte(130, 40)
      .Byte(14, 9)
      .Byte(17, 30)
      .Text(80, 50, "national football league");
  WriteRules(img);

  LoadedLeagueRules first = Load();
  // The save goes through the record, so text and numbers are encoded afresh instead of being
  // copied from the file.
  ASSERT_TRUE(SaveLeagueRules(context_.leagueFolder, first.rules, prompt_));
  const auto once = RulesBytes();
  LoadedLeagueRules second = Load();
  ASSERT_TRUE(SaveLeagueRules(context_.leagueFolder, second.rules, prompt_));
  EXPECT_EQ(RulesBytes(), once);
}

TEST_F(LeagueRulesFiles, NothingHappensDuringAGameOrAsAnInternetClient) {
  ByteImage img = CurrentRecord();
  // With this marker cleared an ordinary load would upgrade the record and rewrite the file, so
  // unchanged bytes show that the loader stopped before doing so.
  img.Byte(812, 0);
  WriteRules(img);
  // Only one flag is set in each pass, which shows that either is enough to stop the load.
  for (const auto& [inGame, client] : {std::pair{true, false}, std::pair{false, true}}) {
    context_.gameInProgress = inGame;
    context_.internetClient = client;
    EXPECT_FALSE(LoadLeagueRules(context_, prompt_).has_value());
    EXPECT_EQ(RulesBytes(), img.Bytes());
  }
  EXPECT_TRUE(prompt_.History().empty());
}

// One repair or upgrade: change prepares the image and the context before the load, and check
// looks at the record after it.
struct RulesCase {
  const char* name;
  std::function<void(ByteImage&, LeagueRulesContext&)> change;
  std::function<void(const LeagueRulesRecord&)> check;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
  // of the object's bytes.
  friend void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }
};

// Uses WithParamInterface since LeagueRulesFiles is already a test class; TestWithParam would
// bring in a second Test base.
class LeagueRulesCases : public LeagueRulesFiles, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(LeagueRulesCases, LoadUpgradesAndRepairs) {
  ByteImage img = CurrentRecord();
  // The change has to run before the write, because a case may move leagueFolder and the file must
  // land in the new folder.
  GetParam().change(img, context_);
  WriteRules(img);
  GetParam().check(Load().rules);
}

// Sets the rules year and the level and returns the image, so that a case can go on to clear a
// marker in the same chain.
ByteImage& Year(ByteImage& img, int year, const char* level = "P") { return img.Integer(23, year).Text(73, 1, level); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueRulesCases,
    ::testing::Values(
        RulesCase{"Overtime2017Professional", [](ByteImage& i, auto&) { Year(i, 2017).Byte(810, 0); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.OvertimeMinutes, 10); }},
        RulesCase{"Overtime2017College", [](ByteImage& i, auto&) { Year(i, 2017, "C").Byte(810, 0); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.OvertimeMinutes, 15); }},
        RulesCase{"CoverageOnForA2016League", [](ByteImage& i, auto&) { Year(i, 2016).Byte(788, 0); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.SpecialTeamsCoverage, 1); }},
        RulesCase{"CoverageOffAtEveryLoadBefore2016", [](ByteImage& i, auto&) { Year(i, 2015).Byte(789, 1); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.SpecialTeamsCoverage, 0); }},
        RulesCase{"PlayoffFolderWhateverTheCase",
                  [](ByteImage&, LeagueRulesContext& c) {
                    // The mixed case and the closing slash are both part of the case: with the
                    // slash, the last component of the path is empty, and the folder must still be
                    // recognised.
                    c.leagueFolder = c.leagueFolder.parent_path() / "fb2017-PlayOffs/";
                    // The fixture created only the original folder, and WriteRules is about to
                    // write into this one.
                    fs::create_directories(c.leagueFolder);
                  },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.IsPlayoffFolder, 1); }},
        RulesCase{"RegularSeasonFolder", [](ByteImage&, auto&) {},
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.IsPlayoffFolder, 0); }},
        RulesCase{"NationalLeagueNameTakesTheTeamsSeason",
                  [](ByteImage& i, auto&) { i.Text(80, 50, " National FOOTBALL league "); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.LeagueName, "2017"); }},
        RulesCase{"ArchiveLeagueName", [](ByteImage& i, auto&) { i.Text(80, 50, "araig 1977"); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.LeagueName, "1977"); }},
        RulesCase{"MissedFieldGoal1972", [](ByteImage& i, auto&) { Year(i, 1972).Text(53, 20, ""); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.MissedFieldGoalSpot, "LINE+7"); }},
        RulesCase{"MissedFieldGoal1971", [](ByteImage& i, auto&) { Year(i, 1971).Text(53, 20, ""); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.MissedFieldGoalSpot, "20"); }},
        RulesCase{"MissedFieldGoal1980", [](ByteImage& i, auto&) { Year(i, 1980).Text(53, 20, "line"); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.MissedFieldGoalSpot, "LINE"); }},
        RulesCase{"MissedFieldGoalPaddedValueKept", [](ByteImage& i, auto&) { Year(i, 1980).Text(53, 20, " 20"); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.MissedFieldGoalSpot, "20"); }},
        RulesCase{"YearOutOfRange", [](ByteImage& i, auto&) { Year(i, 2101).Byte(25, 10); },
                  [](const LeagueRulesRecord& r) {
                    // The year 2101 is replaced by 2006, and the 10 games stored with it by 16, so
                    // a bad year resets more than the year itself.
                    EXPECT_EQ(r.RulesYear, 2006);
                    EXPECT_EQ(r.GamesPerSeason, 16);
                    EXPECT_EQ(r.TenMinuteTicker, "N");
                  }},
        RulesCase{"UnknownLevelIsProfessional", [](ByteImage& i, auto&) { i.Text(73, 1, "x"); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.LeagueLevel, "P"); }},
        RulesCase{"SixteenGamesBefore1950AreTwelve", [](ByteImage& i, auto&) { Year(i, 1949).Byte(25, 16); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.GamesPerSeason, 12); }},
        RulesCase{"OvertimePlayoffRuleBy2010", [](ByteImage& i, auto&) { Year(i, 2010).Byte(164, 0).Byte(163, 3); },
                  [](const LeagueRulesRecord& r) {
                    EXPECT_EQ(r.OvertimeRulePlayoffs, 2);
                    EXPECT_EQ(r.OvertimeRuleSeason, 1);
                  }},
        RulesCase{"ChallengesCapped", [](ByteImage& i, auto&) { i.Byte(17, 12); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.ChallengesPerGame, 9); }},
        RulesCase{"AlternateRealityHasNoAnalysis", [](ByteImage& i, auto&) { i.Byte(377, 1).Byte(134, 1); },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.PrePlayAnalysis, 0); }},
        RulesCase{"CollegeOvertimeNeedsAKnown2000Season",
                  [](ByteImage& i, LeagueRulesContext& c) {
                    // The rules year is 1995 here and in the professional case below. A latest
                    // season of 1999 is one short for a college league, so overtime stays off.
                    Year(i, 1995, "C").Byte(21, 0);
                    c.latestSeasonYear = 1999;
                  },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.PlayOvertime, 0); }},
        RulesCase{"ProfessionalOvertimeFrom1973",
                  [](ByteImage& i, LeagueRulesContext& c) {
                    Year(i, 1995).Byte(21, 0);
                    // For a professional league 1973 is already enough, which pins the lower bound
                    // exactly.
                    c.latestSeasonYear = 1973;
                  },
                  [](const LeagueRulesRecord& r) { EXPECT_EQ(r.PlayOvertime, 1); }},
        RulesCase{"RenamedLeagueOf1986",
                  [](ByteImage& i, LeagueRulesContext& c) {
                    Year(i, 1984);
                    // The label overrules the stored year: 1984 becomes 1986, and the league name
                    // follows it.
                    c.currentLeagueLabel = "FB1986";
                  },
                  [](const LeagueRulesRecord& r) {
                    EXPECT_EQ(r.RulesYear, 1986);
                    EXPECT_EQ(r.LeagueName, "1986");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The season year of the team on side one, with the formation numbers that must be switched off
// for it. Formations in neither list must be on.
struct PlatoonCase {
  int seasonYear;
  std::vector<int> offenceOff;
  std::vector<int> defenceOff;
};

class LeagueRulesPlatoons : public LeagueRulesFiles, public ::testing::WithParamInterface<PlatoonCase> {};

TEST_P(LeagueRulesPlatoons, FormationsTheEraDidNotKnowAreOff) {
  ByteImage img = CurrentRecord();
  // Clears the marker of the platoon step so that it fills both tables again.
  img.Byte(518, 0);
  WriteRules(img);
  // The image keeps its rules year of 2010 in all the cases, so the differences between them come
  // from this year alone.
  context_.sideOneSeasonYear = GetParam().seasonYear;
  const auto r = Load().rules;
  // Starts at 1 because element 0 is no formation; it is checked separately after the loops.
  for (int f = 1; f <= 13; ++f) {
    const bool off = std::count(GetParam().offenceOff.begin(), GetParam().offenceOff.end(), f) > 0;
    EXPECT_EQ(r.OffensivePlatoonsAllowed[static_cast<std::size_t>(f)], off ? 0 : 1) << "offence " << f;
  }
  for (int f = 1; f <= 16; ++f) {
    const bool off = std::count(GetParam().defenceOff.begin(), GetParam().defenceOff.end(), f) > 0;
    EXPECT_EQ(r.DefensivePlatoonsAllowed[static_cast<std::size_t>(f)], off ? 0 : 1) << "defence " << f;
  }
  EXPECT_EQ(r.OffensivePlatoonsAllowed[0], 0) << "element 0 is no formation";
}

// The lists follow from StandardFormations. In 1965 formations with 3 or more receivers or 5 or
// more backs are off, in 1975 those with 4 or 6, and in 1989 those with 5 or 7. From 1990 nothing
// is off, and 1899 also leaves everything on instead of applying the strictest limits.
INSTANTIATE_TEST_SUITE_P(Eras, LeagueRulesPlatoons,
                         ::testing::Values(PlatoonCase{1965, {4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9, 10}},
                                           PlatoonCase{1975, {6, 7, 8}, {8, 9, 10}}, PlatoonCase{1989, {8}, {10}},
                                           PlatoonCase{1990, {}, {}}, PlatoonCase{1899, {}, {}}));

struct EraFlagsCase {
  int year;
  const char* level;
  std::array<int, 16> expected;  // offsets 496..511
};

// Calls SetEraRuleFlags directly on a record in memory, so no marker or repair can affect the
// result.
class EraRuleFlags : public ::testing::TestWithParam<EraFlagsCase> {};

TEST_P(EraRuleFlags, FollowTheRulesYear) {
  LeagueRulesRecord r;
  r.RulesYear = static_cast<std::int16_t>(GetParam().year);
  r.LeagueLevel = GetParam().level;
  SetEraRuleFlags(r);
  // Comparing encoded bytes checks the offset of each flag along with its value.
  const auto bytes = EncodeRecord(r);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(bytes[496 + i], GetParam().expected[i]) << "offset " << 496 + i;
}

// The rows for 1961 and 1973 differ only at offset 503, which goes from 0 to 3. The two rows for
// 2012 show what the level changes: offsets 502, 505 and 507.
INSTANTIATE_TEST_SUITE_P(Years, EraRuleFlags,
                         ::testing::Values(EraFlagsCase{1961, "P", {1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
                                           EraFlagsCase{1973, "P", {1, 1, 1, 0, 1, 1, 0, 3, 0, 0, 0, 0, 0, 1, 1, 1}},
                                           EraFlagsCase{1978, "P", {0, 0, 0, 0, 0, 1, 0, 3, 1, 0, 0, 0, 0, 1, 1, 1}},
                                           EraFlagsCase{1997, "P", {0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 2, 0, 1, 1, 1}},
                                           EraFlagsCase{2006, "C", {0, 0, 0, 1, 0, 0, 1, 3, 1, 0, 1, 1, 0, 1, 1, 1}},
                                           EraFlagsCase{2012, "P", {0, 0, 0, 1, 0, 0, 0, 2, 1, 1, 0, 2, 1, 1, 1, 1}},
                                           EraFlagsCase{2012, "C", {0, 0, 0, 1, 0, 0, 1, 2, 1, 0, 0, 1, 1, 1, 1, 1}}));

TEST_F(LeagueRulesFiles, PrivatePhotoFolderIsNamedAfterTheSeasonFolder) {
  ByteImage img = CurrentRecord();
  // Turns on the private photo folder. Without it the new league test gets photosRoot itself.
  img.Byte(493, 1);
  WriteRules(img);
  const LoadedLeagueRules loaded = Load();
  EXPECT_EQ(loaded.PhotoFolder, context_.photosRoot / "FB2017");
  // The fixture creates only photosRoot, so the load must have made this subfolder.
  EXPECT_TRUE(fs::is_directory(loaded.PhotoFolder));
}

TEST_F(LeagueRulesFiles, LatestSeasonYearKeptFrom1920) {
  context_.latestSeasonYear = 1920;
  EXPECT_EQ(Load().LatestSeasonYear, 1920);
}

TEST_F(LeagueRulesFiles, MissingFolderOrUnreadableFileIsReportedAndChangesNothing) {
  // Replaces the folder made by the fixture with a path that was never created. The load must
  // report it and not create it.
  context_.leagueFolder = temp_.Path() / "Gone";
  EXPECT_FALSE(LoadLeagueRules(context_, prompt_).has_value());
  EXPECT_FALSE(fs::exists(context_.leagueFolder));

  context_.leagueFolder = temp_.Path() / "FB2017";
  // A directory with the name of the rules file is present but cannot be read as a file, so the
  // loader must not take this for a new league and write defaults.
  fs::create_directory(RulesFile());
  EXPECT_FALSE(LoadLeagueRules(context_, prompt_).has_value());
  EXPECT_TRUE(fs::is_directory(RulesFile()));

  // One message for each of the two failures. The check is fatal because the lines below index
  // into the history.
  ASSERT_EQ(prompt_.History().size(), 2U);
  EXPECT_EQ(prompt_.History()[0].title, "League Rules");
  EXPECT_EQ(prompt_.History()[0].text, "Unable To Locate League Folder: " + (temp_.Path() / "Gone").string() + "!");
}

TEST_F(LeagueRulesFiles, ExistingFileIsFoundWhateverItsCase) {
  WriteRules(CurrentRecord());
  // Only the case of the name changes. The test needs a file system that tells the two names
  // apart, or RulesFile would still be found below.
  fs::rename(RulesFile(), context_.leagueFolder / "FBRULES");
  Load();
  // If the loader looked only for its own spelling, it would take this for a new league and create
  // a second file here.
  EXPECT_FALSE(fs::exists(RulesFile()));
  EXPECT_EQ(ReadWholeFile(context_.leagueFolder / "FBRULES", test::kAnyTestFileLength).value(),
            CurrentRecord().Bytes());
}

}  // namespace
}  // namespace fb
