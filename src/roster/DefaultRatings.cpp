// Default ratings from real-season statistics, and the league figures file.

#include "roster/DefaultRatings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Seasons the League Data boxes and the durability rule cannot place in the
// era table are measured against this one.
constexpr int kFirstEraFigureSeason = 1919;
constexpr int kLastEraFigureSeason = 2100;
constexpr int kStandInSeason = 2006;

// These stand in when a table gives fewer than one game, so that no later step divides by zero or
// counts from an empty season.
constexpr int kFallbackEraGames = 16;
constexpr int kFallbackTeamSeasonGames = 12;
constexpr std::uint8_t kHighestReceiving = 13;
constexpr double kQuarterOfEraPassing = 0.25;
constexpr std::int32_t kLargeTeamPassAttempts = 1000;

// Formation 1 is the starting lineup of each side of the ball.
constexpr int kStartingFormation = 1;
// Defense() splits the defensive formation by these bounds: slots 1 to n are the line, n + 1 to 7
// the linebackers, and 8 onward the backs, where n is 3 or 4.
constexpr int kStartingLinemen = 5;
constexpr int kLastLinebackerSlot = 7;
constexpr int kFirstBackSlot = 8;
constexpr int kFreeSafetySlot = 10;

int DefaultRatingsInt(double x) { return static_cast<int>(std::floor(x)); }
// Floors after adding a half, so 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
int RoundHalfUp(double x) { return DefaultRatingsInt(x + 0.5); }
std::uint8_t ToByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
// Halves a 1 to 10 rating into a 1 to 5 base, rounding up: 5 and 6 both give 3, 9 and 10 both give
// 5.
std::uint8_t DefaultRatingsHalfScaleRating(int value) { return ToByte(DefaultRatingsInt(value / 2.0 + 0.5)); }

bool DefaultRatingsIsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool IsOffensiveLineman(std::string_view p) {
  return DefaultRatingsIsOneOf(p, {"G", "T", "C", "C-G", "C-T", "G-T", "OL"});
}
// The three groups below divide this list without overlap. A code added here needs a place in one
// of them too, or Defense() would find no run or pass branch for it. Codes are compared whole, so
// callers trim blanks first.
bool IsRatedDefender(std::string_view d) {
  return DefaultRatingsIsOneOf(d, {"DL", "DE", "DT", "LB", "OLB", "ILB", "DB", "S", "CB", "DE-LB"});
}
bool IsDownLineman(std::string_view d) { return DefaultRatingsIsOneOf(d, {"DE-LB", "DL", "DT", "DE"}); }
bool IsLinebacker(std::string_view d) { return DefaultRatingsIsOneOf(d, {"LB", "OLB", "ILB"}); }
bool IsBack(std::string_view d) { return DefaultRatingsIsOneOf(d, {"DB", "S", "CB"}); }

bool InRange(double v, double low, double high) { return v >= low && v <= high; }

int SeasonOf(const PlayerBlock& b) { return b.realSeason.seasonYearByte + kSeasonYearByteBase; }

// Both ends are included: 1919 and 2100 stand, while 1918 and 2101 are read as 2006.
int EraFigureSeason(int year) {
  return year < kFirstEraFigureSeason || year > kLastEraFigureSeason ? kStandInSeason : year;
}

// A side's slots can hold players whose team number differs; the rating loops use this test to
// leave them untouched.
bool DefaultRatingsOfTeam(const PlaySide& side, int slot) {
  return side.players[slot].player.teamNumber == side.teamNumber;
}

bool IsCollege(const PlaySide& side) { return TrimBlanks(side.team.levelCode) == "C"; }

double CollegeReceivingFactor(int year) {
  if (year < 1950) return 1.4;
  if (year < 1960) return 1.3;
  if (year < 1970) return 1.2;
  if (year < 1980) return 1.1;
  return 1.0;
}

