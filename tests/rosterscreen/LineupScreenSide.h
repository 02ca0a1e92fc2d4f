#pragma once
// The roster screen's lineup pages on real teams: team 1 of a generated 2017
// league loaded as the screen loads a team (LoadTeam, then BuildGameLineups),
// and teams 1 and 2 of the same league in a running game for game lineup
// mode. The league is generated and loaded once; every screen side works on
// a copy of its own.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Game.h"
#include "platform/Prompt.h"
#include "platform/TextTrim.h"
#include "rosterscreen/RosterContext.h"
#include "store/FormationLineups.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/PreparedLeague.h"
#include "team/TeamLoad.h"

namespace fb::test {

struct LoadedLineupTeams {
  std::unique_ptr<PlaySide> managed;
  std::unique_ptr<Game> game;
};

inline const LoadedLineupTeams& LoadedLineupTeamsOnce() {
  static const LoadedLineupTeams loaded = [] {
    PreparedLeague prepared;
    LoadedLineupTeams out;
    out.managed = std::make_unique<PlaySide>();
    TeamLoadContext context{prepared.league.Folder(), prepared.rules, prepared.teams->TeamCities,
                            *prepared.parks,          *prepared.era,  prepared.prompt};
    if (!LoadTeam(*out.managed, 1, context)) throw std::runtime_error("team 1 did not load");
    BuildGameLineups(*out.managed, {});
    out.game = std::make_unique<Game>();
    if (!prepared.Load(*out.game, 1, 2)) throw std::runtime_error("the game's teams did not load");
    out.game->situation.CoachControl = {' ', 'H', 'H', 'C', 'C'};
    return out;
  }();
  return loaded;
}

// One showing of the screen: its own program, league, prompt and side.
class LineupScreenSide {
 public:
  // Team management mode on team 1.
  LineupScreenSide() : LineupScreenSide(nullptr, 1) {}

  // Game lineup mode on side `sideNumber` of the running game.
  static std::unique_ptr<LineupScreenSide> InGame(int sideNumber) {
    auto game = std::make_unique<Game>(*LoadedLineupTeamsOnce().game);
    return std::unique_ptr<LineupScreenSide>(new LineupScreenSide(std::move(game), sideNumber));
  }

  LineupScreenSide(const LineupScreenSide&) = delete;
  LineupScreenSide& operator=(const LineupScreenSide&) = delete;

  PlaySide& Side() { return context.side; }
  PlayerBlock& Block(int slot) { return Side().players[slot]; }

  // The first player of the team whose trimmed offensive (or defensive)
  // position is `code`, after `after`; 0 when there is none.
  int Find(std::string_view code, bool defense = false, int after = 0) {
    for (int p = after + 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerRecord& player = Side().players[p].player;
      if (player.teamNumber != Side().teamNumber) continue;
      if (TrimBlanks(defense ? player.defensePosition : player.offensePosition) == code) return p;
    }
    return 0;
  }

  ProgramState program;
  League league;
  ScriptedPrompt prompt{PromptAnswer::Yes};
  std::unique_ptr<PlaySide> ownSide;
  std::unique_ptr<Game> game;
  int beeps = 0;
  RosterContext context;

 private:
  LineupScreenSide(std::unique_ptr<Game> running, int sideNumber)
      : ownSide(running ? nullptr : std::make_unique<PlaySide>(*LoadedLineupTeamsOnce().managed)),
        game(std::move(running)),
        context{program,
                league,
                prompt,
                game ? game->Side(sideNumber) : *ownSide,
                sideNumber,
                game.get(),
                [this] { ++beeps; }} {
    if (game) {
      program.GameInProgress = true;
      program.GameStarted = true;
      game->modes.GameStarted = true;
    }
  }
};

}  // namespace fb::test
