/*
 * Ranks the teams of a season: the order in each division, then the wild card order and the seeds
 * in each playoff conference. Team records give each team a ranking value, and the results file
 * gives counters, season series and strength measures; these go into a StandingsTable and a
 * RankingData that the later stages read. A Ranker then fills places one at a time, sending teams
 * with equal values through a list of tiebreak steps until one step names a single team. Divisions
 * must be ranked first, because wild cards and seeds are drawn from the division places.
 */
#include "season/Standings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/GameResults.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

// A game number is an Integer, so a results file holds at most two records
// for each of 32767 games.
constexpr std::uintmax_t kMaxResultsFileLength = std::uintmax_t{2} * 32767 * GameResultRecord::kLength;
// A results file whose last record is cut short still counts it once 4 of
// its 40 bytes are there.
constexpr double kPartialRecordRounding = 0.9;

constexpr double kPercentageScale = 100000;
constexpr double kSplitScale = 10000;
constexpr double kNoGamesValue = 0.5;
// Added to net points so that a team outscored over the season still stays well above kStepFloor:
// 100 points down after 16 games gives (-100 + 10000) / 17, about 582.35.
constexpr double kNetPointsBase = 10000;
constexpr double kTouchdownYardageBase = 1000;

// A highest-value step counts only values above its floor, a lowest-value
// step only values below the ceiling.
constexpr double kStepFloor = -99;
// For steps whose values can lie far below zero: an average of -120 points a game would not count
// under kStepFloor, but does with this floor.
constexpr double kLowStepFloor = -999;
constexpr double kStepCeiling = 99999;
constexpr int kCommonGamesMinimum = 4;

struct Split {
  int won = 0;
  int lost = 0;
  int tied = 0;
  int Games() const { return won + lost + tied; }
  void Add(const Split& other) {
    won += other.won;
    lost += other.lost;
    tied += other.tied;
  }
};

// No games counts as an even record. A tie is half a win, so 9-6-1 gives 9.5 / 16 = 0.59375.
double Percentage(const Split& s) { return s.Games() == 0 ? kNoGamesValue : (s.won + s.tied / 2.0) / s.Games(); }

// The percentage dominates and the margin separates equal percentages: 4-2 gives about 6666.67 +
// 2, and 2-1 about 6666.67 + 1. A team without such games gets 5000, the same as a 3-3 team. Ties
// count as half a win here whatever the rules year.
double SplitValue(int won, int lost, int tied) {
  const Split s{won, lost, tied};
  return kSplitScale * Percentage(s) + (won + tied / 2.0) - lost;
}

enum class CommonFilter {
  None,
  Conference,                // opponents of the tie's conference
  ConferenceWithEqualValue,  // ... whose ranking value equals the tied teams'
};

// Who a step compares: all tied teams, or only those still in contention.
enum class Participants { All, InContention };

struct StepRule {
  StandingsStep step;
  Participants participants = Participants::All;
  CommonFilter filter = CommonFilter::None;
  // Counted in the team's own games, not in opponents: two games against one shared opponent count
  // as two. One participant below the minimum cancels the step for the whole tie.
  int minimumCommonGames = 0;
  double floor = kStepFloor;
};

// Leaves out of the comparison the tied teams that Contention has ruled out.
constexpr StepRule Weighted(StandingsStep step) { return {step, Participants::InContention}; }

// Steps are tried from the top until one leaves a single best team. LastTeam always does, so each
// sequence must end with it; otherwise Order could fall back on the first tied team and log it as
// decided by ranking value.
constexpr std::array kDivisionPairSequence = {
    StepRule{StandingsStep::HeadToHead},
    StepRule{StandingsStep::DivisionRecord},
    StepRule{StandingsStep::CommonGames},
    StepRule{StandingsStep::ConferenceRecord},
    StepRule{StandingsStep::StrengthOfVictory},
    StepRule{StandingsStep::StrengthOfSchedule},
    StepRule{StandingsStep::RestrictedPointsRanking},
    StepRule{StandingsStep::LeaguePointsRanking},
    StepRule{StandingsStep::NetPointsPerGame},
    StepRule{StandingsStep::TouchdownYardageIndex},
    StepRule{StandingsStep::LastTeam},
};