// std::to_chars ignores the locale, so the decimal sign is a point and cannot be mistaken for the
// comma between figures. It writes the shortest form that identifies the double, which fits well
// within 32 characters.
std::string FigureText(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// The leading numeric part of a text figure, 0 when there is none.
double DefaultRatingsLeadingNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // std::from_chars skips no blanks and takes no plus sign, so both are removed first. It stops at
  // the first character that does not fit, making "4.2abc" 4.2. It also accepts "inf" and "nan",
  // which the isfinite test turns into 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  return result.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

// The starting lineups and team figures every group reads.
class TeamRating {
 public:
  // Keeps references to the side, the request's figures and the era tables, so these must outlive
  // the object. The season length is looked up once and shared by Linemen() and Defense().
  TeamRating(PlaySide& side, const DefaultRatingsRequest& request, const EraTables& era)
      : side_(side),
        team_(request.team),
        league_(request.league),
        era_(era),
        teamSeasonGames_(TeamSeasonGamesFor(side.team, era)) {}

  void Linemen();
  void Defense();
  void SkillBlocking();
  void ShortYardage();
  void Breakaway();
  void QuarterbackBase(bool audible);
  void RushingStyle();
  void Durability();

 private:
  PlayerBlock& Block(int slot) { return side_.players[slot]; }
  std::uint8_t Starter(int formationSlot) const { return side_.defenseLineups[kStartingFormation][formationSlot]; }
  // Entry 0 of the lineup means no player. CheckDefaultRatingsData() refuses a lineup with such a
  // gap before Defense() runs, and at() throws on a slot beyond the table.
  const PlayerStatLine& StarterStats(int formationSlot) const {
    return side_.players.at(Starter(formationSlot)).realSeason;
  }
  bool HasOffenseStart(int slot) const { return side_.offenseFormationSlots[kStartingFormation][slot] != 0; }
  // The reverse of Starter(): takes a player's slot and gives his place in the starting formation,
  // or 0 when he does not start.
  std::uint8_t DefenseStart(int slot) const { return side_.defenseFormationSlots[kStartingFormation][slot]; }
  // The man in formation slot 4 decides the front. DE, DT or DL there means four down linemen;
  // another code, DE-LB included, means three.
  int DownLinemen() const {
    const std::string_view d = TrimBlanks(side_.players.at(Starter(4)).player.defensePosition);
    return DefaultRatingsIsOneOf(d, {"DE", "DT", "DL"}) ? 4 : 3;
  }
  template <class F>
  void ForEachOwn(F&& f) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (DefaultRatingsOfTeam(side_, slot)) f(Block(slot));
  }

  PlaySide& side_;
  const TeamFigures& team_;
  const LeagueFigures& league_;
  const EraTables& era_;
  std::int32_t teamSeasonGames_;
};

// Linemen have no figures of their own here, so they share the team's run and pass values, less a
// penalty for not starting and for missed games. If the team gains 4.5 yards a rush and the league
// 4.0, run starts at 6.5; a starter who missed four games loses 1 and rounds from 5.5 to 6.
void TeamRating::Linemen() {
  constexpr double kLowest = 3;
  constexpr double kHighest = 10;
  constexpr double kLowestStarter = 4;
  // The replacement stays in the object, so a Defense() call after this one also counts from 12
  // games.
  if (teamSeasonGames_ < 1) teamSeasonGames_ = kFallbackTeamSeasonGames;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = Block(slot);
    if (!DefaultRatingsOfTeam(side_, slot) || !IsOffensiveLineman(TrimBlanks(b.player.offensePosition))) continue;
    double run = 6 + team_.rushingAverage - league_.rushingAverage;
    double pass = 6 + (league_.sacksPer100 - team_.timesSackedPer100) / 4;
    const int games = std::max<int>(b.realSeason.games, 1);
    const int missed = teamSeasonGames_ - games;
    const bool starter = HasOffenseStart(slot);
    double penalty = starter ? 0 : 2;
    if (missed >= 6) {
      penalty += 1.5;
    } else if (missed >= 4) {
      penalty += 1;
    } else if (missed >= 2) {
      penalty += 0.5;
    }
    // Both values end between 3 and 10, and a starter is lifted to at least 4 whatever he missed.
    for (double* v : {&run, &pass}) {
      *v = std::clamp(*v - penalty, kLowest, kHighest);
      if (starter && *v < kLowestStarter) *v = kLowestStarter;
    }
    b.ratings.runBlockRating = ToByte(RoundHalfUp(run));
    b.ratings.passBlockRating = ToByte(RoundHalfUp(pass));
  }
}

