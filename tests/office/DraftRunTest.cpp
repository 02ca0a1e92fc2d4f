/*
 * Runs a whole draft against a demo league on disk and compares what memory, the roster files, the
 * agent files and the draft log say afterwards. The fixture releases teams into the free-agent
 * pool, sets up and saves a draft log, and loads the pool; ContinueDraft then makes the picks
 * until it reports why it stopped. Releasing must come before loading the pool, and pick owners
 * must be set before the log is saved. Besides the complete draft, the tests cover a full roster,
 * a log that cannot be written, and a team that drafts again on a pick already made.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "office/DraftOrder.h"
#include "office/DraftRun.h"
#include "office/FreeAgentPool.h"
#include "office/GeneralManagers.h"
#include "office/PlayerTools.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

// The demo league with the first teams' players released into the pool and
// a round-by-round draft set up for every team, each with a computer general
// manager.
class DraftRunTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random order and the picks repeat from run to run.
  DraftRunTest() { SeedRandom(2026); }

  TeamLoadContext LoadContext() {
    return TeamLoadContext{demo_.Folder(),      demo_.season.rules,      demo_.season.teams.TeamCities,
                           demo_.program.parks, demo_.program.eraTables, demo_.prompt};
  }

  // Releases teams 1 to `count`, loading them one at a time into a fresh side. The ASSERT_ macros
  // return from the function they stand in, so helpers that use them must return void.
  void ReleaseTeams(int count) {
    for (int team = 1; team <= count; ++team) {
      auto side = std::make_unique<PlaySide>();
      TeamLoadContext load = LoadContext();
      ASSERT_TRUE(LoadTeam(*side, team, load));
      PlayerToolContext tools{*side, LoadContext()};
      ASSERT_TRUE(ReleaseAllPlayers(tools));
    }
  }

  // Sets up the draft in `draft.log` (already read) and saves it.
  void SetUpDraft(DraftInProgress& draft, int rounds, const std::vector<int>& order) {
    DraftState& state = draft.log.state;
    state.DraftMode = 2;
    state.DraftRounds = static_cast<std::uint8_t>(rounds);
    state.DraftStyle = kLoopDraftStyle;
    state.DraftPause = 3;
    SetEveryGeneralManager(state, order, kComputerGeneralManager);
    ASSERT_TRUE(SaveDraftLog(demo_.Folder(), draft.log, demo_.prompt));
  }

  // The first team released into the pool and a one-round draft of a
  // single pick, owned by `team`.
  void OnePickDraft(DraftInProgress& draft, int team) {
    ReleaseTeams(1);
    ASSERT_TRUE(LoadDraftLog(demo_.Folder(), draft.log, demo_.prompt));
    // The owner goes in before SetUpDraft, because that call writes the log to disk.
    draft.log.state.PickOwner(1, 1) = static_cast<std::uint8_t>(team);
    SetUpDraft(draft, 1, {team});
    LoadPool(draft);
  }

  void LoadPool(DraftInProgress& draft) {
    LoadAgents(demo_.Folder(), false, demo_.program.eraTables, draft.pool, demo_.prompt);
  }

  // Agents count from 1 and are spread over two files with different record lengths, so the same
  // index is scaled separately: agent 3 starts at 2 * kPlayerBlockBytes in one and at 2 *
  // kPlayerRecordLength in the other.
  PlayerBlock AgentOnDisk(int agent) {
    FolderSession session(demo_.Folder());
    return DecodePlayerBlock(
        session.Read(kAgentsFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerBlockBytes, kPlayerBlockBytes),
        session.Read(kAgentProfilesFileName, static_cast<std::uint64_t>(agent - 1) * kPlayerRecordLength,
                     kPlayerRecordLength));
  }

  // Recognises a player after he has moved from the pool to a roster, where his agent number no
  // longer applies and his team number has changed. Two players may still share an identity, so
  // the callers count identities instead of assuming that they are unique.
  static std::string Identity(const PlayerBlock& b) {
    return std::string(TrimBlanks(b.player.fullName)) + "|" + std::to_string(b.player.age) + "|" +
           std::string(TrimBlanks(b.profile.college)) + "|" + std::to_string(b.realSeason.games) + "|" +
           std::to_string(b.realSeason.rushingYards);
  }

  // Takes a file's whole contents, so that a test can compare them byte for byte before and after
  // a run.
  std::optional<std::vector<std::uint8_t>> File(std::string_view name) {
    FolderSession session(demo_.Folder());
    return session.ReadWhole(name, test::kAnyTestFileLength);
  }

  // At least one message must have been shown, since back() needs a history that is not empty.
  const std::string& LastMessage() const { return demo_.prompt.History().back().text; }

  test::DemoSeason demo_;
};

TEST_F(DraftRunTest, ARoundByRoundDraftBooksEveryPickOnItsTeamAndInTheLog) {
  ReleaseTeams(4);
  DraftInProgress draft;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), draft.log, demo_.prompt));
  const std::vector<int> order = BuildDraftTeamOrder(demo_.season.teams.TeamCities);
  ASSERT_EQ(order.size(), 32u);
  SetRandomDraftOrder(draft.log.state, order);
  SetUpDraft(draft, 5, order);
  LoadPool(draft);
  // Remembers who was available before the draft, so that agents who had already left the pool are
  // not mistaken for drafted ones.
  std::set<int> inPool;
  for (int a = 1; a <= draft.pool.Count(); ++a)
    if (draft.pool.agents[static_cast<std::size_t>(a - 1)].player.teamNumber == kInPoolTeamNumber) inPool.insert(a);

  TeamLoadContext load = LoadContext();
  DraftRunContext context{load};
  ASSERT_EQ(ContinueDraft(draft, context), DraftStop::Complete);
  EXPECT_EQ(LastMessage(), "Round-By-Round Draft Is Complete!");

  // The drafted agents: marked out of the pool on disk.
  std::map<std::string, int> drafted;
  for (const int a : inPool) {
    const PlayerBlock agent = AgentOnDisk(a);
    // Whoever is still marked as in the pool was not picked; a drafted agent carries team number
    // 0, not the number of his new team.
    if (agent.player.teamNumber == kInPoolTeamNumber) continue;
    EXPECT_EQ(agent.player.teamNumber, 0) << a;
    ++drafted[Identity(agent)];
  }
  int draftedCount = 0;
  for (const auto& [identity, n] : drafted) draftedCount += n;
  // 32 teams with 5 rounds each make 160 picks.
  EXPECT_EQ(draftedCount, 160);

  // Each of them a player of exactly one roster; the texts his team's picks
  // show.
  DraftLog onDisk;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), onDisk, demo_.prompt));
  std::map<std::string, int> found;
  for (const int team : order) {
    auto roster = std::make_unique<RosterBlocks>();
    ReadRoster(demo_.Folder(), team, kSevenRecordRosterFormat, *roster);
    // Multisets, because two players of one team could give the same pick text and both must
    // count.
    std::multiset<std::string> texts;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& b = (*roster)[slot];
      // Skips slots that do not belong to this team and players who were on the roster without
      // being drafted.
      if (b.player.teamNumber != team || !drafted.contains(Identity(b))) continue;
      ++found[Identity(b)];
      texts.insert(DraftPickText(demo_.season.teams.TeamCities[team], b.player));
    }
    std::multiset<std::string> picked;
    for (int r = 1; r <= 5; ++r)
      for (int p = 1; p <= kDraftPickPositions; ++p) {
        if (onDisk.state.PickOwner(p, r) != team) continue;
        EXPECT_EQ(onDisk.state.PickMade(p, r), 1) << p << " " << r;
        const std::string& text =
            onDisk.rounds[static_cast<std::size_t>(r - 1)].PickTexts[static_cast<std::size_t>(p - 1)];
        EXPECT_LE(text.size(), 25u);
        // Stored texts may be padded on the right, so the blanks are cut before they are compared
        // with a freshly built text.
        picked.insert(std::string(TrimRightBlanks(text)));
      }
    EXPECT_EQ(picked.size(), 5u) << team;
    EXPECT_EQ(texts, picked) << team;
  }
  // Equal counts for each identity mean that no drafted player was lost, and none was booked on
  // two rosters or twice on one.
  EXPECT_EQ(found, drafted);
}

TEST_F(DraftRunTest, AFullRosterStopsTheRunAndLeavesThePickOpen) {
  ReleaseTeams(1);
  constexpr int kFullTeam = 2;
  {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = LoadContext();
    ASSERT_TRUE(LoadTeam(*side, kFullTeam, load));
    int model = 0;
    // Any player of the team will do as a model; the search stops at the first one found.
    for (int slot = 1; slot <= kMaxPlayerSlot && model == 0; ++slot)
      if (side->players[slot].player.teamNumber == kFullTeam) model = slot;
    ASSERT_NE(model, 0);
    // Copies of the model fill the slots without a player of this team, so no room is left for a
    // pick. Saving the side puts the full roster on disk for the run to meet.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (side->players[slot].player.teamNumber != kFullTeam) side->players[slot] = side->players[model];
    ASSERT_TRUE(SaveTeam(*side, load));
  }
  DraftInProgress draft;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), draft.log, demo_.prompt));
  draft.log.state.PickOwner(1, 1) = kFullTeam;
  SetUpDraft(draft, 1, {kFullTeam});
  LoadPool(draft);

  TeamLoadContext load = LoadContext();
  DraftRunContext context{load};
  ASSERT_EQ(ContinueDraft(draft, context), DraftStop::RosterFull);
  EXPECT_EQ(LastMessage(), "This Roster Is Full!");
  EXPECT_EQ(draft.log.state.PickMade(1, 1), 0);
  // The run got as far as choosing an agent, yet he must still be in the pool both in memory and
  // on disk.
  ASSERT_NE(draft.BestAgent, 0);
  EXPECT_EQ(draft.pool.agents[static_cast<std::size_t>(draft.BestAgent - 1)].player.teamNumber, kInPoolTeamNumber);
  EXPECT_EQ(AgentOnDisk(draft.BestAgent).player.teamNumber, kInPoolTeamNumber);
  DraftLog onDisk;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), onDisk, demo_.prompt));
  EXPECT_EQ(onDisk.state.PickMade(1, 1), 0);
  EXPECT_TRUE(TrimBlanks(onDisk.rounds[0].PickTexts[0]).empty());
}

TEST_F(DraftRunTest, APickThatCannotBeWrittenIsToldAndStaysOpen) {
  constexpr int kTeam = 2;
  DraftInProgress draft;
  OnePickDraft(draft, kTeam);
  // Both snapshots are taken after the setup has finished writing, so a later difference could
  // only come from the failed pick.
  const auto roster = File(RosterFileName(kTeam));
  const auto agents = File("AGENTS");
  // A folder in the place of the text file cannot take the pick's text.
  std::filesystem::remove(demo_.Folder() / "DraftLogText");
  // The file has to be removed first, as a directory cannot be created under a name that a file
  // still holds.
  std::filesystem::create_directory(demo_.Folder() / "DraftLogText");

  TeamLoadContext load = LoadContext();
  DraftRunContext context{load};
  ASSERT_EQ(ContinueDraft(draft, context), DraftStop::Failed);
  EXPECT_EQ(demo_.prompt.History().back().title, "Draft Player");
  // A failed pick must leave no trace: no mark or text in the log, the agent still in the pool,
  // and the roster and agent files unchanged.
  EXPECT_EQ(draft.log.state.PickMade(1, 1), 0);
  EXPECT_TRUE(draft.log.rounds[0].PickTexts[0].empty());
  ASSERT_NE(draft.BestAgent, 0);
  EXPECT_EQ(draft.pool.agents[static_cast<std::size_t>(draft.BestAgent - 1)].player.teamNumber, kInPoolTeamNumber);
  EXPECT_EQ(File(RosterFileName(kTeam)), roster);
  EXPECT_EQ(File("AGENTS"), agents);
}

TEST_F(DraftRunTest, APickAlreadyMadeKeepsItsTextWhenTheTeamDraftsAgain) {
  constexpr int kTeam = 2;
  DraftInProgress draft;
  OnePickDraft(draft, kTeam);
  TeamLoadContext load = LoadContext();
  DraftRunContext context{load};
  ASSERT_EQ(ContinueDraft(draft, context), DraftStop::Complete);
  // A full copy of the log to measure against, since the calls below work on draft.log itself.
  const DraftLog afterDraft = draft.log;

  // The team stays on the clock of its made pick; another agent of its
  // choosing joins it without touching that pick.
  for (const int round : {1, 0}) {
    draft.CurrentRound = round;
    // SuggestAgent leaves its choice in BestAgent, while PutPlayerOnTeam acts on SelectedAgent, so
    // the choice has to be carried over in between. The previous agent is out of the pool by then,
    // which makes the second round of the loop suggest somebody else.
    ASSERT_NE(SuggestAgent(draft, context), 0);
    draft.SelectedAgent = draft.BestAgent;
    ASSERT_EQ(PutPlayerOnTeam(draft, context), DraftPutResult::Put) << round;
    EXPECT_EQ(draft.pool.agents[static_cast<std::size_t>(draft.SelectedAgent - 1)].player.teamNumber, 0);
  }
  DraftLog onDisk;
  ASSERT_TRUE(LoadDraftLog(demo_.Folder(), onDisk, demo_.prompt));
  // The log in memory and the one read back must both match the copy, so neither a changed text
  // nor an additional mark can slip through on one side.
  for (const DraftLog* log : {&onDisk, &draft.log}) {
    EXPECT_EQ(log->state.DraftPickOwners, afterDraft.state.DraftPickOwners);
    EXPECT_EQ(log->state.DraftPicksMade, afterDraft.state.DraftPicksMade);
    EXPECT_EQ(log->rounds[0].PickTexts, afterDraft.rounds[0].PickTexts);
  }
}

}  // namespace
}  // namespace fb
