#include "engine/penalties/FoulCandidates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/CreditDefenders.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using credit::DefenceOnField;
using credit::HoldsPlayer;

// The draw takes a 16-bit whole number.
constexpr double kMaxDrawTotal = 32000;
// A receiving roster with nobody who fits would otherwise be searched for
// ever; the candidate of the eleven on the field then stands.
constexpr int kMaxKickoffDraws = 1000;
// Real seasons before this one carry ratings that the weights correct.
constexpr int kFirstCurrentRatingsSeason = 2012;
constexpr int kPuntFormationChoices = 15;
constexpr int kExtraPointRushSlots = 7;

constexpr int kLeftTackle = 7;
constexpr int kLeftGuard = 8;
constexpr int kCentre = 9;
constexpr int kRightGuard = 10;
constexpr int kRightTackle = 11;
constexpr int kLastSkillSlot = 5;

// The alignments in which a back or a receiver takes the snap.
constexpr int kRunningBackSnap = 5;
constexpr int kReceiverSnap = 6;
constexpr int kSingleWing = 7;

std::int16_t DrawBound(double total) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(total), 0.0, kMaxDrawTotal));
}

// The player's records, or blank ones for an empty slot, so that weighing
// an empty slot reads no table.
const PlayerBlock& BlockOf(const PlaySide& side, int slot) {
  static const PlayerBlock kNobody{};
  return HoldsPlayer(side, slot) ? side.players[slot] : kNobody;
}

int PlayerAt(const FormationLineup& lineup, int slot) {
  return slot >= 1 && slot <= kFormationSlotCount ? lineup[slot] : 0;
}

// The mark's field is one character wide, so a stored mark is read as it
// stands; only a longer text is trimmed first.
double TendencyWeight(const PlayerRecord& player) {
  const std::string& stored = player.penaltyTendency;
  const std::string_view tendency = stored.size() == 1 ? std::string_view(stored) : TrimBlanks(stored);
  if (tendency == "+"sv) return 50;
  if (tendency == "-"sv) return 150;
  return 100;
}

bool RatedBeforeCurrentSeasons(const PlayerBlock& block) {
  return block.realSeason.seasonYearByte + kSeasonYearByteBase < kFirstCurrentRatingsSeason;
}

// R is a draw over the group's total (plus `lift`); the candidate is the
// lowest slot whose running total passes R. A group that weighs nothing at
// all still takes its draw, then falls back.
int DrawSlot(const FoulSlotWeights& weights, int first, int last, int lift, int fallback, FormulaDraws& draws) {
  double total = 0;
  for (int k = first; k <= last; ++k) total += weights[static_cast<std::size_t>(k)];
  const int r = draws.Roll(DrawBound(total)) + lift;
  if (total <= 0) return fallback;
  double running = 0;
  for (int k = first; k <= last; ++k) {
    running += weights[static_cast<std::size_t>(k)];
    if (r < running) return k;
  }
  return fallback;
}

bool IsOffensiveLinePosition(std::string_view position) {
  return position == "G"sv || position == "T"sv || position == "C"sv || position == "C-G"sv || position == "OL"sv ||
         position == "C-T"sv || position == "G-T"sv;
}

bool IsFrontSevenPosition(std::string_view position) {
  return position == "DE"sv || position == "DT"sv || position == "DL"sv || position == "LB"sv || position == "OLB"sv ||
         position == "ILB"sv;
}

// The defender each interior lineman faces; the centre takes either tackle.
int FacedDefenderSlot(int offenceSlot, FormulaDraws& draws) {
  switch (offenceSlot) {
    case kLeftTackle:
      return 4;
    case kLeftGuard:
      return 2;
    case kCentre:
      return draws.Roll(2) + 1;
    case kRightGuard:
      return 3;
    default:
      return 1;
  }
}

