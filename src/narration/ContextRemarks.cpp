/*
 * Adds color remarks to the narration script: a tense third down, the wind, form in the last game
 * or today, and an introduction of the two teams. The situation and player remarks go through a
 * short-lived ContextTeller, which reads the play's result and situation, rolls the narration
 * generator for chance and wording, and appends to the script. Marks kept in the game's tables
 * stop many of these remarks from being repeated. The cast names are read as they stand in the
 * script, so they must be filled in first. Because draws come from one generator, moving a roll or
 * a test before it shifts the wording that follows.
 */
#include "narration/ContextRemarks.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/formulas/PassFormulaStages.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "narration/WordingDraws.h"
#include "platform/TextTrim.h"
#include "store/League.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using wording_draws::PassedOver;

// Kinds of `SideRemarkMade`.
constexpr int kCriticalPlayRemark = 1;
constexpr int kWindyRemark = 2;
constexpr int kPoundingRemark = 50;
constexpr int kTacklingMachineRemark = 51;
constexpr int kHotPasserRemark = 52;
constexpr int kColdPasserRemark = 53;
constexpr int kDriveAliveRemark = 101;

// Positions of the last game's counts in `PlayerGameData`.
constexpr int kLastRushAttempts = 0;
constexpr int kLastRushYards = 1;
constexpr int kLastRushTouchdowns = 2;
constexpr int kLastPassAttempts = 4;
constexpr int kLastCompletions = 5;
constexpr int kLastPassYards = 6;
constexpr int kLastPassTouchdowns = 7;
constexpr int kLastInterceptions = 8;
constexpr int kLastReceptions = 14;
constexpr int kLastReceivingYards = 15;
constexpr int kLastReceivingTouchdowns = 16;

// The wind speed is the one side's table entry: the remark is made once a
// game for both teams together.
constexpr int kWindySide = 1;

std::string Team(const Game& game, int side) { return std::string(TrimBlanks(game.Side(side).team.city)); }
std::string N(int n) { return std::to_string(n); }
// Slots count from 1, so a passer, carrier or tackler of 0 is refused before the number is used as
// an index.
bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// Hands back a reference, so callers both test and set the mark through it. A kind is a column in
// the side's row, so two remarks with the same number would silence each other. Callers set the
// mark only once the line is told, which leaves a failed roll free to try again on a later play.
std::uint8_t& SideMark(Game& game, int side, int kind) {
  return game.tables.SideRemarkMade[side][static_cast<std::size_t>(kind)];
}

class ContextTeller {
 public:
  ContextTeller(Game& game, GameEnvironment& env)
      : g_(game), env_(env), w_(game.narrationDraws), s_(game.narration), r_(game.result), sit_(game.situation) {}

  void Situation();
  void PlayerContext();

 private:
  // Positive when the offense is behind, negative when it leads: a defense with 21 against an
  // offense with 17 gives 4.
  int Trails() const { return sit_.Score[sit_.DefenseSide] - sit_.Score[sit_.OffenseSide]; }
  int Margin() const { return std::abs(Trails()); }
  // Every state other than 'N' counts as a fumble, whichever team ends up with the ball.
  bool Fumbled() const { return !IsMark(r_.FumbleState, 'N'); }
  bool Run() const { return r_.PlayKind == kPlayKindRun; }
  bool Pass() const { return r_.PlayKind == kPlayKindPass; }
  bool Completed() const { return Pass() && IsMark(r_.PassResult, 'C'); }
  // Strictly more than the distance: with 10 to go, 11 yards pass and exactly 10 do not.
  bool PastMarker() const { return r_.PlayYards > sit_.YardsToGo; }
  int PassDepth() const { return g_.matchups.PassDepth; }
  // The opponent of a player's last game, by city, seen where the league
  // keeps it: read on every play, it is told only in a rare line. Empty when
  // the number names no team of the league.
  std::string_view OpponentCity(const PlayerGameDataRecord& data) const;
  // Has no range check of its own, so callers must run ValidSlot on the slot first.
  const PlayerGameDataRecord& LastGame(int side, int slot) const { return g_.Side(side).load.gameData[slot]; }

  void DriveKeptAlive();
  void PasserLastGame();
  void RunnerLastGame();
  void ReceiverLastGame();
  void BeatTheDouble();
  void SlickBall();
  void PoundingAway();
  void TacklingMachine();
  void HotPasser();
  void ColdPasser();

