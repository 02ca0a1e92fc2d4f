#include "engine/credit/PassDefenceCredit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/GameEnvironment.h"
#include "engine/credit/CreditDefenders.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using credit::Blitzes;
using credit::CoverManOf;
using credit::DefenceOnField;
using credit::HoldsPlayer;
using credit::IsBackLabel;
using credit::IsLinebackerLabel;
using credit::IsLineLabel;

constexpr int kMaxInterceptorTries = 9999;
constexpr int kMaxDeflectorTries = 10000;
constexpr int kMaxDrawTotal = 32000;

const PlayerStatLine kNoStats{};

const PlayerStatLine& Line(const PlaySide& side, StatsKindCode set, int slot) {
  return HoldsPlayer(side, slot) ? PlayerStats(side, set, slot) : kNoStats;
}

double PerGame(int count, int games) { return count / (games + 0.1); }

std::string PositionOf(const PlaySide& side, int slot) {
  return HoldsPlayer(side, slot) ? std::string(TrimBlanks(side.players[slot].player.defensePosition)) : std::string();
}

bool InPlatoon(const PlaySide& side, int formation, int slot) {
  return side.defenseFormationSlots[formation][slot] != 0;
}

// Whether the defender covers any of the five receivers of the offence's
// formation.
bool CoversAReceiver(const Game& game, int player) {
  const auto& lineup =
      game.Offense().offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)];
  for (int j = 1; j <= kReceiverSlotCount; ++j) {
    if (lineup[j] != 0 && CoverManOf(game, lineup[j]) == player) return true;
  }
  return false;
}

class InterceptorSearch {
 public:
  InterceptorSearch(Game& game, GameEnvironment& env)
      : g_(game),
        d_(env.draws),
        field_(game, game.situation.DefenseSide),
        coverMan_(CoverManOf(game, game.offense.BallCarrier)),
        man_(game.defense.CoverageKind.Is("MAN")),
        exhibition_(game.situation.GameType == GameTypeCode::Exhibition),
        call_(game.offense.OffensivePlayCall),
        depth_(game.matchups.PassDepth),
        catchDepth_(game.matchups.CatchDepth),
        draftLeague_(TrimBlanks(field_.defence.team.levelCode) == "D"sv) {}

  int Find() {
    for (int tries = 0; tries < kMaxInterceptorTries; ++tries) {
      const int named = Try();
      if (named != 0) return named;
    }
    if (coverMan_ != 0) return coverMan_;
    return field_.Player(kFormationSlotCount);
  }