class CandidateDraw {
 public:
  CandidateDraw(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        c_(game.penalty.candidates),
        offence_(game.Offense()),
        defence_(game.Defense()),
        field_(game, game.situation.DefenseSide),
        kind_(game.result.PlayKind) {}

  void Run() {
    Forget();
    DrawOffenceCandidate();
    if (kind_ == kPlayKindKickoff) DrawFromReceivingRoster();
    NameRunner();
    DrawDefenceCandidates();
    ChooseCoverMan();
    DrawSkillCandidate();
    if (kind_ == kPlayKindPunt) RedrawPuntCoverage();
    NameTackler();
    if (g_.penalty.DownNotCounted) ForgetNames();
    g_.penalty.PenalizedPlayerName = "Team"sv;
    if (kind_ == kPlayKindExtraPoint) DrawExtraPointCulprit();
  }

 private:
  const FormationLineup& OffenceLineup() const {
    return offence_.offenseLineups[std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount)];
  }
  int LabelFormation() const { return EffectiveOffenseFormationOf(offence_, g_.offense.OffenseFormation); }
  // A name is copied straight into the candidate's string, in one call out
  // of line: inline, each name's temporary and its move cost more code than
  // the copy.
  [[gnu::noinline]] static void Name(std::string& to, const PlaySide& side, int player) {
    to.assign(LastNameView(side, player));
  }
  void OffenceName(std::string& to, int player) const { Name(to, offence_, player); }
  void DefenceName(std::string& to, int player) const { Name(to, defence_, player); }

  void DrawOffenceCandidate() {
    const FoulSlotWeights weights = OffenseFoulWeights(g_, env_);
    int slot = DrawSlot(weights, 1, kFormationSlotCount, 0, kLeftTackle, d_);
    // On a kick the centre is the long snapper, whom no flag names.
    if (kind_ > kPlayKindPass && slot == kCentre) slot = kLeftTackle;
    c_.OffenseFoulCandidate = OffenceLineup()[slot];
    OffenceName(c_.OffenseFoulCandidateName, c_.OffenseFoulCandidate);
  }

  bool Eligible(int player) const {
    const PlayerRecord& p = offence_.players[player].player;
    return offence_.teamNumber != 0 && p.teamNumber == offence_.teamNumber && p.injuryGames == 0 &&
           offence_.playsOut[player] == 0 && p.status != kInactiveListMark;
  }

  // The kickoff's return team comes off the whole roster: mostly its
  // weaker blockers and front-seven men.
  void DrawFromReceivingRoster() {
    for (int attempt = 1; attempt <= kMaxKickoffDraws; ++attempt) {
      const int player = d_.Roll(kMaxPlayerSlot);
      if (!Eligible(player)) continue;
      const PlayerBlock& b = offence_.players[player];
      bool chosen = false;
      if (IsOffensiveLinePosition(TrimBlanks(b.player.offensePosition))) {
        const int block = b.ratings.runBlockRating;
        const bool weakBlocker = d_.Roll(2) + 3 >= block;
        const bool coin = d_.Roll(3) == 1;
        const bool rare = d_.Roll(1000) == 1;
        chosen = block <= 4 || (weakBlocker && coin) || rare;
      }
      if (d_.Roll(3) == 1) {
        const bool front = IsFrontSevenPosition(TrimBlanks(b.player.defensePosition));
        const bool weakDefender = d_.Roll(2) + 2 >= b.ratings.totalDefenseRating;
        if (front && weakDefender) chosen = true;
      }
      if (chosen) {
        c_.OffenseFoulCandidate = player;
        OffenceName(c_.OffenseFoulCandidateName, player);
        return;
      }
    }
  }

  void NameRunner() {
    int slot = kQuarterbackSlot;
    const int alignment = g_.offense.OffenseAlignment;
    if (alignment == kRunningBackSnap || alignment == kSingleWing) slot = 1;
    if (alignment == kReceiverSnap) slot = kFormationTables.formationRBCount[LabelFormation()] + 1;
    c_.Runner = OffenceLineup()[slot];
    OffenceName(c_.RunnerName, c_.Runner);
  }

  // A group of `count` slots from `first`; an empty group has no candidate.
  int DrawGroup(const FoulSlotWeights& weights, int first, int count, int lift, int fallback) {
    const int slot = DrawSlot(weights, first, first + count - 1, lift, fallback, d_);
    return count > 0 ? field_.Player(slot) : 0;
  }

