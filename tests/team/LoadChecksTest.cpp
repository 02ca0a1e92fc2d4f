/*
 * Checks the repairs that run on a team, its misc record and its players, and the load of the
 * STAT2000 game records. The repair tests start from values in range, damage some of them, run the
 * check and compare the result with the figures expected. Records that must come through unchanged
 * are compared in encoded form, so a change of a single byte shows. The STAT2000 tests build a
 * record by hand, send it through a file and follow its tables into the records by slot and into
 * the players of the side.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/RecordFile.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"
#include "team/LoadChecks.h"

namespace fb {
namespace {

// Every value of a team and its misc record within range.
struct SoundTeam {
  TeamRecord team;
  TeamMiscRecord misc;
  // The further counts equal the team's own 8, 6 and 2, which is still in range; 9 further wins
  // against 8 wins are not. A new check in ValidateTeamRecord needs a fitting value here, or
  // SoundTeamNeedsNoRepair starts to fail.
  SoundTeam() {
    team.city = "Boston";
    team.abbreviation = "Bos";
    team.levelCode = "P";
    team.won = 8;
    team.lost = 6;
    team.tied = 2;
    team.informationSaved = 1;
    team.contactStreet = "1 Main Street";
    team.contactEmail = "office@example.com";
    team.flags223.fill(2);
    team.flags233.fill(1);
    team.flags283.fill(3);
    misc.furtherWon = 8;
    misc.furtherLost = 6;
    misc.furtherTied = 2;
    misc.validatedMark = TeamMiscRecord::kValidatedMark;
  }
};

TEST(ValidateTeamRecord, SoundTeamNeedsNoRepair) {
  SoundTeam sound;
  TeamRecord team = sound.team;
  TeamMiscRecord misc = sound.misc;
  // The check changes its arguments in place, so it gets copies and the untouched originals remain
  // to compare with.
  ValidateTeamRecord(team, misc, "Boston");
  EXPECT_EQ(EncodeRecord(team), EncodeRecord(sound.team));
  EXPECT_EQ(EncodeRecord(misc), EncodeRecord(sound.misc));
}

TEST(ValidateTeamRecord, RepairsOutOfRangeValues) {
  SoundTeam t;
  t.misc.furtherWon = 9;  // more than the 8 wins
  // Equal to the 6 losses, so it stands although the win count beside it is cleared: the further
  // counts are judged one by one.
  t.misc.furtherLost = 6;
  // A zero here makes the check blank the street and the email that SoundTeam filled in.
  t.team.informationSaved = 0;
  t.team.abbreviation = "";
  t.team.levelCode = "X";
  t.team.flags223[3] = 0;
  t.team.flags233[0] = 0;
  // Flags are repaired entry by entry: entry 9 becomes 1 while entry 0 keeps its 3.
  t.team.flags283[9] = 0;
  t.misc.validatedMark = 0;
  ValidateTeamRecord(t.team, t.misc, "Chicago");
  EXPECT_EQ(t.misc.furtherWon, 0);
  EXPECT_EQ(t.misc.furtherLost, 6);
  EXPECT_EQ(t.team.contactStreet, "");
  EXPECT_EQ(t.team.contactEmail, "");
  // Rebuilt from the first three letters of the city passed in, Chicago.
  EXPECT_EQ(t.team.abbreviation, "Chi");
  EXPECT_EQ(t.team.levelCode, "P");
  EXPECT_EQ(t.team.flags223[3], 1);
  EXPECT_EQ(t.team.flags233[0], 1);
  EXPECT_EQ(t.team.flags283[9], 1);
  EXPECT_EQ(t.team.flags283[0], 3);
  EXPECT_EQ(t.misc.validatedMark, TeamMiscRecord::kValidatedMark);
}

TEST(ValidateTeamRecord, KeepsShortAbbreviationsAndKnownLevels) {
  // These three codes are kept, where the X of the test above fell back to P. The two-letter NY is
  // not replaced either, although the city would give New.
  for (const char* level : {"C", "D", "P"}) {
    SoundTeam t;
    t.team.abbreviation = "NY";
    t.team.levelCode = level;
    ValidateTeamRecord(t.team, t.misc, "New York");
    EXPECT_EQ(t.team.abbreviation, "NY");
    EXPECT_EQ(t.team.levelCode, level);
  }
}

TEST(ClearImpossibleSeasonRecord, BoundIsTheLongerOfTwentyFiveAndTheLeagueSeason) {
  // The record goes only when won, lost and tied add up to more than the larger of 25 and the
  // league's games. With 16 games the bound is 25, so 26 is cleared and 25 stands; with 30 games
  // the bound is 30, so 26 stands and 31 is cleared.
  const struct {
    int won, lost, tied, gamesPerSeason;
    bool cleared;
  } cases[] = {
      {20, 6, 0, 16, true},   // 26 in a 16-game league
      {20, 5, 0, 16, false},  // 25
      {20, 6, 0, 30, false},  // a 30-game league keeps its standings
      {25, 5, 1, 30, true},   // 31 in a 30-game league
  };
  for (const auto& c : cases) {
    TeamRecord team;
    team.won = static_cast<std::uint8_t>(c.won);
    team.lost = static_cast<std::uint8_t>(c.lost);
    team.tied = static_cast<std::uint8_t>(c.tied);
    // Has to fall together with the standings: 0 in the cleared cases, still 900 in the others.
    team.powerFigure = 900;
    LeagueRulesRecord rules;
    rules.GamesPerSeason = static_cast<std::uint8_t>(c.gamesPerSeason);
    ClearImpossibleSeasonRecord(team, rules);
    // No case starts with three zeros, so the left side turns true only through a clear, and
    // clearing just one or two of the counts fails the cases that expect one.
    EXPECT_EQ(team.won == 0 && team.lost == 0 && team.tied == 0, c.cleared) << c.won + c.lost + c.tied;
    EXPECT_EQ(team.powerFigure, c.cleared ? 0 : 900);
  }
}

TEST(ResetTeamMiscCounters, ClearsOnlyTheCurrentGameElements) {
  // Every byte 1 in the counter block, then check offset by offset which
  // bytes the reset cleared.
  std::vector<std::uint8_t> image(TeamMiscRecord::kLength, 0);
  // The block runs from byte 67 to byte 662. Filled with ones, it shows both a byte cleared by
  // mistake and a byte left by mistake.
  for (int at = 67; at < 663; ++at) image[static_cast<std::size_t>(at)] = 1;
  TeamMiscRecord misc = DecodeRecord<TeamMiscRecord>(image);
  ResetTeamMiscCounters(misc);
  const auto after = EncodeRecord(misc);

  std::vector<std::uint8_t> expected = image;
  // A pair is two 2-byte integers, of which the reset keeps the first and clears the second. For
  // offset 75 and 7 pairs these are bytes 77 and 78, then 81 and 82, up to 101 and 102; the next
  // run starts at 103.
  auto clearIntegerPairs = [&](int offset, int pairs) {
    for (int k = 0; k < pairs; ++k) {
      expected[static_cast<std::size_t>(offset + 4 * k + 2)] = 0;
      expected[static_cast<std::size_t>(offset + 4 * k + 3)] = 0;
    }
  };
  for (int offset : {67, 71, 339, 343, 347, 479, 483, 487, 491, 495, 503, 507, 511, 515, 519})
    clearIntegerPairs(offset, 1);
  clearIntegerPairs(75, 7);
  clearIntegerPairs(103, 6);
  clearIntegerPairs(127, 6);
  clearIntegerPairs(199, 6);
  clearIntegerPairs(223, 6);
  clearIntegerPairs(247, 10);  // entries 11..20 stay
  clearIntegerPairs(351, 15);
  clearIntegerPairs(411, 15);
  clearIntegerPairs(471, 2);
  clearIntegerPairs(575, 10);
  // Here a pair is two single bytes: 195 and 197 are cleared, 194 and 196 stay.
  for (int offset : {194, 196}) expected[static_cast<std::size_t>(offset + 1)] = 0;
  // Eight more pairs of single bytes, of which 616, 618 and so on up to 630 are cleared.
  for (int k = 0; k < 8; ++k) expected[static_cast<std::size_t>(615 + 2 * k + 1)] = 0;
  // Two pairs of eight-byte elements. The second of each goes, bytes 639 to 646 and 655 to 662,
  // and the latter end the block.
  for (int offset : {631, 647}) {
    for (int b = 8; b < 16; ++b) expected[static_cast<std::size_t>(offset + b)] = 0;
  }
  // The whole record is compared, so the bytes that no clear names must also survive decoding and
  // encoding.
  for (std::size_t at = 0; at < expected.size(); ++at) {
    EXPECT_EQ(after[at], expected[at]) << "offset " << at;
  }
}

// Starting point of the player tests. The year byte counts from 1850, so 156 is 2006, and 14 games
// are few enough to be left alone, so a test sees just the repairs it provokes.
PlayerBlock ActivePlayer() {
  PlayerBlock b;
  b.player.durabilityBase = 3;
  b.realSeason.seasonYearByte = 156;
  b.realSeason.games = 14;
  return b;
}

TEST(ValidatePlayerRecords, SoundPlayerNeedsNoRepair) {
  PlayerBlock b = ActivePlayer();
  b.depth.depthValues = {10, 9, 0, 1, 5, 11, 12};  // charts 6 and up are not checked here
  // Several figures sit right at their limit. The tests below clear a line with 256 punt returns,
  // 20 fumbles recovered, 31 forced fumbles or a longest punt of 100, each one more than here.
  PlayerStatLine& s = b.realSeason;
  s.rushingAttempts = 750;
  s.rushingYards = 4000;
  s.receptions = 99;
  s.receivingTouchdowns = 99;
  s.receivingYards = 5000;
  s.passAttempts = 2000;
  s.completions = 1000;
  s.passingYards = 9999;
  s.kickReturnYards = 4000;
  s.puntReturns = 255;
  s.interceptionReturnYards = 4000;
  s.fumbles = 99;
  s.fumblesRecovered = 19;
  s.sacks = 99;
  s.hurries = 99;
  s.stuffs = 99;
  s.passesDeflected = 99;
  s.forcedFumbles = 30;
  s.puntingYards = 8000;
  s.longestPunt = 99;
  s.fieldGoalsMade50Plus = 30;
  // Both season lines are checked, so the replay line gets the same figures; the copy to compare
  // with is taken after this, or it would lack them.
  b.replaySeason = s;
  const PlayerBlock before = b;
  ValidatePlayerRecords(b, 2006, 16);
  EXPECT_EQ(EncodeRecord(b.realSeason), EncodeRecord(before.realSeason));
  EXPECT_EQ(EncodeRecord(b.replaySeason), EncodeRecord(before.replaySeason));
  EXPECT_EQ(EncodeRecord(b.depth), EncodeRecord(before.depth));
}

TEST(ValidatePlayerRecords, RushingGroupAndTheSeparateAttemptsLimit) {
  PlayerBlock b = ActivePlayer();
  // 1200 carries for 900 yards empty the whole rushing group, down to the longest run and the
  // first downs. Receptions belong to another group and stay.
  b.realSeason.rushingAttempts = 1200;
  b.realSeason.rushingYards = 900;
  b.realSeason.longestRun = 40;
  b.realSeason.runsOf10Plus = 12;
  b.realSeason.rushingFirstDowns = 30;
  b.realSeason.receptions = 10;
  ValidatePlayerRecords(b, 2006, 16);
  EXPECT_EQ(b.realSeason.rushingAttempts, 0);
  EXPECT_EQ(b.realSeason.rushingYards, 0);
  EXPECT_EQ(b.realSeason.longestRun, 0);
  EXPECT_EQ(b.realSeason.runsOf10Plus, 0);
  EXPECT_EQ(b.realSeason.rushingFirstDowns, 0);
  EXPECT_EQ(b.realSeason.receptions, 10);

  PlayerBlock heavy = ActivePlayer();
  // 760 is over the separate attempts limit, while 750 stood in the test above. That limit clears
  // attempts, yards and touchdowns but leaves the longest run, the first downs and the long runs,
  // unlike the clear of the whole group.
  heavy.realSeason.rushingAttempts = 760;
  heavy.realSeason.rushingYards = 3000;
  heavy.realSeason.rushingTouchdowns = 20;
  heavy.realSeason.longestRun = 80;
  heavy.realSeason.rushingFirstDowns = 100;
  heavy.realSeason.runsOf10Plus = 50;
  ValidatePlayerRecords(heavy, 2006, 16);
  EXPECT_EQ(heavy.realSeason.rushingAttempts, 0);
  EXPECT_EQ(heavy.realSeason.rushingYards, 0);
  EXPECT_EQ(heavy.realSeason.rushingTouchdowns, 0);
  EXPECT_EQ(heavy.realSeason.longestRun, 80);
  EXPECT_EQ(heavy.realSeason.rushingFirstDowns, 100);
  EXPECT_EQ(heavy.realSeason.runsOf10Plus, 50);
}

TEST(ValidatePlayerRecords, EachGroupClearsItsOwnFields) {
  // The lambdas capture nothing and so convert to plain function pointers. The cleared function
  // also looks at fields that were in range, because one bad figure empties its whole group: the
  // passing row expects its 100 yards and 2 sacks gone too.
  struct Case {
    const char* what;
    void (*damage)(PlayerStatLine&);
    bool (*cleared)(const PlayerStatLine&);
  };
  // The row for hurries stands apart from defence to show that 120 hurries alone take the 5
  // tackles with them. In the kicking row a longest punt of 100 clears the field goals and
  // two-point conversions as well as the punts.
  const Case cases[] = {
      {"passing: more completions than attempts",
       [](PlayerStatLine& s) {
         s.passAttempts = 8;
         s.completions = 10;
         s.passingYards = 100;
         s.timesSacked = 2;
       },
       [](const PlayerStatLine& s) {
         return s.passAttempts == 0 && s.completions == 0 && s.passingYards == 0 && s.timesSacked == 0;
       }},
      {"receiving: touchdowns without catches",
       [](PlayerStatLine& s) {
         s.receptions = 2;
         s.receivingTouchdowns = 3;
         s.drops = 4;
       },
       [](const PlayerStatLine& s) { return s.receptions == 0 && s.receivingTouchdowns == 0 && s.drops == 0; }},
      {"kick returns",
       [](PlayerStatLine& s) {
         s.kickReturns = 5;
         s.kickReturnTouchdowns = 30;
       },
       [](const PlayerStatLine& s) { return s.kickReturns == 0 && s.kickReturnTouchdowns == 0; }},
      {"punt returns",
       [](PlayerStatLine& s) {
         s.puntReturns = 256;
         s.fairCatches = 3;
       },
       [](const PlayerStatLine& s) { return s.puntReturns == 0 && s.fairCatches == 0; }},
      {"interceptions",
       [](PlayerStatLine& s) {
         s.interceptions = 3;
         s.interceptionReturnTouchdowns = 11;
       },
       [](const PlayerStatLine& s) { return s.interceptions == 0 && s.interceptionReturnTouchdowns == 0; }},
      {"defence",
       [](PlayerStatLine& s) {
         s.tackles = 50;
         s.fumblesRecovered = 20;
         s.forcedFumbles = 3;
       },
       [](const PlayerStatLine& s) { return s.tackles == 0 && s.fumblesRecovered == 0 && s.forcedFumbles == 0; }},
      {"kicking and punting",
       [](PlayerStatLine& s) {
         s.punts = 60;
         s.longestPunt = 100;
         s.fieldGoalsMade = 20;
         s.twoPointConversions = 1;
       },
       [](const PlayerStatLine& s) { return s.punts == 0 && s.fieldGoalsMade == 0 && s.twoPointConversions == 0; }},
      {"hurries on their own",
       [](PlayerStatLine& s) {
         s.hurries = 120;
         s.tackles = 5;
       },
       [](const PlayerStatLine& s) { return s.hurries == 0 && s.tackles == 0; }},
  };
  for (const Case& c : cases) {
    // Each damage goes once into the real line and once into the replay line, since the same rules
    // hold for both.
    for (bool replay : {false, true}) {
      PlayerBlock b = ActivePlayer();
      PlayerStatLine& line = replay ? b.replaySeason : b.realSeason;
      c.damage(line);
      line.receivingYards = 77;  // an untouched field of another group
      ValidatePlayerRecords(b, 2006, 16);
      EXPECT_TRUE(c.cleared(line)) << c.what << (replay ? " (replay)" : " (real)");
      // Searching backwards from position 0 tests whether the text begins with "receiving". That
      // row's group owns receivingYards, so the 77 must stay only in the other rows.
      if (std::string(c.what).rfind("receiving", 0) != 0) {
        EXPECT_EQ(line.receivingYards, 77) << c.what;
      }
    }
  }
}

TEST(ValidatePlayerRecords, DepthSeasonAndGames) {
  // In a 14-game side, 25 games become 9 for durability base 2 and the full 14 for base 5, while
  // base 7 is not known and leaves them at 25. Zero games become 1 when the line shows a kick
  // return. A year byte of 70 gives way to the team's 1999, stored as 149; 71 stands.
  const struct {
    const char* what;
    int games, kickReturns, yearByte, durabilityBase;
    int wantGames, wantYearByte;
  } cases[] = {
      {"no games but a kick return", 0, 1, 156, 3, 1, 156},
      {"no games, no activity", 0, 0, 156, 3, 0, 156},
      {"25 games, durability base 2, 14-game side", 25, 0, 156, 2, 9, 156},
      {"25 games, durability base 5", 25, 0, 156, 5, 14, 156},
      {"25 games, unknown durability base", 25, 0, 156, 7, 25, 156},
      {"20 games stand", 20, 0, 156, 1, 20, 156},
      {"year byte 70 from the team", 10, 0, 70, 3, 10, 1999 - 1850},
      {"year byte 71 stands", 10, 0, 71, 3, 10, 71},
  };
  for (const auto& c : cases) {
    PlayerBlock b = ActivePlayer();
    b.realSeason.games = static_cast<std::uint8_t>(c.games);
    b.realSeason.kickReturns = static_cast<std::uint8_t>(c.kickReturns);
    b.realSeason.seasonYearByte = static_cast<std::uint8_t>(c.yearByte);
    b.player.durabilityBase = static_cast<std::uint8_t>(c.durabilityBase);
    // This value and the forced fumbles below are damaged in every case, to show that their repair
    // does not hang on games or year. The 31 forced fumbles do not count as activity: the second
    // case still ends with 0 games.
    b.depth.depthValues[4] = 11;
    b.realSeason.forcedFumbles = 31;
    ValidatePlayerRecords(b, 1999, 14);
    EXPECT_EQ(b.realSeason.games, c.wantGames) << c.what;
    EXPECT_EQ(b.realSeason.seasonYearByte, c.wantYearByte) << c.what;
    EXPECT_EQ(b.depth.depthValues[4], 0) << c.what;
    EXPECT_EQ(b.realSeason.forcedFumbles, 0) << c.what;
  }
}

// One STAT2000 record written by hand at its offsets.
test::ByteImage Stat2000Record(int side, int slot, int tableGValue = 7) {
  test::ByteImage r(PlayerGameRecord::kLength);
  r.Byte(0, static_cast<unsigned>(side)).Byte(1, static_cast<unsigned>(slot));
  for (int i = 0; i < 10; ++i) {
    r.Integer(2 + 2 * i, 100 + i);                       // A
    r.Byte(22 + i, 200);                                 // B
    r.Integer(32 + 2 * i, 2500);                         // C
    r.Byte(52 + i, 50);                                  // D
    r.Byte(62 + i, 51);                                  // E
    r.Byte(72 + i, 90);                                  // F
    r.Byte(82 + i, static_cast<unsigned>(tableGValue));  // G
    r.Byte(92 + i, 150);                                 // H
    r.Integer(102 + 2 * i, 1999);                        // I
    r.Byte(122 + i, 55);                                 // J
    r.Byte(132 + i, 155);                                // K
    r.Integer(142 + 2 * i, 1500);                        // L
    r.Byte(162 + i, 154);                                // M
    r.Byte(172 + i, 255);                                // N
  }
  r.Byte(249, 42);  // a byte no field names
  return r;
}

TEST(PlayerGameRecord, LayoutAndByteExactRoundTrip) {
  EXPECT_EQ(PlayerGameRecord::kLength, 250);
  const auto probe = ProbeLayout<PlayerGameRecord>();
  using K = FieldKind;
  // Offset 181 is the last entry of table N, 172 plus 9, so a field found there shows that the
  // layout reaches the end of the table.
  const std::pair<int, FieldKind> starts[] = {
      {0, K::Byte},   {1, K::Byte},      {2, K::Integer}, {22, K::Byte},  {32, K::Integer},  {52, K::Byte},
      {62, K::Byte},  {72, K::Byte},     {82, K::Byte},   {92, K::Byte},  {102, K::Integer}, {122, K::Byte},
      {132, K::Byte}, {142, K::Integer}, {162, K::Byte},  {172, K::Byte}, {181, K::Byte},
  };
  for (const auto& [offset, kind] : starts) {
    const FieldSpan* f = probe.At(offset);
    // Has to end the test on a null, because the next line reads through the pointer.
    ASSERT_NE(f, nullptr) << offset;
    EXPECT_EQ(f->kind, kind) << offset;
  }
  const auto bytes = Stat2000Record(2, 17).Bytes();
  const auto record = DecodeRecord<PlayerGameRecord>(bytes);
  EXPECT_EQ(record.side, 2);
  EXPECT_EQ(record.slot, 17);
  EXPECT_EQ(record.passAttempts[9], 109);
  EXPECT_EQ(record.rushingYards[0], 1500);
  EXPECT_EQ(record.gainingRuns[5], 255);
  const auto again = EncodeRecord(record);
  // Byte 249 takes part in this comparison, so the record must carry bytes that no field names
  // from decoding to encoding.
  EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
}

class LoadTeamStat2000Test : public ::testing::Test {
 protected:
  static constexpr int kTeam = 3;
  // Each team has 30 records in a row, counted from 1: record i of team 3 is 90 + i - 30, so its
  // first is 61. The member hides the free function of the same name, hence the fb:: in the call.
  void WriteRecord(int i, const test::ByteImage& record) {
    fb::WriteRecord(folder_.Path() / "STAT2000", PlayerGameRecord::kLength, kTeam * 30 + i - 30, record.Bytes());
  }
  void LoadFromFile() {
    FolderSession folder(folder_.Path());
    LoadTeamStat2000(folder, kTeam, side_, records_, prompt_);
  }
  test::TempFolder folder_;
  PlaySide side_;
  ReplayGameRecords records_{};
  ScriptedPrompt prompt_;
};

TEST_F(LoadTeamStat2000Test, AcceptsPlausibleRecordsAndCopiesTheirTables) {
  // One win is needed first: a team without a game takes no records, as the next test shows.
  side_.team.won = 1;
  // The second argument is the slot, and it decides where the record lands, not the position in
  // the file: record 1 goes to slot 4.
  WriteRecord(1, Stat2000Record(1, 4));
  WriteRecord(2, Stat2000Record(2, 9, 156));              // table G over its limit
  WriteRecord(3, Stat2000Record(3, 10));                  // side 3
  WriteRecord(4, Stat2000Record(1, 0));                   // slot 0
  side_.players[10].lineStats.kindByteTables[0].fill(9);  // left from an earlier team
  LoadFromFile();

  EXPECT_EQ(records_[4].slot, 4);
  const PlayerBlock& p4 = side_.players[4];
  EXPECT_EQ(p4.lineStats.kindIntegerTables[0][3], 103);  // A
  EXPECT_EQ(p4.lineStats.kindIntegerTables[1][0], 200);  // B widened
  EXPECT_EQ(p4.lineStats.kindIntegerTables[2][0], 2500);
  EXPECT_EQ(p4.lineStats.kindByteTables[1][0], 51);       // E
  EXPECT_EQ(p4.playKindStats.byteTables[0][0], 7);        // G
  EXPECT_EQ(p4.playKindStats.integerTables[0][0], 1999);  // I
  EXPECT_EQ(p4.playKindStats.byteTables[2][0], 55);       // J
  EXPECT_EQ(p4.playKindStats.integerTables[1][0], 1500);  // L
  EXPECT_EQ(p4.playKindStats.byteTables[5][0], 255);      // N, any value

  // Accepted but implausible: every table cleared, side and slot kept.
  EXPECT_EQ(records_[9].slot, 9);
  EXPECT_EQ(records_[9].passAttempts[0], 0);
  EXPECT_EQ(side_.players[9].playKindStats.byteTables[5][0], 0);
  EXPECT_EQ(side_.players[9].lineStats.kindIntegerTables[0][0], 0);

  // The record naming slot 10 was refused for its side, yet the copy runs for that slot too and
  // replaces the 9s of the earlier team with zeros.
  EXPECT_EQ(side_.players[10].lineStats.kindByteTables[0][0], 0);
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(LoadTeamStat2000Test, TeamWithoutAGameTakesNothing) {
  WriteRecord(1, Stat2000Record(1, 4));
  LoadFromFile();
  // The same record reaches slot 4 in the test above, where the team has a win, so the missing
  // game alone keeps it out.
  EXPECT_EQ(records_[4].slot, 0);
  EXPECT_EQ(side_.players[4].lineStats.kindIntegerTables[0][3], 0);
}

TEST_F(LoadTeamStat2000Test, MissingFileChangesNothingButTheCopy) {
  side_.team.won = 3;
  // STAT2000 was never written here. The load goes on without it and leaves no entry in the
  // prompt's history.
  LoadFromFile();
  EXPECT_EQ(records_[1].slot, 0);
  EXPECT_TRUE(prompt_.History().empty());
}

TEST(HasPlausibleTables, LimitsOfEveryTable) {
  const auto base = DecodeRecord<PlayerGameRecord>(Stat2000Record(1, 1).Bytes());
  EXPECT_TRUE(HasPlausibleTables(base));
  struct Case {
    const char* what;
    void (*damage)(PlayerGameRecord&);
  };
  // Each row puts one value a single step outside its range, such as 223 against 222. The damaged
  // index changes from row to row and covers all ten entries, so a loop that starts late or stops
  // early is noticed.
  const Case cases[] = {
      {"A negative", [](PlayerGameRecord& r) { r.passAttempts[0] = -1; }},
      {"A over 222", [](PlayerGameRecord& r) { r.passAttempts[9] = 223; }},
      {"B over 222", [](PlayerGameRecord& r) { r.completions[1] = 223; }},
      {"C over 3000", [](PlayerGameRecord& r) { r.passingYards[2] = 3001; }},
      {"F over 95", [](PlayerGameRecord& r) { r.timesSacked[3] = 96; }},
      {"H over 155", [](PlayerGameRecord& r) { r.receptions[4] = 156; }},
      {"I over 2000", [](PlayerGameRecord& r) { r.receivingYards[5] = 2001; }},
      {"J over 55", [](PlayerGameRecord& r) { r.receivingTouchdowns[6] = 56; }},
      {"L over 2000", [](PlayerGameRecord& r) { r.rushingYards[7] = 2001; }},
      {"M over 155", [](PlayerGameRecord& r) { r.rushingTouchdowns[8] = 156; }},
  };
  for (const Case& c : cases) {
    // Each row damages a fresh copy; otherwise the first damage would make the later rows pass by
    // itself.
    PlayerGameRecord r = base;
    c.damage(r);
    EXPECT_FALSE(HasPlausibleTables(r)) << c.what;
  }
}

}  // namespace
}  // namespace fb
