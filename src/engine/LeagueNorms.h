#pragma once
// The league-wide figures the norms of a game are drawn from: every league
// team's players, their real and replay-season attempts and results in each
// norm category, and every team's replay plays and games. Reading 192 roster
// files at each game start is slow, so the caller keeps one LeagueNorms for
// the open league, scans it once and refreshes the two teams of a game after
// the game is saved; a refreshed cache equals a fresh scan.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/LeagueChanges.h"
#include "store/LeagueTypes.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"

namespace fb {

// The norm categories in the order their adjustments are computed. Inside and
// outside runs sample the rushing figures of some runners.
enum class NormCategory : int {
  Rush,
  InsideRun,
  OutsideRun,
  Completion,
  Interception,
  Sack,
  PassYards,
  InterceptionReturn,
  PuntReturn,
  KickReturn,
  PuntDistance,
  FieldGoal,
  Count
};
inline constexpr int kNormCategoryCount = static_cast<int>(NormCategory::Count);

// The adjustments the run, pass and kick formulas add; all 0 unless computed.
struct NormAdjustments {
  std::array<double, kNormCategoryCount> adjust{};
  double LeaguePlaysPerGame = 0;

  double& operator[](NormCategory k) { return adjust[static_cast<std::size_t>(k)]; }
  double operator[](NormCategory k) const { return adjust[static_cast<std::size_t>(k)]; }
  bool operator==(const NormAdjustments&) const = default;
};

// One player's attempts and results of a category in one season.
struct NormFigure {
  int attempts = 0;
  int results = 0;
  bool operator==(const NormFigure&) const = default;
};

// The categories a player's statistics line feeds directly (inside and
// outside runs reuse the rushing figures).
enum class NormStat : int {
  Rush,
  Completion,
  Interception,
  Sack,
  PassYards,
  Return,
  PuntReturn,
  KickReturn,
  Punt,
  FieldGoal,
  Count
};
inline constexpr int kNormStatCount = static_cast<int>(NormStat::Count);

NormFigure NormFigureOf(const PlayerStatLine& line, NormStat stat);

struct NormPlayer {
  std::string rushingStyle;
  int seasonYear = 0;  // of his real season, 0 when the line holds none
  std::array<NormFigure, kNormStatCount> real{};
  std::array<NormFigure, kNormStatCount> replay{};
  bool operator==(const NormPlayer&) const = default;
};

struct NormTeam {
  bool present = false;  // the slot has a city
  std::string levelCode;
  int seasonYear = 0;
  int gamesPlayed = 0;  // won + lost + tied
  int plays = 0;        // own and opponents' rushes, passes and sacks
  // The players whose team byte is this team's, in slot order.
  std::vector<NormPlayer> players;
  // The file that could not be read and why; empty when the team was read.
  std::string unreadable;
  bool operator==(const NormTeam&) const = default;
};

struct LeagueNorms {
  std::vector<NormTeam> teams = std::vector<NormTeam>(kTeamSlotCount + 1);
  bool operator==(const LeagueNorms&) const = default;
};

// Reads TEAMS and every roster of the cities' slots. A file that cannot be
// read contributes nothing, as an empty roster would, and is named in its
// team's `unreadable`.
LeagueNorms ScanLeagueNorms(const std::filesystem::path& leagueFolder, const TeamCityTable& cities);

// Every file a scan could not read, with why, in team order.
std::vector<std::string> UnreadableNormFiles(const LeagueNorms& norms);

// Reads team `teamNumber` again, after its game was saved.
void RefreshLeagueNormsTeam(LeagueNorms& norms, const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                            int teamNumber);

// The open league's norms, read once and kept up to date: whatever writes a
// roster notes the team in the league's changes (the end of a game, a trade,
// an edit, the draft, an import), and whatever rewrites TEAMS or swaps
// rosters wholesale notes the whole league; the next Get reads those teams,
// or the league, afresh. A refreshed cache equals a fresh scan. Given a
// prompt, each full scan that skips files says which, once.
class LeagueNormsCache {
 public:
  // Follows the writes `league` notes.
  LeagueNormsCache(std::filesystem::path leagueFolder, const League& league, Prompt* prompt = nullptr)
      : folder_(std::move(leagueFolder)),
        cities_(&league.teams.TeamCities),
        prompt_(prompt),
        changes_(&league.changes) {}
  // Follows only the writes it is told of.
  LeagueNormsCache(std::filesystem::path leagueFolder, const TeamCityTable& cities, Prompt* prompt = nullptr)
      : folder_(std::move(leagueFolder)), cities_(&cities), prompt_(prompt) {}
  // A cache over norms already read (tests, the league tools).
  explicit LeagueNormsCache(LeagueNorms norms) : norms_(std::move(norms)), scanned_(true) {}

  const LeagueNorms& Get();
  // Runs `each` for every index below `count`, on as many threads as it has,
  // and returns once every call has returned (rethrowing a call's failure).
  using Spread = std::function<void(std::size_t count, const std::function<void(std::size_t)>& each)>;
  // As Get, with the teams to read (every slot for a first scan) read through
  // `spread`: each team's figures go to its own place, so the norms are the
  // same however the reads are spread.
  const LeagueNorms& Get(const Spread& spread);
  void TeamWritten(int teamNumber);
  void Invalidate() { scanned_ = folder_.empty() ? scanned_ : false; }

 private:
  std::filesystem::path folder_;
  const TeamCityTable* cities_ = nullptr;
  Prompt* prompt_ = nullptr;
  const LeagueChanges* changes_ = nullptr;
  // The generation of `changes_` the norms have caught up with.
  std::uint64_t seen_ = 0;
  LeagueNorms norms_;
  bool scanned_ = false;
};

// The league's offensive plays per team and game, 0 with fewer than 10 team
// games.
double LeaguePlaysPerGame(const LeagueNorms& norms);

// The drift adjustments for a game whose visitor plays season
// `visitorSeasonYear`. Draws from the program's generator in the rules'
// order: two per league player (inside, outside), the gate, the weight and
// the clamp scale. A category without attempts keeps 0.
void ComputeNormAdjustments(const LeagueNorms& norms, int visitorSeasonYear, const EraTables& era,
                            NormAdjustments& out);

}  // namespace fb
