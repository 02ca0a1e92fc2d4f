#pragma once
// The roster screen's context around the fixture side, held in memory, with
// a data root and league folder of its own for the parts that read or write
// files. Golden copies of the reports sit in golden/ beside these tests.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "rosterscreen/RosterContext.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "support/FixtureSide.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"

namespace fb::test {

struct RosterDesk {
  RosterDesk() {
    program->DataRootFolder = root.Path();
    program->setup.LeagueFolder = root.Path() / "League";
    program->PhotoFolder = root.Path() / "PlayerPhotos";
    std::filesystem::create_directories(program->setup.LeagueFolder);
    std::filesystem::create_directories(program->PhotoFolder);
    league->teams.TeamCities[kFixtureTeamNumber] = side->team.city;
  }

  RosterContext Context() { return RosterContext{*program, *league, prompt, *side, 1, nullptr, {}}; }

  // Leaves the fixture's first `count` players on the team and empties the
  // other slots.
  void KeepPlayers(int count) {
    for (int slot = count + 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot] = PlayerBlock{};
  }

  TempFolder root;
  std::unique_ptr<ProgramState> program = std::make_unique<ProgramState>();
  std::unique_ptr<League> league = std::make_unique<League>();
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>(MakeFixtureSide());
};

inline void ExpectRosterReportMatchesGolden(std::string_view name, const std::vector<std::string>& lines) {
  ExpectMatchesGoldenIn(
      FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/rosterscreen/golden"), name,
      ReportFileText(lines));
}

}  // namespace fb::test
