#include "engine/PlayBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/CalledPlay.h"
#include "engine/KickingGameChoices.h"
#include "engine/Returners.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/snap/SnapTimeouts.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kAlignmentIFormation = 1;
constexpr int kAlignmentRbSnap = 5;
constexpr int kAlignmentSingleWing = 7;
constexpr int kAlignmentLast = 8;  // "Wishbone"
// The extra-point line: 2 for the old line (0), 15 for the longer one (1).
constexpr int kExtraPointLineStep = 13;
constexpr int kExtraPointSpot = 2;
constexpr std::string_view kNotificationSound = "TLV Notification.wav";
// An exhibition's possession times start again only at its very first
// decision, not on every entry.
constexpr int kExhibitionStartClock = 900;

bool IsOffenseKind(PlayBoxCode box) {
  switch (box) {
    case PlayBoxCode::Blank:
    case PlayBoxCode::Offense:
    case PlayBoxCode::OffenseAudible:
    case PlayBoxCode::ExtraPoint:
    case PlayBoxCode::ExtraPointOffense:
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
    case PlayBoxCode::Punt:
    case PlayBoxCode::FieldGoal:
      return true;
    default:
      return false;
  }
}

// The boxes that only a human coach is ever shown.
bool IsHumanOnly(PlayBoxCode box) {
  return box == PlayBoxCode::OffenseAudible || box == PlayBoxCode::KickReturn2 || box == PlayBoxCode::PuntReturn2 ||
         box == PlayBoxCode::DefenseTimeOption;
}

// The kick and return boxes whose field is drawn afresh on entry.
bool IsReturnBox(PlayBoxCode box) {
  switch (box) {
    case PlayBoxCode::Punt:
    case PlayBoxCode::PuntReturn:
    case PlayBoxCode::PuntReturn2:
    case PlayBoxCode::FieldGoalReturn:
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
      return true;
    default:
      return false;
  }
}

bool IsKickBox(PlayBoxCode box) {
  return box == PlayBoxCode::Kickoff || box == PlayBoxCode::KickReturn || box == PlayBoxCode::KickReturn2;
}

bool IsInternetGame(const ProgramState& p) { return p.InternetHost || p.InternetClient; }

bool BothComputer(const Game& game) {
  return game.situation.CoachControl[1] == 'C' && game.situation.CoachControl[2] == 'C';
}

bool InstantSpeed(const GameFlow& f) { return BothComputer(f.game) && f.program.setup.record.InstantDisplay(); }

// The displays between decisions, which instant mode goes without.
void Show(GameFlow& f, ScreenUpdate what) {
  if (!f.game.modes.InstantMode) f.host.UpdateScreen(f.game, what);
}

void RedrawAndRefresh(GameFlow& f) {
  Show(f, ScreenUpdate::RedrawField);
  Show(f, ScreenUpdate::RefreshGameScreen);
}

void ClampSituation(GameFlow& f) {
  auto& s = f.game.situation;
  s.YardsToGo = std::max(s.YardsToGo, 0);
  s.BallSpot = std::max(s.BallSpot, 0);
  if (!IsKickBox(s.PlayBoxState)) s.BallSpot = std::min(s.BallSpot, 99);
}

void FirstAndTenAfterFailedFourth(Game& game) {
  if (game.situation.Down == 5) {
    game.situation.Down = 1;
    game.situation.YardsToGo = 10;
  }
}

void RepairDefenseFormation(GameFlow& f) {
  auto& call = f.game.defense;
  if (call.DefenseFormation >= 1 && call.DefenseFormation <= kDefenseFormationCount) return;
  const int base = f.game.Defense().plan.BaseDefenseFormation;
  call.DefenseFormation = base >= 1 && base <= kDefenseFormationCount ? base : 1;
  f.phases.QuickLoadDefenseLineup(f, f.game.situation.DefenseSide);
}

