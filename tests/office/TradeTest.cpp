// One-way trades on the demo league: where the player lands, what his old
// slot keeps, the refusals, and a failed write that changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "office/Trade.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

constexpr int kSource = 1;
// Must be a team of the demo league with at least one roster opening, which the first test checks.
constexpr int kDestination = 2;

// The whole file as bytes, for comparing a roster before and after. The braces build the vector
// from the iterator range, as the iterators are not characters themselves.
std::vector<char> TradeFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TradeTest : public ::testing::Test {
 protected:
  TradeTest() {
    TeamLoadContext load = TeamSlotLoadContext(context_);
    // Not a fatal assertion, since those return and a constructor cannot use them.
    EXPECT_TRUE(LoadTeam(*side_, kSource, load));
    // Takes the first slot whose player belongs to the source team and stops there. player_ stays
    // 0 if there is none.
    for (int slot = 1; slot <= kMaxPlayerSlot && player_ == 0; ++slot)
      if (side_->players[slot].player.teamNumber == kSource) player_ = slot;
  }

  // Reads from the folder on each call, so it shows what is stored and not what a side in memory
  // holds.
  std::unique_ptr<RosterBlocks> Roster(int team) {
    auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(demo_.league.Folder(), team, kSevenRecordRosterFormat, *blocks);
    return blocks;
  }

  fs::path RosterPath(int team) const { return demo_.league.Folder() / RosterFileName(team); }

  test::DemoSeason demo_;
  // Uses members of demo_ and therefore has to follow it.
  TeamSlotContext context_{demo_.program, demo_.season, demo_.prompt};
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  int player_ = 0;
};

TEST_F(TradeTest, ThePlayerLandsInTheLowestOpeningAndHisOldSlotTellsWhetherHePlayed) {
  struct Case {
    int replayGames;
    bool reset;
    int oldSlotTeam;
  };
  for (const Case c : {Case{0, false, kNoTeam}, Case{3, true, kNoTeamAlternate}}) {
    // A league for each case, because a trade writes to the folder and fills an opening. The
    // fixture's player_ still fits, as it was found in a demo league built the same way.
    test::DemoSeason demo;
    TeamSlotContext context{demo.program, demo.season, demo.prompt};
    TeamLoadContext load = TeamSlotLoadContext(context);
    auto side = std::make_unique<PlaySide>();
    ASSERT_TRUE(LoadTeam(*side, kSource, load));
    PlayerBlock& block = side->players[player_];
    block.replaySeason.games = static_cast<std::uint8_t>(c.replayGames);
    // Nonzero yards and a nonzero depth value are planted so that clearing them can be seen.
    block.replaySeason.rushingYards = 40;
    block.depth.depthValues[0] = 10;
    // Name and yards are copied out now, because block refers to the very slot that the trade
    // changes.
    const std::string name = block.player.fullName;
    const auto realYards = block.realSeason.rushingYards;

    auto destination = std::make_unique<PlaySide>();
    ASSERT_TRUE(LoadTeam(*destination, kDestination, load));
    // The expected slot comes from a second, independent load of the destination team, before the
    // trade fills it.
    const int opening = CountRosterOpenings(*destination).firstOpening;
    ASSERT_GT(opening, 0);

    // The first answer allows the trade, the second decides about the replay statistics.
    demo.prompt.Script(PromptAnswer::Yes);
    demo.prompt.Script(c.reset ? PromptAnswer::Yes : PromptAnswer::No);
    ASSERT_TRUE(TradePlayer(context, *side, player_, kDestination)) << c.replayGames;

    auto roster = std::make_unique<RosterBlocks>();
    ReadRoster(demo.league.Folder(), kDestination, kSevenRecordRosterFormat, *roster);
    const PlayerBlock& arrived = (*roster)[opening];
    EXPECT_EQ(arrived.player.teamNumber, kDestination);
    EXPECT_EQ(arrived.player.fullName, name);
    EXPECT_EQ(arrived.realSeason.rushingYards, realYards);
    EXPECT_EQ(arrived.replaySeason.games, c.reset ? 0 : c.replayGames);
    // Without the reset the 40 yards arrive unchanged; with it both the 3 games and the 40 yards
    // become 0. The real-season yards checked above are kept either way.
    EXPECT_EQ(arrived.replaySeason.rushingYards, c.reset ? 0 : 40);
    EXPECT_EQ(arrived.depth.depthValues[0], 0) << "he comes with no depth-chart place";
    for (const auto place : arrived.ratings.offenseFormationSlots) EXPECT_EQ(place, 0);

    ReadRoster(demo.league.Folder(), kSource, kSevenRecordRosterFormat, *roster);
    // The old slot's mark depends on replay games: 0 games leave kNoTeam, 3 games leave
    // kNoTeamAlternate. It does so even though the reset cleared the statistics at the new team.
    EXPECT_EQ((*roster)[player_].player.teamNumber, c.oldSlotTeam);
    EXPECT_EQ(side->players[player_].player.teamNumber, c.oldSlotTeam);
    // Built from block after the trade, so this also relies on the old slot keeping the player's
    // short name.
    const std::vector<std::string> questions = {
        "Trade " + std::string(TrimBlanks(block.player.shortName)) + " to " +
            std::string(TrimRightBlanks(demo.season.teams.TeamCities[2])) + "?",
        "Reset " + std::string(TrimBlanks(block.player.shortName)) + " stats with his new team?"};
    ASSERT_EQ(demo.prompt.History().size(), 2u);
    EXPECT_EQ(demo.prompt.History()[0].text, questions[0]);
    EXPECT_EQ(demo.prompt.History()[1].text, questions[1]);
  }
}

