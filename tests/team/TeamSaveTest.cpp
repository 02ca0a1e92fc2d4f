#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

using TeamSave = TeamLoadFixture;

PlayerBlock OnDisk(const std::filesystem::path& folder, int slot) {
  return ReadPlayerBlock(folder, kFixtureTeamNumber, slot, kSevenRecordRosterFormat);
}

TEST_F(TeamSave, OldThreeRecordRosterBecomesSevenRecordsPerSlot) {
  WriteTeamRecord(TeamImage(0));
  const ByteImage seven = RosterImage();
  ByteImage old(600 * 100);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    for (int k = 0; k < 3; ++k) {
      for (int b = 0; b < 100; ++b)
        old.Byte(static_cast<std::size_t>((3 * (slot - 1) + k) * 100 + b), seven.Bytes()[RosterOffset(slot, k, b)]);
    }
    for (int b = 0; b < 100; ++b) old.Byte(ProfileOffset(slot, b), seven.Bytes()[ProfileOffset(slot, b)]);
  }
  WriteRoster(old);

  auto side = Load();
  EXPECT_EQ(side->players[2].player.fullName, "Bascom,Lee");
  TeamLoadContext context = Context();
  ASSERT_TRUE(SaveTeam(*side, context));

  const auto roster = ReadBytes(File("FB3.12"));
  ASSERT_EQ(roster.size(), 600u * 100u);
  const auto teams = ReadBytes(File("TEAMS"));
  const std::size_t teamBase = (kTeam - 1) * 420;
  EXPECT_EQ(teams[teamBase + 416] | (teams[teamBase + 417] << 8), kSevenRecordRosterFormat);
  // Slot 2 now starts at record 8, its real season at record 9.
  EXPECT_EQ(std::string(roster.begin() + 710, roster.begin() + 720), "Bascom,Lee");
  EXPECT_EQ(roster[RosterOffset(2, 1, 0)], 16);
  EXPECT_EQ(roster[ProfileOffset(2, 0)], kProfileMarker);
}

TEST_F(TeamSave, AJobTakenAwayIsNotHandedBackByTheNextLoad) {
  WriteFixtureTeam();
  TeamLoadContext context = Context();
  const int first = FixtureSlot("Dunmore");
  const int second = FixtureSlot("Fenn");
  const int punter = FixtureSlot("Umber");
  const int kicker = FixtureSlot("Tully");

  auto side = Load();
  side->roles.kickReturners = {0, 0, static_cast<std::uint8_t>(first), 0};
  side->roles.punter = static_cast<std::uint8_t>(punter);
  ASSERT_TRUE(SaveTeam(*side, context));
  side = Load();
  EXPECT_EQ(side->roles.kickReturners[2], first);
  EXPECT_EQ(side->roles.punter, punter);

  side->roles.kickReturners = {0, 0, static_cast<std::uint8_t>(second), 0};
  side->roles.punter = static_cast<std::uint8_t>(kicker);
  side->roles.holder = 0;
  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(OnDisk(folder_.Path(), first).player.kickReturnerNumber, 0);
  EXPECT_EQ(OnDisk(folder_.Path(), punter).player.punter, 0);
  side = Load();
  EXPECT_EQ(side->roles.kickReturners[2], second);
  EXPECT_EQ(side->roles.punter, kicker);
  EXPECT_EQ(side->roles.holder, 0);
}

TEST_F(TeamSave, LeagueGameInjuriesCountDownOncePerGame) {
  ByteImage roster = RosterImage();
  const int hurt = FixtureSlot("Kemp");
  const int nearlyWell = FixtureSlot("Ives");
  roster.Byte(RosterOffset(hurt, 0, 5), 3).Text(RosterOffset(hurt, 6, 13), 1, "q");
  roster.Byte(RosterOffset(nearlyWell, 0, 5), 2).Text(RosterOffset(nearlyWell, 6, 13), 1, "d");
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);

  TeamLoadContext context = Context();
  context.gameInProgress = true;
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));

  // Resume points during the game leave the count alone.
  context.savingResumePoint = true;
  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(OnDisk(folder_.Path(), hurt).player.injuryGames, 3);
  EXPECT_FALSE(std::filesystem::exists(File("FBNicknames")));

  // The end of the game counts down once, however often it saves.
  context.savingResumePoint = false;
  side->players[nearlyWell].depth.injuryStatus.clear();
  SeedRandom(11);
  ASSERT_TRUE(SaveTeam(*side, context));
  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(OnDisk(folder_.Path(), hurt).player.injuryGames, 2);
  const PlayerBlock well = OnDisk(folder_.Path(), nearlyWell);
  EXPECT_EQ(well.player.injuryGames, 1);
  EXPECT_NE(std::string("pqdo").find(well.depth.injuryStatus), std::string::npos);
  EXPECT_EQ(well.depth.injuryStatus.size(), 1u);
  EXPECT_EQ(side->gameStats[nearlyWell].injuryMarker, 1);
}

