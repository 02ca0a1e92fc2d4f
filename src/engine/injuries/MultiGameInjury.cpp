/*
 * Works out how many games a struck player misses, then announces and records the injury. The test
 * for being struck also settles whether he was overused, which the length and the next-game status
 * read later, so `Hurt` must follow `Struck` on the same check or a copy of it. The length starts
 * from the games he owes, is bent by his durability, his real season and the league's rules, and
 * counts the current game. The rolls come from one shared stream of draws, so moving, adding or
 * dropping one shifts those after it.
 */
#include "engine/injuries/MultiGameInjury.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/InjuryKinds.h"
#include "engine/injuries/MultiGameCheck.h"
#include "engine/stats/GameRecords.h"
#include "platform/HalfEvenRounding.h"

namespace fb {

namespace {

// The current game counts as one, so two means this game and the next. `Length` applies this floor
// last, which lifts any smaller result, even zero or a negative one.
constexpr int kFewestGamesOut = 2;
// The longest injuries are cut back to a few weeks past this.
constexpr int kLongInjuryBase = 20;

int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The announcement names the new injury, so its kind is chosen first. The
// chooser reads the injured player from `InjuredSide`/`InjuredPlayer`, which
// this check otherwise leaves alone: while they are set the recovery of
// sidelined players waits.
int PickKind(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  InjuryState& injury = game.injury;
  const int side = injury.InjuredSide;
  const int player = injury.InjuredPlayer;
  injury.InjuredSide = c.side;
  injury.InjuredPlayer = c.player;
  PickInjuryType(game, env);
  // The caller's marks go back at once; left set, they would hold up the recovery of sidelined
  // players.
  injury.InjuredSide = side;
  injury.InjuredPlayer = player;
  game.Side(c.side).players[c.player].player.injuryKind = static_cast<std::uint8_t>(injury.InjuryKind);
  return injury.InjuryKind;
}

}  // namespace

namespace multi_game {

bool MultiGameCheck::Run() {
  if (!clock_draws::Run(draws_, kMostStruckDraws, [this](auto& d) { return Struck(d); })) return false;
  return Hurt();
}

bool MultiGameCheck::Hurt() {
  int length = 0;
  if (!Length(length)) return false;
  // A breather earlier on the play may have left its severity; the
  // history line of this injury goes by its length.
  g_.injury.InjurySeverity.clear();
  g_.injury.InjuryLength = length;
  Announce(length);
  return true;
}

// L + RollNumber(3) - RollNumber(3), the first draw added.
int MultiGameCheck::Wobble(int length) {
  // Two statements fix the order of the draws, which a single expression would leave to the
  // compiler. The change runs from -2 to +2, so a length of 1 can fall to -1 and the caller has to
  // clamp it.
  const int up = draws_.Roll(3);
  const int down = draws_.Roll(3);
  return length + up - down;
}

// Games out, this one included; false when the injury comes to nothing.
bool MultiGameCheck::Length(int& length) {
  const int seasonLength = side_.load.SeasonGames;
  const int played = side_.load.SideGamesPlayed;
  const int gamesLeft = c_.gamesLeft;
  double realMissed = c_.realMissed;

  int l = Owed() + 1;
  if (draws_.Roll(3) == 1) l = Wobble(l);
  l = std::max(l, 1);
  // The roll is 1 to 3: a player who really missed three games or more is sure of the extra game,
  // one who missed none never gets it.
  if (realMissed >= draws_.Roll(3)) ++l;
  if (l >= draws_.Roll(5) + 5) l = Wobble(l);
  const bool spare = draws_.Roll(10) < 10;
  if (l > 1 && CaughtUp() && spare) l = 1;
  l = std::max(l, 0);
  if (Owed() == 0 && l > 1) l = 1;
  if (Durability() == kFullDurability) l = 0;
  if (c_.OffensePosition() == "QB" && l > Owed() + 1) l = Owed() + 1;
  if (realMissed == 0) {
    l = std::min(l, 1);
    // Coming to nothing still spends the draws taken so far; the caller then goes on to the
    // lighter checks.
    if (draws_.Roll(5) == 1) return false;
  }
  // Rolled for every position though only a quarterback uses it, so the later draws don't depend
  // on who is hurt.
  const bool lightPasser = Real().passAttempts < draws_.Roll(150) + 200;
  if (c_.IsQuarterback() && lightPasser) ++l;
  if (rules_.GamesPerSeason > 4 && seasonLength > 4) {
    // With 17 games in the rules and 10 in the season the scale is 1.7: a length of 3 becomes 5.1,
    // then 5. The real games missed are scaled too, unrounded, for the limit below.
    const double scale = static_cast<double>(rules_.GamesPerSeason) / seasonLength;
    l = RoundHalfEven(l * scale);
    realMissed *= scale;
  }
  // The roll gives 6 to 9, so a durability of 6 or less always passes and a 10 never does.
  const bool frail = draws_.Roll(4) + 5 >= Durability();
  if (l >= seasonLength - played && frail) {
    if (draws_.Roll(9) >= Durability()) l += draws_.Roll(3);
    if (draws_.Roll(7) >= Durability()) l += draws_.Roll(7);
    for (const int k : {7, 5, 3}) {
      const bool coin = draws_.Roll(2) == 1;
      // A durability above k can't pass this roll: at 4, the rounds of 7 and 5 may add games but
      // the round of 3 can't.
      const bool weak = draws_.Roll(static_cast<std::int16_t>(k)) >= Durability();
      if (coin && weak) l += draws_.Roll(10);
    }
  }
  if (LimitInjury(rules_) && l > 1) {
    if (c_.replayMissed >= realMissed) l = 1;
    // Holds the games missed to the real total plus one. With 4 really missed, 2 missed so far and
    // a length of 5, 7 is at least 5, so the length becomes 4 - 2 + 1 = 3.
    if (l + c_.replayMissed >= realMissed + 1) l = RoundHalfEven(realMissed - c_.replayMissed + 1);
    l = std::max(l, 1);
  }
  if (l > draws_.Roll(10) + kLongInjuryBase) {
    const int first = draws_.Roll(10);
    const int second = draws_.Roll(10);
    l = first + second + kLongInjuryBase;
  }
  if (c_.IsQuarterback() && rules_.OverusedInjuryProne == 1) l = OverusedQuarterbackLength(l, gamesLeft);
  if (rules_.IsPlayoffFolder == 1 && l > 2) {
    const double first = draws_.Real();
    const double second = draws_.Real();
    // Two fractions multiplied shorten playoff injuries sharply: 6 games at 0.5 and 0.5 give 1.5,
    // rounded to 2.
    l = RoundHalfEven(l * first * second);
  }
  length = std::max(l, kFewestGamesOut);
  return true;
}

// A passer thrown far past his real season may be lost for the rest of it.
int MultiGameCheck::OverusedQuarterbackLength(int l, int gamesLeft) {
  const double real = Real().passAttempts;
  const double replay = Replay().passAttempts;
  bool severe = false;
  if (overused_) {
    ++l;
    if (real <= draws_.Roll(150) + 150) severe = true;
  }
  const int margin = draws_.Roll(10);
  const double spread = draws_.Real();
  const int year = Real().seasonYearByte + kSeasonYearByteBase;
  const bool worn = Real().games < env_.era.EraGames(1, year) || Durability() < kFullDurability ||
                    replay > real * (1.1 + 0.1 * spread) + margin;
  const bool light = real < draws_.Roll(150) + 250;
  if (worn && (light || replay > real * 1.2 + 20)) {
    const double again = draws_.Real();
    const int marginAgain = draws_.Roll(10);
    if (replay > real * (1 + 0.1 * again) + marginAgain) severe = true;
  }
  if (real < draws_.Roll(150) + 200) {
    const double up = draws_.Real();
    const double down = draws_.Real();
    if (replay > real * (1 + 0.1 * up - 0.1 * down)) severe = true;
  }
  if (!severe) return l;
  const int less = draws_.Roll(3);
  const int more = draws_.Roll(3);
  // From here each line that applies overrides or trims the one before, so their order matters.
  // The last has the final say: with 200 real attempts and 300 in the replay, its bound stays
  // under 290, so the result is always one more than the games left.
  l = gamesLeft - less + more;
  if (draws_.Roll(2) == 1) l -= draws_.Roll(3);
  if (draws_.Roll(2) == 1) l = draws_.Roll(static_cast<std::int16_t>(gamesLeft + 2));
  if (replay < real * (1 + 0.25 * draws_.Real())) l = gamesLeft - draws_.Roll(3);
  const double spreadAgain = draws_.Real();
  const int marginLast = draws_.Roll(10);
  if (replay > real * (1.2 + 0.2 * spreadAgain) + marginLast) l = gamesLeft + 1;
  return l;
}

void MultiGameCheck::Announce(int length) {
  const int kind = PickKind(g_, env_, c_);
  InjuryCheckState& state = g_.injuryCheck;
  ++state.InGameInjuredCount[c_.side];
  ++state.CurrentInjuredCount[c_.side];
  AddHurtOnPlayPhrase(g_, env_, c_);
  AddSeriousInjuryPhrase(g_, env_, c_);
  const bool coin = draws_.Roll(2) == 1;
  // Needs a length of at least 5 to 9, so shorter injuries never bring out the cart. Both rolls
  // are taken before the line count is looked at, which keeps the draws independent of the
  // narration.
  const bool serious = length >= draws_.Roll(5) + 4;
  if (coin && serious && NarrationLineCount(g_) < 16) {
    g_.narration.Replace("they're putting " + std::string(c_.LastName()) + " on a cart");
  }

  std::string line = draws_.Roll(10) <= 3 ? "he won't return" : "out for the game";
  const bool remarkCoin = draws_.Roll(2) == 1;
  const bool remarkLength = length >= draws_.Roll(2) + 2;
  if (remarkCoin && remarkLength) line += ", " + Remark(length);
  g_.injury.InjuryNarration = std::string(c_.LastName()) + " out this game plus" + NumberText(length - 1) +
                              " week(s)" + "-" + std::string(BodyPartText(kind));
  AppendNarrationLine(g_, std::move(line), c_.displayCode);

  // Zero because this absence is counted in games, not plays; the part-game "OUT" leaves the same
  // zero.
  side_.playsOut[c_.player] = 0;
  const std::string status = NextGameStatus();
  block_.depth.injuryStatus = status;
  Now().injuryStatus = status;

  InjuryRecord record;
  // The current game is left out of the weeks: a length of 2 is one week, a length of 3 two.
  record.boxStatus = "Out" + NumberText(length - 1) + (length == 2 ? " Week" : " Weeks");
  RecordInjury(g_, env_, c_, record);
}

std::string MultiGameCheck::Remark(int length) {
  const int draw = draws_.Roll(10);
  // The bound is 5 to 13, so a length of 4 or less always gets the milder wording, which uses the
  // roll already taken above.
  if (length >= draws_.Roll(9) + 4) {
    const int worse = draws_.Roll(10);
    if (worse <= 2) return "looks pretty bad";
    if (worse == 3) return "doesn't look good at all";
    if (worse <= 5) return "looks to be a significant injury";
    return "looks pretty serious";
  }
  if (draw <= 2) return "looks bad";
  if (draw == 3) return "doesn't look good";
  if (draw <= 5) return "could be serious";
  return "looks serious";
}

// Probable, questionable, doubtful or out for the next game.
std::string MultiGameCheck::NextGameStatus() {
  constexpr std::string_view kLetters = "pqdo";
  std::string letter(1, kLetters[static_cast<std::size_t>(draws_.Roll(4) - 1)]);
  // The coin stands before the overuse test so that it is rolled for everyone.
  if (draws_.Roll(2) == 1 && overused_) letter = "o";
  // Other positions stop after two draws. For a quarterback each later test can only turn the
  // letter to "o", never back.
  if (!c_.IsQuarterback()) return letter;
  const double real = Real().passAttempts;
  const bool ruledOut = draws_.Roll(3) == 1;
  if (letter != "o" && ruledOut) letter = "o";
  const bool lightPasser = real < draws_.Roll(150) + 150;
  const bool lightCoin = draws_.Roll(2) == 1;
  if (lightPasser && lightCoin) letter = "o";
  const double up = draws_.Real();
  const double down = draws_.Real();
  const bool pastReal = Replay().passAttempts > real * (1 + 0.1 * up - 0.1 * down);
  const bool pastCoin = draws_.Roll(2) == 1;
  if (pastReal && pastCoin) letter = "o";
  return letter;
}

}  // namespace multi_game

bool CheckMultiGameInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  return multi_game::MultiGameCheck(game, env, c).Run();
}

}  // namespace fb