  Game& g_;
  GameEnvironment& env_;
  LocalDraws& w_;
  NarrationScript& s_;
  PlayResult& r_;
  GameSituation& sit_;
};

// Team numbers start at 1, and both ends are checked before the city table is indexed. Callers
// treat an empty city as a reason to drop the whole remark, since the line names the opponent in
// brackets.
std::string_view ContextTeller::OpponentCity(const PlayerGameDataRecord& data) const {
  const int team = data.lastGameOpponent;
  if (team < 1 || team > kTeamSlotCount) return {};
  return TrimBlanks(env_.league.teams.TeamCities[team]);
}

void ContextTeller::Situation() {
  const int offence = sit_.OffenseSide;
  const int trails = Trails();
  // The offense must be behind by 1 to 7 points, so one touchdown with its extra point can at
  // least tie. The clock bounds are exclusive: 61 to 359 seconds left in the fourth quarter.
  if (SideMark(g_, offence, kCriticalPlayRemark) == 0 && sit_.Quarter == 4 && sit_.Down == 3 && sit_.YardsToGo < 16 &&
      sit_.BallSpot > 40 && sit_.ClockSeconds > 60 && sit_.ClockSeconds < 360 && trails >= 1 && trails <= 7) {
    SideMark(g_, offence, kCriticalPlayRemark) = 1;
    const std::string team = Team(g_, offence);
    const int pick = w_.Roll(10);
    s_.Append(pick == 1   ? "critical play here for " + team
              : pick == 2 ? "big play here for " + team
              : pick == 3 ? "important play for " + team
                          : team + " needs a big play here");
  }
  if (SideMark(g_, kWindySide, kWindyRemark) != 0) return;
  // Told only at a drive's first play in a wind of 6 or more, the least a
  // roll of 3 asks: the three draws of the other plays are passed over.
  const bool told = sit_.DrivePlays == 0 && g_.weather.WindSpeed >= 6;
  // The quarter must reach a roll of 1 to 4, so the first quarter passes one time in four and the
  // fourth always does.
  const bool late = told ? sit_.Quarter >= w_.Roll(4) : PassedOver(w_);
  // The roll asks for a wind of 6 to 8: a speed of 6 passes one time in three, 7 two in three, and
  // 8 or more always.
  const bool windy = late ? g_.weather.WindSpeed >= w_.Roll(3) + 5 : PassedOver(w_);
  const bool coin = windy ? w_.Roll(2) == 1 : PassedOver(w_);
  if (!coin) return;
  SideMark(g_, kWindySide, kWindyRemark) = 1;
  const int pick = w_.Roll(10);
  s_.Append(pick <= 2 ? "very windy on the field" : pick == 3 ? "very windy conditions" : "extremely windy conditions");
}

void ContextTeller::DriveKeptAlive() {
  const int offence = sit_.OffenseSide;
  if (SideMark(g_, offence, kDriveAliveRemark) != 0) return;
  // A roll of 6 needs 7 plays.
  const bool late = sit_.Down >= 3 && sit_.Quarter >= 3 && sit_.DrivePlays >= 7;
  // The roll asks for 7 to 12 plays. A drive of 7 plays passes only on a roll of 1, while one of
  // 12 plays always passes.
  const bool longDrive = late ? sit_.DrivePlays >= w_.Roll(6) + 6 : PassedOver(w_);
  if (longDrive && PastMarker() && Margin() < 8) {
    SideMark(g_, offence, kDriveAliveRemark) = 1;
    AppendLine(s_, {Team(g_, offence), " keeps the drive alive"});
  }
}