// What a human offence starts from, and a computer offence before its call.
void ResetOffenseCall(GameFlow& f) {
  auto& o = f.game.offense;
  auto& d = f.game.defense;
  d.RunSupport = 0;
  d.ShowCoverageOption = 0;
  d.BlitzOption = 0;
  o.OffensivePlayCall.clear();
  o.RunCounterOption = false;
  o.RolloutOption = false;
  o.PlayActionOption = false;
  o.AudibleOffered = 0;
  if (f.game.situation.DrivePlays == 0) {
    o.ShotgunOption = false;
    o.HeadOutOfBoundsOption = false;
    o.QBMustPassOption = false;
    f.game.flow.PassSafeOption = 0;
    f.game.flow.RunSafeOption = 0;
    o.StayInOption = 0;
    f.game.flow.DriveSeconds = 0;
    f.game.flow.DriveYards = 0;
  }
  const int formation = std::clamp(o.OffenseFormation, 1, kOffenseFormationCount);
  if (o.OffenseAlignment == kAlignmentIFormation && kFormationTables.formationRBCount[formation] != 2) {
    o.OffenseAlignment = 0;
  }
  if (o.OffenseAlignment > kAlignmentLast) o.OffenseAlignment = 0;
}

void ResetDefenseCall(GameFlow& f) {
  auto& d = f.game.defense;
  d.DoubledReceiver = 0;
  // The play's reset cleared the tables, and nothing has written them since.
  const bool clear = std::exchange(d.SlotTablesClear, false);
  if (!clear) ClearSlotTable(d.DoubledReceivers);
  if (f.game.situation.DrivePlays == 0) d.DefenseAttitude = "NORMAL";
  d.CoverageDepth = "NORMAL";
  d.CoverageSpread = "NORMAL";
  d.BlitzerCount = 0;
  d.RunSupport = 0;
  d.ShowCoverageOption = 0;
  d.BlitzOption = 0;
  if (clear) return;
  ClearSlotTable(d.BlitzSelection);
  ClearSlotTable(d.BlitzFlags);
}

bool IsDirectSnap(int alignment) { return alignment >= kAlignmentRbSnap && alignment <= kAlignmentSingleWing; }

PlayBoxCode ComputerOffenseDecision(GameFlow& f, PlayBoxCode box) {
  f.env.computer.CallOffense(f.game, box);
  const auto& o = f.game.offense;
  if (o.OffenseAlignment != 0 || f.game.situation.NewSeries || o.ShotgunOption) Show(f, ScreenUpdate::RedrawField);
  CallWord& call = f.game.offense.OffensivePlayCall;
  if (call.Is("TIME-OFFENSE")) [[unlikely]] {
    f.phases.RunScrimmagePlay(f);
    return PlayBoxCode::Offense;
  }
  if (call.Is("PUNTQUICK")) return PlayBoxCode::Defense;
  if (call.Is("PT")) return ChooseComputerPuntFromOffense(f);
  if (call.Is("FG") || call.Is("FIELDGOAL")) {
    call = "FIELDGOAL";
    return PlayBoxCode::FieldGoalReturn;
  }
  return box == PlayBoxCode::ExtraPointOffense ? PlayBoxCode::ExtraPointDefense : PlayBoxCode::Defense;
}

// Returns nothing when the internet client has sent its offence's call to
// the host instead of running the snap.
std::optional<PlayBoxCode> ComputerDefenseDecision(GameFlow& f, PlayBoxCode box) {
  auto& g = f.game;
  f.env.computer.CallDefense(g, box);
  const int def = g.situation.DefenseSide;
  const int off = g.situation.OffenseSide;
  g.snap.DefenseTimeoutWanted = g.defense.ClockStopWanted[def];
  if (g.defense.DefensePlatoonChanged == 1 || g.situation.NewSeries) RedrawAndRefresh(f);

  PlayBoxCode next = box;
  // The try's kind outlives the try itself, so only the try's own box may
  // run it: a scrimmage down after a two-point try is a snap.
  if (box == PlayBoxCode::ExtraPointDefense && f.game.flow.ConversionKind == "TRYTWO"sv) [[unlikely]] {
    f.phases.RunConversionPlay(f);
    AfterTry(g, f.rules);
    next = g.situation.PlayBoxState;
  } else if (f.program.InternetClient) [[unlikely]] {
    f.host.SendOffenseCall(g);
    return std::nullopt;
  } else if (g.offense.OffensivePlayCall.Is("PUNTQUICK")) [[unlikely]] {
    next = f.phases.RunPuntPlay(f);
  } else {
    auto& o = g.offense;
    o.AudibleOffered = 0;
    if (o.OffensivePlayCall.Is("SPIKE")) o.AudibleRequested = 0;
    if (g.situation.AudiblesLeft[off] > 0 && !o.OffensivePlayCall.Is("TIME-OFFENSE")) {
      if (g.situation.CoachControl[off] == 'H' || o.AudibleRequested == 1) {
        f.phases.ComputeAudibleChance(f);
      }
      if (o.AudibleChance >= RollNumber(100) || o.AudibleRequested == 1) o.AudibleOffered = 1;
    }
    if (g.situation.CoachControl[off] == 'C' || o.OffensivePlayCall.Is("SPIKE") || IsDirectSnap(o.OffenseAlignment)) {
      o.AudibleOffered = 0;
    }
    if (o.AudibleOffered == 1) {
      next = box == PlayBoxCode::ExtraPointDefense ? PlayBoxCode::ExtraPointOffense : PlayBoxCode::OffenseAudible;
    } else {
      next = f.phases.RunScrimmagePlay(f);
    }
  }
  g.situation.NewSeries = false;
  return next;
}