// For three or more teams head-to-head is a percentage, since they need not have met equally often
// and a count of wins would favour the team with more games inside the group.
constexpr std::array kDivisionGroupSequence = {
    StepRule{StandingsStep::HeadToHeadPercentage},
    StepRule{StandingsStep::DivisionRecord},
    StepRule{StandingsStep::CommonGames},
    StepRule{StandingsStep::ConferenceRecord},
    StepRule{StandingsStep::StrengthOfVictory},
    StepRule{StandingsStep::StrengthOfSchedule},
    StepRule{StandingsStep::RestrictedPointsRanking},
    StepRule{StandingsStep::LeaguePointsRanking},
    StepRule{StandingsStep::NetPointsPerGame},
    StepRule{StandingsStep::TouchdownYardageIndex},
    StepRule{StandingsStep::LastTeam},
};

// For two wild card candidates from different divisions: there is no division record step, and
// common games decide only if both teams have at least four of them.
constexpr std::array kTwoDivisionSequence = {
    StepRule{StandingsStep::HeadToHead},
    StepRule{StandingsStep::ConferenceRecord},
    StepRule{StandingsStep::CommonGames, Participants::All, CommonFilter::None, kCommonGamesMinimum},
    StepRule{StandingsStep::StrengthOfVictory},
    StepRule{StandingsStep::StrengthOfSchedule},
    StepRule{StandingsStep::RestrictedPointsRanking},
    StepRule{StandingsStep::LeaguePointsRanking},
    StepRule{StandingsStep::ConferenceNetPoints, Participants::All, CommonFilter::None, 0, kLowStepFloor},
    StepRule{StandingsStep::NetPointsPerGame},
    StepRule{StandingsStep::TouchdownYardageIndex},
    StepRule{StandingsStep::LastTeam},
};

// A sweep is looked for among all the tied teams; the steps after it compare those still in
// contention. LastTeam considers all of them again.
constexpr std::array kWildCardGroupSequence = {
    StepRule{StandingsStep::HeadToHeadSweep},
    Weighted(StandingsStep::ConferenceRecord),
    StepRule{StandingsStep::CommonGames, Participants::InContention, CommonFilter::ConferenceWithEqualValue,
             kCommonGamesMinimum},
    Weighted(StandingsStep::StrengthOfVictory),
    Weighted(StandingsStep::StrengthOfSchedule),
    Weighted(StandingsStep::RestrictedPointsRanking),
    Weighted(StandingsStep::LeaguePointsRanking),
    Weighted(StandingsStep::NetPointsPerGame),
    Weighted(StandingsStep::TouchdownYardageIndex),
    StepRule{StandingsStep::LastTeam},
};

constexpr std::array kSeedPairSequence = {
    StepRule{StandingsStep::HeadToHead},
    StepRule{StandingsStep::ConferenceRecord},
    StepRule{StandingsStep::CommonGames, Participants::All, CommonFilter::Conference, kCommonGamesMinimum},
    StepRule{StandingsStep::StrengthOfVictory},
    StepRule{StandingsStep::StrengthOfSchedule},
    StepRule{StandingsStep::RestrictedPointsRanking},
    StepRule{StandingsStep::LeaguePointsRanking},
    StepRule{StandingsStep::ConferenceNetPoints, Participants::All, CommonFilter::None, 0, kLowStepFloor},
    StepRule{StandingsStep::NetPointsPerGame},
    StepRule{StandingsStep::TouchdownYardageIndex},
    StepRule{StandingsStep::LastTeam},
};

// Unlike the wild card group, common opponents may come from any conference and need not share the
// tied teams' ranking value.
constexpr std::array kSeedGroupSequence = {
    StepRule{StandingsStep::HeadToHeadSweep},
    StepRule{StandingsStep::ConferenceRecord, Participants::InContention, CommonFilter::None, 0, kLowStepFloor},
    StepRule{StandingsStep::CommonGames, Participants::InContention, CommonFilter::None, kCommonGamesMinimum},
    Weighted(StandingsStep::StrengthOfVictory),
    Weighted(StandingsStep::StrengthOfSchedule),
    Weighted(StandingsStep::RestrictedPointsRanking),
    Weighted(StandingsStep::LeaguePointsRanking),
    Weighted(StandingsStep::NetPointsPerGame),
    Weighted(StandingsStep::TouchdownYardageIndex),
    StepRule{StandingsStep::LastTeam},
};