// Shares PlayerRemarkMade with the runner and receiver versions, so a player who has had one
// last-game line gets no other, whatever his role on a later play.
void ContextTeller::PasserLastGame() {
  const int side = sit_.OffenseSide;
  const int passer = g_.snap.Passer;
  if (!Pass() || sit_.Quarter >= 4 || !ValidSlot(passer) || g_.tables.PlayerRemarkMade[side][passer] != 0 ||
      Fumbled() || sit_.TouchdownFlag || r_.PlayYards < 10 || !PastMarker())
    return;
  const PlayerStatLine& season = g_.Side(side).players[passer].realSeason;
  int threshold = 300;
  // A rolled year from 1976 to 1985 blurs the border between eras. For a 1980 season, a roll of 8
  // gives 1983 and the lower bar of 201 to 250 yards applies; a roll of 3 gives 1978 and the bar
  // stays at 300. Both numbers are rolled even when the lower bar goes unused.
  const int era = w_.Roll(10) + 1975;
  const int older = w_.Roll(50) + 200;
  if (pass::SeasonYearOf(season) < era) threshold = older;
  const PlayerGameDataRecord& last = LastGame(side, passer);
  const auto& v = last.lastGameValues;
  const std::string_view city = OpponentCity(last);
  const bool coin = w_.Roll(3) == 1;
  // The coin was already rolled above, so a play that gets this far spends the same three draws
  // whether or not last game was good enough.
  if (v[kLastPassYards] < threshold || !coin || city.empty()) return;
  g_.tables.PlayerRemarkMade[side][passer] = 1;
  std::string line = s_.cast.PasserName + " threw for " + N(v[kLastPassYards]) + " last game (" + std::string(city) +
                     ")" + ", " + N(v[kLastPassAttempts]) + "/" + N(v[kLastCompletions]);
  if (v[kLastInterceptions] > 0) line += ", " + N(v[kLastInterceptions]) + " Int";
  if (v[kLastPassTouchdowns] > 0) line += ", " + N(v[kLastPassTouchdowns]) + " Td";
  AppendLine(s_, {line});
}

void ContextTeller::RunnerLastGame() {
  const int side = sit_.OffenseSide;
  const int carrier = g_.offense.BallCarrier;
  // The yardage roll stands last, so it is spent only when every other condition holds. It asks
  // for a gain of 6 to 10 yards.
  if (!Run() || sit_.Quarter >= 4 || !ValidSlot(carrier) || g_.tables.PlayerRemarkMade[side][carrier] != 0 ||
      Fumbled() || sit_.TouchdownFlag || r_.PlayYards < w_.Roll(5) + 5)
    return;
  const PlayerGameDataRecord& last = LastGame(side, carrier);
  const auto& v = last.lastGameValues;
  const std::string_view city = OpponentCity(last);
  // Only a last game of 100 yards or more earns the one-in-three roll.
  const bool coin = v[kLastRushYards] >= 100 ? w_.Roll(3) == 1 : PassedOver(w_);
  if (!coin || city.empty()) return;
  g_.tables.PlayerRemarkMade[side][carrier] = 1;
  std::string line = s_.cast.CarrierName + " ran for " + N(v[kLastRushYards]) + " last game (" + std::string(city) +
                     ")" + ", " + N(v[kLastRushAttempts]) + "/" + N(v[kLastRushYards]);
  if (v[kLastRushTouchdowns] > 0) line += ", " + N(v[kLastRushTouchdowns]) + " Td";
  AppendLine(s_, {line});
}

void ContextTeller::ReceiverLastGame() {
  const int side = sit_.OffenseSide;
  const int carrier = g_.offense.BallCarrier;
  if (!Completed() || sit_.Quarter >= 4 || !ValidSlot(carrier) || g_.tables.PlayerRemarkMade[side][carrier] != 0 ||
      Fumbled() || sit_.TouchdownFlag || r_.PlayYards < w_.Roll(5) + 5)
    return;
  const PlayerStatLine& season = g_.Side(side).players[carrier].realSeason;
  // The usual bar is 5 to 7 catches; a season before the rolled year, 1971 to 1990, lowers it to 4
  // or 5.
  int threshold = w_.Roll(3) + 4;
  const int era = w_.Roll(20) + 1970;
  const int older = w_.Roll(2) + 3;
  if (pass::SeasonYearOf(season) < era) threshold = older;
  const PlayerGameDataRecord& last = LastGame(side, carrier);
  const auto& v = last.lastGameValues;
  const std::string_view city = OpponentCity(last);
  const bool coin = w_.Roll(4) == 1;
  // The catches alone are not enough: last game's yards must also beat a rolled 51 to 100. With 75
  // yards, a roll of 20 asks for more than 70 and passes, while a roll of 30 asks for more than 80
  // and fails.
  const bool yards = v[kLastReceivingYards] > w_.Roll(50) + 50;
  if (v[kLastReceptions] < threshold || !coin || !yards || city.empty()) return;
  g_.tables.PlayerRemarkMade[side][carrier] = 1;
  std::string line = s_.cast.CarrierName + " caught " + N(v[kLastReceptions]) + " passes last game (" +
                     std::string(city) + ")" + ", " + N(v[kLastReceptions]) + "/" + N(v[kLastReceivingYards]);
  if (v[kLastReceivingTouchdowns] > 0) line += ", " + N(v[kLastReceivingTouchdowns]) + " Td";
  AppendLine(s_, {line});
}

