#pragma once
// The fixture side of the ratings page's tests: the 1985 fixture roster in
// side 1 with its names split and its season factors worked out against
// the built-in era table, and a card context for any of its slots.

#include <string_view>

#include "platform/Prompt.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/SeasonFactors.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"
#include "team/PlayerNames.h"

namespace fb::test {

inline constexpr GridRgb kFixtureTextColor = 0x00FFFF;
inline constexpr GridRgb kFixtureBackColor = 0x800000;

struct RatingsCardFixture {
  RatingsCardFixture() {
    TempFolder eraFolder;
    LoadLeagueEraTable(eraFolder.Path(), program.eraTables);
    side.misc.primaryColor = kFixtureTextColor;
    side.misc.secondaryColor = kFixtureBackColor;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(side, slot);
    Refigure();
  }

  // After a test changes a player's real season.
  void Refigure() { ComputePlayerLossFactors(side, program.eraTables); }

  PlayerCardContext Context(int slot) { return {program, league, prompt, side, 1, slot}; }
  PlayerCardContext Context(std::string_view lastName) { return Context(FixtureSlot(lastName)); }

  // The side of a player from outside the rosters: no team, his block in
  // slot 1.
  PlayerCardContext OutsideContext(const PlayerBlock& block) {
    outside = PlaySide{};
    outside.players[1] = block;
    PlayerCardContext context{program, league, prompt, outside, 1, 1};
    context.outsidePlayer = true;
    return context;
  }

  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  PlaySide side = MakeFixtureSide();
  PlaySide outside;
};

}  // namespace fb::test