// Works in two passes. The first turns the starters' statistics into averages for the line,
// linebackers and backs; the second rates each defender of the team from a team figure plus his
// own showing against his group's average. An average player's quotient is 1, so the "- 1" makes
// his personal share 0.
void TeamRating::Defense() {
  const int n = DownLinemen();
  const int linebackerSlots = kLastLinebackerSlot - n;
  const std::int32_t seasonGames = teamSeasonGames_;

  // The team's figures.
  double sackSum = 0;
  for (int s = 1; s <= kFormationSlotCount; ++s) sackSum += StarterStats(s).sacks;
  // The floor of 5 keeps the divisor above zero and stops a few sacks from looking like a large
  // share. A team at the league's sack rate has r = 8, so with 40 sacks among the starters a man
  // with 10 gets 8 * 10 / 40 = 2.
  const double k = std::max(sackSum, 5.0);
  const double r = std::max(team_.sacksPer100 / league_.sacksPer100 * 8, 2.0);
  // An average run defense scores 25. Holding opponents to 3.5 yards against a league 4.0 gives
  // 30.
  const double runFigure = 25 + 10 * (league_.rushingAverage - team_.opponentRushing);
  // Compares yards per pass attempt, which is yards per completion times completion rate. A league
  // at 12 yards and 55% makes 6.6; opponents held to 12 yards and 50% make 6.0, so the figure is
  // 36. The clamp limits how far one team's figures can move its players.
  const double passFigure = std::clamp(30 + 10 * (league_.yardsPerCompletion * league_.completionPct / 100 -
                                                  team_.opponentYardsPerCompletion * team_.opponentCompletionPct / 100),
                                       12.0, 45.0);

  // Sacks count against a linebacker in this figure and in linebackerRun, as they are credited
  // through the pass-rush rating.
  auto linebackerCoverage = [](const PlayerStatLine& s) {
    return 2.0 * s.interceptions + s.passesDeflected + s.tackles / 25.0 - s.sacks;
  };
  auto backCoverage = [](const PlayerStatLine& s) {
    return 2.0 * s.interceptions + s.passesDeflected + s.tackles / 15.0;
  };
  auto linebackerRun = [](const PlayerStatLine& s) { return s.stuffs + s.tackles / 5.0 - s.sacks; };
  auto linemanRun = [](const PlayerStatLine& s) { return 3.0 * s.stuffs + s.tackles / 5.0; };

  double coverageSum = 0;
  double linebackerRunSum = 0;
  for (int s = n + 1; s <= kLastLinebackerSlot; ++s) {
    coverageSum += linebackerCoverage(StarterStats(s));
    linebackerRunSum += linebackerRun(StarterStats(s));
  }
  // Linebackers' figures subtract sacks, so the sum can be zero or negative. Dividing by that
  // would fail or turn good players into bad ones.
  double coverageAverage = coverageSum / linebackerSlots;
  if (coverageAverage <= 0) coverageAverage = 1;
  // A linebacker corps that stuffed nothing and sacked a lot would average
  // zero or less; measure each against a plain one instead.
  double linebackerRunAverage = (1 + linebackerRunSum) / linebackerSlots;
  if (linebackerRunAverage <= 0) linebackerRunAverage = 1;
  double backSum = 0;
  for (int s = kFirstBackSlot; s <= kFormationSlotCount; ++s) backSum += backCoverage(StarterStats(s));
  const double backAverage = std::max(backSum, 1.0) / 4;
  double linemanRunSum = 0;
  for (int s = 1; s <= n; ++s) linemanRunSum += linemanRun(StarterStats(s));
  const double linemanRunAverage = (1 + linemanRunSum) / n;

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!DefaultRatingsOfTeam(side_, slot)) continue;
    PlayerBlock& b = Block(slot);
    PlayerRatingsRecord& rt = b.ratings;
    const PlayerStatLine& st = b.realSeason;
    const std::string_view d = TrimBlanks(b.player.defensePosition);
    if (!IsRatedDefender(d)) {
      // Players without a rated defensive position get zeros, which also wipes values left from
      // earlier ratings.
      rt.runDefenseRating = rt.passDefenseRating = rt.passRushRating = rt.totalDefenseRating = 0;
      continue;
    }
    const std::uint8_t start = DefenseStart(slot);
    const double missed = seasonGames - st.games;

    int passRush = RoundHalfUp(r * st.sacks / k);
    // Down linemen get a pass rush of at least 1; a linebacker whose share rounds to 0 needs more
    // than two sacks for it.
    if (passRush == 0 && (IsDownLineman(d) || (IsLinebacker(d) && st.sacks > 2))) passRush = 1;
    rt.passRushRating = ToByte(passRush);

    if (d == "DE-LB" || IsLinebacker(d)) {
      double factor = 0;
      // Linebackers cover less of the field's pass defense behind a three-man line, hence the
      // lower factors. An average LB with a pass figure of 30 and no missed games gets 1.65,
      // rounded to 2, behind three linemen, and 2.4, also 2, behind four.
      if (n == 3) {
        factor = d == "ILB" ? 0.07 : d == "LB" ? 0.055 : 0.045;
      } else {
        factor = d == "ILB" ? 0.09 : d == "LB" ? 0.08 : 0.07;
      }
      const double v = passFigure * factor + linebackerCoverage(st) / coverageAverage - 1 - 0.07 * missed;
      rt.passDefenseRating = ToByte(RoundHalfUp(std::clamp(v, 1.0, 5.0)));
    } else if (IsBack(d)) {
      // An average CB who starts every game on a team with a pass figure of 30 gets 6. An S in the
      // free safety slot gets 5.1, less 1, which rounds to 4. The floors are 2 for S and 3 for the
      // others, and the cap is 10.
      double v = passFigure * (start == kFreeSafetySlot ? 0.17 : 0.2);
      if (start == 0) v -= 1.5;
      v += backCoverage(st) / backAverage - 1 - 0.15 * missed;
      v = d == "S" ? std::max(v - 1, 2.0) : std::max(v, 3.0);
      rt.passDefenseRating = ToByte(RoundHalfUp(std::min(v, 10.0)));
    }

    // DE-LB is rated as a down lineman here although its pass defense was worked out with the
    // linebackers. CB and DB match no branch and keep the run value they came with.
    if (d == "S") {
      rt.runDefenseRating = 1;
    } else if (IsLinebacker(d)) {
      const double v =
          runFigure * 0.122 - (start == 0 ? 1 : 0) - 0.07 * missed + (linebackerRun(st) / linebackerRunAverage - 1);
      rt.runDefenseRating = ToByte(RoundHalfUp(std::max(v, 1.0)));
    } else if (IsDownLineman(d)) {
      const double v =
          runFigure * 0.163 - (start == 0 ? 1 : 0) - 0.07 * missed + ((linemanRun(st) + 1) / linemanRunAverage - 1);
      rt.runDefenseRating = ToByte(RoundHalfUp(std::max(v, 2.0)));
    }

    // Lifts a low total by one when the tackles show regular play: a DT with a total of 3 needs 16
    // tackles, and with a total of 4 he needs 36. Linebackers need more, and backs gain in pass
    // defense instead of run.
    int t = rt.runDefenseRating + rt.passDefenseRating + rt.passRushRating;
    if (IsDownLineman(d)) {
      if ((t == 3 && st.tackles > 15) || (t == 4 && st.tackles >= 36)) ++rt.runDefenseRating;
    } else if (IsLinebacker(d)) {
      if ((t == 3 && st.tackles > 25) || (t == 4 && st.tackles >= 51)) ++rt.runDefenseRating;
    } else if (IsBack(d)) {
      if (t == 3 && st.tackles >= 16) ++rt.passDefenseRating;
    }

    t = rt.runDefenseRating + rt.passDefenseRating + rt.passRushRating;
    // Keeps the three parts between 3 and 10 in total. A shortfall goes to run defense; an excess
    // is scaled down with integer division, so 5, 4 and 3 (total 12) become 4, 3 and 2.
    if (t <= 2) {
      rt.runDefenseRating = ToByte(rt.runDefenseRating + 3 - t);
    } else if (t >= 11) {
      for (std::uint8_t* v : {&rt.runDefenseRating, &rt.passDefenseRating, &rt.passRushRating})
        *v = ToByte(*v * 10 / t);
    }

    // Too few tackles to read anything from the figures.
    auto fix = [&rt](int run, int rush, int pass) {
      rt.runDefenseRating = ToByte(run);
      rt.passRushRating = ToByte(rush);
      rt.passDefenseRating = ToByte(pass);
    };
    // This replaces the values worked out above, so it must stay after them and before the total
    // is blended. A linebacker keeps his pass rush, and DE-LB has no entry and keeps everything.
    if (st.tackles < 10) {
      if (d == "S") {
        fix(1, 0, 2);
      } else if (d == "CB" || d == "DB") {
        fix(0, 0, 3);
      } else if (DefaultRatingsIsOneOf(d, {"DE", "DT", "DL"})) {
        fix(2, 1, 0);
      } else if (IsLinebacker(d)) {
        fix(2, rt.passRushRating, 1);
      }
    }
    // The blend the formulas and the depth chart read must follow the new parts.
    rt.totalDefenseRating = ToByte(TotalDefenseRating(rt.runDefenseRating, rt.passDefenseRating, rt.passRushRating));
  }
}

