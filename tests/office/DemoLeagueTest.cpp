/*
 * Builds demo leagues from a seed and checks them at two levels: in memory as DemoTeam values, and
 * on disk as whole folders. The in-memory tests add up player lines, compare them with the era's
 * figures and run the loader's checks on copies. The folder tests generate a league, then compare
 * byte snapshots between two builds or before and after a load and save. The same seed must give
 * the same result throughout, since the limits are checked against fixed generated data.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "office/DemoLeague.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "store/ColorContrast.h"
#include "store/ParksFile.h"
#include "store/RosterFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"
#include "team/LoadChecks.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

using test::TempFolder;
using test::TestLeague;

// The folder is empty, so the era figures do not depend on a file left by another test. The folder
// goes away on return, and the tables are returned by value.
EraTables LoadEra() {
  TempFolder folder;
  EraTables era;
  LoadLeagueEraTable(folder.Path(), era);
  return era;
}

// Builds the teams in memory without writing a league folder. Tests that leave out the seed share
// the default one and so look at the same teams.
std::vector<DemoTeam> DemoTeams(int count, std::uint64_t seed = kDemoLeagueSeed) {
  DemoLeagueOptions options;
  options.teamCount = count;
  options.seed = seed;
  return BuildDemoTeams(options, LoadEra());
}

// Every file of a folder, by name.
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = *ReadWholeFile(entry.path(), test::kAnyTestFileLength);
  return files;
}

// The offset of the first byte in which two files differ, -1 when they are
// the same.
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // When one file is the beginning of the other, the loop finds nothing and the shorter length is
  // the answer: 3 bytes against the same 3 and one more gives 3. The -1 needs equal lengths as
  // well as equal bytes.
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}

struct LeagueSums {
  // Doubles keep the later ratios from being cut by whole-number division.
  double rushes = 0, rushingYards = 0, passAttempts = 0, completions = 0, interceptions = 0, passingYards = 0,
         sacked = 0, puntReturns = 0, puntReturnYards = 0, kickReturns = 0, kickReturnYards = 0, punts = 0,
         puntingYards = 0, fieldGoalsAttempted = 0, fieldGoalsMade = 0;
};

LeagueSums Sum(const std::vector<DemoTeam>& teams) {
  LeagueSums s;
  for (const DemoTeam& t : teams) {
    // Slots count from 1 and playerCount is the last one used, hence the inclusive bound.
    for (int slot = 1; slot <= t.playerCount; ++slot) {
      const PlayerStatLine& r = t.players[slot].realSeason;
      s.rushes += r.rushingAttempts;
      s.rushingYards += r.rushingYards;
      s.passAttempts += r.passAttempts;
      s.completions += r.completions;
      s.interceptions += r.interceptionsThrown;
      s.passingYards += r.passingYards;
      s.sacked += r.timesSacked;
      s.puntReturns += r.puntReturns;
      s.puntReturnYards += r.puntReturnYards;
      s.kickReturns += r.kickReturns;
      s.kickReturnYards += r.kickReturnYards;
      s.punts += r.punts;
      s.puntingYards += r.puntingYards;
      s.fieldGoalsAttempted += r.fieldGoalsAttempted;
      s.fieldGoalsMade += r.fieldGoalsMade;
    }
  }
  return s;
}

TEST(DemoLeagueTest, LeagueTotalsMatchTheEraRowWithinThreePercent) {
  const EraTables era = LoadEra();
  const auto teams = DemoTeams(kDemoTeamCount);
  const LeagueSums s = Sum(teams);
  // Divides the two volume rates, rushes and passes, which are per team. The others are ratios of
  // league totals, so busy players weigh more than they would in an average of averages.
  const double n = static_cast<double>(teams.size());
  const int y = kDemoSeason;
  const struct {
    const char* name;
    double generated;
    double era;
  } rates[] = {
      {"rushes per team", s.rushes / n, static_cast<double>(era.EraRushAttempts(1, y))},
      {"yards per rush", s.rushingYards / s.rushes, era.EraYardsPerRush(1, y)},
      {"passes per team", s.passAttempts / n, static_cast<double>(era.EraPassAttempts(1, y))},
      {"completion pct", 100 * s.completions / s.passAttempts, era.EraCompletionPct(1, y)},
      {"interception pct", 100 * s.interceptions / s.passAttempts, era.EraInterceptionPct(1, y)},
      {"yards per completion", s.passingYards / s.completions, era.EraYardsPerCompletion(1, y)},
      {"sack pct", 100 * s.sacked / s.passAttempts, era.EraSackPct(1, y)},
      {"punt return avg", s.puntReturnYards / s.puntReturns, era.EraPuntReturnAvg(1, y)},
      {"kick return avg", s.kickReturnYards / s.kickReturns, era.EraKickReturnAvg(1, y)},
      {"punt avg", s.puntingYards / s.punts, era.EraPuntAvg(1, y)},
      {"field goal rate", s.fieldGoalsMade / s.fieldGoalsAttempted, era.EraFieldGoalRate(1, y)},
  };
  // The era figure must be above zero because it is the divisor. The tolerance is relative: a rate
  // of 4.0 may come out between 3.88 and 4.12.
  for (const auto& rate : rates) {
    ASSERT_GT(rate.era, 0) << rate.name;
    EXPECT_NEAR(rate.generated / rate.era, 1.0, 0.03) << rate.name << ": " << rate.generated << " vs " << rate.era;
  }
}

TEST(DemoLeagueTest, TeamsDifferInStrength) {
  const auto teams = DemoTeams(kDemoTeamCount);
  std::vector<double> perRush;
  for (const DemoTeam& t : teams) {
    double att = 0, yards = 0;
    for (int slot = 1; slot <= t.playerCount; ++slot) {
      att += t.players[slot].realSeason.rushingAttempts;
      yards += t.players[slot].realSeason.rushingYards;
    }
    perRush.push_back(yards / att);
  }
  // Compares the best and worst team averages, so a generator that gave each team the league
  // average would fail even though its league totals were right.
  const auto [low, high] = std::minmax_element(perRush.begin(), perRush.end());
  EXPECT_GT(*high - *low, 0.3);
}

// Every screen writes a team's lines in its first colour on its second.
TEST(DemoLeagueTest, EveryTeamsTextColourReadsOnItsBackground) {
  // These known values pin the scale before it is used. Black on white is the top, 21, a colour on
  // itself is 1, and blue with black is (0.0722 + 0.05) / 0.05 = 2.44 whichever of them is the
  // text.
  EXPECT_DOUBLE_EQ(ContrastRatio(kRgbBlack, kRgbWhite), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(kRgbRed, kRgbRed), 1);
  EXPECT_NEAR(ContrastRatio(kRgbBlue, kRgbBlack), 2.44, 0.01);
  EXPECT_NEAR(ContrastRatio(kRgbBlack, kRgbBlue), 2.44, 0.01);

  const auto teams = DemoTeams(kDemoTeamCount);
  ASSERT_EQ(teams.size(), std::size_t{kDemoTeamCount});
  std::set<std::int32_t> backgrounds;
  for (const DemoTeam& t : teams) {
    // The colours are stored twice in the record, and both pairs have to be readable. The
    // background must also agree with the colour code held in the team record.
    EXPECT_GE(ContrastRatio(t.misc.primaryColor, t.misc.secondaryColor), kReadableContrast) << t.teamNumber;
    EXPECT_GE(ContrastRatio(t.misc.primaryColorCopy, t.misc.secondaryColorCopy), kReadableContrast) << t.teamNumber;
    EXPECT_EQ(t.misc.secondaryColor, SecondaryColorRgb(t.team.secondaryColorCode)) << t.teamNumber;
    backgrounds.insert(t.misc.secondaryColor);
  }
  // Readable, not all alike.
  EXPECT_GT(backgrounds.size(), 2u);
}

TEST(DemoLeagueTest, EveryTeamPassesTheLoadChecksUntouched) {
  const auto teams = DemoTeams(kDemoTeamCount);
  std::set<std::string> cities;
  for (const DemoTeam& t : teams) {
    SCOPED_TRACE(t.team.city);
    EXPECT_TRUE(cities.insert(t.team.city).second);
    EXPECT_GE(t.playerCount, 45);
    EXPECT_LE(t.playerCount, 53);

    // The checks repair records in place, so they run on copies. Equal encodings afterwards mean
    // that nothing was changed, in a form that compares whole records at once.
    TeamRecord team = t.team;
    TeamMiscRecord misc = t.misc;
    ValidateTeamRecord(team, misc, t.team.city);
    EXPECT_EQ(EncodeRecord(team), EncodeRecord(t.team));
    EXPECT_EQ(EncodeRecord(misc), EncodeRecord(t.misc));

    std::set<std::string> positions;
    std::set<int> uniforms;
    for (int slot = 1; slot <= t.playerCount; ++slot) {
      const PlayerBlock& before = t.players[slot];
      SCOPED_TRACE(before.player.fullName);
      // One call checks the whole block, and the three records compared below must come through it
      // unchanged.
      PlayerBlock after = before;
      ValidatePlayerRecords(after, kDemoSeason, 16);
      EXPECT_EQ(EncodeRecord(after.realSeason), EncodeRecord(before.realSeason));
      EXPECT_EQ(EncodeRecord(after.replaySeason), EncodeRecord(before.replaySeason));
      EXPECT_EQ(EncodeRecord(after.depth), EncodeRecord(before.depth));
      EXPECT_LE(before.realSeason.games, 16);
      // Uniform numbers must differ within a team. The set is made anew for each team, so two
      // teams may share a number.
      EXPECT_TRUE(uniforms.insert(before.player.uniformNumber).second);
      for (const std::string& p :
           {before.player.offensePosition, before.player.defensePosition, before.player.specialTeamsPosition})
        if (!p.empty()) positions.insert(p);
    }
    // Position codes are matched whole, so QB-WR has to appear as its own entry and is not covered
    // by a QB and a WR.
    for (const char* needed : {"QB",  "RB", "HB", "WR", "TE", "T",  "G",  "C",  "DE",    "DT",   "OLB",
                               "ILB", "CB", "S",  "K",  "P",  "KR", "PR", "LS", "QB-WR", "RB-WR"})
      EXPECT_TRUE(positions.count(needed)) << needed;
  }
}

// The run-or-pass call steers a replay toward the starting passer's own
// attempts a game, so his must be his team's in the games he played.
TEST(DemoLeagueTest, StartingPassersThrowTheirTeamsPassesInTheGamesTheyPlayed) {
  const auto teams = DemoTeams(kDemoTeamCount);
  double backups = 0, team = 0;
  for (const DemoTeam& t : teams) {
    SCOPED_TRACE(t.team.city);
    const PlayerStatLine* starter = nullptr;
    int passes = 0;
    for (int slot = 1; slot <= t.playerCount; ++slot) {
      const PlayerStatLine& s = t.players[slot].realSeason;
      passes += s.passAttempts;
      // The passer with the most attempts counts as the starter. The strict comparison keeps the
      // earlier slot on a tie, and the pointer stays valid because the teams are not changed while
      // it is in use.
      if (s.passAttempts > 0 && (starter == nullptr || s.passAttempts > starter->passAttempts)) starter = &s;
    }
    ASSERT_NE(starter, nullptr);
    // The team's rate is over its full schedule, the starter's over the games he played, so a
    // missed game does not lower his rate.
    const double teamRate = passes / static_cast<double>(DemoLeagueOptions{}.gamesPerTeam);
    const double ownRate = static_cast<double>(starter->passAttempts) / starter->games;
    // With 560 team passes in 16 games the team rate is 35, and a starter with 15 games must have
    // between 504 and 525 attempts.
    EXPECT_GE(ownRate, 0.96 * teamRate);
    EXPECT_LE(ownRate, 1.0 * teamRate);
    backups += passes - starter->passAttempts;
    team += passes;
  }
  // The backups still throw: the games the starters missed and a few more.
  EXPECT_GT(backups / team, 0.02);
  EXPECT_LT(backups / team, 0.08);
}

TEST(DemoLeagueTest, SameSeedSameTeamsOtherSeedOtherTeams) {
  const auto a = DemoTeams(6, 11);
  const auto b = DemoTeams(6, 11);
  const auto c = DemoTeams(6, 12);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(EncodeRecord(a[i].team), EncodeRecord(b[i].team));
    // Runs to the last possible slot and not to playerCount, so unused slots must match too.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      EXPECT_EQ(EncodeRecord(a[i].players[slot].realSeason), EncodeRecord(b[i].players[slot].realSeason));
  }
  // Two cities are joined so that a single name shared by chance between the seeds does not fail
  // the test.
  EXPECT_NE(a[0].team.city + a[1].team.city, c[0].team.city + c[1].team.city);
}

TEST(DemoLeagueTest, SameSeedWritesByteIdenticalFolders) {
  // The two leagues live in different temporary folders, so a path written into a file would also
  // show up as a difference.
  const TestLeague first(4, 99);
  const TestLeague second(4, 99);
  const auto a = Snapshot(first.Folder());
  const auto b = Snapshot(second.Folder());
  EXPECT_EQ(a, b);
  // Two empty snapshots would be equal as well. Finding these files shows that the comparison had
  // something to compare.
  EXPECT_TRUE(a.count("SKED"));
  EXPECT_TRUE(a.count("FB3.4"));
  EXPECT_EQ(Snapshot(first.ProgramFolder())["FBPARKS"], Snapshot(second.ProgramFolder())["FBPARKS"]);
}

TEST(DemoLeagueTest, WholeLeagueHasItsSlotsScheduleAndParks) {
  TempFolder root;
  DemoLeagueOptions options;
  options.dataRoot = root.Path();
  ScriptedPrompt prompt;
  const auto made = GenerateDemoLeague(options, prompt);
  ASSERT_TRUE(made) << (prompt.History().empty() ? "" : prompt.History().back().text);
  EXPECT_TRUE(prompt.History().empty());
  EXPECT_EQ(made->teamsLoaded, 32);
  // Each game belongs to two teams, so 32 teams with 16 games each make 256 games.
  EXPECT_EQ(made->scheduledGames, 32 * 16 / 2);

  LeagueTeamList list;
  TeamListLoadOptions listOptions;
  // The list is read back from disk, which checks what was written and not what the generator
  // reports.
  listOptions.teamsOnly = true;
  LoadLeagueTeamList(made->folder, list, prompt, listOptions);
  std::map<int, int> teamsPerDivision;
  // An empty city marks a free slot. The expected map has no entry for division 3, so a team
  // placed there would fail the comparison just as a wrong count would.
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    if (!list.TeamCities[slot].empty()) ++teamsPerDivision[TeamSlotDivision(slot)];
  EXPECT_EQ(teamsPerDivision, (std::map<int, int>{{1, 8}, {2, 8}, {4, 8}, {5, 8}}));

  ParkTable parks;
  LoadParks(root.Path() / "Program", parks);
  int domes = 0;
  for (int team = 1; team <= 32; ++team) {
    const TeamRecord record = ReadTeamRecord(made->folder, team);
    EXPECT_EQ(record.seasonYear, kDemoSeason);
    EXPECT_EQ(record.levelCode, "P");
    const StadiumRecord& park = parks.Park(record.parkNumber);
    // The neutral park is in the table but must not be a team's home.
    EXPECT_NE(record.parkNumber, kNeutralPark);
    if (park.StadiumKind == kStadiumDome) ++domes;
  }
  EXPECT_GT(domes, 0);
  EXPECT_LT(domes, 32);

  // Loading and saving every team again changes no byte, and the checks
  // find nothing to repair in what the generator left.
  const auto before = Snapshot(made->folder);
  // The snapshot has to be taken before this point, because the loop below rewrites the team
  // files.
  LeagueRulesContext rulesContext;
  rulesContext.leagueFolder = made->folder;
  rulesContext.photosRoot = root.Path() / "PlayerPhotos";
  auto rules = LoadLeagueRules(rulesContext, prompt);
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->rules.RulesYear, kDemoSeason);
  EXPECT_EQ(rules->rules.GamesPerSeason, 16);
  EraTables era;
  LoadLeagueEraTable(root.Path() / "Program", era);
  // The context refers to the rules, cities, parks and era tables loaded above, so those must be
  // ready before the first team is loaded.
  TeamLoadContext context{made->folder, rules->rules, list.TeamCities, parks, era, prompt};
  for (int team = 1; team <= 32; ++team) {
    SCOPED_TRACE(team);
    auto side = std::make_unique<PlaySide>();
    ASSERT_TRUE(LoadTeam(*side, team, context));
    ASSERT_TRUE(SaveTeam(*side, context));
    RosterBlocks blocks;
    ReadRoster(made->folder, team, kSevenRecordRosterFormat, blocks);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      // The check works on a copy so that the record just read remains for comparison. It is read
      // after the save, so it shows what the save left on disk.
      PlayerBlock checked = blocks[slot];
      if (checked.player.teamNumber == kNoTeam) continue;
      ValidatePlayerRecords(checked, kDemoSeason, 16);
      EXPECT_EQ(EncodeRecord(checked.realSeason), EncodeRecord(blocks[slot].realSeason));
    }
  }
  const auto after = Snapshot(made->folder);
  // Reports the offset of the first changed byte, which points to the field at fault better than a
  // failed comparison of whole files. A file that has vanished makes the lookup throw.
  for (const auto& [name, bytes] : before) EXPECT_EQ(FirstDifference(bytes, after.at(name)), -1) << name;
  EXPECT_TRUE(prompt.History().empty());
}

TEST(DemoLeagueTest, ExistingFolderIsRefusedAndLeftAlone) {
  TempFolder root;
  // Puts a league where the generator would write its own. The call below must then fail with a
  // message and leave the schedule file in place.
  ASSERT_TRUE(MakeTestLeague(root.Path(), 2, 5));
  DemoLeagueOptions options;
  options.dataRoot = root.Path();
  options.teamCount = 2;
  ScriptedPrompt prompt;
  EXPECT_FALSE(GenerateDemoLeague(options, prompt));
  ASSERT_FALSE(prompt.History().empty());
  EXPECT_TRUE(fs::exists(root.Path() / "Seasons" / std::string(kDemoLeagueFolderName) / "SKED"));
}

}  // namespace
}  // namespace fb
