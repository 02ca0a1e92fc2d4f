#pragma once
// Stand-ins for the parts of a game that are not built here: the clock, the
// kicks, the credits, the fouls, the injuries, the bookkeeping of downs and
// the computer coach's calls. They are as plain as a game allows: every run
// and pass still goes through the real snap driver and the real formulas,
// while the stand-ins move the chains, run the clock, kick and keep a
// ledger that tests check the game against. All their draws come from the
// game's generator, so a seeded game repeats exactly.

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GamePhases.h"
#include "engine/InstantHost.h"
#include "engine/PlayBox.h"
#include "engine/SnapPhases.h"
#include "engine/stats/PlayStats.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"

namespace fb::test {

// What the stand-ins saw of a game.
struct GameLedger {
  struct Score {
    int side = 0;
    int points = 0;
    std::string how;
  };
  std::vector<Score> scores;
  int snaps = 0;
  int runs = 0;
  int passes = 0;
  // Ball spots outside the field at a scrimmage down, as "spot@play".
  std::vector<std::string> offField;
  int finishedGames = 0;

  int PointsOf(int side) const {
    int points = 0;
    for (const Score& s : scores)
      if (s.side == side) points += s.points;
    return points;
  }
};

inline int StandInRoll(int n) { return RollNumber(static_cast<std::int16_t>(std::max(n, 1))); }

inline void SwapPossession(Game& g) { std::swap(g.situation.OffenseSide, g.situation.DefenseSide); }

inline void AddScore(Game& g, GameLedger& ledger, int side, int points, const char* how) {
  g.situation.Score[side] += points;
  ledger.scores.push_back({side, points, how});
}

inline void FirstAndTen(Game& g, int spot) {
  g.situation.Down = 1;
  g.situation.BallSpot = std::clamp(spot, 1, 99);
  g.situation.YardsToGo = std::min(10, g.situation.BallSpot);
  g.situation.DrivePlays = 0;
}

// The end of a period once its clock has run out: the second half opens
// with a kickoff, a tied game goes into one overtime period, and the game
// ends after the fourth quarter with a winner or after the overtime.
inline void EndPeriodIfOver(Game& g) {
  auto& s = g.situation;
  if (s.ClockSeconds > 0 || g.modes.GameOver) return;
  const bool tied = s.Score[1] == s.Score[2];
  if (s.Quarter >= 5 || (s.Quarter == 4 && !tied)) {
    g.modes.GameOver = true;
    return;
  }
  ++s.Quarter;
  s.ClockSeconds = 900;
  if (s.Quarter == 3 || s.Quarter == 5) {
    s.OffenseSide = s.Quarter == 3 ? s.SecondHalfOffenseSide : 1;
    s.DefenseSide = 3 - s.OffenseSide;
    s.PlayBoxState = PlayBoxCode::Kickoff;
    s.BallSpot = 65;
  }
}

class StandInSnapPhases final : public SnapPhases {
 public:
  GameLedger* ledger = nullptr;
  GameEnvironment* statsEnvironment = nullptr;
  // Seconds every snap takes; 0 lets the stand-in clock draw them.
  int fixedPlaySeconds = 0;
  // Run at each tackle, with the play as the formulas left it.
  std::function<void(Game&)> onTackle;

  void ResetRefereeValues(Game&) override {}
  void DrawPasserScrambleYards(Game&) override {}
  void RecordStartingLineups(Game&) override {}
  void TakeDefenseTimeoutAfterRunoff(Game&) override {}
  void TakeOffenseTimeout(Game&) override {}
  void LetClockRun(Game&) override {}
  bool ForceOffenseTimeout(Game&) override { return false; }
  bool ForceDefenseTimeout(Game&) override { return false; }
  bool RunOffTimeBeforeSnap(Game&) override { return false; }
  void ResetSnapNarrationScratch(Game&) override {}
  void CountDoubleCoverageDefenders(Game&) override {}
  void ComputerAudible(Game&) override {}
  void OptionPlayToRun(Game&) override {}
  void LadderRoute(Game&) override {}
  void SnapAccidents(Game&) override {}
  void BuildPlaySummaryTexts(Game&) override {}
  void WritePlayLogCodes(Game&) override {}
  void LogScoutingCalls(Game&) override {}
  void CountTendencies(Game&) override {}
  void CountRedZoneTrip(Game&) override {}
  bool PreSnapFoul(Game&) override { return false; }
  void MarkEncroachment(Game&) override {}
  void BadSnap(Game&) override {}

