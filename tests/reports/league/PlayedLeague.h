#pragma once
// A generated league opened as the program opens a season, after its first
// weeks were autoplayed headless with every save: the league the league
// reports are checked on. The shared one (eight teams, four weeks) is built
// once per test program; tests only read it. Tests that change files make
// one of their own.

#include <cstdint>

#include "support/DemoSeason.h"

namespace fb::test {

class PlayedLeague : public DemoSeason {
 public:
  static constexpr int kTeams = 8;
  static constexpr int kWeeksPlayed = 4;

  static PlayedLeague& Shared() {
    static PlayedLeague* league = new PlayedLeague(kTeams, kWeeksPlayed);
    return *league;
  }

  PlayedLeague(int teams, int weeksPlayed) : DemoSeason(teams, kLeagueSeed) {
    if (weeksPlayed == 0) return;
    MarkWeeks(weeksPlayed);
    played = Play(kPlaySeed).played;
    Open();
  }

  int played = 0;

 private:
  static constexpr std::uint64_t kLeagueSeed = 28;
  static constexpr std::uint64_t kPlaySeed = 2028;
};

}  // namespace fb::test