// The steps every special-teams box runs on entering it, whoever decides.
void EnterSpecialTeamsBox(GameFlow& f, PlayBoxCode box) {
  auto& g = f.game;
  switch (box) {
    case PlayBoxCode::Kickoff:
      g.situation.Down = 1;
      g.situation.YardsToGo = 10;
      CheckComputerKickReturner(f);
      Show(f, ScreenUpdate::RefreshGameScreen);
      Show(f, ScreenUpdate::RedrawField);
      break;
    case PlayBoxCode::PuntReturn:
      CheckComputerPuntReturner(f);
      g.kick.WatchFakes = false;
      break;
    case PlayBoxCode::FieldGoalReturn:
      if (!g.modes.InstantMode) {
        g.result.PlayKind = kPlayKindFieldGoal;
        Show(f, ScreenUpdate::RedrawField);
      }
      break;
    case PlayBoxCode::ExtraPoint:
      g.situation.BallSpot = f.rules.ExtraPointKickLine * kExtraPointLineStep + kExtraPointSpot;
      Show(f, ScreenUpdate::RefreshGameScreen);
      Show(f, ScreenUpdate::RedrawField);
      break;
    default:
      break;
  }
}

PlayBoxCode ComputerSpecialTeamsDecision(GameFlow& f, PlayBoxCode box) {
  switch (box) {
    case PlayBoxCode::Kickoff:
      return ChooseComputerKickoff(f);
    case PlayBoxCode::KickReturn:
      return ChooseComputerKickReturn(f);
    case PlayBoxCode::Punt:
      return ChooseComputerPunt(f);
    case PlayBoxCode::PuntReturn:
      return ChooseComputerPuntReturn(f);
    case PlayBoxCode::FieldGoal:
      return ChooseComputerFieldGoal(f);
    case PlayBoxCode::FieldGoalReturn:
      return ChooseComputerFieldGoalDefense(f);
    case PlayBoxCode::ExtraPoint:
      return ChooseComputerConversion(f);
    default:
      return box;
  }
}

}  // namespace

bool IsSpecialTeamsBox(PlayBoxCode box) {
  switch (box) {
    case PlayBoxCode::Kickoff:
    case PlayBoxCode::KickReturn:
    case PlayBoxCode::KickReturn2:
    case PlayBoxCode::Punt:
    case PlayBoxCode::PuntReturn:
    case PlayBoxCode::PuntReturn2:
    case PlayBoxCode::FieldGoal:
    case PlayBoxCode::FieldGoalReturn:
    case PlayBoxCode::ExtraPoint:
      return true;
    default:
      return false;
  }
}

