// The exported game file's name and layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "office/GameFile.h"
#include "platform/Prompt.h"

namespace fb {
namespace {

TEST(GameFile, NamesCarryTheWeekInTwoDigitsAndTheScoreLine) {
  struct Case {
    int week;
    std::string score;
    std::optional<std::string> name;
  };
  for (const Case& c : std::vector<Case>{
           {3, "VIS 21 HOM 14", "Week 03 VIS 21 HOM 14.XBX"},
           {12, "  VIS 0 HOM 3  ", "Week 12 VIS 0 HOM 3.XBX"},
           {5, "../ 7 C:\\ 3", "Week 05 .. 7 C 3.XBX"},
       }) {
    EXPECT_EQ(ExportedGameFileName(c.week, c.score), c.name) << c.score;
  }
}

// Without film the box score is returned unchanged. With film, the gap between the box's 225000
// bytes and kExportedFilmAt starts with a zero, and the film follows at that fixed position.
TEST(GameFile, AGameWithoutFilmIsItsBoxScoreAlone) {
  const std::vector<std::uint8_t> box(225000, 9);
  EXPECT_EQ(BuildExportedGame(box, {}), box);
  const std::vector<std::uint8_t> film(1800, 4);
  const auto withFilm = BuildExportedGame(box, film);
  ASSERT_EQ(withFilm.size(), kExportedFilmAt + 1800);
  EXPECT_EQ(withFilm[224999], 9);
  EXPECT_EQ(withFilm[225000], 0);
  EXPECT_EQ(withFilm[kExportedFilmAt], 4);
}

TEST(GameFile, AFileTooShortForABoxScoreIsRefusedByName) {
  ScriptedPrompt prompt;
  // One byte under the minimum, so the limit itself is what is tested.
  const std::vector<std::uint8_t> bytes(kShortestExportedGame - 1, 0);
  EXPECT_FALSE(ReadExportedGame(bytes, "Week 01 A 1 B 2.XBX", prompt));
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].text, "Week 01 A 1 B 2.XBX is an invalid file!");
}

}  // namespace
}  // namespace fb