// Sets no mark, so this line can come up more than once in a game. The even-chance roll is reached
// only when the throw was deeper than 10 yards, was not a bad one and went past the marker to a
// doubled receiver.
void ContextTeller::BeatTheDouble() {
  const int carrier = g_.offense.BallCarrier;
  bool doubled = false;
  // A carrier of 0 is ruled out, as it would otherwise match an entry of 0 in the list of doubled
  // receivers.
  for (int k = 1; k <= 5; ++k) doubled = doubled || (carrier != 0 && g_.defense.DoubledReceivers[k] == carrier);
  if (!Completed() || PassDepth() <= 10 || Fumbled() || sit_.TouchdownFlag || !PastMarker() || r_.BadThrow ||
      !doubled || w_.Roll(2) != 1)
    return;
  const CastName& passer = s_.cast.PasserName;
  const CastName& receiver = s_.cast.CarrierName;
  const int pick = w_.Roll(10);
  if (pick <= 2) {
    AppendLine(s_, {receiver, " beat that double team"});
  } else if (pick <= 4) {
    const bool hard = g_.marks.DivingCatch == 1 || g_.marks.LeapingCatch == 1;
    s_.Append(hard ? std::string("great catch to beat the double") : "nice throw by " + passer + " to beat the double");
  } else {
    AppendLine(s_, {passer, " and ", receiver, " beat that double"});
  }
}

void ContextTeller::SlickBall() {
  if (!(Run() || Pass()) || !Fumbled() || sit_.TouchdownFlag) return;
  // The level must reach a roll of 1 or 2, so level 1 passes half the time and level 2 or more
  // always. A second even roll then decides whether the line is told.
  const bool wet = g_.weather.SnowLevel >= w_.Roll(2) + 1;
  if (!wet || w_.Roll(2) != 1) return;
  s_.Append(w_.Roll(10) <= 2 ? "the wet field may have caused that one" : "a slick ball may have caused that fumble");
}

void ContextTeller::PoundingAway() {
  const int offence = sit_.OffenseSide;
  const int carrier = g_.offense.BallCarrier;
  if (!Run() || !ValidSlot(carrier) || SideMark(g_, offence, kPoundingRemark) != 0) return;
  // Rolled before the touchdown, fumble and clock tests, so the draw is spent even on plays that
  // those tests reject.
  const bool gain = r_.PlayYards >= w_.Roll(5) + 3;
  if (!gain || sit_.TouchdownFlag || Fumbled() || sit_.ClockSeconds <= 150) return;
  const PlayerStatLine& today = g_.Side(offence).gameStats[carrier];
  const int carries = today.rushingAttempts;
  // The roll gives 2 to 4, so the first two quarters always pass, the third passes two times in
  // three, the fourth one in three, and any later quarter fails.
  const bool early = w_.Roll(3) + 1 >= sit_.Quarter;
  // The workload asked for grows with the game: at least 11 carries in the first quarter, 16 in
  // the second and 21 in the third, at an average of 4 yards or better. With 16 carries that means
  // 64 yards.
  if (carries > sit_.Quarter * 5 + 5 && early && today.rushingYards >= 4 * carries) {
    SideMark(g_, offence, kPoundingRemark) = 1;
    const int pick = w_.Roll(10);
    s_.Append((pick <= 3   ? "another dose of "
               : pick <= 5 ? "again with "
                           : "they keep pounding away with ") +
              s_.cast.CarrierName);
  }
}

void ContextTeller::TacklingMachine() {
  const int defence = sit_.DefenseSide;
  const int tackler = r_.Tackler;
  if (!(Run() || Pass()) || !ValidSlot(tackler) || SideMark(g_, defence, kTacklingMachineRemark) != 0) return;
  const bool shortGain = r_.PlayYards <= w_.Roll(2) + 5;
  // Together the two distance tests keep only plays stopped short of the marker, since PastMarker
  // alone would let an exact gain through.
  if (!shortGain || Fumbled() || sit_.TouchdownFlag || PastMarker() || r_.PlayYards == sit_.YardsToGo) return;
  const int tackles = g_.Side(defence).gameStats[tackler].tackles;
  // The first bar rises with the quarter, from 6 to 8 tackles in the first to 12 to 14 in the
  // fourth. The second is a flat 11 to 13, so late in a game it can be the easier one to meet.
  // Both rolls are made before either result is used.
  const bool many = tackles > sit_.Quarter * 2 + w_.Roll(3) + 2;
  const bool lots = tackles >= w_.Roll(3) + 10;
  if (!(many || lots)) return;
  SideMark(g_, defence, kTacklingMachineRemark) = 1;
  const int pick = w_.Roll(10);
  s_.Append(s_.cast.TacklerName + (pick <= 3   ? " is a all over the field today!"
                                   : pick <= 5 ? " is a force today!"
                                               : " is a tackling machine today!"));
}

