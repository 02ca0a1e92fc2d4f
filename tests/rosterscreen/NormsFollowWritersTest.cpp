// Every command that writes rosters or team records tells the open league,
// so the norms the next game is prepared from equal a fresh read of the
// league however it was changed since they were read.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/LeagueNorms.h"
#include "office/DraftRun.h"
#include "office/FreeAgentPool.h"
#include "office/PlayerImport.h"
#include "office/PlayerTools.h"
#include "office/SeasonBrowse.h"
#include "office/TeamImport.h"
#include "office/TeamSlots.h"
#include "office/Trade.h"
#include "rosterscreen/RosterScreen.h"
#include "store/RandomDraw.h"
#include "support/DemoSeason.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

using test::DemoSeason;

constexpr int kNormsFollowWritersTeam = 1;
constexpr int kOtherTeam = 2;
constexpr int kEmptySlot = 40;

// A player of `side` who plays for its team.
int OwnPlayer(const PlaySide& side) {
  // The slots of a side may hold men of other teams, so the team number decides. With no match the
  // failure is recorded and slot 1 returned, which keeps the caller's index valid.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (side.players[slot].player.teamNumber == side.teamNumber) return slot;
  ADD_FAILURE() << "no player on team " << side.teamNumber;
  return 1;
}

// One way of changing the league. The source league goes to every writer so that they all fit one
// table, though only the imports read it.
struct Writer {
  const char* what;
  std::function<void(DemoSeason&, test::TestLeague& source)> write;
};

// ASSERT_ macros need a function returning void and leave only that function, so after a failure
// in here the calling test still goes on to its comparison.
void EditRoster(DemoSeason& d, test::TestLeague&) {
  auto side = std::make_unique<PlaySide>();
  RosterContext context{d.program, d.season, d.prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(context);
  ASSERT_TRUE(LoadTeam(*side, kNormsFollowWritersTeam, load));
  // The twenty extra rushes exist only in this side until LeaveRosterScreen below saves them.
  side->players[OwnPlayer(*side)].replaySeason.rushingAttempts += 20;
  int lineupToSend = 0;
  ASSERT_TRUE(LeaveRosterScreen(context, lineupToSend));
}

void Trade(DemoSeason& d, test::TestLeague&) {
  TeamSlotContext context{d.program, d.season, d.prompt};
  TeamLoadContext load = TeamSlotLoadContext(context);
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, kNormsFollowWritersTeam, load));
  // The answers are queued before the call, in the order the trade asks for them.
  d.prompt.Script(PromptAnswer::Yes);
  d.prompt.Script(PromptAnswer::No);
  ASSERT_TRUE(TradePlayer(context, *side, OwnPlayer(*side), kOtherTeam));
}