namespace {

// The sound of a returner's second choice, when the set-up asks for it. In
// an internet game only the copy that plays `soundSide` hears it.
std::string NotificationSound(const GameFlow& f, int soundSide) {
  const auto& p = f.program;
  if (p.setup.record.SpecialTeamsPlayCallSound == 0) return "";
  if (p.InternetHost && p.HostSide != soundSide) return "";
  if (p.InternetClient && p.RemoteSide != soundSide) return "";
  return std::string(kNotificationSound);
}

// The buttons of a human special-teams panel, in button order.
SpecialTeamsPanel BuildPanel(const GameFlow& f, PlayBoxCode box) {
  const auto& g = f.game;
  SpecialTeamsPanel panel;
  panel.box = box;
  panel.side = DecidingSide(g, box);
  switch (box) {
    case PlayBoxCode::Kickoff:
      panel.buttons = {"Kick Deep", "Kick Angle", "Kick Squib", "Kick Onside"};
      break;
    case PlayBoxCode::KickReturn:
      panel.buttons = {"Return", "Watch Onside"};
      panel.returnSafeShown = true;
      break;
    case PlayBoxCode::KickReturn2:
      panel.buttons = {"Return", "Down It (" + std::to_string(g.situation.BallSpot - 100) + " yards deep)"};
      panel.returnSafeShown = true;
      panel.notificationSound = NotificationSound(f, g.situation.DefenseSide);
      break;
    case PlayBoxCode::Punt:
      panel.buttons = {"Punt Deep", "Punt Sideline"};
      break;
    case PlayBoxCode::PuntReturn:
      panel.buttons = {"Punt Return"};
      if (!g.snap.SafetyFlag) {
        panel.buttons.insert(panel.buttons.end(), {"Punt Block", "Let Punt Roll", "Fair Catch", "Watch Fake Punt"});
      }
      panel.returnSafeShown = true;
      break;
    case PlayBoxCode::PuntReturn2:
      panel.buttons = {"Return", "Fair Catch", "Let Roll"};
      panel.returnSafeShown = true;
      panel.notificationSound = NotificationSound(f, g.situation.OffenseSide);
      break;
    case PlayBoxCode::FieldGoal:
      panel.buttons = {"Kick Field Goal", "Fake - Holder Run", "Fake - Kicker Run", "Fake - Holder Pass"};
      break;
    case PlayBoxCode::FieldGoalReturn:
      panel.buttons = {"Block Kick", "Watch Fakes"};
      break;
    case PlayBoxCode::ExtraPoint:
      panel.buttons = {"Kick Extra Point"};
      if (f.rules.TwoPointConversions == 1) panel.buttons.emplace_back("Try For Two");
      break;
    default:
      break;
  }
  return panel;
}

// A human decision, asked through the host and taken as a checked call.
// Returns why the loop stops (a refused call, or the internet client's call
// sent to the host); nothing when the game goes on here.
std::optional<PlayBoxStop> HumanDecision(GameFlow& f, PlayBoxCode box) {
  auto& g = f.game;
  PlayCall call;
  call.box = box;
  call.side = DecidingSide(g, box);
  if (box == PlayBoxCode::Offense || box == PlayBoxCode::ExtraPointOffense) {
    // The offence panel shows the field goal's price; pricing it changes
    // nothing of the game.
    if (box == PlayBoxCode::Offense) PrepareFieldGoalButton(f);
    f.host.CallOffense(g, box);
    // A coach's panel may edit the men and the defence's tables.
    g.ChangedFromOutside();
    // The screen's play list may have turned the down into a punt or a
    // field goal; that box is decided next.
    if (g.situation.PlayBoxState != box) return std::nullopt;
    call.call = g.offense.OffensivePlayCall;
  } else if (box == PlayBoxCode::Defense || box == PlayBoxCode::ExtraPointDefense) {
    f.host.CallDefense(g, box);
    g.ChangedFromOutside();
    call.call = g.defense.DefensivePlayCall;
  } else {
    g.kick.ReturnSafe = 0;
    const SpecialTeamsAnswer answer = f.host.ChooseSpecialTeams(g, BuildPanel(f, box));
    g.ChangedFromOutside();
    // An internet opponent who changed his return men while asked for the
    // return sends the kicking side back to its choice, which is decided
    // next.
    if (g.situation.PlayBoxState != box) return std::nullopt;
    call.PlayListChoice = answer.PlayListChoice;
    call.ReturnSafe = answer.ReturnSafe;
    if ((box == PlayBoxCode::FieldGoalReturn || box == PlayBoxCode::PuntReturn) &&
        g.defense.DefensivePlayCall.Is("TIME-DEFENSE")) {
      call.call = g.defense.DefensivePlayCall;
    }
  }
  if (auto refusal = CheckPlayCall(f, call)) {
    f.game.flow.RefusedCallMessage = *refusal;
    return PlayBoxStop::CallRefused;
  }
  if (ApplyPlayCall(f, call) == CallOutcome::SentToHost) return PlayBoxStop::SentToHost;
  return std::nullopt;
}

void UpdateBands(GameFlow& f) {
  const auto& s = f.game.situation;
  f.game.flow.DownBand = s.Down;
  f.game.flow.ToGoBand = ToGoBandFor(s.YardsToGo);
  f.game.flow.FieldZoneBand = FieldZoneBandFor(s.BallSpot);
}

void UpdateWind(GameFlow& f) {
  const auto& s = f.game.situation;
  char wind = WindDirectionFor(f.game, f.rules);
  if (s.PlayBoxState == PlayBoxCode::Kickoff || (s.PlayBoxState == PlayBoxCode::Punt && f.game.snap.SafetyFlag)) {
    wind = wind == '+' ? '-' : '+';
  }
  f.game.weather.WindDirection = wind;
}

void UpdateSecondsLeft(GameFlow& f) {
  const auto& s = f.game.situation;
  f.game.flow.SecondsLeftInGame =
      s.Quarter >= 4 ? s.ClockSeconds : f.rules.QuarterMinutes * 60 * (4 - s.Quarter) + s.ClockSeconds;
}

// A fast-forward that has reached its mark hands the game back to two
// human coaches. True when it has.
bool ZoomArrived(GameFlow& f) {
  if (f.game.flow.ZoomTarget == "N"sv) return false;
  double target = 0;
  try {
    target = std::stod(f.game.flow.ZoomTarget);
  } catch (const std::exception&) {
    return false;
  }
  if (std::nearbyint(target) < f.game.flow.SecondsLeftInGame) return false;
  f.game.situation.CoachControl[1] = 'H';
  f.game.situation.CoachControl[2] = 'H';
  f.game.modes.InstantMode = false;
  f.game.flow.ZoomTarget = "N";
  return true;
}

// The end of the game, met once in a game of some three hundred decisions.
[[gnu::cold, gnu::noinline]] void HandleGameOver(GameFlow& f) {
  auto& g = f.game;
  g.situation.PlayBoxState = PlayBoxCode::GameDone;
  if (!g.modes.GameOverHandled) {
    Show(f, ScreenUpdate::RefreshGameScreen);
    g.modes.GameOverHandled = true;
    f.phases.FinishGame(f);
    g.modes.InstantMode = false;
    f.host.UpdateScreen(g, ScreenUpdate::HideGameScreen);
  }
}

// The boxes nobody but a human or the audible asks: kept out of the loop
// the computer's calls run through.
[[gnu::cold, gnu::noinline]] PlayBoxCode AskDefenseTimeOption(GameFlow& f) {
  auto& g = f.game;
  auto& s = g.situation;
  g.snap.DefenseTimeoutWanted = f.host.AskDefenseTimeout(g, s.DefenseSide);
  // The computer's answer is the defence's wish from here on.
  if (s.CoachControl[s.DefenseSide] == 'C' || g.modes.ComputerBothDefenses)
    g.defense.ClockStopWanted[s.DefenseSide] = g.snap.DefenseTimeoutWanted;
  if (g.snap.DefenseTimeoutWanted) TakeDefenseTimeout(g, f.env);
  return PlayBoxCode::Offense;
}

}  // namespace

