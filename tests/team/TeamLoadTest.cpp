#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/Paths.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamRecords.h"
#include "support/JournalSpy.h"
#include "support/OtherCopy.h"
#include "team/TeamLoadFixture.h"
#include "team/TeamLoadStages.h"

namespace fb::test {
namespace {

using TeamLoad = TeamLoadFixture;

TEST(DerivedRunningRatings, WorkedBackOf1975) {
  PlayerBlock back;
  back.player.offensePosition = "RB";
  back.player.breakawayBase = 3;
  back.player.shortYardageBase = 3;
  back.realSeason.rushingAttempts = 250;
  back.realSeason.rushingYards = 1250;
  back.realSeason.rushingTouchdowns = 10;
  back.realSeason.longestRun = 75;
  // Starts at 5, gains 1 for 4.98 a carry with a run over 29, floored at 8
  // by the 75-yard run.
  EXPECT_EQ(DeriveBreakawayRating(back), 8);
  EXPECT_EQ(DeriveShortYardageRating(back), 5);

  back.player.offensePosition = "WR";
  EXPECT_EQ(DeriveShortYardageRating(back), 1);
  back.player.offensePosition = "QB";
  back.player.shortYardageBase = 5;
  EXPECT_EQ(DeriveShortYardageRating(back), 5);
}

TEST_F(TeamLoad, NewSeasonFolderLoadsWithEveryMarkerAndSaveCreatesNineFiles) {
  // Without a TEAMS record the team's roster format reads as the old one, so
  // the roster the folder was given is laid out that way.
  const ByteImage seven = RosterImage();
  ByteImage old(seven.Bytes().size());
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    std::copy_n(seven.Bytes().begin() + static_cast<long>(RosterOffset(slot, 0, 0)), 3 * 100,
                old.Bytes().begin() + (3 * (slot - 1)) * 100);
    std::copy_n(seven.Bytes().begin() + static_cast<long>(ProfileOffset(slot, 0)), 100,
                old.Bytes().begin() + static_cast<long>(ProfileOffset(slot, 0)));
  }
  WriteRoster(old);
  auto side = Load();
  ASSERT_TRUE(side);

  const TeamGamePlan& plan = side->plan;
  EXPECT_EQ(plan.LineupsBuiltMarker, TeamGamePlan::kLineupsBuiltMarker);
  EXPECT_EQ(plan.PlanValidMarker, TeamGamePlan::kPlanValidMarker);
  EXPECT_EQ(plan.FlexMarker, TeamGamePlan::kFlexMarker);
  EXPECT_EQ(plan.FormationNumberingMarker, TeamGamePlan::kFormationNumberingMarker);
  EXPECT_EQ(plan.TeamFontName, "Arial");

  const TeamMiscRecord& misc = side->misc;
  EXPECT_EQ(misc.soundName, "Tlv Cheer 4");
  EXPECT_EQ(misc.soundNameMarker, TeamMiscRecord::kSoundNameMarker);
  EXPECT_EQ(misc.colorsFilledMarker, TeamMiscRecord::kColorsFilledMarker);
  EXPECT_EQ(misc.parkCopiedMarker, TeamMiscRecord::kParkCopiedMarker);
  EXPECT_EQ(misc.parkRenumberedMarker, TeamMiscRecord::kParkRenumberedMarker);
  EXPECT_EQ(misc.timeZoneMarker, TeamMiscRecord::kTimeZoneMarker);
  EXPECT_EQ(misc.alternativeAbbreviationsMarker, TeamMiscRecord::kAlternativeAbbreviationsMarker);
  EXPECT_EQ(misc.abbreviationsCorrectedMarker, TeamMiscRecord::kAbbreviationsCorrectedMarker);
  EXPECT_EQ(misc.formatValue, TeamMiscRecord::kFormatValue);