 private:
  // One try: the defender named, or 0.
  int Try() {
    const int k = d_.Roll(kFormationSlotCount);
    const int p = field_.Player(k);
    const std::string_view label = field_.Label(k);
    const PlaySide& side = field_.defence;
    if (!HoldsPlayer(side, p)) return 0;
    const PlayerStatLine& real = Line(side, StatsKindCode::RealSeason, p);
    const PlayerStatLine& replay = Line(side, StatsKindCode::ReplaySeason, p);
    const PlayerStatLine& today = Line(side, StatsKindCode::CurrentGame, p);
    const bool linebacker = IsLinebackerLabel(label);
    const bool deepBack = label == "S"sv || label == "DB"sv;

    double h = 16 * PerGame(real.interceptions, real.games);
    if (!draftLeague_) {
      if (!InPlatoon(side, 1, p)) h *= 2;
      if (!InPlatoon(side, 4, p)) h *= 1.5;
    }
    double m = linebacker ? 2.5 * h : deepBack ? 0.6 * h : h;
    if (real.seasonYearByte + kSeasonYearByteBase <= 1935) {
      if (IsBackLabel(label)) m = 5;
      if (linebacker) m = 3;
    }

    if (Blitzes(g_, p)) return 0;
    if (p == g_.defense.QBSpy[g_.situation.DefenseSide]) {
      const bool coin = d_.Roll(2) == 2;
      if (!(depth_ < 6 && coin)) return 0;
    }
    if (k <= field_.LineCount() && g_.result.InterceptionDepth >= 11) return 0;

    if (call_ == "DEFLECTL"sv || call_ == "DEFLECTQB"sv) {
      if ((IsLineLabel(label) || linebacker) && d_.Roll(2) == 1 && g_.result.InterceptionDepth < 20) return p;
    }

    const int paceFloor = d_.Roll(4);
    const int replayFloor = d_.Roll(2) + 1;
    const bool paceCounts = real.interceptions >= paceFloor && real.games > 2 && replay.games >= replayFloor;
    const double r1 = PerGame(real.interceptions, real.games);
    if (!exhibition_ && paceCounts && r1 > 0) {
      const double ratio = PerGame(replay.interceptions, replay.games) / r1;
      if (ratio >= 1 + 0.5 * d_.Real()) {
        m *= 0.7;
      } else if (ratio <= 1 - 0.5 * d_.Real()) {
        m *= 1.3;
      }
    }

    if (IsLineLabel(label)) {
      if (catchDepth_ < d_.Roll(4) + 4) m = 0;
      if (call_ == "SCREEN"sv) m += 2;
    }
    const CallWord& route = g_.offense.PassRoute;
    if ((route.Is("OUT") || route.Is("FLAT")) && p == coverMan_) m *= 2;

    double weight = m;
    if (call_ == "SCREEN"sv) {
      weight = linebacker || IsLineLabel(label) ? 1.5 * m : 0.5 * m;
    } else if (call_ == "LONG"sv) {
      weight = deepBack ? 1.5 * m + 1 : linebacker ? d_.Real() * 0.7 * m : m;
    } else if (call_ == "BOMB"sv) {
      weight = deepBack ? 2 * m + 1 : linebacker ? d_.Real() * 0.3 * m : m;
    }

    const int g = today.interceptions;
    const bool pass1 = d_.Roll(10) <= 3;
    const bool pass2 = d_.Roll(10) <= 3;
    const bool low = weight < d_.Roll(5) + 3;
    const bool pass3 = d_.Roll(10) <= 3;
    const bool lower = weight < d_.Roll(5) + 5;
    const bool stop4 = d_.Roll(10) <= 7;
    if (g > 0 && !pass1) return 0;
    if (g > 0 && real.interceptions <= 1 && !pass2) return 0;
    if (g > 0 && low && !pass3) return 0;
    if (g > 1 && lower && stop4) return 0;

    if (g_.result.BattedAtLine && depth_ > 10 && IsBackLabel(label) && d_.Roll(100) != 1) return 0;
    const int soFar = replay.interceptions + g;
    const bool stopReached = d_.Roll(3) == 1;
    const int margin = d_.Roll(3);
    const bool stopBeyond = d_.Roll(3) == 1;
    const bool stopNone = d_.Roll(3) == 1;
    if (!exhibition_) {
      if (soFar >= real.interceptions && stopReached) return 0;
      if (soFar >= real.interceptions + margin && stopBeyond) return 0;
      if (real.interceptions == 0 && stopNone) return 0;
    }

    return Named(p, label, weight) ? p : 0;
  }

  bool Named(int p, std::string_view label, double weight) {
    const bool linebacker = IsLinebackerLabel(label);
    bool named = false;

    if (man_ && p == coverMan_) {
      const bool coin = d_.Roll(2) == 1;
      const bool caughtDeep = catchDepth_ > d_.Roll(5) + 5;
      const bool skip = linebacker && coin && caughtDeep;
      const bool beats = weight >= 10 * d_.Real();
      const bool rare = d_.Roll(100) == 1 && weight > 0;
      if (!skip && (beats || rare)) named = true;
    }

    const bool zoneLook = d_.Roll(4) == 1 || !man_;
    if (IsLineLabel(label)) {
      const bool near = d_.Roll(10) >= depth_;
      const bool beats = weight >= 10 * d_.Real();
      if (zoneLook && near && beats) named = true;
    } else if (linebacker) {
      const bool near = d_.Roll(10) + 10 >= depth_;
      const bool beats = weight >= 10 * d_.Real();
      const bool chance = d_.Roll(10) < 3;
      if (zoneLook && near && beats && chance) named = true;
    } else if (IsBackLabel(label)) {
      const bool deep = d_.Roll(10) + 5 < depth_;
      const bool beats = weight >= 10 * d_.Real();
      if (zoneLook && deep && beats) named = true;
    }

    if (!CoversAReceiver(g_, p)) {
      const bool looks = !linebacker || d_.Roll(10) <= 5;
      const bool open = d_.Roll(2) == 1 || !man_;
      const bool deep1 = d_.Roll(5) + 10 < depth_;
      const bool beats1 = weight >= 10 * d_.Real();
      const bool deep2 = d_.Roll(5) + 10 < depth_;
      const bool beats2 = weight >= 3 + 7 * d_.Real();
      if (looks && open && ((deep1 && beats1) || (deep2 && beats2))) named = true;
    }
    return named;
  }

