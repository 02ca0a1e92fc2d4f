#include "engine/injuries/PartialInjury.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/HeldBlock.h"
#include "engine/formulas/RunOfDraws.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/MultiGameCheck.h"
#include "engine/injuries/MultiGameInjury.h"
#include "platform/HalfEvenRounding.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr char kStrong = 'e';
constexpr char kAverage = 'd';
constexpr int kLowRate = 1;
constexpr int kHighRate = 3;
constexpr double kHighestOdds = 10000;
constexpr int kMostTemporaryPlays = 25;
constexpr double kFresh = 100;
// The shortest routes of the pass-depth table: "SCREEN" and "SHORT".
constexpr std::size_t kScreenTargets = 0;
constexpr std::size_t kShortTargets = 1;

int PartialInjuryRoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// One in `odds`, the odds rounded to a whole number. A roll of n is 1 where
// the real times n is below one, for the odds of these checks (0 to 10,000),
// so a real read in place is weighed as it is: the roll's steps to a whole
// number and back were paid at each of the three checks of every candidate.
template <class Draws>
bool OneIn(Draws& draws, double odds) {
  if constexpr (std::is_same_v<Draws, clock_draws::InPlace>) {
    return draws.Real() * RoundHalfToEvenWhole(odds) < 1.0;
  } else {
    return draws.Roll(static_cast<std::int16_t>(RoundHalfToEven(odds))) == 1;
  }
}

int GradeOf(const Game& game, const InjuryCandidate& c) {
  return game.Side(c.side).players[c.player].depth.durabilityQualifier;
}

// What a durability grade sets in the checks, picked once a candidate: each
// check chose its odds from the grade again, and the workload its bounds.
struct GradeFigures {
  double partialOdds;
  double breatherOdds;
  double shakenUpOdds;
  // The season snaps a workload test wants at the least, and the draws its
  // tests take.
  int fewestSnaps;
  std::size_t workloadDraws;
};
constexpr GradeFigures kStrongFigures{1000, 700, 1000, 51, 6};
constexpr GradeFigures kAverageFigures{500, 300, 700, 101, 8};
constexpr GradeFigures kWeakFigures{200, 100, 400, 101, 4};

const GradeFigures& FiguresOf(int grade) {
  return grade == kStrong ? kStrongFigures : grade == kAverage ? kAverageFigures : kWeakFigures;
}

bool BoxShowsTemporary(const GameEnvironment& env) { return env.program.setup.record.PartialGameInjuriesInBox == 1; }

bool QuarterbackHit(const Game& game) {
  return game.marks.QuarterbackKnockedDown == 1 || game.marks.QuarterbackPressured == 1 ||
         game.result.PassResult == "K";
}

bool CarriesTheBall(const Game& game, const InjuryCandidate& c) {
  return c.offense && c.player == game.offense.BallCarrier;
}

std::string PlaysRemark(int plays) {
  return plays <= 5 ? " (out a few plays)" : " (out about " + std::to_string(plays) + " plays)";
}

