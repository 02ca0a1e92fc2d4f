#include "net/NetPlayByPlay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/snap/PlayerParticipation.h"
#include "net/NetFraming.h"
#include "net/NetRecordIo.h"

namespace fb {
namespace {

constexpr int kPlayLines = 50;
constexpr int kPlayLineWidth = 60;
constexpr int kPlayFormationNameWidth = 120;
constexpr int kPlayHighestAlignment = 7;
// No period runs longer than an hour of game clock.
constexpr int kPlayLongestPeriodSeconds = 3600;
// A kick names no defender converging on the ball.
constexpr int kPlayNoAssistant = 999;
// A sack's cheer may be cued louder than full, which is heard at full
// volume; hosts that sent it as cued send no more than this.
constexpr double kPlayLoudestCrowdCue = 1.5;
// A line's display code: the offence's or the defence's colours, a banner
// line that stands alone, or the colours of side 1 or 2.
constexpr std::array<int, 5> kPlayPauseCodes{kOffenseColoursCode, kDefenseColoursCode, kBannerDisplayCode,
                                             kVisitorColoursCode, kHomeColoursCode};

struct PlayByPlayRecord {
  int lineCount = 0;
  int NarrationFirstLine = 1;
  std::array<std::string, kPlayLines> lines;
  std::array<int, kPlayLines> effectSound{};
  std::array<int, kPlayLines> crowdSound{};
  std::array<double, kPlayLines> crowdVolume{};
  std::array<int, kPlayLines> pauseCode{};
  // The lines that carry the show's markers: the audible, the flag, the
  // first down and the fumble; 0 for none.
  std::array<int, 4> markerLines{};
  // By line: the two players whose labels flash, side and slot.
  std::array<std::array<int, 4>, kPlayLines> flashing{};
  std::string offenseFormationName;
  std::string defenseFormationName;
  std::array<int, kMaxPlayerSlot> blitz{};
  // By side and slot, for the players of the side's own team only.
  std::array<std::array<bool, kMaxPlayerSlot>, 2> ownPlayer{};
  std::array<std::array<std::string, kMaxPlayerSlot>, 2> injuryLetter{};
  std::array<std::array<int, kMaxPlayerSlot>, 2> playsOut{};
  int PlayKind = 0;
  int PlayYards = 0;
  std::string PassRoute;
  std::string OffensivePlayCall;
  int BallCarrier = 0;
  int Tackler = 0;
  int KickDistance = 0;
  std::string PassResult;
  std::string KickOutcome;
  int BallSpot = 0;
  int Interceptor = 0;
  int OffenseFormation = 1;
  int DefenseFormation = 1;
  int Sacker = 0;
  int KickReturnYards = 0;
  std::string DefensivePlayCall;
  std::string CoverageKind;
  // The side that had the ball when the host began to show the play; the
  // client takes the side from the play's log (`offenseSideTrace`) and from
  // the scoreboard, and only checks this one.
  int snapOffenseSide = 0;
  // The calls as the play was run, for the display and the film.
  std::string CoverageDepth;
  std::string LinePlay;
  std::string CoverageSpread;
  std::string DefenseAttitude;
  std::string PlayDirection;
  bool ShotgunOption = false;
  bool RolloutOption = false;
  int OffenseAlignment = 0;
  // The players the play's display and credits name, and their names.
  int Hurrier = 0;
  int PassDeflector = 0;
  int FumbleRecoverer = 0;
  std::array<int, 3> assistTacklers{};
  std::string PasserName;
  std::string ReturnerName;
  std::string TacklerName;
  std::string FumbleState = "N";
  int FumbleReturnYards = 0;
  int InterceptionReturnYards = 0;
  bool ClockStopped = false;
  bool FlagOnPlay = false;
  std::string FoulCategory;
  std::string SpokenResult;
  std::string PeriodEndText;
  // "Coverage Match-Ups (Previous Play)": receivers 1 to 5.
  std::array<std::string, 5> matchUps;
  int KeyedRunner = 0;
  std::array<int, 5> DoubledReceivers{};
  bool PistolOption = false;
  int ClockAtSnap = 0;
  // Its first letter: "T" before a try, "2" once a two-point try is told.
  std::string conversionLetter;
  std::string CarrierName;
  int touchdownLine = 0;
  // The figures the play's formulas worked with, for the analysis table:
  // a run's average, gain, first-down and touchdown chances and its fumble
  // chance; a pass's ten; the kicks' seven (punt distance, punt return, the
  // punt's block chance, kickoff distance, kickoff return, field goal and
  // extra point); what the defence's call changed of a run (four) and of a
  // pass (five); and the two players the play notes, with their notes.
  std::array<double, 2> runAverages{};  // average gain, touchdown chance
  std::array<int, 2> runChances{};      // gain, first down
  double fumbleChance = 0;
  std::array<double, 11> passFigures{};
  std::array<double, 7> kickFigures{};
  std::array<double, 9> callEffects{};
  std::array<int, 2> notedPlayers{};
  std::array<std::string, 2> notes;
  // The side the play's log gives the ball to (a punt's kicking side), the
  // punt's outcome or return yards, the pass formula's share of passes
  // thrown as called, and the long-play marks of a return and of a run.
  int offenseSideTrace = 0;
  std::string kickResult;
  double passAttempt = 0;
  int kickLongPlay = 0;
  int runLongPlay = 0;
};

// A formula's figure: a chance, a distance or a change of one; a peer's
// figure beyond any of those is refused rather than shown.
constexpr double kPlayLargestFigure = 1.0e6;

void PlayByPlayFigure(NetRecordIo& io, int offset, double& value, const char* name) {
  io.Real(offset, value, name);
  io.Require(value >= -kPlayLargestFigure && value <= kPlayLargestFigure, name);
}

// A formula's figure sent as the decimal text of the real, a blank before a
// figure that is not negative; a field never written reads as 0.
void PlayByPlayDecimalFigure(NetRecordIo& io, int offset, int width, double& value, const char* name) {
  std::string text;
  if (io.Writing()) {
    // The reader takes no figure past the largest a formula gives.
    const double figure = std::isfinite(value) ? std::clamp(value, -kPlayLargestFigure, kPlayLargestFigure) : 0.0;
    std::array<char, 64> digits{};
    const auto room = static_cast<std::size_t>(width - 1);
    std::to_chars_result written =
        std::to_chars(digits.data(), digits.data() + room, figure, std::chars_format::fixed);
    // A figure too fine to write whole is written to ten places.
    if (written.ec != std::errc()) {
      written = std::to_chars(digits.data(), digits.data() + digits.size(), figure, std::chars_format::fixed, 10);
      while (written.ptr > digits.data() && written.ptr[-1] == '0') --written.ptr;
      if (written.ptr > digits.data() && written.ptr[-1] == '.') --written.ptr;
    }
    const auto length = std::min(static_cast<std::size_t>(written.ptr - digits.data()), room);
    text = (figure < 0 ? "" : " ") + std::string(digits.data(), length);
  }
  io.Text(offset, width, text, name);
  if (io.Writing()) return;
  const std::string trimmed = NetTrim(text);
  value = 0;
  if (trimmed.empty()) return;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  io.Require(error == std::errc() && end == last && std::isfinite(value), name);
  io.Require(value >= -kPlayLargestFigure && value <= kPlayLargestFigure, name);
  if (!io.Fault().empty()) value = 0;
}

void PlayByPlaySlot(NetRecordIo& io, int offset, int& value, const char* name) {
  io.Byte(offset, value, name);
  io.Require(value <= kMaxPlayerSlot, name);
}

void PlayByPlayFields(NetRecordIo& io, PlayByPlayRecord& r) {
  io.Byte(20, r.lineCount, "NarrationLineCount");
  io.Require(r.lineCount <= kPlayLines, "NarrationLineCount");
  io.Byte(21, r.NarrationFirstLine, "NarrationFirstLine");
  io.Require(r.NarrationFirstLine <= kPlayLines, "NarrationFirstLine");
  for (int n = 0; n < std::min(r.lineCount, kPlayLines); ++n) {
    const auto i = static_cast<std::size_t>(n);
    io.Text(22 + kPlayLineWidth * n, kPlayLineWidth, r.lines[i], "PlayNarrationLines");
    io.Byte(3026 + n, r.effectSound[i], "LineEffectSound");
    io.Byte(3076 + n, r.crowdSound[i], "LineCrowdSound");
    io.Real(3126 + 8 * n, r.crowdVolume[i], "LineCrowdVolume");
    io.Require(r.crowdVolume[i] >= 0 && r.crowdVolume[i] <= kPlayLoudestCrowdCue, "LineCrowdVolume");
    if (!io.Writing()) r.crowdVolume[i] = std::min(r.crowdVolume[i], 1.0);
    io.Byte(4318 + n, r.pauseCode[i], "LinePauseCodes");
    io.Require(std::find(kPlayPauseCodes.begin(), kPlayPauseCodes.end(), r.pauseCode[i]) != kPlayPauseCodes.end(),
               "LinePauseCodes");
    for (std::size_t m = 0; m < 4; ++m) {
      io.Byte(5172 + 50 * static_cast<int>(m) + n, r.flashing[i][m], "flashing player");
      io.Require(r.flashing[i][m] <= (m % 2 == 0 ? 2 : kMaxPlayerSlot), "flashing player");
    }
  }
  io.Text(3589, kPlayFormationNameWidth, r.offenseFormationName, "PlayOffenseFormationNames");
  io.Text(3709, kPlayFormationNameWidth, r.defenseFormationName, "PlayDefenseFormationNames");
  for (int p = 0; p < kMaxPlayerSlot; ++p) {
    const auto i = static_cast<std::size_t>(p);
    io.Byte(4146 + p, r.blitz[i], "BlitzFlags");
    io.Require(r.blitz[i] <= 1, "BlitzFlags");
  }
  for (int k = 0; k < 2; ++k) {
    const auto side = static_cast<std::size_t>(k);
    for (int p = 0; p < kMaxPlayerSlot; ++p) {
      const auto slot = static_cast<std::size_t>(p);
      // The host writes only its teams' own players; a reader cannot tell
      // which those are and reads every slot.
      if (io.Writing() && !r.ownPlayer[side][slot]) continue;
      // The letter is shown as it stands; a league file may hold others
      // than the program's own.
      io.Text(4538 + kMaxPlayerSlot * k + p, 1, r.injuryLetter[side][slot], "injury letter");
      io.Byte(4688 + kMaxPlayerSlot * k + p, r.playsOut[side][slot], "PlaysOutBySide");
    }
  }
  for (std::size_t m = 0; m < r.markerLines.size(); ++m) {
    io.Byte(3022 + static_cast<int>(m), r.markerLines[m], "narration event line");
    io.Require(r.markerLines[m] <= kPlayLines, "narration event line");
  }
  io.Text(3526, 10, r.DefensivePlayCall, "DefensivePlayCall");
  io.Text(3536, 4, r.CoverageKind, "CoverageKind");
  io.Byte(3562, r.PlayKind, "PlayKind");
  io.Require(r.PlayKind <= kPlayKindExtraPoint || r.PlayKind == kPlayKindAudibleTimeout, "PlayKind");
  io.Integer(4108, r.PlayYards, "PlayYards");
  io.Require(r.PlayYards >= -110 && r.PlayYards <= 110, "PlayYards");
  io.Text(4110, 12, r.PassRoute, "PassRoute");
  io.Text(4122, 20, r.OffensivePlayCall, "OffensivePlayCall");
  PlayByPlaySlot(io, 4221, r.BallCarrier, "BallCarrier");
  PlayByPlaySlot(io, 4222, r.Tackler, "Tackler");
  io.Integer(4224, r.KickDistance, "KickDistance");
  io.Require(r.KickDistance >= -20 && r.KickDistance <= 120, "KickDistance");
  io.Text(4226, 2, r.PassResult, "PassResult");
  io.Text(4228, 3, r.KickOutcome, "KickOutcome");
  io.Byte(4251, r.BallSpot, "BallSpot");
  io.Require(r.BallSpot <= 100, "BallSpot");
  PlayByPlaySlot(io, 4252, r.Interceptor, "Interceptor");
  io.Byte(4254, r.OffenseFormation, "OffenseFormation");
  io.Require(r.OffenseFormation >= 1 && r.OffenseFormation <= kOffenseFormationCount, "OffenseFormation");
  io.Byte(4255, r.DefenseFormation, "DefenseFormation");
  io.Require(r.DefenseFormation >= 1 && r.DefenseFormation <= kDefenseFormationCount, "DefenseFormation");
  PlayByPlaySlot(io, 4258, r.Sacker, "Sacker");
  io.Integer(4260, r.KickReturnYards, "KickReturnYards");
  io.Text(3540, 10, r.CoverageDepth, "CoverageDepth");
  io.Text(3550, 12, r.LinePlay, "LinePlay");
  io.Text(3569, 7, r.CoverageSpread, "CoverageSpread");
  io.Text(3576, 12, r.DefenseAttitude, "DefenseAttitude");
  io.Text(4142, 1, r.PlayDirection, "PlayDirection");
  io.YesNo(4143, r.ShotgunOption, "ShotgunOption");
  io.YesNo(4145, r.RolloutOption, "RolloutOption");
  io.Byte(4223, r.OffenseAlignment, "OffenseAlignment");
  // As with the play box, an alignment the screen does not know is none.
  if (!io.Writing() && r.OffenseAlignment > kPlayHighestAlignment) r.OffenseAlignment = 0;
  PlayByPlaySlot(io, 4259, r.Hurrier, "Hurrier");
  io.YesNo(4316, r.ClockStopped, "ClockStopped");
  for (std::size_t k = 0; k < r.matchUps.size(); ++k)
    io.Text(4368 + 30 * static_cast<int>(k), 30, r.matchUps[k], "match-up text");
  io.Text(4524, 10, r.FoulCategory, "FoulCategory");
  io.Text(4911, 100, r.SpokenResult, "SpokenResult");
  io.Text(5011, 150, r.PeriodEndText, "PeriodEndText");
  for (std::size_t k = 0; k < r.assistTacklers.size(); ++k) {
    io.Integer(5372 + 2 * static_cast<int>(k), r.assistTacklers[k], "AssistTackler");
    io.Require((r.assistTacklers[k] >= 0 && r.assistTacklers[k] <= kMaxPlayerSlot) || r.assistTacklers[k] == kPlayNoAssistant,
               "AssistTackler");
  }
  PlayByPlaySlot(io, 5384, r.PassDeflector, "PassDeflector");
  PlayByPlaySlot(io, 5386, r.FumbleRecoverer, "FumbleRecoverer");
  io.Text(5392, 20, r.PasserName, "PasserName");
  io.Letter(5436, r.FumbleState, "NYOD", "FumbleState");
  if (!io.Writing() && r.FumbleState.empty()) r.FumbleState = "N";
  io.Integer(5437, r.FumbleReturnYards, "FumbleReturnYards");
  io.Require(r.FumbleReturnYards >= -110 && r.FumbleReturnYards <= 110, "FumbleReturnYards");
  io.Integer(5439, r.InterceptionReturnYards, "InterceptionReturnYards");
  io.Require(r.InterceptionReturnYards >= -110 && r.InterceptionReturnYards <= 110, "InterceptionReturnYards");
  io.Text(5448, 20, r.ReturnerName, "ReturnerName");
  io.YesNo(5493, r.FlagOnPlay, "FlagOnPlay");
  io.Text(5494, 15, r.TacklerName, "TacklerName");
  PlayByPlaySlot(io, 3563, r.KeyedRunner, "KeyedRunner");
  for (std::size_t k = 0; k < r.DoubledReceivers.size(); ++k)
    PlayByPlaySlot(io, 3564 + static_cast<int>(k), r.DoubledReceivers[k], "DoubledReceivers");
  io.YesNo(4144, r.PistolOption, "PistolOption");
  io.Integer(4518, r.ClockAtSnap, "ClockAtSnap");
  io.Require(r.ClockAtSnap >= 0 && r.ClockAtSnap <= kPlayLongestPeriodSeconds, "ClockAtSnap");
  io.Letter(4520, r.conversionLetter, "T2", "ConversionKind");
  io.Text(5412, 20, r.CarrierName, "CarrierName");
  io.Byte(5165, r.touchdownLine, "touchdown line");
  io.Require(r.touchdownLine <= kPlayLines, "touchdown line");
  PlayByPlayFigure(io, 3830, r.runAverages[0], "run figure");
  io.Integer(3838, r.runChances[0], "run figure");
  io.Integer(3840, r.runChances[1], "run figure");
  for (int& chance : r.runChances) io.Require(chance >= -1000 && chance <= 1000, "run figure");
  PlayByPlayFigure(io, 3842, r.runAverages[1], "run figure");
  PlayByPlayFigure(io, 3850, r.fumbleChance, "fumble chance");
  for (std::size_t k = 0; k < 2; ++k) {
    PlayByPlaySlot(io, 3858 + static_cast<int>(k), r.notedPlayers[k], "noted player");
    io.Text(3860 + 20 * static_cast<int>(k), 20, r.notes[k], "player note");
  }
  for (std::size_t k = 0; k < r.passFigures.size(); ++k)
    PlayByPlayFigure(io, 3930 + 8 * static_cast<int>(k), r.passFigures[k], "pass figure");
  for (std::size_t k = 0; k < r.kickFigures.size(); ++k)
    PlayByPlayFigure(io, 4048 + 8 * static_cast<int>(k), r.kickFigures[k], "kick figure");
  for (std::size_t k = 0; k < r.callEffects.size(); ++k)
    PlayByPlayFigure(io, 4839 + 8 * static_cast<int>(k), r.callEffects[k], "call effect");
  io.Byte(3829, r.offenseSideTrace, "PlayOffenseSideTrace");
  io.Require(r.offenseSideTrace <= 2, "PlayOffenseSideTrace");
  io.Text(3900, 30, r.kickResult, "PlayKickResult");
  PlayByPlayDecimalFigure(io, 4018, 30, r.passAttempt, "pass attempt figure");
  io.Integer(4104, r.kickLongPlay, "kick long-play mark");
  io.Require(r.kickLongPlay == 0 || r.kickLongPlay == 1, "kick long-play mark");
  io.Integer(4106, r.runLongPlay, "run long-play mark");
  io.Require(r.runLongPlay == 0 || r.runLongPlay == 1, "run long-play mark");
  io.Byte(4523, r.snapOffenseSide, "snap offence side");
  io.Require(r.snapOffenseSide <= 2, "snap offence side");
  io.Require(r.KickReturnYards >= -110 && r.KickReturnYards <= 120, "KickReturnYards");
}

// The play's call and its marks as the host ran them, and its figures at
// the play's place in the per-play tables.
void ApplyPlayByPlayFigures(const PlayByPlayRecord& r, Game& game, std::size_t play) {
  game.defense.DoubledReceiver = r.KeyedRunner;
  // The client keeps the first two doubled receivers, as its panel does.
  game.defense.DoubledReceivers[1] = r.DoubledReceivers[0];
  game.defense.DoubledReceivers[2] = r.DoubledReceivers[1];
  game.offense.PistolOption = r.PistolOption ? 1 : 0;
  game.drive.ClockAtSnap = r.ClockAtSnap;
  game.flow.ConversionKind = r.conversionLetter;
  game.narration.cast.CarrierName = r.CarrierName;
  game.narration.NarrationEventLine1 = std::min(r.touchdownLine, r.lineCount);
  PlayLog& log = game.log;
  auto& f = log.PlayAnalysisFigures[play];
  f = {};
  if (r.PlayKind == kPlayKindRun) {
    f[0] = r.runAverages[0];
    f[1] = r.runChances[0];
    f[2] = r.runChances[1];
    f[3] = r.runAverages[1];
    f[4] = r.fumbleChance;
  } else {
    std::copy(r.passFigures.begin(), r.passFigures.begin() + static_cast<std::ptrdiff_t>(f.size()), f.begin());
  }
  log.PlayExpectedPuntDistance[play] = r.kickFigures[0];
  log.PlayReturnAverage[play] = r.kickFigures[1];
  game.punt.PlayBlockChance[play] = r.kickFigures[2];
  game.kickoff.KickoffDistance = static_cast<int>(r.kickFigures[3]);
  game.kickoff.ReturnBase = r.kickFigures[4];
  log.PlayChanceTrace[play] = r.kickFigures[5];
  log.PlayExtraPointChance[play] = r.kickFigures[6];
  auto& run = log.RunCallEffects[play];
  auto& pass = log.PassCallEffects[play];
  std::copy(r.callEffects.begin(), r.callEffects.begin() + static_cast<std::ptrdiff_t>(run.size()), run.begin());
  std::copy(r.callEffects.begin() + static_cast<std::ptrdiff_t>(run.size()), r.callEffects.end(), pass.begin());
  log.PlayNoteOffensePlayer[play] = r.notedPlayers[0];
  log.PlayNoteDefensePlayer[play] = r.notedPlayers[1];
  log.PlayNoteOffenseText[play] = r.notes[0];
  log.PlayNoteDefenseText[play] = r.notes[1];
  log.PlayOffenseSideTrace[play] = r.offenseSideTrace;
  game.punt.PlayKickResult[play] = r.kickResult;
  log.PlayPassAttemptTrace[play] = r.passAttempt;
  game.kick.LongPlayMark = r.kickLongPlay;
  game.result.LongPlayMark = r.runLongPlay;
}

}  // namespace

std::string BuildPlayByPlay(const Game& game) {
  PlayByPlayRecord r;
  const NarrationScript& script = game.narration;
  r.lineCount = std::min(script.LineCount(), kPlayLines);
  r.NarrationFirstLine = std::clamp(script.NarrationFirstLine, 0, kPlayLines);
  for (int n = 1; n <= r.lineCount; ++n) {
    const NarrationLine& line = script.Line(n);
    const auto i = static_cast<std::size_t>(n - 1);
    r.lines[i] = line.text;
    r.effectSound[i] = line.effectSound;
    r.crowdSound[i] = line.crowdSound;
    // Sent as heard: a client that takes no volume past full reads it too.
    r.crowdVolume[i] = std::min(line.crowdVolume, 1.0);
    r.pauseCode[i] = line.displayCode;
    r.flashing[i] = {line.hurtSide, line.hurtPlayer, line.seriousInjurySide, line.seriousInjuryPlayer};
  }
  r.markerLines = {script.NarrationEventLine4, script.FlagLine, script.NarrationEventLine3, script.NarrationEventLine2};
  for (int& line : r.markerLines) line = std::clamp(line, 0, r.lineCount);
  const auto play = static_cast<std::size_t>(std::max(game.situation.PlayIndex + 1, 0));
  r.offenseFormationName = game.log.PlayOffenseFormationNames[play];
  r.defenseFormationName = game.log.PlayDefenseFormationNames[play];
  for (int p = 1; p <= kMaxPlayerSlot; ++p) r.blitz[static_cast<std::size_t>(p - 1)] = game.defense.BlitzFlags[p] != 0 ? 1 : 0;
  for (int k = 1; k <= 2; ++k) {
    const PlaySide& side = game.Side(k);
    const auto sk = static_cast<std::size_t>(k - 1);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const auto slot = static_cast<std::size_t>(p - 1);
      r.ownPlayer[sk][slot] = side.players[p].player.teamNumber == game.SideTeamNumber[k];
      r.injuryLetter[sk][slot] = side.players[p].depth.injuryStatus;
      r.playsOut[sk][slot] = std::clamp<int>(side.playsOut[p], 0, 255);
    }
  }
  const PlayResult& p = game.result;
  r.PlayKind = game.offense.OffensivePlayCall == "DELAY" ? 0 : p.PlayKind;
  r.PlayYards = p.PlayYards;
  r.PassRoute = game.offense.PassRoute;
  r.OffensivePlayCall = game.offense.OffensivePlayCall;
  r.BallCarrier = game.offense.BallCarrier;
  r.Tackler = p.Tackler;
  r.KickDistance = game.kick.KickDistance;
  r.PassResult = p.PassResult;
  r.KickOutcome = game.kick.KickOutcome;
  // A kick caught deep in the end zone puts the ball past the goal line,
  // which the field does not hold: it is sent at the line.
  r.BallSpot = std::clamp(game.situation.BallSpot, 0, 100);
  r.Interceptor = p.Interceptor;
  r.OffenseFormation = game.offense.OffenseFormation;
  r.DefenseFormation = game.defense.DefenseFormation;
  r.Sacker = p.Sacker;
  r.KickReturnYards = game.kick.KickReturnYards;
  r.DefensivePlayCall = game.defense.DefensivePlayCall;
  r.CoverageKind = game.defense.CoverageKind;
  r.snapOffenseSide = game.situation.OffenseSide;
  const DefensiveCall& d = game.defense;
  r.CoverageDepth = d.CoverageDepth;
  r.LinePlay = d.LinePlay;
  r.CoverageSpread = d.CoverageSpread;
  r.DefenseAttitude = d.DefenseAttitude;
  const OffensiveCall& o = game.offense;
  r.PlayDirection = o.PlayDirection;
  r.ShotgunOption = o.ShotgunOption;
  r.RolloutOption = o.RolloutOption;
  r.OffenseAlignment = o.OffenseAlignment;
  r.Hurrier = p.Hurrier;
  r.PassDeflector = p.PassDeflector;
  r.FumbleRecoverer = game.snap.FumbleRecoverer;
  r.assistTacklers = {p.AssistTackler1, p.AssistTackler2, p.AssistTackler3};
  r.PasserName = game.snap.PasserName;
  r.ReturnerName = game.marks.ReturnerName;
  r.TacklerName = game.snap.TacklerName;
  r.FumbleState = p.FumbleState;
  r.FumbleReturnYards = p.FumbleReturnYards;
  r.InterceptionReturnYards = p.InterceptionReturnYards;
  r.ClockStopped = game.situation.ClockStopped;
  r.FlagOnPlay = game.penalty.FlagOnPlay;
  r.FoulCategory = game.penalty.FoulCategory;
  r.SpokenResult = game.marks.SpokenResult;
  r.PeriodEndText = game.marks.PeriodEndText;
  const std::array<std::string, 6> matchUps = CoverageMatchupLines(game);
  for (std::size_t k = 0; k < r.matchUps.size(); ++k) r.matchUps[k] = matchUps[k + 1];
  r.KeyedRunner = d.DoubledReceiver;
  for (std::size_t k = 0; k < r.DoubledReceivers.size(); ++k) {
    const int slot = d.DoubledReceivers[static_cast<int>(k) + 1];
    r.DoubledReceivers[k] = slot >= 0 && slot <= kMaxPlayerSlot ? slot : 0;
  }
  if (r.KeyedRunner < 0 || r.KeyedRunner > kMaxPlayerSlot) r.KeyedRunner = 0;
  r.PistolOption = o.PistolOption == 1;
  r.ClockAtSnap = std::clamp(game.drive.ClockAtSnap, 0, kPlayLongestPeriodSeconds);
  const std::string& conversion = game.flow.ConversionKind;
  if (!conversion.empty() && (conversion[0] == 'T' || conversion[0] == '2')) r.conversionLetter = conversion.substr(0, 1);
  r.CarrierName = script.cast.CarrierName;
  r.touchdownLine = std::clamp(script.NarrationEventLine1, 0, r.lineCount);
  const PlayLog& log = game.log;
  const auto& f = log.PlayAnalysisFigures[play];
  if (r.PlayKind == kPlayKindRun) {
    r.runAverages = {f[0], f[3]};
    r.runChances = {static_cast<int>(f[1]), static_cast<int>(f[2])};
    r.fumbleChance = f[4];
  } else {
    std::copy(f.begin(), f.end(), r.passFigures.begin());
  }
  r.kickFigures = {log.PlayExpectedPuntDistance[play],
                   log.PlayReturnAverage[play],
                   game.punt.PlayBlockChance[play],
                   static_cast<double>(game.kickoff.KickoffDistance),
                   game.kickoff.ReturnBase,
                   log.PlayChanceTrace[play],
                   log.PlayExtraPointChance[play]};
  const auto& run = log.RunCallEffects[play];
  const auto& pass = log.PassCallEffects[play];
  std::copy(run.begin(), run.end(), r.callEffects.begin());
  std::copy(pass.begin(), pass.end(), r.callEffects.begin() + static_cast<std::ptrdiff_t>(run.size()));
  r.notedPlayers = {log.PlayNoteOffensePlayer[play], log.PlayNoteDefensePlayer[play]};
  for (int& slot : r.notedPlayers)
    if (slot < 0 || slot > kMaxPlayerSlot) slot = 0;
  r.notes = {log.PlayNoteOffenseText[play], log.PlayNoteDefenseText[play]};
  r.offenseSideTrace = std::clamp(log.PlayOffenseSideTrace[play], 0, 2);
  r.kickResult = game.punt.PlayKickResult[play];
  r.passAttempt = log.PlayPassAttemptTrace[play];
  r.kickLongPlay = game.kick.LongPlayMark != 0 ? 1 : 0;
  r.runLongPlay = p.LongPlayMark != 0 ? 1 : 0;
  std::string message = EncodeNetFrame(NetTag::PlayByPlay, {}, '\0');
  NetRecordIo io(message, true);
  PlayByPlayFields(io, r);
  return message;
}