TEST_F(TradeTest, RefusalsChangeNoFile) {
  struct Case {
    int destination;
    PromptAnswer answer;
    const char* message;
  };
  const auto sourceBefore = TradeFileBytes(RosterPath(kSource));
  for (const Case c :
       {Case{kSource, PromptAnswer::Yes, "This player is already on this team!"},
        Case{40, PromptAnswer::Yes, "There isn't a team here!"}, Case{kDestination, PromptAnswer::No, nullptr}}) {
    demo_.prompt.ClearHistory();
    // Only the last case gets as far as a question. The other two are refused with a message
    // first, and an answer queued for them would stay unused.
    if (c.message == nullptr) demo_.prompt.Script(c.answer);
    EXPECT_FALSE(TradePlayer(context_, *side_, player_, c.destination));
    // For the answer No this one entry is the trade question itself; the question about the
    // statistics must not follow.
    ASSERT_EQ(demo_.prompt.History().size(), 1u);
    if (c.message != nullptr) {
      EXPECT_EQ(demo_.prompt.History()[0].text, c.message);
      EXPECT_EQ(demo_.prompt.History()[0].title, "Trade Player");
    }
    EXPECT_EQ(side_->players[player_].player.teamNumber, kSource);
  }
  EXPECT_EQ(TradeFileBytes(RosterPath(kSource)), sourceBefore);
}

TEST_F(TradeTest, AFullRosterRefusesThePlayerAndCountsItsPlayers) {
  auto roster = Roster(kDestination);
  int model = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot && model == 0; ++slot)
    if ((*roster)[slot].player.teamNumber == kDestination) model = slot;
  // Fills the team up: slots without one of its players get a copy of the first real player, and
  // every slot is then numbered as the team's own. No opening is left, on any slot from 1 up.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if ((*roster)[slot].player.teamNumber != kDestination) (*roster)[slot] = (*roster)[model];
    (*roster)[slot].player.teamNumber = kDestination;
  }
  WriteRoster(demo_.league.Folder(), kDestination, *roster);

  // The trade is confirmed before the openings are counted, so the refusal is the second entry in
  // the history.
  demo_.prompt.Script(PromptAnswer::Yes);
  EXPECT_FALSE(TradePlayer(context_, *side_, player_, kDestination));
  ASSERT_EQ(demo_.prompt.History().size(), 2u);
  const std::string& told = demo_.prompt.History()[1].text;
  // The 75 is every slot filled above. Free agents are 0, because no slot is left with the mark of
  // a traded player.
  EXPECT_NE(told.find(" has no roster openings! - 75 players + 0 traded free agents with stats."), std::string::npos)
      << told;
  EXPECT_EQ(side_->players[player_].player.teamNumber, kSource);
}

// Spoils the folder at the last question, after both teams are read and
// before anything is written.
class SpoilingPrompt final : public Prompt {
 public:
  explicit SpoilingPrompt(fs::path spoiled) : spoiled_(std::move(spoiled)) {}
  // Keeps messages only. Questions are not recorded, so the size of informed is the number of
  // messages shown.
  void Inform(std::string_view message, std::string_view title) override {
    informed.push_back(std::string(title) + ": " + std::string(message));
  }
  bool AskYesNo(std::string_view question, std::string_view, PromptKind = PromptKind::Question) override {
    // Waits for the reset question, the last one TradePlayer asks. Spoiling the file sooner could
    // make reading the teams fail, which would test a different path.
    if (question.starts_with("Reset ")) {
      fs::remove(spoiled_);
      fs::create_directory(spoiled_);
    }
    return true;
  }
  PromptAnswer AskYesNoCancel(std::string_view, std::string_view) override { return PromptAnswer::Yes; }
  std::vector<std::string> informed;

 private:
  fs::path spoiled_;
};

TEST_F(TradeTest, AWriteThatFailsLeavesBothRostersAndTheSideAsTheyWere) {
  // The spoiled file is neither of the two rosters, so the test shows that a failure elsewhere in
  // the same save holds back the rosters too.
  SpoilingPrompt prompt(demo_.league.Folder() / std::string(kNicknamesFileName));
  // The fixture's context carries the scripted prompt, so this test needs one with its own prompt.
  TeamSlotContext context{demo_.program, demo_.season, prompt};
  const auto sourceBefore = TradeFileBytes(RosterPath(kSource));
  const auto destinationBefore = TradeFileBytes(RosterPath(kDestination));
  // A full copy of the side, since the trade can touch more than the player's team number.
  const auto sideBefore = std::make_unique<PlaySide>(*side_);

  EXPECT_FALSE(TradePlayer(context, *side_, player_, kDestination));
  EXPECT_EQ(prompt.informed.size(), 1u);
  EXPECT_EQ(TradeFileBytes(RosterPath(kSource)), sourceBefore);
  EXPECT_EQ(TradeFileBytes(RosterPath(kDestination)), destinationBefore);
  EXPECT_EQ(side_->players[player_].player.teamNumber, kSource);
  // The kicker's role and the player's formation places belong to the same change as his team
  // number, so a failed write must leave them as they were too.
  EXPECT_EQ(side_->roles.kicker, sideBefore->roles.kicker);
  EXPECT_EQ(side_->players[player_].ratings.offenseFormationSlots,
            sideBefore->players[player_].ratings.offenseFormationSlots);
  EXPECT_FALSE(fs::exists(demo_.league.Folder() / std::string(kJournalFileName)));
}

}  // namespace
}  // namespace fb
