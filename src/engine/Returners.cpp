#include "engine/Returners.h"

#include <cstdio>

#include "store/RandomDraw.h"

namespace fb {

namespace {

constexpr std::string_view kDraftLeagueLevel = "D";
constexpr int kNoPlayClock = 999;
// A play clock starts this many seconds above the chosen allowance.
constexpr int kPlayClockGrace = 5;

bool IsComputerSide(const Game& game, int side) {
  return game.situation.CoachControl[side] == 'C';
}

const PlayerStatLine* StatsOf(const PlaySide& side, StatsKindCode set, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
  return &PlayerStats(side, set, slot);
}

}  // namespace

void CheckComputerKickReturner(GameFlow& f) {
  const int side = f.game.situation.OffenseSide;
  if (!IsComputerSide(f.game, side)) return;
  PlaySide& receiving = f.game.Side(side);
  if (receiving.team.levelCode == kDraftLeagueLevel) return;
  receiving.roles.kickReturners.fill(0);
  f.phases.AutofillSpecialTeams(f, side);
}

void CheckComputerPuntReturner(GameFlow& f) {
  const int side = f.game.situation.DefenseSide;
  if (!IsComputerSide(f.game, side)) return;
  PlaySide& receiving = f.game.Side(side);
  bool repick = true;
  if (receiving.team.levelCode == kDraftLeagueLevel) {
    // Every draw of the rule is taken whichever way its tests go, so a game
    // replays the same sequence.
    const PlayerStatLine* real = StatsOf(receiving, StatsKindCode::RealSeason, receiving.roles.returner);
    const PlayerStatLine* replay = StatsOf(receiving, StatsKindCode::ReplaySeason, receiving.roles.returner);
    const PlaySide& punting = f.game.Side(f.game.situation.OffenseSide);
    const PlayerStatLine* punterGame = StatsOf(punting, StatsKindCode::CurrentGame, punting.roles.punter);
    const double realReturns = real != nullptr ? real->puntReturns : 0;
    const double replayReturns = replay != nullptr ? replay->puntReturns : 0;
    const double share = 0.8 + 0.4 * RandomReal();
    const bool oneInThree = RollNumber(3) == 1;
    const bool overused =
        replayReturns > realReturns * share && (punterGame == nullptr || punterGame->punts == 0) && oneInThree;
    const int yearLimit = 1925 + RollNumber(10);
    const bool coinFlip = RollNumber(2) == 1;
    const bool earlyEra = receiving.team.seasonYear <= yearLimit && coinFlip;
    repick = overused || earlyEra;
  }
  if (!repick) return;
  receiving.roles.returner = 0;
  f.phases.AutofillSpecialTeams(f, side);
}

std::string PlayClockLabelText(int seconds) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", seconds);
  return std::string(" :") + digits + " ";
}

namespace {

// The clock a coach who watches the play sees: whether it runs, and from
// what value. Out of line: the step runs before every call, and in an
// instant game it ends before this.
[[gnu::noinline]] void SetShownPlayClock(GameFlow& f, bool internet, bool callBox) {
  auto& g = f.game;
  auto& flow = g.flow;
  const auto& p = f.program;
  bool shown = flow.PlayClockOn && !g.situation.TouchdownFlag && !g.marks.PlayClockHalted;
  const bool clockCall =
      g.offense.OffensivePlayCall.rfind("TIME", 0) == 0 || g.defense.DefensivePlayCall.rfind("TIME", 0) == 0;
  if (clockCall) {
    g.marks.PlayClockHalted = true;
    shown = false;
  }
  if (!shown || !callBox) return;

  flow.PlayClockShown = true;
  if (g.situation.PlayBoxState == PlayBoxCode::Offense) {
    const int full = (internet ? f.rules.OffensePlayClock : p.setup.record.OffensePlayClockChoice) + kPlayClockGrace;
    // A clock still running from before a stoppage is not wound back up.
    if (flow.PlayClock <= 0 || flow.PlayClock > full) flow.PlayClock = full;
  } else {
    flow.PlayClock = (internet ? f.rules.DefensePlayClock : p.setup.record.DefensePlayClockChoice) + kPlayClockGrace;
  }
  flow.PlayClockText = PlayClockLabelText(flow.PlayClock);
}

}  // namespace

void ShowPlayClock(GameFlow& f) {
  auto& g = f.game;
  if (g.modes.DefensePlatoonPicking == 1) return;
  auto& flow = g.flow;
  const auto& p = f.program;
  const bool internet = p.InternetHost || p.InternetClient;
  if (!p.InternetClient) flow.PlayClockOn = p.setup.record.UsePlayClock != 0;
  if (internet && f.rules.PlayClockForBoth != 0) flow.PlayClockOn = true;
  flow.PlayClockShown = false;
  const PlayBoxCode box = g.situation.PlayBoxState;
  const bool callBox = box == PlayBoxCode::Offense || box == PlayBoxCode::Defense;
  if (!callBox) flow.PlayClock = kNoPlayClock;
  // An instant game shows no clock and reads no call for one.
  if (g.modes.InstantMode) return;
  SetShownPlayClock(f, internet, callBox);
}

}  // namespace fb
