#pragma once
// A team of a generated league loaded as the roster screen loads it, with
// the set-up a first start makes. Tests add a few players of their own in
// the team's free slots to check exact figures beside the real roster.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/Paths.h"
#include "rosterscreen/PlayerViews.h"
#include "store/ProgramSetup.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"

namespace fb::test {

class PlayerViewsFixture : public ::testing::Test {
 protected:
  static constexpr int kTeam = 2;

  static void SetUpTestSuite() {
    season_ = new DemoSeason(4, 11);
    // The set-up record as a first start writes it: the defaults of every
    // roster option.
    const auto setup = LoadProgramSetup(season_->program.folders, season_->program.screen, season_->prompt);
    ASSERT_TRUE(setup.has_value());
    firstStartSetup_ = new ProgramSetupRecord(setup->record);
  }

  static void TearDownTestSuite() {
    delete firstStartSetup_;
    delete season_;
    firstStartSetup_ = nullptr;
    season_ = nullptr;
  }

  void SetUp() override {
    ProgramState& program = season_->program;
    program.setup.record = *firstStartSetup_;
    program.GameInProgress = false;
    side = std::make_unique<PlaySide>();
    TeamLoadContext load{
        program.setup.LeagueFolder, season_->season.rules, season_->season.teams.TeamCities, program.parks,
        program.eraTables,          season_->prompt};
    ASSERT_TRUE(LoadTeam(*side, kTeam, load));
  }

  ProgramState& Program() { return season_->program; }
  ProgramSetupRecord& Options() { return season_->program.setup.record; }

  RosterContext Context(Game* game = nullptr) {
    return RosterContext{season_->program, season_->season, season_->prompt, *side, 1, game, {}};
  }

  // The window and screen the widths were drawn for: no scaling at all.
  static constexpr PlayerViewFrame kDesignFrame{14400, 1.77};

  TextGrid View(int tab, const PlayerViewFrame& frame = kDesignFrame) {
    RosterContext context = Context();
    return BuildPlayerView(context, tab, frame);
  }

  // A player of the team in its first free slot: the given positions, no
  // statistics, fresh and healthy.
  int AddPlayer(std::string_view shortName, std::string_view offense, std::string_view defense = "",
                std::string_view special = "") {
    int slot = 1;
    while (slot <= kMaxPlayerSlot && side->players[slot].player.teamNumber != 0) ++slot;
    EXPECT_LE(slot, kMaxPlayerSlot) << "the team has no free slot";
    PlayerBlock block;
    block.player.teamNumber = static_cast<std::uint8_t>(side->teamNumber);
    block.player.shortName = std::string(shortName);
    block.player.offensePosition = std::string(offense);
    block.player.defensePosition = std::string(defense);
    block.player.specialTeamsPosition = std::string(special);
    block.player.age = 25;
    block.player.salary = 750;
    block.depth.durabilityRating = 5;
    side->players[slot] = block;
    side->shortNames[slot] = std::string(shortName);
    side->lastNames[slot] = std::string(shortName.substr(0, shortName.find(',')));
    side->fatigueMeter[slot] = 100;
    return slot;
  }

  PlayerStatLine& Real(int slot) { return side->players[slot].realSeason; }

  // The row of `slot`; fails the test when the grid does not list him.
  static const std::vector<std::string>& RowOf(const TextGrid& grid, int slot) {
    static const std::vector<std::string> none;
    for (std::size_t r = 0; r < grid.rowSlots.size(); ++r)
      if (grid.rowSlots[r] == slot) return grid.rows[r];
    ADD_FAILURE() << "slot " << slot << " is not listed";
    return none;
  }

  static bool Lists(const TextGrid& grid, int slot) {
    for (const int listed : grid.rowSlots)
      if (listed == slot) return true;
    return false;
  }

  static std::vector<std::string> Headings(const TextGrid& grid) {
    std::vector<std::string> headings;
    for (const GridColumn& column : grid.columns) headings.push_back(column.heading);
    return headings;
  }

  std::unique_ptr<PlaySide> side;

 private:
  static inline DemoSeason* season_ = nullptr;
  static inline ProgramSetupRecord* firstStartSetup_ = nullptr;
};

}  // namespace fb::test