int DecidingSide(const Game& game, PlayBoxCode box) {
  if (box == PlayBoxCode::GameDone) return 0;
  return IsOffenseKind(box) ? game.situation.OffenseSide : game.situation.DefenseSide;
}

namespace {

// A computer side for this box's kind of decision (offence or defence
// switches); the boxes only a human sees are never a computer decision.
// Asked at every decision of the loop: written in its code, where the call
// saved and restored its registers.
[[gnu::always_inline]] inline bool IsComputerDecision(const GameFlow& f, PlayBoxCode box) {
  if (box == PlayBoxCode::GameDone || IsHumanOnly(box)) return false;
  const auto& g = f.game;
  const int side = DecidingSide(g, box);
  if (g.situation.CoachControl[side] == 'C') return true;
  return IsOffenseKind(box) ? g.modes.ComputerBothOffenses : g.modes.ComputerBothDefenses;
}

}  // namespace

int ToGoBandFor(int yardsToGo) {
  if (yardsToGo < 0) return 5;
  if (yardsToGo <= 1) return 1;
  if (yardsToGo <= 3) return 2;
  if (yardsToGo <= 5) return 3;
  if (yardsToGo <= 8) return 4;
  if (yardsToGo <= 11) return 5;
  if (yardsToGo <= 15) return 6;
  return 7;
}