// Handles the players Linemen() leaves out. RB gets 1, tight ends 2 up to age 29 and 3 from 30,
// and the rest 0. Tight ends keep their base pass-block value.
void TeamRating::SkillBlocking() {
  constexpr int kVeteranTightEndAge = 29;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& b = Block(slot);
    const std::string_view o = TrimBlanks(b.player.offensePosition);
    if (!DefaultRatingsOfTeam(side_, slot) || IsOffensiveLineman(o)) continue;
    // The base pass-block value sits first of the two base blocking bytes.
    std::uint8_t& basePassBlock = b.player.baseBlockingRatings[0];
    if (o == "RB") {
      b.ratings.runBlockRating = 1;
      basePassBlock = 1;
    } else if (o == "TE" || o == "TE-WR") {
      b.ratings.runBlockRating = b.player.age > kVeteranTightEndAge ? 3 : 2;
    } else {
      b.ratings.runBlockRating = 0;
      basePassBlock = 0;
    }
  }
}

// The rate and yards per carry both count one carry more, so that a player
// who never ran divides by one.
struct DefaultRatingsRushing {
  int attempts;
  int touchdowns;
  int longest;
  // The casts avoid integer division. With 3 touchdowns and 160 yards on 39 carries, these are 3 /
  // 40 = 0.075 and 160 / 40 = 4.0.
  double touchdownRate;
  double yardsPerCarry;
  explicit DefaultRatingsRushing(const PlayerStatLine& s)
      : attempts(s.rushingAttempts),
        touchdowns(s.rushingTouchdowns),
        longest(s.longestRun),
        touchdownRate(static_cast<double>(s.rushingTouchdowns) / (s.rushingAttempts + 1)),
        yardsPerCarry(static_cast<double>(s.rushingYards) / (s.rushingAttempts + 1)) {}
};