void ContextTeller::HotPasser() {
  const int offence = sit_.OffenseSide;
  const int passer = g_.snap.Passer;
  if (!Completed() || !ValidSlot(passer) || SideMark(g_, offence, kHotPasserRemark) != 0) return;
  if (PassDepth() <= 10 || !PastMarker() || sit_.TouchdownFlag || Fumbled() || sit_.ClockSeconds <= 150) return;
  const PlayerStatLine& today = g_.Side(offence).gameStats[passer];
  const int attempts = today.passAttempts;
  // Asks for at least 11 to 20 attempts, no interception and more than 80 percent completed. The
  // percentage is kept in whole numbers: 16 of 20 gives 80 against 80 and fails, 17 of 20 gives 85
  // and passes.
  if (attempts < w_.Roll(10) + 10 || today.interceptionsThrown != 0 || today.completions * 5 <= attempts * 4) return;
  SideMark(g_, offence, kHotPasserRemark) = 1;
  const int pick = w_.Roll(10);
  s_.Append(s_.cast.PasserName + (pick <= 3   ? " is red hot!"
                                  : pick <= 5 ? " is on a roll!"
                                  : pick == 6 ? " is feeling it today!"
                                              : " is hot today!"));
}

void ContextTeller::ColdPasser() {
  const int offence = sit_.OffenseSide;
  const int passer = g_.snap.Passer;
  if (!Pass() || !IsMark(r_.PassResult, 'I') || !ValidSlot(passer) || SideMark(g_, offence, kColdPasserRemark) != 0 ||
      sit_.ClockSeconds <= 150)
    return;
  const PlayerStatLine& today = g_.Side(offence).gameStats[passer];
  const PlayerStatLine& season = g_.Side(offence).players[passer].realSeason;
  const int attempts = today.passAttempts;
  if (attempts < w_.Roll(10) + 10 || attempts == 0) return;
  // The extra 1.0 forces real division and keeps a season without attempts from dividing by zero.
  const double usual = season.completions / (season.passAttempts + 1.0);
  const double now = static_cast<double>(today.completions) / attempts;
  // Needs a season of at least 100 attempts, an interception today and a rate more than 15 points
  // under the usual one. A season of 240 completions in 399 attempts gives 0.60, so 8 of 20 today,
  // 0.40, is cold enough.
  if (season.passAttempts <= 99 || today.interceptionsThrown < 1 || usual - 0.15 <= now) return;
  SideMark(g_, offence, kColdPasserRemark) = 1;
  s_.Append(s_.cast.PasserName + (w_.Roll(10) <= 3 ? " can't find it today" : " is off today"));
}

// A flag on the play ends this before any draw is made. Otherwise the remarks run one after
// another and each decides for itself, so one play can earn several lines. Their order fixes both
// the order of the lines and which draws each one receives.
void ContextTeller::PlayerContext() {
  if (g_.penalty.FlagOnPlay) return;
  DriveKeptAlive();
  PasserLastGame();
  RunnerLastGame();
  ReceiverLastGame();
  BeatTheDouble();
  SlickBall();
  PoundingAway();
  TacklingMachine();
  HotPasser();
  ColdPasser();
}

// Whether no team of the division stands above the team, and whether none
// stands below it, by winning share.
struct DivisionStanding {
  bool first = false;
  bool last = false;
};

// A tie counts as half a win: 2 won, 1 lost and 1 tied gives 2.5 / 4 = 0.625. A team without games
// gets 0, the same as a winless one, which avoids dividing by zero.
double WinningShare(const TeamRecord& team) {
  const int games = team.won + team.lost + team.tied;
  return games == 0 ? 0 : (team.won + team.tied / 2.0) / games;
}