// Everything a run works out before it fills places. Slot 0 stays unused.
struct RankingData {
  // Set by BuildMap for slots with a non-blank city. The rankings pass over other slots, and they
  // are not taken as common opponents.
  std::array<bool, kTeamSlotCount + 1> inUse{};
  std::vector<TeamRecord> teams = std::vector<TeamRecord>(kTeamSlotCount + 1);
  // results[t][o]: t's own records against o.
  std::vector<std::array<Split, kTeamSlotCount + 1>> results =
      std::vector<std::array<Split, kTeamSlotCount + 1>>(kTeamSlotCount + 1);
  // Counted from the results file, not taken from the team records.
  std::array<int, kTeamSlotCount + 1> gamesPlayed{};
  std::array<double, kTeamSlotCount + 1> divisionValue{};
  std::array<double, kTeamSlotCount + 1> conferenceValue{};
  std::array<double, kTeamSlotCount + 1> strengthOfVictory{};
  std::array<double, kTeamSlotCount + 1> strengthOfSchedule{};
  std::array<double, kTeamSlotCount + 1> conferenceNetPoints{};
  std::array<int, kTeamSlotCount + 1> pointsScoredRank{};
  std::array<int, kTeamSlotCount + 1> pointsAllowedRank{};
  // Rank within the conference for points scored plus the one for points allowed. Low is good, and
  // 2 is the best possible.
  std::array<int, kTeamSlotCount + 1> restrictedPointsRank{};
};

// Team numbers from the results file serve as array indexes, so BuildMeasures checks them with
// this first.
bool ValidSlot(int slot) { return slot >= 1 && slot <= kTeamSlotCount; }

std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

int TeamGames(const TeamRecord& r) { return r.won + r.lost + r.tied; }

// Percentage times 100000 plus wins minus losses: 10-6 gives 62500 + 4 = 62504, and 12-4 ranks
// over 9-3 on the margin. With ties counted, 10-5-1 gives 65625 + 5; with ties ignored the
// percentage is 10 / 15, giving about 66666.67 + 5.
double RankingValue(const TeamRecord& r, int rulesYear) {
  const int games = TeamGames(r);
  // The 0.5 is not scaled, so a team yet to play stands just above teams with a percentage of zero
  // and below those with any higher one.
  if (games == 0) return kNoGamesValue;
  double p = 0;
  if (rulesYear <= kLastYearTiesIgnored)
    p = r.won + r.lost == 0 ? 0 : static_cast<double>(r.won) / (r.won + r.lost);
  else
    p = (r.won + r.tied / 2.0) / games;
  return kPercentageScale * p + r.won - r.lost;
}

// A file that cannot be read counts as empty, and one that is not whole
// games is counted as far as it goes; either way `problem` says so.
std::vector<GameResultRecord> ReadResults(const std::filesystem::path& seasonFolder, std::string& problem) {
  std::vector<GameResultRecord> records;
  const auto path = ResolveInFolder(seasonFolder, kGameResultsFileName);
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(path, kMaxResultsFileLength);
  } catch (const FileError& e) {
    problem = std::string("The game results could not be read, so the standings count no game.\n") + e.what();
    return records;
  }
  // No content at all gives an empty list with `problem` left blank, unlike the failed read above.
  if (!bytes) return records;
  if (bytes->size() % (2 * GameResultRecord::kLength) != 0)
    problem = "The results file " + path.string() + " is " + std::to_string(bytes->size()) +
              " bytes long, not a whole number of games: it is damaged, and the standings may count its games wrongly.";
  // A file of 210 bytes gives 5.25 + 0.9, cut to 6 records; one of 203 bytes gives 5.075 + 0.9,
  // cut to 5.
  const auto count =
      static_cast<std::size_t>(static_cast<double>(bytes->size()) / GameResultRecord::kLength + kPartialRecordRounding);
  records.reserve(count);
  std::array<std::uint8_t, GameResultRecord::kLength> one{};
  for (std::size_t k = 0; k < count; ++k) {
    // Cleared each time so that the missing end of a short last record reads as zero bytes, not as
    // what the record before it left there.
    one.fill(0);
    const std::size_t first = k * GameResultRecord::kLength;
    const std::size_t length = std::min<std::size_t>(GameResultRecord::kLength, bytes->size() - first);
    std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(first), length, one.begin());
    records.push_back(DecodeRecord<GameResultRecord>(one));
  }
  return records;
}