// Starts from the position and adds up to 2 for scoring. An RB with 6 touchdowns and 350 yards on
// 99 carries has a rate of 0.06 and 3.5 yards a carry, passes both tests and gets 8, with a base
// of 4.
void TeamRating::ShortYardage() {
  ForEachOwn([](PlayerBlock& b) {
    const std::string_view o = TrimBlanks(b.player.offensePosition);
    const DefaultRatingsRushing ru(b.realSeason);
    int v = o == "RB" ? 6 : o == "QB" ? 3 : 1;
    if (ru.touchdowns > 2 && ru.attempts > 29) {
      if (ru.touchdownRate > 0.05 && ru.touchdowns > 3) ++v;
      if (ru.touchdownRate > 0.04 && ru.touchdowns > 3 && ru.yardsPerCarry < 4) ++v;
    }
    if (ru.attempts < 30 && ru.touchdowns < 4) v = std::min(v, 4);
    if (ru.attempts < 10 && ru.touchdowns < 4) v = std::min(v, 3);
    v = std::clamp(v, 1, 10);
    if (ru.attempts < 30) v = std::min(v, 9);
    if (ru.attempts < 10) v = std::min(v, 8);
    // The position has the last word: QB is held to 5, RB and QB-RB get at least 3, and everyone
    // else ends at 1 whatever the figures gave.
    if (o == "QB") {
      v = std::min(v, 5);
    } else if (o == "RB" || o == "QB-RB") {
      v = std::max(v, 3);
    } else {
      v = 1;
    }
    b.depth.shortYardageRating = ToByte(v);
    b.player.shortYardageBase = DefaultRatingsHalfScaleRating(v);
  });
}