// A strong player who carries a share of his team's snaps below the usual
// holds up better; a weaker one who carries a big share wears down.
template <class Draws>
[[gnu::always_inline]] inline double ByWorkload(Draws& draws, int grade, const GradeFigures& figures,
                                                const PlaySide& side, const PlayerBlock& block,
                                                const InjuryCandidate& c, double odds) {
  const PlayerDepthRecord& d = block.depth;
  const IntegerCounter& snaps = c.offense ? d.offensivePlays : d.defensivePlays;
  const IntegerCounter& team = c.offense ? d.teamOffensivePlays : d.teamDefensivePlays;
  const int seasonSnaps = snaps[kSeasonElement];
  // Every test wants more season snaps than a roll (at least one) past its
  // base, the lowest base being 50 for a strong player and 100 for any
  // other: a player short of that (early in a season, say) passes none of
  // them, and his draws are passed over unread.
  if (seasonSnaps <= figures.fewestSnaps) {
    draws.Skip(figures.workloadDraws);
    return odds;
  }
  const int gameTeam =
      c.offense ? TeamOffensivePlaysInGame(side, c.player) : TeamDefensivePlaysInGame(side, c.player);
  const double share = (snaps[kSeasonElement] + snaps[kGameElement]) / (team[kSeasonElement] + gameTeam + 0.01);
  // Each test draws its snaps bound and its share bound in the order written.
  const auto snapsThenShare = [&](int range, int plus, double base, double spread) {
    const bool many = seasonSnaps > draws.Roll(static_cast<std::int16_t>(range)) + plus;
    const bool below = share < base + spread * draws.Real();
    return many && below;
  };
  const auto shareThenSnaps = [&](double base, double spread, int plus) {
    const bool heavy = share >= base + spread * draws.Real();
    const bool many = seasonSnaps > draws.Roll(100) + plus;
    return heavy && many;
  };
  if (grade == kStrong) {
    if (snapsThenShare(50, 50, 0.85, 0.15)) odds *= 3;
    if (snapsThenShare(100, 100, 0.85, 0.15)) odds *= 3;
    if (snapsThenShare(100, 300, 0.85, 0.15)) odds *= 3;
  } else if (grade == kAverage) {
    if (shareThenSnaps(0.85, 0.15, 100)) odds *= 0.5;
    if (shareThenSnaps(0.85, 0.15, 200)) odds *= 0.5;
    const bool light = share < 0.7 + 0.2 * draws.Real();
    const bool many = seasonSnaps > draws.Roll(100) + 100;
    if (light && many) odds *= 3;
    if (snapsThenShare(100, 300, 0.7, 0.2)) odds *= 3;
  } else {
    if (shareThenSnaps(0.6, 0.2, 100)) odds *= 0.2;
    if (shareThenSnaps(0.6, 0.2, 200)) odds *= 0.2;
  }
  return odds;
}

// Plays a "TEMP" injury keeps the player out.
int TemporaryPlays(Game& game, FormulaDraws& draws, const InjuryCandidate& c, int grade) {
  const PlaySide& side = game.Side(c.side);
  int plays = 0;
  if (draws.Roll(3) == 1) plays = 5;
  if (draws.Roll(5) == 1) plays = 10;
  for (const int k : {2, 3}) {
    const auto range = static_cast<std::int16_t>(k);
    const bool first = draws.Roll(range) == 1;
    const bool second = draws.Roll(range) == 1;
    const bool gradeBound = draws.Roll(2) + 98 >= grade;
    const bool coin = draws.Roll(2) == 1;
    if (first && (second || (gradeBound && coin))) plays += 5;
  }
  if (side.gameStartFatigueMeter[c.player] < kFresh) {
    plays += 5;
    if (side.fatigueMeter[c.player] <= draws.Roll(5) + 89) plays += 5;
  }
  plays = std::min(plays, kMostTemporaryPlays);
  const bool lateClock = draws.Roll(120) + 180 >= game.situation.ClockSeconds;
  if (game.situation.Quarter > 3 && lateClock && plays > 10) plays = 10;
  return std::max(plays, 1);
}

struct PartialSeverity {
  std::string_view code;
  double playsLeftShare;
  std::string_view line;
  std::string_view narration;
  std::string_view status;
  std::string_view boxStatus;
};

constexpr std::array<PartialSeverity, 5> kSeverities{{
    {"TEMP", 0, "", " - will return", "R", "Temporary"},
    {"PROBABLE", 0.3, "his return is probable", " - return probable", "P", "Probable"},
    {"QUESTIONABLE", 0.7, "his return is questionable", " - return questionable", "Q", "Questionable"},
    {"DOUBTFUL", 1.2, "his return is doubtful", " - return doubtful", "D", "Doubtful"},
    {"OUT", 0, "", "", "o", "Out"},
}};
constexpr std::size_t kTemporary = 0;
constexpr std::size_t kOut = 4;

// A defender's odds are scaled from a table: a side's pass alternates with
// the other's, which a branch kept missing. Times one is exact.
constexpr std::array<double, 2> kSideOdds{0.7, 1};

// Whether he is hurt, and how badly: the odds and the severity take up to
// sixteen draws.
struct PartialDraw {
  bool hurt = false;
  int severity = 0;  // before it is held to the table's rows
};
constexpr std::size_t kMostPartialDraws = 16;

