// The special-teams fill: each empty job is a separate pick over the whole
// roster, with a small random term among otherwise equal players.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace lineup_fill;

namespace {

// Which returns a man's positions make him a candidate for: every man of the
// roster is asked at each fill, so each position is looked up once.
constexpr std::uint8_t kBallCarrier = 1;
constexpr std::uint8_t kPuntReturnSpecialist = 2;
constexpr std::uint8_t kKickReturnSpecialist = 4;
// The returners' values ask of every man whether he is a kick returner or a
// punt returner only; the answer rides with his return kinds.
constexpr std::uint8_t kKickReturnerOnly = 8;
constexpr std::uint8_t kPuntReturnerOnly = 16;

// The handful of positions that give a return kind, kept where a multiply of
// the position's code puts them: a look-up is one load and one compare, in
// place of the chain of compares a switch over such codes turns into, taken
// at every fill for every man.
struct ReturnKindEntry {
  PositionCode code = kLongPosition;  // no listed position: its kinds are none
  std::uint8_t asOffense = 0;
  std::uint8_t asSpecial = 0;
};

constexpr int kReturnKindBits = 4;

constexpr std::size_t ReturnKindSlot(PositionCode code) {
  return static_cast<std::size_t>((code * 0x9E3779B97F4A7C15ULL) >> (64 - kReturnKindBits));
}

consteval std::array<ReturnKindEntry, 1U << kReturnKindBits> ReturnKindTable() {
  std::array<ReturnKindEntry, 1U << kReturnKindBits> table{};
  const ReturnKindEntry listed[] = {
      {"RB"_pos, kBallCarrier, 0},
      {"WR"_pos, kBallCarrier, 0},
      {"RB-WR"_pos, kBallCarrier, 0},
      {"ALL"_pos, 0, kPuntReturnSpecialist | kKickReturnSpecialist},
      {"KR-PR"_pos, 0, kPuntReturnSpecialist | kKickReturnSpecialist},
      {"RET"_pos, 0, kPuntReturnSpecialist | kKickReturnSpecialist},
      {"PR"_pos, 0, kPuntReturnSpecialist | kPuntReturnerOnly},
      {"KR"_pos, 0, kKickReturnSpecialist | kKickReturnerOnly},
  };
  for (const ReturnKindEntry& entry : listed) {
    ReturnKindEntry& at = table[ReturnKindSlot(entry.code)];
    if (at.code != kLongPosition) throw "two return positions share a slot: pick another multiplier";
    at = entry;
  }
  return table;
}

constexpr auto kReturnKinds = ReturnKindTable();

std::uint8_t ReturnKinds(PositionCode offense, PositionCode special) {
  const ReturnKindEntry& o = kReturnKinds[ReturnKindSlot(offense)];
  const ReturnKindEntry& s = kReturnKinds[ReturnKindSlot(special)];
  // Masks rather than branches: whether a man's position is listed is as
  // likely one way as the other.
  const auto listed = [](bool match) { return static_cast<std::uint8_t>(-static_cast<int>(match)); };
  return static_cast<std::uint8_t>((o.asOffense & listed(o.code == offense)) | (s.asSpecial & listed(s.code == special)));
}

double PerGame(int count, int games) { return count / (games + 0.1); }

class SpecialTeamsFill {
 public:
  SpecialTeamsFill(PlaySide& side, const LineupFillSituation& situation, SpecialTeamsPositions* kept)
      : side_(side),
        s_(situation),
        kept_(kept),
        read_(kept != nullptr ? kept->read.data() : nullptr),
        offense_(kept != nullptr ? kept->offense.data() : ownOffense_.data()),
        special_(kept != nullptr ? kept->special.data() : ownSpecial_.data()),
        kinds_(kept != nullptr ? kept->kinds.data() : ownKinds_.data()) {}