int FieldZoneBandFor(int ballSpot) {
  if (ballSpot > 29) return 1;
  if (ballSpot >= 10) return 2;
  return 3;
}

bool ApplyOvertimePlacement(Game& game, const LeagueRulesRecord& rules) {
  auto& s = game.situation;
  if (s.Quarter <= 4) return false;
  bool placed = false;
  const auto place = [&](int spot) {
    s.PlayBoxState = PlayBoxCode::Offense;
    s.Down = 1;
    s.YardsToGo = 10;
    s.BallSpot = spot;
    placed = true;
  };
  if (rules.IsCollege()) place(25);
  if (rules.HighSchoolRules != 0) place(10);
  return placed;
}

void AfterTry(Game& game, const LeagueRulesRecord& rules) {
  game.situation.PlayBoxState = PlayBoxCode::Kickoff;
  ApplyOvertimePlacement(game, rules);
}

FieldGoalQuestion KickerFieldGoalQuestion(const PlaySide& offense) {
  FieldGoalQuestion question;
  const int kicker = offense.roles.kicker;
  question.kicker = kicker;
  question.ratio = 0.2;
  if (kicker < 1 || kicker > kMaxPlayerSlot) return question;
  const PlayerStatLine& line = PlayerStats(offense, StatsKindCode::RealSeason, kicker);
  if (line.fieldGoalsAttempted > 1)
    question.ratio = static_cast<double>(line.fieldGoalsMade) / line.fieldGoalsAttempted;
  question.longest = line.longestFieldGoal;
  return question;
}

int FieldGoalDistanceFrom(const PlaySide& offense, int ballSpot, bool postsOnGoalLine) {
  int distance = ballSpot + (postsOnGoalLine ? 7 : 17);
  const int kicker = offense.roles.kicker;
  if (kicker >= 1 && kicker <= kMaxPlayerSlot &&
      PlayerStats(offense, StatsKindCode::RealSeason, kicker).seasonYearByte > 2007 - kSeasonYearByteBase)
    ++distance;
  return distance;
}

void PrepareFieldGoalButton(GameFlow& f) {
  auto& g = f.game;
  auto& flow = f.game.flow;
  const PlaySide& offense = g.Offense();
  const int kicker = offense.roles.kicker;
  const std::string lastName = kicker >= 1 && kicker <= kMaxPlayerSlot ? offense.lastNames[kicker] : "";

  // Before 1974 the posts stood on the goal line.
  flow.FieldGoalDistance = FieldGoalDistanceFrom(offense, g.situation.BallSpot, f.rules.RulesYear < 1974);

  GamePhases::FieldGoalQuestion question = KickerFieldGoalQuestion(offense);
  question.distance = flow.FieldGoalDistance;
  flow.FieldGoalChance = f.phases.PreviewFieldGoalChance(f, question);

  auto& button = flow.fieldGoalButton;
  button.enabled = true;
  const std::string percent = std::to_string(static_cast<int>(std::floor(100 * flow.FieldGoalChance + 0.5)));
  if (f.rules.AlternateRealityMode != 0) {
    button.caption = "Field Goal";
    button.tooltip = " Field Goal ";
  } else {
    button.caption = "FG (" + percent + "%)";
    button.tooltip = " " + percent + "% chance of " + lastName + " making a field goal from here.";
  }
  if (flow.FieldGoalChance <= 0) {
    button.tooltip = " No chance of " + lastName + " making a field goal from here.";
    button.enabled = false;
  }
}