// Inline in the run that reads the multi-game check's draws before it: a
// call of its own costs every candidate its frame.
template <class Draws>
[[gnu::always_inline]] inline PartialDraw DrawPartial(Draws& draws, const LeagueRulesRecord& rules, int grade,
                                                      const GradeFigures& figures, const PlaySide& side,
                                                      const PlayerBlock& block, const InjuryCandidate& c) {
  double odds = figures.partialOdds;
  if (c.offense && c.formationSlot <= 5) odds *= 0.35;
  if (c.IsQuarterback()) odds *= 2;
  if (!c.IsQuarterback()) odds = ByWorkload(draws, grade, figures, side, block, c, odds);
  if (rules.InjuryRate == kLowRate) odds *= 1.5;
  if (rules.InjuryRate == kHighRate) odds *= 0.7;

  // The usual severity's draw and the rate's coin are taken whatever the
  // grade and the rate, and read where they change something: an average
  // grade and the usual rate, most candidates, pass over both, where each
  // was a branch on a draw.
  int s = draws.Roll(5) - 1;
  const bool usual = draws.Roll(10) <= 8;
  if (grade == kStrong) {
    if (usual) {
      s = 1;
      if (draws.Roll(10) == 1) s = draws.Roll(2);
      if (draws.Roll(100) == 1) s = draws.Roll(3);
      const bool mostly = draws.Roll(10) < 10;
      if (c.offense && c.formationSlot >= 7 && mostly) s = 1;
    }
  } else if (grade != kAverage) {
    if (usual && draws.Roll(3) == 1) s = s + draws.Roll(3) - 1;
  }
  if (rules.InjuryRate == kLowRate || rules.InjuryRate == kHighRate) {
    if (draws.Roll(2) == 1) {
      if (rules.InjuryRate == kLowRate) s = s + 1 - draws.Roll(2);
      if (rules.InjuryRate == kHighRate) s = s + draws.Roll(2) - 1;
    }
  } else {
    draws.Skip(1);
  }
  odds *= kSideOdds[c.offense ? 1 : 0];
  odds = std::min(odds, kHighestOdds);
  return {OneIn(draws, odds), s};
}

// The part-game injury once it struck, kept out of the checks' way: it comes
// a few times a game.
[[gnu::noinline]] void HurtForPartOfGame(Game& game, GameEnvironment& env, const InjuryCandidate& c, int grade, int s) {
  FormulaDraws& draws = env.draws;
  PlaySide& side = game.Side(c.side);
  const auto severity = static_cast<std::size_t>(std::clamp(s, 0, 4));
  const PartialSeverity& row = kSeverities[severity];
  AddHurtOnPlayPhrase(game, env, c);
  const int walkingOff = AddSeriousInjuryPhrase(game, env, c);

  InjuryState& injury = game.injury;
  injury.InjurySeverity = std::string(row.code);
  PlayerBlock& block = side.players[c.player];
  InjuryRecord record;
  int out = 0;
  if (severity == kTemporary) {
    out = TemporaryPlays(game, draws, c, grade);
    ScriptText& line = game.narration.At(walkingOff).text;
    line = std::string(TrimBlanks(line)) + PlaysRemark(out);
    if (BoxShowsTemporary(env)) record.boxStatus = std::string(row.boxStatus) + "(" + std::to_string(out) + ")";
  } else if (severity == kOut) {
    AppendNarrationLine(game, draws.Roll(10) <= 3 ? "he won't return" : "out for the game", c.displayCode);
    record.summaryTail = "-game)";
    record.boxStatus = std::string(row.boxStatus);
    injury.InjuryLength = 1;
    side.gameStats[c.player].injuryMarker = 1;
    block.player.injuryGames = 1;
  } else {
    out = PartialInjuryRoundHalfEven(row.playsLeftShare * c.playsLeft);
    AppendNarrationLine(game, std::string(row.line), c.displayCode);
    record.summaryTail = "-temp)";
    if (BoxShowsTemporary(env)) record.boxStatus = std::string(row.boxStatus);
  }
  if (!row.narration.empty()) injury.InjuryNarration = std::string(c.LastName()) + std::string(row.narration);
  block.depth.injuryStatus = std::string(row.status);
  side.playsOut[c.player] = static_cast<std::int16_t>(out);
  record.counts = out == 0 || out > 5;
  RecordInjury(game, env, c, record);
}