// Depends on `inUse`, so BuildMap must have run. If the read fails, the records stay as
// RankingData created them and the ranking still goes on.
void StandingsReadTeams(const std::filesystem::path& seasonFolder, RankingData& data, std::string& problem) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadRecords(ResolveInFolder(seasonFolder, kTeamsFileName), TeamRecord::kLength, 1, kTeamSlotCount);
  } catch (const FileError& e) {
    problem =
        std::string("The team records could not be read, so every team counts as not having played.\n") + e.what();
    return;
  }
  const std::span<const std::uint8_t> all(bytes);
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (data.inUse[At(t)])
      data.teams[At(t)] = DecodeRecord<TeamRecord>(all.subspan(At(t - 1) * TeamRecord::kLength, TeamRecord::kLength));
}

// Takes the home side's record and credits both teams from it, so it must see each game once. Both
// team numbers must be valid slots, as they index the table unchecked. The home win, loss and tie
// counters change for the home team alone.
void CountResult(StandingsTable& table, const GameResultRecord& home) {
  const int h = home.TeamNumber;
  const int v = home.OpponentNumber;
  StandingsCounters& hc = table.Counters[h];
  StandingsCounters& vc = table.Counters[v];
  const bool division = table.DivisionOfTeam[h] == table.DivisionOfTeam[v];
  const bool conference = table.ConferenceOfTeam[h] == table.ConferenceOfTeam[v];
  if (home.Points > home.OpponentPoints) {
    ++hc.HomeWins;
    if (division) {
      ++hc.DivisionWins;
      ++vc.DivisionLosses;
    }
    if (conference) {
      ++hc.ConferenceWins;
      ++vc.ConferenceLosses;
    }
  } else if (home.Points == home.OpponentPoints) {
    ++hc.HomeTies;
    if (division) {
      ++hc.DivisionTies;
      ++vc.DivisionTies;
    }
    if (conference) {
      ++hc.ConferenceTies;
      ++vc.ConferenceTies;
    }
  } else {
    ++hc.HomeLosses;
    if (division) {
      ++hc.DivisionLosses;
      ++vc.DivisionWins;
    }
    if (conference) {
      ++hc.ConferenceLosses;
      ++vc.ConferenceWins;
    }
  }
}

// A game is on file twice, once from each side. Each record adds to its own team's series,
// strengths and points, so both are needed. Just the home copy goes to CountResult, or division
// and conference games would count double.
void BuildMeasures(const std::vector<GameResultRecord>& records, StandingsTable& table, RankingData& data) {
  std::array<Split, kTeamSlotCount + 1> victories{};
  std::array<Split, kTeamSlotCount + 1> schedule{};
  std::array<int, kTeamSlotCount + 1> conferencePoints{};
  std::array<int, kTeamSlotCount + 1> conferenceGames{};
  for (const GameResultRecord& r : records) {
    const int t = r.TeamNumber;
    const int o = r.OpponentNumber;
    // This also drops a cut-off record whose missing team number was filled in as 0.
    if (!ValidSlot(t) || !ValidSlot(o)) continue;
    if (r.HomeTeamNumber == t) CountResult(table, r);

    Split& versus = data.results[At(t)][At(o)];
    const TeamRecord& opponent = data.teams[At(o)];
    // The opponent's whole season record, added once per meeting: beating a 10-6 team twice adds
    // 20-12 to the victories.
    const Split opponentRecord{opponent.won, opponent.lost, opponent.tied};
    if (r.Points > r.OpponentPoints) {
      ++versus.won;
      victories[At(t)].Add(opponentRecord);
    } else if (r.Points < r.OpponentPoints) {
      ++versus.lost;
    } else {
      ++versus.tied;
    }
    schedule[At(t)].Add(opponentRecord);
    ++data.gamesPlayed[At(t)];
    if (table.ConferenceOfTeam[t] == table.ConferenceOfTeam[o]) {
      conferencePoints[At(t)] += r.Points - r.OpponentPoints;
      ++conferenceGames[At(t)];
    }
  }

  // No games gives 0 here, not the 0.5 of Percentage, so a team without a win gets no credit for
  // strength of victory.
  const auto strength = [](const Split& s) { return s.Games() == 0 ? 0.0 : Percentage(s); };
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!data.inUse[At(t)]) continue;
    const StandingsCounters& c = table.Counters[t];
    data.divisionValue[At(t)] = SplitValue(c.DivisionWins, c.DivisionLosses, c.DivisionTies);
    data.conferenceValue[At(t)] = SplitValue(c.ConferenceWins, c.ConferenceLosses, c.ConferenceTies);
    data.strengthOfVictory[At(t)] = strength(victories[At(t)]);
    data.strengthOfSchedule[At(t)] = strength(schedule[At(t)]);
    data.conferenceNetPoints[At(t)] =
        conferenceGames[At(t)] == 0 ? 0.0 : static_cast<double>(conferencePoints[At(t)]) / conferenceGames[At(t)];
  }
}

