#pragma once
// The base platoons each team starts a series with, and the pre-game point
// spread.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/GameState.h"
#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"

namespace fb {

class Game;

// The last check of a platoon that kept every man, with what it read that
// can change between its checks. Kept only while the play box's loop runs:
// the plan and the men's positions change only while it waits.
struct PlatoonCheckMemo {
  // Whose check kept the lineup and in which situation, side by side: a
  // check compares them with its own as one word. The fourth quarter's
  // resting line goes with the resting line below.
  bool kept = false;
  std::uint8_t side = 0;
  std::uint8_t formation = 0;
  bool computer = false;
  std::uint8_t usage = 0;
  bool crunch = false;
  bool blowout = false;
  bool fourthQuarterRest = false;
  std::array<std::uint8_t, kFormationSlotCount + 1> lineup{};
  // Each man's place in the formation by the depth chart, none of them none.
  std::array<std::uint8_t, kFormationSlotCount + 1> places{};
  // The usage levels that could keep a kept man out: his rushing level in
  // a back's place, his receiving level in a receiver's, where his real
  // season passes the workload a penalty asks. Each was none when kept, and
  // each is found by where it lies in his side, in bytes. The others cannot
  // keep anyone out, whatever they reach.
  std::array<std::uint32_t, kFormationSlotCount> watchedLevels{};
  std::uint8_t watchedLevelCount = 0;
  // The resting line every kept man's settings draw, when they all draw the
  // same one, or kMixedRestKinds: one line for all asks only the lowest meter.
  static constexpr std::uint8_t kMixedRestKinds = 3;
  std::uint8_t sharedRestKind = 0;
  // A man's settings from resting when tired to pulling when out of
  // position, as one word, and which resting line they draw for him.
  std::array<std::uint64_t, kFormationSlotCount + 1> settings{};
  std::array<std::uint8_t, kFormationSlotCount + 1> restKinds{};
  // Where each man's profile lies among his side's player blocks, in bytes.
  std::array<std::uint32_t, kFormationSlotCount + 1> profileOffsets{};
  // A computer's check that kept the lineup lets the next one of the same
  // play take its finding without reading the men again, as long as no
  // change to the men has been marked since; the check after that one reads
  // them again. The resting line is kept with it: the clock moves it, and
  // the men's reading does not. The mark and the lines are those the men's
  // meters were last found to keep them against, by any check: a later
  // play's check that finds both unchanged reads no meter.
  bool armed = false;
  std::uint32_t menStamp = 0;
  // The side's mark of a change to whether its men may play, as it stood when
  // their places, settings and usage flags were last found as kept: with it
  // unmoved, a change to the men marked since was only the meters'.
  std::uint32_t fitnessStamp = 0;
  int filmPlay = 0;
  double restLine = 0;
};

// Stands for one run of the play box's loop in one game, for memos kept
// beside the game rather than in it: taken afresh whenever it is made or
// copied, so that no two runs, no two games and no game and its copy share
// one, however their marks compare.
class LoopRun {
 public:
  LoopRun() : id_(Next()) {}
  LoopRun(const LoopRun&) : id_(Next()) {}
  LoopRun& operator=(const LoopRun&) {
    id_ = Next();
    return *this;
  }
  ~LoopRun() = default;
  std::uint64_t Id() const { return id_; }

 private:
  static std::uint64_t Next() {
    static std::atomic<std::uint64_t> taken{0};
    return taken.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  std::uint64_t id_;
};

// What the play box's checks and refills keep of the men from one snap to
// the next, forgotten whole whenever its loop starts: the platoon checks'
// memos, the offence's check of sides 1 and 2, then the defence's, as the
// array it is, and beside them the special-teams refills' and the lineup
// refills' readings of each side's positions, and the run they were kept in.
struct PlatoonMemos : std::array<PlatoonCheckMemo, 4> {
  std::array<SpecialTeamsPositions, 2> specialTeams{};
  std::array<LineupFillPositions, 2> lineupFills{};
  LoopRun run;
};

// Platoon values the game screens read beside the calls.
struct PlatoonState {
  int PreviousOffenseFormation = 1;
  int PreviousDefenseFormation = 1;
  // The defensive call as the play-result display shows it.
  std::string ShownDefensivePlayCall = "BASIC";
  std::string ShownCoverageKind = "MAN";
  std::string ShownCoverageDepth = "NORMAL";
  std::string ShownCoverageSpread = "NORMAL";
  PlatoonMemos checkMemos{};
  // Beside each check's last memo, the last it kept of every formation, by
  // formation: a platoon moves among its formations from snap to snap, and a
  // check that finds its last memo of another formation takes up its own.
  // Each holds for the run of the loop it was kept in, so that the loop's
  // start forgets them without clearing them.
  struct KeptFormation {
    std::uint64_t run = 0;
    PlatoonCheckMemo memo;
  };
  std::array<std::array<KeptFormation, std::max(kOffenseFormationCount, kDefenseFormationCount) + 1>, 4>
      keptFormations{};
  // What the formation ratings of the refills after an injury made of each
  // lineup of sides 1 and 2, for the run of the loop it keeps.
  std::array<FormationRatingsMemo, 2> formationRatings{};
  // Moves whenever anything a kept lineup's check reads of its men may have
  // changed while the play box's loop runs: their meters, their settings,
  // their usage levels or their own formation places. Every writer of those
  // in a running game marks it, but for the usage levels a play raises.
  std::uint32_t menStamp = 0;
  // By side: moves whenever whether one of the side's men may play may have
  // changed while the loop runs: an injury, a man scratched or back, a count
  // of plays to sit out spent. A change to the men marks it too, unless it
  // is only the meters'. The lineup ratings' memo reads it too: whether a
  // man plays hurt moves only with it, and nothing in a running game changes
  // the men's positions or ratings. Each memo of a side's men reads that
  // side's own mark: a change to one side's men leaves what was kept of the
  // other's standing. A side's marks are compared only with its own.
  std::array<std::uint32_t, kPlaySideCount + 1> fitnessStamps{};
  std::uint32_t FitnessStamp(int side) const { return fitnessStamps[static_cast<std::size_t>(side)]; }
  // A change that may touch either side's men, or whose side is not known:
  // every side's mark moves.
  void MenChanged() {
    ++menStamp;
    for (std::uint32_t& stamp : fitnessStamps) ++stamp;
  }
  // A change to the men of one side alone.
  void MenChanged(int side) {
    if (side < 1 || side > kPlaySideCount) return MenChanged();
    ++menStamp;
    ++fitnessStamps[static_cast<std::size_t>(side)];
  }
  void MetersChanged() { ++menStamp; }
};

inline constexpr int kWishboneAlignment = 8;

// Does nothing in the "EXTRAPOINTDEFENSE" box.
void SelectActivePlatoons(Game& game, const LeagueRulesRecord& rules);

// 0 no favourite, 1 the visitor, 2 the home team.
struct GameLine {
  int LineFavorite = 0;
  int LinePoints = 0;
};

// From the teams in sides 1 and 2 and the home team's park.
GameLine ComputeGameLine(const Game& game, const LeagueRulesRecord& rules, const ParkTable& parks);

}  // namespace fb