// A breather once its odds came up, out of line as the hurt path.
[[gnu::noinline]] void SendForBreather(Game& game, GameEnvironment& env, const InjuryCandidate& c, bool breather,
                                       int extra) {
  FormulaDraws& draws = env.draws;
  PlaySide& side = game.Side(c.side);
  if (breather && c.IsQuarterback()) {
    AppendNarrationLine(game, std::string(c.LastName()) + " had his bell rung", c.displayCode);
  } else if (breather) {
    const int draw = draws.Roll(10);
    AppendNarrationLine(game,
                        std::string(c.LastName()) + (draw <= 2   ? " just needs a breather"
                                                     : draw <= 4 ? " needs a quick breather"
                                                                 : " needs a breather"),
                        c.displayCode);
  } else {
    AddHurtOnPlayPhrase(game, env, c);
    AddSeriousInjuryPhrase(game, env, c);
  }
  InjuryState& injury = game.injury;
  injury.InjurySeverity = "TEMP";
  int plays = 1;
  if (draws.Roll(2) == 1) plays = draws.Roll(5);
  injury.InjuryNarration = std::string(c.LastName()) + " - will return";
  side.players[c.player].depth.injuryStatus = "R";
  if (extra > 0) {
    plays = extra;
    AppendNarrationLine(game, "high rate of downfield routes are impacting him", c.displayCode);
  }
  AppendNarrationLine(game, std::string(draws.Roll(10) <= 3 ? "he'll be back" : "he'll return") + PlaysRemark(plays),
                      c.displayCode);
  side.playsOut[c.player] = static_cast<std::int16_t>(plays);
  InjuryRecord record;
  if (BoxShowsTemporary(env)) record.boxStatus = "Temporary(" + std::to_string(plays) + ")";
  record.counts = plays > 5;
  RecordInjury(game, env, c, record);
}

// Whether the breather's odds came up, and how: up to fifteen draws.
struct BreatherDraw {
  bool sent = false;
  bool breather = false;
  int extra = 0;
};
constexpr std::size_t kMostBreatherDraws = 15;