  void Run() {
    auto& roles = side_.roles;
    Fill(
        roles.longSnapper, [this](int p) { return LongSnapperValue(p); },
        [](PlayerBlock& b) { b.player.longSnapper = 1; });
    Fill(roles.holder, [this](int p) { return HolderValue(p); }, [](PlayerBlock& b) { b.player.holder = 1; });
    Fill(roles.kicker, [this](int p) { return KickerValue(p); }, [](PlayerBlock& b) { b.player.kicker = 1; });
    Fill(
        roles.kickoffKicker, [this](int p) { return KickoffKickerValue(p); },
        [](PlayerBlock& b) { b.player.kickoffKicker = 1; });
    Fill(roles.punter, [this](int p) { return PunterValue(p); }, [](PlayerBlock& b) { b.player.punter = 1; });
    // Two punt returners rated alike: the one further down the roster
    // returns first.
    FillReturnJob(
        roles.returner, [this](int p) { return PuntReturnerValue(p); }, [](int) { return false; }, true,
        [](PlayerBlock& b) { b.player.puntReturner = 1; });
    FillReturnJob(
        roles.secondReturner, [this](int p) { return PuntReturnerValue(p); },
        [this](int p) { return p == side_.roles.returner; }, true,
        [](PlayerBlock& b) { b.depth.secondPuntReturner = 1; });
    for (int k = 1; k <= kKickReturnerCount; ++k) {
      if (roles.kickReturners[k] == 0) MarkNamedKickReturners();
      FillReturnJob(
          roles.kickReturners[k], [this](int p) { return KickReturnerValue(p); }, [this](int p) { return Named(p); },
          false, [k](PlayerBlock& b) { b.player.kickReturnerNumber = static_cast<std::uint8_t>(k); });
    }
  }

 private:
  static constexpr int kNoCandidate = -1;

  // Who may fill a job and his positions hold for the whole run: a job's mark
  // sets only the man's job flags. Read once, when the first open job is met;
  // most runs in a game find every job filled. The jobs then walk the men who
  // may fill them, in roster order, and not every slot. Who may fill a job
  // changes with the injuries of a game; the men's positions, when kept for
  // the caller, do not.
  void ReadRoster() {
    if (rosterRead_) return;
    rosterRead_ = true;
    // Held apart from the members the loop writes, so that each man's look
    // does not load them again.
    const PlaySide& side = side_;
    const LineupFillSituation& situation = s_;
    const bool* read = read_;
    int count = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!IsFillCandidate(side, p, situation)) continue;
      const auto slot = static_cast<std::size_t>(p);
      men_[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(p);
      if (read == nullptr || !read[slot]) ReadPositions(slot);
    }
    menCount_ = count;
  }