  // The roster's players become the team's.
  const PlayerBlock& first = side->players[1];
  EXPECT_EQ(first.player.teamNumber, kTeam);
  EXPECT_EQ(first.depth.durabilityBaseMarker, kDurabilityBaseMarker);
  EXPECT_EQ(first.depth.derivedRatingsMarker, kDerivedRatingsMarker);
  EXPECT_EQ(first.depth.salaryMarker, kSalaryMarker);
  EXPECT_EQ(first.ratings.ratingsMarker, kRatingsStandMarker);
  EXPECT_EQ(first.ratings.usageTargetsMarker, kUsageTargetsMarker);
  EXPECT_EQ(first.ratings.originalTeamMarker, kOriginalTeamMarker);
  EXPECT_EQ(first.ratings.photoFileMarker, kPhotoFileMarker);
  EXPECT_EQ(first.profile.profileMarker, kProfileMarker);
  EXPECT_EQ(first.profile.usageSituationsMarker, kUsageSituationsMarker);
  EXPECT_EQ(side->load.nicknames[1].marker, NicknameRecord::kBuiltInNicknamesMarker);

  TeamLoadContext context = Context();
  ASSERT_TRUE(SaveTeam(*side, context));
  for (const char* name : {"TEAMS", "TEAMMISC", "FbCoaches", "FbGameplan", "FbScoutOffense", "FbScoutDefense", "FB3.12",
                           "FbGameData", "FBNicknames"})
    EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(File("FBAlternate")));
  EXPECT_EQ(FileLength(File("FbGameplan")), static_cast<std::uintmax_t>(kTeam * TeamGamePlan::kLength));
}

TEST_F(TeamLoad, HandWrittenTeamLoadsWithItsRepairs) {
  ByteImage team = TeamImage();
  team.Text(30, 20, "C:/Coach");
  team.Byte(60, 10).Byte(61, 10).Byte(62, 6);  // 26 games
  team.Integer(314, 5000);                     // power figure
  team.Integer(63 + 2 * kTurnovers, 3).Integer(63 + 2 * kInterceptionsThrown, 9);
  team.Byte(313, 0).Byte(50, 9);  // schedule strength, penalties
  WriteTeamRecord(team);

  ByteImage misc(1000);
  misc.Text(16, 40, "C:\\Pics\\Logo.bmp").Byte(66, 1);
  misc.Byte(827, 25).Byte(828, 3).Long(0, 1000000000);
  WriteRecord(File("TEAMMISC"), 1000, kTeam, misc.Bytes());

  ByteImage roster = RosterImage();
  const int qb = FixtureSlot("Archer");
  const int back = FixtureSlot("Dunmore");
  const int receiver = FixtureSlot("Hale");
  const int kicker = FixtureSlot("Tully");
  roster.Byte(RosterOffset(qb, 0, 5), 60);      // injury games
  roster.Byte(RosterOffset(qb, 0, 1), 7);       // league of origin
  roster.Text(RosterOffset(qb, 0, 7), 1, "Q");  // pocket passer
  roster.Byte(ProfileOffset(qb, 67), kRushingStyleClassifiedMark);
  roster.Text(RosterOffset(back, 0, 7), 1, "Z");         // no such style
  roster.Byte(RosterOffset(back, 0, 8), 9);              // breakaway base
  roster.Long(RosterOffset(back, 0, 96), 40000);         // salary
  roster.Byte(RosterOffset(back, 6, 5), kSalaryMarker);  // no salary to compute
  roster.Byte(RosterOffset(back, 0, 48), 5);             // holder byte
  roster.Text(RosterOffset(receiver, 0, 50), 5, "XX");   // offensive position
  roster.Text(RosterOffset(receiver, 0, 60), 5, "KR-PR");
  roster.Text(RosterOffset(receiver, 0, 49), 1, "x");  // penalty tendency
  roster.Text(RosterOffset(kicker, 0, 60), 5, "K");
  roster.Byte(RosterOffset(kicker, 0, 88), 10);   // kickoff average
  roster.Integer(RosterOffset(back, 6, 87), -4);  // blitzes
  roster.Byte(RosterOffset(back, 6, 22), 150);    // kickoffs of the season
  roster.Text(RosterOffset(back, 5, 0), 30, "D:\\Photos\\Dunmore.jpg");
  roster.Byte(RosterOffset(back, 5, 50), kPhotoFileMarker);
  WriteRoster(roster);

  auto side = Load();
  const TeamRecord& t = side->team;
  EXPECT_EQ(t.coachName, "");
  EXPECT_EQ(t.won + t.lost + t.tied, 0);
  EXPECT_EQ(t.powerFigure, 0);
  EXPECT_EQ(t.Total(kTurnovers), 9);
  EXPECT_EQ(t.scheduleStrength, 5);
  EXPECT_EQ(t.penaltySetting, 3);
  EXPECT_EQ(t.parkNumber, 2);
  EXPECT_EQ(side->misc.logoFileName, "Logo.bmp");
  EXPECT_EQ(side->misc.conferenceWon, 0);
  EXPECT_EQ(side->misc.conferenceLost, 3);
  EXPECT_EQ(side->misc.primaryColor, kRgbWhite);

  const auto& players = side->players;
  EXPECT_EQ(players[qb].player.injuryGames, 0);
  EXPECT_EQ(players[qb].player.leagueOfOrigin, 1);
  EXPECT_EQ(players[qb].player.rushingStyle, "Q");
  EXPECT_EQ(players[back].player.rushingStyle, "O");
  EXPECT_EQ(players[back].player.breakawayBase, 1);
  EXPECT_EQ(players[back].player.salary, 0);
  EXPECT_EQ(players[back].player.holder, 0);
  EXPECT_EQ(players[back].depth.blitzes[0], 0);
  EXPECT_EQ(players[back].depth.kickoffs[0], 0);
  EXPECT_EQ(players[back].ratings.photoFileName, "Dunmore.jpg");
  EXPECT_EQ(players[receiver].player.offensePosition, "");
  EXPECT_EQ(players[receiver].player.specialTeamsPosition, "RET");
  EXPECT_EQ(players[receiver].player.penaltyTendency, "");
  EXPECT_EQ(players[kicker].player.kickoffAverage, 55);
  EXPECT_EQ(side->firstNames[qb], "Quinn");
  EXPECT_EQ(side->lastNames[qb], "Archer");
  EXPECT_EQ(side->load.SeasonGames, era_->EraGames(1, kFixtureSeason));
  EXPECT_EQ(side->fatigueMeter[qb], 100);
  for (int slot = 1; slot <= 45; ++slot) EXPECT_EQ(players[slot].player.teamNumber, kTeam) << slot;
}