template <class Draws>
[[gnu::always_inline]] inline BreatherDraw DrawBreather(Draws& draws, const Game& game, const LeagueRulesRecord& rules,
                                                        const InjuryCandidate& c, const PlaySide& side,
                                                        const GradeFigures& figures) {
  BreatherDraw drawn;
  if (rules.PartialGameInjuries != 1) return drawn;
  const GameSituation& s = game.situation;
  const PlayResult& result = game.result;
  bool& breather = drawn.breather;
  int& extra = drawn.extra;

  double odds = figures.breatherOdds;
  // Late in the game nobody takes a breather.
  const bool timeLeft = s.ClockSeconds >= draws.Roll(300) + 240;
  if (!(s.Quarter < 4 || timeLeft)) return drawn;
  if (c.offense && c.formationSlot <= 5) odds *= 0.5;
  const auto winded = [&] {
    odds = 1;
    breather = true;
  };
  if (c.IsQuarterback() && result.PlayKind == kPlayKindPass) {
    const bool oneInFive = draws.Roll(5) == 1;
    if (QuarterbackHit(game) && oneInFive) winded();
  }
  const bool carrier = CarriesTheBall(game, c);
  const int yards = result.PlayYards;
  // Each long gain draws its bound first, then its chance.
  const auto longGain = [&](int range, int plus, int gain) {
    const bool far = draws.Roll(static_cast<std::int16_t>(range)) + plus < gain;
    const bool mostly = draws.Roll(10) < 8;
    return far && mostly;
  };
  if (carrier && !c.IsQuarterback() && result.PlayKind == kPlayKindRun) {
    const int carries = side.gameStats[c.player].rushingAttempts;
    const bool far1 = draws.Roll(30) + 10 < yards;
    const bool coin1 = draws.Roll(2) == 1;
    if (far1 && coin1) winded();
    const bool far2 = draws.Roll(20) + 10 < yards;
    const bool coin2 = draws.Roll(2) == 1;
    const bool busy2 = draws.Roll(5) + 3 < carries;
    if (far2 && coin2 && busy2) winded();
    const bool far3 = draws.Roll(30) + 20 < yards;
    const bool mostly3 = draws.Roll(10) < 8;
    const bool busy3 = draws.Roll(5) + 3 < carries;
    const bool coin3 = draws.Roll(3) == 1;
    if (far3 && mostly3 && (busy3 || coin3)) winded();
    if (longGain(30, 40, yards)) winded();
    if (longGain(30, 50, yards)) winded();
  } else if (carrier && !c.IsQuarterback() && result.PlayKind == kPlayKindPass) {
    if (longGain(20, 30, game.matchups.PassDepth)) winded();
    if (longGain(20, 30, yards)) winded();
    if (longGain(30, 50, yards)) winded();
  }
  if (rules.InjuryRate == kLowRate) odds *= 2;
  if (rules.InjuryRate == kHighRate) odds *= 0.7;
  odds = std::max(odds, 1.0);

  if (carrier && result.PlayKind == kPlayKindPass) {
    const PlayerBlock& block = side.players[c.player];
    const PlayerStatLine& replay = block.replaySeason;
    const PlayerStatLine& now = side.gameStats[c.player];
    const bool ranges = side.lossFactors.RouteDepthClass[c.player] >= draws.Roll(2) + 2;
    const bool targetedToday = now.passTargets >= draws.Roll(2) + 2;
    const bool targetedOften = replay.passTargets >= draws.Roll(20) + 30;
    const CallWord& call = game.offense.OffensivePlayCall;
    if (ranges && targetedToday && targetedOften && (call.Is("MEDIUM") || call.Is("LONG") || call.Is("BOMB"))) {
      const auto& seasonTargets = block.playKindStats.byteTables[0];
      const auto& gameTargets = side.gamePlayKindStats[c.player].byteTables[0];
      const double shortTargets = seasonTargets[kScreenTargets] + seasonTargets[kShortTargets] +
                                  gameTargets[kScreenTargets] + gameTargets[kShortTargets];
      const double shortShare = shortTargets / (replay.passTargets + now.passTargets);
      if (shortShare < 0.15 * draws.Real()) {
        odds = 1;
        extra = 10;
        const double seasonShortShare = static_cast<double>(seasonTargets[kShortTargets]) / replay.passTargets;
        if (0.15 * draws.Real() > seasonShortShare) extra += 5;
        if (0.08 * draws.Real() > seasonShortShare) extra += 5;
      }
    }
  }
  drawn.sent = OneIn(draws, odds);
  return drawn;
}

// Up to two draws.
constexpr std::size_t kMostShakenUpDraws = 2;

template <class Draws>
[[gnu::always_inline]] inline bool DrawShakenUp(Draws& draws, const Game& game, const InjuryCandidate& c,
                                                 const GradeFigures& figures) {
  double odds = figures.shakenUpOdds;
  if (c.IsQuarterback() && QuarterbackHit(game)) odds = draws.Roll(15);
  if (CarriesTheBall(game, c)) odds *= 0.25;
  return OneIn(draws, odds);
}

void TellShakenUp(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  AddHurtOnPlayPhrase(game, env, c);
  AddPlayerOkayPhrase(game, env, c);
}

}  // namespace

bool CheckPartialGameInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  const LeagueRulesRecord& rules = env.rules;
  if (rules.PartialGameInjuries != 1) return false;
  const PlaySide& side = game.Side(c.side);
  const int grade = GradeOf(game, c);
  const GradeFigures& figures = FiguresOf(grade);
  const PlayerBlock& block = side.players[c.player];
  const PartialDraw drawn = clock_draws::Run(
      env.draws, kMostPartialDraws, [&](auto& d) { return DrawPartial(d, rules, grade, figures, side, block, c); });
  if (!drawn.hurt) return false;
  HurtForPartOfGame(game, env, c, grade, drawn.severity);
  return true;
}