// An RB starts at 6 and the three tests build on each other: more than 5 yards a carry on over 100
// carries with a run of 50 passes all of them and makes 9. Other positions start at 1 and rise
// mainly through their longest run.
void TeamRating::Breakaway() {
  ForEachOwn([](PlayerBlock& b) {
    const DefaultRatingsRushing ru(b.realSeason);
    int v = 1;
    if (TrimBlanks(b.player.offensePosition) == "RB") {
      v = 6;
      if (ru.yardsPerCarry > 5 && ru.attempts > 100 && ru.longest > 49) ++v;
      if (ru.yardsPerCarry > 4.6 && ru.attempts > 50 && ru.longest > 49) ++v;
      if (ru.yardsPerCarry > 4.2 && ru.attempts > 50 && ru.longest > 29) ++v;
    }
    if (ru.touchdowns > 0 && ru.attempts > 29) {
      if (ru.touchdownRate < 0.02) --v;
      if (ru.touchdownRate > 0.06) ++v;
    }
    if (ru.longest > 49) {
      v = std::max(v, 6);
    } else if (ru.longest > 39) {
      v = std::max(v, 5);
    } else if (ru.longest > 29) {
      v = std::max(v, 4);
    } else if (ru.longest > 19) {
      v = std::max(v, 3);
    }
    // Comes after the floors above so that it can override them. A receiver with one carry of 55
    // yards goes from 1 to 6 and then to 9, with a base of 5.
    if (ru.attempts < 30 && ru.longest > 49) v = std::max(v, 9);
    v = std::clamp(v, 1, 10);
    b.depth.breakawayRating = ToByte(v);
    b.player.breakawayBase = DefaultRatingsHalfScaleRating(v);
  });
}

// Fills either the audible or the pressure pair from the same rule. Ages 15 to 24 give 2, 32 to 44
// give 4, and other ages 3, moved by one for few or many passes. A QB of 33 with 400 attempts gets
// 5, doubled to 10 for the depth rating; other positions get 0.
void TeamRating::QuarterbackBase(bool audible) {
  ForEachOwn([audible](PlayerBlock& b) {
    int base = 0;
    if (TrimBlanks(b.player.offensePosition) == "QB") {
      const int age = b.player.age;
      base = age >= 15 && age <= 24 ? 2 : age >= 32 && age <= 44 ? 4 : 3;
      if (b.realSeason.passAttempts < 20) --base;
      if (b.realSeason.passAttempts > 350) ++base;
    }
    if (audible) {
      b.player.audibleBase = ToByte(base);
      b.depth.audibleRating = ToByte(2 * base);
    } else {
      b.player.pressureBase = ToByte(base);
      b.depth.pressureRating = ToByte(2 * base);
    }
  });
}

void TeamRating::RushingStyle() {
  constexpr int kRunningQuarterbackAttempts = 50;
  ForEachOwn([](PlayerBlock& b) {
    const std::string_view o = TrimBlanks(b.player.offensePosition);
    const bool balanced = o == "RB" || (o == "QB" && b.realSeason.rushingAttempts > kRunningQuarterbackAttempts);
    b.player.rushingStyle = balanced ? "B" : "O";
  });
}

// Measures games played against the era table for the player's own season, not the team's season
// length. Playing 14 of 16 games gives 8.75, rounded to 9, with a base of 5. No games counts as
// one.
void TeamRating::Durability() {
  ForEachOwn([this](PlayerBlock& b) {
    const int games = std::max<int>(b.realSeason.games, 1);
    std::int32_t seasonGames = era_.EraGames(1, EraFigureSeason(SeasonOf(b)));
    if (seasonGames < 1) seasonGames = kFallbackTeamSeasonGames;
    const int v = std::min(RoundHalfUp(games * 10.0 / seasonGames), 10);
    b.depth.durabilityRating = ToByte(v);
    b.player.durabilityBase = DefaultRatingsHalfScaleRating(v);
  });
}

}  // namespace

// The values are matched to LeagueFigures by position, so their order must follow its fields;
// saving and loading the league file use the same order.
LeagueFigures LeagueFiguresFromEra(const EraTables& era, int seasonYear) {
  const int year = EraFigureSeason(seasonYear);
  return {era.EraYardsPerRush(1, year), era.EraCompletionPct(1, year), era.EraYardsPerCompletion(1, year),
          era.EraSackPct(1, year)};
}

std::int32_t TeamPassAttemptsOf(const PlaySide& side) {
  std::int32_t sum = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (DefaultRatingsOfTeam(side, slot)) sum += side.players[slot].realSeason.passAttempts;
  return sum;
}