  Game& g_;
  FormulaDraws& d_;
  DefenceOnField field_;
  int coverMan_;
  bool man_;
  bool exhibition_;
  const std::string& call_;
  int depth_;
  double catchDepth_;
  // The defence's level, read once for the search's many tries.
  bool draftLeague_;
};

class DeflectorSearch {
 public:
  DeflectorSearch(Game& game, GameEnvironment& env)
      : g_(game),
        d_(env.draws),
        field_(game, game.situation.DefenseSide),
        coverMan_(CoverManOf(game, game.offense.BallCarrier)),
        interceptor_(game.result.Interceptor) {}

  int Find() {
    int deflector = CoverManFirst();
    if (deflector == 0) deflector = Search();
    if (deflector != 0 && deflector != coverMan_ && IsBackLabel(PositionOf(field_.defence, deflector)) &&
        d_.Roll(10) == 1)
      deflector = 0;
    return deflector;
  }

 private:
  int CoverManFirst() {
    if (!HoldsPlayer(field_.defence, coverMan_) || field_.SlotOf(coverMan_) == 0) return 0;
    if (Blitzes(g_, coverMan_)) return 0;
    if (coverMan_ == interceptor_ && d_.Roll(10) <= 9) return 0;
    const CallWord& kind = g_.defense.CoverageKind;
    const CallWord& route = g_.offense.PassRoute;
    const CallWord& call = g_.offense.OffensivePlayCall;
    bool taken = false;
    if (kind.Is("MAN")) taken = d_.Roll(10) <= 9 || taken;
    if (kind.Is("ZONE")) taken = d_.Roll(10) <= 7 || taken;
    if (route.Is("OUT") || route.Is("FLAT")) taken = true;
    if (call.Is("SHORT")) taken = d_.Roll(10) <= 8 || taken;
    if (call.Is("MEDIUM")) taken = d_.Roll(10) <= 6 || taken;
    if (call.Is("LONG")) taken = d_.Roll(10) <= 5 || taken;
    if (call.Is("BOMB")) taken = d_.Roll(10) <= 3 || taken;
    if (!taken) return 0;
    if (!IsBackLabel(PositionOf(field_.defence, coverMan_)) && d_.Roll(10) <= 2) return 0;
    return coverMan_;
  }

  double Weight(int k, int p) {
    const PlaySide& side = field_.defence;
    const bool present = HoldsPlayer(side, p);
    const PlayerStatLine& real = Line(side, StatsKindCode::RealSeason, p);
    const int rating = present ? side.players[p].ratings.passDefenseRating : 0;
    double w = 10.0 * rating + 20 + 100 * PerGame(real.passesDeflected, real.games);
    w *= IsLineLabel(kFormationTables.defenseSlotPositions[field_.formation][k]) ? 0.15 : 1.2;
    const int doubled = g_.defense.DoubledReceivers[1];
    if (k == kFormationSlotCount && d_.Roll(3) == 1 && doubled != 0 && doubled == g_.offense.BallCarrier) w *= 2;
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (call.Is("LONG") || call.Is("BOMB")) {
      const std::string position = PositionOf(side, p);
      if (IsBackLabel(position)) {
        w *= 10;
      } else if (!position.empty()) {
        w = 1;
      }
    }
    const CallWord& route = g_.offense.PassRoute;
    const bool openRoute = route.Is("FLY") || route.Is("HITCH") || route.Is("OUT");
    const bool cover = p != 0 && p == coverMan_;
    if (g_.defense.CoverageKind.Is("MAN")) {
      w *= cover ? 3 : 0.5;
      if (cover && openRoute) w *= 5;
    } else if (g_.defense.CoverageKind.Is("ZONE")) {
      w *= cover ? 2 : 0.5;
      if (cover && openRoute) w *= 3;
    }

    const PlaySide& offence = g_.Offense();
    const int offenceFormation = std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount);
    const int labelFormation = EffectiveOffenseFormationOf(offence, offenceFormation);
    for (int j = 1; j <= 6; ++j) {
      const int receiver = offence.offenseLineups[offenceFormation][j];
      if (p == 0 || receiver == 0 || receiver == g_.offense.BallCarrier || CoverManOf(g_, receiver) != p) continue;
      const std::string_view label = kFormationTables.offenseSlotPositions[labelFormation][j];
      if (label == "WR"sv) w = 0;
      if (label == "TE"sv && d_.Roll(10) <= 9) w = 0;
    }
    if (Blitzes(g_, p)) w = 0;
    if (p != 0 && p == interceptor_ && d_.Roll(10) <= 9) w = 0;
    return present ? w : 0;
  }

  int Search() {
    for (int tries = 0; tries < kMaxDeflectorTries; ++tries) {
      const int k = d_.Roll(kFormationSlotCount);
      const int p = field_.Player(k);
      const double w = Weight(k, p);
      const bool accepted = w >= d_.Roll(100);
      if (d_.Roll(10000) == 1) return 0;
      if (accepted && p != 0) return p;
    }
    return 0;
  }

  Game& g_;
  FormulaDraws& d_;
  DefenceOnField field_;
  int coverMan_;
  int interceptor_;
};

}  // namespace

