/*
 * Checks which folder picked by the user counts as a season: the answer is its bare name, or
 * nothing together with one message asking for another choice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "office/SeasonSelection.h"
#include "platform/Prompt.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

TEST(SeasonSelection, OnlyAFolderDirectlyInTheSeasonsFolderIsASeason) {
  test::TempFolder root;
  const fs::path seasons = root / "Seasons";
  fs::create_directories(seasons / "MySeasons");
  fs::create_directories(seasons / "FB1985" / "Inner");
  fs::create_directories(root / "Elsewhere");
  fs::create_directory_symlink(root / "Elsewhere", seasons / "Linked");

  // A trailing separator doesn't matter, as "FB1985/" shows. "FB1985/.." is the seasons folder
  // itself, and "Linked" lies in the right place but leads elsewhere, so both are refused.
  // "MySeasons" guards against matching by the end of the path.
  const std::vector<std::pair<fs::path, std::optional<std::string>>> cases = {
      {seasons, std::nullopt},
      {seasons / "", std::nullopt},
      {root / "seasons", std::nullopt},
      {seasons / "MySeasons", "MySeasons"},
      {seasons / "FB1985" / "", "FB1985"},
      {seasons / "FB1985" / "Inner", std::nullopt},
      {seasons / "FB1985" / "..", std::nullopt},
      {seasons / "Missing", std::nullopt},
      {seasons / "Linked", std::nullopt},
      {root / "Elsewhere", std::nullopt},
  };
  for (const auto& [chosen, expected] : cases) {
    ScriptedPrompt prompt;
    EXPECT_EQ(ChosenSeasonName(chosen, seasons, prompt), expected) << chosen;
    if (expected) {
      EXPECT_TRUE(prompt.History().empty());
    } else {
      ASSERT_EQ(prompt.History().size(), 1u) << chosen;
      EXPECT_EQ(prompt.History()[0].text, "Please select a season or hit cancel.");
    }
  }
}

}  // namespace
}  // namespace fb