// A stored photo name keeps only its bare file name; one that cannot be
// made into a safe one shows the blank picture.
TEST_F(TeamLoad, PhotoNamesAreReducedToSafeBareNames) {
  WriteTeamRecord(TeamImage());
  const int back = FixtureSlot("Dunmore");
  struct Case {
    const char* stored;
    const char* loaded;
  };
  for (const Case& k : {Case{"Dunmore_Dan.JPG", "Dunmore_Dan.JPG"}, Case{"  Padded name.jpg", "Padded name.jpg"},
                        Case{"D:\\Photos\\Dunmore.jpg", "Dunmore.jpg"}, Case{"C:Dunmore.jpg", "Dunmore.jpg"},
                        Case{"pics/  Spaced.jpg", "Spaced.jpg"}, Case{"Say \"cheese\".jpg", "Blank.jpg"},
                        Case{"..", "Blank.jpg"}, Case{"Tab\tName.jpg", "Blank.jpg"}, Case{"Photos\\", "Blank.jpg"}}) {
    ByteImage roster = RosterImage();
    roster.Text(RosterOffset(back, 5, 0), 30, k.stored);
    roster.Byte(RosterOffset(back, 5, 50), kPhotoFileMarker);
    WriteRoster(roster);
    auto side = Load();
    ASSERT_TRUE(side);
    EXPECT_EQ(side->players[back].ratings.photoFileName, k.loaded) << k.stored;
  }
}

