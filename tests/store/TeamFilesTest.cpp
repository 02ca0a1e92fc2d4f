/*
 * Checks where the records of teams and players land in the season folder's files and what reading
 * gives back. Most tests write through a FolderSession that is committed at the end, then look at
 * the raw bytes or read through a new session; the TEAMS and TEAMMISC functions take the folder
 * path and need no commit here. Records have a fixed length and their place follows from the team
 * and slot numbers, so file lengths and byte offsets can be stated exactly. Reads into an object
 * already in use are compared with fresh reads to show that nothing old remains.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/RecordFile.h"
#include "store/TeamFiles.h"
#include "support/ByteImage.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// A file that can't be read comes back as an empty vector, so the size checks and the at() calls
// in the tests fail instead of reading out of bounds.
std::vector<std::uint8_t> TeamFileBytes(const fs::path& path) {
  return ReadWholeFile(path, test::kAnyTestFileLength).value_or(std::vector<std::uint8_t>{});
}

// One operation on the folder, committed at its end.
template <class Work>
void Change(const fs::path& folder, Work&& work) {
  FolderSession session(folder);
  work(session);
  // Reached only if work returns normally; an exception from it leaves the session uncommitted.
  session.Commit();
}

// For reading only, as nothing is committed. The plain auto return type drops any reference, so
// the caller gets a value of its own that outlives the session.
template <class Work>
auto Look(const fs::path& folder, Work&& work) {
  FolderSession session(folder);
  return work(session);
}

// Counts the direct entries of the folder, whatever their names, so a stray file under an
// unexpected spelling is noticed too.
std::size_t EntryCount(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// A team has a block of 100 records in the game data file and of 192 in the files numbered by
// team, though just 75 slots are used. Team 192, slot 75 is therefore 191 x 100 + 75 = 19175 in
// the one and 191 x 192 + 75 = 36747 in the other. Changing either block size would move the
// records of every team after the first.
TEST(TeamFiles, PerPlayerRecordNumbersAreByTeamAndSlot) {
  struct Case {
    int team, slot, gameData, byTeam;
  };
  for (const auto& c : std::vector<Case>{{1, 1, 1, 1},
                                         {1, 75, 75, 75},
                                         {2, 1, 101, 193},
                                         {2, 75, 175, 267},
                                         {192, 75, 19175, 36747},
                                         {193, 1, 19201, 36865}}) {
    EXPECT_EQ(GameDataRecordNumber(c.team, c.slot), c.gameData) << c.team << "/" << c.slot;
    EXPECT_EQ(PlayerByTeamRecordNumber(c.team, c.slot), c.byTeam) << c.team << "/" << c.slot;
  }
}

TEST(TeamFiles, OutOfRangeTeamsAndSlotsAreRefusedBeforeAnyFileIsTouched) {
  test::TempFolder season;
  NicknameRecord nick{};
  nick.nickname = "Stray";
  FolderSession folder(season.Path());
  // Each pair breaks one bound and keeps the other number valid: teams run from 1 to 193 and slots
  // from 1 to 75.
  for (const auto& [team, slot] : std::vector<std::pair<int, int>>{{0, 1}, {194, 1}, {-1, 1}, {1, 0}, {1, 76}}) {
    EXPECT_THROW(WriteNickname(folder, team, slot, nick), std::out_of_range) << team << "/" << slot;
    EXPECT_THROW(WritePlayerGameData(folder, team, slot, PlayerGameDataRecord{}), std::out_of_range);
    EXPECT_THROW(WriteAlternateReality(folder, team, slot, AlternateRealityRecord{}), std::out_of_range);
  }
  for (int team : {0, 194}) {
    EXPECT_THROW(WriteTeamRecord(season.Path(), team, TeamRecord{}), std::out_of_range);
    EXPECT_THROW(WriteTeamMiscRecord(season.Path(), team, TeamMiscRecord{}), std::out_of_range);
    EXPECT_THROW(WriteCoachRecord(folder, team, CoachRecord{}), std::out_of_range);
    EXPECT_THROW(WriteGamePlan(folder, team, TeamGamePlan{}), std::out_of_range);
    EXPECT_THROW(WriteScoutingLog(folder, ScoutingSide::kDefense, team, ScoutingLog{}), std::out_of_range);
    EXPECT_THROW(ReadTeamRecord(season.Path(), team), std::out_of_range);
    EXPECT_THROW(ReadTeamNicknames(folder, team), std::out_of_range);
  }
  // Committing after the refusals is what gives the count below its meaning: a write queued before
  // the range check would reach the folder now.
  folder.Commit();
  EXPECT_EQ(EntryCount(season.Path()), 0u) << "a refused call leaves no file behind";
}

// Team 2 begins at record 193, so slots 1 to 75 of the two teams are records 1 to 75 and 193 to
// 267, with a gap between them.
TEST(TeamFiles, TwoTeamsShareTheNicknameFileWithoutTouchingEachOther) {
  test::TempFolder season;
  Change(season.Path(), [](FolderSession& folder) {
    for (int team : {1, 2})
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        NicknameRecord r{};
        r.marker = NicknameRecord::kBuiltInNicknamesMarker;
        r.nickname = "T" + std::to_string(team) + "S" + std::to_string(slot);
        WriteNickname(folder, team, slot, r);
      }
  });
  const auto first = Look(season.Path(), [](FolderSession& folder) { return ReadTeamNicknames(folder, 1); });
  const auto second = Look(season.Path(), [](FolderSession& folder) { return ReadTeamNicknames(folder, 2); });
  const auto path = season / "FBNicknames";
  const auto bytes = TeamFileBytes(path);
  // This has to stop the test on failure, because the checks below index into the bytes up to
  // record 267.
  ASSERT_EQ(bytes.size(), 267u * 25u) << "team 2's last record is 267";

  // A record is 25 bytes: one marker byte, skipped here by the + 1, and 24 bytes of text padded
  // with blanks. Record 193 thus has its text at bytes 4801 to 4824.
  auto recordText = [&](int record) {
    return std::string(bytes.begin() + (record - 1) * 25 + 1, bytes.begin() + record * 25);
  };
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const std::string one = "T1S" + std::to_string(slot), two = "T2S" + std::to_string(slot);
    EXPECT_EQ(recordText(slot), one + std::string(24 - one.size(), ' '));
    EXPECT_EQ(recordText(192 + slot), two + std::string(24 - two.size(), ' '));
    EXPECT_EQ(first[slot].nickname, one);
    EXPECT_EQ(second[slot].nickname, two);
  }
  for (std::size_t i = 75 * 25; i < 192 * 25; ++i) ASSERT_EQ(bytes[i], 0) << "records 76..192 belong to no one";
}

// Slots that lie one after another in a file share one record's bytes; a
// gap, or another file, starts a new one. Each run holds exactly the bytes
// the slots encode one by one, at the first slot's place.
TEST(TeamFiles, SlotRecordsJoinOnlyWhileTheyFollowOneAnotherInTheFile) {
  constexpr int kTeam = 2;
  std::vector<EncodedRecord> records;
  const auto nickname = [](int slot) {
    NicknameRecord r{};
    r.marker = NicknameRecord::kBuiltInNicknamesMarker;
    r.nickname = "S" + std::to_string(slot);
    return r;
  };
  // Slots 1, 2 and 3 follow one another and make one run; 4 is left out, so 5 starts a second run
  // and 75 a third.
  for (int slot : {1, 2, 3, 5, 75}) AddNickname(records, kTeam, slot, nickname(slot));
  AlternateRealityRecord alternate{};
  alternate.stored.fill(7);
  for (int slot : {1, 2}) AddAlternateReality(records, kTeam, slot, alternate);
  // Slot 1 is already in the first run, but the last run now belongs to the alternate file, so a
  // run of its own is expected: the records keep the order in which they were added.
  AddNickname(records, kTeam, 1, nickname(1));

  struct Run {
    std::string_view file;
    std::vector<int> slots;
    bool nicknames;
  };
  const std::vector<Run> runs{{kNicknamesFileName, {1, 2, 3}, true},
                              {kNicknamesFileName, {5}, true},
                              {kNicknamesFileName, {75}, true},
                              {kAlternateFileName, {1, 2}, false},
                              {kNicknamesFileName, {1}, true}};
  // The loop below indexes both lists by the same number, so a differing count must end the test
  // here.
  ASSERT_EQ(records.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const EncodedRecord first = runs[i].nicknames
                                    ? EncodeNickname(kTeam, runs[i].slots.front(), nickname(runs[i].slots.front()))
                                    : EncodeAlternateReality(kTeam, runs[i].slots.front(), alternate);
    std::vector<std::uint8_t> expected;
    for (int slot : runs[i].slots) {
      const auto one = runs[i].nicknames ? EncodeNickname(kTeam, slot, nickname(slot)).bytes
                                         : EncodeAlternateReality(kTeam, slot, alternate).bytes;
      expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(records[i].fileName, runs[i].file) << "run " << i;
    EXPECT_EQ(records[i].offset, first.offset) << "run " << i;
    EXPECT_EQ(records[i].bytes, expected) << "run " << i;
  }
  // Slot 76 would directly follow 75 in the file, yet it is refused, since joining must not get
  // round the slot range.
  EXPECT_THROW(AddNickname(records, kTeam, 76, nickname(76)), std::out_of_range);
  EXPECT_EQ(records.size(), runs.size()) << "a refused slot adds nothing";
}

TEST(TeamFiles, RecordsPastTheEndAndMissingFilesReadAsZeros) {
  test::TempFolder season;
  EXPECT_EQ(ReadTeamRecord(season.Path(), 5).seasonYear, 0) << "no TEAMS file yet";

  TeamRecord team{};
  team.city = "Rivermouth";
  team.seasonYear = 1987;
  WriteTeamRecord(season.Path(), 2, team);
  // Writing team 2 into a new file makes it two records of 420 bytes long, with record 1 as a gap
  // in front.
  EXPECT_EQ(FileLength(season / "TEAMS"), 840u);

  const auto beyond = ReadTeamRecord(season.Path(), 193);
  EXPECT_EQ(beyond.city, "");
  EXPECT_EQ(beyond.seasonYear, 0);
  EXPECT_TRUE(std::all_of(beyond.stored.begin(), beyond.stored.end(), [](auto b) { return b == 0; }));
  const auto gap = ReadTeamRecord(season.Path(), 1);
  EXPECT_EQ(gap.seasonYear, 0) << "record 1 lies in the gap before record 2";
  EXPECT_EQ(ReadTeamRecord(season.Path(), 2).city, "Rivermouth");

  // The folder holds just TEAMS at this point, so the plan and the game data are read from files
  // that don't exist.
  FolderSession folder(season.Path());
  const auto plan = ReadGamePlan(folder, 7);
  EXPECT_EQ(plan.LineupsBuiltMarker, 0);
  EXPECT_EQ(plan.PlanValidMarker, 0);
  EXPECT_EQ(ReadTeamGameData(folder, 193)[75].marker, 0);
}

// A plan read over one that held another team's leaves nothing of it: every
// field, texts and their tails among them, is as a plan read afresh has it.
TEST(TeamFiles, APlanReadOverAnotherHoldsOnlyWhatItsFileHolds) {
  test::TempFolder season;
  // The first plan puts long or non-zero values where the second has short ones or none, so a
  // leftover would show: 300 in the rushes that the second leaves at zero, or the tail of 1400
  // letters behind "short notes".
  TeamGamePlan first{};
  first.BaseOffenseFormation = 9;
  first.UsageBaseRushes.fill(300);
  first.TeamFontName = "Blackletter Heavy";
  first.FieldPictureName = {"Clear.jpg", "Rain.jpg", "Snow.jpg"};
  first.QuickDefenseLabel.fill("Corner blitz left");
  first.CoachPictureName = "Coach of the first team.jpg";
  first.Reserved3953 = std::string(1400, 'n');
  TeamGamePlan second{};
  second.BaseOffenseFormation = 2;
  second.UsageBaseRushes[4] = 7;
  second.TeamFontName = "Serif";
  second.QuickDefenseLabel[0] = "Nickel";
  second.Reserved3953 = "short notes";
  Change(season.Path(), [&](FolderSession& folder) {
    WriteGamePlan(folder, 1, first);
    WriteGamePlan(folder, 2, second);
  });

  FolderSession folder(season.Path());
  // Team 3 lies past the file's end: it reads as a plan of zeros.
  for (const int team : {2, 3}) {
    // A new object for each round, filled from team 1 first, so that the read under test starts
    // from a plan that is really in use.
    TeamGamePlan over{};
    ReadGamePlan(folder, 1, over);
    ReadGamePlan(folder, team, over);
    const TeamGamePlan fresh = ReadGamePlan(folder, team);
    // The fields are compared as well as the encoded bytes, because a leftover that the encoding
    // cuts off would not show in the bytes.
    EXPECT_EQ(EncodeRecord(over), EncodeRecord(fresh)) << team;
    EXPECT_EQ(over.stored, fresh.stored) << team;
    EXPECT_EQ(over.UsageBaseRushes, fresh.UsageBaseRushes) << team;
    EXPECT_EQ(over.TeamFontName, fresh.TeamFontName) << team;
    EXPECT_EQ(over.FieldPictureName, fresh.FieldPictureName) << team;
    EXPECT_EQ(over.QuickDefenseLabel, fresh.QuickDefenseLabel) << team;
    EXPECT_EQ(over.CoachPictureName, fresh.CoachPictureName) << team;
    EXPECT_EQ(over.Reserved3953, fresh.Reserved3953) << team;
  }
}

TEST(TeamFiles, EachFileHoldsItsRecordAtTheTeamsPosition) {
  test::TempFolder season;
  const fs::path& dir = season.Path();

  TeamMiscRecord misc{};
  misc.formatValue = TeamMiscRecord::kFormatValue;
  WriteTeamMiscRecord(dir, 3, misc);
  // Team 3 as the only team written gives three records of 1000 bytes.
  EXPECT_EQ(FileLength(season / "TEAMMISC"), 3000u);
  EXPECT_EQ(ReadTeamMiscRecord(dir, 3).formatValue, 2000);

  CoachRecord coach{};
  coach.lockFlag = CoachRecord::kLocked;
  ScoutingLog offense{}, defense{};
  // The two logs set different entries: the first entry reads back as Down(0) and the fifth as
  // DefensiveCall(0). The zero call expected from the offense log shows that the two sides go to
  // separate files.
  offense.entries[0] = 1;
  defense.entries[4] = ScoutingLog::kPreventCall;
  PlayerGameDataRecord data{};
  data.marker = PlayerGameDataRecord::kCategoriesClearedMarker;
  AlternateRealityRecord alt{};
  alt.Games = 12;
  Change(dir, [&](FolderSession& folder) {
    WriteCoachRecord(folder, 2, coach);
    WriteScoutingLog(folder, ScoutingSide::kOffense, 1, offense);
    WriteScoutingLog(folder, ScoutingSide::kDefense, 1, defense);
    WritePlayerGameData(folder, 2, 3, data);
    WriteAlternateReality(folder, 2, 1, alt);
  });
  // Coach records are 2500 bytes long, so team 2 starts at byte 2500; the lock flag is byte 985 of
  // the record.
  EXPECT_EQ(TeamFileBytes(season / "FbCoaches").at(2500 + 985), 1);
  FolderSession folder(dir);
  EXPECT_EQ(ReadScoutingLog(folder, ScoutingSide::kOffense, 1).Down(0), 1);
  EXPECT_EQ(ReadScoutingLog(folder, ScoutingSide::kOffense, 1).DefensiveCall(0), 0);
  EXPECT_EQ(ReadScoutingLog(folder, ScoutingSide::kDefense, 1).DefensiveCall(0), ScoutingLog::kPreventCall);
  // Read in place, a log leaves nothing of what the side held before: team
  // 2's log lies past the end of the file and reads as empty.
  ScoutingLog held{};
  // Sevens stand for old contents; any seven left after a read is a byte or an entry the read
  // failed to replace.
  held.stored.fill(7);
  held.entries.fill(7);
  ReadScoutingLog(folder, ScoutingSide::kOffense, 1, held);
  EXPECT_EQ(held.entries, ReadScoutingLog(folder, ScoutingSide::kOffense, 1).entries);
  ReadScoutingLog(folder, ScoutingSide::kOffense, 2, held);
  EXPECT_EQ(held.entries, ScoutingLog{}.entries);
  // What the log held before is no part of what it writes either.
  EXPECT_EQ(EncodeRecord(held), EncodeRecord(ScoutingLog{}));
  EXPECT_EQ(FileLength(season / "FbScoutDefense"), 30000u);
  // Team 2, slot 3 is record 100 + 3 = 103, at 500 bytes a record. The alternate file further down
  // ends at record 192 + 1 = 193, at 50 bytes a record.
  EXPECT_EQ(FileLength(season / "FbGameData"), 103u * 500u);
  EXPECT_EQ(ReadTeamGameData(folder, 2)[3].marker, 99);
  EXPECT_EQ(ReadTeamGameData(folder, 1)[3].marker, 0);
  // Read in place, a team's game data leaves nothing of the table before.
  PlayerSlotTable<PlayerGameDataRecord> heldData{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    heldData[slot].stored.fill(7);
    heldData[slot].bestValues.fill(7);
    heldData[slot].lastGameOpponent = 7;
  }
  ReadTeamGameData(folder, 2, heldData);
  EXPECT_EQ(EncodeTeamGameData(2, heldData).bytes, EncodeTeamGameData(2, ReadTeamGameData(folder, 2)).bytes);
  EXPECT_EQ(heldData[3].marker, 99);
  EXPECT_EQ(heldData[3].lastGameOpponent, 0);
  // Only the marker was set in the record written, so its best values must equal those of team 1's
  // slot 3, which lies in the gap before it and reads as zeros.
  EXPECT_EQ(heldData[3].bestValues, ReadTeamGameData(folder, 1)[3].bestValues);
  EXPECT_EQ(FileLength(season / "FBAlternate"), 193u * 50u);
  EXPECT_EQ(ReadTeamAlternateReality(folder, 2)[1].Games, 12);
}

// A new file is named FbGameplan, but an existing FbGamePlan is read and written under the name it
// has. Creating the other spelling beside it would split the plans over two files where names are
// told apart by case.
TEST(TeamFiles, GamePlanIsFoundUnderEitherSpellingAndNewFilesGetTheProgramsSpelling) {
  test::TempFolder fresh;
  TeamGamePlan plan{};
  plan.PlanTeamNumber = 4;
  Change(fresh.Path(), [&](FolderSession& folder) { WriteGamePlan(folder, 4, plan); });
  EXPECT_TRUE(fs::exists(fresh / "FbGameplan"));

  test::TempFolder old;
  test::ByteImage img(2 * TeamGamePlan::kLength);
  // Both values go into the second record, which is team 2's: the lineups marker at its start and
  // the team number at byte 1970.
  img.Integer(TeamGamePlan::kLength, 85).Byte(TeamGamePlan::kLength + 1970, 2);
  {
    // The inner block closes the stream, so the bytes are on disk before the plan is read.
    std::ofstream out(old / "FbGamePlan", std::ios::binary);
    out.write(reinterpret_cast<const char*>(img.Bytes().data()), static_cast<std::streamsize>(img.Bytes().size()));
  }
  auto read = Look(old.Path(), [](FolderSession& folder) { return ReadGamePlan(folder, 2); });
  EXPECT_EQ(read.LineupsBuiltMarker, TeamGamePlan::kLineupsBuiltMarker);
  EXPECT_EQ(read.PlanTeamNumber, 2);

  read.BaseOffenseFormation = 6;
  Change(old.Path(), [&](FolderSession& folder) { WriteGamePlan(folder, 2, read); });
  EXPECT_EQ(EntryCount(old.Path()), 1u) << "the existing file is written, not a second one";
  EXPECT_EQ(TeamFileBytes(old / "FbGamePlan").at(TeamGamePlan::kLength + 3), 6);

  // The temporary stream is closed at the end of this statement, which leaves one complete
  // 420-byte record before the write below looks for the file.
  std::ofstream(old / "teams", std::ios::binary) << std::string(420, '\0');
  TeamRecord team{};
  team.abbreviation = "RIV";
  WriteTeamRecord(old.Path(), 1, team);
  // This check relies on a file system that tells upper and lower case apart; elsewhere the name
  // TEAMS would find the lower-case file.
  EXPECT_FALSE(fs::exists(old / "TEAMS"));
  EXPECT_EQ(ReadTeamRecord(old.Path(), 1).abbreviation, "RIV");
}

}  // namespace
}  // namespace fb