  void DrawDefenceCandidates() {
    const int lineCount = field_.LineCount();
    const int linebackerCount = field_.LinebackerCount();
    const int firstBack = lineCount + linebackerCount + 1;
    FoulSlotWeights weights{};
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      const int player = field_.Player(k);
      if (!HoldsPlayer(defence_, player)) continue;
      const PlayerBlock& b = defence_.players[player];
      double w = TendencyWeight(b.player);
      const double total = b.ratings.totalDefenseRating;
      if (k < firstBack) {
        if (RatedBeforeCurrentSeasons(b)) w += 60 - 10 * total + 10 * (b.ratings.passRushRating - 1.5);
      } else {
        if (RatedBeforeCurrentSeasons(b)) w += 60 - 10 * total;
        if (field_.Label(k) == "CB"sv) w *= 3;
      }
      weights[static_cast<std::size_t>(k)] = w;
    }
    c_.LineFoulCandidate = DrawGroup(weights, 1, lineCount, 1, lineCount);
    DefenceName(c_.LineFoulCandidateName, c_.LineFoulCandidate);
    c_.LinebackerFoulCandidate = DrawGroup(weights, lineCount + 1, linebackerCount, 1, lineCount + linebackerCount);
    DefenceName(c_.LinebackerFoulCandidateName, c_.LinebackerFoulCandidate);
    c_.SecondaryFoulCandidate =
        DrawGroup(weights, firstBack, kFormationSlotCount - firstBack + 1, 0, kFormationSlotCount);
    DefenceName(c_.SecondaryFoulCandidateName, c_.SecondaryFoulCandidate);
  }

  void ChooseCoverMan() {
    int cover = credit::CoverManOf(g_, g_.offense.BallCarrier);
    if (credit::Blitzes(g_, cover)) {
      const int deep = field_.Player(kFormationSlotCount);
      const int next = field_.Player(kFormationSlotCount - 1);
      cover = credit::Blitzes(g_, deep) && !credit::Blitzes(g_, next) ? next : deep;
    }
    if (cover == 0) {
      c_.CoverFoulCandidate = c_.LinebackerFoulCandidate;
      c_.CoverManName = c_.LinebackerFoulCandidateName;
      return;
    }
    c_.CoverFoulCandidate = cover;
    DefenceName(c_.CoverManName, cover);
  }

  void DrawSkillCandidate() {
    const FormationLineup& lineup = OffenceLineup();
    const auto& labels = kFormationTables.offenseSlotPositions[static_cast<std::size_t>(LabelFormation())];
    FoulSlotWeights weights{};
    for (int k = 1; k <= kLastSkillSlot; ++k) {
      if (!HoldsPlayer(offence_, lineup[k])) continue;
      double w = TendencyWeight(offence_.players[lineup[k]].player);
      const std::string_view label = labels[static_cast<std::size_t>(k)];
      if (label == "RB"sv) w *= 0.5;
      if (label == "TE"sv) w *= 1.2;
      if (label == "WR"sv) w *= 1.5;
      weights[static_cast<std::size_t>(k)] = w + 1;
    }
    c_.SkillFoulCandidate = lineup[DrawSlot(weights, 1, kLastSkillSlot, 0, kLastSkillSlot, d_)];
    OffenceName(c_.SkillFoulCandidateName, c_.SkillFoulCandidate);
  }

  // A punt's coverage team is no scrimmage defence: any of its men may be
  // the culprit, from whichever front it lines up in.
  void RedrawPuntCoverage() {
    const int formation = d_.Roll(kPuntFormationChoices);
    const int labels = EffectiveDefenseFormationOf(defence_, formation);
    const FormationLineup& lineup = defence_.defenseLineups[formation];
    const int lines = kFormationTables.formationDLCount[labels];
    const int linebackers = kFormationTables.formationLBCount[labels];
    const int backs = kFormationTables.formationDBCount[labels];
    const auto evenly = [&](int before, int count) {
      const int slot = before + d_.Roll(static_cast<std::int16_t>(count));
      return count > 0 ? PlayerAt(lineup, slot) : 0;
    };
    c_.LineFoulCandidate = evenly(0, lines);
    DefenceName(c_.LineFoulCandidateName, c_.LineFoulCandidate);
    c_.LinebackerFoulCandidate = evenly(lines, linebackers);
    DefenceName(c_.LinebackerFoulCandidateName, c_.LinebackerFoulCandidate);
    c_.SecondaryFoulCandidate = evenly(lines + linebackers, backs);
    DefenceName(c_.SecondaryFoulCandidateName, c_.SecondaryFoulCandidate);
  }

  // Without a tackler the yards tell who was near the ball.
  void NameTackler() {
    c_.PenaltyTackler = g_.result.Tackler;
    DefenceName(c_.PenaltyTacklerName, c_.PenaltyTackler);
    if (!c_.PenaltyTacklerName.empty()) return;
    const int yards = g_.result.PlayYards;
    if (yards < d_.Roll(5)) {
      c_.PenaltyTackler = c_.LineFoulCandidate;
      c_.PenaltyTacklerName = c_.LineFoulCandidateName;
    } else if (yards > 9) {
      c_.PenaltyTackler = c_.SecondaryFoulCandidate;
      c_.PenaltyTacklerName = c_.SecondaryFoulCandidateName;
    } else {
      c_.PenaltyTackler = c_.LinebackerFoulCandidate;
      c_.PenaltyTacklerName = c_.LinebackerFoulCandidateName;
    }
  }

  // Every candidate of the last flag goes, in one step out of line.
  [[gnu::noinline]] void Forget() { c_ = FoulCandidates{}; }

  // Offsetting fouls name nobody.
  void ForgetNames() {
    c_.OffenseFoulCandidateName.clear();
    c_.SkillFoulCandidateName.clear();
    c_.LineFoulCandidateName.clear();
    c_.LinebackerFoulCandidateName.clear();
    c_.SecondaryFoulCandidateName.clear();
    c_.CoverManName.clear();
    c_.RunnerName.clear();
  }

  void DrawExtraPointCulprit() {
    c_.ExtraPointFoulCandidate = defence_.defenseLineups[1][d_.Roll(kExtraPointRushSlots)];
    DefenceName(c_.ExtraPointFoulCandidateName, c_.ExtraPointFoulCandidate);
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  FoulCandidates& c_;
  const PlaySide& offence_;
  const PlaySide& defence_;
  const DefenceOnField field_;
  const int kind_;
};

}  // namespace