// The photo name's own test, read sixteen characters or fewer at a time,
// agrees with the safe-name test and the quote's search for every byte at
// the name's ends, beside them and at the words' edges, names of every
// length up to past two words among them.
TEST(PhotoName, StandsExactlyWhereItIsASafeBareNameWithoutAQuote) {
  EXPECT_FALSE(PhotoNameStands("."));
  EXPECT_FALSE(PhotoNameStands(".."));
  EXPECT_TRUE(PhotoNameStands("..."));
  std::string mismatches;
  for (std::size_t n = 1; n <= 40; ++n) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, n / 2, n - 2, n - 1, std::size_t{7}, std::size_t{8},
                                 std::size_t{15}, std::size_t{16}, std::size_t{31}, std::size_t{32}}) {
      if (at >= n) continue;
      for (int byte = 0; byte < 256; ++byte) {
        std::string name(n, 'a');
        name[at] = static_cast<char>(byte);
        const bool expected = IsSafeBareName(name) && name.find('"') == std::string::npos;
        if (PhotoNameStands(name) != expected)
          mismatches += std::to_string(n) + "/" + std::to_string(at) + "/" + std::to_string(byte) + " ";
      }
    }
  }
  EXPECT_EQ(mismatches, "");
}

TEST_F(TeamLoad, ALongerSeasonKeepsItsRecord) {
  ByteImage team = TeamImage();
  team.Byte(60, 20).Byte(61, 8).Byte(62, 0);
  WriteTeamRecord(team);
  WriteRoster(RosterImage());

  rules_.GamesPerSeason = 30;
  EXPECT_EQ(Load()->team.won, 20);
  rules_.GamesPerSeason = 16;
  EXPECT_EQ(Load()->team.won, 0);
}

// Loads another team into a side of its own while it is shown the first
// message, as a window answering a prompt might.
class LoadingPrompt final : public Prompt {
 public:
  explicit LoadingPrompt(std::function<void()> load) : load_(std::move(load)) {}
  void Inform(std::string_view, std::string_view) override {
    if (auto load = std::exchange(load_, nullptr)) load();
  }
  bool AskYesNo(std::string_view, std::string_view, PromptKind) override { return true; }
  PromptAnswer AskYesNoCancel(std::string_view, std::string_view) override { return PromptAnswer::Yes; }

 private:
  std::function<void()> load_;
};

// A load begun while another on the same thread is still reading its files
// leaves the first its own plan.
TEST_F(TeamLoad, ALoadWithinAnotherKeepsEachTeamsPlan) {
  constexpr int kOther = 1;
  WriteFixtureTeam();
  WriteRecord(File("TEAMS"), 420, kOther, TeamImage().Bytes());
  WriteBytes(File("FB3." + std::to_string(kOther)), RosterImage(MakeFixtureSide(kOther)).Bytes());
  // A tail past the fixture roster has the load tell of it while it reads.
  std::vector<std::uint8_t> roster = ReadBytes(File("FB3." + std::to_string(kTeam)));
  roster.resize(roster.size() + 100, 0);
  WriteBytes(File("FB3." + std::to_string(kTeam)), roster);
  {
    FolderSession folder(folder_.Path());
    TeamGamePlan plan{};
    plan.Reserved3953 = std::string(600, 'f');
    WriteGamePlan(folder, kTeam, plan);
    plan.Reserved3953 = std::string(900, 'o');
    WriteGamePlan(folder, kOther, plan);
    folder.Commit();
  }

  auto other = std::make_unique<PlaySide>();
  TeamLoadContext otherContext = Context();
  bool otherLoaded = false;
  LoadingPrompt prompt([&] { otherLoaded = LoadTeam(*other, kOther, otherContext); });
  TeamLoadContext context{folder_.Path(), rules_, cities_, parks_, *era_, prompt};
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  ASSERT_TRUE(otherLoaded);
  EXPECT_EQ(side->plan.Reserved3953, std::string(600, 'f'));
  EXPECT_EQ(other->plan.Reserved3953, std::string(900, 'o'));

  // And the next load on the thread reads its plan afresh.
  ASSERT_TRUE(LoadTeam(*other, kTeam, otherContext));
  EXPECT_EQ(other->plan.Reserved3953, std::string(600, 'f'));
}