PlayBoxStop StartGame(GameFlow& f) {
  const auto missing = f.phases.Missing();
  if (!missing.empty()) {
    std::string names;
    for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
    throw std::logic_error("a game cannot start without " + names);
  }
  // The quick autoplay start tosses its own coin.
  if (!f.game.modes.CoinTossDone) {
    f.phases.TossCoin(f);
    f.game.modes.CoinTossDone = true;
  }
  return SetPlaybox(f);
}

namespace {

PlayBoxStop RunPlaybox(GameFlow& f);

}  // namespace

PlayBoxStop SetPlaybox(GameFlow& f) {
  if (f.game.flow.LoopRunning) return PlayBoxStop::AlreadyRunning;
  f.game.flow.LoopRunning = true;
  // What the platoon checks kept may have been edited while the loop waited.
  f.game.platoons.checkMemos = {};
  f.game.ChangedFromOutside();
  // The fatigue meters' count of plays off is owed while the loop runs;
  // outside it the counters hold it whole, however the run ends.
  struct Release {
    Game& game;
    ~Release() {
      game.flow.LoopRunning = false;
      PayOwedRests(game);
    }
  } release{f.game};
  const PlayBoxStop stop = RunPlaybox(f);
  PublishGameFlags(f.game, f.program);
  return stop;
}

void PublishGameFlags(const Game& game, ProgramState& program) {
  program.GameStarted = game.modes.GameStarted;
  program.GameOver = game.modes.GameOver;
  program.InstantMode = game.modes.InstantMode;
  program.GameInProgress = !game.modes.GameOverHandled;
}