// Rates receiving from catches per game against the era's norm. teamPassAttempts is both input and
// output: a total below a quarter of the era's passing is replaced by the era figure, and the
// caller's later slots then see the replaced value.
void ComputeDefaultRatings(PlaySide& side, int slot, std::int32_t& teamPassAttempts, const EraTables& era,
                           const RatingsConversionTables& tables) {
  PlayerBlock& b = side.players.at(slot);
  const PlayerStatLine& s = b.realSeason;
  const int year = SeasonOf(b);
  const int league = b.player.leagueOfOrigin == 2 ? 2 : 1;
  const bool college = IsCollege(side);
  const std::string_view position = TrimBlanks(b.player.offensePosition);

  const std::int32_t eraPassing = era.EraPassAttempts(league, year);
  if (teamPassAttempts < kQuarterOfEraPassing * eraPassing) teamPassAttempts = eraPassing;
  const double t = teamPassAttempts + 1.0;
  // Catches on a team that passes little count for more. With an era figure of 500, a team at 500
  // gets about 1, and one at 250 gets (1000 / 251 + 1) / 3, about 1.66.
  double teamFactor = (2.0 * eraPassing / t + 1) / 3;
  if (t > kLargeTeamPassAttempts || b.player.teamNumber > kLastRealTeamNumber || college) teamFactor = 1;

  int rating = 0;
  if (s.receptions > 0 && s.games > 0) {
    std::int32_t eraGames = era.EraGames(league, year);
    if (eraGames < 1) eraGames = kFallbackEraGames;
    const double eraPerGame = static_cast<double>(era.EraReceptionNorm(league, year)) / eraGames;
    double f = (static_cast<double>(s.receptions) / s.games) / (eraPerGame == 0 ? 2.0 : eraPerGame) * teamFactor;
    if (college) f *= CollegeReceivingFactor(year);
    const double fame = position == "WR" || position == "TE-WR" ? HallOfFameReceiverFactor(b.player, tables) : 1.0;
    // The norm, f = 1, gives 5. Above it the curve flattens: f = 2 with a fame factor of 1 gives 5
    // * 7 / 4 = 8.75, rounded to 9, not 10.
    rating = f <= 1 ? RoundHalfUp(5 * f) : RoundHalfUp(5 * (1 + 3 * f) * fame / 4);
    double share = static_cast<double>(s.games) / (eraGames + 1);
    if (college) share *= 1.33;
    // Few games cap the rating. In a 16-game season 3 games are 3 / 17, so at most 7; 8 games are
    // 8 / 17, so at most 8; 9 games lift the cap.
    if (share < 0.25) {
      rating = std::min(rating, 7);
    } else if (share < 0.5) {
      rating = std::min(rating, 8);
    }
    if (rating == 0) rating = 1;
  }
  // This bonus follows the caps and can go beyond them; the clamp at the end still holds. An RB
  // with 40 catches and 99 carries has 0.4 and gains 1.
  if (s.receptions > 9 && position == "RB") {
    const double perCarry = static_cast<double>(s.receptions) / (s.rushingAttempts + 1);
    if (perCarry > 0.6) {
      rating += 2;
    } else if (perCarry > 0.3) {
      rating += 1;
    }
  }
  b.ratings.receivingRating = static_cast<std::uint8_t>(std::clamp<int>(rating, 0, kHighestReceiving));
}

// Tests just the groups that were chosen and returns the refusal text, or an empty view when the
// ratings can go ahead. Lineups are read from entry 1, as entry 0 is not a formation slot. The
// ranges include their ends, and a NaN fails them.
std::string_view CheckDefaultRatingsData(const PlaySide& side, const DefaultRatingsRequest& request) {
  const TeamFigures& team = request.team;
  const LeagueFigures& league = request.league;
  if (request.choice.linemen) {
    const auto& line = side.offenseLineups[kStartingFormation];
    const bool full = std::all_of(line.begin() + 1, line.begin() + 1 + kStartingLinemen, [](auto p) { return p != 0; });
    if (!full || !InRange(team.rushingAverage, 1, 9) || !InRange(league.rushingAverage, 1, 9) ||
        !InRange(team.timesSackedPer100, 0, 20) || !InRange(league.sacksPer100, 0, 20))
      return kInsufficientLinemenDataText;
  }
  if (request.choice.defense) {
    const auto& lineup = side.defenseLineups[kStartingFormation];
    const bool full = std::all_of(lineup.begin() + 1, lineup.end(), [](auto p) { return p != 0; });
    // The pass-rush scale divides by the league's sack rate, so a league
    // that never sacked anybody gives nothing to rate against.
    if (!full || !InRange(league.sacksPer100, 0, 20) || league.sacksPer100 <= 0 ||
        !InRange(team.opponentRushing, 0, 9) || !InRange(team.opponentCompletionPct, 10, 90) ||
        !InRange(team.opponentYardsPerCompletion, 4, 19) || !InRange(team.sacksPer100, 1, 19) ||
        !InRange(league.yardsPerCompletion, 4, 19) || !InRange(league.completionPct, 20, 69))
      return kInsufficientDefenseDataText;
  }
  return {};
}