  void ChooseSecondReceiver(Game& g) override {
    const int formation = std::clamp(g.offense.OffenseFormation, 1, kOffenseFormationCount);
    for (int k = 2; k <= 5; ++k) {
      const int player = g.Offense().offenseLineups[formation][k];
      if (player != 0 && player != g.offense.BallCarrier) {
        g.offense.BallCarrier = player;
        return;
      }
    }
  }

  void FindTackler(Game& g) override {
    g.result.Tackler = Defender(g);
    if (onTackle) onTackle(g);
  }
  void FindBigHoleBlocker(Game& g) override { g.result.BigHoleBy = Blocker(g); }
  void FindBadRunBlocker(Game& g) override { g.result.BadRunBy = Blocker(g); }
  void FindInterceptor(Game& g) override { g.result.Interceptor = Defender(g); }
  void FindSacker(Game& g) override { g.result.Sacker = Defender(g); }
  void FindSackAllowedBlocker(Game& g) override { g.result.SackAllowedBy = Blocker(g); }
  void FindLineDeflector(Game& g) override { g.result.PassDeflector = Defender(g); }
  void FindHurryDefender(Game& g) override { g.result.Hurrier = Defender(g); }
  void FindPassDeflector(Game& g) override { g.result.PassDeflector = Defender(g); }

  void FoulChances(Game&) override {}
  void DecideFlag(Game&) override {}
  void DecideOutOfBounds(Game&) override {}
  void BuildPlayNarration(Game&) override {}
  // Half the fumbles are lost.
  void ResolveFumble(Game& g) override { g.result.FumbleState = StandInRoll(2) == 1 ? "D" : "O"; }
  void AddFirstDownComment(Game&) override {}
  void AddTrickAndMilestoneComments(Game&) override {}
  void CountParticipation(Game&) override {}
  void WriteCoverageMatchupLines(Game&) override {}
  void UpdateFatigueAndInjuries(Game&) override {}
  void NarrateCanceledPlay(Game&) override {}
  void UpdateInjuryRecovery(Game&) override {}
  void ForceFoulsAfterPlay(Game&) override {}
  void SetFoulCategory(Game&) override {}
  void PlaceFlagInNarration(Game&) override {}
  void CheckFight(Game&) override {}
  void TimePlay(Game& g) override {
    const bool stopped = g.result.PassResult == "X" || g.result.PassResult == "I";
    g.drive.PlaySeconds = fixedPlaySeconds > 0 ? fixedPlaySeconds : (stopped ? 6 : 20 + StandInRoll(20));
  }
  void RunOutQuarter(Game&) override {}
  void AppendEndOfPeriodPhrase(Game&) override {}
  void AppendScoreLine(Game&) override {}
  void NarrateMissedFacemask(Game&) override {}
  void AnnounceInjury(Game&) override {}
  void AddFlagPickedUpPhrase(Game&) override {}
  void ShowPlayResult(Game&) override {}
  void RunOffGameClock(Game& g) override {
    auto& s = g.situation;
    const int seconds = std::min(g.drive.PlaySeconds, s.ClockSeconds);
    s.ClockSeconds -= seconds;
    g.tables.TimeOfPossession[s.OffenseSide] += seconds;
  }
  void CheckForPenalty(Game&) override {}
  void ScoreSafetyByPenalty(Game&) override {}
  void WritePenaltyAndOutOfBoundsLog(Game&) override {}
  // The real booking, when a test gives the environment: whole games then
  // book every play that stands, as the finished snap will.
  void ChallengesStatisticsAndDowns(Game& g) override {
    if (statsEnvironment != nullptr) UpdatePlayStats(g, *statsEnvironment);
  }
  void SendStatsUpdate(Game&) override {}