void Draft(DemoSeason& d, test::TestLeague&) {
  // The team's players go to the pool first, and one of them is drafted by
  // another team.
  auto side = std::make_unique<PlaySide>();
  RosterContext roster{d.program, d.season, d.prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(roster);
  ASSERT_TRUE(LoadTeam(*side, kNormsFollowWritersTeam, load));
  PlayerToolContext tools{*side, load};
  // The release has to come before LoadAgents, which reads the pool from the league's folder; read
  // earlier, the pool would lack these players.
  ASSERT_TRUE(ReleaseAllPlayers(tools));

  DraftInProgress draft;
  LoadAgents(d.Folder(), false, d.program.eraTables, draft.pool, d.prompt);
  // Agent 1 is selected next, so the pool must hold at least one.
  ASSERT_GT(draft.pool.Count(), 0);
  draft.DraftingTeam = kOtherTeam;
  draft.SelectedAgent = 1;
  TeamLoadContext drafting = load;  // as the draft window builds it
  DraftRunContext context{drafting};
  ASSERT_EQ(PutPlayerOnTeam(draft, context), DraftPutResult::Put);
}

void ImportPlayer(DemoSeason& d, test::TestLeague& source) {
  auto teams = ReadSeasonTeams(source.Folder(), d.prompt);
  // Both a missing list and an empty one are caught before front() is used.
  ASSERT_TRUE(teams && !teams->empty());
  auto roster = ReadSeasonRoster(source.Folder(), teams->front().teamNumber, d.prompt);
  ASSERT_NE(roster, nullptr);
  int from = 1;
  while (from < kMaxPlayerSlot && !PlaysForBrowsedTeam(*roster, from)) ++from;
  // No team is loaded into this side: the import is told by number which team receives the player.
  auto side = std::make_unique<PlaySide>();
  RosterContext context{d.program, d.season, d.prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(context);
  ASSERT_EQ(ImportPlayerCopy(roster->players[from], *side, kNormsFollowWritersTeam, load).outcome,
            ImportOutcome::Imported);
}

void ImportTeamIntoEmptySlot(DemoSeason& d, test::TestLeague& source) {
  const auto teams = ImportTeamChoices(source.Folder(), d.prompt);
  ASSERT_TRUE(teams && !teams->empty());
  TeamSlotContext context{d.program, d.season, d.prompt};
  ASSERT_TRUE(ImportTeam(source.Folder(), teams->front(), context, kEmptySlot));
}

void Erase(DemoSeason& d, test::TestLeague&) {
  TeamSlotContext context{d.program, d.season, d.prompt};
  d.prompt.Script(PromptAnswer::Yes);
  d.prompt.Script(PromptAnswer::Yes);
  ASSERT_TRUE(EraseTeam(context, kNormsFollowWritersTeam));
}

TEST(NormsFollowWriters, TheNextGameReadsWhatEachWriterWrote) {
  const Writer writers[] = {
      {"roster edit", EditRoster},
      {"trade", Trade},
      {"draft", Draft},
      {"player import", ImportPlayer},
      {"team import", ImportTeamIntoEmptySlot},
      {"erased team", Erase},
  };
  // New leagues and the same seed for each writer keep one writer's changes, and its random draws,
  // from reaching the next.
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    SeedRandom(7);
    DemoSeason demo(4, 31);
    test::TestLeague source(4, 57);
    LeagueNormsCache norms(demo.Folder(), demo.season);
    // This read has to come before the writer runs. It fills the cache, so the last Get of the
    // loop is right only if the writer reported its change.
    const LeagueNorms before = norms.Get();
    w.write(demo, source);
    const LeagueNorms fresh = ScanLeagueNorms(demo.Folder(), demo.season.teams.TeamCities);
    // A writer that left the norms as they were would let a stale cache pass the next check, so
    // the change itself is required first.
    EXPECT_NE(fresh, before) << "the writer changed what the norms read";
    EXPECT_EQ(norms.Get(), fresh);
  }
}

// The reads spread over threads, each taking its share of the teams from the
// last down, give the norms one thread reads: the first scan and the catch-up
// after writers alike, the catch-up reading only the teams written.
TEST(NormsFollowWriters, ReadsSpreadOverThreadsGiveTheNormsOfOneThread) {
  SeedRandom(7);
  DemoSeason demo(4, 31);
  test::TestLeague source(4, 57);
  constexpr std::size_t kThreads = 4;
  std::atomic<std::size_t> reads{0};
  // The cache hands over a count and a function to run for each index below it. The jthreads join
  // when the vector goes out of scope, so all reads are finished when the spread returns. Of ten
  // indexes, thread 1 takes 9, 5 and 1.
  const LeagueNormsCache::Spread spread = [&](std::size_t count, const std::function<void(std::size_t)>& each) {
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        // The test comes before the decrement, so the body sees count - 1 down to 0 and a count of
        // 0 runs nothing, although the index is unsigned.
        for (std::size_t i = count; i-- > 0;)
          if (i % kThreads == t) {
            each(i);
            ++reads;
          }
      });
  };
  LeagueNormsCache norms(demo.Folder(), demo.season);
  EXPECT_EQ(norms.Get(spread), ScanLeagueNorms(demo.Folder(), demo.season.teams.TeamCities));
  // The first scan reads each team slot once.
  EXPECT_EQ(reads.load(), static_cast<std::size_t>(kTeamSlotCount));

  EditRoster(demo, source);
  Trade(demo, source);
  // Reset after the writers, so that only the catch-up is counted. ScanLeagueNorms below does not
  // go through the spread and adds nothing.
  reads = 0;
  const LeagueNorms fresh = ScanLeagueNorms(demo.Folder(), demo.season.teams.TeamCities);
  EXPECT_EQ(norms.Get(spread), fresh);
  // The edit wrote team 1 and the trade teams 1 and 2: two different teams, so two reads, although
  // team 1 was written twice.
  EXPECT_EQ(reads.load(), 2u);
}

}  // namespace
}  // namespace fb