TEST_F(TeamLoad, LoadSaveLoadSaveWritesTheSameBytes) {
  WriteFixtureTeam();
  TeamLoadContext context = Context();
  const std::array<const char*, 9> files{"TEAMS",          "TEAMMISC", "FbCoaches",  "FbGameplan", "FbScoutOffense",
                                         "FbScoutDefense", "FB3.12",   "FbGameData", "FBNicknames"};
  auto side = Load();
  ASSERT_TRUE(SaveTeam(*side, context));
  std::array<std::vector<std::uint8_t>, 9> first;
  for (std::size_t i = 0; i < files.size(); ++i) first[i] = ReadBytes(File(files[i]));
  side = Load();
  ASSERT_TRUE(SaveTeam(*side, context));
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadBytes(File(files[i])), first[i]) << files[i];
}

TEST_F(TeamLoad, ASaveAfterAGameWritesOnlyTheFilesTheGameChanged) {
  WriteFixtureTeam();
  TeamLoadContext context = Context();
  auto side = Load();
  ASSERT_TRUE(SaveTeam(*side, context));  // the files in the program's own form
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  side->team.won = 1;  // as after a game
  side->players[2].replaySeason.games = 1;
  const auto written = test::JournalOf(folder_.Path(), [&] { ASSERT_TRUE(SaveTeam(*side, context)); });
  ASSERT_TRUE(written);
  std::set<std::string> files;
  for (const auto& w : *written) files.insert(w.name);
  EXPECT_EQ(files, (std::set<std::string>{"TEAMS", "FB3.12"}));
  EXPECT_EQ(written->size(), 2u) << "one stretch of each";
}

TEST_F(TeamLoad, PasserOwesTheGamesHisDurabilityAllows) {
  ByteImage roster = RosterImage();
  const int qb = FixtureSlot("Archer");
  roster.Byte(RosterOffset(qb, 1, 0), 10);  // missed 6 of 16 real games
  roster.Byte(RosterOffset(qb, 2, 0), 5);   // played all 5 replay games so far
  roster.Byte(RosterOffset(qb, 6, 10), 7);  // durability
  roster.Byte(RosterOffset(qb, 6, 7), kDerivedRatingsMarker);
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);
  ASSERT_EQ(era_->EraGames(1, kFixtureSeason), 16);
  // Capped at 5 for durability 7, then at (10 - 7) x 1.6 = 4.8: 5 games.
  EXPECT_EQ(Load()->load.GamesOwed[qb], 5);
}

TEST_F(TeamLoad, EmptySlotsDropTheLineupPlacesOfTheTeamLoadedBefore) {
  WriteFixtureTeam();
  auto side = std::make_unique<PlaySide>();
  side->offenseFormationSlots[1][60] = 4;
  side->defenseFormationSlots[16][60] = 9;
  TeamLoadContext context = Context();
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  EXPECT_EQ(side->offenseFormationSlots[1][60], 0);
  EXPECT_EQ(side->defenseFormationSlots[16][60], 0);
}

TEST_F(TeamLoad, TeamZeroChangesNothing) {
  WriteFixtureTeam();
  PlaySide side;
  side.roles.punter = 7;
  TeamLoadContext context = Context();
  EXPECT_TRUE(LoadTeam(side, 0, context));
  EXPECT_EQ(side.roles.punter, 7);
  EXPECT_EQ(side.teamNumber, 0);
}

TEST_F(TeamLoad, ModelLoadStopsAfterTheRecords) {
  WriteFixtureTeam();
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext context = Context();
  context.modelLoadInProgress = true;
  ASSERT_TRUE(LoadTeam(*side, kTeam, context));
  EXPECT_EQ(side->players[1].player.fullName, "Archer,Quinn");
  EXPECT_EQ(side->firstNames[1], "");
  EXPECT_EQ(side->misc.timeZoneMarker, 0);
  EXPECT_EQ(side->fatigueMeter[1], 0);
}