// Points per game ranks over the teams in use, best first; equal values, and
// the teams without a game after all others, go in slot order.
void RankPoints(const StandingsTable& table, RankingData& data) {
  std::vector<int> teams;
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (data.inUse[At(t)]) teams.push_back(t);
  const auto rankBy = [&](TeamTotal total, bool mostFirst, std::array<int, kTeamSlotCount + 1>& rank) {
    const auto perGame = [&](int t) {
      const TeamRecord& r = data.teams[At(t)];
      return static_cast<double>(r.Total(total)) / TeamGames(r);
    };
    std::vector<int> order = teams;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const bool aPlayed = TeamGames(data.teams[At(a)]) > 0;
      const bool bPlayed = TeamGames(data.teams[At(b)]) > 0;
      if (aPlayed != bPlayed) return aPlayed;
      // Two teams without a game compare as equal, which keeps their slot order and means perGame
      // never divides by zero games.
      if (!aPlayed) return false;
      return mostFirst ? perGame(a) > perGame(b) : perGame(a) < perGame(b);
    });
    for (std::size_t k = 0; k < order.size(); ++k) rank[At(order[k])] = static_cast<int>(k) + 1;
  };
  rankBy(kPointsScored, true, data.pointsScoredRank);
  rankBy(kPointsAllowed, false, data.pointsAllowedRank);

  // Within the conference: every team of another conference ranked above a
  // team is taken out of its rank.
  for (int t : teams) {
    // A team ranked 5th in scoring behind two teams of other conferences and two of its own comes
    // out 3rd here. The league ranks are read but not changed, so the order of this loop does not
    // matter.
    int scored = data.pointsScoredRank[At(t)];
    int allowed = data.pointsAllowedRank[At(t)];
    for (int u : teams) {
      if (table.ConferenceOfTeam[u] == table.ConferenceOfTeam[t]) continue;
      if (data.pointsScoredRank[At(u)] < data.pointsScoredRank[At(t)]) --scored;
      if (data.pointsAllowedRank[At(u)] < data.pointsAllowedRank[At(t)]) --allowed;
    }
    data.restrictedPointsRank[At(t)] = scored + allowed;
  }
}

// The tie for one place and what the steps need to know of it.
struct Tie {
  std::vector<int> teams;
  std::vector<bool> inContention;
  int conference = 0;
  double value = 0;
};

// Holds references to the table and the data, so both must outlive it. Order reads the ranking
// values from the table and adds to its Decisions; storing the returned places is left to the
// caller.
class Ranker {
 public:
  Ranker(StandingsTable& table, const RankingData& data) : table_(table), data_(data) {}