  // Moves the ball and the chains, scores, and hands the ball over.
  bool SetNextPlayBox(Game& g) override {
    auto& s = g.situation;
    auto& r = g.result;
    ++s.PlayIndex;
    ++s.DrivePlays;
    if (ledger != nullptr) {
      ++ledger->snaps;
      if (r.PlayKind == kPlayKindRun) ++ledger->runs;
      if (r.PlayKind == kPlayKindPass) ++ledger->passes;
    }
    s.PlayBoxState = PlayBoxCode::Offense;
    if (r.PassResult == "I") {
      Interception(g);
    } else if (r.FumbleState == "D") {
      SwapPossession(g);
      FirstAndTen(g, 100 - (s.BallSpot - r.PlayYards));
    } else {
      Gain(g);
    }
    if (s.PlayBoxState == PlayBoxCode::Offense && (s.BallSpot < 1 || s.BallSpot > 99) && ledger != nullptr)
      ledger->offField.push_back(std::to_string(s.BallSpot) + "@" + std::to_string(s.PlayIndex));
    if (s.PlayBoxState != PlayBoxCode::ExtraPoint) EndPeriodIfOver(g);
    return false;
  }

  void DefenseTimeOption(Game&) override {}
  void SaveResumePoint(Game&) override {}
  void PlaceOvertimePossession(Game&) override {}

 private:
  static int Defender(Game& g) {
    const int formation = std::clamp(g.defense.DefenseFormation, 1, kDefenseFormationCount);
    return g.Defense().defenseLineups[formation][StandInRoll(kFormationSlotCount)];
  }
  static int Blocker(Game& g) {
    const int formation = std::clamp(g.offense.OffenseFormation, 1, kOffenseFormationCount);
    return g.Offense().offenseLineups[formation][6 + StandInRoll(5)];
  }

  // Points the booking has already put on the board (a play that stands
  // with its touchdown or safety flag) go to the ledger alone.
  void Score(Game& g, int side, int points, const char* how, bool flagged) {
    if (ledger == nullptr) return;
    if (statsEnvironment != nullptr && flagged) {
      ledger->scores.push_back({side, points, how});
    } else {
      AddScore(g, *ledger, side, points, how);
    }
  }

  void Touchdown(Game& g, int side, const char* how) {
    Score(g, side, 6, how, g.situation.TouchdownFlag);
    g.situation.OffenseSide = side;
    g.situation.DefenseSide = 3 - side;
    g.situation.PlayBoxState = PlayBoxCode::ExtraPoint;
  }

  void Interception(Game& g) {
    auto& s = g.situation;
    auto& r = g.result;
    const int defence = s.DefenseSide;
    const int spot = 100 - (s.BallSpot - r.InterceptionDepth) - r.InterceptionReturnYards;
    if (s.TouchdownFlag || spot <= 0) {
      Touchdown(g, defence, "interception return");
      return;
    }
    SwapPossession(g);
    FirstAndTen(g, spot >= 100 ? 80 : spot);
  }

  void Gain(Game& g) {
    auto& s = g.situation;
    auto& r = g.result;
    if (g.snap.CanceledPlay == 1) return;  // the down is played again
    const int spot = s.BallSpot - r.PlayYards;
    if (s.TouchdownFlag || spot <= 0) {
      Touchdown(g, s.OffenseSide, r.PlayKind == kPlayKindPass ? "pass" : "run");
      return;
    }
    if (g.snap.SafetyFlag || spot >= 100) {
      Score(g, s.DefenseSide, 2, "safety", g.snap.SafetyFlag);
      s.BallSpot = 80;
      g.snap.SafetyFlag = true;
      s.PlayBoxState = PlayBoxCode::Punt;
      return;
    }
    if (r.PlayYards >= s.YardsToGo) {
      FirstAndTen(g, spot);
      return;
    }
    s.BallSpot = spot;
    s.YardsToGo -= r.PlayYards;
    if (++s.Down > 4) {
      SwapPossession(g);
      FirstAndTen(g, 100 - spot);
    }
  }
};

// The computer coach's calls, plainly: runs and passes in turn of the draw,
// a punt or a field goal on fourth down, a plain defence.
class StandInComputer final : public IdleComputer {
 public:
  // Run before each offensive call, with the game as the coach sees it.
  std::function<void(Game&)> beforeCall;