TEST_F(TeamLoad, QuestionablePlayerPlaysByTheDrawUnlessResumed) {
  ByteImage roster = RosterImage();
  const int back = FixtureSlot("Ealing");
  roster.Byte(RosterOffset(back, 0, 5), 1).Text(RosterOffset(back, 6, 13), 1, "q");
  WriteTeamRecord(TeamImage());
  WriteRoster(roster);

  struct Case {
    double draw;
    bool resuming;
    int injuryAfter;
  };
  for (const Case& k : {Case{0.49, false, 0}, Case{0.51, false, 1}, Case{0.49, true, 1}}) {
    SeedRandom(7);
    const std::array<double, 1> draws{k.draw};
    ScopedRandomScript script(draws);
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext context = Context();
    context.gameInProgress = true;
    context.resumingGame = k.resuming;
    ASSERT_TRUE(LoadTeam(*side, kTeam, context));
    const PlayerBlock& b = side->players[back];
    EXPECT_EQ(b.player.injuryGames, k.injuryAfter) << k.draw;
    EXPECT_EQ(side->gameStats[back].injuryMarker, k.injuryAfter);
    EXPECT_EQ(b.depth.injuryStatus, k.injuryAfter == 1 ? "o" : "q");
  }
}

// Only players of the team who share a last name take their first initial;
// a player of the same name outside the team does not count, nor do names
// that share only their first eight letters, of one length or of two.
TEST_F(TeamLoad, PlayersOfTheTeamSharingALastNameAreToldApartByTheirInitial) {
  PlaySide fixture = MakeFixtureSide(kTeam);
  const int tom = FixtureSlot("Dunmore");
  const int al = FixtureSlot("Fenn");
  const int max = FixtureSlot("Umber");
  const int dan = FixtureSlot("Archer");
  const int ed = FixtureSlot("Ealing");
  const int ben = FixtureSlot("Hale");
  const int cy = FixtureSlot("Tully");
  const int outside = 60;
  ASSERT_NE(fixture.players[outside].player.teamNumber, kTeam);
  fixture.players[tom].player.fullName = "Carver,Tom";
  fixture.players[al].player.fullName = "Carver, Al";
  fixture.players[max].player.fullName = "Xenakis,Max";
  fixture.players[outside].player.fullName = "Xenakis,Ned";
  fixture.players[dan].player.fullName = "Williamson,Dan";
  fixture.players[ed].player.fullName = "Williams,Ed";
  fixture.players[ben].player.fullName = "Williamsen,Ben";
  fixture.players[cy].player.fullName = "Williamson,Cy";
  WriteTeamRecord(TeamImage());
  WriteRoster(RosterImage(fixture));
  auto side = Load();
  EXPECT_EQ(side->shortNames[tom], "Carver,T");
  EXPECT_EQ(side->shortNames[al], "Carver,A");
  EXPECT_EQ(side->shortNames[max], "Xenakis");
  EXPECT_EQ(side->shortNames[dan], "Williamson,D");
  EXPECT_EQ(side->shortNames[cy], "Williamson,C");
  EXPECT_EQ(side->shortNames[ed], "Williams");
  EXPECT_EQ(side->shortNames[ben], "Williamsen");
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (slot == tom || slot == al || slot == dan || slot == cy || side->players[slot].player.teamNumber != kTeam)
      continue;
    EXPECT_EQ(side->shortNames[slot], side->lastNames[slot]) << slot;
  }
}

TEST_F(TeamLoad, DamagedTeamFileIsReportedAndLeavesTheSide) {
  WriteFixtureTeam();
  std::filesystem::remove(File("TEAMMISC"));
  std::filesystem::create_directory(File("TEAMMISC"));
  PlaySide side;
  side.teamNumber = 3;
  side.roles.kicker = 9;
  TeamLoadContext context = Context();
  EXPECT_FALSE(LoadTeam(side, kTeam, context));
  EXPECT_EQ(side.teamNumber, 3);
  EXPECT_EQ(side.roles.kicker, 9);
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_NE(prompt_.History()[0].text.find("could not be loaded"), std::string::npos);
}