void FindInterceptor(Game& game, GameEnvironment& env) {
  game.result.Interceptor = 0;
  const int interceptor = InterceptorSearch(game, env).Find();
  game.result.Interceptor = interceptor;
  if (game.defense.CoverageKind.Is("MAN")) {
    ++env.program.ManCoverageInterceptions;
    if (interceptor != 0 && interceptor == CoverManOf(game, game.offense.BallCarrier))
      ++env.program.CoverManInterceptions;
  }
}

void FindPassDeflector(Game& game, GameEnvironment& env) {
  game.result.PassDeflector = 0;
  game.marks.DeflectorSlot = 0;
  game.marks.PassDefenderName.clear();
  const int deflector = DeflectorSearch(game, env).Find();
  if (deflector == 0) return;
  const DefenceOnField field(game, game.situation.DefenseSide);
  game.result.PassDeflector = deflector;
  game.marks.DeflectorSlot = field.SlotOf(deflector);
  game.marks.PassDefenderName = TrimBlanks(field.defence.lastNames[deflector]);
}

void FindLineDeflector(Game& game, GameEnvironment& env) {
  game.statMarks.LineDeflector = 0;
  game.marks.LineDeflectorName.clear();
  FormulaDraws& d = env.draws;
  const DefenceOnField field(game, game.situation.DefenseSide);
  const PlaySide& side = field.defence;
  // A rate per sixteen games, rounded by a fresh draw.
  const auto rounded = [&d](int count, int games) { return std::floor(16 * PerGame(count, games) + 0.5 + d.Real()); };
  const auto inAny = [&side](int player, int first, int last) {
    for (int f = first; f <= last; ++f) {
      for (int k = 1; k <= kFormationSlotCount; ++k) {
        if (side.defenseLineups[f][k] == player) return true;
      }
    }
    return false;
  };

  std::array<double, kFormationSlotCount + 1> totals{};
  double sum = 0;
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    const int p = field.Player(k);
    const PlayerStatLine& real = Line(side, StatsKindCode::RealSeason, p);
    double w = 0;
    if (k <= field.LineCount()) {
      const double sacks = rounded(real.sacks, real.games);
      const double deflections = rounded(real.passesDeflected, real.games);
      w = 2 * sacks + 600 * deflections + 1;
    }
    if (Blitzes(game, p)) w = rounded(real.sacks, real.games);
    if (HoldsPlayer(side, p) && w > 0) {
      if (!inAny(p, 1, 2)) w *= 2;
      if (!inAny(p, 4, 6)) w *= 2;
      if (!inAny(p, 7, 8)) w *= 2;
    }
    if (!HoldsPlayer(side, p)) w = 0;
    sum += w;
    totals[static_cast<std::size_t>(k)] = sum;
  }
  if (sum <= 0) return;
  totals[kFormationSlotCount] = std::min(sum, static_cast<double>(kMaxDrawTotal));
  const int r = d.Roll(static_cast<std::int16_t>(totals[kFormationSlotCount]));
  int deflector = 0;
  for (int k = 1; k <= kFormationSlotCount && deflector == 0; ++k) {
    if (totals[static_cast<std::size_t>(k)] > r) deflector = field.Player(k);
  }
  if (deflector == 0) {
    // The cut last total can leave the draw past every slot: the last
    // weighted defender batted it.
    for (int k = kFormationSlotCount; k >= 1 && deflector == 0; --k) {
      const double before = k > 1 ? totals[static_cast<std::size_t>(k - 1)] : 0;
      if (totals[static_cast<std::size_t>(k)] > before) deflector = field.Player(k);
    }
  }
  game.statMarks.LineDeflector = deflector;
  game.marks.LineDeflectorName = TrimBlanks(side.lastNames[deflector]);
}

}  // namespace fb