void CheckBreather(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  clock_draws::OneByOne draws(env.draws);
  const BreatherDraw drawn = DrawBreather(draws, game, env.rules, c, game.Side(c.side), FiguresOf(GradeOf(game, c)));
  if (drawn.sent) SendForBreather(game, env, c, drawn.breather, drawn.extra);
}

void CheckShakenUp(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  clock_draws::OneByOne draws(env.draws);
  if (DrawShakenUp(draws, game, c, FiguresOf(GradeOf(game, c)))) TellShakenUp(game, env, c);
}

void CheckSlotInjuries(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  const LeagueRulesRecord& rules = env.rules;
  // The side is read through the candidate's roster: a look-up among the
  // game's sides is a test and two loads.
  const PlaySide& side = *c.roster;
  // His block is read through the address found once: the compiler would
  // rather work it out again from his number at each of the checks.
  const PlayerBlock& block = calls::Held(side.players[c.player]);
  const int grade = block.depth.durabilityQualifier;
  const GradeFigures& figures = FiguresOf(grade);
  multi_game::MultiGameCheck multiGame(game, env, c);
  // A playoff league passes over the multi-game check on a coin; the later
  // checks' draws follow the multi-game check's when it spares him, as it
  // nearly always does, and each the one before it, until one of them
  // strikes: all of them are read where they lie in the batch.
  struct Drawn {
    bool struck = false;
    PartialDraw partial;
    BreatherDraw breather;
    bool shakenUp = false;
  };
  constexpr std::size_t kMostDraws =
      1 + multi_game::kMostStruckDraws + kMostPartialDraws + kMostBreatherDraws + kMostShakenUpDraws;
  const auto draw = [&](auto& d) __attribute__((always_inline)) {
    Drawn r;
    // Outside a playoff league the coin decides nothing.
    bool checked = true;
    if (rules.IsPlayoffFolder == 1) {
      checked = d.Roll(2) != 1;
    } else {
      d.Skip(1);
    }
    if (checked && multiGame.Struck(d)) {
      r.struck = true;
      return r;
    }
    if (rules.PartialGameInjuries == 1) {
      r.partial = DrawPartial(d, rules, grade, figures, side, block, c);
      if (r.partial.hurt) return r;
    }
    r.breather = DrawBreather(d, game, rules, c, side, figures);
    if (r.breather.sent) return r;
    r.shakenUp = DrawShakenUp(d, game, c, figures);
    return r;
  };
  // Near the batch's end, or under a test's script, the checks draw in
  // turn, one by one: the same draws the run below reads in place.
  const double* at = env.draws.InPlace(kMostDraws);
  if (at == nullptr) [[unlikely]] {
    const bool coin = env.draws.Roll(2) == 1;
    if (!(rules.IsPlayoffFolder == 1 && coin) && CheckMultiGameInjury(game, env, c)) return;
    if (CheckPartialGameInjury(game, env, c)) return;
    CheckBreather(game, env, c);
    CheckShakenUp(game, env, c);
    return;
  }
  // The run of draws spelled out, so that the checks stay in this call.
  clock_draws::InPlace run(at);
  const Drawn drawn = draw(run);
  SkipReals(run.Taken());
  if (drawn.struck) {
    // A copy takes the injury's length, so that the check the run asked
    // stays out of memory: the call would take its address.
    multi_game::MultiGameCheck struck(multiGame);
    if (struck.Hurt()) return;
    // Struck for nothing: the later checks draw after the length's draws.
    if (CheckPartialGameInjury(game, env, c)) return;
    CheckBreather(game, env, c);
    CheckShakenUp(game, env, c);
  } else if (drawn.partial.hurt) {
    HurtForPartOfGame(game, env, c, grade, drawn.partial.severity);
  } else if (drawn.breather.sent) {
    SendForBreather(game, env, c, drawn.breather.breather, drawn.breather.extra);
    CheckShakenUp(game, env, c);
  } else if (drawn.shakenUp) {
    TellShakenUp(game, env, c);
  }
}

}  // namespace fb