// The check runs before the first write, so a refusal leaves the side as it was. Linemen() goes
// ahead of Defense() because it may replace the season length both use. The marker is set on the
// team's players whichever groups were chosen.
std::string_view ApplyTeamDefaultRatings(PlaySide& side, const DefaultRatingsRequest& request, const EraTables& era,
                                         const RatingsConversionTables& tables) {
  if (const std::string_view refusal = CheckDefaultRatingsData(side, request); !refusal.empty()) return refusal;
  const DefaultRatingsChoice& c = request.choice;
  std::int32_t teamPassAttempts = TeamPassAttemptsOf(side);
  TeamRating rating(side, request, era);
  if (c.receiver)
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (DefaultRatingsOfTeam(side, slot)) ComputeDefaultRatings(side, slot, teamPassAttempts, era, tables);
  if (c.linemen) rating.Linemen();
  if (c.defense) rating.Defense();
  if (c.skillBlocking) rating.SkillBlocking();
  if (c.shortYardage) rating.ShortYardage();
  if (c.breakaway) rating.Breakaway();
  if (c.audible) rating.QuarterbackBase(true);
  if (c.pressure) rating.QuarterbackBase(false);
  if (c.rushingStyle) rating.RushingStyle();
  if (c.durability) rating.Durability();
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (DefaultRatingsOfTeam(side, slot)) side.players[slot].ratings.ratingsMarker = kRatingsStandMarker;
  return {};
}

DefaultRatingsOutcome CalculateDefaultRatings(PlaySide& side, const DefaultRatingsRequest& request,
                                              const EraTables& era, const std::filesystem::path& leagueFolder,
                                              Prompt& prompt) {
  if (!prompt.AskYesNo(kConfirmDefaultRatingsText, kConfirmDefaultRatingsText, PromptKind::Critical))
    return DefaultRatingsOutcome::Declined;
  if (const std::string_view refusal = ApplyTeamDefaultRatings(side, request, era); !refusal.empty()) {
    prompt.Inform(refusal, refusal);
    return DefaultRatingsOutcome::Refused;
  }
  // The ratings are already in the side by now, so a failed write is reported but does not undo
  // them, and the outcome is still Rated.
  try {
    SaveLeagueDataFile(leagueFolder, request.league);
  } catch (const FileError& e) {
    prompt.Inform(
        std::string("The league figures could not be written to ") + std::string(kLeagueDataFileName) + ": " + e.what(),
        kLeagueDataFileName);
  }
  return DefaultRatingsOutcome::Rated;
}

// Writes one line of four figures in the order LoadLeagueDataFile() reads them. A FileError is
// left to the caller.
void SaveLeagueDataFile(const std::filesystem::path& leagueFolder, const LeagueFigures& figures) {
  const std::string line = FigureText(figures.rushingAverage) + "," + FigureText(figures.completionPct) + "," +
                           FigureText(figures.yardsPerCompletion) + "," + FigureText(figures.sacksPer100) + "\r\n";
  ReplaceFileAtomically(ResolveInFolder(leagueFolder, kLeagueDataFileName), line);
}

namespace {
// The file is one short line; anything far longer is not this file.
constexpr std::uintmax_t kMaxLeagueDataFileLength = std::uintmax_t{64} << 10;
}  // namespace

// Returns false just when reading throws a FileError. When there are no bytes to read it returns
// true and leaves figures as the caller set them.
bool LoadLeagueDataFile(const std::filesystem::path& leagueFolder, LeagueFigures& figures, Prompt& prompt) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(ResolveInFolder(leagueFolder, kLeagueDataFileName), kMaxLeagueDataFileLength);
  } catch (const FileError& e) {
    prompt.Inform(
        std::string("The league figures could not be read from ") + std::string(kLeagueDataFileName) + ": " + e.what(),
        kLeagueDataFileName);
    return false;
  }
  if (!bytes) return true;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  text = text.substr(0, text.find_first_of("\r\n"));
  std::vector<double> values;
  // Stops after four figures or at the last comma, whichever comes first; the resize below fills
  // gaps with 0. "4.1,55" gives 4.1, 55, 0 and 0, and a fifth figure is ignored.
  while (values.size() < 4) {
    const std::size_t comma = text.find(',');
    values.push_back(DefaultRatingsLeadingNumber(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  values.resize(4, 0.0);
  figures = {values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace fb