// The end of a game changes the sides before the game's turn to be saved; a
// save stopped before that turn puts them back, and the save that follows
// counts the injuries down once.
TEST_F(TeamSave, AGameSaveDroppedBeforeItsTurnLeavesTheSideAsItWas) {
  ByteImage roster = RosterImage();
  const int hurt = FixtureSlot("Kemp");
  roster.Byte(RosterOffset(hurt, 0, 5), 3).Text(RosterOffset(hurt, 6, 13), 1, "q");
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);
  TeamLoadContext context = Context();
  context.gameInProgress = true;
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  const int formatBefore = side->team.rosterFormat;
  const PlayerStatLine lineBefore = side->gameStats[hurt];
  ASSERT_NE(lineBefore.injuryMarker, 2);

  std::unique_ptr<TeamSavePlan> plan = PrepareTeamSave(*side, context);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(side->players[hurt].player.injuryGames, 2);
  EXPECT_EQ(side->gameStats[hurt].injuryMarker, 2);
  DropTeamSave(*side, std::move(plan));
  EXPECT_EQ(side->players[hurt].player.injuryGames, 3);
  EXPECT_EQ(side->players[hurt].depth.injuryStatus, "q");
  EXPECT_EQ(side->gameStats[hurt].injuryMarker, lineBefore.injuryMarker);
  EXPECT_EQ(side->gameStats[hurt].injuryStatus, lineBefore.injuryStatus);
  EXPECT_EQ(side->team.rosterFormat, formatBefore);
  EXPECT_FALSE(side->load.injuriesCountedDown);

  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(OnDisk(folder_.Path(), hurt).player.injuryGames, 2);
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(TeamSave, AGameSaveLeavesTheSlotsItDoesNotWriteAsTheFileHeldThem) {
  ByteImage roster = RosterImage();
  // A player who left the team keeps his block in a slot of its own, and
  // the last slot is blank.
  const int gone = 70;
  const int blank = kMaxPlayerSlot;
  for (int k = 0; k < 7; ++k)
    for (int b = 0; b < 100; ++b) roster.Byte(RosterOffset(gone, k, b), roster.Bytes()[RosterOffset(2, k, b)]);
  for (int b = 0; b < 100; ++b) roster.Byte(ProfileOffset(gone, b), roster.Bytes()[ProfileOffset(2, b)]);
  roster.Byte(RosterOffset(gone, 0, 2), kNoTeam);
  for (int k = 0; k < 7; ++k)
    for (int b = 0; b < 100; ++b) roster.Byte(RosterOffset(blank, k, b), 0);
  for (int b = 0; b < 100; ++b) roster.Byte(ProfileOffset(blank, b), 0);
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);

  TeamLoadContext context = Context();
  context.gameInProgress = true;
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  side->players[2].replaySeason.rushingYards = 321;
  ASSERT_TRUE(SaveTeam(*side, context));

  EXPECT_EQ(OnDisk(folder_.Path(), 2).replaySeason.rushingYards, 321);
  const auto after = ReadBytes(File("FB3." + std::to_string(kTeam)));
  ASSERT_EQ(after.size(), 600u * 100u);
  for (const int slot : {gone, blank}) {
    for (int k = 0; k < 7; ++k)
      for (int b = 0; b < 100; ++b)
        ASSERT_EQ(after[RosterOffset(slot, k, b)], roster.Bytes()[RosterOffset(slot, k, b)]) << slot << " " << k;
    for (int b = 0; b < 100; ++b) ASSERT_EQ(after[ProfileOffset(slot, b)], roster.Bytes()[ProfileOffset(slot, b)]);
  }
}

