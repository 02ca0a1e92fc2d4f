/*
 * Checks the deleting operations: by year, by a list of found seasons, and of the current
 * encyclopedia as a whole. The tests build files, call an operation through enc.work and look at
 * the outcome returned, the boxes the scripted prompt recorded and the files afterwards. Answers
 * are queued before the call, and a box without a queued answer gets Yes. Deleting by year or by
 * list overwrites seasons in place, while deleting the whole encyclopedia cuts its player and team
 * files to nothing.
 */
#include <gtest/gtest.h>

#include "history/EncyclopediaFixture.h"
#include "history/EncyclopediaMaintenance.h"

namespace fb {
namespace {

using test::EncyclopediaRoot;
using Shown = ScriptedPrompt::Shown;

bool operator==(const Shown& a, const Shown& b) { return a.title == b.title && a.text == b.text; }

// Joins title and text of each box in one string, so a single comparison covers the wording, the
// order and the number of boxes.
std::vector<std::string> EncyclopediaMaintenanceTextsOf(const ScriptedPrompt& prompt) {
  std::vector<std::string> texts;
  for (const Shown& shown : prompt.History()) texts.push_back(shown.title + " | " + shown.text);
  return texts;
}

// Three seasons a year, 1974 to 1976, and a team-season of each.
struct ThreeYears : EncyclopediaRoot {
  // Each year is appended as a group, so player-seasons 4 to 6 and team-season 2 belong to 1975.
  // The copies of the bytes must be taken after the last append, or Unchanged() would compare with
  // incomplete files.
  ThreeYears() {
    for (const int year : {1974, 1975, 1976})
      AddPlayers({{.year = year}, {.year = year, .fullName = "Jones,Al"}, {.year = year, .fullName = "Brown,Bo"}});
    AddTeams({1974, 1975, 1976});
    player = Bytes(Files().player);
    team = Bytes(Files().team);
  }
  std::vector<std::uint8_t> player;
  std::vector<std::uint8_t> team;
  bool Unchanged() const { return Bytes(Files().player) == player && Bytes(Files().team) == team; }
};

TEST(EncyclopediaDeleteYear, BlanksTheYearInBothFilesAndRebuildsTheSeasons) {
  ThreeYears enc;
  const MaintenanceResult result = DeleteYear("1975", enc.work);
  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  // Three player-seasons and one team-season.
  EXPECT_EQ(result.changed, 4);
  EXPECT_EQ(
      EncyclopediaMaintenanceTextsOf(enc.prompt),
      (std::vector<std::string>{"Delete all found records for 1975? | Delete all found records for 1975?",
                                "Please Confirm. Delete all found records? | Please Confirm. Delete all found records?",
                                "Year Deleted! | Year Deleted!"}));
  ASSERT_TRUE(result.seasons);
  EXPECT_EQ(result.seasons->entries, (std::vector<std::string>{"1974", "1976", "Seasons: All 2"}));
  // Seasons are blanked and not cut out: the lengths stay, so the numbers of later seasons do not
  // move.
  EXPECT_EQ(enc.Bytes(enc.Files().player).size(), enc.player.size());
  EXPECT_EQ(enc.Bytes(enc.Files().team).size(), enc.team.size());
  const auto teams = ReadTeamSeasons(enc.Files().team);
  EXPECT_EQ(teams[0].seasonYear, 1974);
  EXPECT_EQ(teams[1].seasonYear, 0);
  EXPECT_EQ(teams[2].seasonYear, 1976);

  // The second time nothing carries the year, and it is still "deleted".
  enc.prompt.ClearHistory();
  EXPECT_EQ(DeleteYear("1975", enc.work).changed, 0);
  EXPECT_EQ(enc.prompt.History().back().text, "Year Deleted!");
}

TEST(EncyclopediaDeleteYear, YearsOutsideTheRangeAreRefusedAndAFractionMatchesNothing) {
  for (const std::string text : {"1875", "2051", "", "abc"}) {
    // A new fixture for each text, so that the history holds the one box of this call.
    ThreeYears enc;
    EXPECT_EQ(DeleteYear(text, enc.work).outcome, MaintenanceOutcome::Refused) << text;
    EXPECT_EQ(EncyclopediaMaintenanceTextsOf(enc.prompt),
              std::vector<std::string>{"Invalid Choice! | Enter A Valid Year!"})
        << text;
    EXPECT_TRUE(enc.Unchanged()) << text;
  }
  ThreeYears enc;
  // 1975.5 passes the range check and is asked about as typed, but no season carries that year, so
  // the run ends as Done with both files unchanged.
  const MaintenanceResult result = DeleteYear("1975.5", enc.work);
  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  EXPECT_EQ(enc.prompt.History()[0].text, "Delete all found records for 1975.5?");
  EXPECT_TRUE(enc.Unchanged());
}

TEST(EncyclopediaDeleteYear, NoToEitherQuestionChangesNothing) {
  // noAt is the index of the question answered No. For 1, a Yes is queued ahead of it and two
  // boxes are shown; for 0 there is just one, since the second question is not asked.
  for (const int noAt : {0, 1}) {
    ThreeYears enc;
    if (noAt == 1) enc.prompt.Script(PromptAnswer::Yes);
    enc.prompt.Script(PromptAnswer::No);
    EXPECT_EQ(DeleteYear("1975", enc.work).outcome, MaintenanceOutcome::Declined);
    EXPECT_EQ(enc.prompt.History().size(), static_cast<std::size_t>(noAt + 1));
    EXPECT_TRUE(enc.Unchanged());
  }
}

// The caption takes the number at the start of the text: 1975x gives 1975, and x, which has none,
// gives 0. An empty box leaves the bare word.
TEST(EncyclopediaDeleteYear, ButtonCaptionFollowsTheNumberTyped) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"", "Delete"},
                                                                  {"1975", "Delete 1975?"},
                                                                  {"1975x", "Delete 1975?"},
                                                                  {"1975.5", "Delete 1975.5?"},
                                                                  {"x", "Delete 0?"}};
  for (const auto& [typed, caption] : cases) EXPECT_EQ(DeleteYearCaption(typed), caption) << typed;
}