// A load that fails after the season's length was raised to the fewest
// games the rules accept leaves the rules as they were.
TEST_F(TeamLoad, AFailedLoadPutsTheRulesBack) {
  WriteFixtureTeam();
  std::filesystem::create_directory(File("FbGameData"));
  rules_.GamesPerSeason = 2;
  PlaySide side;
  TeamLoadContext context = Context();
  EXPECT_FALSE(LoadTeam(side, kTeam, context));
  EXPECT_EQ(rules_.GamesPerSeason, 2);
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_NE(prompt_.History()[0].text.find("FbGameData"), std::string::npos) << prompt_.History()[0].text;
}

// What a side holds of a team load: the records as they would be written,
// the names, and the lineups and values the load derives.
std::vector<std::uint8_t> SideImage(const PlaySide& side) {
  std::vector<std::uint8_t> out;
  const auto add = [&](const std::vector<std::uint8_t>& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
  const auto raw = [&](const auto& value) {
    static_assert(std::is_trivially_copyable_v<std::decay_t<decltype(value)>>);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(value));
  };
  const auto text = [&](const std::string& s) { add(std::vector<std::uint8_t>(s.begin(), s.end() + 1)); };
  const int team = kFixtureTeamNumber;
  add(EncodeTeamRecord(team, side.team).bytes);
  add(EncodeTeamMiscRecord(team, side.misc).bytes);
  add(EncodeCoachRecord(team, side.coach).bytes);
  add(EncodeGamePlan(team, side.plan).bytes);
  add(EncodeScoutingLog(ScoutingSide::kOffense, team, side.load.scoutOffense).bytes);
  add(EncodeScoutingLog(ScoutingSide::kDefense, team, side.load.scoutDefense).bytes);
  add(EncodeTeamGameData(team, side.load.gameData).bytes);
  RosterBlockSources blocks{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    blocks[slot] = &side.players[slot];
    add(EncodeNickname(team, slot, side.load.nicknames[slot]).bytes);
    add(EncodeAlternateReality(team, slot, side.load.alternateReality[slot]).bytes);
    text(side.firstNames[slot]);
    text(side.lastNames[slot]);
    text(side.shortNames[slot]);
  }
  add(EncodeRosterImage(blocks));
  raw(side.teamNumber);
  raw(side.roles);
  raw(side.offenseFormationSlots);
  raw(side.defenseFormationSlots);
  raw(side.offenseLineups);
  raw(side.defenseLineups);
  raw(side.fatigueMeter);
  raw(side.unsettledOffensivePlays);
  raw(side.load.GamesOwed);
  raw(side.load.MustRestFlag);
  raw(side.load.TeamPassAttempts);
  text(side.load.InjuredList);
  return out;
}

// A side loaded from the fixture's files and then changed in every part a
// load writes, so that a load which took any file would show.
std::unique_ptr<PlaySide> MarkedSide(TeamLoadContext& context) {
  auto side = std::make_unique<PlaySide>();
  EXPECT_TRUE(LoadTeam(*side, kFixtureTeamNumber, context));
  EXPECT_TRUE(SaveTeam(*side, context));
  side->team.won = 3;
  side->misc.thirdColor = 5;
  side->coach.settings[0] ^= 1;
  side->plan.BaseOffenseFormation = 12;
  side->load.scoutOffense.entries[0] ^= 1;
  side->load.scoutDefense.entries[0] ^= 1;
  side->players[1].player.fullName = "Marked,Man";
  side->load.gameData[1].lastGameOpponent = 29;
  side->load.nicknames[1].nickname = "Marked";
  side->load.alternateReality[1].Games = 7;
  side->lastNames[1] = "Marked";
  side->offenseLineups[1][1] = 70;
  side->roles.kicker = 9;
  side->fatigueMeter[1] = 12.5;
  side->unsettledOffensivePlays = 3;
  side->load.InjuredList = "Marked";
  return side;
}