  // Fills places 1.. from `group` by the ranking value, the ties going
  // through the sequence `sequenceFor` picks; returns the teams in order.
  template <class PickSequence>
  std::vector<int> Order(std::vector<int> group, StandingsOrdering ordering, int groupNumber, int conference,
                         PickSequence pickSequence) {
    std::vector<int> order;
    // One place is settled per round, and the teams left over start again from the first step.
    // When three teams tie and one is placed, the other two form a new tie, which may go through a
    // different sequence.
    while (!group.empty()) {
      double best = table_.WinPct[group.front()];
      for (int t : group) best = std::max(best, table_.WinPct[t]);
      Tie tie;
      tie.conference = conference;
      tie.value = best;
      for (int t : group)
        if (table_.WinPct[t] == best) tie.teams.push_back(t);

      int chosen = tie.teams.front();
      StandingsStep step = StandingsStep::RankingValue;
      if (tie.teams.size() > 1) {
        // Division places count only for wild cards; while a division is being ranked they are not
        // yet filled in.
        tie.inContention = Contention(tie.teams, ordering == StandingsOrdering::WildCard);
        const std::span<const StepRule> sequence = pickSequence(tie.teams);
        for (const StepRule& rule : sequence) {
          if (const auto decided = Decide(rule, tie)) {
            chosen = *decided;
            step = rule.step;
            break;
          }
        }
      }
      order.push_back(chosen);
      table_.Decisions.push_back(
          {ordering, groupNumber, static_cast<int>(order.size()), chosen, step, static_cast<int>(tie.teams.size())});
      group.erase(std::find(group.begin(), group.end(), chosen));
    }
    return order;
  }

 private:
  const Split& Versus(int t, int o) const { return data_.results[At(t)][At(o)]; }

  // A team has met itself once it has played. That lets tied teams be common opponents of each
  // other: if A and B have met, both slots pass, A adds its games with B, and B adds its games
  // with A.
  bool Met(int t, int o) const { return t == o ? data_.gamesPlayed[At(t)] > 0 : Versus(t, o).Games() > 0; }

  // Out of contention: a tied team of the same division placed higher (wild
  // cards only), or a lost season series against every tied team met.
  std::vector<bool> Contention(const std::vector<int>& teams, bool byDivisionPlace) const {
    std::vector<bool> in(teams.size(), true);
    for (std::size_t k = 0; k < teams.size(); ++k) {
      const int t = teams[k];
      // Without this flag a team that met none of the others would keep `lostAll` true and be
      // ruled out.
      bool metAny = false;
      bool lostAll = true;
      for (int o : teams) {
        if (o == t) continue;
        if (byDivisionPlace && table_.DivisionOfTeam[o] == table_.DivisionOfTeam[t] &&
            table_.DivisionPlace[o] < table_.DivisionPlace[t])
          in[k] = false;
        const Split& s = Versus(t, o);
        if (s.Games() == 0) continue;
        metAny = true;
        if (s.won >= s.lost) lostAll = false;
      }
      if (metAny && lostAll) in[k] = false;
    }
    return in;
  }

  std::optional<int> Decide(const StepRule& rule, const Tie& tie) const {
    // The highest slot number among all the tied teams, in contention or not, so this step cannot
    // fail to decide.
    if (rule.step == StandingsStep::LastTeam) return *std::max_element(tie.teams.begin(), tie.teams.end());
    if (rule.step == StandingsStep::HeadToHeadSweep) return Sweep(tie.teams);

    std::vector<int> teams;
    for (std::size_t k = 0; k < tie.teams.size(); ++k)
      if (rule.participants == Participants::All || tie.inContention[k]) teams.push_back(tie.teams[k]);
    if (teams.empty()) return std::nullopt;

    std::vector<double> values;
    if (rule.step == StandingsStep::CommonGames) {
      if (!CommonGames(rule, tie, teams, values)) return std::nullopt;
    } else {
      for (int t : teams) values.push_back(Measure(rule.step, t, teams));
    }

    const bool lowestBest =
        rule.step == StandingsStep::RestrictedPointsRanking || rule.step == StandingsStep::LeaguePointsRanking;
    std::optional<double> best;
    for (double v : values) {
      const bool counts = lowestBest ? v < kStepCeiling : v > rule.floor;
      if (!counts) continue;
      if (!best || (lowestBest ? v < *best : v > *best)) best = v;
    }
    if (!best) return std::nullopt;
    std::optional<int> holder;
    for (std::size_t k = 0; k < teams.size(); ++k) {
      if (values[k] != *best) continue;
      // Two teams sharing the best value decide nothing, and the tie is not narrowed either:
      // values of 0.6, 0.6 and 0.4 send all three on to the next step.
      if (holder) return std::nullopt;
      holder = teams[k];
    }
    return holder;
  }