// Starts with both flags true and lets each division rival knock one down. Equal shares change
// nothing, so tied teams can all be first, and a team with no rivals is both first and last. A
// team number outside the league gives neither.
DivisionStanding Standing(const Game& game, const GameEnvironment& env, int side) {
  const LeagueTeamList& teams = env.league.teams;
  const int number = game.Side(side).teamNumber;
  if (number < 1 || number > kTeamSlotCount) return {};
  const int division = teams.DivisionOfTeam[number];
  const double share = WinningShare(game.Side(side).team);
  DivisionStanding standing{true, true};
  for (int other = 1; other <= kTeamSlotCount; ++other) {
    // Entries with a blank city are skipped, so an empty place in the list cannot count as a team
    // with a share of 0.
    if (other == number || teams.DivisionOfTeam[other] != division || TrimBlanks(teams.TeamCities[other]).empty())
      continue;
    // Sides are 1 and 2, so 3 - side is the opponent. When today's opponent is also a division
    // rival, its record comes from the game itself, the same source as the team's own; the other
    // rivals come from the league list.
    const TeamRecord& record = other == game.Side(3 - side).teamNumber
                                   ? game.Side(3 - side).team
                                   : teams.CompareTeams[static_cast<std::size_t>(other)];
    const double theirs = WinningShare(record);
    if (theirs > share) standing.first = false;
    if (theirs < share) standing.last = false;
  }
  return standing;
}

}  // namespace

void AddSituationRemark(Game& game, GameEnvironment& env) { ContextTeller(game, env).Situation(); }

void AddPlayerContextRemark(Game& game, GameEnvironment& env) { ContextTeller(game, env).PlayerContext(); }

void DescribeMatchupIntro(Game& game, GameEnvironment& env) {
  LocalDraws& w = game.narrationDraws;
  NarrationScript& s = game.narration;
  constexpr int kVisitor = 1;
  constexpr int kHome = 2;
  const std::string visitor = Team(game, kVisitor);
  const std::string home = Team(game, kHome);
  const int pick = w.Roll(10);
  s.Append(visitor +
           (pick == 1   ? " travels to meet "
            : pick == 2 ? " takes on "
            : pick == 3 ? " versus "
            : pick == 4 ? " and "
            : pick == 5 ? " battles "
                        : " against ") +
           home);

  const TeamRecord& v = game.Side(kVisitor).team;
  const TeamRecord& h = game.Side(kHome).team;
  const int visitorGames = v.won + v.lost + v.tied;
  const int homeGames = h.won + h.lost + h.tied;
  // With fewer than 3 games on either side, only the opening line is told and no further draw is
  // made.
  if (visitorGames < 3 || homeGames < 3) return;
  const double visitorShare = WinningShare(v);
  const double homeShare = WinningShare(h);
  // Comparing with exactly 1 works here because a team that has won all its games divides a number
  // by itself. Once this case returns, at most one of the two teams can still be perfect further
  // down.
  if (visitorShare == 1 && homeShare == 1) {
    s.Append("a battle of undefeated teams today");
    return;
  }
  const DivisionStanding visitorPlace = Standing(game, env, kVisitor);
  const DivisionStanding homePlace = Standing(game, env, kHome);
  // The roll asks for 4 to 6 games, so a visitor with 3 never qualifies and one with 6 or more
  // always does. It comes first in the test and is spent whatever the standings are.
  if (visitorGames >= w.Roll(3) + 3 && visitorPlace.first && homePlace.first) {
    s.Append(w.Roll(10) <= 3 ? "a battle of division leaders" : "a battle of first place teams");
    return;
  }
  if (visitorGames >= w.Roll(3) + 3 && visitorPlace.last && homePlace.last) {
    s.Append(w.Roll(10) <= 3 ? "a battle of last place teams" : "a battle of cellar dwellers");
    return;
  }
  const int games[] = {visitorGames, homeGames};
  const double shares[] = {visitorShare, homeShare};
  const std::string cities[] = {visitor, home};
  for (int k = 0; k < 2; ++k) {
    // Asks for 6 to 8 games. The roll is made for both teams before the share is looked at, and
    // the wording roll only when the line is told.
    if (games[k] >= w.Roll(3) + 5 && shares[k] == 1)
      s.Append(cities[k] + (w.Roll(10) <= 3 ? " is working on an undefeated season" : " is perfect on the season"));
  }
  // Runs after the perfect records, so a perfect team is named before a winless one. Two winless
  // teams can each get a line if the last-place remark above did not end the introduction.
  for (int k = 0; k < 2; ++k) {
    if (games[k] >= w.Roll(3) + 5 && shares[k] == 0)
      s.Append(cities[k] + (w.Roll(10) <= 3 ? " is still winless" : " is winless on the season"));
  }
}

}  // namespace fb
