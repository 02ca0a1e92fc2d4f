#pragma once
// What has been written to the open league's rosters and team records, for
// whatever keeps figures read from them (the league norms of a game). Every
// writer notes its team, or the whole league when it rewrites TEAMS or swaps
// rosters wholesale; a reader remembers the generation it last caught up
// with and asks what changed since. Writers run on the window thread and the
// games on the game thread, so each call takes the lock.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "store/LeagueTypes.h"

namespace fb {

class LeagueChanges {
 public:
  LeagueChanges() = default;
  LeagueChanges(const LeagueChanges& other);
  LeagueChanges& operator=(const LeagueChanges& other);

  void TeamWritten(int teamNumber);
  void LeagueRewritten();

  struct Since {
    bool wholeLeague = false;
    std::vector<int> teams;  // in team order
    std::uint64_t generation = 0;
  };
  Since ChangesSince(std::uint64_t generation) const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t generation_ = 0;
  std::uint64_t rewrittenAt_ = 0;
  std::array<std::uint64_t, kLastTeamNumber + 1> writtenAt_{};
};

}  // namespace fb