  // A team must have won more than it lost against each of the others; one it has not met makes it
  // fail, as 0 is not above 0. At most one team can pass, so the order of the search does not
  // matter.
  std::optional<int> Sweep(const std::vector<int>& teams) const {
    for (int t : teams) {
      const bool beatAll = std::all_of(teams.begin(), teams.end(),
                                       [&](int o) { return o == t || Versus(t, o).won > Versus(t, o).lost; });
      if (beatAll) return t;
    }
    return std::nullopt;
  }

  // `teams` matters just to the two head-to-head steps. The others look up what BuildMeasures and
  // RankPoints worked out, or use season totals divided by games plus one, which also works for a
  // team without games.
  double Measure(StandingsStep step, int t, const std::vector<int>& teams) const {
    const TeamRecord& r = data_.teams[At(t)];
    const double gamesAndOne = TeamGames(r) + 1.0;
    switch (step) {
      case StandingsStep::HeadToHead: {
        int wins = 0;
        for (int o : teams)
          if (o != t) wins += Versus(t, o).won;
        return wins;
      }
      case StandingsStep::HeadToHeadPercentage: {
        Split among;
        for (int o : teams)
          if (o != t) among.Add(Versus(t, o));
        return Percentage(among);
      }
      case StandingsStep::DivisionRecord:
        return data_.divisionValue[At(t)];
      case StandingsStep::ConferenceRecord:
        return data_.conferenceValue[At(t)];
      case StandingsStep::StrengthOfVictory:
        return data_.strengthOfVictory[At(t)];
      case StandingsStep::StrengthOfSchedule:
        return data_.strengthOfSchedule[At(t)];
      case StandingsStep::RestrictedPointsRanking:
        return data_.restrictedPointsRank[At(t)];
      case StandingsStep::LeaguePointsRanking:
        return data_.pointsScoredRank[At(t)] + data_.pointsAllowedRank[At(t)];
      case StandingsStep::ConferenceNetPoints:
        return data_.conferenceNetPoints[At(t)];
      case StandingsStep::NetPointsPerGame:
        return (r.Total(kPointsScored) - r.Total(kPointsAllowed) + kNetPointsBase) / gamesAndOne;
      case StandingsStep::TouchdownYardageIndex:
        return (r.Total(kRushingTouchdowns) + r.Total(kPassingYards) + r.Total(kOpponentPassingYards) -
                r.Total(kOpponentRushingTouchdowns) + kTouchdownYardageBase) /
               gamesAndOne;
      // Order, Sweep, Decide and CommonGames settle these steps, so Decide does not ask for a
      // measure of them.
      case StandingsStep::RankingValue:
      case StandingsStep::HeadToHeadSweep:
      case StandingsStep::CommonGames:
      case StandingsStep::LastTeam:
        break;
    }
    return 0;
  }

  // The percentage of each team's games against the opponents all of them
  // met; false when a team has fewer games there than the step asks for.
  bool CommonGames(const StepRule& rule, const Tie& tie, const std::vector<int>& teams,
                   std::vector<double>& values) const {
    std::vector<int> common;
    for (int o = 1; o <= kTeamSlotCount; ++o) {
      if (!data_.inUse[At(o)]) continue;
      if (rule.filter != CommonFilter::None && table_.ConferenceOfTeam[o] != tie.conference) continue;
      if (rule.filter == CommonFilter::ConferenceWithEqualValue && table_.WinPct[o] != tie.value) continue;
      if (std::all_of(teams.begin(), teams.end(), [&](int t) { return Met(t, o); })) common.push_back(o);
    }
    for (int t : teams) {
      Split s;
      for (int o : common) s.Add(Versus(t, o));
      if (s.Games() < rule.minimumCommonGames) return false;
      // With no common opponent and no minimum each team gets 0.5, so tied teams stay undecided.
      // When the method returns false instead, Decide drops the values gathered so far.
      values.push_back(Percentage(s));
    }
    return true;
  }

  StandingsTable& table_;
  const RankingData& data_;
};

void BuildMap(const TeamCityTable& cities, StandingsTable& table, RankingData& data) {
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    table.DivisionOfTeam[t] = TeamSlotDivision(t);
    table.ConferenceOfTeam[t] = TeamSlotConference(t);
    data.inUse[At(t)] = !TrimBlanks(cities[t]).empty();
    if (data.inUse[At(t)]) ++table.DivisionTeamCount[table.DivisionOfTeam[t]];
  }
  for (int d = 1; d <= kPlayoffDivisionCount; ++d) {
    if (table.DivisionTeamCount[d] == 0) continue;
    // Every slot of divisions 1..8 shares its division's conference.
    for (int t = 1; t <= kTeamSlotCount; ++t) {
      if (table.DivisionOfTeam[t] == d) {
        ++table.ConferenceDivisionCount[table.ConferenceOfTeam[t]];
        break;
      }
    }
  }
}

}  // namespace