FoulSlotWeights OffenseFoulWeights(const Game& game, GameEnvironment& env) {
  FormulaDraws& d = env.draws;
  const PlaySide& offence = game.Offense();
  const PlaySide& defence = game.Defense();
  const FormationLineup& lineup =
      offence.offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)];
  const auto& labels = kFormationTables.offenseSlotPositions[static_cast<std::size_t>(
      EffectiveOffenseFormationOf(offence, game.offense.OffenseFormation))];
  const DefenceOnField field(game, game.situation.DefenseSide);
  const int kind = game.result.PlayKind;
  const bool preSnap = game.penalty.FoulCategory == "OFFPRE"sv;

  FoulSlotWeights weights{};
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    const int player = lineup[k];
    // A back or receiver weighs nothing unless he is a tight end on a run;
    // he still takes the seasoned draw.
    if (k <= kQuarterbackSlot && !(kind == kPlayKindRun && labels[static_cast<std::size_t>(k)] == "TE"sv)) {
      d.Roll(5);
      continue;
    }
    const PlayerBlock& b = BlockOf(offence, player);
    const int runBlock = b.ratings.runBlockRating;
    double w = TendencyWeight(b.player);
    if (RatedBeforeCurrentSeasons(b)) w += 30 - 5 * runBlock;
    if (runBlock == 0 && TrimBlanks(b.player.offensePosition).empty()) w += 150;
    // A lineman beaten by the man across from him is the one who holds.
    if (kind <= kPlayKindPass && k >= kLeftTackle) {
      const PlayerBlock& across = BlockOf(defence, field.Player(FacedDefenderSlot(k, d)));
      if (d.Roll(5) + runBlock < across.ratings.runDefenseRating + across.ratings.passRushRating) w += 10;
    }
    if (k == kLeftTackle || k == kRightTackle) {
      w *= 1.1;
      if (preSnap) w *= 1.1;
    }
    if (k == kCentre) {
      w *= 0.7;
      if (preSnap) w *= 0.6;
    }
    if (k >= kLeftTackle) w = std::max(w + 10, 1.0);
    const int games = b.replaySeason.games;
    const int penalties = b.lineStats.penalties;
    if (games > 2 && static_cast<double>(penalties) / games > 1.2) w *= 0.5;
    const bool seasoned = games >= d.Roll(5) + 5;
    if (seasoned && penalties == 0) w *= 1.5;
    weights[static_cast<std::size_t>(k)] = HoldsPlayer(offence, player) ? w : 0;
  }
  return weights;
}

void DrawFoulCandidates(Game& game, GameEnvironment& env) { CandidateDraw(game, env).Run(); }

}  // namespace fb