  // The men of a return kind who may fill a job, in roster order: the only
  // ones a return job walks.
  void ReadReturnMen() {
    if (returnMenRead_) return;
    returnMenRead_ = true;
    if (kept_ != nullptr) {
      ReadKeptReturnMen();
      return;
    }
    const PlaySide& side = side_;
    const LineupFillSituation& situation = s_;
    int count = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!IsFillCandidate(side, p, situation)) continue;
      const auto slot = static_cast<std::size_t>(p);
      ReadPositions(slot);
      if (ownKinds_[slot] != 0) ownReturnMen_[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(p);
    }
    returnCount_ = count;
  }

  // A kept reading lists the men of a return kind on the side's team once,
  // the hurt ones too: a man's team and positions hold while the box's loop
  // runs (nothing the loop runs writes them), and so does the side's team.
  // A kick then asks only the listed men whether they may play, which is
  // what changes between kicks, in place of the whole roster, and only when
  // the keeper's mark says it may have changed since the last kick asked:
  // most kicks of a game come with nobody hurt or back in between.
  void ReadKeptReturnMen() {
    SpecialTeamsPositions& kept = *kept_;
    const PlaySide& side = side_;
    if (!kept.returnSlotsListed) {
      kept.returnSlotsListed = true;
      int listed = 0;
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        const auto slot = static_cast<std::size_t>(p);
        // A man off the team never may play, as the look below would find.
        if (side.players[p].player.teamNumber != side.teamNumber) continue;
        if (!kept.read[slot]) ReadPositions(slot);
        if (kept.kinds[slot] != 0) kept.returnSlots[static_cast<std::size_t>(listed++)] = static_cast<std::uint8_t>(p);
      }
      kept.returnSlotCount = static_cast<std::uint8_t>(listed);
    }
    if (!kept.mayPlayFound || kept.mayPlayMark != kept.fitnessMark) {
      const LineupFillSituation& situation = s_;
      int count = 0;
      for (int m = 0; m < kept.returnSlotCount; ++m) {
        const int p = kept.returnSlots[static_cast<std::size_t>(m)];
        if (IsFillCandidate(side, p, situation))
          kept.mayPlay[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(p);
      }
      kept.mayPlayCount = static_cast<std::uint8_t>(count);
      kept.mayPlayMark = kept.fitnessMark;
      kept.mayPlayFound = true;
    }
    returnMen_ = kept.mayPlay.data();
    returnCount_ = kept.mayPlayCount;
  }

  void ReadPositions(std::size_t slot) {
    const PlayerRecord& player = side_.players[static_cast<int>(slot)].player;
    const PlayerPositionCodes& codes = side_.positionCodes[static_cast<int>(slot)];
    offense_[slot] = codes.coded ? PositionCodeOf(codes.offense)
                                 : PositionCodeOf(position_word::TrimStoredBlanks(player.offensePosition));
    special_[slot] = PositionCodeOf(position_word::TrimStoredBlanks(player.specialTeamsPosition));
    kinds_[slot] = ReturnKinds(offense_[slot], special_[slot]);
    if (read_ != nullptr) read_[slot] = true;
  }

  // The kicking jobs: the first man of the highest value above 0.
  template <class ValueOf, class Mark>
  void Fill(std::uint8_t& role, ValueOf valueOf, Mark mark) {
    if (role != 0) return;
    ReadRoster();
    int best = 0;
    int bestValue = 0;
    for (int m = 0; m < menCount_; ++m) {
      const int p = men_[static_cast<std::size_t>(m)];
      const int value = valueOf(p);
      // Selects, not a branch: with the draws among the values a new best
      // comes at no pattern.
      const bool wins = value > bestValue;
      bestValue = wins ? value : bestValue;
      best = wins ? p : best;
    }
    role = static_cast<std::uint8_t>(best);
    if (best != 0 && !s_.gameInProgress) mark(side_.players[best]);
  }

  // A return job values a man of no return kind at 1, with no draw: the
  // job walks only the men of a return kind, the draws theirs in roster
  // order as ever, and the first plain man not left out (the last, where
  // later men win ties) stands in for all the plain men, who win only when
  // nobody walked is worth more than 1 and, at 1, by roster order.
  template <class ValueOf, class LeftOut, class Mark>
  void FillReturnJob(std::uint8_t& role, ValueOf valueOf, LeftOut leftOut, bool laterWinsTies, Mark mark) {
    if (role != 0) return;
    ReadReturnMen();
    int best = 0;
    int bestValue = 0;
    for (int m = 0; m < returnCount_; ++m) {
      const int p = returnMen_[static_cast<std::size_t>(m)];
      // A man the job leaves out is worth kNoCandidate, below the 0 a pick
      // starts from, so he never wins and needs no test of his own.
      const int value = leftOut(p) ? kNoCandidate : valueOf(p);
      const bool wins = value > bestValue || (laterWinsTies && best != 0 && value == bestValue);
      bestValue = wins ? value : bestValue;
      best = wins ? p : best;
    }
    if (bestValue <= 1) {
      const int plain = laterWinsTies ? PlainMan(kMaxPlayerSlot, -1, leftOut) : PlainMan(1, 1, leftOut);
      if (plain != 0 && (best == 0 || (laterWinsTies ? plain > best : plain < best))) best = plain;
    }
    role = static_cast<std::uint8_t>(best);
    if (best != 0 && !s_.gameInProgress) mark(side_.players[best]);
  }

  // The first man of no return kind who may fill a job and is not left out,
  // walking the slots from `from` by `step`; 0 when there is none.
  template <class LeftOut>
  int PlainMan(int from, int step, LeftOut leftOut) {
    for (int p = from; p >= 1 && p <= kMaxPlayerSlot; p += step) {
      const auto slot = static_cast<std::size_t>(p);
      if (!IsFillCandidate(side_, p, s_)) continue;
      if (read_ == nullptr || !read_[slot]) ReadPositions(slot);
      if (kinds_[slot] == 0 && !leftOut(p)) return p;
    }
    return 0;
  }

  // The men named to a kick-return job as the next one opens: a job only
  // ever gains its man, so the marks only grow, and each man's look is one
  // load.
  void MarkNamedKickReturners() {
    for (int k = 1; k <= kKickReturnerCount; ++k) {
      const int p = side_.roles.kickReturners[k];
      if (p >= 1 && p <= kMaxPlayerSlot) named_[static_cast<std::size_t>(p)] = 1;
    }
  }

  PositionCode Offense(int p) const { return offense_[static_cast<std::size_t>(p)]; }
  bool Named(int p) const { return named_[static_cast<std::size_t>(p)] != 0; }
  bool Is(int p, std::uint8_t kind) const { return (kinds_[static_cast<std::size_t>(p)] & kind) != 0; }
  PositionCode Special(int p) const { return special_[static_cast<std::size_t>(p)]; }
  const PlayerStatLine& Real(int p) const { return side_.players[p].realSeason; }

  int LongSnapperValue(int p) const {
    const auto& block = side_.players[p];
    const bool center = IsAnyPosition(Offense(p), {"C"_pos, "C-G"_pos, "C-T"_pos, "OL"_pos});
    int v = center ? block.ratings.runBlockRating + 10 : RollNumber(5);
    if (block.player.canLongSnap == 1) v += 100;
    return v;
  }

  // A backup quarterback holds best: he has the time for it.
  int HolderValue(int p) const {
    int v = RollNumber(5);
    if (IsAnyPosition(Offense(p), {"QB"_pos, "QB-RB"_pos})) {
      const int attempts = Real(p).passAttempts;
      v += RollNumber(5) + (attempts <= 100 ? 10 : attempts <= 200 ? 3 : 5);
    }
    if (IsAnyPosition(Special(p), {"P"_pos, "K-P"_pos})) v += RollNumber(10) + 10;
    if (side_.players[p].player.canHold == 1) v += 100;
    return v;
  }

  int KickerValue(int p) const {
    const auto s = Special(p);
    const int attempts = Real(p).fieldGoalsAttempted;
    if (IsAnyPosition(s, {"K"_pos, "K-P"_pos})) return attempts + 100;
    if (s == "ALL"_pos) return attempts + 30;
    if (s == "P"_pos) return RollNumber(5) + 50;
    const auto o = Offense(p);
    if (o == "QB"_pos) return RollNumber(3) + 10;
    if (o == ""_pos || o == "RB"_pos) return RollNumber(3) + 5;
    return RollNumber(3);
  }

  int KickoffKickerValue(int p) const {
    const auto s = Special(p);
    const int distance = side_.players[p].player.kickoffAverage;
    if (IsAnyPosition(s, {"K"_pos, "K-P"_pos})) return distance + 200;
    if (s == "ALL"_pos) return distance + 30;
    if (s == "P"_pos) return distance + 100;
    return RollNumber(5);
  }

  int PunterValue(int p) const {
    const auto s = Special(p);
    const int punts = Real(p).punts;
    if (IsAnyPosition(s, {"P"_pos, "K-P"_pos})) return punts * 10 + 100;
    if (s == "K"_pos) return punts * 5 + RollNumber(10) + 20;
    if (s == "ALL"_pos) return punts + RollNumber(10) + 10;
    return Offense(p) == "QB"_pos ? RollNumber(3) + 10 : RollNumber(5);
  }

  int PuntReturnerValue(int p) const {
    if (Is(p, kKickReturnerOnly)) return RollNumber(3) + 5;
    if (Is(p, kPuntReturnSpecialist)) {
      const auto& block = side_.players[p];
      return ReturnerValue(block.realSeason.puntReturns, block.replaySeason.puntReturns, p, true);
    }
    return Is(p, kBallCarrier) ? RollNumber(3) + 1 : 1;
  }

  int KickReturnerValue(int p) const {
    if (Is(p, kKickReturnSpecialist)) {
      const auto& block = side_.players[p];
      // A human coach's returners are taken at their real-season word.
      if (!s_.computerCoached && s_.gameInProgress && s_.gameType != GameTypeCode::Exhibition)
        return block.realSeason.kickReturns;
      return ReturnerValue(block.realSeason.kickReturns, block.replaySeason.kickReturns, p, s_.computerCoached);
    }
    if (Is(p, kPuntReturnerOnly)) return RollNumber(5) + 2;
    return Is(p, kBallCarrier) ? RollNumber(3) + 1 : 1;
  }

  // A returner who has returned more often per game in the replay season
  // than in his real one may have his weight halved, to spread the work.
  int ReturnerValue(int realCount, int replayCount, int p, bool usageAdjusted) const {
    if (!s_.gameInProgress || s_.gameType == GameTypeCode::Exhibition) return realCount + 5;
    double f = 1.0;
    if (usageAdjusted) {
      const int realGames = Real(p).games;
      const int replayGames = side_.players[p].replaySeason.games;
      // Both draws are taken whatever the first comparison gives.
      const double u = RandomReal();
      const int least = RollNumber(3) + 2;
      if (replayGames > u * realGames && replayGames >= least) {
        const double u2 = RandomReal();
        if (PerGame(replayCount, replayGames) > PerGame(realCount, realGames) * (1 + 0.3 * u2)) f = 0.5;
      }
    }
    int v = RoundHalfToEven(realCount * f + 100);
    if (v < 1 && realCount > 0) v += 1;
    return v;
  }

  PlaySide& side_;
  const LineupFillSituation& s_;
  bool rosterRead_ = false;
  // The tables below are read only at the slots of the men listed, so they
  // are left as they come rather than cleared at every run.
  int menCount_ = 0;
  std::array<std::uint8_t, kMaxPlayerSlot> men_;
  bool returnMenRead_ = false;
  int returnCount_ = 0;
  std::array<std::uint8_t, kMaxPlayerSlot> ownReturnMen_;
  // The men a return job walks: this run's own list, or the kept one.
  const std::uint8_t* returnMen_ = ownReturnMen_.data();
  std::array<PositionCode, kMaxPlayerSlot + 1> ownOffense_;
  std::array<PositionCode, kMaxPlayerSlot + 1> ownSpecial_;
  // The returners' fills ask every man these, once a job.
  std::array<std::uint8_t, kMaxPlayerSlot + 1> ownKinds_;
  SpecialTeamsPositions* kept_;
  // Each man's positions as read, in the caller's kept reading when there is
  // one (`read_` tells whom it holds) and in this run's own tables when not.
  bool* read_;
  PositionCode* offense_;
  PositionCode* special_;
  std::uint8_t* kinds_;
  // The men named to a kick-return job. Cleared, as a named kick returner
  // off the list is marked here too.
  std::array<std::uint8_t, kMaxPlayerSlot + 1> named_{};
};

}  // namespace

void AutofillSpecialTeams(PlaySide& side, const LineupFillSituation& situation, SpecialTeamsPositions* positions) {
  if (situation.bulkTeamUpdate) return;
  SpecialTeamsFill(side, situation, positions).Run();
}

}  // namespace fb