// The slots a game's save does not write are taken from the roster as the
// load read it; a file another writer changed before the save's turn gives
// them as it holds them by then.
TEST_F(TeamSave, AGameSaveTakesTheSlotsItDoesNotWriteFromTheFileAsItStandsAtTheWrite) {
  ByteImage roster = RosterImage();
  const int gone = 70;
  for (int k = 0; k < 7; ++k)
    for (int b = 0; b < 100; ++b) roster.Byte(RosterOffset(gone, k, b), roster.Bytes()[RosterOffset(2, k, b)]);
  for (int b = 0; b < 100; ++b) roster.Byte(ProfileOffset(gone, b), roster.Bytes()[ProfileOffset(2, b)]);
  roster.Byte(RosterOffset(gone, 0, 2), kNoTeam);
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);

  TeamLoadContext context = Context();
  context.gameInProgress = true;
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  side->players[2].replaySeason.rushingYards = 321;
  std::unique_ptr<TeamSavePlan> plan = PrepareTeamSave(*side, context);
  ASSERT_NE(plan, nullptr);
  // Another writer renames the player who left, between the game's end and
  // its save.
  roster.Byte(RosterOffset(gone, 0, 10), 'Z');
  WriteRoster(roster);
  ASSERT_TRUE(StageTeamSave(*side, context, std::move(plan)));

  EXPECT_EQ(OnDisk(folder_.Path(), 2).replaySeason.rushingYards, 321);
  const auto after = ReadBytes(File("FB3." + std::to_string(kTeam)));
  ASSERT_EQ(after.size(), 600u * 100u);
  for (int k = 0; k < 7; ++k)
    for (int b = 0; b < 100; ++b)
      ASSERT_EQ(after[RosterOffset(gone, k, b)], roster.Bytes()[RosterOffset(gone, k, b)]) << k << " " << b;
  for (int b = 0; b < 100; ++b) ASSERT_EQ(after[ProfileOffset(gone, b)], roster.Bytes()[ProfileOffset(gone, b)]);
  EXPECT_TRUE(prompt_.History().empty());
}

// A game's save writes the coach and the plan only when the game changed
// them; a save to another folder than the load's writes them whatever.
TEST_F(TeamSave, AGameSaveWritesTheCoachAndPlanOnlyWhenTheGameChangedThem) {
  WriteFixtureTeam();
  {
    auto side = Load();
    TeamLoadContext context = Context();
    ASSERT_TRUE(SaveTeam(*side, context));
  }
  const auto setCoachByte = [&](const std::filesystem::path& folder, std::uint8_t value) {
    FolderSession session(folder);
    CoachRecord coach = ReadCoachRecord(session, kTeam);
    coach.settings[0] = value;
    WriteCoachRecord(session, kTeam, coach);
    session.Commit();
  };
  const auto coachByte = [&](const std::filesystem::path& folder) {
    FolderSession session(folder);
    return ReadCoachRecord(session, kTeam).settings[0];
  };
  TeamLoadContext context = Context();
  context.gameInProgress = true;
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  const std::uint8_t loaded = side->coach.settings[0];

  // Changed by another operation meanwhile, the record keeps that change.
  setCoachByte(folder_.Path(), 77);
  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(coachByte(folder_.Path()), 77);

  // Saved into another folder, the side's coach is written.
  TempFolder other;
  std::filesystem::copy(folder_.Path(), other.Path(), std::filesystem::copy_options::recursive);
  TeamLoadContext elsewhere = Context();
  elsewhere.leagueFolder = other.Path();
  elsewhere.gameInProgress = true;
  ASSERT_TRUE(SaveTeam(*side, elsewhere));
  EXPECT_EQ(coachByte(other.Path()), loaded);

  // Changed by the game, the record is written, and again by a later save.
  side->coach.settings[0] = 5;
  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(coachByte(folder_.Path()), 5);
  side->coach.settings[0] = loaded;
  ASSERT_TRUE(SaveTeam(*side, context));
  EXPECT_EQ(coachByte(folder_.Path()), loaded);
}