TEST(EncyclopediaDeleteFound, BlanksExactlyTheListedPlayerSeasons) {
  EncyclopediaRoot enc;
  std::vector<test::SeasonFixture> seasons(15);
  enc.AddPlayers(seasons);
  // The order of the rows must not matter, so 15 comes first. The numbers 4, 8 and 13 are missing
  // and must survive.
  const std::vector<int> listed = {15, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 14};  // re-sorted rows
  const MaintenanceResult result = DeleteFoundRecords(EncyclopediaTab::Players, listed, enc.work);
  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  // One question and no closing message, unlike deleting by year.
  ASSERT_EQ(enc.prompt.History().size(), 1U);
  EXPECT_TRUE(enc.prompt.History()[0] == (Shown{"Delete Found Record(s)", "Delete 12 Record(s)?"}));
  std::vector<int> kept;
  ForEachPlayerSeason(enc.Files().player, [&](int k, std::span<const std::uint8_t> block) {
    // Blanked seasons are still visited and keep their numbers; the zero at byte 2 tells them
    // apart.
    if (block[2] != 0) kept.push_back(k);
    return true;
  });
  EXPECT_EQ(kept, (std::vector<int>{4, 8, 13}));
}

// The Teams tab's rows are team-season numbers: blanking the player-seasons
// of those numbers would destroy unrelated players.
TEST(EncyclopediaDeleteFound, TeamRowsOrNoRowsAreRefused) {
  ThreeYears enc;
  // Both numbers also exist as player-seasons, so blanking the wrong file would show in
  // Unchanged().
  const std::vector<int> rows = {1, 2};
  EXPECT_EQ(DeleteFoundRecords(EncyclopediaTab::Teams, rows, enc.work).outcome, MaintenanceOutcome::Refused);
  EXPECT_EQ(DeleteFoundRecords(EncyclopediaTab::Players, {}, enc.work).outcome, MaintenanceOutcome::Refused);
  EXPECT_EQ(EncyclopediaMaintenanceTextsOf(enc.prompt),
            (std::vector<std::string>{"Invalid Choice! | No Records Found!", "Invalid Choice! | No Records Found!"}));
  EXPECT_TRUE(enc.Unchanged());
}

TEST(EncyclopediaDeleteCurrent, AsksTwiceThenEmptiesPlayerAndTeamFilesOnly) {
  ThreeYears declined;
  // Queued answers are used in order: Yes to the first question, No to the second.
  declined.prompt.Script(PromptAnswer::Yes);
  declined.prompt.Script(PromptAnswer::No);
  EXPECT_EQ(DeleteCurrentEncyclopedia(declined.work).outcome, MaintenanceOutcome::Declined);
  EXPECT_TRUE(declined.Unchanged());

  ThreeYears enc;
  // Thirty arbitrary bytes in the career file, which must outlast the erasing.
  WriteAtCuttingBack(enc.Files().career, 0, std::vector<std::uint8_t>(30, 7));
  const MaintenanceResult result = DeleteCurrentEncyclopedia(enc.work);
  EXPECT_EQ(result.outcome, MaintenanceOutcome::Done);
  // Both boxes are questions; no third one follows once the files are emptied.
  EXPECT_EQ(EncyclopediaMaintenanceTextsOf(enc.prompt),
            (std::vector<std::string>{
                "Delete the entire encyclopedia: FbEncyclopedia? | Delete the entire encyclopedia: FbEncyclopedia?",
                "Encyclopedia Erased! | Confirm...Delete the entire encyclopedia: FbEncyclopedia?"}));
  // The player file is emptied but not removed, and the rebuilt list therefore says None.
  EXPECT_TRUE(std::filesystem::exists(enc.Files().player));
  EXPECT_EQ(FileLength(enc.Files().player), 0U);
  EXPECT_EQ(FileLength(enc.Files().team), 0U);
  EXPECT_EQ(FileLength(enc.Files().career), 30U);
  ASSERT_TRUE(result.seasons);
  EXPECT_EQ(result.seasons->entries, std::vector<std::string>{"None"});
}

}  // namespace
}  // namespace fb