namespace {

PlayBoxStop RunPlaybox(GameFlow& f) {
  auto& g = f.game;
  auto& s = g.situation;
  auto& p = f.program;

  // Entry.
  if (g.modes.AutoplayExitRequested == 1) return PlayBoxStop::AutoplayExit;
  if (f.game.flow.AudibleBoxVisible) return PlayBoxStop::AudibleBoxOpen;
  g.modes.SubstitutionMade = 0;
  UpdateBands(f);
  for (int side = 1; side <= 2; ++side) {
    auto& made = f.game.flow.ThirdDownConversions[side];
    made = std::min(made, f.game.flow.ThirdDownAttempts[side]);
  }
  if (IsInternetGame(p)) {
    g.modes.ComputerBothDefenses = false;
    g.modes.ComputerBothOffenses = false;
  }
  if (s.GameType == GameTypeCode::Exhibition && s.Quarter == 1 && s.ClockSeconds == kExhibitionStartClock) {
    g.tables.TimeOfPossession[1] = 0;
    g.tables.TimeOfPossession[2] = 0;
  }
  // Where the first pass of the loop starts: the whole preparation, only
  // the end-of-game test (an alternating-possession overtime just decided),
  // or, on the internet client, which resolves nothing, the decision.
  enum class Start { Preparation, EndOfGame, Decision };
  Start start = Start::Preparation;
  if (g.modes.PossessionOvertime == 1 && g.modes.GameOver) {
    start = Start::EndOfGame;
  } else {
    ClampSituation(f);
    g.marks.PlayClockHalted = false;
    g.modes.DefensePlatoonPicking = 0;
    FirstAndTenAfterFailedFourth(g);
    RepairDefenseFormation(f);
    if (IsReturnBox(s.PlayBoxState)) Show(f, ScreenUpdate::RedrawField);
    if (s.PlayBoxState == PlayBoxCode::Blank && !g.modes.GameOver) s.PlayBoxState = PlayBoxCode::Offense;
    if (s.PlayBoxState == PlayBoxCode::Offense) PrepareFieldGoalButton(f);
    if (p.InternetClient) {
      start = Start::Decision;
    } else {
      g.modes.InstantMode = InstantSpeed(f);
    }
  }

  for (;; start = Start::Preparation) {
    // Whether the instant speed set below still stands at the decision. The
    // speed is asked again after each thing that may change the coaches or
    // the display in between: a screen drawn, a fast-forward ended, the
    // game's end, the internet host's sending.
    bool speedStands = false;
    // Preparation between decisions.
    if (start == Start::Preparation) {
      if (g.modes.AutoplayExitRequested == 1) return PlayBoxStop::AutoplayExit;
      UpdateWind(f);
      // The coaches and the display setting give the speed. Asked once here,
      // they stand for the speed below unless the screen was drawn (a watched
      // game's host may change either) or a fast-forward ended.
      const bool bothComputer = BothComputer(g);
      const bool instantDisplay = f.program.setup.record.InstantDisplay();
      if (bothComputer && !instantDisplay) {
        if (g.modes.SpectatorStepDone) return PlayBoxStop::SpectatorTick;
      }
      const bool undrawn = g.modes.InstantMode;
      g.modes.SpectatorStepDone = true;
      g.marks.SpokenResult.clear();
      FirstAndTenAfterFailedFourth(g);
      if (s.PlayBoxState == PlayBoxCode::Kickoff || s.PlayBoxState == PlayBoxCode::KickReturn) {
        s.Down = 1;
        s.YardsToGo = 10;
      }
      s.OffenseSide = 3 - s.DefenseSide;
      Show(f, ScreenUpdate::RefreshGameScreen);
      s.NewSeries = false;
      if (!g.modes.GameStarted) [[unlikely]]
        RedrawAndRefresh(f);
      UpdateSecondsLeft(f);
      const bool zoomEnded = ZoomArrived(f);
      if (zoomEnded) RedrawAndRefresh(f);
      g.modes.InstantMode = undrawn && !zoomEnded ? bothComputer && instantDisplay : InstantSpeed(f);
      speedStands = true;
    }

    if (start != Start::Decision) {
      // The end of the game. The guard is set before the sequence runs, so
      // however often the box is asked again, the saves run once.
      if (g.modes.GameOver) [[unlikely]] {
        HandleGameOver(f);
        speedStands = false;
      }
      g.modes.GameStarted = true;
    }

    // The decision. The play clock moves neither the coaches nor the speed:
    // the speed is asked again only where the game's end or the host may
    // have.
    ShowPlayClock(f);
    if (IsInternetGame(p)) [[unlikely]] {
      if (p.InternetHost) f.host.SendPlaybox(g);
      f.host.SetInternetTurnIndicator(g);
      speedStands = false;
    }
    if (!speedStands) g.modes.InstantMode = InstantSpeed(f);
    if (s.PlayBoxState == PlayBoxCode::GameDone) return PlayBoxStop::GameDone;
    if (s.PlayBoxState == PlayBoxCode::Blank) s.PlayBoxState = PlayBoxCode::Offense;
    const PlayBoxCode box = s.PlayBoxState;
    Show(f, ScreenUpdate::ShowFormationPlayerLabels);

    std::optional<PlayBoxStop> stop;
    // Every call, the computer's or a human's, starts from a lineup checked
    // for the coming snap.
    if (box == PlayBoxCode::Offense || box == PlayBoxCode::ExtraPointOffense) {
      ResetOffenseCall(f);
      f.phases.QuickLoadOffenseLineup(f, s.OffenseSide);
      if (IsComputerDecision(f, box)) [[likely]] {
        s.PlayBoxState = ComputerOffenseDecision(f, box);
      } else {
        stop = HumanDecision(f, box);
      }
    } else if (box == PlayBoxCode::Defense || box == PlayBoxCode::ExtraPointDefense) {
      ResetDefenseCall(f);
      f.phases.QuickLoadDefenseLineup(f, s.DefenseSide);
      if (IsComputerDecision(f, box)) [[likely]] {
        const auto next = ComputerDefenseDecision(f, box);
        if (!next) return PlayBoxStop::SentToHost;
        s.PlayBoxState = *next;
      } else {
        stop = HumanDecision(f, box);
      }
    } else if (IsSpecialTeamsBox(box)) {
      EnterSpecialTeamsBox(f, box);
      if (IsComputerDecision(f, box)) [[likely]] {
        s.PlayBoxState = ComputerSpecialTeamsDecision(f, box);
      } else {
        stop = HumanDecision(f, box);
      }
    } else if (box == PlayBoxCode::OffenseAudible) {
      s.PlayBoxState = f.phases.RunAudibleBox(f);
    } else if (box == PlayBoxCode::DefenseTimeOption) [[unlikely]] {
      s.PlayBoxState = AskDefenseTimeOption(f);
    } else {
      return PlayBoxStop::AwaitingDecision;
    }
    if (stop) return *stop;
  }
}

}  // namespace

}  // namespace fb