// A save of a side that stands as loaded asks nothing of the folder; one
// that changed any of its records writes that change, whichever file holds it.
TEST_F(TeamSave, ASaveWritesWhatChangedSinceTheLoadAndTouchesNoFileOtherwise) {
  WriteFixtureTeam();
  {
    auto side = Load();
    TeamLoadContext context = Context();
    ASSERT_TRUE(SaveTeam(*side, context));
  }
  const int slot = FixtureSlot("Dunmore");
  struct Case {
    const char* what;
    std::function<void(PlaySide&)> change;
    std::function<bool(const std::filesystem::path&)> written;
  };
  const std::vector<Case> cases = {
      {"nothing", [](PlaySide&) {}, nullptr},
      {"the team record", [](PlaySide& s) { s.team.won = 7; },
       [](const std::filesystem::path& f) { return ReadTeamRecord(f, kTeam).won == 7; }},
      {"a player", [&](PlaySide& s) { s.players[slot].replaySeason.rushingYards = 321; },
       [&](const std::filesystem::path& f) { return OnDisk(f, slot).replaySeason.rushingYards == 321; }},
      {"the game data", [&](PlaySide& s) { s.load.gameData[slot].lastGameOpponent = 9; },
       [&](const std::filesystem::path& f) {
         FolderSession session(f);
         return ReadTeamGameData(session, kTeam)[slot].lastGameOpponent == 9;
       }},
      {"a scouting log", [](PlaySide& s) { s.load.scoutDefense.entries[40] = 3; },
       [](const std::filesystem::path& f) {
         FolderSession session(f);
         return ReadScoutingLog(session, ScoutingSide::kDefense, kTeam).entries[40] == 3;
       }},
      {"a nickname", [&](PlaySide& s) { s.load.nicknames[slot].nickname = "Hoss"; },
       [&](const std::filesystem::path& f) {
         FolderSession session(f);
         return ReadTeamNicknames(session, kTeam)[slot].nickname.starts_with("Hoss");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto side = Load();
    c.change(*side);
    TeamLoadContext context = Context();
    const FileCallCounts before = FileCalls();
    ASSERT_TRUE(SaveTeam(*side, context));
    if (c.written == nullptr) {
      EXPECT_EQ(FileCalls().Total(), before.Total());
    } else {
      EXPECT_GT(FileCalls().writes, before.writes);
      EXPECT_TRUE(c.written(folder_.Path()));
    }
  }
}

// A saved nickname keeps its first 20 characters and the built-in marker;
// the slots are written one after another from one record, so a long
// nickname must leave nothing of itself in the short one after it.
TEST_F(TeamSave, NicknamesAreCutToTheirWidthAndMarkedSlotBySlot) {
  WriteFixtureTeam();
  const int slot = FixtureSlot("Dunmore");
  ASSERT_LT(slot, 45);
  {
    auto side = Load();
    side->load.nicknames[slot].nickname = "Twentyfour Characters AB";
    side->load.nicknames[slot].marker = 0;
    side->load.nicknames[slot + 1].nickname = "Hoss";
    TeamLoadContext context = Context();
    ASSERT_TRUE(SaveTeam(*side, context));
  }
  FolderSession session(folder_.Path());
  const auto nicknames = ReadTeamNicknames(session, kTeam);
  EXPECT_EQ(nicknames[slot].nickname, "Twentyfour Character");
  EXPECT_EQ(nicknames[slot + 1].nickname, "Hoss");
  EXPECT_EQ(nicknames[slot].marker, NicknameRecord::kBuiltInNicknamesMarker);
  EXPECT_EQ(nicknames[slot + 1].marker, NicknameRecord::kBuiltInNicknamesMarker);
}

// A league game's save writes of each scouting log only the stretch that
// differs from what the load read: a change at either end of the log, or at
// both, reaches the file whole, and the logs of the teams on either side stay.
TEST_F(TeamSave, ALeagueGameWritesEveryChangedByteOfItsScoutingLogs) {
  WriteFixtureTeam();
  constexpr std::size_t kLog = ScoutingLog::kLength;
  const std::size_t own = static_cast<std::size_t>(kTeam - 1) * kLog;
  // Every byte differs from its neighbours, so a stretch cut short or
  // moved by a byte shows.
  std::vector<std::uint8_t> logs(own + 2 * kLog);
  for (std::size_t i = 0; i < logs.size(); ++i) logs[i] = static_cast<std::uint8_t>(i % 251);
  struct Case {
    const char* what;
    std::vector<std::size_t> changed;
  };
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"its first byte", {0}},
      {"its last byte", {kLog - 1}},
      {"both ends", {0, kLog - 1}},
      {"bytes apart in the middle", {300, 301, 20000}},
      {"bytes at the edges of wide stretches", {4095, 4096, kLog - 4097}},
      {"bytes within one narrow stretch", {8224, 8226}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(File("FbScoutOffense"), logs);
    WriteBytes(File("FbScoutDefense"), logs);
    TeamLoadContext context = Context();
    context.gameInProgress = true;
    auto side = std::make_unique<PlaySide>();
    ASSERT_TRUE(LoadTeam(*side, kTeam, context));
    std::vector<std::uint8_t> offense = logs;
    std::vector<std::uint8_t> defense = logs;
    for (const std::size_t at : c.changed) {
      side->load.scoutOffense.entries[at] ^= 0xFF;
      side->load.scoutDefense.entries[at] ^= 0x0F;
      offense[own + at] ^= 0xFF;
      defense[own + at] ^= 0x0F;
    }
    ASSERT_TRUE(SaveTeam(*side, context));
    EXPECT_EQ(ReadBytes(File("FbScoutOffense")), offense);
    EXPECT_EQ(ReadBytes(File("FbScoutDefense")), defense);
  }
}

TEST_F(TeamSave, ResumePointMarksThePlayerOutForOneMoreGame) {
  ByteImage roster = RosterImage();
  const int hurt = FixtureSlot("Kemp");
  roster.Byte(RosterOffset(hurt, 0, 5), 1).Text(RosterOffset(hurt, 6, 13), 1, "p");
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);
  auto side = Load();

  TeamLoadContext context = Context();
  context.gameInProgress = true;
  context.savingResumePoint = true;
  const std::uint8_t place = side->offenseFormationSlots[1][hurt];
  side->offenseFormationSlots[1][hurt] = 0;
  ASSERT_TRUE(SaveTeam(*side, context));
  const PlayerBlock saved = OnDisk(folder_.Path(), hurt);
  EXPECT_EQ(saved.depth.injuryStatus, "o");
  EXPECT_EQ(saved.ratings.offenseFormationSlots[0], place);
}

