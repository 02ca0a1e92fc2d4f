#include "store/LeagueChanges.h"

#include <algorithm>

namespace fb {

LeagueChanges::LeagueChanges(const LeagueChanges& other) {
  std::scoped_lock lock(other.mutex_);
  generation_ = other.generation_;
  rewrittenAt_ = other.rewrittenAt_;
  writtenAt_ = other.writtenAt_;
}

LeagueChanges& LeagueChanges::operator=(const LeagueChanges& other) {
  if (this == &other) return *this;
  std::scoped_lock lock(mutex_, other.mutex_);
  // A league replaced in place (a season switch) is news to every reader of
  // the old one: the generation only grows, and the whole league counts as
  // rewritten.
  generation_ = std::max(generation_, other.generation_) + 1;
  rewrittenAt_ = generation_;
  writtenAt_ = other.writtenAt_;
  return *this;
}

void LeagueChanges::TeamWritten(int teamNumber) {
  std::scoped_lock lock(mutex_);
  ++generation_;
  // A team number outside the league's slots has no figures to follow; the
  // whole league is read again rather than a change going unseen.
  if (teamNumber < kFirstTeamNumber || teamNumber > kLastTeamNumber)
    rewrittenAt_ = generation_;
  else
    writtenAt_[static_cast<std::size_t>(teamNumber)] = generation_;
}

void LeagueChanges::LeagueRewritten() {
  std::scoped_lock lock(mutex_);
  rewrittenAt_ = ++generation_;
}

LeagueChanges::Since LeagueChanges::ChangesSince(std::uint64_t generation) const {
  std::scoped_lock lock(mutex_);
  Since since;
  since.generation = generation_;
  since.wholeLeague = rewrittenAt_ > generation;
  if (!since.wholeLeague)
    for (int t = kFirstTeamNumber; t <= kLastTeamNumber; ++t)
      if (writtenAt_[static_cast<std::size_t>(t)] > generation) since.teams.push_back(t);
  return since;
}

}  // namespace fb