// A load that fails at any of the team's files leaves the side exactly as
// it was and names the file, with nothing else said.
TEST_F(TeamLoad, ALoadFailingAtAnyFileLeavesTheSideAsItWas) {
  for (const char* file : {"TEAMS", "FbCoaches", "FbGameplan", "FbScoutOffense", "FbScoutDefense", "TEAMMISC",
                           "FB3.12", "FbGameData", "FBNicknames", "FBAlternate"}) {
    SCOPED_TRACE(file);
    WriteFixtureTeam();
    TeamLoadContext context = Context();
    const auto side = MarkedSide(context);
    const std::vector<std::uint8_t> before = SideImage(*side);
    std::filesystem::remove_all(File(file));
    std::filesystem::create_directory(File(file));
    prompt_.ClearHistory();
    EXPECT_FALSE(LoadTeam(*side, kTeam, context));
    EXPECT_TRUE(SideImage(*side) == before);
    ASSERT_EQ(prompt_.History().size(), 1u);
    const std::string& told = prompt_.History()[0].text;
    EXPECT_NE(told.find("Team 12 could not be loaded"), std::string::npos) << told;
    EXPECT_NE(told.find(file), std::string::npos) << told;
    std::filesystem::remove_all(File(file));
  }
}

// A plan still to be upgraded is written back with the load; when that
// write cannot be committed (another copy of the program holds the folder)
// the load fails after every file was read, and the side still stands as
// it was. A plan with nothing to write loads in the held folder.
TEST_F(TeamLoad, ALoadWhosePlanWriteFailsLeavesTheSideAsItWas) {
  struct Case {
    const char* what;
    void (*damage)(TeamGamePlan&);
    bool written;
  };
  const Case cases[] = {
      {"nothing to upgrade", [](TeamGamePlan&) {}, false},
      {"flex mark", [](TeamGamePlan& p) { p.FlexMarker = 0; }, true},
      {"flex offence", [](TeamGamePlan& p) { p.FlexOffenseFormation[3] = kOffenseFormationCount + 1; }, true},
      {"flex defence", [](TeamGamePlan& p) { p.FlexDefenseFormation[2] = 0; }, true},
      {"special formations", [](TeamGamePlan& p) { p.SpecialFormationMarker = 0; }, true},
      {"nickel run", [](TeamGamePlan& p) { p.NickelRunMarker = 0; }, true},
      {"defence plan", [](TeamGamePlan& p) { p.DefensePlanMarker = 0; }, true},
      {"run mix", [](TeamGamePlan& p) { p.RunMixMarker = 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFixtureTeam();
    TeamLoadContext context = Context();
    const auto side = MarkedSide(context);
    {
      FolderSession folder(folder_.Path());
      TeamGamePlan plan = ReadGamePlan(folder, kTeam);
      c.damage(plan);
      WriteGamePlan(folder, kTeam, plan);
      folder.Commit();
    }
    const std::vector<std::uint8_t> before = SideImage(*side);
    prompt_.ClearHistory();
    test::OtherCopy other(folder_.Path(), [] { return true; });
    ASSERT_TRUE(other.Holds());
    EXPECT_EQ(LoadTeam(*side, kTeam, context), !c.written);
    if (c.written) {
      EXPECT_TRUE(SideImage(*side) == before);
      ASSERT_EQ(prompt_.History().size(), 1u);
      const std::string& told = prompt_.History()[0].text;
      EXPECT_NE(told.find("another copy of the program"), std::string::npos) << told;
    } else {
      EXPECT_FALSE(SideImage(*side) == before);
      EXPECT_TRUE(prompt_.History().empty());
    }
    ASSERT_TRUE(other.Release());
  }
}

TEST_F(TeamLoad, NamesWithAFolderKeepOnlyTheFileName) {
  ByteImage misc(1000);
  misc.Text(16, 40, "../../etc/passwd").Byte(66, 1);
  WriteRecord(File("TEAMMISC"), 1000, kTeam, misc.Bytes());
  ByteImage team = TeamImage();
  team.Text(0, 15, "../Up");
  WriteTeamRecord(team);
  WriteRoster(RosterImage());
  auto side = Load();
  // A name that leaves its folder is no picture name at all: the city's
  // picture stands in, reduced to its own bare name.
  EXPECT_EQ(side->misc.logoFileName, "Up.jpg");
}

}  // namespace
}  // namespace fb::test