// The order of the calls matters: BuildMap decides which slots are in use, the team records must
// be in before BuildMeasures adds up the opponents' records, and WinPct must be set before the
// Ranker compares it. A failed read does not stop the ranking; it is reported in ReadProblem.
StandingsTable RankStandings(const std::filesystem::path& seasonFolder, const TeamCityTable& cities, int rulesYear) {
  StandingsTable table;
  const auto data = std::make_unique<RankingData>();
  BuildMap(cities, table, *data);
  StandingsReadTeams(seasonFolder, *data, table.ReadProblem);
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (data->inUse[At(t)]) table.WinPct[t] = RankingValue(data->teams[At(t)], rulesYear);
  std::string resultsProblem;
  BuildMeasures(ReadResults(seasonFolder, resultsProblem), table, *data);
  if (!resultsProblem.empty()) table.ReadProblem += (table.ReadProblem.empty() ? "" : "\n") + resultsProblem;
  RankPoints(table, *data);

  Ranker ranker(table, *data);

  for (int d = 1; d <= kDivisionCount; ++d) {
    std::vector<int> group;
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (data->inUse[At(t)] && table.DivisionOfTeam[t] == d) group.push_back(t);
    if (group.empty()) continue;
    const int conference = table.ConferenceOfTeam[group.front()];
    const auto order = ranker.Order(std::move(group), StandingsOrdering::Division, d, conference,
                                    [](const std::vector<int>& tied) -> std::span<const StepRule> {
                                      if (tied.size() == 2) return kDivisionPairSequence;
                                      return kDivisionGroupSequence;
                                    });
    for (std::size_t p = 0; p < order.size(); ++p) {
      table.DivisionOrder[d][static_cast<int>(p) + 1] = order[p];
      // Needed below: place 1 keeps a team out of the wild card group, and Contention compares the
      // places of rivals from one division.
      table.DivisionPlace[order[p]] = static_cast<int>(p) + 1;
    }
  }

  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    std::vector<int> group;
    for (int t = 1; t <= kTeamSlotCount; ++t)
      if (data->inUse[At(t)] && table.ConferenceOfTeam[t] == c && table.DivisionPlace[t] != 1) group.push_back(t);
    // Taken before the group is moved into Order.
    table.WildCardCandidateCount[c] = static_cast<int>(group.size());
    const auto order = ranker.Order(std::move(group), StandingsOrdering::WildCard, c, c,
                                    [&table](const std::vector<int>& tied) -> std::span<const StepRule> {
                                      if (tied.size() > 2) return kWildCardGroupSequence;
                                      // Two teams of one division go through the division steps
                                      // again, not those for rivals from different divisions.
                                      if (table.DivisionOfTeam[tied[0]] == table.DivisionOfTeam[tied[1]])
                                        return kDivisionPairSequence;
                                      return kTwoDivisionSequence;
                                    });
    for (std::size_t p = 0; p < order.size(); ++p) table.WildCardOrder[c][static_cast<int>(p) + 1] = order[p];
  }

  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    std::vector<int> leaders;
    for (int d = 1; d <= kPlayoffDivisionCount; ++d) {
      // A 0 here means the division has no teams and so sends no one to the seeding.
      const int leader = table.DivisionOrder[d][1];
      if (leader != 0 && table.ConferenceOfTeam[leader] == c) leaders.push_back(leader);
    }
    const auto order = ranker.Order(std::move(leaders), StandingsOrdering::Seed, c, c,
                                    [](const std::vector<int>& tied) -> std::span<const StepRule> {
                                      if (tied.size() == 2) return kSeedPairSequence;
                                      return kSeedGroupSequence;
                                    });
    for (std::size_t s = 0; s < order.size(); ++s) table.ConferenceSeeds[c][static_cast<int>(s) + 1] = order[s];
  }
  return table;
}

}  // namespace fb
