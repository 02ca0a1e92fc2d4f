/*
 * Runs the command that blanks the players' original-team abbreviations against a generated league
 * on disk and compares whole roster files byte for byte. SetUp loads the team list, rules, era
 * table and parks that the command's context needs, runs the command once, and clears the prompt
 * history. A test then changes roster bytes or the team list, scripts the answer, calls Run and
 * reads the files back, so a byte changed elsewhere in a compared roster fails it too.
 */
#include <gtest/gtest.h>

#include "office/OriginalTeamReference.h"
#include "platform/OneBased.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "store/PlayerRecords.h"
#include "store/RosterFile.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

class DeleteOriginalTeam : public ::testing::Test {
 protected:
  void SetUp() override {
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(league_.Folder(), list_, prompt_, options);
    LeagueRulesContext rulesContext;
    rulesContext.leagueFolder = league_.Folder();
    rulesContext.photosRoot = league_.Root() / "PlayerPhotos";
    auto rules = LoadLeagueRules(rulesContext, prompt_);
    ASSERT_TRUE(rules);
    rules_ = rules->rules;
    LoadLeagueEraTable(league_.ProgramFolder(), era_);
    LoadParks(league_.ProgramFolder(), parks_);
    // A first load and save brings the generated teams to the form every
    // later save keeps, so what follows shows only the command's own change.
    ScriptedPrompt warmUp(PromptAnswer::Yes);
    OriginalTeamReferenceContext context{league_.Folder(), rules_, list_.TeamCities, parks_, era_, warmUp};
    DeletePlayerFormOriginalTeamReference(context);
    // Drops whatever the loads above said, so that the history sizes in the tests count the
    // messages of Run alone.
    prompt_.ClearHistory();
  }

  std::vector<std::uint8_t> Roster(int team) const {
    return ReadWholeFile(ResolveInFolder(league_.Folder(), RosterFileName(team)), test::kAnyTestFileLength).value();
  }

  void Restore(int team, const std::vector<std::uint8_t>& bytes) {
    ReplaceFileAtomically(ResolveInFolder(league_.Folder(), RosterFileName(team)), bytes);
  }

  bool Run() {
    OriginalTeamReferenceContext context{league_.Folder(), rules_, list_.TeamCities, parks_, era_, prompt_};
    return DeletePlayerFormOriginalTeamReference(context);
  }

  test::TestLeague league_{4, 5};
  ScriptedPrompt prompt_;
  LeagueTeamList list_;
  LeagueRulesRecord rules_;
  EraTables era_;
  ParkTable parks_;
};

// Offset of player `slot`'s original-team abbreviation in the roster file.
std::size_t OriginalTeamOffset(int slot) { return static_cast<std::size_t>(7 * slot - 2) * kPlayerRecordLength + 30; }

TEST_F(DeleteOriginalTeam, BlanksOnlyTheAbbreviationOfTeamsInUse) {
  // Every player gets an abbreviation written straight into the files.
  OneBased<std::vector<std::uint8_t>, 4> before;
  for (int t = 1; t <= 4; ++t) {
    before[t] = Roster(t);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      auto& bytes = before[t];
      // The offset formula puts slot 1 in record 7 * 1 - 2 = 5, counted from 0, and slot 2 in
      // record 12, with the three letters in bytes 30 to 32 of that record.
      bytes[OriginalTeamOffset(slot)] = 'O';
      bytes[OriginalTeamOffset(slot) + 1] = 'L';
      bytes[OriginalTeamOffset(slot) + 2] = 'D';
    }
    Restore(t, before[t]);
  }
  // Only the name in memory goes; the roster file of team 3 stays on disk, with OLD in it, and
  // must come through unchanged.
  list_.TeamCities[3].clear();

  prompt_.Script(PromptAnswer::Yes);
  EXPECT_TRUE(Run());
  ASSERT_EQ(prompt_.History().size(), 2u);
  EXPECT_EQ(prompt_.History()[0].text, "Delete All Player Form Original Team References?");
  EXPECT_EQ(prompt_.History()[1].text, "Deletion Complete!");

  EXPECT_EQ(Roster(3), before[3]);
  for (int t : {1, 2, 4}) {
    std::vector<std::uint8_t> expected = before[t];
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      for (int i = 0; i < 3; ++i) expected[OriginalTeamOffset(slot) + static_cast<std::size_t>(i)] = ' ';
    EXPECT_EQ(Roster(t), expected) << "team " << t;
  }
}

TEST_F(DeleteOriginalTeam, NoChangesNothing) {
  std::vector<std::uint8_t> before = Roster(1);
  // Without a letter here the field could already be blank, and a command that ignored No would go
  // unnoticed.
  before[OriginalTeamOffset(1)] = 'X';
  Restore(1, before);
  prompt_.Script(PromptAnswer::No);
  EXPECT_FALSE(Run());
  EXPECT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(Roster(1), before);
}

}  // namespace
}  // namespace fb