bool ApplyPlayByPlay(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::PlayByPlay)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::PlayByPlay) {
    return false;
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  PlayByPlayRecord r;
  PlayByPlayFields(io, r);
  if (!io.Fault().empty()) return false;
  ResetNarration(game);
  for (int n = 1; n <= r.lineCount; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    game.narration.Append(r.lines[i]);
    NarrationLine& line = game.narration.At(n);
    line.effectSound = r.effectSound[i];
    line.crowdSound = r.crowdSound[i];
    line.crowdVolume = r.crowdVolume[i];
    line.displayCode = r.pauseCode[i];
    line.hurtSide = r.flashing[i][0];
    line.hurtPlayer = r.flashing[i][1];
    line.seriousInjurySide = r.flashing[i][2];
    line.seriousInjuryPlayer = r.flashing[i][3];
  }
  game.narration.NarrationEventLine4 = r.markerLines[0];
  game.narration.FlagLine = r.markerLines[1];
  game.narration.NarrationEventLine3 = r.markerLines[2];
  game.narration.NarrationEventLine2 = r.markerLines[3];
  PlayResult& p = game.result;
  p.PlayKind = r.PlayKind;
  p.PlayYards = r.PlayYards;
  game.offense.PassRoute = r.PassRoute;
  game.offense.OffensivePlayCall = r.OffensivePlayCall;
  game.offense.BallCarrier = r.BallCarrier;
  p.Tackler = r.Tackler;
  game.kick.KickDistance = r.KickDistance;
  p.PassResult = r.PassResult;
  game.kick.KickOutcome = r.KickOutcome;
  game.situation.BallSpot = r.BallSpot;
  p.Interceptor = r.Interceptor;
  game.offense.OffenseFormation = r.OffenseFormation;
  game.defense.DefenseFormation = r.DefenseFormation;
  p.Sacker = r.Sacker;
  game.kick.KickReturnYards = r.KickReturnYards;
  game.narration.NarrationFirstLine = std::max(r.NarrationFirstLine, 1);
  game.defense.DefensivePlayCall = r.DefensivePlayCall;
  game.defense.CoverageKind = r.CoverageKind;
  game.defense.CoverageDepth = r.CoverageDepth;
  game.defense.LinePlay = r.LinePlay;
  game.defense.CoverageSpread = r.CoverageSpread;
  game.defense.DefenseAttitude = r.DefenseAttitude;
  game.offense.PlayDirection = r.PlayDirection;
  game.offense.ShotgunOption = r.ShotgunOption;
  game.offense.RolloutOption = r.RolloutOption;
  game.offense.OffenseAlignment = r.OffenseAlignment;
  p.Hurrier = r.Hurrier;
  p.PassDeflector = r.PassDeflector;
  game.snap.FumbleRecoverer = r.FumbleRecoverer;
  p.AssistTackler1 = r.assistTacklers[0];
  p.AssistTackler2 = r.assistTacklers[1];
  p.AssistTackler3 = r.assistTacklers[2];
  game.snap.PasserName = r.PasserName;
  game.marks.ReturnerName = r.ReturnerName;
  game.snap.TacklerName = r.TacklerName;
  p.FumbleState = r.FumbleState;
  p.FumbleReturnYards = r.FumbleReturnYards;
  p.InterceptionReturnYards = r.InterceptionReturnYards;
  game.situation.ClockStopped = r.ClockStopped;
  game.penalty.FlagOnPlay = r.FlagOnPlay;
  game.penalty.FoulCategory = r.FoulCategory.empty() ? std::string("N") : r.FoulCategory;
  game.marks.SpokenResult = r.SpokenResult;
  game.marks.PeriodEndText = r.PeriodEndText;
  game.snap.Matchups.fromEngine = false;
  for (std::size_t k = 0; k < r.matchUps.size(); ++k) game.snap.Matchups.hostLines[k + 1] = r.matchUps[k];
  // The client resolves no play: the play's traces and its number come from
  // the host, a continued kick play staying on the play it continues.
  const int play = game.situation.PlayIndex + 1;
  game.log.PlayKindTrace[static_cast<std::size_t>(play)] = r.PlayKind;
  game.log.PlayOffenseFormationNames.Set(static_cast<std::size_t>(play), r.offenseFormationName);
  game.log.PlayDefenseFormationNames.Set(static_cast<std::size_t>(play), r.defenseFormationName);
  // The count of blitzers is the client's own, from the flags it was sent.
  game.defense.BlitzerCount = 0;
  for (int n = 1; n <= kMaxPlayerSlot; ++n) {
    game.defense.BlitzFlags[n] = r.blitz[static_cast<std::size_t>(n - 1)];
    game.defense.BlitzerCount += game.defense.BlitzFlags[n];
  }
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = game.Side(k);
    const auto sk = static_cast<std::size_t>(k - 1);
    for (int n = 1; n <= kMaxPlayerSlot; ++n) {
      if (side.players[n].player.teamNumber != game.SideTeamNumber[k]) continue;
      const auto slot = static_cast<std::size_t>(n - 1);
      side.players[n].depth.injuryStatus = r.injuryLetter[sk][slot];
      side.playsOut[n] = static_cast<std::int16_t>(r.playsOut[sk][slot]);
    }
  }
  game.platoons.MenChanged();
  ApplyPlayByPlayFigures(r, game, static_cast<std::size_t>(play));
  if (game.narration.NarrationFirstLine == 1) game.situation.PlayIndex = play;
  return true;
}

}  // namespace fb