TEST_F(TeamSave, EqualColourCodesAreSeparated) {
  ByteImage team = TeamImage();
  team.Byte(58, 4).Byte(59, 4);
  WriteTeamRecord(team);
  WriteRoster(RosterImage());
  auto side = Load();
  TeamLoadContext context = Context();
  ASSERT_TRUE(SaveTeam(*side, context));
  const TeamRecord saved = ReadTeamRecord(folder_.Path(), kTeam);
  EXPECT_EQ(saved.primaryColorCode, 0);
  EXPECT_EQ(saved.secondaryColorCode, 15);
}

// Every record of every player, and his game line, as bytes.
std::vector<std::uint8_t> PlayerBytes(const PlaySide& side) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> records(kPlayerBlockBytes), profile(kPlayerRecordLength);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    EncodePlayerBlock(side.players[slot], records, profile);
    const auto game = EncodeRecord(side.gameStats[slot]);
    bytes.insert(bytes.end(), records.begin(), records.end());
    bytes.insert(bytes.end(), profile.begin(), profile.end());
    bytes.insert(bytes.end(), game.begin(), game.end());
  }
  return bytes;
}

// The save folds the roles and lineups into the players, moves a player who
// holds no position off the team and clears statuses before it writes; a
// failed write takes all of it back.
TEST_F(TeamSave, FailedWriteIsReportedAndLeavesTheSide) {
  WriteFixtureTeam();
  auto side = Load();
  std::filesystem::remove(File("FB3.12"));
  std::filesystem::create_directory(File("FB3.12"));
  side->team.primaryColorCode = 4;
  side->team.secondaryColorCode = 4;
  side->roles.punter = static_cast<std::uint8_t>(FixtureSlot("Tully"));
  side->roles.kickReturners = {0, 0, static_cast<std::uint8_t>(FixtureSlot("Fenn")), 0};
  side->roles.holder = 0;
  side->offenseFormationSlots[1][FixtureSlot("Dunmore")] = 9;
  const int idle = FixtureSlot("Kemp");
  side->players[idle].player.offensePosition.clear();
  side->players[idle].player.defensePosition.clear();
  side->players[idle].player.specialTeamsPosition.clear();
  side->players[idle].player.status = 3;
  side->players[idle].depth.injuryStatus = "q";
  // What the save changes of the team's own records: its format words and
  // copies, the plan's team number, the coach's password.
  side->team.rosterFormat = 0;
  side->plan.PlanTeamNumber = 0;
  side->misc.formatValue = 0;
  side->misc.seasonYearCopy = static_cast<std::int16_t>(side->team.seasonYear + 1);
  side->coach.lockPassword = "open";
  const auto before = PlayerBytes(*side);
  const auto teamBefore = EncodeRecord(side->team);
  const auto miscBefore = EncodeRecord(side->misc);
  const auto coachBefore = EncodeRecord(side->coach);
  const auto planBefore = EncodeRecord(side->plan);
  TeamLoadContext context = Context();
  EXPECT_FALSE(SaveTeam(*side, context));
  EXPECT_EQ(side->team.primaryColorCode, 4);
  EXPECT_TRUE(EncodeRecord(side->team) == teamBefore);
  EXPECT_TRUE(EncodeRecord(side->misc) == miscBefore);
  EXPECT_TRUE(EncodeRecord(side->coach) == coachBefore);
  EXPECT_TRUE(EncodeRecord(side->plan) == planBefore);
  EXPECT_EQ(side->coach.lockPassword, "open");
  EXPECT_EQ(side->players[idle].player.teamNumber, kTeam);
  EXPECT_EQ(side->players[idle].player.status, 3);
  EXPECT_TRUE(PlayerBytes(*side) == before) << "every player stands as before the save";
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_NE(prompt_.History()[0].text.find("could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace fb::test