  void CallOffense(Game& g, PlayBoxCode) override {
    if (beforeCall) beforeCall(g);
    auto& s = g.situation;
    auto& o = g.offense;
    o.OffenseFormation = 1;
    o.OffenseAlignment = 0;
    o.PassRoute.clear();
    o.PlayDirection.clear();
    if (s.Down == 4 && !(s.YardsToGo <= 1 && s.BallSpot < 50)) {
      o.OffensivePlayCall = s.BallSpot <= 35 ? "FG" : "PT";
      return;
    }
    const int formation = 1;
    if (StandInRoll(2) == 1) {
      static const std::array<const char*, 4> kRuns = {"DIVE", "OFFTACKLE", "SWEEP", "TRAP"};
      o.OffensivePlayCall = kRuns[StandInRoll(4) - 1];
      o.PlayDirection = StandInRoll(2) == 1 ? "L" : "R";
      o.BallCarrier = g.Offense().offenseLineups[formation][1];
    } else {
      static const std::array<const char*, 5> kPasses = {"SCREEN", "SHORT", "MEDIUM", "LONG", "BOMB"};
      static const std::array<const char*, 4> kRoutes = {"SLANT", "OUT", "CROSS", "FLAT"};
      o.OffensivePlayCall = kPasses[StandInRoll(5) - 1];
      o.PassRoute = kRoutes[StandInRoll(4) - 1];
      o.BallCarrier = g.Offense().offenseLineups[formation][1 + StandInRoll(4)];
    }
  }
  void CallDefense(Game& g, PlayBoxCode) override {
    g.defense.DefensivePlayCall = "BASIC";
    g.defense.DefenseFormation = 1;
    g.defense.CoverageKind = StandInRoll(2) == 1 ? "MAN" : "ZONE";
  }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override {
    return CoinTossChoice::ReceiveFirstHalf;
  }
};

// The kicks, the coin toss, the try and the end of the game.
inline void FillStandInGamePhases(GamePhases& phases, GameLedger& ledger) {
  phases.TossCoin = [](GameFlow& f) {
    auto& s = f.game.situation;
    const int receiver = StandInRoll(2);
    s.OffenseSide = receiver;
    s.DefenseSide = 3 - receiver;
    s.SecondHalfOffenseSide = 3 - receiver;
    s.SecondHalfDefenseSide = receiver;
    s.PlayBoxState = PlayBoxCode::Kickoff;
  };
  // The receiving team is the offence at a kickoff.
  phases.RunKickoffPlay = [](GameFlow& f) {
    FirstAndTen(f.game, 75 - StandInRoll(10));
    return PlayBoxCode::Offense;
  };
  phases.RunPuntPlay = [](GameFlow& f) {
    auto& s = f.game.situation;
    const int landing = s.BallSpot - 35 - StandInRoll(15);
    f.game.snap.SafetyFlag = false;
    SwapPossession(f.game);
    FirstAndTen(f.game, landing <= 0 ? 80 : 100 - landing);
    s.PlayBoxState = PlayBoxCode::Offense;
    EndPeriodIfOver(f.game);
    return s.PlayBoxState;
  };
  phases.RunFieldGoalPlay = [&ledger](GameFlow& f) {
    auto& s = f.game.situation;
    const int distance = s.BallSpot + 17;
    if (StandInRoll(60) > distance - 10) {
      AddScore(f.game, ledger, s.OffenseSide, 3, "field goal");
      SwapPossession(f.game);
      s.PlayBoxState = PlayBoxCode::Kickoff;
      return PlayBoxCode::Kickoff;
    }
    const int spot = 100 - (s.BallSpot + 7);
    SwapPossession(f.game);
    FirstAndTen(f.game, spot);
    s.PlayBoxState = PlayBoxCode::Offense;
    EndPeriodIfOver(f.game);
    return s.PlayBoxState;
  };
  // A try at the end of a period is the period's last play.
  phases.RunConversionPlay = [&ledger](GameFlow& f) {
    if (StandInRoll(20) > 1) AddScore(f.game, ledger, f.game.situation.OffenseSide, 1, "try");
    SwapPossession(f.game);
    f.game.situation.PlayBoxState = PlayBoxCode::Kickoff;
    EndPeriodIfOver(f.game);
  };
  phases.RunAudibleBox = [](GameFlow& f) { return f.phases.RunScrimmagePlay(f); };
  phases.AutofillSpecialTeams = [](GameFlow&, int) {};
  phases.FinishGame = [&ledger](GameFlow&) { ++ledger.finishedGames; };
  phases.PreviewFieldGoalChance = [](const GameFlow&, const GamePhases::FieldGoalQuestion&) { return 0.5; };
}

}  // namespace fb::test
